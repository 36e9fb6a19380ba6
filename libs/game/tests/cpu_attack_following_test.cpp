// The CPU attack unit's target-following scripts: the follow phase machine
// with its two-bit field among other set bits, the aim scripts with and
// without a target, and the shared-island script with its island look-ups,
// end distances at their bounds and the drop of the target.
#include <gtest/gtest.h>

#include <limits>

#include "cpu_attack_test_fixture.h"

namespace korv::game::cpu_attack_following {
namespace {

using cpu_attack_testing::CpuAttackTest;

// Byte offsets from the fighter's base. When a script gives up, the word at kFallback ends up in
// kMode and kTarget is zeroed where the script drops its target. kFlags is a single byte that
// carries the phase in bits 3 and 4.
constexpr u32 kMode = CpuAttackTest::kFp + 0x1AA0, kFallback = CpuAttackTest::kFp + 0x1AA4,
              kTarget = CpuAttackTest::kFp + 0x1ACC, kFlags = CpuAttackTest::kFp + 0x1B80;

struct CpuFollowing : CpuAttackTest {
  // The value is distinctive so that a kMode of 0x00C0FFEE can only have come from the fallback
  // word. The cases do not set it again after fresh(), so they depend on it surviving that call.
  CpuFollowing() { f.set_u32(kFallback, 0x00C0FFEE); }
  // Counts stores, not changes: two writes of the same value to one address give 2, which the
  // final memory content could not show.
  u32 stores_to(const mem::WriteLog& log, u32 addr) {
    u32 n = 0;
    for (const auto& e : log) n += e.addr == addr;
    return n;
  }
};

TEST_F(CpuFollowing, PhaseMachine) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u32 target;
    u32 phase;
    u32 airborne;
    f32 vy;
    f32 target_y;
    u32 phase_after;
    bool falls_back;
    std::vector<u8> bytes;
  };
  // Phases 1 and 2 jump and move on to phase 3. In phase 3 a rising fighter (vy above 0) steers
  // even with the target below it. Otherwise it jumps again if the target is higher, and gives up
  // if not. A NaN speed counts as not rising and a NaN target height as not higher. Phase 3 goes
  // on only with an airborne word of exactly 1, so 2 gives up just as 0 does.
  const Case cases[] = {
      {kTp, 1, 0, 0.0f, 0.0f, 3, false, {kJumpAMark}},
      {kTp, 2, 1, 0.0f, 0.0f, 3, false, {kJumpBMark}},
      {kTp, 3, 1, 0.5f, -9.0f, 3, false, {0x81, 0x00, 0x95, 0x7F, 0x7F}},
      {kTp, 3, 1, 0.0f, 1.0f, 3, false, {kJumpAMark}},
      {kTp, 3, 1, nan, 1.0f, 3, false, {kJumpAMark}},
      {kTp, 3, 1, -0.5f, 1.0f, 3, false, {kJumpAMark}},
      {kTp, 3, 1, 0.0f, 0.0f, 0, true, {0x7F}},
      {kTp, 3, 1, 0.0f, nan, 0, true, {0x7F}},
      {kTp, 3, 0, 0.5f, 1.0f, 0, true, {0x7F}},
      {kTp, 3, 2, 0.5f, 1.0f, 0, true, {0x7F}},
      {kTp, 0, 1, 0.5f, 1.0f, 0, true, {0x7F}},
  };
  for (const Case& c : cases) {
    fresh();
    f.set_u32(kMode, 0);
    f.set_u32(kTarget, c.target);
    // 0xE7 sets every bit outside the phase field, so phase 3 gives 0xFF and phase 0 gives 0xE7.
    // The check after the call then also fails if the script disturbs one of the six other bits.
    f.set_u8(kFlags, u8(0xE7 | (c.phase << 3)));
    f.set_u32(kFp + 0xE0, c.airborne);
    f.set_f32(kFp + 0xCC, c.vy);
    f.set_f32(kFp + 0xB4, 0.0f);
    f.set_f32(kTp + 0xB4, c.target_y);
    call(kFollowPhase);
    EXPECT_EQ(byte(kFlags), u8(0xE7 | (c.phase_after << 3))) << c.phase << " " << c.airborne << " " << c.vy;
    EXPECT_EQ(word(kMode), c.falls_back ? 0x00C0FFEEu : 0u) << c.phase << " " << c.airborne << " " << c.vy;
    EXPECT_EQ(appended(), c.bytes) << c.phase << " " << c.airborne << " " << c.vy << " " << c.target_y;
    for (const u32 jump : {kJumpA, kJumpB})
      for (const auto& call : f.calls_to(jump)) EXPECT_EQ(call.arg(3), kFp);
  }
}

