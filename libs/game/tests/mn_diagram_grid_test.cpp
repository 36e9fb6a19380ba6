// The records grid on the port fixture: the digits of one cell, the walk
// over the visible cells in both modes, the clear and redraw, the fighter
// icons and name texts of the headers, and the screen's entry and build.
#include <gtest/gtest.h>

#include <array>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::mn_diagram_grid {
namespace {

// Runs the records grid routines at fixed guest addresses and checks what they call and what they
// write to guest memory. The RecordsGrid fixture plants joints, order tables and stubbed callees;
// a test then calls one routine with argument words and compares the recorded calls with expected
// lists. RecordsGridScreen adds what building the screen needs. The stubs read the fixture's flags
// when they run, so a test can change unlocked or named between calls. Recorded calls pile up
// until clear_calls, so a second run in one test has to clear them first.
constexpr u32 kClearGrid = 0x80241668, kRefresh = 0x80241730, kCell = 0x80241E78, kValues = 0x8024227C;
constexpr u32 kNameHeaders = 0x802427B4, kIcon = 0x80242B38, kFighterHeaders = 0x80242C0C;
constexpr u32 kCreateScreen = 0x80243434, kInit = 0x802437E8;
constexpr u32 kSortFighters = 0x8023FA6C, kSortNames = 0x8023FC28, kCountUnlocked = 0x8023FDD8;
constexpr u32 kInputProc = 0x8023FED4, kOnFrame = 0x80241BF8, kCursorProc = 0x80243038;

constexpr u32 kFighterData = 0x8015CC64, kNameData = 0x8015CC9C, kUnlocked = 0x8022E950;
constexpr u32 kNameText = 0x8023754C, kNameCount = 0x80237594, kRules = 0x8015CC34;
constexpr u32 kDigitAt = 0x8022EB24, kDigitCount = 0x8022EB78;
constexpr u32 kLoadJoint = 0x80370E44, kAddAnim = 0x8036FB5C, kReqAnim = 0x8036F8BC, kAnim = 0x80370928;
constexpr u32 kAddChild = 0x803717A8, kRemoveAll = 0x80371590, kSetFlags = 0x80371D9C, kClearFlags = 0x80371F9C;
constexpr u32 kDirty = 0x803732E8, kFindJoint = 0x80011E24, kAssert = 0x80388220, kReport = 0x803456A8;
constexpr u32 kFreeText = 0x803A5CC4, kNewText = 0x803A6754, kAddLine = 0x803A6B98;
constexpr u32 kAlloc = 0x8037F1E4, kFree = 0x8037F1B0, kCreate = 0x803901F0, kSetupProc = 0x8038FD54;
constexpr u32 kAttach = 0x80390A70, kLink = 0x8039069C, kUserData = 0x80390B68, kLoadSections = 0x80016AF0;
constexpr u32 kJObjCallback = 0x80391070;

constexpr u32 kFighterOrder = 0x804A0750, kNameOrder = 0x804A076C, kDigitModel = 0x804A07F4;
constexpr u32 kMenuState = 0x804A04F0, kArchive = 0x804D6BB8, kPhase = 0x804D783C, kScreenGObj = 0x804D6C10;
constexpr u32 kIntroAnim = 0x803EE768, kScreenFrame = 0x804DBF84;

constexpr u32 kGObj = 0x80580000, kData = 0x80580100, kJoints = 0x80590000, kNewJoints = 0x805A0000;
constexpr u32 kFighters = 0x80500000, kNames = 0x80510000, kRulesRecord = 0x80581000, kProc = 0x80581100;
u32 joint(u32 i) { return kJoints + 0x80 * i; }
u32 fighter(u32 f) { return kFighters + 0xAC * f; }
u32 name(u32 n) { return kNames + 0x1A4 * n; }

f32 f32_of(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

struct RecordsGrid : ::testing::Test {
  testing::PortFixture f;
  std::array<bool, 25> unlocked{};
  std::array<bool, 120> named{};
  // Counts the joints handed out by the kLoadJoint stub. clear_calls does not reset it, so a test
  // that computes joint addresses again after a first run sets it back to 0.
  u32 next_joint = 0;
  RecordsGrid() {
    f.register_unit("vantor/mn/mndiagram");
    unlocked.fill(true);
    // The screen object's word at 0x2C leads to the record kData, whose words from +8 on hold the
    // 13 joints. The routines reach the joints through this chain.
    f.set_u32(kGObj + 0x2C, kData);
    for (u32 i = 0; i < 13; ++i) f.set_u32(kData + 8 + 4 * i, joint(i));
    // Pairs of joints give the spacings by difference: columns 3.5 - 1.0 = 2.5, rows 0.75 - 2.0 =
    // -1.25, digits 0.75 - 0.5 = 0.25. These steps are exact in binary, which suits the exact
    // float comparisons in the tests.
    f.set_f32(joint(7) + 0x38, 1.0f);
    f.set_f32(joint(8) + 0x38, 3.5f);
    f.set_f32(joint(9) + 0x3C, 2.0f);
    f.set_f32(joint(10) + 0x3C, 0.75f);
    f.set_f32(joint(11) + 0x38, 0.5f);
    f.set_f32(joint(12) + 0x38, 0.75f);
    f.set_f32(joint(7) + 0x40, 6.0f);
    f.set_f32(joint(9) + 0x40, 7.0f);
    f.set_f32(joint(9) + 0x38, -3.0f);
    // Names sit at the position of their own id, while the fighters below run backwards: position
    // 0 holds 24 and position 24 holds 0. A mix-up of position and id therefore shows in the
    // fighter tests.
    for (u32 i = 0; i < 120; ++i) f.set_u8(kNameOrder + i, u8(i));
    for (u32 i = 0; i < 25; ++i) f.set_u8(kFighterOrder + i, u8(24 - i));
    f.stub(kFighterData, [](rt::Cpu& c) { c.regs.gpr[3] = fighter(c.regs.gpr[3]); });
    f.stub(kNameData, [](rt::Cpu& c) { c.regs.gpr[3] = name(c.regs.gpr[3]); });
    f.stub(kUnlocked, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 25 && unlocked[c.regs.gpr[3]]; });
    f.stub(kNameText, [this](rt::Cpu& c) {
      const u32 n = c.regs.gpr[3];
      c.regs.gpr[3] = n < 120 && named[n] ? name(n) + 0x198 : 0;
    });
    f.stub(kNameCount, [this](rt::Cpu& c) {
      u32 n = 0;
      for (bool b : named) n += b;
      c.regs.gpr[3] = n;
    });
    f.stub(kDigitCount, [](rt::Cpu& c) {
      u32 v = c.regs.gpr[3], n = 1;
      while (v >= 10) v /= 10, ++n;
      c.regs.gpr[3] = n;
    });
    f.stub(kDigitAt, [](rt::Cpu& c) {
      u32 v = c.regs.gpr[3];
      for (u32 k = c.regs.gpr[4]; k > 0; --k) v /= 10;
      c.regs.gpr[3] = v % 10;
    });
    f.stub(kLoadJoint, [this](rt::Cpu& c) { c.regs.gpr[3] = kNewJoints + 0x80 * next_joint++; });
    // The found joint lies 0x40000 above the one searched and is written through the pointer in
    // r4. That fixed distance lets the header test tell an icon's face from its base.
    f.stub(kFindJoint, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], c.regs.gpr[3] + 0x40000); });
    // The call is already recorded when the stub runs, hence the - 1: the first text is at
    // 0x805C0000, the second at 0x805C0100.
    f.stub(kNewText, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x805C0000 + 0x100 * u32(f.calls_to(kNewText).size() - 1); });
    for (u32 callee : {kAddAnim, kReqAnim, kAnim, kAddChild, kRemoveAll, kDirty, kAssert, kFreeText, kAddLine,
                       kSetFlags, kClearFlags})
      f.stub(callee);
  }
  void call(u32 addr, std::vector<u32> args) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(addr);
  }
  // The (column, row, value) of every cell drawn.
  std::vector<std::array<u32, 3>> cells() const {
    std::vector<std::array<u32, 3>> out;
    for (const auto& c : f.calls_to(kCell)) out.push_back({c.arg(4), c.arg(5), c.arg(6)});
    return out;
  }
  void plant_grid_walk() {
    plant_call_counts(f, kValues,
                      {{kUnlocked, 9}, {kNameText, 6}, {kNameCount, 3}, {kFighterData, 3}, {kNameData, 3}, {kCell, 3}});
  }
};

