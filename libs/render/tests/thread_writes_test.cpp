#include "render/thread_writes.h"

#include <gtest/gtest.h>

#include "render/thread_snapshots.h"

namespace korv::render {
namespace {

std::vector<u8> bytes(std::initializer_list<int> values) {
  std::vector<u8> out;
  for (int v : values) out.push_back(u8(v));
  return out;
}

TEST(PairCopyWrites, OlderSnapshotsGoAndEachWriteGetsItsBytesAtCopyTime) {
  std::deque<PendingCopy> pending = {
      {1, 0x1000, bytes({1, 1})},
      {2, 0x2000, bytes({2, 2})},
      {3, 0x00300000, bytes({10, 11, 12, 13, 14, 15})},
      {4, 0x4000, bytes({4})},
  };
  std::vector<FinishedCopy> finished = {{3,
                                         {{0x80300002, bytes({0xA, 0xB})},       // mirrored address, inside
                                          {0x00300004, bytes({0xC, 0xD, 0xE})},  // past the snapshot's end
                                          {0x002FFFFF, bytes({0xF})}}}};         // before its start
  std::vector<PendingCopy> landed;
  const auto writes = pair_copy_writes(pending, std::move(finished), landed);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].address, 0x80300002u);
  EXPECT_EQ(writes[0].bytes, bytes({0xA, 0xB}));
  EXPECT_EQ(writes[0].bytes_at_copy, bytes({12, 13}));
  ASSERT_EQ(pending.size(), 1u);  // 1 and 2 dropped, 3 used
  EXPECT_EQ(pending.front().sequence, 4u);
  // What the destination holds once the SDK has written the copy.
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_EQ(landed[0].sequence, 3u);
  EXPECT_EQ(landed[0].base, 0x00300000u);
  EXPECT_EQ(landed[0].snapshot, bytes({10, 11, 0xA, 0xB, 14, 15}));
}

TEST(PairCopyWrites, WritesWithoutASnapshotOfTheirOwnAreDropped) {
  // Copy 5 kept no snapshot (it went the memory way from a GPU format); the
  // snapshot of 6 stays for its own writes.
  std::deque<PendingCopy> pending = {{6, 0x100, bytes({0, 0})}};
  std::vector<PendingCopy> landed;
  auto writes = pair_copy_writes(pending, {{5, {{0x100, bytes({9})}}}}, landed);
  EXPECT_TRUE(writes.empty());
  EXPECT_TRUE(landed.empty());
  ASSERT_EQ(pending.size(), 1u);
  writes = pair_copy_writes(pending, {{6, {{0x101, bytes({7})}}}}, landed);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].bytes_at_copy, bytes({0}));
  EXPECT_TRUE(pending.empty());
  EXPECT_TRUE(pair_copy_writes(pending, {{7, {{0x100, bytes({1})}}}}, landed).empty());
  ASSERT_EQ(landed.size(), 1u);
  EXPECT_EQ(landed[0].snapshot, bytes({0, 7}));
}

TEST(PairCopyWrites, AnEarlierCopysWriteIsNoChangeByTheGame) {
  // Copies 1 and 2 to the same bytes, both issued before 1's write landed:
  // 2's bytes at copy time are what 1 wrote, so the SDK writes 2 as well.
  std::deque<PendingCopy> pending = {{1, 0x100, bytes({0, 0, 0})}, {2, 0x100, bytes({0, 0, 0})}};
  std::vector<PendingCopy> landed;
  auto first = pair_copy_writes(pending, {{1, {{0x101, bytes({5, 6})}}}}, landed);
  ASSERT_EQ(first.size(), 1u);
  const auto second = pair_copy_writes(pending, {{2, {{0x100, bytes({7, 8, 9})}}}}, landed);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].bytes_at_copy, bytes({0, 5, 6}));
}

TEST(SnapshotSpan, ToTheEndOfTheLastRowOrNothingWhenItWraps) {
  EXPECT_EQ(snapshot_span({0x1000, 0x400, 0x100, 3}), 2u * 0x400 + 0x100);
  EXPECT_EQ(snapshot_span({0, 0x7FE0, 0x7FE0, 0x80000}), 0u);
}

TEST(MemorySnapshots, ReadsTheEntryOfExactlyThatLength) {
  MemorySnapshots snapshots;
  snapshots.store(0x1000, bytes({1, 2, 3, 4}));
  snapshots.store(0x1000, bytes({5, 6}));
  std::vector<u8> four(4, 0xEE), two(2, 0xEE), three(3, 0xEE);
  snapshots.read_memory(0x1000, four);
  snapshots.read_memory(0x1000, two);
  snapshots.read_memory(0x1000, three);
  EXPECT_EQ(four, bytes({1, 2, 3, 4}));
  EXPECT_EQ(two, bytes({5, 6}));
  EXPECT_EQ(three, bytes({0, 0, 0}));
  snapshots.store(0x1000, bytes({7, 7}));  // replaces the older entry of that length
  snapshots.read_memory(0x1000, two);
  EXPECT_EQ(two, bytes({7, 7}));
}

}  // namespace
}  // namespace korv::render
