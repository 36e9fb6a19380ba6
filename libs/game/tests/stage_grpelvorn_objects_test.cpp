// The mother-ship stage's mothvane, trellion and trellion platform map
// objects and its two blast-zone tests on the port fixture: the stores and
// their order, the calls and their arguments, the sound states and the
// folded angles.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/call_stretches.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grpelvorn_objects_test {
namespace {

// Three parallel tables of words, indexed by the slot number an object keeps at record offset
// 0xC8. They lie 12 bytes apart, which leaves room for three slots: slot 2 is at kGobjs + 8,
// kTypes + 8 and kGroups + 8.
constexpr u32 kGobjs = 0x803E1D68, kTypes = 0x803E1D74, kGroups = 0x803E1D80;
// The game reads its parameters through the pointer word at kParamPtr, so the fixture stores
// kParam there before any call. kCreating holds the slot that a trellion being initialised takes
// as its own.
constexpr u32 kParamPtr = 0x804D69A0, kCreating = 0x804D69A4;
constexpr u32 kParam = 0x80580000;

// Guest addresses of callees. The tests give them stubs, so a call is recorded with its registers
// instead of running the routine, and the assertions work on that record.
constexpr u32 kCreate = 0x801DD534, kGetMap = 0x801C2BA4, kJointOf = 0x801C3FA4, kScale = 0x801C0498;
constexpr u32 kWorldPos = 0x8000B1CC, kRemove = 0x801C4A08, kSound = 0x800237A8, kDirty = 0x803732E8;
constexpr u32 kAssert = 0x80388220, kAnimEnded = 0x801C83D0, kAnimSet = 0x801C8138, kReport = 0x803456A8;
constexpr u32 kRight = 0x80224B38, kLeft = 0x80224B50, kTop = 0x80224B68, kBottom = 0x80224B80;
constexpr u32 kSetAll = 0x80371D9C, kClearAll = 0x80371F9C, kUpdateColl = 0x801C2FE0, kLines = 0x80057BC0;

// An object's pieces sit at fixed distances: record at +0x1000, root joint at +0x2000, looked-up
// joints from +0x4000. Several tests pick stores out of the log by address prefix, "81001" for
// this record, "81002" for this root and "81300" for kOut, so changing these bases means changing
// those strings too.
constexpr u32 kObj = 0x81000000, kRec = 0x81001000, kRoot = 0x81002000;
constexpr u32 kShip = 0x81100000, kShipRec = 0x81101000, kShipRoot = 0x81102000;
constexpr u32 kOut = 0x81300000;

// Comparing bit patterns tells 0.0 from -0.0 and pins the exact rounding, which a plain float
// comparison would not do for the zeros.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Shared guest state for the tests: two linked objects, a parameter block and default stubs for
// the joint look-up, the dirty mark and the assertion. Since the assertion stub returns, a failed
// check does not stop the run by itself; tests that care look at the recorded kAssert calls.
struct PelvornObjects : ::testing::Test {
  testing::PortFixture f;
  PelvornObjects() {
    f.register_unit("vantor/gr/grpelvorn");
    f.set_u32(kParamPtr, kParam);
    link(kObj, kRec, kRoot);
    link(kShip, kShipRec, kShipRoot);
    f.stub(kDirty);
    f.stub(kAssert);
    // Joint n of an object's model: a joint of its own at gobj + 0x4000 + 0x100 n.
    f.stub(kJointOf, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] + 0x4000 + 0x100 * c.regs.gpr[4]; });
  }
  // Object code reaches its record through gobj + 0x2C and its root joint through gobj + 0x28. A
  // test can take the joint away later by storing 0 at +0x28.
  void link(u32 gobj, u32 rec, u32 root) {
    f.set_u32(gobj + 0x2C, rec);
    f.set_u32(gobj + 0x28, root);
  }
  // Makes a callee return a fixed word. r3 carries both the first argument and the result in the
  // PowerPC calling convention, so the stub overwrites the argument it was given; the assertions
  // read the argument from the recorded call instead.
  void answer(u32 addr, u32 r3) {
    f.stub(addr, [r3](rt::Cpu& c) { c.regs.gpr[3] = r3; });
  }
  // Float results come back in f1, and both halves of the paired register are filled. The value is
  // a double, so a test can return more precision than a single holds, as the 100.3 edge does.
  void answer_f1(u32 addr, f64 v) {
    f.stub(addr, [v](rt::Cpu& c) { c.regs.fpr[1] = {v, v}; });
  }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  f32 single(u32 a) { return std::bit_cast<f32>(word(a)); }
  // Passes r3 as the sole argument set here and reads the result from the same register. Other
  // argument registers keep whatever the previous call left in them.
  u32 result(u32 addr, u32 r3) {
    f.cpu().regs.gpr[3] = r3;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  void zone(f64 right, f64 left, f64 top, f64 bottom) {
    answer_f1(kRight, right);
    answer_f1(kLeft, left);
    answer_f1(kTop, top);
    answer_f1(kBottom, bottom);
  }
  // Lists the edge getters in the order they were called and drops other calls. The length shows
  // where a zone test stopped: one entry means the right edge already settled the answer.
  std::vector<u32> edges_called() {
    std::vector<u32> out;
    for (const auto& c : f.calls())
      if (c.target == kRight || c.target == kLeft || c.target == kTop || c.target == kBottom) out.push_back(c.target);
    return out;
  }
};

// ---- blast-zone tests ----

TEST_F(PelvornObjects, OutsideTheBlastZoneTestsTheEdgesInOrderAndStrictly) {
  constexpr f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 x, y;
    u32 outside;
    size_t edges;
  };
  // The last column counts the getters asked before the answer was known. With x = 120 the right
  // edge, 100, decides after one call; y = 80.25 passes right and left and fails on the third, top
  // = 80. Points exactly on an edge count as inside, and so does NaN, because its comparisons are
  // false and all four edges get asked.
  const Case cases[] = {
      {120.0f, 0.0f, 1, 1}, {100.0f, 0.0f, 0, 4}, {-100.5f, 0.0f, 1, 2}, {-100.0f, 50.0f, 0, 4}, {0.0f, 80.25f, 1, 3},
      {0.0f, 80.0f, 0, 4},  {0.0f, -60.5f, 1, 4}, {0.0f, -60.0f, 0, 4},  {nan, 0.0f, 0, 4},      {0.0f, nan, 0, 4},
  };
  zone(100.0, -100.0, 80.0, -60.0);
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_f32(kOut, c.x);
    f.set_f32(kOut + 4, c.y);
    EXPECT_EQ(result(0x801DEC08, kOut), c.outside) << c.x << "," << c.y;
    // The expected calls are the first c.edges entries of this list, so one number in a case
    // checks both the order and the early exit.
    const std::vector<u32> all = {kRight, kLeft, kTop, kBottom};
    EXPECT_EQ(edges_called(), std::vector<u32>(all.begin(), all.begin() + c.edges)) << c.x << "," << c.y;
  }
}

TEST_F(PelvornObjects, ShrunkBlastZoneTestNeedsAPointInFrontOfTheBackPlane) {
  constexpr f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 x, y, z;
    u32 outside;
    size_t edges;
  };
  // Each edge moves inwards by 30: right 70, left -70, top 50, bottom -30. Depth is tested first
  // and must be strictly above -30, so with z at -30, at -30.5 or NaN the answer is 0 without
  // asking an edge, even for x = 500. With z = -29.5 an x of 80 is beyond 70 and the first getter
  // decides.
  const Case cases[] = {
      {500.0f, 0.0f, -30.0f, 0, 0}, {500.0f, 0.0f, nan, 0, 0},  {500.0f, 0.0f, -30.5f, 0, 0},
      {80.0f, 0.0f, -29.5f, 1, 1},  {70.0f, 0.0f, 0.0f, 0, 4},  {-70.5f, 0.0f, 0.0f, 1, 2},
      {-70.0f, 0.0f, 0.0f, 0, 4},   {0.0f, 50.5f, 0.0f, 1, 3},  {0.0f, 50.0f, 0.0f, 0, 4},
      {0.0f, -30.5f, 0.0f, 1, 4},   {0.0f, -30.0f, 0.0f, 0, 4}, {nan, nan, 5.0f, 0, 4},
  };
  zone(100.0, -100.0, 80.0, -60.0);
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_f32(kOut, c.x);
    f.set_f32(kOut + 4, c.y);
    f.set_f32(kOut + 8, c.z);
    EXPECT_EQ(result(0x801DEC94, kOut), c.outside) << c.x << "," << c.y << "," << c.z;
    const std::vector<u32> all = {kRight, kLeft, kTop, kBottom};
    EXPECT_EQ(edges_called(), std::vector<u32>(all.begin(), all.begin() + c.edges)) << c.x << "," << c.y;
  }
}

