/*
 * Stages five story rooms on a shared parade base: each scene wraps its own alarms and position
 * checks around the base handlers and moves its actors by setting hspeed. Step handlers compare
 * positions with the view or the room, and a flag records each cue so that it acts once; the cue
 * then sends a user event, starts a tween or sets the alarm for the next part. Alarm numbers that
 * a scene does not own have to be passed to the base handler. The temple alone leaves out the base
 * step and decides for itself when the scene is over.
 */
#include "story/earlier_scenes_k2.h"

#include "hazards/boulders.h"
#include "runtime/names.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"
#include "story/cutscene_baby.h"
#include "story/cutscene_logic_k4.h"
#include "story/earlier_heroes.h"
#include "story/story_scenes.h"

RT_TYPE(cutscene_danger_door, rt::Entity) {
    t.sprite("cutscene_danger_door");
}
RT_TYPE(cutscene_burger_bully, rt::Entity) {
    t.sprite("cutscene_burger_bully");
}
RT_TYPE(possum_helmet, rt::Entity) {
    t.sprite("possum_helmet");
}
RT_TYPE(cutscene_burgurgular, rt::Entity) {
    t.sprite("cutscene_burgurgular");
}
RT_TYPE(cutscene_momato, cutscene_momato_k4) {
    t.sprite("cutscene_momato");
}
RT_TYPE(cutscene_floaty_dude, rt::Entity) {
    t.sprite("k2_dad_jump_right");
}
RT_TYPE(cutscene_office, k2_world_scene) {}
RT_TYPE(cutscene_meadow, k2_world_scene) {}
RT_TYPE(cutscene_swamp, k2_world_scene) {}
RT_TYPE(cutscene_temple, k2_world_scene) {}
RT_TYPE(cutscene_space, k2_world_scene) {}

namespace {
const rt::SoundName office_ambience("office_ambience");
const rt::SoundName meadow_ambience("meadow_ambience");
const rt::SoundName swamp_ambience("swamp_ambience");
const rt::SoundName temple_ambience("temple_ambience");
const rt::SoundName space_ambience("space_ambience");
const rt::SoundName big_step_1("big_step_1");
const rt::SoundName big_step_2("big_step_2");
const rt::SoundName door_thud("small_soft_thud");
const rt::SpriteName dirt_puff("puff_dirt");
const rt::SpriteName rider_image("cutscene_momato_kibbet_k3");
const rt::SpriteName dad_walk_right("k2_dad_walk_right");
const rt::SpriteName possum_walk_right("k2_possum_walk_right");
const rt::SpriteName dad_walk_left("k2_dad_walk_left");

rt::World& w() {
    return rt::world();
}
// Scales the horizontal speeds set in this file. Alarm counts and tween lengths are not multiplied
// by it, so a change here moves actors faster or slower without shifting the timed cues.
double k() {
    return global.stencyladjust;
}
} // namespace

// --- the actors --------------------------------------------------------------------------------------------

// Two heavy footsteps a walk cycle, at its start and from its seventh frame, while in or left of the view.
void cutscene_burgurgular::on_step() {
    if (global.sound_disabled || x >= global.camerax + global.screen_width) return;
    w().audio().set_gain(big_step_1, 1);
    w().audio().set_gain(big_step_2, 1);
    const double f = image_index;
    // The flag makes each footfall sound once although several steps fall inside its frame range.
    // Frame 0.5 plays the first step, 1.0 stays silent, 3 clears the flag, 6 plays the second and
    // 9 clears it again for the next cycle.
    if (!step_played) {
        if (f >= 0 && f < 3) {
            play_effect(big_step_1);
            step_played = true;
        } else if (f >= 6 && f < 9) {
            play_effect(big_step_2);
            step_played = true;
        }
    } else if ((f >= 3 && f < 6) || f >= 9) {
        step_played = false;
    }
}

void cutscene_momato::on_create() {
    cutscene_momato_k4::on_create();
    // The inherited setup has to run first, because the rider copies the position and depth as
    // they stand after it.
    auto* rider = w().create<cutscene_momato_kibbet>(x, y, depth + 1);
    rider->sprite_index = rt::sprites().require(rider_image);
    dad = rider;
}

void cutscene_floaty_dude::on_create() {
    floaty_point = w().create<cutscene_floaty_point>(x, y, depth);
}

