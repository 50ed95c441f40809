#pragma once
// bossBLANK: the boss frame alone, with no fight of its own. It shares boss 11's dialog-read flag and
// speaker key and plays the third game's theme; in possum mode it opens the screech exchange, as the
// first game's bosses do.
#include "bosses/boss_frame.h"

class bossBLANK : public boss_frame {
  public:
    bossBLANK();

  protected:
    std::string dialog_text() const override;
    std::string possum_dialog_text() const override;
};
