// The scene set-up, the frame loop and the developer pause on the port
// fixture: every callee in order with its arguments, ticks per retrace, the
// three ways a scene ends, the pause and step logic with the masks it
// computes, the rate timers' skip bits, the capped counters, the tick
// period's single-precision arithmetic, and the developer dump, toggle and
// step tests.
#include <gtest/gtest.h>

#include <bit>
#include <functional>

#include "gm_shell_fixture.h"

namespace korv::game::gm_shell_frame_loop {
namespace {

using gm_shell::Callee;
using gm_shell::kPointer;
using gm_shell::Names;

// Runs the scene loop, its set-up and the developer pause with their callees replaced by stubs,
// then compares the calls made, the stores logged and the state at SL. In the FrameLoop tests
// run() queues the retrace counts and starts the loop; the stubs call the dev_step, on_frame and
// on_procs hooks, through which a test changes state in the middle of a tick. A run ends when a
// hook writes an exit request to SL + 0x0C or the reset switch answers nonzero, so a test has to
// arrange one of the two. The DevPause tests call the pause functions directly.
constexpr u32 SL = 0x80479D58, kDbLevel = 0x804D4A08, kResetRequest = 0x8046B0F4, kPassWord = 0x8046B0FC;
constexpr u32 kLoop = 0x801A4D34, kSetUp = 0x801A4BD4, kDevStep = 0x801A4970, kPauseMask = 0x801A48A4;
constexpr u32 kOnFrame = 0x80710040, kPreProc = 0x80710080, kRateMasks = 0x803DA8C8;
constexpr u32 kShl2i = 0x80322D30, kTimer = 0x80019A30, kRetraces = 0x80019894, kReset = 0x803769D8,
              kRunProcs = 0x80390CFC, kCvt = 0x80322E54, kGObjCreate = 0x803901F0;
// The halves differ, 0x00F000F0 and 0x0F0F0F0F, so a swap of r3 and r4 or a lost half shows in the
// mask.
constexpr u64 kMaskOfFlags = 0x00F000F00F0F0F0Full;

const std::vector<Callee> kCallees = {
    {0x801677C0, "gm_801677C0", 1},
    {0x80376D04, "TUL_PadFlushQueue", 1},
    {0x8001CF18, "lbCardGame_InitScene", 0},
    {0x80392E80, "tul_80392E80", 0},
    {kRetraces, "lb_80019894", 0},
    {0x800195D0, "lb_800195D0", 0},
    {kReset, "TUL_PadGetResetSwitch", 0},
    {0x8037E214, "TUL_PerfSetStartTime", 0},
    {0x800198E0, "lb_800198E0", 0},
    {kDevStep, "gm_801A4970", 1},
    {kShl2i, "__shl2i", 3},
    {0x80019900, "lb_80019900", 0},
    {kTimer, "lb_80019A30", 1},
    {0x801A3A74, "gm_EvaluateAllControllerInputs", 0},
    {kOnFrame, "OnFrame", 0},
    {kPauseMask, "gm_801A48A4", 1},
    {0x8022887C, "db_CheckScreenshot", 0},
    {0x80027DF8, "lbAudioAx_80027DF8", 0},
    {kPreProc, "PreProc", 0},
    {kRunProcs, "TUL_GObj_RunProcs", 0},
    {0x8037E23C, "TUL_PerfSetCPUTime", 0},
    {0x8034BCA0, "OSCheckActiveThreads", 0},
    {0x8033C898, "GXInvalidateVtxCache", 0},
    {0x8033F270, "GXInvalidateTexAll", 0},
    {0x80375538, "TUL_StartRender", 1},
    {0x80390FC0, "TUL_GObj_80390FC0", 0},
    {0x803755A8, "TUL_Init_803755A8", 0},
    {0x8037E2B0, "TUL_PerfSetDrawTime", 0},
    {0x803761C0, "TUL_VICopyXFBAsync", 1},
    {0x8022892C, "db_TakeScreenshotIfPending", 0},
    {0x8037E328, "TUL_PerfSetTotalTime", 0},
    {0x8037E1BC, "TUL_PerfInitStat", 0},
    {0x8037639C, "TUL_VIWaitXFBFlush", 0},
    {kCvt, "__cvt_dbl_usll", 0},
    {0x80019880, "lb_80019880", 2},
    {0x803912E0, "TUL_GObjSetInitDefaults", 1},
    {0x803912A8, "TUL_GObj_803912A8", 2},
    {0x803A44A4, "TUL_SObjLib_803A44A4", 0},
    {0x80391304, "TUL_GObjInit", 1},
    {0x80392474, "tul_80392474", 0},
    {0x802FF78C, "un_802FF78C", 0},
    {kGObjCreate, "GObj_Create", 3},
    {0x8038FD54, "TUL_GObj_SetupProc", 3},
    {0x801A3E88, "gm_801A3E88", 0},
    {0x8002835C, "lbAudioAx_8002835C", 0},
    {0x80014534, "lb_80014534", 0},
};

// What the object scheduler saw on one tick.
struct Tick {
  // mask comes from SL + 0x28, runs from bit 7 of the byte at SL + 0x38, and the two counters from
  // SL and SL + 8.
  u64 mask;
  bool runs;
  u32 ticks, logic;
};

struct FrameLoop : ::testing::Test, gm_shell::ShellFixture {
  bool timer0 = true, timer1 = true;
  // The tick's number moves on only after on_procs has run, so the three hooks of one tick see the
  // same number. An empty hook is skipped.
  std::function<void(rt::Cpu&, u32)> dev_step, on_frame, on_procs;  // u32: the tick's number
  std::vector<Tick> ticks;
  std::vector<u32> on_frame_r3;
  u32 tick_number = 0;

