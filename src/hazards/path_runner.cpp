/*
 * Turns a path string into timed motion. run_step performs one step and sets the alarm for the
 * next, so a journey is a chain of alarms whose first link comes from create or, for a waiting
 * mover, from start. The runner's whole state lives in the path_mover, which lets one set of
 * functions serve every kind. Tweens move the mover itself, and the separate tracker turns that
 * motion into a speed that is copied to tracker_x_speed.
 */
#include "hazards/path_runner.h"

#include "player/camera.h"
#include "player/hero.h"
#include "runtime/frame_count.h"
#include "runtime/names.h"
#include "shell/effects.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <algorithm>
#include <cctype>

RT_TYPE(speed_tracker, rt::Entity) {}

void speed_tracker::on_step() {
    if (rt::Entity* t = target_actor.get()) {
        hspeed = t->x - x;
        vspeed = t->y - y;
    } else {
        // Without this the tracker would drift on at its last velocity once the mover is gone.
        hspeed = vspeed = 0;
    }
}

namespace path {

namespace {

const rt::SoundName big_thud_sound("big_thud");

bool all_digits(const std::string& s) {
    // The empty check matters because all_of is true for an empty range, and std::stoi would then
    // throw on the empty text. The unsigned char keeps isdigit defined for characters with
    // negative values.
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool is_move(char c) {
    return c == 'U' || c == 'D' || c == 'L' || c == 'R';
}

// The split list is kept in the mover and rebuilt only when path_string differs from the text it
// was made from, so a path changed during play takes effect at the next step.
const std::vector<std::string>& steps_of(path_mover& p) {
    if (p.step_list_of != p.path_string) {
        p.step_list = split(p.path_string);
        p.step_list_of = p.path_string;
    }
    return p.step_list;
}

double speed_of(const path_mover& p) {
    return std::max(0.0, p.move_speed); // a negative speed from level data moves at once
}

// The thud of an impact: sound, shake, the sided rumble and three puffs from the edge it hit.
void impact(rt::Entity& self, const path_mover& p, const PathOptions& o) {
    if (!global.sound_disabled) rt::world().audio().play(big_thud_sound);
    shake_camera(1.1);
    if (o.impact_rumble) {
        const rt::Entity* k = current_hero();
        rumble(k && k->x > self.x ? "Big Thud Left" : "Big Thud Right");
    }
    const rt::Box b = self.box();
    const double w = self.sprite_width(), h = self.sprite_height();
    struct Puff {
        double x, y, dx, dy;
    };
    Puff puffs[3];
    // run_step calls this only when previous_direction is a single move letter. The puffs start at
    // that edge and drift back from it: after a 'D' with the box bottom at 200 they start at y 192
    // and rise 32 px.
    const char edge = p.previous_direction[0];
    if (edge == 'U')
        puffs[0] = {double(b.left), double(b.top), 0, 32},
        puffs[1] = {b.left + w / 2 - 8, double(b.top), -32, 32},
        puffs[2] = {b.right - 8.0, double(b.top), 32, 32};
    else if (edge == 'D')
        puffs[0] = {double(b.left), b.bottom - 8.0, 0, -32},
        puffs[1] = {b.left + w / 2 - 8, b.bottom - 8.0, -32, -32},
        puffs[2] = {b.right - 8.0, b.bottom - 8.0, 32, -32};
    else if (edge == 'L')
        puffs[0] = {double(b.left), b.top - 8.0, 32, 0},
        puffs[1] = {double(b.left), b.top + h / 2 - 8, 32, -32},
        puffs[2] = {double(b.left), b.bottom - 8.0, 32, 32};
    else
        puffs[0] = {b.right - 8.0, b.top - 8.0, -32, 0},
        puffs[1] = {b.right - 8.0, b.top + h / 2 - 8, -32, -32},
        puffs[2] = {b.right - 8.0, b.bottom - 8.0, -32, 32};
    for (const Puff& f : puffs)
        if (puff* q =
                spawn_puff_on_layer(f.x, f.y, "Instances", "", PuffMove{f.dx, f.dy, 18, rt::Ease::OutBack}))
            q->depth = 0;
}

void schedule(rt::Entity& self, const PathOptions& o, double frames) {
    // An alarm of 0 or less never fires: the runner would stop for good.
    self.alarm[o.alarm] = std::max(1.0, rt::whole_frames(frames));
}

} // namespace

Step read_step(const std::string& step, int count_width) {
    Step s;
    if (step.empty()) return s;
    const char letter = step[0];
    if (!is_move(letter) && letter != 'P' && letter != 'T') return s; // unreadable: a pause of count 0
    s.letter = letter;
    const std::size_t len = step.size();
    std::size_t n = 1;
    if (count_width >= 3 && len > 3)
        n = 3;
    else if (len > 2)
        n = 2;
    // "R150" gives "15" at width 2 and "150" at width 3, while "R5" gives "5" at either. A lone
    // "R" gives an empty text, since substr may start at the very end, and so a count of 0.
    s.count_text = step.substr(1, n);
    s.count = all_digits(s.count_text) ? std::stoi(s.count_text) : 0;
    return s;
}

// Empty pieces are kept: "R3||L3" gives three steps, and a bar at the end adds an empty one. Each
// of them later runs as a pause.
std::vector<std::string> split(const std::string& path_string) {
    std::vector<std::string> out;
    if (path_string == "empty") return out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t bar = path_string.find('|', from);
        out.push_back(path_string.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos) break;
        from = bar + 1;
    }
    return out;
}

bool usable(const path_mover& p) {
    return p.path_string != "empty" && p.move_speed > 0;
}

bool in_view(double x, double y) {
    return x > global.camerax && x < global.camerax + global.screen_width && y > global.cameray &&
           y < global.cameray + global.screen_height;
}

// This changes move_speed in place, so it may run only once per mover: 0.4 becomes 0.3, but a
// second call would make it 0.225.
void apply_hard_mode(path_mover& p, const PathOptions& o) {
    if (global.hard_mode) p.move_speed *= o.hard_factor;
}

void reset_state(rt::Entity& self, path_mover& p) {
    p.rotator_object = false;
    p.tracker_x_speed = 0;
    p.move_count = 0;
    p.current_distance = p.target_x = p.target_y = 0;
    // "empty" marks that no step has run yet. run_step tests for it before it fills
    // previous_direction.
    p.current_distance_string = p.current_move = p.current_direction = p.previous_direction = "empty";
    p.speed_tracker = &self;
}

void attach_speed_tracker(rt::Entity& self, path_mover& p) {
    auto* t = rt::world().create_on_layer<speed_tracker>(self.x, self.y, "Instances");
    t->target_actor = &self;
    p.speed_tracker = t;
}

void set_tracker_depth(path_mover& p, double depth) {
    if (rt::Entity* t = p.speed_tracker.get()) t->depth = depth;
}

void create(rt::Entity& self, path_mover& p, const PathOptions& o) {
    apply_hard_mode(p, o);
    reset_state(self, p);
    const bool tenth = o.first_step == PathOptions::FirstStep::AfterDelayAndTenth;
    // Added before the waiting check, so a mover started later by touch or event also waits the
    // extra tenth.
    if (tenth) p.delay += 0.1;
    if (usable(p)) {
        if (o.tracker) attach_speed_tracker(self, p);
        // A waiting mover gets no alarm here and stays put until start sets one.
        if (!p.touch_to_start) {
            const double frames = rt::frames_of_seconds(p.delay);
            if (tenth)
                schedule(self, o, std::max(6.0, frames));
            else
                schedule(self, o, p.delay > 0 ? frames : 1);
        }
    }
    set_tracker_depth(p, -2);
}

void run_step(rt::Entity& self, path_mover& p, const PathOptions& o) {
    if (p.path_string == "empty") return;
    const std::vector<std::string>& steps = steps_of(p);
    if (steps.empty()) return;
    // Returns to the first step when the count no longer fits the list, as after a change to a
    // shorter path.
    if (p.move_count < 0 || p.move_count >= static_cast<int>(steps.size())) p.move_count = 0;
    const bool last = p.move_count == static_cast<int>(steps.size()) - 1;

    // 1-3. The step, and the direction it follows.
    p.current_move = steps[static_cast<std::size_t>(p.move_count)];
    const Step s = read_step(p.current_move, o.count_width);
    // Saved before current_direction is overwritten. At the first step previous_direction stays
    // "empty", so a path that opens with T makes no impact. In "D3|T1|T1" only the first T does,
    // because the second follows a T.
    if (p.current_direction != "empty") p.previous_direction = p.current_direction;
    p.current_direction = std::string(1, s.letter);
    p.current_distance_string = s.count_text;
    p.current_distance = s.count;

    // 4-5. A move: a tween by whole tiles, so every step starts a whole number of tiles from the start.
    const double n = s.count;
    if (is_move(s.letter)) {
        char dir = s.letter;
        if (o.reversal && p.reverse) dir = dir == 'U' ? 'D' : dir == 'D' ? 'U' : dir == 'L' ? 'R' : 'L';
        // For "L3" target_x is -96. At a move_speed of 0.2 the tween takes 36 frames, and the next
        // step is due after (0.6 + 0.04) * 60 = 38.4, so the move has ended before another begins.
        p.target_x = dir == 'L' ? -32 * n : dir == 'R' ? 32 * n : 0;
        p.target_y = dir == 'U' ? -32 * n : dir == 'D' ? 32 * n : 0;
        p.tween =
            rt::world().tweens().move_by(self, p.target_x, p.target_y, rt::whole_frames(speed_of(p) * 60 * n),
                                         p.ease ? rt::Ease::InOutQuad : rt::Ease::Linear);
    }

    // 6-7. An impact that ends a move, seen on screen; the edge follows the letter as written.
    if (s.letter == 'T' && p.previous_direction.size() == 1 && is_move(p.previous_direction[0]) &&
        in_view(self.x, self.y))
        impact(self, p, o);

    // 8-9. The next step.
    const bool repeat = o.repeat == PathOptions::Repeat::Loop ||
                        (o.repeat == PathOptions::Repeat::LoopUnlessNoRepeat && !p.no_repeat);
    // With SingleStep nothing is scheduled even if more steps follow in the path.
    const bool more = o.repeat != PathOptions::Repeat::SingleStep && (!last || repeat);
    // A count of 0 still waits for one tile's time, so "T" or "P" without a number lasts as long
    // as "P1".
    if (more) schedule(self, o, (speed_of(p) * std::max(1.0, n) + 0.04) * 60);
    // The count wraps even when no further step is scheduled, so a later run begins again at the
    // first step.
    p.move_count = last ? 0 : p.move_count + 1;
}

void start(rt::Entity& self, path_mover& p, const PathOptions& o) {
    if (!p.touch_to_start) return;
    // Cleared before scheduling, so continued contact can't keep resetting the alarm or disturb a
    // mover already under way.
    p.touch_to_start = false;
    start_after(self, o, p.delay);
}

void standing_start(rt::Entity& self, path_mover& p, const PathOptions& o) {
    if (!p.touch_to_start) return;
    // Raising the box by 2 px finds a hero who rests on top without overlapping it. The y test
    // rules out one beside or below: for a mover at y 100 his y must be 90 or less.
    for (const rt::Entity* k : rt::world().all(hero_type()))
        if (self.box(0, -2).overlaps(k->box()) && k->y <= self.y - 10) {
            start(self, p, o);
            return;
        }
}

void touch_start(rt::Entity& self, path_mover& p, const PathOptions& o, const rt::Entity& other) {
    if (other.is(hero_type())) start(self, p, o);
}

void start_after(rt::Entity& self, const PathOptions& o, double seconds) {
    schedule(self, o, rt::frames_of_seconds(seconds));
}

void copy_tracker(path_mover& p) {
    if (p.path_string != "empty") copy_tracker_speed(p);
}

void copy_tracker_speed(path_mover& p) {
    // A mover that is its own tracker copies its own hspeed here. If the tracker is gone, the last
    // value stays.
    if (const rt::Entity* t = p.speed_tracker.get()) p.tracker_x_speed = t->hspeed;
}

} // namespace path
