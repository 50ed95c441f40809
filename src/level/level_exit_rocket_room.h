#pragma once
// The rocket room: a scripted exit that lifts the hero and the sibling off in a rocket. Nothing in this
// build starts it (its rooms belong to an earlier game); user event 0 launches it.
#include "runtime/world.h"

namespace exits {
constexpr int rocket_ev_launch = 0;
} // namespace exits

class rocket_room_door : public rt::Entity {
  public:
    void on_create() override;
};

class rocket_room_fire : public rt::Entity {
  public:
    void on_create() override;
};

class rocket_room_debris : public rt::Entity {
  public:
    void on_create() override;
    void on_step() override;
};

class rocket_room : public rt::Entity {
  public:
    bool shaking = false;
    bool exit_go = false;
    double player_offset_x = 0, player_offset_y = 0;
    double baby_offset_x = 0, baby_offset_y = 0;
    bool rising = false;
    bool progress_done = false;
    rt::Ref<rocket_room_fire> fire;

    void launch_rocket_room();

    void on_create() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_step() override;
    void on_end_step() override;
};
