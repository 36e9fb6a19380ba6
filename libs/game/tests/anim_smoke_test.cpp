// The animation units end to end on small fixtures: a keyframe track played
// through its stream, a looping state wrapping at its end, the walk over a
// joint tree, a few curve and rotation values, and a limit loaded and
// applied.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::anim_smoke_test {
namespace {

using engine_smoke::plant_bl_calls;

// Reinterprets the word's bits as a single without converting the number: 0x3F800000 reads as 1.0.
f32 f32_word(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

// ---- a keyframe track ------------------------------------------------------------

constexpr u32 kGetState = 0x8036AA64, kSetState = 0x8036AA44, kReqAnimAll = 0x8036AA80, kParseFloat = 0x8036AC10,
              kParsePackInfo = 0x8036ADDC, kLaunchKey = 0x8036AE38, kUpdateAnim = 0x8036AE70,
              kInterpretAnim = 0x8036B030, kAssert = 0x80388220;

// Requests the track at time 0, then advances it one frame per call, with a host stub standing at
// the guest callback's address to collect the values.
TEST(AnimSmoke, LinearTrackDeliversItsLineAndItsLastKey) {
  testing::PortFixture f;
  f.register_unit("tulcore/baselib/fobj");
  f.register_unit("tulcore/baselib/spline");
  plant_bl_calls(f, kInterpretAnim,
              {kGetState, kGetState, kParsePackInfo, kParseFloat, kParseFloat, kParseFloat, kParseFloat, kParseFloat,
               kParseFloat, kParseFloat, kSetState, kSetState, kSetState, kLaunchKey, kUpdateAnim, kUpdateAnim,
               kUpdateAnim, kAssert, kAssert, kAssert, kAssert, kAssert, kAssert, kAssert});
  f.set_f32(0x804DE4D0, 0.0f);
  f.set_f64(0x804DE4D8, 4503601774854144.0);
  f.set_f64(0x804DE4E0, 4503599627370496.0);
  f.set_f64(0x804DE4F0, -1.0);
  constexpr u32 kTrack = 0x80500000, kStream = 0x80510000, kCallback = 0x80010000, kObject = 0x80520000;
  // One linear group of two keys, 10 and 20 as unsigned bytes, each five frames on.
  f.set_bytes(kStream, {0x12, 10, 5, 20, 5});
  f.set_u32(kTrack + 8, kStream);
  // The stream's length in bytes: one header byte, then a value and a wait for each of the two
  // keys.
  f.set_u32(kTrack + 12, 5);
  // The callback receives this byte in r4.
  f.set_u8(kTrack + 19, 7);
  f.set_u8(kTrack + 20, 0x80);
  std::vector<f32> delivered;
  f.stub(kCallback, [&](rt::Cpu& c) {
    EXPECT_EQ(c.regs.gpr[3], kObject);
    EXPECT_EQ(c.regs.gpr[4], 7u);
    // r5 holds the address of the value, not the value, so it is read during the call while the
    // guest still keeps it there.
    delivered.push_back(f32_word(c, c.regs.gpr[5]));
  });
  rt::Cpu& cpu = f.cpu();
  cpu.regs.gpr[3] = kTrack;
  cpu.regs.fpr[1].ps0 = 0.0;
  f.call(kReqAnimAll);
  for (int frame = 0; frame < 6; ++frame) {
    // The argument registers are loaded again for every frame because a call may overwrite them.
    // f1 is the number of frames to advance.
    cpu.regs.gpr[3] = kTrack;
    cpu.regs.gpr[4] = kObject;
    cpu.regs.gpr[5] = kCallback;
    cpu.regs.fpr[1].ps0 = 1.0;
    f.call(kInterpretAnim);
    EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  }
  // The line climbs (20 - 10) / 5 = 2 per frame, so the first step gives 12 and the fifth reaches
  // the second key's 20.
  EXPECT_EQ(delivered, (std::vector<f32>{12, 14, 16, 18, 20, 22}));
}

// ---- a looping state ---------------------------------------------------------------

constexpr u32 kAObjInterpretAnim = 0x80364190, kFmodf = 0x80364340, kFObjStopAnimAll = 0x8036AB78,
              kFObjInterpretAnimAll = 0x8036B6CC, kCvtDblUsll = 0x80322E54, kCvtSllFlt = 0x80322DA0;

// Steps a state over its end once and checks that the time left over, not zero, is what the tracks
// are restarted with.
TEST(AnimSmoke, LoopingStateWrapsPastItsEnd) {
  testing::PortFixture f;
  f.register_unit("tulcore/baselib/aobj");
  plant_bl_calls(f, kAObjInterpretAnim, {kFObjStopAnimAll, kFObjStopAnimAll, kFmodf, kReqAnimAll, kFObjInterpretAnimAll});
  plant_bl_calls(f, kFmodf, {kCvtDblUsll, kCvtSllFlt});
  // Truncates toward zero and returns the 64-bit result as a register pair, high half in r3 and
  // low half in r4. The cast through unsigned keeps the sign bits: -1 becomes 0xFFFFFFFF in both
  // halves.
  f.stub(kCvtDblUsll, [](rt::Cpu& c) {
    const i64 v = i64(std::trunc(c.regs.fpr[1].ps0));
    c.regs.gpr[3] = u32(u64(v) >> 32);
    c.regs.gpr[4] = u32(u64(v));
  });
  // The way back: joins r3 and r4 into a signed 64-bit value and rounds it to single precision
  // before widening. Both halves of the paired register are set.
  f.stub(kCvtSllFlt, [](rt::Cpu& c) {
    const f64 v = f64(f32(i64((u64(c.regs.gpr[3]) << 32) | c.regs.gpr[4])));
    c.regs.fpr[1] = {v, v};
  });
  // The track functions only record their calls here, so the test sees the state's own arithmetic
  // and the arguments it passes on.
  for (const u32 callee : {kFObjStopAnimAll, kReqAnimAll, kFObjInterpretAnimAll}) f.stub(callee);
  f.set_f32(0x804DE438, 1.0f);
  constexpr u32 kState = 0x80520000;
  f.set_u32(kState, 0x20000000);
  // 9.5 plus a step of 1.0 is 10.5, which is past the end at 10.0; the remainder, 0.5, becomes the
  // new time.
  f.set_f32(kState + 4, 9.5f);
  f.set_f32(kState + 12, 10.0f);
  f.set_f32(kState + 16, 1.0f);
  f.set_u32(kState + 0x14, 0x80530000);
  f.cpu().regs.gpr[3] = kState;
  f.call(kAObjInterpretAnim);
  EXPECT_EQ(f32_word(f.cpu(), kState + 4), 0.5f);
  // The starting flag is kept and 0x04000000 is added to it.
  EXPECT_EQ(rt::read32(f.cpu(), kState), 0x24000000u);
  ASSERT_EQ(f.calls_to(kReqAnimAll).size(), 1u);
  // The tracks are requested again at the wrapped time and then advanced by the step of 1.0, so
  // the two calls carry different values.
  EXPECT_EQ(f.calls_to(kReqAnimAll)[0].farg(1), 0.5);
  ASSERT_EQ(f.calls_to(kFObjInterpretAnimAll).size(), 1u);
  EXPECT_EQ(f.calls_to(kFObjInterpretAnimAll)[0].farg(1), 1.0);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D7630), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D762C), 0u);
}

