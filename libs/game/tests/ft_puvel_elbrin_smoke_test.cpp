// The copying kind's copy of Elbrin's and Aurenz's neutral special on the
// port fixture: the entries with the accessory, the reset, the start, loop
// and release states of both forms, the swaps, the charge effect and the
// early release's damage.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_elbrin_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kJoint0;

constexpr u32 kElbrinData = 0x80690000, kAurenzData = 0x80691000, kAccessory = 0x80692000;
constexpr u32 kAnimReset = 0x8006EBA4, kFramesLeft = 0x8006F238, kSetAccessory = 0x8007E620, kModelScale = 0x8007F694,
              kBone = 0x8007500C, kAttach = 0x8000C2F8, kColour = 0x800BFFD0, kGroundDecel = 0x8007C930,
              kGroundMove = 0x8007CB74, kAirDecel = 0x8007CE94, kFallBasic = 0x8007D4B8, kToAir = 0x8007D5D4,
              kToGround = 0x8007D7FC, kGroundStep = 0x80082708, kAirStep = 0x80081D0C, kGroundPhys = 0x80084F3C,
              kAirPhys = 0x80084EEC, kSpawn = 0x8005FDDC, kToUnsigned = 0x803228C0, kSetDamage = 0x8007ABD0,
              kWait = 0x8008A2BC, kFall = 0x800CC730;
// These belong to the unit itself: the loop test plants the two releases as callees, while the
// last tests run them and the effect callback directly.
constexpr u32 kRelease = 0x8010C148, kAirRelease = 0x8010C1E8, kEffectCb = 0x8010B1F4;

// Sets up both copied kinds so that each expected number can be worked out by hand, then lets a
// test choose the kind with copy. A test plants the callees a function needs, scripts their
// answers, runs the function by address and looks at the recorded calls and the fighter's words.
struct Elbrin : puvel_special_test::PuvelSpecialFixture {
  Elbrin() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialelbrin") {
    f.set_u32(0x80459BD0, kElbrinData);
    f.set_u32(0x80459BF0, kAurenzData);
    // Two different marker values let the entry test tell which kind's data was handed to the
    // accessory routine.
    f.set_u32(kElbrinData + 0x0C, 0xE1B);
    f.set_u32(kAurenzData + 0x0C, 0xA5E);
    f.set_u32(kAccessory + 0x14, 0x02000000);  // no dirty marking wanted
    // Both kinds get the same numbers, so one expectation serves either: a charge limit of 2 * 30
    // = 60 counts, damage 10 plus 3 per full 30 counts, speed divided by 2 and a deceleration of
    // 0.5.
    for (u32 block : {0x35Cu, 0x370u}) {
      f.set_u32(kAttrs + block, 2);
      f.set_u32(kAttrs + block + 4, 10);
      f.set_u32(kAttrs + block + 8, 3);
      attr(block + 0xC, 2.0f);
      attr(block + 0x10, 0.5f);
    }
    // The swaps are expected to pass this frame on to the new state.
    set_field(0x894, 6.0f);
  }
  void copy(u32 kind) { f.set_u32(kFighter + 0x2238, kind); }
};

