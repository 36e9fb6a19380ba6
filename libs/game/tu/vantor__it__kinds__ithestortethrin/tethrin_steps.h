#pragma once
// What the tether's files share: the guest addresses, the tether's own item
// words and attribute block, the segment flags, the inlined steps the guest
// code repeats (the direction and placement of a segment, the anchor point,
// the owner's tether states and the owner-scale steps) and the ports that
// one file calls in another.
#include "game/flag_bit.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/item.h"
#include "game/records/tether_segment.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/square_root.h"
#include "game/shared/tether_segment_ops.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_ithestortethrin {

namespace at {
using namespace tether_segment_ops::at;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 mpColl_80041EE4 = 0x80041EE4;
constexpr u32 mpColl_SetECBSource_Fixed = 0x8004220C;
constexpr u32 mpColl_800471F8 = 0x800471F8;
constexpr u32 mpColl_8004B108 = 0x8004B108;
constexpr u32 mpCheckAllRemap = 0x800524DC;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
constexpr u32 mpGetSpeed = 0x800567C0;
constexpr u32 mpIsland_8005AB54 = 0x8005AB54;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftParts_GetBoneIndex = 0x8007500C;
constexpr u32 ftColl_8007AFF8 = 0x8007AFF8;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCliffCommon_80081370 = 0x80081370;
constexpr u32 ft_80082E3C = 0x80082E3C;
constexpr u32 ftCo_80090780 = 0x80090780;
constexpr u32 ftCo_8009B390 = 0x8009B390;
constexpr u32 ftCo_800C3A14 = 0x800C3A14;
constexpr u32 ftCo_800C3CC0 = 0x800C3CC0;
constexpr u32 Item_80268B18 = 0x80268B18;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 Item_8026AB54 = 0x8026AB54;
constexpr u32 it_8026B894 = 0x8026B894;
constexpr u32 it_80272F7C = 0x80272F7C;
constexpr u32 it_802A2418 = 0x802A2418;
constexpr u32 it_802A2568 = 0x802A2568;
constexpr u32 it_802A2B10 = 0x802A2B10;
constexpr u32 it_802A2BA4 = 0x802A2BA4;
constexpr u32 itHestortethrin_UnkMotion8_Anim = 0x802A2D88;
constexpr u32 fn_802A2E4C = 0x802A2E4C;
constexpr u32 itHestortethrin_UnkMotion0_Phys = 0x802A2ED0;
constexpr u32 it_802A2EE4 = 0x802A2EE4;
constexpr u32 itHestortethrin_UnkMotion1_Phys = 0x802A30FC;
constexpr u32 fn_802A3110 = 0x802A3110;
constexpr u32 itHestortethrin_UnkMotion2_Phys = 0x802A3240;
constexpr u32 it_802A3254 = 0x802A3254;
constexpr u32 itHestortethrin_UnkMotion3_Phys = 0x802A338C;
constexpr u32 fn_802A33A0 = 0x802A33A0;
constexpr u32 itHestortethrin_UnkMotion4_Phys = 0x802A34EC;
constexpr u32 it_802A3500 = 0x802A3500;
constexpr u32 itHestortethrin_UnkMotion5_Phys = 0x802A361C;
constexpr u32 it_802A3630 = 0x802A3630;
constexpr u32 itHestortethrin_UnkMotion6_Phys = 0x802A3814;
constexpr u32 it_802A3828 = 0x802A3828;
constexpr u32 itHestortethrin_UnkMotion7_Phys = 0x802A39E8;
constexpr u32 it_802A39FC = 0x802A39FC;
constexpr u32 itHestortethrin_UnkMotion8_Phys = 0x802A3C84;
constexpr u32 it_802A44CC = 0x802A44CC;
constexpr u32 it_802A4758 = 0x802A4758;
constexpr u32 it_802A49B0 = 0x802A49B0;
constexpr u32 it_802A4BFC = 0x802A4BFC;
constexpr u32 it_802A5320 = 0x802A5320;
constexpr u32 it_802A5770 = 0x802A5770;
constexpr u32 it_802A5AE0 = 0x802A5AE0;
constexpr u32 it_802A5E28 = 0x802A5E28;
constexpr u32 it_802A5FE0 = 0x802A5FE0;
constexpr u32 it_802A6474 = 0x802A6474;
constexpr u32 it_802A678C = 0x802A678C;
constexpr u32 it_802A6944 = 0x802A6944;
constexpr u32 it_802A6A78 = 0x802A6A78;
constexpr u32 it_802A6F80 = 0x802A6F80;
constexpr u32 it_802A7384 = 0x802A7384;
constexpr u32 itHestorTethrin_Logic20_PickedUp = 0x802A7688;
constexpr u32 it_802A76EC = 0x802A76EC;
constexpr u32 it_802A7764 = 0x802A7764;
constexpr u32 it_802A77DC = 0x802A77DC;
constexpr u32 it_802A7840 = 0x802A7840;
constexpr u32 it_802A78B8 = 0x802A78B8;
constexpr u32 it_802A793C = 0x802A793C;
constexpr u32 it_802A79A0 = 0x802A79A0;
constexpr u32 it_802A7A04 = 0x802A7A04;
constexpr u32 it_802A7AAC = 0x802A7AAC;
constexpr u32 it_802A7AF0 = 0x802A7AF0;
constexpr u32 it_802A7B34 = 0x802A7B34;
constexpr u32 it_802A7D40 = 0x802A7D40;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 GObj_InitUserData = 0x80390B68;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 it_803B8650 = 0x803B8650;
constexpr u32 it_804D6D48 = 0x804D6D48;
constexpr u32 TUL_GObj_JObjKind = 0x804D7849;
}  // namespace at

