// The joint-chain solver in lockstep with its guest code, in both
// floating-point modes, for chains that end at the first solved record: the
// early exits, the skipped records, the parent's matrix (none, stale, up to
// date, user-defined) and the last record's position from the matrix chain.
// The stand-ins also log their return addresses, so a wrong one shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "rt/access.h"
#include "sub12_bench.h"
#include "sub16_chain_loop_bench.h"

namespace korv::game::sub16_tests {
namespace {

constexpr u32 lb_8001044C = 0x8001044C;
constexpr u32 kFreeze = 0x804D63B8, kChain = 0x80610000, kRecords = 0x80620000, kJoints = 0x80640000;

using chain::make_bench;
using chain::write_matrix;

struct Case {
  const char* name;
  u8 freeze = 0;
  bool no_chain = false;
  u32 records = 1;  // 0: chain.first is 0
  i32 skip = 0;
  bool parent = false;
  u32 parent_flags = 0;
  std::vector<u32> returns;  // the stand-ins' return addresses, in order
};

const std::vector<u32> kLastRecord{0x80011548, 0x80011558, 0x80011564, 0x80011574, 0x80011588, 0x80011598};

std::vector<u32> with_last(std::vector<u32> head) {
  head.insert(head.end(), kLastRecord.begin(), kLastRecord.end());
  return head;
}

void set_up(sub12::Bench& b, const Case& c) {
  b.w8(kFreeze, c.freeze);
  chain::write_constants(b);
  const u32 n = c.records;
  b.w32(kChain, n ? kRecords : 0);
  b.wf(kChain + 8, 0.5f);
  for (u32 i = 0; i < n; ++i) {
    const u32 rec = kRecords + 152 * i, j = kJoints + 0xC0 * i;
    b.w32(rec, j);
    b.w32(rec + 144, i + 1 < n ? rec + 152 : 0);
    b.vec(rec + 44, 9.0f, 9.0f, 9.0f);  // last frame's position, overwritten
    b.w32(j + 0x10, i + 1 < n ? j + 0xC0 : 0);
    b.w32(j + 0x0C, i ? j - 0xC0 : 0);
    b.vec(j + 0x1C, 0.25f * f32(i), -0.5f, 0.1f);
    b.vec(j + 0x2C, 1.5f, 0.75f, 1.0f + 1.0f / 3.0f);
    b.vec(j + 0x38, 1.0f + f32(i), 0.3f, -2.7f);
  }
  // The first joint's parent: a joint of its own outside the chain.
  const u32 first_joint = kJoints + 0xC0 * u32(std::max(c.skip, 0));
  if (n && c.parent) {
    const u32 p = kJoints - 0x100;
    b.w32(first_joint + 0x0C, p);
    b.w32(p + 0x14, c.parent_flags);
    write_matrix(b.cpu(), p + 0x44, {0.5f, 0, 0, -1.0f, 0, 0.5f, 0, 3.0f, 0, 0, 0.5f, 0.7f});
  } else if (n) {
    b.w32(first_joint + 0x0C, 0);
  }
  rt::Cpu& cpu = b.cpu();
  cpu.regs.gpr[3] = c.no_chain ? 0 : kChain;
  cpu.regs.gpr[4] = 0x80660000;
  cpu.regs.gpr[5] = 2;
  cpu.regs.gpr[6] = 1;
  cpu.regs.gpr[7] = u32(c.skip);
  cpu.regs.gpr[8] = 0;
  cpu.regs.gpr[9] = 1;
  b.f(1, -0.5);
  // What the caller left in the saved registers comes back.
  for (u32 r = 18; r < 32; ++r) cpu.regs.gpr[r] = 0x1000 * r + 7;
  for (u32 r = 20; r < 32; ++r) b.f(r, 1.0 / f64(r));
}

TEST(ChainSolverLockstep, ExitsSkipsParentsAndTheLastRecordMatchTheGuestCode) {
  const u32 identity = 0x80010610, copy = 0x80010604, dirty = 0x800105B0, setup = 0x800105F8;
  const Case cases[] = {
      {.name = "frozen", .freeze = 1, .parent = true, .returns = {}},
      {.name = "no chain", .no_chain = true, .returns = {}},
      {.name = "no first record", .records = 0, .returns = {}},
      {.name = "skip 256", .records = 300, .skip = 256, .returns = {}},
      {.name = "one record without parent", .returns = with_last({identity})},
      {.name = "skip 255 reaches the last of 256", .records = 256, .skip = 255, .returns = with_last({identity})},
      {.name = "negative skip", .skip = -3, .returns = with_last({identity})},
      {.name = "an up-to-date parent",
       .records = 3,
       .skip = 2,
       .parent = true,
       .returns = with_last({dirty, setup, copy})},
      {.name = "a stale parent", .parent = true, .parent_flags = 0x40, .returns = with_last({setup, copy})},
      {.name = "a parent with its own matrix",
       .records = 2,
       .skip = 1,
       .parent = true,
       .parent_flags = 0x800040,
       .returns = with_last({dirty, copy})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sub12::check_both_modes(
        make_bench, lb_8001044C, [&](sub12::Bench& b) { set_up(b, c); },
        [&](sub12::Bench& b) {
          EXPECT_EQ(chain::logged_returns(b), c.returns);
          if (!c.returns.empty()) {
            const u32 last = kRecords + 152 * u32(std::max(c.skip, 0));
            EXPECT_NE(b.rf(last + 44), 9.0f) << "the last record's position is rewritten";
          }
        });
  }
}

}  // namespace
}  // namespace korv::game::sub16_tests
