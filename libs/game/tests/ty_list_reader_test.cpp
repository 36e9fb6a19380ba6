// The trophy list read a second time: the set-up of the rows over few and
// many trophies, the ring's rotation after a completed step in both
// directions, the key-repeat schedule of a held stick, the glide's frames
// per row, the header's print and the trophy total asked afresh per site.
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <vector>

#include "ty_list_fixture.h"

namespace korv::game::ty_list_fixture::reader_test {
namespace {

using testing::StubCall;

// Replaces the callee's stub by one that leaves a fixed value in r3. The value is copied into the
// stub, so calling this again is the way to change it.
void answer(ListFixture& l, u32 addr, u32 value) {
  l.f.stub(addr, [value](rt::Cpu& c) { c.regs.gpr[3] = value; });
}
// Float results come back in f1, and both halves of the register are set as a single-precision
// load would leave them.
void answer_float(ListFixture& l, u32 addr, f64 value) {
  l.f.stub(addr, [value](rt::Cpu& c) { c.regs.fpr[1] = {value, value}; });
}

// ---- Rows set-up ----

struct TyListBuild : ::testing::Test, ListFixture {
  TyListBuild() : ListFixture({kBuildRows}) {}
  // Counts the model loads of one run, because the stub below answers the first load differently
  // from the rest. It must go back to zero before the rows are built again.
  u32 loads = 0;
  void prepare(u32 total, u32 first) {
    owned = total;
    answer(*this, kPositionOf, first);
    // The id of the trophy shown in the scene. It has its top bit set, so the call to kPositionOf
    // shows how the halfword was extended: 0xFFFF8123 means signed.
    f.set_u16(kShownSlot + 0x10, 0x8123);
    // The root joint's y enters the distance between rows: 5.11 - 1.25 gives 3.86.
    f.set_u32(kRootJoint + 0x3C, std::bit_cast<u32>(1.25f));
    f.stub(kLoadModel, [this](rt::Cpu& c) {
      // The first load makes the list's root object and the later ones hang joints below it. Load
      // 2 therefore answers row 0's joint, load 3 row 1's and so on.
      c.regs.gpr[3] = loads == 0 ? kRootGObj : row_joint(loads - 1);
      ++loads;
    });
    // Twelve rows plus the end marker and the cursor make fourteen joints. The word at 0x10 is
    // each joint's child, which the set-up is expected to copy into the row as its icon at 0x14.
    for (u32 i = 0; i < 14; ++i) f.set_u32(row_joint(i) + 0x10, 0x80700000 + i);
    f.set_u16(kRunState + 0x254, 0x8007);  // overwritten by the search of the cursor's row
  }
};

// The ring has two rows more than are visible, and at most ten are visible: one trophy gives 3
// rows, three give 5, and ten or more give 12. In the last case the first position, 293, lies past
// the total of 25; row 0 keeps it and row 1 wraps to 0.
TEST_F(TyListBuild, RowCountPositionsAndPlacesFollowTheOwnedCount) {
  struct Case {
    u32 total, first, rows;
  };
  const Case cases[] = {{1, 0, 3}, {3, 2, 5}, {10, 9, 12}, {11, 4, 12}, {40, 39, 12}, {25, 293, 12}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.total);
    f.clear_calls();
    loads = 0;
    prepare(k.total, k.first);
    run(kBuildRows);
    EXPECT_EQ(s8(kList + 0x29A), i8(k.rows));
    const f32 pitch = 5.11f - 1.25f;
    EXPECT_EQ(f32_at(kList + 0x2A8), pitch);
    // Row 0 lies one pitch below zero, which puts row 1 at 0 and row 2 at 3.86. The expected y is
    // summed step by step as y + pitch, because i * pitch can round differently and the comparison
    // is exact.
    f32 y = -pitch;
    u32 p = k.first;
    for (u32 i = 0; i < k.rows; ++i) {
      const u32 r = row(i);
      EXPECT_EQ(rt::read32(f.cpu(), r + 0x00), row(i == 0 ? k.rows - 1 : i - 1));
      EXPECT_EQ(rt::read32(f.cpu(), r + 0x04), row(i + 1 == k.rows ? 0 : i + 1));
      EXPECT_EQ(rt::read32(f.cpu(), r + 0x28), i);
      EXPECT_EQ(rt::read32(f.cpu(), r + 0x0C), row_joint(i));
      EXPECT_EQ(rt::read32(f.cpu(), r + 0x14), 0x80700000 + i);
      EXPECT_EQ(s8(r + 0x24), i8(i - 1));
      EXPECT_EQ(s16(r + 0x26), i16(p));
      EXPECT_EQ(f32_at(r + 0x30), y);
      // Positions wrap at the total, so a short list shows a trophy more than once. With three
      // trophies starting at 2, the five rows show 2, 0, 1, 2, 0.
      p = p + 1 >= k.total ? 0 : p + 1;
      y = y + pitch;
    }
    // Row 1 sits in the cursor's slot 0.
    EXPECT_EQ(rt::read32(f.cpu(), kList + 0x278), row(1));
    EXPECT_EQ(s16(kList + 0x298), s16(row(1) + 0x26));
    EXPECT_EQ(rt::read32(f.cpu(), kList + 0x270), row(0));
    EXPECT_EQ(rt::read32(f.cpu(), kList + 0x274), row(k.rows - 1));
    EXPECT_EQ(calls_to(kPositionOf).at(0).arg(3), 0xFFFF8123u);
    const auto made = calls_to(kLoadModel);
    // The three loads beyond the rows are the root at the start and then the end marker and the
    // cursor, in that order. The indexes below depend on it.
    ASSERT_EQ(made.size(), k.rows + 3);
    EXPECT_EQ(made[0].arg(3), 0u);
    EXPECT_EQ(made[0].arg(4), 0x803FE92Cu);
    EXPECT_EQ(made[1].arg(3), kRootGObj);
    EXPECT_EQ(made[1].arg(4), 0x803FE94Cu);
    EXPECT_EQ(f32(made[1].farg(2)), -pitch);
    EXPECT_EQ(made[k.rows + 1].arg(4), 0x803FE98Cu);  // end marker at row 0's y
    EXPECT_EQ(f32(made[k.rows + 1].farg(2)), -pitch);
    EXPECT_EQ(made[k.rows + 2].arg(4), 0x803FE9ACu);  // cursor at row 1's y (slot 0)
    EXPECT_EQ(f32(made[k.rows + 2].farg(2)), 0.0f);
    // Three texts per row: name, label, count, with their widths.
    const auto texts = calls_to(kNewText);
    ASSERT_EQ(texts.size(), 3 * k.rows);
    const f64 widths[] = {640, 64, 192};
    for (u32 t = 0; t < 3; ++t) {
      // Only the first row's three texts are compared here. The count above covers the other rows.
      EXPECT_EQ(texts[t].farg(4), widths[t]);
      EXPECT_EQ(texts[t].farg(5), 64.0);
      EXPECT_EQ(f32(texts[t].farg(3)), 17.2f);
    }
    // No saved cursor: no pre-scroll, then one full refresh with slot 0.
    EXPECT_TRUE(calls_to(kStartStep).empty());
    ASSERT_EQ(calls_to(kRefresh).size(), 1u);
    EXPECT_EQ(calls_to(kRefresh)[0].arg(3), kList);
    EXPECT_EQ(calls_to(kRefresh)[0].arg(4) & 0xFF, 0u);
  }
}

// A saved slot of 3 gives three pairs of kStartStep and kAdvance. Each step lasts one frame, so a
// single advance completes it, and the flag 0 passed to kAdvance keeps the sound from playing.
TEST_F(TyListBuild, ASavedCursorSlotScrollsSilentlyOncePerSlot) {
  prepare(30, 12);
  f.set_u8(kRunState + 0x03, 3);
  f.set_u8(kInput + 0x0C, 3);
  run(kBuildRows);
  const auto steps = calls_to(kStartStep);
  const auto advances = calls_to(kAdvance);
  ASSERT_EQ(steps.size(), 3u);
  ASSERT_EQ(advances.size(), 3u);
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(steps[k].arg(3), kList);
    EXPECT_EQ(steps[k].arg(4) & 0xFF, 0u);
    EXPECT_EQ(steps[k].arg(5) & 0xFF, 1u);
    EXPECT_EQ(steps[k].arg(6) & 0xFF, 1u);
    EXPECT_EQ(advances[k].arg(3), kInput);
    EXPECT_EQ(advances[k].arg(4), kList);
    EXPECT_EQ(advances[k].arg(5) & 0xFF, 0u);
  }
  // The cursor starts at the row of slot 3 before any scrolling.
  const auto made = calls_to(kLoadModel);
  // The cursor is the last model loaded. Slot 3 belongs to row 4, since a row's slot is its index
  // less one, so the cursor takes row 4's y of about 11.58. kAdvance is a stub here and moves
  // nothing.
  EXPECT_EQ(f32(made.back().farg(2)), f32_at(row(4) + 0x30));
  EXPECT_EQ(s8(kInput + 0x0D), 3);
}

TEST_F(TyListBuild, TheTotalIsAskedAtEachOfItsFiveSites) {
  prepare(30, 0);
  run(kBuildRows);
  const auto totals = calls_to(kTotal);
  std::set<u32> sites;
  // Subtracting the function's address leaves the offset of the call site, so the set counts the
  // places that ask and not the calls.
  for (const StubCall& c : totals) sites.insert(c.lr - kBuildRows);
  EXPECT_EQ(sites.size(), 5u);
  // There are more calls than sites, so at least one site is asked again on later rows. A total
  // read once and kept would fail both checks.
  EXPECT_GE(totals.size(), 12u + 2);
}

// ---- A completed step rotates the ring ----

struct TyListAdvance : ::testing::Test, ListFixture {
  TyListAdvance() : ListFixture({kAdvance}) {
    owned = 20;
    // Rows 0 to 11 show positions 5 to 16. Row 4 is thus in slot 3 at position 9, which agrees
    // with the cursor row, position and slot set below.
    ring(12, 5, 20);
    f.set_u32(kList + 0x278, row(4));
    f.set_u16(kList + 0x298, 9);
    f.set_u8(kInput + 0x0C, 3);
    // One frame is left in the step and one step in the glide, so a single call completes both.
    // The per-frame distance at 0x2A4 is what each row moves by.
    f.set_u8(kList + 0x29F, 1);
    f.set_u8(kList + 0x29E, 1);
    f.set_f32(kList + 0x2A4, 0.375f);
    // The cursor's joint. Its flag 0x10 is set when a scroll starts and cleared when the glide is
    // over.
    f.set_u32(kList + 0x288, 0x80690000);
  }
};

