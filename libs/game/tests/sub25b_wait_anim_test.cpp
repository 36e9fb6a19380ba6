// The wait animations: the motion switch (its calls, arguments and the
// restart of the action script in order), the held-item test and the
// weighted wait choice.
#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub25b_tests {
namespace {

constexpr u32 ftCo_8008A6D8 = 0x8008A6D8, ftCo_8008A698 = 0x8008A698;
// The four calls of a motion switch, in the order they are made. kStartAnim is skipped if the load
// leaves no tree.
constexpr u32 kLoadMotion = 0x80085CD8, kBlendRecord = 0x8009E7B4, kStartAnim = 0x8006EBE8, kAnimStep = 0x8006EBA4;
constexpr u32 kGObj = 0x80440000, kFighter = 0x80450000, kMotions = 0x80480000, kRecords = 0x80481000;

TEST(Sub25bWaitAnim, MotionSwitch) {
  struct Case {
    const char* what;
    u32 motion;
    u32 tree;  // what the load leaves at F +0x590
  };
  // Motion 0xFFFFFFFF is -1 and stands for no motion: the switch returns without a call or a
  // store, so the tree value of that case is never used.
  const Case cases[] = {{"with an animation", 3, 0x80490000}, {"without an animation", 5, 0}, {"none", 0xFFFFFFFF, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftwaitanim");
    // Call n is planted at the function's address plus 4n, so its callee sees a return address of
    // 4n + 4. That is how the checks below tell the call sites apart.
    engine_smoke::plant_bl_calls(f, ftCo_8008A6D8, {kLoadMotion, kBlendRecord, kStartAnim, kAnimStep});
    // The stub's two stores go through the same log as the function's own, which is why they open
    // the expected list.
    f.stub(kLoadMotion, [tree = k.tree](rt::Cpu& c) {
      rt::write32(c, kFighter + 0x590, tree);
      rt::write32(c, kFighter + 0x24, 0xDEAD0000);  // read before the call
    });
    f.stub(kBlendRecord);
    f.stub(kStartAnim);
    f.stub(kAnimStep);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x24, kMotions);
    f.set_u32(kFighter + 0x28, kRecords);
    // These three fields start with values that the switch does not write, so a skipped store
    // cannot look like a correct one.
    f.set_u32(kFighter + 0x14, 0x77);
    f.set_u32(kFighter + 0x594, 0x5555);
    f.set_u32(kFighter + 0x3E4, 0x40400000);
    // Motion entries are 24 bytes and blend records 2. For motion 3 the script pointer is read
    // from 0x80480054 and gives 0x80500003, and the record at 0x80481006 holds 0xF3.
    for (u32 b = 0; b < 8; ++b) {
      f.set_u32(kMotions + 24 * b + 0xC, 0x80500000 + b);
      f.set_u32(kMotions + 24 * b + 0x10, 0x60000000 + b);
      f.set_u8(kRecords + 2 * b, u8(0xF0 + b));
    }
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = k.motion;
    const auto log = f.call(ftCo_8008A6D8);
    std::vector<std::string> stores;
    // Keeps the stores whose address begins with 8045, where the fighter record lies, and drops
    // those to the stack.
    for (const auto& t : testing::store_texts(log))
      if (t.rfind("8045", 0) == 0) stores.push_back(t);
    if (k.motion == 0xFFFFFFFF) {
      EXPECT_TRUE(f.calls().empty());
      EXPECT_TRUE(stores.empty());
      continue;
    }
    const u32 b = k.motion;
    // The motion number, script pointer and a zero at +0x3F0 are written after the load. The timer
    // at +0x3E4 is cleared last, so that the new script starts with no wait left from the old one.
    std::vector<std::string> expected = {"80450590: " + fmt::format("{:08X}", k.tree), "80450024: DEAD0000",
                                         fmt::format("80450014: {:08X}", b), fmt::format("804503EC: {:08X}", 0x80500000 + b),
                                         "804503F0: 00000000"};
    // The word from motion entry +0x10 is copied only if the load left a tree; otherwise +0x594
    // keeps its old value.
    if (k.tree) expected.push_back(fmt::format("80450594: {:08X}", 0x60000000 + b));
    expected.push_back("804503E4: 00000000");
    EXPECT_EQ(stores, expected);
    const auto& calls = f.calls();
    // Without a tree the third site is passed over, but the animation step still returns to +16,
    // which is why it is looked up with back() and not by index.
    ASSERT_EQ(calls.size(), k.tree ? 4u : 3u);
    EXPECT_EQ(calls[0].target, kLoadMotion);
    EXPECT_EQ(calls[0].arg(3), kFighter);
    EXPECT_EQ(calls[0].arg(4), kFighter);
    EXPECT_EQ(calls[0].arg(5), b);
    EXPECT_EQ(calls[0].lr, ftCo_8008A6D8 + 4);
    EXPECT_EQ(calls[1].target, kBlendRecord);
    EXPECT_EQ(calls[1].arg(3), kFighter);
    EXPECT_EQ(calls[1].arg(4), kRecords + 2 * b);
    EXPECT_EQ(calls[1].lr, ftCo_8008A6D8 + 8);
    if (k.tree) {
      EXPECT_EQ(calls[2].target, kStartAnim);
      EXPECT_EQ(calls[2].arg(3), kGObj);
      EXPECT_EQ(calls[2].farg(1), 0.0);
      EXPECT_EQ(calls[2].farg(2), 1.0);
      // The record's byte is converted as unsigned: 0xF3 for motion 3 must arrive as 243.0, where
      // a signed read would give -13.0.
      EXPECT_EQ(calls[2].farg(3), f64(0xF0 + b));
      EXPECT_EQ(calls[2].lr, ftCo_8008A6D8 + 12);
    }
    EXPECT_EQ(calls.back().target, kAnimStep);
    EXPECT_EQ(calls.back().arg(3), kGObj);
    EXPECT_EQ(calls.back().lr, ftCo_8008A6D8 + 16);
  }
}

TEST(Sub25bWaitAnim, HeldItemTest) {
  constexpr u32 kHoldKind = 0x8026B320;
  struct Case {
    u32 item, hold_kind, expected;
  };
  // The first case would answer 1 if the stub's hold kind 3 were used, so its 0 shows that an
  // empty item slot decides the result alone. Of the kinds tried, only 2 counts as not held.
  for (const Case& k : {Case{0, 3, 0}, Case{0x80449000, 2, 0}, Case{0x80449000, 3, 1}, Case{0x80449000, 0, 1}}) {
    SCOPED_TRACE(fmt::format("item {:#x} hold kind {}", k.item, k.hold_kind));
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftwaitanim");
    engine_smoke::plant_bl_calls(f, ftCo_8008A698, {kHoldKind});
    f.stub(kHoldKind, [h = k.hold_kind](rt::Cpu& c) { c.regs.gpr[3] = h; });
    f.set_u32(kFighter + 0x1974, k.item);
    f.cpu().regs.gpr[3] = kFighter;
    f.call(ftCo_8008A698);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.expected);
    const auto calls = f.calls_to(kHoldKind);
    ASSERT_EQ(calls.size(), k.item ? 1u : 0u);
    if (k.item) {
      EXPECT_EQ(calls[0].arg(3), k.item);
    }
  }
}

