// The sprugg stage's set-up, map-object creation, shared on-inits and trivial
// callbacks, and its second model: the stage scale on its joint and the
// pad-driven animation cycle.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "stage_sprugg_fixture.h"

namespace korv::game::stage_sprugg_fixture {
namespace stage_sprugg_unit_test {
namespace {

using stage_stores::byte_store;
using stage_stores::outside_stack;
using stage_stores::word_store;

// Plants one call word per listed target, so the nth call of the set-up returns to offset 4 * n.
// The list must keep the order of the calls, because the tests below identify call sites by these
// offsets.
struct SpruggUnit : SpruggStage {
  SpruggUnit() {
    plant_calls(f, kOnInit,
                {kParam, kCreate, kCreate, kCreate, kCreate, kHide, kCreate, kHide, kCamLimits, kBlast});
  }
};

TEST_F(SpruggUnit, SetUpKeepsTheBlockSetsTwoStageBitsAndCreatesTheObjectsInItsOrder) {
  // The four values cover both bits set, both clear and 0x08 alone: 0xFF becomes 0xF7, 0x00 and
  // 0x08 become 0x04, and 0x5B becomes 0x57.
  for (const u8 before : {u8(0xFF), u8(0x00), u8(0x5B), u8(0x08)}) {
    f.clear_calls();
    f.set_u8(kStageFlags, before);
    // Cleared on every pass, so the check below proves a new store and not one left from the
    // previous pass.
    f.set_u32(kParamGlobal, 0);
    run(kOnInit);
    EXPECT_EQ(byte(kStageFlags), u8((before & ~0x08) | 0x04)) << int(before);
    EXPECT_EQ(word(kParamGlobal), kParams);
  }
  EXPECT_EQ(args_of(kStageGObj, 3), (std::vector<u32>{0, 2, 3, 4, 1}));
  // The two hides are the sixth and eighth planted calls, hence 24 and 32. The call log holds the
  // last pass only, as each pass clears it.
  EXPECT_EQ(testing::return_offsets(f, kOnInit, kHide), (std::vector<u32>{24, 32}));
  // Objects 4 and 1 hidden whole, after their on-init ran.
  EXPECT_EQ(args_of(kHide, 3), (std::vector<u32>{root(4), root(1)}));
  EXPECT_EQ(args_of(kHide, 4), (std::vector<u32>{0x10, 0x10}));
  const std::vector<u32> t = targets();
  EXPECT_EQ(t.back(), kBlast);
  EXPECT_EQ(t[t.size() - 2], kCamLimits);
  EXPECT_EQ(t[t.size() - 3], kHide);
  EXPECT_EQ(t.front(), kParam);
}

TEST_F(SpruggUnit, SetUpCreatesFromFiveSites) {
  // Replacing the creation function itself records its callers; its return offsets skip 24, where
  // the hide of object 4 sits between the fourth and fifth creation.
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = gobj(c.regs.gpr[3]); });
  run(kOnInit);
  EXPECT_EQ(args_of(kCreate, 3), (std::vector<u32>{0, 2, 3, 4, 1}));
  EXPECT_EQ(testing::return_offsets(f, kOnInit, kCreate), (std::vector<u32>{8, 12, 16, 20, 28}));
}

TEST_F(SpruggUnit, SetUpHidesNothingForACreationThatFailed) {
  struct Case {
    u32 missing;
    std::vector<u32> hidden;
  };
  // Bit i of the mask makes the creation of object i fail. The other object of the pair must still
  // be hidden, and the set-up must still reach its last call.
  for (const Case& c : {Case{1u << 4, {root(1)}}, Case{1u << 1, {root(4)}}, Case{(1u << 4) | (1u << 1), {}}}) {
    f.clear_calls();
    missing = c.missing;
    run(kOnInit);
    EXPECT_EQ(args_of(kHide, 3), c.hidden) << c.missing;
    EXPECT_EQ(f.calls_to(kBlast).size(), 1u);
  }
}

TEST_F(SpruggUnit, CreationReportsAMissingObjectWithFileLineAndIndex) {
  missing = 1u << 4;
  run(kCreate, {4});
  EXPECT_EQ(r3(), 0u);
  // After a failed creation the report is the last call: nothing is linked, no callback runs and
  // the result is null.
  EXPECT_EQ(targets(), (std::vector<u32>{kStageGObj, kOsReport}));
  const auto r = f.calls_to(kOsReport).at(0);
  EXPECT_EQ(r.arg(3), kCreateReport);
  EXPECT_EQ(r.arg(4), kUnitFile);
  EXPECT_EQ(r.arg(5), 223u);
  EXPECT_EQ(r.arg(6), 4u);
  EXPECT_FALSE(r.float_args());
}

TEST_F(SpruggUnit, CreationWithAnEmptyEntryOnlyClearsAndLinks) {
  // Non-zero marks make the two clearing stores visible, and the mark at 0x1C shows that an empty
  // entry leaves that field alone.
  f.set_u32(ground(2) + 0x08, 0x11111111);
  f.set_u32(ground(2) + 0x0C, 0x22222222);
  f.set_u32(ground(2) + 0x1C, 0x33333333);
  const auto stores = outside_stack(run(kCreate, {2}));
  EXPECT_EQ(r3(), gobj(2));
  EXPECT_EQ(stores, (std::vector<std::string>{word_store(ground(2) + 0x08, 0), word_store(ground(2) + 0x0C, 0)}));
  EXPECT_EQ(word(ground(2) + 0x1C), 0x33333333u);
  EXPECT_EQ(targets(), (std::vector<u32>{kStageGObj, kGxLink}));
  const auto link = f.calls_to(kGxLink).at(0);
  EXPECT_EQ(link.arg(3), gobj(2));
  EXPECT_EQ(link.arg(4), kDisplay);
  EXPECT_EQ(link.arg(5), 3u);
  EXPECT_EQ(link.arg(6), 0u);
}

TEST_F(SpruggUnit, CreationRunsTheEntrysCallbacksAsItReadsThem) {
  constexpr u32 kInitFn = 0x80680100;
  // Entries are five words long, so the one for object 3 starts 60 bytes into the table.
  const u32 entry = kCallbacks + 20 * 3;
  // The two low bits are set on purpose: a branch through the link register ignores them, so the
  // call must still arrive at kInitFn.
  f.set_u32(entry + 0x00, kInitFn | 3);
  f.set_u32(entry + 0x04, 0x80690004);
  f.set_u32(entry + 0x08, 0x80690000);
  f.set_u32(entry + 0x0C, 0x806A1000);
  f.set_u32(entry + 0x10, 0x806A2000);
  // The on-init changes the entry: the process is read after it ran.
  f.stub(kInitFn, [entry](rt::Cpu& c) { rt::write32(c, entry + 0x08, 0x806C0000); });
  run(kCreate, {3});
  EXPECT_EQ(r3(), gobj(3));
  EXPECT_EQ(word(ground(3) + 0x1C), 0x806A1000u);
  EXPECT_EQ(targets(), (std::vector<u32>{kStageGObj, kGxLink, kInitFn, kSetupProc}));
  const auto init = f.calls_to(kInitFn).at(0);
  EXPECT_EQ(init.arg(3), gobj(3));
  // The indirect call is the fourth planted word, at offset 12, so it returns to 16.
  EXPECT_EQ(init.lr, kCreate + 16);  // after the blrl
  const auto proc = f.calls_to(kSetupProc).at(0);
  EXPECT_EQ(proc.arg(3), gobj(3));
  EXPECT_EQ(proc.arg(4), 0x806C0000u);
  EXPECT_EQ(proc.arg(5), 4u);
}

TEST_F(SpruggUnit, SharedOnInitsStartAnimationZeroAndTheLayerSetsItsPass) {
  run(kPlainInit, {gobj(0)});
  auto a = f.calls_to(kAnim).at(0);
  EXPECT_EQ(a.arg(3), gobj(0));
  EXPECT_EQ(a.arg(4), map_index(0));
  EXPECT_EQ(a.arg(5), 0u);
  struct Case {
    u8 before, after;
  };
  // The low five bits are kept and the top three become 010. 0xA5 keeps 0x05 and becomes 0x45.
  for (const Case& c : {Case{0xFF, 0x5F}, Case{0x00, 0x40}, Case{0x1F, 0x5F}, Case{0xA5, 0x45}}) {
    f.clear_calls();
    f.set_u8(ground(2) + 0x11, c.before);
    run(kLayerInit, {gobj(2)});
    EXPECT_EQ(byte(ground(2) + 0x11), c.after) << int(c.before);
    a = f.calls_to(kAnim).at(0);
    EXPECT_EQ(a.arg(3), gobj(2));
    EXPECT_EQ(a.arg(4), map_index(2));
    EXPECT_EQ(a.arg(5), 0u);
  }
}

TEST_F(SpruggUnit, StartRunsTheEnemyGeneratorWithZero) {
  // A stray value in r3 shows that the callback loads the zero itself instead of passing on its
  // own argument.
  f.cpu().regs.gpr[3] = 0x77;
  run(kOnStart);
  ASSERT_EQ(f.calls_to(kGenerator).size(), 1u);
  EXPECT_EQ(f.calls_to(kGenerator)[0].arg(3), 0u);
}

TEST_F(SpruggUnit, TrivialCallbacksTouchOnlyTheirResult) {
  struct Case {
    u32 addr;
    int result;  // -1: none
  };
  const Case cases[] = {{kDemoInit, -1}, {kOnLoad, -1},     {0x801FE1E4, -1}, {0x801FE1E8, -1}, {0x801FE35C, -1},
                        {0x801FE3AC, -1}, {0x801FE3B0, -1}, {0x801FE6D4, -1}, {0x801FF14C, -1}, {kFrameEnd, -1},
                        {0x801FE0BC, 0},  {0x801FE1DC, 0},  {0x801FE2C8, 0},  {0x801FE3A4, 0},  {0x801FE438, 0},
                        {0x801FE9F8, 0},  {0x801FF154, 0},  {0x801FF15C, 1}};
  for (const Case& c : cases) {
    rt::Cpu& cpu = f.cpu();
    // Each register gets its own pattern, so a changed or swapped one is noticed. A callback
    // without a result must leave even r3 as it was.
    for (u32 r = 3; r <= 12; ++r) cpu.regs.gpr[r] = 0xA0000000 + r;
    cpu.regs.fpr[1] = {-3.5, 7.25};
    const u32 sp = cpu.regs.gpr[1];
    const auto stores = run(c.addr);
    EXPECT_TRUE(stores.empty()) << std::hex << c.addr;
    EXPECT_EQ(cpu.regs.gpr[3], c.result < 0 ? 0xA0000003u : u32(c.result)) << std::hex << c.addr;
    for (u32 r = 4; r <= 12; ++r) EXPECT_EQ(cpu.regs.gpr[r], 0xA0000000 + r) << std::hex << c.addr;
    EXPECT_EQ(cpu.regs.fpr[1].ps0, -3.5);
    EXPECT_EQ(cpu.regs.gpr[1], sp);
  }
  // The log is not cleared inside the loop, so this covers every callback in the table.
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(SpruggUnit, SecondModelTakesTheStageScaleRoundedOnceOnAllAxes) {
  // Between two singles, nearer the upper one: rounding, not truncation.
  scale = 1.0 + std::ldexp(1.0, -24) + std::ldexp(1.0, -30);
  f.set_u32(root(1) + 0x14, 0);
  f.set_u8(ground(1) + 0x11, 0xFF);
  f.cpu().regs.gpr[3] = gobj(1);
  // The function's frame is 40 bytes, which lets the test find the local vector at 0x10 to 0x18
  // from the lowered stack pointer.
  const u32 sp = f.cpu().regs.gpr[1] - 40;
  const auto stores = run(kSecondInit, {gobj(1)});
  EXPECT_EQ(f.calls_to(kScale).at(0).arg(3), gobj(1));
  // Singles just above 1 are 2^-23 apart, so 1 + 2^-24 is the midpoint. The extra 2^-30 tips the
  // value upwards to 0x3F800001; truncation would give 0x3F800000.
  constexpr u32 kRounded = 0x3F800001;
  std::vector<std::string> local;
  // Matches a store by the first eight characters of its text, so it is kept whatever value it
  // wrote. The order of the list then shows z stored first and x last.
  for (const std::string& s : stores)
    for (const u32 off : {0x10u, 0x14u, 0x18u})
      if (s.compare(0, 8, word_store(sp + off, 0).substr(0, 8)) == 0) local.push_back(s);
  EXPECT_EQ(local, (std::vector<std::string>{word_store(sp + 0x18, kRounded), word_store(sp + 0x14, kRounded),
                                             word_store(sp + 0x10, kRounded)}));
  for (const u32 axis : {0u, 4u, 8u}) EXPECT_EQ(word(root(1) + 0x2C + axis), kRounded) << axis;
  EXPECT_EQ(byte(ground(1) + 0x11), 0x3F);
  EXPECT_EQ(outside_stack(stores).back(), byte_store(ground(1) + 0x11, 0x3F));
}

TEST_F(SpruggUnit, SecondModelMarksItsJointUnlessItKeepsOrHasMarkedItsMatrix) {
  struct Case {
    u32 flags;
    u8 pass_byte, pass_after;
    u32 marks;
  };
  // Flag 0x02000000 rules out marking. Without it, the joint is marked if 0x00800000 is set or
  // 0x40 is not, which is why 0x00800040 still gives a mark. Even then there is one mark for the
  // three axes.
  const Case cases[] = {{0x00000000, 0x00, 0x20, 1}, {0x00000040, 0x5A, 0x3A, 0}, {0x00800040, 0xE0, 0x20, 1},
                        {0x00800000, 0x1F, 0x3F, 1}, {0x02000000, 0x80, 0x20, 0}, {0x02800040, 0xFF, 0x3F, 0}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(root(1) + 0x14, c.flags);
    f.set_u8(ground(1) + 0x11, c.pass_byte);
    run(kSecondInit, {gobj(1)});
    EXPECT_EQ(args_of(kDirty, 3), std::vector<u32>(c.marks, root(1))) << std::hex << c.flags;
    EXPECT_EQ(byte(ground(1) + 0x11), c.pass_after) << std::hex << c.flags;
  }
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(SpruggUnit, SecondModelWithoutAJointAssertsBeforeScalingIt) {
  f.set_u32(gobj(1) + 0x28, 0);
  // The exception ends the run at the assertion, so the scaling stores, which would go through a
  // null joint, are not reached.
  EXPECT_THROW(run(kSecondInit, {gobj(1)}), AssertStop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), kJointFile);
  EXPECT_EQ(a.arg(4), 760u);
  EXPECT_EQ(a.arg(5), kJointText);
}

TEST_F(SpruggUnit, PadCycleStepsTheCounterOnceAFrameWhileItsBitIsSet) {
  struct Case {
    u32 pad, before;
    bool steps;
    u32 after;
  };
  // The counter goes up by one and returns to 0 when the signed result exceeds 6: 5 gives 6, while
  // 6 and 7 give 0. 0x7FFFFFFF overflows to a negative number and is kept, as is 0xFFFFFFFC. The
  // pad word 0xFFFFFEFF has every bit but 0x100 set and must do nothing.
  const Case cases[] = {
      {0x00000000, 3, false, 3},           {0xFFFFFEFF, 3, false, 3},          {0x00000100, 0, true, 1},
      {0x00000100, 5, true, 6},            {0x00000100, 6, true, 0},           {0xFFFFFFFF, 7, true, 0},
      {0x00000100, 0x7FFFFFFF, true, 0x80000000}, {0x00000100, 0xFFFFFFFB, true, 0xFFFFFFFC},
      {0x00000100, 0xFFFFFFFF, true, 0},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kPadWord, c.pad);
    f.set_u32(kPadCounter, c.before);
    run(kPadCycle, {gobj(1)});
    SCOPED_TRACE(::testing::Message() << std::hex << c.pad << " " << c.before);
    EXPECT_EQ(word(kPadCounter), c.after);
    if (!c.steps) {
      EXPECT_TRUE(f.calls().empty());
      continue;
    }
    // The report comes before the animation starts, and both receive the counter after it was
    // stepped and wrapped.
    EXPECT_EQ(targets(), (std::vector<u32>{kOsReport, kAnim}));
    const auto r = f.calls_to(kOsReport).at(0);
    EXPECT_EQ(r.arg(3), kPadReport);
    EXPECT_EQ(r.arg(4), c.after);
    EXPECT_FALSE(r.float_args());
    const auto a = f.calls_to(kAnim).at(0);
    EXPECT_EQ(a.arg(3), gobj(1));
    EXPECT_EQ(a.arg(4), map_index(1));
    EXPECT_EQ(a.arg(5), c.after);
  }
}

}  // namespace
}  // namespace stage_sprugg_unit_test
}  // namespace korv::game::stage_sprugg_fixture
