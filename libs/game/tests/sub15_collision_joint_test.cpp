// Hit capsules against joint-fixed records: the joint sphere's contact
// normal, point and angle, and the four record tests with their refreshes,
// short-cuts, matrices and the arguments of the central test; then lockstep.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "sub15_fixture.h"

namespace korv::game::sub15_tests {
namespace {

// The fixed addresses must not overlap. kM's 48 bytes end exactly at kA, the 12-byte vectors sit
// 16 bytes apart, kHit's cleared 0x138 bytes end at +0x238 below kShape, and the joint's matrix at
// kJoint + 0x44 ends before kExtra. A field added at a larger offset has to respect the same gaps.
constexpr u32 kP = kScratch;
constexpr u32 kM = kScratch + 0x10;  // 48 bytes
constexpr u32 kA = kScratch + 0x40;
constexpr u32 kB = kScratch + 0x50;
constexpr u32 kPoint = kScratch + 0x60;
constexpr u32 kNormal = kScratch + 0x70;
constexpr u32 kAngle = kScratch + 0x80;
constexpr u32 kHit = kScratch + 0x100;
constexpr u32 kShape = kScratch + 0x300;
constexpr u32 kJoint = kScratch + 0x400;
constexpr u32 kExtra = kScratch + 0x500;

using V = std::array<f32, 3>;

// Writes a 3x4 row-major matrix: words 0, 5 and 10 are the diagonal and get k, the others get zero
// bits, which are also 0.0f. The translation column (words 3, 7 and 11) is therefore zero, so only
// lengths change under it.
void put_scale(rt::Cpu& cpu, u32 addr, f32 k) {
  for (u32 i = 0; i < 12; ++i) rt::write32(cpu, addr + 4 * i, (i == 0 || i == 5 || i == 10) ? bits(k) : 0);
}

// Stand-ins: the matrix applied as a uniform scale (its first element), the
// normalisation in doubles, the x-y angle as 2.5.
void stub_sphere_callees(testing::PortFixture& f) {
  // Reads the whole source vector before writing, because the tested code passes the same address
  // as source and destination. Only the first matrix element matters here, so a matrix with
  // off-diagonal terms needs the real routine, as in the lockstep tests.
  f.stub(at::PSMTXMultVec, [](rt::Cpu& g) {
    const f32 k = f32_at(g, g.regs.gpr[3]);
    const V v = vec(g, g.regs.gpr[4]);
    put_vec(g, g.regs.gpr[5], {v[0] * k, v[1] * k, v[2] * k});
  });
  f.stub(at::PSVECNormalize, [](rt::Cpu& g) {
    const V v = vec(g, g.regs.gpr[3]);
    // A zero vector would divide by zero and give NaNs; the expected F of every SphereCase has a
    // length above zero.
    const f64 l = std::sqrt(f64(v[0]) * v[0] + f64(v[1]) * v[1] + f64(v[2]) * v[2]);
    put_vec(g, g.regs.gpr[4], {f32(v[0] / l), f32(v[1] / l), f32(v[2] / l)});
  });
  // The angle comes back in f1, with both halves of the paired register set. 2.5 is exact in
  // single precision, so the stored angle can be compared with equality.
  f.stub(at::lbVector_AngleXY, [](rt::Cpu& g) { g.regs.fpr[1] = {2.5, 2.5}; });
}

// Integer arguments fill r3 to r9 in the order of the array, and the two radii go to f1 and f2.
// Reordering the array changes which argument each address becomes.
void put_sphere_args(rt::Cpu& cpu, f32 fixed, f32 moving) {
  const u32 regs[] = {kP, kM, kA, kB, kPoint, kNormal, kAngle};
  for (u32 i = 0; i < 7; ++i) cpu.regs.gpr[3 + i] = regs[i];
  set_single_arg(cpu, 1, bits(fixed));
  set_single_arg(cpu, 2, bits(moving));
}

TEST(Sub15JointSphere, NoMotionAnswersAHalfTurnAndAZeroNormal) {
  // In the second row b.x is -0.0 and a.x is +0.0: the bit patterns differ but the values are
  // equal. Comparing a and b by their bits would wrongly see motion here.
  for (const V b : {V{1, 2, 3}, V{-0.0f, 2, 3}}) {
    auto f = fixture({kCollisionUnit});
    stub_sphere_callees(*f);
    rt::Cpu& cpu = f->cpu();
    put_vec(cpu, kA, {b[0] == 0 ? 0.0f : 1.0f, 2, 3});
    put_vec(cpu, kB, b);
    // Recognisable patterns tell an untouched output from a written one: the point must keep its
    // pattern, while the normal's must be replaced by zeros.
    put_vec_bits(cpu, kPoint, {0x11111111, 0x22222222, 0x33333333});
    put_vec_bits(cpu, kNormal, {0x44444444, 0x55555555, 0x66666666});
    put_sphere_args(cpu, 1, 1);
    const auto log = f->call(at::lbColl_800077A0);
    EXPECT_TRUE(f->calls().empty());
    // The angle's bits are those of the single-precision value nearest to pi.
    EXPECT_EQ(rt::read32(cpu, kAngle), 0x40490FDBu);
    EXPECT_EQ(vec_bits(cpu, kNormal), (std::array<u32, 3>{0, 0, 0}));
    EXPECT_EQ(vec_bits(cpu, kPoint), (std::array<u32, 3>{0x11111111, 0x22222222, 0x33333333}));
    std::vector<u32> outside;
    // The function's frame is 0xA0 bytes. Stores inside it are checked by place only, those
    // outside it by exact sequence.
    const u32 sp = testing::kStackTop - 0xA0;
    for (const mem::WriteLogEntry& e : log) {
      // The LR save word in the caller's frame is the guest prologue's.
      if (e.addr == testing::kStackTop + 4) continue;
      if (e.addr >= sp && e.addr < testing::kStackTop) {
        // Of the frame, only the back chain at sp and the 12 bytes of the motion vector at sp +
        // 0x68 may be stored to. A store to the slots of F or of the roots would mean that the
        // solution had been started.
        EXPECT_TRUE(e.addr == sp || (e.addr >= sp + 0x68 && e.addr < sp + 0x74)) << fmt::format("{:08X}", e.addr);
      } else {
        outside.push_back(e.addr);
      }
    }
    // The comparison fixes order as well as addresses: the angle first, then the normal from z
    // down to x. An extra or repeated store outside the frame also fails it.
    EXPECT_EQ(outside, (std::vector<u32>{kAngle, kNormal + 8, kNormal + 4, kNormal}));
  }
}

// Only a component equal to 0.0 counts as no motion: a NaN difference, in
// the first component or in a later one after zeros, takes the full solution,
// and its NaN squared length fails the small-motion test (t = 0 would leave F
// finite), so every component of F is a NaN.
TEST(Sub15JointSphere, ANaNDifferenceIsMotionAndFailsTheSmallMotionTest) {
  // A quiet NaN with a non-zero payload. In the second case a is (1, 2, 3) and b is (1, 2, NaN),
  // so x and y pass as no motion and the decision rests on z alone.
  constexpr u32 kNaN = 0x7FC00123;
  const struct {
    const char* name;
    std::array<u32, 3> b;
  } cases[] = {
      {"x", {kNaN, bits(2), bits(3)}},
      {"z after two zeros", {bits(1), bits(2), kNaN}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kCollisionUnit});
    stub_sphere_callees(*f);
    rt::Cpu& cpu = f->cpu();
    put_vec(cpu, kP, {0, 0, 0});
    put_scale(cpu, kM, 1);
    put_vec(cpu, kA, {1, 2, 3});
    put_vec_bits(cpu, kB, c.b);
    put_sphere_args(cpu, 1, 1);
    const auto log = f->call(at::lbColl_800077A0);
    // The four calls are two matrix products, the normalisation and the angle. The early answer
    // makes none, so the count alone proves which path ran.
    ASSERT_EQ(f->calls().size(), 4u);
    EXPECT_NE(rt::read32(cpu, kAngle), 0x40490FDBu);
    const u32 sp = testing::kStackTop - 0xA0;
    const WrittenBytes written(log);
    // F lives in the function's own frame at sp + 0x50 and is not an output, so it is taken from
    // the write log.
    for (const u32 slot : {sp + 0x50, sp + 0x54, sp + 0x58}) {
      EXPECT_TRUE(std::isnan(single(written.word(slot)))) << fmt::format("{:08X}", slot);
    }
  }
}

// One motion of a sphere from a to b past a fixed sphere at p. The expected values are chosen so
// that t, F and the root come out exact and can be compared bit for bit.
struct SphereCase {
  const char* name;
  V p, a, b;
  f32 scale, fixed, moving;
  // For "head on", t = 32 / 128 = 1/4, so F.x = -4 + 8/4 - 0 = -2, whose length is the sum of the
  // radii. For "passing by", t = 1/2 gives (0, 5, 0), longer than that sum because the spheres do
  // not touch.
  V f;                      // a + t·D - p, what is normalised
  // An empty value means that the slot must not be written at all, which differs from a root of 0
  // that is written.
  std::optional<f32> root;  // the root of the clamped discriminant in its slot
};

TEST(Sub15JointSphere, SolvesForTheFirstTouchAndPlacesTheContactPoint) {
  // The discriminant is 4(D·E)² - 4(D·D)(E·E - R²), with E = a - p and t = (-2 D·E - root) / (2
  // D·D). For "overlapping", D·D = 16 and D·E = 2, so it is 16 + 240 = 256, the root is 16 and t =
  // (-4 - 16) / 32 = -0.625. That gives F.x = 0.5 - 2.5 = -2, behind the start.
  const SphereCase cases[] = {
      // R = 2: D = (8, 0, 0), E = (-4, 0, 0), delta = 1024, t = (64 - 32) / 128.
      {"head on", {0, 0, 0}, {-4, 0, 0}, {4, 0, 0}, 1, 1, 1, {-2, 0, 0}, 32},
      // Passing 5 away: delta < 0 becomes 0, t = 1/2 the closest approach; the
      // root of that 0 still goes to its slot.
      {"passing by", {0, 0, 0}, {-4, 5, 0}, {4, 5, 0}, 1, 1, 1, {0, 5, 0}, 0},
      // Already overlapping at a: t < 0, used as it is.
      {"overlapping", {0, 0, 0}, {0.5f, 0, 0}, {4.5f, 0, 0}, 1, 1, 1, {-2, 0, 0}, 16},
      // The joint's scale 2 doubles the fixed radius, not p.
      {"scaled joint", {1, 0, 0}, {-5, 0, 0}, {3, 0, 0}, 2, 0.5f, 1, {-2, 0, 0}, 32},
      // A motion below the threshold: t = 0, F = a - p.
      {"tiny motion", {0, 0, 0}, {3, 4, 0}, {3.001f, 4, 0}, 1, 1, 1, {3, 4, 0}, std::nullopt},
      // A fixed radius of 0: its world radius, the root of 0, still goes to its slot.
      {"zero fixed radius", {0, 0, 0}, {-4, 0, 0}, {4, 0, 0}, 1, 0, 1, {-1, 0, 0}, 16},
  };
  for (const SphereCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kCollisionUnit});
    stub_sphere_callees(*f);
    rt::Cpu& cpu = f->cpu();
    put_vec(cpu, kP, c.p);
    put_scale(cpu, kM, c.scale);
    put_vec(cpu, kA, c.a);
    put_vec(cpu, kB, c.b);
    put_sphere_args(cpu, c.fixed, c.moving);
    const auto log = f->call(at::lbColl_800077A0);
    const u32 sp = testing::kStackTop - 0xA0;
    // Must stay a fatal assertion: the lines below index the calls up to 3.
    ASSERT_EQ(f->calls().size(), 4u);
    const auto& calls = f->calls();
    EXPECT_EQ((std::array<u32, 3>{calls[0].arg(3), calls[0].arg(4), calls[0].arg(5)}),
              (std::array<u32, 3>{kM, sp + 0x44, sp + 0x44}));
    EXPECT_EQ((std::array<u32, 3>{calls[1].arg(3), calls[1].arg(4), calls[1].arg(5)}),
              (std::array<u32, 3>{kM, sp + 0x38, sp + 0x38}));
    EXPECT_EQ(calls[2].target, at::PSVECNormalize);
    EXPECT_EQ(calls[2].arg(3), sp + 0x50);
    EXPECT_EQ(calls[2].arg(4), kNormal);
    EXPECT_EQ(calls[3].target, at::lbVector_AngleXY);
    // The angle is taken between the finished normal and the motion vector at sp + 0x68, so the
    // normalisation has to come first.
    EXPECT_EQ(calls[3].arg(3), kNormal);
    EXPECT_EQ(calls[3].arg(4), sp + 0x68);
    const WrittenBytes written(log);
    EXPECT_EQ(written.word(sp + 0x50), bits(c.f[0]));
    EXPECT_EQ(written.word(sp + 0x54), bits(c.f[1]));
    EXPECT_EQ(written.word(sp + 0x58), bits(c.f[2]));
    EXPECT_TRUE(written.written(sp + 0x30));
    EXPECT_EQ(written.word(sp + 0x30), bits(c.scale * c.fixed));  // S, the fixed sphere's world radius
    EXPECT_EQ(written.written(sp + 0x2C), c.root.has_value());
    if (c.root) {
      EXPECT_EQ(written.word(sp + 0x2C), bits(*c.root));
    }
    EXPECT_EQ(f32_at(cpu, kAngle), 2.5f);
    // out_point = p + S·normal.
    const V n = vec(cpu, kNormal);
    // The product and sum are formed in doubles and rounded once to single, so no intermediate
    // rounding enters the comparison. In "scaled joint", S = 2 * 0.5 = 1 and the normal is (-1, 0,
    // 0), so the point is 1 - 1 = 0 on x.
    const f32 s = c.scale * c.fixed;
    EXPECT_EQ(vec(cpu, kPoint),
              (V{f32(f64(s) * n[0] + c.p[0]), f32(f64(s) * n[1] + c.p[1]), f32(f64(s) * n[2] + c.p[2])}));
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  }
}

