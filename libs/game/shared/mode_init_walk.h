#pragma once
// The walk over the mode table that runs every mode's OnInit, in table
// order, from the mode loop's start and after a console reset.
#include "game/records/game_mode.h"
#include "game/shared/guest_calls.h"
#include "rt/access.h"

namespace korv::game {

template <u32 Caller>
void init_every_mode(rt::Cpu& cpu, u32 modes) {
  for (u32 mode = modes; rt::read8(cpu, mode + game_mode::id) != game_mode::kEndId; mode += game_mode::kSize) {
    if (const u32 on_init = rt::read32(cpu, mode + game_mode::on_init); on_init != 0)
      call_pointer_from<Caller>(cpu, on_init);
  }
}

}  // namespace korv::game
