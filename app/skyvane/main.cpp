// The game: a window (or, with --headless, the engine alone) running the content's scenes.
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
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
#include "engine/core/file_io.h"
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
#include "allocation_watch.h"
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
    return engine;
}

std::unique_ptr<eng::Engine> makeWindow(const skyvane::WindowBackends* backends, const skyvane::Options& o,
                                        const std::string& dataDir, const eng::AdSettings& ads,
                                        const std::vector<std::string>& assets) {
    eng::WindowEngineOptions w;
    w.ads = ads;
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

namespace Replay = Quarnel::Skyvane::Replay;

// What the command line asks for, with what it reads already read and what it writes known to be
// writable, so a mistake exits 2 before anything has started.
struct Checked {
    skyvane::Options o;
    std::optional<Replay::Recording> replay;
    std::optional<eng::ScriptedInput> script;
    std::optional<eng::Language> language;
};

// Everything a run holds. Shared by the loop's two halves, which outlive main's stack in a browser.
struct Run {
    // SDL's video, held from before the first worker thread to after the engine has gone.
    std::unique_ptr<void, void (*)(void*)> video{nullptr, [](void*) {}};
    std::unique_ptr<eng::Engine> engine;
    skyvane::Options options;
    std::int64_t frames = 0;
    skyvane::TraceWriter* trace = nullptr;
    skyvane::FrameCapture* capture = nullptr;
    skyvane::AllocationWatch* allocations = nullptr;
    Replay::ReplayDirector* director = nullptr;
    std::shared_ptr<bool> recordFailed = std::make_shared<bool>(false);
    int code = 0;
};

// The options, or the exit code when there is nothing to run (--help, a mistake). The headless
// executable has no window to open, so every start of it is headless.
std::optional<int> parse(int argc, char** argv, const skyvane::WindowBackends* backends, skyvane::Options& o) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    switch (skyvane::parseOptions(args, o, error)) {
    case skyvane::ParseResult::Help: std::fputs(skyvane::usage(), stdout); return 0;
    case skyvane::ParseResult::Error:
        std::fprintf(stderr, "skyvane: %s\nTry 'skyvane --help'.\n", error.c_str());
        return 2;
    case skyvane::ParseResult::Run: break;
    }
    if (o.listScreens) return skyvane::listScreens(stdout);
    if (!backends) o.headless = true;
    return std::nullopt;
}

// 0 when every file the options name can be read or written; else 2, said on stderr.
int check(Checked& c) {
    const skyvane::Options& o = c.o;
    eng::logSetVerbose(o.verbose);
    if (!o.logFile.empty() && !eng::logToFile(o.logFile)) {
        outputError("--log", o.logFile, std::strerror(errno));
        return 2;
    }
    const std::pair<const char*, const std::string*> outputs[] = {{"--screenshot", &o.screenshotFile},
                                                                   {"--record", &o.recordFile}};
    for (const auto& [option, path] : outputs) {
        if (path->empty()) continue;
        if (const std::optional<std::string> why = unwritable(*path)) {
            outputError(option, *path, *why);
            return 2;
        }
    }
    std::string why;
    if (!o.replayFile.empty()) {
        const std::optional<std::string> bytes = eng::readFile(o.replayFile, Replay::kMaxStoredBytes, &why);
        if (bytes) c.replay = Replay::decode(*bytes, &why);
        if (!c.replay) {
            std::fprintf(stderr, "skyvane: cannot play --replay '%s': %s\n", o.replayFile.c_str(), why.c_str());
            return 2;
        }
    }
    if (!o.inputFile.empty()) {
        c.script = eng::ScriptedInput::fromFile(o.inputFile, &why);
        if (!c.script->ok()) {
            std::fprintf(stderr, "skyvane: cannot read --input '%s': %s\n", o.inputFile.c_str(), why.c_str());
            return 2;
        }
    }
    if (!o.language.empty()) {
        c.language = eng::languageFromCode(o.language);
        if (!c.language) {
            std::string known;
            for (const eng::Language l : eng::languages()) known += (known.empty() ? "" : ", ") + std::string(eng::languageCode(l));
            std::fprintf(stderr, "skyvane: unknown language '%s' (try %s)\n", o.language.c_str(), known.c_str());
            return 2;
        }
    }
    return 0;
}