// With no target the give-up path runs twice in one call whatever the phase: two stores to kMode
// and two end bytes. Speed and airborne state are set as for a rising fighter, so nothing but the
// missing target can cause it.
TEST_F(CpuFollowing, PhaseMachineWithoutTargetFallsBackTwice) {
  for (const u32 phase : {0u, 1u, 2u, 3u}) {
    fresh();
    f.set_u32(kMode, 0);
    f.set_u32(kTarget, 0);
    f.set_u8(kFlags, u8(0xE7 | (phase << 3)));
    f.set_u32(kFp + 0xE0, 1);
    f.set_f32(kFp + 0xCC, 1.0f);
    // f.call is used directly because its write log is needed, so the fighter pointer has to be
    // put into r3 by hand.
    cpu().regs.gpr[3] = kFp;
    const auto log = f.call(kFollowPhase);
    EXPECT_EQ(stores_to(log, kMode), 2u) << phase;
    EXPECT_EQ(word(kMode), 0x00C0FFEEu);
    EXPECT_EQ(byte(kFlags), 0xE7u) << phase;
    EXPECT_EQ(appended(), (std::vector<u8>{0x7F, 0x7F})) << phase;
    EXPECT_EQ(count(kJumpA) + count(kJumpB), 0u);
  }
}

TEST_F(CpuFollowing, AimUnlessLevel) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 own_y, target_y;
    bool level;
  };
  // The tests here that check call sites call this first; those that compare only bytes and counts
  // do without it.
  record_writers();
  for (const Case c : {Case{0.0f, 24.0f, true},
                       {0.0f, 25.0f, false},
                       {0.0f, -25.0f, false},
                       {0.0f, -24.5f, true},
                       {10.0f, 10.0f, true},
                       {0.0f, nan, false},
                       {-30.0f, -5.5f, true}}) {
    fresh();
    f.set_u32(kMode, 0);
    f.set_u32(kTarget, kTp);
    f.set_f32(kFp + 0xB4, c.own_y);
    f.set_f32(kTp + 0xB4, c.target_y);
    call(kAimUnlessLevel);
    if (c.level) {
      // Only the first two bytes come from the script's own byte writer; the third is added by the
      // kEnd call that goes with dropping the target.
      EXPECT_EQ(appended(), (std::vector<u8>{0x04, 0x7F, 0x7F})) << c.own_y << " " << c.target_y;
      // The B release first, the end byte second; the drop from its second site.
      EXPECT_EQ(sites(kAimUnlessLevel, kAppend1), (std::vector<u32>{0, 1}));
      EXPECT_EQ(sites(kAimUnlessLevel, kEnd), (std::vector<u32>{1}));
      EXPECT_EQ(word(kTarget), 0u);
      EXPECT_EQ(word(kMode), 0x00C0FFEEu);
      EXPECT_EQ(count(kEnd), 1u);
    } else {
      EXPECT_EQ(appended(), (std::vector<u8>{0x94, 0x7F, 0x7F})) << c.own_y << " " << c.target_y;
      // The end byte after the aim is the third byte append of the steps.
      EXPECT_EQ(sites(kAimUnlessLevel, kAppend2), (std::vector<u32>{0}));
      EXPECT_EQ(sites(kAimUnlessLevel, kAppend1), (std::vector<u32>{2}));
      EXPECT_EQ(word(kTarget), kTp);
      EXPECT_EQ(word(kMode), 0u);
      EXPECT_EQ(count(kEnd), 0u);
    }
  }
  // The target is tested before any height is compared, so a missing one gives just the end byte,
  // through the first kEnd site instead of the second.
  fresh();
  f.set_u32(kTarget, 0);
  call(kAimUnlessLevel);
  EXPECT_EQ(appended(), (std::vector<u8>{0x7F}));
  EXPECT_EQ(word(kMode), 0x00C0FFEEu);
  ASSERT_EQ(count(kEnd), 1u);
  EXPECT_EQ(f.calls_to(kEnd)[0].arg(3), kFp);
  EXPECT_EQ(sites(kAimUnlessLevel, kEnd), (std::vector<u32>{0}));
}

// This script makes the same aim as the one above but has no level test, so no heights are set.
// Only a missing target makes it give up.
TEST_F(CpuFollowing, Aim) {
  f.set_u32(kTarget, kTp);
  call(kAim);
  EXPECT_EQ(appended(), (std::vector<u8>{0x94, 0x7F, 0x7F}));
  EXPECT_EQ(word(kMode), 0u);
  EXPECT_EQ(count(kEnd), 0u);
  fresh();
  f.set_u32(kTarget, 0);
  call(kAim);
  EXPECT_EQ(appended(), (std::vector<u8>{0x7F}));
  EXPECT_EQ(word(kMode), 0x00C0FFEEu);
  EXPECT_EQ(count(kEnd), 1u);
}

