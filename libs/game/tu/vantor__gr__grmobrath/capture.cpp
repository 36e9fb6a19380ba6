// The jungle stage's capture object: it turns in an irregular rhythm, takes
// in a fighter (through its stage-device callback) or an enemy item within
// its radius, holds it for a while and launches it the way it points.
#include "game/shared/conversion_slots.h"
#include "game/shared/stack_conversions.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grmobrath/mobrath.h"

namespace korv::game::tu::u_vantor_gr_grmobrath {
namespace {

// The capture object's record.
namespace capture {
// Runs an object that turns to random directions, catches a fighter or an item near its capture
// point and launches it along its current angle. The per-frame process grMobrath_801D577C drives
// three state machines kept in the record: turning, capture and animation rate. It turns first,
// then publishes the capture point, and runs the capture step last, so a launch uses this frame's
// position and angle. Fighters enter through the callback fn_801D8134, items through the search in
// grMobrath_801D8078, and both paths set the same held word, hold timer and state. Two hooks
// change the capture state from outside the process.
constexpr u32 turn_state = 0xC4, capture_state = 0xC6, rate_state = 0xC8;
// All three are signed 16-bit counts that lose one per process step while their state is active.
// They end by going below zero, not at zero.
constexpr u32 hold_timer = 0xCA, turn_timer = 0xCC, rate_timer = 0xCE;
// held is the guest address of the caught object, with 0 for none. The other four are single
// floats; target and angle share the unit of kDirections, and speed is added to angle once per
// step.
constexpr u32 held = 0xD0, target = 0xD4, angle = 0xD8, acceleration = 0xDC, speed = 0xE0;
constexpr u32 unused_rate = 0xE4, rate = 0xE8;
}  // namespace capture

namespace small {
// These are guest addresses, not values. kTurnPeriod, kTurnFloor and kLaunchOffset are read as
// 8-byte doubles and the other three as 4-byte singles, so the reader function must match the
// constant.
constexpr u32 kBrakeScale = 0x804DAFA8, kTurnUnit = 0x804DAFAC, kTurnPeriod = 0x804DAFB0;
constexpr u32 kTurnFloor = 0x804DAFB8, kLaunchOffset = 0x804DAFC0, kLaunchUnit = 0x804DAFC8;
}  // namespace small

constexpr u32 kTakeInSound = 297, kLaunchSound = 298;
constexpr u32 kCaptureEffect = 1029;
constexpr u32 kRumbleKind = 13, kRumbleLength = 30;
constexpr u32 kItemKindSnerk = 218;
// Compared with the p_link byte of the held object to tell a fighter from an item, since held
// itself records no type.
constexpr u8 kFighterList = 8, kItemList = 9;
constexpr u32 kRateMask = 7;
// Nine words are 36 bytes, so the descriptor at sp+16 ends at sp+52, just short of the point at
// sp+56.
constexpr u32 kDescriptorWords = 9;

constexpr u32 kReleaseLine = 1719, kNoDirectionLine = 1753, kNoTurnLine = 505;

// The eight facing directions, weighted by the parameter block.
constexpr f32 kDirections[] = {2.3561945f,  1.5707964f,  0.7853982f,  0.0f,
                               -0.7853982f, -1.5707964f, -2.3561945f, -3.1415927f};

// The turn, rate, launch and capture helpers run inside this function's frame and build their
// return addresses from this base. They read gpr[1] for scratch slots up to sp+96 and so may be
// called only while the process's 144-byte frame is open.
constexpr u32 kProcess = at::grMobrath_801D577C;  // the per-frame process, whose call sites are named

// Serves both as the speed at standstill and as the lower end of the animation rate, read from
// guest data at each use.
inline f64 turn_rest(Cpu& cpu) { return sda2_f32(cpu, at::kTurnRest); }

// A call of the per-frame process that returns to the given guest address.
u32 call_returning(Cpu& cpu, u32 target, u32 return_address, std::initializer_list<u32> args = {}) {
  set_args(cpu, args);
  rt::call_guest(cpu, target, return_address);
  return cpu.regs.gpr[3];
}

// The process's random range between a and b, each order drawn from its own
// call site (above: b is the greater).
u32 process_random_range(Cpu& cpu, i32 a, i32 b, u32 above, u32 below) {
  if (b > a) return u32(a) + call_returning(cpu, at::TUL_Randi, above, {u32(b) - u32(a)});
  if (b < a) return u32(b) + call_returning(cpu, at::TUL_Randi, below, {u32(a) - u32(b)});
  return u32(b);
}

// fctiwz of both bounds out to their first slots and read back (for the
// comparison), then out again to their second slots, whose words are used.
void truncate_bounds_twice(Cpu& cpu, f64 low, f64 high, u32 first_low, u32 first_high, u32 second_low, u32 second_high,
                           i32& a, i32& b) {
  // The conversion cuts towards zero, so a bound of 45.9 counts as 45. Only the second pair of
  // results is kept; the first pair matters for the words it leaves in the frame, and callers pass
  // the slots in different orders.
  truncate_through(cpu, first_low, low);
  truncate_through(cpu, first_high, high);
  a = truncate_through(cpu, second_low, low);
  b = truncate_through(cpu, second_high, high);
}

// Handles turn states 2 and 3 without changing the speed. State 2 waits until the target is far
// enough ahead to brake for, then becomes 3; state 3 becomes 0 once braking must begin. If the
// target is already too near when state 2 starts, the object turns on past it and comes round
// again.
void turn_coast_or_approach(Cpu& cpu, u32 record) {
  const f64 v = f32_at(cpu, record + capture::speed);
  const f64 accel = ppc::fmuls(sda2_f32(cpu, small::kTurnUnit), param_f32(cpu, param::turn_accel));
  // The braking distance grows with the square of the speed: v = 0.1 and accel = 0.01 give 0.1 *
  // 10 = 1.0 before the scale is applied.
  const f64 brake = ppc::fmuls(sda2_f32(cpu, small::kBrakeScale), ppc::fmuls(v, ppc::fdivs(v, accel)));
  f64 d = 0.0;
  // The distance is measured along the direction of travel, so the operands swap with the sign of
  // the speed.
  if (v > turn_rest(cpu)) {
    d = ppc::fsubs(f32_at(cpu, record + capture::target), f32_at(cpu, record + capture::angle));
  } else if (v < turn_rest(cpu)) {
    d = ppc::fsubs(f32_at(cpu, record + capture::angle), f32_at(cpu, record + capture::target));
  } else {
    call_returning(cpu, at::__assert, kProcess + 0xB8, {at::lbl_803E1858, kNoTurnLine, at::lbl_804D4618});
  }
  // A negative distance means the target has just been passed, so one full period is added: target
  // 0.5 and angle 1.0, turning upwards, give the period less 0.5.
  if (d < turn_rest(cpu)) d = ppc::frsp(ppc::fadd(d, sda2_f64(cpu, small::kTurnPeriod)));
  f64 m = f32_at(cpu, record + capture::speed);
  if (m < turn_rest(cpu)) m = ppc::fneg(m);
  const u32 state = record + capture::turn_state;
  // The second test compares with the size of one step, so the target is not stepped over even
  // when the braking distance is smaller than that.
  if (d < brake || d < m) {
    if (s16_at(cpu, state) == 3) set_s16(cpu, state, 0);
  } else if (s16_at(cpu, state) == 2) {
    set_s16(cpu, state, 3);
  }
}

// Turn state 0: brakes, then stands still until the timer ends and a new spin is drawn. The timer
// also runs while the object brakes, so the rest time counts from the start of braking.
void turn_settle(Cpu& cpu, u32 record) {
  const u32 sp = cpu.regs.gpr[1];
  const u32 speed = record + capture::speed;
  const f64 v = f32_at(cpu, speed);
  // Subtracting another step would carry the speed past rest and reverse the turn. Setting the
  // angle to the target as well removes the small error left by braking in whole steps.
  const auto stop = [&] {
    store_f32(cpu, speed, turn_rest(cpu));
    store_f32(cpu, record + capture::angle, f32_at(cpu, record + capture::target));
  };
  if (v > turn_rest(cpu)) {
    const f64 a = ppc::fmuls(sda2_f32(cpu, small::kTurnUnit), param_f32(cpu, param::turn_accel));
    if (v < a)
      stop();
    else
      store_f32(cpu, speed, ppc::fsubs(v, a));
  } else if (v < turn_rest(cpu)) {
    const f64 a = ppc::fmuls(sda2_f32(cpu, small::kTurnUnit), param_f32(cpu, param::turn_accel));
    if (v > ppc::fneg(a))
      stop();
    else
      store_f32(cpu, speed, ppc::fadds(v, a));
  }
  const u32 timer = record + capture::turn_timer;
  // The new value is tested, so a timer of 2 runs 1, 0, -1 and ends on the third call.
  set_s16(cpu, timer, s16_at(cpu, timer) - 1);
  if (s16_at(cpu, timer) >= 0) return;
  set_s16(cpu, record + capture::turn_state, 1);
  // A draw of 0 makes the acceleration negative, so this decides which way the next spin goes.
  const u32 r = call_returning(cpu, at::TUL_Randi, kProcess + 0x1C8, {2});
  f64 acc = ppc::fmuls(sda2_f32(cpu, small::kTurnUnit), param_f32(cpu, param::turn_accel));
  if (r == 0) acc = ppc::fneg(acc);
  store_f32(cpu, record + capture::acceleration, acc);
  i32 a = 0, b = 0;
  truncate_bounds_twice(cpu, param_f32(cpu, param::spin_low), param_f32(cpu, param::spin_high), sp + 72, sp + 80,
                        sp + 96, sp + 88, a, b);
  // The same timer field now holds the length of the spin, which turn_spin_up counts down.
  set_s16(cpu, timer, i32(process_random_range(cpu, a, b, kProcess + 0x244, kProcess + 0x268)));
}

// Turn state 1: adds the signed acceleration at each step and holds the speed within the top speed
// either way, until the spin time is over.
void turn_spin_up(Cpu& cpu, u32 record) {
  const u32 sp = cpu.regs.gpr[1];
  const u32 speed = record + capture::speed;
  store_f32(cpu, speed, ppc::fadds(f32_at(cpu, speed), f32_at(cpu, record + capture::acceleration)));
  const f64 top = ppc::fmuls(sda2_f32(cpu, small::kTurnUnit), param_f32(cpu, param::top_speed));
  const f64 v = f32_at(cpu, speed);
  if (v > top)
    store_f32(cpu, speed, top);
  else if (v < ppc::fneg(top))
    store_f32(cpu, speed, ppc::fneg(top));
  const u32 timer = record + capture::turn_timer;
  // Here the value before the decrement is tested, so a timer of 2 passes 2, 1, 0 and ends on the
  // fourth call, one later than the same count in turn_settle.
  const i32 old = s16_at(cpu, timer);
  set_s16(cpu, timer, old - 1);
  if (old >= 0) return;
  set_s16(cpu, record + capture::turn_state, 2);
  i32 a = 0, b = 0;
  truncate_bounds_twice(cpu, param_f32(cpu, param::rest_low), param_f32(cpu, param::rest_high), sp + 96, sp + 88,
                        sp + 72, sp + 80, a, b);
  // Draws the rest time already now. States 2 and 3 leave the timer alone, so the value waits
  // until turn_settle counts it.
  set_s16(cpu, timer, i32(process_random_range(cpu, a, b, kProcess + 0x328, kProcess + 0x34C)));
  // The new direction comes back in f1, not r3, and must be read before another call overwrites
  // it.
  call_returning(cpu, at::grMobrath_801D8314, kProcess + 0x364);
  store_f32(cpu, record + capture::target, cpu.regs.fpr[1].ps0);
}

// Cycles the animation rate through four states: 0 holds it low, 1 raises it, 2 holds it high, 3
// lowers it. The two ramps draw the length of the hold that follows. These bounds are integers in
// the parameter block, so no truncation is needed.
void rate_step(Cpu& cpu, u32 record) {
  const u32 state = record + capture::rate_state, timer = record + capture::rate_timer, rate = record + capture::rate;
  switch (s16_at(cpu, state)) {
    case 0: {
      const i32 old = s16_at(cpu, timer);
      set_s16(cpu, timer, old - 1);
      if (old < 0) set_s16(cpu, state, 1);
      break;
    }
    case 1:
      store_f32(cpu, rate, ppc::fadds(f32_at(cpu, rate), param_f32(cpu, param::rate_step)));
      // The test is strict, so reaching the high rate exactly does not end the ramp: from 0 in
      // steps of 0.25 towards 1.0, the fifth step makes 1.25, which is cut back to 1.0 and starts
      // the hold.
      if (f32_at(cpu, rate) > param_f32(cpu, param::high_rate)) {
        store_f32(cpu, rate, param_f32(cpu, param::high_rate));
        set_s16(cpu, timer,
                i32(process_random_range(cpu, param_s32(cpu, param::high_rate_low),
                                         param_s32(cpu, param::high_rate_high), kProcess + 0x4FC, kProcess + 0x51C)));
        set_s16(cpu, state, 2);
      }
      break;
    case 2: {
      const i32 old = s16_at(cpu, timer);
      set_s16(cpu, timer, old - 1);
      if (old < 0) set_s16(cpu, state, 3);
      break;
    }
    case 3:
      store_f32(cpu, rate, ppc::fsubs(f32_at(cpu, rate), param_f32(cpu, param::rate_step)));
      if (f32_at(cpu, rate) < turn_rest(cpu)) {
        store_f32(cpu, rate, turn_rest(cpu));
        set_s16(cpu, timer,
                i32(process_random_range(cpu, param_s32(cpu, param::low_rate_low), param_s32(cpu, param::low_rate_high),
                                         kProcess + 0x5A4, kProcess + 0x5C4)));
        set_s16(cpu, state, 0);
      }
      break;
    default: break;
  }
}

// Launches what the object holds from this frame's capture point.
void launch(Cpu& cpu, u32 gobj, u32 record) {
  const u32 sp = cpu.regs.gpr[1];
  const u32 descriptor = sp + 16, point = sp + 56;
  // The template fills all nine words. Word 0 is then set to 1 and words 1 to 6 come from the
  // parameter block, which leaves words 7 and 8 as the template has them.
  copy_words(cpu, descriptor, at::grMb_803B7FB0, 4 * kDescriptorWords);
  set_word(cpu, descriptor, 1);
  for (u32 i = 0; i < 6; ++i)
    set_word(cpu, descriptor + 4 + 4 * i, word(cpu, params(cpu) + param::launch_words + 4 * i));
  const f64 period = sda2_f64(cpu, small::kTurnPeriod);
  // The offset angle is brought back by one period when it falls outside the range from rest to
  // period, and only then scaled by kLaunchUnit for the callee.
  f64 a = ppc::frsp(ppc::fadd(sda2_f64(cpu, small::kLaunchOffset), f32_at(cpu, record + capture::angle)));
  if (a < turn_rest(cpu))
    a = ppc::frsp(ppc::fadd(a, sda2_f64(cpu, small::kTurnPeriod)));
  else if (a > period)
    a = ppc::frsp(ppc::fsub(a, sda2_f64(cpu, small::kTurnPeriod)));
  const u32 held = word(cpu, record + capture::held);
  a = ppc::fmuls(sda2_f32(cpu, small::kLaunchUnit), a);
  // The list byte decides which launch routine gets the object; both take the angle in f1 and the
  // same three arguments. An object in neither list gets no launch call, yet the state still moves
  // on.
  const u8 list = rt::read8(cpu, held + tul_gobj::p_link);
  if (list == kFighterList) {
    set_f1(cpu, a);
    call_returning(cpu, at::ftCo_8009EC70, kProcess + 0x7B8, {held, point, descriptor});
  } else if (list == kItemList) {
    set_f1(cpu, a);
    call_returning(cpu, at::it_802E2330, kProcess + 0x7D0, {held, point, descriptor});
  }
  // State 3 keeps both capture paths shut, since each of them demands state 0. Without it, the
  // item just launched could be caught again while still within the radius.
  set_s16(cpu, record + capture::capture_state, 3);
  call_returning(cpu, at::Ground_801C5440, kProcess + 0x7E8, {record, 0, kLaunchSound});
  call_returning(cpu, at::grMaterial_801C95C4, kProcess + 0x7F0, {gobj});
}

// Runs the capture state: 0 looks for an item, 1 holds, 2 launches, 3 waits for the area to clear.
// Fighters are not looked for here; fn_801D8134 moves the state from 0 to 1 for them.
void capture_step(Cpu& cpu, u32 gobj, u32 record) {
  const u32 sp = cpu.regs.gpr[1];
  const u32 state = record + capture::capture_state;
  switch (s16_at(cpu, state)) {
    case 0: {
      const u32 item = call_returning(cpu, at::grMobrath_801D8078, kProcess + 0x628, {gobj});
      if (item == 0) return;
      call_returning(cpu, at::it_802E20D8, kProcess + 0x638, {item});
      call_returning(cpu, at::TUL_Randf, kProcess + 0x63C);
      const f64 r = cpu.regs.fpr[1].ps0;
      const f64 low = param_f32(cpu, param::hold_low);
      // The hold time is low + (high - low) * r: bounds of 60 and 120 with r = 0.5 give 90. The
      // fraction is cut off when it is stored.
      const f64 hold = ppc::fmadds(ppc::fsubs(param_f32(cpu, param::hold_high), low), r, low);
      set_s16(cpu, record + capture::hold_timer, truncate_through(cpu, sp + 72, hold));
      set_word(cpu, record + capture::held, item);
      set_s16(cpu, state, 1);
      call_returning(cpu, at::Ground_801C5440, kProcess + 0x67C, {record, 0, kTakeInSound});
      call_returning(cpu, at::grMaterial_801C9604, kProcess + 0x690,
                     {gobj, word(cpu, params(cpu) + param::capture_material), 0});
      return;
    }
    case 1: {
      // With nothing held any more, the object goes back to waiting without a launch.
      if (word(cpu, record + capture::held) == 0) {
        set_s16(cpu, state, 0);
        return;
      }
      const u32 timer = record + capture::hold_timer;
      const i32 old = s16_at(cpu, timer);
      set_s16(cpu, timer, old - 1);
      // The old value is tested, so a hold of 90 launches on the 92nd step in this state. The case
      // then falls through, which makes the launch happen in the same frame.
      if (old >= 0) return;
      set_s16(cpu, state, 2);
      [[fallthrough]];
    }
    case 2: launch(cpu, gobj, record); return;
    case 3:
      // Waits until the search finds no matching item within the radius. The search covers the
      // item list only, so a fighter nearby does not delay the return to state 0.
      if (call_returning(cpu, at::grMobrath_801D8078, kProcess + 0x7FC, {gobj}) == 0) set_s16(cpu, state, 0);
      return;
    default: return;
  }
}

}  // namespace

// On-init: the object's animation and material, its variables, its first
// timers, and its capture point published to the stage.
void grMobrath_801D55D8(Cpu& cpu) {
  constexpr u32 F = at::grMobrath_801D55D8;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 record = record_of(cpu, gobj), root = word(cpu, gobj + tul_gobj::object);
  call_args<F, at::grAnime_801C8138>(cpu, gobj, map_id(cpu, record), 0);
  call_args<F, at::grMaterial_801C94D8>(cpu, root);
  store_f32(cpu, record + capture::unused_rate, 1.0);
  store_f32(cpu, record + capture::rate, 1.0);
  store_f32(cpu, record + capture::target, 0.0);
  store_f32(cpu, record + capture::angle, 0.0);
  set_s16(cpu, record + capture::turn_state, 0);
  set_s16(cpu, record + capture::capture_state, 0);
  // Starting in state 2 goes with the high rate and the timer set further down: the animation
  // begins in its fast hold, while the turn begins at rest with a drawn rest time.
  set_s16(cpu, record + capture::rate_state, 2);
  set_word(cpu, record + capture::held, 0);
  store_f32(cpu, record + capture::acceleration, 0.0);
  store_f32(cpu, record + capture::speed, 0.0);
  store_f32(cpu, record + capture::rate, param_f32(cpu, param::high_rate));
  // The high bound is converted before the low one, and the site numbers 0 and 1 follow that
  // order.
  const i32 b1 = float_to_int<F>(cpu, 0, param_f32(cpu, param::rest_high));
  const i32 a1 = float_to_int<F>(cpu, 1, param_f32(cpu, param::rest_low));
  set_s16(cpu, record + capture::turn_timer, i32(random_between_two_sites<F, 0, 1>(cpu, u32(a1), u32(b1))));
  const u32 b2 = word(cpu, params(cpu) + param::high_rate_high);
  const u32 a2 = word(cpu, params(cpu) + param::high_rate_low);
  set_s16(cpu, record + capture::rate_timer, i32(random_between_two_sites<F, 2, 3>(cpu, a2, b2)));
  // Joint 1 is the one the process turns on every frame; its position becomes the capture point.
  const u32 joint = call_args<F, at::Ground_801C3FA4>(cpu, gobj, 1);
  call_args<F, at::lb_8000B1CC>(cpu, joint, 0, sp + 0x14);
  set_f1(cpu, f32_at(cpu, record + capture::angle));
  // Publishes the point with the angle in f1, so the position and the angle are known before the
  // first process step.
  call_args<F, at::Ground_801C4D70>(cpu, gobj, sp + 0x14);
}

// One frame of the object. The order matters: the turn state sets the speed, the speed moves the
// angle, the angle turns the joint, and the joint gives the capture point that the capture step
// relies on.
void grMobrath_801D577C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 record = record_of(cpu, gobj);
  const u32 joint = call_returning(cpu, at::Ground_801C3FA4, kProcess + 0x28, {gobj, 1});

