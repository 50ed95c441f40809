#include "runtime/world.h"

#include "runtime/data_dir.h"
#include "runtime/ini.h"
#include "runtime/log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

namespace rt {

namespace {
World* g_current = nullptr;
std::vector<World*> g_worlds; // live worlds, oldest first
std::uint64_t g_next_serial = 1;

std::string rooms_folder() {
    return data_path("data/rooms");
}
} // namespace

World& World::current() {
    if (!g_current) throw std::logic_error("no world is running");
    return *g_current;
}

bool World::has_current() {
    return g_current != nullptr;
}

World* World::by_serial(std::uint64_t serial) {
    if (serial == 0) return nullptr;
    if (g_current && g_current->serial_ == serial) return g_current;
    for (World* w : g_worlds)
        if (w->serial_ == serial) return w;
    return nullptr;
}

void queue_shape_change(World& w, Entity& e) {
    w.shape_changes_.push_back(&e);
}

void note_alarm_set(Entity& e) {
    if (e.world_) e.world_->list_alarms(e);
}

void World::list_alarms(Entity& e) {
    if (e.alarm.listed_) return;
    e.alarm.listed_ = true;
    if (alarmed_.empty() || alarmed_.back()->seq_ < e.seq_) {
        alarmed_.push_back(&e);
        return;
    }
    auto pos = std::lower_bound(alarmed_.begin(), alarmed_.end(), e.seq_,
                                [](const Entity* x, std::uint64_t s) { return x->seq_ < s; });
    alarmed_.insert(pos, &e);
    ++alarmed_inserts_;
}

World::World() : World(Options{}) {}

World::World(Options options)
    : run_seed_(options.seed), random_(options.seed),
      save_area_(options.storage ? std::move(options.storage) : std::make_unique<MemoryStorage>()),
      draw_(options.draw) {
    if (!types().finalized()) types().finalize();
    by_type_.resize(static_cast<std::size_t>(types().count()));
    rooms_.set_folder(rooms_folder());
    index_.reset(room_width_, room_height_);
    serial_ = g_next_serial++;
    g_worlds.push_back(this);
    g_current = this;
}

World::~World() {
    // Entities may touch the world in their destructors; keep it current until they are gone, then give
    // the current world back (or, when this one was current, the newest remaining world).
    World* was = g_current;
    g_current = this;
    owned_.clear();
    std::erase(g_worlds, this);
    g_current = was != this ? was : (g_worlds.empty() ? nullptr : g_worlds.back());
}

const std::vector<std::string>& World::phase_names() {
    static const std::vector<std::string> names = {"begin step", "alarms",     "input",    "step",
                                                   "motion",     "collisions", "end step", "animation",
                                                   "draw",       "draw gui",   "frame end"};
    return names;
}

// --- entities --------------------------------------------------------------------------------------------

const std::vector<Entity*>* World::list_of(const TypeInfo& t) const {
    if (t.index < 0 || t.index >= static_cast<int>(by_type_.size())) return nullptr;
    return &by_type_[static_cast<std::size_t>(t.index)];
}

void World::apply_defaults(Entity& e) {
    for (const FieldDecl* f : e.type_->fields)
        f->set(e, f->fallback);
}

void World::apply_record(Entity& e, const InstanceData& d) {
    e.image_xscale = d.xscale;
    e.image_yscale = d.yscale;
    e.image_angle = d.angle;
    for (const auto& [name, value] : d.fields) {
        const FieldDecl* f = e.type_->field(name);
        if (f) f->set(e, value); // validated before the room was entered
    }
}

Entity* World::make(const TypeInfo& t, double x, double y, double depth, Layer* layer,
                    const InstanceData* data) {
    if (!t.make) throw std::logic_error("entity type " + t.name + " has no factory");
    check_not_drawing("created an entity");
    if (t.index >= static_cast<int>(by_type_.size())) by_type_.resize(static_cast<std::size_t>(t.index) + 1);
    std::unique_ptr<Entity> up = t.make();
    Entity* e = up.get();
    e->type_ = &t;
    e->id_ = next_id_++;
    e->seq_ = next_seq_++;
    e->x = e->xstart = e->xprevious = x;
    e->y = e->ystart = e->yprevious = y;
    e->depth = depth;
    e->layer_ = layer;
    e->sprite_index = t.sprite;
    e->mask_index = t.mask;
    e->persistent = t.persistent;
    apply_defaults(*e);
    if (data) apply_record(*e, *data);
    e->world_ = this; // from here on, changes of its box and alarms reach the world
    if (e->alarm.any_set()) list_alarms(*e);
    owned_.push_back(std::move(up));
    order_.push_back(e);
    by_id_.put(e->id_, e);
    for (const TypeInfo* a : t.ancestors)
        by_type_[static_cast<std::size_t>(a->index)].push_back(e);
    for (int r = 0; r < roster_count; ++r)
        if (on_roster(t, r)) rosters_[static_cast<std::size_t>(r)].push_back(e);
    index_.add(*e);
    return e;
}

void World::finish_create(Entity& e) {
    if (e.created_ || !e.alive_) return;
    e.created_ = true;
    e.on_create();
}

Entity* World::create(const TypeInfo& t, double x, double y, double depth) {
    Entity* e = make(t, x, y, depth, nullptr, nullptr);
    finish_create(*e);
    return e;
}

Entity* World::create_on_layer(const TypeInfo& t, double x, double y, const std::string& layer_name) {
    Layer* l = layer(layer_name);
    Entity* e = make(t, x, y, l ? l->depth() : 0.0, l, nullptr);
    finish_create(*e);
    return e;
}

bool World::exists(const Entity* e) const {
    if (!e) return false;
    for (const auto& p : owned_)
        if (p.get() == e) return e->alive();
    return false;
}

Entity* World::change_type(Entity& old, const TypeInfo& to, bool run_create) {
    if (!old.alive_) return nullptr;
    check_not_drawing("changed an entity's type");
    std::unique_ptr<Entity> up = to.make();
    Entity* n = up.get();
    n->take_builtins(old);
    n->type_ = &to;
    n->created_ = false;
    if (to.sprite != no_sprite) n->sprite_index = to.sprite;
    n->mask_index = to.mask;
    apply_defaults(*n);
    // The old object is retired without its destroy handler and freed after the frame. Its field tweens
    // drove members of the old object; moves, fades and the like carry over to the new one.
    old.alive_ = false;
    index_.remove(old);
    tweens_.end_field_tweens(old.id_);
    for (auto& p : order_)
        if (p == &old) p = n;
    by_id_.put(n->id_, n);
    for (const TypeInfo* a : old.type_->ancestors) {
        auto& list = by_type_[static_cast<std::size_t>(a->index)];
        std::erase(list, &old);
    }
    for (const TypeInfo* a : to.ancestors) {
        auto& list = by_type_[static_cast<std::size_t>(a->index)];
        auto pos = std::lower_bound(list.begin(), list.end(), n->seq_,
                                    [](const Entity* x, std::uint64_t s) { return x->seq_ < s; });
        list.insert(pos, n);
    }
    // The new object takes the old one's place on the rosters of its handlers; one that leaves a roster
    // stays there, retired, until it is freed.
    for (int r = 0; r < roster_count; ++r) {
        if (!on_roster(to, r)) continue;
        auto& list = rosters_[static_cast<std::size_t>(r)];
        auto pos = std::lower_bound(list.begin(), list.end(), n->seq_,
                                    [](const Entity* x, std::uint64_t s) { return x->seq_ < s; });
        auto at = pos;
        while (at != list.end() && (*at)->seq_ == n->seq_ && *at != &old)
            ++at;
        if (at != list.end() && *at == &old) {
            *at = n;
        } else {
            list.insert(pos, n);
            ++roster_inserts_;
        }
    }
    if (n->alarm.any_set()) list_alarms(*n);
    owned_.push_back(std::move(up));
    doomed_.push_back(&old);
    index_.add(*n);
    if (run_create)
        finish_create(*n);
    else
        n->created_ = true;
    return n;
}

void World::move_to_layer(Entity& e, const std::string& layer_name) {
    Layer* l = layer(layer_name);
    if (!l) return;
    e.layer_ = l;
    e.depth = l->depth();
}

Entity* World::find(int id) const {
    Entity* const* e = by_id_.find(id);
    return e ? *e : nullptr;
}

void World::remove_from_lists(Entity& e) {
    check_not_drawing("destroyed an entity");
    index_.remove(e);
    by_id_.erase(e.id_);
    doomed_.push_back(&e);
}

std::vector<Entity*> World::live_entities() const {
    std::vector<Entity*> out;
    for (Entity* e : order_)
        if (e->alive()) out.push_back(e);
    return out;
}

int World::count(const TypeInfo& t) const {
    int n = 0;
    for (Entity* e : all(t)) {
        (void)e;
        ++n;
    }
    return n;
}

Entity* World::nearest(double px, double py, const TypeInfo& t, const Entity* skip) const {
    Entity* best = nullptr;
    double best_d = 0;
    for (Entity* e : all(t)) {
        if (e == skip) continue;
        double d = std::hypot(e->x - px, e->y - py);
        if (!best || d < best_d) {
            best = e;
            best_d = d;
        }
    }
    return best;
}

void World::user_event_all(const TypeInfo& t, int n) {
    std::vector<Entity*> targets = all(t).to_vector();
    for (Entity* e : targets)
        if (e->active()) e->on_user(n);
}

// --- collision -----------------------------------------------------------------------------------------

// Calls f(Entity&) for every active member of t but not_me whose box overlaps b, in no set order.
template <class F>
void World::each_meeting(const Box& b, const TypeInfo& t, const Entity* not_me, F&& f) const {
    if (!b.valid() || t.index < 0 || t.index >= static_cast<int>(by_type_.size())) return;
    const std::vector<Entity*>& members = by_type_[static_cast<std::size_t>(t.index)];
    if (members.empty()) return;
    if (!use_index_) {
        for (Entity* o : members)
            if (o != not_me && o->active() && b.overlaps(o->box())) f(*o);
        return;
    }
    if (!shape_changes_.empty()) index_.refresh(shape_changes_);
    index_.visit(t, members, b, [&](Entity& o) {
        if (&o != not_me && o.active()) f(o);
    });
}

namespace {
bool before(const Entity* a, const Entity* b) {
    return a->order() < b->order();
}
} // namespace

Entity* World::box_meeting(const Box& b, const TypeInfo& t, const Entity* not_me, const Skip& skip) const {
    // The first member met in instance order that the skip test lets count.
    Entity* first = nullptr;
    each_meeting(b, t, not_me, [&](Entity& o) {
        if ((!first || before(&o, first)) && !(skip && skip(o))) first = &o;
    });
    return first;
}

std::vector<Entity*> World::box_meeting_all(const Box& b, const TypeInfo& t, const Entity* not_me) const {
    std::vector<Entity*> out;
    each_meeting(b, t, not_me, [&](Entity& o) { out.push_back(&o); });
    std::sort(out.begin(), out.end(), before);
    return out;
}

Entity* World::place(const Entity& e, double dx, double dy, const TypeInfo& t, const Skip& skip) const {
    return box_meeting(e.box(dx, dy), t, &e, skip);
}

std::vector<Entity*> World::place_all(const Entity& e, double dx, double dy, const TypeInfo& t,
                                      const Skip& skip) const {
    std::vector<Entity*> out = box_meeting_all(e.box(dx, dy), t, &e);
    if (skip) std::erase_if(out, [&](Entity* o) { return skip(*o); });
    return out;
}

Entity* World::point_meeting(double px, double py, const TypeInfo& t, const Entity* not_me) const {
    int ix = static_cast<int>(std::floor(px)), iy = static_cast<int>(std::floor(py));
    return box_meeting(Box{ix, iy, ix, iy}, t, not_me);
}

Entity* World::rectangle_meeting(double x1, double y1, double x2, double y2, const TypeInfo& t,
                                 const Entity* not_me) const {
    Box b{static_cast<int>(std::floor(std::min(x1, x2))), static_cast<int>(std::floor(std::min(y1, y2))),
          static_cast<int>(std::floor(std::max(x1, x2))), static_cast<int>(std::floor(std::max(y1, y2)))};
    return box_meeting(b, t, not_me);
}

// --- activation ----------------------------------------------------------------------------------------

void World::deactivate_all(const std::function<bool(const Entity&)>& keep, bool keep_tweens) {
    check_not_drawing("deactivated entities");
    for (Entity* e : order_)
        if (e->alive_ && !(keep && keep(*e))) e->active_ = false;
    tweens_.active = keep_tweens;
}

void World::activate_all() {
    check_not_drawing("activated entities");
    for (Entity* e : order_)
        if (e->alive_) e->active_ = true;
    tweens_.active = true;
}

void World::set_active(Entity& e, bool on) {
    check_not_drawing(on ? "activated entities" : "deactivated entities");
    e.active_ = on;
}

void World::activate_type(const TypeInfo& t) {
    check_not_drawing("activated entities");
    if (const auto* list = list_of(t))
        for (Entity* e : *list)
            e->active_ = true;
}

// --- layers ----------------------------------------------------------------------------------------------

Layer* World::layer(const std::string& name) {
    // Most lookups ask for the layer asked for last (collisions with the tiles, by name, every frame).
    if (layer_memo_ < layers_.size() && layers_[layer_memo_]->name() == name)
        return layers_[layer_memo_].get();
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i]->name() == name) {
            layer_memo_ = i;
            return layers_[i].get();
        }
    return nullptr;
}

