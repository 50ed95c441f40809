// INI text: parsed, read back and written out again.
#include "runtime/ini.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    rt::IniText ini = rt::IniText::parse(text);
    ini.read_real("save1", "highest_level", 0);
    ini.read_string("save1", "stars_list", "");
    // The text written out is parsed once more, so the writer's output meets the parser too; the
    // two results are not compared with each other.
    const std::string again = ini.to_string();
    rt::IniText::parse(again);
    return 0;
}