// ---- the walk over a tree ------------------------------------------------------------

constexpr u32 kForeachAnim = 0x80364C08, kJObjForeach = 0x80364924, kDObjForeach = 0x803647DC,
              kTObjForeach = 0x803646F4, kRObjForeach = 0x80364768, kCallbackForeach = 0x803645D8;

TEST(AnimSmoke, WalkVisitsEveryStateOfAJointTreeInOrder) {
  testing::PortFixture f;
  f.register_unit("tulcore/baselib/aobj");
  plant_bl_calls(f, kJObjForeach,
              {kCallbackForeach, kCallbackForeach, kCallbackForeach, kCallbackForeach, kCallbackForeach,
               kCallbackForeach, kCallbackForeach, kTObjForeach, kDObjForeach, kJObjForeach, kAssert});
  plant_bl_calls(f, kDObjForeach, {kCallbackForeach, kCallbackForeach, kCallbackForeach, kCallbackForeach});
  plant_bl_calls(f, kTObjForeach, {kCallbackForeach});
  plant_bl_calls(f, kRObjForeach, {kCallbackForeach});
  // The call blocks in address order serve the argument types 0-4, 8, 5-7, 9-11.
  constexpr u32 kRankOfCode[12] = {0, 1, 2, 3, 4, 6, 7, 8, 5, 9, 10, 11};
  // Fills the guest's jump table. The blocks are 0x14 bytes apart from kCallbackForeach + 0x2C,
  // and the table is indexed by type while the blocks lie in rank order. Type 5 has rank 6, so its
  // entry is kCallbackForeach + 0x2C + 0x78 = 0x8036467C.
  for (u32 code = 0; code < 12; ++code) f.set_u32(0x80405FEC + 4 * code, kCallbackForeach + 0x2C + 0x14 * kRankOfCode[code]);
  // Gives all twelve blocks their first instruction. This loop runs by rank, since it writes code
  // at block addresses and not table entries.
  for (u32 rank = 0; rank < 12; ++rank) f.set_u32(kCallbackForeach + 0x2C + 0x14 * rank, 0x7CCC3378);  // mr r12,r6
  constexpr u32 kJoint = 0x80540000, kDObj = 0x80541000, kMObj = 0x80542000, kTObj = 0x80543000, kRObj = 0x80544000,
                kChild = 0x80545000, kApplied = 0x80011000;
  // The 0x8060000n words are tags in place of real states: the callback stub only records them.
  // Their last digit is the position at which each is expected.
  f.set_u32(kJoint + 0x7C, 0x80600001);
  f.set_u32(kJoint + 0x18, kDObj);
  f.set_u32(kJoint + 0x80, kRObj);
  f.set_u32(kJoint + 0x10, kChild);
  f.set_u32(kDObj + 0x10, 0x80600002);
  f.set_u32(kDObj + 0x08, kMObj);
  f.set_u32(kMObj + 0x14, 0x80600003);
  f.set_u32(kMObj + 0x08, kTObj);
  f.set_u32(kTObj + 0x64, 0x80600004);
  f.set_u32(kRObj + 0x18, 0x80600005);
  f.set_u32(kChild + 0x7C, 0x80600006);
  std::vector<std::pair<u32, u32>> seen;
  // Records the state together with the object that owns it, so a state reported for the wrong
  // owner also fails.
  f.stub(kApplied, [&](rt::Cpu& c) { seen.emplace_back(c.regs.gpr[3], c.regs.gpr[4]); });
  rt::Cpu& cpu = f.cpu();
  cpu.regs.gpr[3] = kJoint;
  cpu.regs.gpr[4] = 6;
  cpu.regs.gpr[5] = 0xFFF;
  // r6 carries the function to apply; the instruction planted in the blocks above copies it to
  // r12.
  cpu.regs.gpr[6] = kApplied;
  cpu.regs.gpr[7] = 4;
  f.call(kForeachAnim);
  EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  // An object's own state comes before those it points to. The branch at +0x18 is followed down to
  // kTObj before the one at +0x80, and the child at +0x10 comes last, after everything that
  // belongs to its parent.
  EXPECT_EQ(seen, (std::vector<std::pair<u32, u32>>{{0x80600001, kJoint},
                                                    {0x80600002, kDObj},
                                                    {0x80600003, kMObj},
                                                    {0x80600004, kTObj},
                                                    {0x80600005, kRObj},
                                                    {0x80600006, kChild}}));
}

