#pragma once
// The type registry: every entity type, its parent type (categories are parents), its factory, its
// default sprite, the types it has collision handlers for, and the level-data fields a room may set.
#include "runtime/sprite.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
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

// A class of the entity hierarchy that holds code and fields several registered types share but is never
// made by name (`moving_platform`, `crate_base`); marked with RT_CODE_BASE beside its class.
struct CodeBaseInfo {
    const char* name;
    bool (*holds)(const Entity&); // the C++ test, for the hierarchy check only
};

struct TypeInfo {
    std::string name;
    TypeInfo* const* parent_slot = nullptr; // where the parent class's registration lands (null: none)
    const char* parent_class = "";          // the parent class's C++ name, for messages
    const TypeInfo* parent = nullptr;
    int index = -1;
    std::function<std::unique_ptr<Entity>()> make;
    std::vector<FieldDecl> own_fields;
    std::string sprite_name; // default sprite ("" = none)
    std::string mask_name;   // default collision mask ("" = the sprite)
    std::vector<std::string> collide_names;
    std::vector<TypeInfo* const*> collide_classes; // where their registrations land
    bool persistent = false;
    bool receives_async = false;
    // Which per-frame handlers the class has of its own (set at registration): a phase passes over the
    // members whose class keeps the empty one. A type registered without its class keeps them all.
    bool has_begin_step = true, has_step = true, has_end_step = true, has_alarm = true,
         has_animation_end = true, has_collision = true, has_frame_end = true;
    std::vector<const CodeBaseInfo*> own_code_bases; // between this class and its registered parent
    bool (*holds)(const Entity&) = nullptr;          // the C++ test, for the hierarchy check only

    // Filled by the registry's finalize step.
    std::vector<const TypeInfo*> ancestors;      // self first, then parent, grandparent...
    std::vector<const FieldDecl*> fields;        // merged: a child's declaration replaces its parent's
    std::vector<const TypeInfo*> collides;       // own and inherited collision targets
    std::vector<const CodeBaseInfo*> code_bases; // own and inherited
    SpriteId sprite = no_sprite;
    SpriteId mask = no_sprite;

    bool is_a(const TypeInfo& other) const;
    bool has_code_base(const CodeBaseInfo& base) const;
    const FieldDecl* field(const std::string& name) const;
};

class TypeRegistry {
  public:
    TypeInfo& add(std::string name);
    const TypeInfo* find(const std::string& name) const;
    const TypeInfo& get(const std::string& name) const; // throws std::out_of_range
    // Resolves parents, merged fields and collision targets; resolves sprite names against the sprite
    // table. Safe to call again after more types or sprites were added.
    void finalize();
    int count() const { return static_cast<int>(types_.size()); }
    const TypeInfo& at(int index) const { return *types_[index]; }
    bool finalized() const { return finalized_; }

    void add_code_base(const CodeBaseInfo& base) { code_bases_.push_back(&base); }
    const std::vector<const CodeBaseInfo*>& code_bases() const { return code_bases_; }
    // Where the registry and the C++ classes disagree on what is a what (a type naming a parent that
    // skips a registered class between them, say), one line each; empty when they agree. Makes one
    // entity of every type. Call after finalize.
    std::vector<std::string> hierarchy_faults() const;

  private:
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::vector<const CodeBaseInfo*> code_bases_;
    std::unordered_map<std::string, TypeInfo*> by_name_;
    bool finalized_ = false;
};

TypeRegistry& types();

// The values a room may give a number field, checked with the room before it is entered (the room is
// refused by the field's name otherwise).
struct FieldBound {
    double lo = 0, hi = 0;
    bool whole = false; // a count or a number: whole values only
    // A length: when above 0, the top of the range is the room's larger side counted in units of this
    // many pixels, and `hi` is unused.
    double room_unit = 0;
};

// Bounds by field name: for the field of every type, or of one type and the types made from it (which
// comes first). A number field without one takes any value a room file can hold.
class FieldBounds {
  public:
    void add(const std::string& field, FieldBound bound, const std::string& type = "");
    const FieldBound* find(const TypeInfo& type, const std::string& field) const;

  private:
    std::map<std::pair<std::string, std::string>, FieldBound> bounds_; // by (type or "", field)
};

FieldBounds& field_bounds();

template <class T> struct TypeTag { static inline TypeInfo* info = nullptr; };

// What the registry knows of a C++ class at compile time: a registered class (or Entity) unless
// RT_CODE_BASE marks it as a code-only base.
template <class T> struct ClassTraits { static constexpr bool code_only = false; };

[[noreturn]] void unregistered_type(const char* cpp_name);

// The registered type of the class T (a class that was never registered with RT_TYPE is a programming
// error, reported by name).
template <class T> const TypeInfo& type_of() {
    static_assert(!ClassTraits<T>::code_only, "a code-only base has no type of its own: test it with is<>()");
    if (!TypeTag<T>::info) unregistered_type(typeid(T).name());
    return *TypeTag<T>::info;
}

