// The capsule pair tests of the hit-capsule unit: the swept contact test in
// a joint's space, the x-y pair test, the three-dimensional pair test and
// their record wrappers. Worked geometry cases (parallel, short and
// degenerate segments, touching and separated capsules), the calls of the
// end-point search, the frames; then lockstep with the guest code.
#include <gtest/gtest.h>

#include <random>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub15_fixture.h"

namespace korv::game::sub15_tests {
namespace {

// Runs the guest's capsule routines on an emulated CPU and checks what they leave in registers and
// memory. Helpers lay two segments, P0..P1 and Q0..Q1, in scratch memory, fill the outputs with a
// marker word and load the argument registers. A test then calls a routine by its address and
// reads back r3, the closest points and, for the swept test, the depth and contact point. Where
// the calls themselves are under test, the callees are stubbed and their recorded arguments
// compared. The lockstep tests at the end draw on one shared set of segment rows.
constexpr u32 kP0 = kScratch;
constexpr u32 kP1 = kScratch + 0x10;
constexpr u32 kQ0 = kScratch + 0x20;
constexpr u32 kQ1 = kScratch + 0x30;
constexpr u32 kOutA = kScratch + 0x40;
constexpr u32 kOutB = kScratch + 0x50;
constexpr u32 kContact = kScratch + 0x60;
constexpr u32 kDepth = kScratch + 0x70;
// The vectors before this sit 0x10 apart and take 12 bytes each. The matrix takes 48, up to
// kScratch + 0xB0, so anything added later has to start beyond that.
constexpr u32 kMtx = kScratch + 0x80;
// An output that still holds this word was not stored to. That is how a rejected pair is told from
// one whose result happens to be zero.
constexpr u32 kUntouched = 0x5A5A5A5A;

using V = std::array<f32, 3>;
const std::array<u32, 3> kUntouchedVec{kUntouched, kUntouched, kUntouched};

// Writes a whole 3x4 row-major matrix: words 0, 5 and 10 are the diagonal, and words 3, 7 and 11,
// the translation, become zero. A test that wants other elements must set them after this call.
void put_scale(rt::Cpu& cpu, u32 addr, f32 k) {
  for (u32 i = 0; i < 12; ++i) rt::write32(cpu, addr + 4 * i, (i == 0 || i == 5 || i == 10) ? bits(k) : 0);
}

// TUL_MtxInverse's stand-in: the inverse of a uniform scale (the only
// matrices these cases use).
void stub_inverse(testing::PortFixture& f) {
  // Looks only at the first word of the matrix at r3 and writes the result to the address in r4. A
  // scale of 2 gives 0.5 on the diagonal; a matrix with a rotation or a translation would be
  // answered wrongly.
  f.stub(at::TUL_MtxInverse, [](rt::Cpu& g) {
    const f32 k = f32_at(g, g.regs.gpr[3]);
    put_scale(g, g.regs.gpr[4], 1.0f / k);
  });
}

// One worked call and its expected results. The depth is ra + rb less the distance measured in the
// joint's space, and the contact is outB moved toward outA by rb in that space. When rejected is
// set, the expected outputs are not looked at. A pair can also come back with r3 = 0 and every
// output written, when it passes the bounds but its depth is negative.
struct SweptCase {
  const char* name;
  V p0, p1, q0, q1;
  f32 ra, rb, sb, scale;
  bool rejected;
  V out_a, out_b;
  f32 depth;
  V contact;
  u32 r3;
};

// Every value exact, so these hold bit for bit.
std::vector<SweptCase> swept_cases() {
  // With scale 2 the points (2,0,0) and (2,0,1) are 0.5 apart in the joint's space, so the depth
  // is 1.5 - 0.5 = 1, and the contact moves 0.5 joint units, which is one unit here, from z = 1 to
  // z = 0. "General, apart" needs sb = 4: the plain radii reach 1.5, short of the gap of 3, and
  // the pair would be rejected before giving its depth of 1.5 - 3 = -1.5. The last case uses a
  // 3-4-5 triangle, which keeps the square root exact.
  return {
      {"rejected on x", {0, 0, 0}, {1, 0, 0}, {5, 1, 0}, {5, -1, 0}, 0.5f, 0.5f, 1, 1, true, {}, {}, 0, {}, 0},
      {"general, touching",
       {0, 0, 0},
       {4, 0, 0},
       {2, -2, 1},
       {2, 2, 1},
       1,
       0.5f,
       1,
       1,
       false,
       {2, 0, 0},
       {2, 0, 1},
       0.5f,
       {2, 0, 0.5f},
       1},
      {"the joint's scale 2",
       {0, 0, 0},
       {4, 0, 0},
       {2, -2, 1},
       {2, 2, 1},
       1,
       0.5f,
       1,
       2,
       false,
       {2, 0, 0},
       {2, 0, 1},
       1,
       {2, 0, 0},
       1},
      {"general, apart",
       {0, 0, 0},
       {4, 0, 0},
       {2, -2, 3},
       {2, 2, 3},
       1,
       0.5f,
       4,
       1,
       false,
       {2, 0, 0},
       {2, 0, 3},
       -1.5f,
       {2, 0, 2.5f},
       0},
      {"crossing: coincident",
       {0, 0, 0},
       {2, 0, 0},
       {1, -1, 0},
       {1, 1, 0},
       1,
       0.5f,
       1,
       1,
       false,
       {1, 0, 0},
       {1, 0, 0},
       1.5f,
       {1, 0, 0},
       1},
      {"B short",
       {0, 0, 0},
       {4, 0, 0},
       {1, 2, 0},
       {1, 2, 0},
       1,
       0.5f,
       4,
       1,
       false,
       {1, 0, 0},
       {1, 2, 0},
       -0.5f,
       {1, 1.5f, 0},
       0},
      {"both short",
       {0, 0, 0},
       {0, 0, 0},
       {0, 1, 0},
       {0, 1, 0},
       0.5f,
       0.75f,
       1,
       1,
       false,
       {0, 0, 0},
       {0, 1, 0},
       0.25f,
       {0, 0.25f, 0},
       1},
      {"end-point search",
       {0, 0, 0},
       {1, 0, 0},
       {3, 1, 0},
       {3, -1, 0},
       1.5f,
       1.5f,
       1,
       1,
       false,
       {1, 0, 0},
       {3, 0, 0},
       1,
       {1.5f, 0, 0},
       1},
      {"near-parallel, P1 nearer",
       {0, 0, 0},
       {2, 0, 0},
       {1, 1, 0},
       {3, 1, 0},
       1,
       1,
       1,
       1,
       false,
       {2, 0, 0},
       {2, 1, 0},
       1,
       {2, 0, 0},
       1},
      {"near-parallel, P0 nearer",
       {0, 0, 0},
       {2, 0, 0},
       {-3, 0, 4},
       {-5, 0, 4},
       1,
       5,
       1,
       1,
       false,
       {0, 0, 0},
       {-3, 0, 4},
       1,
       {0, 0, 0},
       1},
  };
}

// Also resets the outputs and the depth to the marker, so it has to run before the call under test
// and before any single coordinate is overwritten.
void put_segments(rt::Cpu& cpu, const V& p0, const V& p1, const V& q0, const V& q1) {
  put_vec(cpu, kP0, p0);
  put_vec(cpu, kP1, p1);
  put_vec(cpu, kQ0, q0);
  put_vec(cpu, kQ1, q1);
  for (const u32 out : {kOutA, kOutB, kContact}) put_vec_bits(cpu, out, kUntouchedVec);
  rt::write32(cpu, kDepth, kUntouched);
}

// The arguments of lbColl_80006E58: eight registers, the ninth word at the
// caller's r1 + 8 (the word after it is not an argument), three floats.
void put_swept_args(rt::Cpu& cpu, f32 ra, f32 rb, f32 sb) {
  const u32 regs[] = {kP0, kP1, kQ0, kQ1, kOutA, kOutB, kMtx, kContact};
  for (u32 i = 0; i < 8; ++i) cpu.regs.gpr[3 + i] = regs[i];
  rt::write32(cpu, testing::kStackTop + 8, kDepth);
  // This points somewhere other than kDepth, so a port that took the wrong stack word would leave
  // the depth slot at its marker.
  rt::write32(cpu, testing::kStackTop + 12, kOutA);
  set_single_arg(cpu, 1, bits(ra));
  set_single_arg(cpu, 2, bits(rb));
  set_single_arg(cpu, 3, bits(sb));
}

// The registers of a pair test: the four ends, the two outputs, the radii.
void put_pair_regs(rt::Cpu& cpu, u32 out_b, u32 ra, u32 rb) {
  // The radii come as raw bits, which lets a row hand over a NaN pattern unchanged. out_b is a
  // parameter so that a caller can put both outputs at one address.
  const u32 regs[] = {kP0, kP1, kQ0, kQ1, kOutA, out_b};
  for (u32 k = 0; k < 6; ++k) cpu.regs.gpr[3 + k] = regs[k];
  set_single_arg(cpu, 1, ra);
  set_single_arg(cpu, 2, rb);
}

TEST(Sub15SweptCapsule, WorkedCases) {
  for (const SweptCase& c : swept_cases()) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case keeps memory, registers and recorded calls from leaking into the
    // next one. The second unit is loaded so that the point transforms run as real code; only the
    // inverse is stubbed.
    auto f = fixture({kCollisionUnit, "vessark/mtx/mtxvec"});
    stub_inverse(*f);
    rt::Cpu& cpu = f->cpu();
    put_segments(cpu, c.p0, c.p1, c.q0, c.q1);
    put_scale(cpu, kMtx, c.scale);
    put_swept_args(cpu, c.ra, c.rb, c.sb);
    const auto log = f->call(at::lbColl_80006E58);
    EXPECT_EQ(cpu.regs.gpr[3], c.r3);
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
    if (c.rejected) {
      for (const u32 out : {kOutA, kOutB, kContact}) EXPECT_EQ(vec_bits(cpu, out), kUntouchedVec);
      EXPECT_EQ(rt::read32(cpu, kDepth), kUntouched);
      // Only the LR save word in the caller's frame (the guest prologue's),
      // the back chain and the copies of P0 and Q0.
      const u32 sp = testing::kStackTop - 0x1B0;
      // The range sp + 0x110 up to sp + 0x128 is 24 bytes, two vectors of 12. Any other store
      // fails here, so a rejection must come before the port saves registers or touches an output.
      for (const mem::WriteLogEntry& e : log)
        EXPECT_TRUE(e.addr == testing::kStackTop + 4 || e.addr == sp || (e.addr >= sp + 0x110 && e.addr < sp + 0x128))
            << fmt::format("{:08X}", e.addr);
      continue;
    }
    EXPECT_EQ(vec(cpu, kOutA), c.out_a);
    EXPECT_EQ(vec(cpu, kOutB), c.out_b);
    EXPECT_EQ(f32_at(cpu, kDepth), c.depth);
    EXPECT_EQ(vec(cpu, kContact), c.contact);
  }
}

// Coincident closest points answer at once: no inverse, no transforms.
TEST(Sub15SweptCapsule, CoincidentPointsNeedNoJointSpace) {
  // Two ways to a distance of zero: the segments really cross at (1,0,0), or both outputs share
  // one address and the points compared are the same memory.
  for (const bool same_outputs : {false, true}) {
    SCOPED_TRACE(same_outputs ? "outA = outB" : "crossing");
    auto f = fixture({kCollisionUnit});
    // Stubs without a handler still record their calls, so the empty call list below proves that
    // neither routine was reached.
    f->stub(at::TUL_MtxInverse);
    f->stub(at::PSMTXMultVec);
    rt::Cpu& cpu = f->cpu();
    put_segments(cpu, {0, 0, 0}, {2, 0, 0}, same_outputs ? V{1, 3, 0} : V{1, -1, 0}, {1, 1, 0});
    put_swept_args(cpu, 1, 0.5f, 1);
    // Here Q runs from (1,3,0) to (1,1,0), one unit away from P at its nearest. With r8 equal to
    // r7 the second point overwrites the first, the distance reads as 0 and the depth becomes 1.5
    // instead of 0.5. It must follow put_swept_args, which sets r8 to kOutB.
    if (same_outputs) cpu.regs.gpr[8] = kOutA;
    f->call(at::lbColl_80006E58);
    EXPECT_EQ(cpu.regs.gpr[3], 1u);
    EXPECT_TRUE(f->calls().empty());
    EXPECT_EQ(vec_bits(cpu, kContact), vec_bits(cpu, kOutA));
    EXPECT_EQ(f32_at(cpu, kDepth), 1.5f);  // rA + rB - 0
  }
}

TEST(Sub15SweptCapsule, TheJointSpaceCallsTakeTheOutputsAndTheFrame) {
  auto f = fixture({kCollisionUnit});
  // The inverse is answered with the identity and the transform below just copies its input
  // vector, so the geometry stays as given and the test can concentrate on the addresses passed.
  f->stub(at::TUL_MtxInverse, [](rt::Cpu& g) { put_scale(g, g.regs.gpr[4], 1.0f); });
  f->stub(at::PSMTXMultVec, [](rt::Cpu& g) {
    for (u32 i = 0; i < 12; i += 4) rt::write32(g, g.regs.gpr[5] + i, rt::read32(g, g.regs.gpr[4] + i));
  });
  rt::Cpu& cpu = f->cpu();
  put_segments(cpu, {0, 0, 0}, {4, 0, 0}, {2, -2, 1}, {2, 2, 1});
  put_scale(cpu, kMtx, 1);
  put_swept_args(cpu, 1, 0.5f, 1);
  f->call(at::lbColl_80006E58);
  const u32 sp = testing::kStackTop - 0x1B0;
  // One inverse, then one transform for each closest point. An ASSERT rather than an EXPECT,
  // because the indexing below needs all three entries.
  ASSERT_EQ(f->calls().size(), 3u);
  EXPECT_EQ(f->calls()[0].target, at::TUL_MtxInverse);
  EXPECT_EQ(f->calls()[0].arg(3), kMtx);
  EXPECT_EQ(f->calls()[0].arg(4), sp + 0x9C);
  // Both transforms must use the inverse built at sp + 0x9C. Its 48 bytes end at sp + 0xCC, right
  // where the parameter slots of the end-point search begin. The slot at sp + 0x11C lies in the
  // range that earlier held the copies of P0 and Q0, so it is reused once those are done with.
  for (u32 i = 1; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f->calls()[i].target, at::PSMTXMultVec);
    EXPECT_EQ(f->calls()[i].arg(3), sp + 0x9C);
    EXPECT_EQ(f->calls()[i].arg(4), i == 1 ? kOutA : kOutB);
    EXPECT_EQ(f->calls()[i].arg(5), i == 1 ? sp + 0x11C : sp + 0x104);
  }
  EXPECT_EQ(f32_at(cpu, kDepth), 0.5f);
  EXPECT_EQ(cpu.regs.gpr[3], 1u);
}

