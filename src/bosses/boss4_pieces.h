#pragma once
// What a shattered glass boss leaves: drops that splash where they first land, and shards that bounce
// about for a while and then splat. Their creator gives them their position and speeds; both are harmless.
#include "runtime/world.h"

class boss4_drop : public rt::Entity {
  public:
    double gravity_speed = 48; // its fall cap, speed units (a random 28 to 48 at creation)
    void on_create() override;
    void on_step() override;

  private:
    rt::Layer* tiles = nullptr;
};

class boss4_shard : public rt::Entity {
  public:
    enum : int { ev_splat_gib = 0 }; // run by itself once its bouncing time is up and it lands
    enum : int { al_times_up = 0 };  // its bouncing time is over
    double turning_speed = 0;        // set by its creator; a shard never turns
    double gravity_speed = 48;       // its fall cap, speed units
    bool times_up = false;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;

  private:
    rt::Layer* tiles = nullptr;
    bool splatted = false;
    void splat_gib();
};
