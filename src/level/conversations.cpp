/*
 * Reads conversation files and turns one block into the text and the pair of speakers that a
 * dialog takes. parse_conversation() checks the form of a whole file, check_conversation_assets()
 * the portraits and voices of its speakers, and join_block() fills the slots and joins the
 * paragraphs with "|". The checks report by throwing ConversationError with file and line.
 * read_conversation() keeps parsed files and failures by name and turns such an error into a log
 * entry and the text "DEFAULT".
 */
#include "level/conversations.h"

#include "level/dialog_box.h"
#include "runtime/data_dir.h"
#include "runtime/log.h"
#include "runtime/sound_bank.h"
#include "runtime/sprite.h"
#include "shared/bosses.h"
#include "shell/boot.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace {

const char* const block_names[] = {"normal", "possum"};

// The speaker keys a conversation may give, each selecting a portrait and a voice: the heroes', the
// siblings', the mounts' and every boss's of the bosses table.
bool known_speaker(const std::string& key) {
    static const std::set<std::string> keys = {"kj",     "kibbet", "kibbet1", "baby1",       "baby2",
                                               "baby3",  "baby4",  "baby5",   "baby6",       "baby12",
                                               "baby13", "baby14", "baby16",  "burgurgular", "momato"};
    return keys.count(key) != 0 || boss_keyed(key) != nullptr;
}

[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
    throw ConversationError(file + ":" + std::to_string(line) + ": " + what);
}

bool is_name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool is_name(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), is_name_char);
}

// The text with every "{slot}" taken out; throws for an unclosed or empty slot.
std::string without_slots(const std::string& file, int line, const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Reached outside a slot only, as the end of a slot is jumped over below.
        if (text[i] == '}') fail(file, line, "a \"}\" without its \"{\"");
        if (text[i] != '{') {
            out += text[i];
            continue;
        }
        const std::size_t end = text.find('}', i);
        // Since end is the first "}", a slot within a slot fails here: "{a{b}" gives "a{b", which
        // is no name.
        if (end == std::string::npos || !is_name(text.substr(i + 1, end - i - 1)))
            fail(file, line, "a slot is written {name}, the name in small letters, digits and _");
        // The loop's ++i then steps past the "}", so "Hi {name}!" gives "Hi !".
        i = end;
    }
    return out;
}

// Every word of a line fits a line of the narrowest panel.
void check_words(const std::string& file, int line, const std::string& text) {
    std::istringstream words(text);
    std::string word;
    // size() counts bytes, so a letter of several bytes counts more than once toward the limit.
    while (words >> word)
        if (static_cast<int>(word.size()) > conversation_word_limit)
            fail(file, line,
                 "the word \"" + word + "\" is longer than the " + std::to_string(conversation_word_limit) +
                     " characters of the narrowest panel's line");
}

std::string trim_right(std::string s) {
    // Files are read in binary, so a line may still end in a carriage return. Spaces in front
    // stay, because they mark a continued line.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.pop_back();
    return s;
}

void check_text_line(const std::string& file, int line, const std::string& text) {
    // join_block() puts "|" between paragraphs, so one inside the text would read as a paragraph
    // break.
    if (text.find('|') != std::string::npos) fail(file, line, "a paragraph may not hold \"|\"");
    check_words(file, line, without_slots(file, line, text));
}

