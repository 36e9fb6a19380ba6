// Fighter drawing: the render callback with its hidden, on-screen and camera
// tests, the debug shapes, the model with its lights, shake and kind extras,
// the reduced callback, and the walks that set the part groups of every
// fighter or switch their render callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/gobj.h"
#include "game/records/tul_jobj.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"

namespace korv::game::tu::u_vantor_ft_ftdrawcommon {
namespace {

namespace at {
constexpr u32 ftDrawCommon_8008051C = 0x8008051C;
constexpr u32 ftDrawCommon_800805C8 = 0x800805C8;
constexpr u32 ftDrawCommon_80080C28 = 0x80080C28;
constexpr u32 ftDrawCommon_80080E18 = 0x80080E18;
constexpr u32 ftDrawCommon_80081118 = 0x80081118;
constexpr u32 ftDrawCommon_80081140 = 0x80081140;
constexpr u32 ftDrawCommon_80081168 = 0x80081168;
constexpr u32 ftDrawCommon_80081200 = 0x80081200;

constexpr u32 lbColl_80009F54 = 0x80009F54;
constexpr u32 lbColl_8000A044 = 0x8000A044;
constexpr u32 lbColl_8000A1A8 = 0x8000A1A8;
constexpr u32 lbColl_8000A244 = 0x8000A244;
constexpr u32 lbColl_8000A460 = 0x8000A460;
constexpr u32 lbColl_8000A584 = 0x8000A584;
constexpr u32 lbColl_8000A78C = 0x8000A78C;
constexpr u32 lbColl_8000A95C = 0x8000A95C;
constexpr u32 lbColl_8000AB2C = 0x8000AB2C;
constexpr u32 lb_800117F4 = 0x800117F4;
constexpr u32 lb_80014770 = 0x80014770;
constexpr u32 lbGx_8001E2F8 = 0x8001E2F8;
constexpr u32 Camera_80031060 = 0x80031060;
constexpr u32 Camera_800310B8 = 0x800310B8;
constexpr u32 ftParts_800750C8 = 0x800750C8;
constexpr u32 ftCommon_8007F804 = 0x8007F804;
constexpr u32 ftLib_UpdateScreenVisibility = 0x80086A8C;
constexpr u32 ftLib_GetShakeOffset = 0x80087074;
constexpr u32 ftCo_8009F5AC = 0x8009F5AC;
constexpr u32 ftCo_8009F7F8 = 0x8009F7F8;
constexpr u32 ftCo_800B395C = 0x800B395C;
constexpr u32 ftCo_800C2600 = 0x800C2600;
constexpr u32 ftCo_800C8AF0 = 0x800C8AF0;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 PSMTXMultVec = 0x80342AA8;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_CObjGetInvViewingMtxPtr = 0x80369808;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 TUL_JObjDispAll = 0x803709DC;
constexpr u32 TUL_GObj_80390EB8 = 0x80390EB8;

constexpr u32 ftData_UnkMtxFunc0 = 0x803C20CC;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

namespace f = fighter;

// Guest data: the colours of the debug shapes, the base of the model's
// shake offset and the assertion texts of the joint translation.
namespace data {
constexpr u32 kPositionText = 0x803C0EB0;
constexpr u32 kGroundBoxColour = 0x804D3A88;
constexpr u32 kAirBoxColour = 0x804D3A8C;
constexpr u32 kGroundBox2Colour = 0x804D3A90;
constexpr u32 kSourceFile = 0x804D3A94;
constexpr u32 kNullJoint = 0x804D3A9C;
constexpr u32 kShakeBase = 0x804D8368;
constexpr u32 kRecordColourA = 0x804D836C;
constexpr u32 kRecordColourB = 0x804D8370;
}  // namespace data

constexpr JointHeaderTexts kJointTexts{data::kSourceFile, data::kNullJoint, 0};

// 0x20 / 4 = 8, so the fighters' list is the one at index 8 of the heads.
constexpr u32 kFighterLink = 0x20;  // fighters' process link, as a word offset of the list heads
constexpr u32 kHitCapsuleSize = 0x138;
constexpr u32 kHurtCapsuleSize = 0x4C;
constexpr u32 kCoinSphereSize = 0x2C;
constexpr u32 kDebugRecordSize = 0x28;
constexpr u32 kDynamicBoneSize = 0x18;
constexpr u32 kDynamicBoneRecord = 0x4;  // the drawn record of a dynamic-bone entry, after its word
constexpr u32 kCameraViewMtx = 0x54;
// The three boxes drawn over the size-proportional lengths.
constexpr u32 kGroundBox = f::scaled_lengths;
// The boxes follow each other at steps of 0x10 bytes, the two ground boxes first and the air box
// last.
constexpr u32 kGroundBox2 = f::scaled_lengths + 0x10;
constexpr u32 kAirBox = f::scaled_lengths + 0x20;

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
// Two reads: the small-data word holds the address of the array of list heads, and the head is
// then taken from that array. An empty list gives 0, which ends the walks at once.
u32 first_fighter(Cpu& cpu) {
  return rt::read32(cpu, rt::read32(cpu, sda_address(cpu, at::TUL_GObjPLinkHead)) + kFighterLink);
}
u32 next_gobj(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::p_next); }
// Adds in single precision and returns the raw bits, so that the sum can be stored with an integer
// write.
u32 single_bits(Cpu& cpu, u32 a, u32 b) { return ppc::stfs_bits(ppc::fadds(f32_at(cpu, a), f32_at(cpu, b))); }

// The model is left out while the fighter is hidden or its items hide it.
bool model_hidden(Cpu& cpu, u32 fp) { return flag(cpu, fp, f::is_hidden) || flag(cpu, fp, f::hide_items); }

// An identity matrix at `shift` whose translation is offset + base, behind
// the current camera's viewing matrix, into `out`.
template <u32 Self>
void shaken_view(Cpu& cpu, u32 shift, u32 out, u32 offset, u32 base) {
  const u32 camera = call_from<Self, at::TUL_CObjGetCurrent>(cpu);
  call_from<Self, at::PSMTXIdentity>(cpu, {shift});
  // The matrix has three rows of four floats, so the translation is the last column: row * 16 + 12
  // gives 0x0C, 0x1C and 0x2C. The identity has to be written first, or it would wipe these
  // values.
  rt::write32(cpu, shift + 0x0C, single_bits(cpu, offset, base));
  rt::write32(cpu, shift + 0x1C, single_bits(cpu, offset + 4, base + 4));
  rt::write32(cpu, shift + 0x2C, single_bits(cpu, offset + 8, base + 8));
  // The shift is the right-hand factor, so it moves the model before the camera's viewing matrix
  // is applied.
  call_from<Self, at::PSMTXConcat>(cpu, {camera + kCameraViewMtx, shift, out});
}

// Zero vectors at `base` and `offset` stored highest word first, then the
// shaken view at `shift` into `out`; 0 when the fighter does not shake.
template <u32 Self>
u32 shake_view_from_zero(Cpu& cpu, u32 gobj, u32 base, u32 offset, u32 shift, u32 out) {
  // The base is all zeros here, so the translation ends up equal to the shake offset. On the early
  // return `out` is left unwritten, which is why callers must use the returned value as the view
  // and not the buffer they passed.
  for (u32 a : {base + 8, base + 4, base, offset + 8, offset + 4, offset}) store_f32(cpu, a, 0.0);
  if (call_from<Self, at::ftLib_GetShakeOffset>(cpu, {gobj, offset}) == 0) return 0;
  shaken_view<Self>(cpu, shift, out, offset, base);
  return out;
}

void ftDrawCommon_8008051C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 out = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 120);
  // The stack pointer is read after the frame is entered, so the scratch areas fall inside it:
  // offset at 0x08, base at 0x14 and the 48-byte matrix from 0x20 to 0x50, within the 120 bytes
  // reserved.
  const u32 sp = r.gpr[1];
  r.gpr[3] = shake_view_from_zero<at::ftDrawCommon_8008051C>(cpu, gobj, sp + 0x14, sp + 0x08, sp + 0x20, out);
}

