#pragma once
// What the front end's screens share: the click and the other sounds that play only with sound on, the
// confirm and back buttons of the platform mode, touch tests on an entity's image, the theme and ambience
// groups whose gains the menus set, and drawing an entity's picture in the screen layer.
#include "runtime/world.h"

#include <string>
#include <vector>

namespace menu {

rt::World& w();

// The first held of the four directions in the order left, right, up, down (0 to 3), or -1.
int first_held(bool left, bool right, bool up, bool down);

void click(); // ui_click, through play_effect

// Confirm is face 1 and back face 2, swapped on the Switch.
rt::PadButton confirm_button();
rt::PadButton back_button();

// A touch went down on the entity's box this frame.
bool touched(const rt::Entity& e);
// A touch went down this frame; its room position in (x, y).
bool touch_began(double& x, double& y);

void set_gains(const std::vector<std::string>& names, double gain);
// The themes that the pause menu lowers (every music track is music_tracks() of the worlds' table).
const std::vector<std::string>& lowered_themes();

// The world map of a level: MapPit from 41, MapSky from 31, MapFactory from 21, MapYard from 11, else
// MapGarden.
std::string map_of_level(double level);

// Texts in the screen layer are smoothed on a small Switch display or when the build interpolates.
bool text_filter();

// A focus ring: a two-pixel frame 3 px outside the entity's drawn box, drawn in the room.
void draw_focus_ring(rt::Canvas& c, const rt::Entity& e);

// Draws text in a font with an alignment, restoring the pen afterwards.
void draw_text(rt::Canvas& c, rt::FontId font, double x, double y, const std::string& text,
               rt::HAlign align = rt::HAlign::Left, std::uint32_t colour = 0xFFFFFF);
int text_width(rt::Canvas& c, rt::FontId font, const std::string& text);

} // namespace menu

// The dim that a menu lays over the screen: black, 5 px past every edge of the view, following the camera;
// it fades in to 0.86 over 24 frames and, when the menu leaves, back out after an 18-frame delay.
class menu_dim : public rt::Entity {
  public:
    double dim_alpha = 0;
    void fade_in();
    void fade_out();
    void on_end_step() override;
    void on_draw(rt::Canvas& c) override;
};
RT_CODE_BASE(menu_dim, rt::Entity);
