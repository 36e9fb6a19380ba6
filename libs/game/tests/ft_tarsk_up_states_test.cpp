// Tarsk's up special, the state callbacks around the rope timeline: the
// turn window, the partner anchor over the partner's state window, the fall
// and drift steps, the floor and ledge checks with the facing's side, the
// follow state's wall and ceiling stops, every ground/air switch (the frame
// read after the situation change), the solo states' entries, push and
// endings, the rope's two releases and the follow entry.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "climbing_pair_fixture.h"

namespace korv::game::ft_tarsk_up_states_test {
namespace {

using climbing_pair_test::kGetEntity;
using climbing_pair_test::kPartnerFighter;
using climbing_pair_test::kPartnerGObj;
using climbing_pair_test::partner_joint;
using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// States' callbacks.
constexpr u32 kStartIasa = 0x801214D4, kAirStartIasa = 0x80121558, kStartPhys = 0x801215DC;
constexpr u32 kAirStartPhys = 0x80121680, kStartColl = 0x80121740, kAirStartColl = 0x8012177C;
constexpr u32 kThrowPhys = 0x80121AD0, kAirThrowPhys = 0x80121B74, kThrowColl = 0x80121C34;
constexpr u32 kAirThrowColl = 0x80121C70, kSoloStartAnim = 0x80121E10, kAirSoloStartAnim = 0x80121E4C;
constexpr u32 kSoloStartPhys = 0x80121EB8, kAirSoloStartPhys = 0x80121ED8, kSoloStartColl = 0x80121F2C;
constexpr u32 kAirSoloStartColl = 0x80121F68, kSoloThrowAnim = 0x80122110, kAirSoloThrowAnim = 0x8012214C;
constexpr u32 kSoloThrowPhys = 0x801221B4, kAirSoloThrowPhys = 0x801221D4, kSoloThrowColl = 0x80122228;
constexpr u32 kAirSoloThrowColl = 0x80122264, kFollowPhys = 0x80122494, kAirFollowPhys = 0x80122538;
constexpr u32 kFollowColl = 0x80122664, kAirFollowColl = 0x801226A0;
// Callbacks that return at once; the first test checks that they leave even a register alone.
constexpr u32 kEmpty[] = {0x80121AC8, 0x80121ACC, 0x80121EB0, 0x80121EB4,
                          0x801221AC, 0x801221B0, 0x8012248C, 0x80122490};
// Switches and entries.
constexpr u32 kStartToAir = 0x801217EC, kStartToGround = 0x8012184C, kThrowToAir = 0x80121CE0;
constexpr u32 kThrowToGround = 0x80121D40, kSoloStartToAir = 0x80121FD8, kSoloStartToGround = 0x80122038;
constexpr u32 kSoloStartAtFrame = 0x80122098, kSoloThrowToAir = 0x801222E8, kSoloThrow = 0x80122348;
constexpr u32 kAirSoloThrow = 0x80122380, kFollowToAir = 0x801227AC, kFollowEntry = 0x8012280C;
constexpr u32 kForgetRope = 0x8012114C, kRemoveRope = 0x80121164, kPull = 0x80120E68;

constexpr u32 kFramesLeft = 0x8006F238, kWait = 0x8008A2BC, kSpecialFall = 0x80096900;
constexpr u32 kSpecialLanding = 0x800D5CB0, kFall = 0x8007D494, kDeaccelAir = 0x8007CEF4;
// kToAir and kToGround change the fighter's situation and are called before the state change in
// the switches. The smoke test calls the first of them kJumpsUsed.
constexpr u32 kDrift = 0x8007D344, kToAir = 0x8007D60C, kToGround = 0x8007D7FC, kFriction = 0x80084F3C;
constexpr u32 kOnGround = 0x800827A0, kGroundAndLedge = 0x800822A4, kLedge = 0x80081298;
constexpr u32 kJointPos = 0x8000B1CC, kUpdateFacing = 0x8007D9FC, kSetRotY = 0x80075AF0;
constexpr u32 kRopeRemove = 0x802C2750;
// kKeepFrame marks a ground/air switch. kFollowHook is the word left at 0x21F8 by the follow
// entry, and kRelease the one held at 0x21E8 and 0x21DC while a rope exists.
constexpr u32 kKeepFrame = 0x0C4C508A, kRelease = 0x8011F060, kFollowHook = 0x8007F76C;
constexpr u32 kRope = 0x80A50000;

// Sets no attributes of its own, so each test writes the ones its routine reads.
struct TarskUpStates : climbing_pair_test::PairFixture {
  TarskUpStates() : PairFixture("vantor/ft/kinds/ftTarsk/fttarskspecialhi") {}
  // Checks the nth logged state change, counted from 0. Rate 1, blend 0 and no partner hold for
  // each change checked here, so only state, flags and frame are passed. The assertion guards the
  // index: with too few changes it leaves this helper, but the calling test goes on.
  void expect_change(u32 state, u32 flags, f64 frame, u32 n = 0) {
    const auto changes = state_changes();
    ASSERT_GT(changes.size(), n);
    EXPECT_EQ(changes[n].gobj, kGObj);
    EXPECT_EQ(changes[n].state, state);
    EXPECT_EQ(changes[n].flags, flags);
    EXPECT_EQ(changes[n].frame, frame);
    EXPECT_EQ(changes[n].rate, 1.0);
    EXPECT_EQ(changes[n].blend, 0.0);
    EXPECT_EQ(changes[n].partner, 0u);
  }
};

TEST_F(TarskUpStates, TheEmptyInputCallbacksDoNothing) {
  for (const u32 fn : kEmpty) {
    TarskUpStates t;
    // A mark in a register the callbacks have no reason to touch; it must still be there
    // afterwards.
    t.f.cpu().regs.gpr[5] = 0x55;
    t.run(fn);
    EXPECT_TRUE(t.log.empty()) << std::hex << fn;
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_EQ(t.f.cpu().regs.gpr[5], 0x55u);
  }
}

TEST_F(TarskUpStates, TheTurnWindowTurnsOnceBeyondTheThreshold) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The stick must be strictly beyond the 0.5 threshold: 0.5 and -0.5 stay, and 0.50000006, the
  // next single up, turns. A stick that is not a number fails the comparison and stays. The window
  // is open for any nonzero word, including one with only the top bit set.
  struct Case {
    u32 window;
    f32 stick;
    bool turns;
  } const cases[] = {{0, 0.9f, false}, {1, 0.9f, true},   {0x80000000, -0.9f, true},
                     {1, 0.5f, false}, {1, -0.5f, false}, {1, 0.50000006f, true},
                     {1, nan, false}};
  for (const u32 fn : {kStartIasa, kAirStartIasa}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << c.window << " " << c.stick);
      TarskUpStates t;
      t.plant(fn, {kUpdateFacing, kSetRotY});
      t.attr(0x80, 0.5f);
      t.set_field(0x620, c.stick);
      t.f.set_u32(kFighter + 0x2200, c.window);
      // The facing the rotation uses is the one the update leaves.
      t.stand_in(kUpdateFacing, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x2C, bits(-1.0f)); });
      t.run(fn);
      // The window closes even when the stick did not turn the fighter, so a late stick cannot use
      // it.
      EXPECT_EQ(t.word(0x2200), 0u);
      if (!c.turns) {
        EXPECT_TRUE(t.f.calls().empty());
        // The single store is the closing of the window; with the window already closed nothing is
        // written.
        EXPECT_EQ(t.fighter_stores().size(), c.window ? 1u : 0u);
        continue;
      }
      // The rotation has to come second, because it multiplies by the facing that the update has
      // just written.
      EXPECT_EQ(t.order(), (std::vector<u32>{kUpdateFacing, kSetRotY}));
      EXPECT_EQ(t.f.calls_to(kUpdateFacing)[0].arg(3), kFighter);
      const auto turn = t.f.calls_to(kSetRotY)[0];
      EXPECT_EQ(turn.arg(3), kFighter);
      EXPECT_EQ(turn.arg(4), 0u);
      // Compared as bits of the single, so the sign and the last place of -pi / 2 both count.
      EXPECT_EQ(bits(f32(turn.farg(1))), bits(-1.5707963705062866f));
    }
  }
}

// One partner situation: whether the partner exists, its state number, and whether its joint is to
// be followed.
struct AnchorCase {
  bool present;
  u32 state;
  bool tracked;
};
// The tracked states run from 361 to 366 inclusive, with 360 and 367 just outside. 0x80000169 is
// 361 with the sign bit set and lies outside as well. The last case has a tracked state number but
// no partner, so the lookup result must be checked first.
const AnchorCase kAnchorCases[] = {{true, 360, false}, {true, 361, true},         {true, 366, true},
                                   {true, 367, false}, {true, 0x80000169, false}, {false, 361, false}};

// The partner's joint position as its stand-in writes it.
void anchor_at(TarskUpStates& t) {
  // r5 points at the caller's vector; three distinct values show whether each coordinate reaches
  // its own field.
  t.stand_in(kJointPos, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[5], bits(1.5f));
    rt::write32(cpu, cpu.regs.gpr[5] + 4, bits(-2.25f));
    rt::write32(cpu, cpu.regs.gpr[5] + 8, bits(40.0f));
  });
}

TEST_F(TarskUpStates, TheAnchorIsThePartnersRopeHandOnlyInItsOwnStates) {
  // motion lists the movement callees to plant, and its first entry also tells ground from air:
  // kFriction stands first for the ground states.
  struct Phys {
    u32 fn;
    std::vector<u32> motion;
    u32 local;  // offset of the vector in the frame, 0 when not fixed
  } const physics[] = {
      {kStartPhys, {kFriction}, 0x1C},          {kThrowPhys, {kFriction}, 0x1C},
      {kFollowPhys, {kFriction}, 0x1C},         {kAirStartPhys, {kFall, kDeaccelAir}, 0x24},
      {kAirThrowPhys, {kFall, kDeaccelAir}, 0}, {kAirFollowPhys, {kFall, kDrift, kDeaccelAir}, 0},
  };
  for (const Phys& p : physics) {
    for (const AnchorCase& c : kAnchorCases) {
      SCOPED_TRACE(::testing::Message() << std::hex << p.fn << " " << c.present << " " << c.state);
      TarskUpStates t;
      std::vector<u32> planted = p.motion;
      planted.push_back(kGetEntity);
      planted.push_back(kJointPos);
      t.plant(p.fn, planted);
      anchor_at(t);
      t.partner_present(c.present);
      // A byte with its top bit set shows how it is widened: the lookup must receive 0x82, not
      // 0xFFFFFF82.
      t.f.set_u8(kFighter + 0x0C, 0x82);
      t.f.set_u32(kPartnerFighter + 0x10, c.state);
      // Starting from a not-a-number pattern, a coordinate that was not written matches neither
      // the joint nor 0.
      for (const u32 off : {0x2240u, 0x2244u, 0x2248u}) t.f.set_u32(kFighter + off, 0x7F800001);
      t.run(p.fn);
      const auto asked = t.f.calls_to(kGetEntity).at(0);
      EXPECT_EQ(asked.arg(3), 0x82u);
      EXPECT_EQ(asked.arg(4), 1u);
      const auto joint = t.f.calls_to(kJointPos);
      // The joint is read only for a tracked partner; otherwise the anchor is cleared without the
      // call.
      ASSERT_EQ(joint.size(), c.tracked ? 1u : 0u);
      if (c.tracked) {
        EXPECT_EQ(joint[0].arg(3), partner_joint(29));
        EXPECT_EQ(joint[0].arg(4), 0u);
        if (p.local) {
          // The vector's place is given relative to the stack pointer at the call, for example sp
          // + 0x1C in the ground states.
          EXPECT_EQ(joint[0].arg(5), joint[0].sp + p.local);
        }
      }
      EXPECT_EQ(t.field(0x2240), c.tracked ? 1.5f : 0.0f);
      EXPECT_EQ(t.field(0x2244), c.tracked ? -2.25f : 0.0f);
      EXPECT_EQ(t.field(0x2248), c.tracked ? 40.0f : 0.0f);
      // The bits are compared too, because -0.0 would equal 0.0 in the check above.
      EXPECT_EQ(t.word(0x2240), c.tracked ? bits(1.5f) : 0u);
      if (p.motion[0] == kFriction) {
        EXPECT_EQ(t.f.calls_to(kFriction).at(0).arg(3), kGObj);
      }
    }
  }
}

