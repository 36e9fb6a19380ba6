// The capsule contact tests run on the port fixture with their own
// point-to-segment test and stand-in matrix routines: the worked cases of
// the swept capsule test and of the x-y pair test, and the already-hit
// table's wrap-around.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::lb_collision_smoke_test {
namespace {

// Checks two capsule contact tests against cases worked out by hand, and the table that remembers
// who has been hit. Each case writes its endpoints to fixed guest addresses, fills the outputs
// with a marker, loads the argument registers and calls the routine. Afterwards r3 says whether
// there was contact, and the outputs hold the nearest points. Outputs that still hold the marker
// show that the routine gave up before computing them.
constexpr u32 kSweptCapsule = 0x80006E58;
constexpr u32 kPairXY = 0x800067F8;
constexpr u32 kRecordVictim = 0x80008688;
constexpr u32 kMtxInverse = 0x80379310;
constexpr u32 kMultVec = 0x80342AA8;

constexpr u32 kP0 = 0x80200000;
constexpr u32 kP1 = 0x80200010;
constexpr u32 kQ0 = 0x80200020;
constexpr u32 kQ1 = 0x80200030;
constexpr u32 kOutA = 0x80200040;
constexpr u32 kOutB = 0x80200050;
constexpr u32 kMatrix = 0x80200060;
constexpr u32 kContact = 0x80200090;
constexpr u32 kDepth = 0x802000A0;
// No expected output has this value, so finding it means that nothing was stored.
constexpr f32 kUntouched = -77.0f;

using Vec = std::array<f32, 3>;

class CollisionSmoke : public ::testing::Test {
 protected:
  CollisionSmoke() {
    fixture.register_unit("vantor/lb/lbcollision");
    // A uniform scale and its inverse are all these cases need.
    fixture.stub(kMtxInverse, [](rt::Cpu& cpu) {
      // Inverts the diagonal of a 3x4 matrix, entries 0, 5 and 10, and writes zeros elsewhere.
      // This is right only for a scale without rotation or translation, and no diagonal entry may
      // be 0.
      for (u32 i = 0; i < 12; ++i) {
        const f32 e = std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[3] + 4 * i));
        rt::write32(cpu, cpu.regs.gpr[4] + 4 * i, std::bit_cast<u32>(i % 5 == 0 ? 1.0f / e : 0.0f));
      }
    });
    fixture.stub(kMultVec, [](rt::Cpu& cpu) {
      const auto at = [&cpu](u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); };
      const u32 m = cpu.regs.gpr[3];
      // The whole vector is read before the first store, so the output may lie over the input.
      const Vec v{at(cpu.regs.gpr[4]), at(cpu.regs.gpr[4] + 4), at(cpu.regs.gpr[4] + 8)};
      for (u32 r = 0; r < 3; ++r) {
        // Rows are 16 bytes apart, and the fourth column is added as the translation.
        const f32 x =
            at(m + 16 * r) * v[0] + at(m + 16 * r + 4) * v[1] + at(m + 16 * r + 8) * v[2] + at(m + 16 * r + 12);
        rt::write32(cpu, cpu.regs.gpr[5] + 4 * r, std::bit_cast<u32>(x));
      }
    });
  }
  void set_vec(u32 addr, const Vec& v) {
    for (u32 i = 0; i < 3; ++i) fixture.set_f32(addr + 4 * i, v[i]);
  }
  Vec vec(u32 addr) {
    Vec v;
    for (u32 i = 0; i < 3; ++i) v[i] = std::bit_cast<f32>(rt::read32(fixture.cpu(), addr + 4 * i));
    return v;
  }
  void set_scale(f32 k) {
    // Indices 0, 5 and 10 are the diagonal of the 3x4 matrix that the stubbed inverse expects.
    for (u32 i = 0; i < 12; ++i) fixture.set_f32(kMatrix + 4 * i, i % 5 == 0 ? k : 0.0f);
  }
  testing::PortFixture fixture;
};

// P0 to P1 is the first capsule's segment with radius ra, Q0 to Q1 the second's with radius rb.
// out_a and out_b are the nearest points on them, and r3 is the answer.
struct SweptCase {
  Vec p0, p1, q0, q1;
  f32 ra, rb, sb, scale;
  Vec out_a, out_b;
  f32 depth;
  Vec contact;
  u32 r3;
};

