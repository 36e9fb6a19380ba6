// The stage data-file slot table on the port fixture: clearing, the free-slot
// search and its assertion, the map-object lookup, the flag pass and a slot
// made from a file image in memory.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub8_call_sites.h"

namespace korv::game::sub36_tests {
namespace {

using testing::PortFixture;

constexpr u32 kFlagPass = 0x801C6228;
constexpr u32 kClear = 0x801C6288;
constexpr u32 kFreeSlot = 0x801C62B4;
constexpr u32 kGetArchive = 0x801C6324;
constexpr u32 kFindMapObject = 0x801C6330;
constexpr u32 kFromImage = 0x801C6478;
constexpr u32 heap_alloc = 0x80015BD0, init_dat = 0x80016A54, public_address = 0x80380358;
constexpr u32 assert_ = 0x80388220;
constexpr u32 memzero = 0x8000C160;
// Four slots of 12 bytes: the archive, the root, and a word that is set to 1 when a slot is made
// from an image.
constexpr u32 kTable = 0x8049EE10;
// Roots built by Files::slot start here, 0x1000 apart, so the slots do not overlap.
constexpr u32 kRoots = 0x80410000;

struct Files {
  PortFixture f;
  Files() {
    f.register_unit("vantor/gr/grdatfiles");
    sub8::plant_calls(f.cpu(), {kFreeSlot, {assert_}});
    sub8::plant_calls(f.cpu(), {kClear, {memzero}});
    // This stub returns, so the code after a failed assertion runs as well.
    f.stub(assert_);
  }
  // Sets r3 alone. A routine with more arguments needs its other registers loaded before this
  // call.
  u32 run(u32 addr, u32 r3 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.call(addr);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  // Slot i holds a root with `count` descriptors whose first words are `firsts`.
  void slot(u32 i, u32 archive, i32 count, const std::vector<u32>& firsts) {
    const u32 root = kRoots + 0x1000 * i;
    // The root points to its descriptors at +8 and holds their count at +12. Each descriptor is 52
    // bytes, and firsts may be longer than count in order to plant entries past the end.
    const u32 descs = root + 0x100;
    f.set_u32(kTable + 12 * i, archive);
    f.set_u32(kTable + 12 * i + 4, root);
    f.set_u32(root + 8, descs);
    f.set_u32(root + 12, u32(count));
    for (u32 k = 0; k < firsts.size(); ++k) f.set_u32(descs + 52 * k, firsts[k]);
  }
};

TEST(StageFiles, FreeSlotIsTheFirstWithoutAnArchive) {
  // A slot is free when its archive word is 0. The marker 0xFFFFFFFF counts as taken, so the third
  // row passes over slots 0 and 1 and returns slot 2 at +24.
  const std::vector<std::pair<std::array<u32, 4>, u32>> cases = {
      {{0, 0, 0, 0}, kTable},
      {{1, 0, 0, 0}, kTable + 12},
      {{0xFFFFFFFF, 5, 0, 7}, kTable + 24},
      {{1, 2, 3, 0}, kTable + 36},
  };
  for (const auto& [archives, want] : cases) {
    Files b;
    for (u32 i = 0; i < 4; ++i) b.f.set_u32(kTable + 12 * i, archives[i]);
    EXPECT_EQ(b.run(kFreeSlot), want);
    EXPECT_TRUE(b.f.calls_to(assert_).empty());
  }
  Files b;
  for (u32 i = 0; i < 4; ++i) b.f.set_u32(kTable + 12 * i, 0xFFFFFFFF);
  // With the table full the search asserts, and if the assertion returns the result is 0.
  EXPECT_EQ(b.run(kFreeSlot), 0u);
  const auto a = b.f.calls_to(assert_);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].arg(3), 0x803E07D4u);
  EXPECT_EQ(a[0].arg(4), 229u);
  EXPECT_EQ(a[0].arg(5), 0x804D4548u);
}

TEST(StageFiles, ClearAndTableAddress) {
  Files b;
  b.f.stub(memzero);
  b.run(kClear);
  const auto z = b.f.calls_to(memzero);
  ASSERT_EQ(z.size(), 1u);
  EXPECT_EQ(z[0].arg(3), kTable);
  // 4 slots * 12 bytes.
  EXPECT_EQ(z[0].arg(4), 48u);
  Files g;
  // A leftover value in r3, to show that the address returned does not come from the input.
  g.f.cpu().regs.gpr[3] = 99;
  EXPECT_TRUE(g.f.call(kGetArchive).empty());
  EXPECT_EQ(g.f.cpu().regs.gpr[3], kTable);
}

TEST(StageFiles, MapObjectLookup) {
  struct Case {
    const char* name;
    u32 index;
    u32 want;
  };
  // Slot 0: free (archive 0) but with a root that would match; slot 1: no-file marker, 2 objects, object 1 empty;
  // slot 2: root 0; slot 3: 4 objects.
  const std::vector<Case> cases = {
      {"negative", 0xFFFFFFFF, 0},
      {"found in the no-file slot", 0, kTable + 12},
      {"empty descriptor moves on", 1, kTable + 36},
      {"index equal to the count moves on", 2, kTable + 36},
      {"last of slot 3", 3, kTable + 36},
      {"past every count", 4, 0},
      {"large negative", 0x80000000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Files b;
    b.slot(0, 0, 8, {1, 1, 1, 1, 1});
    b.slot(1, 0xFFFFFFFF, 2, {0x80001000, 0});
    // Slot 2 has an archive but a null root, which the lookup must step over without reading
    // through it.
    b.f.set_u32(kTable + 24, 0x80420000);
    b.f.set_u32(kTable + 28, 0);
    b.slot(3, 0x80430000, 4, {0x80002000, 0x80002004, 0x80002008, 0x8000200C, 0x1});
    EXPECT_EQ(b.run(kFindMapObject, c.index), c.want);
  }
}

TEST(StageFiles, FlagPassMarksNonNullTargets) {
  constexpr u32 kRoot = 0x80450000;
  constexpr u32 kTargets = 0x80450100;
  constexpr u32 kRecords = 0x80450200;
  // The count is signed: -2 must behave like 0 and not as a huge unsigned number.
  for (const i32 count : {3, 0, -2}) {
    SCOPED_TRACE(count);
    Files b;
    b.f.set_u32(kRoot + 0x28, kTargets);
    b.f.set_u32(kRoot + 0x2C, u32(count));
    b.f.set_u32(kTargets + 0, kRecords);
    // A null target in the middle is skipped and does not end the pass, since the third record is
    // still marked.
    b.f.set_u32(kTargets + 4, 0);
    b.f.set_u32(kTargets + 8, kRecords + 0x10);
    b.f.set_u32(kTargets + 12, kRecords + 0x20);  // past the count
    b.f.set_u32(kRecords + 4, 0x00000011);
    b.f.set_u32(kRecords + 0x14, 0x84000000);
    b.f.set_u32(kRecords + 0x24, 0);
    b.f.cpu().regs.gpr[3] = kRoot;
    const auto stores = testing::store_texts(b.f.call(kFlagPass));
    if (count == 3)
      EXPECT_EQ(stores, (std::vector<std::string>{"80450204: 04000011", "80450214: 84000000"}));
    else
      EXPECT_TRUE(stores.empty());
  }
  // A null root is accepted and nothing is written.
  Files b;
  b.f.cpu().regs.gpr[3] = 0;
  EXPECT_TRUE(b.f.call(kFlagPass).empty());
  // A null target array ends the pass even with a count of 5.
  b.f.set_u32(kRoot + 0x28, 0);
  b.f.set_u32(kRoot + 0x2C, 5);
  b.f.cpu().regs.gpr[3] = kRoot;
  EXPECT_TRUE(b.f.call(kFlagPass).empty());
}

// A slot made from a file image: its calls planted in the order of the steps
// (the archive record, its set-up, the two reports of a full table, the root).
struct ImageFiles : Files {
  static constexpr u32 kArchive = 0x80460000, kImage = 0x80470000, kLength = 0x1234;
  static constexpr u32 kRoot = 0x80450000, kTargets = 0x80450100, kRecord = 0x80450200;
  ImageFiles() {
    // assert_ is listed twice because the routine has two report sites, and the calls are told
    // apart by their return address.
    sub8::plant_calls(f.cpu(), {kFromImage, {heap_alloc, init_dat, assert_, assert_, public_address}});
    f.stub(heap_alloc, [](rt::Cpu& c) { c.regs.gpr[3] = kArchive; });
    f.stub(init_dat);
    f.stub(public_address, [](rt::Cpu& c) { c.regs.gpr[3] = kRoot; });
    // A minimal root with one target, enough for the flag pass at the end to leave a visible mark.
    f.set_u32(kRoot + 0x28, kTargets);
    f.set_u32(kRoot + 0x2C, 1);
    f.set_u32(kTargets, kRecord);
    f.set_u32(kRecord + 4, 0x11);
  }
  u32 make() {
    // Loaded before run(), which fills r3 and leaves r4 as it is.
    f.cpu().regs.gpr[4] = kLength;
    return run(kFromImage, kImage);
  }
};

TEST(StageFiles, FileImageFillsTheFirstFreeSlot) {
  ImageFiles b;
  // Slot 0 holds the no-file marker and is therefore taken, so the image must go to slot 1.
  b.f.set_u32(kTable, 0xFFFFFFFF);
  EXPECT_EQ(b.make(), kTable + 12);
  const auto alloc = b.f.calls_to(heap_alloc);
  ASSERT_EQ(alloc.size(), 1u);
  // The archive record is requested with 0 in r3 and a size of 68 bytes in r4.
  EXPECT_EQ((std::vector<u32>{alloc[0].arg(3), alloc[0].arg(4)}), (std::vector<u32>{0, 68}));
  const auto init = b.f.calls_to(init_dat);
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ((std::vector<u32>{init[0].arg(3), init[0].arg(4), init[0].arg(5)}),
            (std::vector<u32>{ImageFiles::kArchive, ImageFiles::kImage, ImageFiles::kLength}));
  const auto name = b.f.calls_to(public_address);
  ASSERT_EQ(name.size(), 1u);
  // The root is looked up by name in the archive that was just set up, so init_dat has to run
  // before it.
  EXPECT_EQ((std::vector<u32>{name[0].arg(3), name[0].arg(4)}), (std::vector<u32>{ImageFiles::kArchive, 0x803E0768}));
  EXPECT_EQ(rt::read32(b.f.cpu(), kTable + 12), ImageFiles::kArchive);
  EXPECT_EQ(rt::read32(b.f.cpu(), kTable + 16), ImageFiles::kRoot);
  // The third word of the slot, set to 1 for a slot made this way.
  EXPECT_EQ(rt::read32(b.f.cpu(), kTable + 20), 1u);
  EXPECT_EQ(rt::read32(b.f.cpu(), ImageFiles::kRecord + 4), 0x04000011u);  // the flag pass on the new root
  EXPECT_TRUE(b.f.calls_to(assert_).empty());
}

TEST(StageFiles, FileImageWithoutAFreeSlotReportsFromBothSites) {
  // A stopping report ends the run at the first; one that returns is
  // followed by the second, and the slot is 0 (its stores then fall outside
  // guest memory, which the run reports).
  for (const bool stops : {true, false}) {
    SCOPED_TRACE(stops);
    ImageFiles b;
    for (u32 i = 0; i < 4; ++i) b.f.set_u32(kTable + 12 * i, 1 + i);
    // Throwing from the stub ends the guest run inside the first report, as an assertion that does
    // not return would.
    if (stops) b.f.stub(assert_, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    b.f.cpu().regs.gpr[4] = ImageFiles::kLength;
    b.f.cpu().regs.gpr[3] = ImageFiles::kImage;
    // Both variants throw: one from the stub, the other from the stores through slot 0.
    EXPECT_ANY_THROW(b.f.call(kFromImage));
    const auto a = b.f.calls_to(assert_);
    ASSERT_EQ(a.size(), stops ? 1u : 2u);
    const u32 lines[] = {229, 290}, texts[] = {0x804D4548, 0x804D454C};
    for (u32 k = 0; k < a.size(); ++k) {
      SCOPED_TRACE(k);
      // The two assertions are third and fourth in the planted list, so their return addresses are
      // 12 and 16 bytes past the start of the routine.
      EXPECT_EQ(a[k].lr, kFromImage + 12 + 4 * k);
      EXPECT_EQ((std::vector<u32>{a[k].arg(3), a[k].arg(4), a[k].arg(5)}),
                (std::vector<u32>{0x803E07D4, lines[k], texts[k]}));
    }
    // On either path the four occupied slots must keep their archives.
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read32(b.f.cpu(), kTable + 12 * i), 1 + i);
  }
}

}  // namespace
}  // namespace korv::game::sub36_tests
