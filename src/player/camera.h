#pragma once
// The level camera. The hero creates it (at depth -10) and it follows the hero, or a peek point while a
// peek runs, inside the box of the active camera zone, easing toward a target that looks ahead of the
// hero. It shakes when anyone writes `shakeValue`, frames the goal once `exit_camera` is set, and
// publishes the view's top-left corner in `global.camerax` / `global.cameray` every frame (and sets the
// world's view there).
#include "runtime/world.h"

#include <array>

class kibbet;

// Markers and triggers are level data: they are never drawn.
class camera_marker : public rt::Entity {
  public:
    void on_draw(rt::Canvas&) override {}
};
RT_CODE_BASE(camera_marker, rt::Entity);

// Boundary markers of the four camera zones: only their position counts (the point 16 px right of and
// below it).
class camera0_boundary : public camera_marker {};
class camera1_boundary : public camera_marker {
  public:
    double mobile_adjust = 0; // level data: on the phone build moves the marker down by this many tiles
    void on_create() override;
};
class camera2_boundary : public camera_marker {};
class camera3_boundary : public camera_marker {};

// Zone triggers: touching one switches the camera to its zone (the hero's contact).
class camera_swap : public camera_marker {
  public:
    double camera_number = 2; // level data
};
class camera_look_up : public camera_swap {
  public:
    double amount = -100; // level data: the hero's vertical riding look target
};
class camera_look_down : public camera_swap {};
// Sets the hero's vertical riding look target back to 0.
class camera_look_normal : public camera_marker {};

// A peek: the camera follows this point while `global.camera_peek` is set. User event 0 (`peek_camera`)
// glides it to (target_x, target_y) in 60 frames, holds, glides back to the hero and ends; 219 frames in
// all.
class camera_peek_point : public rt::Entity {
  public:
    double target_x = 0, target_y = 0;
    double lookahead = 0;

    void on_create() override;
    void on_user(int n) override;
    void on_alarm(int n) override;
};

class camera : public rt::Entity {
  public:
    int camera_number = 1; // active zone 0..3; written by set_camera_zone
    // The extreme markers of every zone, found at creation (none for a zone without markers).
    struct ZoneMarkers {
        rt::Ref<rt::Entity> top, bottom, left, right;
        bool found() const { return static_cast<bool>(top); }
    };
    std::array<ZoneMarkers, 4> zones{};
    // The extreme markers of the active zone.
    rt::Ref<rt::Entity> camera_top, camera_bottom, camera_left, camera_right;
    rt::Ref<rt::Entity> follow;
    rt::Ref<kibbet> player; // the hero that created this camera
    double xTo = 0, yTo = 0;
    double real_x = 0, real_y = 0;
    double camera_width = 960, camera_height = 540;
    double shakeValue = 0;
    double shakePower = 5;
    bool long_shake = false;
    bool exit_camera = false;
    double exit_camera_x = 0, exit_camera_y = 0;

    void on_create() override;
    void on_step() override;
    void on_draw(rt::Canvas& c) override;

    // The limits of the active box (marker centres); false when the active zone has no markers.
    bool limits(double& left, double& right, double& top, double& bottom) const;
    // Publishes x, y as the view's centre: camerax/cameray and the world's view.
    void publish();
};

// Shakes the level camera with strength s (up to s squared x 5 px each way, decaying by 0.1 a frame); a new
// strength replaces the running one. Nothing happens in a room without a camera.
void shake_camera(double strength);
