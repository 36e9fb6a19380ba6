// The first boss kind's attacks and the fighters it holds on the port
// fixture: the finger beam's launch and end, the finger gun's aiming and
// firing cycles, the back crush's squash and easing, the cancel's release,
// the squeeze's throw, the tag entries' partner and the capture entry.
#include <gtest/gtest.h>

#include <bit>

#include "fighter_state_fixture.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::boss_vastrum_attacks_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
constexpr u32 kChangeState = ft_state_test::kChangeMotionState;
constexpr u32 kAnimStep = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238;
constexpr u32 kPercent = 0x80087120;
constexpr u32 kSetRate = 0x8006F190;

// Each block gets its own address range, so a pointer or store that lands in the wrong one shows
// up in the checks.
constexpr u32 kKindData = 0x80630000;
constexpr u32 kAttributes = 0x80631000;
constexpr u32 kParts = 0x80632000;
constexpr u32 kHeld = 0x80640000;
constexpr u32 kHeldFighter = 0x80650000;
constexpr u32 kJoint = 0x80660000;
constexpr u32 kPartner = 0x80670000;

// Builds the object graph these attacks walk: fighter to kind data to attributes, fighter to the
// parts table, and the boss object to its root joint. The held object and its fighter point at
// each other, so a member can start from either one.
struct VastrumAttacks : ft_state_test::FighterStateFixture {
  VastrumAttacks() {
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kAttributes);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kHeld + 0x2C, kHeldFighter);
    f.set_u32(kHeldFighter, kHeld);
    f.set_u32(kGObj + 0x28, kJoint);
  }
  // Two setters because the block mixes floats and integers. Storing 25 with the float setter
  // would leave the bits of 25.0f, which an integer load reads as a huge number.
  void attribute(u32 offset, f32 v) { f.set_f32(kAttributes + offset, v); }
  void attribute_word(u32 offset, u32 v) { f.set_u32(kAttributes + offset, v); }
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
};

constexpr u32 kBeamSpawner = 0x80152E28;
constexpr u32 kJointPosition = 0x8000B1CC;
constexpr u32 kBeamItem = 0x802F0340;
constexpr u32 kSoundStart = 0x800237A8;

