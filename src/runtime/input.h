#pragma once
// The input state of one frame: keyboard, gamepads and six touch points. The platform layer (or a test
// script) reports presses and releases between frames; the world makes them the state of the next frame.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace rt {

enum class Key {
    Left,
    Right,
    Up,
    Down,
    Space,
    Enter,
    Escape,
    Backspace,
    Tab,
    Shift,
    Control,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Count
};

enum class PadButton {
    FaceDown,
    FaceRight,
    FaceLeft,
    FaceUp, // A B X Y on the standard layout
    ShoulderL,
    ShoulderR,
    TriggerL,
    TriggerR,
    Select,
    Start,
    StickL,
    StickR,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};

enum class PadAxis { LeftH, LeftV, RightH, RightV, Count };

constexpr int pad_slots = 12;
constexpr int touch_points = 6;

template <std::size_t N> struct ButtonSet {
    std::array<bool, N> held{};
    std::array<bool, N> pressed{};
    std::array<bool, N> released{};
    void press(std::size_t i) {
        if (!held[i]) pressed[i] = true;
        held[i] = true;
    }
    void release(std::size_t i) {
        if (held[i]) released[i] = true;
        held[i] = false;
    }
    void end_frame() {
        pressed.fill(false);
        released.fill(false);
    }
    bool any_pressed() const {
        for (bool b : pressed)
            if (b) return true;
        return false;
    }
};

struct Pad {
    bool connected = false;
    std::string description;
    ButtonSet<static_cast<std::size_t>(PadButton::Count)> buttons;
    std::array<double, static_cast<std::size_t>(PadAxis::Count)> axes{};
    double deadzone = 0.25;
    double vibration_left = 0, vibration_right = 0; // motor strengths the game asked for, 0..1

    bool held(PadButton b) const { return buttons.held[static_cast<std::size_t>(b)]; }
    bool pressed(PadButton b) const { return buttons.pressed[static_cast<std::size_t>(b)]; }
    bool released(PadButton b) const { return buttons.released[static_cast<std::size_t>(b)]; }
    // The axis value with the dead zone applied.
    double axis(PadAxis a) const;
};

struct Touch {
    bool held = false, pressed = false, released = false;
    double x = 0, y = 0; // view (screen) pixels
};

class Input {
  public:
    // Keyboard.
    bool key_held(Key k) const { return keys_.held[idx(k)]; }
    bool key_pressed(Key k) const { return keys_.pressed[idx(k)]; }
    bool key_released(Key k) const { return keys_.released[idx(k)]; }
    bool any_key_pressed() const { return keys_.any_pressed(); }
    void key_down(Key k) { keys_.press(idx(k)); }
    void key_up(Key k) { keys_.release(idx(k)); }

    // Gamepads.
    Pad& pad(int slot);
    const Pad& pad(int slot) const;
    bool pad_connected(int slot) const { return slot >= 0 && slot < pad_slots && pads_[slot].connected; }
    bool pad_held(int slot, PadButton b) const { return pad_connected(slot) && pads_[slot].held(b); }
    bool pad_pressed(int slot, PadButton b) const { return pad_connected(slot) && pads_[slot].pressed(b); }
    bool pad_released(int slot, PadButton b) const { return pad_connected(slot) && pads_[slot].released(b); }
    double pad_axis(int slot, PadAxis a) const { return pad_connected(slot) ? pads_[slot].axis(a) : 0.0; }
    void pad_down(int slot, PadButton b);
    void pad_up(int slot, PadButton b);
    void pad_set_axis(int slot, PadAxis a, double v);
    // Arrival and loss also reach the game as asynchronous events (the world queues them).
    void pad_connect(int slot, const std::string& description = "pad");
    void pad_disconnect(int slot);
    void set_vibration(int slot, double left, double right);

    // Touch points 0..5 (the mouse is point 0). Positions are view pixels; room pixels add the view's
    // position.
    const Touch& touch(int i) const { return touches_[static_cast<std::size_t>(clamp_touch(i))]; }
    void touch_down(int i, double x, double y);
    void touch_move(int i, double x, double y);
    void touch_up(int i);
    bool any_touch_pressed() const;

    // Called by the world after each frame: presses and releases last exactly one frame.
    void end_frame();
    // Pads that arrived or were lost since the last call (slot, arrived).
    std::vector<std::pair<int, bool>> take_pad_changes();

  private:
    static std::size_t idx(Key k) { return static_cast<std::size_t>(k); }
    static int clamp_touch(int i) { return i < 0 ? 0 : (i >= touch_points ? touch_points - 1 : i); }
    ButtonSet<static_cast<std::size_t>(Key::Count)> keys_;
    std::array<Pad, pad_slots> pads_{};
    std::array<Touch, touch_points> touches_{};
    std::vector<std::pair<int, bool>> pad_changes_;
};

std::optional<Key> key_from_name(const std::string& name);
std::optional<PadButton> pad_button_from_name(const std::string& name);
std::optional<PadAxis> pad_axis_from_name(const std::string& name);
// The script names of keys, buttons and axes (empty for none).
std::string key_name(Key k);
std::string pad_button_name(PadButton b);
std::string pad_axis_name(PadAxis a);

// A plain-text input script: one action a line, "<frame> <action> ...", applied at the start of that
// frame (frame 0 is the first frame stepped). '#' starts a comment.
//   12 press right          12 release right        (keys: left right up down space enter escape a..z 0..9)
//   30 pad 0 connect        30 pad 0 press facedown 31 pad 0 release facedown   32 pad 0 axis lefth -1
//   40 touch 0 down 800 300 41 touch 0 move 810 300 42 touch 0 up
struct InputAction {
    long frame = 0;
    std::string verb; // press release pad touch
    std::vector<std::string> args;
};

class InputScript {
  public:
    // Throws std::runtime_error naming the line on a malformed line.
    static InputScript parse(const std::string& text);
    void add(InputAction a);
    // Applies every action of this frame to the input state.
    void apply(long frame, Input& input) const;
    long last_frame() const;
    bool empty() const { return actions_.empty(); }

  private:
    std::vector<InputAction> actions_; // sorted by frame, stable
};

} // namespace rt
