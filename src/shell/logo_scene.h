#pragma once
// The maker's logo, the cover that hides it, the flying burglar that drags the cover off it, and what the
// loading scenes that show the logo share.
#include "runtime/entity.h"
#include "runtime/world.h"

// The logo; when its fade animation has played to its last frame it removes itself.
class qoj_logo : public rt::Entity {
  public:
    void fade();
    void on_step() override;
};

// Hides the logo; only its x changes (the character crossing the screen drags it).
class intro_logo_mask : public rt::Entity {};

// Drags the logo cover so that its x follows the host's centre once that lies right of it.
void drag_logo_cover(const rt::Entity& host);

// A loading scene that shows the logo and leaves once the character uncovering it is past an edge.
class logo_loading_scene : public rt::Entity {
  public:
    rt::Ref<qoj_logo> logo;
    rt::Ref<rt::Entity> dude; // the character that uncovers the logo (none until made)
    bool exit_go = false;     // the exit timers have been armed
    void on_draw(rt::Canvas&) override {}

  protected:
    // The logo with its top-left corner at the middle of the view less 128 by 32 px, at depth 0, and its
    // cover at the same point, at depth -2.
    void place_logo_and_cover();
    // The first time the character's x exceeds `edge`: arms alarm 1 (the logo fades) and alarm 2 (leave).
    void arm_exit_past(double edge, double fade_after, double leave_after);
    void fade_logo();
};
RT_CODE_BASE(logo_loading_scene, rt::Entity);

class intro_flyburg : public rt::Entity {
  public:
    double start_y = 0;
    rt::Ref<rt::Entity> hover; // the bob source
    rt::VoiceId engine = -1;   // the engine loop
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
};