// The flag at 0x2200 arms the spawner. One run with it set makes every call and clears it, and a
// second run must then do nothing.
TEST_F(VastrumAttacks, FingerBeamSpawnerLaunchesFourBeamsThenThreeSoundsOnce) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumfingerbeam");
  // The planted list is the expected sequence: a joint position before each of the four beams,
  // then the three sounds.
  plant(kBeamSpawner, {kJointPosition, kBeamItem, kJointPosition, kBeamItem, kJointPosition, kBeamItem, kJointPosition,
                       kBeamItem, kSoundStart, kSoundStart, kSoundStart});
  // Indices into the parts table, whose entries are 16 bytes: part 11 is read at kParts + 0xB0.
  // Each entry gets a different joint pointer so that a mix-up would show.
  const u32 tips[] = {11, 16, 21, 26};
  for (u32 i = 0; i < 4; ++i) f.set_u32(kParts + 16 * tips[i], 0x80700000 + i);
  // The returned item is built from the part index in r6, so the four words at 0x2374 can be
  // traced to their own beams: part 11 gives 0x8080000B.
  stand_in(kBeamItem, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80800000 + cpu.regs.gpr[6]; });
  // Turns the sound number into a small handle, 320004 into 4, so the stored words 4, 5 and 6
  // prove that the returned handles were kept and not the numbers passed in.
  stand_in(kSoundStart, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] - 320000; });
  set_field(0x2C, -1.0f);
  set_word(0x2200, 1);
  run(kBeamSpawner);
  const auto beams = f.calls_to(kBeamItem);
  ASSERT_EQ(beams.size(), 4u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(f.calls_to(kJointPosition)[i].arg(3), 0x80700000 + i);
    EXPECT_EQ(f.calls_to(kJointPosition)[i].arg(4), 0u);
    // Both point arguments of the beam are the same address, the buffer that the joint position
    // call was told to fill.
    EXPECT_EQ(beams[i].arg(4), beams[i].arg(5));
    EXPECT_EQ(beams[i].arg(4), f.calls_to(kJointPosition)[i].arg(5));
    EXPECT_EQ(beams[i].arg(6), tips[i]);
    EXPECT_EQ(beams[i].arg(7), 125u);
    EXPECT_EQ(beams[i].farg(1), -1.0);
    EXPECT_EQ(word(0x2374 + 4 * i), 0x80800000 + tips[i]);
  }
  const auto sounds = f.calls_to(kSoundStart);
  ASSERT_EQ(sounds.size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(sounds[i].arg(3), 320004 + i);
    EXPECT_EQ(sounds[i].arg(4), 127u);
    EXPECT_EQ(sounds[i].arg(5), 64u);
    EXPECT_EQ(word(0x2368 + 4 * i), 4 + i);
  }
  EXPECT_EQ(word(0x2200), 0u);
  f.clear_calls();
  run(kBeamSpawner);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(VastrumAttacks, FingerBeamLoopEndStopsTheSoundsAndSignalsTheBeams) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumfingerbeam");
  constexpr u32 kLoopAnim = 0x80152D44, kEnd = 0x80152F80, kStop = 0x800236B8, kSignal = 0x802F046C;
  // The end function is named again in the third list and its own calls are planted next, because
  // the state change and the three stops checked below come out of it.
  plant(kLoopAnim, {kFramesLeft, kEnd, kSignal, kSignal, kSignal, kSignal}, {kEnd});
  plant(kEnd, {kChangeState, kAnimStep, kStop, kStop, kStop});
  for (u32 i = 0; i < 3; ++i) set_word(0x2368 + 4 * i, 7 + i);
  // Slot 2 is left empty on purpose: the loop makes its signal call for that slot too, with 0 as
  // the argument, so four calls are expected.
  for (u32 i = 0; i < 4; ++i) set_word(0x2374 + 4 * i, i == 2 ? 0 : 0x80900000 + i);
  run(kLoopAnim);
  ASSERT_EQ(state_changes().size(), 1u);
  EXPECT_EQ(state_changes()[0].state, 363u);
  ASSERT_EQ(f.calls_to(kStop).size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(f.calls_to(kStop)[i].arg(3), 7 + i);
    // Sound slots are emptied to all ones while beam slots are emptied to 0. The two marks must
    // not be swapped.
    EXPECT_EQ(word(0x2368 + 4 * i), 0xFFFFFFFFu);
  }
  ASSERT_EQ(f.calls_to(kSignal).size(), 4u);
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(f.calls_to(kSignal)[i].arg(3), i == 2 ? 0 : 0x80900000 + i);
    EXPECT_EQ(word(0x2374 + 4 * i), 0u);
  }
}

TEST_F(VastrumAttacks, FingerGunAimsForARandomTimeThenFiresMoreCyclesAboveTheThreshold) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumfingergun");
  constexpr u32 kStart = 0x801530A4, kRandom = 0x80380580, kAimAnim = 0x80153160, kFire = 0x801533CC;
  plant(kStart, {kChangeState, kAnimStep, kRandom});
  // The span is 15.75 - 10 = 5.75, cut to 5 for the random call. The answer 3 is added to the
  // minimum, which makes an aiming time of 13.
  attribute(0xE4, 10.0f);
  attribute(0xE8, 15.75f);  // 5.75 truncated: 5
  answer(kRandom, 3);
  // A leftover count that the start has to clear.
  set_word(0x2208, 9);
  run(kStart);
  EXPECT_EQ(state_changes().back().state, 364u);
  EXPECT_EQ(f.calls_to(kRandom)[0].arg(3), 5u);
  EXPECT_EQ(field(0x2390), 13.0f);
  EXPECT_EQ(word(0x2208), 0u);

  plant(kAimAnim, {kFramesLeft, kFire, kPercent}, {kFire});
  plant(kFire, {kChangeState, kAnimStep, kPercent, kSetRate});
  attribute_word(0xEC, 50);
  attribute_word(0xF0, 4);
  attribute(0xF4, 1.5f);
  // 51 is above the threshold of 50, so firing takes the cycle count 4 from 0xF0 and the rate 1.5
  // from 0xF4.
  answer(kPercent, 51);
  // Half a frame left: one step brings it to -0.5, below zero, so the same run goes on to fire.
  set_field(0x2390, 0.5f);
  // Firing must stop the sideways motion, so the velocity starts at a nonzero value.
  set_field(0x80, 3.0f);
  run(kAimAnim);
  EXPECT_EQ(field(0x2390), -0.5f);
  EXPECT_EQ(state_changes().back().state, 365u);
  ASSERT_EQ(f.calls_to(kSetRate).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetRate)[0].farg(1), 1.5);
  EXPECT_EQ(field(0x80), 0.0f);
  EXPECT_EQ(word(0x21BC), 0x801535B0u);
  EXPECT_EQ(word(0x2394), 4u);
  EXPECT_EQ(word(0x2208), 0u);
}

