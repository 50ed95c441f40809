// A sprite table file: read into a table of its own.
#include "runtime/log.h"
#include "runtime/painter.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    rt::SpriteTable table;
    try {
        rt::load_sprites_text(table, text, "fuzz.json");
    } catch (const std::runtime_error&) {
    }
    rt::debug_log().clear(); // nothing kept from one input to the next
    return 0;
}
