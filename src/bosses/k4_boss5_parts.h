#pragma once
// What the last boss's vehicle throws and what stands in its run: the bomb that flies at the hero and
// steers to his height, the blob that bounces where it is placed, and the spring that throws the vehicle
// (and chargers and boulders) but lets the hero pass.
#include "enemies/enemy_toolkit.h"
#include "objects/springs.h"
#include "runtime/world.h"

// Flies at 1.5 px a step toward where the hero was at its launch; while right of him it steers to his
// height. It goes off (an explosion) on a floor tile, a wall object below or above it, a tile ahead, the
// hero, a flying pizza punk, or once it is 190 px left of the hero; a wall object ahead splats it instead.
// Once the vehicle has sunk, a bomb still flying splats: nothing left after the win can kill the hero.
class k4_boss5_bomb : public rt::Entity {
  public:
    rt::Ref<rt::Entity> follow; // the hero, taken at creation
    bool dead = false;          // gone off or splatted
    rt::Layer* tiles = nullptr;

    void on_create() override;
    void on_step() override;
    void on_collision(rt::Entity& other) override;
    void go_off();
    void splat_out();
};

// Bounces on tiles (-60), wall objects, crates and platforms (-40); splats on anything ahead of it.
// Touching it kills the hero.
class k4_boss5_blob : public enemy_danger {
  public:
    double gravity_speed = 48; // speed units
    bool dead = false;
    rt::Layer* tiles = nullptr;

    void on_create() override;
    void on_step() override;
};

// A spring that ignores the hero: it throws a living sundae, a boulder, a chase maureen (-74) and the
// vehicle (-110), then waits for its springing image to play once.
class k4_boss5_spring : public spring_base {
  public:
    void on_create() override;
    void on_collision(rt::Entity& other) override;
};
