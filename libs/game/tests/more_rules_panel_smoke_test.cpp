// The additional-rules menu's panel on the port fixture: the value range a
// change starts, the row-0 number, the per-frame copy into the record and
// the saved rules, the departure's direction, the description line and the
// scene build with rows left out.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::more_rules_panel_smoke {
namespace {

// Calls the panel's routines one at a time with their callees stubbed, passing arguments in r3 to
// r5 and checking r3, guest memory and the recorded calls. The routines share the state block at
// kState, which holds the menu, cursor and current value, and the record at kUser, which holds
// what the panel last showed. The process and description tests work by making those two differ or
// by setting the record's phase byte at +8.
constexpr u32 kGetRules = 0x8015CC34;
constexpr u32 kFlagRow3 = 0x8015EE0C;
constexpr u32 kFlagRow5 = 0x8015EE44;
constexpr u32 kGameMode = 0x801A4310;
constexpr u32 kFrameOf = 0x8022F298;
constexpr u32 kOffered = 0x80231F80;
constexpr u32 kChangeRange = 0x80232458;
constexpr u32 kRowZero = 0x802324E4;
constexpr u32 kDisplay = 0x802327A4;
constexpr u32 kDescription = 0x80232D4C;
constexpr u32 kProcess = 0x80232F44;
constexpr u32 kBuild = 0x80233218;
constexpr u32 kReqAnimAll = 0x8036F8BC;
constexpr u32 kReqAnim = 0x8036F934;
constexpr u32 kAnim = 0x80370780;
constexpr u32 kAnimAll = 0x80370928;
constexpr u32 kSetFlags = 0x80371D9C;
constexpr u32 kClearFlags = 0x80371F9C;
constexpr u32 kLoadJoint = 0x80370E44;
constexpr u32 kMemAlloc = 0x8037F1E4;
constexpr u32 kGObjCreate = 0x803901F0;
constexpr u32 kTextCreate = 0x803A5ACC;
constexpr u32 kTextFree = 0x803A5CC4;
constexpr u32 kTextShow = 0x803A6368;
constexpr u32 kState = 0x804A04F0;
constexpr u32 kBounds = 0x803ED2E8;
constexpr u32 kTextIds = 0x803ED2F4;
constexpr u32 kGObj = 0x80500000;
constexpr u32 kUser = 0x80500100;
constexpr u32 kRules = 0x80500300;
constexpr u32 kPanel = 0x80500400;
constexpr u32 kText = 0x80500500;

struct MoreRulesPanel : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/mn/mnruleplus");
    // Routines that are given the object find the panel's record through its word at +0x2C.
    f.set_u32(kGObj + 0x2C, kUser);
  }
};

TEST_F(MoreRulesPanel, AChangeStartsTheRangeOfItsDirection) {
  // The second byte of a row's pair is its upper bound, so row 2 ends at 2 and row 4 at 3.
  f.set_u8(kBounds + 2 * 2 + 1, 2);
  f.set_u8(kBounds + 2 * 4 + 1, 3);
  // Answers are addresses of 12-byte ranges counted from 0x803ED270, so 0x803ED27C is range 1 and
  // 0x803ED2A0 range 4. Raising gives range 1, or 2 when the value is 0; lowering gives range 4,
  // or 3 when the value is the row's upper bound. Rows 0 and 5 have no range and answer 0. Only
  // the low byte of row and direction counts: 0x101 is row 1, and 0x100 means lowered.
  const struct {
    u32 row, value, raised, range;
  } cases[] = {{0, 1, 1, 0},          {5, 1, 1, 0},          {0x101, 2, 1, 0x803ED27C}, {2, 0, 1, 0x803ED288},
               {2, 1, 0, 0x803ED2A0}, {4, 3, 0, 0x803ED294}, {4, 3, 0x100, 0x803ED294}};
  for (const auto& c : cases) {
    f.cpu().regs.gpr[3] = c.row;
    f.cpu().regs.gpr[4] = c.value;
    f.cpu().regs.gpr[5] = c.raised;
    f.call(kChangeRange);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.range) << c.row << " " << c.value << " " << c.raised;
  }
}

