#include "runtime/painter.h"

#include "runtime/data_dir.h"
#include "runtime/json_skim.h"
#include "runtime/log.h"
#include "runtime/painter_layer.h"
#include "runtime/png.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace rt {

namespace paint {

namespace {

// One table file's text, kept while an entry's look is still to be read from it.
struct TableText {
    std::string file;
    std::string text;
    json keys; // the file's "keys": pixel keys its looks may name
};

using Recolour = std::map<std::string, std::string>;

// A look not read yet: where its text is, and what the recolour tables of the "like" chain that leads
// to it do together (applied once it is read).
struct LookSource {
    std::shared_ptr<const TableText> table;
    JsonSpan span;
    std::shared_ptr<const Recolour> recolour; // none: the colours as written
};

// An entry as written, after "like" was resolved: every key but the look, and the look's source.
struct Entry {
    std::string file;
    json head;
    std::optional<LookSource> look;
};

// Every entry loaded, by name, so that later tables can build on earlier ones and a look is read when
// its sprite is first painted.
std::unordered_map<std::string, std::shared_ptr<const Entry>>& entries() {
    static std::unordered_map<std::string, std::shared_ptr<const Entry>> e;
    return e;
}

// Looks read so far (or made from a font, tiles or an image file at load).
std::unordered_map<std::string, std::shared_ptr<const Art>>& arts() {
    static std::unordered_map<std::string, std::shared_ptr<const Art>> a;
    return a;
}

void read_tiles(const json& t, const Ctx& ctx, Art& art) {
    if (!t.is_object()) fail("'tiles' must be an object");
    for (auto it = t.begin(); it != t.end(); ++it)
        if (it.key() != "size" && it.key() != "columns" && it.key() != "list" && it.key() != "comment" &&
            it.key() != "autotile")
            fail("unknown key 'tiles." + it.key() + "'");
    std::vector<double> size = nums_at(t, "size", 2);
    int tw = static_cast<int>(size[0]), th = static_cast<int>(size[1]);
    if (tw < 1 || th < 1 || tw > 1024 || th > 1024) fail("'tiles.size' must be 1 to 1024 px");
    if (!t.contains("list") || !t["list"].is_array() || t["list"].empty())
        fail("'tiles.list' must be a list of looks");
    const json& list = t["list"];
    int n = static_cast<int>(list.size());
    int cols = static_cast<int>(num(t, "columns", n));
    if (cols < 1) fail("'tiles.columns' must be at least 1");
    int rows = (n + cols - 1) / cols;
    art.w = cols * tw;
    art.h = rows * th;
    art.frames = 1;
    Ctx tctx = ctx;
    tctx.frames = 1;
    for (int i = 0; i < n; ++i) {
        if (!list[i].is_array()) fail("tile " + std::to_string(i + 1) + " must be a list of layers");
        int ox = (i % cols) * tw, oy = (i / cols) * th;
        std::vector<Layer> layers;
        for (const json& l : list[i])
            read_layer(l, tctx, layers);
        for (Layer& L : layers) {
            L.dx += ox, L.dy += oy;
            L.clip = true;
            L.cx0 = ox, L.cy0 = oy, L.cx1 = ox + tw, L.cy1 = oy + th;
            art.layers.push_back(std::move(L));
        }
    }
}

const std::set<std::string> kSpriteKeys = {"size", "origin", "frames", "rate",     "bbox", "palette", "look",
                                           "font", "tiles",  "like",   "recolour", "anim", "comment"};

// Replaces colour names in a look by the recolour table.
void recolour(json& j, const std::map<std::string, std::string>& table) {
    if (j.is_string()) {
        auto it = table.find(j.get<std::string>());
        if (it != table.end()) j = it->second;
    } else if (j.is_array()) {
        for (auto& e : j)
            recolour(e, table);
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "pixels") recolour(it.value(), table); // rows are characters, not colours
    }
}

// "autotile": {"group": first tile, ...}: each group's 20 tiles must be in the list.
std::map<std::string, int> read_autotile(const json& t) {
    std::map<std::string, int> out;
    auto it = t.find("autotile");
    if (it == t.end()) return out;
    if (!it->is_object()) fail("'tiles.autotile' must map group names to their first tile");
    const int n = static_cast<int>(t["list"].size());
    for (auto& [name, first] : it->items()) {
        if (!first.is_number_integer() || first.get<long long>() < 1 || first.get<long long>() + 19 > n)
            fail("autotile group '" + name + "' needs its 20 tiles in the list, from a first tile of 1 up");
        out[name] = static_cast<int>(first.get<long long>());
    }
    return out;
}

Sprite read_sprite(const std::string& name, const json& e, Art& art) {
    if (!e.is_object()) fail("an entry must be an object");
    for (auto it = e.begin(); it != e.end(); ++it)
        if (!kSpriteKeys.count(it.key())) fail("unknown key '" + it.key() + "'");
    int looks = e.contains("look") + e.contains("font") + e.contains("tiles");
    if (looks != 1) fail("an entry needs exactly one of 'look', 'font' or 'tiles'");
    Ctx ctx;
    ctx.palette = str(e, "palette", "");
    if (!ctx.palette.empty() && !palette_known(ctx.palette)) fail("unknown palette '" + ctx.palette + "'");

    Sprite s;
    s.name = name;
    if (e.contains("font")) {
        read_font(e["font"], ctx, art);
    } else if (e.contains("tiles")) {
        read_tiles(e["tiles"], ctx, art);
        s.autotile = read_autotile(e["tiles"]);
    } else {
        std::vector<double> size = nums_at(e, "size", 2);
        art.w = static_cast<int>(size[0]);
        art.h = static_cast<int>(size[1]);
        art.frames = static_cast<int>(num(e, "frames", 1));
    }
    if (e.contains("size") && !e.contains("look")) {
        std::vector<double> size = nums_at(e, "size", 2);
        if (size[0] != art.w || size[1] != art.h)
            fail("'size' does not match the size its font or tiles make");
    }
    if (art.w < 1 || art.h < 1 || art.w > 4096 || art.h > 4096) fail("'size' must be 1 to 4096 px each way");
    if (art.frames < 1 || art.frames > 1024) fail("'frames' must be 1 to 1024");
    if (static_cast<double>(art.w) * art.h * art.frames > 64.0 * 1024 * 1024) fail("too many pixels");
    ctx.frames = art.frames;
    if (e.contains("look")) {
        const json& look = e["look"];
        if (!look.is_array()) fail("'look' must be a list of layers");
        for (std::size_t i = 0; i < look.size(); ++i) {
            try {
                read_layer(look[i], ctx, art.layers);
            } catch (const EntryError& err) {
                fail("layer " + std::to_string(i + 1) + ": " + err.what());
            }
        }
    }
    if (e.contains("anim")) art.anim = read_anim(e["anim"], ctx);

    s.width = art.w;
    s.height = art.h;
    s.frames = art.frames;
    s.rate = num(e, "rate", 1);
    if (e.contains("origin")) {
        const json& o = e["origin"];
        if (o.is_string()) {
            std::string k = o.get<std::string>();
            if (k == "centre" || k == "center")
                s.xorigin = art.w / 2, s.yorigin = art.h / 2;
            else if (k == "bottom")
                s.xorigin = art.w / 2, s.yorigin = art.h;
            else if (k == "top")
                s.xorigin = art.w / 2, s.yorigin = 0;
            else if (k == "top_left")
                s.xorigin = 0, s.yorigin = 0;
            else
                fail("'origin' must be [x, y], centre, bottom, top or top_left");
        } else {
            std::vector<double> v = nums(o, "origin", 2, 2);
            s.xorigin = static_cast<int>(std::lround(v[0]));
            s.yorigin = static_cast<int>(std::lround(v[1]));
        }
    }
    if (e.contains("bbox")) {
        std::vector<double> b = nums(e["bbox"], "bbox", 4, 4);
        s.bbox_left = static_cast<int>(b[0]), s.bbox_top = static_cast<int>(b[1]);
        s.bbox_right = static_cast<int>(b[2]), s.bbox_bottom = static_cast<int>(b[3]);
        if (s.bbox_right < s.bbox_left || s.bbox_bottom < s.bbox_top)
            fail("'bbox' is [left, top, right, bottom] with right >= left and bottom >= top");
    } else {
        s.bbox_left = s.bbox_top = 0;
        s.bbox_right = art.w - 1;
        s.bbox_bottom = art.h - 1;
    }
    return s;
}

// A part of a table's text as a value; a mistake in it is a mistake of the entry it belongs to.
json parse_part(std::string_view text) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        std::string m = e.what();
        auto cut = m.find("] ");
        fail("not a valid value: " + (cut == std::string::npos ? m : m.substr(cut + 2)));
    }
}

