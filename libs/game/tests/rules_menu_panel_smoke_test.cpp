// The rules menu's panel on the port fixture: the panel process's closing
// choice and its end, the save of a changed stock count, the value range a
// change starts, the scene build in the tournament and the section list
// handed to the archive loader.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::rules_menu_panel_smoke {
namespace {

constexpr u32 kLoadSections = 0x80016AF0;
constexpr u32 kGetRules = 0x8015CC34;
constexpr u32 kGameMode = 0x801A4310;
constexpr u32 kFrameOf = 0x8022F298;
constexpr u32 kRowsUpdate = 0x80230274;
constexpr u32 kDescriptionUpkeep = 0x802308F0;
constexpr u32 kShowValue = 0x8022FEC8;
constexpr u32 kPanelProcess = 0x802309F0;
constexpr u32 kUserDataFill = 0x80230D18;
constexpr u32 kBuild = 0x80230E38;
constexpr u32 kFromOtherScene = 0x80231804;
constexpr u32 kReqAnimAll = 0x8036F8BC;
constexpr u32 kReqAnim = 0x8036F934;
constexpr u32 kAnim = 0x80370780;
constexpr u32 kLoadJoint = 0x80370E44;
constexpr u32 kMemAlloc = 0x8037F1E4;
constexpr u32 kGObjCreate = 0x803901F0;
constexpr u32 kGObjFree = 0x80390228;
constexpr u32 kState = 0x804A04F0;
// Entries are 12 bytes, with the start frame at +0 and the end frame at +4. Nine of them reach
// exactly to kBounds (9 * 12 = 0x6C), and the five entries of kRaised end where this table begins.
constexpr u32 kRanges = 0x803EC770;
constexpr u32 kRaised = 0x803EC734;
constexpr u32 kBounds = 0x803EC7DC;
constexpr u32 kScene = 0x804D6BD0;
constexpr u32 kGObj = 0x80500000;
constexpr u32 kRecord = 0x80500100;
constexpr u32 kRules = 0x80500300;
constexpr u32 kPanel = 0x80500400;

struct RulesPanel : ::testing::Test {
  testing::PortFixture f;
  // The frame the kFrameOf stub reports. At 0 no closing has reached its end; a test sets it to an
  // entry's end frame to finish one.
  f32 frame = 0;
  void SetUp() override {
    f.register_unit("vantor/mn/mnmainrule");
    stub_and_plant(f, kPanelProcess, {kFrameOf, kReqAnim, kAnim, kGObjFree, kRowsUpdate, kDescriptionUpkeep, kGetRules});
    // A PowerPC float register of this CPU holds a pair of singles, so both halves get the frame.
    f.stub(kFrameOf, [this](rt::Cpu& cpu) { cpu.regs.fpr[1] = {f64(frame), f64(frame)}; });
    f.stub(kGetRules, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRules; });
    f.set_u32(kScene, kGObj);
    f.set_u32(kGObj + 0x2C, kRecord);
    // This is slot 2 of the joint slots that start at +0x0C (0x0C + 4 * 2 = 0x14).
    f.set_u32(kRecord + 0x14, kPanel);
    f.set_u8(kRecord, 13);
    // Each entry gets its own start and end, so the requested frame tells which entry was picked:
    // entry 7 runs from 107 to 127 and entry 8 from 108 to 128.
    for (u32 k = 5; k < 9; ++k) {
      f.set_f32(kRanges + 12 * k, 100.0f + f32(k));
      f.set_f32(kRanges + 12 * k + 4, 120.0f + f32(k));
    }
  }
  void run() {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(kPanelProcess);
  }
};

