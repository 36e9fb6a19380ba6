// The copying kind's copied projectile and fireball neutral specials on the
// port fixture: the entries by copied kind, the shot callbacks (fireball
// with its effect, pill of a fresh colour, nothing without a copy), the
// switches between ground and air, and the one-call state callbacks.
#include <gtest/gtest.h>

#include <vector>

#include "puvel_special_fixture.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_puvel_copied_shots_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kJoint3;

constexpr u32 kJointPosition = 0x8000B1CC, kEffect = 0x8005FDDC, kFirstFrame = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238, kBone = 0x8007500C, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kAirStep = 0x80081D0C, kGroundStep = 0x80082708, kAirPhys = 0x80084DB0, kGroundPhys = 0x80084F3C;
constexpr u32 kIdle = 0x8008A2BC, kWaitIasa = 0x8008A4D4, kFall = 0x800CC730, kFallIasa = 0x800CCAAC;
constexpr u32 kFireball = 0x8029B6F8, kJaskelFireball = 0x802C01AC, kPill = 0x802C0510, kRandi = 0x80380580;

// Bellun's copy.
constexpr u32 kBlEnter = 0x800F9110, kBlAnim = 0x800F9198, kBlIasa = 0x800F91D4, kBlPhys = 0x800F9204;
constexpr u32 kBlColl = 0x800F9224, kBlShot = 0x800F9260, kBlAirEnter = 0x800F93CC, kBlAirAnim = 0x800F9454;
constexpr u32 kBlAirIasa = 0x800F9490, kBlAirPhys = 0x800F94C0, kBlAirColl = 0x800F94E0;
constexpr u32 kBlToAir = 0x800F951C, kBlToGround = 0x800F9598;
// Jaskel's copy.
constexpr u32 kJkEnter = 0x800F9614, kJkAirEnter = 0x800F9684, kJkAnim = 0x800F96F4, kJkAirAnim = 0x800F9730;
constexpr u32 kJkIasa = 0x800F976C, kJkAirIasa = 0x800F979C, kJkPhys = 0x800F97CC, kJkAirPhys = 0x800F97EC;
constexpr u32 kJkColl = 0x800F980C, kJkAirColl = 0x800F9880, kJkShot = 0x800F98F4;

// The unit names pick which copied move a fixture is built for; the tests pass them through their
// case tables.
constexpr const char* kBellun = "vantor/ft/kinds/ftPuvel/ftpuvelspecialbellun";
constexpr const char* kJaskel = "vantor/ft/kinds/ftPuvel/ftpuvelspecialjaskel";

using Copy = puvel_special_test::PuvelSpecialFixture;

TEST(PuvelCopiedShots, EntriesClearTheScriptWordsAndInstallTheShot) {
  struct Case {
    const char* unit;
    u32 entry, kind, state, shot;
  };
  // Bellun's entries single out kind 0, with states 399 and 400, and send the other kinds tried
  // here to 512 and 513. Jaskel's take one state each, 431 on the ground and 432 in the air,
  // whatever kind is set.
  for (const Case c : {Case{kBellun, kBlEnter, 0, 399, kBlShot}, Case{kBellun, kBlEnter, 7, 512, kBlShot},
                       Case{kBellun, kBlAirEnter, 0, 400, kBlShot}, Case{kBellun, kBlAirEnter, 0x80, 513, kBlShot},
                       Case{kJaskel, kJkEnter, 3, 431, kJkShot}, Case{kJaskel, kJkAirEnter, 3, 432, kJkShot}}) {
    SCOPED_TRACE(c.entry + c.kind);
    Copy t(c.unit);
    t.plant(c.entry, {kChangeMotionState, kFirstFrame});
    // The change clears the callback words: the shot is named after it.
    t.stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
    // Both words start out set, so a zero afterwards can't be mistaken for memory that was clear
    // from the beginning.
    t.f.set_u32(kFighter + 0x2200, 5);
    t.f.set_u32(kFighter + 0x2210, 0x80000000);
    t.f.set_u32(kFighter + 0x2238, c.kind);
    t.run(c.entry);
    EXPECT_EQ(t.word(0x2200), 0u);
    EXPECT_EQ(t.word(0x2210), 0u);
    EXPECT_EQ(t.order(), (std::vector<u32>{kChangeMotionState, kFirstFrame}));
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.flags, 0u);
    EXPECT_EQ(change.rate, 1.0);
    EXPECT_EQ(t.word(0x21BC), c.shot);
  }
}

