#include "arena_replay.h"

#include "bosses/boss_frame.h"
#include "level/dialog_box.h"
#include "level/key.h"
#include "player/hero.h"
#include "shell/global.h"

#include <memory>

namespace boss_test {

test::Replay arena_replay(const ArenaRun& a, const std::string& script, long frames, Watch& seen,
                          bool possum) {
    test::Replay r;
    r.room = a.room;
    r.script = script;
    r.frames = frames;
    r.after_start_up = true;
    r.draw = false;
    r.setup = [a](rt::World& w) {
        global = Global{};
        // Progress of a player who has reached level 7: an arena must leave it as it is.
        const std::string ini = std::string("[save1]\nhard_mode=") + (a.hard ? "1" : "0") +
                                "\nhighest_level=7\nlast_stage_played=7\n";
        rt::Bytes save(ini.begin(), ini.end());
        save.push_back(0);
        w.save_area().storage().write("kibbet4_save.sav", save);
    };
    auto was_dead = std::make_shared<bool>(false);
    auto last_health = std::make_shared<int>(-1);
    auto boss_id = std::make_shared<long>(-1);
    r.after_frame = [&seen, a, was_dead, last_health, boss_id, possum](rt::World& w) {
        if (w.room_name() != a.room) return true;
        if (possum) global.possum_mode = true; // as the title's switch leaves it, after the start-up
        seen.game = global.current_game;
        seen.world = global.stage_type;
        if (auto* box = w.first<dialog_box>(); box && !box->dialog_text.empty()) {
            if (seen.talks == 0 || seen.speaker_2.empty()) {
                seen.talks = 1;
                seen.paragraphs = paragraphs_of(box->dialog_text);
                seen.speaker_1 = box->character_1;
                seen.speaker_2 = box->character_2;
            }
        }
        rt::Entity* k = world_hero(w);
        if (k && hero_dead(*k) && !*was_dead) ++seen.deaths;
        *was_dead = k && hero_dead(*k);
        const rt::TypeInfo* bt = rt::types().find(a.boss);
        if (!bt) return false; // a run that watches the talk only
        // A boss removed by its killing hit in the step it takes it: that hit spent the health it had left.
        if (w.count(*bt) == 0 && *last_health > 0) {
            seen.hits += *last_health;
            *last_health = 0;
        }
        for (rt::Entity* e : w.all(*bt)) {
            const auto* b = e->as<boss_frame>();
            if (b->id() != *boss_id) { // a new life: the room started again
                *boss_id = b->id();
                seen.health_at_start = -1;
                seen.hits = 0;
                *last_health = -1;
            }
            if (b->go && seen.health_at_start < 0) seen.health_at_start = b->boss_health;
            seen.fought = seen.fought || b->go;
            if (*last_health >= 0 && b->boss_health < *last_health)
                seen.hits += *last_health - b->boss_health;
            *last_health = b->boss_health;
        }
        if (*a.corpse)
            if (const rt::TypeInfo* ct = rt::types().find(a.corpse); ct && w.count(*ct) > 0)
                seen.corpse_seen = true;
        seen.key_seen = seen.key_seen || w.count<key>() > 0;
        return false;
    };
    return r;
}

} // namespace boss_test
