// The decoder against binutils: for every implemented instruction form, with
// its record, overflow, link and absolute variants, words with random
// fields decode to the same instruction and operands (read with the
// interpreter's own field helpers) as powerpc-linux-gnu-objdump shows; forms
// left out stop with the unimplemented-instruction text.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "ppc/interp_exec.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::ppc {
namespace {

// Shared by both sides: objdump gets it as the load address, and operand_values gets kBase + 4 * i
// as pc. Relative branch targets agree only while the two match. The expected text in the second
// test spells the same address out, so it has to change along with this.
constexpr u32 kBase = 0x80003000;

// What an instruction word decodes to.
struct OpOf {
  // decode calls this with the instruction it chose as the template argument; the word itself is
  // not needed, so the result shows the decoder's choice and nothing else.
  template <Op op>
  Op on(u32) const {
    return op;
  }
};
Op op_of(u32 word) { return decode(word, OpOf{}); }

// How an operand is shown, read from the word with the interpreter's fields.
enum class Shown {
  // Several kinds read the same bits but record how objdump prints them. disp and qdisp each yield
  // two values, the offset and then rA. zero and minus_one read nothing: they stand for constants
  // that objdump prints and that none of the varied fields supply.
  gpr_d, gpr_a, gpr_b, fpr_d, fpr_a, fpr_b, fpr_c, crf_d, crf_s, crb_d, crb_a, crb_b, num_d, num_a, num_b,
  num_c, num_me, simm, uimm, disp, qdisp, l_bit, bd, li, spr, crm, fm, sr, w_d, i_d, w_x, i_x, imm4, zero,
  minus_one,
};

// A word is base | (random & vary), so bits in neither stay 0; that is how reserved fields are
// kept clear. The operands are listed in the order objdump prints them, which often differs from
// the order of the fields in the word. check names the rule that random fields must meet to make a
// valid instruction.
struct Form {
  Op op;
  u32 base;
  u32 vary;  // the bits that get random values, variant bits included
  std::vector<Shown> operands;
  enum Check { any, update_load, update_store, load_multiple, branch_bo, ctr_bo, time_base } check = any;
};

// These masks cover the same bits the field helpers read. I16 overlaps B and C, so a form uses
// either the immediate or the registers.
constexpr u32 D = 0x03E00000, A = 0x001F0000, B = 0x0000F800, C = 0x000007C0, I16 = 0xFFFF, RC = 1, OE = 0x400;
// CRFD and L lie inside D: bits 23-25 and bit 21. Bit 22 belongs to neither, so the compares leave
// it 0.
constexpr u32 CRFD = 0x03800000, CRFS = 0x001C0000, L = 0x00200000;

// The primary opcode fills the top six bits, so the result leaves the low 26 free for fields.
u32 primary(u32 p) { return p << 26; }
// The extended opcode starts at bit 1, just above Rc: x(31, 266) is 0x7C000214, the base of add.
// For arithmetic with an overflow variant xo must stay below 512, because bit 10 is OE.
u32 x(u32 p, u32 xo) { return (p << 26) | (xo << 1); }
// Same arithmetic as x, but for forms whose extended opcode has only five bits. xo must stay below
// 32, since bits 6-10 hold frC.
u32 a5(u32 p, u32 xo) { return (p << 26) | (xo << 1); }

using S = Shown;

// One row per instruction, or one loop over instructions that share fields and operand order. A
// new instruction needs its row here to be tested, with the operand list written as objdump prints
// it.
std::vector<Form> forms() {
  std::vector<Form> f;
  // check defaults to any, so only rows with a constraint on their fields name one.
  auto add = [&](Op op, u32 base, u32 vary, std::vector<Shown> operands, Form::Check check = Form::any) {
    f.push_back({op, base, vary, std::move(operands), check});
  };
  // Integer immediate.
  add(Op::twi, primary(3), D | A | I16, {S::num_d, S::gpr_a, S::simm});
  add(Op::mulli, primary(7), D | A | I16, {S::gpr_d, S::gpr_a, S::simm});
  add(Op::subfic, primary(8), D | A | I16, {S::gpr_d, S::gpr_a, S::simm});
  // L is printed as an operand of its own, between the CR field and rA; both of its values are
  // tried.
  add(Op::cmpli, primary(10), CRFD | L | A | I16, {S::crf_d, S::l_bit, S::gpr_a, S::uimm});
  add(Op::cmpi, primary(11), CRFD | L | A | I16, {S::crf_d, S::l_bit, S::gpr_a, S::simm});
  add(Op::addic, primary(12), D | A | I16, {S::gpr_d, S::gpr_a, S::simm});
  add(Op::addic_rc, primary(13), D | A | I16, {S::gpr_d, S::gpr_a, S::simm});
  add(Op::addi, primary(14), D | A | I16, {S::gpr_d, S::gpr_a, S::simm});
  add(Op::addis, primary(15), D | A | I16, {S::gpr_d, S::gpr_a, S::simm});
  // The logical immediates write rA and read the register in the D field, so rA is printed first.
  // The names of andi_rc and andis_rc must already carry their dot, because mnemonic adds none for
  // these opcodes.
  for (auto [op, p] : {std::pair{Op::ori, 24u}, {Op::oris, 25u}, {Op::xori, 26u}, {Op::xoris, 27u},
                       {Op::andi_rc, 28u}, {Op::andis_rc, 29u}})
    add(op, primary(p), D | A | I16, {S::gpr_a, S::gpr_d, S::uimm});
  // Rotates.
  add(Op::rlwimi, primary(20), 0x03FFFFFF, {S::gpr_a, S::gpr_d, S::num_b, S::num_c, S::num_me});
  add(Op::rlwinm, primary(21), 0x03FFFFFF, {S::gpr_a, S::gpr_d, S::num_b, S::num_c, S::num_me});
  // The shift amount is a register here, not a number as in rlwinm, though both come from the same
  // five bits.
  add(Op::rlwnm, primary(23), 0x03FFFFFF, {S::gpr_a, S::gpr_d, S::gpr_b, S::num_c, S::num_me});
  // Branches.
  add(Op::bc, primary(16), D | A | 0xFFFF, {S::num_d, S::crb_a, S::bd}, Form::branch_bo);
  // All 26 low bits vary, so AA and LK are covered too and the names b, bl, ba and bla all occur.
  add(Op::b, primary(18), 0x03FFFFFF, {S::li});
  // The trailing 0 is an operand objdump prints from bits that this row leaves clear.
  add(Op::bclr, x(19, 16), D | A | RC, {S::num_d, S::crb_a, S::zero}, Form::branch_bo);
  add(Op::bcctr, x(19, 528), D | A | RC, {S::num_d, S::crb_a, S::zero}, Form::ctr_bo);
  // Nothing varies, so the random words all equal the base word. Bit 1 is part of the fixed
  // encoding.
  add(Op::sc, primary(17) | 2, 0, {S::zero});
  add(Op::rfi, x(19, 50), 0, {});
  add(Op::isync, x(19, 150), 0, {});
  // Condition register.
  add(Op::mcrf, x(19, 0), CRFD | CRFS, {S::crf_d, S::crf_s});
  // The operands are CR bit numbers from 0 to 31, which objdump prints as field and bit;
  // parse_operands turns them back into numbers.
  for (auto [op, xo] : {std::pair{Op::crnor, 33u}, {Op::crandc, 129u}, {Op::crxor, 193u}, {Op::crnand, 225u},
                        {Op::crand, 257u}, {Op::creqv, 289u}, {Op::crorc, 417u}, {Op::cror, 449u}})
    add(op, x(19, xo), D | A | B, {S::crb_d, S::crb_a, S::crb_b});
  add(Op::mfcr, x(31, 19), D, {S::gpr_d, S::minus_one});
  // The mask 0x000FF000 is the eight-bit field choice in bits 12-19, printed before the source
  // register.
  add(Op::mtcrf, x(31, 144), D | 0x000FF000, {S::crm, S::gpr_d});
  add(Op::mcrxr, x(31, 512), CRFD, {S::crf_d});
  // Integer loads and stores.
  for (auto [op, p] : {std::pair{Op::lwz, 32u}, {Op::lbz, 34u}, {Op::lhz, 40u}, {Op::lha, 42u}})
    add(op, primary(p), D | A | I16, {S::gpr_d, S::disp});
  // Update loads write both rD and rA, so words with rA equal to rD, or rA 0, are not valid and
  // must not be generated.
  for (auto [op, p] : {std::pair{Op::lwzu, 33u}, {Op::lbzu, 35u}, {Op::lhzu, 41u}, {Op::lhau, 43u}})
    add(op, primary(p), D | A | I16, {S::gpr_d, S::disp}, Form::update_load);
  for (auto [op, p] : {std::pair{Op::stw, 36u}, {Op::stb, 38u}, {Op::sth, 44u}})
    add(op, primary(p), D | A | I16, {S::gpr_d, S::disp});
  // A store does not write rD, so only rA = 0 has to be avoided.
  for (auto [op, p] : {std::pair{Op::stwu, 37u}, {Op::stbu, 39u}, {Op::sthu, 45u}})
    add(op, primary(p), D | A | I16, {S::gpr_d, S::disp}, Form::update_store);
  // The load fills rD up to r31, so rA must lie below rD to stay out of that range, or be 0.
  add(Op::lmw, primary(46), D | A | I16, {S::gpr_d, S::disp}, Form::load_multiple);
  add(Op::stmw, primary(47), D | A | I16, {S::gpr_d, S::disp});
  for (auto [op, xo] : {std::pair{Op::lwzx, 23u}, {Op::lbzx, 87u}, {Op::lhzx, 279u}, {Op::lhax, 343u},
                        {Op::lwbrx, 534u}, {Op::lhbrx, 790u}})
    add(op, x(31, xo), D | A | B, {S::gpr_d, S::gpr_a, S::gpr_b});
  add(Op::lwarx, x(31, 20), D | A | B, {S::gpr_d, S::gpr_a, S::gpr_b, S::zero});
  for (auto [op, xo] : {std::pair{Op::lwzux, 55u}, {Op::lbzux, 119u}, {Op::lhzux, 311u}, {Op::lhaux, 375u}})
    add(op, x(31, xo), D | A | B, {S::gpr_d, S::gpr_a, S::gpr_b}, Form::update_load);
  for (auto [op, xo] : {std::pair{Op::stwx, 151u}, {Op::stbx, 215u}, {Op::sthx, 407u}, {Op::stwbrx, 662u},
                        {Op::sthbrx, 918u}})
    add(op, x(31, xo), D | A | B, {S::gpr_d, S::gpr_a, S::gpr_b});
  for (auto [op, xo] : {std::pair{Op::stwux, 183u}, {Op::stbux, 247u}, {Op::sthux, 439u}})
    add(op, x(31, xo), D | A | B, {S::gpr_d, S::gpr_a, S::gpr_b}, Form::update_store);
  // Bit 0 is fixed in the base and left out of vary, as the instruction has no form without it.
  // mnemonic therefore adds no dot, and op_name has to supply it.
  add(Op::stwcx_rc, x(31, 150) | 1, D | A | B, {S::gpr_d, S::gpr_a, S::gpr_b});
  // Cache, TLB and barriers.
  for (auto [op, xo] : {std::pair{Op::dcbst, 54u}, {Op::dcbtst, 246u}, {Op::dcbt, 278u}, {Op::dcbi, 470u},
                        {Op::icbi, 982u}, {Op::dcbz, 1014u}})
    add(op, x(31, xo), A | B, {S::gpr_a, S::gpr_b});
  add(Op::dcbf, x(31, 86), A | B, {S::gpr_a, S::gpr_b, S::zero});
  add(Op::dcbz_l, x(4, 1014), A | B, {S::gpr_a, S::gpr_b});
  add(Op::tlbie, x(31, 306), B, {S::gpr_b, S::zero});
  add(Op::sync, x(31, 598), 0, {S::zero});
  add(Op::eieio, x(31, 854), 0, {});
  add(Op::tlbsync, x(31, 566), 0, {});
  // XO arithmetic.
  for (auto [op, xo] : {std::pair{Op::add, 266u}, {Op::addc, 10u}, {Op::adde, 138u}, {Op::subf, 40u},
                        {Op::subfc, 8u}, {Op::subfe, 136u}, {Op::mullw, 235u}, {Op::divw, 491u},
                        {Op::divwu, 459u}})
    add(op, x(31, xo), D | A | B | OE | RC, {S::gpr_d, S::gpr_a, S::gpr_b});
  // These have no rB; its bits are not varied and stay 0.
  for (auto [op, xo] : {std::pair{Op::addme, 234u}, {Op::addze, 202u}, {Op::subfme, 232u}, {Op::subfze, 200u},
                        {Op::neg, 104u}})
    add(op, x(31, xo), D | A | OE | RC, {S::gpr_d, S::gpr_a});
  for (auto [op, xo] : {std::pair{Op::mulhw, 75u}, {Op::mulhwu, 11u}})
    add(op, x(31, xo), D | A | B | RC, {S::gpr_d, S::gpr_a, S::gpr_b});
  // Logical, shifts, counts, compares, traps.
  for (auto [op, xo] : {std::pair{Op::and_, 28u}, {Op::andc, 60u}, {Op::or_, 444u}, {Op::orc, 412u},
                        {Op::xor_, 316u}, {Op::nor, 124u}, {Op::nand, 476u}, {Op::eqv, 284u}, {Op::slw, 24u},
                        {Op::srw, 536u}, {Op::sraw, 792u}})
    add(op, x(31, xo), D | A | B | RC, {S::gpr_a, S::gpr_d, S::gpr_b});
  for (auto [op, xo] : {std::pair{Op::cntlzw, 26u}, {Op::extsh, 922u}, {Op::extsb, 954u}})
    add(op, x(31, xo), D | A | RC, {S::gpr_a, S::gpr_d});
  add(Op::srawi, x(31, 824), D | A | B | RC, {S::gpr_a, S::gpr_d, S::num_b});
  add(Op::cmp, x(31, 0), CRFD | L | A | B, {S::crf_d, S::l_bit, S::gpr_a, S::gpr_b});
  add(Op::cmpl, x(31, 32), CRFD | L | A | B, {S::crf_d, S::l_bit, S::gpr_a, S::gpr_b});
  add(Op::tw, x(31, 4), D | A | B, {S::num_d, S::gpr_a, S::gpr_b});
  // Special registers.
  add(Op::mfmsr, x(31, 83), D, {S::gpr_d});
  add(Op::mtmsr, x(31, 146), D, {S::gpr_d, S::zero});
  // A and B together hold the ten-bit register number with its two halves swapped, so every number
  // occurs, named or not.
  add(Op::mfspr, x(31, 339), D | A | B, {S::gpr_d, S::spr});
  add(Op::mtspr, x(31, 467), D | A | B, {S::spr, S::gpr_d});
  // Needs its own rule, because random numbers would hardly ever hit the two time-base registers.
  add(Op::mftb, x(31, 371), D | A | B, {S::gpr_d, S::spr}, Form::time_base);
  // Only four bits vary: there are 16 segment registers, and the fifth bit of the A field stays
  // clear.
  add(Op::mfsr, x(31, 595), D | 0x000F0000, {S::gpr_d, S::sr});
  add(Op::mtsr, x(31, 210), D | 0x000F0000, {S::sr, S::gpr_d});
  add(Op::mfsrin, x(31, 659), D | B, {S::gpr_d, S::gpr_b});
  add(Op::mtsrin, x(31, 242), D | B, {S::gpr_d, S::gpr_b});
  // Floating-point loads and stores.
  for (auto [op, p] : {std::pair{Op::lfs, 48u}, {Op::lfd, 50u}, {Op::stfs, 52u}, {Op::stfd, 54u}})
    add(op, primary(p), D | A | I16, {S::fpr_d, S::disp});
  // The loads among these use the store rule as well: their target is a floating-point register,
  // which cannot collide with rA.
  for (auto [op, p] : {std::pair{Op::lfsu, 49u}, {Op::lfdu, 51u}, {Op::stfsu, 53u}, {Op::stfdu, 55u}})
    add(op, primary(p), D | A | I16, {S::fpr_d, S::disp}, Form::update_store);
  for (auto [op, xo] : {std::pair{Op::lfsx, 535u}, {Op::lfdx, 599u}, {Op::stfsx, 663u}, {Op::stfdx, 727u},
                        {Op::stfiwx, 983u}})
    add(op, x(31, xo), D | A | B, {S::fpr_d, S::gpr_a, S::gpr_b});
  for (auto [op, xo] : {std::pair{Op::lfsux, 567u}, {Op::lfdux, 631u}, {Op::stfsux, 695u}, {Op::stfdux, 759u}})
    add(op, x(31, xo), D | A | B, {S::fpr_d, S::gpr_a, S::gpr_b}, Form::update_store);
  // Quantized loads and stores.
  for (auto [op, p] : {std::pair{Op::psq_l, 56u}, {Op::psq_st, 60u}})
    add(op, primary(p), D | A | 0xFFFF, {S::fpr_d, S::qdisp, S::w_d, S::i_d});
  for (auto [op, p] : {std::pair{Op::psq_lu, 57u}, {Op::psq_stu, 61u}})
    add(op, primary(p), D | A | 0xFFFF, {S::fpr_d, S::qdisp, S::w_d, S::i_d}, Form::update_store);
  // 0x780 covers W at bit 10 and the GQR index at bits 7-9. Bit 0 is not varied here.
  for (auto [op, xo] : {std::pair{Op::psq_lx, 6u}, {Op::psq_stx, 7u}})
    add(op, x(4, xo), D | A | B | 0x780, {S::fpr_d, S::gpr_a, S::gpr_b, S::w_x, S::i_x});
  for (auto [op, xo] : {std::pair{Op::psq_lux, 38u}, {Op::psq_stux, 39u}})
    add(op, x(4, xo), D | A | B | 0x780, {S::fpr_d, S::gpr_a, S::gpr_b, S::w_x, S::i_x}, Form::update_store);
  // Floating point, opcodes 59 and 63.
  for (auto [p, ops] : {std::pair{59u, std::vector<std::pair<Op, u32>>{{Op::fdivs, 18}, {Op::fsubs, 20},
                                                                      {Op::fadds, 21}}},
                        {63u, {{Op::fdiv, 18}, {Op::fsub, 20}, {Op::fadd, 21}}}})
    for (auto [op, xo] : ops) add(op, a5(p, xo), D | A | B | RC, {S::fpr_d, S::fpr_a, S::fpr_b});
  // The second factor of a multiply is frC, in bits 6-10; the frB bits stay 0.
  add(Op::fmuls, a5(59, 25), D | A | C | RC, {S::fpr_d, S::fpr_a, S::fpr_c});
  add(Op::fmul, a5(63, 25), D | A | C | RC, {S::fpr_d, S::fpr_a, S::fpr_c});
  // frC is printed before frB, matching the reading a * c + b, although frB holds the higher bits
  // of the word.
  for (auto [op, base] : {std::pair{Op::fmsubs, a5(59, 28)}, {Op::fmadds, a5(59, 29)}, {Op::fnmsubs, a5(59, 30)},
                          {Op::fnmadds, a5(59, 31)}, {Op::fmsub, a5(63, 28)}, {Op::fmadd, a5(63, 29)},
                          {Op::fnmsub, a5(63, 30)}, {Op::fnmadd, a5(63, 31)}, {Op::fsel, a5(63, 23)}})
    add(op, base, D | A | B | C | RC, {S::fpr_d, S::fpr_a, S::fpr_c, S::fpr_b});
  // The two scalar estimates are printed with a trailing 0, which the paired ps_res and ps_rsqrte
  // further down do not have.
  add(Op::fres, a5(59, 24), D | B | RC, {S::fpr_d, S::fpr_b, S::zero});
  add(Op::frsqrte, a5(63, 26), D | B | RC, {S::fpr_d, S::fpr_b, S::zero});
  for (auto [op, xo] : {std::pair{Op::frsp, 12u}, {Op::fctiw, 14u}, {Op::fctiwz, 15u}, {Op::fneg, 40u},
                        {Op::fmr, 72u}, {Op::fnabs, 136u}, {Op::fabs, 264u}})
    add(op, x(63, xo), D | B | RC, {S::fpr_d, S::fpr_b});
  add(Op::fcmpu, x(63, 0), CRFD | A | B, {S::crf_d, S::fpr_a, S::fpr_b});
  add(Op::fcmpo, x(63, 32), CRFD | A | B, {S::crf_d, S::fpr_a, S::fpr_b});
  add(Op::mffs, x(63, 583), D | RC, {S::fpr_d});
  // 0x01FE0000 is the eight-bit field mask in bits 17-24; the bits on either side of it stay 0.
  add(Op::mtfsf, x(63, 711), 0x01FE0000 | B | RC, {S::fm, S::fpr_b});
  add(Op::mtfsfi, x(63, 134), CRFD | 0xF000 | RC, {S::crf_d, S::imm4});
  add(Op::mtfsb0, x(63, 70), D | RC, {S::num_d});
  add(Op::mtfsb1, x(63, 38), D | RC, {S::num_d});
  add(Op::mcrfs, x(63, 64), CRFD | CRFS, {S::crf_d, S::crf_s});
  // Paired singles.
  for (auto [op, xo] : {std::pair{Op::ps_div, 18u}, {Op::ps_sub, 20u}, {Op::ps_add, 21u}})
    add(op, a5(4, xo), D | A | B | RC, {S::fpr_d, S::fpr_a, S::fpr_b});
  for (auto [op, xo] : {std::pair{Op::ps_mul, 25u}, {Op::ps_muls0, 12u}, {Op::ps_muls1, 13u}})
    add(op, a5(4, xo), D | A | C | RC, {S::fpr_d, S::fpr_a, S::fpr_c});
  for (auto [op, xo] : {std::pair{Op::ps_sel, 23u}, {Op::ps_msub, 28u}, {Op::ps_madd, 29u}, {Op::ps_nmsub, 30u},
                        {Op::ps_nmadd, 31u}, {Op::ps_sum0, 10u}, {Op::ps_sum1, 11u}, {Op::ps_madds0, 14u},
                        {Op::ps_madds1, 15u}})
    add(op, a5(4, xo), D | A | B | C | RC, {S::fpr_d, S::fpr_a, S::fpr_c, S::fpr_b});
  for (auto [op, xo] : {std::pair{Op::ps_res, 24u}, {Op::ps_rsqrte, 26u}})
    add(op, a5(4, xo), D | B | RC, {S::fpr_d, S::fpr_b});
  for (auto [op, xo] : {std::pair{Op::ps_neg, 40u}, {Op::ps_mr, 72u}, {Op::ps_nabs, 136u}, {Op::ps_abs, 264u}})
    add(op, x(4, xo), D | B | RC, {S::fpr_d, S::fpr_b});
  for (auto [op, xo] : {std::pair{Op::ps_merge00, 528u}, {Op::ps_merge01, 560u}, {Op::ps_merge10, 592u},
                        {Op::ps_merge11, 624u}})
    add(op, x(4, xo), D | A | B | RC, {S::fpr_d, S::fpr_a, S::fpr_b});
  for (auto [op, xo] : {std::pair{Op::ps_cmpu0, 0u}, {Op::ps_cmpo0, 32u}, {Op::ps_cmpu1, 64u}, {Op::ps_cmpo1, 96u}})
    add(op, x(4, xo), CRFD | A | B, {S::crf_d, S::fpr_a, S::fpr_b});
  return f;
}

// The operand values objdump shows, in its order.
std::vector<long long> operand_values(const Form& form, u32 w, u32 pc) {
  std::vector<long long> v;
  for (Shown s : form.operands) {
    switch (s) {
      case S::gpr_d: case S::fpr_d: case S::num_d: case S::crb_d: v.push_back(field::d(w)); break;
      case S::gpr_a: case S::fpr_a: case S::num_a: case S::crb_a: v.push_back(field::a(w)); break;
      case S::gpr_b: case S::fpr_b: case S::num_b: case S::crb_b: v.push_back(field::b(w)); break;
      case S::fpr_c: case S::num_c: v.push_back(field::c(w)); break;
      case S::num_me: v.push_back(field::me(w)); break;
      case S::crf_d: v.push_back(field::crf_d(w)); break;
      case S::crf_s: v.push_back(field::crf_s(w)); break;
      // The cast to i32 matters: 0xFFFF must widen to -1 to match objdump's signed text, whereas
      // the u32 would widen to 4294967295.
      case S::simm: v.push_back(i32(field::simm(w))); break;
      case S::uimm: v.push_back(field::uimm(w)); break;
      // objdump prints 8(r3), which parse_operands splits into two numbers, so two values are
      // pushed.
      case S::disp: v.push_back(i32(field::simm(w))); v.push_back(field::a(w)); break;
      case S::qdisp: v.push_back(i32(w << 20) >> 20); v.push_back(field::a(w)); break;
      case S::l_bit: v.push_back((w >> 21) & 1); break;
      // Targets stay unsigned, as objdump prints addresses, and the sum wraps at 32 bits. The mask
      // 0xFFFC drops AA and LK before the sign extension.
      case S::bd: v.push_back(u32(field::simm(w & 0xFFFC) + (field::aa(w) ? 0 : pc))); break;
      // For 0x4BFFFFFC the shifts leave -4, and at pc 0x80003000 the target is 0x80002FFC. With AA
      // set the offset itself is the address.
      case S::li: v.push_back(u32((u32(i32(w << 6) >> 6) & ~3u) + (field::aa(w) ? 0 : pc))); break;
      // The low half of the number sits in the upper field: 268 is stored as 12 in bits 16-20 and
      // 8 in bits 11-15.
      case S::spr: v.push_back(((w >> 16) & 31) | (((w >> 11) & 31) << 5)); break;
      case S::crm: v.push_back((w >> 12) & 0xFF); break;
      case S::fm: v.push_back((w >> 17) & 0xFF); break;
      case S::sr: v.push_back((w >> 16) & 15); break;
      case S::w_d: v.push_back((w >> 15) & 1); break;
      case S::i_d: v.push_back((w >> 12) & 7); break;
      case S::w_x: v.push_back((w >> 10) & 1); break;
      case S::i_x: v.push_back((w >> 7) & 7); break;
      case S::imm4: v.push_back((w >> 12) & 0xF); break;
      case S::zero: v.push_back(0); break;
      case S::minus_one: v.push_back(-1); break;
    }
  }
  return v;
}

std::string mnemonic(const Form& form, u32 w) {
  std::string name(op_name(form.op));
  switch (form.op) {
    // Branches use bits 0 and 1 for LK and AA, so they are named here before the Rc rule could
    // read bit 0 as a dot.
    case Op::b: case Op::bc: return name + (field::lk(w) ? "l" : "") + (field::aa(w) ? "a" : "");
    case Op::bclr: case Op::bcctr: return name + (field::lk(w) ? "l" : "");
    default: break;
  }
  // OE and Rc exist in the rotates and the X, XO and A forms only.
  const u32 p = form.base >> 26;
  // In the immediate forms bit 0 belongs to the immediate and is part of vary; without this return
  // an lwz with an odd displacement would gain a dot.
  if (p != 4 && p != 19 && p != 20 && p != 21 && p != 23 && p != 31 && p != 59 && p != 63) return name;
  // The opcode test is needed because bit 10 also lies inside frC and the rotate fields, where it
  // says nothing about overflow.
  if (p == 31 && (form.vary & OE)) name += field::oe(w) ? "o" : "";
  if (form.vary & RC) name += field::rc(w) ? "." : "";
  return name;
}

// objdump's operand text as numbers: registers by number, CR bits as
// 4 * field + bit, immediates and addresses as they are.
std::optional<std::vector<long long>> parse_operands(const std::string& text) {
  std::vector<long long> v;
  // Splits at commas and parentheses, so "r3,8(r4)" gives r3, 8 and r4. Empty text gives no
  // tokens, which matches forms without operands.
  static const std::regex token(R"(([^,()]+))");
  static const std::regex cr_bit(R"((?:4\*cr([0-7])\+)?(lt|gt|eq|so|un))");
  static const std::regex reg(R"([rf]([0-9]+)|cr([0-7]))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it) {
    const std::string t = it->str();
    std::smatch m;
    if (std::regex_match(t, m, cr_bit)) {
      const std::string bit = m[2];
      // so and un are two names of the same bit, 3. With the prefix, 4*cr2+eq becomes 4 * 2 + 2 =
      // 10; without it the field is 0.
      const long long n = bit == "lt" ? 0 : bit == "gt" ? 1 : bit == "eq" ? 2 : 3;
      v.push_back((m[1].matched ? 4 * std::stoll(m[1]) : 0) + n);
    } else if (std::regex_match(t, m, reg)) {
      // Only one of the two groups takes part in a match: the first for r and f registers, the
      // second for CR fields.
      v.push_back(std::stoll(m[1].matched ? m[1].str() : m[2].str()));
    } else {
      char* end = nullptr;
      // Base 0 accepts both decimal and 0x numbers, with a sign.
      const long long n = std::strtoll(t.c_str(), &end, 0);
      // A token that is not wholly a number makes the whole text unreadable, and the caller counts
      // that as a mismatch.
      if (end == t.c_str() || *end != '\0') return std::nullopt;
      v.push_back(n);
    }
  }
  return v;
}

struct Disassembled {
  std::string mnemonic;
  std::string operands;
};

// Disassembles the words as loaded at kBase; nothing when objdump is absent.
std::optional<std::vector<Disassembled>> objdump(const std::vector<u32>& words) {
#if defined(_WIN32)
  return std::nullopt;
#else
  // Looks for the tool first, so that a machine without it skips the comparison and does not fail
  // it.
  if (std::system("command -v powerpc-linux-gnu-objdump > /dev/null 2>&1") != 0) return std::nullopt;
  // The process id keeps test processes running at the same time out of each other's directory.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / fmt::format("korv-decode-{}", ::getpid());
  std::filesystem::create_directories(dir);
  const std::filesystem::path bin = dir / "words.bin";
  {
    // The inner scope closes the stream, so the bytes are on disk before objdump opens the file.
    std::ofstream out(bin, std::ios::binary);
    for (u32 w : words) {
      // Most significant byte first whatever the host, to agree with -EB below.
      const char bytes[4] = {char(w >> 24), char(w >> 16), char(w >> 8), char(w)};
      out.write(bytes, 4);
    }
  }
  // 750cl adds the paired-single instructions, and raw turns off the simplified mnemonics, so that
  // addi is not shown as li. The names then match op_name.
  const std::string command = fmt::format(
      "powerpc-linux-gnu-objdump -D -b binary -m powerpc:common -EB -M 750cl,any,raw --adjust-vma={:#x} '{}'", kBase,
      bin.string());
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return std::nullopt;
  // Keyed by address, so an output line that does not parse cannot shift the words after it.
  std::map<u32, Disassembled> by_address;
  // Captures the address, skips the four bytes, and takes the mnemonic and the operands, which
  // must not contain spaces.
  static const std::regex line(R"(^\s*([0-9a-f]+):\s+(?:[0-9a-f]{2} ){4}\s*(\S+)\s*(\S*)\s*$)");
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    std::string text(buffer);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    std::smatch m;
    if (std::regex_match(text, m, line)) by_address[u32(std::stoul(m[1], nullptr, 16))] = {m[2], m[3]};
  }
  ::pclose(pipe);
  std::filesystem::remove_all(dir);
  std::vector<Disassembled> shown;
  // Keeps one entry per input word, in order. An address that had no parsed line yields an empty
  // entry, which fails the name comparison in the first test.
  for (u32 i = 0; i < words.size(); ++i) shown.push_back(by_address[kBase + 4 * i]);
  return shown;
#endif
}

// The BO values whose z bits are clear: 0000y 0001y 001zy 0100y 0101y 011zy
// 1z00y 1z01y 1z1zz.
bool valid_bo(u32 bo) { return bo <= 5 || (bo >= 8 && bo <= 13) || (bo >= 16 && bo <= 20); }

// A word of the form with random fields that satisfy its validity rule.
u32 random_word(const Form& form, std::mt19937& rng) {
  // Draws until the fields satisfy the rule; the break in a case leaves only the switch, so the
  // loop tries again.
  for (;;) {
    const u32 w = form.base | (u32(rng()) & form.vary);
    const u32 d = field::d(w), a = field::a(w);
    switch (form.check) {
      case Form::any: return w;
      case Form::update_load: if (a != 0 && a != d) return w; break;
      case Form::update_store: if (a != 0) return w; break;
      // lmw with rD 29 loads r29 to r31, so rA 28 is accepted and rA 30 is drawn again.
      case Form::load_multiple: if (a < d || a == 0) return w; break;
      // Binutils shows the other BO values as data; bcctr needs the
      // "no CTR" bit.
      case Form::branch_bo: if (valid_bo(d)) return w; break;
      // Bit 4 of BO is the "no CTR" bit: 20 passes, while 16 is a valid BO but would count down
      // CTR, the register holding the target.
      case Form::ctr_bo: if (valid_bo(d) && (d & 4)) return w; break;
      // Binutils knows only TBL and TBU.
      case Form::time_base: {
        // Joins the swapped halves; only 2 of 1024 values would pass, so the next lines build one
        // instead of drawing again.
        const u32 tbr = ((w >> 16) & 31) | (((w >> 11) & 31) << 5);
        if (tbr == 268 || tbr == 269) return w;
        // Clears both halves and writes 12 and 8, which is 256 + 12 = 268. The random bit 16 turns
        // the 12 into 13 and so gives 269 about half the time; rD keeps its random value.
        return (w & ~0x001FF800u) | (12u << 16) | (8u << 11) | (u32(rng()) & (1u << 16));
      }
    }
  }
}

