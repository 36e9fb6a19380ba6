// Where records screen 2's calls return: each function's code planted with
// its calls in the order of its steps, and each call of a callee made from
// several places checked against the place its step gives.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "mn_diagram2_fixture.h"

namespace korv::game::mn_diagram2_call_sites_test {
namespace {

// The fixture's names, declared here so that no other test file of a batch
// can make them ambiguous.
using mn_diagram2_fixture::Diagram2Fixture, mn_diagram2_fixture::kAddAnimAll, mn_diagram2_fixture::kAssert,
    mn_diagram2_fixture::kClearDetailView, mn_diagram2_fixture::kClearFlagsAll, mn_diagram2_fixture::kClearStatRows,
    mn_diagram2_fixture::kCountUnlockedFighters, mn_diagram2_fixture::kCreate, mn_diagram2_fixture::kCreateStatRow,
    mn_diagram2_fixture::kDiagram3Init, mn_diagram2_fixture::kDiagramInit, mn_diagram2_fixture::kFighterByIndex,
    mn_diagram2_fixture::kFindJoint, mn_diagram2_fixture::kFreeText, mn_diagram2_fixture::kGObjCreate,
    mn_diagram2_fixture::kGObjFree, mn_diagram2_fixture::kGObjObject, mn_diagram2_fixture::kGetAggregatedFighterRank,
    mn_diagram2_fixture::kGetGameRules, mn_diagram2_fixture::kGetNameCount, mn_diagram2_fixture::kGetRankedName,
    mn_diagram2_fixture::kGetStatValue, mn_diagram2_fixture::kHandleInput, mn_diagram2_fixture::kInitUserData,
    mn_diagram2_fixture::kInitUserDataCall, mn_diagram2_fixture::kInputGObj, mn_diagram2_fixture::kLeastPlayedFighter,
    mn_diagram2_fixture::kLoadJoint, mn_diagram2_fixture::kMemAlloc, mn_diagram2_fixture::kMenuInput,
    mn_diagram2_fixture::kMenuSwitch, mn_diagram2_fixture::kNameByIndex, mn_diagram2_fixture::kNextFighter,
    mn_diagram2_fixture::kNextName, mn_diagram2_fixture::kPopulateStatRows, mn_diagram2_fixture::kPrevFighter,
    mn_diagram2_fixture::kPrevName, mn_diagram2_fixture::kRankedFighterForName, mn_diagram2_fixture::kRecord,
    mn_diagram2_fixture::kRemoveAll, mn_diagram2_fixture::kReportPrint, mn_diagram2_fixture::kReqAnimAll,
    mn_diagram2_fixture::kRules, mn_diagram2_fixture::kScreenGObj, mn_diagram2_fixture::kSetFlagsAll,
    mn_diagram2_fixture::kSetupGXLink, mn_diagram2_fixture::kSetupProc, mn_diagram2_fixture::kSound,
    mn_diagram2_fixture::kStepAnim, mn_diagram2_fixture::kUpdateHeader, mn_diagram2_fixture::kUpdateScrollArrows;

// Call plant first, then run the function, then ask sites. layout and function hold only the
// latest planting, so sites answers for that function until plant is called again.
struct Diagram2CallSites : ::testing::Test, Diagram2Fixture {
  std::vector<u32> layout;
  u32 function = 0;
  // Plants `targets` as the calls of `fn`, in order.
  void plant(u32 fn, std::vector<u32> targets) {
    function = fn;
    layout = std::move(targets);
    plant_calls(f, fn, layout);
  }
  // For each call of `target`, which of its places in the layout it returns
  // to (0 for the first bl of that target).
  std::vector<u32> sites(u32 target) {
    std::vector<u32> out;
    for (const u32 offset : testing::return_offsets(f, function, target)) {
      // A bl is one word and returns to the word after it, so offset 12 means entry 12 / 4 - 1 =
      // 2. An offset of 0 wraps to the largest u32, which the size checks below turn into the
      // mismatch mark.
      const u32 at = offset / 4 - 1;
      u32 k = 0;
      // Counts the earlier entries with the same target: in the layout {A, B, A} a return from
      // entry 2 gives place 1.
      for (u32 i = 0; i < at && i < layout.size(); ++i) k += layout[i] == target;
      // 0xFFFF stands for a return to a spot where the layout has no call of this target, so such
      // a call fails the comparison instead of passing as some place.
      out.push_back(at < layout.size() && layout[at] == target ? k : 0xFFFF);
    }
    return out;
  }
  // The record holds an index for both owners, whichever is shown, so both are set. Values are cut
  // to the width of their field.
  void set_view(u32 owner, u32 first_row, u32 name_index, u32 fighter_index) {
    f.set_u8(kRecord + 0x48, u8(owner));
    f.set_u16(kRecord + 0x44, u16(first_row));
    f.set_u8(kRecord + 0x47, u8(name_index));
    f.set_u8(kRecord + 0x46, u8(fighter_index));
  }
};

using V = std::vector<u32>;

// Each case presses one button and checks which place of each listed callee was used. Places count
// per callee down the planted list: kSound is 0 for B, 1 for L or R, 2 and 3 for X or Y, then 4 to
// 7 for up, down, left and right.
TEST_F(Diagram2CallSites, InputCasesEachCallFromTheirOwnPlaces) {
  for (const u32 a : {kClearStatRows, kPopulateStatRows, kUpdateHeader}) f.stub(a);
  // The neighbours must differ from the index passed in, or left and right take no step and make
  // none of the calls expected below.
  f.stub(kPrevName, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] - 1; });
  f.stub(kNextName, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 1; });
  f.stub(kPrevFighter, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] - 1; });
  f.stub(kNextFighter, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 1; });
  plant(kHandleInput,
        {kMenuInput,
         // B
         kSound, kGetGameRules, kGetGameRules, kGetGameRules, kMenuSwitch, kClearStatRows,
         // L or R
         kSound, kGetGameRules, kGetGameRules, kGetGameRules, kClearStatRows, kGObjFree, kDiagramInit, kDiagram3Init,
         // X or Y
         kGetNameCount, kSound, kSound, kClearStatRows, kPopulateStatRows, kUpdateHeader, kSetFlagsAll,
         kClearFlagsAll, kClearFlagsAll, kSetFlagsAll, kUpdateHeader,
         // the owner's count, then up, down, left, right
         kGetNameCount, kCountUnlockedFighters, kSound, kClearStatRows, kPopulateStatRows, kSound, kClearStatRows,
         kPopulateStatRows, kPrevName, kPrevFighter, kSound, kClearStatRows, kPopulateStatRows, kUpdateHeader,
         kNextName, kNextFighter, kSound, kClearStatRows, kPopulateStatRows, kUpdateHeader});
  // want names only the callees that a case checks. names becomes the stubbed name count, and 0
  // makes X refuse the switch at sound place 2 instead of 3.
  const struct {
    const char* what;
    u32 owner, first_row, mask, names;
    std::vector<std::pair<u32, V>> want;
  } cases[] = {
      {"back", 1, 3, 0x20, 2,
       {{kSound, {0}}, {kGetGameRules, {0, 1, 2}}, {kMenuSwitch, {0}}, {kClearStatRows, {0}}}},
      {"L", 1, 3, 0x40, 2, {{kSound, {1}}, {kGetGameRules, {3, 4, 5}}, {kClearStatRows, {1}}, {kDiagramInit, {0}}}},
      {"R", 0, 3, 0x80, 2, {{kSound, {1}}, {kGetGameRules, {3, 4, 5}}, {kDiagram3Init, {0}}}},
      {"X refused", 0, 3, 0x400, 0, {{kSound, {2}}, {kGetNameCount, {0}}}},
      {"Y to names", 0, 3, 0x800, 2,
       {{kSound, {3}},
        {kClearStatRows, {2}},
        {kPopulateStatRows, {0}},
        {kUpdateHeader, {0, 1}},
        {kSetFlagsAll, {0}},
        {kClearFlagsAll, {0}}}},
      {"X to fighters", 1, 3, 0x400, 2, {{kSetFlagsAll, {1}}, {kClearFlagsAll, {1}}, {kUpdateHeader, {0, 1}}}},
      {"up", 1, 3, 0x1, 2, {{kGetNameCount, {1}}, {kSound, {4}}, {kClearStatRows, {3}}, {kPopulateStatRows, {1}}}},
      {"down", 0, 3, 0x2, 2,
       {{kCountUnlockedFighters, {0}}, {kSound, {5}}, {kClearStatRows, {4}}, {kPopulateStatRows, {2}}}},
      {"left", 1, 3, 0x4, 2,
       {{kSound, {6}}, {kClearStatRows, {5}}, {kPopulateStatRows, {3}}, {kUpdateHeader, {2}}, {kPrevName, {0}}}},
      {"right", 0, 3, 0x8, 2,
       {{kSound, {7}}, {kClearStatRows, {6}}, {kPopulateStatRows, {4}}, {kUpdateHeader, {3}}, {kNextFighter, {0}}}},
  };
  for (const auto& c : cases) {
    f.clear_calls();
    set_view(c.owner, c.first_row, 5, 5);
    name_count = c.names;
    mask = c.mask;
    run(kHandleInput, {kInputGObj});
    // The whole list is compared, so the number and order of calls count as well: {0, 1, 2} is
    // three calls, one from each place.
    for (const auto& [target, want] : c.want) EXPECT_EQ(sites(target), want) << c.what << " " << std::hex << target;
  }
}

