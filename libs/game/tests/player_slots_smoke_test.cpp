// The player unit on the port fixture: a smoke check of the slot reset, the
// slot check, match fighter creation and the two ports that run on the
// guest's registers.
#include <gtest/gtest.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::player_slots_smoke_test {
namespace {

// Slots lie one after another: slot n starts at kSlots + n * kSlotSize, so slot 2 is at 0x80453080
// + 7456 = 0x80454DA0. The tests work out the address themselves to look at the bytes behind the
// port's back.
constexpr u32 kSlots = 0x80453080;
constexpr u32 kSlotSize = 3728;
constexpr u32 kMapping = 0x803BCDE0;
constexpr u32 kOSReport = 0x803456A8;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kFighterCreate = 0x80068E98;

// The report and the assert are stubs that return, so a bad slot shows up as recorded calls and
// the port runs on after them. An empty calls() therefore means that no slot check failed.
struct PlayerFixture : ::testing::Test {
  testing::PortFixture f;
  PlayerFixture() {
    f.register_unit("vantor/pl/player");
    f.stub(kOSReport);
    f.stub(kAssert);
  }
  // Sets r3 to r5 every time, so an argument left out is 0 and not a leftover of the call before.
  // The result is whatever r3 holds at the return, which means something only where the function
  // returns a value.
  u32 call(u32 addr, u32 r3, u32 r4 = 0, u32 r5 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.cpu().regs.gpr[5] = r5;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(PlayerFixture, ResetLeavesAnEmptyPositionAndKeepsTheFacing) {
  const u32 slot = kSlots + 2 * kSlotSize;
  // The word at +0x40 has to survive the reset. The two flag bytes start with all bits set, so the
  // zeros read back later must come from the reset and not from untouched memory.
  f.set_u32(slot + 0x40, 0x40490FDB);
  f.set_u8(slot + 0xAC, 0xFF);
  f.set_u8(slot + 0xAD, 0xFF);
  call(0x80036A08, 2);
  rt::Cpu& cpu = f.cpu();
  EXPECT_EQ(call(0x8003241C, 2), 3u);
  EXPECT_EQ(call(0x80032330, 2), 8u);
  EXPECT_EQ(call(0x800322C0, 2), 0u);
  EXPECT_EQ(rt::read32(cpu, slot + 0x40), 0x40490FDBu);
  EXPECT_EQ(rt::read32(cpu, slot + 0x88), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read32(cpu, slot + 0x5C), 0x3F800000u);
  EXPECT_EQ(rt::read8(cpu, slot + 0xAC), 0u);
  EXPECT_EQ(rt::read8(cpu, slot + 0xAD), 0u);
  EXPECT_EQ(rt::read8(cpu, slot + 0x4E), 0xFFu);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(PlayerFixture, BadSlotIsReportedAndAsserted) {
  call(0x80031724, 0xFFFFFFFF);
  // ASSERT rather than EXPECT, since the lines below index both calls and would read past the end
  // if one were absent.
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].target, kOSReport);
  EXPECT_EQ(f.calls()[0].arg(3), 0x803BCE44u);
  EXPECT_EQ(f.calls()[0].arg(4), 0xFFFFFFFFu);
  EXPECT_FALSE(f.calls()[0].float_args());
  EXPECT_EQ(f.calls()[1].arg(3), 0x803BCE60u);
  EXPECT_EQ(f.calls()[1].arg(4), 102u);
  EXPECT_EQ(f.calls()[1].arg(5), 0x804D3940u);
}

TEST_F(PlayerFixture, MatchFightersOfAnAlternateFormCharacter) {
  constexpr u32 kCharacter = 4;
  f.set_bytes(kMapping + 3 * kCharacter, {0x13, 0x12, 0x01});
  const u32 slot = kSlots + kSlotSize;
  f.set_u32(slot + 0x04, kCharacter);
  f.set_u8(slot + 0x0D, 1);
  // Each creation returns its own address, 0x80600000 and then 0x80600100, so a port that stored
  // the two fighters in swapped places would be caught.
  u32 next = 0x80600000;
  std::vector<std::vector<u8>> descs;
  f.stub(kFighterCreate, [&](rt::Cpu& c) {
    const u32 d = c.regs.gpr[3];
    // The descriptor's bytes are copied while the call runs: the port may build both descriptors
    // in the same memory, and then only the second could be read afterwards.
    descs.push_back({rt::read8(c, d + 3), rt::read8(c, d + 4), rt::read8(c, d + 5), rt::read8(c, d + 6)});
    c.regs.gpr[3] = next;
    next += 0x100;
  });
  // Its three slot checks and two creations, in the guest's order.
  engine_smoke::plant_bl_calls(
      f, 0x80031AD0, {kOSReport, kAssert, kOSReport, kAssert, kFighterCreate, kOSReport, kAssert, kFighterCreate});
  call(0x80031AD0, 1);
  ASSERT_EQ(descs.size(), 2u);
  EXPECT_EQ(descs[0][0], 0x13);
  EXPECT_EQ(descs[0][1], 1);
  EXPECT_EQ(descs[0][2], 0xFF);
  // Only the top two bits are compared: clear for the first fighter, both set for the second.
  EXPECT_EQ(descs[0][3] & 0xC0, 0x00);
  EXPECT_EQ(descs[1][0], 0x12);
  EXPECT_EQ(descs[1][3] & 0xC0, 0xC0);
  rt::Cpu& cpu = f.cpu();
  EXPECT_EQ(rt::read32(cpu, slot + 0xB0), 0x80600000u);
  EXPECT_EQ(rt::read32(cpu, slot + 0xB4), 0x80600100u);
  EXPECT_EQ(rt::read32(cpu, slot + 0x00), 2u);
  EXPECT_EQ(rt::read8(cpu, slot + 0xAC) & 0x20, 0x20);
  // An alternate form's falls add up.
  f.set_u32(slot + 0x68, 3);
  f.set_u32(slot + 0x6C, 4);
  EXPECT_EQ(call(0x80034CA4, 1), 7u);
}

TEST_F(PlayerFixture, SetHPByIndexStoresThroughTheIndexByteAndLeavesTheGuestRegisters) {
  const u32 slot = kSlots + 3 * kSlotSize;
  // The index bytes are crossed on purpose. Index 1 reads the byte at +0x0D, which holds 0, so the
  // value must land in the entry at +0x60; a port that used the index directly would miss it.
  f.set_u8(slot + 0x0C, 1);
  f.set_u8(slot + 0x0D, 0);
  rt::Cpu& cpu = f.cpu();
  cpu.regs.gpr[29] = 0x29292929;
  const u32 sp = cpu.regs.gpr[1];
  call(0x80034418, 3, 1, 0x12345);
  // The store is 16 bits wide: 0x12345 is cut to 0x2345, and r4 is left holding the cut value too.
  EXPECT_EQ(rt::read16(cpu, slot + 0x60), 0x2345u);
  EXPECT_EQ(cpu.regs.gpr[3], slot);
  EXPECT_EQ(cpu.regs.gpr[4], 0x2345u);
  EXPECT_EQ(cpu.regs.gpr[5], slot);
  EXPECT_EQ(cpu.regs.gpr[29], 0x29292929u);
  EXPECT_EQ(cpu.regs.gpr[1], sp);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(PlayerFixture, SetFlagsAEBit1KeepsTheSlotInR3) {
  const u32 slot = kSlots + 5 * kSlotSize;
  f.set_u8(slot + 0xAE, 0x81);
  rt::Cpu& cpu = f.cpu();
  EXPECT_EQ(call(0x80035EE8, 5, 3), 5u);
  // Only the low bit of the value counts: 3 sets 0x40, turning 0x81 into 0xC1, and 2 clears it
  // again. The neighbouring bits 0x80 and 0x01 stay set throughout.
  EXPECT_EQ(rt::read8(cpu, slot + 0xAE), 0xC1u);
  EXPECT_EQ(cpu.regs.gpr[4], slot);
  EXPECT_EQ(cpu.regs.gpr[5], 5 * kSlotSize);
  call(0x80035EE8, 5, 2);
  EXPECT_EQ(rt::read8(cpu, slot + 0xAE), 0x81u);
}

}  // namespace
}  // namespace korv::game::player_slots_smoke_test
