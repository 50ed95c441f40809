#pragma once
// A hook hanging from a vine, carried by a swing or a path. A hanging hero follows it exactly.
// This is its public header, read by earlier folders; its behaviour is built in src/hazards/.
#include "runtime/world.h"
#include "shared/rotatee.h"

#include <string>

class vine_hook : public rt::Entity, public rotatee_piece {
  public:
    // The hook itself, or its speed tracker when it moves on a path string.
    rt::Ref<rt::Entity> speed_tracker;
    // Level data: a hook may travel a path of its own.
    std::string path_string = "empty";
    double move_speed = 0;
    double delay = 0;
    bool ease = false;
    bool touch_to_start = false;
    bool set_path = false; // read by riders

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
};
