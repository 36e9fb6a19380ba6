// Object pools: initialisation and the list of registered pools, taking and
// returning objects through the free list, growth from the engine heap or
// the object arena, and the count and heap-space ceilings.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub8_engine.h"

namespace korv::game::sub8 {
namespace {

// Each test builds a fresh Engine with the objalloc unit, prepares a pool record at this address
// or the next, calls the guest functions and reads the record back word by word. Growth, reuse and
// refusal are told apart by which heap functions were called, and where the order of writes
// matters the recorded stores are compared as text. Most state sits in the record itself, while
// the list head and the four arena words are shared by all pools. TUL_ObjAllocInit has to come
// first wherever a test allocates, since it sets the object size and switches the ceilings off.
constexpr u32 P = 0x804C2400;  // a pool record of our own
constexpr u32 Q = 0x804C2440;  // another
constexpr u32 alloc_datas = 0x804D76E0;
// Four words: the arena's start, its cursor at +4, its size at +8 and the bytes remaining at +12.
// A start of 0 means that there is no arena.
constexpr u32 obj_heap = 0x80406E48;
constexpr u32 kFile = 0x80406E58, kExpr = 0x804D5EB0;
using Calls = std::vector<std::vector<u32>>;

namespace pool {
// Byte offsets into the 44-byte record. For P they give the addresses seen in the store lists
// below: 804C2404 is the free head, 804C2408 the used count and 804C240C the free count.
constexpr u32 flags = 0, free_head = 4, used = 8, free = 12, peak = 16, num_limit = 20, heap_limit_size = 24;
constexpr u32 heap_limit_num = 28, size = 32, align = 36, next = 40;
}  // namespace pool

TEST(TUL_ObjAllocInit, ClearsRoundsTheSizeAndRegistersThePoolAtTheHead) {
  struct Case {
    u32 size, align, rounded, mask;
  };
  // The mask is the alignment less one, and the size is rounded up with it: 1 at alignment 32
  // becomes 32, while 0x38 at alignment 8 is already a multiple and stays.
  for (const Case c :
       {Case{10, 4, 12, 3}, Case{12, 4, 12, 3}, Case{1, 32, 32, 31}, Case{0x38, 8, 0x38, 7}, Case{5, 1, 5, 0}}) {
    SCOPED_TRACE(fmt::format("size {} alignment {}", c.size, c.align));
    Engine e({"tulcore/baselib/objalloc"});
    // Filling the record with junk makes a word that was not cleared or set stand out.
    e.fill(P, 44, 0xA5);
    // Q is put on the list by hand, so that P's next field must end up holding the old head and
    // not 0.
    e.w32(alloc_datas, Q);
    e.w32(Q + pool::next, 0);
    e.call(fn::TUL_ObjAllocInit, {P, c.size, c.align});
    EXPECT_EQ(e.calls_to(os::memset, 3), (Calls{{P, 0, 44}}));
    // The two words of 0xFFFFFFFF are the count limit and the fixed heap ceiling, the values that
    // stand for "no limit".
    const u32 expected[11] = {0, 0, 0, 0, 0, 0xFFFFFFFF, 0, 0xFFFFFFFF, c.rounded, c.mask, Q};
    for (u32 i = 0; i < 11; ++i) EXPECT_EQ(e.r32(P + 4 * i), expected[i]) << "word " << i;
    EXPECT_EQ(e.r32(alloc_datas), P);
  }
}

TEST(TUL_ObjAllocInit, InitialisingARegisteredPoolKeepsItOnceAtTheHead) {
  Engine e({"tulcore/baselib/objalloc"});
  constexpr u32 R = 0x804C2480;
  e.call(fn::TUL_ObjAllocInit, {P, 8, 4});
  e.call(fn::TUL_ObjAllocInit, {Q, 8, 4});
  e.call(fn::TUL_ObjAllocInit, {R, 8, 4});
  std::vector<u32> list;
  auto walk = [&] {
    list.clear();
    // The limit of 10 ends the walk even if a wrong unlink has closed the list into a loop.
    for (u32 x = e.r32(alloc_datas); x && list.size() < 10; x = e.r32(x + pool::next)) list.push_back(x);
    return list;
  };
  EXPECT_EQ(walk(), (std::vector<u32>{R, Q, P}));
  // Gives Q a used count of 1, so that the zeros checked after its second initialisation prove
  // something.
  e.call(fn::TUL_ObjAlloc, {Q});
  e.call(fn::TUL_ObjAllocInit, {Q, 16, 4});
  // Q was in the middle of the list and P, below, is at its tail, so the two repeats unlink from
  // different positions.
  EXPECT_EQ(walk(), (std::vector<u32>{Q, R, P}));
  EXPECT_EQ(e.r32(Q + pool::used), 0u) << "its objects and counts are forgotten";
  EXPECT_EQ(e.r32(Q + pool::free_head), 0u);
  e.call(fn::TUL_ObjAllocInit, {P, 16, 4});
  EXPECT_EQ(walk(), (std::vector<u32>{P, Q, R}));
  e.call(fn::TUL_ObjAllocForgetMemory, {0x80000000, 0x81800000});
  EXPECT_EQ(e.r32(alloc_datas), 0u);
  EXPECT_EQ(e.r32(P + pool::next), Q) << "the records are not touched";
  e.call(fn::TUL_ObjAllocInit, {R, 16, 4});
  // The list head was cleared before, so R is registered alone although the records of P and Q
  // still hold their old links.
  EXPECT_EQ(walk(), (std::vector<u32>{R}));
  EXPECT_EQ(e.stop_of(fn::TUL_ObjAllocInit, {0, 8, 4}), assert_text(kFile, 389, kExpr));
}

TEST(TUL_ObjAlloc, GrowsByOneFromTheHeapAndReusesLastInFirstOut) {
  Engine e({"tulcore/baselib/objalloc"});
  e.call(fn::TUL_ObjAllocInit, {P, 10, 4});
  // 1000 less one object of 12 bytes, 10 rounded up to alignment 4, gives the 988 expected below.
  e.w32(obj_heap + 12, 1000);
  const u32 a = e.call(fn::TUL_ObjAlloc, {P});
  EXPECT_EQ(e.calls_to(fn::TUL_MemAlloc, 1), (Calls{{12}}));
  EXPECT_EQ(a, e.blocks()[0].addr);
  EXPECT_EQ(e.r32(P + pool::used), 1u);
  EXPECT_EQ(e.r32(P + pool::free), 0u);
  EXPECT_EQ(e.r32(P + pool::peak), 1u);
  EXPECT_EQ(e.r32(obj_heap + 12), 988u) << "remain counts down what the pools took";
  e.call(fn::TUL_ObjFree, {P, a});
  EXPECT_EQ(e.call(fn::TUL_ObjAlloc, {P}), a);
  // Still one request: the second allocation was served from the free list.
  EXPECT_EQ(e.calls_to(fn::TUL_MemAlloc, 1).size(), 1u);
  const u32 b = e.call(fn::TUL_ObjAlloc, {P}), c = e.call(fn::TUL_ObjAlloc, {P});
  EXPECT_EQ(e.r32(P + pool::peak), 3u);
  // Freeing a, then c, then b leaves the list b, c, a, which is the order in which the three come
  // back.
  e.call(fn::TUL_ObjFree, {P, a});
  e.call(fn::TUL_ObjFree, {P, c});
  e.call(fn::TUL_ObjFree, {P, b});
  EXPECT_EQ(e.r32(P + pool::peak), 3u) << "the peak does not fall";
  EXPECT_EQ(e.r32(P + pool::used), 0u);
  EXPECT_EQ(e.r32(P + pool::free), 3u);
  EXPECT_EQ(e.call(fn::TUL_ObjAlloc, {P}), b);
  EXPECT_EQ(e.call(fn::TUL_ObjAlloc, {P}), c);
  EXPECT_EQ(e.r32(c), a) << "not cleared: the first word keeps the free-list link";
  EXPECT_EQ(e.call(fn::TUL_ObjAlloc, {P}), a);
}

TEST(TUL_ObjAlloc, AnswersZeroWhenTheHeapHasNoRoom) {
  Engine e({"tulcore/baselib/objalloc"});
  e.call(fn::TUL_ObjAllocInit, {P, 16, 4});
  e.heap_room(0);
  EXPECT_EQ(e.call(fn::TUL_ObjAlloc, {P}), 0u);
  // A failed growth must leave the counts and the list as they were, or a later allocation would
  // pop an object that does not exist.
  for (const u32 w : {pool::used, pool::free, pool::peak, pool::free_head}) EXPECT_EQ(e.r32(P + w), 0u);
}

TEST(TUL_ObjFree, PushesTheObjectAndCountsInOrder) {
  Engine e({"tulcore/baselib/objalloc"});
  e.w32(P + pool::free_head, 0x80700000);
  e.w32(P + pool::used, 5);
  e.w32(P + pool::free, 2);
  // The object's link is written first, while the record still holds the old head. Then the head
  // moves, free goes from 2 to 3 and used from 5 to 4.
  EXPECT_EQ(off_stack(e.stores(fn::TUL_ObjFree, {P, 0x80710000})),
            (std::vector<std::string>{"80710000: 80700000", "804C2404: 80710000", "804C240C: 00000003",
                                      "804C2408: 00000004"}));
}

TEST(TUL_ObjAlloc, TheCountCeilingRefusesWithoutChangingAnything) {
  Engine e({"tulcore/baselib/objalloc"});
  e.call(fn::TUL_ObjAllocInit, {P, 16, 4});
  e.w32(P + pool::flags, 0x80000000);
  e.w32(P + pool::num_limit, 2);
  EXPECT_NE(e.call(fn::TUL_ObjAlloc, {P}), 0u);
  EXPECT_NE(e.call(fn::TUL_ObjAlloc, {P}), 0u);
  // The two allocations above grew the pool through TUL_MemAlloc. The mark keeps those calls out
  // of the order checked below.
  e.mark();
  EXPECT_TRUE(off_stack(e.stores(fn::TUL_ObjAlloc, {P})).empty());
  EXPECT_EQ(e.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(e.order({fn::TUL_MemAlloc, fn::TUL_GetHeap}).empty());
  e.w32(P + pool::flags, 0x3FFFFFFF);  // bits 31 and 30 clear: no ceiling
  // Used is still 2 and so is the limit, but with bit 31 clear the limit is not consulted and the
  // pool grows.
  EXPECT_NE(e.call(fn::TUL_ObjAlloc, {P}), 0u) << "the other bits are not read";
}

TEST(TUL_ObjAlloc, TheHeapCeilingIsFixedAndClearedByTheFreeBytes) {
  struct Case {
    const char* what;
    bool arena;
    u32 free_bytes;  // F
    // The ceiling in force before the call, where 0xFFFFFFFF means none is fixed.
    u32 limit_num_before;
    u32 used, free;
    u32 limit_num_after;
    bool gives;
  };
  // The threshold is 100 throughout. A newly fixed ceiling is used plus free: 3 + 0 = 3 refuses
  // because 3 are in use, while 3 + 2 = 5 still lets two go. A free-byte count of 0xFFFFFFFF is
  // what OSCheckHeap answers for a damaged heap, and as an unsigned number it lies above the
  // threshold.
  const Case cases[] = {
      {"F at the threshold fixes the ceiling; free 0 refuses at once", false, 100, 0xFFFFFFFF, 3, 0, 3, false},
      {"F at the threshold with free objects left hands them out", false, 100, 0xFFFFFFFF, 3, 2, 5, true},
      {"F above the threshold fixes nothing", false, 101, 0xFFFFFFFF, 3, 0, 0xFFFFFFFF, true},
      {"a fixed ceiling is cleared when the heap has room again", false, 101, 3, 3, 0, 0xFFFFFFFF, true},
      {"a fixed ceiling stays while the heap is short", false, 50, 3, 3, 0, 3, false},
      {"a damaged heap counts as room", false, 0xFFFFFFFF, 3, 3, 0, 0xFFFFFFFF, true},
      {"with an arena F is its remaining bytes", true, 100, 0xFFFFFFFF, 1, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e({"tulcore/baselib/objalloc"});
    e.answer(os::OSCheckHeap, c.free_bytes);
    e.call(fn::TUL_ObjAllocInit, {P, 16, 4});
    if (c.arena) {
      e.call(fn::TUL_ObjSetHeap, {0x1000, 0x80700000});
      // Overwrites only the remaining-bytes word, so that the arena case reads 100 and not the
      // 0x1000 it was set up with.
      e.w32(obj_heap + 12, c.free_bytes);
    }
    e.w32(P + pool::flags, 0x40000000);
    e.w32(P + pool::heap_limit_size, 100);
    e.w32(P + pool::heap_limit_num, c.limit_num_before);
    e.w32(P + pool::used, c.used);
    if (c.free) {
      // Builds the free list by hand: objects 16 bytes apart, each holding the address of the next
      // and the last holding 0.
      for (u32 i = 0; i < c.free; ++i) e.w32(0x80720000 + 16 * i, i + 1 < c.free ? 0x80720000 + 16 * (i + 1) : 0);
      e.w32(P + pool::free_head, 0x80720000);
      e.w32(P + pool::free, c.free);
    }
    e.mark();
    const u32 got = e.call(fn::TUL_ObjAlloc, {P});
    if (c.gives) {
      EXPECT_NE(got, 0u);
    } else {
      EXPECT_EQ(got, 0u) << "a refusal answers 0";
      EXPECT_EQ(e.r32(P + pool::used), c.used);
    }
    EXPECT_EQ(e.r32(P + pool::heap_limit_num), c.limit_num_after);
    if (c.arena) {
      EXPECT_TRUE(e.order({fn::TUL_GetHeap, os::OSCheckHeap}).empty());
    } else {
      // The heap handle has to be fetched before it can be checked, so the order of the two calls
      // is part of the test.
      EXPECT_EQ(e.order({fn::TUL_GetHeap, os::OSCheckHeap}), (std::vector<u32>{fn::TUL_GetHeap, os::OSCheckHeap}));
      EXPECT_EQ(e.calls_to(os::OSCheckHeap, 1), (Calls{{kHeapHandle}}));
    }
    if (!c.gives && c.free == 0) {
      EXPECT_TRUE(e.order({fn::TUL_MemAlloc}).empty()) << "refused before any growth";
    }
  }
}

TEST(TUL_ObjAllocAddFree, CarvesWholeAlignedObjectsFromTheArena) {
  struct Case {
    const char* what;
    u32 start, size, cursor;  // the arena
    u32 wanted;
    u32 added, base;
  };
  // Every arena here ends at 0x80700100. From 0x807000C8 there are 56 bytes left, which hold three
  // 16-byte objects with 8 to spare. 0x807000F8 leaves 8 bytes, too few for one, and 0x807000FD
  // rounds up to the end itself.
  const Case cases[] = {
      {"an aligned cursor", 0x80700000, 0x100, 0x80700000, 3, 3, 0x80700000},
      {"an unaligned cursor starts at the next aligned address", 0x80700000, 0x100, 0x80700005, 2, 2, 0x80700008},
      {"as many whole objects as fit", 0x80700000, 0x100, 0x807000C8, 10, 3, 0x807000C8},
      {"less than one object left", 0x80700000, 0x100, 0x807000F8, 1, 0, 0},
      {"the aligned cursor past the end", 0x80700000, 0x100, 0x807000FD, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine e({"tulcore/baselib/objalloc"});
    e.call(fn::TUL_ObjAllocInit, {P, 12, 8});  // size 16, mask 7
    e.call(fn::TUL_ObjSetHeap, {c.size, c.start});
    e.w32(obj_heap + 4, c.cursor);
    // One object is already free, so the last new object must link to 0x80790000 and the free
    // count must come to 1 plus the number added.
    e.w32(P + pool::free_head, 0x80790000);
    e.w32(P + pool::free, 1);
    e.mark();
    const std::vector<std::string> stores = off_stack(e.stores(fn::TUL_ObjAllocAddFree, {P, c.wanted}));
    EXPECT_EQ(e.cpu().regs.gpr[3], c.added);
    EXPECT_TRUE(e.order({fn::TUL_MemAlloc}).empty());
    if (c.added == 0) {
      EXPECT_TRUE(stores.empty());
      continue;
    }
    std::vector<std::string> expected;
    for (u32 i = 0; i + 1 < c.added; ++i)
      expected.push_back(fmt::format("{:08X}: {:08X}", c.base + 16 * i, c.base + 16 * (i + 1)));
    const u32 cursor = c.base + 16 * c.added;
    // These two go in front because the arena is advanced before any object is linked. For three
    // objects from 0x807000C8 the cursor becomes 0x807000F8 and 8 bytes remain.
    expected.insert(expected.begin(), {fmt::format("80406E4C: {:08X}", cursor),
                                       fmt::format("80406E54: {:08X}", c.start + c.size - cursor)});
    expected.push_back(fmt::format("{:08X}: 80790000", c.base + 16 * (c.added - 1)));
    expected.push_back(fmt::format("804C2404: {:08X}", c.base));
    expected.push_back(fmt::format("804C240C: {:08X}", 1 + c.added));
    EXPECT_EQ(stores, expected);
  }
}

TEST(TUL_ObjAllocAddFree, WithoutAnArenaTakesOneBlockForAllObjects) {
  Engine e({"tulcore/baselib/objalloc"});
  e.call(fn::TUL_ObjAllocInit, {P, 20, 4});
  e.w32(obj_heap + 12, 0x10);
  EXPECT_EQ(e.call(fn::TUL_ObjAllocAddFree, {P, 11}), 11u);
  // One request of 11 * 20 = 220 bytes, not eleven small ones.
  EXPECT_EQ(e.calls_to(fn::TUL_MemAlloc, 1), (Calls{{220}}));
  const u32 base = e.blocks()[0].addr;
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(e.r32(base + 20 * i), base + 20 * (i + 1)) << "object " << i;
  // Offset 200 is the eleventh object. It ends the list with 0 because the pool had nothing free
  // before.
  EXPECT_EQ(e.r32(base + 200), 0u);
  EXPECT_EQ(e.r32(P + pool::free), 11u);
  // 16 - 220 is -204, stored as 0xFFFFFF34.
  EXPECT_EQ(e.r32(obj_heap + 12), 0x10u - 220) << "may wrap below 0";
  e.heap_room(0);
  EXPECT_EQ(e.call(fn::TUL_ObjAllocAddFree, {P, 1}), 0u);
  EXPECT_EQ(e.r32(P + pool::free), 11u);
  EXPECT_EQ(e.stop_of(fn::TUL_ObjAllocAddFree, {0, 1}), assert_text(kFile, 238, kExpr));
}

TEST(TUL_ObjSetHeap, StoresCursorStartRemainAndSize) {
  Engine e({"tulcore/baselib/objalloc"});
  // The size arrives in r3 and the start in r4. Cursor and start begin equal, as do remaining
  // bytes and size.
  EXPECT_EQ(off_stack(e.stores(fn::TUL_ObjSetHeap, {0x2000, 0x80700000})),
            (std::vector<std::string>{"80406E4C: 80700000", "80406E48: 80700000", "80406E54: 00002000",
                                      "80406E50: 00002000"}));
}

}  // namespace
}  // namespace korv::game::sub8
