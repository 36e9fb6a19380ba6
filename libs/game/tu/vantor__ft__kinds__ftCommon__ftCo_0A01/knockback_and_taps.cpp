// Two block-by-block decisions of the CPU player: the stick held across the
// knockback on its upper side at a chance growing with the level (R pressed
// too when the level-chance bit asks), and the R taps of three fighter kinds
// (and kind 4 following one of them) in action states of their own.
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/float_compare.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/numbered_pushes.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/data_square_root.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace fc = fighter_cpu;

constexpr u32 kWindowHigh = 0x804D8870, kWindowLow = 0x804D8874;  // f32, the speed window
constexpr u32 kStickLength = 0x804D8808, kStickScale = 0x804D888C;  // f32

// The knockback speed and the stick across it, from its frame at sp.
void steer_across(Cpu& cpu, u32 fp, u32 sp) {
  rt::Regs& r = cpu.regs;
  const Pushes<at::ftCo_800AC5A0> push{cpu, fp};
  const i32 k = i32(rt::read32(cpu, fp + fc::frame_count));
  const i32 chance = i32(120 - 12 * rt::read32(cpu, fp + fc::level));
  if (k % 120 > chance) {
    const f64 vy = f32_at(cpu, fp + fighter::kb_vel + 4);
    const f64 vx = f32_at(cpu, fp + fighter::kb_vel);
    const f64 p = data_sqrtf_to_slot(cpu, ppc::fmadds(vx, vx, ppc::fmuls(vy, vy)), sp + 12);
    if (fcmp_greater(r, sda2_f32(cpu, kWindowHigh), p) && fcmp_less(r, sda2_f32(cpu, kWindowLow), p)) {
      // Inside the window no direction is worked out: the stick bytes are
      // what the two registers held on entry.
      rt::check_unset_register(cpu);
      rt::check_unset_register(cpu);
    } else {
      const f64 l = ppc::fdivs(sda2_f32(cpu, kStickLength), p);
      const f64 x = ppc::fmuls(vx, l), y = ppc::fmuls(vy, l);
      const f64 s = sda2_f32(cpu, kStickScale);
      // A quarter turn towards the upper side: the first product to sp+16,
      // the second to sp+24.
      const bool rightwards = fcmp_greater(r, vx, sda2_f32(cpu, kZeroBound));
      const f64 first = rightwards ? ppc::fmuls(s, x) : ppc::fmuls(s, y);
      const f64 second = rightwards ? ppc::fmuls(s, -y) : ppc::fmuls(s, -x);
      store_f64(cpu, sp + 16, ppc::fctiwz(first));
      store_f64(cpu, sp + 24, ppc::fctiwz(second));
      r.gpr[5] = rt::read32(cpu, rightwards ? sp + 28 : sp + 20);
      r.gpr[30] = rt::read32(cpu, rightwards ? sp + 20 : sp + 28);
    }
    // The words go to the writer whole; it keeps their low bytes.
    push.pair(2, 0x80, r.gpr[5]);
    push.pair(3, 0x81, r.gpr[30]);
  } else {
    push.pair(0, 0x80, 0x00);
    push.pair(1, 0x81, 0x00);
  }
  if (flag(cpu, fp, fc::level_chance)) push.byte(2, 0x09);
  push.pair(4, 0x8E, 0x01);
  push.byte(3, 0x7F);
}

// R on, one frame, R off, and for the long tap one more frame.
template <u32 Self>
void r_tap(const Pushes<Self>& push, u32 pairs, u32 bytes, bool long_tap) {
  push.byte(bytes, 0x09);
  push.pair(pairs, 0x8E, 0x01);
  push.byte(bytes + 1, 0x0A);
  if (long_tap) push.pair(pairs + 1, 0x8E, 0x01);
}

}  // namespace

void ftCo_800AC5A0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AC5A0;
  rt::Regs& r = cpu.regs;
  // Every call here is a command push that comes back to the code after it.
  for (u32 pc = self;;) {
    if (pc != self) no_block("ftCo_800AC5A0", pc);
    const SavedFrame frame = enter_frame_saving_each(cpu, 48, 29);
    r.gpr[29] = r.gpr[3];
    r.gpr[31] = r.gpr[29] + fc::block;
    const u32 fp = r.gpr[29];
    if (!flag(cpu, fp, fighter::hitlag_hold_callback)) {
      rt::write32(cpu, fp + fc::mode, rt::read32(cpu, fp + fc::resume_mode));
      const Pushes<self> push{cpu, fp};
      push.byte(0, 0x0A);
      push.byte(1, 0x7F);
    } else {
      steer_across(cpu, fp, r.gpr[1]);
    }
    leave_saved_frame(cpu, frame);
    return;
  }
}

void ftCo_800ADC28(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800ADC28;
  rt::Regs& r = cpu.regs;
  for (u32 pc = self;;) {
    if (pc != self) no_block("ftCo_800ADC28", pc);
    const SavedFrame frame = enter_frame_saving_each(cpu, 24, 31);
    r.gpr[31] = r.gpr[3];
    const u32 fp = r.gpr[31];
    const Pushes<self> push{cpu, fp};
    const auto state = [&] { return rt::read32(cpu, fp + fighter::motion_state_id); };
    if (rt::read32(cpu, fp + fc::mode) != 10) {
      switch (rt::read32(cpu, fp + fighter::kind)) {
        case 3:
          if (state() == 370) r_tap(push, 0, 0, false);
          break;
        case 13:
          if (state() == 344) r_tap(push, 1, 2, true);
          break;
        case 16:
          if (state() == 342 || state() == 343) r_tap(push, 3, 4, true);
          break;
        case 4:
          switch (rt::read32(cpu, fp + fighter::kind_state_variant)) {
            case 3:
              if (state() == 456) r_tap(push, 5, 6, true);
              break;
            case 13:
              if (state() == 408) r_tap(push, 7, 8, true);
              break;
            case 16:
              if (state() == 501 || state() == 502) r_tap(push, 9, 10, true);
              break;
            default:
              break;
          }
          break;
        default:
          break;
      }
    }
    leave_saved_frame(cpu, frame);
    return;
  }
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
