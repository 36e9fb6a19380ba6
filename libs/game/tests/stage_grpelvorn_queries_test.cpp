// The mother-ship stage's queries and small set-up callbacks on the port
// fixture: the CPU players' line tests, the excursion offset and camera
// bound, the surface test, the trellion collision and slot objects, the
// background objects' starts, the effect callbacks, the height hold, the
// cut-scene ship and the background presets (also through the stage core's
// own setters).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grpelvorn_queries_test {
namespace {

// Guest addresses used by the tests. kStageId and kParamPtr are words in guest memory; the fixture
// points kParamPtr at kParam, a free block where a test places only the parameters it needs. The
// names from kGetMap to kMemzero are functions the unit calls, and they are answered by stubs.
constexpr u32 kStageId = 0x8049E750, kParamPtr = 0x804D69A0, kParam = 0x80580000;
constexpr u32 kGetMap = 0x801C2BA4, kJointOf = 0x801C3FA4, kScale = 0x801C0498, kLineJoint = 0x80056B6C;
constexpr u32 kWorldPos = 0x8000B1CC, kDirty = 0x803732E8, kAssert = 0x80388220, kCreate = 0x801DD534;
constexpr u32 kInitColl = 0x801C2ED0, kJointAdd = 0x80057638, kAnimA = 0x801C7FF8, kAnimB = 0x801C8098;
constexpr u32 kAnimSet = 0x801C8138, kBind = 0x8000C2F8, kMemzero = 0x8000C160;

// Two hand-built objects, each with its record on a page of its own. The separate pages matter:
// store logs are filtered by address prefix, so "81001" picks out stores to kRec and "81002"
// stores to kRoot.
constexpr u32 kObj = 0x81000000, kRec = 0x81001000, kRoot = 0x81002000;
constexpr u32 kMoth = 0x81100000, kMothRec = 0x81101000;

// Gives the raw single-precision pattern, so a stub can place a float in guest memory through the
// 32-bit write.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Shared set-up, built anew for each test. An object holds its root joint at +0x28 and its record
// at +0x2C. The joint lookup stub returns object + 0x4000 + 0x100 * index, so a result shows both
// inputs: joint 4 of 0x81500000 comes back as 0x81504400. These are made-up addresses that are
// compared as arguments.
struct PelvornQueries : ::testing::Test {
  testing::PortFixture f;
  PelvornQueries() {
    f.register_unit("vantor/gr/grpelvorn");
    f.set_u32(kParamPtr, kParam);
    f.set_u32(kObj + 0x2C, kRec);
    f.set_u32(kObj + 0x28, kRoot);
    f.set_u32(kMoth + 0x2C, kMothRec);
    for (const u32 a : {kDirty, kAssert, kInitColl, kJointAdd, kAnimA, kAnimB, kAnimSet, kBind, kMemzero}) f.stub(a);
    f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x4000 + 0x100 * c.regs.gpr[4]; });
  }
  // Makes the function at addr return a fixed integer in r3. Calling it again for the same address
  // replaces the earlier answer, which the tests use to move from a valid object to null.
  void answer(u32 addr, u32 r3) {
    f.stub(addr, [r3](rt::Cpu& c) { c.regs.gpr[3] = r3; });
  }
  // Makes the function at addr return a fixed float in f1. Both halves of the paired register are
  // set.
  void answer_f1(u32 addr, f64 v) {
    f.stub(addr, [v](rt::Cpu& c) { c.regs.fpr[1] = {v, v}; });
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  // Calls a guest function with args placed from r3 upward and returns r3. Argument registers
  // beyond the list are not cleared, so a test must pass every argument whose value matters.
  u32 r3(u32 addr, std::vector<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  // Returns the first half of f1 as a double, without rounding it to single, so that expectations
  // have to state the rounding themselves.
  f64 f1(u32 addr) {
    f.call(addr);
    return f.cpu().regs.fpr[1].ps0;
  }
};

// ---- CPU line tests ----

TEST_F(PelvornQueries, MovingLineTestsByStageLineAndJoint) {
  struct Case {
    u32 stage, line, joint;
    u32 moving, part4;  // answers of the two tests
    bool asks;
  };
  const Case cases[] = {
      {14, 3, 0, 1, 0, true},          {14, 3, 1, 1, 0, true},          {14, 3, 2, 1, 0, true},
      {14, 3, 3, 0, 0, true},          {14, 3, 4, 0, 1, true},          {14, 3, 5, 1, 0, true},
      {14, 3, 6, 1, 0, true},          {14, 3, 7, 1, 0, true},          {14, 3, 8, 0, 0, true},
      {14, 3, 0xFFFFFFFF, 0, 0, true}, {14, 3, 0x80000002, 0, 0, true}, {14, 0xFFFFFFFF, 0, 0, 0, false},
      {15, 3, 0, 0, 0, false},         {0x8000000E, 3, 4, 0, 0, false},
  };
  for (const Case& c : cases) {
    f.set_u32(kStageId, c.stage);
    for (const u32 fn : {0x801E2D90u, 0x801E2E50u}) {
      f.clear_calls();
      answer(kLineJoint, c.joint);
      f.cpu().regs.gpr[3] = c.line;
      // A known stack pointer, checked again after the call to show that the function restores its
      // frame on every path, the early returns included.
      f.cpu().regs.gpr[1] = testing::kStackTop - 0x100;
      f.call(fn);
      EXPECT_EQ(f.cpu().regs.gpr[3], fn == 0x801E2D90 ? c.moving : c.part4)
          << std::hex << fn << " stage " << c.stage << " line " << c.line << " joint " << c.joint;
      // The lookup must run once when the stage and line qualify and not at all otherwise; a
      // correct result alone would not show a needless call.
      const auto asked = f.calls_to(kLineJoint);
      ASSERT_EQ(asked.size(), c.asks ? 1u : 0u) << c.stage << " " << c.line;
      if (c.asks) {
        EXPECT_EQ(asked[0].arg(3), c.line);
      }
      EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop - 0x100);
    }
  }
}

