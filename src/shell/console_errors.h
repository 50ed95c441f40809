#pragma once
// The console error overlays: a dim backdrop over the frozen scene and a text panel that drops in from
// above the view and waits for the confirm button (face button 1). The global controller opens the
// signed-out and disconnected ones; the corrupt-save and out-of-space ones are ready but never opened.
#include "runtime/entity.h"
#include "runtime/world.h"

#include <string>

class error_panel : public rt::Entity {
  public:
    bool can_press_buttons = false; // the confirm is accepted (6 frames after creation)
    bool button_pressed = false;    // the confirm has been given
    rt::Ref<rt::Entity> backdrop;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas& c) override;

  protected:
    enum class Kind { user, controller, save };
    virtual Kind kind() const = 0;
    virtual std::string title() const = 0;
    virtual std::string prompt_action() const = 0; // "RETURN TO TITLE SCREEN", "RESUME", "CONTINUE"

  public:
    std::string prompt() const;
};
RT_CODE_BASE(error_panel, rt::Entity);

class error_backdrop : public rt::Entity {
  public:
    rt::Ref<rt::Entity> inner; // its panel
    error_panel* panel() const {
        rt::Entity* e = inner.get();
        return e ? e->as<error_panel>() : nullptr;
    }
    void on_create() override;
    void on_step() override;

  protected:
    virtual error_panel* make_panel(double x, double y) = 0;
    virtual double panel_depth() const { return depth - 4; }
};
RT_CODE_BASE(error_backdrop, rt::Entity);

class user_error_inner : public error_panel {
  protected:
    Kind kind() const override { return Kind::user; }
    std::string title() const override { return "USER SIGNED OUT"; }
    std::string prompt_action() const override { return "RETURN TO TITLE SCREEN"; }
};
class controller_error_inner : public error_panel {
  protected:
    Kind kind() const override { return Kind::controller; }
    std::string title() const override { return "CONTROLLER DISCONNECTED"; }
    std::string prompt_action() const override { return "RESUME"; }
};
class save_corrupt_inner : public error_panel {
  protected:
    Kind kind() const override { return Kind::save; }
    std::string title() const override { return "ERROR: SAVE DATA IS CORRUPT"; }
    std::string prompt_action() const override { return "CONTINUE"; }
};
class save_full_inner : public error_panel {
  protected:
    Kind kind() const override { return Kind::save; }
    std::string title() const override { return "UNABLE TO SAVE: OUT OF SPACE"; }
    std::string prompt_action() const override { return "CONTINUE"; }
};

class user_error : public error_backdrop {
  protected:
    error_panel* make_panel(double x, double y) override;
    double panel_depth() const override { return -7; }
};
class controller_error_overlay : public error_backdrop {
  protected:
    error_panel* make_panel(double x, double y) override;
};
class save_corrupt : public error_backdrop {
  protected:
    error_panel* make_panel(double x, double y) override;
};
class save_full : public error_backdrop {
  protected:
    error_panel* make_panel(double x, double y) override;
};
