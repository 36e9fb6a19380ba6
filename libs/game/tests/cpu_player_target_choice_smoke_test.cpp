// The CPU player's choices of a fighter from the fighter list: the main
// path of each, the empty list, the held target and the ranking passes.
#include <gtest/gtest.h>

#include <cmath>

#include "cpu_player_fixture.h"
#include "ppc/fp_arith.h"
#include "rt/access.h"

namespace korv::game::cpu_player_target_choice_smoke {
namespace {

using cpu_player_fixture::CpuWorld;
namespace w = cpu_player_fixture;

constexpr u32 kNearestOtherFighter = 0x800A4A40;
constexpr u32 kNearestOpponent = 0x800A4BEC;
constexpr u32 kNearestOpponentToPoint = 0x800A4E8C;
constexpr u32 kNearestAvailableOpponent = 0x800A50D4;
constexpr u32 kRankedTarget = 0x800A53DC;
constexpr u32 kAdmittedTarget = 0x800A5CE0;

// A fighter whose hold is running has bit 0x80 set in this byte, and the other bits belong to
// something else: the hold test starts from 0x01 and expects 0x81, then 0x01 again.
constexpr u32 kHeldFlags = 0x1B81;
constexpr u32 kHoldCount = 0x1AB8;
constexpr u32 kHeldTarget = 0x1AD0;

// Every walk registered at its address gives the nearer of two opponents,
// skips the fighter itself and one beyond the blast zones, and leaves r1 as
// it found it.
TEST(CpuPlayerTargetChoice, EachWalkTakesTheNearestEligibleFighter) {
  // A fresh world for each address keeps a hold taken by one walk from deciding the result of the
  // next.
  for (const u32 fn : {kNearestOtherFighter, kNearestOpponent, kNearestAvailableOpponent, kAdmittedTarget}) {
    CpuWorld world;
    world.plant_calls(kAdmittedTarget, {w::kLeavesAlone, w::kIsDead, w::kIsAlly, w::kBlastLeft, w::kBlastRight,
                                        w::kBlastBottom, w::kBlastTop, w::kSqrtf, w::kSqrtf});
    // The nearer opponent is added last, so taking the first eligible entry of the list would give
    // the wrong answer. Squared distances from the origin are 900 for far and 10 * 10 + 5 * 5 =
    // 125 for near.
    const u32 own = world.add_fighter(0.0f, 0.0f);
    const u32 far = world.add_fighter(30.0f, 0.0f);
    const u32 beyond = world.add_fighter(95.0f, 0.0f);  // past right - margin
    const u32 near = world.add_fighter(-10.0f, 5.0f);
    // The fighter itself does not get this bit, while the one beyond the blast zones does, so it
    // is position and not admission that rules that one out.
    for (const u32 r : {far, beyond, near}) world.f.set_u8(r + 0x221D, 0x02);  // admitted
    const u32 sp = world.f.cpu().regs.gpr[1];
    EXPECT_EQ(world.choose(fn, own), near) << std::hex << fn;
    EXPECT_EQ(world.f.cpu().regs.gpr[1], sp);
    // A null fighter address must give no choice.
    EXPECT_EQ(world.choose(fn, 0), 0u);
  }
}

TEST(CpuPlayerTargetChoice, TakingATargetHoldsItForARandomCount) {
  CpuWorld world;
  // The two factors and the random value fix the hold length: 3 * 0.75 = 2.25, times 3 is 6.75,
  // times 7 is 47.25, which truncates to a count of 47.
  world.f.set_f32(w::kHoldFactor1, 3.0f);
  world.f.set_f32(w::kHoldFactor2, 7.0f);
  world.random = 0.75;
  const u32 own = world.add_fighter(0.0f, 0.0f);
  const u32 a = world.add_fighter(20.0f, 0.0f);
  const u32 b = world.add_fighter(10.0f, 0.0f);
  // The low bit is set beforehand to show that taking a hold adds 0x80 and leaves the neighbouring
  // bit as it was.
  world.f.set_u8(own + kHeldFlags, 0x01);
  EXPECT_EQ(world.choose(kNearestOpponent, own), b);
  EXPECT_EQ(rt::read8(world.f.cpu(), own + kHeldFlags), 0x81);
  EXPECT_EQ(rt::read32(world.f.cpu(), own + kHoldCount), u32(std::trunc(7.0 * (3.0 * (3.0 * 0.75)))));
  EXPECT_EQ(rt::read32(world.f.cpu(), own + kHeldTarget), b);

  // While held, the held target comes back though another is nearer.
  world.f.set_u32(own + kHeldTarget, a);
  // Here a is 20 away and b only 10, so a fresh walk would return b; getting a back proves that
  // the held field was used.
  EXPECT_EQ(world.choose(kNearestOpponent, own), a);
  // A held target that is no longer eligible ends the hold with no choice.
  world.dead.insert(world.gobj_of(a));
  // Fighter b is still alive and eligible, yet the call that ends the hold returns 0 and does not
  // fall through to a new walk.
  EXPECT_EQ(world.choose(kNearestOpponent, own), 0u);
  EXPECT_EQ(rt::read8(world.f.cpu(), own + kHeldFlags), 0x01);
  // Ending the hold clears the 0x80 bit alone. The old address stays in the field, so the field
  // means nothing unless that bit is set.
  EXPECT_EQ(rt::read32(world.f.cpu(), own + kHeldTarget), a);
}

TEST(CpuPlayerTargetChoice, AnAllyIsSkippedOnlyByTheOpponentChoices) {
  for (const u32 fn : {kNearestOtherFighter, kNearestOpponent, kNearestAvailableOpponent}) {
    CpuWorld world;
    const u32 own = world.add_fighter(0.0f, 0.0f);
    const u32 far = world.add_fighter(30.0f, 0.0f);
    const u32 ally = world.add_fighter(5.0f, 0.0f);
    world.allies.insert(ally);
    // The ally stands at 5 and the opponent at 30, so distance alone would pick the ally; a result
    // of far means the ally was skipped.
    EXPECT_EQ(world.choose(fn, own), fn == kNearestOtherFighter ? ally : far) << std::hex << fn;
  }
}

TEST(CpuPlayerTargetChoice, FromAPointTheDistanceIsThreeDimensional) {
  CpuWorld world;
  constexpr u32 kPoint = 0x80450000;
  world.f.set_f32(kPoint, 40.0f);
  world.f.set_f32(kPoint + 4, 0.0f);
  world.f.set_f32(kPoint + 8, 0.0f);
  const u32 own = world.add_fighter(0.0f, 0.0f);
  // This fighter matches the point in x and y but lies 50 away in z. Measured in two dimensions
  // its distance would be 0 and it would win over beside, which is 20 away.
  const u32 deep = world.add_fighter(40.0f, 0.0f, 50.0f);
  const u32 beside = world.add_fighter(20.0f, 0.0f, 0.0f);
  EXPECT_NE(deep, beside);
  EXPECT_EQ(world.choose(kNearestOpponentToPoint, own, kPoint), beside);
}

TEST(CpuPlayerTargetChoice, AListOfOnlyTheFighterGivesNone) {
  for (const u32 fn :
       {kNearestOtherFighter, kNearestOpponent, kNearestOpponentToPoint, kNearestAvailableOpponent, kAdmittedTarget}) {
    CpuWorld world;
    // With no other fighter in the list, this is the one call planted for the admitted choice.
    world.plant_calls(kAdmittedTarget, {w::kLeavesAlone});
    const u32 own = world.add_fighter(0.0f, 0.0f);
    // The hold bit is set while no held target is written, so a hold without a target must also
    // end in no choice.
    world.f.set_u8(own + kHeldFlags, 0x80);
    EXPECT_EQ(world.choose(fn, own, 0x80450000), 0u) << std::hex << fn;
  }
}

// The ranked choice: people first when the preference asks, then the
// smallest match byte, then the nearest.
TEST(CpuPlayerTargetChoice, RankedChoicePrefersPeopleThenTheSmallestByte) {
  const auto world_with = [](CpuWorld& world) {
    // The planted calls form two passes. The first contains the slot type call that tells people
    // from CPU players; the second repeats the same sequence without it, ranking fighters of
    // either sort.
    world.plant_calls(kRankedTarget,
                      {w::kBlastLeft, w::kBlastRight, w::kBlastBottom, w::kBlastTop, w::kIsAlly, w::kLeavesAlone,
                       w::kIsDead, w::kPlayerSlotType, w::kMatchByte, w::kSqrtf, w::kMatchByte, w::kSqrtf,
                       w::kBlastLeft, w::kBlastRight, w::kBlastBottom, w::kBlastTop, w::kIsAlly, w::kLeavesAlone,
                       w::kIsDead, w::kMatchByte, w::kSqrtf, w::kMatchByte, w::kSqrtf});
  };
  {
    CpuWorld world;
    world_with(world);
    const u32 own = world.add_fighter(0.0f, 0.0f);
    const u32 person = world.add_fighter(40.0f, 0.0f);
    const u32 cpu_near = world.add_fighter(5.0f, 0.0f);
    // Slots follow the order of adding, so slot 2 is cpu_near, after own in 0 and person in 1.
    world.cpu_slots.insert(2);
    // Bit 0x08 asks for people first, so the person at 40 beats the CPU player at 5. With the bit
    // cleared below, the nearer one wins.
    world.f.set_u8(own + 0x1B82, 0x08);
    EXPECT_EQ(world.choose(kRankedTarget, own), person);
    world.f.set_u8(own + 0x1B82, 0x00);
    EXPECT_EQ(world.choose(kRankedTarget, own), cpu_near);
  }
  {
    CpuWorld world;
    world_with(world);
    const u32 own = world.add_fighter(0.0f, 0.0f);
    const u32 near = world.add_fighter(5.0f, 0.0f);
    const u32 low_byte = world.add_fighter(50.0f, 0.0f);
    // Match bytes are keyed by the fighter's gobj, not by its own address. A byte of 1 at distance
    // 50 must beat a byte of 3 at distance 5, so distance merely breaks ties.
    world.match_bytes[world.gobj_of(near)] = 3;
    world.match_bytes[world.gobj_of(low_byte)] = 1;
    EXPECT_EQ(world.choose(kRankedTarget, own), low_byte);
  }
}

TEST(CpuPlayerTargetChoice, AnExcludedFighterChoosesNoAdmittedTarget) {
  CpuWorld world;
  const u32 own = world.add_fighter(0.0f, 0.0f);
  const u32 other = world.add_fighter(5.0f, 0.0f);
  // The other fighter is near and admitted, which leaves the nonzero word at 0x2164 of the
  // choosing fighter as the reason for getting none.
  world.f.set_u8(other + 0x221D, 0x02);
  world.f.set_u32(own + 0x2164, 1);
  EXPECT_EQ(world.choose(kAdmittedTarget, own), 0u);
  // The exclusion is tested before anything else is called, so no call may be recorded.
  EXPECT_TRUE(world.f.calls().empty());
}

}  // namespace
}  // namespace korv::game::cpu_player_target_choice_smoke
