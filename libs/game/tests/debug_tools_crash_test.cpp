// The crash handler and the floating-point exception set-up on the port
// fixture: nothing installed with a debugger, the report buffer and the
// twelve OS error handlers in order; both handlers' calls with their
// arguments (the low half of the error number, the two extra words through
// the variadic list, the register save area with and without floats); and
// the saved FPSCR's top twelve bits cleared between save and load.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "debug_tools_bench.h"

namespace korv::game::debug_tools_bench::crash {
namespace {

constexpr u32 kClearFpu = 0x80228A64, kVozazHandler = 0x80228AB4, kErrorHandler = 0x80228B28,
              kSetup = 0x80228C4C;
constexpr u32 kDebugger = 0x80335EE8, kArenaAlloc = 0x803444E8, kLogBuffer = 0x80393DA0, kSetVozaz = 0x80388328,
              kSetError = 0x80345854, kVaArg = 0x80322620, kPre = 0x803758DC, kPost = 0x80375934,
              kAlarm = 0x80019A48, kReport = 0x803456A8, kStackTrace = 0x80394A48, kCodeline = 0x80394B18,
              kConsoleWait = 0x80397DFC, kStoreLevel = 0x80397DF4, kConsole = 0x80397DA4, kMfmsr = 0x80335E5C,
              kMtmsr = 0x80335E64, kContext = 0x803450E8, kSaveFpu = 0x80345084, kLoadFpu = 0x8034507C;
constexpr u32 kCtx = 0x80B00000;

Bench bench() {
  return Bench({"vantor/db/dberror"},
          {{kDebugger, "debugger"},       {kArenaAlloc, "arena_alloc", 2}, {kLogBuffer, "log_buffer", 2},
           {kSetVozaz, "set_vozaz", 1},   {kSetError, "set_error", 2},    {kVaArg, "va_arg", 2},
           {kPre, "pre_retrace", 1},      {kPost, "post_retrace", 1},     {kAlarm, "alarm"},
           {kReport, "report", 2, 0, true}, {kStackTrace, "stack_trace", 2}, {kCodeline, "codeline", 4},
           {kConsoleWait, "console_wait", 1}, {kStoreLevel, "store_level", 1}, {kConsole, "console", 1},
           {kMfmsr, "mfmsr"},             {kMtmsr, "mtmsr", 1},           {kContext, "context"},
           {kSaveFpu, "save_fpu", 1},     {kLoadFpu, "load_fpu", 1}});
}

void prepare(Bench& b) {
  b.effect(kVaArg, [](rt::Cpu& c) {
    const u32 list = c.regs.gpr[3];
    const u8 used = rt::read8(c, list);
    rt::write8(c, list, u8(used + 1));
    c.regs.gpr[3] = rt::read32(c, list + 8) + 4 * used;
  });
  b.f.set_u32(0x804D4A08, 7);  // DbLevel
}

TEST(DebugToolsCrash, SetupInstallsTwelveHandlersUnlessADebuggerIsThere) {
  Bench b = bench();
  prepare(b);
  b.plant(kSetup, {kDebugger, kArenaAlloc, kLogBuffer, kSetVozaz, kSetError});
  // The present word: any nonzero value is a debugger.
  for (const u32 present : {1u, 2u, 0x80000000u}) {
    b.answer(kDebugger, present);
    EXPECT_EQ(b.run(kSetup), Trace{"debugger()/0"}) << present;
  }
  b.answer(kDebugger, 0);
  b.answer(kArenaAlloc, 0x80C12340);
  Trace want{"debugger()/0", "arena_alloc(8192,4)/0", "log_buffer(0x80c12340,8192)/0", "set_vozaz(0x80228ab4)/0"};
  for (const u32 e : {0, 1, 2, 3, 5, 6, 10, 11, 12, 13, 14, 15})
    want.push_back(fmt::format("set_error({},0x80228b28)/0", e));
  EXPECT_EQ(b.run(kSetup), want);
}

TEST(DebugToolsCrash, OSErrorHandlerReportsAndHandsOverToTheConsole) {
  for (const bool floats : {false, true}) {
    SCOPED_TRACE(floats ? "with floats" : "without floats");
    Bench b = bench();
  prepare(b);
    b.plant(kErrorHandler, {kVaArg, kVaArg, kPre, kPost, kAlarm, kReport, kStackTrace, kCodeline, kConsoleWait,
                            kStoreLevel, kConsole});
    const u32 sp = testing::kStackTop - 144;
    u32 list_head = 0, list_overflow = 0, list_save = 0;
    b.effect(kVaArg, [&, first = true](rt::Cpu& c) mutable {
      const u32 list = c.regs.gpr[3];
      if (first) {
        list_head = rt::read16(c, list);
        list_overflow = rt::read32(c, list + 4);
        list_save = rt::read32(c, list + 8);
        first = false;
      }
      const u8 used = rt::read8(c, list);
      rt::write8(c, list, u8(used + 1));
      c.regs.gpr[3] = rt::read32(c, list + 8) + 4 * used;
    });
    rt::Cpu& c = b.f.cpu();
    for (u32 r = 7; r <= 10; ++r) c.regs.gpr[r] = 0x70000000 + r;
    for (u32 i = 1; i <= 8; ++i) c.regs.fpr[i] = {1.5 * i, 0.0};
    c.regs.cr = floats ? 0x02000000 : 0xFDFFFFFF;
    const Trace t = b.run(kErrorHandler, {0xABCD0006, kCtx, 0x11111111, 0x22222222});
    EXPECT_EQ(t, (Trace{fmt::format("va_arg({:#x},1)/0", sp + 0x68), fmt::format("va_arg({:#x},1)/1", sp + 0x68),
                        "pre_retrace(0)/0", "post_retrace(0)/0", "alarm()/0", "report(0x804d4b10,0x803ea6c8)/0",
                        "stack_trace(0x80b00000,16)/0", "codeline(6,0x11111111,0x22222222,0x80b00000)/0",
                        "console_wait(5000)/0", "store_level(7)/0", "console(0x80b00000)/0"}));
    EXPECT_FALSE(b.f.calls_to(kReport)[0].float_args());
    EXPECT_EQ(list_head, 0x0200u);
    EXPECT_EQ(list_overflow, sp + 144 + 8);
    EXPECT_EQ(list_save, sp + 0x08);
    for (u32 r = 3; r <= 10; ++r)
      EXPECT_EQ(b.u32_at(sp + 0x08 + 4 * (r - 3)),
                r == 3 ? 0xABCD0006 : r == 4 ? kCtx : r == 5 ? 0x11111111 : r == 6 ? 0x22222222 : 0x70000000 + r);
    const Trace float_saves = b.stores_in(sp + 0x28, sp + 0x68);
    if (floats) {
      ASSERT_EQ(float_saves.size(), 8u);
      for (u32 i = 1; i <= 8; ++i)
        EXPECT_EQ(std::bit_cast<f64>(rt::read64(c, sp + 0x28 + 8 * (i - 1))), 1.5 * i);
    } else {
      EXPECT_TRUE(float_saves.empty());
    }
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(b.f, 0x80228B28u, 0x80322620u), (std::vector<u32>{4, 8}));
  }
}

TEST(DebugToolsCrash, VozazHandlerHasNoCodeLine) {
  Bench b = bench();
  prepare(b);
  b.plant(kVozazHandler, {kPre, kPost, kAlarm, kReport, kStackTrace, kConsoleWait, kStoreLevel, kConsole});
  b.f.set_u32(0x804D4A08, u32(-3));
  b.f.cpu().regs.cr = 0x02000000;
  EXPECT_EQ(b.run(kVozazHandler, {kCtx}),
            (Trace{"pre_retrace(0)/0", "post_retrace(0)/0", "alarm()/0", "report(0x804d4b10,0x803ea6c8)/0",
                   "stack_trace(0x80b00000,16)/0", "console_wait(5000)/0", "store_level(0xfffffffd)/0",
                   "console(0x80b00000)/0"}));
}

TEST(DebugToolsCrash, ClearFpuExceptionsKeepsTheLowTwentyBits) {
  struct Case {
    u32 msr, msr_set, fpscr, cleared;
  };
  const Case cases[] = {
      {0x00002030, 0x00002930, 0xFFFFFFFF, 0x000FFFFF},
      {0x00000900, 0x00000900, 0x12345678, 0x00045678},
      {0x8000A032, 0x8000A932, 0x000800F8, 0x000800F8},
      {0, 0x900, 0xFFF00000, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", k.msr, k.fpscr));
    Bench b = bench();
  prepare(b);
    b.plant(kClearFpu, {kMfmsr, kMtmsr, kContext, kSaveFpu, kLoadFpu});
    b.answer(kMfmsr, k.msr);
    b.answer(kContext, kCtx);
    b.f.set_u32(kCtx + 0x194, 0x0BADF00D);
    b.effect(kSaveFpu, [&](rt::Cpu& c) { rt::write32(c, kCtx + 0x194, k.fpscr); });
    u32 loaded = 0;
    b.effect(kLoadFpu, [&](rt::Cpu& c) { loaded = rt::read32(c, kCtx + 0x194); });
    EXPECT_EQ(b.run(kClearFpu), (Trace{"mfmsr()/0", fmt::format("mtmsr({})/0", k.msr_set < 0x10000
                                                                                  ? fmt::format("{}", k.msr_set)
                                                                                  : fmt::format("{:#x}", k.msr_set)),
                                       "context()/0", "save_fpu(0x80b00000)/0", "load_fpu(0x80b00000)/0"}));
    EXPECT_EQ(loaded, k.cleared);
  }
}

}  // namespace
}  // namespace korv::game::debug_tools_bench::crash
