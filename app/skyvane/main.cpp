// The game: a window (or, with --headless, the engine alone) running the content's scenes.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "content/content.h"
#include "content/glyphs.h"
#include "content/library.h"
#include "engine/ads/ad_settings.h"
#include "engine/ads/local_ad_network.h"
#include "engine/audio/null/null_backend.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/i18n/language.h"
#include "engine/i18n/localization.h"
#include "engine/input/input.h"
#include "engine/platform/headless/headless_platform.h"
#include "engine/platform/main_loop.h"
#include "engine/render/render.h"
#include "engine/runtime/headless.h"
#include "engine/storage/open_store.h"
#include "engine/storage/storage_module.h"
#include "engine/ui/font.h"
#include "engine/ui/font_atlas_cache.h"
#include "engine/ui/ui.h"
#include "frame_capture.h"
#include "game/localization/language_switcher.h"
#include "game/localization/languages.h"
#include "game/localization/localized_text.h"
#include "game/replay/game_version.h"
#include "game/replay/recording.h"
#include "game/replay/replay_director.h"
#include "game/run/game_control.h"
#include "options.h"
#include "screen_listing.h"
#include "screen_pick.h"
#include "store_listing.h"
#include "store_notice.h"
#include "uncaught.h"
#include "trace_writer.h"
#include "window_backends.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/page_link.h"
#endif

namespace fs = std::filesystem;

namespace {

constexpr const char* kStoreFile = "progress.db";

fs::path executableFolder(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::absolute(argv0, ec);
    return exe.parent_path();
}

// Fonts and language data ship in the build's asset folder: next to the executable, or one
// folder up from it.
std::vector<std::string> assetFolders(const fs::path& dir) {
    return {(dir / "assets").string(), (dir.parent_path() / "assets").string()};
}

void addFontFolders(const std::vector<std::string>& assets) {
    for (const std::string& a : assets) eng::addFontDirectory(a + "/fonts");
}

// The start language is the player's last choice, else the device's, else English.
eng::LocalizationSettings localizationSettings(const std::vector<std::string>& assets) {
    eng::LocalizationSettings s;
    s.roots = assets;
    s.defaultLanguage = Quarnel::Skyvane::Languages::EN;
    s.storedChoiceKey = LanguageSwitcher::CurrentLanguageKey;
    return s;
}

// "" stays ""; otherwise the folder exists afterwards and the path ends in '/'.
bool prepareDataDir(std::string& dir) {
    if (dir.empty()) return true;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
        eng::logError("--data-dir '" + dir + "' is not a folder that can be made");
        return false;
    }
    if (dir.back() != '/') dir += '/';
    return true;
}

// The content and the font atlas, made beside the engine's set-up. Headless, the null audio
// backend never sounds a clip, so only the clips' lengths are made; and without a screenshot the
// null render backend samples no texture, so only their sizes are.
struct Generated {
    std::future<Quarnel::Skyvane::Content::Library> library;
    std::future<void> atlas;
};
Generated startGenerating(bool headless, bool drawsPixels, const std::vector<std::string>& assets) {
    namespace Content = Quarnel::Skyvane::Content;
    const Content::ClipDetail clips = headless ? Content::ClipDetail::LengthsOnly : Content::ClipDetail::Samples;
    const Content::PictureDetail pictures =
        drawsPixels ? Content::PictureDetail::Pixels : Content::PictureDetail::SizesOnly;
#ifdef __EMSCRIPTEN__
    // No worker threads in the browser build: generated when first asked for.
    constexpr std::launch launch = std::launch::deferred;
#else
    constexpr std::launch launch = std::launch::async;
#endif
    auto atlas = [assets, drawsPixels] {
        // The faces a language's texts switch to, so the atlas is baked once with them all.
        eng::registerLanguageFonts(assets, LocalizedText::kFontAsset);
        const eng::SizesOnly detail(!drawsPixels);
        eng::bakeFontAtlas();
    };
    return {std::async(launch, Content::generateLibrary, clips, pictures), std::async(launch, atlas)};
}

