// Recording input as a script: what each kind of change is written as, and that the script read back
// gives the input state of every frame exactly, taps within one frame included.
#include "runtime/input_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

namespace {

using rt::Input;
using rt::Key;
using rt::PadAxis;
using rt::PadButton;

// The input state the world reads in a frame, as one comparable text.
std::string state_of(const Input& in) {
    std::ostringstream s;
    // Pressed and released go in beside held because a key tapped within one frame is up again at
    // its end; held alone would make that frame look like one without the tap.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        s << in.key_held(Key(k)) << in.key_pressed(Key(k)) << in.key_released(Key(k));
    for (int p = 0; p < rt::pad_slots; ++p) {
        const rt::Pad& pad = in.pad(p);
        s << '|' << pad.connected;
        for (int b = 0; b < static_cast<int>(PadButton::Count); ++b)
            s << pad.held(PadButton(b)) << pad.pressed(PadButton(b)) << pad.released(PadButton(b));
        // The separators keep neighbouring numbers apart: without them 1 followed by 25 would read
        // the same as 12 followed by 5.
        for (double a : pad.axes)
            s << ',' << a;
    }
    for (int t = 0; t < rt::touch_points; ++t) {
        // The position is written whether or not the touch is held, so a replay must also leave
        // the same coordinates behind after a lift.
        const rt::Touch& touch = in.touch(t);
        s << '|' << touch.held << touch.pressed << touch.released << ',' << touch.x << ',' << touch.y;
    }
    return s.str();
}

using Events = std::function<void(Input&)>;

TEST(InputRecord, EachChangeIsWrittenAsTheScriptLinesThatMakeIt) {
    struct Case {
        const char* what;
        Events before; // the frame before, recorded too
        Events events;
        const char* lines;
    };
    const Case cases[] = {
        {"a press", nullptr, [](Input& i) { i.key_down(Key::Right); }, "5 press right\n"},
        {"a release", [](Input& i) { i.key_down(Key::Space); }, [](Input& i) { i.key_up(Key::Space); },
         "5 release space\n"},
        {"a tap within the frame", nullptr,
         [](Input& i) {
             // The key was up before the frame and is up after it, so comparing held states would
             // find no change. The press is written first because the key started the frame up.
             i.key_down(Key::Z);
             i.key_up(Key::Z);
         },
         "5 press z\n5 release z\n"},
        {"a held key let go and pressed again", [](Input& i) { i.key_down(Key::Num3); },
         [](Input& i) {
             // Here too the key ends the frame as it began it, but held, so the order is the
             // reverse of a tap: release first, then press, which leaves it down.
             i.key_up(Key::Num3);
             i.key_down(Key::Num3);
         },
         "5 release 3\n5 press 3\n"},
        {"a held key only", [](Input& i) { i.key_down(Key::Left); }, [](Input&) {}, ""},
        {"a pad arriving with a button and a stick", nullptr,
         [](Input& i) {
             i.pad_connect(2);
             i.pad_down(2, PadButton::FaceDown);
             i.pad_set_axis(2, PadAxis::LeftH, -0.25);
         },
         "5 pad 2 connect\n5 pad 2 press facedown\n5 pad 2 axis lefth -0.25\n"},
        {"a pad lost", [](Input& i) { i.pad_connect(0); }, [](Input& i) { i.pad_disconnect(0); },
         "5 pad 0 disconnect\n"},
        {"a touch down and dragged", nullptr,
         [](Input& i) {
             // Touching down and moving in one frame gives a single line with the last position;
             // the starting point 10, 20 is not written.
             i.touch_down(1, 10, 20);
             i.touch_move(1, 12.5, 20);
         },
         "5 touch 1 down 12.5 20\n"},
        {"a touch moved then lifted", [](Input& i) { i.touch_down(0, 1, 2); },
         [](Input& i) {
             // The move is written before the lift, so the replayed touch ends at 3, 4 and not at
             // its old position 1, 2.
             i.touch_move(0, 3, 4);
             i.touch_up(0);
         },
         "5 touch 0 move 3 4\n5 touch 0 up\n"},
        {"a touch tapped within the frame", nullptr,
         [](Input& i) {
             i.touch_down(3, 7, 8);
             i.touch_up(3);
         },
         "5 touch 3 down 7 8\n5 touch 3 up\n"},
    };
    for (const Case& c : cases) {
        // A new input and recorder for each case, so that no key, pad or touch left down by one
        // case shows up in the lines of the next.
        Input in;
        rt::InputRecorder rec;
        std::ostringstream ignored, out;
        // Cases without a frame before pass nullptr, and calling an empty std::function throws.
        if (c.before) c.before(in);
        // Frame 4 is captured even when nothing happened in it, to give the recorder a state to
        // compare frame 5 with. Its lines go to a separate stream because the expected text holds
        // frame 5 only.
        rec.capture(4, in, ignored);
        in.end_frame();
        c.events(in);
        rec.capture(5, in, out);
        EXPECT_EQ(out.str(), c.lines) << c.what;
    }
}

TEST(InputRecord, TheScriptReadBackGivesTheSameInputEveryFrame) {
    // A player's frames: holds, taps inside one frame, a pad and a dragged touch at odd positions.
    const std::vector<Events> played = {
        [](Input& i) { i.key_down(Key::Right); },
        [](Input& i) {
            i.key_down(Key::Space);
            i.key_up(Key::Space);
        },
        [](Input&) {},
        [](Input& i) {
            i.pad_connect(1);
            i.pad_set_axis(1, PadAxis::LeftV, 0.1 + 0.2);
            i.touch_down(0, 100.0 / 3, 2.0 / 7);
        },
        [](Input& i) {
            i.pad_down(1, PadButton::Start);
            i.touch_move(0, 101.0 / 3, 3.0 / 7);
            i.key_up(Key::Right);
        },
        [](Input& i) {
            i.pad_up(1, PadButton::Start);
            i.touch_up(0);
            i.key_down(Key::Left);
        },
        [](Input& i) { i.pad_disconnect(1); },
    };
    Input live;
    rt::InputRecorder rec;
    std::ostringstream script;
    std::vector<std::string> seen;
    for (std::size_t f = 0; f < played.size(); ++f) {
        played[f](live);
        rec.capture(static_cast<long>(f), live, script);
        // Read before end_frame, while the presses and releases of this frame still show; the
        // replay loop below reads its state at the same point.
        seen.push_back(state_of(live));
        live.end_frame();
    }
    const rt::InputScript replay = rt::InputScript::parse(script.str());
    Input again;
    for (std::size_t f = 0; f < played.size(); ++f) {
        // A key that stays held gets no further lines: Right is pressed in frame 0 and next
        // mentioned in frame 4, when it is released. The frames must therefore be applied in
        // order, from 0, to one and the same input.
        replay.apply(static_cast<long>(f), again);
        EXPECT_EQ(state_of(again), seen[f]) << "frame " << f << " of\n" << script.str();
        again.end_frame();
    }
}

} // namespace