// The hit capsule (radius 0.75 at +0x1C, prev_pos +0x58, pos +0x4C) and a
// joint sphere (joint at +0x00, flag +0x04, world_pos +0x08, radius +0x20).
void put_hit(rt::Cpu& cpu, bool no_scale) {
  for (u32 i = 0; i < 0x138; i += 4) rt::write32(cpu, kHit + i, 0);
  rt::write32(cpu, kHit + 0x1C, bits(0.75f));
  // The two bytes are complements: 0x40 has only the tested bit set, 0xBF has every bit but that
  // one. A test of a wrong bit, or of the whole byte against zero, would therefore choose the
  // wrong radius.
  rt::write8(cpu, kHit + 0x43, no_scale ? 0x40 : 0xBF);
  put_vec(cpu, kHit + 0x58, {-4, 0, 0});
  put_vec(cpu, kHit + 0x4C, {4, 0, 0});
}
// The vector at +0x14 is the joint-local position that a refresh turns into the world position at
// +0x08. The two start with different values, so mixing them up shows. Bit 0x80 of the flag marks
// the world position as current.
void put_joint_sphere(rt::Cpu& cpu, u32 joint, u8 flag) {
  rt::write32(cpu, kShape, joint);
  rt::write8(cpu, kShape + 0x04, flag);
  put_vec(cpu, kShape + 0x08, {1, 2, 3});
  put_vec(cpu, kShape + 0x14, {7, 8, 9});
  rt::write32(cpu, kShape + 0x20, bits(0.5f));
}

