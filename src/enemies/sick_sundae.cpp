#include "shared/sick_sundae.h"

RT_TYPE(sick_sundae, hazards) {
    t.sprite("sick_sundae");
    t.field("face_left", &sick_sundae::face_left, false);
}
