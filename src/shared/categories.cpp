// Categories: types without behaviour of their own that collisions and queries test. Concrete types
// derive from them, so a test against a category meets every member.
#include "shared/crates.h"
#include "shared/hazards.h"
#include "shared/hurt_area.h"
#include "shared/platforms.h"
#include "shared/quicksand_area.h"
#include "shared/start_point.h"
#include "shared/walls.h"

RT_TYPE(walls, rt::Entity) {}
RT_TYPE(platforms, rt::Entity) {}
RT_TYPE(hazards, rt::Entity) {}
RT_TYPE(hurt_area, rt::Entity) {}
RT_TYPE(crates, rt::Entity) {}
RT_TYPE(quicksand_area, rt::Entity) {
    t.sprite("quicksand_area");
}
RT_TYPE(start_point, rt::Entity) {
    t.sprite("start_point");
}
