// The records grid's frame and exit processes on the port fixture: which
// of the three ways a frame goes (taken over, left, shown), the end of the
// intro by an ordered comparison with the end frame read from game data, the
// grid built for the mode with its arrows by count, the call order and sites,
// and the exit animation freeing the grid at its end frame.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::mn_diagram_grid_frame_phases {
namespace {

namespace at {
constexpr u32 mn_8022ED6C = 0x8022ED6C;
constexpr u32 GetNameCount = 0x80237594;
constexpr u32 mnDiagram_CountUnlockedFighters = 0x8023FDD8;
constexpr u32 mnDiagram_ClearGrid = 0x80241668;
constexpr u32 mnDiagram_UpdateScrollArrows = 0x802417D0;
constexpr u32 mnDiagram_ExitAnimProc = 0x80241AE8;
constexpr u32 mnDiagram_OnFrame = 0x80241BF8;
constexpr u32 mnDiagram_DrawGridValues = 0x8024227C;
constexpr u32 mnDiagram_DrawNameHeaders = 0x802427B4;
constexpr u32 mnDiagram_DrawFighterHeaders = 0x80242C0C;
constexpr u32 mnDiagram_CreateCursor = 0x802433AC;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 TUL_GObjProc_RemoveProc = 0x8038FE24;
constexpr u32 TUL_GObjFree = 0x80390228;
}  // namespace at

constexpr u32 kMenuId = 0x804A04F0;
constexpr u32 kSwitch = 0x804A0500;
constexpr u32 kGrid = 0x80600000;
constexpr u32 kData = 0x80600100;
constexpr u32 kJoints = 0x80604000;  // screen joint i at + 0x100 i
constexpr u32 kProc = 0x80606000;
constexpr u32 kRunning = 0x80607000;
constexpr u32 kIntroEnd = 0x803EE768 + 4, kExitEnd = 0x803EE774 + 4;

// OnFrame's call sites, callee by callee, in the order of the steps.
const std::vector<std::pair<u32, u32>> kFrameSites{
    {at::mnDiagram_ClearGrid, 3},          {at::TUL_GObjFree, 1},
    {at::TUL_GObjProc_RemoveProc, 1},      {at::TUL_GObj_SetupProc, 1},
    {at::TUL_JObjSetFlagsAll, 6},          {at::TUL_JObjClearFlagsAll, 5},
    {at::mn_8022ED6C, 1},                  {at::mnDiagram_CreateCursor, 1},
    {at::mnDiagram_DrawGridValues, 1},     {at::mnDiagram_DrawNameHeaders, 1},
    {at::mnDiagram_DrawFighterHeaders, 1}, {at::GetNameCount, 1},
    {at::mnDiagram_CountUnlockedFighters, 1}, {at::mnDiagram_UpdateScrollArrows, 1}};

struct GridFramePhases : ::testing::Test {
  testing::PortFixture f;
  f64 reached = 0.0;
  u32 count = 0;
  // Notes what guest memory held at the moment of a call, which the list of recorded calls does
  // not show.
  std::vector<std::string> events;

