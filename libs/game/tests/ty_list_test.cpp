// The trophy list on the port fixture: the digit codes of a count, the
// model loader and its failure, the one-row step and the ring's rotation at
// both ends of a step, the row snap, the scissor of the rows camera, the
// close by choice and by back, and the input proc's exits, column changes,
// glide schedule and edge scroll.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ty_list_fixture.h"

namespace korv::game::ty_list_fixture::list_test {
namespace {

using testing::StubCall;

// ---- Digit codes ----

struct TyListDigits : ::testing::Test, ListFixture {
  // The routine finds its codes through two pointers: the word at kTextTable leads to kTable, and
  // the word at kTable + 0x4E8 leads to ten halfwords, one for each digit.
  static constexpr u32 kTable = 0x80640000, kCodes = 0x80641000, kOut = 0x80642000;
  TyListDigits() : ListFixture({kDigits}) {
    f.set_u32(kTextTable, kTable);
    f.set_u32(kTable + 0x4E8, kCodes);
    // Digit k gets code 0x8240 + k, so a code read back from the output names its digit directly.
    for (u32 k = 0; k < 10; ++k) f.set_u16(kCodes + 2 * k, u16(0x8240 + k));
    for (u32 k = 0; k < 8; ++k) f.set_u8(kOut + k, 0xEE);
  }
};

TEST_F(TyListDigits, WritesTheCodesWithoutLeadingZerosThenAZeroByte) {
  struct Case {
    u32 n;
    std::vector<u16> codes;
  };
  // The cases cover one, two and three digits, zeros inside and at the end, and 0 itself, which
  // still gives one digit. 255 is the largest count tried, and three codes are the longest output.
  const Case cases[] = {
      {0, {0x8240}}, {5, {0x8245}}, {40, {0x8244, 0x8240}}, {105, {0x8241, 0x8240, 0x8245}},
      {100, {0x8241, 0x8240, 0x8240}}, {255, {0x8242, 0x8245, 0x8245}},
  };
  for (const Case& k : cases) {
    // The buffer is refilled for each case, because a longer number before it would leave codes
    // behind. Eight bytes are enough: three codes take 6, the zero byte is the seventh, and the
    // eighth must still hold 0xEE.
    for (u32 b = 0; b < 8; ++b) f.set_u8(kOut + b, 0xEE);
    run(kDigits, {kOut, k.n});
    for (u32 i = 0; i < k.codes.size(); ++i) EXPECT_EQ(rt::read16(f.cpu(), kOut + 2 * i), k.codes[i]) << k.n;
    // For 105 the three codes fill kOut to kOut + 5, so end is kOut + 6. The same address is
    // expected in r3, which lets a caller go on writing from there.
    const u32 end = kOut + 2 * u32(k.codes.size());
    EXPECT_EQ(rt::read8(f.cpu(), end), 0u) << k.n;
    EXPECT_EQ(rt::read8(f.cpu(), end + 1), 0xEEu) << "one zero byte only";
    EXPECT_EQ(f.cpu().regs.gpr[3], end) << "the result is the zero byte's address";
  }
}

// ---- The model loader ----

struct TyListLoadModel : ::testing::Test, ListFixture {
  static constexpr u32 kDesc = 0x80650000, kJoint = 0x80651000, kGObj = 0x80652000;
  TyListLoadModel() : ListFixture({kLoadModel}) {
    // Each stub returns its own address, so the arguments of the later calls show which result was
    // passed on: the description to the joint loader, and the joint and the GObj to the attach
    // call.
    f.stub(kPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = kDesc; });
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kJoint; });
    f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    // The kind byte has its top bit set, so the attach call's expected 0x83 also proves that it is
    // zero-extended; a signed load would give 0xFFFFFF83.
    f.set_u8(0x804D7849, 0x83);
  }
};

TEST_F(TyListLoadModel, WithoutAParentTheJointGetsItsOwnGObjDrawnOnLink57) {
  // The first argument is the parent GObj, 0 for none, the second is the symbol's address, and the
  // three floats are the place.
  run(kLoadModel, {0, 0x803FE92C}, {0.0, 0.0, 0.0});
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  const auto look = calls_to(kPublicAddress).at(0);
  EXPECT_EQ(look.arg(3), kArchive);
  EXPECT_EQ(look.arg(4), 0x803FE92Cu);
  EXPECT_EQ(calls_to(kLoadJoint).at(0).arg(3), kDesc);
  const auto create = calls_to(kGObjCreate).at(0);
  EXPECT_EQ((std::vector<u32>{create.arg(3), create.arg(4), create.arg(5)}), (std::vector<u32>{6, 7, 0}));
  const auto attach = calls_to(kAttachObject).at(0);
  EXPECT_EQ((std::vector<u32>{attach.arg(3), attach.arg(4), attach.arg(5)}), (std::vector<u32>{kGObj, 0x83, kJoint}));
  const auto link = calls_to(kSetupGXLink).at(0);
  EXPECT_EQ((std::vector<u32>{link.arg(3), link.arg(4), link.arg(5), link.arg(6)}),
            (std::vector<u32>{kGObj, 0x80391070, 57, 0}));
  EXPECT_TRUE(calls_to(kMarkDirty).empty()) << "an all-zero place leaves the joint alone";
  EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x3C), 0u);
}

// One non-zero coordinate is enough to store all three, zeros included. NaN counts as non-zero,
// since it compares unequal to 0, so the second case places the joint as well.
TEST_F(TyListLoadModel, AnyNonZeroCoordinatePlacesAllThreeAndMarksTheMatrixPerStore) {
  const f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    f64 x, y, z;
  };
  for (const Case& k : {Case{0.0, -3.25, 0.0}, Case{0.0, 0.0, nan}, Case{1.5, 0.0, 0.0}}) {
    f.clear_calls();
    // The flags word is cleared for each case, so that the dirty test before each of the three
    // stores starts from a clean joint.
    f.set_u32(kJoint + 0x14, 0);
    run(kLoadModel, {0, 0x803FE94C}, {k.x, k.y, k.z});
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x38), std::bit_cast<u32>(f32(k.x)));
    EXPECT_EQ(rt::read32(f.cpu(), kJoint + 0x40) != 0, k.z != 0.0 || std::isnan(k.z));
    EXPECT_EQ(f32_at(kJoint + 0x3C), f32(k.y));
    EXPECT_EQ(calls_to(kMarkDirty).size(), 3u) << "the stand-in never sets the dirty bit, so each store marks";
  }
}

TEST_F(TyListLoadModel, WithAParentItHangsTheJointAndReturnsTheLastChild) {
  constexpr u32 kParent = 0x80660000, kParentJoint = 0x80661000, kFirst = 0x80662000;
  f.set_u32(kParent + 0x28, kParentJoint);
  f.stub(kAddChild, [](rt::Cpu& c) {
    // The stub builds the child chain that the loader reads afterwards: +0x10 of the parent joint
    // is its first child and +0x08 is a joint's next sibling. kJoint comes second, so returning
    // the first child would give kFirst and fail.
    rt::write32(c, kParentJoint + 0x10, kFirst);
    rt::write32(c, kFirst + 0x08, kJoint);
  });
  run(kLoadModel, {kParent, 0x803FE98C}, {0.0, 2.0, 0.0});
  const auto add = calls_to(kAddChild).at(0);
  EXPECT_EQ(add.arg(3), kParentJoint);
  EXPECT_EQ(add.arg(4), kJoint);
  EXPECT_EQ(f.cpu().regs.gpr[3], kJoint);
  EXPECT_TRUE(calls_to(kGObjCreate).empty());
}

// The stop routine is a stub that returns, so the test also covers what follows it: the loader
// gives back 0 and does not go on to load a joint from the null description.
TEST_F(TyListLoadModel, AMissingSymbolStopsWithLine823) {
  f.stub(kPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  run(kLoadModel, {0, 0x803FE9AC}, {1.0, 0.0, 0.0});
  const auto stop = calls_to(kVozaz).at(0);
  EXPECT_EQ((std::vector<u32>{stop.arg(3), stop.arg(4), stop.arg(5)}), (std::vector<u32>{0x803FE8F0, 823, 0x803FE8FC}));
  // The call passes integers only, so no floating arguments are announced. The intro's printf,
  // which passes two floats, expects the opposite.
  EXPECT_FALSE(stop.float_args());
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(calls_to(kLoadJoint).empty());
}

TEST_F(TyListLoadModel, ANullJointStopsAtTheTranslationAssert) {
  // The assert stub throws this to get out of the guest code, because returning would let the
  // loader go on storing through the null joint. It carries the line number out to the catch
  // block.
  struct Stopped {
    u32 line;
  };
  f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kAssert, [](rt::Cpu& c) {
    EXPECT_EQ(c.regs.gpr[3], 0x804D5A78u);
    EXPECT_EQ(c.regs.gpr[5], 0x804D5A80u);
    throw Stopped{c.regs.gpr[4]};
  });
  try {
    // y must be non-zero here: an all-zero place skips the stores, and the assert in front of them
    // would not be reached.
    run(kLoadModel, {0, 0x803FE94C}, {0.0, 1.0, 0.0});
    ADD_FAILURE() << "no assert";
  } catch (const Stopped& s) {
    EXPECT_EQ(s.line, 932u) << "the first store's accessor";
  }
}

// ---- Steps ----

struct TyListSteps : ::testing::Test, ListFixture {
  // Start and advance run for real, while the routines they call, such as the redraw and the row
  // move, are recorded. The ring has 12 rows, the head shows position 5 of 20, and row i starts
  // with a y of -i.
  TyListSteps() : ListFixture({kStartStep, kAdvance}) {
    ring(12, 5, 20);
    f.set_f32(kList + 0x2A8, 5.5f);
    f.set_u32(kList + 0x288, 0x80670000);
  }
};



