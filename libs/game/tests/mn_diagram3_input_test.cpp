// Records screen 3's input handler: which action a mask of several buttons
// takes, the order of the leaving steps, the frame slots of the label
// rebuilds, the cursor's fused placement and unsigned conversion, and the
// inline dirty marking of the cursor joint.
#include <gtest/gtest.h>

#include <string>

#include "mn_diagram3_fixture.h"

namespace korv::game::mn_diagram3_input {
namespace {

using namespace mn_diagram3_fixture;  // NOLINT: the fixture's names

// Size in bytes of the handler's stack frame. The slots checked below, such as 220, 192 and 164,
// are offsets from its bottom, so a wrong size would shift them all.
constexpr u32 kFrame = 320;
constexpr u32 kOwnInput = 0x80600280;  // the handler's own GObj
// Differs from the fixture's own cursor GObj, so a correct address in a call shows that the
// handler read it from the record at +0x74.
constexpr u32 kCursorGObjHere = 0x80600700;
constexpr u32 kCursorJointHere = 0x80619000;
constexpr u32 kJointFile = 0x804D4FD8;

// Replaces kPopulateRankings with a plain stub, so a refresh appears as a single call and its own
// callees do not mix into the recorded order.
struct Diagram3Keys : ::testing::Test, Diagram3Fixture {
  u32 sp = 0;
  Diagram3Keys() {
    f.stub(kPopulateRankings);
    f.set_u32(kRecord + 0x74, kCursorGObjHere);
    f.set_u32(kCursorGObjHere + 0x28, kCursorJointHere);
    fill_labels();
    // r1 is the stack pointer before any press. The handler's frame lies just below it, and its
    // contents can still be read after the handler returns.
    sp = f.cpu().regs.gpr[1];
  }
  // These addresses lie far from kTextBase, so old labels and newly created ones cannot be
  // confused. Leaving and switching screens empty the slots, so loops have to refill them before
  // the next press.
  void fill_labels() {
    for (u32 i = 0; i < 10; ++i) f.set_u32(kRecord + 0x30 + 4 * i, 0x80700000 + 0x10 * i);
  }
  // Clears the call record and rewinds the text allocator, so the i-th label created by a press is
  // at kTextBase + 0xA0 i. The view and the label slots are not reset here. The returned log holds
  // the memory writes in order.
  mem::WriteLog press(u32 buttons) {
    f.clear_calls();
    next_text = kTextBase;
    mask = buttons;
    set_regs({kOwnInput});
    return f.call(kHandleInput);
  }
  // Callees in call order, for checks where the sequence matters and not just the number of calls.
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // The handler's own frame, where its locals lie.
  u32 frame() const { return sp - kFrame; }
};

TEST_F(Diagram3Keys, OneActionPerFrameInTheOrderOfTheTests) {
  enum Action { kLeave, kToScreen2, kToScreen1, kSwitch, kUp, kDown, kNothing };
  // Each of the first four masks also holds buttons of later actions, so a wrong test order would
  // pick another one. The first mask, 0x4E1, could equally go to either screen, switch the owner
  // or move up, but has to leave.
  const struct {
    u32 mask;
    Action action;
  } cases[] = {
      {0x20 | 0x40 | 0x80 | 0x400 | 0x1, kLeave}, {0x40 | 0x80 | 0xC00 | 0x3, kToScreen2},
      {0x80 | 0xC00 | 0x3, kToScreen1},           {0xC00 | 0x3, kSwitch},
      {0x800 | 0x2, kSwitch},                     {0x3, kUp},
      {0x2, kDown},                               {0x10 | 0x4 | 0x8 | 0x100 | 0x200 | 0x1000, kNothing},
      {0, kNothing},
  };
  for (const auto& c : cases) {
    set_view(1, 4, 3);
    fill_labels();
    press(c.mask);
    SCOPED_TRACE(::testing::Message() << std::hex << c.mask);
    EXPECT_EQ(f.calls_to(kMenuSwitch).size(), c.action == kLeave ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kDiagram2Init).size(), c.action == kToScreen2 ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kDiagramInit).size(), c.action == kToScreen1 ? 1u : 0u);
    EXPECT_EQ(byte(kRecord + 6), c.action == kSwitch ? 0u : 1u);
    // The view is reset to cursor row 4 for each case, so moving up gives 3, moving down 5, and
    // every other action leaves 4.
    EXPECT_EQ(byte(kRecord + 1), c.action == kUp ? 3u : c.action == kDown ? 5u : 4u);
    if (c.action == kNothing) {
      EXPECT_EQ(targets(), (std::vector<u32>{kMenuInput}));
    }
  }
}

