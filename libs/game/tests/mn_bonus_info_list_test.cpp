// The bonus information list read from its steps: the table walk bounded
// by its end mark alone, the count and the fill from the scroll position
// with the show-all flag, the rows' single-precision places, the input's
// phases, back's frees in order, the show-all combination's bits, and the
// model proc's frame cycle and arrows.
#include <bit>
#include <set>
#include <string>

#include <fmt/format.h>

#include "mn_option_pages_fixture.h"
#include "mn_option_sites.h"

namespace korv::game::mn_option_pages::info_bonus_list {
namespace {

using mn_option_sites::site_of;
namespace c = callee;

constexpr u32 kCount = 0x802528F8, kFill = 0x802529B4, kRows = 0x80252ADC, kInput = 0x80252C50;
constexpr u32 kModel = 0x80252E4C, kEntry = 0x80252F8C;
constexpr u32 kEarned = 0x8016F120, kMessageOf = 0x8016F208, kMemzero = 0x8000C160;
constexpr u32 kData = 0x804A09B0, kShowAll = 0x804D6C80, kTable = 0x803EFCE8;
constexpr u32 kDbLevel = 0x804D4A08, kPad = 0x804C20BC;
// The three pointer arrays hold one text for each of the five rows and lie back to back: 0x04 + 5
// * 4 = 0x18, then 0x2C, then kInfo at 0x40.
constexpr u32 kScroll = kData, kUpper = kData + 0x04, kRight = kData + 0x18, kLower = kData + 0x2C;
constexpr u32 kInfo = kData + 0x40, kWait = kData + 0x44, kFrame = kData + 0x48, kModelGObj = kData + 0x4C;
constexpr u32 kGObj = 0x80600000 + 0x1400, kJoint = 0x80605000, kChild = 0x80605100, kSibling = 0x80605200;

// The input's call sites in code order. Tests pick one by its zero-based place among the calls to
// the same target: fill 0 belongs to the show-all combination, fill and sound 1 to up, fill and
// sound 2 to down, and sound 0 to back. Changing this order changes what those numbers mean.
const std::vector<u32> kInputSites = {kRows, c::MenuInput, c::Sound, c::MenuSwitch, kFill, c::Sound, kFill,
                                      kCount,       c::Sound, kFill};

// Sets up a record as it stands once the rows exist, with five made-up texts per array and a model
// whose joint has two children. The count, fill, rows, input, model and entry code run for real
// unless a test stubs one of them.
struct BonusList : Pages {
  std::set<u32> earned;
  void SetUp() override {
    Pages::SetUp();
    f.register_unit("vantor/mn/mninfobonus");
    // Looks at the set when called, so a test may assign earned after SetUp. Ids are compared as
    // full words, which makes -1 the member 0xFFFFFFFF.
    f.stub(kEarned, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = earned.count(cpu.regs.gpr[3]) ? 1 : 0; });
    // The message index is the low half of the answer.
    f.stub(kMessageOf, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xABCD0000u | (cpu.regs.gpr[3] & 0xFF); });
    // Has to clear memory for real, because the entry test reads zeros back from the record.
    f.stub(kMemzero, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < cpu.regs.gpr[4]; ++i) rt::write8(cpu, cpu.regs.gpr[3] + i, 0);
    });
    std::vector<u32> input_plant = kInputSites;
    // Sixteen text frees for back: fifteen row texts and the info text, followed by the free of
    // the model's GObj.
    input_plant.insert(input_plant.end(), 16, c::TextFree);
    input_plant.push_back(c::GObjFree);
    plant_calls(f, kInput, input_plant);
    plant_call_counts(f, kCount, {{kEarned, 2}});
    plant_call_counts(f, kFill, {{kEarned, 2}, {kMessageOf, 3}, {c::TextMessage, 3}});
    plant_call_counts(f, kRows, {{c::TextCreate, 15}, {kFill, 1}});
    plant_calls(f, kModel, {c::SetFlags, c::ClearFlags, kCount, c::SetFlags, c::ClearFlags, c::ReqAnimAll,
                            c::AnimAll});
    plant_calls(f, kEntry, {kMemzero, c::LoadSections, c::GObjCreate, c::SetupProc, c::GObjCreate, c::LoadJoint,
                            c::GObjObject, c::SetupGXLink, c::AddAnimAll, c::ReqAnimAll, c::AnimAll, c::SetFlags,
                            c::SetFlags, c::SetupProc, c::TextCreate, c::TextMessage});
    // The address tells the array and the row: 0x80680200 is the lower text of row 2.
    for (u32 i = 0; i < 5; ++i) {
      f.set_u32(kUpper + 4 * i, 0x80660000 + 0x100 * i);
      f.set_u32(kRight + 4 * i, 0x80670000 + 0x100 * i);
      f.set_u32(kLower + 4 * i, 0x80680000 + 0x100 * i);
    }
    f.set_u32(kInfo, 0x80690800);
    f.set_u32(kModelGObj, kGObj);
    // The model's joint hangs at +0x28 of its GObj. Its first child is the down arrow and that
    // child's sibling the up arrow.
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kJoint + 0x10, kChild);
    f.set_u32(kChild + 0x08, kSibling);
  }
  // Overwrites only as many words as there are ids, so a list needs its own 256 mark to end the
  // walk.
  void table(const std::vector<i32>& ids) {
    for (u32 i = 0; i < ids.size(); ++i) f.set_u32(kTable + 4 * i, u32(ids[i]));
  }
  // Clears the recorded calls first, so the earned questions read afterwards belong to this run
  // alone.
  u32 count(i32 scroll, u8 flag) {
    f.clear_calls();
    f.set_u32(kScroll, u32(scroll));
    f.set_u8(kShowAll, flag);
    run(kCount);
    return f.cpu().regs.gpr[3];
  }
};

