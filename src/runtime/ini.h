#pragma once
// INI text: sections of keys with real or text values. Text that is truncated, empty or garbage reads
// as whatever well-formed lines it holds; a read of a missing key gives the caller's default.
#include <string>
#include <utility>
#include <vector>

namespace rt {

class IniText {
  public:
    IniText() = default;
    static IniText parse(const std::string& text);
    std::string to_string() const;

    bool has(const std::string& section, const std::string& key) const;
    std::string read_string(const std::string& section, const std::string& key, const std::string& def) const;
    // A value that is not a number reads as the default.
    double read_real(const std::string& section, const std::string& key, double def) const;
    void write_string(const std::string& section, const std::string& key, const std::string& value);
    void write_real(const std::string& section, const std::string& key, double value);

  private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys; // raw values, in the order written
    };
    const std::string* raw(const std::string& section, const std::string& key) const;
    void put(const std::string& section, const std::string& key, std::string raw_value);
    std::vector<Section> sections_;
};

// Numbers written the way the game writes them: whole numbers without a fraction, others with
// enough digits to read back the same double.
std::string number_text(double v);

} // namespace rt
