// The CPU player's question whether a collision line lies on one of the
// track's collision joints (33 and 35 to 65) of this stage, answered by the
// guest's chain of flags.
#include "game/block.h"
#include "game/tu/vantor__gr__grtremlow/addresses.h"
#include "game/tu/vantor__gr__grtremlow/ports.h"
#include "ppc/int_ops.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

namespace {

constexpr u32 kSelf = at::grTremlow_801EF844;
constexpr u32 kAfterLookup = 0x801EF874;
constexpr u32 kFrame = 104;
constexpr i32 kThisStage = 19;
constexpr u32 kNoLine = 0xFFFFFFFF;

// Where a link of the chain keeps its flag: a register, or a frame word.
struct Link {
  u32 joint;
  u32 reg;        // 32: in the frame word at `slot`
  u32 slot = 0;
};
constexpr u32 kInFrame = 32;
// The links after the first two, in the order the chain tests them.
constexpr Link kLinks[] = {
    {38, 10}, {39, 9},  {40, 8},  {36, 7},  {37, 6},  {41, 5},  {42, 4},  {43, 12}, {44, 31}, {45, 30},
    {46, 29}, {47, 28}, {48, 27}, {49, 26}, {50, 25}, {51, 24}, {52, 23}, {53, 22}, {54, 21}, {55, 20},
    {56, 19}, {57, 18}, {58, 17}, {59, 16}, {60, 15}, {61, 14}, {62, kInFrame, 0x10}, {63, kInFrame, 0x14},
    {64, kInFrame, 0x18}, {65, 0},
};

void answer_and_leave(Cpu& cpu, u32 answer, u32 entry_lr) {
  cpu.regs.gpr[3] = answer;
  restore_gprs(cpu, 14, 0x20);
  leave_frame(cpu, kFrame);
  leave_block_port(cpu, entry_lr);
}

// The chain on the joint id in r3; its answer is r0.
void run_chain(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 sp = r.gpr[1];
  const u32 id = r.gpr[3];
  r.gpr[0] = 1;
  for (const u32 slot : {0x18u, 0x14u, 0x10u}) rt::write32(cpu, sp + slot, r.gpr[0]);
  for (u32 n = 4; n <= 12; ++n) r.gpr[n] = 1;
  for (u32 n = 14; n <= 31; ++n) r.gpr[n] = 1;
  ppc::cmpw(r, 0, id, 33);
  if (id != 33) {
    ppc::cmpw(r, 0, id, 35);
    if (id != 35) r.gpr[11] = 0;
  }
  u32 previous = 11;  // the register (or frame word) of the link before
  u32 previous_slot = 0;
  for (const Link& l : kLinks) {
    u32 before;
    if (previous == kInFrame) {
      r.gpr[4] = rt::read32(cpu, sp + previous_slot);
      before = r.gpr[4];
    } else {
      before = r.gpr[previous];
    }
    ppc::cmpw(r, 0, before, 0);
    if (before == 0) {
      ppc::cmpw(r, 0, id, l.joint);
      if (id != l.joint) {
        if (l.reg == kInFrame) {
          r.gpr[4] = 0;
          rt::write32(cpu, sp + l.slot, r.gpr[4]);
        } else {
          r.gpr[l.reg] = 0;
        }
      }
    }
    previous = l.reg;
    previous_slot = l.slot;
  }
}

}  // namespace

void grTremlow_801EF844(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  u32 pc = kSelf;
  for (;;) {
    switch (pc) {
      case kSelf:
        r.gpr[0] = r.lr;
        save_gpr(cpu, 0, 4);
        r.gpr[4] = at::stage_info;
        open_frame(cpu, kFrame);
        save_gprs(cpu, 14, 0x20);
        r.gpr[0] = rt::read32(cpu, r.gpr[4] + 0x88);
        ppc::cmpw(r, 0, r.gpr[0], u32(kThisStage));
        if (i32(r.gpr[0]) != kThisStage) return answer_and_leave(cpu, 0, entry_lr);
        ppc::cmpw(r, 0, r.gpr[3], kNoLine);
        if (r.gpr[3] == kNoLine) return answer_and_leave(cpu, 0, entry_lr);
        rt::call_guest(cpu, at::mpJointFromLine, kAfterLookup);
        pc = kAfterLookup;
        break;
      case kAfterLookup:
        run_chain(cpu);
        ppc::cmpw(r, 0, r.gpr[0], 0);
        return answer_and_leave(cpu, r.gpr[0] != 0 ? 1 : 0, entry_lr);
      default: no_block("grTremlow_801EF844", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
