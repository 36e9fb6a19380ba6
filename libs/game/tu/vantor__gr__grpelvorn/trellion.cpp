// The trellions (map object 1): their set-up in a slot, the flight process
// that follows the mother ship's height and plays the fly-by sounds, the
// position relative to the mother ship, the collision object and platform
// that fighters stand on, and the blast-zone tests of a position.
#include "game/tu/vantor__gr__grpelvorn/trellion_slots.h"

namespace korv::game::tu::u_vantor_gr_grpelvorn {

namespace {

// A trellion and its separate collision object are tied together by a slot number at +0xC8 of
// their records and by the table trellion_gobjs. Set-up enters the trellion in the table; its
// flight process then runs each call, picks fly-by or attack-pass behaviour by type, and clears
// the entry when the animation ends. The collision object watches the same entry and removes
// itself once it is zero. The creator must have put the slot number in grPn_804D69A4 before either
// set-up runs.
constexpr u32 kFlightAnims = 0x803E2030;
constexpr u32 kFlyByStart = 0x803B809C;   // initial value of the fly-by vector
constexpr u32 kAttackStart = 0x803B80A8;  // initial value of the attack-pass vector
constexpr u32 kSoundEnter = 350000, kSoundPassIn = 350001, kSoundPassOut = 350002;
constexpr f64 kShipDrop = 349.0;
constexpr f64 kLowestLift = -150.0;
constexpr f64 kQuarterTurnDown = -1.5707963705062866;  // 0xBFC90FDB
constexpr f64 kPi = 3.141592653589793, kTwoPi = 6.283185307179586;
constexpr f64 kPlatformReach = 1.0471975803375244;  // 60 degrees as a single
constexpr f64 kNearPlane = 10.0;
constexpr f64 kBlastMargin = 30.0;

// K numbers the call site within the calling function, so two calls in one function need different
// values.
template <u32 K>
void play(Cpu& cpu, u32 sound) {
  call_args<kBody, at::lbAudioAx_800237A8, K>(cpu, sound, 127, 64);
}

// The attack passes' flight: facing down the stage, the pass sounds at the
// window's edges and the ship's lift from the mother ship's excursion.
void attack_pass(Cpu& cpu, u32 gobj, u32 rec, u32 jobj) {
  jobj_set_rotation_y<kBody, 2, 4>(cpu, kJointTexts, jobj, kQuarterTurnDown);
  // This helper enters no frame of its own: v at +40 and w at +56 lie in the 104-byte frame of
  // grPelvorn_801DE024, and each takes 12 bytes without touching the other.
  const u32 v = cpu.regs.gpr[1] + 40;
  copy_words(cpu, v, kAttackStart, 12);
  call_args<kBody, at::grPelvorn_801DDDA8>(cpu, gobj, v);
  const u32 state = rt::read32(cpu, rec + 0xD8);
  const f64 x = f32_at(cpu, v);
  const f64 min_x = f32_at(cpu, at::grPn_TrellionMinX), max_x = f32_at(cpu, at::grPn_TrellionMaxX);
  // The state was read once, so a call makes one transition at most: 0 to 1 on entering the
  // window, 1 to 2 on leaving it. An X exactly on an edge changes nothing, and after 2 the
  // trellion stays silent.
  if (state == 1 && (x < min_x || x > max_x)) {
    play<0>(cpu, kSoundPassOut);
    rt::write32(cpu, rec + 0xD8, 2);
  }
  if (state == 0 && min_x < x && x < max_x) {
    play<1>(cpu, kSoundPassIn);
    rt::write32(cpu, rec + 0xD8, 1);
  }
  const f64 f = call_f1<at::grPelvorn_801E2EA0>(cpu);
  // The excursion is limited to -150 through 0 and its size becomes the lift: -40 gives 40, -200
  // gives 150, and 10 gives 0.
  f64 d = f > 0.0 ? 0.0 : f;
  if (d < kLowestLift) d = kLowestLift;
  const u32 j0 = call_args<kBody, at::Ground_801C3FA4, 1>(cpu, gobj, 0);
  if (j0 == 0) call_args<kBody, at::__assert, 6>(cpu, data::kJointHeaderFile, 979, data::kNullJoint);
  const u32 w = cpu.regs.gpr[1] + 56;
  // The whole translation is copied first so that X and Z survive when only Y is replaced.
  copy_words(cpu, w, j0 + tul_jobj::translate, 12);
  store_f32(cpu, w + 4, d < 0.0 ? ppc::fneg(d) : d);
  jobj_set_translate<3, 7>(cpu, j0, w);
}

}  // namespace

// Registers the object in its slot and passes the slot number on to the second object looked up
// through the slot's group.
void grPelvorn_801DDAC4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 rec = user_data(cpu, gobj);
  const u32 jobj = root_joint(cpu, gobj);
  const u32 slot = rt::read32(cpu, at::grPn_804D69A4);
  rt::write32(cpu, rec + 0xC8, slot);
  rt::write32(cpu, at::trellion_gobjs + 4 * slot, gobj);
  const u32 group = slot_word(cpu, at::trellion_groups, rt::read32(cpu, rec + 0xC8));
  const u32 ship = call_args<kBody, at::grPelvorn_801DD534>(cpu, slot_word(cpu, at::grPn_803E2110, group));
  if (ship != 0) {
    clear_byte_bits(cpu, user_data(cpu, ship) + ground::draw_flags, 0x20);
    if (const u32 ship_rec = user_data(cpu, ship); ship_rec != 0)
      rt::write32(cpu, ship_rec + 0xC8, rt::read32(cpu, rec + 0xC8));
  }
  const f64 k = call_f1<at::Ground_801C0498>(cpu);
  const f64 s = param_f32(cpu, param::model_scale);
  // The model scale stretches X alone; Y and Z take the plain stage factor.
  jobj_set_scale<0, 0>(cpu, jobj, 0, ppc::fmuls(k, s));
  jobj_set_scale<1, 1>(cpu, jobj, 1, k);
  jobj_set_scale<2, 2>(cpu, jobj, 2, k);
  // 1 at +0xD4 makes the first process call start the flight animation, and 0 at +0xD8 is the
  // start of the sound sequence.
  rt::write32(cpu, rec + 0xD4, 1);
  rt::write32(cpu, rec + 0xD8, 0);
}

