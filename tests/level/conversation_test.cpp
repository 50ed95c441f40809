// Conversation files: every file in data/conversations loads and passes its checks, the format's rules
// (continued lines, comments, blocks, the possum fallback, slots), each load error naming its file and
// line, and the openers that read their words from the files.
#include "level/conversations.h"
#include "runtime/data_dir.h"
#include "runtime/log.h"
#include "runtime/sound_bank.h"
#include "runtime/sprite.h"
#include "support/support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Gives the message of the ConversationError that parsing throws, or "" when the text is accepted,
// so a table row whose fault goes unnoticed fails the comparison instead of passing. An exception
// of another type is not caught here and fails the test that called it.
std::string load_error(const std::string& text) {
    try {
        parse_conversation("tiny.txt", text);
    } catch (const ConversationError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(Conversations, EveryFileLoadsWithItsPortraitsAndVoices) {
    auto w = test::make_world();
    rt::SoundBank sounds;
    sounds.load_dir(rt::data_path("assets/sounds"));
    int files = 0;
    for (const auto& e : fs::directory_iterator(conversations_folder())) {
        if (e.path().extension() != ".txt") continue;
        SCOPED_TRACE(e.path().string());
        ++files;
        // The try sits inside the loop, so a bad file is recorded by its own message and the
        // remaining files are still checked.
        try {
            const ConversationFile f = load_conversation_file(e.path().string());
            check_conversation_assets(f, rt::sprites(), sounds);
            // Reads the same file again by its bare stem and expects the text of its [normal]
            // block. The block pointer can be followed unchecked because a file without [normal]
            // has already been refused while loading. No slot values are passed, so a [normal]
            // block with a slot would throw and count as a failure.
            EXPECT_EQ(read_conversation(e.path().stem().string()).text,
                      join_block(f, *f.block("normal"), {}).text);
        } catch (const ConversationError& err) {
            ADD_FAILURE() << err.what();
        }
    }
    // Without this count, a folder holding no .txt file would pass with nothing checked.
    EXPECT_GT(files, 0);
    EXPECT_TRUE(fs::exists(fs::path(conversations_folder()) / "README.md"));
    // read_conversation logs a missing file and returns a default instead of throwing, so the log
    // must be looked at as well.
    EXPECT_TRUE(rt::debug_log().lines().empty());
}

TEST(Conversations, TheFilesLieBesideTheRooms) {
    auto w = test::make_world();
    // Path equality compares the written paths, not the folders on disk: both must spell their
    // parent the same way, and a trailing slash on one would make them differ.
    EXPECT_EQ(fs::path(conversations_folder()).parent_path(), fs::path(w->rooms().folder()).parent_path());
}

TEST(Conversations, ParagraphsAreJoinedForTheDialogBox) {
    const ConversationFile f = parse_conversation("tiny.txt", "# a comment\n"
                                                              "\n"
                                                              "[normal]\n"
                                                              "kj: First words, and\n"
                                                              "  more of them.  \r\n"
                                                              "k4_boss1:   Second #sigh.\n"
                                                              "kj:\n"
                                                              "[possum]\n"
                                                              "kibbet: Only one.\n");
    const Conversation c = join_block(f, *f.block("normal"), {});
    // The indent, the trailing blanks and the carriage return go, and a continued line joins with
    // one space. A bar stands between paragraphs, so the empty third one leaves the text ending in
    // "|".
    EXPECT_EQ(c.text, "First words, and more of them.|Second #sigh.|");
    EXPECT_EQ(c.character_1, "kj");
    EXPECT_EQ(c.character_2, "k4_boss1");
    // Comments, blank lines, headers and continued lines all count towards the line number:
    // paragraph 1 starts on the sixth line of the file.
    EXPECT_EQ(f.block("normal")->paragraphs[1].line, 6);
    const Conversation p = join_block(f, *f.block("possum"), {});
    EXPECT_EQ(p.text, "Only one.");
    EXPECT_EQ(p.character_2, "kibbet"); // one speaker says everything
}

TEST(Conversations, SlotsAreFilledAndTheirWordsStillFit) {
    const ConversationFile f = parse_conversation("tiny.txt", "[normal]\nkj: Run, little {relative}!\n");
    const ConversationBlock& b = *f.block("normal");
    EXPECT_EQ(join_block(f, b, {{"relative", "son"}}).text, "Run, little son!");
    EXPECT_THROW(join_block(f, b, {}), ConversationError);
    try {
        // The length is measured after filling and with the punctuation attached:
        // "grandgrandgrandfather!" is 22 characters against a limit of 17, while "son!" is 4.
        join_block(f, b, {{"relative", "grandgrandgrandfather"}});
        ADD_FAILURE() << "a filled word that does not fit";
    } catch (const ConversationError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("tiny.txt:2: the word", 0), 0u) << e.what();
    }
}

TEST(Conversations, EachLoadErrorNamesTheFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Messages are compared whole, so a change of wording must be made here too. A long word on a
    // continued line is reported at that line, not at its paragraph's start. Two spaces of indent
    // make a continued line; the row with a single space is read as a badly written paragraph.
    const Case cases[] = {
        {"[normal]\nkj: Hi.\nnobody: Hi.\n", "tiny.txt:3: unknown speaker \"nobody\""},
        {"[normal]\nkj: Hi.\nk4_boss1: Hi.\nk4_boss1: Me again.\n",
         "tiny.txt:4: speaker \"k4_boss1\" out of turn: paragraph 3 of [normal] is \"kj\"'s (the speakers "
         "alternate)"},
        {"[normal]\nkj: Hi.\n[possum]\nkibbet: Hi.\nk4_boss1: Hi.\nk4_boss2: Hi.\n",
         "tiny.txt:6: speaker \"k4_boss2\" out of turn: paragraph 3 of [possum] is \"kibbet\"'s (the "
         "speakers "
         "alternate)"},
        {"[normal]\nkj: A word much-too-long-to-wrap here.\n",
         "tiny.txt:2: the word \"much-too-long-to-wrap\" is longer than the 17 characters of the narrowest "
         "panel's line"},
        {"[normal]\nkj: Fine words,\n  then onewordthatistoolong.\n",
         "tiny.txt:3: the word \"onewordthatistoolong.\" is longer than the 17 characters of the narrowest "
         "panel's line"},
        {"[normal]\nkj: One|two.\n", "tiny.txt:2: a paragraph may not hold \"|\""},
        {"[normal]\nkj: A {slot\n",
         "tiny.txt:2: a slot is written {name}, the name in small letters, digits and _"},
        {"[normal]\nkj: A slot}\n", "tiny.txt:2: a \"}\" without its \"{\""},
        {"kj: Hi.\n", "tiny.txt:1: a paragraph before any [normal] or [possum] block"},
        {"[normal]\n  more words\n", "tiny.txt:2: a continued line with no paragraph before it"},
        {"[normal]\nHello there.\n", "tiny.txt:2: a paragraph is written \"speaker: text\""},
        {"[normal]\n kj: Hi.\n", "tiny.txt:2: a paragraph is written \"speaker: text\""},
        {"[normal]\nkj: Hi.\n[posum]\n", "tiny.txt:3: a block is [normal] or [possum], not [posum]"},
        {"[normal]\nkj: Hi.\n[normal]\n", "tiny.txt:3: a second [normal] block"},
        {"# only a comment\n", "tiny.txt:1: no [normal] block"},
        {"[possum]\nkibbet: Hi.\n", "tiny.txt:1: no [normal] block"},
        {"[normal]\n[possum]\nkibbet: Hi.\n", "tiny.txt:1: block [normal] has no paragraph"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(load_error(c.text), c.error);
    }
}

TEST(Conversations, ASpeakerWithoutPortraitOrVoiceIsALoadError) {
    auto w = test::make_world();
    const ConversationFile f = parse_conversation("tiny.txt", "[normal]\nkj: Hi.\nk4_boss4: Hello.\n");
    rt::SpriteTable no_images;
    rt::SoundBank no_sounds, game_sounds;
    game_sounds.load_dir(rt::data_path("assets/sounds"));
    const auto error = [&](const rt::SpriteTable& images, const rt::SoundBank& sounds) -> std::string {
        try {
            check_conversation_assets(f, images, sounds);
        } catch (const ConversationError& e) {
            return e.what();
        }
        return "";
    };
    // Each call leaves out one kind of asset, so the error can only come from that kind. The first
    // speaker lacking it is named, at the line of its paragraph.
    EXPECT_EQ(error(no_images, game_sounds), "tiny.txt:2: speaker \"kj\" has no portrait portrait_kj");
    EXPECT_EQ(error(rt::sprites(), no_sounds),
              "tiny.txt:2: speaker \"kj\" has no voice sound kibbet_voice_a");
    EXPECT_EQ(error(rt::sprites(), game_sounds), "");
}

TEST(Conversations, AMissingFileOrBlockShowsTheBoxDefaultAndIsLogged) {
    auto w = test::make_world();
    EXPECT_EQ(read_conversation("no_such_talk").text, "DEFAULT");
    EXPECT_EQ(read_conversation("no_such_talk").text, "DEFAULT");
    // An ASSERT, since the next check indexes the first log line.
    ASSERT_EQ(rt::debug_log().lines().size(), 1u); // once per file
    EXPECT_NE(rt::debug_log().lines()[0].find("no_such_talk.txt:0: no such conversation file"),
              std::string::npos);
    EXPECT_EQ(read_conversation("../rooms/Level1").text, "DEFAULT");
    // A file without a possum wording gives its normal one in possum mode.
    EXPECT_EQ(read_conversation("k4_boss2", "possum").text, read_conversation("k4_boss2").text);
}
