/*
 * Plays the intro and the five world scenes as chains of alarms. A scene makes its van and walkers
 * to the left of the view and gives them a speed; its `on_step` then watches their x to brake,
 * stop or finish. The van and the grabber run through their own states, which the intro sets off
 * with an alarm, a flag or a call. A scene is over when the watched actor has left on the right:
 * the logic entities get the finish event and the sounds stop.
 */
#include "story/story_scenes.h"

#include "frontend/menu_common.h"
#include "runtime/names.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"
#include "story/cutscene_actors.h"
#include "story/cutscene_baby.h"
#include "story/cutscene_logic_k4.h"

#include <cmath>

RT_TYPE(van, rt::Entity) {
    t.sprite("van");
}
RT_TYPE(k4_intro_grabber, rt::Entity) {
    t.sprite("k4_intro_grabber");
}
RT_TYPE(sign, rt::Entity) {
    t.sprite("sign");
}
RT_TYPE(cutscene_kibbet4_intro, rt::Entity) {}
RT_TYPE(cutscene_garden, world_cutscene) {}
RT_TYPE(cutscene_yard, world_cutscene) {}
RT_TYPE(cutscene_factory, world_cutscene) {}
RT_TYPE(cutscene_sky, world_cutscene) {}
RT_TYPE(cutscene_pit, world_cutscene) {}

namespace {
const rt::SoundName van_sound("van");
const rt::SoundName brake_sound("brake");
const rt::SoundName door_open_sound("van_door_open");
const rt::SoundName door_close_sound("van_door_close");
const rt::SoundName pop_sound("pop");
const rt::SoundName chuckle_sound("evil_chuckle");
const rt::SoundName seaside_ambience("seaside_ambience");
const rt::SoundName garden_ambience("garden_ambience");
const rt::SoundName yard_ambience("yard_ambience");
const rt::SoundName factory_ambience("factory_ambience");
const rt::SoundName sky_ambience("sky_ambience");
const rt::SoundName pit_ambience("pit_ambience");

const rt::SpriteName van_driving("van");
const rt::SpriteName van_stopped("van_stopped");
const rt::SpriteName van_skidding("van_skid");
const rt::SpriteName grab_image("k4_intro_grabber_grab");
const rt::SpriteName chuckle_image("k4_intro_grabber_chuckle");
const rt::SpriteName sign_spin("sign_spin");
const rt::SpriteName dirt_puff("puff_dirt");
const rt::SpriteName small_puff("puff_small");
const rt::SpriteName son_walk_right("kj_walk_right");
const rt::SpriteName dad_walk_right("kibbet_walk_right");

rt::World& w() {
    return rt::world();
}

double k() {
    return global.stencyladjust;
}

enum VanAlarm { al_dust = 2, al_volume = 3, al_drive_off = 4 };
enum IntroAlarm {
    al_sleep = 0,
    al_van = 1,
    al_door = 2,
    al_grab = 3,
    al_retract = 4,
    al_close = 5,
    al_son = 6
};
enum SceneAlarm { al_scene_van = 0, al_actor = 1, al_momato = 2, al_embers = 3 };
} // namespace

void story::finish_scene() {
    w().user_event_all<cutscene_logic_k4>(story::ev_finish_cutscene);
}

void story::end_scene(const rt::TypeInfo& controller, rt::Entity* watched) {
    // The actor is destroyed along with the event, because `world_cutscene::on_step` calls this
    // again for as long as it finds an actor past the edge.
    w().user_event_all(controller, story::ev_finish_cutscene);
    w().audio().stop_all();
    if (watched) watched->destroy();
}

// --- the van -----------------------------------------------------------------------------------------------

void van::on_create() {
    roomname = w().room_name();
    // Muted before it starts: the first volume alarm comes only after 6 frames, and until then the
    // far-off van would be heard at the gain left from before.
    w().audio().set_gain(van_sound, 0);
    play_effect(van_sound);
    alarm[al_dust] = 6;
    alarm[al_volume] = 6;
}

