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
    // The same into a canvas that holds only the screens (a page's, over the 3D view's canvas):
    // cleared to transparent first. A frame whose draw data is the last drawn one's to the byte
    // is not drawn at all unless `force`d: a canvas left untouched keeps showing what it showed,
    // and the browser neither clears it nor composites a new picture of it. True when drawn.
    bool renderOwnCanvas(bool force);
    std::size_t cachedTextures() const { return textures_.size(); }

private:
    explicit UiGLRenderer(UI& ui) : ui_(&ui) {}
    unsigned texture(const Texture* t);
    // Swaps the draw data's texture ids for GL names (saved_ keeps the UI's), and back.
    void swapInGLNames(ImDrawData& data);
    void swapBackIds(ImDrawData& data);

    UI* ui_;
    GLTextureCache textures_;
    std::uint64_t frame_ = 0;
    std::vector<void*> saved_; // the UI's texture ids while the backend draws
    std::uint64_t drawnHash_ = 0; // renderOwnCanvas: the last drawn frame's (0: none yet)
};

} // namespace eng
