/*
 * Converts images to and from PNG bytes with libpng's simplified interface and builds the file
 * functions on top of that. A pixel is a 32-bit value with red in its lowest byte, so a
 * little-endian machine can hand its pixel array to libpng as it is, while others go through a
 * byte copy. write_png encodes everything before it opens a file, and read_png loads the whole
 * file before decoding. Failures are thrown as std::runtime_error, and libpng's message is copied
 * before the png_image is freed.
 */
#include "runtime/png.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace rt {

namespace {

// Our pixels are bytes R, G, B, A in memory order, which is libpng's RGBA format on every machine we
// build for; the static_assert keeps us honest about the byte order the packing relies on.
static_assert(rgba(1, 2, 3, 4) == 0x04030201u);

// Looks at the first byte in memory of the number 1: it is 1 only when the lowest byte comes
// first.
bool little_endian() {
    const std::uint32_t probe = 1;
    unsigned char first = 0;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

// Copies to or from the byte order libpng wants when the machine is big-endian.
std::vector<std::uint8_t> to_bytes(const Image& img) {
    std::vector<std::uint8_t> out(img.pixels.size() * 4);
    for (std::size_t i = 0; i < img.pixels.size(); ++i) {
        Pixel p = img.pixels[i];
        out[i * 4 + 0] = static_cast<std::uint8_t>(red_of(p));
        out[i * 4 + 1] = static_cast<std::uint8_t>(green_of(p));
        out[i * 4 + 2] = static_cast<std::uint8_t>(blue_of(p));
        out[i * 4 + 3] = static_cast<std::uint8_t>(alpha_of(p));
    }
    return out;
}

} // namespace

std::vector<std::uint8_t> encode_png(const Image& img) {
    if (img.empty()) throw std::runtime_error("png: cannot encode an empty image");
    png_image pi;
    std::memset(&pi, 0, sizeof pi);
    // libpng expects the structure to be zeroed and its version set before the first call.
    pi.version = PNG_IMAGE_VERSION;
    pi.width = static_cast<png_uint_32>(img.width);
    pi.height = static_cast<png_uint_32>(img.height);
    pi.format = PNG_FORMAT_RGBA;

    // Declared outside the branch because src may point into it until the second write is done.
    std::vector<std::uint8_t> swapped;
    const void* src = img.pixels.data();
    if (!little_endian()) {
        swapped = to_bytes(img);
        src = swapped.data();
    }
    // With no buffer, the first call only works out the size; the second call below does the
    // writing. A row stride of 0 means rows packed without gaps.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&pi, nullptr, &size, 0, src, 0, nullptr)) {
        std::string why = pi.message;
        png_image_free(&pi);
        throw std::runtime_error("png: " + why);
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&pi, out.data(), &size, 0, src, 0, nullptr)) {
        std::string why = pi.message;
        png_image_free(&pi);
        throw std::runtime_error("png: " + why);
    }
    // The second call stores the number of bytes it really wrote, so the buffer is cut to that.
    out.resize(size);
    return out;
}

Image decode_png(const std::vector<std::uint8_t>& bytes) {
    png_image pi;
    std::memset(&pi, 0, sizeof pi);
    pi.version = PNG_IMAGE_VERSION;
    // Empty input is caught first and does not reach libpng, so pi.message is used only after
    // libpng itself has failed.
    if (bytes.empty() || !png_image_begin_read_from_memory(&pi, bytes.data(), bytes.size()))
        throw std::runtime_error(std::string("png: ") + (bytes.empty() ? "no data" : pi.message));
    // Asks libpng to convert whatever the file holds to 8-bit RGBA. It must be set before
    // PNG_IMAGE_SIZE, which depends on it.
    pi.format = PNG_FORMAT_RGBA;
    // Refuse absurd sizes before allocating (a damaged header must not take the machine down).
    if (pi.width == 0 || pi.height == 0 || pi.width > 16384 || pi.height > 16384) {
        png_image_free(&pi);
        throw std::runtime_error("png: unsupported image size");
    }
    Image img(static_cast<int>(pi.width), static_cast<int>(pi.height));
    std::vector<std::uint8_t> raw(PNG_IMAGE_SIZE(pi));
    if (!png_image_finish_read(&pi, nullptr, raw.data(), 0, nullptr)) {
        std::string why = pi.message;
        png_image_free(&pi);
        throw std::runtime_error("png: " + why);
    }
    // Packing through rgba gives the right value under either byte order, so reading needs no
    // separate path.
    for (std::size_t i = 0; i < img.pixels.size(); ++i)
        img.pixels[i] = rgba(raw[i * 4], raw[i * 4 + 1], raw[i * 4 + 2], raw[i * 4 + 3]);
    return img;
}

void write_png(const std::string& path, const Image& img) {
    std::vector<std::uint8_t> bytes = encode_png(img);
    std::string tmp = path + ".tmp";
    {
        // The stream lives in a block of its own so that the file is closed before it is renamed.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) throw std::runtime_error("png: cannot write " + path);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered data out now, so that an error such as a full disk shows in the test
        // below and not after the rename.
        f.flush();
        if (!f) {
            f.close();
            std::remove(tmp.c_str());
            throw std::runtime_error("png: cannot write " + path);
        }
    }
    // Until this succeeds, a file already at the path keeps its old content.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        throw std::runtime_error("png: cannot write " + path);
    }
}

Image read_png(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("png: cannot read " + path);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    try {
        return decode_png(bytes);
    } catch (const std::runtime_error& e) {
        // Adds the path, which decode_png does not know.
        throw std::runtime_error(std::string(e.what()) + " (" + path + ")");
    }
}

} // namespace rt
