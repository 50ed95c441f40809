#pragma once
// The pit's floor of the boss tests: a plain member of `hazards` that the fixture boss and the bosses take
// their hits from.
#include "shared/hazards.h"

namespace boss_test {

class frame_fixture_spikes : public hazards {};

} // namespace boss_test
