// Frame services: the two frame clocks and their sampling alarm, the game
// clock's interval requests, the busy-wait step and the reset button.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>

#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "sub14a_fixture.h"

namespace korv::game::sub14a {
namespace {

// These are fields of one record that starts at kClocks: two clocks of 24 bytes, then the rate at
// +0x30, the request at +0x38, the period at +0x40, the armed flag at +0x48 and the alarm at
// +0x50.
constexpr u32 kClocks = 0x804329F0, kRate = 0x80432A20, kRequest = 0x80432A28, kPeriod = 0x80432A30;
constexpr u32 kArmed = 0x80432A38, kAlarm = 0x80432A40;
constexpr u32 kStartUp = 0x80019AAC, kRequestFn = 0x80019880, kApply = 0x80019628, kSample = 0x800195FC;
constexpr u32 kQueueCount = 0x80019894, kMaster = 0x800198E0, kAdvance = 0x80019900, kDue = 0x80019A30;
constexpr u32 kStop = 0x80019A48, kStep = 0x800195D0, kReset = 0x8001955C;
constexpr u32 kStatusScreen = 0x800192A8, kSaveService = 0x8001CC84, kStopSound = 0x80027DBC;
constexpr u32 kPadSetUp = 0x80560000;
constexpr u32 kBus = 162000000;

// Builds the guest state each test starts from: the unit, a bus clock, working arithmetic helpers
// and stubs for the callees. A test makes a new one whenever it needs an empty call record.
struct Frames {
  Frames() : s({"vantor/lb/lb_0195"}) {
    // A quarter of this clock, 40500000, is the ticks in a second, so one sixtieth is 675000, the
    // number used throughout these tests.
    s.fixture.set_u32(0x800000F8, kBus);
    // The run-time conversions and division, as the guest library computes them.
    s.fixture.stub(fn::cvt_dbl_usll, [](rt::Cpu& cpu) {
      // The cast drops the fraction. The 64-bit result goes back with its high word in r3 and its
      // low word in r4.
      const u64 v = u64(cpu.regs.fpr[1].ps0);
      cpu.regs.gpr[3] = u32(v >> 32);
      cpu.regs.gpr[4] = u32(v);
    });
    s.fixture.stub(fn::div2i, [](rt::Cpu& cpu) {
      const auto& r = cpu.regs.gpr;
      // The division must be signed: -5 / 40500 has to give 0, where an unsigned one would give a
      // huge rate that is then capped at 11.
      const i64 q = i64(u64(r[3]) << 32 | r[4]) / i64(u64(r[5]) << 32 | r[6]);
      cpu.regs.gpr[3] = u32(u64(q) >> 32);
      cpu.regs.gpr[4] = u32(q);
    });
    // An arbitrary interrupt state, so that a test can see the same value handed to
    // OSRestoreInterrupts.
    s.answer(fn::OSDisableInterrupts, 0x4E);
    for (const u32 f : {fn::OSRestoreInterrupts,
                        fn::PADSetSamplingRate,
                        fn::OSCancelAlarm,
                        fn::OSCreateAlarm,
                        fn::OSSetPeriodicAlarm,
                        kPadSetUp,
                        fn::PadRenewRaw,
                        0x8001C600u,
                        0x8001D2BCu,
                        fn::PadRenewMaster,
                        fn::PadRenewGame,
                        fn::PadRenewCopy,
                        kStatusScreen,
                        kSaveService,
                        kStopSound,
                        fn::VISetPostRetraceCallback,
                        fn::VISetPreRetraceCallback,
                        fn::VISetBlack,
                        fn::VIFlush,
                        fn::VIWaitForRetrace,
                        fn::OSResetSystem})
      s.stub(f);
  }
  u64 dword(u32 addr) { return u64(s.word(addr)) << 32 | s.word(addr + 4); }
  void set_dword(u32 addr, u64 v) {
    s.fixture.set_u32(addr, u32(v >> 32));
    s.fixture.set_u32(addr + 4, u32(v));
  }
  // Writes one clock: interval at +0, accumulator at +8, due word at +16. The index is not checked
  // and must be 0 or 1.
  void clock(u32 i, u64 interval, u64 accumulator, u32 due = 0) {
    set_dword(kClocks + 24 * i, interval);
    set_dword(kClocks + 24 * i + 8, accumulator);
    s.fixture.set_u32(kClocks + 24 * i + 16, due);
  }
  // One full re-arming of an armed alarm is cancel, create and set, which makes 3; an untouched
  // alarm gives 0.
  std::size_t alarm_calls() {
    return s.calls_to(fn::OSCancelAlarm).size() + s.calls_to(fn::OSCreateAlarm).size() +
           s.calls_to(fn::OSSetPeriodicAlarm).size();
  }
  Services s;
};

TEST(FrameClocks, StartUpArmsTheSamplingAlarmAtOneSixtieth) {
  for (const u8 mode : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    SCOPED_TRACE(fmt::format("fp mode {}", mode));
    ppc::set_fp_mode(mode);
    Frames f;
    f.s.call(kStartUp, {kPadSetUp});
    // Start-up calls the function whose address it was given, and r3 still holds that address at
    // the call.
    EXPECT_EQ(f.s.calls_to(kPadSetUp).at(0).arg(3), kPadSetUp);
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(f.dword(kClocks + 24 * i), 675000u) << i;
      EXPECT_EQ(f.dword(kClocks + 24 * i + 8), 0u) << i;
      EXPECT_EQ(f.s.word(kClocks + 24 * i + 16), 0u) << i;
    }
    EXPECT_EQ(f.dword(kRequest), 675000u);
    EXPECT_EQ(f.dword(kPeriod), 675000u);
    EXPECT_EQ(f.s.word(kRate), 11u);
    EXPECT_EQ(f.s.word(kArmed), 1u);
    ASSERT_EQ(f.s.calls_to(fn::PADSetSamplingRate).size(), 1u);
    EXPECT_EQ(f.s.calls_to(fn::PADSetSamplingRate)[0].arg(3), 11u);
    // Nothing was armed before start-up, so the alarm is created and set without a cancel.
    EXPECT_TRUE(f.s.calls_to(fn::OSCancelAlarm).empty());
    EXPECT_EQ(f.s.calls_to(fn::OSCreateAlarm).at(0).arg(3), kAlarm);
    // A 64-bit argument takes a register pair starting at an odd register, so r4 is skipped: start
    // is in r5 and r6, period in r7 and r8, the handler in r9.
    const auto set = f.s.calls_to(fn::OSSetPeriodicAlarm).at(0);
    EXPECT_EQ(set.arg(3), kAlarm);
    EXPECT_EQ(set.arg(5), 0u);
    EXPECT_EQ(set.arg(6), 675000u);
    EXPECT_EQ(set.arg(7), 0u);
    EXPECT_EQ(set.arg(8), 675000u);
    EXPECT_EQ(set.arg(9), 0x800195FCu);
    const auto div = f.s.calls_to(fn::div2i).at(0);
    EXPECT_EQ(div.arg(5), 0u);
    EXPECT_EQ(div.arg(6), kBus / 4000);
    // Every sixtieth is one single-precision product; the second of ticks the bus clock's quarter as a single.
    const f64 sixtieth = f64(f32(1.0f / 60.0f) * f32(kBus >> 2));
    u32 sixtieths = 0, seconds = 0;
    for (const auto& c : f.s.calls_to(fn::cvt_dbl_usll)) {
      // Exact comparison is sound here, since widening a single to a double loses nothing. The
      // shortest interval equals the sixtieth, which passes the >= limit test and makes the guest
      // compute it a second time.
      if (c.farg(1) == sixtieth) ++sixtieths;
      if (c.farg(1) == f64(f32(kBus >> 2))) ++seconds;
    }
    EXPECT_EQ(sixtieths, 5u);  // two clocks, the request, and the limit test and its value
    EXPECT_EQ(seconds, 1u);
    EXPECT_EQ(f.s.calls_to(fn::cvt_dbl_usll).size(), 6u);
  }
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST(FrameClocks, RequestsOfTheGameClock) {
  struct Case {
    const char* what;
    u64 request, accumulator;
    u64 interval, period, accumulator_after;
    u32 rate;  // 0: no sampling-rate call; 0xFFFFFFFF: a call with 0
    bool rearmed;
  };
  // The rate is period / 40500, capped at 11: 337500 gives 8 and 40500 gives 1. An accumulator at
  // or past the new interval is cleared, so 337500 against 337500 becomes 0. At half speed clock
  // 1's 675000 is still the shortest, so the period stays and neither rate nor alarm is touched,
  // though clock 0 takes its new interval.
  const Case cases[] = {
      {"the current interval changes nothing", 675000, 100, 675000, 675000, 100, 0, false},
      {"double speed", 337500, 100, 337500, 337500, 100, 8, true},
      {"double speed past the accumulator", 337500, 337500, 337500, 337500, 0, 8, true},
      {"half speed keeps the period", 1350000, 400000, 1350000, 675000, 400000, 0, false},
      {"a tiny interval", 40500, 0, 40500, 40500, 0, 1, true},
      {"a negative interval is the shortest", u64(-5), 0, u64(-5), u64(-5), 0, 0xFFFFFFFF, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Frames f;
    f.clock(0, 675000, k.accumulator);
    f.clock(1, 675000, 0);
    f.set_dword(kPeriod, 675000);
    f.s.fixture.set_u32(kRate, 11);
    f.s.fixture.set_u32(kArmed, 1);
    // The request is one 64-bit argument, high word in r3. The call only records it; the clock
    // changes when kApply runs.
    f.s.call(kRequestFn, {u32(k.request >> 32), u32(k.request)});
    EXPECT_EQ(f.dword(kRequest), k.request);
    EXPECT_EQ(f.s.r3(), u32(k.request >> 32));
    f.s.call(kApply);
    EXPECT_EQ(f.dword(kClocks), k.interval);
    EXPECT_EQ(f.dword(kClocks + 8), k.accumulator_after);
    EXPECT_EQ(f.dword(kPeriod), k.period);
    const auto rates = f.s.calls_to(fn::PADSetSamplingRate);
    if (k.rate == 0) {
      EXPECT_TRUE(rates.empty());
    } else {
      ASSERT_EQ(rates.size(), 1u);
      EXPECT_EQ(rates[0].arg(3), k.rate == 0xFFFFFFFF ? 0u : k.rate);  // -5 / 40500 truncates to 0
    }
    EXPECT_EQ(f.alarm_calls(), k.rearmed ? 3u : 0u);
    if (k.rearmed) {
      EXPECT_EQ(f.s.calls_to(fn::OSCancelAlarm).at(0).arg(3), kAlarm);
      // Argument 6 is the low word of the start time, which equals the period.
      EXPECT_EQ(f.s.calls_to(fn::OSSetPeriodicAlarm).at(0).arg(6), u32(k.period));
    }
  }
}

TEST(FrameClocks, RequestLeavesTheRecordInR5) {
  Frames f;
  f.s.call(kRequestFn, {1, 2});
  // The address is kClocks, left in r5 on return.
  EXPECT_EQ(f.s.fixture.cpu().regs.gpr[5], 0x804329F0u);
}

TEST(FrameClocks, AdvancingTakesOneIntervalPerCall) {
  Frames f;
  f.set_dword(kPeriod, 675000);
  f.clock(0, 1350000, 0);
  f.clock(1, 675000, 0);
  std::vector<u32> due0, due1;
  // Each call adds the period to both accumulators; a clock that reaches its interval becomes due
  // and gives up one interval. Clock 0 goes 675000, then 1350000 and due, then back to 0, so it is
  // due on every second call, while clock 1 is due on each.
  for (int i = 0; i < 4; ++i) {
    f.s.call(kAdvance);
    due0.push_back(f.s.word(kClocks + 16));
    due1.push_back(f.s.word(kClocks + 40));
  }
  EXPECT_EQ(due0, (std::vector<u32>{0, 1, 0, 1}));
  EXPECT_EQ(due1, (std::vector<u32>{1, 1, 1, 1}));
  EXPECT_EQ(f.s.calls_to(fn::PadRenewGame).size(), 2u);
  EXPECT_EQ(f.s.calls_to(fn::PadRenewCopy).size(), 2u);
  // A surplus stays in the accumulator: due on the following calls too.
  Frames g;
  g.set_dword(kPeriod, 100);
  // 2500 + 100 - 1000 leaves 1600, then 1700 - 1000 leaves 700, then 800 is below 1000 and not
  // due. Only one interval is taken per call, however large the surplus.
  g.clock(0, 1000, 2500);
  g.clock(1, 1000, 0);
  std::vector<u64> left;
  for (int i = 0; i < 3; ++i) {
    g.s.call(kAdvance);
    EXPECT_EQ(g.s.word(kClocks + 16), i < 2 ? 1u : 0u) << i;
    left.push_back(g.dword(kClocks + 8));
  }
  EXPECT_EQ(left, (std::vector<u64>{1600, 700, 800}));
  EXPECT_EQ(g.s.word(kClocks + 40), 0u);
  // Signed comparisons: a negative accumulator is not due.
  Frames h;
  h.set_dword(kPeriod, 10);
  // -1000 + 10 is -990, below 100 when signed; read as unsigned it would be far above and the
  // clock would be due.
  h.clock(0, 100, u64(-1000));
  h.clock(1, 100, 0);
  h.s.call(kAdvance);
  EXPECT_EQ(h.s.word(kClocks + 16), 0u);
  EXPECT_EQ(h.dword(kClocks + 8), u64(-990));
}

TEST(FrameClocks, PadRenewalsFollowClockZeroOnly) {
  Frames f;
  f.set_dword(kPeriod, 675000);
  f.clock(0, 1350000, 0);
  f.clock(1, 675000, 0);
  f.s.call(kAdvance);
  EXPECT_EQ(f.s.word(kClocks + 40), 1u);
  EXPECT_TRUE(f.s.calls_to(fn::PadRenewGame).empty());
  EXPECT_TRUE(f.s.calls_to(fn::PadRenewCopy).empty());
  // The due word comes back whole, not reduced to 0 or 1.
  f.s.fixture.set_u32(kClocks + 16, 0x33);
  f.s.call(kDue, {0});
  EXPECT_EQ(f.s.r3(), 0x33u);
  f.s.call(kDue, {1});
  EXPECT_EQ(f.s.r3(), 1u);
  // Index 2 lands 48 bytes past clock 0's due word, which is the high word of the period.
  f.s.fixture.set_u32(0x80432A00 + 48, 0x44);  // no range check
  f.s.call(kDue, {2});
  EXPECT_EQ(f.s.r3(), 0x44u);
}

TEST(FrameClocks, SamplingQueueMasterAndStop) {
  Frames f;
  // The two arguments are marks: PadRenewRaw must get 0 in r3, not the 0x11 passed in.
  f.s.call(kSample, {0x11, 0x22});
  EXPECT_EQ(f.s.targets(), (std::vector<u32>{fn::PadRenewRaw, 0x8001C600, 0x8001D2BC}));
  EXPECT_EQ(f.s.calls_to(fn::PadRenewRaw)[0].arg(3), 0u);

  Frames q;
  q.s.answer(fn::PadRawQueueCount, 0x1234);
  q.clock(0, 675000, 0);
  // The request equals clock 0's interval, so there is nothing to apply and only the count
  // appears, between its interrupt pair. The restore stub leaves 0x4E in r3, so the count must be
  // kept across that call; only its low byte is returned.
  q.set_dword(kRequest, 675000);
  q.s.call(kQueueCount);
  EXPECT_EQ(q.s.r3(), 0x34u);
  EXPECT_EQ(q.s.targets(), (std::vector<u32>{fn::OSDisableInterrupts, fn::PadRawQueueCount, fn::OSRestoreInterrupts}));
  EXPECT_EQ(q.s.calls_to(fn::OSRestoreInterrupts)[0].arg(3), 0x4Eu);
  // A count byte at or above 0x80 comes back masked, not sign-extended.
  Frames h;
  h.s.answer(fn::PadRawQueueCount, 0xFFFFFFF4);
  h.s.call(kQueueCount);
  EXPECT_EQ(h.s.r3(), 0xF4u);

  Frames m;
  m.s.call(kMaster);
  EXPECT_EQ(m.s.targets(), (std::vector<u32>{fn::PadRenewMaster}));

  // The flag decides whether the alarm is cancelled, but it is cleared and interrupts are restored
  // either way.
  for (const u32 armed : {0u, 1u}) {
    Frames t;
    t.s.fixture.set_u32(kArmed, armed);
    t.s.call(kStop);
    EXPECT_EQ(t.s.word(kArmed), 0u);
    EXPECT_EQ(t.s.calls_to(fn::OSCancelAlarm).size(), armed);
    if (armed) {
      EXPECT_EQ(t.s.calls_to(fn::OSCancelAlarm)[0].arg(3), kAlarm);
    }
    EXPECT_EQ(t.s.calls_to(fn::OSRestoreInterrupts).size(), 1u);
  }
}

TEST(FrameServices, BusyWaitStep) {
  Frames f;
  f.s.call(kStep);
  EXPECT_EQ(f.s.targets(), (std::vector<u32>{kStatusScreen, kSaveService}));
  // The argument is kReset, the reset button routine, passed on by address.
  EXPECT_EQ(f.s.calls_to(kStatusScreen)[0].arg(3), 0x8001955Cu);
}

TEST(FrameServices, ResetButton) {
  Frames idle;
  idle.s.answer(fn::PadResetSwitch, 0);
  // With no press, even the answer 11 starts no wait: the task step runs once.
  idle.s.answer(fn::CompleteNextTask, 11);
  idle.s.call(kReset);
  EXPECT_EQ(idle.s.targets(), (std::vector<u32>{fn::PadResetSwitch, fn::CompleteNextTask, kSaveService}));
  EXPECT_EQ(testing::return_offsets(idle.s.fixture, kReset, fn::CompleteNextTask), (std::vector<u32>{44}));

  Frames f;
  f.s.answer(fn::PadResetSwitch, 1);
  // 11 keeps the wait going and 0 ends it, so the wait takes three calls. The closing task step is
  // a fourth and gets the repeated 0.
  f.s.answers(fn::CompleteNextTask, {11, 11, 0});
  f.s.call(kReset);
  // Sound stops first and the card wait ends before the video is blanked and the system reset.
  // Black takes effect only after a flush and a retrace, hence the order of those calls.
  // OSResetSystem is a stub that returns, so the closing steps are recorded after it.
  EXPECT_EQ(f.s.targets(),
            (std::vector<u32>{fn::PadResetSwitch, kStopSound, fn::CompleteNextTask, fn::CompleteNextTask,
                              fn::CompleteNextTask, fn::VISetPostRetraceCallback, fn::VISetPreRetraceCallback,
                              fn::VISetBlack, fn::VIFlush, fn::VIWaitForRetrace, fn::VIWaitForRetrace,
                              fn::OSResetSystem, fn::CompleteNextTask, kSaveService}));
  EXPECT_EQ(f.s.calls_to(fn::VISetPostRetraceCallback)[0].arg(3), 0u);
  EXPECT_EQ(f.s.calls_to(fn::VISetPreRetraceCallback)[0].arg(3), 0u);
  EXPECT_EQ(f.s.calls_to(fn::VISetBlack)[0].arg(3), 1u);
  const auto reset = f.s.calls_to(fn::OSResetSystem)[0];
  EXPECT_EQ(reset.arg(3), 0u);
  EXPECT_EQ(reset.arg(4), 0u);
  EXPECT_EQ(reset.arg(5), 0u);
  // The wait for the card from its own site, the closing task step from the last.
  EXPECT_EQ(testing::return_offsets(f.s.fixture, kReset, fn::CompleteNextTask), (std::vector<u32>{12, 12, 12, 44}));
  EXPECT_EQ(testing::return_offsets(f.s.fixture, kReset, fn::VIWaitForRetrace), (std::vector<u32>{32, 36}));
  // With no card operation under way the task step runs once before the video is blanked.
  // Any nonzero answer of the switch is a press.
  Frames g;
  // Only the top bit is set, so a test for a positive signed value would miss this press.
  g.s.answer(fn::PadResetSwitch, 0x80000000);
  g.s.answer(fn::CompleteNextTask, 0);
  g.s.call(kReset);
  EXPECT_EQ(g.s.targets()[1], kStopSound);
  EXPECT_EQ(g.s.targets()[2], fn::CompleteNextTask);
  EXPECT_EQ(g.s.calls_to(fn::OSResetSystem).size(), 1u);
  EXPECT_EQ(g.s.targets()[3], fn::VISetPostRetraceCallback);
}

}  // namespace
}  // namespace korv::game::sub14a
