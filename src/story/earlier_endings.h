#pragma once
// Pieces of the second and third games' endings.
//
// The end sequence both endings share: E, N and D drop in, two bars close over the view, and the
// collection's title follows (`run_end_sequence`, one step an alarm of its owner: the burglar's in the
// second ending, the helicopter's in the third).
//
// `ending_burgurgular`: the burglar of the second ending, spinning in the sky until the dad sends it
// falling; it lands with a big thud, walks right, spins the sign and starts the end sequence.
//
// `helicopter`: the helicopter of the third ending, hovering over the water, its sound loudest level
// with the view's centre.
//
// `ending_exit_baby_k2`: a child that has left the second ending's pile; its child gives it its image. It
// falls to the ground line and runs off to the nearer side of the view.
#include "runtime/world.h"

namespace endings {
constexpr int end_sequence_steps = 5;
// The delay of each step of the end sequence from the one before: E at 0, N at 12, D at 24, the bars at
// 270, the title at 360.
constexpr int end_sequence_gap[end_sequence_steps] = {0, 12, 12, 246, 90};
// Runs step `step` (0 to 4); `stop_sound` stops every sound before the title.
void run_end_sequence(int step, bool stop_sound);
} // namespace endings

class ending_burgurgular : public rt::Entity {
  public:
    static constexpr double step_x = 989; // where the ground steps down from 9815 to 9825
    double ground = 9815;
    double gravity_speed = 40 * 0.1749993;
    bool end_bit = false;
    bool on_ground = false, landed = false, passed_step = false, popped = false;
    bool thudded = false;
    double turning_speed = 0; // its spin; the dad stops it when he sends it falling
    rt::Ref<rt::Entity> sign;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
};

class helicopter : public rt::Entity {
  public:
    bool hover = false;
    double hover_distance = 32;
    bool up = false; // false: the next leg goes down
    void on_create() override;
    void on_alarm(int n) override;
    void on_destroy() override;
};

class ending_exit_baby_k2 : public rt::Entity {
  public:
    static constexpr double ground_y = 9856;
    bool running = false;
    void on_step() override;
};
