#include "shared/categories.h"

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