// Paragraphs 1, 3, 5 ... of a block share one speaker and 2, 4, 6 ... another.
void check_turns(const std::string& file, const ConversationBlock& b) {
    if (b.paragraphs.empty()) fail(file, b.line, "block [" + b.name + "] has no paragraph");
    // The first two paragraphs set the turns and are not compared with each other. After kj and
    // baby1 the third must be kj's again, as 2 % 2 is 0.
    for (std::size_t i = 2; i < b.paragraphs.size(); ++i) {
        const ConversationParagraph& p = b.paragraphs[i];
        const std::string& turn = b.paragraphs[i % 2].speaker;
        if (p.speaker != turn)
            fail(file, p.line,
                 "speaker \"" + p.speaker + "\" out of turn: paragraph " + std::to_string(i + 1) + " of [" +
                     b.name + "] is \"" + turn + "\"'s (the speakers alternate)");
    }
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ConversationError(path + ":0: no such conversation file");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

const ConversationBlock* ConversationFile::block(const std::string& name) const {
    for (const ConversationBlock& b : blocks)
        if (b.name == name) return &b;
    return nullptr;
}

ConversationFile parse_conversation(const std::string& file, const std::string& text) {
    ConversationFile f;
    f.file = file;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        const std::string s = trim_right(raw);
        // A "#" opens a comment in the first column alone; behind two spaces it is text of a
        // paragraph.
        if (s.empty() || s[0] == '#') continue;
        if (s[0] == '[') {
            // Without a closing "]" the name is left empty, which the list of block names refuses.
            const std::string name = s.back() == ']' ? s.substr(1, s.size() - 2) : "";
            if (std::find(std::begin(block_names), std::end(block_names), name) == std::end(block_names))
                fail(file, line, "a block is [normal] or [possum], not " + s);
            if (f.block(name)) fail(file, line, "a second [" + name + "] block");
            // A block is complete when the next one begins, so its turns are checked here; those
            // of the last block wait until the loop ends.
            if (!f.blocks.empty()) check_turns(file, f.blocks.back());
            f.blocks.push_back({name, line, {}});
            continue;
        }
        // A single space in front is no continuation; such a line fails below, since a space is no
        // name character.
        if (s.rfind("  ", 0) == 0) {
            if (f.blocks.empty() || f.blocks.back().paragraphs.empty())
                fail(file, line, "a continued line with no paragraph before it");
            const std::string more = s.substr(s.find_first_not_of(' '));
            check_text_line(file, line, more);
            std::string& t = f.blocks.back().paragraphs.back().text;
            // Lines join with one space, or with none when the speaker's own line held no text.
            t += (t.empty() ? "" : " ") + more;
            continue;
        }
        const std::size_t colon = s.find(':');
        const std::string key = colon == std::string::npos ? "" : s.substr(0, colon);
        // A missing colon gives an empty key and ends here, so colon + 1 below is a true position.
        // Later colons belong to the text.
        if (!is_name(key)) fail(file, line, "a paragraph is written \"speaker: text\"");
        if (f.blocks.empty()) fail(file, line, "a paragraph before any [normal] or [possum] block");
        if (!known_speaker(key)) fail(file, line, "unknown speaker \"" + key + "\"");
        std::string said = s.substr(colon + 1);
        // With nothing after the colon the search gives npos, and min() turns it into 0, the
        // length of said.
        said.erase(0, std::min(said.find_first_not_of(' '), said.size()));
        check_text_line(file, line, said);
        f.blocks.back().paragraphs.push_back({key, said, line});
    }
    if (f.blocks.empty()) fail(file, line, "no [normal] block");
    check_turns(file, f.blocks.back());
    if (!f.block("normal")) fail(file, f.blocks.front().line, "no [normal] block");
    return f;
}

void check_conversation_assets(const ConversationFile& f, const rt::SpriteTable& sprites,
                               const rt::SoundBank& sounds) {
    static const char* const vowels[] = {"a", "e", "i", "o", "u"};
    std::set<std::string> checked;
    for (const ConversationBlock& b : f.blocks)
        for (const ConversationParagraph& p : b.paragraphs) {
            // A speaker is checked once, so an error names the line where it first speaks in the
            // file.
            if (!checked.insert(p.speaker).second) continue;
            for (const std::string& image : {"portrait_" + p.speaker, "portrait_" + p.speaker + "_speak"})
                if (sprites.find(image) == rt::no_sprite)
                    fail(f.file, p.line, "speaker \"" + p.speaker + "\" has no portrait " + image);
            // The screeching sibling is voiced like the others where it talks.
            const std::string voice = dialog_box::voice_for(p.speaker, p.speaker == "baby6");
            for (const char* v : vowels)
                for (const std::string& sound : {voice + "_voice_" + v, voice + "_voice_" + v + "_high"})
                    if (!sounds.has(sound))
                        fail(f.file, p.line, "speaker \"" + p.speaker + "\" has no voice sound " + sound);
        }
}