TEST_F(Elbrin, EntriesDivideTheSpeedAndFitTheAccessory) {
  // Each row gives the entry, the kind, the motion state expected and the marker of that kind's
  // data. The first entry works on the ground speed, the second on the two air speeds.
  for (const auto& [fn, kind, state, desc] :
       {std::tuple{0x8010B2FCu, 18u, 492u, 0xE1Bu}, std::tuple{0x8010B4A0u, 26u, 534u, 0xA5Eu}}) {
    // Recorded calls pile up until cleared, and at(0) below must mean this round's first call.
    f.clear_calls();
    copy(kind);
    plant(fn, {kChangeMotionState, kAnimReset, kSetAccessory, kModelScale, kBone, kAttach});
    stand_in(kSetAccessory, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x20A0, kAccessory); });
    stand_in(kModelScale, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {1.25, 1.25}; });
    set_field(0xEC, 8.0f);
    set_field(0x80, 6.0f);
    set_field(0x84, -3.0f);
    run(fn);
    EXPECT_EQ(state_changes().at(0).state, state);
    EXPECT_EQ(word(0x21EC), 0x8010B2E8u);
    if (fn == 0x8010B2FCu) {
      // 8.0 / 2.0; the air entry instead halves 0x80 from 6.0 to 3.0 and sets 0x84 to 0 whatever
      // it held.
      EXPECT_EQ(field(0xEC), 4.0f);
    } else {
      EXPECT_EQ(field(0x80), 3.0f);
      EXPECT_EQ(field(0x84), 0.0f);
    }
    // Arguments are numbered by PowerPC register, so arg(3) is the first one and arg(4) the
    // second.
    EXPECT_EQ(f.calls_to(kSetAccessory).at(0).arg(4), desc);
    EXPECT_EQ(single(kAccessory + 0x2C), 1.25f);
    EXPECT_EQ(f.calls_to(kBone).at(0).arg(4), 49u);
    EXPECT_EQ(f.calls_to(kAttach).at(0).arg(3), kAccessory);
  }
  // The callback installed at 0x21EC is now run by itself, on nonzero words so that its clearing
  // shows.
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2340, 5);
  run(0x8010B2E8);
  EXPECT_EQ(word(0x2200), 0u);
  EXPECT_EQ(word(0x2340), 0u);
}

TEST_F(Elbrin, StartStatesDecelerateThenEnterTheLoopWithItsColour) {
  for (const auto& [fn, enter, kind, colour] :
       {std::tuple{0x8010B65Cu, 0x8010BC40u, 18u, 99u}, std::tuple{0x8010B6C4u, 0x8010BC90u, 26u, 100u}}) {
    f.clear_calls();
    copy(kind);
    // The loop entry is planted with its own callee first, because the start state calls it and
    // the one state change expected below is made in there.
    plant(enter, {kChangeMotionState});
    plant(fn, {kFramesLeft, enter, kColour}, {enter});
    // No frames left, which is what moves the start state on.
    answer(kFramesLeft, 0);
    run(fn);
    EXPECT_EQ(state_changes().size(), 1u);
    EXPECT_EQ(f.calls_to(kColour).at(0).arg(4), colour);
  }
  for (const auto& [fn, kind, state] : {std::tuple{0x8010BC40u, 18u, 493u}, std::tuple{0x8010BC90u, 26u, 535u}}) {
    f.clear_calls();
    copy(kind);
    plant(fn, {kChangeMotionState});
    run(fn);
    EXPECT_EQ(state_changes().at(0).state, state);
    EXPECT_EQ(state_changes().at(0).flags, 0x3200u);
  }
  plant(0x8010B734, {kGroundDecel, kGroundMove});
  plant(0x8010B78C, {kFallBasic, kAirDecel});
  // Cleared once for both runs, so the expected order covers them together: on the ground
  // deceleration comes before the move, in the air the fall comes before the deceleration.
  f.clear_calls();
  run(0x8010B734);
  run(0x8010B78C);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundDecel, kGroundMove, kFallBasic, kAirDecel}));
  EXPECT_EQ(f.calls_to(kGroundDecel).at(0).farg(1), 0.5);
  EXPECT_EQ(f.calls_to(kAirDecel).at(0).farg(1), 0.5);
  // These four do nothing, so they run without any callee planted and must leave the log empty.
  for (const u32 fn : {0x8010B72Cu, 0x8010B730u, 0x8010BED0u, 0x8010BED4u}) {
    run(fn);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Elbrin, LoopCountsAndEndsByItselfOrOnRelease) {
  copy(18);
  for (const auto& [fn, release] : {std::pair{0x8010B958u, kRelease}, std::pair{0x8010B9C0u, kAirRelease}}) {
    f.clear_calls();
    plant(fn, {release});
    // The first run raises the count to 60, which is not above the limit, and the second to 61,
    // which ends the charge, stores 1 in the flag and calls the release.
    f.set_u32(kFighter + 0x2340, 59);
    run(fn);
    EXPECT_TRUE(f.calls_to(release).empty());
    run(fn);
    EXPECT_EQ(word(0x2340), 61u);
    EXPECT_EQ(word(0x2200), 1u);
    EXPECT_EQ(f.calls_to(release).size(), 1u);
  }
  for (const auto& [fn, release] : {std::pair{0x8010BA28u, kRelease}, std::pair{0x8010BA60u, kAirRelease}}) {
    f.clear_calls();
    plant(fn, {release});
    // With bit 0x200 set the button is still held and nothing happens; once it is clear, the same
    // function releases and leaves the flag at 0.
    f.set_u32(kFighter + 0x65C, 0x200);
    run(fn);
    EXPECT_TRUE(f.calls_to(release).empty());
    f.set_u32(kFighter + 0x65C, 0);
    run(fn);
    EXPECT_EQ(word(0x2200), 0u);
    EXPECT_EQ(f.calls_to(release).size(), 1u);
  }
}

