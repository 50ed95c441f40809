#pragma once
// Finds where the values of a JSON text begin and end without building them, so that a large file can
// be read one part at a time (the parts are then parsed on their own).
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rt {

struct JsonSpan {
    std::size_t begin = 0, end = 0; // [begin, end) of the text
};

// The text is not what the skim expects (a value cut short, a missing ':' or ','). It checks only the
// structure; a part it passes over may still be malformed inside, which parsing that part finds.
struct JsonSkimError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class JsonSkim {
  public:
    explicit JsonSkim(std::string_view text) : text_(text) {}
    // Where the text's one value begins (after any spaces); at its end only spaces may follow, which
    // finish() checks.
    std::size_t start() const { return skip_ws(0); }
    void finish(std::size_t end) const;
    // The end of the value that begins at `at`.
    std::size_t skip(std::size_t at) const { return skip_value(at); }
    // Reads the object at `at`: calls each(name, where its value begins) for every member in the order
    // written; `each` returns where that value ends (skip(), or the end of its own reading). Returns
    // where the object ends. Each character is looked at once however deep the reading goes.
    std::size_t members(std::size_t at,
                        const std::function<std::size_t(const std::string&, std::size_t)>& each) const;
    std::string_view text(JsonSpan s) const { return text_.substr(s.begin, s.end - s.begin); }
    // The first character of the value at `at`: '{', '[', '"', a digit, 't', ...
    char kind(std::size_t at) const { return at < text_.size() ? text_[at] : '\0'; }

  private:
    std::size_t skip_ws(std::size_t p) const;
    std::size_t skip_value(std::size_t p) const;
    std::size_t skip_string(std::size_t p) const;
    std::string_view text_;
};

} // namespace rt
