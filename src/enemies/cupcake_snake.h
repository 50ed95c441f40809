#pragma once
// The cupcake snake: a head and a row of body segments that all run the same path, each segment starting a
// tenth of a second after the one in front of it, so the head's motion travels down the body as a wave.
// Every part is a path mover with its own speed tracker. Touching any part kills the hero. A head that
// waits (`touch_to_start`) holds its body still until a movement trigger runs its start_mover.
#include "enemies/enemy_toolkit.h"
#include "hazards/path_runner.h"

#include <vector>

class cupcake_snake_part : public path_category<enemy_danger> {
  public:
    enum : int {
        al_path_step = 0 // the next step of the path (the head sets a segment's first)
    };
    static PathOptions path_options();
    void on_alarm(int n) override;
    void on_end_step() override;
};
RT_CODE_BASE(cupcake_snake_part, enemy_danger);

class cupcake_snake_body;

class cupcake_snake : public cupcake_snake_part {
  public:
    enum : int {
        ev_start_mover = 0 // user event: a movement trigger starts a waiting head and its body
    };
    // Level data.
    bool left = true;  // faces left, the body trailing to its right
    double length = 5; // body segments
    // The segments in order from the head, kept until the head starts them.
    std::vector<rt::Ref<cupcake_snake_body>> body;

    void on_create() override;
    void on_user(int n) override;

  private:
    // The first segment runs its first step `first` frames from now, each further one 6 frames later.
    void start_body(double first);
};

class cupcake_snake_body : public cupcake_snake_part {
  public:
    void on_create() override;
};
