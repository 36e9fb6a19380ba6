// The parasol item on the port fixture: its callbacks as a table (callee,
// arguments, result), the landing's stores, the throw's sound, the held
// entries keeping their speed across the sound, the unit table look-up, the
// slow-down of its falls and the canopy spin with its assertions.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <stdexcept>

#include "item_kind_port.h"

namespace korv::game::item_parasol_states_test {
namespace item_parasol_states_test {
namespace {

// Guest addresses where the tests lay out the object, its item record and its joints. The item
// record has room up to kJoint: a field such as kItem + 0xDCE is 0x80610DCE, still below
// 0x80620000, so a store to one block does not land in the next.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kCanopy = 0x80621000;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80631000, kCommonAttrs = 0x80632000;
// Passed as the second argument of every callback by run. The departing-object row is the one that
// expects it to reach the callee in r4.
constexpr u32 kDeparting = 0x80650000;

// Entry points of the code under test. Some also serve as expected arguments, because a collision
// callback hands the entry to continue with, for example kLanding, to the step function it calls.
constexpr u32 kLookUp = 0x8028B08C, kSpawned = 0x8028B0B8, kLanding = 0x8028B0EC, kAnim0 = 0x8028B144,
              kPhys0 = 0x8028B14C, kColl0 = 0x8028B150, kEnterFall = 0x8028B17C, kAnim2 = 0x8028B1A4,
              kPhys1 = 0x8028B2EC, kColl2 = 0x8028B394, kDropped = 0x8028B3C0, kThrown = 0x8028B3E0,
              kPhys2 = 0x8028B42C, kDmgDealt = 0x8028B4D4, kClanked = 0x8028B4F8, kHitShield = 0x8028B51C,
              kReflected = 0x8028B540, kShieldBounced = 0x8028B560, kEnteredAir = 0x8028B580, kAnim3 = 0x8028B5A8,
              kPhys3 = 0x8028B5B0, kColl3 = 0x8028B5B4, kPickedUp = 0x8028B5E8, kAnim10 = 0x8028B60C,
              kPhys10 = 0x8028B614, kHeldNeutral = 0x8028B618, kEvtUnk = 0x8028B8B8;

// Functions outside the item's own code. The fixture replaces them by stubs, so a call is judged
// by its target, registers and stack pointer, and nothing behind it runs.
constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kLanded = 0x8026B390, kDropReferences = 0x8026B894,
              kGroundStep = 0x8026D62C, kAirStep = 0x8026E15C, kSlideStep = 0x8026E8C4, kFall = 0x80272860,
              kBounceOffVictim = 0x80272DB0, kReverseFlight = 0x80273030, kBounceOffShield = 0x80273078,
              kSetMtxDirtySub = 0x803732E8, kAssert = 0x80388220;

constexpr u32 kStateTable = 0x803F5AB0, kWordTable = 0x803F5B60;
// Pointers expected in the assert call's registers. The tests compare the addresses and do not
// read the text behind them.
constexpr u32 kAssertFile = 0x804D5260, kAssertNull = 0x804D5268, kAssertQuat = 0x803F5B80;

// Comparing bits instead of values lets -0.0 differ from 0.0 and makes a difference in the last
// place show.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Each instance owns its own guest state, so a table-driven test builds a fresh one per case and
// no store or flag carries over from the row before.
struct ParasolItem : item_kind_port::KindPort {
  ParasolItem() {
    f.register_unit("vantor/it/kinds/itparasol");
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(kJoint + 0x10, kCanopy);
    // Both values are exact in binary (0.09375 is 3/32), so the falls test can compare the
    // arguments with double literals without a tolerance.
    f.set_f32(kCommonAttrs + 0x10, 0.09375f);
    f.set_f32(kCommonAttrs + 0x14, -3.25f);
    f.set_f32(kItem + 0x2C, 1.0f);
    // Gives X, Y and Z the speeds 1.5, 2.5 and 3.5. Being distinct and nonzero, they show which
    // component a callback changed: the falls test relies on Y still being 2.5.
    for (u32 i = 0; i < 3; ++i) f.set_f32(kItem + 0x40 + 4 * i, 1.5f + f32(i));
    f.set_f32(kItem + 0x5D0, 6.5f);
    // The stubs leave a junk value in r3. A callback whose result must be 0 therefore has to set
    // it after the call; if it let the callee's r3 through, the test would see 0x5A5A.
    for (const u32 c : {kEnterState, kSound, kLanded, kDropReferences, kGroundStep, kAirStep, kSlideStep, kFall,
                        kBounceOffVictim, kSetMtxDirtySub, kAssert})
      f.stub(c, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A; });
    // These two differ from the junk value and from each other, because the reflected and
    // shield-bounced callbacks are expected to hand the callee's result on unchanged.
    f.stub(kReverseFlight, [](rt::Cpu& c) { c.regs.gpr[3] = 7; });
    f.stub(kBounceOffShield, [](rt::Cpu& c) { c.regs.gpr[3] = 9; });
  }
  // The sites list names the callees in the order of the function's call sites, including sites
  // that a given run may not reach.
  u32 run(u32 fn, std::initializer_list<u32> sites) { return call(fn, sites, kGObj, kDeparting); }
};

struct ParasolItemStates : ::testing::Test, ParasolItem {};

// One row per callback. A zero in r4 or r5 turns that check off, so the zero state argument of the
// landing is checked in its own test instead.
TEST_F(ParasolItemStates, CallbacksCallTheirServiceWithTheirArgumentsAndGiveTheirResult) {
  struct Case {
    const char* name;
    u32 fn;
    u32 callee;  // 0: no call
    u32 r4, r5;  // expected r4 and r5 of the call, 0 when not checked
    u32 frame;
    bool has_result;
    u32 result;
  };
  const Case cases[] = {
      {"fall entry", kEnterFall, kEnterState, 1, 2, 8, false, 0},
      {"entered air", kEnteredAir, kEnterState, 3, 2, 8, false, 0},
      {"resting collision", kColl0, kGroundStep, kEnterFall, 0, 8, true, 0},
      {"thrown collision", kColl2, kAirStep, kLanding, 0, 8, true, 0},
      {"sliding collision", kColl3, kSlideStep, kLanding, kEnterFall, 8, true, 0},
      {"damage dealt", kDmgDealt, kBounceOffVictim, 0, 0, 8, true, 0},
      {"clanked", kClanked, kBounceOffVictim, 0, 0, 8, true, 0},
      {"hit shield", kHitShield, kBounceOffVictim, 0, 0, 8, true, 0},
      {"reflected", kReflected, kReverseFlight, 0, 0, 8, true, 7},
      {"shield bounced", kShieldBounced, kBounceOffShield, 0, 0, 8, true, 9},
      {"departing object", kEvtUnk, kDropReferences, kDeparting, 0, 8, false, 0},
      {"rest animation", kAnim0, 0, 0, 0, 0, true, 0},
      {"slide animation", kAnim3, 0, 0, 0, 0, true, 0},
      {"held animation", kAnim10, 0, 0, 0, 0, true, 0},
      {"rest physics", kPhys0, 0, 0, 0, 0, false, 0},
      {"slide physics", kPhys3, 0, 0, 0, 0, false, 0},
      {"held physics", kPhys10, 0, 0, 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParasolItem t;
    // A known leftover in r5, so an expected second argument such as 2 must have been loaded by
    // the callback itself.
    t.f.cpu().regs.gpr[5] = 0x3333;
    // Rows without a callee still need a site to pass, and the assert stands in for it; no call is
    // then expected.
    const u32 result = t.run(c.fn, {c.callee == 0 ? kAssert : c.callee});
    t.expect_single_call(c.callee, kGObj, c.r4, c.r5);
    // The emptiness check keeps a missing call a reported failure of the line above instead of an
    // out-of-range access here.
    if (c.callee != 0 && !t.f.calls().empty()) {
      const testing::StubCall& call = t.f.calls()[0];
      EXPECT_EQ(call.lr, c.fn + 4);
      EXPECT_EQ(call.sp, testing::kStackTop - c.frame);
    }
    // Callbacks without a result may leave anything in r3, so their rows do not look at it.
    if (c.has_result) { EXPECT_EQ(result, c.result); }
    // The stack pointer must be back where it started, also for callbacks that set up no frame.
    EXPECT_EQ(t.f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(ParasolItemStates, SpawnClearsOneBitOfItsFlagByteAndStartsTheFall) {
  f.stub(kEnterFall);
  // 0xA5 is 10100101 in binary, so clearing the lowest bit gives 0xA4 and a wider mask would lose
  // other set bits. The second run, from 0x01, shows that the result can reach zero.
  f.set_u8(kItem + 0xDCE, 0xA5);
  run(kSpawned, {kEnterFall});
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0xA4);
  ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kEnterFall}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  f.set_u8(kItem + 0xDCE, 0x01);
  run(kSpawned, {kEnterFall});
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0x00);
}

TEST_F(ParasolItemStates, PickUpAndDropGoThroughTheirEntries) {
  // Both targets belong to the item's own code and would otherwise run and make calls of their
  // own. Stubbed, they leave just the jump from pick-up and from drop to be seen.
  f.stub(kHeldNeutral);
  f.stub(kThrown);
  // Preset to 5.0 so that the expected 1.0 must come from the pick-up callback and not from what
  // the caller left in f1.
  f.cpu().regs.fpr[1] = {5.0, 5.0};
  run(kPickedUp, {kHeldNeutral});
  ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kHeldNeutral}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].farg(1), 1.0);
  // The call list is expected to hold kThrown alone here, so it covers one run and not the pick-up
  // before it.
  run(kDropped, {kThrown});
  ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kThrown}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
}

