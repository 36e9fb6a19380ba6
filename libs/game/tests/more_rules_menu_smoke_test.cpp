// The additional-rules menu's entry and input on the port fixture: the
// start row by the menu left, row moves that skip the rows not offered, the
// value wrap, and the save of the five values on the way to stage switching.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::more_rules_menu_smoke {
namespace {

// Drives two menu routines, entry and input, over hand-laid guest memory while stubs answer for
// their callees. A test sets the fixture's members or the state block at kState, calls a routine,
// then reads the outcome from that block, the rules block or the recorded calls. The planted call
// sites let return offsets show which branch made a call.
constexpr u32 kGetRules = 0x8015CC34;
constexpr u32 kFlagRow3 = 0x8015EE0C;
constexpr u32 kFlagRow5 = 0x8015EE44;
constexpr u32 kGameMode = 0x801A4310;
constexpr u32 kSound = 0x80024030;
constexpr u32 kEvents = 0x80229624;
constexpr u32 kInput = 0x8023201C;
constexpr u32 kBuild = 0x80233218;
constexpr u32 kEntry = 0x802339FC;
constexpr u32 kStageSwitch = 0x80237410;
constexpr u32 kFree = 0x80390228;
constexpr u32 kState = 0x804A04F0;
constexpr u32 kDisplay = 0x804D6BE0;
constexpr u32 kBounds = 0x803ED2E8;
constexpr u32 kGObj = 0x80500000;
constexpr u32 kData = 0x80500100;
constexpr u32 kRules = 0x80500200;

struct MoreRulesMenu : ::testing::Test {
  testing::PortFixture f;
  u32 events = 0;
  u32 mode = 1;
  u32 row5 = 0;
  void SetUp() override {
    f.register_unit("vantor/mn/mnruleplus");
    // The stub reads the member when it runs, so a test changes the answer by assigning events or
    // mode before f.call, without stubbing again.
    f.stub(kEvents, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = events; });
    f.stub(kGameMode, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = mode; });
    f.stub(kGetRules, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRules; });
    f.stub(kFlagRow3, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    f.stub(kFlagRow5, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = row5; });
    for (const u32 a : {kSound, kStageSwitch, kFree, kBuild, 0x803901F0u}) f.stub(a);
    f.stub(0x8038FD54u, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80500400; });
    // Eight rounds of eight callees make 64 sites. A site returns at 4 * (index + 1), so place p
    // of round r returns at 32r + 4p + 4. The sound call, place 1, gives 104 in round 3 and 136 in
    // round 4.
    std::vector<u32> sites;
    for (u32 k = 0; k < 8; ++k)
      sites.insert(sites.end(), {kEvents, kSound, kGameMode, kGetRules, kFlagRow3, kFlagRow5, kStageSwitch, kFree});
    plant_calls(f, kInput, sites);
    plant_calls(f, kEntry, {kBuild, 0x803901F0u, 0x8038FD54u});
    // The input routine reaches the five values through this chain: display pointer, object,
    // record at +0x2C, bytes from +2. They start at 10, so a value taken from the record cannot
    // pass for its row number.
    f.set_u32(kDisplay, kGObj);
    f.set_u32(kGObj + 0x2C, kData);
    f.set_bytes(kData + 2, {10, 11, 12, 13, 14});
  }
  u32 cursor() { return rt::read16(f.cpu(), kState + 2); }
};

TEST_F(MoreRulesMenu, EntryStartsOnTheStageRowWhenBackFromIt) {
  // The old menu number moves to kState + 1 while 15 takes its place. Clearing the calls first
  // makes entry 0 of the build calls the one from this pass.
  for (const auto& [from, row, opening] : {std::tuple{17u, 5u, 3u}, {13u, 0u, 1u}}) {
    f.clear_calls();
    f.set_u8(kState, u8(from));
    f.call(kEntry);
    EXPECT_EQ(rt::read8(f.cpu(), kState), 15u);
    EXPECT_EQ(rt::read8(f.cpu(), kState + 1), from);
    EXPECT_EQ(cursor(), row);
    EXPECT_EQ(f.calls_to(kBuild)[0].arg(3), opening);
  }
}

