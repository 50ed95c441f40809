// Level1's closing conversation is short: its nine paragraphs each fill at most the panel's two lines on
// the narrowest view, so every paragraph is one page and one press.
#include "level/conversations.h"
#include "level/dialog_box.h"
#include "shared/baby.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(Level1Talk, EveryParagraphIsOnePageOnTheNarrowestPanel) {
    auto w = test::make_world();
    ASSERT_TRUE(w->start_room("Level1"));
    const baby* b = w->first<baby>();
    ASSERT_NE(b, nullptr);
    std::istringstream text(b->dialog_text);
    int paragraphs = 0;
    for (std::string p; std::getline(text, p, '|');) {
        ++paragraphs;
        EXPECT_LE(dialog_box::wrap(p, conversation_word_limit).size(), 2u) << p;
    }
    EXPECT_EQ(paragraphs, 9);
}

} // namespace
