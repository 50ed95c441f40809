// The background layers of every level room against their parallax: a layer that the stage controller
// moves further across the screen is nearer, so it is drawn in front of the slower ones and its art is
// darker; the layers fixed to the view (sky, drifting clouds) lie behind them all.
#include "level/stage_logic.h"
#include "player/camera.h"
#include "runtime/painter.h"
#include "runtime/sprite.h"
#include "shared/rooms.h"
#include "shell/global.h"
#include "stage_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

struct Background {
    std::string name;
    double depth = 0;
    double screen_motion = 0; // share of the camera's motion seen on screen: 0 fixed to the view
    double luminance = 0;     // mean over the art's opaque pixels, 0..255
};

double mean_luminance(const std::string& sprite) {
    const rt::SpriteId id = rt::sprites().find(sprite);
    if (id == rt::no_sprite) return -1;
    rt::Sprite& s = rt::sprites().get_mutable(id);
    if (s.images.empty()) rt::paint_sprite(s); // painted on first use
    if (s.images.empty()) return -1;
    const rt::Image& img = s.images.front();
    double sum = 0;
    long n = 0;
    for (rt::Pixel p : img.pixels) {
        if (rt::alpha_of(p) < 128) continue;
        sum += 0.299 * rt::red_of(p) + 0.587 * rt::green_of(p) + 0.114 * rt::blue_of(p);
        ++n;
    }
    return n ? sum / static_cast<double>(n) : -1;
}

} // namespace

TEST(RoomParallax, NearerBackgroundsMoveMoreAreDrawnInFrontAndAreDarker) {
    std::vector<std::string> rooms;
    {
        auto probe = test::make_world();
        for (const std::string& n : probe->rooms().names_on_disk())
            if (n.rfind("Level", 0) == 0 && !is_arena(n)) rooms.push_back(n); // arenas are test stages
    }
    ASSERT_FALSE(rooms.empty());

    for (const std::string& name : rooms) {
        SCOPED_TRACE(name);
        stage_test::World t;
        ASSERT_TRUE(t.start(name)) << t->last_error();
        // Without a camera the view stays where the test puts it; two places give each layer's factor.
        for (camera* c : t->all<camera>().to_vector())
            c->destroy();
        auto layer_x_at = [&](double cx) {
            global.camerax = cx;
            global.cameray = 0;
            t->frame();
            std::map<std::string, double> xs;
            for (rt::Layer* l : t->layers())
                if (l->data.kind == rt::LayerKind::Background && !l->data.sprite.empty())
                    xs[l->name()] = l->data.x;
            return xs;
        };
        const auto at0 = layer_x_at(0);
        const auto at1 = layer_x_at(1000);
        std::vector<Background> moving, fixed;
        for (rt::Layer* l : t->layers()) {
            if (l->data.kind != rt::LayerKind::Background || l->data.sprite.empty()) continue;
            Background b{l->name(), l->depth(), 1 - (at1.at(l->name()) - at0.at(l->name())) / 1000,
                         mean_luminance(l->data.sprite)};
            // A drift of a few pixels (the clouds) is not parallax.
            (b.screen_motion > 0.05 ? moving : fixed).push_back(b);
        }
        ASSERT_FALSE(moving.empty()) << "no background follows the camera";
        std::sort(moving.begin(), moving.end(),
                  [](const Background& a, const Background& b) { return a.screen_motion > b.screen_motion; });
        for (std::size_t i = 1; i < moving.size(); ++i) {
            const Background &nearer = moving[i - 1], &farther = moving[i];
            EXPECT_LT(nearer.depth, farther.depth) << nearer.name << " moves more than " << farther.name;
            EXPECT_LT(nearer.luminance, farther.luminance)
                << nearer.name << " is nearer than " << farther.name;
        }
        for (const Background& f : fixed)
            for (const Background& m : moving)
                EXPECT_GT(f.depth, m.depth) << f.name << " stays with the view behind " << m.name;
    }
}
