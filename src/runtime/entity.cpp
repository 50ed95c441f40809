/*
 * Gives an entity its motion, removal, drawing and collision box. Motion is stored as hspeed and
 * vspeed; the polar calls convert to and from that pair, with a remembered angle for an entity at
 * rest. box() adds the current position to cached edge offsets, which refresh_shape rebuilds when
 * the mask, scale or sprite table changes. Removal and collision searches go to the entity's own
 * world, or to World::current() when it has none.
 */
#include "runtime/entity.h"

#include "runtime/canvas.h"
#include "runtime/world.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
constexpr double pi = 3.14159265358979323846;
}

bool Box::contains(double px, double py) const {
    // Floor, unlike a plain cast, puts a point at -0.5 in pixel -1 and not in pixel 0.
    int ix = static_cast<int>(std::floor(px)), iy = static_cast<int>(std::floor(py));
    return ix >= left && ix <= right && iy >= top && iy <= bottom;
}

double box_distance(const Box& a, const Box& b) {
    // An axis on which the boxes share pixels adds nothing: gaps of 3 across and 4 down give 5, a
    // gap of 3 across alone gives 3.
    double dx = 0, dy = 0;
    if (a.right < b.left)
        dx = b.left - a.right;
    else if (b.right < a.left)
        dx = a.left - b.right;
    if (a.bottom < b.top)
        dy = b.top - a.bottom;
    else if (b.bottom < a.top)
        dy = a.top - b.bottom;
    return std::sqrt(dx * dx + dy * dy);
}

Entity::Entity() = default;
Entity::~Entity() = default;

// world_ must still be null on this entity when the copy starts, or the tracked writes would queue
// shape changes.
void Entity::take_builtins(const Entity& o) {
    x = o.x.value();
    y = o.y.value();
    xstart = o.xstart;
    ystart = o.ystart;
    xprevious = o.xprevious;
    yprevious = o.yprevious;
    hspeed = o.hspeed;
    vspeed = o.vspeed;
    depth = o.depth;
    visible = o.visible;
    persistent = o.persistent;
    sprite_index = o.sprite_index.value();
    mask_index = o.mask_index.value();
    image_index = o.image_index;
    image_speed = o.image_speed;
    image_xscale = o.image_xscale.value();
    image_yscale = o.image_yscale.value();
    image_angle = o.image_angle;
    image_alpha = o.image_alpha;
    image_blend = o.image_blend;
    alarm = o.alarm;
    id_ = o.id_;
    type_ = o.type_;
    seq_ = o.seq_;
    alive_ = o.alive_;
    active_ = o.active_;
    created_ = o.created_;
    layer_ = o.layer_;
    direction_memory_ = o.direction_memory_;
    world_ = o.world_; // last, so that the copied fields above queue nothing
}

double Entity::speed() const {
    return std::hypot(hspeed, vspeed);
}

double Entity::direction() const {
    if (hspeed == 0 && vspeed == 0) return direction_memory_;
    // vspeed is negated because y grows downwards: hspeed 0 with vspeed 2 gives -90, returned as
    // 270.
    double d = std::atan2(-vspeed, hspeed) * 180.0 / pi;
    return d < 0 ? d + 360.0 : d;
}

void Entity::motion_set(double degrees, double s) {
    // Wraps the angle into one turn: -90 becomes 270, 450 becomes 90. It is stored even when s is
    // 0, so a later set_speed resumes the old heading.
    direction_memory_ = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
    double r = degrees * pi / 180.0;
    hspeed = s * std::cos(r);
    vspeed = -s * std::sin(r);
    // Keep exact zeros for axis-aligned motion.
    if (std::fabs(hspeed) < 1e-12) hspeed = 0;
    if (std::fabs(vspeed) < 1e-12) vspeed = 0;
}

void Entity::set_speed(double s) {
    motion_set(direction(), s);
}

void Entity::on_draw(Canvas& c) {
    draw_self(c);
}

void Entity::draw_self(Canvas& c) const {
    if (sprite_index == no_sprite) return;
    c.draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                      image_alpha);
}

void Entity::destroy(bool run_destroy_handler) {
    if (!alive_) return;
    // Cleared before the handler runs, so that a destroy call made from on_destroy returns at
    // once.
    alive_ = false;
    (world_ ? *world_ : World::current()).remove_from_lists(*this);
    if (run_destroy_handler) on_destroy();
}

namespace {
// floor() for box edges without a library call. Edges saturate far beyond any room, so that an entity
// flung far away or scaled hugely (or to NaN) still has a box whose sizes and distances fit an int.
constexpr double box_edge_limit = 1 << 29;
inline int floor_int(double v) {
    // Clamped first (NaN to the lower limit) without branches: both forms compile to min and max.
    v = v > -box_edge_limit ? v : -box_edge_limit;
    v = v < box_edge_limit ? v : box_edge_limit;
    // The cast must follow both clamps, as converting a double outside int's range is undefined.
    // It truncates towards zero, so -2.5 gives -2 and the next line lowers it to -3.
    const int i = static_cast<int>(v);
    return i - (v < i);
}
} // namespace

void Entity::refresh_shape(SpriteId m) const {
    // The cache key is recorded before the validity test, so a missing sprite is remembered too
    // and box() need not refresh again for it.
    shape_mask_ = m;
    shape_xscale_ = image_xscale;
    shape_yscale_ = image_yscale;
    shape_generation_ = sprites().generation();
    shape_valid_ = m != no_sprite && sprites().valid(m);
    if (!shape_valid_) return;
    const Sprite& s = sprites().get(m);
    // Edges as offsets from the position: left and top inclusive, right and bottom exclusive.
    shape_l_ = (s.bbox_left - s.xorigin) * image_xscale;
    shape_r_ = (s.bbox_right + 1 - s.xorigin) * image_xscale;
    shape_t_ = (s.bbox_top - s.yorigin) * image_yscale;
    shape_b_ = (s.bbox_bottom + 1 - s.yorigin) * image_yscale;
    // A negative scale mirrors the edges: offsets 0 and 16 at scale -1 become 0 and -16, and the
    // swap restores their order.
    if (shape_l_ > shape_r_) std::swap(shape_l_, shape_r_);
    if (shape_t_ > shape_b_) std::swap(shape_t_, shape_b_);
}

Box Entity::box(double dx, double dy) const {
    SpriteId m = mask_index != no_sprite ? mask_index : sprite_index;
    if (m != shape_mask_ || image_xscale != shape_xscale_ || image_yscale != shape_yscale_ ||
        shape_generation_ != sprites().generation())
        refresh_shape(m);
    if (!shape_valid_) return Box{};
    double px = x + dx, py = y + dy;
    // Right and bottom turn from exclusive to inclusive after flooring: x 10.5 with offsets 0 and
    // 16 covers pixels 10 to 25, still 16 wide.
    return Box{floor_int(px + shape_l_), floor_int(py + shape_t_), floor_int(px + shape_r_) - 1,
               floor_int(py + shape_b_) - 1};
}

Entity* Entity::place(double dx, double dy, const TypeInfo& t) const {
    return (world_ ? *world_ : World::current()).place(*this, dx, dy, t);
}

} // namespace rt