// The direction byte 1 means towards lower positions. The ring turns by its pointers, slots and
// one changed position; the row records stay where they are in memory.
TEST_F(TyListAdvance, TowardsLowerPositionsTheCursorTakesThePreviousRow) {
  f.set_u8(kList + 0x2A1, 1);
  run(kAdvance, {kInput, kList, 0x101});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  const auto moves = calls_to(kMoveRow);
  // There are two passes over the twelve rows. The first moves each by the frame's distance and
  // the second by 999.0, which takes each row to its target, since kMoveRow stops there. Rounding
  // left over from the frames is removed this way.
  ASSERT_EQ(moves.size(), 24u);
  for (u32 i = 0; i < 12; ++i) {
    EXPECT_EQ(moves[i].arg(3), row(i));
    EXPECT_EQ(f32(moves[i].farg(1)), 0.375f);
    EXPECT_EQ(moves[12 + i].farg(1), 999.0);
  }
  // Each row moves up one slot: row 0 goes from -1 to 0 and row 10 from 9 to 10. Row 11 would pass
  // the end, so it is taken round to slot -1 and becomes the new head.
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(s8(row(i) + 0x24), i8(i == 11 ? -1 : i)) << i;
  EXPECT_EQ(s16(row(11) + 0x26), 4);  // the head's position less one
  // The cursor stays in slot 3 on the screen while the rows pass beneath it. Row 3 now sits there,
  // and the selected position falls from 9 to 8.
  EXPECT_EQ(rt::read32(f.cpu(), kList + 0x278), row(3));
  EXPECT_EQ(s16(kList + 0x298), 8);
  EXPECT_EQ(rt::read32(f.cpu(), kList + 0x270), row(11));
  EXPECT_EQ(rt::read32(f.cpu(), kList + 0x274), row(10));
  const auto redraws = calls_to(kRedraw);
  ASSERT_EQ(redraws.size(), 2u);
  EXPECT_EQ(redraws[0].arg(3), row(0));
  // The second argument is the slot to light. Row 0 has entered slot 0 and is drawn against slot
  // 3, so it stays unlit, while row 3 below is drawn with its own slot and lights up.
  EXPECT_EQ(redraws[0].arg(4) & 0xFF, 3u);
  EXPECT_EQ(redraws[1].arg(3), row(3));  // the glide is over: the selected row lit in its slot
  EXPECT_EQ(redraws[1].arg(4) & 0xFF, 3u);
  ASSERT_EQ(calls_to(kClearFlags).size(), 1u);
  EXPECT_EQ(calls_to(kClearFlags)[0].arg(3), 0x80690000u);
  EXPECT_EQ(calls_to(kClearFlags)[0].arg(4), 0x10u);
  ASSERT_EQ(calls_to(kSound).size(), 1u);
  EXPECT_EQ(calls_to(kSound)[0].arg(3), 2u);
}

TEST_F(TyListAdvance, TowardsHigherPositionsTheCursorTakesTheNextRow) {
  f.set_u8(kList + 0x2A1, 0);
  // Three steps are left, so finishing this one leaves two. The work done at the end of a glide
  // must therefore not happen here.
  f.set_u8(kList + 0x29E, 3);
  ring(12, 13, 20);  // the tail shows position 4, the head 13
  f.set_u32(kList + 0x278, row(4));
  run(kAdvance, {kInput, kList, 0x100});
  const auto moves = calls_to(kMoveRow);
  // In this direction the first pass leaves out row 0 in slot -1, which is about to be taken round
  // to the other end. The second pass covers all twelve rows.
  ASSERT_EQ(moves.size(), 11u + 12);
  EXPECT_EQ(moves[0].arg(3), row(1));  // the row in slot -1 stays
  EXPECT_EQ(f32(moves[0].farg(1)), -0.375f);
  // Each row drops one slot. Row 1 goes from 0 to -1 and becomes the head, and row 0 goes round
  // from -1 to 10 and becomes the tail.
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(s8(row(i) + 0x24), i8(i == 0 ? 10 : i - 2)) << i;
  // The old tail shows position 4, so the row taken round behind it gets 5.
  EXPECT_EQ(s16(row(0) + 0x26), 5);
  EXPECT_EQ(rt::read32(f.cpu(), kList + 0x278), row(5));
  // Row 5 shows 13 + 5 = 18. The old value at 0x298 was 9, so the new one comes from the row under
  // the cursor and not from adding one to the old value.
  EXPECT_EQ(s16(kList + 0x298), i16((13 + 5) % 20));
  EXPECT_EQ(rt::read32(f.cpu(), kList + 0x270), row(1));
  EXPECT_EQ(rt::read32(f.cpu(), kList + 0x274), row(0));
  EXPECT_EQ(s8(kList + 0x29E), 2);
  ASSERT_EQ(calls_to(kRedraw).size(), 1u);  // glide not over
  EXPECT_EQ(calls_to(kRedraw)[0].arg(3), row(0));
  EXPECT_TRUE(calls_to(kClearFlags).empty());
  EXPECT_TRUE(calls_to(kSound).empty());  // low byte of the flag is 0
}

TEST_F(TyListAdvance, TheHeadWrapsToTheEndAndTheTailToTheStart) {
  // Towards lower positions with the head at position 0: the tail takes total - 1.
  f.set_u8(kList + 0x2A1, 1);
  // The head shows 0, so the row that goes in front of it takes 20 - 1 = 19.
  ring(12, 0, 20);
  run(kAdvance, {kInput, kList, 0});
  EXPECT_EQ(s16(row(11) + 0x26), 19);
  // Towards higher positions with the tail at total - 1: the head takes 0.
  f.clear_calls();
  // The run before used up the step's frame count, so it is set to one again for the second step.
  f.set_u8(kList + 0x29F, 1);
  f.set_u8(kList + 0x2A1, 0);
  ring(12, 8, 20);  // row 11 shows 19
  run(kAdvance, {kInput, kList, 0});
  EXPECT_EQ(s16(row(0) + 0x26), 0);
}

// ---- Opening ----

TEST(TyListOpenReader, AMissingArchiveStopsAndTheLightAndRowsFollowInOrder) {
  for (const bool archive : {false, true}) {
    SCOPED_TRACE(archive);
    ListFixture l({kOpen});
    l.owned = 4;
    if (!archive) l.f.set_u32(kModels + 0x50, 0);
    // A byte with its top bit set. kAttachObject must get 0x86, not 0xFFFFFF86.
    l.f.set_u8(0x804D784A, 0x86);
    answer(l, kPublicAddress, 0x80670000);
    answer(l, kGObjCreate, 0x80671000);
    answer(l, kLoadLights, 0x80672000);
    // Known values in the registers that the entry point saves. They are looked for in its stack
    // frame and again in the registers after the return.
    for (u32 n = 28; n < 32; ++n) l.f.cpu().regs.gpr[n] = 0x7A000000 + n;
    const u32 sp = l.f.cpu().regs.gpr[1];
    l.f.call(kOpen);
    std::vector<u32> order;
    for (const StubCall& c : l.f.calls()) order.push_back(c.target);
    const std::vector<u32> expected =
        archive ? std::vector<u32>{kMemzero, kCameras, kMemzero, kPublicAddress, kGObjCreate, kLoadLights,
                                   kAttachObject, kSetupGXLink, kPanel, kTotal, kMemzero, kBuildRows, kPadRenew}
                : std::vector<u32>{kMemzero, kCameras, kMemzero, kReport, kVozaz, kPublicAddress, kGObjCreate,
                                   kLoadLights, kAttachObject, kSetupGXLink, kPanel, kTotal, kMemzero,
                                   kBuildRows, kPadRenew};
    EXPECT_EQ(order, expected);
    const auto zero = l.calls_to(kMemzero);
    EXPECT_EQ(zero[0].arg(3), kInput);
    EXPECT_EQ(zero[0].arg(4), 24u);
    EXPECT_EQ(zero[1].arg(3), kLightBlock);
    EXPECT_EQ(zero[1].arg(4), 20u);
    // The third clear comes after the total is asked and before the rows are built. Its 684 bytes
    // are 0x2AC, which ends just behind the pitch word at 0x2A8, so the whole list record starts
    // from zero.
    EXPECT_EQ(zero[2].arg(3), kList);
    EXPECT_EQ(zero[2].arg(4), 684u);
    if (!archive) {
      EXPECT_EQ(l.calls_to(kReport)[0].arg(3), 0x803FE9CCu);
      EXPECT_FALSE(l.calls_to(kReport)[0].float_args());
      const StubCall v = l.calls_to(kVozaz)[0];
      EXPECT_EQ(v.arg(3), 0x803FE8F0u);
      EXPECT_EQ(v.arg(4), 1590u);
      EXPECT_EQ(v.arg(5), 0x804D5A8Cu);
      EXPECT_FALSE(v.float_args());
    }
    EXPECT_EQ(l.calls_to(kPublicAddress)[0].arg(4), 0x803FE9F0u);
    const StubCall g = l.calls_to(kGObjCreate)[0];
    EXPECT_EQ((std::vector<u32>{g.arg(3), g.arg(4), g.arg(5)}), (std::vector<u32>{2, 3, 0}));
    EXPECT_EQ(rt::read32(l.f.cpu(), kLightBlock), 0x80671000u);
    EXPECT_EQ(l.calls_to(kLoadLights)[0].arg(3), 0x80670000u);
    EXPECT_EQ(l.calls_to(kLoadLights)[0].arg(4), 0u);
    const StubCall a = l.calls_to(kAttachObject)[0];
    EXPECT_EQ(a.arg(3), 0x80671000u);
    EXPECT_EQ(a.arg(4), 0x86u);
    EXPECT_EQ(a.arg(5), 0x80672000u);
    const StubCall x = l.calls_to(kSetupGXLink)[0];
    EXPECT_EQ(x.arg(3), 0x80671000u);
    EXPECT_EQ(x.arg(4), 0x80391044u);
    EXPECT_EQ(x.arg(5), 52u);
    EXPECT_EQ(x.arg(6), 0u);
    EXPECT_EQ(l.calls_to(kPanel)[0].arg(3), 0u);
    // The guest prologue: LR word, then r31..r28 at the frame's top.
    const u32 frame = sp - 32;
    // The frame is 32 bytes. Its first word points back to the caller's frame, and r28 to r31 lie
    // at 16, 20, 24 and 28. The words can still be read after the return because nothing has
    // written over them.
    EXPECT_EQ(rt::read32(l.f.cpu(), frame), sp);
    for (u32 n = 28; n < 32; ++n) EXPECT_EQ(rt::read32(l.f.cpu(), frame + 16 + 4 * (n - 28)), 0x7A000000 + n);
    EXPECT_EQ(l.f.cpu().regs.gpr[1], sp);
    for (u32 n = 28; n < 32; ++n) EXPECT_EQ(l.f.cpu().regs.gpr[n], 0x7A000000 + n);
  }
}

