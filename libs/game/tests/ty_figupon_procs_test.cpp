// The pedestal scene's per-frame procs on the port fixture: the first
// joint's timed animation, the notice timer, the 3-D camera's render
// callback, and a flying piece from its launch to its landing.
#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>
#include <vector>

#include "testing/fatal_text.h"
#include "ty_figupon_fixture.h"

namespace korv::game::ty_figupon_fixture::procs_test {
namespace {

// Tests four scene procs on the port fixture, each with its own small fixture struct that sets up
// the objects the proc reads. The two counting procs and the flying piece keep their state in
// guest memory between runs, so a test can check a single run's stores and calls or repeat runs
// until the proc removes itself. The allocator is rewound with allocated = 0 wherever a test
// launches repeatedly, because the expected addresses are those of the first block. The repeated
// runs are bounded, so a proc that never ends fails its count instead of hanging.
constexpr u32 kGObj = 0x80640000;
constexpr u32 kRecord = kHeap;  // the first block the allocator stand-in gives

// The stand-ins install and remove user data as the engine does.
void keep_user_data(FiguponFixture& x) {
  // The GObj arrives in r3 and the record in r6. Without this store a repeated run would find no
  // user data and start over instead of counting down.
  x.f.stub(kInitUserData, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); });
  x.f.stub(kRemoveUser, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, 0); });
}

// Passes the address of the proc under test to the port fixture; the tests use the inherited
// members directly.
struct TyFiguponFirstJointProc : ::testing::Test, FiguponFixture {
  TyFiguponFirstJointProc() : FiguponFixture({kFirstJointProc}) {}
};

// The frame count is 30 + 30 * (level / 15), with the level read as a signed byte and the division
// truncating toward zero. Level 20 gives 60, 0xF1 is -15 and gives 0, and 0xE2 is -30 and gives
// -30.
TEST_F(TyFiguponFirstJointProc, TheFirstRunSetsThirtyFramesAndThirtyMorePerFifteenLevels) {
  struct Case {
    u8 level;
    u32 frames;
  };
  const Case cases[] = {{0, 30}, {14, 30}, {15, 60}, {20, 60}, {0xF1, 0}, {0xE2, 0xFFFFFFE2}};
  for (const Case& k : cases) {
    f.clear_calls();
    allocated = 0;
    // Zero user data makes each case a first run.
    f.set_u32(kGObj + 0x2C, 0);
    f.set_u8(kData + 0x5E, k.level);
    run(kFirstJointProc, {kGObj});
    EXPECT_EQ(word(kRecord + 0x08), k.frames) << int(k.level);
    EXPECT_EQ(testing::call_texts(f),
              (std::vector<std::string>{"8037F1E4(00000058)", "80390B68(80640000, 00000000, 80306CF4, 80700000)",
                                        "8036F8BC(80610000, 0)"}));
  }
}

TEST_F(TyFiguponFirstJointProc, AWholeLifeAnimatesThirtyOrSixtyRunsRewindingOnMultiplesOfThirty) {
  keep_user_data(*this);
  for (const u8 level : {u8(3), u8(15)}) {
    f.clear_calls();
    allocated = 0;
    f.set_u32(kGObj + 0x2C, 0);
    f.set_u8(kData + 0x5E, level);
    run(kFirstJointProc, {kGObj});
    u32 runs = 0;
    // The first run above only sets up the count. This loop counts the runs after it and gives up
    // at 100, above the longest expected 61.
    while (calls_to(kRemoveProc).empty() && runs < 100) {
      run(kFirstJointProc, {kGObj});
      ++runs;
    }
    const u32 length = level == 15 ? 60 : 30;
    // With 30 frames the count goes 30 to 0 in thirty animated runs; the thirty-first reads 0 and
    // ends.
    EXPECT_EQ(runs, length + 1) << "the run after the last animation ends the proc";
    EXPECT_EQ(calls_to(kAnim).size(), length);
    // Rewinds: the first run's, then whenever the count left reaches a multiple of 30.
    EXPECT_EQ(calls_to(kReqAnim).size(), 1 + length / 30);
    for (const auto& c : calls_to(kAnim)) EXPECT_EQ(c.arg(3), joint_at(0));
    EXPECT_EQ(calls_to(kRemoveUser).at(0).arg(3), kGObj);
    EXPECT_EQ(calls_to(kRemoveProc).at(0).arg(3), kProc);
    EXPECT_EQ(word(kRecord + 0x08), 0u);
    EXPECT_EQ(word(kGObj + 0x2C), 0u);
  }
}