// Ids that a walk bounded by anything but the 256 mark would stop at.
const std::vector<i32> kIds = {7, 257, -1, 0, 0x100 + 0x10000, 40, 255, 3, 0x7FFFFFFF, 12, 256, 8, 9};

// Ten ids stand before the mark, six of them earned; 8 and 9 are earned too but lie behind it and
// must not count.
TEST_F(BonusList, TheCountWalksToTheEndMarkOnlyAndAsksOnlyWithoutTheFlag) {
  table(kIds);
  earned = {7, 0xFFFFFFFF, 0x10100, 255, 0x7FFFFFFF, 12, 8, 9};
  const struct {
    i32 scroll;
    u8 flag;
    u32 expected;
  } cases[] = {{0, 0, 6}, {2, 0, 4}, {6, 0, 0}, {9, 0, 0}, {-1, 0, 0}, {0, 1, 10}, {3, 1, 7}, {0, 0x80, 10}};
  // The scroll is taken off the total: 6 - 2 = 4 without the flag and 10 - 3 = 7 with it.
  // Positions at or past the total give 0, and so does -1. Any nonzero flag, such as 0x80, shows
  // all.
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("scroll {} flag {}", k.scroll, k.flag));
    EXPECT_EQ(count(k.scroll, k.flag), k.expected);
    std::vector<u32> asked;
    // Without the flag each id before the mark is asked about once and in order, whatever the
    // scroll; with it, none is.
    if (k.flag == 0)
      for (u32 i = 0; i < 10; ++i) asked.push_back(u32(kIds[i]));
    EXPECT_EQ(arg_of(kEarned, 3), asked);
  }
}

