// The engine's matrix library on 3x4 matrices of singles: inverses, the
// composition of scale, rotation and translation and their extraction,
// scaled addition, and the pools of matrices and vectors. Every result word
// is the guest's, operation for operation.
#include "game/port.h"
#include "game/shared/call_thunks.h"
#include "game/shared/guest_calls.h"
#include "game/shared/square_root.h"

namespace korv::game::tu::u_tulcore_baselib_mtx {
namespace {

namespace at {
// Guest addresses, which serve as call targets and as keys. The TUL_ functions from TUL_MtxInverse
// to TUL_MtxInitAllocData are the ones ported here, and kPorts pairs each address with its port.
// The PS, trigonometric and TUL_Obj entries are only called.
constexpr u32 atan2f = 0x80022C30;
constexpr u32 asinf = 0x80022DBC;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 PSMTXCopy = 0x803421D0;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 PSMTXTrans = 0x80342634;
constexpr u32 PSMTXScale = 0x80342668;
constexpr u32 PSMTXQuat = 0x80342690;
constexpr u32 PSVECSubtract = 0x80342D78;
constexpr u32 PSVECScale = 0x80342D9C;
constexpr u32 PSVECNormalize = 0x80342DB8;
constexpr u32 PSVECMag = 0x80342DFC;
constexpr u32 PSVECDotProduct = 0x80342E38;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 TUL_MtxInverse = 0x80379310;
constexpr u32 TUL_MtxInverseConcat = 0x80379598;
constexpr u32 TUL_MtxInverseTranspose = 0x80379A20;
constexpr u32 TUL_MtxGetRotation = 0x80379C24;
constexpr u32 TUL_MtxGetTranslate = 0x80379F6C;
constexpr u32 TUL_MtxGetScale = 0x80379F88;
constexpr u32 TUL_MkRotationMtx = 0x8037A120;
constexpr u32 TUL_MtxQuat = 0x8037A230;
constexpr u32 TUL_MtxSRT = 0x8037A250;
constexpr u32 TUL_MtxSRTQuat = 0x8037A43C;
constexpr u32 TUL_MtxScaledAdd = 0x8037A54C;
constexpr u32 TUL_VecAlloc = 0x8037A610;
constexpr u32 TUL_VecFree = 0x8037A65C;
constexpr u32 TUL_MtxAlloc = 0x8037A68C;
constexpr u32 TUL_MtxFree = 0x8037A6D8;
constexpr u32 TUL_VecGetAllocData = 0x8037A708;
constexpr u32 TUL_VecInitAllocData = 0x8037A714;
constexpr u32 TUL_MtxGetAllocData = 0x8037A744;
constexpr u32 TUL_MtxInitAllocData = 0x8037A750;
constexpr u32 TUL_ObjAlloc = 0x8037ABC8;
constexpr u32 TUL_ObjFree = 0x8037AD20;
constexpr u32 TUL_ObjAllocInit = 0x8037AD48;
constexpr u32 TUL_Mtx_804C2310 = 0x804C2310;  // the vector pool
constexpr u32 TUL_Mtx_804C233C = 0x804C233C;  // the matrix pool
// These three go to call___assert when a pool is exhausted: the first for both pools, then one
// expression for each pool.
constexpr u32 mtx_file = 0x804D5E90;
constexpr u32 mtx_vec_expression = 0x804D5E98;
constexpr u32 mtx_mtx_expression = 0x804D5E9C;
constexpr u32 mtx_parent_scale_constant = 0x804DE698;  // f64, r2 - 4936
}  // namespace at

// Three rows of four singles are 3 * 4 * 4 = 48 bytes, and a vector of three singles is 12.
// init_pool gets these as the record sizes.
constexpr u32 kMtxSize = 48;
constexpr u32 kVecSize = 12;
// Below this |det| (the single 1.0e-10) a matrix counts as singular.
constexpr u32 kSingularBits = 0x2EDBE6FF;
// The exponent field is 0x381 = 897, and 897 - 1023 = -126 with a zero fraction: the smallest
// normal single, held as a double.
constexpr u64 kFltMinBits = 0x3810000000000000;  // 2^-126
constexpr f64 kPi = 3.141592653589793;

// Element (i, j) of the matrix at m, and the vector components.
u32 at_rc(u32 m, u32 i, u32 j) { return m + 16 * i + 4 * j; }
f64 el(Cpu& cpu, u32 m, u32 i, u32 j) { return f32_at(cpu, at_rc(m, i, j)); }
void store(Cpu& cpu, u32 m, u32 i, u32 j, f64 v) { store_f32(cpu, at_rc(m, i, j), v); }
f64 flt_min() { return ppc::double_of(kFltMinBits); }

// `site` numbers each call among the caller's calls of the target.
void call2(Cpu& cpu, u32 target, u32 a, u32 b, u32 site = rt::kSoleSite) {
  cpu.regs.gpr[3] = a;
  cpu.regs.gpr[4] = b;
  call_through(cpu, target, 2, site);
}
void call3(Cpu& cpu, u32 target, u32 a, u32 b, u32 c, u32 site) {
  cpu.regs.gpr[5] = c;
  call2(cpu, target, a, b, site);
}

// mtx_determinant: the 3x3 part's determinant, a single in a double.
f64 mtx_determinant(Cpu& cpu, u32 m) {
  const f64 m12 = el(cpu, m, 1, 2), m00 = el(cpu, m, 0, 0), m21 = el(cpu, m, 2, 1), m22 = el(cpu, m, 2, 2);
  const f64 m10 = el(cpu, m, 1, 0), m01 = el(cpu, m, 0, 1), m02 = el(cpu, m, 0, 2), m20 = el(cpu, m, 2, 0);
  const f64 m11 = el(cpu, m, 1, 1);
  const f64 p1 = ppc::fmuls(m00, m21);
  const f64 p2 = ppc::fmuls(m10, m01);
  const f64 p3 = ppc::fmuls(m20, m11);
  const f64 p4 = ppc::fmuls(m02, m10);
  const f64 p5 = ppc::fmuls(m00, m11);
  const f64 p7 = ppc::fmuls(m20, ppc::fmuls(m01, m12));
  const f64 s1 = ppc::fmadds(m22, p5, p7);
  const f64 s2 = ppc::fmadds(m21, p4, s1);
  // fnmsubs(x, c, p) is -(x*c - p), that is p - x*c, so the last three steps subtract from the
  // running sum.
  const f64 s3 = ppc::fnmsubs(m02, p3, s2);
  const f64 s4 = ppc::fnmsubs(m22, p2, s3);
  return ppc::fnmsubs(m12, p1, s4);
}

// The result is held outside guest memory, so stores into a destination matrix cannot disturb
// elements still to be used. r is the reciprocal of the determinant.
struct Inverse {
  f64 i[3][3];
  f64 r;
};

// The determinant through the frame's scratch word (stored, its sign
// cleared, loaded back): true when the matrix is singular. A NaN is not.
bool singular(Cpu& cpu, f64 det, u32 scratch) {
  return fabsf_in_slot(cpu, det, scratch) < ppc::single_to_double(kSingularBits);
}

// The 3x3 inverse's elements from the words at m, each r times its
// cofactor.
Inverse inverse_3x3(Cpu& cpu, u32 m, f64 det) {
  f64 a[3][3];
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) a[i][j] = el(cpu, m, i, j);
  Inverse inv;
  inv.r = ppc::fdivs(1.0, det);
  // The negated form gives p - x*c, which supplies the alternating signs of the cofactors. It also
  // sets the sign of zero: when the products cancel exactly, fnmsubs yields -0 where fmsubs yields
  // +0, so the inverse of a positive diagonal matrix has -0 at (0, 1).
  const auto q = [&](f64 x, f64 c, f64 p, bool negated) {
    return ppc::fmuls(inv.r, negated ? ppc::fnmsubs(x, c, p) : ppc::fmsubs(x, c, p));
  };
  inv.i[0][0] = q(a[1][1], a[2][2], ppc::fmuls(a[2][1], a[1][2]), false);
  inv.i[0][1] = q(a[0][1], a[2][2], ppc::fmuls(a[2][1], a[0][2]), true);
  inv.i[0][2] = q(a[0][1], a[1][2], ppc::fmuls(a[1][1], a[0][2]), false);
  inv.i[1][0] = q(a[1][0], a[2][2], ppc::fmuls(a[2][0], a[1][2]), true);
  inv.i[1][1] = q(a[0][0], a[2][2], ppc::fmuls(a[2][0], a[0][2]), false);
  inv.i[1][2] = q(a[0][0], a[1][2], ppc::fmuls(a[1][0], a[0][2]), true);
  inv.i[2][0] = q(a[1][0], a[2][1], ppc::fmuls(a[2][0], a[1][1]), false);
  inv.i[2][1] = q(a[0][0], a[2][1], ppc::fmuls(a[2][0], a[0][1]), true);
  inv.i[2][2] = q(a[0][0], a[1][1], ppc::fmuls(a[1][0], a[0][1]), false);
  return inv;
}

// The translation of row i of the inverse from its elements and the
// translation words w (column 3 of the source).
f64 translation(f64 i0, f64 i1, f64 i2, f64 w0, f64 w1, f64 w2) {
  return ppc::fnmsubs(i2, w2, ppc::fmsubs(ppc::fneg(i0), w0, ppc::fmuls(i1, w1)));
}

// The 3x3 words of a: a's own, or a frame copy when the result goes over a.
u32 source_3x3(Cpu& cpu, u32 a, u32 d, u32 copy) {
  if (a != d) return a;
  call2(cpu, at::PSMTXCopy, a, copy, 0);
  return copy;
}

// r3 is the source and r4 the destination, which may be the same matrix. A singular source gives
// the identity, unlike TUL_MtxInverseConcat and TUL_MtxInverseTranspose, which then pass a matrix
// through unchanged.
void TUL_MtxInverse(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 a = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[4];
  const f64 det = mtx_determinant(cpu, a);
  if (singular(cpu, det, frame.locals())) {
    cpu.regs.gpr[3] = d;
    call_from<kBody, at::PSMTXIdentity>(cpu);
    return;
  }
  const Inverse inv = inverse_3x3(cpu, source_3x3(cpu, a, d, frame.locals() + 20), det);
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) store(cpu, d, i, j, inv.i[i][j]);
  // The translation words come from a at that moment: in place, the rows
  // already done have replaced them.
  for (u32 i = 0; i < 3; ++i) {
    const f64 d2 = el(cpu, d, i, 2), d0 = el(cpu, d, i, 0), d1 = el(cpu, d, i, 1);
    const f64 w2 = el(cpu, a, 2, 3), w0 = el(cpu, a, 0, 3), w1 = el(cpu, a, 1, 3);
    store(cpu, d, i, 3, translation(d0, d1, d2, w0, w1, w2));
  }
}

