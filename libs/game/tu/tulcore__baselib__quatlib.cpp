// Rotation conversions: matrix to quaternion and to Euler angles, Euler
// angles and axis-angle to quaternion, the quaternion product and the
// spherical interpolation between two quaternions.
#include "game/port.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/paired_single.h"
#include "game/shared/square_root.h"

namespace korv::game::tu::u_tulcore_baselib_quatlib {
namespace {

namespace at {
// Guest addresses. The first four are functions the bodies below call; the six after them are the
// entry points implemented here, and kPorts pairs each with its body.
constexpr u32 atan2f = 0x80022C30;
constexpr u32 acosf = 0x80022D1C;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 MatToQuat = 0x8037E708;
constexpr u32 TUL_QuatLib_8037EB28 = 0x8037EB28;
constexpr u32 TUL_QuatLib_8037EC4C = 0x8037EC4C;
constexpr u32 TUL_QuatLib_8037ECE0 = 0x8037ECE0;
constexpr u32 EulerToQuat = 0x8037EE0C;
constexpr u32 TUL_QuatLib_8037EF28 = 0x8037EF28;
// The interpolation's constants (r2-relative in its code).
constexpr u32 slerp_c1 = 0x804DE738;  // f32
// None of these values is spelled out in the code: the interpolation loads them from guest memory
// each time it runs, so its thresholds and scales follow the game's data.
constexpr u32 slerp_c4 = 0x804DE73C;  // f32
constexpr u32 slerp_c2 = 0x804DE74C;  // f32
constexpr u32 slerp_c3 = 0x804DE750;  // f64
constexpr u32 slerp_c6 = 0x804DE758;  // f64
constexpr u32 slerp_c5 = 0x804DE760;  // f32
}  // namespace at

f64 single(Cpu& cpu, u32 addr) { return f32_at(cpu, addr); }
// m[r][c] of a row-major 3x4 matrix.
f64 element(Cpu& cpu, u32 m, u32 row, u32 column) { return single(cpu, m + 16 * row + 4 * column); }

// The length of a matrix column: sqrt(m2c*m2c + (m0c*m0c + m1c*m1c)).
f64 column_length(Cpu& cpu, u32 m, u32 c) {
  // Each square is rounded to single before it is added, and x joins y before z does. Single
  // addition is not associative, so regrouping the sum can change the last bit of every quotient
  // built on it.
  const f64 z = ppc::fmuls(element(cpu, m, 2, c), element(cpu, m, 2, c));
  const f64 x = ppc::fmuls(element(cpu, m, 0, c), element(cpu, m, 0, c));
  const f64 y = ppc::fmuls(element(cpu, m, 1, c), element(cpu, m, 1, c));
  return guest_sqrtf(ppc::fadds(z, ppc::fadds(x, y)));
}

// `site` numbers the call among the caller's calls of the target.
f64 call_f1(Cpu& cpu, u32 target, f64 a, u32 site = rt::kSoleSite) {
  // The argument goes in through f1 and the result comes back in f1, so a caller that needs its
  // argument afterwards has to keep its own copy.
  call_with_floats(cpu, target, {}, {a}, site);
  return cpu.regs.fpr[1].ps0;
}
f64 call_f2(Cpu& cpu, u32 target, f64 a, f64 b, u32 site) {
  call_with_floats(cpu, target, {}, {a, b}, site);
  return cpu.regs.fpr[1].ps0;
}

// The quaternion of the rotation part, each column's scale divided out;
// the lengths, the next-axis table and (on the negative-trace path) the
// quaternion being built live in the frame.
void MatToQuat(Cpu& cpu) {
  // The 72 bytes are filled to the end: lengths at 36 to 47, the axis table at 48 to 59, the
  // vector under construction at 60 to 71.
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 m = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  const u32 sp = cpu.regs.gpr[1];
  const u32 lengths = sp + 36, next_axis = sp + 48, built = sp + 60;
  // The table maps 0 to 1, 1 to 2 and 2 to 0. Following it twice from i gives a cyclic triple i,
  // j, k, and that order is what keeps the sign of w right for whichever axis is chosen.
  rt::write32(cpu, next_axis, 1);
  rt::write32(cpu, next_axis + 4, 2);
  rt::write32(cpu, next_axis + 8, 0);
  for (u32 c = 0; c < 3; ++c) store_f32(cpu, lengths + 4 * c, column_length(cpu, m, c));
  // Elements are read from the matrix again at each use, between stores to out, so out must not
  // overlap the matrix. With both at one address, storing y at out + 4 would replace m[0][1],
  // which the z line still reads.
  const auto rot = [&](u32 row, u32 column) {
    return ppc::fdivs(element(cpu, m, row, column), single(cpu, lengths + 4 * column));
  };
  const f64 trace = ppc::fadds(rot(2, 2), ppc::fadds(rot(0, 0), rot(1, 1)));
  // Here s is twice w and greater than 1, so dividing by it is well conditioned. Identity: trace
  // 3, s = 2, w = 1, h = 0.25, and the three differences are 0, which gives (0, 0, 0, 1).
  if (trace > 0.0) {
    const f64 s = guest_sqrtf(ppc::fadds(1.0, trace));
    store_f32(cpu, out + 12, ppc::fmuls(0.5, s));
    const f64 h = ppc::fdivs(0.5, s);
    store_f32(cpu, out + 0, ppc::fmuls(h, ppc::fsubs(rot(2, 1), rot(1, 2))));
    store_f32(cpu, out + 4, ppc::fmuls(h, ppc::fsubs(rot(0, 2), rot(2, 0))));
    store_f32(cpu, out + 8, ppc::fmuls(h, ppc::fsubs(rot(1, 0), rot(0, 1))));
  } else {
    // With the trace at or below 0, w may be near 0, so the largest diagonal element picks the
    // component to root instead. A half turn about x has the diagonal 1, -1, -1: i = 0, s = sqrt(1
    // + 1 + 1 + 1) = 2, x = 1 and the rest 0.
    const f64 r11 = rot(1, 1);
    const f64 r00 = rot(0, 0);
    const f64 r22 = rot(2, 2);
    // Both comparisons are strict, so a tie keeps the lower axis.
    u32 i = r11 > r00 ? 1 : 0;
    if (r22 > rot(i, i)) i = 2;
    const u32 j = rt::read32(cpu, next_axis + 4 * i);
    const u32 k = rt::read32(cpu, next_axis + 4 * j);
    const f64 s = guest_sqrtf(ppc::fadds(1.0, ppc::fsubs(ppc::fsubs(rot(i, i), rot(j, j)), rot(k, k))));
    const f64 h = ppc::fdivs(0.5, s);
    // The vector part is indexed by i, j and k, whose order varies. It is collected in the frame,
    // and x, y and z reach out only after the last matrix read.
    store_f32(cpu, built + 4 * i, ppc::fmuls(0.5, s));
    store_f32(cpu, out + 12, ppc::fmuls(h, ppc::fsubs(rot(k, j), rot(j, k))));
    store_f32(cpu, built + 4 * j, ppc::fmuls(h, ppc::fadds(rot(j, i), rot(i, j))));
    store_f32(cpu, built + 4 * k, ppc::fmuls(h, ppc::fadds(rot(k, i), rot(i, k))));
    for (u32 n = 0; n < 3; ++n) store_f32(cpu, out + 4 * n, single(cpu, built + 4 * n));
  }
  // 0 is the result on both paths. Among the conversions here only the axis-angle one can return
  // something else.
  cpu.regs.gpr[3] = 0;
}

// Euler angles (x applied first) of the rotation part; z is 0 when cos y
// is at most 1e-5 (compared in double).
void TUL_QuatLib_8037EB28(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 m = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  // For a rotation built as Rz * Ry * Rx, the first column holds cos z * cos y and sin z * cos y
  // above -sin y, so this root is the size of cos y. Column scale is not divided out as MatToQuat
  // does; the elements count as they stand.
  const f64 c = guest_sqrtf(ppc::fadds(ppc::fmuls(element(cpu, m, 0, 0), element(cpu, m, 0, 0)),
                                       ppc::fmuls(element(cpu, m, 1, 0), element(cpu, m, 1, 0))));
  constexpr f64 kSmallCosine = 1.0e-5;
  if (c > kSmallCosine) {
    // The second argument of atan2f for y is the non-negative c, so y stays between -90 and 90
    // degrees while x and z cover the full circle. The stores alternate with matrix reads, so out
    // must not overlap the matrix.
    store_f32(cpu, out + 0, call_f2(cpu, at::atan2f, element(cpu, m, 2, 1), element(cpu, m, 2, 2), 0));
    store_f32(cpu, out + 4, call_f2(cpu, at::atan2f, ppc::fneg(element(cpu, m, 2, 0)), c, 1));
    store_f32(cpu, out + 8, call_f2(cpu, at::atan2f, element(cpu, m, 1, 0), element(cpu, m, 0, 0), 2));
  } else {
    // With cos y near 0 the elements used for x and z above vanish together, and only a
    // combination of x and z is left to find. Taking z as 0 makes m[1][2] = -sin x and m[1][1] =
    // cos x, from which x follows.
    store_f32(cpu, out + 0, call_f2(cpu, at::atan2f, ppc::fneg(element(cpu, m, 1, 2)), element(cpu, m, 1, 1), 3));
    store_f32(cpu, out + 4, call_f2(cpu, at::atan2f, ppc::fneg(element(cpu, m, 2, 0)), c, 4));
    // The all-zero word is also the single 0.0.
    rt::write32(cpu, out + 8, 0);
  }
  cpu.regs.gpr[3] = 0;
}

// out = a (x) b, every load before the first store.
void TUL_QuatLib_8037EC4C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 a = cpu.regs.gpr[3];
  const u32 b = cpu.regs.gpr[4];
  const u32 out = cpu.regs.gpr[5];
  // Components are loaded afresh at each use, but x, y, z and w are all complete before anything
  // is stored, so out may be a or b.
  const auto ax = [&] { return single(cpu, a); };
  const auto ay = [&] { return single(cpu, a + 4); };
  const auto az = [&] { return single(cpu, a + 8); };
  const auto aw = [&] { return single(cpu, a + 12); };
  const auto bx = [&] { return single(cpu, b); };
  const auto by = [&] { return single(cpu, b + 4); };
  const auto bz = [&] { return single(cpu, b + 8); };
  const auto bw = [&] { return single(cpu, b + 12); };
  // The vector part is bw * a + aw * b + a cross b, and the order of a and b matters. For a = (1,
  // 0, 0, 0) and b = (0, 1, 0, 0) only ax * by survives, giving (0, 0, 1, 0); swapped, z is -1.
  const f64 x = ppc::fadds(ppc::fmadds(bw(), ax(), ppc::fmuls(aw(), bx())), ppc::fmsubs(ay(), bz(), ppc::fmuls(by(), az())));
  const f64 y = ppc::fadds(ppc::fmadds(bw(), ay(), ppc::fmuls(aw(), by())), ppc::fmsubs(bx(), az(), ppc::fmuls(ax(), bz())));
  const f64 z = ppc::fadds(ppc::fmadds(bw(), az(), ppc::fmuls(aw(), bz())), ppc::fmsubs(ax(), by(), ppc::fmuls(bx(), ay())));
  const f64 w = ppc::fmsubs(aw(), bw(), ppc::fmadds(az(), bz(), ppc::fmadds(ax(), bx(), ppc::fmuls(ay(), by()))));
  store_f32(cpu, out + 0, x);
  store_f32(cpu, out + 4, y);
  store_f32(cpu, out + 8, z);
  store_f32(cpu, out + 12, w);
  cpu.regs.gpr[3] = 0;
}

// r3 = axis, r4 = out, f1 = angle -> r3 = 0, or -1 (nothing written) for an
// axis shorter than the smallest normal single.
void TUL_QuatLib_8037ECE0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 v = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  // The angle is taken out of f1 at once, since f1 also carries the arguments and results of the
  // calls below.
  const f64 angle = cpu.regs.fpr[1].ps0;
  const f64 zz = ppc::fmuls(single(cpu, v + 8), single(cpu, v + 8));
  const f64 xx = ppc::fmuls(single(cpu, v), single(cpu, v));
  const f64 yy = ppc::fmuls(single(cpu, v + 4), single(cpu, v + 4));
  const f64 length = guest_sqrtf(ppc::fadds(zz, ppc::fadds(xx, yy)));
  constexpr f64 kSmallestNormal = 1.1754943508222875e-38;
  // The test is on the length itself, not its square, and has to come before the division by it. A
  // zero axis leaves here.
  if (kSmallestNormal > ppc::fabs(length)) {
    cpu.regs.gpr[3] = 0xFFFFFFFF;
    return;
  }
  const f64 inverse = ppc::fdivs(1.0, length);
  const f64 half = ppc::fmuls(0.5, angle);
  store_f32(cpu, out + 12, call_f1(cpu, at::cosf, half));
  const f64 s = call_f1(cpu, at::sinf, half);
  // Each component is read before the store at the same offset, and w lies past the three axis
  // words, so out may start at the axis itself. Axis (0, 0, 2) with a half turn: inverse 0.5, s =
  // 1, so z = 1.
  for (u32 c = 0; c < 3; ++c) store_f32(cpu, out + 4 * c, ppc::fmuls(s, ppc::fmuls(inverse, single(cpu, v + 4 * c))));
  cpu.regs.gpr[3] = 0;
}