  void SetUp() override {
    f.register_unit("vantor/mn/mndiagram");
    // Plain stubs for the callees whose result does not matter here. The five left out get their
    // own stubs below, because they return a value or record state.
    for (const auto& [callee, n] : kFrameSites)
      if (callee != at::mn_8022ED6C && callee != at::TUL_GObj_SetupProc && callee != at::mnDiagram_CreateCursor &&
          callee != at::GetNameCount && callee != at::mnDiagram_CountUnlockedFighters)
        f.stub(callee);
    f.stub(at::mn_8022ED6C, [this](rt::Cpu& c) { c.regs.fpr[1] = {reached, reached}; });
    f.stub(at::TUL_GObj_SetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = kProc; });
    // Reads the intro byte while the cursor is being created, so a test can tell that it was
    // cleared before the call and not merely by the end of the frame.
    f.stub(at::mnDiagram_CreateCursor, [this](rt::Cpu& c) {
      events.push_back("cursor, intro " + std::to_string(rt::read8(c, kData + 4)));
    });
    f.stub(at::GetNameCount, [this](rt::Cpu& c) { c.regs.gpr[3] = count; });
    f.stub(at::mnDiagram_CountUnlockedFighters, [this](rt::Cpu& c) { c.regs.gpr[3] = count; });
    plant_call_counts(f, at::mnDiagram_OnFrame, kFrameSites);
    plant_calls(f, at::mnDiagram_ExitAnimProc, {at::mnDiagram_UpdateScrollArrows, at::mn_8022ED6C, at::TUL_GObjFree});
    f.set_u32(kGrid + 0x2C, kData);
    for (u32 i = 0; i < 13; ++i) f.set_u32(kData + 0x08 + 4 * i, kJoints + 0x100 * i);
    f.set_u16(kData + 0x3C, 0x8182);
    f.set_u16(kData + 0x3E, 0x9394);
    // 30.25 and 12.75 are exact in both single and double precision, so the cases can land exactly
    // on the end frame.
    f.set_f32(kIntroEnd, 30.25f);
    f.set_f32(kExitEnd, 12.75f);
    f.set_u8(kMenuId, 30);
    f.set_u32(0x804D7838, kRunning);
  }
  void run(u32 fn) {
    f.clear_calls();
    events.clear();
    f.cpu().regs.gpr[3] = kGrid;
    const u32 sp = f.cpu().regs.gpr[1];
    f.call(fn);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  }
  // Each call as "callee(joint or argument)" with its site, for the calls
  // whose order the steps give.
  std::vector<std::string> trace() const {
    std::vector<std::string> out;
    for (const auto& c : f.calls()) {
      std::string name;
      u32 first = 0;
      // Adds up the sites of the callees listed before this one. For the flag set that is 3 + 1 +
      // 1 + 1 = 6.
      for (const auto& [callee, n] : kFrameSites) {
        if (callee == c.target) break;
        first += n;
      }
      // The link register holds the address after the call, hence the extra 4. A return address of
      // OnFrame + 44 is word 10; less the 6 sites before the flag set, it is "@4".
      const u32 site = (c.lr - at::mnDiagram_OnFrame - 4) / 4 - first;
      switch (c.target) {
        case at::TUL_JObjSetFlagsAll: name = "set " + std::to_string((c.arg(3) - kJoints) / 0x100); break;
        case at::TUL_JObjClearFlagsAll: name = "clear " + std::to_string((c.arg(3) - kJoints) / 0x100); break;
        case at::mnDiagram_ClearGrid: name = "clear grid"; break;
        case at::TUL_GObjFree: name = "free"; break;
        case at::TUL_GObjProc_RemoveProc: name = "remove"; break;
        case at::TUL_GObj_SetupProc: name = "setup"; break;
        case at::mn_8022ED6C: name = "step"; break;
        case at::mnDiagram_CreateCursor: name = "cursor"; break;
        case at::mnDiagram_DrawGridValues: name = "values"; break;
        case at::mnDiagram_DrawNameHeaders: name = "name headers"; break;
        case at::mnDiagram_DrawFighterHeaders: name = "fighter headers"; break;
        case at::GetNameCount: name = "name count"; break;
        case at::mnDiagram_CountUnlockedFighters: name = "fighter count"; break;
        case at::mnDiagram_UpdateScrollArrows: name = "arrows"; break;
        default: name = "?"; break;
      }
      out.push_back(name + " @" + std::to_string(site));
    }
    return out;
  }
};

TEST_F(GridFramePhases, AnotherRecordsScreenTakesTheGridDownAtOnce) {
  // The intro byte makes no difference. With 1 and a reached frame of 100 the intro would end if
  // it were looked at, but the trace has neither a step nor a build.
  for (const u8 intro : {u8(0), u8(1)}) {
    f.set_u8(kData + 4, intro);
    // A value with only the top bit set: the switch is tested for nonzero, not for a particular
    // screen.
    f.set_u8(kSwitch, 0x80);
    reached = 100.0;
    run(at::mnDiagram_OnFrame);
    EXPECT_EQ(trace(), (std::vector<std::string>{"clear grid @0", "free @0"}));
    for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), kGrid);
  }
}

