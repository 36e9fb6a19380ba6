// The partner mode's recorder, replayer and compatibility check in lockstep
// with guest code written from their steps, in both floating-point modes:
// stick values on both sides of the zero constant, on it, NaN and beyond the
// integer range, triggers cut to a byte, the ring's wrap; the replay, the
// pull in double precision and the mirrored special state; leader states at the ends
// of every excluded range, held item kinds around the excluded ones, the
// falling test with NaN heights and the follower states.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the recorder, the replayer and the compatibility check at their guest addresses over tables
// of cases, in both floating-point modes. The fixture prepares one bench with the constants, an
// item object and replacements for the two calls the replayer makes. Each test's lambda then
// writes one case into the leader, the follower and, where needed, the ring entry or the item, and
// hands the entry address with its arguments to expect_clean_check. The bench is shared by all
// cases of a test, so the lambda has to rewrite every field that its table varies.
const korv::testing::GuestCode& guest_code_cpu_partner_lockstep();

namespace korv::game::cpu_partner_lockstep_test {
namespace {

constexpr u32 kRecorder = 0x800B0918, kReplayer = 0x800B0AF4, kCompatible = 0x800B0CA8;
// kLeaderAnswer lies just past the two doubles at kPool, which take up 16 bytes; a third double
// there would overwrite it.
constexpr u32 kLeaderOf = 0x800A589C, kSpecialLw = 0x80122904, kPool = 0x80B80000, kLeaderAnswer = 0x80B80010;
constexpr u32 kLeader = 0x80A00000, kFollower = 0x80A10000, kItemGObj = 0x80A20000, kItem = 0x80A21000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The answer is read from guest memory, so a case picks its leader by writing one word instead of
// registering the port again. Zero stands for no leader.
void leader_of(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kLeaderAnswer); }
void nothing(rt::Cpu&) {}

struct CpuPartnerLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CpuPartnerLockstep() {
    bench.load(guest_code_cpu_partner_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    // The recorder compares a stick axis with the first value, then scales it by the second, or by
    // the third if it is below: 0.5 gives 80 x 0.5 = 40, -0.5 gives 81 x -0.5 = -40.5, cut to -40.
    single(0x804D87D8, 0.0f);
    single(0x804D888C, 80.0f);
    single(0x804D89A8, 81.0f);
    word(kItemGObj + 0x2C, kItem);
    bench.register_port(kLeaderOf, leader_of, rt::return_kind::r3);
    bench.register_port(kSpecialLw, nothing, rt::return_kind::none);
    // The weights of the pull, held as doubles: the new position is 0.95 of the follower's own
    // plus 0.05 of the recorded one.
    rt::write64(bench.cpu(), kPool, std::bit_cast<u64>(0.05));
    rt::write64(bench.cpu(), kPool + 8, std::bit_cast<u64>(0.95));
  }
  void word(u32 addr, u32 v) { rt::write32(bench.cpu(), addr, v); }
  void single(u32 addr, f32 v) { word(addr, std::bit_cast<u32>(v)); }
};

TEST_F(CpuPartnerLockstep, RecorderScalesCutsAndWraps) {
  struct Case {
    std::string what;
    f32 x, y, cx, cy, trigger;
    u32 written;  // the write pointer's entry before the call
  };
  // Entry 29 is the last of 30, so that case takes the write pointer back to entry 0, while 28
  // stops just short of the wrap. The trigger keeps the low byte of its integer part: 511.9
  // becomes 511, stored as 0xFF.
  const std::vector<Case> cases = {
      {"halves", 0.5f, -0.5f, 1.0f, -1.0f, 200.7f, 5},
      {"on zero and below", 0.0f, -0.0f, -1e-30f, 1e-30f, 0.0f, 6},
      {"NaN axes", kNaN, -kNaN, kNaN, 0.25f, kNaN, 28},
      {"beyond the range", 1e10f, -1e10f, 3.3f, -3.3f, 1e10f, 29},
      {"trigger above a byte", -0.7f, 0.7f, 0.3f, -0.3f, 511.9f, 12},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    single(kLeader + 0x620, c.x);
    single(kLeader + 0x624, c.y);
    single(kLeader + 0x638, c.cx);
    single(kLeader + 0x63C, c.cy);
    single(kLeader + 0x650, c.trigger);
    word(kLeader + 0x65C, 0x00001F20);
    single(kLeader + 0xB0, -12.5f);
    single(kLeader + 0xB4, kNaN);
    single(kLeader + 0xB8, 3.0f);
    single(kLeader + 0x2C, -1.0f);
    word(kFollower + 0x1ECC, kFollower + 0x1B84 + 28 * c.written);
    // The read pointer trails the write pointer by five entries, counted round the ring: 5 puts it
    // at entry 0, 28 at entry 23. Adding 25 rather than subtracting 5 keeps the unsigned value
    // from running below zero.
    word(kFollower + 0x1ED0, kFollower + 0x1B84 + 28 * ((c.written + 25) % 30));
    testing::expect_clean_check(bench, checked, c.what, kRecorder, {kLeader, kFollower});
  });
}