TEST_F(TyFiguponFirstJointProc, LaterRunsCountDownAnimateAndRewindOnMultiplesOfThirty) {
  struct Case {
    u32 before;
    bool rewinds;
  };
  // Here the decremented count decides the rewind, unlike in the flying piece: 31 becomes 30 and
  // rewinds, while 30 becomes 29 and does not. 0x80000000 wraps to 0x7FFFFFFF, which leaves 7 when
  // divided by 30.
  const Case cases[] = {{31, true}, {30, false}, {5, false}, {1, true}, {61, true}, {0x80000000, false}};
  f.set_u32(kGObj + 0x2C, kRecord);
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u32(kRecord + 0x08, k.before);
    EXPECT_EQ(stores(run_logged(kFirstJointProc, {kGObj})),
              (std::vector<std::string>{fmt::format("80700008: {:08X}", k.before - 1)}));
    // The animation step comes before the rewind, the reverse of the piece's order.
    std::vector<std::string> want = {"80370928(80610000)"};
    if (k.rewinds) want.push_back("8036F8BC(80610000, 0)");
    EXPECT_EQ(testing::call_texts(f), want) << k.before;
    // Site 0 is the first run's request and site 1 the rewind's, so the offset tells the two
    // apart.
    EXPECT_EQ(testing::return_offsets(f, kFirstJointProc, kReqAnim),
              k.rewinds ? std::vector<u32>{site(kFirstJointProc, kReqAnim, 1)} : std::vector<u32>{});
  }
}

// The old count is tested after the decrement has been stored, so the log shows 0xFFFFFFFF and
// then 0. The user data goes before the proc, and no animation call is made.
TEST_F(TyFiguponFirstJointProc, TheEndingRunStoresTheDecrementThenZeroAndRemovesItself) {
  f.set_u32(kGObj + 0x2C, kRecord);
  f.set_u32(kRecord + 0x08, 0);
  EXPECT_EQ(stores(run_logged(kFirstJointProc, {kGObj})),
            (std::vector<std::string>{"80700008: FFFFFFFF", "80700008: 00000000"}));
  EXPECT_EQ(testing::call_texts(f), (std::vector<std::string>{"80390BE4(80640000)", "8038FE24(80680000)"}));
}

// Fixture for the notice timer, whose count is at kObjs + 0x24. The object at +0x18 is the text to
// hide, and the word at +0x10 is set so that clearing it can be seen.
struct TyFiguponNoticeProc : ::testing::Test, FiguponFixture {
  static constexpr u32 kText = 0x80650000;
  TyFiguponNoticeProc() : FiguponFixture({kNoticeProc}) {
    f.set_u32(kObjs + 0x18, kText);
    f.set_u32(kObjs + 0x10, 0x80660000);
  }
};

TEST_F(TyFiguponNoticeProc, CountsDownThenHidesTheNoticeAndRemovesItself) {
  // As a signed word this is negative, yet it must be counted down like any other: only an exact
  // zero ends the notice.
  f.set_u32(kObjs + 0x24, 0x80000000);
  EXPECT_EQ(stores(run_logged(kNoticeProc, {0})), (std::vector<std::string>{"80600024: 7FFFFFFF"}));
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kObjs + 0x24, 0);
  EXPECT_EQ(stores(run_logged(kNoticeProc, {0})),
            (std::vector<std::string>{"8065004D: 01", "80600010: 00000000"}));
  EXPECT_EQ(testing::call_texts(f), (std::vector<std::string>{"8038FE24(80680000)"}));
}

TEST_F(TyFiguponNoticeProc, ThreeHundredFramesShowTheNoticeAndTheNextHidesIt) {
  f.set_u32(kObjs + 0x24, 300);
  u32 runs = 0;
  // The byte at +0x4D turns to 1 when the text is hidden. The count needs 300 runs to reach zero
  // and one more to be read as zero.
  while (byte(kText + 0x4D) == 0 && runs < 400) {
    run(kNoticeProc, {0});
    ++runs;
  }
  EXPECT_EQ(runs, 301u);
  EXPECT_EQ(calls_to(kRemoveProc).size(), 1u);
}

// Fixture for the render callback, which takes the camera object from +0x28 of the GObj it is
// given.
struct TyFiguponRender : ::testing::Test, FiguponFixture {
  static constexpr u32 kCamera = 0x80670000, kCameraObj = 0x80671000;
  TyFiguponRender() : FiguponFixture({kRender}) { f.set_u32(kCamera + 0x28, kCameraObj); }
};

TEST_F(TyFiguponRender, ClearsAndDrawsEveryPassWhenTheCameraIsTaken) {
  // Any non-zero answer means the camera was taken; zero, in the next test, ends the callback
  // after this one call.
  f.stub(kSetCurrent, [](rt::Cpu& c) { c.regs.gpr[3] = 0x100; });
  // The second argument, 0x55, shows up in none of the expected calls.
  run(kRender, {kCamera, 0x55});
  EXPECT_EQ(testing::call_texts(f),
            (std::vector<std::string>{"80368458(80671000)", "80374A88(00000019, 00000019, 00000033, 000000FF)",
                                      "803676F8(80671000, 00000001, 00000000, 00000000)",
                                      "80390ED0(80670000, 00000007)", "8037D970(00000000)", "80368608()"}));
}

TEST_F(TyFiguponRender, ARefusedCameraDrawsNothing) {
  f.stub(kSetCurrent, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  run(kRender, {kCamera, 2});
  EXPECT_EQ(testing::call_texts(f), (std::vector<std::string>{"80368458(80671000)"}));
}

// A piece: its GObj with its joint, whose first child carries the AObj.
struct TyFiguponPiece : ::testing::Test, FiguponFixture {
  static constexpr u32 kPieceGObj = 0x80680100, kPieceJoint = 0x80681000, kChild = 0x80682000, kChildAObj = 0x80683000;
  std::vector<f32> randoms = {0.5f, 0.25f};
  u32 next_random = 0;
  TyFiguponPiece() : FiguponFixture({kPiece}) {
    f.set_u32(kPieceGObj + 0x28, kPieceJoint);
    f.set_u32(kPieceJoint + 0x10, kChild);
    f.set_u32(kChild + 0x7C, kChildAObj);
    f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 14; });
    // The position in the draws is not reset between runs. A launch takes two, so the next one
    // starts again with the x draw.
    f.stub(kRandf, [this](rt::Cpu& c) {
      const f64 v = randoms[next_random++ % randoms.size()];
      c.regs.fpr[1] = {v, v};
    });
    place(joint_at(1), 10.0f, 20.0f, -4.0f);
    place(joint_at(2), 1.0f, 2.0f, -10.0f);
  }
  void place(u32 j, f32 x, f32 y, f32 z) {
    f.set_f32(j + 0x38, x);
    f.set_f32(j + 0x3C, y);
    f.set_f32(j + 0x40, z);
  }
  static std::string bits(f32 v) { return fmt::format("{:08X}", std::bit_cast<u32>(v)); }
};

