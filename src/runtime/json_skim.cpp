/*
 * Walks JSON text by offsets and finds where each value ends without building it. The skip
 * functions take a position and return the one just after what they passed; members uses them to
 * step through an object and lets its callback decide whether to skip a value or read into it. The
 * text is only viewed, not copied, so it must outlive the JsonSkim.
 */
#include "runtime/json_skim.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstring>

namespace rt {

std::size_t JsonSkim::skip_ws(std::size_t p) const {
    while (p < text_.size() && (text_[p] == ' ' || text_[p] == '\n' || text_[p] == '\r' || text_[p] == '\t'))
        ++p;
    return p;
}

std::size_t JsonSkim::skip_string(std::size_t p) const {
    if (p >= text_.size() || text_[p] != '"') throw JsonSkimError("a text was expected");
    const char* base = text_.data();
    for (++p;;) {
        const void* q = std::memchr(base + p, '"', text_.size() - p);
        if (!q) throw JsonSkimError("a text is not closed");
        std::size_t at = static_cast<std::size_t>(static_cast<const char*>(q) - base);
        // A quote after an odd number of backslashes is part of the text.
        std::size_t slashes = 0;
        // In "a\"b" the first quote found follows one backslash, so the search goes on and ends at
        // the last quote. In "a\\" two backslashes precede the quote, which makes it the closing
        // one.
        while (at - slashes > p && base[at - slashes - 1] == '\\')
            ++slashes;
        if (slashes % 2 == 0) return at + 1;
        p = at + 1;
    }
}

std::size_t JsonSkim::skip_value(std::size_t p) const {
    p = skip_ws(p);
    if (p >= text_.size()) throw JsonSkimError("a value was expected");
    char c = text_[p];
    if (c == '"') return skip_string(p);
    if (c == '{' || c == '[') {
        // Only quotes and brackets matter inside; a table marks them.
        static const auto marks = [] {
            // Plus and minus one are depth changes and 2 marks a quote; every other character
            // stays 0 and is stepped over. The table is built once, on first use.
            std::array<signed char, 256> m{};
            m['"'] = 2, m['{'] = 1, m['['] = 1, m['}'] = -1, m[']'] = -1;
            return m;
        }();
        int depth = 0;
        const std::size_t n = text_.size();
        while (p < n) {
            // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
            int m = marks[static_cast<unsigned char>(text_[p])];
            if (m == 0) {
                ++p;
                continue;
            }
            if (m == 2) {
                // Texts are passed over whole, so a bracket inside one does not change the depth.
                p = skip_string(p);
                continue;
            }
            // For {"a":[1]} the depth goes 1, 2, 1, 0 and the value ends there. Counting instead
            // of recursing means deep nesting uses no extra stack. Both bracket kinds share the
            // count, so a mismatched pair is left for the parser to find.
            depth += m;
            ++p;
            if (depth == 0) return p;
        }
        throw JsonSkimError("a list or object is not closed");
    }
    // Numbers, true, false and null run up to a separator, a closing bracket, a space or the end
    // of the text; their spelling is not checked.
    std::size_t b = p;
    while (p < text_.size() && text_[p] != ',' && text_[p] != '}' && text_[p] != ']' && text_[p] != ' ' &&
           text_[p] != '\n' && text_[p] != '\r' && text_[p] != '\t')
        ++p;
    if (p == b) throw JsonSkimError("a value was expected");
    return p;
}

void JsonSkim::finish(std::size_t end) const {
    if (skip_ws(end) != text_.size()) throw JsonSkimError("text after the end");
}

std::size_t JsonSkim::members(std::size_t at,
                              const std::function<std::size_t(const std::string&, std::size_t)>& each) const {
    std::size_t p = skip_ws(at);
    if (p >= text_.size() || text_[p] != '{') throw JsonSkimError("an object was expected");
    p = skip_ws(p + 1);
    // Handled apart because the loop expects a name first. That also refuses a comma before the
    // closing brace, as in {"a":1,}.
    if (p < text_.size() && text_[p] == '}') return p + 1;
    for (;;) {
        std::size_t kb = p, ke = skip_string(p);
        // The range from kb to ke includes both quotes, so two characters are taken off; the
        // parser below gets the quoted form.
        std::string_view raw = text_.substr(kb + 1, ke - kb - 2);
        // Names with escapes are rare; the parser decodes those.
        std::string name;
        if (raw.find('\\') == std::string_view::npos) {
            name = raw;
        } else {
            try {
                name = nlohmann::json::parse(text_.substr(kb, ke - kb)).get<std::string>();
            } catch (const nlohmann::json::exception&) {
                throw JsonSkimError("a name is not a valid text");
            }
        }
        p = skip_ws(ke);
        if (p >= text_.size() || text_[p] != ':')
            throw JsonSkimError("':' was expected after \"" + name + "\"");
        std::size_t vb = skip_ws(p + 1);
        if (vb >= text_.size()) throw JsonSkimError("a value was expected");
        // The position returned by the callback is trusted as the value's end: a comma or closing
        // brace must follow it, after optional spaces. Repeated names are each reported.
        p = skip_ws(each(name, vb));
        if (p < text_.size() && text_[p] == ',') {
            p = skip_ws(p + 1);
            continue;
        }
        if (p < text_.size() && text_[p] == '}') return p + 1;
        throw JsonSkimError("',' or '}' was expected after \"" + name + "\"");
    }
}

} // namespace rt
