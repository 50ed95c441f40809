/*
 * Changes entity values over time from a list of running tweens, each tied to its entity by id
 * rather than by pointer. The convenience forms all lead to one start method, which drops whatever
 * tween already drives the same values, then either lands the new one at once or stores it. Once
 * per frame the update looks up each entity, counts down delays, turns elapsed frames into an
 * eased fraction and writes the blended value back. Ended tweens are only marked during that pass
 * and removed after it, because end callbacks may start or cancel tweens in the middle of it.
 */
#include "runtime/tween.h"

#include "runtime/entity.h"
#include "runtime/world.h"

#include <algorithm>
#include <cmath>

namespace rt {

// Input is held to 0..1, and each curve gives 0 at 0 and 1 at 1 up to rounding, so a tween ends on
// its target. The Back and Elastic curves leave 0..1 on the way.
double ease(Ease e, double t) {
    constexpr double pi = 3.14159265358979323846;
    t = std::clamp(t, 0.0, 1.0);
    switch (e) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        double u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InOutCubic:
        return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    // Here u runs from -1 to 0. The result peaks near 1.1 at t of about 0.58, so the value passes
    // its target by a tenth of the distance before it settles.
    case Ease::OutBack: {
        const double s = 1.70158;
        double u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InBack: {
        const double s = 1.70158;
        return t * t * ((s + 1) * t - s);
    }
    // Each half covers half the range: u runs from 0 to 1 in the first and, after the shift by 2,
    // from -1 to 0 in the second. Both give 0.5 where they meet.
    case Ease::InOutBack: {
        const double s = 1.70158 * 1.525;
        double u = t * 2;
        if (u < 1) return 0.5 * (u * u * ((s + 1) * u - s));
        u -= 2;
        return 0.5 * (u * u * ((s + 1) * u + s) + 2);
    }
    // Four parabolas that join at 1: the value touches its target at t = 1/2.75, 2/2.75, 2.5/2.75
    // and 1, and dips to 0.75, 0.9375 and 0.984375 in between.
    case Ease::OutBounce: {
        if (t < 1 / 2.75) return 7.5625 * t * t;
        if (t < 2 / 2.75) {
            t -= 1.5 / 2.75;
            return 7.5625 * t * t + 0.75;
        }
        if (t < 2.5 / 2.75) {
            t -= 2.25 / 2.75;
            return 7.5625 * t * t + 0.9375;
        }
        t -= 2.625 / 2.75;
        return 7.5625 * t * t + 0.984375;
    }
    case Ease::InSine:
        return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
        return std::sin(t * pi / 2);
    case Ease::InOutSine:
        return -(std::cos(pi * t) - 1) / 2;
    case Ease::OutElastic: {
        // The ends bypass the formula, which at t = 1 gives about 1.0005 and would leave the value
        // just off its target.
        if (t == 0 || t == 1) return t;
        return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * pi / 3)) + 1;
    }
    }
    return t;
}

namespace {
// Where the field a spec drives lies in the entity, or -1 when the entity has no such field.
std::ptrdiff_t field_offset(const TweenSpec& s, Entity& e) {
    // Two std::function accessors cannot be compared with each other, so the place of the field in
    // the entity tells whether they drive the same one.
    double* f = s.field ? s.field(e) : nullptr;
    return f ? reinterpret_cast<const char*>(f) - reinterpret_cast<const char*>(&e) : -1;
}

double* field_in(const TweenSpec& s, Entity& e) {
    return s.field ? s.field(e) : nullptr;
}
} // namespace

// Two tweens are of the same kind when they drive the same values of the same entity.
bool TweenService::same_kind(const Tween& t, const TweenSpec& b, std::ptrdiff_t offset) const {
    const TweenSpec& a = t.spec;
    // A field tween matches only another field tween at the same offset; it runs beside moves,
    // scales, turns and fades.
    if (a.kind == TweenKind::Field || b.kind == TweenKind::Field)
        return a.kind == b.kind && t.field_offset == offset;
    // Moves overlap by axis: an XY tween replaces a running X or Y one and the other way round,
    // while an X and a Y tween leave each other running.
    auto moves_x = [](TweenKind k) { return k == TweenKind::X || k == TweenKind::XY; };
    auto moves_y = [](TweenKind k) { return k == TweenKind::Y || k == TweenKind::XY; };
    if (moves_x(a.kind) && moves_x(b.kind)) return true;
    if (moves_y(a.kind) && moves_y(b.kind)) return true;
    return a.kind == b.kind;
}

namespace {
// The spec of a convenience form: a tween of `kind` to (to1, to2), or by it when `relative`.
TweenSpec form_spec(TweenKind kind, bool relative, double to1, double to2, double frames, Ease c,
                    double delay, FieldAccess field = nullptr) {
    return {kind, c, frames, delay, relative, to1, to2, std::move(field), {}};
}
} // namespace