// The end-point search: a first call about segment B with the end of A that
// s passed, a second about segment A with the end of B that t passed, each
// with its parameter slot; dB > dA takes t from the first, else s from the
// second. The stand-in answers the squared distances it is given.
TEST(Sub15SweptCapsule, TheEndPointSearchCallsTheSegmentDistanceTwice) {
  // The two distances the stub reports and the parameters that must follow from them. s runs along
  // P and t along Q.
  struct Case {
    const char* name;
    f64 first, second;  // the stand-in's dA, dB
    f32 s, t;           // the parameters the outputs show
  };
  // The stub stores 0.25 on the first call and 0.75 on the second. With distances 4 and 5 the
  // first wins: s stays at the end P1 and t = 0.25, so outB.y = 1 - 2 * 0.25 = 0.5. In the other
  // two rows s = 0.75 and t stays at the end Q1, so outB.y = -1. The equal row pins down the tie.
  const Case cases[] = {
      {"dB > dA", 4, 5, 1.0f, 0.25f},
      {"dB = dA: the second", 4, 4, 0.75f, 1.0f},
      {"dB < dA", 5, 4, 0.75f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kCollisionUnit, "vessark/mtx/mtxvec"});
    stub_inverse(*f);
    // The count lives behind a pointer because the lambda is not mutable and may be copied when it
    // is stored. It is made anew for each case, so the first call is recognised again.
    auto n = std::make_shared<u32>(0);
    f->stub(at::lbColl_80005EBC, [&c, n](rt::Cpu& g) {
      const bool first = (*n)++ == 0;
      rt::write32(g, g.regs.gpr[6], bits(first ? 0.25f : 0.75f));
      g.regs.fpr[1] = {first ? c.first : c.second, 0};
    });
    rt::Cpu& cpu = f->cpu();
    // s = 3 (beyond P1), t = 0.5: P0..P1 along x, Q across at x = 3.
    put_segments(cpu, {0, 0, 0}, {1, 0, 0}, {3, 1, 0}, {3, -1, 0});
    put_scale(cpu, kMtx, 1);
    put_swept_args(cpu, 1.5f, 1.5f, 1);
    f->call(at::lbColl_80006E58);
    const auto calls = f->calls_to(at::lbColl_80005EBC);
    ASSERT_EQ(calls.size(), 2u);
    const u32 sp = testing::kStackTop - 0x1B0;
    // s = 3 is past the end of P, so the first call measures P1 against segment Q and stores its
    // parameter at sp + 0xD0. t = 0.5 lies inside Q and is not below 0, which selects Q1 for the
    // second call, with the slot at sp + 0xCC.
    EXPECT_EQ((std::array<u32, 4>{calls[0].arg(3), calls[0].arg(4), calls[0].arg(5), calls[0].arg(6)}),
              (std::array<u32, 4>{kQ0, kQ1, kP1, sp + 0xD0}));
    EXPECT_EQ((std::array<u32, 4>{calls[1].arg(3), calls[1].arg(4), calls[1].arg(5), calls[1].arg(6)}),
              (std::array<u32, 4>{kP0, kP1, kQ1, sp + 0xCC}));
    // The adapter sets r3 to r6 only: r7 to r10 are the caller's, and the
    // second call finds the first one's f1.
    EXPECT_EQ((std::array<u32, 4>{calls[0].arg(7), calls[0].arg(8), calls[0].arg(9), calls[0].arg(10)}),
              (std::array<u32, 4>{kOutA, kOutB, kMtx, kContact}));
    // f1 still holds the radius passed in as the first float, since nothing before the first call
    // may overwrite it.
    EXPECT_EQ(calls[0].farg(1), 1.5);
    EXPECT_EQ(calls[1].farg(1), c.first);
    // outA = P0 + s (P1 - P0), outB = Q0 + t (Q1 - Q0).
    EXPECT_EQ(vec(cpu, kOutA), (V{c.s, 0, 0}));
    EXPECT_EQ(vec(cpu, kOutB), (V{3, 1 - 2 * c.t, 0}));
  }
}