TEST_F(BonusList, TheFillSetsThreeMessagesPerVisibleBonusFromTheScroll) {
  table(kIds);
  earned = {7, 0xFFFFFFFF, 255, 12, 8};
  struct Case {
    i32 scroll;
    u8 flag;
    std::vector<u32> shown;  // the ids in rows 0.. in turn
  };
  // At most five rows are filled. Scroll 6 with the flag begins at the seventh id, 255, and meets
  // the mark after four rows; scroll 20 fills none.
  const Case cases[] = {{0, 0, {7, 0xFFFFFFFF, 255, 12}},
                        {1, 0, {0xFFFFFFFF, 255, 12}},
                        {0, 1, {7, 257, 0xFFFFFFFF, 0, 0x10100}},
                        {6, 1, {255, 3, 0x7FFFFFFF, 12}},
                        {20, 1, {}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("scroll {} flag {}", k.scroll, k.flag));
    f.clear_calls();
    f.set_u32(kScroll, u32(k.scroll));
    f.set_u8(kShowAll, k.flag);
    run(kFill);
    std::vector<std::string> want, got;
    for (u32 row = 0; row < k.shown.size(); ++row) {
      // Each bonus owns three consecutive messages from 436 on. Only the low half of the stub's
      // answer may be used: 257 answers 0xABCD0001, so m is 3 and the row gets 439, 440 and 441.
      const u32 m = 3 * (k.shown[row] & 0xFF);
      want.push_back(fmt::format("803A6368({:08X}, {:08X})", 0x80660000 + 0x100 * row, 436 + m));
      want.push_back(fmt::format("803A6368({:08X}, {:08X})", 0x80670000 + 0x100 * row, 437 + m));
      want.push_back(fmt::format("803A6368({:08X}, {:08X})", 0x80680000 + 0x100 * row, 438 + m));
    }
    for (const auto& x : f.calls_to(c::TextMessage)) got.push_back(testing::call_text(x));
    EXPECT_EQ(got, want);
    std::vector<u32> keys;
    // The message index is asked for again for each of a row's three texts, so every id appears
    // three times.
    for (const u32 id : k.shown) keys.insert(keys.end(), 3, id);
    EXPECT_EQ(arg_of(kMessageOf, 3), keys);
  }
}

// With the end mark as the first table word the fill has nothing to show, which leaves only the
// creation to check.
TEST_F(BonusList, TheRowsAreCreatedAtTheirSinglePlacesThenFilled) {
  table({256});
  run(kRows);
  const auto made = f.calls_to(c::TextCreate);
  ASSERT_EQ(made.size(), 15u);
  for (u32 i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    // The sums are made in single precision and then widened, and the test compares their bits;
    // doing the arithmetic in double would differ in the low bits.
    const f32 step = 2.77f * f32(i);
    const f32 ys[3] = {-6.35f + step, -5.0f + step, -6.25f + step};
    // The third x is given by its bits because it lies one single-precision step beyond -4.75,
    // which a plain -4.75 would miss.
    const f64 x[3] = {-14.0, -14.0, f64(std::bit_cast<f32>(0xC0980001u))};
    const f64 w[3] = {8.9, 8.9, 18.5}, h[3] = {1.25, 1.25, 2.5};
    // Creation goes upper, lower, right, while the record stores upper, right, lower.
    const u32 slots[3] = {kUpper, kLower, kRight};
    for (u32 j = 0; j < 3; ++j) {
      const auto& call = made[3 * i + j];
      EXPECT_EQ(call.arg(3), 0u);
      EXPECT_EQ(call.arg(4), 1u);
      EXPECT_EQ(call.farg(1), x[j]) << j;
      EXPECT_EQ(std::bit_cast<u64>(call.farg(2)), std::bit_cast<u64>(f64(ys[j]))) << j;
      EXPECT_EQ(call.farg(3), 17.0);
      // 8.9 has no exact single value, so the expected width is rounded to single before it is
      // widened. The heights are exact and need no such step.
      EXPECT_EQ(call.farg(4), f64(f32(w[j]))) << j;
      EXPECT_EQ(call.farg(5), h[j]);
      // Texts are numbered in creation order: the lower text of row 2 is number 3 * 2 + 1 = 7 and
      // must end up in the third word of kLower.
      const u32 text = kTexts + 0x100 * (3 * i + j);
      EXPECT_EQ(rt::read32(f.cpu(), slots[j] + 4 * i), text);
      EXPECT_EQ(rt::read32(f.cpu(), text + 0x34), 0x3D0B4396u);
      EXPECT_EQ(rt::read32(f.cpu(), text + 0x38), 0x3D0B4396u);
      EXPECT_EQ(rt::read8(f.cpu(), text + 0x4A), j < 2 ? 2u : 0u);
    }
  }
}

