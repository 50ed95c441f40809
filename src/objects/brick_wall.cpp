#include "objects/brick_wall.h"

RT_TYPE(brick_wall, walls) {
    t.sprite("brick_wall");
}
