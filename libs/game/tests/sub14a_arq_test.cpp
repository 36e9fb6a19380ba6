// The pool of ARAM transfer records: the free, posted and finished lists,
// posting with and without a completion callback, and a full pool.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/callee_saved.h"
#include "game/testing/lockstep_bench.h"
#include "rt/access.h"
#include "rt/call.h"
#include "sub14a_fixture.h"
#include "testing/guest_code.h"

// Checks a fixed pool of transfer records that move between three lists: free, posted and
// finished. Posting takes the head of the free list, fills in its request and appends it to the
// posted list; completion moves it to the finished list, runs its callback and returns it to the
// free tail. The Arq fixture stubs the ARAM queue and lets a test finish a transfer at once or
// later by calling Complete itself. Init has to run before the first post, since it builds the
// free chain. A separate lockstep test compares Init with guest code.
const korv::testing::GuestCode& guest_code_sub14a_arq();

namespace korv::game::sub14a {
namespace {

constexpr u32 kPool = 0x804316C0;
// Ten records of 48 bytes take 0x1E0 bytes, so the heads of the three lists lie directly behind
// the pool.
constexpr u32 kHeads = 0x804318A0;
// In a record, +0 is the link to the next one, +4 the state, +8 the queue's request, +40 the
// callback and +44 the callback's argument.
constexpr u32 record(u32 i) { return kPool + 48 * i; }
constexpr u32 kCallback = 0x80530000;

namespace at {
constexpr u32 State = 0x80014ABC, Complete = 0x80014AC4, Post = 0x80014BD0, Init = 0x80014D2C;
}

// Ends the guest call at a failed assertion, so that a post on an empty free list does not go on
// without a record.
struct AssertStop {};

class Arq : public ::testing::Test {
 protected:
  Arq() : s({"vantor/lb/lbarq"}) {
    s.stub(fn::DCInvalidateRange);
    s.answer(fn::OSDisableInterrupts, 0x3C);
    s.stub(fn::OSRestoreInterrupts);
    s.fixture.stub(fn::assert_, [](rt::Cpu&) { throw AssertStop{}; });
    s.stub(kCallback);
  }
  // The records of list t from its head, in order.
  std::vector<u32> list(u32 t) {
    std::vector<u32> out;
    // The link is a record's first word, so reading the word at r steps to the next record. The
    // limit of 12 is above the pool size and ends the walk if a broken chain forms a ring.
    for (u32 r = s.word(kHeads + 4 * t); r != 0 && out.size() < 12; r = s.word(r)) out.push_back(r);
    return out;
  }
  std::vector<u32> records(std::initializer_list<u32> indices) {
    std::vector<u32> out;
    for (const u32 i : indices) out.push_back(record(i));
    return out;
  }
  // The ARAM queue fills in the request's owner word; with `at_once` it
  // also finishes the transfer before it returns.
  void queue(bool at_once) {
    s.fixture.stub(fn::ARQPostRequest, [at_once](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[3] + 4, cpu.regs.gpr[4]);
      if (!at_once) return;
      // The nested call changes volatile registers. They are put back so that the posting code
      // sees an ordinary return from the queue.
      const rt::Regs saved = cpu.regs;
      // r3 still holds the request address, which is the argument Complete expects.
      testing::call_keeping_callee_saved(cpu, at::Complete, testing::kReturnAddress);
      cpu.regs = saved;
    });
  }
  Services s;
};

TEST_F(Arq, InitialisationChainsNineRecords) {
  // 492 bytes cover the ten records and the three heads. The filler shows which words Init leaves
  // alone.
  s.fixture.set_bytes(kPool, std::vector<u8>(492, 0xCD));
  s.call(at::Init);
  EXPECT_EQ(list(0), records({0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(list(1).empty());
  EXPECT_TRUE(list(2).empty());
  for (u32 i = 0; i < 9; ++i) EXPECT_EQ(s.word(record(i) + 4), 0u) << i;
  EXPECT_EQ(s.word(record(8)), 0u);
  EXPECT_EQ(s.word(record(9)), 0xCDCDCDCDu);  // record 9 never takes part
  EXPECT_EQ(s.word(record(9) + 4), 0xCDCDCDCDu);
  EXPECT_EQ(s.word(record(0) + 8), 0xCDCDCDCDu);  // only the links and states are written
}

TEST(ArqLockstep, InitialisationMatchesTheGuestCode) {
  testing::LockstepBench bench;
  bench.load(guest_code_sub14a_arq());
  bench.register_unit("vantor/lb/lbarq");
  // Distinct values in the callee-saved r28 to r31 make a register that is lost or swapped visible
  // in the comparison.
  for (u32 i = 0; i < 4; ++i) bench.cpu().regs.gpr[28 + i] = 0x11111111 * (i + 1);
  const testing::CheckResult r = bench.check(at::Init);
  EXPECT_EQ(r.checks, 1u);
  EXPECT_EQ(r.uninitialized, 0u);
  EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
}

TEST_F(Arq, PostWithoutCallbackWaitsAndFreesTheRecord) {
  s.call(at::Init);
  // A post without a callback waits for its transfer to finish. Nothing else runs during the call,
  // so the queue stub has to complete it before returning.
  queue(true);
  s.call(at::Post, {0x00123400, 0x80540000, 0x2000, 0, 0x99});
  const auto post = s.calls_to(fn::ARQPostRequest).at(0);
  EXPECT_EQ(post.arg(3), record(0) + 8);
  EXPECT_EQ(post.arg(4), record(0));
  EXPECT_EQ(post.arg(5), 1u);
  EXPECT_EQ(post.arg(6), 0u);
  EXPECT_EQ(post.arg(7), 0x00123400u);
  EXPECT_EQ(post.arg(8), 0x80540000u);
  EXPECT_EQ(post.arg(9), 0x2000u);
  EXPECT_EQ(post.arg(10), 0x80014AC4u);
  // The destination range in main memory is invalidated in the data cache, so that later reads
  // fetch what the transfer wrote and not stale lines.
  const auto inval = s.calls_to(fn::DCInvalidateRange).at(0);
  EXPECT_EQ(inval.arg(3), 0x80540000u);
  EXPECT_EQ(inval.arg(4), 0x2000u);
  // Back at the tail of the free list, state 0, next 0.
  EXPECT_EQ(list(0), records({1, 2, 3, 4, 5, 6, 7, 8, 0}));
  EXPECT_TRUE(list(1).empty());
  EXPECT_TRUE(list(2).empty());
  EXPECT_EQ(s.word(record(0) + 4), 0u);
  EXPECT_EQ(s.word(record(0)), 0u);
  EXPECT_EQ(s.word(record(0) + 40), 0u);
  // Freeing resets the link and the state but leaves the argument word as it was.
  EXPECT_EQ(s.word(record(0) + 44), 0x99u);
  EXPECT_TRUE(s.calls_to(kCallback).empty());
}

TEST_F(Arq, PostWithCallbackReturnsAtOnceAndTheCompletionCallsIt) {
  s.call(at::Init);
  queue(false);
  // The low two bits are stored with the address, yet the call still arrives at kCallback: a
  // PowerPC branch through a register ignores them.
  s.call(at::Post, {0x00123400, 0x80540000, 0x40, kCallback | 3, 0x5150});
  EXPECT_EQ(list(0), records({1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(list(1), records({0}));
  EXPECT_EQ(s.word(record(0) + 4), 1u);
  EXPECT_EQ(s.word(record(0) + 40), kCallback | 3);
  EXPECT_TRUE(s.calls_to(kCallback).empty());
  // A second post goes behind it in the posted list.
  s.call(at::Post, {0x00200000, 0x80550000, 0x40, kCallback, 0x5151});
  EXPECT_EQ(list(1), records({0, 1}));
  // The first finishes: its callback gets its argument, then it is free again.
  s.fixture.stub(kCallback, [this](rt::Cpu&) {
    EXPECT_EQ(list(2), records({0}));  // finished while the callback runs
    EXPECT_EQ(list(1), records({1}));
  });
  s.call(at::Complete, {record(0) + 8});
  ASSERT_EQ(s.calls_to(kCallback).size(), 1u);
  EXPECT_EQ(s.calls_to(kCallback)[0].arg(3), 0x5150u);
  // Record 0 returns to the tail, behind the records that have not been used yet, so the next post
  // would take record 2.
  EXPECT_EQ(list(0), records({2, 3, 4, 5, 6, 7, 8, 0}));
  EXPECT_EQ(list(1), records({1}));
  EXPECT_TRUE(list(2).empty());
  EXPECT_EQ(s.word(record(0) + 4), 0u);
}

TEST_F(Arq, ACallbackThatPostsTakesTheFreeHeadFirst) {
  s.call(at::Init);
  queue(false);
  s.call(at::Post, {0, 0x80540000, 0x40, kCallback, 1});
  // Record 0 is still on the finished list while its callback runs, so a post made from inside
  // cannot be given the same record.
  s.fixture.stub(kCallback, [this](rt::Cpu& cpu) {
    const rt::Regs saved = cpu.regs;
    cpu.regs.gpr[3] = 0;
    cpu.regs.gpr[4] = 0x80560000;
    cpu.regs.gpr[5] = 0x20;
    cpu.regs.gpr[6] = kCallback;
    cpu.regs.gpr[7] = 2;
    testing::call_keeping_callee_saved(cpu, at::Post, testing::kReturnAddress);
    cpu.regs = saved;
  });
  s.call(at::Complete, {record(0) + 8});
  EXPECT_EQ(list(1), records({1}));  // the new post took record 1, the free head
  EXPECT_EQ(list(0), records({2, 3, 4, 5, 6, 7, 8, 0}));
}

TEST_F(Arq, ATenthOutstandingPostAsserts) {
  s.call(at::Init);
  queue(false);
  // None of these transfers finishes, so nine posts use up the nine chained records and the free
  // head becomes 0.
  for (u32 i = 0; i < 9; ++i) s.call(at::Post, {0, 0x80540000, 0x40, kCallback, i});
  EXPECT_EQ(list(1), records({0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_THROW(s.call(at::Post, {0, 0x80540000, 0x40, kCallback, 9}), AssertStop);
  const auto a = s.calls_to(fn::assert_).at(0);
  EXPECT_EQ(a.arg(3), 0x804D3778u);
  EXPECT_EQ(a.arg(4), 103u);
  EXPECT_EQ(a.arg(5), 0x804D3780u);
}

TEST_F(Arq, StateQueryLoadsTheSecondWord) {
  // The address is outside the pool: the query is a plain load from +4, without a check of the
  // record and without calls.
  s.fixture.set_u32(0x80570004, 0xFEED);
  const auto log = s.call(at::State, {0x80570000});
  EXPECT_EQ(s.r3(), 0xFEEDu);
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace korv::game::sub14a
