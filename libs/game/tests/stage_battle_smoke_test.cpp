// The battle stage on the port fixture: the set-up's two object sets, the
// demo fight's joint moves, the scenery on-inits and the background's whole
// wait, animate, swap cycle.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_battle_smoke_test {
namespace stage_battle_smoke_test {
namespace {

// Takes the battle unit through its main paths and checks the results in guest memory and the
// arguments of the stubbed calls, without looking at call sites. The fixture gives one object with
// ground and joint tree, stubs whose answers come from its fields, and a creation stub that
// records new objects in live. The set-up, demo fight and scenery tests are short runs of single
// functions. The background test carries state from one process call to the next, so its steps
// depend on their order.
constexpr u32 kGObj = 0x80600000, kGround = 0x80610000, kJoint = 0x80620000, kParams = 0x80640000;
constexpr u32 kScenery = 0x80680000, kPoints = 0x80690000;
constexpr u32 kParamGlobal = 0x804D6ACC, kDemoFight = 0x804D6AC8, kStageFlags = 0x8049E754;

// Callees.
constexpr u32 kWindStep = 0x800115F4, kModeCheck = 0x8016B3D8, kStageGObj = 0x801C14D0, kMapGObj = 0x801C2BA4,
              kPoint = 0x801C2CF4, kCamLimits = 0x801C39C0, kBlast = 0x801C3BB4, kParam = 0x801C49F8,
              kRemove = 0x801C4A08, kAnim = 0x801C8138, kAnimEnded = 0x801C83D0, kMaterialSetup = 0x801C94D8,
              kMaterialAnim = 0x801C9604, kMaterialEnded = 0x801C96E8, kSavePoints = 0x801C9A10,
              kSavedPoint = 0x801C9A70, kSelected = 0x80225194, kOsReport = 0x803456A8, kJointFlags = 0x80371CE8,
              kHideAll = 0x80371D9C, kShowAll = 0x80371F9C, kDirty = 0x803732E8, kRandi = 0x80380580,
              kAssert = 0x80388220, kSetupProc = 0x8038FD54, kGxLink = 0x8039069C;

// Functions of the unit.
constexpr u32 kDemoInit = 0x80219C98, kInit = 0x80219CA4, kCreate = 0x80219D84, kFloorInit = 0x80219E6C,
              kScenery2Init = 0x8021A274, kBackInit = 0x8021A344, kBackProc = 0x8021A3BC;

// Scenery objects are 0x1000 bytes apart and their ground is at +0x400: scenery(2) is 0x80682000.
// Numbers must stay below 16 to keep clear of the points at 0x80690000.
constexpr u32 scenery(u32 n) { return kScenery + 0x1000 * n; }
constexpr u32 point(u32 i) { return kPoints + 0x100 * i; }

struct BattleSmoke : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> draws;
  // A nonzero answer makes the set-up take the smaller object set without asking for the selected
  // stage.
  u32 mode_check = 0;
  // Answers to the set-up's stage questions, front first; an empty list answers 0.
  std::vector<u32> selected;
  // Objects by number, filled by the creation stub or by a test. The removal stub does not clear
  // entries here, so a removed object would still be found.
  u32 live[8] = {};
  bool ended = false, faded = false;

