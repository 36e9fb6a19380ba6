// The red shell's ports on the port fixture: the spawn's set-up, the hit
// that spends the last hit, the first hit given, a knock too weak to move
// the shell, the speed limit and one steering search.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_red_shell_smoke_test {
namespace item_red_shell_smoke_test {
namespace {

// Calls the red shell's ports one at a time and checks the results against values worked out by
// hand, without guest code to compare with. The fixture links GObj, item, kind data and attributes
// and stubs the item services. A test sets the fields its function reads, calls run, and then
// looks at the item's memory and at the recorded calls. Most attributes are exact binary
// fractions, so the expected speeds can be compared for equality.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kCommon = 0x80640000;
constexpr u32 kTarget = 0x80650000;

constexpr u32 kEnterState = 0x80268E5C;
constexpr u32 kSetReflectLife = 0x80275174;
constexpr u32 kFacingFromVelocity = 0x80272980;
constexpr u32 kHitboxesOff = 0x802725D4;
constexpr u32 kHitboxOn = 0x80272674;
constexpr u32 kNearestFighter = 0x8026B5E4;
constexpr u32 kRandi = 0x80380580;

constexpr u32 kSpawned = 0x8028D59C;
constexpr u32 kDmgDealt = 0x8028E540;
constexpr u32 kDmgReceived = 0x8028E584;
constexpr u32 kSpeedLimit = 0x8028D4E4;
constexpr u32 kSteering = 0x8028DD88;

// Item core services the shell calls and whose effects these cases ignore.
constexpr u32 kQuietServices[] = {0x80272940, 0x802756E0, 0x80275444, 0x80275414, 0x8026B3A8, 0x80274C88,
                                  0x80275158, 0x8027236C, 0x802756D0, 0x80274CAC, 0x8026B390};

struct RedShellSmoke : ::testing::Test {
  RedShellSmoke() {
    f.register_unit("vantor/it/kinds/itrshell");
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + item::gobj, kGObj);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(0x804D6D28, kCommon);
    f.set_f32(kAttrs + 0x00, 600.0f);   // lifetime
    f.set_f32(kAttrs + 0x08, 0.25f);    // seek acceleration
    f.set_f32(kAttrs + 0x0C, 3.5f);     // maximum speed
    f.set_f32(kAttrs + 0x10, 0.75f);    // hitbox speed threshold
    f.set_f32(kAttrs + 0x14, 1.5f);     // slide law k1..k3
    f.set_f32(kAttrs + 0x18, 0.5f);
    f.set_f32(kAttrs + 0x1C, 2.0f);
    f.set_f32(kAttrs + 0x20, 0.125f);   // knock factor at rest
    f.set_f32(kAttrs + 0x3C, 13.0f);    // hit delay
    f.set_f32(kAttrs + 0x40, 29.0f);    // seek interval
    f.set_u32(kAttrs + 0x54, 7);        // hit count
    f.stub(kEnterState);
    f.stub(kSetReflectLife);
    f.stub(kFacingFromVelocity);
    f.stub(kHitboxesOff);
    f.stub(kHitboxOn);
    // A random answer of 0 is what clears the flag at 0xDE8 in the test of the hit given.
    f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    for (const u32 s : kQuietServices) f.stub(s);
  }
  // Passes the GObj in r3 and hands back r3 afterwards. The value means something only for
  // functions that return a result; the other tests ignore it.
  u32 run(u32 function) {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  testing::PortFixture f;
};

TEST_F(RedShellSmoke, SpawnedSetsUpTheShellAndLetsItFall) {
  // Stale values are planted first, so the zeros expected below have to come from the set-up and
  // not from fresh memory.
  f.set_u32(kItem + 0xDF0, 5);
  f.set_u8(kItem + 0xDF4, 0xFF);
  f.set_f32(kItem + 0xDE0, 9.0f);
  f.set_f32(kItem + 0xDDC, 4.0f);  // trail timer: left for the slide set-up
  run(kSpawned);
  EXPECT_EQ(single(kItem + 0xDD4), 600.0f);
  // The lifetime travels in f1, and the recorded register is a double, hence 600.0 without the
  // suffix.
  EXPECT_EQ(f.calls_to(kSetReflectLife).at(0).farg(1), 600.0);
  EXPECT_EQ(w(kItem + 0xDEC), 7u);
  EXPECT_EQ(w(kItem + 0xDF0), 0u);
  EXPECT_EQ(single(kItem + 0xDD8), 13.0f);
  EXPECT_EQ(w(kItem + 0xDE8), 1u);
  // From 0xFF only the top bit is cleared, so the other seven flags in the byte must be preserved.
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDF4), 0x7F);
  EXPECT_EQ(single(kItem + 0xDE0), 0.0f);
  EXPECT_EQ(single(kItem + 0xDDC), 4.0f);
  const auto enter = f.calls_to(kEnterState);
  ASSERT_EQ(enter.size(), 1u);
  EXPECT_EQ(enter[0].arg(3), kGObj);
  // State 1 is the falling state.
  EXPECT_EQ(enter[0].arg(4), 1u);
  EXPECT_EQ(enter[0].arg(5), 2u);
}

