// The paired-single routines of the matrix and vector libraries and the GX
// matrix writers against their instruction sequences, interpreted: every
// memory write, every register they leave (both lanes), in both
// floating-point modes, over signed zeros, NaN payloads, infinities,
// subnormals and seeded random matrices, with overlapping destinations and
// with unusual values in the guest constants they load.
#include <gtest/gtest.h>

#include <random>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/callee_saved.h"
#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "rt/call.h"
#include "sub6_fixture.h"

// Each paired-single routine is run on a lockstep bench and compared with its guest instructions,
// over a table of calls, a list of inputs, sets of guest constants and the floating-point modes.
// `prepare` rebuilds operand memory and registers before every run, because many calls overwrite
// their own operands. The constants lie outside that memory, so they are written once after the
// bench is built. A smaller fixture at the end pins a few edge results directly, with steps that
// build on what earlier ones left in memory.
const korv::testing::GuestCode& guest_code_sub6_paired_single();

namespace korv::game::sub6_tests {
namespace {

namespace at {
constexpr u32 WriteMTXPS4x3 = 0x80341408;
constexpr u32 WriteMTXPS3x3from3x4 = 0x8034143C;
constexpr u32 WriteMTXPS4x2 = 0x80341470;
constexpr u32 PSMTXIdentity = 0x803421A4;
constexpr u32 PSMTXCopy = 0x803421D0;
constexpr u32 PSMTXConcat = 0x80342204;
constexpr u32 PSMTXTranspose = 0x803422D0;
constexpr u32 PSMTXInverse = 0x80342320;
constexpr u32 PSMTXRotTrig = 0x80342488;
constexpr u32 PSMTXRotAxisRad = 0x80342530;
constexpr u32 PSMTXTrans = 0x80342634;
constexpr u32 PSMTXScale = 0x80342668;
constexpr u32 PSMTXQuat = 0x80342690;
constexpr u32 PSMTXMultVec = 0x80342AA8;
constexpr u32 PSMTXMultVecSR = 0x80342AFC;
constexpr u32 PSVECAdd = 0x80342D54;
constexpr u32 PSVECSubtract = 0x80342D78;
constexpr u32 PSVECScale = 0x80342D9C;
constexpr u32 PSVECNormalize = 0x80342DB8;
constexpr u32 PSVECMag = 0x80342DFC;
constexpr u32 PSVECDotProduct = 0x80342E38;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 sinf = 0x803263D4;
constexpr u32 cosf = 0x80326240;
// Guest constants.
constexpr u32 kMtxZero = 0x804DE314;  // r2 - 0x16CC
// The offsets of both libraries assume r2 = 0x804DF9E0: less 0x16D0 that is this address, and less
// 5792 it is `kVecHalf`.
constexpr u32 kMtxOne = 0x804DE310;   // r2 - 0x16D0
constexpr u32 kVecHalf = 0x804DE340;  // r2 - 5792
constexpr u32 kVecThree = 0x804DE344;
// Two words, loaded as a pair; `write_constants` sets both.
constexpr u32 Unit01 = 0x804D5C00;
}  // namespace at

// Operands and results.
constexpr u32 kA = 0x80480000;
// The operands share 64 words from `kA`: three 64-byte slots for matrices of 48 bytes, then the
// vectors and the quaternion 16 bytes apart. Word 16 is therefore the start of `kB` and word 48
// the start of `kV`, which `inputs` relies on.
constexpr u32 kB = 0x80480040;
constexpr u32 kD = 0x80480080;
constexpr u32 kV = 0x804800C0;
constexpr u32 kW = 0x804800D0;
constexpr u32 kQ = 0x804800E0;
// These bounds enclose the 256 bytes of operand memory, so the comparison also sees stores that
// land beside the intended destination.
constexpr u32 kLo = 0x80480000;
constexpr u32 kHi = 0x80480100;

// Stand-ins for the C library's sine and cosine: results that depend on the
// argument's bits and are no correctly rounded singles.
void fake_sinf(rt::Cpu& cpu) {
  const f64 x = cpu.regs.fpr[1].ps0;
  // The lanes differ here and in the cosine below, where the second is -x, so a routine that read
  // the wrong lane would give another result.
  cpu.regs.fpr[1] = {x * 0.75 + 0.1, x};
}
void fake_cosf(rt::Cpu& cpu) {
  const f64 x = cpu.regs.fpr[1].ps0;
  cpu.regs.fpr[1] = {1.0 - x * x * 0.3, -x};
}

// The guest constants: as the game has them, or unusual so that a constant
// built into a port shows.
struct Constants {
  const char* name;
  u32 zero, one, half, three, unit0, unit1;
};
// In the second set the word for one holds 1.5, so a port with a built-in 1 gives another result.
// In the third, each constant is a NaN with its own payload, which shows which operand a result
// was taken from.
constexpr Constants kConstants[] = {
    {"game values", 0x00000000, 0x3F800000, 0x3F000000, 0x40400000, 0x00000000, 0x3F800000},
    {"unusual values", 0x3E200000, 0x3FC00000, 0x3EC00000, 0x40500000, 0x3F400000, 0xBF900000},
    {"NaN payloads", 0x7FC0A0A0, 0xFFC0B0B0, 0x7FC0C0C0, 0xFFC0D0D0, 0x7FC0E0E0, 0xFFC0F0F0},
};

void write_constants(rt::Cpu& cpu, const Constants& c) {
  rt::write32(cpu, at::kMtxZero, c.zero);
  rt::write32(cpu, at::kMtxOne, c.one);
  rt::write32(cpu, at::kVecHalf, c.half);
  rt::write32(cpu, at::kVecThree, c.three);
  rt::write32(cpu, at::Unit01, c.unit0);
  rt::write32(cpu, at::Unit01 + 4, c.unit1);
}

// One input: 64 words of operand memory from kA and the float arguments.
struct Input {
  std::string name;
  std::array<u32, 64> words{};
  std::array<u64, 3> f{};
};

// Widening is exact, so these arguments are doubles that hold a single's value.
u64 widened(u32 single) { return ppc::bits_of(ppc::single_to_double(single)); }

std::vector<Input> inputs() {
  std::vector<Input> out;
  // The fixed seed and the fixed order of draws make the inputs the same on each run. Adding a
  // draw early on changes all the random inputs after it.
  std::mt19937_64 random(0x5E6A);
  const std::vector<u32> specials = special_singles();
  const auto moderate = [&] {
    std::uniform_real_distribution<f32> d(-8.0f, 8.0f);
    return bits(d(random));
  };
  for (int n = 0; n < 24; ++n) {
    Input in{fmt::format("moderate {}", n)};
    for (u32& w : in.words) w = moderate();
    // Doubles that are no singles: stores and fmuls's rounding of frC show.
    for (u64& f : in.f) f = ppc::bits_of(f64(ppc::single_to_double(moderate())) * (1.0 + 1e-9));
    out.push_back(in);
  }
  for (int n = 0; n < 12; ++n) {
    Input in{fmt::format("specials {}", n)};
    // About a third of the words are special values, so that they meet ordinary operands in the
    // same sum or product and not just one another.
    for (u32& w : in.words) w = random() % 3 == 0 ? specials[random() % specials.size()] : moderate();
    for (u64& f : in.f) f = widened(specials[random() % specials.size()]);
    out.push_back(in);
  }
  for (int n = 0; n < 8; ++n) {
    Input in{fmt::format("random bits {}", n)};
    // Raw bits reach exponents and NaN payloads that no chosen list covers. The arguments are raw
    // doubles too, often far outside the single range.
    for (u32& w : in.words) w = u32(random());
    for (u64& f : in.f) f = random();
    out.push_back(in);
  }
  // A rotation-like matrix and an exactly singular one (row 2 = row 0 + row 1).
  Input rotation{"rotation"};
  const f32 m[12] = {0.6f, -0.8f, 0.0f, 3.0f, 0.8f, 0.6f, 0.0f, -2.0f, 0.0f, 0.0f, 1.0f, 0.5f};
  // The matrix goes to both `kA` and `kB`, and its first row to `kV`. That row's first three
  // elements, 0.6, -0.8 and 0, form a vector of unit length, up to rounding.
  for (u32 i = 0; i < 12; ++i) rotation.words[i] = rotation.words[16 + i] = bits(m[i]);
  for (u32 i = 0; i < 4; ++i) rotation.words[48 + i] = bits(m[i]);
  // The first two arguments are 0.5 and about 0.866, the sine and cosine of 30 degrees, so their
  // squares add up to about 1. The third also becomes the second lane of f1 in `prepare`.
  rotation.f = {widened(0x3F000000), widened(0x3F5DB3D7), widened(0xC0000000)};
  out.push_back(rotation);
  Input singular{"singular"};
  // The first three columns make every row a multiple of (1, 2, 3). The products are small
  // integers, so they cancel exactly and the determinant is a true zero and not a rounding
  // remainder. The fourth column has no part in it.
  const f32 s[12] = {1, 2, 3, 4, 2, 4, 6, 8, 3, 6, 9, 1};
  for (u32 i = 0; i < 12; ++i) singular.words[i] = bits(s[i]);
  out.push_back(singular);
  Input negative_zero{"determinant -0"};
  const u32 z[12] = {0x80000000, 0x3F800000, 0, 0, 0, 0x80000000, 0x3F800000, 0, 0x3F800000, 0, 0x80000000, 0};
  for (u32 i = 0; i < 12; ++i) negative_zero.words[i] = z[i];
  out.push_back(negative_zero);
  // Everything stays zero-initialised, which gives a singular matrix, a vector without length and
  // a quaternion without norm in one input.
  Input zero{"zeros"};
  out.push_back(zero);
  return out;
}

struct Call {
  const char* name;
  u32 addr;
  std::array<u32, 3> r;  // r3, r4, r5
};

// Besides the plain calls, the table places destinations on top of sources, where the order of
// loads and stores decides the result. Copying one pair up or down overlaps by all but eight
// bytes, and the quaternion is overwritten by the second row of its own matrix. `PSMTXRotTrig` is
// left out because its second argument is an axis character; it has its own test.
std::vector<Call> calls() {
  return {
      {"PSMTXIdentity", at::PSMTXIdentity, {kD, 0, 0}},
      {"PSMTXCopy", at::PSMTXCopy, {kA, kD, 0}},
      {"PSMTXCopy onto itself", at::PSMTXCopy, {kA, kA, 0}},
      {"PSMTXCopy one pair up", at::PSMTXCopy, {kA, kA + 8, 0}},
      {"PSMTXCopy one pair down", at::PSMTXCopy, {kA + 8, kA, 0}},
      {"PSMTXConcat", at::PSMTXConcat, {kA, kB, kD}},
      {"PSMTXConcat into a", at::PSMTXConcat, {kA, kB, kA}},
      {"PSMTXConcat into b", at::PSMTXConcat, {kA, kB, kB}},
      {"PSMTXConcat squared", at::PSMTXConcat, {kA, kA, kA}},
      {"PSMTXTranspose", at::PSMTXTranspose, {kA, kD, 0}},
      {"PSMTXTranspose in place", at::PSMTXTranspose, {kA, kA, 0}},
      {"PSMTXInverse", at::PSMTXInverse, {kA, kD, 0}},
      {"PSMTXInverse in place", at::PSMTXInverse, {kA, kA, 0}},
      {"PSMTXTrans", at::PSMTXTrans, {kD, 0, 0}},
      {"PSMTXScale", at::PSMTXScale, {kD, 0, 0}},
      {"PSMTXQuat", at::PSMTXQuat, {kD, kQ, 0}},
      {"PSMTXQuat over its quaternion", at::PSMTXQuat, {kQ - 16, kQ, 0}},
      {"PSMTXRotAxisRad", at::PSMTXRotAxisRad, {kD, kV, 0}},
      {"PSMTXMultVec", at::PSMTXMultVec, {kA, kV, kW}},
      {"PSMTXMultVec in place", at::PSMTXMultVec, {kA, kV, kV}},
      {"PSMTXMultVec onto row 2", at::PSMTXMultVec, {kA, kV, kA + 32}},
      {"PSMTXMultVecSR", at::PSMTXMultVecSR, {kA, kV, kW}},
      {"PSMTXMultVecSR in place", at::PSMTXMultVecSR, {kA, kV, kV}},
      {"PSVECAdd", at::PSVECAdd, {kV, kW, kD}},
      {"PSVECAdd into a", at::PSVECAdd, {kV, kW, kV}},
      {"PSVECSubtract", at::PSVECSubtract, {kV, kW, kD}},
      {"PSVECSubtract into b", at::PSVECSubtract, {kV, kW, kW}},
      {"PSVECScale", at::PSVECScale, {kV, kD, 0}},
      {"PSVECNormalize", at::PSVECNormalize, {kV, kD, 0}},
      {"PSVECNormalize in place", at::PSVECNormalize, {kV, kV, 0}},
      {"PSVECMag", at::PSVECMag, {kV, 0, 0}},
      {"PSVECDotProduct", at::PSVECDotProduct, {kV, kW, 0}},
      {"PSVECCrossProduct", at::PSVECCrossProduct, {kV, kW, kD}},
      {"PSVECCrossProduct into b", at::PSVECCrossProduct, {kV, kW, kW}},
      {"WriteMTXPS4x3 to memory", at::WriteMTXPS4x3, {kA, kD, 0}},
      {"WriteMTXPS3x3from3x4 to memory", at::WriteMTXPS3x3from3x4, {kA, kD, 0}},
      {"WriteMTXPS4x2 to memory", at::WriteMTXPS4x2, {kA, kD, 0}},
  };
}

constexpr std::initializer_list<const char*> kAllUnits = {"vessark/mtx/mtx", "vessark/mtx/mtxvec", "vessark/mtx/vec",
                                                          "vessark/gx/GXTransform"};

std::unique_ptr<testing::LockstepBench> paired_single_bench(Hardware& hardware,
                                                            std::initializer_list<const char*> units = kAllUnits) {
  auto bench = bench_with_hardware(hardware);
  load_code(*bench, guest_code_sub6_paired_single());
  for (const char* unit : units) bench->register_unit(unit);
  bench->register_port(at::sinf, fake_sinf, rt::return_kind::f1);
  bench->register_port(at::cosf, fake_cosf, rt::return_kind::f1);
  return bench;
}

void prepare(rt::Cpu& cpu, const Input& in, const Call& call) {
  for (u32 i = 0; i < 64; ++i) rt::write32(cpu, kLo + 4 * i, in.words[i]);
  // Every register gets a different value in each lane, for example 5.25 and -5 in f5, so an
  // unexpected write or a lane mixed up with the other shows. The argument registers are
  // overwritten next, so this loop has to come first.
  for (u32 i = 0; i < 32; ++i) cpu.regs.fpr[i] = {f64(i) + 0.25, -f64(i)};
  for (u32 i = 0; i < 3; ++i) cpu.regs.fpr[1 + i].ps0 = ppc::double_of(in.f[i]);
  // The second lane of f1 comes from the third argument, so the input and not the fill decides
  // what a routine sees there.
  cpu.regs.fpr[1].ps1 = ppc::double_of(in.f[2]);
  for (u32 i = 0; i < 3; ++i) cpu.regs.gpr[3 + i] = call.r[i];
  // These registers carry no argument but get recognisable values, such as 0x70AB in r6, so that a
  // change to one is noticed. The stack pointer and r2 are not touched here.
  for (u32 i : {0u, 6u, 7u, 29u, 30u, 31u}) cpu.regs.gpr[i] = 0x1000 * (i + 1) + 0xAB;
  cpu.regs.cr = 0x12345678;
  // Clearing the status register keeps exception bits from one run out of the next.
  cpu.regs.fpscr = 0;
}

TEST(PairedSingleLockstep, EveryRoutineMatchesItsInstructionSequence) {
  const std::vector<Input> all = inputs();
  for (const Constants& constants : kConstants) {
    Hardware hardware;
    auto bench = paired_single_bench(hardware);
    write_constants(bench->cpu(), constants);
    for (const u8 mode : kBothModes) {
      const FpModeScope scope(mode);
      for (const Call& call : calls()) {
        for (const Input& in : all) {
          SCOPED_TRACE(fmt::format("{}, mode {}, {}, {}", constants.name, mode, call.name, in.name));
          prepare(bench->cpu(), in, call);
          expect_clean_check(*bench, call.addr);
          // The second comparison gets `prepare` as a callback, since the check before it may have
          // changed the operands, above all in the in-place calls.
          const auto differences = port_guest_differences(
              *bench, call.addr, [&](rt::Cpu& cpu) { prepare(cpu, in, call); }, kLo, kHi);
          EXPECT_TRUE(differences.empty()) << fmt::format("{}", fmt::join(differences, "\n"));
        }
      }
    }
  }
}

TEST(PairedSingleLockstep, RotTrigOverEveryAxisCharacter) {
  // The axis arrives in a full register, so the list holds both cases of each letter, characters
  // that name no axis, and values with bits set above the low byte.
  const std::vector<u32> axes = {
      'x', 'y', 'z', 'X', 'Y', 'Z', 'w', 0, 0x58 | 0x100, 0xFFFFFFF8, 0xFFFFFF80 | 'x', 0x7A | 0x20};
  const std::vector<Input> all = inputs();
  Hardware hardware;
  auto bench = paired_single_bench(hardware);
  // The unusual constants are used here so that a zero or one built into the port cannot agree by
  // chance.
  write_constants(bench->cpu(), kConstants[1]);
  for (const u8 mode : kBothModes) {
    const FpModeScope scope(mode);
    for (const u32 axis : axes) {
      for (const Input& in : all) {
        SCOPED_TRACE(fmt::format("mode {}, axis {:X}, {}", mode, axis, in.name));
        const Call call{"PSMTXRotTrig", at::PSMTXRotTrig, {kD, axis, 0}};
        prepare(bench->cpu(), in, call);
        const testing::CheckResult result = check_once(*bench, call.addr);
        // The count shows that a comparison took place; an empty list of mismatches alone could
        // also come from a check that never ran.
        EXPECT_EQ(result.checks, 1u);
        EXPECT_TRUE(result.mismatches.empty()) << fmt::format("{}", fmt::join(result.mismatches, "\n"));
        const auto differences = port_guest_differences(
            *bench, call.addr, [&](rt::Cpu& cpu) { prepare(cpu, in, call); }, kLo, kHi);
        EXPECT_TRUE(differences.empty()) << fmt::format("{}", fmt::join(differences, "\n"));
      }
    }
  }
}

TEST(PairedSingleLockstep, MatrixWritersStreamIntoTheFifoInOrder) {
  const std::vector<Input> all = inputs();
  for (const u32 writer : {at::WriteMTXPS4x3, at::WriteMTXPS3x3from3x4, at::WriteMTXPS4x2}) {
    for (const u8 mode : kBothModes) {
      const FpModeScope scope(mode);
      for (const Input& in : all) {
        SCOPED_TRACE(fmt::format("writer {:08X}, mode {}, {}", writer, mode, in.name));
        // The hardware and the bench are rebuilt for each input, so the log counted below holds
        // the writes of a single call.
        Hardware hardware;
        auto bench = paired_single_bench(hardware, {"vessark/gx/GXTransform"});
        prepare(bench->cpu(), in, {"", writer, {kA, kFifo, 0}});
        const testing::CheckResult result = bench->check(writer);
        EXPECT_EQ(result.checks, 1u);
        EXPECT_TRUE(result.mismatches.empty()) << fmt::format("{}", fmt::join(result.mismatches, "\n"));
        // A 4x2 matrix has 8 words and a 4x3 matrix 12. The 3x3 writer sends 9, leaving out the
        // fourth column of its 3x4 source.
        const u32 words = writer == at::WriteMTXPS4x2 ? 8 : writer == at::WriteMTXPS4x3 ? 12 : 9;
        // A paired store writes its second word at the FIFO address + 4, which the window takes too.
        std::size_t fifo_words = 0;
        for (const std::string& entry : hardware.log)
          fifo_words += entry.starts_with("write CC008000 4 ") || entry.starts_with("write CC008004 4 ");
        EXPECT_EQ(fifo_words, words) << fmt::format("{}", fmt::join(hardware.log, "\n"));
        // Together with the count above, this shows that each logged access was a four-byte write
        // to one of the two window addresses and that nothing else reached the hardware.
        EXPECT_EQ(hardware.log.size(), words);
      }
    }
  }
}

// What the instruction sequences give, as the routines' descriptions say.
class PairedSingleResults : public ::testing::Test {
 protected:
  PairedSingleResults() : bench_(paired_single_bench(hardware_)) { write_constants(cpu(), kConstants[0]); }
  rt::Cpu& cpu() { return bench_->cpu(); }
  void set_vector(u32 addr, f32 x, f32 y, f32 z) {
    rt::write32(cpu(), addr, bits(x));
    rt::write32(cpu(), addr + 4, bits(y));
    rt::write32(cpu(), addr + 8, bits(z));
  }
  u32 word(u32 addr) { return rt::read32(cpu(), addr); }
  // Results stay in the register file after the call, so a test reads r3 or f1 directly. Pointer
  // arguments not given are passed as zero.
  void call(u32 addr, u32 r3, u32 r4 = 0, u32 r5 = 0) {
    cpu().regs.gpr[3] = r3;
    cpu().regs.gpr[4] = r4;
    cpu().regs.gpr[5] = r5;
    testing::call_keeping_callee_saved(cpu(), addr, testing::kReturnAddress);
  }
  // Members are initialised in declaration order, and the constructor passes the hardware on while
  // it builds the bench, so this one must be declared first.
  Hardware hardware_;
  std::unique_ptr<testing::LockstepBench> bench_;
};

TEST_F(PairedSingleResults, EdgeResults) {
  set_vector(kV, 0, 0, 0);
  call(at::PSVECMag, kV);
  // The bits are compared because -0 would pass a floating-point comparison with zero.
  EXPECT_EQ(ppc::bits_of(cpu().regs.fpr[1].ps0), 0u) << "the magnitude of zero is +0";

  call(at::PSVECNormalize, kV, kD);
  // A vector without length has no direction, and the routine does not guard against it: all three
  // elements become NaN.
  for (u32 i = 0; i < 3; ++i) EXPECT_TRUE(std::isnan(single(word(kD + 4 * i)))) << i;

  set_vector(kV, 1, 0, 0);
  // A vector crossed with itself is zero in each element, but the signs follow from the
  // instruction sequence: +0, then -0 twice. Comparing words keeps that distinction.
  call(at::PSVECCrossProduct, kV, kV, kD);
  EXPECT_EQ(word(kD), 0x00000000u);
  EXPECT_EQ(word(kD + 4), 0x80000000u);
  EXPECT_EQ(word(kD + 8), 0x80000000u);

  // Only the second column is nonzero, so the determinant is zero. The destination is filled
  // beforehand to show that the routine returns 0 in r3 before it stores anything.
  for (u32 i = 0; i < 12; ++i) rt::write32(cpu(), kA + 4 * i, bits(f32(i % 4 == 1 ? 1 : 0)));
  for (u32 i = 0; i < 12; ++i) rt::write32(cpu(), kD + 4 * i, 0xDEADBEEF);
  call(at::PSMTXInverse, kA, kD);
  EXPECT_EQ(cpu().regs.gpr[3], 0u) << "singular";
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(word(kD + 4 * i), 0xDEADBEEFu) << "nothing written";

  // The destination is not filled again: it still holds the pattern because the failed inverse
  // left it alone. The axis value is 0xFFFFFFF8.
  call(at::PSMTXRotTrig, kD, 0xFFFFFF80 | 'x');
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(word(kD + 4 * i), 0xDEADBEEFu) << "a sign-extended character writes nothing";
}

}  // namespace
}  // namespace korv::game::sub6_tests
