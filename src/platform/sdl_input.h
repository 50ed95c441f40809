#pragma once
// SDL's events into the game's input state: keys, game controllers (hot-plugged into pad slots, with
// rumble), fingers as touch points and the mouse as touch point 0.
#include "platform/letterbox.h"
#include "platform/touch_slots.h"
#include "runtime/input.h"

#include <SDL.h>

#include <vector>

namespace platform {

class InputBridge {
  public:
    InputBridge() = default;
    ~InputBridge();
    InputBridge(const InputBridge&) = delete;
    InputBridge& operator=(const InputBridge&) = delete;

    // Feeds one event into `in`; positions go through `map` to view pixels.
    void handle(const SDL_Event& e, rt::Input& in, const ScreenMap& map);
    // The window lost the keyboard and mouse: every contact is lifted, so nothing stays held.
    void focus_lost(rt::Input& in);
    // Sends each pad the motor strengths the game asks for. Called once a frame: a running vibration is
    // renewed for a short while only, so it dies away by itself if the game stops calling.
    void refresh_rumble(const rt::Input& in);

  private:
    struct Controller {
        SDL_GameController* handle = nullptr;
        SDL_JoystickID id = -1;
        int slot = -1;
        bool trigger_l = false, trigger_r = false;
        bool rumbling = false;
    };
    void controller_added(int device_index, rt::Input& in);
    void controller_removed(SDL_JoystickID id, rt::Input& in);
    Controller* controller(SDL_JoystickID id);
    void trigger(Controller& c, bool right, Sint16 value, rt::Input& in);

    std::vector<Controller> controllers_;
    TouchSlots touches_;
};

} // namespace platform