  FrameLoop() : ShellFixture(kCallees) {
    f.register_unit("vantor/gm/gmscene");
    // The base constructor has given each callee a stub that answers from the queue. Those below
    // replace it where a callee has to write memory, call a hook or return two registers.
    f.stub(kShl2i, gm_shell::shl2i);
    // This callee is handed SL + 0x10 and clears the four flag bytes and both 64-bit masks.
    // Without these writes the fill pattern set below would act as pause and step flags.
    f.stub(0x801677C0, [](rt::Cpu& c) {
      for (u32 i = 0; i < 4; ++i) rt::write8(c, SL + 0x10 + i, 0);
      rt::write64(c, SL + 0x28, 0);
      rt::write64(c, SL + 0x20, 0);
    });
    // A timer that is due answers 0x55, not 1: a compare with 1 would fail, and the value OnFrame
    // finds in r3 can be traced back to this answer.
    f.stub(kTimer, [this](rt::Cpu& c) {
      const bool due = c.regs.gpr[3] == 0 ? timer0 : timer1;
      c.regs.gpr[3] = due ? 0x55 : 0;
    });
    f.stub(kPauseMask, [](rt::Cpu& c) {
      c.regs.gpr[3] = u32(kMaskOfFlags >> 32);
      c.regs.gpr[4] = u32(kMaskOfFlags);
    });
    f.stub(kDevStep, [this](rt::Cpu& c) {
      if (dev_step) dev_step(c, tick_number);
    });
    f.stub(kOnFrame, [this](rt::Cpu& c) {
      on_frame_r3.push_back(c.regs.gpr[3]);
      if (on_frame) on_frame(c, tick_number);
    });
    f.stub(kRunProcs, [this](rt::Cpu& c) {
      ticks.push_back(Tick{rt::read64(c, SL + 0x28), (rt::read8(c, SL + 0x38) & 0x80) != 0, rt::read32(c, SL),
                           rt::read32(c, SL + 8)});
      if (on_procs) on_procs(c, tick_number);
      ++tick_number;
    });
    f.stub(kCvt, [](rt::Cpu& c) {
      const u64 v = u64(c.regs.fpr[1].ps0);
      c.regs.gpr[3] = u32(v >> 32);
      c.regs.gpr[4] = u32(v);
    });
    // These are call sites in the loop's order, so a callee appears once for each site. The timer
    // has five, and the two kPointer entries are OnFrame and then PreProc.
    plant(kLoop, {0x801677C0, 0x80376D04, 0x8001CF18, 0x80392E80, kRetraces,  0x800195D0, kRetraces,
                  0x800195D0, kReset,     0x8037E214, 0x800198E0, kDevStep,   kShl2i,     kShl2i,
                  0x80019900, kTimer,     0x801A3A74, kTimer,     kPointer,   kPauseMask, kTimer,
                  kTimer,     0x8022887C, 0x80027DF8, kPointer,   kRunProcs,  kTimer,     0x8037E23C,
                  0x8034BCA0, 0x800195D0, 0x8033C898, 0x8033F270, 0x80375538, 0x80390FC0, 0x803755A8,
                  0x8037E2B0, 0x803761C0, 0x8022892C, 0x8037E328, 0x8037E1BC, 0x8037639C});
    plant(kSetUp, {kCvt, 0x80019880, 0x803912E0, 0x803912A8, 0x803A44A4, 0x80391304, 0x80392474, 0x802FF78C,
                   kGObjCreate, 0x8038FD54, 0x801A3E88, 0x8002835C, 0x80014534});
    // Nonzero bytes over the whole state make a missed clear visible. The byte at +0x38 gets 0x55,
    // whose bit 7 is clear, and the PreProc word at +0x30 and the rate class at +0x34 start at 0.
    for (u32 i = 0; i < 64; ++i) f.set_u8(SL + i, u8(0x31 + i));
    f.set_u8(SL + 0x38, 0x55);
    f.set_u32(SL + 0x30, 0);
    f.set_u32(SL + 0x34, 0);
    rt::write64(f.cpu(), kRateMasks, 0x1111000000002222ull);
    rt::write64(f.cpu(), kRateMasks + 8, 0x0000333300004444ull);
    f.set_u32(kDbLevel, 3);
    f.set_u32(kResetRequest, 0);
  }

