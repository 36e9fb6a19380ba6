// The pedestal trophy's fall and the prize test in lockstep against guest
// code written from their steps, in both floating-point modes: the landing
// test at and around its bound (NaN, infinities, values below the normal
// range), the first copy's sound, the marking by the joint's flags; and the
// prize test's case table over truncated, negative, huge and NaN classes.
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

const korv::testing::GuestCode& guest_code_ty_figupon_fall_lockstep();

namespace korv::game::ty_figupon_fall_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kFall = 0x80316170, kPrize = 0x8031638C;
// The fields used here are the object's joint at 0x28 and record at 0x2C, the joint's flags at
// 0x14 and height at 0x3C, and the record's speed at 0x44.
constexpr u32 kGObj = 0x80A00000, kJoint = 0x80A00100, kRecord = 0x80A00200, kProperty = 0x80A00300;
constexpr u32 kCountSlot = 1, kRecordSlot = 2, kPortSlot = 3;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

void property(rt::Cpu& c) {
  lk::stand_in<0x803060BC, 2>(c);
  // The planted single is widened to a double and put in both halves of f1, as a single load does
  // on this processor with paired singles enabled.
  const f64 v = f64(std::bit_cast<f32>(rt::read32(c, kProperty)));
  c.regs.fpr[1] = {v, v};
}

struct PedestalFallLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  PedestalFallLockstep() {
    bench.load(guest_code_ty_figupon_fall_lockstep());
    bench.register_unit("vantor/ty/tyfigupon");
    bench.register_port(0x80388220, lk::stand_in<0x80388220, 3>, rk::none);
    bench.register_port(0x8037F1E4, lk::stand_in<0x8037F1E4, 1, kRecordSlot>, rk::r3);
    bench.register_port(0x80390B68, lk::stand_in<0x80390B68, 4>, rk::none);
    bench.register_port(0x803048C0, lk::stand_in<0x803048C0, 1, kCountSlot>, rk::r3);
    bench.register_port(0x80306D14, lk::stand_in<0x80306D14, 0>, rk::none);
    bench.register_port(0x800237A8, lk::stand_in<0x800237A8, 3>, rk::none);
    bench.register_port(0x803732E8, lk::stand_in<0x803732E8, 1>, rk::none);
    bench.register_port(0x801677F0, lk::stand_in<0x801677F0, 0, kPortSlot>, rk::r3_byte);
    bench.register_port(0x801678F8, lk::stand_in<0x801678F8, 3>, rk::none);
    bench.register_port(0x80390BE4, lk::stand_in<0x80390BE4, 1>, rk::none);
    bench.register_port(0x8038FE24, lk::stand_in<0x8038FE24, 1>, rk::none);
    bench.register_port(0x803060BC, property, rk::f1);
    rt::write32(cpu(), kGObj + 0x28, kJoint);
    // The top bit is set so that the two ways of widening a halfword differ: 0x00008123 against
    // 0xFFFF8123.
    rt::write16(cpu(), 0x804A2AB4, 0x8123);
    rt::write32(cpu(), 0x804D7838, 0x80A00400);
    lk::set_answer(cpu(), kRecordSlot, kRecord);
    // The port is registered as returning a byte, so the answer carries extra upper bits around
    // the low byte 0x02.
    lk::set_answer(cpu(), kPortSlot, 0xABCD0102);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, std::bit_cast<u32>(v)); }
};

