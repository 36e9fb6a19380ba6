// The DSP interface library and its task manager: the mailboxes, start-up,
// adding and asserting tasks, the debug print, the priority list, the boot
// and task-switch mail exchanges and the DSP interrupt handler's cases with
// the return addresses of its calls; on the port fixture (the hardware
// services' replacements are not installed there, so the ports run).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub13_audio.h"

namespace korv::game::sub13 {
namespace {

// A mail is 32 bits wide but travels through two 16-bit ports, the upper half at the lower
// address. Bit 15 of an upper half is therefore bit 31 of the mail, and it is the bit the two
// check functions report.
constexpr u32 kMailTo = 0xCC005000, kMailToLow = 0xCC005002, kMailFrom = 0xCC005004, kMailFromLow = 0xCC005006;
constexpr u32 kDspControl = 0xCC00500A;
// Words of the task manager in emulated memory. kFirstTask and kLastTask are the ends of a doubly
// linked list, kCurrTask is the task the handler acts on, and kRudePending with kRudeTask carry a
// preemption request from AssertTask to the handler.
constexpr u32 kInitFlag = 0x804D7210, kRudePending = 0x804D7218, kRudeTask = 0x804D721C, kTmpTask = 0x804D7220;
constexpr u32 kLastTask = 0x804D7224, kFirstTask = 0x804D7228, kCurrTask = 0x804D722C;
// Made-up code addresses for the task callbacks. The fixture stubs each one, so a callback shows
// up in the trace under its name, with the task as its argument.
constexpr u32 kInitCb = 0x80621000, kResumeCb = 0x80621010, kDoneCb = 0x80621020, kRequestCb = 0x80621030;
constexpr u32 kContext = 0x80611000;
// Tasks lie 0x100 bytes apart, so task(2) is the 80620200 seen in the expected traces.
constexpr u32 task(u32 i) { return 0x80620000 + 0x100 * i; }
// DspTask fields.
constexpr u32 kState = 0, kPriority = 4, kFlags = 8, kNext = 56, kPrev = 60;

// The last number given to stub() is how many argument registers the trace shows: 2 gives
// "__OSSetInterruptHandler(7, 8033625C)". The callbacks are stubbed as well because the handler
// calls them through addresses stored in the task.
struct Dsp : Audio {
  explicit Dsp(std::initializer_list<std::string_view> units) : Audio(units) {
    stub(os::OSSetInterruptHandler, "__OSSetInterruptHandler", 2);
    stub(os::OSUnmaskInterrupts, "__OSUnmaskInterrupts", 1);
    stub(os::OSClearContext, "OSClearContext", 1);
    stub(os::OSSetCurrentContext, "OSSetCurrentContext", 1);
    stub(kInitCb, "Init", 1);
    stub(kResumeCb, "Resume", 1);
    stub(kDoneCb, "Done", 1);
    stub(kRequestCb, "Request", 1);
    const u32 disable = os::OSDisableInterrupts, restore = os::OSRestoreInterrupts;
    // Lists the calls of each function in code order, repeated callees included. sites() counts
    // among the calls to the same callee: AssertTask has two disables, numbered 0 and 1, and four
    // restores, 0 to 3. A changed order or number of calls in the code must be matched here, or
    // the site checks point at the wrong branch.
    plant({{dsp::Init, {os::DSP_debug_printf, disable, os::OSSetInterruptHandler, os::OSUnmaskInterrupts, restore}},
           {dsp::AddTask, {disable, dsp::insert_task, restore, dsp::boot_task}},
           {dsp::AssertTask, {disable, restore, disable, restore, restore, restore}},
           {dsp::exec_task, {dsp::SendMailToDSP, dsp::CheckMailToDSP}},
           {dsp::boot_task, boot_task_calls()}});
  }
  // The boot: the wait for the DSP, ten sends, each with its wait, and six
  // prints, each written out.
  static std::vector<u32> boot_task_calls() {
    std::vector<u32> calls{dsp::CheckMailFromDSP, dsp::ReadMailFromDSP};
    // Sends and waits alternate, so send i and wait i share an index. The site checks of the boot
    // test rely on that pairing.
    for (int i = 0; i < 10; ++i) calls.insert(calls.end(), {dsp::SendMailToDSP, dsp::CheckMailToDSP});
    calls.insert(calls.end(), 6, os::DSP_debug_printf);
    return calls;
  }

