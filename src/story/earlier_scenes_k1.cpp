/*
 * Scripts the first game's story scenes and the moving props in them. The intro is a timetable of
 * alarms that sends events to the dad and flies a balloon past the children. The world scenes
 * build on the parade template and pass it the alarms they don't handle, or its children and dad
 * would not appear. Props move by themselves: they fall through the shared helpers, test for solid
 * tiles and use a short alarm between landings. The hook and bubble instead carry a separate dad,
 * placed at the end of each frame.
 */
#include "story/earlier_scenes_k1.h"

#include "runtime/names.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"
#include "story/cutscene_baby.h"
#include "story/cutscene_logic_k4.h"
#include "story/earlier_heroes.h"
#include "story/story_scenes.h"

RT_TYPE(cutscene_balloon, rt::Entity) {
    t.sprite("cutscene_balloon");
}
RT_TYPE(cutscene_hook_kibbet, rt::Entity) {
    t.sprite("cutscene_hook_kibbet");
}
RT_TYPE(cutscene_bubble_kibbet, rt::Entity) {
    t.sprite("cutscene_bubble_kibbet");
}
RT_TYPE(cutscene_intro, rt::Entity) {}
RT_TYPE(cutscene_forest, k1_world_scene) {}
RT_TYPE(cutscene_beach, k1_world_scene) {}
RT_TYPE(cutscene_snow, k1_world_scene) {}
RT_TYPE(cutscene_cave, k1_world_scene) {}
RT_TYPE(cutscene_castle, k1_world_scene) {}
RT_TYPE(cutscene_fries, rt::Entity) {
    t.sprite("cutscene_fries");
}
RT_TYPE(cutscene_fries_spin, rt::Entity) {
    t.sprite("cutscene_fries_spin");
}
RT_TYPE(cutscene_boss4, rt::Entity) {
    t.sprite("cutscene_boss4");
}
RT_TYPE(cutscene_hook, rt::Entity) {
    t.sprite("cutscene_hook");
}
RT_TYPE(cutscene_bubble_x, rt::Entity) {}
RT_TYPE(cutscene_bubble, rt::Entity) {
    t.sprite("cutscene_bubble");
}

namespace {
const rt::LateType exclamation_type("exclamation");
const rt::SoundName seaside_ambience("seaside_ambience");
const rt::SoundName forest_ambience("forest_ambience");
const rt::SoundName snow_ambience("snow_ambience");
const rt::SoundName cave_ambience("cave_ambience");
const rt::SoundName castle_ambience("castle_ambience");
const rt::SoundName boss_voice("boss_voice_e_high");
const rt::SoundName boss_hurt("boss_hurt");
const rt::SoundName thud_sound("thud");
const rt::SpriteName fries_running("cutscene_fries_run");
const rt::SpriteName boss_bounce("cutscene_boss4_bounce");
const rt::SpriteName boss_jump("cutscene_boss4");
const rt::SpriteName small_puff("puff_small");
const rt::SpriteName dad_walk_right("k1_dad_walk_right");
const rt::SpriteName possum_walk_right("k1_possum_walk_right");

rt::World& w() {
    return rt::world();
}
double k() {
    return global.stencyladjust;
}

enum IntroAlarm { al_sleep = 0, al_balloon = 1, al_wake = 2 };
} // namespace

// --- the intro ---------------------------------------------------------------------------------------------

void cutscene_intro::on_create() {
    loop_effect(seaside_ambience);
    // All three count from the start of the scene: he falls asleep at 240, the balloon enters at
    // 360 and he wakes at 990.
    alarm[al_sleep] = 240;
    alarm[al_balloon] = 360;
    alarm[al_wake] = 990;
}

void cutscene_intro::on_alarm(int n) {
    switch (n) {
    case al_sleep:
        w().user_event_all<cutscene_kibbet_k1>(story::ev_fall_asleep);
        break;
    case al_balloon:
        balloon = w().create_on_layer<cutscene_balloon>(
            global.camerax - 48, global.cameray + global.screen_height / 2 - 96, "Instances");
        balloon->hspeed = 16 * k();
        // The children get the balloon only now, since it does not exist before this alarm.
        for (cutscene_baby* b : w().all<cutscene_baby>())
            b->balloon = balloon.get();
        break;
    case al_wake:
        w().user_event_all<cutscene_kibbet_k1>(story::ev_wake);
        break;
    default:
        break;
    }
}

void cutscene_intro::on_step() {
    // Looked up in the step and not at creation, so it does not matter which of the two is created
    // first.
    if (!dude) dude = w().first<cutscene_kibbet_k1>();
    if (balloon && balloon->x > global.camerax + global.screen_width) {
        balloon->destroy();
        // Dropping the reference makes this block run once, at the moment the balloon has left the
        // view.
        balloon.reset();
        for (cutscene_baby* b : w().all<cutscene_baby>()) {
            b->back_and_forth = false;
            b->surprised = false;
        }
    }
    if (!done && dude && dude->x > global.camerax + global.screen_width + story::intro_exit_margin) {
        done = true;
        story::end_scene(rt::type_of<cutscene_logic_k1>(), dude.get());
        dude.reset();
    }
}