// Writes inverse(A) * B to D, with A, B and D in r3, r4 and r5. A singular A counts as the
// identity: D becomes B, and nothing is copied when they are already the same matrix.
void TUL_MtxInverseConcat(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 a = cpu.regs.gpr[3];
  const u32 b = cpu.regs.gpr[4];
  const u32 d = cpu.regs.gpr[5];
  const f64 det = mtx_determinant(cpu, a);
  if (singular(cpu, det, frame.locals())) {
    if (b != d) call2(cpu, at::PSMTXCopy, b, d, 0);
    return;
  }
  const Inverse inv = inverse_3x3(cpu, a, det);
  // All three translation words are computed before anything is stored, from the elements held in
  // inv.
  f64 t[3];
  for (u32 i = 0; i < 3; ++i)
    t[i] = translation(inv.i[i][0], inv.i[i][1], inv.i[i][2], el(cpu, a, 0, 3), el(cpu, a, 1, 3), el(cpu, a, 2, 3));
  const u32 product = frame.locals() + 24;
  // Each result row needs all three rows of b, so writing straight over b would spoil the rows
  // still to come. When d is a or b, the product is built in the frame and copied at the end.
  const u32 out = (d == a || d == b) ? product : d;
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 4; ++j) {
      const f64 s = ppc::fmadds(inv.i[i][2], el(cpu, b, 2, j),
                                ppc::fmadds(inv.i[i][0], el(cpu, b, 0, j), ppc::fmuls(inv.i[i][1], el(cpu, b, 1, j))));
      // Column 3 also takes the inverse's own translation, because the implied fourth row of b has
      // a 1 there and 0 in the other columns.
      store(cpu, out, i, j, j < 3 ? s : ppc::fadds(t[i], s));
    }
  }
  if (out == product) call2(cpu, at::PSMTXCopy, product, d, 1);
}