// A pixels layer may name its key among the file's "keys"; the key itself is put in its place.
void inline_keys(json& layers, const json& keys) {
    if (!layers.is_array() || keys.is_null()) return;
    for (json& l : layers) {
        if (l.is_array()) inline_keys(l, keys); // the tiles of a tile set
        if (!l.is_object() || !l.contains("pixels") || !l.contains("key") || !l["key"].is_string()) continue;
        auto k = keys.find(l["key"].get<std::string>());
        if (k != keys.end()) l["key"] = *k;
    }
}

Recolour read_recolour(const json& rc) {
    if (!rc.is_object()) fail("'recolour' must map colour names to colours");
    Recolour table;
    for (auto it = rc.begin(); it != rc.end(); ++it) {
        if (!it->is_string()) fail("'recolour' must map colour names to colours");
        table[it.key()] = it->get<std::string>();
    }
    return table;
}

// An entry of this batch, as written.
struct Written {
    std::shared_ptr<const TableText> table;
    json head; // every key but the look
    std::optional<JsonSpan> look;
};

// The entry `own` builds on `base` (its "like"): the base's keys, this entry's own on top; an inherited
// look, font or tile set takes this entry's recolour.
Entry merge(const Entry& base, const Written& own) {
    Entry e;
    e.file = own.table->file;
    e.head = base.head;
    for (auto it = own.head.begin(); it != own.head.end(); ++it)
        if (it.key() != "like" && it.key() != "recolour") e.head[it.key()] = it.value();
    e.look = base.look;
    if (own.look) e.look = LookSource{own.table, *own.look, {}};
    if (own.head.contains("recolour")) {
        Recolour table = read_recolour(own.head["recolour"]);
        for (const char* k : {"font", "tiles"})
            if (e.head.contains(k) && !own.head.contains(k)) recolour(e.head[k], table);
        if (e.look && !own.look) {
            // The base's recolour, then this one: one table that does both.
            Recolour both = e.look->recolour ? *e.look->recolour : Recolour{};
            for (auto& [from, to] : both)
                if (auto t = table.find(to); t != table.end()) to = t->second;
            for (auto& [from, to] : table)
                both.emplace(from, to);
            e.look->recolour = std::make_shared<const Recolour>(std::move(both));
        }
    }
    return e;
}

