#pragma once
// The lockstep bench of the capture-state tests: a captive fighter and its
// capturer, common data, the small-data constants the guest code loads, and
// stand-ins at the callees that answer from guest memory (r3 or f1) and do
// to the records what the tests need. The bench itself compares the calls
// each function makes, with their argument registers and return addresses.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <string>

#include "base/payloads.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/fatal_text.h"
#include "testing/guest_code.h"

namespace korv::game::capture_bench {

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommon = 0x80A40000;
constexpr u32 kPartnerGObj = 0x80A60000, kPartner = 0x80A70000, kJoint = 0x80A90000, kParts = 0x80AA0000;
constexpr u32 kItemGObj = 0x80AB0000;
constexpr u32 kAnswer = 0x80920000;  // the stand-ins' answers, one word per slot
constexpr u32 kSeen = 0x80930000;    // words the stand-ins keep of their arguments
constexpr u32 kSda2 = 0x804DF9E0;

const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }
inline f32 single_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

// r3 answered from slot S of kAnswer.
template <u32 S>
void word_answer(rt::Cpu& c) {
  c.regs.gpr[3] = rt::read32(c, kAnswer + 4 * S);
}
// f1 answered (both halves) from slot S of kAnswer.
template <u32 S>
void single_answer(rt::Cpu& c) {
  const f64 v = single_at(c, kAnswer + 4 * S);
  c.regs.fpr[1] = {v, v};
}
// Keeps f1 of the call as a single at slot S of kSeen.
template <u32 S>
void keep_f1(rt::Cpu& c) {
  rt::write32(c, kSeen + 4 * S, bits(f32(c.regs.fpr[1].ps0)));
}
// Mashing: r3 from slot S says whether it counted; a counted mash lowers
// the fighter's (r3's) timer by f1.
template <u32 S>
void grab_mash(rt::Cpu& c) {
  const u32 timer = c.regs.gpr[3] + 0x1A4C;
  c.regs.gpr[3] = rt::read32(c, kAnswer + 4 * S);
  if (c.regs.gpr[3]) rt::write32(c, timer, bits(single_at(c, timer) - f32(c.regs.fpr[1].ps0)));
}
inline void nothing(rt::Cpu&) {}
// The assertion stops the run, naming its line.
inline void assertion(rt::Cpu& c) { vozaz("assert line " + std::to_string(c.regs.gpr[4])); }

struct StandIn {
  u32 addr;
  rt::HostFn fn;
  rt::ReturnKind kind;
};

struct Bench {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;

  Bench() {
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2;
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kGObj + 0x28, kJoint);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kPartnerGObj + 0x2C, kPartner);
    rt::write32(c, kPartner, kPartnerGObj);
    rt::write32(c, kFighter + 0x1A58, kPartnerGObj);
    rt::write32(c, 0x804D6554, kCommon);
    rt::write64(c, kSda2 + 0x1000, 0x4330000080000000ull);
    rt::write32(c, kSda2 + 0x1018, bits(0.0f));
    rt::write32(c, kSda2 + 0x1028, bits(1.0f));
    rt::write32(c, kSda2 + 0x102C, bits(-1.0f));
    rt::write32(c, kSda2 + 0x1030, bits(360.0f));
    rt::write32(c, kSda2 + 0x1034, bits(180.0f));
    rt::write32(c, kFighter + 0x5E8, kParts);
    for (u32 i = 0; i < 8; ++i) rt::write32(c, kParts + 16 * i, kJoint + 0x100 * (i + 1));
    for (u32 n = 0; n < 32; ++n) c.regs.fpr[n] = {f64(n) + 0.375, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void stand_ins(std::initializer_list<StandIn> list) {
    for (const StandIn& s : list) bench.register_port(s.addr, s.fn, s.kind);
  }
  void set(u32 offset, f32 v) { rt::write32(cpu(), kFighter + offset, bits(v)); }
  void set_word(u32 offset, u32 v) { rt::write32(cpu(), kFighter + offset, v); }
  void set_cd(u32 offset, f32 v) { rt::write32(cpu(), kCommon + offset, bits(v)); }
  void answer(u32 slot, u32 v) { rt::write32(cpu(), kAnswer + 4 * slot, v); }
  void answer(u32 slot, f32 v) { rt::write32(cpu(), kAnswer + 4 * slot, bits(v)); }
  f32 get(u32 offset) { return single_at(cpu(), kFighter + offset); }
  u32 word(u32 offset) { return rt::read32(cpu(), kFighter + offset); }
  f32 seen(u32 slot) { return single_at(cpu(), kSeen + 4 * slot); }
  u32 check(const std::string& what, u32 addr, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, counts, what, addr, args);
  }
  // The fatal text a check of addr stops with.
  std::string stop_text(u32 addr, std::initializer_list<u32> args) {
    u32 r = 3;
    for (const u32 a : args) cpu().regs.gpr[r++] = a;
    return korv::testing::fatal_text_of([&] { bench.check(addr); });
  }
};

// Both floating-point modes, with the console's restored afterwards.
template <typename F>
void in_both_modes(F&& f) {
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    SCOPED_TRACE(mode == ppc::kConsoleSemantics ? "console floating point" : "host floating point");
    f();
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace korv::game::capture_bench