// Each row holds the swap, whether it goes to the air, the state and the flags expected. The air
// state is the ground state plus 4, as in 492 and 496, and both directions of a pair share their
// flags.
TEST_F(Elbrin, SwapsKeepTheFrameWithEachStatesFlags) {
  const std::vector<std::tuple<u32, bool, u32, u32>> swaps{
      {0x8010B868, true, 496, 0x0C4C7084},  {0x8010B8E0, false, 492, 0x0C4C7084}, {0x8010BB50, true, 497, 0x0C4C7A86},
      {0x8010BBC8, false, 493, 0x0C4C7A86}, {0x8010BF90, true, 499, 0x0C4C708E},  {0x8010C06C, false, 495, 0x0C4C708E}};
  copy(18);
  // The release swaps pick their state by this flag; 1 leads to 499 in the air and 495 on the
  // ground.
  f.set_u32(kFighter + 0x2200, 1);
  // With the spawned bit set, a swap puts the effect's callback back at 0x21D4, which is checked
  // after the loop.
  f.set_u8(kFighter + 0x2219, 0x80);
  for (const auto& [fn, air, state, flags] : swaps) {
    f.clear_calls();
    plant(fn, {air ? kToAir : kToGround, kChangeMotionState});
    run(fn);
    EXPECT_EQ(state_changes().at(0).state, state) << std::hex << fn;
    EXPECT_EQ(state_changes().at(0).flags, flags);
    EXPECT_EQ(state_changes().at(0).frame, 6.0);
  }
  EXPECT_EQ(word(0x21D4), 0x8005BA40u);
  for (const auto& [fn, step, swap] :
       {std::tuple{0x8010B7F0u, kGroundStep, 0x8010B868u}, std::tuple{0x8010BAD8u, kGroundStep, 0x8010BB50u},
        std::tuple{0x8010BF18u, kGroundStep, 0x8010BF90u}}) {
    f.clear_calls();
    plant(fn, {step, swap});
    // The ground step answers 0 when the ground is gone, which calls for the swap to the air.
    answer(step, 0);
    run(fn);
    EXPECT_EQ(f.calls_to(swap).size(), 1u);
  }
  for (const auto& [fn, step, swap] :
       {std::tuple{0x8010B82Cu, kAirStep, 0x8010B8E0u}, std::tuple{0x8010BB14u, kAirStep, 0x8010BBC8u},
        std::tuple{0x8010BF54u, kAirStep, 0x8010C06Cu}}) {
    f.clear_calls();
    plant(fn, {step, swap});
    // The air step works the other way round: a nonzero answer means a landing and the swap to the
    // ground.
    answer(step, 1);
    run(fn);
    EXPECT_EQ(f.calls_to(swap).size(), 1u);
  }
  for (const auto& [fn, callee] : {std::pair{0x8010BA98u, kGroundPhys}, std::pair{0x8010BAB8u, kAirPhys},
                                   std::pair{0x8010BED8u, kGroundPhys}, std::pair{0x8010BEF8u, kAirPhys}}) {
    f.clear_calls();
    plant(fn, {callee});
    run(fn);
    EXPECT_EQ(f.calls_to(callee).size(), 1u);
  }
}

