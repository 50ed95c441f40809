#pragma once
// An asynchronous result (save, load, gamepad, system event) delivered on the game thread.
#include <nlohmann/json.hpp>

#include <string>

namespace rt {

enum class AsyncKind { SaveLoad, System, Gamepad };

struct AsyncEvent {
    AsyncKind kind = AsyncKind::SaveLoad;
    // The result record: for saves and loads "id", "status" (1 done, -1 failed) and "error"
    // (0, or 1001 cancelled, 1002 corrupt data, 1003 out of space); for pads "event_type"
    // ("gamepad discovered" / "gamepad lost") and "pad_index"; for system events "event_type".
    nlohmann::json data;
};

} // namespace rt