// Draws through the call at Target and notes whether anything was drawn.
template <u32 Target, u32 K = 0>
void draw(Cpu& cpu, bool& drawn, std::initializer_list<u32> args) {
  // `drawn` is only ever set here, never cleared, so one flag gathers the results of all the shape
  // helpers until ftDrawCommon_800805C8 tests it at the end.
  if (call_from<at::ftDrawCommon_800805C8, Target, K>(cpu, args) != 0) drawn = true;
}

template <u32 Target, u32 K = 0>
void draw_at_depth(Cpu& cpu, bool& drawn, u32 fp, std::initializer_list<u32> args, u32 value) {
  // The float argument goes in f1, apart from the integer ones in the list. `value` is an offset
  // into the fighter, not the number itself.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + value));
  draw<Target, K>(cpu, drawn, args);
}

template <u32 K>
u32 hurt_colour_mode(Cpu& cpu, u32 fp) {
  return call_from<at::ftDrawCommon_800805C8, at::ftCommon_8007F804, K>(cpu, {fp});
}

void draw_capsules(Cpu& cpu, u32 fp, u32 pass, bool& drawn) {
  for (u32 i = 0; i < 4; ++i)
    draw_at_depth<at::lbColl_80009F54>(cpu, drawn, fp, {fp + f::hitboxes + kHitCapsuleSize * i, pass}, f::scale);
  // Matters only in the last branch of the loop, where at least one of the two states is non-zero.
  // A body state of 1 with x1988 at 0 gives 1; a 2 in either one gives 2.
  const u32 pair = (rt::read32(cpu, fp + f::body_state) == 2 || rt::read32(cpu, fp + f::x1988) == 2) ? 2 : 1;
  for (u32 i = 0; i < rt::read8(cpu, fp + f::hurtbox_count); ++i) {
    const u32 h = fp + f::hurtboxes + kHurtCapsuleSize * i;
    // Asked for each hurtbox ahead of the branches, so the call is made once per box whichever way
    // the box is drawn.
    const u32 m = hurt_colour_mode<0>(cpu, fp);
    // Offset of the third float of the position, which draw_at_depth loads into f1.
    const u32 depth = f::cur_pos + 8;
    // The item effect is tested first and so overrides both states: the call gets a fixed 1 even
    // when `pair` is 2.
    if (flag(cpu, fp, f::item_effect_active))
      draw_at_depth<at::lbColl_8000A584, 0>(cpu, drawn, fp, {h, 1, pass, m}, depth);
    else if (rt::read32(cpu, fp + f::x1988) == 0 && rt::read32(cpu, fp + f::body_state) == 0)
      draw_at_depth<at::lbColl_8000A244>(cpu, drawn, fp, {h, pass, m}, depth);
    else
      draw_at_depth<at::lbColl_8000A584, 1>(cpu, drawn, fp, {h, pair, pass, m}, depth);
  }
  // The three bubbles are independent of one another, and a fighter with several of the flags set
  // gets several bubbles.
  const u32 depth = f::cur_pos + 8;
  if (flag(cpu, fp, f::state_flag_c))
    draw_at_depth<at::lbColl_8000A95C>(cpu, drawn, fp, {fp + f::reflect_bubble, pass, hurt_colour_mode<1>(cpu, fp)}, depth);
  if (flag(cpu, fp, f::state_flag_d))
    draw_at_depth<at::lbColl_8000AB2C>(cpu, drawn, fp, {fp + f::absorb_bubble, pass, hurt_colour_mode<2>(cpu, fp)}, depth);
  if (flag(cpu, fp, f::state_flag_h))
    draw_at_depth<at::lbColl_8000A78C>(cpu, drawn, fp, {fp + f::shield_bubble, pass, hurt_colour_mode<3>(cpu, fp)}, depth);
}

