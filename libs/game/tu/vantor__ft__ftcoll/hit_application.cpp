// Hit application: of the hits logged on a fighter this frame the one with
// the greatest knockback becomes its damage record, with the hit effects of
// the logged hits and the attack bookkeeping of the chosen one.
#include <array>

#include "game/tu/vantor__ft__ftcoll/coll_steps.h"
#include "game/tu/vantor__ft__ftcoll/knockback.h"
#include "game/tu/vantor__ft__ftcoll/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcoll {

namespace {

// DamageRecord
namespace record {
// Turns a log of hits into one damage record. The shared routine computes a knockback for each
// entry, spawns effects if asked, remembers the strongest entry and writes the record once the
// loop is over. Two entry points run it, one on the first log with effects and one on the second
// log without, each with its own record and with the log's index as the count. The contact
// handlers must have filled the logs by then, since an empty log leaves the record alone.
constexpr u32 side = 0x00;   // f32
constexpr u32 angle = 0x04;  // s32
constexpr u32 region = 0x08;
constexpr u32 knockback = 0x0C;  // f32
constexpr u32 position = 0x10;   // Vec3
constexpr u32 element = 0x1C;
constexpr u32 level = 0x20;
constexpr u32 source = 0x24;
constexpr u32 damage = 0x28;  // f32
}  // namespace record

constexpr u32 first_record = f::damage_direction;  // 0x1844
constexpr u32 second_record = f::reduced_damage_record;
constexpr u32 second_knockback_copy = 0x18A0;
constexpr FlagBit strongest_from_partner{0x221C, 0x80};
constexpr u32 hurt_world_a = hurt_capsule::world_a;
constexpr u32 hurt_world_b = hurt_capsule::world_b;
constexpr u32 hurt_region = 0x44;
constexpr u32 element_2_value = 0x1A4;  // f32 of ftCommonData
constexpr u32 item_side_speed = 0x78;   // f32 of the item common data

constexpr u32 kBuffer = 208;  // the kind-3 capsule-shaped buffer in the frame
// This value is a mark, not a launch angle: it asks for the angle to be worked out from positions.
constexpr u32 kGeometricAngle = 362;
constexpr u32 kSelectedEffect = 1000;
constexpr u32 kFacingEffect = 1005;
constexpr u32 kCountedItemKind = 6;
constexpr u32 kElementWithValue = 2;
constexpr KnockbackConstants kFromData{true};

// The hit effect of one logged hit of kind K (1 fighter, 2 item).
template <u32 K>
void spawn_hit_effect(Cpu& cpu, u32 gobj, u32 vp, u32 entry, u32 h, f64 knockback) {
  constexpr u32 self = at::ftColl_8007A06C;
  rt::Regs& r = cpu.regs;
  set_fpr(r, 1, f32_at(cpu, entry + log_entry::damage));
  // The conversion drops the fraction, so a damage of 12.7 reaches the selected effect as 12.0.
  const u32 u = call_from<self, at::__cvt_fp2unsigned, K - 1>(cpu);
  // The table has four bytes per id and is indexed by element: element 3 reads at offset 12. An id
  // of 1000 is not spawned itself but leaves the choice to ftColl_80078538, and an id that matches
  // no branch spawns nothing.
  const u32 id = rt::read32(cpu, at::hit_effect_ids + 4 * rt::read32(cpu, h + hc::hit_param_b));
  if (id == kSelectedEffect) {
    set_fpr(r, 1, unsigned_to_single(u));
    set_fpr(r, 2, knockback);
    call_from<self, at::ftColl_80078538, K - 1>(
        cpu, {gobj, entry + log_entry::position, rt::read32(cpu, h + hc::hit_sound_level)});
  } else if (plain_hit_effect(id)) {
    clear_float_args_flag(cpu);
    call_from<self, at::efSync_Spawn, 2 * (K - 1)>(cpu, {id, 0, entry + log_entry::position, vp});
  } else if (id == kFacingEffect) {
    clear_float_args_flag(cpu);
    call_from<self, at::efSync_Spawn, 2 * (K - 1) + 1>(cpu, {id, 0, entry + log_entry::position, vp + f::facing_dir});
  }
}

// The knockback of one logged hit, its effect spawned when asked.
bool entry_knockback(Cpu& cpu, u32 gobj, u32 vp, u32 entry, u32 effects, u32 sp, f64& knockback_out) {
  constexpr u32 self = at::ftColl_8007A06C;
  rt::Regs& r = cpu.regs;
  const u32 kind = rt::read32(cpu, entry + log_entry::kind);
  const u32 h = rt::read32(cpu, entry + log_entry::hit);
  if (kind == 1) {
    const u32 ap = gobj_user_data(cpu, rt::read32(cpu, entry + log_entry::source));
    call_from<self, at::Player_GetDefenseRatio, 0>(cpu, {rt::read8(cpu, vp + f::player_slot)});
    // Each result comes back in f1 and the next call overwrites it, so the three values are saved
    // first and loaded into their argument registers once these calls are done.
    const f64 d3 = r.fpr[1].ps0;
    call_from<self, at::Player_GetAttackRatio, 0>(cpu, {rt::read8(cpu, ap + f::player_slot)});
    const f64 d2 = r.fpr[1].ps0;
    call_from<self, at::gm_8016B248, 0>(cpu);
    const f64 d1 = r.fpr[1].ps0;
    set_fpr(r, 1, d1);
    set_fpr(r, 2, d2);
    set_fpr(r, 3, d3);
    set_fpr(r, 4, f32_at(cpu, vp + f::attr_push_mass));
    call_from<self, at::ftColl_80079AB0>(cpu, {vp, h, rt::read32(cpu, entry + log_entry::damage_word)});
    knockback_out = r.fpr[1].ps0;
    if (effects != 0) spawn_hit_effect<1>(cpu, gobj, vp, entry, h, knockback_out);
    return true;
  }
  if (kind == 2) {
    const u32 ip = gobj_user_data(cpu, rt::read32(cpu, entry + log_entry::source));
    const u32 owner = rt::read32(cpu, ip + it::owner);
    // An item whose owner is no fighter uses this constant as its attack ratio. The same constant
    // serves as the right side value, so changing it affects both.
    f64 d2 = sda2_f32(cpu, data::kSideRight);
    if (call_from<self, at::ftLib_IsFighter, 0>(cpu, {owner}) != 0) {
      call_from<self, at::Player_GetAttackRatio, 1>(cpu, {rt::read8(cpu, gobj_user_data(cpu, owner) + f::player_slot)});
      d2 = r.fpr[1].ps0;
    }
    const f64 weight = f32_at(cpu, vp + f::attr_push_mass);
    call_from<self, at::Player_GetDefenseRatio, 1>(cpu, {rt::read8(cpu, vp + f::player_slot)});
    const f64 d3 = r.fpr[1].ps0;
    call_from<self, at::gm_8016B248, 1>(cpu);
    const f64 d1 = r.fpr[1].ps0;
    knockback_out =
        knockback(cpu, vp, h, rt::read32(cpu, entry + log_entry::damage_word), d1, d2, d3, weight, kFromData);
    if (effects != 0) spawn_hit_effect<2>(cpu, gobj, vp, entry, h, knockback_out);
    return true;
  }
  if (kind == 3) {
    const u32 buffer = sp + kBuffer;
    // A kind-3 hit is not laid out like a capsule, so it is first turned into one in this frame's
    // buffer, which knockback can read. No effect is spawned for this kind, whatever the effects
    // argument says.
    call_from<self, at::lbColl_80008D30>(cpu, {buffer, h});
    const f64 weight = f32_at(cpu, vp + f::attr_push_mass);
    call_from<self, at::Player_GetDefenseRatio, 2>(cpu, {rt::read8(cpu, vp + f::player_slot)});
    const f64 d3 = r.fpr[1].ps0;
    call_from<self, at::gm_8016B248, 2>(cpu);
    const f64 d1 = r.fpr[1].ps0;
    knockback_out = knockback(cpu, vp, buffer, rt::read32(cpu, buffer + hc::damage_int), d1,
                              sda2_f32(cpu, data::kSideRight), d3, weight, kFromData);
    return true;
  }
  return false;
}

// The side the hit came from: the left value when `from_right`.
f64 side_value(Cpu& cpu, bool from_right) { return sda2_f32(cpu, from_right ? data::kSideLeft : data::kSideRight); }

// The geometric angle of a 362 hit: the hurt capsule's centre seen from the
// hit point; it may also turn the side.
void geometric_angle(Cpu& cpu, u32 s, f64& side, f64& angle) {
  constexpr u32 self = at::ftColl_8007A06C;
  rt::Regs& r = cpu.regs;
  const u32 u = rt::read32(cpu, s + log_entry::hurt);
  const f64 half = sda2_f32(cpu, data::kHalf);
  const f64 zero = sda2_f32(cpu, data::kZero);
  const f64 sx = ppc::fadds(f32_at(cpu, u + hurt_world_a), f32_at(cpu, u + hurt_world_b));
  // Half the sum of the capsule's two ends minus the hit point: ends at x 4 and 8 with a hit at 9
  // give 6 - 9 = -3.
  const f64 dx = ppc::fmsubs(half, sx, f32_at(cpu, s + log_entry::position));
  const f64 sy = ppc::fadds(f32_at(cpu, u + hurt_world_a + 4), f32_at(cpu, u + hurt_world_b + 4));
  const f64 dy = ppc::fmsubs(half, sy, f32_at(cpu, s + log_entry::position + 4));
  side = fcmp_less(r, dx, zero) ? sda2_f32(cpu, data::kSideRight) : sda2_f32(cpu, data::kSideLeft);
  // The side already carries left or right, so the angle is taken from the absolute run and its
  // sign only tells up from down.
  const f64 ad = fcmp_less(r, dx, zero) ? ppc::fneg(dx) : dx;
  i32 n = 0;
  // A run below the limit skips the division, whose result would grow without bound near 0, and
  // leaves the angle at 0.
  if (!fcmp_less(r, ad, sda2_f32(cpu, data::kSmallestRun))) {
    set_fpr(r, 1, ppc::fdivs(dy, ad));
    call_from<self, at::atanf>(cpu);
    // Whole degrees, truncated toward zero: a rise of 1 over a run of 2 is about 26.57 degrees and
    // gives 26, a fall of 1 gives -26.
    n = ppc::truncate_to_i32(ppc::fmuls(sda2_f32(cpu, data::kDegrees), r.fpr[1].ps0));
  }
  angle = signed_to_single(u32(n));
}

// The damage record of the chosen entry, then its bookkeeping.
void fill_record(Cpu& cpu, u32 gobj, u32 vp, u32 rec, u32 s, f64 strongest) {
  constexpr u32 self = at::ftColl_8007A06C;
  rt::Regs& r = cpu.regs;
  const u32 kind = rt::read32(cpu, s + log_entry::kind);
  const u32 h = rt::read32(cpu, s + log_entry::hit);
  const u32 zero_at = data::kZero;
  f64 side = 0.0;
  u32 angle_word = 0, element = 0, level = 0;
  if (kind == 1) {
    const u32 ap = gobj_user_data(cpu, rt::read32(cpu, s + log_entry::source));
    // A victim to the right of the attacker gets the left value; equal x gets the right value.
    side = side_value(cpu, fcmp_greater(r, f32_at(cpu, vp + f::cur_pos), f32_at(cpu, ap + f::cur_pos)));
  } else if (kind == 2) {
    const u32 ip = gobj_user_data(cpu, rt::read32(cpu, s + log_entry::source));
    f64 x = f32_at(cpu, ip + it::vel);
    if (fcmp_less(r, x, sda2_f32(cpu, zero_at))) x = ppc::fneg(x);
    const u32 common = rt::read32(cpu, sda_address(cpu, at::it_804D6D28));
    // A slow item is judged by position, like a fighter. A fast one is judged by its direction of
    // travel, so it gives the same side even if it has already passed the victim.
    if (fcmp_less(r, x, f32_at(cpu, common + item_side_speed)))
      side = side_value(cpu, fcmp_greater(r, f32_at(cpu, vp + f::cur_pos), f32_at(cpu, ip + it::pos)));
    else
      side = side_value(cpu, !fcmp_less(r, f32_at(cpu, ip + it::vel), sda2_f32(cpu, zero_at)));
  }
  if (kind == 1 || kind == 2) {
    angle_word = rt::read32(cpu, h + hc::hit_param_a);
    element = rt::read32(cpu, h + hc::hit_param_b);
    level = rt::read32(cpu, h + hc::hit_sound_level);
  } else {
    // Other kinds keep angle and element at different offsets and take the victim's own facing as
    // the side; level stays 0 for them.
    angle_word = rt::read32(cpu, h + 0x08);
    element = rt::read32(cpu, h + 0x18);
    side = f32_at(cpu, vp + f::facing_dir);
  }
  f64 angle = unsigned_to_single(angle_word);
  // This can replace the side as well as the angle, so it has to come after the side is chosen and
  // before the record is written.
  if (rt::read32(cpu, h + hc::hit_param_a) == kGeometricAngle) geometric_angle(cpu, s, side, angle);
  store_f32(cpu, rec + record::side, side);
  rt::write32(cpu, rec + record::angle, u32(ppc::truncate_to_i32(angle)));
  rt::write32(cpu, rec + record::region, rt::read32(cpu, rt::read32(cpu, s + log_entry::hurt) + hurt_region));
  store_f32(cpu, rec + record::knockback, strongest);
  for (u32 k = 0; k < 3; ++k)
    rt::write32(cpu, rec + record::position + 4 * k, rt::read32(cpu, s + log_entry::position + 4 * k));
  rt::write32(cpu, rec + record::element, element);
  rt::write32(cpu, rec + record::source, rt::read32(cpu, s + log_entry::source));
  store_f32(cpu, rec + record::damage, f32_at(cpu, s + log_entry::damage));
  rt::write32(cpu, rec + record::level, level);
  if (kind == 1) {
    const u32 ap = gobj_user_data(cpu, rt::read32(cpu, s + log_entry::source));
    const u32 g1 = rt::read32(cpu, ap + f::gobj);
    const u32 fp = gobj_user_data(cpu, g1);
    record_attacker<self, 0>(cpu,
                             {g1, gobj, 1, rt::read32(cpu, fp + f::kind), rt::read32(cpu, fp + kFighterStats),
                              fp + kFighterStatsRecord, rt::read16(cpu, fp + kFighterStatsHalf), rec},
                             0);
  } else if (kind == 2) {
    const u32 ip =
        gobj_user_data(cpu, rt::read32(cpu, gobj_user_data(cpu, rt::read32(cpu, s + log_entry::source)) + it::gobj));
    const u32 owner = rt::read32(cpu, ip + it::owner);
    // For this item kind, only the low 16 bits of the serial are passed on: 0x12345 becomes
    // 0x2345.
    if (i32(rt::read32(cpu, ip + it::kind)) == i32(kCountedItemKind))
      call_from<self, at::pl_80041B08>(cpu, {rt::read8(cpu, vp + f::player_slot), bit_of(cpu, vp, f::is_sub_fighter),
                                             rt::read32(cpu, ip + it::spawn_serial) & 0xFFFF});
    // Both item cases below share this list. Only the attacker differs, the owner or 0, along with
    // the last word passed beside the list.
    const auto args = [&](u32 attacker) {
      return std::array<u32, 8>{attacker,
                                gobj,
                                2,
                                rt::read32(cpu, ip + it::kind),
                                rt::read32(cpu, ip + kItemStats),
                                ip + it::attack_source,
                                rt::read16(cpu, ip + it::second_attack_instance),
                                rec};
    };
    if (call_from<self, at::ftLib_IsFighter, 1>(cpu, {owner}) != 0) {
      const auto a = args(owner);
      record_attacker<self, 1>(cpu, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]}, 0);
    } else {
      const u32 kept = call_from<self, at::pl_8003D60C>(cpu, {rt::read32(cpu, ip + it::kind)}) != 0 ? 1 : 0;
      const auto a = args(0);
      record_attacker<self, 2>(cpu, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]}, kept);
    }
  } else {
    record_attacker<self, 3>(cpu, {0, gobj, 3, rt::read32(cpu, s + log_entry::kind_number), 0, 0, 0, rec}, 1);
  }
  // Reads the element back from the finished record, so only the chosen hit can change the
  // victim's multiplier.
  if (i32(rt::read32(cpu, rec + record::element)) == i32(kElementWithValue))
    store_f32(cpu, vp + f::hitlag_mult, ft_common_f32(cpu, element_2_value));
}

}  // namespace

