#pragma once
// Perching birds: they peck, pausing at the start of every peck, and fly away from the hero for good
// once he comes near. The kinds differ only in their images, notice gap, pecking speed and call.
#include "runtime/world.h"

#include <string>

class perching_bird : public rt::Entity {
  public:
    bool fly = false;  // in flight
    bool wait = false; // pausing between pecks

    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;

  protected:
    virtual std::string art() const = 0; // image names start with this
    virtual double notice_gap() const { return 90; }
    virtual double peck_speed() const { return 0.9; }
    virtual std::string call() const = 0;
};
RT_CODE_BASE(perching_bird, rt::Entity);

class bird_1 : public perching_bird {
  protected:
    std::string art() const override { return "bird_1"; }
    double notice_gap() const override { return 120; }
    double peck_speed() const override { return 0.3; }
    std::string call() const override { return "bird_call"; }
};
class bird_2 : public perching_bird {
  protected:
    std::string art() const override { return "bird_2"; }
    double peck_speed() const override { return 0.3; }
    std::string call() const override { return "bird_call"; }
};
class crow : public perching_bird {
  protected:
    std::string art() const override { return "crow"; }
    std::string call() const override { return "crow_call"; }
};
class gull : public perching_bird {
  protected:
    std::string art() const override { return "gull"; }
    std::string call() const override { return "gull_call"; }
};
class toucan : public perching_bird {
  protected:
    std::string art() const override { return "toucan"; }
    std::string call() const override { return "toucan_call"; }
};
