// Wevra held on the rope by the leader: the query that keeps the partner on
// the leader's hand (the leader's state window, a missing leader, the
// facing and its quarter turn, the position moved by the joints' difference
// computed first, the animation rate copied or stopped in hit-lag) and the
// per-frame hook that reports the rope hand to the leader.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "climbing_pair_fixture.h"

namespace korv::game::ft_wevra_held_test {
namespace {

using climbing_pair_test::joint;
using climbing_pair_test::kGetEntity;
using climbing_pair_test::partner_joint;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kLeaderGObj = climbing_pair_test::kPartnerGObj;
constexpr u32 kLeaderFighter = climbing_pair_test::kPartnerFighter;
constexpr u32 kKeepOnLeader = 0x801230D0, kHandHook = 0x80123218;
constexpr u32 kSetRotY = 0x80075AF0, kJointPos = 0x8000B1CC, kSetAnimRate = 0x8006F190;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Baseline in which the partner is held and already agrees with the leader in facing and rate, so
// no turn and no rate call is due. Each test then upsets one condition and can put any extra call
// down to it.
struct WevraHeld : climbing_pair_test::PairFixture {
  WevraHeld() : PairFixture("vantor/ft/kinds/ftWevra/ftwevraspecialhi") {
    fighter_is_partner();
    plant(kKeepOnLeader, {kGetEntity, kSetRotY, kJointPos, kJointPos, kSetAnimRate, kSetAnimRate});
    // The leader's part 47 at (1, 10, 100); the partner's part 2 at
    // (-3e-8, 2, 3).
    stand_in(kJointPos, [](rt::Cpu& cpu) {
      // The answer depends on the joint asked for in r3, not on the order of the calls, so the
      // order has to be checked separately by call site.
      const bool leaders = cpu.regs.gpr[3] == partner_joint(47);
      const f32 v[3] = {leaders ? 1.0f : -3e-8f, leaders ? 10.0f : 2.0f, leaders ? 100.0f : 3.0f};
      for (u32 i = 0; i < 3; ++i) rt::write32(cpu, cpu.regs.gpr[5] + 4 * i, std::bit_cast<u32>(v[i]));
    });
    f.set_u32(kLeaderFighter + 0x10, 347);
    // Paired with the -3e-8 above, so the order of additions shows. Half a step above 1 is about
    // 5.96e-8: 3e-8 added alone to 1 is lost, while the two together, 6e-8, round up to the next
    // float.
    set_field(0xB0, 3e-8f);
    set_field(0xB4, 5.0f);
    set_field(0xB8, 7.0f);
    set_field(0x2C, 1.0f);
    f.set_f32(kLeaderFighter + 0x2C, 1.0f);
    set_field(0x89C, 0.5f);
    f.set_f32(kLeaderFighter + 0x89C, 0.5f);
  }
  u32 result() { return f.cpu().regs.gpr[3]; }
};

TEST_F(WevraHeld, HeldWhileTheLeaderIsInItsStartOrThrowStates) {
  // The window is 347 to 352 inclusive. 0x8000015B is 347 with the sign bit set and must fall
  // outside it.
  for (const auto& [state, held] : {std::pair{346u, 0u}, std::pair{347u, 1u}, std::pair{348u, 1u}, std::pair{352u, 1u},
                                    std::pair{353u, 0u}, std::pair{0x8000015Bu, 0u}}) {
    SCOPED_TRACE(state);
    WevraHeld t;
    t.f.set_u32(kLeaderFighter + 0x10, state);
    t.run(kKeepOnLeader);
    EXPECT_EQ(t.result(), held);
    EXPECT_EQ(t.f.calls_to(kJointPos).size(), held ? 2u : 0u);
    if (!held) {
      // A refusal has to come before the facing, position or rate is touched.
      EXPECT_TRUE(t.fighter_stores().empty());
    }
  }
}

// The answer 1 keeps the caller from dropping the partner, and the empty store list shows that
// nothing is aligned without a leader.
TEST_F(WevraHeld, NoLeaderAnswersHeldAndTouchesNothing) {
  fighter_is_partner(false);
  run(kKeepOnLeader);
  EXPECT_EQ(result(), 1u);
  EXPECT_TRUE(fighter_stores().empty());
  EXPECT_TRUE(f.calls_to(kJointPos).empty());
}

TEST_F(WevraHeld, ThePartnersPart2IsPutOnTheLeadersPart47) {
  run(kKeepOnLeader);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), partner_joint(47));
  EXPECT_EQ(f.calls_to(kJointPos).at(1).arg(3), joint(2));
  // The leader's part from the first position site, the partner's from the second.
  EXPECT_EQ(f.calls_to(kJointPos).at(0).lr, site(kKeepOnLeader, 2));
  // Sites count from 0 in the planted list, so 2 and 3 are the two joint-position calls.
  EXPECT_EQ(f.calls_to(kJointPos).at(1).lr, site(kKeepOnLeader, 3));
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(4), 0u);
  // The difference first: 1 + (3e-8 + 3e-8), not (1 + 3e-8) + 3e-8.
  EXPECT_EQ(field(0xB0), 1.0f + (3e-8f - -3e-8f));
  EXPECT_NE(field(0xB0), 1.0f);
  EXPECT_EQ(field(0xB4), 13.0f);
  EXPECT_EQ(field(0xB8), 104.0f);
  EXPECT_TRUE(f.calls_to(kSetRotY).empty());
  EXPECT_TRUE(f.calls_to(kSetAnimRate).empty());
}