  BattleSmoke() {
    f.register_unit("vantor/gr/grbattle");
    // The assert is a plain stub, so the ported code runs on past a failed check. The background
    // test therefore looks for recorded assert calls at its end.
    for (const u32 s : {kWindStep, kCamLimits, kBlast, kRemove, kAnim, kMaterialSetup, kMaterialAnim, kSavePoints,
                        kOsReport, kHideAll, kShowAll, kDirty, kAssert, kSetupProc, kGxLink})
      f.stub(s);
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParams; });
    f.stub(kModeCheck, [this](rt::Cpu& c) { c.regs.gpr[3] = mode_check; });
    f.stub(kSelected, [this](rt::Cpu& c) {
      c.regs.gpr[3] = selected.empty() ? 0 : selected.front();
      if (!selected.empty()) selected.erase(selected.begin());
    });
    f.stub(kAnimEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = ended ? 1 : 0; });
    f.stub(kMaterialEnded, [this](rt::Cpu& c) { c.regs.gpr[3] = faded ? 1 : 0; });
    // Reads the flags from the joint itself at +0x14, so a test hides the tree by writing guest
    // memory. The show and hide stubs do not change that word.
    f.stub(kJointFlags, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x14); });
    // There is no range check, so object numbers must be below 8.
    f.stub(kMapGObj, [this](rt::Cpu& c) { c.regs.gpr[3] = live[c.regs.gpr[3]]; });
    f.stub(kPoint, [](rt::Cpu& c) { c.regs.gpr[3] = point(c.regs.gpr[3]); });
    // Fills the caller's three-word buffer with values made from the point number and the
    // component: point 2, component 1 gives 0x3F800003.
    f.stub(kSavedPoint, [](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, 0x3F800000 + c.regs.gpr[3] + k);
    });
    f.stub(kStageGObj, [this](rt::Cpu& c) {
      const u32 m = scenery(c.regs.gpr[3]);
      rt::write32(c, m + 0x2C, m + 0x400);
      rt::write32(c, m + 0x400 + 0x14, c.regs.gpr[3]);
      live[c.regs.gpr[3]] = m;
      c.regs.gpr[3] = m;
    });
    const u32 targets[] = {kStageGObj, kOsReport, kGxLink, 0, kSetupProc};
    for (u32 k = 0; k < 5; ++k) {
      // The words start at the creator's first word, not its second. That is enough here because
      // these tests compare no return offsets.
      const u32 pc = kCreate + 4 * k;
      f.set_u32(pc, targets[k] == 0 ? 0x4E800021 : 0x48000001 | ((targets[k] - pc) & 0x03FFFFFC));
    }
    f.set_u32(kGObj + 0x2C, kGround);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGround + 0x14, 3);
    f.set_u32(kParamGlobal, kParams);
    f.set_u32(kParams + 0x00, 0x11);
    f.set_u32(kParams + 0x04, 0x22);
  }
  void call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
};

TEST_F(BattleSmoke, SetUpChoosesTheObjectSetByModeAndStage) {
  struct Case {
    u32 mode_check;
    std::vector<u32> selected;
    std::vector<u32> created;
    u32 selected_calls;
  };
  // With a zero mode answer, the first stage question looks for 273 and the second for 245, and
  // either match creates object 5 in place of 3 and 1. A match on the first question skips the
  // second, so 273 costs one call.
  const Case cases[] = {
      {0, {1, 1}, {0, 3, 1, 6}, 2},
      {1, {}, {0, 5, 6}, 0},
      {0, {273}, {0, 5, 6}, 1},
      {0, {1, 245}, {0, 5, 6}, 2},
  };
  for (const Case& c : cases) {
    mode_check = c.mode_check;
    selected = c.selected;
    f.set_u8(kStageFlags, 0x01);
    f.set_u8(kDemoFight, 1);
    f.clear_calls();
    call(kInit);
    EXPECT_EQ(args_of(kStageGObj, 3), c.created) << c.mode_check;
    EXPECT_EQ(f.calls_to(kSelected).size(), c.selected_calls) << c.mode_check;
    // The set-up adds bits 0x0C and keeps the others: 0x01 becomes 0x0D.
    EXPECT_EQ(rt::read8(f.cpu(), kStageFlags), 0x0D);
    EXPECT_EQ(rt::read8(f.cpu(), kDemoFight), 0u);
    EXPECT_EQ(f.calls_to(kSavePoints).size(), 1u);
  }
  EXPECT_EQ(word(kParamGlobal), kParams);
}

TEST_F(BattleSmoke, DemoFightMovesTheFourPoints) {
  // With the demo flag still 0, the same on-init must leave the points alone. This run gives the
  // later one its contrast.
  call(kFloorInit, {kGObj});
  EXPECT_TRUE(f.calls_to(kSavedPoint).empty());
  call(kDemoInit);
  EXPECT_EQ(rt::read8(f.cpu(), kDemoFight), 1u);
  f.set_u32(point(1) + 0x14, 0x02000000);  // keeps its matrix
  f.clear_calls();
  call(kFloorInit, {kGObj});
  EXPECT_EQ(args_of(kSavedPoint, 3), (std::vector<u32>{0, 1, 2, 3}));
  for (u32 i = 0; i < 4; ++i)
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(word(point(i) + 0x38 + 4 * k), 0x3F800000 + i + k) << i << k;
  // Point 1 receives its new position like the others but is not marked dirty, since its flag
  // 0x02000000 rules that out.
  EXPECT_EQ(args_of(kDirty, 3), (std::vector<u32>{point(0), point(2), point(3)}));
}

