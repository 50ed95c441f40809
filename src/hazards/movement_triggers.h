#pragma once
// Zones the hero sets off once. A `movement_trigger` starts every waiting mover of the kind it names and
// of the kinds that always wait for one (wide spiky blocks, big fires, side fires, the flood); a
// `change_speed` quickens every flood to 0.5 s a tile from its next step.
#include "runtime/world.h"

#include <string>

class trigger_zone : public rt::Entity {
  public:
    std::string object_target = "daikon_right"; // a type's name, from level data
    bool done = false;

    void on_collision(rt::Entity& other) override;
    void on_draw(rt::Canvas&) override {} // unseen in play

  protected:
    virtual void fire() = 0;
};
RT_CODE_BASE(trigger_zone, rt::Entity);

class movement_trigger : public trigger_zone {
  protected:
    void fire() override;
};
class change_speed : public trigger_zone {
  protected:
    void fire() override;
};
