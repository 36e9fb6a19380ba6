#pragma once
// The bench of the object-collision lockstep tests whose callees are the
// logging stand-ins of sub21_lock_standin.inc: answer queues, the stand-ins'
// data blocks, and a check that expects the port to match the guest code.
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "rt/access.h"

namespace korv::game::sub21_tests {

constexpr u32 kLockLog = 0x80510000;
constexpr u32 kLockRecord = 0x80400000;

inline u32 f32_bits(f32 v) { return std::bit_cast<u32>(v); }

// The stand-in log starts at kLockLog + 0x100; every queue starts empty on a
// page of zeros.
inline void reset_standins(rt::Cpu& cpu) {
  rt::write32(cpu, kLockLog, kLockLog + 0x100);
  for (u32 id = 0; id < 48; ++id) rt::write32(cpu, kLockLog + 0x40 + 4 * id, 0x80518000);
}

// The answers the stand-in of id gives, in call order.
inline void answers(rt::Cpu& cpu, u32 id, std::initializer_list<u32> values) {
  const u32 at = 0x80512000 + 0x40 * id;
  rt::write32(cpu, kLockLog + 0x40 + 4 * id, at);
  u32 i = 0;
  for (const u32 v : values) rt::write32(cpu, at + 4 * i++, v);
}

// The words the stand-in of id writes through its pointer arguments.
inline void block(rt::Cpu& cpu, u32 id, std::initializer_list<u32> words) {
  u32 i = 0;
  for (const u32 w : words) rt::write32(cpu, 0x80511000 + 0x40 * id + 4 * i++, w);
}

// One lockstep call of addr, expected to match bit for bit.
inline void expect_clean(game::testing::LockstepBench& b, u32 addr) {
  const auto r = b.check(addr);
  EXPECT_GT(r.checks, 0u);
  EXPECT_EQ(r.uninitialized, 0u);
  EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
}

// Stand-in entries logged so far.
inline u32 logged(rt::Cpu& cpu) { return (rt::read32(cpu, kLockLog) - (kLockLog + 0x100)) / 0x50; }

}  // namespace korv::game::sub21_tests
