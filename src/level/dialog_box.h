#pragma once
// The conversation box. An opener creates it at (0, 0) on layer "FrontTop", sets `dialog_text`,
// `character_1`, `character_2` and `the_parent`, and runs its user event 0 (open). The box shows the
// text paragraph by paragraph beside the speaker's portrait, types it with the speaker's voice, waits for
// the confirm input between pages, and at its close runs user event 0 of `the_parent`.
//   user event 0: open (once)     user event 1: reset the reading state     user event 2: advance
//   alarm 11: close               alarm 1: arrow blink                      alarm 2: stop the screech rumble
#include "runtime/world.h"

#include <string>
#include <vector>

class portrait;
class down_arrow;

class dialog_box : public rt::Entity {
  public:
    // Set by the opener before user event 0.
    std::string dialog_text = "DEFAULT"; // paragraphs separated by "|"
    std::string character_1 = "kibbet";  // speaker of paragraphs 1, 3, 5 ...
    std::string character_2 = "baby1";   // speaker of paragraphs 2, 4, 6 ...
    rt::Ref<rt::Entity> the_parent;      // its user event 0 runs at the close

    // Reading state.
    bool go = false;      // opened
    bool closing = false; // the last page was confirmed; the close is pending
    int current_paragraph = 1;
    std::string character;                     // speaker key of the paragraph shown
    bool top = false;                          // the panel stands at the top of the screen
    std::vector<std::string> dialog_text_list; // wrapped lines of the paragraph shown
    bool lines_ready = false;
    int current_page = 0; // index of the first of the two visible lines
    int display_character_count = 0;
    int total_text_length = 0;
    bool text_scrolling_up = false;
    int text_scrolling_up_delay = 0;
    bool last_page = false;
    bool end_of_paragraph = false;
    int character_count_stagger = 0;
    bool button_is_down = false;
    bool page_down_flash = false;
    bool action_text_actioned = false;

    // Layout (view pixels), fixed at the open.
    double screen_width = 960;
    double screen_height = 540;
    double max_width = 912;
    double margin = 48;
    double marginx = 0;
    double panel_width = 912; // w
    double panel_x = 24, panel_y = 0;
    int line_limit = 51;

    rt::Ref<portrait> portrait_entity;
    rt::Ref<down_arrow> down_arrow_entity;

    // Voice state.
    std::vector<std::string> vowels_list;
    std::string character_voice = "kibbet";
    std::string last_character;
    bool start = false;
    int sentence_pitch = 0;
    int pitch_jump_count = 0;
    bool skip_speech = false;
    bool voice_off = false;
    bool screech = false, screech2 = false, screech2_go = false, puke = false, no_first_screech = false;

    // Creates a box for `opener`, hands it the conversation and opens it. The usual way to talk.
    static dialog_box* open(rt::Entity& opener, const std::string& text, const std::string& speaker_1,
                            const std::string& speaker_2);

    // Splits one paragraph into lines of at most `limit` characters plus the breaking space. A word longer
    // than the limit is broken hard, so narrow views never stall the wrap.
    static std::vector<std::string> wrap(const std::string& paragraph, int limit);
    // The voice that speaks for a speaker key.
    std::string voice_of(const std::string& key) const { return voice_for(key, no_first_screech); }
    // The same for any box: "baby6" talks with the siblings' voice while `no_first_screech` holds.
    static std::string voice_for(const std::string& key, bool no_first_screech);
    // Height of the panel image.
    static double panel_height();

    void on_create() override;
    void on_begin_step() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_draw(rt::Canvas& c) override;
    void on_draw_gui(rt::Canvas& c) override;

  private:
    void open_dialog();
    void advance_dialog();
    void close_dialog();
    void read_confirm_input();
    void prepare_lines();
    void examine_character();
    void update_pitch();
    void voice_step();
    void screech_rules();
    void vibrate_screech();
    void update_portrait_image();
    void paragraph_end_rule();
    void place_companions();
    int line_length(int index) const;
    int paragraph_count() const;
    std::string plain_image() const;
};
