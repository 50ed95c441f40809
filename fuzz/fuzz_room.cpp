// A room file: parsed, and a room that parses answers tile reads anywhere.
#include "runtime/room.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        rt::RoomData room = rt::parse_room("Fuzz", text);
        for (auto& l : room.layers) {
            rt::Layer layer;
            layer.data = l;
            layer.tile_at_pixel(-1e300, 1e300);
            layer.tile_at_pixel(room.width - 1, room.height - 1);
        }
    } catch (const rt::RoomError&) {
    }
    return 0;
}
