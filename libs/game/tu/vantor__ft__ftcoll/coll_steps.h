#pragma once
// What the hit-detection unit's files share: the guest addresses they call
// and read, the hit fields of the fighter record by their roles, the damage
// logs, and the steps the guest compiled into several of its functions.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/hit_capsule.h"
#include "game/records/hurt_capsule.h"
#include "game/records/item.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "rt/bytes.h"

namespace korv::game::tu::u_vantor_ft_ftcoll {

namespace at {
constexpr u32 lbColl_80005BB0 = 0x80005BB0;
constexpr u32 lbColl_80007AFC = 0x80007AFC;
constexpr u32 lbColl_80007BCC = 0x80007BCC;
constexpr u32 lbColl_80007DD8 = 0x80007DD8;
constexpr u32 lbColl_80007ECC = 0x80007ECC;
constexpr u32 lbColl_8000805C = 0x8000805C;
constexpr u32 lbColl_80008248 = 0x80008248;
constexpr u32 lbColl_80008428 = 0x80008428;
constexpr u32 lbColl_80008434 = 0x80008434;
constexpr u32 lbColl_80008440 = 0x80008440;
constexpr u32 lbColl_CopyHitCapsule = 0x800084FC;
constexpr u32 lbColl_80008688 = 0x80008688;
constexpr u32 lbColl_80008820 = 0x80008820;
constexpr u32 lbColl_80008D30 = 0x80008D30;
constexpr u32 lbColl_8000ACFC = 0x8000ACFC;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 lbVector_Add = 0x8000D46C;
constexpr u32 lbVector_Diff = 0x8000D4F8;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ftColl_800765E0 = 0x800765E0;
constexpr u32 ftColl_800765F0 = 0x800765F0;
constexpr u32 ftColl_80076640 = 0x80076640;
constexpr u32 ftColl_80076764 = 0x80076764;
constexpr u32 ftColl_80076808 = 0x80076808;
constexpr u32 ftColl_800768A0 = 0x800768A0;
constexpr u32 ftColl_8007699C = 0x8007699C;
constexpr u32 ftColl_80076CBC = 0x80076CBC;
constexpr u32 ftColl_80076ED8 = 0x80076ED8;
constexpr u32 ftColl_80077464 = 0x80077464;
constexpr u32 ftColl_80077688 = 0x80077688;
constexpr u32 ftColl_80077970 = 0x80077970;
constexpr u32 ftColl_80077C60 = 0x80077C60;
constexpr u32 ftColl_80078384 = 0x80078384;
constexpr u32 ftColl_80078488 = 0x80078488;
constexpr u32 ftColl_800784B4 = 0x800784B4;
constexpr u32 ftColl_80078538 = 0x80078538;
constexpr u32 ftColl_8007861C = 0x8007861C;
constexpr u32 ftColl_80078710 = 0x80078710;
constexpr u32 ftColl_80078754 = 0x80078754;
constexpr u32 ftColl_800787B4 = 0x800787B4;
constexpr u32 ftColl_800788D4 = 0x800788D4;
constexpr u32 ftColl_8007891C = 0x8007891C;
constexpr u32 ftColl_80078998 = 0x80078998;
constexpr u32 ftColl_80078A2C = 0x80078A2C;
constexpr u32 ftColl_80078C70 = 0x80078C70;
constexpr u32 ftColl_8007925C = 0x8007925C;
constexpr u32 ftColl_80079AB0 = 0x80079AB0;
constexpr u32 ftColl_80079C70 = 0x80079C70;
constexpr u32 ftColl_80079EA8 = 0x80079EA8;
constexpr u32 ftColl_8007A06C = 0x8007A06C;
constexpr u32 ftColl_8007AB48 = 0x8007AB48;
constexpr u32 ftColl_8007AB80 = 0x8007AB80;
constexpr u32 ftColl_8007ABD0 = 0x8007ABD0;
constexpr u32 ftColl_8007AC68 = 0x8007AC68;
constexpr u32 ftColl_8007AC9C = 0x8007AC9C;
constexpr u32 ftColl_8007AD18 = 0x8007AD18;
constexpr u32 ftColl_8007AE80 = 0x8007AE80;
constexpr u32 ftColl_8007AEE0 = 0x8007AEE0;
constexpr u32 ftColl_8007AEF8 = 0x8007AEF8;
constexpr u32 ftColl_8007AF10 = 0x8007AF10;
constexpr u32 ftColl_8007AF28 = 0x8007AF28;
constexpr u32 ftColl_8007AF60 = 0x8007AF60;
constexpr u32 ftColl_8007AFC8 = 0x8007AFC8;
constexpr u32 ftColl_8007AFF8 = 0x8007AFF8;
constexpr u32 ftColl_8007B064 = 0x8007B064;
constexpr u32 ftColl_8007B0C0 = 0x8007B0C0;
constexpr u32 ftColl_8007B128 = 0x8007B128;
constexpr u32 ftColl_8007B1B8 = 0x8007B1B8;
constexpr u32 ftColl_CreateReflectHit = 0x8007B23C;
constexpr u32 ftColl_CreateAbsorbHit = 0x8007B2C4;
constexpr u32 ftColl_8007B320 = 0x8007B320;
constexpr u32 ftColl_8007B4E0 = 0x8007B4E0;
constexpr u32 ftColl_HurtboxInit = 0x8007B5AC;
constexpr u32 ftColl_8007B62C = 0x8007B62C;
constexpr u32 ftColl_8007B6A0 = 0x8007B6A0;
constexpr u32 ftColl_8007B6EC = 0x8007B6EC;
constexpr u32 ftColl_8007B760 = 0x8007B760;
constexpr u32 ftColl_8007B7A4 = 0x8007B7A4;
constexpr u32 ftColl_8007B7FC = 0x8007B7FC;
constexpr u32 ftColl_8007B868 = 0x8007B868;
constexpr u32 ftColl_8007B8A8 = 0x8007B8A8;
constexpr u32 ftColl_8007B8CC = 0x8007B8CC;
constexpr u32 ftColl_8007B8E8 = 0x8007B8E8;
constexpr u32 ftColl_GetWindOffsetVec = 0x8007B924;
constexpr u32 ftColl_8007BA0C = 0x8007BA0C;
constexpr u32 ftColl_8007BAC0 = 0x8007BAC0;
constexpr u32 ftColl_8007BBCC = 0x8007BBCC;
constexpr u32 ftColl_8007BC90 = 0x8007BC90;
constexpr u32 ftColl_8007BE3C = 0x8007BE3C;
constexpr u32 ftCo_CalcYScaledKnockback = 0x800CF594;
constexpr u32 ftCo_800DEEB8 = 0x800DEEB8;
constexpr u32 ft_80089228 = 0x80089228;
constexpr u32 pl_80037ECC = 0x80037ECC;
constexpr u32 Fighter_804D6524 = 0x804D6524;
constexpr u32 ft_80088080 = 0x80088080;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ftCo_800C0200 = 0x800C0200;
constexpr u32 ftCo_800C0694 = 0x800C0694;
constexpr u32 it_8026B588 = 0x8026B588;
constexpr u32 plStale_UpdateStaleMovesFromFighter = 0x8003722C;
constexpr u32 plStale_UpdateStaleMovesFromItem = 0x800373CC;
constexpr u32 pl_80038144 = 0x80038144;
constexpr u32 pl_8003D60C = 0x8003D60C;
constexpr u32 pl_8003EB30 = 0x8003EB30;
constexpr u32 pl_80041B08 = 0x80041B08;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftColl_80076444 = 0x80076444;
constexpr u32 ftColl_8007646C = 0x8007646C;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 Player_GetAttackRatio = 0x800338F4;
constexpr u32 Player_GetDefenseRatio = 0x800339E0;
constexpr u32 gm_8016B0D4 = 0x8016B0D4;
constexpr u32 gm_8016B168 = 0x8016B168;
constexpr u32 gm_8016B1C4 = 0x8016B1C4;
constexpr u32 gm_8016B248 = 0x8016B248;
constexpr u32 ftCo_800C0874 = 0x800C0874;
constexpr u32 ftCo_800C08A0 = 0x800C08A0;
constexpr u32 ftCo_800C0A28 = 0x800C0A28;
constexpr u32 ftCo_800C0B20 = 0x800C0B20;
constexpr u32 it_8026B1D4 = 0x8026B1D4;
constexpr u32 __cvt_fp2unsigned = 0x803228C0;
constexpr u32 ft_80459A68 = 0x80459A68;
constexpr u32 ftDevice_BuryThings = 0x80459A74;
constexpr u32 ft_80459A8C = 0x80459A8C;
constexpr u32 ft_804D6570 = 0x804D6570;
constexpr u32 ftDevice_BuryThingCount = 0x804D6574;
constexpr u32 ft_804D6578 = 0x804D6578;
constexpr u32 atanf = 0x80022E68;
constexpr u32 it_804D6D28 = 0x804D6D28;
constexpr u32 ftCommon_8007F804 = 0x8007F804;
constexpr u32 ftLib_IsSamePlayer = 0x80086FD4;
constexpr u32 it_8026FAC4 = 0x8026FAC4;
constexpr u32 it_8026FC00 = 0x8026FC00;
constexpr u32 pl_8003E150 = 0x8003E150;
constexpr u32 pl_8003E17C = 0x8003E17C;
constexpr u32 ft_80084CE4 = 0x80084CE4;
constexpr u32 ftCo_80094138 = 0x80094138;
constexpr u32 it_80272818 = 0x80272818;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 ftCommon_8007EBAC = 0x8007EBAC;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
constexpr u32 dmg_log0 = 0x80459278;
constexpr u32 dmg_log1 = 0x80459598;
constexpr u32 dmg_log0_idx = 0x804D6558;
constexpr u32 dmg_log1_idx = 0x804D655C;
constexpr u32 ftColl_804D6560 = 0x804D6560;
constexpr u32 ftColl_803C0C40 = 0x803C0C40;
constexpr u32 ftColl_803C0C4C = 0x803C0C4C;
constexpr u32 hit_effect_ids = 0x803C0CAC;
}  // namespace at

// The unit's constants in the game's data.
namespace data {
constexpr u32 kZero = 0x804D82E0;          // f32
constexpr u32 kDamageLimit = 0x804D82E4;   // f32
constexpr u32 kHalf = 0x804D82E8;          // f32
constexpr u32 kSideRight = 0x804D82EC;     // f32
constexpr u32 kSideLeft = 0x804D82F0;      // f32
constexpr u32 kSignedBias = 0x804D82F8;    // f64
constexpr u32 kUnsignedBias = 0x804D8308;  // f64
constexpr u32 kGrowthScale = 0x804D8314;   // f32
constexpr u32 kSmallestRun = 0x804D8318;   // f32
constexpr u32 kDegrees = 0x804D831C;       // f32
}  // namespace data

// The unit's guest texts.
namespace texts {
constexpr u32 kDamageLimit = 0x803C0C58;
constexpr u32 kFile = 0x803C0C74;
constexpr u32 kLog0Full = 0x803C0C80;
constexpr u32 kLog1Full = 0x803C0C98;
constexpr u32 kNever = 0x804D3A68;
}  // namespace texts

namespace f = fighter;
namespace it = item;
namespace hc = hit_capsule;

// Hit fields of the fighter record by their roles here.
namespace hit {
constexpr u32 scripted_state = f::x1988;    // s32
constexpr u32 timed_state = f::body_state;  // s32
constexpr FlagBit item_state_on{0x221D, 0x02};
constexpr u32 credit_owner = f::x1198;  // GObj
constexpr u32 credit_team = f::credit_owner_team;
constexpr u32 credit_slot = f::credit_owner_slot;
constexpr u32 hurt_count = f::hurtbox_count;
constexpr u32 hurt_capsules = f::hurtboxes;
constexpr u32 chain_spheres = f::chain_spheres;
constexpr u32 damage_taken_factor = f::x182C;         // f32
constexpr u32 armour_pool = f::x1834;                 // f32
constexpr u32 damage_sum = f::hit_damage;             // f32
constexpr u32 largest_damage = f::hit_lag_damage;     // s32
constexpr u32 clash_damage = f::recoil_lag_damage;    // s32
constexpr u32 clash_recoil_speed = f::recoil_amount;  // f32
constexpr u32 clash_recoil_side = f::recoil_side;
constexpr u32 bound_partner = f::grab_holder;  // GObj
constexpr u32 shield_bubble = f::shield_bubble;
constexpr u32 reflect_bubble = f::reflect_bubble;
constexpr u32 absorb_bubble = f::absorb_bubble;
constexpr FlagBit holds_partner{0x221B, 0x04};
constexpr FlagBit shield_on{0x221B, 0x80};
constexpr FlagBit shield_front_only{0x221B, 0x10};
constexpr FlagBit shield_marked_only{0x221B, 0x08};
constexpr FlagBit ignores_teams{0x2225, 0x08};
constexpr u32 team = f::team;
constexpr u32 detected_by = f::detect_hit;
constexpr FlagBit armour_on{0x221C, 0x08};
}  // namespace hit

// The attack statistics block of a fighter and of an item.
constexpr u32 kFighterStats = 0x2070;  // word; its low byte +0x2073 the attack
constexpr u32 kFighterStatsRecord = 0x2074;
constexpr u32 kFighterStatsHalf = f::stat_attack_number;
constexpr u32 kItemStats = it::hit_info_saved;  // word; its low byte +0xD93 the attack

// Unsigned and signed words as the guest converts them to single precision.
inline f64 unsigned_to_single(u32 v) { return ppc::to_single(f64(v)); }
inline f64 signed_to_single(u32 v) { return ppc::to_single(f64(i32(v))); }

// The fighter-level hurt state: the largest of its three sources.
inline i32 fighter_hurt_state(Cpu& cpu, u32 fp) {
  i32 s = flag(cpu, fp, hit::item_state_on) ? 1 : 0;
  if (s < i32(rt::read32(cpu, fp + hit::scripted_state))) s = i32(rt::read32(cpu, fp + hit::scripted_state));
  if (s < i32(rt::read32(cpu, fp + hit::timed_state))) s = i32(rt::read32(cpu, fp + hit::timed_state));
  return s;
}

inline u32 bit_of(Cpu& cpu, u32 record, FlagBit bit) { return flag(cpu, record, bit) ? 1 : 0; }

// ftCommonData
namespace common {
constexpr u32 partner_damage_factor = 0x128;
constexpr u32 clash_recoil_per_damage = 0x3D0;
constexpr u32 clash_recoil_base = 0x3D4;
constexpr u32 state_damage_factor = 0x714;
constexpr u32 weak_contact_limit = 0x7A8;
}  // namespace common

// DamageLogEntry
namespace log_entry {
constexpr u32 kind = 0x00;
constexpr u32 kind_number = 0x04;
constexpr u32 source = 0x08;
constexpr u32 hit = 0x0C;
constexpr u32 hurt = 0x10;
constexpr u32 position = 0x14;  // Vec3
constexpr u32 damage = 0x20;    // f32
constexpr u32 damage_word = 0x24;
}  // namespace log_entry

constexpr u32 kCapsules = 4;
constexpr u32 kCatchElement = 8;
constexpr u32 kDetectElement = 11;
constexpr u32 kFighterList = 0x20;  // words of the p-link heads
constexpr u32 kItemList = 0x24;

// Flags of a HitCapsule by byte and mask.
namespace capsule_flag {
constexpr FlagBit may_clash{0x40, 0x80};
constexpr FlagBit airborne_targets{0x40, 0x20};
constexpr FlagBit grounded_targets{0x40, 0x10};
constexpr FlagBit passes_marked_shields{0x42, 0x08};
constexpr FlagBit touches_fighters{0x42, 0x04};
constexpr FlagBit no_geometry{0x43, 0x20};
}  // namespace capsule_flag

// The capsule may touch a target in its air state (1 airborne, 0 grounded).
inline bool reaches(Cpu& cpu, u32 capsule, u32 airborne) {
  if (flag(cpu, capsule, capsule_flag::airborne_targets) && airborne == 1) return true;
  return flag(cpu, capsule, capsule_flag::grounded_targets) && airborne == 0;
}

inline u32 first_of_list(Cpu& cpu, u32 list) {
  return rt::read32(cpu, rt::read32(cpu, sda_address(cpu, at::TUL_GObjPLinkHead)) + list);
}
constexpr u32 kAttackCapsules = f::hitboxes;
constexpr u32 kLogCapacity = 20;
constexpr u32 kLogEntrySize = 0x28;

inline u32 attack_capsule(u32 fp, u32 i) { return fp + kAttackCapsules + i * hc::kFighterSize; }

// The whole damage of an f32 amount: 0 for either zero, else truncated and
// saturated as fctiwz does, a nonzero amount giving at least 1.
inline i32 int_damage(f64 x) {
  if (x == 0.0) return 0;
  const i32 v = ppc::truncate_to_i32(x);
  return v == 0 ? 1 : v;
}

// A contact value below the common limit makes a reduced hit.
inline bool is_weak_contact(Cpu& cpu, u32 capsule) {
  return fcmp_less(cpu.regs, f32_at(cpu, capsule + hc::hit_depth), ft_common_f32(cpu, common::weak_contact_limit));
}

inline bool in_second_victim_table(Cpu& cpu, u32 record, u32 capsule) {
  for (u32 k = 0; k < hc::kVictimCount; ++k)
    if (rt::read32(cpu, capsule + hc::victims2 + 8 * k) == record) return true;
  return false;
}

// A lost clash: the largest clash damage raised, and the recoil set on a
// grounded fighter whose capsule asks for it.
inline void set_clash_recoil(Cpu& cpu, u32 fp, u32 capsule, i32 damage, u32 other_x) {
  if (i32(rt::read32(cpu, fp + hit::clash_damage)) >= damage) return;
  rt::write32(cpu, fp + hit::clash_damage, u32(damage));
  if ((rt::read8(cpu, capsule + 0x40) & 0x40) == 0) return;
  if (rt::read32(cpu, fp + f::ground_or_air) != 0) return;
  store_f32(cpu, fp + hit::clash_recoil_speed,
            ppc::fmadds(ppc::to_single(f64(damage)), ft_common_f32(cpu, common::clash_recoil_per_damage),
                        ft_common_f32(cpu, common::clash_recoil_base)));
  const bool right = fcmp_greater(cpu.regs, f32_at(cpu, other_x), f32_at(cpu, fp + f::cur_pos));
  store_f32(cpu, fp + hit::clash_recoil_side, right ? 1.0 : -1.0);
}

// The statistics entry of a hit: the slots of the credited fighter and of
// the victim, the attack byte of the statistics word, and f1.
template <u32 Self, u32 K = rt::kSoleSite>
void report_hit(Cpu& cpu, u32 owner, u32 victim, u32 attack_byte, f64 value) {
  const u32 owner_slot = rt::read8(cpu, owner + f::player_slot);
  const u32 owner_sub = bit_of(cpu, owner, f::is_sub_fighter);
  const u32 victim_slot = rt::read8(cpu, victim + f::player_slot);
  const u32 victim_sub = bit_of(cpu, victim, f::is_sub_fighter);
  const u32 attack = rt::read8(cpu, attack_byte);
  set_fpr(cpu.regs, 1, value);
  call_from<Self, at::pl_8003EB30, K>(cpu, {owner_slot, owner_sub, victim_slot, victim_sub, attack});
}

// The victim's multipliers on a damage from `source`: the bound-partner
// factor, the factor of the armoured action state and its own factor.
inline f64 scaled_damage(Cpu& cpu, u32 vp, u32 source, f64 d) {
  const u32 partner = rt::read32(cpu, vp + hit::bound_partner);
  if (partner != 0 && partner != source && !flag(cpu, vp, hit::holds_partner))
    d = ppc::fmuls(d, ft_common_f32(cpu, common::partner_damage_factor));
  if (rt::read32(cpu, vp + f::motion_state_id) == 0x145)
    d = ppc::fmuls(d, ft_common_f32(cpu, common::state_damage_factor));
  return ppc::fmuls(d, f32_at(cpu, vp + hit::damage_taken_factor));
}

// One capsule group entering a victim: every active capsule of `owner`'s
// capsules (stride `stride`) in the group of `reference`, through Enter
// (lbColl_80008688 or lbColl_80008820) at its K-th site; with `clear_flags`
// the clash flag of each capsule that took the victim as new is cleared.
template <u32 Self, u32 Enter, u32 K = rt::kSoleSite>
void enter_group_victim(Cpu& cpu, u32 first, u32 stride, u32 reference, u32 code, u32 victim, bool clear_flags) {
  for (u32 i = 0; i < kCapsules; ++i) {
    const u32 c = first + i * stride;
    if (rt::read32(cpu, c + hc::state) == 0) continue;
    if (rt::read32(cpu, c + hc::x04) != rt::read32(cpu, reference + hc::x04)) continue;
    const u32 added = call_from<Self, Enter, K>(cpu, {c, code, victim});
    if (clear_flags && added != 0) rt::write8(cpu, sda_address(cpu, at::ftColl_804D6560) + i, 0);
  }
}

// A guest report and assertion of the unit, the report's one variadic
// argument an integer.
template <u32 Self, u32 K = rt::kSoleSite>
void report_and_assert(Cpu& cpu, u32 format, u32 value, u32 line) {
  clear_float_args_flag(cpu);
  call_from<Self, at::OSReport, K>(cpu, {format, value});
  call_from<Self, at::__assert, K>(cpu, {texts::kFile, line, texts::kNever});
}

// The armour and intake of a contact's damage: the armour soaks it first
// (d becomes the part it did not soak), then it enters the accumulators with
// the whole damage taken before the armour. Gives whether it was taken.
template <u32 Self, u32 K = 0>
bool take_contact_damage(Cpu& cpu, u32 vp, f64& d, i32 whole) {
  rt::Regs& r = cpu.regs;
  if (flag(cpu, vp, hit::armour_on)) {
    store_f32(cpu, vp + hit::armour_pool, ppc::fsubs(f32_at(cpu, vp + hit::armour_pool), d));
    if (fcmp_less(r, f32_at(cpu, vp + hit::armour_pool), 0.0)) {
      const f64 t = f32_at(cpu, vp + hit::armour_pool);
      set_flag(cpu, vp, hit::armour_on, false);
      d = ppc::fneg(t);
    }
  }
  if (flag(cpu, vp, hit::armour_on)) return false;
  if (fcmp_greater(r, d, 500.0)) {
    set_fpr(r, 1, d);
    r.cr |= rt::cr_bit(6);
    call_from<Self, at::OSReport, K>(cpu, {texts::kDamageLimit});
    call_from<Self, at::__assert, K>(cpu, {texts::kFile, 183, texts::kNever});
  }
  store_f32(cpu, vp + hit::damage_sum, ppc::fadds(f32_at(cpu, vp + hit::damage_sum), d));
  if (i32(rt::read32(cpu, vp + hit::largest_damage)) < whole) rt::write32(cpu, vp + hit::largest_damage, u32(whole));
  return true;
}

// The capsule takes no damage from this contact: a hurt state, the
// item-granted state or a protected hurt capsule.
inline bool contact_protected(Cpu& cpu, u32 vp, u32 hurt) {
  return rt::read32(cpu, vp + hit::scripted_state) != 0 || rt::read32(cpu, vp + hit::timed_state) != 0 ||
         flag(cpu, vp, hit::item_state_on) || rt::read32(cpu, hurt + hurt_capsule::state) != 0;
}

// The reduced-hit damage: half, raised to 1.0 when nonzero and below one.
inline f64 reduced_hit_damage(Cpu& cpu, f64 d) {
  const f64 h = ppc::fmuls(0.5, d);
  if (!fcmp_equal(cpu.regs, d, 0.0) && ppc::truncate_to_i32(h) == 0 && !ppc::is_nan(h)) return 1.0;
  return h;
}

// The whole damage the guest forms through an 8-byte frame slot: 0 when the
// damage equals `zero`, else the truncated value stored and read back, a 0
// raised to 1 (the image is stored a second time before a nonzero word is
// read again).
inline u32 whole_through_slot(Cpu& cpu, u32 slot, f64 damage, f64 zero) {
  if (fcmp_equal(cpu.regs, damage, zero)) return 0;
  const i32 n = ppc::truncate_to_i32(damage);
  rt::write64(cpu, slot, ppc::fctiw_bits(damage, n));
  if (rt::read32(cpu, slot + 4) == 0) return 1;
  rt::write64(cpu, slot, ppc::fctiw_bits(damage, n));
  return rt::read32(cpu, slot + 4);
}

// The midpoint of two capsules' contact points, stored component by
// component at `mid`.
inline void store_contact_midpoint(Cpu& cpu, u32 mid, u32 a, u32 b) {
  for (u32 k = 0; k < 3; ++k)
    store_f32(cpu, mid + 4 * k,
              ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, a + hc::hit_pos + 4 * k), f32_at(cpu, b + hc::hit_pos + 4 * k))));
}

