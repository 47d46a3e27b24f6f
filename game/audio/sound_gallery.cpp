/*
 * Builds a table from clip names to clips when it wakes, then plays effects by name through a
 * static call. PlaySound() goes through MainSoundGallery, so a gallery must have woken before it
 * is called, and the latest one to wake is used. With no gallery, an unknown name or no audio
 * source, nothing is played.
 */
#include "game/audio/sound_gallery.h"

#include <string>

#include "engine/audio/source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

SoundGallery* SoundGallery::MainSoundGallery = nullptr;

void SoundGallery::awake() {
    MainSoundGallery = this;
    source_ = gameObject().getComponent<eng::AudioSource>();
    if (!source_) eng::logError("SoundGallery on \"" + gameObject().name() + "\" has no audio source");

    SoundList.clear();
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        const eng::ClipPtr& clip = sounds[i];
        if (!clip) {
            eng::logError("SoundGallery: sound " + std::to_string(i) + " has no clip");
            continue;
        }
        std::string key = clip->name;
        // The index is the clip's place in `sounds`, counting skipped entries: in "A", null, "A"
        // the last becomes "A2".
        if (SoundList.contains(key)) key += std::to_string(i);
        // The suffixed name can itself be taken (an "A2" listed after two "A"s); the first keeps it.
        if (!SoundList.emplace(key, clip).second)
            eng::logWarning("SoundGallery: sound " + std::to_string(i) + " \"" + clip->name +
                            "\" would be entered as \"" + key + "\", which is taken; left out");
    }
}

void SoundGallery::onDestroy() {
    if (MainSoundGallery == this) MainSoundGallery = nullptr;
}

void SoundGallery::PlaySound(std::string_view sound) {
    SoundGallery* gallery = MainSoundGallery;
    if (!gallery) {
        eng::logError("PlaySound(\"" + std::string(sound) + "\"): no sound gallery in the scene");
        return;
    }
    // The map's std::less<> lets the string_view be looked up without building a std::string.
    auto it = gallery->SoundList.find(sound);
    if (it == gallery->SoundList.end()) {
        eng::logError("PlaySound: no sound named \"" + std::string(sound) + "\"");
        return;
    }
    if (gallery->source_) gallery->source_->playOneShot(it->second, 1.0f);
}