// Equality counts as inside in both tests. P's x range 0..1 widened by 1 ends at 2, where Q lies,
// and the closest points (1,0,0) and (2,0,0) are exactly the radius sum apart, which still reports
// contact.
TEST(Sub15SweptCapsule, AnEndExactlyAtTheWidenedBoundIsNotBeyondIt) {
  // P along x from 0 to 1, R = 1: both Q ends at x = 2, exactly hi.
  auto f = fixture({kCollisionUnit, "vessark/mtx/mtxvec"});
  stub_inverse(*f);
  rt::Cpu& cpu = f->cpu();
  put_segments(cpu, {0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {2, -1, 0});
  put_scale(cpu, kMtx, 1);
  put_swept_args(cpu, 0.5f, 0.5f, 1);
  f->call(at::lbColl_80006E58);
  EXPECT_NE(rt::read32(cpu, kDepth), kUntouched);  // not rejected: every output written
  EXPECT_EQ(cpu.regs.gpr[3], 1u);                  // dist 1 = 0.5 + 0.5
}

// An axis rejects only when both ends of Q lie beyond the same bound. With both at x = 5 against a
// bound of 2 the pair is rejected; with one a NaN, its ordered comparison is false and the routine
// goes on to write its outputs. Replacing the comparison by its negated opposite would change that
// answer.
TEST(Sub15SweptCapsule, ANanEndOfBNeverRejectsItsAxis) {
  for (const bool nan : {false, true}) {
    SCOPED_TRACE(nan ? "Q0.x a NaN" : "Q0.x beyond");
    auto f = fixture({kCollisionUnit, "vessark/mtx/mtxvec"});
    stub_inverse(*f);
    rt::Cpu& cpu = f->cpu();
    put_segments(cpu, {0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {5, 0, 0});
    // Has to come after put_segments, which would otherwise write 5 over the NaN.
    if (nan) rt::write32(cpu, kQ0, 0x7FC00000);
    put_scale(cpu, kMtx, 1);
    put_swept_args(cpu, 0.5f, 0.5f, 1);
    f->call(at::lbColl_80006E58);
    // Only whether the depth was written is checked, not its value, as the NaN may carry through
    // the arithmetic.
    EXPECT_EQ(rt::read32(cpu, kDepth) != kUntouched, nan);
  }
}

// As with the swept cases, rejected means that both outputs keep their marker. The z of out_a and
// out_b is not compared; the test expects zero bits there whatever z the segments had.
struct XyCase {
  const char* name;
  V p0, p1, q0, q1;
  f32 ra, rb;
  bool rejected;
  V out_a, out_b;
  u32 r3;
};

std::vector<XyCase> xy_cases() {
  // In "second call" the lines meet at t = 2, past Q1. Projecting Q1 = (3,1) on P gives s = (12 +
  // 4) / 32 = 0.5, the point (2,2), at a distance of about 1.41, over the radius sum of 1, so r3
  // is 0. In "projected in 3-D" the parameter on Q is 2 / 8 = 0.25, because Q's z extent counts in
  // the divisor, so x = 1 + 0.25 * 2 = 1.5. The flat twin divides by 4 and gets x = 2.
  return {
      {"in range", {0, 0, 0}, {4, 0, 0}, {2, -2, 5}, {2, 2, 5}, 1, 1, false, {2, 0, 0}, {2, 0, 0}, 1},
      {"rejected on x", {0, 0, 0}, {1, 0, 0}, {3, 1, 0}, {3, -1, 0}, 0.5f, 0.5f, true, {}, {}, 0},
      {"end-point search, first call",
       {0, 0, 0},
       {1, 0, 0},
       {3, 1, 0},
       {3, -1, 0},
       1.5f,
       1.5f,
       false,
       {1, 0, 0},
       {3, 0, 0},
       1},
      {"end-point search, second call",
       {0, 0, 0},
       {4, 4, 0},
       {4, 0, 0},
       {3, 1, 0},
       0.5f,
       0.5f,
       false,
       {2, 2, 0},
       {3, 1, 0},
       0},
      {"near-parallel, projected in 3-D",
       {0, 0, 0},
       {2, 0, 0},
       {1, 1, 0},
       {3, 1, 2},
       1,
       1,
       false,
       {2, 0, 0},
       {1.5f, 1, 0},
       1},
      {"near-parallel, flat", {0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {3, 1, 0}, 1, 1, false, {2, 0, 0}, {2, 1, 0}, 1},
      {"both short", {1, 1, 0}, {1, 1, 0}, {2, 1, 0}, {2, 1, 0}, 0.5f, 0.75f, false, {1, 1, 0}, {2, 1, 0}, 1},
      {"B short", {0, 0, 0}, {4, 0, 0}, {1, 2, 0}, {1, 2, 3}, 2, 0.5f, false, {1, 0, 0}, {1, 2, 0}, 1},
      // Far apart in z only: not rejected, z ignored.
      {"apart in z", {0, 0, 0}, {4, 0, 0}, {2, -2, 100}, {2, 2, -100}, 1, 1, false, {2, 0, 0}, {2, 0, 0}, 1},
      {"exactly touching", {0, 0, 0}, {4, 0, 0}, {2, 2, 0}, {2, 3, 0}, 1, 1, false, {2, 0, 0}, {2, 2, 0}, 1},
  };
}

TEST(Sub15XyPair, WorkedCases) {
  for (const XyCase& c : xy_cases()) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kCollisionUnit});
    rt::Cpu& cpu = f->cpu();
    put_segments(cpu, c.p0, c.p1, c.q0, c.q1);
    put_pair_regs(cpu, kOutB, bits(c.ra), bits(c.rb));
    f->call(at::lbColl_800067F8);
    EXPECT_EQ(cpu.regs.gpr[3], c.r3);
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
    if (c.rejected) {
      EXPECT_EQ(vec_bits(cpu, kOutA), kUntouchedVec);
      EXPECT_EQ(vec_bits(cpu, kOutB), kUntouchedVec);
    } else {
      EXPECT_EQ(vec_bits(cpu, kOutA), (std::array<u32, 3>{bits(c.out_a[0]), bits(c.out_a[1]), 0}));  // z +0.0
      EXPECT_EQ(vec_bits(cpu, kOutB), (std::array<u32, 3>{bits(c.out_b[0]), bits(c.out_b[1]), 0}));
    }
  }
}

