#pragma once
// What the hammer states share: the change flags and start frame that carry
// a running hammer state over into the next one, the state change made with
// them, and the common tail of every hammer state entry.
#include "game/guest_data.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp_arith.h"
#include "rt/frame.h"

namespace korv::game::hammer_states {

namespace calls {
inline constexpr u32 ftCo_800C4E94 = 0x800C4E94;
inline constexpr u32 ftCo_800C4F64 = 0x800C4F64;
inline constexpr u32 ftCo_800C548C = 0x800C548C;
inline constexpr u32 ftCo_800C54C4 = 0x800C54C4;
}  // namespace calls

// Flags 0x85898 and the old frame from a hammer state, else 0 and 0.0.
struct CarryOver {
  u32 flags;
  f64 frame;
};

template <u32 Self>
CarryOver carry_over(rt::Cpu& cpu, u32 fp) {
  const u32 flags = call_from<Self, calls::ftCo_800C54C4>(cpu, {fp});
  call_from<Self, calls::ftCo_800C548C>(cpu, {fp});
  return {flags, cpu.regs.fpr[1].ps0};
}

// The state change into a hammer state with what carry_over found.
template <u32 Self>
void change_to(rt::Cpu& cpu, u32 gobj, u32 state, const CarryOver& carry, f64 rate = 1.0, f64 blend = 0.0) {
  state_callbacks::change_motion_state<Self>(cpu, gobj, state, carry.flags, carry.frame, rate, blend);
}

// The hammer's colour animation, its capsules and rumble (ftCo_800C4E94).
template <u32 Self>
void finish_entry(rt::Cpu& cpu, u32 fp) {
  call_from<Self, calls::ftCo_800C4E94>(cpu, {fp});
}

// An animation callback of a hammer state that lasts a count of frames: the
// hammer's animation step, Then (gobj) once the f32 state word Counter is at
// most 0.0, and the count lowered by 1.0 after that test, on the frame of
// the change too.
template <u32 Self, u32 Counter, u32 Then>
void count_down_then(rt::Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kSavedGObjFrame);
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<Self, calls::ftCo_800C4F64>(cpu, {gobj});
  if (fcmp_less_or_equal(r, f32_at(cpu, fp + Counter), 0.0)) call_from<Self, Then>(cpu, {gobj});
  store_f32(cpu, fp + Counter, ppc::fsubs(f32_at(cpu, fp + Counter), 1.0));
}

}  // namespace korv::game::hammer_states
