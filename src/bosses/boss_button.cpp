#include "bosses/boss_button.h"

#include "runtime/names.h"

namespace {
const rt::SpriteName up_sprite("boss_button"), down_sprite("boss_button_pressed");
} // namespace

RT_TYPE(boss_button, rt::Entity) {
    t.sprite("boss_button");
    t.field("hide", &boss_button::hide, false);
    t.field("button_number", &boss_button::button_number, 0.0);
    t.field("boss", &boss_button::boss, 1.0);
}

void boss_button::on_create() {
    up_id = rt::sprites().require(up_sprite);
    down_id = rt::sprites().require(down_sprite);
    up_y = y;
    // A button placed hidden starts sunk, out of play until a firing raises it.
    if (hide) y += 32;
}

void boss_button::on_step() {}
void boss_button::on_alarm(int) {}
void boss_button::on_user(int) {}

int boss_button::code() const {
    return static_cast<int>(boss);
}

void boss_button::sink() {
    for (int a : {al_rearm, al_raise_self, al_switch_side})
        alarm[a] = -1;
    rt::world().tweens().cancel_all(*this);
    rt::world().tweens().move_to(*this, x, up_y + 32, 18, rt::Ease::InOutQuad);
    hide = true;
}
