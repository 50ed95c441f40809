#pragma once
// The room's transition driver: one per room that is left or revealed behind a cover. Requesters run its
// user events (or the helpers in shell/shell.h); it lays a grid of 48-px pieces that open or close in a
// wave from a centre point, or slides a wipe across the view. It never changes room itself.
//
// User events: 0 start_transition_in, 1 start_transition_out, 2 start_edge_transition_out,
// 3 start_wipe_in_right, 4 start_wipe_in_left, 5 start_wipe_out_right, 6 start_wipe_out_left,
// 7 start_title_transition_in, 8 start_spin_transition_out, 9 start_wipe_in_up, 10 start_wipe_out_up,
// 15 start_spin_transition_in.
#include "runtime/entity.h"
#include "runtime/world.h"

#include <vector>

class transitions : public rt::Entity {
  public:
    enum Event {
        transition_in = 0,
        transition_out = 1,
        edge_transition_out = 2,
        wipe_in_right_event = 3,
        wipe_in_left_event = 4,
        wipe_out_right_event = 5,
        wipe_out_left_event = 6,
        title_transition_in = 7,
        spin_transition_out = 8,
        wipe_in_up_event = 9,
        wipe_out_up_event = 10,
        spin_transition_in = 15
    };

    rt::Ref<rt::Entity> dude;  // the player a block request found; the driver itself when none
    int transition_type = 1;   // 0: dude is a player, 1: not
    double screen_width = 960; // copies of the view size, taken at creation and at each block request
    double screen_height = 540;
    int transition_col_count = 0; // the grid cursor while a grid is laid
    int transition_row_count = 0;

    // Wipe state: once-per-room guards (not the global flags of the same names), the latest wipe's pieces
    // and the direction of the pending slide (0 left, 1 right, 2 up).
    bool wipe_in_right = false, wipe_in_left = false, wipe_out_right = false, wipe_out_left = false;
    std::vector<rt::Ref<rt::Entity>> actors_to_slide;
    int wipe_type = 0;

    void on_create() override;
    void on_user(int n) override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas&) override {} // draws nothing itself

  private:
    void lay_grid(int event);
    void lay_wipe(int event);
};

// The pieces a driver lays. Every piece carries the fields below; the driver sets them right after
// creating it and then starts it.
class transition_piece : public rt::Entity {
  public:
    double delay = 0;    // frames before the piece starts
    int block_pos_x = 0; // column and row of its cell
    int block_pos_y = 0;
    int transition_direction =
        3;           // quadrant seen from the centre: 0 top-left 1 top-right 2 bottom-left 3 bottom-right
    bool go = false; // its animation has started
    virtual void start() = 0;
};
RT_CODE_BASE(transition_piece, rt::Entity);

// What the block pieces share: they keep to their cell on the moving view, and when the delay has passed
// they play the animation of their quadrant from its first frame.
class block_piece : public transition_piece {
  public:
    void start() override;
    void on_alarm(int n) override;

  protected:
    virtual rt::SpriteId animation_of(int quadrant) const = 0;
    void follow_cell();
};
RT_CODE_BASE(block_piece, transition_piece);

// Block reveal piece: black until its delay has passed, then opens and removes itself.
class transition_1_in : public block_piece {
  public:
    void on_step() override;
    void on_draw(rt::Canvas& c) override;

  protected:
    rt::SpriteId animation_of(int quadrant) const override;
};

// Block cover piece: shows nothing until its delay has passed, then closes and stays black.
class transition_1_out : public block_piece {
  public:
    bool closed = false;
    void on_step() override;
    void on_draw(rt::Canvas& c) override;

  protected:
    rt::SpriteId animation_of(int quadrant) const override;
};

// Black mask square laid by the spinning pieces.
class trans_mask_block : public rt::Entity {
  public:
    bool follow_camera = false; // the reveal's masks stay on the screen, the cover's in the room
    double view_dx = 0, view_dy = 0;
    void on_end_step() override;
};

// What the spinning pieces share: once its delay has passed a piece turns a full circle with one of five
// animations; the first time the animation reaches frame 7 (the eighth) its mask square changes, and at
// the last frame the piece removes itself.
class spinning_piece : public transition_piece {
  public:
    rt::Ref<trans_mask_block> mask;
    bool mask_created = false; // frame 7 has been handled
    void on_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas& c) override;

  protected:
    virtual rt::SpriteId pick_animation() const = 0;
    virtual void reach_frame_seven() = 0;
    virtual void follow_view() {}
};
RT_CODE_BASE(spinning_piece, transition_piece);

// Spinning cover piece: stays where it was placed; from its eighth frame a mask square covers its cell.
class transition_2_out : public spinning_piece {
  public:
    void start() override;

  protected:
    rt::SpriteId pick_animation() const override;
    void reach_frame_seven() override;
};

// Spinning reveal piece: follows the camera under its own mask, which it removes at its eighth frame.
class transition_2_in : public spinning_piece {
  public:
    void start() override;

  protected:
    rt::SpriteId pick_animation() const override;
    void reach_frame_seven() override;
    void follow_view() override;
};

// One strip of a wipe's shaped edge and the wipe's black overlay. Both keep a position relative to the
// view's top-left corner and are shown by a proxy placed at the room position every end step.
class wipe_show : public rt::Entity {};
class wipe_overlay_show : public rt::Entity {};

class wipe_piece : public rt::Entity {
  public:
    rt::Ref<rt::Entity> proxy;
    void on_end_step() override;
    void on_destroy() override; // its proxy goes with it
    void on_draw(rt::Canvas&) override {}
};
RT_CODE_BASE(wipe_piece, rt::Entity);

class wipe : public wipe_piece {
  public:
    void on_create() override;
};

class wipe_overlay : public wipe_piece {
  public:
    void on_create() override;
};
