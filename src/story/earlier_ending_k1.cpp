/*
 * Plays the first game's ending on top of the fourth game's ending classes. The `ending`
 * controller selects the game and supplies its base with a camera, a theme, credits and layer
 * rules. Once begin_end_sequence is called, the camera runs the finale from its own alarms: it
 * rises to a possum waiting above, the three end letters drop, the possum screeches, the bars
 * close and the title room opens.
 */
#include "story/earlier_ending_k1.h"

#include "runtime/names.h"
#include "shell/global.h"
#include "shell/shell.h"
#include "story/earlier_heroes.h"

RT_TYPE(star_possum, rt::Entity) {
    t.sprite("star_possum");
}
RT_TYPE(ending_camera_k1, ending_camera_k4) {}
RT_TYPE(ending, ending_k4) {}

namespace {
const rt::SoundName ending_theme("ending_theme");
const rt::SoundName voice_sound("kibbet_voice_e");
const rt::SoundName screech_sound("screech");
const rt::SpriteName possum_plain("star_possum");
const rt::SpriteName possum_screech("star_possum_screech");
const rt::SpriteName end_e("end_letter_e");
const rt::SpriteName end_n("end_letter_n");
const rt::SpriteName end_d("end_letter_d");

rt::World& w() {
    return rt::world();
}

// The end sequence's steps, in frames from the rise's start.
enum Alarm {
    al_rise = 0,
    al_e = 1,
    al_n = 2,
    al_d = 3,
    al_screech = 4,
    al_plain = 5,
    al_close = 6,
    al_title = 7
};
} // namespace

// --- the camera -----------------------------------------------------------------------------------------

// It catches up with the dad who walks this scene.
const rt::TypeInfo& ending_camera_k1::follows() const {
    return rt::type_of<cutscene_kibbet_k1>();
}

void ending_camera_k1::begin_end_sequence() {
    play_effect(voice_sound);
    // Placed where the rise will end: the camera climbs 1.5 screen heights, after which the
    // possum's y is 136 px above the camera's. Changing the rise in al_rise means changing this
    // too.
    possum = w().create<star_possum>(x - 86, y - (global.screen_height * 1.5 + 136), depth);
    alarm[al_rise] = 174;
    // The rise lasts from frame 174 to 474, so the letters start falling, 12 frames apart, during
    // its last stretch.
    alarm[al_e] = 432;
    alarm[al_n] = 444;
    alarm[al_d] = 456;
    alarm[al_screech] = 876;
    alarm[al_plain] = 900;
    alarm[al_close] = 996;
    alarm[al_title] = 1056;
}

void ending_camera_k1::drop_letter(const std::string& image) {
    if (!possum) return;
    const rt::Entity& p = *possum.get();
    // The start height is read at each call, so every letter begins 48 px above the view's current
    // top although the camera is still rising. All three share the same x and the same end, 24 px
    // below the possum.
    endings::drop_end_letter(image, p.x + p.sprite_width() / 2 - 63, global.cameray - 48,
                             p.y + p.sprite_height() + 24, depth - 8);
}

void ending_camera_k1::on_alarm(int n) {
    switch (n) {
    case al_rise:
        w().tweens().y_by(*this, -global.screen_height * 1.5, 300, rt::Ease::InOutQuad);
        break;
    case al_e:
        drop_letter(end_e);
        break;
    case al_n:
        drop_letter(end_n);
        break;
    case al_d:
        drop_letter(end_d);
        break;
    case al_screech:
        if (possum) possum->sprite_index = rt::sprites().require(possum_screech);
        play_effect(screech_sound);
        break;
    case al_plain:
        if (possum) possum->sprite_index = rt::sprites().require(possum_plain);
        break;
    case al_close:
        close_bars();
        break;
    case al_title:
        w().goto_room("Title");
        break;
    default:
        break;
    }
}

// --- the controller ---------------------------------------------------------------------------------------

void ending::on_create() {
    // Set before the base's on_create, so that whatever runs in there already sees this game as
    // the current one.
    global.current_game = "kibbet1";
    ending_k4::on_create();
}

void ending::make_camera() {
    camera = w().create<ending_camera_k1>(global.screen_width / 2, w().room_height() / 2.0 + 268, depth);
}

const std::string& ending::theme() const {
    return ending_theme;
}

void ending::fill_credits() {
    // Titles and credits run in parallel, eight entries each, so an added credit needs a title at
    // the same index. The closing line has a single space as its title.
    credits_titles = {"A GAME BY", "THANKS", "THANKS", "THANKS", "THANKS", "THANKS", "THANKS", " "};
    credits = {"MARLO QUENBY", "TESSA WIMBLE",  "ODRIC FENN", "PIPPA LORNE",
               "HUGO BRASK",   "NELL ASHWORTH", "...YOU!",    "KIBBET WILL RETURN IN KIBBET 2"};
}

// Step k fades the k-th tile layer and the k-th background layer.
std::vector<std::string> ending::fade_layers(int step) const {
    // Steps outside 1 to 7 fade nothing. Step 3, for example, gives "Tiles_3" and "Backgrounds_3".
    if (step < 1 || step > 7) return {};
    return {"Tiles_" + std::to_string(step), "Backgrounds_" + std::to_string(step)};
}

void ending::place_layers() {
    for (int i = 1; i <= 9; ++i)
        if (rt::Layer* l = w().layer("Backgrounds_" + std::to_string(i))) {
            // Layer 9 moves fully with the camera and keeps its own y; layers 1 to 8 lag behind at
            // 0.6 and sit at a fixed height. Layers the room lacks are passed over.
            l->data.x = i == 9 ? global.camerax : global.camerax * 0.6;
            if (i < 9) l->data.y = 1548;
        }
    // A layer1_number below 1 still names "Backgrounds_1", as the numbering has no layer 0.
    _bg_layer = "Backgrounds_" + std::to_string(std::max(1, layer1_number));
}