void draw_records(Cpu& cpu, u32 fp, u32 pass, bool& drawn) {
  for (u32 i = 0; i < rt::read8(cpu, fp + f::chain_sphere_count); ++i)
    draw<at::lbColl_8000A460>(cpu, drawn, {fp + f::chain_spheres + kDebugRecordSize * i, pass});
  // No frame is entered here: the two colour words live at 0xA8 and 0xAC of the caller's 216-byte
  // frame. This helper must therefore be called from ftDrawCommon_800805C8, or with a frame that
  // leaves those words free.
  const u32 sp = cpu.regs.gpr[1];
  for (u32 i = 0; i < rt::read32(cpu, fp + f::dynamic_bone_count); ++i) {
    // The call takes the colours by address, so they are copied to the stack again for each entry.
    // Whatever it might write there does not carry over to the next bone.
    rt::write32(cpu, sp + 0xAC, rt::read32(cpu, sda2_address(cpu, data::kRecordColourA)));
    rt::write32(cpu, sp + 0xA8, rt::read32(cpu, sda2_address(cpu, data::kRecordColourB)));
    const u32 entry = fp + f::dynamic_bones + kDynamicBoneSize * i;
    // The entry's leading word travels as a separate argument, while the pointer skips past it to
    // the record at +4.
    draw<at::lb_800117F4>(cpu, drawn, {entry + kDynamicBoneRecord, sp + 0xAC, sp + 0xA8, rt::read32(cpu, entry), pass});
  }
}

