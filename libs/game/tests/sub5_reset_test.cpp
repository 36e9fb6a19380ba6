// The reset button of the guest OS (debounce, stretched presses, the
// automatic press pattern, the switch interrupt) and the system reset with
// its priority-ordered reset functions.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "base/payloads.h"
#include "rt/access.h"
#include "rt/sprs.h"
#include "sub5_os.h"
#include "testing/fatal_text.h"

namespace korv::game::sub5 {
namespace {

constexpr u32 kOSResetSWInterruptHandler = 0x803486E4;
constexpr u32 kOSGetResetButtonState = 0x803487D8;
constexpr u32 kOSGetResetSwitchState = 0x80348A70;
constexpr u32 kReset = 0x80348394;
constexpr u32 kOSRegisterResetFunction = 0x80348310;
constexpr u32 kOSDoHotReset = 0x80348404;
constexpr u32 kOSResetSystem = 0x8034844C;
constexpr u32 kOSGetResetCode = 0x803486B4;

constexpr u32 kOSGetSystemTime = 0x8034C410;
constexpr u32 kOSMaskInterrupts = 0x8034772C;
constexpr u32 kOSDisableScheduler = 0x8034AD48;
constexpr u32 kOSEnableScheduler = 0x8034AD88;
constexpr u32 kOSCancelThread = 0x8034B460;
constexpr u32 kOSReboot = 0x80348144;
constexpr u32 kICFlashInvalidate = 0x8034490C;
constexpr u32 kLCDisable = 0x80344A34;
constexpr u32 kOSStopAudioSystem = 0x803446F0;
constexpr u32 kOSSyncSram = 0x80349144;
constexpr u32 kOSLockSram = 0x80348D3C;
constexpr u32 kOSUnlockSram = 0x803490FC;
constexpr u32 kPADDisableRecalibration = 0x8034E8E8;
constexpr u32 kMemset = 0x80003100;

constexpr u32 kResetCallback = 0x804D73A8, kDown = 0x804D73AC, kLastState = 0x804D73B0, kHoldUp = 0x804D73B8,
              kHoldDown = 0x804D73C0, kStartTime = 0x804D7350, kAutoMinutes = 0x800030E3;
constexpr u32 kQueueHead = 0x804D73A0, kQueueTail = 0x804D73A4;
// A quarter of the 162000000 that the fixture stores at 0x800000F8 gives 40500000 ticks a second.
// So 100 us is 4050 ticks and 40 ms is 1620000.
constexpr i64 kT100 = 4050, kT40 = 1620000, kRate = 40500000;
// The switch bit is set while the button is up; a register value of 0 means pressed.
constexpr u32 kUp = 0x00010000;

struct Reset : Os {
  Reset() : Os({"vessark/os/OSResetSW", "vessark/os/OSReset"}, &guest_code_sub5_reset()) {
    interrupts();
    division();
    fx.set_u32(0x800000F8, 162000000);
    // Starts at 2^32, so that code which drops the high word of a time is caught.
    now(0x100000000ll);
  }
  void now(i64 t) { system_time(t); }
  void set64(u32 a, i64 v) { set_u64(a, u64(v)); }
  i64 get64(u32 a) { return i64(dword(a)); }
};

// The fixture's hardware answers run on across calls; a fresh scene per poll
// keeps them apart, carrying the unit's globals over.
struct Button {
  i64 hold_up = 0, hold_down = 0;
  u32 down = 0, last = 0;
  std::vector<u32> sites;  // each call's bl in the guest listing of the last poll
  // One poll at time t with the given switch register. The unit's globals are written into a new
  // scene, the function runs, and the globals are read back for the next poll. It also checks that
  // the register is read once and that interrupts are restored with the value the disable
  // returned.
  u32 poll(i64 t, u32 reg, u8 minutes = 0, i64 start = 0) {
    Reset os;
    os.set64(kHoldUp, hold_up);
    os.set64(kHoldDown, hold_down);
    os.fx.set_u32(kDown, down);
    os.fx.set_u32(kLastState, last);
    os.fx.set_u8(kAutoMinutes, minutes);
    os.set64(kStartTime, start);
    os.now(t);
    os.fx.mmio_answers = {reg};
    os.call(kOSGetResetButtonState);
    hold_up = os.get64(kHoldUp);
    hold_down = os.get64(kHoldDown);
    down = os.word(kDown);
    last = os.word(kLastState);
    sites.clear();
    for (const testing::StubCall& c : os.fx.calls()) sites.push_back((c.lr - kOSGetResetButtonState - 8) / 4);
    EXPECT_EQ(os.fx.mmio_log, (Lines{rd(0xCC003000, 4)}));
    EXPECT_EQ(os.trace_of({"OSDisableInterrupts", "OSRestoreInterrupts"}),
              (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
    return os.r(3);
  }
};

TEST(OSGetResetButtonState, APressCountsAfter100usAndIsStretchedFor40ms) {
  Button b;
  const i64 t0 = 0x200000000ll;
  EXPECT_EQ(b.poll(t0, 0), 0u);  // first seen
  EXPECT_EQ(b.down, 1u);
  EXPECT_EQ(b.hold_down, t0);
  // The press must last longer than 4050 ticks, so exactly 4050 still reads 0 and one more reads
  // 1.
  EXPECT_EQ(b.poll(t0 + kT100, 0), 0u);  // not more than 100 us
  EXPECT_EQ(b.poll(t0 + kT100 + 1, 0), 1u);
  // The release reports the last state and starts the stretch.
  EXPECT_EQ(b.poll(t0 + 10000, kUp), 1u);
  EXPECT_EQ(b.down, 0u);
  EXPECT_EQ(b.hold_up, t0 + 10000);
  // The stretch covers 1620000 ticks from the release: one tick short still reads 1, and the full
  // time reads 0 and clears the hold time.
  EXPECT_EQ(b.poll(t0 + 10000 + kT40 - 1, kUp), 1u);
  EXPECT_EQ(b.hold_up, t0 + 10000);
  EXPECT_EQ(b.poll(t0 + 10000 + kT40, kUp), 0u);
  EXPECT_EQ(b.hold_up, 0);
  // A new press within a stretch counts at once.
  Button again;
  // A non-zero hold time stands for a running stretch, which skips the 100 us wait.
  again.hold_up = t0;
  EXPECT_EQ(again.poll(t0 + 5, 0), 1u);
}

TEST(OSGetResetButtonState, AShortPressIsForgotten) {
  Button b;
  // The press lasts 100 ticks, under the 4050 needed, so the state was still 0 at the release and
  // no stretch begins.
  const i64 t0 = 0x300000000ll;
  EXPECT_EQ(b.poll(t0, 0), 0u);
  EXPECT_EQ(b.poll(t0 + 100, kUp), 0u);  // LastState was 0
  EXPECT_EQ(b.hold_up, 0);
  EXPECT_EQ(b.poll(t0 + 200, kUp), 0u);
}

TEST(OSGetResetButtonState, TheAutomaticPressPatternAlternatesEveryTwoSeconds) {
  struct Case {
    i64 seconds_after;
    u32 state;
  };
  // The pattern halves the whole seconds since the firing time and presses on even results: 1 / 2
  // = 0 and 5 / 2 = 2 read 1, while 3 / 2 = 1 and 7 / 2 = 3 read 0.
  const Case cases[] = {{1, 1}, {3, 0}, {5, 1}, {7, 0}};
  const i64 start = 0x1000;
  const i64 fire = start + kRate * 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds_after);
    Button b;
    EXPECT_EQ(b.poll(fire + c.seconds_after * kRate, kUp, 0xC1, start), c.state);  // the low six bits: 1 minute
    EXPECT_EQ(b.last, 0u);                                                         // the debounced state is kept
    EXPECT_EQ(b.sites, (std::vector<u32>{0, 1, 2, 3, 4})) << "the seconds, then the halves";
  }
  // One tick before the minute is up nothing is pressed, and calls 2 and 3, the two divisions, are
  // missing.
  Button before;
  EXPECT_EQ(before.poll(fire - 1, kUp, 1, start), 0u);
  EXPECT_EQ(before.sites, (std::vector<u32>{0, 1, 4}));
}

TEST(OSResetSWInterruptHandler, WaitsForTheSwitchToSettle) {
  {
    SCOPED_TRACE("the switch up at once");
    Reset os;
    // The switch reads up both times, so the wait ends early. The hold time is still recorded and
    // the interrupt is still acknowledged by the write of 2, but nothing counts as pressed.
    os.fx.mmio_answers = {kUp, kUp};
    os.call(kOSResetSWInterruptHandler, {22, 0x80620000});
    EXPECT_EQ(os.get64(kHoldDown), 0x100000000ll);
    EXPECT_EQ(os.fx.mmio_log, (Lines{rd(0xCC003000, 4), rd(0xCC003000, 4), wr(0xCC003000, 4, 2)}));
    EXPECT_EQ(os.word(kDown), 0u);
  }
  {
    SCOPED_TRACE("held through the wait: down, masked, the callback once");
    Reset os;
    os.stub(kOSMaskInterrupts, "__OSMaskInterrupts", 1);
    os.stub(0x80400900, "Callback", 0);
    // The low two bits of a callback address are dropped for the call, so 0x80400902 reaches the
    // stub at 0x80400900.
    os.fx.set_u32(kResetCallback, 0x80400902);
    // The counter is shared with the stub and advances the clock by 2000 ticks a call, without
    // which the wait would see no time pass.
    auto times = std::make_shared<int>(0);
    os.stub(kOSGetSystemTime, "__OSGetSystemTime", 0, [times](rt::Cpu& c) {
      const i64 t = 0x100000000ll + (*times)++ * 2000;
      c.regs.gpr[3] = u32(u64(t) >> 32);
      c.regs.gpr[4] = u32(u64(t));
    });
    os.fx.mmio_answers = {0, 0, 0, 0, 0};
    os.call(kOSResetSWInterruptHandler, {22, 0x80620000});
    // Times 0 (HoldDown), then 2000 (read the switch), 4000, 6000 >= 4050.
    EXPECT_EQ(os.fx.mmio_log, (Lines{rd(0xCC003000, 4), rd(0xCC003000, 4), rd(0xCC003000, 4), wr(0xCC003000, 4, 2)}));
    EXPECT_EQ(os.word(kDown), 1u);
    EXPECT_EQ(os.word(kLastState), 1u);
    // The callback is cleared when it is used, so another press needs a new registration. The mask
    // is the interrupt's bit counted from the top, 0x80000000 >> 22 = 0x200.
    EXPECT_EQ(os.word(kResetCallback), 0u);
    EXPECT_EQ(os.trace_of({"__OSMaskInterrupts", "Callback"}), (Lines{"__OSMaskInterrupts(200)", "Callback()"}));
  }
}

TEST(OSGetResetSwitchState, AnswersTheButtonState) {
  Reset os;
  os.stub_r3(kOSGetResetButtonState, "OSGetResetButtonState", 0, 1);
  os.call(kOSGetResetSwitchState);
  EXPECT_EQ(os.r(3), 1u);
  EXPECT_EQ(os.trace(), (Lines{"OSGetResetButtonState()"}));
}

// ---- the system reset -------------------------------------------------------------------

TEST(OSRegisterResetFunction, KeepsTheQueueInPriorityOrder) {
  Reset os;
  const u32 a = 0x80630000, b = 0x80630010, c = 0x80630020;
  // Lower numbers come first and equal ones keep their order of registration, so a, b, c queue up
  // as c, a, b. An entry has its priority at offset 4, the next link at 8 and the previous one at
  // 12.
  for (const auto& [info, priority] : {std::pair{a, 127u}, std::pair{b, 127u}, std::pair{c, 0u}}) {
    os.fx.set_u32(info + 4, priority);
    os.call(kOSRegisterResetFunction, {info});
  }
  EXPECT_EQ(os.word(kQueueHead), c);
  EXPECT_EQ(os.word(c + 8), a);
  EXPECT_EQ(os.word(a + 8), b);
  EXPECT_EQ(os.word(b + 8), 0u);
  EXPECT_EQ(os.word(kQueueTail), b);
  EXPECT_EQ(os.word(c + 12), 0u);
  EXPECT_EQ(os.word(a + 12), c);
  EXPECT_EQ(os.word(b + 12), a);
}

TEST(OSGetResetCode, TheFlagByteOverridesTheRegister) {
  Reset os;
  // The code is held three bits up in the register: 0xF8 >> 3 = 0x1F. OSDoHotReset shifts the
  // other way when it writes one.
  os.fx.mmio_answers = {0x000000F8};
  os.call(kOSGetResetCode);
  EXPECT_EQ(os.r(3), 0x1Fu);
  os.fx.set_u8(0x800030E2, 1);
  // Emptied so that the last check sees the second call alone, which must answer from the flag
  // byte without reading the hardware.
  os.fx.mmio_log.clear();
  os.call(kOSGetResetCode);
  EXPECT_EQ(os.r(3), 0x80000000u);
  EXPECT_TRUE(os.fx.mmio_log.empty());
}

TEST(Reset, WaitsThenWritesTheResetRegister) {
  Reset os;
  rt::mtspr(os.cpu().regs, 1008, 0x0000C000);
  os.cpu().regs.timebase = 0x1000;
  // The guest then waits for the hardware; the port may stop the run there.
  try {
    os.call(kReset, {0x1238});
  } catch (...) {
  }
  EXPECT_EQ(rt::mfspr(os.cpu().regs, 1008), 0x0000C008u);
  EXPECT_EQ(os.fx.mmio_log, (Lines{wr(0xCC003024, 4, 3), wr(0xCC003024, 4, 0x1238)}));
  EXPECT_GE(os.cpu().regs.timebase, 0x1000u + 4388);
}

TEST(OSDoHotReset, ResetsWithTheCodeShifted) {
  Reset os;
  os.stub(kICFlashInvalidate, "ICFlashInvalidate", 0);
  os.stub(kReset, "Reset", 1, [](rt::Cpu&) { vozaz("reset"); });
  // The code is shifted left by three on its way to Reset: 5 << 3 = 0x28.
  EXPECT_EQ(korv::testing::fatal_text_of([&] { os.call(kOSDoHotReset, {5}); }), "reset");
  EXPECT_EQ(os.fx.mmio_log, (Lines{wr(0xCC002002, 2, 0)}));
  EXPECT_EQ(os.trace(), (Lines{"OSDisableInterrupts()", "ICFlashInvalidate()", "Reset(28)"}));
}

struct SystemReset : Reset {
  SystemReset() {
    stub(kOSDisableScheduler, "OSDisableScheduler", 0);
    stub(kOSEnableScheduler, "OSEnableScheduler", 0);
    stub(kOSStopAudioSystem, "__OSStopAudioSystem", 0);
    stub_r3(kPADDisableRecalibration, "__PADDisableRecalibration", 1, 0x55);
    stub_r3(kOSSyncSram, "__OSSyncSram", 0, 1);
    stub(kLCDisable, "LCDisable", 0);
    stub(kMemset, "memset", 3);
    stub(kOSCancelThread, "OSCancelThread", 1);
    stub(kICFlashInvalidate, "ICFlashInvalidate", 0);
    stub(kReset, "Reset", 1, [](rt::Cpu&) { vozaz("reset"); });
    stub(kOSReboot, "__OSReboot", 2, [](rt::Cpu&) { vozaz("reboot"); });
  }
};

// The low-memory ranges cleared on a stop, in order. They leave gaps, and the last ends at
// 0x800030D4, so the flag byte at 0x800030E2 is not touched.
const Lines kClears{"memset(80000040, 0, 8C)", "memset(800000D4, 0, 14)", "memset(800000F4, 0, 4)",
                    "memset(80003000, 0, C0)", "memset(800030C8, 0, C)"};

TEST(OSResetSystem, AStopWithAnEmptyQueueClearsAndReturns) {
  SystemReset os;
  // Active threads: ready, running, waiting.
  const u32 t[] = {0x80640000, 0x80640400, 0x80640800};
  // The ready and the waiting thread are cancelled and the running one is not. The list head at
  // 0x800000DC lies in the second cleared range, so the threads must be walked before the memsets.
  const u16 states[] = {1, 2, 4};
  os.fx.set_u32(0x800000DC, t[0]);
  for (u32 i = 0; i < 3; ++i) {
    os.fx.set_u16(t[i] + 0x2C8, states[i]);
    os.fx.set_u32(t[i] + 0x2FC, i < 2 ? t[i + 1] : 0);
  }
  os.call(kOSResetSystem, {2, 7, 0});
  Lines expected{"OSDisableScheduler()",
                 "__OSStopAudioSystem()",
                 "__PADDisableRecalibration(1)",
                 "__OSSyncSram()",
                 "OSDisableInterrupts()",
                 "__OSSyncSram()",
                 "LCDisable()",
                 fmt::format("OSCancelThread({:X})", t[0]),
                 fmt::format("OSCancelThread({:X})", t[2])};
  expected.insert(expected.end(), kClears.begin(), kClears.end());
  expected.push_back("__PADDisableRecalibration(55)");
  EXPECT_EQ(os.trace(), expected);
}

TEST(OSResetSystem, AFunctionNotReadyMakesTheWholeRoundAgain) {
  SystemReset os;
  const u32 a = 0x80630000, b = 0x80630010;
  os.fx.set_u32(kQueueHead, a);
  os.fx.set_u32(kQueueTail, b);
  os.fx.set_u32(a, 0x80400A01);  // its low two bits are cleared for the call
  os.fx.set_u32(a + 8, b);
  os.fx.set_u32(b, 0x80400B00);
  os.stub_r3(0x80400A00, "A", 1, 1);
  // B refuses once. The first round still finishes, with its sync, and then A is asked again
  // although it had agreed. The calls with 1 follow after a round in which everyone was ready.
  os.stub_r3_seq(0x80400B00, "B", 1, {0, 1});
  os.cpu().regs.gpr[31] = 0x1234;  // not a stop: the caller's r31 goes to the recalibration
  os.call(kOSResetSystem, {3, 7, 0});
  EXPECT_EQ(os.trace_of({"A", "B", "__OSSyncSram", "__PADDisableRecalibration"}),
            (Lines{"A(0)", "B(0)", "__OSSyncSram()", "A(0)", "B(0)", "__OSSyncSram()", "A(1)", "B(1)", "__OSSyncSram()",
                   "__PADDisableRecalibration(1234)"}));
}

TEST(OSResetSystem, AHotResetWithTheFlagMarksTheSram) {
  SystemReset os;
  const u32 image = 0x80650000;
  os.stub_r3(kOSLockSram, "__OSLockSram", 0, image);
  os.stub_r3(kOSUnlockSram, "__OSUnlockSram", 1, 1);
  // The first answer is for the round of reset functions. The next three belong to the wait after
  // the unlock, which syncs until it gets a non-zero answer: 0, 0, 1.
  os.stub_r3_seq(kOSSyncSram, "__OSSyncSram", 0, {1, 0, 0, 1});
  os.fx.set_u8(image + 0x13, 0x05);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { os.call(kOSResetSystem, {1, 3, 1}); }), "reset");
  // The mark is bit 0x40, ORed into the byte: 0x05 becomes 0x45. Unlocking with 1 follows the
  // change.
  EXPECT_EQ(os.byte(image + 0x13), 0x45u);
  EXPECT_EQ(os.trace(),
            (Lines{"OSDisableScheduler()", "__OSStopAudioSystem()", "__OSSyncSram()", "__OSLockSram()",
                   "__OSUnlockSram(1)", "__OSSyncSram()", "__OSSyncSram()", "__OSSyncSram()", "OSDisableInterrupts()",
                   "__OSSyncSram()", "LCDisable()", "OSDisableInterrupts()", "ICFlashInvalidate()", "Reset(18)"}));
  EXPECT_EQ(os.fx.mmio_log, (Lines{wr(0xCC002002, 2, 0)}));
}

TEST(OSResetSystem, ARebootStopsTheThreadsFirst) {
  SystemReset os;
  // The scheduler is enabled again before __OSReboot, which gets the second and third arguments.
  // No low memory is cleared on this path, and with no active threads in the scene no cancel
  // appears.
  EXPECT_EQ(korv::testing::fatal_text_of([&] { os.call(kOSResetSystem, {0, 9, 4}); }), "reboot");
  EXPECT_EQ(os.trace(),
            (Lines{"OSDisableScheduler()", "__OSStopAudioSystem()", "__OSSyncSram()", "OSDisableInterrupts()",
                   "__OSSyncSram()", "LCDisable()", "OSEnableScheduler()", "__OSReboot(9, 4)"}));
}

}  // namespace
}  // namespace korv::game::sub5