void cutscene_floaty_dude::on_step() {
    // Only the height is copied, so hspeed still carries him across. If the hover point is gone he
    // keeps his last height.
    if (floaty_point) y = floaty_point->y;
}

// --- the scenes
// ---------------------------------------------------------------------------------------------

const rt::TypeInfo& k2_world_scene::controller() const {
    return rt::type_of<cutscene_logic_k2>();
}

// The dad is returned already walking, and a caller may still change him: the temple sets his
// speed back to zero at once.
cutscene_kibbet_k2* k2_world_scene::walking_dad(double y) {
    auto* e = w().create_on_layer<cutscene_kibbet_k2>(global.camerax - 48, y, "Instances");
    e->sprite_index = rt::sprites().require(global.possum_mode ? possum_walk_right : dad_walk_right);
    e->hspeed = 24 * k();
    return e;
}

const std::string& cutscene_office::ambience() const {
    return office_ambience;
}
const std::string& cutscene_meadow::ambience() const {
    return meadow_ambience;
}
const std::string& cutscene_swamp::ambience() const {
    return swamp_ambience;
}
const std::string& cutscene_temple::ambience() const {
    return temple_ambience;
}
const std::string& cutscene_space::ambience() const {
    return space_ambience;
}

// The office: the dad asleep at the start wakes once the eleventh child has passed the view's right edge.
void cutscene_office::on_create() {
    k2_world_scene::on_create();
    wake_dude = false;
}

void cutscene_office::on_step() {
    // This room's make_actor returns null, so the dad is looked up among the room's entities. He
    // is sent to sleep in the step that finds him, and the base step below already sees `dude`
    // filled.
    if (!dude && !done)
        if (cutscene_kibbet_k2* d = w().first<cutscene_kibbet_k2>()) {
            dude = d;
            d->user_event(story::ev_fall_asleep);
        }
    // The margin of 24 lets the last child clear the edge: with a view from 0 to 960 the dad wakes
    // when that child's x exceeds 984. The flag keeps the wake event from being sent again in
    // later steps.
    if (!wake_dude && last_baby && last_baby->x > global.camerax + global.screen_width + 24 && dude) {
        wake_dude = true;
        dude->user_event(story::ev_wake);
    }
    k2_world_scene::on_step();
}

// The meadow: leaves blow in from the right, the burglar stomps through and the bully follows.
void cutscene_meadow::on_create() {
    k2_world_scene::on_create();
    alarm[al_leaves] = 6;
    alarm[al_burglar] = 210;
}

void cutscene_meadow::on_alarm(int n) {
    if (n == al_leaves) {
        rt::Random& r = w().random();
        // A gust may hold no leaf at all, so the alarm is set again outside the loop to keep the
        // gusts coming.
        const int count = r.irandom_range(0, 2);
        for (int i = 0; i < count; ++i)
            spawn_leaf(global.camerax + global.screen_width + r.irandom_range(0, 64),
                       r.random_range(global.cameray, global.cameray + global.screen_height - 96),
                       "Instances");
        alarm[al_leaves] = 36;
    } else if (n == al_burglar) {
        auto* b = w().create_on_layer<cutscene_burgurgular>(global.camerax - 96, 444, "Instances");
        b->hspeed = 40 * k();
    } else {
        k2_world_scene::on_alarm(n);
    }
}

rt::Entity* cutscene_meadow::make_actor() {
    // Same start and speed as the burglar, who sets out at 210 against this actor's 300, so the
    // bully follows at a constant distance as long as the view stays put.
    auto* b = w().create_on_layer<cutscene_burger_bully>(global.camerax - 96, 484, "Instances");
    b->hspeed = 40 * k();
    return b;
}

// The swamp: the door drops once behind the eleventh child; the dad stops halfway, puzzled, and goes back.
rt::Entity* cutscene_swamp::make_actor() {
    return walking_dad(523);
}

