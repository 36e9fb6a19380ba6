// The CPU player's choice of an attack against an item: every candidate
// whose hit box meets the item's box at the attack's frame, by predicted
// straight or falling paths of both, then one drawn by weight.
#include "game/block.h"
#include "game/records/fighter.h"
#include "game/records/fighter_cpu.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_remainder.h"
#include "game/shared/square_root.h"
#include "game/tu/vantor__ft__ftcpuattack/addresses.h"
#include "game/tu/vantor__ft__ftcpuattack/constants.h"
#include "game/tu/vantor__ft__ftcpuattack/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

namespace {

namespace f = fighter;
namespace c = fighter_cpu;

constexpr u32 kSelf = at::ftCo_800B5AB0;
constexpr u32 kFrame = 1344;

// Game data of the choice.
constexpr u32 kAssertFile = 0x803C6108;
constexpr u32 kAssertLine = 618;
constexpr u32 kAssertText = 0x804D3B70;

// Item record.
constexpr u32 item_velocity = 0x40;
constexpr u32 item_position = 0x4C;
constexpr u32 item_airborne = 0xC0;
constexpr u32 item_common_attrs = 0xCC;
constexpr u32 item_box = 0xC1C;  // 4 singles
constexpr u32 attrs_fall_accel = 0x10;
constexpr u32 attrs_fall_speed_cap = 0x14;

// AttackCandidate.
constexpr u32 kCandidate = 36;
constexpr u32 code = 0x00;
constexpr u32 frame = 0x04;
constexpr u32 reach_x0 = 0x08;
constexpr u32 reach_x1 = 0x0C;
constexpr u32 reach_y0 = 0x10;
constexpr u32 reach_y1 = 0x14;
constexpr u32 weight = 0x18;
constexpr u32 period = 0x1C;
constexpr u32 min_level = 0x20;

// Frame slots.
constexpr u32 kCandidates = 0x34;
// 32 entries of 36 bytes take 0x480, so from 0x34 the array ends at 0x4B4, just below the
// conversion slot at 0x4B8. More entries would overwrite it.
constexpr u32 kRoom = 32;  // candidates the array holds
constexpr u32 kConversion = 0x4B8;
constexpr u32 kRootFighterBefore = 0x2C;
constexpr u32 kRootFighterAfter = 0x28;
constexpr u32 kRootItemBefore = 0x24;
constexpr u32 kRootItemAfter = 0x20;

// Read once per choice and handed to the helpers, so all candidates are judged with the same
// values.
struct Constants {
  f64 z, near_hi, near_lo, flat_time, half, three, unit, bias;
};

Constants read_constants(Cpu& cpu) {
  return {sda2_f32(cpu, k::zero), sda2_f32(cpu, k::near_high), sda2_f32(cpu, k::near_low), sda2_f32(cpu, k::long_fall),
          sda2_f64(cpu, k::half), sda2_f64(cpu, k::three),     sda2_f64(cpu, k::one),      sda2_f64(cpu, k::int_bias)};
}

// Both bounds are strict: a value equal to either one does not count as near zero.
bool near_zero(rt::Regs& r, const Constants& k, f64 v) {
  return fcmp_less(r, k.near_lo, v) && fcmp_less(r, v, k.near_hi);
}

// The guest's inlined single square root through its own stack slot.
f64 root(Cpu& cpu, const Constants& k, f64 x, u32 slot) {
  // Zero and negative values come back unchanged, which keeps them out of the refinement. A
  // positive one goes through a single-precision slot, so the result is rounded as the guest's is.
  if (!fcmp_greater(cpu.regs, x, k.z)) return x;
  store_f32(cpu, slot, refine_sqrtf(x, 3, k.half, k.three));
  return f32_at(cpu, slot);
}

// The body's path in y: straight, or a fall whose speed is capped after T.
struct Fall {
  f64 accel, cap, cap_term;  // g, c and the capping numerator
};

// The time the fall reaches its cap, or a negative answer: the straight model.
bool capped_time(rt::Regs& r, const Constants& k, const Fall& fall, f64& time) {
  // An acceleration near zero is not divided by; the fixed long time stands in for it. The time is
  // written even when the answer is false, but it is meant for use only when true.
  time = near_zero(r, k, fall.accel) ? k.flat_time : ppc::fdivs(fall.cap_term, fall.accel);
  return !fcmp_less_or_equal(r, time, k.z);
}

// The speeds are the fighter's last change of position, so the prediction assumes that motion goes
// on from the current point.
struct Subject {
  f64 facing, scale, x, y, vx, vy;
  Fall fall;
};
struct Target {
  f64 x, y, vx, vy, height, half_width;
  Fall fall;
};

f64 fighter_y(Cpu& cpu, const Constants& k, const Subject& s, f64 t, bool falls) {
  rt::Regs& r = cpu.regs;
  f64 limit;
  if (!falls || !capped_time(r, k, s.fall, limit)) return ppc::fmadds(s.vy, t, s.y);
  if (fcmp_less(r, t, limit)) {
    // The fall term is half the acceleration times the root of t. With an acceleration of 0.1 and
    // t of 16 it is 0.5 * 0.1 * 4, so 0.2 is taken off vy * t.
    const f64 root_t = root(cpu, k, t, r.gpr[1] + kRootFighterBefore);
    return ppc::frsp(ppc::fadd(s.y, ppc::fnmsub(k.half, ppc::fmuls(s.fall.accel, root_t), ppc::fmuls(s.vy, t))));
  }
  const f64 root_limit = root(cpu, k, limit, r.gpr[1] + kRootFighterAfter);
  // Past the limit the acceleration term stays at its value for the limit, while vy still counts
  // over the whole of t; the cap speed is then added for the time beyond the limit.
  const f64 q = ppc::fnmsub(k.half, ppc::fmuls(s.fall.accel, root_limit), ppc::fmuls(s.vy, t));
  const f64 capped = ppc::fmuls(ppc::fneg(s.fall.cap), ppc::fsubs(t, limit));
  return ppc::frsp(ppc::fadd(s.y, ppc::fadd(capped, q)));
}

// Gives the item's predicted y relative to the fighter's. The subtraction comes before the final
// rounding to single, so splitting this into a separate item height could change the last bits.
f64 item_dy(Cpu& cpu, const Constants& k, const Target& i, f64 t, f64 yf, bool falls) {
  rt::Regs& r = cpu.regs;
  f64 limit;
  if (!falls || !capped_time(r, k, i.fall, limit)) return ppc::fsubs(ppc::fmadds(i.vy, t, i.y), yf);
  if (fcmp_less(r, t, limit)) {
    const f64 root_t = root(cpu, k, t, r.gpr[1] + kRootItemBefore);
    return ppc::frsp(
        ppc::fsub(ppc::fnmsub(k.half, ppc::fmuls(i.fall.accel, root_t), ppc::fmadds(i.vy, t, i.y)), yf));
  }
  const f64 root_limit = root(cpu, k, limit, r.gpr[1] + kRootItemAfter);
  const f64 q = ppc::fnmsub(k.half, ppc::fmuls(i.fall.accel, root_limit), ppc::fmadds(i.vy, t, i.y));
  const f64 capped = ppc::fmuls(ppc::fneg(i.fall.cap), ppc::fsubs(t, limit));
  return ppc::frsp(ppc::fsub(ppc::fadd(capped, q), yf));
}

bool listed(Cpu& cpu, u32 fp, u32 list, u32 count, u32 value) {
  for (u32 i = 0; i < count; ++i)
    if (word(cpu, fp + list + 4 * i) == value) return true;
  return false;
}

// Whether the candidate's hit box meets the item's box at its frame.
bool hits(Cpu& cpu, const Constants& k, const Subject& s, const Target& i, u32 item, u32 e) {
  rt::Regs& r = cpu.regs;
  const u32 sp = r.gpr[1];
  const i32 frames = i32(word(cpu, e + frame));
  // Turns the integer frame into a float by way of a double's bits: flipping the sign bit makes 12
  // into 0x8000000C as the low word, and subtracting the bias leaves 12.
  const f64 t = ppc::fsubs(magic_double(cpu, sp + kConversion, u32(frames) ^ 0x80000000u, WordOrder::low_first), k.bias);
  // Both fall flags come from the item's airborne word, so the fighter and the item change between
  // the straight and falling models together.
  const bool fighter_falls = word(cpu, item + item_airborne) == 1;
  const f64 dx = ppc::fsubs(ppc::fmadds(i.vx, t, i.x), ppc::fmadds(s.vx, t, s.x));
  const f64 yf = fighter_y(cpu, k, s, t, fighter_falls);
  const bool item_falls = word(cpu, item + item_airborne) == 1;
  const f64 dy = item_dy(cpu, k, i, t, yf, item_falls);
  f64 xa, xb;
  if (fcmp_greater(r, s.facing, k.z)) {
    xa = ppc::fmuls(f32_at(cpu, e + reach_x0), s.scale);
    xb = ppc::fmuls(f32_at(cpu, e + reach_x1), s.scale);
  } else {
    // Facing the other way mirrors the reach. The ends are negated and also swapped, so xa stays
    // the lower one: a reach of 2 to 10 becomes -10 to -2.
    xa = ppc::fmuls(ppc::fneg(f32_at(cpu, e + reach_x1)), s.scale);
    xb = ppc::fmuls(ppc::fneg(f32_at(cpu, e + reach_x0)), s.scale);
  }
  const f64 ya = ppc::fmuls(f32_at(cpu, e + reach_y0), s.scale);
  const f64 yb = ppc::fmuls(f32_at(cpu, e + reach_y1), s.scale);
  // A plain box overlap relative to the fighter: the item spans dy to dy + height and dx minus to
  // plus half_width. The comparisons are strict, so boxes that only touch do not hit.
  return fcmp_less(r, dy, yb) && fcmp_less(r, ya, ppc::fadds(dy, i.height)) &&
         fcmp_less(r, xa, ppc::fadds(dx, i.half_width)) && fcmp_less(r, ppc::fsubs(dx, i.half_width), xb);
}

}  // namespace