// `--print-store`: the store of --data-dir, else of the per-user folder a window start uses.
int printStoreOf(const skyvane::Options& o, const skyvane::WindowBackends* backends, const std::string& noWindowWhy) {
    std::string dataDir = o.dataDir;
    if (dataDir.empty()) {
        if (backends) dataDir = backends->defaultDataDirectory();
        else std::fprintf(stderr, "skyvane: no per-user data folder: %s\n", noWindowWhy.c_str());
    }
    if (dataDir.empty()) {
        std::fputs("skyvane: --print-store needs --data-dir DIR\n", stderr);
        return 2;
    }
    if (dataDir.back() != '/') dataDir += '/';
    return skyvane::printStore(dataDir + kStoreFile, stdout);
}

// The app's own modules, after the engine's (engine/recipe/module_recipe.h), in this order:
// the replay director (every run is recorded: the last one lost can be watched, the best is kept
// per scene), the store's notice, --screen's pick, --screenshot's capture and, last, so that its
// line sees every other module's trigger stage, --trace's writer. False (said) when a run cannot
// be set up.
bool addAppModules(Run& run, Checked& c, const skyvane::WindowBackends* backends, const std::string& noWindowWhy) {
    eng::Engine& engine = *run.engine;
    const skyvane::Options& o = c.o;
    auto& director = engine.addModule<Replay::ReplayDirector>(engine, Replay::kGameVersion);
    run.director = &director;
    if (!o.recordFile.empty()) {
        director.onRecorded = [path = o.recordFile, failed = run.recordFailed](const Replay::Recording& r) {
            *failed = !writeReplayFile(path, Replay::encode(r));
            if (*failed) eng::logError("--record '" + path + "' could not be written");
        };
    }
    if (c.replay) {
        std::string why;
        if (!director.play(*c.replay, &why)) {
            std::fprintf(stderr, "skyvane: cannot play --replay '%s': %s\n", o.replayFile.c_str(), why.c_str());
            return false;
        }
        director.quitAfterReplay = true;
    } else {
        bool shared = false;
#ifdef __EMSCRIPTEN__
        shared = playSharedLink(director);
#endif
        if (!shared) engine.loadScene(o.scene);
    }
    engine.addModule<skyvane::StoreNoticeBanner>();
    if (!o.screens.empty()) engine.addModule<skyvane::ScreenPick>(o.screens);
    if (!o.screenshotFile.empty()) {
        run.capture = &engine.addModule<skyvane::FrameCapture>(
            o.screenshotFile, static_cast<std::uint64_t>(o.screenshotFrame), !o.headless, backends, noWindowWhy);
    }
    if (o.allocationsAfter >= 0) {
        run.allocations = &engine.addModule<skyvane::AllocationWatch>(static_cast<std::uint64_t>(o.allocationsAfter));
    }
    if (!o.traceFile.empty()) {
        run.trace = &engine.addModule<skyvane::TraceWriter>(o.traceFile);
        if (!run.trace->ok()) {
            outputError("--trace", o.traceFile, run.trace->error());
            return false;
        }
        run.trace->languageCode = [](eng::Engine& e) -> std::string_view {
            auto* l = e.findModule<eng::Localization>();
            const eng::Language current = l ? l->currentLanguage() : eng::Language::None;
            return current == eng::Language::None ? std::string_view() : eng::languageCode(current);
        };
    }
    return true;
}

