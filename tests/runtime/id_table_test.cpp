// The id table against a plain map: puts, replacements and erases in runs that wrap round the table and
// share home slots, through several growths.
#include "runtime/id_table.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

TEST(IdTable, AgreesWithAMapThroughCollisionsErasesAndGrowth) {
    rt::IdTable<int> table;
    std::map<int, int> model;
    std::mt19937 rng(7);
    // Ids from a narrow band, as a room's placed instances, and from a wide one: in the small tables of
    // the first growths many of them share home slots and runs.
    std::uniform_int_distribution<int> near(100001, 100400), far(1, 1 << 20), coin(0, 2);
    for (int step = 0; step < 20000; ++step) {
        const int id = step % 2 ? near(rng) : far(rng) & ~63;
        if (coin(rng) == 0) {
            table.erase(id);
            model.erase(id);
        } else {
            table.put(id, step);
            model[id] = step;
        }
        if (step % 97 == 0)
            for (const auto& [k, v] : model) {
                const int* got = table.find(k);
                ASSERT_NE(got, nullptr) << "id " << k << " at step " << step;
                EXPECT_EQ(*got, v);
            }
    }
    for (int id = 100001; id <= 100400; ++id)
        EXPECT_EQ(table.find(id) != nullptr, model.count(id) == 1) << id;
    // No id of 0 or below is a key.
    table.put(0, 1);
    table.put(-5, 1);
    EXPECT_EQ(table.find(0), nullptr);
    EXPECT_EQ(table.find(-5), nullptr);
}
