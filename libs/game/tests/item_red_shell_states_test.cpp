// The red shell on the port fixture: its spawn and carry events, its resting,
// falling, thrown and released states with their landing and spin, the hit
// reactions and their logic callbacks, the two slides with the trail, and the
// steering with its speed limit. Every callee is a stand-in at its guest
// address and every call site is planted in the Part's order, so the return
// address of each call shows which site the port took.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "item_kind_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_red_shell_states_test {
namespace item_red_shell_states_test {
namespace {

// Drives the ported shell functions one at a time on a guest memory image of object, item, kind,
// attributes and joints. A test plants the call sites a function is expected to hold, sets the
// fields it reads, runs it, and compares the recorded calls, their arguments and return addresses,
// and the memory left behind. Callees of other units answer from a map the test fills, while the
// shell's own functions run for real unless a test stands them in. Memory and answers carry over
// from one case to the next within a test, so the loops store again what an earlier case may have
// changed.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKind = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kCommonAttrs = 0x80640000, kCommonData = 0x80650000, kRoot = 0x80660000, kChild = 0x80660100;

// The shell's own functions.
constexpr u32 kTrail = 0x8028CFE0, kLanding = 0x8028D090, kDamage = 0x8028D100, kTouch = 0x8028D26C;
constexpr u32 kSpendHit = 0x8028D390, kAfterHit = 0x8028D3B8, kTurnRound = 0x8028D4A8, kSpeedLimit = 0x8028D4E4;
// The digit in the kAnim, kPhys and kColl names is the state number the tests expect: 0 resting, 1
// falling, 3 thrown, 4 dropped, 5 ground slide, 6 air slide, 7 released. State 2 is the held one,
// entered by kPickedUp.
constexpr u32 kSpeedLaw = 0x8028D56C, kSpawned = 0x8028D59C, kEnterRest = 0x8028D62C, kColl0 = 0x8028D6CC;
constexpr u32 kEnterFall = 0x8028D7F0, kPhys1 = 0x8028D820, kColl1 = 0x8028D850, kPickedUp = 0x8028D898;
constexpr u32 kThrown = 0x8028D8E0, kAnim3 = 0x8028D940, kPhys3 = 0x8028D998, kColl3 = 0x8028D9C8;
constexpr u32 kDropped = 0x8028D9F4, kAnim4 = 0x8028DA30, kPhys4 = 0x8028DA88, kColl4 = 0x8028DAB8;
constexpr u32 kEnterSlide = 0x8028DAE4, kAnim5 = 0x8028DC5C, kPhys5 = 0x8028DD88, kColl5 = 0x8028DFE8;
constexpr u32 kEnterAirSlide = 0x8028E170, kAnim6 = 0x8028E2D4, kPhys6 = 0x8028E370, kColl6 = 0x8028E3A0;
constexpr u32 kEnteredAir = 0x8028E3CC, kColl7 = 0x8028E414, kDmgDealt = 0x8028E540, kDmgReceived = 0x8028E584;
constexpr u32 kReflected = 0x8028E5C8, kClanked = 0x8028E600, kHitShield = 0x8028E624;
constexpr u32 kShieldBounced = 0x8028E684, kTouchCallback = 0x8028E6C0, kEvtUnk = 0x8028E718;

// Callees of other units.
constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kSetGrounded = 0x8026B390, kClearGrounded = 0x8026B3A8;
constexpr u32 kNearestFighter = 0x8026B5E4, kDropReferences = 0x8026B894, kGroundStep = 0x8026D62C;
constexpr u32 kGroundStepTurning = 0x8026D8A4, kAirStep = 0x8026DF34, kAirStepSettling = 0x8026E32C;
constexpr u32 kAirStepLanding = 0x8026E414, kReleasedStep = 0x8026E8C4, kNewOwnerHit = 0x8027236C;
constexpr u32 kNewOwnerTouch = 0x802723FC, kHitboxesOff = 0x802725D4, kHitboxOn = 0x80272674;
constexpr u32 kFall = 0x80272860, kHitTaken = 0x80272940, kFacing = 0x80272980, kBounceOffVictim = 0x80272DB0;
constexpr u32 kReverseFlight = 0x80273030, kBounceOffShield = 0x80273078, kSlideSetup1 = 0x80274C88;
constexpr u32 kRestSetup = 0x80274CAC, kCountdown = 0x80275158, kReflectLife = 0x80275174;
constexpr u32 kSetHitFlag1 = 0x80275414, kSetHitFlags = 0x80275444, kClearHitFlags = 0x80275474;
constexpr u32 kNewlyMoving = 0x802756D0, kHitReset = 0x802756E0, kBoxStep = 0x80275D5C, kMarkAir = 0x802762BC;
constexpr u32 kWallTest = 0x80276348, kSpinSetup = 0x80276CB8, kEffect = 0x800676F0, kRandi = 0x80380580;
constexpr u32 kMarkDirty = 0x803732E8, kAssert = 0x80388220;

// Kind variables and the item core's fields.
constexpr u32 kLifetime = kItem + 0xDD4, kHitDelay = kItem + 0xDD8, kTrailTimer = kItem + 0xDDC;
constexpr u32 kSeekAccel = kItem + 0xDE0, kSeekDelay = kItem + 0xDE4, kSettle = kItem + 0xDE8;
// kHasHit is a byte of which the has-hit mark is just the top bit, 0x80, so it is read and written
// with the 8-bit helpers. kExpired is a whole word that several logic callbacks return as their
// result.
constexpr u32 kHitsLeft = kItem + 0xDEC, kExpired = kItem + 0xDF0, kHasHit = kItem + 0xDF4;
constexpr u32 kState = kItem + 0x24, kFacingF = kItem + 0x2C, kVx = kItem + 0x40, kVy = kItem + 0x44;
// kAir is 0 on the ground and 1 in the air. kHitFlags is a single byte in which bit 0x04 means the
// hit flags are already set; the bits 0x03 do not count as that.
constexpr u32 kVz = kItem + 0x48, kAir = kItem + 0xC0, kHitFlags = kItem + 0xDCD;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Attribute values unusual enough that a dropped or folded operation shows.
constexpr f32 kAttrLifetime = 333.25f, kSlideStart = 6.5f, kAccel = 0.375f, kMaxSpeed = 4.75f;
// The threshold 1.125 and the acceleration 0.375 are exact in binary, so the steering test can
// land on the threshold itself: 0.75 + 0.375 is 1.125 with no rounding.
constexpr f32 kThreshold = 1.125f, kK1 = 0.8125f, kK2 = 1.3f, kK3 = 0.9f, kKnockRest = 0.07f;
constexpr f32 kKnockSlide = 0.05f, kTouchRest = 2.25f, kTouchSlide = 1.5f, kSpinRate = 0.11f;
constexpr f32 kAttrHitDelay = 17.5f, kSeekInterval = 9.0f, kTrailInterval = 6.0f;

struct AssertStop {};

// The guest stack frame of each function that calls out: a call it makes
// itself (its return address inside the function) sees r1 that far down.
const std::map<u32, u32> kFrames = {
    {kTrail, 48},         {kLanding, 32},     {kDamage, 40},       {kTouch, 32},        {kAfterHit, 40},
    {kTurnRound, 8},      {kSpawned, 32},     {kEnterRest, 32},    {kColl0, 48},        {kEnterFall, 8},
    {kPhys1, 8},          {kColl1, 8},        {kPickedUp, 32},     {kThrown, 24},       {kAnim3, 8},
    {kPhys3, 8},          {kColl3, 8},        {kDropped, 8},       {kAnim4, 8},         {kPhys4, 8},
    {kColl4, 8},          {kEnterSlide, 48},  {kAnim5, 56},        {kPhys5, 96},        {kColl5, 72},
    {kEnterAirSlide, 48}, {kAnim6, 24},       {kPhys6, 8},         {kColl6, 8},         {kEnteredAir, 8},
    {kColl7, 56},         {kDmgDealt, 24},    {kDmgReceived, 24},  {kReflected, 24},    {kClanked, 8},
    {kHitShield, 24},     {kShieldBounced, 8}, {kTouchCallback, 24}, {kEvtUnk, 8},
};

// Computes (-K1 * x - K2 * y) * K3, with the first product and the subtraction fused into one
// rounding; host operators in its place could differ in the last bit. For x = 6.5 and y = 1.0 that
// is (-5.28125 - 1.3) * 0.9, about -5.923, so a positive speed comes back negative.
f32 law(f32 x, f32 y) {
  return f32(ppc::fmuls(ppc::fmadds(x, -f64(kK1), ppc::fmuls(-f64(kK2), y)), kK3));
}

// GoogleTest builds a new fixture for each TEST_F, so answers and target_x start empty in every
// test. The constructor links the object graph before any function runs, since the shell reaches
// its item, attributes and joints through these pointers.
struct RedShell : item_kind_fixture::KindFixture {
  RedShell() : KindFixture(kGObj, kFrames) {
    f.register_unit("vantor/it/kinds/itrshell");
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kItem + 0xC4, kKind);
    f.set_u32(kKind + 4, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    // The common data is reached through a pointer at a fixed guest address, not through the
    // object. The tests read two of its fields: the bound of the random draw at 0x48 and the
    // countdown value at 0x30.
    f.set_u32(0x804D6D28, kCommonData);
    const std::pair<u32, f32> attrs[] = {
        {0x00, kAttrLifetime}, {0x04, kSlideStart}, {0x08, kAccel},         {0x0C, kMaxSpeed},
        {0x10, kThreshold},    {0x14, kK1},         {0x18, kK2},            {0x1C, kK3},
        {0x20, kKnockRest},    {0x24, kKnockSlide}, {0x28, kTouchRest},     {0x2C, kTouchSlide},
        {0x38, kSpinRate},     {0x3C, kAttrHitDelay}, {0x40, kSeekInterval}, {0x44, kTrailInterval},
        {0x48, 1.5f},          {0x4C, -2.5f},       {0x50, 3.25f},
    };
    // The offsets 0x30 and 0x34 are not filled. 0x48 to 0x50 hold the trail offset vector, whose x
    // is mirrored by the facing.
    for (const auto& [offset, value] : attrs) f.set_f32(kAttrs + offset, value);
    // This one attribute is an integer, so it cannot go through the float table; spawning copies
    // it into the count of hits left.
    f.set_u32(kAttrs + 0x54, 5);
    // The flying physics steps hand these two values to kFall in f1 and f2.
    f.set_f32(kCommonAttrs + 0x10, 0.13f);
    f.set_f32(kCommonAttrs + 0x14, 2.7f);
    for (const u32 callee :
         {kEnterState, kSound, kSetGrounded, kClearGrounded, kNearestFighter, kDropReferences, kGroundStep,
          kGroundStepTurning, kAirStep, kAirStepSettling, kAirStepLanding, kReleasedStep, kNewOwnerHit,
          kNewOwnerTouch, kHitboxesOff, kHitboxOn, kFall, kHitTaken, kFacing, kBounceOffVictim, kReverseFlight,
          kBounceOffShield, kSlideSetup1, kRestSetup, kCountdown, kReflectLife, kSetHitFlag1, kSetHitFlags,
          kClearHitFlags, kNewlyMoving, kHitReset, kBoxStep, kMarkAir, kWallTest, kSpinSetup, kEffect, kRandi,
          kMarkDirty})
      f.stub(callee, [this, callee](rt::Cpu& c) {
        // The map is looked up at the time of the call, so a test can change an answer between
        // runs without installing the stub again. A callee with no entry returns 0 in r3.
        const auto it = answers.find(callee);
        c.regs.gpr[3] = it == answers.end() ? 0 : it->second;
        // This callee has a second result, a position written through the pointer in r4. It is
        // stored just when a target is reported, so a search that finds nothing leaves the
        // caller's vector as it was.
        if (callee == kNearestFighter && it != answers.end() && it->second != 0)
          f.set_f32(c.regs.gpr[4], target_x);
      });
    // The change clears the state hooks as the real one does: a hook stored
    // before it is lost.
    f.stub(kEnterState, state_change_stand_ins::change_item_state);
    f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
  }

