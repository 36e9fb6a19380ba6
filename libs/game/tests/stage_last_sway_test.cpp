// The final stage's sway object on the port fixture: the on-init's random
// start and joint 5's scale, and the process's draws, joint checks, dirty
// marking and trail placement (its floating point is checked in lockstep).
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <utility>
#include <vector>

#include "stage_last_world.h"

// Inside the world's namespace, so that its names come first in a batch.
namespace korv::game::stage_last_world {
namespace stage_last_sway_test {
namespace {

using Texts = std::vector<std::string>;

// Three vectors of three singles, lying one after another at 12-byte steps: the scale for joint 5
// and the two local points that orient the trail.
constexpr u32 kScale = 0x803B8480, kPointA = 0x803B848C, kPointB = 0x803B8498;
// Given as bits so that the expected values use the guest's exact singles. kU is a quarter of kT,
// so a draw of 0 still gives a nonzero acceleration.
const f32 kT = std::bit_cast<f32>(0x389268A9u), kU = std::bit_cast<f32>(0x379268A9u);
// Minimum and maximum differ in the sign bit alone, so the range is symmetric about zero.
const f32 kXMax = std::bit_cast<f32>(0x3E860A92u), kXMin = std::bit_cast<f32>(0xBE860A92u);
const f32 kYMax = std::bit_cast<f32>(0x3E32B8C2u), kYMin = std::bit_cast<f32>(0xBE32B8C2u);

struct LastSway : ::testing::Test {
  World w;
  LastSway() {
    // Each component gets a different value, so a swapped axis or a wrong vector shows up in the
    // comparisons.
    for (u32 i = 0; i < 3; ++i) {
      w.f.set_f32(kScale + 4 * i, 1.5f + f32(i));
      w.f.set_f32(kPointA + 4 * i, -2.0f - f32(i));
      w.f.set_f32(kPointB + 4 * i, 8.0f + f32(i));
    }
    w.f.set_u32(kJoint5 + 0x14, 0x40);
  }
  u32 sp() { return w.f.cpu().regs.gpr[1]; }
  // The parameters are grouped by axis, but the record holds both angles first, then both speeds,
  // both accelerations and the weight, from +0xC4 to +0xDC. The array puts them in that order.
  void sway(f32 ax, f32 vx, f32 accx, f32 ay, f32 vy, f32 accy, f32 weight) {
    const f32 v[] = {ax, ay, vx, vy, accx, accy, weight};
    for (u32 i = 0; i < 7; ++i) w.f.set_f32(rec(7) + 0xC4 + 4 * i, v[i]);
  }
};

TEST_F(LastSway, OnInitStartsAtRestWithFourDrawsAndScalesJointFive) {
  struct Case {
    f32 rx;
    u32 kx;
    f32 ry;
    u32 ky;
  };
  // Zero is the one integer draw that negates; 5 and 0xFFFFFFFF leave the value positive just as 1
  // does.
  const Case cases[] = {{0.5f, 0, 0.75f, 1}, {0.0f, 1, 0.9999999f, 0}, {0.25f, 5, 0.125f, 0xFFFFFFFF}};
  for (const Case& c : cases) {
    w.f.clear_calls();
    // Fills the fields with a pattern first, so that a zero found afterwards was written by the
    // call and not left over.
    for (u32 o = 0xC4; o <= 0xE0; o += 4) w.f.set_u32(rec(7) + o, 0xEEEEEEEE);
    w.f.set_u8(rec(7) + 0x11, 0xFF);
    w.randf = {c.rx, c.ry};
    w.randi = {c.kx, c.ky};
    // The stack pointer is taken before the call, because the addresses inside the function's
    // frame are worked out from it: the frame is 0x28 bytes and the vector lies at +0x10.
    const u32 sp0 = sp();
    w.f.cpu().regs.gpr[3] = obj(7);
    const mem::WriteLog stores = w.f.call(kSwayInit);
    EXPECT_EQ(w.log(), (Texts{"grMaterial_801C94D8(80607800)", "TUL_Randf()", "TUL_Randi(2)", "TUL_Randf()",
                              "TUL_Randi(2)", "Ground_801C3FA4(80607000, 5)"}))
        << c.rx;
    EXPECT_EQ(w.f.calls().at(0).sp, sp0 - 0x28);
    for (const u32 o : {0xC4u, 0xC8u, 0xCCu, 0xD0u, 0xDCu, 0xE0u}) EXPECT_EQ(w.word(rec(7) + o), 0u) << std::hex << o;
    const f32 ax = f32(f64(kT) * f64(c.rx) + f64(kU)), ay = f32(f64(kT) * f64(c.ry) + f64(kU));
    EXPECT_EQ(w.word(rec(7) + 0xD4), bits_of(c.kx == 0 ? -ax : ax)) << c.rx;
    EXPECT_EQ(w.word(rec(7) + 0xD8), bits_of(c.ky == 0 ? -ay : ay)) << c.ry;
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(w.word(kJoint5 + 0x2C + 4 * i), bits_of(1.5f + f32(i))) << i;
    // The vector passes through the frame.
    EXPECT_EQ(w.bytes(sp0 - 0x28 + 0x10, 12), w.bytes(kScale, 12));
    // The top three bits become 2 and the low five are kept, so 0xFF turns into 0x5F.
    EXPECT_EQ(w.byte(rec(7) + 0x11), 0x5F);
    // The record's stores in order: the four zeros, each acceleration before
    // and after its sign, the weight, the generator, the draw pass.
    std::vector<u32> offsets;
    // Keeps the stores that fall in the record and turns them into offsets, leaving out those to
    // the stack and the joint.
    for (const auto& s : stores)
      if (s.addr >= rec(7) && s.addr < rec(7) + 0x200) offsets.push_back(s.addr - rec(7));
    EXPECT_EQ(offsets, (std::vector<u32>{0xC4, 0xC8, 0xCC, 0xD0, 0xD4, 0xD4, 0xD8, 0xD8, 0xDC, 0xE0, 0x11}));
  }
}

// Flag 0x02000000 rules the marking out. Without it the joint is marked when 0x00800000 is set or
// 0x40 is clear, so 0x00800040 is marked although 0x40 is there.
TEST_F(LastSway, OnInitMarksJointFiveDirtyByItsFlags) {
  struct Case {
    u32 flags;
    bool dirty;
  };
  const Case cases[] = {{0, true}, {0x40, false}, {0x00800040, true}, {0x00800000, true},
                        {0x02000000, false}, {0x02800000, false}, {0xFDFFFFBF, true}};
  for (const Case& c : cases) {
    w.f.clear_calls();
    w.f.set_u32(kJoint5 + 0x14, c.flags);
    w.call(kSwayInit, {obj(7)});
    EXPECT_EQ(w.log({kDirty}), c.dirty ? Texts{"TUL_JObjSetMtxDirtySub(80680000)"} : Texts{}) << std::hex << c.flags;
  }
}

// The assertion stub of this world throws, which ends the guest call at the failed check before
// the null joint is used. The log shows its arguments in hex.
TEST_F(LastSway, OnInitAssertsAMissingJointFive) {
  w.joint_answer = 0;
  EXPECT_THROW(w.call(kSwayInit, {obj(7)}), AssertStop);
  EXPECT_EQ(w.log({kAssert}), (Texts{"__assert(804D497C, 2F8, 804D4984)"}));
}

// Being exactly on a bound does not count as passing it. A speed of 0.0005 carries the angle over
// within the frame, and each axis that crosses costs one draw.
TEST_F(LastSway, ProcessDrawsOncePerAxisThatPassesABound) {
  struct Case {
    const char* what;
    f32 ax, vx, ay, vy;
    u32 draws;
  };
  const Case cases[] = {
      {"at rest", 0, 0, 0, 0, 0},
      {"exactly at the bounds", kXMax, 0, kYMin, 0, 0},
      {"x over", kXMax, 0.0005f, 0, 0, 1},
      {"x under", kXMin, -0.0005f, 0, 0, 1},
      {"y over", 0, 0, kYMax, 0.0005f, 1},
      {"both", kXMin, -0.0005f, kYMax, 0.0005f, 2},
  };
  for (const Case& c : cases) {
    w.f.clear_calls();
    sway(c.ax, c.vx, 0, c.ay, c.vy, 0, 1.0f);
    w.call(kSwayProc, {obj(7)});
    EXPECT_EQ(w.f.calls_to(kRandf).size(), c.draws) << c.what;
    EXPECT_TRUE(w.f.calls_to(kRandi).empty()) << c.what;
  }
}

// The two rotations are written one after the other, each with its own check and its own marking,
// so the calls come in pairs. Flag 0x00020000 trips the assertion, and both values are still
// stored once it returns.
TEST_F(LastSway, ProcessChecksTheRootAndMarksItDirtyForEachRotation) {
  struct Case {
    u32 flags;
    Texts calls;
  };
  const Case cases[] = {
      {0, {"TUL_JObjSetMtxDirtySub(80607800)", "TUL_JObjSetMtxDirtySub(80607800)"}},
      {0x40, {}},
      {0x00800040, {"TUL_JObjSetMtxDirtySub(80607800)", "TUL_JObjSetMtxDirtySub(80607800)"}},
      {0x02000000, {}},
      {0x00020040,
       {"__assert(804D497C, 280, 803E7FE8)", "__assert(804D497C, 295, 803E7FE8)"}},
  };
  w.f.stub(kAssert);  // recorded, and the process goes on
  for (const Case& c : cases) {
    w.f.clear_calls();
    w.f.set_u32(root(7) + 0x14, c.flags);
    sway(0.1f, 0, 0, -0.1f, 0, 0, 0.5f);
    w.call(kSwayProc, {obj(7)});
    EXPECT_EQ(w.log({kDirty, kAssert}), c.calls) << std::hex << c.flags;
    EXPECT_EQ(w.word(root(7) + 0x1C), bits_of(0.1f * 0.5f)) << std::hex << c.flags;
    EXPECT_EQ(w.word(root(7) + 0x20), bits_of(-0.1f * 0.5f)) << std::hex << c.flags;
  }
}

// The null check comes first, at 27F, and the flag check at 280 is not reached because the stub
// throws.
TEST_F(LastSway, ProcessAssertsAMissingRoot) {
  w.f.set_u32(obj(7) + 0x28, 0);
  sway(0, 0, 0, 0, 0, 0, 1.0f);
  EXPECT_THROW(w.call(kSwayProc, {obj(7)}), AssertStop);
  EXPECT_EQ(w.log({kAssert}), (Texts{"__assert(804D497C, 27F, 804D4984)"}));
}

// Either null pointer ends the process early, even before joint 5 is looked up. The angles stay
// well inside the bounds, so no draw is made either.
TEST_F(LastSway, WithoutGeneratorOrPlacementTheProcessCallsNothingAfterTheRotations) {
  for (const auto& [generator, placement] : {std::pair{0u, kPlacement}, std::pair{kGenerator, 0u}}) {
    w.f.clear_calls();
    sway(0.2f, 0.0001f, 0, 0.1f, 0.0001f, 0, 1.0f);
    w.f.set_u32(rec(7) + 0xE0, generator);
    w.f.set_u32(kGenerator + 0x54, placement);
    w.call(kSwayProc, {obj(7)});
    EXPECT_TRUE(w.f.calls().empty()) << std::hex << generator;
  }
}

// The joint's position goes to +0x38 of the frame. Points A at +0x20 and B at +0x14 are then
// turned into world positions in place, made relative to that position and normalized, and B is
// passed before A to the angle function.
TEST_F(LastSway, TrailFollowsJointFiveOrientedByTwoLocalPoints) {
  sway(0, 0, 0, 0, 0, 0, 1.0f);
  w.f.set_u32(rec(7) + 0xE0, kGenerator);
  w.f.set_u32(kGenerator + 0x54, kPlacement);
  // A nonzero start value shows that the process clears this byte when it places the trail.
  w.f.set_u8(kPlacement + 0x30, 0xA5);
  std::vector<std::vector<u8>> points;  // what the frame held at each world-position call
  w.f.stub(kWorldPos, [&](rt::Cpu& c) {
    const u32 out = c.regs.gpr[5];
    // The input has to be saved before the output is written, because for the two points both are
    // the same address.
    if (c.regs.gpr[4] != 0) points.push_back(w.bytes(c.regs.gpr[4], 12));
    const f32 p[] = {c.regs.gpr[4] == 0 ? 10.0f : 1.0f, 20.0f, 30.0f};
    for (u32 i = 0; i < 3; ++i) rt::write32(c, out + 4 * i, bits_of(p[i]));
  });
  w.f.stub(kEuler, [](rt::Cpu& c) {
    const f32 e[] = {0.25f, -0.5f, 3.0f};
    for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, bits_of(e[i]));
  });
  // The process uses a frame of 0x60 bytes, so the expected buffer addresses count from here.
  const u32 r1 = sp() - 0x60;
  w.call(kSwayProc, {obj(7)});
  auto at = [&](u32 o) { return fmt::format("{:X}", r1 + o); };
  EXPECT_EQ(w.log(), (Texts{"Ground_801C3FA4(80607000, 5)", "lb_8000B1CC(80680000, 0, " + at(0x38) + ")",
                            "lb_8000B1CC(80680000, " + at(0x20) + ", " + at(0x20) + ")",
                            "lbVector_Sub(" + at(0x20) + ", " + at(0x38) + ")", "lbVector_Normalize(" + at(0x20) + ")",
                            "lb_8000B1CC(80680000, " + at(0x14) + ", " + at(0x14) + ")",
                            "lbVector_Sub(" + at(0x14) + ", " + at(0x38) + ")", "lbVector_Normalize(" + at(0x14) + ")",
                            "lbVector_EulerAnglesFromPartialONB(" + at(0x2C) + ", " + at(0x14) + ", " + at(0x20) +
                                ")"}));
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0], w.bytes(kPointA, 12));
  EXPECT_EQ(points[1], w.bytes(kPointB, 12));
  EXPECT_EQ(w.word(kPlacement + 0x08), bits_of(10.0f));
  EXPECT_EQ(w.word(kPlacement + 0x0C), bits_of(20.0f));
  EXPECT_EQ(w.word(kPlacement + 0x10), bits_of(30.0f));
  EXPECT_EQ(w.word(kPlacement + 0x14), bits_of(0.25f));
  EXPECT_EQ(w.word(kPlacement + 0x18), bits_of(-0.5f));
  EXPECT_EQ(w.word(kPlacement + 0x1C), bits_of(3.0f));
  EXPECT_EQ(w.byte(kPlacement + 0x30), 0u);
}

