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
    enum : int { al_spring_back = 3 };
    bool springing = false; // in the squash after a bounce: a hero falling on it is stopped, not bounced

    void on_step() override;
    void on_alarm(int n) override;
};
RT_CODE_BASE(finished_mount, rt::Entity);

class burgurgular_done : public finished_mount {
  public:
    enum : int { al_check_left_view = 0, al_open_dialog = 1 };
    enum : int { ev_send_mount_away = 0 };
    bool dialog_complete = false; // the thank-you was opened
    bool exit_time = false;       // the level was completed
    bool walking_away = false;

    void show_idle_with_hat();
    bool walking_with_hat() const;
    void send_mount_away();

    void on_create() override;
    void on_alarm(int n) override;
    void on_user(int n) override;

  private:
    rt::SpriteId idle_hat_ = rt::no_sprite, walk_hat_ = rt::no_sprite;
};

class momato_done : public finished_mount {
  public:
    bool facing_left = false;
    void face_left();
    void on_create() override;
    void on_step() override;

  private:
    rt::SpriteId left_ = rt::no_sprite;
};

// Hovers 8 px down and up again, 24 frames each way, every 30 frames, for as long as it stays.
class k4_fly_burgurgular_done : public finished_mount {
  public:
    enum : int { al_hover = 0 };
    bool up = false;
    double hover_distance = 8;
    void on_create() override;
    void on_alarm(int n) override;
};

// Fallen forms, created on layer "CameraBounds" by the hero's death while riding: they hop, fall and
// blink (from 36 frames on, 3 frames hidden and 3 shown) until they leave the view.
class fallen_mount : public rt::Entity {
  public:
    enum : int { al_start_blink = 0, al_blink = 1 };
    double gravity_speed = 0; // the cap of the fall
    bool flash = false;       // blinking has begun
    bool flash_on = false;    // hidden in this phase of the blink

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas& c) override;
};
RT_CODE_BASE(fallen_mount, rt::Entity);
class burgurgular_dead : public fallen_mount {};
class k4_fly_burgurgular_dead : public fallen_mount {};
class momato_dead : public rt::Entity {};

// The hat of the walking burglar and the invisible carrier it falls onto. The hero's touch sets its
// alarm 1 (`set_hat_goal`) to 6 and alarm 0 (`burst_hat`) to 72.
class burgurgular_hat_x : public rt::Entity {};
class burgurgular_hat : public rt::Entity {
  public:
    enum : int { al_burst_hat = 0, al_set_hat_goal = 1 };
    rt::Ref<burgurgular_hat_x> hat_x;
    bool go = false; // falling toward the carrier

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_destroy() override;
};
