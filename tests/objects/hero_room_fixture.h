#pragma once
// Set-up of the tests of the objects that act on the hero as he plays: the hero's fixture rooms (tile rows
// with placed instances), an emerged hero where one is needed, and what was played.
#include "player/states_fixture.h"

#include <string>
#include <vector>

namespace objects_test {

using states_test::floor_rows;
using states_test::run;
using states_test::sa;
using states_test::st;

class HeroRoomTest : public states_test::StatesTest {
  protected:
    // A room of `rows` with `instances`, and no hero.
    void room(const std::string& name, const std::vector<std::string>& rows, const std::string& instances) {
        load(name, rows, instances);
    }
    // How many times `name` was played since the last clear.
    int plays(const std::string& name) const {
        int n = 0;
        for (const auto& p : w->audio().played())
            n += p == name;
        return n;
    }
    template <class T> T* only() const { return w->first<T>(); }
};

} // namespace objects_test
