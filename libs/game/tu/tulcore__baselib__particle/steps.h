#pragma once
// Steps the particle unit's functions and its interpreter share: a guest call
// with float arguments, the engine's inline reference taking, the release of
// a particle's joint slot and the particle count's rise.
#include "game/port.h"
#include "game/records/particle.h"
#include "game/shared/float_argument.h"
#include "game/shared/guest_calls.h"
#include "game/shared/live_count.h"
#include "game/tu/tulcore__baselib__particle/addresses.h"

namespace korv::game::tu::u_tulcore_baselib_particle {

// Target(x[, y]) with each argument rounded to single, from Caller's K-th
// call site; the result in f1.
template <u32 Caller, u32 Target, u32 K = 0>
inline f64 call_float(Cpu& cpu, f64 x) {
  cpu.regs.fpr[1].ps0 = float_argument(x);
  call_guest_at_bl_or_last<Caller, Target, K>(cpu);
  return cpu.regs.fpr[1].ps0;
}

template <u32 Caller, u32 Target, u32 K = 0>
inline f64 call_float(Cpu& cpu, f64 x, f64 y) {
  cpu.regs.fpr[2].ps0 = float_argument(y);
  return call_float<Caller, Target, K>(cpu, x);
}

// A reference more on the TUL_Obj `obj` (none for 0); the engine asserts
// when the 16-bit count reads 0xFFFF afterwards.
template <u32 Caller, u32 K = 0>
inline void obj_ref_add(Cpu& cpu, u32 obj) {
  constexpr u32 kFile = 0x8040C010;
  constexpr u32 kLine = 93;
  constexpr u32 kExpression = 0x8040C01C;
  if (obj == 0) return;
  rt::write16(cpu, obj + 4, u16(rt::read16(cpu, obj + 4) + 1));
  if (rt::read16(cpu, obj + 4) != 0xFFFF) return;
  set_args(cpu, {kFile, kLine, kExpression});
  clear_float_args_flag(cpu);
  call_guest_at_bl_or_last<Caller, at::__assert, K>(cpu);
}

inline u32 joint_slot(u32 index) { return at::tul_804D08E8 + 4 * index; }

// The joint slot number in a particle's flags (particle::kJointSlot).
constexpr u32 kJointSlotShift = 12;
inline u32 joint_slot_index(u32 flags) { return (flags & particle::kJointSlot) >> kJointSlotShift; }
inline u32 joint_slot_of_flags(u32 flags) { return joint_slot(joint_slot_index(flags)); }

// Empties the joint slot of a particle that uses one, dropping the slot's
// reference; the particle keeps its slot bits.
template <u32 Caller>
inline void release_joint_slot(Cpu& cpu, u32 p) {
  const u32 flags = rt::read32(cpu, p + particle::flags);
  if ((flags & particle::kJointSlotInUse) == 0) return;
  const u32 slot = joint_slot_of_flags(flags);
  if (const u32 joint = rt::read32(cpu, slot); joint != 0) {
    call_args<Caller, at::TUL_JObjUnref>(cpu, joint);
    rt::write32(cpu, slot, 0);
  }
}

inline u32 list_head(u32 index) { return at::tul_804D0908 + 4 * index; }

}  // namespace korv::game::tu::u_tulcore_baselib_particle
