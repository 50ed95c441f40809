#include "runtime/painter.h"

#include "runtime/data_dir.h"
#include "runtime/log.h"
#include "runtime/painter_layer.h"
#include "runtime/png.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

namespace rt {

namespace paint {

namespace {

std::unordered_map<std::string, std::shared_ptr<const Art>>& arts() {
    static std::unordered_map<std::string, std::shared_ptr<const Art>> a;
    return a;
}

// Entries as written (after "like" was resolved), so later tables can build on earlier ones.
std::unordered_map<std::string, json>& raw_entries() {
    static std::unordered_map<std::string, json> r;
    return r;
}

void read_tiles(const json& t, const Ctx& ctx, Art& art) {
    if (!t.is_object()) fail("'tiles' must be an object");
    for (auto it = t.begin(); it != t.end(); ++it)
        if (it.key() != "size" && it.key() != "columns" && it.key() != "list" && it.key() != "comment")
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

// Resolves "like" chains: the named entry's keys, then this entry's own on top.
json resolve_like(const std::string& name, const std::map<std::string, std::pair<std::string, json>>& batch,
                  std::set<std::string>& seen) {
    const json* own = nullptr;
    auto b = batch.find(name);
    if (b != batch.end())
        own = &b->second.second;
    else {
        auto r = raw_entries().find(name);
        if (r != raw_entries().end()) return r->second;
    }
    if (!own) fail("'like' names an unknown sprite '" + name + "'");
    if (!own->is_object()) fail("an entry must be an object");
    if (!own->contains("like")) return *own;
    if (!(*own)["like"].is_string()) fail("'like' must be a sprite name");
    std::string parent = (*own)["like"].get<std::string>();
    if (!seen.insert(parent).second) fail("'like' goes round in a circle through '" + parent + "'");
    json merged = resolve_like(parent, batch, seen);
    merged.erase("recolour");
    for (auto it = own->begin(); it != own->end(); ++it)
        if (it.key() != "like") merged[it.key()] = it.value();
    if (own->contains("recolour")) {
        const json& rc = (*own)["recolour"];
        if (!rc.is_object()) fail("'recolour' must map colour names to colours");
        std::map<std::string, std::string> table;
        for (auto it = rc.begin(); it != rc.end(); ++it) {
            if (!it->is_string()) fail("'recolour' must map colour names to colours");
            table[it.key()] = it->get<std::string>();
        }
        for (const char* k : {"look", "font", "tiles"})
            if (merged.contains(k) && !own->contains(k)) recolour(merged[k], table);
        merged.erase("recolour");
    }
    return merged;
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

json parse_file(const std::string& text, const std::string& file) {
    try {
        json j = json::parse(text);
        if (!j.is_object()) throw std::runtime_error("the file must hold one object");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "palettes" && it.key() != "sprites" && it.key() != "keys" &&
                it.key() != "comment")
                throw std::runtime_error("unknown key '" + it.key() + "' (palettes, keys, sprites)");
        if (j.contains("sprites") && !j["sprites"].is_object())
            throw std::runtime_error("'sprites' must map names to entries");
        if (j.contains("keys") && !j["keys"].is_object())
            throw std::runtime_error("'keys' must map names to pixel keys");
        if (j.contains("palettes") && !j["palettes"].is_object())
            throw std::runtime_error("'palettes' must map names to colour tables");
        return j;
    } catch (const std::exception& e) {
        throw std::runtime_error(file + ": " + e.what());
    }
}

// A pixels layer may name its key among the file's "keys"; the key itself is put in its place, so an
// entry of another table that is "like" this one still finds it.
void inline_keys(json& layers, const json& keys) {
    if (!layers.is_array()) return;
    for (json& l : layers) {
        if (l.is_array()) inline_keys(l, keys); // the tiles of a tile set
        if (!l.is_object() || !l.contains("pixels") || !l.contains("key") || !l["key"].is_string()) continue;
        auto k = keys.find(l["key"].get<std::string>());
        if (k != keys.end()) l["key"] = *k;
    }
}

struct Source {
    std::string file;
    std::string text;
};

void load_sources(SpriteTable& table, const std::vector<Source>& sources, const std::string& image_dir) {
    std::vector<json> docs;
    for (const Source& s : sources)
        docs.push_back(parse_file(s.text, s.file));
    for (std::size_t i = 0; i < docs.size(); ++i)
        read_palettes(docs[i], sources[i].file);
    for (std::size_t i = 0; i < docs.size(); ++i)
        check_palettes(docs[i], sources[i].file);

    // name -> (file, entry). A name defined in two files is taken from the later one, with a log line.
    std::map<std::string, std::pair<std::string, json>> batch;
    std::vector<std::string> order;
    for (std::size_t i = 0; i < docs.size(); ++i) {
        if (!docs[i].contains("sprites")) continue;
        if (docs[i].contains("keys"))
            for (auto it = docs[i]["sprites"].begin(); it != docs[i]["sprites"].end(); ++it)
                if (it->is_object()) {
                    if (it->contains("look")) inline_keys((*it)["look"], docs[i]["keys"]);
                    if (it->contains("tiles") && (*it)["tiles"].is_object() &&
                        (*it)["tiles"].contains("list"))
                        inline_keys((*it)["tiles"]["list"], docs[i]["keys"]);
                }
        for (auto it = docs[i]["sprites"].begin(); it != docs[i]["sprites"].end(); ++it) {
            auto prev = batch.find(it.key());
            if (prev != batch.end()) {
                debug_log("sprite " + it.key() + " of " + prev->second.first + " replaced by " +
                          sources[i].file);
                prev->second = std::make_pair(sources[i].file, it.value());
                continue;
            }
            batch.emplace(it.key(), std::make_pair(sources[i].file, it.value()));
            order.push_back(it.key());
        }
    }
    std::vector<std::pair<Sprite, std::shared_ptr<Art>>> made;
    for (const std::string& name : order) {
        const std::string& file = batch.at(name).first;
        try {
            if (name.empty()) fail("a sprite needs a name");
            std::set<std::string> seen{name};
            json entry = resolve_like(name, batch, seen);
            auto art = std::make_shared<Art>();
            Sprite s = read_sprite(name, entry, *art);
            if (!image_dir.empty()) {
                std::filesystem::path png = std::filesystem::path(image_dir) / (name + ".png");
                std::error_code ec;
                if (std::filesystem::is_regular_file(png, ec)) {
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
                }
            }
            raw_entries()[name] = entry;
            made.emplace_back(std::move(s), std::move(art));
        } catch (const std::exception& e) {
            throw std::runtime_error(file + ": sprite " + name + ": " + e.what());
        }
    }
    // Only a table that loaded as a whole is taken in.
    for (auto& [s, art] : made) {
        arts()[s.name] = art;
        table.add(std::move(s));
    }
}

} // namespace

} // namespace paint

using namespace paint;

void load_sprites(SpriteTable& table, const std::string& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    if (ec) throw std::runtime_error("cannot read the sprite folder " + dir + ": " + ec.message());
    std::sort(files.begin(), files.end());
    std::vector<Source> sources;
    for (const auto& p : files) {
        std::ifstream f(p);
        if (!f) throw std::runtime_error("cannot read " + p.string());
        std::stringstream ss;
        ss << f.rdbuf();
        sources.push_back({p.filename().string(), ss.str()});
    }
    load_sources(table, sources, dir);
}

void load_sprites_text(SpriteTable& table, const std::string& json_text, const std::string& file_name) {
    load_sources(table, {{file_name, json_text}}, "");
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
    for (int f = 0; f < art.frames; ++f)
        s.images.push_back(paint_frame(art, f));
}

void paint_all(SpriteTable& table) {
    for (int i = 0; i < table.count(); ++i) {
        Sprite& s = table.get_mutable(i);
        if (s.images.empty()) paint_sprite(s);
    }
}

void painter_clear() {
    arts().clear();
    raw_entries().clear();
    paint::forget_palettes();
}

} // namespace rt