ConversationFile load_conversation_file(const std::string& path) {
    ConversationFile f = parse_conversation(path, read_file(path));
    // The portraits and voices are checked where the game's sounds are loaded (tests check every file
    // against a bank of their own).
    if (!game_sounds().names().empty()) check_conversation_assets(f, rt::sprites(), game_sounds());
    return f;
}

std::string conversations_folder() {
    return rt::data_path("data/conversations");
}

Conversation join_block(const ConversationFile& f, const ConversationBlock& b,
                        const ConversationSlots& slots) {
    Conversation c;
    for (std::size_t i = 0; i < b.paragraphs.size(); ++i) {
        const ConversationParagraph& p = b.paragraphs[i];
        std::string said;
        for (std::size_t k = 0; k < p.text.size(); ++k) {
            if (p.text[k] != '{') {
                said += p.text[k];
                continue;
            }
            // Parsing has made sure that a "{" is closed by a "}", so end is found.
            const std::size_t end = p.text.find('}', k);
            const std::string slot = p.text.substr(k + 1, end - k - 1);
            const auto value = slots.find(slot);
            if (value == slots.end()) fail(f.file, p.line, "no value for the slot {" + slot + "}");
            said += value->second;
            k = end;
        }
        // A filled slot can bring in a long word or a "|", so text that changed is checked again.
        if (said.size() != p.text.size() || said != p.text) check_text_line(f.file, p.line, said);
        if (i > 0) c.text += "|";
        c.text += said;
    }
    // Needs at least one paragraph, which check_turns() has made sure of. A single paragraph gives
    // both roles to its speaker.
    c.character_1 = b.paragraphs.front().speaker;
    c.character_2 = b.paragraphs.size() > 1 ? b.paragraphs[1].speaker : c.character_1;
    return c;
}

Conversation read_conversation(const std::string& name, const std::string& block,
                               const ConversationSlots& slots) {
    // Each file is read once; a file that failed stays failed, its error logged once.
    static std::map<std::string, ConversationFile> files;
    static std::map<std::string, std::string> failed;
    try {
        auto it = files.find(name);
        if (it == files.end()) {
            // Throws the stored message again without touching the file; the handler below finds
            // the name in failed and logs nothing.
            if (auto e = failed.find(name); e != failed.end()) throw ConversationError(e->second);
            try {
                // A name of small letters, digits and _ holds no "/" or ".", so the path stays
                // within the folder.
                if (!is_name(name)) throw ConversationError(name + ":0: not a conversation name");
                it = files.emplace(name, load_conversation_file(conversations_folder() + "/" + name + ".txt"))
                         .first;
            } catch (const ConversationError& e) {
                // Recorded before the throw, so the outer handler knows that the error has been
                // logged.
                failed.emplace(name, e.what());
                rt::debug_log(std::string("conversation ") + e.what());
                throw;
            }
        }
        const ConversationFile& f = it->second;
        const ConversationBlock* b = f.block(block);
        // A parsed file has a normal block, so a request for possum finds one of the two.
        if (!b && block == "possum") b = f.block("normal");
        if (!b) fail(f.file, 0, "no [" + block + "] block");
        return join_block(f, *b, slots);
    } catch (const ConversationError& e) {
        // Errors met after a file has parsed, such as a slot without a value, are logged at each
        // call.
        if (failed.count(name) == 0) rt::debug_log(std::string("conversation ") + e.what());
        Conversation c;
        c.text = "DEFAULT";
        return c;
    }
}
