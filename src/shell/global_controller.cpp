#include "shell/global_controller.h"

#include "runtime/log.h"
#include "runtime/world.h"
#include "shared/console_modes.h"
#include "shared/pause_menu_types.h"
#include "shared/rooms.h"
#include "shared/stage_events.h"
#include "shared/worlds.h"
#include "shell/console_errors.h"
#include "shell/console_services.h"
#include "shell/global.h"
#include "shell/pad_controller.h"
#include "shell/save_file.h"
#include "shell/shell.h"
#include "shell/steam_global.h"
#include "shell/vibration.h"

#include <cmath>

RT_TYPE(global_controller, rt::Entity) {
    t.persistent();
    t.receives_async();
}

namespace {

int g_controller_id = 0;

const rt::LateType title_type("title");

bool any_of_type(const rt::LateType& type) {
    const rt::TypeInfo* t = type.find();
    return t && !rt::world().all(*t).empty();
}

// The pause menu's entities, which an error cleared under the pause brings back with the stage controller.

} // namespace

global_controller* find_global_controller() {
    if (!rt::World::has_current()) return nullptr;
    // The controller answers even while a freeze has deactivated it: a request then waits in its queue.
    if (rt::Entity* e = rt::world().find(g_controller_id))
        if (auto* g = e->as<global_controller>()) return g;
    return rt::world().first<global_controller>();
}

void global_controller::on_create() {
    g_controller_id = id();
    rt::world().input().set_vibration(0, 0, 0);
    if (!rt::world().first<steam_global>()) rt::world().create<steam_global>(0, 0, depth);
}

void global_controller::on_user(int n) {
    switch (n) {
    case request_save_event:
        if (global.console_mode == console_switch_ini) {
            // The direct-file Switch build writes its settings store at once; nothing is queued.
            console_services().write_settings_file("Kibbet4.ini");
            console_services().commit_save();
        } else {
            try_to_save = true;
        }
        break;
    case request_load_event:
        if (global.console_mode != console_switch_ini) try_to_load = true;
        break;
    case play_rumble_event:
        play_rumble();
        break;
    case prepare_haptic_emitters_event:
        console_services().prepare_haptics(global.pad());
        break;
    case clear_console_error_event:
        clear_console_error();
        break;
    default:
        break;
    }
}

// --- the save queue ------------------------------------------------------------------------------------

void global_controller::serve_queue() {
    if (saving || loading) return;
    if (try_to_save) {
        try_to_save = false;
        start_save();
    }
    if (try_to_load) {
        try_to_load = false;
        start_load();
    }
}

void global_controller::start_save() {
    if (saves_off) return; // a save that failed to load is still in the file's place
    auto& area = rt::world().save_area();
    if (global.console_mode == console_xbox) console_services().bind_save_user(global.active_user);
    rt::debug_log("saving...");
    area.group_begin(save_group_name);
    area.group_option("showdialog", 0);
    area.group_option("savepadindex", 0);
    area.group_option("saveslotsize", 1);
    area.group_option("slottitle", "kibbet4");
    area.group_option("subtitle", "Save game file");
    std::string text = save_text(saveTitle);
    save_buffer = std::make_shared<rt::Bytes>(text.begin(), text.end());
    save_buffer->push_back(0); // stored as a zero-terminated string
    area.save(save_file_name, *save_buffer);
    saveid = area.group_end();
    saving = true;
    if (global.console_mode == console_switch) console_services().commit_save();
}

void global_controller::start_load() {
    auto& area = rt::world().save_area();
    rt::debug_log("loading...!!!!!!!!!");
    load_buffer = std::make_shared<rt::Bytes>(1, 0);
    area.group_begin(save_group_name);
    area.group_option("showdialog", 0);
    area.group_option("savepadindex", 0);
    area.group_option("slottitle", "kibbet4");
    area.load(save_file_name, load_buffer);
    loadid = area.group_end();
    loading = true;
}

void global_controller::pad_event(const rt::AsyncEvent& e) {
    if (global.console_mode == console_switch) follow_switch_pad_event(e);
}

void global_controller::on_async(const rt::AsyncEvent& e) {
    if (e.kind == rt::AsyncKind::SaveLoad)
        save_result(e);
    else if (e.kind == rt::AsyncKind::Gamepad)
        pad_event(e);
}

