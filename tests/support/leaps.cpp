#include "player/kibbet.h"
#include "runtime/save_area.h"
#include "runtime/storage.h"
#include "shell/global.h"
#include "support/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace test {

void write_hard_mode_save(rt::World& w) {
    const std::string ini = "[save1]\nhard_mode=1\n";
    rt::Bytes save(ini.begin(), ini.end());
    save.push_back(0);
    w.save_area().storage().write("kibbet4_save.sav", save);
}

std::function<void(rt::World&)> golden_replay_hard_setup() {
    return write_hard_mode_save;
}

double widest_leap(const std::string& room, const std::string& script, bool hard, bool possum) {
    Replay r = golden_replay(room);
    r.script = golden_script(script).script;
    r.frames = std::max(3000L, r.frames + 600); // the run ends at the sibling
    if (hard) r.setup = golden_replay_hard_setup();
    if (possum) r.before_room = [](rt::World&) { global.possum_mode = true; };
    double widest = 0, from_x = 0, from_y = 0;
    bool grounded = true, plain = true;
    r.after_frame = [&](rt::World& w) {
        const kibbet* k = w.first<kibbet>();
        if (!k || !k->has_entered) return false;
        if (grounded && !k->on_ground) from_x = k->x, from_y = k->y, plain = true;
        if (k->on_hook || k->springing || k->big_spring || k->in_cannon || k->cannonball ||
            k->leaving_cannon || k->riding || k->on_fan)
            plain = false;
        if (!grounded && k->on_ground && plain && k->y <= from_y + 32)
            widest = std::max(widest, std::abs(k->x - from_x));
        grounded = k->on_ground;
        return k->has_hit_baby;
    };
    const ReplayResult res = run_replay(r);
    EXPECT_TRUE(res.entered) << script << " never enters " << room;
    return widest;
}

} // namespace test
