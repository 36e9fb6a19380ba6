#pragma once
// The Prep and Decide callbacks of the versus-like modes that hand their scene
// entry and the mode's kept selection (the address its accessor GetData
// returns) to one flow function of the versus match: Flow (entry, data,
// Words...). The entry is kept across the accessor's call (r31, 24 bytes).
#include "game/shared/guest_calls.h"
#include "rt/frame.h"

namespace korv::game::mode_data_forward {

inline constexpr u32 kSavedEntryFrame = 24;

template <u32 Self, u32 GetData, u32 Flow, u32... Words>
void forward_with_mode_data(rt::Cpu& cpu) {
  const u32 entry = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, kSavedEntryFrame);
  const u32 data = call_from<Self, GetData>(cpu);
  call_from<Self, Flow>(cpu, {entry, data, Words...});
}

}  // namespace korv::game::mode_data_forward
