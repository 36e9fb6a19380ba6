// The tremlow route's stage-level functions on the port fixture: the
// map-object creation and its small common callbacks, the stage callbacks,
// the stage-file part look-up, the camera clamp, the above-joint test, the
// scenery models and the traffic object's little helpers.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include "game/tests/stage_tremlow_route_fixture.h"

namespace korv::game::stage_tremlow_route_stage_test {
namespace stage_tremlow_route_stage_test {
namespace {

using stage_tremlow_route_fixture::put_f32;
using stage_tremlow_route_fixture::TremlowFixture;
using stage_tremlow_route_fixture::vec_at;

// NaN makes any ordered comparison false, so a limit test written with less-than or greater-than
// lets it through. The clamp and above-joint tests feed it in to pin down that outcome.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// kProc has a low bit set on purpose: the process pointer is expected to be handed on exactly as
// stored, and a masked copy (0x80710000) would fail the comparison.
constexpr u32 kOnInit = 0x80700000, kProc = 0x80710002, kRemoveCb = 0x80720001;
// A second object and its ground data, apart from the fixture's own, so that stores made by the
// creation can be told from the rest by address.
constexpr u32 kOther = 0x80680000, kOtherGround = 0x80681000;

// Thrown by an assert stub to leave the routine under test at the assert. A stub that returns
// would let the routine run on with the null it has just complained about.
struct AssertStop {};

// Adds the creation call sites and a spare object to the fixture. The tests set stage_gobj to
// choose whether a creation succeeds; without an object it ends in a report that carries the id
// asked for, which several tests read back.
struct TremlowStage : TremlowFixture {
  TremlowStage() {
    plant_calls(f, kCreate, {Ground_GetStageGObj, OSReport, GObj_SetupGXLink, 0, TUL_GObj_SetupProc});
    // The creation reaches the ground data through the object's word at 0x2C, so the two addresses
    // must be linked before any test lets a creation succeed.
    f.set_u32(kOther + 0x2C, kOtherGround);
  }
  // Fills one 20-byte record of the map-object table: on-init at 0, process at 8, remove callback
  // at 12. The words at 4 and 16 are left as they are. For id 5 the stores go to kTable + 100, +
  // 108 and + 112.
  void entry(u32 id, u32 on_init, u32 proc, u32 remove) {
    f.set_u32(kTable + 20 * id, on_init);
    f.set_u32(kTable + 20 * id + 8, proc);
    f.set_u32(kTable + 20 * id + 12, remove);
  }
};

TEST_F(TremlowStage, CreationWithoutAnObjectReportsAndAnswersZero) {
  // All three pointers are set although the creation is to fail, so a missing link or process call
  // cannot be put down to an empty entry.
  entry(5, kOnInit, kProc, kRemoveCb);
  call(kCreate, {5});
  EXPECT_EQ(r3(), 0u);
  const auto reports = f.calls_to(OSReport);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].arg(3), 0x803E61B0u);
  EXPECT_EQ(reports[0].arg(4), 0x803E61D4u);
  EXPECT_EQ(reports[0].arg(5), 279u);
  // The fourth argument of the report is the map-object id. Later tests rely on this position to
  // learn which object was asked for.
  EXPECT_EQ(reports[0].arg(6), 5u);
  EXPECT_FALSE(reports[0].float_args());
  EXPECT_TRUE(f.calls_to(GObj_SetupGXLink).empty());
  EXPECT_TRUE(f.calls_to(TUL_GObj_SetupProc).empty());
}

TEST_F(TremlowStage, CreationAppliesTheEntryInItsOrder) {
  // With an object to hand out, the creation goes past the report and applies the table entry.
  stage_gobj = kOther;
  entry(37, kOnInit, kProc, kRemoveCb);
  // Non-zero seeds at 0x08 and 0x0C make the clearing visible; on zeroed memory a missing store
  // would go unnoticed.
  f.set_u32(kOtherGround + 0x08, 0x11111111);
  f.set_u32(kOtherGround + 0x0C, 0x22222222);
  // The on-init sees update_cb and late_update_cb cleared and remove_cb set,
  // and runs before the process is installed.
  std::vector<u32> seen;
  // The state is captured inside the on-init, because once the creation has returned the final
  // memory no longer tells which step came first.
  f.stub(kOnInit, [&](rt::Cpu& c) {
    seen = {rt::read32(c, kOtherGround + 0x08), rt::read32(c, kOtherGround + 0x0C),
            rt::read32(c, kOtherGround + 0x1C), u32(f.calls_to(TUL_GObj_SetupProc).size())};
  });
  call(kCreate, {37});
  EXPECT_EQ(r3(), kOther);
  // Two cleared callbacks, the remove callback already in place, and a count of 0 process installs
  // so far. Moving the on-init behind the process install would turn the last value into 1.
  EXPECT_EQ(seen, (std::vector<u32>{0, 0, kRemoveCb, 0}));
  const auto link = f.calls_to(GObj_SetupGXLink).at(0);
  EXPECT_EQ(link.arg(3), kOther);
  EXPECT_EQ(link.arg(4), 0x801C5DB0u);
  EXPECT_EQ(link.arg(5), 3u);
  EXPECT_EQ(link.arg(6), 0u);
  EXPECT_EQ(f.calls_to(kOnInit).at(0).arg(3), kOther);  // called with its low bits cleared
  const auto proc = f.calls_to(TUL_GObj_SetupProc).at(0);
  EXPECT_EQ(proc.arg(3), kOther);
  EXPECT_EQ(proc.arg(4), kProc);  // as stored
  EXPECT_EQ(proc.arg(5), 4u);
  EXPECT_TRUE(f.calls_to(OSReport).empty());
}

TEST_F(TremlowStage, CreationWithAnEmptyEntryLeavesRemoveCallback) {
  stage_gobj = kOther;
  entry(2, 0, 0, 0);
  // A recognisable old value: a zero remove entry must skip the store, not write zero over what is
  // there.
  f.set_u32(kOtherGround + 0x1C, 0xDEADBEEF);
  const auto log = call_logged(kCreate, {2});
  EXPECT_EQ(r3(), kOther);
  EXPECT_EQ(word(kOtherGround + 0x1C), 0xDEADBEEFu);
  EXPECT_TRUE(f.calls_to(TUL_GObj_SetupProc).empty());
  const auto stores = testing::store_texts(log);
  std::vector<std::string> ground_stores;
  // Store texts start with the address, so the prefix 80681 keeps writes to kOtherGround and drops
  // those to the stack frame.
  for (const auto& s : stores)
    if (s.rfind("80681", 0) == 0) ground_stores.push_back(s);
  // The full list is compared, so an extra store to the ground data fails as surely as a missing
  // or swapped one.
  EXPECT_EQ(ground_stores, (std::vector<std::string>{"80681008: 00000000", "8068100C: 00000000"}));
}

TEST_F(TremlowStage, EmptyAndZeroCallbacksTouchNothingElse) {
  const u32 empty[] = {0x8020BB08, 0x8020BB0C, 0x8020BB60, 0x8020BB64, 0x8020BC2C, 0x8020BC30, 0x8020C13C};
  const u32 zero[] = {0x8020B9CC, 0x8020BB00, 0x8020BB58, 0x8020BC24, 0x8020BF30, 0x8020C1D4, 0x8020DF78};
  // The argument registers get patterns first. An empty callback must return with r3, r4 and f1
  // unchanged and without a store, which a stray return value or spilled register would break.
  for (const u32 fn : empty) {
    SCOPED_TRACE(fn);
    cpu().regs.gpr[3] = 0x12345678;
    cpu().regs.gpr[4] = 0x9ABCDEF0;
    cpu().regs.fpr[1] = {1.5, 2.5};
    const auto log = f.call(fn);
    EXPECT_TRUE(testing::store_texts(log).empty());
    EXPECT_EQ(r3(), 0x12345678u);
    EXPECT_EQ(cpu().regs.gpr[4], 0x9ABCDEF0u);
    EXPECT_EQ(cpu().regs.fpr[1].ps0, 1.5);
  }
  // These differ from the empty ones in one point: r3 becomes 0. The pattern in r3 beforehand
  // proves that the zero is written and not left over.
  for (const u32 fn : zero) {
    SCOPED_TRACE(fn);
    cpu().regs.gpr[3] = 0x12345678;
    cpu().regs.gpr[4] = 0x9ABCDEF0;
    const auto log = f.call(fn);
    EXPECT_TRUE(testing::store_texts(log).empty());
    EXPECT_EQ(r3(), 0u);
    EXPECT_EQ(cpu().regs.gpr[4], 0x9ABCDEF0u);
  }
  // The call log is not cleared between the functions, so this one check covers both loops.
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(TremlowStage, AnimationStartSetsDrawPassTwoAfterTheCall) {
  f.set_u32(kGround + 0x14, 0x80000007);
  struct Case {
    u8 before, after;
  };
  // The top three bits become 010 and the lower five stay. 0xA5 is 101 00101, which turns into 010
  // 00101, or 0x45; 0xFF gives 0x5F and 0x00 gives 0x40.
  for (const Case c : {Case{0xFF, 0x5F}, Case{0x00, 0x40}, Case{0xA5, 0x45}, Case{0x1F, 0x5F}}) {
    f.clear_calls();
    f.set_u8(kGround + 0x11, c.before);
    u8 at_call = 0;
    // Reads the byte while the animation call is running. It must still hold the old value, which
    // fixes the order: animation first, draw pass second.
    f.stub(grAnime_801C8138, [&](rt::Cpu& cp) { at_call = rt::read8(cp, kGround + 0x11); });
    call(kAnimPass2, {kGObj});
    EXPECT_EQ(byte(kGround + 0x11), c.after) << int(c.before);
    EXPECT_EQ(at_call, c.before);
    const auto anim = f.calls_to(grAnime_801C8138).at(0);
    EXPECT_EQ(anim.arg(3), kGObj);
    EXPECT_EQ(anim.arg(4), 0x80000007u);
    EXPECT_EQ(anim.arg(5), 0u);
  }
}

TEST_F(TremlowStage, MapObjectThirtyOneMakesWayForMapObjectOne) {
  // Runs once with object 31 present and once without. The removal depends on that look-up, while
  // the request for object 1 comes in both cases.
  for (const u32 existing : {kOther, 0u}) {
    SCOPED_TRACE(existing);
    f.clear_calls();
    f.stub(Ground_GetMapGObj, [existing](rt::Cpu& c) { c.regs.gpr[3] = existing; });
    call(kReplace31);
    EXPECT_EQ(f.calls_to(Ground_GetMapGObj).at(0).arg(3), 31u);
    const auto removed = f.calls_to(Ground_801C4A08);
    if (existing != 0) {
      ASSERT_EQ(removed.size(), 1u);
      EXPECT_EQ(removed[0].arg(3), kOther);
    } else {
      EXPECT_TRUE(removed.empty());
    }
    // No stage object is available here, so the creation ends in its report, and the report's id
    // shows what was requested.
    EXPECT_EQ(f.calls_to(OSReport).at(0).arg(6), 1u);  // map object 1 asked for
  }
}

TEST_F(TremlowStage, SetUpWritesTheFlagsBeforeAnyObjectAndShowsTheFilePart) {
  struct Case {
    u8 before, after;
  };
  // Bit 0x04 is set, bit 0x08 is cleared and the others are kept. 0xB3 has neither bit and becomes
  // 0xB7; 0xFF has both and becomes 0xF7.
  for (const Case c : {Case{0x00, 0x04}, Case{0xFF, 0xF7}, Case{0x08, 0x04}, Case{0xB3, 0xB7}}) {
    SCOPED_TRACE(int(c.before));
    f.clear_calls();
    f.set_u8(kStageFlags, c.before);
    // Cleared on each pass, so that the parameter pointer found afterwards was written by this
    // very set-up.
    f.set_u32(kParamGlobal, 0);
    std::vector<u32> flags_at_creation;
    // Notes the flag byte at each creation attempt and answers no object. The three recorded
    // values must equal the final one, so a flag written after the first creation would show up.
    f.stub(Ground_GetStageGObj, [&](rt::Cpu& cp) {
      flags_at_creation.push_back(rt::read8(cp, kStageFlags));
      cp.regs.gpr[3] = 0;
    });
    f.stub(grDatFiles_801C6330, [](rt::Cpu& cp) { cp.regs.gpr[3] = kFile; });
    // The look-up follows the word at 4 of the file record to 0x100, takes the word at 8 there
    // (0x806A0000) and adds 104. That sum must reach un_802FD8E8.
    f.set_u32(kFile + 4, kFile + 0x100);
    f.set_u32(kFile + 0x108, 0x806A0000);
    call(kSetUp);
    EXPECT_EQ(word(kParamGlobal), kParams);
    EXPECT_EQ(byte(kStageFlags), c.after);
    EXPECT_EQ(flags_at_creation, (std::vector<u32>{c.after, c.after, c.after}));
    std::vector<u32> ids;
    for (const auto& r : f.calls_to(OSReport)) ids.push_back(r.arg(6));
    // Each failed creation leaves one report, so the reports list the objects in the order they
    // were requested.
    EXPECT_EQ(ids, (std::vector<u32>{0, 32, 31}));
    EXPECT_EQ(f.calls_to(grDatFiles_801C6330).at(0).arg(3), 2u);
    EXPECT_EQ(f.calls_to(Camera_80030AE0).at(0).arg(3), 1u);
    EXPECT_EQ(f.calls_to(un_802FD8E8).at(0).arg(3), 0x806A0000u + 104);
  }
  // The order of the stage core's calls after the objects.
  std::vector<u32> order;
  // The log was cleared at the start of each pass, so it holds the last pass alone. Creation calls
  // and their reports are left out, as the ids have been checked above.
  for (const auto& c : f.calls())
    if (c.target != OSReport && c.target != Ground_GetStageGObj) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{Ground_GetYakumonoParam, Ground_801C39C0, Ground_801C3BB4, Camera_80030AE0,
                                     grDatFiles_801C6330, un_802FD8E8, un_802FD65C}));
}

