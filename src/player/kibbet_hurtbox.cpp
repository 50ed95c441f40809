#include "player/kibbet_hurtbox.h"

#include "player/kibbet.h"
#include "shared/hazards.h"
#include "shared/sick_sundae.h"

RT_TYPE(kibbet_hurtbox, rt::Entity) {
    t.sprite("kibbet_hurtbox");
    t.collides("hazards");
}

void kibbet_hurtbox::on_collision(rt::Entity& other) {
    kibbet* hero = owner.get();
    if (!hero) return;
    // A defeated sundae no longer hurts, nor does a spent hazard.
    if (const auto* s = other.as<sick_sundae>(); s && s->dead) return;
    if (const auto* h = other.as<hazards>(); h && h->spent) return;
    hero->left_was_hit = other.x < hero->x;
    hero->user_event(kibbet::ev_kill_player);
}

void kibbet_hurtbox::on_draw(rt::Canvas&) {} // a sensor, never drawn
