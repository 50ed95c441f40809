#pragma once
// INI text: sections of keys with real or text values. Text that is truncated, empty or garbage reads
// as whatever well-formed lines it holds; a read of a missing key gives the caller's default. Reading,
// looking up and writing take time in proportion to the text, however many keys it holds.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rt {

class IniText {
  public:
    IniText() = default;
    static IniText parse(const std::string& text);
    std::string to_string() const;

    bool has(const std::string& section, const std::string& key) const;
    bool has_section(const std::string& section) const { return index_.count(section) > 0; }
    // Lines of the parsed text that were neither blank, a comment, a section nor a key: signs of damage.
    int malformed_lines() const { return malformed_; }
    std::string read_string(const std::string& section, const std::string& key, const std::string& def) const;
    // A value that is not a number reads as the default.
    double read_real(const std::string& section, const std::string& key, double def) const;
    void write_string(const std::string& section, const std::string& key, const std::string& value);
    void write_real(const std::string& section, const std::string& key, double value);

  private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys; // raw values, in the order written
        std::unordered_map<std::string, std::size_t> index;    // key -> place in keys
    };
    const std::string* raw(const std::string& section, const std::string& key) const;
    void put(const std::string& section, const std::string& key, std::string raw_value);
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> index_; // section name -> place in sections_
    int malformed_ = 0;
};

// Numbers written the way the game writes them: whole numbers without a fraction, others with
// enough digits to read back the same double.
std::string number_text(double v);

} // namespace rt