  // The mail functions as stand-ins (the hardware services replace them).
  void mail(u32 from_dsp) {
    // The first poll finds no mail and the second finds one, so a caller that skips the wait loop
    // shows up as one check instead of two.
    stub_r3_seq(dsp::CheckMailFromDSP, "DSPCheckMailFromDSP", 0, {0, 1});
    stub_r3(dsp::ReadMailFromDSP, "DSPReadMailFromDSP", 0, from_dsp);
    stub(dsp::SendMailToDSP, "DSPSendMailToDSP", 1);
    // The first poll reports the mailbox as still full and later polls report it free, the last
    // answer being repeated. N sends thus cost N + 1 checks, for example 11 for the ten mails of a
    // task switch.
    stub_r3_seq(dsp::CheckMailToDSP, "DSPCheckMailToDSP", 0, {1, 0});
  }
  void printf_stub() { stub(os::DSP_debug_printf, "__DSP_debug_printf", 3); }
  // Tasks 0 .. n-1 linked in that order, with every callback set.
  void tasks(u32 n) {
    for (u32 i = 0; i < n; ++i) {
      const u32 t = task(i);
      // Priorities rise along the list, 10, 20, 30, because a smaller number is more urgent and
      // the list runs from most to least urgent.
      set_u32(t + kPriority, 10 * (i + 1));
      set_u32(t + 40, kInitCb);
      set_u32(t + 44, kResumeCb);
      set_u32(t + 48, kDoneCb);
      set_u32(t + 52, kRequestCb);
      // Both ends of the list hold null links. With n = 0 the loop does nothing and both list
      // heads become null, which is an empty list.
      set_u32(t + kNext, i + 1 < n ? task(i + 1) : 0);
      set_u32(t + kPrev, i > 0 ? task(i - 1) : 0);
    }
    set_u32(kFirstTask, n ? task(0) : 0);
    set_u32(kLastTask, n ? task(n - 1) : 0);
  }
  // The mails sent, in order.
  std::vector<u32> sent() const {
    std::vector<u32> out;
    // r[0] is the first recorded argument, the whole 32-bit mail, before SendMailToDSP would split
    // it into halves.
    for (const testing::StubCall& c : fx.calls_to(dsp::SendMailToDSP)) out.push_back(c.r[0]);
    return out;
  }
};

// ---- Mailboxes ------------------------------------------------------------------

TEST(DSPMail, TheChecksGiveBit15OfTheirMailbox) {
  struct Case {
    u32 fn, reg, value, result;
  };
  // 0x7FFF and 0x0001 show that the lower bits do not count, and 0xFFFF that the result is reduced
  // to 1 and not left as a masked 0x8000. The log allows a single 16-bit read of the upper half,
  // so a check does not touch the low port.
  const Case cases[] = {{dsp::CheckMailToDSP, kMailTo, 0x8000, 1},
                        {dsp::CheckMailToDSP, kMailTo, 0x7FFF, 0},
                        {dsp::CheckMailFromDSP, kMailFrom, 0xFFFF, 1},
                        {dsp::CheckMailFromDSP, kMailFrom, 0x0001, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{:#x} with {:#x}", c.fn, c.value));
    Dsp d({"vessark/dsp/dsp"});
    d.fx.mmio_answers = {c.value};
    d.call(c.fn);
    EXPECT_EQ(d.r(3), c.result);
    EXPECT_EQ(d.fx.mmio_log, (Lines{rd(c.reg, 2)}));
  }
}

TEST(DSPMail, ReadsTheUpperHalfFirstAndSendsTheUpperHalfFirst) {
  Dsp d({"vessark/dsp/dsp"});
  // The two answers are handed out in read order, so 0xDCD1 becomes the upper half and 0x0002 the
  // lower: 0xDCD1 << 16 | 0x0002 = 0xDCD10002. Bit 31 stays in the result, and the handler's mail
  // values include it.
  d.fx.mmio_answers = {0xDCD1, 0x0002};
  d.call(dsp::ReadMailFromDSP);
  EXPECT_EQ(d.r(3), 0xDCD10002u);
  EXPECT_EQ(d.fx.mmio_log, (Lines{rd(kMailFrom, 2), rd(kMailFromLow, 2)}));
  // Drops the two reads so that the next comparison sees the writes of the send alone.
  d.fx.mmio_log.clear();
  d.call(dsp::SendMailToDSP, {0xBABE0180});
  EXPECT_EQ(d.fx.mmio_log, (Lines{wr(kMailTo, 2, 0xBABE), wr(kMailToLow, 2, 0x0180)}));
}

// ---- DSPInit, DSPCheckInit -------------------------------------------------------

TEST(DSPInit, StartsOnceAfterTheDebugPrint) {
  Dsp d({"vessark/dsp/dsp"});
  d.printf_stub();
  // Init updates the control register twice, and different answers prove that each write is built
  // from its own fresh read. 0xFFFF becomes 0xFF57, which clears 0x00A8; 0x1234 becomes 0x1210,
  // which clears 0x0024.
  d.fx.mmio_answers = {0xFFFF, 0x1234};
  // Garbage pointers, so that clearing the four words is a real change. The expected stores put
  // the init flag last, after the list is empty and consistent.
  for (const u32 w : {kTmpTask, kCurrTask, kLastTask, kFirstTask}) d.set_u32(w, 0x80777777);
  EXPECT_EQ(d.call(dsp::Init),
            (Lines{w32(kTmpTask, 0), w32(kCurrTask, 0), w32(kLastTask, 0), w32(kFirstTask, 0), w32(kInitFlag, 1)}));
  // The handler is installed before its interrupt is unmasked, and both happen with interrupts
  // off. The mask belongs to interrupt 7 counted from the top bit: 0x80000000 >> 7 = 0x01000000.
  EXPECT_EQ(d.trace(),
            (Lines{"__DSP_debug_printf(80400C08, 80400C28, 80400C34)", "OSDisableInterrupts()",
                   "__OSSetInterruptHandler(7, 8033625C)", "__OSUnmaskInterrupts(1000000)", "OSRestoreInterrupts(1)"}));
  // In the PowerPC calling convention the caller of a variadic function sets CR bit 6 when it
  // passes floating-point registers and clears it otherwise. The debug print's prologue decides by
  // this bit whether to save them.
  EXPECT_FALSE(d.fx.calls_to(os::DSP_debug_printf)[0].float_args()) << "CR bit 6 clear";
  EXPECT_EQ(d.fx.mmio_log,
            (Lines{rd(kDspControl, 2), wr(kDspControl, 2, 0xFF57), rd(kDspControl, 2), wr(kDspControl, 2, 0x1210)}));
  d.call(dsp::CheckInit);
  EXPECT_EQ(d.r(3), 1u);

  d.clear_trace();
  d.fx.mmio_log.clear();
  // The flag is tested after the print and before anything else. A repeated start must not reach
  // the stores, since they would empty a task list that is in use.
  EXPECT_TRUE(d.call(dsp::Init).empty());
  EXPECT_EQ(d.trace(), (Lines{"__DSP_debug_printf(80400C08, 80400C28, 80400C34)"})) << "a second start only prints";
  EXPECT_TRUE(d.fx.mmio_log.empty());
}

TEST(DSPInit, WritesItsPrologueFrame) {
  Dsp d({"vessark/dsp/dsp"});
  d.printf_stub();
  // A recognisable value in a callee-saved register, to find the word where the prologue saves it.
  d.cpu().regs.gpr[31] = 0x31313131;
  d.call(dsp::Init);
  // call() returns its stores without the stack frame, so the frame is looked up in the full list.
  // The return address goes to the caller's frame at +4, the back chain to the bottom of the new
  // 16-byte frame and r31 to +12 within it. Their order is not checked.
  const Lines& all = d.all_stores();
  for (const std::string& s :
       {w32(testing::kStackTop + 4, testing::kReturnAddress), w32(testing::kStackTop - 16, testing::kStackTop),
        w32(testing::kStackTop - 16 + 12, 0x31313131)})
    EXPECT_NE(std::find(all.begin(), all.end(), s), all.end()) << s;
}

// Without a preceding Init the flag is 0; the value after a start is covered by the Init test.
TEST(DSPCheckInit, GivesTheFlag) {
  Dsp d({"vessark/dsp/dsp"});
  d.call(dsp::CheckInit);
  EXPECT_EQ(d.r(3), 0u);
}

// ---- DSPAddTask, DSPAssertTask -----------------------------------------------------

TEST(DSPAddTask, InsertsMarksAndBootsTheFirstTask) {
  for (const bool first : {true, false}) {
    SCOPED_TRACE(first ? "becomes the first task" : "behind another task");
    Dsp d({"vessark/dsp/dsp"});
    // The stub takes over the list update and decides what kFirstTask holds afterwards. AddTask
    // has to read that word after the insertion to know whether to boot, and the stub's own write
    // appears as the first of the expected stores.
    d.stub(dsp::insert_task, "__DSP_insert_task", 1,
           [first](rt::Cpu& c) { rt::write32(c, kFirstTask, first ? c.regs.gpr[3] : task(5)); });
    d.stub(dsp::boot_task, "__DSP_boot_task", 1);
    // Neither value is one AddTask writes, so the state 0 and the flags 1 must come from the call.
    d.set_u32(task(0) + kState, 7);
    d.set_u32(task(0) + kFlags, 7);
    const Lines stores = d.call(dsp::AddTask, {task(0)});
    EXPECT_EQ(d.r(3), task(0));
    Lines trace{"OSDisableInterrupts()", "__DSP_insert_task(80620000)", "OSRestoreInterrupts(1)"};
    // The boot comes after interrupts are restored, since it polls the mailbox in wait loops. A
    // task behind another one is not booted here; the handler switches to it later through
    // exec_task.
    if (first) trace.push_back("__DSP_boot_task(80620000)");
    EXPECT_EQ(d.trace(), trace);
    EXPECT_EQ(stores,
              (Lines{w32(kFirstTask, first ? task(0) : task(5)), w32(task(0) + kState, 0), w32(task(0) + kFlags, 1)}));
  }
}

TEST(DSPAssertTask, AsksForPreemptionOnlyOfALessUrgentRunningTask) {
  struct Case {
    const char* what;
    u32 priority, curr_priority, curr_state;
    bool is_current;
    u32 result;
    Lines stores, trace, mmio;
    // Indices from sites(), which tell apart branches whose traces look alike. Restore 0 belongs
    // to the running task's early return, 1 to the nested section around the control write, 2 to
    // the end of the accepted path and 3 to the refusal.
    std::vector<u32> disables, restores;  // their sites
  };
  const u32 t = task(1), curr = task(0);
  const Lines masked{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"};
  // An accepted request stores the task before the pending flag and returns the task; a refused
  // one stores nothing and returns 0. The control register is written only when another task is
  // current in state 1. Equal priority is refused, and 0xFFFFFFFF against 1 is refused because the
  // comparison is unsigned; as signed it would be -1 and win.
  const Case cases[] = {
      {"the running task", 1, 5, 1, true, t, {w32(kRudeTask, t), w32(kRudePending, 1)}, masked, {}, {0}, {0}},
      {"more urgent, running",
       1,
       5,
       1,
       false,
       t,
       {w32(kRudeTask, t), w32(kRudePending, 1)},
       {"OSDisableInterrupts()", "OSDisableInterrupts()", "OSRestoreInterrupts(1)", "OSRestoreInterrupts(1)"},
       {rd(kDspControl, 2), wr(kDspControl, 2, 0xFF57)},
       {0, 1},
       {1, 2}},
      {"more urgent, not yet running",
       1,
       5,
       2,
       false,
       t,
       {w32(kRudeTask, t), w32(kRudePending, 1)},
       masked,
       {},
       {0},
       {2}},
      {"as urgent", 5, 5, 1, false, 0, {}, masked, {}, {0}, {3}},
      {"a priority that is large unsigned", 0xFFFFFFFF, 1, 1, false, 0, {}, masked, {}, {0}, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dsp d({"vessark/dsp/dsp"});
    d.set_u32(t + kPriority, c.priority);
    d.set_u32(curr + kPriority, c.curr_priority);
    d.set_u32(curr + kState, c.curr_state);
    d.set_u32(kCurrTask, c.is_current ? t : curr);
    // 0xFFFF turns into 0xFF57 on the write, so the bits 0x00A8 go out as zeros. The handler by
    // contrast writes 0x80 as one to acknowledge, which a request must not do. The cases without
    // register access leave the answer unread.
    d.fx.mmio_answers = {0xFFFF};
    EXPECT_EQ(d.call(dsp::AssertTask, {t}), c.stores);
    EXPECT_EQ(d.r(3), c.result);
    EXPECT_EQ(d.trace(), c.trace);
    EXPECT_EQ(d.fx.mmio_log, c.mmio);
    EXPECT_EQ(d.sites(dsp::AssertTask, os::OSDisableInterrupts), c.disables);
    EXPECT_EQ(d.sites(dsp::AssertTask, os::OSRestoreInterrupts), c.restores);
  }
}

// ---- The debug print ------------------------------------------------------------------

TEST(DSPDebugPrintf, SavesItsArgumentRegistersAndPrintsNothing) {
  for (const bool floats : {false, true}) {
    SCOPED_TRACE(floats ? "with floating-point arguments" : "integers only");
    Dsp d({"vessark/dsp/dsp_debug"});
    // Each register gets a value of its own, so a saved register can be recognised in the store
    // list by value, whatever its slot in the frame.
    for (u32 n = 3; n <= 10; ++n) d.cpu().regs.gpr[n] = 0x11110000 + n;
    for (u32 n = 1; n <= 8; ++n) d.cpu().regs.fpr[n].ps0 = 0.25 * n;
    // CR bits are numbered from the top, so bit 6 is 0x80000000 >> 6 = 0x02000000.
    d.cpu().regs.cr = floats ? 0x02000000 : 0;
    // No store outside the stack frame is expected, with or without floats; the saved registers
    // show up in all_stores() alone.
    EXPECT_TRUE(d.call(os::DSP_debug_printf).empty());
    const Lines& all = d.all_stores();
    EXPECT_NE(std::find(all.begin(), all.end(), w32(testing::kStackTop - 112, testing::kStackTop)), all.end());
    u32 words = 0, doubles = 0;
    // The leading ": " in the pattern makes it match a full stored value, 8 hex digits for a word
    // and 16 for a double, so a word cannot match the tail of a double. Eight words are expected
    // either way, eight doubles only with CR bit 6 set.
    for (const std::string& s : all) {
      for (u32 n = 3; n <= 10; ++n)
        if (s.ends_with(fmt::format(": {:08X}", 0x11110000 + n))) ++words;
      for (u32 n = 1; n <= 8; ++n)
        if (s.ends_with(fmt::format(": {:016X}", std::bit_cast<u64>(0.25 * n)))) ++doubles;
    }
    EXPECT_EQ(words, 8u);
    EXPECT_EQ(doubles, floats ? 8u : 0u);
    EXPECT_EQ(d.r(1), testing::kStackTop);
    EXPECT_TRUE(d.trace().empty());
  }
}

// ---- The task list -----------------------------------------------------------------------

TEST(DSP_insert_task, KeepsThePriorityOrderNewTasksBehindEqualOnes) {
  Dsp d({"vessark/dsp/dsp_task"});
  const u32 a = task(0), b = task(1), c = task(2), m = task(3);
  // The four insertions take different paths: a into the empty list, b (1) before the head, c (5)
  // behind the equal a at the tail, m (3) between b and a. The priorities then read 1, 3, 5, 5.
  d.set_u32(a + kPriority, 5);
  d.set_u32(b + kPriority, 1);
  d.set_u32(c + kPriority, 5);
  d.set_u32(m + kPriority, 3);
  EXPECT_EQ(d.call(dsp::insert_task, {a}),
            (Lines{w32(kCurrTask, a), w32(kLastTask, a), w32(kFirstTask, a), w32(a + kPrev, 0), w32(a + kNext, 0)}));
  EXPECT_EQ(d.call(dsp::insert_task, {b}),
            (Lines{w32(b + kPrev, 0), w32(a + kPrev, b), w32(b + kNext, a), w32(kFirstTask, b)}));
  EXPECT_EQ(d.call(dsp::insert_task, {c}),
            (Lines{w32(a + kNext, c), w32(c + kNext, 0), w32(c + kPrev, a), w32(kLastTask, c)}));
  EXPECT_EQ(d.call(dsp::insert_task, {m}),
            (Lines{w32(m + kPrev, b), w32(a + kPrev, m), w32(m + kNext, a), w32(b + kNext, m)}));
  std::vector<u32> order;
  // Follows the forward links alone; the back links are covered by the stores expected of each
  // insertion.
  for (u32 t = d.word(kFirstTask); t; t = d.word(t + kNext)) order.push_back(t);
  EXPECT_EQ(order, (std::vector<u32>{b, m, a, c}));
  EXPECT_EQ(d.word(kLastTask), c);
  // Task b is more urgent and heads the list, yet a stays current. Being first in the list does
  // not switch tasks; that needs AssertTask and a yield.
  EXPECT_EQ(d.word(kCurrTask), a) << "only the first insertion sets the current task";
}

TEST(DSP_remove_task, UnlinksAndMovesTheCurrentTask) {
  struct Case {
    const char* what;
    u32 n, removed;
    Lines stores;
  };
  const u32 a = task(0), b = task(1), c = task(2);
  // Flags 0 and state 3 are written before any link changes. The neighbours are then joined around
  // the task, or a list end moves when one side is missing. The middle task hands the current role
  // to its successor, the last one hands it back to the first task.
  const Case cases[] = {
      {"the only task",
       1,
       0,
       {w32(a + kFlags, 0), w32(a + kState, 3), w32(kCurrTask, 0), w32(kLastTask, 0), w32(kFirstTask, 0)}},
      {"the first of three", 3, 0, {w32(a + kFlags, 0), w32(a + kState, 3), w32(kFirstTask, b), w32(b + kPrev, 0)}},
      {"the last of three",
       3,
       2,
       {w32(c + kFlags, 0), w32(c + kState, 3), w32(kLastTask, b), w32(b + kNext, 0), w32(kCurrTask, a)}},
      {"the middle of three",
       3,
       1,
       {w32(b + kFlags, 0), w32(b + kState, 3), w32(kCurrTask, c), w32(a + kNext, c), w32(c + kPrev, a)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Dsp d({"vessark/dsp/dsp_task"});
    d.tasks(k.n);
    // The removed task is also the current one, which is the situation in which the handler calls
    // remove_task after a task is done.
    d.set_u32(kCurrTask, task(k.removed));
    EXPECT_EQ(d.call(dsp::remove_task, {task(k.removed)}), k.stores);
  }
}

// ---- Mail exchanges ------------------------------------------------------------------------

TEST(DSP_exec_task, SendsTheLeftTasksDataThenTheNextTasksImages) {
  struct Case {
    const char* what;
    bool left;
    u32 next_state;
    std::vector<u32> mails;
  };
  const u32 c = task(0), n = task(1);
  // Ten mails go out in every case: three for the task left, three for the next task's image, one
  // start address and three for its data. With no task left the first three are 0. State 0 takes
  // the halfword at +36 and sends 0 for the data, while state 2 takes the one at +38 and sends the
  // fields +24, +28 and +32.
  const Case cases[] = {
      {"resume after a yield",
       true,
       2,
       {0xC0024, 0xC0028, 0xC0032, 0xD0012, 0xD0016, 0xD0020, 0xBEEF, 0xD0024, 0xD0028, 0xD0032}},
      {"start a new task", true, 0, {0xC0024, 0xC0028, 0xC0032, 0xD0012, 0xD0016, 0xD0020, 0xCAFE, 0, 0, 0}},
      {"nothing to save", false, 0, {0, 0, 0, 0xD0012, 0xD0016, 0xD0020, 0xCAFE, 0, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Dsp d({"vessark/dsp/dsp_task"});
    // The mail value does not matter here, since exec_task sends and polls but does not read.
    d.mail(0);
    // Field +N holds 0xC00NN (left task) or 0xD00NN (next task), NN the offset in decimal digits.
    for (const u32 off : {24u, 28u, 32u}) d.set_u32(c + off, 0xC0000 + off / 10 * 16 + off % 10);
    for (const u32 off : {12u, 16u, 20u, 24u, 28u, 32u}) d.set_u32(n + off, 0xD0000 + off / 10 * 16 + off % 10);
    d.set_u32(n + kState, k.next_state);
    // Both halfwords have bit 15 set, so a sign extension would show as 0xFFFFCAFE in place of
    // 0xCAFE.
    d.set_u16(n + 36, 0xCAFE);
    d.set_u16(n + 38, 0xBEEF);
    // A null first argument means that there is nothing to save. The call changes no task field
    // and no manager word; states and kCurrTask are the handler's business.
    EXPECT_TRUE(d.call(dsp::exec_task, {k.left ? c : 0, n}).empty());
    EXPECT_EQ(d.sent(), k.mails);
    EXPECT_EQ(d.fx.calls_to(dsp::CheckMailToDSP).size(), 11u) << "each mail waited for; the first twice";
  }
}

TEST(DSP_boot_task, WaitsForTheDSPSendsTheBootMailsAndPrints) {
  Dsp d({"vessark/dsp/dsp_task"});
  // Boot waits for one mail, reads it once and ignores its value, so any number will do.
  d.mail(0x12345678);
  d.printf_stub();
  const u32 t = task(0);
  d.set_u32(t + 12, 0x80403240);
  d.set_u32(t + 16, 0x19E0);
  // The upper half is filled so that its loss can be seen: the mail carries 0x0010, while the
  // debug print shows the full 0xABCD0010.
  d.set_u32(t + 20, 0xABCD0010);
  d.set_u32(t + 28, 0x2000);
  d.set_u16(t + 36, 0x0010);
  EXPECT_TRUE(d.call(dsp::boot_task, {t}).empty());
  EXPECT_EQ(d.fx.calls_to(dsp::CheckMailFromDSP).size(), 2u);
  EXPECT_EQ(d.fx.calls_to(dsp::ReadMailFromDSP).size(), 1u);
  // The mails come in pairs, a command word and then its value. The values are the fields +12, the
  // low half of +20, +16, a constant 0 and the halfword at +36. A reordered or dropped mail would
  // shift every later value onto the wrong command.
  EXPECT_EQ(d.sent(), (std::vector<u32>{0x80F3A001, 0x80403240, 0x80F3C002, 0x0010, 0x80F3A002, 0x19E0, 0x80F3B002, 0,
                                        0x80F3D001, 0x0010}))
      << "only the low half of the DSP-side code address";
  EXPECT_EQ(d.int_args(os::DSP_debug_printf, 2), (std::vector<std::vector<u32>>{{0x80400C40, t},
                                                                                {0x80400C60, 0x80403240},
                                                                                {0x80400C90, 0xABCD0010},
                                                                                {0x80400CC0, 0x19E0},
                                                                                {0x80400CF0, 0x2000},
                                                                                {0x80400D20, 0x0010}}));
  for (const testing::StubCall& call : d.fx.calls_to(os::DSP_debug_printf)) EXPECT_FALSE(call.float_args());
  const std::vector<u32> each{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(d.sites(dsp::boot_task, dsp::SendMailToDSP), each);
  // Site 0 appears twice because the first poll finds the mailbox full. Site i following for each
  // later send proves that no send shares a wait loop with another.
  std::vector<u32> checks{0, 0};  // the first mail waited for twice
  checks.insert(checks.end(), each.begin() + 1, each.end());
  EXPECT_EQ(d.sites(dsp::boot_task, dsp::CheckMailToDSP), checks) << "each send's own wait";
  EXPECT_EQ(d.sites(dsp::boot_task, os::DSP_debug_printf), (std::vector<u32>{0, 1, 2, 3, 4, 5}));
}

// ---- The DSP interrupt handler --------------------------------------------------------------

struct HandlerCase {
  const char* what;
  u32 mail;
  u32 n;        // tasks in the list
  u32 curr;     // index of the running task
  int rude;     // index of the rude task, -1 none
  u32 flags;    // the running task's flags
  // The return address identifies the branch, because the same call is made from several places:
  // Resume(80620000) returns to 803363A4 for the rude task and to 80336438 for the only task.
  Lines calls;  // sends, callbacks, exec and remove, with their return addresses
  Lines stores;
};

std::string at(const std::string& call, u32 lr) { return fmt::format("{} @{:08X}", call, lr); }

TEST(DSPHandler, ServesEachMailWithItsCallbacksAndSwitches) {
  const u32 t0 = task(0), t1 = task(1), t2 = task(2);
  const std::string send1 = "DSPSendMailToDSP(CDD10001)", send2 = "DSPSendMailToDSP(CDD10002)";
  const std::string send3 = "DSPSendMailToDSP(CDD10003)";
  // A yield saves the running task, so it gets state 2 and is passed to exec_task; a finished task
  // passes 0 there and is unlinked after the switch. A pending rude task goes first, otherwise the
  // next in the list, and after the last one the first again. With a single task a yield resumes
  // it and a done sends CDD10002. Flag bit 2 turns a yield into a done. The last two cases bound
  // the mail range: one past 0xDCD10004, and one without the sign bit.
  const HandlerCase cases[] = {
      {"started", 0xDCD10000, 2, 0, -1, 1, {at("Init(80620000)", 0x80336328)}, {w32(t0 + kState, 1)}},
      {"resumed", 0xDCD10001, 2, 1, -1, 1, {at("Resume(80620100)", 0x8033634C)}, {w32(t1 + kState, 1)}},
      {"yield, the rude task running",
       0xDCD10002,
       2,
       0,
       0,
       1,
       {at(send3, 0x80336374), at("Resume(80620000)", 0x803363A4)},
       {w32(kRudeTask, 0), w32(kRudePending, 0)}},
      {"yield to a rude task",
       0xDCD10002,
       3,
       0,
       2,
       1,
       {at(send1, 0x803363B4), at("__DSP_exec_task(80620000, 80620200)", 0x803363CC)},
       {w32(t0 + kState, 2), w32(kRudePending, 0), w32(kCurrTask, t2), w32(kRudeTask, 0)}},
      {"yield to the next task",
       0xDCD10002,
       3,
       1,
       -1,
       1,
       {at(send1, 0x80336484), at("__DSP_exec_task(80620100, 80620200)", 0x8033649C)},
       {w32(t1 + kState, 2), w32(kCurrTask, t2)}},
      {"yield of the only task",
       0xDCD10002,
       1,
       0,
       -1,
       1,
       {at(send3, 0x80336414), at("Resume(80620000)", 0x80336438)},
       {}},
      {"yield of the last task to the first",
       0xDCD10002,
       3,
       2,
       -1,
       1,
       {at(send1, 0x80336448), at("__DSP_exec_task(80620200, 80620000)", 0x80336460)},
       {w32(t2 + kState, 2), w32(kCurrTask, t0)}},
      {"done, a rude task follows",
       0xDCD10003,
       3,
       0,
       2,
       1,
       {at("Done(80620000)", 0x803364DC), at(send1, 0x803364E8), at("__DSP_exec_task(0, 80620200)", 0x80336500),
        at("__DSP_remove_task(80620000)", 0x80336508)},
       {w32(kRudePending, 0), w32(kCurrTask, t2), w32(kRudeTask, 0)}},
      {"done, the only task",
       0xDCD10003,
       1,
       0,
       -1,
       1,
       {at("Done(80620000)", 0x80336550), at(send2, 0x8033655C), at("__DSP_remove_task(80620000)", 0x8033657C)},
       {w32(t0 + kState, 3)}},
      {"done, the last task",
       0xDCD10003,
       2,
       1,
       -1,
       1,
       {at("Done(80620100)", 0x80336598), at(send1, 0x803365A4), at("__DSP_exec_task(0, 80620000)", 0x803365C8),
        at("__DSP_remove_task(80620100)", 0x803365D8)},
       {w32(t1 + kState, 3), w32(kCurrTask, t0)}},
      {"done, a next task",
       0xDCD10003,
       3,
       1,
       -1,
       1,
       {at("Done(80620100)", 0x803365F4), at(send1, 0x80336600), at("__DSP_exec_task(0, 80620200)", 0x80336628),
        at("__DSP_remove_task(80620100)", 0x80336640)},
       {w32(t1 + kState, 3), w32(kCurrTask, t2)}},
      {"a yield of a task asked to stop is a done",
       0xDCD10002,
       1,
       0,
       -1,
       3,
       {at("Done(80620000)", 0x80336550), at(send2, 0x8033655C), at("__DSP_remove_task(80620000)", 0x8033657C)},
       {w32(t0 + kState, 3)}},
      {"request", 0xDCD10004, 2, 1, -1, 1, {at("Request(80620100)", 0x8033665C)}, {}},
      {"another mail", 0xDCD10005, 2, 0, -1, 1, {}, {}},
      {"a positive mail", 0x12345678, 2, 0, -1, 1, {}, {}},
  };
  for (const HandlerCase& k : cases) {
    SCOPED_TRACE(k.what);
    Dsp d({"vessark/dsp/dsp_task"});
    d.mail(k.mail);
    // exec_task and remove_task are stubbed, so the stores compared below are the handler's own,
    // such as kCurrTask moving before the switch.
    d.stub(dsp::exec_task, "__DSP_exec_task", 2);
    d.stub(dsp::remove_task, "__DSP_remove_task", 1);
    d.tasks(k.n);
    d.set_u32(task(k.curr) + kFlags, k.flags);
    d.set_u32(kCurrTask, task(k.curr));
    // Flag and task are set together, as AssertTask leaves them; the handler clears both once the
    // request is served.
    d.set_u32(kRudePending, k.rude >= 0 ? 1 : 0);
    d.set_u32(kRudeTask, k.rude >= 0 ? task(u32(k.rude)) : 0);
    // 0x00FF becomes 0x00D7: 0x28 is masked out and 0x80 stays set.
    d.fx.mmio_answers = {0x00FF};
    EXPECT_EQ(d.call(dsp::Handler, {7, kContext}), k.stores);
    EXPECT_EQ(d.fx.mmio_log, (Lines{rd(kDspControl, 2), wr(kDspControl, 2, 0x00D7)}));
    Lines calls;
    const Lines trace = d.trace();
    // trace() has one line per recorded call in the same order, so a running index pairs each text
    // with its return address. The filter leaves out the mailbox polls and the context calls,
    // which are checked separately below.
    std::size_t i = 0;
    for (const testing::StubCall& c : d.fx.calls()) {
      const std::string& name = trace[i++];
      if (name.starts_with("DSPSendMail") || name.starts_with("Init") || name.starts_with("Resume") ||
          name.starts_with("Done") || name.starts_with("Request") || name.starts_with("__DSP_"))
        calls.push_back(at(name, c.lr));
    }
    EXPECT_EQ(calls, k.calls);
    // Each send's wait returns after its own check, the word after the send's.
    u32 send_lr = 0;
    for (const testing::StubCall& c : d.fx.calls()) {
      if (c.target == dsp::SendMailToDSP) send_lr = c.lr;
      if (c.target == dsp::CheckMailToDSP) {
        // The poll is the instruction right after the send: a send returning to 803363B4 has its
        // poll return to 803363B8. A repeated poll jumps back to that same call and so has the
        // same return address.
        EXPECT_EQ(c.lr, send_lr + 4);
      }
    }
    // A nonzero send_lr means that at least one mail was sent, and the busy first answer then
    // costs one extra poll. In cases without a send, such as "started", both counts are 0.
    EXPECT_EQ(d.fx.calls_to(dsp::CheckMailToDSP).size(), d.fx.calls_to(dsp::SendMailToDSP).size() + (send_lr ? 1 : 0))
        << "the first mail waited for twice";
    // The handler builds its own context inside its 744-byte stack frame, 16 bytes up.
    const u32 ctx = testing::kStackTop - 744 + 16;
    Lines contexts;
    for (const testing::StubCall& c : d.fx.calls()) {
      const char* name = c.target == os::OSClearContext ? "OSClearContext" : "OSSetCurrentContext";
      if (c.target == os::OSClearContext || c.target == os::OSSetCurrentContext)
        contexts.push_back(at(fmt::format("{}({:X})", name, c.r[0]), c.lr));
    }
    // Callbacks run with the handler's own context current, so they do not disturb the saved state
    // of the interrupted code. On the way out that context is cleared again before the interrupted
    // one, passed as the second argument, becomes current.
    EXPECT_EQ(contexts, (Lines{at(fmt::format("OSClearContext({:X})", ctx), 0x80336294),
                               at(fmt::format("OSSetCurrentContext({:X})", ctx), 0x8033629C),
                               at(fmt::format("OSClearContext({:X})", ctx), 0x80336664),
                               at(fmt::format("OSSetCurrentContext({:X})", kContext), 0x8033666C)}))
        << "the entry's pair, then the exit's";
    EXPECT_EQ(d.fx.calls_to(dsp::CheckMailFromDSP).size(), 2u) << "waits for the mail";
    EXPECT_EQ(d.r(1), testing::kStackTop);
  }
}

TEST(DSPHandler, AcknowledgesOnlyTheDSPInterrupt) {
  // The handler writes back what it read with 0x28 cleared and 0x80 set: 0x0000 and 0x00A8 both
  // give 0x0080, and 0xFFFF gives 0xFFD7. Zeros in the 0x28 bits leave the other interrupts
  // unacknowledged, and the 0x80 is written even when it was not read as set.
  for (const u32 control : {0x0000u, 0x00A8u, 0xFFFFu}) {
    SCOPED_TRACE(fmt::format("{:#x}", control));
    Dsp d({"vessark/dsp/dsp_task"});
    // Mail 0 matches no case of the handler, so the acknowledgement can be looked at without
    // callbacks or sends.
    d.mail(0);
    d.tasks(1);
    d.set_u32(kCurrTask, task(0));
    d.fx.mmio_answers = {control};
    d.call(dsp::Handler, {7, kContext});
    // Entry 0 of the log is the read and entry 1 the write built from it.
    EXPECT_EQ(d.fx.mmio_log[1], wr(kDspControl, 2, (control & 0xFFD7) | 0x80));
  }
}

}  // namespace
}  // namespace korv::game::sub13
