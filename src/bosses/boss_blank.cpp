#include "bosses/boss_blank.h"

#include "player/kibbet.h"

namespace {

BossSettings blank_settings() {
    BossSettings s;
    s.game = BossGame::third;
    s.number = 11;
    s.possum_screech = true;
    return s;
}

const kibbet_contact contact_blank = kibbet_contact::with<bossBLANK>(&boss_frame::touch_hero);

} // namespace

RT_TYPE(bossBLANK, boss_frame) {}

bossBLANK::bossBLANK() : boss_frame(blank_settings()) {}

std::string bossBLANK::dialog_text() const {
    return "Hello? Is anybody home?|Nobody but me, and I have nothing to fight you with.";
}

std::string bossBLANK::possum_dialog_text() const {
    return "Screech?|Screeeech!";
}