// This routine must go to lbColl_80005FC0 for its distances, where the other two pair tests use
// lbColl_80005EBC. Both calls answer the same distance, so the outputs also show how a tie is
// settled.
TEST(Sub15XyPair, TheEndPointSearchUsesTheXyDistance) {
  auto f = fixture({kCollisionUnit});
  f->stub(at::lbColl_80005FC0, [](rt::Cpu& g) {
    rt::write32(g, g.regs.gpr[6], bits(0.5f));
    g.regs.fpr[1] = {1.0, 0};
  });
  rt::Cpu& cpu = f->cpu();
  put_segments(cpu, {0, 0, 0}, {1, 0, 0}, {3, 1, 0}, {3, -1, 0});
  put_pair_regs(cpu, kOutB, bits(1.5f), bits(1.5f));
  f->call(at::lbColl_800067F8);
  const auto calls = f->calls_to(at::lbColl_80005FC0);
  ASSERT_EQ(calls.size(), 2u);
  // The frame is 0x168 bytes. The two parameter slots are neighbours, the first call's above the
  // second's, in the same order as in the swept test.
  const u32 sp = testing::kStackTop - 0x168;
  EXPECT_EQ((std::array<u32, 4>{calls[0].arg(3), calls[0].arg(4), calls[0].arg(5), calls[0].arg(6)}),
            (std::array<u32, 4>{kQ0, kQ1, kP1, sp + 0xA4}));
  EXPECT_EQ((std::array<u32, 4>{calls[1].arg(3), calls[1].arg(4), calls[1].arg(5), calls[1].arg(6)}),
            (std::array<u32, 4>{kP0, kP1, kQ1, sp + 0xA0}));
  // Equal distances: s from the second call, t = 1.0 (t = 0.5 was not below 0).
  EXPECT_EQ(vec(cpu, kOutA), (V{0.5f, 0, 0}));
  EXPECT_EQ(vec(cpu, kOutB), (V{3, -1, 0}));
}

