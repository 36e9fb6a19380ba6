// The fatal assertions of the results place badges and of the panels'
// move-aside in lockstep with guest code written from their steps: both
// runs stop in the same assertion, called from the same site with the same
// file, line and expression, after the same calls and stores.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "rt/mismatch.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_results_anchors_lockstep();
const korv::testing::GuestCode& guest_code_results_fighter_view_lockstep();

namespace korv::game::results_winner_asserts_lockstep {
namespace {

using testing::logged_stand_in;
using testing::kStandInLog;

constexpr u32 kBadges = 0x80176D3C, kMoveAside = 0x80179854, kAssert = 0x80388220;
constexpr u32 kMatch = 0x80A00000, kModels = 0x80A10000, kPositions = 0x80A20000, kJoints = 0x80A30000,
              kLoaded = 0x80B7E000, kCount = 0x80B7E100;
constexpr u32 kMatchEndPtr = 0x8046DC7C, kScreenModels = 0x8046DBFC;
constexpr u32 kView = 0x8046E3AC, kPanels = 0x8046E38C;

// The assertion logs its three arguments and stops, as the game's does.
void assert_call(rt::Cpu& c) {
  logged_stand_in<1, 3, false>(c);
  vozaz("assertion failed");
}
u32 next(rt::Cpu& c, u32 which) {
  const u32 n = rt::read32(c, kCount + 4 * which);
  rt::write32(c, kCount + 4 * which, n + 1);
  return n;
}
void new_gobj(rt::Cpu& c) { c.regs.gpr[3] = 0x80B00000 + 0x100 * next(c, 0); }
// The joints loaded in turn, as the test lists them.
void load_joint(rt::Cpu& c) {
  logged_stand_in<2, 1, false>(c);
  c.regs.gpr[3] = rt::read32(c, kLoaded + 4 * next(c, 1));
}

// Both runs stop in the assertion; the arguments it was called with.
std::vector<u32> asserted(testing::LockstepBench& bench, u32 fn) {
  std::string stop;
  try {
    bench.check(fn);
  } catch (...) {
    stop = rt::describe_vozaz(std::current_exception());
  }
  EXPECT_NE(stop.find("assertion failed"), std::string::npos) << stop;
  EXPECT_EQ(stop.find("mismatch"), std::string::npos) << stop;
  rt::Cpu& c = bench.cpu();
  const u32 n = rt::read32(c, kStandInLog);
  if (n == 0) return {};
  const u32 at = kStandInLog + 8 + 32 * (n - 1);
  if (rt::read32(c, at) != 1) return {};
  return {rt::read32(c, at + 4), rt::read32(c, at + 8), rt::read32(c, at + 12)};
}

struct BadgeCase {
  const char* what;
  u32 positions;
  std::vector<u32> joints;
  std::vector<u32> assertion;
};

TEST(ResultsWinnerAssertsLockstep, PlaceBadges) {
  const BadgeCase cases[] = {
      {"the second badge's joint fails to load", kPositions, {kJoints, 0}, {0x804D3FB4, 916, 0x804D3FBC}},
      {"no positions", 0, {kJoints}, {0x804D3FB4, 917, 0x803D69F8}},
      {"no joint is asserted first", 0, {0}, {0x804D3FB4, 916, 0x804D3FBC}},
  };
  for (const BadgeCase& k : cases) {
    SCOPED_TRACE(k.what);
    testing::LockstepBench bench;
    bench.load(guest_code_results_anchors_lockstep());
    bench.register_unit("vantor/gm/gmresult");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    bench.register_port(kAssert, assert_call, none);
    bench.register_port(0x803901F0, new_gobj, r3);
    bench.register_port(0x80370E44, load_joint, r3);
    bench.register_port(0x80390A70, logged_stand_in<3, 3, false>, none);
    bench.register_port(0x8039069C, logged_stand_in<4, 4, false>, none);
    bench.register_port(0x803732E8, logged_stand_in<5, 1, false>, none);
    bench.register_port(0x8016895C, logged_stand_in<6, 3, false>, none);
    bench.register_port(0x8036F8BC, logged_stand_in<7, 1, true>, none);
    bench.register_port(0x80370928, logged_stand_in<8, 1, false>, none);
    bench.register_port(0x8038FD54, logged_stand_in<9, 3, false>, none);
    bench.register_port(0x80179F6C, logged_stand_in<10, 2, false>, none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kMatchEndPtr, kMatch);
    rt::write32(c, kScreenModels, kModels);
    rt::write32(c, kModels, kModels + 0x10);
    for (u32 n = 0; n < 4; ++n) {
      rt::write32(c, kModels + 0x10 + 4 * n, kModels + 0x100 * (n + 1));
      rt::write32(c, kModels + 0x100 * (n + 1), 0x80C00000 + n);
    }
    // Players 1 and 2 get badges (places 1 and 2); player 0 is absent, so
    // no positions put player 1's at address 0.
    rt::write8(c, kMatch + 0x58, 3);
    for (u32 i = 1; i < 4; ++i) rt::write8(c, kMatch + 0x58 + 168 * i + 0x05, u8(i));
    rt::write32(c, kJoints + 0x14, 0x02000000);
    for (u32 w = 0; w < 12; ++w) rt::write32(c, kPositions + 4 * w, 0x3F000000 + w);
    for (u32 n = 0; n < k.joints.size(); ++n) rt::write32(c, kLoaded + 4 * n, k.joints[n]);
    c.regs.gpr[3] = k.positions == 0 ? 0u - 12 : k.positions;
    EXPECT_EQ(asserted(bench, kBadges), k.assertion);
  }
}

TEST(ResultsWinnerAssertsLockstep, MoveAsideOfAPanelWithoutAJoint) {
  testing::LockstepBench bench;
  bench.load(guest_code_results_fighter_view_lockstep());
  bench.register_unit("vantor/gm/gm_1798");
  using rt::return_kind::none;
  bench.register_port(kAssert, assert_call, none);
  bench.register_port(0x800206D4, logged_stand_in<11, 3, false>, none);
  bench.register_port(0x803732E8, logged_stand_in<5, 1, false>, none);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, 0x80B7E000, 0xC3960000);  // the guest code's -300.0
  // Player 1 is moved first; player 2's panel has no joint.
  for (u32 i = 0; i < 4; ++i) {
    rt::write8(c, kView + 0x28 + 0x58 + 168 * i + 0x05, u8(i));
    rt::write32(c, kPanels + 4 * i, kJoints + 0x100 * i);
    rt::write32(c, kJoints + 0x100 * i + 0x28, i == 2 ? 0 : kJoints + 0x1000 + 0x100 * i);
  }
  rt::write8(c, kView, 0x10);
  EXPECT_EQ(asserted(bench, kMoveAside), (std::vector<u32>{0x804D4000, 932, 0x804D4008}));
  EXPECT_EQ(rt::read32(c, kJoints + 0x1100 + 0x38), 0xC3960000u);
}

}  // namespace
}  // namespace korv::game::results_winner_asserts_lockstep
