// The rules menu's input on the port fixture: row moves that skip row 4 in
// the tournament, value steps that wrap and skip the barred item value, the
// six rule bytes saved on back, the record filled from the saved rules (in
// its order, the barred item value cleared), and the availability of the
// more-rules rows.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::rules_menu_input_smoke {
namespace {

constexpr u32 kGetRules = 0x8015CC34;
constexpr u32 kFlag3 = 0x8015EE0C;
constexpr u32 kGameMode = 0x801A4310;
constexpr u32 kRepeat = 0x801A36E0;
constexpr u32 kSound = 0x80024030;
constexpr u32 kEvents = 0x80229624;
constexpr u32 kSwitchPage = 0x80229894;
constexpr u32 kInput = 0x8022F538;
constexpr u32 kFill = 0x80230D18;
constexpr u32 kRowAvailable = 0x80231F80;
constexpr u32 kJointAt = 0x80011E24;
// The tests read byte 0 as the page shown, byte 1 as the page left, the halfword at +2 as the
// cursor row and the byte at +4 as the value being edited.
constexpr u32 kState = 0x804A04F0;
constexpr u32 kPanel = 0x804D6BD0;
constexpr u32 kItemsAllowed = 0x804D6BD4;
constexpr u32 kRanges = 0x803EC7DC;
constexpr u32 kPanelGObj = 0x80500000;
constexpr u32 kRecord = 0x80500100;
constexpr u32 kRules = 0x80500300;

struct RulesMenuInput : ::testing::Test {
  testing::PortFixture f;
  // The stubs read both fields through the captured fixture when they are called, so a test can
  // change them between calls without stubbing again. Mode 27 is the tournament.
  u32 events = 0;
  u32 mode = 1;
  void SetUp() override {
    f.register_unit("vantor/mn/mnmainrule");
    f.stub(kEvents, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = events; });
    f.stub(kGameMode, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = mode; });
    f.stub(kGetRules, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRules; });
    for (const u32 a : {kSound, kRepeat, kSwitchPage, 0x8015EA80u, 0x80264070u, kJointAt}) f.stub(a);
    f.stub(kFlag3, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x40; });
    // A site's return offset is 4 * (index + 1), so the order of this list fixes the offsets
    // expected below. One round is ten calls, 40 bytes; kSound, second in the round, returns at 8,
    // 48, 88, 128 and 168.
    std::vector<u32> sites;
    for (u32 k = 0; k < 8; ++k)
      sites.insert(sites.end(), {kEvents, kSound, kGameMode, kGetRules, kRepeat, kSwitchPage, 0x8015EA80u, 0x80264070u,
                                 kJointAt, kFlag3});
    for (const u32 fn : {kInput, kFill, kRowAvailable}) plant_calls(f, fn, sites);
    f.set_u32(kPanel, kPanelGObj);
    f.set_u32(kPanelGObj + 0x2C, kRecord);
    // Each row has a pair of bytes, lowest and highest value. With {0, 3} a step down from 0 lands
    // on 3 and a step up from 3 lands on 0.
    for (u32 r = 0; r < 5; ++r) f.set_bytes(kRanges + 2 * r, {0, 3});
  }
  void press(u32 e) {
    events = e;
    f.call(kInput);
  }
  u32 cursor() { return rt::read16(f.cpu(), kState + 2); }
  u32 value() { return rt::read8(f.cpu(), kState + 4); }
};

TEST_F(RulesMenuInput, RowsWrapAndRowFourIsSkippedInTheTournament) {
  // The value of row r lies at record + 2 + r, so landing on row 6 must load 15 from record + 8
  // into the state.
  f.set_bytes(kRecord + 2, {0, 10, 11, 12, 13, 14, 15});
  f.set_u16(kState + 2, 0);
  press(0x01);
  EXPECT_EQ(cursor(), 6u);
  EXPECT_EQ(value(), 15u);
  press(0x02);
  EXPECT_EQ(cursor(), 0u);
  mode = 27;
  // Row 3 is next to the skipped row, so one press down must land on 5, and one press up from
  // there must return to 3.
  f.set_u16(kState + 2, 3);
  press(0x02);
  EXPECT_EQ(cursor(), 5u);
  press(0x01);
  EXPECT_EQ(cursor(), 3u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8022F538u, 0x80024030u), (std::vector<u32>{128, 168, 168, 128}));
  // Offset 92 belongs to the presses up and 132 to those down. The last press up, which passes
  // over row 4, asks for the mode twice, where the first press asks once.
  EXPECT_EQ(testing::return_offsets(f, 0x8022F538u, 0x801A4310u), (std::vector<u32>{92, 132, 132, 132, 92, 92}));
}

