/*
 * Looks up the data directory afresh on each call and joins a relative path to it, adding a slash
 * unless the directory ends with one.
 */
#include "runtime/data_dir.h"

#include <cstdlib>

#ifndef KIBBET_SOURCE_DATA_DIR
#define KIBBET_SOURCE_DATA_DIR "."
#endif

namespace rt {

std::string data_dir() {
    const char* env = std::getenv("KIBBET_DATA_DIR");
    if (env && *env) return env;
    return KIBBET_SOURCE_DATA_DIR;
}

std::string data_path(const std::string& rel) {
    std::string dir = data_dir();
    if (rel.empty()) return dir;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + rel;
}

} // namespace rt
