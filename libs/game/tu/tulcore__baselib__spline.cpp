// Curves: the Hermite value between two keys, the point of a polyline,
// Bezier, B-spline or cardinal spline at a parameter, and the parameter and
// point at a fraction of a spline's arc length.
#include "game/port.h"
#include "game/shared/float_compare.h"
#include "game/shared/paired_single.h"

namespace korv::game::tu::u_tulcore_baselib_spline {
namespace {

namespace at {
constexpr u32 sqrtf__Ff = 0x8000D5BC;
constexpr u32 splGetHelmite = 0x80378A34;
constexpr u32 splGetSplinePoint = 0x80378A94;
constexpr u32 splArcLengthGetParameter = 0x80378F38;
constexpr u32 splArcLengthPoint = 0x803792C8;
// The unit's constants (names as the formulas use them).
constexpr u32 spline_k2 = 0x804DE620;
constexpr u32 spline_k3 = 0x804DE624;
constexpr u32 spline_k1 = 0x804DE628;  // upper end of the parameter
constexpr u32 spline_k16 = 0x804DE62C;
constexpr u32 spline_k4 = 0x804DE630;
constexpr u32 spline_k6 = 0x804DE634;
constexpr u32 spline_k0 = 0x804DE638;  // lower end of the parameter
constexpr u32 spline_int_bias = 0x804DE640;  // f64
constexpr u32 spline_speed_tolerance = 0x804DE648;  // negative
constexpr u32 spline_step_factor = 0x804DE64C;
constexpr u32 spline_mid_factor = 0x804DE650;
constexpr u32 spline_epsilon = 0x804DE654;
}  // namespace at

// TUL_Spline.
namespace spline {
constexpr u32 kind = 0x00;        // u8
constexpr u32 knot_count = 0x02;  // s16
constexpr u32 tension = 0x04;
constexpr u32 points = 0x08;  // 12-byte points
constexpr u32 total_length = 0x0C;
constexpr u32 knot_lengths = 0x10;  // f32 per knot: length so far as a fraction
constexpr u32 length_polys = 0x14;  // 20 bytes per segment: the squared speed's coefficients
}  // namespace spline

constexpr u32 kMagicHigh = 0x43300000;

// The constants as the block-dispatched code loads them, through r2.
f64 k(Cpu& cpu, u32 constant) { return f32_at(cpu, sda2_address(cpu, constant)); }
f64 int_bias(Cpu& cpu) { return f64_at(cpu, sda2_address(cpu, at::spline_int_bias)); }

// ---- the Hermite value -------------------------------------------------------

// f1 = 1/T, f2 = frames since the first key, f3/f4 the values, f5/f6 the
// slopes per frame -> f1 (ps0 only).
void splGetHelmite(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const f64 a = r.fpr[1].ps0, b = r.fpr[2].ps0, p0 = r.fpr[3].ps0, p1 = r.fpr[4].ps0, d0 = r.fpr[5].ps0,
            d1 = r.fpr[6].ps0;
  const f64 bb = ppc::fmuls(b, b);
  const f64 aa = ppc::fmuls(a, a);
  const f64 l = ppc::fmuls(bb, a);
  const f64 m = ppc::fmuls(aa, ppc::fmuls(bb, b));
  const f64 o = ppc::fmuls(ppc::fmuls(2.0, m), a);
  const f64 q = ppc::fmuls(ppc::fmuls(3.0, bb), aa);
  const f64 e = ppc::fsubs(m, l);
  const f64 g = ppc::fadds(b, ppc::fsubs(e, l));
  const f64 h = ppc::fadds(1.0, ppc::fsubs(o, q));
  const f64 kk = ppc::fmuls(p1, ppc::fadds(ppc::fneg(o), q));
  r.fpr[1].ps0 = ppc::fmadds(d1, e, ppc::fmadds(d0, g, ppc::fmadds(p0, h, kk)));
}

// ---- the point at a parameter --------------------------------------------------

// out.c = q3.c*B3 + (q2.c*B2 + (q0.c*B0 + q1.c*B1)), fused, for x, y, z.
void store_weighted(Cpu& cpu, u32 out, u32 q, const f64 (&w)[4]) {
  for (u32 c = 0; c < 3; ++c) {
    const f64 q0 = f32_at(cpu, q + 4 * c), q1 = f32_at(cpu, q + 12 + 4 * c), q2 = f32_at(cpu, q + 24 + 4 * c),
              q3 = f32_at(cpu, q + 36 + 4 * c);
    store_f32(cpu, out + 4 * c, ppc::fmadds(q3, w[3], ppc::fmadds(q2, w[2], ppc::fmadds(q0, w[0], ppc::fmuls(q1, w[1])))));
  }
}

void copy_point(Cpu& cpu, u32 out, u32 from) {
  for (u32 c = 0; c < 3; ++c) rt::write32(cpu, out + 4 * c, rt::read32(cpu, from + 4 * c));
}

// The segment's point at u in [0, 1).
void segment_point(Cpu& cpu, u32 out, u32 s, i32 seg, f64 u) {
  rt::Regs& r = cpu.regs;
  const u32 kind = rt::read8(cpu, s + spline::kind);
  ppc::cmpw(r, 0, kind, 2);
  if (kind > 3) return;
  const u32 points = rt::read32(cpu, s + spline::points);
  const f64 k1 = k(cpu, at::spline_k1), k3 = k(cpu, at::spline_k3);
  if (kind == 0) {
    const u32 q = points + 12 * u32(seg);
    for (u32 c = 0; c < 3; ++c) {
      const f64 q0 = f32_at(cpu, q + 4 * c), q1 = f32_at(cpu, q + 12 + 4 * c);
      store_f32(cpu, out + 4 * c, ppc::fmadds(u, ppc::fsubs(q1, q0), q0));
    }
    return;
  }
  const f64 uu = ppc::fmuls(u, u);
  f64 w[4];
  if (kind == 1) {
    const f64 v = ppc::fsubs(k1, u);
    const f64 vv = ppc::fmuls(v, v);
    w[1] = ppc::fmuls(ppc::fmuls(k3, u), vv);
    w[0] = ppc::fmuls(vv, v);
    w[2] = ppc::fmuls(ppc::fmuls(k3, uu), v);
    w[3] = ppc::fmuls(uu, u);
    store_weighted(cpu, out, points + 36 * u32(seg), w);
    return;
  }
  const f64 uuu = ppc::fmuls(uu, u);
  if (kind == 2) {
    const f64 v = ppc::fsubs(k1, u);
    const f64 k16 = k(cpu, at::spline_k16);
    w[0] = ppc::fmuls(v, ppc::fmuls(v, ppc::fmuls(k16, v)));
    w[1] = ppc::fmuls(k16, ppc::fadds(k(cpu, at::spline_k4), ppc::fmsubs(k3, uuu, ppc::fmuls(k(cpu, at::spline_k6), uu))));
    w[2] = ppc::fmuls(k16, ppc::fmadds(k3, ppc::fadds(u, ppc::fadds(ppc::fneg(uuu), uu)), k1));
    w[3] = ppc::fmuls(k16, uuu);
  } else {
    const f64 tau = f32_at(cpu, s + spline::tension);
    const f64 k2 = k(cpu, at::spline_k2);
    w[0] = ppc::fmuls(tau, ppc::fsubs(ppc::fmadds(k2, uu, ppc::fneg(uuu)), u));
    w[1] = ppc::fadds(k1, ppc::fmadds(ppc::fsubs(k2, tau), uuu, ppc::fmuls(ppc::fsubs(tau, k3), uu)));
    w[2] = ppc::fmadds(tau, u, ppc::fmadds(ppc::fsubs(tau, k2), uuu, ppc::fmuls(ppc::fnmsubs(k2, tau, k3), uu)));
    w[3] = ppc::fmuls(tau, ppc::fsubs(uuu, uu));
  }
  store_weighted(cpu, out, points + 12 * u32(seg), w);
}

// The point at t = K1 (and at an unordered t): a copy of the last point, or
// for the B-spline its basis at the end of the last segment.
void end_point(Cpu& cpu, u32 out, u32 s, f64 k0) {
  rt::Regs& r = cpu.regs;
  const u32 kind = rt::read8(cpu, s + spline::kind);
  const i32 e = i16(u16(rt::read16(cpu, s + spline::knot_count) - 1));
  ppc::cmpw(r, 0, kind, 2);
  const u32 points = rt::read32(cpu, s + spline::points);
  switch (kind) {
    case 0: copy_point(cpu, out, points + 12 * u32(e)); break;
    case 1: copy_point(cpu, out, points + 36 * u32(e)); break;
    case 3: copy_point(cpu, out, points + 12 * u32(e + 1)); break;
    case 2: {
      const f64 k1 = k(cpu, at::spline_k1), k16 = k(cpu, at::spline_k16);
      const f64 one = ppc::fadds(k1, ppc::fadds(ppc::fneg(k1), k1));
      const f64 w2 = ppc::fmuls(k16, ppc::fmadds(k(cpu, at::spline_k3), one, k1));
      const u32 q = points + 12 * u32(e - 1);
      for (u32 c = 0; c < 3; ++c) {
        const f64 q0 = f32_at(cpu, q + 4 * c), q1 = f32_at(cpu, q + 12 + 4 * c), q2 = f32_at(cpu, q + 24 + 4 * c),
                  q3 = f32_at(cpu, q + 36 + 4 * c);
        store_f32(cpu, out + 4 * c, ppc::fmadds(q3, k16, ppc::fmadds(q2, w2, ppc::fmadds(q0, k0, ppc::fmuls(q1, k16)))));
      }
      break;
    }
    default: break;
  }
}

// r3 = out, r4 = spline, f1 = t in [K0, K1]: the curve's point into out;
// nothing for a t out of range or an unknown kind.
void splGetSplinePoint(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  open_frame(cpu, 88);
  const u32 sp = r.gpr[1];
  const u32 out = r.gpr[3];
  const u32 s = r.gpr[4];
  const f64 t = r.fpr[1].ps0;
  const f64 k0 = k(cpu, at::spline_k0);
  if (!fcmp_less(r, t, k0) && !fcmp_greater(r, t, k(cpu, at::spline_k1))) {
    if (fcmp_less(r, t, k(cpu, at::spline_k1))) {
      const u32 knots = u32(i32(i16(rt::read16(cpu, s + spline::knot_count))));
      const f64 segs = ppc::fsubs(magic_double(cpu, sp + 80, (knots - 1) ^ 0x80000000, WordOrder::high_first),
                                  int_bias(cpu));
      const f64 v = ppc::fmuls(t, segs);
      const u64 image = ppc::bits_of(ppc::fctiwz(v));
      rt::write64(cpu, sp + 64, image);
      rt::write64(cpu, sp + 72, image);
      const i32 seg = i16(u16(rt::read32(cpu, sp + 76)));
      const f64 fs = ppc::fsubs(magic_double(cpu, sp + 56, u32(seg) ^ 0x80000000, WordOrder::high_first), int_bias(cpu));
      segment_point(cpu, out, s, seg, ppc::fsubs(v, fs));
    } else {
      end_point(cpu, out, s, k0);
    }
  }
  r.gpr[1] += 88;
  leave_block_port(cpu, entry_lr);
}

// ---- arc length --------------------------------------------------------------

// The arc-length search on host values; the guest's f15-f31 and r27-r31
// are saved at entry and restored at the end.
class ArcLength {
 public:
  explicit ArcLength(Cpu& cpu) : cpu_(cpu), r_(cpu.regs), sp_(cpu.regs.gpr[1]), s_(cpu.regs.gpr[27]) {}

