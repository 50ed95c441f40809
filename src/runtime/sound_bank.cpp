/*
 * Keeps sounds by name and turns them into mono samples at synth_rate. Definitions come from JSON,
 * where load_text checks each field and takes a file in only as a whole, or from wave files, which
 * are decoded at once into cache_. load_dir merely notes a folder; the first lookup through find
 * or names reads it, so errors in its files surface there, or in load_now. Effects and music are
 * synthesized by rendered on first use and kept in cache_, while their lengths are computed from
 * the definition alone. One bank at a time can be current and answer length queries made through a
 * plain function.
 */
#include "runtime/sound_bank.h"

#include "runtime/audio.h"
#include "runtime/log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

namespace rt {

namespace {

using nlohmann::json;

// Not owned. make_current sets it, and the destructor of the bank it points to clears it.
SoundBank* g_current = nullptr;

// The function handed to set_sound_length_lookup. Without a current bank a sound counts as one
// second long.
double current_length(const std::string& name) {
    return g_current ? g_current->length(name) : 1.0;
}

// Where a definition is being read, for error messages.
struct Where {
    // These are references, so a Where is good only while both strings live; it is built on the
    // spot for one entry and not kept.
    const std::string& file;
    const std::string& sound;
    // Being noreturn, it lets the readers below use a value right after its check, with no else
    // branch.
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(file + ": sound \"" + sound + "\": " + what);
    }
};

double number(const Where& w, const json& v, const std::string& field, double lo, double hi) {
    if (!v.is_number()) w.fail("\"" + field + "\" must be a number");
    double d = v.get<double>();
    // Both limits are allowed values. The finite test is needed because every comparison with NaN
    // is false, so the range test alone would let one through.
    if (!std::isfinite(d) || d < lo || d > hi) {
        std::ostringstream s;
        s << "\"" << field << "\" must be from " << lo << " to " << hi;
        w.fail(s.str());
    }
    return d;
}

int whole(const Where& w, const json& v, const std::string& field, int lo, int hi) {
    // The parser stores 3.0 as a floating number, so it is refused here although its value is
    // whole.
    if (!v.is_number_integer()) w.fail("\"" + field + "\" must be a whole number");
    // Read wide and narrowed only after the range check: 4294967297 cast straight to int would
    // typically turn into 1 and pass.
    auto i = v.get<long long>();
    if (i < lo || i > hi)
        w.fail("\"" + field + "\" must be from " + std::to_string(lo) + " to " + std::to_string(hi));
    return static_cast<int>(i);
}

std::string text(const Where& w, const json& v, const std::string& field) {
    if (!v.is_string()) w.fail("\"" + field + "\" must be a text");
    return v.get<std::string>();
}

Wave wave(const Where& w, const json& v, const std::string& field) {
    Wave out{};
    if (!parse_wave(text(w, v, field), out))
        w.fail("\"" + field + "\" must be square, saw, sine, noise or triangle, not \"" +
               v.get<std::string>() + "\"");
    return out;
}

void need_object(const Where& w, const json& v, const std::string& what) {
    if (!v.is_object()) w.fail(what + " must be an object");
}

constexpr double max_freq = 20000;

// A numeric field of a definition and its range: a number, or a whole number where it is an int.
template <class T> struct Field {
    const char* key;
    // Exactly one of number and count is set. The type of the member pointer picks the
    // constructor, and read_field picks the matching check by testing which one is there.
    double T::*number = nullptr;
    int T::*count = nullptr;
    // Kept as double for both kinds; a double holds every int exactly, so the casts back in
    // read_field lose nothing.
    double lo, hi;
    Field(const char* k, double T::*m, double l, double h) : key(k), number(m), lo(l), hi(h) {}
    Field(const char* k, int T::*m, int l, int h) : key(k), count(m), lo(l), hi(h) {}
};

// Reads `v` into `out` when `key` is one of `fields` (`label` names it in messages); false when not.
template <class T, std::size_t N>
bool read_field(const Where& w, const Field<T> (&fields)[N], const std::string& key, const json& v,
                const std::string& label, T& out) {
    for (const Field<T>& f : fields) {
        if (key != f.key) continue;
        // A value of the wrong type or out of range throws from number or whole, so false from
        // this function means only that the key is not in the table.
        if (f.number)
            out.*f.number = number(w, v, label, f.lo, f.hi);
        else
            out.*f.count = whole(w, v, label, static_cast<int>(f.lo), static_cast<int>(f.hi));
        return true;
    }
    return false;
}

// Fields left out keep the defaults of SfxParams. Each key is tried against the table first, then
// against the fields with checks of their own, and anything left over is an error, so a misspelt
// field is reported instead of being ignored.
SfxParams read_sfx(const Where& w, const json& o) {
    using P = SfxParams;
    static const Field<P> fields[] = {
        {"freq", &P::freq, 1, max_freq},
        {"freq_end", &P::freq_end, 1, max_freq},
        {"slide", &P::slide, 0.001, 30},
        {"vibrato", &P::vibrato, 0, 24},
        {"vibrato_rate", &P::vibrato_rate, 0, 100},
        {"attack", &P::attack, 0, 10},
        {"sustain", &P::sustain, 0, 30},
        {"decay", &P::decay, 0, 10},
        {"volume", &P::volume, 0, 1},
        {"arpeggio_step", &P::arpeggio_step, 0.001, 10},
        {"repeat", &P::repeat, 1, 64},
        {"repeat_gap", &P::repeat_gap, 0, 10},
        {"repeat_shift", &P::repeat_shift, -24, 24},
        {"duty", &P::duty, 0.01, 0.99},
        {"lowpass", &P::lowpass, 0, max_freq},
    };
    need_object(w, o, "\"sfx\"");
    SfxParams p;
    for (const auto& [k, v] : o.items()) {
        if (read_field(w, fields, k, v, k, p)) continue;
        if (k == "wave")
            p.wave = wave(w, v, k);
        else if (k == "loudness")
            p.loudness = number(w, v, k, -60, -14);
        else if (k == "role") {
            // A role is a shorthand for a loudness. The json type walks its keys in sorted order,
            // so "role" comes after "loudness" and wins when both are given, whatever their order
            // in the file.
            const std::string role = text(w, v, k);
            if (role == "small")
                p.loudness = small_loudness;
            else if (role == "medium")
                p.loudness = medium_loudness;
            else if (role == "big")
                p.loudness = big_loudness;
            else
                w.fail("\"role\" must be small, medium or big, not \"" + role + "\"");
        } else if (k == "loop") {
            if (!v.is_boolean()) w.fail("\"loop\" must be true or false");
            p.loop = v.get<bool>();
        } else if (k == "formants") {
            if (!v.is_array() || v.size() > 4) w.fail("\"formants\" must be a list of up to 4 frequencies");
            // The list in the file replaces the default one instead of adding to it.
            p.formants.clear();
            for (const auto& e : v)
                p.formants.push_back(number(w, e, k, 50, 8000));
        } else if (k == "arpeggio") {
            if (!v.is_array()) w.fail("\"arpeggio\" must be a list of semitones");
            p.arpeggio.clear();
            for (const auto& e : v)
                p.arpeggio.push_back(number(w, e, k, -48, 48));
        } else
            w.fail("unknown field \"" + k + "\"");
    }
    // Checked after the loop because it depends on three fields together: 0 is in range for each,
    // but all three at 0 would leave nothing to play.
    if (p.attack + p.sustain + p.decay <= 0) w.fail("attack, sustain and decay add up to no time at all");
    // The separate ranges do not bound the whole: attack 10, sustain 30 and decay 10 already make
    // 50 seconds, and up to 64 repeats are allowed.
    if (sfx_length(p) > 60) w.fail("an effect may last at most 60 seconds");
    return p;
}

MusicVoice read_voice(const Where& w, const json& o, const std::string& name) {
    using V = MusicVoice;
    static const Field<V> fields[] = {
        {"level", &V::level, 0, 1},
        {"duty", &V::duty, 0.01, 0.99},
        {"octave", &V::octave, 0, 8},
    };
    need_object(w, o, "\"" + name + "\"");
    MusicVoice v;
    // Starting values for a voice that is mentioned, so "bass": {} gives level 0.5 in octave 2;
    // pad starts in octave 4 and lead in 5. A voice left out of the music does not come through
    // here and keeps what MusicParams holds.
    v.level = 0.5;
    v.octave = name == "bass" ? 2 : name == "pad" ? 4 : 5;
    for (const auto& [k, x] : o.items()) {
        // The bare key k is matched against the table, while the full label goes into messages,
        // such as "bass.octave" must be from 0 to 8.
        const std::string f = name + "." + k;
        if (read_field(w, fields, k, x, f, v)) continue;
        if (k == "wave")
            v.wave = wave(w, x, f);
        else
            w.fail("unknown field \"" + f + "\"");
    }
    return v;
}

MusicEvents read_events(const Where& w, const json& o, const std::string& name) {
    using E = MusicEvents;
    static const Field<E> fields[] = {
        {"level", &E::level, 0, 1},       {"rate", &E::rate, 0, 50},
        {"freq", &E::freq, 1, max_freq},  {"freq_end", &E::freq_end, 1, max_freq},
        {"length", &E::length, 0.002, 5}, {"notes", &E::notes, 1, 16},
        {"spread", &E::spread, 0, 24},
    };
    need_object(w, o, "\"" + name + "\"");
    MusicEvents e;
    e.level = 0.5;
    for (const auto& [k, x] : o.items()) {
        // The name already carries the index in the list, so a message points at one entry, for
        // example "events[1].rate".
        const std::string f = name + "." + k;
        if (read_field(w, fields, k, x, f, e)) continue;
        if (k == "wave")
            e.wave = wave(w, x, f);
        else
            w.fail("unknown field \"" + f + "\"");
    }
    return e;
}

MusicParams read_music(const Where& w, const json& o) {
    using P = MusicParams;
    static const Field<P> fields[] = {
        {"tempo", &P::tempo, 20, 400},
        {"beats", &P::beats, 1, 16},
        {"bars", &P::bars, 1, 64},
        {"seconds", &P::seconds, 0.05, 120},
        {"drums", &P::drums, 0, 1},
        {"bed", &P::bed, 0, 1},
        {"bed_lowpass", &P::bed_lowpass, 10, max_freq},
        {"bed_sway", &P::bed_sway, 0, 10},
        {"bed_swell", &P::bed_swell, 0, 1},
        {"bed_highpass", &P::bed_highpass, 0, max_freq},
        {"hum", &P::hum, 0, 1},
        {"hum_freq", &P::hum_freq, 10, 2000},
    };
    need_object(w, o, "\"music\"");
    MusicParams p;
    for (const auto& [k, v] : o.items()) {
        // Same scheme as read_sfx: table first, then the special fields, then an error for an
        // unknown name.
        if (read_field(w, fields, k, v, k, p)) continue;
        if (k == "loudness")
            p.loudness = number(w, v, k, -60, -6);
        else if (k == "key") {
            // Stored before it is checked, which does no harm: a failed check throws and p is
            // dropped with it.
            p.key = text(w, v, k);
            if (!valid_key(p.key))
                w.fail("\"key\" must be a note such as C, F# or Bb, not \"" + p.key + "\"");
        } else if (k == "scale") {
            p.scale = text(w, v, k);
            if (!valid_scale(p.scale)) w.fail("unknown scale \"" + p.scale + "\"");
        } else if (k == "seed")
            p.seed = static_cast<std::uint32_t>(whole(w, v, k, 0, std::numeric_limits<int>::max()));
        else if (k == "bass")
            p.bass = read_voice(w, v, k);
        else if (k == "lead")
            p.lead = read_voice(w, v, k);
        else if (k == "pad")
            p.pad = read_voice(w, v, k);
        else if (k == "events") {
            if (!v.is_array()) w.fail("\"events\" must be a list of event kinds");
            for (std::size_t i = 0; i < v.size(); ++i)
                p.events.push_back(read_events(w, v[i], "events[" + std::to_string(i) + "]"));
        } else
            w.fail("unknown field \"" + k + "\"");
    }
    // The length follows from the parameters as a whole, so it can be checked only once all of
    // them are read.
    if (music_length(p) > 120) w.fail("a loop may last at most 120 seconds");
    return p;
}

std::vector<char> read_bytes(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk; text mode on Windows would alter line ends
    // and so damage wave data.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Little-endian number of up to 4 bytes, built from the highest byte down: 44 AC 00 00 (hex) gives
// 0xAC44, which is 44100. The cast to unsigned char stops a byte above 127 from being
// sign-extended over the higher bits. The caller must make sure that the bytes lie inside b.
std::uint32_t le(const std::vector<char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// PCM (8, 16, 24 or 32 bit) or 32-bit float RIFF wave, mixed to mono and resampled to synth_rate.
std::vector<float> decode_wav(const std::string& path) {
    const std::vector<char> b = read_bytes(path);
    auto bad = [&](const std::string& why) { return std::runtime_error(path + ": " + why); };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        throw bad("not a RIFF wave file");
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const char* data = nullptr;
    std::size_t data_size = 0;
    // Walks the chunks after the 12-byte header. Each has a 4-byte tag and a 4-byte size before
    // its body; tags other than the two tested are stepped over.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::size_t size = le(b, at + 4, 4);
        const std::size_t body = at + 8;
        // A size larger than the rest of the file is cut to what is there, so a file that ends
        // early still gives the samples it has.
        const std::size_t avail = std::min(size, b.size() - body);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && avail >= 16) {
            format = static_cast<int>(le(b, body, 2));
            channels = static_cast<int>(le(b, body + 2, 2));
            rate = le(b, body + 4, 4);
            bits = static_cast<int>(le(b, body + 14, 2));
            // 0xFFFE marks the extensible header, where the actual format is in the two bytes at
            // offset 24; hence at least 26 bytes are needed.
            if (format == 0xFFFE && avail >= 26) format = static_cast<int>(le(b, body + 24, 2));
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            data = b.data() + body;
            data_size = avail;
        }
        // Chunks are padded to an even length: a body at 20 with size 5 puts the next chunk at 26.
        at = body + size + (size & 1);
    }
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == 3 && bits == 32;
    // Also catches a missing "fmt " chunk, which leaves format at 0. Past this point channels and
    // width are at least 1, so the divisions below are sound.
    if (!data || channels < 1 || rate < 1000 || rate > 384000 || !(pcm || flt))
        throw bad("unsupported wave format (PCM 8/16/24/32 bit or 32-bit float expected)");
    const std::size_t width = static_cast<std::size_t>(bits / 8);
    // Whole division drops an incomplete last frame: 1002 bytes of 16-bit stereo, at 4 bytes per
    // frame, give 250 frames.
    const std::size_t frames = data_size / (width * static_cast<std::size_t>(channels));
    std::vector<float> mono(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        double sum = 0;
        for (int c = 0; c < channels; ++c) {
            const unsigned char* s =
                reinterpret_cast<const unsigned char*>(data) +
                (f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)) * width;
            std::uint32_t raw = 0;
            for (std::size_t i = width; i-- > 0;)
                raw = (raw << 8) | s[i];
            double v;
            if (flt) {
                float x;
                // The four bytes are the bit pattern of a float, so they are copied, not converted
                // as a number.
                std::memcpy(&x, &raw, 4);
                v = x;
            } else if (bits == 8) {
                // 8-bit wave samples are unsigned with silence at 128: 0 becomes -1 and 255
                // becomes 127/128.
                v = (static_cast<int>(raw) - 128) / 128.0;
            } else {
                // Moves the sample's sign bit to the top of 32 bits, so one division fits all
                // widths: the 16-bit value 0xFFFF becomes 0xFFFF0000, which is -65536 /
                // 2147483648, or -1/32768.
                const int shift = 32 - bits;
                v = static_cast<std::int32_t>(raw << shift) / 2147483648.0;
            }
            sum += v;
        }
        // The average of the channels, not their sum, so full-scale PCM stays within -1 to 1.
        mono[f] = static_cast<float>(sum / channels);
    }
    // The empty case must leave here too, since mono.size() - 1 below would wrap around.
    if (rate == static_cast<std::uint32_t>(synth_rate) || mono.empty()) return mono;
    // Source frames per output frame. A file at half of synth_rate has step 0.5, so 1000 frames
    // become 2000.
    const double step = static_cast<double>(rate) / synth_rate;
    const auto out_n = static_cast<std::size_t>(static_cast<double>(mono.size()) / step);
    std::vector<float> out(std::max<std::size_t>(1, out_n));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double pos = static_cast<double>(i) * step;
        const auto j = static_cast<std::size_t>(pos);
        const double frac = pos - static_cast<double>(j);
        // Linear interpolation between neighbours: with step 0.5, output 3 is at position 1.5,
        // halfway between frames 1 and 2. The clamps repeat the last frame where j + 1 would run
        // past the end.
        const float a = mono[std::min(j, mono.size() - 1)], c = mono[std::min(j + 1, mono.size() - 1)];
        out[i] = static_cast<float>(a + (c - a) * frac);
    }
    return out;
}

} // namespace