// The defender's shield stops the capsule: not from behind a front-only
// shield (the attacker's x at `attacker_x`), and a marked-only shield only
// marked capsules.
inline bool shield_faces(Cpu& cpu, u32 dp, u32 attacker_x, u32 h, f64 facing_constant) {
  rt::Regs& r = cpu.regs;
  if (flag(cpu, dp, hit::shield_front_only)) {
    const f64 dx = f32_at(cpu, dp + f::cur_pos);
    const f64 ax = f32_at(cpu, attacker_x);
    const bool behind = fcmp_equal(r, f32_at(cpu, dp + f::facing_dir), facing_constant) ? fcmp_less(r, dx, ax)
                                                                                        : fcmp_greater(r, dx, ax);
    if (behind) return false;
  }
  return !(flag(cpu, dp, hit::shield_marked_only) && !flag(cpu, h, capsule_flag::passes_marked_shields));
}

// The sound of an accepted hit on hurt capsule k: blocked while protected,
// else the capsule's own sound on the fighter's channel, its handle kept.
template <u32 Self>
void play_accepted_hit_sound(Cpu& cpu, u32 dp, u32 h, u32 k) {
  if (contact_protected(cpu, dp, k)) {
    const u32 id = rt::read32(cpu, at::ftColl_803C0C40 + 4 * rt::read32(cpu, h + hc::hit_sound_level));
    call_from<Self, at::ft_PlaySFX>(cpu, {dp, id, 0x7F, 0x40});
    return;
  }
  const u32 base = 2 * rt::read8(cpu, dp + f::player_slot) + bit_of(cpu, dp, f::is_sub_fighter);
  if (rt::read32(cpu, h + hc::hit_sound_kind) == 13 && rt::read32(cpu, h + hc::hit_sound_level) == 2)
    rt::write32(cpu, dp + 0x215C, call_from<Self, at::lbColl_80005BB0, 0>(cpu, {h, base + 114}));
  else
    rt::write32(cpu, dp + f::x2160, call_from<Self, at::lbColl_80005BB0, 1>(cpu, {h, base + 126}));
}