TEST_F(MoreRulesMenu, MovesSkipRowsNotOfferedAndValuesWrap) {
  // Bit 0x01 moves up and 0x02 down. With both row flags answering 0, up from row 0 passes over 5
  // and lands on 4; mode 27 also drops row 1, so down from 0 lands on 2. The new row's value is
  // loaded too, 14 for row 4.
  const struct {
    u32 mode, from, events, to;
  } moves[] = {{1, 0, 0x01, 4}, {1, 4, 0x02, 0}, {27, 0, 0x02, 2}, {27, 2, 0x02, 4}, {1, 2, 0x02, 4}};
  for (const auto& c : moves) {
    mode = c.mode;
    f.set_u16(kState + 2, u16(c.from));
    events = c.events;
    f.call(kInput);
    EXPECT_EQ(cursor(), c.to) << c.from;
    EXPECT_EQ(rt::read8(f.cpu(), kState + 4), 10 + c.to);
  }
  // Bounds are a low and high byte per row, so offset 2 belongs to row 1, the row the cursor is
  // set to below.
  f.set_bytes(kBounds + 2, {1, 4});
  // Bit 0x04 lowers and 0x08 raises, wrapping at the bounds 1 and 4. Starting beyond them, 9
  // raised goes to 1, but 9 lowered is just 8.
  const struct {
    u32 from, events, to;
  } steps[] = {{1, 0x04, 4}, {4, 0x08, 1}, {2, 0x04, 1}, {9, 0x08, 1}, {9, 0x04, 8}};
  for (const auto& c : steps) {
    f.set_u16(kState + 2, 1);
    f.set_u8(kState + 4, u8(c.from));
    events = c.events;
    f.call(kInput);
    EXPECT_EQ(rt::read8(f.cpu(), kState + 4), c.to) << c.from;
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8023201Cu, 0x80024030u),
            (std::vector<u32>{104, 136, 136, 136, 136, 168, 200, 168, 200, 168}));
  EXPECT_EQ(testing::return_offsets(f, 0x8023201Cu, 0x8015EE0Cu), (std::vector<u32>{52, 52}));
  EXPECT_EQ(testing::return_offsets(f, 0x8023201Cu, 0x8015EE44u), (std::vector<u32>{24, 56}));
  // The mode is asked once for each row tried. The five moves try two rows each: two calls from
  // the upward move, then eight from the four downward ones. Value changes ask nothing.
  EXPECT_EQ(testing::return_offsets(f, 0x8023201Cu, 0x801A4310u),
            (std::vector<u32>{44, 44, 76, 76, 76, 76, 76, 76, 76, 76}));
}

TEST_F(MoreRulesMenu, ToTheStageSwitchMenuSavesTheFiveValues) {
  events = 0x200;
  // The cursor is put on row 5 directly; the switch runs although the row's flag stub answers 0.
  f.set_u16(kState + 2, 5);
  f.call(kInput);
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(rt::read8(f.cpu(), kRules + 8 + i), 10 + i);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 0x11), 1u);
  EXPECT_EQ(rt::read16(f.cpu(), 0x804D6BC8), 5u);
  EXPECT_EQ(f.calls_to(kStageSwitch).size(), 1u);
  // A on another row does nothing at all, whatever else is pressed.
  f.clear_calls();
  f.set_u16(kState + 2, 2);
  // 0x221 holds 0x200 together with the up bit 0x01. On row 2 the press of 0x200 wins over the
  // move, so only the call that reads the events remains.
  events = 0x221;
  f.call(kInput);
  EXPECT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(cursor(), 2u);
}

}  // namespace
}  // namespace korv::game::more_rules_menu_smoke
