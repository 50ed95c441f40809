#pragma once
// Stands in for a story scene until the story rooms are made: the room reveals itself, holds its backdrop
// for a while, covers the screen and enters the room that the story would lead to.
#include "runtime/world.h"

#include <string>

class cutscene_stand_in : public rt::Entity {
  public:
    std::string next_room = "Level1";
    double hold = 150; // frames from the room's start to the cover
    void on_create() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas&) override {}
};
