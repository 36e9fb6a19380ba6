// Item queries, joint look-ups, the countdown, visibility, flicker and joint
// scale on the port fixture: the last item of a kind, the first-child walk
// and the joint table, the GObj classes, the countdown's boundary and NaN,
// the flicker remainder of a truncated (and negative) countdown, and the
// scale changes with their assertions and matrix-dirty steps.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>
#include <string>
#include <vector>

#include "game/tests/item_core35.h"
#include "testing/fatal_text.h"

namespace korv::game::item_core35::lookups {
namespace {

using item_smoke::plant;

// Calls single guest functions on a port fixture with their callees stubbed, then checks the
// result register, guest memory and the recorded calls. A new Rig per case links the item, its
// model, descriptor and joint table together and plants the call sites; tests then replace stubs
// where they need an answer. The list given to plant follows the order of the calls in the
// function, and site(fn, n) is the return address expected for the nth, so reordering a list
// breaks the LR checks. Null-joint cases end in the assertion stub, which stops the run with a
// text.
constexpr char kUnit[] = "vantor/it/it_2725";
constexpr u32 kModelWord = 0x80272818, kOfKind = 0x80272828, kAnimating = 0x80272C6C, kHeldJoint = 0x80272C90;
constexpr u32 kJoint = 0x80272CC0, kIsItem = 0x80272D1C, kClassify = 0x80272D40;
constexpr u32 kCountdownA = 0x80273130, kCountdownB = 0x802751D8;
constexpr u32 kFlicker = 0x802728C8, kShow = 0x80272940, kShowTree = 0x80272A18, kHideTree = 0x80272A3C;
constexpr u32 kAddScale = 0x80272DE4, kSetScale = 0x80272F7C;
constexpr u32 kAnimEnded = 0x8000B09C, kIsFighter = 0x80086960;
constexpr u32 kSetFlagsAll = 0x80371D9C, kClearFlagsAll = 0x80371F9C, kDirty = 0x803732E8, kAssert = 0x80388220;
constexpr u32 kModel = 0x80A60000, kDescriptor = 0x80A60100, kJointTable = 0x80A61000, kCommon = 0x80A62000;
constexpr u32 kJ = 0x80A70000;  // a joint

struct Rig {
  testing::PortFixture f;
  std::vector<u32> seen_y;  // a scaled joint's y component at each matrix-dirty marking
  Rig() {
    f.register_unit(kUnit);
    link_item(f);
    f.set_u32(kItem + 0xC4, kModel);
    f.set_u32(kModel + 0x10, kDescriptor);
    f.set_u32(kItem + 0xBBC, kJointTable);
    // The common data are reached through a pointer word at a fixed address; the flicker's period
    // is at +0x44 behind it.
    f.set_u32(0x804D6D28, kCommon);
    f.stub(kAssert, assertion);
    for (const u32 a : {kSetFlagsAll, kClearFlagsAll}) f.stub(a);
    // Reads y inside the call, because after the function returns the order of stores and markings
    // can no longer be seen.
    f.stub(kDirty, [this](rt::Cpu& c) { seen_y.push_back(rt::read32(c, c.regs.gpr[3] + 0x30)); });
    plant(f, kAnimating, {kAnimEnded});
    plant(f, kHeldJoint, {kJoint});
    plant(f, kClassify, {kIsFighter});
    plant(f, kFlicker, {kSetFlagsAll, kClearFlagsAll});
    plant(f, kShow, {kClearFlagsAll});
    plant(f, kShowTree, {kClearFlagsAll});
    plant(f, kHideTree, {kSetFlagsAll});
    // Assertion and marking alternate, one pair per component, so the markings are sites 1, 3 and
    // 5.
    plant(f, kAddScale, {kAssert, kDirty, kAssert, kDirty, kAssert, kDirty});
    plant(f, kSetScale, {kAssert, kAssert, kDirty});
  }
  rt::Cpu& cpu() { return f.cpu(); }
  u32 call_r3(u32 fn, u32 r3, u32 r4 = 0) {
    cpu().regs.gpr[3] = r3;
    cpu().regs.gpr[4] = r4;
    f.call(fn);
    return cpu().regs.gpr[3];
  }
};

TEST(ItemLookups, TheModelWordIsThreeLoadsFromTheItem) {
  Rig r;
  // Item +0xC4 gives the model, model +0x04 an address, and the word at that address is the
  // result.
  r.f.set_u32(kModel + 0x04, 0x80A63000);
  r.f.set_u32(0x80A63000, 0xCAFEF00D);
  EXPECT_EQ(r.call_r3(kModelWord, kItem), 0xCAFEF00Du);
}

TEST(ItemLookups, TheItemOfAKindIsTheLastInTheList) {
  Rig r;
  constexpr u32 kHeads = 0x80A64000, kGObjs = 0x80A65000;
  r.f.set_u32(0x804D782C, kHeads);
  r.f.set_u32(kHeads + 0x24, kGObjs);
  // Kind 7 stands at both position 0 and position 2; the expected answer is the GObj at +0x200, so
  // the search must run on past its first match.
  const u32 kinds[] = {7, 12, 7, 3};
  for (u32 i = 0; i < 4; ++i) {
    const u32 g = kGObjs + 0x100 * i, item = kGObjs + 0x80 + 0x100 * i;
    r.f.set_u32(g + 0x2C, item);
    r.f.set_u32(item + 0x10, kinds[i]);
    // GObjs are linked through +0x08 and the list ends in 0; the item hangs at +0x2C with its kind
    // at +0x10.
    r.f.set_u32(g + 0x08, i == 3 ? 0 : g + 0x100);
  }
  EXPECT_EQ(r.call_r3(kOfKind, 7), kGObjs + 0x200);
  EXPECT_EQ(r.call_r3(kOfKind, 3), kGObjs + 0x300);
  EXPECT_EQ(r.call_r3(kOfKind, 12), kGObjs + 0x100);
  EXPECT_EQ(r.call_r3(kOfKind, 8), 0u);
  r.f.set_u32(kHeads + 0x24, 0);
  EXPECT_EQ(r.call_r3(kOfKind, 7), 0u);
}

TEST(ItemLookups, TheAnimationTestAsksAboutTheRootJoint) {
  // 0x55 must come back unchanged: the answer is passed on, not turned into 0 or 1.
  for (const u32 answer : {0u, 1u, 0x55u}) {
    Rig r;
    r.f.stub(kAnimEnded, [answer](rt::Cpu& c) { c.regs.gpr[3] = answer; });
    EXPECT_EQ(r.call_r3(kAnimating, kGObj), answer);
    const auto calls = r.f.calls_to(kAnimEnded);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), kRootJoint);
    EXPECT_EQ(calls[0].lr, site(kAnimating, 0));
  }
}

