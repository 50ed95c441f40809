#pragma once
// Conveyor zones: a hero standing in one is carried at minus (left) or plus (right) its run speed.
#include "runtime/entity.h"

class conveyor_left_area : public rt::Entity {};
class conveyor_right_area : public rt::Entity {};
