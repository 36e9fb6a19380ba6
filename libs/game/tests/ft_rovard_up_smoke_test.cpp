// Rovard's up special on the port fixture: the entries that arm the catch
// and the one-time set-up, the turn per signal, the drift step, the rise's
// collisions before and after the signal, the catch of a standing and an
// airborne opponent, the release, and the throw state's drift with gravity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_rovard_up_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kCommonData;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Runs the move's guest routines one at a time against a hand-built fighter and checks the calls,
// stores and state changes they leave behind. A callee's return value is chosen with answer(), and
// recorded calls pile up within a test, so many counts below include earlier runs. The routines
// share fighter memory: the word at 0x2200 is the signal, and the byte at 0x2342 keeps flags that
// the signal raises and that later physics and collision runs read. The order of runs inside a
// test therefore matters.
constexpr char kUnit[] = "vantor/ft/kinds/ftRovard/ftrovardspecialhi";

constexpr u32 kThrow1Coll = 0x800E49DC, kSetUp = 0x800E49FC, kHiEnter = 0x800E4A78, kHiAnim = 0x800E4B00;
constexpr u32 kHiIasa = 0x800E4B60, kHiPhys = 0x800E4BF8, kAirHiEnter = 0x800E4CF4, kAirColl = 0x800E4D7C;
constexpr u32 kHiColl = 0x800E4E1C, kAirHiAnim = 0x800E4EE8, kAirHiIasa = 0x800E4F48, kAirHiPhys = 0x800E4FDC;
constexpr u32 kAirHiColl = 0x800E50D8, kCatch = 0x800E5128, kCatchAnim = 0x800E51F8, kCatchIasa = 0x800E5234;
constexpr u32 kCatchPhys = 0x800E5238, kCatchColl = 0x800E523C, kRelease = 0x800E526C, kThrowAnim = 0x800E5310;
constexpr u32 kThrowIasa = 0x800E5384, kThrowPhys = 0x800E5388, kThrowColl = 0x800E54B8, kFollow = 0x800E550C;

constexpr u32 kAnimStep = 0x8006EBA4, kFramesLeft = 0x8006F238, kArm = 0x8007E2D0, kToUnsigned = 0x803228C0;
constexpr u32 kSpecialFall = 0x80096900, kSpecialLanding = 0x800D5CB0, kFacing = 0x8007D9FC, kRotY = 0x80075AF0;
constexpr u32 kDecelQuick = 0x8007D050, kDrift = 0x8007D3A8, kAnimMotion = 0x80085134, kFall = 0x8007D494;
constexpr u32 kLedgeLanding = 0x800822A4, kAirPass = 0x80083B68, kLedgeCheck = 0x80081298, kLedgeCatch = 0x80081370;
constexpr u32 kGroundLost = 0x80082708, kToAir = 0x8007D5D4, kLanded = 0x80081D0C, kAirCatchHit = 0x80082B78;
constexpr u32 kHoldMask = 0x8007E2F4, kStop = 0x8007E2FC, kFollowSetUp = 0x800DB368, kThrowStep = 0x800DE2A8;
constexpr u32 kThrown = 0x800DE7C0, kNoJumps = 0x8007D60C, kFallEnter = 0x800CC730;

// These blocks lie 0x10000 apart, well beyond the largest field offset used here (0x2348), so a
// write to one object cannot land in another.
constexpr u32 kAttrs = 0x80640000, kOppGObj = 0x80650000, kOpp = 0x80660000;

struct RovardUp : ft_state_test::FighterStateFixture {
  RovardUp() {
    f.register_unit(kUnit);
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kOppGObj + 0x2C, kOpp);
    // The caught opponent is reached in two hops: 0x1A58 gives its object, and 0x2C of that object
    // gives kOpp, where the tests set its situation and position.
    f.set_u32(kFighter + 0x1A58, kOppGObj);
  }
};

