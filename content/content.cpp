#include "content/content.h"

#include <future>
#include <utility>

#include "content/beside.h"
#include "content/catalogue.h"
#include "content/library.h"
#include "content/scenes/scenes.h"
#include "content/settings.h"
#include "engine/audio/synth.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/bitmap_font.h"
#include "game/data/contents.h"
#include "game/data/data_storage.h"
#include "game/data/player_settings.h"
#include "game/localization/languages.h"
#include "game/replay/ghost_look.h"
#include "game/ui/level_outcome.h"
#include "game/ui/store_links.h"

namespace Quarnel::Skyvane::Content {

const Library* findLibrary(eng::Engine& engine) { return engine.assets().find<Library>(); }

Library generateLibrary(ClipDetail clips, PictureDetail pictures) {
    // Synthesis takes about as long as the meshes and textures together, so it runs beside them.
    std::future<Sounds> sounds = std::async(kBeside, [clips] {
        if (clips == ClipDetail::Samples) return buildSounds();
        const eng::synth::MeasureOnly measure;
        return buildSounds();
    });
    Library lib;
    lib.meshes = buildMeshes();
    lib.looks = buildLooks(pictures);
    lib.sounds = sounds.get();
    return lib;
}

namespace {
// The ghost: the bike's shell and frame in one pale, see-through, unlit colour.
Replay::GhostLook ghostLook(const Library& lib) {
    Replay::GhostLook look;
    auto material = eng::makeMaterial(eng::Color{0.55f, 0.85f, 1.0f, 0.35f});
    material->name = "Ghost";
    material->unlit = true;
    material->blend = eng::BlendMode::Alpha;
    look.material = material;
    for (std::size_t i = 0; i < lib.meshes.bikeShells.size(); ++i) {
        look.bikes.push_back({{lib.meshes.bikeShells[i]}, {lib.meshes.bikeFrame}});
    }
    return look;
}
} // namespace

} // namespace Quarnel::Skyvane::Content

void registerContent(eng::Engine& engine) { registerContent(engine, Quarnel::Skyvane::Content::generateLibrary()); }

void registerContent(eng::Engine& engine, Quarnel::Skyvane::Content::Library generated) {
    namespace Content = Quarnel::Skyvane::Content;
    namespace Data = Quarnel::Skyvane::DataAssets;
    Quarnel::Skyvane::useGameLanguages();
    if (Content::findLibrary(engine)) {
        // The catalogue and the player data are held by live scene objects; replacing them
        // would leave those pointing at freed assets.
        eng::logWarning("registerContent: the content is already registered for this engine");
        return;
    }
    Content::Library& lib = engine.assets().emplace<Content::Library>(std::move(generated));
    Content::buildTemplates(lib);
    // Made on first use otherwise: in the frame of the run's first shielded hit ("+10").
    eng::BitmapFont::builtin();

    Data::Contents& contents = engine.assets().emplace<Data::Contents>();
    Content::fillCatalogue(lib, contents);
    Data::DataStorage& data = engine.assets().emplace<Data::DataStorage>();
    data.bind(engine, &contents);
    Data::PlayerSettings& settings = engine.assets().emplace<Data::PlayerSettings>();
    settings.bind(engine);
    settings.load();
    engine.assets().emplace<Quarnel::Skyvane::UI::LevelOutcome>();
    engine.assets().emplace<Quarnel::Skyvane::UI::StoreLinks>(Quarnel::Skyvane::UI::StoreLinks{
        .mainMenuRate = Content::Settings::kMainMenuRateLink,
        .rateQuestionReview = Content::Settings::kRateQuestionReviewLink,
        .otherProducts = Content::Settings::kOtherProductsLink,
    });

    engine.assets().emplace<Quarnel::Skyvane::Replay::GhostLook>(Content::ghostLook(lib));

    Content::registerScenes(engine);
}