TEST_F(TyFiguponPiece, TheLaunchStartsNearTheStartJointAndAimsAtTheTarget) {
  const auto log = stores(run_logged(kPiece, {kPieceGObj}));
  // The draws 0.5 and 0.25 put the piece at x = 10 + 1.5 = 11.5 and y = 20 + 0.75 = 20.75. That
  // leaves 10.5 to the target in x and, as z is not offset, 6 in z.
  const f32 vel_x = -0.74f * (10.5f / 30.0f);
  const f32 vel_z = -0.72f * (6.0f / 30.0f);
  EXPECT_EQ(log, (std::vector<std::string>{
                     "80700040: " + bits(vel_x), "80700048: " + bits(vel_z), "80700044: 3ECCCCCD",
                     "80700050: BCDA740E", "80700008: 00000035",  // 35 + trunc(|2 - 20.75|)
                     "80600156: 0035", "80681038: " + bits(11.5f), "8068103C: " + bits(20.75f),
                     "80681040: " + bits(-4.0f)}));
  EXPECT_EQ(testing::call_texts(f),
            (std::vector<std::string>{"8037F1E4(00000058)", "80390B68(80680100, 00000000, 80306CF4, 80700000)",
                                      "80380580(0000000F)", "8036F8BC(80681000, 14)", "8036530C(80683000, 1)",
                                      "80380528()", "80380528()", "803732E8(80681000)", "803732E8(80681000)",
                                      "803732E8(80681000)", "80371F9C(80681000, 00000010)",
                                      "80023870(00000093, 0000007F, 00000040, 0000001A)"}));
  EXPECT_EQ(calls_to(kSetRate).at(0).arg(3), kChildAObj) << "the first child's animation";
  // The x, y and z setters each mark the matrix from a place of their own.
  EXPECT_EQ(testing::return_offsets(f, kPiece, kMarkDirty),
            (std::vector<u32>{site(kPiece, kMarkDirty, 0), site(kPiece, kMarkDirty, 1), site(kPiece, kMarkDirty, 2)}));
  EXPECT_EQ(testing::return_offsets(f, kPiece, kReqAnim), (std::vector<u32>{site(kPiece, kReqAnim, 0)}));
}

TEST_F(TyFiguponPiece, AStartOnTheTargetsXStoresANegativeZeroStep) {
  randoms = {0.0f, 0.0f};
  // The same x and z as the start joint, with zero draws, so both distances are 0 and the negative
  // factors turn them into -0.0.
  place(joint_at(2), 10.0f, 2.0f, -4.0f);
  run(kPiece, {kPieceGObj});
  EXPECT_EQ(word(kRecord + 0x40), 0x80000000u);
  EXPECT_EQ(word(kRecord + 0x48), 0x80000000u);
}

TEST_F(TyFiguponPiece, TheDirtyMarkingFollowsTheJointsFlags) {
  struct Case {
    u32 flags;
    bool marks;
  };
  // Flag 0x02000000 suppresses the marking, and so does 0x40 unless 0x00800000 is set with it, as
  // the third case shows.
  const Case cases[] = {{0, true}, {0x40, false}, {0x00800040, true}, {0x00800000, true}, {0x02000000, false}};
  for (const Case& k : cases) {
    f.clear_calls();
    allocated = 0;
    f.set_u32(kPieceJoint + 0x14, k.flags);
    run(kPiece, {kPieceGObj});
    EXPECT_EQ(calls_to(kMarkDirty).size(), k.marks ? 3u : 0u) << std::hex << k.flags;
  }
}

TEST_F(TyFiguponPiece, ANullStartJointAssertsWithTheGetterLine) {
  // Entry 1 of the joint table, the start joint.
  f.set_u32(kData + 0x14, 0);
  EXPECT_FALSE(korv::testing::fatal_text_of([&] { run(kPiece, {kPieceGObj}); }).empty());
  const auto asserts = calls_to(kAssert);
  ASSERT_FALSE(asserts.empty());
  EXPECT_EQ((std::vector<u32>{asserts[0].arg(3), asserts[0].arg(4), asserts[0].arg(5)}),
            (std::vector<u32>{kJointFile, 993, kJointExpression}));
  // The return address less the start of the proc gives the offset of the call, here the first
  // assert in the proc.
  EXPECT_EQ(asserts[0].lr - kPiece, site(kPiece, kAssert, 0));
}

// A piece already in flight: its user data is set, so the first run is a later run. The velocities
// are exact binary fractions, so results can be compared for equality without a tolerance.
struct TyFiguponFlight : TyFiguponPiece {
  TyFiguponFlight() {
    f.set_u32(kPieceGObj + 0x2C, kRecord);
    f.set_f32(kRecord + 0x40, -0.5f);
    f.set_f32(kRecord + 0x44, 0.25f);
    f.set_f32(kRecord + 0x48, -0.75f);
    f.set_f32(kRecord + 0x50, -0.125f);
  }
};