// Builds all the words first and disassembles them in a single objdump run, then checks each for
// the same instruction, the same name and the same operands.
TEST(DecodeObjdump, EveryFormMatchesBinutils) {
  const std::vector<Form> all = forms();
  // The fixed seed gives the same words on every run, so a failure can be repeated. A row inserted
  // into the table changes the random words of all rows after it.
  std::mt19937 rng(20240611);
  std::vector<u32> words;
  // Runs parallel to words and points into all, which must therefore outlive it and stay
  // unchanged.
  std::vector<const Form*> of;
  for (const Form& form : all) {
    // The base word (all fields 0, every variant bit clear) where it is a
    // valid form, and random ones.
    if (form.check == Form::any || form.check == Form::branch_bo) {
      // The other forms mostly exclude the base word by their own rule: the update forms need a
      // nonzero rA, and bcctr needs a BO bit that is clear here.
      words.push_back(form.base);
      of.push_back(&form);
    }
    for (int i = 0; i < 40; ++i) {
      words.push_back(random_word(form, rng));
      of.push_back(&form);
    }
  }
  const auto shown = objdump(words);
  // Without objdump there is nothing to compare against, so the decoder goes unchecked here as
  // well.
  if (!shown) GTEST_SKIP() << "powerpc-linux-gnu-objdump is not installed";
  int failures = 0;
  // Stops after 20 mismatches, since one wrong table row can produce dozens.
  for (u32 i = 0; i < words.size() && failures < 20; ++i) {
    const u32 w = words[i];
    const Form& form = *of[i];
    const std::string context = fmt::format("{:08X}: {} {}", w, (*shown)[i].mnemonic, (*shown)[i].operands);
    const bool same_op = op_of(w) == form.op;
    const bool same_name = (*shown)[i].mnemonic == mnemonic(form, w);
    const auto theirs = parse_operands((*shown)[i].operands);
    // The index must be the word's place in the list, because the pc for branch targets is derived
    // from it. Unreadable operand text counts as different.
    const bool same_operands = theirs && *theirs == operand_values(form, w, kBase + 4 * i);
    if (!same_op || !same_name || !same_operands) {
      ++failures;
      ADD_FAILURE() << context << " decoded as " << op_name(op_of(w)) << ", expected " << mnemonic(form, w) << " "
                    << fmt::format("{}", fmt::join(operand_values(form, w, kBase + 4 * i), ","));
    }
  }
}

