// The CPU player's look-out for what is about to hit its body (a sphere
// above its position): other fighters' and items' attack capsules swept
// ahead, and a few kinds' actions that reach it without capsules. The first
// threat found is kept as a 2-bit code with the fighter or item behind it.
#include "game/block.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/records/gobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/straight_port_calls.h"
#include "game/shared/stack_conversions.h"
#include "game/tu/vantor__ft__ftcpuattack/addresses.h"
#include "game/tu/vantor__ft__ftcpuattack/constants.h"
#include "game/tu/vantor__ft__ftcpuattack/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

namespace {

namespace f = fighter;
namespace c = fighter_cpu;

constexpr u32 kBodyRadius = 0x804D8A4C;     // single: the body sphere's radius per body height
constexpr u32 kSweepFactor = 0x804D8B58;    // single: capsule look-ahead of the fighter test
constexpr u32 kSpreadLow = 0x804D8A28;      // single: look-ahead spread below level 3
constexpr u32 kSpreadMiddle = 0x804D8A30;   // single: levels 3 to 5
constexpr u32 kSpreadHigh = 0x804D8A34;     // single: levels 6 to 8
constexpr u32 kHeightLimit = 0x804D8A1C;    // single

// Bits 5 and 6 of the byte; the other six belong to other flags and must survive each write.
constexpr u8 kThreatBits = 0x60;  // flags_f8
constexpr u32 kThreatShift = 5;

// HitCapsule.
constexpr u32 capsule_state = 0x00;
constexpr u32 capsule_radius = 0x1C;
constexpr u32 capsule_attribute = 0x30;
constexpr u32 capsule_flags_42 = 0x42;
constexpr u32 capsule_flags_43 = 0x43;
constexpr u32 capsule_position = 0x4C;
constexpr u32 capsule_previous = 0x58;
constexpr u8 kCapsuleOff = 0x20;       // capsule_flags_43
constexpr u8 kFlaggedCapsule = 0x80;   // capsule_flags_42
// Fighter and item capsules share the field offsets above but not the stride, so the two steps
// must not be swapped. An item's fourth capsule starts at 0x5D4 + 3 * 0x13C = 0x988.
constexpr u32 kFighterCapsuleStep = 0x138;
constexpr u32 kItemCapsules = 0x5D4;
constexpr u32 kItemCapsuleStep = 0x13C;

// Item record.
constexpr u32 item_kind = 0x10;
constexpr u32 item_owner = 0x518;

// Rewrites the two bits in place. The code is cut to 2 bits first, so 3 becomes 0x60 while a 4
// would be stored as 0.
void set_threat_code(Cpu& cpu, u32 fp, u32 code) {
  const u32 flags = rt::read8(cpu, fp + c::flags_f8);
  rt::write8(cpu, fp + c::flags_f8, u8((flags & ~kThreatBits) | ((code & 3) << kThreatShift)));
}
u32 threat_code(Cpu& cpu, u32 fp) { return (rt::read8(cpu, fp + c::flags_f8) >> kThreatShift) & 3; }

// Whether a capsule is live, not of the skipped attribute and has not hit
// the CPU player yet.
template <u32 Self, u32 K = rt::kSoleSite>
bool capsule_may_hit(Cpu& cpu, u32 fp, u32 capsule, u32 skipped_attribute) {
  // States 0 and 1 both count as not live.
  const u32 state = word(cpu, capsule + capsule_state);
  if (state == 0 || state == 1) return false;
  if ((rt::read8(cpu, capsule + capsule_flags_43) & kCapsuleOff) != 0) return false;
  if (word(cpu, capsule + capsule_attribute) == skipped_attribute) return false;
  // Asked last, so the guest call is made only for capsules that pass the field tests; an answer
  // of zero means the capsule may still hit.
  return call_from<Self, at::lbColl_8000ACFC, K>(cpu, {fp, capsule}) == 0;
}

// E = factor * (current - previous) + current, or with the difference as the
// first factor, per axis into `slot`.
void sweep_end(Cpu& cpu, u32 capsule, f64 factor, bool factor_first, u32 slot) {
  // The axis is a byte offset, so 0, 4 and 8 step through the three singles of a vector.
  for (u32 axis = 0; axis < 12; axis += 4) {
    const f64 current = f32_at(cpu, capsule + capsule_position + axis);
    const f64 delta = ppc::fsubs(current, f32_at(cpu, capsule + capsule_previous + axis));
    // Extends the last movement in a straight line: from 10 to 12 with a factor of 3 gives 3 * 2 +
    // 12 = 18. The two argument orders have the same product and follow the guest's operand order.
    store_f32(cpu, slot + axis, factor_first ? ppc::fmadds(factor, delta, current) : ppc::fmadds(delta, factor, current));
  }
}

// The capsule sweeps from its current position to `end` while the body moves from `body_from` to
// `body_to`; equal body addresses mean a body at rest. The radii go in f1 and f2, which have to be
// loaded right before the call.
template <u32 Self, u32 K>
bool swept_contact(Cpu& cpu, u32 capsule, u32 end, u32 body_from, u32 body_to, u32 scratch_a, u32 scratch_b, f64 h) {
  set_fpr(cpu.regs, 1, f32_at(cpu, capsule + capsule_radius));
  set_fpr(cpu.regs, 2, h);
  return call_from<Self, at::lbColl_80006094, K>(
             cpu, {capsule + capsule_position, end, body_from, body_to, scratch_a, scratch_b}) != 0;
}

// The frame buffers of one loop of the item test: its sweep end and the
// contact test's two scratch vectors.
struct ItemLoop {
  // Offsets from the guest stack pointer, valid only inside the frame of the item test.
  u32 end, scratch_a, scratch_b;
};
// Each buffer is a 12-byte vector. All three sets end below the swept body centre at 0xCC, so a
// loop never overwrites the body position it tests against.
constexpr ItemLoop kLoopA{0x94, 0xAC, 0xB8};
constexpr ItemLoop kLoopB{0x60, 0x78, 0x84};
constexpr ItemLoop kLoopC{0x2C, 0x44, 0x50};

// The four capsules of an item against the swept body; `flagged` reports a
// capsule with the flag bit as 3.
template <u32 K>
u32 item_loop(Cpu& cpu, u32 fp, u32 item, u32 centre, u32 swept, f64 n, f64 h, const ItemLoop& loop, bool flagged) {
  // The first capsule in contact decides the answer. A plain capsule that meets the body early
  // gives 2 even when a later one carries the flag bit.
  constexpr u32 self = at::ftCo_800BB220;
  const u32 sp = cpu.regs.gpr[1];
  for (u32 i = 0; i < 4; ++i) {
    const u32 capsule = item + kItemCapsules + kItemCapsuleStep * i;
    if (!capsule_may_hit<self, K>(cpu, fp, capsule, 11)) continue;
    sweep_end(cpu, capsule, n, false, sp + loop.end);
    if (!swept_contact<self, K>(cpu, capsule, sp + loop.end, centre, swept, sp + loop.scratch_a, sp + loop.scratch_b, h))
      continue;
    if (flagged && (rt::read8(cpu, capsule + capsule_flags_42) & kFlaggedCapsule) != 0) return 3;
    return 2;
  }
  return 0;
}

// The look-ahead in frames an item test takes at this level.
u32 look_ahead(Cpu& cpu, i32 level) {
  // Lower levels get a larger base plus a random part, so their look-ahead varies from item to
  // item. At level 0, a product of 4.7 is cut to 4 and gives 14.
  constexpr u32 self = at::ftCo_800BB220;
  const u32 slot = cpu.regs.gpr[1] + 0xF0;
  const auto spread = [&](u32 site, u32 factor, i32 base) {
    // The random single comes back in f1 and is read before any other call can replace it; the
    // site number keeps the three guest call sites apart.
    call_numbered<self, at::TUL_Randf, 3>(cpu, site);
    return u32(truncate_through(cpu, slot, ppc::fmuls(sda2_f32(cpu, factor), cpu.regs.fpr[1].ps0)) + base);
  };
  if (level < 3) return spread(0, kSpreadLow, 10);
  if (level < 6) return spread(1, kSpreadMiddle, 5);
  if (level < 9) return spread(2, kSpreadHigh, 3);
  // From level 9 up no random number is drawn, so the random sequence does not advance here.
  return 1;
}

// The conversion writes through a slot of the current guest frame, so the caller must have entered
// its frame already.
f64 as_single(Cpu& cpu, u32 slot, u32 n) {
  return signed_to_single_through(cpu, cpu.regs.gpr[1] + slot, i32(n), sda2_address(cpu, k::int_bias));
}

// S inside the reach window of O.
bool in_reach_window(rt::Regs& r, f64 sx, f64 ox, f64 ws, f64 wo) {
  // Both bounds are strict. With O at 10, half widths 3 and 2 put the window between 5 and 15, and
  // S at exactly 15 is outside.
  const f64 right = ppc::fadds(ws, ppc::fadds(ox, wo));
  if (!fcmp_greater(r, right, sx)) return false;
  return fcmp_less(r, ppc::fsubs(ppc::fsubs(ox, wo), ws), sx);
}

}  // namespace