// Direction 1 goes towards lower positions, and each row takes the y of the row after it. Row 4
// gets -5, and row 11 wraps to row 0 and gets 0. The step size is the pitch over the frames, 5.5 /
// 4 = 1.375.
TEST_F(TyListSteps, AStepTakesItsTargetsFromTheNeighbourItMovesTowards) {
  run(kStartStep, {kList, 3, 4, 1});
  EXPECT_EQ(s8(kList + 0x29E), 3);
  EXPECT_EQ(rt::read8(f.cpu(), kList + 0x2A1), 1u);
  EXPECT_EQ(s8(kList + 0x29F), 4);
  EXPECT_EQ(f32_at(kList + 0x2A4), 5.5f / 4.0f);
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(f32_at(row(i) + 0x2C), i == 11 ? 0.0f : -f32(i + 1)) << i;
  const auto redraws = calls_to(kRedraw);
  ASSERT_EQ(redraws.size(), 12u);
  for (u32 i = 0; i < 12; ++i) {
    EXPECT_EQ(redraws[i].arg(3), row(i));
    // Slots run from -1 to 10 with 12 rows, so 13 matches no slot and leaves the rows without a
    // highlight during the step.
    EXPECT_EQ(redraws[i].arg(4), 13u) << "no row highlighted";
  }
  // Each direction has its own redraw call: direction 1 returns to offset 4 and direction 0, in
  // the next test, to offset 8. The offsets prove which branch ran.
  EXPECT_EQ(testing::return_offsets(f, kStartStep, kRedraw), std::vector<u32>(12, 4u));
}

TEST_F(TyListSteps, MinusOneKeepsTheGlideAndItsDirection) {
  f.set_u8(kList + 0x29E, 7);
  f.set_u8(kList + 0x2A1, 0);
  // Steps and direction of -1 leave the stored 7 and 0 as they are. This is how the input proc
  // continues a glide row by row without restarting it. The frame count is still taken: 5.5 / 2 =
  // 2.75.
  run(kStartStep, {kList, 0xFFFFFFFF, 0xFFFFFF02, 0xFFFFFFFF});
  EXPECT_EQ(s8(kList + 0x29E), 7);
  EXPECT_EQ(rt::read8(f.cpu(), kList + 0x2A1), 0u);
  EXPECT_EQ(s8(kList + 0x29F), 2) << "the frames' low byte";
  EXPECT_EQ(f32_at(kList + 0x2A4), 2.75f);
  EXPECT_EQ(f32_at(row(0) + 0x2C), -11.0f) << "towards higher positions each row takes its previous row's y";
  EXPECT_EQ(f32_at(row(5) + 0x2C), -4.0f);
  EXPECT_EQ(testing::return_offsets(f, kStartStep, kRedraw), std::vector<u32>(12, 8u));
}

TEST_F(TyListSteps, NoStepRunningTouchesNothing) {
  // 0xFE is -2 as a signed byte: a negative count is treated as no step, just like 0, and comes
  // back as 0xFFFFFFFE.
  for (const u8 frames : {u8(0), u8(0xFE)}) {
    f.clear_calls();
    f.set_u8(kList + 0x29F, frames);
    // The list is put into r4 by hand, because f.call is used for its write log. The log is then
    // searched for stores whose address begins with 804A2, the range that holds both the list and
    // the input record.
    f.cpu().regs.gpr[4] = kList;
    const mem::WriteLog log = f.call(kAdvance);
    EXPECT_TRUE(f.calls().empty());
    for (const std::string& st : testing::store_texts(log)) EXPECT_EQ(st.rfind("804A2", 0), std::string::npos) << st;
    EXPECT_EQ(f.cpu().regs.gpr[3], u32(i32(i8(frames)))) << "sign-extended";
  }
}

TEST_F(TyListSteps, AMidStepFrameMovesEveryRowButTheOneThatWraps) {
  // Three frames are left, so this one returns 2 and completes nothing. The stored step size is
  // positive, and direction 0 passes it on negated, as -1.25.
  f.set_u8(kList + 0x29F, 3);
  f.set_u8(kList + 0x2A1, 0);
  f.set_f32(kList + 0x2A4, 1.25f);
  f.cpu().regs.gpr[4] = kList;
  // r5 asks for the sound. It is set here and there is still none, which ties the sound to the
  // completed step as well as to this argument.
  f.cpu().regs.gpr[5] = 1;
  f.call(kAdvance);
  const auto moves = calls_to(kMoveRow);
  ASSERT_EQ(moves.size(), 11u) << "the head row (slot -1) jumps instead";
  EXPECT_EQ(moves[0].arg(3), row(1));
  EXPECT_EQ(moves[0].farg(1), -1.25);
  EXPECT_EQ(f.cpu().regs.gpr[3], 2u);
  EXPECT_TRUE(calls_to(kSound).empty()) << "sound only when the step completes";
}

// Going back, the last row is reused at the top. It gets the position before the head's: 4 when
// the head shows 5, and 19 when the head shows 0, since positions wrap at the total of 20.
TEST_F(TyListSteps, ACompletedStepTowardsLowerPositionsRotatesTheRingBack) {
  struct Case {
    u16 head_position;
    u16 want_tail;
  };
  for (const Case& k : {Case{5, 4}, Case{0, 19}}) {
    // The ring is rebuilt for each case, because the previous one left its slots, positions, head
    // and tail rotated.
    ring(12, k.head_position, 20);
    f.clear_calls();
    // One frame left makes this the completing frame, and a glide count of 0 means that no further
    // row follows, so the end-of-glide work runs too.
    f.set_u8(kList + 0x29F, 1);
    f.set_u8(kList + 0x2A1, 1);
    f.set_u8(kList + 0x29E, 0);
    f.set_f32(kList + 0x2A4, 1.0f);
    f.set_u8(kInput + 0x0C, 4);
    // 0x03 is not a page button, so the pause byte stays 0. With 0x08 the same ending sets it to
    // 5, as a later test shows.
    f.set_u8(kPadStatus + 2, 0x03);
    f.cpu().regs.gpr[4] = kList;
    f.cpu().regs.gpr[5] = 1;
    f.call(kAdvance);
    // Twenty-four calls are two rounds of the twelve rows. The call at index 12 already carries
    // 999, the snap step, so rounding in the partial steps cannot leave a row beside its target.
    EXPECT_EQ(calls_to(kMoveRow).size(), 24u);
    EXPECT_EQ(calls_to(kMoveRow)[12].farg(1), 999.0);
    for (u32 i = 0; i < 11; ++i) EXPECT_EQ(s8(row(i) + 0x24), i32(i)) << i;
    EXPECT_EQ(s8(row(11) + 0x24), -1) << "the last slot wraps to the hidden top one";
    EXPECT_EQ(u16(s16(row(11) + 0x26)), k.want_tail);
    // The selection moves one link with the ring, from row 1 to row 0, and its position becomes
    // the one the old head showed. The cursor slot itself does not change.
    EXPECT_EQ(rt::read32(f.cpu(), kList + 0x278), row(0)) << "the row that came under the cursor";
    EXPECT_EQ(u16(s16(kList + 0x298)), k.head_position);
    // Head and tail move back by one link as well: the old tail, row 11, becomes the head and row
    // 10 the tail. Later steps depend on these two words agreeing with slots -1 and 10.
    EXPECT_EQ(rt::read32(f.cpu(), kList + 0x270), row(11));
    EXPECT_EQ(rt::read32(f.cpu(), kList + 0x274), row(10));
    const auto redraws = calls_to(kRedraw);
    ASSERT_EQ(redraws.size(), 2u);
    EXPECT_EQ(redraws[0].arg(3), row(0));
    EXPECT_EQ(redraws[0].arg(4), 4u);
    EXPECT_EQ(redraws[1].arg(3), row(0)) << "the glide is over: the selected row is highlighted";
    EXPECT_EQ(redraws[1].arg(4), 0u) << "in its own slot";
    const auto shown = calls_to(kClearFlags).at(0);
    // The object at list + 0x288 is the cursor joint, and flag 0x10 hides it while the list
    // scrolls. Clearing the flag at the end of the glide brings the cursor back.
    EXPECT_EQ(shown.arg(3), 0x80670000u);
    EXPECT_EQ(shown.arg(4), 0x10u);
    EXPECT_EQ(rt::read8(f.cpu(), kList + 0x2A0), 0u) << "no page button held";
    EXPECT_EQ(calls_to(kSound).at(0).arg(3), 2u);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  }
}

// The mirror case reuses the hidden top row at the bottom: the tail showed 5 + 11 = 16, so row 0
// takes 17. Head, tail and selection each move on by one link.
TEST_F(TyListSteps, ACompletedStepTowardsHigherPositionsRotatesTheRingOn) {
  f.set_u8(kList + 0x29F, 1);
  f.set_u8(kList + 0x2A1, 0);
  // Two rows of the glide are left, so completing this one leaves 1. The cursor stays hidden and
  // only the selected row is redrawn, because the next row's step follows.
  f.set_u8(kList + 0x29E, 2);
  f.set_u8(kPadStatus + 2, 0x08);
  f.cpu().regs.gpr[4] = kList;
  // With r5 at 0 the step completes without a sound. The list builder relies on this when it
  // scrolls a new list to its saved cursor slot.
  f.cpu().regs.gpr[5] = 0;
  f.call(kAdvance);
  EXPECT_EQ(s8(row(0) + 0x24), 10) << "the hidden top row wraps to the last slot";
  EXPECT_EQ(s8(row(1) + 0x24), -1);
  EXPECT_EQ(s16(row(0) + 0x26), 17) << "after the tail's position (16)";
  EXPECT_EQ(rt::read32(f.cpu(), kList + 0x278), row(2));
  EXPECT_EQ(s16(kList + 0x298), 7);
  EXPECT_EQ(rt::read32(f.cpu(), kList + 0x270), row(1));
  EXPECT_EQ(rt::read32(f.cpu(), kList + 0x274), row(0));
  EXPECT_EQ(s8(kList + 0x29E), 1);
  EXPECT_TRUE(calls_to(kClearFlags).empty()) << "the glide goes on";
  EXPECT_EQ(calls_to(kRedraw).size(), 1u);
  EXPECT_TRUE(calls_to(kSound).empty());
}

TEST_F(TyListSteps, TheEndOfAGlidePausesInputWhileAPageButtonIsHeld) {
  f.set_u8(kList + 0x29F, 1);
  f.set_u8(kList + 0x2A1, 0);
  // The last row of a glide completes with 0x08 held. The 5 stored at + 0x2A0 is a count of frames
  // that the input proc takes down by one per frame before it reads the stick again.
  f.set_u8(kList + 0x29E, 1);
  f.set_u8(kPadStatus + 2, 0x08);
  f.cpu().regs.gpr[4] = kList;
  f.call(kAdvance);
  EXPECT_EQ(rt::read8(f.cpu(), kList + 0x2A0), 5u);
}

// ---- One row's frame ----