TEST_F(TyFiguponFlight, EachRunMovesThePieceOnlyWhileItIsBeyondTheTarget) {
  struct Case {
    f32 x, z;      // the piece's, against the target's 1.0 and -10.0
    f32 want_x, want_z;
  };
  const Case cases[] = {
      {5.0f, -2.0f, 4.5f, -2.75f},
      {1.0f, -2.0f, 1.0f, -2.75f},    // on the target's x: x stays
      {0.5f, -10.0f, 0.5f, -10.0f},   // past x, on z: both stay
      {5.0f, -12.0f, 4.5f, -12.0f},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u32(kRecord + 0x08, 47);
    // Each run lowers the y velocity by 0.125 and keeps the result in the record, so it is
    // restored for every case. The run uses the lowered value: y goes from 3 to 3.125.
    f.set_f32(kRecord + 0x44, 0.25f);
    place(kPieceJoint, k.x, 3.0f, k.z);
    run(kPiece, {kPieceGObj});
    EXPECT_EQ(single(kPieceJoint + 0x38), k.want_x);
    EXPECT_EQ(single(kPieceJoint + 0x40), k.want_z);
    EXPECT_EQ(single(kRecord + 0x44), 0.125f);
    EXPECT_EQ(single(kPieceJoint + 0x3C), 3.125f);
    EXPECT_EQ(word(kRecord + 0x08), 46u);
    EXPECT_EQ(testing::call_texts(f).front(), "80370928(80681000)") << "47 is no multiple of 30";
    EXPECT_TRUE(calls_to(kAssert).empty());
  }
}

TEST_F(TyFiguponFlight, AMultipleOfThirtyRewindsTheAnimationFirst) {
  // The count as read decides the rewind, so 60 rewinds even though 59 is stored.
  f.set_u32(kRecord + 0x08, 60);
  place(kPieceJoint, 5.0f, 3.0f, -2.0f);
  run(kPiece, {kPieceGObj});
  const auto texts = testing::call_texts(f);
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "8036F8BC(80681000, 0)");
  EXPECT_EQ(texts[1], "80370928(80681000)");
  EXPECT_EQ(testing::return_offsets(f, kPiece, kReqAnim), (std::vector<u32>{site(kPiece, kReqAnim, 1)}));
  // The three adds mark the matrix from their own sites, x, z, then y.
  EXPECT_EQ(testing::return_offsets(f, kPiece, kMarkDirty),
            (std::vector<u32>{site(kPiece, kMarkDirty, 3), site(kPiece, kMarkDirty, 4), site(kPiece, kMarkDirty, 5)}));
}

// Zero counts as a multiple of 30, so the landing run still rewinds and animates. It stores no
// velocity or position, although the piece is beyond the target on both axes.
TEST_F(TyFiguponFlight, TheRunThatReadsZeroLandsThePieceAndFreesIt) {
  f.set_u32(kRecord + 0x08, 0);
  place(kPieceJoint, 5.0f, 3.0f, -2.0f);
  EXPECT_EQ(stores(run_logged(kPiece, {kPieceGObj})),
            (std::vector<std::string>{"80700008: FFFFFFFF", "80700008: 00000000"}));
  EXPECT_EQ(testing::call_texts(f),
            (std::vector<std::string>{"8036F8BC(80681000, 0)", "80370928(80681000)",
                                      "800237A8(00000092, 0000007F, 00000040)", "80390228(80680100)"}));
}

TEST_F(TyFiguponFlight, ALifeLastsTheFlightTimeAndOneRunMore) {
  keep_user_data(*this);
  // Undoes the fixture's preset record so that the first run launches; keep_user_data then links
  // the new record for the runs that follow.
  f.set_u32(kPieceGObj + 0x2C, 0);
  place(joint_at(1), 10.0f, 2.0f + 12.9f, -4.0f);  // |by - py| = 12.9 with a zero random y
  randoms = {0.0f, 0.0f};
  run(kPiece, {kPieceGObj});
  EXPECT_EQ(word(kRecord + 0x08), 47u);
  // The flight time is also kept as a halfword in the scene data.
  EXPECT_EQ(half(kData + 0x56), 47u);
  u32 runs = 0;
  while (calls_to(kGObjFree).empty() && runs < 100) {
    run(kPiece, {kPieceGObj});
    ++runs;
  }
  // Runs 1 to 47 bring the count from 47 to 0, and the 48th reads zero and frees the piece.
  EXPECT_EQ(runs, 48u);
}

}  // namespace
}  // namespace korv::game::ty_figupon_fixture::procs_test