TEST_F(PelvornObjects, EdgesAreComparedAsReturnedAndShrunkEdgesAsSingles) {
  // An edge returned with more than single precision: the plain test compares
  // with it as it is, the shrunk test with the single 30 inside it.
  zone(100.3, -1000.0, 1000.0, -1000.0);
  f.set_f32(kOut, 100.3f);  // 100.30000305 lies above the double 100.3
  f.set_f32(kOut + 4, 0.0f);
  f.set_f32(kOut + 8, 0.0f);
  EXPECT_EQ(result(0x801DEC08, kOut), 1u);
  f.set_f32(kOut, 70.3f);  // the single nearest 70.3, equal to the shrunk edge
  // The single nearest 70.3 is about 70.300003, slightly above the double 70.3. Comparing against
  // an unrounded 100.3 - 30 would call this point outside, so the 0 shows that the shrunk edge is
  // rounded to single before the comparison.
  EXPECT_EQ(result(0x801DEC94, kOut), 0u);
  f.set_f32(kOut, std::nextafter(70.3f, 100.0f));
  EXPECT_EQ(result(0x801DEC94, kOut), 1u);
}

// ---- trellion platform ----

TEST_F(PelvornObjects, PlatformFoldsTheAngleOnlyNearThePlaneAndPicksTheFlagStep) {
  // Folding works in double and rounds the result back to single, which is why the expected angles
  // below are built with the same casts rather than written as decimals.
  const f64 two_pi = 6.283185307179586;
  const f32 pi_single = std::bit_cast<f32>(0x40490FDBu);  // just above pi
  // The threshold for the flag, about 60 degrees in radians, given as the exact single. The cases
  // place angles on it and one representable step below it.
  const f32 sixty = std::bit_cast<f32>(bits(1.0471975803375244f));
  struct Case {
    f32 z;
    f32 angle;
    f32 z_after;
    f32 angle_after;
    bool set;  // flag 0x10 set on the model (else cleared)
  };
  const f32 seven_folded = static_cast<f32>(7.0 - two_pi);
  const f32 minus_seven_folded = static_cast<f32>(-7.0 + two_pi);
  const f32 pi_folded = static_cast<f32>(static_cast<f64>(pi_single) - two_pi);
  // Three folds of 20 are worked out one at a time because each rounds to single before the next:
  // 20 gives about 13.717, then 7.434, then 1.150. Subtracting three turns at once could end on
  // different bits.
  const f32 big_once = static_cast<f32>(20.0 - two_pi);
  const f32 big_twice = static_cast<f32>(static_cast<f64>(big_once) - two_pi);
  const f32 big = static_cast<f32>(static_cast<f64>(big_twice) - two_pi);
  // Strictly between -10 and 10 the depth snaps to 0 and the angle is folded into one turn around
  // zero. The flag is then set if the angle's size is at least the threshold: 7 folds to about
  // 0.717 and clears it, while 20 folds to about 1.150 and sets it. At -10, at 10 or with a NaN
  // depth, depth and angle stay as they were and the flag is set whatever the angle, even 0.
  const Case cases[] = {
      {5.0f, 7.0f, 0.0f, seven_folded, false},
      {-9.5f, -7.0f, 0.0f, minus_seven_folded, false},
      {0.25f, 0.5f, 0.0f, 0.5f, false},
      {0.0f, -1.0f, 0.0f, -1.0f, false},
      {-10.0f, 0.0f, -10.0f, 0.0f, true},
      {10.0f, 7.0f, 10.0f, 7.0f, true},
      {std::numeric_limits<f32>::quiet_NaN(), 7.0f, std::numeric_limits<f32>::quiet_NaN(), 7.0f, true},
      {1.0f, sixty, 0.0f, sixty, true},
      {1.0f, -sixty, 0.0f, -sixty, true},
      {1.0f, std::nextafter(sixty, 0.0f), 0.0f, std::nextafter(sixty, 0.0f), false},
      {1.0f, pi_single, 0.0f, pi_folded, true},  // the single nearest pi lies above the double pi
      {1.0f, 20.0f, 0.0f, big, true},            // folded three times to about 1.15
  };
  // The platform's slot is 1, so this entry has to be nonzero. A zero there sends the process down
  // its removal path and none of the placing below would happen.
  f.set_u32(kGobjs + 4, kShip);
  f.set_u32(kRec + 0xC8, 1);
  answer_f1(kScale, 1.5);
  f.set_f32(kParam + 0x70, 3.0f);
  f.stub(kSetAll);
  f.stub(kClearAll);
  f.stub(kUpdateColl);
  for (const Case& c : cases) {
    f.clear_calls();
    // The position and angle are written again for each case because the process stores its
    // snapped depth and folded angle back into the record.
    f.set_f32(kRec + 0xE0, 11.0f);
    f.set_f32(kRec + 0xE4, -12.0f);
    f.set_f32(kRec + 0xE8, c.z);
    f.set_f32(kRec + 0xDC, c.angle);
    f.set_u32(kRoot + 0x14, 0);
    f.cpu().regs.gpr[3] = kObj;
    f.call(0x801DE568);
    const f32 z = single(kRec + 0xE8);
    // A NaN depth is checked just for being NaN, which leaves its payload open. The other depths
    // are compared by bits, so a snapped depth has to be positive zero.
    if (std::isnan(c.z_after)) {
      EXPECT_TRUE(std::isnan(z));
    } else {
      EXPECT_EQ(word(kRec + 0xE8), bits(c.z_after)) << c.z << " " << c.angle;
    }
    EXPECT_EQ(word(kRec + 0xDC), bits(c.angle_after)) << c.z << " " << c.angle;
    const auto set = f.calls_to(kSetAll), clear = f.calls_to(kClearAll);
    // One of the two flag routines must run, and not both. The next check then makes sure it was
    // the expected one before its arguments are indexed.
    ASSERT_EQ(set.size() + clear.size(), 1u);
    const auto& flag = c.set ? set : clear;
    ASSERT_EQ(flag.size(), 1u) << c.z << " " << c.angle;
    EXPECT_EQ(flag[0].arg(3), kRoot);
    EXPECT_EQ(flag[0].arg(4), 16u);
    EXPECT_EQ(word(kRoot + 0x38), bits(11.0f));
    EXPECT_EQ(word(kRoot + 0x3C), bits(-12.0f));
    EXPECT_EQ(word(kRoot + 0x40), word(kRec + 0xE8));
    // 1.5 from the scale getter times 3.0 from parameter offset 0x70 gives 4.5 on all three axes.
    for (const u32 off : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(single(kRoot + off), 4.5f);
    EXPECT_EQ(f.calls_to(kUpdateColl).at(0).arg(3), kObj);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
}

TEST_F(PelvornObjects, PlatformPlacesThenScalesWithTheDirtyRuleAndThenUpdatesTheCollision) {
  f.set_u32(kGobjs, kShip);
  f.set_u32(kRec + 0xC8, 0);
  answer_f1(kScale, static_cast<f64>(0.1f));
  f.set_f32(kParam + 0x70, 3.0f);
  f.stub(kSetAll);
  f.stub(kClearAll);
  f.stub(kUpdateColl);
  // A depth of 20 is outside the folding range, so the record's position is unchanged from case to
  // case and just the joint flags vary.
  f.set_f32(kRec + 0xE8, 20.0f);
  struct Case {
    u32 flags;
    size_t dirty;
  };
  // Four marks are one for the translation and one for each scale axis. Flag 0x40 alone suppresses
  // them, 0x00800000 beside it brings them back, and 0x02000000 alone suppresses them as well.
  for (const Case c : {Case{0, 4}, Case{0x40, 0}, Case{0x00800040, 4}, Case{0x02000000, 0}, Case{0x00800000, 4}}) {
    f.clear_calls();
    f.set_u32(kRoot + 0x14, c.flags);
    f.cpu().regs.gpr[3] = kObj;
    const auto log = testing::store_texts(f.call(0x801DE568));
    EXPECT_EQ(f.calls_to(kDirty).size(), c.dirty) << std::hex << c.flags;
    for (const auto& d : f.calls_to(kDirty)) EXPECT_EQ(d.arg(3), kRoot);
    // Translation first, then scale x, y, z.
    std::vector<std::string> joint;
    for (const auto& st : log) {
      // A log entry reads "address: value", so characters 5 to 7 are the offset into the root
      // joint. The three translation words fold into one "T", which fixes the order of translation
      // against scale without fixing the order of x, y and z inside the translation.
      if (st.rfind("81002", 0) != 0) continue;
      const u32 off = std::stoul(st.substr(5, 3), nullptr, 16);
      const std::string what = off >= 0x38 && off < 0x44 ? "T" : st.substr(5, 3);
      if (joint.empty() || joint.back() != what) joint.push_back(what);
    }
    EXPECT_EQ(joint, (std::vector<std::string>{"T", "02C", "030", "034"}));
    // The scale is the single product of 0.1 (as passed) and 3.0.
    EXPECT_EQ(word(kRoot + 0x2C), bits(static_cast<f32>(static_cast<f64>(0.1f) * 3.0)));
    ASSERT_FALSE(f.calls().empty());
    EXPECT_EQ(f.calls().back().target, kUpdateColl);
  }
}

TEST_F(PelvornObjects, PlatformOfAGoneTrellionReleasesItsGroupsCollisionAndRemovesItself) {
  f.stub(kLines);
  f.stub(kRemove);
  f.stub(kSetAll);
  f.stub(kUpdateColl);
  // Slot 2 is empty while slot 0 holds a live object. A process that looked at the wrong slot
  // would take the placing path and fail the checks below.
  f.set_u32(kGobjs + 8, 0);
  f.set_u32(kGobjs, kShip);
  f.set_u32(kRec + 0xC8, 2);
  f.set_u32(kGroups + 8, 3);
  // The collision id comes from a word table indexed by the group, not by the slot: group 3
  // selects the word at +12. Its high bit is set so that the value must arrive whole.
  f.set_u32(0x803E2190 + 12, 0x8000002A);
  f.set_f32(kRec + 0xE8, 1.0f);
  f.cpu().regs.gpr[3] = kObj;
  f.call(0x801DE568);
  ASSERT_EQ(f.calls_to(kLines).size(), 1u);
  EXPECT_EQ(f.calls_to(kLines)[0].arg(3), 0x8000002Au);
  ASSERT_EQ(f.calls_to(kRemove).size(), 1u);
  EXPECT_EQ(f.calls_to(kRemove)[0].arg(3), kObj);
  EXPECT_TRUE(f.calls_to(kSetAll).empty());
  EXPECT_TRUE(f.calls_to(kUpdateColl).empty());
  // A depth of 1 lies in the snapping range and would have become 0. Finding it unchanged shows
  // that the process leaves before it folds and places anything.
  EXPECT_EQ(single(kRec + 0xE8), 1.0f);
}

// ---- mothvane ----

TEST_F(PelvornObjects, MothvaneDamageSumsReportsAndEntersTheDamageStateAtTheThreshold) {
  f.stub(kReport);
  f.stub(0x801C8E28);
  f.set_u32(kRec + 0x120, 0x81500000);
  f.set_u32(kRec + 0x124, 0x81600000);
  f.set_f32(kParam + 0x38, 100.0f);
  // The list names the calls in the order of their sites in the routine. From the offsets expected
  // below, entry i counted from zero returns at 4 * (i + 1) bytes past the start, so the two part
  // calls, entries 1 and 2, return at 8 and 12. Adding a call in the middle shifts every offset
  // after it.
  plant_calls(f, 0x801E12D4, {kReport, 0x801C8E28, 0x801C8E28});
  struct Case {
    f32 before;
    f64 damage;
    bool state;
  };
  // The sum is compared with the threshold of 100 from the parameters, and reaching it is enough:
  // 90 + 9.5 = 99.5 keeps state 2, 90 + 10 = 100 enters state 4. A total already past the
  // threshold enters it again on the next hit. NaN does not, since its comparison is false.
  const Case cases[] = {{90.0f, 9.5, false},
                        {90.0f, 10.0, true},
                        {150.0f, 1.0, true},
                        {std::numeric_limits<f32>::quiet_NaN(), 1.0, false},
                        {-5.0f, 104.0, false}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_f32(kRec + 0x114, c.before);
    f.set_u32(kRec + 0x108, 2);
    // r3 gets a junk value because the handler has to find its record through r4. The init below
    // registers this same handler together with kRec as its owner.
    f.cpu().regs.gpr[3] = 0xDEAD;
    f.cpu().regs.gpr[4] = kRec;
    f.cpu().regs.fpr[1] = {c.damage, c.damage};
    // PowerPC variadic calls signal float arguments through a condition register bit. Starting
    // from zero keeps a bit from the case before from satisfying the float check on the report.
    f.cpu().regs.cr = 0;
    f.call(0x801E12D4);
    const f32 sum = static_cast<f32>(c.before + static_cast<f32>(c.damage));
    if (!std::isnan(sum)) {
      EXPECT_EQ(single(kRec + 0x114), sum);
    }
    const auto report = f.calls_to(kReport);
    ASSERT_EQ(report.size(), 1u);
    EXPECT_EQ(report[0].arg(3), 0x803E26C4u);
    EXPECT_EQ(report[0].farg(1), c.damage);
    EXPECT_TRUE(report[0].float_args());
    EXPECT_EQ(word(kRec + 0x108), c.state ? 4u : 2u) << c.before << "+" << c.damage;
    const auto parts = f.calls_to(0x801C8E28);
    ASSERT_EQ(parts.size(), c.state ? 2u : 0u);
    if (c.state) {
      EXPECT_EQ(parts[0].arg(3), 0x81500000u);
      EXPECT_EQ(parts[1].arg(3), 0x81600000u);
      EXPECT_EQ(testing::return_offsets(f, 0x801E12D4, 0x801C8E28), (std::vector<u32>{8, 12}));
    }
  }
}

TEST_F(PelvornObjects, MothvanePositionQueriesWriteXYThenAZeroZ) {
  answer(kGetMap, kShip);
  f.set_f32(kShipRec + 0xD4, 1.0e8f);
  f.set_f32(kShipRec + 0xDC, 3.0f);  // lost in the single sum with the base
  f.set_f32(kShipRec + 0xD8, 250.0f);
  f.set_f32(kShipRec + 0xE0, -0.5f);
  f.set_f32(kShipRec + 0xE4, 1.25f);
  f.set_f32(kShipRec + 0xE8, -8.0f);
  f.set_u32(kOut + 8, 0xFFFFFFFF);
  f.cpu().regs.gpr[3] = kOut;
  auto log = testing::store_texts(f.call(0x801DDD4C));
  // The mothvane is looked up by map id 3; the query is handed nothing but the output pointer.
  EXPECT_EQ(f.calls_to(kGetMap).at(0).arg(3), 3u);
  std::vector<std::string> out;
  for (const auto& s : log)
    if (s.rfind("81300", 0) == 0) out.push_back(s);
  // Base plus offset: near 1.0e8 singles are 8 apart, so adding 3 leaves 1.0e8 (4CBEBC20), and 250
  // - 0.5 gives 249.5 (43798000). The output's z was filled with ones beforehand, so the zero must
  // really be stored.
  EXPECT_EQ(out, (std::vector<std::string>{"81300000: 4CBEBC20", "81300004: 43798000", "81300008: 00000000"}));

  f.set_u32(kOut + 8, 0xFFFFFFFF);
  f.cpu().regs.gpr[3] = kOut;
  log = testing::store_texts(f.call(0x801DDCF0));
  out.clear();
  for (const auto& s : log)
    if (s.rfind("81300", 0) == 0) out.push_back(s);
  // The second query subtracts the pair at 0xE4 and 0xE8 from the pair at 0xDC and 0xE0: 3 - 1.25
  // = 1.75 (3FE00000) and -0.5 - (-8) = 7.5 (40F00000).
  EXPECT_EQ(out, (std::vector<std::string>{"81300000: 3FE00000", "81300004: 40F00000", "81300008: 00000000"}));
}

TEST_F(PelvornObjects, MothvaneWhileWaitingOnlyPlacesItsPointsAndUpdates) {
  // Callees of the active path are stubbed here too. If the waiting branch called one by mistake,
  // it would appear in the list of targets and fail the comparison.
  for (const u32 a : {0x801E1970u, 0x801E2228u, 0x801CA43Cu, 0x801E1348u, 0x801E0E40u, 0x801DCE1Cu, kWorldPos,
                      kUpdateColl, 0x801E1878u, 0x801E2110u, 0x800115F4u, kScale})
    f.stub(a);
  f.set_u8(kRec + 0xC4, 0x80);
  f.cpu().regs.gpr[3] = kObj;
  f.call(0x801DD9A8);
  std::vector<u32> targets;
  for (const auto& c : f.calls()) targets.push_back(c.target);
  EXPECT_EQ(targets, (std::vector<u32>{kWorldPos, kWorldPos, kWorldPos, kWorldPos, kWorldPos, kUpdateColl, 0x801E1878,
                                       0x801E2110, 0x800115F4}));
  const auto pos = f.calls_to(kWorldPos);
  // Five points are transformed by the root joint from one table of 12-byte vectors into a second.
  // The second begins at 0x803E1F70 + 60, right after the fifth input, so a sixth pass would read
  // the first output as input.
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(pos[i].arg(3), kRoot);
    EXPECT_EQ(pos[i].arg(4), 0x803E1F70 + 12 * i);
    EXPECT_EQ(pos[i].arg(5), 0x803E1FAC + 12 * i);
  }
  EXPECT_EQ(f.calls_to(kUpdateColl)[0].arg(3), kObj);
  EXPECT_EQ(f.calls_to(0x801E1878)[0].arg(3), kObj);
}

TEST_F(PelvornObjects, MothvaneActiveDrivesBothGeneratorsWithAFusedDrive) {
  for (const u32 a : {0x801E1970u, 0x801E2228u, 0x801CA43Cu, 0x801E1348u, 0x801E0E40u, 0x801DCE1Cu, kWorldPos,
                      kUpdateColl, 0x801E1878u, 0x801E2110u, 0x800115F4u})
    f.stub(a);
  answer_f1(kScale, static_cast<f64>(0.1f));
  f.set_f32(kRec + 0xD0, -3.5f);
  f.set_u32(kRec + 0xC8, 0x81700100);
  f.set_u32(kRec + 0xCC, 0x81700200);
  // All bits but 0x80 are set, which shows that the waiting bit alone chooses between the short
  // and the full update.
  f.set_u8(kRec + 0xC4, 0x7F);
  plant_calls(f, 0x801DD9A8,
              {0x801E1970, 0x801E2228, kScale, kJointOf, 0x801CA43C, kScale, kJointOf, 0x801CA43C, 0x801E1348,
               0x801E0E40, 0x801DCE1C, kWorldPos, kUpdateColl, 0x801E1878, 0x801E2110, 0x800115F4});
  f.cpu().regs.gpr[3] = kObj;
  f.call(0x801DD9A8);
  // Each generator's scale, joint and drive from its own sites.
  EXPECT_EQ(testing::return_offsets(f, 0x801DD9A8, kScale), (std::vector<u32>{12, 24}));
  EXPECT_EQ(testing::return_offsets(f, 0x801DD9A8, kJointOf), (std::vector<u32>{16, 28}));
  EXPECT_EQ(testing::return_offsets(f, 0x801DD9A8, 0x801CA43C), (std::vector<u32>{20, 32}));
  std::vector<u32> targets;
  for (const auto& c : f.calls()) targets.push_back(c.target);
  EXPECT_EQ(targets,
            (std::vector<u32>{0x801E1970, 0x801E2228, kScale,      kJointOf,   0x801CA43C, kScale,    kJointOf,
                              0x801CA43C, 0x801E1348, 0x801E0E40,  0x801DCE1C, kWorldPos,  kWorldPos, kWorldPos,
                              kWorldPos,  kWorldPos,  kUpdateColl, 0x801E1878, 0x801E2110, 0x800115F4}));
  // -35 * 0.1 - (-3.5), fused: the product is not rounded to single first.
  const f32 drive = static_cast<f32>(std::fma(-35.0, static_cast<f64>(0.1f), 3.5));
  // The single 0.1 is a little above 0.1, so the exact product is about -3.50000005 and the fused
  // result about -5.2e-8. Rounded to single first, the product would be exactly -3.5 and the drive
  // 0. This check makes sure the chosen numbers really tell the two ways apart.
  ASSERT_NE(drive, 0.0f);
  const auto gens = f.calls_to(0x801CA43C);
  ASSERT_EQ(gens.size(), 2u);
  EXPECT_EQ(gens[0].arg(3), 0x81700100u);
  EXPECT_EQ(gens[1].arg(3), 0x81700200u);
  for (const auto& g : gens) {
    EXPECT_EQ(g.arg(4), kObj + 0x4000);
    EXPECT_EQ(static_cast<f32>(g.farg(1)), drive);
  }
  for (const auto& j : f.calls_to(kJointOf)) EXPECT_EQ(j.arg(4), 0u);
  EXPECT_EQ(f.calls_to(0x801E1970)[0].arg(3), kObj);
  EXPECT_EQ(f.calls_to(0x801E2228)[0].arg(3), kObj);
  EXPECT_EQ(f.calls_to(0x801E1348)[0].arg(3), kObj);
}

TEST_F(PelvornObjects, MothvaneInitStoresInOrderAndSetsUpItsParts) {
  for (const u32 a : {0x801C2ED0u, kAnimSet, 0x801C8780u, 0x801E1878u, 0x801C39C0u, 0x801C3BB4u, 0x801C8DE0u,
                      0x801C8E08u, 0x80371F00u, 0x80371D00u, 0x801C10B8u})
    f.stub(a);
  answer(kCreate, 0x81800000);
  // Parts and generators get a new address on each creation, 0x1000 apart, so the stored pointers
  // show which creation filled which field. The counters are captured by reference and have to
  // outlive the call to the init.
  u32 next_part = 0x81900000;
  f.stub(0x801C8CFC, [&next_part](rt::Cpu& c) {
    c.regs.gpr[3] = next_part;
    next_part += 0x1000;
  });
  u32 next_gen = 0x81A00000;
  f.stub(0x801CA394, [&next_gen](rt::Cpu& c) {
    c.regs.gpr[3] = next_gen;
    next_gen += 0x1000;
  });
  f.set_u32(kRec + 0x14, 0x00000093);
  // The flag bytes start with values that make single-bit changes visible: 0x7F becomes FF when
  // 0x80 is set and then BF when 0x40 is cleared, while 0xBF at +0x11 becomes 3F when 0x80 is
  // cleared.
  f.set_u8(kRec + 0xC4, 0x7F);
  f.set_u8(kRec + 0x10, 0x00);
  f.set_u8(kRec + 0x11, 0xBF);
  f.set_u32(kRoot + 0x14, 0);
  // The init's calls in step order.
  plant_calls(f, 0x801DD674, {0x801C2ED0, kAnimSet,   0x801C8780, kCreate,    kAssert,    kAssert,    kDirty,
                              0x801E1878, 0x801C39C0, 0x801C3BB4, kJointOf,   0x801C8CFC, 0x801C8DE0, 0x801C8E08,
                              kJointOf,   0x801C8CFC, 0x801C8E08, 0x801C8DE0, kJointOf,   0x80371F00, kJointOf,
                              0x80371D00, 0x801CA394, 0x801CA394, 0x801C10B8, kJointOf});
  f.cpu().regs.gpr[3] = kObj;
  const auto log = testing::store_texts(f.call(0x801DD674));
  // Joints 2, 3, 6, 5 and 8, the two parts, their sizes and shows, the two generators: each from its own site.
  EXPECT_EQ(testing::return_offsets(f, 0x801DD674, kJointOf), (std::vector<u32>{44, 60, 76, 84, 104}));
  EXPECT_EQ(testing::return_offsets(f, 0x801DD674, 0x801C8CFC), (std::vector<u32>{48, 64}));
  EXPECT_EQ(testing::return_offsets(f, 0x801DD674, 0x801C8DE0), (std::vector<u32>{52, 72}));
  EXPECT_EQ(testing::return_offsets(f, 0x801DD674, 0x801C8E08), (std::vector<u32>{56, 68}));
  EXPECT_EQ(testing::return_offsets(f, 0x801DD674, 0x801CA394), (std::vector<u32>{92, 96}));
  std::vector<std::string> rec;
  for (const auto& s : log)
    if (s.rfind("81001", 0) == 0) rec.push_back(s);
  // All stores to the record in order, with the digits showing their width. The position is 0 and
  // 250 (437A0000), the two part pointers go to +0x120 and +0x124 where the damage handler finds
  // them, the two generators go to +0xC8 and +0xCC where the active update finds them, and the
  // last word is joint 8, at gobj + 0x4800.
  const std::vector<std::string> expected = {
      "810010C4: FF",       "810010C4: BF",       "810010D4: 00000000", "810010D8: 437A0000", "810010D0: 00000000",
      "810010DC: 00000000", "810010E0: 00000000", "810010E4: 00000000", "810010E8: 00000000", "810010EC: 00000000",
      "810010F0: 00000000", "810010F4: 00000000", "810010F8: 00000000", "81001104: 00000000", "81001010: 04",
      "81001128: 81800000", "81001108: 00000000", "8100110C: 00000000", "81001118: 00",       "8100111A: 00",
      "81001110: 00000000", "81001114: 00000000", "81001120: 81900000", "81001124: 81901000", "810010C8: 81A00000",
      "810010CC: 81A01000", "81001011: 3F",       "8100112C: 81004800"};
  EXPECT_EQ(rec, expected);
  EXPECT_EQ(single(kRoot + 0x38), 0.0f);
  EXPECT_EQ(single(kRoot + 0x3C), 250.0f);
  EXPECT_EQ(f.calls_to(kDirty).size(), 1u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());

  const auto coll = f.calls_to(0x801C2ED0).at(0);
  EXPECT_EQ(coll.arg(3), kRoot);
  EXPECT_EQ(coll.arg(4), 0x93u);
  const auto anim = f.calls_to(kAnimSet).at(0);
  EXPECT_EQ(anim.arg(3), kObj);
  EXPECT_EQ(anim.arg(4), 0x93u);
  EXPECT_EQ(anim.arg(5), 0u);
  const auto mat = f.calls_to(0x801C8780).at(0);
  EXPECT_EQ(mat.arg(4), 3u);
  EXPECT_EQ(mat.arg(5), 0u);
  EXPECT_EQ(mat.farg(1), 0.0);
  EXPECT_EQ(mat.farg(2), 1.0);
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), 0u);

  // The parts hang on joints 2 and 3 and carry the record as owner. Their second callback is
  // 0x801E12D4, the damage routine tested above, so both feed the same damage total.
  const auto parts = f.calls_to(0x801C8CFC);
  ASSERT_EQ(parts.size(), 2u);
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(parts[i].arg(3), 0u);
    EXPECT_EQ(parts[i].arg(4), i == 0 ? 0u : 2u);
    EXPECT_EQ(parts[i].arg(5), kRec);
    EXPECT_EQ(parts[i].arg(6), kObj + 0x4000 + 0x100 * (2 + i));
    EXPECT_EQ(parts[i].arg(7), 0x801E12D0u);
    EXPECT_EQ(parts[i].arg(8), 0x801E12D4u);
    EXPECT_EQ(parts[i].arg(9), 0u);
  }
  // The hit part on joint 2 is sized before it is shown, the one on joint 3 the
  // other way round.
  std::vector<std::pair<u32, u32>> part_calls;
  for (const auto& c : f.calls())
    if (c.target == 0x801C8DE0 || c.target == 0x801C8E08) part_calls.emplace_back(c.target, c.arg(3));
  EXPECT_EQ(
      part_calls,
      (std::vector<std::pair<u32, u32>>{
          {0x801C8DE0, 0x81900000}, {0x801C8E08, 0x81900000}, {0x801C8E08, 0x81901000}, {0x801C8DE0, 0x81901000}}));
  for (const auto& c : f.calls_to(0x801C8DE0)) {
    const f64 want[] = {4.0, 0.0, 0.0, 16.0, 0.0, 0.0, 4.0};
    for (u32 i = 0; i < 7; ++i) EXPECT_EQ(c.farg(i + 1), want[i]) << i;
  }
  EXPECT_EQ(f.calls_to(0x80371F00).at(0).arg(3), kObj + 0x4600);
  EXPECT_EQ(f.calls_to(0x80371F00).at(0).arg(4), 16u);
  EXPECT_EQ(f.calls_to(0x80371D00).at(0).arg(3), kObj + 0x4500);
  EXPECT_EQ(f.calls_to(0x80371D00).at(0).arg(4), 16u);
  const auto gens = f.calls_to(0x801CA394);
  ASSERT_EQ(gens.size(), 2u);
  EXPECT_EQ(gens[0].arg(3), 0x803E1FE8u);
  EXPECT_EQ(gens[0].arg(4), 1u);
  EXPECT_EQ(gens[0].arg(5), 0x801E2454u);
  EXPECT_EQ(gens[1].arg(3), 0x803E2000u);
  EXPECT_EQ(gens[1].arg(4), 2u);
  EXPECT_EQ(gens[1].arg(5), 0x801E2480u);
  // The generators' float is the single nearest 0.3, widened. Compared as a double, a 0.3 with
  // full double precision would not match.
  for (const auto& g : gens) EXPECT_EQ(g.farg(1), static_cast<f64>(std::bit_cast<f32>(0x3E99999Au)));
  EXPECT_EQ(f.calls_to(0x801C10B8).at(0).arg(3), kObj);
  // The routine handed over here clears bit 0x80 of record byte 0xC4, the bit this init sets.
  // Until it runs, the mothvane's process stays on its waiting path.
  EXPECT_EQ(f.calls_to(0x801C10B8).at(0).arg(4), 0x801DD65Cu);
  EXPECT_EQ(f.calls_to(0x801E1878).at(0).arg(3), kObj);
}

