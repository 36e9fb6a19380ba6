// The CPU player's control of a damage fall: the goal near the target, the
// R press just before landing (higher levels), the R-and-stick reaction to
// an opponent close below in one of two action states, and the drift towards
// the goal by the predicted height; block by block as the guest code runs.
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/call_blocks.h"
#include "game/shared/float_compare.h"
#include "game/shared/stack_conversions.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/numbered_pushes.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/data_square_root.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/fall_height.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ground_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/planner_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace fc = fighter_cpu;
namespace cb = call_blocks;

// Names this function in each call and push below: together with the call's target it selects the
// block that runs after the call returns.
constexpr u32 self = at::ftCo_800ABBA8;

constexpr u32 kFrame = 160;
constexpr u32 kDamageFall = 38;
// Below level 5 the mode is given back, levels 5 to 7 react and drift, and from 8 on the landing
// press is tried first.
constexpr i32 kLowestLevel = 5, kLandingLevel = 8;
constexpr i32 kLandingFrames = 10;
constexpr u32 kContactStates[] = {56, 63};

// The game's small-data constants this decision reads.
constexpr u32 kFrameBound = 0x804D8828;    // f64
constexpr u32 kNoMotionFrames = 0x804D8838;  // f32
constexpr u32 kContactMargin = 0x804D8840;   // f64
constexpr u32 kGoalRadius = 0x804D8848;      // f32
// Factor of acceleration times distance in the discriminant of frames_to_floor.
constexpr u32 kDiscriminant = 0x804D886C;    // f32
constexpr u32 kBandHigh = 0x804D8870, kBandLow = 0x804D8874;  // f32
constexpr u32 kFloorDepth = 0x804D88D0;    // f64

// Frame slots.
constexpr u32 kPoint = 80;
// The normal fills 104 to 115 and the point starts at 116, so the floor's height is read at 120.
constexpr u32 kFloorFlags = 96, kFloorLine = 100, kFloorNormal = 104, kFloorPoint = 116;
constexpr u32 kTaRoot = 52, kTxRoot = 56, kLandingRoot = 64, kConversion = 128;

constexpr u32 kCollY = fighter::coll_data + 0x8;
constexpr u32 kFloorPointY = fighter::coll_data + 0xB0;

// Both bounds are exclusive. Callers test a divisor here first, so that a speed or acceleration of
// almost zero never reaches the division.
bool nearly_zero(Cpu& cpu, f64 v) {
  return fcmp_less(cpu.regs, v, sda2_f32(cpu, kBandHigh)) && fcmp_greater(cpu.regs, v, sda2_f32(cpu, kBandLow));
}

f64 zero_bound(Cpu& cpu) { return sda2_f32(cpu, kZeroBound); }

// Changes the mode alone. The caller still has to push an end mark, and the dispatcher reads the
// restored mode when it next plans.
void give_back(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + fc::mode, rt::read32(cpu, fp + fc::resume_mode));
}

// Frames until the ECB point reaches the floor found below, at the present
// vertical speed and fall acceleration.
i32 frames_to_floor(Cpu& cpu, u32 fp, u32 sp) {
  const f64 a = -f32_at(cpu, fp + fighter::attr_gravity);
  const f64 b = ppc::fadds(f32_at(cpu, fp + kCollY), f32_at(cpu, fp + kFloorPointY));
  // Signed distance, negative for a floor below, in keeping with the negated gravity in a.
  const f64 d = ppc::fsubs(f32_at(cpu, sp + kFloorPoint + 4), b);
  const f64 vy = f32_at(cpu, fp + fighter::pos_delta + 4);
  // Without acceleration the quadratic has no divisor, so distance over speed serves: d = -20 and
  // vy = -2.5 give 8 frames. With no speed either, 100 stands for no landing soon, well above
  // kLandingFrames.
  if (nearly_zero(cpu, a)) {
    if (nearly_zero(cpu, vy)) return 100;
    return truncate_through(cpu, sp + kConversion, ppc::fdivs(d, vy));
  }
  const f64 q = ppc::fmadds(ppc::fmuls(sda2_f32(cpu, kDiscriminant), a), d, ppc::fmuls(vy, vy));
  // The root is taken of the magnitude, so a negative discriminant does not reach the square root.
  const f64 m = fcmp_less(cpu.regs, q, zero_bound(cpu)) ? -q : q;
  const f64 s = data_sqrtf_to_slot(cpu, m, sp + kLandingRoot);
  // The root with -s is the later crossing. With s = 4, vy = -1 and a = -0.5 it is (-4 + 1) / -0.5
  // = 6 frames, where +s would give -10. The fraction is dropped, so 9.9 counts as 9 and still
  // passes the test for fewer than 10.
  return truncate_through(cpu, sp + kConversion, ppc::fdivs(ppc::fsubs(-s, vy), a));
}

