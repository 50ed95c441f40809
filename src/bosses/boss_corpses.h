#pragma once
// Springy boss corpses: a hero who touches one is thrown up as by a spring, and again only once its
// spring has settled. Some are solid to the hero's sideways motion (the hero's own collision says which).
//   alarm 1  the spring has settled
#include "runtime/world.h"

class boss_spring_corpse : public rt::Entity {
  public:
    enum : int { al_spring_done = 1 };
    bool springing = false;
    void on_step() override;
    void on_alarm(int n) override;

  protected:
    // What sets one corpse apart: where the hero is caught, how long a spring lasts, its images.
    virtual bool catches(const rt::Entity& /*hero*/) const { return true; }
    virtual double spring_steps() const = 0;
    virtual void show_springing() = 0;
    virtual void show_resting() = 0;
    virtual void corpse_alarm(int /*n*/) {}
};
RT_CODE_BASE(boss_spring_corpse, rt::Entity);

// The burglar's corpse: it settles with a thud 18.6 steps after its creation and faces the way he fell.
//   alarm 0  settled
class boss1_dead : public boss_spring_corpse {
  public:
    enum : int { al_settled = 0 };
    bool faced_left = true; // from its image when a spring starts
    struct Looks {
        rt::SpriteId rest_left, rest_right, spring_left, spring_right;
    };
    Looks looks{};
    void on_create() override;

  protected:
    double spring_steps() const override { return 12; }
    void show_springing() override;
    void show_resting() override;
    void corpse_alarm(int n) override;
};

// The blob's corpse: it drops the key 18.6 steps after its creation, and springs only a hero over its
// middle 96 px, for 42 steps.
//   alarm 0  the key
class boss2_dead : public boss_spring_corpse {
  public:
    enum : int { al_drop_key = 0 };
    rt::SpriteId start_id = rt::no_sprite, rest_id = rt::no_sprite, spring_id = rt::no_sprite;
    void on_create() override;
    void on_animation_end() override;

  protected:
    bool catches(const rt::Entity& hero) const override;
    double spring_steps() const override { return 42; }
    void show_springing() override;
    void show_resting() override;
    void corpse_alarm(int n) override;
};
