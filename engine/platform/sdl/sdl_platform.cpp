#include "engine/platform/sdl/sdl_platform.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/platform/sdl/sdl_keys.h"
#include "engine/platform/web_link.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/web_page.h"
#endif
#include "engine/platform/sdl/page_view_backend.h"
#include "engine/platform/sdl/ui_gl_renderer.h"
#include "engine/render/composite.h"
#include "engine/render/gles3/gles3_render_backend.h"
#include "engine/render/gles3/program_binaries.h"
#include "engine/render/png.h"
#include "engine/render/render.h"
#include "engine/storage/storage_module.h"
#include "engine/ui/ui.h"

namespace eng {

namespace {

std::string sdlError() { return SDL_GetError(); }

constexpr const char* kProgramBinariesFile = "gl-programs.bin";

void setContextAttributes(bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
#ifdef __EMSCRIPTEN__
    // SDL's canvas holds only the screens, over the 3D view's own canvas (PageViewBackend):
    // transparent where no screen draws, and with no depth buffer, which screens never test.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
#endif
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // A single-sampled screen: multisampling would cost every pixel of the screens, and the
    // scaled 3D view's fastest way onto it outside a browser is a blit, which cannot scale
    // into a multisampled framebuffer.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

// Frames a second for the pacer; see WindowOptions::maxFps. The display's rate gets a few per cent
// of headroom: where vsync does hold, its swap alone sets the pace, and a cap a hair slower than
// the real refresh (which SDL rounds to whole hertz) would now and then make a frame miss one.
double frameCap(int maxFps, SDL_Window* window) {
    // A cap of 0 or more is passed on as it is. Otherwise a 60 Hz display, or one of unknown rate,
    // gives 60 * 1.03 = 61.8.
    if (maxFps >= 0) return maxFps;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
    return (known ? mode.refresh_rate : 60) * 1.03;
}

// A hidden or minimised window (a browser tab in the background) is the player away, and, on
// a desktop, so is a window that lost the focus; a browser's page keeps playing when only
// the focus went elsewhere, since it is still on show. Acted on as the event is sent: a
// hidden tab gets no next frame to do it in, and its first frame back must already be held.
void windowLifecycle(AppLifecycle& lifecycle, Uint8 event) {
    switch (event) {
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
#ifndef __EMSCRIPTEN__
    case SDL_WINDOWEVENT_FOCUS_LOST:
#endif
        lifecycle.enteringBackground();
        break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED: lifecycle.enteredForeground(); break;
    default: break;
    }
}

// In a browser the 3D view has a canvas of its own; elsewhere, or where the page gives it none,
// it draws with the window's context, under the screens.
std::unique_ptr<RenderBackend> makeRenderBackend(bool& apart, ProgramBinaries* binaries) {
    apart = false;
#ifdef __EMSCRIPTEN__
    if (auto view = PageViewBackend::create()) {
        apart = true;
        return view;
    }
    logWarning("page: the 3D view shares the screens' canvas");
#endif
    return GLES3RenderBackend::create(binaries);
}

} // namespace

std::string defaultDataDirectory() {
    char* pref = SDL_GetPrefPath("Quarnel", "Skyvane");
    if (!pref) {
        logWarning("no per-user data folder: " + sdlError());
        return {};
    }
    // SDL allocated the string, so it is copied before being freed.
    std::string dir = pref;
    SDL_free(pref);
    return dir;
}

namespace {
constexpr Uint32 kSdlSystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

bool startSdl() {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    // Real touches must not come in twice, as a finger and as a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    return SDL_Init(kSdlSystems) == 0;
}
} // namespace

// A failed start is the platform's to report, when it tries again.
SdlVideoHold::SdlVideoHold() { started_ = startSdl(); }

SdlVideoHold::~SdlVideoHold() {
    if (started_) SDL_QuitSubSystem(kSdlSystems);
}

SdlPlatform::SdlPlatform(const WindowOptions& options) {
    if (!startSdl()) {
        logError("window: SDL did not start: " + sdlError());
        return;
    }
    sdlStarted_ = true;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // SKYVANE_GL=core skips the ES attempt, to try the desktop path on a driver that has both.
    const char* glChoice = std::getenv("SKYVANE_GL");
    const bool coreOnly = glChoice && std::string_view(glChoice) == "core";
    for (bool gles : {true, false}) {
        if (gles && coreOnly) continue;
        setContextAttributes(gles);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
        if (!window_) {
            logError("window: cannot open a window: " + sdlError());
            return;
        }
        glContext_ = SDL_GL_CreateContext(window_);
        if (glContext_) {
            gles_ = gles;
            break;
        }
        logWarning(std::string("window: no GL ") + (gles ? "ES 3.0" : "3.3 core") + " context: " + sdlError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!glContext_) {
        logError("window: no usable GL context");
        return;
    }
    SDL_GL_MakeCurrent(window_, glContext_);
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
        logInfo("window: no vsync: " + sdlError());
    }
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    logInfo(std::string("window: ") + (version ? version : "?") + " on " + (renderer ? renderer : "?"));

    if (!options.dataDir.empty()) {
        dataDir_ = options.dataDir;
        if (dataDir_.back() != '/') dataDir_ += '/';
    } else {
        dataDir_ = defaultDataDirectory();
    }
    reachability_ = reachabilityFromEnvironment();
    updateDrawableSize();
#ifndef __EMSCRIPTEN__
    pacer_ = FramePacer(frameCap(options.maxFps, window_));
#endif
}

SdlPlatform::~SdlPlatform() {
    if (lifecycle_) SDL_DelEventWatch(&SdlPlatform::watchLifecycle, this);
    // GL objects go while their context is still current.
    if (glContext_) SDL_GL_MakeCurrent(window_, glContext_);
    uiRenderer_.reset();
    if (render_) render_->setBackend(nullptr);
    if (glContext_) SDL_GL_DeleteContext(glContext_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) SDL_QuitSubSystem(kSdlSystems);
}

void SdlPlatform::attach(Engine& engine) {
    engine_ = &engine;
    input_ = engine.findModule<Input>();
    render_ = engine.findModule<Render>();
    ui_ = engine.findModule<UI>();
    storage_ = engine.findModule<Storage>();
    if (!lifecycle_) {
        lifecycle_ = std::make_unique<AppLifecycle>(engine);
        SDL_AddEventWatch(&SdlPlatform::watchLifecycle, this);
    }
    SDL_GL_MakeCurrent(window_, glContext_);
    // The programs' binaries from the last start, in the data folder beside the progress.
    const std::string driver = gles3::driverKey();
    ProgramBinaries binaries(driver.empty() || dataDir_.empty() ? std::string{} : dataDir_ + kProgramBinariesFile,
                             driver);
    if (render_) {
        if (auto backend = makeRenderBackend(viewApart_, &binaries)) {
            render_->setBackend(std::move(backend));
        } else {
            logError("window: the GL render backend did not start; the 3D view stays empty");
        }
    }
    if (ui_) uiRenderer_ = UiGLRenderer::create(*ui_, &binaries);
    binaries.save();
    updateDrawableSize();
    pumpEvents();
}

void SdlPlatform::updateDrawableSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
#ifdef __EMSCRIPTEN__
    if ((w > 0 ? w : 1) != drawableW_ || (h > 0 ? h : 1) != drawableH_) {
        logInfo("page: drawing " + std::to_string(w) + "x" + std::to_string(h) + " device pixels at " +
                std::to_string(web::devicePixelRatio()) + " per CSS pixel");
    }
#endif
    drawableW_ = w > 0 ? w : 1;
    drawableH_ = h > 0 ? h : 1;
#ifdef __EMSCRIPTEN__
    // The floor holds in CSS pixels, which is what the eye judges: a dense screen's view may
    // fall as far as a plain screen's does, to half its CSS pixels a side.
    if (render_) {
        RenderScaleSettings settings = render_->renderScale().settings();
        settings.minScale = float(RenderScaleSettings{}.minScale / std::max(1.0, web::devicePixelRatio()));
        render_->renderScale().setSettings(settings);
    }
#endif
    if (input_) input_->setScreenSize(drawableW_, drawableH_);
    if (render_) render_->setViewport(drawableW_, drawableH_);
    if (ui_) ui_->setScreenSize(drawableW_, drawableH_);
}

#ifdef __EMSCRIPTEN__
bool SdlPlatform::prefersReducedMotion() const { return web::pagePrefersReducedMotion(); }
#endif

std::string SdlPlatform::deviceLanguage() const {
    std::string out;
    // The list ends with an entry whose language is null, so entry 0 can be read even in an empty
    // list. Only the language part is taken: a device set to en-US gives "en".
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) out = locales[0].language;
        SDL_free(locales);
    }
    return out;
}

