#include "bosses/boss_corpses.h"

RT_TYPE(boss2_dead, nullptr) {
    t.sprite("boss2_dead");
}
RT_TYPE(boss7_dead, nullptr) {
    t.sprite("boss7_dead");
}