void global_controller::save_result(const rt::AsyncEvent& e) {
    rt::debug_log(e.record_text());
    const double id = e.id;
    const double status = e.status;
    const bool is_save = saving && id == saveid;
    const bool is_load = loading && id == loadid;

    // Only a success is a success: any other status (a missing one included) is a failure.
    if (status != 1) {
        // Only the operation that failed stops being busy, so a load in flight is not lost and a later
        // save cannot write defaults over the player's progress.
        const double error = e.error;
        if (error == 1001)
            rt::debug_log("user cancelled operation");
        else if (error == 1002)
            rt::debug_log("slot contained corrupt data");
        else if (error == 1003)
            rt::debug_log("out of space on device");
        // The code says little (a read-only folder is "out of space" too): the system's reason follows.
        if (!e.reason.empty()) rt::debug_log("the save was not written: " + e.reason);
        if (is_save) {
            save_buffer.reset();
            saving = false;
        }
        if (is_load) {
            if (error == 1002) load_after_unreadable_save();
            load_buffer.reset();
            loading = false;
        }
        return;
    }
    if (is_save) {
        rt::debug_log("save complete.");
        save_buffer.reset();
        saving = false;
    } else if (is_load) {
        rt::debug_log("load complete.");
        apply_load(text_to_load(load_buffer ? *load_buffer : rt::Bytes{}));
        load_buffer.reset();
        loading = false;
    }
}

std::string global_controller::text_to_load(const rt::Bytes& loaded) {
    std::string text = text_of_buffer(loaded);
    auto& storage = rt::world().save_area().storage();
    if (text.empty()) {
        // No file is a first start, and so is an empty one with nothing to restore it from. An empty
        // file or one of zeros (what a crash or a disk fault leaves) beside a whole backup is damage.
        if (!storage.exists(save_file_name) || !load_backup("save file empty", text)) return text;
        keep_failed_save();
        return text;
    }
    if (save_is_whole(loaded, saveTitle)) {
        storage.vouch(save_file_name, loaded); // the next save keeps this one as the backup
        return text;
    }
    keep_failed_save();
    if (!load_backup("save file damaged", text))
        rt::debug_log("save file damaged and no whole backup: what could be read was kept");
    return text;
}

void global_controller::load_after_unreadable_save() {
    // The unreadable file is moved out of the way before any later save could replace it.
    if (rt::world().save_area().storage().exists(save_file_name)) keep_failed_save();
    std::string text;
    if (load_backup("save file unreadable", text))
        apply_load(text);
    else
        rt::debug_log("save file unreadable and no whole backup: the defaults were kept");
}

// When the backup is whole: puts its text in `text`, makes it the next save's backup and logs what
// happened and which file was loaded.
bool global_controller::load_backup(const std::string& what_happened, std::string& text) {
    auto& storage = rt::world().save_area().storage();
    const std::string backup_name = save_file_name + std::string(rt::backup_suffix);
    rt::Bytes backup;
    if (storage.read(backup_name, backup) != rt::ReadResult::Ok || !save_is_whole(backup, saveTitle))
        return false;
    rt::debug_log(what_happened + ": " + backup_name + " was loaded");
    storage.vouch(save_file_name, backup);
    text = text_of_buffer(backup);
    return true;
}

void global_controller::keep_failed_save() {
    if (saves_off) return;
    if (rt::world().save_area().storage().keep_aside(save_file_name)) {
        rt::debug_log("the save file that failed to load was kept aside as " + save_file_name +
                      std::string(rt::corrupt_suffix));
        return;
    }
    saves_off = true;
    rt::debug_log("the save file that failed to load cannot be kept aside: the game runs without saving");
}

void global_controller::apply_load(const std::string& text) {
    apply_save_text(text, saveTitle);
    auto& audio = rt::world().audio();
    for (const std::string& track : music_tracks())
        audio.set_gain(track, global.music_disabled ? 0 : 1);
    ambiences_follow_sound_setting();
}

// --- vibration -----------------------------------------------------------------------------------------

void global_controller::play_rumble() {
    if (!global.vibrate || global.keyboard_mode) return;
    if (global.ps5) {
        std::string sound = haptic_sound(rumble_name);
        if (!sound.empty()) console_services().play_haptic(global.pad(), sound);
        return;
    }
    auto pattern = vibration_pattern(rumble_name);
    if (!pattern) return;
    rt::world().input().set_vibration(global.pad(), pattern->left, pattern->right);
    if (!pattern->until_stopped) alarm[0] = pattern->frames;
}