TEST(TyListOpenReader, WithNoTrophyTheRowsAreNotBuilt) {
  ListFixture l({kOpen});
  l.owned = 0;
  l.f.set_u32(kList + 0x10, 0xABCD1234);  // the list record is not cleared either
  l.f.call(kOpen);
  EXPECT_TRUE(l.calls_to(kBuildRows).empty());
  // The two clears left are those of the input and the light block, which do not depend on the
  // total. The pad renewal also happens in either case.
  EXPECT_EQ(l.calls_to(kMemzero).size(), 2u);
  EXPECT_EQ(rt::read32(l.f.cpu(), kList + 0x10), 0xABCD1234u);
  EXPECT_EQ(l.calls_to(kPadRenew).size(), 1u);
}

// ---- Closing ----

struct TyListCloseReader : ::testing::Test, ListFixture {
  static constexpr u32 kPanelGObj = 0x80660000, kLight = 0x80671000, kListGObj = 0x80673000,
                       kRowsCam = 0x80674000;
  TyListCloseReader() : ListFixture({kClose}) {
    // Position 7 holds id 0x8000 + 21, which is the id looked for in the tests below.
    f.set_u16(kList + 0x298, 7);
    f.set_u8(kList + 0x29B, 2);
    f.set_u8(kList + 0x29C, 1);
    f.set_u8(kInput + 0x0C, 4);
    f.set_u32(kModels + 0x00, kPanelGObj);
    f.set_u32(kLightBlock, kLight);
    f.set_u32(kInput + 0x00, kListGObj);
    f.set_u32(kInput + 0x04, kRowsCam);
    // By default the selected trophy counts as new and its id is found at position 3 after
    // sorting. A test that needs another answer sets the stub again.
    answer(*this, kNewMark, 1);
    answer(*this, kPositionOf, 3);
  }
};

// With argument 1 the close stores the position, its id, the column, the order and the cursor slot
// in the run state, so that the list can be opened at the same place. It does not sort again.
TEST_F(TyListCloseReader, AChoiceSavesTheSelectionAndFreesTheListsObjects) {
  run(kClose, {1});
  EXPECT_EQ(s16(kRunState + 0x254), 7);
  EXPECT_EQ(rt::read16(f.cpu(), kRunState + 0x256), 0x8000u + 21);
  EXPECT_EQ(s8(kRunState + 0x01), 2);
  EXPECT_EQ(s8(kRunState + 0x02), 1);
  EXPECT_EQ(s8(kRunState + 0x03), 4);
  EXPECT_TRUE(calls_to(kSortOrder).empty());
  EXPECT_EQ(calls_to(kNewMark).at(0).arg(3) & 0xFFFF, 0x8000u + 21);
  EXPECT_EQ(calls_to(kToggleNew).at(0).arg(3) & 0xFFFF, 0x8000u + 21);
  std::vector<u32> freed;
  for (const StubCall& c : calls_to(kGObjFree)) freed.push_back(c.arg(3));
  // Five objects are freed, in this order. The proc removal still names kListGObj, the fourth of
  // them.
  EXPECT_EQ(freed, (std::vector<u32>{kRootGObj, kPanelGObj, kLight, kListGObj, kRowsCam}));
  EXPECT_EQ(calls_to(kTextsOff).size(), 1u);
  EXPECT_EQ(calls_to(kRemoveAllProcs).at(0).arg(3), kListGObj);
  EXPECT_EQ(rt::read32(f.cpu(), kList + 0x27C), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kModels + 0x00), 0u);
  // The words for the root and the panel are zeroed after the objects are freed, but the light's
  // word keeps its old address.
  EXPECT_EQ(rt::read32(f.cpu(), kLightBlock), kLight);
}

// With argument 0 the list is sorted by column 0 and the selected trophy is looked up in the new
// order. Position 7 becomes 3 here.
TEST_F(TyListCloseReader, GoingBackRestartsInColumnZeroAndFreesNothing) {
  answer(*this, kNewMark, 0);
  run(kClose, {0});
  const StubCall sort = calls_to(kSortOrder).at(0);
  EXPECT_EQ(sort.arg(3), 0u);
  EXPECT_EQ(sort.arg(4), 0u);
  EXPECT_EQ(calls_to(kPositionOf).at(0).arg(3) & 0xFFFF, 0x8000u + 21);
  EXPECT_EQ(s16(kList + 0x298), 3);
  EXPECT_EQ(s16(kRunState + 0x254), 3);
  // The stub does not reorder anything, so position 3 still holds 0x8000 + 9. This shows that the
  // id is read at the new position and not carried over.
  EXPECT_EQ(rt::read16(f.cpu(), kRunState + 0x256), 0x8000u + 9);
  for (u32 o : {1u, 2u, 3u}) EXPECT_EQ(s8(kRunState + o), 0);
  EXPECT_TRUE(calls_to(kToggleNew).empty());
  EXPECT_TRUE(calls_to(kGObjFree).empty());
  EXPECT_TRUE(calls_to(kTextsOff).empty());
  // The objects are not freed on this path, but the procs are still removed and the two words
  // below still cleared.
  EXPECT_EQ(calls_to(kRemoveAllProcs).at(0).arg(3), kListGObj);
  EXPECT_EQ(rt::read32(f.cpu(), kList + 0x27C), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kModels + 0x00), 0u);
}

// With a total of zero there is no selection to save or to check for the new mark, but the five
// objects are freed as usual.
TEST_F(TyListCloseReader, WithNoTrophyTheSavedSelectionStays) {
  owned = 0;
  f.set_u16(kRunState + 0x254, 0x8111);
  run(kClose, {1});
  EXPECT_EQ(rt::read16(f.cpu(), kRunState + 0x254), 0x8111u);
  EXPECT_TRUE(calls_to(kNewMark).empty());
  EXPECT_EQ(calls_to(kGObjFree).size(), 5u);
}

// ---- Row redraw ----

struct TyListRedrawReader : ::testing::Test, ListFixture {
  static constexpr u32 kTable = 0x80640000;
  TyListRedrawReader() : ListFixture({kRedraw}) {
    owned = 20;
    ring(12, 4, 20);
    f.set_u32(kTextTable, kTable);
    // The text table is indexed by text number in words: text 304 lies at 4 * 304 = 0x4C0, which
    // is 0x4B8 + 8. The digits are written into that text's buffer, and text 304 is then set as
    // the row's count.
    f.set_u32(kTable + 0x4B8 + 8, 0x80645000);
    f.set_u32(row_joint(2) + 0x38, std::bit_cast<u32>(3.0f));
    f.set_u32(kRootJoint + 0x3C, std::bit_cast<u32>(1.25f));
    f.set_u32(kRootJoint + 0x40, std::bit_cast<u32>(-2.5f));
    f.set_f32(row(2) + 0x30, -4.0f);
    for (u32 t = 0; t < 3; ++t) {
      f.set_u32(row(2) + 0x18 + 4 * t, kTexts + 0x80 * t);
      // A colour that neither the white nor the black word holds, so that a redraw leaving the
      // colour alone can be told from one that sets it.
      f.set_u32(kTexts + 0x80 * t + 0x30, 0x11223344);
    }
    // The two colour words differ in their last byte from plain white and black. The test thus
    // sees whether the words are read from memory.
    f.set_u32(kWhite, 0xFFFFFF81);
    f.set_u32(kBlack, 0x00000082);
    answer(*this, kNameEntry, 0x8123);
    answer(*this, kIdAt, 0x8456);
    answer(*this, kCopies, 0x87);
  }
};

TEST_F(TyListRedrawReader, PlacesTheThreeTextsAndColoursBySlot) {
  struct Case {
    u32 h;
    u32 colour;
  };
  // Row 2 is in slot 1. Passing 1 lights it with the black word; 0 and 13 name other slots and
  // give the white word; 99 leaves the colours as they are.
  const Case cases[] = {{1, 0x00000082}, {0, 0xFFFFFF81}, {13, 0xFFFFFF81}, {99, 0x11223344}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.h);
    f.clear_calls();
    for (u32 t = 0; t < 3; ++t) f.set_u32(kTexts + 0x80 * t + 0x30, 0x11223344);
    // The high byte 0xAB is there to be ignored: only the low byte of the argument is the slot.
    run(kRedraw, {row(2), 0xAB00 | k.h});
    for (u32 t = 0; t < 3; ++t) EXPECT_EQ(rt::read32(f.cpu(), kTexts + 0x80 * t + 0x30), k.colour);
    // The joint's x of 3.0 gives x0 = -3.5, and the other texts start at 11.2 and 7.0. The row's y
    // of -4.0 is turned round for the text, so y0 = 4.0 - 1.25 - 0.41 = 2.34. The sums keep the
    // code's order so that they round alike.
    const f32 x0 = 3.0f - 6.5f, y0 = (4.0f - 1.25f) - 0.41f;
    const f32 xs[] = {x0, x0 + 14.7f, x0 + 10.5f};
    const f32 sx[] = {0.028f, 0.028f, 0.038f};
    for (u32 t = 0; t < 3; ++t) {
      const u32 text = kTexts + 0x80 * t;
      EXPECT_EQ(f32_at(text + 0x00), xs[t]);
      EXPECT_EQ(f32_at(text + 0x04), y0);
      EXPECT_EQ(f32_at(text + 0x08), -2.5f);
      EXPECT_EQ(f32_at(text + 0x24), sx[t]);
      EXPECT_EQ(f32_at(text + 0x28), 0.029f);
    }
    EXPECT_EQ(rt::read8(f.cpu(), kTexts + 0x49), 1u);
    EXPECT_EQ(rt::read8(f.cpu(), kTexts + 0x100 + 0x49), 1u);
    EXPECT_EQ(rt::read8(f.cpu(), kTexts + 0x100 + 0x4A), 2u);
    // Row 2 of a ring that starts at 4 shows position 6, and both the name and the id are asked
    // for that position.
    EXPECT_EQ(calls_to(kNameEntry).at(0).arg(3) & 0xFFFF, 6u);
    const auto strings = calls_to(kSetString);
    ASSERT_EQ(strings.size(), 3u);
    EXPECT_EQ(strings[0].arg(3), kTexts);
    EXPECT_EQ(strings[0].arg(4), 0x8123u);
    EXPECT_EQ(strings[1].arg(3), kTexts + 0x80);
    EXPECT_EQ(strings[1].arg(4), 315u);
    EXPECT_EQ(strings[2].arg(3), kTexts + 0x100);
    EXPECT_EQ(strings[2].arg(4), 304u);
    EXPECT_EQ(calls_to(kIdAt).at(0).arg(3) & 0xFFFF, 6u);
    EXPECT_EQ(calls_to(kCopies).at(0).arg(3), 0x8456u);
    EXPECT_EQ(calls_to(kDigits).at(0).arg(3), 0x80645000u);
    EXPECT_EQ(calls_to(kDigits).at(0).arg(4), 0x87u);
  }
}