void cutscene_swamp::on_step() {
    if (last_baby && !door) door = w().first<cutscene_danger_door>();
    // The whole door width must be behind the child before it drops; for a door at 500 that is 64
    // wide, x has to exceed 564.
    if (door && !door_closed && last_baby && last_baby->x > door->x + door->sprite_width()) {
        door_closed = true;
        w().tweens().y_by(*door.get(), 128, 18, rt::Ease::InQuad);
        // Equal to the length of the tween above, so that the thud, shake and dust come as the
        // door lands. Change both together.
        alarm[al_door_thud] = 18;
    }
    // Halfway is measured on the room and not on the view, and the flag is also what allows
    // watched_has_left to report an exit.
    if (dude && !dude_stopped && dude->x > w().room_width() / 2.0) {
        dude_stopped = true;
        dude->hspeed = 0;
        dude->user_event(story::ev_puzzled);
    }
    k2_world_scene::on_step();
}

bool cutscene_swamp::watched_has_left(const rt::Entity& e) const {
    // The dad starts at camerax - 48, which is already beyond this limit of camerax - 46. Without
    // the flag he would count as gone as soon as he was made.
    return dude_stopped && e.x < global.camerax - 46;
}

void cutscene_swamp::on_alarm(int n) {
    if (n != al_door_thud) {
        k2_world_scene::on_alarm(n);
        return;
    }
    play_effect(door_thud);
    story::shake_story_camera(0.8);
    if (door) story::landing_puffs(door->x + door->sprite_width() / 2 - 8, door->bbox_bottom(), dirt_puff);
}

// The temple: the dad stands at the left, walks off at 222 and runs back before the returning children
// and a boulder; the boulder's exit ends the scene, and it stays.
void cutscene_temple::on_create() {
    k2_world_scene::on_create();
    go_back = false;
}

rt::Entity* cutscene_temple::make_actor() {
    cutscene_kibbet_k2* d = walking_dad(525);
    d->sprite_index = rt::sprites().require(global.possum_mode ? possum_walk_right : dad_walk_right);
    d->hspeed = 0;
    // The actor is made at 6, so waiting 216 more starts the walk at 222 on the scene's clock.
    alarm[al_walk] = 222 - 6;
    return d;
}

void cutscene_temple::dress_child(cutscene_baby& b) {
    // Each child keeps its number in the parade, which later sets its turn in the run back.
    b.count = baby_count;
}

void cutscene_temple::on_step() {
    // Without the flag the alarm would be put back to 30 in every step that the dad spends past
    // the edge, and the turn would not come.
    if (!done && dude && !go_back && dude->x > global.camerax + global.screen_width + 24) {
        go_back = true;
        alarm[al_turn] = 30;
    }
    // The boulder reference is empty until its alarm has fired, so the scene cannot end before the
    // boulder has crossed the view from right to left.
    if (!done && boulder && boulder->x < global.camerax - 128) {
        done = true;
        story::end_scene(controller(), nullptr);
    }
}

void cutscene_temple::on_alarm(int n) {
    switch (n) {
    case al_walk:
        if (dude) dude->hspeed = 24 * k();
        break;
    case al_turn:
        // Higher numbers return first, 12 apart: child 11 gets 0.1 + 12 = 12.1, child 10 gets 24.1
        // and child 1 gets 132.1.
        for (cutscene_baby* b : w().all<cutscene_baby>())
            b->alarm[baby_events::come_back_alarm] = 0.1 + (12 - b->count) * 12;
        if (dude) {
            dude->sprite_index = rt::sprites().require(dad_walk_left);
            dude->hspeed = -50 * k();
        }
        alarm[al_boulder] = 180;
        break;
    case al_boulder:
        // The member `boulder` hides the class of the same name here, hence the leading colons in
        // the type below.
        boulder =
            w().create_on_layer<::boulder>(global.camerax + global.screen_width + 64, 418, "BackInstances");
        boulder->hspeed = -30 * k();
        break;
    default:
        k2_world_scene::on_alarm(n);
        break;
    }
}

// Space: every child of colour 6 wears a helmet, and the dad floats across.
void cutscene_space::dress_child(cutscene_baby& b) {
    if (b.colour != 6) return;
    // The child holds the reference to its helmet; the offsets here set only where the helmet
    // starts.
    b.helmet = w().create<possum_helmet>(b.x + 12, b.y - 10, b.depth - 1);
}

rt::Entity* cutscene_space::make_actor() {
    auto* d = w().create_on_layer<cutscene_floaty_dude>(global.camerax - 48, 420, "Instances");
    d->hspeed = 24 * k();
    return d;
}
