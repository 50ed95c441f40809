/*
 * Draws four riders on their mounts side by side into one picture and writes it as a PNG, with
 * guide lines over the sprites.
 */
#include "core_fixture.h"
#include "runtime/png.h"
#include "runtime/painter.h"
namespace core { namespace {
class Scratch : public HeroTest {};
void blit(rt::Image& dst, const rt::Image& src, int ox, int oy) {
    for (int y = 0; y < src.height; ++y) for (int x = 0; x < src.width; ++x) {
        rt::Pixel p = src.at(x, y); int X = ox + x, Y = oy + y;
        if (X < 0 || Y < 0 || X >= dst.width || Y >= dst.height) continue;
        // A pixel with any opacity replaces the one below unblended; alpha 0 leaves the mount
        // visible around the rider.
        if (rt::alpha_of(p) > 0) dst.at(X, Y) = p;
    }
}
TEST_F(Scratch, Paint) {
    rt::Image img(400, 200, rt::rgba(200,220,255));
    const char* riders[] = {"kj_ride", "kj_ride_right", "kibbet_ride", "kibbet_ride_left"};
    const char* mounts[] = {"burgurgular_idle", "momato_right", "burgurgular_idle", "momato_left"};
    for (int i = 0; i < 4; ++i) {
        rt::Sprite& m = rt::sprites().get_mutable(rt::sprites().find(mounts[i])); rt::paint_sprite(m);
        rt::Sprite& r = rt::sprites().get_mutable(rt::sprites().find(riders[i])); rt::paint_sprite(r);
        int hx = 50 + 100 * i, hy = 80; // rider origin
        // The mount's origin lies half the rider's height below the rider's: a height of 48 gives
        // my = 80 + 24 = 104.
        int mx = hx, my = hy + r.height / 2; // carry
        // The mount goes first so that the rider covers it.
        blit(img, m.images[0], mx - m.xorigin, my - m.yorigin);
        blit(img, r.images[0], hx - r.xorigin, hy - r.yorigin);
        for (int x = hx + r.bbox_left - r.xorigin; x <= hx + r.bbox_right - r.xorigin; ++x) { img.at(x, hy + r.bbox_bottom - r.yorigin) = rt::rgba(255,0,0); img.at(x, hy + r.bbox_top - r.yorigin) = rt::rgba(255,0,0); }
        // Green marks the mount's origin height across this pair's column, x 200 to 299 for i = 2.
        for (int x = 0; x < 100; ++x) img.at(100 * i + x, my) = rt::rgba(0,120,0);
    }
    rt::write_png("/tmp/scratch/ride.png", img);
}
}}