// ---- excursion offset, camera bound, surface test ----

TEST_F(PelvornQueries, ExcursionOffsetOfTheMothvaneOrZero) {
  f.set_f32(kMothRec + 0xD0, -123.456f);
  answer(kGetMap, kMoth);
  EXPECT_EQ(f1(0x801E2EA0), static_cast<f64>(-123.456f));
  EXPECT_EQ(f.calls_to(kGetMap).at(0).arg(3), 3u);
  // Two separate guards: first the object exists but has no record, then there is no object. Both
  // must give 0 instead of reading through null.
  f.set_u32(kMoth + 0x2C, 0);
  EXPECT_EQ(f1(0x801E2EA0), 0.0);
  answer(kGetMap, 0);
  EXPECT_EQ(f1(0x801E2EA0), 0.0);
}

// The bound is 5 + (-35 * scale - offset). With scale 2 and offset 20 that is 5 + (-70 - 20) =
// -85. Without the object or its record the result is the lowest finite single, which no height
// can fall below.
TEST_F(PelvornQueries, CameraBoundIsFivePlusTheFusedDriveOrNoBound) {
  answer(kGetMap, kMoth);
  answer_f1(kScale, static_cast<f64>(0.1f));
  f.set_f32(kMothRec + 0xD0, -3.5f);
  // The stored offset is -3.5, so its negation, +3.5, is the addend. The expectation follows the
  // order of rounding: the fused result goes to single first, then the sum with 5 is rounded to
  // single again.
  const f32 drive = static_cast<f32>(std::fma(-35.0, static_cast<f64>(0.1f), 3.5));
  EXPECT_EQ(f1(0x801E2FCC), static_cast<f64>(static_cast<f32>(5.0 + static_cast<f64>(drive))));
  EXPECT_EQ(f.calls_to(kScale).size(), 1u);
  f.set_f32(kMothRec + 0xD0, 20.0f);
  answer_f1(kScale, 2.0);
  EXPECT_EQ(f1(0x801E2FCC), -85.0);
  f.set_u32(kMoth + 0x2C, 0);
  EXPECT_EQ(f1(0x801E2FCC), -3.4028234663852886e38);
  answer(kGetMap, 0);
  // The log is cleared so that the scale call of the earlier passes does not count; with no object
  // the scale must not be asked for.
  f.clear_calls();
  EXPECT_EQ(f1(0x801E2FCC), -3.4028234663852886e38);
  EXPECT_TRUE(f.calls_to(kScale).empty());
}