TEST_F(TarskUpStates, TheAirStatesFallWithTheirOwnValues) {
  // gravity and max are attribute offsets: the start and throw share 0x8C and 0x90, while the
  // follow has its own pair at 0x9C and 0xA0.
  struct Case {
    u32 fn, gravity, max;
  } const cases[] = {{kAirStartPhys, 0x8C, 0x90}, {kAirThrowPhys, 0x8C, 0x90}, {kAirFollowPhys, 0x9C, 0xA0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    TarskUpStates t;
    t.plant(c.fn, {kFall, kDrift, kDeaccelAir, kGetEntity, kJointPos});
    // Each attribute is its offset divided by 16, so the follow must pass 9.75 and 10 where the
    // other two pass 8.75 and 9.
    for (u32 off = 0x8C; off <= 0xA0; off += 4) t.attr(off, f32(off) / 16.0f);
    // Falling with a neutral stick, so that the follow state slows down like the other two.
    t.set_field(0x84, -1.0f);
    t.run(c.fn);
    const auto fall = t.f.calls_to(kFall).at(0);
    EXPECT_EQ(fall.arg(3), kFighter);
    EXPECT_EQ(fall.farg(1), f64(f32(c.gravity) / 16.0f));
    EXPECT_EQ(fall.farg(2), f64(f32(c.max) / 16.0f));
    EXPECT_EQ(t.f.calls_to(kDeaccelAir).at(0).arg(3), kFighter);
  }
}

TEST_F(TarskUpStates, TheAirThrowSlowsWhateverTheVerticalVelocity) {
  TarskUpStates t;
  t.plant(kAirThrowPhys, {kFall, kDeaccelAir, kGetEntity, kJointPos});
  // Rising at 5, which would rule out the slowing in the follow and solo air states; the throw
  // slows regardless.
  t.set_field(0x84, 5.0f);
  t.run(kAirThrowPhys);
  EXPECT_EQ(t.f.calls_to(kDeaccelAir).size(), 1u);
}

TEST_F(TarskUpStates, TheAirFollowDriftsBeyondTheThresholdElseSlowsWhileFalling) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The stick decides first: beyond 0.5 on either side it drifts, whatever the vertical velocity.
  // Otherwise the fighter slows only with a velocity below 0, so the smallest negative subnormal
  // slows and -0.0 does not. A stick that is not a number counts as not beyond the threshold.
  struct Case {
    f32 stick, vy;
    u32 action;  // kDrift, kDeaccelAir or 0
  } const cases[] = {{0.9f, 3.0f, kDrift},          {-0.9f, -3.0f, kDrift}, {0.5f, -3.0f, kDeaccelAir},
                     {-0.5f, -1e-45f, kDeaccelAir}, {0.2f, 0.0f, 0},        {0.2f, -0.0f, 0},
                     {nan, -3.0f, kDeaccelAir},     {0.2f, 3.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stick << " " << c.vy);
    TarskUpStates t;
    t.plant(kAirFollowPhys, {kFall, kDrift, kDeaccelAir, kGetEntity, kJointPos});
    t.attr(0x80, 0.5f);
    t.attr(0xB0, 1.1f);
    t.attr(0xB4, 0.3f);
    t.set_field(0x174, 0.7f);
    t.set_field(0x17C, 2.9f);
    t.set_field(0x620, c.stick);
    // The vertical velocity is looked at after the fall step.
    const f32 vy = c.vy;
    t.stand_in(kFall, [vy](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x84, bits(vy)); });
    // Falling before the step. If the velocity were read too early, the cases meant to do nothing,
    // such as 0.2 with 3.0, would slow.
    t.set_field(0x84, -100.0f);
    t.run(kAirFollowPhys);
    EXPECT_EQ(t.f.calls_to(kDrift).size(), c.action == kDrift ? 1u : 0u);
    EXPECT_EQ(t.f.calls_to(kDeaccelAir).size(), c.action == kDeaccelAir ? 1u : 0u);
    if (c.action == kDrift) {
      const auto drift = t.f.calls_to(kDrift)[0];
      EXPECT_EQ(drift.arg(3), kFighter);
      EXPECT_EQ(bits(f32(drift.farg(1))), 0u);
      // The product is formed in double and rounded once to single, so the expected value is built
      // the same way.
      EXPECT_EQ(drift.farg(2), f64(f32(f64(0.7f) * f64(1.1f))));
      EXPECT_EQ(drift.farg(3), f64(f32(f64(2.9f) * f64(0.3f))));
    }
    // The fall step comes first in every case, as the choice after it depends on the velocity it
    // leaves.
    EXPECT_EQ(t.order().front(), kFall);
  }
}