  switch (s16_at(cpu, record + capture::turn_state)) {
    case 2:
    case 3: turn_coast_or_approach(cpu, record); break;
    case 0: turn_settle(cpu, record); break;
    case 1: turn_spin_up(cpu, record); break;
    default: break;
  }

  const u32 angle = record + capture::angle;
  store_f32(cpu, angle, ppc::fadds(f32_at(cpu, angle), f32_at(cpu, record + capture::speed)));
  const f64 a = f32_at(cpu, angle);
  // Keeps the stored angle from drifting out of range, with at most one period added or taken away
  // per frame. The sum is made in double precision and then rounded to single.
  if (a > sda2_f64(cpu, small::kTurnPeriod))
    store_f32(cpu, angle, ppc::frsp(ppc::fsub(a, sda2_f64(cpu, small::kTurnPeriod))));
  else if (a < sda2_f64(cpu, small::kTurnFloor))
    store_f32(cpu, angle, ppc::frsp(ppc::fadd(a, sda2_f64(cpu, small::kTurnPeriod))));

  // The turning joint's rotation Z, the joint header's setter as carried here.
  const f64 turn = f32_at(cpu, angle);
  if (joint == 0) call_returning(cpu, at::__assert, kProcess + 0x3CC, {at::lbl_804D461C, 681, at::lbl_804D4624});
  // A joint with this flag keeps a quaternion in its rotate field, so writing a Z angle into it
  // would spoil the rotation.
  if (rt::read32(cpu, joint + tul_jobj::flags) & tul_jobj::JObjFlagQuaternion)
    call_returning(cpu, at::__assert, kProcess + 0x3EC, {at::lbl_804D461C, 682, at::lbl_803E1864});
  // The offset of 8 bytes skips the X and Y floats and lands on Z.
  store_f32(cpu, joint + tul_jobj::rotate + 8, turn);
  if (jobj_marking_calls(cpu, joint)) call_returning(cpu, at::TUL_JObjSetMtxDirtySub, kProcess + 0x444, {joint});

