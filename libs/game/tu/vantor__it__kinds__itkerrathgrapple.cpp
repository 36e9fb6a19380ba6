// The grapple beam of kind Kerrath: an item whose body is a chain of tether
// segments, launched from the fighter's hand, driven state by state from the
// fighter's side, and torn down with its segments.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_kerrath.h"
#include "game/records/hit_capsule.h"
#include "game/records/item.h"
#include "game/records/tether_segment.h"
#include "game/records/tul_jobj.h"
#include "game/shared/call_blocks.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/departing_owner_event.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/jobj_accessors.h"
#include "game/shared/tether_segment_ops.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itkerrathgrapple {
namespace {

namespace at {
constexpr u32 itKerrathGrapple_Logic53_Spawned = 0x802B7150;
constexpr u32 it_802B7160 = 0x802B7160;
constexpr u32 it_802B743C = 0x802B743C;
constexpr u32 it_802B75FC = 0x802B75FC;
constexpr u32 it_802B7B84 = 0x802B7B84;
constexpr u32 it_802B7C18 = 0x802B7C18;
constexpr u32 fn_802B7E34 = 0x802B7E34;
constexpr u32 itKerrathgrapple_UnkMotion0_Phys = 0x802B8048;
constexpr u32 fn_802B805C = 0x802B805C;
constexpr u32 itKerrathgrapple_UnkMotion1_Phys = 0x802B8370;
constexpr u32 fn_802B8384 = 0x802B8384;
constexpr u32 itKerrathgrapple_UnkMotion2_Phys = 0x802B8510;
constexpr u32 fn_802B8524 = 0x802B8524;
constexpr u32 itKerrathgrapple_UnkMotion3_Phys = 0x802B8670;
constexpr u32 fn_802B8684 = 0x802B8684;
constexpr u32 itKerrathgrapple_UnkMotion4_Phys = 0x802B8800;
constexpr u32 fn_802B8814 = 0x802B8814;
constexpr u32 itKerrathgrapple_UnkMotion5_Phys = 0x802B8948;
constexpr u32 fn_802B895C = 0x802B895C;
constexpr u32 itKerrathgrapple_UnkMotion6_Phys = 0x802B8B40;
constexpr u32 fn_802B8B54 = 0x802B8B54;
constexpr u32 itKerrathgrapple_UnkMotion7_Phys = 0x802B8D24;
constexpr u32 fn_802B8D38 = 0x802B8D38;
constexpr u32 itKerrathgrapple_UnkMotion8_Phys = 0x802B8FF8;
constexpr u32 it_802B900C = 0x802B900C;
constexpr u32 it_802B91C4 = 0x802B91C4;
constexpr u32 it_802B9328 = 0x802B9328;
constexpr u32 it_802B99A0 = 0x802B99A0;
constexpr u32 it_802B9CE8 = 0x802B9CE8;
constexpr u32 it_802B9FD4 = 0x802B9FD4;
constexpr u32 it_802BA194 = 0x802BA194;
constexpr u32 it_802BA2D8 = 0x802BA2D8;
constexpr u32 it_802BA3BC = 0x802BA3BC;
constexpr u32 it_802BA5DC = 0x802BA5DC;
constexpr u32 it_802BA760 = 0x802BA760;
constexpr u32 itKerrathGrapple_Logic53_PickedUp = 0x802BA97C;
constexpr u32 it_802BA9B8 = 0x802BA9B8;
constexpr u32 it_802BAA08 = 0x802BAA08;
constexpr u32 it_802BAA58 = 0x802BAA58;
constexpr u32 it_802BAA94 = 0x802BAA94;
constexpr u32 it_802BAAE4 = 0x802BAAE4;
constexpr u32 it_802BAB40 = 0x802BAB40;
constexpr u32 it_802BAB7C = 0x802BAB7C;
constexpr u32 it_802BABB8 = 0x802BABB8;
constexpr u32 it_802BAC3C = 0x802BAC3C;
constexpr u32 it_802BAC80 = 0x802BAC80;
constexpr u32 it_802BACC4 = 0x802BACC4;
constexpr u32 itKerrathGrapple_Logic53_EvtUnk = 0x802BAEA0;

constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Mirror = 0x8000DC6C;
constexpr u32 mpColl_80041EE4 = 0x80041EE4;
constexpr u32 mpColl_SetECBSource_Fixed = 0x8004220C;
constexpr u32 mpCheckAllRemap = 0x800524DC;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftColl_800768A0 = 0x800768A0;
constexpr u32 ftColl_8007ABD0 = 0x8007ABD0;
constexpr u32 ftColl_8007AC9C = 0x8007AC9C;
constexpr u32 ftColl_8007AFF8 = 0x8007AFF8;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCliffCommon_80081370 = 0x80081370;
constexpr u32 ft_80082E3C = 0x80082E3C;
constexpr u32 ftLib_GetPartJObj = 0x80086630;
constexpr u32 ftCo_80090780 = 0x80090780;
constexpr u32 ftCo_8009B390 = 0x8009B390;
constexpr u32 ftCo_800A4A40 = 0x800A4A40;
constexpr u32 ftCo_800C3A14 = 0x800C3A14;
constexpr u32 ftCo_800C3CC0 = 0x800C3CC0;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 it_802A2428 = 0x802A2428;
constexpr u32 it_802A2474 = 0x802A2474;
constexpr u32 it_802A24A0 = 0x802A24A0;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 PSMTXCopy = 0x803421D0;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetupMatrixSub = 0x80373078;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 assert_ = 0x80388220;  // __assert
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;

constexpr u32 kMatrixText = 0x803B8668;  // the matrix argument's assert text
constexpr u32 kHitDesc = 0x803B8660;     // 20 bytes: the beam's packed hit descriptor
constexpr u32 kRestVector = 0x803B8674;  // 12 bytes: a new segment's velocity and position
constexpr u32 kJObjHeader = 0x804D54F8;  // the joint header's file name
constexpr u32 kJObjText = 0x804D5500;    // the joint argument's assert text
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
constexpr u32 kLengthBias = 0x804DD090;      // f64, the integer-to-double bias
constexpr u32 kZero = 0x804DD098;            // f32
constexpr u32 kScaleThreshold = 0x804DD0A0;  // f64
constexpr u32 kSegmentEcb = 0x804DD0A8;      // f32, also the blend's total weight
constexpr u32 kTipEcb = 0x804DD0AC;          // f32
constexpr u32 kNudgeThreshold = 0x804DD0B8;  // f64
constexpr u32 kNudgeSignLine = 0x804DD0C0;   // f64
constexpr u32 kEasing = 0x804DD0D0;          // f64, the velocity's share of the last movement
}  // namespace at

// The grapple's fields of its Item record.
namespace grapple {
constexpr u32 tip_segment = 0xDD4;   // ptr segment
constexpr u32 end_segment = 0xDD8;   // ptr segment, the fighter's end
constexpr u32 fighter_gobj = 0xDDC;  // ptr GObj
constexpr u32 tip_joint = 0xDE0;     // ptr JObj
constexpr u32 update = 0xDE4;        // guest function of the state, 0 for none
constexpr u32 reeled_in = 0xDE8;     // u8
constexpr u32 count_byte = 0xDE9;    // u8
constexpr u32 mode = 0xDEA;          // u8: 0 normal, 1 grounded combo, 2 airborne combo
}  // namespace grapple

// The grapple's attribute block (item data +4).
namespace attr {
constexpr u32 rebound = 0x00;        // f32, the tip's velocity factor after a contact
constexpr u32 blend_weight = 0x08;   // f32
constexpr u32 base_count = 0x0C;     // s32
constexpr u32 unscaled = 0x10;       // 9 x f32, sources of the scaled lengths
constexpr u32 count = 0x34;          // s32
constexpr u32 scaled = 0x38;         // 9 x f32; the first is the largest segment distance
constexpr u32 least_spacing = 0x3C;  // f32, the smallest distance between neighbours
constexpr u32 aim_speed = 0x40;      // f32, the tip's speed when aimed at a fighter
constexpr u32 fall_step = 0x44;      // f32
constexpr u32 reel_step = 0x4C;      // f32
constexpr u32 pull_step = 0x54;      // f32
constexpr u32 damping_step = 0x58;   // f32
constexpr u32 length_factor = 0x5C;  // 2 x f32, by creation variant
constexpr u32 models = 0x64;         // 3 x joint descriptor
constexpr u32 tip_model = 0x70;      // joint descriptor
constexpr u32 model_anims = 0x74;    // 3 x 3 anim pointers
constexpr u32 tip_anims = 0x98;      // 3 anim pointers
constexpr u32 item_anims = 0xA4;     // 3 anim pointers
}  // namespace attr

namespace f = fighter;
namespace seg = tether_segment;
namespace cb = call_blocks;

constexpr u32 kHandPart = 51;
constexpr u32 kTipPartEntry = 0x8B0;  // part 139's entry in the parts table
constexpr u32 kGrappleKind = 96;
constexpr u32 kHangState = 357;
constexpr u32 kGrappleStates[] = {357, 358, 212, 214};
constexpr u32 kStateOptions = 2;
constexpr u32 kHangTimeAttr = 0xD0;                           // s32 of the fighter kind's special attributes
constexpr u32 kCatchEffect = 1052, kCatchSparkEffect = 1009;  // the effects where the tip caught
constexpr u32 kAimSpeed = 0x40;                               // f32 of the attribute block, the tip's speed when aimed
constexpr u32 kLedgeJumpAttr = 0xCC;                          // f32 of the special attributes, the ledge jump's
constexpr u32 kHangTime = 0x2344;                             // f32 of the Fighter record
constexpr u32 kGrabTimer = 0x2340;                            // f32 of the Fighter record, the grab states' frames
constexpr u32 kHoldTimes[] = {0xA0, 0xB0, 0xC0};              // s32 of the special attributes, for states 212, 214, 357
constexpr u32 kPlacedJointFlags = 0x03800000;
constexpr u32 kContactNormal = 0x184;     // Vec3 of the segment's collision record, the last contact's
constexpr u32 kHitUnitBits = 0x3B7FFBCE;  // 0.003906, the descriptor's fixed-point step
constexpr f64 kNudgeChance = 0.9;
constexpr u32 kNudgeScaleBits = 0x3F19999A;  // 0.6
constexpr f64 kTwo = 2.0;

u32 attributes(Cpu& cpu, u32 ip) { return rt::read32(cpu, rt::read32(cpu, ip + item::item_data) + 4); }

// The word an animation pointer points to, 0 for no pointer.
u32 anim_word(Cpu& cpu, u32 pointer_at) {
  const u32 pointer = rt::read32(cpu, pointer_at);
  return pointer == 0 ? 0 : rt::read32(cpu, pointer);
}

void itKerrathGrapple_Logic53_Spawned(Cpu& cpu) {
  rt::write32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + grapple::update, 0);
}

// The word's bits First..Last (bit 0 the top one), as the guest's rlwinm.
u32 bits(u32 word, u32 first, u32 last) { return (word >> (31 - last)) & ((1u << (last - first + 1)) - 1); }

// One of the fighter's attack capsules armed from the packed descriptor at r4.
void it_802B7160_body(Cpu& cpu, u32 gobj, u32 desc) {
  namespace cap = hit_capsule;
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 w0 = rt::read32(cpu, desc);
  const u32 group = bits(w0, 9, 11);
  const u32 c = fp + f::hitboxes + cap::kFighterSize * bits(w0, 6, 8);
  if (rt::read32(cpu, c + cap::state) == 0 || rt::read32(cpu, c + cap::x04) != group) {
    rt::write32(cpu, c + cap::x04, group);
    rt::write32(cpu, c + cap::state, 1);
    set_flag(cpu, fp, f::attack_hitboxes_active, true);
    call_from<kBody, at::ftColl_800768A0>(cpu, {fp, c});
  }
  u32 bone = bits(rt::read32(cpu, desc), 13, 20);
  if (bits(rt::read32(cpu, desc), 21, 21) != 0) bone = call_from<kBody, at::ftParts_GetBoneIndex>(cpu, {fp, bone});
  rt::write32(cpu, c + cap::jobj, rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * bone));
  call_from<kBody, at::ftColl_8007ABD0>(cpu, {c, u32(rt::read16(cpu, desc + 2) & 0x3FF), gobj});
  const f64 unit = ppc::single_to_double(kHitUnitBits);
  const auto scaled = [&](f64 v) { return ppc::fmuls(unit, v); };
  const u32 w1 = rt::read32(cpu, desc + 4), w2 = rt::read32(cpu, desc + 8);
  store_f32(cpu, c + cap::radius, scaled(f64(w1 >> 16)));
  store_f32(cpu, c + cap::offset, scaled(f64(i16(w1))));
  store_f32(cpu, c + cap::offset + 4, scaled(f64(i16(w2 >> 16))));
  store_f32(cpu, c + cap::offset + 8, scaled(f64(i16(w2))));
  const u32 w3 = rt::read32(cpu, desc + 12);
  call_from<kBody, at::ftColl_8007AC9C>(cpu, {c, bits(w3, 0, 8), gobj});
  rt::write32(cpu, c + cap::growth_percent, bits(w3, 9, 17));
  rt::write32(cpu, c + cap::fixed_strength, bits(w3, 18, 26));
  set_flag(cpu, c, {0x43, 0x80}, bits(w3, 27, 27) != 0);
  set_flag(cpu, c, {0x43, 0x40}, bits(w3, 29, 29) != 0);
  set_flag(cpu, c, {0x40, 0x80}, bits(w3, 30, 30) != 0);
  set_flag(cpu, c, {0x40, 0x40}, bits(w3, 31, 31) != 0);
  const u32 w4 = rt::read32(cpu, desc + 16);
  rt::write32(cpu, c + cap::base_strength, bits(w4, 0, 8));
  rt::write32(cpu, c + cap::hit_param_b, bits(w4, 9, 13));
  rt::write32(cpu, c + 0x34, u32(i32(i8(bits(w4, 14, 21)))));
  rt::write32(cpu, c + cap::hit_sound_level, bits(w4, 22, 24));
  rt::write32(cpu, c + cap::hit_sound_kind, bits(w4, 25, 29));
  set_flag(cpu, c, {0x40, 0x20}, bits(w4, 31, 31) != 0);
  set_flag(cpu, c, {0x40, 0x10}, (rt::read8(cpu, desc + 19) & 0x02) != 0);
  set_flag(cpu, c, {0x42, 0x04}, true);
  set_flag(cpu, c, {0x42, 0x01}, true);
  for (const FlagBit cleared : {FlagBit{0x41, 0x08}, FlagBit{0x41, 0x02}, FlagBit{0x41, 0x04}, FlagBit{0x42, 0x80},
                                FlagBit{0x42, 0x08}, FlagBit{0x41, 0x01}})
    set_flag(cpu, c, cleared, false);
  // The byte after the 20 the callers copy: whatever their frame holds there.
  set_flag(cpu, c, {0x134, 0x80}, (rt::read8(cpu, desc + 21) & 0x08) != 0);
  set_flag(cpu, c, {0x42, 0x40}, true);
  set_flag(cpu, c, {0x42, 0x20}, false);
  set_flag(cpu, c, {0x43, 0x20}, false);
}