// The log is compared in order, so swapping the three zero stores would fail as well as leaving
// one out. The mark comes before the state change, with state 0 in r4 and 2 in r5.
TEST_F(ParasolItemStates, LandingMarksTheLandingStopsZYXAndRests) {
  run(kLanding, {kLanded, kEnterState});
  ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kLanded, kEnterState}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].arg(4), 0u);
  EXPECT_EQ(f.calls()[1].arg(5), 2u);
  // The frame's own stack store is not part of the behaviour and is taken out before the item's
  // stores are compared.
  std::erase_if(log, [](const mem::WriteLogEntry& e) { return e.addr == testing::kStackTop - 24; });  // back chain
  EXPECT_EQ(testing::store_texts(log),
            (std::vector<std::string>{"80610048: 00000000", "80610044: 00000000", "80610040: 00000000"}));
}

// The sound call takes the item record while the state change takes the object, so the throw must
// still have the object at hand after the first call.
TEST_F(ParasolItemStates, ThrowPlaysItsSoundThenFallsSpinning) {
  run(kThrown, {kSound, kEnterState});
  ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kSound, kEnterState}));
  const testing::StubCall& sound = f.calls()[0];
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 0xF7u);
  EXPECT_EQ(sound.arg(5), 0x7Fu);
  EXPECT_EQ(sound.arg(6), 64u);
  EXPECT_EQ(f.calls()[1].arg(3), kGObj);
  EXPECT_EQ(f.calls()[1].arg(4), 2u);
  EXPECT_EQ(f.calls()[1].arg(5), 6u);
  EXPECT_EQ(f.calls()[1].sp, testing::kStackTop - 24);
}

