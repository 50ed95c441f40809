#pragma once
// A category: solid to the hero and to everything that collides with ground.
#include "runtime/entity.h"

class walls : public rt::Entity {};