// An opponent close below in one of the two states.
bool opponent_close_below(Cpu& cpu, u32 fp, u32 o) {
  rt::Regs& r = cpu.regs;
  const f64 oy = f32_at(cpu, o + fighter::cur_pos + 4);
  if (!fcmp_less(r, oy, f32_at(cpu, fp + fighter::cur_pos + 4))) return false;
  f64 dy = ppc::fsubs(f32_at(cpu, o + fighter::cur_pos + 4), f32_at(cpu, fp + fighter::cur_pos + 4));
  if (fcmp_less(r, dy, zero_bound(cpu))) dy = -dy;
  // The gap must be strictly smaller than both body heights together: heights 10 and 12 accept 21
  // but not 22.
  if (!fcmp_less(r, dy, ppc::fadds(f32_at(cpu, o + fc::body_height), f32_at(cpu, fp + fc::body_height))))
    return false;
  f64 dx = ppc::fsubs(f32_at(cpu, o + fighter::cur_pos), f32_at(cpu, fp + fighter::cur_pos));
  if (fcmp_less(r, dx, zero_bound(cpu))) dx = -dx;
  // The half widths are summed in single precision, but the margin is added in double and the sum
  // is not rounded again.
  const f64 w = ppc::fadd(sda2_f64(cpu, kContactMargin),
                          ppc::fadds(f32_at(cpu, o + fc::body_half_width), f32_at(cpu, fp + fc::body_half_width)));
  if (!fcmp_less(r, dx, w)) return false;
  const u32 state = rt::read32(cpu, o + fighter::motion_state_id);
  return state == kContactStates[0] || state == kContactStates[1];
}

// The height at which the fighter reaches the goal's x, and the stick
// fully towards the goal while it is below the goal, else stick X neutral.
void drift(const Pushes<self>& push, u32 sp) {
  Cpu& cpu = push.cpu;
  rt::Regs& r = cpu.regs;
  const u32 fp = push.fp;
  const f64 y = f32_at(cpu, fp + fighter::cur_pos + 4);
  const f64 vy = f32_at(cpu, fp + fighter::pos_delta + 4);
  const f64 g = f32_at(cpu, fp + fighter::attr_gravity);
  const f64 vmax = f32_at(cpu, fp + fighter::attr_terminal_fall_speed);
  const f64 vx = f32_at(cpu, fp + fighter::pos_delta);
  const f64 e = ppc::fsubs(f32_at(cpu, fp + fc::target_x), f32_at(cpu, fp + fighter::cur_pos));
  // Frames to the goal's x at the present speed: e = 30 and vx = 1.5 give 20. Moving away from the
  // goal makes the quotient negative.
  const f64 tx = nearly_zero(cpu, vx) ? sda2_f32(cpu, kNoMotionFrames) : ppc::fdivs(e, vx);
  // Frames until the fall reaches its terminal speed, (vmax + vy) / g: vmax = 2.5, vy = -0.5 and g
  // = 0.25 give 8. Zero or less means that speed is already reached.
  const f64 ta =
      nearly_zero(cpu, g) ? sda2_f32(cpu, kNoMotionFrames) : ppc::fdivs(-ppc::fsubs(-vmax, vy), g);
  const f64 half = sda2_f64(cpu, kNewtonHalf);
  f64 height;
  // Three cases: already at full speed, the height is a straight line (y = 50, vy = -2, tx = 10
  // give 30); the goal's x comes before full speed; or it comes after, and both phases count.
  if (fcmp_less_or_equal(r, ta, zero_bound(cpu)))
    height = ppc::fmadds(vy, tx, y);
  else if (fcmp_less(r, tx, ta))
    height = height_before_full_speed(y, vy, g, tx, data_sqrtf_to_slot(cpu, tx, sp + kTxRoot), half);
  else
    height = height_after_full_speed(y, vy, g, vmax, tx, ta, data_sqrtf_to_slot(cpu, ta, sp + kTaRoot), half);
  // Moving towards the goal's x soon, or arriving below the goal: full
  // stick towards it (one call for both tests).
  if (fcmp_less(r, tx, sda2_f64(cpu, kFrameBound)) || fcmp_less(r, height, f32_at(cpu, fp + fc::target_y)))
    push.pair(11, 0x90, 0x7F);
  else
    push.pair(12, 0x80, 0x00);
  // Both branches join here. The mode stays as it is, so the drift is judged afresh once this
  // short list has run out.
  push.pair(13, 0x81, 0x00);
  push.byte(9, 0x7F);
}

}  // namespace

