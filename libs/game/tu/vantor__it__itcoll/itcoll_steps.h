/*
 * Gives the item collision code its common ground: callees and data are named by guest address,
 * and records are reached as an address plus an offset instead of through host structs. A pass
 * starts from list_head, follows next_gobj until 0 and turns a GObj into its record with item_of
 * or gobj_user_data. Capsules are then filtered by reaches, and pairs by team_rule_applies, before
 * a collision routine is called. The shared functions take only the Cpu, so their arguments travel
 * in its guest registers.
 */
#pragma once
// What the item collision files share: the guest addresses, the record
// accessors, the list walks, and the ports one file calls in another.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/gobj.h"
#include "game/records/hit_capsule.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_it_itcoll {

namespace at {
// A function's address serves twice: as the target of a call, and as the Self argument of
// call_from when that function is the caller.
constexpr u32 it_8026F9A0 = 0x8026F9A0;
constexpr u32 it_8026F9AC = 0x8026F9AC;
constexpr u32 it_8026FA2C = 0x8026FA2C;
constexpr u32 it_8026FAC4 = 0x8026FAC4;
constexpr u32 it_8026FC00 = 0x8026FC00;
constexpr u32 it_8026FCF8 = 0x8026FCF8;
constexpr u32 it_8026FE68 = 0x8026FE68;
constexpr u32 it_802701BC = 0x802701BC;
constexpr u32 it_802703E8 = 0x802703E8;
constexpr u32 it_802706D0 = 0x802706D0;
constexpr u32 it_80270CD8 = 0x80270CD8;
constexpr u32 it_80270E30 = 0x80270E30;
constexpr u32 it_8027129C = 0x8027129C;
constexpr u32 it_8027137C = 0x8027137C;
constexpr u32 it_8027146C = 0x8027146C;
constexpr u32 it_802714C0 = 0x802714C0;
constexpr u32 it_80271508 = 0x80271508;
constexpr u32 it_80271534 = 0x80271534;
constexpr u32 it_80271590 = 0x80271590;
constexpr u32 it_8027163C = 0x8027163C;
constexpr u32 it_80271830 = 0x80271830;
constexpr u32 it_80271A58 = 0x80271A58;
constexpr u32 it_80271B60 = 0x80271B60;
constexpr u32 it_80271D2C = 0x80271D2C;
constexpr u32 it_80271F78 = 0x80271F78;
constexpr u32 it_802721B8 = 0x802721B8;
constexpr u32 it_80272280 = 0x80272280;
constexpr u32 it_80272298 = 0x80272298;
constexpr u32 it_802722B0 = 0x802722B0;
constexpr u32 it_80272304 = 0x80272304;
constexpr u32 it_8027236C = 0x8027236C;
constexpr u32 it_802723FC = 0x802723FC;
constexpr u32 it_80272460 = 0x80272460;

constexpr u32 lbColl_80005BB0 = 0x80005BB0;
constexpr u32 lbColl_80007AFC = 0x80007AFC;
constexpr u32 lbColl_80007ECC = 0x80007ECC;
constexpr u32 lbColl_8000805C = 0x8000805C;
constexpr u32 lbColl_80008248 = 0x80008248;
constexpr u32 lbColl_80008440 = 0x80008440;
constexpr u32 lbColl_CopyHitCapsule = 0x800084FC;
constexpr u32 lbColl_80008688 = 0x80008688;
constexpr u32 lbColl_80008820 = 0x80008820;
constexpr u32 lbColl_80008A5C = 0x80008A5C;
constexpr u32 lbColl_8000ACFC = 0x8000ACFC;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_RotateAboutUnitAxis = 0x8000D8F4;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftColl_80076808 = 0x80076808;
constexpr u32 ftCommon_8007F804 = 0x8007F804;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 ftLib_GetTeam = 0x80086EB4;
constexpr u32 ftLib_IsSamePlayer = 0x80086FD4;
constexpr u32 ft_80089228 = 0x80089228;
constexpr u32 ftCo_80098634 = 0x80098634;
constexpr u32 ftCo_CalcYScaledKnockback = 0x800CF594;
constexpr u32 gm_8016B0D4 = 0x8016B0D4;
constexpr u32 gm_8016B168 = 0x8016B168;
constexpr u32 itIsHeavy = 0x8026B2B4;
constexpr u32 it_802746F8 = 0x802746F8;
constexpr u32 it_8027B1F4 = 0x8027B1F4;
constexpr u32 it_8027B378 = 0x8027B378;
constexpr u32 it_8027B408 = 0x8027B408;
constexpr u32 it_8027B4A4 = 0x8027B4A4;
constexpr u32 it_8027B508 = 0x8027B508;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;

constexpr u32 it_803B8560 = 0x803B8560;
constexpr u32 it_803F1384 = 0x803F1384;
constexpr u32 Item_804A0CCC = 0x804A0CCC;
constexpr u32 it_804A0E70 = 0x804A0E70;
constexpr u32 Fighter_804D6524 = 0x804D6524;
constexpr u32 it_804D6D18 = 0x804D6D18;
constexpr u32 it_804D6D1C = 0x804D6D1C;
constexpr u32 it_804D6D28 = 0x804D6D28;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

namespace it = item;
namespace hc = hit_capsule;
namespace ft = fighter;

// Guest texts and constants of the unit.
namespace data {
constexpr u32 kSourceFile = 0x803F1378;
constexpr u32 kExpression = 0x804D5170;
constexpr u32 kFullLogFormat = 0x803F1360;
constexpr u32 kHurtboxCountFormat = 0x803F13C8;
constexpr u32 kNoJointTableFormat = 0x803F13DC;
constexpr u32 kSphereCountFormat = 0x803F13F4;
constexpr u32 kJointFile = 0x804D5174;
constexpr u32 kNullJoint = 0x804D517C;
constexpr u32 kSignThreshold = 0x804DC6C8;  // also the zero of the turned points
// Bias for signed words turned into floats: the word is stored with its top bit flipped below a
// high word of 0x43300000, and subtracting this double leaves the number. kUnsignedBias does the
// same for words stored unflipped.
constexpr u32 kSignedBias = 0x804DC6D0;
// Directions stored with a hit: an item gets A when it stands at the greater x of the two, B
// otherwise, unless a fast attacking item's velocity decides. it_80270E30 also starts its largest
// knockback from A, so changing the value moves that floor too.
constexpr u32 kDirectionA = 0x804DC6DC;
constexpr u32 kDirectionB = 0x804DC6E0;
constexpr u32 kGrowthScale = 0x804DC6E8;
constexpr u32 kUnsignedBias = 0x804DC6F0;
constexpr u32 kAngleRange = 0x804DC6F8;
}  // namespace data

inline constexpr u32 kItemLink = 0x24;     // items' process link, 9, as a word offset
inline constexpr u32 kFighterLink = 0x20;  // fighters' process link, 8
inline constexpr u32 kLogCapacity = 15;
inline constexpr u32 kFighterHitboxSize = 0x138;
inline constexpr u32 kFighterHurtboxSize = 0x4C;
// Capsules with this hit_param_b are the ones it_802701BC tests; it_802703E8 skips them, and
// it_802706D0 keeps an item's own out of its clash candidates.
inline constexpr u32 kElementNoClash = 8;
inline constexpr u32 kElementMarking = 11;
inline constexpr u32 kClashEffect = 1052;

inline u32 item_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
inline u32 common_data(Cpu& cpu) { return word(cpu, at::it_804D6D28); }
// The global holds a pointer to the table of list heads, so two loads are needed; `link` is a byte
// offset into that table, not an index.
inline u32 list_head(Cpu& cpu, u32 link) { return word(cpu, word(cpu, at::TUL_GObjPLinkHead) + link); }
inline u32 next_gobj(Cpu& cpu, u32 gobj) { return word(cpu, gobj + tul_gobj::p_next); }
inline u32 hitbox(u32 item, u32 i) { return item + it::hitboxes + it::kHitboxSize * i; }
inline u32 hurtbox(u32 item, u32 i) { return item + it::hurtboxes + it::kHurtboxSize * i; }
// One byte for each own hitbox, 0 to 3. it_802706D0 rewrites all four for each pair it counts, so
// they describe only the latest such pair.
inline u32 candidate_flag(u32 i) { return at::it_804D6D1C + i; }

// The capsule reaches a target whose situation word is `situation`: bit
// 0x20 of +0x40 for 1 (air), bit 0x10 for 0 (ground), in that order.
inline bool reaches(Cpu& cpu, u32 capsule, u32 situation) {
  // Situations other than 0 and 1 are out of reach whatever the bits: 0x30 covers air and ground,
  // yet a situation of 2 gives false. Fighters pass ground_or_air here, items coll_mode.
  const u8 bits = rt::read8(cpu, capsule + 0x40);
  return ((bits & 0x20) && situation == 1) || ((bits & 0x10) && situation == 0);
}

// fctiwz of a capsule's damage as a word.
inline i32 whole_damage(Cpu& cpu, u32 capsule) { return ppc::truncate_to_i32(f32_at(cpu, capsule + hc::damage)); }

// Same-team test of the item collision passes: only in a team match
// (gm_8016B168) that is not gm_8016B0D4's kind.
template <u32 Self, u32 K = rt::kSoleSite>
inline bool team_rule_applies(Cpu& cpu) {
  // The second question is asked only after a nonzero first answer, so outside a team match one
  // guest call is made and not two.
  if (call_from<Self, at::gm_8016B168, K>(cpu) == 0) return false;
  return call_from<Self, at::gm_8016B0D4, K>(cpu) == 0;
}

// victims.cpp
void it_8026F9A0(Cpu& cpu);
// Callers load r3 with the attacker's kind (1 fighter, 2 item), r4 with the attacker, r5 with its
// capsule, r6 with the item hit and r7 with the touched hurtbox.
void it_8026F9AC(Cpu& cpu);
void it_8026FA2C(Cpu& cpu);
void it_8026FAC4(Cpu& cpu);
void it_8026FC00(Cpu& cpu);
void it_8026FCF8(Cpu& cpu);
void it_8026FE68(Cpu& cpu);
// detection.cpp
void it_802701BC(Cpu& cpu);
void it_802703E8(Cpu& cpu);
// item_hits.cpp
void it_802706D0(Cpu& cpu);
// Belongs after the passes that log hits, since it reads their events and the hit_damage_sum they
// fill.
void it_80270E30(Cpu& cpu);
// capsules.cpp
void it_80270CD8(Cpu& cpu);
void it_8027129C(Cpu& cpu);
void it_8027137C(Cpu& cpu);
void it_8027146C(Cpu& cpu);
void it_802714C0(Cpu& cpu);
void it_80271508(Cpu& cpu);
void it_80271534(Cpu& cpu);
void it_80271590(Cpu& cpu);
void it_8027163C(Cpu& cpu);
void it_80272304(Cpu& cpu);
void it_8027236C(Cpu& cpu);
void it_802723FC(Cpu& cpu);
void it_80272460(Cpu& cpu);
// push.cpp
void it_80271830(Cpu& cpu);
void it_80271A58(Cpu& cpu);
void it_80271B60(Cpu& cpu);
void it_80271D2C(Cpu& cpu);
void it_80271F78(Cpu& cpu);
void it_802721B8(Cpu& cpu);
void it_80272280(Cpu& cpu);
void it_80272298(Cpu& cpu);
void it_802722B0(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_it_itcoll