std::vector<Layer*> World::layers() {
    std::vector<Layer*> out;
    for (auto& l : layers_)
        out.push_back(l.get());
    return out;
}

void World::layer_set_visible(const std::string& name, bool visible) {
    if (Layer* l = layer(name)) l->data.visible = visible;
}

Layer* World::layer_create(const std::string& name, double depth) {
    if (Layer* l = layer(name)) return l;
    auto l = std::make_unique<Layer>();
    l->data.name = name;
    l->data.kind = LayerKind::Instances;
    l->data.depth = depth;
    l->id = static_cast<int>(layers_.size()) + 1;
    layers_.push_back(std::move(l));
    return layers_.back().get();
}

double World::layer_depth(const std::string& name) const {
    for (auto& l : layers_)
        if (l->name() == name) return l->depth();
    return 0;
}

int World::tile_at_pixel(const std::string& layer_name, double px, double py) {
    Layer* l = layer(layer_name);
    return l ? l->tile_at_pixel(px, py) : 0;
}

// --- rooms -----------------------------------------------------------------------------------------------

namespace {

// A number a room gives a field, within the field's bound (a flag given to a number field counts as 1 or 0).
void check_bound(const RoomData& room, const TypeInfo& type, const std::string& field,
                 const FieldValue& value, const std::string& where) {
    const FieldBound* b = field_bounds().find(type, field);
    if (!b) return;
    const double* d = std::get_if<double>(&value);
    const double v = d ? *d : (std::get<bool>(value) ? 1 : 0);
    double hi = b->room_unit > 0 ? std::max(room.width, room.height) / b->room_unit : b->hi;
    if (b->whole) hi = std::floor(hi);
    if (v >= b->lo && v <= hi && (!b->whole || v == std::floor(v))) return;
    throw RoomError(
        where + ": field \"" + field + "\" must be " + (b->whole ? "a whole number" : "a number") + " from " +
        number_text(b->lo) + " to " + number_text(hi) +
        (b->room_unit > 0 ? " (the room's larger side in steps of " + number_text(b->room_unit) + " px)"
                          : ""));
}

} // namespace

