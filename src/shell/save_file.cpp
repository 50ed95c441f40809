#include "shell/save_file.h"

#include "runtime/ini.h"
#include "runtime/list_text.h"
#include "runtime/log.h"
#include "shell/global.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace {

double flag(bool b) {
    return b ? 1.0 : 0.0;
}

void rejected(const std::string& key) {
    rt::debug_log("save file: bad value of " + key + ", default used");
}

// A number key; `valid` says whether a present value may be used.
template <class Valid>
double read_number(const rt::IniText& ini, const std::string& section, const std::string& key, double def,
                   Valid valid) {
    if (!ini.has(section, key)) return def;
    double v = ini.read_real(section, key, std::nan(""));
    if (!std::isfinite(v) || !valid(v)) {
        rejected(key);
        return def;
    }
    return v;
}

double read_number(const rt::IniText& ini, const std::string& section, const std::string& key, double def) {
    return read_number(ini, section, key, def, [](double) { return true; });
}

bool read_flag(const rt::IniText& ini, const std::string& section, const std::string& key, bool def) {
    return read_number(ini, section, key, flag(def)) >= 0.5;
}

bool whole_in(double v, double lo, double hi) {
    return v == std::floor(v) && v >= lo && v <= hi;
}

// The list that a key holds, or nothing when the key is absent or empty (the list then stays).
std::optional<rt::ListData> read_list(const rt::IniText& ini, const std::string& section,
                                      const std::string& key) {
    std::string text = ini.read_string(section, key, "");
    if (text.empty()) return std::nullopt;
    auto list = rt::list_read(text);
    if (!list) rejected(key);
    return list;
}

// Level numbers 1..50, each held once.
std::optional<std::vector<double>> level_numbers(const rt::ListData& list) {
    std::vector<double> out;
    std::set<double> seen;
    for (const auto& v : list) {
        const double* n = std::get_if<double>(&v);
        if (!n || !whole_in(*n, 1, level_count) || !seen.insert(*n).second) return std::nullopt;
        out.push_back(*n);
    }
    return out;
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
    auto level = [](double v) { return whole_in(v, 0, level_count); };
    global.highest_level = read_number(ini, s, "highest_level", 0, level);
    global.last_stage_played = read_number(ini, s, "last_stage_played", 0, level);
    global.sound_disabled = read_flag(ini, s, "sound_disabled", false);
    global.music_disabled = read_flag(ini, s, "music_disabled", false);
    global.direction_hint = read_flag(ini, s, "direction_hint", true);
    global.custom_direction_hint = read_flag(ini, s, "custom_direction_hint", false);
    global.custom_direction_hint_pos = read_number(ini, s, "custom_direction_hint_pos", 24);
    global.hard_mode = read_flag(ini, s, "hard_mode", false);
    global.vibrate = read_flag(ini, s, "vibrate", true);

    if (auto list = read_list(ini, s, "stars_list")) {
        if (auto levels = level_numbers(*list))
            global.stars_list = *levels;
        else
            rejected("stars_list");
    }
    if (auto list = read_list(ini, s, "hard_list")) {
        if (auto levels = level_numbers(*list))
            global.hard_list = *levels;
        else
            rejected("hard_list");
    }
    if (auto list = read_list(ini, s, "best_times")) {
        std::vector<std::string> times;
        for (const auto& v : *list)
            if (const auto* t = std::get_if<std::string>(&v)) times.push_back(*t);
        if (list->size() == static_cast<std::size_t>(level_count) && times.size() == list->size())
            global.best_times = times;
        else
            rejected("best_times");
    }
    if (auto list = read_list(ini, s, "best_times_h")) {
        std::vector<double> times;
        for (const auto& v : *list)
            if (const auto* t = std::get_if<double>(&v); t && std::isfinite(*t) && *t >= 0)
                times.push_back(*t);
        if (list->size() == static_cast<std::size_t>(level_count) && times.size() == list->size())
            global.best_times_h = times;
        else
            rejected("best_times_h");
    }
}
