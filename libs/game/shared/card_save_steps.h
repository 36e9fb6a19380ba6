#pragma once
// The memory-card steps that the shell's mode callbacks take: the card work
// area and the card archive loaded, and the changed game data saved.
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::card_save {

namespace at {
constexpr u32 lbCardNew_AllocWorkArea = 0x8001C550;
constexpr u32 lbCardGame_SaveChanges = 0x8001CE00;
constexpr u32 lbCardGame_LoadArchive = 0x8001D164;
}  // namespace at

template <u32 Caller>
void load_archive(rt::Cpu& cpu) {
  call_from<Caller, at::lbCardNew_AllocWorkArea>(cpu);
  call_from<Caller, at::lbCardGame_LoadArchive>(cpu, {0});
}

template <u32 Caller>
void save_changes(rt::Cpu& cpu) {
  load_archive<Caller>(cpu);
  call_from<Caller, at::lbCardGame_SaveChanges>(cpu);
}

// A whole mode callback that only loads the card archive, registered at each
// guest address whose code it is.
inline void load_archive_callback(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  load_archive<kBody>(cpu);
}

}  // namespace korv::game::card_save
