// The walking shell enemy on the port fixture: every registered function
// run once with plausible state, then the main paths of its creation, the
// walk entry, the damage split at the limit, the stomp, the turn and the
// shell left behind by a defeat.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_zunkle_cycle_smoke_test {
namespace item_zunkle_cycle_smoke_test {
namespace {

// Each test places a small item in guest memory, runs one function of the unit and reads back the
// item's fields and the recorded calls. The services the unit calls are stubs whose answers come
// from the fixture's members, so a test steers a path by changing a member before the run. The
// addresses below only need to be separate blocks, linked by pointers in the constructor.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kMoves = 0x80631000;
constexpr u32 kCommonAttrs = 0x80640000;
constexpr u32 kRoot = 0x80660000;
constexpr u32 kShellGObj = 0x80670000;
constexpr u32 kShellItem = 0x80680000;

constexpr u32 kEnterState = 0x80268E5C;
constexpr u32 kCreate = 0x8027B5B0;
constexpr u32 kSetFacingDir = 0x800436D8;
constexpr u32 kQuake = 0x80030E44;
constexpr u32 kRumble = 0x80086D40;
constexpr u32 kAnimationRuns = 0x80272C6C;
constexpr u32 kHitDamage = 0x8027CBFC;
constexpr u32 kFloorProbe = 0x800471F8;
constexpr u32 kAnimAll = 0x80370928;
constexpr u32 kVioletShell = 0x802E0100, kRedShell = 0x802E0488;

// Every address here gets a stub. Those the constructor doesn't single out answer 0 in r3, so a
// new call made by the unit needs its address added.
constexpr u32 kServices[] = {kQuake,     kSetFacingDir,  kFloorProbe, kRumble,    kEnterState, 0x8026AE84, 0x8026B894,
                             0x8026D5CC, 0x8026D62C,     0x8026D82C,  0x8026D8A4, 0x8026DAA8,  0x8026DB40, 0x8026E414,
                             0x80272860, kAnimationRuns, 0x8027327C,  0x80274740, 0x80274C88,  0x80274CAC, 0x802750E8,
                             0x80275270, 0x8027542C,     0x80275474,  0x802756D0, 0x802756E0,  0x80275D5C, 0x802762B0,
                             0x802762BC, 0x80276308,     kCreate,     0x8027B730, 0x8027B798,  0x8027C0A8, 0x8027C56C,
                             0x8027C794, 0x8027C8D0,     0x8027CAD8,  0x8027CB3C, 0x8027CBA4,  kHitDamage, 0x8027CE44,
                             0x8026A8EC, kVioletShell,   kRedShell,   kAnimAll,   0x803732E8,  0x80388220};

// Entry addresses for the sweep below, which calls each with the same GObj; the creation at
// 0x802DD7F0 is among them and takes that pointer as its variant.
constexpr u32 kFunctions[] = {0x802DC69C, 0x802DC774, 0x802DC83C, 0x802DC8B8, 0x802DC910, 0x802DC918, 0x802DC954,
                              0x802DC990, 0x802DCA5C, 0x802DCAA4, 0x802DCB34, 0x802DCB9C, 0x802DCC58, 0x802DCC60,
                              0x802DCC90, 0x802DCCCC, 0x802DCD54, 0x802DCD9C, 0x802DCDC4, 0x802DCE00, 0x802DCE74,
                              0x802DCEC4, 0x802DCFBC, 0x802DD0A0, 0x802DD1B4, 0x802DD1DC, 0x802DD25C, 0x802DD264,
                              0x802DD290, 0x802DD2DC, 0x802DD328, 0x802DD468, 0x802DD46C, 0x802DD4A8, 0x802DD4F4,
                              0x802DD53C, 0x802DD598, 0x802DD59C, 0x802DD67C, 0x802DD6D4, 0x802DD71C, 0x802DD74C,
                              0x802DD78C, 0x802DD7D0, 0x802DD7F0, 0x802DDA84};

struct ZunkleSmoke : ::testing::Test {
  ZunkleSmoke() {
    f.register_unit("vantor/it/kinds/itzunkle");
    // The address is captured by value because the loop variable is gone by the time of the call.
    // The answers are read through this, so a test can change created or animation_runs between
    // runs.
    for (const u32 s : kServices)
      f.stub(s, [this, s](rt::Cpu& c) {
        if (s == kCreate)
          c.regs.gpr[3] = created;
        else if (s == kFloorProbe)
          c.regs.gpr[3] = floor_found;
        else if (s == kAnimationRuns)
          c.regs.gpr[3] = animation_runs;
        else if (s == kVioletShell || s == kRedShell)
          c.regs.gpr[3] = kShellGObj;
        else if (s == kHitDamage)
          c.regs.fpr[1] = {hit, hit};
        else
          c.regs.gpr[3] = 0;
      });
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kShellGObj + 0x2C, kShellItem);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kAttrs, kMoves);
    f.set_f32(kAttrs + 4, 0.5f);
    // With the speed of 0.75 set below, a distance of 30 makes a walk of 40 frames.
    f.set_f32(kAttrs + 8, 30.0f);
    f.set_u32(kMoves, 10);         // damage limit
    f.set_f32(kMoves + 4, 0.75f);  // walking speed
    f.set_u32(kItem + item::attrs, kCommonAttrs);
    f.set_f32(kCommonAttrs + item_attrs::gravity, 0.125f);
    f.set_f32(kCommonAttrs + item_attrs::fall_speed_limit, 2.5f);
    f.set_f32(kItem + item::facing, 1.0f);
    f.set_u32(kItem + item_enemy::generator_entry, 9);
  }
  // Clears the recorded calls first, so index 0 means the first call of this run. Creation takes a
  // variant in r3 instead of the GObj, so its test clears and runs by hand.
  u32 run(u32 function) {
    f.clear_calls();
    return item_smoke::run(f, function, kGObj);
  }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  // Lists the requested states in call order. The argument index is the register number: 3 is the
  // first argument and 4, the state, the second.
  std::vector<u32> states_entered() const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kEnterState)) out.push_back(c.arg(4));
    return out;
  }
  testing::PortFixture f;
  // By default creation succeeds, there is a floor, and the animation is still running; a test
  // sets animation_runs to 0 for its end.
  u32 created = kGObj, floor_found = 1, animation_runs = 1;
  f64 hit = 3.0;
};

