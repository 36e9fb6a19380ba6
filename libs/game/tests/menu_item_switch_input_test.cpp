// The item switch menu's input on the port fixture: the cursor routine's
// table of moves and frequency steps (first bit wins, the column jumps, the
// reload of the value under the cursor), and the input process's actions in
// their order with their sounds, the settings written out and the leave
// paths.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "game/tests/menu_call_log.h"
#include "rt/access.h"

namespace korv::game::menu_item_switch_input {
namespace {

namespace at {
constexpr u32 fn_80233E10 = 0x80233E10, mnItemSw_80233B68 = 0x80233B68;
constexpr u32 mn_80229624 = 0x80229624, mn_8022E978 = 0x8022E978, gmMainLib_GetGamePrefs = 0x8015CC58,
              lbCardGame_SaveChanges = 0x8001CE00, mn_8023164C = 0x8023164C, TUL_GObjFree = 0x80390228,
              gm_GetCurrentGameMode = 0x801A4310, mn_80229860 = 0x80229860, mn_8022F4CC = 0x8022F4CC,
              lbAudioAx_80024030 = 0x80024030;
// A non-zero byte at kItemLock leaves back as the one action that still works. kLock is a
// different address, a halfword that back sets to 5; the scene process's test gives the name kLock
// to the address called kItemLock here.
constexpr u32 kState = 0x804A04F0, kLock = 0x804D6BC8, kScene = 0x804D6BE8, kItemLock = 0x804D6BEC,
              kRowItemIds = 0x803ED438;
}  // namespace at

constexpr u32 kSceneGObj = 0x80B60000, kRecord = 0x80B61000, kPrefs = 0x80B62000, kInput = 0x80B63000;

// Five shares no factor with 32, so the 31 rows get distinct ids, and no id equals its own row
// (row 0 gives 2, row 6 gives 0). A write-out that passed the row in place of the id would
// therefore fail on the first line.
u8 item_id(u32 row) { return u8((row * 5 + 2) % 32); }

// The stubs capture this and references to the members, so an ItemSw has to stay where it was
// built. The tests make a fresh one per case, which also empties the log.
struct ItemSw {
  testing::PortFixture f;
  u32 events = 0, mode = 0;
  std::vector<std::string> log;
  ItemSw() {
    f.register_unit("vantor/mn/mnitemsw");
    menu_call_log::stub_menu_events(f, events);
    menu_call_log::stub_sound_and_free(f, log);
    f.stub(at::mn_8022E978, [this](rt::Cpu& c) { log.push_back(fmt::format("item {} {}", c.regs.gpr[3], c.regs.gpr[4])); });
    f.stub(at::gmMainLib_GetGamePrefs, [](rt::Cpu& c) { c.regs.gpr[3] = kPrefs; });
    f.stub(at::lbCardGame_SaveChanges, [this](rt::Cpu&) { log.push_back("save"); });
    f.stub(at::mn_8023164C, [this](rt::Cpu&) { log.push_back("rules"); });
    // The mode goes back as a whole word, so a case can set bits above the low byte: 0x301 has to
    // take the same exit as 1.
    f.stub(at::gm_GetCurrentGameMode, [this](rt::Cpu& c) {
      c.regs.gpr[3] = mode;
      log.push_back("mode");
    });
    // Just the low byte of the argument is logged, so whatever the caller leaves in the upper bits
    // of r3 doesn't matter.
    f.stub(at::mn_80229860, [this](rt::Cpu& c) { log.push_back(fmt::format("exit {}", c.regs.gpr[3] & 0xFF)); });
    f.stub(at::mn_8022F4CC, [this](rt::Cpu&) { log.push_back("leave rules"); });
    // The order of this list fixes the return offsets checked in the last test. They fit sites
    // laid out in rounds of these eleven callees: entry 1 in the second round is site 12, which
    // returns at 4 * 12 + 4 = 52, and entries 2 and 3 return at 56 and 60. Adding or moving an
    // entry shifts those numbers.
    const std::vector<u32> callees = {at::mn_80229624,   at::lbAudioAx_80024030, at::mn_8022E978,
                                      at::gmMainLib_GetGamePrefs, at::lbCardGame_SaveChanges, at::mn_8023164C,
                                      at::TUL_GObjFree,  at::gm_GetCurrentGameMode, at::mn_80229860,
                                      at::mn_8022F4CC,   at::mnItemSw_80233B68};
    menu_call_log::plant_sites(f, at::fn_80233E10, callees, 8);
    for (u32 r = 0; r < 31; ++r) f.set_u8(at::kRowItemIds + r, item_id(r));
    f.set_u32(at::kScene, kSceneGObj);
    // The record is reached in two steps, from the scene word to the object and from its word at
    // 0x2C to the record, so both links must be planted before the input process runs.
    f.set_u32(kSceneGObj + 0x2C, kRecord);
    f.set_bytes(kRecord, std::vector<u8>(72, 0));
    // item_on of row r: r % 3 == 0; frequency 3.
    for (u32 r = 0; r < 31; ++r) f.set_u8(kRecord + 2 + r, r % 3 == 0 ? 1 : 0);
    // The 31 switch bytes fill offsets 2 to 32, so the frequency at 33 comes right after the last
    // of them.
    f.set_u8(kRecord + 33, 3);
    // Four different bytes show which part of the word a save touches: storing frequency 3 as 2 in
    // the first byte must give 0x02223344.
    f.set_u32(kPrefs, 0x11223344);
    // This value and the 0x44 below are markers that the code under test has no reason to store,
    // so finding them afterwards proves that the fields were left alone.
    f.set_u16(at::kLock, 0x99);
    f.set_u8(at::kState + 0x11, 0x44);
    // All ones here make the later check for 0 meaningful: the upper word of the events must
    // really be stored, not just happen to be zero.
    f.set_u32(at::kState + 8, 0xFFFFFFFF);
  }
  u16 cursor() { return rt::read16(f.cpu(), at::kState + 2); }
  u8 value() { return rt::read8(f.cpu(), at::kState + 4); }
  // The expected lines come from the record's switches, not from the shared value. A toggle on row
  // 4 changes the shared value while the line for row 4 still says 0.
  std::vector<std::string> write_out() const {
    std::vector<std::string> out;
    for (u32 r = 0; r < 31; ++r) out.push_back(fmt::format("item {} {}", item_id(r), r % 3 == 0 ? 1 : 0));
    return out;
  }
};

// Calls the cursor routine directly with the record in r3 and the bits in r4. Rows 0 to 15 and 16
// to 30 are the two columns, and 31 and 32 are the frequency rows below them. The starting value 9
// is a marker: it survives where nothing moves and is replaced by the record's value where the
// cursor lands.
TEST(MenuItemSwitchCursor, MovesAndFrequencySteps) {
  struct Case {
    u32 bits;
    u16 row;
    u8 value;
    u16 after;
    u8 value_after;  // with item_on[r] = (r % 3 == 0), frequency 3
  };
  const auto on = [](u32 r) { return u8(r % 3 == 0 ? 1 : 0); };
  // Bits 1, 2, 4 and 8 act as up, down, left and right. Left steps the frequency up and wraps from
  // 5 to 0, right steps it down and wraps from 0 to 5. Row 15 has no partner 16 rows on, since 31
  // is a frequency row, so right goes to 30. Row 0x0105 counts as 5 because the low byte is what
  // is used.
  const Case cases[] = {
      {0x1, 0, 9, 31, 3},       {0x1, 16, 9, 32, 3},    {0x1, 31, 9, 15, on(15)}, {0x1, 32, 9, 30, on(30)},
      {0x1, 5, 9, 4, on(4)},    {0x1, 17, 9, 16, on(16)}, {0x2, 15, 9, 31, 3},    {0x2, 30, 9, 32, 3},
      {0x2, 31, 9, 0, on(0)},   {0x2, 32, 9, 16, on(16)}, {0x2, 5, 9, 6, on(6)},  {0x2, 29, 9, 30, on(30)},
      {0x4, 31, 5, 31, 0},      {0x4, 32, 2, 32, 3},    {0x4, 16, 9, 0, on(0)},   {0x4, 30, 9, 14, on(14)},
      {0x4, 20, 9, 4, on(4)},   {0x4, 3, 9, 3, 9},      {0x8, 31, 0, 31, 5},      {0x8, 32, 4, 32, 3},
      {0x8, 0, 9, 16, on(16)},  {0x8, 14, 9, 30, on(30)}, {0x8, 15, 9, 30, on(30)}, {0x8, 20, 9, 20, 9},
      {0x3, 5, 9, 4, on(4)},    {0xC, 20, 9, 4, on(4)}, {0xC, 31, 1, 31, 2},      {0x0, 5, 9, 5, 9},
      {0x1, 0x0105, 9, 4, on(4)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("bits {:#x} row {:#x}", k.bits, k.row));
    ItemSw t;
    t.f.set_u16(at::kState + 2, k.row);
    t.f.set_u8(at::kState + 4, k.value);
    t.f.cpu().regs.gpr[3] = kRecord;
    t.f.cpu().regs.gpr[4] = k.bits;
    t.f.call(at::mnItemSw_80233B68);
    EXPECT_EQ(t.cursor(), k.after);
    EXPECT_EQ(t.value(), k.value_after);
    // The routine makes no sound and saves nothing itself; the sound of a move comes from the
    // input process.
    EXPECT_TRUE(t.log.empty());
  }
}

TEST(MenuItemSwitchInput, OneActionPerFrameInItsOrder) {
  struct Case {
    const char* what;
    u32 bits;
    u8 lock;
    u16 row;
    u8 value;
    u32 mode;
    std::vector<std::string> log;  // "W" = the settings written out
    u16 row_after;
    u8 value_after;
  };
  // Back (0x20) comes first and ignores the lock, then toggle (0x200), start (0x100) and the
  // directions. On the frequency rows a toggle does nothing itself but still shuts out start,
  // while a direction bit held with it acts: 0x204 on row 31 takes 5 to 0 without writing out.
  const Case cases[] = {
      {"back", 0x20, 0, 4, 1, 0, {"sound 0", "W", "save", "rules", "free 0x80b63000"}, 4, 1},
      {"back while locked", 0x20, 1, 4, 1, 0, {"sound 0", "W", "save", "rules", "free 0x80b63000"}, 4, 1},
      {"back wins over a toggle", 0x220, 0, 4, 1, 0, {"sound 0", "W", "save", "rules", "free 0x80b63000"}, 4, 1},
      {"locked: nothing else", 0x30F, 1, 4, 1, 0, {}, 4, 1},
      {"toggle off", 0x200, 0, 4, 1, 0, {"sound 2", "W"}, 4, 0},
      {"toggle on", 0x200, 0, 4, 0, 0, {"sound 2", "W"}, 4, 1},
      {"toggle of a value other than 0 or 1", 0x200, 0, 4, 7, 0, {"sound 2", "W"}, 4, 0},
      {"toggle wins over a direction", 0x202, 0, 4, 1, 0, {"sound 2", "W"}, 4, 0},
      {"toggle wins over start", 0x300, 0, 4, 1, 1, {"sound 2", "W"}, 4, 0},
      {"toggle on row 31: the direction acts", 0x204, 0, 31, 5, 0, {"sound 2"}, 31, 0},
      {"toggle on row 32 skips start too", 0x300, 0, 32, 2, 1, {}, 32, 2},
      {"start in mode 1", 0x100, 0, 4, 1, 1, {"sound 1", "mode", "W", "save", "exit 2"}, 4, 1},
      {"start in mode 0x301", 0x100, 0, 4, 1, 0x301, {"sound 1", "mode", "W", "save", "exit 2"}, 4, 1},
      {"start elsewhere", 0x100, 0, 4, 1, 27, {"sound 1", "mode", "W", "save", "leave rules"}, 4, 1},
      {"start wins over a direction", 0x101, 0, 4, 1, 2, {"sound 1", "mode", "W", "save", "leave rules"}, 4, 1},
      {"a move plays sound 2", 0x2, 0, 4, 1, 0, {"sound 2"}, 5, 0},
      {"a move that changes nothing is silent", 0x4, 0, 3, 1, 0, {}, 3, 1},
      {"a frequency step", 0x8, 0, 32, 0, 0, {"sound 2"}, 32, 5},
      {"nothing", 0x10, 0, 4, 1, 0, {}, 4, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ItemSw t;
    t.events = k.bits;
    t.mode = k.mode;
    t.f.set_u8(at::kItemLock, k.lock);
    t.f.set_u16(at::kState + 2, k.row);
    t.f.set_u8(at::kState + 4, k.value);
    t.f.cpu().regs.gpr[3] = kInput;
    t.f.call(at::fn_80233E10);
    std::vector<std::string> expected;
    // Expands the shorthand W into its 31 item lines in place, so the order against the sounds and
    // the save is compared as well.
    for (const auto& e : k.log) {
      if (e == "W") {
        const auto w = t.write_out();
        expected.insert(expected.end(), w.begin(), w.end());
      } else {
        expected.push_back(e);
      }
    }
    EXPECT_EQ(t.log, expected);
    EXPECT_EQ(t.cursor(), k.row_after);
    EXPECT_EQ(t.value(), k.value_after);
    // The events are stored as two words, the upper at 8 and the lower at 12, in each case,
    // including those where the lock or an idle frame lets nothing happen.
    EXPECT_EQ(rt::read32(t.f.cpu(), at::kState + 8), 0u);
    EXPECT_EQ(rt::read32(t.f.cpu(), at::kState + 12), k.bits);
    const bool back = (k.bits & 0x20) != 0;
    const bool wrote = std::find(k.log.begin(), k.log.end(), "W") != k.log.end();
    EXPECT_EQ(rt::read8(t.f.cpu(), at::kState + 0x11), back ? 0 : 0x44);
    EXPECT_EQ(rt::read16(t.f.cpu(), at::kLock), back ? 5 : 0x99);
    // frequency 3 saved as 2, the rest of the word kept.
    EXPECT_EQ(rt::read32(t.f.cpu(), kPrefs), wrote ? 0x02223344u : 0x11223344u);
    // The record is the per-frame process's to change.
    EXPECT_EQ(rt::read8(t.f.cpu(), kRecord + 2 + 4), 0u);
    EXPECT_EQ(rt::read8(t.f.cpu(), kRecord + 33), 3u);
  }
}

TEST(MenuItemSwitchInput, FrequencyZeroIsSavedAsFF) {
  ItemSw t;
  t.f.set_u8(kRecord + 33, 0);
  t.events = 0x200;
  // The toggle has to be on an item row, since on rows 31 and 32 it writes nothing out. The
  // frequency is saved less one, so 0 wraps to 0xFF in the byte.
  t.f.set_u16(at::kState + 2, 0);
  t.f.cpu().regs.gpr[3] = kInput;
  t.f.call(at::fn_80233E10);
  EXPECT_EQ(rt::read8(t.f.cpu(), kPrefs), 0xFFu);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(t.f, 0x80233E10u, 0x80024030u), (std::vector<u32>{52}));
  EXPECT_EQ(testing::return_offsets(t.f, 0x80233E10u, 0x8015CC58u), (std::vector<u32>{60}));
  // The same offset 31 times shows one call site inside a loop over the rows.
  EXPECT_EQ(testing::return_offsets(t.f, 0x80233E10u, 0x8022E978u),
            (std::vector<u32>{56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56,
                              56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56}));
}

}  // namespace
}  // namespace korv::game::menu_item_switch_input