// The engine with the content and every module, ready for its first frame; else the exit code.
std::optional<int> build(Run& run, Checked& c, const fs::path& exeFolder, const skyvane::WindowBackends* backends,
                         const std::string& noWindowWhy) {
    const skyvane::Options& o = c.o;
    run.options = o;
    std::string dataDir = o.dataDir;
    if (!prepareDataDir(dataDir)) return 2;
    const std::vector<std::string> assets = assetFolders(exeFolder);
    addFontFolders(assets);
    // The atlas bakes only the characters the game's texts use.
    eng::setScriptGlyphs(Quarnel::Skyvane::Content::textGlyphRanges());
    // Before the first worker thread (SDL_Init may fork).
    if (!o.headless) run.video = {backends->holdVideo(), backends->releaseVideo};
    // The generated meshes, textures and clips need no engine: they are made on a worker while
    // the window and its GL context open, the two longest steps of a start.
    Generated generated = startGenerating(o.headless, !o.headless || !o.screenshotFile.empty(), assets);

    // The ad account (a setting, never logged) and the local test network's behaviour.
    const eng::AdSettings ads = eng::adSettingsFromEnvironment();
    run.engine = o.headless ? makeHeadless(o, dataDir, ads, assets) : makeWindow(backends, o, dataDir, ads, assets);
    if (!run.engine) return 1;
    eng::Engine& engine = *run.engine;
    engine.random().initState(o.hasSeed ? o.seed : clockSeed());
    if (auto* render = engine.findModule<eng::Render>(); render && o.renderScale > 0.0f)
        render->renderScale().fix(o.renderScale);
    GameControl::HoldLife = o.invulnerable;
    eng::Input& input = engine.module<eng::Input>();
    if (o.touch) input.setPath(eng::InputPath::Touch);
    if (c.script) {
        // A tap finds its button where the last frame drew it, as a finger would.
        c.script->setLocator([ui = engine.findModule<eng::UI>()](std::string_view name, std::string* why) {
            if (!ui) *why = "there is no UI";
            return ui ? ui->tapPoint(name, why) : std::nullopt;
        });
        input.setScript(std::move(*c.script));
    }
    engine.assets().emplace<eng::AdSettings>(ads);

    generated.atlas.get();
    if (!eng::lastBuildReadTheCache()) {
        eng::logInfo(std::string("font atlas: baked at the start (no ") + eng::kFontAtlasCacheFile +
                     " made from these fonts)");
    }
    registerContent(engine, generated.library.get());
    if (!engine.scenes().has(o.scene)) {
        std::fprintf(stderr, "skyvane: unknown scene '%s' (try Splash, StartMenu, MainMenu or Stage1)\n", o.scene.c_str());
        return 2;
    }
    // As if the player had chosen it on the start screen.
    if (c.language) {
        engine.module<eng::Storage>().store().setString(LanguageSwitcher::CurrentLanguageKey,
                                                        std::string(eng::languageCode(*c.language)));
    }
    if (!addAppModules(run, c, backends, noWindowWhy)) return 2;
    return std::nullopt;
}

// Frames until the game quits or --frames is reached, then the exit: everything saved, and
// exit 2 for an output whose failure only shows once it is written out (a full disk).
void runFrames(std::shared_ptr<Run> run) {
    eng::runMainLoop(
        [run] {
            const std::int64_t limit = run->options.frames;
            if (run->engine->quitRequested() || (limit >= 0 && run->frames >= limit)) return false;
            run->engine->frame();
            if (++run->frames == 1) eng::logInfo("skyvane: first frame drawn");
            return true;
        },
        [run] {
            if (!run->engine->module<eng::Storage>().store().flush()) {
                eng::logError("the saved progress could not be written");
            }
            eng::logInfo("skyvane: " + std::to_string(run->frames) + " frames, exit");
            if (run->allocations) run->allocations->report(stdout);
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
}

} // namespace

int main(int argc, char** argv) {
    skyvane::exitOnUncaughtException();
    std::string noWindowWhy;
    const skyvane::WindowBackends* backends = skyvane::windowBackends(noWindowWhy);
    Checked checked;
    if (const std::optional<int> code = parse(argc, argv, backends, checked.o)) return *code;
    // The languages --language and the sheets name are the game's.
    Quarnel::Skyvane::useGameLanguages();
    if (const int code = check(checked)) return code;
    if (checked.o.printStore) return printStoreOf(checked.o, backends, noWindowWhy);
    auto run = std::make_shared<Run>();
    if (const std::optional<int> code = build(*run, checked, executableFolder(argv[0]), backends, noWindowWhy))
        return *code;
    runFrames(run);
    // On the desktop the loop has finished here; in a browser the page goes on running it.
    return run->code;
}
