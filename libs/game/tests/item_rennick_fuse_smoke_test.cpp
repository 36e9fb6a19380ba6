// The exploding creature on the port fixture: the set-up, the arrival and
// the freeze frame, the rate changes, the fuse and spark hooks, the
// explosion with and without the held-back bit, the event entries, and
// every small callback once.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_rennick_fuse_smoke_test {
namespace item_rennick_fuse_smoke_test {
namespace {

namespace it = item;

// Runs the creature's state functions one at a time and checks which callees they reach, in what
// order and with which arguments. The constants give the guest addresses of the records, the
// stubbed callees and the unit's own entry points. Set-up enters state 0, the fall leads to 1, the
// freeze frame to 2 and from there back to 1, an animation that ends in state 1 to 5, and an
// explosion to 6. The call log grows until it is cleared, so tests clear it wherever an earlier
// call would confuse the next check.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kCommon = 0x80650000, kJointTable = 0x80660000, kSparkJoint = 0x80670000;
constexpr u32 kOther = 0x80690000, kChild = 0x806B0000;

// Callees.
constexpr u32 kRate = 0x8000BA0C, kSync = 0x8005FDDC, kEnterState = 0x80268E5C, kSound = 0x8026AE84;
constexpr u32 kOnFloor = 0x8026B390, kOffFloor = 0x8026B3A8, kForget = 0x8026B894, kBlastMark = 0x8026BD24;
constexpr u32 kGroundStep = 0x8026D62C, kAirStepFloor = 0x8026DA08, kAirStep = 0x8026E15C, kAnyContact = 0x8026E71C;
constexpr u32 kGravity = 0x80272860, kAnimRuns = 0x80272C6C, kStop = 0x80273454, kRelease = 0x80274250;
constexpr u32 kLife = 0x8027518C, kCountDown = 0x802751D8, kBlastFlags = 0x80275444, kHurtOn = 0x802756D0;
constexpr u32 kAirborne = 0x802762BC, kReleaseStart = 0x80279CDC, kGrowIn = 0x80279FF8, kFallStep = 0x8027A09C;
constexpr u32 kLandingStep = 0x8027A118, kHide = 0x80371D9C;

// The unit's functions.
constexpr u32 kContact = 0x802D09D0, kSpawned = 0x802D0A0C, kNothing = 0x802D0AAC, kEvtUnk = 0x802D0AB0;
constexpr u32 kEvent = 0x802D0AD0, kRun = 0x802D0B04, kAnim1 = 0x802D0B74, kPhys1 = 0x802D0BB4;
constexpr u32 kColl1 = 0x802D0BB8, kFreeze = 0x802D0C44, kAnim2 = 0x802D0CB4, kPhys2 = 0x802D0CBC;
constexpr u32 kColl2 = 0x802D0CEC, kEnter3 = 0x802D0D18, kAnim3 = 0x802D0D70, kPhys3 = 0x802D0DB0;
constexpr u32 kColl3 = 0x802D0DB4, kSparks = 0x802D0DBC, kEnter4 = 0x802D0E30, kEnter4Sparks = 0x802D0E90;
constexpr u32 kAnim4 = 0x802D0EFC, kPhys4 = 0x802D0F3C, kColl4 = 0x802D0F6C, kSparks4 = 0x802D0F98;
constexpr u32 kEnterFuse = 0x802D100C, kAnim5 = 0x802D1078, kPhys5 = 0x802D10B8, kColl5 = 0x802D10F4;
constexpr u32 kFuse = 0x802D1140, kExplode = 0x802D1204, kAnim6 = 0x802D12F4, kPhys6 = 0x802D1314;
constexpr u32 kColl6 = 0x802D1318, kEnter0 = 0x802D1320, kAnim0 = 0x802D1384, kPhys0 = 0x802D13A8;
constexpr u32 kColl0 = 0x802D1410;

// Expected contents of the item words 0xD28 and 0xD2C after a state entry; the tests compare these
// pointers and do not call through them.
constexpr u32 kPauseAll = 0x8005BA40, kResumeAll = 0x8005BAC4;
constexpr u32 kReleaseVector = 0x803B86C8;

struct RennickSmoke : ::testing::Test {
  RennickSmoke() {
    f.register_unit("vantor/it/kinds/itrennick");
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + it::attrs, kCommon);
    f.set_f32(kCommon + 0x10, 0.375f);
    f.set_f32(kCommon + 0x14, 2.5f);
    f.set_u32(kItem + it::joint_table, kJointTable);
    // Entry 3 of a table of words, 0xC / 4, which the spark call must pass on as its joint.
    f.set_u32(kJointTable + 0xC, kSparkJoint);
    f.set_u32(kJoint + 0x10, kChild);
    f.set_f32(kAttrs + 0x0, 0.25f);  // start scale
    f.set_u32(kAttrs + 0x4, 30);     // freeze frame
    f.set_u32(kAttrs + 0x8, 60);     // fuse shortening
    f.set_u32(kAttrs + 0xC, 3);      // spark interval
    // Three different words, 0x3F800000, 0x3F800004 and 0x3F800008, so a component copied from the
    // wrong place shows up.
    for (const u32 a : {0u, 4u, 8u}) f.set_u32(kReleaseVector + a, 0x3F800000u + a);
    for (const u32 s : {kRate,       kSync,    kSound,      kOnFloor,      kOffFloor, kForget,      kBlastMark,
                        kGroundStep, kAirStep, kAnyContact, kGravity,      kStop,     kRelease,     kLife,
                        kBlastFlags, kHurtOn,  kAirborne,   kReleaseStart, kGrowIn,   kLandingStep, kHide})
      f.stub(s);
    // The new state recorded and the state hooks cleared, as the real change does.
    f.stub(kEnterState, state_change_stand_ins::change_item_state);
    // This stub and the next two read the fixture's members when called, so a test steers the
    // outcome by assigning runs, floor or fall_over before a run. With runs at 0 the animation
    // counts as ended.
    f.stub(kAnimRuns, [this](rt::Cpu& c) { c.regs.gpr[3] = runs; });
    f.stub(kAirStepFloor, [this](rt::Cpu& c) { c.regs.gpr[3] = floor; });
    f.stub(kFallStep, [this](rt::Cpu& c) { c.regs.gpr[3] = fall_over; });
    // Returns 1 so that a caller passing the result on can be told from one that returns zero.
    f.stub(kCountDown, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  }
  u32 run(u32 function, u32 r3 = kGObj) { return item_smoke::run(f, function, r3); }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  void expect_entered(u32 state, u32 options) {
    const auto enter = f.calls_to(kEnterState).at(0);
    EXPECT_EQ(enter.arg(4), state);
    EXPECT_EQ(enter.arg(5), options);
    EXPECT_EQ(w(kItem + 0xD28), kPauseAll);
    EXPECT_EQ(w(kItem + 0xD2C), kResumeAll);
  }