  // The shell's own function stood in for, so a caller is seen alone.
  void stand_in(u32 function) {
    // Once stood in, the function's own code no longer runs and the call to it is recorded like
    // that of an outside callee. Its effects are gone too: a test that stands in kEnterSlide sees
    // no speed limit and no timer reset.
    f.stub(function, [this, function](rt::Cpu& c) {
      const auto it = answers.find(function);
      c.regs.gpr[3] = it == answers.end() ? 0 : it->second;
    });
  }
  // Results for r3, keyed by the callee's guest address. An entry stays until it is overwritten or
  // erased, also across the cases of a loop.
  std::map<u32, u32> answers;
  // Matters just when kNearestFighter has a nonzero answer; set it together with that answer.
  f32 target_x = 0.0f;
};


TEST_F(RedShell, SpawnedStartsTheRecordAndFallsWithoutTouchingTheSlideTimers) {
  plant(kSpawned, {kReflectLife, kEnterFall});
  // kEnterFall is not stood in, so it runs for real and needs its own call site planted; the state
  // change is then seen returning into kEnterFall, not into kSpawned.
  plant(kEnterFall, {kEnterState});
  // The start values 41 and 42 are markers: the spawn must leave both timers alone. The other
  // fields start at values different from their expected results, so a missing store cannot pass
  // unnoticed.
  f.set_f32(kTrailTimer, 41.0f);
  f.set_f32(kSeekDelay, 42.0f);
  f.set_f32(kSeekAccel, 3.5f);
  f.set_u32(kExpired, 9);
  f.set_u32(kSettle, 0);
  f.set_u8(kHasHit, 0xFF);
  run(kSpawned);
  // kEnterFall itself is absent from the list because only stubbed functions are recorded.
  ASSERT_EQ(targets(), (std::vector<u32>{kReflectLife, kEnterState}));
  const testing::StubCall& life = f.calls()[0];
  EXPECT_EQ(life.arg(3), kGObj);
  EXPECT_EQ(life.farg(1), f64(kAttrLifetime));
  EXPECT_EQ(life.lr, site(kSpawned, 0));
  expect_state_change(f.calls()[1], 1, 2);
  EXPECT_EQ(f.calls()[1].lr, site(kEnterFall, 0));
  EXPECT_EQ(get(kLifetime), kAttrLifetime);
  EXPECT_EQ(word(kHitsLeft), 5u);
  EXPECT_EQ(word(kExpired), 0u);
  EXPECT_EQ(get(kHitDelay), kAttrHitDelay);
  EXPECT_EQ(word(kSettle), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kHasHit), 0x7F) << "only the has-hit bit is cleared";
  EXPECT_EQ(get(kSeekAccel), 0.0f);
  EXPECT_EQ(get(kTrailTimer), 41.0f);
  EXPECT_EQ(get(kSeekDelay), 42.0f);
}

TEST_F(RedShell, CarryEventsChangeStateWithTheirOptionBitsAndSettleFlag) {
  struct Case {
    const char* what;
    u32 function;
    std::vector<u32> callees;
    u32 state, bits;
    // Thrown is the one carry event that writes the flag; the others must leave the 0 in place.
    u32 settle_after;  // the settle flag starts at 0
    bool sets_delay;
  };
  const Case cases[] = {
      {"picked up", kPickedUp, {kClearHitFlags, kEnterState}, 2, 2, 0, false},
      {"thrown", kThrown, {kEnterState, kSound}, 3, 6, 1, true},
      {"dropped keeps the settle flag", kDropped, {kEnterState}, 4, 6, 0, true},
      {"entered air", kEnteredAir, {kEnterState}, 7, 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plant(c.function, c.callees);
    f.set_u32(kSettle, 0);
    // The marker -3.0 tells the events that restart the delay, thrown and dropped, from those that
    // do not touch it.
    f.set_f32(kHitDelay, -3.0f);
    run(c.function);
    ASSERT_EQ(targets(), c.callees);
    for (u32 k = 0; k < c.callees.size(); ++k) {
      EXPECT_EQ(f.calls()[k].lr, site(c.function, k));
      // The sound call takes the item, while the state and flag calls take the object that owns
      // it.
      EXPECT_EQ(f.calls()[k].arg(3), c.callees[k] == kSound ? kItem : kGObj);
    }
    expect_state_change(f.calls_to(kEnterState).at(0), c.state, c.bits);
    EXPECT_EQ(word(kSettle), c.settle_after);
    EXPECT_EQ(get(kHitDelay), c.sets_delay ? kAttrHitDelay : -3.0f);
    // For events without a sound this list is empty and the loop checks nothing; the comparison of
    // targets above is what proves that no sound was played.
    for (const testing::StubCall& sound : f.calls_to(kSound)) {
      EXPECT_EQ(sound.arg(4), 0xF2u);
      EXPECT_EQ(sound.arg(5), 0x7Fu);
      EXPECT_EQ(sound.arg(6), 64u);
    }
  }
}

TEST_F(RedShell, EnteredAirMarksTheReleaseBitAloneAndEvtUnkHandsBothObjectsOn) {
  plant(kEnteredAir, {kEnterState});
  // The bits around the release bit start partly set, so a plain store of 1 in place of an OR
  // would be caught: 0x80000400 must become 0x80000401.
  f.set_u32(kItem + 0xDC8, 0x80000400u);
  run(kEnteredAir);
  EXPECT_EQ(word(kItem + 0xDC8), 0x80000401u);

  plant(kEvtUnk, {kDropReferences});
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  // The event takes a second object in r4, so the registers are loaded by hand and the function is
  // called directly; both values must reach kDropReferences unchanged.
  f.cpu().regs.gpr[4] = 0x80777770;
  f.call(kEvtUnk);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].arg(4), 0x80777770u);
  EXPECT_EQ(f.calls()[0].lr, site(kEvtUnk, 0));
}

