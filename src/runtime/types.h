#pragma once
// The type registry: every entity type, its parent type (categories are parents), its factory, its
// default sprite, the types it has collision handlers for, and the level-data fields a room may set.
#include "runtime/sprite.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

namespace rt {

class Entity;
struct TypeInfo;

// A reference to an entity type held in a field (level data such as `object_target`).
using TypeRef = const TypeInfo*;

enum class FieldKind { Number, Flag, Text, Type };

// A level-data value as read from a room file. Type references are kept by name until applied.
using FieldValue = std::variant<double, bool, std::string>;

struct FieldDecl {
    std::string name;
    FieldKind kind = FieldKind::Number;
    FieldValue fallback; // the default
    std::function<void(Entity&, const FieldValue&)> set;
    std::function<FieldValue(const Entity&)> get;
};

struct TypeInfo {
    std::string name;
    std::string parent_name;
    const TypeInfo* parent = nullptr;
    int index = -1;
    std::function<std::unique_ptr<Entity>()> make;
    std::vector<FieldDecl> own_fields;
    std::string sprite_name; // default sprite ("" = none)
    std::string mask_name;   // default collision mask ("" = the sprite)
    std::vector<std::string> collide_names;
    bool persistent = false;
    bool receives_async = false;

    // Filled by the registry's finalize step.
    std::vector<const TypeInfo*> ancestors; // self first, then parent, grandparent...
    std::vector<const FieldDecl*> fields;   // merged: a child's declaration replaces its parent's
    std::vector<const TypeInfo*> collides;  // own and inherited collision targets
    SpriteId sprite = no_sprite;
    SpriteId mask = no_sprite;

    bool is_a(const TypeInfo& other) const;
    const FieldDecl* field(const std::string& name) const;
};

class TypeRegistry {
  public:
    TypeInfo& add(std::string name, std::string parent);
    const TypeInfo* find(const std::string& name) const;
    const TypeInfo& get(const std::string& name) const; // throws std::out_of_range
    // Resolves parents, merged fields and collision targets; resolves sprite names against the sprite
    // table. Safe to call again after more types or sprites were added.
    void finalize();
    int count() const { return static_cast<int>(types_.size()); }
    const TypeInfo& at(int index) const { return *types_[index]; }
    bool finalized() const { return finalized_; }

  private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> by_name_;
    bool finalized_ = false;
};

TypeRegistry& types();

template <class T> struct TypeTag { static inline TypeInfo* info = nullptr; };

[[noreturn]] void unregistered_type(const char* cpp_name);

// The registered type of the class T (a class that was never registered with RT_TYPE is a programming
// error, reported by name).
template <class T> const TypeInfo& type_of() {
    if (!TypeTag<T>::info) unregistered_type(typeid(T).name());
    return *TypeTag<T>::info;
}

namespace detail {
template <class M> constexpr FieldKind kind_of() {
    if constexpr (std::is_same_v<M, bool>)
        return FieldKind::Flag;
    else if constexpr (std::is_same_v<M, std::string>)
        return FieldKind::Text;
    else if constexpr (std::is_same_v<M, TypeRef>)
        return FieldKind::Type;
    else
        return FieldKind::Number;
}
void assign_field(Entity& e, bool& slot, const FieldValue& v);
void assign_field(Entity& e, double& slot, const FieldValue& v);
void assign_field(Entity& e, int& slot, const FieldValue& v);
void assign_field(Entity& e, std::string& slot, const FieldValue& v);
void assign_field(Entity& e, TypeRef& slot, const FieldValue& v);
FieldValue read_field(bool v);
FieldValue read_field(double v);
FieldValue read_field(int v);
FieldValue read_field(const std::string& v);
FieldValue read_field(TypeRef v);
} // namespace detail

// Declares the parts of a type inside its registration block (see RT_TYPE).
template <class T> class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // A level-data field bound to a member (of T or a base of T). A child declaring a name its parent
    // declared replaces the parent's declaration, default included.
    template <class M, class Owner>
    TypeBuilder& field(const std::string& name, M Owner::*member, FieldValue def) {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldDecl d;
        d.name = name;
        d.kind = detail::kind_of<M>();
        if (d.kind == FieldKind::Number && std::holds_alternative<bool>(def))
            def = std::get<bool>(def) ? 1.0 : 0.0;
        d.fallback = std::move(def);
        d.set = [member](Entity& e, const FieldValue& v) {
            detail::assign_field(e, static_cast<T&>(e).*member, v);
        };
        d.get = [member](const Entity& e) { return detail::read_field(static_cast<const T&>(e).*member); };
        for (auto& f : info_.own_fields)
            if (f.name == name) {
                f = std::move(d);
                return *this;
            }
        info_.own_fields.push_back(std::move(d));
        return *this;
    }
    TypeBuilder& sprite(const std::string& name) {
        info_.sprite_name = name;
        return *this;
    }
    TypeBuilder& mask(const std::string& name) {
        info_.mask_name = name;
        return *this;
    }
    // This type has a collision handler for members of `other` (a type or category).
    TypeBuilder& collides(const std::string& other) {
        info_.collide_names.push_back(other);
        return *this;
    }
    TypeBuilder& persistent() {
        info_.persistent = true;
        return *this;
    }
    // Asynchronous results (saves, loads, pads, system events) are delivered to this type.
    TypeBuilder& receives_async() {
        info_.receives_async = true;
        return *this;
    }

  private:
    TypeInfo& info_;
};

template <class T> struct Registrar {
    Registrar(const char* name, const char* parent, void (*declare)(TypeBuilder<T>&)) {
        TypeInfo& info = types().add(name, parent ? parent : "");
        info.make = [] { return std::unique_ptr<Entity>(new T()); };
        TypeTag<T>::info = &info;
        TypeBuilder<T> builder(info);
        declare(builder);
    }
};

} // namespace rt

// Registers the entity class T under its own name with the given parent type name (or nullptr), and
// opens the block that declares its fields:
//   RT_TYPE(saw, "hazards") { t.field("path_string", &saw::path_string, std::string("empty")); }
#define RT_TYPE(T, PARENT)                                                                                   \
    static void rt_declare_##T(::rt::TypeBuilder<T>& t);                                                     \
    static const ::rt::Registrar<T> rt_registrar_##T(#T, PARENT, &rt_declare_##T);                           \
    static void rt_declare_##T([[maybe_unused]] ::rt::TypeBuilder<T>& t)
