#pragma once
// The bench of the item-use lockstep tests: a unit's ports against guest code
// written from their steps, with a fighter, its held item, the common data
// and the release table at unusual values. The bench compares the callees'
// argument registers and return addresses itself; the stand-ins here only
// answer, from answer slots in guest memory that a test sets, so both sides
// see the same results.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "base/payloads.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

namespace korv::game::item_use_bench {

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommonData = 0x80A30000, kTable = 0x80A40000;
constexpr u32 kItem = 0x80A50000, kJoint = 0x80A60000, kOut = 0x80A70000;
constexpr u32 kAnswers = 0x80A80000;  // answer slots, 8 bytes each
constexpr u32 kSmallData2 = 0x804DF9E0, kSmallData = 0x804DB6A0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// r3 from answer slot S.
template <u32 S>
void answer_r3(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, kAnswers + 8 * S);
}
// f1 from answer slot S (a single).
template <u32 S>
void answer_f1(rt::Cpu& c) {
  const f64 v = std::bit_cast<f32>(rt::read32(c, kAnswers + 8 * S));
  c.regs.fpr[1] = {v, v};
}
// Three singles from answer slots S, S+1, S+2 written at r<R>.
template <u32 S, u32 R>
void writes_vector(rt::Cpu& c) {
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[R] + 4 * i, rt::read32(c, kAnswers + 8 * (S + i)));
}
inline void does_nothing(rt::Cpu&) {}
// The assert does not return.
inline void failed_assertion(rt::Cpu&) { vozaz("assertion"); }
// f1 = fn(f1) as a single, as the math library would answer.
template <f64 (*Fn)(f64)>
void math_f1(rt::Cpu& c) {
  const f64 v = f64(f32(Fn(c.regs.fpr[1].ps0)));
  c.regs.fpr[1] = {v, v};
}

template <f64 (*Fn)(f64, f64)>
void math_f1_f2(rt::Cpu& c) {
  const f64 v = f64(f32(Fn(c.regs.fpr[1].ps0, c.regs.fpr[2].ps0)));
  c.regs.fpr[1] = {v, v};
}

struct StandIn {
  u32 addr;
  rt::HostFn fn;
  rt::ReturnKind kind;
};

struct Bench {
  Bench(u8 mode, std::initializer_list<const korv::testing::GuestCode*> code, std::string_view unit,
        const std::vector<StandIn>& stand_ins) {
    ppc::set_fp_mode(mode);
    for (const korv::testing::GuestCode* c : code) bench.load(*c);
    bench.register_unit(unit);
    for (const StandIn& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSmallData2;
    c.regs.gpr[13] = kSmallData;
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.25, -f64(n)};
    rt::write32(c, 0x804D6554, kCommonData);
    rt::write32(c, 0x804D6550, kTable);
    constant(-0x7000, 1.0f);
    constant(-0x6FFC, 0.0f);
    constant(-0x6FF8, 0.01f);
    constant(-0x6FF4, 0.017453292f);
    rt::write64(c, kSmallData2 - 0x6FF0, 0x4330000000000000ull);
    rt::write64(c, kSmallData2 - 0x6FE8, 0x4330000080000000ull);
    constant(-0x6FE0, 30000.0f);
    constant(-0x6FDC, 360.0f);
    constant(-0x6FD8, 180.0f);
    constant(-0x6FD4, 0.5f);
    rt::write64(c, kSmallData2 - 0x6FD0, std::bit_cast<u64>(3.141592653589793));
    rt::write64(c, kSmallData2 - 0x6FC8, std::bit_cast<u64>(2.0));
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    word(0x1974, kItem);
    fighter(0x2C, 1.0f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void constant(i32 offset, f32 v) { rt::write32(cpu(), u32(i32(kSmallData2) + offset), bits(v)); }
  void fighter(u32 offset, f32 v) { rt::write32(cpu(), kFighter + offset, bits(v)); }
  void word(u32 offset, u32 v) { rt::write32(cpu(), kFighter + offset, v); }
  void byte(u32 offset, u8 v) { rt::write8(cpu(), kFighter + offset, v); }
  void common(u32 offset, f32 v) { rt::write32(cpu(), kCommonData + offset, bits(v)); }
  void common_word(u32 offset, u32 v) { rt::write32(cpu(), kCommonData + offset, v); }
  void answer(u32 slot, u32 v) { rt::write32(cpu(), kAnswers + 8 * slot, v); }
  void answer(u32 slot, f32 v) { answer(slot, bits(v)); }
  u32 at(u32 addr) { return rt::read32(cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(at(addr)); }
  u32 check(const std::string& what, u32 fn, std::initializer_list<u32> args = {kGObj}) {
    return testing::expect_clean_check(bench, counts, what, fn, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

struct FpModes : ::testing::TestWithParam<u8> {
  ~FpModes() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
};

}  // namespace korv::game::item_use_bench