TEST_F(TarskUpStates, TheSoloAirStatesFallAndSlowOnlyWhileFalling) {
  for (const u32 fn : {kAirSoloStartPhys, kAirSoloThrowPhys}) {
    // Slowing needs a velocity strictly below 0, so neither zero counts as falling.
    for (const auto& [vy, slows] :
         {std::pair{-0.5f, true}, std::pair{0.0f, false}, std::pair{-0.0f, false}, std::pair{2.0f, false}}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << vy);
      TarskUpStates t;
      t.plant(fn, {kFall, kDeaccelAir});
      t.attr(0xA8, 0.125f);
      t.attr(0xAC, 3.5f);
      // A plain copy for the lambda, since structured bindings cannot be captured before C++20.
      const f32 after = vy;
      t.stand_in(kFall, [after](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x84, bits(after)); });
      // The opposite of what most cases expect: read before the fall step, this -9 would make all
      // four of them slow.
      t.set_field(0x84, -9.0f);
      t.run(fn);
      const auto fall = t.f.calls_to(kFall).at(0);
      EXPECT_EQ(fall.arg(3), kFighter);
      EXPECT_EQ(fall.farg(1), 0.125);
      EXPECT_EQ(fall.farg(2), 3.5);
      ASSERT_EQ(t.f.calls_to(kDeaccelAir).size(), slows ? 1u : 0u);
      if (slows) {
        EXPECT_EQ(t.f.calls_to(kDeaccelAir)[0].arg(3), kFighter);
      }
    }
  }
}

