// The attack option choosers by predicted hit-box overlap: both fighters
// moved ahead to each option's hit frame (a fall model for an airborne
// opponent), the option's box around the fighter against the opponent's
// hurtbox reach, and a weighted draw among the options that meet; the second
// chooser lengthens the far and top edges by a reach margin.
#include "game/shared/data_square_root.h"
#include "game/shared/float_compare.h"
#include "game/shared/guest_remainder.h"
#include "game/tu/vantor__ft__ftcpuattack/command_pushes.h"
#include "game/tu/vantor__ft__ftcpuattack/constants.h"
#include "game/tu/vantor__ft__ftcpuattack/ports.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

namespace {

namespace f = fighter;
namespace c = fighter_cpu;

constexpr u32 kFileName = 0x803C6108;
constexpr u32 kAssertText = 0x804D3B70;

// CpuAttackOption
constexpr u32 kOptionSize = 36;
constexpr u32 kHitFrame = 0x04;
constexpr u32 kLeft = 0x08, kRight = 0x0C, kBottom = 0x10, kTop = 0x14;
constexpr u32 kWeight = 0x18;
constexpr u32 kPeriod = 0x1C;
constexpr u32 kRequiredLevel = 0x20;

constexpr u32 kConversionSlot = 0x4C0;
constexpr u32 kCandidateRoom = 32;  // entries below the conversion slot

// What differs between the two choosers: the frame and its saves, the
// places of the candidates and square roots, and the assertion's line.
struct ChooserForm {
  u32 self;
  u32 frame_size;
  u32 first_fpr;      // saved from f31 down to this one
  u32 top_fpr_slot;   // of f31
  u32 candidates;     // first candidate slot
  u32 own_at_t, own_at_fall, other_at_t, other_at_fall;  // square-root slots
  u32 assert_line;
};

constexpr ChooserForm kOverlap{at::ftCo_800B4AB0, 0x560, 15, 0x558, 0x3C, 0x34, 0x30, 0x2C, 0x28, 250};
constexpr ChooserForm kMargin{at::ftCo_800B52AC, 0x568, 14, 0x560, 0x40, 0x38, 0x34, 0x30, 0x2C, 453};
constexpr u32 kFirstGpr = 29;
constexpr u32 kGprSlot = 0x4CC;

f64 k32(Cpu& cpu, u32 addr) { return sda2_f32(cpu, addr); }
f64 k64(Cpu& cpu, u32 addr) { return sda2_f64(cpu, addr); }

struct Motion {
  f64 x, y, vx, vy, g, tv;
};

Motion motion_of(Cpu& cpu, u32 record) {
  return {f32_at(cpu, record + f::cur_pos),      f32_at(cpu, record + f::cur_pos + 4),
          f32_at(cpu, record + f::pos_delta),    f32_at(cpu, record + f::pos_delta + 4),
          f32_at(cpu, record + f::attr_gravity), f32_at(cpu, record + f::attr_terminal_fall_speed)};
}

// The time until the fall speed is reached: a long one for a fall
// acceleration near zero.
f64 fall_time(Cpu& cpu, f64 numerator, f64 g) {
  rt::Regs& regs = cpu.regs;
  if (fcmp_less(regs, g, k32(cpu, k::near_high)) && fcmp_greater(regs, g, k32(cpu, k::near_low)))
    return k32(cpu, k::long_fall);
  return ppc::fdivs(numerator, g);
}

// The fighter's height at t, falling when the opponent is in the air.
f64 own_height(Cpu& cpu, const ChooserForm& form, u32 sp, const Motion& m, f64 fall_numerator, bool falling, f64 t) {
  rt::Regs& regs = cpu.regs;
  if (!falling) return ppc::fmadds(m.vy, t, m.y);
  const f64 big_t = fall_time(cpu, fall_numerator, m.g);
  if (fcmp_less_or_equal(regs, big_t, k32(cpu, k::zero))) return ppc::fmadds(m.vy, t, m.y);
  if (fcmp_less(regs, t, big_t)) {
    const f64 s = data_sqrtf_to_slot<k::zero, k::half, k::three>(cpu, t, sp + form.own_at_t);
    const f64 a = ppc::fmuls(m.g, s);
    const f64 b = ppc::fmuls(m.vy, t);
    return ppc::frsp(ppc::fadd(m.y, ppc::fnmsub(k64(cpu, k::half), a, b)));
  }
  const f64 s = data_sqrtf_to_slot<k::zero, k::half, k::three>(cpu, big_t, sp + form.own_at_fall);
  const f64 a = ppc::fmuls(m.g, s);
  const f64 b = ppc::fmuls(m.vy, t);
  const f64 d = ppc::fsubs(t, big_t);
  const f64 c0 = ppc::fnmsub(k64(cpu, k::half), a, b);
  const f64 e = ppc::fmuls(ppc::fneg(m.tv), d);
  return ppc::frsp(ppc::fadd(m.y, ppc::fadd(e, c0)));
}

// The opponent's height at t above the fighter's.
f64 other_height_above(Cpu& cpu, const ChooserForm& form, u32 sp, const Motion& o, f64 fall_numerator, bool falling,
                       f64 t, f64 ys) {
  rt::Regs& regs = cpu.regs;
  if (!falling) return ppc::fsubs(ppc::fmadds(o.vy, t, o.y), ys);
  const f64 big_t = fall_time(cpu, fall_numerator, o.g);
  if (fcmp_less_or_equal(regs, big_t, k32(cpu, k::zero))) return ppc::fsubs(ppc::fmadds(o.vy, t, o.y), ys);
  if (fcmp_less(regs, t, big_t)) {
    const f64 s = data_sqrtf_to_slot<k::zero, k::half, k::three>(cpu, t, sp + form.other_at_t);
    const f64 a = ppc::fmuls(o.g, s);
    const f64 b = ppc::fmadds(o.vy, t, o.y);
    return ppc::frsp(ppc::fsub(ppc::fnmsub(k64(cpu, k::half), a, b), ys));
  }
  const f64 s = data_sqrtf_to_slot<k::zero, k::half, k::three>(cpu, big_t, sp + form.other_at_fall);
  const f64 a = ppc::fmuls(o.g, s);
  const f64 b = ppc::fmadds(o.vy, t, o.y);
  const f64 d = ppc::fsubs(t, big_t);
  const f64 c0 = ppc::fnmsub(k64(cpu, k::half), a, b);
  const f64 e = ppc::fmuls(ppc::fneg(o.tv), d);
  return ppc::frsp(ppc::fsub(ppc::fadd(e, c0), ys));
}

struct Box {
  f64 x0, x1, y0, y1;
};

// The option's box around the fighter; a margin (when there is one)
// lengthens the far edge and the top before the reach factor.
Box hit_box(Cpu& cpu, u32 fp, u32 option, f64 reach, const f64* margin) {
  const f64 sc = f32_at(cpu, fp + f::scale);
  const f64 left = f32_at(cpu, option + kLeft), right = f32_at(cpu, option + kRight);
  Box b{};
  if (fcmp_greater(cpu.regs, f32_at(cpu, fp + f::facing_dir), k32(cpu, k::zero))) {
    b.x0 = ppc::fmuls(left, sc);
    b.x1 = margin ? ppc::fmadds(right, sc, *margin) : ppc::fmuls(right, sc);
  } else {
    b.x0 = margin ? ppc::fmsubs(ppc::fneg(right), sc, *margin) : ppc::fmuls(ppc::fneg(right), sc);
    b.x1 = ppc::fmuls(ppc::fneg(left), sc);
  }
  const f64 sc2 = f32_at(cpu, fp + f::scale);
  b.x0 = ppc::fmuls(b.x0, reach);
  b.x1 = ppc::fmuls(b.x1, reach);
  const f64 top = margin ? ppc::fmadds(f32_at(cpu, option + kTop), sc2, *margin) : ppc::fmuls(f32_at(cpu, option + kTop), sc2);
  const f64 bottom = ppc::fmuls(f32_at(cpu, option + kBottom), sc2);
  b.y1 = ppc::fmuls(top, reach);
  b.y0 = ppc::fmuls(bottom, reach);
  return b;
}

bool listed(Cpu& cpu, u32 list, u32 count, u32 id) {
  for (u32 i = 0; i < count; ++i)
    if (word(cpu, list + 4 * i) == id) return true;
  return false;
}

struct Candidates {
  u32 first;
  u32 count;
  void add(Cpu& cpu, u32 option) {
    // The frame holds 32; the copies beyond would overwrite the conversion
    // slot and the saved registers, so they are left out.
    if (count >= kCandidateRoom) return;
    const u32 to = first + kOptionSize * count;
    for (u32 k = 0; k < kOptionSize; k += 4) set_word(cpu, to + k, word(cpu, option + k));
    ++count;
  }
};

template <const ChooserForm& form>
u32 choose_option(Cpu& cpu, u32 fp, u32 op, u32 list, const f64* margin) {
  rt::Regs& regs = cpu.regs;
  const u32 sp = regs.gpr[1];
  const f64 zero = k32(cpu, k::zero);
  store_f32(cpu, fp + c::floats_6c + 12, zero);
  store_f32(cpu, fp + c::floats_6c + 8, zero);
  store_f32(cpu, fp + c::floats_6c + 4, zero);
  store_f32(cpu, fp + c::floats_6c, zero);
  const f64 reach = ppc::frsp(ppc::fmadd(k64(cpu, k::half), f32_at(cpu, fp + c::float_570), k64(cpu, k::half)));
  if (list == 0) return 0;

  const bool other_forward = fcmp_greater(regs, f32_at(cpu, op + f::facing_dir), k64(cpu, k::facing_threshold));
  const f64 reach_right = f32_at(cpu, op + (other_forward ? c::body_front_extent : c::body_back_extent));
  const f64 reach_left = f32_at(cpu, op + (other_forward ? c::body_back_extent : c::body_front_extent));
  const f64 height = f32_at(cpu, op + c::body_height);
  const Motion own = motion_of(cpu, fp);
  const Motion other = motion_of(cpu, op);
  // The fighter's numerator takes its height, the opponent's its speed.
  const f64 own_numerator = ppc::fneg(ppc::fsubs(ppc::fneg(own.tv), own.y));
  const f64 other_numerator = ppc::fneg(ppc::fsubs(ppc::fneg(other.tv), other.vy));

  Candidates candidates{sp + form.candidates, 0};
  for (u32 e = list; word(cpu, e) != 0; e += kOptionSize) {
    const u32 id = word(cpu, e);
    if (i32(word(cpu, e + kRequiredLevel)) > i32(word(cpu, fp + c::level))) continue;
    if (listed(cpu, fp + c::excluded_attacks, rt::read8(cpu, fp + c::excluded_attack_count), id)) continue;
    const f64 t = ppc::fsubs(
        magic_double(cpu, sp + kConversionSlot, word(cpu, e + kHitFrame) ^ 0x80000000u, WordOrder::low_first),
        k64(cpu, k::int_bias));
    const f64 dx = ppc::fsubs(ppc::fmadds(other.vx, t, other.x), ppc::fmadds(own.vx, t, own.x));
    const bool falling = word(cpu, op + f::ground_or_air) == 1;
    const f64 ys = own_height(cpu, form, sp, own, own_numerator, falling, t);
    const f64 dy = other_height_above(cpu, form, sp, other, other_numerator, falling, t, ys);
    const Box b = hit_box(cpu, fp, e, reach, margin);
    if (!fcmp_less(regs, dy, b.y1) || !fcmp_less(regs, b.y0, ppc::fadds(dy, height)) ||
        !fcmp_less(regs, b.x0, ppc::fadds(dx, reach_right)) || !fcmp_less(regs, ppc::fsubs(dx, reach_left), b.x1))
      continue;
    if (rt::read8(cpu, fp + c::allowed_attack_count) != 0) {
      for (u32 i = 0; i < rt::read8(cpu, fp + c::allowed_attack_count); ++i)
        if (word(cpu, fp + c::allowed_attacks + 4 * i) == id) candidates.add(cpu, e);
    } else if (remainder_signed(word(cpu, fp + c::period_counter), word(cpu, e + kPeriod)) == 0) {
      candidates.add(cpu, e);
    }
  }

  if (candidates.count == 0) return 0;
  const f64 r = call_for_float<form.self, at::TUL_Randf>(cpu);
  f64 sum = k32(cpu, k::zero);
  for (u32 j = 0; j < candidates.count; ++j)
    sum = ppc::fadds(sum, f32_at(cpu, candidates.first + kOptionSize * j + kWeight));
  if (fcmp_less(regs, sum, k32(cpu, k::near_high)) && fcmp_greater(regs, sum, k32(cpu, k::near_low))) return 0;
  const f64 inv = ppc::frsp(ppc::fdiv(k64(cpu, k::one), sum));
  f64 acc = k32(cpu, k::zero);
  for (u32 j = 0; j < candidates.count; ++j) {
    const u32 chosen = candidates.first + kOptionSize * j;
    acc = ppc::fadds(acc, f32_at(cpu, chosen + kWeight));
    if (!fcmp_greater_or_equal(regs, ppc::fmuls(acc, inv), r)) continue;
    store_f32(cpu, fp + c::floats_6c, ppc::fmuls(f32_at(cpu, fp + f::scale), f32_at(cpu, chosen + kLeft)));
    store_f32(cpu, fp + c::floats_6c + 4, ppc::fmuls(f32_at(cpu, fp + f::scale), f32_at(cpu, chosen + kBottom)));
    store_f32(cpu, fp + c::floats_6c + 8, ppc::fmuls(f32_at(cpu, fp + f::scale), f32_at(cpu, chosen + kRight)));
    store_f32(cpu, fp + c::floats_6c + 12, ppc::fmuls(f32_at(cpu, fp + f::scale), f32_at(cpu, chosen + kTop)));
    return word(cpu, chosen);
  }
  call_from<form.self, at::__assert>(cpu, {kFileName, form.assert_line, kAssertText});
  return 0;
}

// The guest's prologue and epilogue around the choice: LR, the frame, the
// float registers from f31 down and r31 to r29 kept in their slots.
template <const ChooserForm& form>
void run_chooser(Cpu& cpu, const f64* margin) {
  rt::Regs& regs = cpu.regs;
  const u32 fp = regs.gpr[3], op = regs.gpr[4], list = regs.gpr[5];
  regs.gpr[0] = regs.lr;
  save_gpr(cpu, 0, 4);
  rt::Frame frame = rt::frame_enter(cpu, form.frame_size);
  for (u32 n = 31; n >= form.first_fpr; --n) save_fpr(cpu, n, form.top_fpr_slot - 8 * (31 - n));
  for (u32 n = 31; n >= kFirstGpr; --n) save_gpr(cpu, n, kGprSlot + 4 * (n - kFirstGpr));
  const u32 id = choose_option<form>(cpu, fp, op, list, margin);
  for (u32 n = 31; n >= form.first_fpr; --n) restore_fpr(cpu, n, form.top_fpr_slot - 8 * (31 - n));
  for (u32 n = 31; n >= kFirstGpr; --n) restore_gpr(cpu, n, kGprSlot + 4 * (n - kFirstGpr));
  restore_gpr(cpu, 0, form.frame_size + 4);
  regs.lr = regs.gpr[0];
  regs.gpr[3] = id;
}

}  // namespace

void ftCo_800B4AB0(Cpu& cpu) { run_chooser<kOverlap>(cpu, nullptr); }

void ftCo_800B52AC(Cpu& cpu) {
  const f64 margin = cpu.regs.fpr[1].ps0;
  run_chooser<kMargin>(cpu, &margin);
}

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack
