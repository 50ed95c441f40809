/*
 * Drives the bus and the scenes around it: an intro in which the bus collects the children, and
 * five world scenes built on the parade base. The bus runs on its own alarms and flags, while its
 * scene places it, sets its speed and reads its position. In the intro, control passes back and
 * forth: the scene sets `slow_down`, the bus later sets `speed_up` when it departs, and the scene
 * takes that flag as leave to remove it. World scenes add their own alarms and pass other numbers
 * to the base, and some replace the actor or the exit test.
 */
#include "story/earlier_scenes_k3.h"

#include "enemies/tunnel_borer.h"
#include "runtime/names.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"
#include "story/cutscene_baby.h"
#include "story/cutscene_logic_k4.h"
#include "story/earlier_heroes.h"
#include "story/earlier_scenes_k1.h"
#include "story/earlier_scenes_k2.h"
#include "story/story_scenes.h"

#include <cmath>

RT_TYPE(bus_passenger, rt::Entity) {}
RT_TYPE(bus, rt::Entity) {
    // Starts at 1 because passenger() counts from 1; the departure alarm uses it as the number of
    // the next passenger to raise.
    t.field("passenger_count", &bus::passenger_count, 1.0);
    t.sprite("bus");
}
RT_TYPE(cutscene_kibbet3_intro, rt::Entity) {}
RT_TYPE(cutscene_jungle, k3_world_scene) {}
RT_TYPE(cutscene_desert, k3_world_scene) {}
RT_TYPE(cutscene_sewer, k3_world_scene) {}
RT_TYPE(cutscene_port, k3_world_scene) {}
RT_TYPE(cutscene_sea, k3_world_scene) {}

namespace {
const rt::SoundName seaside_ambience("seaside_ambience");
const rt::SoundName jungle_ambience("jungle_ambience");
const rt::SoundName desert_ambience("desert_ambience");
const rt::SoundName sewer_ambience("sewer_ambience");
const rt::SoundName port_ambience("port_ambience");
const rt::SoundName sea_ambience("sea_ambience");
const rt::SoundName drive_sound("bus_drive");
const rt::SoundName brake_sound("bus_brake");
const rt::SoundName skid_sound("bus_skid");
const rt::SoundName horn_sound("bus_horn");
const rt::SpriteName bus_driving("bus");
const rt::SpriteName bus_plain("bus_stopped");
const rt::SpriteName bus_skidding("bus_skid");
const rt::SpriteName passenger_images[] = {rt::SpriteName("bus_passenger1"), rt::SpriteName("bus_passenger2"),
                                           rt::SpriteName("bus_passenger3"), rt::SpriteName("bus_passenger4"),
                                           rt::SpriteName("bus_passenger5")};
const rt::SpriteName dirt_puff("puff_dirt");
const rt::SpriteName small_puff("puff_small");
const rt::SpriteName dad_walk_right("k3_dad_walk_right");
const rt::SpriteName possum_walk_right("k3_possum_walk_right");

rt::World& w() {
    return rt::world();
}
double k() {
    return global.stencyladjust;
}

// The two sets share the values 0 to 4 without a clash, since each entity has its own alarms:
// alarm 1 on the bus is its departure, alarm 1 on the intro creates the bus.
enum BusAlarm { al_dust = 0, al_departure = 1, al_exhaust = 2, al_volume = 3, al_drive_off = 4 };
enum IntroAlarm { al_sleep = 0, al_bus = 1, al_board = 2, al_horn = 3, al_wake = 4 };
constexpr double bus_stop_x = 704; // where the intro's bus stops and the jungle's honks
} // namespace

// --- the bus ---------------------------------------------------------------------------------------------

bus_passenger* bus::passenger(int n) const {
    const rt::Ref<bus_passenger>* all[] = {&passenger1, &passenger2, &passenger3, &passenger4, &passenger5};
    return n >= 1 && n <= 5 ? all[n - 1]->get() : nullptr;
}

void bus::on_create() {
    roomname = w().room_name();
    // In the intro the passengers start 22 lower and are raised by 20 at departure: with the bus
    // at 384 they go from 406 to 386. In other rooms they start at the bus's own height.
    const double py = roomname == "CutsceneKibbet3Intro" ? y + 22 : y.value();
    rt::Ref<bus_passenger>* all[] = {&passenger1, &passenger2, &passenger3, &passenger4, &passenger5};
    for (int i = 0; i < 5; ++i) {
        auto* p = w().create<bus_passenger>(x, py, depth);
        p->sprite_index = rt::sprites().require(passenger_images[i]);
        *all[i] = p;
    }
    // Silenced before it starts, so the engine is not heard at full volume until the volume alarm
    // has measured the distance.
    w().audio().set_gain(drive_sound, 0);
    play_effect(drive_sound);
    alarm[al_dust] = 6;
    alarm[al_exhaust] = 24;
    alarm[al_volume] = 6;
}

