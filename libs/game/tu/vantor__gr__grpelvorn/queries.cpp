// What other parts of the game ask this stage: whether a collision line
// belongs to collision joint 4, the mother ship's excursion offset, the
// camera's lower bound that follows it, and whether a point lies above a
// joint (with the slanted edge of the mother ship's joint 8).
#include "game/tu/vantor__gr__grpelvorn/blocks.h"

namespace korv::game::tu::u_vantor_gr_grpelvorn {

namespace {

constexpr i32 kThisStage = 14;
constexpr f64 kNoBound = -3.4028234663852886e38;

// The mother ship's record, or 0 when it or its record is missing.
u32 mothvane_record_or_zero(Cpu& cpu) {
  const u32 ship = call_args<kBody, at::Ground_GetMapGObj>(cpu, 3);
  return ship == 0 ? 0 : user_data(cpu, ship);
}

}  // namespace

void grPelvorn_801E2D90(Cpu& cpu) {
  constexpr u32 self = 0x801E2D90;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  // The joint tests: each runs only while the flag before it is still 1,
  // and clears its own flag unless the joint matches. Flag, the flag before
  // it, the joint number and the test block.
  struct Link {
    u32 flag, previous, joint, test;
  };
  constexpr Link kLinks[] = {{6, 7, 2, 0x4C}, {5, 6, 5, 0x60}, {4, 5, 6, 0x74}, {0, 4, 7, 0x88}};
  u32 pc = 0;
  for (;;) {
    bool linked = false;
    for (const Link& l : kLinks) {
      if (linked || pc < l.test || pc >= l.test + 0x14) continue;
      linked = true;
      const u32 after = l.test + 0x14;
      switch (pc - l.test) {
        case 0x00:
          ppc::cmpw(r, 0, r.gpr[l.previous], 0);
          pc = r.gpr[l.previous] != 0 ? after : l.test + 0x08;
          break;
        case 0x08:
          ppc::cmpw(r, 0, r.gpr[3], l.joint);
          pc = r.gpr[3] == l.joint ? after : l.test + 0x10;
          break;
        case 0x10:
          r.gpr[l.flag] = 0;
          pc = after;
          break;
        default: no_block("grPelvorn_801E2D90", self + pc);
      }
    }
    if (linked) continue;
    switch (pc) {
      case 0x00:
        r.gpr[0] = r.lr;
        save_gpr(cpu, 0, 4);
        r.gpr[4] = 0x8049E6C8;
        open_frame(cpu, 8);
        r.gpr[0] = rt::read32(cpu, r.gpr[4] + 0x88);
        ppc::cmpw(r, 0, r.gpr[0], kThisStage);
        pc = i32(r.gpr[0]) != kThisStage ? 0xAC : 0x20;
        break;
      case 0x20:
        ppc::cmpw(r, 0, r.gpr[3], 0xFFFFFFFF);
        pc = r.gpr[3] == 0xFFFFFFFF ? 0xAC : 0x28;
        break;
      case 0x28: pc = call_to_block(cpu, self, at::mpJointFromLine, 0x2C, {r.gpr[3]}) - self; break;
      case 0x2C:
        for (const u32 n : {0u, 4u, 5u, 6u, 7u}) r.gpr[n] = 1;
        ppc::cmplw(r, 0, r.gpr[3], 1);
        pc = r.gpr[3] > 1 ? 0x48 : 0x4C;
        break;
      case 0x48:
        r.gpr[7] = 0;
        pc = 0x4C;
        break;
      case 0x9C:
        ppc::cmplw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] != 0 ? 0xA4 : 0xAC;
        break;
      case 0xA4:
        r.gpr[3] = 1;
        pc = 0xB0;
        break;
      case 0xAC:
        r.gpr[3] = 0;
        pc = 0xB0;
        break;
      case 0xB0:
        leave_frame(cpu, 8);
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("grPelvorn_801E2D90", self + pc);
    }
  }
}

void grPelvorn_801E2E50(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 line = cpu.regs.gpr[3];
  u32 result = 0;
  if (line != 0xFFFFFFFF && i32(rt::read32(cpu, at::stage_id)) == kThisStage)
    result = call_args<kBody, at::mpJointFromLine>(cpu, line) == 4 ? 1 : 0;
  cpu.regs.gpr[3] = result;
}

void grPelvorn_801E2EA0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 g = mothvane_record_or_zero(cpu);
  set_fpr(cpu.regs, 1, g == 0 ? 0.0 : f32_at(cpu, g + 0xD0));
}

void grPelvorn_801E2EEC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 p = cpu.regs.gpr[3], joint = cpu.regs.gpr[5];
  const u32 j = cpu.regs.gpr[1] + 20;
  call_args<kBody, at::lb_8000B1CC>(cpu, joint, 0, j);
  const u32 g = mothvane_record_or_zero(cpu);
  if (g != 0 && rt::read32(cpu, g + 0x12C) == joint) {
    const f64 w = ppc::fmuls(106.0, call_f1<at::Ground_801C0498, 0>(cpu));
    const f64 dy = ppc::fsubs(f32_at(cpu, p + 4), f32_at(cpu, j + 4));
    const f64 k = ppc::fdivs(ppc::fmuls(107.0, call_f1<at::Ground_801C0498, 1>(cpu)), w);
    f64 e = ppc::fmadds(dy, k, f32_at(cpu, j));
    e = ppc::fnmsubs(107.0, call_f1<at::Ground_801C0498, 2>(cpu), e);
    if (f32_at(cpu, p) > e) {
      cpu.regs.gpr[3] = 0;
      return;
    }
  }
  cpu.regs.gpr[3] = f32_at(cpu, p + 4) > f32_at(cpu, j + 4) ? 1 : 0;
}

void grPelvorn_801E2FCC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const u32 g = mothvane_record_or_zero(cpu);
  if (g == 0) {
    set_fpr(cpu.regs, 1, kNoBound);
    return;
  }
  const f64 s = call_f1<at::Ground_801C0498>(cpu);
  set_fpr(cpu.regs, 1, ppc::fadds(5.0, ppc::fmsubs(-35.0, s, f32_at(cpu, g + 0xD0))));
}

}  // namespace korv::game::tu::u_vantor_gr_grpelvorn