struct TyListMoveRow : ::testing::Test, ListFixture {
  TyListMoveRow() : ListFixture({kMoveRow}) {
    // Twenty trophies make 19 the last position. The first test below uses position 4, so the end
    // marker must stay, and the second uses 19, so it must follow.
    owned = 20;
    f.set_u32(row(3) + 0x0C, row_joint(3));
    f.set_u32(kList + 0x28C, 0x80690000);
  }
};

TEST_F(TyListMoveRow, TheStepStopsAtTheTargetAndSnapsOn999) {
  struct Case {
    f32 y, target;
    f64 step;
    f32 want;
  };
  // A step of 5 from 3 would reach 8 and stops at 7; a step of -3 would reach 0 and stops at 1.
  // With 999 the row lands on its target from wherever it is.
  const Case cases[] = {
      {3.0f, 7.0f, 999.0, 7.0f}, {3.0f, 7.0f, 1.0, 4.0f},  {3.0f, 7.0f, 5.0, 7.0f},
      {3.0f, 1.0f, -1.0, 2.0f},  {3.0f, 1.0f, -3.0, 1.0f}, {-20.0f, 7.0f, 999.0, 7.0f},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_f32(row(3) + 0x30, k.y);
    f.set_f32(row(3) + 0x2C, k.target);
    f.set_u16(row(3) + 0x26, 4);
    run(kMoveRow, {row(3)}, {k.step});
    EXPECT_EQ(f32_at(row(3) + 0x30), k.want) << k.y << " " << k.step;
    EXPECT_EQ(f32_at(row_joint(3) + 0x3C), k.want);
    EXPECT_EQ(f32_at(0x80690000 + 0x3C), 0.0f) << "the end marker stays unless the row shows the last position";
    const auto redraw = calls_to(kRedraw).at(0);
    EXPECT_EQ(redraw.arg(3), row(3));
    // 99 makes the redraw move the texts without touching their colours, so a highlight that was
    // set before the step survives each frame of it.
    EXPECT_EQ(redraw.arg(4), 99u) << "colours left as they are";
    EXPECT_EQ(calls_to(kIconMarker).at(0).arg(3), row(3));
  }
}

TEST_F(TyListMoveRow, TheRowOfTheLastPositionCarriesTheEndMarker) {
  f.set_f32(row(3) + 0x30, 0.0f);
  f.set_f32(row(3) + 0x2C, 9.0f);
  f.set_u16(row(3) + 0x26, 19);
  run(kMoveRow, {row(3)}, {2.5});
  EXPECT_EQ(f32_at(0x80690000 + 0x3C), 2.5f);
  EXPECT_TRUE(calls_to(kAssert).empty());
}

// ---- The rows camera ----

struct TyListCameras : ::testing::Test, ListFixture {
  std::vector<u16> viewport, scissor;
  u32 created = 0;
  TyListCameras() : ListFixture({kCameras}) {
    f.stub(kPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80700000; });
    // Successive GObjs get addresses 0x100 apart: the first camera is 0x80710000 and the rows
    // camera 0x80710100. The counter is reset with each case to keep these numbers valid.
    f.stub(kGObjCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x80710000 + 0x100 * created++; });
    f.stub(kCameraFromDesc, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80720000; });
    f.stub(kCanvas, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80730000 + c.regs.gpr[3]; });
    // The four halfwords are copied while the call is running, so later stores to the same guest
    // memory cannot change what the test compares.
    const auto halves = [](rt::Cpu& c, std::vector<u16>& out) {
      out.clear();
      for (u32 k = 0; k < 4; ++k) out.push_back(rt::read16(c, c.regs.gpr[4] + 2 * k));
    };
    f.stub(kSetViewport, [this, halves](rt::Cpu& c) { halves(c, viewport); });
    f.stub(kSetScissor, [this, halves](rt::Cpu& c) { halves(c, scissor); });
  }
};

TEST_F(TyListCameras, TheScissorBottomFollowsTheOwnedCountUpToTenRows) {
  struct Case {
    u32 owned;
    u16 bottom;
  };
  // The bottom is 96 + 30 per owned trophy: 126 for one and 366 for nine. From ten on it is fixed
  // at 394, not the 396 that the formula would give.
  for (const Case& k : {Case{0, 96}, Case{1, 126}, Case{9, 366}, Case{10, 394}, Case{293, 394}}) {
    owned = k.owned;
    created = 0;
    f.clear_calls();
    f.call(kCameras);
    EXPECT_EQ(viewport, (std::vector<u16>{118, 560, 78, 412}));
    EXPECT_EQ(scissor, (std::vector<u16>{118, 560, 96, k.bottom})) << k.owned;
  }
  EXPECT_EQ(rt::read32(f.cpu(), kInput + 0x00), 0x80710000u);
  EXPECT_EQ(rt::read32(f.cpu(), kInput + 0x04), 0x80710100u);
  // Bit n of the mask stands for link n. The first camera has bits 63, 60 and 52, and the rows
  // camera 57 and 52: the models, the light, and the header canvas on 63. The rows canvas on 62 is
  // absent until the intro adds its bit.
  EXPECT_EQ(rt::read64(f.cpu(), 0x80710000 + 0x20), 0x9010000000000000ull);
  EXPECT_EQ(rt::read64(f.cpu(), 0x80710100 + 0x20), 0x0210000000000000ull);
  EXPECT_EQ(s8(kInput + 0x16), 26);
  const auto proc = calls_to(kSetupProc).at(0);
  EXPECT_EQ((std::vector<u32>{proc.arg(3), proc.arg(4), proc.arg(5)}), (std::vector<u32>{0x80710000, kIntroProc, 0}));
  const auto canvases = calls_to(kCanvas);
  ASSERT_EQ(canvases.size(), 2u);
  EXPECT_EQ(std::vector<u32>(canvases[0].r.begin(), canvases[0].r.end()),
            (std::vector<u32>{3, 0x80710000, 12, 12, 0, 63, 0, 0}));
  EXPECT_EQ(std::vector<u32>(canvases[1].r.begin(), canvases[1].r.end()),
            (std::vector<u32>{0, 0x80710100, 11, 11, 0, 62, 0, 0}));
  EXPECT_EQ(rt::read32(f.cpu(), kHeaderCanvas), 0x80730003u);
  EXPECT_EQ(rt::read32(f.cpu(), kRowsCanvas), 0x80730000u);
  const auto links = calls_to(kSetupGXLinkMax);
  EXPECT_EQ(links.at(0).arg(4), kCameraRender);
  EXPECT_EQ(links.at(1).arg(4), kRowsRender);
}

// Without a description both cameras are skipped, and with them the intro proc that would be
// attached to the first one. The header canvas is still made, with 0 as its GObj.
TEST_F(TyListCameras, WithoutTheCameraDescriptionOnlyTheHeaderCanvasIsMade) {
  f.stub(kPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.call(kCameras);
  EXPECT_TRUE(calls_to(kGObjCreate).empty());
  EXPECT_TRUE(calls_to(kSetupProc).empty());
  const auto canvases = calls_to(kCanvas);
  ASSERT_EQ(canvases.size(), 1u);
  EXPECT_EQ(canvases[0].arg(3), 3u);
  EXPECT_EQ(canvases[0].arg(4), 0u) << "the cleared list word";
}

// ---- Closing ----

struct TyListClose : ::testing::Test, ListFixture {
  static constexpr u32 kPanelGObj = 0x80740000, kLight = 0x80741000, kListGObj = 0x80742000, kRowsCam = 0x80743000;
  TyListClose() : ListFixture({kClose}) {
    // The values to be saved differ from one another (position 7, column 2, order 1, cursor slot
    // 3), so a field stored in the wrong place is noticed.
    f.set_u16(kList + 0x298, 7);
    f.set_u8(kList + 0x29B, 2);
    f.set_u8(kList + 0x29C, 1);
    f.set_u8(kInput + 0x0C, 3);
    f.set_u32(kModels + 0x00, kPanelGObj);
    f.set_u32(kLightBlock, kLight);
    f.set_u32(kInput + 0x00, kListGObj);
    f.set_u32(kInput + 0x04, kRowsCam);
    f.stub(kNewMark, [](rt::Cpu& c) { c.regs.gpr[3] = 0x8000; });
    // The position after sorting, 11, differs from the selected 7, so the saved values show
    // whether the old or the new position was used.
    f.stub(kPositionOf, [](rt::Cpu& c) { c.regs.gpr[3] = 11; });
  }
  std::vector<u32> freed() const {
    std::vector<u32> out;
    for (const StubCall& c : calls_to(kGObjFree)) out.push_back(c.arg(3));
    return out;
  }
};

TEST_F(TyListClose, AChoiceKeepsTheListsSettingsAndFreesEverything) {
  run(kClose, {1});
  EXPECT_EQ(s16(kRunState + 0x254), 7);
  // The fixture's trophy at position p has the id 0x8000 + 3 * p, so position 7 gives 0x8015 and
  // position 11 gives 0x8021.
  EXPECT_EQ(rt::read16(f.cpu(), kRunState + 0x256), 0x8015u);
  EXPECT_EQ((std::vector<i32>{s8(kRunState + 1), s8(kRunState + 2), s8(kRunState + 3)}), (std::vector<i32>{2, 1, 3}));
  EXPECT_EQ(calls_to(kNewMark).at(0).arg(3), 0x8015u) << "the id zero-extended";
  EXPECT_EQ(calls_to(kToggleNew).at(0).arg(3), 0x8015u);
  EXPECT_TRUE(calls_to(kSortOrder).empty());
  // The order matters to the test: root, panel, light, list camera, rows camera. The two cleared
  // words checked below keep later code from using the freed root and panel.
  EXPECT_EQ(freed(), (std::vector<u32>{kRootGObj, kPanelGObj, kLight, kListGObj, kRowsCam}));
  EXPECT_EQ(calls_to(kTextsOff).size(), 1u);
  EXPECT_EQ(calls_to(kRemoveAllProcs).at(0).arg(3), kListGObj);
  EXPECT_EQ(rt::read32(f.cpu(), kList + 0x27C), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kModels + 0x00), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kLightBlock), kLight) << "the light word is left";
}

