/*
 * Supplies the images, the trail and the boss test that homing_shot asks for through its virtual
 * methods, and adds an ending without an explosion.
 */
#include "bosses/k4_boss4_candle.h"

#include "bosses/k4_boss4.h"
#include "player/hero.h"
#include "runtime/names.h"
#include "shell/effects.h"

namespace {
const rt::SpriteName candle_lit("k4_boss4_candle"), smoke_trail("puff_smoke3"), smoke_out("puff_smoke2");
} // namespace

RT_TYPE(k4_boss4_candle, homing_shot) {
    t.sprite("k4_boss4_candle_unlit");
    t.collides<kibbet>();
    t.collides<k4_boss4>();
}

bool k4_boss4_candle::is_its_boss(const rt::Entity& other) const {
    return other.is<k4_boss4>();
}

const std::string& k4_boss4_candle::trail_sprite() const {
    return smoke_trail;
}

const std::string& k4_boss4_candle::lit_sprite() const {
    return candle_lit;
}

void k4_boss4_candle::fizzle() {
    // All four puffs start at one point, 8 px left of and above the candle's position, and part
    // along the diagonals, 16 px on each axis.
    for (const auto& [dx, dy] : {std::pair{-16, -16}, {16, -16}, {-16, 16}, {16, 16}})
        spawn_puff(x - 8, y - 8, 0, smoke_out, {double(dx), double(dy), 18, rt::Ease::OutBack});
    destroy();
}
