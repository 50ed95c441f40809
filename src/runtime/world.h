#pragma once
// The world: the running room, its entities and layers, the frame, and the services every entity uses.
#include "runtime/async.h"
#include "runtime/audio.h"
#include "runtime/canvas.h"
#include "runtime/collision_index.h"
#include "runtime/entity.h"
#include "runtime/id_table.h"
#include "runtime/input.h"
#include "runtime/random.h"
#include "runtime/room.h"
#include "runtime/save_area.h"
#include "runtime/tween.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

struct View {
    double x = 0, y = 0; // top-left corner in room pixels
    int width = 960, height = 540;
};

struct Display {
    int width = 1920, height = 1080;
    int device_kind = 0; // 2 = tablet
};

// A range over the live, active members of a type (descendants included), in instance order.
template <class T> class InstanceRange {
  public:
    explicit InstanceRange(const std::vector<Entity*>* list) : list_(list) {}
    class iterator {
      public:
        iterator(const std::vector<Entity*>* l, std::size_t i) : l_(l), i_(i) { skip(); }
        T* operator*() const { return static_cast<T*>((*l_)[i_]); }
        iterator& operator++() {
            ++i_;
            skip();
            return *this;
        }
        bool operator!=(const iterator& o) const { return i_ != o.i_; }

      private:
        void skip() {
            while (l_ && i_ < l_->size() && !(*l_)[i_]->active())
                ++i_;
        }
        const std::vector<Entity*>* l_;
        std::size_t i_;
    };
    iterator begin() const { return iterator(list_, 0); }
    iterator end() const { return iterator(list_, list_ ? list_->size() : 0); }
    bool empty() const { return !(begin() != end()); }
    T* first() const { return empty() ? nullptr : *begin(); }
    std::vector<T*> to_vector() const {
        std::vector<T*> v;
        for (T* e : *this)
            v.push_back(e);
        return v;
    }

  private:
    const std::vector<Entity*>* list_;
};

// A link to an entity that becomes empty when the entity is destroyed. It looks the entity up in the
// world that made it, whichever world is current, and is empty once that world is gone.
template <class T = Entity> class Ref {
  public:
    Ref() = default;
    Ref(T* e); // NOLINT: implicit by design
    T* get() const;
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    int id() const { return id_; }
    void reset() { id_ = 0; }
    bool operator==(const Ref& o) const { return id_ == o.id_ && world_ == o.world_; }

  private:
    int id_ = 0;
    std::uint64_t world_ = 0; // the serial number of the entity's world
};

class World {
  public:
    struct Options {
        std::uint64_t seed = 1;
        bool draw = true;                 // run the draw passes (headless tests may switch them off)
        std::unique_ptr<Storage> storage; // default: in memory
    };
    explicit World(Options options);
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world being stepped (entities reach their world through it): the newest world, and during a
    // frame the world running it. Destroying the current world makes the newest remaining one current.
    static World& current();
    static bool has_current();
    // A live world by its serial number (null once it is destroyed).
    static World* by_serial(std::uint64_t serial);
    std::uint64_t serial() const { return serial_; }

    // --- rooms --------------------------------------------------------------------------------------------
    RoomLibrary& rooms() { return rooms_; }
    // Enters a room now (used to start the game). Returns false, logging the error, when it fails to load.
    bool start_room(const std::string& name);
    // Room changes asked for during a frame happen after that frame.
    void goto_room(const std::string& name);
    void restart_room();
    bool room_change_pending() const { return pending_room_.has_value(); }
    // Where a refused room change (a room that is missing or fails to load) goes instead; with none the
    // world stays where it is. When the fallback fails too, the world asks to exit with exit_code() 1.
    void set_fallback_room(std::string name) { fallback_room_ = std::move(name); }
    const std::string& fallback_room() const { return fallback_room_; }
    // Picks the fallback by the room being left instead (an empty answer: the fallback room above).
    void set_fallback_rule(std::function<std::string(const std::string& from)> rule) {
        fallback_rule_ = std::move(rule);
    }
    const std::string& room_name() const { return room_name_; }
    int room_width() const { return room_width_; }
    int room_height() const { return room_height_; }
    // Rooms entered so far (names), for tests and the runner.
    const std::vector<std::string>& room_history() const { return room_history_; }
    const std::string& last_error() const { return last_error_; }

