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

// Longest best-time text kept: "MM:SS:HH" with room for long minutes.
constexpr std::size_t best_time_text_max = 16;

// Reads the keys of one section into a record of the saved fields, counting (and, when asked, logging)
// every value that fails its check; such a value leaves its field at the default or as it was.
class SaveReader {
  public:
    SaveReader(const rt::IniText& ini, const std::string& section, bool log)
        : ini_(ini), section_(section), log_(log) {}
    int rejected = 0;

    // A number key; a value that is no finite number, or lies outside [lo, hi], takes the default.
    double number(const std::string& key, double def, double lo, double hi, bool whole = false) {
        if (!ini_.has(section_, key)) return def;
        const double v = ini_.read_real(section_, key, std::nan(""));
        if (std::isfinite(v) && v >= lo && v <= hi && (!whole || v == std::floor(v))) return v;
        reject(key);
        return def;
    }
    // A level number: a whole number from 0 to the last level.
    double level(const std::string& key) { return number(key, 0, 0, level_count, true); }
    // A flag is stored as 1 or 0.
    bool flag_key(const std::string& key, bool def) { return number(key, flag(def), 0, 1, true) == 1; }

    // Replaces a list by the one that its key holds. An absent or empty key leaves the list as it is, and
    // so does a list that cannot be read, holds an element of the wrong kind or is out of its shape.
    template <class T> void list(const std::string& key, std::vector<T>& into, bool one_per_level) {
        const std::string text = ini_.read_string(section_, key, "");
        if (text.empty()) return;
        const auto list = rt::list_read(text);
        std::vector<T> values;
        bool fits = list.has_value();
        for (std::size_t i = 0; fits && i < list->size(); ++i)
            fits = element_fits((*list)[i], &values.emplace_back());
        fits = fits && shape_fits(values, one_per_level);
        if (fits)
            into = std::move(values);
        else
            reject(key);
    }

  private:
    void reject(const std::string& key) {
        ++rejected;
        if (log_) rt::debug_log("save file: bad value of " + key + ", default used");
    }
    // Hundredths are finite and never negative; texts are of a best time's length.
    static bool element_fits(const rt::ListValue& v, double* out) {
        const double* n = std::get_if<double>(&v);
        if (!n || !std::isfinite(*n) || *n < 0) return false;
        *out = *n;
        return true;
    }
    static bool element_fits(const rt::ListValue& v, std::string* out) {
        const std::string* t = std::get_if<std::string>(&v);
        if (!t || t->size() > best_time_text_max) return false;
        *out = *t;
        return true;
    }
    // The star and hard lists hold level numbers, each once (the level select reads them as such); the
    // best times hold one entry per level (read by index).
    template <class T> static bool shape_fits(const std::vector<T>& values, bool one_per_level) {
        if (one_per_level) return values.size() == static_cast<std::size_t>(level_count);
        if constexpr (std::is_same_v<T, double>) {
            std::vector<bool> seen(level_count + 1, false);
            for (double n : values) {
                if (n != std::floor(n) || n < 1 || n > level_count) return false;
                if (seen[static_cast<std::size_t>(n)]) return false;
                seen[static_cast<std::size_t>(n)] = true;
            }
        }
        return true;
    }

    const rt::IniText& ini_;
    const std::string& section_;
    bool log_;
};

// The 13 keys into `g`, in the order the game has always read them.
int read_save(const rt::IniText& ini, const std::string& s, Global& g, bool log) {
    SaveReader r(ini, s, log);
    g.highest_level = r.level("highest_level");
    g.last_stage_played = r.level("last_stage_played");
    g.sound_disabled = r.flag_key("sound_disabled", false);
    g.music_disabled = r.flag_key("music_disabled", false);
    g.direction_hint = r.flag_key("direction_hint", true);
    g.custom_direction_hint = r.flag_key("custom_direction_hint", false);
    // An x inside the view, where the steering hint can be seen and dragged back.
    g.custom_direction_hint_pos = r.number("custom_direction_hint_pos", 24, 0, g.screen_width);
    g.hard_mode = r.flag_key("hard_mode", false);
    g.vibrate = r.flag_key("vibrate", true);
    r.list("stars_list", g.stars_list, false);
    r.list("hard_list", g.hard_list, false);
    r.list("best_times", g.best_times, true);
    r.list("best_times_h", g.best_times_h, true);
    return r.rejected;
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

void apply_save_text(const std::string& text, const std::string& section) {
    read_save(rt::IniText::parse(text), section, global, true);
}

bool save_is_whole(const rt::Bytes& buffer, const std::string& section) {
    if (buffer.empty() || buffer.back() != 0) return false; // cut short: the final zero is missing
    const std::string text = text_of_buffer(buffer);
    if (text.size() + 1 != buffer.size()) return false; // a zero byte inside: not our text
    const rt::IniText ini = rt::IniText::parse(text);
    if (ini.malformed_lines() > 0 || !ini.has_section(section)) return false;
    Global scratch = global;
    return read_save(ini, section, scratch, false) == 0;
}
