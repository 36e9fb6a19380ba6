// The floor bounds of the enabled joints (recomputed only when a joint is
// marked, from enabled floor lines of enabled, unhidden joints, every mark
// cleared) and the joint callback setters.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub19_fixture.h"

namespace korv::game::sub19_tests {
namespace {

// Runs four guest functions on a small stage written into guest memory and judges them by what
// they store. The fixture lays out vertices, lines and joints with no joint marked. A test then
// marks or hides a joint, calls the bounds function, and reads back both the memory and the log of
// stores, because store order is checked as well as the result. The callback setters need no
// lines, so they run on the plain stage fixture with joint 3.
constexpr u32 mpLib_80058614_Floor = 0x80058614, mpJointSetCb1 = 0x800580C8, mpJointClearCb1 = 0x800580E0,
              mpJointSetCb2 = 0x800581A4;
constexpr u32 kBounds = 0x80458878;  // top, bottom, left, right

// Joint 0 (enabled): floor 0 from (-5, 2) to (7, 3), mixed line 2 from
// (1, 9) to (2, -4); joint 1 (hidden): floor 1 from (-100, 100) to
// (100, -100); joint 2 (enabled): floor 3 at (50, 50) .. (60, 60), the line
// itself not enabled, and a wall 4 far away in its mixed range.
class BoundsFixture : public StageFixture {
 public:
  BoundsFixture() {
    set_u32(addr::kHeader + 0x28, 3);
    const f32 xy[][2] = {{-5, 2}, {7, 3},   {-100, 100}, {100, -100}, {1, 9},
                         {2, -4}, {50, 50}, {60, 60},    {-900, 900}, {900, -900}};
    for (u32 v = 0; v < 10; ++v) vertex(v, xy[v][0], xy[v][1]);
    line(0, {0, 1, -1, -1, -1, -1, 0x1, 0, 0x10001});
    line(1, {2, 3, -1, -1, -1, -1, 0x1, 0, 0x10001});
    line(2, {4, 5, -1, -1, -1, -1, 0x1, 0, 0x10001});
    // The floor bit is set without the enable bit 0x10000; if this line counted, top and right
    // would both come out as 60.
    line(3, {6, 7, -1, -1, -1, -1, 0x1, 0, 0x00001});
    line(4, {8, 9, -1, -1, -1, -1, 0x8, 0, 0x10008});
    joint(0, 0, {{{0, 1}, {0, 0}, {0, 0}, {0, 0}, {2, 1}}});
    joint(1, 0, {{{1, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}});
    joint(2, 0, {{{3, 1}, {0, 0}, {0, 0}, {0, 0}, {4, 1}}});
    set_u32(addr::kJoints + 52 + 8, 0x50000);
    // Bit 0x80 of this byte is the mark; 0x01 leaves each joint unmarked, with a neighbouring bit
    // that must survive the clearing.
    for (u32 j = 0; j < 3; ++j) set_u8(addr::kJoints + 52 * j + 0xE, 0x01);
    for (u32 k = 0; k < 4; ++k) set_u32(kBounds + 4 * k, 0x12345678);
  }
};

TEST(FloorBounds, RecomputedFromEnabledFloorsWhenAJointIsMarked) {
  BoundsFixture f;
  f.set_u8(addr::kJoints + 2 * 52 + 0xE, 0x81);
  const mem::WriteLog log = f.call(mpLib_80058614_Floor);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  const f32 want[] = {9, -4, -5, 7};
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kBounds + 4 * k)), want[k]) << k;
  for (u32 j = 0; j < 3; ++j) EXPECT_EQ(rt::read8(f.cpu(), addr::kJoints + 52 * j + 0xE), 0x01u) << j;
  // The start values first: right, top, left, bottom.
  std::vector<std::string> starts;
  // Keeps the first four stores to the bounds; later ones depend on the lines met and are left to
  // the value check above.
  for (const std::string& s : testing::store_texts(log))
    if (s.rfind("804588", 0) == 0 && starts.size() < 4) starts.push_back(s);
  EXPECT_EQ(starts, (std::vector<std::string>{"80458884: FF7FFFFF", "80458878: FF7FFFFF", "80458880: 7F7FFFFF",
                                              "8045887C: 7F7FFFFF"}));
}

TEST(FloorBounds, NoEnabledFloorLeavesTheStartValues) {
  BoundsFixture f;
  f.set_u32(addr::kJoints + 8, 0x40000 | 0x10000);  // joint 0 hidden too
  // The mark sits on a joint that is now hidden: it must still start the recompute, and 0xFF must
  // become 0x7F, losing the mark bit alone.
  f.set_u8(addr::kJoints + 0xE, 0xFF);
  f.call(mpLib_80058614_Floor);
  const u32 want[] = {0xFF7FFFFF, 0x7F7FFFFF, 0x7F7FFFFF, 0xFF7FFFFF};
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(rt::read32(f.cpu(), kBounds + 4 * k), want[k]) << k;
  EXPECT_EQ(rt::read8(f.cpu(), addr::kJoints + 0xE), 0x7Fu);
}

TEST(FloorBounds, NoMarkWritesNothing) {
  BoundsFixture f;
  const mem::WriteLog log = f.call(mpLib_80058614_Floor);
  // Stores at 816FFFxx are let through; one to the bounds at 804588xx would fail.
  for (const std::string& s : testing::store_texts(log)) EXPECT_EQ(s.rfind("816FFF", 0), 0u) << s;
}

TEST(JointCallbackSetters, SetAndClear) {
  StageFixture f;
  const u32 j = addr::kJoints + 3 * 52;
  for (u32 k = 0; k < 4; ++k) f.set_u32(j + 0x24 + 4 * k, 0x11111111 * (k + 1));
  auto run = [&](u32 fn, u32 r4, u32 r5) {
    f.cpu().regs.gpr[3] = 3;
    f.cpu().regs.gpr[4] = r4;
    f.cpu().regs.gpr[5] = r5;
    // Returns the complete list of stores, so an extra one fails the comparison as surely as a
    // wrong one. The expected lists show r5 stored first, at the lower address, then r4.
    return testing::store_texts(f.call(fn));
  };
  EXPECT_EQ(
      run(mpJointSetCb1, 0xA0A0A0A0, 0x80123455),
      (std::vector<std::string>{fmt::format("{:08X}: 80123455", j + 0x24), fmt::format("{:08X}: A0A0A0A0", j + 0x28)}));
  EXPECT_EQ(
      run(mpJointSetCb2, 0xB0B0B0B0, 0x80765433),
      (std::vector<std::string>{fmt::format("{:08X}: 80765433", j + 0x2C), fmt::format("{:08X}: B0B0B0B0", j + 0x30)}));
  EXPECT_EQ(run(mpJointClearCb1, 0, 0), (std::vector<std::string>{fmt::format("{:08X}: 00000000", j + 0x24),
                                                                  fmt::format("{:08X}: 00000000", j + 0x28)}));
  // Clearing the first pair must leave the second as it was set.
  EXPECT_EQ(rt::read32(f.cpu(), j + 0x2C), 0x80765433u);
  EXPECT_EQ(rt::read32(f.cpu(), j + 0x30), 0xB0B0B0B0u);
}

}  // namespace
}  // namespace korv::game::sub19_tests
