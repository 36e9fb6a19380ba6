// The copying kind's charged ball: the entries' stores in order, the start's
// two ends over signed charges rounded to single, the loop's signed delay and
// step count with the ball spawned before the full-charge effect, the
// buttons' tests and their separate state-change sites, the clamps over NaN
// and out-of-range levels, the fire's angle, its unsigned charge and its two
// independent recoils, the charging sounds' thresholds, the clean-ups' two
// effect teardowns, and the ground and air switches with their flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "puvel_special_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_puvel_charged_ball_test {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kJoint0;
using puvel_special_test::kParts;

constexpr u32 kChargeQuery = 0x80106F44, kLeftQuery = 0x80106F9C, kCancelQuery = 0x80106FEC;
constexpr u32 kForget = 0x80107040, kKoCleanUp = 0x8010709C, kInterruptCleanUp = 0x80107130;
constexpr u32 kFire = 0x801071FC, kChargingSound = 0x80107410;
constexpr u32 kEnter = 0x80107568, kAirEnter = 0x80107638;
constexpr u32 kStartAnim = 0x80107700, kLoopAnim = 0x80107884, kLoopFullAnim = 0x80107A84;
constexpr u32 kCancelAnim = 0x80107AB4, kEndAnim = 0x80107B38, kAirStartAnim = 0x80107B7C;
constexpr u32 kAirLoopAnim = 0x80107D0C, kAirLoopFullAnim = 0x80107F0C, kAirCancelAnim = 0x80107F3C;
constexpr u32 kAirEndAnim = 0x80107FC0;
constexpr u32 kLoopIasa = 0x80108044, kLoopFullIasa = 0x801081F8, kAirLoopIasa = 0x801083A0;
constexpr u32 kAirLoopFullIasa = 0x80108504;

constexpr u32 kJointPoint = 0x8000B1CC, kDestroyEffects = 0x8005B880, kEffect = 0x8005FDDC;
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kRumble = 0x8007EBAC, kAirStep = 0x80081D0C, kGroundStep = 0x80082708;
// The charging sounds go through a different play routine from the sound of the shot.
constexpr u32 kPlay = 0x80088148, kPlayCharging = 0x80088510;
constexpr u32 kIdle = 0x8008A2BC, kSpecialFall = 0x80096900, kRoll = 0x8009917C, kClearColour = 0x800BFFAC;
constexpr u32 kColour = 0x800BFFD0, kFall = 0x800CC730;
constexpr u32 kSpawnBall = 0x802C5000, kLaunchBall = 0x802C53F0, kRemoveBall = 0x802C573C;
// The air offset follows directly on the three floats of the ground offset.
constexpr u32 kSoundTable = 0x803CB828, kGroundOffset = 0x803B7570, kAirOffset = 0x803B757C;
constexpr u32 kKoHook = 0x800EE74C, kInterruptHook = 0x800EE7B8;

constexpr u32 kBall = 0x80690000, kBallJoint = 0x80691000;
constexpr u32 kBallWord = 0x22C4, kCharge = 0x22C8, kEffectsWord = 0x22CC;
// Words of the charged ball's state: the request to release during the start, the steps since the
// last level, the mark that charging is done, the frames to wait, and the level the charging
// sounds have reached.
constexpr u32 kRelease = 0x2340, kSteps = 0x2344, kDone = 0x2348, kDelay = 0x234C, kLevel = 0x2350;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Builds the text that the store log has for a write of one word to the fighter. Comparing whole
// lists of these texts checks the values, the order and that nothing else in the fighter was
// written.
std::string store(u32 offset, u32 value) { return fmt::format("{:08X}: {:08X}", kFighter + offset, value); }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// The hook at 0x21E4 is written before the one at 0x21DC, and the list comparisons depend on that
// order.
const std::vector<std::string> kHookStores = {store(0x21E4, kKoHook), store(0x21DC, kInterruptHook)};

// Facing is -1.0 here, so a sign lost on the way shows up. The tests create further objects of
// this type so that each case has its own memory and logs.
struct ChargedBall : puvel_special_test::PuvelSpecialFixture {
  ChargedBall() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialsaxil") {
    f.set_u32(kParts + 16 * 39, kBallJoint);
    set_field(0x2C, -1.0f);
    // This is the current animation frame; the routines that continue a motion pass it on to the
    // state change, where the tests look for 23.5.
    set_field(0x894, 23.5f);
    attr(0x384, 4.0f);
    attr(0x388, 1.5f);
    attr(0x38C, 2.5f);
    f.set_u32(kAttrs + 0x390, 5);
    f.set_u32(kAttrs + 0x394, 10);
    attr(0x398, 0.0f);
    for (u32 i = 0; i < 4; ++i) f.set_u32(kSoundTable + 4 * i, 0x80001000 + i);
    // Six different values, exact in single precision, show whether the ground or the air offset
    // was used and whether its parts kept their order.
    for (u32 i = 0; i < 3; ++i) {
      f.set_f32(kGroundOffset + 4 * i, 1.25f + f32(i));
      f.set_f32(kAirOffset + 4 * i, -7.5f - f32(i));
    }
  }
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
  u32 r3() { return f.cpu().regs.gpr[3]; }
};

// Integer arguments are passed in registers from r3 upwards, so this gathers the first n of them
// for comparison in one go.
std::vector<u32> ints(const testing::StubCall& c, u32 n) {
  std::vector<u32> out;
  for (u32 r = 3; r < 3 + n; ++r) out.push_back(c.arg(r));
  return out;
}

