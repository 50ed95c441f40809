#include "shell/save_file.h"

#include "runtime/ini.h"
#include "runtime/list_text.h"
#include "runtime/log.h"
#include "shell/global.h"

#include <algorithm>
#include <cmath>

namespace {

double flag(bool b) {
    return b ? 1.0 : 0.0;
}

void rejected(const std::string& key) {
    rt::debug_log("save file: bad value of " + key + ", default used");
}

// A number key; a value that is no finite number takes the default.
double read_number(const rt::IniText& ini, const std::string& section, const std::string& key, double def) {
    if (!ini.has(section, key)) return def;
    const double v = ini.read_real(section, key, std::nan(""));
    if (std::isfinite(v)) return v;
    rejected(key);
    return def;
}

// A level number key: a whole number from 0 to the last level, else the default.
double read_level(const rt::IniText& ini, const std::string& section, const std::string& key) {
    const double v = read_number(ini, section, key, 0);
    if (v == std::floor(v) && v >= 0 && v <= level_count) return v;
    rejected(key);
    return 0;
}

bool read_flag(const rt::IniText& ini, const std::string& section, const std::string& key, bool def) {
    return read_number(ini, section, key, flag(def)) >= 0.5;
}

bool element_fits(const rt::ListValue& v, double* out) {
    const double* n = std::get_if<double>(&v);
    if (!n || !std::isfinite(*n)) return false;
    *out = *n;
    return true;
}

bool element_fits(const rt::ListValue& v, std::string* out) {
    const std::string* t = std::get_if<std::string>(&v);
    if (!t) return false;
    *out = *t;
    return true;
}

// Replaces a list by the one that its key holds. An absent or empty key leaves the list as it is, and so
// does a list that cannot be read, holds an element of the wrong kind or is out of its shape (the level
// select reads the best times by index and the star and hard lists as level numbers).
enum class ListShape { levels, one_per_level };

// The star and hard lists hold level numbers, each once; the best times hold one entry per level.
template <class T> bool shape_fits(const std::vector<T>& values, ListShape shape) {
    if (shape == ListShape::one_per_level) return values.size() == static_cast<std::size_t>(level_count);
    if constexpr (std::is_same_v<T, double>) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            const double n = values[i];
            if (n != std::floor(n) || n < 1 || n > level_count) return false;
            if (std::find(values.begin(), values.begin() + static_cast<long>(i), n) !=
                values.begin() + static_cast<long>(i))
                return false;
        }
    }
    return true;
}

template <class T>
void read_list(const rt::IniText& ini, const std::string& section, const std::string& key,
               std::vector<T>& into, ListShape shape) {
    const std::string text = ini.read_string(section, key, "");
    if (text.empty()) return;
    const auto list = rt::list_read(text);
    std::vector<T> values;
    bool fits = list.has_value();
    for (std::size_t i = 0; fits && i < list->size(); ++i)
        fits = element_fits((*list)[i], &values.emplace_back());
    fits = fits && shape_fits(values, shape);
    if (fits)
        into = std::move(values);
    else
        rejected(key);
}

} // namespace

std::string save_text(const std::string& section) {
    rt::IniText ini;
    ini.write_real(section, "highest_level", global.highest_level);
    ini.write_real(section, "last_stage_played", global.last_stage_played);
    ini.write_real(section, "sound_disabled", flag(global.sound_disabled));
    ini.write_real(section, "music_disabled", flag(global.music_disabled));
    ini.write_real(section, "vibrate", flag(global.vibrate));
    ini.write_real(section, "hard_mode", flag(global.hard_mode));
    ini.write_real(section, "direction_hint", flag(global.direction_hint));
    ini.write_real(section, "custom_direction_hint", flag(global.custom_direction_hint));
    ini.write_real(section, "custom_direction_hint_pos", global.custom_direction_hint_pos);
    ini.write_string(section, "stars_list", rt::list_write(global.stars_list));
    ini.write_string(section, "hard_list", rt::list_write(global.hard_list));
    ini.write_string(section, "best_times", rt::list_write(global.best_times));
    ini.write_string(section, "best_times_h", rt::list_write(global.best_times_h));
    return ini.to_string();
}

std::string text_of_buffer(const rt::Bytes& buffer) {
    auto end = std::find(buffer.begin(), buffer.end(), static_cast<std::uint8_t>(0));
    return std::string(buffer.begin(), end);
}

void apply_save_text(const std::string& text, const std::string& s) {
    rt::IniText ini = rt::IniText::parse(text);
    global.highest_level = read_level(ini, s, "highest_level");
    global.last_stage_played = read_level(ini, s, "last_stage_played");
    global.sound_disabled = read_flag(ini, s, "sound_disabled", false);
    global.music_disabled = read_flag(ini, s, "music_disabled", false);
    global.direction_hint = read_flag(ini, s, "direction_hint", true);
    global.custom_direction_hint = read_flag(ini, s, "custom_direction_hint", false);
    global.custom_direction_hint_pos = read_number(ini, s, "custom_direction_hint_pos", 24);
    global.hard_mode = read_flag(ini, s, "hard_mode", false);
    global.vibrate = read_flag(ini, s, "vibrate", true);
    read_list(ini, s, "stars_list", global.stars_list, ListShape::levels);
    read_list(ini, s, "hard_list", global.hard_list, ListShape::levels);
    read_list(ini, s, "best_times", global.best_times, ListShape::one_per_level);
    read_list(ini, s, "best_times_h", global.best_times_h, ListShape::one_per_level);
}
