// The controller driver: the status makers and the origin, rumble, the controller
// and sampling settings, the reset chain through the serial interface's
// callbacks, the per-frame read and the reset function. By the ports alone
// and in lockstep with the guest code (the read, whose response lands in its
// own frame, by the ports alone).
#include <gtest/gtest.h>

#include <algorithm>

#include <fmt/format.h>

#include "rt/access.h"
#include "rt/cpu.h"
#include "sub7_pad_scene.h"

namespace korv::game::pad_testing {
namespace {

// Room for the four 12-byte records PADRead fills. The store-order test further down matches this
// address as text, so the two have to change together.
constexpr u32 kStatus = 0x80540000;
constexpr u32 kData = 0x80541000;
// The channel's origin record, whose byte offsets match those of a status record; c has to be 0 to
// 3.
constexpr u32 origin(u32 c) { return guest::Origin + 12 * c; }

// An idle driver on a quiet serial interface: no channel is being reset, transfers start,
// responses arrive, and a standard controller with a motor is attached. Tests change only what
// their case needs, after construction.
struct DriverPad : PadMachine {
  explicit DriverPad(bool lockstep) : PadMachine(lockstep, {"vessark/pad/pad"}) {
    // The loop gives a zero answer to the whole group first; SITransfer and SIGetResponse are then
    // given 1, so those two lines have to stay after it.
    for (const u32 addr : {guest::SIGetResponse, guest::SITransfer, guest::SIGetTypeAsync, guest::SIBusy,
                           guest::SIIsChanBusy, guest::SIGetStatus})
      stub_result(addr, 0);
    stub_result(guest::SITransfer, 1);
    stub_result(guest::SIGetResponse, 1);
    stub_result(guest::SIGetType, 0x09000000);
    for (const u32 addr : {guest::SISetCommand, guest::SITransferCommands, guest::SIEnablePolling,
                           guest::SIDisablePolling, guest::OSSetWirelessID, guest::SIRegisterPollingHandler,
                           guest::SIUnregisterPollingHandler, guest::OSClearContext, guest::OSSetCurrentContext,
                           guest::SISetXY, guest::OSRegisterResetFunction, guest::OSVozaz})
      stub(addr);
    set_u32(guest::ResettingChan, 32);
    // Mode 3 drops no low nibbles from the origin, which keeps the origin arithmetic in the later
    // tests plain.
    set_u32(guest::AnalogMode, 0x00000300);
    set_u32(guest::Spec, 5);
    forget_calls();
  }
  // Turns the logged serial-interface calls into text in call order, so one comparison checks
  // targets, arguments and sequence. arg(3) is the first argument. Queries such as SIGetType,
  // SIBusy and SIGetStatus and the interrupt calls are left out, so an empty result does not mean
  // that nothing was called.
  std::vector<std::string> si() {
    std::vector<std::string> out;
    for (const StubCall& c : calls()) {
      if (c.target == guest::SISetCommand) out.push_back(fmt::format("command {} {:08X}", c.arg(3), c.arg(4)));
      if (c.target == guest::SITransferCommands) out.push_back("transfer commands");
      if (c.target == guest::SIEnablePolling) out.push_back(fmt::format("enable {:08X}", c.arg(3)));
      if (c.target == guest::SIDisablePolling) out.push_back(fmt::format("disable {:08X}", c.arg(3)));
      if (c.target == guest::SIGetTypeAsync) out.push_back(fmt::format("type async {} {:08X}", c.arg(3), c.arg(4)));
      if (c.target == guest::SIGetResponse) out.push_back(fmt::format("response {}", c.arg(3)));
      if (c.target == guest::OSSetWirelessID) out.push_back(fmt::format("wireless {} {}", c.arg(3), c.arg(4)));
      // The arguments print as channel, command address, command length, response address,
      // response length and callback.
      if (c.target == guest::SITransfer)
        out.push_back(fmt::format("transfer {} {:08X} {} {:08X} {} {:08X}", c.arg(3), c.arg(4), c.arg(5), c.arg(6),
                                  c.arg(7), c.arg(8)));
    }
    return out;
  }
  // Six plain u32 values in a row: swapping two still compiles, so keep to the order enabled,
  // resetting, recalibrate, waiting, checking, pending. All six are written, which overwrites
  // whatever an earlier step left.
  void masks(u32 enabled, u32 resetting, u32 recalibrate, u32 waiting, u32 checking, u32 pending) {
    set_u32(guest::EnabledBits, enabled);
    set_u32(guest::ResettingBits, resetting);
    set_u32(guest::RecalibrateBits, recalibrate);
    set_u32(guest::WaitingBits, waiting);
    set_u32(guest::CheckingBits, checking);
    set_u32(guest::PendingBits, pending);
  }
};

// ---- The status makers ----------------------------------------------------------------------------

TEST(PadMakeStatus, SpecZeroAndOneTakeTheirButtonBitsAndTheAnalogBytes) {
  // The bit is counted from the low end of the first data word: 19 means 0x00080000. The two specs
  // give the same five buttons from different bits.
  struct Case {
    u32 fn;
    u32 bit;     // d0 bit set
    u16 button;  // button bit it gives
  };
  const Case cases[] = {
      {guest::SPEC0_MakeStatus, 19, 0x0100}, {guest::SPEC0_MakeStatus, 21, 0x0200},
      {guest::SPEC0_MakeStatus, 24, 0x0400}, {guest::SPEC0_MakeStatus, 16, 0x0800},
      {guest::SPEC0_MakeStatus, 20, 0x1000}, {guest::SPEC1_MakeStatus, 23, 0x0100},
      {guest::SPEC1_MakeStatus, 24, 0x0200}, {guest::SPEC1_MakeStatus, 21, 0x0400},
      {guest::SPEC1_MakeStatus, 20, 0x0800}, {guest::SPEC1_MakeStatus, 25, 0x1000},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{:08X} bit {} ({})", c.fn, c.bit, way.name));
      DriverPad m(way.lockstep);
      // The trigger values sit on either side of the threshold: 170 has to set button bit 0x40,
      // while 169 must not set its counterpart for the right trigger.
      m.set_u32(kData, (1u << c.bit) | 0x0000AA00 | 0xA9);  // left trigger 170, right 169
      m.set_u32(kData + 4, 0x11223344);
      m.fill(kStatus, 12, 0x77);
      m.call(c.fn, {2, kStatus, kData});
      // Each stick's two bytes arrive swapped and centred on 0x80: 0x11223344 gives 0x22 - 0x80 =
      // 0xA2, then 0x91, 0xC4 and 0xB3. The trigger bytes are copied, the analog bytes become
      // zero, and the last two bytes keep the 0x77 filler because the maker must not write them.
      EXPECT_EQ(m.bytes_at(kStatus, 12), (std::vector<u8>{u8((c.button | 0x40) >> 8), u8(c.button | 0x40), 0xA2, 0x91,
                                                          0xC4, 0xB3, 0xAA, 0xA9, 0, 0, 0x77, 0x77}));
      EXPECT_TRUE(m.calls().empty());
    }
  }
}

TEST(PadMakeStatus, SpecTwoPacksTheAnalogBytesByModeAndCorrectsByTheOrigin) {
  struct Case {
    u32 mode;
    // Second stick, triggers, analog A and B. Where a mode packs two values in one byte, each
    // nibble becomes the high nibble of its own byte: in mode 0, C3 gives C0 and 30. Stick values
    // then lose 0x80, so in mode 1 A1 splits into A0 and 10 and ends as 20 and 90. Mode 7 behaves
    // as mode 0.
    std::vector<u8> bytes_4_to_9;
  };
  // d1 = A1 B2 C3 D4; origin zero except triggers 0, so no correction.
  const Case cases[] = {
      {0, {0x21, 0x32, 0xC0, 0x30, 0xD0, 0x40}}, {1, {0x20, 0x90, 0xB2, 0xC3, 0xD0, 0x40}},
      {2, {0x20, 0x90, 0xB0, 0x20, 0xC3, 0xD4}}, {3, {0x21, 0x32, 0xC3, 0xD4, 0x00, 0x00}},
      {4, {0x21, 0x32, 0x00, 0x00, 0xC3, 0xD4}}, {7, {0x21, 0x32, 0xC0, 0x30, 0xD0, 0x40}},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("mode {} ({})", c.mode, way.name));
      DriverPad m(way.lockstep);
      // The bits around the mode field are set on purpose: a maker that compares the whole word
      // instead of masking out bits 8 to 10 picks the wrong layout.
      m.set_u32(guest::AnalogMode, c.mode << 8 | 0xF8FF);
      m.set_u32(kData, 0xFFFF8081);
      m.set_u32(kData + 4, 0xA1B2C3D4);
      m.call(guest::SPEC2_MakeStatus, {1, kStatus, kData});
      // The button half 0xFFFF loses its top two bits and becomes 0x3FFF; the stick bytes 0x80 and
      // 0x81 become 0 and 1.
      std::vector<u8> expected{0x3F, 0xFF, 0x00, 0x01};
      expected.insert(expected.end(), c.bytes_4_to_9.begin(), c.bytes_4_to_9.end());
      EXPECT_EQ(m.bytes_at(kStatus, 10), expected);
    }
  }
}

