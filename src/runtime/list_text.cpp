/*
 * Turns a list of numbers and strings into one text and back. Writing tags each element with its
 * type and escapes strings, so a comma inside a string never looks like a separator; reading can
 * therefore split at commas first and unescape each piece afterwards. One malformed element
 * rejects the whole text.
 */
#include "runtime/list_text.h"

#include "runtime/ini.h"

#include <charconv>
#include <cmath>

namespace rt {

namespace {

// "a,b" becomes "a%2Cb". The loop variable is unsigned so that bytes from 0x80 up, as in UTF-8, do
// not pass for control characters.
std::string escape(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (c == '%' || c == ',' || c == '"' || c == '\\' || c < 0x20) {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Both digits must be there: in "a%2" the "%" is at 1, and 1 + 2 reaches the size 3.
        if (i + 2 >= s.size()) return std::nullopt;
        int hi = hex_digit(s[i + 1]), lo = hex_digit(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

} // namespace

// An empty list gives "", a list of one empty string "s", so the two stay distinct.
std::string list_write(const ListData& list) {
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        if (const double* d = std::get_if<double>(&list[i]))
            out += "r" + number_text(*d);
        else
            out += "s" + escape(std::get<std::string>(list[i]));
    }
    return out;
}

std::string list_write(const std::vector<double>& list) {
    return list_write(ListData(list.begin(), list.end()));
}

std::string list_write(const std::vector<std::string>& list) {
    return list_write(ListData(list.begin(), list.end()));
}

std::optional<ListData> list_read(const std::string& text) {
    ListData out;
    if (text.empty()) return out;
    std::size_t start = 0;
    // With "<=" a trailing comma yields one more, empty item, so "r1," is refused.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::string item = text.substr(start, comma - start);
        if (item.empty()) return std::nullopt;
        if (item[0] == 'r') {
            double v = 0;
            const char* b = item.data() + 1;
            const char* e = item.data() + item.size();
            auto res = std::from_chars(b, e, v);
            // from_chars stops early at the x of "r1x", and it accepts "inf" and "nan"; both are
            // refused here.
            if (res.ec != std::errc() || res.ptr != e || b == e || !std::isfinite(v)) return std::nullopt;
            out.emplace_back(v);
        } else if (item[0] == 's') {
            auto s = unescape(item.substr(1));
            if (!s) return std::nullopt;
            out.emplace_back(*s);
        } else {
            return std::nullopt;
        }
        start = comma + 1;
        if (comma == text.size()) break;
    }
    return out;
}

} // namespace rt
