#pragma once
// What the global controller needs of a console's own services: user sign-in, save-data binding and
// commit, suspend and system pause, pad descriptions, haptics and the store's per-frame call. This build
// runs none of them: the null services answer "nothing happened", and tests install a fake to drive each
// console_mode branch.
#include <memory>
#include <string>

class ConsoleServices {
  public:
    virtual ~ConsoleServices() = default;

    // Xbox users.
    virtual bool user_signed_in(long long /*user*/) { return true; }
    // The user signed in on a pad (0 when none): only that user's pads may dismiss an error panel.
    virtual long long pad_user(int /*slot*/) { return 0; }
    // Binds the platform's save data to a user before a save.
    virtual void bind_save_user(long long /*user*/) {}

    // Switch save data: commit after a save; console_switch_ini writes the settings store to a file at once.
    virtual void commit_save() {}
    virtual void write_settings_file(const std::string& /*file*/) {}

    // The operating system has paused the game (app in the background, system menu).
    virtual bool system_paused();
    // Xbox: the game is being suspended; the game answers by letting the suspension go on.
    virtual bool suspending() { return false; }
    virtual void continue_suspend() {}

    // Switch pads: whether the left (0) or right (1) half of a two-Joy-Con pad is connected.
    virtual bool joycon_connected(int /*slot*/, int /*side*/) { return false; }

    // PS5 haptics through the pad's audio outputs.
    virtual void prepare_haptics(int /*slot*/) {}
    virtual void play_haptic(int /*slot*/, const std::string& /*sound*/) {}

    // The desktop store's per-frame update.
    virtual void store_update() {}
};

// The services in use (the null ones unless a build or a test installs others).
ConsoleServices& console_services();
// Installs services (null restores the null ones).
void set_console_services(std::unique_ptr<ConsoleServices> services);