TEST_F(WevraHeld, TheFacingFollowsTheLeaderWithAQuarterTurn) {
  // Equal facings skip the turn. The last row has not-a-number on both sides, which compares
  // unequal even to itself, so the turn is made.
  for (const auto& [own, leaders, turns] : {std::tuple{1.0f, -1.0f, true}, std::tuple{-1.0f, 1.0f, true},
                                            std::tuple{-1.0f, -1.0f, false}, std::tuple{kNaN, kNaN, true}}) {
    SCOPED_TRACE(leaders);
    WevraHeld t;
    t.set_field(0x2C, own);
    t.f.set_f32(kLeaderFighter + 0x2C, leaders);
    t.run(kKeepOnLeader);
    ASSERT_EQ(t.f.calls_to(kSetRotY).size(), turns ? 1u : 0u);
    // False for the not-a-number row, where the value checks could not pass.
    if (turns && leaders == leaders) {
      EXPECT_EQ(t.field(0x2C), leaders);
      const auto turn = t.f.calls_to(kSetRotY).at(0);
      EXPECT_EQ(turn.arg(3), kFighter);
      EXPECT_EQ(turn.arg(4), 0u);
      // The quarter turn takes the sign of the leader's facing; it is multiplied in f64 and
      // rounded once to f32.
      EXPECT_EQ(turn.farg(1), f64(f32(1.5707963267948966 * f64(leaders))));
    }
  }
}

TEST_F(WevraHeld, TheAnimationRateIsCopiedOrStoppedInHitLag) {
  // Hit-lag is bit 0x04 alone: 0xFB has the other bits and changes nothing. It calls for rate 0
  // even when the rates agree or the partner's is already 0, whereas the copy is made when the
  // rates differ, which not-a-number always does.
  struct Case {
    u8 leader_flags;
    f32 own, leaders;
    bool called;
    f32 rate;
  } const cases[] = {{0x00, 0.5f, 0.5f, false, 0.0f}, {0x00, 0.5f, 0.75f, true, 0.75f},
                     {0x04, 0.5f, 0.5f, true, 0.0f},  {0xFB, 0.5f, 0.5f, false, 0.0f},
                     {0x00, kNaN, kNaN, true, kNaN},  {0x84, 0.0f, 0.75f, true, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.leader_flags));
    WevraHeld t;
    t.f.set_u8(kLeaderFighter + 0x2219, c.leader_flags);
    t.set_field(0x89C, c.own);
    t.f.set_f32(kLeaderFighter + 0x89C, c.leaders);
    t.run(kKeepOnLeader);
    const auto calls = t.f.calls_to(kSetAnimRate);
    ASSERT_EQ(calls.size(), c.called ? 1u : 0u);
    if (c.called) {
      EXPECT_EQ(calls.at(0).arg(3), kGObj);
      // The hit-lag stop from the first rate site, the copy from the second.
      EXPECT_EQ(calls.at(0).lr, t.site(kKeepOnLeader, (c.leader_flags & 0x04) != 0 ? 4 : 5));
      // Skips the value check for not-a-number; that row checks the call and its site.
      if (c.rate == c.rate) {
        EXPECT_EQ(calls.at(0).farg(1), f64(c.rate));
      }
    }
    // Stopping or copying the rate does not affect the answer: the partner is still held.
    EXPECT_EQ(t.result(), 1u);
  }
}

TEST_F(WevraHeld, TheHookReportsTheRopeHandToTheLeader) {
  plant(kHandHook, {kGetEntity, kJointPos});
  stand_in(kJointPos, [](rt::Cpu& cpu) {
    // Three neighbouring bit patterns, so a swapped, repeated or converted component would show in
    // the word comparison below.
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu, cpu.regs.gpr[5] + 4 * i, 0xBF800000 + i);
  });
  run(kHandHook);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), joint(29));
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(4), 0u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(partner_word(0x2240 + 4 * i), 0xBF800000 + i);
  fighter_is_partner(false);
  f.set_u32(kLeaderFighter + 0x2240, 0x12345678);
  run(kHandHook);
  // Still the one call from the first run: without a leader the hook does not even ask for the
  // joint position.
  EXPECT_EQ(f.calls_to(kJointPos).size(), 1u);
  EXPECT_EQ(partner_word(0x2240), 0x12345678u);
}

}  // namespace
}  // namespace korv::game::ft_wevra_held_test
