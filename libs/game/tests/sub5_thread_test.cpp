// Threads of the guest OS: the start-up of the thread records, the scheduler
// lock, the run queue and its bit map, priority order in wait queues, the
// choice of the next thread, the thread operations and the consistency
// checks of all active threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub5_os.h"

namespace korv::game::sub5 {
namespace {

// Runs the guest's thread functions one at a time on memory laid out by hand, then checks the
// returned r3, the changed words and the trace of stubbed calls. Threads builds that memory
// (records, queues, the current thread) and stubs the context, interrupt and mutex functions;
// Checks adds a valid active list and the report functions. Many cases also stub SelectThread, so
// that a thread just queued stays where it can be inspected, and SelectThread has tests of its
// own. State passes between the guest functions through the run queue, its bit map, the hint and
// the lock count, so a test must set these consistently before it calls.
constexpr u32 kOSThreadInit = 0x8034AC04;
constexpr u32 kOSInitThreadQueue = 0x8034AD2C;
constexpr u32 kOSGetCurrentThread = 0x8034AD3C;
constexpr u32 kOSDisableScheduler = 0x8034AD48;
constexpr u32 kOSEnableScheduler = 0x8034AD88;
constexpr u32 kUnsetRun = 0x8034ADC8;
constexpr u32 kOSGetEffectivePriority = 0x8034AE30;
constexpr u32 kSetEffectivePriority = 0x8034AE6C;
constexpr u32 kSelectThread = 0x8034B02C;
constexpr u32 kOSReschedule = 0x8034B22C;
constexpr u32 kOSCreateThread = 0x8034B25C;
constexpr u32 kOSExitThread = 0x8034B37C;
constexpr u32 kOSCancelThread = 0x8034B460;
constexpr u32 kOSResumeThread = 0x8034B61C;
constexpr u32 kOSSuspendThread = 0x8034B8A4;
constexpr u32 kOSSleepThread = 0x8034BA14;
constexpr u32 kOSWakeupThread = 0x8034BB00;
constexpr u32 kCheckThreadQueue = 0x8034BC04;
constexpr u32 kOSCheckActiveThreads = 0x8034BCA0;

// Functions that the thread code calls but that are not under test here; the fixtures replace them
// with stubs that leave a trace line.
constexpr u32 kOSInitContext = 0x80345278;
constexpr u32 kOSClearContext = 0x80345254;
constexpr u32 kOSSetCurrentContext = 0x8034508C;
constexpr u32 kOSGetCurrentContext = 0x803450E8;
constexpr u32 kOSSaveContext = 0x803450F4;
constexpr u32 kOSLoadContext = 0x80345174;
constexpr u32 kOSUnlockAllMutex = 0x80347EDC;
constexpr u32 kOSCheckDeadLock = 0x8034804C;
constexpr u32 kOSCheckMutexes = 0x80348084;
constexpr u32 kOSReport = 0x803456A8;
constexpr u32 kOSVozaz = 0x80345728;

// Scheduler globals. The bit map keeps level 0 in its top bit, so level p is 0x80000000 >> p:
// level 5 is 0x04000000 and level 16 is 0x00008000. A nonzero hint asks for a reschedule, while
// kReschedule holds the count of scheduler locks and a nonzero count stops SelectThread.
constexpr u32 kRunQueue = 0x804A7FB8;
constexpr u32 kRunQueueBits = 0x804D73D8;
constexpr u32 kRunQueueHint = 0x804D73DC;
constexpr u32 kReschedule = 0x804D73E0;
constexpr u32 kDefaultThread = 0x804A83C8;
constexpr u32 kIdleContext = 0x804A86D8;
constexpr u32 kCurrentThread = 0x800000E4;
// Head and tail lie next to each other, so the active list can be initialised like any other
// thread queue, by its address 0x800000DC.
constexpr u32 kActiveHead = 0x800000DC;
constexpr u32 kActiveTail = 0x800000E0;
constexpr u32 kFpuOwner = 0x800000D8;

// Byte offsets in a thread record. State and attributes are halfwords, the rest are words. The run
// queue and the wait queues share kQueue, kNext and kPrev, so a thread can be linked in just one
// of them at a time; the active list has links of its own and is not disturbed by that. kJoin is
// the head of a two-word queue.
constexpr u32 kState = 0x2C8, kAttributes = 0x2CA, kSuspend = 0x2CC, kPriority = 0x2D0, kBase = 0x2D4, kExit = 0x2D8,
              kQueue = 0x2DC, kNext = 0x2E0, kPrev = 0x2E4, kJoin = 0x2E8, kMutex = 0x2F0, kHeldHead = 0x2F4,
              kHeldTail = 0x2F8, kActiveNext = 0x2FC, kActivePrev = 0x300, kStackTop = 0x304, kStackBottom = 0x308;

// Records are 0x400 apart, which leaves room after the last field at 0x308 for the stack marker
// that Checks puts at 0x3F0.
constexpr u32 thread(u32 i) { return 0x80600000 + 0x400 * i; }
// A queue is two words, head then tail, hence 8 bytes per level; valid levels are 0 to 31.
constexpr u32 level(u32 p) { return kRunQueue + 8 * p; }
constexpr u32 kWaitQueue = 0x80680000;

// Each call's site: the index of its bl in the guest listing of the
// function (the steps' order).
std::vector<u32> thread_sites(Os& os, u32 function) {
  std::vector<u32> out;
  // lr holds the address after the bl, so a return address of function + 8 gives index 0 and
  // function + 0x18 gives 4. Gaps in the result show which call sites a path skipped.
  for (const testing::StubCall& c : os.fx.calls()) out.push_back((c.lr - function - 8) / 4);
  return out;
}

// Fixture with the thread code loaded and its outside calls stubbed. The number after a stub's
// name is how many arguments its trace line shows. Functions of the thread unit itself run for
// real unless a test stubs them too.
struct Threads : Os {
  Threads() : Os({"vessark/os/OSThread"}, &guest_code_sub5_thread()) {
    interrupts();
    stub(kOSClearContext, "OSClearContext", 1);
    stub(kOSSetCurrentContext, "OSSetCurrentContext", 1);
    // With 0 in r3 SelectThread carries on from the save to the switch, as the trace of the
    // yielding case shows.
    stub_r3(kOSSaveContext, "OSSaveContext", 1, 0);
    stub(kOSLoadContext, "OSLoadContext", 1);  // comes back: the port goes on after it
    stub(kOSInitContext, "OSInitContext", 3);
    stub(kOSUnlockAllMutex, "__OSUnlockAllMutex", 1);
  }
  // Sets the current thread and the current context to the same address, because a record begins
  // with its context. SelectThread returns at once when the two differ.
  void current(u32 t) {
    fx.set_u32(kCurrentThread, t);
    stub_r3(kOSGetCurrentContext, "OSGetCurrentContext", 0, t);
  }
  // A thread record with the fields a case names.
  void thread_at(u32 t, u16 state, i32 priority, i32 suspend = 0) {
    // States used here: 1 ready, 2 running, 4 waiting, 8 ended, and 0 for a record that is no
    // longer in use.
    fx.set_u16(t + kState, state);
    fx.set_u32(t + kPriority, u32(priority));
    // Current and base priority start equal, so the thread has no inherited priority; a test that
    // needs a difference changes one of them afterwards.
    fx.set_u32(t + kBase, u32(priority));
    fx.set_u32(t + kSuspend, u32(suspend));
  }
  // Threads linked into queue q in the order given.
  void link(u32 q, const std::vector<u32>& ts) {
    // Writes both directions of the links and the owning queue, with 0 at either end. It does not
    // touch the run queue's bit map: a test that links into a level has to set that level's bit
    // itself.
    for (std::size_t i = 0; i < ts.size(); ++i) {
      fx.set_u32(ts[i] + kQueue, q);
      fx.set_u32(ts[i] + kPrev, i ? ts[i - 1] : 0);
      fx.set_u32(ts[i] + kNext, i + 1 < ts.size() ? ts[i + 1] : 0);
    }
    fx.set_u32(q, ts.empty() ? 0 : ts.front());
    fx.set_u32(q + 4, ts.empty() ? 0 : ts.back());
  }
  // The threads of queue q from its head.
  std::vector<u32> members(u32 q) {
    std::vector<u32> out;
    // Follows only the next links, and stops at ten entries so that a list linked into a ring
    // still ends. Back links and the tail need checks of their own.
    for (u32 t = word(q); t != 0 && out.size() < 10; t = word(t + kNext)) out.push_back(t);
    return out;
  }
};

// ---- start-up and the scheduler lock ------------------------------------------------

TEST(OSThreadInit, MakesTheStartUpCodeTheRunningDefaultThread) {
  Threads os;
  // Stubbed to record the order of the calls and to leave the active queue's old words in place,
  // so that the default thread is appended behind an existing tail.
  os.stub(kOSInitThreadQueue, "OSInitThreadQueue", 1);
  // Leftover values, to show that start-up really resets the bit map, the hint and the lock count.
  os.fx.set_u32(kRunQueueBits, 0xFFFFFFFF);
  os.fx.set_u32(kRunQueueHint, 1);
  os.fx.set_u32(kReschedule, 5);
  os.fx.set_u32(kActiveHead, 0x80611111);
  os.fx.set_u32(kActiveTail, 0x80622222);
  os.call(kOSThreadInit);
  const u32 t = kDefaultThread;
  EXPECT_EQ(os.half(t + kState), 2u);
  EXPECT_EQ(os.half(t + kAttributes), 1u);
  EXPECT_EQ(os.word(t + kPriority), 16u);
  EXPECT_EQ(os.word(t + kBase), 16u);
  EXPECT_EQ(os.word(t + kSuspend), 0u);
  EXPECT_EQ(os.word(t + kExit), 0xFFFFFFFFu);
  EXPECT_EQ(os.word(t + kMutex), 0u);
  // The start-up stack spans 0x10000 bytes, and its lowest word carries the marker that
  // OSCheckActiveThreads later tests.
  EXPECT_EQ(os.word(t + kStackTop), 0x804EEC00u);
  EXPECT_EQ(os.word(t + kStackBottom), 0x804DEC00u);
  EXPECT_EQ(os.word(0x804DEC00), 0xDEADBABEu);
  EXPECT_EQ(os.word(kFpuOwner), t);
  EXPECT_EQ(os.word(kCurrentThread), t);
  EXPECT_EQ(os.word(kRunQueueBits), 0u);
  EXPECT_EQ(os.word(kRunQueueHint), 0u);
  EXPECT_EQ(os.word(kReschedule), 0u);
  // The active queue was initialised (a stand-in here) and the default thread
  // appended to its old tail.
  EXPECT_EQ(os.word(kActiveTail), t);
  EXPECT_EQ(os.word(t + kActivePrev), 0x80622222u);
  EXPECT_EQ(os.word(0x80622222 + kActiveNext), t);
  Lines expected{fmt::format("OSInitThreadQueue({:X})", t + kJoin), fmt::format("OSClearContext({:X})", t),
                 fmt::format("OSSetCurrentContext({:X})", t)};
  // All 32 levels are initialised in ascending order, then the active queue. The active queue has
  // to be emptied before the default thread is appended, or the thread would be lost from it
  // again.
  for (u32 p = 0; p < 32; ++p) expected.push_back(fmt::format("OSInitThreadQueue({:X})", level(p)));
  expected.push_back("OSInitThreadQueue(800000DC)");
  expected.push_back(fmt::format("OSClearContext({:X})", kIdleContext));
  EXPECT_EQ(os.trace(), expected);
}

TEST(OSThreadInit, LeavesEmptyLevelsAndTheDefaultThreadAlone) {
  // Here OSInitThreadQueue runs for real: the leftover thread in level 7 must vanish, and the
  // append meets an empty active queue, which makes the default thread both head and tail.
  Threads os;
  os.fx.set_u32(level(7), thread(1));
  os.fx.set_u32(level(7) + 4, thread(1));
  os.call(kOSThreadInit);
  EXPECT_EQ(os.word(level(7)), 0u);
  EXPECT_EQ(os.word(level(7) + 4), 0u);
  EXPECT_EQ(os.word(kActiveHead), kDefaultThread);
  EXPECT_EQ(os.word(kActiveTail), kDefaultThread);
  EXPECT_EQ(os.word(kDefaultThread + kJoin), 0u);
  os.call(kOSGetCurrentThread);
  EXPECT_EQ(os.r(3), kDefaultThread);
}

// Both functions return the count from before the call: the two locks give 0 and 1, the unlock
// gives 2 and leaves 1, so the scheduler is still locked. Each of the three calls disables and
// restores interrupts once, which makes the six trace lines.
TEST(OSDisableScheduler, CountsNestedLocks) {
  Threads os;
  os.call(kOSDisableScheduler);
  EXPECT_EQ(os.r(3), 0u);
  os.call(kOSDisableScheduler);
  EXPECT_EQ(os.r(3), 1u);
  os.call(kOSEnableScheduler);
  EXPECT_EQ(os.r(3), 2u);
  EXPECT_EQ(os.word(kReschedule), 1u);
  EXPECT_EQ(os.trace_of({"OSDisableInterrupts", "OSRestoreInterrupts"}).size(), 6u);
}

// ---- the run queue -----------------------------------------------------------------------

TEST(UnsetRun, ClearsTheLevelBitWithTheLastThread) {
  // In the first case level 5 becomes empty, so 0x84000001 loses 0x04000000 and keeps levels 0 and
  // 31. Priority 32 is what a suspended waiting thread gets; it has no level, so the map must stay
  // as it was although the thread is still unlinked.
  struct Case {
    const char* what;
    i32 priority;
    std::vector<u32> level_threads;
    u32 bits_before, bits_after;
  };
  const Case cases[] = {
      {"the last thread of level 5", 5, {thread(0)}, 0x84000001, 0x80000001},
      {"others remain", 5, {thread(1), thread(0), thread(2)}, 0x04000000, 0x04000000},
      {"priority 32 clears nothing", 32, {thread(0)}, 0xFFFFFFFF, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Threads os;
    os.thread_at(thread(0), 1, c.priority);
    // Priority 32 would address a queue past the last level, so that case borrows level 31. The
    // thread is unlinked through its own queue field, not through a queue worked out from its
    // priority.
    const u32 q = level(std::min<i32>(c.priority, 31));
    os.link(q, c.level_threads);
    os.fx.set_u32(kRunQueueBits, c.bits_before);
    os.call(kUnsetRun, {thread(0)});
    EXPECT_EQ(os.word(kRunQueueBits), c.bits_after);
    EXPECT_EQ(os.word(thread(0) + kQueue), 0u);
    std::vector<u32> rest = c.level_threads;
    // Each case must list thread(0), since erasing the end iterator is undefined.
    rest.erase(std::find(rest.begin(), rest.end(), thread(0)));
    EXPECT_EQ(os.members(q), rest);
    if (!rest.empty()) {
      EXPECT_EQ(os.word(q + 4), rest.back());
      // Matters when thread(0) was the head: the new head must not point back to it.
      EXPECT_EQ(os.word(rest.front() + kPrev), 0u);
    }
  }
}

TEST(OSGetEffectivePriority, TakesTheBestWaiterOfEveryHeldMutex) {
  Threads os;
  os.thread_at(thread(0), 2, 20);
  const u32 m1 = 0x80670000, m2 = 0x80670040;
  // The thread holds m1, and the word at m1 + 0x10 leads to m2. The first word of a mutex is the
  // head of its wait queue, where the best waiter stands.
  os.fx.set_u32(thread(0) + kHeldHead, m1);
  os.fx.set_u32(m1 + 0x10, m2);
  os.fx.set_u32(m1, thread(1));
  os.fx.set_u32(m2, thread(2));
  os.thread_at(thread(1), 4, 12);
  os.thread_at(thread(2), 4, 9);
  os.call(kOSGetEffectivePriority, {thread(0)});
  // The lowest number wins: of base 20 and the waiters' 12 and 9 it is 9. Once the base is 3, the
  // base itself is best. Only kBase is changed for that, so the result starts from the base and
  // not from the current priority.
  EXPECT_EQ(os.r(3), 9u);
  os.fx.set_u32(thread(0) + kBase, 3);
  os.call(kOSGetEffectivePriority, {thread(0)});
  EXPECT_EQ(os.r(3), 3u);
}

TEST(SetEffectivePriority, ActsByTheThreadsState) {
  {
    SCOPED_TRACE("waiting: re-inserted by priority; the mutex owner is next");
    Threads os;
    os.thread_at(thread(0), 4, 10);
    os.thread_at(thread(1), 4, 5);
    os.thread_at(thread(2), 4, 7);
    // The queue is in order 5, 7, 10. With its new priority 6 thread(0) belongs between the first
    // two, so it has to be unlinked and inserted again; changing the number in place would break
    // the order.
    os.link(kWaitQueue, {thread(1), thread(2), thread(0)});
    const u32 m = 0x80670000;
    os.fx.set_u32(thread(0) + kMutex, m);
    os.fx.set_u32(m + 8, thread(5));
    os.call(kSetEffectivePriority, {thread(0), 6});
    // The word at m + 8 is the mutex owner. Returning it lets the caller carry the new priority on
    // to the thread that the waiter depends on; 0, as in the other states, ends that chain.
    EXPECT_EQ(os.r(3), thread(5));
    EXPECT_EQ(os.word(thread(0) + kPriority), 6u);
    EXPECT_EQ(os.members(kWaitQueue), (std::vector<u32>{thread(1), thread(0), thread(2)}));
  }
  {
    SCOPED_TRACE("running: only the hint");
    Threads os;
    os.thread_at(thread(0), 2, 10);
    os.call(kSetEffectivePriority, {thread(0), 3});
    EXPECT_EQ(os.r(3), 0u);
    // A running thread is in no queue, so there is nothing to move. The hint makes a later
    // reschedule compare it with the ready threads again.
    EXPECT_EQ(os.word(kRunQueueHint), 1u);
    EXPECT_EQ(os.word(thread(0) + kPriority), 3u);
  }
  {
    SCOPED_TRACE("ready: moved to its new level");
    Threads os;
    os.thread_at(thread(0), 1, 10);
    os.link(level(10), {thread(0)});
    // Level 10 is 0x00200000. The move empties it and fills level 4, so just 0x08000000 remains.
    os.fx.set_u32(kRunQueueBits, 0x00200000);
    os.call(kSetEffectivePriority, {thread(0), 4});
    EXPECT_EQ(os.r(3), 0u);
    EXPECT_EQ(os.word(kRunQueueBits), 0x08000000u);
    EXPECT_EQ(os.members(level(4)), (std::vector<u32>{thread(0)}));
    EXPECT_EQ(os.word(thread(0) + kQueue), level(4));
    EXPECT_EQ(os.word(kRunQueueHint), 1u);
  }
  {
    SCOPED_TRACE("ended: nothing");
    Threads os;
    os.thread_at(thread(0), 8, 10);
    EXPECT_TRUE(os.call(kSetEffectivePriority, {thread(0), 4}).empty());
    EXPECT_EQ(os.r(3), 0u);
  }
}

// ---- SelectThread ---------------------------------------------------------------------------

TEST(SelectThread, DoesNothingWhileTheSchedulerIsLockedOrOnAnotherContext) {
  Threads os;
  os.fx.set_u32(kReschedule, 1);
  EXPECT_TRUE(os.call(kSelectThread, {1}).empty());
  EXPECT_EQ(os.r(3), 0u);
  // The lock count is tested first, before the current context is even asked for. Asking to yield,
  // with argument 1, does not override the lock or the context test.
  EXPECT_TRUE(os.trace().empty());

  Threads other;
  other.fx.set_u32(kCurrentThread, thread(0));
  other.stub_r3(kOSGetCurrentContext, "OSGetCurrentContext", 0, 0x80690000);
  EXPECT_TRUE(other.call(kSelectThread, {1}).empty());
  EXPECT_EQ(other.r(3), 0u);
  EXPECT_EQ(other.trace(), (Lines{"OSGetCurrentContext()"}));
}

TEST(SelectThread, KeepsTheRunningThreadUnlessABetterOneIsReadyOrItYields) {
  Threads os;
  os.current(thread(0));
  os.thread_at(thread(0), 2, 16);
  os.thread_at(thread(1), 1, 16);
  // Both threads have priority 16. With argument 0 a ready thread must be strictly better to take
  // over, so an equal one leaves the running thread in place.
  os.link(level(16), {thread(1)});
  os.fx.set_u32(kRunQueueBits, 0x00008000);
  EXPECT_TRUE(os.call(kSelectThread, {0}).empty());
  EXPECT_EQ(os.r(3), 0u);
  EXPECT_EQ(os.trace(), (Lines{"OSGetCurrentContext()"}));

  // Yielding: the running thread goes behind the ready one of its level,
  // which is switched to.
  os.clear_trace();
  // Set so that the check below can show that the switch clears it.
  os.fx.set_u32(kRunQueueHint, 1);
  os.call(kSelectThread, {1});
  EXPECT_EQ(os.r(3), thread(1));
  EXPECT_EQ(os.half(thread(0) + kState), 1u);
  EXPECT_EQ(os.half(thread(1) + kState), 2u);
  EXPECT_EQ(os.members(level(16)), (std::vector<u32>{thread(0)}));
  EXPECT_EQ(os.word(thread(1) + kQueue), 0u);
  EXPECT_EQ(os.word(kCurrentThread), thread(1));
  EXPECT_EQ(os.word(kRunQueueHint), 0u);
  // Level 16 keeps its bit: thread(1) leaves the level but thread(0) has just joined it.
  EXPECT_EQ(os.word(kRunQueueBits), 0x00008000u);
  EXPECT_EQ(os.trace(), (Lines{"OSGetCurrentContext()", fmt::format("OSSaveContext({:X})", thread(0)),
                               fmt::format("OSSetCurrentContext({:X})", thread(1)),
                               fmt::format("OSLoadContext({:X})", thread(1))}));
}

TEST(SelectThread, ABetterReadyThreadTakesOverAndItsLevelEmpties) {
  Threads os;
  os.current(thread(0));
  os.thread_at(thread(0), 2, 16);
  os.thread_at(thread(1), 1, 3);
  os.link(level(3), {thread(1)});
  os.fx.set_u32(kRunQueueBits, 0x10000000);
  // A context saved on exception entry is not saved again.
  os.fx.set_u16(thread(0) + 0x1A2, 0x0002);
  os.call(kSelectThread, {0});
  EXPECT_EQ(os.r(3), thread(1));
  // Level 3 lost its only thread and its bit 0x10000000; level 16 gained the thread that was
  // displaced and with it 0x00008000.
  EXPECT_EQ(os.word(kRunQueueBits), 0x00008000u);
  EXPECT_EQ(os.members(level(16)), (std::vector<u32>{thread(0)}));
  EXPECT_TRUE(os.trace_of({"OSSaveContext"}).empty());
}

TEST(SelectThread, WithNothingReadyWaitsOnTheIdleContextUntilAThreadIs) {
  Threads os;
  os.current(0);
  os.thread_at(thread(1), 1, 5);
  // Plays the interrupt that readies a thread. Nothing else in this test sets the bit map, so
  // without it the wait would have nothing to end it. The bit and the link must come together, as
  // SelectThread finds the level by its bit and then takes that level's head.
  os.stub(kOSEnableInterrupts, "OSEnableInterrupts", 0, [&os](rt::Cpu&) {
    os.link(level(5), {thread(1)});
    os.fx.set_u32(kRunQueueBits, 0x04000000);
  });
  os.call(kSelectThread, {0});
  EXPECT_EQ(os.r(3), thread(1));
  EXPECT_EQ(os.trace(),
            (Lines{"OSGetCurrentContext()", fmt::format("OSSetCurrentContext({:X})", kIdleContext),
                   "OSEnableInterrupts()", "OSDisableInterrupts()", fmt::format("OSClearContext({:X})", kIdleContext),
                   fmt::format("OSSetCurrentContext({:X})", thread(1)), fmt::format("OSLoadContext({:X})", thread(1))}));
  // The sites tell the two OSSetCurrentContext calls apart, 2 for the idle context and 6 for the
  // thread. Index 1 is absent, and so is OSSaveContext: there was no current thread to save.
  EXPECT_EQ(thread_sites(os, kSelectThread), (std::vector<u32>{0, 2, 3, 4, 5, 6, 7}))
      << "the idle context's, then the chosen thread's";
  EXPECT_EQ(os.word(kCurrentThread), thread(1));
  EXPECT_EQ(os.word(kRunQueueBits), 0u);
}

// ---- the thread operations -----------------------------------------------------------------

TEST(OSCreateThread, RefusesPrioritiesAbove31) {
  // The highest valid value and the first invalid one are 31 and 32; 0xFFFFFFFF is -1 when read as
  // signed and must be refused as well. The refusal comes before any call, so interrupts are not
  // touched either.
  for (u32 priority : {32u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(priority);
    Threads os;
    EXPECT_TRUE(os.call(kOSCreateThread, {thread(0), 0x80100000, 0x1234, 0x80680000, 0x1000, priority, 0}).empty());
    EXPECT_EQ(os.r(3), 0u);
    EXPECT_TRUE(os.trace().empty());
  }
}

TEST(OSCreateThread, PreparesASuspendedReadyThread) {
  Threads os;
  // Another thread at the tail makes the append write that thread's next link as well as the new
  // thread's previous one.
  os.fx.set_u32(kActiveTail, thread(7));
  // Not a multiple of 8: the initial stack pointer is rounded down to 0x80680000 and then lowered
  // by 8 to 0x8067FFF8, where two zero words are written. The record keeps the unrounded top, and
  // the bottom is counted from that, giving 0x8067F004.
  const u32 top = 0x80680004;  // 8k + 4
  os.call(kOSCreateThread, {thread(0), 0x80100000, 0x1234, top, 0x1000, 31, 0xFFFF});
  EXPECT_EQ(os.r(3), 1u);
  const u32 t = thread(0);
  EXPECT_EQ(os.half(t + kState), 1u);
  // Of the attributes 0xFFFF passed in, only the lowest bit is kept.
  EXPECT_EQ(os.half(t + kAttributes), 1u);
  EXPECT_EQ(os.word(t + kPriority), 31u);
  EXPECT_EQ(os.word(t + kBase), 31u);
  // The count starts at 1, so the new thread cannot run before it is resumed once.
  EXPECT_EQ(os.word(t + kSuspend), 1u);
  EXPECT_EQ(os.word(t + kExit), 0xFFFFFFFFu);
  EXPECT_EQ(os.word(t + 0x84), 0x8034B37Cu);  // a return from the entry exits
  // The register area starts the record with four bytes each, so 0x0C is r3, the entry function's
  // first argument.
  EXPECT_EQ(os.word(t + 0x0C), 0x1234u);
  EXPECT_EQ(os.word(t + kStackTop), top);
  EXPECT_EQ(os.word(t + kStackBottom), top - 0x1000);
  EXPECT_EQ(os.word(top - 0x1000), 0xDEADBABEu);
  EXPECT_EQ(os.word(0x80680000 - 8), 0u);
  EXPECT_EQ(os.word(0x80680000 - 4), 0u);
  EXPECT_EQ(os.word(kActiveTail), t);
  EXPECT_EQ(os.word(thread(7) + kActiveNext), t);
  EXPECT_EQ(os.word(t + kActivePrev), thread(7));
  EXPECT_EQ(os.trace(), (Lines{fmt::format("OSInitContext({:X}, 80100000, {:X})", t, 0x80680000 - 8),
                               "OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
}

// The result is the count before the call, and a count of 0 is not taken below 0. Only the step
// from 1 to 0 queues the ready thread at level 12, bit 0x00080000, and reschedules.
TEST(OSResumeThread, OnlyTheStepToZeroMakesTheThreadRunnable) {
  struct Case {
    const char* what;
    i32 count;
    u16 state;
    u32 result, count_after;
    bool in_run_queue;
  };
  const Case cases[] = {
      {"count 0 stays 0", 0, 1, 0, 0, false},
      {"count 2 leaves 1", 2, 1, 2, 1, false},
      {"count 1 of a ready thread", 1, 1, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Threads os;
    // Were the real one to run, it could take the thread out of the run queue again before the
    // checks.
    os.stub_r3(kSelectThread, "SelectThread", 1, 0);
    os.thread_at(thread(0), c.state, 12, c.count);
    os.call(kOSResumeThread, {thread(0)});
    EXPECT_EQ(os.r(3), c.result);
    EXPECT_EQ(os.word(thread(0) + kSuspend), c.count_after);
    EXPECT_EQ(os.members(level(12)), c.in_run_queue ? std::vector<u32>{thread(0)} : std::vector<u32>{});
    EXPECT_EQ(os.word(kRunQueueBits), c.in_run_queue ? 0x00080000u : 0u);
    EXPECT_EQ(os.trace_of({"SelectThread"}), c.in_run_queue ? Lines{"SelectThread(0)"} : Lines{});
  }
}

// Returns the count before the call and always adds one. Only the step from 0 changes the thread:
// a running one becomes ready, and a waiting one gets priority 32, below every valid level, so
// that it no longer stands ahead of threads able to run.
TEST(OSSuspendThread, OnlyTheStepFromZeroTakesTheThreadOut) {
  struct Case {
    const char* what;
    i32 count;
    u16 state;
    u32 priority_after;
    u16 state_after;
  };
  const Case cases[] = {
      {"running: ready, the hint set", 0, 2, 12, 1},
      {"waiting: priority 32, at the tail", 0, 4, 32, 4},
      {"already suspended: nothing", 3, 4, 12, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Threads os;
    os.stub_r3(kSelectThread, "SelectThread", 1, 0);
    os.thread_at(thread(0), c.state, 12, c.count);
    if (c.state == 4) {
      os.thread_at(thread(1), 4, 20);
      // Priority 12 stands ahead of 20 at first; after the suspension it is 32 and the order turns
      // round.
      os.link(kWaitQueue, {thread(0), thread(1)});
    }
    os.call(kOSSuspendThread, {thread(0)});
    EXPECT_EQ(os.r(3), u32(c.count));
    EXPECT_EQ(os.word(thread(0) + kSuspend), u32(c.count + 1));
    EXPECT_EQ(os.word(thread(0) + kPriority), c.priority_after);
    EXPECT_EQ(os.half(thread(0) + kState), c.state_after);
    if (c.state == 4 && c.count == 0) {
      EXPECT_EQ(os.members(kWaitQueue), (std::vector<u32>{thread(1), thread(0)}));
    }
    // Only the running thread's step sets the hint that the reschedule reads.
    EXPECT_EQ(os.trace_of({"SelectThread"}), c.count == 0 && c.state == 2 ? Lines{"SelectThread(0)"} : Lines{});
  }
}

TEST(OSSleepThread, WaitsInPriorityOrderAndWakeupReadiesInThatOrder) {
  Threads os;
  os.stub_r3(kSelectThread, "SelectThread", 1, 0);
  const u32 ts[] = {thread(0), thread(1), thread(2)};
  const i32 priorities[] = {10, 5, 10};
  for (u32 i = 0; i < 3; ++i) {
    os.thread_at(ts[i], 2, priorities[i]);
    // The stubbed SelectThread never switches, so each round names the sleeping thread by hand.
    os.fx.set_u32(kCurrentThread, ts[i]);
    os.call(kOSSleepThread, {kWaitQueue});
    EXPECT_EQ(os.half(ts[i] + kState), 4u);
    EXPECT_EQ(os.word(ts[i] + kQueue), kWaitQueue);
  }
  // Threads of equal priority keep their order of arrival: 5 goes to the front, and the later 10
  // goes behind the earlier one.
  EXPECT_EQ(os.members(kWaitQueue), (std::vector<u32>{thread(1), thread(0), thread(2)}));
  EXPECT_EQ(os.trace_of({"SelectThread"}), Lines(3, "SelectThread(0)"));
  os.clear_trace();
  // Clears what the sleeps left, so that the reschedule seen below is due to the wake-up itself.
  os.fx.set_u32(kRunQueueHint, 0);
  os.call(kOSWakeupThread, {kWaitQueue});
  EXPECT_EQ(os.word(kWaitQueue), 0u);
  EXPECT_EQ(os.members(level(10)), (std::vector<u32>{thread(0), thread(2)}));
  EXPECT_EQ(os.members(level(5)), (std::vector<u32>{thread(1)}));
  for (u32 t : ts) EXPECT_EQ(os.half(t + kState), 1u);
  // Levels 5 and 10 together, 0x04000000 | 0x00200000. The whole queue is woken, yet there is only
  // one reschedule, after the last thread.
  EXPECT_EQ(os.word(kRunQueueBits), 0x04200000u);
  EXPECT_EQ(os.trace_of({"SelectThread"}), (Lines{"SelectThread(0)"}));
}

TEST(OSWakeupThread, AnEmptyQueueReschedulesOnlyOnAnEarlierHint) {
  for (u32 hint : {0u, 1u}) {
    SCOPED_TRACE(hint);
    Threads os;
    os.stub_r3(kSelectThread, "SelectThread", 1, 0);
    os.fx.set_u32(kRunQueueHint, hint);
    os.call(kOSWakeupThread, {kWaitQueue});
    EXPECT_EQ(os.trace_of({"SelectThread"}), hint ? Lines{"SelectThread(0)"} : Lines{});
  }
  // A woken thread that is suspended stays out of the run queue.
  Threads os;
  os.stub_r3(kSelectThread, "SelectThread", 1, 0);
  os.thread_at(thread(0), 4, 8, 1);
  os.link(kWaitQueue, {thread(0)});
  os.call(kOSWakeupThread, {kWaitQueue});
  EXPECT_EQ(os.half(thread(0) + kState), 1u);
  EXPECT_EQ(os.word(kRunQueueBits), 0u);
  // The queue field still names the wait queue after the wake-up, so for a suspended thread that
  // field does not show that it is linked anywhere.
  EXPECT_EQ(os.word(thread(0) + kQueue), kWaitQueue);
}

TEST(OSExitThread, EndsTheCurrentThread) {
  // Attribute bit 0 decides what remains. When set, the record is freed: state 0, off the active
  // list, the exit value not stored. When clear, the thread stays listed in state 8 and keeps 0x77
  // for a thread that joins it.
  for (u16 attributes : {u16(0), u16(1)}) {
    SCOPED_TRACE(attributes);
    Threads os;
    os.stub_r3(kSelectThread, "SelectThread", 1, 0);
    os.stub(kOSWakeupThread, "OSWakeupThread", 1);
    os.thread_at(thread(1), 2, 16);
    os.fx.set_u16(thread(1) + kAttributes, attributes);
    os.fx.set_u32(thread(1) + kExit, 0xFFFFFFFF);
    os.fx.set_u32(kCurrentThread, thread(1));
    // Active queue 0, 1, 2.
    os.fx.set_u32(kActiveHead, thread(0));
    os.fx.set_u32(kActiveTail, thread(2));
    os.fx.set_u32(thread(0) + kActiveNext, thread(1));
    os.fx.set_u32(thread(1) + kActivePrev, thread(0));
    os.fx.set_u32(thread(1) + kActiveNext, thread(2));
    os.fx.set_u32(thread(2) + kActivePrev, thread(1));
    os.call(kOSExitThread, {0x77});
    if (attributes) {
      EXPECT_EQ(os.half(thread(1) + kState), 0u);
      EXPECT_EQ(os.word(thread(1) + kExit), 0xFFFFFFFFu);
      EXPECT_EQ(os.word(thread(0) + kActiveNext), thread(2));
      EXPECT_EQ(os.word(thread(2) + kActivePrev), thread(0));
    } else {
      EXPECT_EQ(os.half(thread(1) + kState), 8u);
      EXPECT_EQ(os.word(thread(1) + kExit), 0x77u);
      EXPECT_EQ(os.word(thread(0) + kActiveNext), thread(1));
    }
    // The mutexes are released and the joining threads woken before the reschedule, because a
    // thread that has ended does not come back from it. Here the stub returns, so the final
    // restore is reached too.
    EXPECT_EQ(os.trace(), (Lines{"OSDisableInterrupts()", fmt::format("OSClearContext({:X})", thread(1)),
                                 fmt::format("__OSUnlockAllMutex({:X})", thread(1)),
                                 fmt::format("OSWakeupThread({:X})", thread(1) + kJoin), "SelectThread(0)",
                                 "OSRestoreInterrupts(1)"}));
  }
}

TEST(OSCancelThread, AnEndedThreadIsLeftAlone) {
  Threads os;
  os.thread_at(thread(0), 8, 16);
  EXPECT_TRUE(os.call(kOSCancelThread, {thread(0)}).empty());
  EXPECT_EQ(os.trace(), (Lines{"OSDisableInterrupts()", "OSRestoreInterrupts(1)"}));
  // Index 4 is a restore of its own for the early exit; the full path in the second half restores
  // at index 9.
  EXPECT_EQ(thread_sites(os, kOSCancelThread), (std::vector<u32>{0, 4})) << "the early return's";

  Threads ready;
  ready.stub_r3(kSelectThread, "SelectThread", 1, 0);
  ready.stub(kOSWakeupThread, "OSWakeupThread", 1);
  ready.thread_at(thread(0), 1, 16);
  ready.link(level(16), {thread(0)});
  ready.fx.set_u32(kRunQueueBits, 0x00008000);
  ready.call(kOSCancelThread, {thread(0)});
  EXPECT_EQ(ready.half(thread(0) + kState), 8u);
  EXPECT_EQ(ready.word(kRunQueueBits), 0u);
  EXPECT_EQ(ready.trace_of({"OSClearContext", "__OSUnlockAllMutex", "OSWakeupThread"}),
            (Lines{fmt::format("OSClearContext({:X})", thread(0)), fmt::format("__OSUnlockAllMutex({:X})", thread(0)),
                   fmt::format("OSWakeupThread({:X})", thread(0) + kJoin)}));
  // Removing a ready thread does not set the hint, so index 8 is skipped and the running thread
  // keeps the processor.
  EXPECT_EQ(thread_sites(ready, kOSCancelThread), (std::vector<u32>{0, 5, 6, 7, 9}))
      << "no hint, no reschedule: the last step's restore";
}

// ---- consistency checks -----------------------------------------------------------------------

TEST(CheckThreadQueue, TestsEveryLinkBothWays) {
  Threads os;
  os.call(kCheckThreadQueue, {kWaitQueue});
  EXPECT_EQ(os.r(3), 1u);  // empty
  os.link(kWaitQueue, {thread(0), thread(1), thread(2)});
  os.call(kCheckThreadQueue, {kWaitQueue});
  EXPECT_EQ(os.r(3), 1u);
  // The next links are still right and only the back link is wrong; it should name thread(1). A
  // check that walked forward alone would miss it.
  os.fx.set_u32(thread(2) + kPrev, thread(0));
  os.call(kCheckThreadQueue, {kWaitQueue});
  EXPECT_EQ(os.r(3), 0u);
  os.link(kWaitQueue, {thread(0), thread(1)});
  // The head must have no predecessor, even when every other link is right.
  os.fx.set_u32(thread(0) + kPrev, thread(5));
  os.call(kCheckThreadQueue, {kWaitQueue});
  EXPECT_EQ(os.r(3), 0u);
}

// Fixture for the consistency checks. Its defaults describe healthy mutexes (1) and no deadlock
// (0), so a report can only come from what a test spoils. The report stubs return, which lets the
// walk carry on after a failure.
struct Checks : Threads {
  Checks() {
    stub_r3(kOSCheckMutexes, "__OSCheckMutexes", 1, 1);
    stub_r3(kOSCheckDeadLock, "__OSCheckDeadLock", 1, 0);
    stub(kOSReport, "OSReport", 3);
    stub(kOSVozaz, "OSVozaz", 3);
  }
  // Active threads in the order given, each with a good stack marker.
  void active(const std::vector<u32>& ts) {
    // The list must not be empty, since its front and back are read without a test.
    fx.set_u32(kActiveHead, ts.front());
    fx.set_u32(kActiveTail, ts.back());
    for (std::size_t i = 0; i < ts.size(); ++i) {
      fx.set_u32(ts[i] + kActivePrev, i ? ts[i - 1] : 0);
      fx.set_u32(ts[i] + kActiveNext, i + 1 < ts.size() ? ts[i + 1] : 0);
      fx.set_u32(ts[i] + kStackBottom, ts[i] + 0x3F0);
      fx.set_u32(ts[i] + 0x3F0, 0xDEADBABE);
    }
  }
};

TEST(OSCheckActiveThreads, ACleanStateReportsNothingAndCountsTheThreads) {
  Checks os;
  // Stubbed so that each queue tested leaves a trace line: the 32 levels first, then the join
  // queue of every active thread.
  os.stub_r3(kCheckThreadQueue, "CheckThreadQueue", 1, 1);
  os.thread_at(thread(0), 2, 16);
  os.active({thread(0)});
  os.call(kOSCheckActiveThreads);
  EXPECT_EQ(os.r(3), 1u);
  Lines expected{"OSDisableInterrupts()"};
  for (u32 p = 0; p < 32; ++p) expected.push_back(fmt::format("CheckThreadQueue({:X})", level(p)));
  expected.push_back(fmt::format("CheckThreadQueue({:X})", thread(0) + kJoin));
  expected.push_back(fmt::format("__OSCheckMutexes({:X})", thread(0)));
  expected.push_back("OSRestoreInterrupts(1)");
  EXPECT_EQ(os.trace(), expected);

  // A created, never resumed thread (ready, count 1) and a waiting one.
  Checks three;
  three.thread_at(thread(0), 2, 16);
  three.thread_at(thread(1), 1, 20, 1);
  three.thread_at(thread(2), 4, 7);
  // The waiting thread has to be really linked, because the real CheckThreadQueue runs here. It is
  // also the only one of the three that is tested for a deadlock.
  three.link(kWaitQueue, {thread(2)});
  three.active({thread(0), thread(1), thread(2)});
  three.call(kOSCheckActiveThreads);
  EXPECT_EQ(three.r(3), 3u);
  EXPECT_TRUE(three.trace_of({"OSReport", "OSVozaz"}).empty());
  EXPECT_EQ(three.trace_of({"__OSCheckDeadLock"}), (Lines{fmt::format("__OSCheckDeadLock({:X})", thread(2))}));
}

TEST(OSCheckActiveThreads, AFailedCheckIsReportedWithItsLine) {
  struct Case {
    const char* what;
    std::function<void(Checks&)> scene;
    u32 format, r4, r5;
    bool line;  // the report passes the line; otherwise state and thread
  };
  // Each scene spoils one thing in a state with a single running thread of priority 16. For
  // example, base 3 makes the effective priority 3 while the record still says 16, and 0x80000000
  // claims a thread in level 0 whose head is 0.
  const std::vector<Case> cases{
      {"a level's bit set, its head 0", [](Checks& os) { os.fx.set_u32(kRunQueueBits, 0x80000000); }, 0x80402420, 1382,
       0, true},
      {"a level's bit clear, its tail set", [](Checks& os) { os.fx.set_u32(level(31) + 4, thread(3)); }, 0x8040248C,
       1387, 0, true},
      {"a spoilt stack marker", [](Checks& os) { os.fx.set_u32(thread(0) + 0x3F0, 0xDEADBABF); }, 0x8040272C, 1409, 0,
       true},
      {"priority 33", [](Checks& os) { os.fx.set_u32(thread(0) + kPriority, 33); }, 0x80402780, 1412, 0, true},
      {"a running thread with a queue", [](Checks& os) { os.fx.set_u32(thread(0) + kQueue, kWaitQueue); }, 0x804029C4,
       1427, 0, true},
      {"a running thread below its effective priority", [](Checks& os) { os.fx.set_u32(thread(0) + kBase, 3); },
       0x80402924, 1428, 0, true},
      {"state 3", [](Checks& os) { os.fx.set_u16(thread(0) + kState, 3); }, 0x80402BA8, 3, thread(0), false},
      {"a mutex inconsistency", [](Checks& os) { os.stub_r3(kOSCheckMutexes, "__OSCheckMutexes", 1, 0); }, 0x80402BF0,
       1457, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Checks os;
    os.thread_at(thread(0), 2, 16);
    os.active({thread(0)});
    // Runs after the valid setup so that its change is the last one; the mutex scene replaces the
    // fixture's stub in the same way.
    c.scene(os);
    os.call(kOSCheckActiveThreads);
    const Lines reports = os.trace_of({"OSReport", "OSVozaz"});
    // One spoilt word may fail further checks later in the walk, so more reports are allowed and
    // only the first two are compared.
    ASSERT_GE(reports.size(), 2u);
    if (c.line) {
      // Compares only up to the line number, as in 566 for 1382. The stub traces three arguments,
      // but this kind of report passes nothing meaningful in the third.
      EXPECT_EQ(reports[0].substr(0, fmt::format("OSReport({:X}, {:X}", c.format, c.r4).size()),
                fmt::format("OSReport({:X}, {:X}", c.format, c.r4));
      EXPECT_EQ(reports[1], fmt::format("OSVozaz(80402480, {:X}, 8040277C)", c.r4));
    } else {
      EXPECT_EQ(reports[0], fmt::format("OSReport({:X}, {:X}, {:X})", c.format, c.r4, c.r5));
      // This report spends its arguments on the state and the thread, so the line appears only
      // here: 5AC is 1452.
      EXPECT_EQ(reports[1], "OSVozaz(80402480, 5AC, 8040277C)");
    }
    // OSReport takes a variable number of arguments, and on PowerPC the caller signals whether any
    // of them are in floating-point registers; here none are.
    EXPECT_FALSE(os.fx.calls_to(kOSReport).at(0).float_args());
    EXPECT_EQ(os.r(3), 1u);  // the vozaz came back: the walk went on
  }
}

}  // namespace
}  // namespace korv::game::sub5
