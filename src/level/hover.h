#pragma once
// The gentle bob of the star and the key: 8 px down, then up, each over 24 frames, every 30 frames.
#include "runtime/world.h"

// One hover move: tweens `e` by `distance` down (or up once `up` is set) and flips `up`.
inline rt::TweenId hover_step(rt::Entity& e, bool& up, double distance) {
    rt::TweenId id = rt::world().tweens().y_by(e, up ? -distance : distance, 24, rt::Ease::InOutQuad);
    up = !up;
    return id;
}