// Stores the inverse of the 3x3 part with rows and columns exchanged, and a zero translation; this
// is the form used to transform normals under uneven scale. On a singular matrix the source is
// copied as it stands, neither transposed nor stripped of its translation.
void TUL_MtxInverseTranspose(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 96);
  const u32 a = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[4];
  const f64 det = mtx_determinant(cpu, a);
  if (singular(cpu, det, frame.locals())) {
    // The site is 1 because the copy inside source_3x3 is the caller's site 0, although this one
    // comes first in the code.
    if (a != d) call2(cpu, at::PSMTXCopy, a, d, 1);
    return;
  }
  const Inverse inv = inverse_3x3(cpu, source_3x3(cpu, a, d, frame.locals() + 20), det);
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) store(cpu, d, j, i, inv.i[i][j]);
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, at_rc(d, i, 3), 0);
}

// S(x): the guest's inline square root.
f64 column_length(Cpu& cpu, u32 m, u32 j) {
  const f64 r2 = el(cpu, m, 2, j), r2c = el(cpu, m, 2, j);
  const f64 r0 = el(cpu, m, 0, j), r0c = el(cpu, m, 0, j);
  const f64 r1 = el(cpu, m, 1, j), r1c = el(cpu, m, 1, j);
  const f64 p2 = ppc::fmuls(r2, r2c);
  const f64 p0 = ppc::fmuls(r0, r0c);
  const f64 p1 = ppc::fmuls(r1, r1c);
  return guest_sqrtf(ppc::fadds(p2, ppc::fadds(p0, p1)));
}

// The halving is done in double and rounded to a single only afterwards. The rounded value lies
// slightly above the true quarter turn, which matters to TUL_MtxGetRotation.
f64 half_pi(bool negative) { return ppc::frsp(ppc::fdiv(negative ? -kPi : kPi, 2.0)); }

// G(y, x): the arc tangent, a quarter turn by y's sign when |x| (through the
// scratch word) is at most FLT_MIN. Each use has its own call; `site` numbers
// it among the caller's.
f64 guarded_atan2(Cpu& cpu, f64 y, f64 x, u32 scratch, u32 site) {
  const f64 a = fabsf_in_slot(cpu, x, scratch);
  if (a <= flt_min()) return half_pi(!(y >= 0.0));
  cpu.regs.fpr[1].ps0 = y;
  cpu.regs.fpr[2].ps0 = x;
  call_through(cpu, at::atan2f, 0, site);
  return cpu.regs.fpr[1].ps0;
}

f64 call_f1(Cpu& cpu, u32 target, f64 x, u32 site = rt::kSoleSite) {
  cpu.regs.fpr[1].ps0 = x;
  call_through(cpu, target, 0, site);
  return cpu.regs.fpr[1].ps0;
}

// Undoes the Rz*Ry*Rx layout built by TUL_MkRotationMtx, for a matrix whose columns may also be
// scaled. A sign or element changed there or in srt_compose has to be changed here too. The angles
// go to rot in the order x, y, z.
void TUL_MtxGetRotation(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 104);
  const u32 m = cpu.regs.gpr[3];
  const u32 rot = cpu.regs.gpr[4];
  const u32 sp = frame.locals() - 8;
  f64 lengths[3];
  for (u32 j = 0; j < 3; ++j) {
    lengths[j] = column_length(cpu, m, j);
    // A column this short has no usable direction and would be a divisor below, so all three
    // angles are set to zero and the function ends.
    if (lengths[j] < flt_min()) {
      for (u32 k = 0; k < 3; ++k) rt::write32(cpu, rot + 4 * k, 0);
      return;
    }
  }
  // Element (2, 0) is -sin(y) times the scale of column 0, so this quotient is sin(y).
  const f64 t = ppc::fdivs(ppc::fneg(el(cpu, m, 2, 0)), lengths[0]);
  f64 ry;
  // Rounding can push the quotient slightly beyond 1 or -1, outside the domain of asinf, so both
  // ends are given the exact quarter turn instead.
  if (t >= 1.0)
    ry = half_pi(false);
  else if (t <= -1.0)
    ry = half_pi(true);
  else
    ry = call_f1(cpu, at::asinf, t);
  store_f32(cpu, rot + 4, ry);
  // The cosine is taken of the stored single. For a quarter turn that single is just above pi/2,
  // whose cosine is about -4.4e-8; being negative, it fails the test below and selects the other
  // branch.
  const f64 c = call_f1(cpu, at::cosf, f32_at(cpu, rot + 4));
  if (c >= flt_min()) {
    // Elements (2, 1) and (2, 2) belong to different columns, so each is divided by its own column
    // length before their ratio gives x. Elements (1, 0) and (0, 0) share column 0, so for z the
    // common scale cancels and no division is needed.
    const f64 x1 = ppc::fdivs(el(cpu, m, 2, 2), lengths[2]);
    const f64 y1 = ppc::fdivs(el(cpu, m, 2, 1), lengths[1]);
    store_f32(cpu, rot, guarded_atan2(cpu, y1, x1, sp + 8, 0));
    const f64 m00 = el(cpu, m, 0, 0);
    const f64 m10 = el(cpu, m, 1, 0);
    store_f32(cpu, rot + 8, guarded_atan2(cpu, m10, m00, sp + 16, 1));
  } else {
    // A quarter turn about y.
    const f64 m11 = el(cpu, m, 1, 1);
    const f64 m01 = el(cpu, m, 0, 1);
    store_f32(cpu, rot, guarded_atan2(cpu, m01, m11, sp + 24, 2));
    rt::write32(cpu, rot + 8, 0);
  }
}

