#pragma once
// The swing: a pivot with one arm hanging straight down, swung like a pendulum (fast at the bottom, slow
// near the top, turning back just past the horizontal). A vine swing carries vine links and, as a rule,
// a vine hook the hero rides.
#include "runtime/names.h"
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
    double tracker_x_speed = 0; // a link carries no rider
    rt::Ref<rt::Entity> vine_bit_piece;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_destroy() override;
};

// The leaves drawn on a vine link.
class vine_bit : public rt::Entity {
  public:
    void on_create() override;
};

// A world piece's image by `stage_type`, from its five: the Garden's (also before any level), then the
// Yard's, the Factory's, the Sky's and the Pit's.
const rt::SpriteName& world_image(const rt::SpriteName (&by_world)[5], const std::string& stage_type);
extern const rt::SpriteName vine_hook_images[5];