TEST_F(LastSway, ProcessCallsFromTheSiteOfEachBoundAndRotation) {
  // The sites are planted in this order, and site_of() numbers them separately for each callee:
  // the four draws are 0 to 3 and the two markings 0 and 1.
  std::vector<u32> code(4, kRandf);
  code.insert(code.end(), 4, kAssert);
  code.insert(code.end(), 2, kDirty);
  w.plant_calls(kSwayProc, code);
  w.f.stub(kAssert);
  struct Case {
    const char* what;
    f32 ax, vx, ay, vy;
    std::vector<int> sites;
  };
  const Case cases[] = {{"x top", kXMax, 0.0005f, 0, 0, {0}},      {"x bottom", kXMin, -0.0005f, 0, 0, {1}},
                        {"y top", 0, 0, kYMax, 0.0005f, {2}},      {"y bottom", 0, 0, kYMin, -0.0005f, {3}},
                        {"x top, y bottom", kXMax, 0.0005f, kYMin, -0.0005f, {0, 3}}};
  for (const Case& c : cases) {
    w.f.clear_calls();
    // With the flags clear both rotations mark the root, so both marking sites show up in each
    // case.
    w.f.set_u32(root(7) + 0x14, 0);
    sway(c.ax, c.vx, 0, c.ay, c.vy, 0, 1.0f);
    w.call(kSwayProc, {obj(7)});
    EXPECT_EQ(w.site_of(kSwayProc, kRandf), c.sites) << c.what;
    EXPECT_EQ(w.site_of(kSwayProc, kDirty), (std::vector<int>{0, 1})) << c.what;
  }
  w.f.clear_calls();
  w.f.set_u32(root(7) + 0x14, 0x00020040);
  w.call(kSwayProc, {obj(7)});
  // Sites 0 and 2 stay unused because the root exists. Sites 1 and 3 are the flag checks of the
  // first and the second rotation.
  EXPECT_EQ(w.site_of(kSwayProc, kAssert), (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace stage_last_sway_test
}  // namespace korv::game::stage_last_world
