#pragma once
// A list serialised into one text that reads back with its element types (numbers stay numbers,
// texts stay texts). Form: elements joined by ",", each "r<number>" or "s<text>" with "%", "," and
// control characters percent-escaped.
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace rt {

using ListValue = std::variant<double, std::string>;
using ListData = std::vector<ListValue>;

std::string list_write(const ListData& list);
std::string list_write(const std::vector<double>& list);
std::string list_write(const std::vector<std::string>& list);
// nullopt when the text is not a list of this form (the caller keeps its list and logs).
std::optional<ListData> list_read(const std::string& text);

} // namespace rt
