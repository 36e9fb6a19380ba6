// The C library's single-precision sine and cosine as the guest computes them
// (the game's simulation depends on their exact bits), their float overloads,
// and the start-up copy of the 4/pi table.
#include "game/port.h"
#include "game/shared/float_argument.h"

namespace korv::game::tu::u_MSL_trigf {
namespace {

namespace at {
constexpr u32 cos__Ff = 0x80326200;
constexpr u32 sin__Ff = 0x80326220;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 __sinit_trigf_c = 0x80326578;
constexpr u32 fabsf__Ff = 0x803261B4;
constexpr u32 tmp_float = 0x803B8F40;             // 4 singles
constexpr u32 __sincos_on_quadrant = 0x803B9358;  // 4 pairs of singles (q0, q1)
constexpr u32 __sincos_poly = 0x803B9378;         // 10 singles p0-p9
constexpr u32 __four_over_pi_m1 = 0x80400778;     // 4 singles adding up to 4/pi - 1
constexpr u32 cosf_multiplier = 0x804DE198;       // single
constexpr u32 cosf_rounding = 0x804DE19C;         // single
constexpr u32 cosf_small_argument = 0x804DE1A0;   // single
constexpr u32 cosf_integer_bias = 0x804DE1A8;     // double
}  // namespace at

// Where cosf continues after its call of fabsf__Ff.
constexpr u32 kCosfAfterFabsf = 0x803262F4;

// sinf's own constants: 2/pi as the single quotient of 2 and pi, the
// rounding half, and the argument below which the series is cut short.
constexpr u32 kTwo = 0x40000000;
constexpr u32 kPi = 0x40490FDB;
constexpr u32 kHalf = 0x3F000000;
constexpr u32 kSmallArgument = 0x39B504F3;

// The argument less m (a multiple of pi/2 in units of pi/4), scaled to the
// octant: 4/pi - 1 is kept in four singles, each added on with its own
// rounding, so that no bits of the argument are lost. `x` gives the argument
// at each use (sinf loads it from its slot every time).
template <class Argument>
f64 reduced_argument(Cpu& cpu, const Argument& x, f64 m) {
  f64 y = ppc::fsubs(x(), m);
  for (u32 i = 0; i < 4; ++i) y = ppc::fmadds(f32_at(cpu, at::__four_over_pi_m1 + 4 * i), x(), y);
  return y;
}

f64 poly(Cpu& cpu, u32 i) { return f32_at(cpu, at::__sincos_poly + 4 * i); }

// The even series in s = y*y: ((((p0 s + p2) s + p4) s + p6) s + p8.
f64 even_series(Cpu& cpu, f64 s) {
  return ppc::fmadds(
      s, ppc::fmadds(s, ppc::fmadds(s, ppc::fmadds(poly(cpu, 0), s, poly(cpu, 2)), poly(cpu, 4)), poly(cpu, 6)),
      poly(cpu, 8));
}

// The odd series without its last step: (((p1 s + p3) s + p5) s + p7.
f64 odd_series_head(Cpu& cpu, f64 s) {
  return ppc::fmadds(s, ppc::fmadds(s, ppc::fmadds(poly(cpu, 1), s, poly(cpu, 3)), poly(cpu, 5)), poly(cpu, 7));
}

u32 quadrant_pair(u32 n) { return at::__sincos_on_quadrant + 8 * (n & 3); }

void cos__Ff(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.fpr[1].ps0 = float_argument(cpu.regs.fpr[1].ps0);
  rt::call_guest(cpu, at::cosf, return_after_bl<at::cos__Ff, at::cosf>(cpu));
}

void sin__Ff(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.fpr[1].ps0 = float_argument(cpu.regs.fpr[1].ps0);
  rt::call_guest(cpu, at::sinf, return_after_bl<at::sin__Ff, at::sinf>(cpu));
}

// Block by block on the guest registers: the frame saves f31 and r31, which
// carry y and the quadrant across the call of fabsf__Ff.
void cosf(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 40);
  save_fpr(cpu, 31, 32);
  save_gpr(cpu, 31, 28);
  const u32 sp = r.gpr[1];
  store_f32(cpu, sp + 8, r.fpr[1].ps0);
  const u32 x_bits = rt::read32(cpu, sp + 8);
  const f64 x = f32_at(cpu, sp + 8);
  const f64 z = ppc::fmuls(f32_at(cpu, at::cosf_multiplier), x);
  const f64 h = f32_at(cpu, at::cosf_rounding);
  const f64 t = (x_bits & 0x80000000) ? ppc::fsubs(z, h) : ppc::fadds(h, z);
  rt::write64(cpu, sp + 16, ppc::bits_of(ppc::fctiwz(t)));
  const u32 n = rt::read32(cpu, sp + 20);
  const f64 two_n = magic_double(cpu, sp + 16, (2 * n) ^ 0x80000000, WordOrder::low_first);
  const f64 m = ppc::fsubs(two_n, f64_at(cpu, at::cosf_integer_bias));
  r.gpr[31] = n & 3;
  const f64 y = reduced_argument(cpu, [x] { return x; }, m);
  r.fpr[31] = {y, y};
  r.fpr[1].ps0 = y;
  rt::call_guest(cpu, at::fabsf__Ff, kCosfAfterFabsf);

