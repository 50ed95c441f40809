#pragma once
// The first game's intro, room K1Intro: in the dark the hero sleeps and snores, a spotlight comes on with a
// flash and dust floats in its beam; he wakes, blinks, yawns, stretches, leaps and falls out of the view;
// the light closes and the first game's title follows. A tap, the pad's confirm or any key skips it after
// the first 30 frames.
//
// `intro` runs the scene; its actors are `sleeping_kibbet`, `spotlight`, `spotlight_bottom`, `shadow`,
// `big_snooze_z` and `dust`.
#include "runtime/world.h"

namespace intro_k1 {
// Frames of the scene: the skip arms, the light comes on, the hero wakes; after the hero has gone the
// close; after the close, or a skip, the title.
constexpr int skip_after = 30;
constexpr int light_at = 180;
constexpr int wake_at = 360;
constexpr int close_after_out = 48;
constexpr int title_after_close = 72;
constexpr int title_after_skip = 30;
} // namespace intro_k1

class sleeping_kibbet : public rt::Entity {
  public:
    bool blink_1 = false, blink_2 = false, yawned = false, stretch = false;
    bool fall = false;
    int z_count = 0;
    bool jumped = false;

    void light_up(); // the lit sleeping look
    void wake_up();  // the wake-up animation
    bool sleeping() const;
    bool waking() const;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;

  private:
    enum { al_snore = 0, al_fall = 1, al_woosh = 2 };
    void snore();
    void jump();
};

class intro : public rt::Entity {
  public:
    bool can_skip = false;
    rt::Ref<sleeping_kibbet> dude;

    enum { ev_skip = 0 };
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_user(int n) override;
    void on_draw(rt::Canvas&) override {}

  private:
    enum { al_skip_on = 0, al_light = 1, al_wake = 2, al_close = 3, al_room = 4 };
    void skip();
    void close();
};

// The beam and the floor piece: an opening, an "on" and a closing animation. The flash comes as the
// opening reaches its fourth frame; the closing's sixth frame removes the piece.
class spotlight_piece : public rt::Entity {
  public:
    void start_closing();
    void on_step() override;

  protected:
    void set_up(const char* opening, const char* on, const char* closing);
    virtual void opened() {}

  private:
    rt::SpriteId opening_ = rt::no_sprite, on_ = rt::no_sprite, closing_ = rt::no_sprite;
};
RT_CODE_BASE(spotlight_piece, rt::Entity);
class spotlight : public spotlight_piece {
  public:
    void on_create() override;

  protected:
    void opened() override; // the dust in the beam
};
class spotlight_bottom : public spotlight_piece {
  public:
    void on_create() override;
};

class shadow : public rt::Entity {
  public:
    bool shrinking = false;
    void shrink();
    void on_step() override;
};

class big_snooze_z : public rt::Entity {
  public:
    void on_create() override;
    void on_alarm(int n) override;
};

class dust : public rt::Entity {
  public:
    bool hide = false;
    bool up = false;
    double hover_distance = 16;
    double distance_from_center = 0;
    void scatter(bool right);
    void on_create() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas& c) override;

  private:
    enum { al_hover = 0, al_image = 1, al_second_leg = 2 };
};
