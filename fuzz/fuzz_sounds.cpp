// A sound definition file: read into a bank of its own.
#include "runtime/log.h"
#include "runtime/sound_bank.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    rt::SoundBank bank;
    try {
        bank.load_text("fuzz.json", text);
    } catch (const std::runtime_error&) {
    }
    rt::debug_log().clear(); // nothing kept from one input to the next
    return 0;
}
