// A conversation file: parsed and checked, and every block of a file that parses joined for the dialog
// box with a slot filled.
#include "level/conversations.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const ConversationFile f = parse_conversation("fuzz.txt", text);
        for (const ConversationBlock& b : f.blocks) {
            try {
                join_block(f, b, {{"hero", "KJ"}});
            } catch (const ConversationError&) {
            }
        }
    } catch (const ConversationError&) {
    }
    return 0;
}
