/*
 * A hide and an emergence are two chains of alarms, each link starting a tween and setting the
 * next alarm. Hiding runs from on_step through alarms 0, 3 and 6, emerging through 4 and 5. Other
 * alarms belong to wanderer, so a new link needs a number wanderer doesn't use.
 */
#include "level/crab.h"

#include "level/critter_common.h"
#include "level/mouse.h"
#include "shared/rooms.h"
#include "shell/shell.h"

RT_TYPE(crab, wanderer) {
    t.sprite("crab_idle");
    t.collides("mouse_fall");
    t.collides("mouse_end");
}

bool crab::title_art() const {
    return room_rules().title_crabs;
}

void crab::on_create() {
    wanderer::on_create();
    start_y = y;
    if (title_art()) critter_show(*this, "crab_title_idle");
}

void crab::show_walk() {
    critter_show(*this, title_art() ? "crab_title_walk" : "crab_walk");
}

void crab::end_step_move() {
    critter_show(*this, title_art() ? "crab_title_idle" : "crab_idle");
    moving = false;
}

void crab::on_step() {
    // No hero gives an empty gap, so neither branch runs and the crab keeps its state.
    auto gap = hero_gap(*this);
    auto& tw = rt::world().tweens();
    // fly stays set from the hop until the emergence, and hiding until alarm 5, so no second hide
    // can start before the crab is back up.
    if (!hiding && !fly && gap && *gap < 90) {
        fly = true;
        hiding = true;
        // The hop cuts a wander step short where it stands.
        stop_wander();
        tw.y_by(*this, -8, 6, rt::Ease::OutQuad);
        alarm[0] = 6.6;
    } else if (hidden && fly && gap && *gap > 280) {
        hidden = false;
        fly = false;
        tw.y_to(*this, start_y - 8, 24, rt::Ease::OutQuad);
        three_puffs_up(x + 8, start_y + 8, "puff_dirt");
        play_effect("pop");
        alarm[4] = 6.6;
    }
    wanderer::on_step();
}

void crab::on_alarm(int n) {
    auto& tw = rt::world().tweens();
    switch (n) {
    case 0:
        tw.y_to(*this, start_y, 6, rt::Ease::InQuad);
        alarm[3] = 12;
        break;
    case 3:
        tw.y_to(*this, start_y + 32, 24, rt::Ease::OutQuad);
        three_puffs_up(x + 8, bbox_bottom() - 8, "puff_dirt");
        play_effect("poof");
        alarm[6] = 24;
        break;
    case 6:
        hidden = true;
        break;
    case 4:
        tw.y_to(*this, start_y, 6, rt::Ease::InQuad);
        alarm[5] = 6.6;
        break;
    case 5:
        hiding = false;
        break;
    default:
        wanderer::on_alarm(n);
        break;
    }
}