TEST_F(ChargedBall, EntriesStoreInTheirOrder) {
  for (const u32 air : {0u, 1u}) {
    for (const u32 charge : {0u, 2u}) {
      SCOPED_TRACE(fmt::format("air {} charge {}", air, charge));
      ChargedBall t;
      const u32 entry = air ? kAirEnter : kEnter;
      t.plant(entry, air ? std::vector<u32>{kChangeMotionState, kFirstFrame}
                         : std::vector<u32>{kChangeMotionState, kToGround, kFirstFrame});
      t.set_word(kCharge, charge);
      // A delay with the top bit set shows that the attribute is copied as a whole word, neither
      // clamped nor converted.
      t.f.set_u32(kAttrs + 0x394, 0x80000010);
      // This is the next single above 3.0. Half of it, 1.5 + 2^-23, is exact too, so the air
      // entry's halving must give precisely that bit pattern.
      t.set_field(0x84, 3.0f + std::ldexp(1.0f, -22));
      // The entries leave the done mark alone: 0x77 must still be there at the end, and the loop
      // or full loop sets it later.
      t.set_word(kDone, 0x77);
      t.run(entry);
      const auto cms = t.state_changes().at(0);
      EXPECT_EQ(cms.state, air ? 505u : 500u);
      EXPECT_EQ(cms.flags, 0u);
      EXPECT_EQ(cms.partner, 0u);
      EXPECT_EQ(cms.frame, 0.0);
      EXPECT_EQ(cms.rate, 1.0);
      EXPECT_EQ(cms.blend, 0.0);
      EXPECT_EQ(t.order(), (air ? std::vector<u32>{kChangeMotionState, kFirstFrame}
                                : std::vector<u32>{kChangeMotionState, kToGround, kFirstFrame}));
      if (!air) {
        EXPECT_EQ(t.f.calls_to(kToGround)[0].arg(3), kFighter);
      }
      // The four command words are cleared from the highest offset down. On the ground the speed
      // at 0x84 is zeroed before the hooks are stored; in the air it is halved as the last store
      // of all.
      std::vector<std::string> expected = {store(0x220C, 0), store(0x2208, 0), store(0x2204, 0), store(0x2200, 0)};
      if (!air) expected.push_back(store(0x84, 0));
      expected = joined(expected, kHookStores);
      // A charge kept from earlier makes the delay zero, so charging goes on at once; otherwise
      // the attribute's value is used.
      expected = joined(
          expected, {store(kRelease, 0), store(kSteps, 0), store(kDelay, charge ? 0 : 0x80000010), store(kLevel, 0)});
      if (air) expected.push_back(store(0x84, bits(1.5f + std::ldexp(1.0f, -23))));
      EXPECT_EQ(t.fighter_stores(), expected);
      EXPECT_EQ(t.word(kDone), 0x77u);
    }
  }
}

// The ball spawn's stores and calls, from the caller's frame offsets.
void expect_ball_spawned(ChargedBall& t, u32 vec_offset, u32 pos_offset, u32 ball) {
  // A call's recorded stack pointer lets the caller's locals be named by frame offset. The start
  // and loop routines keep these vectors at different offsets, so the offsets are parameters.
  const auto joint = t.f.calls_to(kJointPoint).at(0);
  EXPECT_EQ(joint.arg(3), kBallJoint);
  EXPECT_EQ(joint.arg(4), joint.sp + vec_offset);
  EXPECT_EQ(joint.arg(5), joint.sp + pos_offset);
  const auto spawn = t.f.calls_to(kSpawnBall).at(0);
  EXPECT_EQ(ints(spawn, 4), (std::vector<u32>{kGObj, joint.sp + pos_offset, 39, 9}));
  EXPECT_EQ(spawn.farg(1), -1.0);
  // The joint offset is (0, 0, 2.0), stored from z down to x, and the z of the resulting point is
  // then set to zero.
  const u32 sp = joint.sp;
  const std::vector<std::string> stack = {
      fmt::format("{:08X}: 40000000", sp + vec_offset + 8), fmt::format("{:08X}: 00000000", sp + vec_offset + 4),
      fmt::format("{:08X}: 00000000", sp + vec_offset), fmt::format("{:08X}: 00000000", sp + pos_offset + 8)};
  // Filtering the whole log by these four texts and comparing with the list demands that each
  // store occurs exactly once and in this order, whatever else is written between them.
  std::vector<std::string> seen;
  for (const std::string& s : testing::store_texts(t.log))
    for (const std::string& e : stack)
      if (s == e) seen.push_back(s);
  EXPECT_EQ(seen, stack);
  EXPECT_EQ(t.word(kBallWord), ball);
}

TEST_F(ChargedBall, StartSpawnsTheBallOnlyWhenAllowedAndEndsIntoLoopOrEnd) {
  struct Case {
    u32 variable3, ball_before, answer, charge, release;
    f32 full;
    bool ends_early;  // the end state rather than the loop
  };
  const Case cases[] = {
      {1, 0, kBall, 3, 0, 4.0f, false},
      {1, 0, 0, 3, 0, 4.0f, false},                            // a failed spawn stores no hooks
      {0x80000001, 0, kBall, 4, 0, 4.0f, true},                // not 1: no spawn; a full charge ends early
      {1, kBall, kBall, 0x80000004, 0, -2147483648.0f, true},  // signed, rounded to single
      {2, 0, kBall, 4, 0, kNaN, false},                        // unordered is not equal
      {1, 0, kBall, 3, 1, 4.0f, true},                         // the release request (the ground only)
  };
  for (const u32 air : {0u, 1u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(
          fmt::format("air {} variable3 {:08X} answer {:08X} charge {:08X}", air, c.variable3, c.answer, c.charge));
      ChargedBall t;
      const u32 anim = air ? kAirStartAnim : kStartAnim;
      t.plant(anim, {kJointPoint, kSpawnBall, kFramesLeft, kChangeMotionState, kChangeMotionState});
      t.answer(kSpawnBall, c.answer);
      t.set_word(0x220C, c.variable3);
      t.set_word(kBallWord, c.ball_before);
      t.set_word(kCharge, c.charge);
      t.set_word(kRelease, c.release);
      t.set_word(kDone, 0x55);
      t.attr(0x384, c.full);
      t.run(anim);
      // The permit has to be exactly 1, and no ball may be held yet.
      const bool spawns = c.variable3 == 1 && c.ball_before == 0;
      ASSERT_EQ(t.f.calls_to(kSpawnBall).size(), spawns ? 1u : 0u);
      if (spawns) expect_ball_spawned(t, 0x2C, 0x20, c.answer);
      // The release request counts on the ground alone: the air form clears it, so the case with
      // charge 3 and release 1 goes to the loop there and to the end state on the ground.
      const bool to_end = c.ends_early && !(air && c.release == 1 && c.charge == 3);
      const auto cms = t.state_changes().at(0);
      EXPECT_EQ(cms.state, to_end ? (air ? 509u : 504u) : (air ? 506u : 501u));
      // Planted site 3 is the change to the loop and site 4 the change to the end state.
      EXPECT_EQ(cms.lr, t.site(anim, to_end ? 4 : 3));
      EXPECT_EQ(cms.rate, 1.0);
      std::vector<std::string> expected;
      if (spawns) {
        expected.push_back(store(kBallWord, c.answer));
        // A ball that was created brings the hooks with it. When the spawn answers zero, the ball
        // word is written a second time, as zero, and no hooks are stored at this point.
        expected = c.answer ? joined(expected, kHookStores) : joined(expected, {store(kBallWord, 0)});
      }
      if (air) expected.push_back(store(kRelease, 0));
      // Entering the loop clears the done mark so that counting can begin; going straight to the
      // end state leaves the 0x55.
      if (!to_end) expected.push_back(store(kDone, 0));
      expected = joined(expected, kHookStores);
      EXPECT_EQ(t.fighter_stores(), expected);
    }
  }
  ChargedBall running;
  running.plant(kStartAnim, {kJointPoint, kSpawnBall, kFramesLeft, kChangeMotionState, kChangeMotionState});
  // The remaining frames are 0x100, whose low byte is zero, so the routine must look at the whole
  // word to see that the animation is still running.
  running.answer(kFramesLeft, 0x100);
  running.run(kStartAnim);
  EXPECT_EQ(running.order(), (std::vector<u32>{kFramesLeft}));
}