TEST_F(CollisionSmoke, SweptCapsuleWorkedCases) {
  const Vec untouched{kUntouched, kUntouched, kUntouched};
  // Depth is ra plus the scaled rb minus the distance. In the second case the points are 1 apart,
  // so 1 + 0.5 - 1 = 0.5, and the contact lies rb from out_b towards out_a, at z 0.5. Scale 2 in
  // the third doubles rb alone and gives depth 1. In the sixth, sb is 4 but the depth is still 1 +
  // 0.5 - 2 = -0.5 and the answer 0, so sb does not widen the hit itself.
  const SweptCase cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {5, 1, 0}, {5, -1, 0}, 0.5f, 0.5f, 1, 1, untouched, untouched, kUntouched, untouched, 0},
      {{0, 0, 0}, {4, 0, 0}, {2, -2, 1}, {2, 2, 1}, 1, 0.5f, 1, 1, {2, 0, 0}, {2, 0, 1}, 0.5f, {2, 0, 0.5f}, 1},
      {{0, 0, 0}, {4, 0, 0}, {2, -2, 1}, {2, 2, 1}, 1, 0.5f, 1, 2, {2, 0, 0}, {2, 0, 1}, 1, {2, 0, 0}, 1},
      {{0, 0, 0}, {4, 0, 0}, {2, -2, 3}, {2, 2, 3}, 1, 0.5f, 4, 1, {2, 0, 0}, {2, 0, 3}, -1.5f, {2, 0, 2.5f}, 0},
      {{0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 1, 0}, 1, 0.5f, 1, 1, {1, 0, 0}, {1, 0, 0}, 1.5f, {1, 0, 0}, 1},
      {{0, 0, 0}, {4, 0, 0}, {1, 2, 0}, {1, 2, 0}, 1, 0.5f, 4, 1, {1, 0, 0}, {1, 2, 0}, -0.5f, {1, 1.5f, 0}, 0},
      {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 1, 0}, 0.5f, 0.75f, 1, 1, {0, 0, 0}, {0, 1, 0}, 0.25f, {0, 0.25f, 0}, 1},
      {{0, 0, 0}, {1, 0, 0}, {3, 1, 0}, {3, -1, 0}, 1.5f, 1.5f, 1, 1, {1, 0, 0}, {3, 0, 0}, 1, {1.5f, 0, 0}, 1},
      {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {3, 1, 0}, 1, 1, 1, 1, {2, 0, 0}, {2, 1, 0}, 1, {2, 0, 0}, 1},
      {{0, 0, 0}, {2, 0, 0}, {-3, 0, 4}, {-5, 0, 4}, 1, 5, 1, 1, {0, 0, 0}, {-3, 0, 4}, 1, {0, 0, 0}, 1},
  };
  for (const SweptCase& c : cases) {
    // Names the failing case by its geometry, since the table rows carry no label.
    SCOPED_TRACE(::testing::Message() << "P1.x " << c.p1[0] << " Q0 " << c.q0[0] << "," << c.q0[1] << "," << c.q0[2]);
    set_vec(kP0, c.p0);
    set_vec(kP1, c.p1);
    set_vec(kQ0, c.q0);
    set_vec(kQ1, c.q1);
    // Marks the outputs afresh for each case, so a result left by the previous one cannot pass.
    for (const u32 out : {kOutA, kOutB, kContact}) set_vec(out, untouched);
    fixture.set_f32(kDepth, kUntouched);
    set_scale(c.scale);
    rt::Regs& r = fixture.cpu().regs;
    const u32 args[] = {kP0, kP1, kQ0, kQ1, kOutA, kOutB, kMatrix, kContact};
    // The first eight pointers go in r3 to r10, which uses up the argument registers.
    for (u32 i = 0; i < 8; ++i) r.gpr[3 + i] = args[i];
    // The ninth argument in the caller's argument area.
    fixture.set_u32(testing::kStackTop + 8, kDepth);
    r.fpr[1].ps0 = c.ra;
    r.fpr[2].ps0 = c.rb;
    r.fpr[3].ps0 = c.sb;
    fixture.call(kSweptCapsule);
    EXPECT_EQ(r.gpr[3], c.r3);
    EXPECT_EQ(vec(kOutA), c.out_a);
    EXPECT_EQ(vec(kOutB), c.out_b);
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(fixture.cpu(), kDepth)), c.depth);
    EXPECT_EQ(vec(kContact), c.contact);
    // The routine must give back all the stack it took.
    EXPECT_EQ(r.gpr[1], testing::kStackTop);
  }
}

