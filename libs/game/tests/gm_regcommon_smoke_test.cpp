// The single-player helpers on the port fixture: stage numbers of scene
// indices, counts of present opponents, and the opponents' costumes.
#include <gtest/gtest.h>

#include <array>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_regcommon_smoke_test {
namespace gm_regcommon_smoke {
namespace {

// Gives the single-player helpers a short run each, with the functions they call replaced by
// stubs. Kinds and costumes are written to guest memory, the arguments go in from r3 upwards, and
// results come back in r3 or in the costume bytes themselves. Kind 33 marks an empty entry and
// costume 255 an undecided one.
constexpr u32 kStageNumber = 0x8017BE84;
constexpr u32 kCount = 0x8017BE8C;
constexpr u32 kColours = 0x8017BEC8;
constexpr u32 kCostumeCount = 0x80169238;
constexpr u32 kReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kKinds = 0x80600000, kCostumes = 0x80600010;

struct RegCommon : ::testing::Test {
  testing::PortFixture f;
  u32 costumes_of_kind = 4;
  RegCommon() {
    f.register_unit("vantor/gm/gmregcommon");
    f.stub(kCostumeCount, [this](rt::Cpu& c) { c.regs.gpr[3] = costumes_of_kind; });
    f.stub(kReport);
    f.stub(kAssert);
    plant_calls(f, kColours, {kCostumeCount, kReport, kAssert});
  }
  // The call log is not cleared here, so it builds up over the calls of one test. The bytes are
  // widened to u32 to compare with the expected arrays.
  std::array<u32, 3> colours(u32 kind, u32 costume, std::array<u8, 3> kinds, std::array<u8, 3> costumes) {
    for (u32 i = 0; i < 3; ++i) {
      f.set_u8(kKinds + i, kinds[i]);
      f.set_u8(kCostumes + i, costumes[i]);
    }
    auto& r = f.cpu().regs.gpr;
    r[3] = kind;
    r[4] = costume;
    r[5] = kKinds;
    r[6] = kCostumes;
    f.call(kColours);
    return {rt::read8(f.cpu(), kCostumes), rt::read8(f.cpu(), kCostumes + 1), rt::read8(f.cpu(), kCostumes + 2)};
  }
};

TEST_F(RegCommon, StageNumberAndOpponentCount) {
  // 0x107 shows that only the low byte is used: 7 divided by 8 gives stage 0, where the whole
  // value would give 32.
  for (const auto& [index, stage] : {std::pair{112u, 14u}, {96u, 12u}, {255u, 31u}, {0x107u, 0u}}) {
    f.cpu().regs.gpr[3] = index;
    f.call(kStageNumber);
    EXPECT_EQ(f.cpu().regs.gpr[3], stage) << index;
  }
  const std::pair<std::array<u8, 3>, u32> lists[] = {
      {{33, 5, 33}, 1}, {{33, 33, 33}, 0}, {{0, 1, 0x85}, 3}, {{33, 33, 7}, 1}};
  for (const auto& [kinds, n] : lists) {
    for (u32 i = 0; i < 3; ++i) f.set_u8(kKinds + i, kinds[i]);
    f.cpu().regs.gpr[3] = kKinds;
    f.call(kCount);
    EXPECT_EQ(f.cpu().regs.gpr[3], n);
  }
}

TEST_F(RegCommon, ClashingAndUndecidedCostumesGetTheLowestFreeOne) {
  struct Case {
    u32 kind, costume;
    std::array<u8, 3> kinds, costumes;
    std::array<u32, 3> expected;
  };
  // In the last case 0x105 and 0x300 are cut to kind 5 and costume 0, so opponent 0 clashes.
  // Candidate 0 is the player's and 1 is worn by opponent 1, which leaves 2; the empty third entry
  // keeps its 7.
  const Case cases[] = {
      // two same-kind clashes: 1 then 2; the other kind keeps the player's costume
      {5, 0, {5, 5, 9}, {0, 0, 0}, {1, 2, 0}},
      // an undecided costume of another kind is filled from the player's count
      {5, 1, {7, 33, 33}, {255, 0, 0}, {0, 0, 0}},
      // empty entries never block a candidate
      {5, 0, {5, 33, 33}, {0, 1, 1}, {1, 1, 1}},
      // a costume worn by any present opponent is taken
      {0x105, 0x300, {5, 9, 33}, {0, 1, 7}, {2, 1, 7}},
  };
  for (const Case& c : cases) EXPECT_EQ(colours(c.kind, c.costume, c.kinds, c.costumes), c.expected);
  EXPECT_TRUE(f.calls_to(kReport).empty());
  // Entry 0 of the log belongs to the first case, whose kind is 5.
  EXPECT_EQ(f.calls_to(kCostumeCount).at(0).arg(3), 5u);
}

TEST_F(RegCommon, NoCostumeLeftReportsAndAsserts) {
  // With no costume to try, the search fails at once for the clashing opponent 0. The other two
  // entries are empty and cause no report of their own.
  costumes_of_kind = 0;
  // Marked before the call so that the loop at the end can prove the failing path restores them
  // too.
  for (u32 n = 24; n < 32; ++n) f.cpu().regs.gpr[n] = 0x1000 + n;
  EXPECT_EQ(colours(5, 0, {5, 33, 33}, {0, 0, 0}), (std::array<u32, 3>{255, 0, 0}));
  const auto report = f.calls_to(kReport).at(0);
  EXPECT_EQ(report.arg(3), 0x803D7A08u);
  EXPECT_EQ(report.arg(4), 0x803D0000u);
  EXPECT_EQ(report.arg(5), kCostumes);
  EXPECT_FALSE(report.float_args());
  const auto assert_call = f.calls_to(kAssert).at(0);
  EXPECT_EQ(assert_call.arg(3), 0x803D7A40u);
  EXPECT_EQ(assert_call.arg(4), 218u);
  // The address is taken relative to r13, the small-data base of the PowerPC ABI, so the check
  // follows the fixture's r13.
  EXPECT_EQ(assert_call.arg(5), f.cpu().regs.gpr[13] - 0x7650);
  for (u32 n = 24; n < 32; ++n) EXPECT_EQ(f.cpu().regs.gpr[n], 0x1000 + n) << n;
}

}  // namespace
}  // namespace gm_regcommon_smoke
}  // namespace korv::game::gm_regcommon_smoke_test
