// The generator pool: the shared id counter, the unit initialiser, the
// allocator's insertion into the active list, and the owner-word setter.
#include "sub40_fixture.h"

namespace korv::game::sub40_tests {
namespace {

constexpr u32 A = 0x80700000, B = 0x80700100, C = 0x80700200;

using Sub40Pool = Sub40Generators;

TEST_F(Sub40Pool, IdCounterSkipsTheLowIds) {
  struct Case {
    u16 before, expected;
  };
  // The counter is raised first and a result under 256 is then lifted to 256: 100 gives 101 and so
  // 256, and 65535 wraps to 0 and so 256. 255 reaches 256 by itself.
  for (const Case c :
       {Case{65535, 256}, Case{100, 256}, Case{255, 256}, Case{256, 257}, Case{0x1234, 0x1235}, Case{0x8FFF, 0x9000}}) {
    SCOPED_TRACE(c.before);
    f.set_u16(guest::id_counter, c.before);
    // Garbage in r3 makes the full-width check below fail if the id came back without its upper
    // half cleared.
    r(3) = 0xDEADBEEF;
    f.call(guest::tul_8039D1EC);
    EXPECT_EQ(r(3), c.expected);
    EXPECT_EQ(u16_at(guest::id_counter), c.expected);
  }
}

TEST_F(Sub40Pool, InitialiserSetsUpThePoolAndClearsTheGlobalsInOrder) {
  // Nonzero values beforehand mean that the zeros come from the initialiser. The id counter is
  // also given a value, but must keep it.
  for (const u32 a : {guest::head, guest::placements, guest::psCamera, guest::update_hook, guest::setup_hook,
                      guest::cursor, guest::create_hook})
    f.set_u32(a, 0x81234560);
  f.set_u16(guest::live, 7);
  f.set_u16(guest::peak, 9);
  f.set_u16(guest::id_counter, 0x4321);
  const auto log = f.call(guest::tul_8039D354);
  const auto init = f.calls_to(guest::TUL_ObjAllocInit);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].arg(3), guest::pool);
  EXPECT_EQ(init[0].arg(4), 0x94u);
  EXPECT_EQ(init[0].arg(5), 4u);
  // Each entry is an address and the value stored there, with four digits for a halfword, so the
  // list fixes the width and order of the stores as well as their targets.
  EXPECT_EQ(stores_outside_stack(log),
            (std::vector<std::string>{"804D78FC: 00000000", "804D78E0: 0000", "804D78DA: 0000", "804D78F4: 00000000",
                                      "804D78F0: 00000000", "804D78E8: 00000000", "804D78EC: 00000000",
                                      "804D78F8: 00000000", "804D7900: 00000000"}));
  EXPECT_EQ(u16_at(guest::id_counter), 0x4321);
  EXPECT_EQ(r(1), testing::kStackTop);
}

