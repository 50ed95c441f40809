#pragma once
// Saws and spiked balls: small hazards that stay put, run a path (with `set_path` set and `rotator_object`
// cleared by the level), or ride a rotator's or swing's arm as its end pieces. The two kinds behave alike.
#include "hazards/path_runner.h"
#include "shared/hazards.h"
#include "shared/rotatee.h"

class path_hazard : public path_category<hazards>, public rotatee {
  public:
    // Carried by a pivot: its place about it this frame (the pivot's fields are the rotatee's).
    double rotate_actual_x = 0, rotate_actual_y = 0;
    double button_number = 0;

    enum : int { al_run_path_step = 0 };
    enum : int { ev_attach_to_rotator = 4 };

    static PathOptions options();
    void on_create() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_step() override;
    void on_end_step() override;
    void set_rotator_object(bool on) override { rotator_object = on; }
    void set_rotate_actual(double left, double top) override {
        rotate_actual_x = left;
        rotate_actual_y = top;
    }
};
RT_CODE_BASE(path_hazard, hazards);

class saw : public path_hazard {};
class spiked_ball : public path_hazard {};