TEST(ItemLookups, JointsByTheFirstChildWalkOrTheTable) {
  struct Case {
    u32 table_switch;
    i32 index;
    u32 joint;
  };
  // The walk: root -> J1 -> J2, then no child.
  const u32 j1 = 0x80A66000, j2 = 0x80A66100;
  // A zero switch walks first children: an index of 0 or less stays at the root, and 3 and 9 both
  // give 0 because the walk ends at j2's missing child. The non-zero switches read the table with
  // a signed index, so -1 gives the word just before it, 0x80AFFF00.
  const Case cases[] = {
      {0, 0, kRootJoint}, {0, -3, kRootJoint}, {0, 1, j1}, {0, 2, j2}, {0, 3, 0}, {0, 9, 0},
      {1, 0, 0x80B00000}, {1, 5, 0x80B00500}, {0x80, -1, 0x80AFFF00},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.table_switch << " " << k.index);
    Rig r;
    r.f.set_u32(kRootJoint + 0x10, j1);
    r.f.set_u32(j1 + 0x10, j2);
    r.f.set_u32(j2 + 0x10, 0);
    for (i32 n = -1; n < 8; ++n) r.f.set_u32(kJointTable + 4 * n, 0x80B00000 + 0x100 * n);
    r.f.set_u32(kDescriptor + 0x04, k.table_switch);
    EXPECT_EQ(r.call_r3(kJoint, kGObj, u32(k.index)), k.joint);
  }
}