TEST_F(VastrumAttacks, FingerGunAimingCountsOnlyToZeroAndAtTheThresholdFiresOneCycle) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumfingergun");
  constexpr u32 kAimAnim = 0x80153160, kFire = 0x801533CC;
  plant(kAimAnim, {kFramesLeft, kFire, kPercent}, {kFire});
  plant(kFire, {kChangeState, kAnimStep, kPercent, kSetRate});
  attribute_word(0xEC, 50);
  // Exactly at the threshold: the comparison is strict, so 50 gives one cycle and no rate change.
  answer(kPercent, 50);
  // The timer reaches exactly 0 in the first run, which is not yet past the end: no state change
  // happens and 0x2208 goes up to 1. The second run fires.
  set_field(0x2390, 1.0f);
  run(kAimAnim);
  EXPECT_EQ(field(0x2390), 0.0f);
  EXPECT_TRUE(state_changes().empty());
  EXPECT_EQ(word(0x2208), 1u);
  run(kAimAnim);
  EXPECT_EQ(state_changes().back().state, 365u);
  EXPECT_TRUE(f.calls_to(kSetRate).empty());
  EXPECT_EQ(word(0x2394), 1u);
}

TEST_F(VastrumAttacks, BulletLeavesFromTheJointWithTheMuzzleAsItsSecondPoint) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumfingergun");
  constexpr u32 kShot = 0x8015364C, kBullet = 0x802F0AE0;
  plant(kShot, {kJointPosition, kPercent, kBullet});
  // Places the joint at (1, 2, 3) through the output pointer in r5. Three different values make a
  // swapped component visible.
  stand_in(kJointPosition, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[5], bits(1.0f));
    rt::write32(cpu, cpu.regs.gpr[5] + 4, bits(2.0f));
    rt::write32(cpu, cpu.regs.gpr[5] + 8, bits(3.0f));
  });
  attribute_word(0xEC, 10);
  answer(kPercent, 90);
  attribute(0xD4, 7.0f);
  attribute(0xD8, -8.0f);
  set_field(0x2C, -1.0f);
  f.cpu().regs.gpr[4] = 0x80700010;
  // The two float arguments offset the joint: x is 1 + 0.25 = 1.25 and y is 2 + 0.5 = 2.5. Both
  // halves of each register are filled because a PowerPC float register here holds a pair.
  f.cpu().regs.fpr[1] = {0.25, 0.25};
  f.cpu().regs.fpr[2] = {0.5, 0.5};
  run(kShot);
  const auto shot = f.calls_to(kBullet);
  ASSERT_EQ(shot.size(), 1u);
  EXPECT_EQ(f.calls_to(kJointPosition)[0].arg(3), 0x80700010u);
  EXPECT_EQ(single(shot[0].arg(4)), 1.25f);
  EXPECT_EQ(single(shot[0].arg(4) + 4), 2.5f);
  // The second point is the joint itself without the offset, so the member needs separate storage
  // for the two points.
  EXPECT_EQ(single(shot[0].arg(5)), 1.0f);
  EXPECT_EQ(single(shot[0].arg(5) + 8), 3.0f);
  EXPECT_EQ(shot[0].arg(6), 126u);
  EXPECT_EQ(shot[0].arg(7), 1u);
  EXPECT_EQ(shot[0].farg(1), -1.0);
  EXPECT_EQ(shot[0].farg(2), 7.0);
  EXPECT_EQ(shot[0].farg(3), -8.0);
}