// The nine-argument call of the last-attacker record, its ninth word at the
// caller's r1+8.
template <u32 Self, u32 K = rt::kSoleSite>
void record_attacker(Cpu& cpu, std::initializer_list<u32> args, u32 keep_slot) {
  rt::write32(cpu, cpu.regs.gpr[1] + 8, keep_slot);
  call_from<Self, at::ftColl_8007861C, K>(cpu, args);
}

// Hit effects spawned at the hit position alone.
inline bool plain_hit_effect(u32 id) {
  switch (id) {
    case 1001:
    case 1002:
    case 1004:
    case 1046:
    case 1145:
    case 1255: return true;
    default: return false;
  }
}

// A damage log entry as the contact handlers append it.
struct LogAppend {
  u32 kind;
  u32 number;
  u32 source;
  u32 hit;
  u32 hurt;
  u32 position_from;  // 12 bytes copied
  f64 damage;
  u32 word;
};

// Whether a log has room for one more entry; a full one is reported and
// asserted.
template <u32 Self, u32 K>
bool log_has_room(Cpu& cpu, u32 count_global, u32 full_message, u32 line) {
  if (rt::read32(cpu, sda_address(cpu, count_global)) <= kLogCapacity - 1) return true;
  report_and_assert<Self, K>(cpu, full_message, kLogCapacity, line);
  return false;
}

