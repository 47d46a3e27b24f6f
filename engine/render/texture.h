#pragma once
// Textures: RGBA8 images, shared read-only once built.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/resource_id.h"

namespace eng {

enum class FilterMode { Nearest, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };

// An RGBA8 image, shared read-only as std::shared_ptr<const Texture> once built.
// Row y is sampled at v = (y + 0.5) / height: row 0 is the bottom, as GL uploads it.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture() = default;
    Texture(int width, int height, const Color& fill = Color{});

    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height * 4
    FilterMode filter = FilterMode::Trilinear;
    WrapMode wrap = WrapMode::Repeat;

    std::uint64_t id() const { return id_.value(); }
    bool valid() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<std::size_t>(width) * height * 4;
    }
    // Made under SizesOnly: a size and no pixels. A maker skips its painting for it.
    bool sizesOnly() const { return width > 0 && height > 0 && pixels.empty(); }
    // Out-of-range coordinates are ignored (set) or read as transparent black (get).
    void setPixel(int x, int y, const Color& c);
    Color pixel(int x, int y) const;

private:
    ResourceId id_;
};

using TexturePtr = std::shared_ptr<const Texture>;

// Textures made by this thread while one is alive keep their sizes and get no pixels (setPixel
// and pixel() do nothing on them). For a renderer that draws nothing (a headless start without a
// screenshot): nothing samples them, and painting them and faulting in their memory was a large
// share of a start.
class SizesOnly {
public:
    // `on` false: no effect, for a caller that decides at run time.
    explicit SizesOnly(bool on = true);
    ~SizesOnly();
    SizesOnly(const SizesOnly&) = delete;
    SizesOnly& operator=(const SizesOnly&) = delete;
    // Whether one is alive on this thread.
    static bool active();

private:
    bool outer_;
};

// The next mipmap level of RGBA8 pixels w x h: max(1, w / 2) x max(1, h / 2), each pixel the
// rounded mean of its 2 x 2 block (an odd last row or column is left out, as a box filter does).
// Done on the CPU because a software GL driver compiles a shader for glGenerateMipmap.
void halveRgba8(const std::uint8_t* src, int w, int h, std::vector<std::uint8_t>& out, int& outW, int& outH);

} // namespace eng