TEST_F(RovardUp, EntriesArmTheCatchAndSetUpTheMove) {
  for (const u32 fn : {kHiEnter, kAirHiEnter}) plant(fn, {kChangeMotionState, kArm, kAnimStep});
  plant(kSetUp, {kToUnsigned});
  // The five is an arbitrary marker that must turn up again in the store to 0x2204.
  answer(kToUnsigned, 5);
  run(kAirHiEnter);
  run(kHiEnter);
  EXPECT_EQ(state_changes().at(0).state, 354u);
  EXPECT_EQ(state_changes().at(1).state, 353u);
  // The entry runs no set-up itself but leaves kSetUp in the callback slot at 0x21EC, so the test
  // has to call it by hand below.
  EXPECT_EQ(word(0x21EC), 0x800E49FCu);
  const auto arm = f.calls_to(kArm).at(0);
  EXPECT_EQ(arm.arg(3), kFighter);
  EXPECT_EQ(arm.arg(4), 2u);
  EXPECT_EQ(arm.arg(5), kCatch);
  EXPECT_EQ(arm.arg(6), 0u);
  EXPECT_EQ(arm.arg(7), 0x8009CA0Cu);
  // Each byte differs, so the expected store of 04 shows that the low byte is the one taken.
  f.set_u32(kFighter + 0x168, 0x01020304);
  // The upper half is nonzero on purpose: the expected store is ABCD, so the value must be cut to
  // 16 bits.
  f.set_u32(kAttrs + 0x64, 0x0009ABCD);
  f.set_f32(kAttrs + 0x5C, 5.5f);
  // With every bit set, the two separate clears become visible: FF without 0x80 is 7F, and 7F
  // without 0x40 is 3F. Starting from zero, both stores would read 00.
  f.set_u8(kFighter + 0x2342, 0xFF);
  run(kSetUp);
  EXPECT_EQ(f.calls_to(kToUnsigned).at(0).farg(1), 5.5);
  // The comparison covers order and width as well as value: two digits are a byte, four a halfword
  // and eight a word.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"80611968: 04", "80612340: ABCD", "80612200: 00000000", "80612204: 00000005",
                                      "80612344: 00000000", "80612348: 00000000", "80612342: 7F", "80612342: 3F"}));
}

