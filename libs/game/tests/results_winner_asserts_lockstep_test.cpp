// The fatal assertions of the results winner mark, the place badges and
// the panels' move-aside in lockstep with guest code written from their
// steps: both runs stop in the same assertion, called from the same site
// with the same file, line and expression, after the same calls and stores;
// and the winner mark's set-up without a stop, in both floating-point modes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/fatal.h"
#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "rt/mismatch.h"
#include "testing/guest_code.h"

// Each test loads just one of these three pieces of guest code: the anchors code for the badges,
// the fighter view code for the move-aside and the winner mark code for the mark.
const korv::testing::GuestCode& guest_code_results_anchors_lockstep();
const korv::testing::GuestCode& guest_code_results_fighter_view_lockstep();
const korv::testing::GuestCode& guest_code_results_winner_mark_lockstep();

namespace korv::game::results_winner_asserts_lockstep {
namespace {

using testing::kStandInLog;
using testing::logged_stand_in;

constexpr u32 kMark = 0x80176F60, kBadges = 0x80176D3C, kMoveAside = 0x80179854, kAssert = 0x80388220;
// The lists, counters and answers the stubs work from lie in guest memory, apart from the match,
// model and joint data. The move-aside test writes its float constant to 0x80B7E000, which is also
// kLoaded; the two uses do not clash because that test registers no joint loader.
constexpr u32 kMatch = 0x80A00000, kModels = 0x80A10000, kPositions = 0x80A20000, kJoints = 0x80A30000,
              kLoaded = 0x80B7E000, kCount = 0x80B7E100, kAnswer = 0x80B7E200, kPositionLog = 0x80B7E300,
              kPool = 0x80B7D000;
constexpr u32 kMatchEndPtr = 0x8046DC7C, kScreenModels = 0x8046DBFC;
constexpr u32 kView = 0x8046E3AC, kPanels = 0x8046E38C;

// The assertion logs its three arguments and stops, as the game's does.
void assert_call(rt::Cpu& c) {
  logged_stand_in<1, 3, false>(c);
  vozaz("assertion failed");
}
// Returns the count before the increment, so the first call gives 0. The counter sits in guest
// memory with the rest of a run's state; a host variable would carry on from the first run into
// the second and hand out different results.
u32 next(rt::Cpu& c, u32 which) {
  const u32 n = rt::read32(c, kCount + 4 * which);
  rt::write32(c, kCount + 4 * which, n + 1);
  return n;
}
// Each creation gives a new address, 0x80B00000, then 0x80B00100, so a later logged call that
// takes the wrong object shows up in its arguments.
void new_gobj(rt::Cpu& c) { c.regs.gpr[3] = 0x80B00000 + 0x100 * next(c, 0); }
// The joints loaded in turn, as the test lists them.
void load_joint(rt::Cpu& c) {
  // Logging comes first because gpr 3 holds both the argument and the result; the next line
  // overwrites it.
  logged_stand_in<2, 1, false>(c);
  c.regs.gpr[3] = rt::read32(c, kLoaded + 4 * next(c, 1));
}

constexpr u32 kPart = kJoints + 0x800;
void part(rt::Cpu& c) {
  logged_stand_in<13, 3, false>(c);
  c.regs.gpr[3] = kPart;
}
// The slot comes back with 0x700 added, so slot 1 gives 0x701: whether the caller narrows the team
// to a byte before passing it on can be seen in the next stub's log.
void team_of(rt::Cpu& c) {
  logged_stand_in<14, 1, false>(c);
  c.regs.gpr[3] = 0x700 + c.regs.gpr[3];
}
void colour_index(rt::Cpu& c) {
  logged_stand_in<15, 4, false>(c);
  c.regs.gpr[3] = rt::read32(c, kAnswer);
}
// The badges take positions from the caller's frame: copied out to compare.
void badges(rt::Cpu& c) {
  logged_stand_in<20, 1, false>(c);
  // Twelve words are four positions of three words each. They are read during the call, while the
  // caller's frame still holds them.
  for (u32 w = 0; w < 12; ++w) rt::write32(c, kPositionLog + 4 * w, rt::read32(c, c.regs.gpr[3] + 4 * w));
}

// Both runs stop in the assertion; the arguments it was called with.
std::vector<u32> asserted(testing::LockstepBench& bench, u32 fn) {
  std::string stop;
  try {
    bench.check(fn);
  } catch (...) {
    stop = rt::describe_vozaz(std::current_exception());
  }
  // If nothing was thrown, stop is still empty and this expectation fails. The next one rejects a
  // stop that reports a mismatch, even if its text also quotes the assertion.
  EXPECT_NE(stop.find("assertion failed"), std::string::npos) << stop;
  EXPECT_EQ(stop.find("mismatch"), std::string::npos) << stop;
  rt::Cpu& c = bench.cpu();
  if (rt::read32(c, kStandInLog) == 0) return {};
  const u32 at = testing::last_logged_entry(c);
  // An entry starts with the number its stub logs under, 1 for the assertion, and the arguments
  // follow at +4, +8 and +12. If the last logged call was another one, the empty result cannot
  // equal the three expected words.
  if (rt::read32(c, at) != 1) return {};
  return {rt::read32(c, at + 4), rt::read32(c, at + 8), rt::read32(c, at + 12)};
}

// The assert and the GObj and joint set-up both functions start with.
void register_model_set_up(testing::LockstepBench& bench) {
  using rt::return_kind::none;
  using rt::return_kind::r3;
  bench.register_port(kAssert, assert_call, none);
  // The stubs that leave an answer in gpr 3 are registered with r3, those without a result with
  // none.
  bench.register_port(0x803901F0, new_gobj, r3);
  bench.register_port(0x80370E44, load_joint, r3);
  bench.register_port(0x80390A70, logged_stand_in<3, 3, false>, none);
  bench.register_port(0x8039069C, logged_stand_in<4, 4, false>, none);
}

// joints lists what successive loads return, with 0 for a failed load, and assertion holds the
// file address, the line and the expression address. A positions value of 0 asks for a null
// position for player 1, not for a null argument.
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
    register_model_set_up(bench);
    using rt::return_kind::none;
    bench.register_port(0x803732E8, logged_stand_in<5, 1, false>, none);
    bench.register_port(0x8016895C, logged_stand_in<6, 3, false>, none);
    bench.register_port(0x8036F8BC, logged_stand_in<7, 1, true>, none);
    bench.register_port(0x80370928, logged_stand_in<8, 1, false>, none);
    bench.register_port(0x8038FD54, logged_stand_in<9, 3, false>, none);
    bench.register_port(0x80179F6C, logged_stand_in<10, 2, false>, none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kMatchEndPtr, kMatch);
    rt::write32(c, kScreenModels, kModels);
    // The models are reached in steps: the screen's pointer leads to kModels, that to a table of
    // four pointers at +0x10, and each of these to a block whose first word is the value to load.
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
    // Positions are 12 bytes apart, so a base of 0xFFFFFFF4 wraps round to address 0 for player 1,
    // the first player with a badge.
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
    // The player records have the same layout as in the match, 168 bytes each from +0x58, but here
    // the match block starts 0x28 into the view.
    rt::write8(c, kView + 0x28 + 0x58 + 168 * i + 0x05, u8(i));
    rt::write32(c, kPanels + 4 * i, kJoints + 0x100 * i);
    rt::write32(c, kJoints + 0x100 * i + 0x28, i == 2 ? 0 : kJoints + 0x1000 + 0x100 * i);
  }
  rt::write8(c, kView, 0x10);
  EXPECT_EQ(asserted(bench, kMoveAside), (std::vector<u32>{0x804D4000, 932, 0x804D4008}));
  // Player 1's inner joint is at kJoints + 0x1100. Its stored -300.0 shows that the move before
  // the stop was carried out.
  EXPECT_EQ(rt::read32(c, kJoints + 0x1100 + 0x38), 0xC3960000u);
}

