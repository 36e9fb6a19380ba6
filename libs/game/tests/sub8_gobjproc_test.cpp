// Entity processes: where queueing puts a process in its priority list and
// the per-list slots it keeps, taking processes out of the lists and the
// entity chains, removal with its deferral for the running process, and the
// runner's next process kept valid while deferred work is applied.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "sub8_scheduler.h"

namespace korv::game::sub8::sched {
namespace {

constexpr u32 kFile = 0x80408480;
constexpr u8 kLinks = 4, kPrios = 6;  // p_link_max 3, p_priority_max 5

void prepare(Engine& e) {
  e.stub(AddEngineKinds);
  // The heap is painted before init so that a byte the code leaves alone still reads 0xA5. The
  // set-up test relies on this for the flags and for the halfword at 0x0E.
  e.fill(kHeapBase, 0x20000, 0xA5);
  init(e, kLinks - 1, 1, kPrios - 1);
}

u32 entity(Engine& e, u32 link, u32 prio, u32 mode = 0) { return e.call(CreateGObj, {mode, 0, link, prio, 0}); }
u32 setup(Engine& e, u32 gobj, u32 prio, u32 callback = 0x80600000) {
  return e.call(SetupProc, {gobj, callback, prio});
}
// The slots form one row of kLinks words per priority, so priority 4 and list 1 is word 4 * 4 + 1
// = 17. A slot holds the last process of that list at that priority, or 0 if there is none.
u32 slot(Engine& e, u32 prio, u32 link) { return table_word(e, ProcList, prio * kLinks + link); }

TEST(TUL_GObj_SetupProc, FillsTheProcessAndQueuesIt) {
  Engine e(kUnits);
  prepare(e);
  const u32 g = entity(e, 1, 0);
  // Of the priority 0x104 just the low byte counts: 4 is stored, and the bound of 5 is not tripped
  // although 0x104 is far above it.
  const u32 proc = setup(e, g, 0x104, 0x80612346);
  ASSERT_NE(proc, 0u);
  EXPECT_EQ(e.r8(proc + p::s_link), 4);
  // The painted 0xA5 becomes 0x35: the top two bits are cleared, the next two are set and the low
  // four keep their 5.
  EXPECT_EQ(e.r8(proc + p::flags), 0x35) << "paused and disabled clear, run phase 3, the low bits as they were";
  EXPECT_EQ(e.r32(proc + p::gobj), g);
  EXPECT_EQ(e.r32(proc + p::callback), 0x80612346u);
  EXPECT_EQ(e.r16(proc + 0x0E), 0xA5A5) << "never written";
  EXPECT_EQ(proc_list(e, 4), std::vector<u32>{proc});
  EXPECT_EQ(e.r32(proc + p::prev), 0u);
  EXPECT_EQ(e.r32(proc + p::next), 0u);
  EXPECT_EQ(slot(e, 4, 1), proc);
  EXPECT_EQ(chain(e, g), std::vector<u32>{proc});
}

TEST(TUL_GObj_SetupProc, AcceptsTheHighestPriorityAndAssertsAboveIt) {
  Engine e(kUnits);
  prepare(e);
  const u32 g = entity(e, 0, 0);
  EXPECT_NE(setup(e, g, kPrios - 1), 0u);
  EXPECT_EQ(e.stop_of(SetupProc, {g, 0x80600000, kPrios}), assert_text(kFile, 216, 0x8040848C));
  e.answer(fn::TUL_ObjAlloc, 0);
  EXPECT_EQ(e.stop_of(SetupProc, {g, 0x80600000, 0}), assert_text(kFile, 31, 0x804D6060));
}

// Where the processes of a priority must be: by the entity's list, then the
// entity's place in it, then the age of the process.
struct Model {
  struct Proc {
    u32 addr, gobj, prio, age;
  };
  std::vector<Proc> procs;
  std::vector<u32> order(Engine& e, u32 prio, const std::vector<std::vector<u32>>& lists) const {
    // Gives the entity's list and its place there as a pair, which compares the list first: the
    // second entity of list 1 ranks {1, 1}, after any entity of list 0 and before any of list 2.
    auto rank = [&](u32 gobj) {
      for (u32 l = 0; l < lists.size(); ++l)
        for (u32 i = 0; i < lists[l].size(); ++i)
          if (lists[l][i] == gobj) return std::pair{l, i};
      ADD_FAILURE() << "entity in no list";
      return std::pair{0u, 0u};
    };
    std::vector<Proc> mine;
    for (const Proc& p : procs)
      if (p.prio == prio) mine.push_back(p);
    // Age breaks the tie between processes of one entity, which share a rank. Ages are the loop
    // counter of the test and never repeat, so the order is total.
    std::stable_sort(mine.begin(), mine.end(), [&](const Proc& a, const Proc& b) {
      return std::tuple(rank(a.gobj), a.age) < std::tuple(rank(b.gobj), b.age);
    });
    std::vector<u32> out;
    for (const Proc& p : mine) out.push_back(p.addr);
    return out;
  }
};

TEST(TUL_GObjProc_QueueProc, KeepsEveryPriorityListInEntityOrderAndTheSlotsOnTheLastOfEachList) {
  for (const u32 seed : {1u, 7u, 1234u}) {
    SCOPED_TRACE(fmt::format("seed {}", seed));
    Engine e(kUnits);
    prepare(e);
    u32 state = seed;
    // A linear congruential generator with u32 wrap-around. The result comes from the upper half
    // of the state because the low bits of such a generator repeat after short periods.
    auto next = [&state](u32 n) {
      state = state * 1103515245 + 12345;
      return (state >> 16) % n;
    };
    std::vector<u32> gobjs;
    for (u32 i = 0; i < 10; ++i) gobjs.push_back(entity(e, next(kLinks), next(8), next(2)));
    std::vector<std::vector<u32>> lists;
    // The entity lists are read after the last entity is created, since a later one could shift
    // the places the model ranks by.
    for (u32 l = 0; l < kLinks; ++l) lists.push_back(plist(e, l));
    Model model;
    for (u32 i = 0; i < 40; ++i) {
      const u32 g = gobjs[next(u32(gobjs.size()))], prio = next(kPrios);
      model.procs.push_back({setup(e, g, prio), g, prio, i});
    }
    for (u32 s = 0; s < kPrios; ++s) {
      SCOPED_TRACE(fmt::format("priority {}", s));
      const std::vector<u32> got = proc_list(e, s);
      EXPECT_EQ(names(got), names(model.order(e, s, lists)));
      for (u32 l = 0; l < kLinks; ++l) {
        u32 last = 0;
        for (const u32 x : got)
          if (e.r8(e.r32(x + p::gobj) + g::p_link) == l) last = x;
        EXPECT_EQ(slot(e, s, l), last) << "slot of list " << l;
      }
    }
    for (const u32 g : gobjs) {  // newest first
      std::vector<u32> expected;
      for (const Model::Proc& p : model.procs)
        if (p.gobj == g) expected.insert(expected.begin(), p.addr);
      EXPECT_EQ(chain(e, g), expected);
    }
  }
}

TEST(TUL_GObjProc_QueueProc, TheNamedCases) {
  {
    SCOPED_TRACE("A before B in list 0: B's process first, then A's, goes in front; the slot stays B's");
    Engine e(kUnits);
    prepare(e);
    const u32 a = entity(e, 0, 1), b = entity(e, 0, 2);
    // Declarators are initialised left to right, so B's process is queued first. Swapping them
    // would make this a plain append and no longer test the insertion in front.
    const u32 pb = setup(e, b, 3), pa = setup(e, a, 3);
    EXPECT_EQ(proc_list(e, 3), (std::vector<u32>{pa, pb}));
    EXPECT_EQ(slot(e, 3, 0), pb);
  }
  {
    SCOPED_TRACE("two processes of one entity run in set-up order; the newer becomes the slot");
    Engine e(kUnits);
    prepare(e);
    const u32 a = entity(e, 0, 1);
    const u32 p1 = setup(e, a, 2), p2 = setup(e, a, 2);
    EXPECT_EQ(proc_list(e, 2), (std::vector<u32>{p1, p2}));
    EXPECT_EQ(slot(e, 2, 0), p2);
  }
  {
    SCOPED_TRACE("list 2 with list 1 empty at this priority goes right after list 0's last");
    Engine e(kUnits);
    prepare(e);
    const u32 a = entity(e, 0, 1), b = entity(e, 2, 1), c = entity(e, 3, 1), d = entity(e, 1, 1);
    const u32 pa = setup(e, a, 4), pc = setup(e, c, 4), pb = setup(e, b, 4);
    // D gives list 1 a process at priority 3, yet the list's slot at priority 4 stays 0. The
    // search for B's place has to pass over that 0 and go down to list 0's slot, which holds pa.
    setup(e, d, 3);
    EXPECT_EQ(proc_list(e, 4), (std::vector<u32>{pa, pb, pc}));
    EXPECT_EQ(slot(e, 4, 1), 0u);
    EXPECT_EQ(slot(e, 4, 2), pb);
  }
}

TEST(TUL_GObjProc_UnqueueProc, TakesOutAndMovesTheSlotToAPredecessorOfTheSameList) {
  Engine e(kUnits);
  prepare(e);
  const u32 a = entity(e, 0, 1), b = entity(e, 1, 1), c = entity(e, 1, 2);
  // The three processes belong to lists 0, 1 and 1, so taking them out from the end meets each
  // outcome for the slot: the predecessor shares the list, belongs to a lower one, or does not
  // exist.
  const u32 pa = setup(e, a, 2), pb = setup(e, b, 2), pc = setup(e, c, 2);
  ASSERT_EQ(proc_list(e, 2), (std::vector<u32>{pa, pb, pc}));
  e.call(UnqueueProc, {pc});
  EXPECT_EQ(proc_list(e, 2), (std::vector<u32>{pa, pb}));
  EXPECT_EQ(slot(e, 2, 1), pb) << "the predecessor is of the same list";
  EXPECT_EQ(e.r32(pc + p::prev), pb) << "its own links stay";
  EXPECT_EQ(chain(e, c), std::vector<u32>{pc}) << "the entity chain is not changed";
  e.call(UnqueueProc, {pb});
  EXPECT_EQ(slot(e, 2, 1), 0u) << "the predecessor belongs to a lower list";
  EXPECT_EQ(slot(e, 2, 0), pa);
  e.call(UnqueueProc, {pa});
  EXPECT_EQ(table_word(e, ProcHeads, 2), 0u);
  EXPECT_EQ(slot(e, 2, 0), 0u);
}

TEST(TUL_GObjProc_UnqueueProc, AdvancesTheRunnersNextProcessOnlyWhileApplying) {
  for (const u8 flags : {u8(0x80), u8(0x00)}) {
    SCOPED_TRACE(fmt::format("flags {:02X}", flags));
    Engine e(kUnits);
    prepare(e);
    const u32 a = entity(e, 0, 1);
    const u32 p1 = setup(e, a, 2), p2 = setup(e, a, 2), p3 = setup(e, a, 2);
    // Bit 0x80 marks that deferred work is being applied. The runner then still holds p2 as its
    // next process, and taking p2 out must move that pointer to p3, or the runner would step to a
    // process no longer in the list.
    e.w8(Delayed, flags);
    e.w32(CurrentProc, p1);
    e.w32(NextProc, p2);
    e.call(UnqueueProc, {p2});
    EXPECT_EQ(e.r32(NextProc), flags ? p3 : p2);
    EXPECT_EQ(proc_list(e, 2), (std::vector<u32>{p1, p3}));
  }
}

TEST(TUL_GObjProc_QueueProc, BecomesTheRunnersNextWhenQueuedRightAfterTheRunningProcess) {
  struct Case {
    const char* what;
    u8 flags;
    u32 slink;
    bool becomes_next;
  };
  // The fresh process lands between pa and pb in each case, so the three differ in NextProc alone.
  // It changes if bit 0x80 is set and CurrentSLink equals the new process's priority 2; otherwise
  // the runner goes on to pb.
  for (const Case& c : {Case{"applying, same list walked", 0x80, 2, true}, Case{"not applying", 0x00, 2, false},
                        Case{"another list walked", 0x80, 1, false}}) {
    SCOPED_TRACE(c.what);
    Engine e(kUnits);
    prepare(e);
    const u32 a = entity(e, 0, 1), b = entity(e, 0, 2);
    const u32 pa = setup(e, a, 2), pb = setup(e, b, 2);
    e.w8(Delayed, c.flags);
    e.w32(CurrentProc, pa);
    e.w32(NextProc, pb);
    e.w32(CurrentSLink, c.slink);
    const u32 fresh = setup(e, a, 2);
    ASSERT_EQ(proc_list(e, 2), (std::vector<u32>{pa, fresh, pb}));
    EXPECT_EQ(e.r32(NextProc), c.becomes_next ? fresh : pb);
  }
}

TEST(TUL_GObjProc_UnlinkProcFromGObj, TakesTheProcessOutOfItsListAndChain) {
  for (u32 which = 0; which < 3; ++which) {
    SCOPED_TRACE(fmt::format("process {} of the chain", which));
    Engine e(kUnits);
    prepare(e);
    const u32 a = entity(e, 0, 1);
    // A braced list is evaluated left to right, so the chain reads third, second, first. Taking
    // out index 0, 1 and 2 covers its head, middle and tail.
    std::vector<u32> procs{setup(e, a, 1), setup(e, a, 3), setup(e, a, 1)};
    const std::vector<u32> before = chain(e, a);  // newest first
    e.call(UnlinkProcFromGObj, {before[which]});
    std::vector<u32> after = before;
    after.erase(after.begin() + which);
    EXPECT_EQ(chain(e, a), after);
    for (const u32 s : {1u, 3u}) {
      const std::vector<u32> list = proc_list(e, s);
      EXPECT_EQ(std::count(list.begin(), list.end(), before[which]), 0);
    }
  }
}

TEST(TUL_GObjProc_RemoveProc, FreesTheProcessOrDefersForTheRunningOne) {
  struct Case {
    const char* what;
    u8 flags;
    bool running;
    bool removed;
  };
  // The removal is put off when the process is the running one and bit 0x80 is clear. The 0x08 of
  // the second case must still be set after the pending bit is ORed in.
  for (const Case& c : {Case{"another process runs", 0x00, false, true}, Case{"the running one", 0x08, true, false},
                        Case{"the running one while applying", 0x80, true, true}}) {
    SCOPED_TRACE(c.what);
    Engine e(kUnits);
    prepare(e);
    const u32 a = entity(e, 0, 1);
    const u32 p1 = setup(e, a, 2), p2 = setup(e, a, 2);
    e.w8(Delayed, c.flags);
    e.w32(CurrentProc, c.running ? p1 : p2);
    e.call(RemoveProc, {p1});
    if (c.removed) {
      EXPECT_EQ(proc_list(e, 2), std::vector<u32>{p2});
      EXPECT_EQ(chain(e, a), std::vector<u32>{p2});
      EXPECT_EQ(e.r32(gobjproc_alloc_data + 4), p1) << "back in the pool";
      EXPECT_EQ(e.r8(Delayed), c.flags);
    } else {
      EXPECT_EQ(proc_list(e, 2), (std::vector<u32>{p1, p2}));
      EXPECT_EQ(chain(e, a), (std::vector<u32>{p2, p1}));
      EXPECT_EQ(e.r8(Delayed), c.flags | kRemovePending);
    }
  }
}

TEST(TUL_GObjProc_RemoveAllProcs, FreesAllButTheRunningProcess) {
  for (const bool running : {false, true}) {
    SCOPED_TRACE(running ? "from inside one of its callbacks" : "from outside");
    Engine e(kUnits);
    prepare(e);
    const u32 a = entity(e, 0, 1), b = entity(e, 0, 2);
    const u32 p1 = setup(e, a, 2), p2 = setup(e, a, 3), p3 = setup(e, a, 2), other = setup(e, b, 2);
    // p2 sits in the middle of the chain p3, p2, p1, so the loop has to step over it and go on to
    // free p1.
    if (running) e.w32(CurrentProc, p2);
    e.call(RemoveAllProcs, {a});
    if (running) {
      EXPECT_EQ(chain(e, a), std::vector<u32>{p2});
      EXPECT_EQ(proc_list(e, 3), std::vector<u32>{p2});
      EXPECT_EQ(e.r8(Delayed), kRemovePending);
    } else {
      EXPECT_EQ(chain(e, a), std::vector<u32>{});
      EXPECT_EQ(proc_list(e, 3), std::vector<u32>{});
      EXPECT_EQ(e.r8(Delayed), 0);
    }
    EXPECT_EQ(proc_list(e, 2), std::vector<u32>{other});
    // Freed newest first (the chain's order): the last freed heads the pool.
    EXPECT_EQ(e.r32(gobjproc_alloc_data + 4), p1);
    // A freed block's first word links to the block freed before it. From outside the order is p3,
    // p2, p1, so p1 points to p2; with p2 running it is skipped and p1 points to p3.
    EXPECT_EQ(e.r32(p1), running ? p3 : p2);
    (void)p3;
  }
}

}  // namespace
}  // namespace korv::game::sub8::sched
