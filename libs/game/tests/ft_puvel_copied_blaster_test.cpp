// The copier's copied blaster on the port fixture: the entries and the air
// end read a register no path set outside the two copy kinds (a stop in
// strict mode), the blaster's state index and flag over the edges of both
// kinds' state ranges, and the held-projectile query over the states around
// its two holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puvel_special_fixture.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::ft_puvel_copied_blaster {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kNoBlaster = 0x800FDD14, kStateIndex = 0x800FDD4C, kFlagQuery = 0x800FDDF4;
constexpr u32 kEnter = 0x800FE100, kAirEnter = 0x800FE240, kAirEndAnim = 0x800FE928, kHeldQuery = 0x800FEC78;
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kToGround = 0x8007D7FC;
constexpr u32 kPickUp = 0x80094818, kSpecialFall = 0x80096900, kFall = 0x800CC730;
constexpr u32 kBlasterMode = 0x802ADDD0, kBlasterPutAway = 0x802AE608, kMakeBlaster = 0x802AE8A8;
constexpr u32 kReport = 0x803456A8, kAssert = 0x80388220;
constexpr u32 kBlaster = 0x80680000;
// The exact text of the strict-mode stop. The tests compare the whole message, so a stop for some
// other reason does not pass.
constexpr const char* kUnset = "read a register no one set";

// Same guest setup as the smoke test, but with a creation that succeeds by default, so a stop or a
// wrong argument cannot be put down to the failure path.
struct CopiedBlasterStates : puvel_special_test::PuvelSpecialFixture {
  CopiedBlasterStates() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialquenti") {
    // One id for each kind: 0x41 in kind 1's block and 0x42 in kind 22's.
    f.set_u32(puvel_special_test::kAttrs + 0x240, 0x41);
    f.set_u32(puvel_special_test::kAttrs + 0x264, 0x42);
    attr(0x238, 2.0f);
    attr(0x25C, 3.0f);
    f.set_f32(0x804D9450, 0.0f);
    f.set_f32(0x804D9460, 1.0f);
    // The small-data base. 0x804D9450 is this address minus 0x6590. It has to be set, since a
    // strict run that used it unset would stop for that reason and not for the one under test.
    f.cpu().regs.gpr[2] = 0x804DF9E0;
    set_field(0x2C, 1.0f);
    answer(kMakeBlaster, kBlaster);
  }
  // Strict mode is switched on just before the run and stays on afterwards, so use a fresh fixture
  // for each stop that is checked.
  std::string stop_of(u32 fn) {
    f.cpu().strict = 1;
    return korv::testing::fatal_text_of([&] { run(fn); });
  }
};

TEST_F(CopiedBlasterStates, EntriesStopInStrictModeOutsideTheTwoKindsOnly) {
  // The values lie next to 1 and 22 or far from both. 0x80000001 has the low bits of kind 1 and
  // catches a comparison that looks at part of the word.
  for (const u32 kind : {5u, 0u, 4u, 21u, 23u, 31u, 0x80000001u}) {
    for (const u32 fn : {kEnter, kAirEnter}) {
      SCOPED_TRACE(fn);
      // Each case gets its own fixture: registers written by an earlier run would no longer count
      // as unset, and a stopped run ends halfway through the routine.
      CopiedBlasterStates t;
      t.plant(fn, {kToGround, kChangeMotionState, kFirstFrame, kMakeBlaster, kReport, kAssert});
      t.f.set_u32(kFighter + 0x2238, kind);
      EXPECT_EQ(t.stop_of(fn), kUnset) << kind;
    }
  }
  // The counterpart: for the two real kinds the same strict run must reach the creation without a
  // stop.
  for (const u32 kind : {1u, 22u}) {
    for (const u32 fn : {kEnter, kAirEnter}) {
      CopiedBlasterStates t;
      t.plant(fn, {kToGround, kChangeMotionState, kFirstFrame, kMakeBlaster, kReport, kAssert});
      t.f.set_u32(kFighter + 0x2238, kind);
      t.f.cpu().strict = 1;
      t.run(fn);
      ASSERT_EQ(t.f.calls_to(kMakeBlaster).size(), 1u);
      EXPECT_EQ(t.f.calls_to(kMakeBlaster)[0].arg(6), kind == 22 ? 0x42u : 0x41u);
      // Kind 22 adds 97 to both starts, so the ground entry gives 423 + 97 = 520 and the air entry
      // 426 + 97 = 523.
      EXPECT_EQ(t.state_changes()[0].state, (fn == kEnter ? 423u : 426u) + (kind == 22 ? 97u : 0u));
    }
  }
}

