// The round banner's proc and a match-up column's computer-level marker in
// lockstep against guest code written from their steps, in both
// floating-point modes: the banner's countdown, state step and hiding of an
// unchanged round; the marker's column x for each player count and its
// hiding by controller kind and a missing controller.
#include <gtest/gtest.h>

#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Each test writes one case into guest memory and has the bench check one proc on the object at
// kGobj. The proc's callees are replaced by instances of logged, which append their arguments to a
// log in guest memory and then overwrite the registers a call may destroy. A case has to begin
// with prepare, which empties that log, sets the state word and gives the preserved registers
// known values.
const korv::testing::GuestCode& guest_code_gm_tou_bracket_banner_lockstep();

namespace korv::game::gm_tou_bracket_banner_lockstep_test {
namespace gm_tou_bracket_banner_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kBanner = 0x80196EEC, kLevelMarker = 0x80197E18;
constexpr u32 kData = 0x8018F634, kUserData = 0x8018F62C, kPlace = 0x8018FDC4;
constexpr u32 kHide = 0x80371D9C, kShow = 0x80371F9C, kAnim = 0x80370928;
constexpr u32 kTd = 0x804771C4, kBs = 0x804799D8, kPads = 0x804C1FAC;
constexpr u32 kGobj = 0x80A00000, kJoint = 0x80A00100;
constexpr u32 kLog = 0x80A20000;  // count, then 16 bytes per call

template <u32 Target>
void logged(rt::Cpu& c) {
  const u32 n = rt::read32(c, kLog);
  // The count word comes first, so call 0 is logged at kLog + 4 and call 2 at kLog + 36.
  const u32 e = kLog + 4 + 16 * n;
  rt::write32(c, e, Target);
  rt::write32(c, e + 4, c.regs.gpr[3]);
  if (Target == kHide || Target == kShow) rt::write32(c, e + 12, c.regs.gpr[4]);
  if (Target == kPlace) rt::write32(c, e + 8, ppc::stfs_bits(c.regs.fpr[1].ps0));
  // One word is left for two coordinates, so the second and third share it as the exclusive or of
  // their single-precision bits. A change in one of them alone still changes the word.
  if (Target == kPlace) rt::write32(c, e + 12, ppc::stfs_bits(c.regs.fpr[2].ps0) ^ ppc::stfs_bits(c.regs.fpr[3].ps0));
  rt::write32(c, kLog, n + 1);
  // User data is read through the object address that r3 still holds. A call without a result
  // leaves 0x5A5A5A03, so code that expects its argument to survive in r3 goes on with a junk
  // address.
  const u32 r3 = Target == kData ? kTd : Target == kUserData ? rt::read32(c, c.regs.gpr[3] + 0x2C) : 0x5A5A5A03;
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = 0x5A5A5A00 + r;
  // The two halves differ, f1 becoming -78 and 100, so a stale value shows in ps0 as well as in
  // ps1.
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
  c.regs.gpr[3] = r3;
}

struct TouBracketBannerLockstep : ::testing::Test {
  TouBracketBannerLockstep() {
    bench.load(guest_code_gm_tou_bracket_banner_lockstep());
    bench.register_unit("vantor/gm/gmtou_1");
    bench.register_port(kData, logged<kData>, rk::r3);
    bench.register_port(kUserData, logged<kUserData>, rk::r3);
    bench.register_port(kPlace, logged<kPlace>, rk::none);
    bench.register_port(kHide, logged<kHide>, rk::none);
    bench.register_port(kShow, logged<kShow>, rk::none);
    bench.register_port(kAnim, logged<kAnim>, rk::none);
    rt::write32(cpu(), kGobj + 0x28, kJoint);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void prepare(u32 state) {
    rt::write32(cpu(), kLog, 0);
    rt::write32(cpu(), kTd, state);
    // The PowerPC calling convention has r14 to r31 survive a call. Each gets its own pattern,
    // 0x0E0E0E0E in r14, which makes a lost or swapped register visible.
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    for (u32 r = 29; r < 32; ++r) cpu().regs.fpr[r] = {-0.5 - r, 0.25 + r};
    cpu().regs.fpscr = 0;
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST_F(TouBracketBannerLockstep, BannerCountsDownAndHidesAnUnchangedRound) {
  struct Case {
    const char* what;
    u32 state;
    u8 countdown, round, previous;
  };
  // Neighbouring values stand on both sides of a limit, as states 18 and 19, states 26 and 27, and
  // countdowns 4 and 3. Bytes such as 0x81 and 0xFF would turn negative if they were
  // sign-extended.
  const Case cases[] = {
      {"before the presentation", 18, 5, 1, 0},
      {"after the presentation", 27, 5, 1, 0},
      {"countdown out in state 20", 20, 0, 1, 0},
      {"countdown out in a later phase", 22, 0, 1, 0},
      {"new round shown", 20, 80, 2, 1},
      {"new round, last frame", 26, 1, 0x81, 0x80},
      {"unchanged round clamps", 20, 97, 0x80, 0x80},
      {"unchanged round at 4", 20, 4, 3, 3},
      {"unchanged round at 3", 20, 3, 3, 3},
      {"unchanged round at 1", 19, 1, 6, 6},
      {"unchanged round, high countdown", 21, 0xFF, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    prepare(k.state);
    // The proc counts this byte down, so it is written again for each run.
    rt::write8(cpu(), kBs + 0x1B, k.countdown);
    rt::write8(cpu(), kTd + 0x33, k.round);
    rt::write8(cpu(), kTd + 0x34, k.previous);
    testing::expect_clean_check(bench, counts, k.what, kBanner, {kGobj});
  });
}

TEST_F(TouBracketBannerLockstep, LevelMarkerStandsAtItsColumn) {
  struct Case {
    const char* what;
    u32 state;
    u8 players, p, kind, missing;
  };
  const Case cases[] = {
      {"outside the match-up", 26, 4, 0, 1, 0},
      {"past the match-up", 31, 4, 0, 1, 0},
      {"four players, last column", 28, 4, 3, 1, 0},
      {"four players, first column", 27, 4, 0, 1, 0},
      {"three players, middle", 29, 3, 1, 1, 0},
      {"three players, last", 30, 3, 2, 1, 0},
      {"two players, second", 28, 2, 1, 1, 0},
      {"five players spaced as two", 28, 5, 1, 1, 0},
      {"no players spaced as two", 28, 0, 0, 1, 0},
      {"a human's marker hides but is placed", 28, 4, 2, 0, 0},
      {"a human without a controller", 28, 3, 0, 0, 1},
      {"a computer without a controller", 28, 3, 2, 1, 0x80},
      {"kind 3 counts as not a computer", 28, 2, 0, 3, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    prepare(k.state);
    rt::write8(cpu(), kTd + 0x30, k.players);
    // The kinds lie 10 bytes apart, which puts player 3's at kTd + 0x4D6.
    rt::write8(cpu(), kTd + 0x4B8 + 10 * k.p, k.kind);
    rt::write32(cpu(), kGobj + 0x2C, k.p);
    // The other pads hold 0x40, which is nonzero, so reading a neighbour's byte would make a
    // present controller look missing.
    for (u32 p = 0; p < 4; ++p) rt::write8(cpu(), kPads + 68 * p + 0x41, p == k.p ? k.missing : 0x40);
    testing::expect_clean_check(bench, counts, k.what, kLevelMarker, {kGobj});
  });
}

}  // namespace
}  // namespace gm_tou_bracket_banner_lockstep_test
}  // namespace korv::game::gm_tou_bracket_banner_lockstep_test
