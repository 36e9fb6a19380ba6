// A fighter's live attribute block: the size formula, the copy of the kind's
// values and the recompute for size, worn item, metal state and slot flag.
#include <cmath>

#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/fighter_attributes.h"
#include "game/records/fighter_kind_data.h"
#include "game/records/ft_common_data.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_ftchangeparam {
namespace {

namespace at {
constexpr u32 ftCo_CalcYScaledKnockback = 0x800CF594;
constexpr u32 ftCo_800CF6E8 = 0x800CF6E8;
constexpr u32 ftCo_800D0CBC = 0x800D0CBC;
constexpr u32 ftCo_800D0EC8 = 0x800D0EC8;
constexpr u32 ftCo_800D0FA0 = 0x800D0FA0;
constexpr u32 ftCo_800D105C = 0x800D105C;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 __assert = 0x80388220;
}  // namespace at

namespace texts {
constexpr u32 kFile = 0x803C6F78;
constexpr u32 kNonZeroScale = 0x803C6F88;
constexpr u32 kNoIndiviParam = 0x803C6F98;
constexpr u32 kIndiviParamCondition = 0x803C6FC0;
}  // namespace texts

namespace f = fighter;
namespace fa = fighter_attributes;
namespace kd = fighter_kind_data;

// The record gives these blocks in bytes, while scale_words counts f32 words.
constexpr u32 kScaledLengths = kd::kScaledLengthsSize / 4;
constexpr u32 kScaledPair = kd::kScaledPairSize / 4;
// Entries for the jump speed in three different tables: size weights, worn item factors and metal
// factors. An offset is only meaningful with its own table.
constexpr u32 kJumpSpeedWeight = 0x28;  // size weight of jump_speed_y
constexpr u32 kJumpSpeedWornItem = 0x14;
constexpr u32 kJumpSpeedMetal = 0x04;
constexpr u32 kGravityWeight = 0x30;
// These two are offsets into the multi-jump block. The values start at 0x14 and the count follows
// at 0x28, which leaves room for five f32.
constexpr u32 kMultiJumpCount = 0x28;   // s32
constexpr u32 kMultiJumpValues = 0x14;  // f32 array
// Words of the kind_param_block that are multiplied by the fighter's scale at the end of the
// recompute.
constexpr u32 kKindBlockWords[] = {0x14, 0x18, 0x1C};

// The number of weighted words: the unrolled size adjustment has one call
// site of each kind per word.
constexpr u32 size_weighted_words() {
  u32 n = 0;
  for (const fa::Adjusted& a : fa::kAdjusted) n += a.size_weight != fa::kNone;
  return n;
}
// Computed from the table, so adding a weighted word to kAdjusted also changes the number of call
// sites expected by size_formula.
constexpr u32 kSizeWeighted = size_weighted_words();

// The global holds the table's address, so it is read first and the entry offset added to that.
f64 table_entry(Cpu& cpu, u32 global, u32 entry) { return f32_at(cpu, rt::read32(cpu, global) + entry); }

// The formula for a positive (or NaN) weight c.
f64 scale_up(rt::Regs& r, f64 a, f64 b, f64 c) {
  // The linear form a * (1 + c * (b - 1)): a = 10, b = 2 and c = 0.5 give 15, and b = 0.5 with the
  // same weight gives 7.5.
  if (fcmp_greater_or_equal(r, b, 1.0) || fcmp_less_or_equal(r, c, 1.0))
    return ppc::fmadds(c, ppc::fmuls(ppc::fsubs(b, 1.0), a), a);
  // For a size below 1 with a weight above 1. With a = 10, b = 0.5 and c = 3 the linear form would
  // turn negative, at -5, while this gives about 1.67.
  return ppc::fdivs(ppc::fmuls(a, b), c);
}

// The return address is a parameter because each inlined copy of the formula has its own call
// site.
void assert_nonzero_scale(Cpu& cpu, u32 return_address) {
  set_args(cpu, {texts::kFile, 30, texts::kNonZeroScale});
  rt::call_guest(cpu, at::__assert, return_address);
}

// The formula as the unit's other functions carry it inline: the k-th copy
// (of Sites) in Self, whose negative weight calls the registered formula.
template <u32 Self, u32 Sites>
f64 size_formula(Cpu& cpu, f64 a, f64 b, f64 c, u32 k) {
  rt::Regs& r = cpu.regs;
  // The zero test on the scale comes before the weight is looked at, so even a weight of 0 does
  // not skip it.
  if (fcmp_equal(r, b, 0.0)) assert_nonzero_scale(cpu, return_after_bl_number<Self, at::__assert, Sites>(cpu, k));
  if (fcmp_equal(r, c, 0.0)) return a;
  if (fcmp_less(r, c, 0.0)) {
    // A negative weight makes the value shrink as size grows. For a = 10, b = 2 and c = -0.5, the
    // call computes the formula for 1.0, 2 and 0.5, which is 1.5, and the result is 10 / 1.5,
    // about 6.67.
    set_fpr(r, 1, 1.0);
    // A NaN scale is passed on as it is; any other is rounded to single first.
    set_fpr(r, 2, std::isnan(b) ? b : ppc::frsp(b));
    set_fpr(r, 3, ppc::frsp(ppc::fneg(c)));
    rt::call_guest(cpu, at::ftCo_CalcYScaledKnockback,
                   return_after_bl_number<Self, at::ftCo_CalcYScaledKnockback, Sites>(cpu, k));
    return ppc::fdivs(a, r.fpr[1].ps0);
  }
  return scale_up(r, a, b, c);
}

bool differs_from_one(rt::Regs& r, f64 x) { return !fcmp_equal(r, x, 1.0); }

// Value in f1, scale in f2 and weight in f3, with the result in f1.
void ftCo_CalcYScaledKnockback(Cpu& cpu) {
  constexpr u32 self = at::ftCo_CalcYScaledKnockback;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  rt::Regs& r = cpu.regs;
  const f64 a = r.fpr[1].ps0;
  const f64 b = r.fpr[2].ps0;
  const f64 c = r.fpr[3].ps0;
  if (fcmp_equal(r, b, 0.0)) assert_nonzero_scale(cpu, return_after_bl_or_last<self, at::__assert>(cpu));
  // With a weight of 0 the size has no effect; f1 is not written, as it carries both the value in
  // and the result out.
  if (fcmp_equal(r, c, 0.0)) return;
  if (fcmp_less(r, c, 0.0)) {
    // The self-call for the negative weight, computed in place.
    set_fpr(r, 1, ppc::fdivs(a, scale_up(r, 1.0, b, ppc::fneg(c))));
    return;
  }
  set_fpr(r, 1, scale_up(r, a, b, c));
}

void ftCo_800CF6E8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800CF6E8;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 block = cpu.regs.gpr[3];
  const f64 s = cpu.regs.fpr[1].ps0;
  // At size 1.0 the formula returns its input for any weight, so leaving early only saves work.
  if (fcmp_equal(cpu.regs, s, 1.0)) return;
  // Counts weighted words only, because it numbers the call sites. It must skip the same entries
  // as size_weighted_words, or k would no longer match.
  u32 k = 0;
  for (const fa::Adjusted& a : fa::kAdjusted) {
    if (a.size_weight == fa::kNone) continue;
    const f64 w = table_entry(cpu, fa::Fighter_804D6524, a.size_weight);
    // Each word is adjusted in place, so a second run would apply the size twice. ftCo_800D105C
    // restores the kind's values before calling this.
    store_f32(cpu, block + a.word, size_formula<self, kSizeWeighted>(cpu, f32_at(cpu, block + a.word), s, w, k++));
  }
}

