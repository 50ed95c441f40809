// A sound file: written as the only .wav of a folder, which the bank then loads.
#include "runtime/log.h"
#include "runtime/sound_bank.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string dir = [] {
        std::string d = std::filesystem::temp_directory_path().string() + "/kibbet_fuzz_wav_" +
                        std::to_string(::getpid());
        std::filesystem::create_directories(d);
        return d;
    }();
    const std::string path = dir + "/fuzz.wav";
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    static rt::SoundBank bank; // a file of the same name replaces the last one's sound
    try {
        bank.load_dir(dir);
        if (bank.has("fuzz")) bank.samples("fuzz");
    } catch (const std::runtime_error&) {
    }
    rt::debug_log().clear(); // nothing kept from one input to the next
    return 0;
}
