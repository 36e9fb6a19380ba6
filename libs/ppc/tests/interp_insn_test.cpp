// Instructions whose results the interpreter fixes beyond (or against) the
// architecture manual, with no outside oracle: the undefined divides, the
// reservation-free stwcx., the fatal texts, FPSCR and CR1, the estimates'
// placement, paired-single lanes, quantized fields, segment registers, the
// time base, cache block zeroing, and the stack and saved-register reports.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "ppc/fp.h"
#include "ppc/interp.h"
#include "rt/access.h"
#include "rt/bytes.h"
#include "rt/watch.h"
#include "rt/watch_setup.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"

using korv::testing::fatal_text_of;

// The tests execute single instructions out of this prepared guest code, found by label. The
// fixture copies the code into a new Cpu's memory, and a test then sets registers or memory, runs
// a label and compares the registers, memory, returned pc or fatal text. State carries over from
// one run to the next within a test, so operands that an earlier instruction overwrote have to be
// set again. SavedSlots adds a stack frame on top of that, for the reports about saved registers.
const korv::testing::GuestCode& guest_code_interp_insns();

namespace korv::ppc {
namespace {

using rt::Cpu;
using korv::i32;

constexpr u32 kData = 0x80200000;
// The top three bits of XER. SO is sticky: an instruction that clears OV leaves it set, which is
// why several expectations below keep kXerSo alone.
constexpr u32 kXerSo = 0x80000000, kXerOv = 0x40000000, kXerCa = 0x20000000;

class InterpInsn : public ::testing::Test {
 protected:
  // The body runs after the member initializers below, so cpu and code are already set up although
  // they are declared later.
  InterpInsn() { rt::write_bytes(*cpu, code.base, code.bytes); }
  u32 at(const char* name) const { return code.symbol(name); }
  // Executes the instruction at the label; returns the next pc.
  u32 run(const char* name) { return interp->execute(*cpu, at(name), rt::read32(*cpu, at(name))); }
  u32& r(int n) { return cpu->regs.gpr[n]; }
  rt::Fpr& f(int n) { return cpu->regs.fpr[n]; }
  // Compares floating results by image: a NaN is unequal even to itself, and -0.0 equals 0.0, so
  // EXPECT_EQ on the doubles could not tell these cases apart.
  static u64 bits(f64 x) { return std::bit_cast<u64>(x); }
  static f64 dbl(u64 b) { return std::bit_cast<f64>(b); }

