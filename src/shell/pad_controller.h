#pragma once
// One per connected pad on the Switch (console_switch): the pad that was used last becomes the player's.
#include "runtime/async.h"
#include "runtime/entity.h"

#include <string>

class pad_controller : public rt::Entity {
  public:
    int mPadId = 0;
    int mState = 0; // 0 new, 1 running, 2 to be removed
    int mType = 1;  // 1 handheld, 2 Pro Controller, 4 two Joy-Cons together, 8 left Joy-Con, 16 right Joy-Con
    bool mJoyCons[2] = {false, false}; // left and right half of a type-4 pad connected
    std::string description;           // as the pad reported it on arrival (a lost pad reports none)

    void on_step() override;
    void on_draw(rt::Canvas&) override {}
    void refresh_joycons();
};

// Whether a pad is in use: any button held or its left stick pushed more than 0.4 to a side.
bool pad_in_use(int slot);

// Follows a pad's arrival ("gamepad discovered") or loss ("gamepad lost") on the Switch.
void follow_switch_pad_event(const rt::AsyncEvent& e);
