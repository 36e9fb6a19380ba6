/*
 * Maps a guest instruction word to one Op at compile time or run time, without reading operands.
 * decode switches on the top six bits and calls decode_primary for that opcode, which either names
 * the instruction at once or switches again on the extended opcode in the low bits. The chosen Op
 * reaches the visitor as a template argument together with the whole word, so the visitor extracts
 * registers, immediates and flag bits itself. KORV_PPC_OPS supplies both the enumerators and their
 * names, which keeps the two in step.
 */
#pragma once
// The decoder of guest instruction words: one dispatch on the primary opcode
// and, where the opcode has one, one on its extended opcode. `decode` hands
// the word to a visitor's `on<Op>` so that the interpreter and the tests
// share exactly one table of accepted encodings; every other word reaches
// `on<Op::unimplemented>`.
#include <cstdint>
#include <string_view>

#include "base/inline.h"

namespace korv::ppc {

// Every accepted instruction, with its mnemonic. Record (Rc), overflow (OE),
// link (LK) and absolute (AA) variants share the entry of their base form.
#define KORV_PPC_OPS(X)                                                                          \
  /* integer immediate, rotate */                                                                \
  X(twi, "twi") X(mulli, "mulli") X(subfic, "subfic") X(cmpli, "cmpli") X(cmpi, "cmpi")          \
  X(addic, "addic") X(addic_rc, "addic.") X(addi, "addi") X(addis, "addis") X(rlwimi, "rlwimi")   \
  X(rlwinm, "rlwinm") X(rlwnm, "rlwnm") X(ori, "ori") X(oris, "oris") X(xori, "xori")             \
  X(xoris, "xoris") X(andi_rc, "andi.") X(andis_rc, "andis.")                                    \
  /* branches, system */                                                                         \
  X(bc, "bc") X(sc, "sc") X(b, "b") X(bclr, "bclr") X(bcctr, "bcctr") X(rfi, "rfi")              \
  X(isync, "isync")                                                                              \
  /* condition register */                                                                       \
  X(mcrf, "mcrf") X(crnor, "crnor") X(crandc, "crandc") X(crxor, "crxor") X(crnand, "crnand")    \
  X(crand, "crand") X(creqv, "creqv") X(crorc, "crorc") X(cror, "cror")                          \
  /* integer loads and stores, D-form */                                                         \
  X(lwz, "lwz") X(lwzu, "lwzu") X(lbz, "lbz") X(lbzu, "lbzu") X(stw, "stw") X(stwu, "stwu")      \
  X(stb, "stb") X(stbu, "stbu") X(lhz, "lhz") X(lhzu, "lhzu") X(lha, "lha") X(lhau, "lhau")      \
  X(sth, "sth") X(sthu, "sthu") X(lmw, "lmw") X(stmw, "stmw")                                    \
  /* floating-point and quantized loads and stores, D-form */                                    \
  X(lfs, "lfs") X(lfsu, "lfsu") X(lfd, "lfd") X(lfdu, "lfdu") X(stfs, "stfs") X(stfsu, "stfsu")  \
  X(stfd, "stfd") X(stfdu, "stfdu") X(psq_l, "psq_l") X(psq_lu, "psq_lu") X(psq_st, "psq_st")    \
  X(psq_stu, "psq_stu")                                                                          \
  /* opcode 31 */                                                                                \
  X(cmp, "cmp") X(tw, "tw") X(subfc, "subfc") X(addc, "addc") X(mulhwu, "mulhwu")                \
  X(mfcr, "mfcr") X(lwarx, "lwarx") X(lwzx, "lwzx") X(slw, "slw") X(cntlzw, "cntlzw")            \
  X(and_, "and") X(cmpl, "cmpl") X(subf, "subf") X(dcbst, "dcbst") X(lwzux, "lwzux")             \
  X(andc, "andc") X(mulhw, "mulhw") X(mfmsr, "mfmsr") X(dcbf, "dcbf") X(lbzx, "lbzx")            \
  X(neg, "neg") X(lbzux, "lbzux") X(nor, "nor") X(subfe, "subfe") X(adde, "adde")                \
  X(mtcrf, "mtcrf") X(mtmsr, "mtmsr") X(stwcx_rc, "stwcx.") X(stwx, "stwx") X(stwux, "stwux")    \
  X(subfze, "subfze") X(addze, "addze") X(mtsr, "mtsr") X(stbx, "stbx") X(subfme, "subfme")      \
  X(addme, "addme") X(mullw, "mullw") X(mtsrin, "mtsrin") X(dcbtst, "dcbtst") X(stbux, "stbux")  \
  X(add, "add") X(dcbt, "dcbt") X(lhzx, "lhzx") X(eqv, "eqv") X(tlbie, "tlbie")                  \
  X(lhzux, "lhzux") X(xor_, "xor") X(mfspr, "mfspr") X(lhax, "lhax") X(mftb, "mftb")             \
  X(lhaux, "lhaux") X(sthx, "sthx") X(orc, "orc") X(sthux, "sthux") X(or_, "or")                 \
  X(divwu, "divwu") X(mtspr, "mtspr") X(dcbi, "dcbi") X(nand, "nand") X(divw, "divw")            \
  X(mcrxr, "mcrxr") X(lwbrx, "lwbrx") X(lfsx, "lfsx") X(srw, "srw") X(tlbsync, "tlbsync")        \
  X(lfsux, "lfsux") X(mfsr, "mfsr") X(sync, "sync") X(lfdx, "lfdx") X(lfdux, "lfdux")            \
  X(mfsrin, "mfsrin") X(stwbrx, "stwbrx") X(stfsx, "stfsx") X(stfsux, "stfsux")                  \
  X(stfdx, "stfdx") X(stfdux, "stfdux") X(lhbrx, "lhbrx") X(sraw, "sraw") X(srawi, "srawi")      \
  X(eieio, "eieio") X(sthbrx, "sthbrx") X(extsh, "extsh") X(extsb, "extsb") X(icbi, "icbi")      \
  X(stfiwx, "stfiwx") X(dcbz, "dcbz")                                                            \
  /* opcode 59 */                                                                                \
  X(fdivs, "fdivs") X(fsubs, "fsubs") X(fadds, "fadds") X(fres, "fres") X(fmuls, "fmuls")        \
  X(fmsubs, "fmsubs") X(fmadds, "fmadds") X(fnmsubs, "fnmsubs") X(fnmadds, "fnmadds")            \
  /* opcode 63 */                                                                                \
  X(fdiv, "fdiv") X(fsub, "fsub") X(fadd, "fadd") X(fsel, "fsel") X(fmul, "fmul")                \
  X(frsqrte, "frsqrte") X(fmsub, "fmsub") X(fmadd, "fmadd") X(fnmsub, "fnmsub")                  \
  X(fnmadd, "fnmadd") X(fcmpu, "fcmpu") X(frsp, "frsp") X(fctiw, "fctiw") X(fctiwz, "fctiwz")    \
  X(fcmpo, "fcmpo") X(mtfsb1, "mtfsb1") X(fneg, "fneg") X(mcrfs, "mcrfs") X(mtfsb0, "mtfsb0")    \
  X(fmr, "fmr") X(mtfsfi, "mtfsfi") X(fnabs, "fnabs") X(fabs, "fabs") X(mffs, "mffs")            \
  X(mtfsf, "mtfsf")                                                                              \
  /* opcode 4: paired singles, indexed quantized loads and stores, dcbz_l */                     \
  X(ps_div, "ps_div") X(ps_sub, "ps_sub") X(ps_add, "ps_add") X(ps_sel, "ps_sel")                \
  X(ps_res, "ps_res") X(ps_mul, "ps_mul") X(ps_rsqrte, "ps_rsqrte") X(ps_msub, "ps_msub")        \
  X(ps_madd, "ps_madd") X(ps_nmsub, "ps_nmsub") X(ps_nmadd, "ps_nmadd") X(ps_sum0, "ps_sum0")    \
  X(ps_sum1, "ps_sum1") X(ps_muls0, "ps_muls0") X(ps_muls1, "ps_muls1")                          \
  X(ps_madds0, "ps_madds0") X(ps_madds1, "ps_madds1") X(psq_lx, "psq_lx") X(psq_stx, "psq_stx")  \
  X(psq_lux, "psq_lux") X(psq_stux, "psq_stux") X(ps_cmpu0, "ps_cmpu0") X(ps_cmpo0, "ps_cmpo0")  \
  X(ps_cmpu1, "ps_cmpu1") X(ps_cmpo1, "ps_cmpo1") X(ps_neg, "ps_neg") X(ps_mr, "ps_mr")          \
  X(ps_nabs, "ps_nabs") X(ps_abs, "ps_abs") X(ps_merge00, "ps_merge00")                          \
  X(ps_merge01, "ps_merge01") X(ps_merge10, "ps_merge10") X(ps_merge11, "ps_merge11")            \
  X(dcbz_l, "dcbz_l")

enum class Op : std::uint16_t {
// Only the identifier is used here; the text goes to op_name. A new entry gets its enumerator and
// name from the one list, but no word decodes to it until decode_primary has a case for it.
#define KORV_PPC_OP_ENUM(id, text) id,
  KORV_PPC_OPS(KORV_PPC_OP_ENUM)
#undef KORV_PPC_OP_ENUM
  unimplemented,
};

// The mnemonic of the base form ("" for unimplemented).
constexpr std::string_view op_name(Op op) {
  // The array is built from the same list in the same order as the enum, so an Op's value is its
  // index. The final empty string lines up with unimplemented, which must therefore stay the last
  // enumerator.
  constexpr std::string_view names[] = {
#define KORV_PPC_OP_NAME(id, text) text,
      KORV_PPC_OPS(KORV_PPC_OP_NAME)
#undef KORV_PPC_OP_NAME
      "",
  };
  return names[static_cast<std::uint16_t>(op)];
}

// The instructions of primary opcode P.
template <unsigned P, class V>
KORV_ALWAYS_INLINE constexpr decltype(auto) decode_primary(std::uint32_t word, V&& v) {
// The macro contains the return, so no case can fall through to the next. The template keyword is
// needed because the type of v depends on V. As the return type is deduced from these statements,
// a visitor's on must return the same type for every Op.
#define KORV_OP(id) return v.template on<Op::id>(word)
  // if constexpr discards the branches of all other opcodes, so each instantiation holds only the
  // code and return statements for its own P.
  if constexpr (P == 3) {
    KORV_OP(twi);
  } else if constexpr (P == 4) {
    // A-form arithmetic first, then the indexed quantized forms, then the
    // 10-bit group (compares, moves, merges, dcbz_l).
    switch ((word >> 1) & 0x1F) {
      // The five bits above this field hold a register operand in these forms, so only five bits
      // may be compared. ps_madd 1,2,3,4 is 0x102220FA: the five-bit field is 29, while ten bits
      // would read 125 and match nothing.
      case 10: KORV_OP(ps_sum0);
      case 11: KORV_OP(ps_sum1);
      case 12: KORV_OP(ps_muls0);
      case 13: KORV_OP(ps_muls1);
      case 14: KORV_OP(ps_madds0);
      case 15: KORV_OP(ps_madds1);
      case 18: KORV_OP(ps_div);
      case 20: KORV_OP(ps_sub);
      case 21: KORV_OP(ps_add);
      case 23: KORV_OP(ps_sel);
      case 24: KORV_OP(ps_res);
      case 25: KORV_OP(ps_mul);
      case 26: KORV_OP(ps_rsqrte);
      case 28: KORV_OP(ps_msub);
      case 29: KORV_OP(ps_madd);
      case 30: KORV_OP(ps_nmsub);
      case 31: KORV_OP(ps_nmadd);
      // An unmatched value is not an error yet, because the narrower field says nothing about the
      // two groups below.
      default: break;
    }
    switch ((word >> 1) & 0x3F) {
      case 6: KORV_OP(psq_lx);
      case 7: KORV_OP(psq_stx);
      case 38: KORV_OP(psq_lux);
      case 39: KORV_OP(psq_stux);
      default: break;
    }
    switch ((word >> 1) & 0x3FF) {
      // None of these values can be taken by the switches above. Their low five bits are 0, 8, 16
      // or 22, and neither earlier switch has a case ending in those. A new entry needs the same
      // check, since an overlap between switches compiles and the earlier one wins.
      case 0: KORV_OP(ps_cmpu0);
      case 32: KORV_OP(ps_cmpo0);
      case 64: KORV_OP(ps_cmpu1);
      case 96: KORV_OP(ps_cmpo1);
      case 40: KORV_OP(ps_neg);
      case 72: KORV_OP(ps_mr);
      case 136: KORV_OP(ps_nabs);
      case 264: KORV_OP(ps_abs);
      case 528: KORV_OP(ps_merge00);
      case 560: KORV_OP(ps_merge01);
      case 592: KORV_OP(ps_merge10);
      case 624: KORV_OP(ps_merge11);
      // The number is the same as dcbz under opcode 31; the primary opcode alone tells the two
      // apart.
      case 1014: KORV_OP(dcbz_l);
      default: KORV_OP(unimplemented);
    }
  } else if constexpr (P == 7) {
    KORV_OP(mulli);
  } else if constexpr (P == 8) {
    KORV_OP(subfic);
  } else if constexpr (P == 10) {
    KORV_OP(cmpli);
  } else if constexpr (P == 11) {
    KORV_OP(cmpi);
  } else if constexpr (P == 12) {
    KORV_OP(addic);
  } else if constexpr (P == 13) {
    // This record form has a primary opcode of its own, so it also has its own Op instead of being
    // addic with bit 0 set.
    KORV_OP(addic_rc);
  } else if constexpr (P == 14) {
    // Simplified mnemonics get no entry. li 3,1 is 0x38600001, whose top six bits are 14, so it
    // arrives as addi with register field 0 for the visitor to interpret.
    KORV_OP(addi);
  } else if constexpr (P == 15) {
    KORV_OP(addis);
  } else if constexpr (P == 16) {
    // The absolute and link bits are the two lowest bits of the word. They do not affect the
    // choice here and are left for the visitor, as they are for b.
    KORV_OP(bc);
  } else if constexpr (P == 17) {
    KORV_OP(sc);
  } else if constexpr (P == 18) {
    KORV_OP(b);
  } else if constexpr (P == 19) {
    switch ((word >> 1) & 0x3FF) {
      // All instructions of opcode 19 use the full ten bits, so one switch is enough. The shift
      // drops bit 0, the link bit of bclr and bcctr, which is why the linking forms land on the
      // same case.
      case 0: KORV_OP(mcrf);
      case 16: KORV_OP(bclr);
      case 33: KORV_OP(crnor);
      case 50: KORV_OP(rfi);
      case 129: KORV_OP(crandc);
      case 150: KORV_OP(isync);
      case 193: KORV_OP(crxor);
      case 225: KORV_OP(crnand);
      case 257: KORV_OP(crand);
      case 289: KORV_OP(creqv);
      case 417: KORV_OP(crorc);
      case 449: KORV_OP(cror);
      case 528: KORV_OP(bcctr);
      default: KORV_OP(unimplemented);
    }
  } else if constexpr (P == 20) {
    KORV_OP(rlwimi);
  } else if constexpr (P == 21) {
    KORV_OP(rlwinm);
  } else if constexpr (P == 23) {
    KORV_OP(rlwnm);
  } else if constexpr (P == 24) {
    KORV_OP(ori);
  } else if constexpr (P == 25) {
    KORV_OP(oris);
  } else if constexpr (P == 26) {
    KORV_OP(xori);
  } else if constexpr (P == 27) {
    KORV_OP(xoris);
  } else if constexpr (P == 28) {
    // andi. and andis. exist only as record forms, so there is no plain variant to tell apart.
    KORV_OP(andi_rc);
  } else if constexpr (P == 29) {
    KORV_OP(andis_rc);
  } else if constexpr (P == 31) {
    // The XO-form arithmetic ignores OE: each appears with OE clear and set
    // (xo and 512 + xo), which no other 10-bit opcode of 31 uses.
    switch ((word >> 1) & 0x3FF) {
      case 0: KORV_OP(cmp);
      case 4: KORV_OP(tw);
      case 8: case 520: KORV_OP(subfc);
      case 10: case 522: KORV_OP(addc);
      case 11: case 523: KORV_OP(mulhwu);
      case 19: KORV_OP(mfcr);
      case 20: KORV_OP(lwarx);
      case 23: KORV_OP(lwzx);
      // slw is 24 and srw is 536, which is 24 + 512. The top bit separates real instructions here,
      // so it cannot be masked off for the whole switch to hide OE; the arithmetic forms list both
      // values instead.
      case 24: KORV_OP(slw);
      case 26: KORV_OP(cntlzw);
      // The trailing underscore is needed because and, or and xor are operator tokens in C++ and
      // cannot name an enumerator. op_name still gives the plain mnemonic.
      case 28: KORV_OP(and_);
      case 32: KORV_OP(cmpl);
      case 40: case 552: KORV_OP(subf);
      case 54: KORV_OP(dcbst);
      // The indexed loads and stores with update sit 32 above their plain forms: lwzx is 23 and
      // lwzux 55, stfdx is 727 and stfdux 759.
      case 55: KORV_OP(lwzux);
      case 60: KORV_OP(andc);
      case 75: case 587: KORV_OP(mulhw);
      case 83: KORV_OP(mfmsr);
      case 86: KORV_OP(dcbf);
      case 87: KORV_OP(lbzx);
      case 104: case 616: KORV_OP(neg);
      case 119: KORV_OP(lbzux);
      case 124: KORV_OP(nor);
      case 136: case 648: KORV_OP(subfe);
      case 138: case 650: KORV_OP(adde);
      case 144: KORV_OP(mtcrf);
      case 146: KORV_OP(mtmsr);
      case 150: KORV_OP(stwcx_rc);
      case 151: KORV_OP(stwx);
      case 183: KORV_OP(stwux);
      case 200: case 712: KORV_OP(subfze);
      case 202: case 714: KORV_OP(addze);
      case 210: KORV_OP(mtsr);
      case 215: KORV_OP(stbx);
      case 232: case 744: KORV_OP(subfme);
      case 234: case 746: KORV_OP(addme);
      case 235: case 747: KORV_OP(mullw);
      case 242: KORV_OP(mtsrin);
      case 246: KORV_OP(dcbtst);
      case 247: KORV_OP(stbux);
      // add 3,3,4 is 0x7C632214 and gives 266. With OE set it is 0x7C632614 and gives 266 + 512 =
      // 778, the same Op; the visitor still sees the OE bit in the word.
      case 266: case 778: KORV_OP(add);
      case 278: KORV_OP(dcbt);
      case 279: KORV_OP(lhzx);
      case 284: KORV_OP(eqv);
      case 306: KORV_OP(tlbie);
      case 311: KORV_OP(lhzux);
      case 316: KORV_OP(xor_);
      // The special register number is not looked at. mflr 0 is 0x7C0802A6, whose field is 339, so
      // it arrives as a plain mfspr and the visitor has to pick out the register.
      case 339: KORV_OP(mfspr);
      case 343: KORV_OP(lhax);
      case 371: KORV_OP(mftb);
      case 375: KORV_OP(lhaux);
      case 407: KORV_OP(sthx);
      case 412: KORV_OP(orc);
      case 439: KORV_OP(sthux);
      case 444: KORV_OP(or_);
      case 459: case 971: KORV_OP(divwu);
      case 467: KORV_OP(mtspr);
      case 470: KORV_OP(dcbi);
      case 476: KORV_OP(nand);
      case 491: case 1003: KORV_OP(divw);
      case 512: KORV_OP(mcrxr);
      case 534: KORV_OP(lwbrx);
      case 535: KORV_OP(lfsx);
      case 536: KORV_OP(srw);
      case 566: KORV_OP(tlbsync);
      case 567: KORV_OP(lfsux);
      case 595: KORV_OP(mfsr);
      case 598: KORV_OP(sync);
      case 599: KORV_OP(lfdx);
      case 631: KORV_OP(lfdux);
      case 659: KORV_OP(mfsrin);
      case 662: KORV_OP(stwbrx);
      case 663: KORV_OP(stfsx);
      case 695: KORV_OP(stfsux);
      case 727: KORV_OP(stfdx);
      case 759: KORV_OP(stfdux);
      case 790: KORV_OP(lhbrx);
      case 792: KORV_OP(sraw);
      case 824: KORV_OP(srawi);
      case 854: KORV_OP(eieio);
      case 918: KORV_OP(sthbrx);
      case 922: KORV_OP(extsh);
      case 954: KORV_OP(extsb);
      case 982: KORV_OP(icbi);
      case 983: KORV_OP(stfiwx);
      case 1014: KORV_OP(dcbz);
      // Values without a case end here, for example 597, the string load lswi.
      default: KORV_OP(unimplemented);
    }
  } else if constexpr (P == 32) {
    // From 32 to 45 and from 48 to 55 the opcodes come in pairs: the even one is the plain form
    // and the odd one the form that also updates the base register.
    KORV_OP(lwz);
  } else if constexpr (P == 33) {
    KORV_OP(lwzu);
  } else if constexpr (P == 34) {
    KORV_OP(lbz);
  } else if constexpr (P == 35) {
    KORV_OP(lbzu);
  } else if constexpr (P == 36) {
    KORV_OP(stw);
  } else if constexpr (P == 37) {
    KORV_OP(stwu);
  } else if constexpr (P == 38) {
    KORV_OP(stb);
  } else if constexpr (P == 39) {
    KORV_OP(stbu);
  } else if constexpr (P == 40) {
    KORV_OP(lhz);
  } else if constexpr (P == 41) {
    KORV_OP(lhzu);
  } else if constexpr (P == 42) {
    KORV_OP(lha);
  } else if constexpr (P == 43) {
    KORV_OP(lhau);
  } else if constexpr (P == 44) {
    KORV_OP(sth);
  } else if constexpr (P == 45) {
    KORV_OP(sthu);
  } else if constexpr (P == 46) {
    // lmw and stmw break that pairing: 46 and 47 are a load and a store, not a plain form and its
    // update form.
    KORV_OP(lmw);
  } else if constexpr (P == 47) {
    KORV_OP(stmw);
  } else if constexpr (P == 48) {
    KORV_OP(lfs);
  } else if constexpr (P == 49) {
    KORV_OP(lfsu);
  } else if constexpr (P == 50) {
    KORV_OP(lfd);
  } else if constexpr (P == 51) {
    KORV_OP(lfdu);
  } else if constexpr (P == 52) {
    KORV_OP(stfs);
  } else if constexpr (P == 53) {
    KORV_OP(stfsu);
  } else if constexpr (P == 54) {
    KORV_OP(stfd);
  } else if constexpr (P == 55) {
    KORV_OP(stfdu);
  } else if constexpr (P == 56) {
    // The quantized pairs are split, with the loads at 56 and 57 and the stores at 60 and 61.
    KORV_OP(psq_l);
  } else if constexpr (P == 57) {
    KORV_OP(psq_lu);
  } else if constexpr (P == 59) {
    switch ((word >> 1) & 0x1F) {
      // Opcode 59 holds only arithmetic with a five-bit extended opcode. The bits above it can be
      // a register operand, as in fmuls and fmadds, so they are not compared.
      case 18: KORV_OP(fdivs);
      case 20: KORV_OP(fsubs);
      case 21: KORV_OP(fadds);
      case 24: KORV_OP(fres);
      case 25: KORV_OP(fmuls);
      case 28: KORV_OP(fmsubs);
      case 29: KORV_OP(fmadds);
      case 30: KORV_OP(fnmsubs);
      case 31: KORV_OP(fnmadds);
      default: KORV_OP(unimplemented);
    }
  } else if constexpr (P == 60) {
    KORV_OP(psq_st);
  } else if constexpr (P == 61) {
    KORV_OP(psq_stu);
  } else if constexpr (P == 63) {
    switch ((word >> 1) & 0x1F) {
      // The numbers match the single-precision forms of opcode 59 where both exist: fadd and fadds
      // are both 21. fres appears only there, fsel and frsqrte only here.
      case 18: KORV_OP(fdiv);
      case 20: KORV_OP(fsub);
      case 21: KORV_OP(fadd);
      case 23: KORV_OP(fsel);
      case 25: KORV_OP(fmul);
      case 26: KORV_OP(frsqrte);
      case 28: KORV_OP(fmsub);
      case 29: KORV_OP(fmadd);
      case 30: KORV_OP(fnmsub);
      case 31: KORV_OP(fnmadd);
      // The ten-bit group is still to be tried, so a miss here must not report unimplemented.
      default: break;
    }
    switch ((word >> 1) & 0x3FF) {
      // The low five bits of these values are 0, 6, 7, 8, 12, 14 or 15, and the switch above has
      // no case for them, so no instruction of this group is caught early.
      case 0: KORV_OP(fcmpu);
      case 12: KORV_OP(frsp);
      case 14: KORV_OP(fctiw);
      case 15: KORV_OP(fctiwz);
      case 32: KORV_OP(fcmpo);
      case 38: KORV_OP(mtfsb1);
      case 40: KORV_OP(fneg);
      case 64: KORV_OP(mcrfs);
      case 70: KORV_OP(mtfsb0);
      case 72: KORV_OP(fmr);
      case 134: KORV_OP(mtfsfi);
      case 136: KORV_OP(fnabs);
      case 264: KORV_OP(fabs);
      case 583: KORV_OP(mffs);
      case 711: KORV_OP(mtfsf);
      default: KORV_OP(unimplemented);
    }
  } else {
    // Primary opcodes 0, 1, 2, 5, 6, 9, 22, 30, 58 and 62 have no branch above and come here,
    // whatever the rest of the word holds.
    KORV_OP(unimplemented);
  }
#undef KORV_OP
}

// The primary opcodes, for the dispatch of decode.
#define KORV_PPC_PRIMARY_OPCODES(X)                                                          \
  X(0) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9) X(10) X(11) X(12) X(13) X(14) X(15)     \
  X(16) X(17) X(18) X(19) X(20) X(21) X(22) X(23) X(24) X(25) X(26) X(27) X(28) X(29) X(30) \
  X(31) X(32) X(33) X(34) X(35) X(36) X(37) X(38) X(39) X(40) X(41) X(42) X(43) X(44) X(45) \
  X(46) X(47) X(48) X(49) X(50) X(51) X(52) X(53) X(54) X(55) X(56) X(57) X(58) X(59) X(60) \
  X(61) X(62) X(63)

