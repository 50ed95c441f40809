/*
 * Checks for ceilings each step and for contacts with the listed types, and turns both into the
 * hero's pop event; nothing here destroys the bubble.
 */
#include "player/bubble_overlay.h"

#include "player/kibbet.h"

RT_TYPE(bubble_overlay, rt::Entity) {
    t.sprite("bubble_overlay");
    t.collides("crates");
    t.collides("danger_door");
    t.collides("flippers");
    t.collides("spring");
    t.collides("walls");
}

void bubble_overlay::pop() {
    // With a null owner nothing is sent; several contacts may send the event repeatedly.
    if (kibbet* k = owner.get()) k->user_event(kibbet::ev_pop_bubble);
}

void bubble_overlay::on_step() {
    // A ceiling above its top-right corner, or reaching its top-left corner, bursts it.
    const rt::Box b = box();
    auto& w = rt::world();
    if (w.tile_at_pixel("Collisions", b.right, b.top - 1) != 0 ||
        w.tile_at_pixel("Collisions", b.left, b.top) != 0)
        pop();
}

void bubble_overlay::on_collision(rt::Entity&) {
    pop();
}
