#pragma once
// The art painter: reads the sprite tables in assets/sprites/*.json (format in assets/README.md) and turns
// each entry's look (layered shapes in palette colours) into the pixels of its frames.
#include "runtime/image.h"
#include "runtime/sprite.h"

#include <string>

namespace rt {

// Reads every *.json file of `dir`, in file-name order, into `table`. The palettes of all files are read
// before any sprite, so every file may use every palette. Each entry's size, origin, frames and box are
// read at once; its look is read and painted when the sprite is first drawn (or by paint_sprite), so
// start-up does not grow with the art. An image file <dir>/<name>.png holding the frames side by side
// replaces the painted ones. A malformed entry throws std::runtime_error whose message names the file and
// the sprite: at load, or for a mistake inside a look, at its first paint.
void load_sprites(SpriteTable& table, const std::string& dir);
// The same for one file's text, with every look read at once: a mistake anywhere throws, and then
// nothing of the text is taken in. `file_name` is only used in messages.
void load_sprites_text(SpriteTable& table, const std::string& json_text, const std::string& file_name);
// The game's own sprite tables (data_path("assets/sprites")) into sprites().
void load_sprite_assets();

// Fills s.images with its frames: painted from its look, or a magenta and black checker when no look of
// that name is known (a placeholder stays visible on screen). Throws std::runtime_error naming the file
// and the sprite when the look, read now for the first time, has a mistake.
void paint_sprite(Sprite& s);
Image placeholder_image(int width, int height);

// A named colour of a palette ("garden", "yard", "factory", "sky", "pit"; "base" is always there and
// is where every palette looks for names it lacks). False when unknown.
bool palette_colour(const std::string& palette, const std::string& name, Pixel& out);

// Forgets every look and palette that was loaded (the built-in base colours stay).
void painter_clear();

} // namespace rt
