// The walking enemy's shell on the port fixture: every registered function
// run once with plausible state, then the main paths of the spawn, the
// slide entry, the stomp reaction, the climb-out entry and its end, and the
// blocked slope slide.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_zgshell_states_smoke_test {
namespace item_zgshell_states_smoke_test {
namespace {

// Blocks of guest memory picked by hand, at least 0x1000 bytes apart so that the fields of one do
// not run into the next. The constructor links them through the pointers the shell code follows.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kCommonAttrs = 0x80640000;
constexpr u32 kCommonData = 0x80650000;
constexpr u32 kRoot = 0x80660000;
constexpr u32 kChild = 0x80661000;
constexpr u32 kMotionJoint = 0x80662000;
constexpr u32 kJointTable = 0x80663000;
constexpr u32 kEnemyGObj = 0x80670000;
constexpr u32 kEnemyItem = 0x80680000;

constexpr u32 kEnterState = 0x80268E5C;
constexpr u32 kCreate = 0x8027B5B0;
constexpr u32 kSetFacingDir = 0x800436D8;
constexpr u32 kQuake = 0x80030E44;
constexpr u32 kOnFloor = 0x8026B390;
constexpr u32 kFloorSlideStopped = 0x802754D4;
constexpr u32 kAnimationRuns = 0x80272C6C;
constexpr u32 kSlopeTest = 0x80277040;
constexpr u32 kSettle = 0x802DDA84;
constexpr u32 kNewEnemy = 0x802DD7F0;
constexpr u32 kRandi = 0x80380580;

// Every callee outside the unit.
constexpr u32 kServices[] = {0x8000B1CC, kQuake,     kSetFacingDir, 0x800676F0, kEnterState,        0x8026AE84,
                             kOnFloor,   0x8026B3A8, 0x8026B894,    0x8026D62C, 0x8026DB40,         0x8026E32C,
                             0x8026E414, 0x8026E8C4, 0x80271534,    0x80271590, 0x8027236C,         0x802723FC,
                             0x802725D4, 0x80272860, 0x80272940,    0x80272980, kAnimationRuns,     0x80272DB0,
                             0x80273030, 0x80273078, 0x8027429C,    0x80274C88, 0x80274CAC,         0x80275158,
                             0x80275210, 0x80275414, 0x80275444,    0x80275474, kFloorSlideStopped, 0x802756D0,
                             0x802756E0, 0x8027570C, 0x8027572C,    0x80275D5C, 0x802762B0,         0x802762BC,
                             0x80276CB8, kSlopeTest, 0x8027770C,    kCreate,    0x8027B730,         0x8027C56C,
                             0x8027C794, kNewEnemy,  kSettle,       0x801CACB8, 0x803456A8,         0x803732E8,
                             0x80380528, kRandi,     0x80388220};

// Entry points called directly by the first test. One of them, 0x802DFFB8, wants a joint instead
// of the object in r3, so an entry added here with other arguments needs its own case in that
// test.
constexpr u32 kFunctions[] = {
    0x802DDB38, 0x802DDBE8, 0x802DDC8C, 0x802DDD38, 0x802DDEB4, 0x802DE040, 0x802DE0F0, 0x802DE190, 0x802DE198,
    0x802DE1FC, 0x802DE320, 0x802DE35C, 0x802DE3D8, 0x802DE408, 0x802DE434, 0x802DE490, 0x802DE498, 0x802DE4FC,
    0x802DE544, 0x802DE5EC, 0x802DE61C, 0x802DE648, 0x802DE670, 0x802DE694, 0x802DE6C4, 0x802DE6F0, 0x802DE884,
    0x802DEA0C, 0x802DEB44, 0x802DEC80, 0x802DEE04, 0x802DEE98, 0x802DEEC8, 0x802DEEF4, 0x802DEF78, 0x802DEF80,
    0x802DF104, 0x802DF230, 0x802DF724, 0x802DF93C, 0x802DF970, 0x802DF9F8, 0x802DFA68, 0x802DFB90, 0x802DFBAC,
    0x802DFC34, 0x802DFC58, 0x802DFC90, 0x802DFCB0, 0x802DFD60, 0x802DFE40, 0x802DFE7C, 0x802DFED4, 0x802DFEF4,
    0x802DFF14, 0x802DFFA0, 0x802DFFB8, 0x802E0100};

// Runs the unit's routines with the callees in kServices stubbed. The stubs ask result_of when
// they are called, not when they are installed, so a test steers a run by changing created,
// settled, slope or animation_runs beforehand.
struct ShellSmoke : ::testing::Test {
  ShellSmoke() {
    f.register_unit("vantor/it/kinds/itzgshell");
    for (const u32 s : kServices) f.stub(s, [this, s](rt::Cpu& c) { c.regs.gpr[3] = result_of(s); });
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kEnemyGObj + 0x2C, kEnemyItem);
    f.set_u32(kItem + item::gobj, kGObj);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + item::attrs, kCommonAttrs);
    f.set_u32(kItem + item::joint_table, kJointTable);
    f.set_u32(kJointTable + 4, kMotionJoint);
    f.set_u32(0x804D6D28, kCommonData);
    f.set_u32(kCommonData + 0x30, 90);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_f32(kCommonAttrs + item_attrs::gravity, 0.125f);
    f.set_f32(kCommonAttrs + item_attrs::fall_speed_limit, 2.5f);
    // Entry i lands at offset 4 * i: 3.0 at 0x04 is the top speed, 1.25 at 0x08 the fast limit,
    // 2.75 at 0x1C the stomp kick and 0.375 at 0x30 the stopping speed. The values are exact in
    // binary, so the tests can compare floats for equality.
    const float attrs[] = {0.0f,    3.0f,  1.25f, 0.5f,  4.5f,   0.25f, 0.0f, 2.75f,
                           0.0625f, 11.0f, 17.0f, 30.0f, 0.375f, 23.0f, 5.0f, 1.5f};
    for (u32 i = 0; i < 16; ++i) f.set_f32(kAttrs + 4 * i, attrs[i]);
    f.set_f32(kItem + item::facing, 1.0f);
    f.set_u32(kItem + item_enemy::generator_entry, 7);
  }
  // Callees not named here answer 0. The draw is 0 as well, which the climb-out test relies on for
  // its facing.
  u32 result_of(u32 service) const {
    if (service == kCreate || service == kNewEnemy) return created;
    if (service == kSettle) return settled;
    if (service == kSlopeTest) return slope;
    if (service == kAnimationRuns) return animation_runs;
    if (service == kRandi) return 0;
    return 0;
  }
  // Clears the recorded calls first, so index 0 in a test means the first call of this run. r4 is
  // always the item, as the joint motion routine needs; the spawn test wants its own r4 and
  // therefore bypasses this helper.
  u32 run(u32 function, u32 r3 = kGObj) {
    f.clear_calls();
    f.cpu().regs.gpr[4] = kItem;
    return item_smoke::run(f, function, r3);
  }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  // arg takes a register number, so arg(4) is r4, the new state, and arg(5) in other tests is r5.
  // The states come back in the order they were entered.
  std::vector<u32> states_entered() const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kEnterState)) out.push_back(c.arg(4));
    return out;
  }
  testing::PortFixture f;
  u32 created = kGObj, settled = 1, slope = 0, animation_runs = 1;
};

