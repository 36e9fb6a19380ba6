// The camera mode's memory-card texts on the port fixture: the digits of a
// count, a slot's display state and line, the better slot and its free
// blocks, the status screen of the snapshot layer, and the card status
// scene's outcome and summary.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/gm_camera_snapshot_fixture.h"
#include "rt/access.h"

namespace korv::game::gm_camera_snapshot {
namespace {

// Checks the card text functions one by one on the Layer fixture, from the digit writer up to the
// status screen that uses the others. Each test seeds slot records and tables in guest memory,
// stubs the callees it wants to observe, runs one function and reads the memory and recorded calls
// back. The slot records link the functions: the survey fills status and counts, the slot line
// derives the display state from them, and the best-slot choice reads that state.
constexpr u32 kGlyphs = 0x80710000, kBuffer = 0x80720000, kText = 0x80730000;

TEST(GmCameraCardTexts, DigitsAreWrittenFromTheDigitMessageWithoutLeadingZerosUpTo9999) {
  struct Case {
    u32 n;
    std::vector<u8> digits;
  };
  // Zeros after the leading digit are kept, as in 1005. 123456 and 0x80000000 both give 9999, the
  // second because the limit is compared unsigned.
  const Case cases[] = {{0, {0}},          {7, {7}},          {10, {1, 0}},          {99, {9, 9}},
                        {100, {1, 0, 0}},  {1005, {1, 0, 0, 5}}, {9999, {9, 9, 9, 9}}, {123456, {9, 9, 9, 9}},
                        {0x80000000, {9, 9, 9, 9}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.n);
    Layer t;
    t.f.set_u32(kTextSets, 0x80740000);
    t.f.set_u32(0x80740000 + 8, kGlyphs);
    // The two bytes of a glyph differ, so their order is checked too: digit 5 is 82 54.
    for (u32 d = 0; d < 10; ++d) {
      t.f.set_u8(kGlyphs + 2 * d, u8(0x82));
      t.f.set_u8(kGlyphs + 2 * d + 1, u8(0x4F + d));
    }
    // Fills the buffer with a marker to show where writing stops.
    for (u32 i = 0; i < 12; ++i) t.f.set_u8(kBuffer + i, 0xEE);
    t.run(kDigits, {kBuffer, k.n});
    // The returned address points at the terminator, so a caller can append there. For 1005 that
    // is kBuffer + 8.
    const u32 end = kBuffer + 2 * u32(k.digits.size());
    EXPECT_EQ(t.f.cpu().regs.gpr[3], end);
    for (u32 i = 0; i < k.digits.size(); ++i) {
      EXPECT_EQ(rt::read8(t.f.cpu(), kBuffer + 2 * i), 0x82u);
      EXPECT_EQ(rt::read8(t.f.cpu(), kBuffer + 2 * i + 1), 0x4Fu + k.digits[i]);
    }
    EXPECT_EQ(rt::read8(t.f.cpu(), end), 0u);
    // The terminator is a single byte; the one after it keeps its marker.
    EXPECT_EQ(rt::read8(t.f.cpu(), end + 1), 0xEEu);
  }
}

// Runs the slot line alone, with the text calls and the digit writer stubbed, so the expected
// calls depend only on the slot record and the blocks needed.
struct Lines : Layer {
  std::vector<u32> digits_asked;
  Lines() {
    answer(TUL_SisLib_803A5ACC, kText);
    answer(TUL_SisLib_803A6530, kBuffer + 0x10);
    f.stub(TUL_SisLib_803A660C);
    f.stub(TUL_SisLib_803A6368);
    f.stub(kDigits, [this](rt::Cpu& c) {
      digits_asked.push_back(c.regs.gpr[4]);
      // Advances by one glyph, as the digit writer does for a one-digit number, whatever the count
      // is.
      c.regs.gpr[3] = c.regs.gpr[3] + 2;
    });
    plant(kSlotLine, {TUL_SisLib_803A5ACC, TUL_SisLib_803A6530, kDigits, TUL_SisLib_803A660C, TUL_SisLib_803A6368}, 2);
    f.set_u32(kCanvas, 0x0000000C);
  }
  // Sets the float arguments directly in the registers, because run is given only the integer one.
  void line(u32 slot) {
    auto& r = f.cpu().regs;
    r.fpr[1].ps0 = 1.0000000001;  // rounded to single before the text is made
    r.fpr[2].ps0 = -24.5;
    r.fpr[3].ps0 = 0.75;
    r.fpr[4].ps0 = 0.5;
    run(kSlotLine, {slot});
  }
};

TEST(GmCameraCardTexts, ASlotLineDecidesTheDisplayStateAndItsTail) {
  struct Case {
    u32 slot;
    u32 status;
    u32 blocks;
    u32 entries;
    u32 needed;
    u32 display;
    u32 tail;
    bool count;
  };
  // A usable slot has display state 1 for slot A but 0 for slot B. Then 2 is too few blocks, 3 no
  // free entry, 4 a card failure and 5 no card. Tail 10 goes with a count of exactly one and 11
  // with other nonzero counts, and state 3 shows no count even with 9 blocks free.
  const Case cases[] = {
      {0, 0, 5, 3, 2, 1, 11, true},    {1, 0, 5, 3, 2, 0, 11, true},  {0, 0, 1, 3, 1, 1, 10, true},
      {1, 0, 1, 3, 2, 2, 10, true},    {0, 0, 2, 3, 2, 1, 11, true},  {0, 0, 0, 3, 2, 2, 12, false},
      {1, 0, 9, 0, 2, 3, 12, false},   {0, 9, 9, 9, 2, 4, 13, false}, {1, 12, 9, 9, 2, 4, 14, false},
      {0, 15, 9, 9, 2, 5, 16, false},  {1, 0xFFFFFFFC, 9, 9, 2, 4, 15, false},
      {0, 0, 0x80000000, 3, 2, 2, 11, true},  // a count taken as negative is below what is needed
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("slot {} status {} blocks {} entries {} needed {}", k.slot, k.status, k.blocks, k.entries,
                             k.needed));
    Lines t;
    t.slot(k.slot, k.status, k.blocks, k.entries);
    // The other slot gets different values, and its display state 0x33 must survive, which catches
    // a store through the wrong slot record.
    t.slot(1 - k.slot, 0, 0x11, 0x22, 0x33);
    t.f.set_u32(kNeeded, k.needed);
    t.line(k.slot);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], kText);
    EXPECT_EQ(t.display(k.slot), k.display);
    EXPECT_EQ(t.display(1 - k.slot), 0x33u);
    // Slot A uses message 6 and slot B message 7. The head index follows the slot as well, 8 or 9,
    // while the tail depends on the status and counts.
    const u32 m = k.slot == 0 ? 6 : 7;
    std::vector<std::string> expected = {fmt::format("803A5ACC(00000003, 0000000C)"),
                                         fmt::format("803A6530(00000003, {:08X}, {:08X})", m, m + 2)};
    // The digit writer gets the address returned by the head call and the raw count, so 0x80000000
    // is passed on unchanged even though it compares as negative.
    if (k.count) expected.push_back(fmt::format("801A2224({:08X}, {:08X})", kBuffer + 0x10, k.blocks));
    expected.push_back(fmt::format("803A660C(00000003, {:08X}, {:08X})", m, k.tail));
    expected.push_back(fmt::format("803A6368({:08X}, {:08X})", kText, m));
    EXPECT_EQ(t.calls(), expected);
    const testing::StubCall make = t.f.calls_to(TUL_SisLib_803A5ACC).at(0);
    // 1.0000000001 arrives as exactly 1.0, which shows the rounding happened before the call.
    EXPECT_EQ(make.f[0], 1.0);
    EXPECT_EQ(make.f[1], -24.5);
    EXPECT_EQ(make.f[2], 0.0);
    EXPECT_EQ(make.f[3], 640.0);
    EXPECT_EQ(make.f[4], 32.0);
    // The third and fourth float arguments do not go to the text creation call; they are stored in
    // the finished text at 0x24 and 0x28.
    EXPECT_EQ(rt::read32(t.f.cpu(), kText + 0x24), std::bit_cast<u32>(0.75f));
    EXPECT_EQ(rt::read32(t.f.cpu(), kText + 0x28), std::bit_cast<u32>(0.5f));
    EXPECT_EQ(rt::read8(t.f.cpu(), kText + 0x49), 1u);
  }
}