  // Runs the loop with the OnFrame word given; the passes' retrace counts come from `retraces`.
  mem::WriteLog run(std::vector<u32> retraces, u32 callback = kOnFrame | 3) {
    // The loop takes its retrace counts from the front of the queue, and an empty queue answers 0.
    // The default callback word has its two low bits set, which the branch ignores, so the call
    // still arrives at kOnFrame.
    answers[kRetraces] = std::move(retraces);
    f.cpu().regs.gpr[3] = callback;
    f.cpu().regs.gpr[4] = 0x8070010C;
    return f.call(kLoop);
  }
  u32 counter(u32 off) { return rt::read32(f.cpu(), SL + off); }
  static void exit_on(rt::Cpu& c, u32 request) { rt::write32(c, SL + 0x0C, request); }
};

// The calls of one tick that runs with both timers due and flags unchanged.
Names running_tick(bool developer) {
  Names t = {"TUL_PerfSetStartTime", "lb_800198E0"};
  if (developer) t.push_back("gm_801A4970(0x80479d6c)");
  // __shl2i(0x0, 0x1, 0x0) is the 64-bit value 1 shifted by 0, the bit of flag 0. It is made once
  // to test the step flags and once to test the pause flags.
  for (const char* s : {"__shl2i(0x0, 0x1, 0x0)", "__shl2i(0x0, 0x1, 0x0)", "lb_80019900", "lb_80019A30(0x0)",
                        "gm_EvaluateAllControllerInputs", "lb_80019A30(0x0)", "OnFrame", "lb_80019A30(0x0)",
                        "lb_80019A30(0x1)"})
    t.push_back(s);
  if (developer) t.push_back("db_CheckScreenshot");
  for (const char* s : {"lbAudioAx_80027DF8", "PreProc", "TUL_GObj_RunProcs", "lb_80019A30(0x0)", "TUL_PerfSetCPUTime"})
    t.push_back(s);
  if (developer) t.push_back("OSCheckActiveThreads");
  return t;
}
const Names kDraw = {"lb_800195D0",          "GXInvalidateVtxCache", "GXInvalidateTexAll",   "TUL_StartRender(0x0)",
                     "TUL_GObj_80390FC0",    "TUL_Init_803755A8",    "TUL_PerfSetDrawTime",  "TUL_VICopyXFBAsync(0x0)",
                     "db_TakeScreenshotIfPending", "TUL_PerfSetTotalTime", "TUL_PerfInitStat"};

TEST_F(FrameLoop, TwoRetracesRunTwoTicksBeforeOneFrame) {
  for (const bool developer : {true, false}) {
    SCOPED_TRACE(developer ? "developer level 3" : "developer level 2");
    f.clear_calls();
    f.set_u32(kDbLevel, developer ? 3 : 2);
    f.set_u32(SL + 0x30, kPreProc | 2);
    on_frame = [](rt::Cpu& c, u32 n) {
      if (n % 2 == 1) exit_on(c, 1);
    };
    // The answer 0 makes the loop ask again without running a tick; the 2 that follows gives two
    // ticks and one drawn frame.
    const mem::WriteLog log = run({0, 2});
    Names want = {"gm_801677C0(0x80479d68)", "TUL_PadFlushQueue(0x2)", "lbCardGame_InitScene", "tul_80392E80",
                  "lb_80019894",             "lb_800195D0",            "lb_80019894",          "lb_800195D0",
                  "TUL_PadGetResetSwitch"};
    for (u32 t = 0; t < 2; ++t)
      for (const std::string& s : running_tick(developer)) want.push_back(s);
    want.insert(want.end(), kDraw.begin(), kDraw.end());
    want.push_back("TUL_VIWaitXFBFlush");
    EXPECT_EQ(events(), want);
    EXPECT_EQ(counter(0x00), 2u);
    EXPECT_EQ(counter(0x04), 1u);
    EXPECT_EQ(counter(0x08), 2u);
    EXPECT_EQ(on_frame_r3, (std::vector<u32>{0x55, 0x55})) << "OnFrame sees the timer's answer in r3";
    on_frame_r3.clear();
    // The counters and the exit request start at 0, in this order.
    std::vector<std::string> first;
    // Only the first four stores to the words from SL to SL + 0x0C count, since the ticks write
    // the same counters again later.
    for (const std::string& s : testing::store_texts(log))
      if (s.compare(0, 8, "80479D58") == 0 || s.compare(0, 8, "80479D5C") == 0 || s.compare(0, 8, "80479D60") == 0 ||
          s.compare(0, 8, "80479D64") == 0)
        if (first.size() < 4) first.push_back(s);
    EXPECT_EQ(first, (std::vector<std::string>{"80479D58: 00000000", "80479D5C: 00000000", "80479D60: 00000000",
                                               "80479D64: 00000000"}));
    // The pass word is cleared once per pass and once per tick.
    u32 pass_word = 0;
    for (const std::string& s : testing::store_texts(log)) pass_word += s == "8046B0FC: 00000000";
    EXPECT_EQ(pass_word, 3u);
    tick_number = 0;
  }
}

TEST_F(FrameLoop, CallSitesOfTheLoop) {
  f.set_u32(SL + 0x30, kPreProc);
  on_frame = [](rt::Cpu& c, u32) { exit_on(c, 1); };
  // The count of 0 is needed to reach the second retrace site; with a nonzero count at the front
  // the loop would go on after the first.
  run({0, 1});
  const std::vector<std::pair<u32, u32>> multi = {{kRetraces, 2}, {0x800195D0, 3}, {kShl2i, 2}};
  for (const auto& [target, sites] : multi) {
    const auto calls = f.calls_to(target);
    ASSERT_EQ(calls.size(), sites) << std::hex << target;
    for (u32 k = 0; k < sites; ++k) EXPECT_EQ(calls[k].lr, ret(kLoop, target, k)) << std::hex << target << " " << k;
  }
  const auto timer = f.calls_to(kTimer);
  ASSERT_EQ(timer.size(), 5u);
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(timer[k].lr, ret(kLoop, kTimer, k)) << "timer call " << k;
  EXPECT_EQ(f.calls_to(kOnFrame)[0].lr, ret(kLoop, kPointer, 0));
  EXPECT_EQ(f.calls_to(kPreProc)[0].lr, ret(kLoop, kPointer, 1));
  EXPECT_EQ(f.calls_to(0x8037639C)[0].lr, ret(kLoop, 0x8037639C));
}

TEST_F(FrameLoop, HowAScenesEnds) {
  struct Case {
    const char* what;
    u32 request, on_tick;
    u32 ticks, frames;
    bool drawn;
  };
  // A request of 1 drops the ticks still owed but draws the frame and counts it; 2 leaves before
  // the drawing, so the frame counter stays 0. Either way the tick that made the request is
  // counted, which is why a request on the second tick gives 2.
  const Case cases[] = {
      {"exit 1 on the first of two ticks", 1, 0, 1, 1, true},
      {"exit 1 on the second tick", 1, 1, 2, 1, true},
      {"exit 2 skips the drawing", 2, 0, 1, 0, false},
      {"exit 2 on the second tick", 2, 1, 2, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    tick_number = 0;
    on_frame = nullptr;
    on_procs = [k](rt::Cpu& c, u32 n) {
      if (n == k.on_tick) exit_on(c, k.request);
    };
    run({2, 2});
    EXPECT_EQ(counter(0x00), k.ticks);
    EXPECT_EQ(counter(0x04), k.frames);
    EXPECT_EQ(f.calls_to(0x8033C898).size(), k.drawn ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kRetraces).size(), 1u) << "one pass";
    EXPECT_EQ(events().back(), "TUL_VIWaitXFBFlush");
  }
  // The reset switch: no tick of that pass, the reset word set, the flush waited for.
  f.clear_calls();
  // The switch is asked before the ticks of a pass, so the on_procs hook left over from the last
  // case does not run.
  answers[kReset] = {0x10};
  run({1});
  EXPECT_EQ(rt::read32(f.cpu(), kResetRequest), 1u);
  EXPECT_TRUE(f.calls_to(0x8037E214).empty());
  EXPECT_TRUE(f.calls_to(0x8033C898).empty());
  EXPECT_EQ(events().back(), "TUL_VIWaitXFBFlush");
  EXPECT_EQ(counter(0x00), 0u);
}

TEST_F(FrameLoop, PauseAndStep) {
  // Tick 0: the developer test pauses; tick 1: it asks for a step; tick 2:
  // nothing; tick 3 ends the scene.
  dev_step = [](rt::Cpu& c, u32 n) {
    // The pause byte keeps its 1 for the rest of the run, while the step byte is cleared again
    // after one tick; that is why only tick 1 runs.
    if (n == 0) rt::write8(c, SL + 0x10, 0x01);
    if (n == 1) rt::write8(c, SL + 0x12, 0x01);
  };
  on_procs = [](rt::Cpu& c, u32 n) {
    if (n == 3) exit_on(c, 1);
  };
  run({1, 1, 1, 1});
  ASSERT_EQ(ticks.size(), 4u);
  const u64 ones = ~0ull;
  EXPECT_EQ(ticks[0].mask, ones);
  EXPECT_FALSE(ticks[0].runs);
  EXPECT_EQ(ticks[1].mask, kMaskOfFlags) << "the step runs under the pause mask of the flags";
  EXPECT_TRUE(ticks[1].runs);
  EXPECT_EQ(ticks[2].mask, ones) << "after the step the flags differ from their copies again";
  EXPECT_FALSE(ticks[2].runs);
  EXPECT_EQ(ticks[3].mask, ones) << "no change: the mask stays";
  EXPECT_EQ(f.calls_to(kOnFrame).size(), 1u);
  EXPECT_EQ(f.calls_to(0x80019900).size(), 1u);
  const auto masks = f.calls_to(kPauseMask);
  // Ticks 0, 1 and 2 find a flag byte different from its copy and ask for the mask again; tick 3
  // finds them equal and does not ask.
  ASSERT_EQ(masks.size(), 3u);
  for (const auto& m : masks) EXPECT_EQ(m.arg(3), 1u);
  EXPECT_EQ(counter(0x00), 4u) << "the tick counter still grows";
  EXPECT_EQ(counter(0x08), 1u) << "only the step is a logic tick";
  EXPECT_EQ(rt::read8(f.cpu(), SL + 0x11), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), SL + 0x12), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), SL + 0x13), 0u);
  EXPECT_EQ(f.calls_to(kRunProcs).size(), 4u);
  // The step flags are tested first; the pause flags only when no step is pending.
  EXPECT_EQ(f.calls_to(kShl2i).size(), 2u + 1u + 2u + 2u);
  // Bit 7 of +0x38 is a read-modify-write: the other bits stay.
  EXPECT_EQ(rt::read8(f.cpu(), SL + 0x38) & 0x7F, 0x55u);
}

