// Climbing strips: the world's image, chosen once, the end posts of a row (a strip alone takes the right
// one), a hidden strip keeping its plain world image, and none in possum mode of the second game.
#include "hero_room_fixture.h"

#include "shared/climbables.h"

namespace objects_test {
namespace {

class Strips : public HeroRoomTest {};

TEST_F(Strips, ARowEndsInPostsAndALoneStripTakesTheRightOne) {
    global.stage_type = "Yard";
    room("Level12", floor_rows(40, 15),
         R"({"type":"climbing_thing","x":320,"y":128},{"type":"climbing_thing","x":352,"y":128},
            {"type":"climbing_thing","x":384,"y":128},{"type":"climbing_thing","x":640,"y":128},
            {"type":"climbing_thing","x":800,"y":128,"data":{"hide":true}})");
    frames(6);
    std::vector<std::string> looks;
    for (climbing_thing* c : w->all<climbing_thing>())
        looks.push_back(rt::sprites().get(c->sprite_index).name);
    EXPECT_EQ(looks, (std::vector<std::string>{"climbing_thing_yard_left", "climbing_thing_yard",
                                               "climbing_thing_yard_right", "climbing_thing_yard_right",
                                               "climbing_thing_yard"}));
    EXPECT_FALSE(w->all<climbing_thing>().to_vector().back()->visible);
}

TEST_F(Strips, NoneInPossumModeOfTheSecondGame) {
    global.possum_mode = true;
    global.current_game = "kibbet2";
    room("Level12", floor_rows(40, 15), R"({"type":"climbing_thing","x":320,"y":128})");
    EXPECT_EQ(w->count<climbing_thing>(), 0);
}

} // namespace
} // namespace objects_test