TEST_F(Diagram3Keys, StoresTheMaskAndClearsTheWordBeforeItEveryFrame) {
  for (const u32 m : {0u, 0x1000u, 0x80000001u}) {
    f.set_u32(kMenuState + 0x08, 0xFFFFFFFF);
    set_view(1, 0, 0);
    // The address filter keeps stores to the menu state alone, and the first two must be the mask
    // at +0x0C and then zero at +0x08. Checking the final memory would not show that order.
    const auto log = press(m);
    EXPECT_EQ(args_of(kMenuInput), (std::vector<u32>{4}));
    std::vector<std::string> state;
    for (const auto& e : log)
      if (e.addr >= kMenuState && e.addr < kMenuState + 0x18) state.push_back(testing::store_texts({e}).at(0));
    ASSERT_GE(state.size(), 2u);
    EXPECT_EQ(state[0], fmt::format("804A04FC: {:08X}", m));
    EXPECT_EQ(state[1], "804A04F8: 00000000");
  }
}

TEST_F(Diagram3Keys, LeavingWithBSavesTheOwnerThenFreesInOrder) {
  // An owner of 0xA5 shows that the byte is saved as it is and not reduced to 0 or 1.
  set_view(0xA5, 2, 1);
  f.set_u32(kRecord + 0x30 + 4 * 3, 0);  // an empty label is skipped
  f.set_u8(kMenuState + 0x11, 0x44);
  f.set_u8(kRules + 13, 0);
  const auto log = press(0x20);
  std::vector<u32> want = {kMenuInput, kSound, kGetGameRules, kClearDetailView, kGObjFree};
  // Nine frees and not ten, because label 3 was set to null above.
  for (u32 i = 0; i < 9; ++i) want.push_back(kFreeText);
  want.push_back(kMenuSwitch);
  EXPECT_EQ(targets(), want);
  EXPECT_EQ(args_of(kSound), (std::vector<u32>{0}));
  EXPECT_EQ(byte(kRules + 13), 0xA5u);
  EXPECT_EQ(byte(kMenuState + 0x11), 0u);
  // The menu byte is cleared before the rules take the owner.
  std::vector<u32> order;
  for (const auto& e : log)
    if (e.addr == kMenuState + 0x11 || e.addr == kRules + 13) order.push_back(e.addr);
  EXPECT_EQ(order, (std::vector<u32>{kMenuState + 0x11, kRules + 13}));
  EXPECT_EQ(args_of(kClearDetailView), (std::vector<u32>{kScreenGObj}));
  EXPECT_EQ(args_of(kGObjFree), (std::vector<u32>{kCursorGObjHere}));
  std::vector<u32> freed;
  for (u32 i = 0; i < 10; ++i)
    if (i != 3) freed.push_back(0x80700000 + 0x10 * i);
  EXPECT_EQ(args_of(kFreeText), freed);
  // Every slot has to be null afterwards, so that no pointer to a freed text stays in the record.
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(word(kRecord + 0x30 + 4 * i), 0u) << i;
  const auto sw = f.calls_to(kMenuSwitch).at(0);
  EXPECT_EQ((std::vector<u32>{sw.arg(3), sw.arg(4), sw.arg(5)}), (std::vector<u32>{28, 0, 3}));
  EXPECT_TRUE(f.calls_to(kPopulateRankings).empty());
}

