/*
 * Keeps the key, pad and touch state that reports change between frames, and turns script text
 * into the same kind of reports. A change of a held state also raises a pressed or released flag,
 * which stays up until end_frame clears it, so a frame has to read the flags before that call.
 * Script lines are checked while parsing and kept sorted by frame; apply then finds a frame's
 * actions by binary search and feeds them to the Input methods that take live reports. The name
 * tables serve both parsing and writing.
 */
#include "runtime/input.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace rt {

// Values inside the dead zone read as 0 and the rest pass through without rescaling: with the
// default 0.25, an axis at 0.2 gives 0, while 0.25 and -0.3 come back unchanged.
double Pad::axis(PadAxis a) const {
    double v = axes[static_cast<std::size_t>(a)];
    return std::fabs(v) < deadzone ? 0.0 : v;
}

// An out-of-range slot lands on the nearest pad, so -1 gives pad 0 and 12 gives pad 11. The
// methods that report changes ignore such slots instead.
Pad& Input::pad(int slot) {
    return pads_[static_cast<std::size_t>(std::clamp(slot, 0, pad_slots - 1))];
}
const Pad& Input::pad(int slot) const {
    return pads_[static_cast<std::size_t>(std::clamp(slot, 0, pad_slots - 1))];
}

// The state is stored even while the pad is not connected, but pad_held and pad_pressed answer
// false until it is, and connecting wipes what was stored. A connect therefore has to come before
// the presses it should carry.
void Input::pad_down(int slot, PadButton b) {
    if (slot >= 0 && slot < pad_slots) pads_[slot].buttons.press(static_cast<std::size_t>(b));
}
void Input::pad_up(int slot, PadButton b) {
    if (slot >= 0 && slot < pad_slots) pads_[slot].buttons.release(static_cast<std::size_t>(b));
}
void Input::pad_set_axis(int slot, PadAxis a, double v) {
    if (slot >= 0 && slot < pad_slots)
        pads_[slot].axes[static_cast<std::size_t>(a)] = std::clamp(v, -1.0, 1.0);
}

void Input::pad_connect(int slot, const std::string& description) {
    if (slot < 0 || slot >= pad_slots) return;
    Pad& p = pads_[slot];
    // A repeated report for a connected pad stops here, so it neither wipes the held buttons nor
    // queues a second arrival.
    if (p.connected) return;
    // Starting from a new Pad drops anything reported for the slot earlier; it also puts the dead
    // zone back to 0.25 and both vibration strengths to 0.
    p = Pad{};
    p.connected = true;
    p.description = description;
    pad_changes_.emplace_back(slot, true);
}

void Input::pad_disconnect(int slot) {
    if (slot < 0 || slot >= pad_slots || !pads_[slot].connected) return;
    // The whole pad is replaced, so buttons that were held simply stop being held, without a
    // released flag.
    pads_[slot] = Pad{};
    pad_changes_.emplace_back(slot, false);
}

void Input::set_vibration(int slot, double left, double right) {
    if (slot < 0 || slot >= pad_slots) return;
    pads_[slot].vibration_left = std::clamp(left, 0.0, 1.0);
    pads_[slot].vibration_right = std::clamp(right, 0.0, 1.0);
}

void Input::touch_down(int i, double x, double y) {
    if (i < 0 || i >= touch_points) return;
    Touch& t = touches_[i];
    // A second down without an up in between only moves the point and does not count as a new
    // press.
    if (!t.held) t.pressed = true;
    t.held = true;
    t.x = x;
    t.y = y;
}

// The point need not be held, so a position can change without any touch.
void Input::touch_move(int i, double x, double y) {
    if (i < 0 || i >= touch_points) return;
    touches_[i].x = x;
    touches_[i].y = y;
}

void Input::touch_up(int i) {
    if (i < 0 || i >= touch_points) return;
    Touch& t = touches_[i];
    // Only a held point can be released, so a stray up raises no flag. The position stays as it
    // was, and the frame that sees the release can still read where it happened.
    if (t.held) t.released = true;
    t.held = false;
}

bool Input::any_touch_pressed() const {
    for (const auto& t : touches_)
        if (t.pressed) return true;
    return false;
}

// Held states, axes and positions carry over to the next frame. Queued pad changes are left alone
// too; they wait for take_pad_changes.
void Input::end_frame() {
    keys_.end_frame();
    for (auto& p : pads_)
        p.buttons.end_frame();
    for (auto& t : touches_)
        t.pressed = t.released = false;
}

std::vector<std::pair<int, bool>> Input::take_pad_changes() {
    std::vector<std::pair<int, bool>> out;
    // Swapping with an empty vector hands over the queue and clears it in one step, so each change
    // is given out once.
    out.swap(pad_changes_);
    return out;
}

namespace {

std::string lower(const std::string& raw) {
    std::string n = raw;
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold for bytes above 127.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::tolower(c); });
    return n;
}

