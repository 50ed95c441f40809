#include "shared/bosses.h"

const BossInfo* boss_of(BossGame game, int number) {
    for (const BossInfo& b : bosses)
        if (b.game == game && b.number == number) return &b;
    return nullptr;
}

const BossInfo* boss_keyed(std::string_view key) {
    for (const BossInfo& b : bosses)
        if (key == b.type) return &b;
    return nullptr;
}

const BossInfo* boss_in_room(std::string_view room) {
    for (const BossInfo& b : bosses)
        if (room == b.room) return &b;
    return nullptr;
}

const BossInfo* boss_of_level(int level) {
    return boss_in_room("Level" + std::to_string(level));
}

std::span<const BossInfo> this_games_bosses() {
    return std::span<const BossInfo>(bosses).first(5);
}
