// The crash console's thread, controller input and main loop: the two words
// the crash handlers hand over, the thread's creation, the controller reading
// with its channel choice, reset switch and auto-repeat, drawing a page chain,
// and the thread's opening sequence, take-over and console loop.
#include <gtest/gtest.h>

#include <array>
#include <deque>

#include <fmt/format.h>

#include "sub89_console.h"
#include "testing/fatal_text.h"

namespace korv::game::sub89 {
namespace {

using namespace dc;
using Calls = std::vector<std::vector<u32>>;
constexpr u32 kTop = testing::kStackTop;
constexpr u32 kContext = 0x807B0000;

// ---- the handed-over words and the thread ------------------------------------------------

TEST(Exception_StoreDebugLevel, StoresTheLevel) {
  Console k;
  EXPECT_EQ(k.l.stores(Exception_StoreDebugLevel, {0xFFFFFFFD}), (std::vector<std::string>{"804D78C8: FFFFFFFD"}));
}

TEST(tul_80397DFC, StoresTheCountInSixteenths) {
  // The count is rounded up: 5000 / 16 = 312.5 gives 313. The 15 added for that can wrap in 32
  // bits, so 0xFFFFFFF2 becomes 1 and stores 0, while 0xFFFFFFF0 just reaches 0xFFFFFFFF and
  // stores 0x0FFFFFFF.
  for (const auto& [in, out] : {std::pair{5000u, 313u}, std::pair{0u, 0u}, std::pair{1u, 1u}, std::pair{16u, 1u},
                                std::pair{17u, 2u}, std::pair{0xFFFFFFF2u, 0u}, std::pair{0xFFFFFFF0u, 0x0FFFFFFFu}}) {
    SCOPED_TRACE(in);
    Console k;
    EXPECT_EQ(k.l.stores(tul_80397DFC, {in}), (std::vector<std::string>{fmt::format("804D78CC: {:08X}", out)}));
  }
}

TEST(tul_80397DA4, CreatesTheDetachedThreadOnItsOwnStackAndResumesIt) {
  Console k;
  k.l.answer(os::OSCreateThread, 1);
  k.l.answer(os::OSResumeThread, 1);
  k.l.call(tul_80397DA4, {kContext});
  // The thread record lies in the function's own stack frame, 16 bytes into the 800 it takes below
  // the top of the stack.
  const u32 thread = kTop - 800 + 16;
  EXPECT_EQ(k.l.calls_to(os::OSCreateThread, 7), (Calls{{thread, fn_80397814, kContext, 0x804D08E4, 0x1000, 0, 1}}));
  EXPECT_EQ(k.l.calls_to(os::OSResumeThread, 1), (Calls{{thread}}));
}

// ---- drawing a chain -----------------------------------------------------------------------

TEST(tul_80397520, DrawsTheDeepestPageFirst) {
  constexpr u32 A = 0x807C0000, B = 0x807C0040, C = 0x807C0080, D = 0x807C00C0, E = 0x807C0100;
  constexpr u32 kDraw = 0x807D0000;
  struct Case {
    std::vector<u32> chain;
    std::vector<u32> draws;  // pages without a draw callback
    std::vector<u32> drawn;
  };
  const Case cases[] = {
      {{A, B, C}, {A, B, C}, {C, B, A}},
      {{A, B, C}, {A, C}, {C, A}},
      {{A, B, C, D, E}, {A, B, C, D, E}, {E, D, C, B, A}},
      {{A}, {A}, {A}},
      {{}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chain.size());
    Console k;
    for (std::size_t i = 0; i < c.chain.size(); ++i) {
      // Pages listed in draws get the callback and the others a null one, which the walk has to
      // skip: with A and C listed, the order is C, A.
      const bool draws = std::find(c.draws.begin(), c.draws.end(), c.chain[i]) != c.draws.end();
      // The set low bit checks that the callback is still reached at kDraw, as a PowerPC branch
      // through a register ignores the two lowest bits of its target.
      k.page(c.chain[i], i + 1 < c.chain.size() ? c.chain[i + 1] : 0, 0, draws ? kDraw | 1 : 0);
    }
    k.l.stub(kDraw);
    // An empty chain is passed as a null page and must draw nothing.
    k.l.call(tul_80397520, {c.chain.empty() ? 0 : c.chain[0]});
    std::vector<u32> drawn;
    for (const auto& call : k.l.calls_to(kDraw, 1)) drawn.push_back(call[0]);
    EXPECT_EQ(drawn, c.drawn);
  }
}

// ---- controller input ------------------------------------------------------------------------

// The controllers as PADRead reports them, one field after another: per port
// the buttons, or absent.
struct Pads : Console {
  struct Port {
    bool present;
    u16 buttons;
  };
  std::deque<std::array<Port, 4>> fields;
  bool reset_pressed = false;
  Pads() {
    state();
    l.stub(os::OSGetResetSwitchState, [this](rt::Cpu& c) { c.regs.gpr[3] = reset_pressed ? 0x10 : 0; });
    l.stub(os::OSResetSystem,
           [](rt::Cpu& c) { vozaz(fmt::format("reset {} {} {}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5])); });
    l.stub(os::PADRead, [this](rt::Cpu& c) {
      // Once the scripted fields are used up, all four ports read as absent.
      const std::array<Port, 4> f = fields.empty() ? std::array<Port, 4>{} : fields.front();
      if (!fields.empty()) fields.pop_front();
      for (u32 k = 0; k < 4; ++k) {
        // Each port has a 12-byte record with the buttons in its first halfword and the error byte
        // at offset 10, where 0xFF (-1) says no controller.
        const u32 r = c.regs.gpr[3] + 12 * k;
        for (u32 i = 0; i < 12; ++i) rt::write8(c, r + i, 0);
        rt::write16(c, r, f[k].present ? f[k].buttons : 0);
        rt::write8(c, r + 10, f[k].present ? 0 : 0xFF);
      }
      c.regs.gpr[3] = 0;
    });
    l.stub(os::PADClamp);
    l.stub(os::PADReset);
  }
  // One field with port 1 holding the buttons, the others absent.
  void held(u16 b, u32 n = 1) {
    for (u32 i = 0; i < n; ++i) fields.push_back({Port{true, b}, Port{}, Port{}, Port{}});
  }
  u32 poll() {
    // Each poll consumes one scripted field; the value returned is what the console reports as
    // newly pressed or repeated, not what is held.
    l.call(tul_803975D4);
    return s32(buttons);
  }
};

TEST(tul_803975D4, ReadsTheControllersAndResetsTheAbsentOnes) {
  Pads p;
  p.fields.push_back({Pads::Port{true, 0}, Pads::Port{}, Pads::Port{true, 1}, Pads::Port{}});
  // The fill also sets the error bytes to 0x33. After the copy the previous records therefore
  // count as having no controller, and no port is connected in both fields.
  p.l.fill(S + pads, 48, 0x33);
  p.l.call(tul_803975D4);
  // The copy has to come before PADRead, which overwrites the records it saves.
  EXPECT_EQ(p.l.order({os::OSGetResetSwitchState, os::memcpy, os::PADRead, os::PADClamp, os::PADReset}),
            (std::vector<u32>{os::OSGetResetSwitchState, os::memcpy, os::PADRead, os::PADClamp, os::PADReset}));
  EXPECT_EQ(p.l.calls_to(os::memcpy, 3), (Calls{{S + prevPads, S + pads, 48}}));
  EXPECT_EQ(p.l.calls_to(os::PADRead, 1), (Calls{{S + pads}}));
  EXPECT_EQ(p.l.calls_to(os::PADClamp, 1), (Calls{{S + pads}}));
  // The mask has one bit per absent port, counted down from 0x80000000: the second and fourth give
  // 0x40000000 | 0x10000000.
  EXPECT_EQ(p.l.calls_to(os::PADReset, 1), (Calls{{0x50000000}}));
  EXPECT_EQ(p.l.r8(S + prevPads), 0x33) << "last field's records";
  EXPECT_EQ(p.s32(buttons), 0u) << "the previous records had no controller";
  Pads all;
  all.fields.push_back({Pads::Port{true, 0}, Pads::Port{true, 0}, Pads::Port{true, 0}, Pads::Port{true, 0}});
  all.l.call(tul_803975D4);
  // With all four ports present there is no mask to reset, and the call is left out.
  EXPECT_EQ(all.l.count(os::PADReset), 0u);
}

TEST(tul_803975D4, UsesTheFirstPortConnectedInBothFields) {
  Pads p;
  // A port drives only if it is connected in this field and the one before. Index 0 is absent here
  // and present in the next field, so index 1 is chosen there, and index 0 only in the third.
  p.fields.push_back({Pads::Port{}, Pads::Port{true, 0}, Pads::Port{true, 0}, Pads::Port{}});
  p.fields.push_back({Pads::Port{true, 0x0100}, Pads::Port{true, 0x0200}, Pads::Port{true, 0x0400}, Pads::Port{}});
  p.poll();
  EXPECT_EQ(p.s32(buttons), 0u);
  EXPECT_EQ(p.s32(heldButtons), 0u);
  EXPECT_EQ(p.poll(), 0x0200u) << "port 1 was plugged in this field: port 2 drives";
  EXPECT_EQ(p.s32(padChannel), 1u);
  EXPECT_EQ(p.s32(heldButtons), 0x0200u);
  p.fields.push_back({Pads::Port{true, 0x0100}, Pads::Port{true, 0x0200}, Pads::Port{true, 0x0400}, Pads::Port{}});
  p.poll();
  EXPECT_EQ(p.s32(padChannel), 0u) << "now port 1";
  EXPECT_EQ(p.s32(heldButtons), 0x0100u);
}

TEST(tul_803975D4, WithoutAControllerReportsNoButtons) {
  // The channel, the buttons and the count start at values other than zero, to show that losing
  // the controllers clears both button words but keeps the channel and the repeat count.
  Pads p;
  p.set(padChannel, 2);
  p.set(buttons, 0x10);
  p.set(heldButtons, 0x10);
  p.set(repeatCount, 9);
  p.fields.push_back({});
  p.fields.push_back({});
  EXPECT_EQ(p.poll(), 0u);
  EXPECT_EQ(p.poll(), 0u);
  EXPECT_EQ((std::vector<u32>{p.s32(heldButtons), p.s32(padChannel), p.s32(repeatCount)}), (std::vector<u32>{0, 2, 9}));
}

TEST(tul_803975D4, RepeatsAHeldButtonAfterThirtyFields) {
  Pads p;
  // A first field with nothing held makes the following press a new one.
  p.held(0);
  p.poll();
  p.held(0x0008, 40);
  std::vector<u32> out;
  for (u32 i = 0; i < 40; ++i) out.push_back(p.poll());
  // The press is reported at once, when the count is 0. The count then rises by one a field, and
  // the button is reported again in each field from i = 31, once the count has passed 30.
  std::vector<u32> expected(40, 0);
  expected[0] = 0x0008;
  for (u32 i = 31; i < 40; ++i) expected[i] = 0x0008;
  EXPECT_EQ(out, expected);
  EXPECT_EQ(p.s32(repeatCount), 39u);
}

TEST(tul_803975D4, ASecondButtonReportsOnlyItselfAndRestartsTheCount) {
  Pads p;
  p.held(0);
  p.poll();
  p.held(0x0001, 5);
  for (u32 i = 0; i < 5; ++i) p.poll();
  EXPECT_EQ(p.s32(repeatCount), 4u);
  p.held(0x0101);
  // Only the newly pressed bit is reported, though 0x0001 is still held, and the new press puts
  // the count back from 4 to 0.
  EXPECT_EQ(p.poll(), 0x0100u);
  EXPECT_EQ(p.s32(repeatCount), 0u);
  EXPECT_EQ(p.s32(heldButtons), 0x0101u);
  p.held(0);
  EXPECT_EQ(p.poll(), 0u);
  EXPECT_EQ(p.s32(repeatCount), 0u) << "a release leaves the count";
  // The count was already 0 at the release above, which cannot tell keeping it from clearing it.
  // Two more held fields bring it to 1, and the next release must leave that 1.
  p.held(0x0001, 2);
  p.poll();
  p.poll();
  EXPECT_EQ(p.s32(repeatCount), 1u);
  p.held(0);
  p.poll();
  EXPECT_EQ(p.s32(repeatCount), 1u);
}

TEST(tul_803975D4, ResetsTheConsoleWhenTheSwitchIsReleasedAfterAPress) {
  Pads p;
  p.reset_pressed = true;
  p.held(0);
  p.poll();
  // The stub answers 0x10 while pressed, yet the latch holds 1: it is a flag and not the switch's
  // state. It stays set for as long as the switch is held.
  EXPECT_EQ(p.s32(resetLatch), 1u);
  p.poll();
  EXPECT_EQ(p.s32(resetLatch), 1u);
  p.reset_pressed = false;
  // The earlier polls also copied and read, so the order checked below has to count from here.
  p.l.mark();
  EXPECT_EQ(korv::testing::fatal_text_of([&] { p.l.call(tul_803975D4); }), "reset 1 0 0");
  EXPECT_EQ(p.l.order({os::memcpy, os::PADRead}).size(), 0u) << "nothing after the reset";
}

TEST(tul_803975D4, KeepsTheCallersSavedRegisters) {
  Pads p;
  // r29 to r31 belong to the caller under the PowerPC calling convention. Each gets its own value,
  // so that a swap between them would show too.
  for (u32 r = 29; r < 32; ++r) p.l.cpu().regs.gpr[r] = 0x29000000 + r;
  p.held(0x20);
  p.poll();
  for (u32 r = 29; r < 32; ++r) EXPECT_EQ(p.l.cpu().regs.gpr[r], 0x29000000 + r);
  EXPECT_EQ(p.l.cpu().regs.gpr[1], kTop);
}

// ---- the thread's entry ---------------------------------------------------------------------

// The console thread over scripted fields: the held buttons of each poll, the
// retrace counter moving on at each read, stood-in drawing, and pages whose
// input callbacks answer as a test says.
struct Thread : Console {
  static constexpr std::array<u16, 5> kCombos{0x0060, 0x0140, 0x0300, 0x0C00, 0x1100};
  static constexpr u32 kFirst = 0x8040B8C4;
  static constexpr u32 kOpenFn = 0x807D0000, kDrawFn = 0x807D0100, kInputFn = 0x807D0200;
  std::deque<u32> polls;  // heldButtons of each tul_803975D4 call (buttons the same)
  // Each read gives a new value, so code waiting for the counter to change leaves its wait at the
  // second read.
  u32 retrace = 100;
  std::deque<u32> inputs;  // answers of the first page's input callback, in turn; 0 when used up
  u32 empty_at = 0;        // input call that empties the chain (1-based; 0 never)
  u32 input_calls = 0;
  Thread() {
    state();
    set(backdrop, 0);
    // The opening sequence's combinations are immediate operands of its compares.
    for (u32 i = 0; i < 5; ++i) l.w32(fn_80397814 + 0x100 + 0x20 * i, 0x28030000 | kCombos[i]);
    l.stub(os::PADSetSamplingRate);
    l.stub(os::VIGetRetraceCount, [this](rt::Cpu& c) { c.regs.gpr[3] = retrace++; });
    l.stub(tul_803975D4, [this](rt::Cpu&) {
      const u32 held = polls.empty() ? 0 : polls.front();
      if (!polls.empty()) polls.pop_front();
      set(heldButtons, held);
      set(buttons, held);
    });
    // The real initialisation is replaced by one that only empties the chain, so the values set by
    // state() stay in place for the checks.
    l.stub(tul_80394314, [this](rt::Cpu&) { set(topPage, 0); });
    for (const u32 fn : {os::VIConfigure, os::VISetBlack, os::VISetNextFrameBuffer, os::VIFlush, tul_80394668,
                         tul_80394544, tul_80397520, kOpenFn, kDrawFn})
      l.stub(fn);
    l.stub(os::OSVozaz,
           [](rt::Cpu& c) { vozaz(fmt::format("vozaz {:#x} {} {:#x}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5])); });
    l.stub(kInputFn, [this](rt::Cpu& c) {
      ++input_calls;
      // Calls are counted from 1, so empty_at = 1 empties the chain at the first input. The
      // console halts on an empty chain, and this is how the tests end a loop that does not
      // return.
      if (input_calls == empty_at) {
        set(topPage, 0);
        l.w8(S + flags, chainChanged);
      }
      c.regs.gpr[3] = inputs.empty() ? 0 : inputs.front();
      if (!inputs.empty()) inputs.pop_front();
    });
    // The link starts as a meaningless address, so the take-over has to clear it before the chain
    // is followed. The callbacks carry low bits that the call must drop.
    page(kFirst, 0x12345678, kOpenFn | 3, kDrawFn | 1, kInputFn | 2);
  }
  // Polls that enter the whole opening sequence.
  void opening() {
    // Each step takes two polls: one with everything released and one with the combination.
    for (const u16 c : kCombos) {
      polls.push_back(0);
      polls.push_back(c);
    }
  }
  std::string run() {
    // The thread's function ends only by halting, so the result of a run is the text of that halt.
    return korv::testing::fatal_text_of([&] { l.call(fn_80397814, {kContext}); });
  }
  static constexpr const char* kEmpty = "vozaz 0x8040bee0 2228 0x8040bef4";
};

TEST(fn_80397814, TakesOverAfterTheOpeningSequenceAndShowsTheFirstPage) {
  Thread t;
  t.opening();
  t.empty_at = 1;
  EXPECT_EQ(t.run(), Thread::kEmpty) << "the empty chain stops the console";
  EXPECT_EQ(t.l.calls_to(eng::tul_80393D2C, 1).front(), std::vector<u32>{0}) << "report capture off";
  EXPECT_EQ(t.l.calls_to(os::PADSetSamplingRate, 1), (Calls{{0}}));
  EXPECT_EQ(t.l.calls_to(os::VIConfigure, 1), (Calls{{vi_data}}));
  EXPECT_EQ(t.l.calls_to(os::VISetBlack, 1), (Calls{{0}}));
  EXPECT_EQ(t.l.calls_to(Thread::kOpenFn, 1), (Calls{{Thread::kFirst}}));
  EXPECT_EQ(t.s32(crashContext), kContext);
  EXPECT_EQ(t.l.count(tul_803975D4), 10u + 1u) << "two polls a step, then the first field of the loop";
  // The first of these calls must be a controller read: the display is left alone until the
  // sequence has been entered.
  EXPECT_EQ(t.l.order({os::VIConfigure, tul_803975D4}).front(), tul_803975D4);
  EXPECT_EQ(t.l.calls_to(tul_80394668, 0).size(), 1u) << "one redraw at the take-over";
  // The redraw: the log, then the chain, then the buffer shown.
  EXPECT_EQ(t.l.calls_to(tul_80394544, 8), (Calls{{0, 0, 54, 28, 20, 440, 0x80900000, 640}}));
  EXPECT_EQ(t.l.calls_to(Thread::kDrawFn, 1), (Calls{{Thread::kFirst}}));
  EXPECT_EQ(t.l.count(tul_80397520), 0u) << "the first page has nothing beneath";
  EXPECT_EQ(t.l.calls_to(os::DCFlushRange, 2), (Calls{{0x80900000, 614400}}));
  EXPECT_EQ(t.l.calls_to(os::VISetNextFrameBuffer, 1), (Calls{{0x80900000}}));
  EXPECT_EQ(t.l.count(os::VIFlush), 1u);
  EXPECT_EQ(t.s32(menuCol), 0u);
  // The menu starts at the left of the last of the 28 rows, 28 - 1 = 27.
  EXPECT_EQ(t.s32(menuRow), 27u);
  EXPECT_EQ(t.l.r32(Thread::kFirst), 0u) << "the first page alone on the chain";
}

TEST(fn_80397814, TheLogIsDrawnWithTheRecordsGeometry) {
  Thread t;
  t.opening();
  t.empty_at = 1;
  // Scroll positions other than zero are set at the point where the console is initialised, so
  // that they can be recognised as the first two arguments of the log's drawing.
  t.l.stub(tul_80394314, [&t](rt::Cpu&) {
    t.set(scrollCol, 3);
    t.set(scrollRow, 4);
    t.set(topPage, 0);
  });
  std::vector<u32> words;
  // The first eight arguments travel in registers and the rest on the stack. They are read inside
  // the stub because the caller's argument area is only certain to hold them during the call.
  t.l.stub(tul_80394544, [&words](rt::Cpu& c) {
    for (u32 i = 0; i < 4; ++i) words.push_back(stack_arg(c, i));
  });
  t.run();
  EXPECT_EQ(t.l.calls_to(tul_80394544, 2), (Calls{{3, 4}}));
  EXPECT_EQ(words, (std::vector<u32>{480, 1280, 0x804088B8, 0}));
}

TEST(fn_80397814, EachStepNeedsAllButtonsReleasedThenExactlyItsCombination) {
  Thread t;
  // Step 1 with one button too many, then right; step 2 pressed before step 1 is released.
  t.polls = {0x0060 | 0x0001, 0, 0x0060 | 0x0001, 0x0060, 0x0060 | 0x0140, 0x0140, 0, 0x0140};
  for (u32 i = 2; i < 5; ++i) {
    t.polls.push_back(0);
    t.polls.push_back(Thread::kCombos[i]);
  }
  t.empty_at = 1;
  t.run();
  // The first two steps take eight polls, four of them repeats: one before step 1's release, one
  // for its extra button and two while step 2 waits for a release. The other three steps take two
  // each, and the loop takes one.
  EXPECT_EQ(t.l.count(tul_803975D4), 8u + 6u + 1u);
  EXPECT_EQ(t.l.count(os::VIConfigure), 1u);
}

TEST(fn_80397814, RedrawsIntoTheNextBufferOnlyWhenAPageUsedTheButtons) {
  for (const u32 count : {2u, 1u}) {
    SCOPED_TRACE(count);
    Thread t;
    t.set(bufferCount, count);
    t.l.stub(tul_80394314, [&t, count](rt::Cpu&) {
      t.set(topPage, 0);
      t.set(bufferCount, count);
    });
    t.opening();
    // The first and third inputs are used and redraw, the second is not, and the fourth empties
    // the chain. With the take-over that makes three buffers shown: first, second, first with two
    // buffers, or the same one three times with a single buffer.
    t.inputs = {1, 0, 1};
    t.empty_at = 4;
    EXPECT_EQ(t.run(), Thread::kEmpty);
    const Calls shown = t.l.calls_to(os::VISetNextFrameBuffer, 1);
    EXPECT_EQ(shown, count == 2 ? (Calls{{0x80900000}, {0x80A00000}, {0x80900000}})
                                : (Calls{{0x80900000}, {0x80900000}, {0x80900000}}))
        << "the take-over's redraw, then one per field whose input was used";
    EXPECT_EQ(t.input_calls, 4u);
  }
}

TEST(fn_80397814, OffersTheSameButtonsAgainWhenTheChainChangedUnused) {
  constexpr u32 kOther = 0x807C0400, kOtherInput = 0x807D0300;
  Thread t;
  t.opening();
  t.polls.push_back(0x0004);
  t.page(kOther, 0, 0, 0, kOtherInput);
  std::vector<u32> seen;
  // This callback puts another page on top, sets the changed flag and returns 0, so the buttons
  // still count as unused.
  t.l.stub(Thread::kInputFn, [&](rt::Cpu& c) {
    seen.push_back(t.s32(buttons));
    t.set(topPage, kOther);
    t.l.w8(S + flags, chainChanged);
    c.regs.gpr[3] = 0;
  });
  t.l.stub(kOtherInput, [&](rt::Cpu& c) {
    seen.push_back(t.s32(buttons));
    t.set(topPage, 0);
    c.regs.gpr[3] = 1;
  });
  EXPECT_EQ(t.run(), Thread::kEmpty);
  // The script holds 0x0004 for one field only, and a further poll would have read 0. Seeing it
  // twice proves that no new field was read in between.
  EXPECT_EQ(seen, (std::vector<u32>{0x0004, 0x0004})) << "the new top page in the same field";
  // One flush belongs to the take-over and one to the second page's used input.
  EXPECT_EQ(t.l.count(os::VIFlush), 2u);
}

TEST(fn_80397814, PassesTheButtonsDownTheChainUntilAPageUsesThem) {
  constexpr u32 kBelow = 0x807C0400, kBelowInput = 0x807D0300;
  Thread t;
  t.opening();
  t.page(kBelow, 0, 0, 0, kBelowInput);
  // The page beneath is linked from the open callback, because the take-over clears the first
  // page's link and anything set earlier would be lost.
  t.l.stub(Thread::kOpenFn, [&](rt::Cpu&) { t.l.w32(Thread::kFirst, kBelow); });
  u32 below_calls = 0;
  t.l.stub(kBelowInput, [&](rt::Cpu& c) {
    ++below_calls;
    if (below_calls == 2) t.set(topPage, 0);
    // In the first field the top page returns 0 and this one uses the buttons, which brings a
    // redraw. In the second field it empties the chain and the console halts.
    c.regs.gpr[3] = below_calls == 1 ? 1 : 0;
  });
  EXPECT_EQ(t.run(), Thread::kEmpty);
  EXPECT_EQ(t.input_calls, 2u);
  EXPECT_EQ(below_calls, 2u);
  // The first call comes from the take-over's redraw and the second from the redraw after the
  // first field.
  EXPECT_EQ(t.l.calls_to(tul_80397520, 1), (Calls{{kBelow}, {kBelow}})) << "drawn beneath the top page";
}

// Every controller read and retrace poll returns to its own call: the
// opening's five steps lie one after another, each with two reads and six
// polls (the release wait, a fresh wait, the combination's wait, a fresh wait
// but after the last step), then the take-over's fresh wait, then the loop's
// read and poll. A poll repeated by its loop comes back to the same call.
TEST(fn_80397814, EachReadAndPollReturnsToItsOwnSite) {
  Thread t;
  // Step 1's combination first seen with a button too many; step 2 pressed
  // before step 1's buttons are let go.
  t.polls = {0, 0x0061, 0x0060, 0x0060 | 0x0140, 0, 0x0140};
  for (u32 i = 2; i < 5; ++i) {
    t.polls.push_back(0);
    t.polls.push_back(Thread::kCombos[i]);
  }
  t.polls.push_back(0x0004);  // the loop's first field; its second empties the chain
  t.inputs = {1};
  t.empty_at = 2;
  EXPECT_EQ(t.run(), Thread::kEmpty);

  // The two leading polls are the fresh wait before the first step: one read for the starting
  // value and one that finds it changed.
  std::vector<u32> reads, polls{0, 1};
  // Each pass of a wait reads the controllers once and the retrace counter once. A repeated pass
  // adds the same two sites again and not new ones.
  const auto poll_until = [&](u32 read_site, u32 poll_site, u32 times) {
    for (u32 k = 0; k < times; ++k) {
      reads.push_back(read_site);
      polls.push_back(poll_site);
    }
  };
  for (u32 step = 0; step < 5; ++step) {
    const u32 first = 2 + 6 * step;
    // Step 1's release wait runs twice, since 0x0060 | 0x0140 is still held at its first read.
    // Below, step 0's combination wait runs twice because of 0x0061.
    poll_until(2 * step, first, step == 1 ? 2 : 1);
    polls.insert(polls.end(), {first + 1, first + 2});
    poll_until(2 * step + 1, first + 3, step == 0 ? 2 : 1);
    // Steps are six polls apart, so the last one starts at 26 and uses 26 to 29. Without a closing
    // wait of its own, the take-over's wait follows at 30 and 31.
    if (step < 4) polls.insert(polls.end(), {first + 4, first + 5});
  }
  polls.insert(polls.end(), {30, 31});  // the take-over's fresh wait
  poll_until(10, 32, 2);                // two fields of the console loop
  EXPECT_EQ(t.l.sites(fn_80397814, tul_803975D4), reads);
  EXPECT_EQ(t.l.sites(fn_80397814, os::VIGetRetraceCount), polls);
}

// The redraw is held twice: the take-over's calls return to the first copy,
// a used input's (in the loop) to the second.
TEST(fn_80397814, TheLoopsRedrawIsItsOwnCopy) {
  constexpr u32 kBelow = 0x807C0400, kBelowInput = 0x807D0300;
  Thread t;
  t.opening();
  t.page(kBelow, 0, 0, 0, kBelowInput);
  // A second page is needed here because tul_80397520 is called only when something lies beneath
  // the top page.
  t.l.stub(Thread::kOpenFn, [&](rt::Cpu&) { t.l.w32(Thread::kFirst, kBelow); });
  // The counter lives in the callback: its first call uses the buttons and so causes the loop's
  // redraw, and its second empties the chain.
  t.l.stub(kBelowInput, [&, n = 0](rt::Cpu& c) mutable {
    if (++n == 2) t.set(topPage, 0);
    c.regs.gpr[3] = n == 1 ? 1 : 0;
  });
  EXPECT_EQ(t.run(), Thread::kEmpty);
  for (const u32 fn :
       {tul_80394668, tul_80394544, tul_80397520, os::DCFlushRange, os::VISetNextFrameBuffer, os::VIFlush}) {
    SCOPED_TRACE(fmt::format("{:#x}", fn));
    // Each function must be called exactly twice, first from the take-over's site and then from
    // the loop's.
    EXPECT_EQ(t.l.sites(fn_80397814, fn), (std::vector<u32>{0, 1}));
  }
}

}  // namespace
}  // namespace korv::game::sub89

namespace korv::game::sub89 {
namespace {

TEST(fn_803970D8, TheFourteenEmptyFunctionsDoNothing) {
  for (u32 k = 0; k < 14; ++k) {
    // The functions lie 4 bytes apart, which leaves room for a single instruction each.
    const u32 fn = dc::fn_803970D8 + 4 * k;
    SCOPED_TRACE(fmt::format("{:#x}", fn));
    Console c;
    rt::Regs& r = c.l.cpu().regs;
    for (u32 i = 0; i < 32; ++i) r.gpr[i] = 0x1000 * k + i;
    // The loop above also overwrote r1, which has to be a real stack pointer again before the
    // call.
    r.gpr[1] = testing::kStackTop;
    const rt::Regs before = r;
    EXPECT_TRUE(c.l.stores(fn, {}).empty());
    // Each register was given its own value, different for each function too, so a change to any
    // of the 32 shows here.
    EXPECT_EQ(r.gpr, before.gpr);
    EXPECT_TRUE(c.l.fixture().calls().empty());
  }
}

}  // namespace
}  // namespace korv::game::sub89