TEST(ItemLookups, TheHeldJointIsTheDescriptorsIndex) {
  Rig r;
  r.f.set_u32(kDescriptor + 0x08, 6);
  // The lookup is stubbed, so just the index read from descriptor +0x08 and the pass-through of
  // the result are tested here.
  r.f.stub(kJoint, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80ABCDE0; });
  EXPECT_EQ(r.call_r3(kHeldJoint, kGObj), 0x80ABCDE0u);
  const auto calls = r.f.calls_to(kJoint);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arg(3), kGObj);
  EXPECT_EQ(calls[0].arg(4), 6u);
  EXPECT_EQ(calls[0].lr, site(kHeldJoint, 0));
}

TEST(ItemLookups, GObjClasses) {
  constexpr u32 kOther = 0x80A67000;
  struct Case {
    u32 gobj;
    u16 classifier;
    u32 fighter;
    u32 is_item, klass;
  };
  // The halfword at the GObj's start must equal 6 in full, so 0x106 is no item. The fighter answer
  // comes first: with both true the class is 0, not 1. Class 2 is neither, which includes a null
  // GObj.
  const Case cases[] = {
      {0, 0, 0, 0, 2}, {kOther, 6, 0, 1, 1}, {kOther, 4, 1, 0, 0}, {kOther, 3, 0, 0, 2},
      {kOther, 6, 1, 1, 0}, {kOther, 0x106, 0, 0, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.gobj << " " << k.classifier);
    Rig r;
    r.f.set_u16(kOther, k.classifier);
    r.f.stub(kIsFighter, [k](rt::Cpu& c) { c.regs.gpr[3] = k.fighter; });
    EXPECT_EQ(r.call_r3(kIsItem, k.gobj), k.is_item);
    EXPECT_EQ(r.call_r3(kClassify, k.gobj), k.klass);
    const auto asked = r.f.calls_to(kIsFighter);
    // One call for two functions run: the item test does not ask about fighters, the classifier
    // does.
    ASSERT_EQ(asked.size(), 1u);  // also for a null GObj
    EXPECT_EQ(asked[0].arg(3), k.gobj);
    EXPECT_EQ(asked[0].lr, site(kClassify, 0));
  }
}

TEST(ItemLookups, TheCountdownDropsByOneAndEndsAtZero) {
  const f32 nan = kNaN, inf = std::numeric_limits<f32>::infinity();
  struct Case {
    f32 before, after;
    u32 ended;
  };
  // The countdown has ended when the lowered value is zero or less. 1.0000001f leaves about 1.2e-7
  // and goes on, and NaN goes on because an ordered compare with it is false.
  const Case cases[] = {
      {1.0f, 0.0f, 1}, {2.0f, 1.0f, 0}, {0.0f, -1.0f, 1}, {-5.0f, -6.0f, 1}, {1.0000001f, 1.0000001f - 1.0f, 0},
      {inf, inf, 0}, {-inf, -inf, 1}, {nan, nan, 0}, {0.5f, -0.5f, 1},
  };
  for (const u32 fn : {kCountdownA, kCountdownB}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(::testing::Message() << fn << " " << k.before);
      Rig r;
      r.f.set_f32(kItem + 0xD44, k.before);
      EXPECT_EQ(r.call_r3(fn, kGObj), k.ended);
      EXPECT_EQ(rt::read32(r.cpu(), kItem + 0xD44), bits(k.after));
    }
  }
}

