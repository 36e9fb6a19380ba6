// A first look at the collision record's ports that need no stage: the
// initialiser, the ECB sanitiser and the horizontal squeeze on the port
// fixture, with the values their examples give.
#include <gtest/gtest.h>

#include <array>
#include <bit>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::mpcoll_smoke_test {
namespace {

// These tests run collision routines by their address against a small record placed in emulated
// memory. Each test registers the unit on a fresh fixture, writes the record fields a routine
// reads, puts the record address in gpr[3] and checks memory or registers after the call. Callees
// outside a test's interest are stubbed before the call, and the fixture's call log then shows how
// often they ran and with what arguments.
constexpr u32 kInit = 0x80041EE4;
constexpr u32 kSanitise = 0x80042384;
constexpr u32 kSqueezeHorizontal = 0x8004C864;
constexpr u32 kMemzero = 0x8000C160;
constexpr u32 kRecord = 0x80400000;

// Reinterprets the stored word instead of converting its value, so 0x3F800000 reads as 1.0 and not
// as a huge integer.
f32 f32_of(testing::PortFixture& f, u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }

TEST(MpCollSmoke, InitialiserClearsContactsAndKeepsStopBit) {
  testing::PortFixture f;
  f.register_unit("vantor/mp/mpcoll");
  // The stub really clears memory, taking the destination from gpr[3] and the byte count from
  // gpr[4], so the fields checked later reflect the order of clears and writes.
  f.stub(kMemzero, [](rt::Cpu& cpu) {
    for (u32 i = 0; i < cpu.regs.gpr[4]; ++i) rt::write8(cpu, cpu.regs.gpr[3] + i, 0);
  });
  f.set_f32(kRecord + 4, 12.5f);
  f.set_u8(kRecord + 0x34, 0x04);
  f.set_u32(0x804D64AC, 77);
  f.cpu().regs.gpr[3] = kRecord;
  f.call(kInit);
  // 0x84 is the 0x04 set beforehand plus a new 0x80, so the flag byte must be merged into and not
  // overwritten.
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x34), 0x84);
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x35) & 0x80, 0x80);
  EXPECT_EQ(f32_of(f, kRecord + 0x1C), 12.5f);
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x38), 77u);
  // All ones is -1 as a signed word, which keeps the field distinct from index 0.
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x14C), 0xFFFFFFFFu);
  EXPECT_EQ(f32_of(f, kRecord + 0x14C + 12), 1.0f);
  EXPECT_EQ(f32_of(f, kRecord + 0x188 + 12), -1.0f);
  EXPECT_EQ(f.calls_to(kMemzero).size(), 6u);
}

TEST(MpCollSmoke, SanitiserRaisesALowBoxAndCentresSidePoints) {
  struct Case {
    f32 top, bottom, right_y, left_y;
    f32 top_after, right_after, left_after;
  };
  // In the first case the top rises from 0.5 to 1.5 and both sides go to 1.5 / 2 = 0.75. In the
  // last the box is tall enough: the right point, level with the top at 5, moves to 2.5, while the
  // left at 4 lies inside and stays.
  const Case cases[] = {
      {0.5f, 0.0f, 0.2f, 0.2f, 1.5f, 0.75f, 0.75f},
      {0.3f, 0.0f, 0.1f, 0.1f, 0.3f + 1.0f, (0.3f + 1.0f) * 0.5f, (0.3f + 1.0f) * 0.5f},
      {5.0f, 0.0f, 5.0f, 4.0f, 5.0f, 2.5f, 4.0f},
  };
  // A new fixture per case keeps one case's record from leaking into the next.
  for (const Case& c : cases) {
    testing::PortFixture f;
    f.register_unit("vantor/mp/mpcoll");
    const u32 t = kRecord + 0x84;
    f.set_f32(t + 4, c.top);
    f.set_f32(t + 0xC, c.bottom);
    f.set_f32(t + 0x10, 3.0f);
    f.set_f32(t + 0x14, c.right_y);
    f.set_f32(t + 0x18, -3.0f);
    f.set_f32(t + 0x1C, c.left_y);
    f.cpu().regs.gpr[3] = kRecord;
    f.call(kSanitise);
    EXPECT_EQ(f32_of(f, t + 4), c.top_after) << c.top;
    EXPECT_EQ(f32_of(f, t + 0x14), c.right_after) << c.top;
    EXPECT_EQ(f32_of(f, t + 0x1C), c.left_after) << c.top;
  }
}