// The weighted wait choice: draws of TUL_Randi(100) + 1 against the running
// weight sum, redraws while the pick repeats the current motion (except after
// motions 2 and 31), the replay without a table or with a held item, and the
// report of a draw that runs off the table.
TEST(Sub25bWaitAnim, WeightedChoice) {
  constexpr u32 ftCo_8008A7A8 = 0x8008A7A8, kFramesRemaining = 0x8006F238, kRandi = 0x80380580;
  constexpr u32 kOSReport = 0x803456A8, kAssert = 0x80388220, kTable = 0x80482000, kShortTable = 0x80483000;
  struct Case {
    const char* what;
    // remaining is what the frames-remaining call answers; nonzero means that the current
    // animation is still running and no choice is made.
    u32 remaining, table, current, item, kind;
    std::vector<u32> draws;  // TUL_Randi results in turn
    i32 picked;              // motion switched to; -1: none
    u32 draws_made;
  };
  // The table gives motions 3 and 4 a weight of 50 each. A result of 49 becomes draw 50, still
  // within the first sum; 50 becomes 51 and falls to motion 4. In the repeat case, 10 and 20 both
  // pick the current motion 3, and only 70 ends the loop.
  const std::vector<Case> cases = {
      {"draw 30 picks 3", 0, kTable, 7, 0, 5, {29}, 3, 1},
      {"draw 50 picks 3", 0, kTable, 7, 0, 5, {49}, 3, 1},
      {"draw 51 picks 4", 0, kTable, 7, 0, 5, {50}, 4, 1},
      {"draw 100 picks 4", 0, kTable, 7, 0, 5, {99}, 4, 1},
      {"repeat of the current motion draws again", 0, kTable, 3, 0, 5, {10, 20, 70}, 4, 3},
      {"after motion 31 the first draw stands", 0, kShortTable + 0x100, 31, 0, 5, {10}, 31, 1},
      {"animation still running", 1, kTable, 7, 0, 5, {}, -1, 0},
      {"no table replays", 0, 0, 7, 0, 5, {}, 7, 0},
      {"held item replays", 0, kTable, 7, 0x80449000, 5, {}, 7, 0},
      {"held item of kind 16 draws", 0, kTable, 7, 0x80449000, 16, {60}, 4, 1},
      {"held item of kind 1 draws", 0, kTable, 7, 0x80449000, 1, {0}, 3, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftwaitanim");
    // Sites 0 to 3 are the frame check, the draw, the report and the assertion; 4 to 7 and 8 to 11
    // are two copies of the motion switch.
    engine_smoke::plant_bl_calls(f, ftCo_8008A7A8,
                              {kFramesRemaining, kRandi, kOSReport, kAssert, kLoadMotion, kBlendRecord, kStartAnim,
                               kAnimStep, kLoadMotion, kBlendRecord, kStartAnim, kAnimStep});
    f.stub(kFramesRemaining, [r = k.remaining](rt::Cpu& c) { c.regs.gpr[3] = r; });
    u32 next = 0;
    // Once the list is used up the stub answers 0. A surplus draw is still recorded, so the count
    // check below catches it.
    f.stub(kRandi, [&](rt::Cpu& c) { c.regs.gpr[3] = next < k.draws.size() ? k.draws[next++] : 0; });
    f.stub(kOSReport);
    // Throwing ends the guest call here, as code after a failed assertion is not meant to run.
    f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
    f.stub(kLoadMotion);
    f.stub(kBlendRecord);
    f.stub(kStartAnim);
    f.stub(kAnimStep);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x4, k.kind);
    f.set_u32(kFighter + 0x14, k.current);
    f.set_u32(kFighter + 0x1974, k.item);
    f.set_u32(kFighter + 0x24, kMotions);
    f.set_u32(kFighter + 0x28, kRecords);
    // Pairs of motion and weight, closed by motion -1.
    const i32 table[] = {3, 50, 4, 50, -1, 0};
    for (u32 i = 0; i < 6; ++i) f.set_u32(kTable + 4 * i, u32(table[i]));
    // This table offers nothing but motion 31. If a repeat were refused after motion 31, the
    // choice would go on drawing forever.
    const i32 own[] = {31, 100, -1, 0};
    for (u32 i = 0; i < 4; ++i) f.set_u32(kShortTable + 0x100 + 4 * i, u32(own[i]));
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = k.table;
    f.call(ftCo_8008A7A8);
    const auto draws = f.calls_to(kRandi);
    EXPECT_EQ(draws.size(), k.draws_made);
    for (const auto& d : draws) EXPECT_EQ(d.arg(3), 100u);
    const auto loads = f.calls_to(kLoadMotion);
    // A replay counts as a switch too: it loads the current motion again, so one load is expected
    // there as well.
    ASSERT_EQ(loads.size(), k.picked < 0 ? 0u : 1u);
    if (k.picked >= 0) {
      EXPECT_EQ(loads[0].arg(5), u32(k.picked));
      EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x14), u32(k.picked));
    } else {
      EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x14), k.current);
    }
    // The switch to a drawn motion runs from the first copy of its calls, the
    // replay of the current motion from the second.
    const u32 copy = k.draws_made == 0 ? 8 : 4;
    // The load of a drawn motion returns to +20 and that of a replay to +36. If no switch was
    // made, the inner loop has nothing to check.
    const u32 switch_calls[] = {kLoadMotion, kBlendRecord, kStartAnim, kAnimStep};
    for (u32 n = 0; n < 4; ++n)
      for (const auto& call : f.calls_to(switch_calls[n])) EXPECT_EQ(call.lr, ftCo_8008A7A8 + 4 * (copy + n) + 4) << n;
    EXPECT_TRUE(f.calls_to(kOSReport).empty());
  }
}

