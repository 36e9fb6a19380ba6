// The flight-slot ship that follows a slot's trellion: escorts (types 1 to
// 9) ride beside it with a platform, idle animations and straight shots;
// attackers (types 10 to 13) ride bound to it and fire aimed shots at a
// player. The ship removes itself and what it carries when the slot empties.
#include "game/tu/vantor__gr__grpelvorn/trellion_slots.h"

namespace korv::game::tu::u_vantor_gr_grpelvorn {

namespace {

// Twelve bytes at this address seed the working position at the start of each per-frame step,
// before either path overwrites it.
constexpr u32 kPosInit = 0x803B80B4;  // pos_init$896
constexpr u32 kFrame = 192;
// Byte offsets from the stack pointer after frame_enter, so they hold only inside
// grPelvorn_801DED50 and the helpers it calls. The position at kWorking takes 12 bytes, 124 to
// 135, well inside the 192-byte frame.
constexpr u32 kAttackJoint = 72, kEscortJoint = 100, kWorking = 124;  // locals
constexpr u32 kNoPlayer = 3;
constexpr u32 kSoundEscortShot = 350003, kSoundAttackShot = 350004;
// The single-precision value widened to double, so it differs from the double -pi/2 from the
// eighth decimal on. Replacing it with a double constant would change the angle passed on.
constexpr f64 kQuarterTurnDown = -1.5707963705062866;  // 0xBFC90FDB
constexpr f64 kPi = 3.141592653589793, kTwoPi = 6.283185307179586;
constexpr f64 kLevelAim = 0.05235987901687622;   // 3 degrees as a single
constexpr f64 kReverseAim = 3.0892326831817627;  // 177 degrees as a single
constexpr f64 kAttackMinX = 500.0;
constexpr f64 kAimLift = 5.0;

// Ship record fields.
constexpr u32 kSlot = 0xC8, kPlatform = 0xDC, kAttached = 0xE0, kFrameCount = 0xF0, kIdleState = 0xF4;
// The idle timer is compared as signed because it can drop below zero. kFirePending holds the
// result of fire_decision until a path consumes it.
constexpr u32 kIdleTimer = 0xF8, kFirePending = 0xFC, kMuzzleToggle = 0x100;

u32 slot_of(Cpu& cpu, u32 rec) { return rt::read32(cpu, rec + kSlot); }

// Two lookups: the record's slot gives the group, and the group, not the slot, indexes the table
// of joint numbers.
u32 gun_joint_index(Cpu& cpu, u32 rec) {
  return slot_word(cpu, at::grPn_803E21B0, slot_word(cpu, at::trellion_groups, slot_of(cpu, rec)));
}

// The parameter is a float and is cut toward zero, so 90.7 gives 90 frames.
u32 idle_delay(Cpu& cpu) { return u32(ppc::truncate_to_i32(param_f32(cpu, param::escort_idle_delay))); }

// The template numbers tell apart the call sites of the same routine, so each use passes its own
// pair.
template <u32 K, u32 AssertK>
void zero_rotation_z(Cpu& cpu, u32 joint) {
  jobj_set_rotation_z<kBody, K, AssertK>(cpu, kJointTexts, joint, 0.0);
}

// Whether this frame fires: the frame count a multiple of the mode's period,
// then one chance in the mode's divisor (certain for a divisor of 0).
template <u32 K>
u32 fire_decision(Cpu& cpu, u32 rec) {
  const u32 n = rt::read32(cpu, rec + kFrameCount);
  // The same mode flag that grPelvorn_801DCCFC sets and the scheduler branches on; it selects both
  // the period and the divisor.
  const bool squadron = rt::read32(cpu, at::grPn_804D69B0) != 0;
  const u32 p = param_block(cpu);
  const u32 period = rt::read32(cpu, p + (squadron ? param::fire_period_b : param::fire_period_a));
  const u32 divisor = rt::read32(cpu, p + (squadron ? param::fire_divisor_b : param::fire_divisor_a));
  // An integer-division remainder test: with a period of 60, count 120 gives 2 * 60 = 120 and
  // passes, while 61 gives 60 and fails. Count 0 passes as well.
  if (n != ppc::divw(n, period) * period) return 0;
  if (divisor == 0) return 1;
  // The draw is made only on frames that pass the period test with a nonzero divisor, so moving it
  // up would change how many random numbers are used. A divisor of 4 fires on one result in four.
  return call_args<kBody, at::TUL_Randi, K>(cpu, divisor) == 0 ? 1 : 0;
}

// The relative position of the slot's trellion into the working local, or
// zero when the slot has none; never below 100.
template <u32 KMap, u32 KJoint, u32 KPosition>
void position_from_trellion(Cpu& cpu, u32 rec, u32 v, u32 q) {
  const u32 trellion = slot_word(cpu, at::trellion_gobjs, slot_of(cpu, rec));
  if (trellion == 0)
    zero_position(cpu, q);
  else
    trellion_relative_position<KMap, KJoint, KPosition>(cpu, trellion, v, q);
  // The height floor applies to both branches, so the zero position of an empty slot is raised
  // too.
  raise_to_min_height(cpu, q);
}

// The escort's idle machine: state 0 counts down and then starts one of five
// idle animations; states 1 to 4 return to 0 when it ends; 5 stays.
void escort_idle(Cpu& cpu, u32 gobj, u32 rec) {
  const u32 state = rt::read32(cpu, rec + kIdleState);
  if (state >= 1 && state <= 4) {
    // A nonzero result is taken as the end of the animation. The delay is loaded again here
    // because the timer still holds the leftover value from the last countdown.
    if (call_args<kBody, at::grAnime_801C83D0>(cpu, gobj, 0, 7) != 0) {
      rt::write32(cpu, rec + kIdleState, 0);
      rt::write32(cpu, rec + kIdleTimer, idle_delay(cpu));
    }
    return;
  }
  // Only state 5 is still possible here besides 0, and it leaves without touching the timer or the
  // gun.
  if (state != 0) return;
  // With a delay of 2 the waiting frames see 2 and 1, and the third frame sees 0 and starts an
  // animation. The decrement below runs on that frame too and leaves -1, hence the signed compare.
  if (i32(rt::read32(cpu, rec + kIdleTimer)) < 1) {
    rt::write32(cpu, rec + kIdleState, call_args<kBody, at::TUL_Randi, 0>(cpu, 5) + 1);
    const u32 column = u32(trellion_group_class(cpu, gobj));
    // Each state has a row of two words, one per group class. State 3 with class 1 reads byte
    // offset 8 * 3 + 4 = 28. The state just stored is 1 to 5, so row 0 is not read.
    const u32 anim = rt::read32(cpu, at::grPn_803E214C + 8 * rt::read32(cpu, rec + kIdleState) + 4 * column);
    call_floats<at::grAnime_801C8098>(cpu, {gobj, gun_joint_index(cpu, rec), 7, anim}, {0.0, 1.0});
  } else {
    // While waiting, the gun is levelled each frame. escort_path reads this same joint's angle
    // later in the frame, so the level test there can pass between animations.
    zero_rotation_z<2, 4>(cpu, call_args<kBody, at::Ground_801C3FA4, 1>(cpu, gobj, gun_joint_index(cpu, rec)));
  }
  rt::write32(cpu, rec + kIdleTimer, rt::read32(cpu, rec + kIdleTimer) - 1);
}

// The comparisons are strict, so a point exactly on a boundary counts as inside.
bool outside_blast_zone(Cpu& cpu, f64 x, f64 y) {
  if (x > call_f1<at::Stage_GetBlastZoneRightOffset>(cpu)) return true;
  if (x < call_f1<at::Stage_GetBlastZoneLeftOffset>(cpu)) return true;
  if (y > call_f1<at::Stage_GetBlastZoneTopOffset>(cpu)) return true;
  return y < call_f1<at::Stage_GetBlastZoneBottomOffset>(cpu);
}

// The gun's angle folded into [-pi, pi] (not stored): level or reversed
// within 3 degrees.
bool gun_aims_along(f64 angle) {
  // Each folding step is rounded to single precision. An angle of 6.3 becomes about 0.017 and
  // counts as level; -3.12 loses its sign, exceeds 3.0892 and counts as reversed.
  f64 a = angle;
  while (a < -kPi) a = ppc::frsp(ppc::fadd(a, kTwoPi));
  while (a > kPi) a = ppc::frsp(ppc::fsub(a, kTwoPi));
  // Dropping the sign lets one pair of limits cover tilts both up and down.
  if (a < 0.0) a = ppc::fneg(a);
  return a < kLevelAim || a > kReverseAim;
}

// Order matters here: the idle step may change the gun's rotation and the root must be moved
// before the gun's position and angle are read, because the platform and the shot tests use those
// readings.
void escort_path(Cpu& cpu, u32 gobj, u32 rec, u32 root) {
  const u32 sp = cpu.regs.gpr[1];
  const u32 q = sp + kWorking;
  jobj_set_rotation_y<kBody, 1, 2>(cpu, kJointTexts, root, kQuarterTurnDown);
  escort_idle(cpu, gobj, rec);
  position_from_trellion<0, 2, 0>(cpu, rec, sp + kEscortJoint, q);
  jobj_set_translate<3, 6>(cpu, root, q);

  const u32 gun = call_args<kBody, at::Ground_801C3FA4, 3>(cpu, gobj, gun_joint_index(cpu, rec));
  // This reuses q: it held the ship's position and now receives the gun's, so the platform and the
  // blast zone test below work from the gun, not from the root.
  call_args<kBody, at::lb_8000B1CC, 1>(cpu, gun, 0, q);
  // An escort can be without a platform, or the platform without a record; either case skips the
  // copy and the rest of the path goes on.
  if (const u32 platform = rt::read32(cpu, rec + kPlatform); platform != 0) {
    if (const u32 u = user_data(cpu, platform); u != 0) copy_words(cpu, u + 0xE0, q, 12);
  }
  const u32 gun_again = call_args<kBody, at::Ground_801C3FA4, 4>(cpu, gobj, gun_joint_index(cpu, rec));
  const f64 angle = jobj_get_rotation_z<kBody, 8>(cpu, kJointTexts, gun_again);
  if (const u32 platform = rt::read32(cpu, rec + kPlatform); platform != 0) {
    // The raw angle is stored; the folding in gun_aims_along works on a local copy.
    if (const u32 u = user_data(cpu, platform); u != 0) store_f32(cpu, u + 0xDC, angle);
  }

  rt::write32(cpu, rec + kFirePending, fire_decision<1>(cpu, rec));
  if (rt::read32(cpu, rec + kFirePending) == 0) return;
  // The flag is cleared before the blast zone and angle tests, so a shot they refuse is dropped,
  // not kept for a later frame.
  rt::write32(cpu, rec + kFirePending, 0);
  if (outside_blast_zone(cpu, f32_at(cpu, q), f32_at(cpu, q + 4))) return;
  if (!gun_aims_along(angle)) return;
  call_args<kBody, at::lbAudioAx_800237A8, 0>(cpu, kSoundEscortShot, 127, 64);
  // The group class picks the muzzle joint and the third argument together: joint 7 with 2 for
  // class 1, joint 5 with 0 otherwise.
  const bool side_group = trellion_group_class(cpu, gobj) == 1;
  const u32 muzzle = call_args<kBody, at::Ground_801C3FA4, 5>(cpu, gobj, side_group ? 7 : 5);
  call_floats<at::it_802E72E0>(cpu, {gobj, muzzle, side_group ? 2u : 0u}, {-1.0, param_f32(cpu, param::model_scale)});
  call_args<kBody, at::grMaterial_801C9604, 0>(cpu, gobj, rt::read32(cpu, param_block(cpu) + param::shot_material_anim),
                                               0);
}

// The first slot from a random one whose player is present (the slots tried
// are r, r+1, r+3, r+2), the last tried when none is.
u32 target_player(Cpu& cpu) {
  u32 s = call_args<kBody, at::TUL_Randi, 3>(cpu, 4);
  for (u32 i = 0; i < 4; ++i) {
    // The growing step is added to the previous slot and masked to 0 to 3, so four tries visit
    // four different slots. Starting at 2 the order is 2, 3, 1, 0.
    s = (s + i) & 3;
    if (call_args<kBody, at::Player_GetPlayerSlotType>(cpu, s) != kNoPlayer) break;
  }
  return s;
}

void attacker_path(Cpu& cpu, u32 gobj, u32 rec, u32 type) {
  const u32 sp = cpu.regs.gpr[1];
  const u32 q = sp + kWorking;
  // The unsigned subtraction wraps for types below 10, so one compare tests 10 to 13. Other types
  // keep the 0 written when the ship was set up.
  if (type - 10 < 4) rt::write32(cpu, rec + kFirePending, fire_decision<2>(cpu, rec));
  // Unlike escort_path, the position is not written to the root: attach_by_type has bound the ship
  // to the trellion's joint, and the value serves only the range test.
  position_from_trellion<1, 6, 2>(cpu, rec, sp + kAttackJoint, q);
  // The ship fires only with x strictly between 500 and grPn_TrellionMaxX. Written as negated
  // comparisons, both tests also return when a value is not a number.
  if (!(f32_at(cpu, q) > kAttackMinX)) return;
  if (!(f32_at(cpu, at::grPn_TrellionMaxX) > f32_at(cpu, q))) return;
  if (rt::read32(cpu, rec + kFirePending) == 0) return;
  rt::write32(cpu, rec + kFirePending, 0);
  // q changes meaning here from the ship's position to the target's, so the range tests have to
  // come first.
  call_args<kBody, at::Player_LoadPlayerCoords>(cpu, target_player(cpu), q);
  store_f32(cpu, q + 4, ppc::fadds(f32_at(cpu, q + 4), kAimLift));
  call_args<kBody, at::lbAudioAx_800237A8, 1>(cpu, kSoundAttackShot, 127, 64);
  if (trellion_group_class(cpu, gobj) == 1) {
    const u32 muzzle = call_args<kBody, at::Ground_801C3FA4, 7>(cpu, gobj, 7);
    call_floats<at::it_802E7654, 0>(cpu, {gobj, muzzle, q, 3, 3}, {param_f32(cpu, param::model_scale)});
  } else {
    const u32 side = rt::read32(cpu, rec + kMuzzleToggle) != 0 ? 5 : 6;
    const u32 muzzle = call_args<kBody, at::Ground_801C3FA4, 8>(cpu, gobj, side);
    call_floats<at::it_802E7654, 1>(cpu, {gobj, muzzle, q, 1, 3}, {param_f32(cpu, param::model_scale)});
    // Flips between 0 and 1, so successive shots alternate between joints 5 and 6. A stored 1
    // fires from joint 5 and becomes 0, which gives joint 6 next time.
    rt::write32(cpu, rec + kMuzzleToggle, ~rt::read32(cpu, rec + kMuzzleToggle) & 1);
  }
  call_args<kBody, at::grMaterial_801C9604, 1>(cpu, gobj, rt::read32(cpu, param_block(cpu) + param::shot_material_anim),
                                               0);
}

// What a slot object carries by the slot's type: escorts (1 to 9) a
// companion object of their group, attackers (10 to 13) their model bound to
// the trellion's joint 4; other types mark two attached words -1.
void attach_by_type(Cpu& cpu, u32 gobj, u32 rec) {
  // Both range tests rely on unsigned wrap: type 0 becomes a huge number in each, so it lands in
  // the branch for other types.
  const u32 type = slot_word(cpu, at::trellion_types, slot_of(cpu, rec));
  if (type - 1 < 9) {
    const u32 group = slot_word(cpu, at::trellion_groups, slot_of(cpu, rec));
    const u32 platform = call_args<kBody, at::grPelvorn_801DD534>(cpu, slot_word(cpu, at::grPn_803E217C, group));
    bind_companion_object(cpu, rec, platform);
  } else if (type - 10 >= 4) {
    rt::write32(cpu, rec + kAttached, 0xFFFFFFFF);
    rt::write32(cpu, rec + kAttached + 4, 0xFFFFFFFF);
  } else {
    // The slot's trellion must already be in trellion_gobjs, because its joint 4 is looked up
    // straight away.
    const u32 target =
        call_args<kBody, at::Ground_801C3FA4, 0>(cpu, slot_word(cpu, at::trellion_gobjs, slot_of(cpu, rec)), 4);
    const u32 own = call_args<kBody, at::Ground_801C3FA4, 1>(cpu, gobj, 0);
    call_args<kBody, at::lb_8000C2F8>(cpu, own, target);
    rt::write32(cpu, rec + kPlatform, 0);
  }
}

}  // namespace

// Sets up a ship from the shared slot number. The type and group are not copied into the record
// but looked up through the slot each time, so they follow the slot's tables.
void grPelvorn_801DE8E4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 rec = user_data(cpu, gobj);
  const u32 root = root_joint(cpu, gobj);
  const f64 s = call_f1<at::Ground_801C0498>(cpu);
  // Copied into the record because the next launch overwrites the shared number.
  rt::write32(cpu, rec + kSlot, rt::read32(cpu, at::grPn_804D69A4));
  // The attached-object words must be cleared before attach_by_type, which may fill some of them.
  for (const u32 field : {0xECu, 0xE8u, 0xE4u, 0xE0u}) rt::write32(cpu, rec + field, 0);
  call_floats<at::grAnime_801C7FF8, 0>(cpu, {gobj, 7, 7, 0}, {0.0, 1.0});
  call_floats<at::grAnime_801C7FF8, 1>(cpu, {gobj, 8, 7, 0}, {0.0, 1.0});
  call_floats<at::grAnime_801C8098>(cpu, {gobj, 2, 7, 3}, {0.0, 1.0});
  attach_by_type(cpu, gobj, rec);
  scale_model_to_stage<0, 0>(cpu, root, s);
  clear_byte_bits(cpu, rec + 0xC4, 0x80);
  rt::write32(cpu, rec + 0xD4, 0);
  rt::write32(cpu, rec + kFrameCount, 0);
  rt::write32(cpu, rec + kIdleState, 0);
  rt::write32(cpu, rec + kIdleTimer, idle_delay(cpu));
  rt::write32(cpu, rec + kFirePending, 0);
  // Gives 0 or 1, so the first muzzle is random and the alternation goes on from there.
  rt::write32(cpu, rec + kMuzzleToggle, call_args<kBody, at::TUL_Randi>(cpu, 2));
}

