#pragma once
// The bob source of the flying burglar: its y swings between 0 and 16 px, and its host adds that y to
// its own start height. A leg starts one frame after creation and then every 30 frames, each leg 24
// frames long, so the host rests 6 frames at each end.
#include "runtime/entity.h"

class intro_flyburg_hover : public rt::Entity {
  public:
    bool up = false; // the next leg goes up
    static constexpr double hover_distance = 16;
    void on_create() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas&) override {}
};