    // --- layers -------------------------------------------------------------------------------------------
    Layer* layer(const std::string& name); // null when the room lacks it
    std::vector<Layer*> layers();
    void layer_set_visible(const std::string& name, bool visible);
    Layer* layer_create(const std::string& name, double depth); // an empty instance layer
    double layer_depth(const std::string& name) const;          // 0 when absent
    // The tile of a tile layer at a room pixel; -1 outside the map; 0 when the layer is missing.
    int tile_at_pixel(const std::string& layer_name, double px, double py);

    // --- entities -----------------------------------------------------------------------------------------
    // Creates an entity; its create handler runs before this returns, so the creator's writes come after.
    Entity* create(const TypeInfo& t, double x, double y, double depth);
    Entity* create_on_layer(const TypeInfo& t, double x, double y, const std::string& layer);
    template <class T> T* create(double x, double y, double depth) {
        return static_cast<T*>(create(type_of<T>(), x, y, depth));
    }
    template <class T> T* create_on_layer(double x, double y, const std::string& layer_name) {
        return static_cast<T*>(create_on_layer(type_of<T>(), x, y, layer_name));
    }
    // Turns an entity into another type at its place, keeping its id, order and built-in fields; the new
    // type's defaults apply and, when asked, its create handler runs.
    Entity* change_type(Entity& e, const TypeInfo& to, bool run_create);
    void move_to_layer(Entity& e, const std::string& layer_name);

    Entity* find(int id) const; // live entity (active or not) by id
    // Whether `e` is a live entity of this world. Safe with a pointer to an entity already freed: the
    // pointer is only compared until it is known to be one of ours.
    bool exists(const Entity* e) const;

    template <class T> InstanceRange<T> all() const { return InstanceRange<T>(list_of(type_of<T>())); }
    InstanceRange<Entity> all(const TypeInfo& t) const { return InstanceRange<Entity>(list_of(t)); }
    InstanceRange<Entity> all_entities() const { return InstanceRange<Entity>(&order_); }
    // Every live entity, active or not, in instance order (for state hashes and tools).
    std::vector<Entity*> live_entities() const;
    template <class T> T* first() const { return all<T>().first(); }
    int count(const TypeInfo& t) const;
    template <class T> int count() const { return count(type_of<T>()); }
    Entity* nearest(double x, double y, const TypeInfo& t, const Entity* skip = nullptr) const;
    template <class T> T* nearest(double px, double py, const Entity* skip = nullptr) const {
        return static_cast<T*>(nearest(px, py, type_of<T>(), skip));
    }

    // Runs user event n on every active member of a type (the caller included when it is one).
    void user_event_all(const TypeInfo& t, int n);
    template <class T> void user_event_all(int n) { user_event_all(type_of<T>(), n); }

    // --- collision ----------------------------------------------------------------------------------------
    // A test of a member alone, without side effects; true: this member does not count.
    using Skip = std::function<bool(const Entity&)>;
    Entity* place(const Entity& e, double dx, double dy, const TypeInfo& t, const Skip& skip = nullptr) const;
    std::vector<Entity*> place_all(const Entity& e, double dx, double dy, const TypeInfo& t,
                                   const Skip& skip = nullptr) const;
    Entity* box_meeting(const Box& b, const TypeInfo& t, const Entity* not_me = nullptr,
                        const Skip& skip = nullptr) const;
    std::vector<Entity*> box_meeting_all(const Box& b, const TypeInfo& t,
                                         const Entity* not_me = nullptr) const;
    Entity* point_meeting(double px, double py, const TypeInfo& t, const Entity* not_me = nullptr) const;
    Entity* rectangle_meeting(double x1, double y1, double x2, double y2, const TypeInfo& t,
                              const Entity* not_me = nullptr) const;
    // Box tests go through the collision index; off, they scan every member (for comparing the two).
    void set_collision_index(bool on) { use_index_ = on; }
    bool collision_index() const { return use_index_; }
    template <class T> T* place(const Entity& e, double dx, double dy, const Skip& skip = nullptr) const {
        return static_cast<T*>(place(e, dx, dy, type_of<T>(), skip));
    }