// Each word reproduced unchanged by the single load and store.
void TUL_MtxGetTranslate(Cpu& cpu) {
  const u32 m = cpu.regs.gpr[3];
  const u32 v = cpu.regs.gpr[4];
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, v + 4 * i, el(cpu, m, i, 3));
}

void copy_column(Cpu& cpu, u32 m, u32 j, u32 v) {
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, v + 4 * i, el(cpu, m, i, j));
}

// Returns the single result in f1 and also leaves it there for a following call. PSVECMag takes
// just one vector, so its callers pass 0 for w.
f64 vec_f1(Cpu& cpu, u32 target, u32 v, u32 w, u32 site) {
  cpu.regs.gpr[3] = v;
  cpu.regs.gpr[4] = w;
  call_through(cpu, target, 2, site);
  return cpu.regs.fpr[1].ps0;
}

// v less its part along the unit vector e, through the scratch vector u.
// `site` numbers the removal among the caller's.
void remove_component(Cpu& cpu, u32 e, u32 v, u32 u, u32 site) {
  vec_f1(cpu, at::PSVECDotProduct, e, v, site);
  call2(cpu, at::PSVECScale, e, u, site);  // f1 = the product as it came
  call3(cpu, at::PSVECSubtract, v, u, v, site);
}

// The lengths of the Gram-Schmidt columns, negated for a left-handed basis.
void TUL_MtxGetScale(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 m = cpu.regs.gpr[3];
  const u32 s = cpu.regs.gpr[4];
  const u32 sp = frame.locals() - 8;
  // Four adjacent vectors of 12 bytes, from sp + 16 up to sp + 64. The matrix itself is only read.
  const u32 c0 = sp + 52, c1 = sp + 40, c2 = sp + 28, u = sp + 16;
  copy_column(cpu, m, 0, c0);
  store_f32(cpu, s, vec_f1(cpu, at::PSVECMag, c0, 0, 0));
  call2(cpu, at::PSVECNormalize, c0, c0, 0);
  copy_column(cpu, m, 1, c1);
  // Column 0 must already be normalized, since the removal works only along a unit vector. A
  // sheared column such as (3, 4, 0) against an x axis therefore reports a scale of 4, not its
  // full length of 5.
  remove_component(cpu, c0, c1, u, 0);
  store_f32(cpu, s + 4, vec_f1(cpu, at::PSVECMag, c1, 0, 1));
  call2(cpu, at::PSVECNormalize, c1, c1, 1);
  copy_column(cpu, m, 2, c2);
  remove_component(cpu, c1, c2, u, 1);
  remove_component(cpu, c0, c2, u, 2);
  store_f32(cpu, s + 8, vec_f1(cpu, at::PSVECMag, c2, 0, 2));
  call2(cpu, at::PSVECNormalize, c2, c2, 2);
  call3(cpu, at::PSVECCrossProduct, c1, c2, u, rt::kSoleSite);
  // c0 . (c1 x c2) is negative for a mirrored basis. Which axis was mirrored cannot be recovered,
  // so all three scales are negated: the diagonal -2, 3, 4 gives the lengths 2, 3, 4, and then -2,
  // -3, -4.
  if (vec_f1(cpu, at::PSVECDotProduct, c0, u, 3) < 0.0)
    for (u32 k = 0; k < 3; ++k) store_f32(cpu, s + 4 * k, ppc::frsp(ppc::fmul(f32_at(cpu, s + 4 * k), -1.0)));
}

// Builds Rz*Ry*Rx from the angles x, y, z in radians at r4, with a zero translation. All angle
// words are read before the first store into m. A quarter turn about z gives (1, 0) =
// cos(y)*sin(z) = 1, so the x axis turns onto y.
void TUL_MkRotationMtx(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 m = cpu.regs.gpr[3];
  const u32 a = cpu.regs.gpr[4];
  const f64 sx = call_f1(cpu, at::sinf, f32_at(cpu, a), 0);
  const f64 cx = call_f1(cpu, at::cosf, f32_at(cpu, a), 0);
  const f64 sy = call_f1(cpu, at::sinf, f32_at(cpu, a + 4), 1);
  const f64 cy = call_f1(cpu, at::cosf, f32_at(cpu, a + 4), 1);
  const f64 sz = call_f1(cpu, at::sinf, f32_at(cpu, a + 8), 2);
  const f64 cz = call_f1(cpu, at::cosf, f32_at(cpu, a + 8), 2);
  const f64 p = ppc::fmuls(sx, sy);
  const f64 q = ppc::fmuls(cx, sy);
  store(cpu, m, 0, 0, ppc::fmuls(cy, cz));
  store(cpu, m, 1, 0, ppc::fmuls(cy, sz));
  store(cpu, m, 2, 0, ppc::fneg(sy));
  store(cpu, m, 0, 1, ppc::fmsubs(cz, p, ppc::fmuls(cx, sz)));
  store(cpu, m, 1, 1, ppc::fmadds(sz, p, ppc::fmuls(cx, cz)));
  store(cpu, m, 2, 1, ppc::fmuls(sx, cy));
  store(cpu, m, 0, 2, ppc::fmadds(cz, q, ppc::fmuls(sx, sz)));
  store(cpu, m, 1, 2, ppc::fmsubs(sz, q, ppc::fmuls(sx, cz)));
  store(cpu, m, 2, 2, ppc::fmuls(cx, cy));
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, at_rc(m, i, 3), 0);
}

// r3 and r4 are left untouched, so the caller's matrix and quaternion go straight on to PSMTXQuat.
void TUL_MtxQuat(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_guest_at_bl_or_last<at::TUL_MtxQuat, at::PSMTXQuat>(cpu);
}