  f64 parameter(f64 fraction) {
    const f64 k0 = k(cpu_, at::spline_k0), k1 = k(cpu_, at::spline_k1);
    if (fcmp_less_or_equal(r_, fraction, k0)) return k0;
    if (fcmp_greater_or_equal(r_, fraction, k1)) return k1;
    const u32 lengths = rt::read32(cpu_, s_ + spline::knot_lengths);
    u32 i = 0;
    while (fcmp_less(r_, f32_at(cpu_, lengths + 4 * (i + 1)), fraction)) ++i;
    const f64 li = f32_at(cpu_, lengths + 4 * i);
    const u32 kind = rt::read8(cpu_, s_ + spline::kind);
    ppc::cmpw(r_, 0, kind, 0);
    f64 u = r_.fpr[29].ps0;
    if (kind == 0) {
      u = ppc::fdivs(ppc::fsubs(fraction, li), ppc::fsubs(f32_at(cpu_, lengths + 4 * (i + 1)), li));
    } else if (kind < 4) {
      u = bisect(i, ppc::fmuls(f32_at(cpu_, s_ + spline::total_length), ppc::fsubs(fraction, li)));
    } else {
      rt::check_unset_register(cpu_);
    }
    const f64 bias = int_bias(cpu_);
    const f64 fi = ppc::fsubs(magic_double(cpu_, sp_ + 56, i ^ 0x80000000, WordOrder::high_first), bias);
    const u32 knots = u32(i32(i16(rt::read16(cpu_, s_ + spline::knot_count))));
    const f64 fn = ppc::fsubs(magic_double(cpu_, sp_ + 48, knots ^ 0x80000000, WordOrder::high_first), bias);
    return ppc::fdivs(ppc::fadds(u, fi), ppc::fsubs(fn, k1));
  }