// A type named where its class cannot be seen: from a folder earlier than the one that builds it, or
// before it is built at all. Declare one at namespace scope; it resolves by name on use, and a test
// resolves every handle (all()), so a misspelt name fails there rather than as a silent miss in play.
class LateType {
  public:
    explicit LateType(const char* name);
    LateType(const LateType&) = delete;
    LateType& operator=(const LateType&) = delete;
    const char* name() const { return name_; }
    const TypeInfo* find() const;      // null while no type of that name is registered
    const TypeInfo& operator*() const; // throws std::out_of_range naming the type when none is
    const TypeInfo* operator->() const { return &**this; }
    static const std::vector<const LateType*>& all();

  private:
    const char* name_;
    mutable const TypeInfo* found_ = nullptr;
};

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
    template <class Other> TypeBuilder& collides() { return collides(&TypeTag<Other>::info); }
    // The same, for a class known by where its registration lands.
    TypeBuilder& collides(TypeInfo* const* other) {
        info_.collide_classes.push_back(other);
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

namespace detail {
// Where the registration of P's nearest registered class lands (null when P is Entity), passing code-only
// bases on the way into `bases`.
template <class P> TypeInfo* const* registered_slot(std::vector<const CodeBaseInfo*>& bases) {
    if constexpr (std::is_same_v<P, Entity>)
        return nullptr;
    else if constexpr (ClassTraits<P>::code_only) {
        bases.push_back(&ClassTraits<P>::info);
        return registered_slot<typename ClassTraits<P>::parent>(bases);
    } else
        return &TypeTag<P>::info;
}
} // namespace detail

namespace detail {
template <class M> struct member_class;
template <class C, class F> struct member_class<F C::*> { using type = C; };
} // namespace detail

// Whether the class T, or a class between it and Entity, declares the handler H: &T::H then names that
// class's member rather than Entity's. One that cannot be named from here was declared again (out of
// reach or overloaded), so it counts as declared.
#define RT_DECLARES_HANDLER(T, H)                                                                            \
    [] {                                                                                                     \
        if constexpr (requires { &T::H; })                                                                   \
            return !std::is_same_v<typename ::rt::detail::member_class<decltype(&T::H)>::type,               \
                                   ::rt::Entity>;                                                            \
        else                                                                                                 \
            return true;                                                                                     \
    }()

template <class T, class Parent> struct Registrar {
    static_assert(std::is_base_of_v<Parent, T> && !std::is_same_v<Parent, T>,
                  "an entity type's parent must be a base class of it");
    static_assert(!ClassTraits<T>::code_only, "a code-only base is not registered");
    Registrar(const char* name, void (*declare)(TypeBuilder<T>&)) {
        TypeInfo& info = types().add(name);
        info.parent_slot = detail::registered_slot<Parent>(info.own_code_bases);
        info.parent_class = typeid(Parent).name();
        info.make = [] { return std::unique_ptr<Entity>(new T()); };
        info.holds = [](const Entity& e) { return dynamic_cast<const T*>(&e) != nullptr; };
        info.has_begin_step = RT_DECLARES_HANDLER(T, on_begin_step);
        info.has_step = RT_DECLARES_HANDLER(T, on_step);
        info.has_end_step = RT_DECLARES_HANDLER(T, on_end_step);
        info.has_alarm = RT_DECLARES_HANDLER(T, on_alarm);
        info.has_animation_end = RT_DECLARES_HANDLER(T, on_animation_end);
        info.has_collision = RT_DECLARES_HANDLER(T, on_collision);
        info.has_frame_end = RT_DECLARES_HANDLER(T, on_frame_end);
        TypeTag<T>::info = &info;
        TypeBuilder<T> builder(info);
        declare(builder);
    }
};

struct CodeBaseRegistrar {
    explicit CodeBaseRegistrar(const CodeBaseInfo& base) { types().add_code_base(base); }
};

} // namespace rt

// Registers the entity class T under its own name, with the class it derives from as its parent
// (rt::Entity for none; a code-only base stands for its own parent), and opens the block that declares
// its fields:
//   RT_TYPE(saw, hazards) { t.field("path_string", &saw::path_string, std::string("empty")); }
#define RT_TYPE(T, PARENT)                                                                                   \
    static void rt_declare_##T(::rt::TypeBuilder<T>& t);                                                     \
    static const ::rt::Registrar<T, PARENT> rt_registrar_##T(#T, &rt_declare_##T);                           \
    static void rt_declare_##T([[maybe_unused]] ::rt::TypeBuilder<T>& t)

// Marks the class B, derived from PARENT, as a code-only base: a base that holds code and fields but is
// never made by name. Write it at global scope right after B's class; `is<B>()` and `as<B>()` then test
// through the registry whether an entity's class derives from B.
#define RT_CODE_BASE(B, PARENT)                                                                              \
    template <> struct rt::ClassTraits<B> {                                                                  \
        static_assert(std::is_base_of_v<PARENT, B> && !std::is_same_v<PARENT, B>,                            \
                      "a code-only base's parent must be a base class of it");                               \
        static constexpr bool code_only = true;                                                              \
        using parent = PARENT;                                                                               \
        static inline const ::rt::CodeBaseInfo info{                                                         \
            #B, [](const ::rt::Entity& e) { return dynamic_cast<const B*>(&e) != nullptr; }};                \
    };                                                                                                       \
    inline const ::rt::CodeBaseRegistrar rt_code_base_##B(::rt::ClassTraits<B>::info)