TEST_F(ParasolItemStates, HeldEntriesStoreTheirSpeedAfterTheSoundAndEnterTheirState) {
  struct Case {
    u32 fn, state;
    bool sound;
  };
  // One entry for each state from 4 to 10. The first plays no sound; the other six play the same
  // one and must carry the speed across that call.
  for (const Case c : {Case{kHeldNeutral, 4, false}, Case{0x8028B648, 5, true}, Case{0x8028B6B0, 6, true},
                       Case{0x8028B718, 7, true}, Case{0x8028B780, 8, true}, Case{0x8028B7E8, 9, true},
                       Case{0x8028B850, 10, true}}) {
    SCOPED_TRACE(c.state);
    ParasolItem t;
    // The sound clobbers f1 and the speed field as a real call may.
    t.f.stub(kSound, [](rt::Cpu& cpu) {
      cpu.regs.fpr[1] = {99.0, 99.0};
      // A speed stored before the sound would be overwritten by this pattern, and one reread from
      // f1 afterwards would be 99. The right bits can then only come from a saved copy stored
      // late.
      rt::write32(cpu, kItem + 0x5D0, 0x7F7F7F7F);
    });
    // Not a single: the neutral entry rounds it first, the others store it
    // by the stfs rule, which drops the low bits.
    const f64 speed = 0.1;
    t.f.cpu().regs.fpr[1] = {speed, speed};
    t.run(c.fn, {kSound, kEnterState});
    std::vector<u32> want;
    if (c.sound) want.push_back(kSound);
    want.push_back(kEnterState);
    ASSERT_EQ(item_smoke::call_targets(t.f), want);
    if (c.sound) {
      const testing::StubCall& sound = t.f.calls()[0];
      EXPECT_EQ(sound.arg(3), kItem);
      EXPECT_EQ(sound.arg(4), 0xF7u);
      EXPECT_EQ(sound.arg(5), 0x7Fu);
      EXPECT_EQ(sound.arg(6), 64u);
      EXPECT_EQ(sound.sp, testing::kStackTop - 40);
    }
    // As a double, 0.1 falls between two singles. Dropping the low bits gives 0x3DCCCCCC, rounding
    // to nearest gives 0x3DCCCCCD, so the last digit tells which path the speed took.
    EXPECT_EQ(bits(t.f32_at(kItem + 0x5D0)), c.sound ? 0x3DCCCCCCu : 0x3DCCCCCDu);
    const testing::StubCall& enter = t.f.calls().back();
    EXPECT_EQ(enter.arg(3), kGObj);
    EXPECT_EQ(enter.arg(4), c.state);
    EXPECT_EQ(enter.arg(5), 2u);
  }
}

