// The CPU partner's regroup check and partner mode in lockstep with guest
// code written from their steps, with the partner's recorder and
// compatibility check as guest code too, in both floating-point modes: the
// air, separation, state and mode-4 tests, the motion and distance
// thresholds at their edges and with NaNs, the level from the damage
// (rounded, clamped, saturated), the step kept, ended and taken up.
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

// Declared at global scope on purpose: inside the unnamed namespace below, these names would stand
// for different functions with internal linkage and would not link to the real definitions.
const korv::testing::GuestCode& guest_code_cpu_partner_step_lockstep();
const korv::testing::GuestCode& guest_code_cpu_partner_lockstep();

namespace korv::game::cpu_partner_step_lockstep_test {
namespace {

constexpr u32 kRegroup = 0x800B0E98, kPartner = 0x800B101C;
constexpr u32 kFollower = 0x80A00000, kLeader = 0x80A10000, kPool = 0x80B90000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// The partner search answers with whatever word the case put at kPool, so a leader of 0 reaches
// the code under test as a null pointer.
void leader_of(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kPool); }
void nothing(rt::Cpu&) {}

// The defaults describe a pair that regroups: both on the ground, deltas 0.5 apart on each axis
// against a reach of 2, and positions 10 apart where the limit is 25. A case changes just the
// fields it names, so a different outcome can be traced to them.
struct Case {
  std::string what;
  u32 leader = kLeader;
  u32 leader_state = 0, state = 39;
  u32 leader_air = 0, air = 0;
  u8 separated = 0, in_step = 0, flag2225 = 0;
  u32 mode = 1;
  f32 fdx = 1.0f, fdy = -1.0f, ldx = 1.5f, ldy = -0.5f, reach = 2.0f;
  f32 fx = 10.0f, fy = 5.0f, lx = 20.0f, ly = 5.0f;
  f32 damage = 45.0f;
};

struct CpuPartnerStepLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CpuPartnerStepLockstep() {
    bench.load(guest_code_cpu_partner_lockstep());
    bench.load(guest_code_cpu_partner_step_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    namespace rk = rt::return_kind;
    bench.register_port(0x800A589C, leader_of, rk::r3);
    bench.register_port(0x800AEFB8, nothing, rk::none);
    bench.register_port(0x800A7AAC, nothing, rk::none);
    bench.register_port(0x800B0760, nothing, rk::none);
    single(0x804D87D8, 0.0f);
    single(0x804D888C, 80.0f);
    single(0x804D89A8, 81.0f);
    // Both pointers lead back into the follower's own block, at 0x1C10 and 0x1B84, so stores made
    // through them land in the same structure.
    word(kFollower + 0x1ECC, kFollower + 0x1C10);
    word(kFollower + 0x1ED0, kFollower + 0x1B84);
    word(kFollower + 0x1AA4, 0x81);
    // The regroup case with mode 3 matches this word; the modes 1 and 4 used elsewhere differ from
    // it. set() does not write it again.
    word(kFollower + 0x1AA8, 3);
  }
  void word(u32 addr, u32 v) { rt::write32(bench.cpu(), addr, v); }
  void single(u32 addr, f32 v) { word(addr, std::bit_cast<u32>(v)); }
  // Must run before each check: it writes all the inputs a case can vary, so a value from the case
  // before cannot decide the next one.
  void set(const Case& c) {
    rt::Cpu& cpu = bench.cpu();
    word(kPool, c.leader);
    word(kLeader + 0x10, c.leader_state);
    word(kFollower + 0x10, c.state);
    word(kLeader + 0xE0, c.leader_air);
    word(kFollower + 0xE0, c.air);
    // 0x55 leaves the top bit clear and sets other bits around it: the byte is 0x55 when not
    // separated and 0xD5 when separated. A test of the wrong bit or of the whole byte would then
    // show.
    rt::write8(cpu, kFollower + 0x1B83, u8(c.separated | 0x55));
    // The same idea for the lowest bit: 0xAA leaves it clear, so the byte is 0xAA out of step and
    // 0xAB in step.
    rt::write8(cpu, kFollower + 0x1B82, u8(c.in_step | 0xAA));
    rt::write8(cpu, kFollower + 0x1B81, 0x55);
    rt::write8(cpu, kFollower + 0x2225, c.flag2225);
    word(kFollower + 0x1AA0, c.mode);
    // Starting from a nonzero value makes a store of zero here visible.
    word(kFollower + 0x1AE8, 77);
    single(kFollower + 0xC8, c.fdx);
    single(kFollower + 0xCC, c.fdy);
    single(kLeader + 0xC8, c.ldx);
    single(kLeader + 0xCC, c.ldy);
    single(kFollower + 0x120, c.reach);
    single(kFollower + 0xB0, c.fx);
    single(kFollower + 0xB4, c.fy);
    single(kLeader + 0xB0, c.lx);
    single(kLeader + 0xB4, c.ly);
    single(kLeader + 0x1830, c.damage);
    word(kFollower + 0x1A88, 0x12345678);
    // r28 to r31 must survive a call in the PowerPC convention. They get different patterns,
    // 0x1C1C1C1C up to 0x1F1F1F1F, so a register saved or restored in the wrong place can be told
    // apart.
    for (u32 r = 28; r < 32; ++r) cpu.regs.gpr[r] = 0x01010101 * r;
  }
};

TEST_F(CpuPartnerStepLockstep, RegroupCheckMatchesItsGuestCode) {
  // The edges are exact in binary. Deltas of 3 and 1 differ by 2, just the reach, while 3 and
  // 0.999 exceed it. Offsets of 15 and 20 give 225 + 400 = 625, which is 25 squared, and 14.999
  // falls just below.
  const std::vector<Case> cases = {
      {.what = "regroups"},
      {.what = "leader incompatible", .leader_state = 252},
      {.what = "leader airborne", .leader_air = 1},
      {.what = "follower airborne", .air = 1},
      {.what = "separated", .separated = 0x80},
      {.what = "state 361", .state = 361, .flag2225 = 0x10},
      {.what = "state 367", .state = 367, .flag2225 = 0x10},
      {.what = "mode 4 outside state 14", .mode = 4},
      {.what = "mode 4 in state 14", .state = 14, .flag2225 = 0x10, .mode = 4},
      {.what = "mode kept as requested", .mode = 3},
      {.what = "deltas exactly the reach apart", .fdx = 3.0f, .fdy = 0.0f, .ldx = 1.0f, .ldy = 0.0f},
      {.what = "deltas beyond the reach", .fdx = 3.0f, .fdy = 0.0f, .ldx = 0.999f, .ldy = 0.0f},
      {.what = "NaN delta", .fdx = kNaN},
      {.what = "NaN reach", .reach = kNaN},
      {.what = "exactly 25 apart", .fx = 0.0f, .fy = 0.0f, .lx = 15.0f, .ly = 20.0f},
      {.what = "just inside 25", .fx = 0.0f, .fy = 0.0f, .lx = 14.999f, .ly = 20.0f},
      {.what = "NaN position", .ly = kNaN},
      {.what = "inexact sums", .fdx = 0.1f, .fdy = 0.7f, .ldx = -1.3f, .ldy = 0.3f, .reach = 1.7f, .fx = 3.3f,
       .fy = -7.1f, .lx = 19.9f, .ly = 8.6f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    set(c);
    testing::expect_clean_check(bench, checked, c.what, kRegroup, {kFollower, kLeader});
  });
}

TEST_F(CpuPartnerStepLockstep, PartnerModeMatchesItsGuestCode) {
  // Cases without in_step start on their own. The damage is read from the leader: 3.0e38 is a
  // finite single far outside the integer range, where a plain C++ conversion is undefined but the
  // PowerPC one saturates, and 59.999996 is the last single below 60.
  const std::vector<Case> cases = {
      {.what = "no leader", .leader = 0},
      {.what = "on its own, regroups"},
      {.what = "on its own, too far", .lx = 40.0f},
      {.what = "on its own, airborne", .air = 1},
      {.what = "in step, kept", .in_step = 1},
      {.what = "in step, state 361", .state = 361, .in_step = 1},
      {.what = "in step, state 366 in the air", .state = 366, .air = 1, .in_step = 1},
      {.what = "in step, exactly 25 apart", .in_step = 1, .fx = 0.0f, .fy = 0.0f, .lx = 15.0f, .ly = 20.0f},
      {.what = "in step, beyond 25", .in_step = 1, .fx = 0.0f, .fy = 0.0f, .lx = 15.0f, .ly = 20.001f},
      {.what = "in step, incompatible", .leader_state = 306, .in_step = 1},
      {.what = "in step, NaN position", .in_step = 1, .fx = kNaN},
      {.what = "damage 19.9", .damage = 19.9f},
      {.what = "damage 20", .damage = 20.0f},
      {.what = "damage 1000", .damage = 1000.0f},
      {.what = "damage beyond the integers", .damage = 3.0e38f},
      {.what = "negative damage", .damage = -25.0f},
      {.what = "NaN damage", .damage = kNaN},
      {.what = "inexact damage", .damage = 59.999996f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    set(c);
    // Just the follower is passed; the leader comes from the stubbed search.
    testing::expect_clean_check(bench, checked, c.what, kPartner, {kFollower});
  });
}

}  // namespace
}  // namespace korv::game::cpu_partner_step_lockstep_test
