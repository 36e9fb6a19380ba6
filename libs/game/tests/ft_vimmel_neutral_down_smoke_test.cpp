// Vimmel's needle throw and transformation on the port fixture: the
// entries, the charge loop's count and sound, the release and cancel, the
// throw schedule and the thrower, the ground and air switches and endings,
// the drop on a hit; the departure with its request and effect, the hand-over
// to the partner kind, the arrival and its switches.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "rt/access.h"
#include "vimmel_fixture.h"

namespace korv::game::ft_vimmel_neutral_down_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using vimmel_test::joint;
using vimmel_test::kAttrs;

constexpr u32 kDrop = 0x80111FBC, kClearHooks = 0x801120D4, kEnter = 0x801120E8, kAirEnter = 0x80112198;
constexpr u32 kStartAnim = 0x80112248, kLoopAnim = 0x801122D8, kCancelAnim = 0x80112384, kEndAnim = 0x801123CC;
constexpr u32 kAirStartAnim = 0x80112450, kAirLoopAnim = 0x801124E0, kAirCancelAnim = 0x8011258C;
constexpr u32 kAirEndAnim = 0x8011260C, kLoopIasa = 0x801126CC, kAirLoopIasa = 0x801127A4;
constexpr u32 kStartColl = 0x80112978, kLoopColl = 0x801129F8, kCancelColl = 0x80112A78, kEndColl = 0x80112B00;
constexpr u32 kAirStartColl = 0x80112B98, kAirLoopColl = 0x80112C18, kAirCancelColl = 0x80112C98;
constexpr u32 kAirEndColl = 0x80112CE4, kShoot = 0x80112D44;
constexpr u32 kEmptyIasa[] = {0x801126C8, 0x80112798, 0x8011279C, 0x801127A0, 0x80112870, 0x80112874};
constexpr u32 kGroundPhys[] = {0x80112878, 0x80112898, 0x801128B8, 0x801128D8};
constexpr u32 kAirPhys[] = {0x801128F8, 0x80112918, 0x80112938, 0x80112958};

// Callees that the tests replace. Their recorded calls are read back by register number, so arg(3)
// is r3 and farg(1) is f1.
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kWait = 0x8008A2BC, kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC, kSound = 0x80088148, kGroundStep = 0x80084F3C, kAirStep = 0x80084EEC;
constexpr u32 kLanded = 0x80081D0C, kOnGround = 0x80082708, kColour = 0x800BFFD0, kFall = 0x800CC730;
constexpr u32 kSpecialFall = 0x80096900, kLanding = 0x800D5BF8, kEffect = 0x8005FDDC, kRandi = 0x80380580;
constexpr u32 kHeldSpawn = 0x802B19AC, kNeedleSpawn = 0x802AFD8C, kNeedleRelease = 0x802AFEA8;
constexpr u32 kNeedleHeights = 0x803CC598;
constexpr u32 kCleanUp = 0x80110198;

// Offsets of the move's own words in the fighter: the needles charged, the pointer to the needle
// in hand, the End state's frame counter, the pending throw and the charge loop's timer.
constexpr u32 kCount = 0x222C, kHeld = 0x2230, kThrowFrame = 0x2340, kRequest = 0x2344, kTimer = 0x2348;
constexpr u32 kNeedle = 0x80700000, kHeldNeedle = 0x80710000;

// Places the fighter at (10, 20, 30), facing 1 with a scale of 1.5. The numbers are exact in
// binary, as are the sums made from them, so the positions can be compared for equality.
struct VimmelNeedle : vimmel_test::VimmelFixture {
  VimmelNeedle() : VimmelFixture("vantor/ft/kinds/ftVimmel/ftvimmelspecialn") {
    set_field(0x2C, 1.0f);
    set_field(0x38, 1.5f);
    set_field(0xB0, 10.0f);
    set_field(0xB4, 20.0f);
    set_field(0xB8, 30.0f);
    attr(0x00, 3.0f);
    attr(0x04, 4.0f);
    attr(0x08, 5.0f);
    attr(0x0C, 6.0f);
    // Row i holds 0.25 * (i + 1), so row 3, which the thrower test picks, is 1.0.
    for (u32 i = 0; i < 9; ++i) f.set_f32(kNeedleHeights + 4 * i, 0.25f * f32(i + 1));
  }
  // Both words must hold the same callback for as long as the move goes on; the endings are
  // checked for zero in them instead.
  void expect_clean_up() {
    EXPECT_EQ(word(0x21DC), kCleanUp);
    EXPECT_EQ(word(0x21E4), kCleanUp);
  }
};