 private:
  // The segment's squared speed at x, a small negative value taken as K0.
  f64 squared_speed(u32 row, f64 x) {
    const f64 xx = ppc::fmuls(x, x);
    const f64 xxx = ppc::fmuls(xx, x);
    const f64 xxxx = ppc::fmuls(xxx, x);
    const auto c = [&](u32 n) { return f32_at(cpu_, row + 4 * n); };
    const f64 p = ppc::fadds(c(4), ppc::fmadds(c(3), x, ppc::fmadds(c(2), xx, ppc::fmadds(c(0), xxxx, ppc::fmuls(c(1), xxx)))));
    if (fcmp_less(r_, p, k0_) && fcmp_greater(r_, p, kn_)) return k0_;
    return p;
  }
  f64 speed(u32 row, f64 x, u32 return_block) {
    r_.fpr[1] = single_result(squared_speed(row, x));
    rt::call_guest(cpu_, at::sqrtf__Ff, return_block);
    return r_.fpr[1].ps0;
  }

  // Halves [a, b] until it is shorter than KE, keeping the half where the
  // length `left` runs out; gives the last midpoint.
  f64 bisect(u32 i, f64 left) {
    const u32 row = rt::read32(cpu_, s_ + spline::length_polys) + 20 * i;
    kn_ = k(cpu_, at::spline_speed_tolerance);
    const f64 k4 = k(cpu_, at::spline_k4), k2 = k(cpu_, at::spline_k2), ke = k(cpu_, at::spline_epsilon),
              km = k(cpu_, at::spline_mid_factor), kh = k(cpu_, at::spline_step_factor), k3 = k(cpu_, at::spline_k3);
    k0_ = k(cpu_, at::spline_k0);
    f64 a = k0_, b = k(cpu_, at::spline_k1), u = r_.fpr[29].ps0;
    for (;;) {
      f64 d = ppc::fsubs(a, b);
      if (fcmp_less(r_, d, k0_)) d = ppc::fneg(d);
      if (!fcmp_greater_or_equal(r_, d, ke)) return u;
      const f64 mid = ppc::fmuls(ppc::fadds(a, b), km);
      u = mid;
      const f64 h = ppc::fmuls(ppc::fsubs(mid, a), kh);
      f64 sum = k(cpu_, at::spline_k0);
      f64 x = ppc::fadds(a, h);
      for (u32 c = 2; c <= 8; ++c) {
        const bool even = c % 2 == 0;
        const f64 g = speed(row, x, even ? 0x803790E0 : 0x80379134);
        sum = ppc::fmadds(even ? k4 : k2, g, sum);
        x = ppc::fadds(x, h);
      }
      const f64 ga = speed(row, a, 0x80379194);
      const f64 gm = speed(row, mid, 0x803791E4);
      const f64 segment = ppc::fdivs(ppc::fmuls(h, ppc::fadds(ppc::fadds(sum, ga), gm)), k3);
      if (fcmp_less(r_, left, ppc::fadds(ke, segment))) {
        b = mid;
      } else {
        a = mid;
        left = ppc::fsubs(left, segment);
      }
    }
  }

