#pragma once
// PNG files of images: the headless runner's frames, test fixtures and image files that replace painted art.
#include "runtime/image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

// 8-bit RGBA PNG. Both throw std::runtime_error with the reason (and the path, for files).
std::vector<std::uint8_t> encode_png(const Image& img);
Image decode_png(const std::vector<std::uint8_t>& bytes);

// Writes the whole file or nothing usable: the image goes to "<path>.tmp" first and is renamed over path.
void write_png(const std::string& path, const Image& img);
Image read_png(const std::string& path);

} // namespace rt