TEST_F(CopiedBlasterStates, OtherKindsTakeTheFirstKindsStatesAndPassTheCallersWord) {
  for (const u32 fn : {kEnter, kAirEnter}) {
    CopiedBlasterStates t;
    t.plant(fn, {kToGround, kChangeMotionState, kFirstFrame, kMakeBlaster, kReport, kAssert});
    t.f.set_u32(kFighter + 0x2238, 5);
    // Outside strict mode an unknown kind leaves r28 as the caller had it, and that word goes on
    // to the creation as the id. The routine must still restore r28 for its caller, which the last
    // check covers.
    t.f.cpu().regs.gpr[28] = 0x8077ABCD;
    t.run(fn);
    EXPECT_EQ(t.state_changes()[0].state, fn == kEnter ? 423u : 426u);
    EXPECT_EQ(t.f.calls_to(kMakeBlaster)[0].arg(6), 0x8077ABCDu);
    EXPECT_EQ(t.f.cpu().regs.gpr[28], 0x8077ABCDu);
  }
}

TEST_F(CopiedBlasterStates, AirEndStopsInStrictModeOutsideTheTwoKindsWhenItEnds) {
  const std::vector<u32> callees{kBlasterMode, kPickUp, kBlasterPutAway, kFramesLeft, kFall, kSpecialFall};
  // With the default answer no frames are left, so the routine goes on to the fall value, which is
  // where these kinds stop.
  for (const u32 kind : {5u, 0u, 21u, 23u}) {
    CopiedBlasterStates t;
    t.plant(kAirEndAnim, callees);
    t.f.set_u32(kFighter + 0x2238, kind);
    EXPECT_EQ(t.stop_of(kAirEndAnim), kUnset) << kind;
  }
  // 0x80000000 is negative as a signed number, so a test for "greater than zero" in place of "not
  // zero" would fail here.
  for (const u32 left : {1u, 2u, 0x80000000u}) {
    // Frames left (any nonzero answer): the value is never read, nothing stops.
    SCOPED_TRACE(left);
    CopiedBlasterStates t;
    t.plant(kAirEndAnim, callees);
    t.answer(kFramesLeft, left);
    t.f.set_u32(kFighter + 0x2238, 5);
    t.f.cpu().strict = 1;
    t.run(kAirEndAnim);
    EXPECT_TRUE(t.f.calls_to(kFall).empty());
    EXPECT_TRUE(t.f.calls_to(kSpecialFall).empty());
  }
  struct Case {
    u32 kind;
    f64 f31;
    bool falls;
    f64 value;
  };
  // Outside the kinds the caller's f31 decides: equal to the game's zero
  // falls, anything else lands specially with it.
  for (const Case c :
       {Case{1, 0.0, false, 2.0}, Case{22, 0.0, false, 3.0}, Case{5, 0.0, true, 0.0}, Case{5, 7.5, false, 7.5}}) {
    CopiedBlasterStates t;
    t.plant(kAirEndAnim, callees);
    t.f.set_u32(kFighter + 0x2238, c.kind);
    // Both halves of the paired register are set to the same value, so the result does not depend
    // on which half is read.
    t.f.cpu().regs.fpr[31] = {c.f31, c.f31};
    t.run(kAirEndAnim);
    ASSERT_EQ(t.f.calls_to(kFall).size(), c.falls ? 1u : 0u) << c.kind;
    if (!c.falls) {
      const auto land = t.f.calls_to(kSpecialFall)[0];
      EXPECT_EQ(land.farg(2), c.value);
      EXPECT_EQ(land.farg(1), 1.0);
    }
  }
}

