#pragma once
// The first game's ending, K1Ending: the controller `ending` is this game's ending with the first game's
// scenery steps, parallax, credits and theme; its camera `ending_camera_k1` scrolls right to the first
// game's dad and follows him, and when he stops it rises to a star possum, drops END under it, lets the
// possum screech, closes the bars and enters the collection's title.
//
// `ending_old`, an older form of the controller that nothing creates, is not built.
#include "story/ending_k4.h"

class star_possum : public rt::Entity {};

class ending_camera_k1 : public ending_camera_k4 {
  public:
    rt::Ref<star_possum> possum;
    void on_alarm(int n) override;

  protected:
    const rt::TypeInfo& follows() const override;
    void begin_end_sequence() override;

  private:
    void drop_letter(const std::string& image);
};

class ending : public ending_k4 {
  public:
    std::string _bg_layer; // the background layer of the current step
    void on_create() override;

  protected:
    void make_camera() override;
    void fill_credits() override;
    const std::string& theme() const override;
    std::vector<std::string> fade_layers(int step) const override;
    int fade_step_every() const override { return 480; }
    int fading_steps() const override { return 7; }
    int last_step() const override { return 7; }
    void place_layers() override;
};
