#pragma once
// The scene Prep that readies memory-card saving: the card library's work
// area, then the game's card archive (r3 = 0). The scene entry is not read.
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::card_saving_setup {

namespace at {
constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
constexpr u32 lbCardGame_LoadArchive = 0x8001D164;
}  // namespace at

template <u32 Self>
void prepare_card_saving(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<Self, at::lbCardNew_AllocWorkArea>(cpu);
  call_from<Self, at::lbCardGame_LoadArchive>(cpu, {0});
}

}  // namespace korv::game::card_saving_setup