TEST(DecodeObjdump, FormsLeftOutAreUnimplemented) {
  std::mt19937 rng(7);
  std::vector<u32> words;
  // Whole primary opcodes that the decoder does not implement; the low 26 bits are random, since
  // none of them should matter.
  for (u32 p : {0u, 1u, 2u, 5u, 6u, 9u, 22u, 30u, 58u, 62u})
    for (int i = 0; i < 8; ++i) words.push_back(primary(p) | (u32(rng()) & 0x03FFFFFF));
  // Pairs of fixed bits and varied fields, as in Form, but without operands because only the
  // rejection is tested.
  const std::pair<u32, u32> left_out[] = {
      {a5(59, 22), D | B | RC},        // fsqrts
      {a5(63, 22), D | B | RC},        // fsqrt
      {x(31, 597), D | A | B},         // lswi
      {x(31, 533), D | A | B},         // lswx
      {x(31, 725), D | A | B},         // stswi
      {x(31, 661), D | A | B},         // stswx
      {x(31, 310), D | A | B},         // eciwx
      {x(31, 438), D | A | B},         // ecowx
      {x(31, 370), 0},                 // tlbia
      {x(31, 758), A | B},             // dcba
      {x(19, 1), D | A | B},           // unused 19 group
      {x(4, 1), D | A | B},            // unused opcode-4 group
  };
  for (auto [base, vary] : left_out)
    for (int i = 0; i < 8; ++i) words.push_back(base | (u32(rng()) & vary));
  auto cpu = rt::new_cpu();
  auto interp = install_interpreter(*cpu);
  for (u32 w : words) {
    EXPECT_EQ(op_of(w), Op::unimplemented) << fmt::format("{:08X}", w);
    // The word goes straight to execute and need not lie in guest memory. The address appears
    // twice in the text, once as pc and once as its description.
    EXPECT_EQ(fatal_text_of([&] { interp->execute(*cpu, kBase, w); }),
              fmt::format("unimplemented instruction {:08X} at 0x80003000 (0x80003000)", w));
  }
  // objdump knows these as instructions (so they are forms left out, not noise).
  const auto shown = objdump({a5(59, 22), a5(63, 22), x(31, 597), x(31, 533), x(31, 725), x(31, 661),
                              x(31, 310), x(31, 438), x(31, 370), x(31, 758)});
  // The decoder checks above have already run by now, so a skip leaves out only the cross-check
  // with objdump.
  if (!shown) GTEST_SKIP() << "powerpc-linux-gnu-objdump is not installed";
  // objdump prints .long for a word it does not recognise.
  for (const Disassembled& s : *shown) EXPECT_NE(s.mnemonic, ".long");
}

}  // namespace
}  // namespace korv::ppc