TEST(ItemVisibility, TheFlickerHidesOnAZeroRemainder) {
  const f32 nan = kNaN;
  struct Case {
    f32 countdown;
    u32 period;
    bool hidden;
  };
  // The countdown is truncated to an integer and divided as unsigned. 8.9 gives 8, and 8 % 4 = 0
  // hides; -3 is 0xFFFFFFFD, whose remainder by 3 is 1, so it shows. NaN and -3e9 convert to
  // 0x80000000 and 3e9 to 0x7FFFFFFF. With period 0 the remainder is the truncated countdown
  // itself, so 0.99 hides and 5 shows.
  const Case cases[] = {
      {0.0f, 4, true},  {-1.5f, 4, false}, {8.9f, 4, true},  {9.0f, 4, false}, {0.0f, 0, true},
      {5.0f, 0, false}, {0.99f, 0, true},  {nan, 3, false},  {nan, 2, true},   {3e9f, 2, false},
      {-3e9f, 2, true}, {-4.0f, 4, true},  {-3.0f, 3, false},
  };
  constexpr u32 kChild = 0x80A68000;
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.countdown << " " << k.period);
    Rig r;
    r.f.set_u32(kRootJoint + 0x10, kChild);
    r.f.set_f32(kItem + 0xD44, k.countdown);
    r.f.set_u32(kCommon + 0x44, k.period);
    r.call_r3(kFlicker, kGObj);
    ASSERT_EQ(r.f.calls().size(), 1u);
    const testing::StubCall& s = r.f.calls()[0];
    EXPECT_EQ(s.target, k.hidden ? kSetFlagsAll : kClearFlagsAll);
    EXPECT_EQ(s.arg(3), kChild);
    EXPECT_EQ(s.arg(4), 0x10u);
    EXPECT_EQ(s.lr, site(kFlicker, k.hidden ? 0 : 1));
  }
}

TEST(ItemVisibility, ShowAndHideHandTheirTrees) {
  struct Case {
    u32 fn, r3, callee, joint;
    bool root;
  };
  // kShow goes from the GObj to the root's first child and passes 0 when there is no root, while
  // the tree forms pass r3 on as it came, 0 included.
  for (const Case& k : {Case{kShow, kGObj, kClearFlagsAll, 0x80A68000, true}, Case{kShow, kGObj, kClearFlagsAll, 0, false},
                        Case{kShowTree, kJ, kClearFlagsAll, kJ, true}, Case{kHideTree, kJ, kSetFlagsAll, kJ, true},
                        Case{kHideTree, 0, kSetFlagsAll, 0, true}}) {
    SCOPED_TRACE(k.fn);
    Rig r;
    r.f.set_u32(kRootJoint + 0x10, 0x80A68000);
    if (!k.root) r.f.set_u32(kGObj + 0x28, 0);
    r.call_r3(k.fn, k.r3);
    ASSERT_EQ(r.f.calls().size(), 1u);
    EXPECT_EQ(r.f.calls()[0].target, k.callee);
    EXPECT_EQ(r.f.calls()[0].arg(3), k.joint);
    EXPECT_EQ(r.f.calls()[0].arg(4), 0x10u);
    EXPECT_EQ(r.f.calls()[0].lr, site(k.fn, 0));
  }
}

struct ScaleCase {
  u32 flags;
  bool dirty;
};
// 0x40 alone suppresses the marking, 0x00800000 overrides that, and 0x02000000 suppresses it in
// any case: 0x02800000 gives none.
const ScaleCase kScaleCases[] = {
    {0x00000000, true}, {0x00000040, false}, {0x00800040, true}, {0x02800000, false}, {0xFDFFFFBF, true},
};

