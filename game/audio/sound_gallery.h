#pragma once
// The game's named sound effects.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/core/component.h"

namespace eng {
class AudioSource;
}

// The table of named sound effects, played once on request on its own object's audio source.
class SoundGallery : public eng::Component {
public:
    std::vector<eng::ClipPtr> sounds;
    // Built once on wake-up: a clip's name, or for a repeated name the name followed by the
    // clip's index in `sounds` (a second "Hit" at index 5 is "Hit5").
    std::map<std::string, eng::ClipPtr, std::less<>> SoundList;
    static SoundGallery* MainSoundGallery;

    void awake() override;
    void onDestroy() override;

    // Plays the named effect once on the main gallery, mixed over whatever sounds.
    static void PlaySound(std::string_view sound);
    // The source every effect is played on.
    const eng::AudioSource* source() const { return source_; }

private:
    eng::AudioSource* source_ = nullptr;
};