bool SdlPlatform::openUrl(std::string_view url) {
    if (url.empty()) {
        logWarning("openUrl: empty link");
        return false;
    }
    logOpenUrl(url);
#ifdef __EMSCRIPTEN__
    // The page opens it in a new tab, which knows web addresses only.
    const std::string u = webLink(url);
#else
    const std::string u(url);
#endif
    if (SDL_OpenURL(u.c_str()) != 0) {
        logError("openUrl '" + u + "': " + sdlError());
        return false;
    }
    return true;
}

void SdlPlatform::quit() {
    // quitRequested_ is never cleared, so a repeated request neither flushes nor stops the engine
    // again.
    if (quitRequested_) return;
    quitRequested_ = true;
    flushStore();
    if (engine_) engine_->quit();
}

// Called by SDL as each event is queued, on the thread that queues it: for these events the
// system's own thread, which may suspend or end the app as soon as the call returns, so the
// work cannot wait for the next poll.
int SdlPlatform::watchLifecycle(void* self, SDL_Event* e) {
    AppLifecycle* lifecycle = static_cast<SdlPlatform*>(self)->lifecycle_.get();
    if (!lifecycle) return 1;
    switch (e->type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: lifecycle->enteringBackground(); break;
    case SDL_APP_TERMINATING:
    case SDL_APP_LOWMEMORY: lifecycle->terminating(); break;
    case SDL_APP_DIDENTERFOREGROUND: lifecycle->enteredForeground(); break;
    case SDL_WINDOWEVENT: windowLifecycle(*lifecycle, e->window.event); break;
    default: break;
    }
    return 1;
}