TEST_F(ZunkleSmoke, EveryFunctionRunsWithItsFrameClosed) {
  for (const u32 function : kFunctions) {
    SCOPED_TRACE(::testing::Message() << std::hex << function);
    // Set again for each function, because one run may leave another state or other argument
    // registers behind.
    f.set_u32(kItem + item::state, 1);
    f.cpu().regs.gpr[4] = 3;
    f.cpu().regs.gpr[5] = 2;
    run(function);
    // The stack pointer must be back at the top, which shows that the function released its frame.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(ZunkleSmoke, CreationOfVariant2PassesState0AndWaitsOnTheFloor) {
  f.cpu().regs.gpr[4] = 0x80700000;
  f.cpu().regs.gpr[5] = 0;
  // The facing arrives as an integer in r6: -1 gives the item -1.0 and the root a rotation of
  // minus half pi.
  f.cpu().regs.gpr[6] = u32(-1);
  f.clear_calls();
  EXPECT_EQ(item_smoke::run(f, 0x802DD7F0, 2), kGObj);
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), 211u);
  EXPECT_EQ(f32_at(kItem + item::facing), -1.0f);
  EXPECT_EQ(f.calls_to(kSetFacingDir).at(0).arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(f32_at(kRoot + 0x20), -1.5707963705062866f);
  // Variant 2 goes through state 0 first; since the floor probe answers 1, the wait, state 1,
  // follows.
  EXPECT_EQ(states_entered(), (std::vector<u32>{0, 1}));
  EXPECT_EQ(f.calls_to(kAnimAll).at(0).arg(3), kRoot);
  // The last state change leaves the stomp function's address in the item's hook.
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD30), 0x802DC83Cu);

  // When nothing was created, the function returns 0 and makes no further call.
  created = 0;
  f.clear_calls();
  EXPECT_EQ(item_smoke::run(f, 0x802DD7F0, 2), 0u);
  EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kCreate});
}