  testing::PortFixture f;
  u32 runs = 1, floor = 0, fall_over = 0;
};

TEST_F(RennickSmoke, SetUpMarksTheItemAndLoadsTheFuseAndSparks) {
  run(kSpawned);
  EXPECT_EQ(single(kItem + it::facing), 0.0f);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDC8), 0x80);
  // 180 less the shortening of 60 from the fixture's attributes.
  EXPECT_EQ(w(kItem + 0xE34), 120u);
  EXPECT_EQ(w(kItem + 0xE38), 3u);
  EXPECT_EQ(w(kItem + it::xDAC), 1u);
  // 0.25 is exact in both single and double, so the comparison needs no tolerance.
  EXPECT_EQ(f.calls_to(kReleaseStart).at(0).farg(1), 0.25);
  EXPECT_EQ(targets(), (std::vector<u32>{kReleaseStart, kStop, kAirborne, kEnterState}));
  expect_entered(0, 2);
}

TEST_F(RennickSmoke, ArrivalAndTheFreezeFrameChangeStateWithTheAnimationKept) {
  // fall_over is still 0 here, so the state must stay. This run logs no state change, which is why
  // the next one can be checked without clearing the log.
  run(kPhys0);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  fall_over = 1;
  run(kPhys0);
  expect_entered(1, 1);
  struct Case {
    u32 floor;
    f32 frame;
    bool freezes;
  };
  // Both conditions must hold: frame 30 without floor freezes, while frame 40 with the floor
  // reported does not.
  for (const Case c : {Case{0, 29.0f, false}, Case{0, 30.0f, true}, Case{1, 40.0f, false}}) {
    SCOPED_TRACE(c.frame);
    f.clear_calls();
    floor = c.floor;
    f.set_f32(kItem + it::anim_frame, c.frame);
    EXPECT_EQ(run(kColl1), 0u);
    EXPECT_EQ(f.calls_to(kRate).size(), c.freezes ? 1u : 0u);
    if (c.freezes) {
      EXPECT_EQ(f.calls_to(kRate).at(0).arg(3), kJoint);
      EXPECT_EQ(f.calls_to(kRate).at(0).farg(1), 0.0);
      expect_entered(2, 1);
    }
  }
  f.clear_calls();
  // Undoes the freeze: the rate goes back to 1.0 in the item as well as through the rate call, and
  // the state returns to 1.
  run(kRun);
  EXPECT_EQ(single(kItem + it::anim_rate), 1.0f);
  EXPECT_EQ(f.calls_to(kRate).at(0).farg(1), 1.0);
  expect_entered(1, 1);
}

