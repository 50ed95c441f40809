#include "bosses/boss_corpses.h"

RT_TYPE(boss2_dead, rt::Entity) {
    t.sprite("boss2_dead");
}
RT_TYPE(boss7_dead, rt::Entity) {
    t.sprite("boss7_dead");
}