TEST(GmCameraCardTexts, TheBestSlotIsTheSmallerStateAndItsBlocksTheLargerUsableCount) {
  struct Case {
    u32 a_display, a_blocks, b_display, b_blocks;
    u32 best, blocks;
  };
  // The choice and the count are separate results. With states 1 and 0 the choice is slot B's 0,
  // yet the 7 blocks of slot A are returned because they exceed 5. States 0 and 1 also give a
  // choice of 0, but no blocks, as neither slot is in its own usable state. 0xFFFFFFFF wins over
  // 3, so the states compare as signed.
  const Case cases[] = {
      {1, 7, 0, 5, 0, 7},  // both usable: slot B is chosen, the larger count is given
      {1, 3, 0, 5, 0, 5},   {1, 4, 2, 9, 1, 4}, {5, 9, 0, 6, 0, 6},
      {2, 9, 4, 9, 2, 0},  // neither usable
      {0, 9, 1, 9, 0, 0},  // a slot is usable only in its own display state
      {0xFFFFFFFF, 9, 3, 9, 0xFFFFFFFF, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{} {}", k.a_display, k.b_display));
    Layer t;
    t.slot(0, 0, k.a_blocks, 1, k.a_display);
    t.slot(1, 0, k.b_blocks, 1, k.b_display);
    // Markers in both outputs, so a result of 0 has to come from a store.
    t.f.set_u32(kBuffer, 0x5A5A5A5A);
    t.f.set_u32(kBuffer + 4, 0x5A5A5A5A);
    t.run(kBestSlot, {kBuffer, kBuffer + 4});
    EXPECT_EQ(rt::read32(t.f.cpu(), kBest), k.best);
    EXPECT_EQ(rt::read32(t.f.cpu(), kBuffer), k.best);
    EXPECT_EQ(rt::read32(t.f.cpu(), kBuffer + 4), k.blocks);
  }
  Layer t;
  t.slot(0, 0, 3, 1, 4);
  t.slot(1, 0, 3, 1, 2);
  // Null output addresses are accepted, and the choice is still recorded in kBest: the smaller of
  // 4 and 2.
  t.run(kBestSlot, {0, 0});
  EXPECT_EQ(rt::read32(t.f.cpu(), kBest), 2u);
}

TEST(GmCameraCardTexts, TheSurveyAsksTheCountsOnlyOfAReadyCard) {
  Layer t;
  t.plant(kSurvey, {lbSnap_8001D40C, lbSnap_8001D3B0, lbSnap_8001D3CC}, 2);
  // Slot 0 reports no card and slot 1 is ready, the reverse of the statuses 0 and 9 seeded below.
  // Asking for counts by the old status would query the wrong slot.
  t.f.stub(lbSnap_8001D40C, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0 ? 15 : 0; });
  t.f.stub(lbSnap_8001D3B0, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1230 + c.regs.gpr[3]; });
  t.f.stub(lbSnap_8001D3CC, [](rt::Cpu& c) { c.regs.gpr[3] = 0x4560 + c.regs.gpr[3]; });
  t.slot(0, 0, 0xAA, 0xBB, 0xCC);
  t.slot(1, 9, 0xAA, 0xBB, 0xCC);
  t.run(kSurvey);
  EXPECT_EQ(t.calls(), (std::vector<std::string>{"8001D40C(00000000)", "8001D40C(00000001)", "8001D3B0(00000001)",
                                                  "8001D3CC(00000001)"}));
  // The slot without a card gets its new status but keeps its old counts AA and BB, so those mean
  // something only when the status is 0. The display state CC stays in both records, as the survey
  // does not decide it.
  const std::vector<u32> a = {15, 0xAA, 0xBB, 0xCC}, b = {0, 0x1231, 0x4561, 0xCC};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(rt::read32(t.f.cpu(), kSlots + 4 * i), a[i]);
    EXPECT_EQ(rt::read32(t.f.cpu(), kSlots + 16 + 4 * i), b[i]);
  }
}