// Builds one factor for the jump speed from size, worn item and metal state, then applies it to
// every value in the multi-jump block.
void ftCo_800D0CBC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D0CBC;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  const u32 p = rt::read32(cpu, fp + f::multi_jump);
  const i32 n = i32(rt::read32(cpu, p + kMultiJumpCount));
  f64 v = 1.0;
  // The formula runs on 1.0 to yield a bare factor. For scale 2 and weight 0.5 that is 1.5; at
  // scale 1.0 the step is skipped and v stays 1.0.
  if (differs_from_one(cpu.regs, f32_at(cpu, fp + f::scale)))
    v = ppc::fmuls(1.0, size_formula<self, 1>(cpu, 1.0, f32_at(cpu, fp + f::scale),
                                              table_entry(cpu, fa::Fighter_804D6524, kJumpSpeedWeight), 0));
  if (rt::read32(cpu, fp + f::attached_item_a) != 0)
    v = ppc::fmuls(v, table_entry(cpu, fa::Fighter_804D6520, kJumpSpeedWornItem));
  if (flag(cpu, fp, f::dmg_countdown_a_active))
    v = ppc::fmuls(v, table_entry(cpu, fa::Fighter_804D651C, kJumpSpeedMetal));
  // The count is signed, so zero or a negative number changes nothing. The values are multiplied
  // in place, each call building on what the array holds at that moment.
  for (i32 i = 0; i < n; ++i) {
    const u32 x = p + kMultiJumpValues + 4 * u32(i);
    store_f32(cpu, x, ppc::fmuls(f32_at(cpu, x), v));
  }
}

