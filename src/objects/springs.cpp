#include "objects/springs.h"

RT_TYPE(spring, rt::Entity) {
    t.sprite("spring");
}
RT_TYPE(flippers, rt::Entity) {
    t.sprite("flippers");
}