TEST_F(Elbrin, ReleaseEntriesAndTheChargeEffect) {
  // The rows mix kind, flag and situation so that each release entry is seen with both kinds and
  // both flag values.
  for (const auto& [fn, kind, flag, state] :
       {std::tuple{kRelease, 18u, 0u, 494u}, std::tuple{kRelease, 26u, 1u, 533u},
        std::tuple{kAirRelease, 18u, 1u, 499u}, std::tuple{kAirRelease, 26u, 0u, 536u}}) {
    f.clear_calls();
    copy(kind);
    f.set_u32(kFighter + 0x2200, flag);
    plant(fn, {kChangeMotionState});
    run(fn);
    EXPECT_EQ(state_changes().at(0).state, state);
    EXPECT_EQ(state_changes().at(0).flags, 0x2000u);
    EXPECT_EQ(state_changes().at(0).frame, 1.0);
    EXPECT_EQ(word(0x21BC), kEffectCb);
  }
  // The effect id is 1204 for kind 18 and 1208 for kind 26, plus 1 in the air.
  for (const auto& [kind, air, id] : {std::tuple{18u, 0u, 1204u}, std::tuple{18u, 1u, 1205u},
                                      std::tuple{26u, 0u, 1208u}, std::tuple{26u, 1u, 1209u}}) {
    f.clear_calls();
    copy(kind);
    f.set_u32(kFighter + 0xE0, air);
    // The callback sets bit 0x80 here when it spawns, so without this reset the later rows would
    // spawn nothing.
    f.set_u8(kFighter + 0x2219, 0);
    plant(kEffectCb, {kSpawn});
    run(kEffectCb);
    EXPECT_EQ(f.calls_to(kSpawn).at(0).arg(3), id);
    EXPECT_EQ(f.calls_to(kSpawn).at(0).arg(5), kJoint0);
    EXPECT_EQ(byte(0x2219), 0x80);
    EXPECT_EQ(word(0x21D8), 0x8005BAC4u);
    // The callback takes itself out after the spawn.
    EXPECT_EQ(word(0x21BC), 0u);
  }
}

TEST_F(Elbrin, EarlyReleaseDamageFollowsTheChargeTime) {
  copy(18);
  // Both forms set the same damage but end differently, the first through kWait and the second
  // through kFall.
  for (const auto& [fn, ending] : {std::pair{0x8010BCE0u, kWait}, std::pair{0x8010BDD8u, kFall}}) {
    f.clear_calls();
    plant(fn, {kToUnsigned, kSetDamage, kFramesLeft, ending});
    // A plain cast is enough, since the only sum converted here is 16.
    stand_in(kToUnsigned, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = u32(cpu.regs.fpr[1].ps0); });
    answer(kFramesLeft, 0);
    // Planted again each round because the end of the round before leaves it at 1.
    f.set_u32(kFighter + 0x2200, 0);
    f.set_u32(kFighter + 0x2340, 65);
    // The third hitbox is inactive, so three calls are expected and sets[2] belongs to the fourth.
    for (u32 n = 0; n < 4; ++n) f.set_u32(kFighter + 0x914 + n * 0x138, n == 2 ? 0u : 1u);
    run(fn);
    const auto sets = f.calls_to(kSetDamage);
    // A fatal check, because the lines below index into the list and would read past its end if it
    // were shorter.
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0].arg(3), kFighter + 0x914);
    EXPECT_EQ(sets[0].arg(4), 16u);  // 10 + 3 * (65 / 30)
    EXPECT_EQ(sets[2].arg(3), kFighter + 0x914 + 3 * 0x138);
    EXPECT_EQ(sets[0].arg(5), kGObj);
    EXPECT_EQ(f.calls_to(ending).size(), 1u);
    // With the flag at 1 the damage is not set again, so the count, which is not cleared in
    // between, stays at 3.
    f.set_u32(kFighter + 0x2200, 1);
    run(fn);
    EXPECT_EQ(f.calls_to(kSetDamage).size(), 3u);
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_elbrin_smoke
