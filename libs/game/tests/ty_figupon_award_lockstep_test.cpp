// The pedestal award in lockstep against guest code written from its steps,
// in both floating-point modes: the random turn's single-precision chain
// (signed zeros, NaN, results below the normal range), the setters' dirty
// marking by the joint's flags, the quaternion assert, the new-trophy effect
// and the notice by the trophy unit's mode, each call from its own site.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_figupon_award_lockstep();

namespace korv::game::ty_figupon_award_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kAward = 0x80316420;
// Blocks lie 0x100 bytes apart; the largest offset written into one here is 0x4D, so they don't
// overlap.
constexpr u32 kObjs = 0x80A00000, kData = 0x80A00100, kWork = 0x80A00200;
constexpr u32 kModelGObj = 0x80A00300, kJoint = 0x80A00400, kNoticeText = 0x80A00500, kProc = 0x80A00600;
constexpr u32 kRandValue = 0x80A00700;
constexpr u32 kOwnedSlot = 1, kModelSlot = 2, kProcSlot = 3, kMessageSlot = 4;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

void randf(rt::Cpu& c) {
  lk::stand_in<0x80380528, 0>(c);
  const f64 v = f64(std::bit_cast<f32>(rt::read32(c, kRandValue)));
  c.regs.fpr[1] = {v, v};
}

struct Turn {
  f32 centre, span, scale, factor;
};
constexpr Turn kUsualTurn{0.5f, 6.2831855f, 1.0f, 1.0f};
// Span times scale is 1e-20 * 1e-20 = 1e-40, under the smallest normal single (about 1.18e-38) yet
// still representable as a subnormal, so flushing to zero and gradual underflow can give different
// results.
constexpr Turn kTinyTurn{0.5f, 1e-20f, 1e-20f, 0.5f};

struct PedestalAwardLockstep : ::testing::Test {
  testing::LockstepBench bench;
  // Kept in the fixture so that one tally carries through all the cases and both modes.
  std::map<u32, u64> checked;
  PedestalAwardLockstep() {
    bench.load(guest_code_ty_figupon_award_lockstep());
    bench.register_unit("vantor/ty/tyfigupon");
    bench.register_port(0x803048C0, lk::stand_in<0x803048C0, 1, kOwnedSlot>, rk::r3);
    bench.register_port(0x80308250, lk::stand_in<0x80308250, 3>, rk::none);
    bench.register_port(0x803087F4, lk::stand_in<0x803087F4, 1, kModelSlot>, rk::r3);
    bench.register_port(0x80371F9C, lk::stand_in<0x80371F9C, 2>, rk::none);
    bench.register_port(0x80371D9C, lk::stand_in<0x80371D9C, 2>, rk::none);
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x80380528, randf, rk::f1);
    bench.register_port(0x8038FD54, lk::stand_in<0x8038FD54, 3, kProcSlot>, rk::r3);
    bench.register_port(0x80390CD4, lk::stand_in<0x80390CD4, 1>, rk::none);
    bench.register_port(0x80306B18, lk::stand_in<0x80306B18, 4>, rk::none);
    bench.register_port(0x8030562C, lk::stand_in<0x8030562C, 2>, rk::none);
    bench.register_port(0x8031234C, lk::stand_in<0x8031234C, 1>, rk::none);
    bench.register_port(0x8001CE00, lk::stand_in<0x8001CE00, 0>, rk::none);
    bench.register_port(0x80308328, lk::stand_in<0x80308328, 1, kMessageSlot>, rk::r3);
    bench.register_port(0x803A6368, lk::stand_in<0x803A6368, 2>, rk::none);
    bench.register_port(0x803083D8, lk::stand_in<0x803083D8, 2>, rk::none);
    rt::write32(cpu(), 0x804D6EF0, kObjs);
    rt::write32(cpu(), 0x804D6EF4, kData);
    rt::write32(cpu(), 0x804D6EF8, kWork);
    rt::write32(cpu(), kObjs + 0x00, 0x80A00800);
    rt::write32(cpu(), kObjs + 0x08, 0x80A00900);
    rt::write32(cpu(), kObjs + 0x14, 0x80A00A00);
    rt::write32(cpu(), kObjs + 0x18, kNoticeText);
    rt::write32(cpu(), kData + 0x40, 0x80A00B00);
    rt::write32(cpu(), 0x804A2AAC, 0x80A00C00);
    rt::write32(cpu(), 0x804A2AB0, 0x80A00D00);
    rt::write32(cpu(), kModelGObj + 0x28, kJoint);
    rt::write32(cpu(), 0x804D783C, 2);
    lk::set_answer(cpu(), kModelSlot, kModelGObj);
    lk::set_answer(cpu(), kProcSlot, kProc);
    lk::set_answer(cpu(), kMessageSlot, 0x0123);
    set(0x804DDEF8, 1.75f);
    set(0x804DDEFC, -23.5f);
    set(0x804DDF00, 3.25f);
    set(0x804DDF04, 0.8125f);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  // Stores the bit pattern, so a NaN reaches guest memory unchanged.
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, std::bit_cast<u32>(v)); }
};