TEST_F(RedShell, RestStopsTheShellInOrderThenInstallsTheTouchCallback) {
  plant(kEnterRest, {kSetGrounded, kSetHitFlag1, kHitReset, kEnterState, kRestSetup});
  f.set_f32(kVx, 3.0f);
  f.set_f32(kVy, 4.0f);
  f.set_f32(kVz, 5.0f);
  f.set_u32(kItem + 0xD30, 0);
  // The call is made directly here because the test needs the write log as well, to see the order
  // of the stores and not just the final values.
  const mem::WriteLog log = [&] {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    return f.call(kEnterRest);
  }();
  ASSERT_EQ(targets(), (std::vector<u32>{kSetGrounded, kSetHitFlag1, kHitReset, kEnterState, kRestSetup}));
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(f.calls()[k].lr, site(kEnterRest, k));
  expect_state_change(f.calls()[3], 0, 2);
  // The final zeros would look the same in any order, so the addresses are collected in the order
  // written: z first, then y, then x.
  std::vector<u32> velocity_stores;
  for (const auto& e : log)
    if (e.addr == kVx || e.addr == kVy || e.addr == kVz) velocity_stores.push_back(e.addr);
  EXPECT_EQ(velocity_stores, (std::vector<u32>{kVz, kVy, kVx}));
  EXPECT_EQ(get(kVx), 0.0f);
  EXPECT_EQ(get(kHitDelay), kAttrHitDelay);
  EXPECT_EQ(word(kItem + 0xD30), kTouchCallback);
}

