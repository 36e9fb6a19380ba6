// The touch-line answers of the five target-test stages with a parameter
// block: the word each joint and line kind selects, the lines that answer 0,
// and the calls each answer makes.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_target_test_touch_line_test {
namespace stage_target_test_touch_line_test {
namespace {

// The words of both blocks carry their offset in the low bits and differ in the top digit, 0xA or
// 0xB, so an answer shows which block was read as well as which word.
constexpr u32 kBlock = 0x80640000, kOtherBlock = 0x80650000;
constexpr u32 kJointFromLine = 0x80056B6C, kLineKind = 0x80054C6C;
// Offset 0 is a real answer, so "no word" needs a value that cannot be an offset into the block.
constexpr u32 kNone = ~0u;

struct Answerer {
  const char* unit;
  u32 function, global;
};
constexpr Answerer kMorvath{"vantor/gr/grtmorvath", 0x802249B4, 0x804D6B18};
constexpr Answerer kQuenti{"vantor/gr/grtquenti", 0x80220E5C, 0x804D6B00};
constexpr Answerer kPirrow{"vantor/gr/grtpirrow", 0x80220ACC, 0x804D6AF8};
constexpr Answerer kFennow{"vantor/gr/grtfennow", 0x802234F8, 0x804D6B10};
constexpr Answerer kSaxil{"vantor/gr/grtsaxil", 0x802224B4, 0x804D6B08};

struct Case {
  Answerer who;
  // Signed so that a row can say -1; the stub hands that over as 0xFFFFFFFF.
  i32 joint;
  u32 kind;
  u32 word;        // the block offset answered, kNone for 0
  // Also true where the joint is accepted but the kind selects nothing, as for grtmorvath with
  // kind 3. grtfennow asks even for joint 2, which it answers with 0.
  bool asks_kind;  // mpLineGetKind called
};

// The block's word at offset o is 0xA0000000 + o, so every offset shows.
constexpr Case kCases[] = {
    {kMorvath, 0, 1, kNone, true},  {kMorvath, 0, 2, 0x00, true},    {kMorvath, 0, 4, 0x04, true},
    {kMorvath, 0, 8, 0x08, true},   {kMorvath, 0, 3, kNone, true},   {kMorvath, 0, 0, kNone, true},
    {kMorvath, 1, 2, kNone, false}, {kMorvath, -1, 2, kNone, false}, {kQuenti, 1, 1, 0x00, true},
    {kQuenti, 1, 2, 0x04, true},    {kQuenti, 1, 4, 0x08, true},     {kQuenti, 1, 8, 0x0C, true},
    {kQuenti, 1, 6, kNone, true},   {kQuenti, 0, 1, kNone, false},   {kPirrow, 0, 1, 0x00, true},
    {kPirrow, 0, 2, 0x04, true},    {kPirrow, 0, 4, 0x08, true},     {kPirrow, 0, 8, 0x0C, true},
    {kPirrow, 0, 12, kNone, true},  {kPirrow, 1, 1, kNone, false},   {kSaxil, 0, 1, 0x00, true},
    {kSaxil, 0, 2, 0x04, true},     {kSaxil, 0, 4, 0x0C, true},      {kSaxil, 0, 8, 0x08, true},
    {kSaxil, 1, 1, 0x10, true},     {kSaxil, 1, 2, 0x14, true},      {kSaxil, 1, 4, 0x1C, true},
    {kSaxil, 1, 8, 0x18, true},     {kSaxil, 1, 3, kNone, true},     {kSaxil, 2, 1, kNone, false},
    {kSaxil, -1, 1, kNone, false},  {kFennow, 0, 1, 0x00, true},     {kFennow, 1, 8, 0x00, true},
    {kFennow, 0, 0, 0x00, true},    {kFennow, 1, 3, 0x00, true},     {kFennow, 2, 1, kNone, true},
    {kFennow, 5, 4, kNone, true},   {kFennow, -1, 1, kNone, false},
};

struct TargetTestTouchLine : ::testing::Test {
  testing::PortFixture f;
  i32 joint = 0;
  u32 kind = 0;
  explicit TargetTestTouchLine() {
    for (const char* unit : {kMorvath.unit, kQuenti.unit, kPirrow.unit, kFennow.unit, kSaxil.unit})
      f.register_unit(unit);
    for (u32 o = 0; o < 0x20; o += 4) {
      f.set_u32(kBlock + o, 0xA0000000 + o);
      f.set_u32(kOtherBlock + o, 0xB0000000 + o);
    }
    // The stubs read the fixture's fields when they are called, so a test can change joint and
    // kind without stubbing again.
    f.stub(kJointFromLine, [this](rt::Cpu& c) { c.regs.gpr[3] = u32(joint); });
    f.stub(kLineKind, [this](rt::Cpu& c) { c.regs.gpr[3] = kind; });
  }
  // Points the unit's global at kBlock and empties the call record before calling with the line in
  // r3, where the answer also comes back. The calls recorded afterwards therefore belong to this
  // one answer.
  u32 answer(const Answerer& who, u32 line) {
    f.set_u32(who.global, kBlock);
    f.clear_calls();
    f.cpu().regs.gpr[3] = line;
    f.call(who.function);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(TargetTestTouchLine, WordByJointAndKind) {
  for (const Case& c : kCases) {
    joint = c.joint;
    kind = c.kind;
    SCOPED_TRACE(::testing::Message() << c.who.unit << " joint " << c.joint << " kind " << c.kind);
    // For example, grtsaxil with joint 1 and kind 4 has word 0x1C, so 0xA000001C is expected.
    EXPECT_EQ(answer(c.who, 0x2A), c.word == kNone ? 0 : 0xA0000000 + c.word);
    // Has to be an ASSERT: the next line indexes the first recorded call.
    ASSERT_EQ(f.calls_to(kJointFromLine).size(), 1u);
    EXPECT_EQ(f.calls_to(kJointFromLine)[0].arg(3), 0x2Au);
    EXPECT_EQ(f.calls_to(kLineKind).size(), c.asks_kind ? 1u : 0u);
    if (c.asks_kind) {
      EXPECT_EQ(f.calls_to(kLineKind)[0].arg(3), 0x2Au);
    }
  }
}

TEST_F(TargetTestTouchLine, NoLineMakesNoCall) {
  for (const Answerer& who : {kMorvath, kQuenti, kPirrow, kFennow, kSaxil}) {
    joint = 0;
    kind = 1;
    EXPECT_EQ(answer(who, 0xFFFFFFFF), 0u) << who.unit;
    // The empty record carries the proof here: with joint 0 and kind 1, grtquenti and grtmorvath
    // would answer 0 for a real line too.
    EXPECT_TRUE(f.calls().empty()) << who.unit;
  }
}

TEST_F(TargetTestTouchLine, BlockIsReadAfterTheKindQuery) {
  for (const Answerer& who : {kMorvath, kQuenti, kPirrow, kFennow, kSaxil}) {
    // A refused joint would not reach the kind query where the swap happens, so grtquenti gets 1
    // and the others 0.
    joint = who.function == kQuenti.function ? 1 : 0;
    kind = 8;
    // Replaces the fixture's stub and swaps the global in the middle of the answer. It captures
    // the loop variable by reference, so it is good only for this pass of the loop.
    f.stub(kLineKind, [&](rt::Cpu& c) {
      rt::write32(c, who.global, kOtherBlock);
      c.regs.gpr[3] = kind;
    });
    // Just the top digit is compared, because kind 8 selects different offsets: 0x08 for
    // grtmorvath, 0x0C for grtquenti.
    EXPECT_EQ(answer(who, 3) & 0xF0000000, 0xB0000000u) << who.unit;
  }
}

// grtsaxil asks the kind at a site of its own for each joint, joint 1's
// first.
TEST_F(TargetTestTouchLine, SaxilAsksTheKindAtEachJointsSite) {
  // The planted calls return at offsets 4, 8 and 12 from the function's start, so 8 marks the
  // first kind query and 12 the second.
  plant_calls(f, kSaxil.function, {kJointFromLine, kLineKind, kLineKind});
  kind = 1;
  for (const auto& [j, offset] : {std::pair{1, 8u}, std::pair{0, 12u}}) {
    joint = j;
    answer(kSaxil, 9);
    EXPECT_EQ(testing::return_offsets(f, kSaxil.function, kLineKind), (std::vector<u32>{offset})) << j;
  }
}

}  // namespace
}  // namespace stage_target_test_touch_line_test
}  // namespace korv::game::stage_target_test_touch_line_test