void it_802B7160(Cpu& cpu) { it_802B7160_body(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

// The segment's model (0, 1, anything else 2) loaded into its GObj and animated.
void it_802B743C_body(Cpu& cpu, u32 gobj, u32 ip, u32 model) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 a = attributes(cpu, ip);
  const u32 index = model == 0 ? 0 : model == 1 ? 1 : 2;
  const u32 joint = call_from<kBody, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, a + attr::models + 4 * index)});
  call_from<kBody, at::TUL_GObjObject_80390A70>(cpu,
                                                {gobj, rt::read8(cpu, sda_address(cpu, at::TUL_GObj_JObjKind)), joint});
  call_from<kBody, at::GObj_SetupGXLink>(cpu, {gobj, at::it_802A24A0, seg::kGxLink, 0});
  const u32 anims = a + attr::model_anims + 12 * index;
  const u32 r6 = anim_word(cpu, anims + 8);
  const u32 r5 = anim_word(cpu, anims + 4);
  const u32 r4 = anim_word(cpu, anims);
  call_from<kBody, at::TUL_JObjAddAnimAll>(cpu, {rt::read32(cpu, joint + 0x10), r4, r5, r6});
  call_with_floats(cpu, at::TUL_JObjReqAnimAll, {rt::read32(cpu, joint + 0x10)}, {0.0});
}

void it_802B743C(Cpu& cpu) { it_802B743C_body(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]); }

// A new segment's vectors from the rest vector on the stack, its three flag
// bits cleared and its collision record's positions seeded.
void seed_segment(Cpu& cpu, u32 s) {
  const u32 sp = cpu.regs.gpr[1];
  for (const u32 base : {seg::velocity, seg::position})
    for (const u32 i : {0u, 4u, 8u}) rt::write32(cpu, s + base + i, rt::read32(cpu, sp + 28 + i));
  for (const u8 bit : {seg::kExtended, seg::kStageContact, seg::kContactSoundPlayed})
    rt::write8(cpu, s + seg::flags, u8(rt::read8(cpu, s + seg::flags) & ~bit));
  for (const u32 i : {0u, 4u, 8u}) rt::write32(cpu, s + seg::coll_position + i, rt::read32(cpu, s + seg::position + i));
  for (const u32 i : {0u, 4u, 8u})
    rt::write32(cpu, s + seg::coll_prev_position + i, rt::read32(cpu, s + seg::coll_position + i));
}

// The fixed ECB source of a segment's collision record: f1 to f4 the size.
template <u32 K>
u32 fixed_ecb_then(Cpu& cpu, u32 coll, u32 size_at) {
  auto& r = cpu.regs;
  set_fpr(r, 1, f32_at(cpu, sda2_address(cpu, size_at)));
  for (const u32 n : {2u, 3u, 4u}) r.fpr[n].ps0 = r.fpr[1].ps0;
  return cb::call_then<at::it_802B75FC, at::mpColl_SetECBSource_Fixed, K>(cpu, {coll, 0});
}

// The chain built segment by segment: r3 the tip model's root joint, 0 when
// a segment's GObj could not be made.
void it_802B75FC(Cpu& cpu) {
  constexpr u32 self = at::it_802B75FC;
  auto& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 120, 17, 60);
  r.gpr[26] = r.gpr[3];
  r.gpr[27] = r.gpr[4];
  r.gpr[31] = rt::read32(cpu, rt::read32(cpu, r.gpr[3] + item::item_data) + 4);
  const u32 a = r.gpr[31];
  for (const u32 i : {0u, 4u, 8u}) rt::write32(cpu, r.gpr[1] + 28 + i, rt::read32(cpu, at::kRestVector + i));

  // The lengths scaled by the fighter's size, some by the variant's factor too.
  set_fpr(r, 0, f32_at(cpu, a + attr::length_factor + (r.gpr[5] != 0 ? 4 : 0)));
  const f64 scale = r.fpr[1].ps0;
  constexpr bool kTimesFactor[] = {false, false, true, false, true, true, true, true, false};
  for (u32 i = 0; i < 9; ++i) {
    f64 v = ppc::fmuls(f32_at(cpu, a + attr::unscaled + 4 * i), scale);
    if (kTimesFactor[i]) v = ppc::fmuls(r.fpr[0].ps0, v);
    set_fpr(r, 2, v);
    store_f32(cpu, a + attr::scaled + 4 * i, v);
  }
  r.fpr[2].ps0 = sda2_f64(cpu, at::kScaleThreshold);
  ppc::fcmp(r, 0, scale, r.fpr[2].ps0);

  const u32 n = rt::read32(cpu, a + attr::base_count) ^ 0x80000000u;
  const f64 bias = sda2_f64(cpu, at::kLengthBias);
  f64 length;
  if ((r.cr & rt::cr_bit(1)) != 0) {
    // Above the threshold the length blends the scaled and unscaled spacing.
    const f64 w = f32_at(cpu, a + attr::blend_weight);
    rt::write32(cpu, r.gpr[1] + 44, n);
    rt::write32(cpu, r.gpr[1] + 40, 0x43300000);
    const f64 rest_weight = ppc::fsubs(sda2_f32(cpu, at::kSegmentEcb), w);
    rt::write32(cpu, r.gpr[1] + 52, n);
    const f64 n1 = ppc::fsubs(f64_at(cpu, r.gpr[1] + 40), bias);
    rt::write32(cpu, r.gpr[1] + 48, 0x43300000);
    const f64 n2 = ppc::fsubs(f64_at(cpu, r.gpr[1] + 48), bias);
    const f64 unscaled_len = ppc::fmuls(n1, f32_at(cpu, a + attr::unscaled));
    const f64 scaled_len = ppc::fmuls(n2, f32_at(cpu, a + attr::scaled));
    length = ppc::fmadds(w, scaled_len, ppc::fmuls(rest_weight, unscaled_len));
  } else {
    rt::write32(cpu, r.gpr[1] + 44, n);
    rt::write32(cpu, r.gpr[1] + 40, 0x43300000);
    length = ppc::fmuls(ppc::fsubs(f64_at(cpu, r.gpr[1] + 40), bias), f32_at(cpu, a + attr::scaled));
  }
  set_fpr(r, 1, ppc::fmuls(length, r.fpr[0].ps0));
  const f64 quotient = ppc::fdivs(r.fpr[1].ps0, f32_at(cpu, a + attr::scaled));
  r.fpr[0].ps0 = ppc::fctiwz(quotient);
  store_f64(cpu, r.gpr[1] + 40, r.fpr[0].ps0);
  rt::write32(cpu, a + attr::count, rt::read32(cpu, r.gpr[1] + 44));
  if (rt::read8(cpu, r.gpr[26] + grapple::mode) == 1)
    rt::write32(cpu, a + attr::count, rt::read32(cpu, a + attr::count) << 1);

  rt::write8(cpu, r.gpr[26] + grapple::count_byte, u8(rt::read32(cpu, a + attr::count)));
  r.gpr[24] = at::it_802A24A0;
  r.gpr[25] = 0x55555556;
  r.gpr[22] = seg::item_link_alloc_data;
  r.gpr[23] = at::it_802A2474;
  r.gpr[20] = 0;
  r.gpr[28] = 0;

  // The loop test, then the next segment's GObj; 0 once all are made.
  const auto next_segment = [&]() -> u32 {
    if (i32(r.gpr[28]) < i32(rt::read32(cpu, r.gpr[31] + attr::count)))
      return cb::call_then<self, at::GObj_Create>(cpu, {seg::kGObjClass, seg::kGObjLink, seg::kGObjPriority});
    rt::write32(cpu, r.gpr[26] + grapple::tip_segment, r.gpr[18]);
    r.gpr[3] = r.gpr[19];
    rt::write32(cpu, r.gpr[26] + grapple::end_segment, r.gpr[17]);
    return 0;
  };
  const auto loop_tail = [&]() -> u32 {
    rt::write32(cpu, r.gpr[29] + seg::anchor_line, u32(seg::kNoLine));
    r.gpr[20] = r.gpr[29];
    r.gpr[28] += 1;
    return next_segment();
  };
  // The links, the hand joint and the GObj of a segment after the first, then its collision record.
  const auto link_segment = [&](u32 k) {
    rt::write32(cpu, r.gpr[20] + seg::to_tip, r.gpr[29]);
    r.gpr[21] = r.gpr[29] + seg::coll;
    if (k == 1) {
      r.gpr[19] = 0;
      rt::write32(cpu, r.gpr[29] + seg::to_tip, 0);
      r.gpr[18] = r.gpr[29];
    }
    rt::write32(cpu, r.gpr[29] + seg::to_base, r.gpr[20]);
    rt::write32(cpu, r.gpr[29] + seg::anchor_joint, r.gpr[27]);
    rt::write32(cpu, r.gpr[29] + seg::gobj, r.gpr[30]);
    seed_segment(cpu, r.gpr[29]);
  };

  // After a failed GObj: the segments made so far freed, newest first; r3 = 0 at the end.
  const auto free_made = [&]() -> u32 {
    if (r.gpr[20] != 0) return cb::call_then<self, at::TUL_GObjFree>(cpu, {rt::read32(cpu, r.gpr[20] + seg::gobj)});
    r.gpr[3] = 0;
    return 0;
  };

  u32 pc = next_segment();
  while (pc != 0) {
    if (pc == cb::after<self, at::GObj_Create>(cpu)) {
      r.gpr[30] = r.gpr[3];
      if (r.gpr[3] == 0) {
        pc = free_made();
      } else {
        pc = cb::call_then<self, at::TUL_ObjAlloc>(cpu, {r.gpr[22]});
      }
    } else if (pc == cb::after<self, at::TUL_GObjFree>(cpu)) {
      r.gpr[20] = rt::read32(cpu, r.gpr[20] + seg::to_base);
      pc = free_made();
    } else if (pc == cb::after<self, at::TUL_ObjAlloc>(cpu)) {
      r.gpr[29] = r.gpr[3];
      pc = cb::call_then<self, at::GObj_InitUserData>(cpu, {r.gpr[30], seg::kUserDataKind, r.gpr[23], r.gpr[29]});
    } else if (pc == cb::after<self, at::GObj_InitUserData>(cpu)) {
      if (r.gpr[28] == 0) {
        r.gpr[5] = 0;
        rt::write32(cpu, r.gpr[29] + seg::to_base, 0);
        r.gpr[20] = r.gpr[29] + seg::coll;
        r.gpr[17] = r.gpr[29];
        rt::write32(cpu, r.gpr[29] + seg::anchor_joint, r.gpr[27]);
        rt::write32(cpu, r.gpr[29] + seg::gobj, r.gpr[30]);
        seed_segment(cpu, r.gpr[29]);
        pc = cb::call_then<self, at::mpColl_80041EE4, 0>(cpu, {r.gpr[20]});
      } else if (r.gpr[28] == rt::read32(cpu, r.gpr[31] + attr::count) - 1) {
        link_segment(1);
        pc = cb::call_then<self, at::mpColl_80041EE4, 1>(cpu, {r.gpr[21]});
      } else {
        r.gpr[4] = 0;
        link_segment(2);
        pc = cb::call_then<self, at::mpColl_80041EE4, 2>(cpu, {r.gpr[21]});
      }
    } else if (pc == cb::after<self, at::mpColl_80041EE4, 0>(cpu)) {
      pc = fixed_ecb_then<0>(cpu, r.gpr[20], at::kSegmentEcb);
    } else if (pc == cb::after<self, at::mpColl_SetECBSource_Fixed, 0>(cpu)) {
      pc = cb::call_then<self, at::it_802B743C, 0>(cpu, {r.gpr[30], r.gpr[26], 0});
    } else if (pc == cb::after<self, at::it_802B743C, 0>(cpu)) {
      pc = loop_tail();
    } else if (pc == cb::after<self, at::mpColl_80041EE4, 1>(cpu)) {
      pc = fixed_ecb_then<1>(cpu, r.gpr[21], at::kTipEcb);
    } else if (pc == cb::after<self, at::mpColl_SetECBSource_Fixed, 1>(cpu)) {
      r.gpr[20] = attributes(cpu, r.gpr[26]);
      pc = cb::call_then<self, at::TUL_JObjLoadJoint>(cpu, {rt::read32(cpu, r.gpr[20] + attr::tip_model)});
    } else if (pc == cb::after<self, at::TUL_JObjLoadJoint>(cpu)) {
      r.gpr[21] = r.gpr[3];
      pc = cb::call_then<self, at::TUL_GObjObject_80390A70>(
          cpu, {r.gpr[30], rt::read8(cpu, sda_address(cpu, at::TUL_GObj_JObjKind)), r.gpr[21]});
    } else if (pc == cb::after<self, at::TUL_GObjObject_80390A70>(cpu)) {
      pc = cb::call_then<self, at::GObj_SetupGXLink>(cpu, {r.gpr[30], r.gpr[24], seg::kGxLink, 0});
    } else if (pc == cb::after<self, at::GObj_SetupGXLink>(cpu)) {
      const u32 anims = r.gpr[20] + attr::tip_anims;
      if (rt::read32(cpu, anims + 8) != 0) r.gpr[19] = rt::read32(cpu, rt::read32(cpu, anims + 8));
      const u32 r5 = anim_word(cpu, anims + 4);
      const u32 r4 = anim_word(cpu, anims);
      pc = cb::call_then<self, at::TUL_JObjAddAnimAll>(cpu, {rt::read32(cpu, r.gpr[21] + 0x10), r4, r5, r.gpr[19]});
    } else if (pc == cb::after<self, at::TUL_JObjAddAnimAll>(cpu)) {
      set_fpr(r, 1, sda2_f32(cpu, at::kZero));
      pc = cb::call_then<self, at::TUL_JObjReqAnimAll>(cpu, {rt::read32(cpu, r.gpr[21] + 0x10)});
    } else if (pc == cb::after<self, at::TUL_JObjReqAnimAll>(cpu)) {
      r.gpr[19] = rt::read32(cpu, r.gpr[30] + tul_gobj::object);
      pc = loop_tail();
    } else if (pc == cb::after<self, at::mpColl_80041EE4, 2>(cpu)) {
      pc = fixed_ecb_then<2>(cpu, r.gpr[21], at::kSegmentEcb);
    } else if (pc == cb::after<self, at::mpColl_SetECBSource_Fixed, 2>(cpu)) {
      // k modulo 3 by the reciprocal multiply.
      const u32 q = u32((i64(i32(r.gpr[25])) * i64(i32(r.gpr[28]))) >> 32);
      const u32 third = q + (q >> 31);
      pc = cb::call_then<self, at::it_802B743C, 1>(cpu, {r.gpr[30], r.gpr[26], r.gpr[28] - third * 3});
    } else if (pc == cb::after<self, at::it_802B743C, 1>(cpu)) {
      pc = loop_tail();
    } else {
      no_block("it_802B75FC", pc);
    }
  }
  leave_saved_frame(cpu, frame);
}

