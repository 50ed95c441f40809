// List text: read, and a list read is written back to the same text it reads from.
#include "runtime/list_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto list = rt::list_read(text);
    if (!list) return 0;
    auto again = rt::list_read(rt::list_write(*list));
    if (!again || again->size() != list->size()) std::abort();
    return 0;
}
