// The interpreter's floating-point, paired-single and quantized instructions.
// Every result comes from the shared floating-point operations, so that the
// interpreted guest code and its ports agree bit for bit; arithmetic never
// touches FPSCR.
#include "ppc/fp.h"
#include "ppc/interp_exec.h"
#include "ppc/quantized.h"

namespace korv::ppc {

using rt::Fpr;

// With Rc set, CR field 1 takes FPSCR bits 0-3 after the instruction.
void Exec::record_fp(u32 w) {
  // Bit 0 of the word is Rc. Arithmetic leaves FPSCR alone, so after fadd. CR1 shows the bits as
  // the last FPSCR instruction left them, not the outcome of the addition. Instructions call this
  // after their own register writes.
  if (field::rc(w)) record_fpscr_in_cr1(cpu.regs);
}

namespace {

// The D-form quantized offset: 12 bits, signed.
u32 quantized_offset(u32 w) { return u32(i32(w << 20) >> 20); }

}  // namespace

// Declares the specialization before cold_##id calls it, because an explicit specialization must
// be declared ahead of the first use that would instantiate it. The macro ends in the head of the
// definition, so the braces after each use become the body. There w is the parameter, while cpu
// and pc come from the Exec built on the spot by the cold_ function, which gives every instruction
// a plain function as entry point.
#define KORV_PPC_OP(id)                                             \
  template <>                                                       \
  u32 Exec::cold<Op::id>(u32 w);                                    \
  u32 cold_##id(Cpu& cpu, Interpreter& interp, u32 pc, u32 w) {     \
    return Exec{cpu, interp, pc}.cold<Op::id>(w);                   \
  }                                                                 \
  template <>                                                       \
  u32 Exec::cold<Op::id>(u32 w)

// Loads and stores. Single loads write both halves, double loads ps0.
#define KORV_PPC_LOAD_SINGLE(id, ea_expr, update)           \
  KORV_PPC_OP(id) {                                         \
    const u32 ea = (ea_expr);                               \
    const f64 v = single_to_double(load<u32>(ea));          \
    fpr(field::d(w)) = {v, v};                              \
    if (update) gpr(field::a(w)) = ea;                      \
    return next();                                          \
  }
// Plain forms take rA through base(), update forms read the register itself and write ea back. The
// displacement is sign-extended and added modulo 2^32: in 0xC0230008 frD is 1, rA is 3 and the
// offset 8, while low bits 0xFFF8 become 0xFFFFFFF8 and so subtract 8. The write to rA comes after
// the load, so a load that does not return leaves rA as it was.
KORV_PPC_LOAD_SINGLE(lfs, base(field::a(w)) + field::simm(w), false)
KORV_PPC_LOAD_SINGLE(lfsu, gpr(field::a(w)) + field::simm(w), true)
KORV_PPC_LOAD_SINGLE(lfsx, base(field::a(w)) + gpr(field::b(w)), false)
KORV_PPC_LOAD_SINGLE(lfsux, gpr(field::a(w)) + gpr(field::b(w)), true)
#undef KORV_PPC_LOAD_SINGLE

// lfd and lfdu restore f14-f31 from r1-relative slots.
#define KORV_PPC_LOAD_DOUBLE(id, ea_expr, update, restores)           \
  KORV_PPC_OP(id) {                                                   \
    const u32 ea = (ea_expr);                                         \
    fpr(field::d(w)).ps0 = double_of(load_restoring<u64>(ea, restores)); \
    if (update) gpr(field::a(w)) = ea;                                \
    return next();                                                    \
  }
KORV_PPC_LOAD_DOUBLE(lfd, base(field::a(w)) + field::simm(w), false, restores_fpr(w))
KORV_PPC_LOAD_DOUBLE(lfdu, gpr(field::a(w)) + field::simm(w), true, restores_fpr(w))
KORV_PPC_LOAD_DOUBLE(lfdx, base(field::a(w)) + gpr(field::b(w)), false, false)
KORV_PPC_LOAD_DOUBLE(lfdux, gpr(field::a(w)) + gpr(field::b(w)), true, false)
#undef KORV_PPC_LOAD_DOUBLE

