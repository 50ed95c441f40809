// The registry's hierarchy against the C++ classes: parents named by class, code-only bases tested through
// the registry, and the check that reports where the two disagree.
#include "runtime/world.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hierarchy_test {
class ground : public rt::Entity {};
// Code and fields shared by the movers; never made by name.
class mover : public ground {
  public:
    double pace = 0;
};
class slider : public mover {};
class lift : public mover {};
class pebble : public ground {};
// Faulty on purpose: derives from ground but registered without it, and derives from the code-only base
// mover without naming it.
class stray : public ground {};
class hidden_mover : public mover {};
} // namespace hierarchy_test

using namespace hierarchy_test;

RT_CODE_BASE(mover, ground);

RT_TYPE(ground, rt::Entity) {}
RT_TYPE(slider, mover) {}
RT_TYPE(lift, mover) {}
RT_TYPE(pebble, ground) {}
RT_TYPE(stray, rt::Entity) {}
RT_TYPE(hidden_mover, ground) {}

namespace {

class TypeHierarchy : public ::testing::Test {
  protected:
    void SetUp() override { rt::types().finalize(); }
    static std::unique_ptr<rt::Entity> make(const char* name) { return rt::types().get(name).make(); }
};

TEST_F(TypeHierarchy, ACodeOnlyBaseStandsForItsParent) {
    const rt::TypeInfo& s = rt::type_of<slider>();
    ASSERT_NE(s.parent, nullptr);
    EXPECT_EQ(s.parent->name, "ground");
    EXPECT_TRUE(s.is_a(rt::type_of<ground>()));
    EXPECT_TRUE(s.has_code_base(rt::ClassTraits<mover>::info));
    EXPECT_FALSE(rt::type_of<pebble>().has_code_base(rt::ClassTraits<mover>::info));
}

TEST_F(TypeHierarchy, AsReachesCodeOnlyBasesOnlyWhereTheClassDerivesFromThem) {
    rt::World w;
    auto* sl = w.create<slider>(0, 0, 0);
    auto* pb = w.create<pebble>(0, 0, 0);
    ASSERT_NE(sl->as<mover>(), nullptr);
    sl->as<mover>()->pace = 3;
    EXPECT_EQ(static_cast<mover*>(sl)->pace, 3);
    EXPECT_EQ(pb->as<mover>(), nullptr);
    EXPECT_NE(pb->as<ground>(), nullptr);
    EXPECT_TRUE(sl->is<rt::Entity>());
}

TEST_F(TypeHierarchy, TheCheckReportsEveryDisagreementAndNothingElse) {
    std::vector<std::string> faults = rt::types().hierarchy_faults();
    std::sort(faults.begin(), faults.end());
    const std::vector<std::string> expected = {
        "hidden_mover derives from the code-only base mover but does not name it",
        "stray derives from ground but is not registered as one",
    };
    EXPECT_EQ(faults, expected);
}

} // namespace
