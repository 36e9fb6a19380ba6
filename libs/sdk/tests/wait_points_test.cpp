/*
 * Checks how much emulated time passes at the entry of the game's waiting functions. Each test
 * sets the guest words a condition reads, schedules an event that changes them, and calls the
 * function through its hook; the body registered in its place records the timebase at which it
 * began. The difference from the time before the call is the length of the wait.
 */
#include "sdk/wait_points.h"

#include <gtest/gtest.h>

#include "rt/access.h"
#include "rt/call.h"
#include "rt/fn_table.h"
#include "sdk/card_slot.h"
#include "sdk/events.h"
#include "sdk/guest_symbols.h"
#include "sdk_fixture.h"
#include "testing/fatal_text.h"

using korv::testing::fatal_text_of;

namespace korv::sdk {
namespace {

// When the guest body of the waiting function began.
u64 body_ran_at = 0;
void body(Cpu& cpu) { body_ran_at = cpu.regs.timebase; }

struct WaitPointTest : ::testing::Test {
  explicit WaitPointTest(std::shared_ptr<CardSlot> card = nullptr) : cpu_box(rt::new_cpu()), cpu(*cpu_box) {
    sdk = sdk_install(cpu, testing::open_pattern_image(), card, nullptr);
    cpu.regs.gpr[1] = testing::kStackTop;
    // A value no wait gives, so that a body that never ran shows up as an absurd length.
    body_ran_at = ~u64(0);
  }

  // Calls the function the way the game does (its body as a translated
  // port) and returns how long its entry waited.
  u64 call(const char* function, u32 r3 = 0) {
    const u32 addr = guest_symbol_address(function);
    // The body only notes the time, so the whole difference comes from the hook that runs before
    // it.
    rt::register_fn(cpu, addr, body, rt::return_kind::none);
    cpu.regs.gpr[3] = r3;
    const u64 before = cpu.regs.timebase;
    rt::call_guest(cpu, addr, 0x80001000);
    EXPECT_EQ(cpu.regs.gpr[3], r3) << "the wait keeps the arguments";
    return body_ran_at - before;
  }
  // A guest word that changes at `tick`.
  void store_at(u64 tick, u32 addr, u32 value) {
    // The event fires while wait steps advance the timebase; `tick` is absolute, not counted from
    // now.
    schedule_event(*sdk, tick, [addr, value](Cpu& c) { rt::write32(c, addr, value); });
  }