TEST_F(TarskUpStates, TheSoloGroundStatesOnlyFriction) {
  for (const u32 fn : {kSoloStartPhys, kSoloThrowPhys}) {
    TarskUpStates t;
    t.plant(fn, {kFriction});
    t.run(fn);
    // Exactly one call in total: unlike the rope states, these do not look up the partner for an
    // anchor.
    ASSERT_EQ(t.f.calls().size(), 1u);
    EXPECT_EQ(t.f.calls_to(kFriction).at(0).arg(3), kGObj);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST_F(TarskUpStates, GroundStatesSwitchWhenTheGroundIsLost) {
  struct Case {
    u32 fn, to;
  } const cases[] = {{kStartColl, kStartToAir},
                     {kThrowColl, kThrowToAir},
                     {kSoloStartColl, kSoloStartToAir},
                     {kSoloThrowColl, kSoloThrowToAir},
                     {kFollowColl, kFollowToAir}};
  for (const Case& c : cases) {
    // Any nonzero word means ground, including one with only the top bit set.
    for (const u32 ground : {0u, 1u, 0x80000000u}) {
      SCOPED_TRACE(::testing::Message() << std::hex << c.fn << " " << ground);
      TarskUpStates t;
      t.plant(c.fn, {kOnGround, c.to});
      t.answer(kOnGround, ground);
      t.run(c.fn);
      EXPECT_EQ(t.f.calls_to(kOnGround).at(0).arg(3), kGObj);
      ASSERT_EQ(t.f.calls_to(c.to).size(), ground ? 0u : 1u);
      if (!ground) {
        EXPECT_EQ(t.f.calls_to(c.to)[0].arg(3), kGObj);
      }
      // The check itself writes nothing to the fighter; the change is left to the switch it calls.
      EXPECT_TRUE(t.fighter_stores().empty());
    }
  }
}

TEST_F(TarskUpStates, AirStatesLandOrCatchALedgeOnTheFacingsSide) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // landing is what a touchdown calls: a switch to the matching ground state, except for the solo
  // throw, which goes to the special landing.
  struct Case {
    u32 fn, landing;
  } const states[] = {{kAirStartColl, kStartToGround},
                      {kAirThrowColl, kThrowToGround},
                      {kAirSoloStartColl, kSoloStartToGround},
                      {kAirSoloThrowColl, kSpecialLanding}};
  for (const Case& s : states) {
    // The side is -1 only for a facing below 0, down to the smallest subnormal. Both zeros and a
    // facing that is not a number give 1.
    for (const auto& [facing, side] : {std::pair{-1.0f, 0xFFFFFFFFu}, std::pair{1.0f, 1u}, std::pair{0.0f, 1u},
                                       std::pair{-0.0f, 1u}, std::pair{nan, 1u}, std::pair{-1e-45f, 0xFFFFFFFFu}}) {
      // 0x100 has an empty low byte, so the whole word must be tested for a landing.
      for (const u32 landed : {0u, 1u, 0x100u}) {
        SCOPED_TRACE(::testing::Message() << std::hex << s.fn << " " << facing << " " << landed);
        TarskUpStates t;
        t.plant(s.fn, {kGroundAndLedge, s.landing, kLedge});
        t.answer(kGroundAndLedge, landed);
        t.answer(kLedge, 1);
        t.attr(0x78, 6.25f);
        t.set_field(0x2C, facing);
        t.run(s.fn);
        const auto check = t.f.calls_to(kGroundAndLedge).at(0);
        EXPECT_EQ(check.arg(3), kGObj);
        EXPECT_EQ(check.arg(4), side);
        const u32 next = landed ? s.landing : kLedge;
        // Either the landing or the ledge check follows, not both: the ledge is tried only when no
        // ground was found.
        EXPECT_EQ(t.order(), (std::vector<u32>{kGroundAndLedge, next}));
        EXPECT_EQ(t.f.calls_to(next)[0].arg(3), kGObj);
        if (landed && s.landing == kSpecialLanding) {
          EXPECT_EQ(t.f.calls_to(next)[0].arg(4), 0u);
          EXPECT_EQ(t.f.calls_to(next)[0].farg(1), 6.25);
        }
        EXPECT_TRUE(t.fighter_stores().empty());
      }
    }
  }
}

TEST_F(TarskUpStates, TheAirFollowStopsAtWallsAndCeilings) {
  // A landing ends the routine first, then a caught ledge. After that come walls: a bit of 0x3F
  // stops rightward motion and 0x800 leftward motion. Ceilings, 0x2000 or 0x4000, come last, and a
  // wall stop skips them. With contact 0x2020 and velocity -1, bit 0x20 is on the wrong side, so
  // the ceiling part runs: 0x84 is cleared and the special fall begins. A horizontal velocity of 0
  // or -0.0 meets no wall.
  struct Case {
    u32 landed, ledge, contact;
    f32 vx;
    std::vector<u32> calls;
    std::vector<std::string> stores;
  } const cases[] = {
      {1, 1, 0x6000, 1.0f, {kGroundAndLedge, kSpecialLanding}, {}},
      {0, 1, 0x6000, 1.0f, {kGroundAndLedge, kLedge}, {}},
      {2, 0, 0x6000, 1.0f, {kGroundAndLedge, kSpecialLanding}, {}},
      {0, 2, 0x01 | 0x6000, 1.0f, {kGroundAndLedge, kLedge}, {}},
      {0, 0x80000000, 0x01 | 0x6000, 1.0f, {kGroundAndLedge, kLedge}, {}},
      {0, 0, 0x01, 1.0f, {kGroundAndLedge, kLedge}, {"80610080: 00000000"}},
      {0, 0, 0x01 | 0x6000, 2.0f, {kGroundAndLedge, kLedge}, {"80610080: 00000000"}},
      {0, 0, 0x40, 1.0f, {kGroundAndLedge, kLedge}, {}},
      {0, 0, 0x800, -1.0f, {kGroundAndLedge, kLedge}, {"80610080: 00000000"}},
      {0, 0, 0x20 | 0x2000, -1.0f, {kGroundAndLedge, kLedge, kSpecialFall}, {"80610084: 00000000"}},
      {0, 0, 0x3F, 0.0f, {kGroundAndLedge, kLedge}, {}},
      {0, 0, 0x3F | 0x4000, -0.0f, {kGroundAndLedge, kLedge, kSpecialFall}, {"80610084: 00000000"}},
      {0, 0, 0, 1.0f, {kGroundAndLedge, kLedge}, {}},
      {0, 0, 0xFFFF8000, 1.0f, {kGroundAndLedge, kLedge}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.landed << " " << c.ledge << " " << c.contact << " " << c.vx);
    TarskUpStates t;
    t.plant(kAirFollowColl, {kGroundAndLedge, kSpecialLanding, kLedge, kSpecialFall});
    t.answer(kGroundAndLedge, c.landed);
    t.answer(kLedge, c.ledge);
    t.attr(0x74, 0.375f);
    t.attr(0x78, 9.5f);
    t.f.set_u32(kFighter + 0x824, c.contact);
    t.set_field(0x80, c.vx);
    // Rising, so that a ceiling stop shows as a store of 0.
    t.set_field(0x84, 4.0f);
    t.run(kAirFollowColl);
    EXPECT_EQ(t.order(), c.calls);
    // Exact lists: a wall stop writes only 0x80, a ceiling stop only 0x84, and the other paths
    // nothing.
    EXPECT_EQ(t.fighter_stores(), c.stores);
    if (c.calls.back() == kSpecialFall) {
      const auto fall = t.f.calls_to(kSpecialFall)[0];
      EXPECT_EQ(fall.arg(3), kGObj);
      EXPECT_EQ(fall.arg(4), 0u);
      EXPECT_EQ(fall.arg(5), 1u);
      EXPECT_EQ(fall.arg(6), 0u);
      EXPECT_EQ(fall.farg(1), 0.375);
      EXPECT_EQ(fall.farg(2), 9.5);
    }
    if (c.calls.back() == kSpecialLanding) {
      EXPECT_EQ(t.f.calls_to(kSpecialLanding)[0].arg(4), 0u);
      EXPECT_EQ(t.f.calls_to(kSpecialLanding)[0].farg(1), 9.5);
    }
  }
}

TEST_F(TarskUpStates, TheSwitchesKeepTheFrameTheSituationChangeLeaves) {
  // situation is the ground/air change that must run first, and state the number entered
  // afterwards.
  struct Case {
    u32 fn, situation, state;
  } const cases[] = {
      {kStartToAir, kToAir, 352},       {kThrowToAir, kToAir, 353},           {kSoloStartToAir, kToAir, 355},
      {kSoloThrowToAir, kToAir, 356},   {kFollowToAir, kToAir, 354},          {kStartToGround, kToGround, 347},
      {kThrowToGround, kToGround, 348}, {kSoloStartToGround, kToGround, 350},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    TarskUpStates t;
    t.plant(c.fn, {c.situation, kChangeMotionState});
    t.set_field(0x894, 5.0f);
    // The situation change moves the frame from 5 to 11.5. The new state must start at 11.5, so
    // the frame has to be read after that call.
    t.stand_in(c.situation, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x894, bits(11.5f)); });
    t.run(c.fn);
    EXPECT_EQ(t.order(), (std::vector<u32>{c.situation, kChangeMotionState}));
    EXPECT_EQ(t.f.calls_to(c.situation)[0].arg(3), kFighter);
    t.expect_change(c.state, kKeepFrame, 11.5);
  }
}