  // Comes after the joint is turned and marked, so that the point reflects this frame's angle. The
  // slot at sp+56 is also the one launch passes on.
  call_returning(cpu, at::lb_8000B1CC, kProcess + 0x454, {joint, 0, sp + 56});
  set_f1(cpu, f32_at(cpu, angle));
  call_returning(cpu, at::Ground_801C4D70, kProcess + 0x464, {gobj, sp + 56});

  rate_step(cpu, record);
  set_f1(cpu, f32_at(cpu, record + capture::rate));
  call_returning(cpu, at::grAnime_801C7A04, kProcess + 0x5F4, {gobj, 0, kRateMask});

  // Runs last because the item search reads the published point and launch reads the one at sp+56.
  capture_step(cpu, gobj, record);
}

// The first enemy item within the capture radius of the capture point, or 0.
void grMobrath_801D8078(Cpu& cpu) {
  constexpr u32 F = at::grMobrath_801D8078;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 sp = cpu.regs.gpr[1];
  const u32 point = sp + 0x2C, position = sp + 0x1C;
  call_args<F, at::Ground_801C4DA0>(cpu, point, sp + 0x28);
  // The offset 0x24 is 4 * 9, the head of the list numbered kItemList. The walk ends at a zero
  // link, and an empty list gives 0.
  for (u32 h = word(cpu, word(cpu, at::TUL_GObjPLinkHead) + 0x24); h != 0; h = word(cpu, h + tul_gobj::p_next)) {
    if (call_args<F, at::itGetKind>(cpu, h) != kItemKindSnerk) continue;
    call_args<F, at::it_8026B294>(cpu, h, position);
    const f64 dx = ppc::fsubs(f32_at(cpu, point), f32_at(cpu, position));
    const f64 dz = ppc::fsubs(f32_at(cpu, point + 8), f32_at(cpu, position + 8));
    const f64 dy = ppc::fsubs(f32_at(cpu, point + 4), f32_at(cpu, position + 4));
    const f64 s = ppc::fadds(ppc::fmuls(dz, dz), ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy)));
    const f64 radius = param_f32(cpu, param::capture_radius);
    // Squares are compared, so no root is needed, and the test is strict. With a radius of 10,
    // offsets of 6, 7, 0 give 85 and count as inside; 6, 8, 0 give exactly 100 and do not.
    if (s < ppc::fmuls(radius, radius)) {
      cpu.regs.gpr[3] = h;
      return;
    }
  }
  cpu.regs.gpr[3] = 0;
}

