#pragma once
// The value-tweening service: moves, scales, rotates or fades an entity, or drives any numeric field of
// it, over a number of frames along an easing curve. A new tween of the same kind on an entity replaces
// the running one; tweens of deactivated entities wait; a tween whose entity is gone ends.
#include "runtime/entity.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace rt {

class World;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    InBack,
    InOutBack,
    OutBounce,
    InSine,
    OutSine,
    InOutSine,
    OutElastic
};

double ease(Ease e, double t); // t in 0..1

enum class TweenKind { X, Y, XY, Scale, Angle, Alpha, Field };

using TweenId = int; // never 0

// The numeric member a field tween drives, found through its entity on every update (null when the
// entity has no such member), so that a tween never holds on to an object that may go away.
using FieldAccess = std::function<double*(Entity&)>;

template <class T> FieldAccess field_of(double T::*member) {
    static_assert(std::is_base_of_v<Entity, T>);
    return [member](Entity& e) -> double* {
        T* owner = dynamic_cast<T*>(&e);
        return owner ? &(owner->*member) : nullptr;
    };
}

struct TweenSpec {
    TweenKind kind = TweenKind::XY;
    Ease curve = Ease::Linear;
    double frames = 1;            // may be fractional; 0 lands at once
    double delay = 0;             // frames before it starts
    bool relative = false;        // targets are offsets from the values when the tween starts
    double to1 = 0, to2 = 0;      // X/Y/Angle/Alpha/Field: to1; XY: (x, y); Scale: (xscale, yscale)
    FieldAccess field;            // for TweenKind::Field: a member of the entity (see field_of)
    std::function<void()> on_end; // runs when it lands (not when replaced or cancelled)
};

class TweenService {
  public:
    TweenId start(Entity& e, TweenSpec spec);
    // Convenience forms.
    TweenId move_to(Entity& e, double x, double y, double frames, Ease c, double delay = 0);
    TweenId move_by(Entity& e, double dx, double dy, double frames, Ease c, double delay = 0);
    TweenId x_to(Entity& e, double x, double frames, Ease c, double delay = 0);
    TweenId y_to(Entity& e, double y, double frames, Ease c, double delay = 0);
    TweenId x_by(Entity& e, double dx, double frames, Ease c, double delay = 0);
    TweenId y_by(Entity& e, double dy, double frames, Ease c, double delay = 0);
    TweenId scale_to(Entity& e, double xs, double ys, double frames, Ease c, double delay = 0);
    TweenId angle_to(Entity& e, double a, double frames, Ease c, double delay = 0);
    TweenId fade_to(Entity& e, double alpha, double frames, Ease c, double delay = 0);
    template <class E, class T>
    TweenId field_to(E& e, double T::*member, double to, double frames, Ease c, double delay = 0) {
        static_assert(std::is_base_of_v<T, E>);
        return field_to(e, field_of(member), to, frames, c, delay);
    }
    TweenId field_to(Entity& e, FieldAccess field, double to, double frames, Ease c, double delay = 0);

    void cancel(TweenId id);
    void cancel_all(const Entity& e);
    bool running(TweenId id) const;
    bool any_running(const Entity& e) const;
    // Ends the field tweens of an entity without their end callbacks (its object is being replaced).
    void end_field_tweens(int entity_id);
    int count() const { return static_cast<int>(tweens_.size()) - retired_; }

    // One frame: every tween whose entity is active advances (its world calls this once per frame).
    void update(World& w);
    // The service itself can be frozen with the scene; starting a tween brings it back.
    bool active = true;

  private:
    struct Tween {
        TweenId id = 0;
        int entity = 0;
        TweenSpec spec;
        bool started = false;
        double elapsed = 0;
        double from1 = 0, from2 = 0, to1 = 0, to2 = 0;
        std::ptrdiff_t field_offset = -1; // where the driven field lies in its entity (for same-kind tests)
    };
    bool same_kind(const Tween& t, const TweenSpec& s, std::ptrdiff_t offset) const;
    void begin(Tween& t, Entity& e);
    void apply(Tween& t, Entity& e, double k);
    void retire(Tween& t);
    std::vector<Tween> tweens_;
    int retired_ = 0; // ended during this update, still in place
    TweenId next_ = 1;
};

} // namespace rt
