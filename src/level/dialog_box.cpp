/*
 * Runs one dialog from opening to closing: it types the text out, two lines at a time, with voice
 * sounds, a portrait and an arrow beside it. open() fills in the text and speakers and raises user
 * event 0, which lays out the panel. From then on on_step wraps the current paragraph when needed,
 * advances the character count and reads the confirm button, which raises user event 2 to scroll,
 * change paragraph or close. Closing waits on alarm 11 and then raises user event 0 on the opener.
 * display_character_count is the shared clock: typing, voice, portrait, arrow and drawing all
 * follow it.
 */
#include "level/dialog_box.h"

#include "level/portrait.h"
#include "player/camera.h"
#include "player/kibbet.h"
#include "runtime/names.h"
#include "runtime/room.h"
#include "shared/bosses.h"
#include "shared/console_modes.h"
#include "shared/rooms.h"
#include "shared/stage_events.h"
#include "shell/boot.h"
#include "shell/global.h"
#include "shell/shell.h"
#include "shell/start_up.h"

#include <algorithm>
#include <cmath>

namespace {
const rt::SpriteName baby6_left_sprite("baby6_left");
const rt::SpriteName baby6_left_barf_sprite("baby6_left_barf");
const rt::SpriteName dialog_panel_sprite("dialog_panel");
const rt::SpriteName down_arrow_sprite("down_arrow");
const rt::SpriteName down_arrow_hidden_sprite("down_arrow_hidden");
const rt::SoundName barf_sound("barf");
const rt::SoundName screech_sound("screech");
const rt::LateType baby_type("baby");
} // namespace

RT_TYPE(dialog_box, rt::Entity) {
    t.sprite("dialog_panel");
}

namespace {

constexpr double panel_edge = 24;     // gap between the panel and the screen's edge
constexpr double portrait_room = 120; // the panel's left part belongs to the portrait
constexpr int scroll_frames = 3;

// "#" is a sigh cue. It stays in the wrapped lines, where it takes a place in the character count
// and triggers its sound, and is dropped only at drawing.
std::string without_sighs(std::string s) {
    std::erase(s, '#');
    return s;
}

// Position p (from 1) of a line as a one-character text; 0 reads 1, past the end reads "".
std::string char_at(const std::string& line, int p) {
    if (p < 1) p = 1;
    if (p > static_cast<int>(line.size())) return "";
    return line.substr(static_cast<std::size_t>(p - 1), 1);
}

// Gives a vowel for each entry of vowels_list except "#", which voice_step handles before it gets
// here. A character added to that list needs a case here too, or the sound name is built without a
// vowel.
std::string vowel_of(const std::string& c) {
    if (c == "a" || c == "A" || c == "3") return "a";
    if (c == "e" || c == "E" || c == "2" || c == "y" || c == "Y") return "e";
    if (c == "i" || c == "I" || c == "5") return "i";
    if (c == "o" || c == "O" || c == "0") return "o";
    if (c == "u" || c == "U") return "u";
    return "";
}

rt::Entity* goal_sibling() {
    const rt::TypeInfo* t = baby_type.find();
    return t ? rt::world().all(*t).first() : nullptr;
}

void destroy_all_barfs() {
    // to_vector() takes the list before the first destroy, so the loop doesn't walk a collection
    // it is changing.
    for (baby6_barf* b : rt::world().all<baby6_barf>().to_vector())
        b->destroy();
}

} // namespace

double dialog_box::panel_height() {
    rt::SpriteId s = rt::sprites().find(dialog_panel_sprite);
    return s == rt::no_sprite ? 112.0 : rt::sprites().get(s).height;
}

dialog_box* dialog_box::open(rt::Entity& opener, const std::string& text, const std::string& speaker_1,
                             const std::string& speaker_2) {
    auto* box = rt::world().create_on_layer<dialog_box>(0, 0, "FrontTop");
    box->dialog_text = text;
    box->character_1 = speaker_1;
    box->character_2 = speaker_2;
    box->the_parent = &opener;
    // The fields above must be set first: this event runs open_dialog, which reads character_1 and
    // adds the closing "|" to the text.
    box->user_event(0);
    return box;
}