// --- the world scenes --------------------------------------------------------------------------------------

const rt::TypeInfo& k1_world_scene::controller() const {
    return rt::type_of<cutscene_logic_k1>();
}

rt::Entity* k1_world_scene::make_actor() {
    auto* e = w().create_on_layer<cutscene_kibbet_k1>(global.camerax - 48, 504, "Instances");
    // Image and speed are set after creation, so they replace what the dad's own `on_create`
    // chose.
    e->sprite_index = rt::sprites().require(global.possum_mode ? possum_walk_right : dad_walk_right);
    e->hspeed = hero_speed() * k();
    return e;
}

const std::string& cutscene_forest::ambience() const {
    return forest_ambience;
}
const std::string& cutscene_beach::ambience() const {
    return seaside_ambience;
}
const std::string& cutscene_snow::ambience() const {
    return snow_ambience;
}
const std::string& cutscene_cave::ambience() const {
    return cave_ambience;
}
const std::string& cutscene_castle::ambience() const {
    return castle_ambience;
}

// --- the mountain: snow and the fries
// ------------------------------------------------------------------------

void cutscene_snow::on_create() {
    parade_scene::on_create();
    fries = w().create_on_layer<cutscene_fries>(w().room_width() / 2.0 - 16, 496, "Instances");
    rt::Random& r = w().random();
    // The band is two views wide, half a view beyond each side. The first 24 flakes start between
    // half a view above the top and the view's middle, so it is already snowing when the scene
    // opens.
    const double left = global.camerax - global.screen_width / 2,
                 right = global.camerax + 1.5 * global.screen_width;
    for (int i = 0; i < 24; ++i)
        spawn_snow_flake(r.irandom_range(static_cast<int>(left), static_cast<int>(right)),
                         r.irandom_range(static_cast<int>(global.cameray - global.screen_height / 2),
                                         static_cast<int>(global.cameray + global.screen_height / 2)),
                         "FrontTop");
    alarm[al_flakes] = 18;
}

void cutscene_snow::dress_child(cutscene_baby& b) {
    // The count goes up before this call, so 1 means the first child.
    if (baby_count == 1) first_baby = &b;
}

void cutscene_snow::on_alarm(int n) {
    if (n == al_flakes) {
        rt::Random& r = w().random();
        const int left = static_cast<int>(global.camerax - global.screen_width / 2);
        const int right = static_cast<int>(global.camerax + 1.5 * global.screen_width);
        // One to three flakes every 18 frames. Their random height above the view, up to a full
        // screen, keeps them from arriving in rows.
        const int count = r.irandom_range(1, 3);
        for (int i = 0; i < count; ++i)
            spawn_snow_flake(r.irandom_range(left, right),
                             global.cameray - 16 - r.irandom_range(0, static_cast<int>(global.screen_height)),
                             "FrontTop");
        alarm[al_flakes] = 18;
    } else if (n == al_run) {
        // The fries may have been knocked away before this alarm comes.
        if (fries) fries->hspeed = 16 * k();
    } else {
        parade_scene::on_alarm(n);
    }
}

void cutscene_snow::on_step() {
    parade_scene::on_step();
    if (!fries || !first_baby) return;
    // The gap between the fries and the first child drives three one-time stages: a start below
    // 260, the run below 160 and the knock below 5. They are tested in that order, so a gap that
    // shrinks quickly still passes through each.
    const double d = fries->x - first_baby->x;
    if (d < 260 && !shocked) {
        shocked = true;
        if (const rt::TypeInfo* t = exclamation_type.find())
            exclamation = w().create_on_layer(*t, fries->x + fries->sprite_width() / 2 - 14, fries->y - 28,
                                              "Instances");
        play_effect(boss_voice);
        fries->vspeed = -20 * k();
    }
    if (d < 160 && !running) {
        running = true;
        if (exclamation) exclamation->destroy();
        exclamation.reset();
        fries->sprite_index = rt::sprites().require(fries_running);
        alarm[al_run] = 6;
    }
    if (d < 5 && !knocked) {
        knocked = true;
        w().create_on_layer<cutscene_fries_spin>(fries->x - 8, fries->y + 6, "Instances");
        play_effect(boss_hurt);
        fries->destroy();
        // With the reference empty, the test at the top ends this method early from now on.
        fries.reset();
    }
}

void cutscene_fries::on_step() {
    if (story::on_solid_tile(*this)) {
        vspeed = 0;
        on_ground = true;
    } else {
        on_ground = false;
        story::prop_fall(*this);
    }
}

void cutscene_fries_spin::on_create() {
    // Thrown up and to the left, back towards the children.
    hspeed = -14 * k();
    vspeed = -90 * k();
}

