#pragma once
// The third game's fourth boss: a long caterpillar, a head and six body segments in a row, asleep and
// snoring until the hero arrives. In the fight every part rises six tiles and sinks again, each 6 steps
// after the one before it, so a wave runs down the chain; every 600 steps the chain mirrors itself about
// its middle segment over 240 steps, the head swapping ends. Barrels dropped by the crate generators of the
// two sides, one side after the other, cost a hit when they touch any part, and each hit makes the chain
// faster. Five hits in both modes; the head's corpse leaves the key and the chain bursts from head to tail.
// The arena drops the fight's first barrel, and every barrel that bursts on the chain or in the catch
// zone calls for the next one while the boss lives, a hurt chain's too.
//   alarm 0  the path step       alarm 1  the flash of every part ends   alarm 3  `hurt` ends
//   alarm 9  the mirror          alarm 10 a sleep symbol, every 42 steps
#include "bosses/boss_corpse_k3.h"
#include "bosses/boss_frame.h"
#include "bosses/boss_gibs.h"
#include "hazards/path_runner.h"

#include <array>

class boss14_body;

// A bare point that a part's tweens move; the part copies its position.
class boss14_tweener : public rt::Entity {
  public:
    void on_draw(rt::Canvas&) override {}
};

// What the head and the segments share: the path fields, the place in the chain, the side and the two
// carriers (`tweener` for the rise and sink, `xtweener` for the mirror).
class boss14_link : public path_mover {
  public:
    enum : int { al_path = 0, al_mirror = 9 };
    int number = 1;         // 1 the head, 2 to 7 the segments
    bool left = true;       // the head is the chain's left end
    double turn_delay = 10; // seconds between two mirrors
    rt::Ref<boss14_tweener> tweener, xtweener;

    static PathOptions options();
    void make_carriers(rt::Entity& self);
    // The end step: the carriers' position and the tracker's speed.
    void follow(rt::Entity& self);
    // The fight's start: the first path step delay + 0.1 s later, the first mirror in turn_delay.
    void start(rt::Entity& self);
    void path_step(rt::Entity& self);
    void mirror(rt::Entity& self);
};

class boss14 : public boss_frame, public boss14_link {
  public:
    enum : int { al_flash_all = 1, al_hurt_end = 3, al_sleep = 10 };
    boss14();
    bool crate_left = false; // the last barrel came from the generators whose `left` is true
    bool snore = false;
    int length = 6;
    std::array<rt::Ref<boss14_body>, 6> segments;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_collision(rt::Entity& other) override;
    void on_alarm(int n) override;

    // hurt_boss14: a barrel met the head or a segment; a hurt chain asks for the next barrel only.
    void barrel_hit();
    // The next barrel, from the side after the last one's.
    void request_barrel();

  protected:
    void on_fight_start() override;
    void hurt_reaction() override;
    void defeat() override;
    void boss_alarm(int n) override;

  private:
    rt::SpriteId facing(bool hurt_picture) const;
    void flash_segments(bool on);
};

class boss14_body : public rt::Entity, public boss14_link {
  public:
    enum : int { ev_break = 2 };
    int kind = 1; // its picture kind, 1 to 3
    bool flash_white = false;
    rt::SpriteId normal = rt::no_sprite, hurt_picture = rt::no_sprite;

    void on_create() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_collision(rt::Entity& other) override;
    void on_draw(rt::Canvas& c) override;
    void set_kind(int k);
    void show_hurt(bool on);
};

// Drops one barrel where it stands, 6 steps after the head or the catch zone asks; `left` is its side.
//   alarm 0  drop_boss14_barrel
class boss14_crate_generator : public rt::Entity {
  public:
    bool left = false;
    void on_alarm(int n) override;
};

// A zone that catches missed barrels: the barrel bursts and the next one is asked for.
class boss14_crate_destroy : public rt::Entity {
  public:
    void on_collision(rt::Entity& other) override;
};

// A piece of the chain: it splashes once in the pit's water and flies on.
class boss14_gibs : public boss_splash_gib {
  public:
    bool marked = false; // its picture kind is set
};

// The head's corpse: the key at its centre less 16 px on each axis, eight pieces.
class boss14_dead : public k3_boss_corpse {
  protected:
    const rt::TypeInfo& gib_type() const override;
    int gib_count() const override { return 8; }
    void key_point(double& kx, double& ky) const override;
    void gib_point(double& gx, double& gy) override;
    void burst_extras() override;
};

// A segment's corpse: the same burst, no key and no sound stopped; its pieces show its kind's picture.
class boss14_body_dead : public boss14_dead {
  public:
    int kind = 1;
    double delay = 0;
    void on_create() override;

  protected:
    bool leaves_key() const override { return false; }
    void burst_extras() override;
};