TEST_F(Sub40Pool, AllocatorInsertsAfterTheCursorsSuccessor) {
  struct Case {
    const char* name;
    std::vector<u32> before;
    u32 cursor;
    std::vector<u32> after;  // kArena stands for the new record
  };
  // The new record goes behind the generator that follows the cursor: with the cursor on A in A,
  // B, C that is B. Where the cursor is 0 or has no successor, the head takes that role, and an
  // empty list gets the record as its head.
  const std::vector<Case> cases{
      {"empty list", {}, 0, {kArena}},
      {"cursor 0", {A, B}, 0, {A, kArena, B}},
      {"cursor on the last", {A, B}, B, {A, kArena, B}},
      {"cursor before X", {A, B, C}, A, {A, B, kArena, C}},
      {"cursor on the head, one more", {A, B}, A, {A, B, kArena}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting the allocation count again gives each case the record at kArena, which the expected
    // lists rely on.
    handed = 0;
    chain(c.before);
    f.set_u32(guest::cursor, c.cursor);
    f.set_u16(guest::id_counter, 0x0777);
    f.call(guest::tul_8039D9C8);
    EXPECT_EQ(r(3), kArena);
    EXPECT_EQ(list(), c.after);
    EXPECT_EQ(u16_at(kArena + gen::id), 0x0778);
    EXPECT_EQ(u16_at(guest::id_counter), 0x0778);
    EXPECT_EQ(u32_at(guest::cursor), c.cursor);
  }
}

TEST_F(Sub40Pool, AllocatedRecordIsZeroExceptNextAndIdAndTheCallsReturnWhereTheGuestDoes) {
  chain({A, B});
  f.set_u16(guest::id_counter, 65535);
  f.call(guest::tul_8039D9C8);
  ASSERT_EQ(r(3), kArena);
  // The scan starts at 4 because the first word is the next pointer, and it steps over both bytes
  // of the id; those two fields are checked on their own below.
  for (u32 off = 4; off < gen::kSize; ++off) {
    if (off == gen::id || off == gen::id + 1) continue;
    ASSERT_EQ(u8_at(kArena + off), 0) << "offset " << off;
  }
  EXPECT_EQ(u32_at(kArena + gen::next), B);
  EXPECT_EQ(u16_at(kArena + gen::id), 256);
  const auto alloc = f.calls_to(guest::TUL_ObjAlloc);
  ASSERT_EQ(alloc.size(), 1u);
  EXPECT_EQ(alloc[0].arg(3), guest::pool);
  EXPECT_EQ(alloc[0].lr, 0x8039D9E4u);
  const auto clear = f.calls_to(guest::memset);
  ASSERT_EQ(clear.size(), 1u);
  EXPECT_EQ(clear[0].arg(3), kArena);
  EXPECT_EQ(clear[0].arg(4), 0u);
  EXPECT_EQ(clear[0].arg(5), 0x94u);
  EXPECT_EQ(clear[0].lr, 0x8039D9FCu);
  EXPECT_EQ(r(1), testing::kStackTop);
}

TEST_F(Sub40Pool, AllocatorCountsLiveGeneratorsAndKeepsThePeak) {
  struct Case {
    u16 live, peak, live_after, peak_after;
  };
  // The peak moves only when the new count exceeds it. The count is a halfword, so 0xFFFF wraps to
  // 0, and that wrapped value leaves the peak at 3.
  for (const Case c : {Case{5, 5, 6, 6}, Case{5, 9, 6, 9}, Case{0xFFFF, 3, 0, 3}}) {
    SCOPED_TRACE(c.peak);
    handed = 0;
    chain({});
    f.set_u16(guest::live, c.live);
    f.set_u16(guest::peak, c.peak);
    f.call(guest::tul_8039D9C8);
    EXPECT_EQ(u16_at(guest::live), c.live_after);
    EXPECT_EQ(u16_at(guest::peak), c.peak_after);
  }
}

TEST_F(Sub40Pool, ExhaustedPoolLeavesEverythingAlone) {
  capacity = 0;
  chain({A});
  f.set_u16(guest::live, 1);
  f.set_u16(guest::peak, 4);
  f.set_u16(guest::id_counter, 0x0500);
  // r31 must be preserved for the caller, so a known value shows that the early way out restores
  // it too.
  r(31) = 0x13572468;
  const auto log = f.call(guest::tul_8039D9C8);
  EXPECT_EQ(r(3), 0u);
  // No store at all means that the count, the peak, the id counter and the list keep their values:
  // a failed allocation uses up no id.
  EXPECT_TRUE(stores_outside_stack(log).empty());
  EXPECT_TRUE(f.calls_to(guest::memset).empty());
  EXPECT_EQ(r(31), 0x13572468u);
  EXPECT_EQ(r(1), testing::kStackTop);
}

TEST_F(Sub40Pool, OwnerWordSetterWritesOnlyTheOwnerWord) {
  blank(A);
  r(3) = A;
  r(4) = 0x89ABCDEF;
  const auto log = f.call(guest::tul_8039D1E4);
  // The owner word lies at offset 0x58 of the record, and the setter makes exactly one store.
  EXPECT_EQ(testing::store_texts(log), std::vector<std::string>{"80700058: 89ABCDEF"});
}

}  // namespace
}  // namespace korv::game::sub40_tests
