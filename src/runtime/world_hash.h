#pragma once
// A fingerprint of the world's state, for replays: two runs that hash alike at a frame are taken to be in
// the same state there.
#include <cstdint>

namespace rt {

class World;

// FNV-1a over the room name, the frame number and, for every active entity in instance order, its type
// name, x, y, hspeed, vspeed, the twelve alarms and image_index. Deactivated entities are not enumerable
// and are left out (they are hashed again once a freeze ends).
std::uint64_t world_hash(const World& w);
// The same without the frame number: the state of the room in play, alike in two runs that reached it
// after different numbers of frames.
std::uint64_t room_state_hash(const World& w);

} // namespace rt