TEST_F(RecordsGrid, CellDigitsSitUnderTheDigitJoint) {
  for (u32 w = 0; w < 4; ++w) f.set_u32(kDigitModel + 4 * w, 0x80700000 + w);
  call(kCell, {kGObj, 0x307, 0x20A, 305});  // column 7, row 10: the bytes count
  const auto loads = f.calls_to(kLoadJoint);
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_EQ(loads[0].arg(3), 0x80700000u);
  const auto frames = f.calls_to(kReqAnim);
  const auto children = f.calls_to(kAddChild);
  ASSERT_EQ(frames.size(), 3u);
  ASSERT_EQ(children.size(), 3u);
  // 305 is drawn units first: 305 % 10 = 5, then 0, then 3.
  const u32 units_first[3] = {5, 0, 3};
  for (u32 i = 0; i < 3; ++i) {
    const u32 j = kNewJoints + 0x80 * i;
    EXPECT_EQ(frames[i].farg(1), f64(units_first[i]));
    EXPECT_EQ(children[i].arg(3), joint(11));
    EXPECT_EQ(children[i].arg(4), j);
    // Column 7 adds 0.4 to x, and row 10 takes 0.4 from y below. The first digit is at x = 0.4 +
    // 17.5 = 17.9 and y = -12.5 - 0.4 = -12.9. The brackets fix the order of the float additions;
    // the comparison is exact, and another grouping could round differently.
    const f32 x = 0.4f + (0.25f * f32(i) + 2.5f * 7.0f);
    EXPECT_EQ(f32_of(f.cpu(), j + 0x38), x) << i;
    EXPECT_EQ(f32_of(f.cpu(), j + 0x3C), -1.25f * 10.0f - 0.4f) << i;
  }
  EXPECT_EQ(f.calls_to(kDirty).size(), 6u);
  // An inner cell: no offsets.
  f.clear_calls();
  next_joint = 0;
  call(kCell, {kGObj, 2, 3, 7});
  EXPECT_EQ(f32_of(f.cpu(), kNewJoints + 0x38), 5.0f);
  EXPECT_EQ(f32_of(f.cpu(), kNewJoints + 0x3C), -3.75f);
}