// Capture callback of the fighter stage device: a waiting object catches a
// fighter within its radius.
void fn_801D8134(Cpu& cpu) {
  constexpr u32 F = at::fn_801D8134;
  // Both arguments are copied out first, because later calls reuse r3 and r4.
  const u32 gobj = cpu.regs.gpr[3], fighter = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 sp = cpu.regs.gpr[1];
  const u32 record = record_of(cpu, gobj);
  // Sets the answer to "not caught" before the first early return.
  cpu.regs.gpr[3] = 0;
  if (s16_at(cpu, record + capture::capture_state) != 0) return;
  const u32 a = sp + 0x28, b = sp + 0x1C;
  call_args<F, at::Ground_801C4DA0>(cpu, a, sp + 0x18);
  call_args<F, at::ftLib_GetPos>(cpu, fighter, b);
  const auto diff = [&](u32 axis) { return ppc::fsubs(f32_at(cpu, a + axis), f32_at(cpu, b + axis)); };
  const f64 d =
      ppc::fadds(ppc::fmuls(diff(8), diff(8)), ppc::fadds(ppc::fmuls(diff(0), diff(0)), ppc::fmuls(diff(4), diff(4))));
  const f64 radius = param_f32(cpu, param::capture_radius);
  // Written as a negated "less than", so a distance that is not a number also counts as outside.
  if (!(d < ppc::fmuls(radius, radius))) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  call_from<F, at::TUL_Randf>(cpu);
  const f64 u = cpu.regs.fpr[1].ps0;
  const f64 low = param_f32(cpu, param::hold_low);
  const f64 hold = ppc::fmadds(ppc::fsubs(param_f32(cpu, param::hold_high), low), u, low);
  // From here the steps match the item path in capture_step, and the process then treats both
  // kinds alike until launch.
  set_s16(cpu, record + capture::hold_timer, float_to_int<F>(cpu, 0, hold));
  set_word(cpu, record + capture::held, fighter);
  set_s16(cpu, record + capture::capture_state, 1);
  call_args<F, at::Ground_801C5440>(cpu, record, 0, kTakeInSound);
  call_args<F, at::grMaterial_801C9604>(cpu, gobj, word(cpu, params(cpu) + param::capture_material), 0);
  set_args(cpu, {kCaptureEffect, gobj, b});
  // Under the PowerPC calling convention a flag tells a variadic callee whether float registers
  // carry arguments. None do here, since the position goes by address.
  clear_float_args_flag(cpu);
  call_from<F, at::efSync_Spawn>(cpu);
  call_args<F, at::ftLib_StartRumble>(cpu, fighter, kRumbleKind, kRumbleLength);
  // Set last, because the calls above overwrite r3.
  cpu.regs.gpr[3] = 1;
}