void ftColl_8007A06C(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 712);
  const u32 sp = r.gpr[1];
  const u32 gobj = r.gpr[3];
  const u32 rec = r.gpr[4];
  const u32 log = r.gpr[5];
  const u32 count = r.gpr[6];
  const u32 effects = r.gpr[7];
  // An empty log leaves the record untouched, so a caller that needs a known value must set it
  // beforehand, as ftColl_8007AB80 does with the knockback.
  if (count == 0) return;
  const u32 vp = gobj_user_data(cpu, gobj);
  f64 strongest = sda2_f32(cpu, data::kSideLeft);
  bool selected = false;
  u32 chosen = 0;
  for (u32 i = 0; i < count; ++i) {
    const u32 entry = log + i * kLogEntrySize;
    f64 k = 0.0;
    // Effects are spawned in here, before the comparison, so weaker fighter and item hits get
    // theirs too.
    if (!entry_knockback(cpu, gobj, vp, entry, effects, sp, k)) continue;
    // Strictly greater: with 40, 55 and 55 the second entry is chosen and the third does not
    // replace it.
    if (!fcmp_greater(r, k, strongest)) continue;
    const u32 partner = rt::read32(cpu, vp + hit::bound_partner);
    // Rewritten at each new maximum, so at the end it speaks for the chosen hit: a partner's 40
    // sets it, and another fighter's 60 after that clears it.
    set_flag(cpu, vp, strongest_from_partner,
             rt::read32(cpu, entry + log_entry::kind) == 1 && partner != 0 && !flag(cpu, vp, hit::holds_partner) &&
                 rt::read32(cpu, entry + log_entry::source) == partner);
    strongest = k;
    chosen = i;
    selected = true;
  }
  if (!selected) rt::check_unset_register(cpu);
  fill_record(cpu, gobj, vp, rec, log + chosen * kLogEntrySize, strongest);
}

// Handles the full hits, with effects. Nothing is cleared beforehand, so with an empty log the
// earlier record stays as it was.
void ftColl_8007AB48(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<at::ftColl_8007AB48, at::ftColl_8007A06C>(
      cpu, {gobj, fp + first_record, at::dmg_log0, rt::read32(cpu, sda_address(cpu, at::dmg_log0_idx)), 1});
}

void ftColl_8007AB80(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Cleared first because an empty log returns early; the copy below then takes this zero instead
  // of an earlier knockback.
  store_f32(cpu, fp + second_record + record::knockback, sda2_f32(cpu, data::kZero));
  call_from<at::ftColl_8007AB80, at::ftColl_8007A06C>(
      cpu, {gobj, fp + second_record, at::dmg_log1, rt::read32(cpu, sda_address(cpu, at::dmg_log1_idx)), 0});
  store_f32(cpu, fp + second_knockback_copy, f32_at(cpu, fp + second_record + record::knockback));
}

}  // namespace korv::game::tu::u_vantor_ft_ftcoll
