#include "player/arrow.h"

#include "shell/global.h"

RT_TYPE(arrow, rt::Entity) {
    t.sprite("start_arrow");
}

void arrow::on_create() {
    alarm[0] = 1;
}

void arrow::on_alarm(int n) {
    if (n != 0) return;
    // Bob 16 px down and up again, 24 frames each way.
    rt::world().tweens().y_by(*this, up ? -16 : 16, 24, rt::Ease::InOutQuad);
    up = !up;
    alarm[0] = 30;
}

void arrow::on_draw(rt::Canvas& c) {
    if (!global.possum_mode) draw_self(c);
}