SoundBank::SoundBank() {
    SfxParams blip;
    blip.wave = Wave::sine;
    blip.freq = 880;
    blip.freq_end = 660;
    blip.attack = 0.003;
    blip.sustain = 0.02;
    blip.decay = 0.05;
    blip.volume = 0.15;
    // Rendered up front, so that length and rendered have something to answer with for an unknown
    // name.
    blip_.samples = synth_sfx(blip);
}

SoundBank::~SoundBank() {
    // Only the current bank withdraws the lookup; if another bank has been made current since, its
    // registration stays. Without this, current_length would follow a pointer to a destroyed bank.
    if (g_current == this) {
        g_current = nullptr;
        set_sound_length_lookup(nullptr);
    }
}

void SoundBank::make_current() {
    g_current = this;
    set_sound_length_lookup(&current_length);
}

void SoundBank::load_text(const std::string& source, const std::string& body) {
    json doc;
    // The sound and the field being read, so that a number the reader cannot hold is reported with
    // the entry it is in.
    std::string sound, field;
    std::set<std::string> names; // a name given twice in one file would otherwise hide the first
    // Called by the parser as it goes. Keys at depth 1 are sound names; deeper ones are remembered
    // as the field being read.
    const json::parser_callback_t where = [&](int depth, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::key && parsed.is_string()) {
            if (depth == 1) {
                sound = parsed.get<std::string>();
                // Otherwise an error early in this sound would be blamed on the last field of the
                // one before.
                field.clear();
                // This throws a runtime_error, not a json::exception, so it passes the catch below
                // with its message intact.
                if (!names.insert(sound).second) Where{source, sound}.fail("defined twice in this file");
            } else {
                field = parsed.get<std::string>();
            }
        }
        return true;
    };
    try {
        doc = json::parse(body, where);
    } catch (const json::exception& e) {
        if (sound.empty()) throw std::runtime_error(source + ": not valid JSON: " + e.what());
        const Where w{source, sound};
        w.fail((field.empty() ? std::string() : "\"" + field + "\": ") + "not valid JSON: " + e.what());
    }
    if (!doc.is_object()) throw std::runtime_error(source + ": must hold an object of sounds by name");
    std::vector<std::pair<std::string, Def>> read;
    for (const auto& [name, entry] : doc.items()) {
        const Where w{source, name};
        if (name.empty()) w.fail("a sound needs a name");
        if (!entry.is_object() || entry.size() != 1 || !(entry.contains("sfx") || entry.contains("music")))
            w.fail("must be an object with one field, \"sfx\" or \"music\"");
        // Names must be unique across JSON files as well, and a sound loaded from a wave file also
        // counts as taken.
        if (const Def* old = find(name)) w.fail("already defined in " + old->source);
        Def d;
        d.source = source;
        if (entry.contains("sfx")) {
            d.kind = Def::Kind::sfx;
            // The entry is const, and operator[] on a const object requires the key to exist; the
            // contains tests above make sure of that.
            d.sfx = read_sfx(w, entry["sfx"]);
        } else {
            d.kind = Def::Kind::music;
            d.music = read_music(w, entry["music"]);
        }
        read.emplace_back(name, std::move(d));
    }
    // Only a file that reads whole is taken in.
    for (auto& [name, d] : read) {
        cache_.erase(name);
        defs_[name] = std::move(d);
    }
}