TEST(PuvelCopiedShots, FireballsShootWithTheirEffectAtPart21) {
  struct Case {
    const char* unit;
    u32 shot, spawn, item, effect;
  };
  for (const Case c :
       {Case{kBellun, kBlShot, kFireball, 130, 1183}, Case{kJaskel, kJkShot, kJaskelFireball, 132, 1201}}) {
    SCOPED_TRACE(c.shot);
    Copy t(c.unit);
    t.plant(c.shot, {kBone, kJointPosition, c.spawn, kBone, kEffect, kRandi, kPill});
    // The look-up of part 21 answers 3, so the joint handed to the position call and to the effect
    // must be the one of part 3. Passing 21 straight on would pick another joint.
    t.answer(kBone, 3);
    t.set_field(0x2C, -1.0f);
    t.f.set_u32(kFighter + 0x2238, 0);
    // The top bit is the request and 0x40 is a neighbour that has to survive: 0xC0 must come out
    // as 0x40, not as 0.
    t.f.set_u8(kFighter + 0x2210, 0xC0);
    // This sets condition register bit 6, which tells a variadic PowerPC callee that
    // floating-point arguments were passed. Setting it beforehand forces the shot to clear it
    // itself before the effect call, which passes none.
    t.f.cpu().regs.cr |= 0x02000000;
    t.run(c.shot);
    EXPECT_EQ(t.byte(0x2210), 0x40);
    EXPECT_EQ(t.order(), (std::vector<u32>{kBone, kJointPosition, c.spawn, kBone, kEffect}));
    EXPECT_EQ(t.f.calls_to(kBone)[0].arg(4), 21u);
    // The position's bone look-up from the first site, the effect's from the second.
    EXPECT_EQ(testing::return_offsets(t.f, c.shot, kBone), (std::vector<u32>{4, 16}));
    const auto position = t.f.calls_to(kJointPosition)[0];
    EXPECT_EQ(position.arg(3), kJoint3);
    const auto spawn = t.f.calls_to(c.spawn)[0];
    EXPECT_EQ(spawn.arg(3), kGObj);
    // The shot is given the same buffer the joint position was written to, so the position call
    // has to come first.
    EXPECT_EQ(spawn.arg(4), position.arg(5));
    EXPECT_EQ(spawn.arg(5), c.item);
    EXPECT_EQ(spawn.farg(1), -1.0);
    const auto effect = t.f.calls_to(kEffect)[0];
    EXPECT_EQ(effect.arg(3), c.effect);
    EXPECT_EQ(effect.arg(5), kJoint3);
    EXPECT_EQ(effect.arg(6), kFighter + 0x2C);
    EXPECT_FALSE(effect.float_args());
    // No request: nothing more.
    t.run(c.shot);
    // The first run used up the request bit, and the 0x40 still in that byte starts nothing, so
    // the count stays at the five calls already made.
    EXPECT_EQ(t.order().size(), 5u);
  }
}

TEST(PuvelCopiedShots, PillsTakeAColourNotAmongTheLastTwo) {
  Copy t(kBellun);
  t.plant(kBlShot, {kBone, kJointPosition, kFireball, kBone, kEffect, kRandi, kPill});
  // The random answer is an index into the list of colours still allowed, not a colour itself.
  t.answer(kRandi, 2);
  t.f.set_u32(kFighter + 0x2238, 13);
  t.f.set_u32(kFighter + 0x2294, 1);
  // This earlier colour matches no entry of the list, so 1 is the one colour removed and the
  // random range is 8. A real second colour would shorten the list further.
  t.f.set_u32(kFighter + 0x2298, 0x80000001);
  t.f.set_u8(kFighter + 0x2210, 0x80);
  t.run(kBlShot);
  EXPECT_EQ(t.order(), (std::vector<u32>{kBone, kJointPosition, kRandi, kPill}));
  // Pills have no effect of their own here, so the second bone look-up, which serves the effect,
  // must not happen.
  EXPECT_EQ(testing::return_offsets(t.f, kBlShot, kBone), (std::vector<u32>{4}));
  EXPECT_EQ(t.f.calls_to(kRandi)[0].arg(3), 8u);  // 1 left out
  const auto pill = t.f.calls_to(kPill)[0];
  // With 1 taken out, the list runs 0, 2, 3 and on, so index 2 gives colour 3.
  EXPECT_EQ(pill.arg(5), 3u);  // the list 0, 2, 3, ...
  EXPECT_EQ(pill.arg(6), 131u);
  // The history moves along by one: the new colour 3 takes the first word, and the 1 that stood
  // there goes to the second, ready to be left out next time.
  EXPECT_EQ(t.word(0x2294), 3u);
  EXPECT_EQ(t.word(0x2298), 1u);
}

TEST(PuvelCopiedShots, NoShotOnceTheCopyIsGone) {
  Copy t(kBellun);
  t.plant(kBlShot, {kBone, kJointPosition, kFireball, kBone, kEffect, kRandi, kPill});
  // Kind 4 belongs to neither the fireball nor the pill.
  t.f.set_u32(kFighter + 0x2238, 4);
  t.f.set_u8(kFighter + 0x2210, 0x80);
  t.run(kBlShot);
  EXPECT_TRUE(t.order().empty());
  // The request bit is still set, so the kind is tested before the request is used up.
  EXPECT_EQ(t.byte(0x2210), 0x80);
}