// Launch hook: a holding object launches at once.
void grMobrath_801D8270(Cpu& cpu) {
  const u32 state = record_of(cpu, cpu.regs.gpr[3]) + capture::capture_state;
  // Only state 1 is changed, so the hook does nothing while the object waits or clears. The launch
  // itself follows at the next capture step, whatever is left on the hold timer.
  if (s16_at(cpu, state) == 1) set_s16(cpu, state, 2);
}

// Release hook: a held fighter is let go.
void grMobrath_801D828C(Cpu& cpu) {
  constexpr u32 F = at::grMobrath_801D828C;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 record = record_of(cpu, gobj);
  if (s16_at(cpu, record + capture::capture_state) != 1) return;
  const u32 held = word(cpu, record + capture::held);
  if (held == 0) {
    call_args<F, at::__assert>(cpu, at::lbl_803E1858, kReleaseLine, at::lbl_803E1A00);
    return;
  }
  // A held item is not released; it stays until its timer runs out or the launch hook acts.
  if (rt::read8(cpu, held + tul_gobj::p_link) != kFighterList) return;
  // Goes straight to 0 rather than 3, so the object can catch again at once. Clearing held and
  // resetting the material undoes what the capture set.
  set_s16(cpu, record + capture::capture_state, 0);
  set_word(cpu, record + capture::held, 0);
  call_args<F, at::grMaterial_801C95C4>(cpu, gobj);
}

// The next facing direction, drawn by the parameter block's weights.
void grMobrath_801D8314(Cpu& cpu) {
  constexpr u32 F = at::grMobrath_801D8314;
  rt::Frame frame = rt::frame_enter(cpu, 16);
  const auto weight = [&](u32 k) { return s16_at(cpu, params(cpu) + param::direction_weights + 2 * k); };
  i32 n = 0;
  for (u32 k = 0; k < 8; ++k) n = i32(u32(n) + u32(weight(k)));
  // With all weights at zero the random call is skipped, no entry brings b below zero, and the
  // assert after the loop reports it.
  i32 b = n != 0 ? i32(call_args<F, at::TUL_Randi>(cpu, u32(n))) : 0;
  for (u32 k = 0; k < 8; ++k) {
    b = i32(u32(b) - u32(weight(k)));
    if (b < 0) {
      set_f1(cpu, f64(kDirections[k]));
      return;
    }
  }
  call_args<F, at::__assert>(cpu, at::lbl_803E1858, kNoDirectionLine, at::lbl_804D4618);
  set_f1(cpu, 0.0);
}

}  // namespace korv::game::tu::u_vantor_gr_grmobrath