void draw_boxes(Cpu& cpu, u32 fp, u32 pass, bool& drawn) {
  const u32 pos = fp + f::cur_pos;
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
  // Zero means grounded and draws two boxes in different colours; any other value draws the single
  // air box.
  if (rt::read32(cpu, fp + f::ground_or_air) == 0) {
    draw<at::lbGx_8001E2F8, 0>(cpu, drawn, {fp + kGroundBox, pos, sda_address(cpu, data::kGroundBoxColour), pass});
    // f1 does not survive a call under the PowerPC convention, so the facing direction has to be
    // loaded again for the second box.
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::facing_dir));
    draw<at::lbGx_8001E2F8, 1>(cpu, drawn, {fp + kGroundBox2, pos, sda_address(cpu, data::kGroundBox2Colour), pass});
  } else {
    draw<at::lbGx_8001E2F8, 2>(cpu, drawn, {fp + kAirBox, pos, sda_address(cpu, data::kAirBoxColour), pass});
  }
}

// The part groups of a model pass, as (group, variant), from the K-th site on.
template <u32 Self, u32 K>
void set_part_groups(Cpu& cpu, u32 fp, const u32 (&groups)[4][2]) {
  // The four calls take site numbers K to K + 3, so a second use within the same function must
  // start at K + 4 or later.
  call_from<Self, at::ftParts_800750C8, K>(cpu, {fp, groups[0][0], groups[0][1]});
  call_from<Self, at::ftParts_800750C8, K + 1>(cpu, {fp, groups[1][0], groups[1][1]});
  call_from<Self, at::ftParts_800750C8, K + 2>(cpu, {fp, groups[2][0], groups[2][1]});
  call_from<Self, at::ftParts_800750C8, K + 3>(cpu, {fp, groups[3][0], groups[3][1]});
}

// The kind's own drawing after the model, with the viewing matrix used.
template <u32 Self>
void draw_kind_extras(Cpu& cpu, u32 gobj, u32 fp, u32 pass, u32 view) {
  // The table holds one guest function pointer per kind, four bytes each: kind 5 reads 0x803C20CC
  // + 20 = 0x803C20E0. A zero entry means that the kind has nothing of its own to draw.
  const u32 extra = rt::read32(cpu, at::ftData_UnkMtxFunc0 + 4 * rt::read32(cpu, fp + f::kind));
  if (extra != 0) {
    set_args(cpu, {gobj, pass, view});
    call_pointer_from<Self>(cpu, extra);
  }
  // These two calls are made for every kind, whether or not the table had an entry.
  call_from<Self, at::ftCo_800C8AF0>(cpu, {fp});
  call_from<Self, at::ftCo_8009F7F8>(cpu, {fp});
}

template <u32 Self, u32 K>
void draw_joint_tree(Cpu& cpu, u32 joint, u32 view, u32 pass) {
  // The pass number is turned into a display mask first, and the tree is then drawn with that
  // mask. A `view` of 0 means that no shaken matrix was built.
  const u32 mask = call_from<Self, at::TUL_GObj_80390EB8, K>(cpu, {pass});
  call_from<Self, at::TUL_JObjDispAll, K>(cpu, {joint, view, mask, 0});
}

