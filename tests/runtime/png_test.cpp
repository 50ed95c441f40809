// PNG files: what is written decodes back to the same pixels, and bad input fails with a reason.
#include "runtime/png.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A small picture with odd sides and a different mix of channels from pixel to pixel, so swapped
// channels or shifted rows show. The formulas stay within a byte: the largest red is 6 * 36 = 216
// and the largest alpha (6 + 4 * 7) * 7 = 238.
rt::Image sample() {
    rt::Image img(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            img.at(x, y) = rt::rgba(x * 36, y * 60, (x * y * 17) & 255, (x + y * 7) * 7);
    img.at(0, 0) = rt::rgba(0, 0, 0, 0);
    // The formula ends at alpha 238, so the fully opaque case is set by hand.
    img.at(6, 4) = rt::rgba(255, 255, 255, 255);
    return img;
}

TEST(Png, RoundTripsEveryByte) {
    rt::Image img = sample();
    rt::Image back = rt::decode_png(rt::encode_png(img));
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 5);
    // Colours under low alpha count too: pixel (1, 0) keeps red 36 at alpha 7.
    EXPECT_EQ(back.pixels, img.pixels);

    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "gfx_png_test";
    std::filesystem::create_directories(dir);
    std::string path = (dir / "frame.png").string();
    rt::write_png(path, img);
    EXPECT_EQ(rt::read_png(path).pixels, img.pixels);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << "the temporary file is renamed into place";
    std::filesystem::remove_all(dir);
}

TEST(Png, BadInputFailsWithItsReason) {
    EXPECT_THROW(rt::decode_png({}), std::runtime_error);
    // Longer than the eight-byte PNG signature, so it is the content that is refused.
    EXPECT_THROW(rt::decode_png({'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}), std::runtime_error);
    std::vector<std::uint8_t> cut = rt::encode_png(sample());
    // The signature is intact, but the data ends early.
    cut.resize(cut.size() / 2);
    EXPECT_THROW(rt::decode_png(cut), std::runtime_error);
    // PNG has no image of zero size.
    EXPECT_THROW(rt::encode_png(rt::Image()), std::runtime_error);
    try {
        rt::read_png("/nonexistent/gfx/none.png");
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/gfx/none.png"), std::string::npos) << e.what();
    }
    EXPECT_THROW(rt::write_png("/nonexistent/gfx/none.png", sample()), std::runtime_error);
}

} // namespace