// The fighter's references dropped, every segment's GObj freed from the tip
// on, then the item; nothing at all when a link of the way there is 0.
void it_802B7B84_body(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  if (gobj == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  if (ip == 0 || rt::read32(cpu, ip + grapple::fighter_gobj) == 0) return;
  const u32 fp = gobj_user_data(cpu, rt::read32(cpu, ip + grapple::fighter_gobj));
  if (fp == 0) return;
  rt::write32(cpu, ip + grapple::update, 0);
  for (const u32 slot : {ft_kerrath::grapple_item, f::cb_accessory_2, f::x21E0, f::cb_accessory_hitlag})
    rt::write32(cpu, fp + slot, 0);
  for (u32 s = rt::read32(cpu, ip + grapple::tip_segment); s != 0;) {
    const u32 segment_gobj = rt::read32(cpu, s + seg::gobj);
    s = rt::read32(cpu, s + seg::to_base);
    call_from<kBody, at::TUL_GObjFree>(cpu, {segment_gobj});
  }
  call_from<kBody, at::Item_8026A8EC>(cpu, {gobj});
}

void it_802B7B84(Cpu& cpu) { it_802B7B84_body(cpu, cpu.regs.gpr[3]); }

bool in_grapple_state(u32 state) {
  for (const u32 s : kGrappleStates)
    if (i32(state) == i32(s)) return true;
  return false;
}

// The launch from the hand at r4 facing f1: r3 the held beam's GObj, 0 when
// the fighter is in no grapple state or the item or its chain could not be made.
void it_802B7C18(Cpu& cpu) {
  constexpr u32 self = at::it_802B7C18;
  auto& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 152, 24, 120);
  r.gpr[27] = r.gpr[3];
  r.gpr[31] = gobj_user_data(cpu, r.gpr[27]);
  r.gpr[0] = rt::read32(cpu, r.gpr[31] + f::motion_state_id);
  if (!in_grapple_state(r.gpr[0])) {
    r.gpr[3] = 0;
    leave_saved_frame(cpu, frame);
    return;
  }
  // The spawn descriptor at r1 + 44, in the guest's store order.
  const u32 sp = r.gpr[1];
  const u32 pos = r.gpr[4];
  rt::write32(cpu, sp + 52, kGrappleKind);
  r.gpr[25] = 0;
  r.gpr[26] = 1;
  rt::write32(cpu, sp + 76, rt::read32(cpu, pos));
  rt::write32(cpu, sp + 80, rt::read32(cpu, pos + 4));
  rt::write32(cpu, sp + 84, rt::read32(cpu, pos + 8));
  rt::write32(cpu, sp + 64, rt::read32(cpu, sp + 76));
  rt::write32(cpu, sp + 68, rt::read32(cpu, sp + 80));
  rt::write32(cpu, sp + 72, rt::read32(cpu, sp + 84));
  set_fpr(r, 0, sda2_f32(cpu, at::kZero));
  store_f32(cpu, sp + 100, r.fpr[1].ps0);
  rt::write16(cpu, sp + 104, 0);
  for (const u32 off : {96u, 92u, 88u}) store_f32(cpu, sp + off, r.fpr[0].ps0);
  rt::write32(cpu, sp + 44, r.gpr[27]);
  rt::write32(cpu, sp + 48, rt::read32(cpu, sp + 44));
  rt::write8(cpu, sp + 112, u8(rt::read8(cpu, sp + 112) | 0x80));
  u32 pc = cb::call_then<self, at::Item_80268B18>(cpu, {sp + 44});

  while (pc != 0) {
    if (pc == cb::after<self, at::Item_80268B18>(cpu)) {
      r.gpr[30] = r.gpr[3];
      pc = 0;
      if (r.gpr[30] != 0) {
        r.gpr[29] = gobj_user_data(cpu, r.gpr[30]);
        r.gpr[28] = rt::read32(cpu, r.gpr[30] + tul_gobj::object);
        r.gpr[24] = attributes(cpu, r.gpr[29]);
        rt::write8(cpu, r.gpr[29] + grapple::reeled_in, u8(r.gpr[25]));
        const u32 fp = r.gpr[31];
        if (rt::read8(cpu, fp + ft_kerrath::grapple_counter) < 4) {
          rt::write8(cpu, r.gpr[29] + grapple::mode, u8(r.gpr[25]));
          rt::write8(cpu, fp + ft_kerrath::grapple_counter, u8(r.gpr[25]));
        } else {
          rt::write8(cpu, r.gpr[29] + grapple::mode, i32(rt::read32(cpu, fp + f::ground_or_air)) == 0 ? 1 : 2);
        }
        r.gpr[25] = rt::read32(cpu, fp + f::motion_state_id) == kHangState ? 1 : 0;
        pc = cb::call_then<self, at::ftLib_GetPartJObj>(cpu, {r.gpr[27], kHandPart});
      }
    } else if (pc == cb::after<self, at::ftLib_GetPartJObj>(cpu)) {
      set_fpr(r, 1, f32_at(cpu, r.gpr[31] + f::scale));
      pc = cb::call_then<self, at::it_802B75FC>(cpu, {r.gpr[29], r.gpr[3], r.gpr[25]});
    } else if (pc == cb::after<self, at::it_802B75FC>(cpu)) {
      if (r.gpr[3] == 0) {
        pc = cb::call_then<self, at::Item_8026A8EC>(cpu, {r.gpr[30]});
      } else {
        const u32 a = r.gpr[24];
        const u32 r6 = anim_word(cpu, a + attr::item_anims + 8);
        const u32 r5 = anim_word(cpu, a + attr::item_anims + 4);
        const u32 r4 = anim_word(cpu, a + attr::item_anims);
        pc = cb::call_then<self, at::TUL_JObjAddAnimAll>(cpu, {rt::read32(cpu, r.gpr[28] + 0x10), r4, r5, r6});
      }
    } else if (pc == cb::after<self, at::Item_8026A8EC>(cpu)) {
      r.gpr[3] = 0;
      pc = 0;
    } else if (pc == cb::after<self, at::TUL_JObjAddAnimAll>(cpu)) {
      r.gpr[3] = rt::read32(cpu, r.gpr[28] + 0x10);
      set_fpr(r, 1, sda2_f32(cpu, at::kZero));
      pc = cb::call_then<self, at::TUL_JObjReqAnimAll>(cpu, {r.gpr[3]});
    } else if (pc == cb::after<self, at::TUL_JObjReqAnimAll>(cpu)) {
      const u32 ip = r.gpr[29];
      rt::write32(cpu, ip + grapple::fighter_gobj, r.gpr[27]);
      const u32 tip_gobj = rt::read32(cpu, rt::read32(cpu, ip + grapple::tip_segment) + seg::gobj);
      rt::write32(cpu, ip + grapple::tip_joint, rt::read32(cpu, tip_gobj + tul_gobj::object));
      r.gpr[0] = rt::read32(cpu, ip + grapple::tip_joint);
      rt::write32(cpu, rt::read32(cpu, r.gpr[31] + f::parts) + kTipPartEntry, r.gpr[0]);
      pc = cb::call_then<self, at::Item_8026AB54>(cpu, {r.gpr[30], r.gpr[27], kHandPart});
    } else if (pc == cb::after<self, at::Item_8026AB54>(cpu)) {
      pc = cb::call_then<self, at::it_802A2428>(cpu, {r.gpr[30]});
    } else if (pc == cb::after<self, at::it_802A2428>(cpu)) {
      r.gpr[3] = r.gpr[30];
      pc = 0;
    } else {
      no_block("it_802B7C18", pc);
    }
  }
  leave_saved_frame(cpu, frame);
}

// The tip segment's joint given the hand's world matrix: the shared stretch
// of the held and hand-follow updates, with the engine's argument asserts.
void grapple_jobj_copy_mtx(Cpu& cpu, u32 joint, u32 matrix) {
  if (joint == 0) call_from<kBody, at::assert_, 0>(cpu, {at::kJObjHeader, 1170, at::kJObjText});
  if (matrix == 0) call_from<kBody, at::assert_, 1>(cpu, {at::kJObjHeader, 1171, at::kMatrixText});
  call_from<kBody, at::PSMTXCopy>(cpu, {matrix, joint + tul_jobj::mtx});
}

// The hand joint's world translation to `out`, the matrix at `matrix` set to
// identity first; Site numbers these calls among the caller's.
void grapple_attach_pos(Cpu& cpu, u32 segment, u32 out, u32 matrix, u32 site) {
  call_at_site(cpu, at::PSMTXIdentity, site, {matrix});
  const u32 hand = rt::read32(cpu, segment + seg::anchor_joint);
  if (hand != 0 && jobj_mtx_dirty_flag(cpu, hand)) call_at_site(cpu, at::TUL_JObjSetupMatrixSub, site, {hand});
  for (const u32 i : {0u, 4u, 8u})
    store_f32(cpu, out + i, f32_at(cpu, rt::read32(cpu, segment + seg::anchor_joint) + tul_jobj::mtx + 0xC + 4 * i));
}

// The tip segment's joint put on the hand: its matrix the hand's world
// matrix (built in `matrix`), its flags fixed, then marked dirty.
void place_tip_joint(Cpu& cpu, u32 ip, u32 matrix, u32 site) {
  const u32 tip = rt::read32(cpu, ip + grapple::tip_segment);
  const u32 joint = rt::read32(cpu, rt::read32(cpu, tip + seg::gobj) + tul_gobj::object);
  const u32 hand = rt::read32(cpu, tip + seg::anchor_joint);
  if (hand != 0 && jobj_mtx_dirty_flag(cpu, hand)) call_at_site(cpu, at::TUL_JObjSetupMatrixSub, site, {hand});
  call_at_site(cpu, at::PSMTXIdentity, site, {matrix});
  call_from<kBody, at::PSMTXConcat>(cpu, {rt::read32(cpu, tip + seg::anchor_joint) + tul_jobj::mtx, matrix, matrix});
  grapple_jobj_copy_mtx(cpu, joint, matrix);
  rt::write32(cpu, joint + tul_jobj::flags, rt::read32(cpu, joint + tul_jobj::flags) | kPlacedJointFlags);
  if (joint != 0 && !jobj_mtx_dirty_flag(cpu, joint)) call_from<kBody, at::TUL_JObjSetMtxDirtySub>(cpu, {joint});
}

// The item's joints and every segment's, from the fighter's end to the tip.
void grapple_anim_all(Cpu& cpu, u32 gobj) {
  call_from<kBody, at::TUL_JObjAnimAll, 0>(cpu, {rt::read32(cpu, gobj + tul_gobj::object)});
  for (u32 s = rt::read32(cpu, gobj_user_data(cpu, gobj) + grapple::end_segment); s != 0;
       s = rt::read32(cpu, s + seg::to_tip))
    call_from<kBody, at::TUL_JObjAnimAll, 1>(cpu, {rt::read32(cpu, rt::read32(cpu, s + seg::gobj) + tul_gobj::object)});
}

// One step of the fighter's four-button sequence when its button is held.
void advance_input_sequence(Cpu& cpu, u32 fp) {
  const u32 step = rt::read8(cpu, fp + ft_kerrath::grapple_counter);
  const u32 held = rt::read32(cpu, fp + f::buttons);
  const bool next = (step == 0 && (held & 0x8) != 0) || (step == 1 && (held & 0x4) != 0) ||
                    (step == 2 && (held & 0x8) != 0) ||
                    (step == 3 && (rt::read32(cpu, fp + f::buttons_pressed) & 0x100) != 0);
  if (next) rt::write8(cpu, fp + ft_kerrath::grapple_counter, u8(rt::read8(cpu, fp + ft_kerrath::grapple_counter) + 1));
}

// State 0: the beam held at the hand; torn down once the fighter has left
// the grapple states.
void fn_802B7E34_body(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 fp = gobj_user_data(cpu, rt::read32(cpu, ip + item::owner));
  advance_input_sequence(cpu, fp);
  place_tip_joint(cpu, ip, cpu.regs.gpr[1] + 0x34, rt::kSoleSite);
  grapple_anim_all(cpu, gobj);
  if (in_grapple_state(rt::read32(cpu, fp + f::motion_state_id))) return;
  call_from<kBody, at::it_802B7B84>(cpu, {gobj});
}

void fn_802B7E34(Cpu& cpu) { fn_802B7E34_body(cpu, cpu.regs.gpr[3]); }

// Now and then a kick of about 0.6 against a segment's vertical velocity v:
// the amount to take off it, +0.0 when the first draw says no. The draws
// are the caller's TUL_Randf sites First, First + 1 and First + 2.
f64 grapple_random_nudge(Cpu& cpu, f64 v, u32 first = 0) {
  call_at_site(cpu, at::TUL_Randf, first);
  if (!fcmp_greater(cpu.regs, cpu.regs.fpr[1].ps0, kNudgeChance)) return 0.0;
  const f64 scale = ppc::single_to_double(kNudgeScaleBits);
  if (fcmp_greater(cpu.regs, 0.0, v)) {
    call_at_site(cpu, at::TUL_Randf, first + 1);
    return ppc::fnmsubs(scale, cpu.regs.fpr[1].ps0, v);
  }
  call_at_site(cpu, at::TUL_Randf, first + 2);
  return ppc::fmadds(scale, cpu.regs.fpr[1].ps0, v);
}