// a..b and c..d are the two segments, p and q the closest points expected on them. pool chooses
// the constants the routine finds in its constant area.
struct PairCase {
  const char* name;
  V a, b, c, d;
  f32 ra, rb;
  Pool pool;
  bool rejected;
  V p, q;
  u32 r3;
  u32 distance_calls;
};

std::vector<PairCase> pair_cases() {
  // The radii widen the boxes: the point at y = 3 is beyond a reach of 1 + 1 and is rejected with
  // its outputs untouched, while the one at y = 1.5 passes and is in contact. "Touching" has a gap
  // of exactly 2, which neither the boxes nor the distance test may turn away. In the clamped case
  // the ends are 2 apart against a sum of 3.
  return {
      {"separated boxes", {0, 0, 0}, {1, 0, 0}, {0, 5, 0}, {1, 5, 0}, 1, 1, Pool::realistic, true, {}, {}, 0, 0},
      {"touching",
       {0, 0, 0},
       {4, 0, 0},
       {2, 2, -1},
       {2, 2, 1},
       1,
       1,
       Pool::realistic,
       false,
       {2, 0, 0},
       {2, 2, 0},
       1,
       0},
      {"two spheres",
       {1, 1, 1},
       {1, 1, 1},
       {1, 2, 1},
       {1, 2, 1},
       0.5f,
       0.5f,
       Pool::realistic,
       false,
       {1, 1, 1},
       {1, 2, 1},
       1,
       0},
      {"a point against a segment",
       {0, 0, 0},
       {4, 0, 0},
       {1, 1.5f, 0},
       {1, 1.5f, 0},
       1,
       1,
       Pool::realistic,
       false,
       {1, 0, 0},
       {1, 1.5f, 0},
       1,
       0},
      {"a point beyond both boxes' ends",
       {0, 0, 0},
       {4, 0, 0},
       {1, 3, 0},
       {1, 3, 0},
       1,
       1,
       Pool::realistic,
       true,
       {},
       {},
       0,
       0},
      {"parallel: B nearer",
       {0, 0, 0},
       {2, 0, 0},
       {1, 1, 0},
       {3, 1, 0},
       1,
       1,
       Pool::realistic,
       false,
       {2, 0, 0},
       {2, 1, 0},
       1,
       0},
      {"parallel: A nearer",
       {0, 0, 0},
       {2, 0, 0},
       {-3, 1, 0},
       {-1, 1, 0},
       1,
       1,
       Pool::realistic,
       false,
       {0, 0, 0},
       {-1, 1, 0},
       1,
       0},
      {"crossing inside both",
       {0, 0, 0},
       {2, 0, 0},
       {1, -1, 1},
       {1, 1, 1},
       1,
       1,
       Pool::realistic,
       false,
       {1, 0, 0},
       {1, 0, 1},
       1,
       0},
      {"clamped: the end-point search",
       {0, 0, 0},
       {1, 0, 0},
       {3, 1, 0},
       {3, -1, 0},
       1.5f,
       1.5f,
       Pool::realistic,
       false,
       {1, 0, 0},
       {3, 0, 0},
       1,
       2},
      // The constants from the constant area: T_START 0.125, T_END 0.75.
      {"two spheres, unusual constants",
       {1, 1, 1},
       {1, 1, 1},
       {1, 2, 1},
       {1, 2, 1},
       0.5f,
       0.5f,
       Pool::unusual,
       false,
       {1, 1, 1},
       {1, 2, 1},
       1,
       0},
  };
}

TEST(Sub15Pair3d, WorkedCases) {
  for (const PairCase& c : pair_cases()) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kCollisionUnit}, c.pool);
    rt::Cpu& cpu = f->cpu();
    put_segments(cpu, c.a, c.b, c.c, c.d);
    put_pair_regs(cpu, kOutB, bits(c.ra), bits(c.rb));
    f->call(at::lbColl_80006094);
    EXPECT_EQ(cpu.regs.gpr[3], c.r3);
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
    // Rejected pairs are compared by bits against the marker. The others are compared as floats,
    // so a zero of either sign is accepted here, unlike in the x-y test.
    if (c.rejected) {
      EXPECT_EQ(vec_bits(cpu, kOutA), kUntouchedVec);
      EXPECT_EQ(vec_bits(cpu, kOutB), kUntouchedVec);
    } else {
      EXPECT_EQ(vec(cpu, kOutA), c.p);
      EXPECT_EQ(vec(cpu, kOutB), c.q);
    }
  }
}

// With the unusual constants a point against a segment keeps t = T_START:
// Q = C + 0.125 (D - C) shows it, as s > T_HI gives T_END.
TEST(Sub15Pair3d, ClampsWithTheConstantAreasParameters) {
  auto f = fixture({kCollisionUnit}, Pool::unusual);
  rt::Cpu& cpu = f->cpu();
  // C = D: vv = 0 is near zero (-0.02 < 0 < 0.01); uu = 16 is not. s = -uw/uu = 0.9 > 0.875 gives 0.75.
  put_segments(cpu, {0, 0, 0}, {4, 0, 0}, {3.6f, 3, 0}, {3.6f, 3, 0});
  // The reach of 2 + 2 covers the gap of 3 in y. With smaller radii the pair would be rejected
  // before the clamp is reached.
  put_pair_regs(cpu, kOutB, bits(2.0f), bits(2.0f));
  f->call(at::lbColl_80006094);
  EXPECT_EQ(vec(cpu, kOutA), (V{3, 0, 0}));     // A + 0.75 u
  EXPECT_EQ(vec(cpu, kOutB), (V{3.6f, 3, 0}));  // C + 0.125 · 0
}