struct PairCase {
  Vec p0, p1, q0, q1;
  f32 ra, rb;
  Vec out_a, out_b;
  u32 r3;
};

TEST_F(CollisionSmoke, PairTestInThePlaneWorkedCases) {
  const Vec untouched{kUntouched, kUntouched, kUntouched};
  // The distance is measured in x and y: in the first case the segments are 5 apart in z yet
  // touch, and the points come back with z 0. In the fourth the points are 1.41 apart with a reach
  // of 1, so they are stored but the answer is 0. The fifth and sixth differ only in Q1's z, which
  // still moves the point on Q: 2 / (4 + 4) of the way gives x 1.5, and 2 / 4 gives x 2.
  const PairCase cases[] = {
      {{0, 0, 0}, {4, 0, 0}, {2, -2, 5}, {2, 2, 5}, 1, 1, {2, 0, 0}, {2, 0, 0}, 1},
      {{0, 0, 0}, {1, 0, 0}, {3, 1, 0}, {3, -1, 0}, 0.5f, 0.5f, untouched, untouched, 0},
      {{0, 0, 0}, {1, 0, 0}, {3, 1, 0}, {3, -1, 0}, 1.5f, 1.5f, {1, 0, 0}, {3, 0, 0}, 1},
      {{0, 0, 0}, {4, 4, 0}, {4, 0, 0}, {3, 1, 0}, 0.5f, 0.5f, {2, 2, 0}, {3, 1, 0}, 0},
      {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {3, 1, 2}, 1, 1, {2, 0, 0}, {1.5f, 1, 0}, 1},
      {{0, 0, 0}, {2, 0, 0}, {1, 1, 0}, {3, 1, 0}, 1, 1, {2, 0, 0}, {2, 1, 0}, 1},
      {{1, 1, 0}, {1, 1, 0}, {2, 1, 0}, {2, 1, 0}, 0.5f, 0.75f, {1, 1, 0}, {2, 1, 0}, 1},
      {{0, 0, 0}, {4, 0, 0}, {1, 2, 0}, {1, 2, 3}, 2, 0.5f, {1, 0, 0}, {1, 2, 0}, 1},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "P1 " << c.p1[0] << "," << c.p1[1] << " Q0 " << c.q0[0] << "," << c.q0[1]);
    set_vec(kP0, c.p0);
    set_vec(kP1, c.p1);
    set_vec(kQ0, c.q0);
    set_vec(kQ1, c.q1);
    set_vec(kOutA, untouched);
    set_vec(kOutB, untouched);
    rt::Regs& r = fixture.cpu().regs;
    const u32 args[] = {kP0, kP1, kQ0, kQ1, kOutA, kOutB};
    for (u32 i = 0; i < 6; ++i) r.gpr[3 + i] = args[i];
    r.fpr[1].ps0 = c.ra;
    r.fpr[2].ps0 = c.rb;
    fixture.call(kPairXY);
    EXPECT_EQ(r.gpr[3], c.r3);
    EXPECT_EQ(vec(kOutA), c.out_a);
    EXPECT_EQ(vec(kOutB), c.out_b);
  }
}

TEST_F(CollisionSmoke, AFullTableOverwritesAtItsCursorAndWraps) {
  constexpr u32 kHit = 0x80210000;
  // The cursor stands on the last of the twelve 8-byte entries, and the loop below fills them all
  // so that no entry is free.
  fixture.set_u8(kHit + 0x44, 11);
  for (u32 i = 0; i < 12; ++i) fixture.set_u32(kHit + 0x74 + 8 * i, 0x100 + i);
  rt::Regs& r = fixture.cpu().regs;
  r.gpr[3] = kHit;
  r.gpr[4] = 0;
  r.gpr[5] = 0x900;
  fixture.call(kRecordVictim);
  EXPECT_EQ(r.gpr[3], 1u);
  // The new victim replaces entry 11, and the cursor goes from 11 back to 0. The answer 1 means it
  // was newly recorded.
  EXPECT_EQ(rt::read32(fixture.cpu(), kHit + 0x74 + 8 * 11), 0x900u);
  EXPECT_EQ(rt::read8(fixture.cpu(), kHit + 0x44), 0u);
  // Known already: nothing changes.
  r.gpr[3] = kHit;
  // Only r3 is set again, because the first answer replaced the table's address there.
  fixture.call(kRecordVictim);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_EQ(rt::read8(fixture.cpu(), kHit + 0x44), 0u);
}

}  // namespace
}  // namespace korv::game::lb_collision_smoke_test