// The nudge applied: velocity y less the nudge, stored.
void nudge_velocity(Cpu& cpu, u32 segment, u32 first_site) {
  const u32 vy = segment + seg::velocity + 4;
  const f64 k = grapple_random_nudge(cpu, f32_at(cpu, vy), first_site);
  store_f32(cpu, vy, ppc::fsubs(f32_at(cpu, vy), k));
}

// A segment put at `band` from `from` along the direction at `dir`.
void pin_at(Cpu& cpu, u32 segment, u32 dir, f64 band, u32 from) {
  for (const u32 i : {0u, 4u, 8u})
    store_f32(cpu, segment + seg::position + i, ppc::fmadds(f32_at(cpu, dir + i), band, f32_at(cpu, from + i)));
}

// A following segment kept within the spacing band of the one before it.
void keep_in_band(Cpu& cpu, u32 cur, u32 prev, u32 dir, u32 a, f64 d) {
  if (fcmp_greater(cpu.regs, d, f32_at(cpu, a + attr::scaled)))
    pin_at(cpu, cur, dir, f32_at(cpu, a + attr::scaled), prev + seg::position);
  else if (fcmp_less(cpu.regs, d, f32_at(cpu, a + attr::least_spacing)))
    pin_at(cpu, cur, dir, f32_at(cpu, a + attr::least_spacing), prev + seg::position);
}

// The tip's velocity x a damping step nearer 0, or 0 within one step.
void damp_velocity_x(Cpu& cpu, u32 tip, u32 a) {
  const f64 v = f32_at(cpu, tip + seg::velocity);
  const f64 h = f32_at(cpu, a + attr::damping_step);
  if (fcmp_greater(cpu.regs, v, h))
    store_f32(cpu, tip + seg::velocity, ppc::fsubs(v, h));
  else if (fcmp_less(cpu.regs, v, -h))
    store_f32(cpu, tip + seg::velocity, ppc::fadds(v, h));
  else
    rt::write32(cpu, tip + seg::velocity, 0);
}

// On the ground in launch mode 1 the fighter's capsules are ended, and at
// the button one is armed from the beam's descriptor (copied to `copy`) and
// the mode moves on.
void arm_on_button(Cpu& cpu, u32 fp, u32 ip, u32 copy) {
  if (rt::read32(cpu, fp + f::ground_or_air) != 0 || rt::read8(cpu, ip + grapple::mode) != 1) return;
  if ((rt::read32(cpu, fp + f::buttons_pressed) & 0x100) != 0) {
    rt::guest_memmove(cpu, copy, at::kHitDesc, 20);
    call_from<kBody, at::ftColl_8007AFF8, 0>(cpu, {rt::read32(cpu, fp)});
    call_from<kBody, at::it_802B7160>(cpu, {rt::read32(cpu, fp), copy});
    rt::write8(cpu, ip + grapple::mode, u8(rt::read8(cpu, ip + grapple::mode) + 1));
  } else {
    call_from<kBody, at::ftColl_8007AFF8, 1>(cpu, {rt::read32(cpu, fp)});
  }
}

// What a chain step's result asks of the flying tip: 3 the dangling state;
// 2 its velocity mirrored on the contact's normal (copied to `normal`), the
// vertical part scaled; 1 its horizontal velocity reversed and scaled.
void rebound(Cpu& cpu, u32 gobj, u32 tip, u32 a, u32 result, u32 normal) {
  if (result == 3) {
    call_from<kBody, at::it_802BA9B8>(cpu, {gobj});
  } else if (result == 2) {
    rt::guest_memmove(cpu, normal, tip + kContactNormal, 12);
    call_from<kBody, at::lbVector_Normalize>(cpu, {normal});
    call_from<kBody, at::lbVector_Mirror>(cpu, {tip + seg::velocity, normal});
    store_f32(cpu, tip + seg::velocity + 4,
              ppc::fmuls(f32_at(cpu, tip + seg::velocity + 4), f32_at(cpu, a + attr::rebound)));
  } else if (result == 1) {
    store_f32(cpu, tip + seg::velocity, ppc::fmuls(f32_at(cpu, tip + seg::velocity), -f32_at(cpu, a + attr::rebound)));
  }
}

// Whether stage lines cut the way from Q, or else from the fighter, to the
// segment (the second test only when the first is clear).
bool grapple_line_blocked(Cpu& cpu, u32 segment, u32 fp, u32 q) {
  const auto blocked_from = [&](u32 from, u32 site) {
    call_with_floats(cpu, at::mpCheckAllRemap, {0, 0, 0, 0, u32(-1), u32(-1)},
                     {f32_at(cpu, from), f32_at(cpu, from + 4), f32_at(cpu, segment + seg::position),
                      f32_at(cpu, segment + seg::position + 4)},
                     site);
    return cpu.regs.gpr[3] != 0;
  };
  return blocked_from(q, 0) || blocked_from(fp + f::cur_pos, 1);
}

// How the follow steps change a following segment's vertical velocity.
enum class Drop : u8 { random_nudge, fall };

// The run from S on: S pinned at L from P, each following segment moved by
// its velocity and kept within the spacing band of the one before it.
template <Drop Kind, u32 FrameSize>
void follow_body(Cpu& cpu, u32 first, u32 point, u32 a, f64 distance) {
  const rt::Frame frame = rt::frame_enter(cpu, FrameSize);
  const u32 dir = cpu.regs.gpr[1] + 24;
  const u32 next = rt::read32(cpu, first + seg::to_tip);
  tether_segment_ops::direction_length(cpu, first + seg::position, point, dir, 0);
  pin_at(cpu, first, dir, distance, point);
  for (u32 prev = first, cur = next; cur != 0; prev = cur, cur = rt::read32(cpu, cur + seg::to_tip)) {
    if constexpr (Kind == Drop::random_nudge) {
      nudge_velocity(cpu, cur, 0);
    } else {
      const u32 vy = cur + seg::velocity + 4;
      store_f32(cpu, vy, ppc::fsubs(f32_at(cpu, vy), f32_at(cpu, a + attr::fall_step)));
    }
    tether_segment_ops::add_velocity(cpu, cur);
    tether_segment_ops::advance_history(cpu, cur);
    const f64 d = tether_segment_ops::direction_length(cpu, cur + seg::position, prev + seg::position, dir, 1);
    keep_in_band(cpu, cur, prev, dir, a, d);
  }
}

template <Drop Kind, u32 FrameSize>
void follow(Cpu& cpu) {
  const auto& g = cpu.regs.gpr;
  follow_body<Kind, FrameSize>(cpu, g[3], g[4], g[5], cpu.regs.fpr[1].ps0);
}

// The snap of the tip onto the hand at one frame of a grapple state: its
// frame value, identity matrix and staging point, and the return addresses
// of its calls.
struct SnapVariant {
  u32 frame_attr, matrix, staging, after_identity, after_setup;
};
constexpr SnapVariant kSnaps[] = {
    {0xA0, 160, 280, 0x802B93A8, 0x802B93F4},  // 212
    {0xB0, 108, 260, 0x802B94A8, 0x802B94F4},  // 214
    {0xC0, 56, 240, 0x802B95A8, 0x802B95F4},   // 357
};

// One step of the fired beam: the snap onto the hand at its frame, the
// capsule on the ground, the aim at the nearest fighter, the tip moved and
// collided, then the chain walked and paid out toward P. r3 = 3 when all
// of it is out, else the tip's contact class (0 none, 1 a line's, 2 other).
void it_802B9328(Cpu& cpu) {
  constexpr u32 kAfterCollCapsule = 0x802B96C4, kAfterArm = 0x802B96D0, kAimStep = 0x802B96E8;
  constexpr u32 kAfterTarget = 0x802B970C, kAfterNormalize = 0x802B974C, kAfterMove = 0x802B9784;
  constexpr u32 kAfterCollide = 0x802B978C, kAfterDraw = 0x802B97EC, kAfterBelowDraw = 0x802B9800;
  constexpr u32 kAfterAboveDraw = 0x802B980C, kAfterSpacing = 0x802B9844, kAfterShift = 0x802B98D8;
  constexpr u32 kAfterReach = 0x802B98EC, kAfterReset = 0x802B9948, kAfterFollow = 0x802B9978;
  auto& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 400);
  for (const u32 n : {31u, 30u, 29u, 28u}) save_fpr(cpu, n, 368 + 8 * (n - 28));
  save_gprs(cpu, 26, 344);
  r.gpr[26] = r.gpr[3];
  r.gpr[27] = r.gpr[4];
  r.gpr[28] = r.gpr[5];
  r.gpr[29] = r.gpr[6];
  const u32 fp = r.gpr[29];
  const u32 s0 = r.gpr[26];
  const u32 a = r.gpr[28];
  const u32 sp = r.gpr[1];
  r.gpr[0] = rt::read32(cpu, fp + f::motion_state_id);
  r.gpr[30] = gobj_user_data(cpu, rt::read32(cpu, fp + ft_kerrath::grapple_item));
  const u32 special = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + 4);
  const i32 state = i32(r.gpr[0]);
  const SnapVariant* snap = state == 212 ? &kSnaps[0] : state == 214 ? &kSnaps[1] : state == 357 ? &kSnaps[2] : nullptr;

  const auto call = [&](u32 target, u32 ret) {
    rt::call_guest(cpu, target, ret);
    return ret;
  };
  const auto motion = [&] {
    r.gpr[3] = s0;
    return call(tether_segment_ops::at::it_802A4420, kAfterMove);
  };
  const auto aim_step = [&] {
    r.gpr[0] = rt::read32(cpu, fp + f::buttons);
    r.gpr[31] = rt::read32(cpu, s0 + seg::to_base);
    if ((r.gpr[0] & 0x40) == 0 || rt::read8(cpu, r.gpr[30] + grapple::mode) != 1) return motion();
    r.gpr[3] = fp;
    return call(at::ftCo_800A4A40, kAfterTarget);
  };
  const auto ground_step = [&] {
    if (rt::read32(cpu, fp + f::ground_or_air) != 0 || rt::read8(cpu, r.gpr[30] + grapple::mode) != 1)
      return aim_step();
    if ((rt::read32(cpu, fp + f::buttons_pressed) & 0x100) == 0) {
      r.gpr[3] = rt::read32(cpu, fp);
      return call(at::ftColl_8007AFF8, kAimStep);
    }
    r.gpr[4] = at::kHitDesc;
    for (u32 i = 0; i < 20; i += 4) rt::write32(cpu, sp + 212 + i, rt::read32(cpu, at::kHitDesc + i));
    r.gpr[3] = rt::read32(cpu, fp);
    return call(at::ftColl_8007AFF8, kAfterCollCapsule);
  };
  const auto snap_rest = [&] {
    const u32 staging = sp + snap->staging;
    for (const u32 i : {0u, 4u, 8u})
      store_f32(cpu, staging + i, f32_at(cpu, rt::read32(cpu, s0 + seg::anchor_joint) + tul_jobj::mtx + 0xC + 4 * i));
    for (const u32 i : {0u, 4u, 8u}) rt::write32(cpu, s0 + seg::position + i, rt::read32(cpu, staging + i));
    for (const u32 i : {0u, 4u, 8u})
      rt::write32(cpu, s0 + seg::coll_position + i, rt::read32(cpu, s0 + seg::position + i));
    for (const u32 i : {0u, 4u, 8u})
      rt::write32(cpu, s0 + seg::coll_prev_position + i, rt::read32(cpu, s0 + seg::coll_position + i));
    rt::write8(cpu, s0 + seg::flags, u8(rt::read8(cpu, s0 + seg::flags) | seg::kExtended));
    return ground_step();
  };
  const auto complete = [&] {
    set_fpr(r, 1, f32_at(cpu, a + attr::scaled));
    set_args(cpu, {r.gpr[26], r.gpr[27], a});
    return call(at::it_802B900C, kAfterFollow);
  };
  const auto walk_test = [&]() -> u32 {
    const u32 cur = r.gpr[31];
    if (cur == 0) return complete();
    if ((rt::read8(cpu, cur + seg::flags) & seg::kExtended) != 0) {
      r.fpr[28].ps0 = f32_at(cpu, cur + seg::velocity + 4);
      return call(at::TUL_Randf, kAfterDraw);
    }
    set_args(cpu, {r.gpr[27], r.gpr[26] + seg::position, sp + 308});
    return call(tether_segment_ops::at::it_802A3C98, kAfterReach);
  };
  const auto advance = [&] {
    r.gpr[26] = r.gpr[31];
    r.gpr[31] = rt::read32(cpu, r.gpr[31] + seg::to_base);
    return walk_test();
  };
  const auto paid_move = [&](f64 n) {
    const u32 cur = r.gpr[31];
    set_fpr(r, 1, n);
    store_f32(cpu, cur + seg::velocity + 4, ppc::fsubs(f32_at(cpu, cur + seg::velocity + 4), n));
    store_f32(cpu, cur + seg::position + 4,
              ppc::fadds(f32_at(cpu, cur + seg::position + 4), f32_at(cpu, cur + seg::velocity + 4)));
    set_args(cpu, {cur + seg::position, r.gpr[26] + seg::position, sp + 308});
    return call(tether_segment_ops::at::it_802A3C98, kAfterSpacing);
  };
  const auto epilogue = [&] {
    restore_gprs(cpu, 26, 344);
    restore_gpr(cpu, 0, 404);
    for (const u32 n : {31u, 30u, 29u, 28u}) restore_fpr(cpu, n, 368 + 8 * (n - 28));
    r.gpr[1] += 400;
    r.lr = r.gpr[0];
    leave_block_port(cpu, entry_lr);
  };

  u32 pc = 0;
  if (snap == nullptr) {
    pc = ground_step();
  } else {
    rt::write32(cpu, sp + 340, rt::read32(cpu, special + snap->frame_attr) ^ 0x80000000u);
    rt::write32(cpu, sp + 336, 0x43300000);
    set_fpr(r, 0, ppc::fsubs(f64_at(cpu, sp + 336), sda2_f64(cpu, at::kLengthBias)));
    set_fpr(r, 2, f32_at(cpu, fp + kGrabTimer));
    if (fcmp_equal(r, r.fpr[2].ps0, r.fpr[0].ps0)) {
      r.gpr[3] = sp + snap->matrix;
      pc = call(at::PSMTXIdentity, snap->after_identity);
    } else {
      pc = ground_step();
    }
  }
  for (;;) {
    if (snap != nullptr && pc == snap->after_identity) {
      r.gpr[31] = rt::read32(cpu, s0 + seg::anchor_joint);
      if (r.gpr[31] != 0 && jobj_mtx_dirty_flag(cpu, r.gpr[31])) {
        r.gpr[3] = r.gpr[31];
        pc = call(at::TUL_JObjSetupMatrixSub, snap->after_setup);
      } else {
        pc = snap_rest();
      }
      continue;
    }
    if (snap != nullptr && pc == snap->after_setup) {
      pc = snap_rest();
      continue;
    }
    switch (pc) {
      case kAfterCollCapsule:
        set_args(cpu, {rt::read32(cpu, fp), sp + 212});
        pc = call(at::it_802B7160, kAfterArm);
        break;
      case kAfterArm:
        rt::write8(cpu, r.gpr[30] + grapple::mode, u8(rt::read8(cpu, r.gpr[30] + grapple::mode) + 1));
        pc = aim_step();
        break;
      case kAimStep: pc = aim_step(); break;
      case kAfterTarget: {
        const u32 target = r.gpr[3];
        if (target == 0) {
          pc = motion();
          break;
        }
        for (const u32 i : {0u, 4u, 8u})
          store_f32(cpu, sp + 296 + i,
                    ppc::fsubs(f32_at(cpu, target + f::cur_pos + i), f32_at(cpu, s0 + seg::position + i)));
        r.gpr[3] = sp + 296;
        pc = call(at::lbVector_Normalize, kAfterNormalize);
        break;
      }
      case kAfterNormalize:
        for (const u32 i : {0u, 4u, 8u})
          store_f32(cpu, s0 + seg::velocity + i,
                    ppc::fmuls(f32_at(cpu, sp + 296 + i), f32_at(cpu, a + attr::aim_speed)));
        pc = motion();
        break;
      case kAfterMove:
        r.gpr[3] = s0;
        pc = call(tether_segment_ops::at::it_802A3D90, kAfterCollide);
        break;
      case kAfterCollide: {
        const u32 flags = r.gpr[3];
        u32 cls = 2;
        if (flags == 0) {
          cls = 0;
        } else if ((flags & 0x3F) != 0) {
          rt::write32(cpu, s0 + seg::anchor_line, rt::read32(cpu, s0 + seg::coll_left_wall_line));
          cls = 1;
        } else if ((flags & 0xFC0) != 0) {
          rt::write32(cpu, s0 + seg::anchor_line, rt::read32(cpu, s0 + seg::coll_right_wall_line));
          cls = 1;
        }
        r.gpr[29] = cls;
        r.fpr[29].ps0 = sda2_f64(cpu, at::kNudgeThreshold);
        r.fpr[30].ps0 = sda2_f64(cpu, at::kNudgeSignLine);
        set_fpr(r, 31, sda2_f32(cpu, at::kSegmentEcb));
        pc = walk_test();
        break;
      }
      case kAfterDraw:
        if (fcmp_greater(r, r.fpr[1].ps0, r.fpr[29].ps0)) {
          pc = call(at::TUL_Randf, fcmp_less(r, r.fpr[28].ps0, r.fpr[30].ps0) ? kAfterBelowDraw : kAfterAboveDraw);
        } else {
          pc = paid_move(sda2_f32(cpu, at::kZero));
        }
        break;
      case kAfterBelowDraw: pc = paid_move(ppc::fnmsubs(r.fpr[31].ps0, r.fpr[1].ps0, r.fpr[28].ps0)); break;
      case kAfterAboveDraw: pc = paid_move(ppc::fmadds(r.fpr[31].ps0, r.fpr[1].ps0, r.fpr[28].ps0)); break;
      case kAfterSpacing:
        keep_in_band(cpu, r.gpr[31], r.gpr[26], sp + 308, a, r.fpr[1].ps0);
        r.gpr[3] = r.gpr[31];
        pc = call(tether_segment_ops::at::it_802A43EC, kAfterShift);
        break;
      case kAfterShift:
      case kAfterReset: pc = advance(); break;
      case kAfterReach: {
        const u32 cur = r.gpr[31];
        if (!fcmp_greater(r, r.fpr[1].ps0, f32_at(cpu, a + attr::scaled))) {
          r.gpr[3] = r.gpr[29];
          epilogue();
          return;
        }
        pin_at(cpu, cur, sp + 308, f32_at(cpu, a + attr::scaled), r.gpr[26] + seg::position);
        rt::write8(cpu, cur + seg::flags, u8(rt::read8(cpu, cur + seg::flags) | seg::kExtended));
        set_args(cpu, {cur, 1});
        pc = call(tether_segment_ops::at::it_802A43B8, kAfterReset);
        break;
      }
      case kAfterFollow:
        r.gpr[3] = 3;
        epilogue();
        return;
      default: no_block("it_802B9328", pc);
    }
  }
}