TEST_F(VastrumAttacks, BackCrushSquashesTheRootJointAndEasesItBack) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackcrush0");
  constexpr u32 kEntry = 0x80153D2C, kAnim = 0x80153F8C, kNearest = 0x8015C208, kDirty = 0x803732E8;
  plant(kEntry, {kChangeState, kAnimStep, kNearest, kDirty, kDirty});
  // Writes x alone. The height does not come from this call but from the attribute at 0x70.
  stand_in(kNearest, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], bits(-40.0f)); });
  // Integer attributes that the entry converts: 25 becomes the height 25.0 and 3 becomes 3.0 at
  // 0x2340.
  attribute_word(0x70, 25);
  attribute_word(0x74, 3);
  attribute(0x78, 0.5f);
  attribute_word(0x7C, 2);
  // Unequal scales, so that the steps back differ for each axis.
  f.set_f32(kJoint + 0x2C, 1.0f);
  f.set_f32(kJoint + 0x30, 2.0f);
  f.set_f32(kJoint + 0x34, 4.0f);
  run(kEntry);
  EXPECT_EQ(state_changes().back().state, 371u);
  EXPECT_EQ(field(0xB0), -40.0f);
  EXPECT_EQ(field(0xB4), 25.0f);
  EXPECT_EQ(field(0x2340), 3.0f);
  EXPECT_EQ(word(0x23B0), 2u);
  EXPECT_EQ(field(0x23A8), 2.0f);
  // The step is the gap to the old scale divided by the 2 easing frames: x gets (1 - 0.5) / 2 =
  // 0.25 and z gets (4 - 0.5) / 2 = 1.75.
  EXPECT_EQ(field(0x2398), 0.25f);
  EXPECT_EQ(field(0x23A0), 1.75f);
  EXPECT_EQ(single(kJoint + 0x2C), 0.5f);
  // The squash sets the scale to 0.5 outright; multiplying would have left 4 * 0.5 = 2 here.
  EXPECT_EQ(single(kJoint + 0x34), 0.5f);
  EXPECT_EQ(word(0x2200), 1u);

  plant(kAnim, {kDirty, kDirty, kFramesLeft});
  // Frames remain, so the runs below exercise the easing without the end of the animation.
  answer(kFramesLeft, 1);
  // x climbs 0.5, 0.75, 1.0 and then stays: the third run shows that easing ends after its two
  // frames and does not overshoot.
  for (const f32 x : {0.75f, 1.0f, 1.0f}) {
    run(kAnim);
    EXPECT_EQ(single(kJoint + 0x2C), x);
  }
  // z arrives in the same two frames: 0.5 + 2 * 1.75 = 4.
  EXPECT_EQ(single(kJoint + 0x34), 4.0f);
  EXPECT_EQ(word(0x2200), 0u);
}

TEST_F(VastrumAttacks, CancelLetsTheHeldFighterGoOnceTheDelayRunsOut) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackdisappear");
  constexpr u32 kAnim = 0x801548D8, kRelease = 0x80155D1C, kWait = 0x80151018;
  plant(kAnim, {kRelease, kFramesLeft, kWait});
  answer(kFramesLeft, 1);
  set_word(0x1A58, kHeld);
  set_word(0x2200, 1);
  set_word(0x2360, 1);
  // A delay of 2 survives the first run and runs out in the second, which is where the release is
  // expected.
  set_field(0x2364, 2.0f);
  run(kAnim);
  EXPECT_TRUE(f.calls_to(kRelease).empty());
  run(kAnim);
  ASSERT_EQ(f.calls_to(kRelease).size(), 1u);
  EXPECT_EQ(f.calls_to(kRelease)[0].arg(3), kHeld);
  EXPECT_EQ(word(0x2360), 0u);
  EXPECT_EQ(word(0x2200), 0u);
  run(kAnim);
  // Calls add up across the runs here, so a count still at 1 means the third run did not release
  // the fighter again.
  EXPECT_EQ(f.calls_to(kRelease).size(), 1u);
  EXPECT_TRUE(f.calls_to(kWait).empty());
}