TEST_F(CpuFollowing, SharedIsland) {
  constexpr u32 kOwnIsland = 0x80530000, kOtherIsland = 0x80530100;
  // The look-up's result is read as an island with its left end's x at 0x8 and its right end's x
  // at 0x14, here -50 and 100.
  f.set_f32(kOwnIsland + 0x8, -50.0f);
  f.set_f32(kOwnIsland + 0x14, 100.0f);
  const std::vector<u8> b_press{0x04, 0x8E, 0x01, 0x03, 0x8E, 0x05, 0x04, 0x8E, 0x01, 0x7F};
  struct Case {
    u32 target;
    u32 own_island, target_island;
    f32 x;
    std::vector<u8> bytes;
    u32 island_calls;
    // The writers' sites: away from the right end first, then from the left
    // end or across, then the B presses.
    std::vector<u32> pairs, singles;
  };
  const std::vector<u32> b_pairs = {5, 6, 7}, b_singles = {2, 3, 4, 5};
  // Five units from an end counts as near on both sides of it (95 and 105, -45 and -55), ten units
  // does not (90 and -40). The own island is looked up first: if it is 0, or there is no target,
  // the second look-up is skipped, hence one call in the last two rows.
  const Case cases[] = {
      {kTp, kOwnIsland, kOwnIsland, 95.0f, {0x81, 0x00, 0x80, 0x81, 0x7F}, 2, {0, 1}, {0}},
      {kTp, kOwnIsland, kOwnIsland, 105.0f, {0x81, 0x00, 0x80, 0x81, 0x7F}, 2, {0, 1}, {0}},
      {kTp, kOwnIsland, kOwnIsland, 90.0f, {0x81, 0x00, 0x95, 0x7F, 0x7F}, 2, {2, 4}, {1}},
      {kTp, kOwnIsland, kOwnIsland, -45.0f, {0x81, 0x00, 0x80, 0x7F, 0x7F}, 2, {2, 3}, {1}},
      {kTp, kOwnIsland, kOwnIsland, -55.0f, {0x81, 0x00, 0x80, 0x7F, 0x7F}, 2, {2, 3}, {1}},
      {kTp, kOwnIsland, kOwnIsland, -40.0f, {0x81, 0x00, 0x95, 0x7F, 0x7F}, 2, {2, 4}, {1}},
      {kTp, kOwnIsland, kOtherIsland, 0.0f, b_press, 2, b_pairs, b_singles},
      {kTp, kOwnIsland, 0, 0.0f, b_press, 2, b_pairs, b_singles},
      {kTp, 0, 0, 0.0f, b_press, 1, b_pairs, b_singles},
      {0, kOwnIsland, kOwnIsland, 0.0f, b_press, 1, b_pairs, b_singles},
  };
  record_writers();
  for (const Case& c : cases) {
    fresh();
    f.set_u32(kMode, 0);
    f.set_u32(kTarget, c.target);
    f.set_f32(kFp + 0xB0, c.x);
    // One callee serves both look-ups, so the answer is picked by the position pointer in r3. The
    // lambda holds c by reference, which works because the cases array outlives the call.
    effect[kIsland] = [&c](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = cpu.regs.gpr[3] == kFp + 0xB0 ? c.own_island : c.target_island;
    };
    call(kSharedIsland);
    EXPECT_EQ(appended(), c.bytes) << c.x << " " << c.target_island;
    EXPECT_EQ(sites(kSharedIsland, kAppend2), c.pairs) << c.x << " " << c.target_island;
    EXPECT_EQ(sites(kSharedIsland, kAppend1), c.singles) << c.x << " " << c.target_island;
    const auto islands = f.calls_to(kIsland);
    ASSERT_EQ(islands.size(), c.island_calls) << c.x;
    EXPECT_EQ(islands[0].arg(3), kFp + 0xB0);
    EXPECT_EQ(islands[0].farg(1), -100.0);
    if (islands.size() > 1) {
      EXPECT_EQ(sites(kSharedIsland, kIsland), (std::vector<u32>{0, 1}));
      EXPECT_EQ(islands[1].arg(3), kTp + 0xB0);
      EXPECT_EQ(islands[1].farg(1), -100.0);
    }
    // The B presses and the drop of the target belong together, so the byte list also tells which
    // end state to expect. The script drops the target itself, without kEnd.
    const bool dropped = c.bytes == b_press;
    EXPECT_EQ(word(kTarget), dropped ? 0u : c.target);
    EXPECT_EQ(word(kMode), dropped ? 0x00C0FFEEu : 0u);
    EXPECT_EQ(count(kEnd), 0u);
  }
}

}  // namespace
}  // namespace korv::game::cpu_attack_following