#define KORV_PPC_STORE_SINGLE(id, ea_expr, update)               \
  KORV_PPC_OP(id) {                                              \
    const u32 ea = (ea_expr);                                    \
    store<u32>(ea, stfs_bits(fpr(field::d(w)).ps0));             \
    if (update) gpr(field::a(w)) = ea;                           \
    return next();                                               \
  }
KORV_PPC_STORE_SINGLE(stfs, base(field::a(w)) + field::simm(w), false)
KORV_PPC_STORE_SINGLE(stfsu, gpr(field::a(w)) + field::simm(w), true)
KORV_PPC_STORE_SINGLE(stfsx, base(field::a(w)) + gpr(field::b(w)), false)
KORV_PPC_STORE_SINGLE(stfsux, gpr(field::a(w)) + gpr(field::b(w)), true)
#undef KORV_PPC_STORE_SINGLE

// stfd and stfdu of f14-f31 through r1 are noted as register saves.
#define KORV_PPC_STORE_DOUBLE(id, ea_expr, update, saves)        \
  KORV_PPC_OP(id) {                                              \
    const u32 ea = (ea_expr);                                    \
    store<u64>(ea, bits_of(fpr(field::d(w)).ps0));               \
    if (update) gpr(field::a(w)) = ea;                           \
    if (saves) note_fpr_store(w, ea);                            \
    return next();                                               \
  }
KORV_PPC_STORE_DOUBLE(stfd, base(field::a(w)) + field::simm(w), false, true)
KORV_PPC_STORE_DOUBLE(stfdu, gpr(field::a(w)) + field::simm(w), true, true)
KORV_PPC_STORE_DOUBLE(stfdx, base(field::a(w)) + gpr(field::b(w)), false, false)
KORV_PPC_STORE_DOUBLE(stfdux, gpr(field::a(w)) + gpr(field::b(w)), true, false)
#undef KORV_PPC_STORE_DOUBLE

KORV_PPC_OP(stfiwx) {
  // Stores the low 32 bits of the register's bit image with no conversion, unlike stfs, which goes
  // through stfs_bits. An integer that fctiw or fctiwz left in the low word therefore reaches
  // memory unchanged. ps1 is not read.
  store<u32>(base(field::a(w)) + gpr(field::b(w)), u32(bits_of(fpr(field::d(w)).ps0)));
  return next();
}

// Quantized loads and stores: W and the GQR index sit at bits 15 and 12-14
// in the D-forms, at bits 10 and 7-9 in the indexed forms (opcode 4, whose
// Rc rule they follow).
#define KORV_PPC_QUANTIZED(id, fn, ea_expr, update, indexed)                                \
  KORV_PPC_OP(id) {                                                                        \
    const u32 ea = (ea_expr);                                                              \
    const bool single = ((w >> ((indexed) ? 10 : 15)) & 1) != 0;                           \
    fn(cpu, ea, field::d(w), single, (w >> ((indexed) ? 7 : 12)) & 7);                     \
    if (update) gpr(field::a(w)) = ea;                                                     \
    if (indexed) record_fp(w);                                                             \
    return next();                                                                         \
  }