// Builds the product qz * qy * qx from half angles, so x is applied first, the same order
// TUL_QuatLib_8037EB28 extracts. All six sines and cosines are fetched before the first store,
// which lets out be the angle vector.
void EulerToQuat(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 e = cpu.regs.gpr[3];
  const u32 out = cpu.regs.gpr[4];
  const auto half = [&](u32 axis) { return ppc::fmuls(0.5, single(cpu, e + 4 * axis)); };
  // The last argument counts calls per target, so the cosf and the sinf calls both run from 0 to
  // 2.
  const f64 cx = call_f1(cpu, at::cosf, half(0), 0);
  const f64 cy = call_f1(cpu, at::cosf, half(1), 1);
  const f64 cz = call_f1(cpu, at::cosf, half(2), 2);
  const f64 sx = call_f1(cpu, at::sinf, half(0), 0);
  const f64 sy = call_f1(cpu, at::sinf, half(1), 1);
  const f64 sz = call_f1(cpu, at::sinf, half(2), 2);
  const f64 a = ppc::fmuls(sy, sz);
  const f64 b = ppc::fmuls(cy, cz);
  store_f32(cpu, out + 12, ppc::fmadds(cx, b, ppc::fmuls(sx, a)));
  store_f32(cpu, out + 0, ppc::fmsubs(sx, b, ppc::fmuls(cx, a)));
  store_f32(cpu, out + 4, ppc::fmadds(cz, ppc::fmuls(cx, sy), ppc::fmuls(sz, ppc::fmuls(sx, cy))));
  store_f32(cpu, out + 8, ppc::fmsubs(sz, ppc::fmuls(cx, cy), ppc::fmuls(cz, ppc::fmuls(sx, sy))));
  cpu.regs.gpr[3] = 0;
}