TEST(MpCollSmoke, HorizontalSqueezeSpansTheRoomBetweenWalls) {
  testing::PortFixture f;
  f.register_unit("vantor/mp/mpcoll");
  f.set_f32(kRecord + 0xB4, 4.0f);
  f.set_f32(kRecord + 0xBC, -4.0f);
  f.set_u8(kRecord + 0x34, 0x04);
  rt::Regs& r = f.cpu().regs;
  r.gpr[3] = kRecord;
  r.fpr[1].ps0 = 1.0;   // right wall pushed the object to x = 1
  r.fpr[2].ps0 = -1.0;  // left wall to x = -1
  f.call(kSqueezeHorizontal);
  // Walls at -1 + 4 = 3 and 1 - 4 = -3: half width 3, centre 0.
  EXPECT_EQ(f32_of(f, kRecord + 0xB4), 3.0f);
  EXPECT_EQ(f32_of(f, kRecord + 0xBC), -3.0f);
  EXPECT_EQ(f32_of(f, kRecord + 0x04), 0.0f);
  EXPECT_EQ(f32_of(f, kRecord + 0x94), 3.0f);
  // The block at 0x64 ends up with the right x that the block at 0xB4 held on entry, so the old
  // width must be saved before 3 replaces 4.
  EXPECT_EQ(f32_of(f, kRecord + 0x64 + 0x10), 4.0f);
  // An exact match: 0x04 must be cleared as well as 0x02 set.
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x34), 0x02);
}

TEST(MpCollSmoke, DriverHandsOverContactsAndReturnsThePassResult) {
  testing::PortFixture f;
  f.register_unit("vantor/mp/mpcoll");
  for (const u32 callee : {0x80041C8Cu, 0x8004293Cu, 0x80042384u}) f.stub(callee, [](rt::Cpu&) {});
  // The two stubs return different values, so the 0x55 expected below proves that the later call's
  // 0x99 does not replace the pass result.
  f.stub(0x80043754, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x55; });
  f.stub(0x80043324, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x99; });
  f.set_u32(kRecord + 0x134, 0x8000);
  f.set_u32(kRecord + 0x104, 2);
  f.set_f32(kRecord + 0xA8, 5.0f);  // 5 - 0 and 1 - 1 below the size: tiny
  f.set_f32(kRecord + 0xB8, 1.0f);
  f.set_f32(kRecord + 0xC0, 1.0f);
  f.set_f32(0x804D7FD8, 6.0f);
  f.cpu().regs.gpr[3] = kRecord;
  f.call(0x800471F8);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x55u);
  // The old contact word moves to 0x138 before 0x134 is zeroed; the reverse order would lose
  // 0x8000.
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x138), 0x8000u);
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x134), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D649C), 1u);
  const auto pass = f.calls_to(0x80043754);
  ASSERT_EQ(pass.size(), 1u);
  EXPECT_EQ(pass[0].r[0], 0x80046904u);
  // The link register must hold the driver's entry plus 0xDC, so the port has to set the return
  // address before calling the stub.
  EXPECT_EQ(pass[0].lr, 0x800471F8u + 0xDC);
  const auto end = f.calls_to(0x80043324);
  ASSERT_EQ(end.size(), 1u);
  EXPECT_EQ(end[0].r[1], 0x55u);
  EXPECT_EQ(end[0].r[2], 1u);
}

// The target ECB as eight singles: top, bottom, right, left (x, y each).
std::array<f32, 8> target_of(testing::PortFixture& f) {
  std::array<f32, 8> t{};
  for (u32 i = 0; i < 8; ++i) t[i] = f32_of(f, kRecord + 0x84 + 4 * i);
  return t;
}