TEST_F(TremlowStage, FilePartLookUp) {
  f.stub(grDatFiles_801C6330, [](rt::Cpu& c) { c.regs.gpr[3] = kFile; });
  // A record whose list pointer is null is an accepted state: the answer is 0 and no assert is
  // raised, unlike the null record further down.
  f.set_u32(kFile + 4, 0);
  call(kFilePart);
  EXPECT_EQ(r3(), 0u);
  f.set_u32(kFile + 4, kFile + 0x200);
  // The sum 0x80FFFFF0 + 104 is 0x81000058, which carries into the upper half of the address. The
  // result is computed and not read from, so nothing has to be mapped there.
  f.set_u32(kFile + 0x208, 0x80FFFFF0);
  call(kFilePart);
  EXPECT_EQ(r3(), 0x80FFFFF0u + 104);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  // No record: the assert, with the unit's own texts.
  f.stub(grDatFiles_801C6330, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
  EXPECT_THROW(call(kFilePart), AssertStop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), kUnitFile);
  EXPECT_EQ(a.arg(4), 1495u);
  EXPECT_EQ(a.arg(5), 0x804D4870u);
}

TEST_F(TremlowStage, CameraStartFollowsTheFighterOnlyWhenThereIsOne) {
  // Without a fighter there is no position to read, so neither the offset nor the final camera
  // call may happen.
  fighter = 0;
  call(kCameraStart);
  EXPECT_TRUE(f.calls_to(ftLib_GetPos).empty());
  EXPECT_TRUE(f.calls_to(Ground_801C38BC).empty());
  EXPECT_TRUE(f.calls_to(Camera_8002F3AC).empty());
  fighter = kFighter;
  // x lies far below the limit and y within its range, so the clamp must change the first to -1140
  // and pass 61.5 through.
  pos[0] = -3000.0f;
  pos[1] = 61.5f;
  call(kCameraStart);
  const auto get = f.calls_to(ftLib_GetPos).at(0);
  EXPECT_EQ(get.arg(3), kFighter);
  // The position is written to a vector in the caller's own frame, at 8 above its stack pointer.
  EXPECT_EQ(get.arg(4), get.sp + 8);
  const auto offset = f.calls_to(Ground_801C38BC).at(0);
  EXPECT_EQ(offset.farg(1), -1140.0);
  EXPECT_EQ(offset.farg(2), 61.5);
  EXPECT_EQ(f.calls().back().target, Camera_8002F3AC);
}