// Stores a position through the pointer in r4. A null object gives (0, 100, 0), because the zero
// height is raised to the minimum afterwards.
void grPelvorn_801DDDA8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3], out = cpu.regs.gpr[4];
  if (gobj != 0)
    trellion_relative_position<0, 0, 0>(cpu, gobj, cpu.regs.gpr[1] + 24, out);
  else
    zero_position(cpu, out);
  raise_to_min_height(cpu, out);
}

// Works out the position as grPelvorn_801DDDA8 does, then uses it to advance the fly-by sounds.
void grPelvorn_801DDE88(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 rec = user_data(cpu, gobj);
  const u32 v = cpu.regs.gpr[1] + 44;
  copy_words(cpu, v, kFlyByStart, 12);
  if (gobj != 0)
    trellion_relative_position<0, 0, 0>(cpu, gobj, cpu.regs.gpr[1] + 32, v);
  else
    zero_position(cpu, v);
  raise_to_min_height(cpu, v);
  // One step at most is taken per call: 0 waits until the trellion is within the full blast zone,
  // 1 until it is within the zone narrowed by 30, 2 until it leaves that narrower zone, and 3 is
  // final. The step from 1 to 2 plays no sound. It also happens when Z is -30 or less, since
  // grPelvorn_801DEC94 then returns 0.
  switch (rt::read32(cpu, rec + 0xD8)) {
    case 0:
      if (call_args<kBody, at::grPelvorn_801DEC08>(cpu, v) == 0) {
        play<0>(cpu, kSoundEnter);
        rt::write32(cpu, rec + 0xD8, 1);
      }
      break;
    case 1:
      if (call_args<kBody, at::grPelvorn_801DEC94, 0>(cpu, v) == 0) rt::write32(cpu, rec + 0xD8, 2);
      break;
    case 2:
      if (call_args<kBody, at::grPelvorn_801DEC94, 1>(cpu, v) == 1) {
        play<1>(cpu, kSoundPassOut);
        rt::write32(cpu, rec + 0xD8, 3);
      }
      break;
    default: break;
  }
}