void World::validate_room(const RoomData& room) const {
    for (const auto& layer : room.layers) {
        int index = 0;
        for (const auto& inst : layer.instances) {
            std::string where =
                "room " + room.name + ": instance " + std::to_string(index) + " (" + inst.type + ")";
            const TypeInfo* t = types().find(inst.type);
            if (!t || !t->make) throw RoomError(where + ": unknown entity type");
            std::unique_ptr<Entity> probe;
            for (const auto& [name, value] : inst.fields) {
                const FieldDecl* f = t->field(name);
                if (!f) throw RoomError(where + ": unknown field \"" + name + "\"");
                if (!probe) probe = t->make();
                try {
                    f->set(*probe, value);
                } catch (const std::invalid_argument& e) {
                    throw RoomError(where + ": field \"" + name + "\": " + e.what());
                }
                if (f->kind == FieldKind::Number) check_bound(room, *t, name, value, where);
            }
            ++index;
        }
    }
}

bool World::start_room(const std::string& name) {
    try {
        enter_room(name);
        return true;
    } catch (const RoomError& e) {
        last_error_ = e.what();
        debug_log(last_error_);
        return false;
    }
}

void World::goto_room(const std::string& name) {
    check_not_drawing("changed room");
    pending_room_ = name;
}
void World::restart_room() {
    check_not_drawing("changed room");
    pending_room_ = room_name_;
}

