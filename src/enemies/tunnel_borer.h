#pragma once
// The chase machines of the ninth levels: a tunnel borer waits behind a block of scenery until a movement
// trigger runs its start_mover (user event 0), bursts the blocks of its side in a shower of rubble at its
// first path step and drives one straight path, once, its engine growing louder as it nears the hero. At
// an end marker (`daikon_fall`) its engine falls silent, the camera peeks at it and it drops out of the
// room. The machine is a member of `hazards`: the hero dies on touching it. Its body is not drawn; its
// picture (`daikon_image`) is, placed every end step.
#include "hazards/path_runner.h"
#include "shared/hazards.h"

#include <string>

// The end marker: level data only, never drawn.
class daikon_fall : public rt::Entity {
  public:
    void on_draw(rt::Canvas&) override {}
};

// The picture of a machine (sprite and place given by the machine) and the extra picture of the
// sky level's borer.
class daikon_image : public rt::Entity {};
class tunnelborer_decorations : public rt::Entity {};

// The bob offset: its y swings between 0 and 16 px and back (36-frame glides, a 6-frame rest at each end).
class daikon_y : public rt::Entity {
  public:
    double hover_distance = 16;
    bool up = false;
    void on_create() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas&) override {}
};

// The scenery blocks a machine bursts (user event 0, run by the machine of their side).
enum { ev_smash_chase_mask = 0 };
class chase_mask : public rt::Entity {
  public:
    void on_create() override;
    void on_user(int n) override;
    virtual bool left_side() const = 0;
};
RT_CODE_BASE(chase_mask, rt::Entity);
class daikon_mask_left : public chase_mask {
  public:
    bool left_side() const override { return true; }
};
class daikon_mask_right : public chase_mask {
  public:
    bool left_side() const override { return false; }
};

// Rubble of a burst: falls and spins until it is below the view or out of the room, then goes.
// The burst writes hspeed and vspeed.
class daikon_debris : public rt::Entity {
  public:
    double gravity_speed = 48; // speed units: the cap of its fall speed
    double turning_speed = 0;  // speed units: its spin
    void on_create() override;
    void on_step() override;
};
// The left block's rubble, with the same behaviour.
class daikon_debris2 : public daikon_debris {};

// A chase machine: the path runner with three-digit counts, run once, x 0.8 in hard mode.
class chase_machine : public path_category<hazards> {
  public:
    enum { al_path_step = 0, al_engine_gain = 1, al_fall = 2 };

    bool smashed = false; // the start burst has happened
    bool hit_fall = false, fall = false;
    double gravity_speed = 48; // speed units: the cap of the fall speed
    bool dead = false;         // sunk in the flood of the factory level
    rt::Ref<rt::Entity> image, y_pos, decoration, water;

    PathOptions path_options() const;
    void on_create() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_step() override;
    void on_end_step() override;
    void on_collision(rt::Entity& other) override;
    void on_draw(rt::Canvas&) override {}

    virtual bool drives_left() const = 0;
    // Whether the picture bobs by the offset (the daikons always do).
    virtual bool bobs_picture() const { return false; }
    // The engine loop of this machine.
    virtual const std::string& engine_sound() const = 0;
    // The gain of the engine for a gap of `distance` px between the machine and the hero.
    static double engine_gain(double distance);

  protected:
    // The gap in px that sets the engine's gain: from this machine's box to the hero's (none: no hero).
    virtual bool engine_distance(double& d) const;
    // The engine loops that stop when this machine crashes or sinks.
    virtual void stop_engines();
    // Where the crash peek looks: the middle of the room's first left daikon, 32 px lower, or this
    // machine's own when the room has none.
    void crash_view(double& px, double& py) const;
    void crash();
    void stop_path();
    void remove_with_parts();
};
RT_CODE_BASE(chase_machine, hazards);

class tunnelborer_left : public chase_machine {
  public:
    bool drives_left() const override { return true; }
    const std::string& engine_sound() const override;
    void stop_engines() override; // its own loop and the right borer's
};
class tunnelborer_right : public chase_machine {
  public:
    void on_create() override;
    void on_end_step() override;
    bool drives_left() const override { return false; }
    const std::string& engine_sound() const override;
};

// The third game's giant daikons: the same machines. The left one crashes and sinks as the borers do and
// stops both daikon engines then; the right one never crashes, falls or sinks, and stands where its path
// ends. In the sewer story scene the right one is scenery: its engine runs from creation, its gain follows
// its distance from the room's centre, and the scene moves and removes it.
class daikon_left : public chase_machine {
  public:
    bool drives_left() const override { return true; }
    bool bobs_picture() const override { return true; }
    const std::string& engine_sound() const override;
    void stop_engines() override;
};
class daikon_right : public chase_machine {
  public:
    void on_create() override;
    void on_end_step() override;
    void on_collision(rt::Entity&) override {}
    bool drives_left() const override { return false; }
    bool bobs_picture() const override { return true; }
    const std::string& engine_sound() const override;

  protected:
    bool engine_distance(double& d) const override;
};