TEST_F(BattleSmoke, SceneryOnInitSetsUpMaterialsInPassTwo) {
  f.set_u8(kGround + 0x11, 0xFF);
  call(kScenery2Init, {kGObj});
  EXPECT_EQ(args_of(kMaterialSetup, 3), (std::vector<u32>{kJoint}));
  EXPECT_EQ(args_of(kAnim, 4), (std::vector<u32>{3}));
  // The top three bits become 2 and the low five are kept, so 0xFF turns into 0x5F.
  EXPECT_EQ(rt::read8(f.cpu(), kGround + 0x11), 0x5F);
}

TEST_F(BattleSmoke, BackgroundWaitsAnimatesAndSwapsTheScenery) {
  draws = {5};
  call(kBackInit, {kGObj});
  EXPECT_EQ(word(kGround + 0xD0), 2405u);
  EXPECT_EQ(word(kGround + 0xC8), 0xFFFFFFFFu);
  EXPECT_EQ(args_of(kHideAll, 4), (std::vector<u32>{0x10}));

  // Replaces the drawn 2405 frames with 0, so that the change to animating is two calls away.
  f.set_u32(kGround + 0xD0, 0);
  f.clear_calls();
  call(kBackProc, {kGObj});  // 0: one more waiting frame
  EXPECT_TRUE(f.calls_to(kAnim).empty());
  call(kBackProc, {kGObj});
  EXPECT_EQ(word(kGround + 0xC4), 1u);
  EXPECT_EQ(args_of(kAnim, 4), (std::vector<u32>{3}));

  // Animating: the hidden flag goes; no swap until the animation ends.
  f.set_u32(kJoint + 0x14, 0x10);
  call(kBackProc, {kGObj});
  EXPECT_EQ(args_of(kShowAll, 3), (std::vector<u32>{kJoint}));
  EXPECT_EQ(word(kGround + 0xC4), 1u);

  // The swap: model 2 is the one there; draws of 2 (itself) then 0 (model 1).
  live[2] = scenery(2);
  ended = true;
  // Draws are positions in the table 1, 2, 4: 1 gives model 2, which is going out and is refused,
  // and 0 gives model 1.
  draws = {1, 0};
  f.clear_calls();
  call(kBackProc, {kGObj});
  EXPECT_EQ(word(kGround + 0xCC), 2u);
  EXPECT_EQ(word(kGround + 0xC8), 1u);
  EXPECT_EQ(args_of(kRandi, 3), (std::vector<u32>{3, 3}));
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{1}));
  EXPECT_EQ(args_of(kMaterialAnim, 3), (std::vector<u32>{scenery(2), scenery(1)}));
  // The outgoing model gets the parameter word at +0x04 and the incoming one the word at +0x00.
  EXPECT_EQ(args_of(kMaterialAnim, 4), (std::vector<u32>{0x22, 0x11}));
  EXPECT_EQ(word(kGround + 0xC4), 2u);

  // Swapping: the outgoing model goes once its fade has ended.
  f.clear_calls();
  call(kBackProc, {kGObj});
  EXPECT_TRUE(f.calls_to(kRemove).empty());
  faded = true;
  draws = {7};
  call(kBackProc, {kGObj});
  EXPECT_EQ(args_of(kRemove, 3), (std::vector<u32>{scenery(2)}));
  EXPECT_EQ(word(kGround + 0xC4), 0u);
  // The new wait is 2400 plus the draw of 7, the same rule as in the on-init.
  EXPECT_EQ(word(kGround + 0xD0), 2407u);
  EXPECT_EQ(args_of(kHideAll, 3), (std::vector<u32>{kJoint}));
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

}  // namespace
}  // namespace stage_battle_smoke_test
}  // namespace korv::game::stage_battle_smoke_test
