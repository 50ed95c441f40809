/*
 * Runs the last room's ending with a controller and a camera that share only the view position in
 * global. The controller's alarms open the bars, start the music, step the scenery fades and poll
 * for the next credit pair, while its step handler writes layer opacity and parallax. Each credit
 * pair becomes a row of letter entities that delete themselves, and their absence is what lets the
 * next pair in. The camera scrolls until it meets the flyer and then sticks to it. The event
 * ev_start_ending_rise ends that and starts the closing sequence, which finishes by changing room.
 */
#include "story/ending_k4.h"

#include "frontend/menu_common.h"
#include "runtime/names.h"
#include "shell/global.h"
#include "story/cutscene_actors.h"
#include "story/cutscene_logic_k4.h"

#include <cmath>

RT_TYPE(ending_hover_a, ending_hover) {}
RT_TYPE(ending_hover_b, ending_hover) {}
RT_TYPE(area_clear_letter_proxy, rt::Entity) {}
RT_TYPE(area_clear_letter, rt::Entity) {}
RT_TYPE(end_letter, rt::Entity) {}
RT_TYPE(ending_camera_k4, rt::Entity) {}
RT_TYPE(ending_k4, rt::Entity) {}

namespace {
const rt::SoundName ending_theme("k4_ending_theme");
const rt::SpriteName end_e("end_letter_e");
const rt::SpriteName end_n("end_letter_n");
const rt::SpriteName end_d("end_letter_d");

rt::World& w() {
    return rt::world();
}

// Alarm numbers belong to the entity that sets them, so the three lists can reuse the same values
// without clashing.
enum EndingAlarm { al_bars = 0, al_theme = 1, al_fade = 2, al_fade_tween = 3, al_check = 4, al_credits = 5 };
enum CameraAlarm { al_rise = 0, al_e = 1, al_n = 2, al_d = 3, al_arm_close = 4, al_close = 5, al_title = 6 };
enum LetterAlarm { al_exit = 0, al_remove = 1 };

// A layer name that the room does not have is skipped silently, so the fade lists may name more
// layers than exist.
void set_effect(const std::string& layer, const char* effect) {
    if (rt::Layer* l = w().layer(layer)) l->effect = effect;
}
} // namespace

namespace endings {

// Tile layers count up while worlds count down: Tiles_n goes with the backdrops of world 6 - n, so
// step 2 takes Tiles_2 and w4. Any other step gives an empty list, which the callers loop over
// without effect.
std::vector<std::string> fade_layers(int step) {
    switch (step) {
    case 1:
        return {"Tiles_1", "w5_bg1", "w5_bg2", "w5_bg3"};
    case 2:
        return {"Tiles_2", "w4_bg1", "w4_bg2", "w4_bg3", "w4_bg4"};
    case 3:
        return {"Tiles_3", "w3_bg1", "w3_bg2", "w3_bg3", "w3_bg4"};
    case 4:
        return {"Tiles_4", "w2_bg1", "w2_bg2", "w2_bg3", "w2_bg4"};
    case 5:
        return {"Tiles_5", "w1_bg1", "w1_bg2", "w1_bg3", "w1_bg4", "w1_bg5"};
    default:
        return {};
    }
}

// The factor is the share of the camera's x that the layer takes on. With the camera at 1000,
// w1_bg1 is placed at 400 and so slides left on screen at 0.6 of the camera's speed, w5_bg2 is
// placed at 800 + 750 = 1550, and a factor of 1 stays fixed on screen. The outputs are written
// only when a row matches.
bool parallax_of(const std::string& layer, double& factor, double& offset, bool& clouds) {
    struct Row {
        const char* layer;
        double factor, offset;
        bool clouds;
    };
    static const Row rows[] = {
        {"w1_bg1", 0.4, 0, false}, {"w2_bg1", 0.4, 0, false},        {"w1_bg2", 0.6, 0, false},
        {"w2_bg2", 0.6, 0, false}, {"w1_bg3", 0.8, 0, false},        {"w3_bg1", 0.8, 0, false},
        {"w4_bg1", 0.8, 0, false}, {"Backgrounds_1", 0.8, 0, false}, {"w3_bg2", 0.9, 0, false},
        {"w4_bg2", 0.9, 0, false}, {"w5_bg3", 0.9, 0, false},        {"Backgrounds_2", 0.9, 0, false},
        {"w5_bg1", 0.7, 0, false}, {"w5_bg2", 0.8, 750, false},      {"w1_bg5", 1, 0, false},
        {"w1_bg4", 1, 0, true},    {"w2_bg3", 1, 0, true},           {"w3_bg3", 1, 0, true},
        {"w4_bg3", 1, 0, true},
    };
    for (const Row& r : rows)
        if (layer == r.layer) {
            factor = r.factor;
            offset = r.offset;
            clouds = r.clouds;
            return true;
        }
    return false;
}

} // namespace endings