TEST_F(ShellSmoke, EveryFunctionRunsWithItsFrameClosed) {
  for (const u32 function : kFunctions) {
    SCOPED_TRACE(::testing::Message() << std::hex << function);
    // Earlier routines in the list leave their own state behind, and some act differently by
    // state, so the word is set to 0 before each run.
    f.set_u32(kItem + item::state, 0);
    run(function, function == 0x802DFFB8 ? kMotionJoint : kGObj);
    // r1 back at the top of the stack means that the routine released its whole frame, whatever
    // path it took.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

// With settled at 0 no ground is found and the shell enters state 1 instead of resting. The -1 in
// r5 comes out as a facing of -1.0, and r3, 0x1234, is kept at 0xE10, the word that the climb-out
// later hands to the new enemy.
TEST_F(ShellSmoke, SpawnCreatesKind219FacingLeftAndFallsWithoutGround) {
  settled = 0;
  f.cpu().regs.gpr[5] = u32(-1);
  f.cpu().regs.gpr[4] = 0x80700000;
  f.clear_calls();
  EXPECT_EQ(item_smoke::run(f, 0x802E0100, 0x1234), kGObj);
  const auto create = f.calls_to(kCreate).at(0);
  EXPECT_EQ(create.arg(3), 219u);
  EXPECT_EQ(create.arg(4), 0x80700000u);
  // The create record is a local of the routine, 40 bytes into its 80-byte frame, so this number
  // changes with the frame layout.
  EXPECT_EQ(create.arg(6), testing::kStackTop - 80 + 40);
  EXPECT_EQ(create.arg(7), 1u);
  EXPECT_EQ(f32_at(kItem + item::facing), -1.0f);
  EXPECT_EQ(f.calls_to(kSetFacingDir).at(0).arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE10), 0x1234u);
  EXPECT_EQ(states_entered(), std::vector<u32>{1});

  // When creation fails the routine returns 0 and calls nothing further; going on would write
  // through a null object.
  created = 0;
  f.clear_calls();
  EXPECT_EQ(item_smoke::run(f, 0x802E0100, 0x1234), 0u);
  EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kCreate});
}