// The D-form offset has only 12 bits, since W and the GQR index take the upper four of the low
// half. Low bits 0x9FFC mean W = 1, index 1 and offset 0xFFC, which is -4; field::simm would mix W
// and the index into the address. The transfer runs before the write to rA, so an invalid GQR
// type, which does not return, leaves rA unchanged.
KORV_PPC_QUANTIZED(psq_l, psq_l, base(field::a(w)) + quantized_offset(w), false, false)
KORV_PPC_QUANTIZED(psq_lu, psq_l, gpr(field::a(w)) + quantized_offset(w), true, false)
KORV_PPC_QUANTIZED(psq_st, psq_st, base(field::a(w)) + quantized_offset(w), false, false)
KORV_PPC_QUANTIZED(psq_stu, psq_st, gpr(field::a(w)) + quantized_offset(w), true, false)
KORV_PPC_QUANTIZED(psq_lx, psq_l, base(field::a(w)) + gpr(field::b(w)), false, true)
KORV_PPC_QUANTIZED(psq_lux, psq_l, gpr(field::a(w)) + gpr(field::b(w)), true, true)
KORV_PPC_QUANTIZED(psq_stx, psq_st, base(field::a(w)) + gpr(field::b(w)), false, true)
KORV_PPC_QUANTIZED(psq_stux, psq_st, gpr(field::a(w)) + gpr(field::b(w)), true, true)
#undef KORV_PPC_QUANTIZED

// Scalar arithmetic. a, b and c name the ps0 of frA, frB and frC.
#define KORV_PPC_FP_A(id) const f64 a = fpr(field::a(w)).ps0
#define KORV_PPC_FP_B(id) const f64 b = fpr(field::b(w)).ps0
#define KORV_PPC_FP_C(id) const f64 c = fpr(field::c(w)).ps0

// Double results go to ps0 only.
#define KORV_PPC_DOUBLE_OP(id, expr)            \
  KORV_PPC_OP(id) {                             \
    [[maybe_unused]] KORV_PPC_FP_A(id);         \
    [[maybe_unused]] KORV_PPC_FP_B(id);         \
    [[maybe_unused]] KORV_PPC_FP_C(id);         \
    fpr(field::d(w)).ps0 = (expr);              \
    record_fp(w);                               \
    return next();                              \
  }
// Single results go to both halves.
#define KORV_PPC_SINGLE_OP(id, expr)            \
  KORV_PPC_OP(id) {                             \
    [[maybe_unused]] KORV_PPC_FP_A(id);         \
    [[maybe_unused]] KORV_PPC_FP_B(id);         \
    [[maybe_unused]] KORV_PPC_FP_C(id);         \
    const f64 r = (expr);                       \
    fpr(field::d(w)) = {r, r};                  \
    record_fp(w);                               \
    return next();                              \
  }

KORV_PPC_DOUBLE_OP(fadd, ppc::fadd(a, b))
KORV_PPC_DOUBLE_OP(fsub, ppc::fsub(a, b))
KORV_PPC_DOUBLE_OP(fmul, ppc::fmul(a, c))
KORV_PPC_DOUBLE_OP(fdiv, ppc::fdiv(a, b))
KORV_PPC_DOUBLE_OP(fmadd, ppc::fmadd(a, c, b))
KORV_PPC_DOUBLE_OP(fmsub, ppc::fmsub(a, c, b))
KORV_PPC_DOUBLE_OP(fnmadd, ppc::fnmadd(a, c, b))
KORV_PPC_DOUBLE_OP(fnmsub, ppc::fnmsub(a, c, b))
KORV_PPC_DOUBLE_OP(fsel, ppc::fsel(a, c, b))
KORV_PPC_DOUBLE_OP(frsqrte, ppc::frsqrte(b))
KORV_PPC_DOUBLE_OP(fctiw, ppc::fctiw(b))
KORV_PPC_DOUBLE_OP(fctiwz, ppc::fctiwz(b))
KORV_PPC_DOUBLE_OP(fneg, ppc::fneg(b))
KORV_PPC_DOUBLE_OP(fabs, ppc::fabs(b))
KORV_PPC_DOUBLE_OP(fnabs, ppc::fnabs(b))
KORV_PPC_DOUBLE_OP(fmr, b)
KORV_PPC_DOUBLE_OP(mffs, ppc::mffs(cpu.regs))

