// The floor probe: the highest floor that a vertical segment through a point
// crosses, among the stage collision joints of the unit's table, one joint
// at a time, with that floor's normal when the caller asks for it.
#include "game/shared/float_saved_frame.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grtremlow/ports.h"
#include "game/tu/vantor__gr__grtremlow/race_track_steps.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

namespace {

constexpr u32 self = at::grTremlow_801EC58C;
constexpr u32 kFrame = 232;
constexpr u32 kTable = 20, kNormal = 148, kCrossing = 160;
constexpr u32 kJoints = 32;
constexpr u32 kNoFloor = 0x804DB310;
constexpr u32 kFloorsOnly = 1, kNoJointLeftOut = 0xFFFFFFFF;

}  // namespace

void grTremlow_801EC58C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  FloatSavedFrame saved{};
  // The search of one collision joint: the call whose return block goes on.
  const auto search = [&]() {
    const u32 sp = r.gpr[1];
    set_fpr(cpu.regs, 1, fpr(cpu, 30));
    set_fpr(cpu.regs, 2, fpr(cpu, 29));
    set_fpr(cpu.regs, 3, fpr(cpu, 30));
    set_fpr(cpu.regs, 4, fpr(cpu, 28));
    const u32 index = rt::read32(cpu, r.gpr[29]);
    return call_blocks::call_then<self, at::mpCheckMultiple>(
        cpu, {sp + kCrossing, 0, 0, sp + kNormal, kFloorsOnly, kNoJointLeftOut, index});
  };
  u32 pc = self;
  u32 i = 0;
  for (;;) {
    if (pc == self) {
      // f31-f27 from the frame's top down, then r31-r29 each by its own stw.
      saved = enter_float_saved_frame(cpu, kFrame, 27, 224, 32, 0);
      save_gpr(cpu, 31, 188);
      save_gpr(cpu, 30, 184);
      save_gpr(cpu, 29, 180);
      r.gpr[31] = r.gpr[4];
      set_fpr(cpu.regs, 27, r.fpr[1].ps0);
      load_constant(cpu, 31, kNoFloor);
      const u32 sp = r.gpr[1];
      for (u32 j = 0; j < 16; ++j) {
        const u32 a = rt::read32(cpu, at::grTw_803B8134 + 8 * j);
        const u32 b = rt::read32(cpu, at::grTw_803B8134 + 8 * j + 4);
        rt::write32(cpu, sp + kTable + 8 * j, a);
        rt::write32(cpu, sp + kTable + 8 * j + 4, b);
      }
      r.ctr = 0;  // the copy is a counted loop
      const u32 point = r.gpr[3];
      const f64 h = fpr(cpu, 27);
      set_fpr(cpu.regs, 30, f32_at(cpu, point));
      const f64 y = f32_at(cpu, point + 4);
      set_fpr(cpu.regs, 29, ppc::fadds(y, h));
      set_fpr(cpu.regs, 28, ppc::fsubs(y, h));
      r.gpr[29] = sp + kTable;
      r.gpr[30] = 0;
      pc = search();
    } else if (pc == call_blocks::after<self, at::mpCheckMultiple>(cpu)) {
      const u32 sp = r.gpr[1];
      ppc::cmpw(r, 0, r.gpr[3], 0);
      if (r.gpr[3] != 0) {
        const f64 c = f32_at(cpu, sp + kCrossing + 4);
        if (fcmp_greater(r, c, fpr(cpu, 31))) {
          set_fpr(cpu.regs, 31, c);
          if (r.gpr[31] != 0)
            copy_words(cpu, r.gpr[31], sp + kNormal, 12);
        }
      }
      r.gpr[29] += 4;
      r.gpr[30] = ++i;
      ppc::cmpw(r, 0, r.gpr[30], kJoints);
      if (i < kJoints) {
        pc = search();
        continue;
      }
      set_fpr(cpu.regs, 1, fpr(cpu, 31));
      restore_gpr(cpu, 31, 188);
      restore_gpr(cpu, 30, 184);
      restore_gpr(cpu, 29, 180);
      leave_float_saved_frame(cpu, saved);
      return;
    } else {
      no_block("grTremlow_801EC58C", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
