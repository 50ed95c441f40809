#include "level/key.h"

#include "level/hover.h"
#include "level/locked_block.h"
#include "player/camera.h"
#include "player/kibbet.h"
#include "player/kibbet_contact.h"
#include "runtime/names.h"
#include "shared/rooms.h"
#include "shell/global.h"
#include "shell/shell.h"

namespace {
const rt::SoundName balloon_pop_sound("balloon_pop");
const rt::SoundName unlock_sound("unlock");
// The heart boss of the second game, built with the bosses.
const rt::LateType boss8_type("boss8");
const rt::LateType boss8_heart_type("boss8_heart");
} // namespace

RT_TYPE(key, rt::Entity) {
    t.sprite("key");
    t.field("key_number", &key::key_number, 0.0);
}

int open_locked_blocks(double number) {
    int i = 0;
    for (locked_block* b : rt::world().all<locked_block>().to_vector()) {
        if (b->lock_number != number) continue;
        b->go_delay = 0.4 + 0.2 * i;
        b->user_event(0);
        ++i;
    }
    return i;
}

void key::on_create() {
    alarm[0] = 1;
}

void key::on_alarm(int n) {
    if (n == 0) {
        // The bob's clock keeps running while a boss holds the key still.
        if (hover_movement) tween = hover_step(*this, up, hover_distance);
        alarm[0] = 30;
    } else if (n == 1) {
        hover_movement = true;
    }
}

void key::on_user(int n) {
    if (n != 0 || unlocked) return;
    unlocked = true;
    play_effect(unlock_sound);
    // A key whose group is empty stays, hovering and inert.
    if (open_locked_blocks(key_number) > 0) destroy();

    if (room_rules().boss8_key_hole && key_number == 1) {
        // The heart boss of the second game stops throwing its big hearts, and its hearts burst.
        if (const rt::TypeInfo* boss = boss8_type.find()) {
            if (const rt::FieldDecl* f = boss->field("no_shoot"))
                for (rt::Entity* b : rt::world().all(*boss).to_vector())
                    f->set(*b, rt::FieldValue(true));
        }
        play_effect(balloon_pop_sound);
        if (const rt::TypeInfo* heart = boss8_heart_type.find()) rt::world().user_event_all(*heart, 1);
    }
}

// --- the hero's contact --------------------------------------------------------------------------------

namespace {
void touch_key(kibbet& k, rt::Entity& other) {
    if (global.gameover) return;
    other.user_event(0); // use_key
    if (room_rules().key_peeks_camera) {
        k.set_camera_zone(2);
        auto* peek = rt::world().create<camera_peek_point>(k.x, k.y, k.depth);
        peek->target_x = 1408;
        peek->target_y = 896;
        peek->user_event(0);
    }
}
const kibbet_contact contact_key = kibbet_contact::with<key>(&touch_key);
} // namespace