void van::on_step() {
    // `::k()` is spelled out because the local `k` hides the function.
    const double k = ::k();
    // From a standstill the van needs 32 steps to reach full speed; one started at 34 is above
    // that limit and keeps its speed. Braking from 24 takes 48 steps, and the `max` stops it from
    // rolling backwards.
    if (speed_up && hspeed < 32 * k) hspeed += k;
    if (slow_down && hspeed > 0) hspeed = std::max(0.0, hspeed - 0.5 * k);
    if (slow_down && hspeed == 0) slow_down = false;
}

void van::on_alarm(int n) {
    switch (n) {
    case story::skid_van_alarm:
        // A second alarm during the skid is ignored. Braking is cancelled below, since `slow_down`
        // would work against `speed_up`, which follows 30 frames later.
        if (skid) break;
        skid = true;
        slow_down = false;
        w().audio().stop(brake_sound);
        sprite_index = rt::sprites().require(van_skidding);
        play_effect(van_sound);
        alarm[al_drive_off] = 30;
        break;
    case al_drive_off:
        speed_up = true;
        skid = false;
        sprite_index = rt::sprites().require(van_driving);
        break;
    case al_volume:
        // Loudest at the view's centre, silent 500 px from it; once the van is past, the gain stays.
        if (!global.sound_disabled && x < global.camerax + global.screen_width - sprite_width()) {
            // A van whose centre is 200 px from the view's centre gets (100 - 40) / 100 = 0.6.
            distance = std::abs(x + sprite_width() / 2 - (global.camerax + global.screen_width / 2));
            w().audio().set_gain(van_sound, std::max(0.0, 100 - 0.2 * distance) / 100);
        }
        alarm[al_volume] = 6;
        break;
    case al_dust:
        if (skid) spawn_puff(bbox_left() + 8, bbox_bottom() - 8, depth - 1, dirt_puff, {-32, -32, 18});
        alarm[al_dust] = 6;
        break;
    default:
        break;
    }
}

// --- the grabber ------------------------------------------------------------------------------------------

void k4_intro_grabber::on_create() {
    start_x = x;
    start_y = y;
}

void k4_intro_grabber::grab() {
    grabbing = true;
    sprite_index = rt::sprites().require(grab_image);
    // The animation must start at 0, because `on_step` takes the dad at frame 5 and a leftover
    // index could set that off at once.
    image_index = 0;
    image_speed = 1;
}

void k4_intro_grabber::on_step() {
    if (!grabbing) return;
    // Tested with >= and a flag, as the index may step over 5 and stays above it afterwards. The
    // puffs come before the loop that destroys the dad, since they are placed by his position.
    if (!grabbed && image_index >= 5) {
        grabbed = true;
        play_effect(pop_sound);
        if (cutscene_kibbet_k4* dad = w().first<cutscene_kibbet_k4>()) {
            for (double dx : {-16.0, 16.0})
                for (double dy : {-16.0, 16.0})
                    spawn_puff(dad->x - 22, dad->y - 8, 0, small_puff, {dx, dy, 18});
        }
        for (cutscene_kibbet_k4* e : w().all<cutscene_kibbet_k4>())
            e->destroy();
    }
    // Holds the last frame, which would otherwise start over, for 12 frames before the chuckle.
    if (!stopped && image_index >= image_number() - 1) {
        stopped = true;
        image_index = image_number() - 1;
        image_speed = 0;
        alarm[0] = 12;
    }
}

void k4_intro_grabber::on_alarm(int n) {
    if (n != 0) return;
    // Turns `on_step` off, so the frames of the chuckle image are not taken for the grab.
    grabbing = false;
    play_effect(chuckle_sound);
    sprite_index = rt::sprites().require(chuckle_image);
    image_index = 0;
    image_speed = 1;
}

// --- the sign ---------------------------------------------------------------------------------------------