TEST(PadMakeStatus, SpecTwoOriginCorrectionStaysInsideASignedByte) {
  struct Case {
    const char* what;
    u8 raw, origin_byte;
    i8 stick;
  };
  // The raw byte is centred first and the origin subtracted after: 200 - 128 - 10 = 62. Raw 0
  // would reach -138 and raw 255 with origin -10 would reach 137; both have to stop at the end of
  // the signed range, since wrapping would throw the stick to the opposite side.
  const Case cases[] = {
      {"raw 0 against origin 10 stays -128", 0x00, 10, -128},
      {"raw 255 against origin -10 stays 127", 0xFF, u8(-10), 127},
      {"raw 200 against origin 10", 200, 10, 62},
      {"raw 100 against origin -20", 100, u8(-20), -8},
      {"origin 0 leaves the value", 30, 0, -98},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      DriverPad m(way.lockstep);
      m.set_u32(guest::AnalogMode, 0);
      m.set_u8(origin(0) + 2, c.origin_byte);
      // In mode 0 the byte 0x3F splits into triggers 0x30 and 0xF0. The left one is under its
      // origin 0x40 and has to stop at 0 instead of wrapping to 0xF0; the right one gives 0xF0 -
      // 0x10 = 0xE0.
      m.set_u8(origin(0) + 6, 0x40);  // left trigger origin
      m.set_u8(origin(0) + 7, 0x10);
      m.set_u32(kData, u32(c.raw) << 8);
      m.set_u32(kData + 4, 0x00003F11);  // +6 raw 0x30: below its origin; +7 raw 0xF0
      m.call(guest::SPEC2_MakeStatus, {0, kStatus, kData});
      EXPECT_EQ(i8(m.u8_at(kStatus + 2)), c.stick);
      EXPECT_EQ(m.u8_at(kStatus + 6), 0u) << "a trigger below its origin";
      EXPECT_EQ(m.u8_at(kStatus + 7), 0xE0u);
      EXPECT_EQ(m.u8_at(kStatus + 8), 0x10u) << "not corrected";
    }
  }
}

// The expected record is computed by the same two steps the driver needs: drop the low nibbles the
// mode never delivers, then take 128 off the four stick bytes. In mode 1, 0x7F becomes 0x70 and
// then 0xF0. Without the masking, an origin would hold precision that later readings lack. Modes 3
// and 4 mask nothing, and mode 5 masks like mode 0.
TEST(PadUpdateOrigin, MasksTheModesNibblesAndCentresTheSticks) {
  const std::vector<u8> before{0x12, 0x34, 0x80, 0x81, 0x7F, 0x1B, 0xCD, 0xEF, 0x55, 0x66};
  // The bytes of +4..+9 that keep only their high nibble, by mode.
  const std::vector<std::vector<u32>> masked = {{6, 7, 8, 9}, {4, 5, 8, 9}, {4, 5, 6, 7}, {}, {}, {6, 7, 8, 9}};
  for (u32 mode = 0; mode < 6; ++mode) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("mode {} ({})", mode, way.name));
      DriverPad m(way.lockstep);
      m.set_u32(guest::AnalogMode, mode << 8);
      m.set_bytes(origin(3), before);
      m.call(guest::UpdateOrigin, {3});
      std::vector<u8> expected = before;
      for (const u32 k : masked[mode]) expected[k] &= 0xF0;
      for (u32 k = 2; k < 6; ++k) expected[k] = u8(expected[k] - 128);
      EXPECT_EQ(m.bytes_at(origin(3), 10), expected);
      EXPECT_TRUE(m.calls().empty());
    }
  }
}

