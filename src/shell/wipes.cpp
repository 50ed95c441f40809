// Wipe transitions of the driver: a black overlay edged by strips slides across the view.
#include "shell/global.h"
#include "shell/transitions.h"

RT_TYPE(wipe, wipe_piece) {
    t.sprite("wipe");
}
RT_TYPE(wipe_overlay, wipe_piece) {
    t.sprite("wipe_overlay");
}
RT_TYPE(wipe_show, rt::Entity) {}
RT_TYPE(wipe_overlay_show, rt::Entity) {}

namespace {

constexpr double wipe_depth = -7;
constexpr double strip_length = 128;

// Scales an overlay (or its proxy) to W + 10 by H + 32 px.
void size_overlay(rt::Entity& e) {
    // Without a sprite there is no width or height to divide by, so the scale stays as it was.
    if (e.sprite_index == rt::no_sprite) return;
    const rt::Sprite& s = rt::sprites().get(e.sprite_index);
    e.image_xscale = (global.screen_width + 10) / s.width;
    e.image_yscale = (global.screen_height + 32) / s.height;
}

} // namespace

// The proxy starts without an image: lay_wipe() picks the strip's sprite only after creation, and
// on_end_step() then copies it over.
void wipe::on_create() {
    proxy = rt::world().create<wipe_show>(x, y, depth);
    image_alpha = 0;
}

void wipe_overlay::on_create() {
    size_overlay(*this);
    auto* p = rt::world().create<wipe_overlay_show>(x, y, depth);
    p->sprite_index = sprite_index;
    size_overlay(*p);
    proxy = p;
    image_alpha = 0;
}

void wipe_piece::on_end_step() {
    // The piece stays unseen; its proxy stands at the room position of the piece's view position.
    image_alpha = 0;
    rt::Entity* p = proxy.get();
    if (!p) return;
    // A piece keeps view coordinates, so adding the camera position at each end step holds the
    // wipe still on the screen while the camera moves.
    p->x = x + global.camerax;
    p->y = y + global.cameray;
    if (p->sprite_index != sprite_index) p->sprite_index = sprite_index;
    p->image_xscale = image_xscale;
    p->image_yscale = image_yscale;
}

void wipe_piece::on_destroy() {
    // The proxy is an entity of its own and would stay in the room if its piece went alone.
    if (rt::Entity* p = proxy.get()) p->destroy();
}

void transitions::lay_wipe(int event) {
    auto& w = rt::world();
    const double W = global.screen_width, H = global.screen_height;

    // Each group of events has a flag that lets its wipe be laid once; the upward events share the
    // flags of the leftward ones.
    bool* guard = nullptr;
    switch (event) {
    case wipe_in_right_event:
        guard = &wipe_in_right;
        break;
    case wipe_in_left_event:
    case wipe_in_up_event:
        guard = &wipe_in_left;
        break;
    case wipe_out_right_event:
        guard = &wipe_out_right;
        break;
    default:
        guard = &wipe_out_left;
        break; // wipe_out_left_event, wipe_out_up_event
    }
    if (*guard) return;
    *guard = true;

    // Pieces of an earlier wipe must go first, since on_alarm() slides every wipe piece in the
    // world, not just those laid here.
    for (auto& a : actors_to_slide)
        if (rt::Entity* e = a.get()) e->destroy();
    actors_to_slide.clear();

    const bool vertical = event == wipe_in_up_event || event == wipe_out_up_event;
    double strip_x = 0, strip_y = 0, over_x = 0, over_y = 0;
    std::string image = "wipe";
    switch (event) {
    case wipe_in_right_event:
        strip_x = W, image = "wipe_left", over_x = -8, over_y = -5;
        break;
    case wipe_in_left_event:
        strip_x = -32, over_x = -2, over_y = -5;
        break;
    case wipe_out_right_event:
        // A wipe out starts beside the view and slides in: from W + 30, the shift of -(W + 32)
        // ends at x = -2. A wipe in starts over the view and slides away.
        strip_x = W, over_x = W + 30, over_y = -5;
        break;
    case wipe_out_left_event:
        strip_x = -32, image = "wipe_left", over_x = -W - 38, over_y = -5;
        break;
    case wipe_in_up_event:
        strip_y = H + 16, image = "wipe_top", over_x = -5, over_y = -8;
        break;
    default:
        strip_y = H, image = "wipe_bottom", over_x = -5, over_y = H + 30;
        break;
    }
    const rt::SpriteId strip_sprite = rt::sprites().require(image);
    // The limit is a fraction and the loop runs while i is below it, which rounds up: a height of
    // 720 gives 730 / 128 = 5.7, so six strips cover 768 px.
    const double limit = vertical ? (W + 10) / strip_length : (H + 10) / strip_length;
    for (int i = 0; i < limit; ++i) {
        const double sx = vertical ? strip_length * i : strip_x;
        const double sy = vertical ? strip_y : strip_length * i;
        auto* s = w.create<::wipe>(sx, sy, wipe_depth);
        s->sprite_index = strip_sprite;
        actors_to_slide.emplace_back(s);
    }
    actors_to_slide.emplace_back(w.create<wipe_overlay>(over_x, over_y, wipe_depth));

    // The slide direction for on_alarm(): 0 moves left, 1 moves right, 2 moves up.
    wipe_type = vertical ? 2 : (event == wipe_in_right_event || event == wipe_out_right_event ? 0 : 1);
    // Alarm 1 starts the slide, and alarm 0, set from there, removes the pieces.
    alarm[1] = 6;
}

void transitions::on_alarm(int n) {
    auto& w = rt::world();
    const double W = global.screen_width, H = global.screen_height;
    if (n == 1) {
        auto slide = [&](rt::Entity& e) {
            if (wipe_type == 2)
                w.tweens().y_by(e, -(H + 64), 18, rt::Ease::InOutQuad);
            else
                w.tweens().x_by(e, wipe_type == 0 ? -(W + 32) : W + 32, 24, rt::Ease::InOutQuad);
        };
        for (auto* e : w.all<wipe_overlay>().to_vector())
            slide(*e);
        for (auto* e : w.all<::wipe>().to_vector())
            slide(*e);
        alarm[0] = 42;
    } else if (n == 0) {
        // The loop walks a copied list, so destroying pieces does not disturb it. Each piece takes
        // its proxy along through on_destroy().
        for (auto* e : w.all<::wipe>().to_vector())
            e->destroy();
        for (auto* e : w.all<wipe_overlay>().to_vector())
            e->destroy();
    }
}
