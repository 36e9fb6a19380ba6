// The game's own series-based exponential and power functions, an integer
// power, the angle of a planar point with a dead zone about the vertical,
// and a segment-against-circle test.
#include "game/port.h"
#include "game/shared/float_call.h"
#include "game/shared/square_root.h"

namespace korv::game::tu::u_vantor_lb_lb_00CE {
namespace {

namespace at {
constexpr u32 expf = 0x8000CE50;
constexpr u32 powf = 0x8000CEE0;
constexpr u32 powi = 0x8000CF74;
constexpr u32 lb_8000D008 = 0x8000D008;
constexpr u32 lb_8000D148 = 0x8000D148;
constexpr u32 atanf = 0x80022E68;
}  // namespace at

// 1e-5 as a single, compared in double precision.
constexpr f64 kTiny = 0x1.4f8b58p-17;
constexpr f64 kPi = 0x1.921fb54442d18p+1;

// A loop counter converted to single.
f64 single_of(i32 k) { return ppc::to_single(f64(k)); }

// e^|x| by its Taylor series, summed in single precision until a term no
// longer changes the sum; its reciprocal for negative x. A sum that has
// become a NaN never settles: the guest code would loop for ever there, the
// port stops with the NaN.
f64 exponential(Cpu& cpu, f64 x) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const f64 a = x < 0.0 ? ppc::fabs(x) : x;
  f64 sum = ppc::fadds(1.0, a);
  f64 power = a;
  f64 factorial = 1.0;
  f64 next;
  for (i32 k = 2;; ++k) {
    power = ppc::fmuls(power, a);
    factorial = ppc::fmuls(factorial, single_of(k));
    next = ppc::fadds(sum, ppc::fdivs(power, factorial));
    if (next == sum || ppc::is_nan(next)) break;
    sum = next;
  }
  if (x < 0.0) next = ppc::fdivs(1.0, next);
  return next;
}

void expf(Cpu& cpu) { cpu.regs.fpr[1].ps0 = exponential(cpu, cpu.regs.fpr[1].ps0); }

// x^y as e^(y ln x), ln x from the series of 2 artanh((x - 1)/(x + 1)). The
// base's sign is not checked. A NaN sum ends the series as in expf.
f64 power(Cpu& cpu, f64 x, f64 y) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (x == 0.0) return 0.0;
  f64 d = ppc::fdivs(ppc::fsubs(x, 1.0), ppc::fadds(1.0, x));
  const f64 q = ppc::fmuls(d, d);
  f64 g = d;
  f64 next;
  for (i32 k = 3;; k += 2) {
    g = ppc::fmuls(g, q);
    next = ppc::fadds(d, ppc::fdivs(g, single_of(k)));
    if (next == d || ppc::is_nan(next)) break;
    d = next;
  }
  call_with_floats(cpu, at::expf, {}, {ppc::fmuls(y, ppc::fmuls(2.0, next))});
  return cpu.regs.fpr[1].ps0;
}

void powf(Cpu& cpu) { cpu.regs.fpr[1].ps0 = power(cpu, cpu.regs.fpr[1].ps0, cpu.regs.fpr[2].ps0); }

// base^n with wrapping products; 0 for a zero base or a negative n. Squaring
// gives the same low 32 bits as n products in a row.
void powi(Cpu& cpu) {
  u32 base = cpu.regs.gpr[3];
  i32 n = i32(cpu.regs.gpr[4]);
  u32 result = 0;
  if (base != 0 && n >= 0) {
    result = 1;
    for (; n != 0; n >>= 1) {
      if (n & 1) result *= base;
      base *= base;
    }
  }
  cpu.regs.gpr[3] = result;
}

// The angle of the point (u, v): atan(v/u) with a dead zone of 1e-5 about
// u = 0, and the left half-plane as the half turn less atan(|v/u|), signed
// by v.
f64 planar_angle(Cpu& cpu, f64 v, f64 u) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const f64 sign = v < 0.0 ? -1.0 : 1.0;
  if (ppc::fabs(u) < kTiny) {
    if (ppc::fabs(v) < kTiny) return 0.0;
    return ppc::to_single(ppc::fmul(ppc::fdiv(kPi, 2.0), sign));
  }
  if (u > 0.0) {
    call_with_floats(cpu, at::atanf, {}, {ppc::fdivs(v, u)}, 0);
    return cpu.regs.fpr[1].ps0;
  }
  if (u < 0.0) {
    f64 q = ppc::fdivs(v, u);
    if (q < 0.0) q = ppc::fabs(q);
    call_with_floats(cpu, at::atanf, {}, {q}, 1);
    return ppc::to_single(ppc::fmul(sign, ppc::fsub(kPi, cpu.regs.fpr[1].ps0)));
  }
  return v;
}

void lb_8000D008(Cpu& cpu) { cpu.regs.fpr[1].ps0 = planar_angle(cpu, cpu.regs.fpr[1].ps0, cpu.regs.fpr[2].ps0); }

// The squared distance of (x, y) from the centre, each difference formed
// twice.
f64 squared_distance(f64 x, f64 y, f64 cx, f64 cy) {
  return ppc::fadds(ppc::fmuls(ppc::fsubs(x, cx), ppc::fsubs(x, cx)), ppc::fmuls(ppc::fsubs(y, cy), ppc::fsubs(y, cy)));
}

// 1 when the circle touches the segment: a line term (the differences paired
// with the centre's coordinates as the guest pairs them), then the ends'
// squared distances, then the centre within the segment's x or y range.
u32 segment_meets_circle(Cpu& cpu, f64 x1, f64 y1, f64 x2, f64 y2, f64 cx, f64 cy, f64 r) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const f64 h = ppc::fsubs(x2, x1);
  const f64 l = ppc::fsubs(y1, y2);
  const f64 m = ppc::fmuls(y1, x2);
  const f64 length2 = ppc::fmadds(h, h, ppc::fmuls(l, l));
  const f64 c0 = ppc::fmsubs(x1, y2, m);
  if (length2 < kTiny) return 0;
  const f64 length = guest_sqrtf(length2);
  f64 d = ppc::fadds(c0, ppc::fmadds(h, cx, ppc::fmuls(l, cy)));
  if (d < 0.0) d = ppc::fabs(d);
  if (!(r >= ppc::fdivs(d, length))) return 0;
  const f64 first = squared_distance(x1, y1, cx, cy);
  const f64 r2 = ppc::fmuls(r, r);
  const f64 second = squared_distance(x2, y2, cx, cy);
  if (r2 > first) return second < r2 ? 0 : 1;
  if (!(first > r2)) return 1;
  if (!(second > r2)) return 1;
  if (x1 > cx && cx > x2) return 1;
  if (cx > x1 && x2 > cx) return 1;
  if (y1 > cy && cy > y2) return 1;
  return y1 < cy && cy < y2 ? 1 : 0;
}

void lb_8000D148(Cpu& cpu) {
  const auto& f = cpu.regs.fpr;
  cpu.regs.gpr[3] = segment_meets_circle(cpu, f[1].ps0, f[2].ps0, f[3].ps0, f[4].ps0, f[5].ps0, f[6].ps0, f[7].ps0);
}

constexpr Port kPorts[] = {
    {at::expf, expf, rt::return_kind::f1},
    {at::powf, powf, rt::return_kind::f1},
    {at::powi, powi, rt::return_kind::r3},
    {at::lb_8000D008, lb_8000D008, rt::return_kind::f1},
    {at::lb_8000D148, lb_8000D148, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_lb_lb_00CE
