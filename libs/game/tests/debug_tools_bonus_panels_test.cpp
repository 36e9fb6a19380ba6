// The bonus panels on the port fixture: the set-up's block and two windows
// with the colour set in use, the select / recolour / hide cycle and a
// take-over by another port, the per-frame recount only for a present
// player, and the listing: the score header (fetched 1, 0, 3, 2), names
// alone or with their counters, the continuation in the second panel from
// the 28th bonus, and the overflow line after the second panel's 30th.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <set>

#include "debug_tools_bench.h"

namespace korv::game::debug_tools_bench::bonus {
namespace {

// Entry points of the unit under test. kSetup and kCheck are only ever run directly, while the
// other four are also callees, so a test can let their own code run or stub them.
constexpr u32 kSetup = 0x80228CF4, kReset = 0x80228D18, kMake = 0x80228D38, kList = 0x80228E54, kSelect = 0x8022900C,
              kCheck = 0x802291A0;
constexpr u32 kAlloc = 0x8037F1E4, kEntity = 0x80034110, kRecount = 0x80039450, kCounter = 0x80039418,
              kKind = 0x8016F1B8, kScore = 0x8016C658;
// The byte at kPort holds the selected port, 0xFF for none. In the next byte only the top bit
// matters here: it picks the colour pair, words 0 and 1 of kColours when clear, words 2 and 3 when
// set.
constexpr u32 kPort = 0x804D6B98, kColourBit = 0x804D6B99, kBlockPtr = 0x804D6B9C, kColours = 0x803EAE08;
// Each window has 1504 bytes of the block: its pointer first, its text buffer from offset 4. The
// second window's buffer is therefore at 0x80C00000 + 1504 + 4 = 0x80C005E4.
constexpr u32 kBlock = 0x80C00000, kWin0 = 0x80B00000, kWin1 = 0x80B10000, kTextGObj = 0x80B20000,
              kNames = 0x80B30000;

// Builds the stub list. A function named in `real` gets no stub, so calls to it run the unit's own
// code and leave no line of their own in the trace.
std::vector<Callee> callees(const std::vector<u32>& real) {
  std::vector<Callee> all = with(dev_text_callees(5),
                                 {{kDown, "down", 1}, {kPressed, "pressed", 1}, {kAlloc, "alloc", 1},
                                  {kEntity, "entity", 1}, {kRecount, "recount", 1}, {kCounter, "counter", 2},
                                  {kKind, "kind", 1}, {kScore, "score", 1}, {kSelect, "select", 1},
                                  {kList, "list", 3}, {kReset, "reset"}, {kMake, "make"}});
  std::erase_if(all, [&](const Callee& c) { return std::find(real.begin(), real.end(), c.addr) != real.end(); });
  return all;
}

struct DebugToolsBonusPanels : ::testing::Test {
  Bench b;
  u32 down[4] = {}, pressed[4] = {};
  std::set<u32> earned;  // bonuses with a nonzero counter
  // A derived fixture chooses here how deep a run goes: with kList left out of `real`, a listing
  // shows up as one "list(...)" call instead of its prints.
  explicit DebugToolsBonusPanels(const std::vector<u32>& real = {kReset, kMake, kList, kSelect})
      : b({"vantor/db/dbbonus"}, callees(real)) {
    b.effect(kDown, [this](rt::Cpu& c) { c.regs.gpr[3] = down[c.regs.gpr[3]]; });
    b.effect(kPressed, [this](rt::Cpu& c) { c.regs.gpr[3] = pressed[c.regs.gpr[3]]; });
    // Takes the player in r3 and the bonus in r4. The + 1 keeps an earned counter nonzero even for
    // player 0 and bonus 0, and the value names both: player 1, bonus 2 gives 1003.
    b.effect(kCounter, [this](rt::Cpu& c) {
      const u32 bonus = c.regs.gpr[4];
      c.regs.gpr[3] = earned.count(bonus) ? 1000 * c.regs.gpr[3] + bonus + 1 : 0;
    });
    // Kind 0 makes the listing print the name alone, another kind the name with its counter.
    // Multiples of 3 get kind 0, so the expected line follows from the bonus number.
    b.effect(kKind, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] % 3 == 0 ? 0 : 5; });
    // The score names its port: 100 (0x64) for port 0 up to 103 (0x67) for port 3, so swapped
    // arguments in the header would show.
    b.effect(kScore, [](rt::Cpu& c) { c.regs.gpr[3] = 100 + c.regs.gpr[3]; });
    // Runs on r3 as passed in, the window's number: 10 gives the first window, anything else the
    // second.
    b.effect(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 10 ? kWin0 : kWin1; });
    b.watch_colours();
    b.answer(kGetGObj, kTextGObj);
    b.answer(kAlloc, kBlock);
    b.plant(kSetup, {kReset, kMake});
    // One planted set serves both windows, since the function loops over them; the calls for the
    // second window carry site 0 again.
    b.plant(kMake, {kGetGObj, kAlloc, kCreate, kShow, kHideCursor, kSetBG, kSetText, kSetScale});
    // The colour setters are planted twice. Site 0 belongs to recolouring and site 1 to showing
    // the windows, so the trace tells the two paths apart.
    b.plant(kSelect, {kHideBG, kHideText, kSetBG, kSetText, kShowBG, kShowText, kSetBG, kSetText});
    b.plant(kCheck, {kDown, kPressed, kSelect, kEntity, kRecount, kList});
    // Two runs of the same seventeen calls, one per panel pass, then the recursive call. Going
    // from the first pass to the second adds 1 to the erase and kind sites, 2 to the counter
    // sites, 3 to the cursor sites and 6 to the printf sites.
    b.plant(kList, {kErase, kCursorXY, kScore, kScore, kPrintf, kScore, kScore, kPrintf, kPrintf, kCursorXY,
                    kCounter, kPrintf, kKind, kPrintf, kPrintf, kCounter, kCursorXY, kErase, kCursorXY, kScore,
                    kScore, kPrintf, kScore, kScore, kPrintf, kPrintf, kCursorXY, kCounter, kPrintf, kKind,
                    kPrintf, kPrintf, kCounter, kCursorXY, kList});
    // Puts the block and both window pointers in place, so that select, check and listing can run
    // without the set-up before them.
    b.f.set_u32(kBlockPtr, kBlock);
    b.f.set_u32(kBlock, kWin0);
    b.f.set_u32(kBlock + 1504, kWin1);
    b.f.set_u32(0x804D6B2C, kNames);
    // The name words are markers that are compared as numbers, never read as text: 0x80D00000 + i
    // identifies bonus i. There are 215 bonuses, 0 to 214.
    for (u32 i = 0; i < 215; ++i) b.f.set_u32(kNames + 4 * i, 0x80D00000 + i);
    const u32 colours[4] = {0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10};
    for (u32 i = 0; i < 4; ++i) b.f.set_u32(kColours + 4 * i, colours[i]);
  }
  std::vector<u32> colour_words() const {
    std::vector<u32> out;
    for (const auto& c : b.colours) out.push_back(c.colour);
    return out;
  }
};

