/*
 * Plays voices through OpenAL, or hands the calls to a silent fallback when no device and context
 * could be had; a null device_ is the switch between the two. A start converts the clip to a
 * cached 16-bit buffer, takes a slot from a bounded pool of AL sources and gives it a fresh voice
 * id, by which later calls find the slot. Slots outlive their voices and are reused. The per-frame
 * advance frees slots whose sound has ended and periodically deletes buffers that nothing refers
 * to.
 */
#include "engine/audio/openal/openal_backend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace eng {

namespace {

ALCdevice* asDevice(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* asContext(void* p) { return static_cast<ALCcontext*>(p); }

// Buffers no clip uses any more go back to OpenAL every few seconds of frames.
constexpr unsigned kSweepFrames = 300;

} // namespace

OpenALBackend::OpenALBackend(const char* deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName);
    if (!device) {
        logWarning(std::string("Audio: no sound device") + (deviceName ? std::string(" '") + deviceName + "'" : "") +
                   " could be opened; sound is off");
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        logWarning("Audio: the sound device gave no context; sound is off");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return;
    }
    // Set only once both device and context exist, so a failure at either step leaves device_ null
    // and the fallback in charge.
    device_ = device;
    context_ = context;
    alDistanceModel(AL_NONE);
    alListenerf(AL_GAIN, 1.0f);
    slots_.reserve(kMaxVoices);
    // The clips a game prepares: their buffers are listed without growing the list in a frame.
    buffers_.reserve(64);
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    logInfo(std::string("Audio: OpenAL device '") + (name ? name : "?") + "'");
}

OpenALBackend::~OpenALBackend() {
    if (!device_) return;
    // OpenAL refuses to delete a buffer that is still attached to a source, so the sources go
    // first. Both kinds of delete need the context current, so it is let go only afterwards.
    for (Slot& s : slots_) {
        alSourceStop(s.source);
        alSourcei(s.source, AL_BUFFER, 0);
        alDeleteSources(1, &s.source);
    }
    for (Buffer& b : buffers_) alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(asContext(context_));
    alcCloseDevice(asDevice(device_));
}

OpenALBackend::Slot* OpenALBackend::find(VoiceId voice) {
    // Free slots carry kNoVoice, so without this check a search for it would return a free slot as
    // if it were a voice.
    if (voice == kNoVoice) return nullptr;
    for (Slot& s : slots_) {
        if (s.voice == voice) return &s;
    }
    return nullptr;
}

const OpenALBackend::Slot* OpenALBackend::find(VoiceId voice) const {
    return const_cast<OpenALBackend*>(this)->find(voice);
}

// Frees the slot but keeps its AL source for the next voice. Detaching the buffer is what lets
// dropUnusedBuffers() delete it later.
void OpenALBackend::release(Slot& s) {
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, 0);
    s.voice = kNoVoice;
    s.clip = nullptr;
}

OpenALBackend::Slot* OpenALBackend::freeSlot() {
    for (Slot& s : slots_) {
        if (s.voice == kNoVoice) return &s;
    }
    // Reclaim one that ended since the last frame before growing the pool.
    for (Slot& s : slots_) {
        ALint state = AL_STOPPED;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            release(s);
            return &s;
        }
    }
    // The constructor reserved kMaxVoices slots, so growing up to this limit never moves them and
    // Slot pointers stay valid.
    if (slots_.size() >= kMaxVoices) return nullptr;
    ALuint source = 0;
    // Clears any error left by earlier calls, so the check below speaks for alGenSources alone.
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    // With a relative position of zero the source moves with the listener, so no sound is panned
    // or attenuated by distance.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    slots_.push_back(Slot{source, kNoVoice, nullptr});
    return &slots_.back();
}

void OpenALBackend::prepare(const ClipPtr& clip) {
    if (device_ && clip && clip->playable() && clip->hasSamples()) bufferFor(clip);
}

unsigned OpenALBackend::bufferFor(const ClipPtr& clip) {
    // Clips are matched by pointer, not by name or content: two separately built clips with equal
    // samples get a buffer each.
    for (const Buffer& b : buffers_) {
        if (b.clip == clip) return b.buffer;
    }
    pcm_.resize(clip->samples.size());
    for (std::size_t i = 0; i < pcm_.size(); ++i) {
        // Clamping comes before scaling because a sample of 1.5 would become 49151, past the
        // 16-bit maximum of 32767. In range, 0.5 becomes 16384 and -1 becomes -32767.
        const float x = std::clamp(clip->samples[i], -1.0f, 1.0f);
        pcm_[i] = static_cast<std::int16_t>(std::lround(x * 32767.0f));
    }
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm_.data(), static_cast<ALsizei>(pcm_.size() * sizeof(std::int16_t)),
                 clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        logWarning("Audio: OpenAL refused the samples of clip '" + clip->name + "'");
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.push_back(Buffer{clip, buffer});
    return buffer;
}

