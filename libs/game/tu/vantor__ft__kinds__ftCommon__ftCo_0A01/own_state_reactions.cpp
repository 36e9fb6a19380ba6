// The CPU player's reactions to the fighter's own action state: stick X
// reversed now and then, A taps on a stage slope or at a level-dependent
// period, and the stick-up or the escape from a near opponent; in any other
// state the situation is given back.
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/float_compare.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/numbered_pushes.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace fc = fighter_cpu;

u32 action_state(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + fighter::motion_state_id); }
i32 frame_counter(Cpu& cpu, u32 fp) { return i32(rt::read32(cpu, fp + fc::frame_count)); }

// The situation handed back and the script ended.
template <u32 Self>
void give_back(const Pushes<Self>& push, u32 end) {
  rt::write32(push.cpu, push.fp + fc::mode, rt::read32(push.cpu, push.fp + fc::resume_mode));
  push.byte(end, 0x7F);
}

// 0.1 times the level (read after the draw), as a single.
f64 level_chance(Cpu& cpu, u32 fp) {
  const f64 level = ppc::to_single(f64(i32(rt::read32(cpu, fp + fc::level))));
  return ppc::fmuls(0.1f, level);
}

// Stick X neutral, stick Y up for one frame, neutral, end.
template <u32 Self>
void stick_up(const Pushes<Self>& push, u32 pairs, u32 end) {
  push.pair(pairs, 0x80, 0x00);
  push.pair(pairs + 1, 0x81, 0x7F);
  push.pair(pairs + 2, 0x8E, 0x01);
  push.pair(pairs + 3, 0x81, 0x00);
  push.byte(end, 0x7F);
}

}  // namespace

void ftCo_800AC30C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AC30C;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = cpu.regs.gpr[3];
  const Pushes<self> push{cpu, fp};
  const u32 s = action_state(cpu, fp);
  if (s != 224 && s != 227 && (s < 266 || s > 270)) return give_back(push, 1);
  if (frame_counter(cpu, fp) % 3 != 0) return;
  const f64 roll = call_for_float<self, at::TUL_Randf>(cpu);
  if (fcmp_greater(cpu.regs, roll, level_chance(cpu, fp))) return;
  if ((rt::read8(cpu, fp + fc::stick_x) & 0x80) != 0)
    push.pair(0, 0x80, 0x7F);
  else
    push.pair(1, 0x80, 0x81);
  push.byte(0, 0x7F);
}

void ftCo_800AC434(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AC434;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 sp = r.gpr[1];
  const Pushes<self> push{cpu, fp};
  if (action_state(cpu, fp) == 293) {
    call_from<self, at::Ground_801C4DA0>(cpu, {sp + 44, sp + 40});
    // A tap of A while the slope is between -15 degrees and level.
    if (fcmp_greater_or_equal(r, f32_at(cpu, sp + 40), -0.26179938577115536) &&
        fcmp_less_or_equal(r, f32_at(cpu, sp + 40), 0.0)) {
      push.byte(0, 0x01);
      push.pair(0, 0x8E, 0x01);
      push.byte(1, 0x02);
    }
    push.byte(2, 0x7F);
    return;
  }
  if (action_state(cpu, fp) != 340) return give_back(push, 3);
  const u32 c = rt::read32(cpu, fp + fc::frame_count);
  const u32 period = 50 - 5 * rt::read32(cpu, fp + fc::level);
  if (ppc::divw(c, period) * period != c) {
    push.byte(4, 0x7F);
    return;
  }
  if (fcmp_less(r, call_for_float<self, at::TUL_Randf>(cpu), 0.5)) {
    push.byte(5, 0x01);
    push.pair(1, 0x8E, 0x01);
    push.byte(6, 0x02);
  }
  push.byte(7, 0x7F);
}

void ftCo_800AC7D4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800AC7D4;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const Pushes<self> push{cpu, fp};
  const u32 s = action_state(cpu, fp);
  if (s == 183 || s == 191) {
    push.pair(0, 0x80, 0x00);
    push.pair(1, 0x81, 0x00);
    push.byte(0, 0x7F);
    return;
  }
  if (s != 184 && s != 192) return give_back(push, 9);
  const u32 type = rt::read32(cpu, fp + fc::cpu_type);
  if (type == 15 || type == 0) return stick_up(push, 2, 1);
  const u32 o = call_from<self, at::ftCo_800A4BEC>(cpu, {fp});
  if (o == 0) return stick_up(push, 6, 2);
  const f64 dx = ppc::fsubs(f32_at(cpu, fp + fighter::cur_pos), f32_at(cpu, o + fighter::cur_pos));
  const f64 dy = ppc::fsubs(f32_at(cpu, fp + fighter::cur_pos + 4), f32_at(cpu, o + fighter::cur_pos + 4));
  call_with_singles<self, at::sqrtf__Ff>(cpu, {}, {ppc::fmadds(dx, dx, ppc::fmuls(dy, dy))});
  if (!fcmp_less(r, r.fpr[1].ps0, 15.0)) return stick_up(push, 10, 3);
  const f64 roll = call_for_float<self, at::TUL_Randf>(cpu);
  if (fcmp_less(r, roll, level_chance(cpu, fp))) {
    push.pair(14, 0x81, 0x00);
    push.pair(15, 0x80, 0x00);
    push.byte(4, 0x02);
    push.pair(16, 0x8E, 0x01);
    push.byte(5, 0x01);
    push.pair(17, 0x8E, 0x01);
    push.byte(6, 0x02);
    push.byte(7, 0x7F);
    return;
  }
  // Stick X held at 80 away from the opponent for 10 frames.
  const f64 e = ppc::fsubs(f32_at(cpu, o + fighter::cur_pos), f32_at(cpu, fp + fighter::cur_pos));
  if (fcmp_less(r, e, 0.0))
    push.pair(18, 0x80, 0x50);
  else
    push.pair(19, 0x80, 0xB0);
  push.pair(20, 0x81, 0x00);
  push.pair(21, 0x8E, 0x0A);
  push.pair(22, 0x80, 0x00);
  push.byte(8, 0x7F);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