// root chooses between a loaded root joint and a failed load, and stops chooses between expecting
// the assertion and expecting a clean run. The colours 0x105 and 0xFF lie past and at the limit of
// a byte.
struct MarkCase {
  const char* what;
  bool root;
  u32 children;
  u8 end_reason, team_mode;
  u32 colour;
  bool stops;
};

TEST(ResultsWinnerAssertsLockstep, WinnerMark) {
  const MarkCase cases[] = {
      {"five children", true, 5, 2, 0, 3, false},
      {"four children, a team match", true, 4, 3, 1, 0x105, false},
      {"end reason 7", true, 4, 7, 2, 0xFF, false},
      {"end reason 8", true, 6, 8, 1, 0, false},
      {"three children stop at the fourth", true, 3, 2, 0, 1, true},
      {"no children", true, 0, 2, 0, 1, true},
      {"no root loaded", false, 0, 7, 1, 1, true},
  };
  // The bench is built inside the lambda, so every case starts on fresh memory in each mode.
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const MarkCase& k) {
    testing::LockstepBench bench;
    bench.load(guest_code_results_winner_mark_lockstep());
    bench.register_unit("vantor/gm/gmresult");
    register_model_set_up(bench);
    using rt::return_kind::none;
    using rt::return_kind::r3;
    bench.register_port(0x8000C0E8, logged_stand_in<12, 3, false>, none);
    bench.register_port(0x8036F8BC, logged_stand_in<7, 1, true>, none);
    bench.register_port(0x80176BF0, part, r3);
    bench.register_port(0x80033370, team_of, r3);
    bench.register_port(0x80160854, colour_index, r3);
    bench.register_port(0x8036533C, logged_stand_in<16, 1, true>, none);
    bench.register_port(0x8036530C, logged_stand_in<17, 1, true>, none);
    bench.register_port(0x803630FC, logged_stand_in<18, 1, false>, none);
    bench.register_port(0x8022F3D8, logged_stand_in<19, 3, false>, none);
    bench.register_port(0x8038FD54, logged_stand_in<9, 3, false>, none);
    bench.register_port(kBadges, badges, none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kPool, 0);
    // As floating-point values these are 1.0f and, in the double below, 2 to the power 52, the
    // usual bias when PowerPC code turns an unsigned integer into a float.
    rt::write32(c, kPool + 4, 0x3F800000);
    rt::write64(c, kPool + 8, 0x4330000000000000ull);
    // 0x8046DBE8 + 0x94 is kMatchEndPtr and + 0x14 is kScreenModels, here written as offsets from
    // the block that also holds the two winner bytes.
    rt::write32(c, 0x8046DBE8 + 0x94, kMatch);
    rt::write32(c, 0x8046DBE8 + 0x14, kModels);
    rt::write32(c, kModels, kModels + 0x10);
    rt::write32(c, kModels + 0x10, kModels + 0x100);
    rt::write32(c, kModels + 0x100, 0x80C00000);
    rt::write8(c, 0x804D7849, 0x5D);
    // The two winner bytes differ, so reading one in place of the other changes the slot passed to
    // the logged calls.
    rt::write8(c, 0x8046DBE8 + 0x04, 2);  // winner slot
    rt::write8(c, 0x8046DBE8 + 0x06, 1);  // shown winner
    rt::write8(c, kMatch + 0x04, k.end_reason);
    rt::write8(c, kMatch + 0x06, k.team_mode);
    for (u32 i = 0; i < 4; ++i) {
      rt::write8(c, kMatch + 0x58 + 168 * i, u8(i));
      rt::write8(c, kMatch + 0x58 + 168 * i + 1, u8(0x20 + i));
    }
    rt::write32(c, kAnswer, k.colour);
    // Three links lead from the part: its +0x18 to a first block, that block's +0x08 to a second
    // and the second's +0x14 to a third.
    rt::write32(c, kPart + 0x18, kPart + 0x100);
    rt::write32(c, kPart + 0x108, kPart + 0x200);
    rt::write32(c, kPart + 0x214, kPart + 0x300);
    const u32 root = kJoints + 0x4000;
    rt::write32(c, kLoaded, k.root ? root : 0);
    // The first child hangs at +0x10 and each next sibling at +0x08, ending in 0. With three
    // children the chain is root + 0x100, + 0x200, + 0x300, so the search for a fourth finds null.
    rt::write32(c, root + 0x10, k.children ? root + 0x100 : 0);
    for (u32 n = 0; n < k.children; ++n) {
      const u32 j = root + 0x100 * (n + 1);
      rt::write32(c, j + 0x08, n + 1 < k.children ? j + 0x100 : 0);
      for (u32 w = 0; w < 3; ++w) rt::write32(c, j + 0x38 + 4 * w, 0x41000000 + 0x100 * n + w);
    }
    if (k.stops) {
      EXPECT_EQ(asserted(bench, kMark), (std::vector<u32>{0x804D3FB4, 979, 0x804D3FBC}));
    } else {
      std::map<u32, u64> checked;
      testing::expect_clean_check(bench, checked, k.what, kMark, {});
    }
  });
}

}  // namespace
}  // namespace korv::game::results_winner_asserts_lockstep