// ---- the interpolation ---------------------------------------------------------

// The guest blocks after its calls.
constexpr u32 kAfterAcos = 0x8037EFB4;
constexpr u32 kAfterSinOmega = 0x8037EFBC;
constexpr u32 kAfterSinFirst = 0x8037EFD0;
constexpr u32 kAfterSinSecond = 0x8037EFDC;
// Two pairs of return blocks, because opposite_weights is used from both sides of the test of t
// against C4 and the guest has separate code for each.
constexpr u32 kOppositeAfterFirst = 0x8037F094;
constexpr u32 kOppositeAfterSecond = 0x8037F0A8;
constexpr u32 kOppositeLateAfterFirst = 0x8037F11C;
constexpr u32 kOppositeLateAfterSecond = 0x8037F130;

// set_double changes only the ps0 half of the register; set_single replaces the whole register
// with a single-precision result.
void set_double(Cpu& cpu, u32 n, f64 v) { cpu.regs.fpr[n].ps0 = v; }
void set_single(Cpu& cpu, u32 n, f64 v) { cpu.regs.fpr[n] = single_result(v); }
f64 ps0(Cpu& cpu, u32 n) { return cpu.regs.fpr[n].ps0; }
u32 sda2(Cpu& cpu, u32 constant) { return sda2_address(cpu, constant); }