TEST_F(DebugToolsBonusPanels, SetupResetsAndMakesTwoWindows) {
  b.f.set_u8(kPort, 2);
  b.f.set_u8(kColourBit, 0xFF);
  b.run(kSetup);
  EXPECT_EQ(b.u8_at(kPort), 0xFF);
  // The reset clears the top bit alone: 0xFF becomes 0x7F, and the other seven bits must survive.
  EXPECT_EQ(b.u8_at(kColourBit), 0x7F);
  EXPECT_EQ(b.u32_at(kBlockPtr), kBlock);
  EXPECT_EQ(b.u32_at(kBlock), kWin0);
  EXPECT_EQ(b.u32_at(kBlock + 1504), kWin1);
  EXPECT_EQ(b.trace_of({kGetGObj, kAlloc, kCreate, kShow, kHideCursor, kSetScale}),
            (Trace{"gobj()/0", "alloc(3008)/0", "create(10,0,0,25,30,0x80c00004)/0", "show(0x80b20000,0x80b00000)/0",
                   "no_cursor(0x80b00000)/0", "scale(0x80b00000,12,16)/0", "create(11,300,0,25,30,0x80c005e4)/0",
                   "show(0x80b20000,0x80b10000)/0", "no_cursor(0x80b10000)/0", "scale(0x80b10000,12,16)/0"}));
  // Background then text for each window, both from the first pair because the reset has just
  // cleared the colour bit.
  EXPECT_EQ(colour_words(), (std::vector<u32>{0x01020304, 0x05060708, 0x01020304, 0x05060708}));
  // A refused window is stored and skipped.
  b.colours.clear();
  // Replaces the fixture's effect so that creating window 10 fails with 0. The zero must reach the
  // block, and the window calls must be made for the second window only.
  b.effect(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 10 ? 0 : kWin1; });
  b.run(kMake);
  EXPECT_EQ(b.u32_at(kBlock), 0u);
  EXPECT_EQ(b.trace_of({kShow}), (Trace{"show(0x80b20000,0x80b10000)/0"}));
}