TEST_F(ChargedBall, LoopCountsDelayAndStepsAndSpawnsTheBallBeforeTheFullChargeEffect) {
  // The first group holds the values before the call and the _after fields those expected from it.
  // The flag charging says that the delay is over, and full_now that this very call reaches the
  // full charge.
  struct Case {
    u32 delay, steps, charge, done;
    f32 full;
    u32 delay_after, steps_after, charge_after;
    bool charging, full_now;
  };
  const Case cases[] = {
      {10, 0, 0, 0, 4.0f, 9, 0, 0, false, false},                   // the delay counts down
      {0x80000000, 0, 0, 0, 4.0f, 0x7FFFFFFF, 0, 0, false, false},  // it wraps to a large delay
      {1, 0, 0, 0, 4.0f, 0, 1, 0, true, false},                     // runs out: the ball and the count
      {0, 5, 2, 0, 4.0f, 0, 0, 3, true, false},                     // past the step: one level more
      {0, 4, 2, 0, 4.0f, 0, 5, 2, true, false},                     // not past it yet
      {0, 5, 2, 1, 4.0f, 0, 5, 2, true, false},                     // the charge is done
      {0, 5, 3, 0, 4.0f, 0, 0, 4, true, true},                      // full
      {0, 5, 4, 0, 4.5f, 0, 0, 4, true, true},                      // five clamped to four
      {0, 5, 3, 0, kNaN, 0, 0, 4, true, false},                     // unordered: never full
      {0, 0x7FFFFFFF, 1, 0, 4.0f, 0, 0x80000000, 1, true, false},   // the count wraps negative
  };
  for (const u32 air : {0u, 1u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("air {} delay {:08X} steps {:08X} charge {}", air, c.delay, c.steps, c.charge));
      ChargedBall t;
      const u32 anim = air ? kAirLoopAnim : kLoopAnim;
      t.plant(anim,
              {kJointPoint, kSpawnBall, kChargingSound, kChangeMotionState, kRumble, kJointPoint, kEffect, kColour},
              {kChargingSound});
      // The offsets are copied while the call is being made, because they sit in the caller's
      // stack frame, which later code may reuse. Each joint call adds three floats.
      std::vector<f32> offset_at_effect_point;
      t.stand_in(kJointPoint, [&](rt::Cpu& cpu) {
        for (u32 k = 0; k < 3; ++k)
          offset_at_effect_point.push_back(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[4] + 4 * k)));
      });
      t.answer(kSpawnBall, kBall);
      t.set_word(0x220C, 1);
      t.set_word(0x2208, 0);  // the charging sounds stay off
      t.set_word(kDelay, c.delay);
      t.set_word(kSteps, c.steps);
      t.set_word(kCharge, c.charge);
      t.set_word(kDone, c.done);
      t.attr(0x384, c.full);
      t.run(anim);
      EXPECT_EQ(t.word(kDelay), c.delay_after);
      EXPECT_EQ(t.word(kSteps), c.steps_after);
      EXPECT_EQ(t.word(kCharge), c.charge_after);
      // While the delay lasts, its own store is the only one to the fighter, and no ball appears.
      if (!c.charging) {
        EXPECT_TRUE(t.order().empty());
        EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{store(kDelay, c.delay_after)}));
        continue;
      }
      // The charging sound routine is named in the last list of plant and so is missing from the
      // order, although it has a site between the spawn and the state change.
      std::vector<u32> expected = {kJointPoint, kSpawnBall};
      if (c.full_now) expected.insert(expected.end(), {kChangeMotionState, kRumble, kJointPoint, kEffect, kColour});
      EXPECT_EQ(t.order(), expected);
      const auto points = t.f.calls_to(kJointPoint);
      EXPECT_EQ(points[0].lr, t.site(anim, 0));
      // The loop keeps the two vectors at 0x28 and 0x1C of its frame, four bytes below their
      // places in the start routine.
      expect_ball_spawned(t, 0x28, 0x1C, kBall);
      if (!c.full_now) {
        EXPECT_EQ(t.word(kDone), c.done);
        continue;
      }
      EXPECT_EQ(t.word(kDone), 1u);
      const auto cms = t.state_changes().at(0);
      EXPECT_EQ(cms.state, air ? 507u : 502u);
      EXPECT_EQ(cms.flags, 0xC4280u);
      EXPECT_EQ(cms.frame, 23.5);
      EXPECT_EQ(cms.rate, 1.0);
      EXPECT_EQ(cms.blend, 0.0);
      EXPECT_EQ(cms.partner, 0u);
      EXPECT_EQ(ints(t.f.calls_to(kRumble)[0], 3), (std::vector<u32>{kFighter, 12, 0}));
      ASSERT_EQ(points.size(), 2u);
      // The effect's joint call is the sixth planted site, number 5, and differs from the spawn's
      // at site 0 even though both call the same routine.
      EXPECT_EQ(points[1].lr, t.site(anim, 5));
      EXPECT_EQ(points[1].arg(3), kJoint0);
      EXPECT_EQ(points[1].arg(4), points[1].sp + 0x34);
      EXPECT_EQ(points[1].arg(5), points[1].sp + 0x40);
      // The first three floats came from the spawn's joint call, so the effect's offset starts at
      // the fourth.
      const std::vector<f32> offset(offset_at_effect_point.begin() + 3, offset_at_effect_point.end());
      EXPECT_EQ(offset, air ? (std::vector<f32>{-7.5f, -8.5f, -9.5f}) : (std::vector<f32>{1.25f, 2.25f, 3.25f}));
      EXPECT_EQ(ints(t.f.calls_to(kEffect)[0], 3), (std::vector<u32>{27, kGObj, points[1].sp + 0x40}));
      EXPECT_EQ(ints(t.f.calls_to(kColour)[0], 3), (std::vector<u32>{kFighter, 93, 0}));
      // No hooks after the switch to the full loop.
      EXPECT_EQ(t.word(0x21E4), kKoHook);  // from the ball's spawn only
      const auto stores = t.fighter_stores();
      EXPECT_EQ(std::count(stores.begin(), stores.end(), store(0x21E4, kKoHook)), 1);
    }
  }
}