TEST_F(RennickSmoke, FuseBurnsDownThenSparksAndSoundsOnce) {
  // The first run only takes the fuse from 1 to 0. It must leave the spark countdown at 1, or the
  // second run would not spark. The second run finds the fuse at 0, takes the countdown to 0,
  // sparks and reloads it with the interval of 3.
  f.set_u32(kItem + 0xE34, 1);
  f.set_u32(kItem + 0xE38, 1);
  f.set_u32(kItem + it::xDAC, 1);
  run(kFuse);
  EXPECT_TRUE(f.calls().empty());
  run(kFuse);
  EXPECT_EQ(targets(), (std::vector<u32>{kSync, kOnFloor, kSound}));
  const auto spark = f.calls_to(kSync).at(0);
  EXPECT_EQ(spark.arg(3), 1137u);
  EXPECT_EQ(spark.arg(4), kGObj);
  EXPECT_EQ(spark.arg(5), kSparkJoint);
  // The scale is passed by address, not in a float register, which is why the call must also
  // report no float arguments.
  EXPECT_EQ(single(spark.arg(6)), 1.0f);
  EXPECT_FALSE(spark.float_args());
  EXPECT_EQ(w(kItem + 0xE38), 3u);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 10015u);
  EXPECT_EQ(w(kItem + it::xDAC), 0u);
  f.clear_calls();
  // The sound word is now 0, so the sound stays silent, and the countdown goes from 3 to 2 without
  // a spark; only the call made on every frame after the fuse remains.
  run(kFuse);
  EXPECT_EQ(targets(), (std::vector<u32>{kOnFloor}));
  EXPECT_EQ(w(kItem + 0xE38), 2u);
  // Both spark hooks run without the fuse: a countdown of 1 gives one spark and neither the floor
  // call nor the sound.
  for (const u32 hook : {kSparks, kSparks4}) {
    f.clear_calls();
    f.set_u32(kItem + 0xE38, 1);
    run(hook);
    EXPECT_EQ(targets(), (std::vector<u32>{kSync}));
  }
}

TEST_F(RennickSmoke, ExplosionHidesTheModelAndHandsTheVectorOnlyWhenHeldBack) {
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held);
    f.clear_calls();
    f.set_u8(kItem + 0xDCA, held ? 0x10 : 0x00);
    run(kExplode);
    // The release comes right after the sound and only with bit 0x10 set; the calls after it keep
    // the same order in both cases.
    std::vector<u32> expected{kSound};
    if (held) expected.push_back(kRelease);
    for (const u32 c : {kOffFloor, kHide, kBlastMark, kLife, kStop, kHurtOn, kBlastFlags, kEnterState})
      expected.push_back(c);
    EXPECT_EQ(targets(), expected);
    EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 10016u);
    EXPECT_EQ(f.calls_to(kHide).at(0).arg(3), kJoint);
    EXPECT_EQ(f.calls_to(kHide).at(0).arg(4), 0x10u);
    if (held) {
      const u32 v = f.calls_to(kRelease).at(0).arg(4);
      // The vector is passed by address, and its third word must match the one the fixture placed
      // at offset 8.
      EXPECT_EQ(w(v + 8), 0x3F800008u);
    }
    expect_entered(6, 2);
  }
}

TEST_F(RennickSmoke, ContactAndEventExplodeOnlyWhereTheyMay) {
  struct Case {
    u32 function, state;
    u8 held;
    bool explodes;
  };
  // Contact is refused in state 6, which an explosion has already entered, and while bit 0x10 is
  // set. The event is accepted in state 4 and refused in state 5.
  for (const Case c : {Case{kContact, 1, 0, true}, Case{kContact, 6, 0, false}, Case{kContact, 1, 0x10, false},
                       Case{kEvent, 4, 0, true}, Case{kEvent, 5, 0, false}}) {
    SCOPED_TRACE(c.function + c.state);
    f.clear_calls();
    f.set_u32(kItem + it::state, c.state);
    f.set_u8(kItem + 0xDCA, c.held);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(c.function);
    EXPECT_EQ(f.calls_to(kHide).size(), c.explodes ? 1u : 0u);
    if (c.function == kEvent) {
      EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    }
  }
}

TEST_F(RennickSmoke, EntriesAndSmallCallbacksCallWhatTheyName) {
  struct Entry {
    u32 function, state, options, hook;
    bool off_floor;
  };
  for (const Entry e :
       {Entry{kEnter3, 3, 1, kSparks, false}, Entry{kEnter4, 4, 1, 0, true}, Entry{kEnter4Sparks, 4, 1, kSparks4, true},
        Entry{kEnterFuse, 5, 2, kFuse, true}, Entry{kEnter0, 0, 2, 0, false}}) {
    SCOPED_TRACE(e.function);
    f.clear_calls();
    // Cleared so that a hook left by the previous entry cannot pass for one set by this one;
    // entries listed with hook 0 must leave the word empty.
    f.set_u32(kItem + 0xD20, 0);
    run(e.function);
    expect_entered(e.state, e.options);
    EXPECT_EQ(w(kItem + 0xD20), e.hook);
    EXPECT_EQ(f.calls_to(kOffFloor).size(), e.off_floor ? 1u : 0u);
  }
  struct Case {
    u32 function, callee, r4;
  };
  // With a mode of 1, the state 5 callbacks take their airborne paths, the air step and gravity;
  // mode 0 is tried further down.
  f.set_u32(kItem + it::coll_mode, 1);
  // An r4 of 0 in the table means the argument is not checked. The collision rows expect a
  // function address there, such as the explosion for state 4, which the step receives as its
  // callback.
  for (const Case c :
       {Case{kEvtUnk, kForget, kOther}, Case{kColl2, kAirStep, kRun}, Case{kColl4, kAnyContact, kExplode},
        Case{kColl5, kAirStep, kNothing}, Case{kColl0, kLandingStep, kNothing}, Case{kAnim0, kGrowIn, 0},
        Case{kPhys2, kGravity, 0}, Case{kPhys4, kGravity, 0}, Case{kPhys5, kGravity, 0}, Case{kAnim6, kCountDown, 0}}) {
    SCOPED_TRACE(c.function);
    f.clear_calls();
    // Every callback starts with this value in r4. The first row must pass it on, while a
    // collision callback that failed to load its own function would be caught passing it.
    f.cpu().regs.gpr[4] = kOther;
    f.cpu().regs.gpr[3] = kGObj;
    f.call(c.function);
    ASSERT_EQ(f.calls_to(c.callee).size(), 1u);
    EXPECT_EQ(f.calls_to(c.callee).at(0).arg(3), kGObj);
    if (c.r4 != 0) {
      EXPECT_EQ(f.calls_to(c.callee).at(0).arg(4), c.r4);
    }
  }
  EXPECT_EQ(run(kAnim6), 1u);
  // In mode 0 the state 5 collision uses the ground step and its physics calls nothing, so the two
  // runs log a single call.
  f.set_u32(kItem + it::coll_mode, 0);
  f.clear_calls();
  run(kColl5);
  run(kPhys5);
  EXPECT_EQ(targets(), (std::vector<u32>{kGroundStep}));
  f.clear_calls();
  // Once the animation has ended, states 3, 4 and 5 explode, each hiding the model once, whereas
  // state 1 moves on to the fuse in state 5.
  runs = 0;
  for (const u32 anim : {kAnim3, kAnim4, kAnim5}) EXPECT_EQ(run(anim), 0u);
  EXPECT_EQ(f.calls_to(kHide).size(), 3u);
  f.clear_calls();
  EXPECT_EQ(run(kAnim1), 0u);
  expect_entered(5, 2);
  f.clear_calls();
  // These callbacks must make no calls at all; the second group also has to return 0 although r3
  // held the object on entry.
  for (const u32 nothing : {kNothing, kPhys1, kPhys3, kPhys6}) run(nothing);
  for (const u32 zero : {kAnim2, kColl3, kColl6}) EXPECT_EQ(run(zero), 0u);
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace item_rennick_fuse_smoke_test
}  // namespace korv::game::item_rennick_fuse_smoke_test
