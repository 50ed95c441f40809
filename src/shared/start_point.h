#pragma once
// A marker that carries only a position.
#include "runtime/entity.h"

class start_point : public rt::Entity {};