Entry plain(const Written& own) {
    Entry e;
    e.file = own.table->file;
    e.head = own.head;
    if (own.look) e.look = LookSource{own.table, *own.look, {}};
    return e;
}

// Resolves the "like" chain of `name` and every entry on it, once each (so long chains cost in
// proportion to their length): walks up to an entry already known or without "like", then back down.
std::shared_ptr<const Entry>
resolve_like(const std::string& name, const std::unordered_map<std::string, Written>& batch,
             std::unordered_map<std::string, std::shared_ptr<const Entry>>& done) {
    std::vector<std::string> chain;
    std::unordered_set<std::string> on_chain;
    std::shared_ptr<const Entry> base;
    std::string at = name;
    for (;;) {
        if (auto d = done.find(at); d != done.end()) {
            base = d->second;
            break;
        }
        auto b = batch.find(at);
        if (b == batch.end()) {
            auto known = entries().find(at);
            if (known == entries().end()) fail("'like' names an unknown sprite '" + at + "'");
            base = known->second;
            break;
        }
        if (!on_chain.insert(at).second) {
            std::string loop;
            for (auto it = std::find(chain.begin(), chain.end(), at); it != chain.end(); ++it)
                loop += *it + " -> ";
            fail("'like' goes round in a circle: " + loop + at);
        }
        chain.push_back(at);
        const json& head = b->second.head;
        if (!head.contains("like")) break;
        if (!head["like"].is_string()) fail("'like' must be a sprite name");
        at = head["like"].get<std::string>();
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Written& own = batch.at(*it);
        auto e = std::make_shared<const Entry>(base ? merge(*base, own) : plain(own));
        done[*it] = e;
        base = e;
    }
    return base;
}

// The entry's whole look: read, with the file's keys put in and the chain's recolours applied.
json look_of(const LookSource& src) {
    json look = parse_part(JsonSkim(src.table->text).text(src.span));
    inline_keys(look, src.table->keys);
    if (src.recolour) recolour(look, *src.recolour);
    return look;
}

// Reads the entry's look into layers; a mistake names the file and the sprite.
std::shared_ptr<const Art> compile(const std::string& name, const Entry& e) {
    try {
        json whole = e.head;
        if (e.look) whole["look"] = look_of(*e.look);
        auto art = std::make_shared<Art>();
        read_sprite(name, whole, *art);
        return art;
    } catch (const std::exception& err) {
        throw std::runtime_error(e.file + ": sprite " + name + ": " + err.what());
    }
}