TEST_F(BonusList, TheInputLocksThenBuildsAtOneThenReads) {
  f.stub(kRows);
  f.set_u16(kLock, 2);
  f.set_u32(kWait, 3);
  // The back button is held during the whole countdown and must go unread until the rows exist.
  input = 0x20;
  // Each pair is the lock and the wait after one call. The lock runs out first, and the wait does
  // not move in the call that brings it to 0. The call that finds the wait at 1 builds the rows,
  // and reading starts with the one after.
  const std::vector<std::pair<u16, u32>> after = {{1, 3}, {0, 3}, {0, 2}, {0, 1}, {0, 0}};
  for (u32 frame = 0; frame < after.size(); ++frame) {
    SCOPED_TRACE(frame);
    f.clear_calls();
    run(kInput);
    EXPECT_EQ(rt::read16(f.cpu(), kLock), after[frame].first);
    EXPECT_EQ(rt::read32(f.cpu(), kWait), after[frame].second);
    EXPECT_EQ(f.calls_to(kRows).size(), frame == 4 ? 1u : 0u);
    EXPECT_TRUE(f.calls_to(c::MenuInput).empty());
  }
  f.clear_calls();
  run(kInput);
  EXPECT_EQ(f.calls_to(c::MenuInput).size(), 1u);
}

TEST_F(BonusList, BackFreesTheRowsUpperLowerRightThenTheInfoAndTheModel) {
  f.set_u32(kWait, 0);
  f.set_u8(kConfirmed, 0x12);
  // Up and down are pressed together with back; back wins, since neither a fill nor a scroll
  // follows.
  input = 0x20 | 0x1 | 0x2;
  f.set_u32(kScroll, 3);
  run(kInput);
  std::vector<std::string> want = {"80229624(00000004)", "80024030(00000000)",
                                   "80229894(0000001C, 00000001, 00000003)"};
  // Frees go row by row in the order of creation, not array by array.
  for (u32 i = 0; i < 5; ++i)
    for (const u32 base : {0x80660000u, 0x80680000u, 0x80670000u})
      want.push_back(fmt::format("803A5CC4({:08X})", base + 0x100 * i));
  want.push_back("803A5CC4(80690800)");
  want.push_back(fmt::format("80390228({:08X})", kGObj));
  EXPECT_EQ(testing::call_texts(f), want);
  // The model pointer is cleared, but the text pointers keep their freed addresses, so they must
  // not be used before the entry and the rows have set them again.
  EXPECT_EQ(rt::read32(f.cpu(), kModelGObj), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kConfirmed), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kUpper), 0x80660000u);  // not cleared
  EXPECT_EQ(rt::read32(f.cpu(), kScroll), 3u);
}

TEST_F(BonusList, UpBeforeDownAndOnlyWhereTheListMoves) {
  f.stub(kFill);
  struct Case {
    u32 buttons;
    i32 scroll;
    u32 visible;  // from the scroll on
    i32 after;
    u32 fill_site;  // 0: no fill
  };
  // Up needs a scroll above 0, and when pressed it hides down even if it cannot move: 0x3 at
  // scroll 0 does nothing. Down needs more than five bonuses from the scroll on, so 6 moves and 5
  // does not. The count is signed, which makes 0x80000000 too few.
  const Case cases[] = {{0x1, 2, 0, 1, 1},  {0x1, 0, 9, 0, 0},   {0x3, 0, 9, 0, 0}, {0x3, 1, 9, 0, 1},
                        {0x2, 0, 6, 1, 2},  {0x2, 0, 5, 0, 0},   {0x2, 4, 0x80000000, 4, 0},
                        {0x1, -3, 9, -3, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x} scroll {} visible {}", k.buttons, k.scroll, k.visible));
    f.stub(kCount, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = k.visible; });
    f.clear_calls();
    f.set_u32(kWait, 0);
    f.set_u32(kScroll, u32(k.scroll));
    // Level 2 keeps the show-all combination out although every pad bit is set.
    f.set_u32(kDbLevel, 2);
    f.set_u32(kPad, 0xFFFFFFFF);
    input = k.buttons;
    run(kInput);
    EXPECT_EQ(i32(rt::read32(f.cpu(), kScroll)), k.after);
    EXPECT_EQ(f.calls_to(kFill).size(), k.fill_site ? 1u : 0u);
    EXPECT_EQ(arg_of(c::Sound, 3), k.fill_site ? std::vector<u32>{2} : std::vector<u32>{});
    // The count is asked for only when down is pressed without up.
    EXPECT_EQ(f.calls_to(kCount).size(), k.buttons == 0x2 ? 1u : 0u);
    if (k.fill_site) {
      // Up and down call the same fill and the same sound, so only the return address shows which
      // branch ran.
      EXPECT_EQ(testing::return_offsets(f, kInput, kFill), std::vector<u32>{site_of(kInputSites, kFill, k.fill_site)});
      EXPECT_EQ(testing::return_offsets(f, kInput, c::Sound),
                std::vector<u32>{site_of(kInputSites, c::Sound, k.fill_site)});
    }
  }
}