// Register writes of the block-dispatched ports: a single result fills both
// halves, fmr, fneg and double results only the first.
void set_single(Cpu& cpu, u32 n, f64 v) { cpu.regs.fpr[n] = {v, v}; }
void set_double(Cpu& cpu, u32 n, f64 v) { cpu.regs.fpr[n].ps0 = v; }
f64 ps0(Cpu& cpu, u32 n) { return cpu.regs.fpr[n].ps0; }
// lfs into fN from the word at addr.
void load_single(Cpu& cpu, u32 n, u32 addr) { set_single(cpu, n, f32_at(cpu, addr)); }

// K is read from guest memory at each use. It is a double, so the quotients K / P are formed in
// double and then rounded to single.
f64 parent_scale_constant(Cpu& cpu) { return f64_at(cpu, sda2_address(cpu, at::mtx_parent_scale_constant)); }

// The guest blocks of TUL_MtxSRT: the entry and the returns of its calls.
enum SrtBlock : u32 {
  kSrtEntry = 0x8037A250,
  kSrtAfterSinX = 0x8037A2A4,
  kSrtAfterCosX = 0x8037A2B0,
  kSrtAfterSinY = 0x8037A2BC,
  kSrtAfterCosY = 0x8037A2C8,
  kSrtAfterSinZ = 0x8037A2D4,
  kSrtAfterCosZ = 0x8037A2E0,
  // These last two are branch targets, not return addresses. The first is entered only with a
  // nonzero r31, and both ways end in the second.
  kSrtParentScale = 0x8037A30C,
  kSrtCompose = 0x8037A364,
};

// Off-diagonal scale terms with the parent's scale of their own axis and
// the quotient K / P of the row's axis.
void srt_parent_scale(Cpu& cpu) {
  const u32 p = cpu.regs.gpr[31];
  set_double(cpu, 7, parent_scale_constant(cpu));
  const f64 k = ps0(cpu, 7);
  load_single(cpu, 26, p);
  load_single(cpu, 13, p + 4);
  load_single(cpu, 8, p + 8);
  const f64 px = ps0(cpu, 26), py = ps0(cpu, 13), pz = ps0(cpu, 8);
  set_single(cpu, 9, ppc::frsp(ppc::fdiv(k, px)));
  set_single(cpu, 22, ppc::frsp(ppc::fdiv(k, py)));
  set_single(cpu, 7, ppc::frsp(ppc::fdiv(k, pz)));
  // The quotients and P are taken into locals because f9, f8 and f7 are overwritten by the
  // products below while their old values are still needed.
  const f64 qx = ps0(cpu, 9), qy = ps0(cpu, 22), qz = ps0(cpu, 7);
  const f64 sx = ps0(cpu, 25), sy = ps0(cpu, 3), sz = ps0(cpu, 6);
  set_single(cpu, 12, ppc::fmuls(py, qx));
  set_single(cpu, 11, ppc::fmuls(pz, qx));
  set_single(cpu, 10, ppc::fmuls(px, qy));
  set_single(cpu, 9, ppc::fmuls(pz, qy));
  set_single(cpu, 8, ppc::fmuls(px, qz));
  set_single(cpu, 7, ppc::fmuls(py, qz));
  set_single(cpu, 0, ppc::fmuls(sy, ps0(cpu, 12)));
  set_single(cpu, 2, ppc::fmuls(sz, ps0(cpu, 11)));
  set_single(cpu, 24, ppc::fmuls(sx, ps0(cpu, 10)));
  set_single(cpu, 4, ppc::fmuls(sz, ps0(cpu, 9)));
  set_single(cpu, 23, ppc::fmuls(sx, ps0(cpu, 8)));
  set_single(cpu, 5, ppc::fmuls(sy, ps0(cpu, 7)));
}

// The rotation Rz*Ry*Rx scaled per row, stored in the guest's order.
void srt_compose(Cpu& cpu) {
  const u32 m = cpu.regs.gpr[27];
  const f64 sx = ps0(cpu, 27), cx = ps0(cpu, 28), sy = ps0(cpu, 29), cy = ps0(cpu, 30), sz = ps0(cpu, 31);
  const f64 cz = ps0(cpu, 1);
  // The inputs are read up front because the low registers are reused as temporaries from here on;
  // f0, f2 and f5, for instance, hold scale terms now and partial products later.
  const f64 sx0 = ps0(cpu, 25), sy0 = ps0(cpu, 0), sz0 = ps0(cpu, 2);
  const f64 sx1 = ps0(cpu, 24), sy1 = ps0(cpu, 3), sz1 = ps0(cpu, 4);
  const f64 sx2 = ps0(cpu, 23), sy2 = ps0(cpu, 5), sz2 = ps0(cpu, 6);
  set_single(cpu, 7, ppc::fmuls(sx0, cy));
  set_single(cpu, 9, ppc::fmuls(sx1, cy));
  set_double(cpu, 11, ppc::fneg(sx2));
  set_single(cpu, 10, ppc::fmuls(cz, ps0(cpu, 7)));
  set_single(cpu, 13, ppc::fmuls(sx, sy));
  set_single(cpu, 8, ppc::fmuls(cx, sz));
  set_single(cpu, 7, ppc::fmuls(cx, cz));
  store(cpu, m, 0, 0, ps0(cpu, 10));
  // f7 to f11 get new contents in the next few lines, so their present values are kept under names
  // of their own.
  const f64 p = ps0(cpu, 13), u = ps0(cpu, 8), v = ps0(cpu, 7), e2 = ps0(cpu, 9), n = ps0(cpu, 11);
  set_single(cpu, 12, ppc::fmuls(sz, e2));
  set_single(cpu, 10, ppc::fmsubs(cz, p, u));
  set_single(cpu, 9, ppc::fmadds(sz, p, v));
  set_single(cpu, 8, ppc::fmuls(sy2, sx));
  store(cpu, m, 1, 0, ps0(cpu, 12));
  set_single(cpu, 5, ppc::fmuls(n, sy));
  set_single(cpu, 10, ppc::fmuls(sy0, ps0(cpu, 10)));
  set_single(cpu, 11, ppc::fmuls(cx, sy));
  set_single(cpu, 7, ppc::fmuls(sx, sz));
  store(cpu, m, 2, 0, ps0(cpu, 5));
  const f64 q = ps0(cpu, 11), w = ps0(cpu, 7);
  set_single(cpu, 5, ppc::fmuls(sx, cz));
  set_single(cpu, 0, ppc::fmuls(sz2, cx));
  set_single(cpu, 6, ppc::fmadds(cz, q, w));
  set_single(cpu, 1, ppc::fmsubs(sz, q, ps0(cpu, 5)));
  store(cpu, m, 0, 1, ps0(cpu, 10));
  set_single(cpu, 5, ppc::fmuls(sy1, ps0(cpu, 9)));
  set_single(cpu, 3, ppc::fmuls(cy, ps0(cpu, 8)));
  set_single(cpu, 2, ppc::fmuls(sz0, ps0(cpu, 6)));
  store(cpu, m, 1, 1, ps0(cpu, 5));
  set_single(cpu, 1, ppc::fmuls(sz1, ps0(cpu, 1)));
  set_single(cpu, 0, ppc::fmuls(cy, ps0(cpu, 0)));
  store(cpu, m, 2, 1, ps0(cpu, 3));
  store(cpu, m, 0, 2, ps0(cpu, 2));
  store(cpu, m, 1, 2, ps0(cpu, 1));
  store(cpu, m, 2, 2, ps0(cpu, 0));
  const u32 t = cpu.regs.gpr[30];
  for (u32 i = 0; i < 3; ++i) {
    load_single(cpu, 0, t + 4 * i);
    store(cpu, m, i, 3, ps0(cpu, 0));
  }
}

