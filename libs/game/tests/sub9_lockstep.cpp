#include "sub9_lockstep.h"

#include <bit>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "rt/access.h"
#include "sub6_fixture.h"

namespace korv::game::sub9 {

void log_call(rt::Cpu& cpu, u32 target, u32 int_args, bool float_arg) {
  const u32 n = rt::read32(cpu, kCallLog);
  // Records start after the count word: with n = 2 the new one lies at kCallLog + 4 + 56. The
  // count goes up last.
  const u32 at = kCallLog + 4 + 4 * kCallRecordWords * n;
  const u64 f1 = float_arg ? std::bit_cast<u64>(cpu.regs.fpr[1].ps0) : 0;
  std::vector<u32> record{target};
  for (u32 i = 0; i < 4; ++i) record.push_back(i < int_args ? cpu.regs.gpr[3 + i] : 0);
  record.push_back(u32(f1 >> 32));
  record.push_back(u32(f1));
  put_words(cpu, at, record);
  rt::write32(cpu, kCallLog, n + 1);
}

std::vector<std::vector<u32>> call_log(rt::Cpu& cpu) {
  std::vector<std::vector<u32>> out;
  const u32 n = rt::read32(cpu, kCallLog);
  for (u32 i = 0; i < n; ++i) out.push_back(get_words(cpu, kCallLog + 4 + 4 * kCallRecordWords * i, kCallRecordWords));
  return out;
}

// Needs a logged call: with a count of 0 the subtraction wraps and the address falls before the
// log.
u32 last_call_record(rt::Cpu& cpu) { return kCallLog + 4 + 4 * kCallRecordWords * (rt::read32(cpu, kCallLog) - 1); }

void host_sqrtf(rt::Cpu& cpu) {
  const f64 x = cpu.regs.fpr[1].ps0;
  if (x > 0) cpu.regs.fpr[1].ps0 = cpu.regs.fpr[1].ps1 = f64(f32(std::sqrt(x)));
}

void host_cvt_dbl_usll(rt::Cpu& cpu) {
  const f64 x = cpu.regs.fpr[1].ps0;
  // NaNs and values out of range are sorted out before the cast, since converting them to i64 is
  // undefined in C++.
  u64 v = 0;
  if (std::isnan(x) || std::fabs(x) >= 9223372036854775808.0)
    v = std::signbit(x) ? 0x8000000000000000ull : 0x7FFFFFFFFFFFFFFFull;
  else
    v = u64(i64(x));
  cpu.regs.gpr[3] = u32(v >> 32);
  cpu.regs.gpr[4] = u32(v);
}

void host_cvt_sll_flt(rt::Cpu& cpu) {
  const i64 v = i64((u64(cpu.regs.gpr[3]) << 32) | cpu.regs.gpr[4]);
  cpu.regs.fpr[1].ps0 = cpu.regs.fpr[1].ps1 = f64(f32(f64(v)));
}

void expect_clean(testing::LockstepBench& bench, u32 addr, const std::string& what) {
  SCOPED_TRACE(what);
  const testing::CheckResult r = sub6_tests::check_once(bench, addr);
  EXPECT_EQ(r.checks, 1u);
  EXPECT_EQ(r.uninitialized, 0u);
  EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
}

void LoggedBench::check(u32 addr, const std::string& what) {
  put_words(cpu(), kCallLog, {0});
  expect_clean(bench_, addr, what);
}

void put_words(rt::Cpu& cpu, u32 at, const std::vector<u32>& words) {
  for (u32 i = 0; i < words.size(); ++i) rt::write32(cpu, at + 4 * i, words[i]);
}

void put_floats(rt::Cpu& cpu, u32 at, const std::vector<f32>& values) {
  for (u32 i = 0; i < values.size(); ++i) rt::write32(cpu, at + 4 * i, std::bit_cast<u32>(values[i]));
}

std::vector<u32> get_words(rt::Cpu& cpu, u32 at, u32 count) {
  std::vector<u32> out;
  for (u32 i = 0; i < count; ++i) out.push_back(rt::read32(cpu, at + 4 * i));
  return out;
}

void set_f(rt::Cpu& cpu, u32 n, f64 value) { cpu.regs.fpr[n] = {value, value}; }

}  // namespace korv::game::sub9
