/*
 * Collects text lines in memory through one shared log, created on first use.
 */
#include "runtime/log.h"

#include <algorithm>
#include <cstdio>

namespace rt {

void DebugLog::write(const std::string& line) {
    if (echo) std::fprintf(stderr, "%s\n", line.c_str());
    // Half goes at once, so the vector is seldom shifted: at 10000 lines the oldest 5000 are
    // erased.
    if (lines_.size() >= limit) lines_.erase(lines_.begin(), lines_.begin() + static_cast<long>(limit / 2));
    lines_.push_back(line);
}

bool DebugLog::contains(const std::string& line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

DebugLog& debug_log() {
    static DebugLog log;
    return log;
}

void debug_log(const std::string& line) {
    debug_log().write(line);
}

} // namespace rt