// The arrows run in the order down, up, left, right, so the place of a show or hide call is the
// arrow's number. An arrow uses one of the two, so shown and hidden together hold each of 0 to 3
// once.
TEST_F(Diagram2CallSites, ArrowsEachHaveTheirStepAndShowOrHide) {
  plant(kUpdateScrollArrows, {kStepAnim, kClearFlagsAll, kSetFlagsAll, kStepAnim, kClearFlagsAll, kSetFlagsAll,
                              kStepAnim, kClearFlagsAll, kSetFlagsAll, kStepAnim, kNextName, kNextFighter,
                              kSetFlagsAll, kClearFlagsAll});
  f.stub(kNextName, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 1; });
  f.stub(kNextFighter);  // the same index back: no right arrow
  // First row 11 is the last for fighters, so case two hides down, while names still show it at
  // 13. Left depends on the index: names use the third column, fighters the 0 passed to set_view
  // below.
  const struct {
    u32 owner, first_row, name;
    V shown, hidden;
  } cases[] = {{1, 0, 0, {0, 3}, {1, 2}}, {0, 11, 3, {1}, {0, 2, 3}}, {1, 13, 4, {0, 1, 2, 3}, {}}};
  for (const auto& c : cases) {
    f.clear_calls();
    set_view(c.owner, c.first_row, c.name, 0);
    run(kUpdateScrollArrows, {kScreenGObj});
    EXPECT_EQ(sites(kStepAnim), (V{0, 1, 2, 3}));
    EXPECT_EQ(sites(kClearFlagsAll), c.shown) << c.owner << " " << c.first_row;
    EXPECT_EQ(sites(kSetFlagsAll), c.hidden) << c.owner << " " << c.first_row;
  }
}

