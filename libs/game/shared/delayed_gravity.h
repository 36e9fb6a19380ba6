#pragma once
// Air states whose gravity sets in after a delay: a frame counter (an s32
// state variable) that counts down to 0 and holds gravity off while it is
// nonzero (it is tested for zero only, so a negative count never runs out),
// then the common fall with the state's own gravity and the fighter's
// terminal fall speed.
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"

namespace korv::game::delayed_gravity {

inline constexpr u32 ftCommon_Fall = 0x8007D494;

// True when the counter was nonzero (and has counted one frame down).
inline bool count_down(rt::Cpu& cpu, u32 fp, u32 counter) {
  const u32 left = rt::read32(cpu, fp + counter);
  if (left == 0) return false;
  rt::write32(cpu, fp + counter, left - 1);
  return true;
}

// One air frame: the delay counted down, or else ftCommon_Fall (fp,
// f1 gravity, f2 the terminal fall speed).
template <u32 Self>
void fall_after_delay(rt::Cpu& cpu, u32 fp, u32 counter, f64 gravity) {
  if (count_down(cpu, fp, counter)) return;
  set_fpr(cpu.regs, 1, gravity);
  set_fpr(cpu.regs, 2, f32_at(cpu, fp + fighter::attr_terminal_fall_speed));
  call_from<Self, ftCommon_Fall>(cpu, {fp});
}

}  // namespace korv::game::delayed_gravity