TEST_F(ChargedBall, LoopFullClampsTheChargeAsTheGuestConverts) {
  // The PowerPC conversion drops the fraction and clamps what does not fit: -3.7 gives -3, which
  // is 0xFFFFFFFD, 3.0e9 gives the largest signed word, and -3.0e9 and NaN both give 0x80000000.
  for (const auto& [full, clamped] : {std::pair{4.9f, 4u}, std::pair{-3.7f, 0xFFFFFFFDu}, std::pair{kNaN, 0x80000000u},
                                      std::pair{3.0e9f, 0x7FFFFFFFu}, std::pair{-3.0e9f, 0x80000000u}}) {
    for (const u32 air : {0u, 1u}) {
      ChargedBall t;
      t.attr(0x384, full);
      t.set_word(kDone, 0x80);
      t.run(air ? kAirLoopFullAnim : kLoopFullAnim);
      // The stored charge starts at zero and still becomes 4 for 4.9, so this is an assignment and
      // not a mere upper limit. The done mark is written first.
      EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{store(kDone, air ? 0 : 1), store(kCharge, clamped)}))
          << full;
    }
  }
}

TEST_F(ChargedBall, CancelAndEndAnimationsEnd) {
  for (const u32 air : {0u, 1u}) {
    ChargedBall t;
    const u32 anim = air ? kAirCancelAnim : kCancelAnim;
    t.plant(anim, {kRemoveBall, kDestroyEffects, kFramesLeft, air ? kFall : kIdle});
    t.set_word(kBallWord, kBall);
    t.attr(0x398, 5.0f);  // the air cancel falls plainly all the same
    t.set_word(kEffectsWord, 9);
    t.run(anim);
    EXPECT_EQ(t.order(), (std::vector<u32>{kRemoveBall, kDestroyEffects, kFramesLeft, air ? kFall : kIdle}));
    EXPECT_EQ(t.f.calls_to(kRemoveBall)[0].arg(3), kBall);
    EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{store(kBallWord, 0), store(kEffectsWord, 0)}));
  }
  // Zero of either sign gives the plain fall. Any other value, NaN included, gives the special
  // fall, which receives the value as its second floating-point argument.
  for (const f32 value : {0.0f, -0.0f, 2.5f, kNaN}) {
    ChargedBall t;
    t.plant(kAirEndAnim, {kFire, kFramesLeft, kFall, kSpecialFall}, {kFire});
    t.attr(0x398, value);
    t.set_word(0x2204, 2);  // no fire
    t.run(kAirEndAnim);
    const u32 last = value == 0.0f ? kFall : kSpecialFall;
    EXPECT_EQ(t.order(), (std::vector<u32>{kFramesLeft, last})) << value;
    if (last == kSpecialFall) {
      const auto fall = t.f.calls_to(kSpecialFall)[0];
      EXPECT_EQ(ints(fall, 4), (std::vector<u32>{kGObj, 1, 0, 1}));
      EXPECT_EQ(fall.farg(1), 1.0);
      // The bits are compared because NaN is not equal to itself.
      EXPECT_EQ(std::bit_cast<u64>(fall.farg(2)), std::bit_cast<u64>(f64(value)));
    }
  }
  // The trigger was never set, so the fire inside the end animation does nothing, and the routine
  // goes from the frame test to idle.
  ChargedBall ground;
  ground.plant(kEndAnim, {kFire, kFramesLeft, kIdle}, {kFire});
  ground.run(kEndAnim);
  EXPECT_EQ(ground.order(), (std::vector<u32>{kFramesLeft, kIdle}));
}

// What a button test leads to.
enum class Outcome { kNothing, kRelease100, kRelease200, kCancel };