void ftCo_800B5AB0(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 fp = r.gpr[3];
  const u32 item = r.gpr[4];
  const u32 list = r.gpr[5];
  const SavedFrame saved = enter_saved_frame(cpu, kFrame, 30, 0x4C0);
  // Fifteen registers of 8 bytes from 0x4C8 end at 0x540, which is exactly the frame size of 1344.
  for (u32 n = 17; n < 32; ++n) save_fpr(cpu, n, 0x4C8 + 8 * (n - 17));
  const u32 sp = r.gpr[1];
  // Each return goes through here, so that r3 holds the answer and the saved registers and stack
  // are restored. An answer of 0 means no attack, which can't clash with a real code because code
  // 0 ends the list.
  const auto finish = [&](u32 result) {
    r.gpr[3] = result;
    leave_saved_frame(cpu, saved);
  };
  if (list == 0) return finish(0);

  const Constants k = read_constants(cpu);
  Subject s{};
  s.facing = f32_at(cpu, fp + f::facing_dir);
  s.scale = f32_at(cpu, fp + f::scale);
  s.x = f32_at(cpu, fp + f::cur_pos);
  s.y = f32_at(cpu, fp + f::cur_pos + 4);
  s.vx = f32_at(cpu, fp + f::pos_delta);
  s.vy = f32_at(cpu, fp + f::pos_delta + 4);
  s.fall.accel = f32_at(cpu, fp + f::attr_gravity);
  s.fall.cap = f32_at(cpu, fp + f::attr_terminal_fall_speed);
  // The fighter's capping term adds its position y where the item's adds its
  // velocity y; the guest computes them so.
  s.fall.cap_term = ppc::fneg(ppc::fsubs(ppc::fneg(s.fall.cap), s.y));
  Target i{};
  i.vx = f32_at(cpu, item + item_velocity);
  i.vy = f32_at(cpu, item + item_velocity + 4);
  i.x = f32_at(cpu, item + item_position);
  i.y = f32_at(cpu, item + item_position + 4);
  const u32 attrs = word(cpu, item + item_common_attrs);
  i.fall.accel = f32_at(cpu, attrs + attrs_fall_accel);
  i.fall.cap = f32_at(cpu, attrs + attrs_fall_speed_cap);
  // Works out to cap + vy. With a cap of 2, an upward speed of 1 and an acceleration of 0.1, the
  // fall reaches its cap after 30 frames.
  i.fall.cap_term = ppc::fneg(ppc::fsubs(ppc::fneg(i.fall.cap), i.vy));
  // The first two box singles add up to the height, and half the sum of the other two is taken to
  // each side of the item's x.
  i.height = ppc::fadds(f32_at(cpu, item + item_box), f32_at(cpu, item + item_box + 4));
  i.half_width =
      ppc::frsp(ppc::fmul(k.half, ppc::fadds(f32_at(cpu, item + item_box + 8), f32_at(cpu, item + item_box + 12))));

  u32 count = 0;
  const auto append = [&](u32 e) {
    // The array holds 32; the guest would write on over its own frame.
    if (count >= kRoom) return;
    const u32 slot = sp + kCandidates + kCandidate * count;
    for (u32 w = 0; w < kCandidate; w += 4) set_word(cpu, slot + w, word(cpu, e + w));
    ++count;
  };
  for (u32 e = list; word(cpu, e + code) != 0; e += kCandidate) {
    if (i32(word(cpu, e + min_level)) > i32(word(cpu, fp + c::level))) continue;
    const u32 attack = word(cpu, e + code);
    if (listed(cpu, fp, c::excluded_attacks, rt::read8(cpu, fp + c::excluded_attack_count), attack)) continue;
    if (!hits(cpu, k, s, i, item, e)) continue;
    // A non-empty allow list replaces the period test. An attack that stands in it twice is
    // appended twice and so gets double weight in the draw, as far as there is room.
    if (rt::read8(cpu, fp + c::allowed_attack_count) != 0) {
      for (u32 n = 0; i32(n) < i32(rt::read8(cpu, fp + c::allowed_attack_count)); ++n)
        if (word(cpu, fp + c::allowed_attacks + 4 * n) == attack) append(e);
    } else {
      const u32 counter = word(cpu, fp + c::period_counter);
      const u32 p = word(cpu, e + period);
      // Without an allow list an attack is offered only when the counter is a multiple of its
      // period: with period 30 it is offered at 120 but not at 125.
      if (remainder_signed(counter, p) == 0) append(e);
    }
  }
  // Leaving before the draw means that no random number is used up when nothing hits.
  if (count == 0) return finish(0);

  call_from<kSelf, at::TUL_Randf>(cpu);
  const f64 draw = r.fpr[1].ps0;
  f64 total = k.z;
  for (u32 n = 0; n < count; ++n) total = ppc::fadds(total, f32_at(cpu, sp + kCandidates + kCandidate * n + weight));
  // Keeps the division below from a total of about zero, which entries without weight would give.
  if (near_zero(r, k, total)) return finish(0);
  const f64 inverse = ppc::frsp(ppc::fdiv(k.unit, total));
  // The running sum is scaled to end near 1 and the first entry to reach the draw wins. For
  // weights 1 and 3 the steps are 0.25 and 1, so a draw of 0.5 picks the second.
  f64 sum = k.z;
  for (u32 n = 0; n < count; ++n) {
    const u32 slot = sp + kCandidates + kCandidate * n;
    sum = ppc::fadds(sum, f32_at(cpu, slot + weight));
    if (fcmp_greater_or_equal(r, ppc::fmuls(sum, inverse), draw)) return finish(word(cpu, slot + code));
  }
  // Reached only if no scaled sum came up to the draw, for instance through rounding at the last
  // entry.
  call_from<kSelf, at::__assert>(cpu, {kAssertFile, kAssertLine, kAssertText});
  finish(r.gpr[3]);
}

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack
