#pragma once
// The characters that carry the hero: the walking burglar (always walks right), Momato (bounces the rider
// on every landing) and the flying burglar (flies right, kept aloft by the rider's flaps). The hero boards
// one on touch, tweens onto it and sets its alarm 4 (`seat_rider`) to 12; from then on the hero carries
// the mount under itself every end step, until a `ride_end` marker ends the ride.
//   alarm 4  seat_rider         seats the hero: riding, on the ground, at (x, y - 58), ride image
//   alarm 5  clear the hero's no_ground_puffs, 18 frames after seating
// Momato:  alarm 7 end_mount_squash (set to 6 by the rider's landing bounce).
// Flying burglar: user event 1 flap_flying_mount (run by the rider's flap).
// This is its public header, read by earlier folders; its behaviour is built in src/objects/.
#include "runtime/world.h"

#include <string>

class kibbet;

class mount_base : public rt::Entity {
  public:
    enum : int { al_seat_rider = 4, al_clear_ground_puffs = 5 };
    bool go = false;
    rt::Ref<rt::Entity> in_arrow; // the bobbing arrow over a waiting mount (none when not made)
    bool met_hero = false;        // the hero has touched it

    void on_alarm(int n) override;
    // The hero's first touch removes the arrow; burglar kinds kill their rider on a hazard, setting the
    // side of the bounce first.
    void on_collision(rt::Entity& other) override;

  protected:
    virtual void seat_rider(kibbet& rider);
    virtual void meet_hero();
};
RT_CODE_BASE(mount_base, rt::Entity);

class burgurgular : public mount_base {
  public:
    void show_walk_right();
    void show_idle();

  protected:
    void seat_rider(kibbet& rider) override;
};

class momato : public mount_base {
  public:
    enum : int { al_end_mount_squash = 7 };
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
    void on_alarm(int n) override;

  protected:
    void seat_rider(kibbet& rider) override;
};

class k4_fly_burgurgular : public mount_base {
  public:
    enum : int { ev_flap_flying_mount = 1 };
    // Level data.
    static const char* const greeting; // its own conversation, unless the room gives one
    bool talk_first = true;
    std::string dialog_text = greeting;
    std::string alt_dialog_text;
    // Own state.
    bool go2 = false;
    int flap_puffs_left = 0; // further puff bursts of the last flap, one every 3 frames

    void show_fly_right();
    void show_idle_left();
    void flap_flying_mount();

    void on_create() override;
    void on_alarm(int n) override;
    void on_user(int n) override;

  protected:
    void seat_rider(kibbet& rider) override;
    void meet_hero() override; // also takes off, its engine looping

  private:
    void flap_puffs();
};

// Where a ride ends: a marker without behaviour of its own.
class ride_end : public rt::Entity {};

// The looping engine sound of the flying burglar.
inline constexpr const char* flyburg_sound = "flyburg";