  Cpu& cpu_;
  rt::Regs& r_;
  const u32 sp_;
  const u32 s_;
  f64 k0_ = 0.0;
  f64 kn_ = 0.0;
};

// r3 = spline, f1 = a fraction of its arc length -> f1 = the parameter t.
void splArcLengthGetParameter(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 224);
  save_fpr(cpu, 31, 216);
  for (u32 n = 30; n >= 15; --n) save_fpr(cpu, n, 88 + 8 * (n - 15));
  save_gprs(cpu, 27, 68);
  r.gpr[27] = r.gpr[3];
  const f64 t = ArcLength(cpu).parameter(r.fpr[1].ps0);
  r.fpr[1] = single_result(t);
  restore_gprs(cpu, 27, 68);
  restore_fpr(cpu, 31, 216);
  for (u32 n = 30; n >= 15; --n) restore_fpr(cpu, n, 88 + 8 * (n - 15));
  leave_frame(cpu, 224);
  leave_block_port(cpu, entry_lr);
}

// r3 = out, r4 = spline, f1 = fraction: the point at that fraction of the
// arc length.
void splArcLengthPoint(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 32);
  save_gpr(cpu, 31, 28);
  save_gpr(cpu, 30, 24);
  r.gpr[31] = r.gpr[4];
  r.gpr[30] = r.gpr[3];
  r.gpr[3] = r.gpr[31];
  rt::call_guest(cpu, at::splArcLengthGetParameter, at::splArcLengthPoint + 0x24);
  r.gpr[3] = r.gpr[30];
  r.gpr[4] = r.gpr[31];
  rt::call_guest(cpu, at::splGetSplinePoint, at::splArcLengthPoint + 0x30);
  restore_gpr(cpu, 31, 28);
  restore_gpr(cpu, 30, 24);
  leave_frame(cpu, 32);
  leave_block_port(cpu, entry_lr);
}

constexpr Port kPorts[] = {
    {at::splGetHelmite, splGetHelmite, rt::return_kind::f1},
    {at::splGetSplinePoint, splGetSplinePoint, rt::return_kind::none},
    {at::splArcLengthGetParameter, splArcLengthGetParameter, rt::return_kind::f1},
    {at::splArcLengthPoint, splArcLengthPoint, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_spline
