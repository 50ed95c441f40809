// Reading sprite tables: looks wait for their first paint, "like" chains of any length, and every
// mistake named by its file and entry.
#include "runtime/data_dir.h"
#include "runtime/painter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using rt::rgba;

// A folder of tables, removed at the end.
struct TableDir {
    fs::path dir;
    explicit TableDir(const std::string& name) : dir(fs::path(::testing::TempDir()) / name) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~TableDir() { fs::remove_all(dir); }
    void write(const std::string& file, const std::string& text) const { std::ofstream(dir / file) << text; }
};

std::string error_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

rt::Sprite& entry(const std::string& name) {
    rt::SpriteId id = rt::sprites().find(name);
    EXPECT_NE(id, rt::no_sprite) << name;
    return rt::sprites().get_mutable(id == rt::no_sprite ? rt::sprites().require(name) : id);
}

TEST(PainterTables, ALookIsReadAtItsFirstPaint) {
    TableDir d("gfx_tables_lazy");
    // The second look is malformed inside (the structure is whole): the table still loads with every
    // size and box, and the mistake is reported when that sprite is first painted.
    d.write("a.json", R"({"sprites": {
        "test_tab_fine": {"size": [4, 2], "origin": "centre", "bbox": [1, 0, 2, 1],
                          "look": [{"rect": [0, 0, 4, 2], "fill": "#ff0000"}]},
        "test_tab_later": {"size": [6, 3], "frames": 2, "look": [{"rect": [0, 0, 1], "fill": "#ff0000"}]}}})");
    rt::load_sprites(rt::sprites(), d.dir.string());
    rt::Sprite& later = entry("test_tab_later");
    EXPECT_EQ(later.width, 6);
    EXPECT_EQ(later.frames, 2);
    EXPECT_TRUE(later.images.empty());
    rt::Sprite& fine = entry("test_tab_fine");
    EXPECT_EQ(fine.xorigin, 2);
    EXPECT_EQ(fine.bbox_left, 1);
    rt::paint_sprite(fine);
    EXPECT_EQ(fine.images[0].at(3, 1), rgba(255, 0, 0));
    std::string m = error_of([&] { rt::paint_sprite(later); });
    for (const char* want : {"a.json", "test_tab_later", "layer 1", "rect"})
        EXPECT_NE(m.find(want), std::string::npos) << m;
}

TEST(PainterTables, MistakesNameTheFileAndEntryWhereverTheyAre) {
    struct Case {
        const char* text;
        const char* hint; // besides the file and the entry
    };
    // Numbers too large for a double, in each part of an entry, and a look that is no valid value.
    const Case cases[] = {
        {R"({"sprites": {"test_tab_big": {"size": [1e999, 8], "look": []}}})", "1e999"},
        {R"({"sprites": {"test_tab_big": {"size": [8, 8], "look": [{"rect": [0, 0, 1e400, 8], "fill": "red"}]}}})",
         "1e400"},
        {R"({"sprites": {"test_tab_big": {"size": [8, 8], "look": [{"rect": [0, 0, 8, 8], "fill": "red",)"
         R"( "outline": ["ink", 1e999]}]}}})",
         "1e999"},
        {R"({"sprites": {"test_tab_big": {"size": [8, 8], "look": [{"rect": [0, 0, 8, 8],, "fill": "red"}]}}})",
         "valid"},
        {R"({"sprites": {"test_tab_big": {"size": [8, 8], "look": [], "anim": {"dx": [0, 1e999]}}}})",
         "1e999"},
    };
    for (const Case& k : cases) {
        TableDir d("gfx_tables_mistake");
        d.write("broken.json", k.text);
        std::string m = error_of([&] {
            rt::load_sprites(rt::sprites(), d.dir.string());
            rt::paint_sprite(entry("test_tab_big"));
        });
        for (const char* want : {"broken.json", "test_tab_big", k.hint})
            EXPECT_NE(m.find(want), std::string::npos) << k.text << "\n" << m;
        // The same text read whole at once fails the same way.
        std::string whole = error_of([&] { rt::load_sprites_text(rt::sprites(), k.text, "broken.json"); });
        EXPECT_NE(whole.find("test_tab_big"), std::string::npos) << whole;
    }
    // Outside any entry the file is named.
    std::string m = error_of(
        [] { rt::load_sprites_text(rt::sprites(), R"({"palettes": {"p": {"x": 1e999}}})", "palette.json"); });
    EXPECT_NE(m.find("palette.json"), std::string::npos) << m;
    EXPECT_NE(m.find("1e999"), std::string::npos) << m;
}

