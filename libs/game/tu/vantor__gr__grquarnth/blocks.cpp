// The left block's set-up and the right block, which stand at the two ends
// of the floor, each with its swinging part and its enemy generator.
#include "game/shared/word_copy.h"
#include "game/tu/vantor__gr__grquarnth/quarnth.h"

namespace korv::game::tu::u_vantor_gr_grquarnth {

namespace {

// The hit capsule of a swing part's stage item: (0, -h, 0) to (0, h, 0).
template <u32 K>
void hit_capsule(Cpu& cpu, u32 item, f64 half, f64 radius) {
  // The seven floats are two end points and then the radius, the same order grQuarnth_801DBB60
  // uses for the hazard. The left block passes 7 and 3, which gives a segment from y -7 to 7 with
  // reach 3 around it.
  call_with_floats(cpu, at::grMaterial_801C8DE0, {item}, {0.0, -half, 0.0, 0.0, half, 0.0, radius}, K);
}

// The first words of a swing part: rest state, its joint's x, zero sway.
void start_swing(Cpu& cpu, u32 swing, u32 joint) {
  rt::write8(cpu, swing + swing_part::state, 0xFF);
  rt::write8(cpu, swing + swing_part::next_state, 0);
  rt::write16(cpu, swing + swing_part::timer, 0);
  // The x is read from the joint as it stands at this call, so whatever places the joint has to
  // run earlier; both set-ups call grAnime_801C8138 before they get here.
  store_f32(cpu, swing + swing_part::base_x, jobj_get_translate_x(cpu, joint));
  store_f32(cpu, swing + swing_part::offset_x, 0.0);
  store_f32(cpu, swing + swing_part::speed_x, 0.0);
  store_f32(cpu, swing + swing_part::damage, 0.0);
  set_word(cpu, swing + swing_part::joint_a, joint);
}

namespace right {
// These are byte offsets into the right block's ground data. The swing part has the 36 bytes from
// 0xC4 up to 0xE8, so a longer record would run into swing_seen.
constexpr u32 swing = 0xC4, swing_seen = 0xE8, generator = 0xEC;
// Unlike the offsets above, these are absolute guest addresses, shared stage data and not part of
// the block.
constexpr u32 anchor = 0x8049F164, edge = 0x8049F14C;
}  // namespace right

// The two sevens are unrelated: this one is the map object number given to grQuarnth_801D8558, the
// next one the item kind given to grMaterial_801C8CFC.
constexpr u32 kMapObjectPartner = 7;
constexpr u32 kStageItemKind = 7;
constexpr u32 kLeftSwingJoint = 30, kLeftSwingPivot = 32, kLeftSwingAnimJoint = 28;
constexpr u32 kRightSwingJoint = 15, kRightSwingPivot = 17, kRightSwingAnimJoint = 13;
constexpr u32 kLeftGeneratorSlots = 10, kRightGeneratorSlots = 4;
constexpr u32 kRightMarkerJoint = 1;
constexpr u32 kRightBlockJoint = 6;

// The right block's animation of joint 6 when its part is struck (from
// frame 30) or recovers (from frame 0); a repeated state starts nothing.
void react_to_swing(Cpu& cpu, u32 gobj, u32 seen, u32 state) {
  // A state held for many frames acts once, on its first report. In the run 1, 1, 2, 3 the
  // animation starts at the first 1 and at the 3; the 2 starts nothing but is still stored, so a
  // later 1 would count as new.
  if (state == word(cpu, seen)) return;
  set_word(cpu, seen, state);
  if (state == 1) {
    start_animation<at::grAnime_801C7FF8, 0>(cpu, gobj, kRightBlockJoint, 1, 1, 30.0, 1.0);
    call_args<kBody, at::grAnime_801C78FC, 0>(cpu, gobj, kRightBlockJoint, 1);
  } else if (state == 3) {
    start_animation<at::grAnime_801C7FF8, 1>(cpu, gobj, kRightBlockJoint, 1, 2, 0.0, 1.0);
    call_args<kBody, at::grAnime_801C78FC, 1>(cpu, gobj, kRightBlockJoint, 1);
  }
}

}  // namespace

// Takes the left block's gobj in r3 and builds outward from it: the partner object, collision and
// animation, the hit item on joint 30, the swing record, the second item and the generator.
void grQuarnth_801D8644(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ground = ground_of(cpu, gobj);
  const u32 root = root_of(cpu, gobj);
  set_word(cpu, ground + left_block::partner, call_args<kBody, at::grQuarnth_801D8558>(cpu, kMapObjectPartner));
  call_args<kBody, at::Ground_InitMapColl>(cpu, root, word(cpu, ground + ground::map_index));
  call_args<kBody, at::grAnime_801C8138>(cpu, gobj, word(cpu, ground + ground::map_index), 0);
  const u32 j30 = call_args<kBody, at::Ground_801C3FA4, 0>(cpu, gobj, kLeftSwingJoint);
  const u32 item =
      call_args<kBody, at::grMaterial_801C8CFC>(cpu, kStageItemKind, 0, ground, j30, 0, at::fn_801DA9D8, 0);
  hit_capsule<rt::kSoleSite>(cpu, item, 7.0, 3.0);
  call_args<kBody, at::grMaterial_801C8E08, 0>(cpu, item);

  rt::write16(cpu, ground + left_block::cycle_state, 0);
  start_swing(cpu, ground + left_block::swing, j30);
  const u32 j32 = call_args<kBody, at::Ground_801C3FA4, 1>(cpu, gobj, kLeftSwingPivot);
  const u32 swing = ground + left_block::swing;
  // start_swing leaves joint_b, target_item and anim_joint untouched, so each block has to fill
  // them in itself with its own joints.
  set_word(cpu, swing + swing_part::joint_b, j32);
  set_word(cpu, swing + swing_part::target_item, item);
  rt::write16(cpu, swing + swing_part::anim_joint, kLeftSwingAnimJoint);
  // Zero is neither struck (1) nor recovering (3), so the first report of either state differs
  // from it and gets its animation.
  set_word(cpu, ground + left_block::swing_seen, 0);
  rt::write16(cpu, ground + left_block::spawn_timer, 0);

  copy_words(cpu, sp + 32, at::grQt_803B7FF0, 12);
  // This item's callback does not concern the swing: fn_801DAC90 marks an element of the chain as
  // struck, which links the left block to the element table.
  const u32 item2 = call_args<kBody, at::grMaterial_801C8D44>(cpu, 0, 0, ground, sp + 32, 0, 0, at::fn_801DAC90, 0);
  call_args<kBody, at::grMaterial_801C8E08, 1>(cpu, item2);
  set_word(cpu, ground + left_block::second_item, item2);

  call_args<kBody, at::grQuarnth_801DC9DC>(cpu, gobj);
  call_with_floats(cpu, at::grYelkGenerator_801CA394, {at::grQt_803E1B90, kLeftGeneratorSlots, at::grQuarnth_801DCB64},
                   {1.0});
  // call_with_floats is used here for its effect on the registers, so the new generator has to be
  // picked out of r3 before the next call overwrites it.
  set_word(cpu, ground + left_block::generator, cpu.regs.gpr[3]);
  call_args<kBody, at::mpJointSetB10>(cpu, 0);
  call_args<kBody, at::Ground_UpdateMapColl>(cpu, gobj);
}

// The right block's counterpart of grQuarnth_801D8644, with a smaller capsule and a generator of 4
// instead of 10. It creates no partner and no second item.
void grQuarnth_801D9100(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ground = ground_of(cpu, gobj);
  const u32 root = root_of(cpu, gobj);
  call_args<kBody, at::grAnime_801C8138>(cpu, gobj, word(cpu, ground + ground::map_index), 0);
  call_args<kBody, at::Ground_InitMapColl>(cpu, root, word(cpu, ground + ground::map_index));
  const u32 j15 = call_args<kBody, at::Ground_801C3FA4, 0>(cpu, gobj, kRightSwingJoint);
  const u32 item =
      call_args<kBody, at::grMaterial_801C8CFC>(cpu, kStageItemKind, 0, ground, j15, 0, at::fn_801DA9F0, 0);
  hit_capsule<rt::kSoleSite>(cpu, item, 5.0, 2.0);
  call_args<kBody, at::grMaterial_801C8E08>(cpu, item);

  const u32 swing = ground + right::swing;
  start_swing(cpu, swing, j15);
  const u32 j17 = call_args<kBody, at::Ground_801C3FA4, 1>(cpu, gobj, kRightSwingPivot);
  set_word(cpu, swing + swing_part::joint_b, j17);
  set_word(cpu, swing + swing_part::target_item, item);
  rt::write16(cpu, swing + swing_part::anim_joint, kRightSwingAnimJoint);
  set_word(cpu, ground + right::swing_seen, 0);

  call_with_floats(cpu, at::grYelkGenerator_801CA394, {at::grQt_803E1C80, kRightGeneratorSlots, at::grQuarnth_801DCBB0},
                   {1.0});
  set_word(cpu, ground + right::generator, cpu.regs.gpr[3]);
  call_args<kBody, at::Ground_UpdateMapColl>(cpu, gobj);
}

void grQuarnth_801D925C(Cpu& cpu) {
  // Offsets of the right anchor and edge from the marker joint (24.1, -4.6,
  // 0) and (24.05, 2.2, 0), stored as the code builds them.
  constexpr u32 kAnchorX = 0x41C0CCCD, kAnchorY = 0xC0933333, kEdgeX = 0x41C06666, kEdgeY = 0x400CCCCD;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 sp = cpu.regs.gpr[1];
  const u32 gobj = cpu.regs.gpr[3];
  const u32 ground = ground_of(cpu, gobj);
  // The swing update returns the part's state, which react_to_swing compares with the stored one
  // to find a change.
  const u32 state = call_args<kBody, at::grQuarnth_801DA528>(cpu, gobj, ground + right::swing, 1, 2);
  react_to_swing(cpu, gobj, ground + right::swing_seen, state);

  // The frame slots must not overlap: bytes 16 to 23 are scratch for read_level, 24 to 35 hold the
  // edge offset and 36 to 47 the anchor offset.
  set_word(cpu, sp + 36, kAnchorX);
  set_word(cpu, sp + 40, kAnchorY);
  set_word(cpu, sp + 44, 0);
  set_word(cpu, sp + 24, kEdgeX);
  set_word(cpu, sp + 28, kEdgeY);
  set_word(cpu, sp + 32, 0);
  const u32 j1 = call_args<kBody, at::Ground_801C3FA4, 0>(cpu, gobj, kRightMarkerJoint);
  // Without the marker joint both calls are skipped, and the shared anchor and edge keep the
  // values they had.
  if (j1 != 0) {
    call_args<kBody, at::lb_8000B1CC, 0>(cpu, j1, sp + 36, right::anchor);
    call_args<kBody, at::lb_8000B1CC, 1>(cpu, j1, sp + 24, right::edge);
  }
  const f64 level = read_level(cpu, sp + 20, sp + 16);
  const u32 j = call_args<kBody, at::Ground_801C3FA4, 1>(cpu, gobj, kRightMarkerJoint);
  call_with_floats(cpu, at::grYelkGenerator_801CA43C, {word(cpu, ground + right::generator), j}, {level});
}

}  // namespace korv::game::tu::u_vantor_gr_grquarnth
