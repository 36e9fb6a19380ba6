// A first look at the development-host link without an adapter on the EXI
// bus, as this system has it: the whole chain from the engine's set-up down
// to host I/O fails as the guest does, the per-frame poll finds nothing,
// and the file dump and FIO refuse at once.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::host_link_idle_smoke_test {
namespace {

// The guest EXI driver and OS services the link reaches.
constexpr u32 kOSGetDIConfig = 0x8034370C;
constexpr u32 kEXIProbeEx = 0x8034640C;
constexpr u32 kEXIGetID = 0x80346F90;
constexpr u32 kEXIAttach = 0x803464C0;
constexpr u32 kEXILock = 0x80346D80;
constexpr u32 kEXIDetach = 0x803465CC;
constexpr u32 kOSReport = 0x803456A8;
constexpr u32 kOSDisableInterrupts = 0x80347364;
constexpr u32 kOSRestoreInterrupts = 0x8034738C;

constexpr u32 kHIOInit = 0x8032BC8C;
constexpr u32 kHIOReadStatus = 0x8032C61C;
constexpr u32 kHIOWrite = 0x8032C288;
constexpr u32 kChan = 0x804D5B68;
constexpr u32 kDev = 0x804D70A0;
constexpr u32 kMCCInit = 0x8032D5E8;
constexpr u32 kMCCGetFreeBlocks = 0x8032D9AC;
constexpr u32 kGLastError = 0x804D70B8;
constexpr u32 kFIOFopen = 0x8032ED8C;
constexpr u32 kFioPacketMakeHeader = 0x8032F020;
constexpr u32 kGLastErr = 0x804D70E4;
constexpr u32 kSetUp = 0x803931A4;
constexpr u32 kPoll = 0x80392E80;
constexpr u32 kDump = 0x80393A5C;
constexpr u32 kEnumeratedDevice = 0x804D7894;
constexpr u32 kSetUpFailedFormat = 0x8040A8E0;
constexpr u32 kConsoleEntry = 0x80397814;

// A console with no development adapter: no device answers a probe or an
// identification, nothing attaches or locks for it.
void no_adapter(testing::PortFixture& f) {
  f.stub(kOSGetDIConfig, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kEXIProbeEx, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFFFF; });
  for (const u32 refusing : {kEXIGetID, kEXIAttach, kEXILock}) f.stub(refusing, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kEXIDetach, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
}

void register_link(testing::PortFixture& f) {
  for (const char* unit : {"vessark/hio/hio", "vessark/mcc/mcc", "vessark/mcc/fio", "tulcore/baselib/tul_392C",
                           "tulcore/baselib/tul_3933"})
    f.register_unit(unit);
}

TEST(HostLinkIdle, SetUpReportsTheMccFailureWithDeviceZero) {
  testing::PortFixture f;
  register_link(f);
  no_adapter(f);
  f.stub(kOSReport);
  f.set_u32(kChan, 0xFFFFFFFF);
  f.cpu().regs.gpr[3] = 0xFFFFFFFF;
  f.call(kSetUp);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kEnumeratedDevice), 0xFFFFFFFFu);  // no device reported
  EXPECT_EQ(rt::read8(f.cpu(), kGLastError), 4u);
  EXPECT_EQ(rt::read32(f.cpu(), kChan), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(kEXIGetID).size(), 3u);  // channels 0, 1 and 2 asked, none answered
  const std::vector<testing::StubCall> reports = f.calls_to(kOSReport);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].arg(3), kSetUpFailedFormat);
  EXPECT_EQ(reports[0].arg(4), 0u);
  EXPECT_EQ(reports[0].arg(5), 4u);
  EXPECT_FALSE(reports[0].float_args());
}

TEST(HostLinkIdle, HostIoFailsAndTouchesNoBusWithoutAnAdapter) {
  testing::PortFixture f;
  register_link(f);
  no_adapter(f);
  f.set_u32(kChan, 0xFFFFFFFF);
  for (const u32 channel : {0u, 1u, 2u}) {
    f.cpu().regs.gpr[3] = channel;
    f.cpu().regs.gpr[4] = 0x80001234;
    f.call(kHIOInit);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u) << channel;
    EXPECT_EQ(rt::read32(f.cpu(), kChan), 0xFFFFFFFFu);
    EXPECT_EQ(rt::read32(f.cpu(), kDev), 0u);
  }
  const std::size_t lock_calls = f.calls_to(kEXILock).size();
  for (const u32 transfer : {kHIOReadStatus, kHIOWrite}) {
    f.call(transfer);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  }
  EXPECT_EQ(f.calls_to(kEXILock).size(), lock_calls);
}

TEST(HostLinkIdle, MccCallsFailUntilInitialised) {
  testing::PortFixture f;
  register_link(f);
  no_adapter(f);
  f.set_u32(kChan, 0xFFFFFFFF);
  f.cpu().regs.gpr[3] = 3;  // no such EXI channel: host I/O is not asked
  f.call(kMCCInit);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kGLastError), 4u);
  EXPECT_TRUE(f.calls_to(kOSGetDIConfig).empty());
  f.cpu().regs.gpr[3] = 1;
  f.call(kMCCGetFreeBlocks);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kGLastError), 1u);
}