TEST_F(Diagram3Keys, SwitchingScreensFreesItsOwnGObjLast) {
  // The mask 0xC0 holds both buttons and must go the way of 0x40, which is tested first.
  const struct {
    u32 mask, next;
  } cases[] = {{0x40, kDiagram2Init}, {0x80, kDiagramInit}, {0xC0, kDiagram2Init}};
  for (const auto& c : cases) {
    set_view(0, 2, 1);
    fill_labels();
    // A nonzero marker, so that the expected 0 can only come from the handler saving owner 0.
    f.set_u8(kRules + 13, 0x66);
    f.set_u8(kMenuState + 0x11, 0x44);
    press(c.mask);
    SCOPED_TRACE(c.mask);
    std::vector<u32> want = {kMenuInput, kSound, kGetGameRules, kClearDetailView, kGObjFree};
    for (u32 i = 0; i < 10; ++i) want.push_back(kFreeText);
    want.push_back(kGObjFree);
    want.push_back(c.next);
    EXPECT_EQ(targets(), want);
    EXPECT_EQ(args_of(kSound), (std::vector<u32>{1}));
    EXPECT_EQ(byte(kRules + 13), 0u);
    // Unlike leaving with 0x20, going to another screen keeps this menu byte.
    EXPECT_EQ(byte(kMenuState + 0x11), 0x44u);
    // The cursor object goes first, and the handler's own GObj only after all the labels, right
    // before the next screen starts.
    EXPECT_EQ(args_of(kGObjFree), (std::vector<u32>{kCursorGObjHere, kOwnInput}));
    if (c.next == kDiagramInit) {
      const auto init = f.calls_to(kDiagramInit).at(0);
      EXPECT_EQ(init.arg(3), 0u);
      EXPECT_EQ(init.arg(4), 0u);
    }
  }
}

TEST_F(Diagram3Keys, OwnerSwitchRebuildsLabelsInItsSlotThenTheRanking) {
  // Each kind has its own id with the top bit set, from 0x8000 for kind 0 to 0x9717 for kind 23,
  // so a wrong kind or a sign-extending load shows.
  for (u32 k = 0; k < 24; ++k) f.set_u16(kLabelTextIds + 2 * k, u16(0x8000 + 0x101 * k));
  for (u32 k = 0; k < 24; ++k) f.set_u16(kUnitTextIds + 2 * k, 0xFFFF);
  // Switching to owner 0 shrinks the list from 24 kinds to 21. A first row of 12 would need 12 +
  // 10 = 22 kinds and falls back to 0, while 10 needs 20 and stays. Going the other way, 11 stays
  // valid.
  const struct {
    u32 owner, first, owner_after, first_after;
  } cases[] = {{0x80, 12, 0, 0}, {0xFF, 10, 0, 10}, {0, 11, 1, 11}, {0, 0, 1, 0}};
  for (const auto& c : cases) {
    set_view(c.owner, 7, c.first);
    fill_labels();
    f.set_u8(kRules + 13, 0x5A);
    press(0x800);
    SCOPED_TRACE(::testing::Message() << c.owner << " " << c.first);
    EXPECT_EQ(byte(kRecord + 6), c.owner_after);
    EXPECT_EQ(byte(kRecord + 4), c.first_after);
    EXPECT_EQ(byte(kRecord + 1), 7u);
    EXPECT_EQ(byte(kRules + 13), 0x5Au);  // only leaving saves it
    EXPECT_EQ(args_of(kSound), (std::vector<u32>{1}));
    const auto pos = f.calls_to(kLocalPosition);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0].arg(3), joint_at(8));
    EXPECT_EQ(pos[0].arg(4), 0x803EEC28u);
    EXPECT_EQ(pos[0].arg(5), frame() + 220);
    // The modulo does not wrap in these cases: the largest sums are 10 + 9 = 19 of 21 kinds and 11
    // + 9 = 20 of 24.
    const u32 count = c.owner_after ? 24 : 21;
    const auto ids = f.calls_to(kSetTextId);
    ASSERT_EQ(ids.size(), 10u);
    for (u32 i = 0; i < 10; ++i) {
      const u32 kind = (c.first_after + i) % count;
      EXPECT_EQ(ids[i].arg(3), kTextBase + 0xA0 * i) << i;
      EXPECT_EQ(ids[i].arg(4), 0x8000u + 0x101 * kind) << i;
      EXPECT_EQ(word(kRecord + 0x30 + 4 * i), kTextBase + 0xA0 * i) << i;
    }
    // Old labels freed first; the ranking cleared and refilled last.
    const auto t = targets();
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(std::vector<u32>(t.end() - 2, t.end()), (std::vector<u32>{kClearDetailView, kPopulateRankings}));
    EXPECT_EQ(args_of(kPopulateRankings), (std::vector<u32>{kScreenGObj}));
    EXPECT_EQ(args_of(kClearDetailView), (std::vector<u32>{kScreenGObj}));
    EXPECT_EQ(f.calls_to(kFreeText).size(), 10u);
  }
}

