/*
 * A driver answers a user event by laying a grid of pieces over the view, each with a delay that
 * grows or shrinks with its distance from a centre, which makes the wave. From then on the pieces
 * run themselves: an alarm starts the animation, the step event watches for its last frame, and
 * the piece then removes itself or, for a block cover, stays as a black cell. Spinning pieces also
 * place or remove black mask squares. Positions derive from `global.camerax` and `global.cameray`,
 * so these must be current when a grid is laid.
 */
#include "shell/transitions.h"

#include "runtime/names.h"
#include "shared/rooms.h"
#include "shell/global.h"
#include "shell/shell.h"

#include <cmath>
#include <string>

namespace {
const rt::SoundName transition_in_sound("transition_in");
const rt::SoundName transition_out_sound("transition_out");
// Looked up by name when a grid is laid; if the type isn't found, the grid is laid as if the room
// had no player.
const rt::LateType kibbet_type("kibbet");
} // namespace

RT_TYPE(transitions, rt::Entity) {}
RT_TYPE(transition_1_in, block_piece) {}
RT_TYPE(transition_1_out, block_piece) {}
RT_TYPE(transition_2_out, spinning_piece) {}
RT_TYPE(transition_2_in, spinning_piece) {}
RT_TYPE(trans_mask_block, rt::Entity) {
    t.sprite("trans_mask_block");
}

namespace {

constexpr double cell = 48;
constexpr double piece_depth = -7;

// Opening (reveal) and closing (cover) animations of a quadrant, and the spinning ones.
// Quadrants 0 to 3.
const rt::SpriteName opening_sprites[] = {
    rt::SpriteName("transition_in_0"), rt::SpriteName("transition_in_1"), rt::SpriteName("transition_in_2"),
    rt::SpriteName("transition_in_3")};
const rt::SpriteName closing_sprites[] = {
    rt::SpriteName("transition_out_0"), rt::SpriteName("transition_out_1"),
    rt::SpriteName("transition_out_2"), rt::SpriteName("transition_out_3")};
// Spins 1 to 5.
const rt::SpriteName spin_cover_sprites[] = {
    rt::SpriteName("transition_spin_out_1"), rt::SpriteName("transition_spin_out_2"),
    rt::SpriteName("transition_spin_out_3"), rt::SpriteName("transition_spin_out_4"),
    rt::SpriteName("transition_spin_out_5")};
const rt::SpriteName spin_reveal_sprites[] = {
    rt::SpriteName("transition_spin_in_1"), rt::SpriteName("transition_spin_in_2"),
    rt::SpriteName("transition_spin_in_3"), rt::SpriteName("transition_spin_in_4"),
    rt::SpriteName("transition_spin_in_5")};

rt::SpriteId opening_of(int quadrant) {
    return rt::sprites().require(opening_sprites[quadrant]);
}
rt::SpriteId closing_of(int quadrant) {
    return rt::sprites().require(closing_sprites[quadrant]);
}
// Spins count from 1 while the array counts from 0, so n must be 1 to 5.
rt::SpriteId spin_cover(int n) {
    return rt::sprites().require(spin_cover_sprites[n - 1]);
}
rt::SpriteId spin_reveal(int n) {
    return rt::sprites().require(spin_reveal_sprites[n - 1]);
}

// The animation has reached its last frame.
bool at_last_frame(const rt::Entity& e) {
    return e.sprite_index != rt::no_sprite && e.image_index >= e.image_number() - 1 - 1e-9;
}

// The far corner is x + 47, the last pixel of a 48 px cell. The colour goes back to white so that
// later drawing isn't tinted black; alpha stays at 1.
void draw_black_cell(rt::Canvas& c, double x, double y) {
    c.set_colour(rt::colour::black);
    c.set_alpha(1);
    c.draw_rectangle(x, y, x + cell - 1, y + cell - 1);
    c.set_colour(rt::colour::white);
}

const rt::TypeInfo* player_type() {
    return kibbet_type.find();
}

} // namespace

// --- the driver ----------------------------------------------------------------------------------------

void transitions::on_create() {
    screen_width = global.screen_width;
    screen_height = global.screen_height;
    dude = this;
    if (room_rules().title_reveal) on_user(title_transition_in);
}

// Event 2 lays the same block covers as event 1, but its wave runs from the edges inwards.
void transitions::on_user(int n) {
    switch (n) {
    case transition_in:
    case transition_out:
    case edge_transition_out:
    case title_transition_in:
    case spin_transition_out:
    case spin_transition_in:
        lay_grid(n);
        break;
    case wipe_in_right_event:
    case wipe_in_left_event:
    case wipe_out_right_event:
    case wipe_out_left_event:
    case wipe_in_up_event:
    case wipe_out_up_event:
        lay_wipe(n);
        break;
    default:
        break;
    }
}