void bus::on_step() {
    // From rest the bus needs 32 steps to reach full speed, since both the step and the limit
    // carry the same scale: 16 / 0.5 = 32.
    if (speed_up && hspeed < 16 * k()) hspeed += 0.5 * k();
    // The clamp lands on exactly zero, which the equality test below relies on to end the braking.
    if (slow_down && hspeed > 0) hspeed = std::max(0.0, hspeed - 0.5 * k());
    if (slow_down && hspeed == 0) slow_down = false;
}

// Passengers are lined up after the step's other work, so they do not trail the moving bus. Only x
// is set, because the tween that lifts them owns y.
void bus::on_end_step() {
    for (int i = 1; i <= 5; ++i)
        if (bus_passenger* p = passenger(i)) p->x = x;
}

void bus::on_alarm(int n) {
    switch (n) {
    case al_dust:
        // The alarm keeps running when there is no skid, so dust appears within 6 of the skid's
        // start without anyone having to start it.
        if (skid) spawn_puff(bbox_left() + 56, bbox_bottom() - 8, depth - 1, dirt_puff, {-32, -32, 18});
        alarm[al_dust] = 6;
        break;
    case al_exhaust:
        spawn_puff(bbox_left() - 12, bbox_bottom() - 42, depth + 1, small_puff, {-5, -24, 18});
        alarm[al_exhaust] = 24;
        break;
    case al_volume:
        // Loudest at the view's centre, silent 500 px from it; once the bus is past, the gain stays.
        if (!global.sound_disabled && x < global.camerax + global.screen_width - sprite_width()) {
            // Measured between the middle of the bus and the middle of the view. A distance of 200
            // gives (100 - 40) / 100 = 0.6; beyond 500 the clamp holds the gain at zero.
            distance = std::abs(x + sprite_width() / 2 - (global.camerax + global.screen_width / 2));
            w().audio().set_gain(drive_sound, std::max(0.0, 100 - 0.2 * distance) / 100);
        }
        alarm[al_volume] = 6;
        break;
    case al_departure:
        // The passengers rise into their seats one by one, then the bus skids off.
        if (passenger_count < 6) {
            if (bus_passenger* p = passenger(static_cast<int>(passenger_count)))
                w().tweens().y_by(*p, -20, 18, rt::Ease::OutQuad);
            ++passenger_count;
            alarm[al_departure] = 18;
        } else if (!skid) {
            skid = true;
            // Ends any braking still under way, which would otherwise work against the
            // acceleration to come.
            slow_down = false;
            w().audio().stop(brake_sound);
            sprite_index = rt::sprites().require(bus_skidding);
            play_effect(drive_sound);
            play_effect(skid_sound);
            alarm[al_drive_off] = 120;
        }
        break;
    case al_drive_off:
        // Besides starting the acceleration in on_step, this flag lets the intro remove the bus
        // once it is out of view.
        speed_up = true;
        sprite_index = rt::sprites().require(bus_driving);
        skid = false;
        break;
    default:
        break;
    }
}

// --- the intro --------------------------------------------------------------------------------------------

void cutscene_kibbet3_intro::on_create() {
    loop_effect(seaside_ambience);
    // These alarms run side by side from the start of the scene; the horn comes at 1110 and its
    // own alarm wakes the dad 30 later, at 1140. Boarding is not timed from here, as it depends on
    // where the bus is.
    alarm[al_sleep] = 240;
    alarm[al_bus] = 360;
    alarm[al_horn] = 1110;
}

void cutscene_kibbet3_intro::on_alarm(int n) {
    switch (n) {
    case al_sleep:
        w().user_event_all<cutscene_kibbet_k3>(story::ev_fall_asleep);
        break;
    case al_bus:
        // The leading colons name the class, since the member `bus` hides it inside this method.
        bus = w().create_on_layer<::bus>(-352, 384, "Instances");
        bus->hspeed = 16 * k();
        break;
    case al_board:
        if (bus)
            for (cutscene_baby* b : w().all<cutscene_baby>())
                b->bus = bus.get();
        break;
    case al_horn:
        play_effect(horn_sound);
        alarm[al_wake] = 30;
        break;
    case al_wake:
        w().user_event_all<cutscene_kibbet_k3>(story::ev_wake);
        break;
    default:
        break;
    }
}