TEST_F(RecordsGrid, NamesModeDrawsOnlyTheSavedNames) {
  plant_grid_walk();
  f.stub(kCell);
  named[0] = named[1] = named[2] = true;
  for (u32 r = 0; r < 3; ++r)
    for (u32 c = 0; c < 3; ++c) f.set_u16(name(r) + 2 * c, u16(10 * r + c + 1));
  call(kValues, {kGObj, 0, 0, 0x101});
  std::vector<std::array<u32, 3>> expected;
  for (u32 r = 0; r < 3; ++r) {
    for (u32 c = 0; c < 3; ++c) expected.push_back({c, r, 10 * r + c + 1});
    // Column 7 carries the row's total, right after the row's last cell: for row 1, 11 + 12 + 13 =
    // 36, which is 30 * 1 + 6.
    expected.push_back({7, r, 30 * r + 6});
  }
  // Row 10 carries the column totals and comes after the rows: for column 0, 1 + 11 + 21 = 33. It
  // has no cell in column 7.
  for (u32 c = 0; c < 3; ++c) expected.push_back({c, 10, 30 + 3 * (c + 1)});
  EXPECT_EQ(cells(), expected);
  for (const auto& c : f.calls_to(kCell)) EXPECT_EQ(c.arg(3), kGObj);
  // With no names nothing is drawn.
  named.fill(false);
  f.clear_calls();
  call(kValues, {kGObj, 0, 0, 1});
  EXPECT_TRUE(cells().empty());
}

