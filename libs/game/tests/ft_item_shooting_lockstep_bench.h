#pragma once
// The lockstep bench of the shooting-item tests: the seven units' ports
// against guest code written from their steps, with stand-ins at the callees.
// The bench compares the argument registers of callees the guest tables
// count; the stand-ins of the others log theirs (and f1) in guest memory.
// Stand-ins that fill vectors make their values depend on their inputs, so a
// wrong address or a wrong copy shows.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include "base/payloads.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_scope_charge_guest();
const korv::testing::GuestCode& guest_code_ft_scope_fire_guest();
const korv::testing::GuestCode& guest_code_ft_item_shooting_guest();

namespace korv::game::shooting_lockstep {

constexpr u32 kGObj = 0x80640000, kFighter = 0x80540000, kCommon = 0x80560000, kItem = 0x80580000;
constexpr u32 kKindData = 0x80570000, kKindRecord = 0x80570100, kParts = 0x80570200, kJoint = 0x80570400;
constexpr u32 kRapid = 0x80700000, kCharged = 0x80700100;  // the entries the charge step is handed
constexpr u32 kLog = 0x80900000;                            // calls of stand-ins the guest tables do not count
constexpr u32 kAnswers = 0x80920000;                        // r3 answers, by slot
constexpr u32 kZero = kSda2Base + 0x1100, kOne = kSda2Base + 0x1104, kStepValue = kSda2Base - 0x69BC;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

enum Slot : u32 { spent_answer, level_answer, charge_answer, frames_count, frames_answers };

inline u32 bits(f32 v) { return std::bit_cast<u32>(v); }
inline f32 single_at(rt::Cpu& c, u32 addr) { return std::bit_cast<f32>(rt::read32(c, addr)); }
inline void set_single(rt::Cpu& c, u32 addr, f32 v) { rt::write32(c, addr, bits(v)); }
inline u32 answer(rt::Cpu& c, Slot s) { return rt::read32(c, kAnswers + 4 * s); }

inline void nothing(rt::Cpu&) {}
template <Slot S>
void answers(rt::Cpu& c) {
  c.regs.gpr[3] = answer(c, S);
}
// The frame tests answer in turn.
inline void frames_left(rt::Cpu& c) {
  const u32 n = answer(c, frames_count);
  rt::write32(c, kAnswers + 4 * frames_count, n + 1);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * (frames_answers + n));
}
template <u32 Target, u32 Args, bool F1 = false>
void logged(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args, F1);
}
// The words a callee reads behind an address on the stack: logged too, so
// that what the function wrote there is compared.
constexpr u32 kContents = 0x80940000;  // count, then the words
inline void log_contents(rt::Cpu& c, u32 addr, u32 words) {
  if (addr < testing::kStackTop - 0x1000 || addr >= testing::kStackTop) return;
  u32 n = rt::read32(c, kContents);
  for (u32 i = 0; i < words; ++i) rt::write32(c, kContents + 4 + 4 * n++, rt::read32(c, addr + 4 * i));
  rt::write32(c, kContents, n);
}
inline void effect_spawn(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, 0x8005FDDC, 5, false, true);
  log_contents(c, c.regs.gpr[5], 3);
  log_contents(c, c.regs.gpr[7], 1);
}
// A shot spawned at the position r4 points at.
template <u32 Target, u32 Args, bool F1>
void shot(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args, F1);
  log_contents(c, c.regs.gpr[4], 3);
}
// The charged-shot entry stores its level where the charge was, as the real
// one does, and the item changes.
inline void charged_entry(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kCharged, 2);
  rt::write32(c, kFighter + 0x2340, c.regs.gpr[4] * 3 + 0x41200000);
  rt::write32(c, kFighter + 0x1974, kItem + 0x1000);
}
// Fills the three f32 at r<Reg> from the three at r4 (or from constants).
template <u32 Target, u32 Reg, bool FromR4>
void vector_out(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Reg + 1 - 3);
  const u32 to = c.regs.gpr[Reg];
  const f32 x = FromR4 ? single_at(c, c.regs.gpr[4]) : 0.75f;
  const f32 y = FromR4 ? single_at(c, c.regs.gpr[4] + 4) : -2.5f;
  const f32 z = FromR4 ? single_at(c, c.regs.gpr[4] + 8) : 9.125f;
  set_single(c, to, x + 0.5f);
  set_single(c, to + 4, y * 2.0f);
  set_single(c, to + 8, z - 3.25f);
}
inline void failed_assertion(rt::Cpu&) { vozaz("assertion"); }

struct Options {
  bool held_point_port = false;  // the held-item point runs as its port
  bool shot_port = true;         // the scope shot runs as its port
};