TEST_F(TyListRedrawReader, HiddenRowsAndEmptyRowsAreLeftAlone) {
  struct Case {
    u32 owned, row;
    i16 position;
    bool drawn;
  };
  // Rows 0 and 11 are in slots -1 and 10, outside the view. With ten trophies nothing can scroll
  // into them and they are not drawn; with eleven they can come into view and are. A negative
  // position marks an empty row, which is not drawn in a visible slot either.
  const Case cases[] = {{10, 0, 4, false}, {10, 11, 4, false}, {10, 2, 4, true}, {11, 0, 4, true},
                        {11, 11, 4, true}, {20, 2, -1, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.owned * 100 + k.row);
    f.clear_calls();
    owned = k.owned;
    f.set_u16(row(k.row) + 0x26, u16(k.position));
    // Other rows borrow row 2's joint and texts, because the fixture filled in only those.
    f.set_u32(row(k.row) + 0x0C, row_joint(2));
    for (u32 t = 0; t < 3; ++t) f.set_u32(row(k.row) + 0x18 + 4 * t, kTexts + 0x80 * t);
    run(kRedraw, {row(k.row), 1});
    EXPECT_EQ(calls_to(kSetString).size(), k.drawn ? 3u : 0u);
  }
}

// ---- Full refresh ----

struct TyListRefreshReader : ::testing::Test, ListFixture {
  static constexpr u32 kMarker = 0x80690100, kIndicators = 0x806A0000;
  TyListRefreshReader() : ListFixture({kRefresh}) {
    owned = 30;
    ring(12, 0, 30);
    // Row 4 is four places behind the head. This distance is what the refresh takes off the found
    // position to number the ring.
    f.set_u32(kList + 0x278, row(4));  // slot 3
    f.set_u16(kList + 0x298, 10);
    f.set_u8(kList + 0x29B, 1);
    f.set_u8(kList + 0x29C, 0x81);
    f.set_u32(kList + 0x28C, kMarker);
    f.set_u32(kMarker + 0x14, 0x02000000);
    for (u32 i = 0; i < 3; ++i) {
      // The animation object that kSetRate gets is reached from the joint through its words at
      // 0x18, 0x08, 0x08 and 0x64. A different last word per column shows which chain was
      // followed.
      const u32 j = kIndicators + 0x100 * i, d = j + 0x40, m = j + 0x60, t = j + 0x80;
      f.set_u32(kModels + 0x18 + 4 * i, j);
      f.set_u32(j + 0x18, d);
      f.set_u32(d + 0x08, m);
      f.set_u32(m + 0x08, t);
      f.set_u32(t + 0x64, 0x806B0000 + i);
    }
  }
};

// The cursor keeps its trophy through the sort: the id at position 10 is looked up again, and the
// head becomes the found position less four, wrapped at 30. Found 15 gives head 11, and found 2
// gives 28.
TEST_F(TyListRefreshReader, RenumbersFromTheHeadAndTheMarkerFollowsTheLastPosition) {
  struct Case {
    u32 found, head, marker_row;  // marker_row 99: the head's row
  };
  const Case cases[] = {{15, 11, 99}, {28, 24, 5}, {2, 28, 1}, {0, 26, 3}};
  // The marker goes to the row that shows position 29. With head 24 that is row 5, and with head
  // 28 row 1. Head 11 shows 11 to 22 and so not the last position, and the marker goes to the
  // head's y.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.found);
    f.clear_calls();
    answer(*this, kPositionOf, k.found);
    // The refresh stores the found position here, so it must be put back to 10 or the next case
    // would look up another id.
    f.set_u16(kList + 0x298, 10);
    // A y that no row has, so a marker that was not moved would show.
    f.set_f32(kMarker + 0x3C, 77.0f);
    run(kRefresh, {kList, 0x7706});
    EXPECT_EQ(calls_to(kPositionOf).at(0).arg(3) & 0xFFFF, 0x8000u + 30);
    EXPECT_EQ(calls_to(kSortOrder).at(0).arg(3), 1u);
    EXPECT_EQ(calls_to(kSortOrder).at(0).arg(4) & 0xFF, 0x81u);
    EXPECT_EQ(s16(kList + 0x298), i16(k.found));
    u32 p = k.head;
    for (u32 i = 0; i < 12; ++i) {
      EXPECT_EQ(s16(row(i) + 0x26), i16(p)) << i;
      p = p + 1 >= 30 ? 0 : p + 1;
    }
    const auto redraws = calls_to(kRedraw);
    ASSERT_EQ(redraws.size(), 12u);
    for (u32 i = 0; i < 12; ++i) {
      EXPECT_EQ(redraws[i].arg(3), row(i));
      EXPECT_EQ(redraws[i].arg(4) & 0xFF, 6u);
      EXPECT_EQ(calls_to(kIconMarker)[i].arg(3), row(i));
    }
    EXPECT_EQ(f32_at(kMarker + 0x3C), k.marker_row == 99 ? 0.0f : -f32(k.marker_row));
    const auto anims = calls_to(kReqAnim);
    ASSERT_EQ(anims.size(), 3u);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(anims[i].arg(3), kIndicators + 0x100 * i);
      // The selected column's indicator is set to frame 1 and the others to frame 0. The rate of 0
      // keeps them standing there.
      EXPECT_EQ(anims[i].farg(1), i == 1 ? 1.0 : 0.0);
      EXPECT_EQ(calls_to(kSetRate)[i].arg(3), 0x806B0000 + i);
      EXPECT_EQ(calls_to(kSetRate)[i].farg(1), 0.0);
      EXPECT_EQ(calls_to(kAnim)[i].arg(3), kIndicators + 0x100 * i);
    }
  }
}

// ---- Icon and new mark ----

TEST(TyListIconReader, ANewTrophyGetsOneFreshMarkerAtItsRow) {
  for (const u32 fresh : {0u, 1u}) {
    ListFixture l({kIconMarker});
    // Row 2 shows position 2, whose id is 0x8000 + 6. The same id must reach both the icon and the
    // new mark.
    l.ring(5, 0, 3);
    l.f.set_u16(row(2) + 0x26, 2);
    l.f.set_u32(row(2) + 0x14, 0x806C0000);
    l.f.set_u32(row(2) + 0x10, 0x806C1000);
    l.f.set_f32(row(2) + 0x30, -7.75f);
    answer(l, kNewMark, fresh);
    answer(l, kLoadModel, 0x806C2000);
    l.run(kIconMarker, {row(2)});
    EXPECT_EQ(l.calls_to(kPoseIcon).at(0).arg(3), 0x806C0000u);
    EXPECT_EQ(l.calls_to(kPoseIcon).at(0).arg(4) & 0xFFFF, 0x8006u);
    // The old marker is released whether or not a new one follows, so calling this again on a row
    // does not add a second marker.
    EXPECT_EQ(l.calls_to(kUnref).at(0).arg(3), 0x806C1000u);
    EXPECT_EQ(l.calls_to(kNewMark).at(0).arg(3) & 0xFFFF, 0x8006u);
    // A row without a new trophy gets zero in its marker word, so that nothing keeps pointing to
    // the released joint.
    EXPECT_EQ(rt::read32(l.f.cpu(), row(2) + 0x10), fresh ? 0x806C2000u : 0u);
    if (fresh) {
      const StubCall m = l.calls_to(kLoadModel).at(0);
      EXPECT_EQ(m.arg(3), kRootGObj);
      EXPECT_EQ(m.arg(4), 0x803FE8D0u);
      EXPECT_EQ(f32(m.farg(1)), -8.4f);
      EXPECT_EQ(f32(m.farg(2)), -7.75f);
      EXPECT_EQ(m.farg(3), 0.0);
    } else {
      EXPECT_TRUE(l.calls_to(kLoadModel).empty());
    }
  }
}

// ---- Cameras and canvases ----