TEST(Sub25bWaitAnim, DrawPastTheTableIsReported) {
  constexpr u32 ftCo_8008A7A8 = 0x8008A7A8, kFramesRemaining = 0x8006F238, kRandi = 0x80380580;
  constexpr u32 kOSReport = 0x803456A8, kAssert = 0x80388220, kTable = 0x80482000;
  testing::PortFixture f;
  f.register_unit("vantor/ft/ftwaitanim");
  engine_smoke::plant_bl_calls(f, ftCo_8008A7A8, {kFramesRemaining, kRandi, kOSReport, kAssert});
  f.stub(kFramesRemaining, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  // A constant 50 becomes draw 51, one more than the weights below add up to.
  f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 50; });
  f.stub(kOSReport);
  f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
  f.set_u32(kGObj + 0x2C, kFighter);
  f.set_u32(kFighter + 0x14, 7);
  // The sums run 0, then 50, so draw 51 passes both entries and reaches the -1.
  const i32 table[] = {3, 0, 4, 50, -1, 0};  // a zero weight never takes the first entry
  for (u32 i = 0; i < 6; ++i) f.set_u32(kTable + 4 * i, u32(table[i]));
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = kTable;
  // The calling convention uses a condition register bit to tell a variadic callee whether
  // floating-point arguments were passed. With all bits set beforehand, the function has to clear
  // it itself for float_args() to be false.
  f.cpu().regs.cr = 0xFFFFFFFF;
  // The exception comes from the assertion stub; the calls made before it stay recorded and are
  // checked below.
  EXPECT_THROW(f.call(ftCo_8008A7A8), std::runtime_error);
  const auto reports = f.calls_to(kOSReport);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].arg(3), 0x803C54A8u);
  // The report gets the draw after 1 was added, 51, and not the raw 50.
  EXPECT_EQ(reports[0].arg(4), 51u);
  EXPECT_FALSE(reports[0].float_args());
  EXPECT_EQ(reports[0].lr, ftCo_8008A7A8 + 12);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x803C54C4u);
  EXPECT_EQ(asserts[0].arg(4), 86u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D3AE0u);
  EXPECT_EQ(asserts[0].lr, ftCo_8008A7A8 + 16);
}

}  // namespace
}  // namespace korv::game::sub25b_tests
