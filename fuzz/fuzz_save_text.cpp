// A loaded save: checked whole or not, then read into the shared state as a load does.
#include "runtime/log.h"
#include "shell/global.h"
#include "shell/save_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    global.reset_defaults();
    const rt::Bytes buffer(data, data + size);
    save_is_whole(buffer);
    apply_save_text(text_of_buffer(buffer));
    // What was loaded is saved again as it would be at the next request.
    save_text();
    rt::debug_log().clear(); // nothing kept from one input to the next
    return 0;
}