TEST_F(RedShell, CollisionStepsHandTheirCallbacksOnAndReportOnlyASettleFreeLanding) {
  struct Case {
    const char* what;
    u32 function;
    u32 step;
    u32 r4, r5;  // r5 0: not handed
    u32 settle;
    u32 step_result;
    u32 result;
  };
  const Case cases[] = {
      {"falling, settle flag set", kColl1, kAirStepSettling, kEnterRest, 0, 7, 1, 0},
      {"falling, settle flag zero: removed on landing", kColl1, kAirStep, 0, 0, 0, 1, 1},
      {"falling, settle flag zero, still flying", kColl1, kAirStep, 0, 0, 0, 0, 0},
      {"thrown", kColl3, kAirStepLanding, kLanding, 0, 0, 1, 0},
      {"dropped", kColl4, kAirStepLanding, kLanding, 0, 0, 1, 0},
      {"air slide", kColl6, kAirStepLanding, kLanding, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // kColl1 holds two call sites, one for each settle path. The other functions hold a single
    // landing step, which the next line plants in their place.
    plant(c.function, {kAirStepSettling, kAirStep});
    if (c.function != kColl1) plant(c.function, {kAirStepLanding});
    // The value 7 shows that any nonzero settle flag picks the settling step, not just 1. With the
    // flag at zero the plain air step runs, and its result becomes the function's own: 1 on
    // landing, which removes the shell. The remaining steps return 0 even though their callee
    // answers 1.
    f.set_u32(kSettle, c.settle);
    answers[c.step] = c.step_result;
    EXPECT_EQ(run(c.function), c.result);
    ASSERT_EQ(targets(), std::vector<u32>{c.step});
    EXPECT_EQ(f.calls()[0].arg(3), kGObj);
    if (c.r4 != 0) { EXPECT_EQ(f.calls()[0].arg(4), c.r4); }
    answers.erase(c.step);
  }
}

TEST_F(RedShell, GroundedAndReleasedStepsSpinOnlyOnTheGround) {
  struct Case {
    const char* what;
    u32 function;
    std::vector<u32> planted;
    u32 air;
    std::vector<u32> calls;
  };
  const Case cases[] = {
      {"resting on the ground", kColl0, {kGroundStep, kSpinSetup, kAssert, kMarkDirty}, 0,
       {kGroundStep, kSpinSetup, kMarkDirty}},
      {"resting, ground lost", kColl0, {kGroundStep, kSpinSetup, kAssert, kMarkDirty}, 1, {kGroundStep}},
      {"released on the ground", kColl7, {kReleasedStep, kSpinSetup, kAssert, kMarkDirty}, 0,
       {kReleasedStep, kSpinSetup, kMarkDirty}},
      {"released in the air", kColl7, {kReleasedStep, kSpinSetup, kAssert, kMarkDirty}, 1, {kReleasedStep}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plant(c.function, c.planted);
    f.set_u32(kAir, c.air);
    f.set_f32(kVx, -2.5f);
    // With the spin rate 0.11 and the speed -2.5, this rotation must end near 0.3 + 0.275 = 0.575.
    f.set_f32(kChild + 0x20, 0.3f);
    f.set_u32(kChild + 0x14, 0);
    EXPECT_EQ(run(c.function), 0u);
    ASSERT_EQ(targets(), c.calls);
    const testing::StubCall& step = f.calls()[0];
    EXPECT_EQ(step.arg(3), kGObj);
    // The resting step can just lose the ground, so it hands on a single callback. The released
    // step can also come to rest, so it passes kEnterRest first and kEnterFall second.
    if (c.function == kColl0) {
      EXPECT_EQ(step.arg(4), kEnterFall);
    } else {
      EXPECT_EQ(step.arg(4), kEnterRest);
      EXPECT_EQ(step.arg(5), kEnterFall);
    }
    if (c.air == 0) {
      EXPECT_EQ(f.calls()[1].lr, site(c.function, 1));
      EXPECT_EQ(f.calls()[2].arg(3), kChild);
      // The index is 3 although this is the third call: the assert's call site lies between the
      // two and keeps its place even when it is not taken.
      EXPECT_EQ(f.calls()[2].lr, site(c.function, 3));
      EXPECT_EQ(get(kChild + 0x20), f32(ppc::fadds(0.3f, ppc::fmuls(kSpinRate, 2.5f))))
          << "the spin takes the speed's absolute value";
    }
  }
}

TEST_F(RedShell, SpinMarksTheJointByItsFlagsAndAssertsWithoutAChild) {
  plant(kColl0, {kGroundStep, kSpinSetup, kAssert, kMarkDirty});
  f.set_u32(kAir, 0);
  f.set_f32(kVx, 1.0f);
  // The rule these rows fix: 0x02000000 forbids the mark whatever else is set; otherwise 0x40
  // forbids it unless 0x00800000 is set too. So 0x40 alone gives no mark, 0x00800040 gives one,
  // and 0x02800000 gives none. The unrelated bit 0x20000 has no effect.
  const std::pair<u32, bool> flags[] = {
      {0, true},           {0x40, false},      {0x40 | 0x00800000, true}, {0x02000000, false},
      {0x02800000, false}, {0x00800000, true}, {0x20000, true},
  };
  for (const auto& [joint_flags, marked] : flags) {
    SCOPED_TRACE(joint_flags);
    f.set_u32(kChild + 0x14, joint_flags);
    run(kColl0);
    EXPECT_EQ(f.calls_to(kMarkDirty).size(), marked ? 1u : 0u);
  }
  // Cutting the root's child link is the last step, since the spin in the loop above needs the
  // joint.
  f.set_u32(kRoot + 0x10, 0);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_THROW(f.call(kColl0), AssertStop);
  const std::vector<testing::StubCall> asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x804D5280u);
  EXPECT_EQ(asserts[0].arg(4), 1041u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D5288u);
  EXPECT_EQ(asserts[0].lr, site(kColl0, 2));
}

TEST_F(RedShell, LandingStartsTheSlideFromTheStartInputAndFacingNotTheFlightSpeed) {
  stand_in(kEnterSlide);
  // kSpeedLaw is not stood in and so is not recorded, but its call site is planted to keep the
  // order; that is why the facing call is expected at index 3.
  plant(kLanding, {kBoxStep, kEnterSlide, kSpeedLaw, kFacing});
  // The flight speed 9.0 is a decoy. The result must come from the start input 6.5 and the facing:
  // about -5.923 for facing 1.0 and about -3.583 for -1.0.
  f.set_f32(kVx, 9.0f);
  for (const f32 facing : {1.0f, -1.0f}) {
    SCOPED_TRACE(facing);
    f.set_f32(kFacingF, facing);
    run(kLanding);
    // The slide is entered before the new speed is stored, so the expected -5.923 stands in full
    // although the attribute maximum is 4.75.
    ASSERT_EQ(targets(), (std::vector<u32>{kBoxStep, kEnterSlide, kFacing}));
    EXPECT_EQ(f.calls()[0].arg(4), kItem + 0xC0C);
    EXPECT_EQ(f.calls()[1].lr, site(kLanding, 1));
    EXPECT_EQ(f.calls()[2].lr, site(kLanding, 3));
    EXPECT_EQ(get(kVx), law(kSlideStart, facing));
  }
}

TEST_F(RedShell, GravityAndHitDelayCountdownOfTheFlyingStates) {
  for (const u32 phys : {kPhys1, kPhys3, kPhys4, kPhys6}) {
    SCOPED_TRACE(phys);
    plant(phys, {kFall});
    run(phys);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].target, kFall);
    EXPECT_EQ(f.calls()[0].farg(1), f64(0.13f));
    EXPECT_EQ(f.calls()[0].farg(2), f64(2.7f));
  }
  struct Case {
    const char* what;
    f32 delay;
    u8 flags;
    f32 after;
    bool sets_flags;
  };
  // A delay above zero loses 1 per step and does nothing else, so 2.5 becomes 1.5. At or below
  // zero it stays as it is and the hit flags are set, unless bit 0x04 shows that they already are.
  // A NaN fails the test for zero or less and so takes the counting path, staying a NaN.
  const Case cases[] = {
      {"counting", 2.5f, 0, 1.5f, false},
      {"not a number counts as greater", kNaN, 0, kNaN, false},
      {"at zero sets the hit flags", 0.0f, 0x03, 0.0f, true},
      {"below zero sets the hit flags", -1.0f, 0, -1.0f, true},
      {"flags already set: nothing", -1.0f, 0x04, -1.0f, false},
  };
  for (const u32 anim : {kAnim3, kAnim4})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      plant(anim, {kSetHitFlags});
      f.set_f32(kHitDelay, c.delay);
      f.set_u8(kHitFlags, c.flags);
      EXPECT_EQ(run(anim), 0u);
      EXPECT_EQ(f.calls_to(kSetHitFlags).size(), c.sets_flags ? 1u : 0u);
      // A NaN never compares equal, even to itself, so it needs its own check.
      if (std::isnan(c.after)) {
        EXPECT_TRUE(std::isnan(get(kHitDelay)));
      } else {
        EXPECT_EQ(get(kHitDelay), c.after);
      }
    }
}

TEST_F(RedShell, SpeedLawAndSpendingAHit) {
  const std::pair<f32, f32> inputs[] = {{6.5f, 1.0f}, {-3.25f, 0.7f}, {0.0f, -1.0f}, {1e30f, 1e30f}};
  for (const auto& [x, y] : inputs) {
    // The law takes x in f1 and y in f2 and leaves its result in f1, without touching memory or
    // calling out.
    f.cpu().regs.fpr[1].ps0 = x;
    f.cpu().regs.fpr[2].ps0 = y;
    run(kSpeedLaw);
    EXPECT_EQ(f32(f.cpu().regs.fpr[1].ps0), law(x, y)) << x << " " << y;
    EXPECT_TRUE(f.calls().empty());
  }
  // Expiry happens exactly on the step from 1 to 0. Starting at 0 the unsigned count wraps to
  // 0xFFFFFFFF and the shell is not marked expired.
  for (const u32 left : {3u, 1u, 0u}) {
    f.set_u32(kHitsLeft, left);
    f.set_u32(kExpired, 0);
    run(kSpendHit);
    EXPECT_EQ(word(kHitsLeft), left - 1);
    EXPECT_EQ(word(kExpired), left == 1 ? 1u : 0u);
  }
}