TEST_F(ChargedBall, LoopButtonsWeighTheDelayAndUseTheirOwnStateChangeSites) {
  struct Case {
    u32 pressed;
    u32 delay;
    Outcome outcome;
  };
  // The tests run in the order 0x100, 0x200, cancel. With delay left, 0x100 lets the cancel test
  // follow, but 0x200 returns at once. So 0x80000100 at delay 3 cancels while 0x80000200 at the
  // same delay does nothing.
  const Case cases[] = {
      {0x100, 0, Outcome::kRelease100},      {0x100, 0xFFFFFFFF, Outcome::kRelease100},  // a negative delay is over
      {0x300, 0, Outcome::kRelease100},      {0x200, 0, Outcome::kRelease200},
      {0x80000200, 0, Outcome::kRelease200}, {0x200, 3, Outcome::kNothing},      // held back: no cancel test
      {0x80000200, 3, Outcome::kNothing},    {0x80000100, 3, Outcome::kCancel},  // falls through to the cancel
      {0x100, 3, Outcome::kNothing},         {0x80000000, 3, Outcome::kCancel},
      {0x7FFFFCFF, 0, Outcome::kNothing},
  };
  for (const u32 air : {0u, 1u}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("air {} pressed {:08X} delay {:08X}", air, c.pressed, c.delay));
      ChargedBall t;
      const u32 iasa = air ? kAirLoopIasa : kLoopIasa;
      // The ground form's roll and its removal come first; then the three
      // state changes; then the cancel's removal.
      const std::vector<u32> ground_head = {kRoll, kRemoveBall, kDestroyEffects};
      std::vector<u32> sites = air ? std::vector<u32>{} : ground_head;
      // The index of the first state change is 3 on the ground and 0 in the air, so the sites
      // below can be counted from it in both forms.
      const u32 first_change = u32(sites.size());
      sites.insert(sites.end(),
                   {kChangeMotionState, kChangeMotionState, kChangeMotionState, kRemoveBall, kDestroyEffects});
      t.plant(iasa, sites);
      t.set_word(0x668, c.pressed);
      t.set_word(kDelay, c.delay);
      t.set_word(kBallWord, kBall);
      t.run(iasa);
      // The ground form asks for the roll before it looks at the buttons, so that call is there
      // even when nothing else follows.
      const std::vector<u32> head = air ? std::vector<u32>{} : std::vector<u32>{kRoll};
      if (c.outcome == Outcome::kNothing) {
        EXPECT_EQ(t.order(), head);
        EXPECT_TRUE(t.fighter_stores().empty());
        continue;
      }
      const auto cms = t.state_changes().at(0);
      // Each outcome has a state change of its own in the code. Both releases reach the same
      // state, so only the return address tells which was taken.
      const u32 n = c.outcome == Outcome::kRelease100 ? 0 : c.outcome == Outcome::kRelease200 ? 1 : 2;
      EXPECT_EQ(cms.lr, t.site(iasa, first_change + n));
      EXPECT_EQ(cms.flags, 0u);
      EXPECT_EQ(cms.frame, 0.0);
      EXPECT_EQ(cms.rate, 1.0);
      if (c.outcome != Outcome::kCancel) {
        EXPECT_EQ(cms.state, air ? 509u : 504u);
        // A release stores nothing but the hooks: the ball stays held, since the end animation's
        // fire still needs it.
        EXPECT_EQ(t.fighter_stores(), kHookStores);
        continue;
      }
      EXPECT_EQ(cms.state, air ? 508u : 503u);
      std::vector<u32> order = head;
      order.insert(order.end(), {kChangeMotionState, kRemoveBall, kDestroyEffects});
      EXPECT_EQ(t.order(), order);
      EXPECT_EQ(t.f.calls_to(kRemoveBall)[0].lr, t.site(iasa, first_change + 3));
      EXPECT_EQ(t.f.calls_to(kRemoveBall)[0].arg(3), kBall);
      EXPECT_EQ(t.f.calls_to(kDestroyEffects)[0].lr, t.site(iasa, first_change + 4));
      // The cancel changes the state first and then removes the ball; the hooks are stored last,
      // after both words are cleared.
      EXPECT_EQ(t.fighter_stores(), joined({store(kBallWord, 0), store(kEffectsWord, 0)}, kHookStores));
    }
  }
}

TEST_F(ChargedBall, LoopFullButtonsReleaseWithoutDelayAndUseTwoSites) {
  for (const u32 air : {0u, 1u}) {
    // Here 0x100 and 0x200 share one site, so both carry the same outcome. A release also wins
    // over a cancel pressed with it, as 0x80000100 shows.
    for (const auto& [pressed, outcome] :
         {std::pair{0x100u, Outcome::kRelease100}, std::pair{0x200u, Outcome::kRelease100},
          std::pair{0x80000100u, Outcome::kRelease100}, std::pair{0x80000000u, Outcome::kCancel},
          std::pair{0x7FFFFCFFu, Outcome::kNothing}}) {
      SCOPED_TRACE(fmt::format("air {} pressed {:08X}", air, pressed));
      ChargedBall t;
      const u32 iasa = air ? kAirLoopFullIasa : kLoopFullIasa;
      std::vector<u32> sites = air ? std::vector<u32>{} : std::vector<u32>{kRoll, kRemoveBall, kDestroyEffects};
      const u32 first_change = u32(sites.size());
      sites.insert(sites.end(), {kChangeMotionState, kChangeMotionState, kRemoveBall, kDestroyEffects});
      t.plant(iasa, sites);
      t.set_word(0x668, pressed);
      t.set_word(kDelay, 50);  // no delay test here
      t.set_word(kBallWord, kBall);
      t.run(iasa);
      if (outcome == Outcome::kNothing) {
        EXPECT_TRUE(t.fighter_stores().empty());
        continue;
      }
      const auto cms = t.state_changes().at(0);
      const bool cancel = outcome == Outcome::kCancel;
      EXPECT_EQ(cms.state, cancel ? (air ? 508u : 503u) : (air ? 509u : 504u));
      // There are two state-change sites in this routine, the release and then the cancel, so the
      // cancel's removal is the third site counted from the first change.
      EXPECT_EQ(cms.lr, t.site(iasa, first_change + (cancel ? 1 : 0)));
      if (cancel) {
        EXPECT_EQ(t.f.calls_to(kRemoveBall).at(0).lr, t.site(iasa, first_change + 2));
        EXPECT_EQ(t.fighter_stores(), joined({store(kBallWord, 0), store(kEffectsWord, 0)}, kHookStores));
      } else {
        EXPECT_EQ(t.fighter_stores(), kHookStores);
      }
    }
  }
}