// The rebounding chain from the tip: the tip slowed, nudged, moved and
// collided, the paid-out segments moved and kept in their band, the next one
// paid out toward the hand once there is room; r3 = 3 when all of it is
// out, else the tip's contact code (0 none, 1 one of the low twelve flags,
// 2 only others).
u32 it_802B99A0_body(Cpu& cpu, u32 tip, u32 point, u32 a, u32 fp) {
  const rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 ip = gobj_user_data(cpu, rt::read32(cpu, fp + ft_kerrath::grapple_item));
  const u32 sp = cpu.regs.gpr[1];
  arm_on_button(cpu, fp, ip, sp + 32);
  const u32 next = rt::read32(cpu, tip + seg::to_base);
  nudge_velocity(cpu, tip, 0);
  damp_velocity_x(cpu, tip, a);
  tether_segment_ops::add_velocity(cpu, tip, 0);
  const u32 contact = tether_segment_ops::collide(cpu, tip);
  const u32 code = contact == 0 ? 0 : (contact & 0xFFF) != 0 ? 1 : 2;
  const u32 dir = sp + 56;
  u32 prev = tip;
  for (u32 cur = next;; prev = cur, cur = rt::read32(cpu, cur + seg::to_base)) {
    if (cur == 0) {
      call_with_floats(cpu, at::it_802B900C, {prev, point, a}, {f32_at(cpu, a + attr::scaled)});
      return 3;
    }
    if ((rt::read8(cpu, cur + seg::flags) & seg::kExtended) != 0) {
      nudge_velocity(cpu, cur, 3);
      tether_segment_ops::add_velocity(cpu, cur, 1);
      const f64 d = tether_segment_ops::direction_length(cpu, cur + seg::position, prev + seg::position, dir, 0);
      keep_in_band(cpu, cur, prev, dir, a, d);
      tether_segment_ops::advance_history(cpu, cur);
    } else {
      const f64 d = tether_segment_ops::direction_length(cpu, point, prev + seg::position, dir, 1);
      if (!fcmp_greater(cpu.regs, d, f32_at(cpu, a + attr::scaled))) return code;
      pin_at(cpu, cur, dir, f32_at(cpu, a + attr::scaled), prev + seg::position);
      rt::write8(cpu, cur + seg::flags, u8(rt::read8(cpu, cur + seg::flags) | seg::kExtended));
      tether_segment_ops::reset_history(cpu, cur);
    }
  }
}

void it_802B99A0(Cpu& cpu) {
  const auto& g = cpu.regs.gpr;
  cpu.regs.gpr[3] = it_802B99A0_body(cpu, g[3], g[4], g[5], g[6]);
}

// The dangling chain from the first paid-out segment on: nudged, moved,
// kept within reach of P and of each other, the tip's velocity x damped;
// on the ground the fighter's capsule armed once at the button.
void it_802B9CE8_body(Cpu& cpu, u32 start, u32 point, u32 a, u32 fp) {
  const rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 ip = gobj_user_data(cpu, rt::read32(cpu, fp + ft_kerrath::grapple_item));
  const u32 sp = cpu.regs.gpr[1];
  arm_on_button(cpu, fp, ip, sp + 0x20);
  u32 s = start;
  u32 next = rt::read32(cpu, s + seg::to_tip);
  while (next != 0 && (rt::read8(cpu, s + seg::flags) & seg::kExtended) == 0) {
    s = next;
    next = rt::read32(cpu, next + seg::to_tip);
  }
  const u32 dir = sp + 0x38;
  nudge_velocity(cpu, s, 0);
  tether_segment_ops::add_velocity(cpu, s, 0);
  const f64 reach = tether_segment_ops::direction_length(cpu, s + seg::position, point, dir, 0);
  if (fcmp_greater(cpu.regs, reach, f32_at(cpu, a + attr::scaled)))
    pin_at(cpu, s, dir, f32_at(cpu, a + attr::scaled), point);
  u32 prev = s;
  for (u32 cur = next; cur != 0; prev = cur, cur = rt::read32(cpu, cur + seg::to_tip)) {
    nudge_velocity(cpu, cur, 3);
    tether_segment_ops::add_velocity(cpu, cur, 1);
    const f64 d = tether_segment_ops::direction_length(cpu, cur + seg::position, prev + seg::position, dir, 1);
    keep_in_band(cpu, cur, prev, dir, a, d);
  }
  damp_velocity_x(cpu, prev, a);
}

void it_802B9CE8(Cpu& cpu) {
  const auto& g = cpu.regs.gpr;
  it_802B9CE8_body(cpu, g[3], g[4], g[5], g[6]);
}

// The pay-out from the tip: the tip carried by its line, the paid-out
// segments moved and kept within one spacing of the one before, then more
// paid out toward P; r3 = 1 when the fighter's end was reached, 0 when P is
// still within one spacing.
u32 it_802B9FD4_body(Cpu& cpu, u32 tip, u32 point, u32 a) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  tether_segment_ops::ride_line(cpu, tip);
  const u32 dir = cpu.regs.gpr[1] + 24;
  for (u32 prev = tip, cur = rt::read32(cpu, tip + seg::to_base); cur != 0;
       prev = cur, cur = rt::read32(cpu, cur + seg::to_base)) {
    const f64 spacing = f32_at(cpu, a + attr::scaled);
    if ((rt::read8(cpu, cur + seg::flags) & seg::kExtended) != 0) {
      nudge_velocity(cpu, cur, 0);
      tether_segment_ops::add_velocity(cpu, cur);
      const f64 d = tether_segment_ops::direction_length(cpu, cur + seg::position, prev + seg::position, dir, 0);
      if (fcmp_greater(cpu.regs, d, spacing)) pin_at(cpu, cur, dir, spacing, prev + seg::position);
      tether_segment_ops::advance_history(cpu, cur);
    } else {
      const f64 d = tether_segment_ops::direction_length(cpu, point, prev + seg::position, dir, 1);
      if (!fcmp_greater(cpu.regs, d, spacing)) return 0;
      pin_at(cpu, cur, dir, spacing, prev + seg::position);
      rt::write8(cpu, cur + seg::flags, u8(rt::read8(cpu, cur + seg::flags) | seg::kExtended));
      tether_segment_ops::reset_history(cpu, cur);
    }
  }
  return 1;
}

void it_802B9FD4(Cpu& cpu) {
  cpu.regs.gpr[3] = it_802B9FD4_body(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
}

// The retraction's pull from S toward P by L (f1): the segments within
// reach retired, the first one still out pulled, every segment's horizontal
// velocity eased toward its last movement; r3 = 1 when the tip is pulled.
void it_802BA194(Cpu& cpu) {
  constexpr u32 self = at::it_802BA194;
  auto& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 88);
  save_fpr(cpu, 31, 80);
  r.fpr[31].ps0 = r.fpr[1].ps0;
  save_gprs(cpu, 26, 56);
  r.gpr[26] = r.gpr[3];
  r.gpr[27] = r.gpr[4];
  r.gpr[28] = r.gpr[5];
  r.gpr[29] = r.gpr[3];
  r.gpr[30] = rt::read32(cpu, r.gpr[3] + seg::to_tip);
  while (r.gpr[30] != 0 && (rt::read8(cpu, r.gpr[29] + seg::flags) & seg::kExtended) == 0) {
    r.gpr[29] = r.gpr[30];
    r.gpr[30] = rt::read32(cpu, r.gpr[30] + seg::to_tip);
  }
  const auto direction_to = [&](u32 segment) { return segment + seg::position; };
  u32 pc = cb::call_then<self, tether_segment_ops::at::it_802A3C98, 0>(
      cpu, {direction_to(r.gpr[29]), r.gpr[27], r.gpr[1] + 32});
  // The retiring loop's test, then the pull once it fails.
  const auto retire_or_pull = [&]() -> u32 {
    const f64 d = r.fpr[1].ps0;
    if (r.gpr[30] != 0 && fcmp_greater(r, r.fpr[31].ps0, d)) {
      rt::write8(cpu, r.gpr[29] + seg::flags,
                 u8((rt::read8(cpu, r.gpr[29] + seg::flags) & ~seg::kExtended) | ((r.gpr[31] & 1) << 7)));
      return cb::call_then<self, tether_segment_ops::at::it_802A3C98, 1>(
          cpu, {direction_to(r.gpr[30]), r.gpr[27], r.gpr[1] + 32});
    }
    f64 v = ppc::fsubs(d, r.fpr[31].ps0);
    set_fpr(r, 0, f32_at(cpu, r.gpr[28] + attr::scaled));
    if (fcmp_greater(r, v, r.fpr[0].ps0)) v = r.fpr[0].ps0;
    set_fpr(r, 1, v);
    return cb::call_then<self, at::it_802B900C>(cpu, {r.gpr[29], r.gpr[27], r.gpr[28]});
  };
  while (pc != 0) {
    if (pc == cb::after<self, tether_segment_ops::at::it_802A3C98, 0>(cpu)) {
      r.gpr[31] = 0;
      pc = retire_or_pull();
    } else if (pc == cb::after<self, tether_segment_ops::at::it_802A3C98, 1>(cpu)) {
      r.gpr[29] = r.gpr[30];
      r.gpr[30] = rt::read32(cpu, r.gpr[30] + seg::to_tip);
      pc = retire_or_pull();
    } else if (pc == cb::after<self, at::it_802B900C>(cpu)) {
      r.gpr[3] = r.gpr[30] == 0 ? 1 : 0;
      r.fpr[3].ps0 = sda2_f64(cpu, at::kEasing);
      for (r.gpr[4] = r.gpr[26]; r.gpr[4] != 0; r.gpr[4] = rt::read32(cpu, r.gpr[4] + seg::to_tip)) {
        const u32 s = r.gpr[4];
        const f64 c = r.fpr[3].ps0;
        const f64 vx = f32_at(cpu, s + seg::velocity);
        const f64 moved_x = ppc::fsubs(f32_at(cpu, s + seg::coll_position), f32_at(cpu, s + seg::coll_prev_position));
        const f64 moved_z =
            ppc::fsubs(f32_at(cpu, s + seg::coll_position + 8), f32_at(cpu, s + seg::coll_prev_position + 8));
        const f64 vz = f32_at(cpu, s + seg::velocity + 8);
        set_fpr(r, 2, vz);
        set_fpr(r, 4, moved_z);
        set_fpr(r, 5, f32_at(cpu, s + seg::coll_position + 8));
        const f64 eased_x = ppc::frsp(ppc::fmadd(c, ppc::fsubs(moved_x, vx), vx));
        set_fpr(r, 1, ppc::fsubs(moved_z, vz));
        store_f32(cpu, s + seg::velocity, eased_x);
        const f64 eased_z = ppc::frsp(ppc::fmadd(c, r.fpr[1].ps0, f32_at(cpu, s + seg::velocity + 8)));
        set_fpr(r, 0, eased_z);
        store_f32(cpu, s + seg::velocity + 8, eased_z);
      }
      pc = 0;
    } else {
      no_block("it_802BA194", pc);
    }
  }
  restore_gprs(cpu, 26, 56);
  restore_gpr(cpu, 0, 92);
  restore_fpr(cpu, 31, 80);
  r.gpr[1] += 88;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

// The reel-in pull from S toward P by L: the segments the hand has reached
// retired, the first one still out pinned; r3 = 1 when that one is the tip.
u32 it_802BA2D8_body(Cpu& cpu, u32 start, u32 point, u32 a, f64 step) {
  auto& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  u32 pulled = start;
  u32 next = rt::read32(cpu, start + seg::to_tip);
  while (next != 0 && (rt::read8(cpu, pulled + seg::flags) & seg::kExtended) == 0) {
    const u32 after = rt::read32(cpu, next + seg::to_tip);
    pulled = next;
    next = after;
  }
  const u32 dir = r.gpr[1] + 24;
  f64 d = tether_segment_ops::direction_length(cpu, pulled + seg::position, point, dir, 0);
  while (next != 0 && fcmp_greater(r, step, d)) {
    rt::write8(cpu, pulled + seg::flags, u8(rt::read8(cpu, pulled + seg::flags) & ~seg::kExtended));
    d = tether_segment_ops::direction_length(cpu, next + seg::position, point, dir, 1);
    pulled = next;
    next = rt::read32(cpu, pulled + seg::to_tip);
  }
  const f64 v = ppc::fsubs(d, step);
  rt::write32(cpu, r.gpr[1] + 8, next);
  rt::write32(cpu, r.gpr[1] + 12, pulled);
  const f64 spacing = f32_at(cpu, a + attr::scaled);
  store_f32(cpu, r.gpr[1] + 16, fcmp_less(r, spacing, v) ? spacing : v);
  call_with_floats(cpu, at::it_802B900C, {rt::read32(cpu, r.gpr[1] + 12), point, a}, {f32_at(cpu, r.gpr[1] + 16)});
  return rt::read32(cpu, r.gpr[1] + 8) == 0 ? 1 : 0;
}

void it_802BA2D8(Cpu& cpu) {
  cpu.regs.gpr[3] = it_802BA2D8_body(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5], cpu.regs.fpr[1].ps0);
}