// Applies the gravity weight to a value from the common data and returns it negated in f1. Takes
// the fighter data in r3, not the GObj.
void ftCo_800D0EC8(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D0EC8;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = cpu.regs.gpr[3];
  const f64 v = f32_at(cpu, rt::read32(cpu, ft_common_data::p_ftCommonData) + ft_common_data::size_scaled_value);
  const f64 s = f32_at(cpu, fp + f::scale);
  const f64 w = table_entry(cpu, fa::Fighter_804D6524, kGravityWeight);
  set_fpr(cpu.regs, 1, ppc::fneg(size_formula<self, 1>(cpu, v, s, w, 0)));
}

// Overwrites the fighter's three live blocks with the kind's own values. This discards every
// earlier adjustment, which is what lets the recompute start from a known base.
void copy_kind_values(Cpu& cpu, u32 fp) {
  const u32 data = rt::read32(cpu, fp + f::kind_data);
  copy_words(cpu, fp + f::attrs, rt::read32(cpu, data + kd::attributes), fa::kSize);
  copy_words(cpu, fp + f::scaled_lengths, rt::read32(cpu, data + kd::scaled_lengths), kd::kScaledLengthsSize);
  copy_words(cpu, fp + f::scaled_pair, rt::read32(cpu, data + kd::scaled_pair), kd::kScaledPairSize);
}

// Resets the live values without adjusting them for size, items or flags.
void ftCo_800D0FA0(Cpu& cpu) { copy_kind_values(cpu, gobj_user_data(cpu, cpu.regs.gpr[3])); }

// The count is in words, not bytes.
void scale_words(Cpu& cpu, u32 first, u32 count, f64 factor) {
  for (u32 i = 0; i < count; ++i) store_f32(cpu, first + 4 * i, ppc::fmuls(f32_at(cpu, first + 4 * i), factor));
}

// Every word with an entry in the table (member `entry` of Adjusted) times it.
void apply_factors(Cpu& cpu, u32 fp, u32 global, u32 fa::Adjusted::*entry) {
  // Entries marked kNone have no factor in this table and keep their value. The factors multiply,
  // so several tables applied in turn combine.
  for (const fa::Adjusted& a : fa::kAdjusted) {
    if (a.*entry == fa::kNone) continue;
    const u32 w = fp + f::attrs + a.word;
    store_f32(cpu, w, ppc::fmuls(f32_at(cpu, w), table_entry(cpu, global, a.*entry)));
  }
}