namespace seg = tether_segment;

// The tether's words of the Item record.
namespace var {
constexpr u32 tip = 0xDD4;               // ptr segment, the leading segment (made last)
constexpr u32 base = 0xDD8;              // ptr segment, the hand-end segment (made first)
constexpr u32 owner = 0xDDC;             // GObj of the fighter that fired it; 0 once it went away
constexpr u32 tip_joint = 0xDE0;         // the leading segment's joint
constexpr u32 step_fn = 0xDE4;           // guest address of the current state's procedure; 0 none
constexpr u32 reel_in_finished = 0xDE8;  // u8
}  // namespace var

// The tether attribute block (kind data +4); the creation writes the derived
// words at every spawn.
namespace attr {
constexpr u32 rebound_factor = 0x00;
constexpr u32 spacing_weight = 0x08;
constexpr u32 base_count = 0x0C;  // s32
constexpr u32 base_spacing = 0x10;
constexpr u32 base_34 = 0x14;
constexpr u32 base_38 = 0x18;
constexpr u32 base_gravity = 0x1C;
constexpr u32 base_reel_in = 0x20;
constexpr u32 base_capture = 0x24;
constexpr u32 base_decel = 0x28;
constexpr u32 count = 0x2C;    // s32, derived
constexpr u32 spacing = 0x30;  // derived
constexpr u32 x34 = 0x34;
constexpr u32 x38 = 0x38;
constexpr u32 gravity = 0x3C;
constexpr u32 reel_in = 0x40;
constexpr u32 capture = 0x44;
constexpr u32 decel = 0x48;
constexpr u32 length_factor = 0x4C;
constexpr u32 length_factor_360 = 0x50;
constexpr u32 odd_model = 0x54;
constexpr u32 even_model = 0x58;
constexpr u32 tip_model = 0x5C;
}  // namespace attr

constexpr FlagBit kExtended{seg::flags, seg::kExtended};
constexpr FlagBit kStageContact{seg::flags, seg::kStageContact};
constexpr FlagBit kContactSoundPlayed{seg::flags, seg::kContactSoundPlayed};

// Fighter words the tether reads and writes.
namespace ftw {
constexpr u32 tether_gobj = 0x2238;
constexpr u32 accessory = 0x21B4;
constexpr u32 accessory_2 = 0x21B8;
constexpr u32 interrupt = 0x21E0;
constexpr u32 hang_countdown = 0x2344;
constexpr u32 hold_joint = 0x8B0;  // of the parts table: entry 139's joint
constexpr u32 pressed = fighter::buttons_pressed;
}  // namespace ftw

constexpr u32 kAnchorBone = 49;
constexpr u32 kStateChangeOptions = 2;