TEST_F(FrameLoop, RateTimersSetSkipBits) {
  struct Case {
    bool t0, t1;
    u32 rate;
    u64 mask;
  };
  const u64 e0 = 0x1111000000002222ull, e1 = 0x0000333300004444ull;
  // Timer 0 governs the bits of the class's mask and timer 1 the rest. In class 0, a timer 0 that
  // is not due sets e0, a timer 1 that is not due sets ~e0, 0xEEEEFFFFFFFFDDDD, and with neither
  // due the two together are all ones. Timer 0 alone decides whether the controllers are
  // evaluated, OnFrame is called and the logic counter grows.
  const Case cases[] = {{true, true, 0, 0},   {false, true, 0, e0},  {true, false, 0, ~e0}, {false, false, 0, ~0ull},
                        {false, true, 1, e1}, {true, false, 1, ~e1}, {false, false, 1, ~0ull}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("timers {} {} rate class {}", k.t0, k.t1, k.rate));
    f.clear_calls();
    ticks.clear();
    tick_number = 0;
    timer0 = k.t0;
    timer1 = k.t1;
    f.set_u32(SL + 0x34, k.rate);
    on_procs = [](rt::Cpu& c, u32) { exit_on(c, 1); };
    run({1});
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].mask, k.mask);
    EXPECT_TRUE(ticks[0].runs);
    EXPECT_EQ(f.calls_to(kOnFrame).size(), k.t0 ? 1u : 0u);
    EXPECT_EQ(f.calls_to(0x801A3A74).size(), k.t0 ? 1u : 0u);
    EXPECT_EQ(counter(0x08), k.t0 ? 1u : 0u);
    // The skip bits go into the mask at SL + 0x28 only; the 64-bit word at SL + 0x20 stays as the
    // scene start left it.
    EXPECT_EQ(rt::read64(f.cpu(), SL + 0x20), 0u);
  }
}