void draw_model(Cpu& cpu, u32 gobj, u32 fp, u32 pass) {
  constexpr u32 self = at::ftDrawCommon_800805C8;
  rt::Regs& r = cpu.regs;
  // Groups 1 and 4 are put back to variant 0 here because part_pass leaves group 4 at variant 1
  // when it has run just before in camera mode 1.
  call_from<self, at::ftParts_800750C8, 0>(cpu, {fp, 1, 0});
  call_from<self, at::ftParts_800750C8, 1>(cpu, {fp, 4, 0});
  // Exactly one of groups 0 and 2 gets variant 1: group 2 if any of the three flags is set, group
  // 0 otherwise. Both are written in either branch, so the choice of an earlier draw never
  // lingers.
  if (flag(cpu, fp, f::dmg_countdown_a_active) || flag(cpu, fp, f::refraction_draw) ||
      flag(cpu, fp, f::dmg_countdown_b_active)) {
    call_from<self, at::ftParts_800750C8, 2>(cpu, {fp, 0, 0});
    call_from<self, at::ftParts_800750C8, 3>(cpu, {fp, 2, 1});
  } else {
    call_from<self, at::ftParts_800750C8, 4>(cpu, {fp, 2, 0});
    call_from<self, at::ftParts_800750C8, 5>(cpu, {fp, 0, 1});
  }
  call_from<self, at::ftCo_8009F5AC>(cpu, {fp});
  // The flags are set before the tree is drawn and record which kind of draw is under way. This
  // also clears the part-pass flag that a preceding part_pass has set.
  set_flag(cpu, fp, f::part_pass_drawn, false);
  set_flag(cpu, fp, f::model_drawn, true);
  set_flag(cpu, fp, f::reduced_draw, false);
  const u32 sp = r.gpr[1];
  // Unlike shake_view_from_zero, this path adds one guest constant to all three components, and
  // also fills the offset with it before asking for the shake.
  const u32 base = sda2_address(cpu, data::kShakeBase);
  const f64 base_value = f32_at(cpu, base);
  for (u32 a : {sp + 0x38, sp + 0x34, sp + 0x30}) store_f32(cpu, a, base_value);
  u32 view = 0;
  if (call_from<self, at::ftLib_GetShakeOffset>(cpu, {gobj, sp + 0x30}) != 0) {
    const u32 camera = call_from<self, at::TUL_CObjGetCurrent>(cpu);
    // Scratch areas in the 216-byte frame touch without overlapping: the shift matrix takes 0x48
    // to 0x78, the product 0x78 to 0xA8, and the colour words of draw_records start at 0xA8.
    const u32 shift = sp + 0x48;
    call_from<self, at::PSMTXIdentity>(cpu, {shift});
    store_f32(cpu, shift + 0x0C, ppc::fadds(f32_at(cpu, sp + 0x30), base_value));
    store_f32(cpu, shift + 0x1C, ppc::fadds(f32_at(cpu, sp + 0x34), base_value));
    store_f32(cpu, shift + 0x2C, ppc::fadds(f32_at(cpu, sp + 0x38), f32_at(cpu, base)));
    call_from<self, at::PSMTXConcat>(cpu, {camera + kCameraViewMtx, shift, sp + 0x78});
    view = sp + 0x78;
  }
  draw_joint_tree<self, 0>(cpu, gobj_object(cpu, gobj), view, pass);
  // Gets the same view as the joint tree, 0 included, so a kind's extras shake together with the
  // model.
  draw_kind_extras<self>(cpu, gobj, fp, pass, view);
}