inline u32 user_data(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
inline u32 attrs_of(Cpu& cpu, u32 ip) { return item::kind_attrs(cpu, ip); }
inline u32 owner_of(Cpu& cpu, u32 ip) { return user_data(cpu, word(cpu, ip + item::owner)); }

// The owner's tether action states: 360, 361, 212 and 214, each compared
// with the word read again.
inline bool is_tether_action_state(Cpu& cpu, u32 fp) {
  for (const i32 s : {360, 361, 212, 214})
    if (i32(word(cpu, fp + fighter::motion_state_id)) == s) return true;
  return false;
}

// The unit direction from b toward a written to out (each component of a and
// b read after the previous one of out is written), and their distance: the
// sum of squares fused. The plain form (a guest function of its own) rounds
// every product and sum.
// Some copies keep the root in a float slot of the caller's frame (slot, 0
// for none).
inline f64 segment_direction_length(Cpu& cpu, u32 a, u32 b, u32 out, bool fused = true, u32 slot = 0) {
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, out + i, ppc::fsubs(f32_at(cpu, a + i), f32_at(cpu, b + i)));
  const f64 x = f32_at(cpu, out), y = f32_at(cpu, out + 4), z = f32_at(cpu, out + 8);
  const f64 sq = fused ? ppc::fmadds(z, z, ppc::fmadds(x, x, ppc::fmuls(y, y)))
                       : ppc::fadds(ppc::fmuls(z, z), ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y)));
  const f64 len = slot != 0 ? guest_sqrtf_to_slot(cpu, sq, slot) : guest_sqrtf(sq);
  f64 inv = 0.0;
  if (!fcmp_equal(cpu.regs, len, 0.0)) inv = ppc::frsp(ppc::fdiv(1.0, len));
  for (u32 i = 0; i < 12; i += 4) store_f32(cpu, out + i, ppc::fmuls(f32_at(cpu, out + i), inv));
  return len;
}

// dest := base + dir * dist, component by component with one fused step
// each (the direction is frA); the distance word is read again for each.
inline void segment_place_along(Cpu& cpu, u32 dest, u32 base, u32 dir, u32 dist) {
  for (u32 i = 0; i < 12; i += 4)
    store_f32(cpu, dest + i, ppc::fmadds(f32_at(cpu, dir + i), f32_at(cpu, dist), f32_at(cpu, base + i)));
}

// The anchor joint's matrix brought up to date when it counts as dirty.
inline void setup_matrix_if_dirty(Cpu& cpu, u32 joint, u32 site) {
  if (joint != 0 && jobj_mtx_dirty_flag(cpu, joint))
    call_at_site(cpu, jobj_calls::TUL_JObjSetupMatrixSub, site, {joint});
}

// m := the translation by (0, 0, it_804D6D48), the scratch of the anchor
// point's computations.
inline void anchor_offset_matrix(Cpu& cpu, u32 m, u32 site) {
  call_at_site(cpu, at::PSMTXIdentity, site, {m});
  store_f32(cpu, m + 0x0C, 0.0);
  store_f32(cpu, m + 0x1C, 0.0);
  store_f32(cpu, m + 0x2C, f32_at(cpu, at::it_804D6D48));
}

// The anchor point of a segment's chain: (0, 0, it_804D6D48) in the anchor
// joint's world frame, through the matrix m in the caller's frame, copied
// to t. `site` numbers the callees' calls in the caller.
inline void segment_anchor_point(Cpu& cpu, u32 segment, u32 t, u32 m, u32 site = rt::kSoleSite) {
  anchor_offset_matrix(cpu, m, site);
  setup_matrix_if_dirty(cpu, word(cpu, segment + seg::anchor_joint), site);
  call_at_site(cpu, at::PSMTXConcat, site, {word(cpu, segment + seg::anchor_joint) + tul_jobj::mtx, m, m});
  set_word(cpu, t, word(cpu, m + 0x0C));
  set_word(cpu, t + 4, word(cpu, m + 0x1C));
  set_word(cpu, t + 8, word(cpu, m + 0x2C));
}

// The owner-scale steps: the item's scale := the owner's scale times the
// kind's factor, given to the root joint; nothing without an owner record.
inline void scale_to_owner_steps(Cpu& cpu, u32 gobj) {
  const u32 joint = gobj_object(cpu, gobj), ip = user_data(cpu, gobj);
  const u32 fp = owner_of(cpu, ip);
  if (fp == 0) return;
  const f64 s = ppc::fmuls(f32_at(cpu, fp + fighter::scale), f32_at(cpu, word(cpu, ip + item::attrs) + 0x60));
  store_f32(cpu, ip + item::scale, s);
  call_with_floats(cpu, at::it_80272F7C, {joint}, {f32_at(cpu, ip + item::scale)});
}

