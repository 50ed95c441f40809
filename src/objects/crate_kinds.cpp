/*
 * Moves the crates with their own physics and handles what befalls them: springs on top,
 * platforms, quicksand, rising water and the big crate's smash. Each step runs physics, or just
 * the sinking once in quicksand, and then after_physics for the barrel image, the floater and the
 * fuse. The stages of physics must keep their order: the vertical ones settle vspeed and the
 * ground flags, which the landing and riding stages read. Collisions leave state such as quicksand
 * and hit_stop for later steps to act on.
 */
#include "shared/crate_kinds.h"

#include "objects/crate_debris.h"
#include "objects/explosions.h"
#include "objects/platform1.h"
#include "objects/springs.h"
#include "runtime/names.h"
#include "runtime/room.h"
#include "shared/crates.h"
#include "shared/hurt_area.h"
#include "shared/moving_platform.h"
#include "shared/platforms.h"
#include "shared/quicksand_area.h"
#include "shared/walls.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <cmath>

namespace {
const rt::SpriteName button_block_open_sprite("button_block_open");
const rt::SpriteName barrel_sprite("boss14_barrel");
const rt::SpriteName puff_dirt_sprite("puff_dirt");
const rt::SpriteName puff_small_sprite("puff_small");
const rt::SoundName thud_sound("thud");
const rt::SoundName splash_sound("splash");
const rt::SoundName crate_break_sound("crate_break");
// Looked up by name when needed; the lookup can come back null, so after_physics tests it first.
const rt::LateType rising_water_type("rising_water");

// The no_sprite test matters: without it, an entity that has no image would pass for an open block
// whenever the open image is not found.
bool shows_open_block(const rt::Entity& e) {
    const rt::SpriteId open = rt::sprites().find(button_block_open_sprite);
    return open != rt::no_sprite && e.sprite_index == open;
}
int sign_of(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}
// The plain platforms a crate stands on like ground, without riding them.
bool solid_platform(const rt::Entity& p) {
    return p.is<platform1>() || p.is<platform1_left>() || p.is<platform1_right>();
}
} // namespace

// Shared by the four crate types so that they take the same level data. It is a template because
// each type has its own builder.
template <class T> static void crate_fields(rt::TypeBuilder<T>& t) {
    t.field("has_spring", &crate_base::has_spring, false);
    t.field("non_stick", &crate_base::non_stick, false);
    t.field("can_make_noise", &crate_base::can_make_noise, false);
    t.field("stay_above_start_y", &crate_base::stay_above_start_y, false);
    t.field("not_in_grunce_mode", &crate_base::not_in_grunce_mode, false);
    t.field("boss14_barrel", &crate_base::boss14_barrel, false);
    t.field("floater", &crate_base::floater, false);
    t.field("no_push", &crate_base::no_push, false);
    t.field("ignore_quicksand", &crate_base::ignore_quicksand, false);
    t.field("ignore_platform", &crate_base::ignore_platform, false);
    t.field("dont_restore", &crate_base::dont_restore, false);
    t.template collides<quicksand_area>();
    t.template collides<crate_stop>();
}

RT_TYPE(crate, crate_base) {
    t.sprite("crate");
    crate_fields(t);
}
RT_TYPE(big_crate, crate_base) {
    t.sprite("big_crate");
    crate_fields(t);
    // Declared for the big crate alone, since the hurt_area branch of on_collision does nothing
    // for the other kinds.
    t.collides<hurt_area>();
}
RT_TYPE(huge_crate, crate_base) {
    t.sprite("huge_crate");
    crate_fields(t);
}
RT_TYPE(exploding_crate, crate_base) {
    t.sprite("exploding_crate");
    crate_fields(t);
}
RT_TYPE(crate_stop, rt::Entity) {
    t.sprite("crate_stop");
}

// --- creation ------------------------------------------------------------------------------------------

