// Every entity type of the game: the registry's parents agree with the C++ classes, code-only bases
// included, so `as<>()` never casts to a class the entity is not.
#include "runtime/types.h"
#include "support/support.h"

#include <gtest/gtest.h>

namespace {

TEST(TypeHierarchy, RegistryAndClassesAgree) {
    rt::types().finalize();
    std::string faults;
    for (const std::string& f : rt::types().hierarchy_faults())
        faults += f + "\n";
    EXPECT_EQ(faults, "");
}

} // namespace