TEST(Sub15Pair3d, TheClampedCaseCallsTheSegmentDistanceWithItsReturnAddresses) {
  // points tells which end was measured, and returns tells from which call site. The guest has a
  // separate call for each end, so the link register shows the branch taken even where the other
  // arguments agree.
  struct Case {
    const char* name;
    V a, b, c, d;
    std::array<u32, 2> points;  // r5 of the two calls
    std::array<u32, 2> returns;
  };
  // Traced by parameter: "s high" has s = 3 and t = 0.5, "s low" has s = -3 and t = 0.5, "t low"
  // has s = 0.5 and t = -0.5. In "s low" Q lies at x = -2, exactly the radius sum of 3 from A, so
  // it also relies on touching boxes not being rejected.
  const Case cases[] = {
      // s beyond B, t inside: B, then D (t not below 0).
      {"s high", {0, 0, 0}, {1, 0, 0}, {3, 1, 0}, {3, -1, 0}, {kP1, kQ1}, {0x800066D0, 0x80006714}},
      // s below A: A, then D.
      {"s low", {1, 0, 0}, {2, 0, 0}, {-2, 1, 0}, {-2, -1, 0}, {kP0, kQ1}, {0x800066B0, 0x80006714}},
      // t below C, s inside: B (s not below A), then C.
      {"t low", {0, 0, 0}, {4, 0, 0}, {2, 1, 0}, {2, 3, 0}, {kP1, kQ0}, {0x800066D0, 0x800066F8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kCollisionUnit});
    f->stub(at::lbColl_80005EBC, [](rt::Cpu& g) {
      rt::write32(g, g.regs.gpr[6], bits(0.5f));
      g.regs.fpr[1] = {1.0, 0};
    });
    rt::Cpu& cpu = f->cpu();
    put_segments(cpu, c.a, c.b, c.c, c.d);
    put_pair_regs(cpu, kOutB, bits(1.5f), bits(1.5f));
    f->call(at::lbColl_80006094);
    const auto calls = f->calls_to(at::lbColl_80005EBC);
    // The search makes both calls even when only one parameter was out of range, as in "t low",
    // where s was already inside.
    ASSERT_EQ(calls.size(), 2u);
    const u32 sp = testing::kStackTop - 0x188;
    EXPECT_EQ(calls[0].arg(3), kQ0);
    EXPECT_EQ(calls[0].arg(4), kQ1);
    EXPECT_EQ(calls[0].arg(5), c.points[0]);
    EXPECT_EQ(calls[0].arg(6), sp + 0xA4);
    EXPECT_EQ(calls[0].lr, c.returns[0]);
    EXPECT_EQ(calls[1].arg(3), kP0);
    EXPECT_EQ(calls[1].arg(4), kP1);
    EXPECT_EQ(calls[1].arg(5), c.points[1]);
    EXPECT_EQ(calls[1].arg(6), sp + 0xA0);
    EXPECT_EQ(calls[1].lr, c.returns[1]);
  }
}

// The block-form port's prologue: LR, the back chain, f31..f27, then
// f26..f18 and r26..r31, in this order, before any other store.
TEST(Sub15Pair3d, SavesItsRegistersInTheGuestsOrder) {
  auto f = fixture({kCollisionUnit});
  rt::Cpu& cpu = f->cpu();
  // The boxes are 5 apart against a reach of 2, so the routine takes its early exit. The checks at
  // the end then show that this path restores the registers too.
  put_segments(cpu, {0, 0, 0}, {1, 0, 0}, {0, 5, 0}, {1, 5, 0});
  const u32 regs[] = {kP0, kP1, kQ0, kQ1, kOutA, kOutB};
  for (u32 i = 0; i < 6; ++i) cpu.regs.gpr[3 + i] = regs[i];
  // Each register gets a value of its own, so a save or a restore that mixes up two of them cannot
  // go unnoticed.
  for (u32 i = 18; i < 32; ++i) cpu.regs.fpr[i] = {f64(i) + 0.5, 0};
  for (u32 i = 26; i < 32; ++i) cpu.regs.gpr[i] = 0x11111111 * (i - 25);
  set_single_arg(cpu, 1, bits(1.0f));
  set_single_arg(cpu, 2, bits(1.0f));
  const auto log = f->call(at::lbColl_80006094);
  const u32 sp = testing::kStackTop - 0x188;
  std::vector<u32> addrs;
  // Keeps the first store if it is the LR word and drops later stores to that same address, so
  // they do not disturb the order being compared.
  for (const mem::WriteLogEntry& e : log)
    if (e.addr != testing::kStackTop + 4 || addrs.empty()) addrs.push_back(e.addr);
  std::vector<u32> expected{testing::kStackTop + 4, sp};
  // The save areas fill the frame without a gap: six words from sp + 0x100 end at sp + 0x118, and
  // fourteen doubles from there end at sp + 0x188, the caller's stack pointer.
  for (u32 r = 31; r >= 18; --r) expected.push_back(sp + 0x118 + 8 * (r - 18));
  for (u32 r = 26; r < 32; ++r) expected.push_back(sp + 0x100 + 4 * (r - 26));
  // Guards the iterator arithmetic on the next line, which would run past the end of a shorter
  // list.
  ASSERT_GE(addrs.size(), expected.size());
  EXPECT_EQ(std::vector<u32>(addrs.begin(), addrs.begin() + std::ptrdiff_t(expected.size())), expected);
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  for (u32 i = 18; i < 32; ++i) EXPECT_EQ(cpu.regs.fpr[i].ps0, f64(i) + 0.5);
  for (u32 i = 26; i < 32; ++i) EXPECT_EQ(cpu.regs.gpr[i], 0x11111111 * (i - 25));
}