TEST(ItemJointScale, AddingToTheScaleMarksTheMatrixAfterEachComponent) {
  for (const ScaleCase& k : kScaleCases) {
    SCOPED_TRACE(k.flags);
    Rig r;
    r.f.set_u32(kJ + 0x14, k.flags);
    r.f.set_f32(kJ + 0x2C, 1.0f);
    r.f.set_f32(kJ + 0x30, -2.5f);
    r.f.set_f32(kJ + 0x34, 1e-8f);
    r.cpu().regs.gpr[3] = kJ;
    r.cpu().regs.fpr[1].ps0 = 0.25;
    r.f.call(kAddScale);
    EXPECT_EQ(rt::read32(r.cpu(), kJ + 0x2C), bits(1.25f));
    EXPECT_EQ(rt::read32(r.cpu(), kJ + 0x30), bits(-2.25f));
    // 1e-8 is less than half the spacing of singles at 0.25, about 3e-8, so the sum is exactly
    // 0.25.
    EXPECT_EQ(rt::read32(r.cpu(), kJ + 0x34), bits(1e-8f + 0.25f));
    const auto dirty = r.f.calls_to(kDirty);
    ASSERT_EQ(dirty.size(), k.dirty ? 3u : 0u);
    for (u32 i = 0; i < dirty.size(); ++i) {
      EXPECT_EQ(dirty[i].arg(3), kJ);
      EXPECT_EQ(dirty[i].lr, site(kAddScale, 1 + 2 * i));
    }
    if (k.dirty) {
      // At the first marking only x has been stored, so y is still -2.5; at the second it is
      // -2.25. Storing all three before marking would show -2.25 three times.
      EXPECT_EQ(r.seen_y, (std::vector<u32>{bits(-2.5f), bits(-2.25f), bits(-2.25f)}));
    }
    EXPECT_TRUE(r.f.calls_to(kAssert).empty());
  }
}

TEST(ItemJointScale, SettingTheScaleCopiesOneVectorAndMarksOnce) {
  for (const ScaleCase& k : kScaleCases) {
    SCOPED_TRACE(k.flags);
    Rig r;
    r.f.set_u32(kJ + 0x14, k.flags);
    r.cpu().regs.gpr[3] = kJ;
    r.cpu().regs.fpr[1].ps0 = 1.0000000001;  // rounded to single
    const mem::WriteLog log = r.f.call(kSetScale);
    for (const u32 o : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(rt::read32(r.cpu(), kJ + o), bits(1.0f));
    const auto dirty = r.f.calls_to(kDirty);
    ASSERT_EQ(dirty.size(), k.dirty ? 1u : 0u);
    if (k.dirty) {
      EXPECT_EQ(dirty[0].lr, site(kSetScale, 2));
    }
    // The stack vector is written z, y, x.
    std::vector<u32> stack_offsets;
    const u32 sp = testing::kStackTop;
    // Keeps the word stores in the 0x100 bytes below the stack top that hold 1.0 after the call,
    // in log order; falling addresses then mean z before y before x.
    for (const mem::WriteLogEntry& e : log)
      if (e.data.size() == 4 && e.addr < sp && e.addr >= sp - 0x100 && rt::read32(r.cpu(), e.addr) == bits(1.0f))
        stack_offsets.push_back(e.addr);
    ASSERT_EQ(stack_offsets.size(), 3u);
    EXPECT_GT(stack_offsets[0], stack_offsets[1]);
    EXPECT_GT(stack_offsets[1], stack_offsets[2]);
  }
}

TEST(ItemJointScale, ANullJointStopsAtTheFirstAssertion) {
  struct Case {
    u32 fn, line;
  };
  for (const Case& k : {Case{kAddScale, 1065}, Case{kSetScale, 760}}) {
    Rig r;
    r.cpu().regs.gpr[3] = 0;
    r.cpu().regs.fpr[1].ps0 = 2.0;
    EXPECT_EQ(korv::testing::fatal_text_of([&] { r.f.call(k.fn); }),
              fmt::format("assert 0x804d5188 {} 0x804d5190", k.line));
    // From the first of the function's assertion sites; the later ones are
    // never reached.
    const std::vector<testing::StubCall> stops = r.f.calls_to(kAssert);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].lr, site(k.fn, 0));
  }
}

}  // namespace
}  // namespace korv::game::item_core35::lookups
