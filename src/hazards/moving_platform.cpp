#include "shared/moving_platform.h"

#include "hazards/path_runner.h"
#include "player/hero.h"

// Both path platforms run the reference path: two-digit counts, x 0.75 in hard mode, looping, a tracker,
// copied in the step. The hero starts a waiting one by touching it; `ud_platform` also by standing on it,
// and `lr_platform` (and the raft, which riders treat as one) by landing on it, which the hero does.
static const PathOptions platform_path{};

RT_TYPE(lr_platform, moving_platform) {
    t.sprite("lr_platform");
    t.collides<kibbet>();
    path::declare_fields(t);
}
RT_TYPE(ud_platform, moving_platform) {
    t.sprite("ud_platform");
    t.collides<kibbet>();
    path::declare_fields(t);
}
RT_TYPE(raft, lr_platform) {
    t.sprite("raft");
}
void lr_platform::on_create() {
    path::create(*this, *this, platform_path);
}
void lr_platform::on_alarm(int n) {
    if (n == platform_path.alarm) path::run_step(*this, *this, platform_path);
}
void lr_platform::on_step() {
    path::copy_tracker(*this);
}
void lr_platform::on_collision(rt::Entity& other) {
    path::touch_start(*this, *this, platform_path, other);
}

void ud_platform::on_create() {
    path::create(*this, *this, platform_path);
}
void ud_platform::on_alarm(int n) {
    if (n == platform_path.alarm) path::run_step(*this, *this, platform_path);
}
void ud_platform::on_step() {
    path::standing_start(*this, *this, platform_path);
    path::copy_tracker(*this);
}
void ud_platform::on_collision(rt::Entity& other) {
    path::touch_start(*this, *this, platform_path, other);
}
