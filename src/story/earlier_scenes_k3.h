#pragma once
// The third game's story rooms, each a story object beside its `cutscene_logic_k3`: the intro
// (`cutscene_kibbet3_intro`: the dad sleeps by the sea, a bus takes the children, its horn wakes him and
// he walks after it) and the five world scenes (`cutscene_jungle` .. `cutscene_sea`: a parade of
// children, then the world's traveller crosses the view). Also the intro's `bus` and its passengers.
#include "story/earlier_parade.h"

class bus_passenger : public rt::Entity {};

class bus : public rt::Entity {
  public:
    std::string roomname;
    rt::Ref<bus_passenger> passenger1, passenger2, passenger3, passenger4, passenger5;
    double passenger_count = 1;
    bool speed_up = false, slow_down = false, skid = false;
    double distance = 0;
    bool honked = false; // the jungle's bus, once it has sounded its horn
    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;

  private:
    bus_passenger* passenger(int n) const;
};

class cutscene_kibbet3_intro : public rt::Entity {
  public:
    rt::Ref<rt::Entity> dude;
    rt::Ref<::bus> bus;
    bool bus_stopped = false;
    bool done = false;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas&) override {}
};

class k3_world_scene : public parade_scene {
  protected:
    const rt::TypeInfo& controller() const override;
    rt::Entity* walking_dad(double speed, bool possum_walk);
};
RT_CODE_BASE(k3_world_scene, parade_scene);

class cutscene_jungle : public k3_world_scene {
  public:
    rt::Ref<::bus> bus;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;

  protected:
    enum { al_bus = al_own };
    const std::string& ambience() const override;
    int children() const override { return 0; }
    int actor_at() const override { return 300; }
    rt::Entity* make_actor() override { return walking_dad(24, true); }
};

class cutscene_desert : public k3_world_scene {
  protected:
    const std::string& ambience() const override;
    int actor_at() const override { return 240; }
    rt::Entity* make_actor() override;
    double exit_margin() const override { return 64; }
};

class cutscene_sewer : public k3_world_scene {
  public:
    rt::Ref<rt::Entity> daikon;
    void on_create() override;
    void on_alarm(int n) override;

  protected:
    enum { al_daikon = al_own };
    const std::string& ambience() const override;
    double child_speed() const override { return 60; }
    int actor_at() const override { return 210; }
    rt::Entity* make_actor() override { return walking_dad(34, false); }
    rt::Entity* watched() const override { return daikon.get(); }
};

class cutscene_port : public k3_world_scene {
  protected:
    const std::string& ambience() const override;
    int actor_at() const override { return 264; }
    rt::Entity* make_actor() override;
};

class cutscene_sea : public k3_world_scene {
  protected:
    const std::string& ambience() const override;
    int actor_at() const override { return 270; }
    rt::Entity* make_actor() override;
    bool watched_has_left(const rt::Entity& e) const override;
};
