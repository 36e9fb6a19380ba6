#pragma once
// What the lockstep tests of the fighter kinds' moves share: a bench with a
// fighter GObj and record, the kind's attribute block and the small data of
// the guest code's constants; stand-ins that log every call with the
// argument registers the test names (so the comparison of the two runs
// covers them) and answer r3 or f1 from answer slots in guest memory; and
// tables of cases run in both floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

namespace korv::game::fighter_kind_lockstep {

inline constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000;
inline constexpr u32 kAnswers = 0x80A80000;  // slot n at kAnswers + 4 n
inline constexpr u32 kLog = 0x80A90000;
inline constexpr u32 kSda2 = 0x804DF9E0;

inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }
inline f32 from_bits(u32 v) { return std::bit_cast<f32>(v); }
inline u32 slot(rt::Cpu& c, u32 n) { return rt::read32(c, kAnswers + 4 * n); }

// Logs the call; then r3 = answer slot `R3` (when not negative) and f1 =
// answer slot `F1` as a single (when not negative).
template <u32 Target, u32 Ints, u32 Floats, int R3 = -1, int F1 = -1, u32 Vec = 0>
void logged(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats, Vec);
  if constexpr (R3 >= 0) c.regs.gpr[3] = slot(c, R3);
  if constexpr (F1 >= 0) {
    const f64 v = from_bits(slot(c, F1));
    c.regs.fpr[1] = {v, v};
  }
}

// As `logged`, and r1 at the call into an sp log (a count word, then one
// word per call), so that the comparison covers the caller's frame size.
inline constexpr u32 kSpLog = 0x80A98000;
template <u32 Target, u32 Ints, u32 Floats, int R3 = -1, int F1 = -1, u32 Vec = 0>
void logged_with_sp(rt::Cpu& c) {
  const u32 n = rt::read32(c, kSpLog);
  rt::write32(c, kSpLog, n + 1);
  rt::write32(c, kSpLog + 4 + 4 * n, c.regs.gpr[1]);
  logged<Target, Ints, Floats, R3, F1, Vec>(c);
}

struct KindBench {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
  KindBench(const korv::testing::GuestCode& code, std::initializer_list<std::string_view> units) {
    bench.load(code);
    for (const std::string_view u : units) bench.register_unit(u);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void port(u32 addr, rt::HostFn fn, rt::ReturnKind kind) { bench.register_port(addr, fn, kind); }
  void put(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void put_word(u32 addr, u32 v) { rt::write32(cpu(), addr, v); }
  void field(u32 offset, f32 v) { put(kFighter + offset, v); }
  void word(u32 offset, u32 v) { put_word(kFighter + offset, v); }
  void attr(u32 offset, f32 v) { put(kAttrs + offset, v); }
  void answer(u32 n, u32 v) { put_word(kAnswers + 4 * n, v); }
  void float_answer(u32 n, f32 v) { put(kAnswers + 4 * n, v); }
  void constant(i32 offset, f32 v) { put(kSda2 + offset, v); }
  void constant(i32 offset, f64 v) {
    const u64 b = std::bit_cast<u64>(v);
    put_word(kSda2 + offset, u32(b >> 32));
    put_word(kSda2 + offset + 4, u32(b));
  }
  void check(const std::string& what, u32 fn) {
    put_word(kLog, 0);
    testing::expect_clean_check(bench, counts, what, fn, {kGObj});
  }
};

}  // namespace korv::game::fighter_kind_lockstep