// For an ordinary joint the point is above when its y is strictly greater than the joint's,
// whatever its x. The joint stored at +0x12C of the mothvane's record also needs x to be on the
// near side of a slanted edge.
TEST_F(PelvornQueries, SurfaceTestAboveAJointWithTheMothvanesSlantedEdge) {
  constexpr u32 kPoint = 0x81300000, kJoint8 = 0x81310000;
  f.set_u32(kMothRec + 0x12C, kJoint8);
  answer(kGetMap, kMoth);
  answer_f1(kScale, 1.0);
  // Puts each queried joint at (10, 50, -1) by writing through the output pointer in r5. The 10
  // and 50 are the constants in the edge formula below.
  f.stub(kWorldPos, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], bits(10.0f));
    rt::write32(c, c.regs.gpr[5] + 4, bits(50.0f));
    rt::write32(c, c.regs.gpr[5] + 8, bits(-1.0f));
  });
  // The edge: e = (p.y - 50) * (107 / 106) + 10 - 107.
  struct Case {
    u32 joint;
    f32 x, y;
    u32 above;
    size_t scales;
  };
  // At y = 50.5 the edge is 0.5 * 107 / 106 - 97, about -96.495, so x = -97.5 passes and x = -96
  // fails. Equal height (y = 50) fails even far inside the edge. A NaN x still counts as above, so
  // the edge test must reject on "greater than" and let an unordered comparison through.
  const Case cases[] = {
      {0x81320000, 1000.0f, 50.5f, 1, 0},
      {0x81320000, 1000.0f, 50.0f, 0, 0},
      {0x81320000, -5.0f, 49.0f, 0, 0},
      {kJoint8, -97.5f, 50.5f, 1, 3},
      {kJoint8, -96.0f, 50.5f, 0, 3},
      {kJoint8, -200.0f, 50.0f, 0, 3},
      {kJoint8, std::numeric_limits<f32>::quiet_NaN(), 60.0f, 1, 3},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_f32(kPoint, c.x);
    f.set_f32(kPoint + 4, c.y);
    // The second argument is junk on purpose: the answer must not depend on it.
    EXPECT_EQ(r3(0x801E2EEC, {kPoint, 0xDEADBEEF, c.joint}), c.above) << c.x << "," << c.y;
    const auto pos = f.calls_to(kWorldPos);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0].arg(3), c.joint);
    EXPECT_EQ(pos[0].arg(4), 0u);
    // The position is written to a local of the tested function, 20 bytes above its stack pointer
    // at the time of the call.
    EXPECT_EQ(pos[0].arg(5), pos[0].sp + 20);
    EXPECT_EQ(f.calls_to(kScale).size(), c.scales);
  }
}

// ---- trellion collision object and slot object ----

TEST_F(PelvornQueries, CollisionObjectBindsToItsSlotAndAddsTheGroupsJoint) {
  f.set_u32(0x804D69A4, 2);
  f.set_u32(0x803E1D80 + 8, 3);
  f.set_u32(0x803E2190 + 12, 0x8000002B);
  f.set_u32(kRec + 0x14, 0x91);
  // Filled with ones so that a field left unwritten cannot pass for one set to zero.
  for (const u32 off : {0xD0u, 0xDCu, 0xE0u, 0xE4u, 0xE8u}) f.set_u32(kRec + off, 0xFFFFFFFF);
  // The calls are listed in site order. The nth entry returns at offset 4 * n, so the first and
  // third entries, both kInitColl, are recognised by the return offsets 4 and 12.
  plant_calls(f, 0x801DE4C0, {kInitColl, kJointAdd, kInitColl});
  f.cpu().regs.gpr[3] = kObj;
  const auto log = testing::store_texts(f.call(0x801DE4C0));
  // The collision set up from the first site, then again from the second.
  EXPECT_EQ(testing::return_offsets(f, 0x801DE4C0, kInitColl), (std::vector<u32>{4, 12}));
  // Keeps only stores to the record, in the order they were made. The comparison therefore fixes
  // the sequence too: 0xE8, 0xE4 and 0xE0 are cleared downwards.
  std::vector<std::string> rec;
  for (const auto& s : log)
    if (s.rfind("81001", 0) == 0) rec.push_back(s);
  EXPECT_EQ(rec, (std::vector<std::string>{"810010C8: 00000002", "810010D0: 00000000", "810010DC: 00000000",
                                           "810010E8: 00000000", "810010E4: 00000000", "810010E0: 00000000"}));
  std::vector<u32> targets;
  for (const auto& c : f.calls()) targets.push_back(c.target);
  EXPECT_EQ(targets, (std::vector<u32>{kInitColl, kJointAdd, kInitColl}));
  for (const auto& c : f.calls_to(kInitColl)) {
    EXPECT_EQ(c.arg(3), kRoot);
    EXPECT_EQ(c.arg(4), 0x91u);
  }
  EXPECT_EQ(f.calls_to(kJointAdd)[0].arg(3), 0x8000002Bu);
}