// The blocks after each of the first five calls of sinf and cosf: the
// result goes to its register, the next angle word (at r29 + angle) to f1
// for the next call.
struct SrtTrigStep {
  u32 block;
  u32 result;
  // The guest function to call next, with the word at `angle` as its argument and `next` as the
  // return address.
  u32 target;
  u32 angle;
  u32 next;
};
// Sine and cosine of each angle are taken in turn. The first row, for example, puts sin(x) in f27,
// loads the x angle again and calls cosf. The sixth result, cos(z), needs no row: it stays in f1,
// where srt_compose reads it.
constexpr SrtTrigStep kSrtTrigSteps[] = {
    {kSrtAfterSinX, 27, at::cosf, 0, kSrtAfterCosX}, {kSrtAfterCosX, 28, at::sinf, 4, kSrtAfterSinY},
    {kSrtAfterSinY, 29, at::cosf, 4, kSrtAfterCosY}, {kSrtAfterCosY, 30, at::sinf, 8, kSrtAfterSinZ},
    {kSrtAfterSinZ, 31, at::cosf, 8, kSrtAfterCosZ},
};
// The switch in TUL_MtxSRT passes only the five listed blocks, so no_block is reached only if the
// table and the switch fall out of step.
const SrtTrigStep& srt_trig_step(u32 block) {
  for (const SrtTrigStep& step : kSrtTrigSteps)
    if (step.block == block) return step;
  no_block("TUL_MtxSRT", block);
}

// r27 = M, r28 = s, r29 = angles, r30 = t, r31 = parent scale or 0; the
// sines and cosines go to f27 .. f31 and f1, the scale terms to f0 .. f6
// and f23 .. f25.
void TUL_MtxSRT(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  for (u32 pc = kSrtEntry;;) {
    switch (pc) {
      case kSrtEntry:
        enter_frame(cpu, 136);
        // f31 is saved at offset 128 and f22 at 128 - 72 = 56. The five words for r27 to r31 start
        // at 36 and end at 56, just below f22. The exit block must use the same offsets.
        for (u32 n = 31; n >= 22; --n) save_fpr(cpu, n, 128 - 8 * (31 - n));
        save_gprs(cpu, 27, 36);
        // Moves the arguments r3 to r7 into registers that survive the guest calls; the later
        // blocks find them there and not in C++ locals.
        for (u32 n = 0; n < 5; ++n) r.gpr[27 + n] = r.gpr[3 + n];
        load_single(cpu, 1, r.gpr[5]);
        rt::call_guest(cpu, at::sinf, kSrtAfterSinX);
        pc = kSrtAfterSinX;
        break;
      case kSrtAfterSinX:
      case kSrtAfterCosX:
      case kSrtAfterSinY:
      case kSrtAfterCosY:
      case kSrtAfterSinZ: {
        const SrtTrigStep& step = srt_trig_step(pc);
        set_double(cpu, step.result, ps0(cpu, 1));
        load_single(cpu, 1, r.gpr[29] + step.angle);
        rt::call_guest(cpu, step.target, step.next);
        pc = step.next;
        break;
      }
      case kSrtAfterCosZ:
        // Fills the scale terms of all three rows with the plain scale: x in f23 to f25, y in f0,
        // f3 and f5, z in f2, f4 and f6. Without a parent scale this makes the result R*S;
        // srt_parent_scale replaces only the six off-diagonal terms.
        load_single(cpu, 23, r.gpr[28]);
        ppc::cmplw(r, 0, r.gpr[31], 0);
        load_single(cpu, 5, r.gpr[28] + 4);
        load_single(cpu, 6, r.gpr[28] + 8);
        set_double(cpu, 24, ps0(cpu, 23));
        set_double(cpu, 3, ps0(cpu, 5));
        set_double(cpu, 4, ps0(cpu, 6));
        set_double(cpu, 25, ps0(cpu, 23));
        set_double(cpu, 0, ps0(cpu, 5));
        set_double(cpu, 2, ps0(cpu, 6));
        pc = r.gpr[31] == 0 ? kSrtCompose : kSrtParentScale;
        break;
      case kSrtParentScale:
        srt_parent_scale(cpu);
        pc = kSrtCompose;
        break;
      case kSrtCompose:
        srt_compose(cpu);
        // Offset 140 is 136 + 4, the link register's save word just above this frame. It has to be
        // read before r1 is moved back.
        restore_gpr(cpu, 0, 140);
        for (u32 n = 31; n >= 22; --n) restore_fpr(cpu, n, 128 - 8 * (31 - n));
        restore_gprs(cpu, 27, 36);
        r.gpr[1] += 136;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("TUL_MtxSRT", pc);
    }
  }
}

