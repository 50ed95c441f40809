/*
 * Turns an asynchronous event into one line of JSON for the log, escaping its text so that quotes
 * and control characters cannot break the line.
 */
#include "runtime/async.h"

#include "runtime/ini.h"

namespace rt {

namespace {

std::string json_string(const std::string& s) {
    static const char* hex = "0123456789abcdef";
    std::string out = "\"";
    // Unsigned, as a byte from 0x80 up could otherwise be negative and pass the test below 0x20.
    for (unsigned char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

} // namespace

std::string AsyncEvent::record_text() const {
    if (kind == AsyncKind::SaveLoad)
        return "{\"error\":" + number_text(error) + ",\"id\":" + number_text(id) +
               ",\"status\":" + number_text(status) + "}";
    std::string out = "{\"event_type\":" + json_string(event_type);
    if (kind == AsyncKind::Gamepad) out += ",\"pad_index\":" + std::to_string(pad_index);
    return out + "}";
}

} // namespace rt
