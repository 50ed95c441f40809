#pragma once
// The second game's story rooms, each a story object beside its `cutscene_logic_k2`: the office (the dad
// asleep at his desk wakes once the children have passed and walks after them), the meadow (leaves blow,
// the burglar stomps through, a burger bully follows), the swamp (a door drops behind the children; the
// dad stops, puzzled, and walks back), the temple (the dad walks off and runs back before the returning
// children and a boulder) and space (the dad floats across). Also their actors: the stomping
// `cutscene_burgurgular` and the bouncing `cutscene_momato` that the third game's desert sends across.
#include "story/cutscene_actors.h"
#include "story/earlier_parade.h"

class cutscene_kibbet_k2;

// Images with no behaviour of their own, moved by whoever holds them.
class cutscene_danger_door : public rt::Entity {};
class cutscene_burger_bully : public rt::Entity {};
class possum_helmet : public rt::Entity {};

class cutscene_burgurgular : public rt::Entity {
  public:
    bool step_played = false;
    void on_step() override;
};

// The Momato with the dad aboard: this game's Momato without its stop, always on the ground line 546,
// its bounce heard off screen too.
class cutscene_momato : public cutscene_momato_k4 {
  public:
    void on_create() override;

  protected:
    bool bounce_heard() const override { return true; }
};

// The floating dad of the space scene, bobbing on its own hover point.
class cutscene_floaty_dude : public rt::Entity {
  public:
    rt::Ref<rt::Entity> floaty_point;
    void on_create() override;
    void on_step() override;
};

class k2_world_scene : public parade_scene {
  protected:
    const rt::TypeInfo& controller() const override;
    int children() const override { return 11; }
    // The dad walking in from the left at (camerax - 48, y).
    cutscene_kibbet_k2* walking_dad(double y);
};
RT_CODE_BASE(k2_world_scene, parade_scene);

class cutscene_office : public k2_world_scene {
  public:
    bool wake_dude = false;
    void on_create() override;
    void on_step() override;

  protected:
    const std::string& ambience() const override;
    int actor_at() const override { return 0; }
    rt::Entity* make_actor() override { return nullptr; }
};

class cutscene_meadow : public k2_world_scene {
  public:
    void on_create() override;
    void on_alarm(int n) override;

  protected:
    enum { al_leaves = al_own, al_burglar };
    const std::string& ambience() const override;
    int children() const override { return 10; }
    double child_speed() const override { return 60; }
    int actor_at() const override { return 300; }
    rt::Entity* make_actor() override;
};

class cutscene_swamp : public k2_world_scene {
  public:
    rt::Ref<cutscene_danger_door> door;
    bool door_closed = false, dude_stopped = false;
    void on_step() override;
    void on_alarm(int n) override;

  protected:
    enum { al_door_thud = al_own };
    const std::string& ambience() const override;
    int actor_at() const override { return 270; }
    rt::Entity* make_actor() override;
    bool watched_has_left(const rt::Entity& e) const override;
};

class cutscene_temple : public k2_world_scene {
  public:
    bool go_back = false;
    rt::Ref<rt::Entity> boulder;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;

  protected:
    enum { al_walk = al_own, al_turn, al_boulder };
    const std::string& ambience() const override;
    int first_child_at() const override { return 36; }
    void dress_child(cutscene_baby& b) override;
    int actor_at() const override { return 6; }
    rt::Entity* make_actor() override;
};

class cutscene_space : public k2_world_scene {
  protected:
    const std::string& ambience() const override;
    void dress_child(cutscene_baby& b) override;
    int actor_at() const override { return 270; }
    rt::Entity* make_actor() override;
};