TEST(PadUpdateOrigin, TheXFixZeroesAFarRightStickOfTheKindThatNeedsIt) {
  // The limit is 64 after centring: 0xC1 is 65 and goes to zero, 0xC0 is exactly 64 and stays.
  // Only the upper half of the type counts, so 0x09001234 matches and 0x09020000 does not.
  struct Case {
    u32 patch;
    u8 x;
    u32 type;
    u8 x_after;
    // The type is asked for only once the channel's patch bit is set and x is past the limit; the
    // call count pins that order of tests.
    bool asks_type;
  };
  const Case cases[] = {
      {bit(1), 0xC1, 0x09001234, 0x00, true},
      {bit(1), 0xC1, 0x09020000, 0x41, true},
      {bit(1), 0xC0, 0x09001234, 0x40, false},
      {bit(2), 0xC1, 0x09001234, 0x41, false},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("patch {:08X} x {:02X} type {:08X} ({})", c.patch, c.x, c.type, way.name));
      DriverPad m(way.lockstep);
      m.set_u32(guest::AnalogMode, 0x300);
      m.set_u32(guest::XPatchBits, c.patch);
      m.stub_result(guest::SIGetType, c.type);
      m.set_u8(origin(1) + 2, c.x);
      m.call(guest::UpdateOrigin, {1});
      EXPECT_EQ(m.u8_at(origin(1) + 2), c.x_after);
      EXPECT_EQ(m.calls_to(guest::SIGetType).size(), c.asks_type ? 1u : 0u);
    }
  }
}

// ---- Settings ---------------------------------------------------------------------------------

TEST(PADSetSpec, ChoosesTheStatusMakerAndKeepsTheSpec) {
  // The value 0x12345678 stands for a maker left alone: specs above 5 are still stored in Spec but
  // choose no new maker. 0xFFFFFFFF is among them, so the comparison has to be unsigned.
  const std::pair<u32, u32> cases[] = {{0, guest::SPEC0_MakeStatus},
                                       {1, guest::SPEC1_MakeStatus},
                                       {2, guest::SPEC2_MakeStatus},
                                       {5, guest::SPEC2_MakeStatus},
                                       {6, 0x12345678},
                                       {7, 0x12345678},
                                       {0xFFFFFFFF, 0x12345678}};
  for (const auto& [spec, maker] : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("spec {} ({})", spec, way.name));
      DriverPad m(way.lockstep);
      m.set_u32(guest::MakeStatus, 0x12345678);
      // Starts nonzero so that the reset to 0 shows.
      m.set_u32(guest::__PADSpec, 3);
      m.call(guest::PADSetSpec, {spec});
      EXPECT_EQ(m.u32_at(guest::MakeStatus), maker);
      EXPECT_EQ(m.u32_at(guest::Spec), spec);
      EXPECT_EQ(m.u32_at(guest::__PADSpec), 0u);
    }
  }
}

TEST(PADSetSamplingRate, SetsThePollTimingFromTheTvFormatsTable) {
  struct Case {
    const char* what;
    u32 ms;
    u32 format;
    u16 vi6c;
    u32 rate;
    u32 lines, polls;
  };
  // Rates above 11 become 11, the last table entry, and -1 goes the same way because it is
  // compared as unsigned. The value 0xFFFE leaves the lines undoubled, so only the register's
  // lowest bit asks for doubling.
  const Case cases[] = {
      {"NTSC rate 3", 3, 0, 0, 3, 0x0103, 0x13},
      {"format 2 uses NTSC", 5, 2, 0, 5, 0x0105, 0x15},
      {"PAL rate 5", 5, 1, 0, 5, 0x0205, 0x25},
      {"the doubled-line modes double the lines", 2, 0, 1, 2, 2 * 0x0102, 0x12},
      {"12 is 11", 12, 0, 0, 11, 0x010B, 0x1B},
      {"-1 is 11", 0xFFFFFFFF, 1, 0xFFFE, 11, 0x020B, 0x2B},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      DriverPad m(way.lockstep);
      for (u32 i = 0; i < 12; ++i) {
        // Every entry differs and tells its table and index: NTSC entry 3 holds 0x0103 lines and
        // 0x13 polls. The 0xEE byte is filler that must not leak into either argument.
        m.set_u32(guest::XYNTSC + 4 * i, (0x0100 + i) << 16 | (0x10 + i) << 8 | 0xEE);
        m.set_u32(guest::XYPAL + 4 * i, (0x0200 + i) << 16 | (0x20 + i) << 8 | 0xEE);
      }
      m.stub_result(guest::VIGetTvFormat, c.format);
      // An unusual interrupt state, so the check below shows that the saved value is handed back
      // and not a constant 1.
      m.stub_result(guest::OSDisableInterrupts, 0x61);
      // Answers the one hardware register this function reads; the log check below demands exactly
      // one 2-byte read of it.
      m.answer = [&c](u32 addr, u32) -> std::optional<u32> {
        if (addr == 0xCC00206C) return c.vi6c;
        return std::nullopt;
      };
      m.set_u32(guest::EnabledBits, 0xA0000000);
      m.call(guest::PADSetSamplingRate, {c.ms});
      EXPECT_EQ(m.u32_at(guest::SamplingRate), c.rate);
      const std::vector<StubCall> xy = m.calls_to(guest::SISetXY);
      ASSERT_EQ(xy.size(), 1u);
      EXPECT_EQ(xy[0].arg(3), c.lines);
      EXPECT_EQ(xy[0].arg(4), c.polls);
      EXPECT_EQ(m.calls_to(guest::SIEnablePolling).at(0).arg(3), 0xA0000000u);
      EXPECT_EQ(m.calls_to(guest::OSRestoreInterrupts).at(0).arg(3), 0x61u);
      EXPECT_EQ(m.mmio_log, std::vector<std::string>{"read CC00206C 2"});
      EXPECT_TRUE(m.calls_to(guest::OSVozaz).empty());
    }
  }
}

TEST(PADSetSamplingRate, AnUnknownTvFormatVozazsAndGoesOnWithTheCallersR30) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    DriverPad m(way.lockstep);
    constexpr u32 kTable = 0x80550000;
    m.set_u32(kTable + 4 * 4, 0x0333'4400);
    m.cpu().regs.gpr[30] = kTable;
    // Under the PowerPC calling convention a condition-register bit tells a variadic callee
    // whether floating-point arguments were passed. Setting the whole register first proves that
    // the bit is cleared for this call.
    m.cpu().regs.cr = 0xFFFFFFFF;
    m.stub_result(guest::VIGetTvFormat, 3);
    m.call(guest::PADSetSamplingRate, {4});
    const std::vector<StubCall> vozaz = m.calls_to(guest::OSVozaz);
    ASSERT_EQ(vozaz.size(), 1u);
    EXPECT_EQ(vozaz[0].arg(3), guest::FileNameText);
    EXPECT_EQ(vozaz[0].arg(4), 1174u);
    EXPECT_EQ(vozaz[0].arg(5), guest::MessageText);
    EXPECT_FALSE(vozaz[0].float_args());
    const std::vector<StubCall> xy = m.calls_to(guest::SISetXY);
    ASSERT_EQ(xy.size(), 1u);
    EXPECT_EQ(xy[0].arg(3), 0x0333u);
    EXPECT_EQ(xy[0].arg(4), 0x44u);
    // r30 is callee-saved, so it has to hold the caller's value again on return.
    EXPECT_EQ(m.cpu().regs.gpr[30], kTable);
  }
}

