#pragma once
// The debug log: free text lines, kept in memory for tests and the headless runner.
#include <string>
#include <vector>

namespace rt {

class DebugLog {
  public:
    void write(const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& line) const;
    void clear() { lines_.clear(); }
    bool echo = false;         // also print to stderr
    std::size_t limit = 10000; // oldest lines are dropped past this

  private:
    std::vector<std::string> lines_;
};

DebugLog& debug_log();
void debug_log(const std::string& line);

} // namespace rt
