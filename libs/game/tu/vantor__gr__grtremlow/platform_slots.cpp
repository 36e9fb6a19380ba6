// The platform map object's four slots: the next mode a slot changes to,
// the acceleration and sound level its mode gives, and the per-frame step
// that pushes overlapping slots apart.
#include "game/records/gobj.h"
#include "game/shared/fpr_value.h"
#include "game/tu/vantor__gr__grtremlow/fields.h"
#include "game/tu/vantor__gr__grtremlow/ports.h"
#include "game/tu/vantor__gr__grtremlow/tremlow_steps.h"

namespace korv::game::tu::u_vantor_gr_grtremlow {

namespace {

namespace tc = track_car;

// The numbers are stored in the slots and compared as a range: next_mode handles 2 to 10 only, and
// its result 0 is none of these modes, so it can stand for no change.
constexpr u32 kParked = 1, kDriveRight = 2, kDriveLeft = 3, kBack = 4, kEnterRight = 5, kEnterLeft = 6;
constexpr u32 kLeaveRight = 7, kLeaveLeft = 8, kFading = 9, kShortMove = 10;
// A slot whose y falls below this is parked, unless it is leaving or fading, since those modes
// return before the test.
constexpr f64 kParkDepth = -2000.0;

u32 slot_at(u32 ground, u32 i) { return ground + car_object::cars + car_object::kCarSize * i; }
// The mode fills the upper six bits of the slot's first byte and the low two bits are dropped; a
// byte of 0x1C is mode 7, kLeaveRight.
u32 slot_mode(Cpu& cpu, u32 slot) { return rt::read8(cpu, slot) >> 2; }
f64 slot_f32(Cpu& cpu, u32 slot, u32 field) { return f32_at(cpu, slot + field); }
f64 abs_single(f64 v) { return v < 0.0 ? ppc::fneg(v) : v; }
f64 s32_to_single(i32 n) { return ppc::to_single(f64(n)); }

// ---- Next mode ----

constexpr u32 kChoose = at::grTremlow_801EDF44;

// A leaving slot past its limit: fading while its sound is still up.
u32 gone_mode(Cpu& cpu, u32 slot) { return slot_f32(cpu, slot, tc::volume) != 0.0 ? kFading : kParked; }

// The draw of a slot whose timer has run out: mostly back to the anchor,
// one in four away from the other slots.
u32 drawn_mode(Cpu& cpu, u32 ground, u32 i) {
  // Draws repeat until one gives a mode. Values 0 to 2 of the four send the slot back to its
  // anchor, and 3 looks at where the other slots are.
  const u32 self_slot = slot_at(ground, i);
  for (;;) {
    const u32 k = call_from<kChoose, at::TUL_Randi, 0>(cpu, {4});
    if (k < 3) return kBack;
    if (k != 3) continue;
    u32 right = 0, left = 0, right_short = 0, left_short = 0;
    const f64 x = slot_f32(cpu, self_slot, tc::position);
    for (u32 j = 0; j < car_object::kCars; ++j) {
      if (j == i) continue;
      const u32 other = slot_at(ground, j);
      const u32 m = slot_mode(cpu, other);
      // Parked and leaving slots do not block a side. A slot at exactly the same x is counted on
      // neither side.
      if (m == kParked || m == kLeaveRight || m == kLeaveLeft) continue;
      const f64 ox = slot_f32(cpu, other, tc::position);
      if (ox > x)
        ++(m == kShortMove ? right_short : right);
      else if (ox < x)
        ++(m == kShortMove ? left_short : left);
    }
    // With no slot other than short movers on either side there is nothing to move away from, so a
    // new draw is made and only kBack can end the loop.
    if (right == 0 && left == 0) continue;
    if (right == 0) return kLeaveRight;
    if (left == 0) return kLeaveLeft;
    // Here both sides hold a slot. Short movers on both sides force a new draw, one on a single
    // side sends this slot the other way, and none leaves it to an even draw.
    if (right_short > 0 && left_short > 0) continue;
    if (right_short > 0) return kLeaveLeft;
    if (left_short > 0) return kLeaveRight;
    return call_from<kChoose, at::TUL_Randi, 1>(cpu, {2}) == 0 ? kLeaveLeft : kLeaveRight;
  }
}

// The leaving and fading modes are settled first and never touch the timer. The others count it
// down, and then three tests may each overwrite the result: the draw, a leaving neighbour, and the
// park depth, which has the last word.
u32 next_mode(Cpu& cpu, u32 ground, u32 i) {
  const u32 slot = slot_at(ground, i);
  const u32 m = slot_mode(cpu, slot);
  if (m < kDriveRight || m > kShortMove) return 0;
  if (m == kLeaveRight) {
    call_from<kChoose, at::Stage_GetBlastZoneRightOffset>(cpu);
    const f64 edge = cpu.regs.fpr[1].ps0;
    const f64 s = stage_scale<0, kChoose>(cpu);
    // The limit lies the scaled margin outside the blast zone. With an edge of 200, a margin of 50
    // and a scale of 0.5 it is 225, and the slot has to be beyond it.
    const f64 limit = ppc::fmadds(param_single(cpu, param::blast_margin), s, edge);
    return slot_f32(cpu, slot, tc::position) > limit ? gone_mode(cpu, slot) : 0;
  }
  if (m == kLeaveLeft) {
    call_from<kChoose, at::Stage_GetBlastZoneLeftOffset>(cpu);
    const f64 edge = cpu.regs.fpr[1].ps0;
    const f64 s = stage_scale<1, kChoose>(cpu);
    // fnmsubs gives edge minus margin times scale, so the left limit mirrors the right one: an
    // edge of -200 with the same margin gives -225.
    const f64 limit = ppc::fnmsubs(param_single(cpu, param::blast_margin), s, edge);
    return limit > slot_f32(cpu, slot, tc::position) ? gone_mode(cpu, slot) : 0;
  }
  // The exact comparison with zero works because control clamps the fading volume to 0.0 once it
  // drops below.
  if (m == kFading) return slot_f32(cpu, slot, tc::volume) == 0.0 ? kParked : 0;

  // The value before the decrement is tested. A timer of 0 becomes -1 without a draw, and the next
  // call sees -1 and draws.
  const i32 old = i32(word(cpu, slot + tc::timer));
  set_word(cpu, slot + tc::timer, u32(old) - 1);
  u32 r = 0;
  if (old < 0) r = drawn_mode(cpu, ground, i);
  // A slot leaving toward this one takes it along the same way.
  for (u32 j = 0; j < car_object::kCars; ++j) {
    // A neighbour's exit replaces even a fresh draw. A slot at 30 leaving left takes one at 10
    // along; if two neighbours leave in opposite directions, the one with the higher index
    // decides.
    if (j == i) continue;
    const u32 other = slot_at(ground, j);
    const u32 om = slot_mode(cpu, other);
    const f64 ox = slot_f32(cpu, other, tc::position);
    const f64 x = slot_f32(cpu, slot, tc::position);
    if (om == kLeaveLeft && ox > x) r = kLeaveLeft;
    if (om == kLeaveRight && ox < x) r = kLeaveRight;
  }
  if (slot_f32(cpu, slot, tc::position_y) < kParkDepth) r = kParked;
  return r;
}

// ---- Acceleration and sound level ----

constexpr u32 kControl = at::grTremlow_801EEF00;

// K does not enter the formula; it is only passed to stage_scale, and each use in control and its
// helpers has its own number.
template <u32 K>
f64 accel(Cpu& cpu) {
  const f64 s = stage_scale<K, kControl>(cpu);
  return ppc::fmuls(param_single(cpu, param::platform_accel), s);
}
// The frames the slot needs to stop at full braking.
template <u32 K>
f64 stop_time(Cpu& cpu, u32 slot) {
  // A speed of -6 and an acceleration of 0.5 give 12 frames. The sign of the speed is dropped, and
  // the scaled acceleration must not be zero.
  const f64 speed = abs_single(slot_f32(cpu, slot, tc::speed));
  return ppc::fdivs(speed, accel<K>(cpu));
}

void set_accel(Cpu& cpu, u32 slot, f64 value) { store_f32(cpu, slot + tc::accel, value); }

template <u32 K>
void hand_volume_to_sound(Cpu& cpu, u32 ground, u32 i, f64 volume) {
  // The volume travels in f1, so it has to be set before the call, beside the two integer
  // arguments.
  set_fpr(cpu.regs, 1, volume);
  call_from<kControl, at::Ground_801C5630, K>(cpu, {ground, i});
}

// At this step the volume takes about sixty calls to go between 0 and 1.
f64 volume_step() { return ppc::fdivs(1.0, 60.0); }

// A slot moving away from its anchor accelerates toward it at once. One that is at rest or closing
// in compares its predicted resting place with the anchor, and so starts to brake when it would
// otherwise overshoot.
void back_to_anchor(Cpu& cpu, u32 slot) {
  const f64 t = stop_time<6>(cpu, slot);
  const f64 anchor = slot_f32(cpu, slot, tc::base_x);
  const f64 x = slot_f32(cpu, slot, tc::position);
  const f64 speed = slot_f32(cpu, slot, tc::speed);
  f64 half_brake;
  if (anchor > x) {
    if (speed < 0.0) return set_accel(cpu, slot, accel<7>(cpu));
    half_brake = ppc::fmuls(t, ppc::fmuls(0.5, accel<8>(cpu)));
  } else {
    if (speed > 0.0) return set_accel(cpu, slot, ppc::fneg(accel<9>(cpu)));
    half_brake = ppc::fmuls(t, ppc::fmuls(0.5, ppc::fneg(accel<10>(cpu))));
  }
  // Where the slot would come to rest braking from now on.
  const f64 stop = ppc::fnmsubs(t, half_brake, ppc::fmadds(speed, t, x));
  if (slot_f32(cpu, slot, tc::base_x) > stop)
    set_accel(cpu, slot, accel<11>(cpu));
  else
    set_accel(cpu, slot, ppc::fneg(accel<12>(cpu)));
}

// Sets only the acceleration and, for entering and fading slots, the volume. The answer is 0 for a
// parked slot and 1 for the rest, including modes the switch does not name.
u32 control(Cpu& cpu, u32 ground, u32 i) {
  const u32 slot = slot_at(ground, i);
  switch (slot_mode(cpu, slot)) {
    case kParked:
      return 0;
    case kDriveRight: {
      const f64 t = stop_time<0>(cpu, slot);
      bool drive = false;
      // The slot drives on only while the timer exceeds the frames it needs to stop. With 12
      // frames to stop, a timer of 20 still drives and one of 12 brakes. The camera edge is asked
      // for only when the time allows driving.
      if (t < s32_to_single(i32(word(cpu, slot + tc::timer)))) {
        call_from<kControl, at::Stage_GetCamBoundsRightOffset>(cpu);
        drive = cpu.regs.fpr[1].ps0 > slot_f32(cpu, slot, tc::position);
      }
      set_accel(cpu, slot, drive ? accel<1>(cpu) : ppc::fneg(accel<2>(cpu)));
      return 1;
    }
    case kDriveLeft: {
      const f64 t = stop_time<3>(cpu, slot);
      bool drive = false;
      if (t < s32_to_single(i32(word(cpu, slot + tc::timer)))) {
        call_from<kControl, at::Stage_GetCamBoundsLeftOffset>(cpu);
        drive = cpu.regs.fpr[1].ps0 < slot_f32(cpu, slot, tc::position);
      }
      // The signs are the reverse of kDriveRight: driving is negative and braking positive.
      set_accel(cpu, slot, drive ? ppc::fneg(accel<4>(cpu)) : accel<5>(cpu));
      return 1;
    }
    case kBack:
      back_to_anchor(cpu, slot);
      return 1;
    case kEnterRight:
    case kEnterLeft: {
      // An entering slot gets no acceleration; what changes from call to call is its volume, which
      // rises and is held at 1.0.
      set_accel(cpu, slot, 0.0);
      f64 volume = ppc::fadds(slot_f32(cpu, slot, tc::volume), volume_step());
      store_f32(cpu, slot + tc::volume, volume);
      if (volume > 1.0) {
        volume = 1.0;
        store_f32(cpu, slot + tc::volume, volume);
      }
      hand_volume_to_sound<0>(cpu, ground, i, slot_f32(cpu, slot, tc::volume));
      return 1;
    }
    case kLeaveRight:
      set_accel(cpu, slot, accel<13>(cpu));
      return 1;
    case kLeaveLeft:
      set_accel(cpu, slot, ppc::fneg(accel<14>(cpu)));
      return 1;
    case kFading: {
      f64 volume = ppc::fsubs(slot_f32(cpu, slot, tc::volume), volume_step());
      store_f32(cpu, slot + tc::volume, volume);
      // The clamp has to land on exactly 0.0, since next_mode parks a fading slot only on
      // equality. The acceleration stays as the earlier mode left it.
      if (volume < 0.0) {
        volume = 0.0;
        store_f32(cpu, slot + tc::volume, volume);
      }
      hand_volume_to_sound<1>(cpu, ground, i, slot_f32(cpu, slot, tc::volume));
      return 1;
    }
    case kShortMove: {
      const f64 t = stop_time<15>(cpu, slot);
      const bool in_time = t < s32_to_single(i32(word(cpu, slot + tc::timer)));
      // The slot heads for x = 0 from whichever side it is on, then turns the acceleration round
      // once the timer no longer exceeds the stopping time.
      if (slot_f32(cpu, slot, tc::position) > 0.0)
        set_accel(cpu, slot, in_time ? ppc::fneg(accel<16>(cpu)) : accel<17>(cpu));
      else
        set_accel(cpu, slot, in_time ? accel<18>(cpu) : ppc::fneg(accel<19>(cpu)));
      return 1;
    }
    default:
      return 1;
  }
}

// ---- Spacing ----

constexpr u32 kFrameStep = at::grTremlow_801EF424;
// Pushing one pair apart can bring another too close, so the passes repeat until one moves
// nothing, up to this many.
constexpr u32 kSpacingPasses = 10;

// Slots a and b pushed apart to the minimum spacing when closer; whether
// they were.
bool space_pair(Cpu& cpu, u32 a, u32 b) {
  const f64 dx = ppc::fsubs(slot_f32(cpu, a, tc::position), slot_f32(cpu, b, tc::position));
  const f64 s = stage_scale<0, kFrameStep>(cpu);
  const f64 min = ppc::fmuls(s32_to_single(param_s32(cpu, param::slot_spacing)), s);
  // The comparison is strict, so a pair at exactly the minimum spacing stays put and reports no
  // change.
  if (!(min > abs_single(dx))) return false;
  const f64 s2 = stage_scale<1, kFrameStep>(cpu);
  const f64 m = ppc::fmuls(s32_to_single(param_s32(cpu, param::slot_spacing)), s2);
  // The target gap keeps the sign of dx, so the slots do not swap sides. At dx = 0 it is negative
  // and slot a goes left.
  const f64 e = dx > 0.0 ? m : ppc::fneg(m);
  // Each slot takes half the correction. With a at 10, b at 4 and a spacing of 10, d is (6 - 10) /
  // 2 = -2, so a moves to 12 and b to 2.
  const f64 d = ppc::frsp(ppc::fmul(ppc::fsubs(dx, e), 0.5));
  // The travel value is shifted by the same amount as the position, so the push does not change
  // the difference between them.
  store_f32(cpu, a + tc::travel_x, ppc::fsubs(slot_f32(cpu, a, tc::travel_x), d));
  store_f32(cpu, a + tc::position, ppc::fsubs(slot_f32(cpu, a, tc::position), d));
  store_f32(cpu, b + tc::travel_x, ppc::fadds(slot_f32(cpu, b, tc::travel_x), d));
  store_f32(cpu, b + tc::position, ppc::fadds(slot_f32(cpu, b, tc::position), d));
  return true;
}

}  // namespace

void grTremlow_801EDF44(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 ground = word(cpu, cpu.regs.gpr[3] + tul_gobj::user_data);
  cpu.regs.gpr[3] = next_mode(cpu, ground, cpu.regs.gpr[4]);
}

void grTremlow_801EEF00(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 ground = word(cpu, cpu.regs.gpr[3] + tul_gobj::user_data);
  cpu.regs.gpr[3] = control(cpu, ground, cpu.regs.gpr[4]);
}

void grTremlow_801EF424(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ground = word(cpu, gobj + tul_gobj::user_data);
  call_from<kFrameStep, at::grTremlow_801ECB50>(cpu, {gobj});
  // All cars take their own step before the spacing starts, so the pushes work on this frame's
  // positions.
  for (u32 i = 0; i < car_object::kCars; ++i) call_at_site(cpu, at::grTremlow_801ED694, i, {gobj, i});
  bool changed = true;
  for (u32 pass = 0; pass < kSpacingPasses && changed; ++pass) {
    changed = false;
    for (u32 a = 0; a < car_object::kCars; ++a) {
      const u32 slot_a = slot_at(ground, a);
      if (slot_mode(cpu, slot_a) == kParked) continue;
      // Each pair comes up twice in a pass, once from either side; the second visit normally finds
      // it already spaced.
      for (u32 b = 0; b < car_object::kCars; ++b) {
        const u32 slot_b = slot_at(ground, b);
        if (b == a || slot_mode(cpu, slot_b) == kParked) continue;
        if (space_pair(cpu, slot_a, slot_b)) changed = true;
      }
    }
  }
}

}  // namespace korv::game::tu::u_vantor_gr_grtremlow