// Start values are read when the motion begins, not when the tween is queued. A relative move by
// 50, queued with a delay at x = 100, goes from 120 to 170 if the entity stands at 120 by then.
void TweenService::begin(Tween& t, Entity& e) {
    t.started = true;
    const TweenSpec& s = t.spec;
    switch (s.kind) {
    case TweenKind::X:
        t.from1 = e.x;
        break;
    case TweenKind::Y:
        t.from1 = e.y;
        break;
    case TweenKind::XY:
        t.from1 = e.x;
        t.from2 = e.y;
        break;
    case TweenKind::Scale:
        t.from1 = e.image_xscale;
        t.from2 = e.image_yscale;
        break;
    case TweenKind::Angle:
        t.from1 = e.image_angle;
        break;
    case TweenKind::Alpha:
        t.from1 = e.image_alpha;
        break;
    case TweenKind::Field: {
        double* f = field_in(s, e);
        t.from1 = f ? *f : 0;
        break;
    }
    }
    t.to1 = s.relative ? t.from1 + s.to1 : s.to1;
    t.to2 = s.relative ? t.from2 + s.to2 : s.to2;
}

// The fraction k may lie outside 0..1 on curves that overshoot: from 10 to 20, a k of 1.1 writes
// 21.
void TweenService::apply(Tween& t, Entity& e, double k) {
    double v1 = t.from1 + (t.to1 - t.from1) * k;
    double v2 = t.from2 + (t.to2 - t.from2) * k;
    switch (t.spec.kind) {
    case TweenKind::X:
        e.x = v1;
        break;
    case TweenKind::Y:
        e.y = v1;
        break;
    case TweenKind::XY:
        e.x = v1;
        e.y = v2;
        break;
    case TweenKind::Scale:
        e.image_xscale = v1;
        e.image_yscale = v2;
        break;
    case TweenKind::Angle:
        e.image_angle = v1;
        break;
    case TweenKind::Alpha:
        e.image_alpha = v1;
        break;
    case TweenKind::Field:
        // Looked up again on each write. Without a field the write is skipped, but the tween still
        // runs its time and its end callback.
        if (double* f = field_in(t.spec, e)) *f = v1;
        break;
    }
}

TweenId TweenService::start(Entity& e, TweenSpec spec) {
    active = true; // starting a tween brings a frozen service back
    std::ptrdiff_t offset = spec.kind == TweenKind::Field ? field_offset(spec, e) : -1;
    // The replaced tween goes now, without its end callback, even when the new one has a delay to
    // wait out first.
    std::erase_if(tweens_, [&](const Tween& t) { return t.entity == e.id() && same_kind(t, spec, offset); });
    Tween t;
    t.id = next_++;
    if (next_ <= 0) next_ = 1;
    t.entity = e.id();
    t.spec = std::move(spec);
    t.field_offset = offset;
    if (t.spec.delay <= 0 && t.spec.frames <= 0) {
        // A tween of no length lands at once.
        begin(t, e);
        apply(t, e, 1.0);
        // This tween is never stored, so its callback runs before the caller has the id, and
        // running() is false for that id.
        if (t.spec.on_end) t.spec.on_end();
        return t.id;
    }
    // A delayed tween is left unbegun here; update begins it when the delay runs out.
    if (t.spec.delay <= 0) begin(t, e);
    tweens_.push_back(std::move(t));
    return tweens_.back().id;
}

// This and the forms below set no end callback; a tween that needs one goes through start with a
// spec of its own.
TweenId TweenService::move_to(Entity& e, double x, double y, double frames, Ease c, double delay) {
    return start(e, form_spec(TweenKind::XY, false, x, y, frames, c, delay));
}
TweenId TweenService::move_by(Entity& e, double dx, double dy, double frames, Ease c, double delay) {
    return start(e, form_spec(TweenKind::XY, true, dx, dy, frames, c, delay));
}
TweenId TweenService::x_to(Entity& e, double x, double frames, Ease c, double delay) {
    return start(e, form_spec(TweenKind::X, false, x, 0, frames, c, delay));
}
TweenId TweenService::y_to(Entity& e, double y, double frames, Ease c, double delay) {
    return start(e, form_spec(TweenKind::Y, false, y, 0, frames, c, delay));
}
TweenId TweenService::x_by(Entity& e, double dx, double frames, Ease c, double delay) {
    return start(e, form_spec(TweenKind::X, true, dx, 0, frames, c, delay));
}
TweenId TweenService::y_by(Entity& e, double dy, double frames, Ease c, double delay) {
    return start(e, form_spec(TweenKind::Y, true, dy, 0, frames, c, delay));
}
TweenId TweenService::scale_to(Entity& e, double xs, double ys, double frames, Ease c, double delay) {
    return start(e, form_spec(TweenKind::Scale, false, xs, ys, frames, c, delay));
}
TweenId TweenService::angle_to(Entity& e, double a, double frames, Ease c, double delay) {
    return start(e, form_spec(TweenKind::Angle, false, a, 0, frames, c, delay));
}
TweenId TweenService::fade_to(Entity& e, double alpha, double frames, Ease c, double delay) {
    return start(e, form_spec(TweenKind::Alpha, false, alpha, 0, frames, c, delay));
}
TweenId TweenService::field_to(Entity& e, FieldAccess field, double to, double frames, Ease c, double delay) {
    return start(e, form_spec(TweenKind::Field, false, to, 0, frames, c, delay, std::move(field)));
}

