#pragma once
// Instruction words taken apart for execution: the fields of a word, and
// `Insn`, the register fields and the one immediate an instruction uses,
// worked out once. The run loop keeps an `Insn` per word of main RAM (the
// decoded cache) and uses it only while the word in memory still equals the
// one it was made from, so no write to code needs to tell it anything.
// Used by the interpreter alone.
#include <cstdint>
#include <cstring>
#include <iterator>

#include "mem/memory.h"
#include "ppc/decode.h"
#include "ppc/int_ops.h"
#include "base/ints.h"

namespace korv::ppc {

// Instruction fields.
namespace field {
inline u32 d(u32 w) { return (w >> 21) & 31; }  // rD, rS, frD, frS, BO, TO, crbD
inline u32 a(u32 w) { return (w >> 16) & 31; }  // rA, frA, BI, crbA
inline u32 b(u32 w) { return (w >> 11) & 31; }  // rB, frB, SH, crbB
inline u32 c(u32 w) { return (w >> 6) & 31; }   // frC, MB
inline u32 me(u32 w) { return (w >> 1) & 31; }
inline u32 simm(u32 w) { return u32(i32(std::int16_t(u16(w)))); }
inline u32 uimm(u32 w) { return w & 0xFFFF; }
inline u32 crf_d(u32 w) { return (w >> 23) & 7; }
inline u32 crf_s(u32 w) { return (w >> 18) & 7; }
inline bool rc(u32 w) { return (w & 1) != 0; }
inline bool oe(u32 w) { return ((w >> 10) & 1) != 0; }
inline bool lk(u32 w) { return (w & 1) != 0; }
inline bool aa(u32 w) { return (w & 2) != 0; }
}  // namespace field

// The masks of rlwinm and its kin by MB * 32 + ME, i.e. (word >> 1) & 0x3FF:
// bits MB to ME (bit 0 the most significant), wrapping when MB > ME.
struct RotateMasks {
  u32 mask[1024];
  constexpr RotateMasks() : mask() {
    for (u32 mb = 0; mb < 32; ++mb)
      for (u32 me = 0; me < 32; ++me) mask[mb * 32 + me] = ppc::rotate_mask(mb, me);
  }
};
inline constexpr RotateMasks kRotateMasks;
inline u32 rotate_mask(u32 w) { return kRotateMasks.mask[(w >> 1) & 0x3FF]; }

// The immediate the execution of `op` reads: the shifted immediate of the
// "s" forms, the unsigned one of the logical and unsigned-compare forms, the
// rotate mask, the branch target of b and bc at pc, and the sign-extended
// 16-bit immediate of everything else (unused where there is none).
template <Op op>
u32 immediate(u32 w, u32 pc) {
  if constexpr (op == Op::addis || op == Op::oris || op == Op::xoris || op == Op::andis_rc) {
    return w << 16;
  } else if constexpr (op == Op::ori || op == Op::xori || op == Op::andi_rc || op == Op::cmpli) {
    return field::uimm(w);
  } else if constexpr (op == Op::rlwinm || op == Op::rlwnm || op == Op::rlwimi) {
    return rotate_mask(w);
  } else if constexpr (op == Op::b) {
    const u32 target = u32(i32(w << 6) >> 6) & ~3u;
    return field::aa(w) ? target : target + pc;
  } else if constexpr (op == Op::bc) {
    const u32 target = field::simm(w & 0xFFFC);
    return field::aa(w) ? target : target + pc;
  } else {
    return field::simm(w);
  }
}

struct Insn {
  u32 raw = 0;  // the word as it lies in guest memory, big-endian
  u32 imm = 0;  // immediate<op>
  // In the decoded cache: the handler (below); a slot never filled is all
  // zero and matches only the word 0, which is no instruction.
  u16 handler = 0;
  u8 d = 0;  // field::d
  u8 a = 0;  // field::a
  u8 b = 0;  // field::b