TEST_F(CpuPartnerLockstep, ReplayerCopiesPullsOrMirrors) {
  struct Case {
    std::string what;
    u32 leader;
    u8 in_step, flags;
    u32 state, leader_state;
    f32 x, recorded_x, y, recorded_y;
  };
  // The "pull" row needs the final rounding to a float: 0.95 x 0.1 + 0.05 x 1e7 is 500000.095, but
  // floats of that size are 0.03125 apart. The row for state 357 adds subnormal values and heights
  // near the top of the float range.
  const std::vector<Case> cases = {
      {"no leader", 0, 1, 0x10, 0, 357, 1.0f, 2.0f, 3.0f, 4.0f},
      {"not in step", kLeader, 0, 0x10, 0, 357, 1.0f, 2.0f, 3.0f, 4.0f},
      {"mirrored", kLeader, 1, 0x10, 340, 357, 1.0f, 2.0f, 3.0f, 4.0f},
      {"state 341 replays", kLeader, 1, 0x10, 341, 357, 1.0f, 2.0f, 3.0f, 4.0f},
      {"state 152 replays", kLeader, 1, 0x10, 152, 357, 1.0f, 2.0f, 3.0f, 4.0f},
      {"no pull", kLeader, 1, 0x00, 0, 0, 1.0f, 2.0f, 3.0f, 4.0f},
      {"pull", kLeader, 1, 0x10, 0, 0, 0.1f, 1e7f, -33.3f, 7.77f},
      {"pull keeps the facing in 357", kLeader, 1, 0x10, 357, 0, 1e-40f, -1e-40f, 3e38f, 3e38f},
      {"pull of NaN", kLeader, 1, 0x10, 358, 0, kNaN, 1.0f, 1.0f, -kNaN},
  };
  const u32 entry = kFollower + 0x1B84 + 28 * 3;
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    word(kLeaderAnswer, c.leader);
    word(kFollower, 0x80A30000);
    word(kFollower + 0x1ED0, entry);
    word(entry, 0x00000C10);
    // Every stick and trigger byte gets its own value, 0x84 to 0x89, so that two swapped bytes
    // would show.
    for (u32 i = 4; i < 10; ++i) rt::write8(bench.cpu(), entry + i, u8(0x80 + i));
    single(entry + 0x0C, c.recorded_x);
    single(entry + 0x10, c.recorded_y);
    single(entry + 0x18, -1.0f);
    rt::write8(bench.cpu(), kFollower + 0x1B82, c.in_step);
    rt::write8(bench.cpu(), kFollower + 0x2225, c.flags);
    word(kFollower + 0x10, c.state);
    word(kLeader + 0x10, c.leader_state);
    single(kLeader + 0x2C, 1.0f);
    single(kFollower + 0x2C, 1.0f);
    single(kFollower + 0xB0, c.x);
    single(kFollower + 0xB4, c.y);
    testing::expect_clean_check(bench, checked, c.what, kReplayer, {kFollower});
  });
}

// Leader state 0, follower state 40, no held item and no flag make an accepted pair. Each group of
// rows departs from that pair under one rule, so a mismatch points to the rule concerned.
TEST_F(CpuPartnerLockstep, CompatibilityOverStatesItemsAndTheFall) {
  struct Case {
    std::string what;
    u32 leader_state, follower_state, held, kind, leader_air, follower_air;
    f32 leader_y, follower_y, fall;
    u8 flags;
  };
  std::vector<Case> cases;
  // The excluded states stand beside their accepted neighbours: 265 and 271 enclose 266 to 270,
  // and 144 and 148 enclose 145 to 147.
  for (const u32 s : {252u, 253u, 254u, 223u, 224u, 227u, 265u, 266u, 270u, 271u, 244u, 245u, 246u, 247u, 287u, 288u,
                      289u, 290u, 11u, 12u, 13u, 14u, 304u, 305u, 306u, 307u, 144u, 145u, 147u, 148u})
    cases.push_back({"leader state " + std::to_string(s), s, 40, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0});
  for (const u32 k : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 0xFFFFFFFFu})
    cases.push_back({"held kind " + std::to_string(k), 0, 40, kItemGObj, k, 0, 0, 0.0f, 0.0f, 0.0f, 0});
  for (const u32 t : {38u, 39u, 40u, 41u, 42u, 43u, 44u, 69u, 70u, 74u, 75u})
    cases.push_back({"follower state " + std::to_string(t), 0, t, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0});
  cases.push_back({"any state with the flag", 0, 100, 0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0x10});
  // The fall rule refuses a follower that is airborne, lower than a grounded leader and moving
  // down. A NaN makes its comparison false, so the rule then does not apply.
  cases.push_back({"falling beneath", 0, 40, 0, 0, 0, 1, 5.0f, 1.0f, -2.0f, 0});
  cases.push_back({"rising beneath", 0, 40, 0, 0, 0, 1, 5.0f, 1.0f, 2.0f, 0});
  cases.push_back({"NaN leader height", 0, 40, 0, 0, 0, 1, kNaN, 1.0f, -2.0f, 0});
  cases.push_back({"NaN fall", 0, 40, 0, 0, 0, 1, 5.0f, 1.0f, kNaN, 0});
  cases.push_back({"leader airborne", 0, 40, 0, 0, 1, 1, 5.0f, 1.0f, -2.0f, 0});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    word(kLeader + 0x10, c.leader_state);
    word(kFollower + 0x10, c.follower_state);
    word(kFollower + 0x1974, c.held);
    word(kItem + 0x10, c.kind);
    word(kLeader + 0xE0, c.leader_air);
    word(kFollower + 0xE0, c.follower_air);
    single(kLeader + 0xB4, c.leader_y);
    single(kFollower + 0xB4, c.follower_y);
    single(kFollower + 0xCC, c.fall);
    rt::write8(bench.cpu(), kFollower + 0x2225, c.flags);
    testing::expect_clean_check(bench, checked, c.what, kCompatible, {kFollower, kLeader});
  });
}

}  // namespace
}  // namespace korv::game::cpu_partner_lockstep_test
