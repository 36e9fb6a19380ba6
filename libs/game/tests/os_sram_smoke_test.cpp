// The SRAM, EXI and interrupt units write a changed setting back to the
// device together: lock, select, the command and the image as immediate
// transfers, deselect, unlock, and the image's checksums and bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::os_sram_smoke_test {
namespace {

constexpr u32 kOSDisableInterrupts = 0x80347364;
constexpr u32 kOSRestoreInterrupts = 0x8034738C;
constexpr u32 kGetDIConfig = 0x8034370C;
constexpr u32 kSetExiInterruptMask = 0x80345A70;
constexpr u32 kEXIImm = 0x80345B64;
constexpr u32 kEXISync = 0x80345F4C;
constexpr u32 kEXISelect = 0x80346688;
constexpr u32 kEXIDeselect = 0x803467B4;
constexpr u32 kEXIUnlock = 0x80346E74;
constexpr u32 kSetProgressiveMode = 0x803492E8;
constexpr u32 kScb = 0x804A7D60;

// A bl from `at` to `target`.

class SramSmoke : public ::testing::Test {
 protected:
  SramSmoke() {
    for (const char* unit : {"vessark/os/OSExi", "vessark/os/OSRtc", "vessark/os/OSInterrupt"})
      fixture.register_unit(unit);
    fixture.stub(kGetDIConfig);
    // The block-dispatched ports find their calls' return addresses in their
    // guest code: one call of each callee in each.
    plant(kEXIImm, {kOSDisableInterrupts, kOSRestoreInterrupts});
    plant(kEXISync, {kOSDisableInterrupts, kGetDIConfig, kOSRestoreInterrupts});
    plant(kEXISelect, {kOSDisableInterrupts, kOSRestoreInterrupts});
    plant(kEXIDeselect, {kOSDisableInterrupts, kOSRestoreInterrupts});
    plant(kEXIUnlock, {kOSDisableInterrupts, kSetExiInterruptMask, kOSRestoreInterrupts});
    fixture.set_u32(kScb + 0x40, 64);  // nothing pending
    fixture.set_u32(kScb + 0x4C, 1);
    fixture.set_u16(kScb + 0x0C, 0x1234);
    fixture.set_u8(kScb + 0x13, 0x03);
  }
  void plant(u32 function, std::initializer_list<u32> targets) {
    u32 at = function + 8;
    for (const u32 t : targets) {
      fixture.set_u32(at, bl_word(at, t));
      at += 4;
    }
  }
  testing::PortFixture fixture;
};

TEST_F(SramSmoke, ChangingTheProgressiveFlagWritesTheWholeImageBack) {
  fixture.cpu().regs.gpr[3] = 1;
  fixture.call(kSetProgressiveMode);
  rt::Cpu& cpu = fixture.cpu();
  EXPECT_EQ(rt::read8(cpu, kScb + 0x13), 0x80);  // bits 0-1 were 3: cleared before the checksums
  EXPECT_EQ(rt::read16(cpu, kScb + 0x00), 0x1234 + 0x0080);
  EXPECT_EQ(rt::read16(cpu, kScb + 0x02), u16(0xEDCB + 0xFFFF + 0xFFFF + 0xFF7F));
  EXPECT_EQ(rt::read32(cpu, kScb + 0x40), 64u);  // written: nothing pending
  EXPECT_EQ(rt::read32(cpu, kScb + 0x48), 0u);   // unlocked
  EXPECT_EQ(rt::read32(cpu, kScb + 0x4C), 1u);   // in sync
  EXPECT_EQ(rt::read32(cpu, 0x804A7C80 + 12), 0u);  // the channel idle, unselected, unlocked

  const auto& log = fixture.mmio_log;
  EXPECT_NE(std::find(log.begin(), log.end(), "write CC006800 4 130"), log.end());  // device 1, clock 3
  EXPECT_NE(std::find(log.begin(), log.end(), "write CC006810 4 A0000100"), log.end());
  // The command, then the 64 bytes in sixteen 4-byte transfers.
  EXPECT_EQ(std::count(log.begin(), log.end(), "write CC00680C 4 35"), 17);
  EXPECT_EQ(fixture.calls_to(kGetDIConfig).size(), 17u);
}

}  // namespace
}  // namespace korv::game::os_sram_smoke_test