TEST_F(PelvornObjects, ReleasedHoldClearsOnlyTheWaitingBit) {
  for (const u8 before : {u8{0xFF}, u8{0x80}, u8{0x7F}, u8{0x00}}) {
    f.set_u8(kRec + 0xC4, before);
    // The neighbouring byte holds a pattern so that a store wider than one byte would be noticed.
    f.set_u8(kRec + 0xC5, 0xAA);
    f.cpu().regs.gpr[3] = kObj;
    f.call(0x801DD65C);
    EXPECT_EQ(rt::read8(f.cpu(), kRec + 0xC4), before & 0x7F);
    EXPECT_EQ(rt::read8(f.cpu(), kRec + 0xC5), 0xAA);
  }
}

// ---- trellion ----

TEST_F(PelvornObjects, TrellionInitClaimsItsSlotCreatesItsCompanionAndScales) {
  // The trellion takes slot 2 from kCreating. Its group, 3, then selects the companion's map id
  // from a word table, 0x11 at +12, and the companion is given the same slot number so it can
  // watch its trellion through kGobjs.
  f.set_u32(kCreating, 2);
  f.set_u32(kGroups + 8, 3);
  f.set_u32(0x803E2110 + 12, 0x11);
  answer(kCreate, kShip);
  answer_f1(kScale, static_cast<f64>(1.1f));
  f.set_f32(kParam + 0x70, 1.3f);
  f.set_u8(kShipRec + 0x10, 0xFF);
  f.set_u32(kRoot + 0x14, 0);
  // A leftover sound state is planted so that the zero expected later must come from the init.
  f.set_u32(kRec + 0xD8, 7);
  // The init's calls in step order, each scale setter an assert and a mark.
  plant_calls(f, 0x801DDAC4, {kCreate, kScale, kAssert, kDirty, kAssert, kDirty, kAssert, kDirty});
  f.cpu().regs.gpr[3] = kObj;
  const auto log = testing::store_texts(f.call(0x801DDAC4));
  EXPECT_EQ(testing::return_offsets(f, 0x801DDAC4, kDirty), (std::vector<u32>{16, 24, 32}));  // x, y, z
  EXPECT_EQ(word(kRec + 0xC8), 2u);
  EXPECT_EQ(word(kGobjs + 8), kObj);
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), 0x11u);
  EXPECT_EQ(rt::read8(f.cpu(), kShipRec + 0x10), 0xDF);
  EXPECT_EQ(word(kShipRec + 0xC8), 2u);
  std::vector<std::string> joint;
  for (const auto& s : log)
    if (s.rfind("81002", 0) == 0) joint.push_back(s);
  // Just the x scale is multiplied by the parameter: 1.1 * 1.3 on x, a plain 1.1 on y and z. The
  // flags are 0, so each of the three writes is followed by a mark.
  EXPECT_EQ(joint, (std::vector<std::string>{
                       "8100202C: " + fmt::format("{:08X}", bits(1.1f * 1.3f)),
                       "81002030: " + fmt::format("{:08X}", bits(1.1f)),
                       "81002034: " + fmt::format("{:08X}", bits(1.1f)),
                   }));
  EXPECT_EQ(f.calls_to(kDirty).size(), 3u);
  EXPECT_EQ(word(kRec + 0xD4), 1u);
  EXPECT_EQ(word(kRec + 0xD8), 0u);

  // A failed creation leaves the companion alone.
  f.clear_calls();
  answer(kCreate, 0);
  f.set_u32(kCreating, 0);
  // Flag 0x40 on the joint suppresses the marks in this second run. The slot is claimed and the
  // first-frame word set even though no companion was created.
  f.set_u32(kRoot + 0x14, 0x40);
  f.cpu().regs.gpr[3] = kObj;
  f.call(0x801DDAC4);
  EXPECT_EQ(word(kGobjs), kObj);
  EXPECT_EQ(word(kRec + 0xC8), 0u);
  EXPECT_TRUE(f.calls_to(kDirty).empty());
  EXPECT_EQ(word(kRec + 0xD4), 1u);
}

