// The report of the collision-step end after a failed position check, in
// lockstep against guest code written from its steps, in both floating-point
// modes, with logging stand-ins: each bound and NaN failing the check in its
// order, the fighter report (sub-fighter flag, player slot's low byte), the
// other owners' report with their classifier, the item-kind report for a
// kind-9 object, and the assertion after them.
#include <gtest/gtest.h>

#include <limits>

#include "ppc/fp_bits.h"
#include "rt/fn_table.h"
#include "sub21_lock_bench.h"

const korv::testing::GuestCode& guest_code_sub21_collision_end();
const korv::testing::GuestCode& guest_code_sub21_collision_end_attr();
const korv::testing::GuestCode& guest_code_sub21_lock_owner();
const korv::testing::GuestCode& guest_code_sub21_lock_item_kind();

namespace korv::game::sub21_tests {
namespace {

constexpr u32 mpCollEnd = 0x80043324;
constexpr u32 kOwner = 0x80450000;

TEST(Sub21LockCollisionEndReport, MatchesTheGuestCode) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* name;
    f32 x, y;
    u32 fighter, sub, player;
    u16 classifier;
    u8 kind_byte;
    u32 floor, landed;
  };
  const Case cases[] = {
      {"x at the upper bound, fighter", 1000.0f, 20.3f, 1, 0, 0x1202, 4, 0, 0xFFFFFFFF, 0},
      {"x at the lower bound, sub-fighter", -1000.0f, 20.3f, 1, 1, 0x3, 4, 0, 0xFFFFFFFF, 0},
      {"y above, fighter after a floor notification", 10.0f, 1500.0f, 1, 0, 0xFF07, 4, 0, 0x2A, 1},
      {"y at the lower bound, item of kind 9", 10.0f, -1000.0f, 0, 0, 0, 6, 9, 0xFFFFFFFF, 0},
      {"NaN x, another object", nan, 20.3f, 0, 0, 0, 0x8001, 8, 0xFFFFFFFF, 0},
      {"NaN y, item", 10.0f, nan, 0, 0, 0, 6, 9, 0xFFFFFFFF, 0},
      {"just inside the bounds: no report", 999.99994f, -999.99994f, 1, 0, 0, 4, 0, 0xFFFFFFFF, 0},
  };
  for (u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {}: {}", int(mode), c.name));
      game::testing::LockstepBench b;
      b.load(guest_code_sub21_collision_end());
      b.load(guest_code_sub21_collision_end_attr());
      b.load(guest_code_sub21_lock_owner());
      b.load(guest_code_sub21_lock_item_kind());
      b.load(guest_code_sub21_lock_report());
      b.load(guest_code_sub21_lock_assert());
      b.register_unit("vantor/mp/mpcoll");
      rt::Cpu& cpu = b.cpu();
      rt::unregister_fn(cpu, 0x80043268);
      reset_standins(cpu);
      rt::write32(cpu, kLockLog + 8, 3);  // the floor line's joint, its callback and argument
      rt::write32(cpu, kLockLog + 12, 0x80057000);
      rt::write32(cpu, kLockLog + 16, 0x0000ABCD);
      rt::write32(cpu, kLockLog + 20, 0);
      answers(cpu, kIsFighter, {c.fighter});
      answers(cpu, kIsSubFighter, {c.sub});
      answers(cpu, kPlayerIndex, {c.player});
      answers(cpu, kItemKind, {0x3E});
      rt::write32(cpu, 0x804D4A08, 3);
      rt::write32(cpu, 0x804D7F90, f32_bits(1000.0f));
      rt::write32(cpu, 0x804D7F94, f32_bits(-1000.0f));
      rt::write32(cpu, kOwner, u32(c.classifier) << 16 | u32(c.kind_byte) << 8 | 0x5A);
      rt::write32(cpu, kLockRecord, kOwner);
      rt::write32(cpu, kLockRecord + 0x04, f32_bits(c.x));
      rt::write32(cpu, kLockRecord + 0x08, f32_bits(c.y));
      rt::write32(cpu, kLockRecord + 0x1C, f32_bits(9.0f));
      rt::write32(cpu, kLockRecord + 0x20, f32_bits(21.7f));
      rt::write32(cpu, kLockRecord + 0x50, f32_bits(2.9f));
      rt::write32(cpu, kLockRecord + 0x134, 0);
      rt::write32(cpu, kLockRecord + 0x14C, c.floor);
      cpu.regs.gpr[3] = kLockRecord;
      cpu.regs.gpr[4] = c.landed;
      cpu.regs.gpr[5] = 1;
      cpu.regs.gpr[28] = 0x28282828;
      cpu.regs.fpr[31].ps0 = -0.125;
      expect_clean(b, mpCollEnd);
      if (c.x == 999.99994f) {
        EXPECT_EQ(logged(cpu), 0u);
        continue;
      }
      // The assertion comes last, and returns into the epilogue.
      const u32 last = rt::read32(cpu, kLockLog) - kEntry;
      EXPECT_EQ(rt::read32(cpu, last), kAssert);
      EXPECT_EQ(rt::read32(cpu, last + 8), 1374u);
    }
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

}  // namespace
}  // namespace korv::game::sub21_tests