TEST_F(VimmelNeedle, EntriesStartAtLeastOneNeedle) {
  // The stored count survives between uses: zero is raised to 1, while 4 stays 4.
  for (const auto& [entry, state, count, after] :
       {std::tuple{kEnter, 341u, 0u, 1u}, std::tuple{kAirEnter, 345u, 4u, 4u}}) {
    SCOPED_TRACE(entry);
    // A local fixture gives the case fresh memory and an empty call record, apart from the one the
    // test itself runs in.
    VimmelNeedle t;
    t.plant(entry, {kChangeMotionState, kFirstFrame});
    t.f.set_u32(kFighter + kCount, count);
    // Starts with all bits set, so that 0x7F afterwards proves that the top bit alone was cleared.
    t.f.set_u8(kFighter + 0x2210, 0xFF);
    for (u32 off = 0x2200; off <= 0x220C; off += 4) t.f.set_u32(kFighter + off, 0x80808080);
    for (const u32 off : {kThrowFrame, kRequest, kTimer}) t.f.set_u32(kFighter + off, 9);
    t.run(entry);
    EXPECT_EQ(t.state_changes().at(0).state, state);
    EXPECT_EQ(t.byte(0x2210), 0x7F);
    for (u32 off = 0x2200; off <= 0x220C; off += 4) EXPECT_EQ(t.word(off), 0u);
    EXPECT_EQ(t.word(kCount), after);
    for (const u32 off : {kThrowFrame, kRequest, kTimer}) EXPECT_EQ(t.word(off), 0u);
    t.expect_clean_up();
    // The first-frame call has to be the last one made, after the state change.
    EXPECT_EQ(t.order().back(), kFirstFrame);
  }
}

TEST_F(VimmelNeedle, StartAnimationsSpawnTheHeldNeedleThenLoop) {
  for (const auto& [anim, loop] : {std::pair{kStartAnim, 342u}, std::pair{kAirStartAnim, 346u}}) {
    VimmelNeedle t;
    // The animation query is left at its default answer of zero, which the callback takes as
    // finished.
    t.plant(anim, {kFramesLeft, kHeldSpawn, kChangeMotionState});
    t.answer(kHeldSpawn, kHeldNeedle);
    t.set_field(0x2C, -1.0f);
    t.run(anim);
    const auto spawn = t.f.calls_to(kHeldSpawn).at(0);
    EXPECT_EQ(spawn.arg(3), kGObj);
    // The spawn receives the address of the fighter's position, not a copy of it.
    EXPECT_EQ(spawn.arg(4), kFighter + 0xB0);
    EXPECT_EQ(spawn.arg(5), 23u);
    EXPECT_EQ(spawn.arg(6), 80u);
    EXPECT_EQ(spawn.farg(1), -1.0);
    EXPECT_EQ(t.word(kHeld), kHeldNeedle);
    EXPECT_EQ(t.state_changes().at(0).state, loop);
    t.expect_clean_up();
  }
  // With frames left, the callback must wait: no needle may be spawned yet.
  VimmelNeedle t;
  t.plant(kStartAnim, {kFramesLeft, kHeldSpawn, kChangeMotionState});
  t.answer(kFramesLeft, 1);
  t.run(kStartAnim);
  EXPECT_TRUE(t.f.calls_to(kHeldSpawn).empty());
}

