// Colours: hex values, the built-in base colours and the palettes the tables add.
#include "runtime/painter.h"
#include "runtime/painter_layer.h"

#include <cmath>
#include <map>

namespace rt::paint {

namespace {

using RawPalette = std::map<std::string, std::string>;

// The last place lookup_name searches. The values are text like those in the tables, and
// forget_palettes does not touch them. "clear" and "none" have alpha 0, so painting with them
// changes nothing.
const RawPalette& builtin_base() {
    static const RawPalette base = {
        {"white", "#ffffff"},      {"black", "#000000"},      {"ink", "#1b1526"},
        {"clear", "#00000000"},    {"none", "#00000000"},     {"grey", "#8c8c99"},
        {"light_grey", "#c8c8d2"}, {"dark_grey", "#4a4a55"},  {"red", "#e23b3b"},
        {"dark_red", "#8a1c26"},   {"orange", "#f28a2e"},     {"yellow", "#ffd83b"},
        {"gold", "#f5b82e"},       {"green", "#4cbf4a"},      {"dark_green", "#256b34"},
        {"blue", "#3a78e0"},       {"dark_blue", "#1c3570"},  {"sky_blue", "#8fd0ff"},
        {"purple", "#8a4fd8"},     {"pink", "#ff8fc0"},       {"brown", "#9a5a32"},
        {"dark_brown", "#5a3220"}, {"skin", "#f2c29a"},       {"magenta", "#ff00ff"},
        {"cyan", "#3ad8e0"},       {"cream", "#fff2d0"},      {"smoke", "#d8d8e0"},
        {"flame", "#ff9a1a"},      {"flame_core", "#ffe066"},
    };
    return base;
}

// Entries are kept as raw text, since a value may name a colour from a file not yet read; names
// are followed at lookup.
std::map<std::string, RawPalette>& palettes() {
    static std::map<std::string, RawPalette> p;
    return p;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes 3, 6 or 8 digits after the #, and writes out only on success. For an empty text n wraps
// round, but the empty test comes before it is used.
bool parse_hex(const std::string& s, Pixel& out) {
    std::size_t n = s.size() - 1;
    if (s.empty() || s[0] != '#' || (n != 3 && n != 6 && n != 8)) return false;
    int v[8];
    for (std::size_t i = 0; i < n; ++i)
        if ((v[i] = hex_digit(s[i + 1])) < 0) return false;
    // Times 17 doubles a digit: #f80 gives 255, 136, 0, the same as #ff8800.
    if (n == 3)
        out = rgba(v[0] * 17, v[1] * 17, v[2] * 17);
    else
        out = rgba(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5], n == 8 ? v[6] * 16 + v[7] : 255);
    return true;
}

// Searches the given palette, then the loaded "base", then the built-in colours, so a table can
// replace a built-in colour. The pointer refers into the maps and must not be kept past
// forget_palettes.
const std::string* lookup_name(const std::string& palette, const std::string& name) {
    auto& all = palettes();
    if (!palette.empty()) {
        auto p = all.find(palette);
        if (p != all.end()) {
            auto c = p->second.find(name);
            if (c != p->second.end()) return &c->second;
        }
    }
    auto b = all.find("base");
    if (b != all.end()) {
        auto c = b->second.find(name);
        if (c != b->second.end()) return &c->second;
    }
    auto c = builtin_base().find(name);
    return c == builtin_base().end() ? nullptr : &c->second;
}

} // namespace

bool resolve_colour(const std::string& s, const std::string& palette, Pixel& out, int depth) {
    if (parse_hex(s, out)) return true;
    // Ends chains of names that loop, such as a naming b and b naming a.
    if (depth > 8) return false;
    const std::string* v = lookup_name(palette, s);
    // Each step starts again from the caller's palette, not from where the name was found. A
    // "base" entry that names "red" thus takes the red of the palette in use, if it has one.
    return v && resolve_colour(*v, palette, out, depth + 1);
}

// Paints s over d, with alpha as a further factor on the alpha of s. Colours are not
// premultiplied, so the sums are divided by the resulting alpha. With s at half and d at about
// half, the result is about 0.75 opaque, two thirds s and one third d.
Pixel over(Pixel d, Pixel s, double alpha) {
    double sa = alpha_of(s) / 255.0 * alpha;
    if (sa <= 0) return d;
    // The common cases, with the same result as the sums below: solid paint, and paint on nothing.
    if (sa >= 1) return s | 0xFF000000u;
    if (alpha_of(d) == 0) return (s & 0xFFFFFFu) | static_cast<Pixel>(std::lround(sa * 255)) << 24;
    double da = alpha_of(d) / 255.0;
    double oa = sa + da * (1 - sa);
    if (oa <= 0) return 0;
    auto mix = [&](int sc, int dc) {
        return static_cast<int>(std::lround((sc * sa + dc * da * (1 - sa)) / oa));
    };
    return rgba(mix(red_of(s), red_of(d)), mix(green_of(s), green_of(d)), mix(blue_of(s), blue_of(d)),
                static_cast<int>(std::lround(oa * 255)));
}

// Alpha is mixed like the other channels, separately from them, so white halfway to "none" is a
// half-clear grey: 128 in all four.
Pixel lerp_colour(Pixel a, Pixel b, double t) {
    auto l = [&](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return rgba(l(red_of(a), red_of(b)), l(green_of(a), green_of(b)), l(blue_of(a), blue_of(b)),
                l(alpha_of(a), alpha_of(b)));
}

// Files add to a palette of the same name, and a later entry replaces an earlier one. Whether a
// text comes to a colour is left to check_palettes, which relies on the type checks made here.
void read_palettes(const json& j, const std::string& file) {
    if (!j.contains("palettes")) return;
    for (auto p = j["palettes"].begin(); p != j["palettes"].end(); ++p) {
        if (!p->is_object())
            throw std::runtime_error(file + ": palette " + p.key() + ": must map names to colours");
        RawPalette& dst = palettes()[p.key()];
        for (auto c = p->begin(); c != p->end(); ++c) {
            if (!c->is_string())
                throw std::runtime_error(file + ": palette " + p.key() + ": colour " + c.key() +
                                         " must be a text");
            dst[c.key()] = c->get<std::string>();
        }
    }
}

// Every palette entry of a file must come to a colour once all files' palettes are known.
void check_palettes(const json& j, const std::string& file) {
    if (!j.contains("palettes")) return;
    for (auto p = j["palettes"].begin(); p != j["palettes"].end(); ++p)
        for (auto c = p->begin(); c != p->end(); ++c) {
            Pixel px;
            // Fails for an unknown name as well as for a chain that loops or runs too long.
            if (!resolve_colour(c->get<std::string>(), p.key(), px))
                throw std::runtime_error(file + ": palette " + p.key() + ": colour " + c.key() +
                                         " is not a colour: " + c->get<std::string>());
        }
}

bool palette_known(const std::string& palette) {
    return palettes().count(palette) != 0;
}

void forget_palettes() {
    palettes().clear();
}

} // namespace rt::paint

namespace rt {

bool palette_colour(const std::string& palette, const std::string& name, Pixel& out) {
    // "base" is let through because its built-in colours exist even when no file defines it. Any
    // other unknown palette is refused here, since resolve_colour would quietly fall back to the
    // base colours.
    if (palette != "base" && !paint::palette_known(palette)) return false;
    return paint::resolve_colour(name, palette, out);
}

} // namespace rt