TEST_F(RulesMenuInput, ValueStepsWrapAndSkipTheBarredItemValue) {
  f.set_bytes(kRecord + 2, {0, 1, 0, 0, 0});
  // Event 0x04 lowers and 0x08 raises. In row 2 the value 1 is barred, so 2 goes down to 0 and 0
  // goes up to 2. Of these cases only the plain steps in row 1, 1 to 0 and 2 to 3, call kRepeat;
  // the wraps and the skips do not.
  const struct {
    u32 row, from, events, to, repeats;
  } cases[] = {{1, 1, 0x04, 0, 1}, {1, 0, 0x04, 3, 0}, {1, 2, 0x08, 3, 1}, {1, 3, 0x08, 0, 0},
               {2, 2, 0x04, 0, 0}, {2, 0, 0x08, 2, 0}, {3, 0, 0x04, 3, 0}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u16(kState + 2, u16(c.row));
    f.set_u8(kState + 4, u8(c.from));
    press(c.events);
    EXPECT_EQ(value(), c.to) << c.row << " " << c.from;
    EXPECT_EQ(f.calls_to(kRepeat).size(), c.repeats) << c.row << " " << c.from;
  }
}

TEST_F(RulesMenuInput, BackSavesTheSixRuleBytesAndReturnsToPageTwo) {
  // The record and the saved rules differ in order: record + 9 goes to rules + 4, between the
  // bytes from record + 3 and record + 4. The values 0xA0, 0xA1 and 0xA8 stand around the six
  // saved bytes and must survive.
  f.set_bytes(kRecord + 2, {1, 2, 3, 4, 5});
  f.set_u8(kRecord + 9, 6);
  f.set_bytes(kRules, {0xA0, 0xA1, 0, 0, 0, 0, 0, 0, 0xA8});
  press(0x20);
  const u8 expected[] = {0xA0, 0xA1, 1, 2, 6, 3, 4, 5, 0xA8};
  for (u32 i = 0; i < 9; ++i) EXPECT_EQ(rt::read8(f.cpu(), kRules + i), expected[i]) << i;
  const auto page = f.calls_to(kSwitchPage);
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0].arg(3), 2u);
  EXPECT_EQ(page[0].arg(5), 3u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8022F538u, 0x8015CC34u), (std::vector<u32>{136}));
}

TEST_F(RulesMenuInput, RecordFromTheSavedRulesAndRowAvailability) {
  // Rules + 2 to + 7 hold the match type, time, stocks, items and two further rules. Under mode 27
  // the saved time 0 gives 99 in the record, and the item value 1 is cleared to 0.
  f.set_bytes(kRules, {0, 0, 1, 0, 7, 1, 8, 9});
  f.set_u8(kState, 13);
  // Only the low byte of the cursor reaches the record, so 0x0102 is stored as 2. The state
  // argument 0x103 is likewise cut to 3.
  f.set_u16(kState + 2, 0x0102);
  mode = 27;
  f.cpu().regs.gpr[3] = kRecord;
  f.cpu().regs.gpr[4] = 0x80500400;
  f.cpu().regs.gpr[5] = 0x103;
  f.call(kFill);
  const u8 expected[] = {13, 2, 1, 99, 0, 8, 9};
  for (u32 i = 0; i < 7; ++i) EXPECT_EQ(rt::read8(f.cpu(), kRecord + i), expected[i]) << i;
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 9), 7u);
  EXPECT_EQ(rt::read8(f.cpu(), kRecord + 0x0A), 3u);
  const auto joints = f.calls_to(kJointAt);
  ASSERT_EQ(joints.size(), 10u);
  EXPECT_EQ(joints[9].arg(4), kRecord + 0x0C + 36);
  EXPECT_EQ(joints[9].arg(6), 0xFFFFFFFFu);

  // Kind 1 is the one whose answer changes here: unavailable in mode 27, available in mode 1. Kind
  // 7 stays available in mode 27.
  for (const auto& [kind, in_mode, available] : {std::tuple{1u, 27u, 0u}, {1u, 1u, 1u}, {3u, 1u, 1u}, {7u, 27u, 1u}}) {
    mode = in_mode;
    f.cpu().regs.gpr[3] = kind;
    f.call(kRowAvailable);
    EXPECT_EQ(f.cpu().regs.gpr[3], available) << kind;
  }
}

