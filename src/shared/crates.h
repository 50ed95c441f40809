#pragma once
// A category: the pushable crate kinds.
#include "runtime/entity.h"

class crates : public rt::Entity {};