// The guest blocks of TUL_MtxSRTQuat.
enum SrtQuatBlock : u32 {
  kQuatEntry = 0x8037A43C,
  kQuatTestParent = 0x8037A478,
  kQuatParentScale = 0x8037A480,
  kQuatConcatParent = 0x8037A494,
  kQuatRotation = 0x8037A4A4,
  kQuatConcatRotation = 0x8037A4B0,
  kQuatTestQuotient = 0x8037A4C0,
  kQuatQuotient = 0x8037A4C8,
  kQuatConcatQuotient = 0x8037A4F8,
  kQuatTranslation = 0x8037A508,
  kQuatConcatTranslation = 0x8037A51C,
  kQuatExit = 0x8037A52C,
};

// M = T * M in place, T the temporary matrix in the frame.
void srt_quat_concat(Cpu& cpu, u32 next) {
  cpu.regs.gpr[3] = cpu.regs.gpr[1] + 28;
  cpu.regs.gpr[4] = cpu.regs.gpr[28];
  cpu.regs.gpr[5] = cpu.regs.gpr[28];
  rt::call_guest(cpu, at::PSMTXConcat, next);
}

// r28 = M, r29 = quaternion, r30 = t, r31 = parent scale or 0: M = T*Q*R*P*S
// with a parent scale, T*R*S without.
void TUL_MtxSRTQuat(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  for (u32 pc = kQuatEntry;;) {
    switch (pc) {
      case kQuatEntry:
        enter_frame(cpu, 96);
        save_gpr(cpu, 31, 92);
        // Each register is saved before it takes over an argument. r3 still holds M when
        // PSMTXScale is called, so the scale matrix is built directly in M. The scale pointer in
        // r4 is not kept, as it is used only here.
        r.gpr[31] = r.gpr[7];
        save_gpr(cpu, 30, 88);
        r.gpr[30] = r.gpr[6];
        save_gpr(cpu, 29, 84);
        r.gpr[29] = r.gpr[5];
        save_gpr(cpu, 28, 80);
        r.gpr[28] = r.gpr[3];
        for (u32 k = 0; k < 3; ++k) load_single(cpu, 1 + k, r.gpr[4] + 4 * k);
        rt::call_guest(cpu, at::PSMTXScale, kQuatTestParent);
        pc = kQuatTestParent;
        break;
      case kQuatTestParent:
        ppc::cmplw(r, 0, r.gpr[31], 0);
        pc = r.gpr[31] != 0 ? kQuatParentScale : kQuatRotation;
        break;
      case kQuatParentScale:
        load_single(cpu, 1, r.gpr[31]);
        r.gpr[3] = r.gpr[1] + 28;
        load_single(cpu, 2, r.gpr[31] + 4);
        load_single(cpu, 3, r.gpr[31] + 8);
        rt::call_guest(cpu, at::PSMTXScale, kQuatConcatParent);
        pc = kQuatConcatParent;
        break;
      case kQuatConcatParent:
        srt_quat_concat(cpu, kQuatRotation);
        pc = kQuatRotation;
        break;
      case kQuatRotation:
        r.gpr[3] = r.gpr[1] + 28;
        r.gpr[4] = r.gpr[29];
        rt::call_guest(cpu, at::PSMTXQuat, kQuatConcatRotation);
        pc = kQuatConcatRotation;
        break;
      case kQuatConcatRotation:
        srt_quat_concat(cpu, kQuatTestQuotient);
        pc = kQuatTestQuotient;
        break;
      // The same pointer decides here and in kQuatTestParent, so P before the rotation and K / P
      // after it are applied together or not at all.
      case kQuatTestQuotient:
        ppc::cmplw(r, 0, r.gpr[31], 0);
        pc = r.gpr[31] != 0 ? kQuatQuotient : kQuatTranslation;
        break;
      case kQuatQuotient: {
        // K occupies f3, which is also the third argument of PSMTXScale. The third quotient is
        // therefore formed in f0 and moved to f3 last.
        set_double(cpu, 3, parent_scale_constant(cpu));
        r.gpr[3] = r.gpr[1] + 28;
        load_single(cpu, 1, r.gpr[31]);
        load_single(cpu, 2, r.gpr[31] + 4);
        load_single(cpu, 0, r.gpr[31] + 8);
        const f64 k = ps0(cpu, 3);
        set_double(cpu, 1, ppc::fdiv(k, ps0(cpu, 1)));
        set_double(cpu, 2, ppc::fdiv(k, ps0(cpu, 2)));
        set_double(cpu, 0, ppc::fdiv(k, ps0(cpu, 0)));
        set_single(cpu, 1, ppc::frsp(ps0(cpu, 1)));
        set_single(cpu, 2, ppc::frsp(ps0(cpu, 2)));
        set_single(cpu, 3, ppc::frsp(ps0(cpu, 0)));
        rt::call_guest(cpu, at::PSMTXScale, kQuatConcatQuotient);
        pc = kQuatConcatQuotient;
        break;
      }
      case kQuatConcatQuotient:
        srt_quat_concat(cpu, kQuatTranslation);
        pc = kQuatTranslation;
        break;
      case kQuatTranslation:
        load_single(cpu, 1, r.gpr[30]);
        r.gpr[3] = r.gpr[1] + 28;
        load_single(cpu, 2, r.gpr[30] + 4);
        load_single(cpu, 3, r.gpr[30] + 8);
        rt::call_guest(cpu, at::PSMTXTrans, kQuatConcatTranslation);
        pc = kQuatConcatTranslation;
        break;
      case kQuatConcatTranslation:
        srt_quat_concat(cpu, kQuatExit);
        pc = kQuatExit;
        break;
      case kQuatExit:
        restore_gpr(cpu, 0, 100);
        restore_gpr(cpu, 31, 92);
        restore_gpr(cpu, 30, 88);
        restore_gpr(cpu, 29, 84);
        restore_gpr(cpu, 28, 80);
        r.gpr[1] += 96;
        r.lr = r.gpr[0];
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block("TUL_MtxSRTQuat", pc);
    }
  }
}

