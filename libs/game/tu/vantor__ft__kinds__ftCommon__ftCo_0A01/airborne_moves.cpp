// The CPU player's airborne decisions: the recovery towards the goal point
// (a jump, the kind's recovery special, or a drift) and the airborne move
// towards it, which drifts only while the predicted arrival height is below
// the goal.
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/records/stage_info.h"
#include "game/shared/float_compare.h"
#include "game/shared/square_root.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/numbered_pushes.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/fall_height.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ground_steps.h"
#include "game/tu/vantor__ft__kinds__ftCommon__ftCo_0A01/ports.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

namespace {

namespace fc = fighter_cpu;

constexpr f64 kStill = 9.99999974737875163e-6;  // 1e-5 as a single
// Frames assumed when there is no usable horizontal speed, and also the time to full fall speed
// when there is next to no gravity.
constexpr f64 kNoArrival = 1000.0;
constexpr f64 kHalf = 0.5;

// Position, speed per frame, gravity, full fall speed and the goal's x, read together so one
// prediction works on one set of values. The goal's height is read separately, at the final
// comparison.
struct Flight {
  f64 x, y, vx, vy, g, m, gx;
};

Flight flight_of(Cpu& cpu, u32 fp) {
  return {f32_at(cpu, fp + fighter::cur_pos),      f32_at(cpu, fp + fighter::cur_pos + 4),
          f32_at(cpu, fp + fighter::pos_delta),    f32_at(cpu, fp + fighter::pos_delta + 4),
          f32_at(cpu, fp + fighter::attr_gravity), f32_at(cpu, fp + fighter::attr_terminal_fall_speed),
          f32_at(cpu, fp + fc::target_x)};
}

// A NaN fails the comparison and comes back unchanged, so the stillness tests that use this are
// false for it.
f64 magnitude(f64 v) { return v < 0.0 ? -v : v; }

// A jump left: the jumps used fewer than the fighter's jumps.
bool jump_left(Cpu& cpu, u32 fp) {
  return i32(rt::read32(cpu, fp + fighter::attr_jump_count)) > i32(rt::read8(cpu, fp + fighter::x1968));
}

// Frames until the fall speed is full: -((-m) - vy) / g.
f64 frames_to_full_speed(const Flight& f) { return ppc::fdivs(-ppc::fsubs(-f.m, f.vy), f.g); }

u32 stage_id(Cpu& cpu) { return rt::read32(cpu, at::stage_info + stage_info::stage_id); }

}  // namespace

// Decides in three stages. If ftCo_800A3498 allows a climb, it jumps or hands over to
// ftCo_800A96B8; otherwise, unless no_climb_check is set, it steers by a ceiling test; otherwise
// it predicts the height on arrival and drifts if that is too low. The first argument of a push
// numbers its call site, counted separately for bytes, pairs and triples, and the sequences pushed
// here end with the byte 0x7F.
void ftCo_800A9904(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A9904;
  rt::Frame frame = rt::frame_enter(cpu, 120);
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 sp = r.gpr[1];
  const Pushes<self> push{cpu, fp};
  if (call_from<self, at::ftCo_800A3498>(cpu, {fp}) != 0) {
    if (!jump_left(cpu, fp)) {
      call_from<self, at::ftCo_800A96B8>(cpu, {fp});
      return;
    }
    push.pair(0, 0x8F, 0x7F);
    push.byte(0, 0x07);
    push.pair(1, 0x8E, 0x01);
    push.byte(1, 0x08);
    push.byte(2, 0x7F);
    return;
  }
  // With the flag clear, both outcomes of the ceiling test return, so the flight prediction below
  // runs just for fighters that have it set.
  if (!flag(cpu, fp, fc::no_climb_check)) {
    const f64 x = f32_at(cpu, fp + fighter::cur_pos), y = f32_at(cpu, fp + fighter::cur_pos + 4);
    const f64 gx = f32_at(cpu, fp + fc::target_x), gy = f32_at(cpu, fp + fc::target_y);
    // The line tested runs from the fighter's position to the goal. The answer is taken from r3
    // afterwards.
    call_with_singles<self, at::mpCheckCeiling>(cpu, {sp + 0x4C, sp + 0x3C, sp + 0x38, sp + 0x40, kNoLine, kNoLine},
                                                {x, y, gx, gy});
    // A ceiling in the way: fully away from the goal, else towards it.
    if (r.gpr[3] != 0)
      push.pair(2, 0x90, 0x81);
    else
      push.pair(3, 0x90, 0x7F);
    push.pair(4, 0x81, 0x00);
    push.byte(3, 0x7F);
    return;
  }

  const Flight f = flight_of(cpu, fp);
  const f64 dx = ppc::fsubs(f.gx, f.x);
  // Time to reach the goal's x. A dx of 30 at speed 1.5 gives 20 frames; at speed -1.5 it gives
  // -20, and the negative sign marks movement away from the goal.
  const f64 t = fcmp_greater(r, kStill, magnitude(f.vx)) ? kNoArrival : ppc::fdivs(dx, f.vx);
  f64 height;
  f64 s = kNoArrival;
  bool short_flight = false;
  bool linear = false;
  // Near-zero gravity is handled apart because the time to full speed divides by it; s then keeps
  // its 1000 frames.
  if (fcmp_greater(r, kStill, magnitude(f.g))) {
    short_flight = fcmp_greater(r, kNoArrival, t);
  } else {
    // With m = 2, vy = 1 and g = 0.1 this is 3 / 0.1, or 30 frames. With vy = -2.5 it is -5: the
    // fighter already falls faster than m, so the linear case applies.
    s = frames_to_full_speed(f);
    linear = fcmp_greater_or_equal(r, 0.0, s);
    short_flight = !linear && fcmp_greater(r, s, t);
  }
  // The roots pass through frame slots; a NaN or a bound not above zero
  // comes back as it is.
  if (linear) {
    height = ppc::fmadds(f.vy, t, f.y);
  } else if (short_flight) {
    // The root is taken for a positive t; a zero or negative t is passed on as its own root.
    const f64 q = fcmp_greater(r, t, 0.0) ? guest_sqrtf_to_slot(cpu, t, sp + 0x30) : t;
    height = height_before_full_speed(f.y, f.vy, f.g, t, q, kHalf);
  } else {
    height = height_after_full_speed(f.y, f.vy, f.g, f.m, t, s, guest_sqrtf_to_slot(cpu, s, sp + 0x2C), kHalf);
  }
  // The drift strength grows with the level: 84 at level 0, 127 at 9.
  const f64 level_plus_one = ppc::to_single(f64(i32(rt::read32(cpu, fp + fc::level)) + 1));
  const u32 n = u32(ppc::truncate_to_i32(ppc::fmadds(4.700000286102295, level_plus_one, 80.0))) & 0xFF;
  // A negative time forces the drift whatever height was predicted; otherwise the drift needs a
  // goal above that height.
  if (fcmp_greater(r, 0.0, t) || fcmp_greater(r, f32_at(cpu, fp + fc::target_y), height))
    push.pair(5, 0x90, n);
  else
    push.pair(6, 0x80, 0x00);
  push.pair(7, 0x81, 0x00);
  push.byte(4, 0x7F);
}

