// The shooting creature and its shot on the port fixture: the set-up, the
// burst's first entry and its count at each animation end, the recoil hook
// and braking, one shot's descriptor from each muzzle with its sound, the
// shot's set-up, growth and asserts, and every small callback once.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_brumek_shots_smoke_test {
namespace item_brumek_shots_smoke_test {
namespace {

namespace it = item;

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kCommon = 0x80650000, kOwner = 0x80680000, kOther = 0x80690000;

// Callees.
constexpr u32 kAudio = 0x800263E8, kCreate = 0x80268B18, kEnterState = 0x80268E5C, kSound = 0x8026AE84;
constexpr u32 kOffFloor = 0x8026B3A8, kForget = 0x8026B894, kMiddle = 0x8026BB88, kGroundStep = 0x8026D62C;
constexpr u32 kStageStep = 0x8026DFB0, kAirStep = 0x8026E15C, kGravity = 0x80272860, kAnimRuns = 0x80272C6C;
constexpr u32 kStop = 0x80273454, kSpinReset = 0x80274740, kAirborne = 0x802762BC, kFaceNearest = 0x80279C48;
constexpr u32 kReleaseStart = 0x80279CDC, kGrowIn = 0x80279FF8, kFallStep = 0x8027A09C, kLandingStep = 0x8027A118;
constexpr u32 kEffect = 0x8027ADEC, kMarkDirty = 0x803732E8, kAssert = 0x80388220;

// The unit's functions.
constexpr u32 kSetUp = 0x802CA49C, kNothing = 0x802CA534, kEvtUnk = 0x802CA538, kLanding = 0x802CA558;
constexpr u32 kEnterStand = 0x802CA58C, kStandAnim = 0x802CA5D8, kStandPhys = 0x802CA618, kStandColl = 0x802CA654;
constexpr u32 kEnterShoot = 0x802CA6A0, kShootAnim = 0x802CA724, kShootPhys = 0x802CA7FC, kShootColl = 0x802CA890;
constexpr u32 kHook = 0x802CA8DC, kEnterLeave = 0x802CA938, kLeaveAnim = 0x802CA984, kLeavePhys = 0x802CA9B8;
constexpr u32 kLeaveColl = 0x802CA9F4, kEnterRelease = 0x802CAA40, kGrowAnim = 0x802CAAA4, kFallPhys = 0x802CAAC8;
constexpr u32 kReleaseColl = 0x802CAAE8, kShoot = 0x802CAB10, kShotSpawned = 0x802CACD0, kHitShield = 0x802CADC0;
constexpr u32 kDmgDealt = 0x802CADC8, kShotEvtUnk = 0x802CADD0, kShotEnter = 0x802CADF0, kShotAnim = 0x802CAE60;
constexpr u32 kShotGrow = 0x802CAE94, kShotColl = 0x802CAFB4;

// Only compared with the words stored at 0xD28 and 0xD2C of the item; no test here calls them.
constexpr u32 kPauseAll = 0x8005BA40, kResumeAll = 0x8005BAC4;

// Builds one item with its attributes, common data and owner, and stubs every callee, so each test
// runs a single function of the unit at a time. What that function did is read from guest memory,
// from the recorded calls and from the captured descriptor. Item fields persist between runs
// within a test, which lets a test follow a whole burst.
struct BrumekSmoke : ::testing::Test {
  BrumekSmoke() {
    f.register_unit("vantor/it/kinds/itbrumek");
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + it::attrs, kCommon);
    // These values and the attributes below are exact in binary, so the tests can compare sums and
    // products for equality.
    f.set_f32(kCommon + 0x10, 0.375f);
    f.set_f32(kCommon + 0x14, 2.5f);
    f.set_u32(kItem + it::owner, kOwner);
    // The shot's set-up reads this same word as its life, so the growth test puts another value
    // here.
    f.set_f32(kAttrs + 0x00, 0.25f);  // start scale
    f.set_u32(kAttrs + 0x04, 2);      // shots after the first
    f.set_f32(kAttrs + 0x08, 3.0f);   // muzzle x
    f.set_f32(kAttrs + 0x0C, 1.5f);   // muzzle y
    f.set_f32(kAttrs + 0x10, 0.5f);   // muzzle z
    f.set_f32(kAttrs + 0x14, 6.0f);   // shot speed
    f.set_f32(kAttrs + 0x18, 4.0f);   // recoil speed
    f.set_f32(kAttrs + 0x1C, 0.75f);  // recoil braking
    for (const u32 s : {kAudio, kSound, kOffFloor, kForget, kMiddle, kGroundStep, kAirStep, kGravity, kStop, kSpinReset,
                        kAirborne, kFaceNearest, kReleaseStart, kGrowIn, kFallStep, kLandingStep, kEffect, kMarkDirty})
      f.stub(s);
    // The new state recorded and the state hooks cleared, as the real change does.
    f.stub(kEnterState, state_change_stand_ins::change_item_state);
    f.stub(kAnimRuns, [this](rt::Cpu& c) { c.regs.gpr[3] = runs; });
    // A fixed non-zero answer, which the shot's collision callback is later expected to pass on.
    f.stub(kStageStep, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    // The descriptor lies in the caller's stack frame, so it is copied during the call, before
    // that frame is given up. It is 0x48 bytes, or 18 words, and only the latest one is kept.
    f.stub(kCreate, [this](rt::Cpu& c) {
      desc.clear();
      for (u32 i = 0; i < 0x48; i += 4) desc.push_back(rt::read32(c, c.regs.gpr[3] + i));
      c.regs.gpr[3] = created;
    });
    // Throwing keeps the stub from returning, so the code after a failed assertion does not run
    // and the test can catch the int.
    f.stub(kAssert, [](rt::Cpu&) { throw 1; });
  }
  u32 run(u32 function, u32 r3 = kGObj) { return item_smoke::run(f, function, r3); }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  static f32 single_of(u32 word) { return std::bit_cast<f32>(word); }
  // Sets the three scale components of the joint, at 0x2C, 0x30 and 0x34.
  void set_scale(f32 s) {
    for (const u32 a : {0u, 4u, 8u}) f.set_f32(kJoint + 0x2C + a, s);
  }