TEST_F(MoreRulesPanel, RowZeroShowsItsDigitsOrTheOffFrame) {
  stub_and_plant(f, kRowZero, {kClearFlags, kSetFlags, kReqAnimAll, kAnimAll});
  // These four bytes are indexes into the seven joints at record +0x34: the ones revealed for a
  // number and hidden for none. The second is 3, hence the check of kPanel + 16 * 3 below.
  f.set_bytes(0x804DBE40, {1, 3, 5, 6});
  for (u32 k = 0; k < 7; ++k) f.set_u32(kUser + 0x34 + 4 * k, kPanel + 16 * k);
  // Two frames for joint 4: 4.5 is requested when row 0 has a number, 9.25 when its value is 0.
  f.set_f32(0x804D6BE4, 4.5f);
  f.set_f32(0x804D4B98, 9.25f);
  f.cpu().regs.gpr[3] = 0x119;  // 25: only the low byte counts
  f.cpu().regs.gpr[4] = kUser;
  f.call(kRowZero);
  const auto shown = f.calls_to(kClearFlags);
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[1].arg(3), kPanel + 16 * 3);
  for (const auto& call : shown) EXPECT_EQ(call.arg(4), 0x10u) << "the hidden flag";
  // For 25 the order is joint 4 at its "on" frame, joint 2 at the tens digit 2, joint 3 at the
  // units digit 5, then joints 5 and 6 at 0. The frame number is the digit itself.
  std::vector<std::pair<u32, f64>> frames;
  for (const auto& call : f.calls_to(kReqAnimAll)) frames.push_back({call.arg(3), call.farg(1)});
  const std::vector<std::pair<u32, f64>> want = {
      {kPanel + 64, 4.5}, {kPanel + 32, 2.0}, {kPanel + 48, 5.0}, {kPanel + 80, 0.0}, {kPanel + 96, 0.0}};
  EXPECT_EQ(frames, want);
  f.clear_calls();
  // The low byte of 0x100 is 0, so this is the off case even though the register is not zero. Both
  // argument registers are volatile across a guest call and have to be loaded again.
  f.cpu().regs.gpr[3] = 0x100;
  f.cpu().regs.gpr[4] = kUser;
  f.call(kRowZero);
  EXPECT_EQ(f.calls_to(kSetFlags).size(), 4u);
  ASSERT_EQ(f.calls_to(kReqAnimAll).size(), 1u);
  EXPECT_EQ(f.calls_to(kReqAnimAll)[0].farg(1), 9.25);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802324E4u, 0x8036F8BCu), (std::vector<u32>{12}));
  EXPECT_EQ(testing::return_offsets(f, 0x802324E4u, 0x80370928u), (std::vector<u32>{16}));
}

struct MoreRulesProcess : MoreRulesPanel {
  void SetUp() override {
    MoreRulesPanel::SetUp();
    stub_and_plant(f, kProcess, {kFrameOf, kReqAnim, kAnim, 0x80390228, kDisplay, kDescription, kGetRules});
    // Has to follow stub_and_plant, which stubs kGetRules as well; the process routine needs a
    // real block address in r3 to store the values.
    f.stub(kGetRules, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRules; });
    f.set_u32(kUser + 0x14, kPanel);
    f.set_u8(kUser, 15);
    // Ranges 6 to 9 get distinct first and second floats, such as 58 and 68 for range 8, so the
    // requested frame tells which range was chosen and that its first float was used.
    for (u32 k = 6; k < 10; ++k) {
      f.set_f32(0x803ED270 + 12 * k, 50.0f + f32(k));
      f.set_f32(0x803ED270 + 12 * k + 4, 60.0f + f32(k));
    }
  }
};

TEST_F(MoreRulesProcess, AChangedValueIsCopiedAndTheFiveRulesSaved) {
  f.set_u8(kState, 15);
  f.set_u16(kState + 2, 2);
  f.set_u8(kState + 4, 7);
  // The record says row 2 with values 10 to 14, while the state block has row 2 with value 7. The
  // row agrees and only the value, 12 against 7, differs.
  f.set_bytes(kUser + 1, {2, 10, 11, 12, 13, 14});
  f.set_u8(kUser + 8, 0);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kProcess);
  const auto display = f.calls_to(kDisplay);
  ASSERT_EQ(display.size(), 1u);
  // Argument 4 is 0 because the cursor did not move, and argument 5 is 1 because the value
  // changed.
  EXPECT_EQ(display[0].arg(4), 0u);
  EXPECT_EQ(display[0].arg(5), 1u);
  // The rules address is fetched anew for each of the five stores, so the count is 5 and not 1.
  EXPECT_EQ(f.calls_to(kGetRules).size(), 5u);
  const std::vector<u8> saved = {10, 11, 7, 13, 14};
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(rt::read8(f.cpu(), kRules + 8 + i), saved[i]) << i;
}

