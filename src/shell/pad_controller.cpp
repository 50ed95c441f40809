/*
 * Keeps one entity per pad slot and lets the pad in use claim global.playing_index. Gamepad events
 * enter through follow_switch_pad_event, which creates, updates or marks the slot's entity; the
 * entity's own on_step does the claiming and the removal, with mState carrying the mark between
 * them.
 */
#include "shell/pad_controller.h"

#include "runtime/log.h"
#include "runtime/world.h"
#include "shell/console_services.h"
#include "shell/global.h"

#include <cmath>

RT_TYPE(pad_controller, rt::Entity) {
    t.persistent();
}

namespace {

pad_controller* controller_of(int slot) {
    for (pad_controller* p : rt::world().all<pad_controller>())
        if (p->mPadId == slot) return p;
    return nullptr;
}

// The match is exact, and a description not listed here counts as 1, the same as a handheld.
int type_of_description(const std::string& d) {
    if (d == "Handheld") return 1;
    if (d == "Joy-Con (L)") return 8;
    if (d == "Joy-Con (R)") return 16;
    if (d == "Pro Controller") return 2;
    if (d == "Joy-Con") return 4;
    return 1;
}

} // namespace

bool pad_in_use(int slot) {
    auto& in = rt::world().input();
    for (int b = 0; b < static_cast<int>(rt::PadButton::Count); ++b)
        if (in.pad_held(slot, static_cast<rt::PadButton>(b))) return true;
    return std::abs(in.pad_axis(slot, rt::PadAxis::LeftH)) > 0.4;
}

void pad_controller::refresh_joycons() {
    mJoyCons[0] = console_services().joycon_connected(mPadId, 0);
    mJoyCons[1] = console_services().joycon_connected(mPadId, 1);
}

void pad_controller::on_step() {
    if (mState == 0)
        mState = 1;
    else if (mState == 2) {
        destroy();
        return;
    }
    // With two pads in use in the same step, the one stepped later wins.
    if (pad_in_use(mPadId)) global.playing_index = mPadId; // the last pad used plays
}

void follow_switch_pad_event(const rt::AsyncEvent& e) {
    const std::string& type = e.event_type;
    const int slot = e.pad_index;
    if (slot < 0 || slot >= rt::pad_slots) return;
    pad_controller* existing = controller_of(slot);
    std::string description = rt::world().input().pad(slot).description;
    // A lost pad reports no description, so the stored one is used; without it the Joy-Con test
    // for a loss would not match.
    if (description.empty() && existing) description = existing->description;

    if (type == "gamepad discovered") {
        rt::debug_log("New Gamepad [" + std::to_string(slot) + "] - " + description);
        if (existing && description == "Joy-Con" && existing->mType == 4) {
            existing->refresh_joycons();
            return;
        }
        // A slot keeps one entity: a pad that comes back under another description updates it.
        pad_controller* p = existing ? existing : rt::world().create<pad_controller>(0, 0, 0);
        p->mPadId = slot;
        p->mState = existing ? existing->mState : 0;
        p->description = description;
        p->mType = type_of_description(description);
        if (p->mType == 4) p->refresh_joycons();
    } else if (type == "gamepad lost") {
        if (!existing) return;
        if (description == "Joy-Con" && existing->mType == 4) {
            // A pair outlives the loss of one half: with the left gone and the right still
            // connected the halves read {false, true}, and the entity stays.
            existing->refresh_joycons();
            if (existing->mJoyCons[0] || existing->mJoyCons[1]) return;
        }
        rt::debug_log("Destroying controller: " + description + " in slot " + std::to_string(slot));
        existing->mState = 2;
    }
}
