// The six one-call state callback families on the port fixture, each entry
// registered at a member's address: the calls in order with the GObj, the
// tests of a result, the fixed arguments. The boss families have no unit
// registering them yet.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "fighter_state_fixture.h"
#include "game/shared/one_call_state_callbacks.h"
#include "rt/fn_table.h"

namespace korv::game::ft_shared_one_call_families_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kGObj;

constexpr u32 kGroundStep = 0x80082708, kFall = 0x800CC730, kBookkeeping1 = 0x80089824;
constexpr u32 kBookkeeping2 = 0x800892A0, kFramesLeft = 0x8006F238, kBossNext = 0x80151018;
constexpr u32 kAnimVelocity = 0x80085134, kFirstFrame = 0x8006EBA4, kLedgeColl = 0x8008370C;

// Members of each family, by guest address.
constexpr u32 kA = 0x8010DD38, kB = 0x80137A68, kC = 0x80151B14, kD = 0x80150870, kE = 0x801577F8, kF = 0x800CF56C;

// Each family is bound to a single address, and its callees are planted in call order, so site(kA,
// 1) is the return address of kFall, the second callee of kA.
struct Families : ft_state_test::FighterStateFixture {
  Families() {
    for (const auto& [addr, entry] :
         std::vector<std::pair<u32, one_call::Entry>>{{kA, one_call::ground_or_fall},
                                                      {kB, one_call::attack_bookkeeping},
                                                      {kC, one_call::boss_action_end},
                                                      {kD, one_call::velocity_from_animation},
                                                      {kE, one_call::boss_state_350},
                                                      {kF, one_call::damage_fall_collision}})
      rt::register_fn(f.cpu(), addr, entry, rt::return_kind::none);
    plant(kA, {kGroundStep, kFall});
    plant(kB, {kBookkeeping1, kBookkeeping2});
    plant(kC, {kFramesLeft, kBossNext});
    plant(kD, {kAnimVelocity});
    plant(kE, {kChangeMotionState, kFirstFrame});
    plant(kF, {kLedgeColl});
  }
};

// The first round answers 2 and 1, so any nonzero result, not just 1, must stop the callback after
// its test. The second round answers zero to both, and each callback goes on to its second call.
TEST_F(Families, TestedCallsOnlyOnZero) {
  answer(kGroundStep, 2);
  answer(kFramesLeft, 1);
  run(kA);
  run(kC);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundStep, kFramesLeft}));
  // order() gathers calls across runs, so without this the second expectation would also see the
  // two calls of the first round.
  f.clear_calls();
  answer(kGroundStep, 0);
  answer(kFramesLeft, 0);
  run(kA);
  run(kC);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundStep, kFall, kFramesLeft, kBossNext}));
  EXPECT_EQ(f.calls_to(kFall).at(0).lr, site(kA, 1));
  // By now r3 has carried the test's answer, so this shows that the GObj is put back into it for
  // the follow-up call.
  EXPECT_EQ(f.calls_to(kBossNext).at(0).arg(3), kGObj);
}

// These four run without any answer being set. Their calls form one flat list: two from kB, one
// from kD, two from kE, one from kF.
TEST_F(Families, PlainCallsAndFixedArguments) {
  run(kB);
  run(kD);
  run(kE);
  run(kF);
  EXPECT_EQ(order(), (std::vector<u32>{kBookkeeping1, kBookkeeping2, kAnimVelocity, kChangeMotionState, kFirstFrame,
                                       kLedgeColl}));
  // The second bookkeeping call needs the GObj again, although the first call was free to
  // overwrite r3.
  EXPECT_EQ(f.calls_to(kBookkeeping2).at(0).arg(3), kGObj);
  // Of the four callbacks only kE changes state, so entry 0 is its request: state 350 from frame 0
  // at rate 1, with no flags and no partner.
  const auto change = state_changes().at(0);
  EXPECT_EQ(change.state, 350u);
  EXPECT_EQ(change.flags, 0u);
  EXPECT_EQ(change.frame, 0.0);
  EXPECT_EQ(change.rate, 1.0);
  EXPECT_EQ(change.partner, 0u);
  // The collision call takes a fixed guest address in r4 besides the GObj. The return address
  // below ties the call to kF's first planted site.
  EXPECT_EQ(f.calls_to(kLedgeColl).at(0).arg(4), 0x80090984u);
  EXPECT_EQ(f.calls_to(kLedgeColl).at(0).lr, site(kF, 0));
}

}  // namespace
}  // namespace korv::game::ft_shared_one_call_families_smoke
