// The overview of a room: the whole room in one image, with what the room file placed (markers that draw
// nothing shown by their sprite at half opacity) and without what draws against the view, and nothing of
// the next frame changed by drawing it.
#include "runtime/canvas.h"
#include "support/support.h"

#include <gtest/gtest.h>

namespace {

const rt::Pixel red = rt::rgba(255, 0, 0), blue = rt::rgba(0, 0, 255);

rt::SpriteId solid_sprite(const std::string& name, rt::Pixel colour) {
    rt::Sprite s;
    s.name = name;
    s.width = s.height = 8;
    s.bbox_right = s.bbox_bottom = 7;
    s.images = {rt::Image(8, 8, colour)};
    return rt::sprites().add(std::move(s));
}

} // namespace

// A cover drawn over the view, as a level's start cover is; made at run time.
struct ov_cover : rt::Entity {
    void on_draw(rt::Canvas& c) override {
        c.set_colour(0x000000);
        c.draw_rectangle(rt::world().view().x, rt::world().view().y, rt::world().view().x + 99,
                         rt::world().view().y + 99);
    }
};
// A placed block that draws itself, and makes the cover.
struct ov_block : rt::Entity {
    void on_create() override { rt::world().create<ov_cover>(0, 0, -10); }
};
// A placed marker that draws nothing in play.
struct ov_marker : rt::Entity {
    void on_create() override { visible = false; }
};

RT_TYPE(ov_cover, rt::Entity) {}
RT_TYPE(ov_block, rt::Entity) {
    t.sprite("ov_red");
}
RT_TYPE(ov_marker, rt::Entity) {
    t.sprite("ov_blue");
}

TEST(Overview, TheWholeRoomWithItsPlacedEntitiesAndNothingDrawnAgainstTheView) {
    solid_sprite("ov_red", red);
    solid_sprite("ov_blue", blue);
    auto w = test::make_world(1, true);
    w->rooms().add_json("Wide", R"({"name":"Wide","width":2000,"height":700,"colour":16777215,"layers":[
        {"name":"Drift","type":"background","depth":500,"hspeed":3},
        {"name":"Instances","type":"instances","depth":0,"instances":[
          {"type":"ov_block","x":1500,"y":600},{"type":"ov_marker","x":40,"y":50}]}]})");
    ASSERT_TRUE(w->start_room("Wide")) << w->last_error();
    w->view().x = 700; // the camera somewhere in the room
    const rt::View before = w->view();
    const double drift = w->layer("Drift")->data.x;

    const rt::Image img = w->draw_overview();
    ASSERT_EQ(img.width, 2000);
    ASSERT_EQ(img.height, 700);
    EXPECT_EQ(img.at(1503, 603), red) << "a placed entity, far outside the play view";
    const rt::Pixel half = img.at(43, 53);
    EXPECT_GT(rt::blue_of(half), 100);
    EXPECT_GT(rt::red_of(half), 100) << "a marker at half opacity over the white room";
    EXPECT_EQ(img.at(10, 10), rt::rgba(255, 255, 255)) << "no cover drawn at the view";
    EXPECT_EQ(img.at(710, 10), rt::rgba(255, 255, 255)) << "nor where the camera is";

    EXPECT_EQ(w->layer("Drift")->data.x, drift) << "a drawn overview is no drawn frame";
    EXPECT_EQ(w->view().x, before.x);
    EXPECT_EQ(w->view().width, before.width);
    w->frame();
    EXPECT_EQ(w->screen().width, before.width) << "the next frame draws the play view again";
}