  ppc::fcmp(r, 0, r.fpr[1].ps0, f32_at(cpu, at::cosf_small_argument));
  const u32 pair = quadrant_pair(r.gpr[31]);
  const f64 q0 = f32_at(cpu, pair);
  const f64 q1 = f32_at(cpu, pair + 4);
  f64 result;
  if (r.cr & rt::cr_bit(0)) {
    // Unlike sinf, no factor p9 here.
    result = ppc::fnmsubs(r.fpr[31].ps0, q0, q1);
  } else {
    const f64 s = ppc::fmuls(r.fpr[31].ps0, r.fpr[31].ps0);
    if (r.gpr[31] & 1) {
      result = ppc::fmuls(ppc::fmuls(r.fpr[31].ps0, ppc::fnmadds(s, odd_series_head(cpu, s), poly(cpu, 9))), q0);
    } else {
      result = ppc::fmuls(even_series(cpu, s), q1);
    }
  }
  r.fpr[1] = {result, result};
  restore_gpr(cpu, 0, 44);
  r.lr = r.gpr[0];
  restore_fpr(cpu, 31, 32);
  restore_gpr(cpu, 31, 28);
  r.gpr[1] = sp + 40;
  leave_block_port(cpu, entry_lr);
}

// Every use of the argument after the first reads it back from its slot.
f64 sine(Cpu& cpu, f64 argument) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 slot = frame.locals();
  store_f32(cpu, slot, argument);
  const auto x = [&cpu, slot] { return f32_at(cpu, slot); };
  const f64 c = ppc::fdivs(ppc::single_to_double(kTwo), ppc::single_to_double(kPi));
  const f64 z = ppc::fmuls(c, x());
  const f64 half = ppc::single_to_double(kHalf);
  // The sign bit decides, so -0 and negative NaNs round downward too.
  const f64 t = (rt::read32(cpu, slot) & 0x80000000) ? ppc::fsubs(z, half) : ppc::fadds(half, z);
  const u32 n = u32(ppc::truncate_to_i32(t));
  const f64 m = ppc::to_single(f64(i32(2 * n)));
  const f64 y = reduced_argument(cpu, x, m);

  cpu.regs.fpr[1].ps0 = y;
  rt::call_guest(cpu, at::fabsf__Ff, return_after_bl<at::sinf, at::fabsf__Ff>(cpu));
  const f64 magnitude = cpu.regs.fpr[1].ps0;
  const u32 pair = quadrant_pair(n);
  const f64 q0 = f32_at(cpu, pair);
  const f64 q1 = f32_at(cpu, pair + 4);
  if (magnitude < ppc::single_to_double(kSmallArgument)) return ppc::fmadds(poly(cpu, 9), ppc::fmuls(y, q1), q0);
  const f64 s = ppc::fmuls(y, y);
  if (n & 1) return ppc::fmuls(even_series(cpu, s), q0);
  return ppc::fmuls(ppc::fmuls(y, ppc::fmadds(s, odd_series_head(cpu, s), poly(cpu, 9))), q1);
}

void sinf(Cpu& cpu) { cpu.regs.fpr[1].ps0 = sine(cpu, cpu.regs.fpr[1].ps0); }

// Each single goes through a float register: lfs, then stfs.
void __sinit_trigf_c(Cpu& cpu) {
  for (u32 i = 0; i < 4; ++i) store_f32(cpu, at::__four_over_pi_m1 + 4 * i, f32_at(cpu, at::tmp_float + 4 * i));
}

constexpr Port kPorts[] = {
    {at::cos__Ff, cos__Ff, rt::return_kind::f1},
    {at::sin__Ff, sin__Ff, rt::return_kind::f1},
    {at::cosf, cosf, rt::return_kind::f1},
    {at::sinf, sinf, rt::return_kind::f1},
    {at::__sinit_trigf_c, __sinit_trigf_c, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_MSL_trigf
