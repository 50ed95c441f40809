#pragma once
// The text of an input script of tests/scenarios/ ("" when it cannot be read).
#include "runtime/data_dir.h"

#include <fstream>
#include <sstream>
#include <string>

namespace test {
inline std::string scenario_script(const std::string& name) {
    std::ifstream in(rt::data_path("tests/scenarios/" + name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace test
