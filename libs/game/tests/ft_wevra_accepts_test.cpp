// Wevra's answers to the leader's up special: whether it takes the rope
// (every move class of the busy byte's high nibble, the out-of-play and
// hit-lag bits) and whether it has been launched (the state window).
#include <gtest/gtest.h>

#include <tuple>

#include "climbing_pair_fixture.h"

namespace korv::game::ft_wevra_accepts_test {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kAccepts = 0x8012300C, kLaunched = 0x8012309C, kJoinRope = 0x801232A4;

struct WevraAccepts : climbing_pair_test::PairFixture {
  // kJoinRope is the callee planted inside kAccepts; kLaunched runs with nothing planted.
  WevraAccepts() : PairFixture("vantor/ft/kinds/ftWevra/ftwevra") { plant(kAccepts, {kJoinRope}); }
  u32 result() { return f.cpu().regs.gpr[3]; }
};

TEST_F(WevraAccepts, EveryMoveClass) {
  for (u32 c = 0; c < 16; ++c) {
    SCOPED_TRACE(c);
    // A fresh bench per class keeps the call count at zero or one instead of adding up over the
    // loop.
    WevraAccepts t;
    // The low nibble is filled with ones so that it would show if it leaked into the decision:
    // class 9 is stored as 0x9F and must still join.
    t.f.set_u8(kFighter + 0x2071, u8(c << 4 | 0x0F));
    t.run(kAccepts);
    const bool joins = c == 0 || c == 2 || c == 9 || c == 14 || c == 15;
    EXPECT_EQ(t.result(), joins ? 1u : 0u);
    // Fatal on a mismatch, because the next check indexes the first recorded call.
    ASSERT_EQ(t.f.calls_to(kJoinRope).size(), joins ? 1u : 0u);
    if (joins) {
      EXPECT_EQ(t.f.calls_to(kJoinRope).at(0).arg(3), kGObj);
    }
  }
}

TEST_F(WevraAccepts, OutOfPlayOrInHitLagRefuses) {
  // Each flag is tried alone and then as its complement: 0x10 refuses, while 0xEF, with the other
  // seven bits set, must not. The move class is not set here, so the accepting rows rely on the
  // bench starting in a class that joins.
  for (const auto& [off, bits, refuses] : {std::tuple{0x221Fu, u8{0x10}, true}, std::tuple{0x221Fu, u8{0xEF}, false},
                                           std::tuple{0x2219u, u8{0x04}, true}, std::tuple{0x2219u, u8{0xFB}, false}}) {
    SCOPED_TRACE(::testing::Message() << std::hex << off << " " << int(bits));
    WevraAccepts t;
    t.f.set_u8(kFighter + off, bits);
    t.run(kAccepts);
    EXPECT_EQ(t.result(), refuses ? 0u : 1u);
    EXPECT_EQ(t.f.calls_to(kJoinRope).size(), refuses ? 0u : 1u);
  }
}

TEST_F(WevraAccepts, LaunchedWhileInTheFlightOrLandingStates) {
  // The window is 362 to 366 inclusive, probed on both sides of each edge. 0x8000016A is 362 with
  // the sign bit set, so the whole word has to be compared, not its low half.
  for (const auto& [state, launched] : {std::pair{361u, 0u}, std::pair{362u, 1u}, std::pair{366u, 1u},
                                        std::pair{367u, 0u}, std::pair{0x8000016Au, 0u}, std::pair{0u, 0u}}) {
    SCOPED_TRACE(state);
    f.set_u32(kFighter + 0x10, state);
    // With 0xEF the out-of-play bit is the one bit clear, so the state alone decides; 0x10 below
    // forces 0 even for 362 and 366.
    f.set_u8(kFighter + 0x221F, 0xEF);
    run(kLaunched);
    EXPECT_EQ(result(), launched);
    f.set_u8(kFighter + 0x221F, 0x10);
    run(kLaunched);
    EXPECT_EQ(result(), 0u);
  }
}

}  // namespace
}  // namespace korv::game::ft_wevra_accepts_test