TEST_F(RedShell, AfterHitReboundsDrawsTheSettleFlagAndStartsTheSlide) {
  stand_in(kEnterSlide);
  stand_in(kEnterAirSlide);
  plant(kAfterHit, {kHitReset, kSetHitFlags, kSpeedLaw, kFacing, kRandi, kEnterAirSlide, kEnterSlide});
  // The upper bits of the byte are set as well, so a draw that used the whole byte would ask for
  // 0xA7 instead of 7.
  f.set_u8(kCommonData + 0x48, 0xA7);  // bound 7
  // The answer 4 differs from the settle flag's start value 1, so a drawn flag can be told from an
  // untouched one.
  answers[kRandi] = 4;
  struct Case {
    const char* what;
    u32 hits_left;
    bool has_hit;
    u32 state, air;
    std::vector<u32> calls;
    u32 settle_after;  // starts at 1
  };
  // Three independent choices meet here. The draw happens just when the has-hit bit was already
  // set; a new slide starts just from states 3 and 4, since 5 and 6 are slides already; and the
  // air value picks which slide. Spending the last hit ends everything before any of them.
  const Case cases[] = {
      {"last hit spent: nothing more", 1, true, 3, 0, {}, 1},
      {"first hit sets only the bit", 4, false, 3, 0, {kHitReset, kSetHitFlags, kFacing, kEnterSlide}, 1},
      {"a second hit draws the flag", 4, true, 4, 1, {kHitReset, kSetHitFlags, kFacing, kRandi, kEnterAirSlide}, 4},
      {"sliding keeps its state", 4, true, 5, 0, {kHitReset, kSetHitFlags, kFacing, kRandi}, 4},
      {"air sliding keeps its state", 4, false, 6, 1, {kHitReset, kSetHitFlags, kFacing}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kHitsLeft, c.hits_left);
    f.set_u32(kExpired, 0);
    f.set_u8(kHasHit, c.has_hit ? 0x80 : 0x00);
    f.set_u32(kSettle, 1);
    f.set_u32(kState, c.state);
    f.set_u32(kAir, c.air);
    f.set_f32(kVx, -2.25f);
    // The second input of the speed law. With the speed -2.25 the law gives (1.828125 - 0.8125) *
    // 0.9, about 0.914, so the shell rebounds to the right.
    f.set_f32(kItem + 0xCB8, 0.625f);
    run(kAfterHit);
    EXPECT_EQ(targets(), c.calls);
    EXPECT_EQ(word(kHitsLeft), c.hits_left - 1);
    EXPECT_EQ(word(kSettle), c.settle_after);
    // When the last hit is spent the function stops early, so the speed must still be the one set
    // above.
    if (c.calls.empty()) {
      EXPECT_EQ(word(kExpired), 1u);
      EXPECT_EQ(get(kVx), -2.25f);
      continue;
    }
    EXPECT_EQ(get(kVx), law(-2.25f, 0.625f));
    EXPECT_EQ(rt::read8(f.cpu(), kHasHit) & 0x80, 0x80);
    for (const testing::StubCall& call : f.calls()) {
      // The list repeats the planting order, and a call's index in it is its site. kSpeedLaw stays
      // in it to keep the later indexes right, though it runs for real and never matches a
      // recorded call.
      const std::vector<u32> planted = {kHitReset, kSetHitFlags, kSpeedLaw, kFacing, kRandi, kEnterAirSlide,
                                        kEnterSlide};
      for (u32 k = 0; k < planted.size(); ++k)
        if (planted[k] == call.target) { EXPECT_EQ(call.lr, site(kAfterHit, k)); }
      if (call.target == kRandi) { EXPECT_EQ(call.arg(3), 7u); }
    }
  }
}

// The damage and touch reactions by state class: the velocity change, the
// speed test against the threshold and what follows it.
TEST_F(RedShell, DamageAndTouchReactionsByStateAndSpeed) {
  stand_in(kEnterSlide);
  stand_in(kEnterAirSlide);
  stand_in(kSpendHit);
  struct Case {
    const char* what;
    u32 state, air;
    f32 vx, input;  // the direction of the hit or the push
    i32 damage;
    f32 damage_vx, touch_vx;  // velocity x after each reaction
  };
  // The damage is stored as an integer and takes part in the formulas as a float. A resting shell
  // hit for 30 gets 30 * 0.07 = 2.1, which passes the threshold 1.125. A sliding one at 0.5 gets
  // 0.5 - 30 * 0.05 = -1.0, which does not.
  const f32 d = 30.0f;
  const Case cases[] = {
      {"resting, knocked left", 0, 0, 0.0f, 1.0f, 30, f32(ppc::fmuls(-1.0f, ppc::fmuls(d, kKnockRest))),
       f32(ppc::fmuls(kTouchRest, -1.0f))},
      {"falling, in the air", 1, 1, 0.0f, -1.0f, 30, f32(ppc::fmuls(1.0f, ppc::fmuls(d, kKnockRest))),
       f32(ppc::fmuls(kTouchRest, 1.0f))},
      {"held: velocity kept, still tested", 2, 1, 3.0f, 1.0f, 30, 3.0f, 3.0f},
      {"sliding: added to the speed", 5, 0, 0.5f, 1.0f, 30,
       f32(ppc::fmadds(-1.0f, ppc::fmuls(d, kKnockSlide), 0.5f)), f32(ppc::fmadds(kTouchSlide, -1.0f, 0.5f))},
      {"air sliding, too weak: hitboxes off", 6, 1, 2.0f, 1.0f, 30,
       f32(ppc::fmadds(-1.0f, ppc::fmuls(d, kKnockSlide), 2.0f)), f32(ppc::fmadds(kTouchSlide, -1.0f, 2.0f))},
      {"released, too weak", 7, 0, 0.0f, 0.5f, 10, f32(ppc::fmuls(-0.5f, ppc::fmuls(10.0f, kKnockRest))),
       f32(ppc::fmuls(kTouchRest, -0.5f))},
      {"speed exactly the threshold", 2, 0, kThreshold, 1.0f, 0, kThreshold, kThreshold},
      {"speed not a number", 2, 0, kNaN, 1.0f, 0, kNaN, kNaN},
  };
  for (const bool touch : {false, true}) {
    // Both reactions share one shape, so one table serves them; they differ in the input field,
    // the velocity formula and the function that names the new owner.
    const u32 function = touch ? kTouch : kDamage;
    const u32 new_owner = touch ? kNewOwnerTouch : kNewOwnerHit;
    const std::vector<u32> planted = {kSpendHit, new_owner, kNewlyMoving, kEnterAirSlide, kEnterSlide, kHitboxesOff};
    plant(function, planted);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(touch ? "touch" : "damage");
      f.set_u32(kState, c.state);
      f.set_u32(kAir, c.air);
      f.set_f32(kVx, c.vx);
      // Each reaction has its own direction field. The one it should not read holds 99.0, which
      // would throw the velocity far off if the two were mixed up.
      f.set_f32(kItem + 0xCCC, touch ? 99.0f : c.input);
      f.set_f32(kItem + 0xCD0, touch ? c.input : 99.0f);
      f.set_u32(kItem + 0xCA0, u32(c.damage));
      run(function);
      const f32 vx = touch ? c.touch_vx : c.damage_vx;
      if (std::isnan(vx)) {
        EXPECT_TRUE(std::isnan(get(kVx)));
      } else {
        EXPECT_EQ(get(kVx), vx);
      }
      // The velocity rule depends on the state: the slides add the push to their speed, state 2
      // keeps its speed, and the other states up to 7 replace it.
      const bool slide = c.state == 5 || c.state == 6;
      const bool rest = c.state <= 7 && !slide && c.state != 2;
      std::vector<u32> want;
      // A sliding shell spends a hit before the speed is tested, so it loses one even when the
      // push leaves it too slow to go on.
      if (slide) want.push_back(kSpendHit);
      // The comparison is strict, so a speed of exactly 1.125 counts as too weak; the touch on the
      // released shell, 2.25 * 0.5, lands on that value. A NaN also fails it and ends with the
      // hitboxes off.
      if (std::fabs(vx) > kThreshold) {
        want.push_back(new_owner);
        // kNewlyMoving is called just for the states whose velocity was replaced; a held or
        // sliding shell goes straight on to the slide.
        if (rest) want.push_back(kNewlyMoving);
        want.push_back(c.air == 1 ? kEnterAirSlide : kEnterSlide);
      } else {
        want.push_back(kHitboxesOff);
      }
      EXPECT_EQ(targets(), want);
      for (const testing::StubCall& call : f.calls()) {
        EXPECT_EQ(call.arg(3), kGObj);
        for (u32 k = 0; k < planted.size(); ++k)
          if (planted[k] == call.target) { EXPECT_EQ(call.lr, site(function, k)); }
      }
    }
  }
}

