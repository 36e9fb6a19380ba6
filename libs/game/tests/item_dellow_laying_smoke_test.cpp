// The laying creature and its laid item on the port fixture: the set-up,
// the phase steps and the standing state they enter, the laying of an egg
// or of a kind 205 item with its descriptor, the hook, the knock-away, and
// every small callback of both kinds once.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_dellow_laying_smoke_test {
namespace item_dellow_laying_smoke_test {
namespace {

namespace it = item;

// The common attributes have a block apart from the kind's own, so a value read through the wrong
// pointer would not match.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kCommon = 0x80650000, kJointTable = 0x80660000, kLayJoint = 0x80670000;
// Distinct addresses that stand for objects. The tests compare them as pointers, to tell the
// owner, an object named in an event and a newly made item apart.
constexpr u32 kOwner = 0x80680000, kOther = 0x80690000, kNew = 0x806A0000;

// Callees.
constexpr u32 kJointPos = 0x8000B1CC, kCreate = 0x80268B18, kEnterState = 0x80268E5C, kSound = 0x8026AE84;
constexpr u32 kOnFloor = 0x8026B390, kForget = 0x8026B894, kFlagOff = 0x8026BDB4, kMaskTest = 0x8026D3CC;
constexpr u32 kGroundStep = 0x8026D62C, kAirStep = 0x8026E15C, kSlideStep = 0x8026E8C4, kGravity = 0x80272860;
constexpr u32 kAnimRuns = 0x80272C6C, kStop = 0x80273454, kPose = 0x80273670, kCount = 0x80274ED8;
constexpr u32 kHurtA = 0x802754BC, kHurtB = 0x802754D4, kHurtOn = 0x802756D0, kHurtOff = 0x802756E0;
constexpr u32 kLife = 0x80275158, kAirborne = 0x802762BC, kReleaseStart = 0x80279CDC, kLaunch = 0x80279D38;
constexpr u32 kGrowIn = 0x80279FF8, kFallStep = 0x8027A09C, kLandingStep = 0x8027A118, kEgg = 0x80288C88;
constexpr u32 kRandf = 0x80380528, kRandi = 0x80380580;

// The unit's functions.
constexpr u32 kSetUp = 0x802D5050, kBackOnGround = 0x802D50F0, kPhaseStep = 0x802D5124, kLay = 0x802D51C8;
// Several of these are also expected as arguments: the collision callbacks hand the address of a
// state entry to an item core step, which calls it on landing or on losing the ground.
constexpr u32 kHook = 0x802D52E4, kEnterPhase = 0x802D533C, kStandAnim = 0x802D53AC, kStandPhys = 0x802D53F0;
constexpr u32 kStandColl = 0x802D53F4, kLanded = 0x802D5420, kEnterFall = 0x802D546C, kAnim5 = 0x802D54C4;
constexpr u32 kPhys5 = 0x802D54CC, kColl5 = 0x802D54FC, kAnim6 = 0x802D5528, kPhys6 = 0x802D5530;
constexpr u32 kEnterRelease = 0x802D5560, kGrowAnim = 0x802D55DC, kFallPhys = 0x802D5600, kReleaseColl = 0x802D5620;
constexpr u32 kDamage = 0x802D5648, kEvtUnk = 0x802D56F0, kMakeLaid = 0x802D5710, kLaidSpawned = 0x802D57D0;
constexpr u32 kLaidRest = 0x802D582C, kLaidAnim0 = 0x802D5884, kLaidPhys0 = 0x802D58BC, kLaidColl0 = 0x802D58C0;
constexpr u32 kLaidFall = 0x802D58EC, kLaidAnim3 = 0x802D5914, kLaidPhys3 = 0x802D594C, kLaidColl3 = 0x802D597C;
constexpr u32 kPickedUp = 0x802D59A8, kLaidAnim2 = 0x802D59D0, kLaidPhys2 = 0x802D59D8, kDropped = 0x802D59DC;
constexpr u32 kEnteredAir = 0x802D5A04, kLaidAnim4 = 0x802D5A2C, kLaidPhys4 = 0x802D5A64, kLaidColl4 = 0x802D5A68;
constexpr u32 kLaidEvtUnk = 0x802D5A9C;

constexpr u32 kPauseAll = 0x8005BA40, kResumeAll = 0x8005BAC4;

// Runs the unit's functions against stubs for the item core, so the tests can check which calls
// are made, in what order and with what arguments. The answers of the varying stubs are members,
// which a test sets before a run.
struct DellowSmoke : ::testing::Test {
  DellowSmoke() {
    f.register_unit("vantor/it/kinds/itdellow");
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + it::attrs, kCommon);
    // The pair that the falling states pass to the gravity step, as its first and second float
    // arguments.
    f.set_f32(kCommon + 0x10, 0.375f);
    f.set_f32(kCommon + 0x14, 2.5f);
    f.set_u32(kItem + it::owner, kOwner);
    f.set_u32(kItem + it::joint_table, kJointTable);
    // Entry 32 of the joint table, at four bytes an entry, is the joint whose world position the
    // laying asks for.
    f.set_u32(kJointTable + 0x80, kLayJoint);
    f.set_f32(kAttrs + 0x00, 0.25f);  // start scale
    f.set_f32(kAttrs + 0x04, 4.0f);   // horizontal spread
    f.set_f32(kAttrs + 0x08, 3.5f);   // vertical launch speed
    f.set_f32(kAttrs + 0x0C, 10.0f);  // knock-away damage
    f.set_u32(kAttrs + 0x10, 3);      // fewest cycles
    f.set_u32(kAttrs + 0x14, 5);      // drawn extra cycles
    f.set_u32(kAttrs + 0x18, 2);      // the draw that lays an egg
    for (const u32 s : {kJointPos, kOnFloor,      kForget, kFlagOff, kGroundStep, kAirStep,    kSlideStep, kGravity,
                        kStop,     kPose,         kCount,  kHurtA,   kHurtB,      kHurtOn,     kHurtOff,   kLife,
                        kAirborne, kReleaseStart, kLaunch, kGrowIn,  kFallStep,   kLandingStep})
      f.stub(s);
    // Stores the state and nothing else, so hook words from an earlier run stay in place. A check
    // of 0xD20 in this fixture shows its value but not that it was written after the state change.
    f.stub(kEnterState, [](rt::Cpu& c) { rt::write32(c, kItem + it::state, c.regs.gpr[4]); });
    f.stub(kSound);
    f.stub(kMaskTest, [this](rt::Cpu& c) { c.regs.gpr[3] = mask; });
    f.stub(kAnimRuns, [this](rt::Cpu& c) { c.regs.gpr[3] = runs; });
    f.stub(kRandf, [this](rt::Cpu& c) { c.regs.fpr[1] = {randf, randf}; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi; });
    // Copies all 0x48 bytes of the descriptor while the call is in progress, since it is in the
    // caller's stack frame and may be overwritten after the return. The copy must also come before
    // r3 is replaced by the answer.
    f.stub(kCreate, [this](rt::Cpu& c) {
      desc = std::vector<u32>();
      for (u32 i = 0; i < 0x48; i += 4) desc.push_back(rt::read32(c, c.regs.gpr[3] + i));
      c.regs.gpr[3] = created;
    });
    // Shares its answer with the creation stub, so setting created to zero makes either maker
    // fail.
    f.stub(kEgg, [this](rt::Cpu& c) { c.regs.gpr[3] = created; });
  }
  // Calls with the creature's object in r3 unless told otherwise; the result is what the function
  // leaves in r3.
  u32 run(u32 function, u32 r3 = kGObj) { return item_smoke::run(f, function, r3); }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  f32 single_of(u32 word) { return std::bit_cast<f32>(word); }