    // --- activation ---------------------------------------------------------------------------------------
    // Deactivates every entity for which keep() is false. Deactivated entities neither step, draw, collide,
    // count alarms nor appear in lookups; their tweens wait. The tween service itself is frozen unless kept.
    void deactivate_all(const std::function<bool(const Entity&)>& keep, bool keep_tweens = false);
    void activate_all();
    void set_active(Entity& e, bool on);
    void activate_type(const TypeInfo& t);

    // --- the frame ----------------------------------------------------------------------------------------
    // One frame in the fixed order: begin step (tweens first), alarms, input (and asynchronous results),
    // step, motion, collisions, end step, animation, draw, draw GUI (when drawing), frame end; then freed
    // entities, room change.
    void frame();
    void run_frames(long n);
    long frame_number() const { return frame_; }
    void request_exit() { exit_requested_ = true; }
    bool exit_requested() const { return exit_requested_; }
    // Non-zero when the world gave up (no room left to enter); exit_message() says why.
    int exit_code() const { return exit_code_; }
    const std::string& exit_message() const { return exit_message_; }
    // What draw handlers did that only logic may do: one line per kind and type ("the draw handler of T
    // deactivated entities"), also written to the debug log when first seen. Random numbers drawn during
    // the draw passes are reported without a type.
    const std::vector<std::string>& draw_faults() const { return draw_faults_; }
    // Names of the phases as the frame runs them (for tests that pin the order).
    static const std::vector<std::string>& phase_names();
    // Called at the start of each frame before input is applied (the runner feeds scripts through it).
    std::function<void(World&)> before_frame;

    // --- services -----------------------------------------------------------------------------------------
    Input& input() { return input_; }
    Audio& audio() { return audio_; }
    TweenService& tweens() { return tweens_; }
    // The random numbers, started again from the run's seed at every room entry.
    Random& random() { return random_; }
    std::uint64_t run_seed() const { return run_seed_; }
    SaveArea& save_area() { return save_area_; }
    Canvas& canvas() { return canvas_; }
    View& view() { return view_; }
    Display& display() { return display_; }
    // The operating system has paused the game (sent to the background, minimised); set by the platform.
    bool system_paused() const { return system_paused_; }
    void set_system_paused(bool on) { system_paused_ = on; }
    bool draw_enabled() const { return draw_; }
    void set_draw_enabled(bool on) { draw_ = on; }
    // Queues an asynchronous event for delivery (to types that receive them) in the next input phase.
    void post_async(AsyncEvent e);
    // The last finished frame (what the screen shows); freezes capture it.
    const Image& screen() const { return screen_; }
    // The whole room in one image, as a view the size of the room would show it now (no screen-anchored
    // drawing), with the entities that draw nothing (markers, triggers) shown by their sprite at half
    // opacity. Changes nothing that the next frame sees.
    Image draw_overview();
    // Touch position in room pixels.
    double touch_room_x(int i) const { return input_.touch(i).x + view_.x; }
    double touch_room_y(int i) const { return input_.touch(i).y + view_.y; }
    bool frame_paced_by_sleep = true;

