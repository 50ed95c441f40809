#pragma once
// The save file: INI text with the section "save1" holding the saved settings and progress of `global`.
#include "runtime/storage.h"

#include <string>

inline const std::string save_file_name = "kibbet4_save.sav";
inline const std::string save_group_name = "asyncsavegroup";

// The INI text of the 13 keys, in their order, from the values of `global` now.
std::string save_text(const std::string& section = "save1");
// Reads a loaded buffer: the text up to its first zero byte, or the whole buffer when it has none.
std::string text_of_buffer(const rt::Bytes& buffer);
// Puts the keys of a loaded text into `global`. A missing number key takes its default and a missing or
// empty list key leaves its list as it is; a value that fails its check does the same, with a log line.
void apply_save_text(const std::string& text, const std::string& section = "save1");
// True for a save as the game writes it: one zero byte at its very end, every line well formed, the
// section present and every key that is there within its checks. A truncated or damaged file is not.
bool save_is_whole(const rt::Bytes& buffer, const std::string& section = "save1");