void SdlPlatform::flushStore() {
    if (storage_) storage_->store().flush();
}

void SdlPlatform::render(Engine&) {
    SDL_GL_MakeCurrent(window_, glContext_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The screens' own canvas is read by a screenshot, so that frame is drawn whatever it holds.
    if (uiRenderer_ && viewApart_) uiRenderer_->renderOwnCanvas(!screenshotPath_.empty());
    else if (uiRenderer_) uiRenderer_->render();
    if (!screenshotPath_.empty()) {
        if (viewApart_ ? screenshotPage(screenshotPath_) : render_ && render_->screenshot(screenshotPath_)) {
            logInfo("screenshot: " + screenshotPath_);
            ++screenshotsWritten_;
        } else {
            ++screenshotsFailed_;
        }
        screenshotPath_.clear();
    }
    SDL_GL_SwapWindow(window_);
    // The frame's time without the pacer's wait steers the 3D view's scale. In a browser the
    // page's animation frames pace the loop, so it is the time from one to the next.
    const FramePacer::Clock::time_point swapped = FramePacer::Clock::now();
    if (render_ && frameStarted_) {
        render_->renderScale().addFrame(std::chrono::duration<double, std::milli>(swapped - frameStart_).count());
    }
    if (pacer_.capped()) std::this_thread::sleep_for(pacer_.delay(swapped));
    frameStart_ = FramePacer::Clock::now();
    frameStarted_ = true;
}

// The page as it shows: the 3D view's canvas stretched under the screens' (composite.h).
bool SdlPlatform::screenshotPage(const std::string& path) {
    std::vector<std::uint8_t> view, page;
    int viewW = 0, viewH = 0;
    if (!render_ || !render_->readPixels(view, viewW, viewH)) {
        logError("screenshot '" + path + "': no pixels of the 3D view");
        return false;
    }
    const std::size_t row = std::size_t(drawableW_) * 4;
    page.resize(row * std::size_t(drawableH_));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, drawableW_, drawableH_, GL_RGBA, GL_UNSIGNED_BYTE, page.data());
    if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
        logError("screenshot '" + path + "': the screens could not be read (GL error " + std::to_string(err) + ")");
        return false;
    }
    // GL rows run from the bottom; images from the top.
    for (int y = 0; y < drawableH_ / 2; ++y) {
        std::swap_ranges(page.begin() + std::ptrdiff_t(y * row), page.begin() + std::ptrdiff_t((y + 1) * row),
                         page.begin() + std::ptrdiff_t((drawableH_ - 1 - y) * row));
    }
    return compositeOver(view, viewW, viewH, page, drawableW_, drawableH_) &&
           writePng(path, page, drawableW_, drawableH_);
}