TEST_F(TarskUpStates, TheSoloEntriesTakeTheFrameOrStartAfresh) {
  struct Case {
    u32 fn, state;
    f64 frame;
  } const cases[] = {{kSoloStartAtFrame, 350, 7.25}, {kSoloThrow, 351, 0.0}, {kAirSoloThrow, 356, 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fn);
    TarskUpStates t;
    t.plant(c.fn, {kChangeMotionState});
    t.set_field(0x894, 7.25f);
    t.run(c.fn);
    // Flags 0 set these entries apart from the switches, even where the frame is carried over.
    t.expect_change(c.state, 0, c.frame);
    EXPECT_TRUE(t.fighter_stores().empty());
  }
}

TEST_F(TarskUpStates, TheSoloStartsEndIntoTheSoloThrows) {
  // The solo start leads into the solo throw on its own side, ground or air, and the ground throw
  // into the wait.
  for (const auto& [fn, next] : {std::pair{kSoloStartAnim, kSoloThrow}, std::pair{kAirSoloStartAnim, kAirSoloThrow},
                                 std::pair{kSoloThrowAnim, kWait}}) {
    for (const u32 left : {0u, 1u}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << left);
      TarskUpStates t;
      t.plant(fn, {kFramesLeft, next});
      t.answer(kFramesLeft, left);
      t.run(fn);
      EXPECT_EQ(t.f.calls_to(kFramesLeft).at(0).arg(3), kGObj);
      // While frames remain the state carries on and the next entry must not be called.
      ASSERT_EQ(t.f.calls_to(next).size(), left ? 0u : 1u);
      if (!left) {
        EXPECT_EQ(t.f.calls_to(next)[0].arg(3), kGObj);
      }
      EXPECT_TRUE(t.fighter_stores().empty());
    }
  }
}