TEST(TyListCamerasReader, TwoCamerasTheirMasksViewAndScissorThenTheCanvases) {
  struct Case {
    u32 total;
    u16 top, bottom;
  };
  // Below ten trophies the lower edge is 96 + 30 per trophy: 126 for one and 366 for nine. From
  // ten on it is 394, where thirty each would give 396. With none the two edges meet and the
  // scissor has no height.
  const Case cases[] = {{0, 96, 96}, {1, 96, 126}, {9, 96, 366}, {10, 96, 394}, {200, 96, 394}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.total);
    ListFixture l({kCameras});
    l.owned = k.total;
    l.f.set_u8(0x804D784B, 0x85);
    answer(l, kPublicAddress, 0x80680100);
    u32 made = 0;
    l.f.stub(kGObjCreate, [&made](rt::Cpu& c) { c.regs.gpr[3] = 0x80681000 + 0x1000 * made++; });
    u32 cams = 0;
    l.f.stub(kCameraFromDesc, [&cams](rt::Cpu& c) { c.regs.gpr[3] = 0x80684000 + 0x100 * cams++; });
    std::vector<u16> scissor, viewport;
    std::vector<f32> eye, interest;
    // These callees get a pointer in r4, so the stubs copy the values during the call. Read later,
    // that memory might already hold something else.
    const auto halves = [](rt::Cpu& c, std::vector<u16>& out) {
      for (u32 o = 0; o < 8; o += 2) out.push_back(rt::read16(c, c.regs.gpr[4] + o));
    };
    const auto floats = [](rt::Cpu& c, std::vector<f32>& out) {
      for (u32 o = 0; o < 12; o += 4) out.push_back(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + o)));
    };
    l.f.stub(kSetScissor, [&](rt::Cpu& c) { halves(c, scissor); });
    l.f.stub(kSetViewport, [&](rt::Cpu& c) { halves(c, viewport); });
    l.f.stub(kSetEye, [&](rt::Cpu& c) { floats(c, eye); });
    l.f.stub(kSetInterest, [&](rt::Cpu& c) { floats(c, interest); });
    u32 canvases = 0;
    l.f.stub(kCanvas, [&canvases](rt::Cpu& c) { c.regs.gpr[3] = 0x80686000 + canvases++; });
    l.f.call(kCameras);
    EXPECT_EQ(l.calls_to(kPublicAddress).at(0).arg(3), kArchive);
    EXPECT_EQ(l.calls_to(kPublicAddress).at(0).arg(4), 0x803FE5E8u);
    EXPECT_EQ(rt::read32(l.f.cpu(), kInput + 0x00), 0x80681000u);
    EXPECT_EQ(rt::read32(l.f.cpu(), kInput + 0x04), 0x80682000u);
    // The object's mask has 64 bits, with the high word at 0x20 and the low word at 0x24.
    // 0x90100000 stands for links 63, 60 and 52, since bit n of the high word is link 32 + n.
    EXPECT_EQ(rt::read32(l.f.cpu(), 0x80681000 + 0x20), 0x90100000u);
    EXPECT_EQ(rt::read32(l.f.cpu(), 0x80681000 + 0x24), 0u);
    // 0x02100000 stands for links 57 and 52, the ones given to the list's models and to the light.
    // Link 62 of the rows canvas is missing until the intro proc adds it.
    EXPECT_EQ(rt::read32(l.f.cpu(), 0x80682000 + 0x20), 0x02100000u);
    EXPECT_EQ(rt::read32(l.f.cpu(), 0x80682000 + 0x24), 0u);
    // The intro proc's countdown starts here. It counts this byte down and then puts the input
    // proc in its place.
    EXPECT_EQ(l.s8(kInput + 0x16), 26);
    const auto attach = l.calls_to(kAttachObject);
    ASSERT_EQ(attach.size(), 2u);
    EXPECT_EQ(attach[1].arg(3), 0x80682000u);
    EXPECT_EQ(attach[1].arg(4), 0x85u);
    EXPECT_EQ(attach[1].arg(5), 0x80684100u);
    const auto links = l.calls_to(kSetupGXLinkMax);
    EXPECT_EQ(links.at(0).arg(4), kCameraRender);
    EXPECT_EQ(links.at(1).arg(4), kRowsRender);
    EXPECT_EQ(l.calls_to(kSetupProc).at(0).arg(4), kIntroProc);
    EXPECT_EQ(viewport, (std::vector<u16>{118, 560, 78, 412}));
    EXPECT_EQ(scissor, (std::vector<u16>{118, 560, k.top, k.bottom}));
    EXPECT_EQ(interest, (std::vector<f32>{1.1f, -0.24f, 0.0f}));
    EXPECT_EQ(eye, (std::vector<f32>{1.1f, -0.24f, 40.05963134765625f}));
    const auto cv = l.calls_to(kCanvas);
    // The header canvas is made first and on the first camera, the rows canvas second. The stub's
    // rising answers show that the two words at the end are not swapped.
    ASSERT_EQ(cv.size(), 2u);
    EXPECT_EQ((std::vector<u32>(cv[0].r.begin(), cv[0].r.end())),
              (std::vector<u32>{3, 0x80681000, 12, 12, 0, 63, 0, 0}));
    EXPECT_EQ((std::vector<u32>(cv[1].r.begin(), cv[1].r.end())),
              (std::vector<u32>{0, 0x80682000, 11, 11, 0, 62, 0, 0}));
    EXPECT_EQ(rt::read32(l.f.cpu(), kHeaderCanvas), 0x80686000u);
    EXPECT_EQ(rt::read32(l.f.cpu(), kRowsCanvas), 0x80686001u);
  }
}

// ---- Intro countdown and the rows camera ----

TEST(TyListIntroReader, CountsDownThenInstallsTheInputProc) {
  ListFixture l({kIntroProc});
  l.f.set_u32(kModels + 0x00, 0x80660000);
  l.f.set_u32(0x80660000 + 0x28, 0x80661000);
  l.f.set_u8(kList + 0x29B, 2);
  for (u32 i = 0; i < 3; ++i) l.f.set_u32(kModels + 0x18 + 4 * i, 0x806A0000 + 0x100 * i);
  // Only the first indicator gets a chain to an animation object; the other two are left without
  // one.
  l.f.set_u32(0x806A0000 + 0x18, 0x806A0040);
  l.f.set_u32(0x806A0040 + 0x08, 0x806A0060);
  l.f.set_u32(0x806A0060 + 0x08, 0x806A0080);
  l.f.set_u32(0x806A0080 + 0x64, 0x806B0000);
  l.f.set_u32(kInput + 0x00, 0x80673000);
  l.f.set_u8(kInput + 0x16, 26);
  answer(l, kHeaderText, 0x80663000);
  // A start of 26 leaves 1 after 25 calls. The three indicators are set on each of them, which
  // makes 75 requests.
  for (u32 frame = 0; frame < 25; ++frame) l.run(kIntroProc, {0x80679000});
  EXPECT_EQ(l.s8(kInput + 0x16), 1);
  EXPECT_EQ(l.calls_to(kReqAnim).size(), 75u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(l.calls_to(kReqAnim)[i].farg(1), i == 2 ? 1.0 : 0.0);
  // All rates go to the first indicator's animation object, so the intro follows that one chain
  // for each column. The refresh, in contrast, uses each column's own.
  for (const StubCall& c : l.calls_to(kSetRate)) EXPECT_EQ(c.arg(3), 0x806B0000u);
  EXPECT_EQ(l.calls_to(kAnimAll).size(), 25u);
  EXPECT_EQ(l.calls_to(kAnimAll)[0].arg(3), 0x80661000u);
  EXPECT_TRUE(l.calls_to(kHeaderText).empty());
  // Call 26 brings the count to 0 and makes the header text. The input proc must not be there yet.
  l.run(kIntroProc, {0x80679000});
  EXPECT_EQ(l.calls_to(kHeaderText).size(), 1u);
  EXPECT_TRUE(l.calls_to(kSetupProc).empty());
  l.f.clear_calls();
  // Call 27 finds the count at 0. It removes the procs of the object it was called with and sets
  // the input proc on the list's own object.
  l.run(kIntroProc, {0x80679000});
  EXPECT_EQ(l.calls_to(kRemoveAllProcs).at(0).arg(3), 0x80679000u);
  EXPECT_EQ(l.calls_to(kSetupProc).at(0).arg(3), 0x80673000u);
  EXPECT_EQ(l.calls_to(kSetupProc).at(0).arg(4), kInputProc);
  EXPECT_EQ(l.calls_to(kSetupProc).at(0).arg(5), 0u);
  EXPECT_EQ(l.calls_to(kProcStart).at(0).arg(3), 0x80673000u);
}

TEST(TyListRenderReader, TheRowsCameraErasesAndDrawsOnlyWhenCurrent) {
  for (const u32 current : {0u, 1u}) {
    ListFixture l({kRowsRender});
    answer(l, kSetCurrent, current);
    l.f.set_u32(0x80675000 + 0x28, 0x80676000);
    l.run(kRowsRender, {0x80675000, 0x8888});
    EXPECT_EQ(l.calls_to(kSetCurrent).at(0).arg(3), 0x80676000u);
    if (!current) {
      // The refused request is the single call made. Nothing is erased, and kEndCurrent is not
      // called either.
      EXPECT_EQ(l.f.calls().size(), 1u);
      continue;
    }
    std::vector<u32> order;
    for (const StubCall& c : l.f.calls()) order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{kSetCurrent, kEraseColour, kEraseScreen, kDrawLinks, kFogSet, kEndCurrent}));
    const StubCall e = l.calls_to(kEraseColour)[0];
    EXPECT_EQ((std::vector<u32>{e.arg(3) & 0xFF, e.arg(4) & 0xFF, e.arg(5) & 0xFF, e.arg(6) & 0xFF}),
              (std::vector<u32>{0, 0, 0, 255}));
    const StubCall s = l.calls_to(kEraseScreen)[0];
    // The erase gets the camera and the draw below gets the object that holds it. The callback's
    // second argument, 0x8888, turns up in neither.
    EXPECT_EQ((std::vector<u32>{s.arg(3), s.arg(4), s.arg(5), s.arg(6)}),
              (std::vector<u32>{0x80676000, 1, 0, 0}));
    EXPECT_EQ(l.calls_to(kDrawLinks)[0].arg(3), 0x80675000u);
    EXPECT_EQ(l.calls_to(kDrawLinks)[0].arg(4), 7u);
    EXPECT_EQ(l.calls_to(kFogSet)[0].arg(3), 0u);
  }
}

// ---- Step start and one row's frame ----

