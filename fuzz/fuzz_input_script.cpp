// An input script: parsed, then applied at every frame it names.
#include "runtime/input.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        rt::InputScript script = rt::InputScript::parse(text);
        rt::Input input;
        const long last = script.last_frame();
        // The cap of 2,000 bounds the time one input can take: with a last frame of 5000, frames 0
        // to 1999 run in order, then 5000 is applied alone below.
        for (long f = 0; f <= last && f < 2000; ++f) {
            script.apply(f, input);
            input.end_frame();
        }
        if (last >= 2000) script.apply(last, input);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
