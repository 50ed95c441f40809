#include "level/level_exit.h"

#include "level/stage_logic.h"
#include "player/camera.h"
#include "runtime/names.h"
#include "runtime/world.h"
#include "shared/baby.h"
#include "shared/button_block.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <variant>

namespace {
const rt::SoundName ui_click_sound("ui_click");
} // namespace

RT_TYPE(sneaky_possum, rt::Entity) {
    t.sprite("sneaky_possum_idle_right");
}
RT_TYPE(sneaky_possum_button, rt::Entity) {
    t.sprite("sneaky_possum_button");
}
RT_TYPE(sneaky_possum_button2, rt::Entity) {
    t.sprite("sneaky_possum_button2");
}
RT_TYPE(factory_exit, level_exit_base) {}
RT_TYPE(sky_exit, level_exit_base) {}

void sneaky_possum::on_create() {}
void sneaky_possum_button::on_create() {}
void sneaky_possum_button2::on_create() {}

namespace {

rt::World& w() {
    return rt::world();
}

// The exits' alarms, each set by the one before: the possum's walk, the press, the progress, the cover
// and the room change.
enum : int { al_walk = 7, al_press = 8, al_progress = 9, al_cover = 10, al_room_change = 11 };

constexpr double walk_start = 12;  // frames after the conversation's close
constexpr double walk_frames = 96; // the press comes when the walk ends, at frame 108
constexpr double press_frame = walk_start + walk_frames;
constexpr double cover_after_progress = 108;
constexpr double room_after_cover = 108;

void click() {
    play_effect(ui_click_sound);
}

void restart_image(rt::Entity* e, const char* sprite) {
    if (!e) return;
    e->sprite_index = rt::sprites().require(sprite);
    e->image_index = 0;
}

// Types of the later subsystems that an exit reaches only through their events and level data.
const rt::LateType fan2_type("fan2");
const rt::LateType button_type("button");

} // namespace

void exits::record_level_progress(double level) {
    if (global.highest_level < level) global.highest_level = level;
    if (global.hard_mode &&
        std::find(global.hard_list.begin(), global.hard_list.end(), level) == global.hard_list.end())
        global.hard_list.push_back(level);
    request_save();
}

// --- the shared timeline -------------------------------------------------------------------------------

void level_exit_base::on_user(int n) {
    if (n != exits::ev_start_exit) return;
    started = true;
    alarm[al_walk] = walk_start;
}

void level_exit_base::on_alarm(int n) {
    switch (n) {
    case al_walk:
        if (sneaky_possum* possum = w().first<sneaky_possum>())
            if (rt::Entity* button = target_button())
                w().tweens().move_to(*possum, button->x + 32, possum->y, walk_frames, rt::Ease::OutQuad);
        alarm[al_press] = walk_frames;
        break;
    case al_press:
        press();
        restart_image(w().first<sneaky_possum>(), "sneaky_possum_idle_left");
        alarm[al_progress] = progress_frame() - press_frame;
        break;
    case al_progress:
        // No star here and no dance.
        exits::record_level_progress(stage::level_number_of(w().room_name()));
        alarm[al_cover] = cover_after_progress;
        break;
    case al_cover:
        start_transition_out();
        alarm[al_room_change] = room_after_cover;
        break;
    case al_room_change:
        stop_pad_vibration();
        global.checkpoint_passed = false;
        w().audio().stop_all();
        w().goto_room(next_room(global.possum_mode));
        break;
    default:
        break;
    }
}

// --- Level30 ---------------------------------------------------------------------------------------------

rt::Entity* factory_exit::target_button() const {
    return w().first<sneaky_possum_button2>();
}

void factory_exit::press() {
    if (const rt::TypeInfo* fans = fan2_type.find()) w().user_event_all(*fans, 0); // toggle_fan
    click();
    restart_image(w().first<sneaky_possum_button2>(), "sneaky_possum_button2_pressed");
}

// --- Level40 ---------------------------------------------------------------------------------------------

rt::Entity* sky_exit::target_button() const {
    return w().first<sneaky_possum_button>();
}

void sky_exit::press() {
    click();
    for (baby* b : w().all<baby>())
        b->gravity_on = true;
    restart_image(w().first<sneaky_possum_button>(), "sneaky_possum_button_pressed");

    // Every floor button of the level, whatever its group, is pressed and fired; exploding ones pop.
    if (const rt::TypeInfo* buttons = button_type.find()) {
        std::vector<rt::Entity*> list = w().all(*buttons).to_vector();
        for (rt::Entity* b : list) {
            restart_image(b, "button_pressed");
            if (const rt::FieldDecl* f = b->type().field("unlocked")) f->set(*b, true);
            bool explode = false;
            if (const rt::FieldDecl* f = b->type().field("explode")) {
                rt::FieldValue v = f->get(*b);
                if (const bool* flag = std::get_if<bool>(&v)) explode = *flag;
            }
            if (explode) b->alarm[4] = 18; // pop_button
        }
    }
    shake_camera(0.8);

    // Every button block opens, the i-th found 0.4 + 0.2 i seconds after the press.
    std::vector<button_block*> blocks = w().all<button_block>().to_vector();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        blocks[i]->go_delay = 0.4 + 0.2 * static_cast<double>(i);
        blocks[i]->user_event(0); // fire_button_block
    }
}
