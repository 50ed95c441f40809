/*
 * Reads, edits and writes ini text held in memory. parse files each value in its raw form through
 * put, the read calls remove quotes and escapes on demand, and the write calls add them before
 * storing. Sections and keys sit in vectors in order of first appearance, with index maps holding
 * their positions, so to_string gives a stable order while lookups go by name.
 */
#include "runtime/ini.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace rt {

namespace {

std::string trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r'))
        --b;
    return s.substr(a, b - a);
}

// Text values are written in double quotes; a quote or backslash inside is escaped.
std::string quote(const std::string& v) {
    std::string out = "\"";
    for (char c : v) {
        if (c == '"' || c == '\\') out += '\\';
        // A real newline would end the entry, since parse reads line by line, so it is written as
        // a backslash and n.
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

std::string unquote(const std::string& raw) {
    // Text without a pair of quotes is taken as it stands, backslashes included; the size test
    // keeps a lone quote from counting as both ends.
    if (raw.size() < 2 || raw.front() != '"' || raw.back() != '"') return raw;
    std::string out;
    for (std::size_t i = 1; i + 1 < raw.size(); ++i) {
        char c = raw[i];
        // A backslash right before the closing quote has nothing to escape and is kept as a plain
        // character.
        if (c == '\\' && i + 2 < raw.size()) {
            char n = raw[++i];
            out += n == 'n' ? '\n' : n;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::string number_text(double v) {
    // Whole numbers below 1e15 are written without an exponent, so 100000 stays 100000. Others
    // take the shortest form that reads back as the same double.
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    char buf[40];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating null, so the end must come from res.ptr.
    return std::string(buf, res.ptr);
}

IniText IniText::parse(const std::string& text) {
    IniText ini;
    std::istringstream in(text);
    std::string line;
    std::string section;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        if (line[0] == '[') {
            auto end = line.find(']');
            if (end == std::string::npos) { // garbage: skip the line
                ++ini.malformed_;
                continue;
            }
            // Text after the bracket is ignored. An empty name is accepted here, but the keys
            // below it then count as malformed.
            section = trim(line.substr(1, end - 1));
            continue;
        }
        // Splits at the first equals sign, so a=b=c files b=c under a.
        auto eq = line.find('=');
        std::string key = eq == std::string::npos ? std::string() : trim(line.substr(0, eq));
        if (key.empty() || section.empty()) {
            ++ini.malformed_;
            continue;
        }
        // Trimming happens outside the quotes, so spaces within a quoted value survive.
        ini.put(section, key, trim(line.substr(eq + 1)));
    }
    return ini;
}

std::string IniText::to_string() const {
    std::string out;
    for (const auto& s : sections_) {
        out += "[" + s.name + "]\n";
        for (const auto& [k, v] : s.keys)
            out += k + "=" + v + "\n";
    }
    return out;
}

// The pointer leads into the section's key list, so a later put may invalidate it.
const std::string* IniText::raw(const std::string& section, const std::string& key) const {
    auto s = index_.find(section);
    if (s == index_.end()) return nullptr;
    const Section& sec = sections_[s->second];
    auto k = sec.index.find(key);
    return k == sec.index.end() ? nullptr : &sec.keys[k->second].second;
}

void IniText::put(const std::string& section, const std::string& key, std::string raw_value) {
    // The size before the push is the position the new section will get, so the push has to follow
    // at once. Keys below work the same way.
    auto [s, new_section] = index_.try_emplace(section, sections_.size());
    if (new_section) sections_.push_back({section, {}, {}});
    Section& sec = sections_[s->second];
    auto [k, new_key] = sec.index.try_emplace(key, sec.keys.size());
    if (new_key)
        sec.keys.emplace_back(key, std::move(raw_value));
    else
        sec.keys[k->second].second = std::move(raw_value); // a later line of the same key wins
}

bool IniText::has(const std::string& section, const std::string& key) const {
    return raw(section, key);
}

std::string IniText::read_string(const std::string& section, const std::string& key,
                                 const std::string& def) const {
    const std::string* v = raw(section, key);
    return v ? unquote(*v) : def;
}

double IniText::read_real(const std::string& section, const std::string& key, double def) const {
    const std::string* v = raw(section, key);
    if (!v) return def;
    std::string s = unquote(*v);
    double out = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be one finite number: 12px, an empty value or inf gives def.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(out)) return def;
    return out;
}

void IniText::write_string(const std::string& section, const std::string& key, const std::string& value) {
    put(section, key, quote(value));
}

void IniText::write_real(const std::string& section, const std::string& key, double value) {
    put(section, key, quote(number_text(value)));
}

} // namespace rt