TEST(HostLinkIdle, ThePollFindsBothQueuesEmpty) {
  testing::PortFixture f;
  register_link(f);
  f.stub(kOSDisableInterrupts, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kOSRestoreInterrupts);
  f.call(kPoll);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.calls_to(kOSDisableInterrupts).size(), 2u);
  EXPECT_EQ(f.calls_to(kOSRestoreInterrupts).size(), 2u);
}

TEST(HostLinkIdle, TheFileDumpRefusesWithoutFio) {
  testing::PortFixture f;
  register_link(f);
  f.call(kDump);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0xFFFFFFFBu);
}

// Channel 3 on blocks 1-4 and channel 7 on blocks 9-10 leave the free runs
// 5-8 and 11-15.
TEST(HostLinkIdle, TheFreeBlockSearchFindsTheRuns) {
  constexpr u32 kSearchFreeBlocks = 0x8032CD40;
  constexpr u32 kMemset = 0x80003100;
  constexpr u32 kChannelInfo = 0x804A50E0;
  constexpr u32 kOut = 0x80400000;
  struct Case {
    u32 mode, count, first;
  };
  for (const Case c : {Case{0, 4, 5}, Case{1, 5, 11}, Case{2, 9, 0}}) {
    testing::PortFixture f;
    f.register_unit("vessark/mcc/mcc");
    f.stub(kMemset, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < cpu.regs.gpr[5]; ++i) rt::write8(cpu, cpu.regs.gpr[3] + i, u8(cpu.regs.gpr[4]));
    });
    f.set_bytes(kChannelInfo + 24 * 3, {1, 4, 2, 0});
    f.set_bytes(kChannelInfo + 24 * 7, {9, 2, 3, 0});
    f.cpu().regs.gpr[3] = c.mode;
    f.cpu().regs.gpr[4] = kOut;
    f.call(kSearchFreeBlocks);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.count) << c.mode;
    EXPECT_EQ(rt::read8(f.cpu(), kOut), c.first) << c.mode;
  }
}

// A bl at `from` to `to`, as the guest code holds it.

// The name and its NUL must fit in the packet buffer after the mode word:
// 8,171 characters go on to the request, 8,172 are refused before it.
TEST(HostLinkIdle, AFileNameTooLongForThePacketIsRefused) {
  constexpr u32 kStrlen = 0x80325B10;
  constexpr u32 kMemcpy = 0x800031F4;
  constexpr u32 kSendPacket = 0x8032F0E4;
  constexpr u32 kPayload = 0x804A5310;
  for (const u32 length : {8171u, 8172u}) {
    testing::PortFixture f;
    register_link(f);
    // strlen is placed by the guest code: the call before the header's, and
    // the one before memcpy's.
    const u32 code[] = {kStrlen, kFioPacketMakeHeader, kStrlen, kMemcpy};
    for (u32 i = 0; i < 4; ++i) f.set_u32(kFIOFopen + 0x40 + 4 * i, bl_word(kFIOFopen + 0x40 + 4 * i, code[i]));
    f.stub(kStrlen, [length](rt::Cpu& c) { c.regs.gpr[3] = length; });
    f.stub(kFioPacketMakeHeader, [](rt::Cpu& c) { c.regs.gpr[3] = kPayload; });
    f.stub(kMemcpy);
    f.stub(kSendPacket, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.set_u8(kGLastErr, 0x55);
    f.cpu().regs.gpr[3] = 0x80400000;
    f.cpu().regs.gpr[4] = 0xA02;
    f.call(kFIOFopen);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0xFFFFFFFFu);
    if (length == 8171) {
      ASSERT_EQ(f.calls_to(kMemcpy).size(), 1u);
      EXPECT_EQ(f.calls_to(kMemcpy)[0].arg(5), 8172u);
      EXPECT_EQ(rt::read32(f.cpu(), kPayload), 0xA02u);
      EXPECT_EQ(rt::read8(f.cpu(), kGLastErr), 0x55u);  // the send's failure is its own
    } else {
      EXPECT_TRUE(f.calls_to(kFioPacketMakeHeader).empty());
      EXPECT_EQ(rt::read8(f.cpu(), kGLastErr), 0xB0u);
    }
  }
}

TEST(HostLinkIdle, TheConsoleNeedsItsOpeningSequenceInTheGuestCode) {
  testing::PortFixture f;
  f.register_unit("tulcore/baselib/debugconsole_main");
  for (const u32 callee : {0x80393D2Cu, 0x80394314u, 0x8034DDACu}) f.stub(callee);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(kConsoleEntry); }),
            "fn_80397814: its guest code holds no opening sequence of five button combinations");
}

}  // namespace
}  // namespace korv::game::host_link_idle_smoke_test
