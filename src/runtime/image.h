#pragma once
// A plain RGBA image: the pixels of one sprite frame, a surface or a captured frame.
#include <cstdint>
#include <vector>

namespace rt {

// Pixels are packed as 0xAABBGGRR, i.e. bytes R, G, B, A in memory order on little-endian machines.
using Pixel = std::uint32_t;

constexpr Pixel rgba(int r, int g, int b, int a = 255) {
    return static_cast<Pixel>(r & 255) | static_cast<Pixel>(g & 255) << 8 |
           static_cast<Pixel>(b & 255) << 16 | static_cast<Pixel>(a & 255) << 24;
}
// Colours in the game's own convention: 0xBBGGRR without alpha (c_white = 0xFFFFFF).
constexpr Pixel from_bgr(std::uint32_t bgr, int a = 255) {
    return (bgr & 0xFFFFFFu) | static_cast<Pixel>(a & 255) << 24;
}
constexpr std::uint32_t make_colour(int r, int g, int b) {
    return static_cast<std::uint32_t>(r & 255) | static_cast<std::uint32_t>(g & 255) << 8 |
           static_cast<std::uint32_t>(b & 255) << 16;
}
constexpr int red_of(Pixel p) {
    return p & 255;
}
constexpr int green_of(Pixel p) {
    return (p >> 8) & 255;
}
constexpr int blue_of(Pixel p) {
    return (p >> 16) & 255;
}
constexpr int alpha_of(Pixel p) {
    return (p >> 24) & 255;
}

namespace colour {
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t red = 0x0000FF;
constexpr std::uint32_t yellow = 0x00FFFF;
} // namespace colour

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Image() = default;
    Image(int w, int h, Pixel fill = 0)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    bool empty() const { return width <= 0 || height <= 0; }
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

} // namespace rt
