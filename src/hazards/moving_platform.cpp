#include "shared/moving_platform.h"

template <class T> static void path_fields(rt::TypeBuilder<T>& t) {
    t.field("path_string", &moving_platform::path_string, std::string("empty"));
    t.field("move_speed", &moving_platform::move_speed, 0.0);
    t.field("delay", &moving_platform::delay, 0.0);
    t.field("ease", &moving_platform::ease, false);
    t.field("touch_to_start", &moving_platform::touch_to_start, false);
    t.field("set_path", &moving_platform::set_path, true);
}

RT_TYPE(lr_platform, moving_platform) {
    t.sprite("lr_platform");
    path_fields(t);
}
RT_TYPE(ud_platform, moving_platform) {
    t.sprite("ud_platform");
    path_fields(t);
}
RT_TYPE(raft, moving_platform) {
    t.sprite("raft");
    path_fields(t);
}
RT_TYPE(rotator_platform, moving_platform) {
    t.sprite("rotator_platform");
    path_fields(t);
    t.field("rotator_object", &moving_platform::rotator_object, true);
}
