#pragma once
// Balloons: soft launchers floating in the air. The hero bounces off one, which bursts; a placed balloon
// grows back over two seconds later. A balloon hatch (solid, in a button group) releases a hatch balloon
// each time its group fires; that one rises until it is bounced on or meets a ceiling or a wall, and
// bursts for good. A balloon generator releases a rising heart balloon every few seconds.
#include "shared/path_mover.h"
#include "shared/walls.h"

struct PathOptions;

#include <string>

// What both balloon kinds share: the path fields, the white flash and the four puffs of a burst.
// A path mover whose `touch_to_start` is accepted and not read.
class balloon_base : public rt::Entity, public path_mover {
  public:
    bool springing = false;   // touched or bursting: the first-contact effects are not repeated
    bool flash_white = false; // drawn all white
    // Bobbing in place (pathless balloons and clouds): down and up by this much, once a second.
    double hover_distance = 8;
    bool up = false;
    void on_draw(rt::Canvas& c) override;

    static PathOptions path_options();
    void run_path_step(); // alarm 0

  protected:
    // The images of this kind; a path, when there is one, starts after its delay.
    void init_images(const std::string& appear, const std::string& normal);
    void bob();
    // Four puffs from the middle of the image, moving out diagonally by `reach` over 18 frames.
    void burst_puffs(const std::string& sprite, double reach);
    // The appearing animation turns into the normal image at its last frame.
    void settle_appearing();
    rt::SpriteId appear_image = rt::no_sprite, normal_image = rt::no_sprite;

  public:
    bool shows_normal() const { return sprite_index == normal_image; }
};
RT_CODE_BASE(balloon_base, rt::Entity);

class balloon : public balloon_base {
  public:
    enum : int { al_path_step = 0, al_hide = 1, al_cool_down = 2, al_regrow = 3, al_bob = 5 };
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void touched(); // the hero's first contact
};

class hatch_balloon : public balloon_base {
  public:
    enum : int { al_path_step = 0, al_remove = 1 };
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_collision(rt::Entity& other) override;
    void burst(); // meeting a ceiling or a wall: unless already bursting
    void touched();
};

class balloon_hatch : public walls {
  public:
    enum : int { ev_open_balloon_hatch = 0 };
    enum : int { al_ready = 0 };
    double balloon_speed = -10;
    double button_number = 0;
    bool go = false;
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
};

class balloon_generator : public rt::Entity {
  public:
    enum : int { ev_release = 0 };
    enum : int { al_release = 0 };
    double frequency = 6;
    double delay = 0;
    bool on_trigger = false;
    void on_create() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
};

// A soft launcher bobbing in the sky: bounced off like a balloon, but it never bursts. The story scenes'
// hero `cutscene_kibbet_k4` bounces off it too (its vspeed is written every frame of contact).
class bouncy_cloud : public balloon_base {
  public:
    enum : int { al_path_step = 0, al_puffs = 1, al_cool_down = 2, al_bob = 5 };
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_collision(rt::Entity& other) override; // the story scenes' hero
    void bounced();                                // the first contact's animation, sound and puffs
};