TEST_F(VimmelNeedle, LoopCountsNeedlesUpToSix) {
  struct Case {
    u32 anim, count, timer;
    f32 frame;
    u32 count_after, timer_after;
    bool sound, colour;
  };
  // In the first row the timer goes from 0 to 1 with the sound, and frame 3.0 adds nothing. In the
  // second, frame 0.0 lifts the count from 2 to 3 and restarts the timer. At 6 the count stays
  // put, the timer is set to 100 and the colour call is made, again on the next return.
  const Case cases[] = {
      {kLoopAnim, 2, 0, 3.0f, 2, 1, true, false},      // the sound on the first frame
      {kAirLoopAnim, 2, 5, 0.0f, 3, 0, false, false},  // a needle more
      {kLoopAnim, 6, 7, 0.0f, 6, 100, false, true},    // full: the colour again
      {kAirLoopAnim, 6, 100, -0.0f, 6, 100, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    VimmelNeedle t;
    t.plant(c.anim, {kSound, kColour});
    t.f.set_u32(kFighter + kCount, c.count);
    t.f.set_u32(kFighter + kTimer, c.timer);
    t.set_field(0x894, c.frame);
    t.run(c.anim);
    EXPECT_EQ(t.word(kCount), c.count_after);
    EXPECT_EQ(t.word(kTimer), c.timer_after);
    // The size is asserted, not just expected, because the lines below index the first call.
    ASSERT_EQ(t.f.calls_to(kSound).size(), c.sound ? 1u : 0u);
    if (c.sound) {
      EXPECT_EQ(t.f.calls_to(kSound)[0].arg(3), kFighter);
      EXPECT_EQ(t.f.calls_to(kSound)[0].arg(4), 270134u);
    }
    ASSERT_EQ(t.f.calls_to(kColour).size(), c.colour ? 1u : 0u);
    if (c.colour) {
      EXPECT_EQ(t.f.calls_to(kColour)[0].arg(4), 86u);
    }
  }
}

TEST_F(VimmelNeedle, ReleaseEndsAndShieldCancels) {
  struct Case {
    u32 iasa, held, pressed, state;
    bool thrower;
  };
  // The held word carries the button as 0x200 and the pressed word the shield as its top bit. In
  // the first row both conditions are met and the release decides; in the last the button is still
  // down and nothing is pressed, so the state stays, written here as state 0.
  const Case cases[] = {
      {kLoopIasa, 0, 0x80000000, 344, true},  // release wins over the shield
      {kAirLoopIasa, 0x200, 0x80000000, 347, false},
      {kLoopIasa, 0x200, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    VimmelNeedle t;
    // The state change is planted twice because the callback has two places that call it, the
    // release and the cancel.
    t.plant(c.iasa, {kChangeMotionState, kChangeMotionState});
    t.f.set_u32(kFighter + 0x65C, c.held);
    t.f.set_u32(kFighter + 0x668, c.pressed);
    t.f.set_u32(kFighter + kThrowFrame, 9);
    t.run(c.iasa);
    if (c.state == 0) {
      EXPECT_TRUE(t.state_changes().empty());
      continue;
    }
    EXPECT_EQ(t.state_changes().at(0).state, c.state);
    t.expect_clean_up();
    // A release installs the thrower as the per-frame callback, while a cancel must leave that
    // word empty, or needles could still be thrown.
    EXPECT_EQ(t.word(0x21BC), c.thrower ? kShoot : 0u);
    if (c.thrower) {
      // The counter was set to 9 beforehand; it has to restart at 0 for the End state's schedule
      // to run from its beginning.
      EXPECT_EQ(t.word(kThrowFrame), 0u);
    }
  }
}

TEST_F(VimmelNeedle, CancelAndEndLetGoOfTheHeldNeedle) {
  struct Case {
    u32 anim, throw_frame;
    f32 lag;
    u32 exit;
    u32 request;
  };
  // The counter is raised before the schedule is consulted: 5 becomes 6 and 17 becomes 18, both
  // throw frames, while 4 becomes 5 and requests nothing. In the air, a lag of 2.0 leads to the
  // special fall and -0.0, being equal to zero, to the plain one.
  const Case cases[] = {
      {kCancelAnim, 0, 0.0f, kWait, 0},        {kAirCancelAnim, 0, 0.0f, kFall, 0}, {kEndAnim, 5, 0.0f, kWait, 1},
      {kAirEndAnim, 4, 2.0f, kSpecialFall, 0}, {kAirEndAnim, 17, -0.0f, kFall, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anim);
    VimmelNeedle t;
    t.plant(c.anim, {kFramesLeft, c.exit});
    t.attr(0x10, c.lag);
    t.f.set_u32(kFighter + kHeld, kHeldNeedle);
    t.f.set_u32(kFighter + kThrowFrame, c.throw_frame);
    t.run(c.anim);
    const bool end = c.anim == kEndAnim || c.anim == kAirEndAnim;
    if (end) {
      EXPECT_EQ(t.word(kThrowFrame), c.throw_frame + 1);
    }
    EXPECT_EQ(t.word(kRequest), c.request);
    // A cancel lets go of the held needle in any case. An End state does so on a throw frame, so
    // the row without a request still has its pointer afterwards.
    EXPECT_EQ(t.word(kHeld), (!end || c.request == 1) ? 0u : kHeldNeedle);
    ASSERT_EQ(t.f.calls_to(c.exit).size(), 1u);
    if (c.exit == kSpecialFall) {
      const auto fall = t.f.calls_to(kSpecialFall)[0];
      EXPECT_EQ(fall.arg(4), 1u);
      EXPECT_EQ(fall.arg(5), 0u);
      EXPECT_EQ(fall.arg(6), 1u);
      EXPECT_EQ(fall.farg(1), 1.0);
      // The second float is the lag attribute itself, passed on unchanged.
      EXPECT_EQ(fall.farg(2), 2.0);
    }
  }
}

TEST_F(VimmelNeedle, PhysicsAndEmptyCallbacks) {
  // These loops run on the test's own fixture, so the calls add up over the four callbacks and are
  // counted together below.
  for (const u32 phys : kGroundPhys) {
    plant(phys, {kGroundStep});
    run(phys);
  }
  for (const u32 phys : kAirPhys) {
    plant(phys, {kAirStep});
    run(phys);
  }
  EXPECT_EQ(f.calls_to(kGroundStep).size(), 4u);
  EXPECT_EQ(f.calls_to(kAirStep).size(), 4u);
  for (const u32 iasa : kEmptyIasa) run(iasa);
  // Looks at the whole test, so it covers the Phys callbacks above as well as the empty ones.
  EXPECT_TRUE(fighter_stores().empty());
}

TEST_F(VimmelNeedle, SwitchesKeepTheFrameAndEndingsClearTheHooks) {
  struct Case {
    u32 coll, test, answer;
    std::vector<u32> callees;
    u32 state;
    bool cleared_count;
  };
  // A ground test answering 0 means the floor is gone, and a landing test answering 1 means it was
  // reached. Start and Loop then switch to their counterpart, such as 341 to 345, while Cancel and
  // End leave the move. Leaving from End also gives up the remaining needles and the request;
  // leaving from Cancel keeps the 3 that were charged.
  const std::vector<Case> cases = {
      {kStartColl, kOnGround, 0, {kOnGround, kToAir, kChangeMotionState}, 345, false},
      {kLoopColl, kOnGround, 0, {kOnGround, kToAir, kChangeMotionState}, 346, false},
      {kAirStartColl, kLanded, 1, {kLanded, kToGround, kChangeMotionState}, 341, false},
      {kAirLoopColl, kLanded, 1, {kLanded, kToGround, kChangeMotionState}, 342, false},
      {kCancelColl, kOnGround, 0, {kOnGround, kFall, kSpecialFall}, 0, false},
      {kEndColl, kOnGround, 0, {kOnGround, kFall, kSpecialFall}, 0, true},
      {kAirCancelColl, kLanded, 1, {kLanded, kLanding}, 0, false},
      {kAirEndColl, kLanded, 1, {kLanded, kLanding}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coll);
    VimmelNeedle t;
    t.plant(c.coll, c.callees);
    t.answer(c.test, c.answer);
    t.set_field(0x894, 7.5f);
    t.f.set_u32(kFighter + kCount, 3);
    t.f.set_u32(kFighter + kRequest, 1);
    t.f.set_u32(kFighter + 0x21DC, kCleanUp);
    t.f.set_u32(kFighter + 0x21E4, kCleanUp);
    t.run(c.coll);
    // A non-zero state marks a switch: the frame 7.5 carries over and the clean-up callbacks must
    // be in place afterwards. State 0 marks an ending, checked below.
    if (c.state != 0) {
      const auto change = t.state_changes().at(0);
      EXPECT_EQ(change.state, c.state);
      EXPECT_EQ(change.flags, 0x0C4C5080u);
      EXPECT_EQ(change.frame, 7.5);
      t.expect_clean_up();
      continue;
    }
    EXPECT_EQ(t.word(0x21DC), 0u);
    EXPECT_EQ(t.word(0x21E4), 0u);
    EXPECT_EQ(t.word(kCount), c.cleared_count ? 0u : 3u);
    EXPECT_EQ(t.word(kRequest), c.cleared_count ? 0u : 1u);
  }
}

TEST_F(VimmelNeedle, ThrowerSpawnsOneNeedlePerRequest) {
  for (const bool air : {false, true}) {
    SCOPED_TRACE(air);
    VimmelNeedle t;
    t.plant(kShoot, {kRandi, kRandi, kNeedleSpawn, kNeedleRelease, kEffect, kSound});
    // Fixes the random row at 3, whose height is 1.0.
    t.answer(kRandi, 3);
    t.answer(kNeedleSpawn, kNeedle);
    t.f.set_u32(kFighter + 0xE0, air ? 1 : 0);
    t.f.set_u32(kFighter + kRequest, 1);
    t.f.set_u32(kFighter + kCount, 2);
    t.run(kShoot);
    EXPECT_EQ(t.word(kRequest), 0u);
    EXPECT_EQ(t.word(kCount), 1u);
    const auto randi = t.f.calls_to(kRandi).at(0);
    EXPECT_EQ(randi.arg(3), 9u);
    // The two random calls take the same argument, so the return address is what tells them apart:
    // the air branch holds the first call site and the ground branch the second.
    EXPECT_EQ(randi.lr, t.site(kShoot, air ? 0 : 1));
    const auto spawn = t.f.calls_to(kNeedleSpawn).at(0);
    EXPECT_EQ(spawn.arg(5), 79u);
    // The address of the position vector given to the spawn. The effect must be given the same
    // address, so needle and effect start at one point.
    const u32 p = spawn.arg(4);
    // x: 10 + 1.5 (attr x * facing); y: 20 + 1.5 (the height), the table's
    // fourth entry 1.0 doubled in the air.
    EXPECT_EQ(t.single(p), air ? 17.5f : 14.5f);
    // Ground: x is 10 + 1.5 * 3 and y is 20 + 1.5 * (4 + 1). Air: x is 10 + 1.5 * 5 and y is 20 +
    // 1.5 * (6 + 2 * 1).
    EXPECT_EQ(t.single(p + 4), air ? 32.0f : 27.5f);
    // The depth is set to zero and not taken from the fighter, which stands at 30.
    EXPECT_EQ(t.single(p + 8), 0.0f);
    const auto release = t.f.calls_to(kNeedleRelease).at(0);
    EXPECT_EQ(release.arg(3), kNeedle);
    // Zero goes with a thrown needle; the drop on a hit passes 1 in the same register.
    EXPECT_EQ(release.arg(5), 0u);
    const auto effect = t.f.calls_to(kEffect).at(0);
    EXPECT_EQ(effect.arg(3), 1283u);
    EXPECT_EQ(effect.arg(5), p);
    EXPECT_FALSE(effect.float_args());
    EXPECT_EQ(t.f.calls_to(kSound).at(0).arg(4), 270140u);
  }
  // With no needles left the request is still consumed, so it cannot fire later, but nothing is
  // spawned.
  VimmelNeedle t;
  t.plant(kShoot, {kRandi, kRandi, kNeedleSpawn, kNeedleRelease, kEffect, kSound});
  t.f.set_u32(kFighter + kRequest, 1);
  t.f.set_u32(kFighter + kCount, 0);
  t.run(kShoot);
  EXPECT_EQ(t.word(kRequest), 0u);
  EXPECT_TRUE(t.f.calls_to(kNeedleSpawn).empty());
}

TEST_F(VimmelNeedle, HitWithTheHeldNeedleOutDropsEveryCharge) {
  // The hook-clearing routine is named again in the last list so that it really runs; the zeros
  // expected in both clean-up words depend on it.
  plant(kDrop, {kNeedleSpawn, kNeedleRelease, kClearHooks}, {kClearHooks});
  answer(kNeedleSpawn, kNeedle);
  f.set_u32(kFighter + kHeld, kHeldNeedle);
  f.set_u32(kFighter + kCount, 2);
  f.set_u32(kFighter + 0x21DC, kCleanUp);
  // An odd non-zero value instead of the callback, to show that this word is cleared along with
  // its neighbour.
  f.set_u32(kFighter + 0x21E4, 0x80000001);
  run(kDrop);
  EXPECT_EQ(word(kHeld), 0u);
  EXPECT_EQ(word(kCount), 0u);
  const auto drops = f.calls_to(kNeedleRelease);
  // One release for each of the two charged needles.
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_EQ(drops[0].arg(5), 1u);
  const u32 p = f.calls_to(kNeedleSpawn)[0].arg(4);
  EXPECT_EQ(single(p), 10.0f);
  EXPECT_EQ(single(p + 4), 26.0f);  // 20 + 1.5 x 4
  EXPECT_EQ(word(0x21DC), 0u);
  EXPECT_EQ(word(0x21E4), 0u);

  // Without a needle in hand the four charges are simply lost: the count goes to zero and nothing
  // is dropped.
  VimmelNeedle t;
  t.plant(kDrop, {kNeedleSpawn, kNeedleRelease, kClearHooks});
  t.f.set_u32(kFighter + kCount, 4);
  t.run(kDrop);
  EXPECT_EQ(t.word(kCount), 0u);
  EXPECT_TRUE(t.f.calls_to(kNeedleSpawn).empty());
}

// --- The transformation ---

constexpr u32 kDepartureFx = 0x80114034, kArrivalFx = 0x801140B0, kTrigger = 0x8011412C;
// The first group belongs to the departure and the kLw2 names to the arrival. The ToAir and
// ToGround routines carry out the switches that the Coll callbacks decide on.
constexpr u32 kLwEnter = 0x80114160, kAirLwEnter = 0x80114224, kLwAnim = 0x801142E8, kAirLwAnim = 0x80114328;
constexpr u32 kLwPhys = 0x80114370, kAirLwPhys = 0x80114390, kLwColl = 0x801143D4, kAirLwColl = 0x80114410;
constexpr u32 kLwToAir = 0x8011444C, kLwToGround = 0x801144B8, kLw2Anim = 0x80114524, kAirLw2Anim = 0x80114560;
constexpr u32 kLw2Phys = 0x801145A4, kAirLw2Phys = 0x801145C4, kLw2Coll = 0x80114608, kAirLw2Coll = 0x80114644;
constexpr u32 kLw2ToAir = 0x80114680, kLw2ToGround = 0x801146EC, kArrive = 0x80114758;
constexpr u32 kLwEmpty[] = {0x80114368, 0x8011436C, 0x8011459C, 0x801145A0};

constexpr u32 kJointPos = 0x8000B1CC, kRequest119 = 0x800119DC, kHandOver = 0x8007EFC8;
constexpr u32 kCommonFall = 0x8007D494, kDeaccelAir = 0x8007CEF4;

struct VimmelTransform : vimmel_test::VimmelFixture {
  VimmelTransform() : VimmelFixture("vantor/ft/kinds/ftVimmel/ftvimmelspeciallw") {}
};

TEST_F(VimmelTransform, EffectCallbacksSpawnOnceAndRemoveThemselves) {
  // The tuple pairs a callback with its effect number and the body part whose joint it is attached
  // to.
  for (const auto& [fx, id, part] : {std::tuple{kDepartureFx, 1276u, 43u}, std::tuple{kArrivalFx, 1277u, 4u}}) {
    for (const bool attached : {false, true}) {
      VimmelTransform t;
      t.plant(fx, {kEffect});
      // The top bit of this byte says that an effect is already attached. 0x80 therefore
      // suppresses the spawn, while 0x01 lets it happen and must end as 0x81, with the low bit
      // kept.
      t.f.set_u8(kFighter + 0x2219, attached ? 0x80 : 0x01);
      t.f.set_u32(kFighter + 0x21BC, fx);
      t.run(fx);
      ASSERT_EQ(t.f.calls_to(kEffect).size(), attached ? 0u : 1u);
      if (!attached) {
        const auto e = t.f.calls_to(kEffect)[0];
        EXPECT_EQ(e.arg(3), id);
        EXPECT_EQ(e.arg(4), kGObj);
        EXPECT_EQ(e.arg(5), joint(part));
        EXPECT_FALSE(e.float_args());
      }
      EXPECT_EQ(t.byte(0x2219), attached ? 0x80 : 0x81);
      // The two callback words and the emptied slot are expected whether or not an effect was
      // spawned, so an early exit on the attached bit would fail here.
      EXPECT_EQ(t.word(0x21D4), 0x8005BA40u);
      EXPECT_EQ(t.word(0x21D8), 0x8005BAC4u);
      EXPECT_EQ(t.word(0x21BC), 0u);
    }
  }
}

TEST_F(VimmelTransform, TriggerHandsTheSlotToThePartner) {
  plant(kTrigger, {kHandOver});
  // The trigger sits in the slot it is called from, and it must take itself out so that the
  // hand-over is not repeated.
  f.set_u32(kFighter + 0x21BC, kTrigger);
  run(kTrigger);
  EXPECT_EQ(word(0x21BC), 0u);
  EXPECT_EQ(f.calls_to(kHandOver).at(0).arg(4), 0x8013B4D8u);
}

TEST_F(VimmelTransform, EntriesDampTheSpeedsAndPlaceTheRequest) {
  for (const auto& [entry, state] : {std::pair{kLwEnter, 361u}, std::pair{kAirLwEnter, 363u}}) {
    VimmelTransform t;
    t.plant(entry, {kChangeMotionState, kFirstFrame, kJointPos, kRequest119});
    // The speeds are divided by these attributes: 3 / 2 gives 1.5 and 5 / 2 gives 2.5 for +0x80
    // and +0xEC, and -8 / 4 gives -2 for +0x84.
    t.attr(0x60, 2.0f);
    t.attr(0x64, 4.0f);
    t.set_field(0x80, 3.0f);
    t.set_field(0x84, -8.0f);
    t.set_field(0xEC, 5.0f);
    t.f.set_u32(kFighter + 0x2200, 7);
    t.run(entry);
    EXPECT_EQ(t.state_changes().at(0).state, state);
    EXPECT_EQ(t.word(0x2200), 0u);
    EXPECT_EQ(t.field(0x80), 1.5f);
    EXPECT_EQ(t.field(0x84), -2.0f);
    EXPECT_EQ(t.field(0xEC), 2.5f);
    const auto pos = t.f.calls_to(kJointPos).at(0);
    EXPECT_EQ(pos.arg(3), joint(0));
    const auto request = t.f.calls_to(kRequest119).at(0);
    // The request reads the same buffer that the joint query was told to fill, so the query has to
    // come first.
    EXPECT_EQ(request.arg(3), pos.arg(5));
    EXPECT_EQ(request.arg(4), 120u);
    // Compares the single-precision bit patterns, which leaves no room for a rounding difference.
    EXPECT_EQ(bits(f32(request.farg(1))), 0x3ECCCCCDu);
    EXPECT_EQ(bits(f32(request.farg(2))), 0x3B449BA6u);
    EXPECT_EQ(bits(f32(request.farg(3))), 0x3F860A92u);
    EXPECT_EQ(t.word(0x21BC), kDepartureFx);
  }
}

TEST_F(VimmelTransform, AnimationsArmTheTriggerOrEndTheArrival) {
  for (const u32 anim : {kLwAnim, kAirLwAnim}) {
    VimmelTransform t;
    t.plant(anim, {kFramesLeft});
    t.run(anim);
    // The end of the departure does not change state itself; it arms the trigger, which performs
    // the hand-over when it is called.
    EXPECT_EQ(t.word(0x21BC), kTrigger);
  }
  for (const auto& [anim, exit] : {std::pair{kLw2Anim, kWait}, std::pair{kAirLw2Anim, kFall}}) {
    VimmelTransform t;
    t.plant(anim, {kFramesLeft, exit});
    t.run(anim);
    EXPECT_EQ(t.f.calls_to(exit).size(), 1u);
  }
}

TEST_F(VimmelTransform, PhysicsAndEmptyCallbacks) {
  for (const u32 phys : {kLwPhys, kLw2Phys}) {
    plant(phys, {kGroundStep});
    run(phys);
  }
  EXPECT_EQ(f.calls_to(kGroundStep).size(), 2u);
  attr(0x68, 0.5f);
  attr(0x6C, 3.0f);
  // Both runs add to the same call record; index 1 below is therefore the arrival's call, with the
  // two attributes passed as f1 and f2.
  for (const u32 phys : {kAirLwPhys, kAirLw2Phys}) {
    plant(phys, {kCommonFall, kDeaccelAir});
    run(phys);
  }
  const auto falls = f.calls_to(kCommonFall);
  ASSERT_EQ(falls.size(), 2u);
  EXPECT_EQ(falls[1].arg(3), kFighter);
  EXPECT_EQ(falls[1].farg(1), 0.5);
  EXPECT_EQ(falls[1].farg(2), 3.0);
  EXPECT_EQ(f.calls_to(kDeaccelAir).size(), 2u);
  for (const u32 iasa : kLwEmpty) run(iasa);
}

TEST_F(VimmelTransform, SwitchesKeepTheFrameAndRearmTheEffect) {
  struct Case {
    u32 coll, test, answer, exchange, situation, state, callback;
  };
  const Case cases[] = {
      {kLwColl, kOnGround, 0, kLwToAir, kToAir, 363, kDepartureFx},
      {kAirLwColl, kLanded, 1, kLwToGround, kToGround, 361, kDepartureFx},
      {kLw2Coll, kOnGround, 0, kLw2ToAir, kToAir, 364, kArrivalFx},
      {kAirLw2Coll, kLanded, 1, kLw2ToGround, kToGround, 362, kArrivalFx},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coll);
    VimmelTransform t;
    // The switch routine is listed as a callee that really runs and is planted in its own right on
    // the next line, so its situation change and state change can be recorded through the Coll
    // callback.
    t.plant(c.coll, {c.test, c.exchange}, {c.exchange});
    t.plant(c.exchange, {c.situation, kChangeMotionState});
    t.answer(c.test, c.answer);
    t.set_field(0x894, 12.25f);
    t.run(c.coll);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.flags, 0x0C4C508Eu);
    EXPECT_EQ(change.frame, 12.25);
    EXPECT_EQ(t.f.calls_to(c.situation).at(0).arg(3), kFighter);
    // After a switch the slot must hold the effect callback of the same half of the move, the
    // departure's for 361 and 363 and the arrival's for 362 and 364.
    EXPECT_EQ(t.word(0x21BC), c.callback);
  }
}

TEST_F(VimmelTransform, ArrivalStartsPartWayByTheSituation) {
  // The arrival picks its state from the airborne word at +0xE0: 0 gives 362 and 1 gives 364.
  for (const auto& [air, state] : {std::pair{0u, 362u}, std::pair{1u, 364u}}) {
    VimmelTransform t;
    t.plant(kArrive, {kChangeMotionState});
    t.attr(0x70, 9.5f);
    t.f.set_u32(kFighter + 0xE0, air);
    t.run(kArrive);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, state);
    EXPECT_EQ(change.flags, 0u);
    // The start frame comes from the attribute at +0x70, not from the fighter's current frame as
    // it does in the switches.
    EXPECT_EQ(change.frame, 9.5);
    EXPECT_EQ(t.word(0x21BC), kArrivalFx);
  }
}

}  // namespace
}  // namespace korv::game::ft_vimmel_neutral_down_smoke