std::unique_ptr<eng::Engine> makeHeadless(const skyvane::Options& o, const std::string& dataDir,
                                          const eng::AdSettings& ads, const std::vector<std::string>& assets) {
    eng::HeadlessOptions h;
    h.ads = ads;
    h.localization = localizationSettings(assets);
    h.inputPath = o.touch ? eng::InputPath::Touch : eng::defaultInputPath();
    h.screenWidth = o.width;
    h.screenHeight = o.height;
    if (dataDir.empty()) eng::logInfo("headless: no --data-dir, progress is kept in memory only");
    else h.store = eng::openKeyValueStore(dataDir + kStoreFile);
    auto engine = eng::makeHeadlessEngine(std::move(h));
    eng::headlessPlatform(*engine).dataDir = dataDir;
    // The sound event log is for tests that hold the engine; the game never reads it, and a
    // long run would otherwise keep growing it up to its default limit.
    eng::headlessAudio(*engine).setEventLimit(256);
    if (!engine->findModule<eng::UI>()) engine->addModule<eng::UI>();
    return engine;
}

std::unique_ptr<eng::Engine> makeWindow(const skyvane::WindowBackends* backends, const skyvane::Options& o,
                                        const std::string& dataDir, const std::vector<std::string>& assets) {
    if (!backends) return nullptr;
    eng::WindowEngineOptions w;
    w.localization = localizationSettings(assets);
    w.window.dataDir = dataDir;
    w.window.width = o.width;
    w.window.height = o.height;
    w.window.maxFps = o.maxFps;
    w.inputPath = o.touch ? eng::InputPath::Touch : eng::defaultInputPath();
    w.storeFile = kStoreFile;
    auto engine = backends->makeWindowEngine(w);
    if (!engine) eng::logError("no window could be opened; try --headless");
    return engine;
}

void outputError(const char* option, const std::string& path, const std::string& why) {
    std::fprintf(stderr, "skyvane: cannot write %s '%s': %s\n", option, path.c_str(), why.c_str());
}

// Why `path` cannot be written as an output file, checked without leaving a file behind;
// nullopt when it can. A full disk only shows once the file is written.
std::optional<std::string> unwritable(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "it is a folder";
    const bool existed = fs::exists(fs::symlink_status(path, ec));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return std::string(std::strerror(errno));
    ::close(fd);
    if (!existed) fs::remove(path, ec);
    return std::nullopt;
}

// A recording from a file: at most the largest a replay may be, read whole.
std::optional<std::string> readReplayFile(const std::string& path, std::string& why) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return why = "it is a folder", std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return why = fs::exists(path, ec) ? "it cannot be opened" : "no such file", std::nullopt;
    std::string bytes;
    bytes.resize(Quarnel::Skyvane::Replay::kMaxStoredBytes + 1);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return why = "read error", std::nullopt;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

bool writeReplayFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

#ifdef __EMSCRIPTEN__
// A run shared as "#replay=..." in the page's address plays instead of the splash; a link that
// cannot be played says why on the page and the game opens as usual, nothing saved touched.
bool playSharedLink(Quarnel::Skyvane::Replay::ReplayDirector& director) {
    namespace Replay = Quarnel::Skyvane::Replay;
    director.shareLink = [](const std::string& text) {
        switch (eng::web::shareFragmentLink("replay", text, "Skyvane run")) {
        case eng::web::LinkShare::Sheet: return Replay::Shared::Sheet;
        case eng::web::LinkShare::Copied: return Replay::Shared::Copied;
        default: return Replay::Shared::Failed;
        }
    };
    bool tooLong = false;
    const std::string link = eng::web::fragmentValue("replay", Replay::kMaxStoredBytes / 3 * 4 + 4, tooLong);
    if (link.empty() && !tooLong) return false;
    std::string why = "the link is too long";
    std::optional<Replay::Recording> shared;
    if (!tooLong) {
        const std::optional<std::string> bytes = Replay::fromText(link);
        if (bytes) shared = Replay::decode(*bytes, &why);
        else why = "the link is damaged or cut short";
    }
    if (shared && director.playShared(*shared, &why)) {
        eng::logInfo("replay link: playing a shared run of " + shared->scene);
        return true;
    }
    eng::logWarning("replay link: " + why);
    eng::web::showNotice("This replay link cannot be played: " + why + ".");
    eng::web::clearFragment();
    return false;
}
#endif

int clockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(now).count() & 0x7fffffff);
}

} // namespace

int main(int argc, char** argv) {
    skyvane::exitOnUncaughtException();
    const std::vector<std::string> args(argv + 1, argv + argc);
    skyvane::Options o;
    std::string error;
    switch (skyvane::parseOptions(args, o, error)) {
    case skyvane::ParseResult::Help: std::fputs(skyvane::usage(), stdout); return 0;
    case skyvane::ParseResult::Error:
        std::fprintf(stderr, "skyvane: %s\nTry 'skyvane --help'.\n", error.c_str());
        return 2;
    case skyvane::ParseResult::Run: break;
    }
    if (o.listScreens) return skyvane::listScreens(stdout);
    Quarnel::Skyvane::useGameLanguages();
    eng::logSetVerbose(o.verbose);
    if (!o.logFile.empty() && !eng::logToFile(o.logFile)) {
        outputError("--log", o.logFile, std::strerror(errno));
        return 2;
    }
    eng::logSetVerbose(o.verbose);
    if (!o.screenshotFile.empty()) {
        if (const std::optional<std::string> why = unwritable(o.screenshotFile)) {
            outputError("--screenshot", o.screenshotFile, *why);
            return 2;
        }
    }
    if (!o.recordFile.empty()) {
        if (const std::optional<std::string> why = unwritable(o.recordFile)) {
            outputError("--record", o.recordFile, *why);
            return 2;
        }
    }
    std::optional<Quarnel::Skyvane::Replay::Recording> replay;
    if (!o.replayFile.empty()) {
        std::string why;
        const std::optional<std::string> bytes = readReplayFile(o.replayFile, why);
        if (bytes) replay = Quarnel::Skyvane::Replay::decode(*bytes, &why);
        if (!replay) {
            std::fprintf(stderr, "skyvane: cannot play --replay '%s': %s\n", o.replayFile.c_str(), why.c_str());
            return 2;
        }
    }

    const fs::path exeFolder = executableFolder(argv[0]);
    std::string dataDir = o.dataDir;
    if (o.printStore) {
        if (dataDir.empty()) {
            std::string why;
            if (const skyvane::WindowBackends* backends = skyvane::windowBackends(exeFolder, why))
                dataDir = backends->defaultDataDirectory();
            else std::fprintf(stderr, "skyvane: no per-user data folder: %s\n", why.c_str());
        }
        if (dataDir.empty()) {
            std::fputs("skyvane: --print-store needs --data-dir DIR\n", stderr);
            return 2;
        }
        if (dataDir.back() != '/') dataDir += '/';
        return skyvane::printStore(dataDir + kStoreFile, stdout);
    }
    if (!prepareDataDir(dataDir)) return 2;
    const std::vector<std::string> assets = assetFolders(exeFolder);
    addFontFolders(assets);
    // The atlas bakes only the characters the game's texts use.
    eng::setScriptGlyphs(Quarnel::Skyvane::Content::textGlyphRanges());

    // The window backends load only for a start that needs them: a window, or a headless
    // screenshot's offscreen GL.
    std::string noWindowWhy;
    const skyvane::WindowBackends* backends = nullptr;
    if (!o.headless || !o.screenshotFile.empty()) backends = skyvane::windowBackends(exeFolder, noWindowWhy);
    if (!o.headless && !backends) {
        eng::logError("no window could be opened: " + noWindowWhy + "; try --headless");
        return 1;
    }
    // Before the first worker thread: SDL_Init runs with the environment changed (no session-bus
    // autolaunch) and the GL driver loading on a worker beside it.
    std::unique_ptr<void, void (*)(void*)> sdl(nullptr, [](void*) {});
    if (!o.headless) sdl = {backends->holdVideo(), backends->releaseVideo};
    // The generated meshes, textures and clips need no engine: they are made on a worker while
    // the window and its GL context open, the two longest steps of a start.
    Generated generated = startGenerating(o.headless, !o.headless || !o.screenshotFile.empty(), assets);

    // The ad account (a setting, never logged) and the local test network's behaviour.
    const eng::AdSettings ads = eng::adSettingsFromEnvironment();
    std::unique_ptr<eng::Engine> engine =
        o.headless ? makeHeadless(o, dataDir, ads, assets) : makeWindow(backends, o, dataDir, assets);
    if (!engine) return 1;

    engine->random().initState(o.hasSeed ? o.seed : clockSeed());
    if (auto* render = engine->findModule<eng::Render>(); render && o.renderScale > 0.0f)
        render->renderScale().fix(o.renderScale);
    GameControl::HoldLife = o.invulnerable;
    eng::Input& input = engine->module<eng::Input>();
    if (o.touch) input.setPath(eng::InputPath::Touch);
    if (!o.inputFile.empty()) {
        std::string why;
        eng::ScriptedInput script = eng::ScriptedInput::fromFile(o.inputFile, &why);
        if (!script.ok()) {
            std::fprintf(stderr, "skyvane: cannot read --input '%s': %s\n", o.inputFile.c_str(), why.c_str());
            return 2;
        }
        // A tap finds its button where the last frame drew it, as a finger would.
        script.setLocator([ui = engine->findModule<eng::UI>()](std::string_view name, std::string* why) {
            if (!ui) *why = "there is no UI";
            return ui ? ui->tapPoint(name, why) : std::nullopt;
        });
        input.setScript(std::move(script));
    }

    engine->assets().emplace<eng::AdSettings>(ads);
    if (!engine->findModule<eng::AdNetwork>()) eng::addAdNetwork(*engine, ads);
    generated.atlas.get();
    if (!eng::lastBuildReadTheCache()) {
        eng::logInfo(std::string("font atlas: baked at the start (no ") + eng::kFontAtlasCacheFile +
                     " made from these fonts)");
    }
    registerContent(*engine, generated.library.get());
    if (!engine->scenes().has(o.scene)) {
        std::fprintf(stderr, "skyvane: unknown scene '%s' (try Splash, StartMenu, MainMenu or Stage1)\n", o.scene.c_str());
        return 2;
    }
    if (!o.language.empty()) {
        const std::optional<eng::Language> language = eng::languageFromCode(o.language);
        if (!language) {
            std::string known;
            for (const eng::Language l : eng::languages()) known += (known.empty() ? "" : ", ") + std::string(eng::languageCode(l));
            std::fprintf(stderr, "skyvane: unknown language '%s' (try %s)\n", o.language.c_str(), known.c_str());
            return 2;
        }
        // As if the player had chosen it on the start screen.
        engine->module<eng::Storage>().store().setString(LanguageSwitcher::CurrentLanguageKey,
                                                         std::string(eng::languageCode(*language)));
    }
    // Every run is recorded: the last one lost can be watched, the best is kept per scene.
    auto& director =
        engine->addModule<Quarnel::Skyvane::Replay::ReplayDirector>(*engine, Quarnel::Skyvane::Replay::kGameVersion);
    auto recordFailed = std::make_shared<bool>(false);
    if (!o.recordFile.empty()) {
        director.onRecorded = [path = o.recordFile, recordFailed](const Quarnel::Skyvane::Replay::Recording& r) {
            *recordFailed = !writeReplayFile(path, Quarnel::Skyvane::Replay::encode(r));
            if (*recordFailed) eng::logError("--record '" + path + "' could not be written");
        };
    }
    if (replay) {
        std::string why;
        if (!director.play(*replay, &why)) {
            std::fprintf(stderr, "skyvane: cannot play --replay '%s': %s\n", o.replayFile.c_str(), why.c_str());
            return 2;
        }
        director.quitAfterReplay = true;
    } else {
        bool shared = false;
#ifdef __EMSCRIPTEN__
        shared = playSharedLink(director);
#endif
        if (!shared) engine->loadScene(o.scene);
    }

    engine->addModule<skyvane::StoreNoticeBanner>();
    if (!o.screens.empty()) engine->addModule<skyvane::ScreenPick>(o.screens);
    skyvane::FrameCapture* capture = nullptr;
    if (!o.screenshotFile.empty()) {
        capture = &engine->addModule<skyvane::FrameCapture>(
            o.screenshotFile, static_cast<std::uint64_t>(o.screenshotFrame), !o.headless, backends, noWindowWhy);
    }
    // Last, so its line sees every other module's trigger stage.
    skyvane::TraceWriter* trace = nullptr;
    if (!o.traceFile.empty()) {
        trace = &engine->addModule<skyvane::TraceWriter>(o.traceFile);
        if (!trace->ok()) {
            outputError("--trace", o.traceFile, trace->error());
            return 2;
        }
        trace->languageCode = [](eng::Engine& e) -> std::string_view {
            auto* l = e.findModule<eng::Localization>();
            const eng::Language current = l ? l->currentLanguage() : eng::Language::None;
            return current == eng::Language::None ? std::string_view() : eng::languageCode(current);
        };
    }

    // Shared by the loop's two halves, which outlive this function's stack in a browser.
    struct Run {
        std::unique_ptr<eng::Engine> engine;
        std::int64_t frameLimit = -1;
        std::int64_t frames = 0;
        skyvane::Options options;
        skyvane::TraceWriter* trace = nullptr;
        skyvane::FrameCapture* capture = nullptr;
        Quarnel::Skyvane::Replay::ReplayDirector* director = nullptr;
        std::shared_ptr<bool> recordFailed;
        int code = 0;
    };
    auto run = std::make_shared<Run>();
    run->engine = std::move(engine);
    run->frameLimit = o.frames;
    run->options = o;
    run->trace = trace;
    run->capture = capture;
    run->director = &director;
    run->recordFailed = recordFailed;
    eng::runMainLoop(
        [run] {
            if (run->engine->quitRequested() || (run->frameLimit >= 0 && run->frames >= run->frameLimit)) return false;
            run->engine->frame();
            if (++run->frames == 1) eng::logInfo("skyvane: first frame drawn");
            return true;
        },
        [run] {
            // A clean quit keeps everything saved.
            if (!run->engine->module<eng::Storage>().store().flush()) {
                eng::logError("the saved progress could not be written");
            }
            eng::logInfo("skyvane: " + std::to_string(run->frames) + " frames, exit");
            // Outputs whose failure only shows when they are written out (a full disk): exit 2.
            const skyvane::Options& opt = run->options;
            run->director->close();
            if (*run->recordFailed) {
                outputError("--record", opt.recordFile, "the recording could not be written");
                run->code = 2;
            }
            if (run->trace && !run->trace->close()) {
                outputError("--trace", opt.traceFile, run->trace->error());
                run->code = 2;
            }
            if (run->capture && !run->capture->written(*run->engine)) {
                outputError("--screenshot", opt.screenshotFile,
                            "frame " + std::to_string(opt.screenshotFrame) + " was not captured");
                run->code = 2;
            }
            run->engine.reset();
            eng::logToFile("");
            if (!opt.logFile.empty() && eng::logFileFailed()) {
                outputError("--log", opt.logFile, "some lines could not be written");
                run->code = 2;
            }
        });
    // On the desktop the loop has finished here; in a browser the page goes on running it.
    return run->code;
}
