#pragma once
// The props the rooms of the second and third games' endings place: birds and clouds of the sky the dad
// falls through, the beach sky that meets the view at the bottom, fish, a whale, bubbles and sea creatures
// of the sea the dad rises from, and barrels and boulders tumbling slowly in both. Speeds are in the
// endings' units (x `stencyladjust` px a frame).
//
// `ending_angler` and `ending_jelly1` wander and flee: now and then they set off in a random direction,
// they dart away from a hero who comes within 90 px, their speed dies away, and they bounce off the
// solid tiles of the "Collisions" layer. They also swim on the third game's sea map (`MapSea`), where
// they wander only.
#include "story/later_endings.h"

// Flies right at 7 on a bob point; past the room's right edge it comes back in at the left.
class ending_bird2 : public hover_prop {
  public:
    void on_create() override;
    void on_step() override;
};

// A fish on a bob point that swims at a random whole speed from 9 to 12 and wraps round the room:
// `ending_fish1` to the left, `ending_fish2` to the right.
class ending_fish : public hover_prop {
  public:
    void on_create() override;
    void on_step() override;

  protected:
    virtual bool swims_left() const = 0;
};
RT_CODE_BASE(ending_fish, hover_prop);
class ending_fish1 : public ending_fish {
    bool swims_left() const override { return true; }
};
class ending_fish2 : public ending_fish {
    bool swims_left() const override { return false; }
};

// On a bob point; swims left at 18 from the first step on which the view's top is less than 256 px below
// its bottom edge.
class ending_whale : public hover_prop {
  public:
    bool swimming = false;
    void on_step() override;
};

// One of four bubble images; while it is lower than 32 px above the view's top, a new random sink speed
// from 1 to 4 every step.
class ending_bubble : public rt::Entity {
  public:
    void on_create() override;
    void on_step() override;
};

// Half see-through; rises at 3 for good from the first step it is above the view's bottom edge.
class ending_clouds_new : public rt::Entity {
  public:
    bool rising = false;
    void on_create() override;
    void on_step() override;
};

// The second ending's beach sky: covers the view, keeps to its left edge, and once the view's top has
// come down past it, keeps to the view's top as well.
class ending_beach_sky_k2 : public rt::Entity {
  public:
    bool held = false;
    void on_create() override;
    void on_end_step() override;
};

// Turns at a random spin speed from -50 to 50.
class ending_barrel : public rt::Entity {
  public:
    double turning_speed = 0;
    void on_create() override;
    void on_step() override;
};

// Turns like the barrel and carries the boulder's highlight (in front) and dents (in front of that),
// which keep to it; the dents turn with it.
class ending_boulder : public ending_barrel {
  public:
    rt::Ref<rt::Entity> highlight, dents;
    void on_create() override;
    void on_step() override;
};

class ending_sea_creature : public rt::Entity {
  public:
    void on_create() override;
    void on_step() override;
    void on_alarm(int n) override;

  protected:
    virtual void show_heading() {}

  private:
    void bounce_off_tiles();
};
RT_CODE_BASE(ending_sea_creature, rt::Entity);

// Shows its left image while moving left, its right image otherwise.
class ending_angler : public ending_sea_creature {
  protected:
    void show_heading() override;
};
// Keeps its one image.
class ending_jelly1 : public ending_sea_creature {};