TEST(Sub15JointSphere, TheRecordVersionTakesTheJointsMatrixAndTheCapsulesRadius) {
  struct Case {
    const char* name;
    u32 extra;
    bool no_scale;
    u32 matrix;  // r4 of lbColl_800077A0
    f32 radius;  // its f2
  };
  // This function's frame is 0x88 bytes, unlike the 0xA0 of the central sphere test and the 0xA8
  // of the four record tests.
  const u32 sp = testing::kStackTop - 0x88;
  const Case cases[] = {
      {"own matrix, scaled radius", 0, false, kJoint + 0x44, 1.5f},
      {"with an extra matrix", kExtra, false, sp + 0x2C, 1.5f},
      {"unscaled radius", 0, true, kJoint + 0x44, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = fixture({kCollisionUnit});
    f->stub(at::TUL_JObjSetupMatrix);
    f->stub(at::PSMTXConcat);
    f->stub(at::lbColl_800077A0);
    rt::Cpu& cpu = f->cpu();
    put_hit(cpu, c.no_scale);
    // The flag is clear, which would make the four record tests refresh the world position. This
    // function has to use the stored (1, 2, 3) as it stands.
    put_joint_sphere(cpu, kJoint, 0x00);
    const u32 regs[] = {kHit, kShape, c.extra, kNormal, kAngle};
    for (u32 i = 0; i < 5; ++i) cpu.regs.gpr[3 + i] = regs[i];
    set_single_arg(cpu, 1, bits(2.0f));
    f->call(at::lbColl_80007DD8);
    std::vector<u32> targets;
    for (const auto& call : f->calls()) targets.push_back(call.target);
    // The matrix must be set up before it is concatenated or handed on, so the order of the calls
    // is part of the expectation.
    std::vector<u32> expected{at::TUL_JObjSetupMatrix};
    if (c.extra) expected.push_back(at::PSMTXConcat);
    expected.push_back(at::lbColl_800077A0);
    EXPECT_EQ(targets, expected);
    EXPECT_EQ(f->calls()[0].arg(3), kJoint);
    if (c.extra) {
      EXPECT_EQ((std::array<u32, 3>{f->calls()[1].arg(3), f->calls()[1].arg(4), f->calls()[1].arg(5)}),
                (std::array<u32, 3>{kExtra, kJoint + 0x44, sp + 0x2C}));
    }
    const testing::StubCall& test = f->calls().back();
    // The contact point goes to the function's own stack at sp + 0x5C, so this entry gives its
    // caller only the normal and the angle.
    EXPECT_EQ(
        (std::array<u32, 7>{test.arg(3), test.arg(4), test.arg(5), test.arg(6), test.arg(7), test.arg(8), test.arg(9)}),
        (std::array<u32, 7>{kShape + 0x08, c.matrix, kHit + 0x58, kHit + 0x4C, sp + 0x5C, kNormal, kAngle}));
    // 0.5 is the joint sphere's own radius, passed unscaled. The scale of 2.0 in f1 applies to the
    // hit capsule alone: 0.75 * 2 = 1.5 unless the no-scale bit is set.
    EXPECT_EQ(test.farg(1), 0.5);
    EXPECT_EQ(test.farg(2), f64(c.radius));
    // The sphere's world position and flag are left alone.
    EXPECT_EQ(vec(cpu, kShape + 0x08), (V{1, 2, 3}));
    EXPECT_EQ(rt::read8(cpu, kShape + 0x04), 0);
  }
}

TEST(Sub15JointSphere, ANullJointAssertsBeforeItsMatrixIsUsed) {
  for (const u32 extra : {0u, kExtra}) {
    SCOPED_TRACE(extra ? "extra matrix" : "own matrix");
    auto f = fixture({kCollisionUnit});
    f->stub(at::__assert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
    f->stub(at::TUL_JObjSetupMatrix);
    rt::Cpu& cpu = f->cpu();
    put_hit(cpu, false);
    put_joint_sphere(cpu, 0, 0);
    const u32 regs[] = {kHit, kShape, extra, kNormal, kAngle};
    for (u32 i = 0; i < 5; ++i) cpu.regs.gpr[3 + i] = regs[i];
    EXPECT_THROW(f->call(at::lbColl_80007DD8), std::runtime_error);
    // One call in total means that the matrix set-up was not reached. This holds with an extra
    // matrix too, so the check comes before that choice is made.
    ASSERT_EQ(f->calls().size(), 1u);
    EXPECT_EQ((std::array<u32, 3>{f->calls()[0].arg(3), f->calls()[0].arg(4), f->calls()[0].arg(5)}),
              (std::array<u32, 3>{0x804D3700, 1144, 0x804D3708}));
  }
}

// HurtCapsule: state +0x00, ends +0x04 / +0x10, radius +0x1C, bone +0x20,
// flag +0x24, world ends +0x28 / +0x34.
void put_hurt(rt::Cpu& cpu, u32 state, u32 joint, u8 flag) {
  rt::write32(cpu, kShape, state);
  put_vec(cpu, kShape + 0x04, {0, 0, 0});
  put_vec(cpu, kShape + 0x10, {0, 2, 0});
  rt::write32(cpu, kShape + 0x1C, bits(0.5f));
  rt::write32(cpu, kShape + 0x20, joint);
  rt::write8(cpu, kShape + 0x24, flag);
  put_vec(cpu, kShape + 0x28, {10, 11, 12});
  put_vec(cpu, kShape + 0x34, {20, 21, 22});
}

// What differs between the four record tests. product, r7 and r8 are offsets into their 0xA8-byte
// frames: the 48-byte concatenated matrix, then the vectors passed in r8 and r7. They adjoin, as
// in 0x38 + 0x30 = 0x68 and 0x68 + 0xC = 0x74.
struct RecordTest {
  u32 fn;
  bool sphere;
  u32 product, r7, r8;
  // Multiplies the caller's f2 to give the central test's third float argument: with 0.25 passed
  // in, 5 for a factor of 20 and 0.75 for a factor of 3.
  f32 factor;
};
const RecordTest kRecordTests[] = {
    {at::lbColl_80007BCC, true, 0x38, 0x74, 0x68, 20},
    {at::lbColl_80007ECC, false, 0x34, 0x70, 0x64, 3},
    {at::lbColl_8000805C, false, 0x38, 0x74, 0x68, 3},
    {at::lbColl_80008248, false, 0x34, 0x70, 0x64, 3},
};

struct Observed {
  // Keeps the fixture alive after the run, so callers can still read guest memory, registers and
  // the recorded calls.
  std::unique_ptr<testing::PortFixture> f;
  std::vector<u32> targets;
  u32 r3 = 0;
  u32 ninth = 0;  // the central test's stack word, read at its entry
  mem::WriteLog log;
};

// Runs a record test with every callee a stand-in; the central test answers 0x66.
Observed run_record(const RecordTest& t, u32 state, u8 flag, u32 extra, u32 shortcut, bool no_scale = false) {
  Observed o{fixture({kCollisionUnit}), {}, 0, 0, {}};
  testing::PortFixture& f = *o.f;
  rt::Cpu& cpu = f.cpu();
  // Each refresh writes the same vector to its output address. Its z of 3.5 differs from the
  // override of -7.0, so the final z shows which of the two was stored last.
  f.stub(at::lb_8000B1CC, [](rt::Cpu& g) { put_vec(g, g.regs.gpr[5], {1.5f, 2.5f, 3.5f}); });
  f.stub(at::TUL_JObjSetupMatrix);
  f.stub(at::PSMTXConcat);
  f.stub(at::__assert);
  f.stub(at::lbColl_80006E58, [&o](rt::Cpu& g) {
    o.ninth = rt::read32(g, g.regs.gpr[1] + 8);
    // Neither 0 (refused) nor 1 (short-cut hit), so finding it in r3 afterwards proves that the
    // central test's answer was passed through.
    g.regs.gpr[3] = 0x66;
  });
  put_hit(cpu, no_scale);
  if (t.sphere) {
    put_joint_sphere(cpu, kJoint, flag);
  } else {
    put_hurt(cpu, state, kJoint, flag);
  }
  cpu.regs.gpr[3] = kHit;
  cpu.regs.gpr[4] = kShape;
  cpu.regs.gpr[5] = extra;
  cpu.regs.gpr[6] = shortcut;
  set_single_arg(cpu, 1, bits(2.0f));
  set_single_arg(cpu, 2, bits(0.25f));
  set_single_arg(cpu, 3, bits(-7.0f));
  o.log = f.call(t.fn);
  for (const auto& call : f.calls()) o.targets.push_back(call.target);
  o.r3 = cpu.regs.gpr[3];
  return o;
}

TEST(Sub15RecordTests, StateTestsRefuseWithoutTouchingAnything) {
  struct Case {
    u32 fn, state;
    bool refused;
  };
  // One test refuses states 1 and 2, one only state 2, and the last refuses neither. The accepted
  // state 3 shows that the second test compares for equality with 2 and not for 2 and above.
  const Case cases[] = {
      {at::lbColl_80007ECC, 1, true},  {at::lbColl_80007ECC, 2, true},  {at::lbColl_80007ECC, 0, false},
      {at::lbColl_8000805C, 2, true},  {at::lbColl_8000805C, 0, false}, {at::lbColl_8000805C, 1, false},
      {at::lbColl_8000805C, 3, false}, {at::lbColl_80008248, 2, false}, {at::lbColl_80008248, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:08X} state {}", c.fn, c.state));
    const RecordTest& t = *std::find_if(std::begin(kRecordTests), std::end(kRecordTests),
                                        [&](const RecordTest& r) { return r.fn == c.fn; });
    // The refresh flag is clear, so an accepted record would have its world ends refreshed. A
    // refused one must leave before that, without setting the flag.
    Observed o = run_record(t, c.state, 0x00, 0, 0);
    if (c.refused) {
      EXPECT_EQ(o.r3, 0u);
      EXPECT_TRUE(o.targets.empty());
      // The back chain only, besides the LR save word in the caller's frame
      // that the guest prologue may store.
      std::vector<std::string> stores = testing::store_texts(o.log);
      std::erase(stores, fmt::format("{:08X}: {:08X}", testing::kStackTop + 4, testing::kReturnAddress));
      EXPECT_EQ(stores, (std::vector<std::string>{fmt::format("{:08X}: 81700000", testing::kStackTop - 0xA8)}));
    } else {
      EXPECT_EQ(o.r3, 0x66u);
      EXPECT_EQ(o.targets.back(), at::lbColl_80006E58);
    }
  }
}

TEST(Sub15RecordTests, RefreshTheWorldPositionsOnceAndOverrideZWithAnExtraMatrix) {
  for (const RecordTest& t : kRecordTests) {
    for (const u32 extra : {0u, kExtra}) {
      for (const u8 flag : {u8(0x00), u8(0x80)}) {
        SCOPED_TRACE(fmt::format("{:08X} extra {} flag {:02X}", t.fn, extra != 0, flag));
        // The extra bits 0x2A make the result 0xAA from either starting flag. Storing plain 0x80
        // instead of setting the one bit would lose them.
        Observed o = run_record(t, 0, u8(flag | 0x2A), extra, 0);
        rt::Cpu& cpu = o.f->cpu();
        const u32 flag_at = kShape + (t.sphere ? 0x04 : 0x24);
        EXPECT_EQ(rt::read8(cpu, flag_at), 0xAA);  // set, the other bits kept
        const auto refreshes = o.f->calls_to(at::lb_8000B1CC);
        // With current positions the extra matrix changes nothing in the record: z stays 3 or 12
        // and is not overridden. The override belongs to the refresh.
        if (flag) {
          EXPECT_TRUE(refreshes.empty());
          if (t.sphere) {
            EXPECT_EQ(vec(cpu, kShape + 0x08), (V{1, 2, 3}));
          } else {
            EXPECT_EQ(vec(cpu, kShape + 0x28), (V{10, 11, 12}));
          }
          continue;
        }
        // The override comes from f3 and is stored in the record itself, so later tests that find
        // the flag set reuse that z.
        const f32 z = extra ? -7.0f : 3.5f;
        if (t.sphere) {
          ASSERT_EQ(refreshes.size(), 1u);
          EXPECT_EQ((std::array<u32, 3>{refreshes[0].arg(3), refreshes[0].arg(4), refreshes[0].arg(5)}),
                    (std::array<u32, 3>{kJoint, kShape + 0x14, kShape + 0x08}));
          EXPECT_EQ(vec(cpu, kShape + 0x08), (V{1.5f, 2.5f, z}));
        } else {
          ASSERT_EQ(refreshes.size(), 2u);
          EXPECT_EQ((std::array<u32, 3>{refreshes[0].arg(3), refreshes[0].arg(4), refreshes[0].arg(5)}),
                    (std::array<u32, 3>{kJoint, kShape + 0x04, kShape + 0x28}));
          EXPECT_EQ((std::array<u32, 3>{refreshes[1].arg(3), refreshes[1].arg(4), refreshes[1].arg(5)}),
                    (std::array<u32, 3>{kJoint, kShape + 0x10, kShape + 0x34}));
          EXPECT_EQ(vec(cpu, kShape + 0x28), (V{1.5f, 2.5f, z}));
          EXPECT_EQ(vec(cpu, kShape + 0x34), (V{1.5f, 2.5f, z}));
        }
      }
    }
  }
}

TEST(Sub15RecordTests, PassTheCentralTestItsTwelveArguments) {
  for (const RecordTest& t : kRecordTests) {
    for (const bool no_scale : {false, true}) {
      for (const u32 extra : {0u, kExtra}) {
        SCOPED_TRACE(fmt::format("{:08X} no_scale {} extra {}", t.fn, no_scale, extra != 0));
        // The flag is already set, so no refresh calls appear and the expected sequence holds only
        // the matrix work and the central test.
        Observed o = run_record(t, 0, 0x80, extra, 0, no_scale);
        const u32 sp = testing::kStackTop - 0xA8;
        std::vector<u32> expected{at::TUL_JObjSetupMatrix};
        if (extra) expected.push_back(at::PSMTXConcat);
        expected.push_back(at::lbColl_80006E58);
        EXPECT_EQ(o.targets, expected);
        const auto concat = o.f->calls_to(at::PSMTXConcat);
        if (extra) {
          EXPECT_EQ((std::array<u32, 3>{concat[0].arg(3), concat[0].arg(4), concat[0].arg(5)}),
                    (std::array<u32, 3>{kExtra, kJoint + 0x44, sp + t.product}));
        }
        const testing::StubCall c = o.f->calls_to(at::lbColl_80006E58)[0];
        // A sphere is passed as a capsule whose two ends are the same point, which lets one
        // central test serve both shapes.
        const u32 q0 = t.sphere ? kShape + 0x08 : kShape + 0x28, q1 = t.sphere ? kShape + 0x08 : kShape + 0x34;
        EXPECT_EQ((std::array<u32, 8>{c.arg(3), c.arg(4), c.arg(5), c.arg(6), c.arg(7), c.arg(8), c.arg(9), c.arg(10)}),
                  (std::array<u32, 8>{kHit + 0x58, kHit + 0x4C, q0, q1, sp + t.r7, sp + t.r8,
                                      extra ? sp + t.product : kJoint + 0x44, kHit + 0x64}));
        EXPECT_EQ(o.ninth, kHit + 0x70);
        // The frame has been released by now, but its bytes remain in guest memory and can still
        // be read below the restored stack pointer.
        EXPECT_EQ(rt::read32(o.f->cpu(), sp + 8), kHit + 0x70);  // stays in the caller's frame
        EXPECT_EQ(c.farg(1), no_scale ? 0.75 : 1.5);
        EXPECT_EQ(c.farg(2), 0.5);
        EXPECT_EQ(c.farg(3), f64(t.factor * 0.25f));
        EXPECT_EQ(o.r3, 0x66u);
        EXPECT_EQ(o.f->cpu().regs.gpr[1], testing::kStackTop);
      }
    }
  }
}

TEST(Sub15RecordTests, ShortCutsDeclareAHitAtOnce) {
  // The joint sphere: its world position, depth 0.0; the body capsule: the
  // midpoint of its (refreshed) world ends, depth 5.0. No matrix is looked
  // at, so a null joint raises no assertion.
  for (const u32 fn : {at::lbColl_80007BCC, at::lbColl_8000805C}) {
    for (const u8 flag : {u8(0x80), u8(0x00)}) {
      SCOPED_TRACE(fmt::format("{:08X} flag {:02X}", fn, flag));
      const RecordTest& t = fn == at::lbColl_80007BCC ? kRecordTests[0] : kRecordTests[2];
      // No extra matrix is given, so a refresh keeps its own z and the expected contact values
      // follow from the stored ends alone.
      Observed o = run_record(t, 0, flag, 0, 1);
      rt::Cpu& cpu = o.f->cpu();
      EXPECT_EQ(o.r3, 1u);
      // Refreshes are the only calls permitted, and there may be none: with the flag set the list
      // is empty.
      for (const u32 target : o.targets) EXPECT_EQ(target, at::lb_8000B1CC);
      if (t.sphere) {
        EXPECT_EQ(vec_bits(cpu, kHit + 0x64), vec_bits(cpu, kShape + 0x08));
        EXPECT_EQ(rt::read32(cpu, kHit + 0x70), 0u);
      } else {
        const V a = vec(cpu, kShape + 0x28), b = vec(cpu, kShape + 0x34);
        // With the flag set the midpoint of (10, 11, 12) and (20, 21, 22) is (15, 16, 17). With it
        // clear both ends were refreshed to the same vector, which is then its own midpoint.
        EXPECT_EQ(vec(cpu, kHit + 0x64), (V{0.5f * (a[0] + b[0]), 0.5f * (a[1] + b[1]), 0.5f * (a[2] + b[2])}));
        EXPECT_EQ(f32_at(cpu, kHit + 0x70), 5.0f);
      }
    }
  }
}

TEST(Sub15RecordTests, ANullBoneAssertsWithTheLineOfTheJointCheck) {
  for (const RecordTest& t : kRecordTests) {
    SCOPED_TRACE(fmt::format("{:08X}", t.fn));
    auto f = fixture({kCollisionUnit});
    f->stub(at::lb_8000B1CC);
    f->stub(at::__assert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
    rt::Cpu& cpu = f->cpu();
    put_hit(cpu, false);
    if (t.sphere) {
      put_joint_sphere(cpu, 0, 0x80);
    } else {
      // State 0 passes every state test and the set flag skips the refresh, so the null bone is
      // first met at the joint check.
      put_hurt(cpu, 0, 0, 0x80);
    }
    cpu.regs.gpr[3] = kHit;
    cpu.regs.gpr[4] = kShape;
    cpu.regs.gpr[5] = 0;
    cpu.regs.gpr[6] = 0;
    EXPECT_THROW(f->call(t.fn), std::runtime_error);
    const auto asserts = f->calls_to(at::__assert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ((std::array<u32, 3>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
              (std::array<u32, 3>{0x804D3700, 1144, 0x804D3708}));
  }
}

// Lockstep: joints with real matrices, the central test, the matrix ports,
// the x-y angle as interpreted guest code.
void put_joint(rt::Cpu& cpu, std::mt19937_64& random) {
  std::uniform_real_distribution<f64> value(-2.0, 2.0);
  for (u32 i = 0; i < 12; ++i) rt::write32(cpu, kJoint + 0x44 + 4 * i, bits(f32(value(random))));
  rt::write32(cpu, kJoint + 0x14, u32(random()) & 0x00800040);
  for (u32 i = 0; i < 12; ++i) rt::write32(cpu, kExtra + 4 * i, bits(f32(value(random))));
}

TEST(Sub15JointSphere, MatchesItsGuestCode) {
  std::mt19937_64 random(0x77A0);
  std::uniform_real_distribution<f64> value(-10.0, 10.0);
  auto b = bench({kCollisionUnit});
  expect_rows(
      *b, at::lbColl_800077A0, 1500,
      [&](rt::Cpu& cpu, std::size_t i) {
        for (const u32 v : {kP, kA, kB}) put_vec(cpu, v, {f32(value(random)), f32(value(random)), f32(value(random))});
        // The later lines override the earlier ones. Every tenth row makes one component equal,
        // which is still motion; every twentieth makes all three equal, for the early answer.
        if (i % 10 == 0) rt::write32(cpu, kB + 4 * (i % 3), rt::read32(cpu, kA + 4 * (i % 3)));
        if (i % 20 == 0) put_vec_bits(cpu, kB, vec_bits(cpu, kA));  // no motion
        // Infinities and NaNs take the comparisons down their unordered or overflowing paths. The
        // last of these rows repeats two zero differences before a NaN, this time with the sign
        // bit set.
        if (i % 37 == 1) rt::write32(cpu, kB, 0x7F800000);
        if (i % 41 == 3) rt::write32(cpu, kB + 4 * (i % 3), 0x7FC00000 | u32(i));
        if (i % 43 == 5) put_vec_bits(cpu, kB, {rt::read32(cpu, kA), rt::read32(cpu, kA + 4), 0xFFC00042});
        put_scale(cpu, kM, f32(1 + i % 3));
        if (i % 4 == 1) rt::write32(cpu, kM + 4, bits(0.5f));
        // The fixed radius runs from -3 to 3, so negative ones are covered too, and the moving
        // radius is 0 in every fifth row.
        put_sphere_args(cpu, f32(value(random)) * 0.3f, f32(i % 5) * 0.5f);
      },
      "spheres and motions");
  expect_rows(
      *b, at::lbColl_80007DD8, 300,
      [&](rt::Cpu& cpu, std::size_t i) {
        put_hit(cpu, i % 3 == 0);
        put_vec(cpu, kHit + 0x58, {f32(value(random)), f32(value(random)), 0});
        put_vec(cpu, kHit + 0x4C, {f32(value(random)), f32(value(random)), 1});
        put_joint_sphere(cpu, kJoint, u8(i % 2 ? 0x80 : 0));
        put_joint(cpu, random);
        const u32 regs[] = {kHit, kShape, i % 2 ? kExtra : 0, kNormal, kAngle};
        for (u32 k = 0; k < 5; ++k) cpu.regs.gpr[3 + k] = regs[k];
        // The scale cycles through 0, 0.5, 1 and 1.5, so a hit radius scaled down to zero is
        // included.
        set_single_arg(cpu, 1, bits(f32(i % 4) * 0.5f));
      },
      "records");
}

TEST(Sub15RecordTests, MatchTheirGuestCode) {
  std::mt19937_64 random(0x7BCC);
  std::uniform_real_distribution<f64> value(-3.0, 3.0);
  auto b = bench({kCollisionUnit});
  for (const RecordTest& t : kRecordTests) {
    SCOPED_TRACE(fmt::format("{:08X}", t.fn));
    expect_rows(
        *b, t.fn, 400,
        [&](rt::Cpu& cpu, std::size_t i) {
          put_hit(cpu, i % 3 == 0);
          put_vec(cpu, kHit + 0x58, {f32(value(random)), f32(value(random)), f32(value(random))});
          put_vec(cpu, kHit + 0x4C, {f32(value(random)), f32(value(random)), f32(value(random))});
          put_joint(cpu, random);
          // The low seven bits are random, so losing them when the flag is set would show as a
          // difference in memory.
          const u8 flag = u8((i % 2 ? 0x80 : 0) | (random() & 0x7F));
          if (t.sphere) {
            put_joint_sphere(cpu, kJoint, flag);
          } else {
            put_hurt(cpu, u32(i % 4), kJoint, flag);
          }
          cpu.regs.gpr[3] = kHit;
          cpu.regs.gpr[4] = kShape;
          // The choices use different moduli, so that extra matrix, flag, state and short-cut meet
          // in many combinations; the pattern repeats after 60 rows and 400 rows cover it six
          // times. Extra matrix and no-scale share the modulus 3 and never coincide here; the
          // argument test above covers that pair.
          cpu.regs.gpr[5] = i % 3 == 1 ? kExtra : 0;
          cpu.regs.gpr[6] = i % 5 == 2 ? 1 : 0;
          set_single_arg(cpu, 1, bits(f32(value(random))));
          set_single_arg(cpu, 2, bits(f32(value(random))));
          set_single_arg(cpu, 3, bits(f32(value(random))));
        },
        "records");
  }
}

}  // namespace
}  // namespace korv::game::sub15_tests