// A room that cannot be entered leaves the screen as it was, often under a cover that waits for the
// next room; the fallback room starts afresh instead, and without one left the world gives up.
void World::refuse_room_change(const std::string& name, const std::string& why) {
    last_error_ = why;
    debug_log("room change to " + name + " refused: " + why);
    std::string fallback = fallback_rule_ ? fallback_rule_(room_name_) : std::string();
    if (fallback.empty()) fallback = fallback_room_;
    if (fallback.empty()) return;
    if (fallback != name) {
        debug_log("entering " + fallback + " instead of " + name);
        try {
            enter_room(fallback);
            activate_all(); // a fresh start: what a freeze left asleep wakes with it
            return;
        } catch (const RoomError& e) {
            last_error_ = e.what();
            debug_log(last_error_);
        }
    }
    exit_code_ = 1;
    exit_message_ = "cannot enter room " + name + ", nor " + fallback + " in its place: " + last_error_;
    debug_log(exit_message_);
    exit_requested_ = true;
}

void World::enter_room(const std::string& name) {
    const RoomData& room = rooms_.get(name);
    validate_room(room);

    // End the room: room-end handlers, then every entity that does not persist goes, without destroy
    // handlers.
    std::vector<Entity*> snapshot = order_;
    for (Entity* e : snapshot)
        if (e->active()) e->on_room_end();
    for (Entity* e : order_)
        if (e->alive_ && !e->persistent) {
            e->alive_ = false;
            remove_from_lists(*e);
        }
    collect_garbage();
    // Each room draws its numbers afresh from the run's seed: the same at its first frame whatever rooms
    // came before it.
    random_.set_seed(run_seed_);

    // Persistent entities move to the new room's layer of the same name (made when the room lacks it).
    std::vector<std::pair<Entity*, std::pair<std::string, double>>> moving;
    for (Entity* e : order_)
        if (e->alive_ && e->layer_) moving.push_back({e, {e->layer_->name(), e->layer_->depth()}});
    layers_.clear();
    layer_memo_ = 0;
    for (const auto& ld : room.layers) {
        auto l = std::make_unique<Layer>();
        l->data = ld;
        l->data.instances.clear();
        l->id = static_cast<int>(layers_.size()) + 1;
        if (!ld.sprite.empty()) l->sprite = sprites().require(ld.sprite);
        if (!ld.tileset.empty()) l->tileset = sprites().require(ld.tileset);
        for (const auto& [tile, group] : ld.autotile) {
            const auto& groups = sprites().get(l->tileset).autotile;
            if (auto g = groups.find(group); g != groups.end())
                l->autotile[tile] = g->second;
            else
                debug_log().write("room " + name + ": tile set " + ld.tileset + " has no autotile group " +
                                  group);
        }
        layers_.push_back(std::move(l));
    }
    for (auto& [e, where] : moving)
        e->layer_ = layer_create(where.first, where.second);
    room_name_ = name;
    room_width_ = room.width;
    room_height_ = room.height;
    room_colour_ = room.colour;
    index_.reset(room_width_, room_height_);
    room_history_.push_back(name);
    view_.x = view_.y = 0;
    pending_room_.reset();

    // Every placed instance is made and given its record before any create handler of the room runs.
    std::vector<Entity*> placed;
    placed_from_ = next_id_;
    for (std::size_t li = 0; li < room.layers.size(); ++li) {
        const auto& ld = room.layers[li];
        for (const auto& inst : ld.instances)
            placed.push_back(
                make(types().get(inst.type), inst.x, inst.y, ld.depth, layers_[li].get(), &inst));
    }
    placed_to_ = next_id_;
    for (Entity* e : placed)
        finish_create(*e);
    snapshot = order_;
    for (Entity* e : snapshot)
        if (e->active()) e->on_room_start();
}

