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
    ini.write_string("save1", "odd", "say \"hi\"\\ \nnow");
    std::string text = ini.to_string();
    EXPECT_EQ(text.find("[save1]\nhighest_level=\"12\"\npos="), 0u) << text;
    rt::IniText back = rt::IniText::parse(text);
    EXPECT_EQ(back.read_real("save1", "highest_level", 0), 12);
    EXPECT_EQ(back.read_real("save1", "pos", 0), 24.5);
    EXPECT_EQ(back.read_string("save1", "list", ""), "r1,r2,s10:00:00");
    EXPECT_EQ(back.read_string("save1", "odd", ""), "say \"hi\"\\ \nnow");
    EXPECT_EQ(back.read_real("save1", "absent", 7), 7);
    EXPECT_EQ(back.read_real("other", "pos", 3), 3);
}

TEST(IniText, TruncatedEmptyOrGarbageTextReadsAsDefaults) {
    for (std::string text :
         {std::string(""), std::string("[save1"), std::string("\x01\x02garbage=\n[save1]\nhighest_l"),
          std::string("[save1]\nhighest_level=\"lots\"\n")}) {
        rt::IniText ini = rt::IniText::parse(text);
        EXPECT_EQ(ini.read_real("save1", "highest_level", 0), 0) << text;
    }
}

TEST(ListText, RoundTripRestoresElementTypes) {
    rt::ListData list{3.0, 7.0, std::string("10:00:00"), std::string("a,b%c"), 16.666666700000001};
    auto back = rt::list_read(rt::list_write(list));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, list);
    EXPECT_TRUE(rt::list_read("")->empty());
    for (const char* bad : {"x1", "r", "r1,", "rabc", "s%4", "r1,,r2", "rnan"})
        EXPECT_FALSE(rt::list_read(bad)) << bad;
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
    for (const char* bad :
         {"x press right", "1 press nokey", "1 touch 9 down 1 1", "1 pad 0 press moon", "1 jump"})
        EXPECT_THROW(rt::InputScript::parse(bad), std::runtime_error) << bad;
}