TEST(PuvelCopiedShots, SwitchesKeepTheFrameAndTheShot) {
  struct Case {
    const char* unit;
    u32 coll, step, answer, inner, mark, kind, state, shot;
  };
  // Bellun's switches sit in functions of their own, named by inner, while Jaskel's collision
  // callbacks make the change themselves and leave inner at 0. The answers 2 and 1 from the air
  // step both count as landing, so the callbacks have to test for zero and not for one value.
  for (const Case c : {Case{kBellun, kBlColl, kGroundStep, 0, kBlToAir, kToAir, 0, 400, kBlShot},
                       Case{kBellun, kBlAirColl, kAirStep, 2, kBlToGround, kToGround, 9, 512, kBlShot},
                       Case{kJaskel, kJkColl, kGroundStep, 0, 0, kToAir, 0, 432, kJkShot},
                       Case{kJaskel, kJkAirColl, kAirStep, 1, 0, kToGround, 0, 431, kJkShot}}) {
    SCOPED_TRACE(c.coll);
    Copy t(c.unit);
    if (c.inner != 0) {
      // The inner function is reached from the collision callback but runs for real, with its own
      // calls planted next. That is why it doesn't appear in the expected order.
      t.plant(c.coll, {c.step, c.inner}, {c.inner});
      t.plant(c.inner, {c.mark, kChangeMotionState});
    } else {
      t.plant(c.coll, {c.step, c.mark, kChangeMotionState});
    }
    t.stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
    t.f.set_u32(kFighter + 0x2238, c.kind);
    t.set_field(0x894, 12.5f);
    // The two steps answer in opposite senses: 1 from the ground step means still on the ground, 0
    // from the air step means still in the air. This first run must therefore stop after the step.
    t.answer(c.step, c.step == kGroundStep ? 1 : 0);
    t.run(c.coll);
    EXPECT_EQ(t.order(), (std::vector<u32>{c.step}));
    t.answer(c.step, c.answer);
    t.run(c.coll);
    // The order covers both runs, so the step appears twice. The fighter is marked as airborne or
    // grounded before the state changes.
    EXPECT_EQ(t.order(), (std::vector<u32>{c.step, c.step, c.mark, kChangeMotionState}));
    EXPECT_EQ(t.f.calls_to(c.mark)[0].arg(3), kFighter);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.flags, 0x5000u);
    EXPECT_EQ(change.frame, 12.5);
    // The state change wipes the callback words, so the switch has to name the shot again, or a
    // move that changes ground halfway would lose its projectile.
    EXPECT_EQ(t.word(0x21BC), c.shot);
  }
}

TEST(PuvelCopiedShots, OneCallCallbacks) {
  struct Case {
    const char* unit;
    u32 fn;
    std::vector<u32> callees;
    // The interrupts pass control on when this word isn't zero. The 0x80000000 case rules out a
    // test for a value above zero.
    u32 script;  // +0x2200
    // Zero ends the animation and lets the follow-up run; 1 must stop the callback after the
    // query.
    u32 frames_left;
    std::vector<u32> expected;
  };
  const std::vector<Case> cases = {
      {kBellun, kBlAnim, {kFramesLeft, kIdle}, 0, 0, {kFramesLeft, kIdle}},
      {kBellun, kBlAirAnim, {kFramesLeft, kFall}, 0, 1, {kFramesLeft}},
      {kBellun, kBlIasa, {kWaitIasa}, 1, 0, {kWaitIasa}},
      {kBellun, kBlAirIasa, {kFallIasa}, 0, 0, {}},
      {kBellun, kBlPhys, {kGroundPhys}, 0, 0, {kGroundPhys}},
      {kBellun, kBlAirPhys, {kAirPhys}, 0, 0, {kAirPhys}},
      {kJaskel, kJkAnim, {kFramesLeft, kIdle}, 0, 1, {kFramesLeft}},
      {kJaskel, kJkAirAnim, {kFramesLeft, kFall}, 0, 0, {kFramesLeft, kFall}},
      {kJaskel, kJkIasa, {kWaitIasa}, 0, 0, {}},
      {kJaskel, kJkAirIasa, {kFallIasa}, 0x80000000, 0, {kFallIasa}},
      {kJaskel, kJkPhys, {kGroundPhys}, 0, 0, {kGroundPhys}},
      {kJaskel, kJkAirPhys, {kAirPhys}, 0, 0, {kAirPhys}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    Copy t(c.unit);
    t.plant(c.fn, c.callees);
    t.answer(kFramesLeft, c.frames_left);
    t.f.set_u32(kFighter + 0x2200, c.script);
    t.run(c.fn);
    EXPECT_EQ(t.order(), c.expected);
    // These callees take the object, not the fighter that the ground and air marks are given.
    for (const auto& call : t.f.calls()) EXPECT_EQ(call.arg(3), kGObj);
  }
}

}  // namespace
}  // namespace korv::game::ft_puvel_copied_shots_smoke