TEST_F(RecordsGrid, TotalsCapsByMode) {
  plant_grid_walk();
  f.stub(kCell);
  for (u32 x = 0; x < 25; ++x)
    for (u32 k = 0; k < 26; ++k) f.set_u16(fighter(x) + 2 * k, 0xFFFF);
  call(kValues, {kGObj, 0, 0, 0x100});  // low byte 0: fighters
  const auto drawn = cells();
  ASSERT_EQ(drawn.size(), 10u * 8 + 7);
  EXPECT_EQ(drawn[0], (std::array<u32, 3>{0, 0, 0xFFFF}));
  // The row sums to 25 * 65535 = 1638375 and is cut to 999999. The column total checked next has
  // the same sum and is drawn uncapped.
  EXPECT_EQ(drawn[7], (std::array<u32, 3>{7, 0, 999999}));
  EXPECT_EQ(drawn.back(), (std::array<u32, 3>{6, 10, 25 * 0xFFFF}));
  // A view starting near the end runs into the sentinel entry.
  f.clear_calls();
  unlocked.fill(false);
  unlocked[24] = unlocked[23] = true;  // positions 0 and 1
  // The view starts at position 1, which is fighter 23. Its second column falls on the sentinel,
  // read as fighter id 25, so the value comes from slot 25 of fighter 23's counts. The 4 planted
  // here must appear in column 1 of row 0.
  f.set_u16(fighter(23) + 2 * 25, 4);
  call(kValues, {kGObj, 1, 1, 0});
  EXPECT_EQ(cells()[1], (std::array<u32, 3>{1, 0, 4}));
}

TEST_F(RecordsGrid, ClearAndRefresh) {
  f.set_u32(joint(7) + 0x10, 0x80600010);
  f.set_u32(joint(11) + 0x10, 0x80600030);
  f.set_u32(kData + 0x4C, 0x80600040);
  call(kClearGrid, {kGObj});
  ASSERT_EQ(f.calls_to(kRemoveAll).size(), 2u);
  EXPECT_EQ(f.calls_to(kRemoveAll)[0].arg(3), 0x80600010u);
  EXPECT_EQ(f.calls_to(kRemoveAll)[1].arg(3), 0x80600030u);
  ASSERT_EQ(f.calls_to(kFreeText).size(), 1u);
  EXPECT_EQ(f.calls_to(kFreeText)[0].arg(3), 0x80600040u);
  EXPECT_EQ(rt::read32(f.cpu(), kData + 0x4C), 0u);

  stub_and_plant(f, kRefresh, {kClearGrid, kValues, kNameHeaders, kFighterHeaders});
  // Mode 2 separates the two decisions: it takes the name headers because it is not 0, but passes
  // 0 to kValues because it is not 1.
  for (const u8 mode : {0, 1, 2}) {
    f.clear_calls();
    f.set_u8(kData + 0x44, mode);
    call(kRefresh, {kGObj, 3, 5});
    // The clear has to come first; run after the redraw, it would remove what was just added.
    const std::vector<u32> order = {kClearGrid, kValues, mode == 0 ? kFighterHeaders : kNameHeaders};
    ASSERT_EQ(f.calls().size(), 3u);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f.calls()[i].target, order[i]);
    EXPECT_EQ(f.calls()[1].arg(6), mode == 1 ? 1u : 0u);
    EXPECT_EQ(f.calls()[2].arg(4), 3u);
    EXPECT_EQ(f.calls()[2].arg(5), 5u);
  }
  EXPECT_EQ(return_offsets(f, kRefresh, kValues), (std::vector<u32>{8}));
}