void World::collect_garbage() {
    if (doomed_.empty()) return;
    // Every entity that died since the last collection is doomed, so the lists are sifted by address
    // (without reading every live entity), and only the type lists of the doomed entities' types. The
    // addresses are copied: destructors that run while the entities are freed may touch the world.
    std::vector<Entity*> doomed = doomed_;
    std::sort(doomed.begin(), doomed.end());
    // A bit per hashed address answers "not doomed" for nearly every live entity with one load; only
    // the rest are looked for among the doomed.
    constexpr int filter_bits = 4096;
    std::array<std::uint64_t, filter_bits / 64> filter{};
    auto bit = [](const Entity* e) {
        return static_cast<unsigned>((reinterpret_cast<std::uintptr_t>(e) >> 4) * 0x9E3779B97F4A7C15ull >>
                                     52);
    };
    for (const Entity* e : doomed)
        filter[bit(e) / 64] |= std::uint64_t{1} << (bit(e) % 64);
    auto dead = [&](const Entity* e) {
        const unsigned b = bit(e);
        return (filter[b / 64] >> (b % 64) & 1) && std::binary_search(doomed.begin(), doomed.end(), e);
    };
    std::erase_if(shape_changes_, [](Entity* e) { return !e->alive_; });
    std::erase_if(order_, dead);
    std::vector<int> touched;
    for (const Entity* e : doomed)
        if (e->type_)
            for (const TypeInfo* a : e->type_->ancestors)
                touched.push_back(a->index);
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (int t : touched)
        if (t >= 0 && t < static_cast<int>(by_type_.size()))
            std::erase_if(by_type_[static_cast<std::size_t>(t)], dead);
    for (auto& list : rosters_)
        std::erase_if(list, dead);
    std::erase_if(alarmed_, dead);
    ++roster_inserts_;
    std::erase_if(owned_, [&](const std::unique_ptr<Entity>& e) { return dead(e.get()); });
    // Those that destructors destroyed while this pass freed the others wait for the next one.
    doomed_.erase(doomed_.begin(), doomed_.begin() + static_cast<std::ptrdiff_t>(doomed.size()));
}

// --- the frame -------------------------------------------------------------------------------------------

namespace {
// Entities lie apart in memory and a phase touches each one briefly: ask for the ones a few places on
// while this one is handled.
constexpr std::size_t look_ahead = 8;
inline void warm(const void* p) {
    __builtin_prefetch(p);
}
} // namespace

template <class F> void World::for_each_active(F&& f) {
    std::size_t n = order_.size();
    for (std::size_t i = 0; i < n && i < order_.size(); ++i) {
        if (i + look_ahead < order_.size()) {
            // The passes over every entity read the built-in fields of its first three cache lines.
            const char* next = reinterpret_cast<const char*>(order_[i + look_ahead]);
            warm(next);
            warm(next + 64);
            warm(next + 128);
        }
        Entity* e = order_[i];
        if (e->active()) f(*e);
    }
}

