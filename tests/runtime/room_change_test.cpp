// A room change to a room that cannot be entered: refused and logged; the world then enters its fallback
// room, stays where it is when it has none, and gives up (exit code 1) when the fallback fails as well.
#include "runtime/log.h"
#include "support/support.h"

#include <gtest/gtest.h>

namespace {

const char* const plain_room = R"({"name":"%","width":320,"height":240,"layers":[]})";

void add_plain(rt::World& w, const std::string& name) {
    std::string json = plain_room;
    json.replace(json.find('%'), 1, name);
    w.rooms().add_json(name, json);
}

TEST(RoomChange, AMissingRoomIsRefusedAndTheFallbackDecidesWhatFollows) {
    struct Case {
        const char* fallback;
        bool fallback_held;
        const char* room_after;
        int exit_code;
    };
    const Case cases[] = {
        {"", false, "Here", 0},
        {"Home", true, "Home", 0},
        {"Home", false, "Here", 1},
        {"Nowhere", false, "Here", 1}, // the fallback is the missing room itself
    };
    for (const Case& c : cases) {
        auto w = test::make_world();
        w->rooms().set_folder("");
        add_plain(*w, "Here");
        if (c.fallback_held) add_plain(*w, c.fallback);
        w->set_fallback_room(c.fallback);
        ASSERT_TRUE(w->start_room("Here"));
        w->goto_room("Nowhere");
        w->frame();
        EXPECT_EQ(w->room_name(), c.room_after) << c.fallback;
        EXPECT_TRUE(rt::debug_log().contains("room change to Nowhere refused: room Nowhere: no such room"));
        EXPECT_EQ(w->exit_code(), c.exit_code) << c.fallback;
        EXPECT_EQ(w->exit_requested(), c.exit_code != 0) << c.fallback;
        EXPECT_EQ(w->exit_message().empty(), c.exit_code == 0) << c.fallback;
        EXPECT_FALSE(w->room_change_pending());
    }
}

TEST(RoomChange, AFallbackRuleChoosesByTheRoomLeft) {
    auto w = test::make_world();
    w->rooms().set_folder("");
    for (const char* r : {"OldHere", "Here", "Home", "OldHome"})
        add_plain(*w, r);
    w->set_fallback_room("Home");
    w->set_fallback_rule(
        [](const std::string& left) { return left.starts_with("Old") ? "OldHome" : "Home"; });
    for (const auto& [left, after] : {std::pair{"OldHere", "OldHome"}, std::pair{"Here", "Home"}}) {
        ASSERT_TRUE(w->start_room(left));
        w->goto_room("Nowhere");
        w->frame();
        EXPECT_EQ(w->room_name(), after) << left;
    }
}

} // namespace