// Tests the four capsules of the fighter in r4 against the body sphere centred at the address in
// r5 with radius f1. The answer in r3 is 1 on the first contact, else 0.
void ftCo_800BB104(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BB104;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 other = r.gpr[4];
  const u32 centre = r.gpr[5];
  const f64 h = r.fpr[1].ps0;
  const SavedFrame saved = enter_saved_frame(cpu, 120, 27, 0x54);
  save_fpr(cpu, 30, 0x68);
  save_fpr(cpu, 31, 0x70);
  const u32 sp = r.gpr[1];
  const f64 factor = sda2_f32(cpu, kSweepFactor);
  u32 result = 0;
  for (u32 i = 0; i < 4; ++i) {
    const u32 capsule = other + f::hitboxes + kFighterCapsuleStep * i;
    if (!capsule_may_hit<self>(cpu, fp, capsule, 8)) continue;
    sweep_end(cpu, capsule, factor, true, sp + 0x28);
    // The centre is passed as both ends of the body's path: unlike the item test, this one moves
    // only the capsule.
    if (swept_contact<self, rt::kSoleSite>(cpu, capsule, sp + 0x28, centre, centre, sp + 0x40, sp + 0x34, h)) {
      result = 1;
      break;
    }
  }
  r.gpr[3] = result;
  leave_saved_frame(cpu, saved);
}