// The wrappers swap the records: the ends, output and radius of B come first, then those of A. The
// incoming scales are in the order A, B, so f1 = 2 belongs to A, yet the callee's f1 carries B's
// radius.
TEST(Sub15PairWrappers, PassTheSecondRecordFirstWithItsRadius) {
  constexpr u32 kRecA = kScratch + 0x200, kRecB = kScratch + 0x400;
  struct Case {
    const char* name;
    u32 fn, callee;
    bool a_no_scale, b_no_scale;
    f32 ra, rb;  // as passed: f2, f1
  };
  // The stored radii are 0.75 and 3, the scales 2 and 3, which gives 1.5 and 9 when scaled. An
  // unscaled record keeps its stored radius. The last row sets both flags and still expects the
  // scaled values, because that wrapper does not heed the flag.
  const Case cases[] = {
      {"capsules, both scaled", at::lbColl_80007AFC, at::lbColl_80006094, false, false, 1.5f, 9.0f},
      {"capsules, A unscaled", at::lbColl_80007AFC, at::lbColl_80006094, true, false, 0.75f, 9.0f},
      {"capsules, B unscaled", at::lbColl_80007AFC, at::lbColl_80006094, false, true, 1.5f, 3.0f},
      {"swept spheres", at::lbColl_80007B78, at::lbColl_800067F8, true, true, 1.5f, 9.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kCollisionUnit});
    f->stub(c.callee, [](rt::Cpu& g) { g.regs.gpr[3] = 0x77; });
    rt::Cpu& cpu = f->cpu();
    const bool capsules = c.fn == at::lbColl_80007AFC;
    const u32 radius = capsules ? 0x1C : 0x00;
    f->set_f32(kRecA + radius, 0.75f);
    f->set_f32(kRecB + radius, 3.0f);
    // Bit 0x40 alone switches the scaling off. 0xBF is its complement, so a scaled record has
    // every other bit set, and a port that tested the whole byte for zero would fail.
    f->set_u8(kRecA + 0x43, c.a_no_scale ? 0x40 : 0xBF);
    f->set_u8(kRecB + 0x43, c.b_no_scale ? 0x40 : 0xBF);
    cpu.regs.gpr[3] = kRecA;
    cpu.regs.gpr[4] = kRecB;
    set_single_arg(cpu, 1, bits(2.0f));
    set_single_arg(cpu, 2, bits(3.0f));
    const auto log = f->call(c.fn);
    // The callee's r3 must come back to the caller unchanged.
    EXPECT_EQ(cpu.regs.gpr[3], 0x77u);
    ASSERT_EQ(f->calls().size(), 1u);
    const testing::StubCall& call = f->calls()[0];
    const std::array<u32, 6> expected =
        capsules
            ? std::array<u32, 6>{kRecB + 0x58, kRecB + 0x4C, kRecA + 0x58, kRecA + 0x4C, kRecB + 0x64, kRecA + 0x64}
            : std::array<u32, 6>{kRecB + 0x14, kRecB + 0x08, kRecA + 0x14, kRecA + 0x08, kRecB + 0x20, kRecA + 0x20};
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(call.arg(3 + i), expected[i]) << "r" << 3 + i;
    EXPECT_EQ(call.farg(1), f64(c.rb));
    EXPECT_EQ(call.farg(2), f64(c.ra));
    // The wrapper itself writes only its back chain.
    for (const std::string& s : testing::store_texts(log))
      EXPECT_TRUE(s == fmt::format("{:08X}: {:08X}", testing::kStackTop - 8, testing::kStackTop) ||
                  s.starts_with(fmt::format("{:08X}:", testing::kStackTop + 4)) ||
                  s.starts_with(fmt::format("{:08X}:", testing::kStackTop - 4)))
          << s;
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  }
}

TEST(Sub15PairWrappers, AScaleOfZeroGivesASignedZeroRadius) {
  constexpr u32 kRecA = kScratch + 0x200, kRecB = kScratch + 0x400;
  auto f = fixture({kCollisionUnit});
  f->stub(at::lbColl_800067F8);
  f->set_f32(kRecA, -0.75f);
  f->set_f32(kRecB, 3.0f);
  f->set_u8(kRecA + 0x43, 0x40);  // never looked at
  f->cpu().regs.gpr[3] = kRecA;
  f->cpu().regs.gpr[4] = kRecB;
  set_single_arg(f->cpu(), 1, 0);
  set_single_arg(f->cpu(), 2, 0);
  f->call(at::lbColl_80007B78);
  ASSERT_EQ(f->calls().size(), 1u);
  // Compared by bits, since 0.0 == -0.0 holds for floats. f1 is B's 3 * 0 = +0.0 and f2 is A's
  // -0.75 * 0 = -0.0, so the multiplication must not be skipped when the scale is zero.
  EXPECT_EQ(hex64(ppc::bits_of(f->calls()[0].farg(1))), hex64(0));
  EXPECT_EQ(hex64(ppc::bits_of(f->calls()[0].farg(2))), hex64(0x8000000000000000));
}

// Segment pairs for lockstep: random, small whole numbers (parallel,
// touching and degenerate cases come up), edge values.
using W = std::array<u32, 3>;
// Fixed seeds make the rows the same on each run, so a failing row index can be reproduced. Rows
// are kept as bits, which preserves NaN patterns and signed zeros.
std::vector<std::array<W, 4>> pair_rows() {
  std::vector<std::array<W, 4>> rows;
  const std::vector<u32> random = random_in(0xCA95, 12 * 500, -10.0, 10.0);
  for (std::size_t i = 0; i + 12 <= random.size(); i += 12) {
    std::array<W, 4> row;
    for (u32 k = 0; k < 12; ++k) row[k / 3][k % 3] = random[i + k];
    rows.push_back(row);
  }
  std::mt19937_64 small(0xCA96);
  for (int i = 0; i < 1500; ++i) {
    // Coordinates are multiples of 0.5 from -1.5 to 1.5, so exact ties are common. The cast to a
    // signed type before subtracting 3 matters: the generator is unsigned, and 0 - 3 would wrap.
    // The parallel step runs last and rebuilds Q1, so row 21, first made short, ends as a parallel
    // pair instead.
    std::array<W, 4> row;
    for (auto& v : row)
      for (auto& c : v) c = bits(f32(i64(small() % 7) - 3) * 0.5f);
    if (i % 5 == 0) row[1] = row[0];  // A short
    if (i % 7 == 0) row[3] = row[2];  // B short
    if (i % 3 == 0)                   // B parallel to A
      for (u32 k = 0; k < 3; ++k) row[3][k] = bits(single(row[2][k]) + (single(row[1][k]) - single(row[0][k])) * 0.5f);
    rows.push_back(row);
  }
  const std::vector<u32> special = special_bits();
  // Each special value is put in three places of a crossing pair: k = 0 is P0.x, k = 5 is P1.z and
  // k = 10 is Q1.y.
  for (std::size_t i = 0; i < special.size(); ++i)
    for (u32 k = 0; k < 12; k += 5) {
      std::array<W, 4> row{W{0, 0, 0}, W{bits(2.0f), 0, 0}, W{bits(1.0f), bits(1.0f), 0},
                           W{bits(1.0f), bits(-1.0f), 0}};
      row[k / 3][k % 3] = special[i];
      rows.push_back(row);
    }
  return rows;
}