void OpenALBackend::apply(const Slot& s, const VoiceSettings& settings) {
    alSourcef(s.source, AL_GAIN, std::max(0.0f, settings.volume));
    alSourcef(s.source, AL_PITCH, std::max(0.0f, settings.pitch));
    alSourcei(s.source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
}

VoiceId OpenALBackend::start(const VoiceStart& v) {
    if (!device_) return fallback_.start(v);
    if (!v.clip || !v.clip->playable() || !v.clip->hasSamples()) return kNoVoice;
    const unsigned buffer = bufferFor(v.clip);
    if (buffer == 0) return kNoVoice;
    // The slot comes back still marked free, and its voice id is set only after playback has
    // begun, so a failed start leaves no voice behind.
    Slot* s = freeSlot();
    if (!s) {
        if (!warnedFull_) {
            logWarning("Audio: more than " + std::to_string(kMaxVoices) + " sounds at once; '" + v.clip->name +
                       "' from '" + std::string(v.source) + "' and later ones past the limit are dropped");
        }
        warnedFull_ = true;
        return kNoVoice;
    }
    alGetError();
    alSourcei(s->source, AL_BUFFER, static_cast<ALint>(buffer));
    apply(*s, v.settings);
    alSourcePlay(s->source);
    if (alGetError() != AL_NO_ERROR) {
        if (!warnedError_) logWarning("Audio: OpenAL could not play '" + v.clip->name + "'");
        warnedError_ = true;
        release(*s);
        return kNoVoice;
    }
    s->voice = nextId_++;
    // Unsigned wrap-around would bring the counter to 0, which means "no voice", so it skips to 1.
    if (nextId_ == kNoVoice) nextId_ = 1;
    // A plain pointer is enough: the entry in buffers_ owns the clip, and dropUnusedBuffers()
    // keeps that entry while a slot in use points at it.
    s->clip = v.clip.get();
    return s->voice;
}

void OpenALBackend::update(VoiceId voice, const VoiceSettings& settings) {
    if (!device_) return fallback_.update(voice, settings);
    if (const Slot* s = find(voice)) apply(*s, settings);
}

void OpenALBackend::stop(VoiceId voice) {
    if (!device_) return fallback_.stop(voice);
    if (Slot* s = find(voice)) release(*s);
}

bool OpenALBackend::playing(VoiceId voice) const {
    if (!device_) return fallback_.playing(voice);
    const Slot* s = find(voice);
    if (!s) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(s->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

float OpenALBackend::position(VoiceId voice) const {
    if (!device_) return fallback_.position(voice);
    const Slot* s = find(voice);
    if (!s) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(s->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenALBackend::setListenerGain(float gain) {
    if (!device_) return fallback_.setListenerGain(gain);
    alListenerf(AL_GAIN, std::max(0.0f, gain));
}

void OpenALBackend::dropUnusedBuffers() {
    std::erase_if(buffers_, [this](Buffer& b) {
        // buffers_ itself holds one reference, so a count above 1 means someone else still has the
        // clip. Slots hold plain pointers that the count misses, hence the separate search: a
        // sound whose clip was dropped by its owner plays to its end.
        if (b.clip.use_count() > 1) return false;
        for (const Slot& s : slots_) {
            if (s.voice != kNoVoice && s.clip == b.clip.get()) return false;
        }
        alDeleteBuffers(1, &b.buffer);
        return true;
    });
}

void OpenALBackend::advance(double time) {
    if (!device_) return fallback_.advance(time);
    // Ended voices are released before the sweep, so they no longer hold back their clips'
    // buffers. At 60 frames per second the sweep comes every 5 seconds.
    for (Slot& s : slots_) {
        if (s.voice == kNoVoice) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(s.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) release(s);
    }
    if (++framesSinceSweep_ >= kSweepFrames) {
        framesSinceSweep_ = 0;
        dropUnusedBuffers();
    }
}

} // namespace eng