void ftDrawCommon_800805C8(Cpu& cpu) {
  constexpr u32 self = at::ftDrawCommon_800805C8;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 pass = r.gpr[4];
  const u32 with_model = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 216);
  const u32 fp = fp_of(cpu, gobj);
  // Shared by all the shape draws below; it stays false when no shape flag is set or no call
  // reports having drawn.
  bool drawn = false;
  if (flag(cpu, fp, f::draw_capsules)) draw_capsules(cpu, fp, pass, drawn);
  if (flag(cpu, fp, f::draw_records)) draw_records(cpu, fp, pass, drawn);
  if (flag(cpu, fp, f::draw_cpu_shapes)) draw<at::ftCo_800B395C>(cpu, drawn, {gobj, pass});
  // Needs both flags: the debug switch alone draws nothing until an edge item has been caught.
  if (flag(cpu, fp, f::draw_edge_span) && flag(cpu, fp, f::edge_item_caught))
    draw<at::lb_80014770>(cpu, drawn, {fp + f::edge_span_prev, pass});
  if (flag(cpu, fp, f::draw_boxes)) draw_boxes(cpu, fp, pass, drawn);
  if (flag(cpu, fp, f::draw_push_capsule) && !flag(cpu, fp, f::state_flag_w))
    draw_at_depth<at::lbColl_8000A044>(cpu, drawn, fp, {fp + f::push_capsule, pass}, f::scale);
  if (flag(cpu, fp, f::draw_coin_spheres) && !flag(cpu, fp, f::coin_skip_frame)) {
    for (u32 i = 0; i < 2; ++i)
      draw_at_depth<at::lbColl_8000A1A8>(cpu, drawn, fp, {fp + f::coin_spheres + kCoinSphereSize * i, pass}, f::scale);
  }
  // The shape calls may have changed the graphics state behind the library's cached copy, so the
  // cache is dropped with all mask bits set before the model is drawn. Nothing is dropped when no
  // shape was drawn.
  if (drawn) call_from<self, at::TUL_StateInvalidate>(cpu, {u32(-1)});
  // Ends the whole callback, so the extra joint tree and the last call are skipped as well, while
  // the debug shapes above have already been drawn.
  if (!flag(cpu, fp, f::draw_model)) return;
  // A hidden fighter or a zero `with_model` leaves out only the model; the extra tree and the
  // final call below still run.
  if (!model_hidden(cpu, fp) && with_model != 0) draw_model(cpu, gobj, fp, pass);
  const u32 extra_tree = rt::read32(cpu, fp + f::x20A0);
  if (extra_tree != 0) draw_joint_tree<self, 1>(cpu, rt::read32(cpu, fp + f::x20A0), 0, pass);
  call_from<self, at::ftCo_800C2600>(cpu, {gobj, pass});
}

// Draws the model and extras without debug shapes or part passes. It has its own 192-byte frame,
// in which the final matrix runs from 0x70 to 0xA0.
void ftDrawCommon_80080C28(Cpu& cpu) {
  constexpr u32 self = at::ftDrawCommon_80080C28;
  constexpr u32 kGroups[4][2] = {{0, 0}, {2, 0}, {4, 0}, {1, 1}};
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 pass = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 192);
  const u32 sp = r.gpr[1];
  const u32 fp = fp_of(cpu, gobj);
  if (!flag(cpu, fp, f::draw_model)) return;
  // Refraction excludes the model here altogether, whereas draw_model still draws it with other
  // part groups.
  if (!model_hidden(cpu, fp) && !flag(cpu, fp, f::refraction_draw)) {
    call_from<self, at::ftCo_8009F5AC>(cpu, {fp});
    // The groups are touched only when the fighter's word for them is non-zero; otherwise the
    // model is drawn with whatever groups were set last.
    if (rt::read32(cpu, fp + f::part_groups_on) != 0) set_part_groups<self, 0>(cpu, fp, kGroups);
    set_flag(cpu, fp, f::part_pass_drawn, false);
    set_flag(cpu, fp, f::second_part_pass, false);
    // The reverse of draw_model, which sets `model_drawn` and clears `reduced_draw`; the pair
    // tells which of the two paths drew the fighter last.
    set_flag(cpu, fp, f::model_drawn, false);
    set_flag(cpu, fp, f::reduced_draw, true);
    const u32 view = shake_view_from_zero<self>(cpu, gobj, sp + 0x08, sp + 0x28, sp + 0x40, sp + 0x70);
    draw_joint_tree<self, 0>(cpu, gobj_object(cpu, gobj), view, pass);
    draw_kind_extras<self>(cpu, gobj, fp, pass, view);
  }
  // Outside the hidden test, so the extra tree is drawn even when the model is not, and with a
  // view of 0, so it takes no shake matrix.
  if (rt::read32(cpu, fp + f::x20A0) != 0) draw_joint_tree<self, 1>(cpu, rt::read32(cpu, fp + f::x20A0), 0, pass);
}

