#pragma once
// Saws and spiked balls: small hazards that stay put, run a path (with `set_path` set and `rotator_object`
// cleared by the level), or ride a rotator's or swing's arm as its end pieces. The two kinds behave alike.
#include "hazards/path_runner.h"
#include "shared/categories.h"

class path_hazard : public path_category<hazards> {
  public:
    // Carried by a pivot: what the pivot writes, and the piece's place about it.
    rt::Ref<rt::Entity> rotate_origin_actor;
    double rotate_speed = 0;     // hundredths of a degree per frame
    double rotate_distance = 0;  // from the pivot's centre to the piece's centre
    double rotate_direction = 0; // radians, 0 to the right, pi/2 straight down
    double rotate_distance_x = 0, rotate_distance_y = 0;
    double rotate_actual_x = 0, rotate_actual_y = 0;
    double step_seconds = 0.01;
    // The pendulum of a swing.
    bool pause = false;
    bool can_change_direction = true;
    double start_y = 0;
    double target_speed = 0;
    double button_number = 0;

    enum : int { al_run_path_step = 0, al_end_pause = 1, al_allow_reversal = 2 };
    enum : int { ev_attach_to_rotator = 4 };

    static PathOptions options();
    void on_create() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_step() override;
    void on_end_step() override;

  private:
    void place_on_pivot(rt::Entity& pivot);
};
RT_CODE_BASE(path_hazard, hazards);

class saw : public path_hazard {};
class spiked_ball : public path_hazard {};