void grPelvorn_801DE024(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 rec = user_data(cpu, gobj);
  const u32 jobj = root_joint(cpu, gobj);
  const u32 ship = call_args<kBody, at::Ground_GetMapGObj>(cpu, 3);
  if (const u32 ship_joint = root_joint(cpu, ship); ship_joint != 0) {
    const f64 height = jobj_get_translation_y<kBody, 0>(cpu, kJointTexts, ship_joint);
    jobj_set_translation_y<kBody, 0, 1>(cpu, kJointTexts, jobj, height);
    const u32 j1 = call_args<kBody, at::Ground_801C3FA4, 0>(cpu, gobj, 1);
    const f64 low = ppc::fsubs(jobj_get_translation_y<kBody, 2>(cpu, kJointTexts, j1), kShipDrop);
    jobj_set_translation_y<kBody, 1, 3>(cpu, kJointTexts, j1, low);
  }
  const u32 slot_gobj = at::trellion_gobjs + 4 * rt::read32(cpu, rec + 0xC8);
  // Another object, or none, now holds the slot. This one removes itself and leaves the entry
  // alone, because clearing it would cut off the new holder.
  if (rt::read32(cpu, slot_gobj) != gobj) {
    call_args<kBody, at::Ground_801C4A08, 0>(cpu, gobj);
    return;
  }
  // The first call just starts the animation for the type and returns, so sounds and the end test
  // begin with the next call.
  if (rt::read32(cpu, rec + 0xD4) == 1) {
    rt::write32(cpu, rec + 0xD4, 0);
    const u32 type = slot_word(cpu, at::trellion_types, rt::read32(cpu, rec + 0xC8));
    call_args<kBody, at::grAnime_801C8138>(cpu, gobj, rt::read32(cpu, rec + ground::map_index),
                                           rt::read32(cpu, kFlightAnims + 4 * type));
    return;
  }
  const u32 type = slot_word(cpu, at::trellion_types, rt::read32(cpu, rec + 0xC8));
  // The subtraction is unsigned, so one comparison covers a range: types 1 to 9 fly by and 10 to
  // 13 attack. Type 0 wraps to a huge number and matches neither.
  if (type - 1 < 9)
    call_args<kBody, at::grPelvorn_801DDE88>(cpu, gobj);
  else if (type - 10 < 4)
    attack_pass(cpu, gobj, rec, jobj);
  if (call_args<kBody, at::grAnime_801C83D0>(cpu, gobj, 0, 7) != 0) {
    // The entry is cleared before the object is removed; that zero is what tells the collision
    // object to go.
    rt::write32(cpu, at::trellion_gobjs + 4 * rt::read32(cpu, rec + 0xC8), 0);
    call_args<kBody, at::Ground_801C4A08, 1>(cpu, gobj);
  }
}

// Sets up the collision object with angle and position zeroed and adds the collision joint of the
// slot's group. grPelvorn_801DE568 looks up the same joint by the same group when the slot
// empties.
void grPelvorn_Trellion_801DE4C0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 rec = user_data(cpu, gobj);
  const u32 joint = root_joint(cpu, gobj);
  call_args<kBody, at::Ground_InitMapColl, 0>(cpu, joint, rt::read32(cpu, rec + ground::map_index));
  rt::write32(cpu, rec + 0xC8, rt::read32(cpu, at::grPn_804D69A4));
  rt::write32(cpu, rec + 0xD0, 0);
  for (const u32 field : {0xDCu, 0xE8u, 0xE4u, 0xE0u}) store_f32(cpu, rec + field, 0.0);
  const u32 group = slot_word(cpu, at::trellion_groups, rt::read32(cpu, rec + 0xC8));
  call_args<kBody, at::mpJointListAdd>(cpu, slot_word(cpu, at::grPn_803E2190, group));
  call_args<kBody, at::Ground_InitMapColl, 1>(cpu, joint, rt::read32(cpu, rec + ground::map_index));
}

