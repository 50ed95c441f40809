#pragma once
// What every title screen shares (this game's, the collection's and the earlier games'): input refused
// for 30 frames and lost, the prompt blinking 12 frames on and 12 off (steady once a console user is
// chosen), the start taken once, and the console sign-in by which a pad's confirm release picks the
// playing pad. Each screen derives from it and says what its start does.
#include "runtime/entity.h"

#include <cstdint>
#include <string>

namespace titles {
// The start prompt of the platform mode (before an Xbox user is chosen).
std::string prompt_text();
} // namespace titles

class title_frame : public rt::Entity {
  public:
    std::string touch_to_start_text;
    std::string change_user_text = "} CHANGE USER";
    bool can_start = false;
    bool go = false;
    bool flash_on = false;
    bool settings_open = false; // written by this game's settings button and panel
    bool xbox_can_start = false;
    bool xbox_picture_set = false;
    bool showing_account_picker = false;

    // User event 0 of every title.
    static constexpr int ev_start = 0;
    // Frames from creation until a start is taken, and of each phase of the blink.
    static constexpr int refuse_frames = 30;
    static constexpr int blink_frames = 12;

    // The start (user event 0): each screen takes it once, and only while can_start.
    virtual void start() = 0;
    void on_user(int n) override;

  protected:
    // Alarms the frame uses: 0 input goes live, 1 the blink.
    enum { al_live = 0, al_blink = 1 };
    // Lowers the flags, chooses the prompt and arms the input and the blink.
    void open_frame();
    // Runs alarm al_blink's tick; true when n was one of the frame's alarms (al_live only raises can_start).
    bool frame_alarm(int n);
    // The pads' confirm releases: before a user is chosen each pad may become the playing pad (on Xbox
    // only a pad whose user is signed in, and the start waits for "{ START GAME"); after, the playing
    // pad's release starts.
    void read_pads();
    // The first step with a chosen user and no open picker takes the user's name and raises
    // `xbox_signed_in`, from when the global controller follows the user's sign-in.
    void fetch_user();
    // The chosen user's name at the view's top-left + (64, 24), once it is fetched. (This build has no
    // gamer pictures to draw at + (10, 10).)
    void draw_user(rt::Canvas& c, std::uint32_t colour = 0xFFFFFF) const;
    // Layer "transition" keeps to the view's top-left, "Background_2" to (view left + half the screen
    // width - 1204, view top).
    static void follow_view_layers();
    // On Xbox a chosen user's save data is bound; these titles also ask for the load then.
    virtual bool loads_on_sign_in() const { return true; }
    // The prompt is drawn: input is live, the blink is on, no popup is open.
    bool prompt_shown() const { return can_start && flash_on && !settings_open; }

  private:
    void choose_user(int pad);
};
RT_CODE_BASE(title_frame, rt::Entity);