// Answers in r3 whether the item in r4 will meet the body: 0 for no, 2 for a contact, 3 for a
// contact with a flagged capsule. Ownership, kind and the guest's own item check come first, so a
// rejected item costs no random draw.
void ftCo_800BB220(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BB220;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 item = r.gpr[4];
  const u32 centre = r.gpr[5];
  const f64 h = r.fpr[1].ps0;
  const SavedFrame saved = enter_saved_frame(cpu, 296, 25, 0xFC);
  save_fpr(cpu, 30, 0x118);
  save_fpr(cpu, 31, 0x120);
  // Every exit passes through here; returning without it would leave the guest frame open and the
  // saved registers unrestored.
  const auto finish = [&](u32 result) {
    r.gpr[3] = result;
    leave_saved_frame(cpu, saved);
  };
  const u32 owner = word(cpu, item + item_owner);
  if (owner == word(cpu, fp + f::gobj)) return finish(0);
  // The owner's record is read only once the owner is known to be a fighter, as the ally question
  // needs a fighter record.
  if (call_from<self, at::ftLib_IsFighter>(cpu, {owner}) != 0 &&
      call_from<self, at::ftCo_IsAlly>(cpu, {fp, word(cpu, owner + tul_gobj::user_data)}) != 0)
    return finish(0);
  const i32 kind = i32(word(cpu, item + item_kind));
  if (kind == 158 || kind == 10) return finish(0);
  if (call_from<self, at::ftCo_800A5980>(cpu, {item}) != 0) return finish(0);
  const i32 level = i32(word(cpu, fp + c::level));
  // Drawn once per item and used for the body and the capsules alike, so both paths end at the
  // same moment.
  const u32 n = look_ahead(cpu, level);
  const u32 sp = r.gpr[1];
  const f64 ahead = as_single(cpu, 0xF0, n);
  // The body centre after n frames at the fighter's present movement per frame.
  for (u32 axis = 0; axis < 12; axis += 4)
    store_f32(cpu, sp + 0xCC + axis,
              ppc::fmadds(f32_at(cpu, fp + f::pos_delta + axis), ahead, f32_at(cpu, centre + axis)));
  const u32 swept = sp + 0xCC;
  // Only kind 8 above level 3 can get a 3, and only when the look-ahead is 21 frames or more. From
  // level 9 up the look-ahead is 1, so the first loop is taken.
  if (i32(word(cpu, fp + f::kind)) == 8 && level > 3) {
    if (i32(n) < 21) return finish(item_loop<0>(cpu, fp, item, centre, swept, as_single(cpu, 0xE8, n), h, kLoopA, false));
    return finish(item_loop<1>(cpu, fp, item, centre, swept, as_single(cpu, 0xE8, n), h, kLoopB, true));
  }
  finish(item_loop<2>(cpu, fp, item, centre, swept, as_single(cpu, 0xE0, n), h, kLoopC, false));
}