// Runs as a chain of blocks: each call_then makes a guest call and yields the address of the block
// to continue with, which the loop then matches. What must outlive a call sits in r31 or the guest
// frame, so each block reads the stack pointer and the fighter again.
void ftCo_800ABBA8(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  SavedFrame frame{};
  const auto fp = [&] { return r.gpr[31]; };
  // The first argument of pair and byte is the call's number within this function, counted
  // separately for the two kinds: pairs 0 to 13, bytes 0 to 9.
  const auto push = [&] { return Pushes<self>{cpu, fp()}; };
  const auto leave = [&] { leave_saved_frame(cpu, frame); };
  const auto opponent = [&] { return cb::call_then<self, at::ftCo_800A4BEC>(cpu, {fp()}); };
  // The landing check of the higher levels, else straight to the opponent.
  const auto landing_or_opponent = [&]() -> u32 {
    if (i32(rt::read32(cpu, fp() + fc::level)) < kLandingLevel) return opponent();
    const u32 sp = r.gpr[1];
    const f64 x = f32_at(cpu, fp() + fighter::cur_pos);
    const f64 y = f32_at(cpu, fp() + fighter::cur_pos + 4);
    // The line slot starts as no line, since the block after the search reads it back.
    rt::write32(cpu, sp + kFloorLine, kNoLine);
    rt::write32(cpu, sp + 8, 0);
    const f64 lower = ppc::frsp(ppc::fsub(y, sda2_f64(cpu, kFloorDepth)));
    // Both ends share x, so the search runs straight down from the fighter's position to
    // kFloorDepth below it.
    set_fpr(r, 1, x);
    set_fpr(r, 2, y);
    set_fpr(r, 3, x);
    set_fpr(r, 4, lower);
    set_fpr(r, 5, zero_bound(cpu));
    return cb::call_then<self, at::mpCheckFloor>(cpu, {sp + kFloorPoint, sp + kFloorLine, sp + kFloorFlags,
                                                       sp + kFloorNormal, kNoLine, kNoLine, kNoLine, 0});
  };
  u32 pc = self;
  for (;;) {
    if (pc == self) {
      frame = enter_saved_frame(cpu, kFrame, 27, 140);
      r.gpr[31] = r.gpr[3];
      const i32 level = i32(rt::read32(cpu, fp() + fc::level));
      const u32 t = rt::read32(cpu, fp() + fc::target_fighter);
      // Too low a level, or a fighter no longer in the damage fall, ends this mode: stick X is
      // centred and 0x0A is pushed, the counterpart of the 0x09 that the landing script leaves
      // standing.
      if (level < kLowestLevel || rt::read32(cpu, fp() + fighter::motion_state_id) != kDamageFall) {
        give_back(cpu, fp());
        push().pair(0, 0x80, 0x00);
        push().byte(0, 0x0A);
        push().byte(1, 0x7F);
        return leave();
      }
      if (t != 0)
        pc = cb::call_then<self, at::ftCo_800A6700>(cpu, {fp(), t + fighter::cur_pos, r.gpr[1] + kPoint});
      else
        pc = landing_or_opponent();
    } else if (pc == cb::after<self, at::ftCo_800A6700>(cpu)) {
      const u32 sp = r.gpr[1];
      if (r.gpr[3] != 0) {
        const u32 detour = rt::read32(cpu, fp() + fc::waypoint_frames);
        const f64 x = f32_at(cpu, sp + kPoint), y = f32_at(cpu, sp + kPoint + 4);
        // A running waypoint timer keeps its target point; the new goal is stored only when the
        // timer is at 0.
        if (detour == 0) {
          const u32 list = store_target_point(cpu, fp(), x, y, sda2_f32(cpu, kGoalRadius));
          pc = cb::call_then<self, at::ftCo_800A1CC4>(cpu, {fp(), list});
          continue;
        }
      }
      pc = landing_or_opponent();
    } else if (pc == cb::after<self, at::ftCo_800A1CC4>(cpu)) {
      pc = landing_or_opponent();
    } else if (pc == cb::after<self, at::mpCheckFloor>(cpu)) {
      const u32 sp = r.gpr[1];
      bool found = r.gpr[3] != 0;
      // A line that the stage test claims does not count as a floor to land on, and the frame
      // count is then not computed.
      if (found) found = !stage_claims_line<self, 0>(cpu, rt::read32(cpu, sp + kFloorLine));
      if (found && frames_to_floor(cpu, fp(), sp) < kLandingFrames) {
        // R with the stick fully towards the goal, held past the script.
        push().pair(1, 0x81, 0x00);
        push().pair(2, 0x90, 0x7F);
        push().byte(2, 0x09);
        push().byte(3, 0x7F);
        return leave();
      }
      pc = opponent();
    } else if (pc == cb::after<self, at::ftCo_800A4BEC>(cpu)) {
      const u32 o = r.gpr[3];
      const Pushes<self> p = push();
      if (o == 0) {
        give_back(cpu, fp());
        p.byte(4, 0x7F);
      } else if (opponent_close_below(cpu, fp(), o)) {
        // The waits add up to 53 frames, 50 of them (0x32) before the stick moves. In the pair
        // 0x81, 0x81 the first is the stick Y command and the second its value, -127 as a signed
        // byte, so the stick goes down for one frame.
        p.byte(5, 0x0A);
        p.pair(3, 0x8E, 0x01);
        p.byte(6, 0x09);
        p.pair(4, 0x8E, 0x01);
        p.pair(5, 0x80, 0x00);
        p.pair(6, 0x81, 0x00);
        p.byte(7, 0x0A);
        p.pair(7, 0x8E, 0x32);
        p.pair(8, 0x81, 0x81);
        p.pair(9, 0x8E, 0x01);
        p.pair(10, 0x81, 0x00);
        p.byte(8, 0x7F);
      } else {
        drift(p, r.gpr[1]);
      }
      return leave();
    } else {
      no_block("ftCo_800ABBA8", pc);
    }
  }
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