TEST_F(BonusList, TheShowAllCombinationNeedsLevelThreeAndThreeBits) {
  f.stub(kFill);
  f.stub(kCount, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 9; });
  struct Case {
    i32 level;
    u32 pad;
    u32 buttons;
    bool shows;
  };
  // All of 0x100, 0x40 and 0x20 must be set, and further bits do no harm. The level is compared as
  // signed, so -5 fails and 0x7FFFFFFF passes.
  const Case cases[] = {{3, 0x160, 0, true},         {2, 0x160, 0, false},      {-5, 0xFFFFFFFF, 0, false},
                        {0x7FFFFFFF, 0x160, 0, true}, {3, 0x120, 0, false},      {3, 0x140, 0, false},
                        {3, 0x060, 0, false},         {3, 0xFFFFFFFF, 0x2, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("level {} pad {:#x}", k.level, k.pad));
    f.clear_calls();
    f.set_u32(kWait, 0);
    f.set_u32(kScroll, 4);
    f.set_u8(kShowAll, 0);
    f.set_u32(kDbLevel, u32(k.level));
    f.set_u32(kPad, k.pad);
    input = k.buttons;
    run(kInput);
    EXPECT_EQ(rt::read8(f.cpu(), kShowAll), k.shows ? 1u : 0u);
    // The combination resets the scroll to 0 and fills, then the same call still handles the
    // buttons. With down pressed the scroll goes from 4 to 0 to 1, with a second fill from the
    // down branch.
    const i32 scroll = k.shows ? (k.buttons == 0x2 ? 1 : 0) : 4;
    EXPECT_EQ(i32(rt::read32(f.cpu(), kScroll)), scroll);
    const auto fills = testing::return_offsets(f, kInput, kFill);
    std::vector<u32> want;
    if (k.shows) want.push_back(site_of(kInputSites, kFill, 0));
    if (k.shows && k.buttons == 0x2) want.push_back(site_of(kInputSites, kFill, 2));
    EXPECT_EQ(fills, want);
  }
}

TEST_F(BonusList, TheModelProcCyclesItsFrameAndShowsTheArrowsWhereTheListMoves) {
  struct Case {
    i32 frame, next;
    i32 scroll;
    u32 visible;
    u32 up_call, down_call;
  };
  // The frame runs from 0 to 200 and starts over; larger values also go to 0, and 0x7FFFFFFF does
  // not overflow. Clearing flag 0x10 shows an arrow: up for a scroll above 0, down for a signed
  // count above 5.
  const Case cases[] = {{0, 1, 0, 5, c::SetFlags, c::SetFlags},          {199, 200, 1, 6, c::ClearFlags, c::ClearFlags},
                        {200, 0, -1, 0, c::SetFlags, c::SetFlags},       {0x7FFFFFFF, 0, 2, 0x80000000, c::ClearFlags, c::SetFlags},
                        {-7, -6, 0x7FFFFFFF, 7, c::ClearFlags, c::ClearFlags}};
  for (const auto& k : cases) {
    SCOPED_TRACE(fmt::format("frame {} scroll {} visible {}", k.frame, k.scroll, k.visible));
    f.stub(kCount, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = k.visible; });
    f.clear_calls();
    f.set_u32(kFrame, u32(k.frame));
    f.set_u32(kScroll, u32(k.scroll));
    run(kModel, kGObj);
    EXPECT_EQ(i32(rt::read32(f.cpu(), kFrame)), k.next);
    // The order is fixed: up arrow, count, down arrow, then the animation request with the new
    // frame, not the old one.
    EXPECT_EQ(testing::call_texts(f),
              (std::vector<std::string>{fmt::format("{:08X}({:08X}, 00000010)", k.up_call, kSibling), "802528F8()",
                                        fmt::format("{:08X}({:08X}, 00000010)", k.down_call, kChild),
                                        fmt::format("8036F8BC({:08X}, {})", kJoint, f64(k.next)),
                                        fmt::format("80370928({:08X})", kJoint)}));
  }
  // A joint without children passes 0 for both arrows.
  f.set_u32(kJoint + 0x10, 0);
  f.clear_calls();
  run(kModel, kGObj);
  // Both flag calls are still made; a missing child also means a missing sibling.
  EXPECT_EQ(arg_of(c::SetFlags, 3).size() + arg_of(c::ClearFlags, 3).size(), 2u);
  for (const auto& x : f.calls())
    if (x.target == c::SetFlags || x.target == c::ClearFlags) {
      EXPECT_EQ(x.arg(3), 0u);
    }
}