bool World::on_roster(const TypeInfo& t, int roster) {
    switch (roster) {
    case BeginStepRoster:
        return t.has_begin_step;
    case StepRoster:
        return t.has_step;
    case EndStepRoster:
        return t.has_end_step;
    default:
        return t.has_collision;
    }
}

// Visits the list's active members in instance order as for_each_active does: those that existed when
// the walk began, each seen as the object that holds its place at the time. When `inserts` changes in a
// visit (the list changed in the middle), the walk goes on after that place in instance order.
template <class W, class F>
void World::walk_in_order(std::vector<Entity*>& list, const std::uint64_t& inserts, W&& warm_next, F&& f) {
    const std::uint64_t newest = next_seq_;
    std::size_t i = 0;
    while (i < list.size()) {
        if (i + look_ahead < list.size()) warm_next(list[i + look_ahead]);
        Entity* e = list[i];
        const std::uint64_t seq = e->seq_;
        if (seq >= newest) break; // made during the walk: from here on every one is
        const std::uint64_t before = inserts;
        if (e->active()) f(*e);
        if (inserts == before) {
            ++i;
            continue;
        }
        i = static_cast<std::size_t>(
            std::upper_bound(list.begin(), list.end(), seq,
                             [](std::uint64_t s, const Entity* x) { return s < x->seq_; }) -
            list.begin());
    }
}

template <class F> void World::for_each_on_roster(Roster roster, F&& f) {
    walk_in_order(
        rosters_[static_cast<std::size_t>(roster)], roster_inserts_, [](const Entity* e) { warm(e); }, f);
}

void World::phase_begin_step() {
    for_each_active([](Entity& e) {
        e.xprevious = e.x;
        e.yprevious = e.y;
    });
    // Tweens move first, so every handler of the frame (alarms and input too) sees this frame's
    // positions, and a move started by an alarm lands after its full count of frames.
    tweens_.update(*this);
    for_each_on_roster(BeginStepRoster, [](Entity& e) { e.on_begin_step(); });
}

void World::phase_alarms() {
    auto count_down = [](Entity& e) {
        // Without branches: which alarms are set is no pattern a branch could predict.
        std::uint32_t due = 0;
        for (int i = 0; i < alarm_count; ++i) {
            double& a = e.alarm.v_[i];
            const bool counting = a > 0;
            const double next = a - 1;
            a = counting ? next : a;
            due |= static_cast<std::uint32_t>(counting && next <= 0) << i;
        }
        if (!due) return;
        for (int i = 0; i < alarm_count && e.active(); ++i) {
            // Still due: no earlier handler re-armed or cancelled it.
            double& a = e.alarm.v_[i];
            if ((due >> i & 1) && a <= 0 && a > -1) {
                a = -1;
                if (e.type_->has_alarm) e.on_alarm(i);
            }
        }
    };
    // Only entities with an alarm set are listed, in instance order; one whose alarm a handler sets joins
    // the list at its place, and is counted down in this pass if that place is still ahead.
    walk_in_order(
        alarmed_, alarmed_inserts_,
        [](const Entity* next) {
            warm(next);
            warm(next->alarm.begin());
            warm(next->alarm.end() - 1);
        },
        count_down);
    // Those with no alarm left set leave the list until one is set again.
    std::erase_if(alarmed_, [](Entity* e) {
        if (e->alive() && e->alarm.any_set()) return false;
        e->alarm.listed_ = false;
        return true;
    });
}

void World::phase_input() {
    for (auto [slot, arrived] : input_.take_pad_changes()) {
        AsyncEvent ev;
        ev.kind = AsyncKind::Gamepad;
        ev.event_type = arrived ? "gamepad discovered" : "gamepad lost";
        ev.pad_index = slot;
        async_queue_.push_back(std::move(ev));
    }
    for (auto& ev : save_area_.run_pending())
        async_queue_.push_back(std::move(ev));
    // Results wait while nothing that receives them is active (a freeze), so none is ever lost.
    while (!async_queue_.empty()) {
        std::vector<Entity*> receivers;
        for (Entity* e : order_)
            if (e->active() && e->type_->receives_async) receivers.push_back(e);
        if (receivers.empty()) break;
        AsyncEvent ev = std::move(async_queue_.front());
        async_queue_.pop_front();
        for (Entity* e : receivers)
            if (e->active()) e->on_async(ev);
    }
}

void World::phase_step() {
    for_each_on_roster(StepRoster, [](Entity& e) { e.on_step(); });
}

void World::phase_motion() {
    // Adding a zero speed leaves the position as it is (a negative zero stays, as it compares equal).
    for_each_active([](Entity& e) {
        if (e.hspeed != 0) e.x += e.hspeed;
        if (e.vspeed != 0) e.y += e.vspeed;
    });
}