TEST_F(MoreRulesProcess, TheDepartureFlagChoosesTheClosing) {
  // State menu 13 against the record's 15 means the menu is being left. Flag 1 sets phase 4 and
  // starts range 9 at 59; flag 0 sets phase 2 and starts range 8 at 58. The rules are not saved on
  // this path. The phase is put back to 3 on each pass because the call overwrites it.
  for (const auto& [flag, phase, start] : {std::tuple{u8(1), 4u, 59.0}, {u8(0), 2u, 58.0}}) {
    f.clear_calls();
    f.set_u8(kUser + 8, 3);
    f.set_u8(kState, 13);
    f.set_u8(kState + 0x11, flag);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kProcess);
    EXPECT_EQ(rt::read8(f.cpu(), kUser + 8), phase);
    ASSERT_EQ(f.calls_to(kReqAnim).size(), 1u);
    EXPECT_EQ(f.calls_to(kReqAnim)[0].farg(1), start);
    EXPECT_TRUE(f.calls_to(kGetRules).empty());
  }
}

TEST_F(MoreRulesPanel, TheDescriptionFollowsMovesAndValueChanges) {
  stub_and_plant(f, kDescription, {kTextFree, kTextCreate, kTextShow});
  f.stub(kTextCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kText; });
  // Three ids per row, indexed by 3 * row + value. Row 2 with value 2 is index 8, id 48; row 5 is
  // index 15, id 55, with the value 2 left out of the sum.
  f.set_bytes(kTextIds, {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57});
  // A move makes a new line for the cursor's row, not the record's: record row 2 with cursor 5
  // gives 55. A value change does so on row 2 but not on rows 0 and 5. Phase 1 makes one with
  // neither argument set, and phase 5 makes none with both set.
  const struct {
    u8 phase, row, cursor;
    u32 moved, changed;
    bool created;
    u32 message;
  } cases[] = {{0, 0, 0, 0, 1, false, 0}, {0, 5, 5, 0, 1, false, 0}, {0, 2, 5, 1, 0, true, 55},
               {0, 2, 2, 0, 1, true, 48},  {1, 2, 2, 0, 0, true, 48}, {5, 2, 2, 1, 1, false, 0}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u8(kUser + 8, c.phase);
    f.set_u8(kUser + 1, c.row);
    // No old line is held, so a created case starts from an empty handle and the check of +0xDC
    // sees only the new text.
    f.set_u32(kUser + 0xDC, 0);
    f.set_u16(kState + 2, c.cursor);
    f.set_u8(kState + 4, 2);
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = c.moved;
    f.cpu().regs.gpr[5] = c.changed;
    f.call(kDescription);
    ASSERT_EQ(f.calls_to(kTextShow).size(), c.created ? 1u : 0u) << int(c.phase) << " " << int(c.row);
    if (!c.created) continue;
    EXPECT_EQ(f.calls_to(kTextShow)[0].arg(4), c.message);
    EXPECT_EQ(rt::read32(f.cpu(), kUser + 0xDC), kText);
    EXPECT_EQ(f.calls_to(kTextCreate)[0].farg(1), -9.5);
  }
  // Leaving frees the line once.
  f.clear_calls();
  f.set_u8(kUser + 8, 4);
  // A held line in phase 4 is freed, and the handle must become 0, or the record would go on
  // naming freed text.
  f.set_u32(kUser + 0xDC, kText);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(kDescription);
  EXPECT_EQ(f.calls_to(kTextFree).size(), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kUser + 0xDC), 0u);
}