TEST(TyListStepReader, AStepTakesPitchOverFramesAndTargetsTheNeighbour) {
  struct Case {
    u32 glide, frames, dir;
    i8 kept_glide;
    u8 kept_dir;
  };
  // Only the low bytes of the glide and the direction count: 0x105 starts a glide of 5, and 0x200
  // is direction 0. A glide of 0xFF is -1 and continues the present one, so the old count of 7 and
  // the old direction stay, even though the third case passes 1.
  const Case cases[] = {{9, 4, 1, 9, 1}, {0x105, 6, 0x200, 5, 0}, {0xFF, 3, 1, 7, 0}, {0xFFFFFFFF, 2, 0, 7, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.glide);
    ListFixture l({kStartStep});
    l.ring(7, 0, 20);
    for (u32 i = 0; i < 7; ++i) l.f.set_f32(row(i) + 0x30, 1.5f * f32(i) + 0.25f);
    l.f.set_u8(kList + 0x29E, 7);
    l.f.set_u8(kList + 0x2A1, 0);
    l.f.set_f32(kList + 0x2A8, 3.7f);
    l.run(kStartStep, {kList, k.glide, k.frames, k.dir});
    EXPECT_EQ(l.s8(kList + 0x29E), k.kept_glide);
    EXPECT_EQ(rt::read8(l.f.cpu(), kList + 0x2A1), k.kept_dir);
    EXPECT_EQ(l.s8(kList + 0x29F), i8(k.frames));
    // A step covers one pitch in equal parts: 3.7 over 4 frames is 0.925 per frame.
    EXPECT_EQ(l.f32_at(kList + 0x2A4), 3.7f / f32(k.frames));
    const auto redraws = l.calls_to(kRedraw);
    ASSERT_EQ(redraws.size(), 7u);
    for (u32 i = 0; i < 7; ++i) {
      // The target is the present y of the next row for direction 1 and of the previous row for 0,
      // round the ring: row 6 aims at row 0's place in the first case. kAdvance later snaps the
      // rows to these targets.
      const u32 n = k.kept_dir ? (i + 1) % 7 : (i + 6) % 7;
      EXPECT_EQ(l.f32_at(row(i) + 0x2C), 1.5f * f32(n) + 0.25f) << i;
      EXPECT_EQ(redraws[i].arg(3), row(i));
      // Seven rows have slots -1 to 5, so 8 matches none of them and no row is lit while the list
      // moves.
      EXPECT_EQ(redraws[i].arg(4) & 0xFF, 8u);
    }
  }
}

// A row that would pass its target stops on it, in either direction: 3.5 + 0.75 becomes 4.0, and
// -3.75 - 0.5 becomes -4.0. A step of 999.0 from 100 lands on -2.0, which is how kAdvance snaps a
// row into place.
TEST(TyListMoveRowReader, TheRowStopsAtItsTargetAndCarriesItsJointsAndTheEndMarker) {
  struct Case {
    f32 y, target;
    f64 step;
    f32 after;
    u16 position;
  };
  const Case cases[] = {{1.0f, 4.0f, 0.75, 1.75f, 3},  {3.5f, 4.0f, 0.75, 4.0f, 3},   {-1.0f, -4.0f, -0.5, -1.5f, 19},
                        {-3.75f, -4.0f, -0.5, -4.0f, 19}, {100.0f, -2.0f, 999.0, -2.0f, 3}, {0.0f, 0.0f, 0.0, 0.0f, 19}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.after);
    ListFixture l({kMoveRow});
    l.owned = 20;
    const u32 r = row(3), joint = 0x80690000, marker = 0x80690100, icon = 0x80690200, end = 0x80690300;
    l.f.set_u32(r + 0x0C, joint);
    l.f.set_u32(r + 0x10, marker);
    l.f.set_u32(r + 0x14, icon);
    l.f.set_u32(kList + 0x28C, end);
    // The same unusual y in all four joints shows which of them were moved. The icon's must stay
    // as it is.
    for (const u32 j : {joint, marker, icon, end}) l.f.set_f32(j + 0x3C, -55.0f);
    l.f.set_f32(r + 0x30, k.y);
    l.f.set_f32(r + 0x2C, k.target);
    l.f.set_u16(r + 0x26, k.position);
    l.run(kMoveRow, {r}, {k.step});
    EXPECT_EQ(l.f32_at(r + 0x30), k.after);
    EXPECT_EQ(l.f32_at(joint + 0x3C), k.after);
    EXPECT_EQ(l.f32_at(marker + 0x3C), k.after);
    EXPECT_EQ(l.f32_at(icon + 0x3C), -55.0f);
    // With 20 trophies the row at position 19 is the last one and takes the end marker with it.
    // Other rows leave the marker alone.
    EXPECT_EQ(l.f32_at(end + 0x3C), k.position == 19 ? k.after : -55.0f);
  }
}

// ---- Digits and the model loader ----

TEST(TyListDigitsReader, DigitCodesAndTheEndAddress) {
  ListFixture l({kDigits});
  l.f.set_u32(kTextTable, 0x80640000);
  // 0x4E8 is 4 * 314, the table's entry for text 314. Its characters are two-byte codes, and digit
  // d is the code at offset 2 * d.
  l.f.set_u32(0x80640000 + 0x4E8, 0x80641000);
  for (u32 d = 0; d < 10; ++d) l.f.set_u16(0x80641000 + 2 * d, u16(0x9F30 + d));
  struct Case {
    u32 n;
    std::vector<u16> codes;
  };
  // There are no leading zeros, but zeros inside the number stay: 207 gives the codes for 2, 0 and
  // 7, and 0 itself gives one digit.
  const Case cases[] = {{0, {0x9F30}},          {9, {0x9F39}},          {10, {0x9F31, 0x9F30}},
                        {99, {0x9F39, 0x9F39}}, {100, {0x9F31, 0x9F30, 0x9F30}}, {207, {0x9F32, 0x9F30, 0x9F37}},
                        {999, {0x9F39, 0x9F39, 0x9F39}}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.n);
    // The 0xEE filling shows where writing stops. One zero byte ends the text, and the byte behind
    // it is untouched.
    for (u32 o = 0; o < 8; ++o) l.f.set_u8(0x80642000 + o, 0xEE);
    l.run(kDigits, {0x80642000, k.n});
    for (u32 d = 0; d < k.codes.size(); ++d) EXPECT_EQ(rt::read16(l.f.cpu(), 0x80642000 + 2 * d), k.codes[d]);
    const u32 end = 0x80642000 + 2 * u32(k.codes.size());
    EXPECT_EQ(rt::read8(l.f.cpu(), end), 0u);
    EXPECT_EQ(rt::read8(l.f.cpu(), end + 1), 0xEEu);
    // The return value is the address of the end byte, so after 207 it is six bytes behind the
    // start.
    EXPECT_EQ(l.f.cpu().regs.gpr[3], end);
  }
}

TEST(TyListLoadModelReader, ParentOrOwnObjectAndTheMissingSymbol) {
  {
    ListFixture l({kLoadModel});
    answer(l, kPublicAddress, 0);
    // A symbol that is not found leads to kVozaz and a result of 0, with no joint loaded. Callers
    // therefore get zero for a missing model.
    l.run(kLoadModel, {0, 0x803FE94C}, {1.0, 2.0, 3.0});
    const StubCall v = l.calls_to(kVozaz).at(0);
    EXPECT_EQ((std::vector<u32>{v.arg(3), v.arg(4), v.arg(5)}), (std::vector<u32>{0x803FE8F0, 823, 0x803FE8FC}));
    EXPECT_FALSE(v.float_args());
    EXPECT_EQ(l.f.cpu().regs.gpr[3], 0u);
    EXPECT_TRUE(l.calls_to(kLoadJoint).empty());
  }
  {
    ListFixture l({kLoadModel});
    answer(l, kPublicAddress, 0x80650000);
    answer(l, kLoadJoint, 0x80651000);
    answer(l, kGObjCreate, 0x80652000);
    // This x tells whether the joint was placed. With all three coordinates zero it is left at
    // 9.0, and the -0.0 counts as zero too.
    l.f.set_f32(0x80651000 + 0x38, 9.0f);
    l.run(kLoadModel, {0, 0x803FE92C}, {0.0, 0.0, -0.0});
    EXPECT_EQ(l.calls_to(kPublicAddress).at(0).arg(3), kArchive);
    EXPECT_EQ(l.calls_to(kPublicAddress).at(0).arg(4), 0x803FE92Cu);
    EXPECT_EQ(l.calls_to(kLoadJoint).at(0).arg(3), 0x80650000u);
    EXPECT_EQ(l.f32_at(0x80651000 + 0x38), 9.0f);  // all three zero: no placement
    const StubCall g = l.calls_to(kGObjCreate).at(0);
    // Without a parent the joint gets an object of its own, which is linked and returned. With a
    // parent the joint itself is returned.
    EXPECT_EQ((std::vector<u32>{g.arg(3), g.arg(4), g.arg(5)}), (std::vector<u32>{6, 7, 0}));
    EXPECT_EQ(l.calls_to(kAttachObject).at(0).arg(3), 0x80652000u);
    EXPECT_EQ(l.calls_to(kAttachObject).at(0).arg(5), 0x80651000u);
    EXPECT_EQ(l.calls_to(kSetupGXLink).at(0).arg(5), 57u);
    EXPECT_EQ(l.f.cpu().regs.gpr[3], 0x80652000u);
  }
  {
    ListFixture l({kLoadModel});
    answer(l, kPublicAddress, 0x80650000);
    answer(l, kLoadJoint, 0x80651000);
    l.f.set_u32(0x80651000 + 0x14, 0x02000000);
    // The parent's joint already has two children; the new one is hung last.
    l.f.set_u32(kRootJoint + 0x10, 0x80653000);
    l.f.set_u32(0x80653000 + 0x08, 0x80654000);
    l.f.stub(kAddChild, [](rt::Cpu& c) { rt::write32(c, 0x80654000 + 0x08, c.regs.gpr[4]); });
    // One coordinate other than zero is enough for the joint to be placed, and then all three are
    // written: x becomes 0.0 and y -2.5.
    l.run(kLoadModel, {kRootGObj, 0x803FE94C}, {0.0, -2.5, 0.0});
    EXPECT_EQ(l.calls_to(kAddChild).at(0).arg(3), kRootJoint);
    EXPECT_EQ(l.calls_to(kAddChild).at(0).arg(4), 0x80651000u);
    EXPECT_EQ(l.f32_at(0x80651000 + 0x3C), -2.5f);
    EXPECT_EQ(l.f32_at(0x80651000 + 0x38), 0.0f);
    EXPECT_TRUE(l.calls_to(kMarkDirty).empty());  // the joint keeps its matrix
    EXPECT_TRUE(l.calls_to(kGObjCreate).empty());
    EXPECT_EQ(l.f.cpu().regs.gpr[3], 0x80651000u);
  }
}

// ---- Input proc ----

