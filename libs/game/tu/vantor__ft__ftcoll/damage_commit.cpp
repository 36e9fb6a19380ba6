// Committing the strongest reduced hit of the frame: armour, the damage
// totals, the attacker's stale move and statistics, and the hit's effect.
#include "game/tu/vantor__ft__ftcoll/coll_steps.h"
#include "game/tu/vantor__ft__ftcoll/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcoll {

namespace {

// The second DamageRecord's fields.
constexpr u32 reduced_knockback = 0x187C;  // f32
constexpr u32 reduced_position = 0x1880;   // Vec3
constexpr u32 reduced_element = 0x188C;
constexpr u32 reduced_level = 0x1890;
constexpr u32 reduced_source = 0x1894;    // GObj
constexpr u32 committed_damage = 0x1898;  // f32

constexpr u32 kFighterClass = 4;
constexpr u32 kItemClass = 6;
constexpr u32 kSelectedEffect = 1000;
constexpr u32 kFacingEffect = 1005;

}  // namespace

void ftColl_8007BE3C(Cpu& cpu) {
  constexpr u32 self = at::ftColl_8007BE3C;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 0x68);
  const u32 slot = r.gpr[1] + 0x40;
  const u32 gobj = r.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Taken before armour touches the damage, so the largest-damage check further down compares the
  // full hit, not the remainder.
  const i32 whole = i32(whole_through_slot(cpu, slot, f32_at(cpu, fp + committed_damage), sda2_f32(cpu, data::kZero)));
  // The pool pays first. With 5 left and 8 committed it drops to -3, so 3 goes on as damage and
  // the armour ends; a pool landing exactly on zero keeps the armour on.
  if (flag(cpu, fp, hit::armour_on)) {
    store_f32(cpu, fp + hit::armour_pool,
              ppc::fsubs(f32_at(cpu, fp + hit::armour_pool), f32_at(cpu, fp + committed_damage)));
    const f64 pool = f32_at(cpu, fp + hit::armour_pool);
    if (fcmp_less(r, pool, sda2_f32(cpu, data::kZero))) {
      store_f32(cpu, fp + committed_damage, ppc::fneg(pool));
      set_flag(cpu, fp, hit::armour_on, false);
    }
  }
  // Tested again because the block above may just have ended the armour. If it is still on, the
  // hit was fully soaked and leaves no totals, stale move, statistics or effect.
  if (flag(cpu, fp, hit::armour_on)) return;
  const f64 damage = f32_at(cpu, fp + committed_damage);
  if (fcmp_greater(r, damage, sda2_f32(cpu, data::kDamageLimit))) {
    set_fpr(r, 1, damage);
    // OSReport is variadic, and the PowerPC calling convention uses this condition bit to say that
    // floats are passed in registers.
    r.cr |= rt::cr_bit(6);
    call_from<self, at::OSReport>(cpu, {texts::kDamageLimit});
    call_from<self, at::__assert>(cpu, {texts::kFile, 183, texts::kNever});
  }
  store_f32(cpu, fp + hit::damage_sum, ppc::fadds(f32_at(cpu, fp + hit::damage_sum), damage));
  if (i32(rt::read32(cpu, fp + hit::largest_damage)) < whole) rt::write32(cpu, fp + hit::largest_damage, u32(whole));
  const u32 source = rt::read32(cpu, fp + reduced_source);
  // The object's first halfword is its class. A source of any other class skips stale moves and
  // statistics but still reaches the effect below.
  const u32 classifier = rt::read16(cpu, source);
  if (classifier == kFighterClass) {
    const u32 victim = rt::read32(cpu, fp + f::gobj);
    call_from<self, at::plStale_UpdateStaleMovesFromFighter>(cpu, {source, victim});
    call_from<self, at::ftColl_80076444>(cpu, {source, victim});
    const u32 ap = gobj_user_data(cpu, source);
    report_hit<self, 0>(cpu, ap, gobj_user_data(cpu, victim), ap + kFighterStats + 3, damage);
  } else if (classifier == kItemClass) {
    const u32 victim = rt::read32(cpu, fp + f::gobj);
    call_from<self, at::plStale_UpdateStaleMovesFromItem>(cpu, {source, victim});
    call_from<self, at::ftColl_8007646C>(cpu, {source, victim});
    const u32 ip = gobj_user_data(cpu, source);
    // An item hit is credited to the item's owner, and only if that owner is a fighter; the
    // statistics address still comes from the item.
    if (call_from<self, at::ftLib_IsFighter>(cpu, {rt::read32(cpu, ip + it::owner)}) != 0) {
      const u32 op = gobj_user_data(cpu, rt::read32(cpu, ip + it::owner));
      report_hit<self, 1>(cpu, op, gobj_user_data(cpu, victim), ip + kItemStats + 3, damage);
    }
  }
  const f64 knockback = f32_at(cpu, fp + reduced_knockback);
  set_fpr(r, 1, f32_at(cpu, fp + committed_damage));
  const u32 u = call_from<self, at::__cvt_fp2unsigned>(cpu);
  const u32 level = rt::read32(cpu, fp + reduced_level);
  // The element indexes a table of 4-byte ids, so element 3 reads 12 bytes in; it must lie within
  // the table.
  const u32 id = rt::read32(cpu, at::hit_effect_ids + 4 * rt::read32(cpu, fp + reduced_element));
  if (id == kSelectedEffect) {
    // Turns the unsigned whole number back into a float through a biased double: 7.9 damage was
    // cut to 7 above and is passed as 7.0.
    const f64 value = ppc::fsubs(magic_double(cpu, slot, u, WordOrder::low_first), sda2_f64(cpu, data::kUnsignedBias));
    set_fpr(r, 1, value);
    set_fpr(r, 2, knockback);
    call_from<self, at::ftColl_80078538>(cpu, {gobj, fp + reduced_position, level});
  } else if (plain_hit_effect(id)) {
    clear_float_args_flag(cpu);
    call_from<self, at::efSync_Spawn, 0>(cpu, {id, 0, fp + reduced_position, fp});
  } else if (id == kFacingEffect) {
    clear_float_args_flag(cpu);
    // Passes the address of the facing direction where the plain effects get the fighter. An id
    // that matches no branch spawns nothing.
    call_from<self, at::efSync_Spawn, 1>(cpu, {id, 0, fp + reduced_position, fp + f::facing_dir});
  }
}

}  // namespace korv::game::tu::u_vantor_ft_ftcoll
