// The CPU player's recovery special move by fighter kind: the stick tilted
// up (and towards the goal point) while B is pressed, then what the kind
// needs while the move runs, as one command script.
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/float_compare.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/numbered_pushes.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ground_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace fc = fighter_cpu;

// Builds a stick-and-button script for one special move, picked by the fighter's kind.
// ftCo_800A96B8 is the dispatcher: it either writes the script itself through inline_recovery or
// hands over to one of the four other functions here, which push their own. The last push on each
// path is byte 0x7F, and for some kinds or conditions it is the only one. Push numbers run on
// through the branches of a function, so alternative scripts do not reuse each other's numbers.
constexpr u32 kCollY = fighter::coll_data + 0x8;
constexpr u32 kFloorPointY = fighter::coll_data + 0xB0;

// Up, towards the goal, B for a frame, B released, then either 40 frames
// held or stick X fully towards the goal.
template <u32 Self>
void inline_recovery(const Pushes<Self>& push, u32 pairs, u32 bytes, u32 up, u32 towards, bool hold) {
  // One use takes four pair numbers and two byte numbers from the given starts; both endings share
  // pairs + 3. That is why ftCo_800A96B8 starts its three uses at pairs 0, 4 and 8.
  push.pair(pairs, 0x81, up);
  push.pair(pairs + 1, 0x90, towards);
  push.pair(pairs + 2, 0x88, 0x01);
  push.byte(bytes, 0x04);
  if (hold)
    push.pair(pairs + 3, 0x8E, 0x28);
  else
    push.pair(pairs + 3, 0x90, 0x7F);
  push.byte(bytes + 1, 0x7F);
}

// Covers k 0 to 7, the eight stick_angle uses of ftCo_800A8EB0, four in each branch.
constexpr u32 kAngleSites = 8;

// The main stick held at angle a for n frames: X and Y from the guest's
// cosf and sinf of the single a, times 127 and truncated; the k-th such
// triple of the function.
template <u32 Self>
void stick_angle(const Pushes<Self>& push, u32 k, f64 a, u32 n) {
  Cpu& cpu = push.cpu;
  const f64 angle = ppc::frsp(a);
  set_fpr(cpu.regs, 1, angle);
  call_numbered<Self, at::cosf, kAngleSites>(cpu, k);
  // Truncation goes towards zero, and the mask keeps the low byte of a negative value: a cosine of
  // -1 gives -127, pushed as 0x81.
  const i32 x = ppc::truncate_to_i32(ppc::fmuls(127.0, cpu.regs.fpr[1].ps0));
  push.pair(3 + 3 * k, 0x80, u32(x) & 0xFF);
  // The cosine came back in f1, so the angle has to be loaded again before sinf.
  set_fpr(cpu.regs, 1, angle);
  call_numbered<Self, at::sinf, kAngleSites>(cpu, k);
  const i32 y = ppc::truncate_to_i32(ppc::fmuls(127.0, cpu.regs.fpr[1].ps0));
  push.pair(4 + 3 * k, 0x81, u32(y) & 0xFF);
  push.pair(5 + 3 * k, 0x8E, n);
}

}  // namespace

void ftCo_800A8EB0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A8EB0;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 fp = cpu.regs.gpr[3];
  const Pushes<self> push{cpu, fp};
  // Below level 9 no move is scripted at all.
  if (i32(rt::read32(cpu, fp + fc::level)) < 9) return push.byte(0, 0x7F);
  push.pair(0, 0x81, 0x7F);
  push.pair(1, 0x80, 0x00);
  push.pair(2, 0x88, 0x01);
  push.byte(1, 0x04);
  const f64 dx = ppc::fsubs(f32_at(cpu, fp + fc::target_x), f32_at(cpu, fp + fighter::cur_pos));
  const f64 pi = 3.14159274101257324;  // the single nearest pi
  const f64 up = 3.141592653589793 / 2.0;
  // A loop: away from the goal, down, towards it, up.
  if (fcmp_greater(cpu.regs, dx, 0.0)) {
    // With the goal to the right this steers left, down, right, up for 20 + 35 + 20 + 20 = 95
    // frames. The other branch, which also takes dx of 0, swaps left and right.
    stick_angle(push, 0, pi, 20);
    stick_angle(push, 1, -up, 35);
    stick_angle(push, 2, 0.0, 20);
    stick_angle(push, 3, up, 20);
  } else {
    stick_angle(push, 4, 0.0, 20);
    stick_angle(push, 5, -up, 35);
    stick_angle(push, 6, pi, 20);
    stick_angle(push, 7, up, 20);
  }
  push.byte(2, 0x7F);
}

