// The memory-card task queue: result mappings, the completion callbacks,
// resetting the state, handing out slots, the dispatcher's accept masks and
// end of request, the per-frame step and the spin, probing, memory and
// start-up; on the port fixture.
#include <gtest/gtest.h>

#include "sub14c_card.h"
#include "testing/fatal_text.h"

namespace korv::game::sub14c::card {
namespace {

using Calls = std::vector<std::vector<u32>>;
constexpr u32 kDone = 0x80610000;  // a done callback

// Each raw value is checked twice: straight through convertSdkResult, and as the probe's answer
// returned by ProbeEx, so the two must agree. Values with no entry of their own, positive ones
// included, end as 13, for example 5 and -127.
TEST(CardResults, TheCardResultMapping) {
  const std::pair<i32, u32> cases[] = {{0, 0},  {-1, 15}, {-2, 15},   {-3, 15},  {-4, 4},   {-5, 14},
                                       {-6, 9}, {-13, 9}, {-128, 14}, {-7, 13},  {-12, 13}, {-14, 13},
                                       {5, 13}, {1, 13},  {-127, 13}, {-257, 13}};
  for (const auto& [raw, code] : cases) {
    SCOPED_TRACE(raw);
    Card s;
    EXPECT_EQ(s.call(fn::convertSdkResult, {u32(raw)}), code);
    s.answer(ext::CARDProbeEx, u32(raw));
    EXPECT_EQ(s.call(fn::ProbeEx, {1}), code);
  }
}

// The completion is called for region 4 with two operations pending. The expected list is exact,
// so it fixes the order too: the converted code, the raw value, the shared result only for a
// non-zero code, and the pending count last. Raw 1 counts as success like 0, while 2 and -268 lie
// outside the handled ranges and give 13.
TEST(CardResults, SaveManagerCompletionStoresTheRegionEntry) {
  const std::pair<i32, u32> cases[] = {{-267, 10}, {-266, 10}, {-265, 10}, {-264, 10}, {-263, 3}, {-262, 3},
                                       {-261, 2},  {-260, 2},  {-259, 2},  {-258, 2},  {-257, 3}, {0, 0},
                                       {1, 0},     {-4, 4},    {-268, 13}, {2, 13},    {-3, 15}};
  for (const auto& [raw, code] : cases) {
    SCOPED_TRACE(raw);
    Card s;
    s.set(off::result, 77);
    s.set(off::pending, 2);
    const auto stores = sub8::off_stack(s.stores(fn::saveComplete, {4, u32(raw)}));
    // Region entries are 8 bytes, the code at 0x38 and the raw value at 0x3C, so region 4 lies 4 *
    // 8 = 32 bytes further on.
    std::vector<std::string> expected{w32(S + 0x38 + 32, code), w32(S + 0x3C + 32, u32(raw))};
    if (code != 0) expected.push_back(w32(S + off::result, code));
    expected.push_back(w32(S + off::pending, 1));
    EXPECT_EQ(stores, expected);
    EXPECT_EQ(s.call(fn::regionCode, {4}), code);
  }
}

// Raw 0 must leave the earlier 0x55 in place, so a success cannot wipe out a result stored before
// it; -5 replaces it with 14. The pending count drops from 1 to 0 either way, because the
// operation has ended in both cases.
TEST(CardResults, CardCompletionReplacesTheResultOnlyOnError) {
  for (const auto& [raw, result] : {std::pair<i32, u32>{0, 0x55}, {-5, 14}, {-3, 15}}) {
    Card s;
    s.set(off::result, 0x55);
    s.set(off::pending, 1);
    s.call(fn::onCardComplete, {9, u32(raw)});
    EXPECT_EQ(s.f(off::result), result);
    EXPECT_EQ(s.f(off::pending), 0u);
  }
}

// The store list is compared whole and without the stack filter, so one extra store fails the
// test. That is how sectorSize is shown to be left alone, although it is not read back.
TEST(CardQueue, ResetStateStoresInOrderAndLeavesTheRest) {
  Card s;
  s.set(off::pending, 3);
  s.set(off::sectorSize, 8192);
  std::vector<std::string> expected{w32(S + off::chan, 1), w32(S + off::iconInfo, 0x80620000),
                                    w32(S + off::mountFlagAddr, 0x80630000)};
  for (u32 o = 0x14; o <= 0x28; o += 4) expected.push_back(w32(S + o, 0));
  expected.push_back(w32(S + off::result, 16));
  // All nine region entries start with code 16 and raw value -1, the last at 0x78 and 0x7C, so no
  // code from an earlier request remains.
  for (u32 i = 0; i < 9; ++i) {
    expected.push_back(w32(S + 0x38 + 8 * i, 16));
    expected.push_back(w32(S + 0x3C + 8 * i, 0xFFFFFFFF));
  }
  expected.push_back(w32(S + off::mounted, 0));
  expected.push_back(w32(S + off::doneCallback, kDone));
  // Kind 14 marks a free slot; the kinds that run a handler are 0 to 13.
  for (u32 i = 0; i < 11; ++i) expected.push_back(w32(slot(i), 14));
  EXPECT_EQ(s.stores(fn::resetState, {1, 0x80620000, 0x80630000, kDone}), expected);
  // The pending count survives the reset, so a completion still on its way has its count to take
  // down.
  EXPECT_EQ(s.f(off::pending), 3u);
}

// getNewTask stores nothing outside the stack, so a caller has to write a kind into the slot
// before asking again, or it is given the same one. With all 11 slots taken there is nothing to
// return and the call ends in a fatal assertion.
TEST(CardQueue, NewTaskIsTheLowestFreeSlotAndTwelveAssert) {
  Card s;
  s.call(fn::resetState, {0, 0, 0, 0});
  // Slots lie 84 bytes apart. Kind 0 is a real task and must count as taken, so the first free
  // slot is number 2.
  s.set(0x510, 0);
  s.set(0x510 + 84, 3);
  EXPECT_TRUE(sub8::off_stack(s.stores(fn::getNewTask)).empty());
  EXPECT_EQ(s.r(3), slot(2));
  for (u32 i = 0; i < 11; ++i) s.w32(slot(i), 1);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { s.call(fn::getNewTask); }),
            sub8::assert_text(0x803BAAE0, 340, 0x803BAAEC));
}

