// The framebuffer, known to be opaque, takes the widest pixel loops the processor has; an opaque surface
// takes the general ones. Both must give the same pixels for every kind of draw.
#include "runtime/canvas.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// A sprite of random pixels with every kind of alpha: clear, solid and in between.
rt::SpriteId noisy_sprite(const std::string& name, int w, int h, std::mt19937& rng) {
    rt::Sprite s;
    s.name = name;
    s.width = w;
    s.height = h;
    s.xorigin = w / 2;
    s.yorigin = h / 3;
    rt::Image img(w, h);
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 3);
    for (auto& p : img.pixels) {
        int k = kind(rng);
        int a = k == 0 ? 0 : k == 1 ? 255 : byte(rng);
        p = rt::rgba(byte(rng), byte(rng), byte(rng), a);
    }
    s.images.push_back(std::move(img));
    return rt::sprites().add(std::move(s));
}

TEST(CanvasRows, TheFramebufferAndAnOpaqueSurfaceGetTheSamePixels) {
    std::mt19937 rng(5);
    std::vector<rt::SpriteId> sprites;
    for (int w : {1, 3, 4, 7, 8, 9, 15, 16, 17, 33})
        sprites.push_back(noisy_sprite("rows_" + std::to_string(w), w, 1 + w % 5 * 3, rng));
    const rt::Pixel back = rt::rgba(40, 90, 160);
    rt::Canvas c(120, 80);
    rt::SurfaceId surface = c.surface_create(120, 80);
    auto draw_all = [&](std::mt19937 r) {
        std::uniform_int_distribution<int> pos(-20, 130), pick(0, 9), mode(0, 8);
        for (int i = 0; i < 400; ++i) {
            rt::SpriteId s = sprites[static_cast<std::size_t>(pick(r))];
            double x = pos(r), y = pos(r) * 0.7;
            switch (mode(r)) {
            case 0:
                c.draw_sprite(s, 0, x, y);
                break;
            case 1:
                c.draw_sprite_ext(s, 0, x, y, -1, 1, 0, 0xFFFFFF, 1);
                break; // mirrored
            case 2:
                c.draw_sprite_ext(s, 0, x, y, 1, -1, 0, 0x4080FF, 1);
                break; // flipped, tinted
            case 3:
                c.draw_sprite_ext(s, 0, x, y, -1, 1, 0, 0xFFFFFF, 0.45);
                break; // faded
            case 4:
                c.draw_sprite_silhouette(s, 0, x, y, 1, 1, 0, 0.7, 0x20C040);
                break;
            case 5:
                c.draw_sprite_ext(s, 0, x, y, 2.5, -0.75, 0, 0xFFFFFF, 1);
                break; // scaled, not turned
            case 6:
                c.set_linear_filter(true);
                c.draw_sprite_ext(s, 0, x, y, -3.25, 1.5, 0, 0xFFC0C0, 0.8);
                c.set_linear_filter(false);
                break; // smoothly scaled, mirrored, tinted and faded
            case 7:
                c.set_alpha(0.6);
                c.draw_rectangle(x, y, x + pos(r) * 0.3, y + 9);
                c.set_alpha(1);
                break; // a translucent fill
            default:
                c.draw_sprite_ext(s, 0, x, y, 1.5, 1, 30, 0xC0C0C0, 0.8);
                break; // turned and scaled
            }
        }
    };
    c.clear(back);
    draw_all(std::mt19937(9));
    rt::Image on_frame = c.capture();
    c.set_target(surface);
    c.clear(back);
    draw_all(std::mt19937(9));
    c.reset_target();
    const rt::Image& on_surface = *c.surface(surface);
    ASSERT_EQ(on_frame.pixels.size(), on_surface.pixels.size());
    for (std::size_t i = 0; i < on_frame.pixels.size(); ++i)
        ASSERT_EQ(on_frame.pixels[i], on_surface.pixels[i]) << "pixel " << i % 120 << "," << i / 120;
}

} // namespace