TEST_F(ChargedBall, GroundRollRemovesTheBallAtItsOwnSite) {
  for (const u32 iasa : {kLoopIasa, kLoopFullIasa}) {
    for (const u32 ball : {kBall, 0u}) {
      ChargedBall t;
      std::vector<u32> sites = {kRoll, kRemoveBall, kDestroyEffects, kChangeMotionState, kChangeMotionState};
      // The delayed loop has one state change more than the full loop, and the site list has to
      // match the routine being planted.
      if (iasa == kLoopIasa) sites.push_back(kChangeMotionState);
      sites.insert(sites.end(), {kRemoveBall, kDestroyEffects});
      t.plant(iasa, sites);
      // The roll's answer is any nonzero word, here a negative one, and the pressed release and
      // cancel buttons are then ignored.
      t.answer(kRoll, 0x80000000);
      t.set_word(0x668, 0x80000100);
      t.set_word(kBallWord, ball);
      t.run(iasa);
      EXPECT_EQ(t.f.calls_to(kRoll)[0].arg(3), kGObj);
      // Without a ball the removal call and the store to the ball word are both skipped, but the
      // effects are still destroyed and their word cleared.
      EXPECT_EQ(t.order(), (ball ? std::vector<u32>{kRoll, kRemoveBall, kDestroyEffects}
                                 : std::vector<u32>{kRoll, kDestroyEffects}));
      if (ball) {
        EXPECT_EQ(t.f.calls_to(kRemoveBall)[0].lr, t.site(iasa, 1));
      }
      EXPECT_EQ(t.f.calls_to(kDestroyEffects)[0].lr, t.site(iasa, 2));
      EXPECT_EQ(t.f.calls_to(kDestroyEffects)[0].arg(3), kGObj);
      std::vector<std::string> expected;
      if (ball) expected.push_back(store(kBallWord, 0));
      expected.push_back(store(kEffectsWord, 0));
      EXPECT_EQ(t.fighter_stores(), expected);
    }
  }
}

TEST_F(ChargedBall, CleanUpsTearTheEffectsDownBeforeAndAfterTheColourClear) {
  struct Case {
    u32 routine, charge;
    f32 full;
    bool clears;
  };
  // The charge is compared with the untruncated full value: 3 against 3.5 is not full and gets
  // cleared, while 3 against 3.0 is kept. 0x80000004 is -2147483644, which rounds to -2147483648.0
  // and so counts as full.
  for (const Case& c :
       {Case{kKoCleanUp, 4, 4.0f, true}, Case{kInterruptCleanUp, 3, 3.5f, true},
        Case{kInterruptCleanUp, 3, 3.0f, false}, Case{kInterruptCleanUp, 0x80000004, -2147483648.0f, false},
        Case{kInterruptCleanUp, 3, kNaN, true}}) {
    SCOPED_TRACE(fmt::format("{:08X} charge {:08X} full {}", c.routine, c.charge, c.full));
    ChargedBall t;
    t.plant(c.routine, {kRemoveBall, kDestroyEffects, kClearColour, kDestroyEffects});
    t.set_word(kBallWord, kBall);
    t.set_word(kCharge, c.charge);
    t.attr(0x384, c.full);
    t.run(c.routine);
    std::vector<u32> order = {kRemoveBall, kDestroyEffects};
    // The second teardown belongs to the branch that drops the charge, so a kept charge ends the
    // routine after two calls.
    if (c.clears) order.insert(order.end(), {kClearColour, kDestroyEffects});
    EXPECT_EQ(t.order(), order);
    EXPECT_EQ(t.f.calls_to(kRemoveBall)[0].arg(3), kBall);
    const auto teardowns = t.f.calls_to(kDestroyEffects);
    EXPECT_EQ(teardowns[0].lr, t.site(c.routine, 1));
    if (c.clears) {
      EXPECT_EQ(t.f.calls_to(kClearColour)[0].arg(3), kFighter);
      EXPECT_EQ(teardowns[1].lr, t.site(c.routine, 3));
      EXPECT_EQ(teardowns[1].arg(3), kGObj);
    }
    std::vector<std::string> expected = {store(kBallWord, 0), store(kEffectsWord, 0)};
    if (c.clears) expected.push_back(store(kCharge, 0));
    EXPECT_EQ(t.fighter_stores(), expected);
  }
  // With no object all three return before any call or store, even though the fighter in memory
  // holds a ball.
  for (const u32 routine : {kKoCleanUp, kInterruptCleanUp, kForget}) {
    ChargedBall t;
    t.plant(routine, {kRemoveBall, kDestroyEffects, kClearColour, kDestroyEffects});
    t.set_word(kBallWord, kBall);
    t.run(routine, 0);
    EXPECT_TRUE(t.order().empty());
    EXPECT_TRUE(t.fighter_stores().empty());
  }
  // Forgetting leaves the item alone.
  ChargedBall forget;
  forget.plant(kForget, {kDestroyEffects});
  forget.set_word(kBallWord, kBall);
  forget.run(kForget);
  EXPECT_EQ(forget.fighter_stores(), (std::vector<std::string>{store(kBallWord, 0), store(kEffectsWord, 0)}));
  // The effects word is cleared whether or not a ball was held, but the ball word is written only
  // if it was set.
  ChargedBall nothing_held;
  nothing_held.plant(kForget, {kDestroyEffects});
  nothing_held.run(kForget);
  EXPECT_EQ(nothing_held.fighter_stores(), (std::vector<std::string>{store(kEffectsWord, 0)}));
}

