// Memory pieces: size classes of 32 bytes, the entry table that grows by
// powers of two and recycles its old array, splits of larger free pieces and
// of fresh heap blocks, and last-in first-out reuse.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub8_engine.h"

namespace korv::game::sub8 {
namespace {

constexpr u32 GetMemoryEntry = 0x80381D58, tulAllocMemPiece = 0x80381FA8, tulFreeMemPiece = 0x8038216C;
constexpr u32 memory_list = 0x804D7700, nb_memory_list = 0x804D7704;

// Class i holds pieces of 32 * (i + 1) bytes, so a request of 40 bytes falls in class 1 and gets
// 64. The table at memory_list has one word per class, 0 where no entry exists yet. An entry is
// five words: piece size, pieces owned, pieces free, first free piece, and the next larger class's
// entry at +16.
struct Pieces {
  Engine e{{"tulcore/baselib/class"}};
  // The index is not compared with nb_memory_list, so the table must exist and be longer than the
  // index.
  u32 entry(u32 index) { return e.r32(e.r32(memory_list) + 4 * index); }
  // (size, pieces, free, first free) of a class's entry.
  std::vector<u32> state(u32 index) {
    const u32 x = entry(index);
    if (x == 0) return {};
    return {e.r32(x), e.r32(x + 4), e.r32(x + 8), e.r32(x + 12)};
  }
  // Classes that have an entry, along the chain from the smallest.
  std::vector<u32> chain() {
    std::vector<u32> sizes;
    u32 x = 0;
    for (u32 i = 0; i < e.r32(nb_memory_list) && x == 0; ++i) x = entry(i);
    // The size gives the class back: 992 / 32 - 1 = 30. The cap of 100 ends the walk should the
    // chain loop.
    for (; x && sizes.size() < 100; x = e.r32(x + 16)) sizes.push_back(e.r32(x) / 32 - 1);
    return sizes;
  }
};

// A request of 8 bytes takes the first 32 of a fresh 1024-byte block, and the remaining 992 become
// a free piece of class 30. Both entries are made before the block is allocated, which fixes the
// order of the four heap blocks.
TEST(tulAllocMemPiece, TheFirstRequestMakesTheTableTwoEntriesAndABlock) {
  Pieces w;
  const u32 p = w.e.call(tulAllocMemPiece, {8});
  ASSERT_EQ(w.e.blocks().size(), 4u);
  EXPECT_EQ(w.e.blocks()[0].size, 128u) << "the table of 32 words";
  EXPECT_EQ(w.e.blocks()[1].size, 20u) << "the entry of class 0";
  EXPECT_EQ(w.e.blocks()[2].size, 20u) << "the entry of class 30";
  EXPECT_EQ(w.e.blocks()[3].size, 1024u);
  const u32 block = w.e.blocks()[3].addr;
  EXPECT_EQ(p, block);
  EXPECT_EQ(w.e.r32(nb_memory_list), 32u);
  EXPECT_EQ(w.state(0), (std::vector<u32>{32, 1, 0, 0}));
  EXPECT_EQ(w.state(30), (std::vector<u32>{992, 1, 1, block + 32}));
  EXPECT_EQ(w.chain(), (std::vector<u32>{0, 30}));
  // The table's first use, then the two entries.
  EXPECT_EQ(w.e.sites(GetMemoryEntry, fn::TUL_MemAlloc), (std::vector<u32>{0, 2, 2}));
  EXPECT_EQ(w.e.sites(GetMemoryEntry, os::memset), (std::vector<u32>{0, 2, 2}));
}

TEST(tulAllocMemPiece, ASecondRequestSplitsTheLargerFreePiece) {
  Pieces w;
  const u32 block = w.e.call(tulAllocMemPiece, {8});
  // Class 0 has nothing free, so the 992-byte piece is cut: 32 bytes go to the caller and 960 to
  // class 29. Class 30 loses the piece from its owned count as well as its free count, because the
  // piece no longer exists at that size.
  EXPECT_EQ(w.e.call(tulAllocMemPiece, {32}), block + 32);
  EXPECT_EQ(w.e.blocks().size(), 5u) << "only the entry of class 29";
  EXPECT_EQ(w.state(29), (std::vector<u32>{960, 1, 1, block + 64}));
  EXPECT_EQ(w.state(30), (std::vector<u32>{992, 0, 0, 0}));
  EXPECT_EQ(w.state(0), (std::vector<u32>{32, 2, 0, 0}));
  EXPECT_EQ(w.chain(), (std::vector<u32>{0, 29, 30})) << "chained between its neighbours";
}

TEST(tulAllocMemPiece, TheLargestClassTakesAWholeBlock) {
  Pieces w;
  w.e.call(tulAllocMemPiece, {8});
  // The free 992-byte piece is too small, and 1024 - 1024 leaves nothing to file under another
  // class.
  const u32 p = w.e.call(tulAllocMemPiece, {1024});
  EXPECT_EQ(w.e.blocks().back().size, 1024u);
  EXPECT_EQ(p, w.e.blocks().back().addr);
  EXPECT_EQ(w.state(31), (std::vector<u32>{1024, 1, 0, 0}));
  EXPECT_EQ(w.state(30), (std::vector<u32>{992, 1, 1, w.e.blocks()[3].addr + 32})) << "no remainder made";
}

TEST(tulAllocMemPiece, ALargerRequestGrowsTheTableAndRecyclesTheOldOne) {
  Pieces w;
  w.e.call(tulAllocMemPiece, {8});
  const u32 old_table = w.e.r32(memory_list);
  const std::size_t before = w.e.blocks().size();
  // 1025 bytes round up to 1056, class 32, one past a table of 32 words. The table doubles to 64
  // words, and the old one, 128 bytes long, is filed under class 3 (128 / 32 - 1). The piece comes
  // from a 2048-byte block whose remainder, 2048 - 1056 = 992, joins the first block's remainder
  // in class 30.
  const u32 p = w.e.call(tulAllocMemPiece, {1025});
  EXPECT_EQ(w.e.r32(nb_memory_list), 64u);
  // At least two more blocks must exist before the list is indexed at the old count.
  ASSERT_GE(w.e.blocks().size(), before + 2);
  EXPECT_EQ(w.e.blocks()[before].size, 256u) << "the new table";
  EXPECT_EQ(w.e.r32(memory_list), w.e.blocks()[before].addr);
  EXPECT_EQ(w.e.blocks().back().size, 2048u);
  EXPECT_EQ(p, w.e.blocks().back().addr);
  EXPECT_EQ(w.state(3), (std::vector<u32>{128, 1, 1, old_table})) << "the old table is a free piece";
  EXPECT_EQ(w.state(32), (std::vector<u32>{1056, 1, 0, 0}));
  EXPECT_EQ(w.state(30)[1], 2u);
  EXPECT_EQ(w.state(30)[2], 2u);
  EXPECT_EQ(w.state(30)[3], p + 1056) << "the remainder heads class 30's list";
  for (u32 i = 0; i < 32; ++i) {
    if (i != 0 && i != 3 && i != 30 && i != 31) {
      EXPECT_EQ(w.entry(i), 0u) << "class " << i;
    }
  }
  EXPECT_EQ(w.entry(32 + 5), 0u) << "the new half of the table is cleared";
  // The first request's table and entries; then the larger table, the old table's class entry (made while the
  // old table is freed) and the new class's entry.
  EXPECT_EQ(w.e.sites(GetMemoryEntry, fn::TUL_MemAlloc), (std::vector<u32>{0, 2, 2, 1, 2, 2}));
  EXPECT_EQ(w.e.sites(GetMemoryEntry, os::memset), (std::vector<u32>{0, 2, 2, 1, 2, 2}));
}

TEST(tulFreeMemPiece, PushesOnItsClassAndPiecesComeBackLastInFirstOut) {
  Pieces w;
  w.e.call(tulFreeMemPiece, {0, 40});
  EXPECT_TRUE(w.e.blocks().empty()) << "a null piece does nothing";
  const u32 a = w.e.call(tulAllocMemPiece, {40}), b = w.e.call(tulAllocMemPiece, {64});
  // Pieces lie side by side without a header, so the size passed at release picks the class. It
  // need not equal the requested size but must round to the same class: 40, 33 and 64 all give
  // class 1.
  w.e.call(tulFreeMemPiece, {a, 40});
  w.e.call(tulFreeMemPiece, {b, 33});
  EXPECT_EQ(w.state(1), (std::vector<u32>{64, 2, 2, b}));
  // A free piece's first word links to the next free one, so that part of its contents is lost on
  // release.
  EXPECT_EQ(w.e.r32(b), a);
  EXPECT_EQ(w.e.call(tulAllocMemPiece, {50}), b);
  EXPECT_EQ(w.e.call(tulAllocMemPiece, {64}), a);
  // The owned count stays at 2 whether the pieces are free or handed out; only the free count
  // moves.
  EXPECT_EQ(w.state(1), (std::vector<u32>{64, 2, 0, 0}));
}

TEST(GetMemoryEntry, ChainsANewEntryAfterTheNearestSmallerOrBeforeTheNearestLarger) {
  Pieces w;
  // The order covers each way in: 10 starts the chain, 4 and 0 have no smaller neighbour and go in
  // front, 20 goes to the end, and 12 lands between 10 and 20.
  for (const u32 i : {10u, 4u, 20u, 12u, 0u}) w.e.call(GetMemoryEntry, {i});
  EXPECT_EQ(w.chain(), (std::vector<u32>{0, 4, 10, 12, 20}));
  EXPECT_EQ(w.state(12), (std::vector<u32>{416, 0, 0, 0}));
  EXPECT_EQ(w.e.stop_of(GetMemoryEntry, {u32(-1)}), assert_text(0x804D5FA8, 171, 0x80407698));
}

TEST(GetMemoryEntry, AnswersZeroWhenTheHeapIsOut) {
  Pieces w;
  w.e.heap_room(0);
  EXPECT_EQ(w.e.call(GetMemoryEntry, {0}), 0u);
  EXPECT_EQ(w.e.r32(nb_memory_list), 0u);
  Pieces v;
  // 128 bytes are just enough for the table of 32 words and leave nothing for the 20-byte entry.
  // The table stays in place after the failure, and the allocation passes the missing entry on as
  // 0.
  v.e.heap_room(128);
  EXPECT_EQ(v.e.call(GetMemoryEntry, {5}), 0u) << "the table, but no entry";
  EXPECT_EQ(v.e.r32(nb_memory_list), 32u);
  EXPECT_EQ(v.e.call(tulAllocMemPiece, {8}), 0u);
}

}  // namespace
}  // namespace korv::game::sub8