TEST(GmCameraCardTexts, TheStatusScreenRebuildsItsThreeTextsAfterANewSurvey) {
  Layer t;
  constexpr u32 kPlaces = 0x803DA630;
  // Entry i is 1.5 + i, so each float below names its source: 11.5 is entry 10, at byte offset
  // 0x28.
  for (u32 i = 0; i < 12; ++i) t.f.set_f32(kPlaces + 4 * i, 1.5f + f32(i));
  t.plant(kStatusEnter, {TUL_SisLib_803A5CC4, lbSnap_8001D40C, lbSnap_8001D3B0, lbSnap_8001D3CC, TUL_SisLib_803A5ACC,
                         TUL_SisLib_803A6530, kDigits, TUL_SisLib_803A660C, TUL_SisLib_803A6368, kSlotLine},
          3);
  for (const u32 a : {TUL_SisLib_803A5CC4, lbSnap_8001D3B0, lbSnap_8001D3CC, TUL_SisLib_803A660C, TUL_SisLib_803A6368})
    t.f.stub(a);
  // With no card in either slot the survey makes no count queries, which keeps them out of the
  // expected calls.
  t.answer(lbSnap_8001D40C, 15);
  t.answer(TUL_SisLib_803A5ACC, kText);
  t.answer(TUL_SisLib_803A6530, kBuffer);
  t.answer(kDigits, kBuffer + 2);
  std::vector<std::vector<f64>> line_floats;
  t.f.stub(kSlotLine, [&](rt::Cpu& c) {
    line_floats.push_back({c.regs.fpr[1].ps0, c.regs.fpr[2].ps0, c.regs.fpr[3].ps0, c.regs.fpr[4].ps0});
    // The line decides its slot's display state.
    rt::write32(c, kSlots + 16 * c.regs.gpr[3] + 12, c.regs.gpr[3] == 0 ? 4 : 5);
    c.regs.gpr[3] = 0x80750000 + c.regs.gpr[3];
  });
  // Handles left from an earlier build. They must be destroyed before the survey and the new
  // texts, and the new handles then replace them.
  t.f.set_u32(kSlotAText, 0x80660000);
  t.f.set_u32(kSlotBText, 0x80670000);
  t.f.set_u32(kBlocksText, 0x80680000);
  t.f.set_u32(kNeeded, 3);
  t.f.set_u32(kCanvas, 2);
  t.run(kStatusEnter);
  // The count written into the blocks text is the number needed, 3, and not a card's free count.
  // This text is finished before the two slot lines are made.
  EXPECT_EQ(t.calls(),
            (std::vector<std::string>{"803A5CC4(80660000)", "803A5CC4(80670000)", "803A5CC4(80680000)",
                                      "8001D40C(00000000)", "8001D40C(00000001)", "803A5ACC(00000003, 00000002)",
                                      "803A6530(00000003, 00000003, 00000004)",
                                      fmt::format("801A2224({:08X}, 00000003)", kBuffer),
                                      "803A660C(00000003, 00000003, 00000005)",
                                      fmt::format("803A6368({:08X}, 00000003)", kText), "801A2334(00000000)",
                                      "801A2334(00000001)"}));
  EXPECT_EQ(t.f.calls_to(TUL_SisLib_803A5ACC).at(0).f[0], 11.5);  // +0x28
  EXPECT_EQ(t.f.calls_to(TUL_SisLib_803A5ACC).at(0).f[1], 12.5);
  EXPECT_EQ(rt::read32(t.f.cpu(), kText + 0x24), std::bit_cast<u32>(9.5f));
  EXPECT_EQ(rt::read32(t.f.cpu(), kText + 0x28), std::bit_cast<u32>(10.5f));
  // Each line takes entries 2 and 3 of its row as f1 and f2, then entries 0 and 1. Slot B does the
  // same four entries further on.
  EXPECT_EQ(line_floats, (std::vector<std::vector<f64>>{{3.5, 4.5, 1.5, 2.5}, {7.5, 8.5, 5.5, 6.5}}));
  EXPECT_EQ(rt::read32(t.f.cpu(), kBlocksText), kText);
  EXPECT_EQ(rt::read32(t.f.cpu(), kSlotAText), 0x80750000u);
  EXPECT_EQ(rt::read32(t.f.cpu(), kSlotBText), 0x80750001u);
  // The smaller of the states 4 and 5 written by the line stub, so the choice was made from the
  // new states.
  EXPECT_EQ(rt::read32(t.f.cpu(), kBest), 4u);
}

}  // namespace
}  // namespace korv::game::gm_camera_snapshot