  testing::PortFixture f;
  // By default the animation is still running and a creation succeeds; a test sets either to zero
  // for the other outcome.
  u32 runs = 1, created = 0x806A0000;
  std::vector<u32> desc;
};

TEST_F(BrumekSmoke, SetUpResetsTheBurstAndEntersTheRelease) {
  // Only the top bit is the request, so 0xFF has to come out as 0x7F. The muzzle word starts at 1
  // so that its reset to the first muzzle can be seen.
  f.set_u8(kItem + it::xDBC, 0xFF);
  f.set_u32(kItem + 0xE38, 1);
  run(kSetUp);
  EXPECT_EQ(w(kItem + 0xE34), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + it::xDBC), 0x7F);
  EXPECT_EQ(w(kItem + 0xE38), 0u);
  EXPECT_EQ(f.calls_to(kReleaseStart).at(0).farg(1), 0.25);
  EXPECT_EQ(targets(), (std::vector<u32>{kFaceNearest, kReleaseStart, kAirborne, kEnterState, kSound}));
  EXPECT_EQ(w(kItem + it::state), 3u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 10014u);
  EXPECT_EQ(w(kItem + 0xD28), kPauseAll);
  EXPECT_EQ(w(kItem + 0xD2C), kResumeAll);
}

// Follows one burst through its states. Leaving the stand loads a count of 2, two animation ends
// lower it to 1 and then 0 while shooting goes on, and the next end finds 0 and enters state 2. A
// count of 2 therefore gives three rounds.
TEST_F(BrumekSmoke, BurstLoadsOnceAndCountsDownToTheLeavingState) {
  // The count must be -1 here; any other value would be taken for a burst in progress and kept.
  f.set_u32(kItem + 0xE34, 0xFFFFFFFF);
  runs = 0;
  run(kStandAnim);
  EXPECT_EQ(w(kItem + 0xE34), 2u);
  EXPECT_EQ(single(kItem + 0xE3C), 4.0f);
  EXPECT_EQ(single(kItem + 0xE40), 0.75f);
  EXPECT_EQ(w(kItem + it::state), 1u);
  EXPECT_EQ(w(kItem + 0xD20), kHook);
  // If a later round loaded the burst again, the recoil speed would become 9 and the checks for 4
  // in the loop would fail.
  f.set_f32(kAttrs + 0x18, 9.0f);  // not read again
  for (const u32 left : {1u, 0u}) {
    EXPECT_EQ(run(kShootAnim), 0u);
    EXPECT_EQ(w(kItem + 0xE34), left);
    EXPECT_EQ(w(kItem + it::state), 1u);
    EXPECT_EQ(single(kItem + 0xE3C), 4.0f);
  }
  f.set_f32(kItem + it::vel, 2.0f);
  EXPECT_EQ(run(kShootAnim), 0u);
  EXPECT_EQ(w(kItem + it::state), 2u);
  // Compared as a word, so the speed must be positive zero; a negative zero would fail.
  EXPECT_EQ(w(kItem + it::vel), 0u);
  EXPECT_EQ(w(kItem + 0xE34), 0u);
  // With the animation running, the callback may ask about it and do nothing else, even though the
  // count is already zero.
  runs = 1;
  f.clear_calls();
  EXPECT_EQ(run(kShootAnim), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kAnimRuns}));
}