TEST_F(Diagram3Keys, ScrollsRebuildTheLabelsFromTheirOwnSlots) {
  const struct {
    u32 mask, owner, first, slot, first_after;
  } cases[] = {{0x1, 1, 5, 192, 4}, {0x2, 1, 13, 164, 14}, {0x2, 0, 10, 164, 11}, {0x1, 0, 1, 192, 0}};
  for (const auto& c : cases) {
    // The cursor has to stand on the edge row, 0 for up or 9 for down. On any other row the press
    // would move the cursor instead of scrolling.
    set_view(c.owner, c.mask == 0x1 ? 0 : 9, c.first);
    fill_labels();
    press(c.mask);
    SCOPED_TRACE(::testing::Message() << c.mask << " " << c.first);
    EXPECT_EQ(byte(kRecord + 4), c.first_after);
    EXPECT_EQ(args_of(kLocalPosition, 5), (std::vector<u32>{frame() + c.slot}));
    // The conversion slot keeps the last row index, signed form.
    EXPECT_EQ(word(frame() + 264), 0x43300000u);
    // The last row index 9 with its sign bit flipped, the form that the signed bias undoes.
    EXPECT_EQ(word(frame() + 268), 0x80000009u);
    EXPECT_EQ(f.calls_to(kCreateText).size(), 10u);
    EXPECT_TRUE(f.calls_to(kSetMtxDirtySub).empty());  // the cursor stays
  }
}

TEST_F(Diagram3Keys, ConversionsReadTheirOwnBias) {
  // Biases one off in opposite directions: the cursor's unsigned conversion
  // gives the row plus one, the labels' signed one the index minus two.
  f.set_f64(kUnsignedBias, 4503599627370496.0 - 1.0);
  f.set_f64(kSignedBias, 4503601774854144.0 + 2.0);
  set_view(1, 5, 0);
  press(0x1);  // cursor to row 4
  // Row 4 converts to 5 with the unsigned bias one too small, so the cursor lands at 10 - 15 = -5
  // instead of -2.
  EXPECT_EQ(single(kCursorJointHere + 0x3C), 10.0f - 3.0f * 5.0f);
  EXPECT_EQ(word(frame() + 264), 0x43300000u);
  // The unsigned form stores the row as it is, without flipping the sign bit.
  EXPECT_EQ(word(frame() + 268), 4u);
  set_view(1, 0, 3);
  press(0x1);  // scroll
  const auto labels = f.calls_to(kCreateText);
  ASSERT_EQ(labels.size(), 10u);
  // Row markers 3 apart, the position's y 2: y = 3 (i - 2) - 2.
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(labels[i].farg(2), 3.0 * (f64(i) - 2.0) - 2.0) << i;
}

