#include "player/death_pause.h"

#include "player/camera.h"
#include "shell/effects.h"
#include "shell/global.h"

RT_TYPE(death_pause, rt::Entity) {}

void death_pause::on_create() {
    alarm[0] = 30;
    alarm[1] = 3;
}

void death_pause::on_alarm(int n) {
    rt::World& w = rt::world();
    if (n == 1) {
        // Eight puffs burst from the death point over the frozen scene.
        static const double dirs[8][2] = {{0, -32}, {-32, -32}, {32, -32}, {-32, 0},
                                          {32, 0},  {32, 32},   {-32, 32}, {0, 32}};
        for (const auto& d : dirs) {
            puff* p =
                spawn_puff_on_layer(x, y, "Instances", "puff", PuffMove{d[0], d[1], 18, rt::Ease::OutBack});
            if (!p) continue;
            w.set_active(*p, true);
            p->depth = 0;
        }
    } else if (n == 0) {
        w.activate_all();
        if (paused_surf != rt::no_surface) w.canvas().surface_free(paused_surf);
        paused_surf = rt::no_surface;
        destroy();
    }
}

// The scene freezes at the end of the frame this freeze was made in, drawn or not.
void death_pause::on_frame_end() {
    if (frozen) return;
    frozen = true;
    const death_pause* self = this;
    rt::world().deactivate_all(
        [self](const rt::Entity& e) { return &e == self || e.is<white_flash>() || e.is<camera>(); });
}

void death_pause::on_draw(rt::Canvas& c) {
    const rt::World& w = rt::world();
    // The first draw takes the image, shown from the next draw on (that frame still shows the scene
    // alive); an image taken once the scene stands still, or taken again after it was lost, is shown at
    // once.
    const bool first = paused_surf == rt::no_surface && !frozen;
    if (!c.surface_exists(paused_surf)) {
        paused_surf =
            c.surface_create(static_cast<int>(global.screen_width), static_cast<int>(global.screen_height));
        if (rt::Image* img = c.surface(paused_surf)) {
            const rt::Image& screen = w.screen();
            for (int yy = 0; yy < img->height && yy < screen.height; ++yy)
                for (int xx = 0; xx < img->width && xx < screen.width; ++xx)
                    img->at(xx, yy) = screen.at(xx, yy);
        }
    }
    if (first) return;
    if (const rt::Image* img = c.surface(paused_surf)) c.draw_image(*img, global.camerax, global.cameray);
}
