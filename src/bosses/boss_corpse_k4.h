#pragma once
// This game's boss corpses: shown as the defeated boss, white for 6 steps, then 60 steps after their
// creation they burst into gibs with a shake and leave the key at a point of their own.
//   alarm 0  the flash ends          alarm 1  the burst
#include "runtime/world.h"

#include <string>

class key;

class k4_boss_corpse : public rt::Entity {
  public:
    enum : int { al_flash = 0, al_burst = 1 };
    bool flash_white = false;

    void on_create() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas& c) override;

  protected:
    // Each corpse names these.
    virtual const rt::TypeInfo& gib_type() const = 0;
    virtual int gib_count() const { return 10; }
    virtual bool leaves_key() const { return true; }
    virtual std::string burst_sound() const = 0;
    // The theme its creation stops: this game's boss theme unless the corpse names its own game's.
    virtual std::string stopped_theme() const;
    // The key's top-left corner.
    virtual void key_point(double& kx, double& ky) const = 0;
    // Where the i-th gib starts (drawn at random as the corpse likes).
    virtual void gib_point(double& gx, double& gy) = 0;
    // The key just made, for a corpse that moves it into place.
    virtual void key_made(key& /*k*/) {}
    // More pieces of the burst, beside the gibs.
    virtual void burst_extras() {}

  private:
    void burst();
};
RT_CODE_BASE(k4_boss_corpse, rt::Entity);

// The second game's corpses: they stop its boss theme, burst with the explosion sound, leave the key at
// half their width from their corner on both axes (as the game has it), and throw their ten pieces from a
// random point of their top 64 px.
class k2_boss_corpse : public k4_boss_corpse {
  protected:
    std::string burst_sound() const override;
    std::string stopped_theme() const override;
    void key_point(double& kx, double& ky) const override;
    void gib_point(double& gx, double& gy) override;
};
RT_CODE_BASE(k2_boss_corpse, k4_boss_corpse);
