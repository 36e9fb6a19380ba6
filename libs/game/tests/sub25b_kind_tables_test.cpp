// The per-kind tables of the fighter kind data: their reset, the kind
// reference count and its negative-count report, and the release of a
// shared record once no other fighter names it.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::sub25b_tests {
namespace {

// Fills guest tables with recognisable values, calls one routine of the fighter data unit, then
// reads the tables back to see which words changed and which stayed. The reset and the count reset
// are checked over 33 kinds, the count change on one kind with its report and assert stubbed, and
// the release on a linked list of GObjs built by hand. Filler values encode the kind or record
// index, so a store at a wrong stride shows up as a wrong number.
constexpr u32 kDataList = 0x804598B8, kCostumeLists = 0x803C0EC0, kAnimTable = 0x803C0FC8, kDemoPairs = 0x803C25F4;
// The arrays lie back to back: 33 words from kDataList end at kRecords, and six 8-byte records end
// at kRefCounts. A loop that runs one step too far therefore damages the next table.
constexpr u32 kRecords = 0x8045993C, kRefCounts = 0x8045996C;
constexpr u32 kOSReport = 0x803456A8, kAssert = 0x80388220;

TEST(Sub25bKindTables, ResetClearsOnlyTheLoadedWords) {
  testing::PortFixture f;
  f.register_unit("vantor/ft/ftdata");
  constexpr u32 kLists = 0x80480000;
  for (u32 k = 0; k < 33; ++k) {
    f.set_u32(kDataList + 4 * k, 0x11110000 + k);
    f.set_u32(kCostumeLists + 8 * k, kLists + 0x200 * k);
    f.set_u8(kCostumeLists + 8 * k + 4, u8(k % 4));  // kind 0, 4, 8... have none
    // The byte after the count is nonzero, so a count read wider than one byte would come out far
    // too large and clear entries that must survive.
    f.set_u8(kCostumeLists + 8 * k + 5, 0xEE);
    // Six 24-byte entries are filled for every kind although the count is at most 3, which leaves
    // entries past the count to prove that the loop stops there.
    for (u32 i = 0; i < 6; ++i)
      for (u32 w = 0; w < 24; w += 4) f.set_u32(kLists + 0x200 * k + 24 * i + w, 0xC0000000 + 0x100 * k + 0x10 * i + w);
    f.set_u32(kAnimTable + 8 * k, 0x22220000 + k);
    f.set_u32(kAnimTable + 8 * k + 4, 0x33330000 + k);
    f.set_u32(kDemoPairs + 8 * k, 0x44440000 + k);
    f.set_u32(kDemoPairs + 8 * k + 4, 0x55550000 + k);
  }
  for (u32 r = 0; r < 6; ++r) {
    f.set_u32(kRecords + 8 * r, 0x66660000 + r);
    f.set_u32(kRecords + 8 * r + 4, 0x77770000 + r);
    // Overwrites the low half of the word just stored. Guest memory is big-endian, so +4 keeps
    // 0x7777 while +6 and +7 become 0xFF and 0xAB.
    f.set_u8(kRecords + 8 * r + 6, 0xFF);
    f.set_u8(kRecords + 8 * r + 7, 0xAB);
  }
  const auto log = f.call(0x800852B0);
  rt::Cpu& cpu = f.cpu();
  std::set<u32> cleared;
  for (u32 k = 0; k < 33; ++k) {
    SCOPED_TRACE(fmt::format("kind {}", k));
    EXPECT_EQ(rt::read32(cpu, kDataList + 4 * k), 0u);
    EXPECT_EQ(rt::read32(cpu, kAnimTable + 8 * k), 0u);
    EXPECT_EQ(rt::read32(cpu, kAnimTable + 8 * k + 4), 0x33330000 + k);
    EXPECT_EQ(rt::read32(cpu, kDemoPairs + 8 * k), 0u);
    EXPECT_EQ(rt::read32(cpu, kDemoPairs + 8 * k + 4), 0x55550000 + k);
    for (u32 i = 0; i < 6; ++i)
      for (u32 w = 0; w < 24; w += 4) {
        const u32 at = 0x80480000 + 0x200 * k + 24 * i + w;
        // Within the counted entries just the words at +0 and +8 are cleared. Kind 6 has count 2,
        // so entries 0 and 1 lose those two words and entries 2 to 5 keep everything.
        const bool zero = i < k % 4 && (w == 0 || w == 8);
        EXPECT_EQ(rt::read32(cpu, at), zero ? 0u : 0xC0000000 + 0x100 * k + 0x10 * i + w) << i << " +" << w;
      }
  }
  for (u32 r = 0; r < 6; ++r) {
    EXPECT_EQ(rt::read32(cpu, kRecords + 8 * r), 0u);
    EXPECT_EQ(rt::read16(cpu, kRecords + 8 * r + 4), 0x7777u);
    // The reset drops the top three bits of this byte and keeps the low five: 0xFF becomes 0x1F.
    EXPECT_EQ(rt::read8(cpu, kRecords + 8 * r + 6), 0x1Fu);
    EXPECT_EQ(rt::read8(cpu, kRecords + 8 * r + 7), 0xABu);
  }
  // Store order of the first kind with costumes (kind 1: one entry): the list
  // entry, the costume words +0 then +8, then the two tables.
  std::vector<u32> kind1;
  for (const auto& e : log)
    if (e.addr == kDataList + 4 || e.addr == 0x80480200 || e.addr == 0x80480208 || e.addr == kAnimTable + 8 ||
        e.addr == kDemoPairs + 8)
      kind1.push_back(e.addr);
  EXPECT_EQ(kind1, (std::vector<u32>{kDataList + 4, 0x80480200, 0x80480208, kAnimTable + 8, kDemoPairs + 8}));
  EXPECT_TRUE(f.calls().empty());
}

TEST(Sub25bKindTables, ReferenceCountsResetAndReport) {
  {
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftdata");
    // One word more than the 33 counts is filled; the last one must still hold 0x121 after the
    // reset.
    for (u32 k = 0; k < 34; ++k) f.set_u32(kRefCounts + 4 * k, 0x100 + k);
    f.call(0x8008549C);
    for (u32 k = 0; k < 33; ++k) EXPECT_EQ(rt::read32(f.cpu(), kRefCounts + 4 * k), 0u) << k;
    EXPECT_EQ(rt::read32(f.cpu(), kRefCounts + 4 * 33), 0x100u + 33);
  }
  struct Case {
    i32 before, change;
    bool reports;
  };
  // The sign of the sum decides, not the sign of the old count: 5 - 7 = -2 reports, while -3 + 4 =
  // 1 does not.
  for (const Case& k : {Case{1, -1, false}, Case{0, -1, true}, Case{0, 1, false}, Case{5, -7, true}, Case{-3, 4, false}}) {
    SCOPED_TRACE(fmt::format("{} {:+}", k.before, k.change));
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftdata");
    engine_smoke::plant_bl_calls(f, 0x80085560, {kOSReport, kAssert});
    f.stub(kOSReport);
    // Throwing ends the guest call at the assert, so nothing after it runs and the test can catch
    // the exception.
    f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assertion"); });
    f.set_u32(kRefCounts + 4 * 9, u32(k.before));
    f.cpu().regs.gpr[3] = 9;
    f.cpu().regs.gpr[4] = u32(k.change);
    // PowerPC variadic calls use a condition register bit to announce float arguments. Starting
    // with every bit set means the routine has to clear it before the report.
    f.cpu().regs.cr = 0xFFFFFFFF;
    if (k.reports) {
      EXPECT_THROW(f.call(0x80085560), std::runtime_error);
      const auto reports = f.calls_to(kOSReport);
      ASSERT_EQ(reports.size(), 1u);
      EXPECT_EQ(reports[0].arg(3), 0x803C2720u);
      EXPECT_FALSE(reports[0].float_args());
      EXPECT_EQ(reports[0].lr, 0x80085564u);
      const auto asserts = f.calls_to(kAssert);
      ASSERT_EQ(asserts.size(), 1u);
      EXPECT_EQ(asserts[0].arg(3), 0x803C2744u);
      EXPECT_EQ(asserts[0].arg(4), 1944u);
      EXPECT_EQ(asserts[0].arg(5), 0x804D3AB8u);
      EXPECT_EQ(asserts[0].lr, 0x80085568u);
    } else {
      f.call(0x80085560);
      EXPECT_TRUE(f.calls().empty());
    }
    // Checked on both paths: the new count is stored before the report, so it is in memory even
    // when the assert throws.
    EXPECT_EQ(rt::read32(f.cpu(), kRefCounts + 4 * 9), u32(k.before + k.change));
  }
}

// The list head is read at +0x20 of the heads block, the next GObj at +0x8, the fighter at +0x2C
// and its record index as a signed byte at +0x61C. The fighter itself is in the list and must be
// skipped, or its own index would count as another user and nothing would be released.
TEST(Sub25bKindTables, SharedRecordReleasedWhenNoOtherFighterNamesIt) {
  constexpr u32 kHeads = 0x80490000, kMe = 0x804A0000;
  struct Case {
    const char* what;
    i8 mine;
    std::vector<i8> others;  // records of the fighters in the list after the fighter itself
    bool released;
  };
  const std::vector<Case> cases = {
      {"no record", -1, {3}, false},
      {"only the fighter itself in the list", 3, {}, true},
      {"another fighter names it", 3, {1, 3}, false},
      {"others name other records", 2, {1, 4, -1}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    testing::PortFixture f;
    f.register_unit("vantor/ft/ftdata");
    f.set_u32(0x804D782C, kHeads);
    f.set_u8(kMe + 0x61C, u8(k.mine));
    // The list: the fighter's own GObj first, then one GObj per other fighter.
    u32 g = 0x804B0000;
    f.set_u32(kHeads + 0x20, g);
    f.set_u32(g + 0x2C, kMe);
    for (u32 i = 0; i < k.others.size(); ++i) {
      const u32 next = g + 0x100, fighter = 0x804C0000 + 0x1000 * i;
      f.set_u32(g + 0x8, next);
      f.set_u32(next + 0x2C, fighter);
      f.set_u8(fighter + 0x61C, u8(k.others[i]));
      g = next;
    }
    f.set_u32(g + 0x8, 0);
    // Release clears just 0x80 of the byte, so 0xE5 becomes 0x65. All six records start alike,
    // which exposes a release of the wrong one.
    for (u32 r = 0; r < 6; ++r) f.set_u8(kRecords + 8 * r + 6, 0xE5);
    f.cpu().regs.gpr[3] = kMe;
    const auto log = f.call(0x800859A8);
    for (u32 r = 0; r < 6; ++r)
      EXPECT_EQ(rt::read8(f.cpu(), kRecords + 8 * r + 6), k.released && i32(r) == k.mine ? 0x65u : 0xE5u) << r;
    // A release is a single store, and a record that is kept or absent causes none, not even a
    // rewrite of the same value.
    EXPECT_EQ(log.size(), k.released ? 1u : 0u);
  }
}

}  // namespace
}  // namespace korv::game::sub25b_tests
