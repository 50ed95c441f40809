// Every name that code declares as a handle is checked here: late types against the registry, sprites
// against the sprite table, sounds against the sound bank. A misspelt name fails here instead of as a
// silent miss in play.
#include "runtime/names.h"
#include "runtime/types.h"
#include "shell/boot.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// Types named by code whose behaviour is not built yet. Remove a name when its type lands; the list
// shrinks to empty.
const std::set<std::string> types_not_built_yet = {
    // clang-format off
    // clang-format on
};

class Names : public ::testing::Test {
  protected:
    void SetUp() override {
        load_game_assets();
        w = test::make_world();
        rt::types().finalize();
    }
    std::unique_ptr<rt::World> w;
};

TEST_F(Names, EveryLateTypeIsRegisteredOrListedAsNotBuiltYet) {
    std::string unknown, landed;
    for (const rt::LateType* t : rt::LateType::all()) {
        const bool listed = types_not_built_yet.count(t->name()) > 0;
        if (!rt::types().find(t->name()) && !listed) unknown += std::string(t->name()) + "\n";
        if (rt::types().find(t->name()) && listed) landed += std::string(t->name()) + "\n";
    }
    EXPECT_EQ(unknown, "") << "types named in code that no file registers";
    EXPECT_EQ(landed, "") << "registered now: take them off the not-built-yet list";
}

TEST_F(Names, EverySpriteHandleIsInTheSpriteTable) {
    std::string missing;
    for (const rt::SpriteName* s : rt::SpriteName::all()) {
        const rt::SpriteId id = rt::sprites().find(s->name());
        if (id == rt::no_sprite || rt::sprites().get(id).placeholder) missing += s->name() + "\n";
    }
    EXPECT_EQ(missing, "");
}

TEST_F(Names, EverySoundHandleHasADefinition) {
    std::string missing;
    for (const rt::SoundName* s : rt::SoundName::all())
        if (!game_sounds().has(s->name())) missing += s->name() + "\n";
    EXPECT_EQ(missing, "");
}

TEST_F(Names, EveryTypesSpriteIsInTheSpriteTable) {
    std::string missing;
    for (const std::string& name : rt::sprites().missing())
        missing += name + "\n";
    EXPECT_EQ(missing, "");
}

} // namespace
