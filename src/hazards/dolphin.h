#pragma once
// The dolphin that carries the hero across water: it waits at the shore facing left, greets the hero
// once per level when he comes near, and swims off with him once he steps onto its back. Four entities:
// the mover, its picture, its bobber and the platform on its back.
#include "runtime/world.h"
#include "shared/moving_platform.h"
#include "shared/path_mover.h"

#include <string>

class the_dolphin_image;
class the_dolphin_y;
class the_dolphin_platform;

// Its path fields are level data (`touch_to_start` true): only the first step of its path runs, started by
// the platform, and it swims that one long stretch at constant speed.
class the_dolphin : public rt::Entity, public path_mover {
  public:
    // start_ride_after_dialog: run by the dialog box when the greeting closes.
    enum : int { ev_start_ride_after_dialog = 0 };
    std::string dialog_text = "hello my friend|hello my buddy"; // level data
    rt::Ref<the_dolphin_y> dolph_y;
    rt::Ref<the_dolphin_image> dolphimage;
    rt::Ref<the_dolphin_platform> platform;
    bool has_entered = false;     // the hero came within greeting range
    bool ready_to_talk = false;   // greet at the next step with the hero on the ground
    bool dialog_complete = false; // the greeting was opened or skipped
    bool go = false;              // the greeting is over
    rt::Ref<rt::Entity> dude;

    void on_create() override;
    void on_step() override;
    void on_end_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_collision(rt::Entity& other) override;
    void on_draw(rt::Canvas&) override {} // its picture draws it
};

class the_dolphin_image : public rt::Entity {
  public:
    enum class Look { left, swim, right };
    Look look = Look::left;
    rt::SpriteId look_ids[3] = {rt::no_sprite, rt::no_sprite, rt::no_sprite}; // found at its creation
    void set_look(Look l);
    void on_create() override;
    void on_alarm(int n) override;
};

// The bob: its y swings between 0 and 8.
class the_dolphin_y : public rt::Entity {
  public:
    bool up = false; // the next move goes up
    double hover_distance = 8;
    void on_create() override;
    void on_alarm(int n) override;
};

// The one-way platform on the dolphin's back. It never moves by itself and gives a rider no speed of its
// own, so a hero standing still keeps his place on it and one who runs runs at his own speed.
// Writes its dolphin's touch_to_start and alarm 0 at the first touch.
class the_dolphin_platform : public moving_platform {
  public:
    rt::Ref<the_dolphin> parent;
    bool started = false;
    void on_create() override;
    void on_collision(rt::Entity& other) override;
};

// Where the dolphin turns (and rockets stop): a marker.
class rocket_stop : public rt::Entity {};