  testing::PortFixture f;
  // By default the mask allows a laid item, the animation is running, the draw is non-zero and a
  // maker succeeds.
  u32 mask = 0x80, runs = 1, randi = 4, created = kNew;
  f64 randf = 0.75;
  std::vector<u32> desc;
};

TEST_F(DellowSmoke, SetUpDrawsTheCyclesPlaysTheSoundAndEntersTheRelease) {
  // Any non-zero request will do; the set-up has to clear it so that a leftover does not lay an
  // item at once.
  f.set_u32(kItem + it::xDAC, 9);
  run(kSetUp);
  EXPECT_EQ(single(kItem + it::facing), 0.0f);
  EXPECT_EQ(w(kItem + 0xE34), 2u);
  // Four drawn plus the fewest, three, makes seven cycles; the limit of five goes to the draw
  // alone.
  EXPECT_EQ(w(kItem + 0xE38), 4u + 3u);
  EXPECT_EQ(w(kItem + 0xE3C), 0x80u);  // the mask test's word as it came
  EXPECT_EQ(w(kItem + it::xDAC), 0u);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 5u);
  EXPECT_EQ(f.calls_to(kReleaseStart).at(0).farg(1), 0.25);
  const auto sound = f.calls_to(kSound).at(0);
  // The sound takes the item, whereas the state functions take its object.
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 10043u);
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);
  // The order matters around the mask test, which follows the release start directly. The last
  // four calls belong to the entry into the release state, state 0.
  EXPECT_EQ(targets(),
            (std::vector<u32>{kRandi, kReleaseStart, kMaskTest, kSound, kAirborne, kEnterState, kPose, kFlagOff}));
  EXPECT_EQ(w(kItem + it::state), 0u);
  EXPECT_EQ(w(kItem + 0xD28), kPauseAll);
  EXPECT_EQ(w(kItem + 0xD2C), kResumeAll);
}