TEST_F(BonusList, TheEntryZeroesTheRecordLoadsTheModelAndHidesBothArrows) {
  // Nonzero values are planted first, so the zeros read later must come from the entry itself.
  f.set_u8(kPage, 0x88);
  f.set_u8(kShowAll, 1);
  f.set_u32(kScroll, 0xFFFFFFFF);
  // The children have to be there as soon as the model is loaded, because the entry hides both
  // arrows through them.
  f.stub(c::LoadJoint, [](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = kJoint;
    rt::write32(cpu, kJoint + 0x10, kChild);
  });
  run(kEntry);
  expect_page_entered(f, 31, 0x88);
  EXPECT_EQ(testing::call_text(f.calls().at(0)), "8000C160(804A09B0, 00000060)");
  EXPECT_EQ(rt::read32(f.cpu(), kScroll), 0u);
  // The wait is set after the clearing and starts the countdown at whose end the input builds the
  // rows. Until then the row pointers stay 0.
  EXPECT_EQ(rt::read32(f.cpu(), kWait), 8u);
  // The show-all flag lies outside the cleared record and needs a store of its own.
  EXPECT_EQ(rt::read8(f.cpu(), kShowAll), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kUpper), 0u);
  expect_sections_loaded(f, 0x804A0A00, {0x803F00EC, 0x803F0104, 0x803F0120, 0x803F0140});
  EXPECT_EQ(arg_of(c::SetupProc, 4), (std::vector<u32>{kInput, kModel}));
  EXPECT_EQ(arg_of(c::SetupProc, 3), (std::vector<u32>{kGObjs, kGObjs + 0x400}));
  EXPECT_EQ(rt::read8(f.cpu(), kProcs + 0x0D), 0xEFu);
  EXPECT_EQ(rt::read8(f.cpu(), kProcs + 0x40 + 0x0D), 0xEFu);
  EXPECT_EQ(rt::read32(f.cpu(), kModelGObj), kGObjs + 0x400);
  EXPECT_EQ(arg_of(c::SetFlags, 3), (std::vector<u32>{kSibling, kChild}));
  EXPECT_EQ(arg_of(c::SetFlags, 4), (std::vector<u32>{0x10, 0x10}));
  EXPECT_EQ(f1_of(c::ReqAnimAll), std::vector<f64>{0.0});
  EXPECT_EQ(rt::read32(f.cpu(), kInfo), kTexts);
  expect_page_text(f, f.calls_to(c::TextCreate).at(0), kTexts, 165);
  // The section pointers go to kData + 0x50, inside the 0x60 bytes being zeroed, so clearing after
  // the load would wipe them out.
  EXPECT_EQ(order_of({kMemzero, c::LoadSections, c::GObjCreate}),
            (std::vector<u32>{kMemzero, c::LoadSections, c::GObjCreate, c::GObjCreate}));
}

}  // namespace
}  // namespace korv::game::mn_option_pages::info_bonus_list