void ftCo_800A92CC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A92CC;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = cpu.regs.gpr[3];
  const Pushes<self> push{cpu, fp};
  const f64 d = single_distance(cpu, fp + fighter::cur_pos, fp + fc::target_x);
  // Beyond 60 units the move runs diagonally for 15 frames, 0x58 on both axes, then level towards
  // the goal for 15 more.
  if (fcmp_greater(cpu.regs, d, 60.0)) {
    push.pair(0, 0x81, 0x7F);
    push.pair(1, 0x80, 0x00);
    push.pair(2, 0x88, 0x01);
    push.byte(0, 0x04);
    push.pair(3, 0x81, 0x58);
    push.pair(4, 0x90, 0x58);
    push.pair(5, 0x8E, 0x0F);
    push.pair(6, 0x90, 0x7F);
    push.pair(7, 0x81, 0x00);
    push.pair(8, 0x8E, 0x0F);
    push.byte(1, 0x7F);
    return;
  }
  push.pair(9, 0x81, 0x7F);
  push.pair(10, 0x80, 0x00);
  push.pair(11, 0x88, 0x01);
  push.byte(2, 0x04);
  push.pair(12, 0x8E, 0x0F);
  // Close in, a random draw picks just one of those two directions for the last 15 frames.
  if (fcmp_greater(cpu.regs, call_for_float<self, at::TUL_Randf>(cpu), 0.5)) {
    push.pair(13, 0x90, 0x58);
    push.pair(14, 0x81, 0x58);
  } else {
    push.pair(15, 0x90, 0x7F);
    push.pair(16, 0x81, 0x00);
  }
  push.pair(17, 0x8E, 0x0F);
  push.byte(3, 0x7F);
}

void ftCo_800A949C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A949C;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = cpu.regs.gpr[3];
  const Pushes<self> push{cpu, fp};
  const f64 d = single_distance(cpu, fp + fc::target_x, fp + fighter::cur_pos);
  // Both branches start from a centred stick held for one frame and give B a count of 40. Only
  // beyond 30 units is the stick also pushed towards the goal; nearer, X stays 0 and the move goes
  // straight up.
  if (fcmp_greater(cpu.regs, d, 30.0)) {
    push.pair(0, 0x80, 0x00);
    push.pair(1, 0x81, 0x00);
    push.pair(2, 0x8E, 0x01);
    push.pair(3, 0x81, 0x7F);
    push.pair(4, 0x90, 0x7F);
    push.pair(5, 0x88, 0x28);
    push.pair(6, 0x81, 0x00);
    push.pair(7, 0x80, 0x00);
    push.byte(0, 0x04);
    push.pair(8, 0x8E, 0x01);
    push.byte(1, 0x7F);
    return;
  }
  push.pair(9, 0x80, 0x00);
  push.pair(10, 0x81, 0x00);
  push.pair(11, 0x8E, 0x01);
  push.pair(12, 0x81, 0x7F);
  push.pair(13, 0x80, 0x00);
  push.pair(14, 0x88, 0x28);
  push.pair(15, 0x81, 0x00);
  push.byte(2, 0x04);
  push.pair(16, 0x8E, 0x01);
  push.byte(3, 0x7F);
}

void ftCo_800A963C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A963C;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  inline_recovery(Pushes<self>{cpu, cpu.regs.gpr[3]}, 0, 0, 0x58, 0x58, false);
}

void ftCo_800A96B8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A96B8;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = cpu.regs.gpr[3];
  const Pushes<self> push{cpu, fp};
  const f64 floor_point = ppc::fadds(f32_at(cpu, fp + kCollY), f32_at(cpu, fp + kFloorPointY));
  // Worked out before the switch for every kind, but only kinds 13 and 19 are passed it.
  const u32 goal_above = fcmp_greater(cpu.regs, f32_at(cpu, fp + fc::target_y), floor_point) ? 1 : 0;
  switch (i32(rt::read32(cpu, fp + fighter::kind))) {
    case 1:
    case 22:
      return inline_recovery(push, 0, 0, 0x58, 0x58, true);
    // Y is 0 here, so this kind's stick points purely sideways.
    case 17:
      return inline_recovery(push, 4, 2, 0x00, 0x7F, true);
    case 8: {
      const f64 y = f32_at(cpu, fp + fighter::cur_pos + 4);
      // The looping move starts only from at least 10 below the goal: with the goal at 50, a
      // fighter at 41 gets just the end byte, one at 40 gets the loop.
      if (fcmp_greater(cpu.regs, y, ppc::fsub(f32_at(cpu, fp + fc::target_y), 10.0))) return push.byte(4, 0x7F);
      call_from<self, at::ftCo_800A8EB0>(cpu, {fp});
      return;
    }
    case 12:
    case 23:
      call_from<self, at::ftCo_800A92CC>(cpu, {fp});
      return;
    case 13:
      call_from<self, at::ftCo_800A963C>(cpu, {fp, goal_above});
      return;
    case 14:
      return push.byte(5, 0x7F);
    case 19:
      call_from<self, at::ftCo_800A949C>(cpu, {fp, goal_above});
      return;
    default:
      return inline_recovery(push, 8, 6, 0x58, 0x58, false);
  }
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