struct TyListInputReader : ::testing::Test, ListFixture {
  // The stub reads this on each call, so a test can push or release the stick between frames.
  f64 stick_y = 0;
  TyListInputReader() : ListFixture({kInputProc}) {
    // Ten trophies just fill the ten visible slots, so in this set-up the cursor moves and the
    // list does not scroll. Tests of scrolling raise the count.
    owned = 10;
    ring(12, 0, 10);
    f.set_u32(kList + 0x288, 0x80690000);
    // With this flag in the joint's word at 0x14, moving the cursor makes no call to kMarkDirty.
    f.set_u32(0x80690000 + 0x14, 0x02000000);
    answer_float(*this, kStickX, 0.0);
    f.stub(kStickY, [this](rt::Cpu& c) { c.regs.fpr[1] = {stick_y, stick_y}; });
    answer(*this, kHeld, 0);
    answer(*this, kPressed, 0);
    answer(*this, kExitAsked, 0);
    answer(*this, kAdvance, 0);
  }
};

TEST_F(TyListInputReader, AHeldStickMovesOnItsFirstEighthAndEveryFourthFrame) {
  // A frame with the stick at rest prepares the first push: the repeat threshold goes to 6.
  run(kInputProc);  // neutral: threshold 6
  EXPECT_EQ(rt::read8(f.cpu(), kInput + 0x14), 6u);
  stick_y = -1.0;  // down the list
  std::vector<u32> moved;
  for (u32 frame = 1; frame <= 17; ++frame) {
    const i8 before = s8(kInput + 0x0C);
    f.clear_calls();
    run(kInputProc);
    // A changed slot marks a frame with a move. The sound, the cursor row and the redraws must all
    // belong to that same frame.
    if (s8(kInput + 0x0C) != before) {
      moved.push_back(frame);
      ASSERT_EQ(calls_to(kSound).size(), 1u);
      EXPECT_EQ(calls_to(kSound)[0].arg(3), 2u);
      const u32 slot = u32(s8(kInput + 0x0C));
      // Slot s belongs to row s + 1, and the cursor's joint takes that row's y.
      EXPECT_EQ(rt::read32(f.cpu(), kList + 0x278), row(slot + 1));
      EXPECT_EQ(f32_at(0x80690000 + 0x3C), f32_at(row(slot + 1) + 0x30));
      const auto redraws = calls_to(kRedraw);
      ASSERT_EQ(redraws.size(), 12u);
      for (const StubCall& r : redraws) EXPECT_EQ(r.arg(4) & 0xFF, slot);
    } else {
      EXPECT_TRUE(calls_to(kSound).empty());
    }
  }
  // The first push moves at once. The next move comes seven frames later and the following ones
  // four frames apart.
  EXPECT_EQ(moved, (std::vector<u32>{1, 8, 12, 16}));
}

// Slot 9 is the last of the ten visible places. Since ten trophies fit on the screen there is
// nothing to scroll to, so a held stick changes no slot, plays no sound and starts no step.
TEST_F(TyListInputReader, WithAFullScreenTheCursorStopsAtBothEndsSilently) {
  f.set_u8(kInput + 0x0C, 9);
  f.set_u8(kInput + 0x0D, 9);
  f.set_u8(kInput + 0x11, 1);
  stick_y = -1.0;
  for (u32 frame = 0; frame < 8; ++frame) run(kInputProc);
  EXPECT_EQ(s8(kInput + 0x0C), 9);
  EXPECT_TRUE(calls_to(kSound).empty());
  EXPECT_TRUE(calls_to(kStartStep).empty());
  f.set_u8(kInput + 0x0C, 0);
  f.set_u8(kInput + 0x0D, 0);
  stick_y = 1.0;
  for (u32 frame = 0; frame < 8; ++frame) run(kInputProc);
  EXPECT_EQ(s8(kInput + 0x0C), 0);
  EXPECT_TRUE(calls_to(kSound).empty());
}

TEST_F(TyListInputReader, AGlideTakesItsFramesFromTheStepsLeft) {
  owned = 30;
  struct Case {
    i8 length, left, frames;
  };
  // Each case gives the glide's length, the steps left and the frames for the next step; more
  // frames mean a slower row. A nine-row glide takes 3 frames with 8 left, 2 in the middle, and
  // then 3 and 4 for its last two rows, so it speeds up and then slows down.
  const Case cases[] = {{9, 8, 3}, {9, 7, 2}, {9, 5, 2}, {9, 4, 2}, {9, 2, 3}, {9, 1, 4},
                        {6, 5, 3}, {6, 4, 2}, {6, 3, 2}, {6, 1, 3}, {4, 2, 3}, {4, 1, 3},
                        {7, 1, 4}, {7, 4, 2}, {1, 1, 4}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.length) + "/" + std::to_string(k.left));
    f.clear_calls();
    f.set_u8(kList + 0x29D, u8(k.length));
    f.set_u8(kList + 0x29E, u8(k.left));
    f.set_u8(kList + 0x2A0, 0);
    run(kInputProc);
    const auto steps = calls_to(kStartStep);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].arg(3), kList);
    // 0xFF for both the glide and the direction tells kStartStep to continue, so the count and the
    // direction already in the list are kept.
    EXPECT_EQ(steps[0].arg(4) & 0xFF, 0xFFu);
    EXPECT_EQ(i8(steps[0].arg(5)), k.frames);
    EXPECT_EQ(steps[0].arg(6) & 0xFF, 0xFFu);
    // During a glide the stick is not read, so a push cannot interfere with the rows still on
    // their way.
    EXPECT_TRUE(calls_to(kStickY).empty());
  }
}

TEST_F(TyListInputReader, EveryTrophyTotalOnAPathIsItsOwnSite) {
  // Scrolling list, stick down at the bottom slot after a move: steps 1, 5,
  // 10, 11/12 (pages test no total when no page button), 13.
  owned = 30;
  stick_y = -1.0;
  f.set_u8(kInput + 0x0C, 9);
  f.set_u8(kInput + 0x0D, 9);
  f.set_u8(kInput + 0x11, 1);
  f.set_u8(kInput + 0x14, 6);
  run(kInputProc);
  const auto totals = calls_to(kTotal);
  ASSERT_GE(totals.size(), 3u);
  // Return addresses that only rise mean that no site is asked twice and that the calls follow the
  // order of the code.
  for (size_t k = 1; k < totals.size(); ++k) EXPECT_GT(totals[k].lr, totals[k - 1].lr);
  // A forward page to the end asks the total for its test and its length.
  f.clear_calls();
  answer(*this, kHeld, 0x0400);
  ring(12, 25, 30);  // tail shows 6, last visible 5: 5 + 9 < 30, nine rows
  run(kInputProc);
  ASSERT_EQ(calls_to(kStartStep).size(), 1u);
  EXPECT_EQ(calls_to(kStartStep)[0].arg(4) & 0xFF, 9u);
  f.clear_calls();
  ring(12, 14, 30);  // tail shows 25, last visible 24: 24 + 9 >= 30
  run(kInputProc);
  ASSERT_EQ(calls_to(kStartStep).size(), 1u);
  EXPECT_EQ(calls_to(kStartStep)[0].arg(4) & 0xFF, 5u);
  EXPECT_EQ(calls_to(kStartStep)[0].arg(5) & 0xFF, 4u);
  EXPECT_EQ(calls_to(kStartStep)[0].arg(6) & 0xFF, 0u);
  std::set<u32> sites;
  for (const StubCall& c : calls_to(kTotal)) sites.insert(c.lr);
  // As many sites as calls: on this path too, each question about the total has its own place.
  EXPECT_EQ(sites.size(), calls_to(kTotal).size());
}

// The proc is removed and the scene handed over before the list is closed. Only a choice builds
// the next scene. Leaving passes 0 to kClose and plays sound 0, a choice passes 1 and plays sound
// 1. The second case shows that going back works with no trophy at all.
TEST_F(TyListInputReader, ExitBackAndChooseHandOverInOrder) {
  struct Case {
    u32 exit, pressed, total;
    std::vector<u32> order;
    u32 close, sound;
  };
  const Case cases[] = {
      {1, 0, 5, {kSound, kRemoveProc, kHandOver, kClose, kExitDone}, 0, 0},
      {0, 0x0200, 0, {kSound, kRemoveProc, kHandOver, kClose}, 0, 0},
      {0, 0x1000, 5, {kSound, kRemoveProc, kHandOver, kClose, kSceneBuild}, 1, 1},
      {0, 0x0100, 1, {kSound, kRemoveProc, kHandOver, kClose, kSceneBuild}, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.pressed + k.exit);
    f.clear_calls();
    owned = k.total;
    // Leaving sets this byte to 1 and a choice does not touch it, so it has to be cleared before
    // each case.
    f.set_u8(kRunState + 0x04, 0);
    answer(*this, kExitAsked, k.exit);
    answer(*this, kPressed, k.pressed);
    run(kInputProc);
    std::vector<u32> order;
    // Calls outside these six, such as the questions about the total, are left out so that the
    // order compared is that of the hand-over alone.
    for (const StubCall& c : f.calls())
      if (c.target == kSound || c.target == kRemoveProc || c.target == kHandOver || c.target == kClose ||
          c.target == kExitDone || c.target == kSceneBuild)
        order.push_back(c.target);
    EXPECT_EQ(order, k.order);
    EXPECT_EQ(calls_to(kSound).at(0).arg(3), k.sound);
    EXPECT_EQ(calls_to(kRemoveProc).at(0).arg(3), kProc);
    EXPECT_EQ(calls_to(kHandOver).at(0).arg(3), 0u);
    EXPECT_EQ(calls_to(kClose).at(0).arg(3), k.close);
    EXPECT_EQ(rt::read8(f.cpu(), kRunState + 0x04), k.close ? 0u : 1u);
  }
  // No trophy: choose is not taken.
  f.clear_calls();
  owned = 0;
  answer(*this, kExitAsked, 0);
  // Both choose buttons are pressed together. With a total of zero neither has an effect.
  answer(*this, kPressed, 0x1100);
  run(kInputProc);
  EXPECT_TRUE(calls_to(kClose).empty());
  EXPECT_TRUE(calls_to(kSound).empty());
}