void grPelvorn_801DE568(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 rec = user_data(cpu, gobj);
  const u32 root = root_joint(cpu, gobj);
  const u32 slot = rt::read32(cpu, rec + 0xC8);
  if (slot_word(cpu, at::trellion_gobjs, slot) == 0) {
    const u32 group = slot_word(cpu, at::trellion_groups, rt::read32(cpu, rec + 0xC8));
    call_args<kBody, at::mpLib_80057BC0>(cpu, slot_word(cpu, at::grPn_803E2190, group));
    call_args<kBody, at::Ground_801C4A08>(cpu, gobj);
    return;
  }
  const f64 z = f32_at(cpu, rec + 0xE8);
  // Z counts as near when its size is below 10; exactly 10 does not. A near Z is snapped to 0
  // before the position is copied to the joint below.
  const bool near = z < 0.0 ? ppc::fneg(z) < kNearPlane : z < kNearPlane;
  u32 flags_step = at::TUL_JObjSetFlagsAll;
  if (near) {
    store_f32(cpu, rec + 0xE8, 0.0);
    // The angle is brought into the range -pi to pi so that its size can be compared with 60
    // degrees. An angle of 6.0 becomes about -0.283 and clears flag 0x10, while 2.0 leaves the
    // choice at setting it.
    const u32 angle = rec + 0xDC;
    while (f32_at(cpu, angle) < -kPi) store_f32(cpu, angle, ppc::frsp(ppc::fadd(f32_at(cpu, angle), kTwoPi)));
    while (f32_at(cpu, angle) > kPi) store_f32(cpu, angle, ppc::frsp(ppc::fsub(f32_at(cpu, angle), kTwoPi)));
    f64 a = f32_at(cpu, rec + 0xDC);
    if (a < 0.0) a = ppc::fneg(a);
    if (a < kPlatformReach) flags_step = at::TUL_JObjClearFlagsAll;
  }
  // The guest picks the flag step and calls it through a register.
  set_args(cpu, {root, 0x10});
  call_through_pointer(cpu, flags_step, 2);
  // Position and scale must be on the joint before the collision update at the end reads the
  // model.
  jobj_set_translate<0, 0>(cpu, root, rec + 0xE0);
  const f64 s = call_f1<at::Ground_801C0498>(cpu);
  scale_model_to_stage<1, 2>(cpu, root, s);
  call_args<kBody, at::Ground_UpdateMapColl>(cpu, gobj);
}

// Returns 1 in r3 when X or Y lies beyond a blast-zone edge. The comparisons are strict, so a
// position exactly on an edge is still inside.
void grPelvorn_801DEC08(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 p = cpu.regs.gpr[3];
  const f64 x = f32_at(cpu, p), y = f32_at(cpu, p + 4);
  u32 outside = 0;
  if (call_f1<at::Stage_GetBlastZoneRightOffset>(cpu) < x)
    outside = 1;
  else if (call_f1<at::Stage_GetBlastZoneLeftOffset>(cpu) > x)
    outside = 1;
  else if (call_f1<at::Stage_GetBlastZoneTopOffset>(cpu) < y)
    outside = 1;
  else if (call_f1<at::Stage_GetBlastZoneBottomOffset>(cpu) > y)
    outside = 1;
  cpu.regs.gpr[3] = outside;
}

// The same test with each edge moved inwards by 30: with a right edge of 230, an X of 210 is
// outside because the limit is 200. A Z of -30 or less returns 0 whatever X and Y are.
void grPelvorn_801DEC94(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 v = cpu.regs.gpr[3];
  u32 outside = 0;
  if (f32_at(cpu, v + 8) > -kBlastMargin) {
    const f64 x = f32_at(cpu, v), y = f32_at(cpu, v + 4);
    if (ppc::fsubs(call_f1<at::Stage_GetBlastZoneRightOffset>(cpu), kBlastMargin) < x)
      outside = 1;
    else if (ppc::fadds(kBlastMargin, call_f1<at::Stage_GetBlastZoneLeftOffset>(cpu)) > x)
      outside = 1;
    else if (ppc::fsubs(call_f1<at::Stage_GetBlastZoneTopOffset>(cpu), kBlastMargin) < y)
      outside = 1;
    else if (ppc::fadds(kBlastMargin, call_f1<at::Stage_GetBlastZoneBottomOffset>(cpu)) > y)
      outside = 1;
  }
  cpu.regs.gpr[3] = outside;
}

}  // namespace korv::game::tu::u_vantor_gr_grpelvorn