// The id has to be read before the list is sorted, because position 7 may name another trophy
// afterwards. The close then looks up the new position of that id and saves it, with column, order
// and cursor slot all 0.
TEST_F(TyListClose, GoingBackKeepsTheTrophyInColumnZeroOrderAndFreesNothing) {
  run(kClose, {0});
  const auto sort = calls_to(kSortOrder).at(0);
  EXPECT_EQ((std::vector<u32>{sort.arg(3), sort.arg(4)}), (std::vector<u32>{0, 0}));
  EXPECT_EQ(calls_to(kPositionOf).at(0).arg(3), 0x8015u) << "the trophy that was selected";
  EXPECT_EQ(s16(kList + 0x298), 11);
  EXPECT_EQ(s16(kRunState + 0x254), 11);
  // The saved id is read again at the new position. The fixture does not reorder its ids, so
  // position 11 yields 0x8021 here and shows where the value came from.
  EXPECT_EQ(rt::read16(f.cpu(), kRunState + 0x256), 0x8021u);
  EXPECT_EQ((std::vector<i32>{s8(kRunState + 1), s8(kRunState + 2), s8(kRunState + 3)}), (std::vector<i32>{0, 0, 0}));
  EXPECT_EQ(calls_to(kNewMark).at(0).arg(3), 0x8021u);
  EXPECT_TRUE(freed().empty());
  EXPECT_TRUE(calls_to(kTextsOff).empty());
  EXPECT_EQ(calls_to(kRemoveAllProcs).at(0).arg(3), kListGObj);
  EXPECT_EQ(rt::read32(f.cpu(), kList + 0x27C), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kModels + 0x00), 0u);
}

// With nothing owned there is no id to look up, so the saved position is 0, not the 7 left in the
// list, and no new mark is touched.
TEST_F(TyListClose, WithNoTrophyOnlyTheObjectsAreReleased) {
  owned = 0;
  run(kClose, {1});
  EXPECT_EQ(s16(kRunState + 0x254), 0);
  EXPECT_TRUE(calls_to(kNewMark).empty());
  EXPECT_EQ(freed().size(), 5u);
}

// ---- Input ----

