// The synchronous load of a named file to a given address in lockstep with
// guest code: the request type by destination, the rounded length, the wait
// and the missing-file report. Its callees (those of its own unit among them)
// are stand-ins that log their arguments to memory, so a wrong argument shows
// as a store.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub14a_file_sync_load();
const korv::testing::GuestCode& guest_code_sub14a_compaction_engine();

namespace korv::game::sub14a {
namespace {

constexpr u32 kSyncLoad = 0x8001668C;
constexpr u32 kDiscIsDone = 0x800161A0, kFullName = 0x80016204, kLength = 0x8001634C;
constexpr u32 kConvertPath = 0x8033796C, kReport = 0x803456A8, kAssert = 0x80388220;
constexpr u32 kCancel = 0x804D63C8, kPath = 0x80432058;
constexpr u32 kLog = 0x80560000;                  // the stand-ins' log; TUL_DevComRequest's at +0x50
constexpr u32 kEntryAnswer = kLog + 0xF0, kLengthAnswer = kLog + 0xF4;
constexpr u32 kSizeWord = 0x80570010;

void full_name(rt::Cpu& cpu) {
  rt::write32(cpu, kLog + 0x80, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = kPath;
}
void convert_path(rt::Cpu& cpu) {
  rt::write32(cpu, kLog + 0x84, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = rt::read32(cpu, kEntryAnswer);
}
void length(rt::Cpu& cpu) {
  rt::write32(cpu, kLog + 0x88, cpu.regs.gpr[3]);
  cpu.regs.gpr[3] = rt::read32(cpu, kLengthAnswer);
}
// Done at its third poll; the count is noted.
void disc_is_done(rt::Cpu& cpu) {
  const u32 polls = rt::read32(cpu, kLog + 0x8C) + 1;
  rt::write32(cpu, kLog + 0x8C, polls);
  cpu.regs.gpr[3] = polls >= 3 ? 1 : 0;
}
void report(rt::Cpu& cpu) {
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, kLog + 0x90 + 4 * i, cpu.regs.gpr[3 + i]);
  rt::write32(cpu, kLog + 0x9C, cpu.regs.cr & rt::cr_bit(6));
}
void assertion(rt::Cpu& cpu) {
  for (u32 i = 0; i < 3; ++i) rt::write32(cpu, kLog + 0xA0 + 4 * i, cpu.regs.gpr[3 + i]);
}

struct LoadCase {
  std::string what;
  u32 destination, entry, length;
};

TEST(FileLockstep, SynchronousLoadToAnAddressMatchesTheGuestCode) {
  testing::LockstepBench bench;
  bench.load(guest_code_sub14a_file_sync_load());
  bench.load(guest_code_sub14a_compaction_engine());  // the request
  bench.register_unit("vantor/lb/lbfile");
  bench.register_port(kDiscIsDone, disc_is_done, rt::return_kind::r3);
  bench.register_port(kFullName, full_name, rt::return_kind::r3);
  bench.register_port(kLength, length, rt::return_kind::r3);
  bench.register_port(kConvertPath, convert_path, rt::return_kind::r3);
  bench.register_port(kReport, report, rt::return_kind::none);
  bench.register_port(kAssert, assertion, rt::return_kind::none);
  const LoadCase cases[] = {
      {"main memory, an odd length", 0x80600000, 0x123, 0x1001},
      {"the lowest main-memory address", 0x80000000, 7, 0x20},
      {"ARAM, a length that wraps when rounded", 0x7FFFFFE0, 0x4567, 0xFFFFFFF1},
      {"ARAM at 0", 0, 1, 0},
      {"a missing file: reported, asserted", 0x80600000, 0xFFFFFFFF, 0x40},
  };
  u64 checks = 0;
  for (const LoadCase& k : cases) {
    SCOPED_TRACE(k.what);
    rt::Cpu& cpu = bench.cpu();
    for (u32 w = 0; w < 0x100; w += 4) rt::write32(cpu, kLog + w, 0);
    rt::write32(cpu, kEntryAnswer, k.entry);
    rt::write32(cpu, kLengthAnswer, k.length);
    rt::write32(cpu, kCancel, 0xCC);
    rt::write32(cpu, kSizeWord, 0x5151);
    for (u32 r = 27; r < 32; ++r) cpu.regs.gpr[r] = 0x27270000 + r;
    cpu.regs.cr = rt::cr_bit(6);
    cpu.regs.gpr[3] = 0x80580000;
    cpu.regs.gpr[4] = k.destination;
    cpu.regs.gpr[5] = kSizeWord;
    const testing::CheckResult r = bench.check(kSyncLoad);
    EXPECT_EQ(r.checks, ++checks);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
    EXPECT_EQ(rt::read32(cpu, kLog + 0x8C), 3u);  // waited for the third poll
  }
}

}  // namespace
}  // namespace korv::game::sub14a
