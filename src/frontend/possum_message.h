#pragma once
// The screen that announces possum mode (room PossumMessage): the dad sleeps beside the message for 300
// frames, stands up, walks off to the right ever faster, and the game goes on to the room the level
// advance stored in global.current_level. It leaves by a plain room change; the next level covers itself.
#include "runtime/world.h"

#include <vector>

class snooze_z;

class wuzzo_run : public rt::Entity {
  public:
    std::vector<rt::Ref<snooze_z>> snooze_z_list;
    bool snore = true; // this symbol snores; alternates
    bool walking = false;
    bool sleeping() const;
    void on_create() override;
    void on_alarm(int n) override;
};

class wuzzo_text : public rt::Entity {};

class possum_message : public rt::Entity {
  public:
    rt::Ref<wuzzo_run> wuzzo;
    rt::Ref<wuzzo_text> text;
    void on_create() override;
    void on_alarm(int n) override;
    void on_step() override;
    void on_draw(rt::Canvas&) override {}
};