// The slot's type picks one of three paths. Types 1 and 9 create a companion object, types 10 and
// 13 bind the object to a joint of the trellion, and 0, 14 and 0xFFFFFFFF do neither. The values
// sit at the edges of the ranges, where a wrong comparison would show.
TEST_F(PelvornQueries, SlotObjectInitByType) {
  struct Case {
    u32 type;
    bool companion, bind;
    u32 e0;
  };
  const Case cases[] = {{1, true, false, 0},
                        {9, true, false, 0},
                        {10, false, true, 0},
                        {13, false, true, 0},
                        {0, false, false, 0xFFFFFFFF},
                        {14, false, false, 0xFFFFFFFF},
                        {0xFFFFFFFF, false, false, 0xFFFFFFFF}};
  constexpr u32 kCompanion = 0x81400000, kCompanionRec = 0x81401000, kTrellion = 0x81500000;
  f.set_u32(kCompanion + 0x2C, kCompanionRec);
  for (const Case& c : cases) {
    f.clear_calls();
    // Slot 1 indexes all the per-slot tables, hence the + 4 on each. Its group is 2, which selects
    // word 2 (+ 8) of the table at 0x803E217C, giving 0x1D as the id of the companion to create.
    f.set_u32(0x804D69A4, 1);
    f.set_u32(0x803E1D74 + 4, c.type);
    f.set_u32(0x803E1D80 + 4, 2);
    f.set_u32(0x803E1D68 + 4, kTrellion);
    f.set_u32(0x803E217C + 8, 0x1D);
    answer(kCreate, kCompanion);
    // The scale 1.5 times the parameter 2.0 gives the 3.0 expected on all three axes. The other
    // parameter, -2.9, becomes the integer -2 (0xFFFFFFFE) at +0xF8: it is truncated toward zero,
    // not rounded down.
    answer_f1(kScale, 1.5);
    f.set_f32(kParam + 0x70, 2.0f);
    f.set_f32(kParam + 0x68, -2.9f);
    // Field 0xDC has its own marker because the third path must leave it alone, while the
    // companion path stores a pointer there and the bind path stores 0.
    f.set_u32(kRec + 0xDC, 0x5A5A5A5A);
    f.set_u32(kCompanionRec + 0xC8, 0x77);
    f.set_u8(kRec + 0xC4, 0xFF);
    for (u32 off = 0xD4; off <= 0xFC; off += 4)
      if (off != 0xDC) f.set_u32(kRec + off, 0x33333333);
    f.set_u32(kRoot + 0x14, 0);
    // The init's calls in step order, each scale setter an assert and a mark.
    plant_calls(f, 0x801DF8D0,
                {kScale, kAnimA, kAnimB, kCreate, kJointOf, kJointOf, kBind, kAssert, kDirty, kAssert, kDirty, kAssert,
                 kDirty});
    f.cpu().regs.gpr[3] = kObj;
    f.call(0x801DF8D0);
    EXPECT_EQ(testing::return_offsets(f, 0x801DF8D0, kDirty), (std::vector<u32>{36, 44, 52}));  // x, y, z
    // The trellion's joint 4, then the object's joint 0.
    EXPECT_EQ(testing::return_offsets(f, 0x801DF8D0, kJointOf),
              c.bind ? (std::vector<u32>{20, 24}) : std::vector<u32>{});
    EXPECT_EQ(word(kRec + 0xC8), 1u);
    const auto a = f.calls_to(kAnimA);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].arg(4), 0u);
    EXPECT_EQ(a[0].arg(5), 7u);
    EXPECT_EQ(a[0].arg(6), 1u);
    const auto b = f.calls_to(kAnimB);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].arg(4), 2u);
    EXPECT_EQ(b[0].arg(5), 7u);
    EXPECT_EQ(b[0].arg(6), 3u);
    ASSERT_EQ(f.calls_to(kCreate).size(), c.companion ? 1u : 0u) << c.type;
    if (c.companion) {
      EXPECT_EQ(f.calls_to(kCreate)[0].arg(3), 0x1Du);
      EXPECT_EQ(word(kRec + 0xDC), kCompanion);
      EXPECT_EQ(word(kCompanionRec + 0xC8), 1u);
    }
    ASSERT_EQ(f.calls_to(kBind).size(), c.bind ? 1u : 0u) << c.type;
    if (c.bind) {
      // The first argument is the object's own joint 0 and the second is the trellion's joint 4,
      // as the encoded addresses show. Swapping them would attach the trellion to the slot object.
      EXPECT_EQ(f.calls_to(kBind)[0].arg(3), kObj + 0x4000);
      EXPECT_EQ(f.calls_to(kBind)[0].arg(4), kTrellion + 0x4400);
      EXPECT_EQ(word(kRec + 0xDC), 0u);
    }
    if (!c.companion && !c.bind) {
      EXPECT_EQ(word(kRec + 0xDC), 0x5A5A5A5Au) << c.type;
    }
    // On the third path 0xFFFFFFFF is really stored: these fields were filled with 0x33333333
    // beforehand.
    EXPECT_EQ(word(kRec + 0xE0), c.e0) << c.type;
    EXPECT_EQ(word(kRec + 0xE4), c.e0) << c.type;
    for (const u32 off : {0xD4u, 0xE8u, 0xECu, 0xF0u, 0xF4u, 0xFCu}) EXPECT_EQ(word(kRec + off), 0u) << off;
    EXPECT_EQ(word(kRec + 0xF8), 0xFFFFFFFEu);
    // Only the top bit of the flag byte is cleared, so 0xFF must become 0x7F.
    EXPECT_EQ(rt::read8(f.cpu(), kRec + 0xC4), 0x7F);
    for (const u32 off : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(single(kRoot + off), 3.0f);
    EXPECT_EQ(f.calls_to(kDirty).size(), 3u);
  }
}

TEST_F(PelvornQueries, SlotObjectWithoutARootStopsAtTheFirstScaleAssert) {
  // The three scale setters share the root: a stopping report from the x
  // setter's site is the only one, before any store or mark.
  f.set_u32(0x804D69A4, 0);
  f.set_u32(0x803E1D74, 0);
  answer_f1(kScale, 1.5);
  f.set_u32(kObj + 0x28, 0);
  plant_calls(
      f, 0x801DF8D0,
      {kScale, kAnimA, kAnimB, kCreate, kJointOf, kJointOf, kBind, kAssert, kDirty, kAssert, kDirty, kAssert, kDirty});
  // The stub throws so that execution ends at the report. If it returned, the setter would go on
  // to use the null root.
  f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
  f.cpu().regs.gpr[3] = kObj;
  EXPECT_THROW(f.call(0x801DF8D0), std::runtime_error);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  // The first kAssert is the eighth planted call, and 8 * 4 = 32 identifies it as the x setter's.
  EXPECT_EQ(asserts[0].lr - 0x801DF8D0, 32u);
  EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
            (std::vector<u32>{0x804D4658, 776, 0x804D4660}));
  EXPECT_TRUE(f.calls_to(kDirty).empty());
}

// The companion's address is stored whether or not it has a record, and a failed creation stores
// 0. Writing the slot into the companion's record must be skipped in both cases. The marker is
// renewed each pass so that the 0 is seen to be written.
TEST_F(PelvornQueries, SlotObjectWithACompanionWithoutRecordOrNone) {
  f.set_u32(0x804D69A4, 0);
  f.set_u32(0x803E1D74, 4);
  answer_f1(kScale, 1.0);
  for (const u32 companion : {0x81400000u, 0u}) {
    f.set_u32(0x81400000 + 0x2C, 0);
    answer(kCreate, companion);
    f.set_u32(kRec + 0xDC, 0x5A5A5A5A);
    f.cpu().regs.gpr[3] = kObj;
    f.call(0x801DF8D0);
    EXPECT_EQ(word(kRec + 0xDC), companion);
  }
}

// ---- background objects' starts ----

TEST_F(PelvornQueries, BackgroundStartsKeepTheOtherFlagBits) {
  f.set_u8(kRec + 0xC4, 0x55);
  f.set_u8(kRec + 0xC6, 0xAA);
  f.set_u8(kRec + 0xE0, 0xFF);
  f.set_u8(kRec + 0x11, 0xBF);
  f.cpu().regs.gpr[3] = kObj;
  const auto log = testing::store_texts(f.call(0x801DFC2C));
  EXPECT_EQ(rt::read8(f.cpu(), kRec + 0xC6), 0);
  EXPECT_EQ(rt::read8(f.cpu(), kRec + 0xE0), 0x7F);
  EXPECT_EQ(rt::read8(f.cpu(), kRec + 0xC4), 0);
  EXPECT_EQ(rt::read8(f.cpu(), kRec + 0x11), 0x3F);
  const auto zero = f.calls_to(kMemzero);
  ASSERT_EQ(zero.size(), 1u);
  // The cleared block is 24 bytes from 0xC8, so it ends at 0xDF, just short of the flag byte at
  // 0xE0.
  EXPECT_EQ(zero[0].arg(3), kRec + 0xC8);
  EXPECT_EQ(zero[0].arg(4), 24u);
  std::vector<std::string> rec;
  for (const auto& s : log)
    if (s.rfind("81001", 0) == 0) rec.push_back(s.substr(0, 8));
  EXPECT_EQ(rec, (std::vector<std::string>{"810010C6", "810010E0", "810010C4", "81001011"}));

  // The other two starts share one contract. Here 0x11 begins at 0x1F and gains the bit 0x20, and
  // 0xC6 goes from 0xAA to 0x2A, keeping its lower bits. The animation call takes the whole word
  // at +0x14, high bit included.
  for (const u32 fn : {0x801DFEB8u, 0x801E0140u}) {
    f.clear_calls();
    f.set_u8(kRec + 0xC4, 0x55);
    f.set_u8(kRec + 0xC6, 0xAA);
    f.set_u8(kRec + 0x11, 0x1F);
    f.set_u32(kRec + 0x14, 0x8000000C);
    f.cpu().regs.gpr[3] = kObj;
    f.call(fn);
    EXPECT_EQ(rt::read8(f.cpu(), kRec + 0xC6), 0x2A);
    EXPECT_EQ(rt::read8(f.cpu(), kRec + 0xC4), 0);
    EXPECT_EQ(rt::read8(f.cpu(), kRec + 0x11), 0x3F);
    const auto anim = f.calls_to(kAnimSet);
    ASSERT_EQ(anim.size(), 1u);
    EXPECT_EQ(anim[0].arg(3), kObj);
    EXPECT_EQ(anim[0].arg(4), 0x8000000Cu);
    EXPECT_EQ(anim[0].arg(5), 0u);
  }
}

// ---- small callbacks ----

TEST_F(PelvornQueries, EffectCallbacksAndTheFlightSlotWrapper) {
  answer(0x801C96F8, 0x81600000);
  for (const auto& [fn, effect] : {std::pair{0x801E2454u, 30004u}, std::pair{0x801E2480u, 30000u}}) {
    f.clear_calls();
    EXPECT_EQ(r3(fn, {0x81700000}), 0x81600000u);
    const auto c = f.calls_to(0x801C96F8);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_EQ(c[0].arg(3), effect);
    EXPECT_EQ(c[0].arg(4), 30u);
    EXPECT_EQ(c[0].arg(5), 0x81700000u);
  }
  f.stub(0x801DED50);
  r3(0x801DFBCC, {kObj});
  ASSERT_EQ(f.calls_to(0x801DED50).size(), 1u);
  EXPECT_EQ(f.calls_to(0x801DED50)[0].arg(3), kObj);
}

TEST_F(PelvornQueries, HeightHoldFollowsTheOffsetUpsideDown) {
  // Stubs the excursion query tested above, so this test fixes the offset directly and covers only
  // what is done with it.
  answer_f1(0x801E2EA0, 37.5);
  f.set_u32(kRoot + 0x14, 0);
  r3(0x801E0D30, {kObj});
  EXPECT_EQ(single(kRoot + 0x3C), -37.5f);
  EXPECT_EQ(f.calls_to(kDirty).size(), 1u);
  answer_f1(0x801E2EA0, 0.0);
  r3(0x801E0D30, {kObj});
  // An offset of 0 must give negative zero. The raw word is compared because -0.0f == 0.0f holds;
  // computing 0 - offset would give positive zero and fail here.
  EXPECT_EQ(word(kRoot + 0x3C), 0x80000000u);
  // No root joint: nothing at all.
  f.clear_calls();
  f.set_u32(kObj + 0x28, 0);
  r3(0x801E0D30, {kObj});
  EXPECT_TRUE(f.calls().empty());
}

// The joints are looked up in the reverse of the order in which they are passed on: 6, 7, 3, 4, 2,
// 5 against 5, 2, 4, 3, 7, 6. Both orders are checked, since the results alone would not reveal a
// changed call sequence.
TEST_F(PelvornQueries, SetUpPublishesSixJointsAndSetsTheFlagFields) {
  f.stub(0x801C4E70);
  f.stub(0x801C8A04);
  f.stub(0x801C8858);
  f.set_u32(kRec + 0x14, 0x92);
  f.set_u8(kRec + 0x10, 0xFF);
  f.set_u8(kRec + 0x11, 0xFF);
  r3(0x801E0C3C, {kObj});
  std::vector<u32> asked;
  for (const auto& c : f.calls_to(kJointOf)) asked.push_back(c.arg(4));
  EXPECT_EQ(asked, (std::vector<u32>{6, 7, 3, 4, 2, 5}));
  const auto pub = f.calls_to(0x801C4E70);
  ASSERT_EQ(pub.size(), 1u);
  const u32 order[] = {5, 2, 4, 3, 7, 6};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(pub[0].arg(3 + i), kObj + 0x4000 + 0x100 * order[i]) << i;
  EXPECT_EQ(f.calls_to(kAnimSet).at(0).arg(4), 0x92u);
  EXPECT_EQ(f.calls_to(kAnimSet).at(0).arg(5), 0u);
  EXPECT_EQ(f.calls_to(0x801C8A04).at(0).arg(3), kRoot);
  EXPECT_EQ(f.calls_to(0x801C8A04).at(0).arg(4), 0x08000000u);
  EXPECT_EQ(f.calls_to(0x801C8858).at(0).arg(3), kRoot);
  EXPECT_EQ(f.calls_to(0x801C8858).at(0).arg(4), 0x20000000u);
  // Starting from 0xFF shows which bits are cleared: 0x20 in the byte at 0x10, and 0x80 and 0x20
  // in the byte at 0x11.
  EXPECT_EQ(rt::read8(f.cpu(), kRec + 0x10), 0xDF);
  EXPECT_EQ(rt::read8(f.cpu(), kRec + 0x11), 0x5F);
}

// The new ship's root is reset and then given zero position, zero rotation and unit scale
// (0x3F800000 is 1.0), in that order. Each of the nine stores is followed up with a dirty mark,
// and the object is returned.
TEST_F(PelvornQueries, CutSceneShipIsResetHeldAndReturned) {
  f.stub(0x8036F6B4);
  answer(kCreate, kObj);
  f.set_u32(kRoot + 0x14, 0);
  // Junk in the whole transform, so that every expected zero must come from a store.
  for (u32 off = 0x1C; off < 0x44; off += 4) f.set_u32(kRoot + off, 0x41414141);
  f.set_u8(kRec + 0xC4, 0x05);
  const auto log = testing::store_texts(f.call(0x801E1BF0));
  EXPECT_EQ(f.cpu().regs.gpr[3], kObj);
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), 2u);
  EXPECT_EQ(f.calls_to(0x8036F6B4).at(0).arg(3), kRoot);
  std::vector<std::string> joint;
  for (const auto& s : log)
    if (s.rfind("81002", 0) == 0) joint.push_back(s);
  EXPECT_EQ(joint, (std::vector<std::string>{"81002038: 00000000", "8100203C: 00000000", "81002040: 00000000",
                                             "8100201C: 00000000", "81002020: 00000000", "81002024: 00000000",
                                             "8100202C: 3F800000", "81002030: 3F800000", "81002034: 3F800000"}));
  EXPECT_EQ(f.calls_to(kDirty).size(), 9u);
  EXPECT_EQ(rt::read8(f.cpu(), kRec + 0xC4), 0x85);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(PelvornQueries, CutSceneShipReportsAQuaternionJointBeforeEachRotation) {
  f.stub(0x8036F6B4);
  answer(kCreate, kObj);
  // This flag marks the root as using a quaternion, which setting single rotation angles does not
  // allow. The assert stub returns here, so the run goes on and reports once for each of the three
  // axes.
  f.set_u32(kRoot + 0x14, 0x00020000);
  f.call(0x801E1BF0);
  std::vector<u32> lines;
  for (const auto& c : f.calls_to(kAssert)) {
    lines.push_back(c.arg(4));
    EXPECT_EQ(c.arg(3), 0x804D4658u);
    EXPECT_EQ(c.arg(5), 0x803E2124u);
  }
  EXPECT_EQ(lines, (std::vector<u32>{640, 661, 682}));
}

