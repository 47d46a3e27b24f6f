#pragma once
// Draws the UI module's ImGui draw data with the current GL context (a window's or an
// offscreen one), after the 3D view. The UI hands out `const eng::Texture*` as texture ids;
// this uploads each texture on first use, swaps the ids for GL names just before drawing, and
// frees the GL copies of textures that are gone.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/gles3/gl_texture_cache.h"

struct ImDrawData;

namespace eng {

class ProgramBinaries;

class Texture;
class UI;

class UiGLRenderer {
public:
    // Null (logged) when ImGui's GL backend cannot start on the current context.
    static std::unique_ptr<UiGLRenderer> create(UI& ui, ProgramBinaries* binaries = nullptr);
    ~UiGLRenderer();
    UiGLRenderer(const UiGLRenderer&) = delete;
    UiGLRenderer& operator=(const UiGLRenderer&) = delete;

    // Draws the UI's last frame into the bound framebuffer.
    void render();
    std::size_t cachedTextures() const { return textures_.size(); }

private:
    explicit UiGLRenderer(UI& ui) : ui_(&ui) {}
    unsigned texture(const Texture* t);

    UI* ui_;
    GLTextureCache textures_;
    std::uint64_t frame_ = 0;
    std::vector<void*> saved_; // the UI's texture ids while the backend draws
};

} // namespace eng
