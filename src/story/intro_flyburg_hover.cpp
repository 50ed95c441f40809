/*
 * One alarm keeps it going: it starts an eased leg, flips `up` and re-arms for the next.
 */
#include "story/intro_flyburg_hover.h"

#include "runtime/world.h"

RT_TYPE(intro_flyburg_hover, rt::Entity) {}

void intro_flyburg_hover::on_create() {
    alarm[0] = 1;
}

void intro_flyburg_hover::on_alarm(int n) {
    if (n != 0) return;
    rt::world().tweens().y_by(*this, up ? -hover_distance : hover_distance, 24, rt::Ease::InOutQuad);
    up = !up;
    alarm[0] = 30;
}
