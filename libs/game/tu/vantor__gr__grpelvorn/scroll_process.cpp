// The per-frame process of the scrolling background objects, block by
// block: the object moves along X and follows the mother ship's excursion,
// creates the next object of the cycle behind it at a first threshold and
// removes itself at a second.
#include "game/shared/float_compare.h"
#include "game/tu/vantor__gr__grpelvorn/blocks.h"

namespace korv::game::tu::u_vantor_gr_grpelvorn {

namespace {

// One loop runs the same guest routine for three background objects, with their differences held
// in a ScrollObject. pc is an offset from the routine's start; each case does one block's work on
// the guest registers and picks the next offset. An object that is not stopped gets its new X and
// Y first, then byte 0xC5 of its record decides which threshold is tested: 0 means the successor
// is still to be created, 1 means that is done and only removal is left. The early exits and the
// full path meet in block 0x1FC, which undoes the stack frame.
struct ScrollObject {
  const char* name;
  u32 self;
  u32 stopped;    // the byte whose bit 0x80 stops the object
  u32 successor;  // the object it creates at the first threshold
  u32 factor;     // its half-length factor
};

constexpr u32 kFrame = 64;
constexpr Marking kXMarking{0x07C, 30, 4, 3};
constexpr Marking kYMarking{0x0F4, 30, 4, 3};

// The threshold test at `offset`: X (read again) against the half-length
// plus `addend`, greater or equal.
bool past_threshold(Cpu& cpu, const ScrollObject& o, u32 addend) {
  rt::Regs& r = cpu.regs;
  r.fpr[0] = {f32_at(cpu, o.factor), f32_at(cpu, o.factor)};
  // f1 must still hold the result of the Ground_801C0498 call made by the block before. With a
  // factor of 200, an f1 of 1.5, a half of 0.5 and an addend of 10, the threshold would be 200 *
  // 1.5 * 0.5 + 10 = 160, and an X of exactly 160 passes.
  const f64 a = ppc::fmuls(r.fpr[0].ps0, r.fpr[1].ps0);
  const f64 threshold = ppc::fmadds(a, f32_at(cpu, background::kHalf), f32_at(cpu, addend));
  set_fpr(r, 0, threshold);
  const f64 x = f32_at(cpu, r.gpr[30] + tul_jobj::translate);
  set_fpr(r, 1, x);
  return fcmp_greater_or_equal(r, x, threshold);
}

void scroll_process(Cpu& cpu, const ScrollObject& o) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  u32 pc = 0;
  for (;;) {
    // A marking spans several offsets of its own, so these ranges are tried before the switch,
    // which has no cases for them.
    if (in_marking(pc, kXMarking)) {
      pc = marking_block(cpu, o.name, o.self, pc, kXMarking);
      continue;
    }
    if (in_marking(pc, kYMarking)) {
      pc = marking_block(cpu, o.name, o.self, pc, kYMarking);
      continue;
    }
    switch (pc) {
      case 0x000:
        enter_frame(cpu, kFrame);
        save_fpr(cpu, 31, 56);
        save_gpr(cpu, 31, 52);
        save_gpr(cpu, 30, 48);
        save_gpr(cpu, 29, 44);
        // r29, r31 and r30 keep the object, its record and its root joint for the later blocks.
        // They are callee-saved, so they survive the calls in between, while r3 does not.
        r.gpr[29] = r.gpr[3];
        r.gpr[31] = user_data(cpu, r.gpr[3]);
        r.gpr[30] = root_joint(cpu, r.gpr[3]);
        r.gpr[0] = rt::read8(cpu, r.gpr[31] + 0xC4);
        ppc::cmplw(r, 0, r.gpr[0], 0);
        pc = r.gpr[0] != 0 ? 0x1FC : 0x034;
        break;
      case 0x034:
        // Rotating left by 25 brings bit 0x80 down to bit 0 and the mask drops the rest: 0x80
        // gives 1, 0x7F gives 0.
        r.gpr[0] = ppc::rlwinm(rt::read8(cpu, r.gpr[31] + o.stopped), 25, 31, 31);
        ppc::cmplw(r, 0, r.gpr[0], 1);
        pc = r.gpr[0] == 1 ? 0x1FC : 0x044;
        break;
      case 0x044:
        r.gpr[3] = param_block(cpu);
        ppc::cmplw(r, 0, r.gpr[30], 0);
        set_fpr(r, 31, f32_at(cpu, r.gpr[3] + param::scroll_step));
        pc = r.gpr[30] != 0 ? 0x064 : 0x054;
        break;
      case 0x054:
        // call_to_block yields a guest address, so the routine's start is subtracted to get back
        // to an offset. After the assert the routine goes on with the block that a valid joint
        // would have reached.
        pc = call_to_block(cpu, o.self, at::__assert, 0x064, {data::kJointHeaderFile, 1102, data::kNullJoint}) - o.self;
        break;
      case 0x064: {
        const u32 x = r.gpr[30] + tul_jobj::translate;
        set_fpr(r, 0, ppc::fadds(f32_at(cpu, x), r.fpr[31].ps0));
        store_f32(cpu, x, r.fpr[0].ps0);
        pc = marking_entry(cpu, r.gpr[30], kXMarking);
        break;
      }
      case 0x0C4: pc = call_to_block(cpu, o.self, at::grPelvorn_801E2EA0, 0x0C8, {}) - o.self; break;
      case 0x0C8:
        ppc::cmplw(r, 0, r.gpr[30], 0);
        // f31 held the scroll step until X was stored and is reused here for the new Y, the
        // negated result of the call. Y is replaced outright, not accumulated as X is.
        r.fpr[31].ps0 = ppc::fneg(r.fpr[1].ps0);
        pc = r.gpr[30] != 0 ? 0x0E4 : 0x0D4;
        break;
      case 0x0D4:
        pc = call_to_block(cpu, o.self, at::__assert, 0x0E4, {data::kJointHeaderFile, 947, data::kNullJoint}) - o.self;
        break;
      case 0x0E4:
        store_f32(cpu, r.gpr[30] + tul_jobj::translate + 4, r.fpr[31].ps0);
        pc = marking_entry(cpu, r.gpr[30], kYMarking);
        break;
      case 0x13C:
        // The byte is signed: 0xFF becomes -1 and leaves through 0x14C, 0x150 and 0x158. Values
        // above 1 leave at 0x14C, so just 0 and 1 lead to a threshold test.
        r.gpr[0] = u32(i32(i8(rt::read8(cpu, r.gpr[31] + 0xC5))));
        ppc::cmpw(r, 0, r.gpr[0], 1);
        pc = r.gpr[0] == 1 ? 0x1B4 : 0x14C;
        break;
      case 0x14C: pc = i32(r.gpr[0]) < 1 ? 0x150 : 0x1FC; break;
      case 0x150:
        ppc::cmpw(r, 0, r.gpr[0], 0);
        pc = i32(r.gpr[0]) < 0 ? 0x158 : 0x15C;
        break;
      case 0x158: pc = 0x1FC; break;
      case 0x15C:
      case 0x1B4:
        ppc::cmplw(r, 0, r.gpr[30], 0);
        // Both threshold paths share these cases and differ by their offset alone: 0x15C goes to
        // 0x174 or 0x164, and 0x1B4 goes to 0x1CC or 0x1BC.
        pc = r.gpr[30] != 0 ? pc + 0x18 : pc + 0x08;
        break;
      case 0x164:
      case 0x1BC:
        pc = call_to_block(cpu, o.self, at::__assert, pc + 0x10, {data::kJointHeaderFile, 993, data::kNullJoint}) -
             o.self;
        break;
      case 0x174:
      case 0x1CC: pc = call_to_block(cpu, o.self, at::Ground_801C0498, pc + 4, {}) - o.self; break;
      case 0x178: pc = past_threshold(cpu, o, background::kFirstAddend) ? 0x19C : 0x1FC; break;
      case 0x1D0: pc = past_threshold(cpu, o, background::kSecondAddend) ? 0x1F4 : 0x1FC; break;
      case 0x19C:
        pc = call_to_block(cpu, o.self, at::grPelvorn_801E03C8, 0x1A8, {r.gpr[29], o.successor}) - o.self;
        break;
      case 0x1A8:
        r.gpr[0] = 1;
        // Setting the byte keeps the successor from being created again on the next call. The
        // removal threshold is first tested then, even if X is already beyond it.
        rt::write8(cpu, r.gpr[31] + 0xC5, 1);
        pc = 0x1FC;
        break;
      case 0x1F4: pc = call_to_block(cpu, o.self, at::Ground_801C4A08, 0x1FC, {r.gpr[29]}) - o.self; break;
      case 0x1FC:
        // The saved link register is read relative to r1, as are the other saved registers, so the
        // restores must come before r1 moves up by the frame size.
        restore_gpr(cpu, 0, kFrame + 4);
        restore_fpr(cpu, 31, 56);
        restore_gpr(cpu, 31, 52);
        restore_gpr(cpu, 30, 48);
        restore_gpr(cpu, 29, 44);
        r.gpr[1] += kFrame;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block(o.name, o.self + pc);
    }
  }
}

}  // namespace

// The three entry points differ in stop byte, successor and length factor: this one creates object
// 9, the next two create 4 and 8.
void grPelvorn_801DFC98(Cpu& cpu) {
  scroll_process(cpu, {"grPelvorn_801DFC98", at::grPelvorn_801DFC98, 0xE0, 9, background::kFactor89});
}

void grPelvorn_801DFF20(Cpu& cpu) {
  scroll_process(cpu, {"grPelvorn_801DFF20", at::grPelvorn_801DFF20, 0xC6, 4, background::kFactor89});
}

void grPelvorn_801E01A8(Cpu& cpu) {
  scroll_process(cpu, {"grPelvorn_801E01A8", at::grPelvorn_801E01A8, 0xC6, 8, background::kFactor4});
}

}  // namespace korv::game::tu::u_vantor_gr_grpelvorn