KORV_PPC_SINGLE_OP(fadds, ppc::fadds(a, b))
KORV_PPC_SINGLE_OP(fsubs, ppc::fsubs(a, b))
KORV_PPC_SINGLE_OP(fmuls, ppc::fmuls(a, c))
KORV_PPC_SINGLE_OP(fdivs, ppc::fdivs(a, b))
KORV_PPC_SINGLE_OP(fmadds, ppc::fmadds(a, c, b))
KORV_PPC_SINGLE_OP(fmsubs, ppc::fmsubs(a, c, b))
KORV_PPC_SINGLE_OP(fnmadds, ppc::fnmadds(a, c, b))
KORV_PPC_SINGLE_OP(fnmsubs, ppc::fnmsubs(a, c, b))
KORV_PPC_SINGLE_OP(fres, ppc::fres(b))
KORV_PPC_SINGLE_OP(frsp, ppc::frsp(b))

#undef KORV_PPC_SINGLE_OP
#undef KORV_PPC_DOUBLE_OP
#undef KORV_PPC_FP_A
#undef KORV_PPC_FP_B
#undef KORV_PPC_FP_C

// Compares and FPSCR.
KORV_PPC_OP(fcmpu) {
  // Only ps0 of each operand takes part; crf_d picks the CR field for the result from bits 23-25.
  fcmp(cpu.regs, field::crf_d(w), fpr(field::a(w)).ps0, fpr(field::b(w)).ps0);
  // Runs after the compare, so if bit 0 of the word is set and the target is CR field 1, the FPSCR
  // bits are what remains there.
  record_fp(w);
  return next();
}
// In the architecture the ordered compare differs from the unordered one in the exception flags a
// NaN raises, not in the CR result, so one body serves both. The fields lie at the same bits, and
// the word is passed on whole.
KORV_PPC_OP(fcmpo) { return cold<Op::fcmpu>(w); }
KORV_PPC_OP(mtfsf) {
  // The mask in bits 17-24 has one bit for each four-bit FPSCR field. In 0xFDFE0D8E it is 0xFF,
  // which selects all eight fields, and frB is 1. The source is ps0, the half that mffs writes.
  ppc::mtfsf(cpu.regs, (w >> 17) & 0xFF, fpr(field::b(w)).ps0);
  // Must follow the write: with Rc set, CR1 then shows FPSCR bits 0-3 as just changed. In the
  // other order it would show the old ones.
  record_fp(w);
  return next();
}
KORV_PPC_OP(mtfsfi) {
  // Here crf_d names an FPSCR field, not a CR field, and bits 12-15 of the word hold its new
  // four-bit value directly; no floating-point register is read.
  ppc::mtfsfi(cpu.regs, field::crf_d(w), (w >> 12) & 0xF);
  record_fp(w);
  return next();
}
KORV_PPC_OP(mtfsb0) {
  // The D field is a bit number from 0 to 31 in FPSCR, counted from the most significant bit, and
  // not a register.
  ppc::mtfsb0(cpu.regs, field::d(w));
  record_fp(w);
  return next();
}
KORV_PPC_OP(mtfsb1) {
  // Takes the bit number from the D field just as mtfsb0 does, and sets the bit instead of
  // clearing it.
  ppc::mtfsb1(cpu.regs, field::d(w));
  record_fp(w);
  return next();
}
KORV_PPC_OP(mcrfs) {
  // The target CR field comes from bits 23-25 and the source FPSCR field from bits 18-20. Both are
  // three-bit numbers passed as plain integers, so swapping them would still compile.
  ppc::mcrfs(cpu.regs, field::crf_d(w), field::crf_s(w));
  record_fp(w);
  return next();
}

// Paired singles: both lanes of frA, frB and frC.
#define KORV_PPC_PAIRED_OP(id, expr)            \
  KORV_PPC_OP(id) {                             \
    [[maybe_unused]] const Fpr a = fpr(field::a(w)); \
    [[maybe_unused]] const Fpr b = fpr(field::b(w)); \
    [[maybe_unused]] const Fpr c = fpr(field::c(w)); \
    fpr(field::d(w)) = (expr);                  \
    record_fp(w);                               \
    return next();                              \
  }