TEST_F(RedShell, LogicCallbacksReturnTheExpiredFlagOrZero) {
  // The reactions themselves are tested above; here they are stood in so that they cannot change
  // kExpired, and the callback's result depends on the planted value alone.
  stand_in(kAfterHit);
  stand_in(kDamage);
  stand_in(kTouch);
  struct Case {
    const char* what;
    u32 function;
    std::vector<u32> planted;
    u32 state;
    std::vector<u32> calls;
    bool gives_expired;
  };
  // On a shield hit the thrown and dropped states bounce and return 0, the two slides go through
  // kAfterHit and return the expired flag, and the resting and held states do nothing.
  const Case cases[] = {
      {"damage dealt", kDmgDealt, {kHitTaken, kAfterHit}, 0, {kHitTaken, kAfterHit}, true},
      {"damage received", kDmgReceived, {kHitTaken, kDamage}, 2, {kHitTaken, kDamage}, true},
      {"touched", kTouchCallback, {kHitTaken, kTouch, kSound}, 0, {kHitTaken, kTouch, kSound}, true},
      {"shield hit, thrown", kHitShield, {kBounceOffVictim, kAfterHit}, 3, {kBounceOffVictim}, false},
      {"shield hit, dropped", kHitShield, {kBounceOffVictim, kAfterHit}, 4, {kBounceOffVictim}, false},
      {"shield hit, sliding", kHitShield, {kBounceOffVictim, kAfterHit}, 5, {kAfterHit}, true},
      {"shield hit, air sliding", kHitShield, {kBounceOffVictim, kAfterHit}, 6, {kAfterHit}, true},
      {"shield hit, resting", kHitShield, {kBounceOffVictim, kAfterHit}, 0, {}, false},
      {"shield hit, held", kHitShield, {kBounceOffVictim, kAfterHit}, 2, {}, false},
      {"shield bounce, thrown", kShieldBounced, {kBounceOffShield}, 3, {kBounceOffShield}, false},
      {"shield bounce, dropped", kShieldBounced, {kBounceOffShield}, 4, {kBounceOffShield}, false},
      {"shield bounce, sliding", kShieldBounced, {kBounceOffShield}, 5, {}, false},
      {"clanked", kClanked, {kBounceOffVictim}, 6, {kBounceOffVictim}, false},
  };
  answers[kBounceOffShield] = 0;
  // This nonzero answer must not leak out: the callbacks that bounce are expected to return 0
  // whatever the bounce returned.
  answers[kBounceOffVictim] = 0x33;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plant(c.function, c.planted);
    f.set_u32(kState, c.state);
    // The value 0x1234 shows that the whole word is returned, not a 0 or 1 made from it.
    f.set_u32(kExpired, 0x1234);
    EXPECT_EQ(run(c.function), c.gives_expired ? 0x1234u : 0u);
    EXPECT_EQ(targets(), c.calls);
    for (const testing::StubCall& call : f.calls()) {
      EXPECT_EQ(call.arg(3), call.target == kSound ? kItem : kGObj);
      for (u32 k = 0; k < c.planted.size(); ++k)
        if (c.planted[k] == call.target) { EXPECT_EQ(call.lr, site(c.function, k)); }
      if (call.target == kSound) {
        EXPECT_EQ(call.arg(4), 0xF1u);
        EXPECT_EQ(call.arg(5), 0x7Fu);
        EXPECT_EQ(call.arg(6), 64u);
      }
    }
  }
}

TEST_F(RedShell, ReflectionRenewsTheLifetimeFromTheReflectionLifetime) {
  plant(kReflected, {kReverseFlight});
  f.set_f32(kLifetime, 2.0f);
  // The value also differs from the remaining 2.0, so keeping the old lifetime, or capping the new
  // one at 333.25, would show.
  f.set_f32(kItem + 0xD48, 1000.5f);  // larger than the attribute lifetime
  EXPECT_EQ(run(kReflected), 0u);
  ASSERT_EQ(targets(), std::vector<u32>{kReverseFlight});
  EXPECT_EQ(f.calls()[0].lr, site(kReflected, 0));
  EXPECT_EQ(get(kLifetime), 1000.5f);
}

TEST_F(RedShell, SlideEntriesRunTheSetupLimitTheSpeedAndPickTheOptionBits) {
  // The top bit is set, so a signed conversion would turn the value negative. Rounded to a single
  // it becomes 3000000000, as singles of this size lie 256 apart, and that is what the countdown
  // must receive.
  f.set_u32(kCommonData + 0x30, 3000000001u);  // unsigned, not exact as a single
  const std::vector<u32> planted = {kClearGrounded, kSlideSetup1, kCountdown, kSetHitFlag1, kFacing, kEnterState};
  for (const u32 entry : {kEnterSlide, kEnterAirSlide}) {
    plant(entry, planted);
    // Covers state 8 as well, one past the states the other tests use, to fix which option bits a
    // value outside the plain group gets.
    for (u32 state = 0; state <= 8; ++state) {
      SCOPED_TRACE(state);
      SCOPED_TRACE(entry == kEnterSlide ? "ground slide" : "air slide");
      f.set_u32(kState, state);
      // The speed -7.0 is beyond the maximum, so the entry must cut it to -4.75 and keep the sign.
      f.set_f32(kVx, -7.0f);
      f.set_f32(kVy, -2.0f);
      f.set_u32(kItem + 0xD5C, 0xDEAD);
      f.set_f32(kSeekDelay, 5.0f);
      f.set_f32(kTrailTimer, -1.0f);
      f.set_f32(kHitDelay, -1.0f);
      run(entry);
      ASSERT_EQ(targets(), planted);
      for (u32 k = 0; k < planted.size(); ++k) {
        EXPECT_EQ(f.calls()[k].lr, site(entry, k));
        EXPECT_EQ(f.calls()[k].arg(3), kGObj);
      }
      EXPECT_EQ(f.calls()[2].farg(1), f64(f32(3000000001.0)));
      // Entering from rest, fall or release uses the option bits 2; any other state tried here,
      // the two slides included, uses 0x12.
      const bool plain = state == 0 || state == 1 || state == 7;
      expect_state_change(f.calls()[5], entry == kEnterSlide ? 5 : 6, plain ? 2 : 0x12);
      EXPECT_EQ(get(kVx), -kMaxSpeed);
      // The ground slide clears the vertical speed, while the air slide keeps it, since that shell
      // is still falling.
      EXPECT_EQ(get(kVy), entry == kEnterSlide ? 0.0f : -2.0f);
      EXPECT_EQ(word(kItem + 0xD5C), 0u);
      EXPECT_EQ(get(kSeekDelay), 0.0f);
      // The timer starts at a full interval, so the first trail effect does not come at once; the
      // seek delay starts at zero, so the first steering step searches immediately.
      EXPECT_EQ(get(kTrailTimer), kTrailInterval);
      EXPECT_EQ(get(kHitDelay), kAttrHitDelay);
    }
  }
}

