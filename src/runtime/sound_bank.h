#pragma once
// The game's sounds by name: definitions read from assets/sounds/*.json (effect or loop parameters)
// when the first sound is asked for, each synthesized on first use and kept. A <name>.wav beside them
// replaces the definition of that name. A name without a definition plays a short soft blip and is
// logged once.
#include "runtime/synth.h"

#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace rt {

class SoundBank {
  public:
    SoundBank();
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Every *.json of the folder, in name order, then every *.wav, read when a sound is first asked
    // for (or by load_now). A malformed entry, a name defined twice or an unreadable file then throws
    // std::runtime_error naming the file and the sound.
    void load_dir(const std::string& dir);
    // Reads the folders given to load_dir now; the game does so at start-up, so that a broken
    // definition stops it there and not at the first sound.
    void load_now();
    void load_file(const std::string& path);
    // Definitions from JSON text; `source` names the text in errors.
    void load_text(const std::string& source, const std::string& text);

    bool has(const std::string& name) const;
    std::vector<std::string> names() const;
    // Seconds one pass of the sound lasts (the blip's length for an unknown name).
    double length(const std::string& name) const;
    // Whether the sound is made to be played as a loop (music, ambience beds, looping effects).
    bool loops(const std::string& name) const;
    // Mono samples at synth_rate; made once per name and kept.
    const std::vector<float>& samples(const std::string& name);
    // The events an ambience scatters over its loop while it plays (none for other sounds).
    const std::vector<AmbientEvent>& events(const std::string& name);

    // Whether the name is defined as an effect (from its parameters, not a file nor music).
    bool is_effect(const std::string& name) const;
    // The short-term loudness an effect's role levels it to; none for music and for effects without a
    // role.
    std::optional<double> effect_loudness(const std::string& name) const;

    // Answers rt::sound_length from this bank until another bank is made current or this one ends.
    void make_current();

  private:
    struct Def {
        enum class Kind { sfx, music, file } kind = Kind::sfx;
        SfxParams sfx;
        MusicParams music;
        std::string source; // the file that defined it
    };
    const Def* find(const std::string& name) const;
    void warn_unknown(const std::string& name) const;
    void load_wav(const std::string& path, const std::string& name);
    void read_dir(const std::string& dir);
    void read_pending() const;
    const MusicLoop& rendered(const std::string& name);

    std::unordered_map<std::string, Def> defs_;
    std::unordered_map<std::string, MusicLoop> cache_;
    std::vector<std::string> pending_dirs_;
    MusicLoop blip_;
    mutable std::set<std::string> warned_;
};

} // namespace rt
