#pragma once
// An asynchronous result (save, load, gamepad, system event) delivered on the game thread.
#include <string>

namespace rt {

enum class AsyncKind { SaveLoad, System, Gamepad };

struct AsyncEvent {
    AsyncKind kind = AsyncKind::SaveLoad;
    // Saves and loads: the group's id, status 1 done or -1 failed, and the error (0, or 1001 cancelled,
    // 1002 corrupt data, 1003 out of space).
    double id = 0;
    double status = 0;
    double error = 0;
    // A failed save: why the storage failed, in the system's words (empty when unknown). Not part of
    // the record.
    std::string reason;
    // Pads: "gamepad discovered" / "gamepad lost" and the slot; system events: their type.
    std::string event_type;
    int pad_index = -1;

    // The record as one line of JSON, for the log.
    std::string record_text() const;
};

} // namespace rt