TEST_F(Diagram2CallSites, CreateMarksTheOwnerFromItsBranch) {
  f.stub(kCreateStatRow);
  f.stub(kUpdateHeader);
  plant(kCreate, {kGObjCreate, kLoadJoint, kGObjObject, kSetupGXLink, kAddAnimAll, kReqAnimAll, kMemAlloc,
                  kReportPrint, kAssert, kInitUserData, kInitUserDataCall, kFindJoint, kSetupProc, kNameByIndex,
                  kFighterByIndex, kCreateStatRow, kSetFlagsAll, kClearFlagsAll, kClearFlagsAll, kSetFlagsAll,
                  kUpdateHeader});
  for (const u8 owner : {u8(1), u8(0)}) {
    f.clear_calls();
    // Starts the GObj allocator over, so the second pass creates its object at kScreenGObj again
    // and not 0x100 further on.
    next_gobj = kScreenGObj;
    // The new screen takes its owner from byte 13 of the rules, the byte that the input process
    // writes on leaving.
    f.set_u8(kRules + 13, owner);
    run(kCreate, {0});
    EXPECT_EQ(sites(kSetFlagsAll), V{owner ? 0u : 1u}) << int(owner);
    EXPECT_EQ(sites(kClearFlagsAll), V{owner ? 0u : 1u}) << int(owner);
    // Parentheses matter here: V(15, 0) is fifteen zeros, one per joint looked up from a single
    // place, where V{15, 0} would be two numbers.
    EXPECT_EQ(sites(kFindJoint), V(15, 0));
    EXPECT_EQ(sites(kCreateStatRow), V(10, 0));
  }
}