// Adds a mothvane, the object kGetMap now returns, and makes the trellion the owner of slot 1 so
// its process does not remove itself. World positions come back as (40, 90, -7) unless a test
// replaces that stub, and the expected coordinates in the flight tests derive from them.
struct PelvornTrellionFlight : PelvornObjects {
  static constexpr u32 kMothRec = 0x81201000;
  PelvornTrellionFlight() {
    link(0x81200000, kMothRec, 0x81202000);
    answer(kGetMap, 0x81200000);
    f.stub(kWorldPos, [](rt::Cpu& c) {
      const u32 v = c.regs.gpr[5];
      rt::write32(c, v, std::bit_cast<u32>(40.0f));
      rt::write32(c, v + 4, std::bit_cast<u32>(90.0f));
      rt::write32(c, v + 8, std::bit_cast<u32>(-7.0f));
    });
    f.set_f32(kMothRec + 0xDC, 1000.0f);
    f.set_u32(kRec + 0xC8, 1);
    f.set_u32(kGobjs + 4, kObj);
    // The fly-by sounds' calls in step order: the relative position, then the states' tests and sounds.
    plant_calls(f, 0x801DDE88, {kGetMap, kJointOf, kWorldPos, 0x801DEC08, kSound, 0x801DEC94, 0x801DEC94, kSound});
    // The process's asserts in step order: the mothvane's height read, the
    // ship's height write, joint 1's read and write, the turn's two, joint 0's
    // look-up, the translation's two; its marks: the two height writes, the
    // turn, the translation.
    stretches.plant(f, 0x801DE024, {{kSound, 2}, {kRemove, 2}, {kJointOf, 2}, {kAssert, 9}, {kDirty, 4}});
  }
  CallStretches stretches;
  // Gives the position of each recorded call among the planted sites of the same target, counted
  // from zero. For kRemove, 0 is the lost-slot exit and 1 the end of the animation.
  std::vector<u32> process_sites(u32 target) const { return stretches.sites(f, 0x801DE024, target); }
  // Offsets are three singles per type, 12 bytes an entry, so type 12 starts at 0x803E2068 + 144.
  void offset(u32 type, f32 x, f32 y, f32 z) {
    f.set_f32(0x803E2068 + 12 * type, x);
    f.set_f32(0x803E2068 + 12 * type + 4, y);
    f.set_f32(0x803E2068 + 12 * type + 8, z);
  }
};