TEST_F(RulesMenuInput, TheRecordIsFilledInItsOrderWithTheBarredItemValueCleared) {
  f.set_bytes(kRules, {0xA0, 0xA1, 2, 5, 4, 1, 6, 7});
  f.set_u32(kItemsAllowed, 0);
  f.set_u8(kState, 13);
  f.set_u16(kState + 2, 0x0304);
  // This is the last word of the 308-byte record (0x130 + 4 = 0x134). It starts non-zero so that a
  // fill that left it alone would show.
  f.set_u32(kRecord + 0x130, 0xDEADBEEF);
  mode = 1;
  f.cpu().regs.gpr[3] = kRecord;
  f.cpu().regs.gpr[4] = 0x80500400;
  f.cpu().regs.gpr[5] = 0xFF01;
  std::vector<std::string> stores;
  // The call returns its write log. The filter keeps the stores to the first twelve bytes, leaving
  // out the ten joint slots from +0x0C on and the word at +0x130.
  for (const mem::WriteLogEntry& e : f.call(kFill))
    if (e.addr >= kRecord && e.addr < kRecord + 0x0C) stores.push_back(testing::store_texts({e})[0]);
  // Items, its clear, the three further rules, the match type, stocks, time,
  // then the state.
  EXPECT_EQ(stores,
            (std::vector<std::string>{"80500100: 0D", "80500101: 04", "80500104: 01", "80500104: 00", "80500105: 06",
                                      "80500106: 07", "80500102: 02", "80500109: 04", "80500103: 05", "8050010A: 01"}));
  EXPECT_EQ(rt::read32(f.cpu(), kRecord + 0x130), 0u);
  // The rules are fetched anew for each of the six rule bytes, not once for the whole fill.
  EXPECT_EQ(f.calls_to(kGetRules).size(), 6u);
  const auto joints = f.calls_to(kJointAt);
  ASSERT_EQ(joints.size(), 10u);
  for (u32 k = 0; k < 10; ++k) {
    EXPECT_EQ(joints[k].arg(3), 0x80500400u) << k;
    EXPECT_EQ(joints[k].arg(4), kRecord + 0x0C + 4 * k) << k;
    EXPECT_EQ(joints[k].arg(5), k) << k;
  }
}

TEST_F(RulesMenuInput, OpenersPutTheCursorOnTheRowOfTheSubmenuLeft) {
  constexpr u32 kReopen = 0x8023164C;
  constexpr u32 kFromMainMenu = 0x80231714;
  constexpr u32 kBuildPanel = 0x80230E38;
  constexpr u32 kProc = 0x80500500;
  for (const u32 fn : {kReopen, kFromMainMenu}) plant_calls(f, fn, {0x803901F0, 0x8038FD54, kBuildPanel, 0x80390CD4});
  f.stub(0x803901F0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80500600; });
  f.stub(0x8038FD54, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kProc; });
  f.stub(kBuildPanel, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80500700; });
  f.stub(0x80390CD4);
  // Coming back from page 16 or 15 puts the cursor on row 5 or 6 and asks for opening 3; from page
  // 2 it is row 0 and opening 1.
  const struct { u32 from, row, opening; } cases[] = {{16, 5, 3}, {15, 6, 3}, {2, 0, 1}};
  for (const auto& c : cases) {
    for (const u32 fn : {kReopen, kFromMainMenu}) {
      f.clear_calls();
      // kFromMainMenu leaves this word at 1, so it must be cleared before each call; otherwise
      // kReopen in the next case could not be seen to leave it alone.
      f.set_u32(kItemsAllowed, 0);
      f.set_u8(kState, u8(c.from));
      f.call(fn);
      EXPECT_EQ(rt::read8(f.cpu(), kState), 13u);
      EXPECT_EQ(rt::read8(f.cpu(), kState + 1), c.from);
      EXPECT_EQ(cursor(), c.row);
      EXPECT_EQ(f.calls_to(kBuildPanel)[0].arg(3), c.opening);
      EXPECT_EQ(f.calls_to(0x8038FD54)[0].arg(4), kInput);
      EXPECT_EQ(f.calls_to(0x80390CD4)[0].arg(3), 0x80500700u);
      EXPECT_EQ(rt::read32(f.cpu(), kItemsAllowed), fn == kFromMainMenu ? 1u : 0u);
    }
  }
}

}  // namespace
}  // namespace korv::game::rules_menu_input_smoke
