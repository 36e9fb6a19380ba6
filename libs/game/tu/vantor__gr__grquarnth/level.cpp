// The scheduled level, which waits, picks a height and moves there with a
// speed profile, publishes itself to the stage and tints the fog and a light
// by its height; and the object that plays an animation while it is high.
#include "game/shared/colour_argument.h"
#include "game/shared/square_root.h"
#include "game/shared/stage_unit_steps.h"
#include "game/tu/vantor__gr__grquarnth/quarnth.h"

namespace korv::game::tu::u_vantor_gr_grquarnth {

namespace {

namespace level {
// The index and the wait are read back sign-extended from 16 bits, so values stored in them have
// to stay within 32767.
constexpr u32 schedule_index = 0xC4;  // s16
constexpr u32 wait = 0xC6;            // s16
constexpr u32 state = 0xC8;
constexpr u32 cruise_speed = 0xCC, speed = 0xD0, target_y = 0xD4, level_y = 0xD8;
constexpr u32 light = 0xDC;
// A full move runs waiting, starting, accelerating, braking and back to waiting. The switch in
// grQuarnth_801D99E0 has no case for idle, so the level keeps its height while in that state.
enum : u32 { idle, waiting, starting, accelerating, braking };
}  // namespace level

namespace entry {
// Byte offsets of four signed halfwords within one schedule entry.
constexpr u32 wait_base = 0, wait_range_a = 2, wait_range_b = 4, target_base_y = 6;
}  // namespace entry

constexpr u32 kRenderFlags = 0x11;  // top three bits: the render pass
// Added to the height before it is handed on: a level at 60 is published as 5.
constexpr f64 kPublishedOffset = -55.0;
// Stands for a move that cannot be made in the time given. It is meant as a cap too high to be
// reached, so the level speeds up until it has to brake.
constexpr f64 kUnreachableSpeed = 999.0;
// The wait counts down and the start counts up. A wait of 200 passes 80 calls without a quake,
// then requests one on each count from 119 to -1. Acceleration requests one on counts 1 to 59, if
// it lasts that long.
constexpr i32 kWaitQuakeFrom = 119, kStartQuakeUntil = 59;
constexpr u32 kRiseSound = 400000, kFallSound = 400001;
constexpr u32 kQuakeKind = 1;
constexpr u32 kLevelJoint = 0;

// The index is not checked here, so callers keep it below param::kScheduleEntries.
u32 schedule_entry(Cpu& cpu, u32 index) {
  return param_block(cpu) + param::level_schedule + param::kScheduleEntryBytes * index;
}
i32 entry_s16(Cpu& cpu, u32 e, u32 field) { return i16(rt::read16(cpu, e + field)); }
// Four zero halfwords mark the end of the used part of the schedule. An entry with no wait but a
// non-zero target height still counts as used.
bool entry_empty(Cpu& cpu, u32 e) {
  return rt::read16(cpu, e + 0) == 0 && rt::read16(cpu, e + 2) == 0 && rt::read16(cpu, e + 4) == 0 &&
         rt::read16(cpu, e + 6) == 0;
}

// The wait before the current entry's move: its base plus a draw between its
// two bounds, each order of the bounds with a TUL_Randi site of its own.
template <u32 Caller>
void draw_wait(Cpu& cpu, u32 ground) {
  const u32 index = u32(i32(i16(rt::read16(cpu, ground + level::schedule_index))));
  u32 e = schedule_entry(cpu, index);
  const u32 a = u32(entry_s16(cpu, e, entry::wait_range_a)), b = u32(entry_s16(cpu, e, entry::wait_range_b));
  const u32 w = random_between_two_sites<Caller, 0, 1>(cpu, a, b);
  // The entry is looked up again after the random draw instead of being carried across it, so the
  // base wait comes from the parameter block as it then stands.
  e = schedule_entry(cpu, index);
  // The sum is cut to 16 bits and wait_step reads it as signed, so base plus draw must not exceed
  // 32767 or the wait would be cut short.
  rt::write16(cpu, ground + level::wait, u16(w + u32(entry_s16(cpu, e, entry::wait_base))));
}

// A target height for entry `index`: its base plus a random part of the spread.
f64 draw_target(Cpu& cpu, u32 index) {
  // The draw comes back in f1 and has to be read before any other call can overwrite that
  // register.
  call_from<kBody, at::TUL_Randf>(cpu);
  const f64 r = f1(cpu);
  const f64 base = f64(entry_s16(cpu, schedule_entry(cpu, index), entry::target_base_y));
  // With a base of 10, a spread of 20 and a draw of 0.25 the target is 15. The result is not
  // limited to the allowed heights here; wait_step does that for its own target.
  return ppc::fmadds(param_f32(cpu, param::level_spread_y), r, base);
}

void set_render_pass_one(Cpu& cpu, u32 ground) {
  // The mask keeps the low five bits, and 0x20 puts the value 1 into the top three.
  rt::write8(cpu, ground + kRenderFlags, u8((rt::read8(cpu, ground + kRenderFlags) & 0x1F) | 0x20));
}

// K only tells the call sites apart: the set-up publishes twice, as 0 and 1, and the update has a
// single site.
template <u32 K>
void publish(Cpu& cpu, f64 y) {
  call_with_floats(cpu, at::Ground_801C438C, {}, {ppc::fadds(kPublishedOffset, y)}, K);
}

f64 field(Cpu& cpu, u32 ground, u32 offset) { return f32_at(cpu, ground + offset); }
f64 distance(f64 d) { return d < 0.0 ? -d : d; }

// Speed is a magnitude without direction; the side on which the target lies gives the sign.
// Nothing here stops at the target, so the accelerating and braking steps must keep the speed
// small enough near it.
void move_level(Cpu& cpu, u32 ground) {
  const f64 y = field(cpu, ground, level::level_y);
  if (field(cpu, ground, level::target_y) > y)
    store_f32(cpu, ground + level::level_y, ppc::fadds(y, field(cpu, ground, level::speed)));
  else
    store_f32(cpu, ground + level::level_y, ppc::fsubs(y, field(cpu, ground, level::speed)));
}

// The countdown before a move; at its end the target, the cruise speed and
// the sound of the move.
void wait_step(Cpu& cpu, u32 ground) {
  // The count is lowered before it is tested and the move starts once it falls below zero, so a
  // wait of N lasts N + 1 calls.
  const i32 wait = i16(u16(rt::read16(cpu, ground + level::wait) - 1));
  rt::write16(cpu, ground + level::wait, u16(wait));
  if (wait <= kWaitQuakeFrom) call_args<kBody, at::Camera_RequestQuake, 0>(cpu, kQuakeKind, 0);
  if (wait >= 0) return;
  const u32 index = u32(i32(i16(rt::read16(cpu, ground + level::schedule_index))));
  store_f32(cpu, ground + level::target_y, draw_target(cpu, index));
  const f64 high = param_f32(cpu, param::level_max_y);
  // The target is held between level_min_y and level_max_y before the distance is measured, since
  // the cruise speed is worked out from that distance.
  if (field(cpu, ground, level::target_y) > high) {
    store_f32(cpu, ground + level::target_y, high);
  } else {
    const f64 low = param_f32(cpu, param::level_min_y);
    if (low > field(cpu, ground, level::target_y)) store_f32(cpu, ground + level::target_y, low);
  }
  store_f32(cpu, ground + level::speed, 0.0);
  set_word(cpu, ground + level::state, level::starting);
  // The same field now counts upwards in accelerate_step. It holds -1 at this point, so it has to
  // be cleared.
  rt::write16(cpu, ground + level::wait, 0);
  f64 d = ppc::fsubs(field(cpu, ground, level::target_y), field(cpu, ground, level::level_y));
  if (0.0 > d) d = -d;
  const f64 time = param_f32(cpu, param::level_move_time);
  const f64 accel = param_f32(cpu, param::level_accel);
  // Speeding up at a, cruising at v and braking at a covers d = v * T - v * v / a in time T. This
  // is the term under the root when that is solved for v. With T = 10, a = 1 and d = 16 it is 100
  // - 64 = 36. The acceleration is a divisor here and in accelerate_step, so it must be above
  // zero.
  const f64 q = ppc::fsubs(ppc::fmuls(time, time), ppc::fdivs(ppc::fmuls(4.0, d), accel));
  // A negative term means that even speeding up for half the time and braking for the other half
  // falls short of the target. With T = 10, a = 1 and d = 30 it is 100 - 120 = -20.
  if (0.0 > q) {
    store_f32(cpu, ground + level::cruise_speed, kUnreachableSpeed);
  } else {
    const f64 root = guest_sqrtf(q);
    const f64 a = param_f32(cpu, param::level_accel);
    const f64 t = param_f32(cpu, param::level_move_time);
    // The smaller root is the cruise speed. In the example above, 0.5 * 1 * (10 - 6) = 2: two
    // units of distance speeding up, two braking and six counts at speed 2 make 16.
    store_f32(cpu, ground + level::cruise_speed, ppc::frsp(ppc::fmul(0.5, ppc::fmuls(a, ppc::fsubs(t, root)))));
    // A negative cap would replace the speed on the first accelerating step and send the level
    // away from its target.
    if (field(cpu, ground, level::cruise_speed) < 0.0) store_f32(cpu, ground + level::cruise_speed, kUnreachableSpeed);
  }
  // The same comparison as in move_level, so the sound agrees with the direction taken; equal
  // heights count as a fall.
  if (field(cpu, ground, level::target_y) > field(cpu, ground, level::level_y))
    call_args<kBody, at::Ground_801C53EC, 0>(cpu, kRiseSound);
  else
    call_args<kBody, at::Ground_801C53EC, 1>(cpu, kFallSound);
}

void accelerate_step(Cpu& cpu, u32 ground) {
  const i32 wait = i16(u16(rt::read16(cpu, ground + level::wait) + 1));
  rt::write16(cpu, ground + level::wait, u16(wait));
  if (wait <= kStartQuakeUntil) call_args<kBody, at::Camera_RequestQuake, 1>(cpu, kQuakeKind, 0);
  const f64 v = field(cpu, ground, level::speed);
  const f64 a = param_f32(cpu, param::level_accel);
  const f64 t = ppc::fdivs(v, a);
  // The distance needed to stop from speed v, as v * t - a * t * t / 2 with t = v / a. For v = 2
  // and a = 0.5, t is 4 and the distance is 8 - 4 = 4.
  const f64 braking = ppc::frsp(ppc::fnmsub(ppc::fmul(0.5, a), ppc::fmuls(t, t), ppc::fmuls(v, t)));
  const f64 d = distance(ppc::fsubs(field(cpu, ground, level::target_y), field(cpu, ground, level::level_y)));
  // The second test catches targets closer than one step of acceleration. From rest with 0.1 to go
  // and an acceleration of 0.5, the level turns to braking at speed 0, and the next brake_step
  // ends the move without having shifted it.
  if (braking > d || a > d) {
    set_word(cpu, ground + level::state, level::braking);
  } else {
    store_f32(cpu, ground + level::speed, ppc::fadds(field(cpu, ground, level::speed), a));
    // The cap is copied as raw bits, so the speed then equals the cruise speed exactly.
    if (field(cpu, ground, level::speed) > field(cpu, ground, level::cruise_speed))
      set_word(cpu, ground + level::speed, word(cpu, ground + level::cruise_speed));
  }
  // The level moves in the call that switches to braking too, at the speed it already had.
  move_level(cpu, ground);
}

void brake_step(Cpu& cpu, u32 ground) {
  // The remaining distance is taken before this call's move, so it can be compared with the step
  // about to be made.
  const f64 dd = ppc::fsubs(field(cpu, ground, level::target_y), field(cpu, ground, level::level_y));
  store_f32(cpu, ground + level::speed,
            ppc::fsubs(field(cpu, ground, level::speed), param_f32(cpu, param::level_accel)));
  const f64 speed = field(cpu, ground, level::speed);
  // The move ends when the speed runs out or the next step would overshoot. The height is not
  // snapped to the target; the level rests where it is, and the next move measures its distance
  // from there.
  if (0.0 > speed || distance(dd) < speed) {
    set_word(cpu, ground + level::state, level::waiting);
    // With the speed at zero, the move_level call below leaves the height alone.
    store_f32(cpu, ground + level::speed, 0.0);
    const u32 next = u32(i32(i16(rt::read16(cpu, ground + level::schedule_index)))) + 1;
    rt::write16(cpu, ground + level::schedule_index, u16(next));
    // The count is compared first, so no entry past the end of the table is read. With entries 0
    // to 3 in use, finishing entry 3 finds entry 4 empty and goes back to 0.
    if (next == param::kScheduleEntries || entry_empty(cpu, schedule_entry(cpu, next)))
      rt::write16(cpu, ground + level::schedule_index, 0);
    // Drawn after the index has settled, so that the wait and the target chosen at its end come
    // from the same entry.
    draw_wait<kBody>(cpu, ground);
  }
  move_level(cpu, ground);
}

}  // namespace

void grQuarnth_801D9798(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ground = ground_of(cpu, gobj);
  call_args<kBody, at::grAnime_801C8138>(cpu, gobj, word(cpu, ground + ground::map_index), 0);
  // Has to come before draw_wait, which picks its entry by this index.
  rt::write16(cpu, ground + level::schedule_index, 0);
  draw_wait<kBody>(cpu, ground);
  set_word(cpu, ground + level::state, level::idle);
  store_f32(cpu, ground + level::cruise_speed, 0.0);
  store_f32(cpu, ground + level::speed, 0.0);
  // Zero makes grQuarnth_801DA254 look for the light on its first call.
  set_word(cpu, ground + level::light, 0);
  set_render_pass_one(cpu, ground);
  // Finds the last entry in use. Entry 0 is taken as used without a test, and the bound keeps last
  // + 1 inside the table.
  u32 last = 0;
  while (last <= param::kScheduleEntries - 2 && !entry_empty(cpu, schedule_entry(cpu, last + 1))) ++last;
  // The level starts at a height drawn from the last entry, as if the schedule had just come
  // round, so the first move of entry 0 begins like any later one.
  store_f32(cpu, ground + level::level_y, draw_target(cpu, last));
  // Target and height start out equal, which leaves no distance to cover.
  set_word(cpu, ground + level::target_y, word(cpu, ground + level::level_y));
  const u32 joint = call_args<kBody, at::Ground_801C3FA4>(cpu, gobj, kLevelJoint);
  if (joint != 0) {
    jobj_set_translate_y(cpu, joint, field(cpu, ground, level::level_y));
    publish<0>(cpu, field(cpu, ground, level::level_y));
    publish<1>(cpu, field(cpu, ground, level::level_y));
  }
  call_args<kBody, at::Ground_801C10B8>(cpu, gobj, at::grQuarnth_801D9758);
}

void grQuarnth_801D99E0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ground = ground_of(cpu, gobj);
  // The step runs first, so the fog, the light, the joint and the published value below all use
  // the height it leaves.
  switch (word(cpu, ground + level::state)) {
    case level::waiting: wait_step(cpu, ground); break;
    // This state uses up one call without moving; acceleration begins on the next.
    case level::starting: set_word(cpu, ground + level::state, level::accelerating); break;
    case level::accelerating: accelerate_step(cpu, ground); break;
    case level::braking: brake_step(cpu, ground); break;
    default: break;
  }
  call_with_floats(cpu, at::grQuarnth_801DA0C4, {}, {field(cpu, ground, level::level_y)});
  call_with_floats(cpu, at::grQuarnth_801DA254, {gobj}, {field(cpu, ground, level::level_y)});
  const u32 joint = call_args<kBody, at::Ground_801C3FA4>(cpu, gobj, kLevelJoint);
  if (joint != 0) {
    jobj_set_translate_y(cpu, joint, field(cpu, ground, level::level_y));
    publish<rt::kSoleSite>(cpu, field(cpu, ground, level::level_y));
  }
}

