/*
 * Turns the difference between two frames of input into script lines that InputScript can parse.
 * InputRecorder keeps a copy of the last input it saw and compares keys, pads and touch points
 * with it, using the pressed and released flags to recover changes that the held states alone
 * would hide. InputRecording wraps it with a file, so open comes first, then one capture a frame,
 * then close, which reports whether the writes succeeded.
 */
#include "runtime/input_record.h"

#include <cstdio>
#include <string>

namespace rt {

namespace {

// Exact decimal text of a position or an axis value, so a replay reads back the very same number.
std::string exact(double v) {
    char text[40];
    // Seventeen significant digits are enough to tell any two doubles apart: 0.1 is written as
    // 0.10000000000000001 and reads back as the same value.
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// The presses and releases that take a button from `was` held to `is` held, with the press and release
// flags of this frame telling of a tap (press and release) or a bounce (release and press) in between.
template <class Emit> void button_change(bool was, bool is, bool pressed, bool released, Emit emit) {
    if (!was && is) {
        emit(true);
    } else if (was && !is) {
        emit(false);
        // The button was let go, tapped again and let go, so release, press, release is written;
        // the replay then ends with it up and both flags set.
        if (pressed) emit(true), emit(false);
    } else if (!was && pressed) {
        emit(true), emit(false);
    } else if (was && released) {
        // Held at both ends but released in between: the release has to come first, since a press
        // of a held button changes nothing.
        emit(false), emit(true);
    }
}

} // namespace

// Has to run while this frame's flags are still set, and once per frame: a second call before
// end_frame would write a tap again, because the key is up in both states but its pressed flag
// remains.
void InputRecorder::capture(long frame, const Input& now, std::ostream& out) {
    const std::string at = std::to_string(frame) + " ";
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
        const Key k = static_cast<Key>(i);
        button_change(last_.key_held(k), now.key_held(k), now.key_pressed(k), now.key_released(k),
                      [&](bool down) { out << at << (down ? "press " : "release ") << key_name(k) << '\n'; });
    }
    for (int slot = 0; slot < pad_slots; ++slot) {
        const Pad& was = last_.pad(slot);
        const Pad& is = now.pad(slot);
        const std::string pad = at + "pad " + std::to_string(slot) + " ";
        // Comes before the pad's buttons and axes because connecting resets the pad on replay and
        // would wipe anything written earlier.
        if (is.connected && !was.connected) out << pad << "connect\n";
        if (!is.connected) {
            if (was.connected) out << pad << "disconnect\n";
            continue;
        }
        // A newly arrived pad is compared with an untouched one, the state its connect line leaves
        // on replay. Comparing with the old slot contents could miss a button or axis that already
        // had the same value there.
        const Pad fresh{};
        const Pad& before = was.connected ? was : fresh;
        for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) {
            const PadButton pb = static_cast<PadButton>(b);
            button_change(before.held(pb), is.held(pb), is.pressed(pb), is.released(pb), [&](bool down) {
                out << pad << (down ? "press " : "release ") << pad_button_name(pb) << '\n';
            });
        }
        for (int a = 0; a < static_cast<int>(PadAxis::Count); ++a)
            if (is.axes[a] != before.axes[a])
                out << pad << "axis " << pad_axis_name(static_cast<PadAxis>(a)) << ' ' << exact(is.axes[a])
                    << '\n';
    }
    for (int i = 0; i < touch_points; ++i) {
        const Touch& was = last_.touch(i);
        const Touch& is = now.touch(i);
        const std::string touch = at + "touch " + std::to_string(i) + " ";
        const std::string where = exact(is.x) + " " + exact(is.y);
        const bool moved = is.x != was.x || is.y != was.y;
        if (!was.held && is.held) {
            out << touch << "down " << where << '\n';
        } else if (was.held && !is.held) {
            // An up line carries no position, so a last move is written before it; otherwise the
            // release would replay at the old place.
            if (moved) out << touch << "move " << where << '\n';
            out << touch << "up\n";
        } else if (!was.held && is.pressed) {
            // A tap that began and ended between two captures shows only in the pressed flag.
            out << touch << "down " << where << '\n' << touch << "up\n";
        } else if (was.held && is.released) {
            out << touch << "up\n" << touch << "down " << where << '\n';
        } else if (moved) {
            out << touch << "move " << where << '\n';
        }
    }
    // Comes last, since every comparison above needs the previous state.
    last_ = now;
}

bool InputRecording::open(const std::string& path, const RecordedStart& start) {
    // Binary mode keeps line ends as '\n' on every platform, and trunc discards an earlier
    // recording at the same path.
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_) return false;
    std::string line = "# recorded in the window; replay: kibbet4_headless --room " + start.room +
                       " --seed " + std::to_string(start.seed) + " --platform " + start.platform +
                       " --display " + std::to_string(start.display_w) + "x" +
                       std::to_string(start.display_h) + " --script " + path;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = '?'; // a comment of one line, whatever the names hold
    file_ << line << '\n';
    return static_cast<bool>(file_);
}

// Does nothing while no file is open, so it can be called every frame whether or not a recording
// runs.
void InputRecording::capture(long frame, const Input& now) {
    if (file_.is_open()) recorder_.capture(frame, now, file_);
}

bool InputRecording::close() {
    if (!file_.is_open()) return true;
    // Writes are buffered, so a failure may only show once they are flushed. The stream's error
    // state persists, so an earlier failed write is seen here too. Closing without an open file
    // counts as success.
    file_.flush();
    const bool ok = static_cast<bool>(file_);
    file_.close();
    return ok;
}

} // namespace rt