void cutscene_kibbet3_intro::on_step() {
    if (!dude) dude = w().first<cutscene_kibbet_k3>();
    // Braking begins at this x, so the bus comes to rest further on, after 32 steps from full
    // speed. The boarding alarm of 54 leaves room for that.
    if (bus && !bus_stopped && bus->x >= bus_stop_x) {
        bus_stopped = true;
        bus->slow_down = true;
        w().audio().stop(drive_sound);
        play_effect(brake_sound);
        bus->sprite_index = rt::sprites().require(bus_plain);
        alarm[al_board] = 54;
    }
    // The bus goes once it has driven off past the view's right edge: on a narrow view it stops beyond
    // that edge, and a parked bus is kept for the children who board it.
    if (bus && bus->speed_up && bus->x > global.camerax + global.screen_width) {
        bus->destroy();
        // With the reference emptied, this block and the stop test above are skipped from now on.
        bus.reset();
        for (cutscene_baby* b : w().all<cutscene_baby>()) {
            b->back_and_forth = false;
            b->surprised = false;
        }
    }
    if (!done && dude && dude->x > global.camerax + global.screen_width + story::intro_exit_margin) {
        done = true;
        story::end_scene(rt::type_of<cutscene_logic_k3>(), nullptr);
        // The flag above limits the ending to one run; every dad in the room is then removed, not
        // just the one that was followed.
        for (cutscene_kibbet_k3* d : w().all<cutscene_kibbet_k3>())
            d->destroy();
        dude.reset();
    }
}

// --- the world scenes
// ----------------------------------------------------------------------------------------

const rt::TypeInfo& k3_world_scene::controller() const {
    return rt::type_of<cutscene_logic_k3>();
}

// Possum mode changes the picture only when the caller allows it through `possum_walk`; otherwise
// the dad's own walk is used.
rt::Entity* k3_world_scene::walking_dad(double speed, bool possum_walk) {
    auto* e = w().create_on_layer<cutscene_kibbet_k3>(global.camerax - 48, 525, "Instances");
    e->sprite_index =
        rt::sprites().require(possum_walk && global.possum_mode ? possum_walk_right : dad_walk_right);
    e->hspeed = speed * k();
    return e;
}

const std::string& cutscene_jungle::ambience() const {
    return jungle_ambience;
}
const std::string& cutscene_desert::ambience() const {
    return desert_ambience;
}
const std::string& cutscene_sewer::ambience() const {
    return sewer_ambience;
}
const std::string& cutscene_port::ambience() const {
    return port_ambience;
}
const std::string& cutscene_sea::ambience() const {
    return sea_ambience;
}

// The jungle: no parade; a bus drives through honking once, then the dad.
void cutscene_jungle::on_create() {
    k3_world_scene::on_create();
    alarm[al_bus] = 30;
}

void cutscene_jungle::on_alarm(int n) {
    if (n == al_bus) {
        bus = w().create_on_layer<::bus>(-352, 384, "Instances");
        bus->hspeed = 24 * k();
        return;
    }
    k3_world_scene::on_alarm(n);
}

void cutscene_jungle::on_step() {
    // Tested with >= because the bus moves in jumps and may pass the mark without touching it. At
    // scale 1 it covers the 1056 from -352 in 44 steps of 24 and lands on it exactly; other scales
    // may not. The flag on the bus keeps the horn to one blast.
    if (bus && !bus->honked && bus->x >= bus_stop_x) {
        bus->honked = true;
        play_effect(horn_sound);
    }
    k3_world_scene::on_step();
}

rt::Entity* cutscene_desert::make_actor() {
    auto* m = w().create_on_layer<cutscene_momato>(global.camerax - 48, 525, "Instances");
    m->hspeed = 24 * k();
    return m;
}

// The sewer: the dad runs ahead and the daikon that chases him ends the scene.
void cutscene_sewer::on_create() {
    k3_world_scene::on_create();
    alarm[al_daikon] = 300;
}

void cutscene_sewer::on_alarm(int n) {
    // Any other alarm belongs to the parade base; dropping it here would stop the base's own timed
    // events.
    if (n != al_daikon) {
        k3_world_scene::on_alarm(n);
        return;
    }
    daikon = w().create_on_layer<daikon_right>(global.camerax - 260, 208, "BackInstances");
    daikon->hspeed = 24 * k();
}

rt::Entity* cutscene_port::make_actor() {
    // The hook is the actor, not the dad it carries, so the speed is given to the hook and the
    // scene follows the hook's position.
    auto* h = w().create_on_layer<cutscene_hook>(global.camerax - 48, -371, "Instances");
    h->hspeed = 24 * k();
    return h;
}

rt::Entity* cutscene_sea::make_actor() {
    // Starts at the bottom edge of the view and gets no horizontal speed, because this actor
    // leaves by rising.
    return w().create_on_layer<cutscene_bubble>(global.camerax + global.screen_width / 2 - 94,
                                                global.cameray + global.screen_height, "CameraBounds");
}

bool cutscene_sea::watched_has_left(const rt::Entity& e) const {
    // The exit is through the top, so height is tested: with the view's top at 0, the bubble has
    // left once its y is below -60.
    return e.y < global.cameray - 60;
}
