#pragma once
// Launchers that throw the hero up (`bounce_player`). A big bubble around the hero bursts on touching one.
#include "runtime/entity.h"

class spring : public rt::Entity {};
class flippers : public rt::Entity {};