void World::phase_collisions() {
    for_each_on_roster(CollisionRoster, [this](Entity& e) {
        if (e.type_->collides.empty()) return;
        for (const TypeInfo* target : e.type_->collides) {
            if (!list_of(*target)) continue;
            Box mine = e.box();
            if (!mine.valid()) return;
            // Most entities meet nothing: ask that first, without gathering and sorting.
            bool any = false;
            each_meeting(mine, *target, &e, [&any](Entity&) { any = true; });
            if (!any) continue;
            // The members met, in instance order. A handler may move, make or destroy entities, so after
            // each one the members after it are asked for again with the box as it is now.
            std::vector<Entity*> met = box_meeting_all(mine, *target, &e);
            while (!met.empty() && e.active()) {
                const std::uint64_t last = met.front()->order();
                e.on_collision(*met.front());
                met = box_meeting_all(e.box(), *target, &e);
                std::erase_if(met, [last](const Entity* m) { return m->order() <= last; });
            }
            if (!e.active()) return;
        }
    });
}

void World::phase_end_step() {
    for_each_on_roster(EndStepRoster, [](Entity& e) { e.on_end_step(); });
}

void World::phase_animation() {
    for_each_active([](Entity& e) {
        const Sprite* s = e.own_sprite();
        if (!s) return;
        double n = s->frames;
        e.image_index += e.image_speed * s->rate;
        if (e.image_index >= n) {
            // Past the end by less than a whole round, the subtraction is exact and the remainder's
            // result.
            e.image_index = e.image_index < 2 * n ? e.image_index - n : std::fmod(e.image_index, n);
            if (e.type_->has_animation_end) e.on_animation_end();
        } else if (e.image_index < 0) {
            e.image_index = std::fmod(e.image_index, n) + n;
            if (e.image_index >= n) e.image_index = 0;
            if (e.type_->has_animation_end) e.on_animation_end();
        }
    });
}

void World::phase_draw() {
    draw_room(nullptr);
}

void World::draw_room(bool (*keep)(const World&, const Entity&)) {
    if (canvas_.width() != view_.width || canvas_.height() != view_.height)
        canvas_.resize(view_.width, view_.height);
    canvas_.reset_target();
    canvas_.set_offset(0, 0);
    canvas_.clear_colour(room_colour_);
    canvas_.set_offset(view_.x, view_.y);

    struct Item {
        double depth;
        Layer* layer;
        Entity* entity;
    };
    std::vector<Item> items;
    items.reserve(order_.size() + layers_.size());
    for (auto& l : layers_)
        if (l->visible() && l->data.kind != LayerKind::Instances)
            items.push_back({l->depth(), l.get(), nullptr});
    for (Entity* e : order_)
        if (e->active() && e->visible && (!keep || keep(*this, *e))) items.push_back({e->depth, nullptr, e});
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.depth > b.depth; });

    // A layer's opacity (and a fully transparent layer) applies to its tiles, its image and its entities.
    auto opacity_of = [](const Layer* l) {
        if (!l) return 1.0;
        if (l->effect == "transparent") return 0.0;
        return l->data.alpha;
    };
    for (const Item& it : items) {
        if (it.entity) {
            Entity& e = *it.entity;
            if (!e.active() || !e.visible) continue;
            if (e.layer() && !e.layer()->visible()) continue;
            double a = opacity_of(e.layer());
            if (a <= 0) continue;
            canvas_.set_layer_opacity(a);
            drawing_ = &e;
            e.on_draw(canvas_);
            drawing_ = nullptr;
            canvas_.set_layer_opacity(1);
            continue;
        }
        Layer& l = *it.layer;
        double a = opacity_of(&l);
        if (a <= 0) continue;
        canvas_.set_layer_opacity(a);
        if (l.data.kind == LayerKind::Background) {
            if (l.data.has_colour) {
                canvas_.set_offset(0, 0);
                std::uint32_t pen = canvas_.colour();
                double pen_alpha = canvas_.alpha();
                canvas_.set_colour(l.data.colour);
                canvas_.set_alpha(1);
                canvas_.draw_rectangle(0, 0, view_.width - 1, view_.height - 1);
                canvas_.set_colour(pen);
                canvas_.set_alpha(pen_alpha);
                canvas_.set_offset(view_.x, view_.y);
            }
            if (l.sprite != no_sprite) {
                double bx = l.data.x + view_.x * (1 - l.data.scroll_x);
                double by = l.data.y + view_.y * (1 - l.data.scroll_y);
                if (l.data.htiled || l.data.vtiled)
                    canvas_.draw_sprite_tiled(l.sprite, 0, bx, by, l.data.htiled, l.data.vtiled, 1.0);
                else
                    canvas_.draw_sprite_ext(l.sprite, 0, bx, by, 1, 1, 0, 0xFFFFFF, 1.0);
            }
        } else if (l.data.kind == LayerKind::Tiles && l.tileset != no_sprite) {
            draw_tiles(canvas_, l.tileset, l.data.tile_width, l.data.tile_height, l.data.tiles,
                       l.data.columns, l.data.rows, l.data.x, l.data.y, &l.autotile);
        }
        canvas_.set_layer_opacity(1);
        if (l.effect == "wave") {
            WaveParams p;
            auto get = [&](const char* k, double def) {
                auto f = l.effect_params.find(k);
                return f == l.effect_params.end() ? def : f->second;
            };
            p.time = get("time", static_cast<double>(frame_));
            p.amplitude = get("amplitude", p.amplitude);
            p.frequency = get("frequency", p.frequency);
            p.speed = get("speed", 0.05); // time counts frames: a gentle sway
            p.offset = get("offset", view_.y / std::max(1, view_.height));
            canvas_.apply_wave(p);
        }
    }
}

