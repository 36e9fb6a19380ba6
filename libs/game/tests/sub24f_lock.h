#pragma once
// What the fighter lockstep tests share: host stand-ins of callees that leave
// their arguments and return address in guest memory (so a wrong argument or
// return address of the port shows as a store mismatch) and answer from a
// table, and the check that one lockstep call of a function was clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::sub24f {

// The log of the stand-ins: a count, then one record per call: target, r3-r7
// (the ones the callee takes, else 0), LR, CR bit 6 (variadic callees only),
// f1 and f2 (the ones it takes) as double bits.
inline constexpr u32 kTrace = 0x80900000, kRecord = 48;

struct Answer {
  u32 r3 = 0;
  bool sets_f1 = false;
  f64 f1 = 0.0;
};
// Answers by target, one per call in order (the last one repeats).
inline std::map<u32, std::vector<Answer>>& answers() {
  static std::map<u32, std::vector<Answer>> table;
  return table;
}

inline u32 calls_so_far(rt::Cpu& cpu) { return rt::read32(cpu, kTrace); }
inline u32 traced(rt::Cpu& cpu, u32 n, u32 offset) { return rt::read32(cpu, kTrace + 4 + kRecord * n + offset); }
inline u32 traced_target(rt::Cpu& cpu, u32 n) { return traced(cpu, n, 0); }

template <u32 Target, int Ints, int Floats = 0, bool Variadic = false>
void stand_in(rt::Cpu& cpu) {
  const u32 n = calls_so_far(cpu);
  const u32 at = kTrace + 4 + kRecord * n;
  u32 earlier = 0;
  for (u32 i = 0; i < n; ++i) earlier += traced_target(cpu, i) == Target ? 1 : 0;
  rt::write32(cpu, at, Target);
  for (int i = 0; i < 5; ++i) rt::write32(cpu, at + 4 + 4 * i, i < Ints ? cpu.regs.gpr[3 + i] : 0);
  rt::write32(cpu, at + 24, cpu.regs.lr);
  rt::write32(cpu, at + 28, Variadic ? (cpu.regs.cr & rt::cr_bit(6)) != 0 : 0);
  for (int i = 0; i < 2; ++i)
    rt::write64(cpu, at + 32 + 8 * i, i < Floats ? std::bit_cast<u64>(cpu.regs.fpr[1 + i].ps0) : 0);
  rt::write32(cpu, kTrace, n + 1);
  const auto found = answers().find(Target);
  if (found == answers().end() || found->second.empty()) return;
  const Answer& a = found->second[std::min<std::size_t>(earlier, found->second.size() - 1)];
  cpu.regs.gpr[3] = a.r3;
  if (a.sets_f1) cpu.regs.fpr[1].ps0 = cpu.regs.fpr[1].ps1 = a.f1;
}

// A second log for what a stand-in reads through a pointer argument (stack
// words the bench does not compare): a count, then the words.
inline constexpr u32 kNotes = kTrace + 0x8000;
inline void note_words(rt::Cpu& cpu, u32 addr, u32 count) {
  const u32 n = rt::read32(cpu, kNotes);
  for (u32 i = 0; i < count; ++i) rt::write32(cpu, kNotes + 4 + 4 * (n + i), rt::read32(cpu, addr + 4 * i));
  rt::write32(cpu, kNotes, n + count);
}

// lb_8000B1CC: the world position of joint r3 with the offset at r4, into
// r5; here the offset plus the joint's translation.
inline constexpr u32 kJointWorldPos = 0x8000B1CC;
inline void joint_world_pos(rt::Cpu& cpu) {
  stand_in<kJointWorldPos, 3>(cpu);
  const u32 j = cpu.regs.gpr[3], off = cpu.regs.gpr[4], out = cpu.regs.gpr[5];
  for (u32 i = 0; i < 12; i += 4) {
    const f32 v = std::bit_cast<f32>(rt::read32(cpu, off + i)) + std::bit_cast<f32>(rt::read32(cpu, j + 0x38 + i));
    rt::write32(cpu, out + i, std::bit_cast<u32>(v));
  }
}

// The targets the stand-ins were called at, in order.
inline std::vector<u32> traced_targets(rt::Cpu& cpu) {
  std::vector<u32> out;
  for (u32 i = 0; i < calls_so_far(cpu); ++i) out.push_back(traced_target(cpu, i));
  return out;
}

// One lockstep call of addr: completed (the bench's checks of addr so far are
// `checks`), every stack read initialized, the port bit-exact with the guest code.
inline void expect_clean(testing::LockstepBench& bench, u32 addr, u64 checks = 1) {
  const testing::CheckResult r = bench.check(addr);
  EXPECT_EQ(r.checks, checks);
  EXPECT_EQ(r.uninitialized, 0u);
  for (const std::string& m : r.mismatches) ADD_FAILURE() << m;
}

inline void set_f32(rt::Cpu& cpu, u32 addr, f32 v) { rt::write32(cpu, addr, std::bit_cast<u32>(v)); }
inline void set_f64(rt::Cpu& cpu, u32 addr, f64 v) { rt::write64(cpu, addr, std::bit_cast<u64>(v)); }
inline f32 f32_at(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

}  // namespace korv::game::sub24f
