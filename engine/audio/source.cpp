/*
 * Turns a component's play, stop and setting calls into backend voices, keeping one voice id for
 * its own clip and a list of ids for one-shots. Each setter stores its value and then pushes
 * freshly computed settings to those voices, which is also how a bus change arrives. A voice that
 * ends by itself is not reported back: its id stays here and the backend is asked whether it still
 * plays. The source lists itself with the Audio module when a voice starts and must be off that
 * list before it is destroyed.
 */
#include "engine/audio/source.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

namespace {

bool checkClip(const ClipPtr& clip, const GameObject& owner, const char* what) {
    if (!clip) {
        logWarning("AudioSource '" + owner.name() + "': " + what + " without a clip");
        return false;
    }
    if (!clip->playable()) {
        logWarning("AudioSource '" + owner.name() + "': clip '" + clip->name + "' has no samples or no rate");
        return false;
    }
    return true;
}

} // namespace

Audio* AudioSource::audio() const {
    Audio* a = engine().findModule<Audio>();
    if (!a) {
        // The flag is shared by all sources, so a missing module is logged once in total rather
        // than once per source.
        static bool warned = false;
        if (!warned) logWarning("AudioSource: the engine has no Audio module; sounds are ignored");
        warned = true;
    }
    return a;
}

// Shown and enabled. An object due for destruction may still sound until the end of the frame,
// when it is disabled like any hidden one.
bool AudioSource::canSound() const { return enabled() && gameObject().activeInHierarchy(); }

// A source volume of 0.8, a one-shot scale of 0.5 and a bus at 0.5 give a gain of 0.2. The
// listener volume is left out because the backend applies it over every voice.
VoiceSettings AudioSource::settings(float scale, bool loop) const {
    const Audio* a = engine().findModule<Audio>();
    return VoiceSettings{volume_ * scale * (a ? a->busVolume(bus_) : 1.0f), pitch_, loop};
}

void AudioSource::setBus(AudioBus bus) {
    bus_ = bus;
    pushSettings();
}

void AudioSource::setClip(ClipPtr clip) {
    if (clip == clip_) return;
    // Only the source's own voice is stopped; one-shots already started play on.
    if (voice_ != kNoVoice) {
        if (Audio* a = audio()) a->backend().stop(voice_);
        voice_ = kNoVoice;
    }
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    if (std::isnan(volume)) {
        logWarning("AudioSource '" + gameObject().name() + "': volume NaN ignored");
        return;
    }
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    pushSettings();
}

void AudioSource::setPitch(float pitch) {
    if (std::isnan(pitch)) {
        logWarning("AudioSource '" + gameObject().name() + "': pitch NaN ignored");
        return;
    }
    pitch_ = std::max(pitch, 0.0f);
    pushSettings();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    pushSettings();
}

void AudioSource::pushSettings() {
    // With nothing started there is nothing to update, and returning here also keeps setters from
    // logging about a missing module.
    if (voice_ == kNoVoice && oneShots_.empty()) return;
    Audio* a = audio();
    if (!a) return;
    AudioBackend& b = a->backend();
    if (voice_ != kNoVoice) b.update(voice_, settings(1.0f, loop_));
    // Each one-shot keeps the scale it was started with, so a new source volume is multiplied by
    // it instead of replacing it.
    for (const OneShot& s : oneShots_) b.update(s.voice, settings(s.scale, false));
}

// Does not check canSound(); play() does that first, while onEnable() must be able to start the
// clip before the object counts as active. If the backend refuses, voice_ becomes kNoVoice.
void AudioSource::startClip(Audio& a) {
    AudioBackend& b = a.backend();
    if (voice_ != kNoVoice) b.stop(voice_);
    voice_ = b.start(VoiceStart{clip_, settings(1.0f, loop_), VoiceKind::Clip, gameObject().name(),
                                engine().time().time});
    if (voice_ != kNoVoice) a.noteSounding(*this);
}

