#include "engine/platform/sdl/ui_gl_renderer.h"

#include <GLES3/gl3.h>
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>

#include <cstring>

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/platform/sdl/imgui_program_binaries.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/ui.h"

namespace eng {

namespace {

// Restores the current ImGui context when it goes out of scope.
class ContextScope {
public:
    explicit ContextScope(UI& ui) : previous_(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(ui.imguiContext()); }
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* previous_;
};

// The backend sets the shared atlas's id to its own font texture; the UI's ids are textures.
void restoreAtlasId() {
    ImGui::GetIO().Fonts->SetTexID(const_cast<Texture*>(fontAtlasTexture().get()));
}

// The hash of a frame that draws nothing; no hash of draw data is this or 0 (none drawn yet).
constexpr std::uint64_t kNothingDrawn = 1;

// What a frame of draw data would put on the screen: its size and every list's vertices,
// indices and commands (clip, texture, ranges).
std::uint64_t drawDataHash(const ImDrawData& data) {
    Hash64 h;
    h.addValue(data.DisplayPos);
    h.addValue(data.DisplaySize);
    h.addValue(data.FramebufferScale);
    for (int i = 0; i < data.CmdListsCount; ++i) {
        const ImDrawList& list = *data.CmdLists[i];
        h.add(list.VtxBuffer.Data, std::size_t(list.VtxBuffer.Size) * sizeof(ImDrawVert));
        h.add(list.IdxBuffer.Data, std::size_t(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            h.addValue(cmd.ClipRect);
            h.addValue(cmd.TextureId);
            h.addValue(cmd.VtxOffset);
            h.addValue(cmd.IdxOffset);
            h.addValue(cmd.ElemCount);
            h.addValue(cmd.UserCallback != nullptr);
        }
    }
    // kNothingDrawn and 0 (nothing drawn yet) are no frame's hash.
    const std::uint64_t v = h.value();
    return v <= kNothingDrawn ? v + kNothingDrawn + 1 : v;
}

// The UI draws the atlas through its own texture (restoreAtlasId), so the font texture ImGui's
// backend makes for itself is never sampled. Made from the real atlas, it cost a start a
// 4 MB RGBA copy of the coverage and its upload (about 6 ms on a software driver); made while
// the context's atlas is this one-texel stand-in, it costs nothing.
class StandInAtlas {
public:
    StandInAtlas() : shared_(ImGui::GetIO().Fonts) {
        standIn_.TexWidth = standIn_.TexHeight = 1;
        standIn_.TexPixelsRGBA32 = static_cast<unsigned int*>(IM_ALLOC(sizeof(unsigned int)));
        *standIn_.TexPixelsRGBA32 = 0xffffffffu;
        ImGui::GetIO().Fonts = &standIn_;
    }
    ~StandInAtlas() { ImGui::GetIO().Fonts = shared_; }
    StandInAtlas(const StandInAtlas&) = delete;
    StandInAtlas& operator=(const StandInAtlas&) = delete;

private:
    ImFontAtlas* shared_;
    ImFontAtlas standIn_; // its destructor frees the texel
};

} // namespace

std::unique_ptr<UiGLRenderer> UiGLRenderer::create(UI& ui, ProgramBinaries* binaries) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        logError("ui renderer: no current GL context");
        return nullptr;
    }
    const bool gles = std::strstr(version, "OpenGL ES") != nullptr;
    ContextScope scope(ui);
    if (!ImGui_ImplOpenGL3_Init(gles ? "#version 300 es" : "#version 330 core")) {
        logError("ui renderer: ImGui's GL backend did not start");
        return nullptr;
    }
    bool built = false;
    {
        const StandInAtlas standIn;
        const ImGuiProgramBinaries programs(binaries);
        built = ImGui_ImplOpenGL3_CreateDeviceObjects();
    }
    if (!built) {
        logError("ui renderer: ImGui's shaders did not build");
        ImGui_ImplOpenGL3_Shutdown();
        restoreAtlasId();
        return nullptr;
    }
    restoreAtlasId();
    return std::unique_ptr<UiGLRenderer>(new UiGLRenderer(ui));
}

UiGLRenderer::~UiGLRenderer() {
    ContextScope scope(*ui_);
    ImGui_ImplOpenGL3_Shutdown();
    restoreAtlasId();
}

unsigned UiGLRenderer::texture(const Texture* t) {
    if (!t || !t->valid()) return 0;
    if (const unsigned* id = textures_.find(*t)) return *id;
    // The 3D backend tracks the bound texture and unpack alignment: leave both as they were.
    GLint previousTexture = 0, previousAlignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    const unsigned id = textures_.upload(*t);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    return id;
}

// Swap the ids for GL names for the backend, and back, so the draw data stays the UI's.
void UiGLRenderer::swapInGLNames(ImDrawData& data) {
    saved_.clear();
    for (int i = 0; i < data.CmdListsCount; ++i) {
        for (ImDrawCmd& cmd : data.CmdLists[i]->CmdBuffer) {
            saved_.push_back(cmd.TextureId);
            const auto* t = static_cast<const Texture*>(cmd.TextureId);
            cmd.TextureId = reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture(t)));
        }
    }
}

void UiGLRenderer::swapBackIds(ImDrawData& data) {
    std::size_t k = 0;
    for (int i = 0; i < data.CmdListsCount; ++i) {
        for (ImDrawCmd& cmd : data.CmdLists[i]->CmdBuffer) cmd.TextureId = saved_[k++];
    }
}

void UiGLRenderer::render() {
    ContextScope scope(*ui_);
    ImDrawData* data = ui_->drawData();
    if (++frame_ % 300 == 0) textures_.sweep();
    if (!data || !data->Valid || data->CmdListsCount == 0) return;
    swapInGLNames(*data);
    ImGui_ImplOpenGL3_RenderDrawData(data);
    swapBackIds(*data);
}

bool UiGLRenderer::renderOwnCanvas(bool force) {
    ContextScope scope(*ui_);
    ImDrawData* data = ui_->drawData();
    if (++frame_ % 300 == 0) textures_.sweep();
    const bool any = data && data->Valid && data->CmdListsCount > 0;
    // With the GL names in, equal bytes draw equal pixels: a texture's GL copy never changes.
    if (any) swapInGLNames(*data);
    const std::uint64_t hash = any ? drawDataHash(*data) : kNothingDrawn;
    const bool draw = force || hash != drawnHash_;
    if (draw) {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        if (any) ImGui_ImplOpenGL3_RenderDrawData(data);
        drawnHash_ = hash;
    }
    if (any) swapBackIds(*data);
    return draw;
}

} // namespace eng