// Covers actions recognised by kind and motion state instead of capsules. S in r3 is the fighter
// threatened, O in r4 the one acting; r3 returns 1 or 0.
void ftCo_800BB768(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BB768;
  rt::Regs& r = cpu.regs;
  const u32 s = r.gpr[3];
  const u32 o = r.gpr[4];
  const SavedFrame saved = enter_saved_frame(cpu, 64, 29, 0x34);
  const auto finish = [&](bool threat) {
    r.gpr[3] = threat ? 1 : 0;
    leave_saved_frame(cpu, saved);
  };
  const u32 sp = r.gpr[1];
  const auto x = [&](u32 fighter) { return f32_at(cpu, fighter + f::cur_pos); };
  const auto y = [&](u32 fighter) { return f32_at(cpu, fighter + f::cur_pos + 4); };
  const auto window = [&] {
    // Compares horizontal positions only; height is left to the cases that need it.
    return in_reach_window(r, x(s), x(o), f32_at(cpu, s + c::body_half_width), f32_at(cpu, o + c::body_half_width));
  };
  // A floor between O and the point above S: no threat.
  const auto floor_between = [&](u32 site) {
    set_fpr(r, 1, x(o));
    set_fpr(r, 2, y(o));
    set_fpr(r, 3, x(s));
    set_fpr(r, 4, ppc::frsp(ppc::fadd(sda2_f64(cpu, k::probe_above), y(s))));
    set_fpr(r, 5, sda2_f32(cpu, k::zero));
    return call_numbered<self, at::ftCo_800A0FB0, 2>(cpu, site, {sp + 0x24, sp + 0x14, sp + 0x10, sp + 0x18, ~0u, ~0u, ~0u}) != 0;
  };
  const i32 kind = i32(word(cpu, o + f::kind));
  const i32 state = i32(word(cpu, o + f::motion_state_id));
  if (kind == 5 || kind == 31) {
    // The floor probe runs before the window test, so its guest call is made even when the window
    // would fail.
    if (state == 361 || state == 362) return finish(!floor_between(0) && window());
    // S must be strictly above O and by less than the height limit; equal heights are no threat.
    if (state == 63)
      return finish(window() && fcmp_greater(r, y(s), y(o)) &&
                    fcmp_less(r, ppc::fsubs(y(s), y(o)), sda2_f32(cpu, kHeightLimit)));
    return finish(false);
  }
  if (kind == 14) {
    if (state == 366 || state == 368) return finish(!floor_between(1) && window());
    return finish(false);
  }
  if (kind == 13 && state == 353) {
    if (!fcmp_greater(r, y(s), y(o))) return finish(false);
    // The callee leaves its result in f1, which is compared at once. The height test before it
    // spares the call when S is not above O.
    call_from<self, at::ftCo_800A1AB4>(cpu, {s, o});
    return finish(fcmp_less(r, r.fpr[1].ps0, sda2_f64(cpu, k::near_distance)));
  }
  finish(false);
}