TEST_F(PelvornTrellionFlight, RelativePositionAddsTheTypesOffsetAndRaisesYTo100) {
  struct Case {
    f32 ox, oy, oz;
    f32 x, y, z;
  };
  // x = mothvane offset + (-p.z + T.x), y = p.y + T.y raised to 100, z = p.x + T.z
  const Case cases[] = {
      {5.0f, 20.5f, -1.0f, 1012.0f, 110.5f, 39.0f},
      {0.0f, 10.0f, 0.0f, 1007.0f, 100.0f, 40.0f},
      {-2.0f, -300.0f, 2.5f, 1005.0f, 100.0f, 42.5f},
  };
  // First case: x = 1000 + 7 + 5 = 1012, y = 90 + 20.5 = 110.5, z = 40 - 1 = 39. In the last, y =
  // 90 - 300 = -210 is raised to 100, while x and z have no lower limit applied.
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kTypes + 4, 12);
    offset(12, c.ox, c.oy, c.oz);
    f.set_u32(kOut + 4, 0);
    f.cpu().regs.gpr[3] = kObj;
    f.cpu().regs.gpr[4] = kOut;
    f.call(0x801DDDA8);
    EXPECT_EQ(single(kOut), c.x);
    EXPECT_EQ(single(kOut + 4), c.y);
    EXPECT_EQ(single(kOut + 8), c.z);
    const auto pos = f.calls_to(kWorldPos).at(0);
    // Joint 4 supplies the position, with no local offset, and the result goes to a vector in the
    // routine's own stack frame at sp + 24.
    EXPECT_EQ(pos.arg(3), kObj + 0x4400);
    EXPECT_EQ(pos.arg(4), 0u);
    EXPECT_EQ(pos.arg(5), pos.sp + 24);
    EXPECT_EQ(f.calls_to(kGetMap).at(0).arg(3), 3u);
  }
  // A NaN y is not raised.
  f.stub(kWorldPos, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[5], 0);
    rt::write32(c, c.regs.gpr[5] + 4, 0x7FC00000);
    rt::write32(c, c.regs.gpr[5] + 8, 0);
  });
  f.cpu().regs.gpr[3] = kObj;
  f.cpu().regs.gpr[4] = kOut;
  f.call(0x801DDDA8);
  EXPECT_TRUE(std::isnan(single(kOut + 4)));
}

