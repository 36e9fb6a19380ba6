#pragma once
// What the Wembel's files share: the guest addresses, its variables and
// attribute block, and the step sequences its guest code repeats inline (the
// turned-over box, the state-0 entry, the walk entries, the fall from a
// surface).
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_it_kinds_itwembel {

namespace at {
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 mpColl_8004C750 = 0x8004C750;
constexpr u32 ftLib_FindNearestOpponent = 0x8008627C;
constexpr u32 ftLib_GetPos = 0x80086644;
constexpr u32 ftCo_800C78B0 = 0x800C78B0;
constexpr u32 ftCo_800C7B0C = 0x800C7B0C;
constexpr u32 ftCo_800C7C60 = 0x800C7C60;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026AE84 = 0x8026AE84;
constexpr u32 it_8026B684 = 0x8026B684;
constexpr u32 it_8026D564 = 0x8026D564;
constexpr u32 it_8026D5CC = 0x8026D5CC;
constexpr u32 it_8026D6F4 = 0x8026D6F4;
constexpr u32 it_8026D8A4 = 0x8026D8A4;
constexpr u32 it_8026DA08 = 0x8026DA08;
constexpr u32 it_8026E414 = 0x8026E414;
constexpr u32 it_8026E71C = 0x8026E71C;
constexpr u32 it_80271590 = 0x80271590;
constexpr u32 it_80272860 = 0x80272860;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80272CC0 = 0x80272CC0;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80274ECC = 0x80274ECC;
constexpr u32 it_80274F28 = 0x80274F28;
constexpr u32 it_8027542C = 0x8027542C;
constexpr u32 it_80275258 = 0x80275258;
constexpr u32 it_80275270 = 0x80275270;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_80275D5C = 0x80275D5C;
constexpr u32 it_80276214 = 0x80276214;
constexpr u32 it_802762B0 = 0x802762B0;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_802762D8 = 0x802762D8;
constexpr u32 it_80276308 = 0x80276308;
constexpr u32 it_8027B5B0 = 0x8027B5B0;
constexpr u32 it_8027B730 = 0x8027B730;
constexpr u32 it_8027B964 = 0x8027B964;
constexpr u32 it_8027BA54 = 0x8027BA54;
constexpr u32 it_8027C0A8 = 0x8027C0A8;
constexpr u32 it_8027C0CC = 0x8027C0CC;
constexpr u32 it_8027C56C = 0x8027C56C;
constexpr u32 it_8027C794 = 0x8027C794;
constexpr u32 it_8027C79C = 0x8027C79C;
constexpr u32 it_8027C824 = 0x8027C824;
constexpr u32 it_2725_Logic9_Destroyed = 0x8027C8B0;
constexpr u32 it_8027C8D0 = 0x8027C8D0;
constexpr u32 it_8027CA7C = 0x8027CA7C;
constexpr u32 it_8027CAD8 = 0x8027CAD8;
constexpr u32 it_8027CB3C = 0x8027CB3C;
constexpr u32 it_8027CBA4 = 0x8027CBA4;
constexpr u32 it_802D9A2C = 0x802D9A2C;
constexpr u32 it_802D9B78 = 0x802D9B78;
constexpr u32 it_802D9BA8 = 0x802D9BA8;
constexpr u32 it_2725_Logic5_DmgReceived = 0x802D9CC4;
constexpr u32 it_802D9DDC = 0x802D9DDC;
constexpr u32 itWembel_UnkMotion0_Anim = 0x802D9E38;
constexpr u32 itWembel_UnkMotion0_Phys = 0x802D9E80;
constexpr u32 itWembel_UnkMotion0_Coll = 0x802D9EF4;
constexpr u32 itWembel_UnkMotion7_Anim = 0x802D9F9C;
constexpr u32 itWembel_UnkMotion7_Phys = 0x802D9FDC;
constexpr u32 itWembel_UnkMotion7_Coll = 0x802DA05C;
constexpr u32 it_802DA104 = 0x802DA104;
constexpr u32 itWembel_UnkMotion1_Anim = 0x802DA194;
constexpr u32 itWembel_UnkMotion1_Phys = 0x802DA1DC;
constexpr u32 itWembel_UnkMotion1_Coll = 0x802DA348;
constexpr u32 it_802DA4C0 = 0x802DA4C0;
constexpr u32 itWembel_UnkMotion2_Anim = 0x802DA550;
constexpr u32 itWembel_UnkMotion2_Phys = 0x802DA598;
constexpr u32 itWembel_UnkMotion2_Coll = 0x802DA730;
constexpr u32 it_802DA8D8 = 0x802DA8D8;
constexpr u32 it_802DA960 = 0x802DA960;
constexpr u32 it_802DAA10 = 0x802DAA10;
constexpr u32 itWembel_UnkMotion5_Anim = 0x802DAAD0;
constexpr u32 itWembel_UnkMotion5_Phys = 0x802DAAD8;
constexpr u32 itWembel_UnkMotion4_Coll = 0x802DAB48;
constexpr u32 itWembel_UnkMotion5_Coll = 0x802DAB84;
constexpr u32 it_802DABC0 = 0x802DABC0;
constexpr u32 itWembel_UnkMotion17_Anim = 0x802DAC20;
constexpr u32 itWembel_UnkMotion17_Phys = 0x802DAC98;
constexpr u32 itWembel_UnkMotion17_Coll = 0x802DACE4;
constexpr u32 it_802DAD18 = 0x802DAD18;
constexpr u32 itWembel_UnkMotion3_Anim = 0x802DAE0C;
constexpr u32 itWembel_UnkMotion3_Phys = 0x802DAE14;
constexpr u32 itWembel_UnkMotion3_Coll = 0x802DAE30;
constexpr u32 it_802DAE6C = 0x802DAE6C;
constexpr u32 itWembel_UnkMotion16_Anim = 0x802DAEA8;
constexpr u32 itWembel_UnkMotion16_Phys = 0x802DAFC8;
constexpr u32 itWembel_UnkMotion16_Coll = 0x802DAFCC;
constexpr u32 it_802DB074 = 0x802DB074;
constexpr u32 itWembel_UnkMotion8_Anim = 0x802DB0F0;
constexpr u32 itWembel_UnkMotion8_Phys = 0x802DB138;
constexpr u32 itWembel_UnkMotion8_Coll = 0x802DB2B0;
constexpr u32 it_802DB358 = 0x802DB358;
constexpr u32 it_802DB398 = 0x802DB398;
constexpr u32 itWembel_UnkMotion12_Anim = 0x802DB464;
constexpr u32 itWembel_UnkMotion12_Phys = 0x802DB500;
constexpr u32 itWembel_UnkMotion12_Coll = 0x802DB570;
constexpr u32 it_802DB5F0 = 0x802DB5F0;
constexpr u32 itWembel_UnkMotion9_Anim = 0x802DB670;
constexpr u32 itWembel_UnkMotion9_Phys = 0x802DB70C;
constexpr u32 itWembel_UnkMotion9_Coll = 0x802DB710;
constexpr u32 it_802DB74C = 0x802DB74C;
constexpr u32 itWembel_UnkMotion10_Anim = 0x802DB7CC;
constexpr u32 itWembel_UnkMotion10_Phys = 0x802DB868;
constexpr u32 itWembel_UnkMotion10_Coll = 0x802DB86C;
constexpr u32 it_802DB8A8 = 0x802DB8A8;
constexpr u32 itWembel_UnkMotion13_Anim = 0x802DB914;
constexpr u32 itWembel_UnkMotion13_Phys = 0x802DB95C;
constexpr u32 itWembel_UnkMotion13_Coll = 0x802DB9B8;
constexpr u32 it_802DB9F4 = 0x802DB9F4;
constexpr u32 it_802DBA68 = 0x802DBA68;
constexpr u32 it_802DBAF0 = 0x802DBAF0;
constexpr u32 itWembel_UnkMotion14_Anim = 0x802DBC68;
constexpr u32 itWembel_UnkMotion14_Phys = 0x802DBD3C;
constexpr u32 itWembel_UnkMotion14_Coll = 0x802DBD40;
constexpr u32 itWembel_UnkMotion15_Anim = 0x802DBD7C;
constexpr u32 itWembel_UnkMotion15_Phys = 0x802DBE50;
constexpr u32 itWembel_UnkMotion15_Coll = 0x802DBE54;
constexpr u32 itWembel_Logic5_PickedUp = 0x802DBE90;
constexpr u32 itWembel_UnkMotion18_Anim = 0x802DBED4;
constexpr u32 itWembel_UnkMotion18_Phys = 0x802DBF2C;
constexpr u32 it_2725_Logic5_Dropped = 0x802DBF30;
constexpr u32 itWembel_Logic5_Thrown = 0x802DC000;
constexpr u32 itWembel_UnkMotion19_Anim = 0x802DC050;
constexpr u32 itWembel_UnkMotion19_Phys = 0x802DC058;
constexpr u32 itWembel_UnkMotion19_Coll = 0x802DC088;
constexpr u32 it_802DC0AC = 0x802DC0AC;
constexpr u32 itWembel_UnkMotion6_Anim = 0x802DC114;
constexpr u32 itWembel_UnkMotion6_Phys = 0x802DC11C;
constexpr u32 itWembel_UnkMotion6_Coll = 0x802DC268;
constexpr u32 it_802DC310 = 0x802DC310;
constexpr u32 itWembel_UnkMotion20_Anim = 0x802DC370;
constexpr u32 itWembel_UnkMotion20_Phys = 0x802DC3B8;
constexpr u32 itWembel_UnkMotion20_Coll = 0x802DC3BC;
constexpr u32 it_802DC3DC = 0x802DC3DC;
constexpr u32 itWembel_UnkMotion21_Anim = 0x802DC43C;
constexpr u32 itWembel_UnkMotion21_Phys = 0x802DC444;
constexpr u32 itWembel_UnkMotion21_Coll = 0x802DC460;
constexpr u32 itWembel_Logic5_Destroyed = 0x802DC480;
constexpr u32 it_802DC4BC = 0x802DC4BC;
constexpr u32 TUL_Randi = 0x80380580;
// The shared zero vector, and the walking enemies' data block (its address
// is the word here).
constexpr u32 zero_vec = 0x803B86D8;
// The small-data constants the block-dispatched ceiling walk reads.
constexpr u32 kZero = 0x804DD600;
constexpr u32 kWallTurn = 0x804DD618;
constexpr u32 kStuckShare = 0x804DD61C;
}  // namespace at

namespace it = item;

// The Wembel's variables in the Item record, after the walking-enemy block.
namespace var {
constexpr u32 last_pos = 0xDF4;      // Vec3, the position after the last collision step
constexpr u32 surface = 0xE0C;       // s32: 1 clings to a ceiling, 0 stands on a floor
constexpr u32 target_side = 0xE10;   // s32: +1, -1, 0 none
constexpr u32 walk_counter = 0xE18;  // s32, frames to the next chance to wait
constexpr u32 stuck = 0xE1C;         // s32, frames in a row with almost no progress
constexpr u32 counter = 0xE20;       // s32, the current state's frame counter
constexpr u32 held = 0xE24;          // GObj of the target, then of the fighter caught
constexpr u32 hurt_copy = 0xE28;     // the copy of hurt capsule 0
}  // namespace var

// The Wembel's attribute block (kind data +4).
namespace attr {
constexpr u32 stats = 0x00;               // ptr: +0 s32 damage threshold, +4 f32 walking speed
constexpr u32 recover_frames = 0x04;      // s32
constexpr u32 first_rest_low = 0x08;      // s32
constexpr u32 first_rest_high = 0x0C;     // s32, exclusive
constexpr u32 search_interval = 0x18;     // s32
constexpr u32 reach_x = 0x1C;             // f32, truncated
constexpr u32 reach_x_waiting = 0x20;     // f32, truncated
constexpr u32 reach_y = 0x24;             // f32
constexpr u32 drop_reach_x = 0x28;        // f32
constexpr u32 drop_reach_y = 0x2C;        // f32
constexpr u32 launch_back = 0x30;         // f32, selector -1
constexpr u32 launch = 0x34;              // f32, other non-zero selectors
constexpr u32 let_go_frame = 0x38;        // f32
constexpr u32 wait_odds = 0x3C;           // s8
constexpr u32 hold_interval = 0x3D;       // s8
constexpr u32 hold_strength = 0x3E;       // s8
constexpr u32 release_params = 0x40;      // record, flag 0
constexpr u32 release_params_hit = 0x64;  // record, flag non-zero
constexpr u32 stats_threshold = 0x0, stats_speed = 0x4;
}  // namespace attr

constexpr u32 kRest = 0, kFloorWalk = 1, kCeilingWalk = 2, kRise = 3, kFall = 4, kDrop = 5, kRecoil = 6, kWait = 7,
              kLunge = 8, kCatchRight = 9, kCatchLeft = 10, kCatchAirRight = 11, kCatchAir = 12, kHold = 13,
              kLetGo = 14, kLetGoBack = 15, kLookAround = 16, kLand = 17, kCarried = 18, kThrown = 19, kDefeated = 20,
              kLaunched = 21;
constexpr u32 kCeiling = 1;
constexpr u32 kWalkCounter = 60, kGiveUp = 120, kLungeFrames = 30;
constexpr u32 kCatchSound = 313, kReleaseSound = 314, kHoldSound = 315, kVolume = 127, kPan = 64;
constexpr u32 kReleaseJoint = 8;

inline u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
inline u32 attrs_of(Cpu& cpu, u32 ip) { return item::kind_attrs(cpu, ip); }
inline i32 s32_at(Cpu& cpu, u32 addr) { return i32(word(cpu, addr)); }
inline i32 s8_at(Cpu& cpu, u32 addr) { return i32(i8(rt::read8(cpu, addr))); }
inline f64 walk_speed(Cpu& cpu, u32 ip) {
  return f32_at(cpu, word(cpu, attrs_of(cpu, ip) + attr::stats) + attr::stats_speed);
}
inline u32 common_attrs(Cpu& cpu, u32 ip) { return word(cpu, ip + it::attrs); }
inline bool clings(Cpu& cpu, u32 ip) { return word(cpu, ip + var::surface) == kCeiling; }

// The single-precision difference, negated when below `zero`, as the guest
// makes an absolute value.
inline f64 distance(Cpu& cpu, f64 a, f64 b, f64 zero = 0.0) {
  const f64 d = ppc::fsubs(a, b);
  return fcmp_less(cpu.regs, d, zero) ? ppc::fneg(ppc::fsubs(a, b)) : d;
}

// Item_80268E5C (gobj, state, options) from the caller's K-th site of it.
template <u32 K = rt::kSoleSite>
inline void enter(Cpu& cpu, u32 gobj, u32 state, u32 options) {
  call_from<kBody, at::Item_80268E5C, K>(cpu, {gobj, state, options});
}

// The walking-enemy alignment step, floor form, with 0.0 and 5.0.
template <u32 K = rt::kSoleSite>
inline void align_to_floor(Cpu& cpu, u32 gobj) {
  call_with_floats(cpu, at::it_8027C0A8, {gobj}, {0.0, 5.0}, K);
}

// The velocity laid along the surface toward the facing.
inline void lay_along_surface(Cpu& cpu, u32 ip) {
  call_with_floats(cpu, at::it_8027C8D0, {ip + it::vel, ip + it::coll + 0x154}, {f32_at(cpu, ip + it::facing)});
}

// The collision box Item+0xC1C with its first two floats exchanged, in the
// 16-byte local at `local`, handed to it_80275D5C.
inline void turn_box_over(Cpu& cpu, u32 gobj, u32 ip, u32 local) {
  rt::guest_memmove(cpu, local, ip + it::xC1C, 16);
  set_word(cpu, local + 4, word(cpu, local));
  set_word(cpu, local, word(cpu, ip + it::xC1C + 4));
  call_from<kBody, at::it_80275D5C>(cpu, {gobj, local});
}

// The body of the state-0 entry, in the caller's frame; K numbers the
// caller's sites of these callees, KGround its sites of the ground step.
template <u32 K = rt::kSoleSite, u32 KGround = K>
inline void rest_steps(Cpu& cpu, u32 gobj) {
  call_from<kBody, at::it_8027CAD8, K>(cpu, {gobj});
  call_from<kBody, at::it_8026D5CC, KGround>(cpu, {gobj});
  align_to_floor<K>(cpu, gobj);
  call_from<kBody, at::it_80275270, K>(cpu, {gobj});
  enter<K>(cpu, gobj, kRest, 2);
}

// The body of the walk entries: speed along the facing (Ceiling: y zeroed
// before z), the counters, State with option bits 1; K numbers the caller's
// sites of these callees, KEnter its sites of the state change.
template <bool Ceiling, u32 K = rt::kSoleSite, u32 KEnter = K>
inline void walk_steps(Cpu& cpu, u32 gobj, u32 ip) {
  store_f32(cpu, ip + it::vel, ppc::fmuls(f32_at(cpu, ip + it::facing), walk_speed(cpu, ip)));
  if constexpr (Ceiling) {
    store_f32(cpu, ip + it::vel + 4, 0.0);
    store_f32(cpu, ip + it::vel + 8, 0.0);
  } else {
    store_f32(cpu, ip + it::vel + 8, 0.0);
    store_f32(cpu, ip + it::vel + 4, 0.0);
  }
  call_from<kBody, at::it_802756E0, K>(cpu, {gobj});
  set_word(cpu, ip + var::counter, word(cpu, attrs_of(cpu, ip) + attr::search_interval));
  set_word(cpu, ip + var::walk_counter, kWalkCounter);
  set_word(cpu, ip + var::stuck, 0);
  enter<KEnter>(cpu, gobj, Ceiling ? kCeilingWalk : kFloorWalk, 1);
}

// The body of the state-5 entry: a held fighter let go, airborne, the box
// turned back when clinging, the model upright, the counter cleared, no
// velocity, the drop. K numbers the caller's sites of the callees that it
// calls elsewhere too.
template <u32 K = rt::kSoleSite>
inline void drop_steps(Cpu& cpu, u32 gobj, u32 ip, u32 box_local) {
  call_from<kBody, at::it_802DBAF0>(cpu, {gobj, 1, 1});
  call_from<kBody, at::it_802762BC, K>(cpu, {ip});
  if (clings(cpu, ip)) turn_box_over(cpu, gobj, ip, box_local);
  call_with_floats(cpu, at::it_8027C56C, {gobj}, {0.0});
  set_word(cpu, ip + var::surface, 0);
  set_word(cpu, ip + var::counter, 0);
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  enter<K>(cpu, gobj, kDrop, 2);
}

// The body of the state-4 entry: airborne; when clinging the box turned back
// and the model upright; off the surface, no velocity, the fall.
inline void fall_steps(Cpu& cpu, u32 gobj, u32 ip, u32 box_local) {
  call_from<kBody, at::it_802762BC>(cpu, {ip});
  if (clings(cpu, ip)) {
    turn_box_over(cpu, gobj, ip, box_local);
    call_with_floats(cpu, at::it_8027C56C, {gobj}, {0.0});
  }
  set_word(cpu, ip + var::surface, 0);
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  enter(cpu, gobj, kFall, 2);
}

// The ceiling step of a clinging Wembel: the collision record takes the
// position, one ceiling step, the position back, the contact line on a
// contact.
template <u32 K = rt::kSoleSite>
inline void ceiling_step(Cpu& cpu, u32 gobj, u32 ip) {
  const u32 coll = ip + it::coll;
  call_from<kBody, at::it_80276214, K>(cpu, {gobj});
  const u32 c = call_from<kBody, at::mpColl_8004C750, K>(cpu, {coll});
  set_word(cpu, ip + it::pos, word(cpu, coll + 4));
  set_word(cpu, ip + it::pos + 4, word(cpu, coll + 8));
  set_word(cpu, ip + it::pos + 8, word(cpu, coll + 0xC));
  if (c != 0) set_word(cpu, ip + it::contact_line, word(cpu, coll + 0x188));
}

// The ports that one file calls in another.
void it_802D9A2C(Cpu& cpu);
void it_802DBAF0(Cpu& cpu);
// The root joint turned by pi about z and the box marked to turn with it.
void turn_upside_down(Cpu& cpu, u32 gobj, u32 ip);
template <bool Ceiling>
void walk_entry(Cpu& cpu);
template <u32 State>
void ground_catch_entry(Cpu& cpu);
template <i32 Selector>
void let_go(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_it_kinds_itwembel