// One table file, its structure found by a skim: the palettes and keys are read at once, each entry's
// keys too, but a look only as far as where its text begins and ends.
struct Table {
    std::shared_ptr<TableText> text;
    json palettes;
    std::vector<std::pair<std::string, Written>> sprites; // in the order written
};

Table skim_table(const std::string& file, std::string text) {
    Table t;
    t.text = std::make_shared<TableText>();
    t.text->file = file;
    t.text->text = std::move(text);
    const std::string& src = t.text->text;
    std::string entry; // the sprite being read, for messages
    try {
        JsonSkim skim(src);
        auto part = [&](std::size_t at) {
            std::size_t end = skim.skip(at);
            return std::make_pair(JsonSpan{at, end}, end);
        };
        std::unordered_map<std::string, std::size_t> index;
        // One entry: its keys read, its look only found.
        auto read_entry = [&](const std::string& name, std::size_t at) {
            entry = name;
            Written w;
            w.table = t.text;
            std::size_t end;
            if (skim.kind(at) != '{') {
                auto [span, e] = part(at);
                w.head = parse_part(skim.text(span)); // not an object: read_sprite says so
                end = e;
            } else {
                w.head = json::object();
                end = skim.members(at, [&](const std::string& key, std::size_t v) {
                    auto [span, e] = part(v);
                    if (key == "look")
                        w.look = span;
                    else
                        w.head[key] = parse_part(skim.text(span));
                    return e;
                });
            }
            auto [same, added] = index.emplace(name, t.sprites.size());
            if (added)
                t.sprites.emplace_back(name, std::move(w));
            else
                t.sprites[same->second].second = std::move(w); // the later of two, as a parser keeps it
            entry.clear();
            return end;
        };
        std::size_t start = skim.start();
        if (skim.kind(start) != '{') throw std::runtime_error("the file must hold one object");
        std::size_t end = skim.members(start, [&](const std::string& key, std::size_t at) {
            if (key == "sprites") {
                if (skim.kind(at) != '{') throw std::runtime_error("'sprites' must map names to entries");
                return skim.members(at, read_entry);
            }
            auto [span, e] = part(at);
            if (key == "palettes" || key == "keys") {
                json j = json::parse(skim.text(span));
                if (!j.is_object())
                    throw std::runtime_error(key == "keys" ? "'keys' must map names to pixel keys"
                                                           : "'palettes' must map names to colour tables");
                (key == "keys" ? t.text->keys : t.palettes).update(j);
            } else if (key != "comment") {
                throw std::runtime_error("unknown key '" + key + "' (palettes, keys, sprites)");
            }
            return e;
        });
        skim.finish(end);
        // The keys may come after the sprites in the text.
        for (auto& [name, w] : t.sprites)
            if (w.head.contains("tiles") && w.head["tiles"].is_object() && w.head["tiles"].contains("list"))
                inline_keys(w.head["tiles"]["list"], t.text->keys);
    } catch (const JsonSkimError&) {
        // The skim only sees the structure; the parser says exactly where the text goes wrong.
        try {
            json parsed = json::parse(src);
            (void)parsed;
        } catch (const json::exception& e) {
            throw std::runtime_error(file + ": " + e.what());
        }
        throw std::runtime_error(file + ": not a table");
    } catch (const std::exception& e) {
        throw std::runtime_error(file + ": " + (entry.empty() ? "" : "sprite " + entry + ": ") + e.what());
    }
    return t;
}

struct Source {
    std::string file;
    std::string text;
};