TEST_F(FrameLoop, CountersStopBelowAllOnes) {
  for (const u32 start : {0xFFFFFFFEu, 0xFFFFFFFDu}) {
    f.clear_calls();
    answers[kReset] = {};
    // The loop zeroes the counters on entry, so the start values go in through the reset switch,
    // which is called after that and before the first tick. 0xFFFFFFFD grows to 0xFFFFFFFE and
    // 0xFFFFFFFE stays, so a counter neither reaches all ones nor wraps to 0.
    f.stub(kReset, [start](rt::Cpu& c) {
      for (const u32 off : {0x00u, 0x04u, 0x08u}) rt::write32(c, SL + off, start);
      c.regs.gpr[3] = 0;
    });
    on_procs = [](rt::Cpu& c, u32) { exit_on(c, 1); };
    run({1});
    for (const u32 off : {0x00u, 0x04u, 0x08u}) EXPECT_EQ(counter(off), 0xFFFFFFFEu) << std::hex << start << " " << off;
  }
}

TEST_F(FrameLoop, NullOnFrameIsNeverCalled) {
  on_procs = [](rt::Cpu& c, u32 n) {
    if (n == 1) exit_on(c, 1);
  };
  // With a null callback both ticks still count as logic ticks: the counter follows the timer, not
  // the call.
  run({2}, 0);
  EXPECT_TRUE(f.calls_to(kOnFrame).empty());
  EXPECT_EQ(counter(0x00), 2u);
  EXPECT_EQ(counter(0x08), 2u);
  EXPECT_TRUE(f.calls_to(kPreProc).empty()) << "no pre-proc callback set";
}

