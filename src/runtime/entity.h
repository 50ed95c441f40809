#pragma once
// The base of every entity type: the built-in fields and one virtual handler per event kind.
#include "runtime/sprite.h"
#include "runtime/types.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace rt {

class Canvas;
class World;
struct AsyncEvent;
struct Layer;

// An entity's collision rectangle in whole pixels, edges inclusive.
struct Box {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool valid() const { return right >= left && bottom >= top; }
    bool overlaps(const Box& o) const {
        return valid() && o.valid() && left <= o.right && o.left <= right && top <= o.bottom &&
               o.top <= bottom;
    }
    bool contains(double px, double py) const;
};

// The gap between two boxes in pixels (0 when they touch or overlap).
double box_distance(const Box& a, const Box& b);

constexpr int alarm_count = 12;

class Entity;
inline void note_shape_change(Entity& e);
void note_alarm_set(Entity& e);

// An entity's twelve alarms, read and written as plain numbers. Setting one above zero tells the world,
// which counts down only the entities that have an alarm set.
class Alarms {
  public:
    class Slot {
      public:
        Slot& operator=(double v) {
            a_.set(i_, v);
            return *this;
        }
        Slot& operator=(const Slot& o) { return *this = o.value(); }
        Slot& operator+=(double d) { return *this = value() + d; }
        Slot& operator-=(double d) { return *this = value() - d; }
        operator double() const { return value(); }
        double value() const { return a_.v_[i_]; }

      private:
        friend class Alarms;
        Slot(Alarms& a, std::size_t i) : a_(a), i_(i) {}
        Alarms& a_;
        std::size_t i_;
    };

    Slot operator[](std::size_t i) { return Slot(*this, i); }
    double operator[](std::size_t i) const { return v_[i]; }
    const double* begin() const { return v_.data(); }
    const double* end() const { return v_.data() + alarm_count; }
    Alarms& operator=(const Alarms& o) {
        for (std::size_t i = 0; i < alarm_count; ++i)
            set(i, o.v_[i]);
        return *this;
    }
    // Whether any alarm is still counting down.
    bool any_set() const {
        bool armed = false;
        for (double a : v_)
            armed |= a > 0;
        return armed;
    }

  private:
    friend class Entity;
    friend class World;
    explicit Alarms(Entity* owner) : owner_(owner) { v_.fill(-1); }
    Alarms(const Alarms&) = delete;
    void set(std::size_t i, double v) {
        v_[i] = v;
        if (v > 0 && !listed_ && owner_) note_alarm_set(*owner_);
    }
    std::array<double, alarm_count> v_;
    Entity* owner_;
    bool listed_ = false; // on its world's list of entities with an alarm set
};

// A built-in field that tells its entity when it changes, so that the collision index follows moves,
// rescales and mask changes without looking at every member on every query. It reads, compares and
// computes as the plain value; a copy of it is a plain value tied to no entity.
template <class T> class Tracked {
  public:
    Tracked(const Tracked& o) : v_(o.v_) {}
    Tracked& operator=(const Tracked& o) { return *this = o.v_; }
    Tracked& operator=(T v) {
        if (!(v_ == v)) {
            v_ = v;
            if (owner_) note_shape_change(*owner_);
        }
        return *this;
    }
    operator T() const { return v_; }
    T value() const { return v_; }
    Tracked& operator+=(T d) { return *this = v_ + d; }
    Tracked& operator-=(T d) { return *this = v_ - d; }
    Tracked& operator*=(T d) { return *this = v_ * d; }
    Tracked& operator/=(T d) { return *this = v_ / d; }

  private:
    friend class Entity;
    Tracked(Entity* owner, T v) : v_(v), owner_(owner) {}
    T v_;
    Entity* owner_ = nullptr;
};

class Entity {
    // Read by every phase for every entity: kept beside the handler table, ahead of the built-in fields.
    const TypeInfo* type_ = nullptr;
    bool alive_ = true;
    bool active_ = true;

  public:
    Entity();
    virtual ~Entity();
    // An entity lives at one address for its whole life (links and the collision index point at it).
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // Built-in fields. Position, scale and the images that give the box are tracked.
    Tracked<double> x{this, 0}, y{this, 0};
    double xstart = 0, ystart = 0;
    double xprevious = 0, yprevious = 0;
    double hspeed = 0, vspeed = 0;
    double depth = 0;
    bool visible = true;
    bool persistent = false;
    Tracked<SpriteId> sprite_index{this, no_sprite};
    Tracked<SpriteId> mask_index{this, no_sprite}; // no_sprite: the sprite is the mask
    double image_index = 0;
    double image_speed = 1;
    Tracked<double> image_xscale{this, 1}, image_yscale{this, 1};
    double image_angle = 0;
    double image_alpha = 1;
    std::uint32_t image_blend = 0xFFFFFF;
    Alarms alarm{this};

    // Polar motion kept in step with hspeed and vspeed (degrees counter-clockwise, y down).
    double speed() const;
    double direction() const;
    void set_speed(double s);
    void motion_set(double degrees, double s);