TEST_F(VastrumAttacks, ThrowReleasesTurnsAndLaunchesTheHeldFighter) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumsqueezing");
  constexpr u32 kAnim = 0x80154ED8, kThrown = 0x80155D6C, kMask = 0x8007E2F4, kThrow = 0x800DE2A8, kKnock = 0x800DE7C0,
                kWait = 0x80151018;
  // The order matters: the held fighter enters its thrown state before the throw and the knockback
  // are applied to it.
  plant(kAnim, {kThrown, kMask, kThrow, kKnock, kFramesLeft, kWait});
  set_word(0x1A58, kHeld);
  set_word(0x2200, 1);
  set_word(0x2360, 1);
  // The held fighter's value at 0x1844 starts positive, and the throw has to flip its sign.
  f.set_f32(kHeldFighter + 0x1844, 1.0f);
  run(kAnim);
  EXPECT_EQ(f.calls_to(kThrown)[0].arg(3), kHeld);
  EXPECT_EQ(f.calls_to(kThrown)[0].arg(4), 330u);
  EXPECT_EQ(f.calls_to(kMask)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kMask)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(kThrow)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kThrow)[0].arg(4), kHeld);
  EXPECT_EQ(single(kHeldFighter + 0x1844), -1.0f);
  EXPECT_EQ(f.calls_to(kKnock)[0].arg(3), kHeld);
  EXPECT_EQ(word(0x2360), 0u);
  EXPECT_EQ(f.calls_to(kWait).size(), 1u);  // the animation ended too
}

TEST_F(VastrumAttacks, TagEntryRecordsABusyPartnerWithoutPullingItIn) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumtagcrush");
  constexpr u32 kEntry = 0x801552F8, kFind = 0x8015C3E8, kBusy = 0x8015C31C, kJoin = 0x8015A3F4;
  plant(kEntry, {kFind, kBusy, kJoin, kChangeState, kAnimStep});
  answer(kFind, kPartner);
  // The busy partner comes first, then the free one. Both rounds must record the partner and enter
  // state 383; only the call that pulls it in differs.
  for (const u32 busy : {1u, 0u}) {
    f.clear_calls();
    answer(kBusy, busy);
    // Set again each round, because the entry clears it and a second round starting from 0 would
    // prove nothing.
    set_word(0x2204, 5);
    run(kEntry);
    EXPECT_EQ(f.calls_to(kFind)[0].arg(3), 28u);
    EXPECT_EQ(f.calls_to(kJoin).size(), busy ? 0u : 1u);
    if (!busy) {
      EXPECT_EQ(f.calls_to(kJoin)[0].arg(3), kPartner);
    }
    EXPECT_EQ(word(0x1A5C), kPartner);
    EXPECT_EQ(word(0x2204), 0u);
    EXPECT_EQ(state_changes().back().state, 383u);
  }
}

TEST_F(VastrumAttacks, CaptureTiesTheCaughtFighterToTheBoss) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumtagcancel");
  constexpr u32 kCapture = 0x80155A58, kHoldTime = 0x800DA824, kInitGrab = 0x8007DBCC, kAttach = 0x800DB368;
  plant(kCapture, {0x8007DB58, 0x8009750C, 0x800DD168, kHoldTime, kInitGrab, kAttach, 0x8007D5D4, kChangeState,
                   0x8007E2F4, kAnimStep, 0x8007E2FC});
  // A float result comes back in f1. The 90 must turn up unchanged as the float argument of the
  // grab setup.
  stand_in(kHoldTime, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {90.0, 90.0}; });
  // Here the fixture's fighter is the one being caught, and kPartner, passed in r4, is the one
  // that holds it. The holder needs its own fighter block, because its facing is read from there.
  f.set_u32(kPartner + 0x2C, 0x80680000);
  f.set_f32(0x80680000 + 0x2C, -1.0f);
  f.set_u8(kFighter + 0x221B, 0xFF);
  f.cpu().regs.gpr[4] = kPartner;
  run(kCapture);
  EXPECT_EQ(word(0x1A58), kPartner);
  EXPECT_EQ(word(0x1A5C), kPartner);
  // 0xFF to 0xFA clears the bits 0x01 and 0x04 and keeps the other six.
  EXPECT_EQ(byte(0x221B), 0xFAu);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(f.calls_to(kHoldTime)[0].arg(3), 0x80680000u);
  EXPECT_EQ(f.calls_to(kInitGrab)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kInitGrab)[0].farg(1), 90.0);
  EXPECT_EQ(f.calls_to(kAttach)[0].arg(4), kFighter);
  EXPECT_EQ(word(0x21B0), 0x800DB464u);
  EXPECT_EQ(state_changes().back().state, 327u);
  // Masked checks: these two flags must be set, while the other bits of their bytes are left open.
  EXPECT_EQ(byte(0x221E) & 0x80, 0x80);
  EXPECT_EQ(byte(0x2220) & 0x10, 0x10);
}