// D = k*A + B word by word, k unrounded as the caller left it in f1.
void TUL_MtxScaledAdd(Cpu& cpu) {
  const u32 a = cpu.regs.gpr[3];
  const u32 b = cpu.regs.gpr[4];
  const u32 d = cpu.regs.gpr[5];
  const f64 k = cpu.regs.fpr[1].ps0;
  for (u32 n = 0; n < 12; ++n) {
    const f64 an = f32_at(cpu, a + 4 * n);
    const f64 bn = f32_at(cpu, b + 4 * n);
    store_f32(cpu, d + 4 * n, ppc::fmadds(k, an, bn));
  }
}

// A record of the pool; an exhausted pool asserts.
template <u32 Function>
void alloc_from(Cpu& cpu, u32 pool, u32 line, u32 expression) {
  rt::Frame frame = rt::frame_enter(cpu, 16);
  cpu.regs.gpr[3] = pool;
  call_guest_at_bl_or_last<Function, at::TUL_ObjAlloc>(cpu);
  const u32 record = cpu.regs.gpr[3];
  if (record == 0) call___assert(cpu, at::mtx_file, line, expression);
  cpu.regs.gpr[3] = record;
}

template <u32 Function>
void free_to(Cpu& cpu, u32 pool) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 record = cpu.regs.gpr[3];
  if (record == 0) return;
  cpu.regs.gpr[3] = pool;
  cpu.regs.gpr[4] = record;
  call_guest_at_bl_or_last<Function, at::TUL_ObjFree>(cpu);
}

template <u32 Function>
void init_pool(Cpu& cpu, u32 pool, u32 size) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  cpu.regs.gpr[3] = pool;
  cpu.regs.gpr[4] = size;
  cpu.regs.gpr[5] = 4;
  call_guest_at_bl_or_last<Function, at::TUL_ObjAllocInit>(cpu);
}

// Allocation, release, access and initialization must name the same pool for a given kind of
// record: 12-byte vectors in one, 48-byte matrices in the other.
void TUL_VecAlloc(Cpu& cpu) { alloc_from<at::TUL_VecAlloc>(cpu, at::TUL_Mtx_804C2310, 821, at::mtx_vec_expression); }
void TUL_MtxAlloc(Cpu& cpu) { alloc_from<at::TUL_MtxAlloc>(cpu, at::TUL_Mtx_804C233C, 852, at::mtx_mtx_expression); }
void TUL_VecFree(Cpu& cpu) { free_to<at::TUL_VecFree>(cpu, at::TUL_Mtx_804C2310); }
void TUL_MtxFree(Cpu& cpu) { free_to<at::TUL_MtxFree>(cpu, at::TUL_Mtx_804C233C); }
// Returns the address of the pool itself, not of a record in it.
void TUL_VecGetAllocData(Cpu& cpu) { cpu.regs.gpr[3] = at::TUL_Mtx_804C2310; }
void TUL_MtxGetAllocData(Cpu& cpu) { cpu.regs.gpr[3] = at::TUL_Mtx_804C233C; }
void TUL_VecInitAllocData(Cpu& cpu) { init_pool<at::TUL_VecInitAllocData>(cpu, at::TUL_Mtx_804C2310, kVecSize); }
void TUL_MtxInitAllocData(Cpu& cpu) { init_pool<at::TUL_MtxInitAllocData>(cpu, at::TUL_Mtx_804C233C, kMtxSize); }

// Entries follow the guest addresses in ascending order, which the assertion below enforces at
// compile time, so a new port must be inserted at its place by address. The third field is r3 for
// the ports that leave a result in that register.
constexpr Port kPorts[] = {
    {at::TUL_MtxInverse, TUL_MtxInverse, rt::return_kind::none},
    {at::TUL_MtxInverseConcat, TUL_MtxInverseConcat, rt::return_kind::none},
    {at::TUL_MtxInverseTranspose, TUL_MtxInverseTranspose, rt::return_kind::none},
    {at::TUL_MtxGetRotation, TUL_MtxGetRotation, rt::return_kind::none},
    {at::TUL_MtxGetTranslate, TUL_MtxGetTranslate, rt::return_kind::none},
    {at::TUL_MtxGetScale, TUL_MtxGetScale, rt::return_kind::none},
    {at::TUL_MkRotationMtx, TUL_MkRotationMtx, rt::return_kind::none},
    {at::TUL_MtxQuat, TUL_MtxQuat, rt::return_kind::none},
    {at::TUL_MtxSRT, TUL_MtxSRT, rt::return_kind::none},
    {at::TUL_MtxSRTQuat, TUL_MtxSRTQuat, rt::return_kind::none},
    {at::TUL_MtxScaledAdd, TUL_MtxScaledAdd, rt::return_kind::none},
    {at::TUL_VecAlloc, TUL_VecAlloc, rt::return_kind::r3},
    {at::TUL_VecFree, TUL_VecFree, rt::return_kind::none},
    {at::TUL_MtxAlloc, TUL_MtxAlloc, rt::return_kind::r3},
    {at::TUL_MtxFree, TUL_MtxFree, rt::return_kind::none},
    {at::TUL_VecGetAllocData, TUL_VecGetAllocData, rt::return_kind::r3},
    {at::TUL_VecInitAllocData, TUL_VecInitAllocData, rt::return_kind::none},
    {at::TUL_MtxGetAllocData, TUL_MtxGetAllocData, rt::return_kind::r3},
    {at::TUL_MtxInitAllocData, TUL_MtxInitAllocData, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

// The one name visible outside this unit. The ports have internal linkage and are reached through
// the table handed over here.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_tulcore_baselib_mtx