TEST_F(DellowSmoke, PhaseStepAdvancesAndEntersTheStandingStateOfThePhase) {
  struct Case {
    u32 phase, count, next_phase, next_count;
  };
  // Phase 2 moves to 3 without touching the count. In phase 3 the count drops first: 2 leaves 1
  // and the phase stays, 1 leaves 0 and leads to phase 4. A count of 0 wraps to 0xFFFFFFFF and so
  // does not end the phase. Phase 9 just enters its own state again.
  for (const Case c :
       {Case{2, 7, 3, 7}, Case{3, 2, 3, 1}, Case{3, 1, 4, 0}, Case{3, 0, 3, 0xFFFFFFFF}, Case{9, 7, 9, 7}}) {
    SCOPED_TRACE(c.phase * 100 + c.count);
    f.clear_calls();
    f.set_u32(kItem + 0xE34, c.phase);
    f.set_u32(kItem + 0xE38, c.count);
    f.set_u32(kItem + it::xDAC, 1);
    EXPECT_EQ(run(kPhaseStep), 0u);
    EXPECT_EQ(w(kItem + 0xE34), c.next_phase);
    EXPECT_EQ(w(kItem + 0xE38), c.next_count);
    const auto enter = f.calls_to(kEnterState).at(0);
    // The state number is the phase after the step, not the one before it.
    EXPECT_EQ(enter.arg(4), c.next_phase);
    EXPECT_EQ(enter.arg(5), 2u);
    EXPECT_EQ(w(kItem + it::xDAC), 0u);
    EXPECT_EQ(w(kItem + 0xD20), kHook);
    EXPECT_EQ(w(kItem + 0xD28), kPauseAll);
  }
  // Phase 4 reports 1, which ends the creature, before any state is entered.
  f.clear_calls();
  f.set_u32(kItem + 0xE34, 4);
  EXPECT_EQ(run(kPhaseStep), 1u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(DellowSmoke, StandingAnimationStepsThePhaseOnlyAtItsEnd) {
  // Phase 4 is the one whose step returns 1, so the result alone tells whether the step ran.
  f.set_u32(kItem + 0xE34, 4);
  runs = 1;
  EXPECT_EQ(run(kStandAnim), 0u);
  runs = 0;
  EXPECT_EQ(run(kStandAnim), 1u);
}

TEST_F(DellowSmoke, LayingChoosesTheMakerAndLaunchesAlongTheDrawnSpeed) {
  struct Case {
    u32 mask, randi;
    f64 randf;
    u32 maker;
    f32 vel_x, dir;
  };
  // With spread 4.0 the speed is (draw - 0.5) * 2 * 4.0, so 0.75 gives 2.0 and 0.25 gives -2.0.
  // The middle gives 0.0, which counts as facing right. In the first case randi is 1, yet an egg
  // is laid, because a zero mask skips the integer draw.
  for (const Case c : {Case{0, 1, 0.75, kEgg, 2.0f, 1.0f}, Case{0x80, 0, 0.25, kEgg, -2.0f, -1.0f},
                       Case{0x80, 1, 0.5, kCreate, 0.0f, 1.0f}}) {
    SCOPED_TRACE(c.randf);
    f.clear_calls();
    f.set_u32(kItem + 0xE3C, c.mask);
    randi = c.randi;
    randf = c.randf;
    f.set_f32(kItem + it::pos, 8.0f);
    run(kLay);
    // The draw must be left out when the mask is zero, as an extra one would change every later
    // random number.
    EXPECT_EQ(f.calls_to(kRandi).size(), c.mask != 0 ? 1u : 0u);
    if (c.mask != 0) {
      EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 2u);
    }
    const auto at = f.calls_to(kJointPos).at(0);
    EXPECT_EQ(at.arg(3), kLayJoint);
    EXPECT_EQ(at.arg(4), 0u);
    // The position buffer's address comes from the call itself, and the speed lies twelve bytes
    // after it in the same frame. Both can still be read after the run because nothing has reused
    // that stack.
    const u32 pos = at.arg(5);
    const u32 vel = pos + 0x0C;
    EXPECT_EQ(single(vel), c.vel_x);
    EXPECT_EQ(single(vel + 4), 3.5f);
    EXPECT_EQ(single(vel + 8), 0.0f);
    // The joint stub writes no coordinates, so this zero comes from the laying itself, which sets
    // the depth to zero.
    EXPECT_EQ(single(pos + 8), 0.0f);
    if (c.maker == kEgg) {
      const auto egg = f.calls_to(kEgg).at(0);
      EXPECT_EQ(egg.arg(3), kGObj);
      EXPECT_EQ(egg.arg(4), pos);
      EXPECT_EQ(egg.arg(5), vel);
      EXPECT_EQ(egg.farg(1), c.dir);
    } else {
      // Eighteen words make up the 0x48 bytes. The check stops the test here if the creation stub
      // did not run, since the indexing below would go past an empty vector.
      ASSERT_EQ(desc.size(), 0x12u);
      // The owner comes first and the creature that lays second, so the new item is credited to
      // the creature's owner.
      EXPECT_EQ(desc[0x00 / 4], kOwner);
      EXPECT_EQ(desc[0x04 / 4], kGObj);
      EXPECT_EQ(desc[0x08 / 4], 205u);
      EXPECT_EQ(single_of(desc[0x28 / 4]), 0.0f);
      EXPECT_EQ(single_of(desc[0x2C / 4]), c.vel_x);
      EXPECT_EQ(single_of(desc[0x30 / 4]), 3.5f);
      EXPECT_EQ(single_of(desc[0x38 / 4]), c.dir);
      // The field at 0x3C is a halfword. Guest memory is big-endian, so it forms the upper half of
      // the word, and the lower half is left out.
      EXPECT_EQ(desc[0x3C / 4] >> 16, 0u);
      EXPECT_EQ(desc[0x40 / 4], 0u);
      // Just the top bit of the byte at 0x44 is set here; the shift brings that byte down from the
      // upper end of the word.
      EXPECT_EQ(desc[0x44 / 4] >> 24 & 0x80, 0x80u);
    }
    EXPECT_EQ(f.calls_to(kCount).size(), 1u);
  }
  // When a maker returns zero there is no item, and the counter must not be called.
  f.clear_calls();
  created = 0;
  f.set_u32(kItem + 0xE3C, 0);
  run(kLay);
  EXPECT_TRUE(f.calls_to(kCount).empty());
  f.clear_calls();
  // Without a creature the creation returns zero before it fills or passes on a descriptor.
  EXPECT_EQ(run(kMakeLaid, 0), 0u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(DellowSmoke, HookLaysOnTheScriptRequestOnly) {
  // A zero mask leads straight to the egg maker, which keeps the integer draw out of this test.
  f.set_u32(kItem + 0xE3C, 0);
  run(kHook);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kItem + it::xDAC, 1);
  run(kHook);
  EXPECT_EQ(f.calls_to(kEgg).size(), 1u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 10044u);
  // Clearing the request makes it good for one laying; otherwise the hook would lay again the next
  // time it runs.
  EXPECT_EQ(w(kItem + it::xDAC), 0u);
}

TEST_F(DellowSmoke, DamageAtTheAttributeKnocksTheCreatureAway) {
  f.set_f32(kItem + it::facing, -1.0f);
  // The attribute is 10.0, so 9 falls short and 10 is enough: reaching the threshold counts.
  f.set_u32(kItem + it::damage_total, 9);
  EXPECT_EQ(run(kDamage), 0u);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kItem + it::damage_total, 10);
  EXPECT_EQ(run(kDamage), 0u);
  // The state is entered before the pose is set, and the launch comes ahead of both.
  EXPECT_EQ(targets(), (std::vector<u32>{kLaunch, kAirborne, kHurtOn, kEnterState, kPose}));
  // This callee takes the item itself, unlike the launch and the state change.
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  EXPECT_EQ(w(kItem + it::state), 6u);
  EXPECT_EQ(single(kItem + it::facing), 0.0f);
  EXPECT_EQ(f.calls_to(kPose).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kPose).at(0).farg(1), 0.0);
}

TEST_F(DellowSmoke, LaidItemTakesItsLifeAndWordThenFalls) {
  // For the laid item these offsets hold a lifetime and a plain word, in place of the creature's
  // start scale and spread.
  f.set_f32(kAttrs + 0x00, 90.0f);
  f.set_u32(kAttrs + 0x04, 0x80000001u);
  run(kLaidSpawned);
  EXPECT_EQ(f.calls_to(kLife).at(0).farg(1), 90.0);
  EXPECT_EQ(w(kItem + 0xE34), 0x80000001u);
  EXPECT_EQ(w(kItem + it::state), 1u);
  f.clear_calls();
  // A moving item is needed to show that coming to rest clears its horizontal speed.
  f.set_f32(kItem + it::vel, 1.0f);
  run(kLaidRest);
  EXPECT_EQ(targets(), (std::vector<u32>{kOnFloor, kEnterState}));
  EXPECT_EQ(w(kItem + it::vel), 0u);
  EXPECT_EQ(w(kItem + it::state), 0u);
}

TEST_F(DellowSmoke, LifetimeStepsEndTheLaidItemAtZero) {
  for (const u32 step : {kLaidAnim0, kLaidAnim3, kLaidAnim4}) {
    // The first run takes 2.0 to 1.0 and returns 0, the second reaches 0.0 and returns 1, so the
    // item ends on the very frame its timer runs out.
    f.set_f32(kItem + it::life_timer, 2.0f);
    EXPECT_EQ(run(step), 0u);
    EXPECT_EQ(run(step), 1u);
    EXPECT_EQ(single(kItem + it::life_timer), 0.0f);
  }
}

