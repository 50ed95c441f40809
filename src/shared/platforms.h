#pragma once
// A category: one-way ground, landed on from above.
#include "runtime/entity.h"

class platforms : public rt::Entity {};