TEST_F(Diagram2CallSites, TextsAreFreedFromTheirOwnPlaces) {
  // Rows: label, value, unit, one place each in the loop.
  plant(kClearStatRows, {kFreeText, kFreeText, kFreeText, kRemoveAll});
  // Every fourth text word is left null, and a null word must bring no call.
  for (u32 i = 0; i < 30; ++i) f.set_u32(kRecord + 0x4C + 4 * i, i % 4 == 3 ? 0 : 0x80630000 + 0x10 * i);
  run(kClearStatRows, {kScreenGObj});
  V want;
  // The words lie column by column, ten to a column, but are freed row by row. Row 0 uses words 0,
  // 10 and 20 and gives 0, 1, 2; row 1 uses 1, 11 and 21, and since 11 % 4 is 3 it gives 0, 2.
  for (u32 row = 0; row < 10; ++row)
    for (u32 column = 0; column < 3; ++column)
      if ((column * 10 + row) % 4 != 3) want.push_back(column);
  EXPECT_EQ(sites(kFreeText), want);
  // Screen 3's detail view: the name column, the unit loop, the value column.
  f.clear_calls();
  plant(kClearDetailView, {kFreeText, kFreeText, kFreeText, kRemoveAll});
  const u32 other = 0x80600A00;
  f.set_u32(0x80600300 + 0x2C, other);
  f.set_u32(other + 0x58, 0x80631000);
  f.set_u32(other + 0x5C, 0x80632000);
  for (u32 i = 0; i < 5; ++i) f.set_u32(other + 0x60 + 4 * i, i == 2 ? 0 : 0x80633000 + 0x10 * i);
  run(kClearDetailView, {0x80600300});
  // Four of the five units are set, so place 1 comes four times. The value column is freed last
  // although its word comes before the units.
  EXPECT_EQ(sites(kFreeText), (V{0, 1, 1, 1, 1, 2}));
}

TEST_F(Diagram2CallSites, RankingsCallTheirGettersFromTheirPlaces) {
  plant(kGetRankedName, {kGetNameCount, kNameByIndex, kNameByIndex, kGetStatValue});
  f.stub(kGetStatValue);
  name_count = 3;
  run(kGetRankedName, {2, 1});
  EXPECT_EQ(sites(kNameByIndex), (V{0, 1, 0, 1, 0, 1}));
  f.clear_calls();
  plant(kGetAggregatedFighterRank, {kFighterByIndex, kGetNameCount, kRankedFighterForName, kRankedFighterForName,
                                    kLeastPlayedFighter});
  for (const u32 kind : {21u, 22u}) {
    f.clear_calls();
    run(kGetAggregatedFighterRank, {0x80600800, kind, 0});
    // Kind 21 calls from place 0 and kind 22 from place 1, three times each for the three names
    // set above.
    EXPECT_EQ(sites(kRankedFighterForName), V(3, kind - 21)) << kind;
  }
}

}  // namespace
}  // namespace korv::game::mn_diagram2_call_sites_test