TEST_F(RulesPanel, LeavingPicksTheClosingByThePageAndPlaysIt) {
  const struct {
    u8 page;
    u8 state;
  } cases[] = {{15, 4}, {16, 4}, {2, 2}, {14, 2}};
  for (const auto& c : cases) {
    f.clear_calls();
    // The panel is put back into state 1 for each case, since the run before left it in a closing
    // state. A page other than the record's 13 is what makes it leave.
    f.set_u8(kRecord + 0x0A, 1);
    f.set_u8(kState, c.page);
    run();
    EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x0A), c.state) << int(c.page);
    const auto requests = f.calls_to(kReqAnim);
    ASSERT_EQ(requests.size(), 1u);
    // Pages 15 and 16 lead to state 4 and entry 8, starting at 108; pages 2 and 14 lead to state 2
    // and entry 7, starting at 107.
    EXPECT_EQ(requests[0].farg(1), c.state == 4 ? 108.0 : 107.0);
    EXPECT_EQ(f.calls_to(kAnim).size(), 2u);
    // Closing: the rows see neither a move nor a change.
    EXPECT_EQ(f.calls_to(kRowsUpdate)[0].arg(4), 0u);
    EXPECT_EQ(f.calls_to(kRowsUpdate)[0].arg(5), 0u);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802309F0u, 0x80370780u), (std::vector<u32>{12, 12}));
}

TEST_F(RulesPanel, TheEndOfTheClosingFreesTheGObjAndNothingElse) {
  f.set_u8(kRecord + 0x0A, 2);
  f.set_u8(kState, 2);
  // State 2 plays entry 7, whose end is 120 + 7 = 127, so this frame finishes the closing.
  frame = 127.0f;
  run();
  ASSERT_EQ(f.calls_to(kGObjFree).size(), 1u);
  EXPECT_EQ(f.calls_to(kGObjFree)[0].arg(3), kGObj);
  // The process stops after freeing the GObj: the rows are not updated and no rules are fetched
  // for saving.
  EXPECT_TRUE(f.calls_to(kRowsUpdate).empty());
  EXPECT_TRUE(f.calls_to(kGetRules).empty());
}

TEST_F(RulesPanel, AChangedStockCountGoesToTheRecordAndTheSavedRules) {
  f.set_u8(kRecord + 0x0A, 0);
  f.set_u8(kState, 13);
  // The cursor equals the row kept at record + 1, so the rows see no move; only the value 4
  // against the stored 3 counts as a change.
  f.set_u16(kState + 2, 1);
  // With match type 1 at record + 2, the value of row 1 is the stock count at record + 9. The time
  // at record + 3 must therefore keep its 9.
  f.set_bytes(kRecord + 1, {1, 1, 9, 2, 3, 4, 5});
  f.set_u8(kRecord + 9, 3);
  f.set_u8(kState + 4, 4);
  run();
  const auto rows = f.calls_to(kRowsUpdate);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].arg(4), 0u);
  EXPECT_EQ(rows[0].arg(5), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 9), 4u);
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 3), 9u);
  // Saved order is type, time, stocks, items and the two further rules, so the new stock count 4
  // comes third. The 5 at record + 7 is not among them.
  const std::vector<u8> saved = {1, 9, 4, 2, 3, 4};
  for (u32 i = 0; i < saved.size(); ++i) EXPECT_EQ(rt::read8(f.cpu(), kRules + 2 + i), saved[i]) << i;
}

TEST(RulesPanelValue, ALoweredOrRaisedValueStartsItsRange) {
  testing::PortFixture f;
  f.register_unit("vantor/mn/mnmainrule");
  stub_and_plant(f, kShowValue, {kReqAnimAll, 0x80370928u});
  f.set_u32(kGObj + 0x2C, kRecord);
  // Row 2 runs up to 3. The bound is needed to recognise a wrap: a value of 3 after a step down
  // was reached from 0.
  f.set_u8(kBounds + 2 * 2 + 1, 3);
  // Both tables are indexed by the value left, not by the row. The bases 10 and 20 tell a lowered
  // value from a raised one.
  for (u32 k = 0; k < 5; ++k) {
    f.set_f32(kRanges + 12 * k, 10.0f + f32(k));
    f.set_f32(kRaised + 12 * k, 20.0f + f32(k));
  }
  const struct {
    u32 events, value;
    f64 start;
  } cases[] = {{0x4, 1, 12.0}, {0x4, 3, 10.0}, {0x8, 2, 21.0}, {0x8, 0, 23.0}, {0x0, 1, 20.0}};
  // Lowering to 1 comes from 2 and starts at 12; lowering to 3 wraps from 0 and starts at 10.
  // Raising to 2 comes from 1, giving 21, and raising to 0 wraps from 3, giving 23. With no event
  // the raised table is used, so 1 starts at 20.
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u32(kState + 12, c.events);
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kPanel;
    f.cpu().regs.gpr[5] = 0x102;  // row 2: only the low byte counts
    f.cpu().regs.gpr[6] = c.value;
    f.call(kShowValue);
    const auto requests = f.calls_to(kReqAnimAll);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].arg(3), kPanel);
    EXPECT_EQ(requests[0].farg(1), c.start) << c.events << " " << c.value;
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8022FEC8u, 0x8036F8BCu), (std::vector<u32>{4}));
  EXPECT_EQ(testing::return_offsets(f, 0x8022FEC8u, 0x80370928u), (std::vector<u32>{8}));
}

