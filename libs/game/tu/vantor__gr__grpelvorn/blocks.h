#pragma once
// The pieces of the unit's block-dispatched functions: guest calls that
// return to a block of the caller, and the engine's inline dirty marking
// after a joint store as the guest compiled it, block by block.
#include <initializer_list>

#include "game/block.h"
#include "game/tu/vantor__gr__grpelvorn/pelvorn_steps.h"

namespace korv::game::tu::u_vantor_gr_grpelvorn {

// A guest call from the block-dispatched function at `self` that returns to
// its block at self + next; gives that block's address.
inline u32 call_to_block(Cpu& cpu, u32 self, u32 target, u32 next, std::initializer_list<u32> args) {
  set_args(cpu, args);
  rt::call_guest(cpu, target, self + next);
  return self + next;
}

// A record-form bit test (rlwinm.): CR0 as the masked value against 0.
inline bool record_test(Cpu& cpu, u32 masked) {
  ppc::cmpw(cpu.regs, 0, masked, 0);
  return masked != 0;
}

// Registers and place of one inline dirty marking: the joint's second null
// test at self + first, the joint in r`joint`, the flags loaded into
// r`flags` and the dirty answer built in r`answer`; it ends at self + first
// + 0x48.
struct Marking {
  u32 first;
  u32 joint, flags, answer;
};

inline bool in_marking(u32 offset, const Marking& m) { return offset >= m.first && offset < m.first + 0x48; }

// The marking's block at `offset`; gives the next block's offset.
inline u32 marking_block(Cpu& cpu, const char* name, u32 self, u32 offset, const Marking& m) {
  rt::Regs& r = cpu.regs;
  const u32 joint = r.gpr[m.joint];
  const u32 end = m.first + 0x48;
  switch (offset - m.first) {
    case 0x00: ppc::cmplw(r, 0, joint, 0); return joint == 0 ? end : m.first + 0x08;
    case 0x08: return joint == 0 ? m.first + 0x0C : m.first + 0x1C;
    case 0x0C:
      return call_to_block(cpu, self, at::__assert, m.first + 0x1C, {data::kJointHeaderFile, 564, data::kNullJoint}) -
             self;
    case 0x1C:
      r.gpr[m.flags] = rt::read32(cpu, joint + tul_jobj::flags);
      r.gpr[m.answer] = 0;
      return record_test(cpu, r.gpr[m.flags] & 0x00800000) ? m.first + 0x38 : m.first + 0x2C;
    case 0x2C: return record_test(cpu, r.gpr[m.flags] & tul_jobj::JObjFlagMtxDirty) ? m.first + 0x34 : m.first + 0x38;
    case 0x34: r.gpr[m.answer] = 1; return m.first + 0x38;
    case 0x38: ppc::cmpw(r, 0, r.gpr[m.answer], 0); return r.gpr[m.answer] != 0 ? end : m.first + 0x40;
    case 0x40: return call_to_block(cpu, self, jobj_calls::TUL_JObjSetMtxDirtySub, end, {joint}) - self;
    default: no_block(name, self + offset);
  }
}

// The store block in front of a marking: the flags' 0x02000000 bit decides
// whether the marking runs (it goes to `skip` when set).
inline u32 marking_entry(Cpu& cpu, u32 joint, const Marking& m) {
  return record_test(cpu, rt::read32(cpu, joint + tul_jobj::flags) & 0x02000000) ? m.first + 0x48 : m.first;
}

// The half-length factors of the scrolling background objects.
namespace background {
constexpr u32 kFactor89 = 0x804DB1E8, kHalf = 0x804DB1EC, kFactor4 = 0x804DB1F4;
constexpr u32 kFirstAddend = 0x804DB1E4, kSecondAddend = 0x804DB1F0, kDivisor = 0x804DB1F8;
constexpr u32 kObject8X = 0x804DB170;
}  // namespace background

}  // namespace korv::game::tu::u_vantor_gr_grpelvorn
