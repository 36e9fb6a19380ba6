// The bonus panels on the port fixture: the select, recolour and hide cycle,
// and a listing that runs from the first panel into the second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::bonus_panels_smoke {
namespace {

// Drives two bonus windows through their guest functions and reads the outcome from the recorded
// calls and two bytes of state. kSetup makes the windows, kCheck turns button state into show,
// recolour and hide, and kList prints into them. The drawing callees are stubs, so a window is
// known by the handle that kCreate returned or the test wrote into the block.
constexpr u32 kSetup = 0x80228CF4, kReset = 0x80228D18, kCreateAll = 0x80228D38, kList = 0x80228E54,
              kCycle = 0x8022900C, kCheck = 0x802291A0;
constexpr u32 kGetGObj = 0x80301FB4, kShow = 0x80302810, kCreate = 0x80302834, kCursorXY = 0x80302A3C,
              kHideCursor = 0x80302AB0, kShowBg = 0x80302AD0, kHideBg = 0x80302AE0, kShowText = 0x80302AF0,
              kHideText = 0x80302B00, kScale = 0x80302B10, kTextColour = 0x80302B64, kBgColour = 0x80302B90,
              kErase = 0x80302BB0, kPrintf = 0x80302D4C, kAlloc = 0x8037F1E4, kEntity = 0x80034110,
              kCount = 0x80039418, kRecount = 0x80039450, kScore = 0x8016C658, kKind = 0x8016F1B8,
              kDown = 0x8022558C, kPressed = 0x802255A4;
constexpr u32 kState = 0x804D6B98, kBlock = 0x80600000, kNames = 0x80610000;

struct BonusPanels : ::testing::Test {
  testing::PortFixture f;
  u32 down = 0, pressed = 0;
  BonusPanels() {
    f.register_unit("vantor/db/dbbonus");
    for (const u32 a : {kShow, kCursorXY, kHideCursor, kShowBg, kHideBg, kShowText, kHideText, kScale, kErase,
                        kPrintf, kRecount, kTextColour, kBgColour})
      f.stub(a);
    f.stub(kGetGObj, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80550000; });
    f.stub(kAlloc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kBlock; });
    f.stub(kCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80560000 + cpu.regs.gpr[3]; });
    f.stub(kScore, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 100 + cpu.regs.gpr[3]; });
    f.stub(kEntity, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80570000; });
    f.stub(kDown, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = down; });
    f.stub(kPressed, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = pressed; });
    // The order of each list matters: a callee's place sets the return address of its call. In
    // kList's list kErase is first and returns at offset 4, kScore is third and returns at 12,
    // which the last test checks.
    plant_calls(f, kSetup, {kReset, kCreateAll});
    plant_calls(f, kCreateAll, {kGetGObj, kAlloc, kCreate, kShow, kHideCursor, kBgColour, kTextColour, kScale});
    plant_calls(f, kList, {kErase, kCursorXY, kScore, kPrintf, kCount, kKind});
    plant_calls(f, kCycle, {kHideBg, kHideText, kBgColour, kTextColour, kShowBg, kShowText, kBgColour, kTextColour});
    plant_calls(f, kCheck, {kDown, kPressed, kCycle, kEntity, kRecount, kList});
  }
};

TEST_F(BonusPanels, SetupCreatesTwoWindowsWithNoPlayer) {
  f.set_u8(kState, 2);
  f.set_u8(kState + 1, 0xFF);
  f.call(kSetup);
  EXPECT_EQ(rt::read8(f.cpu(), kState), 0xFF);
  // 0xFF becomes 0x7F: setup clears the top bit, which picks the colour set, and leaves the other
  // seven.
  EXPECT_EQ(rt::read8(f.cpu(), kState + 1), 0x7F);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6B9C), kBlock);
  // 3008 is two panels of 1504 bytes: a word for the window handle, then 1500 bytes of buffer,
  // which is 25 × 30 × 2.
  EXPECT_EQ(f.calls_to(kAlloc).at(0).arg(3), 3008u);
  const auto made = f.calls_to(kCreate);
  ASSERT_EQ(made.size(), 2u);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ((std::vector<u32>{made[i].arg(3), made[i].arg(4), made[i].arg(5), made[i].arg(6), made[i].arg(7),
                                made[i].arg(8)}),
              (std::vector<u32>{10 + i, 300 * i, 0, 25, 30, kBlock + 1504 * i + 4}));
    EXPECT_EQ(rt::read32(f.cpu(), kBlock + 1504 * i), 0x80560000 + 10 + i);
    EXPECT_EQ(f.calls_to(kScale).at(i).farg(2), 16.0);
  }
}

TEST_F(BonusPanels, SamePortCyclesShowRecolourHide) {
  f.set_u32(kBlock, 0x80560010);
  f.set_u32(kBlock + 1504, 0x80560011);
  f.set_u32(0x804D6B9C, kBlock);
  f.set_u8(kState, 0xFF);
  // 0x15 has the top bit clear, so the first colour set is due; the low bits must come through the
  // cycle unchanged.
  f.set_u8(kState + 1, 0x15);
  // The two colour sets, each a background then a text colour; a setter
  // gets the address of a copy of its colour.
  f.set_bytes(0x803EAE08, {1, 2, 3, 4, 5, 6, 7, 8, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18});
  std::vector<std::string> colours;
  // These replace the constructor's plain stubs. The colour is read during the call, because r4
  // points at a copy that need not outlive it.
  for (const u32 setter : {kBgColour, kTextColour})
    f.stub(setter, [&colours, setter](rt::Cpu& c) {
      colours.push_back(fmt::format("{}({:08X}, {:08X})", setter == kBgColour ? "bg" : "text", c.regs.gpr[3],
                                    rt::read32(c, c.regs.gpr[4])));
    });
  // Both button stubs keep these values for all three kCheck calls, so the same press moves the
  // cycle on each time.
  down = 0x0200;
  pressed = 0x0001;
  f.stub(kList);
  f.cpu().regs.gpr[3] = 1;
  f.call(kCheck);
  EXPECT_EQ(rt::read8(f.cpu(), kState), 1);
  EXPECT_EQ(f.calls_to(kShowBg).size(), 2u);
  EXPECT_EQ(f.calls_to(kRecount).at(0).arg(3), 1u);
  const auto list = f.calls_to(kList).at(0);
  EXPECT_EQ((std::vector<u32>{list.arg(3), list.arg(4), list.arg(5)}), (std::vector<u32>{1, 0, 0}));
  EXPECT_EQ(colours, (std::vector<std::string>{"bg(80560010, 01020304)", "text(80560010, 05060708)",
                                               "bg(80560011, 01020304)", "text(80560011, 05060708)"}));
  colours.clear();
  f.clear_calls();
  f.call(kCheck);
  // 0x15 with the top bit set is 0x95, and the second colour set goes to both windows.
  EXPECT_EQ(rt::read8(f.cpu(), kState + 1), 0x95);
  EXPECT_EQ(f.calls_to(kBgColour).at(1).arg(3), 0x80560011u);
  EXPECT_EQ(colours, (std::vector<std::string>{"bg(80560010, 11121314)", "text(80560010, 15161718)",
                                               "bg(80560011, 11121314)", "text(80560011, 15161718)"}));
  f.clear_calls();
  f.call(kCheck);
  // The third press hides both windows, puts the state back to 0xFF and clears the top bit, ready
  // for a new round.
  EXPECT_EQ(rt::read8(f.cpu(), kState), 0xFF);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 1), 0x15);
  EXPECT_EQ(f.calls_to(kHideText).size(), 2u);
  EXPECT_TRUE(f.calls_to(kList).empty());
}

TEST_F(BonusPanels, ListingFlowsIntoTheSecondPanelThenOverflows) {
  f.set_u32(kBlock, 0x80560010);
  f.set_u32(kBlock + 1504, 0x80560011);
  f.set_u32(0x804D6B9C, kBlock);
  f.set_u32(0x804D6B2C, kNames);
  // Each name is just a distinct address, so a printed line's argument tells which bonus it was.
  for (u32 b = 0; b < 215; ++b) f.set_u32(kNames + 4 * b, 0x80620000 + b);
  u32 earned = 0;  // bonuses 0 .. earned-1 have a counter
  // r4 holds the bonus number; bonus b below earned reports a count of b + 1, the rest 0.
  f.stub(kCount, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[4] < earned ? cpu.regs.gpr[4] + 1 : 0; });
  f.stub(kKind, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] % 2; });
  struct Case {
    u32 earned, first_lines, second_lines;
    bool overflow;
  };
  // Three heading lines come first, and a panel holds 30: 27 bonuses fill the first, 28 put one
  // line in the second, and 57 fill both. With 60 the second gets its 30 lines and one overflow
  // line, hence 31.
  for (const Case c : {Case{0, 3, 0, false}, {27, 30, 0, false}, {28, 30, 1, false}, {57, 30, 30, false},
                       {60, 30, 31, true}}) {
    earned = c.earned;
    f.clear_calls();
    f.cpu().regs.gpr[3] = 2;
    f.cpu().regs.gpr[4] = 0;
    f.cpu().regs.gpr[5] = 0;
    f.call(kList);
    u32 first = 0, second = 0;
    bool overflow = false;
    for (const auto& p : f.calls_to(kPrintf)) {
      ++(p.arg(3) == 0x80560010 ? first : second);
      overflow |= p.arg(4) == 0x803EAE48;
      EXPECT_FALSE(p.float_args());
    }
    EXPECT_EQ(first, c.first_lines) << c.earned;
    EXPECT_EQ(second, c.second_lines) << c.earned;
    EXPECT_EQ(overflow, c.overflow) << c.earned;
    // The second panel is erased only when the listing reaches it.
    EXPECT_EQ(f.calls_to(kErase).size(), c.earned > 27 ? 2u : 1u) << c.earned;
  }
  // The last case's calls are still recorded, as clear_calls runs at the start of each round.
  const auto lines = f.calls_to(kPrintf);
  EXPECT_EQ((std::vector<u32>{lines[0].arg(4), lines[0].arg(5), lines[0].arg(6)}),
            (std::vector<u32>{0x803EAE18, 100, 101}));
  EXPECT_EQ(lines[2].arg(5), 3u);
  // Bonus 0 has kind 0 and is checked for its name; bonus 1 has kind 1, uses another format and
  // adds its count of 2.
  EXPECT_EQ((std::vector<u32>{lines[3].arg(4), lines[3].arg(5)}), (std::vector<u32>{0x804D4B18, 0x80620000}));
  EXPECT_EQ((std::vector<u32>{lines[4].arg(4), lines[4].arg(5), lines[4].arg(6)}),
            (std::vector<u32>{0x804D4B1C, 0x80620001, 2}));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80228E54u, 0x8016C658u), (std::vector<u32>{12, 12, 12, 12}));
  EXPECT_EQ(testing::return_offsets(f, 0x80228E54u, 0x80302BB0u), (std::vector<u32>{4, 4}));
}

}  // namespace
}  // namespace korv::game::bonus_panels_smoke