void crate_base::on_create() {
    collision_tile_map_id = rt::world().layer("Collisions");
    start_x = x;
    start_y = y;
    gravity_speed = 48 * global.stencyladjust;
    // Starting as grounded keeps a crate that is placed at rest from thudding on its first step,
    // because the thud needs a change from airborne to ground.
    on_ground = true;
    set_path = rotator_object = false;
    if (has_spring) {
        if (is<huge_crate>()) {
            auto* s = rt::world().create<big_spring>(x, y - 32, depth);
            s->can_hit_big_boy = false;
            spring = s;
        } else {
            // Unlike the big spring, this one is given a link back to its crate. Either kind is
            // kept in `spring`, through which on_end_step moves it.
            auto* s = rt::world().create<::spring>(x, y - 32, depth);
            s->crate = this;
            spring = s;
        }
    }
    exploding_crate = is<::exploding_crate>();
    fuse = startfuse;
    alarm[al_quicksand_puffs] = 18;
    if (global.possum_mode && not_in_grunce_mode) destroy();
}

// --- physics -------------------------------------------------------------------------------------------

bool crate_base::solid_at(double px, double py) const {
    // A room without a collision layer has no solid tiles.
    return collision_tile_map_id && collision_tile_map_id->tile_at_pixel(px, py) != 0;
}

// Closes the gap to an obstacle one pixel at a time, stopping when the next pixel would overlap
// it. With vspeed 8 and a floor 5 px below, the caller's test at 8 hits, this moves the crate 5 px
// and the caller then clears vspeed. Pass the same type and skip rule as in that test, or the
// crate stops at the wrong thing or runs on for up to 64 px.
void crate_base::approach(int dx, int dy, const rt::TypeInfo& t, const rt::World::Skip& skip) {
    // With no direction the loop would repeat the same test 64 times without moving.
    if (dx == 0 && dy == 0) return;
    rt::World& w = rt::world();
    for (int i = 0; i < 64 && !w.place(*this, dx, dy, t, skip); ++i) {
        x += dx;
        y += dy;
    }
}

void crate_base::on_step() {
    if (quicksand) {
        // Caught: the sinking tween moves it; it is gone once well under the surface.
        hspeed = 0;
        on_ground = true;
        // With the area at y 300, the crate goes once its own y passes 308. The return keeps
        // after_physics from working on a destroyed crate.
        if (y > quicksand_y + 8) {
            destroy();
            return;
        }
    } else {
        physics();
    }
    after_physics();
}