// Rebuilds the live attributes from scratch, so it can be run whenever size, item, metal state or
// slot flag changes. The order matters: kind values, size, the three factor tables, the kind's own
// function, then the multi-jump values.
void ftCo_800D105C(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800D105C;
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  copy_kind_values(cpu, fp);
  if (differs_from_one(cpu.regs, f32_at(cpu, fp + f::scale))) {
    cpu.regs.gpr[3] = fp + f::attrs;
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::scale));
    call_guest_at_bl_or_last<self, at::ftCo_800CF6E8>(cpu);
    // Read again after the call. The attribute words went through the weighted formula, but the
    // lengths and the pair are multiplied by the plain scale.
    const f64 s = f32_at(cpu, fp + f::scale);
    scale_words(cpu, fp + f::scaled_lengths, kScaledLengths, s);
    scale_words(cpu, fp + f::scaled_pair, kScaledPair, s);
  }
  if (rt::read32(cpu, fp + f::attached_item_a) != 0)
    apply_factors(cpu, fp, fa::Fighter_804D6520, &fa::Adjusted::worn_item);
  if (flag(cpu, fp, f::dmg_countdown_a_active)) apply_factors(cpu, fp, fa::Fighter_804D651C, &fa::Adjusted::metal);
  if (flag(cpu, fp, f::slot_flag_ae_bit0)) apply_factors(cpu, fp, fa::Fighter_804D6518, &fa::Adjusted::slot_flag);
  // One 4-byte function pointer per kind, indexed by the fighter's kind number.
  const u32 entry = fighter_kind_tables::ftKindCalcIndiviParamTable + 4 * rt::read32(cpu, fp + f::kind);
  if (rt::read32(cpu, entry) == 0) {
    clear_float_args_flag(cpu);
    call_from<self, at::OSReport>(cpu, {texts::kNoIndiviParam});
    call_from<self, at::__assert>(cpu, {texts::kFile, 269, texts::kIndiviParamCondition});
  }
  // r3 has to be set again, since the calls above may have changed it and the kind's function
  // takes the GObj there.
  cpu.regs.gpr[3] = gobj;
  call_pointer_from<self>(cpu, rt::read32(cpu, entry));
  // Only fighters with a multi-jump block get this step; ftCo_800D0CBC reads the block without
  // testing for 0.
  if (rt::read32(cpu, fp + f::multi_jump) != 0) call_from<self, at::ftCo_800D0CBC>(cpu, {gobj});
  if (flag(cpu, fp, f::load_flag_g)) {
    // The fighter data and its block are fetched anew, after the guest calls above.
    const u32 fp2 = gobj_user_data(cpu, gobj);
    const u32 p = rt::read32(cpu, fp2 + f::kind_param_block);
    if (differs_from_one(cpu.regs, f32_at(cpu, fp2 + f::scale)))
      for (const u32 w : kKindBlockWords)
        store_f32(cpu, p + w, ppc::fmuls(f32_at(cpu, p + w), f32_at(cpu, fp2 + f::scale)));
  }
}

// The two entries marked f1 return their result in that float register; the others only change
// memory.
constexpr game::Port kPorts[] = {
    {at::ftCo_CalcYScaledKnockback, ftCo_CalcYScaledKnockback, rt::return_kind::f1},
    {at::ftCo_800CF6E8, ftCo_800CF6E8, rt::return_kind::none},
    {at::ftCo_800D0CBC, ftCo_800D0CBC, rt::return_kind::none},
    {at::ftCo_800D0EC8, ftCo_800D0EC8, rt::return_kind::f1},
    {at::ftCo_800D0FA0, ftCo_800D0FA0, rt::return_kind::none},
    {at::ftCo_800D105C, ftCo_800D105C, rt::return_kind::none},
};
// Fails the build when an entry is out of address order.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_ftchangeparam
