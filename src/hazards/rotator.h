#pragma once
// The rotator: a hub that builds a cross (or, with `half`, a vertical bar) of chain links with an end
// object on every arm, and keeps the figure turning about its centre. The pieces place themselves.
#include "runtime/world.h"
#include "shared/moving_platform.h"
#include "shared/rotatee.h"

#include <vector>

class rotator : public rt::Entity {
  public:
    // Level data.
    rt::TypeRef object_to_rotate = nullptr; // the end objects' type; none builds nothing
    double chain_length = 0;                // arm length in steps of 16 px
    double rotate_speed = 0;                // hundredths of a degree per frame; positive is clockwise
    bool half = false;                      // only the upward and downward arms
    bool alternate_spikes = false;          // the left and right arms end in spiked balls

    double object_width = 0, object_height = 0; // the end type's image
    std::vector<rt::Ref<rt::Entity>> object_list;
    bool even = false;

    void on_create() override;
};

// A link of an arm: the pivot's fields and nothing else.
class rotator_chain : public rt::Entity, public rotatee_piece {
  public:
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
};

// A platform at the end of an arm, ridden like any moving platform.
class rotator_platform : public moving_platform, public rotatee {
  public:
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void set_rotator_object(bool on) override { rotator_object = on; }
    void set_rotate_actual(double left, double top) override {
        rotate_actual_x = left;
        rotate_actual_y = top;
    }
};

namespace pivot {
// The image size of a type without making one of it (0 x 0 for a type without an image).
void image_size(const rt::TypeInfo& t, double& w, double& h);
// Makes a piece of type t with its top-left at (left, top) on a layer of the pivot, at a depth.
rt::Entity* make_piece(const rt::Entity& pivot, const rt::TypeInfo& t, double left, double top, double depth);
} // namespace pivot
