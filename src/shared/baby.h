#pragma once
// The goal sibling `baby`: the hero's lost brother or sister at the end of a level. The hero walks to it,
// sets its alarm 0 (open_goal_dialog) 36 frames after standing beside it; the conversation's close runs
// its user event 0 (finish_goal_dialog), which completes the level, or starts the scripted exit its
// room's rule names.
//
// Level data: `talk_first` (true), `left` (true), `dialog_text` ("DEFAULT"), `alt_dialog_text` ("").
// This is its public header, read by earlier folders; its behaviour is built in src/level/.
#include "runtime/entity.h"

#include <string>

namespace goal {
constexpr int alarm_open_goal_dialog = 0;
constexpr int ev_finish_goal_dialog = 0;

// The sibling's type for a level number (1..6, 14, 16, 17 the father; 18 the son in possum mode).
int baby_type_for(int level_number, bool possum_mode);
// Types 14, 16, 17 and 18 stand 30 px higher than placed.
bool baby_type_raised(int type);
// Speaker key of a sibling type in conversations: "baby<N>", "kibbet" for 17, "kj" for 18.
std::string baby_speaker_key(int type);
// The hero's speaker key: "kibbet" in possum mode, else "kj".
std::string hero_speaker_key(bool possum_mode);
// Sprite name: "baby<N>_left" or "baby<N>_right".
std::string baby_sprite_name(int type, bool left);
// The possum-mode rewording of a conversation ("Dad" and "KJ" swapped, "DAD" to "KJ", "dad" to "son").
std::string possum_reword(std::string text);
} // namespace goal

class baby : public rt::Entity {
  public:
    // Level data.
    bool talk_first = true;
    bool left = true;
    std::string dialog_text = "DEFAULT";
    std::string alt_dialog_text;

    // Own state.
    int baby_type_number = 1;
    bool hide = false;
    bool dialog_complete = false;
    bool fly_up = false;
    bool gravity_on = false;
    bool on_ground = false;
    double gravity_speed = 0; // set at creation to 48 x stencyladjust

    void open_goal_dialog();
    void finish_goal_dialog();

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_collision(rt::Entity& updraft) override; // touching a fan's updraft (`fan_area`)
    void on_draw(rt::Canvas& c) override;

  private:
    void gravity_step();
};
