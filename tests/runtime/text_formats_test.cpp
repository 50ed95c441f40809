// INI text and list text: round trips with their types, and garbage read as defaults.
#include "runtime/ini.h"
#include "runtime/input.h"
#include "runtime/list_text.h"

#include <gtest/gtest.h>

TEST(IniText, RoundTripKeepsValuesTypesAndOrder) {
    rt::IniText ini;
    ini.write_real("save1", "highest_level", 12);
    ini.write_real("save1", "pos", 24.5);
    ini.write_string("save1", "list", "r1,r2,s10:00:00");
    // The value holds a quote, a backslash and a line break, which would end the value or its line
    // early if written raw, so this key checks the escaping in both directions.
    ini.write_string("save1", "odd", "say \"hi\"\\ \nnow");
    std::string text = ini.to_string();
    // Finding the match at 0 pins the start of the text: header first, keys in the order written,
    // and 12 as a quoted whole number without decimals. It stops at `pos=`, leaving the digits of
    // 24.5 to the read below.
    EXPECT_EQ(text.find("[save1]\nhighest_level=\"12\"\npos="), 0u) << text;
    rt::IniText back = rt::IniText::parse(text);
    EXPECT_EQ(back.read_real("save1", "highest_level", 0), 12);
    EXPECT_EQ(back.read_real("save1", "pos", 0), 24.5);
    EXPECT_EQ(back.read_string("save1", "list", ""), "r1,r2,s10:00:00");
    EXPECT_EQ(back.read_string("save1", "odd", ""), "say \"hi\"\\ \nnow");
    // The default comes back both for a missing key in a known section and for a missing section.
    EXPECT_EQ(back.read_real("save1", "absent", 7), 7);
    EXPECT_EQ(back.read_real("other", "pos", 3), 3);
}

TEST(IniText, TruncatedEmptyOrGarbageTextReadsAsDefaults) {
    // The third text breaks off inside the key, so `highest_l` must not pass for `highest_level`;
    // the fourth has the key with a value that is no number.
    for (std::string text :
         {std::string(""), std::string("[save1"), std::string("\x01\x02garbage=\n[save1]\nhighest_l"),
          std::string("[save1]\nhighest_level=\"lots\"\n")}) {
        rt::IniText ini = rt::IniText::parse(text);
        EXPECT_EQ(ini.read_real("save1", "highest_level", 0), 0) << text;
    }
}

TEST(IniText, DamagedLinesAreCountedAndALaterKeyWins) {
    // Blank lines and `;` notes count as fine. A key before any section counts as damaged, so an
    // unclosed `[s` gives 2: the header itself and `b=2`, left without a section.
    const struct {
        const char* text;
        int malformed;
    } cases[] = {{"[s]\na=1\n; note\n\n", 0},
                 {"a=1\n[s]\nb=2", 1},
                 {"[s\nb=2", 2},
                 {"[s]\n=3\nnoequals\n", 2},
                 {"\x01\x02garbage\n[s]\na=1", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(rt::IniText::parse(c.text).malformed_lines(), c.malformed) << c.text;
    rt::IniText ini = rt::IniText::parse("[s]\na=1\nb=2\na=3\n[t]\na=4\n");
    EXPECT_EQ(ini.read_real("s", "a", 0), 3);
    EXPECT_EQ(ini.read_real("t", "a", 0), 4);
    EXPECT_TRUE(ini.has_section("t"));
    // The later `a=3` takes the place of `a=1`, so `a` still comes before `b`, and the `a` of
    // `[t]` is untouched.
    EXPECT_EQ(ini.to_string(), "[s]\na=3\nb=2\n[t]\na=4\n");
}

TEST(ListText, RoundTripRestoresElementTypes) {
    // The comma also separates elements, so it must be escaped inside a string, as must `%`. The
    // last number needs 17 digits to compare equal after the trip.
    rt::ListData list{3.0, 7.0, std::string("10:00:00"), std::string("a,b%c"), 16.666666700000001};
    auto back = rt::list_read(rt::list_write(list));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, list);
    // Empty text is a valid list of no elements, unlike the failed reads below.
    EXPECT_TRUE(rt::list_read("")->empty());
    for (const char* bad : {"x1", "r", "r1,", "rabc", "s%4", "r1,,r2", "rnan"})
        EXPECT_FALSE(rt::list_read(bad)) << bad;
}

TEST(InputScript, LinesInAnyFrameOrderApplyAtTheirFrameInFileOrderWithinIt) {
    // Frame 4 presses before it releases: ordering the lines by frame must keep file order among
    // equals, or Right would stay held.
    auto s =
        rt::InputScript::parse("9 release right\n4 press right\n9 press left\n4 release right\n0 press up\n");
    rt::Input in;
    s.apply(0, in);
    EXPECT_TRUE(in.key_pressed(rt::Key::Up));
    in.end_frame();
    s.apply(4, in); // pressed, then released, as the file says
    EXPECT_FALSE(in.key_held(rt::Key::Right));
    in.end_frame();
    s.apply(9, in);
    EXPECT_TRUE(in.key_held(rt::Key::Left));
    // The highest frame counts, not that of the last line, which is 0.
    EXPECT_EQ(s.last_frame(), 9);
}

TEST(InputScript, ParsesActionsAndRejectsBadLines) {
    auto s = rt::InputScript::parse("# warm up\n 2 press right\n3 touch 0 down 10 20\n3 pad 1 connect\n"
                                    "4 pad 1 press facedown\n5 release right\n");
    rt::Input in;
    s.apply(2, in);
    EXPECT_TRUE(in.key_pressed(rt::Key::Right));
    in.end_frame();
    EXPECT_TRUE(in.key_held(rt::Key::Right));
    EXPECT_FALSE(in.key_pressed(rt::Key::Right)); // a press lasts one frame
    s.apply(3, in);
    EXPECT_TRUE(in.touch(0).pressed);
    EXPECT_EQ(in.touch(0).x, 10);
    s.apply(4, in);
    EXPECT_TRUE(in.pad_pressed(1, rt::PadButton::FaceDown));
    s.apply(5, in);
    EXPECT_TRUE(in.key_released(rt::Key::Right));
    EXPECT_EQ(s.last_frame(), 5);
    // Besides unknown words, these cover a touch index out of range, numbers that are not finite
    // and a frame too large for 32 bits.
    for (const char* bad :
         {"x press right", "1 press nokey", "1 touch 9 down 1 1", "1 pad 0 press moon", "1 jump",
          "1 touch 0 down nan 1", "1 pad 0 axis lefth inf", "99999999999 press a"})
        EXPECT_THROW(rt::InputScript::parse(bad), std::runtime_error) << bad;
}