// The view size is copied again here, as it may have changed since the driver was created.
void transitions::lay_grid(int event) {
    auto& w = rt::world();
    screen_width = global.screen_width;
    screen_height = global.screen_height;
    const double W = screen_width, H = screen_height;

    // The last player found is the centre of a reveal.
    rt::Entity* player = nullptr;
    if (const rt::TypeInfo* t = player_type())
        for (rt::Entity* e : w.all(*t))
            player = e;
    // `dude` records the player for covers too, though only a reveal uses the player's position as
    // its centre.
    dude = player ? player : static_cast<rt::Entity*>(this);
    transition_type = player ? 0 : 1;

    const bool reveal = event == transition_in || event == title_transition_in || event == spin_transition_in;
    const bool spinning = event == spin_transition_out || event == spin_transition_in;
    const bool edge_first = event == edge_transition_out || event == spin_transition_out;
    // World coordinates of the view's middle: a camera at x 100 with a 960 px view gives 580.
    double px = global.camerax + W / 2, py = global.cameray + H / 2;
    if (reveal && player) {
        px = player->x;
        py = player->y;
    }

    const int C = static_cast<int>(std::ceil(W / cell));
    const int R = static_cast<int>(std::ceil(H / cell));
    // A 960 x 540 view gives C = 20 and R = 12, so 24 * 16 = 384 pieces. The cursor below wraps
    // after column C + 5, making rows of 26: 14 full rows and 20 pieces of a fifteenth, which
    // reach past the right and bottom edges.
    const int total = (C + 4) * (R + 4);
    transition_col_count = 0;
    transition_row_count = 0;
    for (int i = 0; i < total; ++i) {
        const int c = transition_col_count, r = transition_row_count;
        // Block pieces centre on their cell; spinning pieces centre on the cell's top-left grid point.
        const double left = global.camerax + cell * c, top = global.cameray + cell * r;
        // This is the point the piece is centred on, used for both distance and quadrant. Spinning
        // pieces sit half a cell further up and left, so column 0 straddles the view's left edge.
        const double cx = spinning ? left : left + cell / 2;
        const double cy = spinning ? top : top + cell / 2;
        const double d = std::hypot(cx - px, cy - py);

        transition_piece* p = nullptr;
        if (event == spin_transition_out)
            p = w.create<transition_2_out>(cx - cell / 2, cy - cell / 2, piece_depth);
        else if (event == spin_transition_in)
            p = w.create<transition_2_in>(cx - cell / 2, cy - cell / 2, piece_depth);
        else if (reveal)
            p = w.create<transition_1_in>(left, top, piece_depth);
        else
            p = w.create<transition_1_out>(left, top, piece_depth);

        // At distance 300 an edge-first piece waits 60 - 30 = 30 frames and a centre-first piece
        // 31. From 590 px outwards the edge-first delay is held at 1, so the alarm is never set to
        // zero or below.
        p->delay = edge_first ? std::max(60 - 0.1 * d, 1.0) : 1 + 0.1 * d;
        // The comparisons are strict, so a piece level with the centre on either axis falls
        // through to quadrant 3.
        if (cx < px && cy < py)
            p->transition_direction = 0;
        else if (cx > px && cy < py)
            p->transition_direction = 1;
        else if (cx < px && cy > py)
            p->transition_direction = 2;
        else
            p->transition_direction = 3;
        p->block_pos_x = c;
        p->block_pos_y = r;
        // Comes last because `start` sets the alarm from `delay`, and the later events read the
        // cell and the quadrant.
        p->start();

        if (transition_col_count > C + 4) {
            transition_col_count = 0;
            ++transition_row_count;
        } else {
            ++transition_col_count;
        }
    }

    // The title reveal and the other reveals each have their own room rule for silence; covers
    // have none and depend only on the sound setting.
    if (reveal) {
        const bool silent =
            event == title_transition_in ? room_rules().title_reveal : room_rules().silent_reveal;
        if (!silent) play_effect(transition_in_sound);
    } else {
        play_effect(transition_out_sound);
    }
}

// --- block pieces --------------------------------------------------------------------------------------

void block_piece::start() {
    alarm[0] = delay;
}

// Other alarm numbers are ignored. Until `go` is set, a reveal piece draws black and a cover piece
// draws nothing.
void block_piece::on_alarm(int n) {
    if (n != 0) return;
    sprite_index = animation_of(transition_direction);
    image_index = 0;
    go = true;
}

// Computed afresh from the camera, so no error builds up: with the camera at (100, 50), cell (3,
// 2) lies at (244, 146).
void block_piece::follow_cell() {
    x = global.camerax + cell * block_pos_x;
    y = global.cameray + cell * block_pos_y;
}

rt::SpriteId transition_1_in::animation_of(int quadrant) const {
    return opening_of(quadrant);
}

void transition_1_in::on_step() {
    follow_cell();
    if (go && at_last_frame(*this)) destroy();
}

void transition_1_in::on_draw(rt::Canvas& c) {
    if (!go)
        draw_black_cell(c, x, y);
    else
        draw_self(c);
}