inline void move_by_velocity(Cpu& cpu, u32 s) {
  for (u32 i = 0; i < 12; i += 4)
    store_f32(cpu, s + seg::position + i,
              ppc::fadds(f32_at(cpu, s + seg::position + i), f32_at(cpu, s + seg::velocity + i)));
}

inline void set_extended(Cpu& cpu, u32 s, bool on) { rt::write_bits(cpu, s, 0, seg::extended_bit, 1, on ? 1 : 0); }

// A newly placed segment's collision history starts where it is.
inline void history_at_position(Cpu& cpu, u32 s) {
  rt::guest_memmove(cpu, s + seg::coll_position, s + seg::position, 12);
  rt::guest_memmove(cpu, s + seg::coll_prev_position, s + seg::coll_position, 12);
}

// The history of a moving segment advanced to its position.
inline void advance_history_steps(Cpu& cpu, u32 s) {
  rt::guest_memmove(cpu, s + seg::coll_prev_position, s + seg::coll_position, 12);
  rt::guest_memmove(cpu, s + seg::coll_position, s + seg::position, 12);
}

// The first deployed segment from the hand end (the leading one when none
// before it is), and the word after it.
struct FirstDeployed {
  u32 s, next;
};
inline FirstDeployed first_deployed(Cpu& cpu, u32 hand) {
  u32 s = hand, nx = word(cpu, hand + seg::to_tip);
  while (nx != 0 && !flag(cpu, s, kExtended)) {
    s = nx;
    nx = word(cpu, nx + seg::to_tip);
  }
  return {s, nx};
}

// A segment carried by the moving stage line it rides, the line's speed
// written to `speed` in the caller's frame.
inline void ride_line_steps(Cpu& cpu, u32 s, u32 speed) {
  if (call_from<kBody, at::mpLib_80054ED8>(cpu, {word(cpu, s + seg::anchor_line)}) == 0) return;
  call_from<kBody, at::mpGetSpeed>(cpu, {word(cpu, s + seg::anchor_line), s + seg::position, speed});
  for (u32 i = 0; i < 12; i += 4)
    store_f32(cpu, s + seg::position + i, ppc::fadds(f32_at(cpu, s + seg::position + i), f32_at(cpu, speed + i)));
}

// The anchor point pulled back within the spacing of the segment last.
inline void clamp_anchor(Cpu& cpu, u32 p, u32 last, u32 a, u32 dir) {
  const f64 d = segment_direction_length(cpu, p, last + seg::position, dir);
  if (fcmp_greater(cpu.regs, d, f32_at(cpu, a + attr::spacing)))
    segment_place_along(cpu, p, last + seg::position, dir, a + attr::spacing);
}

// A joint given a whole world matrix m: the checked copy, the flags that keep
// it, and the marking of its descendants (joint_orient.cpp).
void jobj_write_matrix(Cpu& cpu, u32 joint, u32 m);
// The leading segment's joint given the anchor joint's matrix moved to the
// anchor point, m the scratch matrix in the caller's frame (chain_hold.cpp).
void lead_joint_to_anchor(Cpu& cpu, u32 lead, u32 m, u32 site = rt::kSoleSite);

// The follow steps' pieces (chain_follow.cpp).
void fall_and_move(Cpu& cpu, u32 s, u32 a);
void pull_within_spacing(Cpu& cpu, u32 s, u32 prev, u32 a, u32 dir);
void collide_in_chain(Cpu& cpu, u32 s, u32 a, u32 site = rt::kSoleSite);

// Ports that other files of the unit call directly.
void it_802A2B10(Cpu& cpu);
void it_802A3C98(Cpu& cpu);
void it_802A3D90(Cpu& cpu);
void it_802A3E50(Cpu& cpu);
void it_802A40D0(Cpu& cpu);
void it_802A42F4(Cpu& cpu);
void it_802A43B8(Cpu& cpu);
void it_802A43EC(Cpu& cpu);
void it_802A4420(Cpu& cpu);
void it_802A4454(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_it_kinds_ithestortethrin
