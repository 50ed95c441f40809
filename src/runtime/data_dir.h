#pragma once
// Where the game's data/ and assets/ folders live.
#include <string>

namespace rt {

// $KIBBET_DATA_DIR when set and not empty, else the source tree the program was built from.
std::string data_dir();
// A path below the data directory ("assets/sprites" gives "<data_dir>/assets/sprites").
std::string data_path(const std::string& rel);

} // namespace rt