void SdlPlatform::frameEnd(Engine&) { pumpEvents(); }

void SdlPlatform::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

void SdlPlatform::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: quit(); break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_TERMINATING:
    case SDL_APP_LOWMEMORY:
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: break; // acted on by watchLifecycle as they were sent
    case SDL_WINDOWEVENT:
        // One resize can bring both events; the second only sets the same size again.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
            updateDrawableSize();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Releases that happen while another window has the focus may not arrive here, so
            // whatever is held is let go now.
            if (input_) input_->releaseAll();
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Auto-repeat is dropped, so a held key is queued as a single press.
        if (e.key.repeat) break;
        if (auto k = keyFromSdl(e.key.keysym.sym); k && input_) input_->queueKey(*k, e.type == SDL_KEYDOWN);
        break;
    case SDL_TEXTINPUT:
        if (input_) input_->queueText(e.text.text);
        break;
    case SDL_MOUSEWHEEL:
        if (input_) input_->queueWheel(static_cast<float>(e.wheel.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    // On a 1280 by 720 drawable, a touch at (0.25, 0.5) becomes pixel (320, 360).
    case SDL_FINGERUP: {
        if (!input_) break;
        // Positions come as fractions of the window; the engine reads drawable pixels.
        const Vec2 p(e.tfinger.x * static_cast<float>(drawableW_), e.tfinger.y * static_cast<float>(drawableH_));
        const std::int64_t device = e.tfinger.touchId;
        const std::int64_t finger = e.tfinger.fingerId;
        if (e.type == SDL_FINGERDOWN) {
            input_->queueTouch(fingers_.acquire(device, finger), p, TouchPhase::Began);
        } else if (e.type == SDL_FINGERMOTION) {
            // A motion of a finger whose down was missed starts it (the Input module's rule).
            const int id = fingers_.find(device, finger);
            // A known finger moves under its number. An unknown one is numbered now, unless it is
            // the mouse, whose unmatched motion is dropped.
            if (id >= 0) input_->queueTouch(id, p, TouchPhase::Moved);
            else if (device != SDL_MOUSE_TOUCHID) input_->queueTouch(fingers_.acquire(device, finger), p, TouchPhase::Moved);
        } else {
            // The number is freed here but still labels this last event. An unknown finger gives
            // -1 and queues nothing.
            const int id = fingers_.release(device, finger);
            if (id >= 0) input_->queueTouch(id, p, TouchPhase::Ended);
        }
        break;
    }
    default: break;
    }
}

} // namespace eng
