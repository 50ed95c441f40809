#pragma once
// The swing: a pivot with one arm hanging straight down, swung like a pendulum (fast at the bottom, slow
// near the top, turning back just past the horizontal). A vine swing carries vine links and, as a rule,
// a vine hook the hero rides.
#include "runtime/world.h"
#include "shared/rotatee.h"

#include <string>
#include <vector>

class swing : public rt::Entity {
  public:
    // Level data.
    rt::TypeRef object_to_rotate = nullptr; // the end object's type; none builds nothing
    double chain_length = 8;                // arm length in steps of 16 px
    double rotate_speed = 100;              // base speed; its sign chooses the first way (positive: left)
    bool vine = false;                      // vine look and vine links
    bool alternate_spikes = false;          // read by rotators only
    double delay = 0;

    double object_width = 0, object_height = 0;
    std::vector<rt::Ref<rt::Entity>> object_list;
    bool even = false;

    void on_create() override;
};

// A vine link: a carried piece that owns its leafy `vine_bit`.
class rotator_chain_vine : public rt::Entity, public rotatee_piece {
  public:
    bool set_path = false;
    rt::Ref<rt::Entity> vine_bit_piece;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_destroy() override;
    // A link carries no rider: it publishes no speed.
    void set_tracker_x_speed(double) override {}
};

// The leaves drawn on a vine link.
class vine_bit : public rt::Entity {
  public:
    void on_create() override;
};

// The image of a world piece: `base` in the Garden (and before any level), `base` + 2 to 5 in the Yard,
// the Factory, the Sky and the Pit.
std::string world_image(const std::string& base, const std::string& stage_type);
