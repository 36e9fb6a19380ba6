// The animation panel and the fighter display switches on the port fixture:
// the set-up's bit fields, the combinations with their button reads and
// sites, the display mode's wrap for all fighters or one (and its items),
// the visual switch sequence with the three range displays, the size-effect
// shortcuts, and the panel's lines per fighter (names or numbers, the empty
// animation column, the frame as a float, the status flag labels).
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "debug_tools_bench.h"

namespace korv::game::debug_tools_bench::anim {
namespace {

// Runs the animation panel's functions on a bench that turns calls into trace text, and compares
// whole traces. The number after the slash tells which planted site of that callee made the call,
// counted from 0, so a plant list has to follow the function's own order of calls. The word at
// kFields links the functions: setup fills it, the check changes it on button presses, the update
// reads it to decide whether to print, and the visual switch step copies part of it into the
// fighters' display bytes.
constexpr u32 kSetup = 0x802267C8, kToggleVisuals = 0x802268B8, kDisplayByte = 0x8022697C, kUpdate = 0x802269C0,
              kCheck = 0x80226BD4;
constexpr u32 kSlotType = 0x8003241C, kEntity = 0x80034110, kOwnerItems = 0x80225E6C, kIsFighter = 0x80086960,
              kShrink = 0x800D1E80, kGrowth = 0x800D14E4, kShrinkEnd = 0x800D237C, kGrowthEnd = 0x800D1A8C,
              kStompOn = 0x80225BF0, kStompOff = 0x80225C44, kPickupOn = 0x80225C8C, kPickupOff = 0x80225CD4,
              kCoinOn = 0x80225B48, kCoinOff = 0x80225B9C;
// kFields packs three fields from the top down: a 3-bit display mode, six visual switch bits (28
// to 23) and the panel-shown flag 0x00400000. The 22 bits below must come through unchanged.
constexpr u32 kFields = 0x804D6B48, kInfo = 0x8049FE18, kPLinks = 0x804D782C;
constexpr u32 kWin = 0x80B00000, kTextGObj = 0x80B01000, kHeads = 0x80B10000, kObjects = 0x80B20000,
              kFighters = 0x80B30000, kStateNames = 0x80B40000, kAnimNames = 0x80B50000;

struct DebugToolsAnimPanel : ::testing::Test {
  Bench b{{"vantor/db/dbanim"},
          with(dev_text_callees(4, 1),
               {{kDown, "down", 1}, {kPressed, "pressed", 1}, {kSlotType, "slot_type", 1}, {kEntity, "entity", 1},
                {kOwnerItems, "owner_items", 2}, {kIsFighter, "is_fighter", 1}, {kShrink, "shrink", 1},
                {kGrowth, "growth", 1}, {kShrinkEnd, "shrink_end", 1}, {kGrowthEnd, "growth_end", 1},
                {kStompOn, "stomp_on"}, {kStompOff, "stomp_off"}, {kPickupOn, "pickup_on"},
                {kPickupOff, "pickup_off"}, {kCoinOn, "coin_on"}, {kCoinOff, "coin_off"}})};
  // Indexed by port, since the stubs use the r3 they are given as the index; a test has to pass a
  // port from 0 to 3.
  u32 down[4] = {}, pressed[4] = {};
  // In these tests 0 stands for a slot with a player and 3 for one without.
  u32 slot_type = 0;
  DebugToolsAnimPanel() {
    b.effect(kDown, [this](rt::Cpu& c) { c.regs.gpr[3] = down[c.regs.gpr[3]]; });
    b.effect(kPressed, [this](rt::Cpu& c) { c.regs.gpr[3] = pressed[c.regs.gpr[3]]; });
    b.effect(kSlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = slot_type; });
    // Port i gets object i, spaced as fighters() lays them out, so a check on port 2 acts on the
    // third fighter.
    b.effect(kEntity, [](rt::Cpu& c) { c.regs.gpr[3] = kObjects + 0x100 * c.regs.gpr[3]; });
    b.watch_colours();
    b.answer(kGetGObj, kTextGObj);
    b.answer(kCreate, kWin);
    b.plant(kSetup, {kGetGObj, kCreate, kShow, kHideCursor, kSetBG, kSetText, kSetScale});
    b.plant(kToggleVisuals, {kStompOn, kStompOff, kPickupOn, kPickupOff, kCoinOn, kCoinOff});
    b.plant(kDisplayByte, {kIsFighter});
    b.plant(kUpdate, {kErase, kCursorXY, kPrintf, kCursorX, kCursorX, kCursorX});
    // This order fixes the site numbers in the traces. The first three kPressed sites belong to
    // the R combinations, the fourth to the panel toggle and the last two to the size effects.
    // kToggleVisuals runs for real when reached, which is why its range calls turn up in a trace
    // of kCheck.
    b.plant(kCheck, {kDown, kPressed, kPressed, kSlotType, kEntity, kOwnerItems, kPressed, kToggleVisuals, kDown,
                     kPressed, kShowBG, kShowText, kHideBG, kHideText, kDown, kPressed, kSlotType, kEntity, kDown,
                     kShrink, kGrowth, kPressed, kSlotType, kEntity, kDown, kShrinkEnd, kGrowthEnd});
    b.f.set_u32(kInfo, kWin);
    b.f.set_u32(kPLinks, kHeads);
    b.f.set_u32(0x804D6B28, kStateNames);
    b.f.set_u32(0x804D6B24, kAnimNames);
  }
  // Fighters in list order: object i at kObjects + 0x100 i, its record at
  // kFighters + 0x3000 i.
  void fighters(u32 n) {
    // The list head is the word at byte 32 of the table that kPLinks points to. A zero in an
    // object's next word at +8 ends the list.
    b.f.set_u32(kHeads + 32, n ? kObjects : 0);
    for (u32 i = 0; i < n; ++i) {
      b.f.set_u32(kObjects + 0x100 * i + 8, i + 1 < n ? kObjects + 0x100 * (i + 1) : 0);
      b.f.set_u32(kObjects + 0x100 * i + 0x2C, fighter(i));
    }
  }
  static u32 fighter(u32 i) { return kFighters + 0x3000 * i; }
  // The display byte holds the mode in its low two bits and the six visual switches above them.
  u8 display(u32 i) { return b.u8_at(fighter(i) + 0x21FC); }
};

TEST_F(DebugToolsAnimPanel, SetupFieldsAndWindow) {
  // Starting from all ones shows what setup changes: the mode becomes 1, the switches and the
  // shown flag become 0 and the low 22 bits stay, which gives 0x203FFFFF.
  b.f.set_u32(kFields, 0xFFFFFFFF);
  EXPECT_EQ(b.run(kSetup), (Trace{"gobj()/0", "create(7,20,20,60,12,0x8049fe1c)/0", "show(0x80b01000,0x80b00000)/0",
                                  "no_cursor(0x80b00000)/0", "bg(0x80b00000)/0", "fg(0x80b00000)/0",
                                  "scale(0x80b00000,9,12)/0"}));
  EXPECT_EQ(b.u32_at(kFields), 0x203FFFFFu);
  const Trace stores = b.stores_in(kFields, kFields + 4);
  ASSERT_GE(stores.size(), 3u);
  // The mode is stored first, turning the top byte from FF to 3F. The next store clears the shown
  // flag, FF to BF in the second byte, and the switches are still set at that point.
  EXPECT_EQ(stores[0], "804D6B48: 3F");
  EXPECT_EQ(stores[1], "804D6B49: BF");
  ASSERT_EQ(b.colours.size(), 2u);
  EXPECT_EQ(b.colours[0].colour, 0x00000000u);
  EXPECT_EQ(b.colours[1].colour, 0xFFFFFFFFu);
  EXPECT_EQ(b.colours[0].back_chain, testing::kStackTop - 32);
  // The colour is passed by address, from a slot at sp + 8 in the caller's frame.
  EXPECT_EQ(b.colours[0].r4, b.colours[0].sp + 8);
  // When no window can be made, kInfo takes the 0 and setup stops after the two calls that led up
  // to it.
  b.answer(kCreate, 0);
  EXPECT_EQ(b.run(kSetup).size(), 2u);
  EXPECT_EQ(b.u32_at(kInfo), 0u);
}

TEST_F(DebugToolsAnimPanel, VisualSwitchSequenceAndRanges) {
  fighters(2);
  struct Case {
    u32 before, after;
    Trace ranges;
  };
  // A press shifts the switches up by one: 0 starts again at 1, and 32 moves out of the six bits
  // and leaves 0. Values 2, 8 and 32 in the result turn on the stomp, pickup and coin ranges, and
  // a range whose bit is clear is turned off. The last row has several bits set: 0x3F shifted is
  // 0x7E, cut to 0x3E, which turns on all three.
  const Case cases[] = {
      {0, 1, {"stomp_off()/0", "pickup_off()/0", "coin_off()/0"}},
      {1, 2, {"stomp_on()/0", "pickup_off()/0", "coin_off()/0"}},
      {2, 4, {"stomp_off()/0", "pickup_off()/0", "coin_off()/0"}},
      {4, 8, {"stomp_off()/0", "pickup_on()/0", "coin_off()/0"}},
      {8, 16, {"stomp_off()/0", "pickup_off()/0", "coin_off()/0"}},
      {16, 32, {"stomp_off()/0", "pickup_off()/0", "coin_on()/0"}},
      {32, 0, {"stomp_off()/0", "pickup_off()/0", "coin_off()/0"}},
      {0x3F, 0x3E, {"stomp_on()/0", "pickup_on()/0", "coin_on()/0"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.before);
    // 0x40123456 has mode 2 above the switch field and other bits below it, so a shift that
    // spilled out of the field would show.
    b.f.set_u32(kFields, 0x40123456 | (k.before << 23));
    b.f.set_u8(fighter(0) + 0x21FC, 0xFF);
    b.f.set_u8(fighter(1) + 0x21FC, 0x01);
    EXPECT_EQ(b.run(kToggleVisuals), k.ranges);
    EXPECT_EQ(b.u32_at(kFields), 0x40123456u | (k.after << 23));
    // The new switches go above the two mode bits, which are kept. A value of 8 gives 0x23 for the
    // fighter that began with 0xFF and 0x21 for the one with 0x01.
    EXPECT_EQ(display(0), u8(k.after << 2 | 3));
    EXPECT_EQ(display(1), u8(k.after << 2 | 1));
  }
}

TEST_F(DebugToolsAnimPanel, DisplayByteOnlyForFighters) {
  fighters(1);
  b.f.set_u8(fighter(0) + 0x21FC, 0xA6);
  b.answer(kIsFighter, 1);
  EXPECT_EQ(b.run(kDisplayByte, {kObjects}), Trace{"is_fighter(0x80b20000)/0"});
  EXPECT_EQ(b.r3() & 0xFF, 0xA6u);
  // For an object that is not a fighter the result is 0, although the byte in its record still
  // holds 0xA6.
  b.answer(kIsFighter, 0);
  b.run(kDisplayByte, {kObjects});
  EXPECT_EQ(b.r3() & 0xFF, 0u);
}

TEST_F(DebugToolsAnimPanel, DisplayModeForAllOrOneFighter) {
  fighters(3);
  // R + D-pad up: mode 1 2 3 1 for every fighter, switches cleared. The sum
  // is written into the 3-bit field first, so a 7 there wraps to 0 and stays.
  down[1] = 0x0020;
  pressed[1] = 0x0008;
  for (const auto& [before, after] : std::vector<std::pair<u32, u32>>{{1, 2}, {2, 3}, {3, 1}, {7, 0}, {0, 1}}) {
    SCOPED_TRACE(before);
    // The switch bits are set here and stay set in this word. The fighters' own display bytes lose
    // theirs, going from 0xFE to the bare mode.
    b.f.set_u32(kFields, (before << 29) | 0x1F8ABCDE);
    for (u32 i = 0; i < 3; ++i) b.f.set_u8(fighter(i) + 0x21FC, 0xFE);
    EXPECT_EQ(b.run(kCheck, {1}), (Trace{"down(1)/0", "pressed(1)/0", "pressed(1)/1", "pressed(1)/2", "down(1)/1",
                                         "down(1)/2"}));
    EXPECT_EQ(b.u32_at(kFields), (after << 29) | 0x1F8ABCDE);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(display(i), after);
    if (before == 3) {
      // Both stores show in the top byte: 9F has 4 in its upper three bits, the sum before the
      // wrap, and 3F has the 1 that replaces it.
      EXPECT_EQ(b.stores_in(kFields, kFields + 4), (Trace{"804D6B48: 9F", "804D6B48: 3F"}));
    }
  }
  // R + D-pad right: this port's fighter only, and its items.
  pressed[2] = 0x0002;
  down[2] = 0x0020;
  // Here the count runs on the low two bits of the fighter's own byte: 0xFC has 0 there and goes
  // to 1, while 0xF3 has 3 and wraps to 1. The switch bits above them are dropped in both.
  for (const auto& [before, after] : std::vector<std::pair<u8, u8>>{{0xFC, 1}, {0x01, 2}, {0x02, 3}, {0xF3, 1}}) {
    SCOPED_TRACE(before);
    b.f.set_u8(fighter(2) + 0x21FC, before);
    b.f.set_u8(fighter(0) + 0x21FC, 0x77);
    EXPECT_EQ(b.run(kCheck, {2}),
              (Trace{"down(2)/0", "pressed(2)/0", "pressed(2)/1", "slot_type(2)/0", "entity(2)/0",
                     "owner_items(0x80b20200,0x80b36000)/0", "pressed(2)/2", "down(2)/1", "down(2)/2"}));
    EXPECT_EQ(display(2), after);
    EXPECT_EQ(display(0), 0x77);
  }
  // Without a player the step ends at the slot type, so neither the entity nor its items are
  // looked up.
  slot_type = 3;
  b.run(kCheck, {2});
  EXPECT_TRUE(b.trace_of({kEntity, kOwnerItems}).empty());
  // R + D-pad left: the visual switches.
  slot_type = 0;
  pressed[2] = 0x0001;
  b.f.set_u32(kFields, 0x20000000);
  b.run(kCheck, {2});
  // The switches went from 0 to 1, which is 0x00800000 in the word. Value 1 has none of the range
  // bits, so the three ranges are switched off.
  EXPECT_EQ(b.u32_at(kFields), 0x20800000u);
  EXPECT_EQ(b.trace_of({kStompOff, kPickupOff, kCoinOff}), (Trace{"stomp_off()/0", "pickup_off()/0", "coin_off()/0"}));
}

TEST_F(DebugToolsAnimPanel, PanelToggleAndSizeEffects) {
  struct Case {
    const char* what;
    u32 down, pressed, slot_type;
    u32 fields_before, fields_after;
    Trace calls;
  };
  // With Y held, D-pad down flips the shown flag, left starts a size effect and right ends one;
  // holding A as well picks shrinking over growing. A is read after the entity lookup, so
  // down(0)/3 and down(0)/4 are missing when the slot has no player.
  const Case cases[] = {
      {"Y + down shows", 0x0800, 0x0004, 0, 0x20000000, 0x20400000,
       {"down(0)/0", "down(0)/1", "pressed(0)/3", "show_bg(0x80b00000)/0", "show_text(0x80b00000)/0", "down(0)/2",
        "pressed(0)/4", "pressed(0)/5"}},
      {"Y + down hides", 0x0800, 0x0004, 0, 0x20400000, 0x20000000,
       {"down(0)/0", "down(0)/1", "pressed(0)/3", "hide_bg(0x80b00000)/0", "hide_text(0x80b00000)/0", "down(0)/2",
        "pressed(0)/4", "pressed(0)/5"}},
      {"Y + left grows", 0x0800, 0x0001, 0, 0x20000000, 0x20000000,
       {"down(0)/0", "down(0)/1", "pressed(0)/3", "down(0)/2", "pressed(0)/4", "slot_type(0)/1", "entity(0)/1",
        "down(0)/3", "growth(0x80b20000)/0", "pressed(0)/5"}},
      {"Y + A + left shrinks", 0x0900, 0x0001, 0, 0x20000000, 0x20000000,
       {"down(0)/0", "down(0)/1", "pressed(0)/3", "down(0)/2", "pressed(0)/4", "slot_type(0)/1", "entity(0)/1",
        "down(0)/3", "shrink(0x80b20000)/0", "pressed(0)/5"}},
      {"Y + right ends growing", 0x0800, 0x0002, 0, 0x20000000, 0x20000000,
       {"down(0)/0", "down(0)/1", "pressed(0)/3", "down(0)/2", "pressed(0)/4", "pressed(0)/5", "slot_type(0)/2",
        "entity(0)/2", "down(0)/4", "growth_end(0x80b20000)/0"}},
      {"Y + A + right ends shrinking", 0x0900, 0x0002, 0, 0x20000000, 0x20000000,
       {"down(0)/0", "down(0)/1", "pressed(0)/3", "down(0)/2", "pressed(0)/4", "pressed(0)/5", "slot_type(0)/2",
        "entity(0)/2", "down(0)/4", "shrink_end(0x80b20000)/0"}},
      {"no player", 0x0800, 0x0003, 3, 0x20000000, 0x20000000,
       {"down(0)/0", "down(0)/1", "pressed(0)/3", "down(0)/2", "pressed(0)/4", "slot_type(0)/1", "pressed(0)/5",
        "slot_type(0)/2"}},
      {"nothing held", 0x0000, 0x000F, 0, 0x20000000, 0x20000000, {"down(0)/0", "down(0)/1", "down(0)/2"}},
  };
  // The last row presses the whole D-pad with nothing held: the trace then has three reads of the
  // held buttons and none of the presses.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    down[0] = k.down;
    pressed[0] = k.pressed;
    slot_type = k.slot_type;
    b.f.set_u32(kFields, k.fields_before);
    EXPECT_EQ(b.run(kCheck, {0}), k.calls);
    EXPECT_EQ(b.u32_at(kFields), k.fields_after);
  }
}

TEST_F(DebugToolsAnimPanel, PanelLinesPerFighter) {
  fighters(3);
  b.f.set_u32(kFields, 0x20000000);
  // With the shown flag clear, the update returns before it erases or prints.
  EXPECT_TRUE(b.run(kUpdate).empty());
  b.f.set_u32(kFields, 0x20400000);
  struct F {
    u8 slot;
    i32 state, anim;
    f32 frame;
    u8 b21c, b21d;
  };
  // The ids lie on both sides of a limit: state 340 and animation 294 print by name, 341 and 295
  // as the numbers 0x155 and 0x127. An animation of -1 prints nothing.
  const F fs[3] = {{4, 340, 294, 12.5f, 0xFE, 0x7F}, {1, 341, -1, -0.25f, 0x01, 0xBF}, {5, 0, 295, 3.0f, 0x00, 0x40}};
  for (u32 i = 0; i < 3; ++i) {
    b.f.set_u8(fighter(i) + 0x0C, fs[i].slot);
    b.f.set_u32(fighter(i) + 0x10, u32(fs[i].state));
    b.f.set_u32(fighter(i) + 0x14, u32(fs[i].anim));
    b.f.set_f32(fighter(i) + 0x894, fs[i].frame);
    // 0xFE with 0x7F and 0x00 with 0x40 have bit 0x40 of the second byte in common, and both give
    // the value 1. 0x01 with 0xBF has the lowest bit of the first byte and the top bit of the
    // second, which give 4 + 2 = 6.
    b.f.set_u8(fighter(i) + 0x221C, fs[i].b21c);
    b.f.set_u8(fighter(i) + 0x221D, fs[i].b21d);
  }
  b.f.set_u32(kStateNames + 4 * 340, 0x80C00340);
  b.f.set_u32(kStateNames + 0, 0x80C00000);
  b.f.set_u32(kAnimNames + 4 * 294, 0x80C10294);
  // 0x02000000 is condition bit 6, which tells a variadic PowerPC callee that float arguments are
  // present. It starts out set, so lines without a float have to clear it, and the check in the
  // loop accepts it for the frame format alone.
  b.f.cpu().regs.cr = 0x02000000;
  b.run(kUpdate);
  std::vector<std::string> lines;
  for (const auto& c : b.f.calls_to(kPrintf)) {
    EXPECT_EQ(c.arg(3), kWin);
    EXPECT_EQ(c.float_args(), c.arg(4) == 0x804D4ADC);
    lines.push_back(c.arg(4) == 0x804D4ADC ? fmt::format("frame {}", c.farg(1))
                                           : fmt::format("{:#x} {:#x} {:#x}", c.arg(4), c.arg(5), c.arg(6)));
  }
  // Status flags: fighter 0 only 1 (k = 1), fighter 1 4 and 2 (k = 6), fighter 2 only 1.
  const std::vector<std::string> want_heads{"0x804d4ac4 0x4 0x80c00340", "0x804d4ad4 0x80c10294 0x0"};
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], want_heads[0]);
  // Registers that a format does not use hold leftovers, so this check and others below compare
  // just the start of the text.
  EXPECT_EQ(lines[1].substr(0, 21), "0x804d4ad4 0x80c10294");
  EXPECT_EQ(lines[2], "frame 12.5");
  EXPECT_EQ(lines[3].substr(0, 14), "0x804d4ae4 0x1");
  EXPECT_EQ(lines[4].substr(0, 10), "0x804d4ae8");
  EXPECT_EQ(lines[5].substr(0, 10), "0x804d4ae8");
  // This format is printed between two fighters, here and at index 12, not for the second
  // fighter's animation.
  EXPECT_EQ(lines[6].substr(0, 10), "0x804d4ac0");
  EXPECT_EQ(lines[7], "0x804d4acc 0x1 0x155");
  EXPECT_EQ(lines[8], "frame -0.25");
  EXPECT_EQ(lines[9].substr(0, 10), "0x804d4ae8");
  EXPECT_EQ(lines[10].substr(0, 14), "0x804d4aec 0x6");
  EXPECT_EQ(lines[11].substr(0, 14), "0x8022690c 0x6");
  EXPECT_EQ(lines[12].substr(0, 10), "0x804d4ac0");
  EXPECT_EQ(lines[13], "0x804d4ac4 0x5 0x80c00000");
  EXPECT_EQ(lines[14].substr(0, 16), "0x804d4ad8 0x127");
  EXPECT_EQ(lines[15], "frame 3");
  EXPECT_EQ(lines[16].substr(0, 14), "0x804d4ae4 0x1");
  // Six lines for the first fighter, five for the second, whose animation is left out, six for the
  // third and two between them make 19.
  EXPECT_EQ(lines.size(), 19u);
  // The cursor goes to the same three columns for the second fighter too, so its empty animation
  // column leaves a gap and the frame stays in line.
  EXPECT_EQ(b.trace_of({kErase, kCursorXY, kCursorX}),
            (Trace{"erase(0x80b00000)/0", "xy(0x80b00000,0,0)/0", "x(0x80b00000,23)/0", "x(0x80b00000,44)/1",
                   "x(0x80b00000,52)/2", "x(0x80b00000,23)/0", "x(0x80b00000,44)/1", "x(0x80b00000,52)/2",
                   "x(0x80b00000,23)/0", "x(0x80b00000,44)/1", "x(0x80b00000,52)/2"}));
}

}  // namespace
}  // namespace korv::game::debug_tools_bench::anim