TEST_F(ParasolItemStates, LookUpFollowsTheStatesAnimationIdWhateverR3Holds) {
  // A state row is 16 bytes and its first word is the animation id, which then picks a 4-byte
  // word. State 5 gets id 15 % 8 = 7 and must return 0xC0DE0007; using the state number directly
  // would return a different word.
  for (u32 s = 0; s <= 10; ++s) f.set_u32(kStateTable + 16 * s, (s * 3) % 8);
  for (u32 id = 0; id < 8; ++id) f.set_u32(kWordTable + 4 * id, 0xC0DE0000 + id);
  for (const u32 r3 : {0u, kGObj, 0xFFFFFFFFu}) {
    for (u32 s = 0; s <= 10; ++s) {
      SCOPED_TRACE(::testing::Message() << r3 << " " << s);
      f.cpu().regs.gpr[3] = r3;
      f.cpu().regs.gpr[4] = s;
      // Called without run, which would put the object in r3 and hide whether the look-up depends
      // on it.
      f.call(kLookUp);
      EXPECT_EQ(f.cpu().regs.gpr[3], 0xC0DE0000 + (s * 3) % 8);
      EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    }
  }
}

TEST_F(ParasolItemStates, FallsSlowTheHorizontalSpeedTowardZero) {
  struct Case {
    f32 vx, d, want;
  };
  const f32 nan = std::nanf("");
  const Case cases[] = {
      {0.3f, 0.5f, 0.0f},         {-0.8f, 0.5f, -0.8f + 0.5f}, {0.5f, 0.5f, 0.0f},     {-0.5f, 0.5f, 0.0f},
      {2.0f, 0.5f, 1.5f},         {-0.0f, 0.5f, 0.0f},         {nan, 0.5f, 0.0f},      {1.0f, nan, 0.0f},
      {0.3f, -0.5f, 0.8f},        {-0.2f, -0.5f, (-0.2f + 0.5f) - 0.5f},       {0.1f, 0.0f, 0.1f},
  };
  for (const u32 fn : {kPhys1, kPhys2}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << fn << " " << c.vx << " " << c.d);
      ParasolItem t;
      t.f.set_f32(kItem + 0x40, c.vx);
      // The two falls read neighbouring words of the attributes. The other word is set to 77, so
      // reading the wrong one changes the outcome.
      const u32 field = fn == kPhys1 ? 0x0 : 0x4;
      t.f.set_f32(kAttrs + (field ^ 0x4), 77.0f);  // the other state's slow-down
      // The slow-down is read after the gravity step.
      t.f.set_f32(kAttrs + field, 1000.0f);
      // The real value appears during the gravity call. Code that had read the word earlier would
      // use 1000 and bring the 2.0 row to 0 instead of 1.5.
      t.f.stub(kFall, [field, d = c.d](rt::Cpu& cpu) { rt::write32(cpu, kAttrs + field, bits(d)); });
      t.run(fn, {kFall});
      ASSERT_EQ(item_smoke::call_targets(t.f), (std::vector<u32>{kFall}));
      const testing::StubCall& fall = t.f.calls()[0];
      EXPECT_EQ(fall.arg(3), kGObj);
      EXPECT_EQ(fall.farg(1), 0.09375);
      EXPECT_EQ(fall.farg(2), -3.25);
      EXPECT_EQ(fall.sp, testing::kStackTop - 24);
      // A value comparison would let -0.0 pass in the row that must end at positive zero.
      EXPECT_EQ(bits(t.f32_at(kItem + 0x40)), bits(c.want));
      EXPECT_EQ(t.f32_at(kItem + 0x44), 2.5f);
    }
  }
}