TEST_F(VastrumAttacks, HoverSteersAShareOfTheWayOrSnapsOntoThePoint) {
  f.register_unit("vantor/ft/kinds/ftVastrum/ftvastrumbackdisappear");
  constexpr u32 kPhys = 0x8015442C, kRootMotion = 0x80085134, kNearest = 0x8015C208, kDiff = 0x8000D4F8,
                kNormalize = 0x8000D2EC;
  plant(kPhys, {kRootMotion, kNearest, kDiff, kNormalize});
  // The 99 in z is bait: the member has to replace it with 0 before taking the difference, which
  // the z check on the first argument confirms.
  stand_in(kNearest, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], bits(10.0f));
    rt::write32(cpu, cpu.regs.gpr[4] + 4, bits(20.0f));
    rt::write32(cpu, cpu.regs.gpr[4] + 8, bits(99.0f));
  });
  stand_in(kDiff, [](rt::Cpu& cpu) {
    for (u32 i = 0; i < 3; ++i) {
      const f32 a = std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[3] + 4 * i));
      const f32 b = std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[4] + 4 * i));
      rt::write32(cpu, cpu.regs.gpr[5] + 4 * i, bits(a - b));
    }
  });
  stand_in(kNormalize, [](rt::Cpu& cpu) {
    // The differences below are 3-4-0 triangles: length 5.
    for (u32 i = 0; i < 3; ++i)
      rt::write32(cpu, cpu.regs.gpr[3] + 4 * i, bits(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[3] + 4 * i)) / 5));
  });
  attribute(0x108, -4.0f);  // hover point (6, 23, 0)
  attribute(0x10C, 3.0f);
  attribute(0x28, 0.5f);
  struct Case {
    f32 snap;
    f32 vx, vy;
  };
  // From (3, 19, 0) to the hover point is (3, 4, 0), length 5. A snap radius of 6 covers it, so
  // the velocity is the whole way. A radius of exactly 5 does not, so the boss moves by the 0.5
  // share: (1.5, 2).
  for (const Case c : {Case{6.0f, 3.0f, 4.0f}, Case{5.0f, 1.5f, 2.0f}}) {
    f.clear_calls();
    attribute(0x2C, c.snap);
    set_field(0xB0, 3.0f);
    set_field(0xB4, 19.0f);
    set_field(0xB8, 0.0f);
    set_field(0x88, 7.0f);
    run(kPhys);
    // The position is the second operand, so the difference points from the boss to the target;
    // swapping the operands would steer it away.
    EXPECT_EQ(f.calls_to(kDiff)[0].arg(4), kFighter + 0xB0);
    EXPECT_EQ(single(f.calls_to(kDiff)[0].arg(3) + 8), 0.0f);
    EXPECT_EQ(f.calls_to(kNormalize).size(), c.snap > 5.0f ? 0u : 1u);
    EXPECT_EQ(field(0x80), c.vx);
    EXPECT_EQ(field(0x84), c.vy);
    // The z velocity is neither steered nor cleared, so the 7 must survive in both cases.
    EXPECT_EQ(field(0x88), 7.0f);
  }
}

}  // namespace
}  // namespace korv::game::boss_vastrum_attacks_smoke
