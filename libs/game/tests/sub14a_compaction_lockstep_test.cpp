// The compaction step in lockstep with guest code: passing over blocks in
// place, the ARAM transfer request, the main-memory mover's start and the
// finish call. Its OS and engine callees are guest stand-ins that log their
// arguments to memory, so a wrong argument shows as a store.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub14a_compaction_step();
const korv::testing::GuestCode& guest_code_sub14a_compaction_os();
const korv::testing::GuestCode& guest_code_sub14a_compaction_engine();

namespace korv::game::sub14a {
namespace {

constexpr u32 kStep = 0x80015320;
constexpr u32 kMoverSource = 0x80431F78;
constexpr u32 kFinishArg = 0x80431F90, kCursor = 0x80431F94, kFinish = 0x80431F98;
constexpr u32 kFinishFn = 0x80388300;  // the engine stand-ins' finish function
constexpr u32 kLog = 0x80560000;
constexpr u32 block(u32 i) { return 0x804318B8 + 12 * i; }

struct Span {
  u32 addr, size;
};

struct StepCase {
  std::string what;
  u32 cursor;
  std::vector<Span> blocks;  // chained from the first, which the step is given
  bool none = false;         // the step is given no block
};

std::vector<StepCase> step_cases() {
  constexpr u32 a = 0x00100000, m = 0x80600000;
  return {
      {"no block: the walk is over", a, {}, true},
      {"the last block in place", a, {{a, 0x40}}},
      {"an ARAM block below its place", a, {{a + 0x100, 0x21}, {a + 0x400, 0x20}}},
      {"one in place, then an ARAM block to move", a, {{a, 0x30}, {a + 0x200, 0x41}, {a + 0x800, 0x20}}},
      {"one in place, then the last block to move", a, {{a, 0x20}, {a + 0x200, 0x20}}},
      {"a main-memory block to move", m, {{m + 0x1000, 0x3C001}, {m + 0x50000, 0x20}}},
      {"one in place, then a main-memory block", m, {{m, 0x40}, {m + 0x80, 0x100}}},
      {"two in place hand the walk on", a, {{a, 0x20}, {a + 0x20, 0x20}, {a + 0x100, 0x20}}},
      {"two in place, then the end", a, {{a, 0x20}, {a + 0x20, 0x20}}},
  };
}

TEST(MemoryCompaction, StepMatchesTheGuestCodeWithOutsideCallees) {
  testing::LockstepBench bench;
  bench.load(guest_code_sub14a_compaction_step());
  bench.load(guest_code_sub14a_compaction_os());
  bench.load(guest_code_sub14a_compaction_engine());
  bench.register_unit("vantor/lb/lbmemory");
  u64 checks = 0;
  for (const StepCase& k : step_cases()) {
    SCOPED_TRACE(k.what);
    rt::Cpu& cpu = bench.cpu();
    for (u32 w = 0; w < 0x80; w += 4) rt::write32(cpu, kLog + w, 0);
    u32 first = 0, i = 130;
    for (std::size_t n = 0; n < k.blocks.size(); ++n, --i) {
      rt::write32(cpu, block(i), n + 1 < k.blocks.size() ? block(i - 1) : 0);
      rt::write32(cpu, block(i) + 4, k.blocks[n].addr);
      rt::write32(cpu, block(i) + 8, k.blocks[n].size);
      if (n == 0) first = block(i);
    }
    rt::write32(cpu, kCursor, k.cursor);
    rt::write32(cpu, kFinish, kFinishFn);
    rt::write32(cpu, kFinishArg, 0x5A5A0077);
    for (u32 w = 0; w < 24; w += 4) rt::write32(cpu, kMoverSource + w, 0);  // the mover idle
    rt::write32(cpu, 0x800000F8, 162000000);
    for (u32 r = 24; r < 32; ++r) cpu.regs.gpr[r] = 0x24240000 + r;
    cpu.regs.gpr[3] = 0x33;
    cpu.regs.gpr[4] = k.none ? 0 : first;
    cpu.regs.gpr[5] = 0x55;
    cpu.regs.gpr[6] = 0;
    const testing::CheckResult r = bench.check(kStep);
    EXPECT_EQ(r.checks, ++checks);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  }
}

}  // namespace
}  // namespace korv::game::sub14a