TEST(MpCollSmoke, JointBoxOfJointsAtThePosition) {
  struct Case {
    u32 options;
    std::array<f32, 8> target;
  };
  // With the joints at zero offset, the sides still open to -2 and 2. Options 0x12 and 0x11 also
  // give a height of 2 with the sides at 1, while 0x06 leaves the height at 0.
  const Case cases[] = {
      {0x12, {0, 2, 0, 0, 2, 1, -2, 1}},
      {0x06, {0, 0, 0, 0, 2, 0, -2, 0}},
      {0x11, {0, 2, 0, 0, 2, 1, -2, 1}},
  };
  for (const Case& k : cases) {
    testing::PortFixture f;
    f.register_unit("vantor/mp/mpcoll");
    // Writes 3, 3, 3 through the output pointer in gpr[5], matching the position set below, so the
    // offsets are 3 - 3 = 0.
    f.stub(0x8000B1CC, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < 3; ++i) rt::write32(cpu, cpu.regs.gpr[5] + 4 * i, std::bit_cast<u32>(3.0f));
    });
    f.set_f32(kRecord + 4, 3.0f);
    f.set_f32(kRecord + 8, 3.0f);
    f.set_f32(kRecord + 0x128, 10.0f);
    f.set_f32(kRecord + 0x12C, 10.0f);
    rt::Regs& r = f.cpu().regs;
    r.gpr[3] = kRecord;
    r.gpr[4] = k.options;
    f.call(0x800424DC);
    EXPECT_EQ(target_of(f), k.target) << k.options;
    EXPECT_EQ(f.calls_to(0x8000B1CC).size(), 6u);
  }
}

TEST(MpCollSmoke, FixedBoxFollowsTheFacing) {
  struct Case {
    u16 facing;
    std::array<f32, 8> target;
  };
  // Facing 0xFFFF is -1 as a signed halfword and swaps the reaches: 6 right and 4 left become 4
  // right and 6 left. The side height, 4, is midway between 10 and -2.
  const Case cases[] = {
      {1, {0, 10, 0, -2, 6, 4, -4, 4}},
      {0xFFFF, {0, 10, 0, -2, 4, 4, -6, 4}},
  };
  for (const Case& k : cases) {
    testing::PortFixture f;
    f.register_unit("vantor/mp/mpcoll");
    f.set_f32(kRecord + 0x108, 10.0f);
    f.set_f32(kRecord + 0x10C, 2.0f);
    f.set_f32(kRecord + 0x110, 6.0f);
    f.set_f32(kRecord + 0x114, 4.0f);
    f.set_u16(kRecord + 0x36, k.facing);
    f.cpu().regs.gpr[3] = kRecord;
    f.call(0x8004293C);
    EXPECT_EQ(target_of(f), k.target) << k.facing;
  }
}

TEST(MpCollSmoke, FixedBoxAngleWrapsOnce) {
  struct Case {
    f64 angle;
    f32 stored;
  };
  // 13.0 shows that a single turn is removed: the result, about 6.717, is still above a full turn
  // of about 6.283. The expected values are computed in double and rounded once to single, as the
  // comparison is exact.
  const Case cases[] = {
      {7.0, f32(7.0 - 6.283185307179586)},
      {-7.0, f32(-7.0 + 6.283185307179586)},
      {13.0, f32(13.0 - 6.283185307179586)},
  };
  for (const Case& k : cases) {
    testing::PortFixture f;
    f.register_unit("vantor/mp/mpcoll");
    f.set_u32(kRecord + 0x104, 2);
    rt::Regs& r = f.cpu().regs;
    r.gpr[3] = kRecord;
    r.fpr[1].ps0 = k.angle;
    f.call(0x800436E4);
    EXPECT_EQ(f32_of(f, kRecord + 0x118), k.stored) << k.angle;
  }
}

TEST(MpCollSmoke, PlatformTestKeepsTheFlagBit) {
  struct Case {
    u32 flags;
    u32 result;
  };
  // The result is the masked bit itself, 0x100 and not 1. 0xFEFF sets the other low bits and must
  // still give 0.
  const Case cases[] = {{0x0100, 0x100}, {0xFFFF, 0x100}, {0xFEFF, 0}, {0, 0}};
  for (const Case& k : cases) {
    testing::PortFixture f;
    f.register_unit("vantor/mp/mpcoll");
    f.stub(0x80054CEC, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = k.flags; });
    f.set_u32(kRecord + 0x14C, 7);
    f.cpu().regs.gpr[3] = kRecord;
    f.call(0x8004CBC0);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.result) << k.flags;
    // The word stored at 0x14C must reach the callee unchanged as its gpr[3] argument.
    EXPECT_EQ(f.calls_to(0x80054CEC).at(0).arg(3), 7u);
  }
}

}  // namespace
}  // namespace korv::game::mpcoll_smoke_test