  std::unique_ptr<rt::Cpu> cpu_box;
  Cpu& cpu;
  std::shared_ptr<Sdk> sdk;
};

// The count is compared as signed with 6: 5 and -1 pass at once, 6 waits. The earlier calls took
// no time, so the last one starts at 0: four steps of 10,125 reach 40,500, and the fifth is cut
// short at 50,000.
TEST_F(WaitPointTest, SoundEffectLoad) {
  const u32 loads = guest_symbol_address("TUL_Synth_804D772C");
  rt::write32(cpu, loads, 5);
  EXPECT_EQ(call("TUL_SynthSFXLoad"), 0u);
  rt::write32(cpu, loads, u32(-1));
  EXPECT_EQ(call("TUL_SynthSFXLoad"), 0u);
  rt::write32(cpu, loads, 6);
  store_at(50'000, loads, 2);
  EXPECT_EQ(call("TUL_SynthSFXLoad"), 50'000u);
}

// A wait that starts 5,000 ticks before an event takes one step of 5,000.
TEST_F(WaitPointTest, StepsStopAtTheNextEvent) {
  const u32 busy = guest_symbol_address("TUL_Synth_804D7778");
  rt::write8(cpu, busy, 1);
  cpu.regs.timebase = 100'000;
  schedule_event(*sdk, 105'000, [busy](Cpu& c) { rt::write8(c, busy, 0); });
  EXPECT_EQ(call("TUL_SynthPStreamStart"), 5'000u);
}

// With 1 at offset 468 the function is ready although all three state words hold flushing values.
// With 2 there the states count: 3, 7 and 0 lie outside 4 to 6 and pass, and a single 5 is enough
// to wait.
TEST_F(WaitPointTest, FrameBufferFlush) {
  const u32 vi = guest_symbol_address("TUL_VIData");
  rt::write32(cpu, vi + 468, 1);
  rt::write32(cpu, vi + 92, 4);
  rt::write32(cpu, vi + 188, 5);
  rt::write32(cpu, vi + 284, 6);
  EXPECT_EQ(call("TUL_VIWaitXFBFlushNoYield"), 0u);
  rt::write32(cpu, vi + 468, 2);
  rt::write32(cpu, vi + 92, 3);
  rt::write32(cpu, vi + 188, 7);
  rt::write32(cpu, vi + 284, 0);
  EXPECT_EQ(call("TUL_VIWaitXFBFlushNoYield"), 0u);
  rt::write32(cpu, vi + 284, 5);
  store_at(cpu.regs.timebase + 30'000, vi + 284, 0);
  EXPECT_EQ(call("TUL_VIWaitXFBFlushNoYield"), 30'000u);
}

TEST_F(WaitPointTest, ArqRequestMovieAndDevelopmentLink) {
  rt::write32(cpu, testing::kScratch + 4, 2);
  EXPECT_EQ(call("lbArq_80014ABC", testing::kScratch), 0u);
  rt::write32(cpu, testing::kScratch + 4, 1);
  store_at(cpu.regs.timebase + 20'000, testing::kScratch + 4, 2);
  EXPECT_EQ(call("lbArq_80014ABC", testing::kScratch), 20'000u);

  const u32 movie = guest_symbol_address("MoviePlayer");
  EXPECT_EQ(call("fn_8001F294"), 0u);
  rt::write32(cpu, movie + 272, 1);
  store_at(cpu.regs.timebase + 1'000, movie + 272, 0);
  EXPECT_EQ(call("fn_8001F294"), 1'000u);

  // r3 = 5 selects the second status word.
  const u32 status = guest_symbol_address("devComStatus");
  // The words at index 0 and at byte 20 are set to show that neither is read: 5 & 3 = 1 picks byte
  // 4, while an unmasked index would pick 4 * 5 = 20.
  rt::write32(cpu, status + 0, 1);
  rt::write32(cpu, status + 20, 1);
  EXPECT_EQ(call("TUL_DevComIsBusy", 5), 0u);
  rt::write32(cpu, status + 4, 1);
  store_at(cpu.regs.timebase + 12'345, status + 4, 0);
  EXPECT_EQ(call("TUL_DevComIsBusy", 5), 12'345u);
}

TEST_F(WaitPointTest, IdleStepsMoveTimeOnEveryCall) {
  // An idle step has no condition, so the second call waits just as long as the first.
  EXPECT_EQ(call("lb_800195D0"), kWaitStepTicks);
  EXPECT_EQ(call("lb_800195D0"), kWaitStepTicks);
  // Without a memory card the card library's step function does not wait.
  EXPECT_EQ(call("tul_803AAA48"), 0u);
}

// Waiting never skips an event: the video fields fire on their ticks.
TEST_F(WaitPointTest, LongWaitServesEveryField) {
  const u32 loads = guest_symbol_address("TUL_Synth_804D772C");
  rt::write32(cpu, loads, 6);
  // The wait spans three field lengths and 10 ticks, so it must stop at the field events on the
  // way as well as at the store.
  store_at(3 * kFieldTicks + 10, loads, 0);
  EXPECT_EQ(call("TUL_SynthSFXLoad"), 3 * kFieldTicks + 10);
  EXPECT_EQ(sdk->hw.field_count, 4u);
}

// The card must be given at installation, since that is when the hook on the card library's
// function is added or left out.
struct CardWaitPointTest : WaitPointTest {
  CardWaitPointTest() : WaitPointTest(std::get<std::shared_ptr<CardSlot>>(open_memory_card(std::nullopt))) {}
};

TEST_F(CardWaitPointTest, CardLibraryStepsWithACard) { EXPECT_EQ(call("tul_803AAA48"), kWaitStepTicks); }

// The outer call's first step of 10,125 ticks reaches the event at tick 10, which enters the same
// hooked function and so tries to wait within a wait.
TEST_F(WaitPointTest, WaitInsideAnEventIsFatal) {
  const u32 addr = guest_symbol_address("lb_800195D0");
  schedule_event(*sdk, 10, [addr](Cpu& c) { rt::call_guest(c, addr, 0x80001000); });
  EXPECT_EQ(fatal_text_of([&] { call("lb_800195D0"); }), "a wait point was reached from inside an interrupt or event");
}

}  // namespace
}  // namespace korv::sdk