// Calls v.on<Op>(word) for the instruction `word` encodes and returns what it
// returns. Forced inline so that the interpreter's run loop is one switch.
template <class V>
KORV_ALWAYS_INLINE constexpr decltype(auto) decode(std::uint32_t word, V&& v) {
  // The primary opcode is xor-ed with 3 so that both ends of the dense
  // 64-entry jump table are implemented opcodes (twi and psq_st): compilers
  // then index the table without a range test.
  switch ((word >> 26) ^ 3) {
// The label is xor-ed in the same way as the switch value, so the template argument is still the
// real opcode: lwz has primary 32 and label 35. Xor with a constant maps 0-63 onto itself, so the
// 64 labels are distinct and cover every value of word >> 26. v is passed on as an lvalue, so the
// visitor is not moved from.
#define KORV_PPC_PRIMARY_CASE(p) \
  case (p) ^ 3:                  \
    return decode_primary<p>(word, v);
    KORV_PPC_PRIMARY_OPCODES(KORV_PPC_PRIMARY_CASE)
#undef KORV_PPC_PRIMARY_CASE
    default: KORV_UNREACHABLE;
  }
}

// The instruction a word encodes.
struct OpOfVisitor {
  // The Op is known from the template argument alone, so the word is ignored. Every instantiation
  // returns an Op, which satisfies the single return type decode needs.
  template <Op op>
  constexpr Op on(std::uint32_t) const {
    return op;
  }
};
// Being constexpr, this can be used in constant expressions: op_of(0x38600001) is Op::addi, and
// op_of(0) is Op::unimplemented because primary opcode 0 has no instruction.
constexpr Op op_of(std::uint32_t word) { return decode(word, OpOfVisitor{}); }

}  // namespace korv::ppc