// The rate is the base plus the size of vertical speed times factor, so rising and falling spin
// alike: with base 12, factor 3 and a speed of 2 or -2 it is 18. Facing then sets the sign, and a
// negative base turns the canopy backwards.
TEST_F(ParasolItemStates, CanopySpinsByBaseAndVerticalSpeedInTheFacingDirection) {
  struct Case {
    f32 rot, base, vy, k, facing;
  };
  for (const Case c : {Case{0.0f, 12.0f, 0.0f, 3.0f, 1.0f}, Case{0.5f, 12.0f, -2.0f, 3.0f, 1.0f},
                       Case{0.5f, 12.0f, 2.0f, 3.0f, 1.0f}, Case{-1.25f, 12.0f, 2.0f, 3.0f, -1.0f},
                       Case{100.0f, 7.3f, -1.1f, -0.7f, -1.0f}, Case{3.0f, -4.0f, 0.0f, 1.0f, 1.0f}}) {
    SCOPED_TRACE(::testing::Message() << c.rot << " " << c.vy << " " << c.facing);
    ParasolItem t;
    t.f.set_f32(kCanopy + 0x20, c.rot);
    t.f.set_f32(kAttrs + 0x8, c.base);
    t.f.set_f32(kAttrs + 0xC, c.k);
    t.f.set_f32(kItem + 0x44, c.vy);
    t.f.set_f32(kItem + 0x2C, c.facing);
    EXPECT_EQ(t.run(kAnim2, {kAssert, kAssert, kAssert, kSetMtxDirtySub}), 0u);
    const f32 rate = c.base + std::fabs(c.vy * c.k);
    // The product is added with a single rounding. Multiplying and adding separately could differ
    // in the last bit, which the bit comparison below would report.
    const f32 want = std::fma(std::bit_cast<f32>(0x3C8EFA35u), rate * c.facing, c.rot);
    EXPECT_EQ(bits(t.f32_at(kCanopy + 0x20)), bits(want));
    ASSERT_EQ(item_smoke::call_targets(t.f), (std::vector<u32>{kSetMtxDirtySub}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kCanopy);
    EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 56);
  }
}

