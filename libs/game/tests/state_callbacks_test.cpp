// The shared action-state shapes on the port fixture, registered at the
// addresses of guest functions of another unit (so that their code ranges are
// known) whose code is planted as their calls in consecutive bl instructions:
// the order and stop of check chains, the sites of a repeated callee, the
// animation-end follow-ups and the state change's arguments.
#include "game/shared/state_callbacks.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/registration.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::state_callbacks_test {
namespace {

namespace sc = state_callbacks;

constexpr u32 kChain = 0x801C10B8;
constexpr u32 kEach = 0x801C04BC;
constexpr u32 kAnimEnd = 0x801C1074;
constexpr u32 kAnimState = 0x801C1D38;
constexpr u32 kCheck = 0x801C1FFC;
constexpr u32 kElse = 0x801C28AC;
constexpr u32 kWith = 0x801C0498;

// Callees that exist only as stubs: no code is planted at these addresses, and their return values
// come from the fixture's results list.
constexpr u32 kA = 0x80510000;
constexpr u32 kB = 0x80510100;
constexpr u32 kC = 0x80510200;
constexpr u32 kGObj = 0x80600000;

// Each shape takes its own guest address as first template argument, which must agree with the
// address in the same row. The chain names kA twice to get two call sites of one callee. The
// constants 48, 0x02000000 and the two words of kWith appear again in the tests' expected
// arguments.
constexpr game::Port kPorts[] = {
    {kChain, sc::check_chain<kChain, kA, kB, kA, kC>, rt::return_kind::none},
    {kEach, sc::forward_each<kEach, kC, kB>, rt::return_kind::none},
    {kAnimEnd, sc::on_animation_end<kAnimEnd, kB>, rt::return_kind::none},
    {kAnimState, sc::on_animation_end_change_state<kAnimState, 48, 0x02000000>, rt::return_kind::none},
    {kCheck, sc::check_then_enter<kCheck, kA, kB>, rt::return_kind::r3},
    {kElse, sc::when_true_else<kElse, kA, kB, kC>, rt::return_kind::none},
    {kWith, sc::forward_with<kWith, kC, 0x80096CC8, 0x80082B1C>, rt::return_kind::none},
};


struct StateCallbacks : ::testing::Test {
  StateCallbacks() {
    register_ports(f.cpu(), kPorts);
    // Each stub captures its callee by value but looks up the result when called, so a test can
    // change the results between runs without stubbing again.
    for (const u32 callee : {kA, kB, kC, sc::at::ftAnim_IsFramesRemaining, sc::at::Fighter_ChangeMotionState})
      f.stub(callee, [this, callee](rt::Cpu& cpu) { cpu.regs.gpr[3] = result_of(callee); });
  }
  // The function's calls as consecutive bl instructions, then blr.
  void plant(u32 function, const std::vector<u32>& callees) {
    // A bl is relative to its own address, so each word is encoded for the place it goes to. Call
    // i then returns to function + 4 * i + 4, which is what the lr checks below count on.
    for (u32 i = 0; i < callees.size(); ++i) f.set_u32(function + 4 * i, bl_word(function + 4 * i, callees[i]));
    f.set_u32(function + 4 * u32(callees.size()), 0x4E800020);
  }
  // The first match wins, and a callee not listed returns 0: a check that does not act, or an
  // animation with no frames remaining.
  u32 result_of(u32 callee) const {
    for (const auto& [target, value] : results)
      if (target == callee) return value;
    return 0;
  }
  // Lists every call recorded since the fixture was built, so successive runs in one test add up
  // unless the test cuts off the earlier ones.
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Sets r3 before each run, because the last callee or port will have left its own value there.
  void run(u32 port) {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(port);
  }
  // Declared before the fixture member and so destroyed after it, as the stubs held there read
  // this list. Empty means that every stubbed callee returns 0.
  std::vector<std::pair<u32, u32>> results;
  testing::PortFixture f;
};

TEST_F(StateCallbacks, ChainStopsAtTheFirstCheckThatActsAndNumbersARepeatedCheck) {
  plant(kChain, {kA, kB, kA, kC});
  struct Case {
    u32 acting;  // the check that returns 1, or 0 for none
    std::vector<u32> called;
  };
  // With kB acting, the chain ends after two of its four calls; with kC, the last check, the calls
  // are the same as when none acts. An acting value of 0 matches no callee, so every check returns
  // 0.
  for (const Case& c : {Case{0, {kA, kB, kA, kC}}, Case{kB, {kA, kB}}, Case{kC, {kA, kB, kA, kC}}}) {
    results = {{c.acting, 1}};
    // The call record is not cleared between cases, so this count marks where the new run's calls
    // begin.
    const std::size_t before = f.calls().size();
    run(kChain);
    const std::vector<u32> all = order();
    const std::vector<u32> called(all.begin() + long(before), all.end());
    EXPECT_EQ(called, c.called) << std::hex << c.acting;
  }
  // The two calls of kA return after their own bl.
  const auto a = f.calls_to(kA);
  // The first two calls of kA come from the first case, where the whole chain runs. They are words
  // 0 and 2 of the planted code, hence return addresses +4 and +12.
  ASSERT_GE(a.size(), 2u);
  EXPECT_EQ(a[0].lr, kChain + 4);
  EXPECT_EQ(a[1].lr, kChain + 12);
  // The stubs overwrite r3 with their result, so this holds only if the chain loads the object
  // into r3 again before each call.
  for (const auto& c : f.calls()) EXPECT_EQ(c.arg(3), kGObj);
}

TEST_F(StateCallbacks, ForwardsCallInOrderWithTheirWords) {
  plant(kEach, {kC, kB});
  plant(kWith, {kC});
  run(kEach);
  run(kWith);
  // Stops the test on a mismatch, so the indexed calls below exist. Entry 1 is the second call of
  // kEach, returning to +8, and entry 2 is the only call of kWith.
  ASSERT_EQ(order(), (std::vector<u32>{kC, kB, kC}));
  EXPECT_EQ(f.calls()[1].lr, kEach + 8);
  EXPECT_EQ(f.calls()[2].arg(3), kGObj);
  EXPECT_EQ(f.calls()[2].arg(4), 0x80096CC8u);
  EXPECT_EQ(f.calls()[2].arg(5), 0x80082B1Cu);
}

TEST_F(StateCallbacks, AnimationEndEntersTheFollowUpOnlyWhenNoFramesRemain) {
  plant(kAnimEnd, {sc::at::ftAnim_IsFramesRemaining, kB});
  plant(kAnimState, {sc::at::ftAnim_IsFramesRemaining, sc::at::Fighter_ChangeMotionState});
  results = {{sc::at::ftAnim_IsFramesRemaining, 1}};
  run(kAnimEnd);
  run(kAnimState);
  EXPECT_TRUE(f.calls_to(kB).empty());
  EXPECT_TRUE(f.calls_to(sc::at::Fighter_ChangeMotionState).empty());
  // With the list empty the frames query returns 0, so the same two ports must now go on to their
  // follow-ups.
  results = {};
  run(kAnimEnd);
  run(kAnimState);
  ASSERT_EQ(f.calls_to(kB).size(), 1u);
  EXPECT_EQ(f.calls_to(kB)[0].arg(3), kGObj);
  const auto change = f.calls_to(sc::at::Fighter_ChangeMotionState);
  ASSERT_EQ(change.size(), 1u);
  EXPECT_EQ(change[0].arg(4), 48u);
  EXPECT_EQ(change[0].arg(5), 0x02000000u);
  EXPECT_EQ(change[0].arg(6), 0u);
  EXPECT_EQ(change[0].farg(1), 0.0);
  EXPECT_EQ(change[0].farg(2), 1.0);
  EXPECT_EQ(change[0].farg(3), 0.0);
}

TEST_F(StateCallbacks, CheckThenEnterAndTheTwoWayTest) {
  plant(kCheck, {kA, kB});
  plant(kElse, {kA, kB, kC});
  run(kCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  run(kElse);
  EXPECT_EQ(order(), (std::vector<u32>{kA, kA, kC}));
  // Any nonzero result counts as true, and the 7 is not passed on: the port returns 1, even though
  // kB itself returns 0. The expected order still starts with the three calls of the first two
  // runs.
  results = {{kA, 7}};
  run(kCheck);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  run(kElse);
  EXPECT_EQ(order(), (std::vector<u32>{kA, kA, kC, kA, kB, kA, kB}));
}

}  // namespace
}  // namespace korv::game::state_callbacks_test