TEST_F(MoreRulesPanel, TheBuildLeavesOutRowsNotOffered) {
  const std::vector<u32> callees = {kGObjCreate, kLoadJoint, 0x80390A70, 0x8039069C, 0x8038FD54, 0x8036FB5C,
                                    kReqAnimAll, kAnimAll,   kMemAlloc,  0x803456A8, 0x80388220, 0x80390B68,
                                    kGetRules,   0x80011E24, kReqAnim,   kAnim,      kOffered,   kGameMode,
                                    kFlagRow3,   kFlagRow5,  0x8001204C, kSetFlags,  0x803717A8, kRowZero,
                                    kTextCreate, kTextShow};
  // One site is planted per callee, in list order, so repeated calls return to the same offset:
  // kLoadJoint, index 1, is at 8, and kSetFlags, index 21, at 88. The offset lists at the end
  // therefore check the number of calls as well as the site.
  stub_and_plant(f, kBuild, callees);
  f.stub(kGObjCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kGObj; });
  f.stub(kMemAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kUser; });
  f.stub(kGetRules, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRules; });
  f.stub(kGameMode, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 27; });
  // Answers 1 for rows 0, 2 and 4 only; 6 is even but excluded.
  f.stub(kOffered, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] % 2 == 0 && cpu.regs.gpr[3] != 6 ? 1 : 0; });
  f.stub(kFlagRow3, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.stub(kFlagRow5, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.stub(kTextCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kText; });
  // Record 15 of a table with 20-byte steps, the one for menu 15, gets 6 as its number of rows.
  f.set_u8(0x803EB6B0 + 20 * 15 + 12, 6);
  f.set_bytes(kRules + 8, {3, 1, 2, 0, 1});
  // No stub writes this slot, so the joint that the build passes to kReqAnim has to be in the
  // record beforehand.
  f.set_u32(kUser + 0x0C, kPanel);
  f.set_u8(kState, 15);
  f.set_u16(kState + 2, 2);
  f.set_f32(0x804DBE4C, -9.5f);
  // The opening, which the menu's entry routine passes as 1 or 3.
  f.cpu().regs.gpr[3] = 0;
  f.call(kBuild);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6BE0), kGObj);
  // 224 bytes is 0xE0, which makes the text handle at +0xDC the record's last word.
  EXPECT_EQ(f.calls_to(kMemAlloc)[0].arg(3), 224u);
  EXPECT_EQ(rt::read8(f.cpu(), kUser), 15u);
  EXPECT_EQ(rt::read8(f.cpu(), kUser + 1), 2u);
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(rt::read8(f.cpu(), kUser + 2 + i), rt::read8(f.cpu(), kRules + 8 + i));
  // The state's current value is taken from the cursor's row: row 2 of the rules {3, 1, 2, 0, 1}
  // is 2.
  EXPECT_EQ(rt::read8(f.cpu(), kState + 4), 2u);
  // Rows 1 (the tournament) and 3 (its flag clear) are left out, row 5 has
  // its flag clear too: three rows offered of six.
  std::vector<f64> slot_frames;
  // Other joints are animated through the same callee, nine calls in total, so only those for the
  // planted joint are kept. The frame is the number of rows offered, 3, and it is requested six
  // times.
  for (const auto& call : f.calls_to(kReqAnim))
    if (call.arg(3) == kPanel) slot_frames.push_back(call.farg(1));
  EXPECT_EQ(slot_frames, std::vector<f64>(6, 3.0));
  EXPECT_EQ(f.calls_to(kLoadJoint).size(), 1u + 3u + 3u + 4u);
  EXPECT_EQ(f.calls_to(kRowZero).size(), 1u);
  ASSERT_EQ(f.calls_to(kTextShow).size(), 1u);
  EXPECT_EQ(f.calls_to(kTextCreate)[0].farg(1), -9.5);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80233218u, 0x80011E24u),
            (std::vector<u32>{56, 56, 56, 56, 56, 56, 56, 56, 56, 56}));
  EXPECT_EQ(testing::return_offsets(f, 0x80233218u, 0x8036F8BCu),
            (std::vector<u32>{28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28}));
  EXPECT_EQ(testing::return_offsets(f, 0x80233218u, 0x8036F934u),
            (std::vector<u32>{60, 60, 60, 60, 60, 60, 60, 60, 60}));
  EXPECT_EQ(testing::return_offsets(f, 0x80233218u, 0x8036FB5Cu),
            (std::vector<u32>{24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24}));
  EXPECT_EQ(testing::return_offsets(f, 0x80233218u, 0x80370780u),
            (std::vector<u32>{64, 64, 64, 64, 64, 64, 64, 64, 64}));
  EXPECT_EQ(testing::return_offsets(f, 0x80233218u, 0x80370928u),
            (std::vector<u32>{32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32}));
  EXPECT_EQ(testing::return_offsets(f, 0x80233218u, 0x80370E44u), (std::vector<u32>{8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}));
  EXPECT_EQ(testing::return_offsets(f, 0x80233218u, 0x803717A8u),
            (std::vector<u32>{92, 92, 92, 92, 92, 92, 92, 92, 92, 92}));
  EXPECT_EQ(testing::return_offsets(f, 0x80233218u, 0x80371D9Cu), (std::vector<u32>{88, 88, 88, 88, 88, 88, 88}));
}

}  // namespace
}  // namespace korv::game::more_rules_panel_smoke
