#include "sub13_effect.h"

#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "ppc/fp_bits.h"
#include "rt/access.h"

namespace korv::game::sub13 {

namespace {

// The bump allocator's next address lives in guest memory, so that a
// lockstep check's rollback between its two runs takes it back too.
constexpr u32 kBumpNext = 0x807F0000;

// Returns the current address and moves on to the next multiple of 32: 100 bytes at 0x80700000
// leave 0x80700080. A request for 0 bytes moves nothing, so the next block gets the same address.
void host_alloc(rt::Cpu& c) {
  const u32 at = rt::read32(c, kBumpNext);
  rt::write32(c, kBumpNext, (at + c.regs.gpr[3] + 31) & ~31u);
  c.regs.gpr[3] = at;
}
void host_memset(rt::Cpu& c) {
  for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, u8(c.regs.gpr[4]));
}
void host_powf(rt::Cpu& c) {
  const f64 r = fake_powf(c.regs.fpr[1].ps0, c.regs.fpr[2].ps0);
  c.regs.fpr[1] = {r, r};
}
void host_nothing(rt::Cpu&) {}
void host_disable(rt::Cpu& c) { c.regs.gpr[3] = 1; }

}  // namespace

Effect::Effect(std::initializer_list<std::string_view> units) : Audio(units) {
  stub(kAllocHook, "Alloc", 1, [this](rt::Cpu& c) {
    const u32 size = c.regs.gpr[3];
    c.regs.gpr[3] = next_;
    next_ += (size + 31) & ~31u;
  });
  stub(kFreeHook, "Free", 1);
  stub(os::memset, "memset", 3, host_memset);
  stub(os::powf, "powf", 0, host_powf);
  // The hook words carry low bits that a caller has to drop before the call, as hook_alloc does
  // with its ~3 mask.
  set_u32(fx::Alloc, kAllocHook | 1);
  set_u32(fx::Free, kFreeHook | 2);
}

EffectBench::EffectBench(const korv::testing::GuestCode& code, std::string_view unit) {
  bench_.load(code);
  bench_.register_unit(unit);
  bench_.register_port(kAllocHook, host_alloc, rt::return_kind::r3);
  bench_.register_port(kFreeHook, host_nothing, rt::return_kind::none);
  bench_.register_port(os::memset, host_memset, rt::return_kind::r3);
  bench_.register_port(os::powf, host_powf, rt::return_kind::f1);
  bench_.register_port(os::OSDisableInterrupts, host_disable, rt::return_kind::r3);
  bench_.register_port(os::OSRestoreInterrupts, host_nothing, rt::return_kind::r3);
  rt::write32(cpu(), kBumpNext, kArena);
  rt::write32(cpu(), fx::Alloc, kAllocHook | 1);
  rt::write32(cpu(), fx::Free, kFreeHook | 3);
}

void EffectBench::check(const std::string& what, u32 addr, std::initializer_list<u32> args,
                        std::initializer_list<f64> fargs) {
  SCOPED_TRACE(what);
  u32 i = 3;
  for (const u32 a : args) cpu().regs.gpr[i++] = a;
  u32 n = 1;
  for (const f64 f : fargs) cpu().regs.fpr[n++] = {f, f};
  const testing::CheckResult r = bench_.check(addr);
  // A fresh map entry counts from 0, so the bench's count for this address must rise by exactly
  // one per call.
  EXPECT_EQ(r.checks, ++checks_[addr]);
  EXPECT_EQ(r.uninitialized, 0u);
  EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
}

void EffectBench::w32(u32 at, u32 v) { rt::write32(cpu(), at, v); }
void EffectBench::f32w(u32 at, f32 v) { rt::write32(cpu(), at, std::bit_cast<u32>(v)); }
u32 EffectBench::r32(u32 at) { return rt::read32(cpu(), at); }

void EffectBench::noise(u32 at, u32 n, u32 seed, u32 shift) {
  u32 state = 0x9E3779B9 * (seed + 1);
  for (u32 i = 0; i < n; ++i) {
    state = state * 1664525 + 1013904223;
    u32 v = u32(i32(state) >> shift);
    // The last match wins: index 0 is a multiple of all four and ends as 0x01000001, the first
    // positive integer a single cannot hold.
    if (i % 53 == 0) v = 0x7FFFFFFF;
    if (i % 59 == 0) v = 0x80000000;
    if (i % 61 == 0) v = 0x00FFFFFF;
    if (i % 67 == 0) v = 0x01000001;
    w32(at + 4 * i, v);
  }
}

void EffectBench::silence(u32 at, u32 n) {
  for (u32 i = 0; i < n; ++i) w32(at + 4 * i, 0);
}

FpModeScope::FpModeScope(u8 mode) { ppc::set_fp_mode(mode); }
// Goes back to console semantics, not to the mode found on entry, so scopes do not nest.
FpModeScope::~FpModeScope() { ppc::set_fp_mode(ppc::kConsoleSemantics); }
const u8 kFpModes[2] = {ppc::kConsoleSemantics, ppc::kHostSemantics};

}  // namespace korv::game::sub13
