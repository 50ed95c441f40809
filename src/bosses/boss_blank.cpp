/*
 * Sets up a boss that adds only settings, a hero contact and its own conversation to the shared
 * frame.
 */
#include "bosses/boss_blank.h"

#include "level/conversations.h"
#include "player/kibbet_contact.h"
#include "shared/games.h"

namespace {

const char* const conversation_name = "boss_blank";

// Number 11 is shared with another boss, so the dialog overrides below are what keep this one's
// words separate.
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

// Its words are its own, though it speaks with boss 11's key.
std::string bossBLANK::dialog_text() const {
    return read_conversation(conversation_name).text;
}

std::string bossBLANK::possum_dialog_text() const {
    // The possum exchange is a named section of the same conversation.
    return read_conversation(conversation_name, "possum").text;
}
