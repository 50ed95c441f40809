#pragma once
// The first game's story rooms, each a story object beside its `cutscene_logic_k1`: the intro
// (`cutscene_intro`: the dad falls asleep, a balloon drifts past the children, the dad wakes and runs
// off) and the five world scenes (`cutscene_forest` .. `cutscene_castle`: ten children hop across, then
// the dad; snow and a frightened fries creature on the mountain; the fourth boss hopping after the dad in
// the castle). Also the props that the third game's port and sea scenes use: the hook and the bubble that
// carry the dad.
#include "story/earlier_parade.h"

class cutscene_kibbet_k1;

// An image that its carrier places, with no behaviour of its own.
class cutscene_balloon : public rt::Entity {};
class cutscene_hook_kibbet : public rt::Entity {};
class cutscene_bubble_kibbet : public rt::Entity {};

class cutscene_intro : public rt::Entity {
  public:
    rt::Ref<cutscene_kibbet_k1> dude;
    rt::Ref<cutscene_balloon> balloon;
    bool done = false;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas&) override {}
};

// The first game's world scenes: the parade, then the dad walking in from the left.
class k1_world_scene : public parade_scene {
  protected:
    const rt::TypeInfo& controller() const override;
    rt::Entity* make_actor() override;
    virtual double hero_speed() const { return 24; }
};
RT_CODE_BASE(k1_world_scene, parade_scene);

class cutscene_forest : public k1_world_scene {
  protected:
    const std::string& ambience() const override;
    int actor_at() const override { return 240; }
};

class cutscene_beach : public k1_world_scene {
  protected:
    const std::string& ambience() const override;
    int children() const override { return 11; }
    int actor_at() const override { return 270; }
};

class cutscene_fries : public rt::Entity {
  public:
    bool on_ground = false;
    void on_step() override;
};

class cutscene_fries_spin : public rt::Entity {
  public:
    bool can_collide = true;
    bool can_bounce = true;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
};

class cutscene_snow : public k1_world_scene {
  public:
    rt::Ref<cutscene_fries> fries;
    rt::Ref<cutscene_baby> first_baby;
    rt::Ref<rt::Entity> exclamation;
    bool shocked = false, running = false, knocked = false;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;

  protected:
    enum { al_flakes = al_own, al_run };
    const std::string& ambience() const override;
    int actor_at() const override { return 228; }
    void dress_child(cutscene_baby& b) override;
};

class cutscene_cave : public k1_world_scene {
  protected:
    const std::string& ambience() const override;
    int actor_at() const override { return 270; }
};

class cutscene_boss4 : public rt::Entity {
  public:
    bool bouncing = false;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void jump();
};

// The castle: the children run, the dad runs after them and the boss hops after him; the boss's exit ends
// the scene, the dad's only removes him.
class cutscene_castle : public k1_world_scene {
  public:
    rt::Ref<cutscene_boss4> boss;
    void on_step() override;
    void on_alarm(int n) override;

  protected:
    enum { al_boss = al_own };
    const std::string& ambience() const override;
    double child_speed() const override { return 40; }
    int actor_at() const override { return 180; }
    double hero_speed() const override { return 34; }
    rt::Entity* watched() const override { return boss.get(); }
    double exit_margin() const override { return 64; }
    void on_create() override;
};

// The third game's props: the hook the dad hangs from, and the swaying bubble he rises in.
class cutscene_hook : public rt::Entity {
  public:
    rt::Ref<cutscene_hook_kibbet> dad;
    void on_create() override;
    void on_end_step() override;
};

class cutscene_bubble_x : public rt::Entity {
  public:
    bool right = true;
    void on_create() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas&) override {}
};

class cutscene_bubble : public rt::Entity {
  public:
    double start_x = 0;
    rt::Ref<cutscene_bubble_kibbet> dad;
    rt::Ref<cutscene_bubble_x> sway;
    void on_create() override;
    void on_end_step() override;
};
