#pragma once
// What blows up and what breaks: explosions (which throw four orbs and leave smoke), the ground bomb that
// explosions destroy, the exploding crate's replacement, and the huge fake crate with its three springs.
#include "shared/crate_kinds.h"
#include "shared/hazards.h"
#include "shared/walls.h"

// Centred on its creator; it plays once, then smokes and goes. Touching one kills the hero.
class explosion : public hazards {
  public:
    void on_create() override;
    void on_step() override;

  protected:
    double reach() const; // how far its orbs fly
};
class explosion_small : public explosion {};
class explosion_orb : public rt::Entity {};

// An explosion centred on the creator, at its depth (the creator plays its own sound, shake and rumble).
explosion* spawn_explosion(const rt::Entity& creator);
// The blast effects the creators share: the explosion sound, a shake, the rumble by the hero's side and
// an explosion centred on the source.
void blast_effects(const rt::Entity& source);

class bomb_ground : public walls {
  public:
    enum : int { al_crumble = 2 };
    bool flash_white = false;
    void on_alarm(int n) override;
    void on_collision(rt::Entity& other) override;
    void on_draw(rt::Canvas& c) override;
};

// Brings a blasted exploding crate back at its start: hidden for 120 frames, then blinking; it comes
// back at a blink from frame 150 once the hero is more than 50 px away.
class exploding_crate_generator : public rt::Entity {
  public:
    enum : int { al_flash = 0, al_allow = 1 };
    bool show = false, flash = false, can_create = false;
    int pacer = 0;
    double x_distance = 0;
    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
    void on_end_step() override;
    void on_draw(rt::Canvas& c) override;
    void on_destroy() override;
};

// A heavy crate with three big springs on top that never launch huge crates.
class huge_fake_crate : public crate_base {
  public:
    rt::Ref<rt::Entity> spring1, spring2, spring3;
    void on_create() override;
    void on_end_step() override;
    void on_collision(rt::Entity&) override {}
    void on_alarm(int) override {}
};