struct TyListInput : ::testing::Test, ListFixture {
  f64 stick_x = 0.0, stick_y = 0.0;
  u32 held = 0;
  std::vector<u32> pressed;  // answers of the newly-pressed polls in turn, then 0
  u32 polls = 0;
  u32 exit_asked = 0;
  TyListInput() : ListFixture({kInputProc}) {
    f.stub(kStickX, [this](rt::Cpu& c) { c.regs.fpr[1] = {stick_x, stick_x}; });
    f.stub(kStickY, [this](rt::Cpu& c) { c.regs.fpr[1] = {stick_y, stick_y}; });
    f.stub(kHeld, [this](rt::Cpu& c) { c.regs.gpr[3] = held; });
    // The answers are handed out in the order of the polls: back, choose, column left, column
    // right. Once the list is used up each further poll gets 0, and polls stays at the number
    // consumed.
    f.stub(kPressed, [this](rt::Cpu& c) { c.regs.gpr[3] = polls < pressed.size() ? pressed[polls++] : 0; });
    f.stub(kExitAsked, [this](rt::Cpu& c) { c.regs.gpr[3] = exit_asked; });
    f.stub(kAdvance, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.set_u32(kList + 0x288, 0x80750000);
    // 6 is the delay before a held direction repeats for the first time, the value that a neutral
    // stick also restores.
    f.set_u8(kInput + 0x14, 6);
  }
  void frame() {
    // Resetting the counter makes every frame see the same presses from the start; the cleared
    // call log means that a check covers just the latest frame.
    polls = 0;
    f.clear_calls();
    run(kInputProc, {0x80760000});
  }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST_F(TyListInput, ExitBackAndChooseCloseTheListInTheirOwnOrder) {
  struct Case {
    const char* what;
    u32 exit;
    std::vector<u32> pressed;
    u32 owned;
    std::vector<u32> tail;  // the calls after the polls
    u32 chosen;
    u8 leave_flag;
    u32 site;  // of the leave sequence's calls
  };
  // Exit and back play sound 0, close with 0 and set the leave flag. Choosing plays sound 1,
  // closes with 1, leaves the flag at 0 and goes on to build the scene. A leading 0 in pressed
  // answers the back poll, so the choice is seen second.
  const Case cases[] = {
      {"exit", 1, {}, 20, {kSound, kRemoveProc, kHandOver, kClose, kExitDone}, 0, 1, 0},
      {"back", 0, {0x0200}, 20, {kSound, kRemoveProc, kHandOver, kClose}, 0, 1, 1},
      {"back, none owned", 0, {0x0200}, 0, {kSound, kRemoveProc, kHandOver, kClose}, 0, 1, 1},
      {"choose a", 0, {0, 0x0100}, 20, {kSound, kRemoveProc, kHandOver, kClose, kSceneBuild}, 1, 0, 2},
      {"choose start", 0, {0, 0x1000}, 3, {kSound, kRemoveProc, kHandOver, kClose, kSceneBuild}, 1, 0, 2},
  };
  for (const Case& k : cases) {
    owned = k.owned;
    exit_asked = k.exit;
    pressed = k.pressed;
    f.set_u8(kRunState + 4, 0);
    frame();
    const std::vector<u32> all = targets();
    ASSERT_GE(all.size(), k.tail.size()) << k.what;
    // Only the end of the call list is compared, since the number of polls before it depends on
    // which exit is taken.
    EXPECT_EQ(std::vector<u32>(all.end() - i32(k.tail.size()), all.end()), k.tail) << k.what;
    EXPECT_EQ(calls_to(kSound).at(0).arg(3), k.chosen) << k.what;
    EXPECT_EQ(calls_to(kRemoveProc).at(0).arg(3), kProc) << "the proc now running";
    EXPECT_EQ(calls_to(kHandOver).at(0).arg(3), 0u);
    EXPECT_EQ(calls_to(kClose).at(0).arg(3), k.chosen) << k.what;
    EXPECT_EQ(rt::read8(f.cpu(), kRunState + 4), k.leave_flag) << k.what;
    // The three exits repeat the same four calls at separate places. The site index (0 exit, 1
    // back, 2 choose) checks that the return address belongs to the exit that was taken.
    for (const u32 callee : {kSound, kRemoveProc, kHandOver, kClose})
      EXPECT_EQ(testing::return_offsets(f, kInputProc, callee), std::vector<u32>{site(kInputProc, callee, k.site)})
          << k.what << ": each exit returns after its own call sites";
  }
}

TEST_F(TyListInput, WithNoTrophyChooseDoesNothing) {
  owned = 0;
  // The choose and column answers are queued but not consumed: with nothing owned the proc stops
  // asking after the back poll, so polls ends at 1.
  pressed = {0, 0x1100, 0x41};
  frame();
  EXPECT_TRUE(calls_to(kClose).empty());
  EXPECT_TRUE(calls_to(kRefresh).empty());
  EXPECT_EQ(polls, 1u) << "only the back button is asked";
}

TEST_F(TyListInput, TheColumnCyclesBothWaysAndAHeldStickChangesItOncePerPush) {
  ring(12, 0, 20);
  f.set_u8(kInput + 0x0C, 2);
  struct Case {
    f64 stick;
    std::vector<u32> pressed;
    u8 from, to;
    bool left;
  };
  // Left counts down through three columns, 0 to 2, 2 to 1 and 1 to 0, and right counts up, 1 to 2
  // and 2 to 0. Either of two button bits or a push of the stick triggers a change.
  const Case cases[] = {
      {0.0, {0, 0, 0x0040}, 0, 2, true},     {0.0, {0, 0, 0x0001}, 2, 1, true}, {0.0, {0, 0, 0, 0x0020}, 2, 0, false},
      {0.0, {0, 0, 0, 0x0002}, 1, 2, false}, {-0.9, {}, 1, 0, true},            {0.9, {}, 2, 0, false},
  };
  for (const Case& k : cases) {
    stick_x = k.stick;
    pressed = k.pressed;
    f.set_u8(kList + 0x29B, k.from);
    // The latch is cleared so that each stick case counts as a new push. A button press with the
    // stick neutral leaves it at 0, and a stick push sets it to 1 or -1.
    f.set_u8(kInput + 0x10, 0);
    frame();
    EXPECT_EQ(s8(kList + 0x29B), k.to) << int(k.from) << " " << k.stick;
    const auto refresh = calls_to(kRefresh).at(0);
    EXPECT_EQ(refresh.arg(3), kList);
    EXPECT_EQ(refresh.arg(4), 2u) << "the cursor slot";
    EXPECT_EQ(calls_to(kSound).at(0).arg(3), 1u);
    EXPECT_EQ(s8(kInput + 0x10), k.stick > 0 ? 1 : k.stick < 0 ? -1 : 0);
    EXPECT_EQ(testing::return_offsets(f, kInputProc, kRefresh),
              std::vector<u32>{site(kInputProc, kRefresh, k.left ? 0 : 1)});
    EXPECT_EQ(testing::return_offsets(f, kInputProc, kSound),
              std::vector<u32>{site(kInputProc, kSound, k.left ? 3 : 4)});
  }
  // The last case left the latch at 1, and the stick is still at 0.9. The frame therefore changes
  // nothing, and the column stays at 0.
  stick_x = 0.9;
  pressed = {};
  frame();
  EXPECT_TRUE(calls_to(kRefresh).empty()) << "the stick still held the same way";
  EXPECT_EQ(s8(kList + 0x29B), 0);
}

TEST_F(TyListInput, AGlideRunsSlowAtBothEnds) {
  ring(12, 0, 20);
  struct Case {
    u8 length, left;
    u32 frames;
  };
  // A glide of nine rows takes 4, 3, five times 2, then 3 and 4 frames, 24 in total. One of four
  // rows takes 4, 3, 3 and 3, and one of two rows 4 and 4, so the schedule depends on the length
  // as well as on the rows left.
  const Case cases[] = {
      {9, 9, 4}, {9, 8, 3}, {9, 7, 2}, {9, 6, 2}, {9, 5, 2}, {9, 4, 2}, {9, 3, 2}, {9, 2, 3}, {9, 1, 4},
      {4, 4, 4}, {4, 3, 3}, {4, 2, 3}, {4, 1, 3}, {2, 2, 4}, {2, 1, 4},
  };
  for (const Case& k : cases) {
    f.set_u8(kList + 0x29D, k.length);
    f.set_u8(kList + 0x29E, k.left);
    frame();
    const auto step = calls_to(kStartStep);
    ASSERT_EQ(step.size(), 1u);
    // Steps and direction are passed as -1, which makes the step start keep the running glide's
    // count and direction; only the frames change from row to row.
    EXPECT_EQ((std::vector<u32>{step[0].arg(3), step[0].arg(4), step[0].arg(5), step[0].arg(6)}),
              (std::vector<u32>{kList, 0xFFFFFFFF, k.frames, 0xFFFFFFFF}))
        << int(k.length) << "/" << int(k.left);
    EXPECT_TRUE(calls_to(kStickX).empty()) << "no input while gliding";
  }
}

TEST_F(TyListInput, ARunningStepOrAPauseHoldsTheInput) {
  ring(12, 0, 20);
  // An answer of 3 means that a step still has frames left, so the proc returns right after the
  // advance. The second half uses a finished step and a pause of 2, which drops to 1 and blocks
  // the stick just the same.
  f.stub(kAdvance, [](rt::Cpu& c) { c.regs.gpr[3] = 3; });
  frame();
  const auto adv = calls_to(kAdvance).at(0);
  EXPECT_EQ((std::vector<u32>{adv.arg(3), adv.arg(4), adv.arg(5)}), (std::vector<u32>{kInput, kList, 1}));
  EXPECT_EQ(f.calls().size(), 2u) << "the total and the step only";
  f.stub(kAdvance, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.set_u8(kList + 0x2A0, 2);
  frame();
  EXPECT_EQ(rt::read8(f.cpu(), kList + 0x2A0), 1u);
  EXPECT_TRUE(calls_to(kStickX).empty());
}

TEST_F(TyListInput, ANeutralStickResetsTheRepeatStateInOrder) {
  ring(12, 0, 20);
  // The six bytes start at 0x85, a value that none of the resets writes. The record begins at
  // 0x804A2D6C, so the expected stores hit offsets 0x0F, 0x12, 0x14, 0x13, 0x11 and 0x10, in that
  // order.
  for (u32 off : {0x0Fu, 0x10u, 0x11u, 0x12u, 0x13u, 0x14u}) f.set_u8(kInput + off, 0x85);
  polls = 0;
  const mem::WriteLog log = f.call(kInputProc);
  std::vector<std::string> input_stores;
  for (const std::string& st : testing::store_texts(log))
    if (st.rfind("804A2D7", 0) == 0 || st.rfind("804A2D80", 0) == 0) input_stores.push_back(st);
  EXPECT_EQ(input_stores, (std::vector<std::string>{"804A2D7B: 00", "804A2D7E: 00", "804A2D80: 06", "804A2D7F: 00",
                                                    "804A2D7D: 00", "804A2D7C: 00"}));
}

TEST_F(TyListInput, TheCursorMovesWithinTheVisibleSlotsAndStopsAtTheEnds) {
  owned = 5;
  ring(7, 0, 5);
  struct Case {
    u32 held;
    i8 from, to;
  };
  // With five trophies the slots 0 to 4 are usable. 0x0004 moves down and 0x0008 up, and at either
  // end the cursor stays, since a list of ten or fewer has nothing to scroll to.
  const Case cases[] = {{0x0004, 0, 1}, {0x0008, 1, 0}, {0x0004, 4, 4}, {0x0008, 0, 0}};
  for (const Case& k : cases) {
    held = k.held;
    f.set_u8(kInput + 0x0C, u8(k.from));
    f.set_u8(kInput + 0x0D, u8(k.from));
    f.set_u8(kInput + 0x0F, 0);
    // The latch and the direction of the last move are cleared, so each case is a first push and
    // moves without waiting for the repeat delay.
    f.set_u8(kInput + 0x11, 0);
    frame();
    EXPECT_EQ(s8(kInput + 0x0C), k.to);
    EXPECT_EQ(rt::read8(f.cpu(), kInput + 0x0F), 1u) << "latched";
    if (k.to == k.from) {
      EXPECT_TRUE(calls_to(kSound).empty()) << "no sound at the ends";
      EXPECT_TRUE(calls_to(kRedraw).empty());
      EXPECT_TRUE(calls_to(kStartStep).empty()) << "no scrolling with 10 or fewer";
      continue;
    }
    // Slot s belongs to row s + 1, because row 0 is the hidden one in slot -1.
    const u32 r = row(u32(k.to) + 1);
    EXPECT_EQ(rt::read32(f.cpu(), kList + 0x278), r);
    EXPECT_EQ(s16(kList + 0x298), s16(r + 0x26));
    EXPECT_EQ(calls_to(kSound).at(0).arg(3), 2u);
    EXPECT_EQ(f32_at(0x80750000 + 0x3C), f32_at(r + 0x30)) << "the cursor joint follows the row";
    const auto redraws = calls_to(kRedraw);
    ASSERT_EQ(redraws.size(), 7u);
    // Each of the seven rows is redrawn with the new slot, which puts the highlight on one row and
    // takes it off the old one in a single pass.
    for (const StubCall& c : redraws) EXPECT_EQ(c.arg(4), u32(k.to));
    EXPECT_EQ(s8(kInput + 0x0D), k.to);
    EXPECT_EQ(s8(kInput + 0x11), k.to > k.from ? 1 : -1);
  }
}

TEST_F(TyListInput, AHeldDirectionRepeatsOnTheEighthFrameThenEveryFourth) {
  // Eight trophies leave slots 0 to 7, enough for the six moves of the held stretch and one more
  // after the release, so the bottom does not interfere.
  owned = 8;
  ring(10, 0, 8);
  held = 0x0004;
  f.set_u8(kInput + 0x0C, 0);
  f.set_u8(kInput + 0x0D, 0);
  std::vector<u32> moved_on;
  for (u32 n = 1; n <= 24; ++n) {
    const i32 before = s8(kInput + 0x0C);
    frame();
    if (s8(kInput + 0x0C) != before) moved_on.push_back(n);
  }
  // The first push moves at once. The next move comes after the first delay of 6, on frame 1 + 6 +
  // 1 = 8, and the later ones after a delay of 3, every fourth frame.
  EXPECT_EQ(moved_on, (std::vector<u32>{1, 8, 12, 16, 20, 24}));
  EXPECT_EQ(s8(kInput + 0x0C), 6);
  held = 0;
  frame();
  EXPECT_EQ(rt::read8(f.cpu(), kInput + 0x14), 6u) << "a neutral stick restores the first delay";
  held = 0x0004;
  frame();
  EXPECT_EQ(s8(kInput + 0x0C), 7) << "and the next push moves at once";
}

TEST_F(TyListInput, AFirstPushAtTheBottomSlotScrollsAtOnce) {
  ring(12, 0, 20);
  held = 0x0004;
  // Slot 9 is the lowest visible one, and the direction of the last move is still 0. The push
  // therefore counts as new and sets the edge counter straight to 5 instead of counting up to it.
  f.set_u8(kInput + 0x0C, 9);
  f.set_u8(kInput + 0x0D, 9);
  frame();
  EXPECT_EQ(s8(kInput + 0x0C), 9);
  EXPECT_EQ(rt::read8(f.cpu(), kInput + 0x13), 5u);
  EXPECT_EQ(rt::read8(f.cpu(), kInput + 0x14), 3u);
  EXPECT_EQ(rt::read8(f.cpu(), kInput + 0x12), 7u) << "the old threshold + 1";
  const auto redraws = calls_to(kRedraw);
  ASSERT_EQ(redraws.size(), 12u);
  // 12 lies beyond the highest slot, 10, so the whole list loses its highlight, and the cursor is
  // hidden with flag 0x10 before the step starts.
  for (const StubCall& c : redraws) EXPECT_EQ(c.arg(4), 12u) << "no row highlighted";
  const auto hide = calls_to(kSetFlags).at(0);
  EXPECT_EQ((std::vector<u32>{hide.arg(3), hide.arg(4)}), (std::vector<u32>{0x80750000, 0x10}));
  const auto step = calls_to(kStartStep).at(0);
  // One row, six frames, direction 0: a single edge scroll is slower than the 2 to 4 frames a row
  // takes in a page glide.
  EXPECT_EQ((std::vector<u32>{step.arg(3), step.arg(4), step.arg(5), step.arg(6)}), (std::vector<u32>{kList, 1, 6, 0}));
}

TEST_F(TyListInput, APushThatContinuesAMoveCountsUpBeforeItScrolls) {
  ring(12, 0, 20);
  held = 0x0008;
  f.set_u8(kInput + 0x0C, 0);
  f.set_u8(kInput + 0x0D, 0);
  // -1 says that the last move already went up. Reaching the top this way must not scroll by
  // accident, so five pushes only raise the counter and the sixth starts the step.
  f.set_u8(kInput + 0x11, u8(-1));
  for (u32 n = 0; n < 5; ++n) {
    // Clearing only the latch makes the held button count as another push. A real neutral frame
    // would also reset the counter and the last direction, and the count would start over.
    f.set_u8(kInput + 0x0F, 0);
    frame();
    EXPECT_EQ(rt::read8(f.cpu(), kInput + 0x13), n + 1);
    EXPECT_TRUE(calls_to(kStartStep).empty());
  }
  f.set_u8(kInput + 0x0F, 0);
  frame();
  const auto step = calls_to(kStartStep).at(0);
  EXPECT_EQ((std::vector<u32>{step.arg(4), step.arg(5), step.arg(6)}), (std::vector<u32>{1, 6, 1}));
}

TEST_F(TyListInput, PagesGlideNineRowsOrToTheEndOfTheList) {
  struct Case {
    u32 button;
    u16 first;  // the head row's position
    u32 steps, dir;
  };
  // A page is nine rows, cut short at the ends of the list. From head 6 the last visible row shows
  // 16, and 3 more steps bring it to 19; from head 5 the first visible row shows 6, and 6 steps
  // bring it to 0. Starting at an end, the page wraps around with a full nine.
  const Case cases[] = {
      {0x0400, 0, 9, 0},   // tail 11, last visible 10
      {0x0400, 6, 3, 0},   // tail 17, last visible 16: 16 + 9 >= 20, 20 - 17
      {0x0400, 9, 9, 0},   // tail position 0 (wrapped): nine rows, on to the start
      {0x0800, 5, 6, 1},   // first visible 6
      {0x0800, 19, 9, 1},  // head shows the last position
      {0x0800, 12, 9, 1},  // first visible 13
  };
  for (const Case& k : cases) {
    ring(12, k.first, 20);
    held = k.button;
    f.set_u8(kList + 0x29E, 0);
    // The real step start stores its count at + 0x29E. The stub does the same, so the glide's
    // length that the proc sets afterwards can be checked against it.
    f.stub(kStartStep, [](rt::Cpu& c) { rt::write8(c, c.regs.gpr[3] + 0x29E, u8(c.regs.gpr[4])); });
    frame();
    const auto step = calls_to(kStartStep).at(0);
    EXPECT_EQ((std::vector<u32>{step.arg(3), step.arg(4), step.arg(5), step.arg(6)}),
              (std::vector<u32>{kList, k.steps, 4, k.dir}))
        << k.button << " " << k.first;
    EXPECT_EQ(s8(kList + 0x29D), i32(k.steps)) << "the glide's length";
    EXPECT_EQ(calls_to(kSetFlags).at(0).arg(4), 0x10u);
  }
}


// ---- Opening and set-up ----

struct TyListOpen : ::testing::Test, ListFixture {
  TyListOpen() : ListFixture({kOpen}) {
    f.stub(kPublicAddress, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80780000; });
    f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80781000; });
    f.stub(kLoadLights, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80782000; });
    // The light's kind byte also has the top bit set, so the 0x84 expected in the attach call
    // shows that it is zero-extended.
    f.set_u8(0x804D784A, 0x84);
  }
};

TEST_F(TyListOpen, ClearsItsRecordsBuildsTheLightAndTheRowsWhenTrophiesAreOwned) {
  // The run with 0 trophies comes second and must show the same light, camera and panel set-up,
  // without the list being cleared or the rows being built.
  for (const u32 n : {20u, 0u}) {
    owned = n;
    f.clear_calls();
    f.call(kOpen);
    std::vector<std::pair<u32, u32>> cleared;
    for (const StubCall& c : calls_to(kMemzero)) cleared.push_back({c.arg(3), c.arg(4)});
    // The order and sizes of the clears are compared too. The list's 684 bytes are 0x2AC, which
    // just covers its pitch, the float at + 0x2A8.
    std::vector<std::pair<u32, u32>> want = {{kInput, 24}, {kLightBlock, 20}};
    if (n != 0) want.push_back({kList, 684});
    EXPECT_EQ(cleared, want) << n;
    EXPECT_EQ(calls_to(kBuildRows).size(), n != 0 ? 1u : 0u);
    const auto look = calls_to(kPublicAddress).at(0);
    EXPECT_EQ((std::vector<u32>{look.arg(3), look.arg(4)}), (std::vector<u32>{kArchive, 0x803FE9F0}));
    const auto create = calls_to(kGObjCreate).at(0);
    EXPECT_EQ((std::vector<u32>{create.arg(3), create.arg(4), create.arg(5)}), (std::vector<u32>{2, 3, 0}));
    EXPECT_EQ(rt::read32(f.cpu(), kLightBlock), 0x80781000u);
    const auto lights = calls_to(kLoadLights).at(0);
    EXPECT_EQ((std::vector<u32>{lights.arg(3), lights.arg(4)}), (std::vector<u32>{0x80780000, 0}));
    const auto attach = calls_to(kAttachObject).at(0);
    EXPECT_EQ((std::vector<u32>{attach.arg(3), attach.arg(4), attach.arg(5)}),
              (std::vector<u32>{0x80781000, 0x84, 0x80782000}));
    const auto link = calls_to(kSetupGXLink).at(0);
    EXPECT_EQ((std::vector<u32>{link.arg(3), link.arg(4), link.arg(5), link.arg(6)}),
              (std::vector<u32>{0x80781000, 0x80391044, 52, 0}));
    EXPECT_EQ(calls_to(kPanel).at(0).arg(3), 0u);
    EXPECT_EQ(f.calls().back().target, kPadRenew);
    EXPECT_TRUE(calls_to(kVozaz).empty());
  }
}

TEST_F(TyListOpen, KeepsItsFourRegistersInItsFrameAndGivesThemBack) {
  auto& regs = f.cpu().regs;
  // r28 to r31 get four different values, so two registers saved in each other's place would be
  // found.
  for (u32 r = 28; r < 32; ++r) regs.gpr[r] = 0x28282828 + 0x01010101 * (r - 28);
  const u32 sp = regs.gpr[1];
  u32 seen_r30 = 0;
  // A look at r30 from inside a callee proves that the register is really in use, holding the
  // list's address, so that finding the old value afterwards means it was restored.
  f.stub(kCameras, [&](rt::Cpu& c) { seen_r30 = c.regs.gpr[30]; });
  f.call(kOpen);
  EXPECT_EQ(seen_r30, kList);
  EXPECT_EQ(rt::read32(f.cpu(), sp + 4), testing::kReturnAddress) << "LR saved in the caller's frame";
  // The frame is 32 bytes: the old stack pointer is at its bottom, the four registers fill its
  // upper 16 bytes, and the return address goes just above it, at sp + 4.
  EXPECT_EQ(rt::read32(f.cpu(), sp - 32), sp) << "back chain";
  for (u32 r = 28; r < 32; ++r) {
    EXPECT_EQ(rt::read32(f.cpu(), sp - 32 + 16 + 4 * (r - 28)), 0x28282828 + 0x01010101 * (r - 28)) << r;
    EXPECT_EQ(regs.gpr[r], 0x28282828 + 0x01010101 * (r - 28)) << r;
  }
  EXPECT_EQ(regs.gpr[1], sp);
}

TEST_F(TyListOpen, AMissingSceneArchiveStopsWithLine1590) {
  // The word at kModels + 0x50 holds the scene archive. With 0 there, the open first reports and
  // then stops; both are stubs that return, so the test can read their arguments.
  f.set_u32(kModels + 0x50, 0);
  f.call(kOpen);
  const auto report = calls_to(kReport).at(0);
  EXPECT_EQ(report.arg(3), 0x803FE9CCu);
  EXPECT_FALSE(report.float_args());
  const auto stop = calls_to(kVozaz).at(0);
  EXPECT_EQ((std::vector<u32>{stop.arg(3), stop.arg(4), stop.arg(5)}), (std::vector<u32>{0x803FE8F0, 1590, 0x804D5A8C}));
  EXPECT_FALSE(stop.float_args());
}

struct TyListBuildRows : ::testing::Test, ListFixture {
  u32 models_made = 0;
  // The y values are recorded from f2 as the models are made, because the end marker and the
  // cursor are checked by the place they were loaded at.
  std::vector<std::pair<u32, f32>> placed;  // (symbol, y) of each model
  TyListBuildRows() : ListFixture({kBuildRows}) {
    f.set_u16(kShownSlot + 0x10, 0x8123);
    f.stub(kPositionOf, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
    f.stub(kLoadModel, [this](rt::Cpu& c) {
      placed.push_back({c.regs.gpr[4], f32(c.regs.fpr[2].ps0)});
      // The first model loaded is the list's root and the later ones are numbered from 1, so row i
      // owns row_joint(i + 1).
      c.regs.gpr[3] = models_made == 0 ? kRootGObj : row_joint(models_made);
      ++models_made;
    });
    f.stub(kNewText, [this](rt::Cpu& c) { c.regs.gpr[3] = kTexts + 0x80 * texts_made++; });
    f.set_f32(kRootJoint + 0x3C, 0.61f);
    f.set_u16(kRunState + 0x254, 0x8004);
    f.set_u8(kRunState + 0x01, 2);
    f.set_u8(kRunState + 0x02, 1);
  }
};

TEST_F(TyListBuildRows, RowsRingPositionsAndPlacesFollowTheOwnedCount) {
  struct Case {
    u32 owned;
    i32 rows;
  };
  // The ring has two rows more than are visible, one hidden at each end, and at most 12: 3 owned
  // give 5 rows, 10 give 12, and 11 or 200 still give 12.
  for (const Case& k : {Case{3, 5}, Case{10, 12}, Case{11, 12}, Case{200, 12}}) {
    owned = k.owned;
    models_made = texts_made = 0;
    placed.clear();
    f.clear_calls();
    f.set_u8(kRunState + 0x03, 0);
    f.call(kBuildRows);
    EXPECT_EQ(s8(kList + 0x29A), k.rows) << k.owned;
    EXPECT_EQ(calls_to(kPositionOf).at(0).arg(3), 0xFFFF8123u) << "the shown trophy's id, sign-extended";
    // The pitch is 5.11 less the root joint's y, here 0.61, which makes about 4.5. It is
    // calculated in single precision to match the stored float exactly.
    const f32 pitch = 5.11f - 0.61f;
    EXPECT_EQ(f32_at(kList + 0x2A8), pitch);
    for (i32 i = 0; i < k.rows; ++i) {
      const u32 r = row(u32(i));
      EXPECT_EQ(rt::read32(f.cpu(), r + 0x00), row(u32(i == 0 ? k.rows - 1 : i - 1)));
      EXPECT_EQ(rt::read32(f.cpu(), r + 0x04), row(u32(i == k.rows - 1 ? 0 : i + 1)));
      EXPECT_EQ(rt::read32(f.cpu(), r + 0x28), u32(i));
      EXPECT_EQ(s8(r + 0x24), i - 1);
      // The shown trophy is at position 2. With 3 owned the five rows show 2, 0, 1, 2, 0, so a
      // short list repeats positions in its hidden rows.
      EXPECT_EQ(s16(r + 0x26), i32((2 + u32(i)) % k.owned)) << "from the shown trophy's position on, wrapping";
      EXPECT_EQ(rt::read32(f.cpu(), r + 0x0C), row_joint(u32(i) + 1));
      // Each row takes three texts in a row, and a text is 0x80 bytes here, so row i starts at
      // text 3 * i.
      EXPECT_EQ(rt::read32(f.cpu(), r + 0x18), kTexts + 0x80 * 3 * u32(i));
    }
    EXPECT_EQ(f32_at(row(0) + 0x30), -pitch);
    // The sum is written in the order in which the rows are placed, one pitch after another from
    // -pitch, so that it rounds the same way.
    EXPECT_EQ(f32_at(row(2) + 0x30), (-pitch + pitch) + pitch);
    // Three models besides the rows: the root first, then, after the rows, the end marker and the
    // cursor.
    ASSERT_EQ(placed.size(), u32(k.rows) + 3);
    EXPECT_EQ(placed.front().first, 0x803FE92Cu);
    EXPECT_EQ(placed[u32(k.rows) + 1], (std::pair<u32, f32>{0x803FE98C, -pitch})) << "the end marker at row 0";
    EXPECT_EQ(placed.back(), (std::pair<u32, f32>{0x803FE9AC, f32_at(row(1) + 0x30)})) << "the cursor at slot 0";
    EXPECT_EQ(rt::read32(f.cpu(), kList + 0x278), row(1));
    EXPECT_EQ(s16(kList + 0x298), i32(3 % k.owned));
    EXPECT_EQ(s8(kList + 0x29B), 2);
    EXPECT_EQ(s8(kList + 0x29C), 1);
    const auto refresh = calls_to(kRefresh).at(0);
    EXPECT_EQ((std::vector<u32>{refresh.arg(3), refresh.arg(4)}), (std::vector<u32>{kList, 0}));
    EXPECT_TRUE(calls_to(kStartStep).empty());
    const auto anims = calls_to(kAttachAnims).at(0);
    EXPECT_EQ(std::vector<u32>(anims.r.begin(), anims.r.begin() + 6),
              (std::vector<u32>{row_joint(1), 0, 0x803FE968, 0, kArchive, 0}));
    const auto text = calls_to(kNewText);
    EXPECT_EQ((std::vector<f64>{text[0].farg(3), text[0].farg(4), text[1].farg(4), text[2].farg(4), text[2].farg(5)}),
              (std::vector<f64>{f64(17.2f), 640.0, 64.0, 192.0, 64.0}));
  }
}

TEST_F(TyListBuildRows, ASavedCursorSlotScrollsTheNewListThatManyTimesSilently) {
  f.set_u8(kRunState + 0x03, 3);
  f.call(kBuildRows);
  const auto starts = calls_to(kStartStep);
  const auto advances = calls_to(kAdvance);
  ASSERT_EQ(starts.size(), 3u);
  ASSERT_EQ(advances.size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    // Each of the three turns starts a step of one frame towards lower positions with 0 further
    // rows and finishes it with a single advance. r5 is 0 there, so no sound is played while the
    // list is being built.
    EXPECT_EQ((std::vector<u32>{starts[i].arg(3), starts[i].arg(4), starts[i].arg(5), starts[i].arg(6)}),
              (std::vector<u32>{kList, 0, 1, 1}));
    EXPECT_EQ((std::vector<u32>{advances[i].arg(3), advances[i].arg(4), advances[i].arg(5)}),
              (std::vector<u32>{kInput, kList, 0}));
  }
  // The cursor is placed at row 4, the row of slot 3, and both the current and the previous slot
  // are set to 3, so the first input frame sees no movement.
  EXPECT_EQ(placed.back(), (std::pair<u32, f32>{0x803FE9AC, f32_at(row(4) + 0x30)}));
  EXPECT_EQ(s8(kInput + 0x0C), 3);
  EXPECT_EQ(s8(kInput + 0x0D), 3);
  EXPECT_EQ(calls_to(kRefresh).at(0).arg(4), 3u);
}

// ---- Display ----

struct TyListRedraw : ::testing::Test, ListFixture {
  static constexpr u32 kTable = 0x80790000;
  TyListRedraw() : ListFixture({kRedraw}) {
    ring(12, 0, 20);
    f.set_u32(kTextTable, kTable);
    // The count's digits go into a buffer found through the text table by row index: row 4 uses
    // the word at 0x4B8 + 16.
    f.set_u32(kTable + 0x4B8 + 4 * 4, 0x80791000);
    for (u32 t = 0; t < 3; ++t) f.set_u32(row(4) + 0x18 + 4 * t, kTexts + 0x80 * t);
    f.set_u32(kWhite, 0xFFFFFFFF);
    f.set_u32(kBlack, 0x000000FF);
    f.set_f32(row_joint(4) + 0x38, 2.0f);
    f.set_f32(kRootJoint + 0x3C, 0.61f);
    f.set_f32(kRootJoint + 0x40, -1.5f);
    f.stub(kNameEntry, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1234; });
    f.stub(kIdAt, [](rt::Cpu& c) { c.regs.gpr[3] = 0x8077; });
    // 0x85 has its top bit set; the digit writer must get it as 133, not as a negative number.
    f.stub(kCopies, [](rt::Cpu& c) { c.regs.gpr[3] = 0x85; });
  }
  std::vector<u32> colours() {
    std::vector<u32> out;
    for (u32 t = 0; t < 3; ++t) out.push_back(rt::read32(f.cpu(), kTexts + 0x80 * t + 0x30));
    return out;
  }
};

