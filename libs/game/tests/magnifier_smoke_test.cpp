// The magnifier on the port fixture: the border point and side of the edge
// clamp, the queries that report a side only for a drawn bubble, the hide
// switch that keeps the other flag bits, and the stage colours with the
// default for an absent one.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::magnifier_smoke {
namespace {

constexpr u32 kEdgeClamp = 0x802FB73C, kSideQuery = 0x802FB6E8, kDrawnQuery = 0x802FC998;
constexpr u32 kHide = 0x802FC8E8, kShow = 0x802FC940, kStageColours = 0x802FC7C0;
constexpr u32 kBubbles = 0x804A1DF4;
constexpr u32 kV = 0x80510000, kE = 0x80510010, kDest = 0x80510100;

struct Magnifier : ::testing::Test {
  testing::PortFixture f;
  Magnifier() { f.register_unit("vantor/if/ifmagnify"); }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  u8 flags(u32 s) { return rt::read8(f.cpu(), kBubbles + 16 * s + 12); }
};

TEST_F(Magnifier, EdgeClampGivesTheBorderPointAndSide) {
  struct Case {
    f32 x, y, ex, ey;
    u8 side;
  };
  const f32 w = 252.7f, h = 162.7f;
  for (const Case& c : std::vector<Case>{{0.0f, 5.0f, 0.0f, h, 1},
                                         {0.0f, 0.0f, 0.0f, -h, 3},
                                         {100.0f, 1.0f, w, f32(f32(w * 1.0f) / 100.0f), 4},
                                         {-100.0f, 10.0f, -w, f32(f32(-w * 10.0f) / -100.0f), 2},
                                         {-100.0f, -100.0f, -h, -h, 3},
                                         {10.0f, 1000.0f, f32(f32(h * 10.0f) / 1000.0f), h, 1}}) {
    f.set_u8(kBubbles + 12, 0xC0);
    f.set_f32(kV, c.x);
    f.set_f32(kV + 4, c.y);
    f.cpu().regs.gpr[3] = kBubbles;
    f.cpu().regs.gpr[4] = kV;
    f.cpu().regs.gpr[5] = kE;
    f.call(kEdgeClamp);
    EXPECT_EQ(single(kE), c.ex) << c.x << "," << c.y;
    EXPECT_EQ(single(kE + 4), c.ey) << c.x << "," << c.y;
    EXPECT_EQ(flags(0), 0xC0 | c.side) << c.x << "," << c.y;
    EXPECT_EQ(f.cpu().regs.gpr[3], kBubbles);
  }
}

TEST_F(Magnifier, QueriesReportASideOnlyForADrawnBubble) {
  plant_calls(f, kSideQuery, {kDrawnQuery});
  for (const auto& [bits, side] : std::vector<std::pair<u8, u32>>{{0x84, 4}, {0x04, 0}, {0xC2, 2}}) {
    f.set_u8(kBubbles + 16 * 3 + 12, bits);
    f.cpu().regs.gpr[3] = 3;
    f.call(kSideQuery);
    EXPECT_EQ(f.cpu().regs.gpr[3], side) << int(bits);
  }
  for (u32 s = 0; s < 6; ++s) f.set_u8(kBubbles + 16 * s + 12, u8(0x80 | s));
  f.call(kHide);
  for (u32 s = 0; s < 6; ++s) EXPECT_EQ(flags(s), 0xC0 | s);
  f.call(kShow);
  for (u32 s = 0; s < 6; ++s) EXPECT_EQ(flags(s), 0x80 | s);
}

TEST_F(Magnifier, AbsentStageColoursTakeTheDefault) {
  const std::vector<u32> grounds = {0x801C0604, 0x801C0618, 0x801C062C, 0x801C0640};
  plant_calls(f, kStageColours, grounds);
  f.set_u32(0x804DDB60, 0xDEFA0175);
  for (u32 i = 0; i < 4; ++i) {
    f.set_u32(0x80520000 + 4 * i, 0x11111111 * (i + 1));
    f.stub(grounds[i], [i](rt::Cpu& cpu) { cpu.regs.gpr[3] = i == 2 ? 0 : 0x80520000 + 4 * i; });
  }
  f.cpu().regs.gpr[3] = kDest;
  f.call(kStageColours);
  const std::vector<u32> expected = {0x11111111, 0x22222222, 0xDEFA0175, 0x44444444};
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read32(f.cpu(), kDest + 4 + 4 * i), expected[i]) << i;
}

}  // namespace
}  // namespace korv::game::magnifier_smoke