TEST_F(CopiedBlasterStates, StateIndexAndFlagOverTheEdgesOfBothKinds) {
  struct Case {
    u32 kind, state, index, flag_bit_set, flag_bit_clear;
  };
  // Each range is tried at its first and last state and one step outside. States 220 to 222 belong
  // to both kinds and give 6 to 8. Where the index is 9 the flag query answers 1 whatever the flag
  // byte holds; otherwise the answer follows one bit.
  const Case cases[] = {
      {1, 422, 9, 1, 1},  {1, 423, 0, 1, 0},  {1, 428, 5, 1, 0},  {1, 429, 9, 1, 1},         {1, 219, 9, 1, 1},
      {1, 220, 6, 1, 0},  {1, 222, 8, 1, 0},  {1, 223, 9, 1, 1},  {22, 519, 9, 1, 1},        {22, 520, 0, 1, 0},
      {22, 525, 5, 1, 0}, {22, 526, 9, 1, 1}, {22, 423, 9, 1, 1}, {22, 220, 6, 1, 0},        {22, 222, 8, 1, 0},
      {1, 520, 9, 1, 1},  {5, 423, 9, 1, 1},  {5, 220, 9, 1, 1},  {0, 0x80000000u, 9, 1, 1}, {1, 0xFFFFFFFFu, 9, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.state));
    f.set_u32(kFighter + 0x2238, c.kind);
    f.set_u32(kFighter + 0x10, c.state);
    run(kStateIndex);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.index);
    // 0xFF has every bit set, while 0xFD lacks just bit 0x02. The two runs together pin the query
    // to that bit.
    f.set_u8(kFighter + 0x2071, 0xFF);
    run(kFlagQuery);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.flag_bit_set);
    f.set_u8(kFighter + 0x2071, 0xFD);
    run(kFlagQuery);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.flag_bit_clear);
  }
  // No GObj, no fighter.
  for (const u32 fn : {kStateIndex, kFlagQuery, kNoBlaster, kHeldQuery}) {
    run(fn, 0);
    // What "nothing there" means differs by query: 9 for the index, 0 for the held projectile, and
    // 1 for the other two.
    const u32 none = fn == kStateIndex ? 9u : fn == kHeldQuery ? 0u : 1u;
    EXPECT_EQ(f.cpu().regs.gpr[3], none) << fn;
    f.set_u32(kGObj + 0x2C, 0);
    run(fn);
    EXPECT_EQ(f.cpu().regs.gpr[3], none) << fn;
    // The link to the fighter is put back, or the next routine would be tried on the broken GObj
    // from the start.
    f.set_u32(kGObj + 0x2C, kFighter);
  }
}

TEST_F(CopiedBlasterStates, HeldProjectileOnlyInTheTwoHoldStates) {
  // The pointer is set for the whole sweep, so the state alone decides the answer: 1 in 436 and
  // 440, and 0 in the eight others.
  f.set_u32(kFighter + 0x22A8, 0x80682000);
  for (u32 state = 434; state <= 443; ++state) {
    f.set_u32(kFighter + 0x10, state);
    run(kHeldQuery);
    EXPECT_EQ(f.cpu().regs.gpr[3], state == 436 || state == 440 ? 1u : 0u) << state;
  }
  // The reverse case: a hold state with an empty pointer must answer 0 as well.
  f.set_u32(kFighter + 0x10, 436);
  f.set_u32(kFighter + 0x22A8, 0);
  run(kHeldQuery);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  f.set_u32(kFighter + 0x22DC, 0);
  run(kNoBlaster);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  // Any nonzero word counts as a blaster, including one that is negative when read as signed.
  f.set_u32(kFighter + 0x22DC, 0x80000000);
  run(kNoBlaster);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
}

}  // namespace
}  // namespace korv::game::ft_puvel_copied_blaster
