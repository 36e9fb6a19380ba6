#pragma once
// What the fighter lockstep tests share: host stand-ins of callees that leave
// their arguments and return address in guest memory (so a wrong argument or
// return address of the port shows as a store mismatch) and answer from a
// table, and the check that one lockstep call of a function was clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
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

// Registers the logging stand-in of target.
template <u32 Target, int Ints, int Floats = 0, bool Variadic = false>
void stub(testing::LockstepBench& bench, rt::ReturnKind kind = rt::return_kind::none) {
  bench.register_port(Target, stand_in<Target, Ints, Floats, Variadic>, kind);
}

// What a case sets: guest words at absolute addresses or relative to the
// record at base, and the answers of the stand-ins.
struct Poke {
  rt::Cpu& c;
  u32 base;
  void f32_at(u32 addr, f32 v) { set_f32(c, addr, v); }
  void word_at(u32 addr, u32 v) { rt::write32(c, addr, v); }
  void byte_at(u32 addr, u8 v) { rt::write8(c, addr, v); }
  void vec_at(u32 addr, f32 x, f32 y, f32 z) {
    f32_at(addr, x);
    f32_at(addr + 4, y);
    f32_at(addr + 8, z);
  }
  void field(u32 off, f32 v) { f32_at(base + off, v); }
  void word(u32 off, u32 v) { word_at(base + off, v); }
  void byte(u32 off, u8 v) { byte_at(base + off, v); }
  void vec(u32 off, f32 x, f32 y, f32 z) { vec_at(base + off, x, y, z); }
  // The answers of target, one per call (the last one repeats).
  void r3(u32 target, const std::vector<u32>& values) {
    answers()[target].clear();
    for (const u32 v : values) answers()[target].push_back(Answer{v, false, 0.0});
  }
  void f1(u32 target, const std::vector<f64>& values) {
    answers()[target].clear();
    for (const f64 v : values) answers()[target].push_back(Answer{0, true, v});
  }
};

// One case: its name, what it sets, and the stand-ins it calls in order where
// it pins them ({kNothing}: none at all).
inline constexpr u32 kNothing = 0;
struct LockCase {
  const char* name;
  std::function<void(Poke&)> set;
  std::vector<u32> want = {};
};
using CallsMatch = std::function<void(const std::vector<u32>& calls, const std::vector<u32>& want)>;
inline void expect_calls(const std::vector<u32>& calls, const std::vector<u32>& want) {
  if (want == std::vector<u32>{kNothing}) {
    EXPECT_TRUE(calls.empty());
  } else if (!want.empty()) {
    EXPECT_EQ(calls, want);
  }
}

// Runs each case on a bench of its own: set_up, r3 = the argument, the case's
// settings, one clean lockstep call of function, then its calls.
inline void run_cases(u32 function, u32 base, u32 r3, void (*set_up)(testing::LockstepBench&),
                      const std::vector<LockCase>& cases, const CallsMatch& match = expect_calls) {
  for (const LockCase& k : cases) {
    SCOPED_TRACE(k.name);
    answers().clear();
    testing::LockstepBench bench;
    set_up(bench);
    rt::Cpu& c = bench.cpu();
    c.regs.gpr[3] = r3;
    Poke poke{c, base};
    k.set(poke);
    expect_clean(bench, function);
    match(traced_targets(c), k.want);
  }
}

// Each test of a suite once per floating-point mode.
struct FpModes : ::testing::TestWithParam<u8> {
  FpModes() { ppc::set_fp_mode(GetParam()); }
  ~FpModes() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
};

}  // namespace korv::game::sub24f