TEST(SIRefreshSamplingRate, AppliesTheStoredRate) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    DriverPad m(way.lockstep);
    // With the callee stubbed, only the handing over of the stored rate is tested.
    m.stub(guest::PADSetSamplingRate);
    m.set_u32(guest::SamplingRate, 9);
    m.call(guest::SIRefreshSamplingRate);
    ASSERT_EQ(m.call_targets(), std::vector<u32>{guest::PADSetSamplingRate});
    EXPECT_EQ(m.calls()[0].arg(3), 9u);
  }
}

// Both calls run on the same machine: the second has to return the callback that the first one
// stored. A nonzero callback registers the polling handler and zero unregisters it.
TEST(PADSetSamplingCallback, InstallsThePollingHandlerWithTheCallback) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    DriverPad m(way.lockstep);
    m.set_u32(guest::SamplingCallback, 0x80001111);
    EXPECT_EQ(m.call(guest::PADSetSamplingCallback, {0x80002222}), 0x80001111u);
    EXPECT_EQ(m.calls_to(guest::SIRegisterPollingHandler).at(0).arg(3), guest::SamplingHandler);
    EXPECT_EQ(m.call(guest::PADSetSamplingCallback, {0}), 0x80002222u);
    EXPECT_EQ(m.calls_to(guest::SIUnregisterPollingHandler).at(0).arg(3), guest::SamplingHandler);
    EXPECT_EQ(m.u32_at(guest::SamplingCallback), 0u);
  }
}

TEST(SamplingHandler, RunsTheCallbackInItsOwnContext) {
  constexpr u32 kContext = 0x80560000, kSampling = 0x80004A00;
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    DriverPad m(way.lockstep);
    m.stub(kSampling);
    // No callback has been set yet, so the handler must not even touch the contexts.
    m.call(guest::SamplingHandler, {2, kContext});
    EXPECT_TRUE(m.calls().empty());
    // The low bit is set on purpose: a PowerPC branch through a register ignores the low two bits
    // of the address, so the logged target has to be kSampling itself.
    m.set_u32(guest::SamplingCallback, kSampling | 1);
    m.call(guest::SamplingHandler, {2, kContext});
    // The callback runs between two pairs of context calls: a temporary context is cleared and
    // made current, and afterwards it is cleared again and the interrupted context put back, as
    // the last call's argument confirms.
    EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::OSClearContext, guest::OSSetCurrentContext, kSampling,
                                                  guest::OSClearContext, guest::OSSetCurrentContext}));
    EXPECT_EQ(m.calls().back().arg(3), kContext);
    if (!m.lockstep()) {
      // The temporary context lives at +16 in a 736-byte frame just under the stack top, so a port
      // that reserves a different frame fails here.
      EXPECT_EQ(m.calls()[0].arg(3), testing::kStackTop - 736 + 16);
    }
  }
}

TEST(PadDisableRecalibration, SetsOrClearsTheLowMemoryBitAndAnswersTheOldOne) {
  struct Case {
    u8 before;
    u32 disable;
    u8 after;
    u32 result;
  };
  // Only bit 0x40 may change: 0x85 becomes 0xC5 and 0xFF becomes 0xBF. Any nonzero argument
  // disables, as the 7 shows, and the result is the old bit as 0 or 1, not as 0x40.
  const Case cases[] = {
      {0x00, 1, 0x40, 0}, {0x40, 0, 0x00, 1}, {0xC5, 1, 0xC5, 1}, {0xFF, 0, 0xBF, 1}, {0x85, 7, 0xC5, 0}};
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{:02X} disable {} ({})", c.before, c.disable, way.name));
      DriverPad m(way.lockstep);
      m.set_u8(guest::RecalibrationByte, c.before);
      EXPECT_EQ(m.call(guest::__PADDisableRecalibration, {c.disable}), c.result);
      EXPECT_EQ(m.u8_at(guest::RecalibrationByte), c.after);
      EXPECT_EQ(m.call_targets(), (std::vector<u32>{guest::OSDisableInterrupts, guest::OSRestoreInterrupts}));
    }
  }
}

TEST(PADControlMotor, SendsTheMotorBitsOfAnEnabledChannelWithAMotor) {
  struct Case {
    const char* what;
    u32 chan, command, spec, type, enabled;
    bool sent;
    u32 bits;
  };
  // The command is cut to its low two bits, so 7 sends 3. Command 2 is turned into 0 for specs
  // below 2. The type bit 0x20000000 marks a controller without a motor, and nothing is sent to
  // it.
  const Case cases[] = {
      {"rumble", 1, 1, 2, 0x09000000, bit(1), true, 1},
      {"command 2 with spec 2", 1, 2, 2, 0x09000000, bit(1), true, 2},
      {"command 2 with spec 1 stops", 1, 2, 1, 0x09000000, bit(1), true, 0},
      {"command 2 with spec 0 stops", 1, 2, 0, 0x09000000, bit(1), true, 0},
      {"only two bits go", 3, 7, 5, 0x09000000, bit(3), true, 3},
      {"a channel not enabled", 1, 1, 2, 0x09000000, bit(2), false, 0},
      {"no motor", 1, 1, 2, 0x29000000, bit(1), false, 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      DriverPad m(way.lockstep);
      m.set_u32(guest::Spec, c.spec);
      m.set_u32(guest::EnabledBits, c.enabled);
      m.stub_result(guest::SIGetType, c.type);
      m.call(guest::PADControlMotor, {c.chan, c.command});
      if (c.sent) {
        // The 0x300 part equals the analog mode set in the DriverPad constructor; changing the
        // mode there changes this expected word.
        EXPECT_EQ(m.si(), (std::vector<std::string>{fmt::format("command {} {:08X}", c.chan, 0x00400300 | c.bits),
                                                    "transfer commands"}));
      } else {
        EXPECT_TRUE(m.si().empty());
      }
      // The interrupts have to be restored on the refused paths too, not only after a command was
      // sent.
      EXPECT_EQ(m.calls().back().target, guest::OSRestoreInterrupts);
    }
  }
}

// ---- The reset chain --------------------------------------------------------------------------

TEST(PADReset, QueuesTheChannelsAndStartsTheFirst) {
  // The first group of masks is the state before the call. In the second, chan_after is the
  // channel being worked on, which has already left resetting_after, and disabled is the mask
  // handed to SIDisablePolling.
  struct Case {
    const char* what;
    u32 fn;
    u32 mask, spec;
    u8 recal_byte;
    u32 enabled, resetting, recalibrate, waiting, checking, pending;
    u32 resetting_chan;
    // after
    u32 enabled_after, resetting_after, recalibrate_after, chan_after, disabled;
  };
  // In the first case channels 1 and 2 are asked for while 1 and 3 are enabled: polling stops for
  // channel 1 alone, 3 stays enabled, 1 is started as the lowest number and 2 stays queued. In the
  // second, pending channel 3 joins channel 0, so both are disabled, 0 starts and 3 waits its
  // turn.
  const Case cases[] = {
      {"reset of two idle channels", guest::PADReset, bit(1) | bit(2), 5, 0, bit(1) | bit(3), 0, 0, 0, 0, 0, 32, bit(3),
       bit(2), 0, 1, bit(1)},
      {"pending channels join, waiting and checking ones stay out", guest::PADReset, bit(0), 5, 0, 0xF0000000, 0, 0,
       bit(1), bit(2), bit(3), 32, bit(1) | bit(2), bit(3), 0, 0, bit(0) | bit(3)},
      {"spec 4 also recalibrates", guest::PADReset, bit(2), 4, 0, 0, 0, 0, 0, 0, 0, 32, 0, 0, bit(2), 2, 0},
      {"a reset in progress only queues", guest::PADReset, bit(2), 5, 0, 0, bit(3), 0, 0, 0, 0, 1, 0, bit(2) | bit(3),
       0, 1, 0},
      {"recalibrate marks the channels", guest::PADRecalibrate, bit(0) | bit(3), 5, 0, 0, 0, 0, 0, 0, 0, 32, 0, bit(3),
       bit(0) | bit(3), 0, 0},
      {"unless recalibration is disabled", guest::PADRecalibrate, bit(0), 5, 0x40, 0, 0, 0, 0, 0, 0, 32, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      DriverPad m(way.lockstep);
      m.set_u32(guest::Spec, c.spec);
      m.set_u8(guest::RecalibrationByte, c.recal_byte);
      m.masks(c.enabled, c.resetting, c.recalibrate, c.waiting, c.checking, c.pending);
      m.set_u32(guest::ResettingChan, c.resetting_chan);
      // Filler in the origin record makes the clearing visible when a channel's reset starts.
      m.fill(origin(c.chan_after), 12, 0x5A);
      EXPECT_EQ(m.call(c.fn, {c.mask}), 1u);
      EXPECT_EQ(m.u32_at(guest::EnabledBits), c.enabled_after);
      EXPECT_EQ(m.u32_at(guest::ResettingBits), c.resetting_after);
      EXPECT_EQ(m.u32_at(guest::RecalibrateBits), c.recalibrate_after);
      EXPECT_EQ(m.u32_at(guest::PendingBits), 0u);
      EXPECT_EQ(m.u32_at(guest::ResettingChan), c.chan_after);
      // The disable call is expected even with an empty mask, as in the spec 4 case.
      std::vector<std::string> si{fmt::format("disable {:08X}", c.disabled)};
      // With another channel already in progress the chain must not be started a second time; the
      // callbacks of that channel reach the new ones through ResettingBits.
      if (c.resetting_chan == 32)
        si.push_back(fmt::format("type async {} {:08X}", c.chan_after, guest::PADTypeAndStatusCallback));
      EXPECT_EQ(m.si(), si);
      if (c.resetting_chan == 32) {
        EXPECT_EQ(m.bytes_at(origin(c.chan_after), 12), std::vector<u8>(12, 0));
      }
      EXPECT_EQ(m.calls().back().target, guest::OSRestoreInterrupts);
    }
  }
}

// Channel 2 is in progress and channel 3 is queued. A transfer keeps channel 2 current until its
// own callback runs; the outcomes without one, an error or a controller enabled at once, have to
// move the chain on to channel 3 themselves.
TEST(PadTypeAndStatusCallback, StartsTheOriginTransferForTheControllersKind) {
  struct Case {
    const char* what;
    u32 type;
    u32 spec;
    bool recal;
    std::string transfer;  // empty: none
    bool enables;
    bool next;  // the next reset starts
  };
  const u32 c = 2;
  const std::string read_origin =
      fmt::format("transfer 2 {:08X} 1 {:08X} 10 {:08X}", guest::CmdReadOrigin, origin(c), guest::PADOriginCallback);
  const Case cases[] = {
      {"a standard controller", 0x09000000, 5, false, read_origin, false, false},
      {"a standard controller to calibrate", 0x09000000, 5, true,
       fmt::format("transfer 2 {:08X} 3 {:08X} 10 {:08X}", guest::CmdCalibrate, origin(c), guest::PADOriginCallback),
       false, false},
      {"spec below 2 enables at once", 0x09000000, 1, false, "", true, true},
      {"an error type", 0x09000001, 5, false, "", false, true},
      {"not a standard controller", 0x08000000, 5, false, "", false, true},
      {"a wireless one that answers the probe", 0x89100000, 5, false,
       fmt::format("transfer 2 {:08X} 3 {:08X} 8 {:08X}", guest::WirelessUnk + 8, origin(c), guest::PADProbeCallback),
       false, false},
      {"a wireless one with its origin ready", 0xC9100000, 5, false, read_origin, false, false},
  };
  for (const Case& k : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", k.what, way.name));
      DriverPad m(way.lockstep);
      m.set_u32(guest::Spec, k.spec);
      m.set_u32(guest::ResettingChan, c);
      // Channel 0's recalibrate bit is there to survive: the callback may take out only the bit of
      // the channel in progress.
      m.masks(0, bit(3), k.recal ? bit(2) | bit(0) : bit(0), 0, 0, 0);
      // The first argument, 0x1F, is no valid channel. It shows that the callback takes the
      // channel from ResettingChan and ignores this one.
      m.call(guest::PADTypeAndStatusCallback, {0x1F, k.type});
      EXPECT_EQ(m.u32_at(guest::RecalibrateBits), bit(0));
      // The low four bits are error flags. A type without them is stored in the channel's word, +8
      // for channel 2, with its low byte cleared.
      if ((k.type & 0xF) == 0) {
        EXPECT_EQ(m.u32_at(guest::Type + 8), k.type & ~0xFFu);
      }
      const std::vector<std::string> si = m.si();
      // Entries from si() always have text, so the empty string used for "no transfer" is not
      // found among them.
      const bool transferred = std::find(si.begin(), si.end(), k.transfer) != si.end();
      EXPECT_EQ(transferred, !k.transfer.empty());
      EXPECT_EQ((m.u32_at(guest::EnabledBits) & bit(2)) != 0, k.enables);
      EXPECT_EQ(m.u32_at(guest::ResettingChan), k.next ? 3u : 2u);
    }
  }
}

// Neither a transfer nor the next channel's reset is started, and the channel stays current with
// channel 3 still queued.
TEST(PadTypeAndStatusCallback, AWirelessTypeNotReadyStopsTheChain) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    DriverPad m(way.lockstep);
    m.set_u32(guest::ResettingChan, 1);
    m.masks(0, bit(3), 0, 0, 0, 0);
    m.call(guest::PADTypeAndStatusCallback, {0, 0x89000000});
    EXPECT_TRUE(m.si().empty());
    EXPECT_EQ(m.u32_at(guest::ResettingChan), 1u);
    EXPECT_EQ(m.u32_at(guest::ResettingBits), bit(3)) << "the channels still queued stay queued";
  }
}

TEST(PadTypeAndStatusCallback, ATransferThatDoesNotStartMakesTheChannelPending) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    DriverPad m(way.lockstep);
    // A refused transfer will never call back, so the driver has to record the channel as pending
    // and free the chain at once. With nothing queued, ResettingChan goes back to 32. PADRead
    // later picks pending channels up again.
    m.stub_result(guest::SITransfer, 0);
    m.set_u32(guest::ResettingChan, 0);
    m.masks(0, 0, 0, 0, 0, 0);
    m.call(guest::PADTypeAndStatusCallback, {0, 0x09000000});
    EXPECT_EQ(m.u32_at(guest::PendingBits), bit(0));
    EXPECT_EQ(m.u32_at(guest::ResettingChan), 32u);
  }
}

// Three steps on one machine, each relying on the state the one before left. Channel 1 finishes
// and starts queued channel 2, the probe callback then acts on channel 2 and empties the queue,
// and an error on channel 3 ends the chain without enabling it. The first argument is 0x77
// throughout because the channel comes from ResettingChan.
TEST(PadOriginCallbacks, EnableTheChannelAndMoveOn) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    DriverPad m(way.lockstep);
    m.set_u32(guest::ResettingChan, 1);
    m.masks(bit(0), bit(2), 0, 0, 0, 0);
    m.set_bytes(origin(1), {0, 0, 0x90, 0x70, 0x80, 0x80, 0, 0, 0, 0});
    m.call(guest::PADOriginCallback, {0x77, 0});
    EXPECT_EQ(m.u8_at(origin(1) + 2), 0x10u) << "the origin was normalised";
    EXPECT_EQ(m.u32_at(guest::EnabledBits), bit(0) | bit(1));
    // The enable mask covers both channels, 0x80000000 for channel 0 and 0x40000000 for channel 1,
    // and the next channel's type is requested only after channel 1 is set up.
    EXPECT_EQ(m.si(), (std::vector<std::string>{"response 1", "command 1 00400300", "enable C0000000",
                                                fmt::format("type async 2 {:08X}", guest::PADTypeAndStatusCallback)}));

    m.forget_calls();
    m.call(guest::PADProbeCallback, {0x77, 0});
    // A channel enabled after a probe is also marked waiting, which makes PADRead treat a missing
    // answer as a reason to check the type again.
    EXPECT_EQ(m.u32_at(guest::WaitingBits), bit(2));
    EXPECT_EQ(m.u32_at(guest::EnabledBits), bit(0) | bit(1) | bit(2));
    EXPECT_EQ(m.u32_at(guest::ResettingChan), 32u);

    m.forget_calls();
    m.set_u32(guest::ResettingChan, 3);
    m.call(guest::PADOriginCallback, {0x77, 0x8});
    EXPECT_EQ(m.u32_at(guest::EnabledBits) & bit(3), 0u) << "an error enables nothing";
    EXPECT_EQ(m.u32_at(guest::ResettingChan), 32u);
  }
}

// Unlike the callbacks of the reset chain, this one takes its channel from the first argument,
// since it runs for a channel already in use. Error 0x8 disables the channel, error 0x1 changes
// nothing, and a channel that is no longer enabled is ignored even when the transfer went well.
TEST(PadOriginUpdateCallback, UpdatesTheOriginOrDisablesAChannelThatStoppedAnswering) {
  struct Case {
    u32 enabled, error;
    bool updated, disabled;
  };
  const Case cases[] = {
      {bit(1), 0, true, false}, {bit(1), 0x8, false, true}, {bit(1), 0x1, false, false}, {bit(2), 0, false, false}};
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("enabled {:08X} error {} ({})", c.enabled, c.error, way.name));
      DriverPad m(way.lockstep);
      m.masks(c.enabled, 0, 0, bit(1), bit(1), bit(1));
      m.set_u8(origin(1) + 3, 0x85);
      m.call(guest::PADOriginUpdateCallback, {1, c.error});
      EXPECT_EQ(m.u8_at(origin(1) + 3), c.updated ? 0x05u : 0x85u);
      if (c.disabled) {
        EXPECT_EQ(m.si(), (std::vector<std::string>{"disable 40000000", "wireless 1 0"}));
        // Joining the three masks with OR checks in one step that the channel has left all of
        // them.
        EXPECT_EQ(m.u32_at(guest::WaitingBits) | m.u32_at(guest::CheckingBits) | m.u32_at(guest::PendingBits), 0u);
      } else {
        EXPECT_TRUE(m.si().empty());
      }
    }
  }
}

TEST(PadReceiveCheckCallback, FetchesTheOriginOfAReadyWirelessControllerOrDisablesIt) {
  // The second type has an error flag in its low bits and the third lacks 0x40000000; either is
  // enough to disable the channel. The waiting and checking bits are dropped in all three cases.
  for (const u32 type : {0xC0100000u, 0xC0100001u, 0x80100000u}) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("type {:08X} ({})", type, way.name));
      DriverPad m(way.lockstep);
      m.masks(bit(2), 0, 0, bit(2), bit(2), 0);
      m.call(guest::PADReceiveCheckCallback, {2, type});
      EXPECT_EQ(m.u32_at(guest::WaitingBits), 0u);
      EXPECT_EQ(m.u32_at(guest::CheckingBits), 0u);
      if (type == 0xC0100000u) {
        EXPECT_EQ(m.si(),
                  std::vector<std::string>{fmt::format("transfer 2 {:08X} 1 {:08X} 10 {:08X}", guest::CmdReadOrigin,
                                                       origin(2), guest::PADOriginUpdateCallback)});
      } else {
        EXPECT_EQ(m.si(), (std::vector<std::string>{"disable 20000000", "wireless 2 0"}));
      }
    }
  }
}

// ---- PADRead ----------------------------------------------------------------------------------

TEST(PADRead, FillsEachRecordByTheChannelsState) {
  // The four channels cover four outcomes in one call: pending, answering, silent and busy. By the
  // end, error bytes 0xFE, 0, 0xFF and 0xFD have to stand in records 0 to 3.
  DriverPad m(false);
  m.masks(bit(1) | bit(2) | bit(3), 0, 0, 0, 0, bit(0));
  m.set_u32(guest::ResettingChan, 32);
  // The extra low bit must be ignored when the maker is called through this pointer, so the stub
  // sits at the even address.
  m.set_u32(guest::MakeStatus, 0x80004B00 | 1);
  // Channel 1: a normal answer; 2: no answer, not waiting; 3: SI busy.
  m.stub_result(guest::SIIsChanBusy, 0);
  m.stub(guest::SIIsChanBusy, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 3 ? 1 : 0; });
  m.stub(guest::SIGetStatus, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 2 ? 0x08 : 0; });
  m.stub(guest::SIGetResponse, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], 0x00112233);
    c.regs.gpr[3] = 0x80000000;  // any nonzero answer is a response
  });
  m.stub(0x80004B00, [](rt::Cpu& c) {
    rt::write16(c, c.regs.gpr[4], 0x10FF);
    rt::write8(c, c.regs.gpr[4] + 2, 0x7E);
  });
  // The filler shows which bytes are written. The last byte of a record, +11, has to keep 0xCC.
  m.fill(kStatus, 48, 0xCC);
  // Only channel 1 counts: it answered and its type has a motor. The silent and busy channels have
  // the same type but are not reported.
  EXPECT_EQ(m.call(guest::PADRead, {kStatus}), bit(1)) << "the motor mask";
  const std::vector<u8> zero(10, 0);
  EXPECT_EQ(m.bytes_at(kStatus, 12), (std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0xCC}))
      << "a pending channel is reset";
  EXPECT_EQ(m.bytes_at(kStatus + 12, 3), (std::vector<u8>{0x10, 0x7F, 0x7E})) << "0x0080 taken out";
  EXPECT_EQ(m.u8_at(kStatus + 22), 0u);
  EXPECT_EQ(m.bytes_at(kStatus + 24, 12), (std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xCC}));
  EXPECT_EQ(m.bytes_at(kStatus + 36, 12), (std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFD, 0xCC}));
  const std::vector<StubCall> makes = m.calls_to(0x80004B00);
  ASSERT_EQ(makes.size(), 1u);
  EXPECT_EQ(makes[0].arg(3), 1u);
  EXPECT_EQ(makes[0].arg(4), kStatus + 12);
  // The maker reads the response from PADRead's own frame: 80 bytes under the stack top, with the
  // buffer at +20.
  EXPECT_EQ(makes[0].arg(5), testing::kStackTop - 80 + 20);
  EXPECT_EQ(m.u32_at(guest::EnabledBits), bit(1) | bit(3)) << "channel 2 disabled";
  EXPECT_EQ(m.u32_at(guest::ResettingChan), 0u) << "the pending channel's reset started";
}

// Both responses end in a zeroed record with error 0xFD, by different routes. With 0x80000000 the
// maker is not called at all. With 0x20000000 the maker runs, its button bit 0x2000 reveals the
// origin request, and the origin is then fetched with PADOriginUpdateCallback.
TEST(PADRead, ResetsTheOriginWhenTheControllerAsksAndRefusesErrorResponses) {
  for (const u32 response : {0x20000000u, 0x80000000u}) {
    SCOPED_TRACE(fmt::format("response {:08X}", response));
    DriverPad m(false);
    m.masks(bit(0), 0, 0, 0, 0, 0);
    m.set_u32(guest::MakeStatus, 0x80004B00);
    m.stub_result(guest::SIGetType, 0x29000000);
    m.stub(guest::SIGetResponse, [response](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[4], response);
      c.regs.gpr[3] = 2;
    });
    m.stub(0x80004B00, [](rt::Cpu& c) { rt::write16(c, c.regs.gpr[4], 0x2000); });
    m.fill(kStatus, 12, 0xCC);
    EXPECT_EQ(m.call(guest::PADRead, {kStatus}), 0u) << "no motor";
    EXPECT_EQ(m.bytes_at(kStatus, 12), (std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFD, 0xCC}));
    const std::vector<StubCall> transfers = m.calls_to(guest::SITransfer);
    ASSERT_EQ(transfers.size(), response == 0x20000000u ? 1u : 0u);
    if (!transfers.empty()) {
      EXPECT_EQ(transfers[0].arg(8), guest::PADOriginUpdateCallback);
    }
    EXPECT_EQ(m.calls_to(0x80004B00).size(), response == 0x20000000u ? 1u : 0u);
  }
}

// Silence from a waiting channel is no error: the record is zeroed with error byte 0 and a type
// check is started. The checking bit set by the first read is what keeps the second from starting
// another, so the mask must not be reset between the two calls.
TEST(PADRead, AWaitingWirelessChannelGetsOneTypeCheck) {
  DriverPad m(false);
  m.masks(bit(0), 0, 0, bit(0), 0, 0);
  m.stub_result(guest::SIGetStatus, 0x08);
  m.fill(kStatus, 12, 0xCC);
  m.call(guest::PADRead, {kStatus});
  EXPECT_EQ(m.bytes_at(kStatus, 12), (std::vector<u8>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xCC}));
  EXPECT_EQ(m.u32_at(guest::CheckingBits), bit(0));
  EXPECT_EQ(m.calls_to(guest::SIGetTypeAsync).at(0).arg(4), guest::PADReceiveCheckCallback);
  m.forget_calls();
  m.call(guest::PADRead, {kStatus});
  EXPECT_TRUE(m.calls_to(guest::SIGetTypeAsync).empty());
}

// With no channel enabled each record gets error 0xFF. The prefix match keeps the stores at
// 80540000 to 8054000F, which is record 0 and the start of record 1, and the first of them has to
// be the error byte at +10.
TEST(PADRead, WritesTheErrorByteBeforeClearingTheRecord) {
  DriverPad m(false);
  m.masks(0, 0, 0, 0, 0, 0);
  m.call(guest::PADRead, {kStatus});
  std::vector<std::string> first;
  for (const std::string& s : m.stores_outside_stack())
    if (s.rfind("8054000", 0) == 0) first.push_back(s);
  ASSERT_GE(first.size(), 2u);
  EXPECT_EQ(first[0], "8054000A: FF");
}

// ---- PADInit and OnReset --------------------------------------------------------------------------

TEST(PADInit, DerivesTheIdsRegistersTheResetFunctionAndResetsAllChannels) {
  for (const Way& way : driver_testing::kWays) {
    SCOPED_TRACE(way.name);
    DriverPad m(way.lockstep);
    // The two setters are stubbed so that only the arguments PADInit hands them are checked; their
    // own effects have tests above.
    m.stub(guest::PADSetSamplingRate);
    m.stub(guest::PADSetSpec);
    // A 64-bit time of 0x0001000200030004, high word in r3 and low word in r4. Its four 16-bit
    // parts differ, so a missing or repeated shift changes the sum.
    m.stub(guest::OSGetTime, [](rt::Cpu& c) {
      c.regs.gpr[3] = 0x00010002;
      c.regs.gpr[4] = 0x00030004;
    });
    // Does the real work of a 64-bit arithmetic right shift on r3:r4 by r5, because the id is
    // built from its results: shifting by 16 leaves 0x00020003 in the low word.
    m.stub(guest::__shr2i, [](rt::Cpu& c) {
      const i64 v = i64(u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]) >> c.regs.gpr[5];
      c.regs.gpr[3] = u32(u64(v) >> 32);
      c.regs.gpr[4] = u32(v);
    });
    m.set_u32(guest::__PADSpec, 2);
    m.set_u32(guest::__PADFixBits, 1);
    EXPECT_EQ(m.call(guest::PADInit), 1u);
    // 0x00030004 + 0x00020003 + 0x00010002 + 0x00000001, low 14 bits
    EXPECT_EQ(m.u16_at(guest::ControllerId), 0x000Au);
    // The channel number goes in at bit 22 and the id at bit 8, so channel 1 expects 0x4D400A00.
    for (u32 c = 0; c < 4; ++c) EXPECT_EQ(m.u32_at(guest::WirelessUnk + 4 * c), 0x4D000000 | c << 22 | 0x0A << 8);
    EXPECT_EQ(m.u32_at(guest::Initialized), 1u);
    EXPECT_EQ(m.calls_to(guest::PADSetSpec).at(0).arg(3), 2u);
    EXPECT_EQ(m.calls_to(guest::PADSetSamplingRate).at(0).arg(3), 0u);
    EXPECT_EQ(m.calls_to(guest::OSRegisterResetFunction).at(0).arg(3), guest::ResetFunctionInfo);
    const std::vector<StubCall> shifts = m.calls_to(guest::__shr2i);
    ASSERT_EQ(shifts.size(), 3u);
    EXPECT_EQ(shifts[0].arg(5), 16u);
    EXPECT_EQ(shifts[1].arg(5), 32u);
    EXPECT_EQ(shifts[2].arg(5), 48u);
    EXPECT_EQ(m.u32_at(guest::ResettingBits), 0x70000000u) << "all four queued, channel 0 started";
    EXPECT_EQ(m.u32_at(guest::ResettingChan), 0u);
    EXPECT_EQ(m.u32_at(guest::RecalibrateBits), 0xF0000000u);

    // Initialized is now 1, so the second call has to return 1 before it reaches any callee.
    m.forget_calls();
    EXPECT_EQ(m.call(guest::PADInit), 1u);
    EXPECT_TRUE(m.calls().empty()) << "a second call changes nothing";
  }
}

// A final call answers 1 whatever the reset state, clears the flag and removes a sampling
// callback. Otherwise the first idle call starts a recalibration and answers 0, and a later idle
// call finds the flag set and answers 1. While a reset is queued or running, or the serial
// interface is busy, the answer is 0 and the flag stays clear, so the attempt is not used up.
TEST(PadOnReset, RecalibratesOnceWhenIdleAndReadyAfterwards) {
  struct Case {
    const char* what;
    u32 final, resetting, chan, busy, recalibrated, callback;
    u32 result, recalibrated_after;
    bool recalibrates;
  };
  const Case cases[] = {
      {"final", 1, bit(0), 0, 1, 1, 0, 1, 0, false},
      {"final with a sampling callback", 1, 0, 32, 0, 1, 0x80001234, 1, 0, false},
      {"idle, first time", 0, 0, 32, 0, 0, 0, 0, 1, true},
      {"idle, recalibrated before", 0, 0, 32, 0, 1, 0, 1, 1, false},
      {"a queued reset", 0, bit(1), 32, 0, 0, 0, 0, 0, false},
      {"a reset in progress", 0, 0, 2, 0, 0, 0, 0, 0, false},
      {"SI busy", 0, 0, 32, 1, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    for (const Way& way : driver_testing::kWays) {
      SCOPED_TRACE(fmt::format("{} ({})", c.what, way.name));
      DriverPad m(way.lockstep);
      m.stub(guest::PADSetSamplingCallback);
      m.masks(0, c.resetting, 0, 0, 0, 0);
      m.set_u32(guest::ResettingChan, c.chan);
      m.stub_result(guest::SIBusy, c.busy);
      m.set_u32(guest::recalibrated, c.recalibrated);
      m.set_u32(guest::SamplingCallback, c.callback);
      EXPECT_EQ(m.call(guest::pad_OnReset, {c.final}), c.result);
      EXPECT_EQ(m.u32_at(guest::recalibrated), c.recalibrated_after);
      EXPECT_EQ(m.calls_to(guest::PADSetSamplingCallback).size(), c.callback ? 1u : 0u);
      // A recalibration shows as a change in the queue or in the current channel; the other cases
      // have to leave both exactly as set.
      EXPECT_EQ(m.u32_at(guest::ResettingBits) != c.resetting || m.u32_at(guest::ResettingChan) != c.chan,
                c.recalibrates);
    }
  }
}

}  // namespace
}  // namespace korv::game::pad_testing
