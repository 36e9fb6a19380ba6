// The disc preload cache: its set-up, registration and re-registration,
// the background reader's choice and preparation of a read, the ready
// checks with their heap-conflict rule, lookups with first-use set-up, and
// the releases of a heap's entries.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "game/testing/lockstep_bench.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub14a_dvd_fixture.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_sub14a_heap_callees();
const korv::testing::GuestCode& guest_code_sub14a_dvd_ready();
const korv::testing::GuestCode& guest_code_sub14a_compaction_os();

namespace korv::game::sub14a {
namespace {

// Thrown by an assertion stub to leave the code under test at that point. The default stub
// returns, and execution then carries on past the failed check.
struct AssertStop {};

// The word at offset 4 of a heap block points to its data. Giving blocks and data different
// addresses shows whether a callee was passed the block or what it points to.
constexpr u32 kBlockA = 0x80600000, kDataA = 0x80600100, kBlockB = 0x80610000, kRecordB = 0x80610100;

// The cache with two heap blocks whose data words are known.
struct World {
  // The wait is replaced so that a lookup of an entry still in the queue returns at once. The two
  // data words let tests tell a data result, kDataA, from a record result, kRecordB.
  World() {
    c.stub(dvd::ReadyWait);
    c.fixture.set_u32(kBlockA + 4, kDataA);
    c.fixture.set_u32(kBlockB + 4, kRecordB);
  }
  // Registers with r3..r10 and the ninth argument in the caller's frame.
  u32 reg(u32 kind, u32 number, u32 match_heap, u32 heap, u32 size, u32 setup, u32 priority, u32 mask, u32 extra) {
    // This slot must be filled before the call, because registration reads its ninth argument from
    // the stack.
    c.fixture.set_u32(testing::kStackTop + 8, extra);
    c.call(dvd::Register, {kind, number, match_heap, heap, size, setup, priority, mask});
    return c.r3();
  }
  Cache c;
};

// The fixture's own World serves the main scenario. Tests that need several untouched caches
// create further World objects, each with its own memory and call log.
class Dvd : public ::testing::Test, public World {};

TEST_F(Dvd, InitialisationClearsEveryEntryFromTheTemplate) {
  // Every entry and control word is given a value the initialisation does not produce, so anything
  // it fails to write is noticed.
  for (u32 i = 0; i < 80; ++i) c.set(i, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  c.fixture.set_u32(kMode, 3);
  c.fixture.set_u32(kBusy, 2);
  c.fixture.set_u32(kStrict, 1);
  // The requested and applied scenes lie back to back, 84 bytes each, so 168 bytes cover both and
  // end just before the first entry.
  c.fixture.set_bytes(kRequested, std::vector<u8>(168, 0x11));
  c.call(dvd::Init);
  std::vector<u8> free_bytes(28), scene(84);
  for (u32 i = 0; i < 28; ++i) free_bytes[i] = c.byte(kFreeEntry + i);
  for (u32 i = 0; i < 84; ++i) scene[i] = c.byte(kSceneTemplate + i);
  // Whole entries are compared byte by byte, which also covers the bytes that get skips.
  for (u32 i = 0; i < 80; ++i)
    for (u32 b = 0; b < 28; ++b) ASSERT_EQ(c.byte(entry(i) + b), free_bytes[b]) << "entry " << i << " byte " << b;
  for (u32 b = 0; b < 84; ++b) {
    EXPECT_EQ(c.byte(kRequested + b), scene[b]) << b;
    EXPECT_EQ(c.byte(kApplied + b), scene[b]) << b;
  }
  EXPECT_EQ(c.word(kMode), 0u);
  // Busy value 6 means that no heap is being reorganised. A real heap number here would hold back
  // every read.
  EXPECT_EQ(c.word(kBusy), 6u);
  EXPECT_EQ(c.word(kStrict), 0u);
}

// ---- registration -----------------------------------------------------------

TEST_F(Dvd, ANewEntryTakesTheLowestFreeIndex) {
  // Entries 0, 1 and 3 are taken, so index 2 is the lowest free one although plenty are free
  // behind it.
  c.set(0, {1, 0, 2, 0, 0, 0x11, 5});
  c.set(1, {3, 0, 2, 0, 0, 0x12, 5});
  c.set(3, {1, 0, 2, 0, 0, 0x13, 5});
  c.fixture.set_u32(testing::kStackTop + 8, 0xE0E0E0E0);
  // Most arguments carry extra high bits that the narrow fields must drop: kind 0x102 is stored as
  // 2, number 0x10077 as 0x77, and priority 0x1FFF6 as 0xFFF6, which reads back as -10.
  const auto log = c.call(dvd::Register, {0x102, 0x10077, 0x3, 0x103, 0x4321, 0x101, 0x1FFF6, 0x1C0});
  EXPECT_EQ(c.r3(), entry(2));
  Entry want{1, 2, 3, 1, 0xC0, 0x77, -10, 0x4321, 0, 0, 0xE0E0E0E0};
  EXPECT_EQ(c.get(2), want) << describe(c.get(2));
  // The heap check receives the full register, 0x103, and not the byte 3 that is stored in the
  // entry.
  EXPECT_EQ(c.calls_to(heapfn::NotCreated).at(0).arg(3), 0x103u);
  // The log keeps the order of the stores: the state comes first and the extra word last. Data and
  // record are cleared explicitly, so nothing of an earlier user remains.
  EXPECT_EQ(stores_in(log, entry(2), entry(3)),
            (std::vector<std::string>{"8043215C: 01", "8043215D: 02", "80432162: 0077", "8043215E: 03",
                                      "80432168: 00004321", "80432170: 00000000", "8043216C: 00000000",
                                      "8043215F: 01", "80432164: FFF6", "80432160: C0", "80432174: E0E0E0E0"}));
}

// Registering a file that is already cached in the matched heap must reuse its entry and only
// adjust the priority. An unwanted queued entry has its sign flipped and gains 10 while the
// flipped value is at most 8980: -5 becomes 15 and -8980 becomes 8990, but -8981 becomes just
// 8981. Any other state tried goes to 9999.
TEST_F(Dvd, ReRegistrationReturnsTheMatchingEntry) {
  struct Case {
    const char* what;
    u8 state;
    i16 priority, after;
  };
  const Case cases[] = {
      {"queued, unwanted: back plus 10", 1, -5, 15},
      {"queued, unwanted near the ceiling", 1, -8970, 8980},
      {"queued, unwanted at the ceiling", 1, -8980, 8990},
      {"queued, unwanted above the ceiling", 1, -8981, 8981},
      {"queued, wanted: unchanged", 1, 7, 7},
      {"queued, priority 0: unchanged", 1, 0, 0},
      {"loading", 2, -3, 9999},
      {"loaded", 3, -3, 9999},
      {"in use", 4, 12, 9999},
      {"state 7", 7, 12, 9999},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    World t;
    // The match lies behind free entries; the free ones are not taken.
    t.c.set(6, {k.state, 2, 4, 1, 0, 0x55, k.priority, 0x100, kBlockA});
    // Kind 3 and heap 9 differ from the entry's 2 and 4 on purpose. The match uses the file number
    // and the match heap, and the entry keeps its old kind.
    EXPECT_EQ(t.reg(3, 0x55, 4, 9, 0, 0, 1, 0, 0), entry(6));
    EXPECT_EQ(t.c.get(6).priority, k.after);
    EXPECT_EQ(t.c.get(6).state, k.state);
    EXPECT_EQ(t.c.get(6).kind, 2);
    EXPECT_EQ(t.c.get(0), t.c.free_entry());
    // The check that the heap exists belongs to new entries only.
    EXPECT_TRUE(t.c.calls_to(heapfn::NotCreated).empty());
  }
}

// The byte and halfword fields are sign-extended before they are compared with whole registers. A
// caller must therefore pass -1 as 0xFFFFFFFF: the narrower 0xFFFF or 0xFF finds no match and
// takes a new entry, although the stored bits would be the same.
TEST_F(Dvd, MatchingComparesSignExtendedFieldsWithTheFullRegisters) {
  c.set(0, {1, 2, -1, 0, 0, -1, 5});  // heap 0xFF, entry number 0xFFFF
  EXPECT_EQ(reg(2, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF, 0, 1, 4, 0, 0), entry(0));
  EXPECT_EQ(reg(2, 0xFFFF, 0xFFFFFFFF, 0xFF, 0, 1, 4, 0, 0), entry(1));  // 0xFFFF is not -1
  EXPECT_EQ(reg(2, 0xFFFFFFFF, 0xFF, 0xFF, 0, 1, 4, 0, 0), entry(2));    // nor 0xFF
  EXPECT_EQ(c.get(1).heap, -1);
}

// The answer is tested against zero, not against 1 or as a signed value, so both 2 and 0x80000000
// must raise the report and the assertion.
TEST_F(Dvd, AnyNonzeroNotCreatedAnswerReportsTheHeap) {
  c.answer(heapfn::NotCreated, 2);
  EXPECT_EQ(reg(4, 0x33, 5, 5, 0x10, 1, 3, 2, 0), entry(0));
  EXPECT_EQ(c.calls_to(fn::assert_).size(), 1u);
  c.answer(heapfn::NotCreated, 0x80000000);
  EXPECT_EQ(reg(4, 0x34, 5, 5, 0x10, 1, 3, 2, 0), entry(1));
  const auto asserts = c.calls_to(fn::assert_);
  ASSERT_EQ(asserts.size(), 2u);
  EXPECT_EQ(asserts[1].arg(4), 459u);
  EXPECT_EQ(c.calls_to(fn::OSReport).at(1).arg(5), 0x34u);
}

TEST_F(Dvd, RegistrationFailures) {
  // A heap that does not exist: reported after the entry is marked queued.
  c.answer(heapfn::NotCreated, 1);
  // The default assertion stub returns, so registration runs to its end and the finished entry can
  // be inspected.
  EXPECT_EQ(reg(4, 0x33, 5, 5, 0x10, 1, 3, 2, 0), entry(0));
  const auto report = c.calls_to(fn::OSReport).at(0);
  EXPECT_EQ(report.arg(3), 0x804D37D8u);
  EXPECT_EQ(report.arg(4), 5u);
  EXPECT_EQ(report.arg(5), 0x33u);
  // The report takes a variable argument list, and this call must be marked as passing no floats.
  EXPECT_FALSE(report.float_args());
  const auto a = c.calls_to(fn::assert_).at(0);
  EXPECT_EQ(a.arg(3), 0x804D37D0u);
  EXPECT_EQ(a.arg(4), 459u);
  EXPECT_EQ(a.arg(5), 0x804D37E0u);
  EXPECT_EQ(a.lr - dvd::Register, 16u);  // the missing heap's assertion, after the full table's
  EXPECT_EQ(c.get(0).state, 1);
  EXPECT_EQ(c.get(0).priority, 3);  // carried on after the assertion

  // A full table.
  World t;
  // All 80 entries are in use and none holds file 0x200, so there is neither a match nor a free
  // place.
  for (u32 i = 0; i < 80; ++i) t.c.set(i, {3, 1, 2, 0, 0, i16(i), 1});
  // The stub has to throw here, because there is no entry with which registration could go on.
  t.c.fixture.stub(fn::assert_, [](rt::Cpu&) { throw AssertStop{}; });
  EXPECT_THROW(t.reg(1, 0x200, 2, 2, 0, 0, 1, 0, 0), AssertStop);
  const auto full = t.c.calls_to(fn::assert_).at(0);
  EXPECT_EQ(full.arg(3), 0x804D37D0u);
  EXPECT_EQ(full.arg(4), 449u);
  EXPECT_EQ(full.arg(5), 0x803BA6A8u);
  // The two assertions share a file string, so the number and the return offset tell them apart:
  // 449 at offset 4 for the full table, 459 at offset 16 for the missing heap.
  EXPECT_EQ(full.lr - dvd::Register, 4u);
}

// The name is first expanded by FullName, and that result, not the caller's string, is converted
// to an entry number. A path that is not found gives -1, and the file is still registered under
// that number.
TEST_F(Dvd, RegistrationByName) {
  c.answer(filefn::FullName, 0x80432058);
  c.answer(fn::DVDConvertPathToEntrynum, 0xFFFFFFFF);
  c.fixture.set_u32(testing::kStackTop + 8, 0x1F);
  c.call(dvd::RegisterByName, {3, 0x803BA6C8, 3, 3, 0, 1, 8, 0x140});
  EXPECT_EQ(c.calls_to(filefn::FullName).at(0).arg(3), 0x803BA6C8u);
  EXPECT_EQ(c.calls_to(fn::DVDConvertPathToEntrynum).at(0).arg(3), 0x80432058u);
  EXPECT_EQ(c.get(0), (Entry{1, 3, 3, 1, 0x40, -1, 8, 0, 0, 0, 0x1F})) << describe(c.get(0));
}

// ---- the reader ---------------------------------------------------------------

TEST_F(Dvd, TheReaderPicksTheHighestQueuedPriority) {
  // Each case gives the queue, the busy heap and the index that should be read next, which is the
  // queued entry with the highest positive priority. Nothing may be chosen while another entry is
  // loading or a heap is busy, even when the candidate lies in a different heap.
  struct Case {
    const char* what;
    std::vector<std::pair<u32, Entry>> entries;
    u32 busy;
    i32 chosen;  // -1: no read
  };
  const Case cases[] = {
      {"highest priority", {{0, {1, 1, 2, 0, 0, 10, 5}}, {4, {1, 1, 2, 0, 0, 11, 9}}, {7, {1, 1, 2, 0, 0, 12, 8}}},
       6, 4},
      {"a tie goes to the lower index", {{3, {1, 1, 2, 0, 0, 10, 9}}, {5, {1, 1, 2, 0, 0, 11, 9}}}, 6, 3},
      {"a looked-up entry does not pass a higher one",
       {{1, {1, 1, 2, 0, 0, 10, 8980}}, {2, {1, 1, 2, 0, 0, 11, 9000}}}, 6, 2},
      {"a read in flight in another heap blocks", {{0, {1, 1, 2, 0, 0, 10, 5}}, {9, {2, 1, 3, 0, 0, 11, 9999}}}, 6,
       -1},
      {"a busy heap blocks", {{0, {1, 1, 2, 0, 0, 10, 5}}}, 3, -1},
      {"unwanted or unprioritised entries are never read", {{0, {1, 1, 2, 0, 0, 10, 0}}, {1, {1, 1, 2, 0, 0, 11, -4}}},
       6, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    World t;
    // With the heap reporting that it reorganises, the run stops after the choice, and the heap
    // passed to Compact identifies the chosen entry.
    t.c.answer(heapfn::Compact, 0x80000000);  // any nonzero stops the read right after the choice
    for (const auto& [i, e] : k.entries) t.c.set(i, e);
    t.c.fixture.set_u32(kBusy, k.busy);
    t.c.call(dvd::NextRead);
    const auto compact = t.c.calls_to(heapfn::Compact);
    if (k.chosen < 0) {
      // Without a choice the heap must not be touched, and the busy value has to stay as it was.
      EXPECT_TRUE(compact.empty());
      EXPECT_EQ(t.c.word(kBusy), k.busy);
      continue;
    }
    ASSERT_EQ(compact.size(), 1u);
    // The heap number is passed twice: as the heap to compact, and as the value for the callback
    // at 0x80017A80, which is HeapReady.
    EXPECT_EQ(compact[0].arg(3), u32(t.c.get(u32(k.chosen)).heap));
    EXPECT_EQ(compact[0].arg(4), 0x80017A80u);
    EXPECT_EQ(compact[0].arg(5), u32(t.c.get(u32(k.chosen)).heap));
    EXPECT_EQ(t.c.word(kBusy), u32(t.c.get(u32(k.chosen)).heap));  // the heap reorganises
    EXPECT_TRUE(t.c.calls_to(heapfn::Alloc).empty()) << "no space taken while it does";
    // The entry stays queued, so the reader can pick it again when the callback restarts it.
    EXPECT_EQ(t.c.get(u32(k.chosen)).state, 1);
  }
}

// Before a read takes space, loaded entries of the same heap with a negative priority are thrown
// out. Each of the entries that stay breaks just one of these conditions: entry 1 is wanted, entry
// 2 is in use and entry 3 is in another heap.
TEST_F(Dvd, PreparingAReadEvictsUnwantedLoadedEntriesOfItsHeap) {
  c.set(10, {1, 2, 3, 1, 0, 0x40, 9, 0x123});
  c.set(0, {3, 2, 3, 2, 0, 0x41, -5, 0x20, 0x80620000, 0x80630000});  // evicted
  c.set(1, {3, 2, 3, 2, 0, 0x42, 5, 0x20, 0x80640000, 0});            // wanted: stays
  c.set(2, {4, 2, 3, 2, 0, 0x43, -5, 0x20, 0x80650000, 0});           // in use: stays
  c.set(3, {3, 2, 4, 2, 0, 0x44, -5, 0x20, 0x80660000, 0});           // other heap: stays
  c.set(4, {3, 1, 3, 2, 0, 0x45, -1, 0x20, 0x80670000, 0});           // evicted, no record block
  for (const u32 b : {0x80620000u, 0x80630000u, 0x80670000u}) c.fixture.set_u32(b + 4, b + 0x100);
  // The first allocation answers the data block and the second the record block, so the order of
  // the two requests decides which field gets which address.
  c.answers(heapfn::Alloc, {kBlockA, kBlockB});
  c.call(dvd::Cache, {10});
  EXPECT_EQ(c.get(0), c.free_entry());
  EXPECT_EQ(c.get(4), c.free_entry());
  for (const u32 i : {1u, 2u, 3u}) EXPECT_NE(c.get(i), c.free_entry()) << i;
  const auto frees = c.calls_to(heapfn::Free);
  ASSERT_EQ(frees.size(), 3u);
  EXPECT_EQ(frees[0].arg(3), 3u);
  // Free is given the word at offset 4 of the block, here 0x80630100, and not the block's own
  // address.
  EXPECT_EQ(frees[0].arg(4), 0x80630100u);  // the record block first
  EXPECT_EQ(frees[1].arg(4), 0x80620100u);
  EXPECT_EQ(frees[2].arg(4), 0x80670100u);
  // Each block from its own site: the record's, then the data's.
  EXPECT_EQ(testing::return_offsets(c.fixture, dvd::Cache, heapfn::Free), (std::vector<u32>{4, 8, 8}));
  EXPECT_TRUE(c.calls_to(dvd::Release).empty());
  // Then the read: 68-byte record block for kind 2, size rounded, state loading.
  const auto allocs = c.calls_to(heapfn::Alloc);
  ASSERT_EQ(allocs.size(), 2u);
  EXPECT_EQ(allocs[0].arg(3), 3u);
  // Sizes are rounded up to 32 bytes for the allocation only: 0x123 asks for 0x140, while the
  // entry keeps 0x123.
  EXPECT_EQ(allocs[0].arg(4), 0x140u);
  EXPECT_EQ(allocs[1].arg(4), 68u);
  EXPECT_TRUE(c.calls_to(filefn::Length).empty());  // the size is known
  // The priority of 9999 goes with the loading state, so a later registration cannot lower it.
  EXPECT_EQ(c.get(10), (Entry{2, 2, 3, 1, 0, 0x40, 9999, 0x123, kBlockA, kBlockB, 0})) << describe(c.get(10));
  EXPECT_EQ(c.word(kBusy), 6u);
  const auto read = c.calls_to(filefn::LoadEntry).at(0);
  EXPECT_EQ(read.arg(3), 0x40u);
  EXPECT_EQ(read.arg(4), kDataA);
  // The reader is handed the address of the entry's size field, at offset 12, rather than the size
  // itself.
  EXPECT_EQ(read.arg(5), entry(10) + 12);
  EXPECT_EQ(read.arg(6), 2u);
  EXPECT_EQ(read.arg(7), 0x80017E64u);
  // The entry's index travels with the request and comes back in ReadDone as its second argument,
  // which is how the finished read finds its entry.
  EXPECT_EQ(read.arg(8), 10u);
}

// The kind decides what a read needs. Of the kinds tried here, 3 and 4 get a record block besides
// the data, 1 and 5 get data only, and 0 gets a block but no read. A size of 0 means unknown and
// is asked for: 0x3E1 is stored, and 0x400 allocated.
TEST_F(Dvd, PreparingAReadByKind) {
  struct Case {
    u8 kind;
    u32 size;
    bool record, read;
  };
  for (const Case k : {Case{0, 0x21, false, false}, Case{1, 0x20, false, true}, Case{3, 0, true, true},
                       Case{4, 0x1, true, true}, Case{5, 0x1, false, true}}) {
    SCOPED_TRACE(fmt::format("kind {} size {}", k.kind, k.size));
    World t;
    t.c.set(7, {1, k.kind, 2, 0, 0, 0x50, 3, k.size});
    t.c.answer(filefn::Length, 0x3E1);
    t.c.answers(heapfn::Alloc, {kBlockA, kBlockB});
    t.c.call(dvd::Cache, {7});
    const u32 size = k.size ? k.size : 0x3E1;
    EXPECT_EQ(t.c.calls_to(filefn::Length).size(), k.size ? 0u : 1u);
    EXPECT_EQ(t.c.get(7).size, size);
    const auto allocs = t.c.calls_to(heapfn::Alloc);
    ASSERT_EQ(allocs.size(), k.record ? 2u : 1u);
    EXPECT_EQ(allocs[0].arg(4), (size + 31) & ~31u);
    EXPECT_EQ(t.c.get(7).record, k.record ? kBlockB : 0u);
    EXPECT_EQ(t.c.calls_to(filefn::LoadEntry).size(), k.read ? 1u : 0u);
    // Kind 0 only reserves its block: it is loaded at once.
    EXPECT_EQ(t.c.get(7).state, k.read ? 2 : 3);
    // Only an entry that is really being read is raised to 9999. A reserved block keeps the
    // priority it was registered with.
    EXPECT_EQ(t.c.get(7).priority, k.read ? 9999 : 3);
  }
}

TEST_F(Dvd, AFailedAllocationOrReadAsserts) {
  // The assertion stops the game; were it to return, the reader would try the same entry again.
  c.fixture.stub(fn::assert_, [](rt::Cpu&) { throw AssertStop{}; });
  c.set(7, {1, 1, 2, 0, 0, 0x50, 3, 0x40});
  // A null block must assert before the state changes or the file is requested.
  c.answer(heapfn::Alloc, 0);
  EXPECT_THROW(c.call(dvd::Cache, {7}), AssertStop);
  const auto a = c.calls_to(fn::assert_).at(0);
  EXPECT_EQ(a.arg(3), 0x804D37D0u);
  EXPECT_EQ(a.arg(4), 827u);
  EXPECT_EQ(a.arg(5), 0x804D37E0u);
  EXPECT_EQ(c.get(7).state, 1);  // not loaded
  EXPECT_TRUE(c.calls_to(filefn::LoadEntry).empty());

  World t;
  t.c.set(7, {2, 1, 2, 0, 0, 0x50, 9999, 0x40, kBlockA});
  // A nonzero fourth argument reports a failed read. The assertion stub returns in this World, and
  // the entry must still be loading, not loaded.
  t.c.call(dvd::ReadDone, {0, 7, 0, 0x8});
  EXPECT_EQ(t.c.calls_to(fn::assert_).at(0).arg(4), 827u);
  EXPECT_EQ(t.c.get(7).state, 2);
}

// The reader keeps itself going. Finishing entry 7 marks it loaded, state 3, and the same call
// then picks entry 9, although it belongs to another heap. The first and third arguments hold odd
// values because they must not affect the outcome.
TEST_F(Dvd, ACompletedReadStartsTheNext) {
  c.set(7, {2, 1, 2, 0, 0, 0x50, 9999, 0x40, kBlockA});
  c.set(9, {1, 1, 3, 0, 0, 0x51, 4, 0x40});
  c.answer(heapfn::Alloc, kBlockA);
  c.call(dvd::ReadDone, {0x1234, 7, 0x5678, 0});
  EXPECT_EQ(c.get(7).state, 3);
  EXPECT_TRUE(c.calls_to(fn::assert_).empty());
  EXPECT_EQ(c.get(9).state, 2);
  EXPECT_EQ(c.calls_to(filefn::LoadEntry).at(0).arg(8), 9u);
  // The heap-ready callback clears the busy heap and restarts the reader.
  World t;
  t.c.set(9, {1, 1, 3, 0, 0, 0x51, 4, 0x40});
  // Heap 3 was being reorganised when the read was put off. The callback must set the busy value
  // back to 6 first, or the reader it restarts would find the heap still blocked.
  t.c.fixture.set_u32(kBusy, 3);
  t.c.answer(heapfn::Alloc, kBlockA);
  t.c.call(dvd::HeapReady, {3});
  EXPECT_EQ(t.c.get(9).state, 2);
  EXPECT_EQ(t.c.word(kBusy), 6u);
}

// ---- ready checks ---------------------------------------------------------------

struct ReadyCase {
  // Result 0 means no visible entry, 1 means not ready yet and 2 means ready. A loaded entry that
  // answers 2 is also claimed, so its state goes from 3 to 4.
  const char* what;
  std::vector<std::pair<u32, Entry>> entries;
  u32 busy;
  u32 result;
  std::vector<std::pair<u32, u8>> states;  // states afterwards
};

constexpr i16 kNumber = 0x42;

// One table serves the port test and both lockstep tests, so a case added here is checked against
// the guest code as well. A loaded entry is refused when its heap holds both a wanted queued entry
// and an unwanted loading or loaded one. The cases give each half alone, and both halves in
// another heap, to show that the two are needed together.
const std::vector<ReadyCase>& one_file_cases() {
  constexpr i16 n = kNumber;
  static const std::vector<ReadyCase> cases{
      {"nothing registered", {}, 6, 0, {}},
      {"queued", {{3, {1, 1, 2, 0, 0, n, 5}}}, 6, 1, {{3, 1}}},
      {"loading", {{3, {2, 1, 2, 0, 0, n, 9999}}}, 6, 1, {{3, 2}}},
      {"in use", {{3, {4, 1, 2, 0, 0, n, 9999}}}, 6, 2, {{3, 4}}},
      {"loaded: claimed", {{3, {3, 1, 2, 0, 0, n, 7}}}, 6, 2, {{3, 4}}},
      {"loaded in the busy heap", {{3, {3, 1, 2, 0, 0, n, 7}}}, 2, 1, {{3, 3}}},
      {"loaded, heap holds a wanted queued and an unwanted loaded entry",
       {{3, {3, 1, 2, 0, 0, n, 7}}, {10, {1, 1, 2, 0, 0, 0x60, 1}}, {11, {3, 1, 2, 0, 0, 0x61, -1}}}, 6, 1,
       {{3, 3}}},
      {"loaded, heap holds a wanted queued and an unwanted loading entry",
       {{3, {3, 1, 2, 0, 0, n, 7}}, {10, {1, 1, 2, 0, 0, 0x60, 1}}, {11, {2, 1, 2, 0, 0, 0x61, -1}}}, 6, 1,
       {{3, 3}}},
      {"loaded, only a wanted queued entry",
       {{3, {3, 1, 2, 0, 0, n, 7}}, {10, {1, 1, 2, 0, 0, 0x60, 1}}}, 6, 2, {{3, 4}}},
      {"loaded, only an unwanted loaded entry",
       {{3, {3, 1, 2, 0, 0, n, 7}}, {11, {3, 1, 2, 0, 0, 0x61, -1}}}, 6, 2, {{3, 4}}},
      {"loaded, the conflicting entries are in another heap",
       {{3, {3, 1, 2, 0, 0, n, 7}}, {10, {1, 1, 5, 0, 0, 0x60, 1}}, {11, {3, 1, 5, 0, 0, 0x61, -1}}}, 6, 2,
       {{3, 4}}},
      {"loaded, an unwanted in-use entry is no conflict",
       {{3, {3, 1, 2, 0, 0, n, 7}}, {10, {1, 1, 2, 0, 0, 0x60, 1}}, {11, {4, 1, 2, 0, 0, 0x61, -1}}}, 6, 2,
       {{3, 4}}},
      {"unwanted and unprioritised entries are invisible",
       {{3, {3, 1, 2, 0, 0, n, -7}}, {4, {1, 1, 2, 0, 0, n, 0}}}, 6, 0, {{3, 3}}},
      {"state 5 is passed over for a later entry", {{3, {5, 1, 2, 0, 0, n, 7}}, {8, {3, 1, 2, 0, 0, n, 7}}}, 6, 2,
       {{3, 5}, {8, 4}}},
      {"the first visible entry decides", {{3, {1, 1, 2, 0, 0, n, 7}}, {8, {3, 1, 2, 0, 0, n, 7}}}, 6, 1,
       {{3, 1}, {8, 3}}},
  };
  return cases;
}

TEST_F(Dvd, ReadyCheckOfOneFile) {
  constexpr i16 n = kNumber;
  for (const ReadyCase& k : one_file_cases()) {
    SCOPED_TRACE(k.what);
    World t;
    for (const auto& [i, e] : k.entries) t.c.set(i, e);
    t.c.fixture.set_u32(kBusy, k.busy);
    t.c.call(dvd::Ready, {u32(n)});
    EXPECT_EQ(t.c.r3(), k.result);
    for (const auto& [i, st] : k.states) EXPECT_EQ(t.c.get(i).state, st) << "entry " << i;
    // Claiming also raises the priority to 9999, so entry 3, registered with 7, must read 9999
    // afterwards.
    for (const auto& [i, st] : k.states) {
      const bool claimed = st == 4 && k.entries.size() > 0 && k.result == 2;
      if (claimed && t.c.get(i).number == n) {
        EXPECT_EQ(t.c.get(i).priority, 9999) << "entry " << i;
      }
    }
    // The interrupts must be restored with the saved level in every case, however early the scan
    // stops.
    EXPECT_EQ(t.c.calls_to(fn::OSRestoreInterrupts).at(0).arg(3), 0x6Bu);
  }
}

// Runs the port and the guest routine on the same state and compares their effects. The shared
// table's expected results are checked too, so an error common to both sides would still fail.
TEST(DvdLockstep, ReadyCheckOfOneFileMatchesTheGuestCode) {
  testing::LockstepBench bench;
  bench.load(guest_code_sub14a_heap_callees());  // the interrupt functions; its gaps span the cache's code
  bench.load(guest_code_sub14a_dvd_ready());
  bench.register_unit("vantor/lb/lbdvd");
  u64 checks = 0;
  for (const ReadyCase& k : one_file_cases()) {
    SCOPED_TRACE(k.what);
    rt::Cpu& cpu = bench.cpu();
    // The bench keeps its memory between cases, so entries left by the previous one have to be
    // cleared first.
    for (u32 i = 0; i < 80; ++i) write_entry(cpu, i, {});
    for (const auto& [i, e] : k.entries) write_entry(cpu, i, e);
    rt::write32(cpu, kBusy, k.busy);
    cpu.regs.gpr[3] = u32(i32(kNumber));
    // A function must hand r30 and r31 back unchanged. Known values make a lost or swapped
    // register visible.
    cpu.regs.gpr[30] = 0x30303030;
    cpu.regs.gpr[31] = 0x31313131;
    const testing::CheckResult r = bench.check(dvd::Ready);
    // The count must grow by one for each case, which proves that a comparison took place. An
    // empty list of mismatches alone would not.
    EXPECT_EQ(r.checks, ++checks);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
    EXPECT_EQ(cpu.regs.gpr[3], k.result);
  }
}

// The interrupt stand-ins here log the state handed back, so that restoring
// anything but the state the disable returned shows as a store.
TEST(DvdLockstep, ReadyCheckRestoresTheInterruptStateItSaved) {
  testing::LockstepBench bench;
  bench.load(guest_code_sub14a_dvd_ready());
  bench.load(guest_code_sub14a_compaction_os());
  bench.register_unit("vantor/lb/lbdvd");
  constexpr u32 kRestored = 0x80560020;
  u64 checks = 0;
  for (const ReadyCase& k : one_file_cases()) {
    SCOPED_TRACE(k.what);
    rt::Cpu& cpu = bench.cpu();
    // Cleared for each case, because the level logged by the previous one would otherwise satisfy
    // the last check even if nothing was restored.
    rt::write32(cpu, kRestored, 0);
    for (u32 i = 0; i < 80; ++i) write_entry(cpu, i, {});
    for (const auto& [i, e] : k.entries) write_entry(cpu, i, e);
    rt::write32(cpu, kBusy, k.busy);
    cpu.regs.gpr[3] = u32(i32(kNumber));
    const testing::CheckResult r = bench.check(dvd::Ready);
    EXPECT_EQ(r.checks, ++checks);
    EXPECT_EQ(r.uninitialized, 0u);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
    EXPECT_EQ(rt::read32(cpu, kRestored), 0x2Du);
  }
}

// A group is every visible entry whose mask shares a bit with the argument, so masks 0x41, 0x40
// and 0xC0 all belong to group 0x40, and 0x01 does not. Members are claimed one by one during the
// scan. A queued member ends it with 1, but earlier members stay claimed: entry 0 is already at
// state 4 while entry 2 is still at 3.
TEST_F(Dvd, ReadyCheckOfAGroup) {
  const ReadyCase cases[] = {
      {"no entry of the group", {{0, {3, 1, 2, 0, 0x01, 1, 5}}}, 6, 0, {{0, 3}}},
      {"loaded and in use: all claimed",
       {{0, {3, 1, 2, 0, 0x41, 1, 5}}, {1, {4, 1, 2, 0, 0x40, 2, 5}}, {2, {3, 1, 3, 0, 0xC0, 3, 5}}}, 6, 2,
       {{0, 4}, {1, 4}, {2, 4}}},
      {"a queued member stops the scan after claiming earlier ones",
       {{0, {3, 1, 2, 0, 0x40, 1, 5}}, {1, {1, 1, 2, 0, 0x40, 2, 5}}, {2, {3, 1, 3, 0, 0x40, 3, 5}}}, 6, 1,
       {{0, 4}, {1, 1}, {2, 3}}},
      {"a member in the busy heap", {{0, {3, 1, 2, 0, 0x40, 1, 5}}}, 2, 1, {{0, 3}}},
      {"state 5 members are passed over", {{0, {5, 1, 2, 0, 0x40, 1, 5}}}, 6, 0, {{0, 5}}},
      {"unwanted members are invisible", {{0, {1, 1, 2, 0, 0x40, 1, -5}}}, 6, 0, {{0, 1}}},
  };
  for (const ReadyCase& k : cases) {
    SCOPED_TRACE(k.what);
    World t;
    for (const auto& [i, e] : k.entries) t.c.set(i, e);
    t.c.fixture.set_u32(kBusy, k.busy);
    t.c.call(dvd::GroupReady, {0x7F40});  // only the low byte counts
    EXPECT_EQ(t.c.r3(), k.result);
    for (const auto& [i, st] : k.states) EXPECT_EQ(t.c.get(i).state, st) << "entry " << i;
  }
}

// ---- lookups -------------------------------------------------------------------------

TEST_F(Dvd, LookupSetsUpOnFirstUse) {
  // A set-up value of 1 asks for set-up at the first lookup, and 2 records that it was done. The
  // result is the record's data word if the entry has a record block, otherwise the data's.
  struct Case {
    u8 kind, setup;
    u32 setup_call;  // 0: none
    u32 result;
  };
  // The fourth case, kind 1 with set-up 1, has no routine to run and must assert. As the stub
  // returns, the lookup still marks the entry as set up and gives its data.
  const Case cases[] = {
      {2, 1, fn::InitializeDAT, kRecordB}, {3, 1, fn::efAsync_OnLoad, kRecordB}, {4, 1, fn::grDatFiles, kRecordB},
      {1, 1, fn::assert_, kDataA},          {2, 2, 0, kRecordB},                  {2, 0, 0, kRecordB},
      {0, 0, 0, kDataA},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("kind {} set-up {}", k.kind, k.setup));
    World t;
    const bool record = k.kind >= 2;
    t.c.set(5, {3, k.kind, 2, k.setup, 0, 0x70, 9999, 0x480, kBlockA, record ? kBlockB : 0u, 0x31});
    t.c.call(dvd::Lookup, {0x70});
    EXPECT_EQ(t.c.r3(), k.result);
    EXPECT_EQ(t.c.calls_to(dvd::ReadyWait).at(0).arg(3), 0x70u);
    for (const u32 f : {fn::InitializeDAT, fn::efAsync_OnLoad, fn::grDatFiles, fn::assert_})
      EXPECT_EQ(t.c.calls_to(f).size(), f == k.setup_call ? 1u : 0u) << std::hex << f;
    if (k.setup_call == fn::assert_) {
      const auto a = t.c.calls_to(fn::assert_)[0];
      EXPECT_EQ(a.arg(3), 0x804D37D0u);
      EXPECT_EQ(a.arg(4), 864u);
      EXPECT_EQ(a.arg(5), 0x804D37E0u);
    } else if (k.setup_call) {
      // The set-up routines are given the data addresses of the record and the file, and the size.
      // Kind 3 alone is checked for a fourth argument, the entry's extra word.
      const auto s = t.c.calls_to(k.setup_call)[0];
      EXPECT_EQ(s.arg(3), kRecordB);
      EXPECT_EQ(s.arg(4), kDataA);
      EXPECT_EQ(s.arg(5), 0x480u);
      if (k.kind == 3) {
        EXPECT_EQ(s.arg(6), 0x31u);
      }
    }
    EXPECT_EQ(t.c.get(5).setup, k.setup == 1 ? 2 : k.setup);
    // A second lookup sets nothing up again.
    const std::size_t calls = t.c.fixture.calls().size();
    t.c.call(dvd::Lookup, {0x70});
    EXPECT_EQ(t.c.r3(), k.result);
    std::vector<u32> second;
    // The log runs on across calls, so only the part added since the first lookup is compared.
    for (std::size_t i = calls; i < t.c.fixture.calls().size(); ++i) second.push_back(t.c.fixture.calls()[i].target);
    EXPECT_EQ(second, (std::vector<u32>{fn::OSDisableInterrupts, fn::OSRestoreInterrupts, dvd::ReadyWait}));
  }
}

// Looking up a queued file raises it from 12 to 8980, ahead of ordinary requests but still behind
// a priority such as 9000. Interrupts must be restored before the wait begins, since the wait
// depends on the read being completed.
TEST_F(Dvd, LookupOfAQueuedOrMissingEntry) {
  c.set(5, {1, 1, 2, 0, 0, 0x70, 12, 0x40, kBlockA});
  c.call(dvd::Lookup, {0x70});
  EXPECT_EQ(c.get(5).priority, 8980);
  EXPECT_EQ(c.r3(), kDataA);
  EXPECT_EQ(c.targets(), (std::vector<u32>{fn::OSDisableInterrupts, fn::OSRestoreInterrupts, dvd::ReadyWait}));
  // The entry found restores from the second site, none from the first.
  EXPECT_EQ(testing::return_offsets(c.fixture, dvd::Lookup, fn::OSRestoreInterrupts), std::vector<u32>{12});
  // Not registered, or not wanted: 0 without waiting.
  for (const i16 priority : {i16(0), i16(-12)}) {
    World t;
    t.c.set(5, {3, 1, 2, 0, 0, 0x70, priority, 0x40, kBlockA});
    t.c.call(dvd::Lookup, {0x70});
    EXPECT_EQ(t.c.r3(), 0u);
    // A missing or unwanted entry must return without the wait, and the interrupt level still has
    // to be restored on that path.
    EXPECT_EQ(t.c.targets(), (std::vector<u32>{fn::OSDisableInterrupts, fn::OSRestoreInterrupts}));
    EXPECT_EQ(t.c.calls_to(fn::OSRestoreInterrupts)[0].arg(3), 0x6Bu);
    EXPECT_EQ(testing::return_offsets(t.c.fixture, dvd::Lookup, fn::OSRestoreInterrupts), std::vector<u32>{8});
  }
}

// A file that is not cached gives 0. It is reported as an error only when both the debug level and
// the strict flag are nonzero, so each of the two is switched off once on its own. A cached file
// raises nothing even with both set.
TEST_F(Dvd, LookupByNameAssertsOnlyWhenStrict) {
  struct Case {
    u32 db_level, strict;
    bool cached, asserts;
  };
  for (const Case k : {Case{1, 1, false, true}, Case{0, 1, false, false}, Case{1, 0, false, false},
                       Case{1, 1, true, false}}) {
    SCOPED_TRACE(fmt::format("debug {} strict {} cached {}", k.db_level, k.strict, k.cached));
    World t;
    t.c.answer(filefn::FullName, 0x80432058);
    t.c.answer(fn::DVDConvertPathToEntrynum, 0x70);
    if (k.cached) t.c.set(0, {3, 1, 2, 0, 0, 0x70, 3, 0x40, kBlockA});
    t.c.fixture.set_u32(kDbLevel, k.db_level);
    t.c.fixture.set_u32(kStrict, k.strict);
    t.c.call(dvd::LookupByName, {0x80470000});
    EXPECT_EQ(t.c.r3(), k.cached ? kDataA : 0u);
    EXPECT_EQ(t.c.calls_to(fn::assert_).size(), k.asserts ? 1u : 0u);
    if (!k.asserts) continue;
    EXPECT_EQ(t.c.calls_to(fn::OSReport).at(0).arg(3), 0x803BA6E8u);
    // The report must show the expanded name and not the 0x80470000 string the caller passed.
    EXPECT_EQ(t.c.calls_to(fn::OSReport).at(0).arg(4), 0x80432058u);
    EXPECT_EQ(t.c.calls_to(fn::assert_)[0].arg(4), 948u);
  }
}

// ---- releases -------------------------------------------------------------------------

TEST_F(Dvd, ReleasingAHeap) {
  // A heap's release ignores priority: the wanted entry 0 goes as well as the unwanted entry 2.
  // Only an entry being read is kept, since its block is still being filled, and it turns the
  // answer into 1.
  c.set(0, {3, 2, 4, 2, 0, 0x10, 5, 0x20, 0x80620000, 0x80630000});
  c.set(1, {2, 1, 4, 0, 0, 0x11, 9999, 0x20, 0x80640000});  // being read: kept
  c.set(2, {1, 1, 4, 0, 0, 0x12, -3});
  c.set(3, {3, 1, 5, 0, 0, 0x13, 5, 0x20, 0x80650000});  // other heap
  for (const u32 b : {0x80620000u, 0x80630000u}) c.fixture.set_u32(b + 4, b + 0x100);
  c.call(dvd::ReleaseHeap, {4});
  EXPECT_EQ(c.r3(), 1u);
  EXPECT_EQ(c.get(0), c.free_entry());
  EXPECT_EQ(c.get(2), c.free_entry());
  EXPECT_EQ(c.get(1).state, 2);
  EXPECT_EQ(c.get(3).state, 3);
  const auto releases = c.calls_to(dvd::Release);
  ASSERT_EQ(releases.size(), 0u) << "a release of this unit is a port, not a stand-in";
  const auto frees = c.calls_to(heapfn::Free);
  // Entry 2 was still queued and owned no blocks, so both frees belong to entry 0, record first.
  ASSERT_EQ(frees.size(), 2u);
  EXPECT_EQ(frees[0].arg(3), 4u);
  EXPECT_EQ(frees[0].arg(4), 0x80630100u);
  EXPECT_EQ(frees[1].arg(4), 0x80620100u);
  EXPECT_EQ(testing::return_offsets(c.fixture, dvd::Release, heapfn::Free), (std::vector<u32>{4, 8}));
  // The busy heap: nothing released.
  World t;
  t.c.set(0, {3, 2, 4, 2, 0, 0x10, 5, 0x20});
  // While the heap is being reorganised the answer is again 1, and even a loaded entry must stay.
  t.c.fixture.set_u32(kBusy, 4);
  t.c.call(dvd::ReleaseHeap, {4});
  EXPECT_EQ(t.c.r3(), 1u);
  EXPECT_EQ(t.c.get(0).state, 3);
  // Nothing being read: 0.
  World u;
  // State 4 does not protect an entry here. With nothing left loading in the heap, the answer is
  // 0.
  u.c.set(0, {4, 1, 4, 0, 0, 0x10, 5});
  u.c.call(dvd::ReleaseHeap, {4});
  EXPECT_EQ(u.c.r3(), 0u);
  EXPECT_EQ(u.c.get(0), u.c.free_entry());
}

// This narrower release takes an entry only if it is in the given heap, unwanted, already set up
// (2) and loaded or in use. Entries 2 to 6 each miss one condition. Unlike the release of a whole
// heap, an entry still loading does not change the answer from 0. Only the busy heap gives 1.
TEST_F(Dvd, ReleasingAHeapsUnwantedSetUpEntries) {
  c.set(0, {3, 2, 4, 2, 0, 0x10, -5});  // released
  c.set(1, {4, 2, 4, 2, 0, 0x11, -5});  // released
  c.set(2, {3, 2, 4, 1, 0, 0x12, -5});  // not set up
  c.set(3, {3, 2, 4, 2, 0, 0x13, 5});   // wanted
  c.set(4, {2, 2, 4, 2, 0, 0x14, -5});  // loading: kept, and no answer 1
  c.set(5, {1, 2, 4, 2, 0, 0x15, -5});  // queued
  c.set(6, {3, 2, 3, 2, 0, 0x16, -5});  // other heap
  c.call(dvd::ReleaseUnwanted, {4});
  EXPECT_EQ(c.r3(), 0u);
  EXPECT_EQ(c.get(0), c.free_entry());
  EXPECT_EQ(c.get(1), c.free_entry());
  for (const u32 i : {2u, 3u, 4u, 5u, 6u}) EXPECT_NE(c.get(i), c.free_entry()) << i;
  World t;
  t.c.set(0, {3, 2, 4, 2, 0, 0x10, -5});
  t.c.fixture.set_u32(kBusy, 4);
  t.c.call(dvd::ReleaseUnwanted, {4});
  EXPECT_EQ(t.c.r3(), 1u);
  EXPECT_EQ(t.c.get(0).state, 3);
}

}  // namespace
}  // namespace korv::game::sub14a