TEST_F(DebugToolsBonusPanels, MakeUsesTheColourSetInUse) {
  b.f.set_u8(kColourBit, 0x80);
  b.run(kMake);
  EXPECT_EQ(colour_words(), (std::vector<u32>{0x090A0B0C, 0x0D0E0F10, 0x090A0B0C, 0x0D0E0F10}));
  // The function's own frame is 48 bytes. The setters are reached one frame deeper: its back chain
  // points to this frame, and the colour is passed by address at offset 8 of the inner one.
  const u32 sp = testing::kStackTop - 48;
  EXPECT_EQ(b.colours[0].back_chain, sp);
  EXPECT_EQ(b.colours[0].r4, b.colours[0].sp + 8);
  // Answers are numbered by call, so 3 and 4 come from the second window. Both windows use the
  // same frame words, and the later answers overwrite 1 and 2.
  EXPECT_EQ(b.u32_at(sp + 0x0C), 0xC0C0C003u);
  EXPECT_EQ(b.u32_at(sp + 0x14), 0xC0C0C004u);
}

TEST_F(DebugToolsBonusPanels, SelectRecolourHideCycle) {
  struct Case {
    const char* what;
    u8 port, bit, port_after, bit_after;
    Trace calls;
    std::vector<u32> colours;
  };
  // Each row sets its own state before port 2 is passed in. From set 0 the selected port moves to
  // set 1, from set 1 it hides and clears the bit; a port not selected takes over and leaves the
  // bit as it was. 0xBF has the top bit set, so that row shows the second pair.
  const Case cases[] = {
      {"select", 0xFF, 0x00, 2, 0x00,
       {"show_bg(0x80b00000)/0", "show_text(0x80b00000)/0", "bg(0x80b00000)/1", "fg(0x80b00000)/1",
        "show_bg(0x80b10000)/0", "show_text(0x80b10000)/0", "bg(0x80b10000)/1", "fg(0x80b10000)/1"},
       {0x01020304, 0x05060708, 0x01020304, 0x05060708}},
      {"recolour", 2, 0x00, 2, 0x80,
       {"bg(0x80b00000)/0", "fg(0x80b00000)/0", "bg(0x80b10000)/0", "fg(0x80b10000)/0"},
       {0x090A0B0C, 0x0D0E0F10, 0x090A0B0C, 0x0D0E0F10}},
      {"hide", 2, 0x80, 0xFF, 0x00,
       {"hide_bg(0x80b00000)/0", "hide_text(0x80b00000)/0", "hide_bg(0x80b10000)/0", "hide_text(0x80b10000)/0"},
       {}},
      {"another port takes over with set 1", 1, 0xBF, 2, 0xBF,
       {"show_bg(0x80b00000)/0", "show_text(0x80b00000)/0", "bg(0x80b00000)/1", "fg(0x80b00000)/1",
        "show_bg(0x80b10000)/0", "show_text(0x80b10000)/0", "bg(0x80b10000)/1", "fg(0x80b10000)/1"},
       {0x090A0B0C, 0x0D0E0F10, 0x090A0B0C, 0x0D0E0F10}},
      {"hide keeps the other bits", 2, 0xFF, 0xFF, 0x7F,
       {"hide_bg(0x80b00000)/0", "hide_text(0x80b00000)/0", "hide_bg(0x80b10000)/0", "hide_text(0x80b10000)/0"},
       {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The run clears the stub calls but not this list. Its length numbers the setters' answers, so
    // without the clear the words checked below would not end in 3 and 4.
    b.colours.clear();
    b.f.set_u8(kPort, k.port);
    b.f.set_u8(kColourBit, k.bit);
    EXPECT_EQ(b.run(kSelect, {2}), k.calls);
    EXPECT_EQ(b.u8_at(kPort), k.port_after);
    EXPECT_EQ(b.u8_at(kColourBit), k.bit_after);
    EXPECT_EQ(colour_words(), k.colours);
    // The previous colours land in the frame words of their path (the
    // second window's last).
    const u32 sp = testing::kStackTop - 56;
    // These are the rows where port 2 was not the selected one and the windows are shown.
    // Recolouring keeps its answers in other frame words, and hiding calls no setter, so neither
    // branch applies to it.
    if (k.port == 0xFF || k.port == 1) {
      EXPECT_EQ(b.u32_at(sp + 0x1C), 0xC0C0C003u);
      EXPECT_EQ(b.u32_at(sp + 0x24), 0xC0C0C004u);
    } else if (!k.colours.empty()) {
      EXPECT_EQ(b.u32_at(sp + 0x0C), 0xC0C0C003u);
      EXPECT_EQ(b.u32_at(sp + 0x14), 0xC0C0C004u);
    }
  }
}

// Only the select function runs for real. The listing stays a stub, so its arguments can be
// checked without its output.
struct DebugToolsBonusCheck : DebugToolsBonusPanels {
  DebugToolsBonusCheck() : DebugToolsBonusPanels({kSelect}) {}
};

TEST_F(DebugToolsBonusCheck, CombinationAndPerFrameRedraw) {
  struct Case {
    const char* what;
    u8 port;
    u32 down, pressed, entity;
    Trace calls;
  };
  // The pressed buttons are read only when 0x0200 is held, which is why the last row ends after
  // "down". In the first row the selection takes effect at once, and the same call goes on to
  // recount and list. In the third, 0x0002 is not the combination, so the selection stays.
  const Case cases[] = {
      {"B + left selects and lists", 0xFF, 0x0200, 0x0001, 0x80E00000,
       {"down(3)/0", "pressed(3)/0", "show_bg(0x80b00000)/0", "show_text(0x80b00000)/0", "bg(0x80b00000)/1",
        "fg(0x80b00000)/1", "show_bg(0x80b10000)/0", "show_text(0x80b10000)/0", "bg(0x80b10000)/1",
        "fg(0x80b10000)/1", "entity(3)/0", "recount(3)/0", "list(3,0,0)/0"}},
      {"selected: recount and list", 3, 0, 0, 0x80E00000,
       {"down(3)/0", "entity(3)/0", "recount(3)/0", "list(3,0,0)/0"}},
      {"selected without a player: list only", 3, 0x0200, 0x0002, 0,
       {"down(3)/0", "pressed(3)/0", "entity(3)/0", "list(3,0,0)/0"}},
      {"another port selected", 1, 0x0000, 0x0001, 0x80E00000, {"down(3)/0"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    b.f.set_u8(kPort, k.port);
    b.f.set_u8(kColourBit, 0);
    down[3] = k.down;
    pressed[3] = k.pressed;
    b.answer(kEntity, k.entity);
    EXPECT_EQ(b.run(kCheck, {3}), k.calls);
  }
}

// The listing runs for real and everything it calls outside itself is stubbed, so a recursive call
// adds its window calls and prints to the same trace.
struct DebugToolsBonusListing : DebugToolsBonusPanels {
  DebugToolsBonusListing() : DebugToolsBonusPanels({kList}) {}
  // The listing's window calls and prints as texts, without sites.
  std::vector<std::string> listing() const {
    std::vector<std::string> out;
    for (const auto& c : b.f.calls()) {
      if (c.target == kErase) out.push_back(fmt::format("erase {:#x}", c.arg(3)));
      if (c.target == kCursorXY) out.push_back(fmt::format("xy {:#x} {} {}", c.arg(3), c.arg(4), c.arg(5)));
      if (c.target == kPrintf) {
        const u32 f = c.arg(4);
        // The number of values after the format is known only from the format's address. Registers
        // beyond that hold leftovers and must stay out of the text.
        const u32 n = f == 0x803EAE18 || f == 0x803EAE28 || f == 0x804D4B1C ? 2 : f == 0x803EAE38 || f == 0x804D4B18 ? 1 : 0;
        std::string s = fmt::format("printf {:#x} {:#x}", c.arg(3), f);
        for (u32 i = 0; i < n; ++i) s += fmt::format(" {:#x}", c.arg(5 + i));
        out.push_back(s);
        // The listing passes no floats, so the flag for float arguments must be clear at each
        // variadic call.
        EXPECT_FALSE(c.float_args());
      }
      if (c.target == kList) out.push_back(fmt::format("list {} {} {}", c.arg(3), c.arg(4), c.arg(5)));
    }
    return out;
  }
  // The scores print in port order, 0x64 to 0x67, whatever order they were fetched in. The player
  // is shown counted from 1, and the header leaves the cursor on row 3.
  std::vector<std::string> header(u32 player) const {
    return {fmt::format("erase {:#x}", kWin0), fmt::format("xy {:#x} 0 0", kWin0),
            fmt::format("printf {:#x} 0x803eae18 0x64 0x65", kWin0), fmt::format("printf {:#x} 0x803eae28 0x66 0x67", kWin0),
            fmt::format("printf {:#x} 0x803eae38 {:#x}", kWin0, player + 1), fmt::format("xy {:#x} 0 3", kWin0)};
  }
  // One print, then a cursor move to `row`, the row after the printed line. For player 1 and bonus
  // 2 the counter is 1003, and the first line under the header moves to row 4.
  void line(std::vector<std::string>& out, u32 w, u32 player, u32 bonus, u32 row) const {
    if (bonus % 3 == 0)
      out.push_back(fmt::format("printf {:#x} 0x804d4b18 {:#x}", w, 0x80D00000 + bonus));
    else
      out.push_back(fmt::format("printf {:#x} 0x804d4b1c {:#x} {:#x}", w, 0x80D00000 + bonus, 1000 * player + bonus + 1));
    out.push_back(fmt::format("xy {:#x} 0 {}", w, row));
  }
};

TEST_F(DebugToolsBonusListing, HeaderAndLinesOverTwoPanels) {
  // The counts sit on the limits: 27 lines fill the first panel (rows 3 to 29), 28 opens the
  // second, 57 = 27 + 30 fills both, 58 gives the overflow line, and 70 must still give just one.
  for (const u32 count : {0u, 5u, 27u, 28u, 57u, 58u, 70u}) {
    SCOPED_TRACE(count);
    earned.clear();
    // The highest bonus is 2 + 3 * 69 = 209, still below 215.
    for (u32 i = 0; i < count; ++i) earned.insert(2 + 3 * i);  // every third from 2: kinds vary
    b.run(kList, {1, 0, 0});
    std::vector<std::string> want = header(1);
    u32 row = 3, w = kWin0, n = 0;
    bool second = false;
    for (const u32 bonus : earned) {
      // A full window matters only once another earned bonus turns up, so exactly 27 or 57 bonuses
      // open no new panel and print no overflow line.
      if (row > 29) {
        if (second) {
          want.push_back(fmt::format("printf {:#x} 0x803eae48", w));
          break;
        }
        second = true;
        w = kWin1;
        row = 0;
        // The second cursor call stands where the header would have moved to row 3; without a
        // header the lines start at row 0.
        want.insert(want.end(), {fmt::format("erase {:#x}", w), fmt::format("xy {:#x} 0 0", w),
                                 fmt::format("xy {:#x} 0 0", w)});
      }
      line(want, w, 1, bonus, ++row);
      ++n;
    }
    EXPECT_EQ(listing(), want);
    // The scores are asked for in the order 1, 0, 3, 2.
    EXPECT_EQ(b.trace_of({kScore}), (Trace{"score(1)/0", "score(0)/1", "score(3)/2", "score(2)/3"}));
  }
}

// Each pass of the listing has its own call sites: the second panel's are
// the first's moved past them.
TEST_F(DebugToolsBonusListing, EachPanelHasItsOwnSites) {
  earned.clear();
  // Bonuses 3 to 30: 27 for the first panel and one that spills over, with 0 to 2 left unearned
  // ahead of them.
  for (u32 i = 0; i < 28; ++i) earned.insert(3 + i);
  b.run(kList, {0, 0, 0});
  Trace t = b.trace_of({kErase, kCursorXY, kPrintf, kCounter, kKind});
  // The prints keep only the arguments their formats take.
  for (std::string& s : t) {
    if (!s.starts_with("printf(")) continue;
    // "printf(" is 7 characters, the window address 10 and the comma 1, so the format's address
    // starts at 18.
    const std::string format = s.substr(18, 10);
    const u32 args = format == "0x803eae18" || format == "0x803eae28" || format == "0x804d4b1c" ? 4
                     : format == "0x803eae38" || format == "0x804d4b18"                         ? 3
                                                                                                : 2;
    // Starts after "printf(" and steps past one separator per argument kept. The cut drops the
    // last separator, closes the bracket and puts the site suffix back.
    std::size_t end = 7;
    for (u32 i = 0; i < args; ++i) end = s.find_first_of(",)", end) + 1;
    s = s.substr(0, end - 1) + ")" + s.substr(s.rfind('/'));
  }
  Trace want{"erase(0x80b00000)/0", "xy(0x80b00000,0,0)/0", "printf(0x80b00000,0x803eae18,100,101)/0",
             "printf(0x80b00000,0x803eae28,102,103)/1", "printf(0x80b00000,0x803eae38,1)/2",
             "xy(0x80b00000,0,3)/1"};
  // A bonus with a zero counter costs one query and nothing more: its kind is not asked and the
  // cursor stays.
  for (u32 b0 = 0; b0 < 3; ++b0) want.push_back(fmt::format("counter(0,{})/0", b0));
  // Expected calls for one earned bonus. The counter is queried first to see whether it is
  // nonzero, and again for its value only when the kind calls for printing it.
  auto bonus_line = [&](u32 bonus, u32 w, u32 row, u32 pass) {
    want.push_back(fmt::format("counter(0,{})/{}", bonus, 2 * pass));
    want.push_back(fmt::format("kind({})/{}", bonus, pass));
    if (bonus % 3 == 0) {
      // Sites 4 and 5 print the line in the first pass, 10 and 11 in the second. Sites 3 and 9 are
      // the overflow prints, which this test does not reach.
      want.push_back(fmt::format("printf({:#x},0x804d4b18,{:#x})/{}", w, 0x80D00000 + bonus, 4 + 6 * pass));
    } else {
      want.push_back(fmt::format("counter(0,{})/{}", bonus, 2 * pass + 1));
      want.push_back(fmt::format("printf({:#x},0x804d4b1c,{:#x},{})/{}", w, 0x80D00000 + bonus, bonus + 1,
                                 5 + 6 * pass));
    }
    want.push_back(fmt::format("xy({:#x},0,{})/{}", w, row, 2 + 3 * pass));
  };
  for (u32 i = 0; i < 27; ++i) bonus_line(3 + i, kWin0, 4 + i, 0);
  // The first pass finds bonus 30 earned but has no row left, so it stops after this query without
  // asking the kind.
  want.push_back("counter(0,30)/0");
  want.insert(want.end(), {"erase(0x80b10000)/1", "xy(0x80b10000,0,0)/3", "xy(0x80b10000,0,0)/4"});
  // The 28th bonus's line: asked again in the second pass.
  bonus_line(30, kWin1, 1, 1);
  // After the last earned bonus the second pass still queries each remaining one, up to 214.
  for (u32 b1 = 31; b1 < 215; ++b1) want.push_back(fmt::format("counter(0,{})/2", b1));
  EXPECT_EQ(t, want);
}

TEST_F(DebugToolsBonusListing, SecondPanelAloneAndFromALaterBonus) {
  earned.clear();
  // Bonuses 100 to 139 plus 7. Starting at 120 must skip 7 and the first twenty of the run, which
  // leaves 120 to 139 on rows 1 to 20.
  for (u32 i = 0; i < 40; ++i) earned.insert(100 + i);
  earned.insert(7);
  // Panel 1 from bonus 120: no header, the twenty bonuses from there on.
  b.run(kList, {0, 1, 120});
  std::vector<std::string> want{fmt::format("erase {:#x}", kWin1), fmt::format("xy {:#x} 0 0", kWin1),
                                fmt::format("xy {:#x} 0 0", kWin1)};
  for (u32 i = 0; i < 20; ++i) line(want, kWin1, 0, 120 + i, i + 1);
  EXPECT_EQ(listing(), want);
  // The scores belong to the header, so a listing that starts in panel 1 must not fetch them.
  EXPECT_TRUE(b.trace_of({kScore}).empty());
  // A first bonus past the last lists nothing.
  b.run(kList, {0, 1, 215});
  EXPECT_EQ(listing(), (std::vector<std::string>{fmt::format("erase {:#x}", kWin1), fmt::format("xy {:#x} 0 0", kWin1),
                                                 fmt::format("xy {:#x} 0 0", kWin1)}));
}

// A negative panel index lists from that panel's window, continues in panel
// 0 with the header, and hands the rest on to panel index 1 by a call.
TEST_F(DebugToolsBonusListing, NegativePanelIndexRecursesOnce) {
  constexpr u32 kWinBefore = 0x80B50000;
  // Index -1 reaches one window's size below the block, 1504 bytes before its start, so a window
  // pointer has to be there for the run.
  b.f.set_u32(kBlock - 1504, kWinBefore);
  earned.clear();
  for (u32 i = 0; i < 70; ++i) earned.insert(i);
  b.run(kList, {2, 0xFFFFFFFF, 0});
  std::vector<std::string> want{fmt::format("erase {:#x}", kWinBefore), fmt::format("xy {:#x} 0 0", kWinBefore),
                                fmt::format("xy {:#x} 0 0", kWinBefore)};
  u32 bonus = 0;
  // Without a header this window takes 30 lines, bonuses 0 to 29.
  for (u32 row = 1; row <= 30; ++row) line(want, kWinBefore, 2, bonus++, row);
  const std::vector<std::string> head = header(2);
  want.insert(want.end(), head.begin(), head.end());
  // The header takes three rows, so panel 0 holds 27 lines, bonuses 30 to 56.
  for (u32 row = 4; row <= 30; ++row) line(want, kWin0, 2, bonus++, row);
  // The recursive call lists panel 1 from the 58th bonus on.
  want.insert(want.end(), {fmt::format("erase {:#x}", kWin1), fmt::format("xy {:#x} 0 0", kWin1),
                           fmt::format("xy {:#x} 0 0", kWin1)});
  // Bonuses 57 to 69 take 13 rows. The recursive call starts with a panel of its own, so no
  // overflow line is expected.
  for (u32 row = 1; bonus < 70; ++row) line(want, kWin1, 2, bonus++, row);
  EXPECT_EQ(listing(), want);
}

}  // namespace
}  // namespace korv::game::debug_tools_bench::bonus