TEST_F(RecordsGrid, FighterHeadersOnePerUnlockedFighter) {
  unlocked.fill(false);
  // With the order table running backwards, these ids sit at positions 0, 4, 11, 15, 20 and 24, so
  // the walk must step over locked fighters.
  for (u32 id : {24u, 20u, 13u, 9u, 4u, 0u}) unlocked[id] = true;
  call(kFighterHeaders, {kGObj, 0, 0});
  const auto children = f.calls_to(kAddChild);
  ASSERT_EQ(children.size(), 12u);
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(children[i].arg(3), joint(7));
    EXPECT_EQ(children[6 + i].arg(3), joint(9));
    // The place follows the icon's number among the unlocked fighters, not its position in the
    // table: fighter 13 is the third icon, so its x is 5.0.
    EXPECT_EQ(f32_of(f.cpu(), children[i].arg(4) + 0x38), 2.5f * f32(i));
    EXPECT_EQ(f32_of(f.cpu(), children[6 + i].arg(4) + 0x3C), -1.25f * f32(i));
  }
  // Base frame 0, then the face to the fighter's frame, columns in order.
  const auto frames = f.calls_to(kReqAnim);
  ASSERT_EQ(frames.size(), 24u);
  const u32 ids[6] = {24, 20, 13, 9, 4, 0};
  for (u32 i = 0; i < 6; ++i) {
    EXPECT_EQ(frames[2 * i].farg(1), 0.0);
    EXPECT_EQ(frames[2 * i + 1].farg(1), f64(ids[i]));
    EXPECT_EQ(frames[2 * i + 1].arg(3), frames[2 * i].arg(3) + 0x40000);
  }
  // 25 tests per count, and the steps to positions 4, 11, 15, 20 and 24.
  EXPECT_EQ(f.calls_to(kUnlocked).size(), 17u * 25 + 2 * (4 + 11 + 15 + 20 + 24));

  f.clear_calls();
  // The flag's low byte is 0 but the word is not, and the base frame comes out as 1. The whole
  // word is tested here, unlike the modes that count by low byte.
  call(kIcon, {7, 0x100});
  ASSERT_EQ(f.calls_to(kReqAnim).size(), 2u);
  EXPECT_EQ(f.calls_to(kReqAnim)[0].farg(1), 1.0);
  EXPECT_EQ(f.calls_to(kReqAnim)[1].farg(1), 7.0);
  EXPECT_EQ(f.cpu().regs.gpr[3], f.calls_to(kReqAnim)[0].arg(3));
  EXPECT_EQ(f.calls_to(kFindJoint)[0].arg(5), 2u);
}

