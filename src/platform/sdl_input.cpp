/*
 * Turns SDL events into calls on rt::Input and sends vibration back to the pads. handle() is the
 * entry for events: it translates keys and buttons, finds a pad by its instance id to get its
 * slot, and maps contacts through ScreenMap to view pixels. controllers_ holds the opened pads and
 * touches_ ties fingers and the mouse to touch points; input from a pad or contact without an
 * entry is dropped. refresh_rumble() works the other way, reading the strengths from the input
 * state.
 */
#include "platform/sdl_input.h"

#include "platform/sdl_keys.h"

#include <algorithm>

namespace platform {

namespace {
// Triggers are analogue in SDL and buttons in the game: held past the upper mark, let go below the lower
// one, so a trigger resting near one mark does not chatter.
constexpr int trigger_down = 16384; // of 32767
constexpr int trigger_up = 12000;
constexpr Uint32 rumble_renew_ms = 100;

// SDL's range reaches -32768, which divided by 32767 falls just below -1; the clamp takes that
// off.
double axis_value(Sint16 v) {
    return std::clamp(v / 32767.0, -1.0, 1.0);
}
} // namespace

InputBridge::~InputBridge() {
    for (auto& c : controllers_) {
        // The motors are stopped while the handle is still open; closing comes after.
        if (c.rumbling) SDL_GameControllerRumble(c.handle, 0, 0, 0);
        SDL_GameControllerClose(c.handle);
    }
}

InputBridge::Controller* InputBridge::controller(SDL_JoystickID id) {
    for (auto& c : controllers_)
        if (c.id == id) return &c;
    return nullptr;
}

void InputBridge::controller_added(int device_index, rt::Input& in) {
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    if (id < 0 || controller(id)) return; // already open (SDL announces pads present at start as well)
    int slot = -1;
    // A slot must be free both in the game's input and among the pads opened here, so two of these
    // pads never share one.
    for (int s = 0; s < rt::pad_slots && slot < 0; ++s)
        if (!in.pad_connected(s) && std::none_of(controllers_.begin(), controllers_.end(),
                                                 [s](const Controller& c) { return c.slot == s; }))
            slot = s;
    if (slot < 0) return; // more pads than slots: the extra one is ignored
    SDL_GameController* gc = SDL_GameControllerOpen(device_index);
    if (!gc) return;
    Controller c;
    c.handle = gc;
    c.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    c.slot = slot;
    controllers_.push_back(c);
    const char* name = SDL_GameControllerName(gc);
    in.pad_connect(slot, name && *name ? name : "pad");
}

void InputBridge::controller_removed(SDL_JoystickID id, rt::Input& in) {
    auto it = std::find_if(controllers_.begin(), controllers_.end(),
                           [id](const Controller& c) { return c.id == id; });
    // A pad that found no free slot has no entry here, and its removal ends at this line.
    if (it == controllers_.end()) return;
    in.pad_disconnect(it->slot);
    SDL_GameControllerClose(it->handle);
    controllers_.erase(it);
}

void InputBridge::trigger(Controller& c, bool right, Sint16 value, rt::Input& in) {
    bool& held = right ? c.trigger_r : c.trigger_l;
    rt::PadButton b = right ? rt::PadButton::TriggerR : rt::PadButton::TriggerL;
    // Between the marks nothing changes: 17000 presses, a drop to 13000 keeps the button held,
    // 11000 lets it go. held also makes sure a press is sent once, however many axis events
    // arrive.
    if (!held && value >= trigger_down) {
        held = true;
        in.pad_down(c.slot, b);
    } else if (held && value < trigger_up) {
        held = false;
        in.pad_up(c.slot, b);
    }
}

void InputBridge::handle(const SDL_Event& e, rt::Input& in, const ScreenMap& map) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat) break; // held keys are state, not a stream of presses
        auto k = key_from_sdl(e.key.keysym.sym);
        if (!k) break;
        if (e.type == SDL_KEYDOWN)
            in.key_down(*k);
        else
            in.key_up(*k);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // Here which is a device index, but on removal and in button and axis events it is an
        // instance id.
        controller_added(e.cdevice.which, in);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        controller_removed(e.cdevice.which, in);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        Controller* c = controller(e.cbutton.which);
        auto b = pad_button_from_sdl(static_cast<SDL_GameControllerButton>(e.cbutton.button));
        if (!c || !b) break;
        if (e.type == SDL_CONTROLLERBUTTONDOWN)
            in.pad_down(c->slot, *b);
        else
            in.pad_up(c->slot, *b);
        break;
    }
    case SDL_CONTROLLERAXISMOTION: {
        Controller* c = controller(e.caxis.which);
        if (!c) break;
        auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
        if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
            trigger(*c, false, e.caxis.value, in);
        else if (axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
            trigger(*c, true, e.caxis.value, in);
        else if (auto a = pad_axis_from_sdl(axis))
            in.pad_set_axis(c->slot, *a, axis_value(e.caxis.value));
        break; // the dead zone is applied where the game reads the axis
    }
    case SDL_MOUSEBUTTONDOWN:
        // Touches also arrive as mouse events on touch screens; the finger events already carry them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        // The mouse works through touch point 0 alone; a press that gets another index is not
        // passed on, and moves and releases face the same test.
        if (touches_.acquire(TouchSlots::mouse) == 0) {
            ViewPoint p = map.from_window(e.button.x, e.button.y);
            in.touch_down(0, p.x, p.y);
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || touches_.find(TouchSlots::mouse) != 0) break;
        {
            ViewPoint p = map.from_window(e.motion.x, e.motion.y);
            in.touch_move(0, p.x, p.y);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        if (touches_.release(TouchSlots::mouse) == 0) {
            ViewPoint p = map.from_window(e.button.x, e.button.y);
            // The point is moved to the place of release first, so the game has the last position
            // before the contact ends.
            in.touch_move(0, p.x, p.y);
            in.touch_up(0);
        }
        break;
    case SDL_FINGERDOWN: {
        int i = touches_.acquire(e.tfinger.fingerId);
        // A negative index means there is no touch point for this finger, and the event is
        // dropped.
        if (i < 0) break;
        ViewPoint p = map.from_fraction(e.tfinger.x, e.tfinger.y);
        in.touch_down(i, p.x, p.y);
        break;
    }
    case SDL_FINGERMOTION: {
        int i = touches_.find(e.tfinger.fingerId);
        if (i < 0) break;
        ViewPoint p = map.from_fraction(e.tfinger.x, e.tfinger.y);
        in.touch_move(i, p.x, p.y);
        break;
    }
    case SDL_FINGERUP: {
        int i = touches_.release(e.tfinger.fingerId);
        if (i < 0) break;
        ViewPoint p = map.from_fraction(e.tfinger.x, e.tfinger.y);
        in.touch_move(i, p.x, p.y);
        in.touch_up(i);
        break;
    }
    default:
        break;
    }
}

void InputBridge::focus_lost(rt::Input& in) {
    // Every point is lifted, held or not, and the table is emptied with them so that the two
    // agree.
    for (int i = 0; i < TouchSlots::count; ++i)
        in.touch_up(i);
    touches_.clear();
}

void InputBridge::refresh_rumble(const rt::Input& in) {
    for (auto& c : controllers_) {
        const rt::Pad& p = in.pad(c.slot);
        bool on = p.vibration_left > 0 || p.vibration_right > 0;
        // A pad whose vibration has just ended gets one last call with zero strength, which stops
        // the motors, and is then skipped.
        if (!on && !c.rumbling) continue;
        // Clamped before the cast, as a value outside 0 to 1 would not fit 16 bits; 0.5 becomes
        // 32767.
        auto strength = [](double v) { return static_cast<Uint16>(std::clamp(v, 0.0, 1.0) * 0xFFFF); };
        SDL_GameControllerRumble(c.handle, strength(p.vibration_left), strength(p.vibration_right),
                                 on ? rumble_renew_ms : 0);
        c.rumbling = on;
    }
}

} // namespace platform