TEST_F(PedestalFallLockstep, FirstFrameFallingAndLanding) {
  struct Case {
    std::string what;
    bool first;
    f32 y, speed;
    u32 count, flags;
  };
  // The label does not assert the outcome, so it must be kept true by hand when numbers change. -5
  // and -1.2 add up to about -6.2, the height of the tiny speed row. Values such as 1e-39 lie
  // below the smallest normal single, about 1.18e-38, and become zero where such values are
  // flushed. A comparison with NaN is unordered, so turning the landing test round would change
  // its branch.
  const std::vector<Case> cases = {
      {"first frame", true, 4.0f, 0.0f, 0, 0},
      {"falling from rest", false, 0.0f, 0.0f, 0, 0},
      {"falling fast", false, 2.0f, -3.6f, 0, 0x00800040},
      {"exactly at the bound lands", false, -5.0f, -1.2f, 1, 0},
      {"just above the bound falls", false, -5.0f, -1.1999999f, 1, 0},
      {"far below lands", false, -40.0f, -9.0f, 2, 0x00000040},
      {"landing of a kept matrix", false, -7.0f, -0.5f, 1, 0x02000000},
      {"NaN height falls", false, kNaN, -0.6f, 0, 0},
      {"NaN speed falls", false, 1.0f, kNaN, 0, 0},
      {"minus infinity lands", false, -kInf, 0.0f, 0, 0},
      {"tiny values fall", false, 1e-39f, -2e-39f, 0, 0},
      {"tiny speed at the bound", false, -6.2f, -1e-40f, 1, 0},
      {"infinite speed from above", false, kInf, -kInf, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    // A null record pointer selects the first frame. It is rewritten for each row, since a run may
    // have stored a record there.
    rt::write32(cpu(), kGObj + 0x2C, c.first ? 0 : kRecord);
    set(kJoint + 0x3C, c.y);
    set(kRecord + 0x44, c.speed);
    rt::write32(cpu(), kJoint + 0x14, c.flags);
    lk::set_answer(cpu(), kCountSlot, c.count);
    // Set again for each row, so a run that changes the byte cannot influence the next one.
    rt::write8(cpu(), 0x804A284C, 2);
    lk::clear_log(cpu());
    testing::expect_clean_check(bench, checked, c.what, kFall, {kGObj});
  });
}

TEST_F(PedestalFallLockstep, PrizeCases) {
  // One code address per class from 0 to 8, which must agree with the labels of the loaded guest
  // code. Classes 2 and 6 share 0x803163E0, and they are the rows that vary the count.
  const u32 table[9] = {0x80316404, 0x803163F0, 0x803163E0, 0x803163F8, 0x80316404,
                        0x80316400, 0x803163E0, 0x80316404, 0x803163F0};
  for (u32 i = 0; i < 9; ++i) rt::write32(cpu(), 0x803FEB3C + 4 * i, table[i]);
  struct Case {
    std::string what;
    f32 property;
    u32 count, id;
  };
  // Truncation goes towards zero: 2.9 becomes 2, 5.99 becomes 5 and 0.99999994 becomes 0. On
  // PowerPC 3e9 saturates to 0x7FFFFFFF and NaN converts to 0x80000000, so both fall outside the
  // nine entries, as do 9 and -1. The id 0x00018000 does not fit in 16 bits, which would expose a
  // narrowed argument.
  const std::vector<Case> cases = {
      {"class 0", 0.0f, 0, 1},
      {"class 1", 1.0f, 0, 0x00018000},
      {"count of 250", 2.0f, 250, 3},
      {"count of 251", 2.9f, 251, 4},
      {"negative count", 6.5f, 0xFFFFFFFF, 5},
      {"class 3", 3.0f, 0, 6},
      {"class 5", 5.99f, 0, 7},
      {"class 8", 8.0f, 0, 8},
      {"class 9", 9.0f, 0, 9},
      {"negative class", -1.0f, 0, 10},
      {"huge class", 3e9f, 0, 11},
      {"NaN class", kNaN, 0, 12},
      {"negative zero", -0.0f, 0, 13},
      {"just below 1", 0.99999994f, 0, 14},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    set(kProperty, c.property);
    lk::set_answer(cpu(), kCountSlot, c.count);
    lk::clear_log(cpu());
    // r30 and r31 belong to the caller under the PowerPC convention, so they start with patterns
    // that are easy to recognise if not restored.
    cpu().regs.gpr[30] = 0x30303030;
    cpu().regs.gpr[31] = 0x31313131;
    testing::expect_clean_check(bench, checked, c.what, kPrize, {c.id});
  });
}

}  // namespace
}  // namespace korv::game::ty_figupon_fall_lockstep_test