void TweenService::cancel(TweenId id) {
    // Tweens retired during an update carry id 0 until the pass ends. Erasing them here, from a
    // callback, would leave retired_ counting entries that are gone.
    if (id == 0) return; // no tween
    std::erase_if(tweens_, [&](const Tween& t) { return t.id == id; });
}

void TweenService::cancel_all(const Entity& e) {
    std::erase_if(tweens_, [&](const Tween& t) { return t.entity == e.id(); });
}

bool TweenService::running(TweenId id) const {
    // Without this, asking for id 0 from an end callback would find a retired tween and answer
    // true.
    if (id == 0) return false;
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == id; });
}

bool TweenService::any_running(const Entity& e) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.entity == e.id(); });
}

void TweenService::end_field_tweens(int entity_id) {
    std::erase_if(tweens_,
                  [&](const Tween& t) { return t.entity == entity_id && t.spec.kind == TweenKind::Field; });
}

void TweenService::update(World& w) {
    if (!active || tweens_.empty()) return;
    std::vector<std::function<void()>> finished;
    // Work on a copy of the ids: an end callback may start or cancel tweens.
    std::vector<TweenId> ids;
    ids.reserve(tweens_.size());
    for (auto& t : tweens_)
        ids.push_back(t.id);
    // Tweens keep their order and only end callbacks add or remove others, so the next one is found
    // where the last one was (or just after it) unless a callback moved it.
    std::size_t next = 0;
    for (TweenId id : ids) {
        auto it =
            next < tweens_.size() && tweens_[next].id == id
                ? tweens_.begin() + static_cast<std::ptrdiff_t>(next)
                : std::find_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == id; });
        // An earlier callback in this pass cancelled or replaced it.
        if (it == tweens_.end()) continue;
        next = static_cast<std::size_t>(it - tweens_.begin());
        ++next;
        Entity* e = w.find(it->entity);
        // A tween whose entity is gone ends without its end callback.
        if (!e || !e->alive()) {
            retire(*it);
            continue;
        }
        // Neither the delay nor the elapsed time advances, so the tween resumes where it stopped.
        if (!e->active()) continue; // frozen with its entity
        Tween& t = *it;
        if (!t.started) {
            // A delay of 3 is used up on the third update, where the start values are read; the
            // first step of motion comes on the fourth.
            t.spec.delay -= 1;
            if (t.spec.delay > 0) continue;
            begin(t, *e);
            if (t.spec.frames <= 0) {
                apply(t, *e, 1.0);
                auto cb = std::move(t.spec.on_end);
                retire(t);
                if (cb) cb();
            }
            continue; // the delay ran out this frame; the motion starts with the next
        }
        t.elapsed += 1;
        // The cap lets a fractional length land exactly: 2.5 frames give 0.4, 0.8 and then 1 on
        // the third update.
        double k = std::min(1.0, t.elapsed / t.spec.frames);
        apply(t, *e, ease(t.spec.curve, k));
        if (k >= 1.0) {
            // The callback is moved out and called last because it may start a tween, which can
            // reallocate tweens_ and leave t dangling. Retiring first also lets it see this tween
            // as ended.
            auto cb = std::move(t.spec.on_end);
            retire(t);
            if (cb) cb();
        }
    }
    // The ended ones leave in one pass rather than one by one from the middle.
    std::erase_if(tweens_, [](const Tween& t) { return t.id == 0; });
    retired_ = 0;
}

// The entry keeps its slot, so the positions update relies on do not shift, and retired_ keeps
// count() right meanwhile: 5 stored with 2 retired counts as 3.
void TweenService::retire(Tween& t) {
    // No id or entity matches 0, so no lookup finds it until the pass ends.
    t.id = 0;
    t.entity = 0;
    ++retired_;
}

} // namespace rt