TEST_F(ChargedBall, FirePassesAngleAndAnUnsignedChargeAndRecoilsIndependently) {
  struct Case {
    f32 facing;
    u32 state, airborne, charge;
    bool air_recoil, ground_recoil;
  };
  // The air recoil comes with state 509 or an airborne word of 1, the ground recoil with state 504
  // or an airborne word of 0. The two tests are separate, so 504 with 1 gives both, and 501 with 2
  // gives neither.
  const Case cases[] = {
      {1.0f, 504, 0, 3, false, true}, {-1.0f, 509, 1, 3, true, false}, {0.5f, 504, 1, 3, true, true},
      {1.0f, 509, 0, 3, true, true},  {1.0f, 501, 2, 3, false, false}, {-1.0f, 500, 1, 0x80000000, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("facing {} state {} airborne {} charge {:08X}", c.facing, c.state, c.airborne, c.charge));
    ChargedBall t;
    t.plant(kFire, {kJointPoint, kLaunchBall, kDestroyEffects, kPlay});
    // The launch changes the word at 0x1974 as a side effect; the fire must save it before the
    // call and put it back, so 0x80AB0000 is expected at the end.
    t.stand_in(kLaunchBall, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x1974, 0x12345678); });
    t.set_field(0x2C, c.facing);
    t.set_word(0x10, c.state);
    t.set_word(0xE0, c.airborne);
    t.set_word(kCharge, c.charge);
    t.set_word(kBallWord, kBall);
    t.set_word(0x2204, 1);
    t.set_word(0x1974, 0x80AB0000);
    // The speeds start at values that none of the recoils produce, so an untouched speed can be
    // told from one that was written.
    t.set_field(0x80, 77.0f);
    t.set_field(0xEC, 88.0f);
    t.attr(0x384, 4.0f);
    t.run(kFire);
    EXPECT_EQ(t.word(0x2204), 2u);
    const auto joint = t.f.calls_to(kJointPoint).at(0);
    EXPECT_EQ(ints(joint, 3), (std::vector<u32>{kBallJoint, joint.sp + 0x2C, joint.sp + 0x38}));
    const auto launch = t.f.calls_to(kLaunchBall).at(0);
    EXPECT_EQ(ints(launch, 2), (std::vector<u32>{kBall, joint.sp + 0x38}));
    // Only a facing of exactly 1.0 gives angle zero; 0.5 goes the other way, just like -1.0, and
    // yields single-precision pi widened to double.
    EXPECT_EQ(launch.farg(1), c.facing == 1.0f ? 0.0 : 3.1415927410125732);
    EXPECT_EQ(launch.farg(2), f64(f32(f64(c.charge))));
    EXPECT_EQ(launch.farg(3), 4.0);
    EXPECT_EQ(t.single(joint.sp + 0x2C), 0.0f);
    EXPECT_EQ(t.single(joint.sp + 0x34), 2.0f);
    EXPECT_EQ(t.single(joint.sp + 0x40), 0.0f);
    // The recoil reads the same charge as signed, unlike the launch. For 0x80000000 the launch
    // gets 2147483648.0, but the recoil starts from -2147483648.0, and times 2.5 and facing -1.0
    // that makes 5368709120.0.
    const f32 level = f32(i32(c.charge));
    // The product with the charge is rounded to single before facing is applied. A charge of 3
    // gives 7.5 in the air and 4.5 on the ground, with the sign of facing.
    EXPECT_EQ(t.field(0x80), c.air_recoil ? c.facing * f32(2.5f * level) : 77.0f);
    EXPECT_EQ(t.field(0xEC), c.ground_recoil ? c.facing * f32(1.5f * level) : 88.0f);
    EXPECT_EQ(t.word(kCharge), 0u);
    EXPECT_EQ(t.word(kBallWord), 0u);
    EXPECT_EQ(t.word(kEffectsWord), 0u);
    EXPECT_EQ(t.word(0x1974), 0x80AB0000u);
    // The launched ball goes on alone; the fighter's own effects go.
    EXPECT_EQ(t.order(), (std::vector<u32>{kJointPoint, kLaunchBall, kDestroyEffects, kPlay}));
    EXPECT_EQ(t.f.calls_to(kDestroyEffects).at(0).arg(3), kGObj);
    EXPECT_EQ(ints(t.f.calls_to(kPlay).at(0), 4), (std::vector<u32>{kFighter, 200115, 127, 64}));
  }
  // A full charge of negative zero selects a different sound, 200118 instead of 200115.
  ChargedBall zero_level;
  zero_level.plant(kFire, {kJointPoint, kLaunchBall, kDestroyEffects, kPlay});
  zero_level.set_word(kBallWord, kBall);
  zero_level.set_word(0x2204, 1);
  zero_level.set_word(kCharge, 5);
  zero_level.attr(0x384, -0.0f);
  zero_level.run(kFire);
  EXPECT_EQ(zero_level.f.calls_to(kPlay).at(0).arg(4), 200118u);

  // The trigger must be exactly 1: 2 means already fired, and 0x80000001 shows that the low bit
  // alone is not enough. In the idle cases the trigger itself is not written either.
  for (const auto& [trigger, ball] : {std::pair{2u, kBall}, std::pair{1u, 0u}, std::pair{0x80000001u, kBall}}) {
    ChargedBall idle;
    idle.plant(kFire, {kJointPoint, kLaunchBall, kPlay});
    idle.set_word(kBallWord, ball);
    idle.set_word(0x2204, trigger);
    idle.set_word(kCharge, 3);
    idle.run(kFire);
    EXPECT_TRUE(idle.order().empty());
    EXPECT_TRUE(idle.fighter_stores().empty());
  }
}

TEST_F(ChargedBall, ChargingSoundsPlayOnceAtEachThreshold) {
  struct Case {
    u32 switch_on, charge;
    f32 level;
    // This is the index into the sound table of the one sound expected.
    int word;  // -1 none
    f32 level_after;
  };
  // The charge is taken as a fraction of 4.0, and a quarter sounds when the fraction is above it
  // and the level has not yet passed it. The fraction then becomes the new level: charge 2 gives
  // 0.5, which is above 0.25, so sound 1 plays and 0.5 is stored.
  const Case cases[] = {
      {1, 3, 0.0f, 0, 0.0001f},  // the first sound whatever the charge
      {1, 0, -1.0f, 0, 0.0001f},      {1, 0, kNaN, 0, 0.0001f},
      {1, 3, 0.3f, 2, 0.75f},                                  // 3/4 is not above 0.75: the 0.5 sound
      {0x80000000, 4, 0.3f, 3, 1.0f},                          // several passed: the highest only
      {1, 3, 0.6f, -1, 0.6f},                                  // exactly 0.75 after 0.6: nothing
      {1, 2, 0.1f, 1, 0.5f},          {1, 0, 0.1f, -1, 0.1f},  // no charge: fraction 0.0
      {0, 3, 0.0f, -1, 0.0f},                                  // switched off
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("switch {:08X} charge {} level {}", c.switch_on, c.charge, c.level));
    ChargedBall t;
    t.plant(kChargingSound, {kPlayCharging});
    t.set_word(0x2208, c.switch_on);
    t.set_word(kCharge, c.charge);
    t.set_field(kLevel, c.level);
    t.run(kChargingSound);
    const auto plays = t.f.calls_to(kPlayCharging);
    ASSERT_EQ(plays.size(), c.word < 0 ? 0u : 1u);
    if (c.word >= 0) {
      EXPECT_EQ(ints(plays[0], 4), (std::vector<u32>{kFighter, 0x80001000u + u32(c.word), 127, 64}));
      // The level is the only word stored, and it is what keeps the same threshold from sounding
      // again in the next call.
      EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{store(kLevel, bits(c.level_after))}));
    } else {
      EXPECT_TRUE(t.fighter_stores().empty());
    }
  }
}