TEST_F(TarskUpStates, OnlyTheAirSoloStartTakesThePush) {
  for (const auto& [fn, next] : {std::pair{kSoloStartAnim, kSoloThrow}, std::pair{kAirSoloStartAnim, kAirSoloThrow}}) {
    for (const u32 signal : {0u, 1u, 0x80000000u}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " " << signal);
      TarskUpStates t;
      t.plant(fn, {kFramesLeft, next});
      // The animation ends in the same run as the signal, so the order of push and next state can
      // be seen.
      t.answer(kFramesLeft, 0);
      t.attr(0xA4, 4.5f);
      t.set_field(0x84, -7.0f);
      t.f.set_u32(kFighter + 0x2208, signal);
      u32 vy_at_end = 0;
      // Records the velocity at the moment the next state is entered, which shows that the push is
      // stored before that call.
      t.stand_in(next, [&vy_at_end](rt::Cpu& cpu) { vy_at_end = rt::read32(cpu, kFighter + 0x84); });
      t.run(fn);
      // The ground start ignores the signal and leaves it set; any nonzero word triggers the push
      // in the air.
      const bool pushes = fn == kAirSoloStartAnim && signal;
      EXPECT_EQ(t.word(0x2208), pushes ? 0u : signal);
      EXPECT_EQ(t.field(0x84), pushes ? 4.5f : -7.0f);
      EXPECT_EQ(vy_at_end, bits(pushes ? 4.5f : -7.0f));
      // The two stores are the cleared signal and the new vertical velocity.
      EXPECT_EQ(t.fighter_stores().size(), pushes ? 2u : 0u);
    }
  }
}

TEST_F(TarskUpStates, TheAirSoloThrowEndsInTheSpecialFall) {
  for (const u32 left : {0u, 1u}) {
    TarskUpStates t;
    t.plant(kAirSoloThrowAnim, {kFramesLeft, kSpecialFall});
    t.answer(kFramesLeft, left);
    // A negative value that is exact in binary, so it must arrive with its sign and compare equal
    // after widening to double.
    t.attr(0x74, -0.625f);
    t.attr(0x78, 12.0f);
    t.run(kAirSoloThrowAnim);
    ASSERT_EQ(t.f.calls_to(kSpecialFall).size(), left ? 0u : 1u);
    if (left) continue;
    const auto fall = t.f.calls_to(kSpecialFall)[0];
    EXPECT_EQ(fall.arg(3), kGObj);
    EXPECT_EQ(fall.arg(4), 0u);
    EXPECT_EQ(fall.arg(5), 1u);
    EXPECT_EQ(fall.arg(6), 0u);
    EXPECT_EQ(fall.farg(1), -0.625);
    EXPECT_EQ(fall.farg(2), 12.0);
  }
}

