#pragma once
// Buttons that fire their group: the floor button, the timer button (both pressed by the hero or a crate
// and fired when every button of their kind and number is down) and the one-time big button.
#include "runtime/names.h"
#include "runtime/world.h"

#include <vector>

// What the floor button and the timer button share: the contact, the press a frame after it, the release
// and the group test. Each kind gathers its own group and fires its own receivers.
class floor_button : public rt::Entity {
  public:
    double button_number = 0; // level data
    bool hide = false;        // level data: 32 px lower than placed, never reacts
    bool button_is_pressed = false;
    bool unlocked = false;   // the group fired: down and still until (for a timer button) its reset
    bool dude_check = false; // something pressed on it during the last collision phase
    std::vector<rt::Ref<rt::Entity>> button_list;

    void on_create() override;
    void on_step() override;
    void on_collision(rt::Entity& other) override;

  protected:
    virtual const rt::SpriteName& up_image() const = 0;
    virtual const rt::SpriteName& down_image() const = 0;
    // The group of this press (this kind's buttons of its number, itself included), into button_list,
    // and the receivers, kept by the kind.
    virtual void gather() = 0;
    virtual void fire() = 0;
    // Its kind's two images, found at its creation.
    rt::SpriteId up_id = rt::no_sprite, down_id = rt::no_sprite;
};
RT_CODE_BASE(floor_button, rt::Entity);

class button : public floor_button {
  public:
    bool explode = false; // level data: pops 18 frames after its group fires
    std::vector<rt::Ref<rt::Entity>> lock_list;

    void on_alarm(int n) override;

  protected:
    const rt::SpriteName& up_image() const override;
    const rt::SpriteName& down_image() const override;
    void gather() override;
    void fire() override;
};

// The timer button: its group is the timer buttons of its number. It fires button blocks, balloon and
// rocket hatches, fans, doors and timer blocks, and comes back up after a time chosen by what it found.
class timer_button : public floor_button {
  public:
    std::vector<rt::Ref<rt::Entity>> block_list, balloon_hatch_list, rocket_hatch_list, fan_list, door_list,
        timer_block_list;
    bool bhatch = false; // a press has found a balloon hatch

    void on_alarm(int n) override;

  protected:
    const rt::SpriteName& up_image() const override;
    const rt::SpriteName& down_image() const override;
    void gather() override;
    void fire() override;
};

class big_button : public rt::Entity {
  public:
    bool pressed = false;
    std::vector<rt::Ref<rt::Entity>> lock_list;

    void on_step() override;
};

namespace button_group {
// The `button_number` of any receiver (0 for a type that declares none).
double number_of(const rt::Entity& e);
// The members of a kind (a type that may not be built yet: none then) whose number is `number`, in order.
std::vector<rt::Entity*> of_number(const rt::TypeInfo* kind, double number);
// Fires button blocks one after another, the i-th opening i x 0.2 + 0.4 seconds later.
void fire_blocks(const std::vector<rt::Ref<rt::Entity>>& blocks);
} // namespace button_group