TEST(RulesPanelBuild, InTheTournamentRowFourIsLeftOutAndTheSlotsShowSix) {
  testing::PortFixture f;
  f.register_unit("vantor/mn/mnmainrule");
  const std::vector<u32> callees = {kGObjCreate, kLoadJoint, 0x80390A70, 0x8039069C, 0x8038FD54, 0x8036FB5C,
                                    kReqAnimAll, 0x80370928, kMemAlloc,  0x803456A8, 0x80388220, 0x80390B68,
                                    kUserDataFill, kReqAnim, kAnim, kGameMode, 0x8001204C, 0x80371D9C,
                                    0x803717A8, 0x80011E24, 0x8022FD18, 0x80231634, 0x802307F8};
  // Each callee is planted once, so all calls to it share one return offset, 4 times its place in
  // the list: kLoadJoint is second and returns at 8, kReqAnimAll seventh at 28. The vectors below
  // therefore check the number of calls as well.
  stub_and_plant(f, kBuild, callees);
  f.stub(kGObjCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kGObj; });
  f.stub(kMemAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRecord; });
  f.stub(kGameMode, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 27; });
  // Page 13 is given seven rows; leaving out row 4 in mode 27 makes the six cursor models counted
  // below.
  f.set_u8(0x803EB6B0 + 20 * 13 + 12, 7);
  // The record fill is a stub here and sets no joint slots, so slot 0 is filled by hand. The slot
  // requests can then be picked out by this joint.
  f.set_u32(kRecord + 0x0C, kPanel);
  f.set_u32(kGObj + 0x2C, kRecord);  // what GObj_InitUserData attaches
  // Rows 0 to 4 each have a pointer to a 16-byte block; row 4 has one too, although the tournament
  // build loads no model for it.
  for (u32 r = 0; r < 5; ++r) f.set_u32(0x803EC7EC + 4 * r, 0x804A0578 + 16 * r);
  f.cpu().regs.gpr[3] = 0;
  f.call(kBuild);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(rt::read32(f.cpu(), kScene), kGObj);
  EXPECT_EQ(f.calls_to(kMemAlloc)[0].arg(3), 308u);
  // Argument 0: no entry range, only the seven slot frames.
  std::vector<f64> slot_frames;
  for (const auto& call : f.calls_to(kReqAnim))
    if (call.arg(3) == kPanel) slot_frames.push_back(call.farg(1));
  EXPECT_EQ(slot_frames, std::vector<f64>(7, 6.0));
  // A cursor model for each of six rows, a value model for rows 0-3 and the
  // panel: eleven joints loaded besides eight number models.
  EXPECT_EQ(f.calls_to(kLoadJoint).size(), 1u + 6u + 4u + 8u);
  EXPECT_EQ(f.calls_to(0x802307F8).size(), 1u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80230E38u, 0x80231634u), (std::vector<u32>{88, 88}));
  EXPECT_EQ(testing::return_offsets(f, 0x80230E38u, 0x8036F8BCu),
            (std::vector<u32>{28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28}));
  // Thirteen requests in all: the seven slot frames on kPanel checked above and six on other
  // joints.
  EXPECT_EQ(testing::return_offsets(f, 0x80230E38u, 0x8036F934u),
            (std::vector<u32>{56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56}));
  EXPECT_EQ(testing::return_offsets(f, 0x80230E38u, 0x8036FB5Cu),
            (std::vector<u32>{24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24}));
  EXPECT_EQ(testing::return_offsets(f, 0x80230E38u, 0x80370780u),
            (std::vector<u32>{60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60}));
  EXPECT_EQ(testing::return_offsets(f, 0x80230E38u, 0x80370928u),
            (std::vector<u32>{32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32}));
  EXPECT_EQ(testing::return_offsets(f, 0x80230E38u, 0x80370E44u),
            (std::vector<u32>{8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}));
  EXPECT_EQ(testing::return_offsets(f, 0x80230E38u, 0x803717A8u),
            (std::vector<u32>{76, 76, 76, 76, 76, 76, 76, 76, 76, 76, 76, 76, 76, 76, 76, 76, 76, 76}));
  EXPECT_EQ(testing::return_offsets(f, 0x80230E38u, 0x80371D9Cu),
            (std::vector<u32>{72, 72, 72, 72, 72, 72, 72, 72, 72, 72, 72, 72, 72, 72, 72, 72}));
}

