// The player unit's register-level ports and its floating-point and signed
// arithmetic in lockstep against guest code written from their steps, at
// their guest addresses, in both floating-point modes; each bench also sees
// one broken guest instruction fail.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/records/player_slot.h"
#include "game/testing/lockstep_bench.h"
#include "ppc/fp_bits.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "rt/cpu.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub23_relative_scale();
const korv::testing::GuestCode& guest_code_sub23_remaining_hp();
const korv::testing::GuestCode& guest_code_sub23_set_hp_by_index();
const korv::testing::GuestCode& guest_code_sub23_set_flags_ae_bit1();

namespace korv::game::sub23_tests {
namespace {

constexpr u32 Player_80032BB0 = 0x80032BB0;
constexpr u32 Player_GetRemainingHP = 0x800345A4;
constexpr u32 Player_SetHPByIndex = 0x80034418;
constexpr u32 Player_SetFlagsAEBit1 = 0x80035EE8;
constexpr u32 ftLib_800869F8 = 0x800869F8;
// The stand-in's call log (count, then r3 and LR per call) and its answer.
constexpr u32 kCallLog = 0x80580000;
// The log starts with one count word and takes 8 bytes per call, so 31 calls fit before it would
// run into the answer.
constexpr u32 kAnswer = 0x80580100;

u32 slot_at(u32 slot) { return player_slot::record(slot); }

// ftLib_800869F8 as both runs see it: its argument and return address go to
// guest memory, its answer is the single at kAnswer.
void fighter_value_stand_in(rt::Cpu& cpu) {
  const u32 n = rt::read32(cpu, kCallLog);
  rt::write32(cpu, kCallLog + 4 + 8 * n, cpu.regs.gpr[3]);
  rt::write32(cpu, kCallLog + 8 + 8 * n, cpu.regs.lr);
  rt::write32(cpu, kCallLog, n + 1);
  // The answer is kept in memory as raw bits, so both runs start from the same NaN or denormal
  // pattern.
  cpu.regs.fpr[1].ps0 = ppc::single_to_double(rt::read32(cpu, kAnswer));
}

void expect_clean(const testing::CheckResult& r, u64 checks) {
  // checks is a running total, so callers pass ++checks; a check that did not take place shows as
  // a wrong count.
  EXPECT_EQ(r.checks, checks);
  EXPECT_EQ(r.uninitialized, 0u);
  EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
}

// Breaks the guest word at `at` with `broken`, expects the check of fn to
// mismatch, and puts the word back.
template <class Setup>
void expect_broken_fails(testing::LockstepBench& b, u32 fn, u32 at, u32 broken, Setup&& setup) {
  const u32 word = rt::read32(b.cpu(), at);
  rt::write32(b.cpu(), at, broken);
  // setup runs again because earlier checks have changed the registers, and it must choose inputs
  // on which the broken word gives another result.
  setup();
  EXPECT_FALSE(b.check(fn).mismatches.empty()) << fmt::format("a broken word at {:08X} went unnoticed", at);
  // EXPECT rather than ASSERT above lets a failure still reach this write, so the broken word does
  // not stay behind.
  rt::write32(b.cpu(), at, word);
}

TEST(Sub23Lockstep, RelativeScale) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 inf = std::numeric_limits<f32>::infinity();
  const f32 tiny = std::numeric_limits<f32>::denorm_min();
  struct Case {
    f32 value, scale;
  };
  // Zero divisors of both signs, 0 / 0, a NaN on either side, inf / inf, denormals, overflow
  // (3.0e38 / 1e-3 exceeds the largest single) and a denormal result from 1e-38 / 7. 16777217 has
  // no exact single: the literal already rounds to 16777216.
  const Case cases[] = {{1.0f, 3.0f},   {2.0f, 0.5f}, {1.0f, 0.0f},  {-1.0f, -0.0f},     {0.0f, 0.0f},
                        {nan, 1.0f},    {1.0f, nan},  {inf, inf},    {tiny, 3.0f},       {3.0e38f, 1e-3f},
                        {1e-38f, 7.0f}, {0.1f, 0.3f}, {-5.5f, 1.1f}, {16777217.0f, 3.0f}};
  // The mode outlives the loop body and is set before the bench is built; the line after the loop
  // puts the console mode back for later tests.
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(mode);
    testing::LockstepBench b;
    b.load(guest_code_sub23_relative_scale());
    b.register_unit("vantor/pl/player");
    b.register_port(ftLib_800869F8, fighter_value_stand_in, rt::return_kind::f1);
    rt::Cpu& cpu = b.cpu();
    u64 checks = 0;
    u32 slot = 0;
    const auto setup = [&](const Case& c) {
      const u32 s = slot_at(slot);
      rt::write8(cpu, s + 0x0C, u8(slot & 1));
      rt::write32(cpu, s + 0xB0, 0x80610000 + slot);
      rt::write32(cpu, s + 0xB4, 0x80620000 + slot);
      rt::write32(cpu, s + 0x5C, std::bit_cast<u32>(c.scale));
      rt::write32(cpu, kAnswer, std::bit_cast<u32>(c.value));
      cpu.regs.gpr[3] = slot;
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(fmt::format("mode {} {} / {}", int(mode), c.value, c.scale));
      setup(c);
      expect_clean(b.check(Player_80032BB0), ++checks);
      slot = (slot + 1) % 6;
    }
    // The machine is left as the interpreted run left it: one call per check,
    // at the return address after the guest's bl.
    EXPECT_EQ(rt::read32(cpu, kCallLog), std::size(cases));
    EXPECT_EQ(rt::read32(cpu, kCallLog + 8), guest_code_sub23_relative_scale().symbol("sub23_relative_scale_load"));
    // fdivs -> fmuls
    expect_broken_fails(b, Player_80032BB0, guest_code_sub23_relative_scale().symbol("sub23_relative_scale_divide"),
                        0xEC210032, [&] {
                          // 1 and 3 give 1/3 when divided and 3 when multiplied; a scale of 1
                          // would hide the change.
                          setup({1.0f, 3.0f});
                        });
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST(Sub23Lockstep, RemainingStamina) {
  testing::LockstepBench b;
  b.load(guest_code_sub23_remaining_hp());
  b.register_unit("vantor/pl/player");
  rt::Cpu& cpu = b.cpu();
  struct Case {
    u16 stamina, damage0, damage1;
    u8 index;
  };
  // As signed halfwords 0xFFF6 is -10, so 150 - (-10) = 160, and 0x8000 is -32768. 0x7FFF and
  // 0x8000 lie 65535 apart, so their difference does not fit a signed halfword in either order.
  // The cases with index 1 put the damage in the second halfword.
  const Case cases[] = {{150, 40, 0, 0},     {150, 150, 0, 0}, {150, 200, 0, 0},       {0x8000, 0, 0, 0},
                        {150, 0xFFF6, 0, 0}, {150, 0, 30, 1},  {0x7FFF, 0x8000, 0, 0}, {0x8000, 0x7FFF, 0, 0},
                        {0, 0, 0, 0},        {1, 0, 0xFFFF, 1}};
  u64 checks = 0;
  u32 slot = 0;
  const auto setup = [&](const Case& c) {
    const u32 s = slot_at(slot);
    rt::write16(cpu, s + 0x64, c.stamina);
    rt::write16(cpu, s + 0x60, c.damage0);
    rt::write16(cpu, s + 0x62, c.damage1);
    rt::write8(cpu, s + 0x0C, c.index);
    cpu.regs.gpr[3] = slot;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {} {} {}", c.stamina, c.damage0, c.damage1, c.index));
    setup(c);
    expect_clean(b.check(Player_GetRemainingHP), ++checks);
    slot = (slot + 1) % 6;
  }
  // bgt -> blt
  expect_broken_fails(b, Player_GetRemainingHP, guest_code_sub23_remaining_hp().symbol("sub23_remaining_hp_test"),
                      0x41800008, [&] {
                        // Neither bgt nor blt is taken on equal operands, so this needs stamina
                        // and damage that differ, here 150 and 40.
                        setup({150, 40, 0, 0});
                      });
}

TEST(Sub23Lockstep, SetHPByIndexBlocks) {
  testing::LockstepBench b;
  b.load(guest_code_sub23_set_hp_by_index());
  b.register_unit("vantor/pl/player");
  rt::Cpu& cpu = b.cpu();
  struct Case {
    u32 slot, position, damage;
    u8 i0, i1;
    u32 xer;
  };
  // sth keeps the low half of damage: 0x12345 is stored as 0x2345 and 0xFFFFFFFF as 0xFFFF. The
  // first case also serves the broken stb, which would put 0x45 where 0x23 belongs. XER 0x80000000
  // is the summary overflow bit, which integer compares copy into CR, so cases run with it set and
  // clear.
  const Case cases[] = {{0, 0, 0x12345, 0, 1, 0},
                        {5, 1, 0xFFFF8001, 0, 1, 0},
                        {3, 1, 0x7FFF, 1, 0, 0x80000000},
                        {2, 0, 0xFFFFFFFF, 1, 1, 0},
                        {4, 1, 0, 0, 0, 0x80000000}};
  u64 checks = 0;
  const auto setup = [&](const Case& c) {
    rt::write8(cpu, slot_at(c.slot) + 0x0C, c.i0);
    rt::write8(cpu, slot_at(c.slot) + 0x0D, c.i1);
    cpu.regs.gpr[3] = c.slot;
    cpu.regs.gpr[4] = c.position;
    cpu.regs.gpr[5] = c.damage;
    cpu.regs.gpr[29] = 0x29292929;
    cpu.regs.gpr[30] = 0x30303030;
    cpu.regs.gpr[31] = 0x31313131;
    cpu.regs.xer = c.xer;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("slot {} position {} damage {:#x}", c.slot, c.position, c.damage));
    setup(c);
    expect_clean(b.check(Player_SetHPByIndex), ++checks);
    EXPECT_EQ(cpu.regs.gpr[29], 0x29292929u);
    // r5 came in as damage and leaves holding the record address: such leftovers of the guest code
    // are part of what the port must reproduce.
    EXPECT_EQ(cpu.regs.gpr[5], slot_at(c.slot));
  }
  // sth -> stb
  expect_broken_fails(b, Player_SetHPByIndex, guest_code_sub23_set_hp_by_index().symbol("sub23_set_hp_store"),
                      0x98830060, [&] { setup(cases[0]); });
}

TEST(Sub23Lockstep, SetFlagsAEBit1Blocks) {
  testing::LockstepBench b;
  b.load(guest_code_sub23_set_flags_ae_bit1());
  b.register_unit("vantor/pl/player");
  rt::Cpu& cpu = b.cpu();
  struct Case {
    u32 slot, value;
    u8 before;
    u32 xer;
  };
  // Only bit 0 of value counts: 3 and 0xFFFFFFFF set the flag, 2 and 0x100 clear it. The first
  // case also serves the broken insert: with shift 5, value 1 lands on 0x20, outside the mask for
  // 0x40, and the byte stays 0 instead of becoming 0x40.
  const Case cases[] = {{0, 1, 0x00, 0}, {5, 3, 0x81, 0},          {2, 2, 0xFF, 0x80000000},
                        {3, 0, 0x40, 0}, {1, 0xFFFFFFFF, 0xBF, 0}, {4, 0x100, 0xFF, 0}};
  u64 checks = 0;
  const auto setup = [&](const Case& c) {
    rt::write8(cpu, slot_at(c.slot) + 0xAE, c.before);
    cpu.regs.gpr[3] = c.slot;
    cpu.regs.gpr[4] = c.value;
    cpu.regs.gpr[30] = 0x30303030;
    cpu.regs.gpr[31] = 0x31313131;
    cpu.regs.xer = c.xer;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("slot {} value {:#x} byte {:02X}", c.slot, c.value, c.before));
    setup(c);
    expect_clean(b.check(Player_SetFlagsAEBit1), ++checks);
    EXPECT_EQ(cpu.regs.gpr[3], c.slot);
    EXPECT_EQ(cpu.regs.gpr[4], slot_at(c.slot));
    // The flag is bit 0x40 and the other seven bits stay: 0x81 with value 3 becomes 0xC1, 0xFF
    // with value 2 becomes 0xBF.
    EXPECT_EQ(rt::read8(cpu, slot_at(c.slot) + 0xAE), u8((c.before & 0xBF) | ((c.value & 1) << 6)));
  }
  // rlwimi shift 6 -> 5
  expect_broken_fails(b, Player_SetFlagsAEBit1, guest_code_sub23_set_flags_ae_bit1().symbol("sub23_flags_ae_insert"),
                      0x53E02E72, [&] { setup(cases[0]); });
}

}  // namespace
}  // namespace korv::game::sub23_tests