TEST_F(FrameLoop, SceneSetUp) {
  struct Case {
    u32 bus_clock;
    u32 gobj;
  };
  // The clock is divided by 4 before the product. 3 gives 0 and so a period of 0; 0xFFFFFFFF gives
  // 1073741823, which rounds up to 1073741824 as a single and makes a period of 17895698. A null
  // object from GObj_Create drops the SetupProc call, while the later calls and stores stay.
  for (const Case& k : {Case{162000000, 0x80C00000}, Case{0xFFFFFFFF, 0}, Case{486000000, 0x80C10000}, Case{3, 0}}) {
    SCOPED_TRACE(k.bus_clock);
    f.clear_calls();
    f.set_u32(0x800000F8, k.bus_clock);
    answers[kGObjCreate] = {k.gobj};
    answers[0x803912A8] = {0x1234567A};
    for (const u32 a : {0x804D6720u, 0x804D6724u, 0x804D6728u}) f.set_u32(a, 0x99999999);
    const mem::WriteLog log = f.call(kSetUp);
    const f32 q = 1.0f / 60.0f;
    const f32 period = q * f32(k.bus_clock >> 2);
    const auto cvt = f.calls_to(kCvt);
    ASSERT_EQ(cvt.size(), 1u);
    // The bits are compared because the cut to whole ticks could hide arithmetic done in double.
    // Near 675,000 a single moves in steps of 0.0625, so for a clock of 162,000,000 the product,
    // about 675000.035, rounds up to 675000.0625.
    EXPECT_EQ(std::bit_cast<u64>(cvt[0].farg(1)), std::bit_cast<u64>(f64(period)));
    const u64 ticks64 = u64(period);
    Names want = {"__cvt_dbl_usll",
                  fmt::format("lb_80019880({:#x}, {:#x})", u32(ticks64 >> 32), u32(ticks64)),
                  "TUL_GObjSetInitDefaults(0x80479d48)",
                  "TUL_GObj_803912A8(0x80479d48, 0x8040c3a4)",
                  "TUL_SObjLib_803A44A4",
                  "TUL_GObjInit(0x80479d48)",
                  "tul_80392474",
                  "un_802FF78C",
                  "GObj_Create(0xe, 0x0, 0x0)"};
    if (k.gobj) want.push_back(fmt::format("TUL_GObj_SetupProc({:#x}, 0x801a4bd0, 0x0)", k.gobj));
    for (const char* s : {"gm_801A3E88", "lbAudioAx_8002835C", "lb_80014534"}) want.push_back(s);
    EXPECT_EQ(events(), want);
    std::vector<std::string> stores;
    for (const std::string& s : testing::store_texts(log))
      if (s.compare(0, 3, "816") != 0) stores.push_back(s);
    // The first two stores put the default toggle and step tests at SL + 0x14 and SL + 0x18;
    // DefaultInputTests calls both by address. 80479D50 receives the address of the mask at SL +
    // 0x28 and lies in the block at 80479D48 that is passed to TUL_GObjInit.
    const std::vector<std::string> want_stores = {
        "80479D6C: 801A46F4", "80479D70: 801A47E4", "80479D88: 00000000", "80479D8C: 00000000", "80479D4A: 18",
        "804D7960: 7A",       "80479D50: 80479D80", fmt::format("804D672C: {:08X}", k.gobj),
        "804D6728: 00000000", "804D6724: 00000000"};
    EXPECT_EQ(stores, want_stores);
  }
  // 162,000,000: the single product is 675000.0625 and the period 675,000.
  f.clear_calls();
  f.set_u32(0x800000F8, 162000000);
  f.call(kSetUp);
  EXPECT_EQ(f.calls_to(kCvt)[0].farg(1), 675000.0625);
  EXPECT_EQ(f.calls_to(0x80019880)[0].arg(3), 0u);
  EXPECT_EQ(f.calls_to(0x80019880)[0].arg(4), 675000u);
}