TEST(RulesPanelBuild, FromAnotherSceneTheSectionListGoesOutWhole) {
  testing::PortFixture f;
  f.register_unit("vantor/mn/mnmainrule");
  std::vector<u32> stack;
  const std::vector<u32> callees = {0x803A5E70, kLoadSections, 0x8022C304, 0x8022BCF8, 0x8022BE34, 0x8022BEDC,
                                    0x80229B2C, 0x80229DC0,   kGObjCreate, 0x8038FD54, kBuild,    0x80390CD4,
                                    0x8015ECB0, 0x80023F28};
  stub_and_plant(f, kFromOtherScene, callees);
  // The start value is neither 0 nor 1, so the check shows that the word was already 1 when the
  // panel was built, and not merely set by the end of the call.
  u32 word_at_build = 0xFFFFFFFF;
  f.stub(0x8038FD54, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80500600; });
  f.stub(kBuild, [&word_at_build](rt::Cpu& cpu) { word_at_build = rt::read32(cpu, 0x804D6BD4); });
  // The list is variadic: r3 to r10 carry the first eight arguments and the rest lie on the stack
  // from sp + 8. They are read inside the stub, while the caller's frame is still live. Offsets 8
  // to 580 in steps of 4 give 144 words.
  f.stub(kLoadSections, [&stack](rt::Cpu& cpu) {
    const u32 sp = cpu.regs.gpr[1];
    for (u32 off = 8; off <= 580; off += 4) stack.push_back(rt::read32(cpu, sp + off));
  });
  f.set_u8(kState, 2);
  f.cpu().regs.gpr[3] = 0x80510000;
  f.cpu().regs.gpr[4] = 1;
  f.call(kFromOtherScene);
  const auto load = f.calls_to(kLoadSections);
  ASSERT_EQ(load.size(), 1u);
  EXPECT_EQ(load[0].arg(3), 0x80510000u);
  EXPECT_EQ(load[0].arg(4), 0x804A0508u);
  EXPECT_EQ(load[0].arg(5), 0x803EC870u);
  EXPECT_EQ(load[0].arg(10), 0x804A0514u);
  EXPECT_FALSE(load[0].float_args());
  ASSERT_EQ(stack.size(), 144u);
  EXPECT_EQ(stack[0], 0x803EC8C4u);
  EXPECT_EQ(stack[142], 0x803ED1ACu);
  // The last word is the zero that ends the list; stack[142] before it is the last real entry.
  EXPECT_EQ(stack[143], 0u);
  EXPECT_EQ(word_at_build, 1u);
  EXPECT_EQ(f.calls_to(kBuild)[0].arg(3), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kState), 13u);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 1), 2u);
  EXPECT_EQ(rt::read16(f.cpu(), 0x804D6BC8), 20u);
}

}  // namespace
}  // namespace korv::game::rules_menu_panel_smoke
