// The snapshot listing task: which directory entries qualify (status read,
// maker and game code, a leading digit), the order of the list (number
// descending, the newer directory entry first among equals), the copy and
// fill of the caller's 127 entries, the free counts and the node block; on
// the port fixture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "sub14c_card.h"

namespace korv::game::sub14c::card {
namespace {

// The buffer's 127 entries of 8 bytes take 1016 bytes, so the two count words at kBuffer + 0x1000
// lie outside the range checked for buffer stores.
constexpr u32 kDisc = 0x80690000, kBuffer = 0x806A0000, kBlocks = 0x806A1000, kFiles = 0x806A1004;
constexpr u32 kCtype = 0x803B8C30;

// The defaults match the disc identity "GVTE01" and a successful status read, so an entry with
// only a name qualifies exactly when that name starts with a digit. Each test changes one property
// to disqualify an entry.
struct Entry {
  std::string name;
  std::string game = "GVTE", maker = "01";
  u32 length = 0x4000;
  i32 status = 0;
};

struct Listing : Card {
  explicit Listing(std::vector<std::optional<Entry>> entries, u32 blocks_out = kBlocks, u32 files_out = kFiles) {
    text(kDisc, "GVTE01");
    // Digits and capitals get different class flags, so the port's leading-digit test has
    // something to tell apart.
    for (u32 c = '0'; c <= '9'; ++c) w8(kCtype + c, 0x10);
    for (u32 c = 'A'; c <= 'Z'; ++c) w8(kCtype + c, 0x01);
    set(off::chan, 1);
    set(off::listArgs, kBuffer);
    set(off::listArgs + 4, blocks_out);
    set(off::listArgs + 8, files_out);
    set(off::bytesNotUsed, u32(-8193));
    set(off::filesNotUsed, 7);
    set(off::pending, 3);
    set(off::result, 9);
    // The pattern makes bytes that the task leaves alone recognisable afterwards.
    fill(kBuffer, 1016, 0xA5);
    w32(kBlocks, 0x5555);
    w32(kFiles, 0x5555);
    // Must come before the stub below copies the vector: the stub indexes it with the directory
    // number, which runs to 126. Added positions are empty and read as absent files.
    entries.resize(127);
    stub(ext::DVDGetCurrentDiskID, [](rt::Cpu& c) { c.regs.gpr[3] = kDisc; });
    stub(ext::CARDGetStatus, [entries](rt::Cpu& c) {
      const std::optional<Entry>& e = entries[c.regs.gpr[4]];
      // An absent entry answers -4, the card library's no-file result; one with a failing status
      // returns that status. Either way the record is not written, so it still holds whatever the
      // previous read left there.
      if (!e || e->status != 0) {
        c.regs.gpr[3] = e ? u32(e->status) : u32(-4);
        return;
      }
      const u32 rec = c.regs.gpr[5];
      // The name fills 32 bytes padded with zeros; the length follows at 32, the game code at 40
      // and the maker at 44.
      for (u32 i = 0; i < 32; ++i) rt::write8(c, rec + i, i < e->name.size() ? u8(e->name[i]) : 0);
      rt::write32(c, rec + 32, e->length);
      for (u32 i = 0; i < 4; ++i) rt::write8(c, rec + 40 + i, u8(e->game[i]));
      for (u32 i = 0; i < 2; ++i) rt::write8(c, rec + 44 + i, u8(e->maker[i]));
      c.regs.gpr[3] = 0;
    });
    // Reads decimal digits up to the first other character and saturates, ignoring the end pointer
    // and base in r4 and r5. "12abc" gives 12, and the eleven digits of "99999999999" give
    // 0xFFFFFFFF.
    stub(kStrtoul, [](rt::Cpu& c) {
      std::string digits;
      for (u32 a = c.regs.gpr[3]; rt::read8(c, a) >= '0' && rt::read8(c, a) <= '9'; ++a)
        digits += char(rt::read8(c, a));
      const unsigned long long v = std::strtoull(digits.c_str(), nullptr, 10);
      c.regs.gpr[3] = digits.size() > 10 || v > 0xFFFFFFFFull ? 0xFFFFFFFF : u32(v);
    });
  }
  std::vector<std::string> buffer_stores;
  void run() {
    // r14 to r31 belong to the caller under the PowerPC convention. Giving each its own value
    // shows both that it survives the call and which register went into which save slot.
    for (u32 n = 14; n < 32; ++n) cpu().regs.gpr[n] = 0x5A000000 + n;
    const auto stores = this->stores(fn::taskListSnapshots);
    for (u32 n = 14; n < 32; ++n) EXPECT_EQ(r(n), 0x5A000000 + n) << "r" << n;
    EXPECT_EQ(r(1), testing::kStackTop);
    // r18-r31 are saved as 14 words at the new stack pointer + 128
    const auto saved = within(stores, testing::kStackTop - 184 + 128, 56);
    std::vector<std::string> expected_saves;
    for (u32 n = 18; n < 32; ++n)
      expected_saves.push_back(sub5::w32(testing::kStackTop - 184 + 128 + 4 * (n - 18), 0x5A000000 + n));
    EXPECT_EQ(saved, expected_saves);
    buffer_stores = within(stores, kBuffer, 1016);
    EXPECT_EQ(r(3), 0u);
    // Result and pending started as 9 and 3, so zeros here show that the task wrote them.
    EXPECT_EQ(f(off::result), 0u);
    EXPECT_EQ(f(off::pending), 0u);
  }
};

// The stores of one copied position, in their order.
void copied(std::vector<std::string>& out, u32 i, u32 number, u16 entry, u16 blocks) {
  out.push_back(w32(kBuffer + 8 * i, number));
  out.push_back(w16(kBuffer + 8 * i + 4, entry));
  out.push_back(w16(kBuffer + 8 * i + 6, blocks));
}

TEST(SnapshotList, QualifyingFilesSortedNewestFirstAmongEquals) {
  std::vector<std::optional<Entry>> e(127);
  // Entries 0, 2, 4, 6 and 126 qualify. Entry 1 fails on the game code, 3 on its leading letter, 5
  // on its status and 7 on the maker. Blocks are the length divided by 0x2000 and rounded down:
  // 0x6000 gives 3 and 0x1FFF gives 0.
  e[0] = Entry{.name = "12abc", .length = 0x6000};
  e[1] = Entry{"5x", "GXXE"};
  e[2] = Entry{.name = "7", .length = 0x1FFF};
  e[3] = Entry{"A12"};
  e[4] = Entry{.name = "12zz", .length = 0x2000};
  e[5] = Entry{.name = "40", .status = -5};
  e[6] = Entry{.name = "99999999999", .length = 0x100000};
  e[7] = Entry{"0003", "GVTE", "08"};
  e[126] = Entry{.name = "12", .length = 0xE000};
  Listing s(e);
  s.run();
  std::vector<std::string> expected;
  copied(expected, 0, 0xFFFFFFFF, 6, 0x80);
  copied(expected, 1, 12, 126, 7);
  copied(expected, 2, 12, 4, 1);
  copied(expected, 3, 12, 0, 3);
  copied(expected, 4, 7, 2, 0);
  // Unused positions get only the entry index 0xFFFF; their number and block fields keep the fill
  // pattern.
  for (u32 i = 5; i < 127; ++i) expected.push_back(w16(kBuffer + 8 * i + 4, 0xFFFF));
  EXPECT_EQ(s.buffer_stores, expected);
  EXPECT_EQ(s.r32(kBuffer + 8 * 5), 0xA5A5A5A5u);
  EXPECT_EQ(s.r16(kBuffer + 8 * 5 + 6), 0xA5A5);
  EXPECT_EQ(s.r32(kBlocks), u32(-1));  // -8193 / 8192 toward zero
  EXPECT_EQ(s.r32(kFiles), 7u);
  // The calls: identity, one node block, a status read per directory entry, the number of each qualifier.
  const auto stats = s.calls_to(ext::CARDGetStatus, 3);
  ASSERT_EQ(stats.size(), 127u);
  for (u32 i = 0; i < 127; ++i) EXPECT_EQ(stats[i], (std::vector<u32>{1, i, testing::kStackTop - 184 + 12}));
  // One block is taken for the largest case, 127 nodes of 12 bytes = 1524, whatever number of
  // files qualifies.
  EXPECT_EQ(s.calls_to(sub8::fn::TUL_MemAlloc, 1), (std::vector<std::vector<u32>>{{1524}}));
  EXPECT_EQ(s.calls_to(sub8::fn::TUL_Free, 1), (std::vector<std::vector<u32>>{{s.blocks()[0].addr}}));
  // Five parses for five qualifiers: rejected entries never get as far as the number.
  EXPECT_EQ(s.calls_to(kStrtoul, 3).size(), 5u);
  EXPECT_EQ(s.calls_to(kStrtoul, 3)[0], (std::vector<u32>{testing::kStackTop - 184 + 12, 0, 10}));
  EXPECT_EQ(s.order({ext::DVDGetCurrentDiskID, sub8::fn::TUL_MemAlloc}),
            (std::vector<u32>{ext::DVDGetCurrentDiskID, sub8::fn::TUL_MemAlloc}));
}

TEST(SnapshotList, NoQualifyingFileOnlyMarksTheEnd) {
  std::vector<std::optional<Entry>> e(127);
  e[3] = Entry{"Z1"};
  // Null addresses for both counts must be skipped, which the untouched 0x5555 words confirm.
  Listing s(e, 0, 0);
  s.set(off::bytesNotUsed, u32(-1));
  s.run();
  std::vector<std::string> expected;
  for (u32 i = 0; i < 127; ++i) expected.push_back(w16(kBuffer + 8 * i + 4, 0xFFFF));
  EXPECT_EQ(s.buffer_stores, expected);
  EXPECT_EQ(s.r32(kBlocks), 0x5555u);
  EXPECT_EQ(s.r32(kFiles), 0x5555u);
}

TEST(SnapshotList, AFullDirectoryFillsEveryPosition) {
  std::vector<std::optional<Entry>> e(127);
  // Numbers repeat as 0, 1, 2 and sizes run from 0 to 4 blocks, so the order among equal numbers
  // is tested over the whole directory.
  for (u32 i = 0; i < 127; ++i) e[i] = Entry{.name = std::to_string(i % 3) + "snap", .length = 0x2000 * (i % 5)};
  Listing s(e);
  s.set(off::bytesNotUsed, u32(-1));
  s.run();
  std::vector<std::string> expected;
  u32 pos = 0;
  // Both loops count down, giving number 2 first and the highest entry first within it: position 0
  // is number 2, entry 125, 0 blocks. All 127 positions are used, so no end mark is expected.
  for (u32 n = 3; n-- > 0;) {
    for (u32 i = 127; i-- > 0;) {
      if (i % 3 == n) copied(expected, pos++, n, u16(i), u16(i % 5));
    }
  }
  EXPECT_EQ(s.buffer_stores, expected);
  EXPECT_EQ(s.r32(kBlocks), 0u);  // -1 / 8192 toward zero
}

}  // namespace
}  // namespace korv::game::sub14c::card
