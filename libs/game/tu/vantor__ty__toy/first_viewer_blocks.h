#pragma once
// The ordinary trophy viewer's per-frame proc, a loop over its guest blocks
// on the guest registers: the block runners of its phases (one file each)
// and the guest operations their blocks share.
#include "game/port.h"
#include "game/records/toy.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__ty__toy/addresses.h"
#include "game/tu/vantor__ty__toy/block_call.h"
#include "game/tu/vantor__ty__toy/four_port_poll.h"
#include "ppc/fpscr.h"

namespace korv::game::tu::u_vantor_ty_toy::first_viewer {

inline constexpr const char* kName = "_Toy_80309404";
inline constexpr u32 kFrameSize = 616;
inline constexpr u32 kEpilogue = 0x8030B508;
inline constexpr u32 kGate = 0x8030AAF4;
inline constexpr u32 kFrameEnd = 0x8030B4DC;

// Frame slots.
inline constexpr u32 kEyeSlot = 444;
inline constexpr u32 kInterestSlot = 476;
inline constexpr u32 kHomeSlot = 488;
inline constexpr u32 kEyeCopySlot = 500;
inline constexpr u32 kConvertSlot = 528;

// The proc's long-lived registers.
inline constexpr u32 rRing = 25;      // the proc's GObj, from the trophy switch on the trophy ring
inline constexpr u32 rDisplay = 26;   // Toy_804A2AA8
inline constexpr u32 rViewer = 27;    // viewer record
inline constexpr u32 rScene = 28;     // scene record
inline constexpr u32 rCamera = 29;    // the proc's camera
inline constexpr u32 rLights = 30;    // light record
inline constexpr u32 rGlobals = 31;   // _Toy_804A26B8
inline constexpr u32 fSwitchOn = 28;  // the stick-camera marker
inline constexpr u32 fPanned = 29;
inline constexpr u32 fZoomed = 30;
inline constexpr u32 fEyeDistance = 31;

// Each runs its phase's block at pc and gives the next pc; an address that
// is none of the proc's blocks stops the run.
u32 frame_start_block(Cpu& cpu, u32 pc);   // prologue, sticks, hold-off, exit, state dispatch
u32 browsing_block(Cpu& cpu, u32 pc);      // state 0
u32 free_view_block(Cpu& cpu, u32 pc);     // state 2: toggle, polls, reset start, pan, zoom, gate
u32 orbit_switch_block(Cpu& cpu, u32 pc);  // orbit and the trophy switch decision
u32 ring_step_block(Cpu& cpu, u32 pc);     // stepping through the ring, showing the trophy
u32 frame_end_block(Cpu& cpu, u32 pc);     // light sets, view reset, frame end

[[noreturn]] inline void unknown_block(u32 pc) { no_block(kName, pc); }

inline f64 fr(Cpu& cpu, u32 n) { return cpu.regs.fpr[n].ps0; }
// lfs: both halves.
inline void lfs(Cpu& cpu, u32 n, u32 addr) { set_fpr(cpu.regs, n, f32_at(cpu, addr)); }
// A single of the small-data constants, loaded at every use.
inline void lfs_const(Cpu& cpu, u32 n, u32 addr) { set_fpr(cpu.regs, n, sda2_f32(cpu, addr)); }
// lfd: the first half only.
inline void lfd(Cpu& cpu, u32 n, u32 addr) { cpu.regs.fpr[n].ps0 = f64_at(cpu, addr); }
inline void stfs(Cpu& cpu, u32 n, u32 addr) { store_f32(cpu, addr, cpu.regs.fpr[n].ps0); }
// fmr, fneg: the first half only.
inline void fmr(Cpu& cpu, u32 d, u32 s) { cpu.regs.fpr[d].ps0 = cpu.regs.fpr[s].ps0; }
// A single-precision result: both halves.
inline void set_single(Cpu& cpu, u32 n, f64 v) { set_fpr(cpu.regs, n, v); }

// fcmpu into cr0 and the results' tests.
inline void fcmpu(Cpu& cpu, u32 a, u32 b) { ppc::fcmp(cpu.regs, 0, fr(cpu, a), fr(cpu, b)); }
inline bool cr0_lt(Cpu& cpu) { return (cpu.regs.cr & rt::cr_bit(0)) != 0; }
inline bool cr0_gt(Cpu& cpu) { return (cpu.regs.cr & rt::cr_bit(1)) != 0; }
inline bool cr0_eq(Cpu& cpu) { return (cpu.regs.cr & rt::cr_bit(2)) != 0; }

// A viewer record field.
inline u32 viewer(Cpu& cpu, u32 field) { return cpu.regs.gpr[rViewer] + field; }
// A word of the small-data area.
inline u32 sda_word(Cpu& cpu, u32 global) { return rt::read32(cpu, sda_address(cpu, global)); }

// A button poll of the proc from its port-0 block: the word (held or newly
// pressed) into a register, and its test block 0x94 on.
struct ButtonPoll {
  u32 start;
  u32 word;
  u32 reg;
  constexpr u32 test() const { return start + 0x94; }
};
inline u32 run_poll(Cpu& cpu, const ButtonPoll& p) {
  return button_poll(cpu, four_port_blocks(p.start + 0x2C), p.word, p.reg);
}
// The test block: r0 = the word & mask, recorded in cr0.
inline bool poll_test(Cpu& cpu, const ButtonPoll& p, u32 mask) {
  rt::Regs& r = cpu.regs;
  r.gpr[0] = ppc::record(r, r.gpr[p.reg] & mask);
  return r.gpr[0] != 0;
}

// f1 = a viewer record field, f0 = the reference value, compared.
inline void stick_against_reference(Cpu& cpu, u32 field) {
  lfs(cpu, 1, viewer(cpu, field));
  lfs_const(cpu, 0, at::zero_ref);
  fcmpu(cpu, 1, 0);
}

// f1 = f2 = the reference value and the camera orbit, as the frames that
// pan nothing hand it.
inline u32 orbit_at_rest(Cpu& cpu, u32 back) {
  lfs_const(cpu, 1, at::zero_ref);
  fmr(cpu, 2, 1);
  return call_block(cpu, at::_Toy_8030715C, back);
}

// A counter of the viewer record as a single in f1, by the guest's signed
// integer-to-float idiom at the frame's conversion slot: r3 = the counter
// with bit 31 flipped, stored at +4 before r0 = 0x43300000 at +0; f2 = the
// bias, f1 = the slot's double less it.
inline void counter_as_single(Cpu& cpu, u32 field) {
  rt::Regs& r = cpu.regs;
  const u32 slot = r.gpr[1] + kConvertSlot;
  r.gpr[3] = rt::read32(cpu, viewer(cpu, field));
  r.gpr[0] = 0x43300000;
  r.gpr[3] ^= 0x80000000u;
  rt::write32(cpu, slot + 4, r.gpr[3]);
  rt::write32(cpu, slot, r.gpr[0]);
  lfd(cpu, 2, sda2_address(cpu, at::int_to_float_bias));
  lfd(cpu, 1, slot);
  set_single(cpu, 1, ppc::fsubs(fr(cpu, 1), fr(cpu, 2)));
}

}  // namespace korv::game::tu::u_vantor_ty_toy::first_viewer
