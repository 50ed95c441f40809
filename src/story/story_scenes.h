#pragma once
// The story objects of this game's story rooms, one placed beside each room's `cutscene_logic_k4`: the
// intro `cutscene_kibbet4_intro` (the dad asleep by the sea is taken by the van's grabber, and the son
// walks in, puzzled, and off after it) and the five world scenes (the van drives through, then the
// world's actor crosses the view). Each ends its scene when its actor has passed the view's right edge:
// it runs `finish_cutscene` on the controller, stops all sound and removes the actor.
//
// Also here the scenes' props: the `van`, the intro's grabber arm and the `sign` that spins when a story
// hero touches it.
#include "runtime/world.h"

#include <string>

class cutscene_kibbet_k4;

namespace story {
constexpr int skid_van_alarm = 1;
// How far past the view's right edge the watched actor goes before its scene ends.
constexpr double intro_exit_margin = 64;
constexpr double scene_exit_margin = 24;
// Runs finish_cutscene on every controller of the room.
void finish_scene();
// The end of a story room's scene: finish_cutscene on every controller of the given type, all sound
// stopped, the watched actor removed.
void end_scene(const rt::TypeInfo& controller, rt::Entity* watched);
} // namespace story

class van : public rt::Entity {
  public:
    std::string roomname;
    bool speed_up = false, slow_down = false, skid = false;
    double distance = 0;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
};

class k4_intro_grabber : public rt::Entity {
  public:
    bool grabbed = false, stopped = false;
    double start_x = 0, start_y = 0;
    bool grabbing = false; // shows its grab animation
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void grab();
};

class sign : public rt::Entity {
  public:
    bool spin = false;
    void on_step() override;
    void on_alarm(int n) override;
};

class cutscene_kibbet4_intro : public rt::Entity {
  public:
    rt::Ref<cutscene_kibbet_k4> dude2; // the son, once he walks in
    rt::Ref<k4_intro_grabber> grabber;
    rt::Ref<van> bus;
    bool bus_stopped = false;
    bool huh = false;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas&) override {}
};

// The template of the five world scenes: the ambience, the van at frame 30 and the actor at frame 180.
class world_cutscene : public rt::Entity {
  public:
    rt::Ref<rt::Entity> dude; // the actor
    rt::Ref<van> bus;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas&) override {}

  protected:
    virtual const std::string& ambience() const = 0;
    virtual double van_y() const { return 390; }
    virtual rt::Entity* make_actor() = 0;
    // The actor whose exit ends the scene.
    virtual rt::Entity* watched() const { return dude.get(); }
    rt::Entity* walking_hero(double y, bool gravity);
    rt::Entity* flyer();
};
RT_CODE_BASE(world_cutscene, rt::Entity);

class cutscene_garden : public world_cutscene {
  protected:
    const std::string& ambience() const override;
    rt::Entity* make_actor() override { return walking_hero(525, false); }
};

class cutscene_yard : public world_cutscene {
  protected:
    const std::string& ambience() const override;
    rt::Entity* make_actor() override { return flyer(); }
};

class cutscene_factory : public world_cutscene {
  protected:
    const std::string& ambience() const override;
    rt::Entity* make_actor() override { return walking_hero(525, false); }
};

class cutscene_sky : public world_cutscene {
  protected:
    const std::string& ambience() const override;
    double van_y() const override { return 490; }
    rt::Entity* make_actor() override { return walking_hero(425, true); }
};

// The Pit: the burglar flies through first and the Momato, 36 frames behind, ends the scene; embers fall.
class cutscene_pit : public world_cutscene {
  public:
    rt::Ref<rt::Entity> mom;
    void on_create() override;
    void on_alarm(int n) override;

  protected:
    const std::string& ambience() const override;
    rt::Entity* make_actor() override { return flyer(); }
    rt::Entity* watched() const override { return mom.get(); }
};
