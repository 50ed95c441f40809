/*
 * Defines the charger that flees and gives off no hearts, as a table of looks, sound and switches
 * that `kind` hands to the shared charger code.
 */
#include "enemies/cheese.h"

#include "enemies/charger.h"

namespace {
// The table stores the addresses of these names, so they must live as long as it does.
const rt::SpriteName wander_left("k4_cheese_left"), wander_right("k4_cheese_right");
const rt::SpriteName idle_left("k4_cheese_idle_left"), idle_right("k4_cheese_idle_right");
const rt::SpriteName run_left("k4_cheese_left_run"), run_right("k4_cheese_right_run");
const rt::SoundName yelp_sound("cheese_yelp");

// Its dead looks are its idle looks.
const charger_kind cheese_kind{
    &wander_left,          &wander_right,  &idle_left, &idle_right, &run_left, &run_right, &idle_left,
    &idle_right,           &yelp_sound,
    /*starts_idle=*/false, /*flees=*/true,
    /*hearts=*/false};
} // namespace

RT_TYPE(cheese, enemy_danger) {
    t.sprite("k4_cheese_left");
    charger::declare(t);
}

const charger_kind& cheese::kind() const {
    return cheese_kind;
}