// The reel toward the anchored tip from S (r3): the chain falls and follows
// from the first segment out, the segments the hand has reached are retired,
// the next one pulled by L (f1) and the chain falls again, the tip kept
// where its line took it; then the chain pulled taut from the tip and P
// within reach of it. r3 = 1 when no paid-out segment follows the tip.
void it_802BA3BC(Cpu& cpu) {
  constexpr u32 self = at::it_802BA3BC;
  namespace ops = tether_segment_ops::at;
  auto& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 104);
  save_fpr(cpu, 31, 96);
  r.fpr[31].ps0 = r.fpr[1].ps0;
  save_gprs(cpu, 25, 68);
  r.gpr[25] = r.gpr[3];
  r.gpr[28] = r.gpr[4];
  r.gpr[29] = r.gpr[5];
  r.gpr[30] = r.gpr[6];
  const u32 tip = r.gpr[28];
  const auto restore_tip = [&] {
    for (const u32 i : {0u, 4u, 8u}) rt::write32(cpu, tip + seg::position + i, rt::read32(cpu, r.gpr[1] + 28 + i));
  };
  const auto spacing = [&] { return f32_at(cpu, r.gpr[30] + attr::scaled); };
  const auto retire_or_pull = [&]() -> u32 {
    const f64 d = r.fpr[1].ps0;
    if (r.gpr[26] != 0 && fcmp_greater(r, r.fpr[31].ps0, d)) {
      rt::write8(cpu, r.gpr[25] + seg::flags,
                 u8((rt::read8(cpu, r.gpr[25] + seg::flags) & ~seg::kExtended) | ((r.gpr[27] & 1) << 7)));
      return cb::call_then<self, ops::it_802A3C98, 1>(cpu, {r.gpr[26] + seg::position, r.gpr[29], r.gpr[1] + 40});
    }
    f64 v = ppc::fsubs(d, r.fpr[31].ps0);
    set_fpr(r, 0, spacing());
    if (fcmp_greater(r, v, r.fpr[0].ps0)) v = r.fpr[0].ps0;
    set_fpr(r, 1, v);
    return cb::call_then<self, at::it_802B91C4, 1>(cpu, {r.gpr[25], r.gpr[29], r.gpr[30]});
  };
  // The taut walk's test, then the anchor's pull once it fails.
  const auto taut_or_anchor = [&]() -> u32 {
    if (r.gpr[27] != 0 && (rt::read8(cpu, r.gpr[27] + seg::flags) & seg::kExtended) != 0) {
      r.gpr[31] += 1;
      return cb::call_then<self, ops::it_802A3C98, 2>(
          cpu, {r.gpr[27] + seg::position, r.gpr[28] + seg::position, r.gpr[1] + 40});
    }
    return cb::call_then<self, ops::it_802A3C98, 3>(cpu, {r.gpr[29], r.gpr[28] + seg::position, r.gpr[1] + 40});
  };
  const auto pull_to = [&](u32 target, u32 from) {
    const f64 band = spacing();
    set_fpr(r, 2, band);
    if (!fcmp_greater(r, r.fpr[1].ps0, band)) return;
    for (const u32 i : {0u, 4u, 8u})
      store_f32(cpu, target + i, ppc::fmadds(f32_at(cpu, r.gpr[1] + 40 + i), spacing(), f32_at(cpu, from + i)));
  };
  u32 pc = cb::call_then<self, ops::it_802A4454>(cpu, {tip});
  while (pc != 0) {
    if (pc == cb::after<self, ops::it_802A4454>(cpu)) {
      r.gpr[26] = rt::read32(cpu, r.gpr[25] + seg::to_tip);
      r.gpr[31] = 0;
      for (const u32 i : {0u, 4u, 8u}) rt::write32(cpu, r.gpr[1] + 28 + i, rt::read32(cpu, tip + seg::position + i));
      while (r.gpr[26] != 0 && (rt::read8(cpu, r.gpr[25] + seg::flags) & seg::kExtended) == 0) {
        r.gpr[25] = r.gpr[26];
        r.gpr[26] = rt::read32(cpu, r.gpr[26] + seg::to_tip);
      }
      set_fpr(r, 1, spacing());
      pc = cb::call_then<self, at::it_802B91C4, 0>(cpu, {r.gpr[25], r.gpr[29], r.gpr[30]});
    } else if (pc == cb::after<self, at::it_802B91C4, 0>(cpu)) {
      restore_tip();
      pc = cb::call_then<self, ops::it_802A3C98, 0>(cpu, {r.gpr[25] + seg::position, r.gpr[29], r.gpr[1] + 40});
    } else if (pc == cb::after<self, ops::it_802A3C98, 0>(cpu)) {
      r.gpr[27] = 0;
      pc = retire_or_pull();
    } else if (pc == cb::after<self, ops::it_802A3C98, 1>(cpu)) {
      r.gpr[25] = r.gpr[26];
      r.gpr[26] = rt::read32(cpu, r.gpr[26] + seg::to_tip);
      pc = retire_or_pull();
    } else if (pc == cb::after<self, at::it_802B91C4, 1>(cpu)) {
      restore_tip();
      r.gpr[27] = rt::read32(cpu, tip + seg::to_base);
      pc = taut_or_anchor();
    } else if (pc == cb::after<self, ops::it_802A3C98, 2>(cpu)) {
      pull_to(r.gpr[27] + seg::position, r.gpr[28] + seg::position);
      r.gpr[28] = r.gpr[27];
      r.gpr[27] = rt::read32(cpu, r.gpr[27] + seg::to_base);
      pc = taut_or_anchor();
    } else if (pc == cb::after<self, ops::it_802A3C98, 3>(cpu)) {
      pull_to(r.gpr[29], r.gpr[28] + seg::position);
      r.gpr[3] = r.gpr[31] == 0 ? 1 : 0;
      pc = 0;
    } else {
      no_block("it_802BA3BC", pc);
    }
  }
  restore_gprs(cpu, 25, 68);
  restore_gpr(cpu, 0, 108);
  restore_fpr(cpu, 31, 96);
  r.gpr[1] += 104;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

// The hanging chain: the tip carried by its line and kept there, the rest
// sagging and then pulled taut from the tip, and P pulled within reach of
// the last paid-out segment.
void it_802BA5DC_body(Cpu& cpu, u32 start, u32 tip, u32 point, u32 a) {
  const rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 sp = cpu.regs.gpr[1];
  const u32 dir = sp + 0x18, kept = sp + 0x30;
  tether_segment_ops::ride_line(cpu, tip);
  rt::guest_memmove(cpu, kept, tip + seg::position, 12);
  u32 s = start;
  for (u32 n = rt::read32(cpu, s + seg::to_tip); n != 0 && (rt::read8(cpu, s + seg::flags) & seg::kExtended) == 0;
       n = rt::read32(cpu, n + seg::to_tip))
    s = n;
  call_with_floats(cpu, at::it_802B91C4, {s, point, a}, {f32_at(cpu, a + attr::scaled)});
  rt::guest_memmove(cpu, tip + seg::position, kept, 12);
  u32 prev = tip;
  bool pulling = true;
  for (u32 cur = rt::read32(cpu, tip + seg::to_base); cur != 0; prev = cur, cur = rt::read32(cpu, cur + seg::to_base)) {
    if ((rt::read8(cpu, cur + seg::flags) & seg::kExtended) == 0) break;
    if (!pulling) continue;
    const f64 d = tether_segment_ops::direction_length(cpu, cur + seg::position, prev + seg::position, dir, 0);
    if (fcmp_greater(cpu.regs, d, f32_at(cpu, a + attr::scaled)))
      pin_at(cpu, cur, dir, f32_at(cpu, a + attr::scaled), prev + seg::position);
    else
      pulling = false;
  }
  const f64 d = tether_segment_ops::direction_length(cpu, point, prev + seg::position, dir, 1);
  if (!fcmp_greater(cpu.regs, d, f32_at(cpu, a + attr::scaled))) return;
  for (const u32 i : {0u, 4u, 8u})
    store_f32(cpu, point + i,
              ppc::fmadds(f32_at(cpu, dir + i), f32_at(cpu, a + attr::scaled), f32_at(cpu, prev + seg::position + i)));
}

void it_802BA5DC(Cpu& cpu) {
  const auto& g = cpu.regs.gpr;
  it_802BA5DC_body(cpu, g[3], g[4], g[5], g[6]);
}

// The hand-follow step from the tip (r3) toward the hand at P: r3 = 1 while
// the grab timer runs, else 0 after the chain was pulled in and paid out.
u32 it_802BA760_body(Cpu& cpu, u32 tip, u32 hand, u32 a, u32 fp) {
  constexpr u32 self = at::it_802BA760;
  auto& r = cpu.regs;
  const rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 special = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + 4);
  const i32 state = i32(rt::read32(cpu, fp + f::motion_state_id));
  constexpr i32 kTimedStates[] = {212, 214, 357};
  for (u32 k = 0; k < 3; ++k) {
    if (state != kTimedStates[k]) continue;
    const f64 hold = ppc::frsp(int_to_float<self>(cpu, k, rt::read32(cpu, special + kHoldTimes[k]), true));
    if (fcmp_less(r, f32_at(cpu, fp + kGrabTimer), hold)) return 1;
    break;
  }
  const u32 dir = r.gpr[1] + 0x1C;
  const auto place = [&](u32 v, u32 prev) {
    for (const u32 i : {0u, 4u, 8u})
      store_f32(
          cpu, v + seg::position + i,
          ppc::fmadds(f32_at(cpu, dir + i), f32_at(cpu, a + attr::scaled), f32_at(cpu, prev + seg::position + i)));
  };
  u32 prev = tip;
  for (u32 v = rt::read32(cpu, prev + seg::to_base); v != 0; prev = v, v = rt::read32(cpu, v + seg::to_base)) {
    if ((rt::read8(cpu, v + seg::flags) & seg::kExtended) != 0) {
      const f64 d = tether_segment_ops::direction_length(cpu, v + seg::position, prev + seg::position, dir, 0);
      if (fcmp_greater(r, d, f32_at(cpu, a + attr::scaled))) place(v, prev);
      tether_segment_ops::advance_history(cpu, v);
    } else {
      const f64 d = tether_segment_ops::direction_length(cpu, hand, prev + seg::position, dir, 1);
      if (!fcmp_greater(r, d, f32_at(cpu, a + attr::scaled))) return 0;
      place(v, prev);
      rt::write8(cpu, v + seg::flags, u8(rt::read8(cpu, v + seg::flags) | seg::kExtended));
      tether_segment_ops::reset_history(cpu, v);
    }
  }
  call_with_floats(cpu, at::it_802B900C, {prev, hand, a}, {f32_at(cpu, a + attr::scaled)});
  return 0;
}

void it_802BA760(Cpu& cpu) {
  const auto& g = cpu.regs.gpr;
  cpu.regs.gpr[3] = it_802BA760_body(cpu, g[3], g[4], g[5], g[6]);
}