TEST_F(RedShell, SlideAnimationsCountDownAndLeaveTheTrail) {
  stand_in(kTrail);
  struct Case {
    const char* what;
    u32 function;
    u32 state;
    f32 lifetime, delay, trail;
    u8 flags;
    u32 result;
    std::vector<u32> calls;
  };
  const Case cases[] = {
      {"used up: removed", kAnim5, 5, 0.0f, 3.0f, 0.0f, 0, 1, {}},
      {"counting, trail waiting", kAnim5, 5, 10.0f, 3.0f, 2.0f, 0, 0, {}},
      {"delay out, trail due", kAnim5, 5, 10.0f, 0.0f, 0.0f, 0, 0, {kSetHitFlags, kEffect}},
      {"flags set, state not 5", kAnim5, 6, 10.0f, -2.0f, 0.0f, 0x04, 0, {}},
      {"air slide used up: kept", kAnim6, 6, -1.0f, 0.0f, 0.0f, 0, 0, {}},
      {"air slide counting", kAnim6, 6, 10.0f, 0.0f, 0.0f, 0, 0, {kSetHitFlags}},
      {"air slide back on the ground", kAnim6, 5, 10.0f, 1.0f, 0.0f, 0, 0, {kTrail}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // kAnim5 contains the trail code in place and calls the effect itself, while kAnim6 calls
    // kTrail; so the second planted site differs.
    plant(c.function, c.function == kAnim5 ? std::vector<u32>{kSetHitFlags, kEffect}
                                           : std::vector<u32>{kSetHitFlags, kTrail});
    f.set_u32(kState, c.state);
    f.set_f32(kLifetime, c.lifetime);
    f.set_f32(kHitDelay, c.delay);
    f.set_f32(kTrailTimer, c.trail);
    f.set_u8(kHitFlags, c.flags);
    f.set_f32(kFacingF, -1.0f);
    EXPECT_EQ(run(c.function), c.result);
    EXPECT_EQ(targets(), c.calls);
    // The lifetime gates everything. At zero or below, neither the lifetime nor the delay changes
    // and nothing is called; kAnim5 then returns 1 to have the shell removed, but kAnim6 returns 0
    // and keeps it.
    const bool counted = c.lifetime > 0.0f;
    EXPECT_EQ(get(kLifetime), counted ? c.lifetime - 1.0f : c.lifetime);
    // The delay is compared before it is lowered: from 3.0 it goes to 2.0, while 0.0 stays put and
    // is what triggers kSetHitFlags.
    EXPECT_EQ(get(kHitDelay), counted && c.delay > 0.0f ? c.delay - 1.0f : c.delay);
    for (const testing::StubCall& call : f.calls()) {
      EXPECT_EQ(call.lr, site(c.function, call.target == kSetHitFlags ? 0 : 1));
      if (call.target != kEffect) continue;
      // The trail in place, its vector at r1+0x1C of the 56-byte frame.
      const u32 vector = testing::kStackTop - 56 + 0x1C;
      EXPECT_EQ(call.arg(3), kGObj);
      EXPECT_EQ(call.arg(4), kItem + 0xBC0);
      EXPECT_EQ(call.arg(5), 2u);
      EXPECT_EQ(call.arg(6), 0x405u);
      EXPECT_EQ(call.arg(7), kRoot);
      EXPECT_EQ(call.arg(8), vector);
      // The x offset is multiplied by the negated facing: facing -1.0 turns 1.5 * 1.0 into +1.5.
      // The y and z offsets are copied unchanged.
      EXPECT_EQ(get(vector), f32(ppc::fmuls(1.5f, 1.0f)));
      EXPECT_EQ(get(vector + 4), -2.5f);
      EXPECT_EQ(get(vector + 8), 3.25f);
      EXPECT_EQ(get(kTrailTimer), kTrailInterval);
    }
  }
}

TEST_F(RedShell, TrailStepWaitsThenSpawnsWithTheOffsetMirroredByTheFacing) {
  plant(kTrail, {kEffect});
  for (const f32 facing : {1.0f, -1.0f}) {
    SCOPED_TRACE(facing);
    f.set_f32(kFacingF, facing);
    // A timer still above zero is lowered without spawning, even if that takes it below zero. So
    // 0.5 needs two steps: the first leaves -0.5, the second spawns and sets the timer to 6.0.
    f.set_f32(kTrailTimer, 0.5f);
    run(kTrail);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(get(kTrailTimer), -0.5f);
    run(kTrail);
    ASSERT_EQ(f.calls().size(), 1u);
    const testing::StubCall& spawn = f.calls()[0];
    // The vector lives in kTrail's own 48-byte frame at r1+0x18, a different place from the copy
    // of this code inside kAnim5.
    const u32 vector = testing::kStackTop - 48 + 0x18;
    EXPECT_EQ(spawn.arg(8), vector);
    EXPECT_EQ(spawn.arg(7), kRoot);
    EXPECT_EQ(spawn.arg(6), 0x405u);
    EXPECT_EQ(spawn.lr, site(kTrail, 0));
    EXPECT_EQ(get(vector), f32(ppc::fmuls(1.5f, -facing)));
    EXPECT_EQ(get(kTrailTimer), kTrailInterval);
  }
}

TEST_F(RedShell, GroundSlideCollisionTurnsAtWallsSpinsAndDropsIntoTheAirSlide) {
  stand_in(kEnterAirSlide);
  const std::vector<u32> planted = {kGroundStepTurning, kWallTest, kFacing, kSetHitFlags, kSpinSetup, kAssert,
                                    kMarkDirty, kMarkAir, kEnterAirSlide};
  plant(kColl5, planted);
  struct Case {
    const char* what;
    u32 grounded, wall, air;
    std::vector<u32> calls;
  };
  // The ground is tested first: once lost, the wall answer 1 is never asked for and the shell
  // passes to the air slide. At a wall the shell turns before the spin, and the spin is still
  // skipped when the air value is 1.
  const Case cases[] = {
      {"plain ground", 1, 0, 0, {kGroundStepTurning, kWallTest, kSpinSetup, kMarkDirty}},
      {"wall", 1, 1, 0, {kGroundStepTurning, kWallTest, kFacing, kSetHitFlags, kSpinSetup, kMarkDirty}},
      {"wall, marked airborne", 1, 1, 1, {kGroundStepTurning, kWallTest, kFacing, kSetHitFlags}},
      {"ground lost", 0, 1, 0, {kGroundStepTurning, kMarkAir, kEnterAirSlide}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    answers[kGroundStepTurning] = c.grounded;
    answers[kWallTest] = c.wall;
    f.set_u32(kAir, c.air);
    f.set_f32(kVx, 2.0f);
    f.set_f32(kSeekAccel, -0.375f);
    f.set_u32(kChild + 0x14, 0);
    EXPECT_EQ(run(kColl5), 0u);
    EXPECT_EQ(targets(), c.calls);
    for (const testing::StubCall& call : f.calls()) {
      for (u32 k = 0; k < planted.size(); ++k)
        if (planted[k] == call.target) { EXPECT_EQ(call.lr, site(kColl5, k)); }
      if (call.target == kGroundStepTurning) { EXPECT_EQ(call.arg(4), kTurnRound); }
      if (call.target == kWallTest) { EXPECT_EQ(call.arg(4), testing::kStackTop - 72 + 0x20); }
      // This call takes the item itself, while kEnterAirSlide works from the object.
      if (call.target == kMarkAir) { EXPECT_EQ(call.arg(3), kItem); }
    }
    // Turning flips the speed and the steering acceleration together; flipping just one would have
    // the shell accelerate back into the wall.
    const bool turned = c.grounded && c.wall;
    EXPECT_EQ(get(kVx), turned ? -2.0f : 2.0f);
    EXPECT_EQ(get(kSeekAccel), turned ? 0.375f : -0.375f);
  }
  plant(kTurnRound, {kFacing});
  f.set_f32(kVx, 0.0f);
  f.set_f32(kSeekAccel, 1.25f);
  run(kTurnRound);
  // Compared as a word, because 0.0 and -0.0 are equal as floats and a float comparison would miss
  // the flip.
  EXPECT_EQ(word(kVx), 0x80000000u) << "the sign flip of 0.0";
  EXPECT_EQ(get(kSeekAccel), -1.25f);
  ASSERT_EQ(targets(), std::vector<u32>{kFacing});
  EXPECT_EQ(f.calls()[0].lr, site(kTurnRound, 0));
}

TEST_F(RedShell, SpeedLimitCutsOnlyAboveTheMaximumKeepingTheSign) {
  const std::pair<f32, f32> cases[] = {
      {9.0f, kMaxSpeed}, {-9.0f, -kMaxSpeed}, {kMaxSpeed, kMaxSpeed}, {-4.0f, -4.0f},
      {kNaN, kNaN},      {-std::numeric_limits<f32>::infinity(), -kMaxSpeed},
  };
  for (const auto& [in, out] : cases) {
    SCOPED_TRACE(in);
    f.set_f32(kVx, in);
    // The log is kept because the final speed does not show whether a value within the limit was
    // left alone or written back unchanged.
    const mem::WriteLog log = [&] {
      f.cpu().regs.gpr[3] = kGObj;
      return f.call(kSpeedLimit);
    }();
    if (std::isnan(out)) {
      EXPECT_TRUE(std::isnan(get(kVx)));
    } else {
      EXPECT_EQ(get(kVx), out);
    }
    std::vector<std::string> stores;
    for (const std::string& text : testing::store_texts(log))
      if (text.starts_with("80610040")) stores.push_back(text);
    // At or below the maximum nothing may be stored, and exactly 4.75 counts as within it. A NaN
    // is not greater than the maximum, so it stays too.
    if (in == out || std::isnan(in)) {
      EXPECT_TRUE(stores.empty());
    } else {
      // The speed field is written twice: first the sign as 1.0 or -1.0, then that sign times
      // 4.75. A single store of the final value would leave the same speed but fail here.
      EXPECT_EQ(stores, (std::vector<std::string>{in < 0 ? "80610040: BF800000" : "80610040: 3F800000",
                                                  in < 0 ? "80610040: C0980000" : "80610040: 40980000"}))
          << "the sign, then its product";
    }
  }
}

// The steering: coasting between searches, and a search frame with and
// without a target, with the hitbox switched back on only when slow and off.
TEST_F(RedShell, SteeringCoastsSearchesAndSwitchesTheHitboxBackOn) {
  // kFacing appears twice because the coasting path and the search path each have their own call
  // to it, at sites 0 and 3.
  const std::vector<u32> planted = {kFacing, kNearestFighter, kHitboxOn, kFacing};
  plant(kPhys5, planted);
  // The shell's own x position. The search compares the target's x with it: 4.0 steers left, and
  // 10.0 or 20.0 steers right, so a tie goes right.
  f.set_f32(kItem + 0x4C, 10.0f);
  struct Case {
    const char* what;
    f32 delay, accel, vx;
    u32 found;
    f32 target;
    u32 hitbox;
    f32 accel_after, vx_after, delay_after;
    std::vector<u32> calls;
  };
  const f32 a = kAccel;
  // While the delay is above zero, or a NaN, the acceleration is added to the speed and the delay
  // drops by 1: 4.5 + 0.5 is cut to 4.75, but 8.0 - 0.5 stays 7.5 because the shell is already
  // slowing down. Otherwise the step searches and sets the delay to 9.0; without a target, speed
  // and acceleration stay as they are.
  const Case cases[] = {
      {"coasting", 3.0f, 0.5f, 1.0f, 0, 0, 0, 0.5f, 1.5f, 2.0f, {kFacing}},
      {"coasting, limited", 2.0f, 0.5f, 4.5f, 0, 0, 0, 0.5f, kMaxSpeed, 1.0f, {kFacing}},
      {"coasting against the motion, over the limit", 2.0f, -0.5f, 8.0f, 0, 0, 0, -0.5f, 7.5f, 1.0f, {kFacing}},
      {"coasting, delay not a number", kNaN, 0.25f, 1.0f, 0, 0, 0, 0.25f, 1.25f, kNaN, {kFacing}},
      {"no target: acceleration kept", 0.0f, -0.25f, 1.0f, 0, 0, 0, -0.25f, 1.0f, kSeekInterval, {kNearestFighter}},
      {"target to the left, slow, hitbox off", 0.0f, 0.0f, 0.5f, 0x80901000, 4.0f, 0, -a, 0.5f - a, kSeekInterval,
       {kNearestFighter, kHitboxOn, kFacing}},
      {"target exactly above", -1.0f, 0.0f, 0.5f, 0x80901000, 10.0f, 0, a, 0.5f + a, kSeekInterval,
       {kNearestFighter, kHitboxOn, kFacing}},
      {"target to the right, fast", 0.0f, 0.0f, 4.6f, 0x80901000, 20.0f, 0, a, kMaxSpeed, kSeekInterval,
       {kNearestFighter, kFacing}},
      {"slow but the hitbox is on", 0.0f, 0.0f, 0.2f, 0x80901000, 20.0f, 1, a, 0.2f + a, kSeekInterval,
       {kNearestFighter, kFacing}},
      {"at the threshold", 0.0f, 0.0f, kThreshold - a, 0x80901000, 20.0f, 0, a, kThreshold, kSeekInterval,
       {kNearestFighter, kHitboxOn, kFacing}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_f32(kSeekDelay, c.delay);
    f.set_f32(kSeekAccel, c.accel);
    f.set_f32(kVx, c.vx);
    // Zero here means the hitbox is off. The steering switches it on again when it is off and the
    // new speed is no more than 1.125, the threshold included.
    f.set_u32(kItem + 0x5D4, c.hitbox);
    answers[kNearestFighter] = c.found;
    target_x = c.target;
    run(kPhys5);
    EXPECT_EQ(targets(), c.calls);
    EXPECT_EQ(get(kSeekAccel), c.accel_after);
    EXPECT_EQ(get(kVx), c.vx_after);
    if (std::isnan(c.delay_after)) {
      EXPECT_TRUE(std::isnan(get(kSeekDelay)));
    } else {
      EXPECT_EQ(get(kSeekDelay), c.delay_after);
    }
    // Derived from the delay the case starts with, since the step has changed the stored one by
    // now; a NaN counts as coasting.
    const bool searched = !(c.delay > 0.0f) && !std::isnan(c.delay);
    for (const testing::StubCall& call : f.calls()) {
      // The two facing calls share one target address, so the path taken decides which return
      // address is right; looking the target up in the planted list would find the first site each
      // time.
      if (call.target == kFacing) { EXPECT_EQ(call.lr, site(kPhys5, searched ? 3 : 0)); }
      if (call.target == kHitboxOn) {
        EXPECT_EQ(call.lr, site(kPhys5, 2));
        EXPECT_EQ(call.arg(4), 0u);
      }
      if (call.target == kNearestFighter) {
        EXPECT_EQ(call.lr, site(kPhys5, 1));
        EXPECT_EQ(call.arg(3), kItem + 0x4C);
        EXPECT_EQ(call.arg(4), testing::kStackTop - 96 + 0x3C);
        EXPECT_EQ(call.arg(5), 0u);
      }
    }
  }
}

}  // namespace
}  // namespace item_red_shell_states_test
}  // namespace korv::game::item_red_shell_states_test
