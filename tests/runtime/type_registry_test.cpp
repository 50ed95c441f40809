// The type registry: every type found by its exact name, and a name registered once.
#include "runtime/types.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

TEST(TypeRegistry, FindsEveryTypeByItsNameAndRefusesATwin) {
    rt::TypeRegistry reg;
    for (int i = 0; i < 300; ++i)
        reg.add("kind" + std::to_string(i));
    for (int i = 0; i < 300; ++i) {
        const rt::TypeInfo* t = reg.find("kind" + std::to_string(i));
        ASSERT_NE(t, nullptr) << i;
        EXPECT_EQ(t->index, i);
        EXPECT_EQ(t->name, "kind" + std::to_string(i));
    }
    EXPECT_EQ(reg.find("kind300"), nullptr);
    EXPECT_EQ(reg.find(""), nullptr);
    EXPECT_THROW(reg.get("Kind1"), std::out_of_range); // names are case-sensitive
    EXPECT_THROW(reg.add("kind7"), std::logic_error);
    EXPECT_EQ(reg.count(), 300);
    EXPECT_EQ(&reg.get("kind42"), &reg.at(42));
}