// The developer pause's own functions, with their ports (no stand-ins for them).
constexpr u32 kPads = 0x804C1FAC, kOverlay = 0x804D6728, kOverlayHook = 0x804D6724;
// kPair holds two words, the toggle test and then the step test. Its address is the argument of
// kDevStep, as SL + 0x14 is when the loop makes the call.
constexpr u32 kToggleTest = 0x80710100, kStepTest = 0x80710110, kOverlayReady = 0x80710120, kPair = 0x80760000;

const std::vector<Callee> kPauseCallees = {
    {0x80015DF8, "lbHeap_80015DF8", 0},  {0x803456A8, "OSReport", 1},        {0x80382854, "tulDumpClassStat", 3},
    {0x803755F8, "TUL_ObjDumpStat", 0},  {0x802255D4, "db_PrintEntityCounts", 0},
    {0x802256CC, "db_PrintThreadInfo", 0}, {0x80387DF8, "TUL_Leak_80387DF8", 1}, {0x801653C8, "gm_801653C8", 1},
    {0x80165388, "gm_80165388", 4},      {kShl2i, "__shl2i", 3},             {kToggleTest, "toggle", 0},
    {kStepTest, "step", 0},              {kOverlayReady, "overlay ready", 0}};

struct DevPause : ::testing::Test, gm_shell::ShellFixture {
  DevPause() : ShellFixture(kPauseCallees) {
    f.register_unit("vantor/gm/gmscene");
    f.stub(kShl2i, gm_shell::shl2i);
    // The three kPointer sites are, in order, the overlay's hook, the toggle test and the step
    // test.
    plant(kDevStep, {0x80015DF8, 0x803456A8, 0x80382854, 0x803456A8, 0x803456A8, 0x803755F8, 0x803456A8,
                     0x802255D4, 0x802256CC, 0x80387DF8, 0x801653C8, 0x80165388, kPointer, kPointer, kShl2i,
                     kShl2i, kPointer});
    pads({});
    f.set_u32(kPair, kToggleTest);
    f.set_u32(kPair + 4, kStepTest);
    f.set_u32(kOverlay, 0);
    f.set_u32(kOverlayHook, 0);
  }
  struct Pad {
    u32 held, pressed;
    u8 error;
  };
  void pads(const std::vector<Pad>& p) {
    for (u32 i = 0; i < 4; ++i) {
      const Pad pad = i < p.size() ? p[i] : Pad{0, 0, 0};
      f.set_u32(kPads + 68 * i, pad.held);
      f.set_u32(kPads + 68 * i + 8, pad.pressed);
      f.set_u8(kPads + 68 * i + 0x41, pad.error);
    }
  }
  u32 test_of(u32 fn) {
    f.call(fn);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(DevPause, DefaultInputTests) {
  struct Case {
    const char* what;
    std::vector<Pad> pads;
    u32 toggle, step;
  };
  // The toggle needs X held and up newly pressed on the same port; the step needs Z newly pressed
  // and nothing else. An error byte of 1 or 0x80 rules out its own port only: the last case
  // answers 1 to both tests from port 1 although port 2 has an error.
  const Case cases[] = {
      {"nothing", {}, 0, 0},
      {"X held, up pressed on port 0", {{0x400, 0x8, 0}}, 1, 0},
      {"X held, up pressed on port 3", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0x400, 0x8, 0}}, 1, 0},
      {"up pressed without X", {{0x0, 0x8, 0}}, 0, 0},
      {"X pressed, not held", {{0x8, 0x400, 0}}, 0, 0},
      {"a port with an error", {{0x400, 0x18, 1}}, 0, 0},
      {"Z pressed", {{0, 0x10, 0}}, 0, 1},
      {"Z held only", {{0x10, 0, 0}}, 0, 0},
      {"Z pressed on port 2 with an error, port 1 fine", {{0, 0, 0}, {0x400, 0x18, 0}, {0, 0x10, 0x80}}, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    pads(k.pads);
    EXPECT_EQ(test_of(0x801A46F4), k.toggle);
    EXPECT_EQ(test_of(0x801A47E4), k.step);
  }
}

TEST_F(DevPause, DumpTogglesTheOverlay) {
  // Port 2 shows the combination; its error byte is not looked at.
  pads({{0, 0, 0}, {0x400, 0x400, 0}, {0x400, 0x2, 1}});
  answers[0x80165388] = {0x80CC0000};
  f.set_u32(kOverlayHook, kOverlayReady | 1);
  // With no toggle test in the pair, the calls listed below are those of the dump, apart from the
  // one shift that tests for pause.
  f.set_u32(kPair, 0);
  f.cpu().regs.gpr[3] = kPair;
  f.call(kDevStep);
  const Names want = {"lbHeap_80015DF8",       "OSReport(0x803da8d8)",  "tulDumpClassStat(0x0, 0x0, 0x1)",
                      "OSReport(0x804d4268)",  "OSReport(0x803da8fc)",  "TUL_ObjDumpStat",
                      "OSReport(0x804d4268)",  "db_PrintEntityCounts",  "db_PrintThreadInfo",
                      "TUL_Leak_80387DF8(0x0)", "gm_80165388(0x19, 0x3f, 0x0, 0xfe)", "overlay ready",
                      "__shl2i(0x0, 0x1, 0x0)"};
  EXPECT_EQ(events(), want);
  EXPECT_EQ(rt::read32(f.cpu(), kOverlay), 0x80CC0000u);
  const auto reports = f.calls_to(0x803456A8);
  ASSERT_EQ(reports.size(), 4u);
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(reports[k].lr, ret(kDevStep, 0x803456A8, k));
  // Again: the overlay goes away.
  f.clear_calls();
  // r3 carries the argument and also the answers of the stubs, so it has to be set again before
  // each call.
  f.cpu().regs.gpr[3] = kPair;
  f.call(kDevStep);
  EXPECT_EQ(calls_named("gm_801653C8(0x80cc0000)").size(), 1u);
  EXPECT_TRUE(f.calls_to(0x80165388).empty());
  EXPECT_EQ(rt::read32(f.cpu(), kOverlay), 0u);
  // Two ports at once toggle twice: the overlay stays as it was.
  pads({{0x400, 0x2, 0}, {0x400, 0x2, 0}});
  // Port 0 removes the overlay 0x80CD0000 and port 1 makes a new one in the same call, so an
  // overlay is present again but the word ends as 0x80CE0000.
  f.set_u32(kOverlay, 0x80CD0000);
  f.set_u32(kOverlayHook, 0);
  answers[0x80165388] = {0x80CE0000};
  f.clear_calls();
  f.cpu().regs.gpr[3] = kPair;
  f.call(kDevStep);
  EXPECT_EQ(f.calls_to(0x80015DF8).size(), 2u);
  EXPECT_EQ(rt::read32(f.cpu(), kOverlay), 0x80CE0000u);
}

TEST_F(DevPause, ToggleAndStepRequests) {
  struct Case {
    const char* what;
    u32 toggle_word;
    u32 toggle_answer, step_answer;
    u8 flags;
    u8 want_flags, want_step;
    u32 step_calls;
  };
  // Bit 0 of the flags is the pause bit, and the toggle flips it alone: 0x04 becomes 0x05 and 0x07
  // becomes 0x06. An answer of 0x100 counts as yes although its low byte is 0. The step test runs
  // only if the game is paused once the toggle is done, and its yes sets just bit 0 of +0x12, so
  // an answer of 7 turns 0x80 into 0x81.
  const Case cases[] = {
      {"toggle pauses, then a step on the same tick", kToggleTest, 1, 1, 0x04, 0x05, 0x81, 1},
      {"toggle unpauses", kToggleTest, 0x100, 1, 0x07, 0x06, 0x80, 0},
      {"no toggle while running: the step test is not called", kToggleTest, 0, 1, 0x02, 0x02, 0x80, 0},
      {"no toggle test: the step test still runs while paused", 0, 0, 7, 0x01, 0x01, 0x81, 1},
      {"paused, step test says no", kToggleTest, 0, 0, 0x01, 0x01, 0x80, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kPair, k.toggle_word);
    answers[kToggleTest] = {k.toggle_answer};
    answers[kStepTest] = {k.step_answer};
    f.set_u8(SL + 0x10, k.flags);
    f.set_u8(SL + 0x12, 0x80);
    f.cpu().regs.gpr[3] = kPair;
    f.call(kDevStep);
    EXPECT_EQ(rt::read8(f.cpu(), SL + 0x10), k.want_flags);
    EXPECT_EQ(rt::read8(f.cpu(), SL + 0x12), k.want_step);
    EXPECT_EQ(f.calls_to(kStepTest).size(), k.step_calls);
    EXPECT_EQ(f.calls_to(kToggleTest).size(), k.toggle_word ? 1u : 0u);
    // One shift makes the bit to flip when the toggle says yes, and one more makes the bit that
    // tests for pause.
    EXPECT_EQ(f.calls_to(kShl2i).size(), (k.toggle_word && k.toggle_answer ? 1u : 0u) + 1u);
  }
}

}  // namespace
}  // namespace korv::game::gm_shell_frame_loop
