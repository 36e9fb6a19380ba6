// The mutex checks and the release of a dying thread's mutexes, the start-up
// hooks (hardware set-up, the cache-flush loop, the constructor walk, the exit)
// and the audio-system stop of the guest OS.
#include <gtest/gtest.h>

#include <functional>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub5_os.h"
#include "testing/fatal_text.h"

namespace korv::game::sub5 {
namespace {

constexpr u32 kOSUnlockAllMutex = 0x80347EDC;
constexpr u32 kOSCheckMutex = 0x80347F4C;
constexpr u32 kOSCheckDeadLock = 0x8034804C;
constexpr u32 kOSCheckMutexes = 0x80348084;
constexpr u32 kOSWakeupThread = 0x8034BB00;
constexpr u32 kInitHardware = 0x8000541C;
constexpr u32 kFlushCache = 0x8000543C;
constexpr u32 kInitUser = 0x8034CABC;
constexpr u32 kInitCpp = 0x8034CADC;
constexpr u32 kExitProcess = 0x8034CB30;
constexpr u32 kOSStopAudioSystem = 0x803446F0;
constexpr u32 kOSPSInit = 0x803436D4;
constexpr u32 kOSCacheInit = 0x80344D3C;
constexpr u32 kOSGetTick = 0x8034C408;
constexpr u32 kCtors = 0x803B7240;

// OSThread and OSMutex fields.
constexpr u32 kTState = 712, kTPriority = 720, kTNext = 736, kTPrev = 740, kTMutex = 752, kTHeld = 756,
              kTHeldTail = 760;
// kMHead and kMTail hold the queue of waiting threads, which are linked through kTNext and kTPrev.
// kMNext and kMPrev instead link the mutexes one thread holds, with the ends in that thread's
// kTHeld and kTHeldTail.
constexpr u32 kMHead = 0, kMTail = 4, kMOwner = 8, kMCount = 12, kMNext = 16, kMPrev = 20;

// The 0x400 step clears the highest thread offset used (760), so neighbours do not overlap. Index
// 64 would reach mutex(0).
constexpr u32 thread(u32 i) { return 0x80610000 + 0x400 * i; }
constexpr u32 mutex(u32 i) { return 0x80620000 + 0x40 * i; }

struct Mutexes : Os {
  Mutexes() : Os({"vessark/os/OSMutex"}, &guest_code_sub5_mutex()) {}
  // A waiting queue of threads in the order given, with their priorities.
  void queue(u32 m, const std::vector<std::pair<u32, i32>>& waiters) {
    for (std::size_t i = 0; i < waiters.size(); ++i) {
      const u32 t = waiters[i].first;
      // State 4 is what the check accepts for a queued thread; a case below overwrites it with 1
      // and expects a failure.
      fx.set_u16(t + kTState, 4);
      fx.set_u32(t + kTPriority, u32(waiters[i].second));
      // The outer links of the queue are 0: the first thread has no previous one and the last no
      // next one. The spoiled cases break exactly these rules.
      fx.set_u32(t + kTPrev, i ? waiters[i - 1].first : 0);
      fx.set_u32(t + kTNext, i + 1 < waiters.size() ? waiters[i + 1].first : 0);
    }
    fx.set_u32(m + kMHead, waiters.empty() ? 0 : waiters.front().first);
    fx.set_u32(m + kMTail, waiters.empty() ? 0 : waiters.back().first);
  }
};

TEST(OSCheckMutex, TheQueueLinksOrderAndTheCount) {
  struct Case {
    const char* what;
    std::vector<std::pair<u32, i32>> waiters;
    u32 owner;
    i32 count;
    u32 result;
    // Runs after the queue, owner and count are in place, so it damages one field of an otherwise
    // valid mutex. A nullptr leaves the mutex as built.
    std::function<void(Mutexes&)> spoil;
  };
  const std::vector<Case> cases{
      {"free, count 0, empty", {}, 0, 0, 1, nullptr},
      {"free with a count", {}, 0, 1, 0, nullptr},
      {"owned with count 0", {}, thread(9), 0, 0, nullptr},
      {"owned, count 2", {}, thread(9), 2, 1, nullptr},
      {"owned, a negative count", {}, thread(9), -1, 0, nullptr},
      {"priorities 3 then 5", {{thread(1), 3}, {thread(2), 5}}, thread(9), 1, 1, nullptr},
      {"equal priorities", {{thread(1), 5}, {thread(2), 5}, {thread(3), 5}}, thread(9), 1, 1, nullptr},
      {"priorities 5 then 3", {{thread(1), 5}, {thread(2), 3}}, thread(9), 1, 0, nullptr},
      {"a negative priority first is below 0 (signed)", {{thread(1), -1}, {thread(2), 3}}, thread(9), 1, 0, nullptr},
      {"a queued thread that is not waiting",
       {{thread(1), 3}, {thread(2), 5}},
       thread(9),
       1,
       0,
       [](Mutexes& os) { os.fx.set_u16(thread(2) + kTState, 1); }},
      {"the head has a previous thread",
       {{thread(1), 3}},
       thread(9),
       1,
       0,
       [](Mutexes& os) { os.fx.set_u32(thread(1) + kTPrev, thread(5)); }},
      {"the tail has a next thread",
       {{thread(1), 3}, {thread(2), 4}},
       thread(9),
       1,
       0,
       [](Mutexes& os) { os.fx.set_u32(thread(2) + kTNext, thread(5)); }},
      {"a broken back link",
       {{thread(1), 3}, {thread(2), 4}, {thread(3), 4}},
       thread(9),
       1,
       0,
       [](Mutexes& os) { os.fx.set_u32(thread(3) + kTPrev, thread(1)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each case keeps the links and spoiled fields of one case out of the next.
    Mutexes os;
    os.queue(mutex(0), c.waiters);
    os.fx.set_u32(mutex(0) + kMOwner, c.owner);
    // A count of -1 is stored as 0xFFFFFFFF, so the check must read the word as signed to reject
    // it.
    os.fx.set_u32(mutex(0) + kMCount, u32(c.count));
    if (c.spoil) c.spoil(os);
    // The empty list shows that the check stores nothing outside the stack.
    EXPECT_TRUE(os.call(kOSCheckMutex, {mutex(0)}).empty());
    EXPECT_EQ(os.r(3), c.result);
  }
}

// The answer is 1 when following "waits for" and "owned by" leads back to the starting thread, and
// 0 when the chain ends first. One scene is reused, and each step changes only the owner of mutex
// 1.
TEST(OSCheckDeadLock, FollowsTheChainOfOwners) {
  Mutexes os;
  // thread 0 waits for mutex 0, owned by thread 1, which waits for mutex 1,
  // owned by thread 0.
  os.fx.set_u32(thread(0) + kTMutex, mutex(0));
  os.fx.set_u32(mutex(0) + kMOwner, thread(1));
  os.fx.set_u32(thread(1) + kTMutex, mutex(1));
  os.fx.set_u32(mutex(1) + kMOwner, thread(0));
  os.call(kOSCheckDeadLock, {thread(0)});
  EXPECT_EQ(os.r(3), 1u);
  // Mutex 1 free: no deadlock.
  os.fx.set_u32(mutex(1) + kMOwner, 0);
  os.call(kOSCheckDeadLock, {thread(0)});
  EXPECT_EQ(os.r(3), 0u);
  // A chain that ends at a thread waiting for nothing.
  os.fx.set_u32(mutex(1) + kMOwner, thread(2));
  os.call(kOSCheckDeadLock, {thread(0)});
  EXPECT_EQ(os.r(3), 0u);
  // Thread 3 waits for no mutex itself, so its chain ends before the first owner.
  os.call(kOSCheckDeadLock, {thread(3)});
  EXPECT_EQ(os.r(3), 0u);
}

TEST(OSCheckMutexes, EveryHeldMutexMustBeOwnedAndConsistent) {
  struct Case {
    const char* what;
    u32 second_owner;
    std::vector<u32> checks;
    u32 result;
    // The trace pins the order of the tests. Ownership is compared before the consistency check is
    // called, so a second mutex with another owner leaves only the first call; a failed check ends
    // the walk at once.
    Lines trace;
  };
  const Case cases[] = {
      {"both good",
       thread(0),
       {1, 1},
       1,
       {fmt::format("__OSCheckMutex({:X})", mutex(0)), fmt::format("__OSCheckMutex({:X})", mutex(1))}},
      {"the first inconsistent", thread(0), {0, 1}, 0, {fmt::format("__OSCheckMutex({:X})", mutex(0))}},
      {"the second owned by another", thread(4), {1, 1}, 0, {fmt::format("__OSCheckMutex({:X})", mutex(0))}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Mutexes os;
    os.stub_r3_seq(kOSCheckMutex, "__OSCheckMutex", 1, c.checks);
    os.fx.set_u32(thread(0) + kTHeld, mutex(0));
    os.fx.set_u32(mutex(0) + kMNext, mutex(1));
    os.fx.set_u32(mutex(0) + kMOwner, thread(0));
    os.fx.set_u32(mutex(1) + kMOwner, c.second_owner);
    os.call(kOSCheckMutexes, {thread(0)});
    EXPECT_EQ(os.r(3), c.result);
    EXPECT_EQ(os.trace(), c.trace);
  }
}

TEST(OSUnlockAllMutex, ReleasesEveryHeldMutexInQueueOrder) {
  Mutexes os;
  // The wake-up gets the mutex's own address, because the waiting queue sits at offset 0 of the
  // mutex.
  os.stub(kOSWakeupThread, "OSWakeupThread", 1);
  os.fx.set_u32(thread(0) + kTHeld, mutex(0));
  os.fx.set_u32(thread(0) + kTHeldTail, mutex(1));
  os.fx.set_u32(mutex(0) + kMNext, mutex(1));
  os.fx.set_u32(mutex(1) + kMPrev, mutex(0));
  for (u32 m : {mutex(0), mutex(1)}) {
    os.fx.set_u32(m + kMOwner, thread(0));
    // A count of 3 stands for a mutex locked several times; the release must clear it in one
    // store, not count it down.
    os.fx.set_u32(m + kMCount, 3);
  }
  const Lines stores = os.call(kOSUnlockAllMutex, {thread(0)});
  // Mutex 0 has a successor, so the successor's back link is cleared and the thread's head moves
  // on to it. Mutex 1 has none, so the thread's tail is cleared instead and the head becomes 0. In
  // both rounds the count is cleared before the owner.
  EXPECT_EQ(stores, (Lines{w32(mutex(1) + kMPrev, 0), w32(thread(0) + kTHeld, mutex(1)), w32(mutex(0) + kMCount, 0),
                           w32(mutex(0) + kMOwner, 0), w32(thread(0) + kTHeldTail, 0), w32(thread(0) + kTHeld, 0),
                           w32(mutex(1) + kMCount, 0), w32(mutex(1) + kMOwner, 0)}));
  EXPECT_EQ(os.trace(),
            (Lines{fmt::format("OSWakeupThread({:X})", mutex(0)), fmt::format("OSWakeupThread({:X})", mutex(1))}));
  EXPECT_EQ(os.fx.calls().at(0).sp, testing::kStackTop - 24);
}

// ---- the start-up hooks ------------------------------------------------------------

TEST(InitHardware, EnablesFloatingPointAndSetsUpPairedSinglesAndCaches) {
  Os os({"vessark/os/init/__ppc_eabi_init"});
  os.stub(kOSPSInit, "__OSPSInit", 0, [](rt::Cpu& c) { EXPECT_EQ(c.regs.lr, 0x80005430u); });
  os.stub(kOSCacheInit, "__OSCacheInit", 0, [](rt::Cpu& c) { EXPECT_EQ(c.regs.lr, 0x80005434u); });
  // The start value has other bits set, so the expected 0x2030 shows that 0x2000 is added and
  // 0x0030 kept.
  os.cpu().regs.msr = 0x0030;
  os.cpu().regs.gpr[1] = testing::kStackTop;
  EXPECT_TRUE(os.call(kInitHardware).empty());
  EXPECT_EQ(os.cpu().regs.msr, 0x2030u);
  EXPECT_EQ(os.trace(), (Lines{"__OSPSInit()", "__OSCacheInit()"}));
  EXPECT_EQ(os.r(31), testing::kReturnAddress);  // r31 held LR and is not restored
  EXPECT_EQ(os.cpu().regs.lr, testing::kReturnAddress);
  EXPECT_EQ(os.fx.calls().at(0).sp, testing::kStackTop);  // no frame
}

// The address loses bits 1 to 3, and the bytes dropped are added to the length. Each pass then
// adds 8 to the address and takes 8 from the length until that is negative. For 0x8000100E and
// 0x20 the length becomes 0x2E, six passes bring it to -2 (0xFFFFFFFE), and the address ends at
// 0x80001000 + 48 = 0x80001030.
TEST(FlushCache, RunsTheBlockLoopOnTheRegistersOnly) {
  struct Case {
    const char* what;
    u32 address, length;
    // The registers left behind: r3 the offset removed from the address, r4 the exhausted length,
    // r5 the address after the last pass.
    u32 r3, r4, r5;
    bool carry;
  };
  const Case cases[] = {
      {"length 0 on an aligned address: one pass", 0x80001000, 0, 0, 0xFFFFFFF8, 0x80001008, false},
      {"an offset of 14 adds to the length", 0x8000100E, 0x20, 0xE, 0xFFFFFFFE, 0x80001030, false},
      {"ending exactly at 0 runs once more", 0x80001000, 16, 0, 0xFFFFFFF8, 0x80001018, false},
      {"the odd bit of the address stays", 0x80001001, 8, 0, 0xFFFFFFF8, 0x80001011, false},
      {"a length with the top bit set: one pass, carry set", 0x80001000, 0xFFFFFFF0, 0, 0xFFFFFFE8, 0x80001008, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Os os({"vessark/os/init/__ppc_eabi_init"});
    os.cpu().regs.cr = 0x0F0F0F0F;
    // The carry bit starts set, so the cases that expect false prove that the loop clears it.
    os.cpu().regs.xer = 0x20000000;
    EXPECT_TRUE(os.call(kFlushCache, {c.address, c.length}).empty());
    EXPECT_EQ(os.r(3), c.r3);
    EXPECT_EQ(os.r(4), c.r4);
    EXPECT_EQ(os.r(5), c.r5);
    EXPECT_EQ((os.cpu().regs.xer & 0x20000000) != 0, c.carry);
    EXPECT_EQ(os.cpu().regs.cr, 0x8F0F0F0Fu);  // CR0 "negative", the other fields kept
  }
}

TEST(InitCpp, CallsEveryConstructorUntilTheZeroWord) {
  Os os({"vessark/os/init/__ppc_eabi_init"}, &guest_code_sub5_eabi());
  os.stub(0x80400100, "first", 0);
  os.stub(0x80400200, "second", 0);
  os.fx.set_u32(kCtors, 0x80400103);  // low two bits cleared before the call
  os.fx.set_u32(kCtors + 4, 0x80400200);
  os.fx.set_u32(kCtors + 8, 0);
  // This entry lies past the zero word; a walk that ran on would add a second "first()" to the
  // trace.
  os.fx.set_u32(kCtors + 12, 0x80400100);
  EXPECT_TRUE(os.call(kInitCpp).empty());
  EXPECT_EQ(os.trace(), (Lines{"first()", "second()"}));
  EXPECT_EQ(os.fx.calls().at(0).sp, testing::kStackTop - 16);

  // The word at kCtors is not set here, only the one after it, so an empty trace shows that the
  // walk stops at the very first word. Entering at kInitUser runs the real constructor walk
  // beneath it.
  Os empty({"vessark/os/init/__ppc_eabi_init"}, &guest_code_sub5_eabi());
  empty.stub(0x80400100, "first", 0);
  empty.fx.set_u32(kCtors + 4, 0x80400100);
  empty.call(kInitUser);
  EXPECT_TRUE(empty.trace().empty());

  Os user({"vessark/os/init/__ppc_eabi_init"}, &guest_code_sub5_eabi());
  // With the walk replaced, the trace shows the single call that kInitUser makes.
  user.stub(kInitCpp, "__init_cpp", 0);
  user.call(kInitUser);
  EXPECT_EQ(user.trace(), (Lines{"__init_cpp()"}));
  EXPECT_EQ(user.fx.calls().at(0).sp, testing::kStackTop - 8);
}

TEST(ExitProcess, Halts) {
  Os os({"vessark/os/init/__ppc_eabi_init", "vessark/base/PPCArch"}, &guest_code_sub5_eabi());
  // The halt is a fatal stop, so the test compares the text captured by fatal_text_of and not a
  // return value.
  EXPECT_EQ(korv::testing::fatal_text_of([&] { os.call(kExitProcess); }), "PPCHalt: the game halted");
}

// ---- the audio-system stop -------------------------------------------------------------

TEST(OSStopAudioSystem, HaltsTheDSPThroughItsControlRegister) {
  Os os({"vessark/os/OSAudioSystem"}, &guest_code_sub5_audio());
  // The first tick starts the wait and the later ones poll it. The differences are 20, 43 and 44,
  // so the wait goes on at 43 and ends at 44, after exactly four calls.
  os.stub_r3_seq(kOSGetTick, "OSGetTick", 0, {1000, 1020, 1043, 1044});
  // The waits: 0x0400 twice, then clear; 0x0200 once; the mailbox busy bit
  // once; the reset bit once.
  os.fx.mmio_answers = {0xFFFF, 0x0400, 0x0400, 0x0000, 0x0200, 0x0000, 0x8000, 0x0000, 0x00A0, 0x0001, 0x0000};
  EXPECT_TRUE(os.call(kOSStopAudioSystem).empty());
  // Each read takes the next of the eleven answers, so one poll more or less would shift all later
  // ones. 0xFFFF is written back as 0x7FFF with its top bit cleared, and 0x00A0 as 0x00A1 with the
  // reset bit added; the last two reads wait for that bit to clear.
  EXPECT_EQ(os.fx.mmio_log,
            (Lines{wr(0xCC00500A, 2, 0x0804), rd(0xCC005036, 2), wr(0xCC005036, 2, 0x7FFF), rd(0xCC00500A, 2),
                   rd(0xCC00500A, 2), rd(0xCC00500A, 2), rd(0xCC00500A, 2), rd(0xCC00500A, 2),
                   wr(0xCC00500A, 2, 0x08AC), wr(0xCC005000, 2, 0), rd(0xCC005004, 2), rd(0xCC005004, 2),
                   rd(0xCC00500A, 2), wr(0xCC00500A, 2, 0x00A1), rd(0xCC00500A, 2), rd(0xCC00500A, 2)}));
  EXPECT_EQ(os.trace(), (Lines{"OSGetTick()", "OSGetTick()", "OSGetTick()", "OSGetTick()"}));
}

// The register file returns what was stored. 0x0804 has neither 0x0400 nor 0x0200 set and the
// mailbox reads 0, so those waits end at once, but the reset bit would stay set for ever without
// the read_as entry.
TEST(OSStopAudioSystem, MatchesTheGuestCodeInLockstep) {
  testing::LockstepBench bench;
  RegisterFile& hw = install_register_file(bench);
  bench.load(guest_code_sub5_audio());
  // OSGetTick is not replaced in this test, so its guest code and its unit are needed as well.
  bench.load(guest_code_sub5_time());
  bench.register_unit("vessark/os/OSAudioSystem");
  bench.register_unit("vessark/os/OSTime");
  // Starting at 0xFFFF makes the clearing of the top bit visible; the default of 0 would hide it.
  hw.values[0xCC005036] = 0xFFFF;
  // The DSP's reset bit clears itself.
  hw.read_as[0xCC00500A] = [](u32 stored) { return stored & ~1u; };
  bench.cpu().regs.timebase = 0x100;
  expect_lockstep_match(bench.check(kOSStopAudioSystem));
}

}  // namespace
}  // namespace korv::game::sub5
