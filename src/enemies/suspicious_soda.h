#pragma once
// The suspicious soda: a can that walks a ledge like the other walkers, stands idle or hovers in the air.
// When the hero comes close it stops, fizzes and throws up dirt, and after a short fuse it blows up: an
// explosion where it stood and four bits of can that bounce about for a second and then splat. The can
// itself kills the hero on touch; its bits are harmless, the explosion is the danger.
#include "enemies/ledge_walkers.h"

class suspicious_soda : public ledge_walker {
  public:
    enum : int {
        al_dirt = 3,  // dirt while the fuse burns, every 6 frames from creation
        al_hover = 4, // a floater's bob, every 30 frames from its first frame
        al_fuse = 5,  // the fuse is out: the explode picture
        al_blast = 6  // the blast, 6 frames later
    };
    // Level data (with face_left, has_spring and walk_speed of every walker).
    bool left_idle = false, right_idle = false, floater = false;
    // Own state.
    bool detonate = false;    // the fuse is burning
    int detonate_timer = 0;   // dirt ticks since the fuse began
    int fizz_voice = -1;      // the fizz this can started (-1: none)
    rt::Ref<rt::Entity> dude; // the hero, looked up on the first step
    bool looked = false;      // the first step has looked him up
    bool up = false;          // a floater's bob is at its low end
    double hover_distance = 12;
    int turning_speed = 0; // a floater's spin

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas& c) override;

    bool idle() const { return left_idle || right_idle; }
    // The trigger distance from the hero to its middle.
    double reach() const { return floater ? 150 : 100; }
    double middle_x() const { return x + sprite_width() / 2; }
    double middle_y() const { return y + sprite_height() / 2; }

  protected:
    double speed_factor() const override;

  private:
    void light_fuse();
    void blast();
    rt::SpriteId detonate_left = rt::no_sprite, detonate_right = rt::no_sprite;
};

// A bit of a blown can: bounces off the ground for its first second, then splats at its next landing or
// at a tile ahead. Its creator gives its picture and speeds.
class soda_bits : public rt::Entity {
  public:
    enum : int {
        al_times_up = 0, // a second after creation: the next landing ends it
        ev_splat = 0     // user event: the splat
    };
    bool times_up = false;
    double gravity_speed = 48; // speed units: the cap of its fall, drawn at creation
    bool dead = false;
    rt::Layer* tiles = nullptr;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
};