// The start point is the creature's position plus the offsets, with x and z scaled by the facing.
// From x 10, an offset of 3 gives 13 facing right and 7 facing left. The second muzzle mirrors z:
// from 1, an offset of 0.5 gives 1.5 on the first and 0.5 on the second.
TEST_F(BrumekSmoke, EachShotAlternatesTheMuzzleAndPlaysBySide) {
  f.set_f32(kItem + it::pos, 10.0f);
  f.set_f32(kItem + it::pos + 4, 20.0f);
  f.set_f32(kItem + it::pos + 8, 1.0f);
  struct Case {
    f32 facing;
    f32 x, z, vel_x;
    u32 sound;
  };
  f.set_f32(kItem + it::facing, 1.0f);
  // The order of the cases matters, because the muzzle is not set here but left as the previous
  // shot flipped it. The first two share a facing and differ only in muzzle; the third is back at
  // the first muzzle and turned left, so its z offset is negative too.
  for (const Case c : {Case{1.0f, 13.0f, 1.5f, 6.0f, 10013}, Case{1.0f, 13.0f, 0.5f, 6.0f, 10013},
                       Case{-1.0f, 7.0f, 0.5f, -6.0f, 10012}}) {
    SCOPED_TRACE(c.z);
    f.clear_calls();
    f.set_f32(kItem + it::facing, c.facing);
    // Read before the shot, which flips it: 0 becomes 1, and 1 becomes 0.
    const u32 side = w(kItem + 0xE38);
    run(kShoot);
    EXPECT_EQ(w(kItem + 0xE38), side ^ 1);
    ASSERT_EQ(desc.size(), 0x12u);
    EXPECT_EQ(desc[0x00 / 4], kOwner);
    EXPECT_EQ(desc[0x04 / 4], kGObj);
    EXPECT_EQ(desc[0x08 / 4], 192u);
    EXPECT_EQ(single_of(desc[0x20 / 4]), c.x);
    EXPECT_EQ(single_of(desc[0x24 / 4]), 21.5f);
    EXPECT_EQ(single_of(desc[0x28 / 4]), c.z);
    EXPECT_EQ(single_of(desc[0x2C / 4]), c.vel_x);
    EXPECT_EQ(single_of(desc[0x38 / 4]), c.facing);
    EXPECT_EQ(desc[0x40 / 4], 0u);
    // The flag byte comes first in this big-endian word, so it is shifted down from the top. Only
    // its highest bit is checked.
    EXPECT_EQ(desc[0x44 / 4] >> 24 & 0x80, 0x80u);
    // The middle point is written straight into the descriptor at 0x14, so its destination gives
    // the descriptor's address, which must match the one passed to the creation.
    const u32 d = f.calls_to(kMiddle).at(0).arg(4);
    EXPECT_EQ(d, f.calls_to(kCreate).at(0).arg(3) + 0x14);
    const auto sound = f.calls_to(kAudio).at(0);
    EXPECT_EQ(sound.arg(3), kGObj);
    EXPECT_EQ(sound.arg(4), 1u);
    // The sound follows the facing and not the muzzle: both shots to the right use 10013 and the
    // one to the left uses 10012.
    EXPECT_EQ(sound.arg(5), c.sound);
    EXPECT_EQ(sound.arg(10), 60u);
    EXPECT_EQ(sound.farg(1), 3.0);
    // Recovers the shot's stack pointer, since its descriptor starts 0x18 above it. The sound
    // takes two more arguments than fit in the registers up to r10, and they can still be read at
    // 8 and 12 in that frame after the run.
    const u32 sp = d - 0x14 - 0x18;
    EXPECT_EQ(w(sp + 0x08), 0u);
    EXPECT_EQ(w(sp + 0x0C), 0xFFFFFFFFu);
  }
  f.set_u32(kItem + 0xE38, 0);
  // When no item is created there is no sound to play, but the muzzle still changes over.
  created = 0;
  f.clear_calls();
  run(kShoot);
  EXPECT_TRUE(f.calls_to(kAudio).empty());
  EXPECT_EQ(w(kItem + 0xE38), 1u);
}

// Takes the hook and the braking in turn. Without the request bit the hook calls nothing; with it,
// one shot is created, the bit is cleared and the speed becomes the recoil against the facing,
// here -4.
TEST_F(BrumekSmoke, HookShootsAndRecoilsOnTheRequestAndPhysicsBrakes) {
  f.set_f32(kItem + it::facing, 1.0f);
  f.set_f32(kItem + 0xE3C, 4.0f);
  f.set_f32(kItem + 0xE40, 0.75f);
  run(kHook);
  EXPECT_TRUE(f.calls().empty());
  // The low bit is set as well and must outlast the clear, leaving 0x01.
  f.set_u8(kItem + it::xDBC, 0x81);
  run(kHook);
  EXPECT_EQ(f.calls_to(kCreate).size(), 1u);
  EXPECT_EQ(single(kItem + it::vel), -4.0f);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + it::xDBC), 0x01);
  // In the air the physics also applies gravity, while the braking adds 0.75 times the facing: -4
  // becomes -3.25.
  f.set_u32(kItem + it::coll_mode, 1);
  f.clear_calls();
  run(kShootPhys);
  EXPECT_EQ(single(kItem + it::vel), -3.25f);
  EXPECT_EQ(f.calls_to(kGravity).at(0).farg(2), 2.5);
  // This speed already points along the facing, so it must not be braked; and with the air state
  // at 0 gravity is not called either.
  f.set_f32(kItem + it::vel, 0.5f);
  f.set_u32(kItem + it::coll_mode, 0);
  f.clear_calls();
  run(kShootPhys);
  EXPECT_EQ(single(kItem + it::vel), 0.5f);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(BrumekSmoke, ShotStartsSmallAndGrowsToFullSize) {
  // Replaces the start scale of the fixture, since the shot's set-up copies this word into its
  // life timer.
  f.set_f32(kAttrs + 0x00, 40.0f);
  run(kShotSpawned);
  EXPECT_EQ(single(kItem + it::life_timer), 40.0f);
  EXPECT_EQ(targets(), (std::vector<u32>{kSpinReset, kEffect, kEnterState, kOffFloor, kMarkDirty}));
  const auto effect = f.calls_to(kEffect).at(0);
  EXPECT_EQ(effect.arg(3), 1130u);
  EXPECT_EQ(effect.arg(5), kJoint);
  // A single is widened exactly when it enters a floating-point register, so the expected value is
  // 1.2f widened and not the double 1.2.
  EXPECT_EQ(effect.farg(1), f64(1.2f));
  EXPECT_EQ(single(kJoint + 0x2C), 0.2f);
  EXPECT_EQ(single(kJoint + 0x34), 0.2f);
  EXPECT_EQ(w(kItem + 0xD28), kPauseAll);
  run(kShotGrow);
  // The sum is formed in double and rounded once to single, starting from the fifth that the
  // set-up has just written.
  EXPECT_EQ(single(kJoint + 0x30), f32(f64(0.2f) + 0.06));
  // At full size the growth stops, and with nothing changed there is no call to mark the joint
  // either.
  set_scale(1.0f);
  f.clear_calls();
  run(kShotGrow);
  EXPECT_TRUE(f.calls().empty());
  // An object without a joint fails the set-up's assertion. The stub throws there, which is why
  // the call is expected to throw and its arguments are checked afterwards.
  f.set_u32(kGObj + 0x28, 0);
  f.clear_calls();
  EXPECT_THROW(run(kShotSpawned), int);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(4), 760u);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(3), 0x804D55D0u);
}