TEST_F(PelvornTrellionFlight, RelativePositionWithoutAnObjectIsTheRaisedOrigin) {
  f.cpu().regs.gpr[3] = 0;
  f.cpu().regs.gpr[4] = kOut;
  f.set_u32(kOut, 0xFFFFFFFF);
  const auto log = testing::store_texts(f.call(0x801DDDA8));
  std::vector<std::string> out;
  for (const auto& s : log)
    if (s.rfind("81300", 0) == 0) out.push_back(s);
  // Without an object the origin is stored from z down to x, and the lower limit on y still
  // applies afterwards: 42C80000 is 100. A caller therefore gets (0, 100, 0).
  EXPECT_EQ(out, (std::vector<std::string>{"81300008: 00000000", "81300004: 00000000", "81300000: 00000000",
                                           "81300004: 42C80000"}));
  EXPECT_TRUE(f.calls_to(kWorldPos).empty());
}

TEST_F(PelvornTrellionFlight, EscortFlyBySoundsStepThroughTheirStates) {
  struct Case {
    u32 state;
    u32 outside;  // answer of the test called
    u32 tester;
    u32 sound;  // 0: none
    u32 next;
  };
  // State 0 waits until the point is inside the full zone, plays 350000 and goes to 1. State 1
  // waits silently for the shrunk zone. State 2 plays 350002 on leaving the shrunk zone and goes
  // to 3, where nothing more is tested. A state outside 0 to 2 is left alone, as 0x80000000 shows.
  const Case cases[] = {
      {0, 0, 0x801DEC08, 350000, 1},
      {0, 1, 0x801DEC08, 0, 0},
      {1, 0, 0x801DEC94, 0, 2},
      {1, 1, 0x801DEC94, 0, 1},
      {2, 1, 0x801DEC94, 350002, 3},
      {2, 0, 0x801DEC94, 0, 2},
      {3, 0, 0, 0, 3},
      {0x80000000, 0, 0, 0, 0x80000000},
  };
  f.stub(kSound);
  f.set_u32(kTypes + 4, 4);
  offset(4, 1.0f, 30.0f, 2.0f);
  for (const Case& c : cases) {
    f.clear_calls();
    const u32 answer_value = c.outside;
    std::vector<f32> seen;
    // Both zone tests are replaced, so the answer is dictated and the point passed in is captured
    // at the time of the call, while the stack frame that holds it still exists.
    for (const u32 t : {0x801DEC08u, 0x801DEC94u})
      f.stub(t, [answer_value, &seen](rt::Cpu& cpu) {
        for (u32 i = 0; i < 3; ++i) seen.push_back(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[3] + 4 * i)));
        cpu.regs.gpr[3] = answer_value;
      });
    f.set_u32(kRec + 0xD8, c.state);
    f.cpu().regs.gpr[3] = kObj;
    f.call(0x801DDE88);
    std::vector<u32> tested;
    for (const auto& call : f.calls())
      if (call.target == 0x801DEC08 || call.target == 0x801DEC94) tested.push_back(call.target);
    if (c.tester == 0) {
      EXPECT_TRUE(tested.empty()) << c.state;
    } else {
      ASSERT_EQ(tested, std::vector<u32>{c.tester}) << c.state;
      const auto call = f.calls_to(c.tester)[0];
      EXPECT_EQ(call.arg(3), call.sp + 44);
      // The mothvane's 1000 plus 7 plus the offset 1 gives 1008, then 90 + 30 = 120 and 40 + 2 =
      // 42: the same relative position as the routine tested above produces.
      EXPECT_EQ(seen, (std::vector<f32>{1008.0f, 120.0f, 42.0f}));
    }
    const auto sounds = f.calls_to(kSound);
    ASSERT_EQ(sounds.size(), c.sound ? 1u : 0u) << c.state;
    if (c.sound) {
      EXPECT_EQ(sounds[0].arg(3), c.sound);
      EXPECT_EQ(sounds[0].arg(4), 127u);
      EXPECT_EQ(sounds[0].arg(5), 64u);
      EXPECT_EQ(sounds[0].lr - 0x801DDE88, c.state == 0 ? 20u : 32u);  // each state's own sound
    }
    if (c.tester == 0x801DEC94) {
      EXPECT_EQ(f.calls_to(0x801DEC94)[0].lr - 0x801DDE88, c.state == 1 ? 24u : 28u);
    }
    EXPECT_EQ(word(kRec + 0xD8), c.next) << c.state;
  }
}

