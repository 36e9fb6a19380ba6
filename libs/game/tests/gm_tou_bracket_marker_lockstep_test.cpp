// The bracket scene's bouncing marker in lockstep against guest code written
// from its steps, in both floating-point modes: the column's x for each
// player count, the placements, the bounce table's heights and the matrix
// marking of the inline setter.
#include <gtest/gtest.h>

#include <limits>
#include <map>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared at global scope because the definition lives outside the test's namespaces; inside them
// it would name a different function.
const korv::testing::GuestCode& guest_code_gm_tou_bracket_marker_lockstep();

namespace korv::game::gm_tou_bracket_marker_lockstep_test {
namespace gm_tou_bracket_marker_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kMarker = 0x801977AC;
constexpr u32 kData = 0x8018F634, kUserData = 0x8018F62C, kPlace = 0x8018FDC4;
constexpr u32 kHide = 0x80371D9C, kShow = 0x80371F9C, kMark = 0x803732E8, kAssert = 0x80388220;
constexpr u32 kTd = 0x804771C4, kBs = 0x804799D8, kHeights = 0x803DA1B0, kPads = 0x804C1FAC;
constexpr u32 kGobj = 0x80A00000, kJoint = 0x80A00100;
constexpr u32 kLog = 0x80A20000;  // count, then 16 bytes per call

// Each stand-in logs its callee, r3 and the three float arguments as
// singles, then spoils the volatile registers; the marking marks the joint.
template <u32 Target>
void logged(rt::Cpu& c) {
  // The log is kept in guest memory, so the order and arguments of the calls become part of the
  // memory a run leaves behind.
  const u32 n = rt::read32(c, kLog);
  const u32 e = kLog + 4 + 16 * n;
  rt::write32(c, e, Target);
  rt::write32(c, e + 4, c.regs.gpr[3]);
  rt::write32(c, e + 8, ppc::stfs_bits(c.regs.fpr[1].ps0));
  // Folding the second and third floats into one word keeps an entry at 16 bytes, and a change in
  // either one alone changes the word.
  rt::write32(c, e + 12, ppc::stfs_bits(c.regs.fpr[2].ps0) ^ ppc::stfs_bits(c.regs.fpr[3].ps0));
  rt::write32(c, kLog, n + 1);
  // Sets the bit 0x40 that marks the joint's matrix, so a later check of the flags in the same run
  // sees it as already marked.
  if (Target == kMark) rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | 0x40);
  // The result is worked out before the registers are spoiled, because the user data lookup still
  // needs the object in r3.
  const u32 r3 = Target == kData ? kTd : Target == kUserData ? rt::read32(c, c.regs.gpr[3] + 0x2C) : 0x5A5A5A03;
  // r4 to r12 and f0 to f13 do not survive a call under the PowerPC convention, so a value wrongly
  // kept there turns into an obvious pattern.
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = 0x5A5A5A00 + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
  c.regs.gpr[3] = r3;
}

struct TouBracketMarkerLockstep : ::testing::Test {
  TouBracketMarkerLockstep() {
    bench.load(guest_code_gm_tou_bracket_marker_lockstep());
    bench.register_unit("vantor/gm/gmtou_1");
    bench.register_port(kData, logged<kData>, rk::r3);
    bench.register_port(kUserData, logged<kUserData>, rk::r3);
    bench.register_port(kPlace, logged<kPlace>, rk::none);
    bench.register_port(kHide, logged<kHide>, rk::none);
    bench.register_port(kShow, logged<kShow>, rk::none);
    bench.register_port(kMark, logged<kMark>, rk::none);
    bench.register_port(kAssert, logged<kAssert>, rk::none);
    rt::write32(cpu(), kGobj + 0x28, kJoint);
    // Fills 41 distinct heights, from just above 0.5 up to about 27.02. The last index, 40, is the
    // one the held bounce case reads.
    for (u32 i = 0; i <= 40; ++i) rt::write32(cpu(), kHeights + 4 * i, 0x3F000001 + 0x00123457 * i);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void prepare() {
    rt::write32(cpu(), kLog, 0);
    // Registers a callee must preserve start with recognisable values, r14 being 0x0E0E0E0E, so
    // that a missing restore shows.
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    for (u32 r = 29; r < 32; ++r) cpu().regs.fpr[r] = {-0.5 - r, 0.25 + r};
    cpu().regs.fpscr = 0;
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

TEST_F(TouBracketMarkerLockstep, ColumnsBouncesAndAMissingController) {
  // p is the port the marker belongs to, bounce its index into the heights, and flags the joint's
  // flags before the run.
  struct Case {
    const char* what;
    u32 state;
    u8 players, p, port_state, bounce, missing, kind;
    u32 flags;
  };
  const Case cases[] = {
      {"outside the match-up", 26, 2, 0, 4, 0, 0, 0, 0},
      {"four players", 28, 4, 3, 0, 7, 0, 0, 0},
      {"three players", 29, 3, 1, 0, 0, 0, 1, 0},
      {"two players", 30, 2, 1, 4, 0, 0, 0, 0},
      {"five players spaced as two", 27, 5, 1, 4, 38, 0, 0, 0x40},
      {"bounce held at the end", 28, 4, 2, 4, 40, 0, 0, 0x00800040},
      {"bounce, matrix kept", 28, 4, 0, 4, 12, 0, 0, 0x02000000},
      {"human without a controller", 28, 2, 0, 4, 5, 1, 0, 0},
      {"computer without a controller", 28, 3, 2, 0, 5, 1, 1, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    prepare();
    rt::write32(cpu(), kTd, k.state);
    rt::write8(cpu(), kTd + 0x30, k.players);
    rt::write8(cpu(), kTd + 0x4B8 + 10 * k.p, k.kind);
    rt::write32(cpu(), kGobj + 0x2C, k.p);
    rt::write8(cpu(), kBs + 0x2A + 6 * k.p + 3, k.port_state);
    rt::write8(cpu(), kBs + 0x1D + k.p, k.bounce);
    rt::write8(cpu(), kPads + 68 * k.p + 0x41, k.missing);
    rt::write32(cpu(), kJoint + 0x14, k.flags);
    testing::expect_clean_check(bench, counts, k.what, kMarker, {kGobj});
  });
}

}  // namespace
}  // namespace gm_tou_bracket_marker_lockstep_test
}  // namespace korv::game::gm_tou_bracket_marker_lockstep_test