// Queues (kind, mask) tasks after a reset.
void queue(Card& s, std::initializer_list<std::pair<u32, u32>> tasks, u32 done = 0) {
  // The reset has to come first, since it marks every slot free and would erase tasks written
  // before it.
  s.call(fn::resetState, {0, 0, 0, done});
  u32 i = 0;
  for (const auto& [kind, mask] : tasks) {
    s.w32(slot(i), kind);
    s.w32(slot(i) + 4, mask);
    ++i;
  }
}

// Bit n of a task's mask accepts a previous result of n. With prev 2, mask 1 << 2 lets the task
// run, while 1 << 3 ends the request with 2 and the task behind it is dropped. In the chained case
// 0 passes the first mask, and the 1 returned each time passes the next. The counts 33 and 64
// follow the PowerPC word shift, which uses six bits of the count and yields zero for 32 to 63.
TEST(CardQueue, DispatchFollowsTheAcceptMasks) {
  struct Case {
    const char* what;
    std::vector<std::pair<u32, u32>> tasks;
    u32 prev, result, expected;
    u32 unk3_runs;
  } const cases[] = {
      {"an empty queue returns its argument", {}, 0, 0, 0, 0},
      {"a task accepting prev runs", {{3, 1u << 2}}, 2, 2, 1, 1},
      {"one not accepting prev ends the request with prev", {{3, 1u << 3}, {3, ~0u}}, 2, 2, 2, 0},
      {"chained tasks take the previous result", {{3, 1u << 0}, {3, 1u << 1}, {3, 1u << 1}}, 0, 0, 1, 3},
      {"0x10000 runs only after 16", {{3, 0x10000}}, 16, 0, 1, 1},
      {"a count of 32 or more accepts nothing", {{3, ~0u}}, 33, 0, 33, 0},
      {"a count of 64 is taken modulo 64", {{3, ~0u}}, 64, 0, 1, 1},
      {"a kind above 13 runs nothing", {{20, ~0u}, {3, 1u << 5}}, 5, 5, 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Card s;
    s.call(fn::resetState, {0, 0, 0, 0});
    for (u32 i = 0; i < c.tasks.size(); ++i) {
      s.w32(slot(i), c.tasks[i].first);
      s.w32(slot(i) + 4, c.tasks[i].second);
    }
    s.set(off::result, c.result);
    EXPECT_EQ(s.call(fn::executeNextTask, {c.prev}), c.expected);
    // A request that ends early frees its remaining slots as well, so no leftover task can run in
    // the next request.
    for (u32 i = 0; i < 11; ++i) EXPECT_EQ(s.r32(slot(i)), 14u) << i;
    // The reset cleared the mounted field, so the end of the request has no card to unmount.
    EXPECT_TRUE(s.calls_to(ext::CARDUnmount, 1).empty());
  }
}

TEST(CardQueue, EachKindGetsItsArgumentsFromTheSlot) {
  const u32 handlers[] = {fn::taskMount,     fn::taskCheck,      fn::taskOpen,          fn::taskUnk3,    fn::taskFormat,
                          fn::taskDelete,    fn::taskRename,     fn::taskCreate,        fn::taskRead,    fn::taskWrite,
                          fn::taskSetStatus, fn::taskReadHeader, fn::taskListSnapshots, fn::taskFindFile};
  const u32 a = slot(0), name = a + 0x10, name2 = a + 0x31, name_ptr = 0x80660000, arg = 0x80670000;
  // Indexed by kind, these are the arguments from register 3 on. Kind 2 takes the pointer at +12
  // before the word at +8, the reverse of their order in the slot. An empty list means that no
  // argument is checked.
  const std::vector<u32> expected[] = {{},     {},    {name_ptr, arg}, {}, {}, {name}, {name, name2},
                                       {name}, {arg}, {arg},           {}, {}, {},     {name}};
  for (u32 kind = 0; kind < 14; ++kind) {
    SCOPED_TRACE(kind);
    Card s;
    for (u32 k = 0; k < 14; ++k) s.w32(0x803BAB08 + 4 * k, handlers[k]);
    for (const u32 h : handlers) s.answer(h, 3);
    queue(s, {{kind, ~0u}});
    s.w32(a + 8, arg);
    s.w32(a + 12, name_ptr);
    // Bit 16 is set in the full mask, so a previous result of 16 is accepted. The handler's 3
    // comes back unchanged because no task follows.
    EXPECT_EQ(s.call(fn::executeNextTask, {16}), 3u);
    const auto calls = s.fixture().calls_to(handlers[kind]);
    ASSERT_EQ(calls.size(), 1u);
    for (u32 i = 0; i < expected[kind].size(); ++i) EXPECT_EQ(calls[0].arg(3 + i), expected[kind][i]) << i;
    for (const u32 h : handlers) EXPECT_EQ(s.calls_to(h, 1).size(), h == handlers[kind] ? 1u : 0u);
  }
}

// The callback receives the final result, the task's 1 and not the stored 2, and runs before the
// unmount. Clearing doneCallback and mounted is what keeps the second dispatch from repeating
// either.
TEST(CardQueue, EndOfRequestCallsBackOnceAndUnmounts) {
  Card s;
  s.stub(kDone);
  queue(s, {{3, 1}}, kDone);
  // These fields are set after queue(), whose reset would put the channel and the mounted field
  // back to 0.
  s.set(off::chan, 1);
  s.set(off::mounted, 1);
  s.set(off::result, 2);
  EXPECT_EQ(s.call(fn::executeNextTask, {0}), 1u);
  EXPECT_EQ(s.calls_to(kDone, 1), (Calls{{1}}));
  EXPECT_EQ(s.order({kDone, ext::CARDUnmount}), (std::vector<u32>{kDone, ext::CARDUnmount}));
  EXPECT_EQ(s.calls_to(ext::CARDUnmount, 1), (Calls{{1}}));
  EXPECT_EQ(s.f(off::doneCallback), 0u);
  EXPECT_EQ(s.f(off::mounted), 0u);
  s.call(fn::executeNextTask, {0});
  EXPECT_EQ(s.calls_to(kDone, 1).size(), 1u);
}

// A return of 11 means that an operation is still running. The slot of the started task is already
// free by then, while the next task keeps its slot until the completion has arrived.
TEST(CardQueue, AnAsynchronousStepLeavesTheQueueWaiting) {
  Card s;
  s.model({});
  queue(s, {{1, 1}, {3, ~0u}});
  EXPECT_EQ(s.call(fn::executeNextTask, {0}), 11u);
  EXPECT_EQ(s.r32(slot(0)), 14u);
  EXPECT_EQ(s.r32(slot(1)), 3u);
  EXPECT_EQ(s.f(off::pending), 1u);
  // One step: the save manager's service delivers the check's completion, then the queue goes on.
  s.mark();
  EXPECT_EQ(s.call(fn::CompleteNextTask), 1u);
  EXPECT_EQ(s.order({ext::save_service, sub8::os::OSDisableInterrupts, sub8::os::OSRestoreInterrupts}),
            (std::vector<u32>{ext::save_service, sub8::os::OSDisableInterrupts, sub8::os::OSRestoreInterrupts}));
  // No request queued: the last result again, nothing changes.
  EXPECT_TRUE(sub8::off_stack(s.stores(fn::CompleteNextTask)).empty());
  // Register 3 still holds the return value of the step run inside stores().
  EXPECT_EQ(s.r(3), 1u);
}

// While an operation is pending, a step returns 11 whatever the stored result says, but still
// calls the service so that the completion can arrive. CompleteAllTasks spins only on 11; any
// other argument, here 4, is returned with no call made.
TEST(CardQueue, StepWhilePendingAndTheSpin) {
  Card s;
  s.set(off::pending, 1);
  s.set(off::result, 0);
  EXPECT_EQ(s.call(fn::CompleteNextTask), 11u);
  EXPECT_EQ(s.calls_to(ext::save_service, 1).size(), 1u);
  Card t;
  EXPECT_EQ(t.call(fn::CompleteAllTasks, {4}), 4u);
  EXPECT_TRUE(t.fixture().calls().empty());
  Card u;  // the spin runs steps until the pending operation's completion arrives
  u.call(fn::resetState, {0, 0, 0, 0});
  u.set(off::pending, 1);
  u.set(off::result, 6);
  int steps = 0;
  // Only this stub lowers the pending count, on its third call, which is what lets the spin end.
  u.stub(ext::save_service, [&steps](rt::Cpu& c) {
    if (++steps == 3) rt::write32(c, S + off::pending, 0);
  });
  EXPECT_EQ(u.call(fn::CompleteAllTasks, {11}), 6u);
  EXPECT_EQ(steps, 3);
}

// The second AllocWorkArea adds no allocation, so repeated calls are harmless. ForgetMemory only
// clears the two pointers, and the blocks themselves are not released by it.
TEST(CardMemory, AllocatesOnceForgetsWithoutFreeing) {
  Card s;
  s.call(fn::AllocWorkArea);
  s.call(fn::AllocWorkArea);
  EXPECT_EQ(s.calls_to(sub8::fn::TUL_MemAlloc, 1), (Calls{{40960}, {8192}}));
  EXPECT_EQ(s.f(off::workArea), s.blocks()[0].addr);
  EXPECT_EQ(s.f(off::xferBuffer), s.blocks()[1].addr);
  EXPECT_EQ(s.stores(fn::ForgetMemory),
            (std::vector<std::string>{w32(S + off::xferBuffer, 0), w32(S + off::workArea, 0)}));
  EXPECT_TRUE(s.calls_to(sub8::fn::TUL_Free, 1).empty());
}

// Unlike resetState, Init also clears the pending count. The result becomes 16, the value that a
// first task with mask 0x10000 accepts.
TEST(CardInit, StartsTheSaveManagerAndEmptiesTheQueue) {
  Card s;
  s.set(off::pending, 4);
  s.set(off::mounted, 1);
  s.set(off::chan, 1);
  s.call(fn::Init);
  EXPECT_EQ(s.calls_to(ext::save_start, 1).size(), 1u);
  EXPECT_EQ(s.f(off::pending), 0u);
  EXPECT_EQ(s.f(off::result), 16u);
  EXPECT_EQ(s.f(off::mounted), 0u);
  EXPECT_EQ(s.f(off::chan), 0u);
  for (u32 i = 0; i < 11; ++i) EXPECT_EQ(s.r32(slot(i)), 14u);
}

}  // namespace
}  // namespace korv::game::sub14c::card