TEST_F(PelvornTrellionFlight, FirstFrameStartsTheTypesAnimationAndNothingElse) {
  f.stub(kAnimSet);
  f.stub(kAnimEnded);
  f.set_u32(kTypes + 4, 13);
  // The animation is chosen by type from a word table; type 13 reads the word at +52. The id of
  // the model comes from the record at +0x14.
  f.set_u32(0x803E2030 + 4 * 13, 0x8000001F);
  f.set_u32(kRec + 0x14, 0x44);
  f.set_u32(kRec + 0xD4, 1);
  f.set_f32(0x81202000 + 0x3C, 77.0f);
  f.set_f32(kObj + 0x4100 + 0x3C, 400.0f);
  f.cpu().regs.gpr[3] = kObj;
  f.call(0x801DE024);
  EXPECT_EQ(word(kRec + 0xD4), 0u);
  const auto anim = f.calls_to(kAnimSet);
  ASSERT_EQ(anim.size(), 1u);
  EXPECT_EQ(anim[0].arg(3), kObj);
  EXPECT_EQ(anim[0].arg(4), 0x44u);
  EXPECT_EQ(anim[0].arg(5), 0x8000001Fu);
  EXPECT_TRUE(f.calls_to(kAnimEnded).empty());
  // It follows the mothvane's height, its joint 1 349 below.
  EXPECT_EQ(single(kRoot + 0x3C), 77.0f);
  // The 349 comes off joint 1's own height, 400 - 349 = 51. Taken off the mothvane's height it
  // would have been 77 - 349 = -272.
  EXPECT_EQ(single(kObj + 0x4100 + 0x3C), 51.0f);
  EXPECT_EQ(f.calls_to(kJointOf).at(0).arg(4), 1u);
  EXPECT_EQ(process_sites(kJointOf), std::vector<u32>{0});
}

TEST_F(PelvornTrellionFlight, ATrellionWhoseSlotWasTakenRemovesItselfOnly) {
  f.stub(kRemove);
  f.stub(kAnimEnded);
  f.set_u32(kGobjs + 4, 0);
  f.set_u32(kRec + 0xD4, 1);
  f.set_u32(0x81200028, 0);  // the mothvane has no joint: its height is not followed
  f.set_f32(kRoot + 0x3C, 5.0f);
  f.cpu().regs.gpr[3] = kObj;
  f.call(0x801DE024);
  ASSERT_EQ(f.calls_to(kRemove).size(), 1u);
  EXPECT_EQ(f.calls_to(kRemove)[0].arg(3), kObj);
  EXPECT_EQ(process_sites(kRemove), std::vector<u32>{0});
  EXPECT_EQ(word(kGobjs + 4), 0u);
  // The first-frame word is still set, so the slot is checked before the animation is started and
  // the object leaves without touching its own state.
  EXPECT_EQ(word(kRec + 0xD4), 1u);
  EXPECT_TRUE(f.calls_to(kJointOf).empty());
  EXPECT_TRUE(f.calls_to(kAnimEnded).empty());
  EXPECT_EQ(single(kRoot + 0x3C), 5.0f);
}

TEST_F(PelvornTrellionFlight, AnimationEndFreesTheSlotForAnyType) {
  f.stub(kRemove);
  f.stub(0x801DDE88);
  f.stub(0x801DDDA8);
  f.stub(0x801E2EA0);
  f.stub(kSound);
  // Types 0, 14 and 0xFFFFFFFF lie outside both sound ranges, 5 belongs to the fly-by sounds and
  // 11 to the attackers.
  for (const u32 type : {0u, 5u, 11u, 14u, 0xFFFFFFFFu}) {
    for (const u32 ended : {0u, 1u, 2u, 0x80000000u}) {
      f.clear_calls();
      f.set_u32(kGobjs + 4, kObj);
      f.set_u32(kTypes + 4, type);
      f.set_u32(kRec + 0xD4, 0);
      f.stub(kAnimEnded, [ended](rt::Cpu& c) { c.regs.gpr[3] = ended; });
      f.cpu().regs.gpr[3] = kObj;
      f.call(0x801DE024);
      const auto end = f.calls_to(kAnimEnded);
      ASSERT_EQ(end.size(), 1u);
      EXPECT_EQ(end[0].arg(3), kObj);
      EXPECT_EQ(end[0].arg(4), 0u);
      EXPECT_EQ(end[0].arg(5), 7u);
      // Any nonzero answer counts as ended, including 2 and 0x80000000, not just 1. The slot is
      // then emptied, which is what makes the platform of that slot remove itself on its own
      // process.
      EXPECT_EQ(word(kGobjs + 4), ended ? 0u : kObj) << type << " " << ended;
      EXPECT_EQ(f.calls_to(kRemove).size(), ended ? 1u : 0u) << type << " " << ended;
      EXPECT_EQ(process_sites(kRemove), ended ? std::vector<u32>{1} : std::vector<u32>{});
      // The expected count depends on the type alone. The sound step runs once on this frame even
      // when the animation has just ended and the object is being removed.
      EXPECT_EQ(f.calls_to(0x801DDE88).size(), type >= 1 && type <= 9 ? 1u : 0u) << type;
      EXPECT_EQ(f.calls_to(0x801DDDA8).size(), type >= 10 && type <= 13 ? 1u : 0u) << type;
    }
  }
}

