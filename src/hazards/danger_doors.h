#pragma once
// Button-linked doors, solid to the hero's sideways motion. Opened by their button group, a door moves
// 128 px in 12 frames and slides back 36 frames later at move_speed x stencyladjust px per frame.
#include "runtime/world.h"

// The two kinds are separate types: a test against one never meets the other.
class danger_door_base : public rt::Entity {
  public:
    double move_speed = 4;    // level data, x stencyladjust
    double button_number = 0; // level data
};
RT_CODE_BASE(danger_door_base, rt::Entity);
class danger_door : public danger_door_base {};
class upside_danger_door : public danger_door_base {};
