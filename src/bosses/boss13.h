#pragma once
// The third game's third boss: three slices of one melon that hop along the floor one after another, two
// hops one way, a rest, a turn with the others and two hops back. The arena's water, raised 80 px by its
// boss buttons (code 13), costs the lead slice a hit and throws all three up in a hurt jump; the boss
// stays invincible until the water is back down. Four hits in both modes: each slice becomes a smoking
// corpse, and 132 steps later the three burst; the lead's leaves the key.
//   alarm 0  the next hop        alarm 1  the flash ends       alarm 2  the standing image after a landing
//   alarm 3  the turn            alarm 4  the hurt jump ends (the lead, for all three)
#include "bosses/boss_corpse_k3.h"
#include "bosses/boss_frame.h"
#include "bosses/boss_gibs.h"

#include <array>

class boss13_hurt;
class boss13_hurt_pos;
class boss13_outline;
class boss13_water;

// What the three slices share; `number` tells them apart (1 the lead).
class boss13_slice : public boss_frame {
  public:
    enum : int { ev_hop = 1, ev_make_hurt = 2, al_hop = 0, al_stand = 2, al_turn = 3, al_hurt_end = 4 };
    explicit boss13_slice(int slice_number);
    const int number;
    double start_y = 0;
    bool left = true;
    bool hopping = false, stop = false;
    int hops = 0;
    static constexpr int max_hops = 2;
    bool invincible = false;
    bool hurt_jump = false;
    rt::Ref<boss13_hurt> hurt_actor;
    rt::Ref<boss13_hurt_pos> hurt_pos;
    rt::Ref<boss13_outline> outline;
    struct Pictures {
        rt::SpriteId stand_left, stand_right, crouch_left, crouch_right, hurt_left, hurt_right, dead_left,
            dead_right;
    };
    Pictures pics{};

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_user(int n) override;
    void on_draw(rt::Canvas& c) override;
    void on_destroy() override;

    rt::SpriteId standing() const { return left ? pics.stand_left : pics.stand_right; }
    rt::SpriteId dead_image() const { return left ? pics.dead_left : pics.dead_right; }
    void end_hurt_jump();

  protected:
    void boss_alarm(int n) override;

  private:
    void land();
    void follow_outline();
};
RT_CODE_BASE(boss13_slice, boss_frame);

class boss13_slice2 : public boss13_slice {
  public:
    boss13_slice2() : boss13_slice(2) {}
};
class boss13_slice3 : public boss13_slice {
  public:
    boss13_slice3() : boss13_slice(3) {}
};

// The lead: it talks, takes the hits and makes the followers, the hurt height and the corpses.
class boss13 : public boss13_slice {
  public:
    boss13() : boss13_slice(1) {}
    rt::Ref<boss13_slice> slice2, slice3;
    std::array<boss13_slice*, 3> all_slices() const;

    void on_create() override;
    void on_collision(rt::Entity& other) override;

  protected:
    void on_fight_start() override;
    bool hit_guarded() const override { return invincible; }
    void hurt_reaction() override;
    void defeat() override;
};

// A slice's image in its hurt jump; `boss13_hurt_pos`'s y is the jump's height offset.
class boss13_hurt : public rt::Entity {};
class boss13_hurt_pos : public rt::Entity {};
// Drawn behind its slice, following it.
class boss13_outline : public rt::Entity {};

// Rises 80 px 24 steps after its buttons fire, stays up and sinks back; bubbles while up. Floating crates
// ride its surface in the water arena.
//   alarm 0  raise_boss13_water      alarm 1  the sinking      alarm 2  down again      alarm 3  bubbles
//   alarm 4  the crates stop riding it
class boss13_water : public rt::Entity {
  public:
    enum : int { al_raise = 0, al_sink = 1, al_down = 2, al_bubbles = 3, al_crates_still = 4 };
    double start_y = 0;
    bool up = false;
    void on_create() override;
    void on_alarm(int n) override;
};

// The corpses: they smoke and flash, and 132 steps later burst into seven pieces; the lead's leaves the
// key, sizzling.
//   alarm 2  smoke, every 12 steps
class boss13_dead : public k3_boss_corpse {
  public:
    enum : int { al_smoke = 2 };
    void on_create() override;
    void on_alarm(int n) override;

  protected:
    const rt::TypeInfo& gib_type() const override;
    int gib_count() const override { return 7; }
};
class boss13_dead_slice : public boss13_dead {
  protected:
    bool leaves_key() const override { return false; }
};

// A piece: it shows its right-hand image while it moves right, and splashes at its first touch of water.
class boss13_gibs : public boss_gib {
  public:
    bool splash = false;
    rt::SpriteId left_id = rt::no_sprite, right_id = rt::no_sprite;
    void on_create() override;
    void on_step() override;
    void on_collision(rt::Entity& other) override;
};
