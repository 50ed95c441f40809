#include "objects/springs.h"

RT_TYPE(spring, nullptr) {
    t.sprite("spring");
}
RT_TYPE(flippers, nullptr) {
    t.sprite("flippers");
}