    // Identity.
    int id() const { return id_; }
    const TypeInfo& type() const { return *type_; }
    const std::string& type_name() const { return type_->name; }
    bool is(const TypeInfo& t) const { return type_->is_a(t); }
    // Whether this entity's class derives from T, answered by the registry: T is a registered type or a
    // code-only base.
    template <class T> bool is() const {
        if constexpr (std::is_same_v<T, Entity>)
            return true;
        else if constexpr (ClassTraits<T>::code_only)
            return type_->has_code_base(ClassTraits<T>::info);
        else
            return type_->is_a(type_of<T>());
    }
    template <class T> T* as() { return is<T>() ? static_cast<T*>(this) : nullptr; }
    template <class T> const T* as() const { return is<T>() ? static_cast<const T*>(this) : nullptr; }
    World* world() const { return world_; } // the world that made it (null for a bare object)
    bool alive() const { return alive_; }
    bool active() const { return active_ && alive_; }
    Layer* layer() const { return layer_; }
    std::uint64_t order() const { return seq_; }

    // Event handlers. One that a type does not override does nothing (draw draws its own sprite).
    virtual void on_create() {}
    virtual void on_begin_step() {}
    virtual void on_alarm(int /*n*/) {}
    virtual void on_step() {}
    virtual void on_end_step() {}
    virtual void on_collision(Entity& /*other*/) {}
    virtual void on_user(int /*n*/) {}
    virtual void on_animation_end() {}
    // Draw handlers only draw: they create, destroy, activate or deactivate nothing, change no room and
    // draw no random numbers (the world reports one that does, see World::draw_faults), so that play is
    // the same drawn or not.
    virtual void on_draw(Canvas& c);
    virtual void on_draw_gui(Canvas& /*c*/) {}
    // The frame's last logic, after the draw passes and in their place when the frame is not drawn: a
    // freeze takes hold here, once the frame it begins in has been drawn whole.
    virtual void on_frame_end() {}
    virtual void on_async(const AsyncEvent& /*e*/) {}
    virtual void on_room_start() {}
    virtual void on_room_end() {}
    virtual void on_destroy() {}

    // Runs user event n on this entity now.
    void user_event(int n) { on_user(n); }
    // Removes the entity: its destroy handler runs, it leaves every lookup at once, it is freed after the
    // frame.
    void destroy(bool run_destroy_handler = true);
    void draw_self(Canvas& c) const;

    // Switches to image s from its first frame; the image already shown runs on.
    void show(SpriteId s) {
        if (sprite_index == s) return;
        sprite_index = s;
        image_index = 0;
    }

    // Box of the mask (or sprite) placed at the current position moved by (dx, dy).
    Box box(double dx = 0, double dy = 0) const;
    Box box_at(double px, double py) const { return box(px - x, py - y); }
    int bbox_left() const { return box().left; }
    int bbox_right() const { return box().right; }
    int bbox_top() const { return box().top; }
    int bbox_bottom() const { return box().bottom; }
    // Sprite size at the current scale (0 without a sprite).
    double sprite_width() const {
        const Sprite* s = own_sprite();
        return s ? s->width * std::fabs(image_xscale) : 0;
    }
    double sprite_height() const {
        const Sprite* s = own_sprite();
        return s ? s->height * std::fabs(image_yscale) : 0;
    }
    int image_number() const {
        const Sprite* s = own_sprite();
        return s ? s->frames : 0;
    }

    // Collision tests of this entity's box moved by (dx, dy); the entity itself never counts.
    template <class T> T* place(double dx, double dy) const;
    template <class T> bool place_meeting(double dx, double dy) const { return place<T>(dx, dy) != nullptr; }
    Entity* place(double dx, double dy, const TypeInfo& t) const;
    bool place_meeting(double dx, double dy, const TypeInfo& t) const { return place(dx, dy, t) != nullptr; }

  private:
    friend class World;
    friend class CollisionIndex;
    friend void note_shape_change(Entity& e);
    friend void note_alarm_set(Entity& e);
    // The built-in fields and identity of another entity (a change of type keeps them).
    void take_builtins(const Entity& o);
    // Its sprite, or null without one.
    const Sprite* own_sprite() const {
        return sprite_index == no_sprite || !sprites().valid(sprite_index) ? nullptr
                                                                           : &sprites().get(sprite_index);
    }
    World* world_ = nullptr;
    bool shape_changed_ = false; // queued for the collision index since its last look
    int id_ = 0;
    std::uint64_t seq_ = 0;
    bool created_ = false;
    Layer* layer_ = nullptr;
    double direction_memory_ = 0;
    // The box's edges relative to the position, cached for the mask, scale and sprite table they came from.
    void refresh_shape(SpriteId mask) const;
    mutable SpriteId shape_mask_ = -2;
    mutable double shape_xscale_ = 0, shape_yscale_ = 0;
    mutable unsigned shape_generation_ = 0;
    mutable bool shape_valid_ = false;
    mutable double shape_l_ = 0, shape_r_ = 0, shape_t_ = 0, shape_b_ = 0;
};

void queue_shape_change(World& w, Entity& e);

// Queues the entity once for the collision index of its world.
inline void note_shape_change(Entity& e) {
    if (!e.shape_changed_ && e.world_) {
        e.shape_changed_ = true;
        queue_shape_change(*e.world_, e);
    }
}

} // namespace rt