// ---- curves and rotations -----------------------------------------------------------

TEST(AnimSmoke, HermiteEndsAndPolylinePoint) {
  testing::PortFixture f;
  f.register_unit("tulcore/baselib/spline");
  rt::Cpu& cpu = f.cpu();
  // Passes two varying arguments, then the end values 3 and 7 and the slopes 0.25 and -0.5, in f1
  // to f6.
  const auto helmite = [&](f64 a, f64 b) {
    const f64 args[6] = {a, b, 3.0, 7.0, 0.25, -0.5};
    for (u32 n = 0; n < 6; ++n) cpu.regs.fpr[1 + n].ps0 = args[n];
    f.call(0x80378A34);
    return cpu.regs.fpr[1].ps0;
  };
  // At either end of a Hermite curve the slopes have no weight, so the result must be exactly one
  // of the end values. With 0 as the second argument, the first does not matter.
  EXPECT_EQ(helmite(0.2, 0.0), 3.0);
  EXPECT_EQ(helmite(1.0, 1.0), 7.0);
  f.set_f32(0x804DE638, 0.0f);
  f.set_f32(0x804DE628, 1.0f);
  f.set_f64(0x804DE640, 4503601774854144.0);
  constexpr u32 kSpline = 0x80570000, kPoints = 0x80571000, kOut = 0x80572000;
  f.set_u8(kSpline, 0);
  f.set_u16(kSpline + 2, 3);
  f.set_u32(kSpline + 8, kPoints);
  // Three points of three coordinates each: (0, 0, 0), (2, 4, 6) and (4, 8, 12).
  const f32 points[9] = {0, 0, 0, 2, 4, 6, 4, 8, 12};
  for (u32 n = 0; n < 9; ++n) f.set_f32(kPoints + 4 * n, points[n]);
  cpu.regs.gpr[3] = kOut;
  cpu.regs.gpr[4] = kSpline;
  cpu.regs.fpr[1].ps0 = 0.25;
  f.call(0x80378A94);
  // Three points make two segments, so 0.25 of the whole is 0.25 * 2 = 0.5 of the first segment:
  // halfway from (0, 0, 0) to (2, 4, 6), which is (1, 2, 3).
  EXPECT_EQ(f32_word(cpu, kOut), 1.0f);
  EXPECT_EQ(f32_word(cpu, kOut + 4), 2.0f);
  EXPECT_EQ(f32_word(cpu, kOut + 8), 3.0f);
  EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
}

