#pragma once
// A category: a liquid surface things splash into.
#include "runtime/entity.h"

class hurt_area : public rt::Entity {};
