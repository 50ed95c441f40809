#pragma once
// The value-tweening service: moves, scales, rotates or fades an entity, or drives any numeric field of
// it, over a number of frames along an easing curve. A new tween of the same kind on an entity replaces
// the running one; tweens of deactivated entities wait; a tween whose entity is gone ends.
#include <functional>
#include <string>
#include <vector>

namespace rt {

class Entity;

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

struct TweenSpec {
    TweenKind kind = TweenKind::XY;
    Ease curve = Ease::Linear;
    double frames = 1;            // may be fractional; 0 lands at once
    double delay = 0;             // frames before it starts
    bool relative = false;        // targets are offsets from the values when the tween starts
    double to1 = 0, to2 = 0;      // X/Y/Angle/Alpha/Field: to1; XY: (x, y); Scale: (xscale, yscale)
    double* field = nullptr;      // for TweenKind::Field: a member of the entity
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
    TweenId field_to(Entity& e, double& field, double to, double frames, Ease c, double delay = 0);

    void cancel(TweenId id);
    void cancel_all(const Entity& e);
    bool running(TweenId id) const;
    bool any_running(const Entity& e) const;
    int count() const { return static_cast<int>(tweens_.size()); }

    // One frame: every tween whose entity is active advances (the world calls this once per frame).
    void update();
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
    };
    void begin(Tween& t, Entity& e);
    void apply(Tween& t, Entity& e, double k);
    std::vector<Tween> tweens_;
    TweenId next_ = 1;
};

} // namespace rt