void crate_base::physics() {
    rt::World& w = rt::world();
    const double sa = global.stencyladjust;
    bool ground = false, tile = false, platform_contact = false;
    // Used for the vertical test only: an opened block lets a crate fall through, yet still stops
    // it sideways in stage 8.
    const rt::World::Skip passable = [](const rt::Entity& e) { return shows_open_block(e); };

    // 1. Gravity.
    vspeed = stop_floater ? 0 : std::min(vspeed + 2 * sa * global.stepadjust, gravity_speed);

    // 2. Tiles above and below; the gap left is closed by gravity on the following frames.
    {
        const rt::Box b = box();
        // Rounding up looks a whole pixel ahead of a slow fall: at vspeed 1.5 the test is 2 px
        // below the box. Gravity has already been added, so a resting crate also looks downward
        // and finds its floor again each step.
        const double lead = (vspeed > 0 ? b.bottom : b.top) + std::ceil(vspeed);
        if (solid_at(b.left, lead) || solid_at(b.right, lead)) {
            vspeed = 0;
            ground = tile = true;
            // Kept for stage 12, where it stops a sinking platform from dragging the crate into
            // the floor.
            ground_y = y;
        }
    }
    // 3. Solids, 4. other crates: stepped up to them.
    if (w.place(*this, 0, vspeed, rt::type_of<walls>(), passable)) {
        approach(0, sign_of(vspeed), rt::type_of<walls>(), passable);
        vspeed = 0;
        ground = true;
    }
    if (w.place(*this, 0, vspeed, rt::type_of<crates>())) {
        approach(0, sign_of(vspeed), rt::type_of<crates>());
        vspeed = 0;
        ground = true;
    }
    // 5. Platforms: the plain ones are ground; any other is ridden.
    if (!ignore_platform) {
        // This answers which platforms to skip, so it is true for those that are not plain,
        // despite its name.
        const auto is_solid_platform = [](const rt::Entity& e) { return !solid_platform(e); };
        if (rt::Entity* p = w.place(*this, 0, vspeed, rt::type_of<platforms>(), is_solid_platform)) {
            // Only a crate whose bottom is at most 8 px below the platform's y lands on it; one
            // lower down passes.
            if (bbox_bottom() <= p->y + 8) {
                approach(0, sign_of(vspeed), rt::type_of<platforms>(), is_solid_platform);
                vspeed = 0;
                ground = true;
            }
        }
        // Shifting the box by this much tests the space directly under the crate. If no platform
        // is there, another crate may serve as the carrier, though not a big one.
        const double dy = bbox_bottom() - y;
        rt::Entity* p = w.place(*this, 0, dy, rt::type_of<platforms>());
        if (!p) p = w.place(*this, 0, dy, rt::type_of<crates>());
        if (p && !solid_platform(*p) && bbox_bottom() <= p->y + 8 && !p->is<big_crate>() && !hit_stop) {
            vspeed = 0;
            ground = platform_contact = true;
            current_platform = p;
            // The offset from the platform is taken at first contact and again while the crate
            // slides. Otherwise it must stay fixed, since stage 12 uses it to carry the crate
            // along.
            if (platform_release_delay == 0 || hspeed != 0) platform_pos_x = x - p->x;
            platform_release_delay = 6;
        }
    }
    // 6. Tiles sideways: snapped to the 16-px grid.
    {
        const rt::Box b = box();
        // At rest the test falls on the left side, one pixel out.
        const double lead = (hspeed > 0 ? b.right + 1 : b.left - 1) + hspeed;
        if (solid_at(lead, b.top) || solid_at(lead, b.bottom)) {
            (hspeed > 0 ? blocked_right : blocked_left) = true;
            // Rounds to the nearest multiple of 16: x 37 becomes 32, and 41 becomes 48.
            x = std::round(x / 16) * 16;
            hspeed = 0;
        }
    }
    // 7.
    if (hspeed < 0) blocked_right = false;
    if (hspeed > 0) blocked_left = false;
    if (vspeed > 2) blocked_left = blocked_right = false;
    if (blocked_left && hspeed < 0) hspeed = 0;
    // 8. Solids (an opened block too) and platforms sideways.
    const rt::TypeInfo* side = w.place(*this, hspeed, 0, rt::type_of<walls>()) ? &rt::type_of<walls>()
                               : w.place(*this, hspeed, 0, rt::type_of<platforms>())
                                   ? &rt::type_of<platforms>()
                               : w.place(*this, hspeed, 0, rt::type_of<crates>()) ? &rt::type_of<crates>()
                                                                                  : nullptr;
    if (side) {
        approach(sign_of(hspeed), 0, *side);
        (hspeed > 0 ? blocked_right : blocked_left) = true;
        hspeed = 0;
    } else {
        blocked_left = blocked_right = false;
    }
    // 9. Landing: a noisy crate thuds at each landing until it lands while still counted on a platform.
    if (ground) {
        if (!on_ground) {
            on_ground = true;
            if (can_make_noise && !on_platform)
                play_effect(thud_sound);
            else
                can_make_noise = false;
        }
    } else {
        on_ground = false;
    }
    // 10, 11.
    on_tile = tile;
    // Riding outlasts a brief loss of contact. A contact sets the delay to 6, lowered to 5 in the
    // same step; five steps without contact still ride and the sixth lets go.
    if (platform_contact)
        on_platform = true;
    else if (platform_release_delay == 0)
        on_platform = false;
    if (platform_release_delay > 0) --platform_release_delay;
    // 12. Riding.
    if (rt::Entity* p = on_platform ? current_platform.get() : nullptr) {
        const auto* mp = p->as<moving_platform>();
        if (mp && mp->rotator_object) {
            if (hspeed == 0) x = mp->rotate_actual_x + platform_pos_x;
            y = mp->rotate_actual_y - sprite_height() + 2;
        } else {
            if (hspeed == 0)
                x = p->x + platform_pos_x;
            else
                platform_pos_x = x - p->x;
            // The 2 px of overlap keep the crate within the 8-px contact limit of stage 5. A
            // platform at y 200 puts a crate 32 px high at y 170.
            double ny = p->y - sprite_height() + 2;
            if (stay_above_start_y)
                ny = std::min(ny, start_y);
            else if (on_tile)
                ny = std::min(ny, ground_y);
            y = ny;
        }
    }
    // 13. Friction.
    hspeed = hspeed > 0 ? std::max(0.0, hspeed - sa) : std::min(0.0, hspeed + sa);
}