void global_controller::on_alarm(int n) {
    if (n == 0) stop_pad_vibration();
}

// --- the step ------------------------------------------------------------------------------------------

void global_controller::on_step() {
    serve_queue();
    watch_users_and_pads();
    create_error_panel();
    follow_system_pause();
    follow_input_mode();
    follow_suspend();
}

void global_controller::watch_users_and_pads() {
    if (global.console_mode == console_xbox && global.xbox_signed_in) {
        // The collection title follows no sign-out before its user may start.
        bool title_waiting = false;
        if (room_rules().title_waits_for_user) {
            if (const rt::TypeInfo* t = title_type.find()) {
                if (rt::Entity* title = rt::world().all(*t).first()) {
                    const rt::FieldDecl* f = t->field("xbox_can_start");
                    title_waiting = f && !std::get<bool>(f->get(*title));
                }
            }
        }
        if (!title_waiting && !console_services().user_signed_in(global.active_user)) {
            global.xbox_signed_in = false;
            global.game_error = true;
        }
    }
    if (global.xbox_signed_in && !rt::world().input().pad_connected(global.pad()))
        global.controller_error = true;
}

void global_controller::create_error_panel() {
    if (pause_menu_created) return;
    if (global.game_error) {
        rt::world().create<user_error>(global.camerax, global.cameray, -5);
        pause_menu_created = true;
    } else if (global.controller_error) {
        rt::world().create<controller_error_overlay>(global.camerax, global.cameray, -5);
        pause_menu_created = true;
    }
}

void global_controller::follow_system_pause() {
    if (global.game_paused) return; // the level's own pause holds the scene
    if (console_services().system_paused()) {
        global.os_paused = true;
    } else if (global.os_paused) {
        global.os_paused = false;
        if (!global.game_error && !global.controller_error) {
            rt::world().activate_all();
            release_freeze();
        } else if (!rt::world().first<user_error>() && !rt::world().first<controller_error_overlay>()) {
            // An error that came during the system pause keeps the scene frozen and still needs its panel.
            pause_menu_created = false;
        }
    }
}

void global_controller::follow_input_mode() {
    auto& in = rt::world().input();
    if (global.console_mode == console_store) {
        if (pad_in_use(global.pad())) global.keyboard_mode = false;
        if (in.any_key_pressed()) global.keyboard_mode = true;
    } else if (global.console_mode == console_phone) {
        if (pad_in_use(global.pad())) global.mobile_controller = true;
        if (in.any_touch_pressed()) global.mobile_controller = false;
    }
}

void global_controller::follow_suspend() {
    if (global.console_mode != console_xbox || !console_services().suspending()) return;
    if (any_of_type(stage::logic_type)) global.game_paused = true;
    console_services().continue_suspend();
}

// --- freezes -------------------------------------------------------------------------------------------

void global_controller::clear_console_error() {
    global.game_error = false;
    global.controller_error = false;
    auto& w = rt::world();
    if (!global.game_paused) {
        w.activate_all();
    } else {
        // The level stays frozen under its pause menu.
        if (const rt::TypeInfo* t = stage::logic_type.find()) w.activate_type(*t);
        for (const rt::LateType* type : pause_menu_types)
            if (const rt::TypeInfo* t = type->find()) w.activate_type(*t);
    }
    release_freeze();
}

void global_controller::release_freeze() {
    paused_surf = rt::Image();
    frozen = false;
}

// A system pause or an error freezes the scene at the end of the frame it came in, drawn or not.
void global_controller::on_frame_end() {
    const bool error = global.game_error || global.controller_error;
    if (!(error || global.os_paused) || frozen) return;
    frozen = true;
    rt::world().deactivate_all([this](const rt::Entity& e) { return &e == this; });
    if (error) pause_menu_created = false;
}

void global_controller::on_draw(rt::Canvas& c) {
    const bool error = global.game_error || global.controller_error;
    if ((frozen || error || global.os_paused) && paused_surf.empty()) {
        auto& w = rt::world();
        paused_surf =
            w.screen().empty() ? rt::Image(w.view().width, w.view().height, rt::rgba(0, 0, 0)) : w.screen();
    }
    if (!paused_surf.empty()) c.draw_image(paused_surf, global.camerax, global.cameray);
}