// --- the bob sources -----------------------------------------------------------------------------------

void ending_hover::on_create() {
    hover_distance = 2;
    alarm[0] = 1;
}

// Each swing takes 24 of the 30 frames, leaving a 6 frame rest at either end. The direction flips
// after every swing, so y goes between its start and 2 px away and does not drift.
void ending_hover::on_alarm(int n) {
    if (n != 0) return;
    w().tweens().y_by(*this, up ? -hover_distance : hover_distance, 24, rt::Ease::InOutQuad);
    up = !up;
    alarm[0] = 30;
}

void ending_hover_b::on_create() {
    // The base sets the alarm that drives the swing. The start at 2 with up set makes the first
    // swing go to 0 while the other source goes from 0 to 2.
    ending_hover::on_create();
    y = 2;
    up = true;
}

// --- a credit letter ------------------------------------------------------------------------------------

void area_clear_letter::on_create() {
    // The resting height is kept apart because y is rebuilt from it in each end step; adding the
    // bob to y itself would pile up.
    origin_y = y;
    proxy = w().create<area_clear_letter_proxy>(x, y, depth);
    alarm[al_exit] = endings::letter_life;
}

void area_clear_letter::on_end_step() {
    if (proxy) {
        // The letter moves in view coordinates, so its tween is unaffected by the scrolling
        // camera. Adding the camera position here gives the room position at which it is drawn.
        proxy->x = x + global.camerax;
        proxy->y = y + global.cameray;
    }
    const rt::Entity* hover = up ? static_cast<rt::Entity*>(w().first<ending_hover_b>())
                                 : static_cast<rt::Entity*>(w().first<ending_hover_a>());
    // This comes after the anchor is placed, so a bob shows one step later. With no bob source in
    // the room the letter rests at its own height.
    y = origin_y + (hover ? hover->y.value() : 0);
}

void area_clear_letter::on_alarm(int n) {
    if (n == al_exit) {
        // The exit move starts and is cut off at the next frame by the removal.
        w().tweens().x_to(*this, global.screen_width + 8, 24, rt::Ease::InOutQuad, delay);
        alarm[al_remove] = 0.5;
    } else if (n == al_remove) {
        destroy();
    }
}

void area_clear_letter::on_destroy() {
    // The anchor is a separate entity and would stay in the room after its letter if it were not
    // destroyed here.
    if (proxy) proxy->destroy();
}

void area_clear_letter::on_draw(rt::Canvas& c) {
    if (!proxy) return;
    menu::draw_text(c, white ? global.cutscene_font_white : global.cutscene_font_blue,
                    std::round(proxy->x.value()), std::round(proxy->y.value()), letter);
}

// --- the camera -------------------------------------------------------------------------------------------

void ending_camera_k4::on_create() {
    camera_width = global.screen_width;
    camera_height = global.screen_height;
    hspeed = 24 * global.stencyladjust;
    // Placing the view at creation, and not only in the first step, lets the controller position
    // its bars from the camera globals right after it makes the camera.
    story::place_story_view(x, y, camera_width, camera_height, shakeValue, shakePower);
}

const rt::TypeInfo& ending_camera_k4::follows() const {
    return rt::type_of<cutscene_flyburg>();
}

void ending_camera_k4::on_step() {
    story::place_story_view(x, y, camera_width, camera_height, shakeValue, shakePower);
    // Once the rise has begun the camera no longer follows, so the flyer can leave the view and
    // the tween alone moves the camera.
    if (up) return;
    if (!dude) {
        dude = &follows();
        return;
    }
    const rt::Entity* flyer = w().all(*dude).first();
    if (!flyer) return;
    // The camera starts behind the flyer and scrolls by its own speed until it draws level. The
    // flag then stays set, so later steps copy the flyer's x even if it slows down or turns back.
    if (x >= flyer->x) follow_dude = true;
    if (follow_dude) {
        hspeed = 0;
        x = flyer->x;
    }
}

void ending_camera_k4::on_user(int n) {
    if (n == endings::ev_start_ending_rise) start_ending_rise();
}

void ending_camera_k4::start_ending_rise() {
    // A repeated event must not set the alarms again, which would delay the title and drop the
    // letters twice.
    if (rise_started) return;
    rise_started = true;
    up = true;
    hspeed = 0;
    begin_end_sequence();
}

// Frames count from the start of the rise. The rise runs from 6 to 126, so the view is still when
// E drops at 144; D, dropped at 168, settles at 228. The alarm at 588 sets two more: the bars
// close at 588 + 120 = 708 and the title follows at 588 + 180 = 768, 36 frames after the bars have
// met.
void ending_camera_k4::begin_end_sequence() {
    alarm[al_rise] = 6;
    alarm[al_e] = 144;
    alarm[al_n] = 156;
    alarm[al_d] = 168;
    alarm[al_arm_close] = 588;
}

void endings::drop_end_letter(const std::string& image, double x, double y, double to_y, double depth) {
    auto* e = w().create<end_letter>(x, y, depth);
    e->sprite_index = rt::sprites().require(image);
    w().tweens().y_to(*e, to_y, 60, rt::Ease::OutBack);
}

// The letter starts 48 px above the view. In a view 540 px high it comes to rest 540 * 0.25 - 32 =
// 103 px below the top edge.
void ending_camera_k4::drop_letter(const std::string& image) {
    endings::drop_end_letter(image, global.camerax + global.screen_width / 2 - 55, global.cameray - 48,
                             global.cameray + global.screen_height * 0.25 - 32, depth - 8);
}

void ending_camera_k4::on_alarm(int n) {
    const double h = global.screen_height;
    switch (n) {
    case al_rise:
        w().tweens().y_by(*this, -h * 0.25, 120, rt::Ease::InOutQuad);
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
    case al_arm_close:
        alarm[al_close] = 120;
        alarm[al_title] = 180;
        break;
    case al_close:
        close_bars();
        break;
    case al_title:
        w().goto_room("K4Title");
        break;
    default:
        break;
    }
}

// Both bars start outside the view and end where the controller's bars stand when the room opens.
// With a height of 540 the top one goes from -275 to -5 and the bottom one from 540 to 270,
// relative to the view.
void ending_camera_k4::close_bars() {
    const double h = global.screen_height;
    auto* top = w().create_on_layer<letterbox>(global.camerax - 5, global.cameray - 5 - h / 2, "FrontTop");
    auto* bottom = w().create_on_layer<letterbox>(global.camerax - 5, global.cameray + h, "FrontTop");
    w().tweens().y_by(*top, h / 2, 24, rt::Ease::InQuad);
    w().tweens().y_by(*bottom, -h / 2, 24, rt::Ease::InQuad);
}

// --- the controller ---------------------------------------------------------------------------------------

