#pragma once
// What a shattered glass boss leaves: drops that splash where they first land, and shards that bounce
// about for a while and then splat. Their creator gives them their position and speeds; both are harmless.
#include "bosses/boss_gibs.h"

class boss4_drop : public rt::Entity {
  public:
    double gravity_speed = 48; // its fall cap, speed units (a random 28 to 48 at creation)
    void on_create() override;
    void on_step() override;

  private:
    rt::Layer* tiles = nullptr;
};

// A gib of glass: it never turns, bounces for 1 to 3 seconds and rings at every bounce and at its splat.
class boss4_shard : public boss_gib {
  public:
    enum : int { ev_splat_gib = 0 }; // its splat, on demand
    void on_create() override;
    void on_user(int n) override;

  protected:
    const std::string& bounce_sound() const override;
    const std::string& splat_sound() const override;
    bool turns() const override { return false; }
};

// A drop or shard thrown up at a random 50 to 64 speed units and sideways at up to 24 either way.
void throw_glass_piece(rt::Entity& piece);
// A shattered glass boss's burst: twenty drops, then twenty shards, each at a random x from `x` to
// x + 64, at `y` and `depth`, thrown as above.
void shatter_into_glass(double x, double y, double depth);