TEST_F(TyListRedraw, TheSelectedSlotIsBlackTheOthersWhiteAnd99LeavesThem) {
  struct Case {
    u32 h;
    u32 want;
  };
  // Row 4 sits in slot 3, so 3 selects it, and so does 0xFFFFFF03, since the low byte decides. 13
  // matches no slot and gives white, and 99 must leave the colour written just before the call.
  for (const Case& k : {Case{3, 0x000000FF}, Case{0xFFFFFF03, 0x000000FF}, Case{13, 0xFFFFFFFF}, Case{99, 0xABCDEF01}}) {
    for (u32 t = 0; t < 3; ++t) f.set_u32(kTexts + 0x80 * t + 0x30, 0xABCDEF01);
    f.clear_calls();
    run(kRedraw, {row(4), k.h});
    EXPECT_EQ(colours(), std::vector<u32>(3, k.want)) << k.h;
    EXPECT_EQ(calls_to(kSetString).size(), 3u);
  }
}

TEST_F(TyListRedraw, TextsArePlacedFromTheRowAndTheRootAndFilled) {
  run(kRedraw, {row(4), 3});
  // Row 4 has a y of -4, so the texts stand at x = 2 - 6.5 = -4.5 and y = 4 - 0.61 - 0.41 = 2.98.
  // The brackets keep the order of the single-precision steps, as the comparison is exact.
  const f32 x0 = 2.0f - 6.5f;
  const f32 y0 = (-(-4.0f) - 0.61f) - 0.41f;
  const u32 name = kTexts, label = kTexts + 0x80, count = kTexts + 0x100;
  EXPECT_EQ((std::vector<f32>{f32_at(name), f32_at(name + 4), f32_at(name + 8), f32_at(name + 0x24), f32_at(name + 0x28)}),
            (std::vector<f32>{x0, y0, -1.5f, 0.028f, 0.029f}));
  EXPECT_EQ(f32_at(label), x0 + 14.7f);
  EXPECT_EQ(f32_at(count), x0 + 10.5f);
  EXPECT_EQ(f32_at(count + 0x24), 0.038f);
  EXPECT_EQ(rt::read8(f.cpu(), name + 0x49), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), count + 0x4A), 2u);
  EXPECT_EQ(calls_to(kNameEntry).at(0).arg(3), 4u);
  EXPECT_EQ(calls_to(kIdAt).at(0).arg(3), 4u);
  EXPECT_EQ(calls_to(kCopies).at(0).arg(3), 0x8077u);
  const auto digits = calls_to(kDigits).at(0);
  EXPECT_EQ((std::vector<u32>{digits.arg(3), digits.arg(4)}), (std::vector<u32>{0x80791000, 0x85}));
  std::vector<std::pair<u32, u32>> strings;
  for (const StubCall& c : calls_to(kSetString)) strings.push_back({c.arg(3), c.arg(4)});
  EXPECT_EQ(strings, (std::vector<std::pair<u32, u32>>{{name, 0x1234}, {label, 315}, {count, 306}}));
}

TEST_F(TyListRedraw, HiddenRowsAndEmptyRowsAreLeftAlone) {
  struct Case {
    u32 owned;
    u32 r;
    u16 position;
    bool drawn;
  };
  // The hidden rows, 0 and 11, are drawn only when the list can scroll: with 20 owned they are,
  // with 8 they are not. A position of 0xFFFF is -1 and marks a row with nothing to show.
  for (const Case& k : {Case{20, 0, 0, true}, Case{20, 11, 11, true}, Case{8, 0, 0, false}, Case{8, 11, 3, false},
                        Case{8, 5, 5, true}, Case{20, 5, 0xFFFF, false}}) {
    for (u32 t = 0; t < 3; ++t) f.set_u32(row(k.r) + 0x18 + 4 * t, kTexts + 0x1000 + 0x200 * k.r + 0x80 * t);
    owned = k.owned;
    f.set_u8(kList + 0x29A, 12);
    f.set_u16(row(k.r) + 0x26, k.position);
    f.clear_calls();
    run(kRedraw, {row(k.r), 99});
    EXPECT_EQ(!calls_to(kSetString).empty(), k.drawn) << k.owned << " row " << k.r;
  }
}

TEST(TyListIntro, CountsDownThenMakesTheHeaderThenHandsOverToInput) {
  ListFixture g({kIntroProc});
  // The counter starts at 26: 25 calls only run the animations, the 26th makes the header, and the
  // 27th replaces this proc with the input proc.
  g.f.set_u8(kInput + 0x16, 26);
  g.f.set_u32(kInput + 0x00, 0x807A0000);
  g.f.set_u32(kInput + 0x04, 0x807B0000);
  rt::write64(g.f.cpu(), 0x807B0000 + 0x20, 0x0210000000000000ull);
  g.f.stub(kHeaderText, [](rt::Cpu& c) { c.regs.gpr[3] = 0x807C0000; });
  // The three sort indicators, each with its texture animation chain.
  for (u32 i = 0; i < 3; ++i) {
    const u32 j = 0x807E0000 + 0x100 * i;
    g.f.set_u32(kModels + 0x18 + 4 * i, j);
    // The animation is reached in four hops from the indicator's joint, through + 0x18, + 0x08, +
    // 0x08 and + 0x64. The last word is different for each indicator.
    g.f.set_u32(j + 0x18, j + 0x40);
    g.f.set_u32(j + 0x48, j + 0x60);
    g.f.set_u32(j + 0x68, j + 0x80);
    g.f.set_u32(j + 0x80 + 0x64, 0x807F0000 + i);
  }
  g.f.set_u32(kModels + 0x00, 0x807E1000);
  g.f.set_u32(0x807E1000 + 0x28, 0x807E2000);
  g.f.set_u8(kList + 0x29B, 1);
  for (u32 i = 0; i < 25; ++i) g.run(kIntroProc, {0x807D0000});
  EXPECT_EQ(g.calls_to(kAnimAll).size(), 25u);
  const auto req = g.calls_to(kReqAnim);
  ASSERT_EQ(req.size(), 75u);
  EXPECT_EQ((std::vector<f64>{req[0].farg(1), req[1].farg(1), req[2].farg(1)}), (std::vector<f64>{0.0, 1.0, 0.0}))
      << "the sort column's indicator at its end";
  EXPECT_EQ(req[2].arg(3), 0x807E0200u);
  for (const StubCall& c : g.calls_to(kSetRate)) EXPECT_EQ(c.arg(3), 0x807F0000u) << "always the first indicator's";
  EXPECT_EQ(g.calls_to(kAnimAll).at(0).arg(3), 0x807E2000u);
  EXPECT_TRUE(g.calls_to(kHeaderText).empty());
  g.run(kIntroProc, {0x807D0000});
  // The rows camera's mask goes from 0x0210... to 0x4210..., which adds bit 62, the link of the
  // rows canvas. The row texts therefore appear only when the intro is over.
  EXPECT_EQ(rt::read64(g.f.cpu(), 0x807B0000 + 0x20), 0x4210000000000000ull);
  const auto printf_call = g.calls_to(kPrintf).at(0);
  EXPECT_EQ((std::vector<u32>{printf_call.arg(3), printf_call.arg(4), printf_call.arg(5)}),
            (std::vector<u32>{0x807C0000, 0x804D5A88, 20}));
  EXPECT_EQ((std::vector<f64>{printf_call.farg(1), printf_call.farg(2)}), (std::vector<f64>{290.0, 320.0}));
  EXPECT_TRUE(printf_call.float_args());
  EXPECT_EQ(rt::read32(g.f.cpu(), kList + 0x290), 0x807C0000u);
  EXPECT_TRUE(g.calls_to(kSetupProc).empty());
  g.run(kIntroProc, {0x807D0000});
  EXPECT_EQ(g.calls_to(kRemoveAllProcs).at(0).arg(3), 0x807D0000u);
  const auto proc = g.calls_to(kSetupProc).at(0);
  EXPECT_EQ((std::vector<u32>{proc.arg(3), proc.arg(4), proc.arg(5)}), (std::vector<u32>{0x807A0000, kInputProc, 0}));
}