// -5.0 is cut to -3.0 with its sign kept. 1.0 lies below the fast limit of 1.25 and takes state 6
// with the extra stop call, while 3.0 equals the top speed and passes unchanged. The 90.0 handed
// on in f1 is the integer 90 from the common data.
TEST_F(ShellSmoke, SlideEntryCutsTheSpeedAndPicksFastOrSlow) {
  struct Case {
    f32 vx, cut;
    u32 state;
    bool slow_steps;
  };
  for (const Case c : {Case{-5.0f, -3.0f, 5, false}, Case{1.0f, 1.0f, 6, true}, Case{3.0f, 3.0f, 5, false}}) {
    SCOPED_TRACE(c.vx);
    f.set_f32(kItem + item::vel, c.vx);
    run(0x802DE6F0);
    EXPECT_EQ(f32_at(kItem + item::vel), c.cut);
    EXPECT_EQ(states_entered(), std::vector<u32>{c.state});
    EXPECT_EQ(f.calls_to(kFloorSlideStopped).size(), c.slow_steps ? 1u : 0u);
    EXPECT_EQ(f.calls_to(0x80275158).at(0).farg(1), 90.0);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD30), 0x802DFE7Cu);
  }
}

// From state 0 a side of 1.0 gives 2.75 * -1.0 = -2.75, and the top two bits at 0xE08 are set.
// During state 11 the stomp leads to state 10 instead, with a quake at the item's position and
// those bits left clear.
TEST_F(ShellSmoke, StompKicksBouncesOrPushesBack) {
  f.set_f32(kItem + item::xCD0, 1.0f);
  f.set_u32(kItem + item::state, 0);
  run(0x802DDEB4);
  EXPECT_EQ(f32_at(kItem + item::vel), -2.75f);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xE08) & 0xC0, 0xC0);

  f.set_u32(kItem + item::state, 11);
  f.set_u8(kItem + 0xE08, 0);
  run(0x802DDEB4);
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(4), kItem + item::pos);
  EXPECT_EQ(states_entered(), std::vector<u32>{10});
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xE08), 0);
}

// The numbers belong together: 4.5 degrees a frame for 20 frames make the 90 degrees. The draw is
// asked for one of two values, which choose the facing.
TEST_F(ShellSmoke, ClimbOutFromAStraightShellTurnsNinetyDegreesOverTwentyFrames) {
  run(0x802DF230);
  EXPECT_EQ(f32_at(kItem + item::facing), 1.0f);  // the draw gave 0
  EXPECT_EQ(f32_at(kItem + 0xE00), 4.5f);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE0C), 20u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xE14), 35u);
  EXPECT_EQ(states_entered(), std::vector<u32>{11});
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 2u);
}

TEST_F(ShellSmoke, ClimbOutEndsInANewEnemyThatTakesTheGeneratorSlot) {
  // 0 means the climb-out animation has run out; with the default of 1 the shell would stay.
  animation_runs = 0;
  created = kEnemyGObj;
  f.set_u32(kItem + 0xE10, 0x55);
  f.set_f32(kItem + item::facing, -1.0f);
  EXPECT_EQ(run(0x802DF724), 1u);
  const auto enemy = f.calls_to(kNewEnemy).at(0);
  EXPECT_EQ(enemy.arg(3), 0x55u);
  EXPECT_EQ(enemy.arg(4), testing::kStackTop - 80 + 32);
  EXPECT_EQ(enemy.arg(6), 0xFFFFFFFFu);
  // The generator entry moves, it is not copied: the enemy gets 7 and the shell is left with -1,
  // so two objects never hold the same slot.
  EXPECT_EQ(rt::read32(f.cpu(), kEnemyItem + item_enemy::generator_entry), 7u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + item_enemy::generator_entry), 0xFFFFFFFFu);
}

// The speed of 2.0 is well above the stopping speed, so the stop comes from the unchanged position
// alone. x is set equal to the remembered x; y and 0xE24 are not written here, so the test relies
// on both starting out equal.
TEST_F(ShellSmoke, BlockedSlopeSlideStopsWithTheStateKept) {
  f.set_f32(kItem + item::vel, 2.0f);
  f.set_f32(kItem + item::pos, 4.0f);
  f.set_f32(kItem + 0xE20, 4.0f);
  run(0x802DEF80);
  EXPECT_EQ(states_entered(), std::vector<u32>{0});
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 1u);
  EXPECT_EQ(f32_at(kItem + item::vel), 0.0f);
}

}  // namespace
}  // namespace item_zgshell_states_smoke_test
}  // namespace korv::game::item_zgshell_states_smoke_test
