#pragma once
// Records what a player does as an input script: called at the start of every frame, after the platform
// has delivered that frame's presses, it writes each change since the last frame as script lines, so
// the script replayed from frame 0 gives the world the same input, frame by frame.
#include "runtime/input.h"

#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>

namespace rt {

class InputRecorder {
  public:
    // Writes the changes of `now` since the last call (or since an untouched input) as actions of
    // `frame`.
    void capture(long frame, const Input& now, std::ostream& out);

  private:
    Input last_;
};

// What a recorded run started from, for the runner's options that replay it.
struct RecordedStart {
    std::string room;
    std::uint64_t seed = 1;
    std::string platform; // phone or desktop
    int display_w = 0, display_h = 0;
};

// A recording into a script file whose first line tells how to replay it.
class InputRecording {
  public:
    // False when the file cannot be written.
    bool open(const std::string& path, const RecordedStart& start);
    void capture(long frame, const Input& now);
    // True when everything recorded reached the file.
    bool close();

  private:
    std::ofstream file_;
    InputRecorder recorder_;
};

} // namespace rt
