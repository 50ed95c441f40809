#pragma once
// The hopping child of the story scenes and endings: it falls until it lands, crouches for 6 frames,
// hops, and lands again. Its scene steers it through a few fields: `stop` ends the cycle at the next
// landing, `surprised` ends it with an exclamation mark, `back_and_forth` makes it hop in place turning at
// every hop, `go_left` / `go_right` keep it running, `balloon` and `bus` give it something to watch or
// board. Speeds, the landing test and its looks follow the name of its room and `current_game`.
//
// `cutscene_baby_sensor` is the turning double that shows the child in the second and third games'
// endings, where the child itself is invisible.
#include "runtime/world.h"

#include <string>

namespace baby_events {
constexpr int pile_landing = 10;
constexpr int leave_pile = 13;
constexpr int come_back_alarm = 9;
} // namespace baby_events

class cutscene_baby_sensor : public rt::Entity {
  public:
    double turning_speed = 0;
    void on_step() override;
};

class cutscene_baby : public rt::Entity {
  public:
    // Level data.
    bool bounce = false; // the hop latch
    bool back_and_forth = false;
    bool left = false;
    bool set_colour = false;
    double colour = 1;
    bool high_jump = false;
    bool delay_bounce = false;

    // Set at creation.
    std::string roomname;
    bool stop = false, stopped = false, surprised = false, exclamation_created = false, off_screen = false;
    bool go_left = false, go_right = false, on_ground = false, ground_check = false;
    double gravity_speed = 48 * 0.1749993;
    rt::Ref<rt::Entity> balloon, exclamation, helmet, bus;
    rt::Ref<cutscene_baby_sensor> sensor;
    double count = 0;
    double start_y = 0, end_y = 0;
    double turning_speed = 0;

    // The image of this child's colour with a suffix ("_right_jump", "_left_crouch", "_right", ...).
    rt::SpriteId image(const std::string& suffix) const;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_collision(rt::Entity& other) override;

  private:
    bool pile_room() const;
    bool ground_below() const;
    void generic_landing();
    void pile_landing();
    void land_on_pile();
    void hop();
    void come_back();
    void leave_pile();
    void board();
};