TEST_F(TarskUpStates, TheRopeIsForgottenOrRemovedWithTheHooks) {
  {
    TarskUpStates t;
    // All four words start nonzero, so the one that is kept can be told from the three that are
    // cleared.
    for (const u32 off : {0x2238u, 0x21E8u, 0x21DCu, 0x1984u}) t.f.set_u32(kFighter + off, kRope);
    t.run(kForgetRope);
    EXPECT_EQ(t.fighter_stores(),
              (std::vector<std::string>{"80612238: 00000000", "806121E8: 00000000", "806121DC: 00000000"}));
    // Forgetting clears the rope pointer and both hooks but keeps this reference, and it does not
    // ask the rope to go.
    EXPECT_EQ(t.word(0x1984), kRope);
    EXPECT_TRUE(t.f.calls().empty());
  }
  for (const u32 rope : {kRope, 0u}) {
    SCOPED_TRACE(rope);
    TarskUpStates t;
    t.plant(kRemoveRope, {kRopeRemove});
    t.f.set_u32(kFighter + 0x2238, rope);
    t.f.set_u32(kFighter + 0x21E8, kRelease);
    t.f.set_u32(kFighter + 0x21DC, kRelease);
    t.f.set_u32(kFighter + 0x1984, kRope);
    // The rope forgets its owner itself before it goes.
    t.stand_in(kRopeRemove, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x2238, 0); });
    t.run(kRemoveRope);
    // Without a rope the removal returns at once, so even hooks that are still set stay as they
    // are.
    if (!rope) {
      EXPECT_TRUE(t.f.calls().empty());
      EXPECT_TRUE(t.fighter_stores().empty());
      continue;
    }
    EXPECT_EQ(t.f.calls_to(kRopeRemove).at(0).arg(3), kRope);
    EXPECT_EQ(t.fighter_stores(), (std::vector<std::string>{"80612238: 00000000", "80612238: 00000000",
                                                            "806121E8: 00000000", "806121DC: 00000000"}));
    EXPECT_EQ(t.word(0x1984), kRope);
  }
}

TEST_F(TarskUpStates, TheFollowEntryUsesUpTheJumpsOrLeavesTheGround) {
  // Any nonzero word at 0xE0 counts as airborne; 0 is the ground and needs the situation change
  // first.
  for (const u32 airborne : {1u, 0x80000000u, 0u}) {
    SCOPED_TRACE(airborne);
    TarskUpStates t;
    t.plant(kFollowEntry, {kToAir, kPull, kChangeMotionState});
    t.f.set_u32(kFighter + 0xE0, airborne);
    t.f.set_u32(kFighter + 0x168, 0x123456F2);
    t.f.set_u8(kFighter + 0x1968, 0x01);
    t.f.set_u32(kFighter + 0x21F8, 0);
    // Starts at 1, so the check for 0 below fails if the state change does not run.
    u32 hook_before = 1;
    t.stand_in(kChangeMotionState, [&hook_before](rt::Cpu& cpu) {
      hook_before = rt::read32(cpu, kFighter + 0x21F8);
      // The state change clears the hook here, so the value expected at the end survives only if
      // it is stored afterwards.
      rt::write32(cpu, kFighter + 0x21F8, 0);
    });
    t.set_field(0x894, 9.0f);
    t.run(kFollowEntry);
    // The pull comes before the state change on both paths; the ground path only adds the
    // situation change in front.
    const std::vector<u32> expected =
        airborne ? std::vector<u32>{kPull, kChangeMotionState} : std::vector<u32>{kToAir, kPull, kChangeMotionState};
    EXPECT_EQ(t.order(), expected);
    EXPECT_EQ(t.byte(0x1968), airborne ? 0xF2 : 0x01);
    if (!airborne) {
      EXPECT_EQ(t.f.calls_to(kToAir)[0].arg(3), kFighter);
    }
    EXPECT_EQ(t.f.calls_to(kPull).at(0).arg(3), kGObj);
    t.expect_change(354, 0, 0.0);
    EXPECT_EQ(hook_before, 0u);
    EXPECT_EQ(t.word(0x21F8), kFollowHook);
    // The hook is the entry's last store in the fighter, after all that the state change wrote.
    EXPECT_EQ(t.fighter_stores().back(), "806121F8: 8007F76C");
  }
}

}  // namespace
}  // namespace korv::game::ft_tarsk_up_states_test