void cutscene_fries_spin::on_step() {
    story::prop_fall(*this);
    image_angle = image_angle + 12; // it tumbles as it flies
    if (can_collide && story::on_solid_tile(*this)) {
        vspeed = 0;
        if (can_bounce) {
            // Off for 6 frames, so one landing gives one jolt, one thud and one set of puffs.
            can_bounce = false;
            vspeed = -76 * k();
            story::shake_story_camera(0.8);
            play_effect(thud_sound);
            story::landing_puffs(x, bbox_bottom(), small_puff);
            alarm[0] = 6;
        }
    }
    // Back over the left half of the view and low enough, it passes in front of everything and falls out.
    if (can_collide && x < global.camerax + global.screen_width / 2 - 64 && y > 0.2 * global.screen_height) {
        depth = -5;
        can_collide = false;
    }
}

void cutscene_fries_spin::on_alarm(int n) {
    if (n == 0) can_bounce = true;
}

// --- the castle: the fourth boss
// ------------------------------------------------------------------------------

void cutscene_castle::on_create() {
    parade_scene::on_create();
    alarm[al_boss] = 210;
}

void cutscene_castle::on_alarm(int n) {
    if (n != al_boss) {
        parade_scene::on_alarm(n);
        return;
    }
    boss = w().create_on_layer<cutscene_boss4>(global.camerax - 96, 402, "Instances");
    // The boss has no speed of its own at creation; this first leap sets it moving, and later ones
    // come from its alarm.
    boss->jump();
}

void cutscene_castle::on_step() {
    // The dad runs out of the view first: he goes, and the scene waits for the boss.
    if (dude && dude->x > global.camerax + global.screen_width + 64) {
        dude->destroy();
        dude.reset();
    }
    parade_scene::on_step();
}

void cutscene_boss4::on_create() {
    bouncing = false;
}

void cutscene_boss4::jump() {
    bouncing = false;
    sprite_index = rt::sprites().require(boss_jump);
    hspeed = 26 * k();
    vspeed = -60 * k();
}

void cutscene_boss4::on_step() {
    // The bounce holds its last frame until the next landing.
    if (bouncing && image_speed > 0 && image_index >= image_number() - 1) {
        image_index = image_number() - 1;
        // A speed of 0 also keeps this test from passing again during the same bounce.
        image_speed = 0;
    }
    story::prop_fall(*this);
    if (!story::on_solid_tile(*this)) return;
    // Needed on every grounded frame, because the fall above has just added to the speed.
    vspeed = 0;
    // Still on the ground after a landing: without this return the thud, the shake and the 6-frame
    // alarm would restart each frame and the next leap would never come.
    if (bouncing) return;
    bouncing = true;
    hspeed = 0;
    sprite_index = rt::sprites().require(boss_bounce);
    image_index = 0;
    image_speed = 1;
    story::shake_story_camera(0.8);
    play_effect(thud_sound);
    story::landing_puffs(x + sprite_width() / 2 - 8, bbox_bottom(), small_puff);
    alarm[0] = 6;
}

void cutscene_boss4::on_alarm(int n) {
    if (n == 0) jump();
}

// --- the third game's hook and bubble
// ------------------------------------------------------------------------

void cutscene_hook::on_create() {
    dad = w().create<cutscene_hook_kibbet>(x, y, depth - 1);
}

void cutscene_hook::on_end_step() {
    if (!dad) return;
    const double half = dad->sprite_width() / 2;
    // Done at the end of the frame, after the hook has moved, so he does not lag behind it. A hook
    // at x = 100 with a dad 32 wide puts him at 114.
    dad->x = x - 2 + half;
    dad->y = y + sprite_height() - 6 + half;
}

void cutscene_bubble_x::on_create() {
    alarm[0] = 1;
}

void cutscene_bubble_x::on_alarm(int n) {
    if (n != 0) return;
    w().tweens().x_by(*this, right ? 128 : -128, 72, rt::Ease::InOutQuad);
    right = !right;
    // Longer than the 72 of the sway, so one leg is over before the next begins, with a rest of 6
    // between them.
    alarm[0] = 78;
}

void cutscene_bubble::on_create() {
    start_x = x;
    dad = w().create<cutscene_bubble_kibbet>(x, y, depth);
    // A helper created at 0 whose x serves purely as an offset, so the sway can be tweened apart
    // from the bubble.
    sway = w().create<cutscene_bubble_x>(0, 0, depth);
    vspeed = -8 * k();
}

void cutscene_bubble::on_end_step() {
    // Built from the starting x each time, so the offset does not add up: a start of 300 and a
    // sway of 64 give 364. The height is left to the upward speed.
    if (sway) x = start_x + sway->x;
    if (dad) {
        // Comes after the bubble's x is set, so he stays at its centre in the same frame.
        dad->x = x + sprite_width() / 2;
        dad->y = y + sprite_height() / 2;
    }
}