TEST_F(RecordsGrid, NameHeadersAsTwoTexts) {
  for (u32 n : {3u, 8u, 50u, 51u}) named[n] = true;
  call(kNameHeaders, {kGObj, 3, 3});
  const u32 t = 0x805C0000, u = 0x805C0100;
  EXPECT_EQ(rt::read32(f.cpu(), kData + 0x48), t);
  EXPECT_EQ(rt::read32(f.cpu(), kData + 0x4C), u);
  EXPECT_EQ(f32_of(f.cpu(), t + 0x24), 0.02f);
  EXPECT_EQ(f32_of(f.cpu(), u + 0x28), 0.03f);
  // A text is placed from its header joint: x is the joint's x - 1.3, and y is -0.5 minus the
  // joint's y. The fixture leaves joint 7's y alone, hence the - 0.0.
  EXPECT_EQ(f32_of(f.cpu(), t + 0x00), -1.3f + 1.0f);
  EXPECT_EQ(f32_of(f.cpu(), t + 0x04), -0.5f - 0.0f);
  EXPECT_EQ(f32_of(f.cpu(), t + 0x08), 6.0f);
  EXPECT_EQ(f32_of(f.cpu(), u + 0x00), -1.3f + -3.0f);
  EXPECT_EQ(f32_of(f.cpu(), u + 0x04), -0.5f - 2.0f);
  const auto lines = f.calls_to(kAddLine);
  ASSERT_EQ(lines.size(), 8u);
  const u32 slots[4] = {3, 8, 50, 51};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(lines[i].arg(3), t);
    EXPECT_EQ(lines[i].arg(4), name(slots[i]) + 0x198);
    // Line offsets are in the text's own units, so the step is divided by the scale: the second
    // name sits at 2.5 / 0.02, about 125. The row lines use y with the sign turned, so their
    // second one is at 1.25 / 0.03, about 41.67.
    EXPECT_EQ(lines[i].farg(1), f64((2.5f * f32(i)) / 0.02f));
    EXPECT_EQ(lines[4 + i].arg(3), u);
    EXPECT_EQ(lines[4 + i].farg(2), -f64((-1.25f * f32(i)) / 0.03f));
    EXPECT_FALSE(lines[i].float_args());
  }
}

// The screen built at once (no intro): record, joints, arrows and grid.
struct RecordsGridScreen : RecordsGrid {
  RecordsGridScreen() {
    stub_and_plant_copies(f, kCreateScreen,
                          {{kCreate, 2},     {kLoadJoint, 2},  {kAttach, 2},      {kLink, 2},
                           {kAddAnim, 1},    {kReqAnim, 2},    {kAlloc, 1},       {kReport, 1},
                           {kAssert, 1},     {kNameCount, 2},  {kRules, 3},       {kUserData, 1},
                           {kFindJoint, 1},  {kSetupProc, 2},  {kAnim, 1},        {kCountUnlocked, 1},
                           {kClearFlags, 4}, {kSetFlags, 4},   {kClearGrid, 1},   {kValues, 1},
                           {kNameHeaders, 1}, {kFighterHeaders, 1}});
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kData; });
    f.stub(kRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRulesRecord; });
    f.stub(kSetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = kProc; });
    f.stub(kNameCount, [this](rt::Cpu& c) { c.regs.gpr[3] = names; });
    f.stub(kCountUnlocked, [this](rt::Cpu& c) { c.regs.gpr[3] = fighters; });
    // Replaces the base fixture's stub: the joint now comes from the index in r5, so the arrows
    // and the intro joint can be recognised by address.
    f.stub(kFindJoint, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], joint(c.regs.gpr[5])); });
    f.set_u8(kMenuState, 30);
    f.set_u16(kMenuState + 2, 0x1234);
    f.set_u32(kPhase, 0x2);
    // The byte starts with its bits all set so that the two-bit phase stamped into it shows: with
    // phase 2, 0xFF loses the bits 0x30 and gains 0x20, which gives 0xEF.
    f.set_u8(kProc + 13, 0xFF);
    f.set_f32(kIntroAnim + 4, 59.0f);
    f.set_f32(kScreenFrame, 0.5f);
  }
  u32 names = 0, fighters = 0;
};