rt::SpriteId transition_1_out::animation_of(int quadrant) const {
    return closing_of(quadrant);
}

void transition_1_out::on_step() {
    follow_cell();
    // Clearing `go` makes this branch run once. The sprite is dropped because `closed` draws a
    // plain black cell from here on, and the piece stays alive to keep the view covered.
    if (go && at_last_frame(*this)) {
        go = false;
        closed = true;
        sprite_index = rt::no_sprite;
    }
}

void transition_1_out::on_draw(rt::Canvas& c) {
    if (closed)
        draw_black_cell(c, x, y);
    else if (go)
        draw_self(c);
}

// --- spinning pieces -----------------------------------------------------------------------------------

void trans_mask_block::on_end_step() {
    if (!follow_camera) return;
    x = global.camerax + view_dx;
    y = global.cameray + view_dy;
}

namespace {
// A mask square sits at (x + 10, y + 18) of its piece, whose x and y are its top-left corner, 24 px up and
// left of the grid point it turns on.
constexpr double mask_dx = 10, mask_dy = 18;

// Draws a spinning piece turned about the middle of its cell, whatever its image's origin.
void draw_spinning(const rt::Entity& e, rt::Canvas& c) {
    if (e.sprite_index == rt::no_sprite) return;
    const rt::Sprite& s = rt::sprites().get(e.sprite_index);
    const double du = (s.width / 2.0 - s.xorigin) * e.image_xscale;
    const double dv = (s.height / 2.0 - s.yorigin) * e.image_yscale;
    const double a = e.image_angle * 3.14159265358979323846 / 180;
    const double cx = e.x + cell / 2, cy = e.y + cell / 2;
    c.draw_sprite_ext(e.sprite_index, e.image_index, cx - (du * std::cos(a) + dv * std::sin(a)),
                      cy - (-du * std::sin(a) + dv * std::cos(a)), e.image_xscale, e.image_yscale,
                      e.image_angle, e.image_blend, e.image_alpha);
}

} // namespace

void spinning_piece::on_alarm(int n) {
    if (n != 0) return;
    auto& w = rt::world();
    // One piece in three on average moves a depth nearer, from -7 to -8, so overlapping neighbours
    // don't all lie on one level.
    if (w.random().irandom_range(1, 3) == 1) depth -= 1;
    sprite_index = pick_animation();
    image_index = 0;
    // The turn starts from 0 so that the tween to 360 is one full circle.
    image_angle = 0;
    w.tweens().angle_to(*this, 360, 42, rt::Ease::InOutCubic);
    go = true;
}

void spinning_piece::on_step() {
    follow_view();
    if (!go) return;
    // Tests for 7 or more because `image_index` can step past 7 without equalling it, and
    // `mask_created` limits it to one run. It stays ahead of the last-frame test, so an animation
    // of exactly eight frames still changes its mask before the piece goes.
    if (!mask_created && image_index >= 7) {
        mask_created = true;
        reach_frame_seven();
    }
    if (at_last_frame(*this)) destroy();
}

void spinning_piece::on_draw(rt::Canvas& c) {
    if (go) draw_spinning(*this, c);
}

void transition_2_out::start() {
    alarm[0] = std::max(delay, 1.0);
}

rt::SpriteId transition_2_out::pick_animation() const {
    return spin_cover(rt::world().random().irandom_range(1, 5));
}

// Nothing here destroys the mask with its piece, so the cell stays black after the spin has ended.
void transition_2_out::reach_frame_seven() {
    // Just behind its piece, yet in front of anything laid over a frozen level (the pause menu).
    mask = rt::world().create<trans_mask_block>(x + mask_dx, y + mask_dy, depth + 0.5);
}

// The mask exists before the alarm is set, so the cell is black through the whole delay. Its depth
// of -77 puts it in front of the pieces. The offset from the camera is taken once: cell (2, 1)
// gives 96 - 24 + 10 = 82 and 48 - 24 + 18 = 42.
void transition_2_in::start() {
    trans_mask_block* m = rt::world().create<trans_mask_block>(x + mask_dx, y + mask_dy, -77);
    m->follow_camera = true;
    m->view_dx = m->x - global.camerax;
    m->view_dy = m->y - global.cameray;
    mask = m;
    alarm[0] = delay;
}

rt::SpriteId transition_2_in::pick_animation() const {
    return spin_reveal(rt::world().random().irandom_range(1, 5));
}

void transition_2_in::reach_frame_seven() {
    // The mask may already be gone, in which case there is nothing to remove.
    if (trans_mask_block* m = mask.get()) m->destroy();
}

// Must give the same place as the creation in `lay_grid`, half a cell up and left of the grid
// point, or the piece would jump on its first step.
void transition_2_in::follow_view() {
    x = global.camerax + cell * block_pos_x - cell / 2;
    y = global.cameray + cell * block_pos_y - cell / 2;
}
