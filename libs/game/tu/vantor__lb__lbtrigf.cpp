// The game's own single-precision inverse trigonometry: the arctangent of one
// and of two arguments on a table of reduction intervals, the arcsine and
// arccosine through it, and the reciprocal square root they rest on.
#include "game/port.h"
#include "game/shared/float_call.h"

namespace korv::game::tu::u_vantor_lb_lbtrigf {
namespace {

namespace at {
constexpr u32 atan2f = 0x80022C30;
constexpr u32 acosf = 0x80022D1C;
constexpr u32 asinf = 0x80022DBC;
constexpr u32 lb_sqrtf = 0x80022DF8;
constexpr u32 atanf = 0x80022E68;
constexpr u32 atanf_lookup = 0x803B7300;
constexpr u32 MSL_TrigF_80400770 = 0x80400770;  // f32: the reciprocal root of a negative number or a NaN
constexpr u32 MSL_TrigF_80400774 = 0x80400774;  // f32: that of zero
// The unit's constants, reached through r2.
constexpr u32 atan2f_negative_x = 0x804D7DB0;       // compared with x when both signs are set
constexpr u32 atan2f_negative_result = 0x804D7DB4;  // the result then
constexpr u32 atan2f_half_turn = 0x804D7DB8;        // moves the arctangent into the left half-plane
constexpr u32 atan2f_positive_x = 0x804D7DBC;       // compared with x otherwise
constexpr u32 atanf_quarter_turn = 0x804D7DC0;      // atan2f's result at that x; atanf's reciprocal offset
constexpr u32 atanf_one = 0x804D7DC4;               // numerator of atanf's divisions
constexpr u32 atanf_reciprocal_threshold = 0x804D7DD0;
constexpr u32 atanf_small_threshold = 0x804D7DD4;
}  // namespace at

// Where atan2f continues after each of its calls of atanf.
constexpr u32 kAfterAtanfBothSet = 0x80022C88;
constexpr u32 kAfterAtanfBothClear = 0x80022CB0;
constexpr u32 kAfterAtanfBelow = 0x80022CD8;
constexpr u32 kAfterAtanfAbove = 0x80022CF8;

// atanf_lookup: the odd polynomial's coefficients c1..c6 at +4..+24; per
// interval i the reduction factors p, q and the addends s, w of its
// denominator; and per interval i (from -1, no reduction) the terms u and v
// added to the result.
constexpr u32 kCoefficient = 0;  // + 4k for c_k
constexpr u32 kP = 28;
constexpr u32 kQ = 52;
constexpr u32 kV = 80;
constexpr u32 kU = 108;
constexpr u32 kS = 132;
constexpr u32 kW = 156;


// The reduction interval of |x| (bits b) between the two thresholds, from its
// exponent field and the bit thresholds within an octave; -1 stands for none.
i32 reduction_interval(u32 b) {
  const u32 exponent = b & 0x7F800000;
  if (exponent == 0x3F800000) return 2 + (b >= 0x3F9BF7EC) + (b >= 0x3FEF789E);
  if (exponent > 0x3F800000) return exponent == 0x40000000 ? 4 : 0;
  if (exponent == 0x3F000000) return (b >= 0x3F08D5B9) + (b >= 0x3F521801);
  return 0;
}

// Block by block on the guest's own frame: x, |x| and each partial result go
// through its two slots.
void atanf(Cpu& cpu) {
  const u32 entry_lr = cpu.regs.lr;
  open_frame(cpu, 16);
  const u32 sp = cpu.regs.gpr[1];
  const u32 x_slot = sp + 8;
  const u32 work = sp + 12;
  store_f32(cpu, x_slot, cpu.regs.fpr[1].ps0);
  const u32 bits = rt::read32(cpu, x_slot);
  rt::write32(cpu, x_slot, bits & 0x7FFFFFFF);
  const u32 sign = bits & 0x80000000;
  const f64 ax = f32_at(cpu, x_slot);
  i32 interval = -1;
  bool reciprocal = false;
  if (ax >= sda2_f32(cpu, at::atanf_reciprocal_threshold)) {
    reciprocal = true;
    store_f32(cpu, work, ppc::fdivs(sda2_f32(cpu, at::atanf_one), ax));
  } else if (sda2_f32(cpu, at::atanf_small_threshold) < ax) {
    interval = reduction_interval(rt::read32(cpu, x_slot));
    const u32 row = at::atanf_lookup + 4 * u32(interval);
    const f64 w = f32_at(cpu, row + kW);
    const f64 s = f32_at(cpu, row + kS);
    store_f32(cpu, work, ppc::fdivs(sda2_f32(cpu, at::atanf_one), ppc::fadds(s, ppc::fadds(ax, w))));
    const f64 d = f32_at(cpu, work);
    const f64 reduced_p = ppc::fnmsubs(d, f32_at(cpu, row + kP), s);
    const f64 reduced_q = ppc::fnmsubs(d, f32_at(cpu, row + kQ), w);
    store_f32(cpu, work, ppc::fadds(reduced_p, reduced_q));
  } else {
    store_f32(cpu, work, ax);
  }

  // t + t^3 * (c1 + t^2 (c2 + t^2 (c3 + t^2 (c4 + t^2 (c5 + t^2 c6))))).
  const auto c = [&cpu](u32 k) { return f32_at(cpu, at::atanf_lookup + kCoefficient + 4 * k); };
  const f64 t = f32_at(cpu, work);
  const f64 t2 = ppc::fmuls(t, t);
  f64 poly = ppc::fmadds(t2, c(6), c(5));
  poly = ppc::fmadds(t2, poly, c(4));
  poly = ppc::fmadds(t2, poly, c(3));
  poly = ppc::fmadds(t2, poly, c(2));
  poly = ppc::fmadds(t2, poly, c(1));
  store_f32(cpu, work, ppc::fmadds(ppc::fmuls(t, t2), poly, t));

  const u32 row = at::atanf_lookup + 4 * u32(interval);
  store_f32(cpu, work, ppc::fadds(f32_at(cpu, work), f32_at(cpu, row + kU)));
  store_f32(cpu, work, ppc::fadds(f32_at(cpu, work), f32_at(cpu, row + kV)));

  rt::Fpr& f1 = cpu.regs.fpr[1];
  if (!reciprocal) {
    rt::write32(cpu, work, rt::read32(cpu, work) | sign);
    const f64 result = f32_at(cpu, work);
    f1 = {result, result};
  } else {
    const f64 partial = f32_at(cpu, work);
    f1 = {partial, partial};
    store_f32(cpu, work, ppc::fsubs(partial, sda2_f32(cpu, at::atanf_quarter_turn)));
    const f64 result = f32_at(cpu, work);
    if (sign == 0)
      f1.ps0 = ppc::fneg(result);
    else
      f1 = {result, result};
  }
  cpu.regs.gpr[1] = sp + 16;
  leave_block_port(cpu, entry_lr);
}

// f1 = quotient; the arctangent comes back in f1.
f64 atanf_of(Cpu& cpu, f64 quotient, u32 return_address) {
  cpu.regs.fpr[1] = {quotient, quotient};
  rt::call_guest(cpu, at::atanf, return_address);
  return cpu.regs.fpr[1].ps0;
}

// The quadrant from the sign bits of y and x as stored to single; the cases
// at the special x values of the unit's data avoid the division.
void atan2f(Cpu& cpu) {
  const u32 entry_lr = cpu.regs.lr;
  enter_frame(cpu, 16);
  const u32 sp = cpu.regs.gpr[1];
  const u32 y_slot = sp + 8;
  const u32 x_slot = sp + 12;
  store_f32(cpu, y_slot, cpu.regs.fpr[1].ps0);
  store_f32(cpu, x_slot, cpu.regs.fpr[2].ps0);
  const u32 y_sign = rt::read32(cpu, y_slot) & 0x80000000;
  const u32 x_sign = rt::read32(cpu, x_slot) & 0x80000000;
  const auto quotient = [&] { return ppc::fdivs(f32_at(cpu, y_slot), f32_at(cpu, x_slot)); };
  rt::Fpr& f1 = cpu.regs.fpr[1];
  if (x_sign == y_sign && x_sign == 0) {
    if (f32_at(cpu, x_slot) == sda2_f32(cpu, at::atan2f_positive_x)) {
      const f64 result = sda2_f32(cpu, at::atanf_quarter_turn);
      f1 = {result, result};
    } else {
      atanf_of(cpu, quotient(), kAfterAtanfBothClear);
    }
  } else if (x_sign == y_sign) {
    if (sda2_f32(cpu, at::atan2f_negative_x) == f32_at(cpu, x_slot)) {
      const f64 result = sda2_f32(cpu, at::atan2f_negative_result);
      f1 = {result, result};
    } else {
      const f64 angle = atanf_of(cpu, quotient(), kAfterAtanfBothSet);
      const f64 result = ppc::fsubs(angle, sda2_f32(cpu, at::atan2f_half_turn));
      f1 = {result, result};
    }
  } else {
    const f64 x = f32_at(cpu, x_slot);
    const f64 bound = sda2_f32(cpu, at::atan2f_positive_x);
    if (x < bound) {
      const f64 angle = atanf_of(cpu, quotient(), kAfterAtanfBelow);
      const f64 result = ppc::fadds(sda2_f32(cpu, at::atan2f_half_turn), angle);
      f1 = {result, result};
    } else if (x == bound) {
      // The quarter turn with y's sign, by an integer add on the sign bit.
      rt::write32(cpu, y_slot, y_sign + 0x3FC90FDB);
      const f64 result = f32_at(cpu, y_slot);
      f1 = {result, result};
    } else {
      atanf_of(cpu, quotient(), kAfterAtanfAbove);
    }
  }
  leave_frame(cpu, 16);
  leave_block_port(cpu, entry_lr);
}

// 1/sqrt(a) from the estimate rounded to single, by three Newton steps in
// single precision; the C library's two data words for a negative number or
// a NaN and for zero.
f64 reciprocal_sqrt(Cpu& cpu, f64 a) {
  if (a > 0.0) {
    f64 e = ppc::to_single(ppc::frsqrte_estimate(a));
    for (u32 step = 0; step < 3; ++step) {
      const f64 h = ppc::fmuls(0.5, e);
      e = ppc::fmuls(h, ppc::fnmsubs(a, ppc::fmuls(e, e), 3.0));
    }
    return e;
  }
  if (a < 0.0 || ppc::is_nan(a)) return f32_at(cpu, at::MSL_TrigF_80400770);
  return f32_at(cpu, at::MSL_TrigF_80400774);
}

// acos x = pi/2 - atan(x / sqrt(1 - x*x)).
f64 arccosine(Cpu& cpu, f64 x) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const f64 r = reciprocal_sqrt(cpu, ppc::fnmsubs(x, x, 1.0));
  const f64 quarter_turn = ppc::to_single(ppc::fdiv(0x1.921fb54442d18p+1, 2.0));
  call_with_floats(cpu, at::atanf, {}, {ppc::fmuls(x, r)});
  return ppc::fsubs(quarter_turn, cpu.regs.fpr[1].ps0);
}

void acosf(Cpu& cpu) { cpu.regs.fpr[1].ps0 = arccosine(cpu, cpu.regs.fpr[1].ps0); }

// asin x = atan(x / sqrt(1 - x*x)), the reciprocal root through lb_sqrtf.
f64 arcsine(Cpu& cpu, f64 x) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_with_floats(cpu, at::lb_sqrtf, {}, {ppc::fnmsubs(x, x, 1.0)});
  call_with_floats(cpu, at::atanf, {}, {ppc::fmuls(x, cpu.regs.fpr[1].ps0)});
  return cpu.regs.fpr[1].ps0;
}

void asinf(Cpu& cpu) { cpu.regs.fpr[1].ps0 = arcsine(cpu, cpu.regs.fpr[1].ps0); }

void lb_sqrtf(Cpu& cpu) { cpu.regs.fpr[1].ps0 = reciprocal_sqrt(cpu, cpu.regs.fpr[1].ps0); }

constexpr Port kPorts[] = {
    {at::atan2f, atan2f, rt::return_kind::f1}, {at::acosf, acosf, rt::return_kind::f1},
    {at::asinf, asinf, rt::return_kind::f1},   {at::lb_sqrtf, lb_sqrtf, rt::return_kind::f1},
    {at::atanf, atanf, rt::return_kind::f1},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lbtrigf