// Cuts the paragraph into lines that, put end to end, give it back unchanged. With limit 5, "ab
// cdef gh" becomes "ab ", "cdef " and "gh". A line may hold limit + 1 characters when the last is
// the space: "abcde fg" gives "abcde " first. An empty paragraph gives one empty line, so the
// result is never an empty list.
std::vector<std::string> dialog_box::wrap(const std::string& paragraph, int limit) {
    limit = std::max(limit, 1);
    const auto L = static_cast<std::size_t>(limit);
    std::vector<std::string> lines;
    std::string rest = paragraph;
    while (rest.size() > L) {
        // The last space within the first L + 1 characters ends the line (and stays on it).
        std::size_t p = 0;
        // The loop condition guarantees more than L characters, so index L exists. Counting q from
        // 1 lets the unsigned loop end at 0.
        for (std::size_t q = L + 1; q >= 1; --q)
            if (rest[q - 1] == ' ') {
                p = q;
                break;
            }
        // A word longer than the line: break it hard at the limit.
        if (p == 0) p = L;
        lines.push_back(rest.substr(0, p));
        rest = rest.substr(p);
    }
    lines.push_back(rest);
    return lines;
}

// Fixed keys are settled before the boss table is asked, so an entry there can't override them. A
// boss marked own_voice still falls back on its listed voice unless the bank has its "_voice_a"
// sound, and an unknown key speaks as "kibbet".
std::string dialog_box::voice_for(const std::string& key, bool no_first_screech) {
    if (key == "baby1" || key == "baby2" || key == "baby3" || key == "baby4" || key == "baby5" ||
        key == "baby13" || key == "baby14")
        return "baby";
    if (key == "baby6") return no_first_screech ? "baby" : "baby6";
    if (key == "baby16") return "abom2";
    if (key == "burgurgular" || key == "baby12") return "boss";
    if (const BossInfo* b = boss_keyed(key)) {
        // This game's bosses speak with a voice of their own where the sound bank has one.
        if (b->own_voice && game_sounds().has(key + "_voice_a")) return key;
        return b->voice;
    }
    if (key == "momato") return "momato";
    return "kibbet";
}

// --- creation and opening ------------------------------------------------------------------------------

void dialog_box::on_create() {
    top = false;
    display_character_count = 0;
    current_page = 0;
    current_paragraph = 1;
    dialog_text_list.clear();
    stop_pad_vibration();
    alarm[1] = 24;
    // The panel sits just behind its portrait (depth 0) in the GUI pass.
    depth = 1;
    screen_width = global.screen_width;
    // The camera's height is the screen's; a room without a camera falls back on the shared value.
    camera* cam = rt::world().first<camera>();
    screen_height = cam ? cam->camera_height : global.screen_height;
    // Characters that make a sound. "#" is among them so that voice_step's filter lets it through
    // to the sigh.
    vowels_list = {"a", "e", "i", "o", "u", "y", "A", "E", "I", "O", "U", "Y", "#", "3", "2", "5", "0"};
}

void dialog_box::open_dialog() {
    // A second opening would add another "|", and with it an empty paragraph, and create a second
    // portrait and arrow.
    if (go) return;
    go = true;
    // Closes the last paragraph, since only text before a "|" counts as one: "A|B" becomes "A|B|",
    // two paragraphs.
    dialog_text += "|";
    margin = 48;
    global.dialog_box_open = true;

    // Hold the hero still: no steering, and a walk gives way to standing on the same side.
    if (kibbet* k = rt::world().first<kibbet>()) {
        k->hspeed = 0;
        k->left_touch_is_down = false;
        k->right_touch_is_down = false;
        // The no_sprite tests keep an unset walk sprite from matching a hero who has no sprite. If
        // he wasn't walking, idle stays no_sprite and his image is left alone.
        rt::SpriteId idle = rt::no_sprite;
        if (k->sprite_index == k->s_walk_left && k->s_walk_left != rt::no_sprite)
            idle = k->s_idle_left;
        else if (k->sprite_index == k->s_walk_right && k->s_walk_right != rt::no_sprite)
            idle = k->s_idle_right;
        if (idle != rt::no_sprite) {
            k->sprite_index = idle;
            k->image_index = 0;
        }
    }

    // When max_width caps the panel, the spare width is split evenly between both sides. On a 416
    // px view with max_width at least 368, the panel is 368 wide, marginx is 0, and a line holds
    // (368 - 96) / 16 = 17 characters.
    panel_width = std::min(screen_width - 48, max_width);
    marginx = std::max(0.0, screen_width - 48 - panel_width) * 0.5;
    image_xscale = panel_width / 16;
    panel_x = panel_edge + marginx;
    panel_y = screen_height - (panel_height() + panel_edge);
    // At least one character per line, however narrow the view.
    line_limit = std::max(1, static_cast<int>(std::floor((panel_width - 96) / 16)));

    // Set before the portrait is shown, because plain_image() builds its name from character.
    character = character_1;
    auto* p = rt::world().create_on_layer<portrait>(panel_x, panel_y, "FrontTop");
    p->depth = 0;
    p->show(plain_image());
    portrait_entity = p;
    auto* a = rt::world().create_on_layer<down_arrow>(panel_x + panel_width - 32,
                                                      panel_y + panel_height() - 24, "FrontTop");
    a->depth = -3;
    down_arrow_entity = a;

    start = true;
    // With the first screech already spent, no_first_screech sends baby6 through the ordinary
    // vowel sounds in voice_step instead of screech_rules.
    if (room_rules().first_screech_spent) {
        screech = true;
        no_first_screech = true;
    }
}

// --- the frame -----------------------------------------------------------------------------------------

int dialog_box::line_length(int index) const {
    // An index outside the list counts as 0, so callers can add the line before or after the
    // current one without checking that it exists.
    if (index < 0 || index >= static_cast<int>(dialog_text_list.size())) return 0;
    return static_cast<int>(dialog_text_list[static_cast<std::size_t>(index)].size());
}

int dialog_box::paragraph_count() const {
    // The text ends with the "|" that the open appended; what follows the last "|" is dropped.
    return static_cast<int>(std::count(dialog_text.begin(), dialog_text.end(), '|'));
}

// Splits the whole text again for each paragraph and wraps the one current_paragraph names,
// counting from 1. A number out of range wraps an empty text, which still leaves one line.
// advance_dialog clears lines_ready to have this run on the next step.
void dialog_box::prepare_lines() {
    std::vector<std::string> paragraphs;
    std::string cur;
    for (char c : dialog_text) {
        if (c == '|') {
            paragraphs.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    const int i = current_paragraph - 1;
    const std::string text = (i >= 0 && i < static_cast<int>(paragraphs.size()))
                                 ? paragraphs[static_cast<std::size_t>(i)]
                                 : std::string();
    dialog_text_list = wrap(text, line_limit);
    lines_ready = true;
}

// Finds the character the count points at, in the first visible line or, past its end, in the
// second. With a first line of 5, count 3 reads its 3rd character and count 8 reads the 2nd of the
// next line (8 - 5 - 1). Count 0 reads the first, through char_at's lower bound.
void dialog_box::examine_character() {
    const int n = display_character_count;
    const int len1 = line_length(current_page);
    if (n <= len1) {
        last_character = current_page < static_cast<int>(dialog_text_list.size())
                             ? char_at(dialog_text_list[static_cast<std::size_t>(current_page)], n)
                             : "";
    } else {
        const int second = current_page + 1;
        last_character = second < static_cast<int>(dialog_text_list.size())
                             ? char_at(dialog_text_list[static_cast<std::size_t>(second)], n - len1 - 1)
                             : "";
    }
}

// Sentences start high: sentence_pitch is set to 6 and spaces wear it down, and voice_step uses
// the high sounds while it is above 0. This runs per step, not per character. At normal pace a
// space is seen on two steps and costs 2, so the high part lasts about three words, or six with
// the button held.
void dialog_box::update_pitch() {
    if (last_character == "." || last_character == "!" || last_character == "?" || start) {
        start = false;
        sentence_pitch = 6;
    }
    if (last_character == " " && sentence_pitch > 0) --sentence_pitch;
}

void dialog_box::on_step() {
    if (go) {
        if (!lines_ready) prepare_lines();
        character_voice = voice_of(character);

        if (!dialog_text_list.empty()) {
            if (text_scrolling_up) {
                // While scrolling, the visible lines are the previous and the current one. The
                // count still equals their sum from before the scroll, so no typing happens until
                // the delay runs out.
                total_text_length = line_length(current_page - 1) + line_length(current_page);
                if (--text_scrolling_up_delay <= 0) {
                    text_scrolling_up = false;
                    text_scrolling_up_delay = 0;
                    // The former second line now stands complete as the first line.
                    display_character_count = line_length(current_page);
                }
            } else {
                total_text_length = line_length(current_page) + line_length(current_page + 1);
                examine_character();
                update_pitch();
                // True once the last line is on show. With three lines, page 0 gives 2 >= 3 and
                // another scroll is needed; page 1 gives 3 >= 3 and the paragraph ends. A
                // paragraph of one or two lines ends on page 0. The flags are set while typing
                // still runs, so advance_dialog checks the count before using them.
                if (current_page + 2 >= static_cast<int>(dialog_text_list.size())) {
                    if (current_paragraph >= paragraph_count())
                        last_page = true;
                    else
                        end_of_paragraph = true;
                }
            }

            if (display_character_count >= total_text_length && !text_scrolling_up && !last_page) {
                if (down_arrow* a = down_arrow_entity.get())
                    a->sprite_index =
                        rt::sprites().require(page_down_flash ? down_arrow_hidden_sprite : down_arrow_sprite);
                // The "~" hook: signals the stage controller once in the box's life.
                const int second = current_page + 1;
                // Only a "~" in the second visible line counts, and only after both lines are
                // typed out. The enclosing test leaves out the last page of the dialog, so a "~"
                // there sends no signal.
                if (!action_text_actioned && second < static_cast<int>(dialog_text_list.size()) &&
                    dialog_text_list[static_cast<std::size_t>(second)].find('~') != std::string::npos) {
                    action_text_actioned = true;
                    if (const rt::TypeInfo* t = stage::logic_type.find()) rt::world().user_event_all(*t, 1);
                }
            }

            // Comes before the typing because, for baby6, it can clear no_first_screech, which
            // voice_step tests in the same step.
            update_portrait_image();

            // The stagger flips between 0 and 1 each step, so one character appears every two
            // steps, or every step while the button is held.
            if (display_character_count < total_text_length &&
                (character_count_stagger == 1 || button_is_down)) {
                ++display_character_count;
                voice_step();
            }
            character_count_stagger = 1 - character_count_stagger;
        }
    }
    read_confirm_input();
}

// button_is_down is a latch: the press that advances the dialog goes on to speed up the typing
// until release. The release is handled after the press, so a tap that begins and ends within one
// step doesn't leave the latch set.
void dialog_box::read_confirm_input() {
    auto& in = rt::world().input();
    const int pad = global.pad();
    const rt::PadButton confirm =
        global.console_mode == console_switch ? rt::PadButton::FaceRight : rt::PadButton::FaceDown;
    const bool pressed = in.pad_pressed(pad, confirm) || (global.mobile && in.touch(0).pressed) ||
                         in.key_pressed(rt::Key::Space);
    const bool released = in.pad_released(pad, confirm) || (global.mobile && in.touch(0).released) ||
                          in.key_released(rt::Key::Space);
    if (pressed && !button_is_down) {
        user_event(2);
        button_is_down = true;
    }
    if (released) button_is_down = false;
}

void dialog_box::advance_dialog() {
    if (!go || closing) return;
    // A press during typing doesn't turn the page; it only speeds the text up through the latch.
    if (display_character_count < total_text_length) return;

    if (last_page) {
        // closing makes further presses return early, so they can't restart the delay before alarm
        // 11.
        closing = true;
        alarm[11] = 12;
        return;
    }
    if (end_of_paragraph) {
        // Must run before character changes hands below, since the rule is for the speaker who has
        // just finished.
        if (character == "baby6") paragraph_end_rule();
        end_of_paragraph = false;
        ++current_paragraph;
        lines_ready = false;
        dialog_text_list.clear();
        display_character_count = 0;
        current_page = 0;
        text_scrolling_up = false;
        text_scrolling_up_delay = 0;
        page_down_flash = false;
        start = true;
        voice_off = false;
        if (down_arrow* a = down_arrow_entity.get())
            a->sprite_index = rt::sprites().require(down_arrow_hidden_sprite);
        // With one speaker in both fields the name stays the same, but the panel still moves to
        // the other edge of the screen for each paragraph.
        character = character == character_1 ? character_2 : character_1;
        if (portrait* p = portrait_entity.get()) p->show(plain_image());
        top = !top;
        place_companions();
        return;
    }
    // Moves on by one line, not two: the second visible line becomes the first, and the next one
    // is typed under it.
    ++current_page;
    text_scrolling_up = true;
    text_scrolling_up_delay = scroll_frames;
    if (down_arrow* a = down_arrow_entity.get())
        a->sprite_index = rt::sprites().require(down_arrow_hidden_sprite);
}

// Removes every portrait and arrow in the world, not just this box's own. dialog_box_open drops
// before the opener's user event 0, so that handler finds the dialog already marked closed. An
// opener that no longer exists is skipped.
void dialog_box::close_dialog() {
    for (portrait* p : rt::world().all<portrait>().to_vector())
        p->destroy();
    for (down_arrow* a : rt::world().all<down_arrow>().to_vector())
        a->destroy();
    global.dialog_box_open = false;
    if (rt::Entity* parent = the_parent.get()) parent->user_event(0);
    stop_pad_vibration();
    destroy();
}

void dialog_box::on_user(int n) {
    switch (n) {
    case 0:
        open_dialog();
        break;
    case 1: // reset the reading state
        current_paragraph = 1;
        current_page = 0;
        display_character_count = 0;
        dialog_text_list.clear();
        lines_ready = false;
        break;
    case 2:
        advance_dialog();
        break;
    default:
        break;
    }
}

void dialog_box::on_alarm(int n) {
    switch (n) {
    case 1:
        // Rearms itself from creation on, but the flash flips only once the dialog is open. The
        // arrow is shown for 24 steps and hidden for 24.
        alarm[1] = 24;
        if (go) page_down_flash = !page_down_flash;
        break;
    case 2:
        stop_pad_vibration();
        break;
    case 11:
        close_dialog();
        break;
    default:
        break;
    }
}

// --- placement -----------------------------------------------------------------------------------------

void dialog_box::place_companions() {
    panel_x = panel_edge + marginx;
    // With a panel 112 px high, the lower position is screen_height - 136.
    panel_y = top ? panel_edge : screen_height - (panel_height() + panel_edge);
    if (portrait* p = portrait_entity.get()) {
        p->x = panel_x;
        p->y = panel_y;
    }
    if (down_arrow* a = down_arrow_entity.get()) {
        a->x = panel_x + panel_width - 32;
        a->y = panel_y + panel_height() - 24;
    }
}

void dialog_box::on_begin_step() {
    if (portrait* p = portrait_entity.get()) {
        p->x = panel_x;
        p->y = panel_y;
    }
}

void dialog_box::on_end_step() {
    if (go) place_companions();
}

// --- voices and portraits ------------------------------------------------------------------------------

std::string dialog_box::plain_image() const {
    return "portrait_" + character;
}

// Runs once per typed character. After a vowel sounds, skip_speech swallows the next call, so
// sounds don't crowd together; a "#" is never swallowed.
void dialog_box::voice_step() {
    if (skip_speech && last_character != "#") {
        skip_speech = false;
        return;
    }
    if (character == "baby6" && !no_first_screech) {
        screech_rules();
        return;
    }
    if (std::find(vowels_list.begin(), vowels_list.end(), last_character) == vowels_list.end()) return;
    skip_speech = true;
    if (last_character == "#") {
        // A sigh silences the voice for the rest of the paragraph; advance_dialog clears the flag
        // for the next one.
        voice_off = true;
        play_effect(rt::digits_of(rt::world().room_name()) > 50 ? "fart" : "sigh");
        return;
    }
    if (voice_off) return;
    // Once the sentence's high start is used up, four plain sounds are followed by one high one.
    // The name is put together from its parts, for example "momato_voice_a_high".
    bool high = false;
    if (sentence_pitch > 0) {
        high = true;
    } else if (pitch_jump_count < 4) {
        ++pitch_jump_count;
    } else {
        pitch_jump_count = 0;
        high = true;
    }
    play_effect(character_voice + "_voice_" + vowel_of(last_character) + (high ? "_high" : ""));
}

void dialog_box::vibrate_screech() {
    if (global.ps5) {
        rumble("Screech"); // the controller tests the vibration setting itself
    } else if (global.vibrate) {
        // A vibration the player switched off stays off; the shake goes to the player's own pad.
        vibrate_pad(0.4, 0.4);
        // Ends the vibration in on_alarm after 72 steps; the rumble branch sets no such alarm.
        alarm[2] = 72;
    }
}

// Called for each character baby6 types while no_first_screech is off, so the flags are what keep
// each outburst to a single one. In rooms numbered above 100 a second barf can follow, but only
// after paragraph_end_rule has set screech2_go. In other rooms there is just the screech.
void dialog_box::screech_rules() {
    const int room_number = rt::digits_of(rt::world().room_name());
    auto barf_at_baby = [] {
        if (rt::Entity* b = goal_sibling()) {
            b->sprite_index = rt::sprites().require(baby6_left_barf_sprite);
            auto* barf = rt::world().create<baby6_barf>(b->x - 14, b->y, b->depth - 1);
            (void)barf;
        }
    };
    if (room_number > 100) {
        if (!screech) {
            screech = true;
            vibrate_screech();
            if (room_rules().screech_without_barf) {
                play_effect(screech_sound);
            } else {
                puke = true;
                play_effect(barf_sound);
                barf_at_baby();
            }
        } else if (!screech2 && screech2_go) {
            screech2 = true;
            puke = true;
            vibrate_screech();
            play_effect(barf_sound);
            barf_at_baby();
        }
    } else if (!screech) {
        screech = true;
        vibrate_screech();
        play_effect(screech_sound);
    }
}

// Outside "kibbet3" this rearms the screech for baby6's next paragraph. That holds even where the
// first was spent: with screech false, update_portrait_image shows the talking portrait and clears
// no_first_screech, and voice_step then reaches screech_rules. In "kibbet3" it unlocks the second
// barf instead.
void dialog_box::paragraph_end_rule() {
    if (global.current_game != "kibbet3")
        screech = false;
    else if (screech)
        screech2_go = true;
}

void dialog_box::update_portrait_image() {
    portrait* p = portrait_entity.get();
    if (!p) return;
    const std::string plain = plain_image();
    const std::string talking = plain + "_speak";
    const std::string blink = plain + "_blink";
    if (display_character_count >= total_text_length) {
        // A blink is left to finish; any other image goes back to plain. Leaving the barf portrait
        // also restores the baby's own sprite and removes the barfs, so the scene is tidy before
        // the next page.
        if (p->shown != plain && p->shown != blink) {
            if (p->shown == "portrait_baby6_barf") {
                if (rt::Entity* b = goal_sibling())
                    b->sprite_index = rt::sprites().require(baby6_left_sprite);
                destroy_all_barfs();
            }
            p->show(plain);
        }
        return;
    }
    // Returning here avoids showing the same image again on every typing step. It also keeps baby6
    // talking for the rest of the page after the screech has set its flag.
    if (p->shown == talking) return;
    if (character == "baby6") {
        if (global.current_game != "kibbet3") {
            if (!screech) {
                p->show(talking);
                no_first_screech = false;
            } else {
                p->show(plain);
            }
        } else {
            // voice_step sets puke after this call, so the barf portrait appears one step after
            // the sound.
            p->show(puke ? "portrait_baby6_barf" : plain);
        }
        return;
    }
    p->show(talking);
}

// --- drawing -------------------------------------------------------------------------------------------

void dialog_box::on_draw(rt::Canvas&) {} // the panel lives in the GUI pass

void dialog_box::on_draw_gui(rt::Canvas& c) {
    // Nothing is drawn until the first character has been typed.
    if (!go || display_character_count <= 0) return;
    const bool smooth = c.linear_filter();
    c.set_linear_filter(smooth_scaling());
    if (sprite_index != rt::no_sprite)
        c.draw_sprite_ext(sprite_index, 0, panel_x, panel_y, panel_width / 16, 1, 0, 0xFFFFFF, 1);

    c.set_font(dialog_font());
    c.set_halign(rt::HAlign::Left);
    c.set_valign(rt::VAlign::Top);
    const double tx = panel_x + portrait_room;
    auto line = [this](int i) {
        return (i >= 0 && i < static_cast<int>(dialog_text_list.size()))
                   ? dialog_text_list[static_cast<std::size_t>(i)]
                   : std::string();
    };
    auto shadowed = [&c](double x, double y, const std::string& s) {
        const std::string shown = without_sighs(s);
        c.set_colour(0x000000);
        c.draw_text(x + 2, y + 2, shown);
        c.set_colour(0xFFFFFF);
        c.draw_text(x, y, shown);
    };
    if (text_scrolling_up) {
        shadowed(tx, panel_y + 14, line(current_page - 1));
        shadowed(tx, panel_y + 42, line(current_page));
    } else {
        const std::string first = line(current_page);
        const std::string second = line(current_page + 1);
        const int n = display_character_count;
        const int len1 = static_cast<int>(first.size());
        // Drawing runs one character ahead of the count: with 10 characters in the first line,
        // count 3 shows 4, and count 11 shows all 10 plus 2 of the second line. substr stops at
        // the end of the string, so the extra one does no harm.
        shadowed(tx, panel_y + 22, first.substr(0, static_cast<std::size_t>(std::min(len1, n) + 1)));
        if (n > len1) shadowed(tx, panel_y + 50, second.substr(0, static_cast<std::size_t>(n - len1 + 1)));
    }
    c.set_colour(0xFFFFFF);
    // Puts back the filter setting found on entry, so the dialog's smoothing doesn't carry over to
    // later drawing.
    c.set_linear_filter(smooth);
}
