#pragma once
// A fly swarm: eight flies, each following its own wandering target, that scatter when the watched
// figure (the hero, as a rule) comes within 100 px of the swarm's centre and gather again once it leaves.
#include "runtime/world.h"

#include <string>
#include <vector>

class fly_target : public rt::Entity {
  public:
    double start_x = 0, start_y = 0;
    double max_distance = 48;
    double distance = 32; // one hop

    void on_create() override;
    void on_alarm(int n) override;
};

class fly : public rt::Entity {
  public:
    rt::Ref<fly_target> target;
    bool follow = false;
    bool scattered = false;
    double scatter_direction = 0; // written by the swarm
    std::string roomname;

    void on_create() override;
    void on_step() override;
    void on_user(int n) override; // 0: scatter_fly, 1: return_fly
    void on_alarm(int n) override;
};

class flies : public rt::Entity {
  public:
    std::vector<rt::Ref<fly>> fly_list;
    double xc = 0, yc = 0;    // centre of its own image at creation
    rt::Ref<rt::Entity> dude; // the watched figure
    bool fly_away = false;    // scattered
    bool no_fly = false;      // cool-down

    void on_create() override;
    void on_alarm(int n) override;

  private:
    void choose_watched_figure();
    void send_flies(bool scatter); // scatter_fly (true) or return_fly on every fly
};