// out = fma(w1, q1, w2 * q2) per component x, y, z, w; the q2 component is
// loaded first into f0, the q1 one into `q1_reg`.
void blend(Cpu& cpu, u32 w1, u32 w2, u32 q1_reg) {
  // w1, w2 and q1_reg are register numbers. f0 is scratch here, so no weight may sit in it, and
  // q1_reg must differ from both weights: one caller passes f1 because f2 is a weight, the other
  // f2 because f1 is.
  rt::Regs& r = cpu.regs;
  for (u32 c = 0; c < 16; c += 4) {
    lfs(cpu, 0, r.gpr[30] + c);
    lfs(cpu, q1_reg, r.gpr[29] + c);
    set_single(cpu, 0, ppc::fmuls(ps0(cpu, w2), ps0(cpu, 0)));
    set_single(cpu, 0, ppc::fmadds(ps0(cpu, w1), ps0(cpu, q1_reg), ps0(cpu, 0)));
    stfs(cpu, 0, r.gpr[31] + c);
  }
}

// The opposite case's weights from u in f30 (t, or t - C4): sin of
// single(C6 * (C1 - C5*u)) for q1, of single(C6 * C5*u) for q2.
void opposite_weights(Cpu& cpu, u32 after_first, u32 after_second) {
  lfs(cpu, 0, sda2(cpu, at::slerp_c5));
  set_double(cpu, 1, f64_at(cpu, sda2(cpu, at::slerp_c6)));
  // C5*u is kept in f29 because the second weight needs it after the first call. f3 must still
  // hold C1, loaded by the caller before its first comparison.
  set_single(cpu, 29, ppc::fmuls(ps0(cpu, 0), ps0(cpu, 30)));
  set_single(cpu, 0, ppc::fsubs(ps0(cpu, 3), ps0(cpu, 29)));
  set_single(cpu, 1, ppc::frsp(ppc::fmul(ps0(cpu, 1), ps0(cpu, 0))));
  rt::call_guest(cpu, at::sinf, after_first);
  set_double(cpu, 0, f64_at(cpu, sda2(cpu, at::slerp_c6)));
  // u is no longer needed once f29 is set, so f30 can take over the first weight.
  set_double(cpu, 30, ps0(cpu, 1));
  set_single(cpu, 1, ppc::frsp(ppc::fmul(ps0(cpu, 0), ps0(cpu, 29))));
  rt::call_guest(cpu, at::sinf, after_second);
  blend(cpu, 30, 1, 2);
}