  private:
    friend class Entity;
    const std::vector<Entity*>* list_of(const TypeInfo& t) const;
    Entity* make(const TypeInfo& t, double x, double y, double depth, Layer* layer, const InstanceData* data);
    void apply_defaults(Entity& e);
    void apply_record(Entity& e, const InstanceData& d);
    void finish_create(Entity& e);
    void remove_from_lists(Entity& e);
    void enter_room(const std::string& name);
    void refuse_room_change(const std::string& name, const std::string& why);
    void validate_room(const RoomData& room) const;
    void collect_garbage();
    void phase_begin_step();
    void phase_alarms();
    void phase_input();
    void phase_step();
    void phase_motion();
    void phase_collisions();
    void phase_end_step();
    void phase_animation();
    void phase_draw();
    // The room's layers and the entities `keep` accepts (all when null) into the view.
    void draw_room(bool (*keep)(const World&, const Entity&));
    void phase_draw_gui();
    // Frame-end handlers, then the background layers scroll by their own speed, drawn or not.
    void phase_frame_end();
    // Notes a change of the world made from a draw handler (a fault: play would depend on drawing).
    void check_not_drawing(const char* what);
    void note_draw_fault(std::string fault);
    template <class F> void for_each_active(F&& f);
    // The members of the types that have a handler for a phase, in instance order, so that the phase
    // looks at no other entity. A change of type may add an entity in the middle of one.
    enum Roster { BeginStepRoster, StepRoster, EndStepRoster, CollisionRoster, roster_count };
    static bool on_roster(const TypeInfo& t, int roster);
    template <class F> void for_each_on_roster(Roster roster, F&& f);
    template <class W, class F>
    void walk_in_order(std::vector<Entity*>& list, const std::uint64_t& inserts, W&& warm_next, F&& f);
    std::array<std::vector<Entity*>, roster_count> rosters_;
    std::uint64_t roster_inserts_ = 0; // counts insertions into and removals from the middle of a roster
    template <class F> void each_meeting(const Box& b, const TypeInfo& t, const Entity* not_me, F&& f) const;
    friend void queue_shape_change(World& w, Entity& e);
    friend void note_alarm_set(Entity& e);
    void list_alarms(Entity& e);
    std::vector<Entity*> alarmed_;      // entities with an alarm set, in instance order
    std::uint64_t alarmed_inserts_ = 0; // insertions into the middle of that list
    mutable CollisionIndex index_;
    mutable std::vector<Entity*> shape_changes_; // entities whose box fields changed since the index looked
    bool use_index_ = true;
    std::uint64_t serial_ = 0;

    RoomLibrary rooms_;
    std::string room_name_;
    int room_width_ = 960, room_height_ = 540;
    std::uint32_t room_colour_ = 0;
    std::vector<std::unique_ptr<Layer>> layers_;
    std::size_t layer_memo_ = 0; // the layer found by name last (the first of that name)
    std::vector<std::string> room_history_;
    std::optional<std::string> pending_room_;
    std::string fallback_room_;
    std::function<std::string(const std::string&)> fallback_rule_;
    std::string last_error_;

    std::vector<std::unique_ptr<Entity>> owned_;
    std::vector<Entity*> order_;                // every live entity in instance order
    int placed_from_ = 0, placed_to_ = 0;       // ids of the room's placed instances, [from, to)
    std::vector<std::vector<Entity*>> by_type_; // per type index: members incl. descendants, instance order
    IdTable<Entity*> by_id_;
    std::vector<Entity*> doomed_;
    int next_id_ = 100001;
    std::uint64_t next_seq_ = 1;
    bool in_room_setup_ = false;
    std::vector<Entity*> setup_pending_create_;

    Input input_;
    Audio audio_;
    TweenService tweens_;
    std::uint64_t run_seed_ = 1;
    Random random_;
    SaveArea save_area_;
    Canvas canvas_;
    View view_;
    Display display_;
    Image screen_;
    std::deque<AsyncEvent> async_queue_;
    long frame_ = 0;
    bool draw_ = true;
    const Entity* drawing_ = nullptr; // the entity whose draw handler runs
    std::vector<std::string> draw_faults_;
    bool exit_requested_ = false;
    int exit_code_ = 0;
    std::string exit_message_;
    bool system_paused_ = false;
};

inline World& world() {
    return World::current();
}

template <class T> Ref<T>::Ref(T* e) {
    if (!e) return;
    id_ = e->id();
    if (World* w = e->world()) world_ = w->serial();
}

template <class T> T* Ref<T>::get() const {
    if (id_ == 0) return nullptr;
    World* w = World::by_serial(world_);
    if (!w) return nullptr;
    Entity* e = w->find(id_);
    if (!e) return nullptr;
    if constexpr (std::is_same_v<T, Entity>)
        return e;
    else
        return e->as<T>();
}

template <class T> T* Entity::place(double dx, double dy) const {
    return static_cast<T*>(place(dx, dy, type_of<T>()));
}

} // namespace rt
