#include "objects/level_effects.h"

#include "player/camera.h"
#include "player/kibbet.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>

namespace level_effects {

void shake(double value) {
    if (camera* c = rt::world().first<camera>()) c->shakeValue = value;
}

void sided_rumble(const std::string& base, double source_x) {
    const kibbet* k = rt::world().first<kibbet>();
    rumble(base + (k && k->x > source_x ? " Left" : " Right"));
}

double frames(double seconds) {
    return std::round(seconds * 60 * 1e6) / 1e6;
}

void bottom_puffs(const rt::Entity& e, const std::string& sprite, double y, const double moves[3][2]) {
    const double left = e.bbox_left(), right = e.bbox_right() + 1;
    const double xs[3] = {left, left + (right - left) / 2 - 8, right - 8};
    for (int i = 0; i < 3; ++i)
        spawn_puff_on_layer(xs[i], y, "Instances", sprite,
                            PuffMove{moves[i][0], moves[i][1], 18, rt::Ease::OutBack})
            ->depth = 0;
}

} // namespace level_effects