TEST_F(GridFramePhases, LeavingTheMenuStartsTheExitWithoutAStep) {
  // 0x9E is 30 with the top bit added, so the whole byte has to be compared; dropping that bit
  // would mistake it for menu 30.
  for (const u8 menu : {u8(28), u8(0x9E), u8(0)}) {
    f.set_u8(kMenuId, menu);
    f.set_u8(kSwitch, menu == 28 ? 1 : 0);  // a switch byte matters only in menu 30
    f.set_u8(kData + 4, 1);
    // The low two bits of 0x13 are 3 and go into bits 4 and 5 of the process byte. The low four
    // bits of 0x0F stay, which gives 0x3F.
    f.set_u32(0x804D783C, 0x13);
    f.set_u8(kProc + 13, 0x0F);
    run(at::mnDiagram_OnFrame);
    EXPECT_EQ(trace(), (std::vector<std::string>{"remove @0", "setup @0", "set 2 @0", "clear grid @1"})) << int(menu);
    // The process removed is the one the global at 0x804D7838 names as running; the exit process
    // is then set up on the grid object itself.
    EXPECT_EQ(f.calls()[0].arg(3), kRunning);
    EXPECT_EQ(f.calls()[1].arg(3), kGrid);
    EXPECT_EQ(f.calls()[1].arg(4), at::mnDiagram_ExitAnimProc);
    EXPECT_EQ(f.calls()[1].arg(5), 0u);
    EXPECT_EQ(f.calls()[2].arg(4), 16u);
    EXPECT_EQ(f.calls()[3].arg(3), kGrid);
    EXPECT_EQ(rt::read8(f.cpu(), kProc + 13), 0x3Fu);
    // Leaving does not finish the intro: the byte stays 1, and no cursor or grid is built on the
    // way out.
    EXPECT_EQ(rt::read8(f.cpu(), kData + 4), 1u);
  }
}

TEST_F(GridFramePhases, TheIntroEndsOnlyAtOrPastItsEndFrame) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    f64 reached;
    bool ended;
  };
  // 30.2499999 tells a double comparison from a single one. Singles near 30 are about 0.0000019
  // apart, so rounding it to single would give 30.25 and end the intro too early. NaN is not at or
  // past the end, so the intro goes on.
  for (const Case& c : {Case{30.24, false}, Case{30.2499999, false}, Case{30.25, true}, Case{30.26, true},
                        Case{-1e30, false}, Case{1e300, true}, Case{nan, false}}) {
    // Set again for each case, because a case that ends the intro clears the byte and the next
    // would otherwise take no step.
    f.set_u8(kData + 4, 1);
    f.set_u8(kData + 0x44, 0);
    count = 3;
    reached = c.reached;
    run(at::mnDiagram_OnFrame);
    const auto step = f.calls_to(at::mn_8022ED6C);
    ASSERT_EQ(step.size(), 1u);
    EXPECT_EQ(step[0].arg(3), kJoints + 0x100);
    EXPECT_EQ(step[0].arg(4), 0x803EE768u);
    if (!c.ended) {
      // While the intro runs, joint 2 is hidden from the second of the six flag-set sites; the
      // first belongs to the exit path.
      EXPECT_EQ(trace(), (std::vector<std::string>{"step @0", "set 2 @1", "arrows @0"})) << c.reached;
      EXPECT_EQ(rt::read8(f.cpu(), kData + 4), 1u);
    } else {
      EXPECT_EQ(rt::read8(f.cpu(), kData + 4), 0u) << c.reached;
      EXPECT_EQ(events, std::vector<std::string>{"cursor, intro 0"});
    }
  }
  // Not 1: no step, no build, only the arrows.
  for (const u8 intro : {u8(0), u8(2), u8(0x81)}) {
    f.set_u8(kData + 4, intro);
    reached = 100.0;
    run(at::mnDiagram_OnFrame);
    EXPECT_EQ(trace(), std::vector<std::string>{"arrows @0"}) << int(intro);
  }
}