// Runs the whole scan for the fighter in r3: fighters first, then items, stopping at the first
// threat. Code 1 comes from a fighter, 2 or 3 from an item, and the matching threat field holds
// the record behind it.
void ftCo_800BB9B4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800BB9B4;
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const SavedFrame saved = enter_saved_frame(cpu, 72, 28, 0x30);
  save_fpr(cpu, 31, 0x40);
  const auto finish = [&](u32 result) {
    r.gpr[3] = result;
    leave_saved_frame(cpu, saved);
  };
  // Cleared before the early exits, so a threat from an earlier scan cannot linger when this one
  // is skipped.
  set_threat_code(cpu, fp, 0);
  set_word(cpu, fp + c::threat_fighter, 0);
  set_word(cpu, fp + c::threat_item, 0);
  if (call_from<self, at::ftCo_800A1C44>(cpu, {fp}) != 0) return finish(0);
  if (i32(word(cpu, fp + f::kind)) == 31) return finish(0);
  // One value serves as the sphere's radius and as its centre's rise above the position, so the
  // sphere's lowest point is the position itself. A radius of 6 spans heights 0 to 12 above it.
  const f64 h = ppc::fmuls(sda2_f32(cpu, kBodyRadius), f32_at(cpu, fp + c::body_height));
  const u32 centre = r.gpr[1] + 0x24;
  store_f32(cpu, centre, f32_at(cpu, fp + f::cur_pos));
  store_f32(cpu, centre + 4, ppc::fadds(f32_at(cpu, fp + f::cur_pos + 4), h));
  store_f32(cpu, centre + 8, f32_at(cpu, fp + f::cur_pos + 8));
  // Each test's answer goes into the flag byte before it is looked at.
  const auto threat_from = [&](u32 answer) {
    set_threat_code(cpu, fp, answer);
    // Reading back returns the code as stored, cut to 2 bits, and that is what the loops act on.
    return threat_code(cpu, fp);
  };
  const u32 heads = word(cpu, at::TUL_GObjPLinkHead);
  for (u32 g = word(cpu, heads + 0x20); g != 0; g = word(cpu, g + tul_gobj::p_next)) {
    if (g == word(cpu, fp + f::gobj)) continue;
    const u32 other = word(cpu, g + tul_gobj::user_data);
    if (call_from<self, at::ftCo_IsAlly>(cpu, {fp, other}) != 0) continue;
    // Loaded again for each fighter, because f1 does not survive the calls made in between.
    set_fpr(r, 1, h);
    if (const u32 code = threat_from(call_from<self, at::ftCo_800BB104>(cpu, {fp, other, centre})); code != 0) {
      set_word(cpu, fp + c::threat_fighter, other);
      return finish(code);
    }
    // Asked only when no capsule of this fighter was a threat.
    if (const u32 code = threat_from(call_from<self, at::ftCo_800BB768>(cpu, {fp, other})); code != 0) {
      set_word(cpu, fp + c::threat_fighter, other);
      return finish(code);
    }
  }
  // Reached only when no fighter threatens, so a fighter takes precedence over an item however
  // near the item is.
  for (u32 g = word(cpu, heads + 0x24); g != 0; g = word(cpu, g + tul_gobj::p_next)) {
    const u32 item = word(cpu, g + tul_gobj::user_data);
    if (call_from<self, at::it_8026C1B4>(cpu, {g}) == 0) continue;
    set_fpr(r, 1, h);
    if (const u32 code = threat_from(call_from<self, at::ftCo_800BB220>(cpu, {fp, item, centre})); code != 0) {
      set_word(cpu, fp + c::threat_item, item);
      return finish(code);
    }
  }
  // The code is 0 here, since each test without a threat stored 0 and any other answer has already
  // returned.
  finish(threat_code(cpu, fp));
}

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack
