#pragma once
// A lava geyser: a path mover on a fixed built-in path that rises six tiles, rests, sinks back and rests,
// for ever, drawing its spout (`lava_geyser_spout`, on "BackInstances") behind it. Its top is a one-way
// platform; a waiting geyser starts when the hero stands on it or touches it.
#include "hazards/path_runner.h"
#include "shared/moving_platform.h"

class lava_geyser_spout : public rt::Entity {};

class lava_geyser : public path_entity<moving_platform> {
  public:
    rt::Ref<lava_geyser_spout> spout;

    PathOptions path_options() const override;
    void on_create() override;
    void on_end_step() override;
};