TEST_F(RovardUp, RiseEndTurnDriftAndCollisions) {
  for (const u32 fn : {kHiAnim, kAirHiAnim}) plant(fn, {kFramesLeft, kSpecialFall});
  for (const u32 fn : {kHiIasa, kAirHiIasa}) plant(fn, {kFacing, kRotY});
  for (const u32 fn : {kHiPhys, kAirHiPhys}) plant(fn, {kDecelQuick, kDrift, kAnimMotion});
  plant(kHiColl, {kGroundLost, kToAir, kLedgeLanding, kSpecialLanding, kAirPass, kLedgeCheck, kLedgeCatch});
  // The second list names a callee that really runs instead of being stood in for, which is why
  // the sites inside kAirColl are planted on the next line.
  plant(kAirHiColl, {kGroundLost, kToAir, kAirColl}, {kAirColl});
  plant_sites(kAirColl, {kLedgeLanding, kSpecialLanding, kAirPass, kLedgeCheck, kLedgeCatch});
  f.set_f32(kAttrs + 0x48, 0.5f);
  f.set_f32(kAttrs + 0x4C, 18.0f);
  f.set_f32(kAttrs + 0x58, 0.5f);
  run(kHiAnim);
  run(kAirHiAnim);
  // Index 1 is the airborne run's call, so reading it also proves that the grounded run reached
  // the fall before it.
  const auto fall = f.calls_to(kSpecialFall).at(1);
  EXPECT_EQ(fall.arg(4), 1u);
  EXPECT_EQ(fall.arg(5), 1u);
  EXPECT_EQ(fall.arg(6), 0u);
  EXPECT_EQ(fall.farg(2), 18.0);
  run(kHiIasa);  // no signal
  EXPECT_TRUE(f.calls_to(kFacing).empty());
  f.set_u32(kFighter + 0x2200, 1);
  set_field(0x620, 0.5f);  // at the threshold: no turn
  run(kHiIasa);
  // The signal raises 0x40 even though the stick did not pass the threshold. The collision runs
  // further down depend on this bit.
  EXPECT_EQ(byte(0x2342), 0x40);
  EXPECT_TRUE(f.calls_to(kFacing).empty());
  f.set_u32(kFighter + 0x2200, 1);
  // A negative value beyond the threshold must turn too: the magnitude 0.75 is compared with 0.5,
  // not the signed value.
  set_field(0x620, -0.75f);
  run(kAirHiIasa);
  EXPECT_EQ(f.calls_to(kFacing).size(), 1u);
  // The drift carries over on top of the animation's motion.
  f.set_f32(kAttrs + 0x40, 2.0f);
  f.set_f32(kAttrs + 0x44, 0.5f);
  set_field(0x17C, 4.0f);
  set_field(0x174, 0.25f);
  f.set_f32(kCommonData + 0x258, 0.125f);
  f.set_f32(kFighter + 0x2344, 1.0f);
  f.set_f32(kFighter + 0x2348, 2.0f);
  set_field(0x74, 0.5f);
  set_field(0x78, -0.5f);
  stand_in(kAnimMotion, [](rt::Cpu& cpu) {
    rt::write32(cpu, kFighter + 0x80, 0x3F800000);  // 1.0
    rt::write32(cpu, kFighter + 0x84, 0x40400000);  // 3.0
  });
  run(kHiPhys);
  const auto drift = f.calls_to(kDrift).at(0);
  EXPECT_EQ(f.calls_to(kDecelQuick).at(0).farg(1), 2.0);
  EXPECT_EQ(drift.farg(1), 0.125);
  EXPECT_EQ(drift.farg(2), 0.5);
  EXPECT_EQ(drift.farg(3), 2.0);
  // The velocity at 0x74 and 0x78 is folded into the stored drift, 1.0 + 0.5 = 1.5 and 2.0 - 0.5 =
  // 1.5. That drift then joins the animation's motion, 1.0 + 1.5 = 2.5 and 3.0 + 1.5 = 4.5, and
  // 0x74 is zeroed so it is not counted again.
  EXPECT_EQ(field(0x2344), 1.5f);
  EXPECT_EQ(field(0x2348), 1.5f);
  EXPECT_EQ(field(0x80), 2.5f);
  EXPECT_EQ(field(0x84), 4.5f);
  EXPECT_EQ(field(0x74), 0.0f);
  run(kAirHiPhys);
  // Collisions: on the ground the floor lost only makes it airborne; in the
  // air a landing or a ledge needs the landing bit.
  run(kHiColl);
  EXPECT_EQ(f.calls_to(kToAir).size(), 1u);
  // From here the fighter counts as airborne, which sends the grounded routine down its landing
  // path. The 0x40 raised by the signals above is still set, so the landing is allowed.
  f.set_u32(kFighter + 0xE0, 1);
  answer(kLedgeLanding, 1);
  run(kHiColl);
  EXPECT_EQ(f.calls_to(kSpecialLanding).at(0).farg(1), 18.0);
  // The landing answer stays 1 while the bit goes away, so the bit alone decides that the routine
  // falls back to kAirPass.
  f.set_u8(kFighter + 0x2342, 0);
  run(kAirHiColl);
  EXPECT_EQ(f.calls_to(kAirPass).size(), 1u);
  answer(kLedgeLanding, 0);
  run(kAirHiColl);
  // This has to be checked before the bit is raised again, since calls accumulate. Without the bit
  // the ledge is not even asked about.
  EXPECT_TRUE(f.calls_to(kLedgeCheck).empty());
  f.set_u8(kFighter + 0x2342, 0x40);
  answer(kLedgeCheck, 1);
  run(kAirHiColl);
  EXPECT_EQ(f.calls_to(kLedgeCatch).size(), 1u);
}

