// The item and creature menu and the item range displays on the port
// fixture: the scene reset, the kind and creature steps at every bound, the
// window's life (made on the first change, hidden after the owner port's
// countdown, shown again), the per-port order of the checks, the dropped
// item's spawn record and its refusals by limit, the counter copy at level
// 4, and the per-item display bits of the range switches, the bubble mode
// and an owner's display mode.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "debug_tools_bench.h"

namespace korv::game::debug_tools_bench::items {
namespace {

// These entry addresses are what b.run calls. Some of them, such as kUpdate and kSpawn, also serve
// as stub addresses, so one test can run a routine for real while another only records that it was
// called.
constexpr u32 kSetup = 0x80225A00, kCounterCopy = 0x80225A54, kStompShown = 0x80225B0C, kPickupShown = 0x80225B20,
              kCoinShown = 0x80225B34, kCoinOn = 0x80225B48, kCoinOff = 0x80225B9C, kStompOn = 0x80225BF0,
              kStompOff = 0x80225C44, kPickupOn = 0x80225C8C, kPickupOff = 0x80225CD4, kTobbit = 0x80225D1C,
              kSpawnsOff = 0x80225D2C, kSpawnsOn = 0x80225D40, kSpawnsAsked = 0x80225D54, kNewItem = 0x80225D64,
              kToggleBubbles = 0x80225D7C, kOwnerMode = 0x80225DD8, kOwnerItems = 0x80225E6C, kInput = 0x80225F20,
              kShowOrCreate = 0x802260D4, kUpdate = 0x802261BC, kSpawn = 0x802262E0, kCheck = 0x802264C4;
constexpr u32 kPause = 0x801A45E8, kCoords = 0x800326CC, kItemSetting = 0x80266F3C, kFacing = 0x8026B684,
              kKind34Refused = 0x8026C704, kMakeItem = 0x80268B18, kEffect = 0x8005FDDC, kReport = 0x803456A8,
              kIsFighter = 0x80086960, kFighterMode = 0x8022697C;
constexpr u32 kMenu = 0x8049FAA0, kText = 0x804D6B38, kBubbles = 0x804D6B3C, kDbLevel = 0x804D4A08,
              kCounters = 0x804A0C64, kCommonPtr = 0x804D6D28, kKindWords = 0x804A0F60, kPLinks = 0x804D782C;
// The tests hand out these addresses themselves, as stub answers and planted pointers. items()
// puts a record every 0x1000 bytes from kItems, so 16 records fit before they would run into
// kHeads.
constexpr u32 kWin = 0x80B00000, kTextGObj = 0x80B01000, kCommon = 0x80B02000, kItemObj = 0x80B10000,
              kItems = 0x80B20000, kHeads = 0x80B30000;
// Byte offsets from kMenu. kState is 0 before a window is made, 1 while it is shown and 2 once it
// is hidden. kRanges is a single byte, not a word: bit 0x80 is the stomp range, 0x40 the pickup
// range and 0x20 the coin range.
enum : u32 { kState = 0x00, kCountdown = 0x04, kSpawns = 0x08, kOwner = 0x0C, kKind = 0x10, kCreature = 0x14,
             kKindBefore = 0x18, kCreatureBefore = 0x1C, kRanges = 0x20 };

// The callees in the first list are stubbed for every test. The menu's own routines run for real
// unless their address is in stubbed, so a test picks how deep a run goes. The number after a name
// is how many arguments the trace prints.
std::vector<Callee> callees(const std::vector<u32>& stubbed) {
  std::vector<Callee> all = with(dev_text_callees(4),
                                 {{kDown, "down", 1}, {kPressed, "pressed", 1}, {kRepeat, "repeat", 1},
                                  {kPause, "pause", 1}, {kCoords, "coords", 2}, {kItemSetting, "item_setting"},
                                  {kFacing, "facing", 1}, {kKind34Refused, "kind34_refused"},
                                  {kMakeItem, "make_item", 1}, {kEffect, "effect", 3}, {kReport, "report", 1},
                                  {kIsFighter, "is_fighter", 1}, {kFighterMode, "fighter_mode", 1}});
  const std::vector<Callee> own{{kUpdate, "update", 1},        {kSpawn, "spawn", 1},
                                {kToggleBubbles, "bubbles"},   {kCounterCopy, "counter_copy", 1},
                                {kInput, "input", 1},          {kShowOrCreate, "show_or_create"}};
  // An address that is not in own is ignored here without an error, so a further routine must be
  // added to own before a fixture can ask for it as a stub.
  for (const Callee& c : own)
    if (std::find(stubbed.begin(), stubbed.end(), c.addr) != stubbed.end()) all.push_back(c);
  return all;
}

struct DebugToolsItemMenu : ::testing::Test {
  Bench b;
  // Button words by port. The stubs read them at call time, so a test can change them between two
  // runs without installing the effects again.
  u32 down[4] = {}, pressed[4] = {}, repeat[4] = {};
  explicit DebugToolsItemMenu(const std::vector<u32>& stubbed = {}) : b({"vantor/db/dbitem"}, callees(stubbed)) {
    // The port comes in and the button word goes out in the same register, r3, so the index is
    // read before the register is overwritten. The port must be 0 to 3, the size of the arrays.
    b.effect(kDown, [this](rt::Cpu& c) { c.regs.gpr[3] = down[c.regs.gpr[3]]; });
    b.effect(kPressed, [this](rt::Cpu& c) { c.regs.gpr[3] = pressed[c.regs.gpr[3]]; });
    b.effect(kRepeat, [this](rt::Cpu& c) { c.regs.gpr[3] = repeat[c.regs.gpr[3]]; });
    b.watch_colours();
    b.answer(kGetGObj, kTextGObj);
    b.answer(kCreate, kWin);
    // Each plant lists a routine's call sites in code order. The number after the slash in a trace
    // is the site's index among the calls to that callee, not a running count: a report from the
    // second kReport site of kSpawn reads "/1" even when the first was never reached.
    b.plant(kCheck, {kHideBG, kHideText, kUpdate, kPause, kPause, kSpawn, kDown, kPressed, kToggleBubbles,
                     kCounterCopy});
    b.plant(kUpdate, {kInput, kShowOrCreate, kErase, kCursorXY, kPrintf});
    b.plant(kInput, {kDown, kRepeat, kDown, kRepeat, kDown, kRepeat, kDown, kRepeat});
    b.plant(kShowOrCreate, {kGetGObj, kShowBG, kShowText, kCreate, kShow, kHideCursor, kSetBG, kSetText, kSetScale});
    b.plant(kSpawn, {kDown, kPressed, kItemSetting, kCoords, kFacing, kReport, kReport, kKind34Refused, kMakeItem,
                     kEffect});
    b.plant(kCounterCopy, {kDown, kPressed});
    b.plant(kOwnerMode, {kIsFighter, kFighterMode});
    b.plant(kOwnerItems, {kIsFighter, kFighterMode, kOwnerMode});
    // Tests start with a window already in place, so hiding has something to work on. A test of
    // the window's making must clear this pointer first.
    b.f.set_u32(kText, kWin);
    b.f.set_u32(kPLinks, kHeads);
  }
  u32 menu(u32 field) { return b.u32_at(kMenu + field); }
  void set(u32 field, u32 v) { b.f.set_u32(kMenu + field, v); }
};

// Every word is filled with 0x55 beforehand, so a field that still reads 0x55 is one the setup
// leaves alone: the countdown, the spawn switch and the owner port. The current and previous
// choices are set alike, so the reset itself doesn't count as a change.
TEST_F(DebugToolsItemMenu, SetupResetsTheChoices) {
  for (u32 o = 0; o < 0x20; o += 4) set(o, 0x55);
  b.f.set_u8(kMenu + kRanges, 0xFF);
  b.f.set_u32(kBubbles, 3);
  EXPECT_TRUE(b.run(kSetup).empty());
  EXPECT_EQ(menu(kState), 0u);
  EXPECT_EQ(menu(kKind), 34u);
  EXPECT_EQ(menu(kKindBefore), 34u);
  EXPECT_EQ(menu(kCreature), 0u);
  EXPECT_EQ(menu(kCreatureBefore), 0u);
  EXPECT_EQ(menu(kCountdown), 0x55u);
  EXPECT_EQ(menu(kSpawns), 0x55u);
  EXPECT_EQ(menu(kOwner), 0x55u);
  EXPECT_EQ(b.u32_at(kBubbles), 1u);
  // From 0xFF only the stomp and pickup bits are cleared. The coin bit 0x20 and the low five bits
  // survive the setup.
  EXPECT_EQ(b.u8_at(kMenu + kRanges), 0x3F);
}

TEST_F(DebugToolsItemMenu, AccessorsAndRangeGetters) {
  set(kCreature, 17);
  b.run(kTobbit);
  EXPECT_EQ(b.r3(), 17u);
  set(kSpawns, 7);
  // The spawn switch starts at 7 to show that switching on stores 1 and does not merely set a bit
  // in the old word.
  b.run(kSpawnsOn);
  EXPECT_EQ(menu(kSpawns), 1u);
  b.run(kSpawnsAsked);
  EXPECT_EQ(b.r3(), 1u);
  b.run(kSpawnsOff);
  EXPECT_EQ(menu(kSpawns), 0u);
  b.run(kSpawnsAsked);
  EXPECT_EQ(b.r3(), 0u);
  // The getters return 0 or 1, not the masked bit. With 0x40 only the pickup getter gives 1, and
  // with 0x1F all three give 0, since the low bits belong to none of them.
  for (const u8 flags : {u8(0x00), u8(0xE0), u8(0x80), u8(0x40), u8(0x20), u8(0x1F)}) {
    SCOPED_TRACE(flags);
    b.f.set_u8(kMenu + kRanges, flags);
    b.run(kStompShown);
    EXPECT_EQ(b.r3(), flags >> 7 & 1u);
    b.run(kPickupShown);
    EXPECT_EQ(b.r3(), flags >> 6 & 1u);
    b.run(kCoinShown);
    EXPECT_EQ(b.r3(), flags >> 5 & 1u);
  }
}

// Kinds run in three blocks, 0 to 34, 43 to 46 and 208 to 233, and a step jumps over the gaps: 34
// goes up to 43 and 46 up to 208. Creatures run from 0 to 30. Both choices stop at their ends and
// don't wrap.
TEST_F(DebugToolsItemMenu, KindAndCreatureStepsStopAtTheirBounds) {
  struct Case {
    u32 repeat;
    u32 kind, creature, kind_after, creature_after;
  };
  // Repeat bit 0x8 raises the kind, 0x4 lowers it, 0x2 raises the creature and 0x1 lowers it.
  // Raising comes first: with 0x3 creature 30 stays at 30 and then drops to 29, whereas the other
  // order would end at 30. With 0xF kind 46 goes to 208 and back.
  const Case cases[] = {
      {0x8, 34, 0, 43, 0},    {0x8, 46, 0, 208, 0},   {0x8, 233, 0, 233, 0},  {0x8, 0, 0, 1, 0},
      {0x8, 44, 0, 45, 0},    {0x8, 232, 0, 233, 0},  {0x4, 43, 0, 34, 0},    {0x4, 208, 0, 46, 0},
      {0x4, 0, 0, 0, 0},      {0x4, 1, 0, 0, 0},      {0x4, 45, 0, 44, 0},    {0x4, 233, 0, 232, 0},
      {0x2, 5, 29, 5, 30},    {0x2, 5, 30, 5, 30},    {0x1, 5, 0, 5, 0},      {0x1, 5, 1, 5, 0},
      {0xC, 34, 0, 34, 0},    {0x3, 5, 30, 5, 29},    {0xF, 46, 4, 46, 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("repeat {:#x} kind {} creature {}", k.repeat, k.kind, k.creature));
    down[1] = 0x0040;
    repeat[1] = k.repeat;
    set(kKind, k.kind);
    set(kCreature, k.creature);
    // Each of the four directions reads the held word and then the repeat word anew, which gives
    // four pairs. Merging the reads would keep the results but change this trace.
    EXPECT_EQ(b.run(kInput, {1}), (Trace{"down(1)/0", "repeat(1)/0", "down(1)/1", "repeat(1)/1", "down(1)/2",
                                         "repeat(1)/2", "down(1)/3", "repeat(1)/3"}));
    EXPECT_EQ(menu(kKind), k.kind_after);
    EXPECT_EQ(menu(kCreature), k.creature_after);
  }
  // Without L nothing moves and no repeat word is read.
  down[1] = 0x0020;
  repeat[1] = 0xF;
  set(kKind, 34);
  // The held word is still read four times, once for each direction. Repeat is 0xF here, so a
  // missing check on the held button would show up as an extra call in the trace.
  EXPECT_EQ(b.run(kInput, {1}), (Trace{"down(1)/0", "down(1)/1", "down(1)/2", "down(1)/3"}));
  EXPECT_EQ(menu(kKind), 34u);
}

TEST_F(DebugToolsItemMenu, WindowLifeAndNames) {
  // The name tables match the blocks of kinds: 35 entries for 0 to 34, 4 for 43 to 46, 26 for 208
  // to 233, and then 31 for the creatures. Each planted pointer ends in its own index, so a
  // printed argument tells which table and entry it came from.
  for (u32 i = 0; i < 35; ++i) b.f.set_u32(0x803EA94C + 4 * i, 0x80C00000 + i);
  for (u32 i = 0; i < 4; ++i) b.f.set_u32(0x803EAAFC + 4 * i, 0x80C10000 + i);
  for (u32 i = 0; i < 26; ++i) b.f.set_u32(0x803EABA8 + 4 * i, 0x80C20000 + i);
  for (u32 i = 0; i < 31; ++i) b.f.set_u32(0x803EAA50 + 4 * i, 0x80C30000 + i);
  b.f.set_u32(kText, 0);
  // No change: nothing but the copies.
  set(kKind, 34);
  set(kCreature, 3);
  set(kState, 0);
  // No button is held for port 2, so the choices stay equal to their copies. The copies are
  // refreshed on every update, before the input is read, and a change is then found by comparing
  // against them.
  b.run(kUpdate, {2});
  EXPECT_EQ(b.trace_of({kCreate, kErase, kPrintf}), Trace{});
  EXPECT_EQ(menu(kKindBefore), 34u);
  EXPECT_EQ(menu(kCreatureBefore), 3u);
  // First change: the window is made, the names printed.
  down[2] = 0x0040;
  repeat[2] = 0x0008;
  b.run(kUpdate, {2});
  // Kind 34 steps to 43, the first entry of the second table, hence 0x80c10000. Creature 3 gives
  // 0x80c30003. The text is erased and the cursor sent home before each print, so a longer old
  // name leaves nothing behind.
  EXPECT_EQ(b.trace_of({kGetGObj, kCreate, kShow, kHideCursor, kSetScale, kErase, kCursorXY, kPrintf}),
            (Trace{"gobj()/0", "create(8,20,20,40,1,0x8049fa50)/0", "show(0x80b01000,0x80b00000)/0",
                   "no_cursor(0x80b00000)/0", "scale(0x80b00000,12,16)/0", "erase(0x80b00000)/0",
                   "xy(0x80b00000,0,0)/0", "printf(0x80b00000,0x803eac88,0x80c10000,0x80c30003)/0"}));
  ASSERT_EQ(b.colours.size(), 2u);
  EXPECT_EQ(b.colours[0].colour, 0x8040FFFFu);
  EXPECT_EQ(b.colours[1].colour, 0x000000FFu);
  EXPECT_EQ(b.u32_at(kText), kWin);
  EXPECT_EQ(menu(kState), 1u);
  // The port that made the change becomes the owner, and the countdown starts again at 120. From
  // then on kCheck counts down only when it runs for this port.
  EXPECT_EQ(menu(kOwner), 2u);
  EXPECT_EQ(menu(kCountdown), 120u);
  // Shown: a change prints without a new window.
  repeat[2] = 0x0002;
  b.run(kUpdate, {2});
  EXPECT_EQ(b.trace_of({kCreate, kShowBG, kPrintf}), (Trace{"printf(0x80b00000,0x803eac88,0x80c10000,0x80c30004)/0"}));
  // Hidden: shown again, not made.
  set(kState, 2);
  repeat[2] = 0x0008;
  set(kKind, 220);
  b.run(kUpdate, {2});
  // Kind 220 steps to 221, which is entry 221 - 208 = 13 of the third table, hence 0x80c2000d. The
  // creature's name is printed again although only the kind changed.
  EXPECT_EQ(b.trace_of({kCreate, kShowBG, kShowText, kPrintf}),
            (Trace{"show_bg(0x80b00000)/0", "show_text(0x80b00000)/0",
                   "printf(0x80b00000,0x803eac88,0x80c2000d,0x80c30004)/0"}));
  EXPECT_EQ(menu(kState), 1u);
  // A refused window still counts as shown.
  set(kState, 0);
  b.answer(kCreate, 0);
  repeat[2] = 0x0004;
  set(kKind, 5);
  b.run(kUpdate, {2});
  // With no window made, the calls that would show it and set its scale are skipped.
  EXPECT_EQ(b.trace_of({kShow, kSetScale}), Trace{});
  EXPECT_EQ(b.u32_at(kText), 0u);
  EXPECT_EQ(menu(kState), 1u);
  EXPECT_EQ(b.trace_of({kPrintf}), (Trace{"printf(0,0x803eac88,0x80c00004,0x80c30004)/0"}));
}

// Here the four routines that kCheck calls are stubs, so a trace holds only the check's own calls
// and their order, and none of the calls made deeper down.
struct DebugToolsItemMenuCheck : DebugToolsItemMenu {
  DebugToolsItemMenuCheck() : DebugToolsItemMenu({kUpdate, kSpawn, kToggleBubbles, kCounterCopy}) {}
};

TEST_F(DebugToolsItemMenuCheck, CountdownPauseAndOrder) {
  struct Case {
    const char* what;
    u32 state, owner, countdown, port, pause1, pause0, down, pressed;
    u32 state_after, countdown_after;
    Trace calls;
  };
  // The countdown moves only in state 1 and only for the owner port. At 0 the window is hidden and
  // the countdown stays 0 instead of wrapping. Hiding comes before the update, so a change made in
  // the same check finds state 2 and can show the window again. The counter copy comes last,
  // paused or not.
  const Case cases[] = {
      {"owner counts down", 1, 1, 5, 1, 0, 0, 0, 0, 1, 4,
       {"update(1)/0", "pause(1)/0", "pause(0)/1", "spawn(1)/0", "down(1)/0", "counter_copy(1)/0"}},
      {"other port leaves it", 1, 1, 5, 2, 0, 0, 0, 0, 1, 5,
       {"update(2)/0", "pause(1)/0", "pause(0)/1", "spawn(2)/0", "down(2)/0", "counter_copy(2)/0"}},
      {"run out: hidden", 1, 3, 0, 3, 0, 0, 0, 0, 2, 0,
       {"hide_bg(0x80b00000)/0", "hide_text(0x80b00000)/0", "update(3)/0", "pause(1)/0", "pause(0)/1", "spawn(3)/0",
        "down(3)/0", "counter_copy(3)/0"}},
      {"hidden: no count", 2, 3, 0, 3, 0, 0, 0, 0, 2, 0,
       {"update(3)/0", "pause(1)/0", "pause(0)/1", "spawn(3)/0", "down(3)/0", "counter_copy(3)/0"}},
      {"paused: no spawn", 0, 0, 9, 0, 1, 0, 0x20, 0x08, 0, 9,
       {"update(0)/0", "pause(1)/0", "down(0)/0", "pressed(0)/0", "bubbles()/0", "counter_copy(0)/0"}},
      {"developer pause: no spawn", 0, 0, 9, 0, 0, 1, 0x20, 0x04, 0, 9,
       {"update(0)/0", "pause(1)/0", "pause(0)/1", "down(0)/0", "pressed(0)/0", "counter_copy(0)/0"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set(kState, k.state);
    set(kOwner, k.owner);
    set(kCountdown, k.countdown);
    // pause(1) is asked first, and pause(0) only if that gave 0; the spawn needs both to be 0. The
    // effect refers to the current case, so it has to be installed again in each round before the
    // run.
    b.effect(kPause, [&](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 1 ? k.pause1 : k.pause0; });
    down[k.port] = k.down;
    pressed[k.port] = k.pressed;
    EXPECT_EQ(b.run(kCheck, {k.port}), k.calls);
    EXPECT_EQ(menu(kState), k.state_after);
    EXPECT_EQ(menu(kCountdown), k.countdown_after);
  }
}

// The spawn record as Item_80268B18 saw it.
struct Desc {
  // The numbers in w4, h3c, w40 and b44 are hex offsets within the record, read as 32, 16, 32 and
  // 8 bits.
  u32 owner, w4, kind;
  f32 pos[3], pos2[3], vel[3], facing;
  u16 h3c;
  u32 w40;
  u8 b44;
};

TEST_F(DebugToolsItemMenu, DropAboveThePlayer) {
  // The record lies in the spawn routine's stack frame, so it is copied out while make_item is
  // being called. Its address is kept as well, because other arguments in the trace are measured
  // from it.
  Desc seen{};
  u32 desc_at = 0;
  b.effect(kCoords, [](rt::Cpu& c) {
    const u32 p = c.regs.gpr[4];
    rt::write32(c, p, std::bit_cast<u32>(12.5f));
    rt::write32(c, p + 4, std::bit_cast<u32>(-3.25f));
    rt::write32(c, p + 8, std::bit_cast<u32>(77.0f));
  });
  b.effect(kFacing, [](rt::Cpu& c) { c.regs.fpr[1] = {-1.0, -1.0}; });
  b.effect(kMakeItem, [&](rt::Cpu& c) {
    const u32 d = desc_at = c.regs.gpr[3];
    auto f = [&](u32 o) { return std::bit_cast<f32>(rt::read32(c, d + o)); };
    seen = {rt::read32(c, d), rt::read32(c, d + 4), rt::read32(c, d + 8), {f(0x14), f(0x18), f(0x1C)},
            {f(0x20), f(0x24), f(0x28)}, {f(0x2C), f(0x30), f(0x34)}, f(0x38), rt::read16(c, d + 0x3C),
            rt::read32(c, d + 0x40), rt::read8(c, d + 0x44)};
    c.regs.gpr[3] = kItemObj;
  });
  b.f.set_u32(kItemObj + 0x2C, kItems);
  b.f.set_u8(kItems + 0xDAA, 0x40);
  // Only the low byte of the mode reaches the item: 0x102 gives 0x02, and 0x40 | 0x02 makes the
  // 0x42 expected below.
  b.f.set_u32(kBubbles, 0x102);
  b.f.set_u32(kCommonPtr, kCommon);
  b.f.set_u32(kCommon, 10);
  b.f.set_u32(kCommon + 0x14, 20);
  b.answer(kItemSetting, 1);
  set(kKind, 12);
  // The extra held button 0x0080 must not stop the drop. Only R and A do that, as the refusal
  // cases show.
  down[1] = 0x0004 | 0x0080;
  pressed[1] = 0x0004;
  const u32 sp = testing::kStackTop - 104;
  // Fill the frame with a pattern so that every field the port writes shows.
  for (u32 o = 0; o < 104; o += 4) b.f.set_u32(sp + o, 0x5A5A5A5A);
  const Trace t = b.run(kSpawn, {1});
  // The coordinates are written straight into the second position at +0x20 of the record. That
  // same address then goes to the facing call and, after the item is made, to the effect.
  EXPECT_EQ(t,
            (Trace{"down(1)/0", "pressed(1)/0", "item_setting()/0", fmt::format("coords(1,{:#x})/0", desc_at + 0x20),
                   fmt::format("facing({:#x})/0", desc_at + 0x20), fmt::format("make_item({:#x})/0", desc_at),
                   fmt::format("effect(1056,0x80b10000,{:#x})/0", desc_at + 0x20)}));
  EXPECT_EQ(desc_at, sp + 0x14);
  EXPECT_EQ(seen.owner, 0u);
  EXPECT_EQ(seen.w4, 0u);
  EXPECT_EQ(seen.kind, 12u);
  EXPECT_EQ(seen.pos[0], 12.5f);
  // The item appears 60 units above the player, here at 56.75. The player's depth of 77 is dropped
  // and 0 is stored, and the first position is a copy of the adjusted second one.
  EXPECT_EQ(seen.pos[1], -3.25f + 60.0f);
  EXPECT_EQ(seen.pos[2], 0.0f);
  EXPECT_EQ(seen.pos2[0], 12.5f);
  EXPECT_EQ(seen.pos2[1], -3.25f + 60.0f);
  EXPECT_EQ(seen.pos2[2], 0.0f);
  for (const f32 v : seen.vel) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(seen.facing, -1.0f);
  EXPECT_EQ(seen.h3c, 0u);
  EXPECT_EQ(seen.w40, 0u);
  // Only the top bit of this byte is set. The other seven keep what the stack held, so the
  // expected value has to include the fill pattern.
  EXPECT_EQ(seen.b44, 0x5A | 0x80);
  EXPECT_EQ(b.u8_at(kItems + 0xDAA), 0x42);
  // No item made: no effect, no display bits.
  b.answer(kMakeItem, 0);
  // The recording effect would put kItemObj back into r3 in place of the 0 answered above, so it
  // is removed first.
  b.effect(kMakeItem, nullptr);
  b.f.set_u8(kItems + 0xDAA, 0x40);
  b.run(kSpawn, {1});
  EXPECT_TRUE(b.trace_of({kEffect}).empty());
  EXPECT_EQ(b.u8_at(kItems + 0xDAA), 0x40);
}

TEST_F(DebugToolsItemMenu, DropRefusals) {
  b.f.set_u32(kCommonPtr, kCommon);
  b.f.set_u32(kCommon, 10);
  b.f.set_u32(kCommon + 0x14, 20);
  b.answer(kMakeItem, 0);
  // common is the counter at +0, checked against the limit of 10, and count2c the one at +0x2C,
  // checked against 20. kind_word is the entry that decides whether kind 220 can be made.
  struct Case {
    const char* what;
    u32 down, pressed, kind, setting, common, count2c, kind_word, refused34;
    Trace calls;  // after the button reads
  };
  const Trace made{"coords", "facing", "make_item"};
  // Which check applies depends on the block of the kind. Kind 10 is refused at 10 on the first
  // counter or at 20 on the second. Kind 45 ignores a first counter of 99 but is refused with 25
  // on the second. Kind 220 ignores both, and a zero kind word stops it without a report. An item
  // setting of 0 stops kind 34 but not 43 or 208.
  const Case cases[] = {
      {"R held", 0x0024, 0x0004, 12, 1, 0, 0, 1, 0, {}},
      {"A held", 0x0104, 0x0004, 12, 1, 0, 0, 1, 0, {}},
      {"D-pad down only held", 0x0004, 0x0000, 12, 1, 0, 0, 1, 0, {}},
      {"item setting -1, common kind", 0x0004, 0x0004, 34, 0, 0, 0, 1, 0, {"item_setting"}},
      {"item setting -1, barrel kind", 0x0004, 0x0004, 43, 0, 0, 0, 1, 0, {"item_setting", "coords", "facing", "make_item"}},
      {"item setting -1, adventure kind", 0x0004, 0x0004, 208, 0, 0, 0, 1, 0,
       {"item_setting", "coords", "facing", "make_item"}},
      {"common count at its limit", 0x0004, 0x0004, 10, 1, 10, 0, 1, 0,
       {"item_setting", "coords", "facing", "report(0x803eaca0)/0"}},
      {"second count at its limit", 0x0004, 0x0004, 10, 1, 9, 20, 1, 0,
       {"item_setting", "coords", "facing", "report(0x803eacb0)/1"}},
      {"barrel at the second limit", 0x0004, 0x0004, 45, 1, 99, 25, 1, 0,
       {"item_setting", "coords", "facing", "report(0x803eacb0)/1"}},
      {"adventure kind not makeable", 0x0004, 0x0004, 220, 1, 99, 99, 0, 0, {"item_setting", "coords", "facing"}},
      {"kind 34 refused", 0x0004, 0x0004, 34, 1, 0, 0, 1, 1, {"item_setting", "coords", "facing", "kind34_refused"}},
      {"kind 34 allowed", 0x0004, 0x0004, 34, 1, 0, 0, 1, 0,
       {"item_setting", "coords", "facing", "kind34_refused", "make_item"}},
      {"kind 33 does not ask", 0x0004, 0x0004, 33, 1, 0, 0, 1, 1, {"item_setting", "coords", "facing", "make_item"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    down[0] = k.down;
    pressed[0] = k.pressed;
    set(kKind, k.kind);
    b.answer(kItemSetting, k.setting);
    b.f.set_u32(kCounters, k.common);
    b.f.set_u32(kCounters + 0x2C, k.count2c);
    // The table starts at kind 208, so kind 220 uses word 12. All other words are 1, so a read at
    // a wrong index would let the drop through and fail the test.
    for (u32 i = 0; i < 30; ++i) b.f.set_u32(kKindWords + 4 * i, i == 220 - 208 ? k.kind_word : 1);
    b.answer(kKind34Refused, k.refused34);
    const Trace t = b.run(kSpawn, {0});
    Trace got;
    for (u32 i = 0; i < t.size(); ++i) {
      if (t[i].starts_with("down") || t[i].starts_with("pressed")) continue;
      // Arguments are cut off because some are addresses in the stack frame. Reports keep theirs,
      // since the message and the call site tell which of the two limits was hit.
      got.push_back(t[i].starts_with("report") ? t[i] : t[i].substr(0, t[i].find('(')));
    }
    EXPECT_EQ(got, k.calls);
  }
}

TEST_F(DebugToolsItemMenu, CounterCopyAtLevelFour) {
  // Each word at these offsets is copied to the word after it. The spacing is not even: 0x10 goes
  // to 0x14 and the next source is 0x1C, so 0x18 is neither read as a source nor written. The same
  // holds for 0x3C.
  const u32 offsets[] = {0x00, 0x08, 0x10, 0x1C, 0x24, 0x2C, 0x34, 0x40, 0x48, 0x50, 0x58, 0x60};
  for (u32 o = 0; o < 104; o += 4) b.f.set_u32(kCounters + o, 0x1000 + o);
  down[2] = 0x0200;
  pressed[2] = 0x0002;
  b.f.set_u32(kDbLevel, 3);
  b.run(kCounterCopy, {2});
  EXPECT_TRUE(b.stores_in(kCounters, kCounters + 104).empty());
  b.f.set_u32(kDbLevel, 4);
  pressed[2] = 0x0001;
  b.run(kCounterCopy, {2});
  EXPECT_TRUE(b.stores_in(kCounters, kCounters + 104).empty());
  pressed[2] = 0x0002;
  b.run(kCounterCopy, {2});
  Trace want;
  // Each source word carries its own offset, so a wrong source shows in the value: offset 0x1C
  // must appear as 0x0000101C stored at 804A0C84.
  for (const u32 o : offsets) want.push_back(fmt::format("{:08X}: {:08X}", kCounters + o + 4, 0x1000 + o));
  EXPECT_EQ(b.stores_in(kCounters, kCounters + 104), want);
}

// Items on process link 9: object i at kItemObj + 0x100 i, item record at
// kItems + 0x1000 i.
struct DebugToolsItemRanges : DebugToolsItemMenu {
  void items(const std::vector<std::pair<u32, u8>>& kinds_and_bytes) {
    // Link 9 has its head at 9 * 4 = 36 bytes into the table, and an empty list is a zero head.
    // Fields not written below, such as +0xDD0 and +0x518, keep their values from earlier calls,
    // so tests that depend on them set them after this.
    b.f.set_u32(kHeads + 36, kinds_and_bytes.empty() ? 0 : kItemObj);
    for (u32 i = 0; i < kinds_and_bytes.size(); ++i) {
      const u32 o = kItemObj + 0x100 * i, it = kItems + 0x1000 * i;
      b.f.set_u32(o + 8, i + 1 < kinds_and_bytes.size() ? o + 0x100 : 0);
      b.f.set_u32(o + 0x2C, it);
      b.f.set_u32(it + 0x10, kinds_and_bytes[i].first);
      b.f.set_u8(it + 0xDAA, kinds_and_bytes[i].second);
    }
  }
  u8 bits(u32 i) { return b.u8_at(kItems + 0x1000 * i + 0xDAA); }
};

TEST_F(DebugToolsItemRanges, SwitchesChangeTheirItemsThenTheFlag) {
  struct Case {
    u32 fn;
    u8 flags_before, flags_after;
    u8 after[4];
  };
  // Items: a coin, a stompable enemy, a plain item, another coin; bytes 0x44.
  const Case cases[] = {
      {kCoinOn, 0x00, 0x20, {0xC4, 0x44, 0x44, 0xC4}},   {kCoinOff, 0xFF, 0xDF, {0x44, 0x44, 0x44, 0x44}},
      {kStompOn, 0x00, 0x80, {0x44, 0x54, 0x44, 0x44}},  {kStompOff, 0xFF, 0x7F, {0x44, 0x44, 0x44, 0x44}},
      {kPickupOn, 0x00, 0x40, {0x4C, 0x4C, 0x4C, 0x4C}}, {kPickupOff, 0xFF, 0xBF, {0x44, 0x44, 0x44, 0x44}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x}", k.fn));
    const bool on = k.fn == kCoinOn || k.fn == kStompOn || k.fn == kPickupOn;
    // 0xDC is 0x44 with the coin bit 0x80, the stomp bit 0x10 and the pickup bit 0x08 all set, so
    // each off switch has a bit to clear and two to leave.
    const u8 start = on ? 0x44 : 0xDC;
    items({{158, start}, {5, start}, {7, start}, {158, start}});
    // Bit 0x80 of this byte is what makes the stomp switch pick an item. Item 0 gets every other
    // bit, 0x7F, and must still be passed over.
    b.f.set_u8(kItems + 0x1000 + 0xDD0, 0x80);
    b.f.set_u8(kItems + 0xDD0, 0x7F);
    b.f.set_u8(kMenu + kRanges, k.flags_before);
    b.run(k.fn);
    EXPECT_EQ(b.u8_at(kMenu + kRanges), k.flags_after);
    // Switching off the coins touches only the coins, 0xDC to 0x5C. Switching off stomp or pickup
    // clears the bit in all items, even those that switching on would pass over.
    for (u32 i = 0; i < 4; ++i) {
      // Off switches clear their bit from 0xDC and keep the others.
      const u8 want = on ? k.after[i] : u8(start & ~(k.fn == kCoinOff ? (i % 3 == 0 ? 0x80 : 0) : k.fn == kStompOff ? 0x10 : 0x08));
      EXPECT_EQ(bits(i), want) << i;
    }
    const Trace s = testing::store_texts(b.log);
    EXPECT_EQ(s.back(), fmt::format("8049FAC0: {:02X}", k.flags_after));
  }
  // No items: only the flag.
  items({});
  b.f.set_u8(kMenu + kRanges, 0);
  b.run(kPickupOn);
  EXPECT_EQ(testing::store_texts(b.log), (Trace{"8049FAC0: 40"}));
}

TEST_F(DebugToolsItemRanges, BubbleModeCyclesAndAppliesToAllItems) {
  // The list is built once and the bytes carry over between rounds. The low two bits are cleared
  // and the mode's whole low byte is then ORed in, so mode -3 leaves 0xFD in every item. That pair
  // must stay last, or its high bits would spoil the rounds after it.
  items({{1, 0xFF}, {2, 0x00}, {3, 0x81}});
  // The wrap is a signed test for more than 3: 9 becomes 10 and then 1, while -4 becomes -3 and is
  // kept.
  for (const auto& [before, after] : std::vector<std::pair<i32, i32>>{{1, 2}, {2, 3}, {3, 1}, {9, 1}, {-4, -3}}) {
    SCOPED_TRACE(before);
    b.f.set_u32(kBubbles, u32(before));
    b.run(kToggleBubbles);
    EXPECT_EQ(i32(b.u32_at(kBubbles)), after);
    const u8 low = u8(after);
    EXPECT_EQ(bits(0), u8(0xFC | low));
    EXPECT_EQ(bits(1), u8(0x00 | low));
    EXPECT_EQ(bits(2), u8(0x80 | low));
  }
  // The mode is stored before it wraps.
  b.f.set_u32(kBubbles, 3);
  b.run(kToggleBubbles);
  EXPECT_EQ(b.stores_in(kBubbles, kBubbles + 4), (Trace{"804D6B3C: 00000004", "804D6B3C: 00000001"}));
  // A new item without an owner: OR only.
  b.f.set_u32(kBubbles, 2);
  b.f.set_u8(kItems + 0xDAA, 0x41);
  b.run(kNewItem, {kItemObj});
  // 0x41 | 2 is 0x43. Had the old low bits been cleared first, as the toggle does, the result
  // would be 0x42.
  EXPECT_EQ(bits(0), 0x43);
}

TEST_F(DebugToolsItemRanges, OwnersDisplayMode) {
  struct Case {
    const char* what;
    u32 is_fighter, mode;
    u8 before, after;
    Trace calls;
  };
  // A fighter's mode is cut to two bits and replaces the old ones: 0xFE gives 2, so 0x43 becomes
  // 0x42. For any other owner the global mode 2 is ORed in, so 0x41 becomes 0x43, and the
  // fighter's mode is never asked for.
  const Case cases[] = {
      {"fighter with mode 2", 1, 0xFE, 0x43, 0x42, {"is_fighter(0x80b40000)/0", "fighter_mode(0x80b40000)/0"}},
      {"fighter with mode 0", 1, 0x00, 0x43, 0x40, {"is_fighter(0x80b40000)/0", "fighter_mode(0x80b40000)/0"}},
      {"fighter with mode 7", 1, 0x07, 0x40, 0x43, {"is_fighter(0x80b40000)/0", "fighter_mode(0x80b40000)/0"}},
      {"not a fighter: the global mode", 0, 0x03, 0x41, 0x43, {"is_fighter(0x80b40000)/0"}},
  };
  items({{1, 0}});
  b.f.set_u32(kBubbles, 2);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    b.answer(kIsFighter, k.is_fighter);
    b.answer(kFighterMode, k.mode);
    b.f.set_u8(kItems + 0xDAA, k.before);
    EXPECT_EQ(b.run(kOwnerMode, {kItemObj, 0x80B40000}), k.calls);
    EXPECT_EQ(bits(0), k.after);
  }
  // All items of one owner.
  items({{1, 0x10}, {2, 0x12}, {3, 0x13}});
  // The owner is at +0x518 of the item record. Items 0 and 2 share the owner asked for and get
  // 0x05 & 3 = 1, while item 1 belongs to another and keeps 0x12.
  b.f.set_u32(kItems + 0x518, 0x80B40000);
  b.f.set_u32(kItems + 0x2000 + 0x518, 0x80B40000);
  b.f.set_u32(kItems + 0x1000 + 0x518, 0x80B50000);
  b.answer(kIsFighter, 1);
  b.answer(kFighterMode, 0x05);
  b.run(kOwnerItems, {0x80B40000});
  EXPECT_EQ(bits(0), 0x11);
  EXPECT_EQ(bits(1), 0x12);
  EXPECT_EQ(bits(2), 0x11);
}

}  // namespace
}  // namespace korv::game::debug_tools_bench::items