// The names of scripts, one table each way: parsing reads them, recording writes them.
const std::pair<const char*, Key> key_names[] = {
    {"left", Key::Left},   {"right", Key::Right}, {"up", Key::Up},           {"down", Key::Down},
    {"space", Key::Space}, {"enter", Key::Enter}, {"escape", Key::Escape},   {"backspace", Key::Backspace},
    {"tab", Key::Tab},     {"shift", Key::Shift}, {"control", Key::Control},
};

const std::pair<const char*, PadButton> button_names[] = {
    {"facedown", PadButton::FaceDown},   {"faceright", PadButton::FaceRight},
    {"faceleft", PadButton::FaceLeft},   {"faceup", PadButton::FaceUp},
    {"shoulderl", PadButton::ShoulderL}, {"shoulderr", PadButton::ShoulderR},
    {"triggerl", PadButton::TriggerL},   {"triggerr", PadButton::TriggerR},
    {"select", PadButton::Select},       {"start", PadButton::Start},
    {"stickl", PadButton::StickL},       {"stickr", PadButton::StickR},
    {"dpadup", PadButton::DpadUp},       {"dpaddown", PadButton::DpadDown},
    {"dpadleft", PadButton::DpadLeft},   {"dpadright", PadButton::DpadRight},
};

const std::pair<const char*, PadAxis> axis_names[] = {
    {"lefth", PadAxis::LeftH},
    {"leftv", PadAxis::LeftV},
    {"righth", PadAxis::RightH},
    {"rightv", PadAxis::RightV},
};

// Only the searched name is lowered, so "FaceDown" finds "facedown", but a table entry with a
// capital letter would never match.
template <class T, std::size_t N>
std::optional<T> find_named(const std::pair<const char*, T> (&table)[N], const std::string& raw) {
    const std::string n = lower(raw);
    for (auto& [name, v] : table)
        if (n == name) return v;
    return std::nullopt;
}

// A value without an entry, such as Count, gives an empty string.
template <class T, std::size_t N> std::string name_in(const std::pair<const char*, T> (&table)[N], T v) {
    for (auto& [name, u] : table)
        if (u == v) return name;
    return {};
}

// Being noreturn, this lets parse_int and parse_real end in a catch block without returning a
// value.
[[noreturn]] void bad_line(int line_no, const std::string& line, const std::string& why) {
    throw std::runtime_error("input script line " + std::to_string(line_no) + " (" + line + "): " + why);
}

int parse_int(const std::string& s, int line_no, const std::string& line) {
    try {
        std::size_t used = 0;
        int v = std::stoi(s, &used);
        // std::stoi stops at the first character it cannot use: "12a" gives 12 with used at 2 of
        // 3, which is refused here. This throw is a runtime_error, so the catch below does not
        // take it; that one handles the logic_errors std::stoi throws for text without a number or
        // out of int's range.
        if (used != s.size()) bad_line(line_no, line, "not a number: " + s);
        return v;
    } catch (const std::logic_error&) {
        bad_line(line_no, line, "not a number: " + s);
    }
}

double parse_real(const std::string& s, int line_no, const std::string& line) {
    try {
        std::size_t used = 0;
        double v = std::stod(s, &used);
        // std::stod also accepts "inf" and "nan", so the finite check is needed to keep them out
        // of positions and axes.
        if (used != s.size() || !std::isfinite(v)) bad_line(line_no, line, "not a number: " + s);
        return v;
    } catch (const std::logic_error&) {
        bad_line(line_no, line, "not a number: " + s);
    }
}

// Checks the argument counts, names and numbers that InputScript::apply later uses without looking
// again. A new verb or pad action has to be added in both places.
void check_action(const InputAction& a, int line_no, const std::string& line) {
    const auto& g = a.args;
    if (a.verb == "press" || a.verb == "release") {
        if (g.size() != 1 || !key_from_name(g[0])) bad_line(line_no, line, "expected a key name");
    } else if (a.verb == "pad") {
        if (g.size() < 2) bad_line(line_no, line, "expected: pad <slot> <action>");
        int slot = parse_int(g[0], line_no, line);
        if (slot < 0 || slot >= pad_slots) bad_line(line_no, line, "pad slot out of range");
        const std::string& what = g[1];
        if (what == "press" || what == "release") {
            if (g.size() != 3 || !pad_button_from_name(g[2]))
                bad_line(line_no, line, "expected a pad button");
        } else if (what == "axis") {
            if (g.size() != 4 || !pad_axis_from_name(g[2]))
                bad_line(line_no, line, "expected: axis <name> <value>");
            // Parsed only to refuse a bad number; the argument stays text and apply converts it
            // again.
            parse_real(g[3], line_no, line);
        } else if (what != "connect" && what != "disconnect") {
            bad_line(line_no, line, "unknown pad action " + what);
        }
    } else if (a.verb == "touch") {
        if (g.size() < 2) bad_line(line_no, line, "expected: touch <point> <down|move|up>");
        int point = parse_int(g[0], line_no, line);
        if (point < 0 || point >= touch_points) bad_line(line_no, line, "touch point out of range");
        if (g[1] == "down" || g[1] == "move") {
            if (g.size() != 4) bad_line(line_no, line, "expected x and y");
            parse_real(g[2], line_no, line);
            parse_real(g[3], line_no, line);
        } else if (g[1] != "up") {
            bad_line(line_no, line, "unknown touch action " + g[1]);
        }
    } else {
        bad_line(line_no, line, "unknown action " + a.verb);
    }
}

} // namespace

