#pragma once
// What a mount leaves behind. The hero's dismount replaces the mount by its finished form, which acts as a
// spring: a hero that falls onto it is launched up at 72 k. The hero's death while riding replaces the
// mount by its fallen form, which tumbles off the screen.
//
// The burglar hat ends a ride of the second game: the hero touching it sets its alarm 1 (`set_hat_goal`)
// to 6 and its alarm 0 (`burst_hat`) to 72; the finished burglar then talks, walks off to the left and
// completes the level once he has left the view.
// This is its public header, read by earlier folders; its behaviour is built in src/objects/.
#include "runtime/world.h"

class finished_mount : public rt::Entity {
  public:
    bool springing = false;

    void on_step() override;
    void on_alarm(int n) override;
};
RT_CODE_BASE(finished_mount, rt::Entity);

class burgurgular_done : public finished_mount {
  public:
    enum : int { al_check_left_view = 0, al_open_dialog = 1 };
    enum : int { ev_send_mount_away = 0 };
    bool dialog_complete = false;
    bool walking_away = false;

    void show_with_hat();
    bool showing_with_hat() const;
    void send_mount_away();

    void on_alarm(int n) override;
    void on_user(int n) override;
};

class momato_done : public finished_mount {
  public:
    bool facing_left = false;
    void face_left();
};

class k4_fly_burgurgular_done : public finished_mount {};

// Fallen forms, created on layer "CameraBounds" by the hero's death while riding.
class fallen_mount : public rt::Entity {
  public:
    void on_create() override;
    void on_step() override;
};
RT_CODE_BASE(fallen_mount, rt::Entity);
class burgurgular_dead : public fallen_mount {};
class k4_fly_burgurgular_dead : public fallen_mount {};
class momato_dead : public rt::Entity {};

// The hat of the second game's ground burglar and the carrier it falls onto.
class burgurgular_hat : public rt::Entity {
  public:
    enum : int { al_burst_hat = 0, al_set_hat_goal = 1 };
    bool go = false;

    void on_step() override;
    void on_alarm(int n) override;
};
class burgurgular_hat_x : public rt::Entity {};

// The conversation of the finished ground burglar before he walks off.
extern const char* const burgurgular_done_dialog;