TEST_F(RecordsGridScreen, BuiltAtOnceWithArrowsByCount) {
  // Column arrows need more than 7 entries and row arrows more than 10, by the count that belongs
  // to the mode in use. So 7 fighters show none, 8 show the columns' arrows alone, 10 names still
  // hide the rows' arrows, and 11 names show both.
  struct Case {
    u32 names, fighters;
    u8 rules_mode;
    u8 mode;
    bool columns_shown, rows_shown;
  } cases[] = {{0, 7, 1, 0, false, false}, {0, 8, 0, 0, true, false},  {4, 11, 0, 0, true, true},
               {10, 25, 1, 1, true, false}, {11, 2, 1, 1, true, true}};
  for (const Case& c : cases) {
    f.clear_calls();
    names = c.names;
    fighters = c.fighters;
    // Without names a stored mode of 1 is dropped: in the first case both the screen's record and
    // this byte must read 0 afterwards.
    f.set_u8(kRulesRecord + 13, c.rules_mode);
    // Both halfwords start as 0xFFFF, so the zeros read back must have been written by this call.
    f.set_u16(kData + 0x3C, 0xFFFF);
    f.set_u16(kData + 0x3E, 0xFFFF);
    call(kCreateScreen, {0x100});
    EXPECT_EQ(rt::read32(f.cpu(), kScreenGObj), kGObj);
    EXPECT_EQ(rt::read8(f.cpu(), kData + 0x00), 30);
    EXPECT_EQ(rt::read16(f.cpu(), kData + 0x02), 0x1234);
    EXPECT_EQ(rt::read8(f.cpu(), kData + 0x04), 0);
    EXPECT_EQ(rt::read32(f.cpu(), kData + 0x3C), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kData + 0x44), c.mode) << c.names;
    EXPECT_EQ(rt::read8(f.cpu(), kRulesRecord + 13), c.names == 0 ? 0 : c.rules_mode);
    // Columns' arrows first (5, 6), then rows' (4, 3).
    const auto shown = f.calls_to(kClearFlags), hidden = f.calls_to(kSetFlags);
    std::vector<u32> cleared, set;
    for (const auto& s : shown) cleared.push_back(s.arg(3));
    for (const auto& s : hidden) set.push_back(s.arg(3));
    std::vector<u32> want_cleared, want_set;
    (c.columns_shown ? want_cleared : want_set).insert((c.columns_shown ? want_cleared : want_set).end(),
                                                       {joint(5), joint(6)});
    (c.rows_shown ? want_cleared : want_set).insert((c.rows_shown ? want_cleared : want_set).end(),
                                                    {joint(4), joint(3)});
    EXPECT_EQ(cleared, want_cleared) << c.names << " " << c.fighters;
    EXPECT_EQ(set, want_set) << c.names << " " << c.fighters;
    EXPECT_EQ(f.calls_to(kFindJoint).size(), 13u);
    EXPECT_EQ(f.calls_to(c.mode != 0 ? kNameHeaders : kFighterHeaders).size(), 1u);
    EXPECT_EQ(f.calls_to(kValues)[0].arg(6), c.mode == 1 ? 1u : 0u);
  }
  // The intro joint at the intro's end frame; both processes stamped.
  EXPECT_EQ(f.calls_to(kReqAnim)[0].farg(1), 0.5);
  EXPECT_EQ(f.calls_to(kReqAnim)[1].farg(1), 59.0);
  EXPECT_EQ(f.calls_to(kReqAnim)[1].arg(3), joint(1));
  EXPECT_EQ(f.calls_to(kSetupProc)[0].arg(4), kOnFrame);
  EXPECT_EQ(f.calls_to(kSetupProc)[1].arg(4), kCursorProc);
  EXPECT_EQ(rt::read8(f.cpu(), kProc + 13), 0xEF);
  const auto data = f.calls_to(kUserData)[0];
  EXPECT_EQ(data.arg(5), kFree);
  EXPECT_EQ(data.arg(6), kData);
}