std::optional<Key> key_from_name(const std::string& raw) {
    if (auto k = find_named(key_names, raw)) return k;
    const std::string n = lower(raw);
    // Letters and digits are worked out from their distance to the first one, so "c" is Key::A
    // plus 2. This needs A to Z and Num0 to Num9 to stay consecutive in the enum.
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z')
        return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9')
        return static_cast<Key>(static_cast<int>(Key::Num0) + (n[0] - '0'));
    return std::nullopt;
}

std::optional<PadButton> pad_button_from_name(const std::string& raw) {
    return find_named(button_names, raw);
}

std::optional<PadAxis> pad_axis_from_name(const std::string& raw) {
    return find_named(axis_names, raw);
}

// The reverse of key_from_name, with the same reliance on consecutive letters and digits.
std::string key_name(Key k) {
    const int i = static_cast<int>(k);
    if (k >= Key::A && k <= Key::Z)
        return std::string(1, static_cast<char>('a' + (i - static_cast<int>(Key::A))));
    if (k >= Key::Num0 && k <= Key::Num9)
        return std::string(1, static_cast<char>('0' + (i - static_cast<int>(Key::Num0))));
    return name_in(key_names, k);
}

std::string pad_button_name(PadButton b) {
    return name_in(button_names, b);
}

std::string pad_axis_name(PadAxis a) {
    return name_in(axis_names, a);
}

InputScript InputScript::parse(const std::string& text) {
    InputScript script;
    std::istringstream in(text);
    std::string line;
    int line_no = 0;
    while (std::getline(in, line)) {
        ++line_no;
        // Without a '#', find gives npos and substr keeps the whole line. Error messages still
        // quote the full line, comment included.
        std::string body = line.substr(0, line.find('#'));
        std::istringstream words(body);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        // Blank and comment-only lines are skipped but already counted, so line numbers in errors
        // match the text.
        if (w.empty()) continue;
        if (w.size() < 2) bad_line(line_no, line, "expected: <frame> <action>");
        InputAction a;
        a.frame = parse_int(w[0], line_no, line);
        if (a.frame < 0) bad_line(line_no, line, "negative frame");
        a.verb = w[1];
        a.args.assign(w.begin() + 2, w.end());
        check_action(a, line_no, line);
        script.actions_.push_back(std::move(a));
    }
    // Sorted once at the end, in file order within a frame: lines need not come in frame order.
    std::stable_sort(script.actions_.begin(), script.actions_.end(),
                     [](const InputAction& x, const InputAction& y) { return x.frame < y.frame; });
    return script;
}

// Inserts after the actions already stored for the same frame, which keeps the list sorted and in
// order of arrival. The action is not checked here, so the caller must pass one that check_action
// would accept.
void InputScript::add(InputAction a) {
    auto pos = std::upper_bound(actions_.begin(), actions_.end(), a.frame,
                                [](long f, const InputAction& b) { return f < b.frame; });
    actions_.insert(pos, std::move(a));
}

// An empty script gives 0, the same as one whose actions are all in frame 0; empty() tells them
// apart.
long InputScript::last_frame() const {
    return actions_.empty() ? 0 : actions_.back().frame;
}

// Relies on the list being sorted by frame: the search finds the first action of this frame and
// the loop stops at the next frame. Actions run in stored order, so a press and a release of the
// same key in one frame leave both flags set and the key up.
void InputScript::apply(long frame, Input& input) const {
    auto it = std::lower_bound(actions_.begin(), actions_.end(), frame,
                               [](const InputAction& b, long f) { return b.frame < f; });
    for (; it != actions_.end() && it->frame == frame; ++it) {
        const auto& g = it->args;
        if (it->verb == "press")
            input.key_down(*key_from_name(g[0]));
        else if (it->verb == "release")
            input.key_up(*key_from_name(g[0]));
        else if (it->verb == "pad") {
            // The conversions and dereferenced names below count on the checks made while parsing.
            int slot = std::stoi(g[0]);
            if (g[1] == "connect")
                input.pad_connect(slot);
            else if (g[1] == "disconnect")
                input.pad_disconnect(slot);
            else if (g[1] == "press")
                input.pad_down(slot, *pad_button_from_name(g[2]));
            else if (g[1] == "release")
                input.pad_up(slot, *pad_button_from_name(g[2]));
            else if (g[1] == "axis")
                input.pad_set_axis(slot, *pad_axis_from_name(g[2]), std::stod(g[3]));
        } else if (it->verb == "touch") {
            int p = std::stoi(g[0]);
            if (g[1] == "down")
                input.touch_down(p, std::stod(g[2]), std::stod(g[3]));
            else if (g[1] == "move")
                input.touch_move(p, std::stod(g[2]), std::stod(g[3]));
            else
                input.touch_up(p);
        }
    }
}

} // namespace rt