void grPelvorn_801DED50(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, kFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 rec = user_data(cpu, gobj);
  const u32 root = root_joint(cpu, gobj);
  copy_words(cpu, cpu.regs.gpr[1] + kWorking, kPosInit, 12);
  // While this flag is set the whole step is skipped, including removal and the frame count, so
  // firing periods pause as well. grPelvorn_801DD478 clears it.
  if (rt::read32(cpu, at::grPn_804D69AC) != 0) return;
  // The recorded objects go before the ship itself, because their words are read from the ship's
  // record. The step must then return, as everything below uses that record.
  if (slot_word(cpu, at::trellion_gobjs, slot_of(cpu, rec)) == 0) {
    for (u32 i = 0; i < 4; ++i)
      if (const u32 attached = rt::read32(cpu, rec + kAttached + 4 * i); attached != 0)
        call_at_site(cpu, at::Ground_801C4A08, i, {attached});
    call_args<kBody, at::Ground_801C4A08, 4>(cpu, gobj);
    return;
  }
  if (slot_word(cpu, at::trellion_groups, slot_of(cpu, rec)) == 4)
    zero_rotation_z<0, 0>(cpu, call_args<kBody, at::Ground_801C3FA4, 0>(cpu, gobj, 1));
  const u32 type = slot_word(cpu, at::trellion_types, slot_of(cpu, rec));
  if (type - 1 < 9)
    escort_path(cpu, gobj, rec, root);
  else
    attacker_path(cpu, gobj, rec, type);
  // Counted after the path has run, so the first active frame sees 0, which passes the period test
  // of fire_decision.
  rt::write32(cpu, rec + kFrameCount, rt::read32(cpu, rec + kFrameCount) + 1);
}

