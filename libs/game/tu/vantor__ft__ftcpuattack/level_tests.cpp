// The small tests the CPU player's attack and movement code asks again and
// again: action states in which scripts stop, the level's active window of
// the frame counter, the airborne attack permission, and the wait that
// shrinks as the level rises.
#include "game/shared/float_compare.h"
#include "game/tu/vantor__ft__ftcpuattack/command_pushes.h"
#include "game/tu/vantor__ft__ftcpuattack/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

namespace {

namespace f = fighter;
namespace c = fighter_cpu;

constexpr u32 kStageId = 0x88;  // of stage_info
constexpr u32 kCentreStage = 4;
constexpr f64 kCentreHalfWidth = 25.0;

u32 in_script_stop_state(Cpu& cpu, u32 fp) {
  const i32 state = i32(word(cpu, fp + f::motion_state_id));
  // This range holds for all kinds and is tested first, so the call below is made only outside it.
  if (state >= 44 && state <= 69) return 1;
  if (call_from<at::ftCo_800B630C, at::ftCo_800A5A90>(cpu, {fp}) != 0) return 1;
  // The kinds differ in where their own states begin: 369 for kind 3, 353 for kind 4, 344 for kind
  // 9 and 341 for the rest.
  switch (i32(word(cpu, fp + f::kind))) {
    case 3:
      return state > 368;
    case 4:
      return state >= 353;
    case 9:
      return state >= 344;
    default:
      return state > 340;
  }
}

void push_level_scaled_wait(Cpu& cpu, u32 fp) {
  // Constant and base of the wait, by level.
  static constexpr f64 kScale[9] = {40.0, 35.0, 30.0, 25.0, 25.0, 20.0, 15.0, 10.0, 5.0};
  static constexpr i32 kBase[9] = {5, 5, 5, 5, 0, 0, 0, 0, 0};
  // The draw comes before the level check, so even a level outside 0 to 8, which appends nothing,
  // uses up a random number.
  const f64 r = call_for_float<at::ftCo_800B63D8, at::TUL_Randf>(cpu);
  const i32 level = i32(word(cpu, fp + c::level));
  if (level < 0 || level > 8) return;
  // The product is truncated: at level 0 a draw of 0.5 gives 5 + 20 = 25, and at level 8 it gives
  // 2.
  const i32 n = kBase[level] + ppc::truncate_to_i32(ppc::fmuls(kScale[level], r));
  // Each level has its own call site, chosen by the level as the index, and the operand is cut to
  // one byte.
  call_numbered<at::ftCo_800B63D8, at::ftCo_800B46B8, 9>(cpu, u32(level), {fp, 0x8E, u32(n) & 0xFF});
}

u32 in_level_window(Cpu& cpu, u32 fp) {
  // The counter repeats in cycles, and the answer is 1 in the first part of each. At level 0 a
  // counter of 540 leaves 240 and passes, while 541 leaves 241 and does not. From level 5 up the
  // answer is 0.
  const i32 n = i32(word(cpu, fp + c::period_counter));
  switch (i32(word(cpu, fp + c::level))) {
    case 0:
      return n % 300 < 241;
    case 1:
      return n % 300 < 181;
    case 2:
      return n % 300 < 121;
    case 3:
      return n % 240 < 121;
    case 4:
      return n % 240 < 61;
    default:
      return 0;
  }
}

u32 air_attack_allowed(Cpu& cpu, u32 fp) {
  constexpr i32 kNeedsClimbCheckKind = 5;
  if (word(cpu, at::stage_info + kStageId) == kCentreStage) {
    const f64 x = f32_at(cpu, fp + f::cur_pos);
    // On this stage a place outside the middle strip refuses the attack before anything else is
    // asked; exactly 25 to either side is still inside.
    if (fcmp_greater(cpu.regs, x, kCentreHalfWidth) || fcmp_less(cpu.regs, x, -kCentreHalfWidth)) return 0;
  }
  // A non-zero answer about the target allows the attack at once, whatever the flags and the level
  // say.
  if (call_from<at::ftCo_800B89CC, at::ftCo_800A3200>(cpu, {word(cpu, fp + c::target_fighter)}) != 0) return 1;
  if (!flag(cpu, fp, c::air_attack_enabled)) return 0;
  // Kind 5 needs this flag set in addition to the general permission; the other kinds pass without
  // it. The last condition is level 4 or higher.
  if (!flag(cpu, fp, c::no_climb_check) && i32(word(cpu, fp + f::kind)) == kNeedsClimbCheckKind) return 0;
  return i32(word(cpu, fp + c::level)) > 3;
}

}  // namespace

void ftCo_800B630C(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  cpu.regs.gpr[3] = in_script_stop_state(cpu, fp);
}

void ftCo_800B63D8(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  push_level_scaled_wait(cpu, fp);
}

// Makes no guest calls, so it needs no frame; r3 carries the fighter in and the answer out.
void ftCo_800B885C(Cpu& cpu) { cpu.regs.gpr[3] = in_level_window(cpu, cpu.regs.gpr[3]); }

void ftCo_800B89CC(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  cpu.regs.gpr[3] = air_attack_allowed(cpu, fp);
}

void ftCo_800B9F6C(Cpu& cpu) {
  const u32 state = word(cpu, cpu.regs.gpr[3] + fighter::motion_state_id);
  cpu.regs.gpr[3] = state == 178 || state == 179;
}

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack
