// The home-run ground segments on the port fixture: the segment creator (the
// look of each interval, label values and indices cut to 16 bits, the
// stretched position and the order of its stores, its assertions), the label
// sets' on-init, per-frame and callback 3 at each of their four addresses,
// the label creator, and the distance measurement in both display units.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_homerun_segments_test {
namespace stage_homerun_segments_test {
namespace {

// Guest addresses of the routines the code under test calls out to. The constructor puts a stub on
// each of them, so a test sees the call and its registers without running the real callee.
constexpr u32 kLangUS = 0x8000AE90, kWorldPos = 0x8000B1CC, kScale = 0x801C0498, kPart = 0x801C3FA4,
              kAnim = 0x801C8138, kDirty = 0x803732E8, kAssert = 0x80388220, kFreeText = 0x803A5CC4,
              kNewText = 0x803A6754, kPrint = 0x803A6B98;

// Entry points. The segment creator, the distance routine and the label creator are called through
// these addresses; kCreate is stubbed and hands back the object that the segment creator then
// fills in.
constexpr u32 kCreate = 0x8021C82C, kSegment = 0x8021E500, kDistance = 0x8021EA30, kLabel = 0x8021EC58;
// The three arrays run in parallel: the same index in each belongs to the same label set. The sets
// lie 0x184 bytes apart, for example 0x8021DEF0, 0x8021E074, 0x8021E1F8 and 0x8021E37C, so one
// set's addresses follow from another's.
constexpr u32 kLabelInits[] = {0x8021DEF0, 0x8021E074, 0x8021E1F8, 0x8021E37C};
constexpr u32 kLabelFrames[] = {0x8021DF50, 0x8021E0D4, 0x8021E258, 0x8021E3DC};
constexpr u32 kLabelRemoves[] = {0x8021E008, 0x8021E18C, 0x8021E310, 0x8021E494};

// Tunable words that the segment, label and distance code read from guest memory: the number of
// segments per marker, the label value step b and the stretch factor k. set_constants writes all
// three. The distance result is stored at kStageInfo + 0x6E0.
constexpr u32 kPerMarker = 0x804D6ADC, kSpacing = 0x804D6AE0, kStretch = 0x804D6AE4, kStageInfo = 0x8049E6C8;
constexpr u32 kFile = 0x803E8274;

// Scratch guest memory for the faked object, its record, its root joint and that joint's child.
// The blocks are 0x1000 apart, so the field offsets used here cannot make one overlap the next.
constexpr u32 kGObj = 0x80600000, kRecord = 0x80601000, kJoint = 0x80602000, kChild = 0x80603000;
constexpr u32 kText = 0x80640000, kOtherText = 0x80641000, kPosition = 0x80650000;

f32 as_f32(u32 bits) { return std::bit_cast<f32>(bits); }
// Results are compared as bit patterns instead of with a float tolerance, so a last-bit rounding
// difference fails, and so does -0 where +0 is expected.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct Stop {};  // an assertion that ends the run

// Shared fixture. The constructor builds one valid object graph and default stubs; a test then
// overrides single words or replaces a stub, queues scales, runs a guest address and checks
// memory, the recorded calls or the write log.
struct HomeRunSegments : ::testing::Test {
  testing::PortFixture f;
  std::deque<f32> scales;  // one per call of the stage scale, then 1.0
  // Assertion line numbers at which the stub throws. While this is empty an assertion returns to
  // the caller, which lets a test see what the code does after a failed check.
  std::vector<u32> stopping_lines;
  u32 us = 0;

  HomeRunSegments() {
    f.register_unit("vantor/gr/grhomerun");
    for (const u32 s : {kWorldPos, kAnim, kDirty, kFreeText, kPrint}) f.stub(s);
    // Each call takes the next queued scale, so giving the calls different values shows which call
    // feeds which result. Once the queue is empty the answer is 1.0, which leaves products
    // unchanged.
    f.stub(kScale, [this](rt::Cpu& c) {
      f32 s = 1.0f;
      if (!scales.empty()) {
        s = scales.front();
        scales.pop_front();
      }
      // Both halves of the paired-single register are set, so the result is the same whichever
      // half the caller reads.
      c.regs.fpr[1] = {s, s};
    });
    f.stub(kLangUS, [this](rt::Cpu& c) { c.regs.gpr[3] = us; });
    // The line number arrives in r4. Throwing on a chosen line takes the place of a halt, so the
    // code does not run on and use the pointer it has just rejected.
    f.stub(kAssert, [this](rt::Cpu& c) {
      for (const u32 line : stopping_lines)
        if (c.regs.gpr[4] == line) throw Stop{};
    });
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kNewText, [](rt::Cpu& c) { c.regs.gpr[3] = kText; });
    // The requested joint number is folded into the returned address, so joint 1 comes back as
    // 0x80660001 and a stored result proves which joint was asked for.
    f.stub(kPart, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80660000 + c.regs.gpr[4]; });
    // The links the code follows: object + 0x2C leads to the record, object + 0x28 to the root
    // joint, and joint + 0x10 to the child. Tests zero one link to reach the matching assertion.
    f.set_u32(kGObj + 0x2C, kRecord);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kJoint + 0x10, kChild);
    // A negative word with a recognisable pattern, which the on-init test expects to find again as
    // the second argument of the animation call.
    f.set_u32(kRecord + 0x14, 0xFFFFFF80);
    // The three scale components of the root joint, starting at + 0x2C. The segment creator
    // multiplies them in place by the stretch factor.
    for (u32 a = 0; a < 3; ++a) f.set_f32(kJoint + 0x2C + 4 * a, 1.0f);
    set_constants(2, 1.0f, 100.0f);
  }
  void set_constants(u32 n, f32 k, f32 b) {
    f.set_u32(kPerMarker, n);
    f.set_f32(kStretch, k);
    f.set_f32(kSpacing, b);
  }
  // Loads the arguments into r3, r4 and so on, then runs the guest address. With no arguments the
  // registers keep whatever the previous call left. The returned log holds the memory writes in
  // order.
  mem::WriteLog call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    return f.call(addr);
  }
  u32 r3() { return f.cpu().regs.gpr[3]; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  u16 half(u32 a) { return rt::read16(f.cpu(), a); }
  u8 byte(u32 a) { return rt::read8(f.cpu(), a); }
  f32 single(u32 a) { return as_f32(word(a)); }
  // Collects one argument register over all recorded calls to a target; n is the register number,
  // so 3 means r3, the first argument.
  std::vector<u32> args_of(u32 target, u32 n) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
  std::vector<u32> targets() {
    std::vector<u32> out;
    for (const auto& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

// The quotient i / n picks one of four look pairs and wraps after the fourth; the last segment of
// an interval takes the label look of the pair. With n = 3, segment 5 has quotient 1 and remainder
// 2, so it gets look 2, while segments 3 and 4 get look 1.
TEST_F(HomeRunSegments, EachIntervalTakesTheNextLookAndEndsWithALabel) {
  struct Case {
    u32 n;
    std::vector<u32> looks;  // segments 0, 1, ...
  };
  // With n = 1 every segment is the last of its interval, so the plain looks 4, 1, 6 and 8 do not
  // appear. With n = 0 the listed segments all get look 4 and nothing asserts.
  const Case cases[] = {
      {2, {4, 5, 1, 2, 6, 7, 8, 9, 4, 5}},
      {1, {5, 2, 7, 9, 5, 2}},
      {3, {4, 4, 5, 1, 1, 2, 6, 6, 7, 8, 8, 9, 4}},
      {0, {4, 4, 4}},
  };
  for (const Case& c : cases) {
    f.set_u32(kPerMarker, c.n);
    f.clear_calls();
    for (u32 i = 0; i < c.looks.size(); ++i) {
      call(kSegment, {i});
      EXPECT_EQ(r3(), kGObj);
    }
    EXPECT_EQ(args_of(kCreate, 3), c.looks) << "n " << c.n;
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

// Signed division truncates toward zero, so with n = 2 index -1 still falls in interval 0 and gets
// look 4, while -2 gives quotient -1, which matches no pair. The assertion stub returns here, so
// the creator goes on and asks for object 0.
TEST_F(HomeRunSegments, AnIndexWithNoKindAssertsAndTakesObjectZero) {
  struct Case {
    u32 n, i;
    bool no_kind;
    u32 look;
  };
  const Case cases[] = {
      {2, 0xFFFFFFFF, false, 4},  // q = 0 by truncation
      {2, 0xFFFFFFFE, true, 0},   // q = -1
      {2, 0xFFFFFFFD, true, 0},
      {1, 0xFFFFFFFF, true, 0},
      {0, 0xFFFFFFFF, true, 0},
      {0xFFFFFFFF, 0x80000000, true, 0},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kPerMarker, c.n);
    call(kSegment, {c.i});
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), c.no_kind ? 1u : 0u) << c.n << " " << i32(c.i);
    if (c.no_kind) {
      EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
                (std::vector<u32>{kFile, 978, 0x804D49C0}));
    }
    EXPECT_EQ(args_of(kCreate, 3), (std::vector<u32>{c.look}));
  }
}

// The value is b cut to an integer times (i + 1) / n in integer division. With n = 2 and b = 100,
// segment 2 gives 3 / 2 = 1 and so 100, and segment 3 gives 200. Both fields are halfwords: 200100
// is stored as 3492, and index 70000 as 4464.
TEST_F(HomeRunSegments, LabelValuesAndIndicesKeepTheirLow16Bits) {
  struct Case {
    u32 n;
    f32 b;
    u32 i;
    u16 value, index;
  };
  const Case cases[] = {
      {2, 100.0f, 0, 0, 0},
      {2, 100.0f, 1, 100, 1},
      {2, 100.0f, 2, 100, 2},
      {2, 100.0f, 3, 200, 3},
      {2, 100.0f, 5, 300, 5},
      {3, 50.0f, 8, 150, 8},
      {1, 100.0f, 2000, u16(100 * 2001), 2000},  // 200100 cut to 16 bits
      {1, 100.0f, 70000, u16(100 * 70001), u16(70000)},
      {2, 100.9f, 1, 100, 1},    // b truncated to an integer
      {1, -50.5f, 0, 0xFFCE, 0},  // -50
      {0, 100.0f, 7, 0, 7},      // no segments per marker: w = 0
  };
  for (const Case& c : cases) {
    set_constants(c.n, 1.0f, c.b);
    // Fills both halfwords with a pattern first, so an expected 0 proves that a store took place.
    f.set_u32(kRecord + 0xC4, 0xA5A5A5A5);
    call(kSegment, {c.i});
    EXPECT_EQ(half(kRecord + 0xC6), c.value) << c.n << " " << c.b << " " << c.i;
    EXPECT_EQ(half(kRecord + 0xC4), c.index);
  }
}

// The x position is i segment lengths of 160 plus one more, both stretched by k, with the first
// scale applied to the i lengths and the second to the extra one. For i = 7, k = 1.0416666 and
// scales 0.75 and 1.25 that is about 875 + 208.33 = 1083.33.
TEST_F(HomeRunSegments, SegmentStandsAtItsStretchedLengthsFromTheStart) {
  struct Case {
    u32 i;
    f32 k, s1, s2;
  };
  // Index 16777217 does not fit a single-precision float and rounds to 16777216, so that case pins
  // the integer-to-float conversion. The unequal scales in other cases would expose the two scale
  // calls being swapped.
  const Case cases[] = {{0, 1.0f, 1.0f, 1.0f},         {15, 0.9524625f, 1.0f, 1.0f}, {7, 1.0416666f, 0.75f, 1.25f},
                        {16777217, 0.9524625f, 1.0f, 1.0f}, {3, 0.476f, 4.0f, 0.3f},  {1000, 0.33f, 1.7f, 2.9f}};
  for (const Case& c : cases) {
    f.clear_calls();
    set_constants(2, c.k, 100.0f);
    // The joint scale has to be reset for each case, because the creator multiplies it in place
    // and the stretch would otherwise build up from case to case.
    for (u32 a = 0; a < 3; ++a) f.set_f32(kJoint + 0x2C + 4 * a, 2.0f);
    f.set_f32(kChild + 0x38, 77.0f);
    scales = {c.s1, c.s2};
    const mem::WriteLog log = call(kSegment, {c.i});
    // The grouping matters as much as the formula: the last step is a fused multiply-add with a
    // single rounding, and regrouping the products can change the last bit that the comparisons
    // below check.
    const f32 want = std::fma(160.0f, c.k * c.s2, c.k * (f32(i32(c.i)) * (160.0f * c.s1)));
    EXPECT_EQ(word(kRecord + 0xD0), bits(want)) << c.i << " " << c.k;
    EXPECT_EQ(word(kJoint + 0x38), bits(want));
    EXPECT_EQ(word(kChild + 0x38), bits(0.0f));
    for (u32 a = 0; a < 3; ++a) EXPECT_EQ(word(kJoint + 0x2C + 4 * a), bits(c.k * 2.0f));
    EXPECT_TRUE(scales.empty());
    // Stretch, the child's x, the record's x, the root's x, the value, the index.
    std::vector<u32> order;
    for (const auto& e : log)
      if ((e.addr >= kRecord + 0xC4 && e.addr < kRecord + 0xD4) || (e.addr >= kJoint && e.addr < kJoint + 0x40) ||
          e.addr == kChild + 0x38)
        order.push_back(e.addr);
    // The child's x is cleared before the root is moved, and the label halfwords come last, value
    // before index. Changing the order of these stores in the port fails here even if the final
    // memory is the same.
    EXPECT_EQ(order, (std::vector<u32>{kJoint + 0x2C, kJoint + 0x30, kJoint + 0x34, kChild + 0x38, kRecord + 0xD0,
                                       kJoint + 0x38, kRecord + 0xC6, kRecord + 0xC4}));
    // The root three times and the child once are marked dirty, then the root again.
    EXPECT_EQ(args_of(kDirty, 3), (std::vector<u32>{kJoint, kJoint, kJoint, kChild, kJoint}));
  }
}

// The checks run in the order object, root joint, record. Each case breaks one link and keeps the
// others valid, so exactly one assertion must be recorded, the one for that link.
TEST_F(HomeRunSegments, SegmentCreatorAssertsOnWhatItCannotUse) {
  struct Case {
    u32 gobj, joint, record, line, condition;
  };
  const Case cases[] = {
      {0, kJoint, kRecord, 981, 0x804D49C4},
      {kGObj, 0, kRecord, 982, 0x804D49B0},
      {kGObj, kJoint, 0, 983, 0x804D49CC},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.stub(kCreate, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.gobj; });
    f.set_u32(kGObj + 0x28, c.joint);
    f.set_u32(kGObj + 0x2C, c.record);
    stopping_lines = {c.line};
    // Index 4 with the default n = 2 lies in interval 2 and has a valid look, so the assertion for
    // an index without a kind stays out of the way.
    f.cpu().regs.gpr[3] = 4;
    EXPECT_THROW(f.call(kSegment), Stop) << c.line;
    const auto asserts = f.calls_to(kAssert);
    ASSERT_FALSE(asserts.empty());
    EXPECT_EQ((std::vector<u32>{asserts.back().arg(3), asserts.back().arg(4), asserts.back().arg(5)}),
              (std::vector<u32>{kFile, c.line, c.condition}));
    EXPECT_EQ(asserts.size(), 1u) << c.line;
  }
}

TEST_F(HomeRunSegments, ChildlessSegmentAssertsOnItsChildsTranslation) {
  f.set_u32(kJoint + 0x10, 0);
  stopping_lines = {932};
  f.cpu().regs.gpr[3] = 1;
  EXPECT_THROW(f.call(kSegment), Stop);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
            (std::vector<u32>{0x804D49A8, 932, 0x804D49B0}));
}

// On-init must play the animation before it looks up joint 1. It clears the label word at + 0xC8,
// which is what later tells the per-frame callback that no label exists yet, and stores the joint
// at + 0xCC.
TEST_F(HomeRunSegments, LabelOnInitPlaysTheFirstAnimationAndFindsJointOne) {
  for (const u32 at : kLabelInits) {
    f.clear_calls();
    f.set_u32(kRecord + 0xC8, 0x12345678);
    call(at, {kGObj});
    EXPECT_EQ(targets(), (std::vector<u32>{kAnim, kPart})) << std::hex << at;
    const auto anim = f.calls_to(kAnim).at(0);
    EXPECT_EQ((std::vector<u32>{anim.arg(3), anim.arg(4), anim.arg(5)}), (std::vector<u32>{kGObj, 0xFFFFFF80, 0}));
    const auto part = f.calls_to(kPart).at(0);
    EXPECT_EQ((std::vector<u32>{part.arg(3), part.arg(4)}), (std::vector<u32>{kGObj, 1}));
    EXPECT_EQ(word(kRecord + 0xC8), 0u);
    EXPECT_EQ(word(kRecord + 0xCC), 0x80660001u);
  }
}

// When the label word is zero and the joint is known, the per-frame callback creates the label,
// stores it and places it at the joint's world position, with x moved left by k times a scale. A
// non-zero label word makes later frames do nothing.
TEST_F(HomeRunSegments, LabelPerFrameMakesTheLabelOnceWhereTheJointIs) {
  constexpr u32 kFollowed = 0x80670000;
  f.stub(kLabel, [](rt::Cpu& c) { c.regs.gpr[3] = kText; });
  f.stub(kWorldPos, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], bits(123.25f));
    rt::write32(c, c.regs.gpr[5] + 4, bits(0.0f));  // -0 + 0 is +0
    rt::write32(c, c.regs.gpr[5] + 8, bits(-0.0f));
  });
  set_constants(2, 0.9524625f, 100.0f);
  for (const u32 at : kLabelFrames) {
    f.clear_calls();
    f.set_u32(kRecord + 0xC8, 0);
    f.set_u32(kRecord + 0xCC, kFollowed);
    f.set_u16(kRecord + 0xC6, 0x8000);
    for (u32 o = 0; o < 12; o += 4) f.set_u32(kText + o, 0xDEADBEEF);
    // Three different scales show which call is used for x. It must be the third: 123.25 -
    // 0.9524625 * 0.5. For z and y the scale is multiplied by zero, so 7 and 9 must leave no
    // trace.
    scales = {7.0f, 9.0f, 0.5f};
    // The per-frame's calls in step order at this set's address.
    plant_calls(f, at, {kLabel, kWorldPos, kScale, kScale, kScale});
    const mem::WriteLog log = call(at, {kGObj});
    EXPECT_EQ(args_of(kLabel, 3), (std::vector<u32>{0x8000})) << std::hex << at;  // zero-extended
    // The scale for z, for y and for x, each from its own site.
    EXPECT_EQ(testing::return_offsets(f, at, kScale), (std::vector<u32>{12, 16, 20})) << std::hex << at;
    EXPECT_EQ(word(kRecord + 0xC8), kText);
    const auto pos = f.calls_to(kWorldPos).at(0);
    // The third argument is the output vector, which lies in the caller's own stack frame at +
    // 0x18; the stub above writes the position through it.
    EXPECT_EQ((std::vector<u32>{pos.arg(3), pos.arg(4), pos.arg(5)}), (std::vector<u32>{kFollowed, 0, pos.sp + 0x18}));
    EXPECT_EQ(targets(), (std::vector<u32>{kLabel, kWorldPos, kScale, kScale, kScale}));
    EXPECT_EQ(word(kText + 0x00), bits(std::fma(-1.0f, 0.9524625f * 0.5f, 123.25f)));
    EXPECT_EQ(word(kText + 0x04), bits(0.0f));
    EXPECT_EQ(word(kText + 0x08), bits(0.0f));
    std::vector<u32> order;
    for (const auto& e : log)
      if (e.addr >= kText && e.addr < kText + 12) order.push_back(e.addr);
    EXPECT_EQ(order, (std::vector<u32>{kText, kText + 4, kText + 8}));
    // Later frames leave it.
    f.clear_calls();
    call(at, {kGObj});
    EXPECT_TRUE(f.calls().empty());
  }
}

// The label pointer is loaded again from the record after the world position call, so a value
// cached before the call would write to the wrong text. The scale queue is empty, so x is -40 - 2
// * 1 = -42, and y changes sign from 17.5 to -17.5.
TEST_F(HomeRunSegments, LabelPerFrameMirrorsTheHeightAndPlacesAtTheLabelReadAgain) {
  f.stub(kLabel, [](rt::Cpu& c) { c.regs.gpr[3] = kText; });
  // The world position's callee replaces the label word: the stores follow it.
  f.stub(kWorldPos, [](rt::Cpu& c) {
    rt::write32(c, kRecord + 0xC8, kOtherText);
    rt::write32(c, c.regs.gpr[5], bits(-40.0f));
    rt::write32(c, c.regs.gpr[5] + 4, bits(17.5f));
    rt::write32(c, c.regs.gpr[5] + 8, bits(3.0f));
  });
  set_constants(2, 2.0f, 100.0f);
  f.set_u32(kRecord + 0xCC, 0x80670000);
  f.set_u16(kRecord + 0xC6, 300);
  call(kLabelFrames[2], {kGObj});
  EXPECT_EQ(args_of(kLabel, 3), (std::vector<u32>{300}));
  EXPECT_EQ(single(kOtherText + 0x00), -42.0f);
  EXPECT_EQ(single(kOtherText + 0x04), -17.5f);
  EXPECT_EQ(single(kOtherText + 0x08), 3.0f);
}

TEST_F(HomeRunSegments, LabelPerFramePrintsTheHalfwordValueThroughTheLabelCreator) {
  // The ported per-frame with the ported creator: the u16 value reaches the
  // print zero-extended.
  for (const u16 value : {u16(0x8000), u16(0xFFFF), u16(0x7FFF), u16(300)}) {
    f.clear_calls();
    f.set_u32(kRecord + 0xC8, 0);
    f.set_u32(kRecord + 0xCC, 0x80670000);
    f.set_u16(kRecord + 0xC6, value);
    call(kLabelFrames[1], {kGObj});
    EXPECT_EQ(args_of(kNewText, 3), (std::vector<u32>{1}));
    EXPECT_EQ(args_of(kPrint, 5), (std::vector<u32>{value})) << value;
    EXPECT_EQ(word(kRecord + 0xC8), kText);
  }
}

// A zero joint word means there is nothing to follow. The callback then makes no call and leaves
// the label word at zero, so a later frame with a joint can still create the label.
TEST_F(HomeRunSegments, LabelPerFrameWaitsForItsJoint) {
  f.stub(kLabel, [](rt::Cpu& c) { c.regs.gpr[3] = kText; });
  for (const u32 at : kLabelFrames) {
    f.clear_calls();
    f.set_u32(kRecord + 0xCC, 0);
    f.set_u32(kRecord + 0xC8, 0);
    call(at, {kGObj});
    EXPECT_TRUE(f.calls().empty()) << std::hex << at;
    EXPECT_EQ(word(kRecord + 0xC8), 0u);
  }
}

// The label is freed through the stored pointer, but the pointer is not cleared, so the word must
// not be taken as a live label afterwards. A zero word means no label was made, and nothing is
// freed.
TEST_F(HomeRunSegments, LabelCallbackThreeFreesTheLabelAndKeepsTheWord) {
  for (const u32 at : kLabelRemoves) {
    f.clear_calls();
    f.set_u32(kRecord + 0xC8, kText);
    call(at, {kGObj});
    EXPECT_EQ(args_of(kFreeText, 3), (std::vector<u32>{kText})) << std::hex << at;
    EXPECT_EQ(word(kRecord + 0xC8), kText);
    f.clear_calls();
    f.set_u32(kRecord + 0xC8, 0);
    call(at, {kGObj});
    EXPECT_TRUE(f.calls().empty());
  }
}

TEST_F(HomeRunSegments, LabelCreatorSizesTheTextByTheStretchedScale) {
  set_constants(2, 0.5f, 100.0f);
  // Four distinct scales tie each size field to its call: the first goes to + 0x10, the second to
  // + 0x0C, the third to + 0x38 and the fourth to + 0x34. With k = 0.5, the word at + 0x0C is 13 *
  // (0.5 * 2) = 13.
  scales = {1.0f, 2.0f, 3.0f, 4.0f};
  for (u32 o = 0; o < 0x50; o += 4) f.set_u32(kText + o, 0xA5A5A5A5);
  const mem::WriteLog log = call(kLabel, {300});
  EXPECT_EQ(r3(), kText);
  const auto made = f.calls_to(kNewText).at(0);
  EXPECT_EQ((std::vector<u32>{made.arg(3), made.arg(4)}), (std::vector<u32>{1, 0}));
  EXPECT_EQ(word(kText + 0x08), 0u);
  EXPECT_EQ(word(kText + 0x0C), bits(13.0f * (0.5f * 2.0f)));
  EXPECT_EQ(word(kText + 0x10), bits(8.0f * (0.5f * 1.0f)));
  EXPECT_EQ(word(kText + 0x34), bits(0.2f * (0.5f * 4.0f)));
  EXPECT_EQ(word(kText + 0x38), bits(0.2f * (0.5f * 3.0f)));
  EXPECT_EQ(word(kText + 0x30), 0xFFFFFFFFu);
  EXPECT_EQ(byte(kText + 0x49), 0);
  EXPECT_EQ(byte(kText + 0x48), 1);
  EXPECT_EQ(byte(kText + 0x4A), 1);
  EXPECT_EQ(byte(kText + 0x4C), 1);
  EXPECT_EQ(byte(kText + 0x4B), 0xA5);  // untouched
  EXPECT_TRUE(scales.empty());
  std::vector<u32> order;
  // Writes inside the colour word at + 0x30 other than at its first byte are skipped, so the
  // colour counts as one entry even if it is copied byte by byte.
  for (const auto& e : log)
    if (e.addr >= kText && e.addr < kText + 0x50 && !(e.addr > kText + 0x30 && e.addr < kText + 0x34))
      order.push_back(e.addr - kText);
  EXPECT_EQ(order, (std::vector<u32>{0x08, 0x0C, 0x10, 0x49, 0x34, 0x38, 0x30, 0x4A, 0x48, 0x4C}));
  // The colour is built in the frame, one byte at a time, before the text exists.
  std::vector<u32> colour;
  for (const auto& e : log)
    if (e.addr == made.sp + 0x0C + 0 || e.addr == made.sp + 0x0D || e.addr == made.sp + 0x0E ||
        e.addr == made.sp + 0x0F)
      colour.push_back(e.addr - made.sp);
  EXPECT_EQ(colour, (std::vector<u32>{0x0C, 0x0D, 0x0E, 0x0F}));
}

// The value passes through single precision on its way to the print, so 16777217 is printed as
// 16777216. It is also treated as signed: 0xFFFFFFFB goes through as -5 and comes back with the
// same bits.
TEST_F(HomeRunSegments, LabelCreatorPrintsItsValueAsAnIntegerArgument) {
  struct Case {
    u32 value, printed;
  };
  for (const Case& c : {Case{300, 300}, Case{0x8000, 32768}, Case{0xFFFF, 65535}, Case{0, 0},
                        Case{0xFFFFFFFB, 0xFFFFFFFB}, Case{16777217, 16777216}}) {
    f.clear_calls();
    // On PowerPC this bit tells a variadic callee whether floating-point arguments were passed in
    // registers. Setting it beforehand means the float_args check below cannot pass just because
    // the bit happened to be clear.
    f.cpu().regs.cr = 0x02000000;  // CR bit 6 set before the call
    call(kLabel, {c.value});
    const auto print = f.calls_to(kPrint).at(0);
    EXPECT_EQ((std::vector<u32>{print.arg(3), print.arg(4), print.arg(5)}),
              (std::vector<u32>{kText, 0x804D49D0, c.printed}))
        << c.value;
    EXPECT_EQ(print.farg(1), 0.0);
    EXPECT_EQ(print.farg(2), -29.0);
    EXPECT_FALSE(print.float_args());
    EXPECT_EQ(f.calls().back().target, kPrint);
  }
}

// The stored distance as the steps compute it.
u32 expected_distance(f32 x, u32 n, f32 k, f32 b, f32 s1, f32 s2, bool us) {
  const f32 a = std::fma(-70.0f, k * s1, x);
  f32 d = a / (k * (f32(i32(n)) * (160.0f * s2)));
  d = d * b;
  if (d < 0.0f) d = 0.0f;
  if (us) d = f32(f64(d) * 0.304788);
  return bits(100.0f * d);
}

TEST_F(HomeRunSegments, DistanceCountsFromSeventyStretchedUnits) {
  struct Case {
    u32 us;
    f32 x;
    u32 n;
    f32 k, b, s1, s2;
  };
  // Edge cases: x = 66.67 is just short of the stretched start, 70 * 0.9524625 = 66.672, and
  // clamps to 0. A zero count divides by zero and gives infinity, and 0xFFFFFFFE is read as -2,
  // which makes the distance negative and so 0.
  const Case cases[] = {
      {1, 1000.0f, 2, 0.9524625f, 100.0f, 1.0f, 1.0f},  {0, 1000.0f, 2, 0.9524625f, 100.0f, 1.0f, 1.0f},
      {0, 1000.0f, 3, 1.0416666f, 50.0f, 1.0f, 1.0f},   {1, 123456.7f, 2, 0.9524625f, 100.0f, 1.0f, 1.0f},
      {1, 500.0f, 2, 0.9524625f, 100.0f, 0.5f, 2.0f},   {0, 500.0f, 2, 0.9524625f, 100.0f, 2.0f, 0.5f},
      {1, 10.0f, 2, 0.9524625f, 100.0f, 1.0f, 1.0f},    {0, -3000.0f, 2, 0.9524625f, 100.0f, 1.0f, 1.0f},
      {1, 66.67f, 2, 0.9524625f, 100.0f, 1.0f, 1.0f},   {0, 1000.0f, 0, 0.9524625f, 100.0f, 1.0f, 1.0f},
      {1, 2000.0f, 0xFFFFFFFE, 0.9524625f, 100.0f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    us = c.us;
    set_constants(c.n, c.k, c.b);
    scales = {c.s1, c.s2};
    f.set_f32(kPosition, c.x);
    // A non-zero second component that must not affect the result, because the distance is
    // measured along x alone.
    f.set_f32(kPosition + 4, 55.0f);
    f.set_u32(kStageInfo + 0x6E0, 0xDEADBEEF);
    call(kDistance, {kPosition});
    EXPECT_EQ(word(kStageInfo + 0x6E0), expected_distance(c.x, c.n, c.k, c.b, c.s1, c.s2, c.us != 0))
        << c.us << " " << c.x << " " << i32(c.n) << " " << c.s1 << " " << c.s2;
    EXPECT_EQ(targets(), (std::vector<u32>{kScale, kScale, kLangUS}));
  }
  // The documented values: about 93.33 metres at x = 1000 for US English, 0 left of the start.
  us = 1;
  // Worked through: 1000 - 66.67 = 933.33, divided by a marker interval of 0.9524625 * 320 =
  // 304.788 gives 3.0622, times 100 is 306.22, times 0.304788 is 93.33, and the stored figure is
  // 100 times that.
  set_constants(2, 0.9524625f, 100.0f);
  f.set_f32(kPosition, 1000.0f);
  call(kDistance, {kPosition});
  EXPECT_NEAR(single(kStageInfo + 0x6E0), 9333.3, 0.5);
  f.set_f32(kPosition, 60.0f);
  call(kDistance, {kPosition});
  EXPECT_EQ(word(kStageInfo + 0x6E0), 0u);
}

// The clamp tests for less than zero, which is false for a NaN, so the NaN reaches the stored word
// in both display units. Writing the clamp as a maximum with zero could replace it with 0.
TEST_F(HomeRunSegments, DistanceLetsANaNThrough) {
  for (const u32 u : {0u, 1u}) {
    us = u;
    f.set_f32(kPosition, std::numeric_limits<f32>::quiet_NaN());
    call(kDistance, {kPosition});
    EXPECT_TRUE(std::isnan(single(kStageInfo + 0x6E0))) << u;
  }
}

}  // namespace
}  // namespace stage_homerun_segments_test
}  // namespace korv::game::stage_homerun_segments_test
