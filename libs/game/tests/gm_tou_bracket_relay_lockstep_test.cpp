// The winner display's lead and following models in lockstep against guest
// code written from their steps, in both floating-point modes: the states
// outside the display, the first ten frames, the lead child's hidden flag,
// the bit-exact copy of its place and size, the follower's frame range with
// counters above 2^24 and 2^31, and the matrix marking of the setters.
#include <gtest/gtest.h>

#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Declared here by hand and defined outside this source; the fixture's constructor hands its
// result to bench.load.
const korv::testing::GuestCode& guest_code_gm_tou_bracket_relay_lockstep();

namespace korv::game::gm_tou_bracket_relay_lockstep_test {
namespace gm_tou_bracket_relay_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kLead = 0x801985D4, kFollow = 0x80198824;
constexpr u32 kData = 0x8018F634, kAssert = 0x80388220, kMark = 0x803732E8;
constexpr u32 kAnim = 0x80370928, kReqAnim = 0x8036F8BC, kGetDObj = 0x80371BEC, kDObjFlags = 0x8035DDA0;
constexpr u32 kTd = 0x804771C4, kBs = 0x804799D8, kLeadHidden = 0x804D667C;
constexpr u32 kGobj = 0x80A00000, kJoint = 0x80A00100, kChild = 0x80A00200, kDObj = kChild + 0x80;
constexpr u32 kLog = 0x80A20000;  // count, then 12 bytes per call

// Each stand-in logs its callee, r3 and f1 as a single, then spoils the
// volatile registers; the marking marks the joint.
template <u32 Target>
void logged(rt::Cpu& c) {
  // The word at kLog counts the calls so far, so call n lands at kLog + 4 + 12 * n; the third call
  // (n = 2) starts at kLog + 28.
  const u32 n = rt::read32(c, kLog);
  const u32 e = kLog + 4 + 12 * n;
  rt::write32(c, e, Target);
  rt::write32(c, e + 4, c.regs.gpr[3]);
  rt::write32(c, e + 8, ppc::stfs_bits(c.regs.fpr[1].ps0));
  rt::write32(c, kLog, n + 1);
  // The bit goes into the joint's own flag word, so a later read of it in the same run sees the
  // mark already set.
  if (Target == kMark) rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | 0x40);
  // Callees without a result leave junk in r3, so code that goes on using r3 after such a call
  // shows up. The returns below still need the incoming r3, which is why the register itself is
  // written last.
  u32 r3 = 0x5A5A5A03;
  if (Target == kData) r3 = kTd;
  if (Target == kGetDObj) r3 = c.regs.gpr[3] + 0x80;
  if (Target == kDObjFlags) r3 = rt::read32(c, c.regs.gpr[3] + 0x14);
  // The spoiling has to follow the log entry, which reads f1. The two halves of each float
  // register get different values, f3 for example -80 and 102, so a mix-up of halves is visible
  // too.
  for (u32 r = 4; r <= 12; ++r) c.regs.gpr[r] = 0x5A5A5A00 + r;
  for (u32 r = 0; r <= 13; ++r) c.regs.fpr[r] = {-77.0 - r, 99.0 + r};
  c.regs.gpr[3] = r3;
}