void sign::on_step() {
    if (spin || !place_meeting<cutscene_kibbet_k4>(0, 0)) return;
    spin = true;
    alarm[0] = 6;
}

void sign::on_alarm(int n) {
    if (n == 0) sprite_index = rt::sprites().require(sign_spin);
}

// --- the intro
// ----------------------------------------------------------------------------------------------

void cutscene_kibbet4_intro::on_create() {
    loop_effect(seaside_ambience);
    // One frame later, so that the actors of the room exist when the event goes out.
    alarm[al_sleep] = 1;
    alarm[al_van] = 180;
}

void cutscene_kibbet4_intro::on_alarm(int n) {
    switch (n) {
    case al_sleep:
        w().user_event_all<cutscene_kibbet_k4>(story::ev_fall_asleep);
        break;
    case al_van: {
        van* v = w().create_on_layer<van>(-352, 390, "Instances_1");
        v->hspeed = 24 * k();
        bus = v;
        break;
    }
    case al_door: {
        play_effect(door_open_sound);
        // Without a van the chain ends here, as nothing arms the grab.
        if (!bus) break;
        auto* g = w().create<k4_intro_grabber>(bus->x + 34, bus->y, bus->depth + 6);
        const cutscene_kibbet_k4* dad = w().first<cutscene_kibbet_k4>();
        // The move takes 36 frames and so does the grab alarm, so the grab starts as the grabber
        // arrives, 32 px left of the dad's x. Without a dad it aims from its own x.
        w().tweens().move_to(*g, (dad ? dad->x : g->x.value()) - 32, g->y + 22, 36, rt::Ease::InOutQuad);
        grabber = g;
        alarm[al_grab] = 36;
        break;
    }
    case al_grab:
        if (grabber) grabber->grab();
        alarm[al_retract] = 108;
        break;
    case al_retract:
        if (grabber)
            w().tweens().move_to(*grabber.get(), grabber->start_x, grabber->start_y - 2, 18,
                                 rt::Ease::InOutQuad);
        // The grabber is back after 18 frames, so the door shuts 18 frames after that.
        alarm[al_close] = 36;
        break;
    case al_close:
        if (grabber) grabber->destroy();
        if (bus) bus->alarm[story::skid_van_alarm] = 6;
        play_effect(door_close_sound);
        alarm[al_son] = 6;
        break;
    case al_son: {
        // The son is a `cutscene_kibbet_k4` like the dad, so he may only come once the grab is
        // over, as that destroys all of the type.
        auto* son = w().create_on_layer<cutscene_kibbet_k4>(global.camerax - 48, 525, "Instances");
        son->kj = true;
        son->sprite_index = rt::sprites().require(son_walk_right);
        son->hspeed = 24 * k();
        dude2 = son;
        break;
    }
    default:
        break;
    }
}

void cutscene_kibbet4_intro::on_step() {
    const double right = global.camerax + global.screen_width;
    // The flag is needed because the van stays past 764: without it the brake would sound and the
    // door alarm restart each step.
    if (bus && !bus_stopped && bus->x >= 764) {
        bus_stopped = true;
        bus->slow_down = true;
        w().audio().stop(van_sound);
        play_effect(brake_sound);
        bus->sprite_index = rt::sprites().require(van_stopped);
        alarm[al_door] = 30;
    }
    if (dude2) {
        if (!huh && dude2->x > global.camerax + global.screen_width / 4) {
            huh = true;
            dude2->hspeed = 0;
            dude2->user_event(story::ev_puzzled);
        }
        if (dude2->x > right + story::intro_exit_margin) {
            story::finish_scene();
            w().audio().stop_all();
            dude2->destroy();
            // The reference is cleared at once, so the scene is not finished a second time in the
            // next step.
            dude2.reset();
        }
    }
    // The van leaves the room once it has driven off past the view's right edge. On a narrow view it
    // stops beyond that edge, so a van that has not yet driven off is kept for the grab.
    if (bus && bus->speed_up && bus->x > right) {
        bus->destroy();
        bus.reset();
        // The children stop dancing and run after it.
        for (cutscene_baby* b : w().all<cutscene_baby>()) {
            b->back_and_forth = false;
            b->surprised = false;
        }
    }
}