TEST_F(Diagram3Keys, CursorPlacementIsOneFusedMultiplyAdd) {
  // A row step of 1 + 2^-23 from y -3: three steps are inexact.
  const f32 y8 = -3.0f;
  // The step is 1 + 2^-23, and three steps are 3 + 3 * 2^-23, which a single cannot hold. Rounding
  // the product first gives 3 + 4 * 2^-23, so adding -3 leaves 4 * 2^-23; the fused form leaves 3
  // * 2^-23.
  const f32 y9 = -2.0f + 0x1p-23f;
  set_translation(joint_at(8), 0.75f, y8, -6.5f);
  // The 99s would show up in the cursor's x or z if either came from joint 9.
  set_translation(joint_at(9), 99.0f, y9, 99.0f);
  set_view(1, 2, 0);
  press(0x2);  // to row 3
  const f32 step = y9 - y8;
  // Makes sure that these inputs tell the fused form from the unfused one; otherwise the check of
  // y would prove nothing.
  ASSERT_NE(__builtin_fmaf(step, 3.0f, y8), step * 3.0f + y8);
  EXPECT_EQ(single(kCursorJointHere + 0x38), 0.75f);
  EXPECT_EQ(single(kCursorJointHere + 0x3C), __builtin_fmaf(step, 3.0f, y8));
  EXPECT_EQ(single(kCursorJointHere + 0x40), -6.5f);
  // Scrolling: labels at (-step) i + (-pos.y), fused as well.
  f.stub(kLocalPosition, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], 0x3FC00000);      // 1.5
    rt::write32(c, c.regs.gpr[5] + 4, 0xC0400000);  // -3.0
    rt::write32(c, c.regs.gpr[5] + 8, 0x40E00000);  // 7.0
  });
  // Row 9 with more kinds below makes the press scroll, which rebuilds the labels at the new
  // position.
  set_view(1, 9, 4);
  press(0x2);
  const auto labels = f.calls_to(kCreateText);
  ASSERT_EQ(labels.size(), 10u);
  for (u32 i = 0; i < 10; ++i) {
    EXPECT_EQ(labels[i].arg(3), 0u);
    EXPECT_EQ(labels[i].arg(4), 1u);
    EXPECT_EQ(labels[i].farg(1), 1.0) << i;
    // The position's y of -3 enters negated, hence the +3; the step is negated too, so labels run
    // downwards while the row markers run upwards.
    EXPECT_EQ(labels[i].farg(2), f64(__builtin_fmaf(-step, f32(i), 3.0f))) << i;
    EXPECT_EQ(labels[i].farg(3), 7.0) << i;
    EXPECT_EQ(labels[i].farg(4), 0.5) << i;
    EXPECT_EQ(labels[i].farg(5), 0.75) << i;
  }
}

TEST_F(Diagram3Keys, CursorJointIsMarkedDirtyByItsFlags) {
  // The expected rule: bit 0x02000000 prevents marking altogether. Without it, bit 0x40 prevents
  // marking unless 0x00800000 is also set. The count is 3 or 0 because the flags are tested for
  // each of the three coordinates, and the stub leaves them unchanged in between.
  const struct {
    u32 flags, marked;
  } cases[] = {{0, 3},          {0x02000000, 0}, {0x40, 0},          {0x00800040, 3},
               {0x00800000, 3}, {0x02800040, 0}, {0xFDFFFFBF, 3}};
  for (const auto& c : cases) {
    f.set_u32(kCursorJointHere + 0x14, c.flags);
    set_view(0, 3, 0);
    press(0x1);
    EXPECT_EQ(args_of(kSetMtxDirtySub), std::vector<u32>(c.marked, kCursorJointHere)) << std::hex << c.flags;
  }
}

TEST_F(Diagram3Keys, MissingJointsAssertFirstWhereTheyAreRead) {
  struct Stopped {};
  // Throwing ends the handler at the assertion. A stub that returned would let it go on with the
  // null joint.
  f.stub(kAssert, [](rt::Cpu&) { throw Stopped{}; });
  const struct {
    bool row0, row1, cursor;
    u32 mask, line;
  } cases[] = {{true, false, false, 0x1, 1006},  {false, true, false, 0x1, 1006}, {false, false, true, 0x1, 932},
               {true, false, false, 0x2, 1006},  {false, true, false, 0x2, 1006}, {false, false, true, 0x2, 932},
               {true, false, false, 0x400, 1006}};
  for (const auto& c : cases) {
    // All three pointers are written in each round, so exactly one is null and the previous case
    // leaves nothing behind.
    f.set_u32(kRecord + 8 + 4 * 8, c.row0 ? 0 : joint_at(8));
    f.set_u32(kRecord + 8 + 4 * 9, c.row1 ? 0 : joint_at(9));
    f.set_u32(kCursorGObjHere + 0x28, c.cursor ? 0 : kCursorJointHere);
    set_view(1, 4, 0);
    fill_labels();
    SCOPED_TRACE(::testing::Message() << c.row0 << c.row1 << c.cursor << " " << c.mask);
    EXPECT_THROW(press(c.mask), Stopped);
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), kJointFile);
    // The two row markers share one assertion line, 1006, and the cursor joint has its own, 932,
    // so the number shows which kind of joint was found missing.
    EXPECT_EQ(asserts[0].arg(4), c.line);
    EXPECT_EQ(asserts[0].arg(5), 0x804D4FE0u);
  }
}

}  // namespace
}  // namespace korv::game::mn_diagram3_input
