#pragma once
// The global controller: created in the first room and alive for the whole run. It serves the save
// queue, plays named vibrations, freezes the scene on an operating-system pause or a console error and
// follows the console's users and pads.
//
// User events (run them through the helpers in shell/shell.h):
//   0 request_save        1 request_load
//   3 play_rumble: plays the pattern named in rumble_name (write it first)
//   4 prepare_haptic_emitters (PS5 only; nothing runs it in this build)
//   5 clear_console_error: clears the console errors and lifts their freeze
#include "runtime/async.h"
#include "runtime/entity.h"
#include "runtime/image.h"
#include "runtime/storage.h"

#include <memory>
#include <string>

class global_controller : public rt::Entity {
  public:
    enum Event {
        request_save_event = 0,
        request_load_event = 1,
        play_rumble_event = 3,
        prepare_haptic_emitters_event = 4,
        clear_console_error_event = 5
    };

    // Save queue.
    bool try_to_save = false; // a save was asked for and has not started yet
    bool try_to_load = false;
    bool saving = false; // a save is in flight
    bool loading = false;
    double saveid = -1; // the platform's id of the save group in flight
    double loadid = -1;
    std::string saveTitle = "save1"; // the INI section
    std::shared_ptr<rt::Bytes> save_buffer, load_buffer;
    // A save that failed to load could not be moved aside: nothing is saved over it for the rest of the run.
    bool saves_off = false;

    // Vibration.
    std::string rumble_name = "banana"; // "banana": no pattern

    // Freezes.
    rt::Image paused_surf;          // the captured picture of the current freeze (empty: none)
    bool frozen = false;            // the scene stands still for a system pause or an error
    bool pause_menu_created = true; // false from a freeze until that error's panel exists

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_frame_end() override;
    void on_draw(rt::Canvas& c) override;
    void on_async(const rt::AsyncEvent& e) override;

  private:
    void serve_queue();
    void start_save();
    void start_load();
    void save_result(const rt::AsyncEvent& e);
    void apply_load(const std::string& text);
    std::string text_to_load(const rt::Bytes& loaded);
    void load_after_unreadable_save();
    bool load_backup(const std::string& what_happened, std::string& text);
    void keep_failed_save();
    void play_rumble();
    void clear_console_error();
    void release_freeze();
    void watch_users_and_pads();
    void create_error_panel();
    void follow_system_pause();
    void follow_input_mode();
    void follow_suspend();
    void pad_event(const rt::AsyncEvent& e);
};

// The running controller, or null.
global_controller* find_global_controller();