void put_pair_row(rt::Cpu& cpu, const std::array<W, 4>& row) {
  put_vec_bits(cpu, kP0, row[0]);
  put_vec_bits(cpu, kP1, row[1]);
  put_vec_bits(cpu, kQ0, row[2]);
  put_vec_bits(cpu, kQ1, row[3]);
  for (const u32 out : {kOutA, kOutB, kContact}) put_vec_bits(cpu, out, kUntouchedVec);
  rt::write32(cpu, kDepth, kUntouched);
}

// One radius is picked by i % 7 and the other by (i / 7) % 7, so any 49 consecutive rows go
// through all pairs of radii, zero and NaN included. The shared outputs come every 13th row, which
// has no factor in common with 49, so they meet different radii each time.
const std::vector<u32> kRadii = {bits(0.5f), bits(1.0f), bits(1.5f), bits(0.25f), 0, bits(4.0f), 0x7FC00000};

// Row i of a pair test's arguments; now and then both outputs at one address.
void put_pair_args(rt::Cpu& cpu, const std::array<W, 4>& row, std::size_t i) {
  put_pair_row(cpu, row);
  put_pair_regs(cpu, i % 13 == 6 ? kOutA : kOutB, kRadii[i % kRadii.size()], kRadii[(i / 7) % kRadii.size()]);
}

TEST(Sub15XyPair, MatchesItsGuestCode) {
  const auto rows = pair_rows();
  auto b = bench({kCollisionUnit});
  expect_rows(
      *b, at::lbColl_800067F8, rows.size(), [&](rt::Cpu& cpu, std::size_t i) { put_pair_args(cpu, rows[i], i); },
      "segment pairs");
}

TEST(Sub15Pair3d, MatchesItsGuestCode) {
  const auto rows = pair_rows();
  // The clamp limits come from the constant area, so the same rows are run again under each pool.
  // This catches a port with a limit written into its code.
  for (const Pool pool : kAllPools) {
    SCOPED_TRACE(pool_name(pool));
    auto b = bench({kCollisionUnit}, pool);
    expect_rows(
        *b, at::lbColl_80006094, rows.size(), [&](rt::Cpu& cpu, std::size_t i) { put_pair_args(cpu, rows[i], i); },
        "segment pairs");
  }
}

TEST(Sub15SweptCapsule, MatchesItsGuestCode) {
  const auto rows = pair_rows();
  auto b = bench({kCollisionUnit});
  // Used for both the matrix and sb. The zero makes the matrix singular, and the real inverse is
  // not stubbed here, so that path is compared as well.
  const f32 scales[] = {1, 2, 0.5f, -1, 0};
  expect_rows(
      *b, at::lbColl_80006E58, rows.size(),
      [&](rt::Cpu& cpu, std::size_t i) {
        put_pair_row(cpu, rows[i]);
        // MB: a scale, now and then turned and moved.
        put_scale(cpu, kMtx, scales[i % 5]);
        // put_scale has just cleared these words. 0x04 is the first row's second column, and 0x0C
        // and 0x2C are the x and z of the translation.
        if (i % 3 == 1) {
          rt::write32(cpu, kMtx + 0x04, bits(0.5f));
          rt::write32(cpu, kMtx + 0x0C, bits(3.0f));
          rt::write32(cpu, kMtx + 0x2C, bits(-1.0f));
        }
        put_swept_args(cpu, single(kRadii[i % kRadii.size()]), single(kRadii[(i / 7) % kRadii.size()]),
                       scales[(i / 3) % 5]);
        // This and the next line override registers that put_swept_args has set, so they must stay
        // after it.
        if (i % 13 == 6) cpu.regs.gpr[8] = kOutA;
        if (i % 17 == 3) set_double_arg(cpu, 2, 0.3);  // a radius that is no single
      },
      "segment pairs");
}

TEST(Sub15PairWrappers, MatchTheirGuestCode) {
  constexpr u32 kRecA = kScratch + 0x200, kRecB = kScratch + 0x400;
  const auto rows = pair_rows();
  auto b = bench({kCollisionUnit});
  for (const u32 fn : {at::lbColl_80007AFC, at::lbColl_80007B78}) {
    SCOPED_TRACE(fmt::format("{:08X}", fn));
    const bool capsules = fn == at::lbColl_80007AFC;
    // Takes every fourth row; the count of rows.size() / 4 keeps the index 4 * i in range. The
    // callees are not stubbed, so wrapper and pair test are compared together.
    expect_rows(
        *b, fn, rows.size() / 4,
        [&](rt::Cpu& cpu, std::size_t i) {
          const auto& row = rows[4 * i];
          const u32 pos = capsules ? 0x4C : 0x08, prev = capsules ? 0x58 : 0x14, radius = capsules ? 0x1C : 0;
          put_vec_bits(cpu, kRecA + prev, row[0]);
          put_vec_bits(cpu, kRecA + pos, row[1]);
          put_vec_bits(cpu, kRecB + prev, row[2]);
          put_vec_bits(cpu, kRecB + pos, row[3]);
          rt::write32(cpu, kRecA + radius, kRadii[i % kRadii.size()]);
          rt::write32(cpu, kRecB + radius, kRadii[(i / 7) % kRadii.size()]);
          // The two flags go through all four combinations in each run of four rows. The scale set
          // below in f1 is 0, 0.75 or 1.5, so zero radii are covered too.
          rt::write8(cpu, kRecA + 0x43, u8(i % 2 ? 0x40 : 0x00));
          rt::write8(cpu, kRecB + 0x43, u8(i % 4 < 2 ? 0x40 : 0xBF));
          cpu.regs.gpr[3] = kRecA;
          cpu.regs.gpr[4] = kRecB;
          set_single_arg(cpu, 1, bits(f32(i % 3) * 0.75f));
          set_single_arg(cpu, 2, bits(1.25f));
        },
        "records");
  }
}

}  // namespace
}  // namespace korv::game::sub15_tests
