// The joint-chain set-up in lockstep with its guest code, in both
// floating-point modes: chains of several lengths, matrix states, an
// exhausted pool and the missing-argument exits.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "rt/access.h"
#include "sub12_bench.h"
#include "sub16_fixture.h"
#include "sub16_joint_stand_ins.h"

const korv::testing::GuestCode& guest_code_sub16_chain_setup();

namespace korv::game::sub16_tests {
namespace {

constexpr u32 lb_8000FD48 = 0x8000FD48, kChain = 0x80610000, kRecords = 0x80620000, kJoints = 0x80640000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

std::unique_ptr<sub12::Bench> make_bench() {
  auto b = std::make_unique<sub12::Bench>(guest_code_sub16_chain_setup(),
                                          std::vector<std::string_view>{"vantor/lb/lb_00F9"});
  add_joint_stand_ins(*b);
  b->callee(guest::TUL_JObjSetMtxDirtySub, 1, 0, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[3] + 0x14, rt::read32(c, c.regs.gpr[3] + 0x14) | 0x40);
  });
  // Unusual constants, so that a built-in value shows.
  b->wf(0x804D7BA0, 0.75f);
  b->wf(0x804D7BA4, 0.0625f);
  b->wd(0x804D7BA8, 0.4375);
  b->wd(0x804D7BB0, 2.75);
  return b;
}

TEST(ChainSetUpLockstep, EveryChainMatchesItsGuestCode) {
  struct Case {
    const char* name;
    // joints is how many are laid out, count is what the call is told and free_records the length
    // of the pool; they may disagree, as with four joints and two records.
    u32 joints, count, free_records;
    u32 root_flags;
    bool chain;
  };
  const Case cases[] = {{"two joints", 2, 2, 4, 0, true},
                        {"four joints, stale root", 4, 4, 6, 0x40, true},
                        {"never recomputed root", 3, 3, 4, 0x00800040, true},
                        {"pool runs out", 4, 4, 2, 0, true},
                        {"count above the joints below", 3, 2, 4, 0, true},
                        {"no root", 0, 2, 4, 0, true},
                        {"no chain", 2, 2, 4, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sub12::check_both_modes(make_bench, lb_8000FD48, [&](sub12::Bench& b) {
      // Threads the free records through the link at +144, the last one ending in null; the list's
      // head goes to 0x804D63A4.
      for (u32 i = 0; i < c.free_records; ++i)
        b.w32(kRecords + 152 * i + 144, i + 1 < c.free_records ? kRecords + 152 * (i + 1) : 0);
      b.w32(0x804D63A4, kRecords);
      for (u32 i = 0; i < c.joints; ++i) {
        const u32 j = kJoints + 0x100 * i;
        // The case picks the root's flags; below it odd joints are dirty and even ones are not, so
        // a chain of three has both.
        b.w32(j + 0x14, i ? (i % 2 ? 0x40 : 0) : c.root_flags);
        b.w32(j + 0x10, i + 1 < c.joints ? j + 0x100 : 0);
        // Every word differs, joint 2's last being 0x3E000023, so a copy from the wrong joint or
        // slot shows.
        for (u32 k = 0; k < 4; ++k) b.w32(j + 0x1C + 4 * k, 0x3E000000 + 0x10 * i + k);
        for (u32 k = 0; k < 3; ++k) b.wf(j + 0x2C + 4 * k, 1.0f + 0.5f * f32(k));
        // The largest offset moves from x to y to z with the joint's index, 3.0, -2.0 and 2.5, so
        // each axis gets its turn.
        const f32 t[3] = {i % 3 == 0 ? 3.0f : 0.0f, i % 3 == 1 ? -2.0f : 0.5f, i % 3 == 2 ? 2.5f : -0.25f};
        for (u32 k = 0; k < 3; ++k) b.wf(j + 0x38 + 4 * k, t[k]);
        // Fills the translation column of the matrix at +0x44, whose rows are 0x10 apart. Joint 2
        // has a NaN in z, present in chains of three or more.
        const f32 w[3] = {1.5f * f32(i), -0.75f * f32(i * i), i == 2 ? kNaN : 0.3f};
        for (u32 k = 0; k < 3; ++k) b.wf(j + 0x50 + 0x10 * k, w[k]);
      }
      // A marker that shows whether the set-up writes this word or leaves it.
      b.w32(kChain + 4, 0x77);
      b.cpu().regs.gpr[3] = c.joints ? kJoints : 0;
      b.cpu().regs.gpr[4] = c.chain ? kChain : 0;
      b.cpu().regs.gpr[5] = c.count;
    });
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests
