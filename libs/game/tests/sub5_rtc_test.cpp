// The SRAM copy of the guest OS: the lock, the commit with its checksums and
// the write-back over the EXI bus from the lowest changed offset, the retry
// callback, the start-up read and the settings accessors; on the port
// fixture, and the block-dispatched accessors in lockstep with their guest
// code.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "rt/fn_table.h"
#include "rt/stand_ins.h"
#include "sub5_os.h"

namespace korv::game::sub5 {
namespace {

constexpr u32 kWriteSramCallback = 0x80348A90;
constexpr u32 kWriteSram = 0x80348AF0;
constexpr u32 kOSInitSram = 0x80348C08;
constexpr u32 kOSLockSram = 0x80348D3C;
constexpr u32 kOSLockSramEx = 0x80348D98;
constexpr u32 kUnlockSram = 0x80348DF4;
constexpr u32 kOSUnlockSram = 0x803490FC;
constexpr u32 kOSUnlockSramEx = 0x80349120;
constexpr u32 kOSSyncSram = 0x80349144;
constexpr u32 kOSGetSoundMode = 0x80349154;
constexpr u32 kOSSetSoundMode = 0x803491D4;
constexpr u32 kOSGetProgressiveMode = 0x80349278;
constexpr u32 kOSSetProgressiveMode = 0x803492E8;
constexpr u32 kOSGetWirelessID = 0x8034938C;
constexpr u32 kOSSetWirelessID = 0x80349410;

constexpr u32 kDCInvalidateRange = 0x803447DC;
constexpr u32 kEXIImm = 0x80345B64;
constexpr u32 kEXIImmEx = 0x80345DC0;
constexpr u32 kEXIDma = 0x80345E60;
constexpr u32 kEXISync = 0x80345F4C;
constexpr u32 kEXISelect = 0x80346688;
constexpr u32 kEXIDeselect = 0x803467B4;
constexpr u32 kEXILock = 0x80346D80;
constexpr u32 kEXIUnlock = 0x80346E74;

constexpr u32 kScb = 0x804A7D60;
// Four state words follow the 64-byte image: the lowest offset not yet written back, the interrupt
// level the lock saved, the lock flag, and the result of the last transfer. Since the offset
// counts bytes of the image, 64 means nothing is pending.
constexpr u32 kPending = kScb + 64, kSaved = kScb + 68, kLocked = kScb + 72, kSync = kScb + 76;
// Byte 19 is the last of the four halfwords at offsets 12 to 19 that the checksums cover, so
// changing a flag means a commit from offset 0.
constexpr u32 kFlags = kScb + 19;

struct Sram : Os {
  // The words each EXIImm of 4 bytes sent, read when it was called.
  std::vector<u32> commands;
  Sram() : Os({"vessark/os/OSRtc"}, &guest_code_sub5_rtc()) {
    interrupts();
    stub(kDCInvalidateRange, "DCInvalidateRange", 2);
    bus({1, 1, 1, 1, 1, 1});
  }
  // The EXI functions as stand-ins answering lock, select, imm, sync, immex
  // and deselect.
  void bus(std::vector<u32> answers) {
    // A later call replaces the answers set by the constructor. The vector is indexed without a
    // check, so it must hold six entries.
    stub_r3(kEXILock, "EXILock", 3, answers[0]);
    stub_r3(kEXISelect, "EXISelect", 3, answers[1]);
    // The command word lies in the caller's stack frame and has to be read while the call is
    // running; r4 is its address and r5 the length.
    stub(kEXIImm, "EXIImm", 5, [this, a = answers[2]](rt::Cpu& c) {
      if (c.regs.gpr[5] == 4) commands.push_back(rt::read32(c, c.regs.gpr[4]));
      c.regs.gpr[3] = a;
    });
    stub_r3(kEXISync, "EXISync", 1, answers[3]);
    stub_r3(kEXIImmEx, "EXIImmEx", 4, answers[4]);
    stub_r3(kEXIDeselect, "EXIDeselect", 1, answers[5]);
    stub_r3(kEXIUnlock, "EXIUnlock", 1, 1);
    stub_r3(kEXIDma, "EXIDma", 5, 1);
  }
  // The image as locked by a caller, with a saved interrupt state of 0x5A.
  void locked(u32 pending) {
    fx.set_u32(kPending, pending);
    // 0x5A is an arbitrary marker, so OSRestoreInterrupts(5A) in a trace proves that the level
    // came from this word.
    fx.set_u32(kSaved, 0x5A);
    fx.set_u32(kLocked, 1);
  }
};

// Expected trace of a write that gets past lock and select. The command word is a local of the
// guest function, so its address depends on that function's frame: UnlockSram has a 48-byte frame
// with the word at 16, WriteSram a 40-byte frame with the word at 20.
Lines write_calls(u32 offset, u32 count, u32 frame_sp, u32 command_offset) {
  return {"EXILock(0, 1, 80348A90)",
          "EXISelect(0, 1, 3)",
          fmt::format("EXIImm(0, {:X}, 4, 1, 0)", frame_sp + command_offset),
          "EXISync(0)",
          fmt::format("EXIImmEx(0, {:X}, {:X}, 1)", kScb + offset, count),
          "EXIDeselect(0)",
          "EXIUnlock(0)"};
}

// ---- the lock ---------------------------------------------------------------

TEST(OSLockSram, LocksOnceWithInterruptsLeftDisabled) {
  for (const auto& [function, address] : {std::pair{kOSLockSram, kScb}, std::pair{kOSLockSramEx, kScb + 20}}) {
    SCOPED_TRACE(function);
    Sram os;
    EXPECT_EQ(os.call(function), (Lines{w32(kSaved, kLevel), w32(kLocked, 1)}));
    EXPECT_EQ(os.r(3), address);
    // No restore may appear here, because the caller holds the image with interrupts off until it
    // unlocks.
    EXPECT_EQ(os.trace(), (Lines{"OSDisableInterrupts()"}));
    os.clear_trace();
    // A second lock stores nothing, so the level saved by the first one survives. It answers 0 and
    // undoes just its own disable.
    EXPECT_TRUE(os.call(function).empty());
    EXPECT_EQ(os.r(3), 0u);
    EXPECT_EQ(os.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
  }
  Sram os;
  os.fx.set_u32(kSync, 0x77);
  os.call(kOSSyncSram);
  EXPECT_EQ(os.r(3), 0x77u);
}

// ---- UnlockSram ----------------------------------------------------------------

TEST(UnlockSram, WithoutCommitOnlyUnlocks) {
  Sram os;
  os.locked(64);
  os.fx.set_u32(kSync, 0);
  // With a commit argument of 0 the offset is ignored: no checksum is computed and the bus stays
  // untouched.
  EXPECT_EQ(os.call(kUnlockSram, {0, 0}), (Lines{w32(kLocked, 0)}));
  EXPECT_EQ(os.r(3), 0u);
  EXPECT_EQ(os.trace(), (Lines{"OSRestoreInterrupts(5A)"}));
}

TEST(UnlockSram, ACommitAtOffset0ChecksumsAndWritesTheWholeImage) {
  struct Case {
    const char* what;
    u8 flags;
    u8 flags_after;
    u16 checksum, inverse;
  };
  // With the other three halfwords zero, the checksum equals the flags. The inverse adds 0xFFFF
  // three times and ~0x002C = 0xFFD3, which gives 0xFFD0 in 16 bits.
  const Case cases[] = {
      {"bits 0-1 = 3 are cleared first", 0x2F, 0x2C, 0x002C, 0xFFD0},
      {"0x2C as it is", 0x2C, 0x2C, 0x002C, 0xFFD0},
      {"bits 0-1 = 2 stay", 0x2E, 0x2E, 0x002E, 0xFFCE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sram os;
    os.locked(64);
    os.fx.set_bytes(kScb + 12, {0, 0, 0, 0, 0, 0, 0, c.flags});
    const Lines stores = os.call(kUnlockSram, {1, 0});
    EXPECT_EQ(os.half(kScb), c.checksum);
    EXPECT_EQ(os.half(kScb + 2), c.inverse);
    // Clearing bits 0-1 adds a store of the flags byte ahead of the checksums, so the two zeroing
    // stores move from indices 0 and 1 to 1 and 2. The clearing has to come first for the sums to
    // cover the corrected byte.
    EXPECT_EQ(os.byte(kFlags), c.flags_after);
    // The inverse first, then the checksum, then both after each word.
    EXPECT_EQ(stores[c.flags == c.flags_after ? 0 : 1], w16(kScb + 2, 0));
    EXPECT_EQ(stores[c.flags == c.flags_after ? 1 : 2], w16(kScb, 0));
    Lines trace = write_calls(0, 64, testing::kStackTop - 48, 16);
    trace.push_back("OSRestoreInterrupts(5A)");
    EXPECT_EQ(os.trace(), trace);
    // The command is 0xA0000000 plus 64 times the offset plus 0x100, so offset 0 gives 0xA0000100.
    EXPECT_EQ(os.commands, (std::vector<u32>{0xA0000100}));
    EXPECT_EQ(os.word(kSync), 1u);
    EXPECT_EQ(os.word(kPending), 64u);
    EXPECT_EQ(os.word(kLocked), 0u);
    EXPECT_EQ(os.r(3), 1u);
  }
}

TEST(UnlockSram, TheChecksumsAddTheFourWordsWithWrapAround) {
  Sram os;
  os.locked(64);
  // The last byte is the flags byte; as its low bits are 0, the clearing rule leaves this data
  // alone. The sum wraps to 0x5225 and the inverse to 0xADD7, and together they make 0xFFFC, four
  // times 0xFFFF in 16 bits.
  os.fx.set_bytes(kScb + 12, {0xFF, 0xF0, 0x80, 0x01, 0x12, 0x34, 0xC0, 0x00});
  os.call(kUnlockSram, {1, 0});
  const u16 w[] = {0xFFF0, 0x8001, 0x1234, 0xC000};
  u16 sum = 0, inverse = 0;
  for (u16 x : w) {
    sum = u16(sum + x);
    inverse = u16(inverse + u16(~x));
  }
  EXPECT_EQ(os.half(kScb), sum);
  EXPECT_EQ(os.half(kScb + 2), inverse);
}

TEST(UnlockSram, WritesFromTheLowerOfThePendingAndTheGivenOffset) {
  struct Case {
    const char* what;
    u32 pending, offset;
    u32 from, command;
  };
  // The write starts at the smaller of the two offsets and runs to the end of the image. Offset 20
  // gives 64 * 20 + 0x100 = 0x600 and 44 bytes; a pending 10 gives 0x380 and 54 bytes.
  const Case cases[] = {
      {"the extended part with nothing pending", 64, 20, 20, 0xA0000600},
      {"a lower pending offset holds", 10, 20, 10, 0xA0000380},
      {"offset 0 lowers it", 30, 0, 0, 0xA0000100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sram os;
    os.locked(c.pending);
    // A marker over both checksum halfwords: a commit at offset 20 must not recompute them, since
    // the extended part lies outside the summed bytes. The commit argument 7 shows that nonzero
    // values other than 1 commit too.
    os.fx.set_u32(kScb, 0x12345678);
    os.call(kUnlockSram, {7, c.offset});
    EXPECT_EQ(os.commands, (std::vector<u32>{c.command}));
    EXPECT_EQ(os.trace_of({"EXIImmEx"}),
              (Lines{fmt::format("EXIImmEx(0, {:X}, {:X}, 1)", kScb + c.from, 64 - c.from)}));
    EXPECT_EQ(os.word(kPending), 64u);
    if (c.offset == 20) {
      EXPECT_EQ(os.word(kScb), 0x12345678u);  // the checksums are left alone
    }
  }
}

TEST(UnlockSram, AFailedWriteKeepsTheOffsetPending) {
  struct Case {
    const char* what;
    std::vector<u32> bus;
    Lines exi;
  };
  // The cleanup follows how far the write came: a refused lock needs no unlock, and a refused
  // select needs the unlock but no deselect. Once selected, a failing step doesn't cut the
  // sequence short, so the device is still deselected and the bus released.
  const Case cases[] = {
      {"the bus is held", {0, 1, 1, 1, 1, 1}, {"EXILock(0, 1, 80348A90)"}},
      {"the select is refused", {1, 0, 1, 1, 1, 1}, {"EXILock(0, 1, 80348A90)", "EXISelect(0, 1, 3)", "EXIUnlock(0)"}},
      {"a transfer fails: all four are still made",
       {1, 1, 0, 1, 1, 1},
       write_calls(20, 44, testing::kStackTop - 48, 16)},
      {"the deselect fails", {1, 1, 1, 1, 1, 0}, write_calls(20, 44, testing::kStackTop - 48, 16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sram os;
    os.bus(c.bus);
    os.locked(20);
    // Starts at 1 so that the 0 checked below must have been stored by the failed write.
    os.fx.set_u32(kSync, 1);
    os.call(kUnlockSram, {1, 20});
    EXPECT_EQ(os.r(3), 0u);
    EXPECT_EQ(os.word(kSync), 0u);
    // The offset stays at 20, where a later commit or the callback handed to EXILock picks it up.
    // The lock itself is released despite the failure.
    EXPECT_EQ(os.word(kPending), 20u);
    EXPECT_EQ(os.word(kLocked), 0u);
    Lines trace = c.exi;
    trace.push_back("OSRestoreInterrupts(5A)");
    EXPECT_EQ(os.trace(), trace);
  }
}

// ---- WriteSram, its callback, the start-up read ------------------------------------

TEST(WriteSram, SendsTheCommandAndTheBytes) {
  Sram os;
  os.call(kWriteSram, {0x80612000, 5, 59});
  EXPECT_EQ(os.r(3), 1u);
  // Offset 5 gives 64 * 5 + 0x100 = 0x240, hence the command 0xA0000240; the 59 bytes are what
  // remains of the image from there.
  EXPECT_EQ(os.commands, (std::vector<u32>{0xA0000000 | (64 * 5 + 0x100)}));
  const Lines trace = os.trace();
  ASSERT_EQ(trace.size(), 7u);
  EXPECT_EQ(trace[2], fmt::format("EXIImm(0, {:X}, 4, 1, 0)", testing::kStackTop - 40 + 20));
  EXPECT_EQ(trace[4], "EXIImmEx(0, 80612000, 3B, 1)");

  Sram failed;
  // Only the sync fails. The result turns to 0, yet the trace keeps its seven calls.
  failed.bus({1, 1, 1, 0, 1, 1});
  failed.call(kWriteSram, {0x80612000, 0, 64});
  EXPECT_EQ(failed.r(3), 0u);
  EXPECT_EQ(failed.trace().size(), 7u);
}

TEST(WriteSramCallback, RetriesThePendingWrite) {
  for (u32 result : {0u, 1u}) {
    SCOPED_TRACE(result);
    Sram os;
    os.stub_r3(kWriteSram, "WriteSram", 3, result);
    os.fx.set_u32(kPending, 12);
    os.fx.set_u32(kSync, 7);
    // The result replaces the old sync word in both cases, but the pending offset is reset to 64
    // only on success. From offset 12 the write covers 64 - 12 = 52 bytes, 34 in the hex trace.
    Lines expected{w32(kSync, result)};
    if (result) expected.push_back(w32(kPending, 64));
    EXPECT_EQ(os.call(kWriteSramCallback, {0, 0x80611000}), expected);
    EXPECT_EQ(os.trace(), (Lines{fmt::format("WriteSram({:X}, C, 34)", kScb + 12)}));
  }
}

TEST(OSInitSram, ReadsTheImageOverTheBus) {
  Sram os;
  // Nonzero values, so that clearing the saved level and the lock flag shows up as real changes.
  os.fx.set_u32(kSaved, 9);
  os.fx.set_u32(kLocked, 9);
  const Lines stores = os.call(kOSInitSram);
  EXPECT_EQ(stores, (Lines{w32(kSaved, 0), w32(kLocked, 0), w32(kSync, 1), w32(kPending, 64)}));
  // The write command for offset 0 without its top bit: 0xA0000100 becomes 0x20000100, which makes
  // it a read.
  EXPECT_EQ(os.commands, (std::vector<u32>{0x20000100}));
  // The cache range is invalidated before the DMA so that the processor won't read stale lines
  // afterwards, and the second sync waits for the DMA before the deselect. EXILock gets no
  // callback here, unlike in a write.
  EXPECT_EQ(os.trace(),
            (Lines{fmt::format("DCInvalidateRange({:X}, 40)", kScb), "EXILock(0, 1, 0)", "EXISelect(0, 1, 3)",
                   fmt::format("EXIImm(0, {:X}, 4, 1, 0)", testing::kStackTop - 24 + 8), "EXISync(0)",
                   fmt::format("EXIDma(0, {:X}, 40, 0, 0)", kScb), "EXISync(0)", "EXIDeselect(0)", "EXIUnlock(0)"}));

  Sram refused;
  // A refused read leaves sync at 0 but still sets the offset to 64, so nothing counts as waiting
  // to be written.
  refused.bus({0, 1, 1, 1, 1, 1});
  refused.call(kOSInitSram);
  EXPECT_EQ(refused.word(kSync), 0u);
  EXPECT_EQ(refused.word(kPending), 64u);
}

TEST(OSUnlockSram, CommitsAtOffset0Or20) {
  Sram os;
  os.stub_r3(kUnlockSram, "UnlockSram", 2, 0x33);
  os.call(kOSUnlockSram, {5});
  EXPECT_EQ(os.r(3), 0x33u);
  os.call(kOSUnlockSramEx, {0});
  EXPECT_EQ(os.trace(), (Lines{"UnlockSram(5, 0)", "UnlockSram(0, 14)"}));
}

// ---- the accessors --------------------------------------------------------------------

struct Accessor {
  const char* what;
  u32 function;
  std::vector<u32> args;
  u8 flags;
  // Checked for the two getters; the setter rows carry a 0 that is not compared.
  u32 result;
  u8 flags_after;
  // The first argument is the commit flag, expected to be 1 exactly when the flags byte changes,
  // which spares a needless write to the device.
  const char* unlock;
};

TEST(SramAccessors, ReadAndChangeTheFlagsUnderTheLock) {
  // Sound mode is bit 0x04 and progressive mode bit 0x80. The setters look at bit 0 of their
  // argument and keep the other flags: 2 turns 0x85 into 0x81, and 3 turns 0x04 into 0x84.
  const Accessor cases[] = {
      {"stereo read", kOSGetSoundMode, {}, 0x04, 1, 0x04, "UnlockSram(0, 0)"},
      {"mono read", kOSGetSoundMode, {}, 0xFB, 0, 0xFB, "UnlockSram(0, 0)"},
      {"stereo again: no change", kOSSetSoundMode, {1}, 0x84, 0, 0x84, "UnlockSram(0, 0)"},
      {"stereo", kOSSetSoundMode, {1}, 0x80, 0, 0x84, "UnlockSram(1, 0)"},
      {"2 means mono", kOSSetSoundMode, {2}, 0x85, 0, 0x81, "UnlockSram(1, 0)"},
      {"progressive read", kOSGetProgressiveMode, {}, 0x80, 1, 0x80, "UnlockSram(0, 0)"},
      {"not progressive", kOSGetProgressiveMode, {}, 0x7F, 0, 0x7F, "UnlockSram(0, 0)"},
      {"3 uses bit 0", kOSSetProgressiveMode, {3}, 0x04, 0, 0x84, "UnlockSram(1, 0)"},
      {"already progressive", kOSSetProgressiveMode, {1}, 0x84, 0, 0x84, "UnlockSram(0, 0)"},
      {"off", kOSSetProgressiveMode, {2}, 0xFF, 0, 0x7F, "UnlockSram(1, 0)"},
  };
  for (const Accessor& c : cases) {
    SCOPED_TRACE(c.what);
    Sram os;
    os.stub_r3(kUnlockSram, "UnlockSram", 2, 1);
    os.fx.set_u8(kFlags, c.flags);
    os.call(c.function, {c.args.empty() ? 0 : c.args[0]});
    if (c.function == kOSGetSoundMode || c.function == kOSGetProgressiveMode) {
      EXPECT_EQ(os.r(3), c.result);
    }
    EXPECT_EQ(os.byte(kFlags), c.flags_after);
    EXPECT_EQ(os.trace(), (Lines{"OSDisableInterrupts()", c.unlock}));
    EXPECT_EQ(os.word(kLocked), 1u);  // the stand-in unlock leaves it
  }
}

TEST(SramAccessors, TheWirelessIDsOfTheFourPorts) {
  Sram os;
  os.stub_r3(kUnlockSram, "UnlockSram", 2, 1);
  // The IDs are halfwords from offset 48, so port 3 is at offset 54, inside the extended part.
  os.fx.set_u16(kScb + 48 + 2 * 3, 0xBEEF);
  os.call(kOSGetWirelessID, {3});
  EXPECT_EQ(os.r(3) & 0xFFFF, 0xBEEFu);
  os.fx.set_u32(kLocked, 0);
  // The ID's low 16 bits are compared and stored.
  EXPECT_EQ(os.call(kOSSetWirelessID, {0, 0x12345}),
            (Lines{w32(kSaved, kLevel), w32(kLocked, 1), w16(kScb + 48, 0x2345)}));
  os.fx.set_u32(kLocked, 0);
  // 0xF2345 and the stored ID agree in their low 16 bits, so there is no store and the unlock
  // comes without a commit.
  EXPECT_EQ(os.call(kOSSetWirelessID, {0, 0xF2345}), (Lines{w32(kSaved, kLevel), w32(kLocked, 1)}));
  EXPECT_EQ(os.trace_of({"UnlockSram"}), (Lines{"UnlockSram(0, 14)", "UnlockSram(1, 14)", "UnlockSram(0, 14)"}));
}

// ---- lockstep --------------------------------------------------------------------------

TEST(SramLockstep, TheBlockDispatchedAccessorsMatchTheGuestCode) {
  struct Case {
    u32 function, r3, r4;
    u8 flags;
  };
  // The rows cover both outcomes, unchanged and changed. 0x7FFFFFFE has bit 0 clear and means
  // mono; 0x1ABCD equals the 0xABCD stored for port 2 once cut to 16 bits.
  const Case cases[] = {
      {kOSGetSoundMode, 0, 0, 0x04},    {kOSGetSoundMode, 0, 0, 0xFB},          {kOSSetSoundMode, 1, 0, 0x84},
      {kOSSetSoundMode, 1, 0, 0x00},    {kOSSetSoundMode, 0x7FFFFFFE, 0, 0xFF}, {kOSSetWirelessID, 2, 0x12345, 0},
      {kOSSetWirelessID, 1, 0xABCD, 0}, {kOSSetWirelessID, 2, 0x1ABCD, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x} {:#x} {:#x}", c.function, c.r3, c.r4, c.flags));
    testing::LockstepBench bench;
    bench.load(guest_code_sub5_rtc());
    // The accessors disable and restore interrupts, so that guest code has to be loaded as well.
    bench.load(guest_code_sub5_interrupt());
    bench.register_unit("vessark/os/OSRtc");
    // UnlockSram without a commit only, or with a bus that refuses at once.
    bench.register_port(kEXILock, rt::return_zero_port, rt::return_kind::r3);
    rt::write8(bench.cpu(), kFlags, c.flags);
    rt::write16(bench.cpu(), kScb + 48 + 2 * 2, 0xABCD);
    // 64 stands for nothing pending; a lower value would become the start of the write in the rows
    // that commit.
    rt::write32(bench.cpu(), kPending, 64);
    // Sets the external interrupt enable bit of the PowerPC MSR, so disabling interrupts has a
    // state to change and save.
    bench.cpu().regs.msr = 0x8000;
    bench.cpu().regs.gpr[3] = c.r3;
    bench.cpu().regs.gpr[4] = c.r4;
    expect_lockstep_match(bench.check(c.function));
  }
}

}  // namespace
}  // namespace korv::game::sub5