Image World::draw_overview() {
    const View saved = view_;
    view_ = View{0, 0, room_width_, room_height_};
    // Only what the room file placed: screen-anchored entities (covers, buttons) would draw where the
    // camera is, not where they belong in the room.
    auto placed = [](const World& w, const Entity& e) {
        return e.id() >= w.placed_from_ && e.id() < w.placed_to_;
    };
    draw_room(placed);
    for (Entity* e : order_)
        if (e->active() && !e->visible && placed(*this, *e) && e->sprite_index != no_sprite)
            canvas_.draw_sprite_ext(e->sprite_index, e->image_index, e->x, e->y, e->image_xscale,
                                    e->image_yscale, e->image_angle, 0xFFFFFF, 0.5);
    Image out(canvas_.width(), canvas_.height());
    out.pixels = canvas_.frame().pixels;
    view_ = saved;
    canvas_.resize(view_.width, view_.height);
    return out;
}

void World::phase_draw_gui() {
    canvas_.reset_target();
    canvas_.set_offset(0, 0);
    std::vector<Entity*> list;
    for (Entity* e : order_)
        if (e->active() && e->visible) list.push_back(e);
    std::stable_sort(list.begin(), list.end(),
                     [](const Entity* a, const Entity* b) { return a->depth > b->depth; });
    for (Entity* e : list)
        if (e->active()) {
            drawing_ = e;
            e->on_draw_gui(canvas_);
            drawing_ = nullptr;
        }
}

void World::phase_frame_end() {
    for_each_active([](Entity& e) {
        if (e.type_->has_frame_end) e.on_frame_end();
    });
    for (auto& l : layers_) {
        l->data.x += l->data.hspeed;
        l->data.y += l->data.vspeed;
    }
}

void World::check_not_drawing(const char* what) {
    if (drawing_) note_draw_fault("the draw handler of " + drawing_->type_name() + " " + what);
}

void World::note_draw_fault(std::string fault) {
    if (std::find(draw_faults_.begin(), draw_faults_.end(), fault) != draw_faults_.end()) return;
    debug_log(fault);
    draw_faults_.push_back(std::move(fault));
}

void World::frame() {
    // Entities reach their world through the current one: this world while it runs its frame.
    World* was = g_current;
    g_current = this;
    struct Restore {
        World* was;
        ~Restore() {
            if (std::find(g_worlds.begin(), g_worlds.end(), was) != g_worlds.end()) g_current = was;
        }
    } restore{was};
    if (before_frame) before_frame(*this);
    phase_begin_step();
    phase_alarms();
    phase_input();
    phase_step();
    phase_motion();
    phase_collisions();
    phase_end_step();
    phase_animation();
    if (draw_) {
        const Random before = random_;
        phase_draw();
        phase_draw_gui();
        if (screen_.width != canvas_.width() || screen_.height != canvas_.height())
            screen_ = Image(canvas_.width(), canvas_.height());
        std::swap(screen_.pixels, canvas_.frame().pixels);
        Random was = before, now = random_;
        if (was.next_u32() != now.next_u32()) note_draw_fault("a draw handler drew random numbers");
    }
    phase_frame_end();
    collect_garbage();
    input_.end_frame();
    audio_.tick(frame_);
    ++frame_;
    if (pending_room_) {
        std::string next = *pending_room_;
        pending_room_.reset();
        try {
            enter_room(next);
        } catch (const RoomError& e) {
            refuse_room_change(next, e.what());
        }
    }
}

void World::run_frames(long n) {
    for (long i = 0; i < n && !exit_requested_; ++i)
        frame();
}

void World::post_async(AsyncEvent e) {
    async_queue_.push_back(std::move(e));
}

} // namespace rt