  // Must stay declared before interp, whose initializer dereferences it; members are initialized
  // in declaration order.
  std::unique_ptr<Cpu> cpu = rt::new_cpu();
  std::shared_ptr<Interpreter> interp = install_interpreter(*cpu);
  const testing::GuestCode& code = guest_code_interp_insns();
};

TEST_F(InterpInsn, UndefinedDividesAndTheirOverflow) {
  struct Case {
    const char* insn;
    u32 a, b, result;
    bool overflow;
  };
  // A signed divide without a representable quotient gives the dividend's sign in every bit: 5 / 0
  // is 0, while -5 / 0 and 0x80000000 / -1 are 0xFFFFFFFF. The unsigned divide by zero gives 0
  // even for 0xFFFFFFFB. Ordinary quotients truncate toward zero, so -7 / 2 is -3.
  const Case cases[] = {
      {"divwo_r3_r4_r5", 0x80000000, 0xFFFFFFFF, 0xFFFFFFFF, true},
      {"divwo_r3_r4_r5", 5, 0, 0, true},
      {"divwo_r3_r4_r5", u32(-5), 0, 0xFFFFFFFF, true},
      {"divwo_r3_r4_r5", u32(-7), 2, u32(-3), false},
      {"divwuo_r3_r4_r5", 0xFFFFFFFB, 0, 0, true},
      {"divwuo_r3_r4_r5", 7, 2, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {:#x} / {:#x}", c.insn, c.a, c.b));
    r(4) = c.a;
    r(5) = c.b;
    // OV starts set and SO clear, so an ordinary divide has to clear OV to reach 0, and an
    // overflowing one has to add SO.
    cpu->regs.xer = kXerOv;
    run(c.insn);
    EXPECT_EQ(r(3), c.result);
    EXPECT_EQ(cpu->regs.xer, c.overflow ? (kXerSo | kXerOv) : 0u);
  }
  // Without OE nothing of XER changes; SO stays once set.
  r(4) = 5;
  // A divisor of zero would set OV in the OE forms, so XER staying at SO alone shows that the
  // plain forms do not touch it.
  r(5) = 0;
  cpu->regs.xer = kXerSo;
  run("divw_r3_r4_r5");
  EXPECT_EQ(r(3), 0u);
  run("divwu_r3_r4_r5");
  EXPECT_EQ(cpu->regs.xer, kXerSo);
  // 5 / 1 does not overflow.
  r(5) = 1;
  run("divwo_r3_r4_r5");
  EXPECT_EQ(cpu->regs.xer, kXerSo);  // OV cleared, SO kept
}

TEST_F(InterpInsn, ConditionalBranchCounterAndLink) {
  // bdnz with CTR 1 falls through with CTR 0.
  cpu->regs.ctr = 1;
  EXPECT_EQ(run("bdnz_fwd"), at("bdnz_fwd") + 4);
  EXPECT_EQ(cpu->regs.ctr, 0u);
  // CTR drops from 2 to 1, which is not zero, so the branch goes to its target 64 bytes on.
  cpu->regs.ctr = 2;
  EXPECT_EQ(run("bdnz_fwd"), at("bdnz_fwd") + 64);
  // bcl not taken still sets LR.
  cpu->regs.cr = 0;
  cpu->regs.lr = 0;
  EXPECT_EQ(run("bcl_eq_fwd"), at("bcl_eq_fwd") + 4);
  EXPECT_EQ(cpu->regs.lr, at("bcl_eq_fwd") + 4);
  // Bit 2 counts from the top of CR: it is EQ of field 0, the condition this branch tests.
  cpu->regs.cr = rt::cr_bit(2);
  EXPECT_EQ(run("bcl_eq_fwd"), at("bcl_eq_fwd") + 64);
  EXPECT_EQ(cpu->regs.lr, at("bcl_eq_fwd") + 4);
  // bcctr never decrements CTR, even with BO 0x04 clear.
  cpu->regs.ctr = 0x80001003;
  cpu->regs.cr = 0;
  // The target is CTR with its low two bits dropped, 0x80001003 giving 0x80001000, while CTR
  // itself keeps them.
  EXPECT_EQ(run("bctr_dec_word"), 0x80001000u);
  EXPECT_EQ(cpu->regs.ctr, 0x80001003u);
}

// The stop comes out of execute for the branch itself and not from a later fetch, since run
// executes just one instruction. The address in the text is the target after its low two bits are
// dropped: 0xFFFFFFF3 is reported as 0xFFFFFFF0, and 0xFFFFFFF4 is already aligned.
TEST_F(InterpInsn, IndirectBranchesToTheSentinelAreUnmappedReads) {
  cpu->regs.ctr = 0xFFFFFFF3;
  EXPECT_EQ(fatal_text_of([&] { run("bctrl_plain"); }), "unmapped read of 4 bytes at 0xFFFFFFF0");
  cpu->regs.lr = 0xFFFFFFF4;
  EXPECT_EQ(fatal_text_of([&] { run("blrl_plain"); }), "unmapped read of 4 bytes at 0xFFFFFFF4");
}

// No lwarx comes first, so there is no reservation, yet the word is stored and success reported.
TEST_F(InterpInsn, StwcxAlwaysStoresAndSetsEq) {
  r(3) = 0xDEADBEEF;
  r(4) = kData;
  r(5) = 8;
  // Field 0 starts as all ones so that clearing LT and GT shows. The result 3 is EQ plus the SO
  // bit copied from XER.
  cpu->regs.cr = 0xF0000000;
  cpu->regs.xer = kXerSo;
  run("stwcx_r3_r4_r5");
  EXPECT_EQ(rt::read32(*cpu, kData + 8), 0xDEADBEEFu);
  EXPECT_EQ(cpu->regs.cr, 0x30000000u);
}

TEST_F(InterpInsn, SystemCallsContinueAndFatalTexts) {
  EXPECT_EQ(run("sc_plain"), at("sc_plain") + 4);
  EXPECT_EQ(fatal_text_of([&] { run("rfi_plain"); }),
            fmt::format("rfi at 0x{:08X}: exceptions are not emulated", at("rfi_plain")));
  // With no namer set, the place in parentheses is just the address again.
  EXPECT_EQ(fatal_text_of([&] { run("word_zero"); }),
            fmt::format("unimplemented instruction 00000000 at 0x{0:08X} (0x{0:08X})", at("word_zero")));
  // The namer replaces only the text in parentheses; the hexadecimal address before it stays.
  rt::set_address_namer(*cpu, [this](u32 a) -> std::optional<std::string> {
    if (a == at("fsqrts_f1_f2")) return "insns+0x30";
    return std::nullopt;
  });
  EXPECT_EQ(fatal_text_of([&] { run("fsqrts_f1_f2"); }),
            fmt::format("unimplemented instruction EC20102C at 0x{:08X} (insns+0x30)", at("fsqrts_f1_f2")));
}

TEST_F(InterpInsn, Traps) {
  // The comparison is signed: -1 is below 0 and traps, though as unsigned 0xFFFFFFFF it would be
  // the larger. An instruction that does not trap goes on to the next word.
  r(3) = u32(-1);
  r(4) = 0;
  EXPECT_EQ(fatal_text_of([&] { run("tw_lt"); }), fmt::format("tw trap at 0x{0:08X} (0x{0:08X})", at("tw_lt")));
  r(3) = 1;
  EXPECT_EQ(run("tw_lt"), at("tw_lt") + 4);
  r(3) = 5;
  EXPECT_EQ(fatal_text_of([&] { run("twi_eq"); }), fmt::format("twi trap at 0x{0:08X} (0x{0:08X})", at("twi_eq")));
  r(3) = 6;
  EXPECT_EQ(run("twi_eq"), at("twi_eq") + 4);

  struct Case {
    u32 to;
    i32 a, b;
    bool trap;
  };
  // TO is a set of conditions, any of which traps: 16 signed less, 8 signed greater, 4 equal, 2
  // unsigned less, 1 unsigned greater. So 0 against -1 traps with 2, because -1 is 0xFFFFFFFF
  // unsigned. 31 traps on everything, and 27 is 31 without the equal bit, so 1 against 1 passes.
  const Case cases[] = {
      {16, -1, 0, true},  {16, 0, -1, false}, {8, 0, -1, true},  {8, -1, 0, false}, {4, 3, 3, true},
      {4, 3, 4, false},   {2, 0, -1, true},   {2, -1, 0, false}, {1, -1, 0, true},  {1, 0, -1, false},
      {0, 1, 1, false},   {31, 1, 1, true},   {27, 1, 1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(trap_condition(c.to, c.a, c.b), c.trap) << c.to << " " << c.a << " " << c.b;
}

// The smallest single denormal, 2^-149, is a normal number as a double, so the load must normalize
// it without loss or flushing.
TEST_F(InterpInsn, SingleLoadsConvertExactlyIntoBothHalves) {
  r(3) = kData;
  rt::write32(*cpu, kData, 0x00000001);
  run("lfs_f1_0_r3");
  EXPECT_EQ(f(1).ps0, 0x1p-149);
  EXPECT_EQ(f(1).ps1, 0x1p-149);
  rt::write32(*cpu, kData, 0x7F800001);  // signalling NaN
  run("lfs_f1_0_r3");
  // The fraction 1 moves up 29 bits to 0x20000000 and the quiet bit stays clear. A host
  // float-to-double conversion may quiet the NaN, so the image is what has to be checked.
  EXPECT_EQ(bits(f(1).ps0), 0x7FF0000020000000u);
  EXPECT_EQ(bits(f(1).ps1), 0x7FF0000020000000u);
}

TEST_F(InterpInsn, FpscrOnlyWhereTheInstructionsSay) {
  cpu->regs.fpscr = 0x9000F0F0;
  run("mcrfs_cr2_cr0");
  // The architecture has mcrfs clear the exception bits it copies; here FPSCR keeps its value and
  // only the CR field changes.
  EXPECT_EQ(cpu->regs.fpscr, 0x9000F0F0u);
  // CR field n sits at shift 28 - 4n, so field 2 is at 20. It receives the top nibble of FPSCR, 9.
  EXPECT_EQ((cpu->regs.cr >> 20) & 0xF, 0x9u);
  // An invalid operation leaves FPSCR alone; with Rc, CR1 copies its top nibble.
  f(2).ps0 = INFINITY;
  f(3).ps0 = -INFINITY;
  // A marker: the double-precision add writes ps0 only, so 5.0 must survive in ps1.
  f(1).ps1 = 5.0;
  run("fadd_f1_f2_f3");
  // Infinity minus infinity gives the positive default quiet NaN; a host may produce one with the
  // sign set, so the image is compared.
  EXPECT_EQ(bits(f(1).ps0), 0x7FF8000000000000u);
  EXPECT_EQ(f(1).ps1, 5.0);
  EXPECT_EQ(cpu->regs.fpscr, 0x9000F0F0u);
  cpu->regs.cr = 0;
  run("fadd_rc_f1_f2_f3");
  // CR1 is the second nibble from the top. It takes the 9 that was already in FPSCR, with no trace
  // of the invalid addition.
  EXPECT_EQ(cpu->regs.cr, 0x09000000u);
  // An unordered compare: 1 in the CR field and in FPCC, nothing else.
  f(2).ps0 = NAN;
  f(3).ps0 = 1.0;
  run("fcmpu_cr3_f2_f3");
  EXPECT_EQ((cpu->regs.cr >> 16) & 0xF, 1u);
  // FPCC is the nibble at 0xF000: it goes from F to 1 and the other bits stay, so 0x9000F0F0
  // becomes 0x900010F0.
  EXPECT_EQ(cpu->regs.fpscr, 0x900010F0u);
}

TEST_F(InterpInsn, DcbzZeroesTheWholeBlockOneByteAtATime) {
  // Fills two blocks, so that the byte at offset 32 shows where the zeroing ends.
  for (u32 i = 0; i < 64; ++i) rt::write8(*cpu, kData + i, 0xAA);
  std::vector<std::pair<u32, u32>> watched;
  rt::set_write_watch(*cpu, kData + 7, 1,
                      std::make_shared<rt::RangeCallback>([&](Cpu&, u32 a, u32 n) { watched.push_back({a, n}); }));
  for (const char* insn : {"dcbz_r3_r4", "dcbz_l_r3_r4"}) {
    SCOPED_TRACE(insn);
    // The list is emptied for each instruction because each must report exactly one write of one
    // byte at the watched address.
    watched.clear();
    r(3) = kData;
    // The address kData + 5 is not aligned; the instruction rounds it down to the 32-byte block at
    // kData.
    r(4) = 5;
    run(insn);
    for (u32 i = 0; i < 32; ++i) EXPECT_EQ(rt::read8(*cpu, kData + i), 0) << i;
    EXPECT_EQ(rt::read8(*cpu, kData + 32), 0xAA);
    EXPECT_EQ(watched, (std::vector<std::pair<u32, u32>>{{kData + 7, 1}}));
  }
}

TEST_F(InterpInsn, TimeBaseReadsAdvanceOnlyThroughTbl) {
  // A read of the low half returns the value first and then adds 0x10: 0x64, then 0x74, leaving
  // 0x84. The mfspr of the upper half adds nothing, so the final value reflects two reads.
  cpu->regs.timebase = 0x0000000500000064;
  run("mftb_r3");
  EXPECT_EQ(r(3), 0x64u);
  run("mfspr_tbl_r3");
  EXPECT_EQ(r(3), 0x74u);
  run("mfspr_tbu_r3");
  EXPECT_EQ(r(3), 5u);
  EXPECT_EQ(cpu->regs.timebase, 0x0000000500000084u);
}

TEST_F(InterpInsn, SegmentRegistersLiveInTheSprMap) {
  // Segment register n is kept under key 0x10000 + n, out of the way of the real SPR numbers.
  // Filling SPR 5 and SPR 10 beforehand would expose a collision.
  rt::set_other_spr(*cpu, 5, 0xAAAA);
  rt::set_other_spr(*cpu, 10, 0xBBBB);
  r(3) = 0x1234;
  run("mtsr_5_r3");
  EXPECT_EQ(rt::other_spr(*cpu, 0x10005), 0x1234u);
  EXPECT_EQ(rt::other_spr(*cpu, 5), 0xAAAAu) << "SPR 5 is another register";
  run("mfsr_r4_5");
  EXPECT_EQ(r(4), 0x1234u);
  r(3) = 0x5678;
  // The indirect forms take the segment number from the top four bits of r5, so 0xA0000000 selects
  // register 10, key 0x1000A.
  r(5) = 0xA0000000;
  run("mtsrin_r3_r5");
  EXPECT_EQ(rt::other_spr(*cpu, 0x1000A), 0x5678u);
  r(4) = 0;
  run("mfsrin_r4_r5");
  EXPECT_EQ(r(4), 0x5678u);
  EXPECT_EQ(rt::other_spr(*cpu, 10), 0xBBBBu);
}

TEST_F(InterpInsn, McrxrMovesAndClearsXerBits) {
  // The top nibble E moves to CR field 3 and is cleared in XER; the low bits 0x7F stay.
  cpu->regs.xer = 0xE000007F;
  run("mcrxr_cr3");
  EXPECT_EQ((cpu->regs.cr >> 16) & 0xF, 0xEu);
  EXPECT_EQ(cpu->regs.xer, 0x7Fu);
}

TEST_F(InterpInsn, ShiftsUseSixBitsOfTheCount) {
  struct Case {
    const char* insn;
    u32 s, n, result;
    bool ca;
  };
  // The arithmetic shift sets CA only when the source is negative and a 1-bit is lost: 0xFFFFFFF1
  // by 4 loses the final 1 and sets it, 0x7FFFFFF1 loses one too but is positive. Counts 32 to 63
  // leave only sign bits, or 0 for slw and srw, while 64 has zero in its low six bits and shifts
  // nothing. srawi has its count in the instruction, so its n of 0 is unused.
  const Case cases[] = {
      {"sraw_r3_r4_r5", 0x80000000, 4, 0xF8000000, false},  // no 1-bits out
      {"sraw_r3_r4_r5", 0xFFFFFFF1, 4, 0xFFFFFFFF, true},
      {"sraw_r3_r4_r5", 0x7FFFFFF1, 4, 0x07FFFFFF, false},
      {"sraw_r3_r4_r5", 0x80000000, 32, 0xFFFFFFFF, true},
      {"sraw_r3_r4_r5", 0x7FFFFFFF, 63, 0, false},
      {"sraw_r3_r4_r5", 0xFFFFFFFF, 64, 0xFFFFFFFF, false},  // count 0
      {"srawi_r3_r4_4", 0xFFFFFF0F, 0, 0xFFFFFFF0, true},
      {"slw_r3_r4_r5", 0x00000001, 31, 0x80000000, false},
      {"slw_r3_r4_r5", 0x00000001, 32, 0, false},
      {"slw_r3_r4_r5", 0x00000001, 0x40, 1, false},
      {"srw_r3_r4_r5", 0x80000000, 31, 1, false},
      {"srw_r3_r4_r5", 0x80000000, 0x3F, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {:#x} by {}", c.insn, c.s, c.n));
    r(4) = c.s;
    r(5) = c.n;
    // CA starts set, so the cases that expect it clear show that the shift writes it.
    cpu->regs.xer = kXerCa;
    run(c.insn);
    EXPECT_EQ(r(3), c.result);
    // Picks out sraw and srawi by the letters "ra"; no carry is checked for slw and srw.
    if (c.insn[1] == 'r' && c.insn[2] == 'a') {
      EXPECT_EQ(cpu->regs.xer, c.ca ? kXerCa : 0u);
    }
  }
}

TEST_F(InterpInsn, CompareIgnoresLAndRotateMasksWrap) {
  r(3) = 0xFFFFFFFF;
  r(4) = 1;
  run("cmp_l1_cr2_r3_r4");
  // As 32-bit signed values -1 is less than 1, so the field is LT, 8, in spite of the L bit.
  EXPECT_EQ((cpu->regs.cr >> 20) & 0xF, 8u);
  r(4) = 0x12345678;
  run("rlwinm_wrap");
  // The mask runs past the last bit and on from the first, so only the outer hex digits of
  // 0x12345678 survive, 1 at the top and 8 at the bottom.
  EXPECT_EQ(r(3), 0x10000008u);
}

TEST_F(InterpInsn, FloatingConversionsAndSelect) {
  // Unlike the load, frsp quiets a signalling NaN: 0x7FF4 becomes 0x7FFC, and the payload 0x123 is
  // lost because it lies below the bits a single can hold.
  f(2).ps0 = dbl(0x7FF4000000000123);
  run("frsp_f1_f2");
  EXPECT_EQ(bits(f(1).ps0), 0x7FFC000000000000u);
  EXPECT_EQ(bits(f(1).ps1), 0x7FFC000000000000u);

  struct Case {
    const char* insn;
    f64 x;
    u64 image;
  };
  // The integer lands in the low word under a high word of 0xFFF80000. fctiw rounds ties to even
  // here, 2.5 to 2 and 3.5 to 4, and fctiwz truncates. Values out of range saturate, and NaN gives
  // 0x80000000. A zero that came from a negative input sets the lowest bit of the high word, as
  // -0.3 shows.
  const Case cases[] = {
      {"fctiw_f1_f2", 2.5, 0xFFF8000000000002},   {"fctiw_f1_f2", 3.5, 0xFFF8000000000004},
      {"fctiw_f1_f2", -2.5, 0xFFF80000FFFFFFFE},  {"fctiw_f1_f2", NAN, 0xFFF8000080000000},
      {"fctiw_f1_f2", 0x1p31, 0xFFF800007FFFFFFF}, {"fctiw_f1_f2", -0x1p31 - 1, 0xFFF8000080000000},
      {"fctiwz_f1_f2", 2.9, 0xFFF8000000000002},  {"fctiwz_f1_f2", -2.9, 0xFFF80000FFFFFFFE},
      {"fctiwz_f1_f2", -0.3, 0xFFF8000100000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {}", c.insn, c.x));
    f(2).ps0 = c.x;
    f(1).ps1 = 7.0;
    run(c.insn);
    EXPECT_EQ(bits(f(1).ps0), c.image);
    EXPECT_EQ(f(1).ps1, 7.0);
  }

  f(3).ps0 = 3.0;
  f(4).ps0 = 4.0;
  // fsel takes f3 when f2 is at least zero and f4 otherwise. -0.0 counts as zero, and NaN fails
  // the comparison, so it takes f4.
  for (auto [a, selected] : {std::pair{-0.0, 3.0}, {0.0, 3.0}, {-1.0, 4.0}, {f64(NAN), 4.0}}) {
    f(2).ps0 = a;
    run("fsel_f1_f2_f3_f4");
    EXPECT_EQ(f(1).ps0, selected) << a;
  }
}

TEST_F(InterpInsn, FpscrMoves) {
  cpu->regs.fpscr = 0x12345678;
  f(1).ps1 = 2.0;
  run("mffs_f1");
  // FPSCR is the low word, under the same 0xFFF80000 high word that fctiw leaves.
  EXPECT_EQ(bits(f(1).ps0), 0xFFF8000012345678u);
  EXPECT_EQ(f(1).ps1, 2.0);
  f(1).ps0 = dbl(0x00000000FFFFFFFF);
  // Each mask bit selects one nibble, the highest bit the top one. 0x81 therefore replaces the
  // first and the last, turning 0x12345678 into 0xF234567F.
  run("mtfsf_0x81_f1");
  EXPECT_EQ(cpu->regs.fpscr, 0xF234567Fu);
  run("mtfsfi_cr6_9");
  EXPECT_EQ(cpu->regs.fpscr, 0xF234569Fu);
  // Bits are numbered from the top: bit 31 is the lowest and gets set, bit 0 is the highest and
  // gets cleared, leaving 1.
  cpu->regs.fpscr = 0x80000000;
  run("mtfsb1_31");
  run("mtfsb0_0");
  EXPECT_EQ(cpu->regs.fpscr, 1u);
}

TEST_F(InterpInsn, PairedSingleLanes) {
  f(2) = {1.0, dbl(0x7FF0000020000000)};  // ps1 a signalling NaN: merges copy bits
  f(3) = {dbl(0xFFF0000000000001), 4.0};
  run("ps_merge10_f1_f2_f3");
  EXPECT_EQ(bits(f(1).ps0), 0x7FF0000020000000u);
  EXPECT_EQ(bits(f(1).ps1), 0xFFF0000000000001u);

  // ps_sum0 frD, frA, frC, frB = (frA.ps0 + frB.ps1, frC.ps1); ps_sum1 the mirror.
  f(2) = {1.5, 100.0};
  // 0.1 has no exact single, so the lane that sum0 merely passes through from f3 shows that it is
  // rounded to single as well.
  f(3) = {7.0, 0.1};
  f(4) = {200.0, 2.25};
  run("ps_sum0_f1_f2_f3_f4");
  EXPECT_EQ(f(1).ps0, 3.75);
  EXPECT_EQ(f(1).ps1, f64(0.1f));
  run("ps_sum1_f1_f2_f3_f4");
  EXPECT_EQ(f(1).ps0, 7.0);
  EXPECT_EQ(f(1).ps1, 3.75);

  // ps_sel frD, frA, frC, frB per lane.
  f(2) = {-0.0, -1.0};
  f(3) = {10.0, 11.0};
  f(4) = {20.0, 21.0};
  // The lanes choose independently: -0.0 counts as zero and takes f3's 10.0, -1.0 takes f4's 21.0.
  run("ps_sel_f1_f2_f3_f4");
  EXPECT_EQ(f(1).ps0, 10.0);
  EXPECT_EQ(f(1).ps1, 21.0);

  // The ps0 lanes differ, so comparing the wrong lane would give LT, 8, and not EQ, 2.
  f(2) = {1.0, 5.0};
  f(3) = {2.0, 5.0};
  cpu->regs.fpscr = 0;
  run("ps_cmpu1_cr4_f2_f3");
  EXPECT_EQ((cpu->regs.cr >> 12) & 0xF, 2u);  // the ps1 lanes are equal
  EXPECT_EQ(cpu->regs.fpscr, 0x2000u);
}

TEST_F(InterpInsn, EstimatesWhereTheyLand) {
  // The two lanes differ so that the source lane shows: fres writes the estimate of 1 / 2.0, just
  // below 0.5, into both halves and ignores the 8.0. frsqrte writes ps0 only and leaves the 9.0 in
  // ps1.
  f(2) = {2.0, 8.0};
  f(1).ps1 = 9.0;
  run("fres_f1_f2");
  EXPECT_EQ(bits(f(1).ps0), 0x3FDFFF0000000000u);
  EXPECT_EQ(bits(f(1).ps1), 0x3FDFFF0000000000u);
  f(2).ps0 = 1.0;
  f(1).ps1 = 9.0;
  run("frsqrte_f1_f2");
  EXPECT_EQ(bits(f(1).ps0), 0x3FEFFE8000000000u);
  EXPECT_EQ(f(1).ps1, 9.0);
}

TEST_F(InterpInsn, QuantizedFieldsAndUpdates) {
  // GQR5 loads unsigned bytes; every other GQR would load floats.
  cpu->regs.gqr[5] = 4u << 16;
  // The byte at offset i holds i + 1, so a loaded value tells where it was read: 25.0 came from
  // offset 24.
  for (u32 i = 0; i < 32; ++i) rt::write8(*cpu, kData + i, u8(i + 1));
  r(3) = kData + 8;
  run("psq_l_neg");  // -8(r3), both values
  EXPECT_EQ(f(1).ps0, 1.0);
  EXPECT_EQ(f(1).ps1, 2.0);
  run("psq_lu_w");  // 16(r3), W set, r3 updated
  EXPECT_EQ(f(1).ps0, 25.0);
  // With W set only one value is loaded, and ps1 becomes 1.0.
  EXPECT_EQ(f(1).ps1, 1.0);
  EXPECT_EQ(r(3), kData + 24);
  r(3) = kData;
  r(4) = 3;
  run("psq_lux_pair");
  EXPECT_EQ(f(1).ps0, 4.0);
  EXPECT_EQ(f(1).ps1, 5.0);
  EXPECT_EQ(r(3), kData + 3);
  // psq_stx with W set stores one byte (store type 4 from the low half).
  cpu->regs.gqr[5] = 4;
  f(1) = {200.0, 100.0};
  r(3) = kData;
  // Offset 40 is beyond the 32 bytes filled above, so the next byte is still 0 unless the store
  // wrongly writes ps1's 100 too.
  r(4) = 40;
  run("psq_stx_w");
  EXPECT_EQ(rt::read8(*cpu, kData + 40), 200);
  EXPECT_EQ(rt::read8(*cpu, kData + 41), 0);
}

TEST_F(InterpInsn, MultipleAndByteReversedLoadsAndStores) {
  rt::write32(*cpu, kData, 0x11223344);
  rt::write32(*cpu, kData + 4, 0x55667788);
  rt::write32(*cpu, kData + 8, 0x99AABBCC);
  r(3) = kData;
  run("lmw_r29_r3");
  EXPECT_EQ(r(29), 0x11223344u);
  EXPECT_EQ(r(31), 0x99AABBCCu);
  // The store goes 8 bytes above r3, so the word at kData stays 0x11223344 for the byte-reversed
  // loads that follow.
  run("stmw_r29_r3");
  EXPECT_EQ(rt::read32(*cpu, kData + 8), 0x11223344u);
  EXPECT_EQ(rt::read32(*cpu, kData + 16), 0x99AABBCCu);
  run("lwbrx_r4_0_r3");
  EXPECT_EQ(r(4), 0x44332211u);
  run("lhbrx_r4_0_r3");
  // Only the first two bytes, 11 22, are read; the upper half of r4 is cleared.
  EXPECT_EQ(r(4), 0x2211u);
  r(4) = 0xA1B2C3D4;
  run("stwbrx_r4_0_r3");
  EXPECT_EQ(rt::read32(*cpu, kData), 0xD4C3B2A1u);
  r(4) = 0xFFFF1122;
  run("sthbrx_r4_0_r3");
  // Only the low half 0x1122 is stored, reversed, over the first two bytes; B2A1 remains from the
  // word store.
  EXPECT_EQ(rt::read32(*cpu, kData), 0x2211B2A1u);
}

TEST_F(InterpInsn, IntegerArithmeticFlags) {
  r(3) = 0xABCDEF12;
  cpu->regs.cr = 0;
  run("mtcrf_0x41_r3");
  // Mask 0x41 selects CR fields 1 and 7, which take the nibbles B and 2 of 0xABCDEF12.
  EXPECT_EQ(cpu->regs.cr, 0x0B000002u);

  cpu->regs.xer = 0;
  // The product 2^32 does not fit: the low word is 0 and OV is set. The next product, 0xFFFE,
  // fits, so OV is cleared and SO stays.
  r(4) = 0x10000;
  r(5) = 0x10000;
  run("mullwo_r3_r4_r5");
  EXPECT_EQ(r(3), 0u);
  EXPECT_EQ(cpu->regs.xer, kXerSo | kXerOv);
  r(4) = 0x7FFF;
  r(5) = 2;
  run("mullwo_r3_r4_r5");
  EXPECT_EQ(r(3), 0xFFFEu);
  EXPECT_EQ(cpu->regs.xer, kXerSo);

  // The same bits give different high words by signedness: -1 * 1 is -1 in 64 bits, so all ones,
  // while 0xFFFFFFFF squared is 0xFFFFFFFE00000001.
  r(4) = u32(-1);
  r(5) = 1;
  run("mulhw_r3_r4_r5");
  EXPECT_EQ(r(3), 0xFFFFFFFFu);
  r(5) = 0xFFFFFFFF;
  run("mulhwu_r3_r4_r5");
  EXPECT_EQ(r(3), 0xFFFFFFFEu);

  cpu->regs.xer = 0;
  // The most negative value has no positive counterpart; it negates to itself and overflows.
  r(4) = 0x80000000;
  run("nego_r3_r4");
  EXPECT_EQ(r(3), 0x80000000u);
  EXPECT_EQ(cpu->regs.xer, kXerSo | kXerOv);

  // The carry in makes 0xFFFFFFFF + 0 + 1 wrap to 0 with a carry out. As signed numbers -1 + 0 + 1
  // fits, so neither OV nor SO is set.
  cpu->regs.xer = kXerCa;
  r(4) = 0xFFFFFFFF;
  r(5) = 0;
  run("addeo_rc_r3_r4_r5");
  EXPECT_EQ(r(3), 0u);
  EXPECT_EQ(cpu->regs.xer, kXerCa);
  EXPECT_EQ(cpu->regs.cr >> 28, 2u);

  // Computes 1 - a, where CA means no borrow: set for a of 1 and 0, clear for 2, whose result is
  // -1.
  for (auto [a, result, ca] : {std::tuple{1u, 0u, true}, {2u, 0xFFFFFFFFu, false}, {0u, 1u, true}}) {
    r(4) = a;
    run("subfic_r3_r4_1");
    EXPECT_EQ(r(3), result) << a;
    EXPECT_EQ(cpu->regs.xer & kXerCa, ca ? kXerCa : 0u) << a;
  }

  r(4) = 0;
  run("cntlzw_r3_r4");
  EXPECT_EQ(r(3), 32u);
  r(4) = 1;
  run("cntlzw_r3_r4");
  EXPECT_EQ(r(3), 31u);

  cpu->regs.cr = rt::cr_bit(6);
  run("crxor_5_6_7");
  EXPECT_EQ(cpu->regs.cr, rt::cr_bit(5) | rt::cr_bit(6));

  r(3) = 0x2000;
  run("mtmsr_r3");
  run("mfmsr_r4");
  EXPECT_EQ(r(4), 0x2000u);
}

// A frame at kFrame with its back chain at kCaller, the saved-register checks on.
class SavedSlots : public InterpInsn {
 protected:
  static constexpr u32 kCaller = 0x80300000;
  static constexpr u32 kFrame = kCaller - 64;
  // r1 must hold kCaller before the stwu, which stores the old r1 at the new one and so links the
  // 64-byte frame to its caller. The tests begin with r1 at kFrame.
  SavedSlots() {
    rt::set_saved_check_range(*cpu, kCaller - 0x1000, kCaller + 0x100);
    r(1) = kCaller;
    run("stwu_r1");
    cpu->interpreting = 1;
  }
};

TEST_F(SavedSlots, StwuClaimsTheStackBelowTheOldR1) {
  rt::set_shadow_range(*cpu, kCaller - 0x100, kCaller);
  for (u32 a = kCaller - 0x100; a < kCaller; a += 4) rt::write32(*cpu, a, 0);  // all written
  // The fixture has already moved r1 down, so it is put back to let the same stwu run again with
  // the shadow on.
  r(1) = kCaller;
  run("stwu_r1");
  EXPECT_EQ(r(1), kFrame);
  EXPECT_EQ(rt::read32(*cpu, kFrame), kCaller);
  {
    // One shadow byte per guest byte, 1 for written and 0 for not. The borrow ends with this
    // block, before the next instruction runs.
    auto shadow = cpu->host->shadow.borrow();
    const auto& bytes = (*shadow)->bytes;
    const u32 base = (*shadow)->base;
    for (u32 a = kFrame; a < kFrame + 4; ++a) EXPECT_EQ(bytes[a - base], 1) << a;  // the back chain
    for (u32 a = kFrame + 4; a < kCaller; ++a) EXPECT_EQ(bytes[a - base], 0) << a;
    // The byte just below the new frame is outside the claimed span and keeps its mark.
    EXPECT_EQ(bytes[kFrame - 1 - base], 1);
  }
  r(1) = kCaller;
  r(5) = u32(-32);
  run("stwux_r1");
  EXPECT_EQ(r(1), kCaller - 32);
  EXPECT_EQ(rt::read32(*cpu, kCaller - 32), kCaller);
}

TEST_F(SavedSlots, RestoringLoadsReadSavedSlotsOthersStop) {
  for (int n = 28; n < 32; ++n) r(n) = 0x100 + n;
  run("stmw_r28_r1");  // r28-r31 into kCaller - 16 .. kCaller
  // A load into r3 from a slot where another register was saved is no restore, so it stops.
  EXPECT_EQ(fatal_text_of([&] { run("lwz_r3_r1"); }), "read a saved register");
  // Cleared first, so that 0x11F can only come from the slot.
  r(31) = 0;
  run("lwz_r31_r1");
  EXPECT_EQ(r(31), 0x11Fu);
  EXPECT_EQ(cpu->saved_insn, 0);
  run("lmw_r3_r1");  // every lmw restores
  EXPECT_EQ(r(30), 0x11Eu);

  // r0 holding LR, stored through r1: the saved LR.
  r(0) = cpu->regs.lr = 0x80001234;
  run("stw_r0_r1");
  // The slot is kCaller + 4, above the frame but still inside the checked range. A plain read
  // outside any restoring instruction stops too.
  EXPECT_EQ(fatal_text_of([&] { (void)rt::read32(*cpu, kFrame + 68); }), "read a saved register");
}

TEST_F(SavedSlots, FloatingSavesAreNoted) {
  f(31).ps0 = 1.0;
  run("stfd_f31_r1");  // the slot of f31, kCaller - 8
  EXPECT_EQ(fatal_text_of([&] { (void)rt::read32(*cpu, kCaller - 8); }), "read a saved register");
}

}  // namespace
}  // namespace korv::ppc