struct TouBracketRelayLockstep : ::testing::Test {
  TouBracketRelayLockstep() {
    bench.load(guest_code_gm_tou_bracket_relay_lockstep());
    bench.register_unit("vantor/gm/gmtou_1");
    // The return kind must agree with logged(): rk::r3 for the three callees whose answer is
    // computed there, rk::none for the others.
    bench.register_port(kData, logged<kData>, rk::r3);
    bench.register_port(kAssert, logged<kAssert>, rk::none);
    bench.register_port(kMark, logged<kMark>, rk::none);
    bench.register_port(kAnim, logged<kAnim>, rk::none);
    bench.register_port(kReqAnim, logged<kReqAnim>, rk::none);
    bench.register_port(kGetDObj, logged<kGetDObj>, rk::r3);
    bench.register_port(kDObjFlags, logged<kDObjFlags>, rk::r3);
    // The object's word 0x28 leads to the joint and the joint's word 0x10 to its first child. No
    // run is given these links again, so both tests rely on them staying as set here.
    rt::write32(cpu(), kGobj + 0x28, kJoint);
    rt::write32(cpu(), kJoint + 0x10, kChild);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Run before each check, since a run may change the joint's flags and the log. Only the log's
  // count is zeroed; older entries are overwritten as it grows. The saved registers get distinct
  // values, r14 = 0x0E0E0E0E and f29 = {-29.5, 29.25}, so one that is not restored can be told
  // from its neighbours.
  void prepare(u32 state, u32 joint_flags) {
    rt::write32(cpu(), kLog, 0);
    rt::write32(cpu(), kTd, state);
    rt::write32(cpu(), kJoint + 0x14, joint_flags);
    for (u32 r = 14; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
    for (u32 r = 29; r < 32; ++r) cpu().regs.fpr[r] = {-0.5 - r, 0.25 + r};
    cpu().regs.fpscr = 0;
  }
  testing::LockstepBench bench;
  // Shared by the cases of one test; gtest builds a new fixture, and so an empty map, for the next
  // test.
  std::map<u32, u64> counts;
};

TEST_F(TouBracketRelayLockstep, LeadRecordsItsFirstChild) {
  struct Case {
    const char* what;
    u32 state, counter, dobj_flags, joint_flags;
    u32 place[3], size[3];
  };
  // The counters 9 and 10 sit on both sides of the first ten frames, and 0x80000000 would count as
  // negative in a signed compare. The places and sizes are raw bits with a signalling NaN
  // (0x7F800001), a denormal (0x00000001) and a negative zero, which a copy through arithmetic
  // could alter. 0xFFFFFFFE has every flag but bit 0.
  const Case cases[] = {
      {"state 30, out of sight", 30, 50, 0, 0, {1, 2, 3}, {4, 5, 6}},
      {"state 40, out of sight, marked", 40, 50, 0, 0x00800040, {1, 2, 3}, {4, 5, 6}},
      {"first frames, not animated", 31, 9, 0, 0x40, {1, 2, 3}, {4, 5, 6}},
      {"tenth frame, child shown",
       31,
       10,
       0,
       0,
       {0x41200000, 0xC2C80001, 0x00000001},
       {0x3F800000, 0x7F800001, 0xFFC00000}},
      {"child hidden",
       39,
       0x80000000,
       1,
       0x02000000,
       {0x42280000, 0x80000000, 0x7F7FFFFF},
       {0, 0x3DCCCCCD, 0x4479C000}},
      {"only a high flag bit", 35, 200, 0xFFFFFFFE, 0x40, {7, 8, 9}, {10, 11, 12}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    prepare(k.state, k.joint_flags);
    rt::write32(cpu(), kBs, k.counter);
    rt::write32(cpu(), kDObj + 0x14, k.dobj_flags);
    // Junk in the hidden flag and, below, in the record's six words makes a store that is left
    // out, or one made in a state outside the display, visible.
    rt::write32(cpu(), kLeadHidden, 0xA5A5A5A5);
    for (u32 i = 0; i < 3; ++i) {
      rt::write32(cpu(), kChild + 0x38 + 4 * i, k.place[i]);
      rt::write32(cpu(), kChild + 0x2C + 4 * i, k.size[i]);
      rt::write32(cpu(), kBs + 0x64 + 4 * i, 0xDEAD0000 + i);
      rt::write32(cpu(), kBs + 0x70 + 4 * i, 0xBEEF0000 + i);
    }
    testing::expect_clean_check(bench, counts, k.what, kLead, {kGobj});
  });
}

TEST_F(TouBracketRelayLockstep, FollowerPlaysItsRangeAndTakesTheRecordedPlace) {
  struct Case {
    const char* what;
    u32 state, hidden, frame, first, last, joint_flags;
  };
  // 0x01000002 is 16777218, past 2^24, where a single holds only even integers, so the next count
  // 16777219 has no exact single. 0x80000001 tells an unsigned conversion from a signed one.
  const Case cases[] = {
      {"state 30, out of sight", 30, 0, 0, 20, 39, 0},
      {"state 40, out of sight", 40, 0, 0, 20, 39, 0x40},
      {"lead hidden", 31, 1, 0, 20, 39, 0},
      {"raised into the range and advanced", 32, 0, 0, 20, 39, 0},
      {"held at the last frame", 33, 0, 39, 20, 39, 0x00800040},
      {"above the range, kept", 34, 0, 150, 40, 59, 0x02000000},
      {"a frame rounded to single", 35, 0, 0x01000002, 5, 0x01000010, 0x40},
      {"a frame above 2^31", 39, 0, 0x80000001, 5, 0xFFFFFFFF, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    prepare(k.state, k.joint_flags);
    rt::write32(cpu(), kLeadHidden, k.hidden);
    rt::write32(cpu(), kBs + 0x04, k.frame);
    rt::write32(cpu(), kBs + 0x08, k.first);
    rt::write32(cpu(), kBs + 0x0C, k.last);
    // Raw bits again: a signalling NaN, a negative zero, a denormal and a quiet NaN with a payload
    // must reach the joint unchanged.
    const u32 place[] = {0x41200000, 0x7F800001, 0x80000000}, size[] = {0x3F000000, 0x00000001, 0xFFC00001};
    for (u32 i = 0; i < 3; ++i) {
      rt::write32(cpu(), kBs + 0x64 + 4 * i, place[i]);
      rt::write32(cpu(), kBs + 0x70 + 4 * i, size[i]);
      rt::write32(cpu(), kJoint + 0x38 + 4 * i, 0x12340000 + i);
      rt::write32(cpu(), kJoint + 0x2C + 4 * i, 0x56780000 + i);
    }
    testing::expect_clean_check(bench, counts, k.what, kFollow, {kGobj});
  });
}

}  // namespace
}  // namespace gm_tou_bracket_relay_lockstep_test
}  // namespace korv::game::gm_tou_bracket_relay_lockstep_test
