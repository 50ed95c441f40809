#pragma once
// How other files hook into the hero without his class: contacts registered by the other entity's type
// and listeners of his emergence. A file that only registers these includes this header, not kibbet.h.
#include "runtime/types.h"

#include <vector>

class kibbet;

// Registers a contact of the hero with an entity type (or category) T: a function of the hero and the
// other entity, defined in the file of T's behaviour, so a new object never edits the hero:
//     void touch_ride_end(kibbet& k, rt::Entity& other) { ... }
//     const kibbet_contact contact_ride_end = kibbet_contact::with<ride_end>(&touch_ride_end);
// A contact runs once per frame per touching entity; the contacts of one entity run in registration order.
struct kibbet_contact {
    using Handler = void (*)(kibbet&, rt::Entity&);
    template <class T> static kibbet_contact with(Handler handler) {
        return kibbet_contact(&rt::TypeTag<T>::info, handler);
    }
    struct Entry {
        rt::TypeInfo* const* other; // where the other type's registration lands
        Handler handler;
    };
    static std::vector<Entry>& all();

  private:
    kibbet_contact(rt::TypeInfo* const* other, Handler handler);
};

// Registers a function that the hero's emergence runs (the tutorial signs light up), declared at namespace
// scope in the file of the behaviour it belongs to:
//     const kibbet_emergence_listener signs_light_up(&help_signs_on_emerge);
struct kibbet_emergence_listener {
    explicit kibbet_emergence_listener(void (*listener)()) { all().push_back(listener); }
    static std::vector<void (*)()>& all();
};