TEST_F(RedShellSmoke, HitGivenSpendsAHitAndTheFirstOnlyMarksTheShell) {
  struct Case {
    u32 hits_left, result, has_hit_before;
    bool rebounds;
  };
  // One hit left falls to 0, returns 1 and gives no rebound. Three left fall to 2, return 0 and
  // rebound, once as the first hit and once with the mark 0x80 already set.
  for (const Case c : {Case{1, 1, 0, false}, Case{3, 0, 0, true}, Case{3, 0, 0x80, true}}) {
    // The fixture keeps its record of calls, so without this the counts would include those of the
    // previous case.
    f.clear_calls();
    f.set_u32(kItem + 0xDEC, c.hits_left);
    f.set_u32(kItem + 0xDF0, 0);
    f.set_u8(kItem + 0xDF4, u8(c.has_hit_before));
    f.set_u32(kItem + 0xDE8, 1);
    f.set_u32(kItem + item::state, 6);  // already sliding in the air: no new slide
    f.set_f32(kItem + item::vel, 2.0f);
    f.set_f32(kItem + 0xCB8, 1.0f);
    EXPECT_EQ(run(kDmgDealt), c.result) << c.hits_left;
    EXPECT_EQ(w(kItem + 0xDEC), c.hits_left - 1);
    EXPECT_EQ(f.calls_to(kFacingFromVelocity).size(), c.rebounds ? 1u : 0u);
    // The spent shell returns before the rebound, so the checks below do not apply to it.
    if (!c.rebounds) continue;
    // fmuls(fmadds(2, -1.5, fmuls(-0.5, 1)), 2) = -7
    EXPECT_EQ(single(kItem + item::vel), -7.0f);
    // The mark is set after either hit, whether or not it was there before.
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDF4), 0x80);
    // The random number is drawn only from the second hit on. The first leaves the flag at 0xDE8
    // at 1, while a later one replaces it with the answer, here 0.
    EXPECT_EQ(f.calls_to(kRandi).size(), c.has_hit_before ? 1u : 0u);
    EXPECT_EQ(w(kItem + 0xDE8), c.has_hit_before ? 0u : 1u);
    EXPECT_TRUE(f.calls_to(kEnterState).empty());
  }
}

TEST_F(RedShellSmoke, KnockAtRestAtTheThresholdSwitchesTheHitboxesOff) {
  // State 0 is the resting state, the one that uses the knock factor 0.125.
  f.set_u32(kItem + item::state, 0);
  f.set_u32(kItem + 0xCA0, 6);       // damage
  f.set_f32(kItem + 0xCCC, -1.0f);   // direction: -(-1) * (6 * 0.125) = 0.75
  f.set_u32(kItem + 0xDF0, 0);
  EXPECT_EQ(run(kDmgReceived), 0u);
  EXPECT_EQ(single(kItem + item::vel), 0.75f);
  // The speed of 0.75 equals the threshold exactly, and equal is not enough: no new state is
  // entered. Values that do not multiply out exactly would miss this edge.
  EXPECT_EQ(f.calls_to(kHitboxesOff).size(), 1u);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
}

TEST_F(RedShellSmoke, SpeedLimitCutsToTheMaximumKeepingTheSign) {
  struct Case {
    f32 before, after;
  };
  // Covers over the limit in both directions, exactly at it, and below it; the last two must come
  // out unchanged.
  for (const Case c : {Case{5.0f, 3.5f}, Case{-4.0f, -3.5f}, Case{3.5f, 3.5f}, Case{-1.0f, -1.0f}}) {
    f.set_f32(kItem + item::vel, c.before);
    run(kSpeedLimit);
    EXPECT_EQ(single(kItem + item::vel), c.after) << c.before;
  }
  f.set_u32(kItem + item::vel, 0x7FC00000);  // a NaN is left alone
  run(kSpeedLimit);
  // Compared as bits, since a NaN is unequal even to itself.
  EXPECT_EQ(w(kItem + item::vel), 0x7FC00000u);
}

TEST_F(RedShellSmoke, SearchSteersTowardTheTargetAndSwitchesAnIdleHitboxOn) {
  f.stub(kNearestFighter, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(-10.0f));
    c.regs.gpr[3] = kTarget;
  });
  // At zero the delay has run out, so this call searches instead of coasting.
  f.set_f32(kItem + 0xDE4, 0.0f);  // seek delay run out
  f.set_f32(kItem + item::pos, 4.0f);
  f.set_f32(kItem + item::vel, -0.25f);
  f.set_u32(kItem + item::hitboxes, 0);
  run(kSteering);
  const auto search = f.calls_to(kNearestFighter);
  ASSERT_EQ(search.size(), 1u);
  EXPECT_EQ(search[0].arg(3), kItem + item::pos);
  EXPECT_EQ(search[0].arg(5), 0u);
  // The target at -10 is left of the shell at 4, so the acceleration of 0.25 takes a minus sign,
  // and the speed goes from -0.25 to -0.5.
  EXPECT_EQ(single(kItem + 0xDE0), -0.25f);
  EXPECT_EQ(single(kItem + item::vel), -0.5f);
  const auto on = f.calls_to(kHitboxOn);
  ASSERT_EQ(on.size(), 1u);
  EXPECT_EQ(on[0].arg(4), 0u);
  // The search reloads the delay with the seek interval, which holds off the next search.
  EXPECT_EQ(single(kItem + 0xDE4), 29.0f);
}

}  // namespace
}  // namespace item_red_shell_smoke_test
}  // namespace korv::game::item_red_shell_smoke_test