// A table pairs each callback with the one callee it hands on to. A zero in the last column means
// r4 is not checked, not that it must be zero.
TEST_F(BrumekSmoke, SmallCallbacksCallWhatTheyName) {
  struct Case {
    u32 function, callee, r4;
  };
  // With the air state at 1 the collision callbacks choose the air step and the two physics
  // callbacks reach gravity, as the table expects; the ground side is tried after the loop.
  f.set_u32(kItem + it::coll_mode, 1);
  for (const Case c : {Case{kStandColl, kAirStep, kNothing}, Case{kShootColl, kAirStep, kNothing},
                       Case{kLeaveColl, kAirStep, kNothing}, Case{kReleaseColl, kLandingStep, kLanding},
                       Case{kEvtUnk, kForget, kOther}, Case{kShotEvtUnk, kForget, kOther}, Case{kGrowAnim, kGrowIn, 0},
                       Case{kFallPhys, kFallStep, 0}, Case{kStandPhys, kGravity, 0}, Case{kLeavePhys, kGravity, 0},
                       Case{kShotColl, kStageStep, 0}}) {
    SCOPED_TRACE(c.function);
    f.clear_calls();
    // The registers are filled by hand because the event callbacks pass their second argument on,
    // and the run helper takes only r3.
    f.cpu().regs.gpr[4] = kOther;
    f.cpu().regs.gpr[3] = kGObj;
    f.call(c.function);
    ASSERT_EQ(f.calls_to(c.callee).size(), 1u);
    EXPECT_EQ(f.calls_to(c.callee).at(0).arg(3), kGObj);
    if (c.r4 != 0) {
      EXPECT_EQ(f.calls_to(c.callee).at(0).arg(4), c.r4);
    }
  }
  f.set_u32(kItem + it::coll_mode, 0);
  f.clear_calls();
  run(kStandColl);
  EXPECT_EQ(f.calls_to(kGroundStep).at(0).arg(4), kNothing);
  f.clear_calls();
  run(kLanding);
  EXPECT_EQ(targets(), (std::vector<u32>{kStop, kEnterState}));
  EXPECT_EQ(w(kItem + it::state), 0u);
  run(kEnterLeave);
  EXPECT_EQ(w(kItem + it::state), 2u);
  run(kEnterRelease);
  EXPECT_EQ(w(kItem + it::state), 3u);
  run(kEnterStand);
  EXPECT_EQ(w(kItem + it::state), 0u);
  run(kShotEnter);
  EXPECT_EQ(w(kItem + it::state), 0u);
  runs = 0;
  EXPECT_EQ(run(kLeaveAnim), 1u);
  // With one frame of life left, the shot's animation callback reports its end by returning 1.
  f.set_f32(kItem + it::life_timer, 1.0f);
  EXPECT_EQ(run(kShotAnim), 1u);
  EXPECT_EQ(run(kShotColl), 1u);
  EXPECT_EQ(run(kHitShield), 1u);
  EXPECT_EQ(run(kDmgDealt), 0u);
  f.clear_calls();
  run(kNothing);
  EXPECT_TRUE(f.calls().empty());
  // A count other than -1 belongs to a burst under way, so entering the shooting state keeps the 5
  // but still installs the hook.
  f.set_u32(kItem + 0xE34, 5);
  run(kEnterShoot);
  EXPECT_EQ(w(kItem + 0xE34), 5u);
  EXPECT_EQ(w(kItem + 0xD20), kHook);
}

}  // namespace
}  // namespace item_brumek_shots_smoke_test
}  // namespace korv::game::item_brumek_shots_smoke_test
