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
    int ix = static_cast<int>(std::floor(px)), iy = static_cast<int>(std::floor(py));
    return ix >= left && ix <= right && iy >= top && iy <= bottom;
}

double box_distance(const Box& a, const Box& b) {
    double dx = 0, dy = 0;
    if (a.right < b.left) dx = b.left - a.right;
    else if (b.right < a.left) dx = a.left - b.right;
    if (a.bottom < b.top) dy = b.top - a.bottom;
    else if (b.bottom < a.top) dy = a.top - b.bottom;
    return std::sqrt(dx * dx + dy * dy);
}

Entity::Entity() { alarm.fill(-1); }
Entity::~Entity() = default;

double Entity::speed() const { return std::hypot(hspeed, vspeed); }

double Entity::direction() const {
    if (hspeed == 0 && vspeed == 0) return direction_memory_;
    double d = std::atan2(-vspeed, hspeed) * 180.0 / pi;
    return d < 0 ? d + 360.0 : d;
}

void Entity::motion_set(double degrees, double s) {
    direction_memory_ = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
    double r = degrees * pi / 180.0;
    hspeed = s * std::cos(r);
    vspeed = -s * std::sin(r);
    // Keep exact zeros for axis-aligned motion.
    if (std::fabs(hspeed) < 1e-12) hspeed = 0;
    if (std::fabs(vspeed) < 1e-12) vspeed = 0;
}

void Entity::set_speed(double s) { motion_set(direction(), s); }
void Entity::set_direction(double degrees) { motion_set(degrees, speed()); }

void Entity::on_draw(Canvas& c) { draw_self(c); }

void Entity::draw_self(Canvas& c) const {
    if (sprite_index == no_sprite) return;
    c.draw_sprite_ext(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend,
                      image_alpha);
}

void Entity::destroy(bool run_destroy_handler) {
    if (!alive_) return;
    alive_ = false;
    World::current().remove_from_lists(*this);
    if (run_destroy_handler) on_destroy();
}

Box Entity::box(double dx, double dy) const {
    SpriteId m = mask_index != no_sprite ? mask_index : sprite_index;
    if (m == no_sprite || !sprites().valid(m)) return Box{};
    const Sprite& s = sprites().get(m);
    double px = x + dx, py = y + dy;
    // Edges of the box as real coordinates (left/top inclusive, right/bottom exclusive), then whole pixels.
    double l = (s.bbox_left - s.xorigin) * image_xscale;
    double r = (s.bbox_right + 1 - s.xorigin) * image_xscale;
    double t = (s.bbox_top - s.yorigin) * image_yscale;
    double b = (s.bbox_bottom + 1 - s.yorigin) * image_yscale;
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    Box out;
    out.left = static_cast<int>(std::floor(px + l));
    out.top = static_cast<int>(std::floor(py + t));
    out.right = static_cast<int>(std::floor(px + r)) - 1;
    out.bottom = static_cast<int>(std::floor(py + b)) - 1;
    return out;
}

double Entity::sprite_width() const {
    if (sprite_index == no_sprite || !sprites().valid(sprite_index)) return 0;
    return sprites().get(sprite_index).width * std::fabs(image_xscale);
}

double Entity::sprite_height() const {
    if (sprite_index == no_sprite || !sprites().valid(sprite_index)) return 0;
    return sprites().get(sprite_index).height * std::fabs(image_yscale);
}

int Entity::image_number() const {
    if (sprite_index == no_sprite || !sprites().valid(sprite_index)) return 0;
    return sprites().get(sprite_index).frames;
}

Entity* Entity::place(double dx, double dy, const TypeInfo& t) const {
    return World::current().place(*this, dx, dy, t);
}

} // namespace rt
