#pragma once
// The major mode the game entered last, as the game-mode hook saw it on the
// game thread; the scripted matches read it.
#include <optional>

#include "base/ints.h"

namespace korv::run {

struct LastModeSlot {
  bool set = false;
  u8 mode = 0;
};

// The game thread's slot.
LastModeSlot& last_mode_slot();

// The mode in the slot, nothing before the first mode is entered.
std::optional<u8> last_mode();

}  // namespace korv::run
