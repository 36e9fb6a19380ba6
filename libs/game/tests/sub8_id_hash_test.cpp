// Identifier tables (buckets by id mod 101, entries from their pool, new
// entries at the head of a chain) and the search of class-hashed tables.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub8_engine.h"

namespace korv::game::sub8 {
namespace {

using Calls = std::vector<std::vector<u32>>;
constexpr u32 GetAllocData = 0x8037CD80, InitAllocData = 0x8037CD8C, IDSetup = 0x8037CDBC, Insert = 0x8037CDEC;
constexpr u32 Remove = 0x8037CEE8, GetData = 0x8037CF98, Forget = 0x8037D020;
constexpr u32 HashSearchEntry = 0x80382A40, TUL_HashSearch = 0x80382B40;
constexpr u32 tul_iddata = 0x804C23C0, default_table = 0x804C23EC;

struct Ids {
  Engine e{{"tulcore/baselib/id", "tulcore/baselib/objalloc"}};
  Ids() { e.call(InitAllocData); }
  std::vector<u32> chain(u32 table, u32 bucket) {
    std::vector<u32> ids;
    // An entry starts with the link to the next one, then its id, then its data. The limit of 50
    // ends the walk if the chain should ever loop.
    for (u32 x = e.r32(table + 4 * bucket); x && ids.size() < 50; x = e.r32(x)) ids.push_back(e.r32(x + 4));
    return ids;
  }
};

TEST(TUL_IDAllocData, NamesAndInitialisesTheEntryPool) {
  Engine e({"tulcore/baselib/id"});
  e.stub(fn::TUL_ObjAllocInit);
  EXPECT_EQ(e.call(GetAllocData), tul_iddata);
  e.call(InitAllocData);
  EXPECT_EQ(e.calls_to(fn::TUL_ObjAllocInit, 3), (Calls{{tul_iddata, 12, 4}}));
}

TEST(TUL_IDSetup, BothClearTheDefaultTableWithoutFreeingEntries) {
  for (const u32 f : {IDSetup, Forget}) {
    Ids w;
    w.e.call(Insert, {0, 5, 9});
    w.e.mark();
    w.e.call(f);
    // 404 bytes are the 101 bucket words. The entries are not visited, so id 5 can no longer be
    // found while its entry still counts as used in the pool.
    EXPECT_EQ(w.e.calls_to(os::memset, 3).back(), (std::vector<u32>{default_table, 0, 404}));
    EXPECT_EQ(w.e.r32(default_table + 20), 0u);
    EXPECT_EQ(w.e.r32(tul_iddata + 8), 1u) << "the entry stays in use";
  }
}

TEST(TUL_IDInsertToTable, ChainsNewIdsAtTheHeadOfTheirBucket) {
  Ids w;
  // 5, 106 and 207 all leave 5 when divided by 101, so they share a bucket. A table of 0 stands
  // for the default one.
  for (const u32 id : {5u, 106u, 207u}) w.e.call(Insert, {0, id, id * 2});
  EXPECT_EQ(w.chain(default_table, 5), (std::vector<u32>{207, 106, 5}));
  EXPECT_EQ(w.e.call(GetData, {0, 106, 0}), 212u);
  w.e.call(Insert, {0, 0xFFFFFFFF, 1});
  // The modulo is unsigned: 0xFFFFFFFF is 101 * 42524428 + 67, so it lands in bucket 67.
  EXPECT_EQ(w.chain(default_table, 67), (std::vector<u32>{0xFFFFFFFF}));
  constexpr u32 kTable = 0x806A0000;
  // A caller's own table has to be zeroed first, since a nonzero bucket word is followed as an
  // entry.
  w.e.fill(kTable, 404, 0);
  w.e.call(Insert, {kTable, 5, 77});
  EXPECT_EQ(w.chain(kTable, 5), (std::vector<u32>{5}));
  EXPECT_EQ(w.e.call(GetData, {kTable, 5, 0}), 77u);
  EXPECT_EQ(w.e.call(GetData, {0, 5, 0}), 10u) << "another table";
}

TEST(TUL_IDInsertToTable, AFreshEntryIsClearedThenFilledInOrder) {
  Ids w;
  w.e.call(Insert, {0, 7, 1});
  const u32 first = w.e.r32(default_table + 28);
  const std::vector<std::string> stores = off_stack(w.e.stores(Insert, {0, 108, 0xABCD}));
  const u32 entry = w.e.r32(default_table + 28);
  // 7 and 108 share bucket 7, the word at offset 28. The bucket is stored last, so the entry is
  // complete and linked to the older one before a walk can reach it.
  std::vector<std::string> tail(stores.end() - 4, stores.end());
  EXPECT_EQ(tail, (std::vector<std::string>{fmt::format("{:08X}: 0000006C", entry + 4),
                                            fmt::format("{:08X}: 0000ABCD", entry + 8),
                                            fmt::format("{:08X}: {:08X}", entry, first),
                                            fmt::format("{:08X}: {:08X}", default_table + 28, entry)}));
  EXPECT_EQ(w.e.calls_to(os::memset, 3).back(), (std::vector<u32>{entry, 0, 12}));
}

TEST(TUL_IDInsertToTable, APresentIdGetsItsDataReplacedWithoutAllocating) {
  Ids w;
  w.e.call(Insert, {0, 5, 1});
  w.e.call(Insert, {0, 106, 2});
  const u32 used = w.e.r32(tul_iddata + 8);
  const u32 entry = w.e.r32(w.e.r32(default_table + 20));  // 5's entry, second in the chain
  // Id 106 is the head, so 5's entry is reached through the first word of that one. The id is
  // rewritten with the value it had, the data changes, and no link or pool word is stored.
  EXPECT_EQ(off_stack(w.e.stores(Insert, {0, 5, 3})),
            (std::vector<std::string>{fmt::format("{:08X}: 00000005", entry + 4),
                                      fmt::format("{:08X}: 00000003", entry + 8)}));
  EXPECT_EQ(w.e.r32(tul_iddata + 8), used);
  EXPECT_EQ(w.e.call(GetData, {0, 5, 0}), 3u);
}

TEST(TUL_IDInsertToTable, AssertsWhenThePoolGivesNothing) {
  Engine e({"tulcore/baselib/id"});
  e.answer(fn::TUL_ObjAlloc, 0);
  EXPECT_EQ(e.stop_of(Insert, {0, 1, 2}), assert_text(0x804D5EE8, 67, 0x804D5EF0));
}

TEST(TUL_IDGetDataFromTable, TellsAbsentFromZeroOnlyThroughTheFoundWord) {
  Ids w;
  constexpr u32 kFound = 0x806B0000;
  w.e.call(Insert, {0, 9, 0});
  w.e.call(Insert, {0, 10, 44});
  struct Case {
    u32 id, data, found;
  };
  // Id 9 holds data 0, and id 110 is absent from the same bucket, since 110 - 101 = 9. Both return
  // 0, and the found word alone parts them. Id 3 meets an empty bucket.
  for (const Case c : {Case{9, 0, 1}, Case{10, 44, 1}, Case{110, 0, 0}, Case{3, 0, 0}}) {
    SCOPED_TRACE(fmt::format("id {}", c.id));
    w.e.w32(kFound, 0x55555555);
    EXPECT_EQ(w.e.call(GetData, {0, c.id, kFound}), c.data);
    EXPECT_EQ(w.e.r32(kFound), c.found);
    EXPECT_TRUE(off_stack(w.e.stores(GetData, {0, c.id, 0})).empty());
  }
}

TEST(TUL_IDRemoveByIDFromTable, UnlinksFromTheBucketOrThePredecessorAndFrees) {
  Ids w;
  for (const u32 id : {5u, 106u, 207u}) w.e.call(Insert, {0, id, id});
  // The chain is 207, 106, 5, so 106 is behind the head while 207 is the head: the first removal
  // rewrites the predecessor's link, the second the bucket word.
  const u32 e106 = w.e.r32(w.e.r32(default_table + 20));
  w.e.call(Remove, {0, 106});
  EXPECT_EQ(w.chain(default_table, 5), (std::vector<u32>{207, 5}));
  EXPECT_EQ(w.e.r32(tul_iddata + 4), e106) << "back in the pool";
  const u32 e207 = w.e.r32(default_table + 20);
  w.e.call(Remove, {0, 207});
  EXPECT_EQ(w.chain(default_table, 5), (std::vector<u32>{5}));
  EXPECT_EQ(w.e.r32(tul_iddata + 4), e207);
  const u32 free_before = w.e.r32(tul_iddata + 12);
  // 308 also falls into bucket 5, so the chain is walked to its end before the id counts as
  // absent.
  EXPECT_TRUE(off_stack(w.e.stores(Remove, {0, 308})).empty()) << "absent: nothing stored";
  EXPECT_EQ(w.e.r32(tul_iddata + 12), free_before);
}

// A hash table whose class's methods are stand-ins.
struct Hash {
  Engine e{{"tulcore/baselib/hash"}};
  static constexpr u32 T = 0x806C0000, kClass = 0x806C0100, kBuckets = 0x806C0200;
  static constexpr u32 kHashFn = 0x806C1000, kCompareFn = 0x806C1010;
  u32 index = 0;
  std::vector<std::vector<u32>> compares;
  Hash() {
    e.w32(T, kClass);
    e.w32(T + 4, kBuckets);
    e.w32(T + 8, 8);
    // The stored method addresses carry set low bits while the stubs sit at the aligned addresses.
    // A PowerPC branch through a register ignores the two low bits of its target, so the search
    // must do the same to reach them.
    e.w32(kClass + 60, kHashFn + 1);
    e.w32(kClass + 64, kCompareFn + 2);
    e.fill(kBuckets, 32, 0);
    // The stubs capture this, so a Hash must stay where it was built. The bucket comes from index,
    // whatever the key.
    e.stub(kHashFn, [this](rt::Cpu& c) { c.regs.gpr[3] = index; });
    e.stub(kCompareFn, [this](rt::Cpu& c) {
      compares.push_back({c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]});
      c.regs.gpr[3] = c.regs.gpr[4] == c.regs.gpr[5] ? 0 : 1;
    });
  }
  // Entries of bucket b with the keys given, in chain order.
  std::vector<u32> bucket(u32 b, std::vector<u32> keys) {
    std::vector<u32> entries;
    // link is the address of the word that names the next entry: first the bucket word, then the
    // previous entry, whose own first word is its link. Entry 1 of bucket 3 lies at 0x806D0310.
    u32 link = kBuckets + 4 * b;
    for (u32 i = 0; i < keys.size(); ++i) {
      const u32 x = 0x806D0000 + 0x100 * b + 16 * i;
      e.w32(link, x);
      e.w32(x, 0);
      e.w32(x + 4, keys[i]);
      e.w32(x + 8, 0x1000 + keys[i]);
      entries.push_back(x);
      link = x;
    }
    return entries;
  }
};

TEST(HashSearchEntry, ComparesTheEntrysKeyAsR4AndTheSearchKeyAsR5) {
  Hash h;
  const std::vector<u32> b3 = h.bucket(3, {11, 22, 33});
  EXPECT_EQ(h.e.call(HashSearchEntry, {Hash::T, 3, 22, 0}), b3[1]);
  EXPECT_EQ(h.compares, (Calls{{Hash::T, 11, 22}, {Hash::T, 22, 22}}));
  EXPECT_EQ(h.e.call(HashSearchEntry, {Hash::T, 3, 44, 0}), 0u);
  constexpr u32 kOut = 0x806E0000;
  h.e.w32(kOut, 0xAAAAAAAA);
  EXPECT_EQ(h.e.call(HashSearchEntry, {Hash::T, 3, 11, kOut}), b3[0]);
  EXPECT_EQ(h.e.r32(kOut), Hash::kBuckets + 12) << "the bucket word's own address";
  EXPECT_EQ(h.e.call(HashSearchEntry, {Hash::T, 3, 33, kOut}), b3[2]);
  EXPECT_EQ(h.e.r32(kOut), b3[1]) << "the address of the link that names it";
  h.e.w32(kOut, 0xAAAAAAAA);
  EXPECT_EQ(h.e.call(HashSearchEntry, {Hash::T, 3, 99, kOut}), 0u);
  EXPECT_EQ(h.e.call(HashSearchEntry, {Hash::T, 5, 99, kOut}), 0u) << "an empty bucket";
  // A miss leaves the out word alone, so a caller has to test the returned entry before using it.
  EXPECT_EQ(h.e.r32(kOut), 0xAAAAAAAAu);
}

TEST(TUL_HashSearch, HashesSearchesAndReportsTheFind) {
  Hash h;
  constexpr u32 kFound = 0x806E0010;
  const std::vector<u32> b6 = h.bucket(6, {5, 7});
  h.index = 6;
  EXPECT_EQ(h.e.call(TUL_HashSearch, {Hash::T, 7, kFound}), 0x1007u);
  EXPECT_EQ(h.e.calls_to(Hash::kHashFn, 3), (Calls{{Hash::T, 7, kFound}}));
  EXPECT_EQ(h.e.r32(kFound), 1u);
  EXPECT_EQ(h.e.call(TUL_HashSearch, {Hash::T, 8, kFound}), 0u);
  EXPECT_EQ(h.e.r32(kFound), 0u);
  EXPECT_EQ(h.e.call(TUL_HashSearch, {Hash::T, 5, 0}), 0x1005u);
  // The table has 8 buckets, so the class's hash may return 0 to 7; 8 is the first value that
  // trips the assertion.
  h.index = 8;
  EXPECT_EQ(h.e.stop_of(TUL_HashSearch, {Hash::T, 5, 0}), assert_text(0x804D5FC0, 113, 0x80407720));
  (void)b6;
}

}  // namespace
}  // namespace korv::game::sub8