TEST_F(RovardUp, CatchHoldReleaseAndThrowState) {
  plant(kCatch, {kChangeMotionState, kHoldMask, kStop, kFollowSetUp});
  // kRelease really runs from here, so the state change and throw calls checked after kCatchAnim
  // come through it.
  plant(kCatchAnim, {kFramesLeft, kRelease}, {kRelease});
  plant_sites(kRelease, {kChangeMotionState, kHoldMask, kThrowStep, kThrown});
  stand_in(kThrowStep);
  stand_in(kThrown);
  plant(kCatchColl, {kAirPass});
  plant(kThrowAnim, {kFramesLeft, kFallEnter, kNoJumps});
  // kAnimMotion is listed twice, at positions 0 and 3. The checks below use the return address to
  // tell which of the two sites made the call.
  plant(kThrowPhys, {kAnimMotion, kDecelQuick, kDrift, kAnimMotion, kFall});
  plant(kThrowColl, {kLanded, kSpecialLanding});
  plant(kThrow1Coll, {kAirCatchHit});
  f.set_u32(kOpp + 0xE0, 1);
  run(kCatch);  // an airborne opponent
  EXPECT_EQ(state_changes().at(0).state, 355u);
  EXPECT_EQ(state_changes()[0].flags, 2u);
  EXPECT_EQ(f.calls_to(kHoldMask).at(0).arg(4), 0x1FFu);
  EXPECT_EQ(byte(0x2222), 0x20);
  // An airborne opponent leaves the callback slot empty, whereas the standing one below gets
  // kFollow there.
  EXPECT_EQ(word(0x21BC), 0u);
  run(kCatchColl);
  EXPECT_EQ(f.calls_to(kAirPass).size(), 1u);
  f.set_u32(kOpp + 0xE0, 0);
  run(kCatch);  // a standing one
  EXPECT_EQ(f.calls_to(kFollowSetUp).at(0).arg(3), kOpp);
  EXPECT_EQ(f.calls_to(kFollowSetUp)[0].arg(4), kFighter);
  EXPECT_EQ(byte(0x221B), 0x01);
  EXPECT_EQ(word(0x21BC), 0x800E550Cu);
  run(kCatchColl);
  // The count is unchanged from the airborne case, so holding a standing opponent skips the
  // fighter's own collision pass.
  EXPECT_EQ(f.calls_to(kAirPass).size(), 1u);
  f.set_f32(kOpp + 0xB0, 1.0f);
  f.set_f32(kOpp + 0xB4, 2.0f);
  f.set_f32(kOpp + 0xB8, 3.0f);
  // The three coordinates differ, so the 2.0 read back from 0xB4 must have come from the same slot
  // of the opponent.
  run(kFollow);
  EXPECT_EQ(field(0xB4), 2.0f);
  run(kCatchIasa);
  run(kCatchPhys);
  run(kCatchAnim);
  EXPECT_EQ(state_changes().back().state, 356u);
  EXPECT_EQ(state_changes().back().flags, 0x80002u);
  EXPECT_EQ(f.calls_to(kThrowStep).at(0).arg(4), kOppGObj);
  EXPECT_EQ(f.calls_to(kThrown).at(0).arg(3), kOppGObj);
  EXPECT_EQ(f.calls_to(kThrown)[0].arg(4), 0u);
  run(kThrowIasa);
  f.set_u32(kFighter + 0x2200, 1);
  run(kThrowAnim);
  EXPECT_EQ(f.calls_to(kNoJumps).size(), 1u);
  // The signal turns into the 0x80 flag, and the next physics run relies on it to take the branch
  // with gravity.
  EXPECT_EQ(byte(0x2342) & 0x80, 0x80);
  run(kThrowPhys);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  EXPECT_EQ(f.calls_to(kAnimMotion).at(0).lr, site(kThrowPhys, 3));
  f.set_u8(kFighter + 0x2342, 0);
  run(kThrowPhys);
  EXPECT_EQ(f.calls_to(kAnimMotion).at(1).lr, site(kThrowPhys, 0));
  // A landing result counts whenever it is nonzero. The last value has just the sign bit set and
  // would be missed by a test for one or for a positive number.
  for (const u32 landed : {1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(landed);
    f.clear_calls();
    answer(kLanded, landed);
    run(kThrowColl);
    EXPECT_EQ(f.calls_to(kSpecialLanding).size(), 1u);
  }
  answer(kLanded, 0);
  run(kThrowColl);
  // The one call left over from the loop's last pass is still recorded, so a count of one means
  // that a zero answer added none.
  EXPECT_EQ(f.calls_to(kSpecialLanding).size(), 1u);
  run(kThrow1Coll);
  EXPECT_EQ(f.calls_to(kAirCatchHit).at(0).arg(3), kGObj);
}

}  // namespace
}  // namespace korv::game::ft_rovard_up_smoke