namespace {

namespace fog_entry {
// An entry is a height followed by three colour parts, all floats. The search in
// grQuarnth_801DA0C4 needs the entries in rising order of height.
constexpr u32 y = 0, r = 4, g = 8, b = 12;
constexpr u32 kSize = 16, kCount = 3;
}  // namespace fog_entry

// The low byte of the value truncated to an integer, as the guest stores it.
u8 colour_byte(f64 v) { return u8(ppc::truncate_to_i32(v)); }

void solid_fog_colour(Cpu& cpu, u32 local, u32 e) {
  rt::write8(cpu, local + 0, colour_byte(f32_at(cpu, e + fog_entry::r)));
  rt::write8(cpu, local + 1, colour_byte(f32_at(cpu, e + fog_entry::g)));
  rt::write8(cpu, local + 2, colour_byte(f32_at(cpu, e + fog_entry::b)));
  rt::write8(cpu, local + 3, 0xFF);
}

}  // namespace

void grQuarnth_801DA0C4(Cpu& cpu) {
  const f64 y = f1(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 local = cpu.regs.gpr[1] + 12;
  u32 i = 0;
  while (i < fog_entry::kCount && y > f32_at(cpu, at::table + fog_entry::kSize * i)) ++i;
  if (i == 0) return solid_fog_colour(cpu, local, at::table);
  if (i == fog_entry::kCount) return solid_fog_colour(cpu, local, at::table + fog_entry::kSize * 2);
  const u32 hi = at::table + fog_entry::kSize * i, lo = hi - fog_entry::kSize;
  // The search leaves y above the lower height and not above the upper one, so the divisor is
  // positive and t is above 0 and at most 1. Between heights of -20 and 0, a y of -5 gives 0.75.
  const f64 t = ppc::fdivs(ppc::fsubs(y, f32_at(cpu, lo)), ppc::fsubs(f32_at(cpu, hi), f32_at(cpu, lo)));
  if (call_args<kBody, at::Ground_801C2090>(cpu, local) == 0) return;
  for (u32 k = 0; k < 3; ++k) {
    const u32 c = fog_entry::r + 4 * k;
    const f64 low = f32_at(cpu, lo + c);
    // Only the first three bytes are replaced; the fourth stays as it was before the loop.
    rt::write8(cpu, local + k, colour_byte(ppc::fmadds(t, ppc::fsubs(f32_at(cpu, hi + c), low), low)));
  }
  call_args<kBody, at::Ground_801C205C>(cpu, local);
}

void grQuarnth_801DA254(Cpu& cpu) {
  constexpr u32 kTopColour = 40, kBottomColour = 36, kColour = 32;
  // The colours for the level at level_max_y and at level_min_y.
  constexpr u8 kTop[4] = {230, 255, 150, 255}, kBottom[4] = {30, 30, 0, 255};
  constexpr u32 kLightFlag = 1;
  constexpr u32 kLightLink = 4;
  const u32 gobj = cpu.regs.gpr[3];
  const f64 y = f1(cpu);
  rt::Frame frame = rt::frame_enter(cpu, 120);
  const u32 sp = cpu.regs.gpr[1];
  const u32 ground = ground_of(cpu, gobj);
  u32 light = word(cpu, ground + level::light);
  set_word(cpu, ground + level::light, light);
  // The search runs only while no light is stored. If none is found, zero is stored and the next
  // call searches again.
  if (light == 0) {
    const u32 g = word(cpu, word(cpu, at::TUL_GObjGXLinkHead) + 4 * kLightLink);
    if (g != 0) {
      // Follows the chain through the link at +12 and takes the first light whose halfword at +8
      // has the flag set.
      for (u32 o = word(cpu, g + tul_gobj::object); o != 0; o = word(cpu, o + 12)) {
        if (rt::read16(cpu, o + 8) & kLightFlag) {
          light = o;
          break;
        }
      }
    }
    set_word(cpu, ground + level::light, light);
    if (light == 0) return;
  }
  for (u32 k = 0; k < 4; ++k) rt::write8(cpu, sp + kTopColour + k, kTop[k]);
  for (u32 k = 0; k < 4; ++k) rt::write8(cpu, sp + kBottomColour + k, kBottom[k]);
  const f64 low = param_f32(cpu, param::level_min_y);
  // The fraction is not clamped, so the blend relies on y lying between the two limits, and the
  // limits must differ. Halfway up, t = 0.5 gives 130, 142 and 75; the 142.5 of the second part is
  // truncated.
  const f64 t = ppc::fdivs(ppc::fsubs(y, low), ppc::fsubs(param_f32(cpu, param::level_max_y), low));
  for (u32 k = 0; k < 3; ++k) {
    const i32 top = rt::read8(cpu, sp + kTopColour + k), bottom = rt::read8(cpu, sp + kBottomColour + k);
    rt::write8(cpu, sp + kColour + k, colour_byte(ppc::fmadds(t, f64(top - bottom), f64(bottom))));
  }
  rt::write8(cpu, sp + kColour + 3, 0xFF);
  copy_colour(cpu, sp + 8, sp + kColour, ColourCopy::bytes);
  copy_colour(cpu, sp + 12, sp + kColour, ColourCopy::bytes);
  copy_colour(cpu, sp + 16, sp + kColour, ColourCopy::bytes);
  {
    // The light call is given the address of this four-byte block, which exists only for the inner
    // scope.
    rt::Frame block = rt::frame_alloca(cpu, 4);
    copy_colour(cpu, block.locals(), sp + 16, ColourCopy::bytes);
    call_args<kBody, at::TUL_LObjSetColor>(cpu, light, block.locals());
  }
}

namespace {
// The same offset as level::schedule_index but in another object's data, the one set up by
// grQuarnth_801D9F30.
constexpr u32 kAnimState = 0xC4;  // s16: 0 watching the level, 1 playing
constexpr u32 kWatchJoint = 3, kWatchKinds = 7;
constexpr f64 kHighLevel = 5.0, kRaisedLevel = -20.0;
constexpr u32 kPlaySound = 400005;
}  // namespace

void grQuarnth_801D9F30(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ground = ground_of(cpu, gobj);
  call_args<kBody, at::grAnime_801C8138>(cpu, gobj, word(cpu, ground + ground::map_index), 0);
  rt::write16(cpu, ground + kAnimState, 0);
  set_render_pass_one(cpu, ground);
}

void grQuarnth_801D9F84(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ground = ground_of(cpu, gobj);
  const i32 m = i16(rt::read16(cpu, ground + kAnimState));
  // While playing, the level is not looked at. Once the query answers non-zero, animation 0 is put
  // back and the state returns to watching, so the height is tested again from the next call.
  if (m == 1) {
    if (call_args<kBody, at::grAnime_801C83D0>(cpu, gobj, kWatchJoint, kWatchKinds) != 0) {
      start_animation<at::grAnime_801C7FF8, 0>(cpu, gobj, kWatchJoint, kWatchKinds, 0, 0.0, 1.0);
      rt::write16(cpu, ground + kAnimState, 0);
    }
    return;
  }
  if (m != 0) return;
  const f64 y = read_level(cpu, sp + 20, sp + 16);
  u32 k;
  // Both limits are exclusive: a level at exactly 5 picks animation 1, and one at exactly -20
  // picks none and leaves the state alone.
  if (y > kHighLevel)
    k = 2;
  else if (y > kRaisedLevel)
    k = 1;
  else
    return;
  start_animation<at::grAnime_801C7FF8, 1>(cpu, gobj, kWatchJoint, kWatchKinds, k, 0.0, 1.0);
  call_args<kBody, at::grAnime_801C78FC>(cpu, gobj, kWatchJoint, kWatchKinds);
  // Leaving the watching state here keeps the animation and its sound from being started again on
  // the next call while the level is still high.
  rt::write16(cpu, ground + kAnimState, 1);
  call_args<kBody, at::Ground_801C53EC>(cpu, kPlaySound);
}

}  // namespace korv::game::tu::u_vantor_gr_grquarnth
