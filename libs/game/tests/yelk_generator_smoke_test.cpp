// The enemy generator's special slot and enabled bit on the port fixture: a
// smoke check that the unit's leaf ports run.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::yelk_generator_smoke_test {
namespace {

constexpr u32 kState = 0x8049F030;
constexpr u32 kSlots = 0x80500000;
// Entry 12 of 80-byte slots, 0x3C0 past the base that the port finds through the pointer at kState
// + 4.
constexpr u32 kSpecialSlot = kSlots + 12 * 80;

TEST(YelkGeneratorSmoke, SpecialSlotIsTakenOnlyWhileFree) {
  testing::PortFixture f;
  f.register_unit("vantor/gr/gryelkgenerator");
  f.set_u32(kState + 4, kSlots);
  // The slot's leading halfword, 0xFFFF, marks it free. Taking it stores the low half of r4, so
  // 0x100DC leaves 0xDC.
  f.set_u32(kSpecialSlot, 0xFFFF0000);
  f.set_u32(kSpecialSlot + 4, 0x1234);
  rt::Cpu& cpu = f.cpu();
  cpu.regs.gpr[3] = 7;
  cpu.regs.gpr[4] = 0x100DC;
  f.call(0x801CAEB0);
  EXPECT_EQ(rt::read16(cpu, kSpecialSlot), 0xDCu);
  EXPECT_EQ(rt::read32(cpu, kSpecialSlot + 8), 7u);
  EXPECT_EQ(rt::read32(cpu, kSpecialSlot + 4), 0u);
  // Both arguments differ from the first call's, and the empty log proves that a taken slot is not
  // written at all.
  cpu.regs.gpr[3] = 9;
  cpu.regs.gpr[4] = 221;
  EXPECT_TRUE(f.call(0x801CAEB0).empty());
}

// The low bit of r3 goes into the byte's top bit: 3 turns 0x35 into 0xB5 and 2 turns it back.
TEST(YelkGeneratorSmoke, EnabledBitChangesAloneInItsByte) {
  testing::PortFixture f;
  f.register_unit("vantor/gr/gryelkgenerator");
  f.set_u8(kState + 0x0A, 0x35);
  rt::Cpu& cpu = f.cpu();
  cpu.regs.gpr[3] = 3;
  f.call(0x801CAEF0);
  EXPECT_EQ(rt::read8(cpu, kState + 0x0A), 0xB5);
  cpu.regs.gpr[3] = 2;
  f.call(0x801CAEF0);
  EXPECT_EQ(rt::read8(cpu, kState + 0x0A), 0x35);
}

}  // namespace
}  // namespace korv::game::yelk_generator_smoke_test
