#pragma once
// Springy boss corpses: solid to the hero's sideways motion; touching one bounces the hero up.
#include "runtime/world.h"

class boss2_dead : public rt::Entity {};
class boss7_dead : public rt::Entity {};
