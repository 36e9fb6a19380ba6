// The walking shell enemy and its shells run together, no stand-in between
// them: a defeated enemy's variant picks the shell and travels into it, the
// floor probe's answer (any nonzero collision result) settles the shell, the
// generator slot passes over, and the shell's climb-out hands the value back
// to a new enemy, which starts in state 0 for variant 2.
#include <gtest/gtest.h>

#include <bit>
#include <tuple>
#include <vector>

#include "item_kind_stand_in_fixture.h"

namespace korv::game::item_kind_stand_ins {
namespace item_zunkle_shell_handover_test {
namespace {

constexpr u32 kEnemyGObj = 0x80600000, kEnemyItem = 0x80610000, kShellGObj = 0x80700000, kShellItem = 0x80710000;
constexpr u32 kNewGObj = 0x80800000, kNewItem = 0x80810000;
constexpr u32 kEnemyData = 0x80620000, kEnemyAttrs = 0x80630000, kMoves = 0x80631000, kShellData = 0x80720000;
constexpr u32 kShellAttrs = 0x80730000, kRoot = 0x80660000, kShellRoot = 0x80760000, kShellChild = 0x80761000;
constexpr u32 kNewRoot = 0x80860000, kCommon = 0x80640000;

constexpr u32 kCreate = 0x8027B5B0, kFloorColl = 0x800471F8, kAnimRuns = 0x80272C6C, kSlopeTest = 0x80277040;
constexpr u32 kWorldPos = 0x8000B1CC, kAnimAll = 0x80370928;
constexpr u32 kEnemyDefeatAnim = 0x802DD0A0, kShellClimbAnim = 0x802DF724;

// Every callee outside the three units.
constexpr u32 kServices[] = {kWorldPos,  0x800436D8, kFloorColl, 0x80268E5C, 0x8026B390, 0x8026B3A8, 0x80271534,
                             0x80271590, kAnimRuns,  0x80274C88, 0x80274CAC, 0x80275210, 0x80275270, 0x8027542C,
                             0x80275444, 0x802754D4, 0x802756D0, 0x802756E0, 0x802762B0, 0x802762BC, kSlopeTest,
                             kCreate,    0x8027B730, 0x8027C0A8, 0x8027C56C, 0x8027CAD8, kAnimAll,   0x803732E8};

struct Handover : StandInFixture {
  Handover() : StandInFixture(kEnemyGObj, kEnemyItem) {
    for (const char* unit : {"vantor/it/kinds/itzunkle", "vantor/it/kinds/itzgshell", "vantor/it/kinds/itzrshell"})
      f.register_unit(unit);
    for (const u32 s : kServices) answer(s, 0);
    for (const auto& [gobj, item, root] :
         {std::tuple{kEnemyGObj, kEnemyItem, kRoot}, std::tuple{kShellGObj, kShellItem, kShellRoot},
          std::tuple{kNewGObj, kNewItem, kNewRoot}}) {
      f.set_u32(gobj + 0x28, root);
      f.set_u32(gobj + 0x2C, item);
      f.set_u32(item + 0xCC, kCommon);
    }
    f.set_u32(kEnemyItem + 0xC4, kEnemyData);
    f.set_u32(kNewItem + 0xC4, kEnemyData);
    f.set_u32(kEnemyData + 4, kEnemyAttrs);
    f.set_u32(kEnemyAttrs, kMoves);
    f.set_u32(kShellItem + 0xC4, kShellData);
    f.set_u32(kShellData + 4, kShellAttrs);
    f.set_u32(kShellRoot + 0x10, kShellChild);
    f.set_u32(kShellItem + 0xBBC, kShellData + 0x100);
    // The item creation answers the shell, then the new enemy.
    effect(kCreate, [this](rt::Cpu& c) {
      created.push_back(c.regs.gpr[3]);
      c.regs.gpr[3] = c.regs.gpr[3] == 211 ? kNewGObj : kShellGObj;
    });
  }
  std::vector<u32> created;
};

TEST_F(Handover, TheVariantPicksTheShellAndTheSlotPassesOver) {
  struct Case {
    u32 variant, kind;
  };
  for (const Case c : {Case{2, 220}, Case{7, 220}, Case{1, 219}, Case{0x80000000, 219}}) {
    SCOPED_TRACE(c.variant);
    created.clear();
    f.set_u32(kEnemyItem + 0xE14, c.variant);
    f.set_u32(kEnemyItem + 0xDD8, 6);
    f.set_u32(kShellItem + 0xDD8, 0xFFFFFFFF);
    f.set_u32(kShellItem + 0xE10, 0);
    answer(kFloorColl, 0x100);  // any nonzero collision result is a floor
    EXPECT_EQ(run(kEnemyDefeatAnim), 1u);
    EXPECT_EQ(created, std::vector<u32>{c.kind});
    EXPECT_EQ(rt::read32(f.cpu(), kShellItem + 0xE10), c.variant);
    EXPECT_EQ(rt::read32(f.cpu(), kShellItem + 0xDD8), 6u);
    EXPECT_EQ(word(0xDD8), 0xFFFFFFFFu);
    // Settled on the floor: grounded and resting in state 0.
    EXPECT_EQ(f.calls_to(0x802762B0).size(), 1u);
    EXPECT_EQ(f.calls_to(0x80268E5C).back().arg(4), 0u);
  }
}

TEST_F(Handover, WithoutAFloorTheShellStartsInTheAir) {
  f.set_u32(kEnemyItem + 0xE14, 1);
  answer(kFloorColl, 0);
  EXPECT_EQ(run(kEnemyDefeatAnim), 1u);
  EXPECT_EQ(f.calls_to(0x802762BC).size(), 1u);
  EXPECT_EQ(f.calls_to(0x80268E5C).back().arg(4), 1u);
}

TEST_F(Handover, TheClimbOutGivesTheValueBackToANewEnemy) {
  for (const u32 variant : {2u, 1u}) {
    SCOPED_TRACE(variant);
    created.clear();
    f.set_u32(kShellItem + 0xE10, variant);
    f.set_u32(kShellItem + 0xDD8, 9);
    f.set_f32(kShellItem + 0x2C, -1.0f);
    f.set_u32(kShellItem + 0xC0, 0);
    f.set_u32(kShellItem + 0xE0C, 0);
    answer(kAnimRuns, 0);
    answer(kFloorColl, 1);
    EXPECT_EQ(run(kShellClimbAnim, kShellGObj), 1u);
    EXPECT_EQ(created, std::vector<u32>{211});
    EXPECT_EQ(rt::read32(f.cpu(), kNewItem + 0xE14), variant);
    EXPECT_EQ(rt::read32(f.cpu(), kNewItem + 0xDD8), 9u);
    EXPECT_EQ(rt::read32(f.cpu(), kShellItem + 0xDD8), 0xFFFFFFFFu);
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kNewItem + 0x2C)), -1.0f);
    // Variant 2 passes state 0 and one animation step; the new enemy then waits.
    std::vector<u32> states;
    for (const auto& call : f.calls_to(0x80268E5C)) states.push_back(call.arg(4));
    EXPECT_EQ(states, variant == 2 ? (std::vector<u32>{0, 1}) : (std::vector<u32>{1}));
    EXPECT_EQ(f.calls_to(kAnimAll).size(), variant == 2 ? 1u : 0u);
  }
}

}  // namespace
}  // namespace item_zunkle_shell_handover_test
}  // namespace korv::game::item_kind_stand_ins
