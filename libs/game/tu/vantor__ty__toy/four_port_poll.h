#pragma once
// The viewer procs' four-port polls: one value of ports 0 to 3 of
// TUL_PadCopyStatus in turn (a button word, or a stick single whose
// magnitude must pass the threshold in f0, the zero in f1), the first port
// whose value qualifies made the controlling port with gm_801677E8. The
// blocks of one poll lie at fixed distances from its port-1 block.
#include "game/port.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ty_toy {

inline constexpr u32 kPadStride = 68;
inline constexpr u32 kPadHeld = 0;
inline constexpr u32 kPadPressed = 8;

// Where the calls of ports 0 to 3 return (the join blocks, and for port 3
// the test block), and the test block.
struct FourPortBlocks {
  u32 returns[4];
  u32 test;
};

// A button poll: its port blocks are 0x24 bytes apart from port 1 on, each
// call block 0x18 into its port's block (port 0's 0x0C before port 1).
constexpr FourPortBlocks four_port_blocks(u32 port1) {
  return {{port1 - 0x04, port1 + 0x20, port1 + 0x44, port1 + 0x68}, port1 + 0x68};
}
// A stick poll: the port blocks 0x38 bytes apart, each call block 0x2C in.
constexpr FourPortBlocks stick_poll_blocks(u32 port1) {
  return {{port1 - 0x04, port1 + 0x34, port1 + 0x6C, port1 + 0xA4}, port1 + 0xA4};
}

// The button poll of the word at +word into gpr dest: the word of the
// lowest port whose word is nonzero, or 0 (no call). r0 stays the status
// base, r3 and r4 as the port blocks leave them. Gives the test block.
inline u32 button_poll(Cpu& cpu, const FourPortBlocks& b, u32 word, u32 dest) {
  rt::Regs& r = cpu.regs;
  r.gpr[0] = at::TUL_PadCopyStatus;
  for (u32 p = 0; p < 4; ++p) {
    r.gpr[4] = kPadStride * p;
    r.gpr[3] = r.gpr[0] + r.gpr[4];
    r.gpr[dest] = rt::read32(cpu, r.gpr[3] + word);
    ppc::cmplw(r, 0, r.gpr[dest], 0);
    if (r.gpr[dest] != 0) {
      r.gpr[3] = p;
      rt::call_guest(cpu, at::gm_801677E8, b.returns[p]);
      return b.test;
    }
  }
  return b.test;
}

// The stick poll of the single at +axis into fpr dest (both halves), the
// magnitude in f2 (first half). With calls = false no port is made the
// controlling one. r0 = the status base. Gives the continuation.
inline u32 stick_poll(Cpu& cpu, const FourPortBlocks& b, u32 axis, u32 dest, bool calls) {
  rt::Regs& r = cpu.regs;
  r.gpr[0] = at::TUL_PadCopyStatus;
  for (u32 p = 0; p < 4; ++p) {
    r.gpr[4] = kPadStride * p;
    r.gpr[3] = r.gpr[0] + r.gpr[4];
    const f64 v = f32_at(cpu, r.gpr[3] + axis);
    set_fpr(r, dest, v);
    ppc::fcmp(r, 0, v, r.fpr[1].ps0);
    r.fpr[2].ps0 = (r.cr & rt::cr_bit(0)) != 0 ? ppc::fneg(v) : v;
    ppc::fcmp(r, 0, r.fpr[2].ps0, r.fpr[0].ps0);
    if ((r.cr & rt::cr_bit(1)) != 0) {
      if (calls) {
        r.gpr[3] = p;
        rt::call_guest(cpu, at::gm_801677E8, b.returns[p]);
      }
      return b.test;
    }
  }
  return b.test;
}

}  // namespace korv::game::tu::u_vantor_ty_toy
