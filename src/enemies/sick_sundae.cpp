/*
 * Serves two chargers with one set of charge code: each type's kind() hands out a constant table
 * of look and sound names. chase_maureen is registered on top of sick_sundae, with its own
 * starting sprite and its own table.
 */
#include "shared/sick_sundae.h"
#include "enemies/charger.h"
#include "enemies/chase_maureen.h"
#include "shared/hazards.h"

namespace {
const rt::SpriteName wander_left("sundae_left_wander"), wander_right("sundae_right_wander");
const rt::SpriteName idle_left("sundae_idle_left"), idle_right("sundae_idle_right");
const rt::SpriteName run_left("sundae_left"), run_right("sundae_right");
const rt::SpriteName dead_left("sundae_dead_left"), dead_right("sundae_dead_right");
const rt::SoundName hey_sound("hey");

// The entries go by position: wander, idle, run and dead, each left before right, then the sound.
// The table holds addresses, so the names must live as long as it does.
const charger_kind sundae_kind{&wander_left, &wander_right, &idle_left,  &idle_right, &run_left,
                               &run_right,   &dead_left,    &dead_right, &hey_sound};

// The same charge in the heart boss's looks; its wander looks are its run looks and it starts idle.
const rt::SpriteName maureen_left("boss8_left"), maureen_right("boss8_right");
const rt::SpriteName maureen_idle_left("boss8_idle"), maureen_idle_right("boss8_idle_right");
const rt::SpriteName maureen_dead_left("boss8_dead_left"), maureen_dead_right("boss8_dead_right");

const charger_kind maureen_kind{&maureen_left,       &maureen_right,      &maureen_idle_left,
                                &maureen_idle_right, &maureen_left,       &maureen_right,
                                &maureen_dead_left,  &maureen_dead_right, &hey_sound,
                                /*starts_idle=*/true};
} // namespace

RT_TYPE(sick_sundae, hazards) {
    t.sprite("sundae_left_wander");
    charger::declare(t);
}
RT_TYPE(chase_maureen, sick_sundae) {
    t.sprite("boss8_idle");
}

// The reference stays valid for the whole run, since the table is a namespace constant.
const charger_kind& sick_sundae::kind() const {
    return sundae_kind;
}
const charger_kind& chase_maureen::kind() const {
    return maureen_kind;
}