// Works down a list of exits: the x2168 case, a jump while one is left, moves tied to a stage,
// then ftCo_800A96B8. What remains drifts by a height prediction like the one in ftCo_800A9904,
// but with a different rule for a fighter without horizontal speed.
void ftCo_800A9CB4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800A9CB4;
  rt::Frame frame = rt::frame_enter(cpu, 144);
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 sp = r.gpr[1];
  const Pushes<self> push{cpu, fp};
  const auto scale_below_normal = [&] { return fcmp_greater(r, 1.0, f32_at(cpu, fp + fighter::scale)); };
  if (rt::read32(cpu, fp + fighter::x2168) != 0) {
    push.pair(0, 0x80, 0x00);
    push.pair(1, 0x81, 0x00);
    push.byte(0, 0x7F);
    return;
  }
  // A zero answer from ftCo_800A3234 skips the jump and the stage cases together and leads
  // straight to the drift part.
  bool drift = call_from<self, at::ftCo_800A3234>(cpu, {fp}) == 0;
  if (!drift && jump_left(cpu, fp)) {
    if (flag(cpu, fp, fc::rise_check_only)) {
      push.pair(2, 0x81, 0x00);
      push.pair(3, 0x91, 0x7F);
      push.byte(1, 0x07);
      push.pair(4, 0x8E, 0x01);
      push.byte(2, 0x08);
      push.byte(3, 0x7F);
      return;
    }
    // The distance is worked out last, after the kind and the scale have passed. At 20 or more the
    // ordinary jump below is pushed.
    if (rt::read32(cpu, fp + fighter::kind) == 14 && scale_below_normal() &&
        fcmp_greater(r, 20.0, single_distance(cpu, fp + fc::target_x, fp + fighter::cur_pos))) {
      call_from<self, at::ftCo_800A0508>(cpu, {fp});
      return;
    }
    push.pair(5, 0x8F, 0x7F);
    push.byte(4, 0x07);
    push.pair(6, 0x8E, 0x01);
    push.byte(5, 0x08);
    push.byte(6, 0x7F);
    return;
  }
  if (!drift) {
    const u32 stage = stage_id(cpu);
    if (stage == 7) {
      // Both bounds are exclusive: x = -120 takes this sequence, while -150 and -90 fall through
      // to the scale and stage tests further down.
      if (fcmp_greater(r, f32_at(cpu, fp + fighter::cur_pos), -150.0) &&
          fcmp_greater(r, -90.0, f32_at(cpu, fp + fighter::cur_pos))) {
        push.pair(7, 0x80, 0x00);
        push.pair(8, 0x81, 0x00);
        push.pair(9, 0x8E, 0x01);
        push.pair(10, 0x81, 0x7F);
        push.byte(7, 0x09);
        push.pair(11, 0x8E, 0x01);
        push.byte(8, 0x0A);
        push.pair(12, 0x81, 0x00);
        push.byte(9, 0x7F);
        return;
      }
    } else if (stage == 21) {
      // Unlike stage 7, this stage has no position test, so its sequence is final here.
      push.pair(13, 0x80, 0x00);
      push.pair(14, 0x81, 0x00);
      push.pair(15, 0x8E, 0x01);
      push.pair(16, 0x91, 0x50);
      push.pair(17, 0x81, 0x7F);
      push.byte(10, 0x09);
      push.pair(18, 0x8E, 0x01);
      push.byte(11, 0x0A);
      push.pair(19, 0x81, 0x00);
      push.byte(12, 0x7F);
      return;
    }
    if (!flag(cpu, fp, fc::rise_check_only)) {
      if (scale_below_normal()) {
        call_from<self, at::ftCo_800A96B8, 0>(cpu, {fp});
        return;
      }
      const u32 again = stage_id(cpu);
      if (again == 22) {
        // The call is given a frame slot, and the test reads the second float in it, four bytes
        // on. A value of zero or more falls through to the drift part.
        call_from<self, at::grLib_801C9E60>(cpu, {sp + 0x3C});
        if (fcmp_greater(r, 0.0, f32_at(cpu, sp + 0x40))) {
          call_from<self, at::ftCo_800A96B8, 1>(cpu, {fp});
          return;
        }
      } else if (again == 3) {
        call_from<self, at::ftCo_800A96B8, 2>(cpu, {fp});
        return;
      }
    }
  }

  // Fighters with this flag get a fixed push and no prediction.
  if (flag(cpu, fp, fc::rise_check_only)) {
    push.pair(20, 0x80, 0x81);
    push.pair(21, 0x81, 0x00);
    push.byte(13, 0x7F);
    return;
  }
  const Flight f = flight_of(cpu, fp);
  const f64 dx = ppc::fsubs(f.gx, f.x);
  f64 t;
  // Without horizontal speed, t becomes 0 when the goal is straight above or below, or when dx is
  // NaN, and -1 otherwise. The -1 reaches the full-strength push below, where ftCo_800A9904 would
  // use 1000 frames.
  if (fcmp_greater(r, kStill, magnitude(f.vx)))
    t = fcmp_equal(r, dx, 0.0) || ppc::is_nan(dx) ? 0.0 : -1.0;
  else
    t = ppc::fdivs(dx, f.vx);
  f64 height;
  if (fcmp_greater(r, kStill, magnitude(f.g))) {
    // With next to no gravity, 1000 stands in for the time to full speed, which avoids dividing by
    // g.
    if (fcmp_greater(r, kNoArrival, t))
      height = height_before_full_speed(f.y, f.vy, f.g, t, fcmp_greater(r, t, 0.0) ? guest_sqrtf(t) : t, kHalf);
    else
      height = height_after_full_speed(f.y, f.vy, f.g, f.m, t, kNoArrival, guest_sqrtf(kNoArrival), kHalf);
  } else {
    const f64 s = frames_to_full_speed(f);
    // Zero or less means full fall speed is already reached, so the height follows from vy alone:
    // from y = 10 at vy = -2.5, four frames end at 0.
    if (fcmp_greater_or_equal(r, 0.0, s))
      height = ppc::fmadds(f.vy, t, f.y);
    else if (fcmp_greater(r, s, t))
      height = height_before_full_speed(f.y, f.vy, f.g, t, fcmp_greater(r, t, 0.0) ? guest_sqrtf(t) : t, kHalf);
    else
      height = height_after_full_speed(f.y, f.vy, f.g, f.m, t, s, guest_sqrtf(s), kHalf);
  }
  // Tested before the height, because the prediction for a negative time plays no part in the
  // choice.
  if (fcmp_greater(r, 0.0, t)) {
    push.pair(22, 0x90, 0x7F);
  } else if (fcmp_greater(r, f32_at(cpu, fp + fc::target_y), height)) {
    const f64 d = ppc::fsubs(f32_at(cpu, fp + fc::target_y), height);
    // Truncation comes before doubling and the result is capped at 32: a shortfall of 5.7 gives
    // 10, one of 20 gives 40 and so 32, and one under 1 gives 0.
    const u32 doubled = u32(ppc::truncate_to_i32(d)) * 2;
    const u32 n = i32(doubled) < 32 ? doubled : 32;
    push.triple(0, 0xC1, n & 0xFF, 0x7F);
  } else {
    push.pair(23, 0x80, 0x00);
  }
  push.pair(24, 0x81, 0x00);
  push.byte(14, 0x7F);
}

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
