#include "frontend/title.h"

// xbox_can_start is declared as a field so that the game shell can read it by name.
RT_TYPE(title, rt::Entity) {
    t.field("xbox_can_start", &title::xbox_can_start, false);
}
