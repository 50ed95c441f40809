#pragma once
// Pieces of the second and third games' endings.
//
// `ending_exit_baby_k2`: a child that has left the second ending's pile; its child gives it its image. It
// falls to the ground line and runs off to the nearer side of the view.
#include "runtime/world.h"

class ending_exit_baby_k2 : public rt::Entity {
  public:
    static constexpr double ground_y = 9856;
    bool running = false;
    void on_step() override;
};