TEST_F(ChargedBall, GroundAndAirSwitchesKeepTheFrameWithTheirFlags) {
  struct Case {
    u32 coll, state, flags;
  };
  // The first five routines run on the ground and lead to states 505 to 509, the other five run in
  // the air and lead to 500 to 504. The loop and full-loop pairs carry the additional flag 0x200.
  const Case cases[] = {
      {0x80108798, 505, 0x0C4C5080}, {0x80108820, 506, 0x0C4C5280}, {0x801088A8, 507, 0x0C4C5280},
      {0x80108930, 508, 0x0C4C5080}, {0x801089B8, 509, 0x0C4C5080}, {0x80108A40, 500, 0x0C4C5080},
      {0x80108AC8, 501, 0x0C4C5280}, {0x80108B50, 502, 0x0C4C5280}, {0x80108BD8, 503, 0x0C4C5080},
      {0x80108C60, 504, 0x0C4C5080},
  };
  for (const Case& c : cases) {
    const bool ground = c.coll < 0x80108A40;
    const u32 step = ground ? kGroundStep : kAirStep, to = ground ? kToAir : kToGround;
    for (const u32 answer : {0u, 1u, 2u}) {
      SCOPED_TRACE(fmt::format("{:08X} answer {}", c.coll, answer));
      ChargedBall t;
      t.plant(c.coll, {step, to, kChangeMotionState});
      t.answer(step, answer);
      t.set_word(kDelay, 5);
      t.run(c.coll);
      // The two steps answer in different ways: on the ground zero means the floor is gone, in the
      // air exactly 1 means a landing, and 2 switches neither.
      const bool switches = ground ? answer == 0 : answer == 1;
      if (!switches) {
        EXPECT_EQ(t.order(), (std::vector<u32>{step}));
        EXPECT_TRUE(t.fighter_stores().empty());
        continue;
      }
      EXPECT_EQ(t.order(), (std::vector<u32>{step, to, kChangeMotionState}));
      EXPECT_EQ(t.f.calls_to(to)[0].arg(3), kFighter);
      const auto cms = t.state_changes()[0];
      EXPECT_EQ(cms.state, c.state);
      EXPECT_EQ(cms.flags, c.flags);
      EXPECT_EQ(cms.frame, 23.5);
      EXPECT_EQ(cms.rate, 1.0);
      EXPECT_EQ(cms.blend, 0.0);
      EXPECT_EQ(cms.partner, 0u);
      // The delay of 5 and the other charging words are not written, so a charge goes on across
      // the switch.
      EXPECT_EQ(t.fighter_stores(), kHookStores);
    }
  }
}

TEST_F(ChargedBall, ChargeQueryWritesTheTruncatedLevelOnlyWithABall) {
  constexpr u32 a = 0x80680000, b = 0x80680004;
  for (const auto& [gobj, ball] : {std::pair{0u, kBall}, std::pair{kGObj, 0u}, std::pair{kGObj, kBall}}) {
    ChargedBall t;
    t.f.set_u32(a, 0xAAAA);
    t.f.set_u32(b, 0xBBBB);
    t.set_word(kBallWord, ball);
    // The charge is handed out as the raw word, top bit included, while the full charge of -4.9 is
    // converted and becomes -4, or 0xFFFFFFFC.
    t.set_word(kCharge, 0x80000003);
    t.attr(0x384, -4.9f);
    t.f.cpu().regs.gpr[4] = a;
    t.f.cpu().regs.gpr[5] = b;
    t.run(kChargeQuery, gobj);
    // Both an object and a ball are needed. Otherwise the query answers -1 and leaves the two
    // result words as they were.
    const bool answers = gobj && ball;
    EXPECT_EQ(t.r3(), answers ? 0u : 0xFFFFFFFFu);
    EXPECT_EQ(rt::read32(t.f.cpu(), a), answers ? 0x80000003u : 0xAAAAu);
    EXPECT_EQ(rt::read32(t.f.cpu(), b), answers ? 0xFFFFFFFCu : 0xBBBBu);
  }
  ChargedBall states;
  for (u32 state = 498; state <= 511; ++state) {
    // The second byte has only bit 2 set and the first has all bits but that one, so the result
    // must come from this bit alone.
    for (const u8 flag_byte : {u8(0xFD), u8(0x02)}) {
      states.set_word(0x10, state);
      states.f.set_u8(kFighter + 0x2071, flag_byte);
      const bool inside = state >= 500 && state <= 509;
      states.run(kLeftQuery);
      EXPECT_EQ(states.r3(), !inside || flag_byte == 0x02 ? 1u : 0u) << state;
      states.run(kCancelQuery);
      EXPECT_EQ(states.r3(), !inside || state == 503 || state == 508 ? 1u : 0u) << state;
    }
  }
  states.set_word(0x10, 0x800001F4);  // far below: unsigned minus 500 is large
  states.run(kLeftQuery);
  EXPECT_EQ(states.r3(), 1u);
  states.run(kCancelQuery);
  EXPECT_EQ(states.r3(), 1u);
}

TEST_F(ChargedBall, PhysicsStepsAndEmptyCallbacks) {
  constexpr u32 kGroundMove = 0x80084F3C, kAirMove = 0x80084EEC;
  // The ten callbacks are 32 bytes apart, five for the ground followed by five for the air.
  for (u32 i = 0; i < 10; ++i) {
    const u32 phys = 0x80108658 + 32 * i;
    const u32 move = i < 5 ? kGroundMove : kAirMove;
    ChargedBall t;
    t.plant(phys, {move});
    t.run(phys);
    EXPECT_EQ(t.order(), (std::vector<u32>{move})) << std::hex << phys;
    EXPECT_EQ(t.f.calls_to(move)[0].arg(3), kGObj);
    // The stack pointer seen by the move routine is 8 below the top, so the callback opens its own
    // small frame before calling.
    EXPECT_EQ(t.f.calls_to(move)[0].sp, testing::kStackTop - 8);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
  for (const u32 empty : {0x80108040u, 0x80108394u, 0x80108398u, 0x8010839Cu, 0x80108650u, 0x80108654u}) {
    ChargedBall t;
    t.run(empty);
    // The complete log is checked, not just the fighter's part, so these callbacks may not write
    // to the stack either.
    EXPECT_TRUE(t.log.empty()) << std::hex << empty;
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_charged_ball_test
