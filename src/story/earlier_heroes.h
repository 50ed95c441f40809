#pragma once
// The dad of the first three games' story scenes and endings, one actor type per game:
// `cutscene_kibbet_k1`, `cutscene_kibbet_k2` and `cutscene_kibbet_k3`. It has no input: its scene gives
// it an image and a speed and runs its events (fall asleep, wake, be puzzled); it adds gravity, ground
// and wall contact, landing effects, the spin of the endings and, in the second and third games, the pile
// of children of the ending (`emerge_hero`). Its branches follow the name of its room, read at creation.
#include "story/cutscene_actors.h"

#include <vector>

class cutscene_baby;
class ending_burgurgular;

namespace story {
constexpr int emerge_hero_alarm = 9;   // of the second and third games' dads: set by the K2 ending camera
constexpr double spin_factor = 0.0174; // degrees per frame per unit of turning_speed, as the games had it
} // namespace story

class earlier_kibbet : public story_hero {
  public:
    bool jumping = false;
    double turning_speed = 0;

    enum Pose {
        walk_right,
        walk_left,
        idle_right,
        idle_left,
        jump_right,
        fall_right,
        fall_left,
        sleep,
        look_up,
        struggle,
        duck,
        emerge_pose,
        under_ground,
        pose_count
    };
    // The dad's image of a pose in this game's look, or the possum's when `possum`.
    rt::SpriteId pose(Pose p, bool possum = false) const;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;

  protected:
    enum Alarm { al_snooze = 0, al_sweat = 1, al_wake = 2, al_pile = 3, al_unpuzzle = 4 };
    int wake_stage = 0;
    virtual const char* game_prefix() const = 0; // "k1", "k2", "k3": the images' prefix
    // Its room is one where it sleeps with snooze marks and sweats (the rooms table's rule).
    bool snoozes_here() const;
    virtual void wake();
    void puzzle();
    void landing_effects();
    void sweat();
};
RT_CODE_BASE(earlier_kibbet, story_hero);

class cutscene_kibbet_k1 : public earlier_kibbet {
  public:
    bool ending = false, ending_stopped = false;
    void on_create() override;
    void on_step() override;

  protected:
    const char* game_prefix() const override { return "k1"; }
    void wake() override;
    void on_alarm(int n) override;
};

// The second and third games' dad: gravity off until a wake, a puzzle or the ending turns it on; in the
// endings it spins and, once emerged, ducks while the children pile onto him.
class earlier_kibbet_23 : public earlier_kibbet {
  public:
    int et_1 = 0, et_2 = 0, et_3 = 0, et_4 = 0, et_5 = 0;
    std::vector<rt::Ref<cutscene_baby>> baby_list;
    int baby_pile_number = 0, bp_count = 0;
    int pile_cap = 12, pile_count = 0;
    bool pile_left = false;
    double pile_space_size = 28;
    double end_y = 0;
    rt::Ref<ending_burgurgular> end_burg;

    void on_create() override;
    void on_end_step() override;
    void on_alarm(int n) override;

  protected:
    // The ending's five role images: the dad's, or Grunce's for the second game's dad in possum mode.
    rt::SpriteId role(Pose p) const;
    virtual bool grunce_roles() const { return false; }
    void emerge();
    void drop_next_child();
};
RT_CODE_BASE(earlier_kibbet_23, earlier_kibbet);

class cutscene_kibbet_k2 : public earlier_kibbet_23 {
  protected:
    const char* game_prefix() const override { return "k2"; }
    bool grunce_roles() const override;
};

class cutscene_kibbet_k3 : public earlier_kibbet_23 {
  protected:
    const char* game_prefix() const override { return "k3"; }
};