TEST(PainterTables, ASpriteDefinedInTwoFilesIsALoadError) {
    TableDir d("gfx_tables_twice");
    d.write("a.json", R"({"sprites": {"test_tab_twice": {"size": [2, 2], "look": []}}})");
    d.write("b.json", R"({"sprites": {"test_tab_once": {"size": [2, 2], "look": []},)"
                      R"( "test_tab_twice": {"size": [4, 4], "look": []}}})");
    const std::string m = error_of([&] { rt::load_sprites(rt::sprites(), d.dir.string()); });
    for (const char* want : {"a.json", "b.json", "test_tab_twice"})
        EXPECT_NE(m.find(want), std::string::npos) << m;
    EXPECT_EQ(rt::sprites().find("test_tab_once"), rt::no_sprite) << "nothing of the tables is taken in";
}

TEST(PainterTables, LongLikeChainsResolve) {
    // Ten thousand links, each replacing the rate; every third also recolours what it inherits.
    std::string text = R"({"sprites": {"test_chain_0": {"size": [2, 1], "frames": 3,
        "look": [{"rect": [0, 0, 2, 1], "fill": "#000000"}]})";
    const int n = 10000;
    for (int i = 1; i < n; ++i) {
        text += ",\"test_chain_" + std::to_string(i) + "\": {\"like\": \"test_chain_" +
                std::to_string(i - 1) + "\", \"rate\": " + std::to_string(i);
        if (i % 3 == 0)
            text += ", \"recolour\": {\"#" + std::string(i == 3 ? "000000" : "0000ff") + "\": \"#0000ff\"}";
        text += "}";
    }
    text += "}}";
    rt::load_sprites_text(rt::sprites(), text, "chain.json");
    rt::Sprite& last = entry("test_chain_" + std::to_string(n - 1));
    EXPECT_EQ(last.width, 2);
    EXPECT_EQ(last.frames, 3);
    EXPECT_DOUBLE_EQ(last.rate, n - 1);
    rt::paint_sprite(last);
    EXPECT_EQ(last.images[2].at(1, 0), rgba(0, 0, 255));
    rt::Sprite& second = entry("test_chain_2");
    rt::paint_sprite(second);
    EXPECT_EQ(second.images[0].at(0, 0), rgba(0, 0, 0)) << "a recolour further down the chain stays there";
}

TEST(PainterTables, LikeCyclesNameTheirEntries) {
    struct Case {
        const char* sprites;
        const char* loop;
    };
    const Case cases[] = {
        {R"("test_cyc_a": {"like": "test_cyc_a"})", "test_cyc_a -> test_cyc_a"},
        {R"("test_cyc_a": {"like": "test_cyc_b"}, "test_cyc_b": {"like": "test_cyc_c"},
            "test_cyc_c": {"like": "test_cyc_a"})",
         "test_cyc_a -> test_cyc_b -> test_cyc_c -> test_cyc_a"},
        // Reached from an entry outside the circle: only the circle is named.
        {R"("test_cyc_in": {"like": "test_cyc_a"}, "test_cyc_a": {"like": "test_cyc_b"},
            "test_cyc_b": {"like": "test_cyc_a"})",
         "circle: test_cyc_a -> test_cyc_b -> test_cyc_a"},
    };
    for (const Case& k : cases) {
        std::string m = error_of([&] {
            rt::load_sprites_text(rt::sprites(), std::string(R"({"sprites": {)") + k.sprites + "}}",
                                  "cycle.json");
        });
        EXPECT_NE(m.find("cycle.json"), std::string::npos) << m;
        EXPECT_NE(m.find(k.loop), std::string::npos) << m;
    }
}

TEST(PainterTables, EveryEntryOfTheGamesTablesPaints) {
    // The game reads its looks on first use, so a mistake in one would only show when it is drawn; here
    // every one is read and painted.
    rt::SpriteTable table;
    rt::load_sprites(table, rt::data_path("assets/sprites"));
    ASSERT_GT(table.count(), 100);
    for (int i = 0; i < table.count(); ++i) {
        rt::Sprite& s = table.get_mutable(i);
        EXPECT_NO_THROW(rt::paint_sprite(s)) << s.name;
        EXPECT_EQ(static_cast<int>(s.images.size()), s.frames) << s.name;
    }
}

} // namespace