TEST_F(GridFramePhases, TheEndOfTheIntroBuildsTheModesGridAndArrowsByCount) {
  struct Case {
    u8 mode;
    u32 count;
    std::vector<std::string> trace;
    // Row, column and mode flag expected by the draw calls. Fighters read 0x8182, so the row is
    // 0x82 and the column 0x81; names read 0x9394. The bytes must arrive without sign extension.
    u32 low, high, flag;
  };
  // Two different tests of the mode show here. A nonzero mode gets name headers and the name
  // count, but the flag passed with the values is 1 only for mode 1, so modes 2 and 0x81 draw name
  // headers with flag 0. The counts 7, 8, 10 and 11 bracket the limits: from 8 the column arrows 5
  // and 6 show, from 11 the row arrows 4 and 3 as well.
  const Case cases[] = {
      {0, 7, {"step @0", "clear 2 @0", "cursor @0", "clear grid @2", "values @0", "fighter headers @0",
              "fighter count @0", "set 5 @2", "set 6 @3", "set 4 @4", "set 3 @5", "arrows @0"}, 0x82, 0x81, 0},
      {1, 8, {"step @0", "clear 2 @0", "cursor @0", "clear grid @2", "values @0", "name headers @0",
              "name count @0", "clear 5 @1", "clear 6 @2", "set 4 @4", "set 3 @5", "arrows @0"}, 0x94, 0x93, 1},
      {2, 10, {"step @0", "clear 2 @0", "cursor @0", "clear grid @2", "values @0", "name headers @0",
               "name count @0", "clear 5 @1", "clear 6 @2", "set 4 @4", "set 3 @5", "arrows @0"}, 0x94, 0x93, 0},
      {0x81, 11, {"step @0", "clear 2 @0", "cursor @0", "clear grid @2", "values @0", "name headers @0",
                  "name count @0", "clear 5 @1", "clear 6 @2", "clear 4 @3", "clear 3 @4", "arrows @0"}, 0x94, 0x93, 0},
      {0, 25, {"step @0", "clear 2 @0", "cursor @0", "clear grid @2", "values @0", "fighter headers @0",
               "fighter count @0", "clear 5 @1", "clear 6 @2", "clear 4 @3", "clear 3 @4", "arrows @0"}, 0x82, 0x81, 0},
  };
  for (const Case& c : cases) {
    f.set_u8(kData + 4, 1);
    f.set_u8(kData + 0x44, c.mode);
    count = c.count;
    // Past the end at 30.25, so each case takes the build path in its single frame.
    reached = 31.0;
    run(at::mnDiagram_OnFrame);
    EXPECT_EQ(trace(), c.trace) << int(c.mode) << " " << c.count;
    const auto values = f.calls_to(at::mnDiagram_DrawGridValues);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].arg(3), kGrid);
    EXPECT_EQ(values[0].arg(4), c.low);
    EXPECT_EQ(values[0].arg(5), c.high);
    EXPECT_EQ(values[0].arg(6), c.flag) << int(c.mode);
    const auto headers = f.calls_to(c.mode ? at::mnDiagram_DrawNameHeaders : at::mnDiagram_DrawFighterHeaders);
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers[0].arg(3), kGrid);
    EXPECT_EQ(headers[0].arg(4), c.low);
    EXPECT_EQ(headers[0].arg(5), c.high);
    for (const auto& call : f.calls())
      if (call.target == at::TUL_JObjSetFlagsAll || call.target == at::TUL_JObjClearFlagsAll) {
        // Showing and hiding use the same flag, 16, for joint 2 and for the arrows; a different
        // bit in one of the calls would leave a joint in the wrong state.
        EXPECT_EQ(call.arg(4), 16u);
      }
    EXPECT_EQ(f.calls_to(at::mnDiagram_ClearGrid)[0].arg(3), kGrid);
    EXPECT_EQ(f.calls_to(at::mnDiagram_UpdateScrollArrows)[0].arg(3), kGrid);
  }
}

TEST_F(GridFramePhases, TheExitFreesTheGridAtItsEndFrame) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    f64 reached;
    bool freed;
  };
  // 12.75 itself frees the grid and 12.7 does not. NaN has to leave the grid alone, so the
  // comparison must be an ordered one.
  for (const Case& c : {Case{12.7, false}, Case{12.75, true}, Case{13.0, true}, Case{nan, false}, Case{-12.75, false}}) {
    reached = c.reached;
    f.set_u8(kMenuId, 28);
    run(at::mnDiagram_ExitAnimProc);
    std::vector<u32> targets;
    // Compares call targets instead of using trace, whose site numbers are relative to OnFrame and
    // would be meaningless for this function.
    for (const auto& call : f.calls()) targets.push_back(call.target);
    // The arrows are updated before the animation step, and the free comes last, since the calls
    // before it still work on the grid.
    std::vector<u32> expected{at::mnDiagram_UpdateScrollArrows, at::mn_8022ED6C};
    if (c.freed) expected.push_back(at::TUL_GObjFree);
    EXPECT_EQ(targets, expected) << c.reached;
    EXPECT_EQ(f.calls()[0].arg(3), kGrid);
    EXPECT_EQ(f.calls()[1].arg(3), kJoints + 0x100);
    EXPECT_EQ(f.calls()[1].arg(4), 0x803EE774u);
    // The third call exists only when the grid was freed, so it is looked at only then.
    if (c.freed) {
      EXPECT_EQ(f.calls()[2].arg(3), kGrid);
    }
  }
}

}  // namespace
}  // namespace korv::game::mn_diagram_grid_frame_phases