TEST_F(TremlowStage, StartCallbackStartsTheGeneratorByModeAndChance) {
  struct Case {
    std::string what;
    u32 mode, chance, draw;
    bool draws, starts;
  };
  // The mode answer counts as true when it is not zero, hence the rows with 2 and with just the
  // sign bit. A chance of 0 starts the generator without a draw; otherwise a draw below the chance
  // must come out 0. Chance 0x80000000 still draws, which a signed greater-than-zero test would
  // not do.
  const std::vector<Case> cases = {
      {"outside modes 3 to 5", 0, 5, 0, false, false},
      {"no chance set", 1, 0, 7, false, true},
      {"chance drawn 0", 1, 5, 0, true, true},
      {"chance drawn 3", 1, 5, 3, true, false},
      {"large chance", 1, 0x80000000, 0, true, true},
      {"the mode answered 2", 2, 5, 0, true, true},
      {"the mode answered the sign bit", 0x80000000, 0, 7, false, true},
  };
  // Two distinct answers, so that swapped arguments at the generator's start can be seen.
  f.stub(Ground_801C5940, [](rt::Cpu& c) { c.regs.gpr[3] = 0x51; });
  f.stub(Ground_801C5840, [](rt::Cpu& c) { c.regs.gpr[3] = 0x52; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    f.stub(gm_8016B3D8, [m = c.mode](rt::Cpu& cp) { cp.regs.gpr[3] = m; });
    f.set_u32(kParams, c.chance);
    randi = {c.draw};
    call(kStart);
    // This call is made in all the cases, including those where the generator is not started.
    EXPECT_EQ(f.calls_to(grYelkGenerator_801CAE04).at(0).arg(3), 0u);
    const auto draws = f.calls_to(TUL_Randi);
    ASSERT_EQ(draws.size(), c.draws ? 1u : 0u);
    if (c.draws) {
      EXPECT_EQ(draws[0].arg(3), c.chance);
    }
    const auto start = f.calls_to(grYelkGenerator_801CAEB0);
    ASSERT_EQ(start.size(), c.starts ? 1u : 0u);
    if (c.starts) {
      EXPECT_EQ(start[0].arg(3), 0x52u);
      EXPECT_EQ(start[0].arg(4), 0x51u);
      std::vector<u32> order;
      for (const auto& k : f.calls())
        if (k.target == Ground_801C5940 || k.target == Ground_801C5840) order.push_back(k.target);
      // The value for the second argument is fetched before the value for the first. Both are
      // plain calls in the log, so the port has to keep this order.
      EXPECT_EQ(order, (std::vector<u32>{Ground_801C5940, Ground_801C5840}));
    } else {
      // The two values are fetched for a start alone, not ahead of the decision.
      EXPECT_TRUE(f.calls_to(Ground_801C5940).empty());
    }
  }
}

TEST_F(TremlowStage, CameraClampLimitsAndFetchesTheScaleAnew) {
  struct Case {
    std::string what;
    f32 s, x, y, want_x, want_y;
    u32 scale_calls;
  };
  // The limits are -1140 for x from below and 20 to 250 for y, each times the scale: at 1.5 they
  // are -1710, 30 and 375. A value equal to a limit passes unchanged. The scale is asked for three
  // times when nothing is limited and four times in the rows that limit y, so caching it would
  // change the count.
  const std::vector<Case> cases = {
      {"x below, y below", 1.0f, -2000, 10, -1140, 20, 4},
      {"y above", 1.0f, 0, 300, 0, 250, 4},
      {"y inside", 1.0f, 0, 100, 0, 100, 3},
      {"x exactly at the limit", 1.0f, -1140, 100, -1140, 100, 3},
      {"y exactly at the lower limit", 1.0f, 5, 20, 5, 20, 3},
      {"y exactly at the upper limit", 1.0f, 5, 250, 5, 250, 3},
      {"scale 1.5", 1.5f, -1711, 29, -1710, 30, 4},
      {"scale 1.5 above", 1.5f, -1710, 376, -1710, 375, 4},
      {"NaN x passes", 1.0f, kNaN, 100, kNaN, 100, 3},
      {"NaN y passes", 1.0f, 0, kNaN, 0, kNaN, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    scale = c.s;
    f.set_f32(kVec, c.x);
    f.set_f32(kVec + 4, c.y);
    call(kClamp, {kVec});
    const auto offset = f.calls_to(Ground_801C38BC).at(0);
    // Bits are compared because NaN is not equal to itself. The wanted single is widened first, as
    // the argument register holds a double.
    EXPECT_EQ(std::bit_cast<u64>(offset.farg(1)), std::bit_cast<u64>(f64(c.want_x)));
    EXPECT_EQ(std::bit_cast<u64>(offset.farg(2)), std::bit_cast<u64>(f64(c.want_y)));
    EXPECT_EQ(f.calls_to(Ground_801C0498).size(), c.scale_calls);
  }
}

TEST_F(TremlowStage, AboveJointTestLowersTheJointByThree) {
  // Puts the joint at height 10 through the output pointer in r5, which makes the threshold 7.
  f.stub(lb_8000B1CC, [](rt::Cpu& c) {
    put_f32(c, c.regs.gpr[5], 1.0f);
    put_f32(c, c.regs.gpr[5] + 4, 10.0f);
    put_f32(c, c.regs.gpr[5] + 8, 2.0f);
  });
  struct Case {
    f32 y;
    u32 want;
  };
  // The test is strictly above 10 - 3: 7.0 answers 0, 7.1 answers 1, and NaN answers 0.
  for (const Case c : {Case{7.0f, 0}, Case{7.1f, 1}, Case{6.0f, 0}, Case{100.0f, 1}, Case{kNaN, 0}}) {
    f.clear_calls();
    f.set_f32(kVec + 4, c.y);
    call(kAboveJoint, {kVec, 0x5A5A5A5A, joint(3)});
    EXPECT_EQ(r3(), c.want) << c.y;
    const auto local = f.calls_to(lb_8000B1CC).at(0);
    EXPECT_EQ(local.arg(3), joint(3));
    EXPECT_EQ(local.arg(4), 0u);
    EXPECT_EQ(local.arg(5), local.sp + 20);
  }
}

TEST_F(TremlowStage, SceneryModelsStartTheirAnimations) {
  f.set_u32(kGround + 0x14, 0x8000002A);
  call(kSceneryA, {kGObj});
  const auto anim = f.calls_to(grAnime_801C8138).at(0);
  EXPECT_EQ(anim.arg(4), 0x8000002Au);
  EXPECT_EQ(anim.arg(5), 0u);
  const auto all = f.calls_to(grAnime_801C77FC).at(0);
  EXPECT_EQ(all.arg(3), kGObj);
  EXPECT_EQ(all.arg(4), 0u);
  EXPECT_EQ(all.arg(5), 7u);
  // Scenery A starts its animations without looking up any joint; the look-ups belong to scenery
  // B.
  EXPECT_TRUE(f.calls_to(Ground_801C3FA4).empty());

  // Scenery B: six look-ups in the order 7, 8, 4, 5, 3, 6, handed on as 6, 3, 5, 4, 8, 7; joint 5 missing.
  f.clear_calls();
  // Each index gets its own joint, so the hand-over order can be read from the values. Index 5
  // answers null to show that a missing joint is passed on and does not stop the rest.
  f.stub(Ground_801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 5 ? 0 : joint(c.regs.gpr[4]); });
  call(kSceneryB, {kGObj});
  std::vector<u32> asked;
  for (const auto& c : f.calls_to(Ground_801C3FA4)) {
    EXPECT_EQ(c.arg(3), kGObj);
    asked.push_back(c.arg(4));
  }
  EXPECT_EQ(asked, (std::vector<u32>{7, 8, 4, 5, 3, 6}));
  const auto six = f.calls_to(Ground_801C4E70).at(0);
  // The six joints travel in r3 to r8, with the null for joint 5 in third place.
  EXPECT_EQ(std::vector<u32>(six.r.begin(), six.r.begin() + 6),
            (std::vector<u32>{joint(6), joint(3), 0, joint(4), joint(8), joint(7)}));
  EXPECT_EQ(f.calls_to(grAnime_801C77FC).at(0).arg(5), 7u);
}

TEST_F(TremlowStage, QueuedCallbackKeepsMapObjectFour) {
  // The seed shows that a failed creation is stored too: the field becomes 0 and does not keep its
  // old value.
  f.set_u32(kGround + 0xC4, 0xFFFFFFFF);
  call(kQueued, {kGObj});
  EXPECT_EQ(f.calls_to(OSReport).at(0).arg(6), 4u);
  EXPECT_EQ(word(kGround + 0xC4), 0u);
  stage_gobj = kOther;
  // An all-zero entry keeps the second creation free of on-init and process, so just the stored
  // object matters.
  entry(4, 0, 0, 0);
  call(kQueued, {kGObj});
  EXPECT_EQ(word(kGround + 0xC4), kOther);
}

TEST_F(TremlowStage, ItemCallbackPlaysItsSound) {
  const auto log = call_logged(kItemSound, {0x11, 0x22});
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls_to(Ground_801C53EC).at(0).arg(3), 490002u);
  for (const auto& s : testing::store_texts(log)) EXPECT_EQ(s.rfind("816", 0), 0u) << s;  // its frame only
}

TEST_F(TremlowStage, TrafficProcessRunsTheSpawnerThenTheMover) {
  // The spawner decrements the timer; the mover asks for the fighter (and stops there).
  fighter = 0;
  // With a limit of 3 and a count of 0 the timer is allowed to run. It goes from 5 to 4, which is
  // not yet a spawn.
  f.set_f32(kParams + 0x40, 3.0f);
  f.set_u16(kGround + 0x108, 0);
  f.set_u16(kGround + 0x10A, 5);
  u16 timer_when_mover_ran = 0;
  // Reads the timer at the mover's first request. Seeing 4 proves the spawner had already run in
  // the same process call.
  f.stub(Ground_GetP1Fighter, [&](rt::Cpu& c) {
    timer_when_mover_ran = rt::read16(c, kGround + 0x10A);
    c.regs.gpr[3] = 0;
  });
  call(kTrafficProc, {kGObj});
  EXPECT_EQ(half(kGround + 0x10A), 4u);
  EXPECT_EQ(timer_when_mover_ran, 4u);
}

}  // namespace
}  // namespace stage_tremlow_route_stage_test
}  // namespace korv::game::stage_tremlow_route_stage_test
