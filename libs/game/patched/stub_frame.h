#pragma once
// The frame that the playback codes' routines open when they call out:
// mflr r0; stw r0, 4(r1); stwu r1, -0xE0(r1); stmw r20, 0xB0(r1), and its
// mirror lmw r20, 0xB0(r1); lwz r0, 0xE4(r1); addi r1, r1, 0xE0; mtlr r0.
#include "game/port.h"

namespace korv::game::patched {

inline constexpr u32 kStubFrame = 0xE0;
inline constexpr u32 kStubSaves = 0xB0;

inline void open_stub_frame(rt::Cpu& cpu) {
  enter_frame(cpu, kStubFrame);
  save_gprs(cpu, 20, kStubSaves);
}
inline void close_stub_frame(rt::Cpu& cpu) {
  restore_gprs(cpu, 20, kStubSaves);
  leave_frame(cpu, kStubFrame);
}

}  // namespace korv::game::patched
