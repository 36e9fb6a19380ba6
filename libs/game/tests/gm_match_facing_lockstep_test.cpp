// The open start facings of a match in lockstep with guest code written from
// their steps, in both floating-point modes: free-for-all and team matches,
// spawn points from the cues, facings already set, unordered spawn x, ties,
// the thresholds and the opponent's own facing, and the caller's f26 that
// the first candidate keeps.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "gm_match_player_standins.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope, outside the test's namespace, so that the name refers to the global
// function that supplies the guest code.
const korv::testing::GuestCode& guest_code_gm_match_facing_lockstep();

namespace korv::game::gm_match_facing_lockstep {
namespace {

constexpr u32 kFacings = 0x8016DEEC, C = 0x8046B6A0;
constexpr u32 kZ = 0x804DA2C8, kP = 0x804DA2AC, kN = 0x804DA2D8, kTL = 0x804DA2DC, kTH = 0x804DA2E0;
using namespace gm_match_player_standins;

// All five are exact in single precision and differ from one another. The thresholds are not
// mirror images, so a port that used one for both sides, or swapped them, would disagree with the
// guest code.
constexpr f32 Z = 0.25f, P = 1.5f, N = -1.5f, TL = -30.0f, TH = 42.0f;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct Case {
  std::string what;
  u8 team_mode;
  std::vector<u32> types;    // slot types 0..5
  std::vector<f32> xs;       // spawn x of points 0..5
  std::vector<f32> facings;  // start facings 0..5
  std::vector<u32> teams;
  std::vector<i8> points;    // cue spawn points 0..5
  // The value the caller has in f26 on entry. It is an input here, because the first candidate can
  // leave it in place as the result.
  f64 f26;
};

// Slots 0 to 3 are occupied and 4 and 5 are empty, type 3.
const std::vector<u32> kFour{0, 1, 0, 1, 3, 3};
const std::vector<f32> kOpen(6, Z);
// A point of -1 makes the slot use its own number as its spawn point.
const std::vector<i8> kOwn(6, -1);

std::vector<Case> cases() {
  // Most rows vary one condition. At the thresholds, slot 0 stands at 0 and sees the others at
  // exactly 42 and -30. The tiny values include singles below the normal range, and the huge ones
  // differ by 6e38, which overflows a single. In the tie, all three opponents are 10 away from
  // slot 0.
  std::vector<Case> out = {
      {"four open facings", 0, kFour, {-50, 10, 60, -5, 0, 0}, kOpen, {0, 0, 0, 0, 0, 0}, kOwn, 0.0},
      {"first candidate keeps a huge f26", 0, kFour, {-50, 10, 60, -5, 0, 0}, kOpen, {0, 0, 0, 0, 0, 0}, kOwn, 1e30},
      {"first candidate keeps a NaN f26", 0, kFour, {-50, 10, 60, -5, 0, 0}, kOpen, {0, 0, 0, 0, 0, 0}, kOwn,
       std::numeric_limits<f64>::quiet_NaN()},
      {"f26 not a single", 0, kFour, {-50, 10, 60, -5, 0, 0}, kOpen, {0, 0, 0, 0, 0, 0}, kOwn, 1.0000000001},
      {"lone player", 0, {3, 3, 0, 3, 3, 3}, {1, 2, 3, 4, 5, 6}, kOpen, {0, 0, 0, 0, 0, 0}, kOwn, 0.0},
      {"set facings stay", 0, kFour, {-50, 10, 60, -5, 0, 0}, {P, Z, N, 0.3f, Z, Z}, {0, 0, 0, 0, 0, 0}, kOwn, 0.0},
      {"teams pass over mates", 1, {0, 0, 1, 1, 1, 0}, {-50, 10, 60, -5, 30, 90}, kOpen, {1, 1, 2, 1, 2, 1}, kOwn,
       -3.0},
      {"only mates left", 1, {0, 1, 3, 3, 3, 3}, {-50, 10, 60, -5, 30, 90}, kOpen, {2, 2, 0, 0, 0, 0}, kOwn, 0.0},
      {"team mode 2 counts no teams", 2, {0, 1, 3, 3, 3, 3}, {-50, 10, 60, -5, 30, 90}, kOpen, {2, 2, 0, 0, 0, 0},
       kOwn, 0.0},
      {"inside the thresholds, opponent facing P", 0, {0, 1, 3, 3, 3, 3}, {5, 20, 0, 0, 0, 0}, {Z, P, Z, Z, Z, Z},
       {0, 0, 0, 0, 0, 0}, kOwn, 0.0},
      {"inside the thresholds, opponent facing N", 0, {0, 1, 3, 3, 3, 3}, {5, 20, 0, 0, 0, 0}, {Z, N, Z, Z, Z, Z},
       {0, 0, 0, 0, 0, 0}, kOwn, 0.0},
      {"inside the thresholds, opponent facing neither", 0, {0, 1, 3, 3, 3, 3}, {5, 20, 0, 0, 0, 0},
       {Z, 0.75f, Z, Z, Z, Z}, {0, 0, 0, 0, 0, 0}, kOwn, 0.0},
      {"at the thresholds", 0, {0, 1, 1, 3, 3, 3}, {0, 42, -30, 0, 0, 0}, kOpen, {0, 0, 0, 0, 0, 0}, kOwn, -1.0},
      {"unordered spawn x", 0, {0, 1, 0, 3, 3, 3}, {kNaN, 10, -20, 0, 0, 0}, kOpen, {0, 0, 0, 0, 0, 0}, kOwn, 0.0},
      {"NaN facing is not open", 0, {0, 1, 3, 3, 3, 3}, {5, 20, 0, 0, 0, 0}, {kNaN, Z, Z, Z, Z, Z},
       {0, 0, 0, 0, 0, 0}, kOwn, 0.0},
      {"equal distances tie", 0, {0, 1, 1, 1, 3, 3}, {0, -10, 10, -10, 0, 0}, kOpen, {0, 0, 0, 0, 0, 0}, kOwn, -5.0},
      {"spawn points from the cues", 0, {0, 1, 0, 1, 0, 1}, {-60, -20, 0, 20, 60, 100}, kOpen, {0, 0, 0, 0, 0, 0},
       {5, -1, 0, 3, 1, -1}, 0.0},
      {"tiny differences", 0, {0, 1, 0, 3, 3, 3}, {1e-38f, -1e-38f, 3e-39f, 0, 0, 0}, kOpen, {0, 0, 0, 0, 0, 0}, kOwn,
       0.0},
      {"huge differences", 0, {0, 1, 0, 3, 3, 3}, {3e38f, -3e38f, 1e38f, 0, 0, 0}, kOpen, {0, 0, 0, 0, 0, 0}, kOwn,
       0.0},
  };
  // A sweep of scattered matches.
  u32 seed = 0x1234567;
  // The generator wraps at 32 bits and starts from a fixed seed, so the sweep is the same on each
  // run. An extra draw anywhere shifts all the cases after it.
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (u32 n = 0; n < 24; ++n) {
    // Braced initialisers are evaluated from left to right, which fixes the order of the two
    // draws: first the team mode, then f26 as a whole number from -100 to 99.
    Case c{fmt::format("scattered {}", n), u8(next() % 3 == 0), {}, {}, {}, {}, {}, f64(i32(next() % 200) - 100)};
    for (u32 i = 0; i < 6; ++i) {
      c.types.push_back(next() % 4 == 0 ? 3 : next() % 2);
      // Gives -62.5 to 62.4375 in steps of 1/16, exact in a single and wide enough to fall on both
      // sides of the thresholds.
      c.xs.push_back(f32(i32(next() % 2000) - 1000) / 16.0f);
      c.facings.push_back(next() % 5 == 0 ? P : Z);
      c.teams.push_back(next() % 3);
      c.points.push_back(next() % 3 == 0 ? i8(next() % 6) : i8(-1));
    }
    out.push_back(c);
  }
  return out;
}

TEST(GmMatchFacingLockstep, OpenFacingsInBothModes) {
  const std::vector<Case> all = cases();
  // Each case builds its own bench, so no register or memory carries over from one case or
  // floating-point mode to the next.
  both_fp_modes::for_cases_in_both_fp_modes(all, [](const Case& c) {
    testing::LockstepBench b;
    b.load(guest_code_gm_match_facing_lockstep());
    b.register_unit("vantor/gm/gmvs");
    b.register_port(kSlotTypeFn, slot_type, rt::return_kind::r3);
    b.register_port(kSpawnFn, spawn, rt::return_kind::none);
    b.register_port(kGetFacingFn, get_facing, rt::return_kind::f1);
    b.register_port(kGetTeamFn, team, rt::return_kind::r3);
    b.register_port(kSetFacingFn, set_facing, rt::return_kind::none);
    rt::Cpu& cpu = b.cpu();
    for (const auto& [a, v] : std::map<u32, f32>{{kZ, Z}, {kP, P}, {kN, N}, {kTL, TL}, {kTH, TH}})
      rt::write32(cpu, a, std::bit_cast<u32>(v));
    rt::write8(cpu, C + 0x24D0, c.team_mode);
    for (u32 i = 0; i < 6; ++i) {
      rt::write32(cpu, kTypes + 4 * i, c.types[i]);
      rt::write32(cpu, kXs + 4 * i, std::bit_cast<u32>(c.xs[i]));
      rt::write32(cpu, kFacingTable + 4 * i, std::bit_cast<u32>(c.facings[i]));
      rt::write32(cpu, kTeams + 4 * i, c.teams[i]);
      // The cast stores -1 as 0xFF, in the byte at +3 of the slot's 14-byte record.
      rt::write8(cpu, C + 0x38 + 14 * i + 3, u8(c.points[i]));
    }
    // Each saved register gets its own value, r14 for example 0xE03, so one that is restored
    // wrongly or from another's place can be told apart.
    for (u32 r = 14; r < 32; ++r) cpu.regs.gpr[r] = 0x100 * r + 3;
    for (u32 r = 0; r < 32; ++r) cpu.regs.fpr[r] = {f64(r) * 0.5 - 3.0, f64(r)};
    // This has to follow the loop, which would otherwise leave 10.0 in f26.
    cpu.regs.fpr[26] = {c.f26, 2.0};
    cpu.regs.cr = 0x24000000;
    const testing::CheckResult r = b.check(kFacings);
    // One comparison must have taken place; without this, an empty mismatch list could also mean
    // that nothing was compared.
    EXPECT_EQ(r.checks, 1u);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << ::testing::PrintToString(r.mismatches);
  });
}

}  // namespace
}  // namespace korv::game::gm_match_facing_lockstep
