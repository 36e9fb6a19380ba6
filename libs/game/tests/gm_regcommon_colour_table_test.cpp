// The opponents' costume table: the lowest free costume per opponent, the
// narrow arguments, and the report's registers when no costume is left.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_regcommon_colour_table_cases {
namespace {

// Checks the routine that gives opponents their costumes, along with two small helpers for stage
// numbers and present opponents. The fixture stubs the costume count, the report and the
// assertion, and colours() writes one situation into guest memory, runs the routine and reads the
// costume bytes back from where they were edited in place. An entry of kind 33 is empty, and a
// costume of 255 is undecided. The tests cover successful searches, failed ones with the arguments
// they report, and the stack frame the routine builds.
constexpr u32 kColours = 0x8017BEC8;
constexpr u32 kStageNumber = 0x8017BE84;
constexpr u32 kCount = 0x8017BE8C;
constexpr u32 kCostumeCount = 0x80169238;
constexpr u32 kReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kMessage = 0x803D7A08;
constexpr u32 kFileName = 0x803D7A40;
constexpr u32 kKinds = 0x80610000, kCostumes = 0x80610020;

using Bytes = std::array<u8, 3>;

struct ColourTableCases : ::testing::Test {
  testing::PortFixture f;
  // Read when the stub runs, not when it is installed, so a test can change the count between
  // calls.
  u32 costumes_of_kind = 4;
  ColourTableCases() {
    f.register_unit("vantor/gm/gmregcommon");
    f.stub(kCostumeCount, [this](rt::Cpu& c) { c.regs.gpr[3] = costumes_of_kind; });
    f.stub(kReport);
    f.stub(kAssert);
    plant_calls(f, kColours, {kCostumeCount, kReport, kAssert});
  }
  // The call log is cleared first, so that calls_to(...).at(0) and the report counts belong to
  // this run alone. Kind and costume go in as full registers, which lets a case test that the
  // upper bits are ignored.
  Bytes colours(u32 kind, u32 costume, Bytes kinds, Bytes costumes) {
    f.clear_calls();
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

// A present opponent is given a new costume when it is undecided, or when it shares both kind and
// costume with the player. The search goes up from 0 and skips the player's costume and those of
// present opponents. With the player in 2 and three clashes, opponent 0 takes 0, opponent 1 finds
// 0 taken and gets 1, and opponent 2 passes 0, 1 and the player's 2 to reach 3.
TEST_F(ColourTableCases, LowestFreeCostumePerOpponent) {
  struct Case {
    const char* what;
    u32 kind, costume, count;
    Bytes kinds, costumes, expected;
  };
  const Case cases[] = {
      {"another kind in the player's costume keeps it", 5, 2, 4, {7, 8, 9}, {2, 2, 2}, {2, 2, 2}},
      {"three clashes take 0, 1 and 3 around the player's 2", 5, 2, 4, {5, 5, 5}, {2, 2, 2}, {0, 1, 3}},
      {"a same-kind opponent in another costume keeps it", 5, 2, 4, {5, 5, 33}, {1, 2, 2}, {1, 0, 2}},
      {"a costume worn by another kind blocks a candidate", 5, 0, 4, {5, 9, 33}, {0, 1, 255}, {2, 1, 255}},
      {"a later opponent's costume blocks an earlier one's candidate", 5, 0, 4, {5, 9, 8}, {0, 2, 1}, {3, 2, 1}},
      {"an empty entry's costume blocks nothing", 5, 0, 4, {5, 33, 33}, {0, 1, 2}, {1, 1, 2}},
      {"an empty entry is never filled", 5, 0, 4, {33, 33, 33}, {255, 255, 255}, {255, 255, 255}},
      {"an undecided costume of any kind is filled", 5, 1, 4, {9, 9, 33}, {255, 255, 0}, {0, 2, 0}},
      {"kinds at and above 0x80 compare as signed bytes", 0x1A1, 0x203, 5, {0xA1, 0x21, 0xA1}, {3, 3, 3}, {0, 3, 1}},
      {"only the low byte of the player's costume counts", 5, 0xFF00, 4, {5, 5, 33}, {0, 1, 0}, {2, 1, 0}},
      {"a costume at 0x80 is compared whole", 0x80, 0x80, 0x100 | 130, {0x80, 0x80, 33}, {0x80, 0x80, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    costumes_of_kind = c.count;
    EXPECT_EQ(colours(c.kind, c.costume, c.kinds, c.costumes), c.expected) << c.what;
    EXPECT_TRUE(f.calls_to(kReport).empty()) << c.what;
    EXPECT_TRUE(f.calls_to(kAssert).empty()) << c.what;
    // The count is asked for the player's kind, the argument register as passed.
    EXPECT_EQ(f.calls_to(kCostumeCount).at(0).arg(3), c.kind) << c.what;
  }
}

// A clashing costume is set to 255 before the search, so a failed search leaves 255 behind instead
// of the old number. In the reports r5 is the address of the costume byte being filled. r4 is
// whatever the search left there: 0x803D0000 if no candidate got past the player's costume, an
// address in the kinds list if an opponent blocked one, and 218 after an earlier assertion has
// returned.
TEST_F(ColourTableCases, NoCostumeLeftReportsWithTheRegistersTheSearchLeft) {
  struct Case {
    const char* what;
    u32 count, costume;
    Bytes kinds, costumes;
    Bytes expected;
    std::vector<std::pair<u32, u32>> reports;  // r4, r5 of each report
  };
  const Case cases[] = {
      {"no candidate at all", 0, 0, {5, 33, 33}, {0, 0, 0}, {255, 0, 0}, {{0x803D0000, kCostumes}}},
      {"a count of 0x100 is none (its low byte)", 0x100, 0, {5, 33, 33}, {0, 0, 0}, {255, 0, 0},
       {{0x803D0000, kCostumes}}},
      {"the only candidate is the player's", 1, 0, {5, 33, 33}, {0, 0, 0}, {255, 0, 0}, {{0x803D0000, kCostumes}}},
      {"the last candidate is blocked by opponent 1", 2, 0, {5, 7, 33}, {0, 1, 0}, {255, 1, 0},
       {{kKinds + 1, kCostumes}}},
      {"the second clash finds the first's costume taken", 2, 0, {5, 5, 33}, {0, 0, 0}, {1, 255, 0},
       {{kKinds + 2, kCostumes + 1}}},
      {"both undecided, one costume", 1, 5, {9, 9, 9}, {255, 255, 3}, {0, 255, 3}, {{kKinds + 2, kCostumes + 1}}},
      // When the assertion comes back, r4 still holds its line argument.
      {"every opponent without a costume", 0, 5, {9, 9, 9}, {255, 255, 255}, {255, 255, 255},
       {{0x803D0000, kCostumes}, {218, kCostumes + 1}, {218, kCostumes + 2}}},
  };
  for (const Case& c : cases) {
    costumes_of_kind = c.count;
    EXPECT_EQ(colours(5, c.costume, c.kinds, c.costumes), c.expected) << c.what;
    const auto reports = f.calls_to(kReport);
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(reports.size(), c.reports.size()) << c.what;
    // The stubbed assertion returns, so the routine goes on to the next opponent and each report
    // must have its own assertion.
    ASSERT_EQ(asserts.size(), c.reports.size()) << c.what;
    for (u32 i = 0; i < reports.size(); ++i) {
      EXPECT_EQ(reports[i].arg(3), kMessage) << c.what;
      EXPECT_EQ(reports[i].arg(4), c.reports[i].first) << c.what << " " << i;
      EXPECT_EQ(reports[i].arg(5), c.reports[i].second) << c.what << " " << i;
      EXPECT_FALSE(reports[i].float_args()) << c.what;
      EXPECT_EQ(asserts[i].arg(3), kFileName) << c.what;
      EXPECT_EQ(asserts[i].arg(4), 218u) << c.what;
      EXPECT_EQ(asserts[i].arg(5), 0x804D4050u) << c.what;
    }
    // Report then assertion, opponent by opponent.
    std::vector<u32> order;
    // Count queries are dropped, which leaves reports at the even positions and assertions at the
    // odd ones.
    for (const auto& call : f.calls())
      if (call.target != kCostumeCount) order.push_back(call.target);
    for (u32 i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i % 2 ? kAssert : kReport) << c.what;
  }
}

TEST_F(ColourTableCases, SavesAndRestoresTheCalleeSavedRegisters) {
  for (u32 n = 24; n < 32; ++n) f.cpu().regs.gpr[n] = 0xC0DE0000 + n;
  std::array<u32, 8> saved_on_stack{};
  u32 sp = 0;
  // Replaces the fixture's stub so that the frame can be read while the routine is still inside
  // it; after the return the stack pointer has moved back.
  f.stub(kCostumeCount, [&](rt::Cpu& c) {
    sp = c.regs.gpr[1];
    // r24 to r31 fill the top of the 56-byte frame: r24 is at sp + 24 and r31 at sp + 52, the last
    // word below the caller's frame.
    for (u32 i = 0; i < 8; ++i) saved_on_stack[i] = rt::read32(c, sp + 24 + 4 * i);
    c.regs.gpr[3] = 4;
  });
  const u32 caller_sp = f.cpu().regs.gpr[1];
  colours(5, 0, {5, 5, 5}, {0, 0, 0});
  EXPECT_EQ(sp, caller_sp - 56);
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(saved_on_stack[i], 0xC0DE0000 + 24 + i) << i;
  for (u32 n = 24; n < 32; ++n) EXPECT_EQ(f.cpu().regs.gpr[n], 0xC0DE0000 + n) << n;
  EXPECT_EQ(f.cpu().regs.gpr[1], caller_sp);
}

// The prologue's LR save at the caller's sp+4.
TEST_F(ColourTableCases, StoresTheLinkRegisterInTheCallersFrame) {
  const u32 caller_sp = f.cpu().regs.gpr[1];
  // Cleared first, so that a return address left by something earlier cannot satisfy the check.
  f.set_u32(caller_sp + 4, 0);
  colours(5, 0, {5, 33, 33}, {0, 0, 0});
  EXPECT_EQ(rt::read32(f.cpu(), caller_sp + 4), testing::kReturnAddress);
}

TEST_F(ColourTableCases, StageNumberAndPresentCount) {
  // The stage is the low byte of the index divided by 8, rounded down: 105 gives 13, 0x100 gives
  // 0, and 0xFFFFFFF8 is cut to 248 and gives 31.
  const std::pair<u32, u32> indices[] = {{0, 0}, {7, 0}, {8, 1}, {96, 12}, {105, 13}, {112, 14},
                                         {255, 31}, {0x100, 0}, {0xFFFFFFF8u, 31}};
  for (const auto& [index, stage] : indices) {
    f.cpu().regs.gpr[3] = index;
    f.call(kStageNumber);
    EXPECT_EQ(f.cpu().regs.gpr[3], stage) << index;
  }
  // Only a byte of exactly 33 (0x21) is absent. 0xA1 differs from it in the top bit alone and
  // still counts as present.
  const std::pair<Bytes, u32> lists[] = {{{33, 33, 33}, 0}, {{0, 33, 33}, 1}, {{33, 33, 0xA1}, 1},
                                         {{32, 34, 0xFF}, 3}, {{33, 5, 33}, 1}};
  for (const auto& [kinds, n] : lists) {
    for (u32 i = 0; i < 3; ++i) f.set_u8(kKinds + i, kinds[i]);
    f.set_u8(kKinds + 3, 7);  // a fourth byte is not counted
    f.cpu().regs.gpr[3] = kKinds;
    f.call(kCount);
    EXPECT_EQ(f.cpu().regs.gpr[3], n);
  }
}

}  // namespace
}  // namespace korv::game::gm_regcommon_colour_table_cases