TEST_F(ZunkleSmoke, WalkEntryLoadsTheWalkFramesOnlyWhenUsedUp) {
  f.set_f32(kItem + item::facing, -1.0f);
  run(0x802DC990);
  // Velocity is facing times speed: -1 * 0.75.
  EXPECT_EQ(f32_at(kItem + item::vel), -0.75f);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF4), 40u);  // 30 / 0.75
  // A walk with 3 frames left goes on with those 3; only a count of zero is loaded again.
  f.set_u32(kItem + 0xDF4, 3);
  run(0x802DC990);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDF4), 3u);
}

TEST_F(ZunkleSmoke, DamageUpToTheLimitHurtsAndBeyondDefeats) {
  struct Case {
    u32 before, state;
  };
  // With a hit of 3, 7 becomes 10, which equals the limit and hurts (state 7), while 8 becomes 11
  // and defeats (state 5).
  for (const Case c : {Case{7, 7}, Case{8, 5}}) {
    SCOPED_TRACE(c.before);
    f.set_u32(kItem + item::state, 1);
    f.set_u32(kItem + item::damage_total, c.before);
    EXPECT_EQ(run(0x802DC774), 0u);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + item::damage_total), c.before + 3);
    EXPECT_EQ(states_entered(), std::vector<u32>{c.state});
  }
}

TEST_F(ZunkleSmoke, StompDefeatsWithQuakeSoundAndRumble) {
  // The word at +0xCFC must reach the rumble call unchanged as its first argument.
  f.set_u32(kItem + 0xCFC, 0x80900000);
  EXPECT_EQ(run(0x802DC83C), 0u);
  EXPECT_EQ(states_entered(), std::vector<u32>{5});
  EXPECT_EQ(f.calls_to(kQuake).at(0).arg(4), kItem + item::pos);
  EXPECT_EQ(f.calls_to(0x8026AE84).at(0).arg(4), 0x12Eu);
  const auto rumble = f.calls_to(kRumble).at(0);
  EXPECT_EQ(rumble.arg(3), 0x80900000u);
  EXPECT_EQ(rumble.arg(4), 12u);
}

TEST_F(ZunkleSmoke, TurnFlipsTheFacingWhenItsCountIsZero) {
  f.set_u32(kItem + 0xDFC, 0);
  run(0x802DD328);
  EXPECT_EQ(f32_at(kItem + item::facing), -1.0f);
  // The count goes down after the flip as well, from 0 to 0xFFFFFFFF, so the next run doesn't flip
  // again.
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDFC), 0xFFFFFFFFu);
  f.set_u32(kItem + 0xDFC, 5);
  run(0x802DD328);
  EXPECT_EQ(f32_at(kItem + item::facing), -1.0f);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDFC), 4u);
}

TEST_F(ZunkleSmoke, DefeatEndsInTheShellOfTheVariant) {
  animation_runs = 0;
  for (const u32 variant : {1u, 2u}) {
    SCOPED_TRACE(variant);
    f.set_u32(kItem + 0xE14, variant);
    f.set_u32(kItem + item::coll_mode, 0);
    // The previous pass left 0xFFFFFFFF here, so the entry is set to 9 again before it can be
    // handed over.
    f.set_u32(kItem + item_enemy::generator_entry, 9);
    f.set_f32(kItem + item::pos + 4, 1.0f);
    EXPECT_EQ(run(0x802DD0A0), 1u);
    const auto shell = f.calls_to(variant > 1 ? kRedShell : kVioletShell).at(0);
    EXPECT_EQ(shell.arg(3), variant);
    // The shell is placed 0.1 above the item's height of 1.0.
    EXPECT_EQ(f32_at(shell.arg(4) + 4), 1.1f);
    EXPECT_EQ(shell.arg(5), 1u);
    // The generator entry moves with the shell: its item gets the 9, and the defeated one keeps
    // only the -1 marker.
    EXPECT_EQ(rt::read32(f.cpu(), kShellItem + item_enemy::generator_entry), 9u);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + item_enemy::generator_entry), 0xFFFFFFFFu);
  }
}

}  // namespace
}  // namespace item_zunkle_cycle_smoke_test
}  // namespace korv::game::item_zunkle_cycle_smoke_test