TEST_F(DellowSmoke, StateEntriesAndForwardersCallWhatTheyName) {
  // A zero in r4 or r5 means that the argument is not checked, so a zero cannot be demanded
  // through this table.
  struct Case {
    u32 function, callee, r4, r5;
  };
  // A ground step is given the entry to use when the floor is lost and an air step the one for
  // landing. The slide step of state 4 can end either way and so takes both, rest in r4 and fall
  // in r5.
  for (const Case c : {Case{kStandColl, kGroundStep, kEnterFall, 0},
                       Case{kColl5, kAirStep, kBackOnGround, 0},
                       Case{kReleaseColl, kLandingStep, kLanded, 0},
                       Case{kLaidColl0, kGroundStep, kLaidFall, 0},
                       Case{kLaidColl3, kAirStep, kLaidRest, 0},
                       Case{kLaidColl4, kSlideStep, kLaidRest, kLaidFall},
                       Case{kLaidFall, kEnterState, 1, 2},
                       Case{kPickedUp, kEnterState, 2, 2},
                       Case{kDropped, kEnterState, 3, 2},
                       Case{kEnteredAir, kEnterState, 4, 2},
                       Case{kLanded, kEnterState, 1, 2},
                       Case{kEnterFall, kEnterState, 5, 1},
                       Case{kEvtUnk, kForget, kOther, 0},
                       Case{kLaidEvtUnk, kForget, kOther, 0},
                       Case{kPhys5, kGravity, 0, 0},
                       Case{kPhys6, kGravity, 0, 0},
                       Case{kLaidPhys3, kGravity, 0, 0},
                       Case{kGrowAnim, kGrowIn, 0, 0},
                       Case{kFallPhys, kFallStep, 0, 0},
                       Case{kEnterRelease, kAirborne, kItem, 0}}) {
    SCOPED_TRACE(c.function);
    f.clear_calls();
    // The registers are set by hand because run fills r3 alone, and the two event callbacks must
    // pass on the object they find in r4.
    f.cpu().regs.gpr[4] = kOther;
    f.cpu().regs.gpr[3] = kGObj;
    f.call(c.function);
    // Stops the test before the lookup below, which would throw if the callee had not been called.
    ASSERT_FALSE(f.calls_to(c.callee).empty());
    const auto call = f.calls_to(c.callee).at(0);
    // This callee takes the item in r3, so for this row the r4 column holds the value expected in
    // r3.
    if (c.callee == kAirborne) {
      EXPECT_EQ(call.arg(3), c.r4);
      continue;
    }
    EXPECT_EQ(call.arg(3), kGObj);
    // Gravity takes its two values in float registers, so the integer columns do not apply.
    if (c.callee == kGravity) {
      EXPECT_EQ(call.farg(1), 0.375);
      EXPECT_EQ(call.farg(2), 2.5);
      continue;
    }
    if (c.r4 != 0) {
      EXPECT_EQ(call.arg(4), c.r4);
    }
    if (c.r5 != 0) {
      EXPECT_EQ(call.arg(5), c.r5);
    }
  }
  // Back on the ground the creature is stopped first and then returns to the standing state of its
  // current phase, here 3, without advancing it.
  f.clear_calls();
  f.set_u32(kItem + 0xE34, 3);
  run(kBackOnGround);
  EXPECT_EQ(targets(), (std::vector<u32>{kStop, kEnterState}));
  EXPECT_EQ(w(kItem + it::state), 3u);
  f.clear_calls();
  run(kLanded);
  EXPECT_EQ(targets(), (std::vector<u32>{kEnterState, kHurtOff, kHurtB, kHurtA}));
  f.clear_calls();
  // These physics callbacks do nothing, and the empty call list after both loops confirms it for
  // them and for the animation callbacks that return 0.
  for (const u32 nothing : {kStandPhys, kLaidPhys0, kLaidPhys2, kLaidPhys4}) run(nothing);
  for (const u32 zero : {kAnim5, kAnim6, kLaidAnim2}) EXPECT_EQ(run(zero), 0u);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kItem + 0xE34, 2);
  run(kEnterPhase);
  EXPECT_EQ(w(kItem + 0xD20), kHook);
}

// The release state's collision callback with the creature item core's
// landing step ported too: the landing entry reaches the step.
TEST(DellowWithCreatureCore, LandingEntryReachesTheAirStep) {
  // Uses a bare fixture, because DellowSmoke stubs the landing step that has to run as a port
  // here.
  testing::PortFixture f;
  f.register_unit("vantor/it/it_279C");
  f.register_unit("vantor/it/kinds/itdellow");
  constexpr u32 kLandingAirStep = 0x8026E4D0;
  f.stub(kLandingAirStep);
  // A value that must not survive: the callback has to load r4 with the landing entry itself.
  f.cpu().regs.gpr[4] = 0x12345678;
  EXPECT_EQ(item_smoke::run(f, kReleaseColl, kGObj), 0u);
  const auto step = f.calls_to(kLandingAirStep);
  ASSERT_EQ(step.size(), 1u);
  EXPECT_EQ(step[0].arg(3), kGObj);
  EXPECT_EQ(step[0].arg(4), kLanded);
}

}  // namespace
}  // namespace item_dellow_laying_smoke_test
}  // namespace korv::game::item_dellow_laying_smoke_test
