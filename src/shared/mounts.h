#pragma once
// The characters that carry the hero: the walking burglar (always walks right), Momato (bounces the rider
// on every landing) and the flying burglar (flies right, kept aloft by the rider's flaps). The hero boards
// one on touch, tweens onto it and sets its alarm 4 (`seat_rider`) to 12; from then on the hero carries
// the mount under itself every end step, until a `ride_end` marker ends the ride.
//   alarm 4  seat_rider         seats the hero: riding, on the ground, at (x, y - 58), ride image
//   alarm 5  clear the hero's no_ground_puffs, 18 frames after seating
// Momato:  alarm 7 end_mount_squash (set to 6 by the rider's landing bounce).
// Flying burglar: user event 1 flap_flying_mount (run by the rider's flap).
// Both greet the hero once per level (a dialog whose close runs their user event 0,
// `start_ride_after_dialog`); a retry skips the greeting once `momato_dialog_read` is set.
// This is its public header, read by earlier folders; its behaviour is built in src/objects/.
#include "runtime/world.h"

#include <string>

class kibbet;

// The bobbing arrow over a waiting mount: 4 px down and up again, 24 frames each way, every 30 frames.
class in_arrow : public rt::Entity {
  public:
    bool up = false;
    double hover_distance = 4;
    void on_create() override;
    void on_alarm(int n) override;
};

class mount_base : public rt::Entity {
  public:
    enum : int { ev_start_ride_after_dialog = 0 };
    enum : int { al_seat_rider = 4, al_clear_ground_puffs = 5 };
    bool go = false;
    rt::Ref<rt::Entity> in_arrow; // the bobbing arrow over a waiting mount (none once removed)
    bool met_hero = false;        // the hero has touched it
    // The greeting (the flying burglar and Momato).
    bool has_entered = false;     // the hero stood within its greeting box
    bool ready_to_talk = false;   // greet at the next step in which the hero stands on the ground
    bool dialog_complete = false; // the greeting was opened

    void on_create() override;
    void on_alarm(int n) override;
    // The hero's first touch removes the arrow; burglar kinds kill their rider on a hazard, setting the
    // side of the bounce first.
    void on_collision(rt::Entity& other) override;

  protected:
    virtual void seat_rider(kibbet& rider);
    virtual void meet_hero();
    // The greeting, run in the step of the kinds that greet: the box around the mount in which a hero
    // standing on the ground is greeted, the mount's speaker key and whether it speaks first.
    void greet(kibbet* hero, double box_dx, double box_dy, const char* key, bool talk_first,
               bool greeting_over, const std::string& text);
    // 12 frames after the greeting closes (or is skipped) it is over, for this retry and the next.
    void start_ride_after_dialog(int alarm_number);
    virtual void greeting_opens() {} // what the mount does to the hero as the greeting opens
    virtual bool may_talk() const { return true; }
};
RT_CODE_BASE(mount_base, rt::Entity);

class burgurgular : public mount_base {
  public:
    bool step_played = false; // a footstep of the current half of the walk has sounded

    void show_walk_right();
    void show_idle();

    void on_create() override;
    void on_step() override;

  protected:
    void seat_rider(kibbet& rider) override;

  private:
    rt::SpriteId walk_right_ = rt::no_sprite;
};

class momato : public mount_base {
  public:
    enum : int { al_end_mount_squash = 7, al_greeting_over = 8 };
    // Level data.
    bool talk = true;
    bool start_left = true;
    bool talk_first = true;
    std::string dialog_text = "hello|hello";
    std::string alt_dialog_text;
    // Own state.
    bool springing = false; // squashed by the rider's bounce

    void show_right();
    void show_left();
    bool showing_left() const;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;

  protected:
    void seat_rider(kibbet& rider) override;
    bool may_talk() const override { return talk; }

  private:
    rt::SpriteId left_ = rt::no_sprite, right_ = rt::no_sprite;
};

class k4_fly_burgurgular : public mount_base {
  public:
    enum : int { ev_flap_flying_mount = 1 };
    enum : int { al_hover = 6, al_end_mount_squash = 7, al_flap_puffs = 8, al_greeting_over = 9 };
    // Level data.
    bool talk_first = true;
    std::string dialog_text; // empty: its own greeting, data/conversations/k4_fly_burgurgular.txt
    std::string alt_dialog_text;
    // Own state.
    bool go2 = false; // the greeting is over (`go`: the hero has touched it)
    bool up = false;  // the next hover move goes up
    double hover_distance = 8;
    bool puffs = false; // a flap is under way: a burst of puffs every 3 frames

    void show_fly_right();
    void show_idle_left();
    void flap_flying_mount();

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;

  protected:
    void seat_rider(kibbet& rider) override;
    void meet_hero() override;      // also takes off, its engine looping
    void greeting_opens() override; // the hero stops to listen

  private:
    void flap_puffs();
};

// Where a ride ends: a marker without behaviour of its own.
class ride_end : public rt::Entity {};

// The looping engine sound of the flying burglar.
inline constexpr const char* flyburg_sound = "flyburg";
