#pragma once
// The tutorial signs: pictures of the controls, dark until the hero emerges. Each sign lays a
// `help_sign_overlay` over itself; the emergence switches every overlay on (it plays once and vanishes)
// and, by the room's rule `signs_lit_at_emergence`, lights the signs for the platform mode.
#include "runtime/world.h"

#include <string>

class help_sign_overlay : public rt::Entity {
  public:
    // User event 0: play the switch-on animation, then vanish.
    void on_user(int n) override;
    void on_step() override;
};

// What the three signs share; the number picks the picture names.
class help_sign : public rt::Entity {
  public:
    bool go = false;     // lit on the desktop build: follows the input device
    bool k3_set = false; // the "_k3" art set is in use (the room's `tutorial_signs_k3`)

    virtual int sign_number() const = 0;
    // The name of a picture of this sign: base "help_sign_N" + suffix (+ "_k3" in that art set).
    std::string picture(const std::string& suffix) const;
    void show(const std::string& name);
    // Lights the sign for the platform mode (the emergence, by the room's rule).
    void light();

    void on_create() override;
    void on_step() override;
};
RT_CODE_BASE(help_sign, rt::Entity);

class help_sign_1 : public help_sign {
  public:
    int sign_number() const override { return 1; }
};
class help_sign_2 : public help_sign {
  public:
    int sign_number() const override { return 2; }
};
class help_sign_3 : public help_sign {
  public:
    int sign_number() const override { return 3; }
};

// Run by the hero's emergence: every overlay switches on; by the room's rule the signs light up and, on
// the desktop build, start following the input device.
void help_signs_on_emerge();