// `image_dir`: the folder whose <name>.png files replace painted frames (`images` lists those files).
// `read_looks` reads every look at once instead of on first paint.
void load_sources(SpriteTable& table, std::vector<Source> sources, const std::string& image_dir,
                  const std::unordered_set<std::string>& images, bool read_looks) {
    std::vector<Table> tables;
    for (Source& s : sources)
        tables.push_back(skim_table(s.file, std::move(s.text)));
    for (const Table& t : tables)
        read_palettes(json{{"palettes", t.palettes}}, t.text->file);
    for (const Table& t : tables)
        check_palettes(json{{"palettes", t.palettes}}, t.text->file);

    // A name defined in two files is an error: which of the two is meant cannot be told.
    std::unordered_map<std::string, Written> batch;
    std::vector<std::string> order;
    for (Table& t : tables)
        for (auto& [name, w] : t.sprites) {
            if (auto prev = batch.find(name); prev != batch.end())
                throw std::runtime_error(t.text->file + ": sprite " + name + " is defined in " +
                                         prev->second.table->file + " too");
            batch.emplace(name, std::move(w));
            order.push_back(name);
        }

    struct Made {
        Sprite sprite;
        std::shared_ptr<const Entry> entry;
        std::shared_ptr<const Art> art; // when read at load
    };
    std::vector<Made> made;
    std::unordered_map<std::string, std::shared_ptr<const Entry>> done;
    for (const std::string& name : order) {
        const std::string& file = batch.at(name).table->file;
        try {
            if (name.empty()) fail("a sprite needs a name");
            if (!batch.at(name).head.is_object()) fail("an entry must be an object");
            std::shared_ptr<const Entry> e = resolve_like(name, batch, done);
            // Size, origin, box and frames now; the look (all of a table's bulk) when first painted.
            json head = e->head;
            if (e->look) head["look"] = json::array();
            auto art = std::make_shared<Art>();
            Sprite s = read_sprite(name, head, *art);
            std::shared_ptr<const Art> ready;
            if (!e->look) ready = art; // a font or tile set is read whole already
            if (images.count(name + ".png")) {
                std::filesystem::path png = std::filesystem::path(image_dir) / (name + ".png");
                Image strip = read_png(png.string());
                if (strip.width != s.width * s.frames || strip.height != s.height)
                    fail(png.string() + " must be " + std::to_string(s.width * s.frames) + " x " +
                         std::to_string(s.height) + " px (the frames side by side)");
                for (int f = 0; f < s.frames; ++f) {
                    Image frame(s.width, s.height);
                    for (int y = 0; y < s.height; ++y)
                        for (int x = 0; x < s.width; ++x)
                            frame.at(x, y) = strip.at(f * s.width + x, y);
                    art->images.push_back(std::move(frame));
                }
                ready = art;
            }
            made.push_back({std::move(s), e, ready});
        } catch (const std::exception& err) {
            throw std::runtime_error(file + ": sprite " + name + ": " + err.what());
        }
    }
    if (read_looks)
        for (Made& m : made)
            if (!m.art) m.art = compile(m.sprite.name, *m.entry);
    // Only a table that loaded as a whole is taken in.
    for (Made& m : made) {
        entries()[m.sprite.name] = m.entry;
        if (m.art)
            arts()[m.sprite.name] = m.art;
        else
            arts().erase(m.sprite.name);
        table.add(std::move(m.sprite));
    }
}

} // namespace

} // namespace paint

using namespace paint;

void load_sprites(SpriteTable& table, const std::string& dir) {
    std::vector<std::filesystem::path> files;
    std::unordered_set<std::string> images;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (!e.is_regular_file()) continue;
        if (e.path().extension() == ".json") files.push_back(e.path());
        if (e.path().extension() == ".png") images.insert(e.path().filename().string());
    }
    if (ec) throw std::runtime_error("cannot read the sprite folder " + dir + ": " + ec.message());
    std::sort(files.begin(), files.end());
    std::vector<Source> sources;
    for (const auto& p : files) {
        std::ifstream f(p, std::ios::binary | std::ios::ate);
        if (!f) throw std::runtime_error("cannot read " + p.string());
        std::string text(static_cast<std::size_t>(f.tellg()), '\0');
        f.seekg(0);
        if (!f.read(text.data(), static_cast<std::streamsize>(text.size())))
            throw std::runtime_error("cannot read " + p.string());
        sources.push_back({p.filename().string(), std::move(text)});
    }
    load_sources(table, std::move(sources), dir, images, false);
}

void load_sprites_text(SpriteTable& table, const std::string& json_text, const std::string& file_name) {
    load_sources(table, {{file_name, json_text}}, "", {}, true);
}

void load_sprite_assets() {
    load_sprites(sprites(), data_path("assets/sprites"));
}

Image placeholder_image(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    Image img(width, height);
    int cell = std::max(2, std::min(width, height) / 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            img.at(x, y) = ((x / cell + y / cell) & 1) ? rgba(0, 0, 0) : rgba(255, 0, 255);
    return img;
}

void paint_sprite(Sprite& s) {
    auto it = arts().find(s.name);
    if (it == arts().end() && !s.placeholder) {
        auto e = entries().find(s.name);
        if (e != entries().end()) it = arts().emplace(s.name, compile(s.name, *e->second)).first;
    }
    if (it == arts().end() || s.placeholder) {
        s.images.assign(static_cast<std::size_t>(std::max(1, s.frames)),
                        placeholder_image(s.width, s.height));
        return;
    }
    const Art& art = *it->second;
    s.images.clear();
    if (!art.images.empty()) {
        s.images = art.images;
        return;
    }
    s.images = paint_frames(art);
}

void painter_clear() {
    arts().clear();
    entries().clear();
    paint::forget_palettes();
}

} // namespace rt