TEST_F(TyListInputReader, TheColumnCyclesAndOneTrophyStillChangesIt) {
  owned = 1;
  struct Case {
    u32 pressed;
    f64 stick;
    i8 column;
  };
  // Start at column 0: left, left, left (pressed), then right by stick twice
  // (held: once), neutral, right, right (pressed).
  const Case cases[] = {{0x0001, 0, 2}, {0x0040, 0, 1}, {0x0001, 0, 0}, {0, 1.0, 1}, {0, 1.0, 1},
                        {0, 0, 1},      {0, 1.0, 2},    {0x0020, 0, 0}, {0x0002, 0, 1}, {0, -1.0, 0}};
  for (const Case& k : cases) {
    f.clear_calls();
    answer(*this, kPressed, k.pressed);
    answer_float(*this, kStickX, k.stick);
    run(kInputProc);
    EXPECT_EQ(s8(kList + 0x29B), k.column);
    // A refresh stands for a sort by the new column, and sound 1 must come with it.
    const bool changed = !calls_to(kRefresh).empty();
    if (changed) {
      EXPECT_EQ(calls_to(kRefresh)[0].arg(3), kList);
      EXPECT_EQ(calls_to(kSound).at(0).arg(3), 1u);
    }
  }
  // One trophy: the stick moves no cursor.
  f.clear_calls();
  answer(*this, kPressed, 0);
  answer_float(*this, kStickX, 0.0);
  // The stick is pushed down, but with one trophy the slot stays at 0 and no sound is heard.
  stick_y = -1.0;
  run(kInputProc);
  EXPECT_EQ(s8(kInput + 0x0C), 0);
  EXPECT_TRUE(calls_to(kSound).empty());
}

TEST_F(TyListInputReader, AFirstPushAtAnEdgeScrollsOneRowAtOnce) {
  owned = 30;
  ring(12, 0, 30);
  for (const f64 dir : {-1.0, 1.0}) {
    SCOPED_TRACE(dir);
    f.clear_calls();
    // Pushing down starts at the bottom slot 9 and pushing up at the top slot 0, so in both cases
    // the cursor has nowhere to go and the list has to move.
    const u8 slot = dir < 0 ? 9 : 0;
    f.set_u8(kInput + 0x0C, slot);
    f.set_u8(kInput + 0x0D, slot);
    // Zero here means that no direction was held before. That makes this a first push, which
    // scrolls without the wait tested further down.
    f.set_u8(kInput + 0x11, 0);
    f.set_u8(kInput + 0x0F, 0);
    f.set_u8(kInput + 0x14, 6);
    stick_y = dir;
    run(kInputProc);
    const auto steps = calls_to(kStartStep);
    ASSERT_EQ(steps.size(), 1u);
    // One row in six frames. The direction is 0 for down the list and 1 for up.
    EXPECT_EQ(steps[0].arg(4) & 0xFF, 1u);
    EXPECT_EQ(steps[0].arg(5) & 0xFF, 6u);
    EXPECT_EQ(steps[0].arg(6) & 0xFF, dir < 0 ? 0u : 1u);
    EXPECT_EQ(calls_to(kSetFlags).at(0).arg(3), 0x80690000u);
    EXPECT_EQ(calls_to(kSetFlags).at(0).arg(4), 0x10u);
    const auto redraws = calls_to(kRedraw);
    ASSERT_EQ(redraws.size(), 12u);
    // The ring's slots run from -1 to 10, so 12 matches none and the rows are drawn unlit during
    // the scroll.
    for (const StubCall& r : redraws) EXPECT_EQ(r.arg(4) & 0xFF, 12u);
    EXPECT_EQ(s8(kInput + 0x11), dir < 0 ? 1 : -1);
    EXPECT_EQ(s8(kInput + 0x13), 5);
  }
}

TEST_F(TyListInputReader, PagesGlideNineRowsOrToEitherEnd) {
  owned = 30;
  struct Case {
    u32 held, first, steps, dir;
  };
  // A page forward is nine rows, or as many as remain: first 14 has 24 as its last visible
  // position, and 29 - 24 gives 5. First 19 already shows position 29 there and glides the full
  // nine round the end. A page back looks at the first visible position: first 5 shows 6 and goes
  // six rows, while first 29 shows 0 and goes nine.
  const Case cases[] = {{0x0400, 25, 9, 0}, {0x0400, 14, 5, 0}, {0x0400, 19, 9, 0}, {0x0400, 20, 9, 0},
                        {0x0800, 29, 9, 1}, {0x0800, 5, 6, 1},  {0x0800, 10, 9, 1}, {0x0800, 0, 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.held + k.first);
    f.clear_calls();
    ring(12, k.first, 30);
    answer(*this, kHeld, k.held);
    f.set_u8(kList + 0x29D, 0x55);
    run(kInputProc);
    const auto steps = calls_to(kStartStep);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].arg(3), kList);
    EXPECT_EQ(steps[0].arg(4) & 0xFF, k.steps);
    EXPECT_EQ(steps[0].arg(5) & 0xFF, 4u);
    EXPECT_EQ(steps[0].arg(6) & 0xFF, k.dir);
    EXPECT_EQ(calls_to(kSetFlags).at(0).arg(3), 0x80690000u);
    EXPECT_EQ(calls_to(kSetFlags).at(0).arg(4), 0x10u);
    EXPECT_EQ(rt::read8(f.cpu(), kList + 0x29D), 0u);  // the glide length from the steps set (none here)
  }
  // Ten or fewer: no pages.
  f.clear_calls();
  // With ten trophies all are on the screen, so the held page button from the last case starts
  // nothing.
  owned = 10;
  run(kInputProc);
  EXPECT_TRUE(calls_to(kStartStep).empty());
}

// Here the stick is already held when the cursor reaches the bottom, so the list must not scroll
// straight away as it does on a first push.
TEST_F(TyListInputReader, APushThatContinuesAMoveCountsFiveFramesBeforeScrolling) {
  owned = 30;
  ring(12, 0, 30);
  f.set_u8(kInput + 0x0C, 8);
  f.set_u8(kInput + 0x0D, 8);
  f.set_u8(kInput + 0x14, 6);
  stick_y = -1.0;
  run(kInputProc);  // moves to the bottom slot 9
  EXPECT_EQ(s8(kInput + 0x0C), 9);
  std::vector<u32> counter;
  u32 scrolled_on = 0;
  for (u32 frame = 1; frame <= 14 && scrolled_on == 0; ++frame) {
    f.clear_calls();
    run(kInputProc);
    // The counter at 0x13 is noted each frame, including the one that scrolls, where it still
    // reads 5.
    counter.push_back(rt::read8(f.cpu(), kInput + 0x13));
    if (!calls_to(kStartStep).empty()) scrolled_on = frame;
  }
  // The latch holds for the six frames of the repeat threshold, then is
  // released every frame: the counter runs up to 5 and the next frame scrolls.
  EXPECT_EQ(counter, (std::vector<u32>{0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 5}));
  EXPECT_EQ(scrolled_on, 12u);
}

// ---- Intro proc: the header ----

TEST(TyListIntroReader, TheHeaderPrintsTheTotalWithTwoFloatArguments) {
  ListFixture l({kIntroProc});
  l.owned = 0x1F3;
  l.f.set_u32(kModels + 0x00, 0x80660000);
  l.f.set_u32(0x80660000 + 0x28, 0x80661000);
  l.f.set_u32(kInput + 0x04, 0x80662000);
  // Both mask words hold other values beforehand, so each must really be written: the low word has
  // to become 0.
  l.f.set_u32(0x80662000 + 0x20, 0x11111111);
  l.f.set_u32(0x80662000 + 0x24, 0x22222222);
  answer(l, kHeaderText, 0x80663000);
  l.f.set_u32(kHeaderCanvas, 0x80664000);
  l.f.set_u8(kInput + 0x16, 1);
  // call returns the writes that the proc made. They are needed at the end to check the order of
  // the two mask stores.
  const auto writes = l.f.call(kIntroProc);
  // Compared with the 0x02100000 from the camera set-up, bit 30 is added, which is link 62. From
  // this frame on the rows camera also draws the link of the rows canvas.
  EXPECT_EQ(rt::read32(l.f.cpu(), 0x80662000 + 0x20), 0x42100000u);
  EXPECT_EQ(rt::read32(l.f.cpu(), 0x80662000 + 0x24), 0u);
  EXPECT_EQ(rt::read32(l.f.cpu(), kList + 0x290), 0x80663000u);
  ASSERT_EQ(l.calls_to(kHeaderText).size(), 1u);
  EXPECT_EQ(l.calls_to(kHeaderText)[0].arg(3), 3u);
  EXPECT_EQ(l.calls_to(kHeaderText)[0].arg(4), 0x80664000u);
  const auto prints = l.calls_to(kPrintf);
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].arg(3), 0x80663000u);
  EXPECT_EQ(prints[0].arg(4), 0x804D5A88u);
  // The total, 499 here, is the print's one integer value; 290.0 and 320.0 go in the float
  // registers. As the callee takes a varying argument list, the call must also state that float
  // arguments are present.
  EXPECT_EQ(prints[0].arg(5), 0x1F3u);
  EXPECT_EQ(prints[0].farg(1), 290.0);
  EXPECT_EQ(prints[0].farg(2), 320.0);
  EXPECT_TRUE(prints[0].float_args());
  EXPECT_EQ(l.f32_at(0x80663000 + 0x08), 17.2f);
  EXPECT_EQ(l.f32_at(0x80663000 + 0x24), 0.038f);
  EXPECT_EQ(l.f32_at(0x80663000 + 0x28), 0.029f);
  EXPECT_EQ(rt::read8(l.f.cpu(), 0x80663000 + 0x49), 1u);
  EXPECT_EQ(rt::read8(l.f.cpu(), 0x80663000 + 0x4A), 2u);
  EXPECT_EQ(l.s8(kInput + 0x16), 0);
  EXPECT_TRUE(l.calls_to(kSetupProc).empty());  // the input proc comes on the next call
  // The mask's low word goes first.
  std::vector<u32> order;
  for (const auto& w : writes)
    if (w.addr == 0x80662000 + 0x20 || w.addr == 0x80662000 + 0x24) order.push_back(w.addr);
  EXPECT_EQ(order, (std::vector<u32>{0x80662000 + 0x24, 0x80662000 + 0x20}));
}

}  // namespace
}  // namespace korv::game::ty_list_fixture::reader_test