// --- the world scenes --------------------------------------------------------------------------------------

const std::string& cutscene_garden::ambience() const {
    return garden_ambience;
}
const std::string& cutscene_yard::ambience() const {
    return yard_ambience;
}
const std::string& cutscene_factory::ambience() const {
    return factory_ambience;
}
const std::string& cutscene_sky::ambience() const {
    return sky_ambience;
}
const std::string& cutscene_pit::ambience() const {
    return pit_ambience;
}

void world_cutscene::on_create() {
    // Comes first, as it would silence an ambience started before it.
    w().audio().stop_all();
    // The world ambiences start whatever the sound setting: the setting silences them by their gain.
    w().audio().loop(ambience());
    alarm[al_scene_van] = 30;
    alarm[al_actor] = 180;
}

void world_cutscene::on_alarm(int n) {
    if (n == al_scene_van) {
        van* v = w().create_on_layer<van>(-352, van_y(), "Instances");
        v->hspeed = 34 * k();
        bus = v;
    } else if (n == al_actor) {
        dude = make_actor();
    }
}

rt::Entity* world_cutscene::walking_hero(double y, bool gravity) {
    auto* e = w().create_on_layer<cutscene_kibbet_k4>(global.camerax - 48, y, "Instances");
    // In possum mode the dad walks instead of the son, so flag and image have to change together.
    e->kj = !global.possum_mode;
    e->sprite_index = rt::sprites().require(global.possum_mode ? dad_walk_right : son_walk_right);
    e->no_gravity = !gravity;
    e->hspeed = 24 * k();
    return e;
}

rt::Entity* world_cutscene::flyer() {
    auto* e = w().create_on_layer<cutscene_flyburg>(global.camerax - 48, 425, "Instances");
    e->hspeed = 24 * k();
    return e;
}

void world_cutscene::on_step() {
    // Until an alarm has made the actor there is none to watch, so the scene cannot end before it
    // has begun.
    rt::Entity* actor = watched();
    if (!actor || actor->x <= global.camerax + global.screen_width + story::scene_exit_margin) return;
    story::end_scene(rt::type_of<cutscene_logic_k4>(), actor);
}

void cutscene_pit::on_create() {
    // The base stops the old sounds and arms the van and the actor; the momato follows the actor
    // by 216 - 180 = 36 frames.
    world_cutscene::on_create();
    rt::Random& r = w().random();
    const double left = global.camerax, right = global.camerax + global.screen_width - 32;
    const int count = r.irandom_range(6, 9);
    for (int i = 0; i < count; ++i)
        spawn_leaf(r.random_range(left, right),
                   r.random_range(global.cameray + 32, global.cameray + global.screen_height - 32));
    alarm[al_momato] = 216;
    alarm[al_embers] = 54;
}

void cutscene_pit::on_alarm(int n) {
    if (n == al_momato) {
        auto* m = w().create_on_layer<cutscene_momato_k4>(global.camerax - 48, 425, "Instances");
        m->hspeed = 24 * k();
        mom = m;
    } else if (n == al_embers) {
        rt::Random& r = w().random();
        const double left = global.camerax, right = global.camerax + global.screen_width - 32;
        const int count = r.irandom_range(0, 2);
        // None to two at a time, placed 32 to 128 px above the view so that they do not pop up in
        // sight; the alarm repeats every 54 frames.
        for (int i = 0; i < count; ++i)
            spawn_leaf(r.random_range(left, right), global.cameray - r.irandom_range(32, 128));
        alarm[al_embers] = 54;
    } else {
        // The van and the actor still belong to the base and would not appear without this call.
        world_cutscene::on_alarm(n);
    }
}