// r3 = q1, r4 = q2, r5 = out, f1 = t: r29-r31 keep q1, q2 and out, f30 t,
// f28 the angle, f29 its sine, f31 and f2 the weights.
void TUL_QuatLib_8037EF28(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 72);
  save_fpr(cpu, 31, 64);
  save_fpr(cpu, 30, 56);
  // t moves to f30 before f1 is reused for the dot product.
  set_double(cpu, 30, ps0(cpu, 1));
  save_fpr(cpu, 29, 48);
  save_fpr(cpu, 28, 40);
  save_gpr(cpu, 31, 36);
  r.gpr[31] = r.gpr[5];
  save_gpr(cpu, 30, 32);
  r.gpr[30] = r.gpr[4];
  save_gpr(cpu, 29, 28);
  r.gpr[29] = r.gpr[3];
  const u32 q1 = r.gpr[3], q2 = r.gpr[4];
  lfs(cpu, 7, q1 + 4);
  lfs(cpu, 0, q2 + 4);
  lfs(cpu, 2, q1);
  set_single(cpu, 0, ppc::fmuls(ps0(cpu, 7), ps0(cpu, 0)));
  lfs(cpu, 1, q2);
  lfs(cpu, 4, q1 + 8);
  lfs(cpu, 6, q1 + 12);
  set_single(cpu, 0, ppc::fmadds(ps0(cpu, 2), ps0(cpu, 1), ps0(cpu, 0)));
  lfs(cpu, 1, q2 + 8);
  lfs(cpu, 5, q2 + 12);
  set_single(cpu, 0, ppc::fmadds(ps0(cpu, 4), ps0(cpu, 1), ps0(cpu, 0)));
  lfs(cpu, 3, sda2(cpu, at::slerp_c1));
  lfs(cpu, 2, sda2(cpu, at::slerp_c2));
  set_single(cpu, 1, ppc::fmadds(ps0(cpu, 6), ps0(cpu, 5), ps0(cpu, 0)));
  set_single(cpu, 0, ppc::fadds(ps0(cpu, 3), ps0(cpu, 1)));
  // f1 now holds the dot product of q1 and q2. The first test, C1 + dot against C2, sends nearly
  // opposite quaternions to the else branch; the second, C1 - dot, separates out nearly equal
  // ones.
  if (fcmp_greater(r, ps0(cpu, 0), ps0(cpu, 2))) {
    set_single(cpu, 0, ppc::fsubs(ps0(cpu, 3), ps0(cpu, 1)));
    if (fcmp_greater(r, ps0(cpu, 0), ps0(cpu, 2))) {
      // No argument is set up for either call: f1 already holds the dot product for acosf, and the
      // angle acosf returns there is what sinf takes next.
      rt::call_guest(cpu, at::acosf, kAfterAcos);
      set_double(cpu, 28, ps0(cpu, 1));
      rt::call_guest(cpu, at::sinf, kAfterSinOmega);
      lfs(cpu, 0, sda2(cpu, at::slerp_c1));
      set_double(cpu, 29, ps0(cpu, 1));
      set_single(cpu, 0, ppc::fsubs(ps0(cpu, 0), ps0(cpu, 30)));
      set_single(cpu, 1, ppc::fmuls(ps0(cpu, 0), ps0(cpu, 28)));
      rt::call_guest(cpu, at::sinf, kAfterSinFirst);
      // The weights are sin((C1 - t) * angle) / sin(angle) for q1 and sin(t * angle) / sin(angle)
      // for q2. The nearly equal case is kept out of here because the divisor would approach 0.
      set_single(cpu, 31, ppc::fdivs(ps0(cpu, 1), ps0(cpu, 29)));
      set_single(cpu, 1, ppc::fmuls(ps0(cpu, 30), ps0(cpu, 28)));
      rt::call_guest(cpu, at::sinf, kAfterSinSecond);
      set_single(cpu, 2, ppc::fdivs(ps0(cpu, 1), ps0(cpu, 29)));
    } else {
      // For nearly equal quaternions the weights are linear, C3 - t and t, with no call and no
      // division.
      set_double(cpu, 0, f64_at(cpu, sda2(cpu, at::slerp_c3)));
      set_double(cpu, 2, ps0(cpu, 30));
      set_single(cpu, 31, ppc::frsp(ppc::fsub(ps0(cpu, 0), ps0(cpu, 30))));
    }
    blend(cpu, 31, 2, 1);
  } else {
    // The perpendicular quaternion first; the blend overwrites it unless
    // out is one of the inputs.
    store_f32(cpu, r.gpr[31] + 0, ppc::fneg(ps0(cpu, 7)));
    lfs(cpu, 0, r.gpr[29]);
    stfs(cpu, 0, r.gpr[31] + 4);
    lfs(cpu, 0, r.gpr[29] + 12);
    store_f32(cpu, r.gpr[31] + 8, ppc::fneg(ps0(cpu, 0)));
    lfs(cpu, 0, r.gpr[29] + 8);
    stfs(cpu, 0, r.gpr[31] + 12);
    lfs(cpu, 0, sda2(cpu, at::slerp_c4));
    if (fcmp_less(r, ps0(cpu, 30), ps0(cpu, 0))) {
      opposite_weights(cpu, kOppositeAfterFirst, kOppositeAfterSecond);
    } else {
      set_single(cpu, 30, ppc::fsubs(ps0(cpu, 30), ps0(cpu, 0)));
      opposite_weights(cpu, kOppositeLateAfterFirst, kOppositeLateAfterSecond);
    }
  }
  // The saved LR is at 72 + 4, in the caller's part of the stack. Every slot is read before r1
  // moves back up.
  restore_gpr(cpu, 0, 76);
  r.gpr[3] = 0;
  restore_fpr(cpu, 31, 64);
  restore_fpr(cpu, 30, 56);
  restore_fpr(cpu, 29, 48);
  restore_fpr(cpu, 28, 40);
  restore_gpr(cpu, 31, 36);
  restore_gpr(cpu, 30, 32);
  restore_gpr(cpu, 29, 28);
  r.gpr[1] += 72;
  r.lr = r.gpr[0];
  leave_block_port(cpu, entry_lr);
}

// Entries must stay in ascending address order; the assertion below stops the build otherwise.
constexpr Port kPorts[] = {
    {at::MatToQuat, MatToQuat, rt::return_kind::r3},
    {at::TUL_QuatLib_8037EB28, TUL_QuatLib_8037EB28, rt::return_kind::r3},
    {at::TUL_QuatLib_8037EC4C, TUL_QuatLib_8037EC4C, rt::return_kind::r3},
    {at::TUL_QuatLib_8037ECE0, TUL_QuatLib_8037ECE0, rt::return_kind::r3},
    {at::EulerToQuat, EulerToQuat, rt::return_kind::r3},
    {at::TUL_QuatLib_8037EF28, TUL_QuatLib_8037EF28, rt::return_kind::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_quatlib