// Camera mode 1 with its own placement: the position from the point at
// +0x2350 through the inverse viewing matrix, copied to the root joint.
void place_from_view(Cpu& cpu, u32 gobj, u32 fp) {
  constexpr u32 self = at::ftDrawCommon_80080E18;
  const u32 joint = gobj_object(cpu, gobj);
  const u32 camera = call_from<self, at::Camera_800310B8>(cpu);
  const u32 inverse = call_from<self, at::TUL_CObjGetInvViewingMtxPtr>(cpu, {camera});
  // Multiplying by the inverse viewing matrix turns a point given relative to the camera into a
  // world position. The result overwrites the fighter's current position, and the joint is then
  // set from that same field, so the order of the two calls matters.
  call_from<self, at::PSMTXMultVec>(cpu, {inverse, fp + f::kind_ground_flag_2350, fp + f::cur_pos});
  set_joint_vector3<self, 0, 0>(cpu, kJointTexts, joint, tul_jobj::translate, fp + f::cur_pos, 916, 917,
                                data::kPositionText);
}

template <u32 K>
void part_pass(Cpu& cpu, u32 gobj, u32 fp, u32 pass, bool second, u32 matrix) {
  constexpr u32 self = at::ftDrawCommon_80080E18;
  // Group 4 is the one given variant 1 in this pass, while the other three are reset to 0.
  constexpr u32 kGroups[4][2] = {{0, 0}, {1, 0}, {2, 0}, {4, 1}};
  // Tested before anything is written, so a skipped pass leaves part groups and flags as they
  // were.
  if (!flag(cpu, fp, f::draw_model) || model_hidden(cpu, fp) || flag(cpu, fp, f::refraction_draw)) return;
  // Pass 0 uses sites 0 to 3 and pass 1 uses sites 4 to 7.
  set_part_groups<self, 4 * K>(cpu, fp, kGroups);
  set_flag(cpu, fp, f::part_pass_drawn, true);
  set_flag(cpu, fp, f::second_part_pass, second);
  const u32 joint = gobj_object(cpu, gobj);
  const u32 mask = call_from<self, at::TUL_GObj_80390EB8, K>(cpu, {pass});
  // `matrix` is a 48-byte buffer in the caller's frame. The call returns either that address or 0
  // when there is no shake, and only the returned value may be used as the view.
  const u32 view = call_from<self, at::ftDrawCommon_8008051C, K>(cpu, {gobj, matrix});
  call_from<self, at::TUL_JObjDispAll, K>(cpu, {joint, view, mask, 0});
}

void ftDrawCommon_80080E18(Cpu& cpu) {
  constexpr u32 self = at::ftDrawCommon_80080E18;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const u32 pass = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 160);
  const u32 sp = r.gpr[1];
  const u32 fp = fp_of(cpu, gobj);
  // Comes before the visibility call, so the on-screen state of a sleeping fighter is not updated
  // from here.
  if (flag(cpu, fp, f::is_sleeping)) return;
  if (call_from<self, at::ftLib_UpdateScreenVisibility>(cpu, {gobj}) == 0) return;
  const u32 mode = call_from<self, at::Camera_80031060>(cpu);
  if (mode == 1) {
    // Must precede the three draws, which use the root joint's translation. It also runs when the
    // next test returns, so the fighter is moved even if nothing is drawn.
    if (flag(cpu, fp, f::no_screen_track_state)) place_from_view(cpu, gobj, fp);
    if (rt::read32(cpu, fp + f::x05C8) == 0) return;
    // The model goes between two part passes. Each sets its groups and flags anew, since
    // draw_model changes both in between; `second` tells the passes apart. Their matrices, at 0x54
    // and 0x24, are 48 bytes each and so just meet without overlapping.
    part_pass<0>(cpu, gobj, fp, pass, false, sp + 0x54);
    call_from<self, at::ftDrawCommon_800805C8, 0>(cpu, {gobj, pass, 1});
    part_pass<1>(cpu, gobj, fp, pass, true, sp + 0x24);
  } else if (mode == 0) {
    set_flag(cpu, fp, f::second_part_pass, false);
    // The model is asked for only when x05C8 is zero, the opposite of mode 1, which needs it
    // non-zero. A fighter with x05C8 at 7 gets just its shapes and extra tree in mode 0 and its
    // model in mode 1. Any other camera mode draws nothing.
    call_from<self, at::ftDrawCommon_800805C8, 1>(cpu, {gobj, pass, rt::read32(cpu, fp + f::x05C8) == 0 ? 1u : 0u});
  }
}

