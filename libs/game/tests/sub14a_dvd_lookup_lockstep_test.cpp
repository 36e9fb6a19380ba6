// The cache lookup by entry number in lockstep with guest code: the waiting
// call, the set-up of each kind at the first lookup and the two results. Its
// callees are stand-ins that log their arguments to memory (the wait of the
// same unit among them), so a wrong argument shows as a store.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "sub14a_dvd_fixture.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub14a_dvd_lookup();
const korv::testing::GuestCode& guest_code_sub14a_compaction_os();
const korv::testing::GuestCode& guest_code_sub14a_compaction_engine();

namespace korv::game::sub14a {
namespace {

constexpr u32 kLog = 0x80560000;  // the stand-ins' argument log
constexpr u32 kArchiveSetUp = 0x80016A54, kEffectSetUp = 0x8006730C, kStageSetUp = 0x801C5FC0;
constexpr i16 kNumber = 0x1A7;
constexpr u32 kData = 0x80610000, kRecord = 0x80620000;

// The callee's Count argument registers from r3, at a slot of its own.
template <u32 Slot, u32 Count>
void log_arguments(rt::Cpu& cpu) {
  for (u32 i = 0; i < Count; ++i) rt::write32(cpu, kLog + Slot + 4 * i, cpu.regs.gpr[3 + i]);
}

struct LookupCase {
  std::string what;
  std::vector<std::pair<u32, Entry>> entries;
};

std::vector<LookupCase> lookup_cases() {
  const Entry base{3, 2, 1, 0, 0, kNumber, 40, 0x2345, kData, kRecord, 0xE0E0};
  auto with = [&](auto change) {
    Entry e = base;
    change(e);
    return e;
  };
  return {
      {"no entry of the file", {{0, with([](Entry& e) { e.number = kNumber + 1; })}}},
      {"only entries without a positive priority or free",
       {{0, with([](Entry& e) { e.priority = 0; })}, {1, with([](Entry& e) { e.priority = -5; })},
        {2, with([](Entry& e) { e.state = 0; })}}},
      {"loaded without set-up: the record", {{3, base}}},
      {"no record block: the data", {{3, with([](Entry& e) { e.record = 0; })}}},
      {"queued: raised, waited for", {{7, with([](Entry& e) { e.state = 1; })}}},
      {"the first of two entries", {{1, with([](Entry& e) { e.state = 4; })}, {2, with([](Entry& e) { e.data = 0; })}}},
      {"archive set-up", {{5, with([](Entry& e) { e.setup = 1; })}}},
      {"effect set-up", {{5, with([](Entry& e) { e.setup = 1, e.kind = 3; })}}},
      {"stage set-up", {{5, with([](Entry& e) { e.setup = 1, e.kind = 4; })}}},
      {"set-up of a kind without one", {{5, with([](Entry& e) { e.setup = 1, e.kind = 1; })}}},
      {"already set up", {{5, with([](Entry& e) { e.setup = 2, e.kind = 3; })}}},
  };
}

TEST(DvdLockstep, LookupByEntryNumberMatchesTheGuestCode) {
  testing::LockstepBench bench;
  bench.load(guest_code_sub14a_dvd_lookup());
  bench.load(guest_code_sub14a_compaction_os());      // interrupt state
  bench.load(guest_code_sub14a_compaction_engine());  // the assertion
  bench.register_unit("vantor/lb/lbdvd");
  bench.register_port(dvd::ReadyWait, log_arguments<0x70, 1>, rt::return_kind::none);
  bench.register_port(kArchiveSetUp, log_arguments<0x80, 3>, rt::return_kind::none);
  bench.register_port(kEffectSetUp, log_arguments<0x90, 4>, rt::return_kind::none);
  bench.register_port(kStageSetUp, log_arguments<0xA0, 3>, rt::return_kind::none);
  u64 checks = 0;
  for (const LookupCase& k : lookup_cases()) {
    SCOPED_TRACE(k.what);
    rt::Cpu& cpu = bench.cpu();
    for (u32 w = 0; w < 0xB0; w += 4) rt::write32(cpu, kLog + w, 0);
    for (u32 i = 0; i < 80; ++i) write_entry(cpu, i, {});
    for (const auto& [i, e] : k.entries) write_entry(cpu, i, e);
    rt::write32(cpu, kData + 4, 0x80611111);
    rt::write32(cpu, kRecord + 4, 0x80622222);
    for (u32 r = 29; r < 32; ++r) cpu.regs.gpr[r] = 0x29290000 + r;
    cpu.regs.gpr[3] = u32(i32(kNumber));
    const testing::CheckResult r = bench.check(dvd::Lookup);
    EXPECT_EQ(r.checks, ++checks);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
  }
}

}  // namespace
}  // namespace korv::game::sub14a