void SoundBank::load_file(const std::string& path) {
    const std::vector<char> bytes = read_bytes(path);
    load_text(path, std::string(bytes.begin(), bytes.end()));
}

void SoundBank::load_wav(const std::string& path, const std::string& name) {
    // Decoded before anything is stored, so an unusable file throws and leaves the bank unchanged.
    std::vector<float> samples = decode_wav(path);
    Def d;
    d.kind = Def::Kind::file;
    d.source = path;
    defs_[name] = std::move(d);
    // The samples of a file sound exist only here; length and rendered rely on this entry, since
    // the definition cannot recreate them. Unlike load_text, this replaces a sound that already
    // has the name.
    cache_[name].samples = std::move(samples);
}

void SoundBank::load_dir(const std::string& dir) {
    // The folder is not even checked for existence until read_pending runs.
    pending_dirs_.push_back(dir);
}

void SoundBank::load_now() {
    read_pending();
}

void SoundBank::read_pending() const {
    if (pending_dirs_.empty()) return;
    // Reading the folders fills in definitions that every lookup, const or not, already stands for.
    auto* self = const_cast<SoundBank*>(this);
    // The list is taken away before reading because load_text calls find, which comes back into
    // read_pending; with the list empty, that inner call returns at once.
    const std::vector<std::string> dirs = std::move(self->pending_dirs_);
    self->pending_dirs_.clear();
    for (const std::string& dir : dirs)
        self->read_dir(dir);
}

void SoundBank::read_dir(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code form returns false on a failed query instead of throwing, so that case gets
    // the same message. Subfolders are not entered.
    if (!fs::is_directory(dir, ec)) throw std::runtime_error(dir + ": no such sound folder");
    std::vector<fs::path> json_files, wav_files;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        if (e.path().extension() == ".json")
            json_files.push_back(e.path());
        else if (e.path().extension() == ".wav")
            wav_files.push_back(e.path());
    }
    // Directory order is unspecified; sorting makes the load order, and so which file a duplicate
    // is reported in, the same on each run.
    std::sort(json_files.begin(), json_files.end());
    std::sort(wav_files.begin(), wav_files.end());
    for (const auto& p : json_files)
        load_file(p.string());
    // Waves come after the JSON files, so door.wav takes over a JSON sound named "door".
    for (const auto& p : wav_files)
        load_wav(p.string(), p.stem().string());
}

const SoundBank::Def* SoundBank::find(const std::string& name) const {
    // Even a plain has() can therefore read files, and throw when one of them is bad.
    read_pending();
    auto it = defs_.find(name);
    return it == defs_.end() ? nullptr : &it->second;
}

bool SoundBank::has(const std::string& name) const {
    return find(name) != nullptr;
}

std::vector<std::string> SoundBank::names() const {
    read_pending();
    std::vector<std::string> out;
    for (const auto& [name, d] : defs_)
        out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

void SoundBank::warn_unknown(const std::string& name) const {
    // insert reports true only for a name not seen before, so a sound asked for repeatedly is
    // logged once.
    if (warned_.insert(name).second)
        debug_log("sound \"" + name + "\" has no definition; playing the default blip");
}

double SoundBank::length(const std::string& name) const {
    const Def* d = find(name);
    if (!d) {
        warn_unknown(name);
        // The blip's length, to match what rendered returns for the same name.
        return static_cast<double>(blip_.samples.size()) / synth_rate;
    }
    switch (d->kind) {
    case Def::Kind::sfx:
        return sfx_length(d->sfx);
    case Def::Kind::music:
        return music_length(d->music);
    case Def::Kind::file:
        break;
    }
    // Only file sounds get here; load_wav has put their samples in the cache, so nothing needs
    // rendering.
    return static_cast<double>(cache_.at(name).samples.size()) / synth_rate;
}

bool SoundBank::loops(const std::string& name) const {
    const Def* d = find(name);
    // Music loops by nature and an effect by its own flag; wave files and unknown names do not.
    return d && (d->kind == Def::Kind::music || (d->kind == Def::Kind::sfx && d->sfx.loop));
}

bool SoundBank::is_effect(const std::string& name) const {
    const Def* d = find(name);
    return d && d->kind == Def::Kind::sfx;
}

std::optional<double> SoundBank::effect_loudness(const std::string& name) const {
    // Music, wave files and unknown names have no effect loudness. Past this test find cannot
    // return null.
    if (!is_effect(name)) return std::nullopt;
    return find(name)->sfx.loudness;
}

const MusicLoop& SoundBank::rendered(const std::string& name) {
    // File sounds are found here, which leaves only effects and music to synthesize below.
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    const Def* d = find(name);
    if (!d) {
        warn_unknown(name);
        // The blip is not stored under the unknown name, so a definition loaded later is still
        // picked up.
        return blip_;
    }
    MusicLoop& slot = cache_[name];
    if (d->kind == Def::Kind::sfx)
        slot.samples = synth_sfx(d->sfx);
    else
        slot = synth_music(d->music);
    return slot;
}

const std::vector<float>& SoundBank::samples(const std::string& name) {
    return rendered(name).samples;
}

// An effect fills in only the samples of its slot, so it has no events.
const std::vector<AmbientEvent>& SoundBank::events(const std::string& name) {
    return rendered(name).events;
}

} // namespace rt
