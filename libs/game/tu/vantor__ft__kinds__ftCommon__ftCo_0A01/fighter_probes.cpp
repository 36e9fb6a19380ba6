// The wall probe toward the target fighter.
#include "game/block.h"
#include "game/guest_data.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/addresses.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"
#include "ppc/fpscr.h"
#include "ppc/int_ops.h"
#include "rt/call.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {
constexpr u32 kPosX = fighter::cur_pos;
constexpr u32 kPosY = fighter::cur_pos + 4;
}  // namespace

// The wall between the fighter and its target fighter, probed on the side it
// faces: r3 = the wall query's answer, 0 without a target.
void ftCo_800A1BA8(Cpu& cpu) {
  constexpr u32 kFrame = 48;
  constexpr u32 kNoTarget = 0x800A1BC0;
  constexpr u32 kHasTarget = 0x800A1BC8;
  constexpr u32 kFacingRight = 0x800A1BD8;
  constexpr u32 kAfterRightWall = 0x800A1C04;
  constexpr u32 kFacingLeft = 0x800A1C08;
  constexpr u32 kExit = 0x800A1C34;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  u32 pc = at::ftCo_800A1BA8;
  for (;;) {
    switch (pc) {
      case at::ftCo_800A1BA8:
        enter_frame(cpu, kFrame);
        r.gpr[5] = word(cpu, r.gpr[3] + fighter_cpu::target_fighter);
        ppc::cmplw(r, 0, r.gpr[5], 0);
        pc = r.gpr[5] == 0 ? kNoTarget : kHasTarget;
        break;
      case kNoTarget:
        r.gpr[3] = 0;
        pc = kExit;
        break;
      case kHasTarget: {
        const f64 facing = f32_at(cpu, r.gpr[3] + fighter::facing_dir);
        r.fpr[1] = {facing, facing};
        r.fpr[0].ps0 = sda2_f64(cpu, at::lbl_804D8828);
        ppc::fcmp(r, 0, r.fpr[1].ps0, r.fpr[0].ps0);
        pc = (r.cr & rt::cr_bit(1)) ? kFacingRight : kFacingLeft;
        break;
      }
      case kFacingRight:
      case kFacingLeft: {
        // The segment from the fighter to its target, the query's four
        // output slots in the frame, and no line to skip.
        const u32 self = r.gpr[3];
        const u32 target = r.gpr[5];
        const auto load = [&](u32 n, u32 addr) {
          const f64 v = f32_at(cpu, addr);
          r.fpr[n] = {v, v};
        };
        load(1, self + kPosX);
        r.gpr[4] = r.gpr[1] + 16;
        load(2, self + kPosY);
        r.gpr[3] = r.gpr[1] + 32;
        load(3, target + kPosX);
        load(4, target + kPosY);
        r.gpr[5] = r.gpr[1] + 12;
        r.gpr[6] = r.gpr[1] + 20;
        r.gpr[7] = 0xFFFFFFFF;
        r.gpr[8] = 0xFFFFFFFF;
        if (pc == kFacingRight) {
          rt::call_guest(cpu, at::mpCheckRightWall, kAfterRightWall);
          pc = kAfterRightWall;
        } else {
          rt::call_guest(cpu, at::mpCheckLeftWall, kExit);
          pc = kExit;
        }
        break;
      }
      case kAfterRightWall:
        pc = kExit;
        break;
      case kExit:
        leave_frame(cpu, kFrame);
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("ftCo_800A1BA8", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