// Every fighter of the list gets `callback` as its render callback.
void set_render_callbacks(Cpu& cpu, u32 callback) {
  // The links are only read, so the walk is not disturbed by the writes; an empty list changes
  // nothing.
  for (u32 g = first_fighter(cpu); g != 0; g = next_gobj(cpu, g)) rt::write32(cpu, g + tul_gobj::render_cb, callback);
}

// The value stored is the guest address of the callback, not a host function pointer, because the
// field lives in guest memory. The two functions here switch all fighters between the full and the
// reduced callback.
void ftDrawCommon_80081118(Cpu& cpu) { set_render_callbacks(cpu, at::ftDrawCommon_80080E18); }
void ftDrawCommon_80081140(Cpu& cpu) { set_render_callbacks(cpu, at::ftDrawCommon_80080C28); }

template <u32 Self>
void set_every_fighters_groups(Cpu& cpu, const u32 (&groups)[4][2]) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  for (u32 g = first_fighter(cpu); g != 0; g = next_gobj(cpu, g)) {
    const u32 fp = fp_of(cpu, g);
    // Fighters whose word is zero are passed over and keep their groups, the same condition as in
    // the reduced callback.
    if (rt::read32(cpu, fp + f::part_groups_on) != 0) set_part_groups<Self, 0>(cpu, fp, groups);
  }
}

void ftDrawCommon_80081168(Cpu& cpu) {
  // Gives variant 1 to group 0 and resets 1, 2 and 4, the same end state as draw_model reaches
  // when none of its three flags is set.
  constexpr u32 kGroups[4][2] = {{1, 0}, {2, 0}, {4, 0}, {0, 1}};
  set_every_fighters_groups<at::ftDrawCommon_80081168>(cpu, kGroups);
}

void ftDrawCommon_80081200(Cpu& cpu) {
  // Gives variant 1 to group 1 instead, with the same values as the reduced callback uses, so the
  // two tables should be changed together.
  constexpr u32 kGroups[4][2] = {{0, 0}, {2, 0}, {4, 0}, {1, 1}};
  set_every_fighters_groups<at::ftDrawCommon_80081200>(cpu, kGroups);
}

constexpr game::Port kPorts[] = {
    {at::ftDrawCommon_8008051C, ftDrawCommon_8008051C, rt::return_kind::r3},
    {at::ftDrawCommon_800805C8, ftDrawCommon_800805C8, rt::return_kind::none},
    {at::ftDrawCommon_80080C28, ftDrawCommon_80080C28, rt::return_kind::none},
    {at::ftDrawCommon_80080E18, ftDrawCommon_80080E18, rt::return_kind::none},
    {at::ftDrawCommon_80081118, ftDrawCommon_80081118, rt::return_kind::none},
    {at::ftDrawCommon_80081140, ftDrawCommon_80081140, rt::return_kind::none},
    {at::ftDrawCommon_80081168, ftDrawCommon_80081168, rt::return_kind::none},
    {at::ftDrawCommon_80081200, ftDrawCommon_80081200, rt::return_kind::none},
};
// The build fails unless the entries above rise by guest address, so a new port has to be inserted
// at its place in that order.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftdrawcommon
