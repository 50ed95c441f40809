#pragma once
// The maker's logo, the cover that hides it, and the flying burglar that drags the cover off it.
#include "runtime/entity.h"
#include "runtime/world.h"

// The logo; when its fade animation has played to its last frame it removes itself.
class qoj_logo : public rt::Entity {
  public:
    void fade();
    void on_step() override;
};

// Hides the logo; only its x changes (the flyer drags it).
class intro_logo_mask : public rt::Entity {};

// Drags the logo cover so that its left edge follows the host's centre once that lies right of it.
void drag_logo_cover(const rt::Entity& host);

class intro_flyburg : public rt::Entity {
  public:
    double start_y = 0;
    rt::Ref<rt::Entity> hover; // the bob source
    rt::VoiceId engine = -1;   // the engine loop
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
};
