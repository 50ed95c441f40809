/*
 * Keeps the table of entity types and answers what derives from what, which fields a type has and
 * what it collides with. Types are added one at a time, in no set order, and finalize then links
 * parents and builds the merged lists that the queries read, so it has to run after the last type
 * is added. Handles that name a type by text resolve on use. Field bounds follow the same parent
 * links, and the assign and read functions convert between level-data values and typed members.
 */
#include "runtime/types.h"

#include "runtime/entity.h"
#include "runtime/log.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace rt {

// A type counts as its own kind. Parent links are set by finalize; before that a type matches only
// itself.
bool TypeInfo::is_a(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->parent)
        if (t == &other) return true;
    return false;
}

bool TypeInfo::has_code_base(const CodeBaseInfo& base) const {
    for (const CodeBaseInfo* b : code_bases)
        if (b == &base) return true;
    return false;
}

// Searches the merged list, so inherited fields are found too; null when there is none of that
// name.
const FieldDecl* TypeInfo::field(const std::string& n) const {
    for (const FieldDecl* f : fields)
        if (f->name == n) return f;
    return nullptr;
}

TypeInfo& TypeRegistry::add(std::string name) {
    if (by_name_.count(name)) throw std::logic_error("entity type registered twice: " + name);
    // Each TypeInfo has its own allocation, so references and pointers to it stay valid while
    // types_ grows.
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->index = static_cast<int>(types_.size());
    by_name_.emplace(info->name, info.get());
    types_.push_back(std::move(info));
    // The new type has no parent link or merged lists until finalize runs again.
    finalized_ = false;
    return *types_.back();
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo& TypeRegistry::get(const std::string& name) const {
    const TypeInfo* t = find(name);
    if (!t) throw std::out_of_range("unknown entity type: " + name);
    return *t;
}

// Parents are linked for all types first, since the second loop walks whole chains. Each derived
// list is cleared before it is filled, so a repeated call does not double it.
void TypeRegistry::finalize() {
    for (auto& t : types_) {
        t->parent = nullptr;
        if (t->parent_slot) {
            // The slot is read here and not at registration because the parent may be registered
            // after the child.
            t->parent = *t->parent_slot;
            if (!t->parent)
                throw std::logic_error("entity type " + t->name + " derives from the class " +
                                       t->parent_class +
                                       ", which is neither registered nor marked as a code-only base");
        }
    }
    for (auto& t : types_) {
        t->ancestors.clear();
        int guard = 0;
        for (const TypeInfo* a = t.get(); a; a = a->parent) {
            // A chain may hold 64 types, the type itself included; a loop would never reach a null
            // parent and is stopped here.
            if (++guard > 64) throw std::logic_error("entity type " + t->name + " has a parent loop");
            t->ancestors.push_back(a);
        }
        t->code_bases.clear();
        for (const TypeInfo* a : t->ancestors)
            t->code_bases.insert(t->code_bases.end(), a->own_code_bases.begin(), a->own_code_bases.end());
        // Merge fields from the root down: a child's declaration replaces its parent's.
        t->fields.clear();
        // The ancestors list starts with the type itself, so it is walked backwards to let the
        // child come last and win.
        for (auto it = t->ancestors.rbegin(); it != t->ancestors.rend(); ++it)
            for (const FieldDecl& f : (*it)->own_fields) {
                bool replaced = false;
                for (auto& slot : t->fields)
                    if (slot->name == f.name) {
                        // The child's field takes over the parent's position: a parent with a, b
                        // and a child with b, c give a, b, c, with b from the child. These
                        // pointers lead into own_fields, so a field added later calls for another
                        // finalize.
                        slot = &f;
                        replaced = true;
                    }
                if (!replaced) t->fields.push_back(&f);
            }
        t->collides.clear();
        auto add_target = [&t](const TypeInfo* other) {
            if (std::find(t->collides.begin(), t->collides.end(), other) == t->collides.end())
                t->collides.push_back(other);
        };
        // The type's own targets come first, then those of its ancestors, each target once however
        // many of them name it.
        for (const TypeInfo* a : t->ancestors) {
            for (const auto& n : a->collide_names) {
                const TypeInfo* other = find(n);
                if (!other)
                    throw std::logic_error("entity type " + a->name + " collides with unknown type " + n);
                add_target(other);
            }
            for (TypeInfo* const* slot : a->collide_classes) {
                if (!*slot)
                    throw std::logic_error("entity type " + a->name +
                                           " collides with a class never registered");
                add_target(*slot);
            }
        }
        // Sprites inherit from the parent when the type names none.
        std::string sprite_name, mask_name;
        // The nearest type that names one wins, separately for sprite and mask: a child that names
        // only a sprite still takes its parent's mask.
        for (const TypeInfo* a : t->ancestors) {
            if (sprite_name.empty()) sprite_name = a->sprite_name;
            if (mask_name.empty()) mask_name = a->mask_name;
        }
        t->sprite = sprite_name.empty() ? no_sprite : sprites().require(sprite_name);
        t->mask = mask_name.empty() ? no_sprite : sprites().require(mask_name);
    }
    finalized_ = true;
}

std::vector<std::string> TypeRegistry::hierarchy_faults() const {
    std::vector<std::string> faults;
    for (const auto& t : types_) {
        // A real object is needed because the C++ side of the comparison is a dynamic_cast. It is
        // destroyed at the end of this round.
        const std::unique_ptr<Entity> e = t->make();
        // If saw names hazards as its parent but its class also derives from a registered class
        // between them, this reports that saw derives from that class but is not registered as
        // one.
        for (const auto& other : types_)
            if (other->holds(*e) != t->is_a(*other))
                faults.push_back(
                    t->name + (t->is_a(*other) ? " is registered as a " : " derives from ") + other->name +
                    (t->is_a(*other) ? " but does not derive from it" : " but is not registered as one"));
        for (const CodeBaseInfo* b : code_bases_)
            if (b->holds(*e) != t->has_code_base(*b))
                faults.push_back(
                    t->name + (b->holds(*e) ? " derives from the code-only base " : " is registered as a ") +
                    b->name + (b->holds(*e) ? " but does not name it" : " but does not derive from it"));
    }
    return faults;
}

namespace {
std::vector<const LateType*>& late_types() {
    // Built on first use, so handles at namespace scope in different source files can add
    // themselves in whatever order they are constructed.
    static std::vector<const LateType*> all;
    return all;
}
} // namespace

// Keeps the pointer and not a copy of the text, so the name must outlive the handle, as a string
// literal does.
LateType::LateType(const char* name) : name_(name) {
    late_types().push_back(this);
}

const TypeInfo* LateType::find() const {
    // Only a hit is remembered. A miss is looked up again next time, so a handle used too early
    // still resolves once its type is registered.
    if (!found_) found_ = types().find(name_);
    return found_;
}

const TypeInfo& LateType::operator*() const {
    if (const TypeInfo* t = find()) return *t;
    throw std::out_of_range(std::string("unknown entity type: ") + name_);
}

const std::vector<const LateType*>& LateType::all() {
    return late_types();
}

void unregistered_type(const char* cpp_name) {
    throw std::logic_error(std::string("entity class used before it was registered: ") + cpp_name);
}

TypeRegistry& types() {
    // Created on the first call, which may come from a registrar that runs during static
    // initialization.
    static TypeRegistry registry;
    return registry;
}

void FieldBounds::add(const std::string& field, FieldBound bound, const std::string& type) {
    // A second bound for the same type and field replaces the first.
    bounds_[{type, field}] = bound;
}

const FieldBound* FieldBounds::find(const TypeInfo& type, const std::string& field) const {
    // The nearest type with a bound wins, so one set on a parent holds for its children until a
    // child has its own. The bound shared by all types is tried last.
    for (const TypeInfo* t = &type; t; t = t->parent)
        if (auto it = bounds_.find({t->name, field}); it != bounds_.end()) return &it->second;
    auto it = bounds_.find({"", field});
    return it == bounds_.end() ? nullptr : &it->second;
}

FieldBounds& field_bounds() {
    static FieldBounds bounds;
    return bounds;
}

namespace detail {

namespace {
// Throws before the slot is written, so a refused value leaves the field as it was.
[[noreturn]] void wrong(const std::string& what) {
    throw std::invalid_argument(what);
}
} // namespace

// Numbers pass as flags only when exactly 0 or 1; 2 or 0.5 is refused.
void assign_field(Entity&, bool& slot, const FieldValue& v) {
    if (auto b = std::get_if<bool>(&v))
        slot = *b;
    else if (auto d = std::get_if<double>(&v); d && (*d == 0 || *d == 1))
        slot = *d != 0;
    else
        wrong("expected a flag (true or false)");
}

void assign_field(Entity&, double& slot, const FieldValue& v) {
    if (auto d = std::get_if<double>(&v))
        slot = *d;
    else if (auto b = std::get_if<bool>(&v))
        slot = *b ? 1.0 : 0.0; // a flag elsewhere counts as 1 here
    else
        wrong("expected a number");
}

void assign_field(Entity&, int& slot, const FieldValue& v) {
    // The range test is written so that NaN fails it as well.
    if (auto d = std::get_if<double>(&v)) {
        // Checked before it is converted: a value no int holds has no int to become.
        if (!(*d >= -2147483648.0 && *d <= 2147483647.0)) wrong("expected a number that an int holds");
        // Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3 and -2.5
        // becomes -3.
        slot = static_cast<int>(std::lround(*d));
    } else if (auto b = std::get_if<bool>(&v))
        slot = *b ? 1 : 0;
    else
        wrong("expected a number");
}

void assign_field(Entity&, std::string& slot, const FieldValue& v) {
    if (auto s = std::get_if<std::string>(&v))
        slot = *s;
    else
        wrong("expected a text");
}

void assign_field(Entity&, TypeRef& slot, const FieldValue& v) {
    auto s = std::get_if<std::string>(&v);
    if (!s) wrong("expected the name of an entity type");
    if (s->empty() || *s == "noone" || *s == "none") {
        slot = nullptr;
        return;
    }
    // A name the registry does not know refers to nothing: the entity acts as without one. Said once a
    // name, so a room full of them does not flood the log.
    const TypeInfo* t = types().find(*s);
    if (!t) {
        // Lives as long as the program, so a name is logged once per run and not once per room.
        static std::set<std::string> told;
        if (told.insert(*s).second) debug_log("unknown entity type " + *s + ": taken as none");
    }
    slot = t;
}

FieldValue read_field(bool v) {
    return v;
}
FieldValue read_field(double v) {
    return v;
}
FieldValue read_field(int v) {
    // FieldValue has no int alternative; a double holds every 32-bit int exactly.
    return static_cast<double>(v);
}
FieldValue read_field(const std::string& v) {
    return v;
}
FieldValue read_field(TypeRef v) {
    // No type reads back as an empty text, which assign_field turns into null again.
    return v ? v->name : std::string();
}

} // namespace detail

} // namespace rt
