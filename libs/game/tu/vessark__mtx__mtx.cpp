// The SDK's 3x4 matrix library: identity, copy, product, transpose, inverse,
// rotations (about an axis letter from sine and cosine, about any axis, from
// a quaternion, from an angle), translation and scale, the look-at view
// matrix and the projected-texture matrices. The paired-single routines run
// instruction by instruction on the guest registers.
#include "game/port.h"
#include "game/shared/float_argument.h"
#include "game/shared/fov_angle.h"
#include "game/shared/matrix_row.h"
#include "game/shared/guest_calls.h"
#include "game/shared/paired_single.h"

namespace korv::game::tu::u_vessark_mtx_mtx {
namespace {

namespace at {
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 PSMTXCopy = 0x803421D0;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 PSMTXTranspose = 0x803422D0;
constexpr u32 PSMTXInverse = 0x80342320;
constexpr u32 MTXRotRad = 0x80342418;
constexpr u32 PSMTXRotTrig = 0x80342488;
constexpr u32 PSMTXRotAxisRad = 0x80342530;
constexpr u32 PSMTXTrans = 0x80342634;
constexpr u32 PSMTXScale = 0x80342668;
constexpr u32 PSMTXQuat = 0x80342690;
constexpr u32 C_MTXLookAt = 0x80342734;
constexpr u32 MTXLightFrustum = 0x803428C0;
constexpr u32 MTXLightPerspective = 0x80342954;
constexpr u32 MTXLightOrtho = 0x80342A20;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 PSVECNormalize = 0x80342DB8;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 Unit01 = 0x804D5C00;    // two singles
constexpr u32 mtx_one = 0x804DE310;   // single, through r2
constexpr u32 mtx_zero = 0x804DE314;  // single, through r2
}  // namespace at

// Where PSMTXRotAxisRad continues after each of its calls.
constexpr u32 kRotAxisAfterSinf = 0x80342578;
constexpr u32 kRotAxisAfterCosf = 0x80342584;
constexpr u32 kRotAxisAfterNormalize = 0x8034259C;

u32 zero_addr(Cpu& cpu) { return sda2_address(cpu, at::mtx_zero); }
u32 one_addr(Cpu& cpu) { return sda2_address(cpu, at::mtx_one); }

// r3 m.
void PSMTXIdentity(Cpu& cpu) {
  auto& f = cpu.regs.fpr;
  const u32 m = cpu.regs.gpr[3];
  lfs(cpu, 0, zero_addr(cpu));
  lfs(cpu, 1, one_addr(cpu));
  psq_st0(cpu, 0, m + 8);
  f[2] = ppc::ps_merge01(f[0], f[1]);
  psq_st0(cpu, 0, m + 24);
  f[1] = ppc::ps_merge10(f[1], f[0]);
  psq_st0(cpu, 0, m + 32);
  psq_st0(cpu, 2, m + 16);
  psq_st0(cpu, 1, m);
  psq_st0(cpu, 1, m + 40);
}

// r3 source, r4 destination, pair by pair.
void PSMTXCopy(Cpu& cpu) {
  const u32 src = cpu.regs.gpr[3];
  const u32 dst = cpu.regs.gpr[4];
  for (u32 k = 0; k < 6; ++k) {
    psq_l0(cpu, k, src + 8 * k);
    psq_st0(cpu, k, dst + 8 * k);
  }
}

// r3 a, r4 b, r5 d = a b; every element is read before the first store.
void PSMTXConcat(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  auto& f = r.fpr;
  const u32 a = r.gpr[3];
  const u32 b = r.gpr[4];
  const u32 d = r.gpr[5];
  open_frame(cpu, 64);
  psq_l0(cpu, 0, a);
  save_fpr(cpu, 14, 8);
  psq_l0(cpu, 6, b);
  r.gpr[6] = 0x804D0000;
  psq_l0(cpu, 7, b + 8);
  save_fpr(cpu, 15, 16);
  r.gpr[6] = at::Unit01;
  save_fpr(cpu, 31, 40);
  psq_l0(cpu, 8, b + 16);
  f[12] = ppc::ps_muls0(f[6], f[0]);
  psq_l0(cpu, 2, a + 16);
  f[13] = ppc::ps_muls0(f[7], f[0]);
  psq_l0(cpu, 31, r.gpr[6]);
  f[14] = ppc::ps_muls0(f[6], f[2]);
  psq_l0(cpu, 9, b + 24);
  f[15] = ppc::ps_muls0(f[7], f[2]);
  psq_l0(cpu, 1, a + 8);
  f[12] = ppc::ps_madds1(f[8], f[0], f[12]);
  psq_l0(cpu, 3, a + 24);
  f[14] = ppc::ps_madds1(f[8], f[2], f[14]);
  psq_l0(cpu, 10, b + 32);
  f[13] = ppc::ps_madds1(f[9], f[0], f[13]);
  psq_l0(cpu, 11, b + 40);
  f[15] = ppc::ps_madds1(f[9], f[2], f[15]);
  psq_l0(cpu, 4, a + 32);
  psq_l0(cpu, 5, a + 40);
  f[12] = ppc::ps_madds0(f[10], f[1], f[12]);
  f[13] = ppc::ps_madds0(f[11], f[1], f[13]);
  f[14] = ppc::ps_madds0(f[10], f[3], f[14]);
  f[15] = ppc::ps_madds0(f[11], f[3], f[15]);
  psq_st0(cpu, 12, d);
  f[2] = ppc::ps_muls0(f[6], f[4]);
  f[13] = ppc::ps_madds1(f[31], f[1], f[13]);
  f[0] = ppc::ps_muls0(f[7], f[4]);
  psq_st0(cpu, 14, d + 16);
  f[15] = ppc::ps_madds1(f[31], f[3], f[15]);
  psq_st0(cpu, 13, d + 8);
  f[2] = ppc::ps_madds1(f[8], f[4], f[2]);
  f[0] = ppc::ps_madds1(f[9], f[4], f[0]);
  f[2] = ppc::ps_madds0(f[10], f[5], f[2]);
  restore_fpr(cpu, 14, 8);
  psq_st0(cpu, 15, d + 24);
  f[0] = ppc::ps_madds0(f[11], f[5], f[0]);
  psq_st0(cpu, 2, d + 32);
  f[0] = ppc::ps_madds1(f[31], f[5], f[0]);
  restore_fpr(cpu, 15, 16);
  psq_st0(cpu, 0, d + 40);
  restore_fpr(cpu, 31, 40);
  r.gpr[1] += 64;
}

// r3 source, r4 d: the 3x3 part transposed, the translation zero.
void PSMTXTranspose(Cpu& cpu) {
  auto& f = cpu.regs.fpr;
  const u32 src = cpu.regs.gpr[3];
  const u32 d = cpu.regs.gpr[4];
  lfs(cpu, 0, zero_addr(cpu));
  psq_l0(cpu, 1, src);
  stfs(cpu, 0, d + 44);
  psq_l0(cpu, 2, src + 16);
  f[4] = ppc::ps_merge00(f[1], f[2]);
  psq_l1(cpu, 3, src + 8);
  f[5] = ppc::ps_merge11(f[1], f[2]);
  psq_l1(cpu, 2, src + 24);
  psq_st0(cpu, 4, d);
  psq_l0(cpu, 1, src + 32);
  f[2] = ppc::ps_merge00(f[3], f[2]);
  psq_st0(cpu, 5, d + 16);
  f[4] = ppc::ps_merge00(f[1], f[0]);
  psq_st0(cpu, 2, d + 32);
  f[5] = ppc::ps_merge10(f[1], f[0]);
  psq_st0(cpu, 4, d + 8);
  lfs(cpu, 3, src + 40);
  psq_st0(cpu, 5, d + 24);
  stfs(cpu, 3, d + 40);
}

// r3 source, r4 d: r3 = 1 and d the inverse, or r3 = 0 and d untouched when
// the determinant is exactly zero.
void PSMTXInverse(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  auto& f = r.fpr;
  const u32 src = r.gpr[3];
  const u32 d = r.gpr[4];
  psq_l1(cpu, 0, src);
  psq_l0(cpu, 1, src + 4);
  psq_l1(cpu, 2, src + 16);
  f[6] = ppc::ps_merge10(f[1], f[0]);
  psq_l0(cpu, 3, src + 20);
  psq_l1(cpu, 4, src + 32);
  f[7] = ppc::ps_merge10(f[3], f[2]);
  psq_l0(cpu, 5, src + 36);
  f[11] = ppc::ps_mul(f[3], f[6]);
  f[13] = ppc::ps_mul(f[5], f[7]);
  f[8] = ppc::ps_merge10(f[5], f[4]);
  f[11] = ppc::ps_msub(f[1], f[7], f[11]);
  f[12] = ppc::ps_mul(f[1], f[8]);
  f[13] = ppc::ps_msub(f[3], f[8], f[13]);
  f[10] = ppc::ps_mul(f[3], f[4]);
  f[12] = ppc::ps_msub(f[5], f[6], f[12]);
  f[9] = ppc::ps_mul(f[0], f[5]);
  f[8] = ppc::ps_mul(f[1], f[2]);
  f[6] = ppc::ps_sub(f[6], f[6]);
  f[10] = ppc::ps_msub(f[2], f[5], f[10]);
  f[7] = ppc::ps_mul(f[0], f[13]);
  f[9] = ppc::ps_msub(f[1], f[4], f[9]);
  f[7] = ppc::ps_madd(f[2], f[12], f[7]);
  f[8] = ppc::ps_msub(f[0], f[3], f[8]);
  f[7] = ppc::ps_madd(f[4], f[11], f[7]);
  ppc::fcmp(r, 0, f[7].ps0, f[6].ps0);
  if (r.cr & rt::cr_bit(2)) {
    r.gpr[3] = 0;
    return;
  }
  f[0] = single_result(ppc::fres(f[7].ps0));
  f[6] = ppc::ps_add(f[0], f[0]);
  f[5] = ppc::ps_mul(f[0], f[0]);
  f[0] = ppc::ps_nmsub(f[7], f[5], f[6]);
  lfs(cpu, 1, src + 12);
  f[13] = ppc::ps_muls0(f[13], f[0]);
  lfs(cpu, 2, src + 28);
  f[12] = ppc::ps_muls0(f[12], f[0]);
  lfs(cpu, 3, src + 44);
  f[11] = ppc::ps_muls0(f[11], f[0]);
  f[5] = ppc::ps_merge00(f[13], f[12]);
  f[10] = ppc::ps_muls0(f[10], f[0]);
  f[4] = ppc::ps_merge11(f[13], f[12]);
  f[9] = ppc::ps_muls0(f[9], f[0]);
  psq_st0(cpu, 5, d);
  f[6] = ppc::ps_mul(f[13], f[1]);
  psq_st0(cpu, 4, d + 16);
  f[8] = ppc::ps_muls0(f[8], f[0]);
  f[6] = ppc::ps_madd(f[12], f[2], f[6]);
  psq_st1(cpu, 10, d + 32);
  f[6] = ppc::ps_nmadd(f[11], f[3], f[6]);
  psq_st1(cpu, 9, d + 36);
  f[7] = ppc::ps_mul(f[10], f[1]);
  f[5] = ppc::ps_merge00(f[11], f[6]);
  psq_st1(cpu, 8, d + 40);
  f[4] = ppc::ps_merge11(f[11], f[6]);
  psq_st0(cpu, 5, d + 8);
  f[7] = ppc::ps_madd(f[9], f[2], f[7]);
  psq_st0(cpu, 4, d + 24);
  f[7] = ppc::ps_nmadd(f[8], f[3], f[7]);
  r.gpr[3] = 1;
  psq_st1(cpu, 7, d + 44);
}

// r3 m, r4 axis letter, f1 angle in radians: through sinf, cosf and
// PSMTXRotTrig with the angle and both results rounded to single.
void MTXRotRad(Cpu& cpu) {
  constexpr u32 F = at::MTXRotRad;
  rt::Regs& r = cpu.regs;
  const u32 m = r.gpr[3];
  const u32 axis = r.gpr[4];
  const f64 angle = float_argument(r.fpr[1].ps0);
  rt::Frame frame = rt::frame_enter(cpu, 40);
  r.fpr[1].ps0 = angle;
  call_guest_at_bl<F, at::sinf>(cpu);
  const f64 s = r.fpr[1].ps0;
  r.fpr[1].ps0 = angle;
  call_guest_at_bl<F, at::cosf>(cpu);
  const f64 c = r.fpr[1].ps0;
  r.gpr[3] = m;
  r.gpr[4] = u32(i32(i8(axis & 0xFF)));
  r.fpr[1].ps0 = float_argument(s);
  r.fpr[2].ps0 = float_argument(c);
  call_guest_at_bl<F, at::PSMTXRotTrig>(cpu);
}

// r3 m, r4 axis letter ('x', 'y' or 'z' in either case, the whole register
// compared), f1 sine, f2 cosine; any other letter writes nothing.
void PSMTXRotTrig(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  auto& f = r.fpr;
  const u32 m = r.gpr[3];
  lfs(cpu, 0, zero_addr(cpu));
  lfs(cpu, 3, one_addr(cpu));
  r.gpr[0] = r.gpr[4] | 0x20;
  f[4] = ppc::ps_neg(f[1]);
  const auto is = [&r](u32 letter) {
    ppc::cmplw(r, 0, r.gpr[0], letter);
    return (r.cr & rt::cr_bit(2)) != 0;
  };
  if (is('x')) {
    psq_st1(cpu, 3, m);
    psq_st0(cpu, 0, m + 4);
    f[5] = ppc::ps_merge00(f[1], f[2]);
    psq_st0(cpu, 0, m + 12);
    f[2] = ppc::ps_merge00(f[2], f[4]);
    psq_st0(cpu, 0, m + 28);
    psq_st1(cpu, 0, m + 44);
    psq_st0(cpu, 5, m + 36);
    psq_st0(cpu, 2, m + 20);
  } else if (is('y')) {
    f[5] = ppc::ps_merge00(f[2], f[0]);
    f[2] = ppc::ps_merge00(f[0], f[3]);
    psq_st0(cpu, 0, m + 24);
    psq_st0(cpu, 5, m);
    f[4] = ppc::ps_merge00(f[4], f[0]);
    f[0] = ppc::ps_merge00(f[1], f[0]);
    psq_st0(cpu, 5, m + 40);
    psq_st0(cpu, 2, m + 16);
    psq_st0(cpu, 0, m + 8);
    psq_st0(cpu, 4, m + 32);
  } else if (is('z')) {
    psq_st0(cpu, 0, m + 8);
    f[5] = ppc::ps_merge00(f[1], f[2]);
    f[4] = ppc::ps_merge00(f[2], f[4]);
    psq_st0(cpu, 0, m + 24);
    psq_st0(cpu, 0, m + 32);
    f[2] = ppc::ps_merge00(f[3], f[0]);
    psq_st0(cpu, 5, m + 16);
    psq_st0(cpu, 4, m);
    psq_st0(cpu, 2, m + 40);
  }
}

// r3 m, r4 the axis (normalised into the frame at r1 + 20), f1 the angle.
// The three calls return to the blocks after them.
void PSMTXRotAxisRad(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  auto& f = r.fpr;
  const u32 entry_lr = r.lr;
  enter_frame(cpu, 88);
  save_fpr(cpu, 31, 80);
  save_fpr(cpu, 30, 72);
  save_fpr(cpu, 29, 64);
  save_fpr(cpu, 28, 56);
  save_fpr(cpu, 27, 48);
  save_gpr(cpu, 31, 44);
  save_gpr(cpu, 30, 40);
  save_gpr(cpu, 29, 36);
  f[27].ps0 = f[1].ps0;
  r.gpr[29] = r.gpr[3];
  r.gpr[30] = r.gpr[4];
  lfs(cpu, 28, zero_addr(cpu));
  r.gpr[31] = r.gpr[1] + 20;
  rt::call_guest(cpu, at::sinf, kRotAxisAfterSinf);

  f[30].ps0 = f[1].ps0;
  f[1].ps0 = f[27].ps0;
  rt::call_guest(cpu, at::cosf, kRotAxisAfterCosf);

  f[31].ps0 = f[1].ps0;
  lfs(cpu, 0, one_addr(cpu));
  r.gpr[3] = r.gpr[30];
  r.gpr[4] = r.gpr[31];
  f[29] = single_result(ppc::fsubs(f[0].ps0, f[31].ps0));
  rt::call_guest(cpu, at::PSVECNormalize, kRotAxisAfterNormalize);

  const u32 m = r.gpr[29];
  psq_l0(cpu, 27, r.gpr[31]);
  lfs(cpu, 1, r.gpr[1] + 28);
  f[0] = ppc::ps_merge00(f[31], f[31]);
  f[4] = ppc::ps_muls0(f[27], f[29]);
  f[5] = ppc::ps_muls0(f[1], f[29]);
  f[3] = ppc::ps_muls1(f[4], f[27]);
  f[2] = ppc::ps_muls0(f[4], f[27]);
  f[27] = ppc::ps_muls0(f[27], f[30]);
  f[4] = ppc::ps_muls0(f[4], f[1]);
  f[6] = single_result(ppc::fnmsubs(f[1].ps0, f[30].ps0, f[3].ps0));
  f[7] = single_result(ppc::fmadds(f[1].ps0, f[30].ps0, f[3].ps0));
  f[9] = ppc::ps_neg(f[27]);
  f[8] = ppc::ps_sum0(f[4], f[27], f[28]);
  f[2] = ppc::ps_sum0(f[2], f[0], f[6]);
  f[3] = ppc::ps_sum1(f[0], f[3], f[7]);
  f[6] = ppc::ps_sum0(f[9], f[4], f[28]);
  f[9] = ppc::ps_sum0(f[4], f[9], f[4]);
  psq_st0(cpu, 8, m + 8);
  f[5] = ppc::ps_muls0(f[5], f[1]);
  psq_st0(cpu, 2, m);
  f[4] = ppc::ps_sum1(f[27], f[4], f[9]);
  psq_st0(cpu, 3, m + 16);
  f[5] = ppc::ps_sum0(f[5], f[0], f[28]);
  psq_st0(cpu, 6, m + 24);
  psq_st0(cpu, 4, m + 32);
  psq_st0(cpu, 5, m + 40);
  restore_fpr(cpu, 31, 80);
  restore_fpr(cpu, 30, 72);
  restore_fpr(cpu, 29, 64);
  restore_fpr(cpu, 28, 56);
  restore_fpr(cpu, 27, 48);
  restore_gpr(cpu, 31, 44);
  restore_gpr(cpu, 30, 40);
  restore_gpr(cpu, 29, 36);
  leave_frame(cpu, 88);
  leave_block_port(cpu, entry_lr);
}

// r3 m, f1-f3 the translation (stored as they arrive).
void PSMTXTrans(Cpu& cpu) {
  const u32 m = cpu.regs.gpr[3];
  lfs(cpu, 0, zero_addr(cpu));
  lfs(cpu, 4, one_addr(cpu));
  stfs(cpu, 1, m + 12);
  stfs(cpu, 2, m + 28);
  psq_st0(cpu, 0, m + 4);
  psq_st0(cpu, 0, m + 32);
  stfs(cpu, 0, m + 16);
  stfs(cpu, 4, m + 20);
  stfs(cpu, 0, m + 24);
  stfs(cpu, 4, m + 40);
  stfs(cpu, 3, m + 44);
  stfs(cpu, 4, m);
}

// r3 m, f1-f3 the scale (stored as they arrive).
void PSMTXScale(Cpu& cpu) {
  const u32 m = cpu.regs.gpr[3];
  lfs(cpu, 0, zero_addr(cpu));
  stfs(cpu, 1, m);
  psq_st0(cpu, 0, m + 4);
  psq_st0(cpu, 0, m + 12);
  stfs(cpu, 2, m + 20);
  psq_st0(cpu, 0, m + 24);
  psq_st0(cpu, 0, m + 32);
  stfs(cpu, 3, m + 40);
  stfs(cpu, 0, m + 44);
}

// r3 m, r4 the quaternion (x, y, z, w), scaled by one refinement step of the
// reciprocal estimate of its squared norm.
void PSMTXQuat(Cpu& cpu) {
  auto& f = cpu.regs.fpr;
  const u32 m = cpu.regs.gpr[3];
  const u32 q = cpu.regs.gpr[4];
  lfs(cpu, 1, one_addr(cpu));
  psq_l0(cpu, 4, q);
  psq_l0(cpu, 5, q + 8);
  f[0] = single_result(ppc::fsubs(f[1].ps0, f[1].ps0));
  f[2] = single_result(ppc::fadds(f[1].ps0, f[1].ps0));
  f[6] = ppc::ps_mul(f[4], f[4]);
  f[9] = ppc::ps_merge10(f[4], f[4]);
  f[8] = ppc::ps_madd(f[5], f[5], f[6]);
  f[7] = ppc::ps_mul(f[5], f[5]);
  f[3] = ppc::ps_sum0(f[8], f[8], f[8]);
  f[10] = ppc::ps_muls1(f[9], f[5]);
  f[11] = single_result(ppc::fres(f[3].ps0));
  f[8] = ppc::ps_sum1(f[7], f[6], f[8]);
  f[3] = ppc::ps_nmsub(f[3], f[11], f[2]);
  f[7] = ppc::ps_muls1(f[5], f[5]);
  f[3] = ppc::ps_mul(f[11], f[3]);
  f[6] = ppc::ps_sum0(f[6], f[6], f[6]);
  f[3] = single_result(ppc::fmuls(f[3].ps0, f[2].ps0));
  f[11] = ppc::ps_madd(f[4], f[9], f[7]);
  f[7] = ppc::ps_msub(f[4], f[9], f[7]);
  psq_st1(cpu, 0, m + 12);
  f[6] = ppc::ps_nmsub(f[6], f[3], f[1]);
  f[8] = ppc::ps_nmsub(f[8], f[3], f[1]);
  psq_st1(cpu, 0, m + 44);
  f[11] = ppc::ps_mul(f[11], f[3]);
  f[7] = ppc::ps_mul(f[7], f[3]);
  psq_st1(cpu, 6, m + 40);
  f[9] = ppc::ps_madds0(f[4], f[5], f[10]);
  f[5] = ppc::ps_merge00(f[11], f[8]);
  f[10] = ppc::ps_nmsub(f[10], f[2], f[9]);
  f[4] = ppc::ps_merge10(f[8], f[7]);
  psq_st0(cpu, 5, m + 16);
  f[9] = ppc::ps_mul(f[9], f[3]);
  f[10] = ppc::ps_mul(f[10], f[3]);
  psq_st0(cpu, 4, m);
  psq_st1(cpu, 9, m + 8);
  f[7] = ppc::ps_merge10(f[10], f[0]);
  f[11] = ppc::ps_merge01(f[10], f[9]);
  psq_st0(cpu, 7, m + 24);
  psq_st0(cpu, 11, m + 32);
}

// m(i, j) of a 3x4 matrix.
u32 element(u32 m, u32 i, u32 j) { return m + 16 * i + 4 * j; }

// r3 m, r4 camera position, r5 up vector, r6 target: the view matrix, its
// rows the normalised right, up and look vectors built in the frame, with
// the negated dot products with the camera position as translation.
void C_MTXLookAt(Cpu& cpu) {
  constexpr u32 F = at::C_MTXLookAt;
  rt::Regs& r = cpu.regs;
  const u32 m = r.gpr[3];
  const u32 p = r.gpr[4];
  const u32 up = r.gpr[5];
  const u32 target = r.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 u_vec = r.gpr[1] + 24;
  const u32 r_vec = r.gpr[1] + 36;
  const u32 l_vec = r.gpr[1] + 48;
  for (u32 k = 0; k < 3; ++k) store_f32(cpu, l_vec + 4 * k, ppc::fsubs(f32_at(cpu, p + 4 * k), f32_at(cpu, target + 4 * k)));
  call_from<F, at::PSVECNormalize, 0>(cpu, {l_vec, l_vec});
  call_from<F, at::PSVECCrossProduct, 0>(cpu, {up, l_vec, r_vec});
  call_from<F, at::PSVECNormalize, 1>(cpu, {r_vec, r_vec});
  call_from<F, at::PSVECCrossProduct, 1>(cpu, {l_vec, r_vec, u_vec});
  const u32 rows[] = {r_vec, u_vec, l_vec};
  for (u32 i = 0; i < 3; ++i) {
    const u32 v = rows[i];
    for (u32 k = 0; k < 3; ++k) store_f32(cpu, element(m, i, k), f32_at(cpu, v + 4 * k));
    const f64 pz = f32_at(cpu, p + 8);
    const f64 vz = f32_at(cpu, v + 8);
    const f64 px = f32_at(cpu, p);
    const f64 vx = f32_at(cpu, v);
    const f64 py = f32_at(cpu, p + 4);
    const f64 vy = f32_at(cpu, v + 4);
    const f64 dot = ppc::fadds(ppc::fmuls(pz, vz), ppc::fadds(ppc::fmuls(px, vx), ppc::fmuls(py, vy)));
    store_f32(cpu, element(m, i, 3), ppc::fneg(dot));
  }
}

// Row 2 of the projected-texture matrices of the perspective forms: -z.
void store_perspective_divisor(Cpu& cpu, u32 m) { store_matrix_row(cpu, m, 2, 0.0, 0.0, -1.0, 0.0); }

// r3 m; f1 top, f2 bottom, f3 left, f4 right, f5 near, f6 x scale, f7 y
// scale, f8 x offset; the y offset is the single at the caller's r1 + 8.
void MTXLightFrustum(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 m = r.gpr[3];
  const f64 t = r.fpr[1].ps0;
  const f64 b = r.fpr[2].ps0;
  const f64 l = r.fpr[3].ps0;
  const f64 right = r.fpr[4].ps0;
  const f64 n = r.fpr[5].ps0;
  const f64 sx = r.fpr[6].ps0;
  const f64 sy = r.fpr[7].ps0;
  const f64 ox = r.fpr[8].ps0;
  const f64 oy = f32_at(cpu, r.gpr[1] + 8);
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const f64 w = ppc::fdivs(1.0, ppc::fsubs(right, l));
  store_matrix_row(cpu, m, 0, ppc::fmuls(sx, ppc::fmuls(ppc::fmuls(2.0, n), w)), 0.0,
                   ppc::fsubs(ppc::fmuls(sx, ppc::fmuls(w, ppc::fadds(right, l))), ox), 0.0);
  const f64 h = ppc::fdivs(1.0, ppc::fsubs(t, b));
  store_matrix_row(cpu, m, 1, 0.0, ppc::fmuls(sy, ppc::fmuls(ppc::fmuls(2.0, n), h)),
                   ppc::fsubs(ppc::fmuls(sy, ppc::fmuls(h, ppc::fadds(t, b))), oy), 0.0);
  store_perspective_divisor(cpu, m);
}

// r3 m; f1 vertical field of view in degrees, f2 aspect, f3 x scale, f4 y
// scale, f5 x offset, f6 y offset; through tanf of the half angle.
void MTXLightPerspective(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 m = r.gpr[3];
  const f64 fovy = r.fpr[1].ps0;
  const f64 aspect = r.fpr[2].ps0;
  const f64 sx = r.fpr[3].ps0;
  const f64 sy = r.fpr[4].ps0;
  const f64 ox = r.fpr[5].ps0;
  const f64 oy = r.fpr[6].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const f64 k = fov_cotangent<at::MTXLightPerspective>(cpu, fovy);
  store_matrix_row(cpu, m, 0, ppc::fmuls(sx, ppc::fdivs(k, aspect)), 0.0, ppc::fneg(ox), 0.0);
  store_matrix_row(cpu, m, 1, 0.0, ppc::fmuls(k, sy), ppc::fneg(oy), 0.0);
  store_perspective_divisor(cpu, m);
}

// r3 m; f1 top, f2 bottom, f3 left, f4 right, f5 x scale, f6 y scale, f7 x
// offset, f8 y offset.
void MTXLightOrtho(Cpu& cpu) {
  const rt::Regs& r = cpu.regs;
  const u32 m = r.gpr[3];
  const f64 t = r.fpr[1].ps0;
  const f64 b = r.fpr[2].ps0;
  const f64 l = r.fpr[3].ps0;
  const f64 right = r.fpr[4].ps0;
  const f64 sx = r.fpr[5].ps0;
  const f64 sy = r.fpr[6].ps0;
  const f64 ox = r.fpr[7].ps0;
  const f64 oy = r.fpr[8].ps0;
  const f64 w = ppc::fdivs(1.0, ppc::fsubs(right, l));
  store_matrix_row(cpu, m, 0, ppc::fmuls(ppc::fmuls(2.0, w), sx), 0.0, 0.0,
                   ppc::fadds(ox, ppc::fmuls(sx, ppc::fmuls(w, ppc::fneg(ppc::fadds(right, l))))));
  const f64 h = ppc::fdivs(1.0, ppc::fsubs(t, b));
  store_matrix_row(cpu, m, 1, 0.0, ppc::fmuls(ppc::fmuls(2.0, h), sy), 0.0,
                   ppc::fadds(oy, ppc::fmuls(sy, ppc::fmuls(h, ppc::fneg(ppc::fadds(t, b))))));
  store_matrix_row(cpu, m, 2, 0.0, 0.0, 0.0, 1.0);
}

constexpr Port kPorts[] = {
    {at::PSMTXIdentity, PSMTXIdentity, rt::return_kind::none},
    {at::PSMTXCopy, PSMTXCopy, rt::return_kind::none},
    {at::PSMTXConcat, PSMTXConcat, rt::return_kind::none},
    {at::PSMTXTranspose, PSMTXTranspose, rt::return_kind::none},
    {at::PSMTXInverse, PSMTXInverse, rt::return_kind::r3},
    {at::MTXRotRad, MTXRotRad, rt::return_kind::none},
    {at::PSMTXRotTrig, PSMTXRotTrig, rt::return_kind::none},
    {at::PSMTXRotAxisRad, PSMTXRotAxisRad, rt::return_kind::none},
    {at::PSMTXTrans, PSMTXTrans, rt::return_kind::none},
    {at::PSMTXScale, PSMTXScale, rt::return_kind::none},
    {at::PSMTXQuat, PSMTXQuat, rt::return_kind::none},
    {at::C_MTXLookAt, C_MTXLookAt, rt::return_kind::none},
    {at::MTXLightFrustum, MTXLightFrustum, rt::return_kind::none},
    {at::MTXLightPerspective, MTXLightPerspective, rt::return_kind::none},
    {at::MTXLightOrtho, MTXLightOrtho, rt::return_kind::none},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vessark_mtx_mtx