TEST(AnimSmoke, QuaternionProductAndEulerZero) {
  testing::PortFixture f;
  f.register_unit("tulcore/baselib/quatlib");
  // Constant 1 and 0 are the cosine and sine of a zero angle. They are enough because the
  // conversion below is given three zero angles; any other angle would need real functions here.
  f.stub(0x80326240, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
  f.stub(0x803263D4, [](rt::Cpu& c) { c.regs.fpr[1] = {0.0, 0.0}; });
  rt::Cpu& cpu = f.cpu();
  constexpr u32 kA = 0x80580000, kB = 0x80580010, kOut = 0x80580020;
  // The scalar part is stored last, so the identity is (0, 0, 0, 1). Multiplying by it has to give
  // q back bit for bit.
  const f32 identity[4] = {0, 0, 0, 1}, q[4] = {0.5f, -0.5f, 0.5f, 0.5f};
  for (u32 n = 0; n < 4; ++n) {
    f.set_f32(kA + 4 * n, identity[n]);
    f.set_f32(kB + 4 * n, q[n]);
  }
  cpu.regs.gpr[3] = kA;
  cpu.regs.gpr[4] = kB;
  cpu.regs.gpr[5] = kOut;
  f.call(0x8037EC4C);
  for (u32 n = 0; n < 4; ++n) EXPECT_EQ(f32_word(cpu, kOut + 4 * n), q[n]);
  // kA now serves as the three angles. The output goes to kOut, which still holds q, so finding
  // the identity there proves that the conversion wrote all four words.
  for (u32 n = 0; n < 3; ++n) f.set_f32(kA + 4 * n, 0.0f);
  cpu.regs.gpr[3] = kA;
  cpu.regs.gpr[4] = kOut;
  f.call(0x8037EE0C);
  for (u32 n = 0; n < 4; ++n) EXPECT_EQ(f32_word(cpu, kOut + 4 * n), identity[n]);
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
}

// ---- a limit -----------------------------------------------------------------------

TEST(AnimSmoke, RotationLimitLoadsInRadiansAndRaisesTheJoint) {
  // Builds the limit from its description first, then applies that same object to a joint.
  testing::PortFixture f;
  f.register_unit("tulcore/baselib/robj");
  constexpr u32 kObjAlloc = 0x8037ABC8, kMemset = 0x80003100, kMakeMatrix = 0x8036F1F8;
  constexpr u32 kObject = 0x80590000, kDesc = 0x80591000, kJoint = 0x80592000;
  // Every allocation gets the same address, which is enough for the one object loaded here.
  f.stub(kObjAlloc, [&](rt::Cpu& c) { c.regs.gpr[3] = kObject; });
  // The fill is really carried out, because the loader goes on to use the memory it clears.
  f.stub(kMemset, [](rt::Cpu& c) {
    for (u32 i = 0; i < c.regs.gpr[5]; ++i) rt::write8(c, c.regs.gpr[3] + i, u8(c.regs.gpr[4]));
  });
  f.stub(kMakeMatrix);
  f.set_u32(kDesc + 4, 0xA0000003);
  f.set_f32(kDesc + 8, 90.0f);
  rt::Cpu& cpu = f.cpu();
  cpu.regs.gpr[3] = kDesc;
  f.call(0x8037C1EC);
  EXPECT_EQ(cpu.regs.gpr[3], kObject);
  // 90 degrees is pi / 2, about 1.5707964, whose single-precision bits are 0x3FC90FDB. Comparing
  // bits leaves no room for a rounding difference.
  EXPECT_EQ(rt::read32(cpu, kObject + 8), 0x3FC90FDBu);
  // Subtype 3 raises rotation y to its bound.
  f.set_u32(0x80406E80 + 12, 0x8037BE88);
  // 0.5 is below the bound of about 1.57, so applying the limit has a visible effect.
  f.set_f32(kJoint + 0x20, 0.5f);
  cpu.regs.gpr[3] = kObject;
  cpu.regs.gpr[4] = kJoint;
  f.call(0x8037BD84);
  EXPECT_EQ(rt::read32(cpu, kJoint + 0x20), 0x3FC90FDBu);
  // The changed rotation leads to one matrix rebuild, for this joint.
  ASSERT_EQ(f.calls_to(kMakeMatrix).size(), 1u);
  EXPECT_EQ(f.calls_to(kMakeMatrix)[0].arg(3), kJoint);
  EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
}

// ---- a joint's list resolved -------------------------------------------------------

// The vector library as plain float maths.
void stub_vectors(testing::PortFixture& f) {
  // Copies the operand to host locals. The stubs below finish their reads before they store, so a
  // call whose output is also one of its inputs still works.
  const auto load = [](rt::Cpu& c, u32 a, f32 (&v)[3]) {
    for (u32 i = 0; i < 3; ++i) v[i] = f32_word(c, a + 4 * i);
  };
  const auto store = [](rt::Cpu& c, u32 a, const f32 (&v)[3]) {
    for (u32 i = 0; i < 3; ++i) rt::write32(c, a + 4 * i, std::bit_cast<u32>(v[i]));
  };
  // Difference, first operand minus second; r5 is the output.
  f.stub(0x80342D78, [=](rt::Cpu& c) {
    f32 a[3], b[3];
    load(c, c.regs.gpr[3], a);
    load(c, c.regs.gpr[4], b);
    const f32 d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    store(c, c.regs.gpr[5], d);
  });
  // Scales by the factor in f1. With a single vector input, the output address is in r4, not r5.
  f.stub(0x80342D9C, [=](rt::Cpu& c) {
    f32 a[3];
    load(c, c.regs.gpr[3], a);
    const f32 k = f32(c.regs.fpr[1].ps0);
    const f32 d[3] = {a[0] * k, a[1] * k, a[2] * k};
    store(c, c.regs.gpr[4], d);
  });
  // Dot product, summed in single precision and widened only for the result register.
  f.stub(0x80342E38, [=](rt::Cpu& c) {
    f32 a[3], b[3];
    load(c, c.regs.gpr[3], a);
    load(c, c.regs.gpr[4], b);
    const f64 d = f64(a[0] * b[0] + a[1] * b[1] + a[2] * b[2]);
    c.regs.fpr[1] = {d, d};
  });
  // Cross product in the order r3 x r4; swapping the operands would flip the sign of the result.
  f.stub(0x80342E58, [=](rt::Cpu& c) {
    f32 a[3], b[3];
    load(c, c.regs.gpr[3], a);
    load(c, c.regs.gpr[4], b);
    const f32 d[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    store(c, c.regs.gpr[5], d);
  });
}

TEST(AnimSmoke, UpdateAllAimsTheJointAndEvaluatesItsExpression) {
  testing::PortFixture f;
  f.register_unit("tulcore/baselib/robj");
  stub_vectors(f);
  // Counts the set bits of its argument.
  f.stub(0x8037A7EC, [](rt::Cpu& c) { c.regs.gpr[3] = u32(std::popcount(c.regs.gpr[3])); });
  f.stub(0x8037F1E4, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80700000; });
  f.set_f32(0x804DE6A8, 1.0f);
  f.set_f64(0x804DE6A0, 0.5);
  f.set_f64(0x804DE6C0, 3.0);
  f.set_f64(0x804DE6B0, 4503601774854144.0);
  f.set_f32(0x804DE6C8, 10.0f);
  f.set_f32(0x804DE6CC, 2.0f);
  constexpr u32 kAim = 0x805A0000, kExpression = 0x805A0100, kInput = 0x805A0200, kTarget = 0x805B0000,
                kSource = 0x805B1000, kOwner = 0x805B2000, kNative = 0x80013000, kUpdate = 0x80012000;
  // The aim entry links to the expression, so one call handles both and the aim's updates arrive
  // first.
  f.set_u32(kAim, kExpression);
  f.set_u32(kAim + 4, 0x90000002);
  f.set_u32(kAim + 8, kTarget);
  f.set_u32(kTarget + 0x14, 0x00800000);
  f.set_f32(kTarget + 0x70, 5.0f);
  f.set_u32(kExpression + 4, 0x80000001);
  f.set_u32(kExpression + 8, kNative);
  f.set_u32(kExpression + 12, kInput);
  // Starts as all ones; the run is expected to replace it with an input count.
  f.set_u32(kExpression + 16, 0xFFFFFFFF);
  f.set_u32(kInput + 4, 0x11);
  f.set_u32(kInput + 8, kSource);
  f.set_u32(kSource + 0x14, 0x00800040);
  f.set_f32(kSource + 0x1C, 0.25f);
  f.set_f32(kSource + 0x38, 3.0f);
  // The evaluated inputs arrive as an array of floats at r3, and the result is returned in f1.
  f.stub(kNative, [](rt::Cpu& c) {
    const f64 sum = f64(f32_word(c, c.regs.gpr[3]) + f32_word(c, c.regs.gpr[3] + 4));
    c.regs.fpr[1] = {sum, sum};
  });
  std::vector<std::vector<f32>> sent;
  f.stub(kUpdate, [&](rt::Cpu& c) {
    std::vector<f32> v{f32(c.regs.gpr[4])};
    // Code 1 carries one float, a null pointer carries none, and the rest carry a vector of three.
    // Without the null case the stub would read from address 0.
    const u32 n = c.regs.gpr[4] == 1 ? 1 : c.regs.gpr[5] == 0 ? 0 : 3;
    for (u32 i = 0; i < n; ++i) v.push_back(f32_word(c, c.regs.gpr[5] + 4 * i));
    sent.push_back(v);
  });
  rt::Cpu& cpu = f.cpu();
  cpu.regs.gpr[3] = kAim;
  cpu.regs.gpr[4] = kOwner;
  cpu.regs.gpr[5] = kUpdate;
  f.call(0x8037BFB0);
  EXPECT_EQ(cpu.regs.gpr[1], testing::kStackTop);
  ASSERT_EQ(sent.size(), 5u);
  // The first axis points at the target along z, the second is y, and the third is their cross
  // product: (0, 0, 1) x (0, 1, 0) = (-1, 0, 0). The leading number is the update code.
  const std::vector<f32> axes[3] = {{50, 0, 0, 1}, {51, 0, 1, 0}, {52, -1, 0, 0}};
  for (u32 a = 0; a < 3; ++a)
    for (u32 i = 0; i < 4; ++i) EXPECT_NEAR(sent[a][i], axes[a][i], 1e-6) << a << " " << i;
  // Sent with a null pointer, so the code stands alone.
  EXPECT_EQ(sent[3], std::vector<f32>{55});
  // 0.25 is scaled by 2 to 0.5, the native function adds 3, and the 3.5 is scaled by 10 to 35. The
  // factors are the two constants planted above.
  EXPECT_EQ(sent[4], (std::vector<f32>{1, 35}));
  // 0x11 has two bits set, which matches the two inputs the native function added.
  EXPECT_EQ(rt::read32(cpu, kExpression + 16), 2u);
  EXPECT_EQ(rt::read32(cpu, 0x804D76EC), 100u);
  EXPECT_TRUE(f.calls_to(0x80373078).empty());
}

}  // namespace
}  // namespace korv::game::anim_smoke_test