TEST_F(RecordsGridScreen, IntroLeavesTheGridForLater) {
  names = 3;
  f.set_u16(kData + 0x3E, 0x0203);
  // With the argument 1 the build stops short: one object and one process are made, the record's
  // byte at +4 is 1, and no values are drawn.
  call(kCreateScreen, {1});
  EXPECT_EQ(rt::read8(f.cpu(), kData + 0x04), 1);
  EXPECT_EQ(f.calls_to(kCreate).size(), 1u);
  EXPECT_TRUE(f.calls_to(kValues).empty());
  EXPECT_EQ(f.calls_to(kSetupProc).size(), 1u);
  EXPECT_EQ(f.calls_to(kLink)[0].arg(4), kJObjCallback);
  EXPECT_EQ(f.calls_to(kLink)[0].arg(5), 6u);
}

TEST_F(RecordsGrid, InitLoadsTheArchiveOnlyWhenAsked) {
  stub_and_plant(f, kInit, {kLoadSections, kSortFighters, kSortNames, kCreateScreen, kCreate, kSetupProc});
  f.stub(kSetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = kProc; });
  f.set_u32(kArchive, 0x80900000);
  // The old byte 27 has to move to +1 before 30 takes its place; in the other order the previous
  // value would be lost.
  f.set_u8(kMenuState, 27);
  f.set_u8(kMenuState + 0x10, 9);
  f.set_u16(kMenuState + 2, 4);
  f.set_u32(kPhase, 1);
  // Both arguments count by low byte: 0x101 asks for the archive, and 0x201 reaches kCreateScreen
  // as a plain 1.
  call(kInit, {0x101, 0x201});
  EXPECT_EQ(rt::read8(f.cpu(), kMenuState), 30);
  EXPECT_EQ(rt::read8(f.cpu(), kMenuState + 1), 27);
  EXPECT_EQ(rt::read8(f.cpu(), kMenuState + 0x10), 0);
  EXPECT_EQ(rt::read16(f.cpu(), kMenuState + 2), 0);
  const auto load = f.calls_to(kLoadSections);
  ASSERT_EQ(load.size(), 1u);
  EXPECT_EQ(load[0].arg(3), 0x80900000u);
  EXPECT_EQ(load[0].arg(4), 0x804A0824u);
  EXPECT_EQ(load[0].arg(5), 0x803EE7C8u);
  EXPECT_EQ(load[0].arg(10), 0x804A0830u);
  EXPECT_FALSE(load[0].float_args());
  // The variable argument list fills r3 to r10 and goes on in the caller's frame from sp + 8, with
  // words at 0x804A and at 0x803E taking turns. The last pair ends at sp + 184, and a zero closes
  // the list at sp + 188.
  const u32 sp = load[0].sp;
  EXPECT_EQ(rt::read32(f.cpu(), sp + 8), 0x803EE81Cu);
  EXPECT_EQ(rt::read32(f.cpu(), sp + 12), 0x804A0814u);
  EXPECT_EQ(rt::read32(f.cpu(), sp + 180), 0x804A0854u);
  EXPECT_EQ(rt::read32(f.cpu(), sp + 184), 0x803EEAB0u);
  EXPECT_EQ(rt::read32(f.cpu(), sp + 188), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), sp + 208), 0x804A0834u);
  EXPECT_EQ(f.calls_to(kCreateScreen)[0].arg(3), 1u);
  EXPECT_EQ(f.calls_to(kSetupProc)[0].arg(4), kInputProc);
  EXPECT_EQ(f.calls_to(kCreate)[0].arg(4), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kProc + 13) & 0x30, 0x10);
  const std::vector<u32> order = {kLoadSections, kSortFighters, kSortNames, kCreateScreen, kCreate, kSetupProc};
  // The sorts must run before the screen is created, because the grid and its headers read the
  // order tables that the sorts fill.
  for (u32 i = 0; i < order.size(); ++i) EXPECT_EQ(f.calls()[i].target, order[i]);
  f.clear_calls();
  call(kInit, {0x100, 0});
  EXPECT_TRUE(f.calls_to(kLoadSections).empty());
  EXPECT_EQ(f.calls_to(kCreateScreen)[0].arg(3), 0u);
}

}  // namespace
}  // namespace korv::game::mn_diagram_grid