struct TyListRefresh : ::testing::Test, ListFixture {
  static constexpr u32 kEndMarker = 0x807F8000;
  TyListRefresh() : ListFixture({kRefresh}) {
    for (u32 i = 0; i < 3; ++i) {
      const u32 j = 0x807E0000 + 0x100 * i;
      f.set_u32(kModels + 0x18 + 4 * i, j);
      f.set_u32(j + 0x18, j + 0x40);
      f.set_u32(j + 0x48, j + 0x60);
      f.set_u32(j + 0x68, j + 0x80);
      f.set_u32(j + 0x80 + 0x64, 0x807F0000 + i);
    }
    f.set_u32(kList + 0x28C, kEndMarker);
  }
};

TEST_F(TyListRefresh, RenumbersFromTheHeadAndPutsTheEndMarkerOnTheLastPosition) {
  struct Case {
    u32 owned;
    u32 rows;
    u16 new_position;  // the selected trophy's position in the new order
    i8 selected_slot;
    f32 want_marker;
    std::vector<i16> positions;  // rows from the head on
  };
  // The head's position is the selected one less its slot less 1, wrapped into the list: 1 - 2 - 1
  // = -2 becomes 3 with 5 owned, and 8 - 0 - 1 = 7 with 20. The last case starts at 14, so row 5
  // shows 19 and its y of -5 goes to the marker.
  const Case cases[] = {
      // 5 owned, the selected row (slot 2) shows position 1: the head shows 3 (wrapped); the
      // first visible row shows the last position and carries the marker.
      {5, 7, 1, 2, -1.0f, {3, 4, 0, 1, 2, 3, 4}},
      // 20 owned: the head shows 8 - 1 = 7; no visible row shows 19, so the marker stays at the head's y.
      {20, 12, 8, 0, 0.0f, {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
      // 20 owned near the end: the visible row with 19 carries the marker.
      {20, 12, 15, 0, -5.0f, {14, 15, 16, 17, 18, 19, 0, 1, 2, 3, 4, 5}},
  };
  for (const Case& k : cases) {
    owned = k.owned;
    ring(k.rows, 0, k.owned);
    // The slot that counts is the selected row's own. The second argument, 2 in each case, only
    // picks the highlight: using it in the second case would put 5 at the head instead of 7.
    f.set_u32(kList + 0x278, row(u32(k.selected_slot) + 1));
    f.set_u16(kList + 0x298, 6);
    f.set_u8(kList + 0x29B, 1);
    f.set_u8(kList + 0x29C, u8(-1));
    // 99 is no row's y, so the marker must have been stored even in the case where it ends at the
    // head's 0.
    f.set_f32(kEndMarker + 0x3C, 99.0f);
    const u16 pos = k.new_position;
    // The upper half is filled with ones to show that only the low 16 bits of the answer are kept
    // as the position.
    f.stub(kPositionOf, [pos](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFF0000u | pos; });
    f.clear_calls();
    run(kRefresh, {kList, 0xFFFFFF02});
    const auto sort = calls_to(kSortOrder).at(0);
    EXPECT_EQ((std::vector<u32>{sort.arg(3), sort.arg(4)}), (std::vector<u32>{1, 0xFFFFFFFF})) << "signed bytes";
    EXPECT_EQ(calls_to(kPositionOf).at(0).arg(3), 0x8012u) << "the id at the old position";
    EXPECT_EQ(u16(s16(kList + 0x298)), pos) << "the low halfword";
    std::vector<i16> got;
    for (u32 i = 0; i < k.rows; ++i) got.push_back(s16(row(i) + 0x26));
    EXPECT_EQ(got, k.positions) << k.owned << "/" << pos;
    EXPECT_EQ(f32_at(kEndMarker + 0x3C), k.want_marker);
    const auto redraws = calls_to(kRedraw);
    ASSERT_EQ(redraws.size(), k.rows);
    for (const StubCall& c : redraws) EXPECT_EQ(c.arg(4), 2u) << "the slot's low byte";
    EXPECT_EQ(calls_to(kIconMarker).size(), k.rows);
    const auto req = calls_to(kReqAnim);
    ASSERT_EQ(req.size(), 3u);
    EXPECT_EQ((std::vector<f64>{req[0].farg(1), req[1].farg(1), req[2].farg(1)}), (std::vector<f64>{0.0, 1.0, 0.0}));
    std::vector<u32> rates;
    for (const StubCall& c : calls_to(kSetRate)) rates.push_back(c.arg(3));
    EXPECT_EQ(rates, (std::vector<u32>{0x807F0000, 0x807F0001, 0x807F0002})) << "each indicator's own animation";
    EXPECT_EQ(calls_to(kAnim).size(), 3u);
  }
}

TEST(TyListIconMarker, TheOldMarkerGoesAndANewOneComesWhileTheNewMarkIsSet) {
  // Position 5 has the id 0x800F. The old marker is released in both rounds; only the answer of
  // the new mark decides whether another is loaded or the row's word is left at 0.
  for (const u32 mark : {0u, 0x8000u}) {
    ListFixture g({kIconMarker});
    g.f.set_u16(row(2) + 0x26, 0x0005);
    g.f.set_u32(row(2) + 0x14, 0x80800000);
    g.f.set_u32(row(2) + 0x10, 0x80801000);
    g.f.set_f32(row(2) + 0x30, -2.25f);
    g.f.stub(kNewMark, [mark](rt::Cpu& c) { c.regs.gpr[3] = mark; });
    g.f.stub(kLoadModel, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80802000; });
    g.run(kIconMarker, {row(2)});
    const auto pose = g.calls_to(kPoseIcon).at(0);
    EXPECT_EQ((std::vector<u32>{pose.arg(3), pose.arg(4)}), (std::vector<u32>{0x80800000, 0x800F}));
    EXPECT_EQ(g.calls_to(kUnref).at(0).arg(3), 0x80801000u);
    EXPECT_EQ(g.calls_to(kNewMark).at(0).arg(3), 0x800Fu);
    if (mark == 0) {
      EXPECT_EQ(rt::read32(g.f.cpu(), row(2) + 0x10), 0u);
      EXPECT_TRUE(g.calls_to(kLoadModel).empty());
      continue;
    }
    const auto load = g.calls_to(kLoadModel).at(0);
    EXPECT_EQ((std::vector<u32>{load.arg(3), load.arg(4)}), (std::vector<u32>{kRootGObj, 0x803FE8D0}));
    // The new marker hangs from the list's root at the row's present y, -2.25, so it fits a row
    // that is in the middle of a scroll.
    EXPECT_EQ((std::vector<f64>{load.farg(1), load.farg(2), load.farg(3)}), (std::vector<f64>{f64(-8.4f), -2.25, 0.0}));
    EXPECT_EQ(rt::read32(g.f.cpu(), row(2) + 0x10), 0x80802000u);
  }
}

TEST(TyListRowsRender, DrawsOnlyWhenTheCameraBecomesCurrent) {
  // Any non-zero answer counts as success, also 0x80000000, which is negative as a signed number.
  // With 0 the proc returns after this one call, so a camera that was not made current is not
  // ended either.
  for (const u32 current : {0u, 1u, 2u, 0x80000000u}) {
    ListFixture g({kRowsRender});
    g.f.set_u32(0x80810000 + 0x28, 0x80811000);
    g.f.stub(kSetCurrent, [current](rt::Cpu& c) { c.regs.gpr[3] = current; });
    g.run(kRowsRender, {0x80810000, 3});
    EXPECT_EQ(g.calls_to(kSetCurrent).at(0).arg(3), 0x80811000u);
    if (current == 0) {
      EXPECT_EQ(g.f.calls().size(), 1u);
      continue;
    }
    // The six calls are set current, erase colour, erase screen, draw links, fog off with a null
    // fog, and end current, which has to come last to close what the first one opened.
    EXPECT_EQ(testing::call_texts(g.f).size(), 6u);
    const auto erase = g.calls_to(kEraseColour).at(0);
    EXPECT_EQ((std::vector<u32>{erase.arg(3), erase.arg(4), erase.arg(5), erase.arg(6)}), (std::vector<u32>{0, 0, 0, 255}));
    const auto screen = g.calls_to(kEraseScreen).at(0);
    EXPECT_EQ((std::vector<u32>{screen.arg(3), screen.arg(4), screen.arg(5), screen.arg(6)}),
              (std::vector<u32>{0x80811000, 1, 0, 0}));
    const auto draw = g.calls_to(kDrawLinks).at(0);
    EXPECT_EQ((std::vector<u32>{draw.arg(3), draw.arg(4)}), (std::vector<u32>{0x80810000, 7}));
    EXPECT_EQ(g.calls_to(kFogSet).at(0).arg(3), 0u);
    EXPECT_EQ(g.f.calls().back().target, kEndCurrent);
  }
}

}  // namespace
}  // namespace korv::game::ty_list_fixture::list_test