TEST_F(PelvornTrellionFlight, AttackerSoundsTurnOnlyOutOfOrIntoTheWindow) {
  constexpr f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    u32 state;
    f32 x;
    u32 sound;
    u32 next;
  };
  // State 0 becomes 1 with sound 350001 when x is strictly inside -200 to 300, and state 1 becomes
  // 2 with 350002 when x is strictly outside. On a bound neither happens: -200 and 300 keep state
  // 0, and 300 keeps state 1. NaN changes nothing, and state 2 is final.
  const Case cases[] = {
      {1, -201.0f, 350002, 2}, {1, 301.0f, 350002, 2}, {1, 0.0f, 0, 1},    {1, 300.0f, 0, 1},
      {1, nan, 0, 1},          {0, 0.0f, 350001, 1},   {0, -200.0f, 0, 0}, {0, 300.0f, 0, 0},
      {0, nan, 0, 0},          {0, 500.0f, 0, 0},      {2, 0.0f, 0, 2},    {2, 500.0f, 0, 2},
  };
  f.set_f32(0x804DB198, -200.0f);
  f.set_f32(0x804DB19C, 300.0f);
  f.stub(kSound);
  answer(kAnimEnded, 0);
  answer_f1(0x801E2EA0, 1.0);
  f.set_u32(kTypes + 4, 10);
  for (const Case& c : cases) {
    f.clear_calls();
    const f32 x = c.x;
    f.stub(0x801DDDA8, [x](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], std::bit_cast<u32>(x)); });
    f.set_u32(kRec + 0xD4, 0);
    f.set_u32(kRec + 0xD8, c.state);
    f.cpu().regs.gpr[3] = kObj;
    f.call(0x801DE024);
    const auto rel = f.calls_to(0x801DDDA8).at(0);
    EXPECT_EQ(rel.arg(3), kObj);
    EXPECT_EQ(rel.arg(4), rel.sp + 40);
    const auto sounds = f.calls_to(kSound);
    ASSERT_EQ(sounds.size(), c.sound ? 1u : 0u) << c.state << " " << c.x;
    if (c.sound) {
      EXPECT_EQ(sounds[0].arg(3), c.sound);
      EXPECT_EQ(sounds[0].arg(4), 127u);
      EXPECT_EQ(sounds[0].arg(5), 64u);
      EXPECT_EQ(process_sites(kSound), std::vector<u32>{c.state == 1 ? 0u : 1u});  // leaving, then entering
    }
    EXPECT_EQ(word(kRec + 0xD8), c.next) << c.state << " " << c.x;
    // The bits are minus a quarter turn, -pi / 2 as a single, stored whatever the sound state.
    EXPECT_EQ(word(kRoot + 0x20), 0xBFC90FDBu);
  }
}

TEST_F(PelvornTrellionFlight, AttackerLiftsJointZeroByTheClampedDepth) {
  constexpr f64 nan = std::numeric_limits<f64>::quiet_NaN();
  struct Case {
    f64 depth;
    u32 y;
  };
  // The lift is the depth with its sign turned, held between 0 and 150: -50 lifts by 50, -200 by
  // 150, and 30 by nothing. Comparing bits keeps the zeros apart, as a depth of 30 gives 0.0 while
  // -0.0 gives 0x80000000, negative zero.
  const Case cases[] = {
      {-50.0, bits(50.0f)}, {-200.0, bits(150.0f)}, {-150.0, bits(150.0f)},   {30.0, bits(0.0f)},
      {-0.0, 0x80000000u},  {nan, 0x7FF80000u},     {static_cast<f64>(-1.0e-3f), bits(1.0e-3f)},
  };
  f.set_f32(0x804DB198, -200.0f);
  f.set_f32(0x804DB19C, 300.0f);
  f.stub(kSound);
  f.stub(0x801DDDA8);
  answer(kAnimEnded, 0);
  f.set_u32(kTypes + 4, 11);
  constexpr u32 kJ0 = kObj + 0x4000;
  for (const Case& c : cases) {
    f.clear_calls();
    answer_f1(0x801E2EA0, c.depth);
    f.set_u32(kRec + 0xD4, 0);
    // Joint 0 gets a known translation each time. The old height, 999, must be replaced rather
    // than added to, and x and z must come through unchanged.
    f.set_f32(kJ0 + 0x38, 12.5f);
    f.set_f32(kJ0 + 0x3C, 999.0f);
    f.set_f32(kJ0 + 0x40, -3.0f);
    f.cpu().regs.gpr[3] = kObj;
    f.call(0x801DE024);
    // This word in the table just marks the NaN case. The stored value has to be a NaN, but its
    // bits are not compared.
    if (c.y == 0x7FF80000u) {
      EXPECT_TRUE(std::isnan(single(kJ0 + 0x3C)));
    } else {
      EXPECT_EQ(word(kJ0 + 0x3C), c.y) << c.depth;
    }
    EXPECT_EQ(single(kJ0 + 0x38), 12.5f);
    EXPECT_EQ(single(kJ0 + 0x40), -3.0f);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
    // Joint 1 looked up first, joint 0 second; the two height writes, the turn
    // and the translation each mark from their own sites.
    EXPECT_EQ(process_sites(kJointOf), (std::vector<u32>{0, 1}));
    std::vector<u32> marked;
    for (const auto& d : f.calls_to(kDirty)) marked.push_back(d.arg(3));
    EXPECT_EQ(marked, (std::vector<u32>{kRoot, kObj + 0x4100, kRoot, kJ0}));
    EXPECT_EQ(process_sites(kDirty), (std::vector<u32>{0, 1, 2, 3}));
  }
}

TEST_F(PelvornTrellionFlight, MissingJointsAssertFromTheirOwnSites) {
  struct Case {
    u32 type;
    bool root, joint1, joint0;
    u32 site, line;
  };
  // The site is an index into the nine asserts planted by the fixture: 0 is the mothvane's height
  // read, 1 the ship's height write, 2 and 3 joint 1, 4 and 5 the turn, 6 joint 0. Type 11 is
  // needed for the last case because joint 0 is reached on the attackers' path.
  const Case cases[] = {
      {0, false, true, true, 1, 947},   // the ship's height write
      {0, true, false, true, 2, 1006},  // joint 1's height read
      {11, true, true, false, 6, 979},  // joint 0's look-up
  };
  f.set_f32(0x804DB198, -200.0f);
  f.set_f32(0x804DB19C, 300.0f);
  f.stub(kSound);
  f.stub(0x801DDDA8);
  answer_f1(0x801E2EA0, 1.0);
  answer(kAnimEnded, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    f.clear_calls();
    f.set_u32(kTypes + 4, c.type);
    f.set_u32(kRec + 0xD4, 0);
    f.set_u32(kObj + 0x28, c.root ? kRoot : 0);
    const bool j1 = c.joint1, j0 = c.joint0;
    // Replaces the fixture's look-up with one that returns null for the joint the case leaves out.
    // The index is read before r3 is overwritten with the answer.
    f.stub(kJointOf, [j1, j0](rt::Cpu& cpu) {
      const u32 index = cpu.regs.gpr[4];
      const bool present = index == 1 ? j1 : j0;
      cpu.regs.gpr[3] = present ? cpu.regs.gpr[3] + 0x4000 + 0x100 * index : 0;
    });
    f.cpu().regs.gpr[3] = kObj;
    // The assertion is fatal in the game: past the stand-in the port reaches the null joint and stops.
    try {
      f.call(0x801DE024);
    } catch (...) {
    }
    // The first assertion alone is examined. Because its stub returns, the process runs on with
    // the null joint and may record further ones.
    const auto asserts = f.calls_to(kAssert);
    ASSERT_FALSE(asserts.empty());
    EXPECT_EQ(asserts[0].arg(4), c.line);
    EXPECT_EQ(process_sites(kAssert).at(0), c.site);
  }
}

}  // namespace
}  // namespace korv::game::stage_grpelvorn_objects_test
