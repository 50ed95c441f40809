/*
 * Names the stage controller's type by string, without including its header.
 */
#include "shared/stage_events.h"

namespace stage {
const rt::LateType logic_type("stage_logic");
} // namespace stage