// The operands are copied out before frD is written, so frD may be one of the sources: ps_merge10
// with the same register three times swaps its lanes. Mind the argument order, which the compiler
// cannot check because all three are Fpr: the multiply-add family and ps_sel take (a, c, b), but
// ps_sum0 and ps_sum1 take (a, b, c). All three fields are read even when the expression uses
// fewer; each is five bits wide, so the index stays within 0-31.
KORV_PPC_PAIRED_OP(ps_add, ppc::ps_add(a, b))
KORV_PPC_PAIRED_OP(ps_sub, ppc::ps_sub(a, b))
KORV_PPC_PAIRED_OP(ps_div, ppc::ps_div(a, b))
KORV_PPC_PAIRED_OP(ps_mul, ppc::ps_mul(a, c))
KORV_PPC_PAIRED_OP(ps_madd, ppc::ps_madd(a, c, b))
KORV_PPC_PAIRED_OP(ps_msub, ppc::ps_msub(a, c, b))
KORV_PPC_PAIRED_OP(ps_nmadd, ppc::ps_nmadd(a, c, b))
KORV_PPC_PAIRED_OP(ps_nmsub, ppc::ps_nmsub(a, c, b))
KORV_PPC_PAIRED_OP(ps_madds0, ppc::ps_madds0(a, c, b))
KORV_PPC_PAIRED_OP(ps_madds1, ppc::ps_madds1(a, c, b))
KORV_PPC_PAIRED_OP(ps_muls0, ppc::ps_muls0(a, c))
KORV_PPC_PAIRED_OP(ps_muls1, ppc::ps_muls1(a, c))
KORV_PPC_PAIRED_OP(ps_sum0, ppc::ps_sum0(a, b, c))
KORV_PPC_PAIRED_OP(ps_sum1, ppc::ps_sum1(a, b, c))
KORV_PPC_PAIRED_OP(ps_res, ppc::ps_res(b))
KORV_PPC_PAIRED_OP(ps_rsqrte, ppc::ps_rsqrte(b))
KORV_PPC_PAIRED_OP(ps_sel, ppc::ps_sel(a, c, b))
KORV_PPC_PAIRED_OP(ps_neg, ppc::ps_neg(b))
KORV_PPC_PAIRED_OP(ps_abs, ppc::ps_abs(b))
KORV_PPC_PAIRED_OP(ps_nabs, ppc::ps_nabs(b))
KORV_PPC_PAIRED_OP(ps_mr, ppc::ps_mr(b))
KORV_PPC_PAIRED_OP(ps_merge00, ppc::ps_merge00(a, b))
KORV_PPC_PAIRED_OP(ps_merge01, ppc::ps_merge01(a, b))
KORV_PPC_PAIRED_OP(ps_merge10, ppc::ps_merge10(a, b))
KORV_PPC_PAIRED_OP(ps_merge11, ppc::ps_merge11(a, b))
#undef KORV_PPC_PAIRED_OP

KORV_PPC_OP(ps_cmpu0) {
  // Same steps as fcmpu, on the ps0 lane. The ps1 lane has its own instruction, so a guest that
  // needs both lanes compared issues two and may send them to different CR fields.
  fcmp(cpu.regs, field::crf_d(w), fpr(field::a(w)).ps0, fpr(field::b(w)).ps0);
  record_fp(w);
  return next();
}
// Shares the unordered body for the same reason as fcmpo.
KORV_PPC_OP(ps_cmpo0) { return cold<Op::ps_cmpu0>(w); }
KORV_PPC_OP(ps_cmpu1) {
  // Reads ps1 of both operands; a double load or double arithmetic leaves that half untouched, so
  // it may hold an older value than ps0.
  fcmp(cpu.regs, field::crf_d(w), fpr(field::a(w)).ps1, fpr(field::b(w)).ps1);
  record_fp(w);
  return next();
}
// Forwards to the ps1 compare, not to the ps0 one; the lane is fixed by the opcode and not by a
// field of the word.
KORV_PPC_OP(ps_cmpo1) { return cold<Op::ps_cmpu1>(w); }

#undef KORV_PPC_OP

}  // namespace korv::ppc
