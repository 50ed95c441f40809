#pragma once
// Names of sprites and sounds that code uses, declared once at namespace scope: a misspelt or missing name
// would otherwise fail quietly in play (a placeholder image, a silent sound). A test checks every handle
// against the sprite table and the sound bank (all()). A handle converts to its name, so it goes wherever
// a name went:
//     const rt::SpriteName key_sprite("key");   ...   sprite_index = rt::sprites().require(key_sprite);
#include <string>
#include <vector>

namespace rt {

template <class Kind> class NameHandle {
  public:
    explicit NameHandle(const char* name) : name_(name) { registry().push_back(this); }
    NameHandle(const NameHandle&) = delete;
    NameHandle& operator=(const NameHandle&) = delete;
    const std::string& name() const { return name_; }
    operator const std::string&() const { return name_; }
    static const std::vector<const NameHandle*>& all() { return registry(); }

  private:
    static std::vector<const NameHandle*>& registry() {
        static std::vector<const NameHandle*> handles;
        return handles;
    }
    std::string name_;
};

struct SpriteKind;
struct SoundKind;
using SpriteName = NameHandle<SpriteKind>; // checked against the sprite table
using SoundName = NameHandle<SoundKind>;   // checked against the sound bank

} // namespace rt
