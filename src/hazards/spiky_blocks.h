#pragma once
// Blocks armed with spikes that move along a path string, thudding at their impacts. The spikes are a part
// of their own, a member of `hazards`, which the block places around itself at every end step. The tall
// and wide blocks may wait for a movement trigger (start_mover, user event 0).
#include "hazards/path_runner.h"
#include "shared/hazards.h"

class spiky_block : public path_entity<path_category<rt::Entity>> {
  public:
    rt::Ref<rt::Entity> spikes; // its spikes part, made and owned by the block

    PathOptions path_options() const override;
    void on_create() override;
    void on_end_step() override;

  protected:
    virtual const rt::TypeInfo& spikes_type() const = 0;
    // The part's top-left corner from the block's centre.
    virtual double spikes_dx() const { return -44; }
    virtual double spikes_dy() const { return -44; }
};
RT_CODE_BASE(spiky_block, rt::Entity);

class medium_spiky_block : public spiky_block {
  public:
    PathOptions path_options() const override;

  protected:
    const rt::TypeInfo& spikes_type() const override;
};
class tall_spiky_block : public spiky_block {
  protected:
    const rt::TypeInfo& spikes_type() const override;
    double spikes_dy() const override { return -92; }
};
class wide_spiky_block : public spiky_block {
  protected:
    const rt::TypeInfo& spikes_type() const override;
    double spikes_dx() const override { return -92; }
};

class medium_block_spikes : public hazards {};
class tall_block_spikes : public hazards {
  public:
    void on_create() override;
};
class wide_block_spikes : public hazards {};