  u32 word() const { return __builtin_bswap32(raw); }
};
static_assert(sizeof(Insn) == 16, "the run loop indexes the decoded cache by RAM offset * 4");

// The word as the host reads the guest's big-endian bytes, without the swap.
inline u32 raw_word(const u8* p) {
  u32 raw;
  std::memcpy(&raw, p, 4);
  return raw;
}

// Common forms: the words of an instruction with (word & mask) == value.
// Each has a handler of its own, in which `fixed` makes those bits
// constants, so that the tests on them drop out: record, overflow and link
// bits clear, a compare into CR0, the usual branch conditions, addi of 0.
#define KORV_PPC_FORMS(X)                                                       \
  X(rlwinm_plain, rlwinm, 0x00000001, 0) X(or_plain, or_, 0x00000001, 0)        \
  X(and_plain, and_, 0x00000001, 0) X(slw_plain, slw, 0x00000001, 0)            \
  X(srawi_plain, srawi, 0x00000001, 0) X(extsh_plain, extsh, 0x00000001, 0)     \
  X(extsb_plain, extsb, 0x00000001, 0) X(add_plain, add, 0x00000401, 0)         \
  X(subf_plain, subf, 0x00000401, 0) X(neg_plain, neg, 0x00000401, 0)           \
  X(subfe_plain, subfe, 0x00000401, 0) X(adde_plain, adde, 0x00000401, 0)       \
  X(mullw_plain, mullw, 0x00000401, 0) X(mulhwu_plain, mulhwu, 0x00000401, 0)   \
  X(divw_plain, divw, 0x00000401, 0) X(divwu_plain, divwu, 0x00000401, 0)       \
  X(cmp_cr0, cmp, 0x03800000, 0) X(cmpl_cr0, cmpl, 0x03800000, 0)               \
  X(cmpi_cr0, cmpi, 0x03800000, 0) X(cmpli_cr0, cmpli, 0x03800000, 0)           \
  X(bt, bc, 0x03E00001, 12u << 21) X(bf, bc, 0x03E00001, 4u << 21)              \
  X(bdnz, bc, 0x03E00001, 16u << 21) X(b_plain, b, 0x00000001, 0)               \
  X(bl, b, 0x00000001, 1) X(blr, bclr, 0x03E00001, 20u << 21) X(li, addi, 0x001F0000, 0)

struct FormInfo {
  Op op;
  u32 mask;
  u32 value;
};
inline constexpr FormInfo kForms[] = {
#define KORV_PPC_FORM_INFO(name, op, mask, value) {Op::op, mask, value},
    KORV_PPC_FORMS(KORV_PPC_FORM_INFO)
#undef KORV_PPC_FORM_INFO
};

// Handlers: 0 for the word 0 (see Insn), then the instructions by Op, then
// the forms.
inline constexpr u32 kFirstFormHandler = u32(Op::unimplemented) + 2;
inline constexpr u32 kHandlerCount = kFirstFormHandler + std::size(kForms);

// The Insn of a word of the form (mask, value), with those bits as constants.
template <u32 kMask, u32 kValue>
Insn fixed(Insn in) {
  in.raw = (in.raw & ~__builtin_bswap32(kMask)) | __builtin_bswap32(kValue);
  if constexpr ((kMask & 0x03E00000) == 0x03E00000) in.d = u8(field::d(kValue));
  if constexpr ((kMask & 0x001F0000) == 0x001F0000) in.a = u8(field::a(kValue));
  if constexpr ((kMask & 0x0000F800) == 0x0000F800) in.b = u8(field::b(kValue));
  return in;
}

template <Op op>
Insn make_insn(u32 w, u32 pc) {
  Insn in;
  in.raw = __builtin_bswap32(w);
  in.imm = immediate<op>(w, pc);
  in.handler = u16(u32(op) + 1);
  in.d = u8(field::d(w));
  in.a = u8(field::a(w));
  in.b = u8(field::b(w));
  return in;
}

// The decode visitor that takes a word apart at pc, with the handler of its
// form when it has one.
struct InsnMaker {
  u32 pc;
  template <Op op>
  Insn on(u32 w) const {
    Insn in = make_insn<op>(w, pc);
    for (u32 i = 0; i < std::size(kForms); ++i)
      if (kForms[i].op == op && (w & kForms[i].mask) == kForms[i].value) {
        in.handler = u16(kFirstFormHandler + i);
        break;
      }
    return in;
  }
};

// The Insn of the word w at pc.
[[gnu::noinline]] inline Insn decode_insn(u32 w, u32 pc) { return decode(w, InsnMaker{pc}); }

}  // namespace korv::ppc
