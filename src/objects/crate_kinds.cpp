#include "shared/crate_kinds.h"

template <class T> static void crate_fields(rt::TypeBuilder<T>& t) {
    t.field("non_stick", &crate_base::non_stick, false);
    t.field("no_push", &crate_base::no_push, false);
    t.field("has_spring", &crate_base::has_spring, false);
    t.field("dont_restore", &crate_base::dont_restore, false);
}

RT_TYPE(crate, crate_base) {
    t.sprite("crate");
    crate_fields(t);
}
RT_TYPE(big_crate, crate_base) {
    t.sprite("big_crate");
    crate_fields(t);
}
RT_TYPE(huge_crate, crate_base) {
    t.sprite("huge_crate");
    crate_fields(t);
}
RT_TYPE(exploding_crate, crate_base) {
    t.sprite("exploding_crate");
    crate_fields(t);
}
