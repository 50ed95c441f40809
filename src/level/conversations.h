#pragma once
// Conversations as data: data/conversations/<name>.txt, one file per boss or speaker, a block of
// paragraphs per wording ([normal], [possum]), each paragraph with its speaker key. The format is in
// data/conversations/README.md. A file is read and checked once, on first use, and its blocks come out as
// the "|"-joined text the dialog box takes.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {
class SoundBank;
class SpriteTable;
} // namespace rt

// A load error: "<file>:<line>: <what is wrong>".
class ConversationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Values for the slots of a block ("{hero}" in a paragraph takes slots["hero"]).
using ConversationSlots = std::map<std::string, std::string>;

// One block, as the dialog box takes it.
struct Conversation {
    std::string text;        // the paragraphs joined by "|"
    std::string character_1; // speaker of paragraphs 1, 3, 5 ...
    std::string character_2; // speaker of paragraphs 2, 4, 6 ... (character_1 when there is one paragraph)
};

// The block `block` of data/conversations/<name>.txt with its slots filled. A file without a [possum]
// block gives its [normal] block for "possum". A file that cannot be read or fails its checks, or a slot
// without a value, writes the error to the debug log and gives the box's own "DEFAULT" text.
Conversation read_conversation(const std::string& name, const std::string& block = "normal",
                               const ConversationSlots& slots = {});

// --- the checked form of a file, for the loader and its tests -----------------------------------------

struct ConversationParagraph {
    std::string speaker;
    std::string text; // continuation lines joined with one space
    int line = 0;     // where the paragraph starts
};

struct ConversationBlock {
    std::string name;
    int line = 0; // of its "[name]"
    std::vector<ConversationParagraph> paragraphs;
};

struct ConversationFile {
    std::string file; // as errors name it
    std::vector<ConversationBlock> blocks;
    const ConversationBlock* block(const std::string& name) const;
};

// The longest word a paragraph may hold: the characters of a line on the narrowest view the dialog panel
// is laid out for (416 px: (416 - 48 - 96) / 16 = 17), so a paragraph wraps on every view.
inline constexpr int conversation_word_limit = 17;

// Reads a file's text and checks everything that needs no assets: the form of every line, known block
// names and speaker keys, speakers in turn and words that fit the panel. Throws ConversationError.
ConversationFile parse_conversation(const std::string& file, const std::string& text);
// Checks that every speaker of the file has its plain and talking portraits in the sprite table and its
// voice's ten vowel sounds in `sounds`. Throws ConversationError naming the speaker's first line.
void check_conversation_assets(const ConversationFile& f, const rt::SpriteTable& sprites,
                               const rt::SoundBank& sounds);
// Reads and parses a file from disk (the file named as given), and checks its assets against the game's
// sounds once they are loaded. Throws ConversationError.
ConversationFile load_conversation_file(const std::string& path);
// The folder that holds the conversation files, beside data/rooms.
std::string conversations_folder();
// The block as the dialog box takes it, slots filled; throws ConversationError for a slot without a value
// or a filled word that no longer fits the panel.
Conversation join_block(const ConversationFile& f, const ConversationBlock& b,
                        const ConversationSlots& slots);