void ending_k4::on_create() {
    w().audio().stop_all();
    fading = {"Tiles_1"};
    // The controller draws nothing, so its x is free to serve as the fade percentage: 100 is
    // opaque and 0 is invisible. This lets the ordinary x tween drive the fade, and on_step turns
    // it into an opacity.
    x = 100;
    layer_alpha = 1;
    layer1_number = 0;
    // The camera must exist before the bars, since their positions are read from the view it
    // places.
    make_camera();
    const double h = global.screen_height;
    top_letterbox = w().create_on_layer<letterbox>(global.camerax - 5, global.cameray - 5, "FrontTop");
    bottom_letterbox = w().create_on_layer<letterbox>(global.camerax - 5, global.cameray + h / 2, "FrontTop");
    fill_credits();
    w().create<ending_hover_a>(0, 0, 0);
    w().create<ending_hover_b>(0, 0, 0);
    alarm[al_bars] = endings::bars_open_at;
    alarm[al_theme] = endings::theme_at;
    alarm[al_fade] = endings::theme_at;
    alarm[al_check] = endings::theme_at;
    // This value does not run out: the bars' alarm at frame 18 replaces it with 78 - 18 = 60, so
    // the credits open at frame 78.
    alarm[al_credits] = endings::theme_at;
}

void ending_k4::make_camera() {
    camera = w().create<ending_camera_k4>(global.screen_width / 2, w().room_height() / 2.0 + 268, depth);
}

const std::string& ending_k4::theme() const {
    return ending_theme;
}

void ending_k4::fill_credits() {
    // The two lists are read with one index and must have the same length. A line with nothing to
    // show holds a single space.
    credits_titles = {"A GAME BY",           "THANKS", "THANKS", "THANKS", "THANKS", "THANKS",
                      "THANKS FOR PLAYING!", " "};
    credits = {"THE KIBBET 4 TEAM",
               "OUR PLAYTESTERS",
               "OUR FAMILIES",
               "OUR FRIENDS",
               "EVERY ARTIST",
               "EVERY MUSICIAN",
               " ",
               "KJ AND KIBBET WILL RETURN IN KIBBET 5"};
}

void ending_k4::on_alarm(int n) {
    const double h = global.screen_height;
    switch (n) {
    case al_bars:
        if (top_letterbox) w().tweens().y_by(*top_letterbox.get(), -h / 2, 24, rt::Ease::OutBack);
        if (bottom_letterbox)
            w().tweens().y_by(*bottom_letterbox.get(), h * 0.309 / 2, 24, rt::Ease::OutBack);
        alarm[al_credits] = endings::credits_at - endings::bars_open_at;
        break;
    case al_credits:
        if (top_letterbox) top_letterbox->destroy();
        can_show_credits = true;
        text_y = h - 100;
        break;
    case al_theme:
        if (!global.music_disabled) w().audio().play(theme());
        break;
    case al_fade:
        fade_step();
        break;
    case al_fade_tween:
        // Step 1 begins at frame 30, so this runs at 36 and the fade ends at 36 + 468 = 504. The
        // next step is due at 588, and the 6 frames already spent are taken off its alarm. At step
        // 5 the alarm is still set, because step 6 has to hide the last layers.
        x = 100;
        w().tweens().x_to(*this, 0, endings::fade_frames, rt::Ease::InOutQuad);
        fading = fade_layers(layer1_number);
        if (layer1_number < last_step()) alarm[al_fade] = fade_step_every() - 6;
        break;
    case al_check:
        credit_check();
        alarm[al_check] = endings::credit_check_every;
        break;
    default:
        break;
    }
}

// The layers of the previous step have reached opacity 0 and are now switched to the transparent
// effect. The fading list is emptied before x returns to 100, so on_step writes no opacity until
// the tween alarm fills the list again. Past the last fading step that alarm is not set and the
// chain ends.
void ending_k4::fade_step() {
    ++layer1_number;
    if (layer1_number >= 2)
        for (const std::string& l : fade_layers(layer1_number - 1)) {
            set_effect(l, "transparent");
            if (rt::Layer* layer = w().layer(l)) layer->data.alpha = 1;
        }
    fading.clear();
    x = 100;
    if (layer1_number <= fading_steps()) alarm[al_fade_tween] = 6;
}

void ending_k4::credit_check() {
    last_letter = false;
    // Besides waiting for the credits to open, this keeps the index that next_pair uses inside the
    // list. The check alarm goes on running after the last pair and returns here.
    if (!can_show_credits || credits_item_count >= static_cast<int>(credits.size())) return;
    for (const area_clear_letter* l : w().all<area_clear_letter>())
        if (l->x < global.screen_width) last_letter = true;
    if (last_letter) return;
    ac_letter_count = t_letter_count = 0;
    user_event(endings::ev_next_pair);
}

// Widths are added character by character because add_letter places each letter by the width of
// the text before it. Both then use the same sum and the line is centred exactly.
double ending_k4::line_width(const std::string& line, rt::FontId font) const {
    double total = 0;
    for (char ch : line)
        total += story::text_width_in(font, std::string(1, ch));
    return total;
}

void ending_k4::on_user(int n) {
    if (n == endings::ev_next_pair) next_pair();
}

void ending_k4::next_pair() {
    const std::string name = credits[credits_item_count];
    const double name_total = line_width(name, global.cutscene_font_blue);
    for (ac_letter_count = 0; ac_letter_count < static_cast<int>(name.size()); ++ac_letter_count)
        add_letter(name, ac_letter_count, name_total, false);
    const std::string title = credits_titles[credits_item_count];
    // The index moves on only after both the name and its title have been read.
    ++credits_item_count;
    const double title_total = line_width(title, global.cutscene_font_white);
    for (t_letter_count = 0; t_letter_count < static_cast<int>(title.size()); ++t_letter_count)
        add_letter(title, t_letter_count, title_total, true);
}

// One letter of a line: it slides in from the left edge to its place in the centred line, 6 frames after
// the letter before it, and bobs against its neighbours.
void ending_k4::add_letter(const std::string& line, int i, double total, bool title) {
    const double y = text_y + 3 - (title ? 22 : 0);
    auto* l = w().create_on_layer<area_clear_letter>(-32, y, "Text");
    l->letter = std::string(1, line[static_cast<std::size_t>(i)]);
    l->white = title;
    const rt::FontId font = title ? global.cutscene_font_white : global.cutscene_font_blue;
    l->target_pos =
        global.screen_width / 2 - total / 2 + line_width(line.substr(0, static_cast<std::size_t>(i)), font);
    // Names and titles each have their own flag, which flips with every letter and carries over to
    // the next pair, so neighbours read opposite bob sources.
    bool& flag = title ? title_float_up : area_clear_float_up;
    if (flag) {
        flag = false;
        l->up = true;
    } else {
        flag = true;
    }
    // Letter i arrives at frame 6i + 24 and its life ends at 270, so lines of up to 42 characters
    // are complete before they go. The longest credit has 37 and is in place at frame 240.
    l->delay = i * 6.0;
    w().tweens().x_to(*l, l->target_pos, 24, rt::Ease::InOutQuad, l->delay);
}

void ending_k4::on_step() {
    layer_alpha = x / 100;
    for (const std::string& name : fading)
        if (rt::Layer* l = w().layer(name)) l->data.alpha = layer_alpha;
    place_layers();
}

void ending_k4::place_layers() {
    for (rt::Layer* l : w().layers()) {
        double factor = 1, offset = 0;
        bool clouds = false;
        if (!endings::parallax_of(l->name(), factor, offset, clouds)) continue;
        // Clouds stay fixed to the view apart from their own drift, so the factor and offset in
        // their rows are not used.
        l->data.x = clouds ? global.camerax - clouds_pos : global.camerax * factor + offset;
    }
}

void ending_k4::on_frame_end() {
    // The clouds drift left by a pixel every 11 frames, wrapping at 812 px.
    if (clouds_pacer >= 10) {
        clouds_pacer = 0;
        // The reset is followed by the increment, so 812 is followed by 1 and the position 0
        // occurs only at the start.
        if (clouds_pos >= 812) clouds_pos = 0;
        ++clouds_pos;
    } else {
        ++clouds_pacer;
    }
}