struct Bench {
  explicit Bench(Options o = {}) {
    bench.load(guest_code_ft_scope_charge_guest());
    bench.load(guest_code_ft_scope_fire_guest());
    bench.load(guest_code_ft_item_shooting_guest());
    for (const char* unit :
         {"vantor/ft/kinds/ftCommon/ftCo_ItemScopeStart", "vantor/ft/kinds/ftCommon/ftCo_ItemScopeRapid",
          "vantor/ft/kinds/ftCommon/ftCo_ItemScopeFire", "vantor/ft/kinds/ftCommon/ftCo_ItemScope",
          "vantor/ft/ft_0CDD", "vantor/ft/ft_0CDF", "vantor/ft/ft_0CE3"})
      bench.register_unit(unit);
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x800693AC, state_change_lockstep::changes_fighter_state<nothing>, rt::return_kind::none},
        {0x8006EBA4, nothing, rt::return_kind::none},
        {0x8006F238, frames_left, rt::return_kind::r3},
        {0x8006F190, nothing, rt::return_kind::none},
        {0x8007D468, nothing, rt::return_kind::none},
        {0x8007D5D4, nothing, rt::return_kind::none},
        {0x8007D7FC, nothing, rt::return_kind::none},
        {0x8007E7E4, nothing, rt::return_kind::none},
        {0x8007EBAC, nothing, rt::return_kind::none},
        {0x8007ECD4, nothing, rt::return_kind::none},
        {0x80088148, nothing, rt::return_kind::none},
        {0x8005FDDC, effect_spawn, rt::return_kind::r3},
        {0x800892A0, nothing, rt::return_kind::none},
        {0x80089824, nothing, rt::return_kind::none},
        {0x8026B594, answers<spent_answer>, rt::return_kind::r3},
        {0x80291CF4, answers<charge_answer>, rt::return_kind::r3},
        {0x80291DAC, answers<level_answer>, rt::return_kind::r3},
        {0x80291F14, nothing, rt::return_kind::none},
        {0x80291CCC, vector_out<0x80291CCC, 4, false>, rt::return_kind::none},
        {0x80291FA8, shot<0x80291FA8, 3, true>, rt::return_kind::none},
        {0x80292EF8, vector_out<0x80292EF8, 4, false>, rt::return_kind::none},
        {0x80292F14, shot<0x80292F14, 2, true>, rt::return_kind::none},
        {0x8028E774, vector_out<0x8028E774, 4, false>, rt::return_kind::none},
        {0x8028E79C, shot<0x8028E79C, 2, true>, rt::return_kind::none},
        {0x8000B1CC, vector_out<0x8000B1CC, 5, false>, rt::return_kind::none},
        {0x80388220, failed_assertion, rt::return_kind::none},
        {0x80007D68, nothing, rt::return_kind::none},
        {0x80342AA8, vector_out<0x80342AA8, 5, true>, rt::return_kind::none},
        {0x800D86E0, nothing, rt::return_kind::none},
        {0x800D874C, nothing, rt::return_kind::none},
        {kRapid, logged<kRapid, 1>, rt::return_kind::none},
        {kCharged, charged_entry, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    if (!o.held_point_port)
      bench.register_port(0x800CDE94, vector_out<0x800CDE94, 5, true>, rt::return_kind::none);
    if (!o.shot_port) bench.register_port(0x800D84D4, logged<0x800D84D4, 2>, rt::return_kind::none);

    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2Base;
    c.regs.gpr[13] = kSdaBase;
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
    rt::write32(c, kLog, 0);
    rt::write32(c, kContents, 0);
    rt::write32(c, 0x804D6554, kCommon);
    set_single(c, kZero, 0.0f);
    set_single(c, kOne, 1.0f);
    set_single(c, kStepValue, 0.3f);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x1974, kItem);
    set(0x2C, -1.0f);
    set(0x38, 1.0f);
    rt::write32(c, kFighter + 0x10C, kKindData);
    rt::write32(c, kKindData + 8, kKindRecord);
    rt::write8(c, kKindRecord + 0x10, 3);
    rt::write32(c, kFighter + 0x5E8, kParts);
    rt::write32(c, kParts, kJoint + 0x100);
    rt::write32(c, kParts + 3 * 16, kJoint);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 offset, f32 v) { set_single(cpu(), kFighter + offset, v); }
  void set_word(u32 offset, u32 v) { rt::write32(cpu(), kFighter + offset, v); }
  void common(u32 offset, f32 v) { set_single(cpu(), kCommon + offset, v); }
  void common_word(u32 offset, u32 v) { rt::write32(cpu(), kCommon + offset, v); }
  void set_answer(Slot s, u32 v) { rt::write32(cpu(), kAnswers + 4 * s, v); }
  void frame_answers(std::initializer_list<u32> list) {
    set_answer(frames_count, 0);
    u32 n = 0;
    for (const u32 v : list) rt::write32(cpu(), kAnswers + 4 * (frames_answers + n++), v);
  }
  u32 word(u32 offset) { return rt::read32(cpu(), kFighter + offset); }
  u32 calls() { return rt::read32(cpu(), kLog); }
  void check(const std::string& what, u32 fn, std::initializer_list<u32> args = {kGObj}) {
    testing::expect_clean_check(bench, counts, what, fn, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

struct ShootingLockstep : ::testing::TestWithParam<u8> {
  ShootingLockstep() { ppc::set_fp_mode(GetParam()); }
  ~ShootingLockstep() override { ppc::set_fp_mode(ppc::kConsoleSemantics); }
};

}  // namespace korv::game::shooting_lockstep