// State 1: the fired beam extends from the hand; by the extension step's
// result the tip rebounds (state 2), catches (state 6, with its effects and
// the fighter's change of action) or the chain dangles (state 3).
void fn_802B805C(Cpu& cpu) {
  constexpr u32 self = at::fn_802B805C;
  auto& r = cpu.regs;
  const SavedFrame frame = enter_saved_frame(cpu, 160, 26, 136);
  r.gpr[27] = r.gpr[3];
  r.gpr[31] = gobj_user_data(cpu, r.gpr[27]);
  r.gpr[5] = gobj_user_data(cpu, rt::read32(cpu, r.gpr[31] + item::owner));
  r.gpr[30] = attributes(cpu, r.gpr[31]);
  r.gpr[28] = r.gpr[5];
  advance_input_sequence(cpu, r.gpr[28]);
  r.gpr[29] = rt::read32(cpu, r.gpr[31] + grapple::tip_segment);
  const u32 sp = r.gpr[1];
  const auto layout = [&] {
    set_fpr(r, 1, f32_at(cpu, r.gpr[28] + f::scale));
    return cb::call_then<self, tether_segment_ops::at::it_802A7168>(cpu, {r.gpr[31], sp + 124});
  };
  const auto next_segment = [&]() -> u32 {
    if (r.gpr[27] == 0) return 0;
    return cb::call_then<self, at::TUL_JObjAnimAll, 1>(
        cpu, {rt::read32(cpu, rt::read32(cpu, r.gpr[27] + seg::gobj) + tul_gobj::object)});
  };
  const auto fighter_reset = [&](u32 k) {
    switch (k) {
      case 0: return cb::call_then<self, at::ftCommon_8007E2F4, 0>(cpu, {r.gpr[28], 0});
      case 1: return cb::call_then<self, at::ftCommon_8007E2F4, 1>(cpu, {r.gpr[28], 0});
      default: return cb::call_then<self, at::ftCommon_8007E2F4, 2>(cpu, {r.gpr[28], 0});
    }
  };
  u32 pc = 0;
  if (in_grapple_state(rt::read32(cpu, r.gpr[28] + f::motion_state_id)) ||
      (rt::read8(cpu, rt::read32(cpu, r.gpr[29] + seg::to_base) + seg::flags) & seg::kExtended) != 0)
    pc = cb::call_then<self, at::PSMTXIdentity>(cpu, {sp + 48});
  else
    pc = cb::call_then<self, at::it_802B7B84>(cpu, {r.gpr[27]});
  const auto extend = [&] {
    const u32 tip = r.gpr[29];
    for (const u32 i : {0u, 4u, 8u})
      store_f32(cpu, sp + 124 + i, f32_at(cpu, rt::read32(cpu, tip + seg::anchor_joint) + tul_jobj::mtx + 0xC + 4 * i));
    const u32 fp = gobj_user_data(cpu, rt::read32(cpu, r.gpr[31] + item::owner));
    return cb::call_then<self, at::it_802B9328>(cpu, {tip, sp + 124, r.gpr[30], fp});
  };
  while (pc != 0) {
    if (pc == cb::after<self, at::it_802B7B84>(cpu)) {
      pc = 0;
    } else if (pc == cb::after<self, at::PSMTXIdentity>(cpu)) {
      r.gpr[26] = rt::read32(cpu, r.gpr[29] + seg::anchor_joint);
      if (r.gpr[26] != 0 && jobj_mtx_dirty_flag(cpu, r.gpr[26]))
        pc = cb::call_then<self, at::TUL_JObjSetupMatrixSub>(cpu, {r.gpr[26]});
      else
        pc = extend();
    } else if (pc == cb::after<self, at::TUL_JObjSetupMatrixSub>(cpu)) {
      pc = extend();
    } else if (pc == cb::after<self, at::it_802B9328>(cpu)) {
      const i32 result = i32(r.gpr[3]);
      const u32 tip = r.gpr[29];
      if (result == 1 && rt::read32(cpu, r.gpr[28] + f::motion_state_id) == kHangState) {
        pc = cb::call_then<self, at::ftCo_800C3CC0>(cpu, {rt::read32(cpu, r.gpr[31] + item::owner)});
      } else if (result == 1) {
        store_f32(cpu, tip + seg::velocity,
                  ppc::fmuls(f32_at(cpu, tip + seg::velocity), -f32_at(cpu, r.gpr[30] + attr::rebound)));
        pc = cb::call_then<self, at::it_802BAA08, 0>(cpu, {r.gpr[27]});
      } else if (result == 2) {
        for (const u32 i : {0u, 4u, 8u}) rt::write32(cpu, sp + 112 + i, rt::read32(cpu, tip + kContactNormal + i));
        pc = cb::call_then<self, at::lbVector_Normalize>(cpu, {sp + 112});
      } else if (result == 3) {
        pc = cb::call_then<self, at::it_802BA9B8>(cpu, {r.gpr[27]});
      } else {
        pc = layout();
      }
    } else if (pc == cb::after<self, at::ftCo_800C3CC0>(cpu)) {
      pc = cb::call_then<self, at::it_802BAB40>(cpu, {r.gpr[27]});
    } else if (pc == cb::after<self, at::it_802BAB40>(cpu)) {
      const u32 tip = rt::read32(cpu, r.gpr[31] + grapple::tip_segment);
      for (const u32 i : {0u, 4u, 8u}) rt::write32(cpu, sp + 100 + i, rt::read32(cpu, tip + seg::position + i));
      r.gpr[26] = rt::read32(cpu, rt::read32(cpu, r.gpr[31] + grapple::tip_segment) + seg::gobj);
      r.gpr[6] = tip;
      clear_float_args_flag(cpu);
      pc = cb::call_then<self, at::efSync_Spawn, 0>(cpu, {kCatchEffect, r.gpr[26], sp + 100});
    } else if (pc == cb::after<self, at::efSync_Spawn, 0>(cpu)) {
      clear_float_args_flag(cpu);
      pc = cb::call_then<self, at::efSync_Spawn, 1>(cpu, {kCatchSparkEffect, r.gpr[26], sp + 100, r.gpr[28] + 0x2C});
    } else if (pc == cb::after<self, at::efSync_Spawn, 1>(cpu)) {
      pc = 0;
    } else if (pc == cb::after<self, at::lbVector_Normalize>(cpu)) {
      pc = cb::call_then<self, at::lbVector_Mirror>(cpu, {r.gpr[29] + seg::velocity, sp + 112});
    } else if (pc == cb::after<self, at::lbVector_Mirror>(cpu)) {
      const u32 vy = r.gpr[29] + seg::velocity + 4;
      store_f32(cpu, vy, ppc::fmuls(f32_at(cpu, vy), f32_at(cpu, r.gpr[30] + attr::rebound)));
      pc = cb::call_then<self, at::it_802BAA08, 1>(cpu, {r.gpr[27]});
    } else if (pc == cb::after<self, at::it_802BAA08, 0>(cpu)) {
      pc = fighter_reset(0);
    } else if (pc == cb::after<self, at::it_802BAA08, 1>(cpu)) {
      pc = fighter_reset(1);
    } else if (pc == cb::after<self, at::it_802BA9B8>(cpu)) {
      pc = fighter_reset(2);
    } else if (pc == cb::after<self, at::ftCommon_8007E2F4, 0>(cpu) ||
               pc == cb::after<self, at::ftCommon_8007E2F4, 1>(cpu) ||
               pc == cb::after<self, at::ftCommon_8007E2F4, 2>(cpu)) {
      pc = layout();
    } else if (pc == cb::after<self, tether_segment_ops::at::it_802A7168>(cpu)) {
      r.gpr[3] = rt::read32(cpu, r.gpr[27] + tul_gobj::object);
      r.gpr[27] = gobj_user_data(cpu, r.gpr[27]);
      pc = cb::call_then<self, at::TUL_JObjAnimAll, 0>(cpu, {r.gpr[3]});
    } else if (pc == cb::after<self, at::TUL_JObjAnimAll, 0>(cpu)) {
      r.gpr[27] = rt::read32(cpu, r.gpr[27] + grapple::end_segment);
      pc = next_segment();
    } else if (pc == cb::after<self, at::TUL_JObjAnimAll, 1>(cpu)) {
      r.gpr[27] = rt::read32(cpu, r.gpr[27] + seg::to_tip);
      pc = next_segment();
    } else {
      no_block("fn_802B805C", pc);
    }
  }
  leave_saved_frame(cpu, frame);
}

// State 2: the rebounded tip flies on by itself while the chain pays out
// behind it; state 3 once all of it is out.
void fn_802B8384_body(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 owner = rt::read32(cpu, ip + item::owner);
  const u32 a = attributes(cpu, ip);
  const u32 fp = gobj_user_data(cpu, owner);
  const u32 tip = rt::read32(cpu, ip + grapple::tip_segment);
  const u32 sp = cpu.regs.gpr[1];
  grapple_attach_pos(cpu, tip, sp + 104, sp + 40, rt::kSoleSite);
  const u32 result = call_from<kBody, at::it_802B99A0>(cpu, {tip, sp + 104, a, fp});
  rebound(cpu, gobj, tip, a, result, sp + 92);
  tether_segment_ops::chain_toward(cpu, ip, sp + 104, f32_at(cpu, fp + f::scale));
  grapple_anim_all(cpu, gobj);
}

void fn_802B8384(Cpu& cpu) { fn_802B8384_body(cpu, cpu.regs.gpr[3]); }

// State 3: the slack beam sways from the hand; state 4 once the fighter has
// left the grapple states.
void fn_802B8524_body(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 a = attributes(cpu, ip);
  const u32 fp = gobj_user_data(cpu, rt::read32(cpu, ip + item::owner));
  const u32 start = rt::read32(cpu, ip + grapple::end_segment);
  const u32 sp = cpu.regs.gpr[1];
  grapple_attach_pos(cpu, start, sp + 0x64, sp + 0x30, rt::kSoleSite);
  call_from<kBody, at::it_802B9CE8>(cpu, {start, sp + 0x64, a, fp});
  tether_segment_ops::chain_toward(cpu, ip, sp + 0x64, f32_at(cpu, fp + f::scale));
  grapple_anim_all(cpu, gobj);
  if (!in_grapple_state(rt::read32(cpu, fp + f::motion_state_id))) call_from<kBody, at::it_802BAA58>(cpu, {gobj});
}

void fn_802B8524(Cpu& cpu) { fn_802B8524_body(cpu, cpu.regs.gpr[3]); }

// State 4: the chain reeled back to the hand, twice as fast in the air; once
// the tip is being pulled the beam is back in hand, or torn down outside the
// grapple states.
void fn_802B8684_body(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 a = attributes(cpu, ip);
  const u32 fp = gobj_user_data(cpu, rt::read32(cpu, ip + item::owner));
  const u32 start = rt::read32(cpu, ip + grapple::end_segment);
  const u32 sp = cpu.regs.gpr[1];
  grapple_attach_pos(cpu, start, sp + 92, sp + 40, rt::kSoleSite);
  const f64 step = rt::read32(cpu, fp + f::ground_or_air) != 0
                       ? ppc::frsp(ppc::fmul(kTwo, f32_at(cpu, a + attr::reel_step)))
                       : f32_at(cpu, a + attr::reel_step);
  call_with_floats(cpu, at::it_802BA194, {start, sp + 92, a}, {step});
  if (cpu.regs.gpr[3] != 0) {
    const u32 state = rt::read32(cpu, fp + f::motion_state_id);
    cpu.regs.gpr[3] = gobj;
    if (!in_grapple_state(state)) {
      call_from<kBody, at::it_802B7B84>(cpu, {gobj});
      return;
    }
    call_from<kBody, at::itKerrathGrapple_Logic53_PickedUp>(cpu, {gobj});
  }
  tether_segment_ops::chain_toward(cpu, ip, sp + 92, f32_at(cpu, fp + f::scale));
  grapple_anim_all(cpu, gobj);
}

void fn_802B8684(Cpu& cpu) { fn_802B8684_body(cpu, cpu.regs.gpr[3]); }

// State 5: the chain reeled in toward the hand a step a frame; once the
// last segment is being pulled the beam is marked, and removed the next frame.
void fn_802B8814_body(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 a = attributes(cpu, ip);
  const u32 fp = gobj_user_data(cpu, rt::read32(cpu, ip + item::owner));
  if (rt::read8(cpu, ip + grapple::reeled_in) != 0) {
    call_from<kBody, at::it_802B7B84>(cpu, {gobj});
    return;
  }
  const u32 sp = cpu.regs.gpr[1];
  const u32 start = rt::read32(cpu, ip + grapple::end_segment);
  grapple_attach_pos(cpu, start, sp + 96, sp + 44, rt::kSoleSite);
  call_with_floats(cpu, at::it_802BA2D8, {start, sp + 96, a}, {f32_at(cpu, a + attr::pull_step)});
  if (cpu.regs.gpr[3] != 0) {
    rt::write8(cpu, ip + grapple::reeled_in, 1);
    return;
  }
  tether_segment_ops::chain_toward(cpu, ip, sp + 96, f32_at(cpu, fp + f::scale));
  grapple_anim_all(cpu, gobj);
}

void fn_802B8814(Cpu& cpu) { fn_802B8814_body(cpu, cpu.regs.gpr[3]); }

// State 6: the tip stays where it caught while the fighter moves away and
// the chain pays out; torn down when the stage cuts the line, state 8 when
// all of it is out, else state 4 on the ground or 7 at the button in the air.
void fn_802B895C_body(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 a = attributes(cpu, ip);
  const u32 fp = gobj_user_data(cpu, rt::read32(cpu, ip + item::owner));
  const u32 sp = cpu.regs.gpr[1];
  grapple_attach_pos(cpu, rt::read32(cpu, ip + grapple::end_segment), sp + 92, sp + 40, rt::kSoleSite);
  if (grapple_line_blocked(cpu, rt::read32(cpu, ip + grapple::tip_segment), fp, sp + 92)) {
    call_from<kBody, at::ftCo_80090780>(cpu, {rt::read32(cpu, ip + item::owner)});
    call_from<kBody, at::it_802B7B84>(cpu, {gobj});
    return;
  }
  if (call_from<kBody, at::it_802B9FD4>(cpu, {rt::read32(cpu, ip + grapple::tip_segment), sp + 92, a}) != 0) {
    call_from<kBody, at::it_802BABB8>(cpu, {gobj});
    return;
  }
  tether_segment_ops::chain_toward(cpu, ip, sp + 92, f32_at(cpu, fp + f::scale));
  grapple_anim_all(cpu, gobj);
  if (rt::read32(cpu, fp + f::ground_or_air) != 1)
    call_from<kBody, at::it_802BAA58>(cpu, {gobj});
  else if ((rt::read32(cpu, fp + f::buttons_pressed) & 0x100) != 0)
    call_from<kBody, at::it_802BAB7C>(cpu, {gobj});
}

void fn_802B895C(Cpu& cpu) { fn_802B895C_body(cpu, cpu.regs.gpr[3]); }