void crate_base::after_physics() {
    // Set again each step, because shows_barrel goes by the image, and both the splash and the
    // smash depend on it.
    if (boss14_barrel) sprite_index = rt::sprites().require(barrel_sprite);
    // A floater keeps its middle at or above the water line; a room without rising water has none to
    // keep to.
    if (floater && !stop_floater) {
        const rt::TypeInfo* water_type = rising_water_type.find();
        // With water at y 400, a floater 32 px high is held at y 384 or above.
        if (rt::Entity* water = water_type ? rt::world().all(*water_type).first() : nullptr)
            y = std::min(y.value(), water->y - sprite_height() / 2);
        const rt::Box b = box();
        if (solid_at(b.left, b.top - 2) || solid_at(b.right, b.top - 2)) {
            vspeed = 0;
            // Once a tile is within 2 px above either top corner, the floater is pinned for good:
            // physics holds its vspeed at 0 and the water no longer lifts it.
            stop_floater = true;
        }
    }
    burn_fuse();
}

void crate_base::on_end_step() {
    // The spring rides centred on the top edge.
    if (rt::Entity* s = spring.get()) {
        s->x = x + sprite_width() / 2 - s->sprite_width() / 2;
        s->y = y - s->sprite_height();
    }
}

void crate_base::on_collision(rt::Entity& other) {
    if (other.is<quicksand_area>()) {
        // The first touch alone starts the tween; later ones would restart the sinking from the
        // current depth.
        if (quicksand || ignore_quicksand) return;
        quicksand = true;
        vspeed = 0;
        rt::world().tweens().move_to(*this, x, y + 72, 480, rt::Ease::InOutQuad);
        quicksand_y = other.y;
    } else if (other.is<crate_stop>()) {
        // Stays set, so stage 5 cannot put the crate back on a moving platform.
        hit_stop = true;
        on_platform = false;
        hspeed = 0;
    } else if (other.is<hurt_area>()) {
        auto* b = as<big_crate>();
        if (!b || !b->shows_barrel() || splash) return;
        splash = true;
        play_effect(splash_sound);
        const double px = x + 24, py = bbox_bottom() - 8;
        for (double dx : {0.0, -16.0, 16.0})
            spawn_puff_on_layer(px, py, "Instances", puff_small_sprite, PuffMove{dx, -16})->depth = 0;
    }
}

void crate_base::on_alarm(int n) {
    if (n != al_quicksand_puffs) return;
    // Rearmed before the quicksand test, so the alarm keeps running and the puffs begin within 18
    // frames of being caught.
    alarm[al_quicksand_puffs] = 18;
    if (!quicksand) return;
    const rt::Box b = box();
    const double py = quicksand_y - 8;
    const struct {
        double x, dx;
    } puffs[] = {{double(b.left), -32}, {b.left + sprite_width() / 2 - 8, 0}, {b.right - 8.0, 32}};
    for (const auto& p : puffs)
        spawn_puff_on_layer(p.x, py, "Instances", puff_dirt_sprite, PuffMove{p.dx, -32})->depth = 0;
}

// --- the big crate's smash ------------------------------------------------------------------------------

bool big_crate::shows_barrel() const {
    return sprite_index == rt::sprites().find(barrel_sprite);
}

// The image at the moment of destruction picks the debris and sound. Even a barrel throws its
// pieces at the slow speeds.
void big_crate::on_destroy() {
    const bool barrel = shows_barrel();
    throw_debris(*this, barrel ? DebrisLook::barrel : DebrisLook::crate, false);
    if (barrel)
        blast_effects(*this);
    else
        play_effect(crate_break_sound);
}
