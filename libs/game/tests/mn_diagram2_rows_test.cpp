// Records screen 2's rows and header on the port fixture: where each text of
// a row is placed (single-precision steps from the row joints), its scale,
// colour and message, the caps and formatters of the value, the fighter icon
// of the play rankings with its dirty-matrix rule, the ten rows with their
// wrap, the rows taken down, and the header for a name and for a fighter.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "mn_diagram2_fixture.h"

namespace korv::game::mn_diagram2_rows_test {
namespace {

// The fixture's names, declared here so that no other test file of a batch
// can make them ambiguous.
using mn_diagram2_fixture::Diagram2Fixture, mn_diagram2_fixture::joint_at, mn_diagram2_fixture::kAddChild,
    mn_diagram2_fixture::kAddTextLine, mn_diagram2_fixture::kAssert, mn_diagram2_fixture::kClearStatRows,
    mn_diagram2_fixture::kConvertDistance, mn_diagram2_fixture::kCreateFighterIcon,
    mn_diagram2_fixture::kCreateStatRow, mn_diagram2_fixture::kCreateText, mn_diagram2_fixture::kCreateTextBox,
    mn_diagram2_fixture::kFighterByIndex, mn_diagram2_fixture::kFighterNameText, mn_diagram2_fixture::kFormatDecimal,
    mn_diagram2_fixture::kFormatTime, mn_diagram2_fixture::kFreeText, mn_diagram2_fixture::kGetNameText,
    mn_diagram2_fixture::kIconBase, mn_diagram2_fixture::kIntToStr, mn_diagram2_fixture::kIsDistanceOverflow,
    mn_diagram2_fixture::kLocalPosition, mn_diagram2_fixture::kNameByIndex, mn_diagram2_fixture::kNameRecords,
    mn_diagram2_fixture::kNameSize, mn_diagram2_fixture::kPopulateStatRows, mn_diagram2_fixture::kRecord,
    mn_diagram2_fixture::kRemoveAll, mn_diagram2_fixture::kScreenGObj, mn_diagram2_fixture::kSelKindToCKind,
    mn_diagram2_fixture::kSetMtxDirtySub, mn_diagram2_fixture::kSetTextId, mn_diagram2_fixture::kTextBase,
    mn_diagram2_fixture::kUpdateHeader;

struct AssertStop {};

// Guest addresses of the offset vectors that go to the position routine with a joint. The label
// and value vectors serve the rows, the third the header.
constexpr u32 kLabelOffset = 0x803EEADC;
constexpr u32 kValueOffset = 0x803EEAE8;
constexpr u32 kHeaderOffset = 0x803EEAD0;
// The assertion's file and expression arguments, compared as addresses. The strings themselves are
// not read.
constexpr u32 kJointFile = 0x804D4FC0;
constexpr u32 kJointExpression = 0x804D4FC8;

// The exact bit pattern of a float, for writing it into guest memory as a word.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Shared setup of the row and header tests. It gives the position routine, the assertion handler,
// the row joints and the colours known values before each test.
struct Diagram2Rows : ::testing::Test, Diagram2Fixture {
  Diagram2Rows() {
    // A world position that tells the joint and the offset vector apart.
    f.stub(kLocalPosition, [](rt::Cpu& c) {
      // The joint, the offset vector and the output vector arrive in registers 3, 4 and 5.
      const u32 joint = c.regs.gpr[3], offset = c.regs.gpr[4], out = c.regs.gpr[5];
      // A pair that is not listed below yields zeros, so a text placed from the wrong joint or
      // with the wrong vector misses its expected coordinates.
      f32 x = 0, y = 0, z = 0;
      // One third and 0.7 have no exact binary form, so a change in the order or precision of the
      // later sums can show up in the result.
      if (joint == joint_at(9) && offset == kLabelOffset) x = 100.125f, y = 1.0f / 3.0f, z = -2.5f;
      if (joint == joint_at(8) && offset == kValueOffset) x = 200.5f, y = 0.7f, z = 4.25f;
      if (joint == joint_at(7) && offset == kHeaderOffset) x = 11.0f, y = 0.3f, z = -7.0f;
      if (joint == joint_at(5) && offset == kHeaderOffset) x = 13.0f, y = -0.9f, z = 8.0f;
      rt::write32(c, out, bits(x));
      rt::write32(c, out + 4, bits(y));
      rt::write32(c, out + 8, bits(z));
    });
    f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
    // The y positions of joints 9 and 10. Their difference, about 0.6, is the distance between two
    // rows.
    f.set_f32(joint_at(9) + 0x3C, 0.1f);
    f.set_f32(joint_at(10) + 0x3C, 0.7f);
    f.set_u32(0x804D4FB8, 0xA1B2C3D4);  // header colour
    f.set_u32(0x804D4FBC, 0x11223344);  // value and unit colour
  }
  // Reads a guest word back as a float.
  f32 fl(u32 a) { return std::bit_cast<f32>(word(a)); }
  // The row step and offset as the guest forms them in single precision.
  static f32 step() { return 0.7f - 0.1f; }
  // Texts use the negated joint y, so a later row has a smaller y: row 9 lies about 5.4 below row
  // 0.
  static f32 offset(u32 row) { return -step() * f32(row); }
  // Zeroes 40 words from +0x4C to +0xE8: ten labels at +0x4C, ten values at +0x74, ten units at
  // +0x9C, the header at +0xC4 and the words after it. Handles of an earlier case would otherwise
  // still be there in the next one.
  void clear_rows() {
    for (u32 i = 0; i < 40; ++i) f.set_u32(kRecord + 0x4C + 4 * i, 0);
  }
};

// Runs the row builder with and without a unit text and checks that both texts share one y and one
// z, taken from joint 9 and the row number.
TEST_F(Diagram2Rows, LabelAndUnitTextsStandOnTheRowStep) {
  const struct {
    u32 kind, row;
    bool unit;
  } cases[] = {{4, 0, true}, {5, 9, true}, {0, 7, false}, {11, 3, true}};
  for (const auto& c : cases) {
    const std::string what = "kind " + std::to_string(c.kind) + " row " + std::to_string(c.row);
    f.clear_calls();
    clear_rows();
    // Rewinds the fixture's text pool, so the label of each case is again the text at kTextBase.
    next_text = kTextBase;
    stat_result = 3;
    // The arguments are the screen object, the owner (1 for names), the kind, the row and the
    // index of the name or fighter shown.
    run(kCreateStatRow, {kScreenGObj, 1, c.kind, c.row, 2});
    // Row 9 gives about -0.333 - 5.4 = -5.733. The sum is done in single precision because the
    // check below is for equality, not nearness.
    const f32 y = -(1.0f / 3.0f) + offset(c.row);
    const auto texts = f.calls_to(kCreateText);
    ASSERT_EQ(texts.size(), c.unit ? 2u : 1u) << what;
    const auto& label = texts[0];
    EXPECT_EQ(label.arg(3), 0u);
    EXPECT_EQ(label.arg(4), 1u);
    // Float arguments are compared as doubles. Widening a single to a double is exact, so this is
    // still a bit-for-bit check.
    EXPECT_EQ(label.farg(1), f64(100.125f)) << what;
    EXPECT_EQ(label.farg(2), f64(y)) << what;
    EXPECT_EQ(label.farg(3), -2.5) << what;
    EXPECT_EQ(label.farg(4), 320.0);
    EXPECT_EQ(label.farg(5), 240.0);
    EXPECT_EQ(word(kRecord + 0x4C + 4 * c.row), kTextBase) << what;
    const auto ids = f.calls_to(kSetTextId);
    // One message id per created text: 0x200 plus the kind for the label, then 0x300 plus the kind
    // for the unit.
    ASSERT_EQ(ids.size(), c.unit ? 2u : 1u) << what;
    EXPECT_EQ(ids[0].arg(3), kTextBase);
    EXPECT_EQ(ids[0].arg(4), 0x200 + c.kind) << what;
    // Both texts placed from the label joint with the label offset.
    for (const auto& pos : f.calls_to(kLocalPosition)) {
      // Other calls may come from joint 8 for the value, so the label offset is demanded for joint
      // 9 alone.
      if (pos.arg(3) == joint_at(9)) {
        EXPECT_EQ(pos.arg(4), kLabelOffset) << what;
      }
      EXPECT_EQ(pos.arg(5), pos.sp + 24) << "the frame's vector " << what;
    }
    if (c.unit) {
      const auto& unit = texts[1];
      // The unit stands 12 to the right of the label: 12 + 100.125 = 112.125.
      EXPECT_EQ(unit.farg(1), f64(12.0f + 100.125f)) << what;
      EXPECT_EQ(unit.farg(2), f64(y)) << what;
      EXPECT_EQ(unit.farg(3), -2.5);
      EXPECT_EQ(unit.farg(4), 1.0);
      EXPECT_EQ(unit.farg(5), 1.0);
      // Texts in the pool are 0xA0 bytes apart. The unit being the second one shows that it is
      // created before the value's text.
      const u32 t = kTextBase + 0xA0;
      EXPECT_EQ(word(kRecord + 0x9C + 4 * c.row), t) << what;
      EXPECT_EQ(byte(t + 74), 1u);
      EXPECT_EQ(word(t + 48), 0x11223344u);
      EXPECT_EQ(ids[1].arg(3), t);
      EXPECT_EQ(ids[1].arg(4), 0x300 + c.kind) << what;
    } else {
      // A kind without a unit leaves its slot at the zero that clear_rows wrote.
      EXPECT_EQ(word(kRecord + 0x9C + 4 * c.row), 0u) << what;
    }
  }
}

// Follows one plain value through to its text: the box, the scale, the place, the colour and the
// formatted string.
TEST_F(Diagram2Rows, ValueTextIsScaledColouredAndPlacedFromJoint8) {
  stat_result = 5;
  run(kCreateStatRow, {kScreenGObj, 1, 0, 6, 2});
  const auto boxes = f.calls_to(kCreateTextBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].arg(3), 0u);
  EXPECT_EQ(boxes[0].arg(4), 1u);
  const u32 t = kTextBase + 0xA0;  // after the label; kind 0 has no unit
  // Row 6 of the value array, 6 * 4 = 24 bytes in.
  EXPECT_EQ(word(kRecord + 0x74 + 24), t);
  // The bit patterns of 0.03 and 0.035 in single precision, compared as words so that no rounding
  // is forgiven.
  EXPECT_EQ(word(t + 36), 0x3CF5C28Fu);
  EXPECT_EQ(word(t + 40), 0x3D0F5C29u);
  EXPECT_EQ(fl(t + 0), 200.5f);
  // The joint's y is negated before the row offset is added: -0.7 - 3.6 is about -4.3.
  EXPECT_EQ(fl(t + 4), -0.7f + offset(6));
  EXPECT_EQ(fl(t + 8), 4.25f);
  EXPECT_EQ(word(t + 48), 0x11223344u);
  EXPECT_EQ(byte(t + 74), 2u);
  const auto line = f.calls_to(kAddTextLine);
  ASSERT_EQ(line.size(), 1u);
  EXPECT_EQ(line[0].arg(3), t);
  const auto fmt = f.calls_to(kFormatDecimal);
  ASSERT_EQ(fmt.size(), 1u);
  EXPECT_EQ(line[0].arg(4), fmt[0].arg(3)) << "the line shows the formatted buffer";
  EXPECT_EQ(fmt[0].arg(3), fmt[0].sp + 36) << "the value string lies at frame +36";
  EXPECT_EQ(line[0].farg(1), 0.0);
  EXPECT_EQ(line[0].farg(2), 0.0);
  EXPECT_FALSE(line[0].float_args());
}

// Checks each cap at its edge and with the top bit set. A signed comparison would take 0x80000000
// for a negative number and let it through, whereas the unsigned one caps it.
TEST_F(Diagram2Rows, ValuesAreCappedUnsignedAndWrittenByTheirKind) {
  const struct {
    // The limits are 999,999 for the kinds shown with two decimals, 9,999,999 for plain numbers
    // and distances, and 599,999 for times. For kind 12, 1,000,000 becomes 999,999, while 999,999
    // for kind 3 stays as it is.
    u32 kind, value;
    u32 formatter, shown, decimals;
  } cases[] = {
      {3, 999'999, kFormatDecimal, 999'999, 2},        {12, 1'000'000, kFormatDecimal, 999'999, 2},
      {13, 0x80000000, kFormatDecimal, 999'999, 2},    {0, 9'999'999, kFormatDecimal, 9'999'999, 0},
      {1, 10'000'000, kFormatDecimal, 9'999'999, 0},   {4, 0xFFFFFFFF, kFormatDecimal, 9'999'999, 0},
      {11, 599'999, kFormatTime, 599'999, 0},          {11, 600'000, kFormatTime, 599'999, 0},
      {11, 0x80000001, kFormatTime, 599'999, 0},       {16, 9'999'999, kIntToStr, 9'999'999, 0},
      {17, 0xFFFFFFF0, kIntToStr, 9'999'999, 0},
  };
  for (const auto& c : cases) {
    const std::string what = "kind " + std::to_string(c.kind) + " value " + std::to_string(c.value);
    f.clear_calls();
    clear_rows();
    // Fields and getters alike give the value; a distance converts to itself.
    stat_result = c.value;
    // Fills 17 words of name record 2, the index passed to the builder, so a kind that reads its
    // value straight from the record gets the same number as one that calls a getter.
    for (u32 off = 0; off < 0x44; off += 4) f.set_u32(kNameRecords + kNameSize * 2 + 0xF0 + off, c.value);
    run(kCreateStatRow, {kScreenGObj, 1, c.kind, 0, 2});
    const auto calls = f.calls_to(c.formatter);
    ASSERT_EQ(calls.size(), 1u) << what;
    EXPECT_EQ(calls[0].arg(4), c.shown) << what;
    // The decimals column has a meaning for the decimal formatter alone. The zeros in the time and
    // distance cases are filler.
    if (c.formatter == kFormatDecimal) {
      EXPECT_EQ(calls[0].arg(5), c.decimals) << what;
    }
    // The three counts add up to one, so no second formatter ran beside the expected one.
    EXPECT_EQ(f.calls_to(kFormatDecimal).size() + f.calls_to(kFormatTime).size() + f.calls_to(kIntToStr).size(), 1u)
        << what;
    if (c.formatter == kIntToStr) {
      ASSERT_EQ(f.calls_to(kConvertDistance).size(), 1u) << what;
      EXPECT_EQ(f.calls_to(kConvertDistance)[0].arg(3), c.value) << "the raw centimetres " << what;
    }
  }
}

// Separates the raw distance from the converted one. The cap has to work on the converted number,
// while the choice of unit depends on the raw one.
TEST_F(Diagram2Rows, DistanceCapAppliesToTheConvertedValue) {
  // 3,000,000,000 cm converts to 30,000 km: shown whole, not capped.
  f.stub(kConvertDistance, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] / 100'000; });
  // Answers 1 above 99,999, compared unsigned, so 3,000,000,000 counts as large although it does
  // not fit a signed word.
  f.stub(kIsDistanceOverflow, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] > 99'999 ? 1 : 0; });
  const struct {
    // 100,000 divides to 1 and takes message 127. 99,999 divides to 0 and keeps the kind's own
    // unit, 0x300 + 14 = 0x30E.
    u32 value, shown, unit;
  } cases[] = {{3'000'000'000u, 30'000, 127}, {90'000, 0, 0x30E}, {100'000, 1, 127}, {99'999, 0, 0x30E}};
  for (const auto& c : cases) {
    f.clear_calls();
    clear_rows();
    // Kind 14 reads the word at +0x118 of the name's record, here that of name 2.
    f.set_u32(kNameRecords + kNameSize * 2 + 0x118, c.value);
    run(kCreateStatRow, {kScreenGObj, 1, 14, 1, 2});
    EXPECT_EQ(f.calls_to(kIntToStr).at(0).arg(4), c.shown) << c.value;
    // The unit test must receive the raw value. Given the converted 30,000, it would answer 0 and
    // the first case would end with the small unit.
    EXPECT_EQ(f.calls_to(kIsDistanceOverflow).at(0).arg(3), c.value) << c.value;
    // The label's id is set first, so the last id belongs to the unit.
    EXPECT_EQ(f.calls_to(kSetTextId).back().arg(4), c.unit) << c.value;
  }
}

// The test for the large unit answers yes to whoever asks, so a kind that consulted it by mistake
// would be caught by the call and by the changed unit.
TEST_F(Diagram2Rows, OnlyDistanceKindsTestTheLargeUnit) {
  f.stub(kIsDistanceOverflow, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  for (const u32 kind : {1u, 4u, 11u, 13u, 18u, 20u}) {
    f.clear_calls();
    clear_rows();
    run(kCreateStatRow, {kScreenGObj, 0, kind, 1, 2});
    EXPECT_TRUE(f.calls_to(kIsDistanceOverflow).empty()) << kind;
    // Leaves out 18, the one multiple of 3 in the list. For the other kinds the last id set must
    // be their own unit text.
    if (kind % 3 != 0) {
      EXPECT_EQ(f.calls_to(kSetTextId).back().arg(4), 0x300 + kind) << kind;
    }
  }
}

// Checks an icon row: its position to the last bit, the joint it hangs from, and which flag values
// lead to calls of the dirty-matrix routine.
TEST_F(Diagram2Rows, PlayRankingIconIsPlacedByOneFusedStepAndMarkedDirtyByItsFlags) {
  const f32 icon_x = 1.5f, icon_y = 0.1f, icon_z = -3.75f;
  f.set_f32(0x803EEAF4, icon_x);
  f.set_f32(0x803EEAF8, icon_y);
  f.set_f32(0x803EEAFC, icon_z);
  const u32 row = 5;
  // The product of two singles is exact in double, so the row step is not rounded before the y
  // offset is added. The result, about 0.6 * 5 + 0.1 = 3.1, is then narrowed to single.
  const f32 fused = f32(std::fma(f64(step()), f64(row), f64(icon_y)));
  const f32 separate = step() * f32(row) + icon_y;
  // If both ways gave the same bits for these numbers, the check of the icon's y further down
  // would prove nothing.
  ASSERT_NE(fused, separate) << "the fixture must tell a fused step from two roundings";
  // Bit 0x02000000 suppresses the calls whatever else is set. Without it, bit 0x40 suppresses them
  // too, unless 0x00800000 is also set: 0x40 gives none, 0x00800040 gives three.
  const struct {
    u32 flags;
    u32 dirty_calls;
  } cases[] = {{0, 3}, {0x40, 0}, {0x00800040, 3}, {0x02000000, 0}, {0x02800000, 0}, {0x00800000, 3}};
  for (const auto& c : cases) {
    f.clear_calls();
    clear_rows();
    next_icon = kIconBase;
    // The flags must be in place before the run, because the fixture hands out this same icon
    // while the row is being built.
    f.set_u32(kIconBase + 0x14, c.flags);
    stat_result = 17;
    run(kCreateStatRow, {kScreenGObj, 1, 22, row, 2});
    EXPECT_EQ(f.calls_to(kCreateFighterIcon).at(0).arg(3), 17u);
    EXPECT_EQ(fl(kIconBase + 0x38), icon_x);
    // The row step enters y alone, and with a positive sign, unlike the negated y of the texts.
    // The x and z come unchanged from the offset vector.
    EXPECT_EQ(fl(kIconBase + 0x3C), fused);
    EXPECT_EQ(fl(kIconBase + 0x40), icon_z);
    EXPECT_EQ(first_args(kSetMtxDirtySub), std::vector<u32>(c.dirty_calls, kIconBase)) << c.flags;
    // The icon becomes a child of joint 8, the joint whose children kClearStatRows removes.
    EXPECT_EQ(first_args(kAddChild), std::vector<u32>{joint_at(8)});
    EXPECT_EQ(f.calls_to(kAddChild)[0].arg(4), kIconBase);
    EXPECT_TRUE(f.calls_to(kCreateTextBox).empty());
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

// Takes away one needed pointer at a time and checks which assertion reports it.
TEST_F(Diagram2Rows, MissingJointsStopAtTheirAssertion) {
  const struct {
    const char* what;
    // The two joints share one assertion line since both are needed for the row step. A null icon
    // is reported at another line.
    u32 joint9, joint10, icon;
    u32 line;
  } cases[] = {{"joint 9", 0, joint_at(10), kIconBase, 1006},
               {"joint 10", joint_at(9), 0, kIconBase, 1006},
               {"icon", joint_at(9), joint_at(10), 0, 932}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u32(kRecord + 8 + 4 * 9, c.joint9);
    f.set_u32(kRecord + 8 + 4 * 10, c.joint10);
    // Replaces the fixture's icon creator, so the last case can return null while both joints are
    // present.
    f.stub(kCreateFighterIcon, [icon = c.icon](rt::Cpu& cpu) { cpu.regs.gpr[3] = icon; });
    stat_result = 3;
    set_regs({kScreenGObj, 1, 21, 2, 2});
    EXPECT_THROW(f.call(kCreateStatRow), AssertStop) << c.what;
    const auto a = f.calls_to(kAssert);
    // The handler throws at its first call, so exactly one assertion can be recorded.
    ASSERT_EQ(a.size(), 1u) << c.what;
    EXPECT_EQ(a[0].arg(3), kJointFile) << c.what;
    EXPECT_EQ(a[0].arg(4), c.line) << c.what;
    EXPECT_EQ(a[0].arg(5), kJointExpression) << c.what;
  }
}

// Covers the order of the ten kinds, the single wrap, and the reduction of the owner, first row
// and position to their low bytes.
TEST_F(Diagram2Rows, TenRowsWrapOnceByTheOwnersCount) {
  // The row builder does nothing here. The test looks at the arguments it is given.
  f.stub(kCreateStatRow);
  const struct {
    u32 owner, first, position;
    u32 subject;
    // The owner's count, 24 for names and 21 for fighters, is subtracted once and not as a
    // remainder. For names, 18 + 6 = 24 becomes 0, but a start of 45 gives 45 - 24 = 21 and runs
    // on to 54 - 24 = 30. For fighters, 250 + 9 = 259 gives 238, so the sum is not cut to a byte
    // first.
    std::vector<u32> kinds;
  } cases[] = {
      {1, 18, 0, 119, {18, 19, 20, 21, 22, 23, 0, 1, 2, 3}},
      {0, 18, 4, 20, {18, 19, 20, 0, 1, 2, 3, 4, 5, 6}},
      {0x100, 0x112, 1, 23, {18, 19, 20, 0, 1, 2, 3, 4, 5, 6}},
      {1, 0, 7, 112, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {1, 45, 0, 119, {21, 22, 23, 24, 25, 26, 27, 28, 29, 30}},
      {0, 250, 0, 24, {229, 230, 231, 232, 233, 234, 235, 236, 237, 238}},
      {1, 2, 0x3301, 118, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},  // the position's low byte
  };
  for (const auto& c : cases) {
    f.clear_calls();
    run(kPopulateStatRows, {kScreenGObj, c.first, c.owner, c.position});
    const auto rows = f.calls_to(kCreateStatRow);
    ASSERT_EQ(rows.size(), 10u);
    std::vector<u32> kinds;
    for (u32 j = 0; j < 10; ++j) {
      kinds.push_back(rows[j].arg(5));
      EXPECT_EQ(rows[j].arg(3), kScreenGObj);
      // Masked because the upper bits of the owner register may be passed on as they came.
      EXPECT_EQ(rows[j].arg(4) & 0xFF, c.owner & 0xFF);
      EXPECT_EQ(rows[j].arg(6), j);
      // The position is turned into one index that all ten rows share. In the fixture, name
      // position 7 gives 119 - 7 = 112 and fighter position 4 gives 24 - 4 = 20.
      EXPECT_EQ(rows[j].arg(7), c.subject) << c.owner << " " << c.first;
    }
    EXPECT_EQ(kinds, c.kinds) << c.owner << " " << c.first;
    const bool names = (c.owner & 0xFF) != 0;
    EXPECT_EQ(f.calls_to(names ? kNameByIndex : kFighterByIndex).at(0).arg(3), c.position & 0xFF);
    EXPECT_TRUE(f.calls_to(names ? kFighterByIndex : kNameByIndex).empty());
  }
}

// Checks that clearing copes with rows that are only partly filled, stops before the header, and
// can be repeated.
TEST_F(Diagram2Rows, ClearingFreesEachSetTextInRowOrderOnce) {
  // Label, value and unit of rows 0, 4 and 8, with gaps, so that each of the three is found
  // without relying on the others.
  const u32 texts[][3] = {{0x80630000, 0, 0x80630020}, {0, 0x80630110, 0}, {0x80630200, 0x80630210, 0x80630220}};
  for (u32 i = 0; i < 3; ++i) {
    f.set_u32(kRecord + 0x4C + 4 * (i * 4), texts[i][0]);
    f.set_u32(kRecord + 0x74 + 4 * (i * 4), texts[i][1]);
    f.set_u32(kRecord + 0x9C + 4 * (i * 4), texts[i][2]);
  }
  // This word directly follows the thirty row words (0x4C + 120 = 0xC4), so a loop running one
  // step too far would free it.
  f.set_u32(kRecord + 0xC4, 0x80639999);  // the header is not a row
  // The first child of joint 8, under which the ranking icons hang.
  f.set_u32(joint_at(8) + 0x10, 0x80650000);
  run(kClearStatRows, {kScreenGObj});
  EXPECT_EQ(first_args(kFreeText),
            (std::vector<u32>{0x80630000, 0x80630020, 0x80630110, 0x80630200, 0x80630210, 0x80630220}));
  EXPECT_EQ(first_args(kRemoveAll), std::vector<u32>{0x80650000});
  // Each slot must be zeroed after its text is freed, or the second run below would free the same
  // texts again.
  for (u32 i = 0; i < 30; ++i) EXPECT_EQ(word(kRecord + 0x4C + 4 * i), 0u) << i;
  EXPECT_EQ(word(kRecord + 0xC4), 0x80639999u);
  // Again: nothing left but the icons' parent.
  f.clear_calls();
  f.set_u32(joint_at(8) + 0x10, 0);
  run(kClearStatRows, {kScreenGObj});
  EXPECT_TRUE(f.calls_to(kFreeText).empty());
  EXPECT_TRUE(f.calls_to(kRemoveAll).empty());
  // No joint 8 at all.
  f.set_u32(kRecord + 8 + 4 * 8, 0);
  // A null joint is passed over just like a joint without children.
  run(kClearStatRows, {kScreenGObj});
  EXPECT_TRUE(f.calls_to(kRemoveAll).empty());
}

// The name branch replaces the old header text and leaves the fighter icon alone.
TEST_F(Diagram2Rows, HeaderForANameShowsItsText) {
  f.set_u32(kRecord + 0xC4, 0x80639999);
  run(kUpdateHeader, {kScreenGObj, 1, 0x4405});  // the position's low byte
  EXPECT_EQ(f.calls_to(kNameByIndex).at(0).arg(3), 5u);
  EXPECT_TRUE(f.calls_to(kFighterByIndex).empty());
  EXPECT_TRUE(f.calls_to(kCreateFighterIcon).empty());
  EXPECT_TRUE(f.calls_to(kRemoveAll).empty());
  // The old text is freed before its slot takes the new one. Otherwise its handle would be lost.
  EXPECT_EQ(first_args(kFreeText), std::vector<u32>{0x80639999});
  const u32 t = kTextBase;
  EXPECT_EQ(word(kRecord + 0xC4), t);
  const auto pos = f.calls_to(kLocalPosition);
  ASSERT_EQ(pos.size(), 1u);
  // A name's header is placed from joint 7 and a fighter's from joint 5, both with the same offset
  // vector.
  EXPECT_EQ(pos[0].arg(3), joint_at(7));
  EXPECT_EQ(pos[0].arg(4), kHeaderOffset);
  EXPECT_EQ(pos[0].arg(5), pos[0].sp + 16);
  // 0.045 as a bit pattern, the same on both axes, unlike the value texts.
  EXPECT_EQ(word(t + 36), 0x3D3851ECu);
  EXPECT_EQ(word(t + 40), 0x3D3851ECu);
  EXPECT_EQ(word(t + 48), 0xA1B2C3D4u);
  EXPECT_EQ(fl(t + 0), 11.0f);
  EXPECT_EQ(fl(t + 4), -0.3f);
  EXPECT_EQ(fl(t + 8), -7.0f);
  EXPECT_EQ(byte(t + 74), 1u);
  // The fixture lists names from 119 downwards, so position 5 is name 119 - 5 = 114.
  EXPECT_EQ(f.calls_to(kGetNameText).at(0).arg(3), 114u);
  const auto line = f.calls_to(kAddTextLine);
  ASSERT_EQ(line.size(), 1u);
  EXPECT_EQ(line[0].arg(3), t);
  // The line gets a pointer into the name's own record, 0x198 bytes in, rather than a formatted
  // buffer.
  EXPECT_EQ(line[0].arg(4), kNameRecords + kNameSize * 114 + 0x198);
  EXPECT_EQ(line[0].farg(1), 0.0);
  EXPECT_EQ(line[0].farg(2), 0.0);
  EXPECT_FALSE(line[0].float_args());
  EXPECT_TRUE(f.calls_to(kFighterNameText).empty());
}

// The fighter branch swaps the icon under joint 4 as well as the header text.
TEST_F(Diagram2Rows, HeaderForAFighterShowsItsIconAndName) {
  // Returns 0xFFFFFF95 for fighter 21, with the upper bits set on purpose, so a caller that fails
  // to cut the result to a byte is noticed.
  f.stub(kSelKindToCKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0xFFFFFF00u | (c.regs.gpr[3] + 0x80); });
  const struct {
    u32 child;
    bool removed;
    u32 header;
  } cases[] = {{0x80650000, true, 0}, {0, false, 0x80639999}};
  for (const auto& c : cases) {
    f.clear_calls();
    next_text = kTextBase;
    next_icon = kIconBase;
    f.set_u32(joint_at(4) + 0x10, c.child);
    f.set_u32(kRecord + 0xC4, c.header);
    run(kUpdateHeader, {kScreenGObj, 0, 3});
    EXPECT_EQ(f.calls_to(kFighterByIndex).at(0).arg(3), 3u);
    EXPECT_EQ(first_args(kRemoveAll), c.removed ? std::vector<u32>{c.child} : std::vector<u32>{});
    const auto icon = f.calls_to(kCreateFighterIcon);
    ASSERT_EQ(icon.size(), 1u);
    // Position 3 gives fighter 24 - 3 = 21 in the fixture's order.
    EXPECT_EQ(icon[0].arg(3), 21u);
    EXPECT_EQ(icon[0].arg(4), 0u);
    const auto child = f.calls_to(kAddChild);
    ASSERT_EQ(child.size(), 1u);
    EXPECT_EQ(child[0].arg(3), joint_at(4));
    EXPECT_EQ(child[0].arg(4), kIconBase);
    EXPECT_EQ(first_args(kFreeText), c.header ? std::vector<u32>{c.header} : std::vector<u32>{});
    const u32 t = kTextBase;
    EXPECT_EQ(word(kRecord + 0xC4), t);
    EXPECT_EQ(f.calls_to(kLocalPosition).at(0).arg(3), joint_at(5));
    EXPECT_EQ(fl(t + 0), 13.0f);
    // The joint's y is -0.9 and is negated like that of the other texts.
    EXPECT_EQ(fl(t + 4), 0.9f);
    EXPECT_EQ(fl(t + 8), 8.0f);
    EXPECT_EQ(f.calls_to(kSelKindToCKind).at(0).arg(3), 21u);
    const auto name = f.calls_to(kFighterNameText);
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(name[0].arg(3), t);
    EXPECT_EQ(name[0].arg(4), 0x95u) << "the character kind's low byte";
    EXPECT_EQ(name[0].arg(5), 0u);
    EXPECT_TRUE(f.calls_to(kAddTextLine).empty());
  }
  // No joint 4: nothing removed, the icon added all the same.
  f.clear_calls();
  f.set_u32(kRecord + 8 + 4 * 4, 0);
  run(kUpdateHeader, {kScreenGObj, 0, 3});
  EXPECT_TRUE(f.calls_to(kRemoveAll).empty());
  EXPECT_EQ(f.calls_to(kAddChild).at(0).arg(3), 0u);
}

}  // namespace
}  // namespace korv::game::mn_diagram2_rows_test