TEST_F(PedestalAwardLockstep, TurnMarkingEffectAndNotice) {
  struct Case {
    std::string what;
    Turn turn;
    f32 random;
    u32 flags, owned;
    u8 mode;
    u32 notice_proc, id;
  };
  // The ids also probe width: 0x00010085 loses its top bit if cut to 16 bits, leaving 0x0085, and
  // 0x8001 turns negative as a signed halfword while 0x7FFF stays positive.
  const std::vector<Case> cases = {
      {"new trophy, mode 1", kUsualTurn, 0.625f, 0, 0, 1, 0, 0x00010085},
      {"owned trophy", kUsualTurn, 0.0f, 0, 2, 1, 0, 0x7FFF},
      {"notice started", kUsualTurn, 0.999999f, 0, 0, 2, 0, 0x8001},
      {"notice already running", kUsualTurn, 0.5f, 0, 1, 2, 0x80A00E00, 3},
      {"negative zero turn", kUsualTurn, 0.5f, 0x00800040, 0, 1, 0, 4},
      {"matrix kept by the joint", kUsualTurn, 0.25f, 0x02000000, 0, 1, 0, 5},
      {"matrix already dirty", kUsualTurn, 0.75f, 0x00000040, 0, 3, 0, 6},
      {"quaternion joint", kUsualTurn, 0.1f, 0x00020000, 0, 1, 0, 7},
      {"NaN from the draw", kUsualTurn, kNaN, 0, 0, 1, 0, 8},
      {"turn below the normal range", kTinyTurn, 0.9f, 0, 0, 1, 0, 9},
      {"turn flushed in the product", kTinyTurn, 0.500001f, 0, 0, 2, 0, 10},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    set(0x804DDF08, c.turn.centre);
    set(0x804DDEE8, c.turn.span);
    set(0x804DDEBC, c.turn.scale);
    set(0x804DDF0C, c.turn.factor);
    set(kRandValue, c.random);
    rt::write32(cpu(), kJoint + 0x14, c.flags);
    // Zero makes the trophy new; the owned cases answer 1 or 2, so a test for exactly one would
    // show.
    lk::set_answer(cpu(), kOwnedSlot, c.owned);
    rt::write8(cpu(), 0x804A284C, c.mode);
    rt::write32(cpu(), kObjs + 0x10, c.notice_proc);
    rt::write32(cpu(), kObjs + 0x24, 5);
    // This byte and the next start nonzero, so a store of zero to either changes memory.
    rt::write8(cpu(), kNoticeText + 0x4D, 1);
    rt::write8(cpu(), kProc + 0x0D, 0xFF);
    lk::clear_log(cpu());
    // f31 must survive a call under the PowerPC convention; unequal halves reveal a restore that
    // brings back only one of them.
    cpu().regs.fpr[31] = {-3.5, 7.25};
    testing::expect_clean_check(bench, checked, c.what, kAward, {c.id});
  });
}

}  // namespace
}  // namespace korv::game::ty_figupon_award_lockstep_test