// A preset is three words a, b and c, chosen by the current object. It is copied to the stack, and
// the six setters receive pointers to b, a, b, c, c, c in that order. Each object's copy has its
// own place in the frame, with a at the highest address.
TEST_F(PelvornQueries, BackgroundPresetsGoToTheSixMapDataFields) {
  struct Case {
    u32 object;
    u32 preset;
    u32 a_slot, b_slot, c_slot;
  };
  const Case cases[] = {
      {8, 0x804DB218, 0x28, 0x24, 0x20}, {9, 0x804DB224, 0x1C, 0x18, 0x14}, {4, 0x804DB230, 0x10, 0x0C, 0x08}};
  const u32 setters[] = {0x801C058C, 0x801C05EC, 0x801C05A4, 0x801C055C, 0x801C05BC, 0x801C0574};
  for (const u32 s : setters) f.stub(s);
  for (const Case& c : cases) {
    f.clear_calls();
    answer(0x801E08CC, c.object);
    // The top digit names the word and the low digits name the object, so a value taken from the
    // wrong preset or position is recognisable.
    f.set_u32(c.preset, 0xA0000000 + c.object);
    f.set_u32(c.preset + 4, 0xB0000000 + c.object);
    f.set_u32(c.preset + 8, 0xC0000000 + c.object);
    f.call(0x801E2110);
    std::vector<u32> targets;
    for (const auto& call : f.calls())
      if (call.target != 0x801E08CC) targets.push_back(call.target);
    EXPECT_EQ(targets, std::vector<u32>(std::begin(setters), std::end(setters)));
    const u32 want[] = {c.b_slot, c.a_slot, c.b_slot, c.c_slot, c.c_slot, c.c_slot};
    const auto all = f.calls();
    // Call 0 is the query for the current object, so the setters start at index 1.
    for (u32 i = 0; i < 6; ++i) {
      const auto& call = all.at(i + 1);
      EXPECT_EQ(call.arg(3), call.sp + want[i]) << c.object << " " << i;
    }
    // The function has returned, but its frame's contents can still be read from guest memory
    // through the stack pointer recorded at the first setter call.
    const u32 sp = all.at(1).sp;
    EXPECT_EQ(word(sp + c.a_slot), 0xA0000000 + c.object);
    EXPECT_EQ(word(sp + c.b_slot), 0xB0000000 + c.object);
    EXPECT_EQ(word(sp + c.c_slot), 0xC0000000 + c.object);
  }
  f.clear_calls();
  // With no current object the query must be the one call made, so the map data keeps its values.
  answer(0x801E08CC, 0xFFFFFFFF);
  f.call(0x801E2110);
  EXPECT_EQ(f.calls().size(), 1u);
}

// Runs the presets through the real setters instead of stubs, to show that the pointers they
// receive end up as values in the six fields from 0xC4 to 0xD8.
TEST(PelvornPresets, ThePortedMapDataSettersFillTheRecord) {
  testing::PortFixture f;
  f.register_unit("vantor/gr/grpelvorn");
  f.register_unit("vantor/gr/ground");
  constexpr u32 kMapData = 0x81600000;
  f.set_u32(0x8049ED78, kMapData);
  f.stub(0x801E08CC, [](rt::Cpu& c) { c.regs.gpr[3] = 9; });
  f.set_u32(0x804DB224, 0x3F8000A1);
  f.set_u32(0x804DB228, 0xBF8000B2);
  // 0x7F8000C3 is the pattern of a signalling NaN. It must arrive bit for bit, so the setters have
  // to copy it without a conversion that would quieten it.
  f.set_u32(0x804DB22C, 0x7F8000C3);
  for (u32 off = 0xC4; off <= 0xD8; off += 4) f.set_u32(kMapData + off, 0xEEEEEEEE);
  f.call(0x801E2110);
  EXPECT_EQ(rt::read32(f.cpu(), kMapData + 0xC4), 0xBF8000B2u);
  EXPECT_EQ(rt::read32(f.cpu(), kMapData + 0xC8), 0x3F8000A1u);
  EXPECT_EQ(rt::read32(f.cpu(), kMapData + 0xCC), 0xBF8000B2u);
  EXPECT_EQ(rt::read32(f.cpu(), kMapData + 0xD0), 0x7F8000C3u);
  EXPECT_EQ(rt::read32(f.cpu(), kMapData + 0xD4), 0x7F8000C3u);
  EXPECT_EQ(rt::read32(f.cpu(), kMapData + 0xD8), 0x7F8000C3u);
}

}  // namespace
}  // namespace korv::game::stage_grpelvorn_queries_test
