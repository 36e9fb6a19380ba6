// The rurovi route's functions other than the controller's frame, on the port
// fixture: the map-object creation and the small common callbacks, the stage
// callbacks, the follower and scenery objects, the controller's on-init and
// queued callback, the splash device, the block items and the barrier.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "game/tests/stage_rurovi_route_fixture.h"

namespace korv::game::stage_rurovi_route_stage_test {
namespace stage_rurovi_route_stage_test {
namespace {

using stage_rurovi_route_fixture::put_f32;
using stage_rurovi_route_fixture::RuroviFixture;

// Checks the unit's functions one by one, mostly with tables of edge cases: limits hit exactly,
// NaN, null pointers and sign bits. Tests plant sentinel values, run a guest function, then
// compare memory, recorded arguments and the full order of calls. Where a store must come before a
// call, the stub for that call captures memory while it runs, since the final state could not show
// the order. Write logs show that paths meant to do nothing leave memory outside the stack alone.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// Only kOnInit is ever run, through a stub. The other two are just stored or passed on, so
// distinct values are enough to recognise them.
constexpr u32 kOnInit = 0x80700000, kProc = 0x80710003, kRemoveCb = 0x80720002;
// A second object with its own ground record, so that stores made through it cannot be mistaken
// for stores to the fixture's main one.
constexpr u32 kOther = 0x80690000, kOtherGround = 0x80691000;

struct RuroviStage : RuroviFixture {
  RuroviStage() {
    // The zero stands for the call through the table entry's on-init pointer, which comes between
    // the graphics link and the process set-up.
    plant_calls(f, kCreate, {Ground_GetStageGObj, OSReport, GObj_SetupGXLink, 0, TUL_GObj_SetupProc});
    f.set_u32(kOther + 0x2C, kOtherGround);
  }
  // Entries are 20 bytes long, so entry 3 starts at kTable + 60. The words at +4 and +16 are left
  // as they are.
  void entry(u32 id, u32 on_init, u32 proc, u32 remove) {
    f.set_u32(kTable + 20 * id, on_init);
    f.set_u32(kTable + 20 * id + 8, proc);
    f.set_u32(kTable + 20 * id + 12, remove);
  }
  // Lists the addresses stored to within [lo, hi), in the order of the stores and with repeats
  // kept, so a test can check both which fields were written and when.
  std::vector<u32> ground_stores(const mem::WriteLog& log, u32 lo, u32 hi) {
    std::vector<u32> out;
    for (const auto& s : testing::store_texts(log)) {
      // A store's text begins with its address as eight hex digits.
      const u32 a = u32(std::stoul(s.substr(0, 8), nullptr, 16));
      if (a >= lo && a < hi) out.push_back(a);
    }
    return out;
  }
};

// The table entry is filled in, so the failure comes from the missing object alone. The function
// reports its id, returns 0 and stops before the graphics link.
TEST_F(RuroviStage, CreationReportsAMissingObject) {
  entry(3, kOnInit, kProc, kRemoveCb);
  call(kCreate, {3});
  EXPECT_EQ(r3(), 0u);
  const auto r = f.calls_to(OSReport).at(0);
  EXPECT_EQ(std::vector<u32>(r.r.begin(), r.r.begin() + 4), (std::vector<u32>{0x803E5880, kUnitFile, 249, 3}));
  EXPECT_FALSE(r.float_args());
  EXPECT_TRUE(f.calls_to(GObj_SetupGXLink).empty());
}

TEST_F(RuroviStage, CreationAppliesTheEntry) {
  stage_gobj = kOther;
  entry(1, kOnInit, kProc, kRemoveCb);
  // Filled while the on-init runs. It shows that the words at +0x08 and +0x0C are already cleared,
  // the remove callback is already stored and the process is not yet set up.
  std::vector<u32> seen;
  f.stub(kOnInit, [&](rt::Cpu& c) {
    seen = {rt::read32(c, kOtherGround + 0x08), rt::read32(c, kOtherGround + 0x0C),
            rt::read32(c, kOtherGround + 0x1C), u32(f.calls_to(TUL_GObj_SetupProc).size())};
  });
  // A non-zero start value, so the 0 seen by the on-init proves a store and not untouched memory.
  f.set_u32(kOtherGround + 0x08, 0x5555);
  call(kCreate, {1});
  EXPECT_EQ(r3(), kOther);
  EXPECT_EQ(seen, (std::vector<u32>{0, 0, kRemoveCb, 0}));
  const auto link = f.calls_to(GObj_SetupGXLink).at(0);
  EXPECT_EQ(std::vector<u32>(link.r.begin(), link.r.begin() + 4), (std::vector<u32>{kOther, 0x801C5DB0, 3, 0}));
  EXPECT_EQ(f.calls_to(kOnInit).at(0).arg(3), kOther);
  const auto proc = f.calls_to(TUL_GObj_SetupProc).at(0);
  EXPECT_EQ(std::vector<u32>(proc.r.begin(), proc.r.begin() + 3), (std::vector<u32>{kOther, kProc, 4}));
}

// The two groups differ in r3 alone: an empty callback leaves the caller's value there, a zero
// callback returns 0. Neither may store anything, not even on the stack, or call out.
TEST_F(RuroviStage, EmptyAndZeroCallbacksTouchNothingElse) {
  const u32 empty[] = {0x8020741C, 0x80207A94, 0x80207AD4, 0x80207AD8, 0x80207B28, 0x80207B2C, 0x80208368};
  const u32 zero[] = {0x80207544, 0x802078E8, 0x80207ACC, 0x80207B20, 0x80207C80, 0x80208754};
  for (const u32 fn : empty) {
    SCOPED_TRACE(fn);
    cpu().regs.gpr[3] = 0x12345678;
    cpu().regs.fpr[1] = {1.5, 2.5};
    EXPECT_TRUE(testing::store_texts(f.call(fn)).empty());
    EXPECT_EQ(r3(), 0x12345678u);
    EXPECT_EQ(cpu().regs.fpr[1].ps0, 1.5);
  }
  for (const u32 fn : zero) {
    SCOPED_TRACE(fn);
    cpu().regs.gpr[3] = 0x12345678;
    cpu().regs.gpr[4] = 0x9ABCDEF0;
    EXPECT_TRUE(testing::store_texts(f.call(fn)).empty());
    EXPECT_EQ(r3(), 0u);
    EXPECT_EQ(cpu().regs.gpr[4], 0x9ABCDEF0u);
  }
  EXPECT_TRUE(f.calls().empty());
}

// The top three bits of the byte at +0x11 become 010 and the low five stay. 0xB3 is 1011 0011 and
// turns into 0101 0011, which is 0x53.
TEST_F(RuroviStage, AnimationStartSetsDrawPassTwo) {
  // The sign bit is set to show that the whole word reaches the animation call unchanged.
  f.set_u32(kGround + 0x14, 0x80000003);
  for (const auto& [before, after] : {std::pair<u8, u8>{0xFF, 0x5F}, {0x00, 0x40}, {0xB3, 0x53}}) {
    f.clear_calls();
    f.set_u8(kGround + 0x11, before);
    call(kAnimPass2, {kGObj});
    EXPECT_EQ(byte(kGround + 0x11), after);
    const auto anim = f.calls_to(grAnime_801C8138).at(0);
    EXPECT_EQ(std::vector<u32>(anim.r.begin(), anim.r.begin() + 3), (std::vector<u32>{kGObj, 0x80000003, 0}));
  }
}

// The code is compared as a full word: 0x80000001 shares its low bits with 1 and must still give
// 0. For codes other than 1 the callee is not reached at all.
TEST_F(RuroviStage, EventDoneAnswersOnlyCodeOne) {
  for (const u32 code : {1u, 0u, 2u, 0xFFFFFFFFu, 0x80000001u}) {
    SCOPED_TRACE(code);
    f.clear_calls();
    call(kEventDone, {code});
    EXPECT_EQ(r3(), code == 1 ? 1u : 0u);
    const auto done = f.calls_to(Ground_801C5740);
    ASSERT_EQ(done.size(), code == 1 ? 1u : 0u);
    if (code == 1) {
      EXPECT_EQ(done[0].arg(3), 1u);
    }
  }
}

// The comparison is strict, so a point level with the joint at y 10 is not above it; 10.000001f is
// the next single after 10. NaN compares false and gives 0. The second argument is junk because it
// has no effect on the result.
TEST_F(RuroviStage, AboveJointTest) {
  f.stub(lb_8000B1CC, [](rt::Cpu& c) {
    put_f32(c, c.regs.gpr[5], 1.0f);
    put_f32(c, c.regs.gpr[5] + 4, 10.0f);
    put_f32(c, c.regs.gpr[5] + 8, 2.0f);
  });
  for (const auto& [y, want] : {std::pair<f32, u32>{10.0f, 0}, {10.000001f, 1}, {9.0f, 0}, {kNaN, 0}}) {
    f.clear_calls();
    f.set_f32(kVec + 4, y);
    call(kAboveJoint, {kVec, 0x5A5A5A5A, joint(9)});
    EXPECT_EQ(r3(), want) << y;
    const auto local = f.calls_to(lb_8000B1CC).at(0);
    EXPECT_EQ(local.arg(3), joint(9));
    EXPECT_EQ(local.arg(4), 0u);
    // The joint's position is written to a vector in the function's own stack frame, which this
    // offset pins down.
    EXPECT_EQ(local.arg(5), local.sp + 20);
  }
}

// The factor arrives in f1 and must survive the effect call, which is free to change that
// register. All three components are scaled, each product rounded to single.
TEST_F(RuroviStage, ScaledStageEffect) {
  constexpr u32 kGen = 0x80730000, kScaleVec = 0x80740000;
  f.stub(grLib_801C96F8, [](rt::Cpu& c) {
    c.regs.gpr[3] = kGen;
    c.regs.fpr[1] = {99.0, 99.0};  // the callee leaves another value in f1
  });
  f.set_u32(kGen + 84, kScaleVec);
  f.set_f32(kScaleVec + 36, 2.0f);
  f.set_f32(kScaleVec + 40, 0.1f);
  f.set_f32(kScaleVec + 44, -4.0f);
  cpu().regs.fpr[1] = {f64(0.3f), f64(0.3f)};
  call(kScaledEffect, {kVec});
  const auto at = f.calls_to(grLib_801C96F8).at(0);
  EXPECT_EQ(std::vector<u32>(at.r.begin(), at.r.begin() + 3), (std::vector<u32>{30000, 30, kVec}));
  EXPECT_EQ(single(kScaleVec + 36), 2.0f * 0.3f);
  EXPECT_EQ(single(kScaleVec + 40), 0.1f * 0.3f);
  EXPECT_EQ(single(kScaleVec + 44), -4.0f * 0.3f);
  // No generator: nothing else read or written.
  f.stub(grLib_801C96F8, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  const auto log = call_logged(kScaledEffect, {kVec});
  // Guest stack addresses begin with 816 here, so this accepts stack stores and rejects all
  // others. rfind with position 0 tests for a prefix.
  for (const auto& s : testing::store_texts(log)) EXPECT_EQ(s.rfind("816", 0), 0u) << s;
}

TEST_F(RuroviStage, CameraValueWritesOnlyTheFirstHalfOfF1) {
  cpu().regs.fpr[1] = {1.0, 2.0};
  cpu().regs.fpr[2] = {3.0, 4.0};
  cpu().regs.gpr[3] = 0x1234;
  const u32 sp = cpu().regs.gpr[1];
  const auto log = f.call(kCameraValue);
  // These are the bits of 10.0 as a double. Comparing bits leaves no room for a value that is
  // merely close.
  EXPECT_EQ(std::bit_cast<u64>(cpu().regs.fpr[1].ps0), 0x4024000000000000u);
  EXPECT_EQ(cpu().regs.fpr[1].ps1, 2.0);
  EXPECT_EQ(cpu().regs.fpr[2].ps0, 3.0);
  EXPECT_EQ(r3(), 0x1234u);
  EXPECT_EQ(cpu().regs.gpr[1], sp);
  EXPECT_TRUE(testing::store_texts(log).empty());
}

// The flag byte is sampled at each creation, so 0xB7 four times shows that the flags are written
// before the first object is made. From 0xBB, bit 0x08 is cleared and bit 0x04 set.
TEST_F(RuroviStage, SetUpWritesTheFlagsThenMakesTheFourObjects) {
  f.set_u8(kStageFlags, 0xBB);
  std::vector<u32> flags_at_creation;
  f.stub(Ground_GetStageGObj, [&](rt::Cpu& c) {
    flags_at_creation.push_back(rt::read8(c, kStageFlags));
    // Returning no object sends each creation to its report, from which the ids are read below.
    c.regs.gpr[3] = 0;
  });
  call(kSetUp);
  EXPECT_EQ(word(kParamGlobal), kParams);
  EXPECT_EQ(byte(kStageFlags), 0xB7);
  EXPECT_EQ(flags_at_creation, (std::vector<u32>{0xB7, 0xB7, 0xB7, 0xB7}));
  std::vector<u32> ids;
  for (const auto& r : f.calls_to(OSReport)) ids.push_back(r.arg(6));
  EXPECT_EQ(ids, (std::vector<u32>{2, 0, 1, 3}));
  for (const auto& r : f.calls_to(OSReport)) {
    EXPECT_EQ(r.arg(3), 0x803E5880u);
    EXPECT_EQ(r.arg(4), 0x803E58A4u);
    EXPECT_EQ(r.arg(5), 249u);
  }
}

TEST_F(RuroviStage, CameraStartRaisesTheFighterBySingleTwenty) {
  // Without a fighter the function must stop after asking for one: no position is read and the
  // camera is left alone.
  fighter = 0;
  call(kCameraStart);
  EXPECT_EQ(targets(), (std::vector<u32>{Ground_GetP1Fighter}));
  fighter = kFighter;
  // 2^24 + 1 has no single-precision form and becomes 16777216. The expected value goes through
  // the same literal, so both sides round alike.
  pos[0] = 16777217.0f;
  pos[1] = 0.1f;
  f.clear_calls();
  call(kCameraStart);
  const auto get = f.calls_to(ftLib_GetPos).at(0);
  EXPECT_EQ(get.arg(3), kFighter);
  EXPECT_EQ(get.arg(4), get.sp + 8);
  const auto offset = f.calls_to(Ground_801C38BC).at(0);
  EXPECT_EQ(offset.farg(1), f64(16777217.0f));
  // The sum is rounded to single before it is widened. Adding in double would keep low bits of
  // 0.1f that a single near 20 cannot hold.
  EXPECT_EQ(offset.farg(2), f64(20.0f + 0.1f));
  EXPECT_EQ(targets(), (std::vector<u32>{Ground_GetP1Fighter, ftLib_GetPos, Ground_801C38BC, Camera_8002F3AC}));
}

// The first parameter word is the draw's bound. Bound 0 starts the generator without a draw;
// otherwise only a draw of 0 starts it. 0x80000000 checks that the bound is compared with zero and
// not tested for being positive. The final call to grYelkGenerator_801CADE0 comes in every case.
TEST_F(RuroviStage, StartCallbackConfiguresAndStartsTheGenerator) {
  f.stub(Ground_801C5940, [](rt::Cpu& c) { c.regs.gpr[3] = 0x61; });
  f.stub(Ground_801C5840, [](rt::Cpu& c) { c.regs.gpr[3] = 0x62; });
  struct Case {
    u32 chance, draw;
    bool starts;
  };
  for (const Case c : {Case{0, 9, true}, Case{4, 0, true}, Case{4, 1, false}, Case{0x80000000, 3, false}}) {
    SCOPED_TRACE(c.chance);
    f.clear_calls();
    f.set_u32(kParams, c.chance);
    randi = {c.draw};
    call(kStart);
    EXPECT_EQ(f.calls_to(grYelkGenerator_801CAE04).at(0).arg(3), kParams + 4);
    const auto draws = f.calls_to(TUL_Randi);
    ASSERT_EQ(draws.size(), c.chance == 0 ? 0u : 1u);
    if (c.chance != 0) {
      EXPECT_EQ(draws[0].arg(3), c.chance);
    }
    std::vector<u32> want = {grYelkGenerator_801CAE04};
    if (c.chance != 0) want.push_back(TUL_Randi);
    if (c.starts) want.insert(want.end(), {Ground_801C5940, Ground_801C5840, grYelkGenerator_801CAEB0});
    want.push_back(grYelkGenerator_801CADE0);
    EXPECT_EQ(targets(), want);
    if (c.starts) {
      const auto start = f.calls_to(grYelkGenerator_801CAEB0).at(0);
      // The two answers are fetched in the opposite order to their use: the first one, 0x61, ends
      // up in r4 and the second, 0x62, in r3.
      EXPECT_EQ(start.arg(3), 0x62u);
      EXPECT_EQ(start.arg(4), 0x61u);
    }
  }
}

// Each follower joint has its own x, 50 + k, so a record filled from the wrong joint shows up.
// Against joint 148 at (40, 2, 1) the offsets come to (10 + k, -3, 2). The camera sits away from
// the origin so that its part in the bounds is visible.
struct RuroviFollowers : RuroviStage {
  RuroviFollowers() {
    for (u32 k = 127; k <= 130; ++k) {
      f.set_f32(joint(k) + 0x38, 50.0f + f32(k));
      f.set_f32(joint(k) + 0x3C, -1.0f);
      f.set_f32(joint(k) + 0x40, 3.0f);
    }
    f.set_f32(joint(148) + 0x38, 40.0f);
    f.set_f32(joint(148) + 0x3C, 2.0f);
    f.set_f32(joint(148) + 0x40, 1.0f);
    f.stub(Stage_GetCamBoundsTopOffset, [](rt::Cpu& c) { c.regs.fpr[1] = {100.0, 100.0}; });
    f.stub(Stage_GetCamBoundsBottomOffset, [](rt::Cpu& c) { c.regs.fpr[1] = {-20.0, -20.0}; });
    f.stub(Stage_GetCamBoundsLeftOffset, [](rt::Cpu& c) { c.regs.fpr[1] = {-90.0, -90.0}; });
    f.stub(Stage_GetCamBoundsRightOffset, [](rt::Cpu& c) { c.regs.fpr[1] = {110.0, 110.0}; });
    camera[0] = 10.0f;
    camera[1] = 20.0f;
  }
};

TEST_F(RuroviFollowers, OnInitTakesOffsetsAndWidensTheBounds) {
  // With position 129 missing, record 2 gets a null joint word and its offset is never computed,
  // which the 0xCCCCCCCC planted below must survive.
  missing_positions = {129};
  f.set_u32(kGround + 0xC4 + 32, 0xCCCCCCCC);
  call(kFollowerInit, {kGObj});
  std::vector<u32> asked;
  for (const auto& c : f.calls_to(Ground_801C2CF4)) asked.push_back(c.arg(3));
  EXPECT_EQ(asked, (std::vector<u32>{148, 127, 128, 129, 130}));
  for (const u32 k : {0u, 1u, 3u}) {
    const u32 e = kGround + 0xC4 + 16 * k;
    EXPECT_EQ(word(e + 12), joint(127 + k)) << k;
    EXPECT_EQ(single(e), 10.0f + f32(127 + k)) << k;
    EXPECT_EQ(single(e + 4), -3.0f) << k;
    EXPECT_EQ(single(e + 8), 2.0f) << k;
  }
  EXPECT_EQ(word(kGround + 0xC4 + 32 + 12), 0u);
  EXPECT_EQ(word(kGround + 0xC4 + 32), 0xCCCCCCCCu);
  const auto subs = f.calls_to(lbVector_Sub);
  ASSERT_EQ(subs.size(), 3u);
  // The subtraction works in place, so the joint's position is first put into the record and then
  // reduced by joint 148's position, held on the stack.
  EXPECT_EQ(subs[0].arg(3), kGround + 0xC4);
  const u32 sp = subs[0].sp;
  EXPECT_EQ(subs[0].arg(4), sp + 36);
  EXPECT_EQ(f.calls_to(Stage_UnkSetVec3TCam_Offset).at(0).arg(3), sp + 12);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  // Top and bottom around y 20, left and right around x 10.
  EXPECT_EQ(f.calls_to(Ground_801C3880).at(0).farg(1), 120.0);
  // Each bound becomes its distance from the camera times 1.5, without adding the camera back:
  // (-20 - 20) * 1.5 = -60 here, and (-90 - 10) * 1.5 = -150 for the left.
  EXPECT_EQ(f.calls_to(Ground_801C3890).at(0).farg(1), -60.0);
  EXPECT_EQ(f.calls_to(Ground_801C38A0).at(0).farg(1), -150.0);
  EXPECT_EQ(f.calls_to(Ground_801C38AC).at(0).farg(1), 150.0);
  // Position and subtraction calls were checked above and are left out. What remains shows that
  // the limits are reloaded before the camera is read, and that each bound is read and written
  // before the next.
  std::vector<u32> order;
  for (const u32 t : targets())
    if (t != Ground_801C2CF4 && t != lbVector_Sub) order.push_back(t);
  EXPECT_EQ(order, (std::vector<u32>{Ground_801C39C0, Ground_801C3BB4, Stage_UnkSetVec3TCam_Offset,
                                     Stage_GetCamBoundsTopOffset, Ground_801C3880, Stage_GetCamBoundsBottomOffset,
                                     Ground_801C3890, Stage_GetCamBoundsLeftOffset, Ground_801C38A0,
                                     Stage_GetCamBoundsRightOffset, Ground_801C38AC}));
}

TEST_F(RuroviFollowers, WideningRoundsEachStepToSingle) {
  // 1 + 2^-23 less 2^-24 rounds to 1 before the product; a double difference would not.
  const f32 top = std::bit_cast<f32>(0x3F800001u), y = std::bit_cast<f32>(0x33800000u);
  camera[1] = y;
  f.stub(Stage_GetCamBoundsTopOffset, [top](rt::Cpu& c) { c.regs.fpr[1] = {f64(top), f64(top)}; });
  call(kFollowerInit, {kGObj});
  // Without the rounding after the subtraction, the product would be 1.5 + 1.5 * 2^-24, which
  // rounds to the next single above 1.5.
  EXPECT_EQ(f.calls_to(Ground_801C3880).at(0).farg(1), 1.5);
}

// Only the four joint words are written. The null joints make the per-frame process skip every
// record, so the offsets may keep whatever they held, and no follower position is asked for.
TEST_F(RuroviFollowers, OnInitWithoutPosition148ClearsTheJointWords) {
  missing_positions = {148};
  for (u32 k = 0; k < 4; ++k) f.set_u32(kGround + 0xC4 + 16 * k + 12, 0xEEEEEEEE);
  const auto log = call_logged(kFollowerInit, {kGObj});
  EXPECT_EQ(ground_stores(log, kGround + 0xC4, kGround + 0x104),
            (std::vector<u32>{kGround + 0xD0, kGround + 0xE0, kGround + 0xF0, kGround + 0x100}));
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(word(kGround + 0xC4 + 16 * k + 12), 0u);
  EXPECT_EQ(f.calls_to(Ground_801C2CF4).size(), 1u);
  EXPECT_EQ(f.calls_to(Ground_801C38AC).size(), 1u);  // the bounds still widen
}

// The scale counts only when it is greater than 0.0001 in single precision; at the limit, below it
// or for NaN the sum is used undivided. The unit multiplies by a rounded reciprocal, so the
// expected values do too: 40 / 3 could differ in the last bit.
TEST_F(RuroviFollowers, ProcessPlacesJointsDividedByTheScale) {
  struct Case {
    std::string what;
    f32 s;
    f32 x, y;  // joint 127 after
  };
  // Offset (10, 4), fighter at (30, 6): (40, 10) times 1 / s.
  const std::vector<Case> cases = {
      {"scale 2", 2.0f, 20.0f, 5.0f},
      {"scale 3 rounds the quotient", 3.0f, f32(1.0f / 3.0f) * 40.0f, f32(1.0f / 3.0f) * 10.0f},
      {"scale at 0.0001", std::bit_cast<f32>(0x38D1B717u), 40.0f, 10.0f},
      {"scale just above", std::bit_cast<f32>(0x38D1B718u), (1.0f / std::bit_cast<f32>(0x38D1B718u)) * 40.0f,
       (1.0f / std::bit_cast<f32>(0x38D1B718u)) * 10.0f},
      {"scale 0", 0.0f, 40.0f, 10.0f},
      {"negative scale", -2.0f, 40.0f, 10.0f},
      {"NaN scale", kNaN, 40.0f, 10.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    for (u32 k = 0; k < 4; ++k) {
      const u32 e = kGround + 0xC4 + 16 * k;
      f.set_f32(e, 10.0f);
      f.set_f32(e + 4, 4.0f);
      // Record 2 has no joint, so joint 129 must keep its sentinel while the records after it are
      // still handled.
      f.set_u32(e + 12, k == 2 ? 0 : joint(127 + k));
      f.set_u32(joint(127 + k) + 0x40, 0xA5A5A5A5);
      // Joint 128 already carries flag 0x40 and is therefore moved without a dirty call.
      f.set_u32(joint(127 + k) + 0x14, k == 1 ? 0x40 : 0);
    }
    f.set_u32(joint(129) + 0x38, 0x11111111);
    scale = c.s;
    pos[0] = 30.0f;
    pos[1] = 6.0f;
    pos[2] = 77.0f;
    call(kFollowers, {kGObj});
    for (const u32 k : {0u, 1u, 3u}) {
      EXPECT_EQ(single(joint(127 + k) + 0x38), c.x) << k;
      EXPECT_EQ(single(joint(127 + k) + 0x3C), c.y) << k;
      EXPECT_EQ(word(joint(127 + k) + 0x40), 0xA5A5A5A5u) << k;
    }
    EXPECT_EQ(word(joint(129) + 0x38), 0x11111111u);
    std::vector<u32> dirty;
    for (const auto& d : f.calls_to(TUL_JObjSetMtxDirtySub)) dirty.push_back(d.arg(3));
    // Joints 127 and 130 appear twice because x and y are set separately, and each one marks the
    // joint. z is never set, as the sentinel at +0x40 shows.
    EXPECT_EQ(dirty, (std::vector<u32>{joint(127), joint(127), joint(130), joint(130)}));
    // The record pointer in its stack word ends four entries on.
    const u32 sp = f.calls_to(Ground_GetP1Fighter).at(0).sp;
    // Records are 16 bytes, so four of them move the pointer by 64. It counts from the start of
    // the ground record, with 0xC4 added on access.
    EXPECT_EQ(word(sp + 8), kGround + 64);
    EXPECT_EQ(f.calls_to(ftLib_GetPos).at(0).arg(3), kFighter);
    EXPECT_EQ(f.calls_to(ftLib_GetPos).at(0).arg(4), sp + 12);
  }
}

// The record pointer goes to the stack before the fighter is checked, so that one store remains
// even when there is nothing to follow.
TEST_F(RuroviFollowers, ProcessWithoutAFighterWritesOnlyItsStackWord) {
  fighter = 0;
  const auto log = call_logged(kFollowers, {kGObj});
  EXPECT_EQ(targets(), (std::vector<u32>{Ground_GetP1Fighter}));
  const u32 sp = f.calls_to(Ground_GetP1Fighter).at(0).sp;
  EXPECT_EQ(word(sp + 8), kGround);
  for (const auto& s : testing::store_texts(log)) EXPECT_EQ(s.rfind("816", 0), 0u) << s;
}

// The animation starts with the ground's own id word, sign bit included, and the two limit calls
// follow in this order.
TEST_F(RuroviStage, SceneryOnInitReloadsTheBounds) {
  f.set_u32(kGround + 0x14, 0x80000009);
  call(kSceneryInit, {kGObj});
  EXPECT_EQ(targets(), (std::vector<u32>{grAnime_801C8138, Ground_801C39C0, Ground_801C3BB4}));
  const auto anim = f.calls_to(grAnime_801C8138).at(0);
  EXPECT_EQ(std::vector<u32>(anim.r.begin(), anim.r.begin() + 3), (std::vector<u32>{kGObj, 0x80000009, 0}));
}

TEST_F(RuroviStage, ControllerOnInitResetsItsFields) {
  f.set_u32(kGround + 0x14, 0x8000000B);
  f.set_u32(kGround + 0x08, 0x1111);
  f.set_u32(kGround + 0x0C, 0x2222);
  f.set_u8(kGround + 0x10, 0x81);
  f.set_u8(kGround + 0xC4, 0x15);
  // A non-zero filler in all four halfwords, so the zeros and the 0xFFFF found later must have
  // been stored by the on-init.
  for (const u32 off : {0xC6u, 0xC8u, 0xCAu, 0xCCu}) f.set_u16(kGround + off, 0x7777);
  f.set_f32(joint(4) + 0x38, 3.0f);
  f.set_f32(joint(4) + 0x3C, -4.0f);
  f.set_f32(joint(4) + 0x40, 5.0f);
  const auto log = call_logged(kControllerInit, {kGObj});
  const auto coll = f.calls_to(Ground_InitMapColl).at(0);
  EXPECT_EQ(coll.arg(3), joint(0));
  EXPECT_EQ(coll.arg(4), 0x8000000Bu);
  const auto anim = f.calls_to(grAnime_801C8138).at(0);
  EXPECT_EQ(std::vector<u32>(anim.r.begin(), anim.r.begin() + 3), (std::vector<u32>{kGObj, 0x8000000B, 0}));
  EXPECT_EQ(word(kGround + 0x08), 0u);
  EXPECT_EQ(word(kGround + 0x0C), 0u);
  // Bit 0x04 is added to 0x81 and the other bits stay. In the same way bit 0x80 turns 0x15 into
  // 0x95 at +0xC4.
  EXPECT_EQ(byte(kGround + 0x10), 0x85);
  EXPECT_EQ(half(kGround + 0xC6), 0u);
  EXPECT_EQ(half(kGround + 0xCA), 0u);
  EXPECT_EQ(half(kGround + 0xCC), 0u);
  EXPECT_EQ(half(kGround + 0xC8), 0xFFFFu);
  EXPECT_EQ(byte(kGround + 0xC4), 0x95);
  // The halfword at +0xC8 is written last, after the three that are cleared.
  EXPECT_EQ(ground_stores(log, kGround + 0xC6, kGround + 0xCE),
            (std::vector<u32>{kGround + 0xC6, kGround + 0xCA, kGround + 0xCC, kGround + 0xC8}));
  const auto queued = f.calls_to(Ground_801C10B8).at(0);
  EXPECT_EQ(queued.arg(3), kGObj);
  EXPECT_EQ(queued.arg(4), 0x80207B30u);
  EXPECT_EQ(f.calls_to(grMaterial_801C8CFC).size(), 51u);  // the block items
  // The translation of joint 4 is copied into the record, all three components.
  EXPECT_EQ(single(kGround + 0xD0), 3.0f);
  EXPECT_EQ(single(kGround + 0xD4), -4.0f);
  EXPECT_EQ(single(kGround + 0xD8), 5.0f);
  EXPECT_EQ(f.calls_to(Ground_801C2CF4).at(0).arg(3), 4u);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
}

TEST_F(RuroviStage, ControllerOnInitAssertsAMissingPositionFour) {
  missing_positions = {4};
  struct Stop {};
  f.stub(kAssert, [](rt::Cpu& c) {
    if (c.regs.gpr[4] == 979) throw Stop{};
  });
  // The on-init's calls in step order: the unit's assert, then the getter's two.
  plant_calls(
      f, kControllerInit,
      {Ground_InitMapColl, grAnime_801C8138, Ground_801C10B8, kBlocks, Ground_801C2CF4, kAssert, kAssert, kAssert});
  EXPECT_THROW(call(kControllerInit, {kGObj}), Stop);
  const auto a = f.calls_to(kAssert);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(std::vector<u32>(a[0].r.begin(), a[0].r.begin() + 3), (std::vector<u32>{kUnitFile, 467, 0x803E58C0}));
  EXPECT_EQ(std::vector<u32>(a[1].r.begin(), a[1].r.begin() + 3), (std::vector<u32>{kJointFile, 979, kJointNull}));
  // A return address is the word after its call. The asserts are calls 5 and 6 of the planted
  // list, so they return to 5 * 4 + 4 = 24 and 6 * 4 + 4 = 28, which tells the unit's assert from
  // the getter's.
  EXPECT_EQ(testing::return_offsets(f, kControllerInit, kAssert), (std::vector<u32>{24, 28}));
}

// This is the callback that the controller's on-init queues. Its sole call passes on the object it
// was given, the number 6 and the splash function's address.
TEST_F(RuroviStage, QueuedCallbackInstallsTheSplashDevice) {
  call(kQueued, {kOther});
  const auto dev = f.calls_to(ftCo_800C07F8).at(0);
  EXPECT_EQ(std::vector<u32>(dev.r.begin(), dev.r.begin() + 3), (std::vector<u32>{kOther, 6, 0x80208660}));
  EXPECT_EQ(f.calls().size(), 1u);
}

// A splash needs the previous y strictly above 5.5 and the present y strictly below it. Touching
// the line on either frame is not enough, and NaN fails the comparison.
TEST_F(RuroviStage, SplashOnlyWhenDroppingThroughTheWaterLine) {
  constexpr u32 kGen = 0x80730000, kScaleVec = 0x80740000;
  struct Case {
    std::string what;
    f32 y, prev_y;
    bool splash;
  };
  const std::vector<Case> cases = {
      {"dropping through", 5.0f, 6.0f, true},      {"exactly at the line now", 5.5f, 6.0f, false},
      {"exactly at it before", 5.0f, 5.5f, false}, {"rising through", 6.0f, 5.0f, false},
      {"staying below", 1.0f, 2.0f, false},         {"NaN", kNaN, 6.0f, false},
  };
  f.stub(ftLib_80086B80, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
  f.stub(grLib_801C96F8, [](rt::Cpu& c) { c.regs.gpr[3] = kGen; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.set_u32(kGen + 84, kScaleVec);
    // The splash multiplies this vector in place, so it has to be reset for each case or the
    // factors would pile up.
    for (u32 k = 0; k < 3; ++k) f.set_f32(kScaleVec + 36 + 4 * k, 1.0f);
    f.stub(ftLib_GetPos, [y = c.y](rt::Cpu& cp) {
      put_f32(cp, cp.regs.gpr[4], 8.0f);
      put_f32(cp, cp.regs.gpr[4] + 4, y);
      put_f32(cp, cp.regs.gpr[4] + 8, -9.0f);
    });
    // x and z differ from the present position, so the checks below can tell which of the two
    // vectors the effect was given.
    f.stub(ftLib_GetPrevPos, [y = c.prev_y](rt::Cpu& cp) {
      put_f32(cp, cp.regs.gpr[4], 7.0f);
      put_f32(cp, cp.regs.gpr[4] + 4, y);
      put_f32(cp, cp.regs.gpr[4] + 8, -8.0f);
    });
    call(kSplash, {0x5A5A5A5A, kFighter, 0});
    EXPECT_EQ(r3(), 0u);
    const auto get = f.calls_to(ftLib_GetPos).at(0);
    EXPECT_EQ(get.arg(3), kFighter);
    EXPECT_EQ(get.arg(4), get.sp + 36);
    EXPECT_EQ(f.calls_to(ftLib_GetPrevPos).at(0).arg(3), kFighter);
    EXPECT_EQ(f.calls_to(ftLib_GetPrevPos).at(0).arg(4), f.calls_to(ftLib_GetPrevPos).at(0).sp + 24);
    const auto effect = f.calls_to(grLib_801C96F8);
    ASSERT_EQ(effect.size(), c.splash ? 1u : 0u);
    if (c.splash) {
      EXPECT_EQ(f.calls_to(ftLib_80086B80).at(0).arg(3), kFighter);
      EXPECT_EQ(effect[0].arg(5), get.arg(4));  // at the fighter's position, y on the line
      EXPECT_EQ(single(get.arg(4)), 8.0f);
      EXPECT_EQ(single(get.arg(4) + 4), 5.5f);
      EXPECT_EQ(single(get.arg(4) + 8), -9.0f);
      // The factor is the fighter's size divided by 10, here 1 / 10.
      EXPECT_EQ(single(kScaleVec + 36), 0.1f);  // 1 / 10 in single precision
      EXPECT_EQ(single(kScaleVec + 44), 0.1f);
      EXPECT_EQ(f.calls_to(Ground_801C53EC).at(0).arg(3), 490000u);
    } else {
      // Without a splash the function stops after the two position reads; the size is not even
      // looked up.
      EXPECT_EQ(targets(), (std::vector<u32>{ftLib_GetPos, ftLib_GetPrevPos}));
    }
  }
}

TEST_F(RuroviStage, BlockItemsStandOnTheTableJoints) {
  // The table holds 51 signed halfwords. Entry 7 is negative to show sign extension: 0xFFFE must
  // reach the callee as 0xFFFFFFFE. The others are 1, 4, 7, 10 and so on, skipping entry 7.
  for (u32 i = 0; i < 51; ++i) f.set_u16(0x803B82F4 + 2 * i, u16(i == 7 ? 0xFFFE : 3 * i + 1));
  // Part 4, which is table entry 1, has no joint. The unit must still ask for an item there, with
  // a null joint.
  f.stub(Ground_801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 4 ? 0 : joint(c.regs.gpr[4]); });
  // The item for joint 10, table entry 3, cannot be made, so its set-up calls must be left out.
  // Other items take their address from the low half of the joint address.
  f.stub(grMaterial_801C8CFC, [](rt::Cpu& c) {
    c.regs.gpr[3] = c.regs.gpr[6] == joint(10) ? 0 : kItems + (c.regs.gpr[6] & 0xFFFF);
  });
  call(kBlocks, {kGObj});
  const auto& calls = f.calls();
  // Walks the recorded calls: two for each block, three more when an item was made. That is 51 * 5
  // - 3 = 252 calls in all, and the final check finds none left over.
  u32 at = 0;
  for (u32 i = 0; i < 51; ++i) {
    SCOPED_TRACE(i);
    const u32 idx = i == 7 ? 0xFFFFFFFE : 3 * i + 1;
    ASSERT_LT(at + 1, calls.size());
    EXPECT_EQ(calls[at].target, Ground_801C3FA4);
    EXPECT_EQ(calls[at].arg(3), kGObj);
    EXPECT_EQ(calls[at].arg(4), idx);
    const u32 j = idx == 4 ? 0 : joint(idx);
    const auto& make = calls[at + 1];
    EXPECT_EQ(make.target, grMaterial_801C8CFC);
    EXPECT_EQ(std::vector<u32>(make.r.begin(), make.r.begin() + 7),
              (std::vector<u32>{8, 0, kGround, j, 0, 0x802084B4, 0}));
    at += 2;
    if (j == joint(10)) continue;
    const u32 item = kItems + (j & 0xFFFF);
    ASSERT_LT(at + 2, calls.size());
    EXPECT_EQ(calls[at].target, grMaterial_801C8DE0);
    EXPECT_EQ(calls[at].arg(3), item);
    for (u32 n = 1; n <= 6; ++n) EXPECT_EQ(calls[at].farg(n), 0.0) << n;
    EXPECT_EQ(calls[at].farg(7), 7.0);
    EXPECT_EQ(calls[at + 1].target, grMaterial_801C8E08);
    EXPECT_EQ(calls[at + 1].arg(3), item);
    EXPECT_EQ(calls[at + 2].target, grMaterial_801C8E68);
    EXPECT_EQ(calls[at + 2].arg(3), item);
    EXPECT_EQ(calls[at + 2].arg(4), 0u);
    at += 3;
  }
  EXPECT_EQ(at, calls.size());
}

// The refresh flag is set only when the controller object and its ground record both exist. In all
// three cases the hiding, effect, quake, sound and removal still take place.
TEST_F(RuroviStage, ABrokenBlockHidesItsJointAndAsksForARefresh) {
  constexpr u32 kItemGObj = 0x80750000, kItemRecord = 0x80751000;
  struct Case {
    std::string what;
    u32 controller, record;
    u8 before, after;
  };
  const std::vector<Case> cases = {
      {"controller there", kOther, kOtherGround, 0x15, 0x95},
      {"no controller", 0, kOtherGround, 0x15, 0x15},
      {"controller without its record", kOther, 0, 0x15, 0x15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.set_u32(kItemGObj + 0x2C, kItemRecord);
    f.set_u32(kItemRecord + 0xDD8, joint(21));
    f.set_u32(kOther + 0x2C, c.record);
    f.set_u8(kOtherGround + 0xC4, c.before);
    f.stub(Ground_GetMapGObj, [g = c.controller](rt::Cpu& cp) { cp.regs.gpr[3] = g; });
    // The joint is read again after the hiding call.
    f.stub(TUL_JObjSetFlagsAll, [](rt::Cpu& cp) { rt::write32(cp, kItemRecord + 0xDD8, joint(22)); });
    call(kBroken, {kItemGObj});
    EXPECT_EQ(byte(kOtherGround + 0xC4), c.after);
    const auto hide = f.calls_to(TUL_JObjSetFlagsAll).at(0);
    EXPECT_EQ(hide.arg(3), joint(21));
    EXPECT_EQ(hide.arg(4), 0x10u);
    EXPECT_EQ(f.calls_to(Ground_GetMapGObj).at(0).arg(3), 3u);
    const auto world = f.calls_to(lb_8000B1CC).at(0);
    EXPECT_EQ(world.arg(3), joint(22));
    EXPECT_EQ(world.arg(4), 0u);
    EXPECT_EQ(world.arg(5), world.sp + 32);
    const auto effect = f.calls_to(efSync_Spawn).at(0);
    EXPECT_EQ(std::vector<u32>(effect.r.begin(), effect.r.begin() + 3),
              (std::vector<u32>{1090, kItemGObj, world.sp + 32}));
    EXPECT_FALSE(effect.float_args());
    const auto quake = f.calls_to(Camera_RequestQuake).at(0);
    EXPECT_EQ(quake.arg(3), 2u);
    EXPECT_EQ(quake.arg(4), 0u);
    const auto sound = f.calls_to(Ground_801C5414).at(0);
    EXPECT_EQ(sound.arg(3), 310u);
    EXPECT_EQ(sound.arg(4), 186u);
    EXPECT_EQ(f.calls_to(grMaterial_801C8CDC).at(0).arg(3), kItemGObj);
    // The item is removed last, after its record has been read for the joint and its object passed
    // to the effect.
    EXPECT_EQ(f.calls().back().target, grMaterial_801C8CDC);
  }
}

// Three items in a chain that ends with a null link. The middle one answers kind 7 and the outer
// two 160, so a walk that stopped at the first match, or at the first mismatch, would miss the
// last item.
struct RuroviBarrier : RuroviStage {
  RuroviBarrier() {
    f.set_u32(0x804D782C, kLists);
    f.set_u32(kLists + 0x24, kItems);
    f.set_u32(kItems + 8, kItems + 0x100);
    f.set_u32(kItems + 0x100 + 8, kItems + 0x200);
    f.set_u32(kItems + 0x200 + 8, 0);
    f.stub(itGetKind, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == kItems + 0x100 ? 7 : 160; });
  }
};

// Any non-zero word means on. 0x100 covers a switch whose low byte is zero, which a test of one
// byte would take for off.
TEST_F(RuroviBarrier, OnAndOffSwitchJointsAndBlocks) {
  struct Case {
    std::string what;
    u32 s;
    u32 flags, joints, items;
  };
  const std::vector<Case> cases = {
      {"on", 1, TUL_JObjClearFlagsAll, mpJointListAdd, grMaterial_801C8E08},
      {"on with any non-zero switch", 0x100, TUL_JObjClearFlagsAll, mpJointListAdd, grMaterial_801C8E08},
      {"off", 0, TUL_JObjSetFlagsAll, mpLib_80057BC0, grMaterial_801C8E28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    call(kBarrier, {kGObj, c.s});
    EXPECT_EQ(f.calls_to(Ground_801C3FA4).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(Ground_801C3FA4).at(0).arg(4), 83u);
    // Calls of different kinds are put into one list of texts, since their order relative to each
    // other is part of the check. In "joint 1 16" the 1 says that joint 83 was passed and 16 is
    // the flag 0x10.
    std::vector<std::string> seen;
    for (const auto& k : f.calls()) {
      if (k.target == c.flags) seen.push_back("joint " + std::to_string(k.arg(3) == joint(83)) + " " +
                                              std::to_string(k.arg(4)));
      if (k.target == c.joints) seen.push_back("list " + std::to_string(k.arg(3)));
      if (k.target == itGetKind) seen.push_back("kind");
      if (k.target == c.items) seen.push_back("item " + std::to_string((k.arg(3) - kItems) / 0x100));
    }
    // Lists 60 and 51 come before the item walk and 12 to 15 after it. The kind is asked for all
    // three items, and only items 0 and 2 are switched.
    EXPECT_EQ(seen, (std::vector<std::string>{"joint 1 16", "list 60", "list 51", "kind", "item 0", "kind", "kind",
                                              "item 2", "list 12", "list 13", "list 14", "list 15"}));
  }
}

// Without the barrier's joint the function returns straight after the lookup, whichever way the
// switch is set, so neither joint lists nor items change.
TEST_F(RuroviBarrier, NoBarrierJointTouchesNothing) {
  f.stub(Ground_801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  for (const u32 s : {0u, 1u}) {
    f.clear_calls();
    call(kBarrier, {kGObj, s});
    EXPECT_EQ(targets(), (std::vector<u32>{Ground_801C3FA4}));
  }
}

}  // namespace
}  // namespace stage_rurovi_route_stage_test
}  // namespace korv::game::stage_rurovi_route_stage_test
