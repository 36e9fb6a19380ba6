#pragma once
// The steps the race-track's block-dispatched ports share: guest calls with
// the return address of the block that follows them, the inlined joint
// checks and dirty marking of the engine's joint header, the guest's
// integer compares into CR field 0, and the float-to-integer conversion
// through a frame slot.
#include <initializer_list>

#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/port.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

// r3 upward, then the call returning to the block at `next`.
inline void call_block(Cpu& cpu, u32 target, u32 next, std::initializer_list<u32> args = {}) {
  set_args(cpu, args);
  rt::call_guest(cpu, target, next);
}

// The joint header's null check at `line`; the assert stops the run.
inline void check_joint_returning_to(Cpu& cpu, u32 joint, u32 line, u32 next) {
  if (joint == 0) call_block(cpu, at::__assert, next, {at::grTw_804D46A8, line, at::grTw_804D46B0});
}
// The rotation setter's second check: a joint that holds a quaternion.
inline void check_euler_joint_returning_to(Cpu& cpu, u32 joint, u32 next) {
  if (rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion)
    call_block(cpu, at::__assert, next, {at::grTw_804D46A8, 682, at::grTw_803E2E70});
}
// The dirty marking after a transform store.
inline void mark_dirty_returning_to(Cpu& cpu, u32 joint, u32 next) {
  if (jobj_marking_calls(cpu, joint)) call_block(cpu, at::TUL_JObjSetMtxDirtySub, next, {joint});
}

// cmpwi / cmplwi into CR field 0, giving the value compared.
inline i32 cmp_signed(Cpu& cpu, u32 value, i32 with) {
  ppc::cmpw(cpu.regs, 0, value, u32(with));
  return i32(value);
}
inline u32 cmp_unsigned(Cpu& cpu, u32 value, u32 with) {
  ppc::cmplw(cpu.regs, 0, value, with);
  return value;
}

// fctiwz, its register image stored at `slot` (stfd) and the integer read
// back from slot + 4.
inline u32 truncate_through(Cpu& cpu, f64 value, u32 slot) {
  const f64 image = ppc::fctiwz(value);
  store_f64(cpu, slot, image);
  return word(cpu, slot + 4);
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
