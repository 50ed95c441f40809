#pragma once
// The template of the earlier games' world story scenes: the world's ambience, a parade of children
// hopping in from the left one every 12 frames, the scene's actor at its frame, and the end of the scene
// once the watched actor has left the view (finish_cutscene on its game's controller, all sound stopped,
// the actor removed). Each scene gives its numbers and its actor.
#include "runtime/world.h"

class cutscene_baby;

namespace story {
constexpr double parade_child_y = 512;
// A world scene's ground line: a solid "Collisions" tile under either bottom corner of `e` at its bottom +
// its vertical speed rounded up + 1.
bool on_solid_tile(const rt::Entity& e);
// One frame of a story prop's fall: 2 x stencyladjust x stepadjust more, up to 48 x stencyladjust.
void prop_fall(rt::Entity& e);
// A jolt of the room's cutscene_camera.
void shake_story_camera(double value);
// Three puffs from (x, y) at depth 0 moving 32 px up, up-left and up-right over 18 frames.
void landing_puffs(double x, double y, const std::string& image);
} // namespace story

class parade_scene : public rt::Entity {
  public:
    rt::Ref<rt::Entity> dude; // the watched actor, once it has come on
    int baby_count = 0;
    int colour_count = 1;
    rt::Ref<cutscene_baby> last_baby; // the eleventh child, once made
    bool done = false;

    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;
    void on_draw(rt::Canvas&) override {}

  protected:
    enum Alarm { al_child = 0, al_actor = 1, al_own = 2 }; // scenes number their own alarms from al_own
    virtual const rt::TypeInfo& controller() const = 0;
    virtual const std::string& ambience() const = 0;
    virtual int children() const { return 10; }
    virtual int first_child_at() const { return 30; }
    virtual double child_speed() const { return 30; } // x stencyladjust
    // The eleventh child comes 30 frames after the tenth and takes colour 6.
    virtual bool eleventh_is_sixth() const { return children() == 11; }
    virtual void dress_child(cutscene_baby&) {}
    virtual int actor_at() const = 0; // 0 for a scene whose actor is placed
    virtual rt::Entity* make_actor() = 0;
    virtual rt::Entity* watched() const { return dude.get(); }
    virtual double exit_margin() const { return 24; }
    virtual bool watched_has_left(const rt::Entity& e) const;
    void end_scene();

  private:
    void next_child();
};
RT_CODE_BASE(parade_scene, rt::Entity);