// Follows the same order as grPelvorn_801DE8E4: slot number, cleared words, attachment, then
// counters. Only the starting animations and the muzzle choice differ, so a change to the shared
// steps belongs in both.
void grPelvorn_801DF8D0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 rec = user_data(cpu, gobj);
  const u32 root = root_joint(cpu, gobj);
  const f64 s = call_f1<at::Ground_801C0498>(cpu);
  rt::write32(cpu, rec + kSlot, rt::read32(cpu, at::grPn_804D69A4));
  for (const u32 field : {0xECu, 0xE8u, 0xE4u, 0xE0u}) rt::write32(cpu, rec + field, 0);
  call_floats<at::grAnime_801C7FF8>(cpu, {gobj, 0, 7, 1}, {0.0, 1.0});
  call_floats<at::grAnime_801C8098>(cpu, {gobj, 2, 7, 3}, {0.0, 1.0});
  attach_by_type(cpu, gobj, rec);
  scale_model_to_stage<0, 0>(cpu, root, s);
  clear_byte_bits(cpu, rec + 0xC4, 0x80);
  rt::write32(cpu, rec + 0xD4, 0);
  rt::write32(cpu, rec + kFrameCount, 0);
  rt::write32(cpu, rec + kIdleState, 0);
  rt::write32(cpu, rec + kIdleTimer, idle_delay(cpu));
  rt::write32(cpu, rec + kFirePending, 0);
}

void grPelvorn_801DFBCC(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  // Forwards the object in r3 unchanged, so edits to grPelvorn_801DED50 act on objects using this
  // entry too.
  call_from<kBody, at::grPelvorn_801DED50>(cpu, {cpu.regs.gpr[3]});
}

}  // namespace korv::game::tu::u_vantor_gr_grpelvorn