TEST_F(ParasolItemStates, CanopyMatrixMarkFollowsTheJointFlags) {
  struct Case {
    u32 flags;
    bool marked;
  };
  // Flag 0x2000000 suppresses the mark even together with 0x800000. Flag 0x40 suppresses it too,
  // unless 0x800000 is set, as in 0x800040.
  for (const Case c : {Case{0x0, true}, Case{0x40, false}, Case{0x800040, true}, Case{0x800000, true},
                       Case{0x2000000, false}, Case{0x2800000, false}}) {
    SCOPED_TRACE(c.flags);
    ParasolItem t;
    t.f.set_u32(kCanopy + 0x14, c.flags);
    t.run(kAnim2, {kAssert, kAssert, kAssert, kSetMtxDirtySub});
    EXPECT_EQ(t.f.calls_to(kSetMtxDirtySub).size(), c.marked ? 1u : 0u);
    EXPECT_TRUE(t.f.calls_to(kAssert).empty());
  }
}

TEST_F(ParasolItemStates, CanopyAssertionsNameTheirLines) {
  // A quaternion joint fails the store's check, and the store still happens.
  f.set_u32(kCanopy + 0x14, 0x20000);
  // A nonzero base rate, so that the rotation visibly moves although the assertion was reported.
  f.set_f32(kAttrs + 0x8, 10.0f);
  run(kAnim2, {kAssert, kAssert, kAssert, kSetMtxDirtySub});
  ASSERT_EQ(f.calls_to(kAssert).size(), 1u);
  const testing::StubCall quat = f.calls_to(kAssert)[0];
  EXPECT_EQ(quat.arg(3), kAssertFile);
  EXPECT_EQ(quat.arg(4), 661u);
  EXPECT_EQ(quat.arg(5), kAssertQuat);
  EXPECT_NE(f32_at(kCanopy + 0x20), 0.0f);

  // A model without a canopy stops the run at the first check.
  ParasolItem t;
  t.f.set_u32(kJoint + 0x10, 0);
  // Throwing ends the run at the assertion. With the returning stub, the code would go on and use
  // the null canopy.
  t.f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
  EXPECT_THROW(t.run(kAnim2, {kAssert, kAssert, kAssert, kSetMtxDirtySub}), std::runtime_error);
  ASSERT_EQ(t.f.calls().size(), 1u);
  EXPECT_EQ(t.f.calls()[0].arg(3), kAssertFile);
  EXPECT_EQ(t.f.calls()[0].arg(4), 730u);
  EXPECT_EQ(t.f.calls()[0].arg(5), kAssertNull);

  // No model: nothing at all.
  ParasolItem none;
  // The model pointer of the object. With it null the callback must return 0 before any assertion,
  // and the log may hold nothing but the frame's own stack store.
  none.f.set_u32(kGObj + 0x28, 0);
  EXPECT_EQ(none.run(kAnim2, {kAssert, kAssert, kAssert, kSetMtxDirtySub}), 0u);
  EXPECT_TRUE(none.f.calls().empty());
  std::erase_if(none.log, [](const mem::WriteLogEntry& e) { return e.addr == testing::kStackTop - 56; });
  EXPECT_TRUE(none.log.empty());
}

}  // namespace
}  // namespace item_parasol_states_test
}  // namespace korv::game::item_parasol_states_test
