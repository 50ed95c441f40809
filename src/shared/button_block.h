#pragma once
// A solid block opened by its button group (user event 0, `fire_button_block`, after the caller set
// `go_delay` in seconds). In room "Level10" an opened block stays, showing `button_block_open`, which the
// walls test treats as passable.
// This is its public header, read by earlier folders; its behaviour is built in src/hazards/.
#include "shared/categories.h"

class button_block : public walls {
  public:
    double button_number = 0; // level data
    double go_delay = 0;      // seconds, written by the sender
};
