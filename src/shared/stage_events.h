#pragma once
// The user events and alarms of the stage controller (`stage_logic`, built with the level), which the hero
// and the pause menu send it.
#include "runtime/types.h"

namespace stage {
// The stage controller's type, for folders before the level's.
extern const rt::LateType logic_type;

// User events of stage_logic.
constexpr int ev_record_star = 0;
constexpr int ev_action_text = 1;
constexpr int ev_start_level_timer = 2;
constexpr int ev_stop_level_timer = 3;
// Alarms of stage_logic.
constexpr int alarm_resume_from_pause = 0;
constexpr int alarm_close_pause_menu = 1;
constexpr int alarm_snow = 2;
constexpr int alarm_old_timer = 5;
constexpr int alarm_embers = 6;
constexpr int alarm_release_pause = 7;
constexpr int alarm_first_embers = 11;
} // namespace stage