void AudioSource::play() {
    if (!canSound()) {
        logWarning("AudioSource '" + gameObject().name() + "': play() on a hidden or disabled source ignored");
        return;
    }
    if (!checkClip(clip_, gameObject(), "play()")) return;
    if (Audio* a = audio()) startClip(*a);
}

void AudioSource::stop() { stopAll(); }

void AudioSource::stopAll() {
    if (voice_ == kNoVoice && oneShots_.empty()) return;
    if (Audio* a = audio()) {
        AudioBackend& b = a->backend();
        if (voice_ != kNoVoice) b.stop(voice_);
        for (const OneShot& s : oneShots_) b.stop(s.voice);
    }
    voice_ = kNoVoice;
    oneShots_.clear();
    if (Audio* a = engine().findModule<Audio>()) a->noteSilent(*this);
}

bool AudioSource::isPlaying() const {
    // A non-zero id does not prove that the clip still sounds, since nothing clears voice_ when a
    // clip runs out, so the backend decides.
    if (voice_ == kNoVoice) return false;
    const Audio* a = audio();
    return a && a->backend().playing(voice_);
}

float AudioSource::time() const {
    if (voice_ == kNoVoice) return 0.0f;
    const Audio* a = audio();
    return a ? a->backend().position(voice_) : 0.0f;
}

// Runs before each new one-shot, which keeps ids of finished sounds from piling up on a source
// that fires often.
void AudioSource::pruneOneShots(Audio& a) {
    const AudioBackend& b = a.backend();
    std::erase_if(oneShots_, [&b](const OneShot& s) { return !b.playing(s.voice); });
}

void AudioSource::playOneShot(ClipPtr clip, float volumeScale) {
    if (!canSound()) {
        logWarning("AudioSource '" + gameObject().name() + "': playOneShot() on a hidden or disabled source ignored");
        return;
    }
    if (!checkClip(clip, gameObject(), "playOneShot()")) return;
    // Negative and NaN scales become 0, so the one-shot still starts, but silently. There is no
    // upper limit: a scale of 2 doubles the gain.
    if (std::isnan(volumeScale) || volumeScale < 0.0f) {
        logWarning("AudioSource '" + gameObject().name() + "': one-shot volume scale " +
                   std::to_string(volumeScale) + " treated as 0");
        volumeScale = 0.0f;
    }
    Audio* a = audio();
    if (!a) return;
    pruneOneShots(*a);
    // Must come before the start below, which moves clip away. The one-shot is therefore noted
    // even if the backend then has no voice for it.
    a->noteOneShot(clip);
    const VoiceId v = a->backend().start(VoiceStart{std::move(clip), settings(volumeScale, false), VoiceKind::OneShot,
                                                    gameObject().name(), engine().time().time});
    if (v != kNoVoice) {
        oneShots_.push_back(OneShot{v, volumeScale});
        a->noteSounding(*this);
    }
}

int AudioSource::oneShotsPlaying() const {
    const Audio* a = audio();
    if (!a) return 0;
    int n = 0;
    // Finished one-shots may still be in the list, so its size would count too many.
    for (const OneShot& s : oneShots_) n += a->backend().playing(s.voice) ? 1 : 0;
    return n;
}

void AudioSource::onEnable() {
    // The engine may still be marking the object active while this runs, so no active check here.
    if (!playOnAwake_ || !checkClip(clip_, gameObject(), "play on awake")) return;
    if (Audio* a = audio()) startClip(*a);
}

void AudioSource::onDisable() { stopAll(); }

// A source may go without being disabled first (a component removed, a hidden object
// destroyed): the module must not keep it.
void AudioSource::onDestroy() {
    // Uses findModule() rather than audio(), so tearing down a source in an engine without the
    // module logs nothing.
    if (Audio* a = engine().findModule<Audio>()) a->noteSilent(*this);
}

} // namespace eng