// Writes the entry at the log's count and counts it.
inline void write_log_entry(Cpu& cpu, u32 log, u32 count_global, const LogAppend& e) {
  const u32 count_at = sda_address(cpu, count_global);
  const u32 at_entry = log + rt::read32(cpu, count_at) * kLogEntrySize;
  rt::write32(cpu, at_entry + log_entry::kind, e.kind);
  rt::write32(cpu, at_entry + log_entry::kind_number, e.number);
  rt::write32(cpu, at_entry + log_entry::source, e.source);
  rt::write32(cpu, at_entry + log_entry::hit, e.hit);
  rt::write32(cpu, at_entry + log_entry::hurt, e.hurt);
  rt::guest_memmove(cpu, at_entry + log_entry::position, e.position_from, 12);
  store_f32(cpu, at_entry + log_entry::damage, e.damage);
  rt::write32(cpu, at_entry + log_entry::damage_word, e.word);
  rt::write32(cpu, count_at, rt::read32(cpu, count_at) + 1);
}

// Appends to a log unless it is full.
template <u32 Self, u32 K>
void append_log(Cpu& cpu, u32 log, u32 count_global, u32 full_message, u32 line, const LogAppend& e) {
  if (log_has_room<Self, K>(cpu, count_global, full_message, line)) write_log_entry(cpu, log, count_global, e);
}

}  // namespace korv::game::tu::u_vantor_ft_ftcoll