// State 7: the fighter reeled in along the anchored beam; at its end it
// catches a free ledge in reach or jumps off, and the beam goes; state 4
// once the fighter is on the ground.
void fn_802B8B54_body(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 184);
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 a = attributes(cpu, ip);
  const u32 fp = gobj_user_data(cpu, rt::read32(cpu, ip + item::owner));
  const u32 special = rt::read32(cpu, fp + f::special_attrs);
  const u32 sp = cpu.regs.gpr[1];
  const u32 p = sp + 124;
  grapple_attach_pos(cpu, rt::read32(cpu, ip + grapple::end_segment), p, sp + 48, rt::kSoleSite);
  const u32 pos = fp + f::cur_pos;
  const f64 dx = ppc::fsubs(f32_at(cpu, pos), f32_at(cpu, p));
  const f64 dy = ppc::fsubs(f32_at(cpu, pos + 4), f32_at(cpu, p + 4));
  call_with_floats(cpu, at::it_802BA3BC,
                   {rt::read32(cpu, ip + grapple::end_segment), rt::read32(cpu, ip + grapple::tip_segment), p, a},
                   {f32_at(cpu, a + attr::reel_step)});
  const u32 done = cpu.regs.gpr[3];
  store_f32(cpu, pos, ppc::fadds(f32_at(cpu, p), dx));
  store_f32(cpu, pos + 4, ppc::fadds(f32_at(cpu, p + 4), dy));
  if (done != 0) {
    const u32 owner = rt::read32(cpu, ip + item::owner);
    if (call_from<kBody, at::ftCo_800C3A14>(cpu, {owner}) != 0 &&
        call_from<kBody, at::ft_80082E3C>(cpu, {rt::read32(cpu, ip + item::owner)}) == 0) {
      call_from<kBody, at::ftCliffCommon_80081370>(cpu, {rt::read32(cpu, ip + item::owner)});
    } else {
      rt::write32(cpu, fp + f::self_vel, 0);
      call_with_floats(cpu, at::ftCo_8009B390, {rt::read32(cpu, ip + item::owner)},
                       {f32_at(cpu, special + kLedgeJumpAttr)});
    }
    call_from<kBody, at::it_802B7B84>(cpu, {gobj});
    return;
  }
  tether_segment_ops::chain_toward(cpu, ip, p, f32_at(cpu, fp + f::scale));
  grapple_anim_all(cpu, gobj);
  if (rt::read32(cpu, fp + f::ground_or_air) != 1) call_from<kBody, at::it_802BAA58>(cpu, {gobj});
}

void fn_802B8B54(Cpu& cpu) { fn_802B8B54_body(cpu, cpu.regs.gpr[3]); }

// State 8: the fighter hangs from the anchored tip and moves with the hand's
// end of the chain; let go when the stage cuts the line or the hang time has
// run out, state 4 on the ground, 7 at the button.
void fn_802B8D38_body(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 168);
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 a = attributes(cpu, ip);
  const u32 fp = gobj_user_data(cpu, rt::read32(cpu, ip + item::owner));
  const u32 sp = cpu.regs.gpr[1];
  const u32 p = sp + 0x74, before = sp + 0x5C;
  const auto release = [&] {
    call_from<kBody, at::ftCo_80090780>(cpu, {rt::read32(cpu, ip + item::owner)});
    call_from<kBody, at::it_802B7B84>(cpu, {gobj});
  };
  grapple_attach_pos(cpu, rt::read32(cpu, ip + grapple::end_segment), p, sp + 0x28, rt::kSoleSite);
  if (grapple_line_blocked(cpu, rt::read32(cpu, ip + grapple::tip_segment), fp, p)) {
    release();
    return;
  }
  const u32 pos = fp + f::cur_pos;
  const f64 dx = ppc::fsubs(f32_at(cpu, pos), f32_at(cpu, p));
  const f64 dy = ppc::fsubs(f32_at(cpu, pos + 4), f32_at(cpu, p + 4));
  rt::guest_memmove(cpu, before, pos, 12);
  call_from<kBody, at::it_802BA5DC>(
      cpu, {rt::read32(cpu, ip + grapple::end_segment), rt::read32(cpu, ip + grapple::tip_segment), p, a});
  store_f32(cpu, pos, ppc::fadds(f32_at(cpu, p), dx));
  store_f32(cpu, pos + 4, ppc::fadds(f32_at(cpu, p + 4), dy));
  for (const u32 i : {0u, 4u}) {
    const f64 v =
        ppc::fadds(f32_at(cpu, fp + f::self_vel + i), ppc::fsubs(f32_at(cpu, pos + i), f32_at(cpu, before + i)));
    store_f32(cpu, fp + f::self_vel + i, v);
    store_f32(cpu, fp + f::pos_delta + i, v);
  }
  tether_segment_ops::chain_toward(cpu, ip, p, f32_at(cpu, fp + f::scale));
  grapple_anim_all(cpu, gobj);
  if (rt::read8(cpu, ip + grapple::mode) != 0 && (rt::read32(cpu, fp + f::buttons) & 0x40) != 0)
    store_f32(cpu, fp + kHangTime, ppc::fadds(f32_at(cpu, fp + kHangTime), 1.0));
  if (rt::read32(cpu, fp + f::ground_or_air) != 1) {
    call_from<kBody, at::it_802BAA58>(cpu, {gobj});
    return;
  }
  if ((rt::read32(cpu, fp + f::buttons_pressed) & 0x100) != 0) {
    call_from<kBody, at::it_802BAB7C>(cpu, {gobj});
    return;
  }
  const f64 t = f32_at(cpu, fp + kHangTime);
  store_f32(cpu, fp + kHangTime, ppc::fsubs(f32_at(cpu, fp + kHangTime), 1.0));
  if (fcmp_less_or_equal(cpu.regs, t, 0.0)) release();
}

void fn_802B8D38(Cpu& cpu) { fn_802B8D38_body(cpu, cpu.regs.gpr[3]); }

// A state's physics callback: the state's update stored for the fighter's side to run.
template <u32 Update>
void store_update(Cpu& cpu) {
  rt::write32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + grapple::update, Update);
}

// Which extra step a state request makes between the state change and the scale.
enum class Also : u8 { nothing, fighter_coll };

// Item_80268E5C (gobj, State, 2), the fighter's collision step when asked,
// then the item's scale from its owner's.
template <u32 State, Also Extra, u32 FrameSize>
void request_body(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, FrameSize);
  const u32 ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, State, kStateOptions});
  if constexpr (Extra == Also::fighter_coll)
    call_from<kBody, at::ftColl_8007AFF8>(cpu, {rt::read32(cpu, ip + grapple::fighter_gobj)});
  tether_segment_ops::scale_to_owner(cpu, gobj);
}

template <u32 State, Also Extra, u32 FrameSize>
void request(Cpu& cpu) {
  request_body<State, Extra, FrameSize>(cpu, cpu.regs.gpr[3]);
}

// The fire: the tip's starting velocity from r4, then state 1.
void it_802BAAE4_body(Cpu& cpu, u32 gobj, u32 velocity) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 ip = gobj_user_data(cpu, gobj);
  rt::guest_memmove(cpu, rt::read32(cpu, ip + grapple::tip_segment) + seg::velocity, velocity, 12);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 1, kStateOptions});
  tether_segment_ops::scale_to_owner(cpu, gobj);
}

void it_802BAAE4(Cpu& cpu) { it_802BAAE4_body(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]); }

// State 8, then the fighter's hang time from its kind's special attributes.
void it_802BABB8_body(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::it_802BABB8;
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 ip = gobj_user_data(cpu, gobj);
  const u32 fp = gobj_user_data(cpu, rt::read32(cpu, ip + item::owner));
  const u32 special = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + 4);
  call_from<kBody, at::Item_80268E5C>(cpu, {gobj, 8, kStateOptions});
  tether_segment_ops::scale_to_owner(cpu, gobj);
  const f64 hang = int_to_float<self>(cpu, 0, rt::read32(cpu, special + kHangTimeAttr), true);
  store_f32(cpu, fp + kHangTime, ppc::frsp(hang));
}

void it_802BABB8(Cpu& cpu) { it_802BABB8_body(cpu, cpu.regs.gpr[3]); }

// The current state's update run with the beam's GObj, when there is a beam and a state.
void it_802BAC80_body(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + ft_kerrath::grapple_item) == 0) return;
  const u32 ip = gobj_user_data(cpu, rt::read32(cpu, fp + ft_kerrath::grapple_item));
  if (rt::read32(cpu, ip + grapple::update) == 0) return;
  const u32 update = rt::read32(cpu, ip + grapple::update);
  cpu.regs.gpr[3] = rt::read32(cpu, fp + ft_kerrath::grapple_item);
  call_pointer_from<kBody>(cpu, update);
}

void it_802BAC80(Cpu& cpu) { it_802BAC80_body(cpu, cpu.regs.gpr[3]); }

// The beam torn down when there is one, else the three callback slots emptied.
void it_802BAC3C_body(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + ft_kerrath::grapple_item) != 0) {
    call_from<kBody, at::it_802B7B84>(cpu, {rt::read32(cpu, fp + ft_kerrath::grapple_item)});
    return;
  }
  for (const u32 slot : {f::cb_accessory_2, f::x21E0, f::cb_accessory_hitlag}) rt::write32(cpu, fp + slot, 0);
}

void it_802BAC3C(Cpu& cpu) { it_802BAC3C_body(cpu, cpu.regs.gpr[3]); }

// The fighter's hand-follow callback: the tip kept on the hand while the
// grab timer runs, else the chain paid out toward the hand and laid out.
void it_802BACC4_body(Cpu& cpu, u32 gobj) {
  const rt::Frame frame = rt::frame_enter(cpu, 176);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + ft_kerrath::grapple_item) == 0) return;
  const u32 ip = gobj_user_data(cpu, rt::read32(cpu, fp + ft_kerrath::grapple_item));
  const u32 a = attributes(cpu, ip);
  const u32 tip = rt::read32(cpu, ip + grapple::tip_segment);
  const u32 sp = cpu.regs.gpr[1];
  grapple_attach_pos(cpu, tip, sp + 0x8C, sp + 0x54, 0);
  if (call_from<kBody, at::it_802BA760>(cpu, {tip, sp + 0x8C, a, fp}) != 0) {
    place_tip_joint(cpu, ip, sp + 0x24, 1);
    return;
  }
  tether_segment_ops::chain_toward(cpu, ip, sp + 0x8C, f32_at(cpu, fp + f::scale));
}

void it_802BACC4(Cpu& cpu) { it_802BACC4_body(cpu, cpu.regs.gpr[3]); }

namespace rk = rt::return_kind;
constexpr Also kNone = Also::nothing, kColl = Also::fighter_coll;

constexpr Port kPorts[] = {
    {at::itKerrathGrapple_Logic53_Spawned, itKerrathGrapple_Logic53_Spawned, rk::none},
    {at::it_802B7160, it_802B7160, rk::none},
    {at::it_802B743C, it_802B743C, rk::none},
    {at::it_802B75FC, it_802B75FC, rk::r3},
    {at::it_802B7B84, it_802B7B84, rk::none},
    {at::it_802B7C18, it_802B7C18, rk::r3},
    {at::fn_802B7E34, fn_802B7E34, rk::none},
    {at::itKerrathgrapple_UnkMotion0_Phys, store_update<at::fn_802B7E34>, rk::none},
    {at::fn_802B805C, fn_802B805C, rk::none},
    {at::itKerrathgrapple_UnkMotion1_Phys, store_update<at::fn_802B805C>, rk::none},
    {at::fn_802B8384, fn_802B8384, rk::none},
    {at::itKerrathgrapple_UnkMotion2_Phys, store_update<at::fn_802B8384>, rk::none},
    {at::fn_802B8524, fn_802B8524, rk::none},
    {at::itKerrathgrapple_UnkMotion3_Phys, store_update<at::fn_802B8524>, rk::none},
    {at::fn_802B8684, fn_802B8684, rk::none},
    {at::itKerrathgrapple_UnkMotion4_Phys, store_update<at::fn_802B8684>, rk::none},
    {at::fn_802B8814, fn_802B8814, rk::none},
    {at::itKerrathgrapple_UnkMotion5_Phys, store_update<at::fn_802B8814>, rk::none},
    {at::fn_802B895C, fn_802B895C, rk::none},
    {at::itKerrathgrapple_UnkMotion6_Phys, store_update<at::fn_802B895C>, rk::none},
    {at::fn_802B8B54, fn_802B8B54, rk::none},
    {at::itKerrathgrapple_UnkMotion7_Phys, store_update<at::fn_802B8B54>, rk::none},
    {at::fn_802B8D38, fn_802B8D38, rk::none},
    {at::itKerrathgrapple_UnkMotion8_Phys, store_update<at::fn_802B8D38>, rk::none},
    {at::it_802B900C, follow<Drop::random_nudge, 96>, rk::none},
    {at::it_802B91C4, follow<Drop::fall, 72>, rk::none},
    {at::it_802B9328, it_802B9328, rk::r3},
    {at::it_802B99A0, it_802B99A0, rk::r3},
    {at::it_802B9CE8, it_802B9CE8, rk::none},
    {at::it_802B9FD4, it_802B9FD4, rk::r3},
    {at::it_802BA194, it_802BA194, rk::r3},
    {at::it_802BA2D8, it_802BA2D8, rk::r3},
    {at::it_802BA3BC, it_802BA3BC, rk::r3},
    {at::it_802BA5DC, it_802BA5DC, rk::none},
    {at::it_802BA760, it_802BA760, rk::r3},
    {at::itKerrathGrapple_Logic53_PickedUp, request<0, kNone, 40>, rk::none},
    {at::it_802BA9B8, request<3, kColl, 32>, rk::none},
    {at::it_802BAA08, request<2, kColl, 32>, rk::none},
    {at::it_802BAA58, request<4, kNone, 40>, rk::none},
    {at::it_802BAA94, request<5, kColl, 32>, rk::none},
    {at::it_802BAAE4, it_802BAAE4, rk::none},
    {at::it_802BAB40, request<6, kNone, 40>, rk::none},
    {at::it_802BAB7C, request<7, kNone, 40>, rk::none},
    {at::it_802BABB8, it_802BABB8, rk::none},
    {at::it_802BAC3C, it_802BAC3C, rk::none},
    {at::it_802BAC80, it_802BAC80, rk::none},
    {at::it_802BACC4, it_802BACC4, rk::none},
    {at::itKerrathGrapple_Logic53_EvtUnk, departing_owner_event::forget_departing_owner, rk::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itkerrathgrapple
