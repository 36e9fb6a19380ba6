// The quarnth stage's map objects on the port fixture: the stage load and the
// creation of one map object from the callback table, the two blocks'
// initialisations and the right block's update, the riders of the level and
// of map object 6, the map-object-5 counter, the level-watching object, the
// swinging part and its hit callbacks, the level queries and the entry steps
// of the registered functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/stage_grquarnth_fixture.h"
#include "rt/hooks.h"

namespace korv::game::stage_grquarnth_objects_test {
namespace {

namespace q = stage_grquarnth_fixture;

constexpr u32 kLoad = 0x801D84A4, kCreate = 0x801D8558, kLeftInit = 0x801D8644, kRightInit = 0x801D9100;
constexpr u32 kRightUpdate = 0x801D925C, kFiveInit = 0x801D93DC, kFiveUpdate = 0x801D9410;
constexpr u32 kRelease = 0x801D94F0, kFollowInit = 0x801D9508, kFollowUpdate = 0x801D95B8;
constexpr u32 kWatchInit = 0x801D9F30, kWatchUpdate = 0x801D9F84, kClearFive = 0x801DA3E8;
constexpr u32 kSpawnFive = 0x801DA3F4, kRemoveFive = 0x801DA4FC, kSwing = 0x801DA528, kLeftHit = 0x801DA9D8;
constexpr u32 kRightHit = 0x801DA9F0, kReset = 0x801DC9DC, kPlace = 0x801DC744, kBelow = 0x801DCBFC;
constexpr u32 kCameraHeight = 0x801DCCC8;
// Base of the callback table. Its entries are 20 bytes each and are indexed by the map object's
// number.
constexpr u32 kCallbacks = 0x803E1A30;
constexpr u32 kJ1 = 0x80640000, kJ2 = 0x80641000;

// Lists the targets of all recorded calls in order, for checks that span several functions.
std::vector<u32> targets(const testing::PortFixture& f) {
  std::vector<u32> out;
  for (const auto& c : f.calls()) out.push_back(c.target);
  return out;
}

// Gives the object's record the number 0x85 at +0x14, which the tests find again in animation and
// collision calls, and clears the root joint's flags so that a move marks its matrix dirty.
struct QuarnthObjects : q::QuarnthBase {
  void SetUp() override {
    QuarnthBase::SetUp();
    f.set_u32(q::kRoot + 0x14, 0);
    f.set_u32(q::kGround + 0x14, 0x85);
    // The 0 holds the place of the call whose target comes from the callback table, so that the
    // process setup after it keeps its own return offset.
    plant_calls(f, kCreate, {q::Ground_GetStageGObj, q::OSReport, q::GObj_SetupGXLink, 0, q::TUL_GObj_SetupProc});
  }
};

// Stage load and map-object creation.

TEST_F(QuarnthObjects, StageLoadKeepsTheBlockAndSetsTheFlagsByteInTwoSteps) {
  result(q::Ground_GetYakumonoParam, 0x80612340);
  result(q::Ground_GetStageGObj, 0);
  // 0x8B makes both steps visible: clearing bit 3 stores 0x83, then setting bit 2 stores 0x87. A
  // single combined store would leave one log entry instead of two.
  f.set_u8(0x8049E754, 0x8B);
  f.set_u16(q::kFiveCount, 0x8001);
  // The load's calls in step order; the creator watched as it begins.
  plant_calls(f, kLoad,
              {q::Ground_GetYakumonoParam, kCreate, kCreate, kCreate, kCreate, kCreate, q::Ground_801C39C0,
               q::Ground_801C3BB4, kClearFive});
  std::vector<testing::StubCall> made;
  // A hook rather than a stub: the creator still runs, and the hook merely records its arguments
  // and return address on entry.
  rt::add_hook(f.cpu(), kCreate, rt::make_hook([&made](rt::Cpu& c) { made.push_back(testing::StubCall::of(c, kCreate)); }));
  const auto log = run(kLoad);
  // Objects 0, 1, 6, 4 and 8, each from its own site.
  ASSERT_EQ(made.size(), 5u);
  const u32 ids[] = {0, 1, 6, 4, 8};
  for (u32 n = 0; n < made.size(); ++n) {
    EXPECT_EQ(made[n].arg(3), ids[n]) << n;
    // The creations are the second to sixth planted calls, so their return offsets run from 8 to
    // 24 in steps of 4.
    EXPECT_EQ(made[n].lr - kLoad, 8 + 4 * n) << n;
  }
  EXPECT_EQ(u32_at(q::kParamWord), 0x80612340u);
  EXPECT_EQ(stores_in(log, 0x8049E754, 0x8049E755), (std::vector<std::string>{"8049E754: 83", "8049E754: 87"}));
  EXPECT_EQ(u16_at(q::kFiveCount), 0u);
  // The failed creations add their own lookups and reports to the middle of the list, so just its
  // first call and its last two are pinned down.
  const auto t = targets(f);
  ASSERT_GE(t.size(), 3u);
  EXPECT_EQ(t[0], q::Ground_GetYakumonoParam);
  EXPECT_EQ(std::vector<u32>(t.end() - 2, t.end()), (std::vector<u32>{q::Ground_801C39C0, q::Ground_801C3BB4}));
}

// A null object from the lookup leads to one report and a null result. The report carries the
// number 0x8B, and no link, callback or process setup follows.
TEST_F(QuarnthObjects, AFailedCreationIsReportedAndTouchesNothing) {
  result(q::Ground_GetStageGObj, 0);
  args({0x8B});
  const auto log = run(kCreate);
  EXPECT_EQ(r3(), 0u);
  ASSERT_EQ(count(q::OSReport), 1u);
  const auto report = f.calls_to(q::OSReport)[0];
  EXPECT_EQ(report.arg(3), 0x803E1B60u);
  EXPECT_EQ(report.arg(4), 0x803E1B84u);
  EXPECT_EQ(report.arg(5), 256u);
  EXPECT_EQ(report.arg(6), 0x8Bu);
  // The report is a variadic call, and PowerPC callers must flag whether float registers carry
  // arguments; here none do.
  EXPECT_FALSE(report.float_args());
  EXPECT_EQ(f.calls().size(), 2u);
  for (const auto& e : log) {
    // Objects and tables lie below 0x81000000 in this memory layout, so a store to any of them
    // would fail this bound.
    EXPECT_GE(e.addr, 0x81000000u) << std::hex << e.addr;  // the stack only
  }
}

// Creation clears +8 and +12 of the record, links the drawing function, then uses the table
// entry's three optional callbacks. A null word means that step is skipped, which the four rows
// check in different mixes.
TEST_F(QuarnthObjects, CreationRunsTheTableEntrysCallbacks) {
  struct Case {
    std::string what;
    u32 init, proc, hook;
  };
  constexpr u32 kInit = 0x80650000;
  // The low bits in kInit | 3 and kInit | 1 have no effect: a PowerPC branch through a register
  // ignores the two lowest bits, so the stub at kInit itself is reached.
  for (const Case& c : std::vector<Case>{{"all three", kInit | 3, 0x80651000, 0x80652000},
                                         {"process only", 0, 0x80651000, 0},
                                         {"none", 0, 0, 0},
                                         {"init and hook", kInit | 1, 0, 0x80652000}}) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    result(q::Ground_GetStageGObj, q::kGObj);
    std::vector<u32> init_r3;
    f.stub(kInit, [&init_r3](rt::Cpu& cpu) { init_r3.push_back(cpu.regs.gpr[3]); });
    const u32 id = 11;
    // Entry 11 begins 220 bytes into the table. The init is at +0, the process at +8 and the hook
    // at +12; +4 and +16 get marker values that must not turn up as callbacks.
    const u32 e = kCallbacks + 20 * id;
    f.set_u32(e + 0, c.init);
    f.set_u32(e + 4, 0xBAD0);
    f.set_u32(e + 8, c.proc);
    f.set_u32(e + 12, c.hook);
    f.set_u32(e + 16, 0xBAD1);
    f.set_u32(q::kGround + 8, 0x1111);
    f.set_u32(q::kGround + 12, 0x2222);
    f.set_u32(q::kGround + 0x1C, 0x3333);
    args({id});
    run(kCreate);
    EXPECT_EQ(r3(), q::kGObj);
    EXPECT_EQ(u32_at(q::kGround + 8), 0u);
    EXPECT_EQ(u32_at(q::kGround + 12), 0u);
    // The hook word is written just for a non-null hook, so without one the earlier 0x3333
    // survives, unlike the two words above that are always cleared here.
    EXPECT_EQ(u32_at(q::kGround + 0x1C), c.hook ? c.hook : 0x3333u);
    ASSERT_EQ(count(q::GObj_SetupGXLink), 1u);
    const auto gx = f.calls_to(q::GObj_SetupGXLink)[0];
    EXPECT_EQ(gx.arg(3), q::kGObj);
    EXPECT_EQ(gx.arg(4), 0x801C5DB0u);
    EXPECT_EQ(gx.arg(5), 3u);
    EXPECT_EQ(gx.arg(6), 0u);
    EXPECT_EQ(init_r3, c.init ? std::vector<u32>{q::kGObj} : std::vector<u32>{});
    ASSERT_EQ(count(q::TUL_GObj_SetupProc), c.proc ? 1u : 0u);
    if (c.proc) {
      const auto p = f.calls_to(q::TUL_GObj_SetupProc)[0];
      EXPECT_EQ(p.arg(3), q::kGObj);
      EXPECT_EQ(p.arg(4), c.proc);
      // The process is registered with priority argument 4 and the table's own function, after the
      // init has had its turn in the planted order.
      EXPECT_EQ(p.arg(5), 4u);
    }
    EXPECT_EQ(f.calls_to(q::Ground_GetStageGObj)[0].arg(3), id);
  }
}

// The blocks' initialisations.

TEST_F(QuarnthObjects, LeftBlockInitBuildsItsPartsInOrder) {
  result(kCreate, q::kPartner);
  f.stub(kReset);
  // Two answers in turn: the first lookup, joint 30, gets kJ1 and the second, joint 32, gets kJ2,
  // so the stored fields show which is which.
  results(q::Ground_801C3FA4, {kJ1, kJ2});
  results(q::grMaterial_801C8CFC, {q::kItem});
  result(q::grMaterial_801C8D44, 0x80660000);
  result(q::grYelkGenerator_801CA394, 0x80670000);
  // The block keeps this translation as its starting value: -12.75 appears as C14C0000 in the
  // stores below.
  f.set_f32(kJ1 + 0x38, -12.75f);
  for (u32 k = 0; k < 3; ++k) f.set_f32(0x803B7FF0 + 4 * k, 1.5f + f32(k));
  std::vector<f32> second_at;
  // The position passed in r6 points into the init's own stack frame, so the stub copies it during
  // the call; afterwards that memory may hold something else.
  f.stub(q::grMaterial_801C8D44, [&second_at](rt::Cpu& cpu) {
    for (u32 k = 0; k < 3; ++k) second_at.push_back(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[6] + 4 * k)));
    cpu.regs.gpr[3] = 0x80660000;
  });
  const u32 sp = f.cpu().regs.gpr[1];
  args({q::kGObj});
  // The assertion has a planted place although it is not reached here. Leaving it out would move
  // the second joint lookup from offset 36 to 32.
  plant_calls(f, kLeftInit,
              {kCreate, q::Ground_InitMapColl, q::grAnime_801C8138, q::Ground_801C3FA4, q::grMaterial_801C8CFC,
               q::grMaterial_801C8DE0, q::grMaterial_801C8E08, q::kAssert, q::Ground_801C3FA4, q::grMaterial_801C8D44,
               q::grMaterial_801C8E08, kReset, q::grYelkGenerator_801CA394, q::mpJointSetB10, q::Ground_UpdateMapColl});
  const auto log = run(kLeftInit);
  // Joints 30 and 32, and the two items' shows, each from its own site.
  EXPECT_EQ(testing::return_offsets(f, kLeftInit, q::Ground_801C3FA4), (std::vector<u32>{16, 36}));
  EXPECT_EQ(testing::return_offsets(f, kLeftInit, q::grMaterial_801C8E08), (std::vector<u32>{28, 44}));
  EXPECT_EQ(targets(f), (std::vector<u32>{kCreate, q::Ground_InitMapColl, q::grAnime_801C8138, q::Ground_801C3FA4,
                                          q::grMaterial_801C8CFC, q::grMaterial_801C8DE0, q::grMaterial_801C8E08,
                                          q::Ground_801C3FA4, q::grMaterial_801C8D44, q::grMaterial_801C8E08, kReset,
                                          q::grYelkGenerator_801CA394, q::mpJointSetB10, q::Ground_UpdateMapColl}));
  const auto& c = f.calls();
  EXPECT_EQ(c[0].arg(3), 7u);
  EXPECT_EQ(c[1].arg(3), q::kRoot);
  EXPECT_EQ(c[1].arg(4), 0x85u);
  EXPECT_EQ(c[2].arg(3), q::kGObj);
  EXPECT_EQ(c[2].arg(4), 0x85u);
  EXPECT_EQ(c[2].arg(5), 0u);
  EXPECT_EQ(c[3].arg(4), 30u);
  // The argument list starts at r3. The record and the joint are passed along with 0x801DA9D8, the
  // left hit callback, which later gets that record back.
  EXPECT_EQ(fmt::format("{}", fmt::join(c[4].r.begin(), c[4].r.begin() + 7, " ")),
            fmt::format("7 0 {} {} 0 {} 0", q::kGround, kJ1, 0x801DA9D8u));
  EXPECT_EQ(c[5].arg(3), q::kItem);
  EXPECT_EQ(fmt::format("{}", fmt::join(c[5].f.begin(), c[5].f.begin() + 7, " ")), "0 -7 0 0 7 0 3");
  EXPECT_EQ(c[6].arg(3), q::kItem);
  EXPECT_EQ(c[7].arg(4), 32u);
  // The second item has a position where the first had a joint: the vector at offset 32 of the
  // 64-byte frame.
  EXPECT_EQ(fmt::format("{}", fmt::join(c[8].r.begin(), c[8].r.begin() + 8, " ")),
            fmt::format("0 0 {} {} 0 0 {} 0", q::kGround, sp - 64 + 32, 0x801DAC90u));
  EXPECT_EQ(second_at, (std::vector<f32>{1.5f, 2.5f, 3.5f}));
  EXPECT_EQ(c[9].arg(3), 0x80660000u);
  EXPECT_EQ(c[10].arg(3), q::kGObj);
  EXPECT_EQ(c[11].arg(3), 0x803E1B90u);
  EXPECT_EQ(c[11].arg(4), 10u);
  EXPECT_EQ(c[11].arg(5), 0x801DCB64u);
  EXPECT_EQ(c[11].farg(1), 1.0);
  EXPECT_EQ(c[12].arg(3), 0u);
  EXPECT_EQ(c[13].arg(3), q::kGObj);
  const u32 g = q::kGround;
  // The log is in time order, not address order: the partner comes first because it is created
  // first, and the generator last. The number of hex digits shows the width of each store, two for
  // a byte, four for a halfword and eight for a word.
  EXPECT_EQ(stores_in(log, g + 0xC4, g + 0x104),
            (std::vector<std::string>{
                fmt::format("{:08X}: {:08X}", g + 0xF0, q::kPartner), fmt::format("{:08X}: 0000", g + 0xC4),
                fmt::format("{:08X}: FF", g + 0xC8), fmt::format("{:08X}: 00", g + 0xC9),
                fmt::format("{:08X}: 0000", g + 0xCA), fmt::format("{:08X}: C14C0000", g + 0xCC),
                fmt::format("{:08X}: 00000000", g + 0xD0), fmt::format("{:08X}: 00000000", g + 0xD4),
                fmt::format("{:08X}: 00000000", g + 0xD8), fmt::format("{:08X}: {:08X}", g + 0xDC, kJ1),
                fmt::format("{:08X}: {:08X}", g + 0xE0, kJ2), fmt::format("{:08X}: {:08X}", g + 0xE4, q::kItem),
                fmt::format("{:08X}: 001C", g + 0xE8), fmt::format("{:08X}: 00000000", g + 0xEC),
                fmt::format("{:08X}: 0000", g + 0xF4), fmt::format("{:08X}: 80660000", g + 0x100),
                fmt::format("{:08X}: 80670000", g + 0xFC)}));
  EXPECT_EQ(u32_at(g + 0xF0), q::kPartner);
}

// The right block takes the same route with joints 15 and 17 and its own hit callback, but creates
// no partner, second item or element table.
TEST_F(QuarnthObjects, RightBlockInitBuildsItsPartsInOrder) {
  results(q::Ground_801C3FA4, {kJ1, kJ2});
  result(q::grMaterial_801C8CFC, q::kItem);
  result(q::grYelkGenerator_801CA394, 0x80670000);
  f.set_f32(kJ1 + 0x38, 33.5f);
  args({q::kGObj});
  plant_calls(
      f, kRightInit,
      {q::grAnime_801C8138, q::Ground_InitMapColl, q::Ground_801C3FA4, q::grMaterial_801C8CFC, q::grMaterial_801C8DE0,
       q::grMaterial_801C8E08, q::kAssert, q::Ground_801C3FA4, q::grYelkGenerator_801CA394, q::Ground_UpdateMapColl});
  const auto log = run(kRightInit);
  EXPECT_EQ(testing::return_offsets(f, kRightInit, q::Ground_801C3FA4), (std::vector<u32>{12, 32}));  // 15, then 17
  EXPECT_EQ(targets(f), (std::vector<u32>{q::grAnime_801C8138, q::Ground_InitMapColl, q::Ground_801C3FA4,
                                          q::grMaterial_801C8CFC, q::grMaterial_801C8DE0, q::grMaterial_801C8E08,
                                          q::Ground_801C3FA4, q::grYelkGenerator_801CA394, q::Ground_UpdateMapColl}));
  const auto& c = f.calls();
  EXPECT_EQ(c[0].arg(4), 0x85u);
  EXPECT_EQ(c[1].arg(3), q::kRoot);
  EXPECT_EQ(c[2].arg(4), 15u);
  EXPECT_EQ(fmt::format("{}", fmt::join(c[3].r.begin(), c[3].r.begin() + 7, " ")),
            fmt::format("7 0 {} {} 0 {} 0", q::kGround, kJ1, 0x801DA9F0u));
  EXPECT_EQ(fmt::format("{}", fmt::join(c[4].f.begin(), c[4].f.begin() + 7, " ")), "0 -5 0 0 5 0 2");
  EXPECT_EQ(c[6].arg(4), 17u);
  EXPECT_EQ(c[7].arg(3), 0x803E1C80u);
  EXPECT_EQ(c[7].arg(4), 4u);
  EXPECT_EQ(c[7].arg(5), 0x801DCBB0u);
  EXPECT_EQ(c[7].farg(1), 1.0);
  const u32 g = q::kGround;
  // The swing record starts at +0xC4 here and at +0xC8 in the left block, so every swing field
  // lies four bytes lower. 33.5 is stored as 42060000.
  EXPECT_EQ(stores_in(log, g + 0xC4, g + 0xF0),
            (std::vector<std::string>{
                fmt::format("{:08X}: FF", g + 0xC4), fmt::format("{:08X}: 00", g + 0xC5),
                fmt::format("{:08X}: 0000", g + 0xC6), fmt::format("{:08X}: 42060000", g + 0xC8),
                fmt::format("{:08X}: 00000000", g + 0xCC), fmt::format("{:08X}: 00000000", g + 0xD0),
                fmt::format("{:08X}: 00000000", g + 0xD4), fmt::format("{:08X}: {:08X}", g + 0xD8, kJ1),
                fmt::format("{:08X}: {:08X}", g + 0xDC, kJ2), fmt::format("{:08X}: {:08X}", g + 0xE0, q::kItem),
                fmt::format("{:08X}: 000D", g + 0xE4), fmt::format("{:08X}: 00000000", g + 0xE8),
                fmt::format("{:08X}: 80670000", g + 0xEC)}));
}

// Both initialisations read the translation of their first joint, and a null joint must stop them
// there with the same file, line and text.
TEST_F(QuarnthObjects, BlockInitsAssertOnAMissingSwingJoint) {
  for (const u32 fn : {kLeftInit, kRightInit}) {
    SCOPED_TRACE(fn);
    // The partner and the reset are used by the left block alone; stubbing them for both keeps the
    // loop body the same.
    result(kCreate, q::kPartner);
    f.stub(kReset);
    result(q::Ground_801C3FA4, 0);
    args({q::kGObj});
    try {
      run(fn);
      ADD_FAILURE() << "no assertion";
    } catch (const q::AssertStop& stop) {
      EXPECT_EQ(stop.file, q::kJointFile);
      EXPECT_EQ(stop.line, 993u);
      EXPECT_EQ(stop.text, q::kJointNull);
    }
  }
}

// The right block's update.

TEST_F(QuarnthObjects, RightBlockReactsOnceToEachNewSwingState) {
  struct Case {
    u32 seen, v;
    std::vector<u32> anims;  // animation numbers started
    f64 start;
  };
  for (const Case& c : std::vector<Case>{
           {0, 1, {1}, 30.0}, {0, 3, {2}, 0.0}, {1, 0, {}, 0.0}, {1, 2, {}, 0.0}, {3, 3, {}, 0.0}, {1, 1, {}, 0.0}}) {
    SCOPED_TRACE(fmt::format("{} -> {}", c.seen, c.v));
    f.clear_calls();
    plant_calls(
        f, kRightUpdate,
        {kSwing, q::grAnime_801C7FF8, q::grAnime_801C78FC, q::grAnime_801C7FF8, q::grAnime_801C78FC, q::Ground_801C3FA4,
         q::lb_8000B1CC, q::lb_8000B1CC, q::Ground_801C4368, q::Ground_801C3FA4, q::grYelkGenerator_801CA43C});
    result(kSwing, c.v);
    // The right block remembers the last swing state at +0xE8. Seeding it for each row keeps the
    // rows independent of their order.
    f.set_u32(q::kGround + 0xE8, c.seen);
    result(q::Ground_801C3FA4, kJ1);
    args({q::kGObj});
    run(kRightUpdate);
    const auto swing = f.calls_to(kSwing)[0];
    EXPECT_EQ(swing.arg(3), q::kGObj);
    EXPECT_EQ(swing.arg(4), q::kGround + 0xC4);
    EXPECT_EQ(swing.arg(5), 1u);
    EXPECT_EQ(swing.arg(6), 2u);
    EXPECT_EQ(u32_at(q::kGround + 0xE8), c.v);
    ASSERT_EQ(count(q::grAnime_801C7FF8), c.anims.size());
    ASSERT_EQ(count(q::grAnime_801C78FC), c.anims.size());
    if (!c.anims.empty()) {
      // Arguments are object, joint number 6, a fixed 1 and the animation number; the resume that
      // follows must name the same joint.
      const auto a = f.calls_to(q::grAnime_801C7FF8)[0];
      EXPECT_EQ(fmt::format("{} {} {} {}", a.arg(3), a.arg(4), a.arg(5), a.arg(6)),
                fmt::format("{} 6 1 {}", q::kGObj, c.anims[0]));
      EXPECT_EQ(a.farg(1), c.start);
      EXPECT_EQ(a.farg(2), 1.0);
      const auto b = f.calls_to(q::grAnime_801C78FC)[0];
      EXPECT_EQ(fmt::format("{} {} {}", b.arg(3), b.arg(4), b.arg(5)), fmt::format("{} 6 1", q::kGObj));
      // State 1's start and resume from the first sites, state 3's from the second.
      EXPECT_EQ(a.lr - kRightUpdate, c.v == 1 ? 8u : 16u);
      EXPECT_EQ(b.lr - kRightUpdate, c.v == 1 ? 12u : 20u);
    }
    // Joint 1 for the points, then again for the generator.
    EXPECT_EQ(testing::return_offsets(f, kRightUpdate, q::Ground_801C3FA4), (std::vector<u32>{24, 40}));
    // The right anchor's position from the first site, the right edge's from the second.
    const auto pts = f.calls_to(q::lb_8000B1CC);
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_EQ(fmt::format("{:x} {}", pts[0].arg(5), pts[0].lr - kRightUpdate), "8049f164 28");
    EXPECT_EQ(fmt::format("{:x} {}", pts[1].arg(5), pts[1].lr - kRightUpdate), "8049f14c 32");
  }
}

// Traces one frame without a swing reaction: two offset vectors are built on the stack, turned
// into the world points at 8049f164 and 8049f14c, and the level is then passed to the generator.
TEST_F(QuarnthObjects, RightBlockRefreshesItsPointsAndDrivesItsGenerator) {
  result(kSwing, 0);
  f.set_u32(q::kGround + 0xEC, 0x80670000);
  result(q::Ground_801C3FA4, kJ1);
  level(-17.5f, 0.25f);
  std::vector<std::vector<f32>> offsets;
  f.stub(q::lb_8000B1CC, [&offsets](rt::Cpu& cpu) {
    std::vector<f32> v;
    for (u32 k = 0; k < 3; ++k) v.push_back(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[4] + 4 * k)));
    offsets.push_back(v);
  });
  const u32 sp = f.cpu().regs.gpr[1];
  args({q::kGObj});
  const auto log = run(kRightUpdate);
  // The update's frame is 64 bytes, so its locals are checked as offsets from the stack pointer
  // taken before the run.
  const u32 fr = sp - 64;
  EXPECT_EQ(stores_in(log, fr + 24, fr + 48).size() >= 6, true);
  const auto frame = stores_in(log, fr + 24, fr + 48);
  // The first six stores are the two vectors as float bits, the anchor's before the edge's: (24.1,
  // -4.6, 0) at +36 and (24.05, 2.2, 0) at +24.
  EXPECT_EQ(
      std::vector<std::string>(frame.begin(), frame.begin() + 6),
      (std::vector<std::string>{fmt::format("{:08X}: 41C0CCCD", fr + 36), fmt::format("{:08X}: C0933333", fr + 40),
                                fmt::format("{:08X}: 00000000", fr + 44), fmt::format("{:08X}: 41C06666", fr + 24),
                                fmt::format("{:08X}: 400CCCCD", fr + 28), fmt::format("{:08X}: 00000000", fr + 32)}));
  const auto pts = f.calls_to(q::lb_8000B1CC);
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_EQ(fmt::format("{:x} {:x} {:x}", pts[0].arg(3), pts[0].arg(4), pts[0].arg(5)),
            fmt::format("{:x} {:x} 8049f164", kJ1, fr + 36));
  EXPECT_EQ(fmt::format("{:x} {:x} {:x}", pts[1].arg(3), pts[1].arg(4), pts[1].arg(5)),
            fmt::format("{:x} {:x} 8049f14c", kJ1, fr + 24));
  const auto lv = f.calls_to(q::Ground_801C4368)[0];
  EXPECT_EQ(lv.arg(3), fr + 20);
  EXPECT_EQ(lv.arg(4), fr + 16);
  const auto gen = f.calls_to(q::grYelkGenerator_801CA43C)[0];
  EXPECT_EQ(gen.arg(3), 0x80670000u);
  EXPECT_EQ(gen.arg(4), kJ1);
  // The generator gets the level itself; the change of 0.25 from the same query is not passed on.
  EXPECT_EQ(gen.farg(1), -17.5);
  for (const auto& c : f.calls_to(q::Ground_801C3FA4)) {
    EXPECT_EQ(c.arg(4), 1u);
  }
  EXPECT_EQ(count(q::Ground_801C3FA4), 2u);
}

// Without the joint the anchor keeps its earlier 9.0, yet the generator is still called and has to
// cope with a null joint argument.
TEST_F(QuarnthObjects, RightBlockWithoutJointOneStillDrivesTheGenerator) {
  result(kSwing, 0);
  result(q::Ground_801C3FA4, 0);
  f.set_f32(0x8049F164, 9.0f);
  f.set_f32(0x8049F14C, 8.0f);
  args({q::kGObj});
  run(kRightUpdate);
  EXPECT_EQ(count(q::lb_8000B1CC), 0u);
  ASSERT_EQ(count(q::grYelkGenerator_801CA43C), 1u);
  EXPECT_EQ(f.calls_to(q::grYelkGenerator_801CA43C)[0].arg(4), 0u);
  EXPECT_EQ(f32_at(0x8049F164), 9.0f);
}

// The swing step's byte result reaches the right block's compare as a
// zero-extended word: a stored 0xFFFFFF83 differs from state 0x83.
TEST_F(QuarnthObjects, SwingStateAtAndAbove0x80ComparesZeroExtended) {
  struct Case {
    u8 state;
    u32 seen;
    bool stored;
  };
  // 0xFFFFFF83 is what sign extension of the byte 0x83 would give. Because the compare uses
  // 0x00000083, that row counts as a change and stores once, while an equal zero-extended value
  // stores nothing.
  for (const Case c :
       {Case{0x83, 0xFFFFFF83, true}, Case{0x83, 0x83, false}, Case{0xFF, 0xFFFFFFFF, true}, Case{0x7F, 0x7F, false}}) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", c.state, c.seen));
    // The swing step is not stubbed in this test, so its result comes from these bytes and passes
    // through the real widening.
    f.set_u8(q::kGround + 0xC4, c.state);
    f.set_u8(q::kGround + 0xC5, c.state);
    f.set_u32(q::kGround + 0xE8, c.seen);
    args({q::kGObj});
    const auto log = run(kRightUpdate);
    EXPECT_EQ(u32_at(q::kGround + 0xE8), c.stored ? u32(c.state) : c.seen);
    EXPECT_EQ(stores_in(log, q::kGround + 0xE8, q::kGround + 0xEC).size(), c.stored ? 1u : 0u);
  }
}

// Map object 5 and the follower.

TEST_F(QuarnthObjects, MapObjectFiveRidesTheLevelAndGoesWhenItsAnimationEnds) {
  struct Case {
    u32 flags;
    u32 ended;
    size_t dirty;
  };
  // Flag 0x40 alone means the matrix is already marked, and 0x02000000 also suppresses the
  // marking, so neither row calls the dirty routine. With 0x00800000 set as well, 0x40 no longer
  // prevents it.
  for (const Case c : {Case{0, 0, 1}, Case{0x40, 1, 0}, Case{0x02000000, 0, 0}, Case{0x00800040, 1, 1}}) {
    SCOPED_TRACE(fmt::format("{:#x} {}", c.flags, c.ended));
    f.clear_calls();
    level(-31.25f, 2.0f);
    result(q::grAnime_801C83D0, c.ended);
    f.set_u32(q::kRoot + 0x14, c.flags);
    f.set_u16(q::kFiveCount, 4);
    const u32 sp = f.cpu().regs.gpr[1];
    args({q::kGObj});
    run(kFiveUpdate);
    // The level becomes the root's y translation in every row, whether or not the matrix has to be
    // marked and even on the frame that removes the object.
    EXPECT_EQ(f32_at(q::kRoot + 0x3C), -31.25f);
    const auto lv = f.calls_to(q::Ground_801C4368)[0];
    EXPECT_EQ(lv.arg(3), sp - 40 + 20);
    EXPECT_EQ(lv.arg(4), sp - 40 + 16);
    EXPECT_EQ(count(q::TUL_JObjSetMtxDirtySub), c.dirty);
    const auto a = f.calls_to(q::grAnime_801C83D0)[0];
    EXPECT_EQ(fmt::format("{:x} {} {}", a.arg(3), a.arg(4), a.arg(5)), fmt::format("{:x} 0 7", q::kGObj));
    // An ended animation removes the object and lowers the shared count from 4 to 3, which makes
    // room for another spawn.
    EXPECT_EQ(count(q::Ground_801C4A08), c.ended);
    EXPECT_EQ(u16_at(q::kFiveCount), c.ended ? 3u : 4u);
  }
}

// The null root is caught by the y setter, which has its own assertion line, 947, in the joint
// file.
TEST_F(QuarnthObjects, MapObjectFiveWithoutARootAssertsAtItsLine) {
  f.set_u32(q::kGObj + 0x28, 0);
  args({q::kGObj});
  try {
    run(kFiveUpdate);
    ADD_FAILURE() << "no assertion";
  } catch (const q::AssertStop& stop) {
    EXPECT_EQ(stop.file, q::kJointFile);
    EXPECT_EQ(stop.line, 947u);
    EXPECT_EQ(stop.text, q::kJointNull);
  }
}

// The whole initialisation is a single animation call: the object's number 0x85 read from its
// record, and animation 0.
TEST_F(QuarnthObjects, MapObjectFiveInitPlaysTheFirstAnimation) {
  args({q::kGObj});
  run(kFiveInit);
  ASSERT_EQ(f.calls().size(), 1u);
  const auto a = f.calls_to(q::grAnime_801C8138)[0];
  EXPECT_EQ(fmt::format("{:x} {:x} {}", a.arg(3), a.arg(4), a.arg(5)), fmt::format("{:x} 85 0", q::kGObj));
}

// The function clears the top bit of the byte at +0xC4 and must leave the other seven as they
// were: 0xFF becomes 0x7F, and 0x7F stays.
TEST_F(QuarnthObjects, TheReleaseClearsOnlyTheWaitingBit) {
  for (const u8 v : {0xFF, 0x80, 0x7F, 0x00}) {
    f.set_u8(q::kGround + 0xC4, v);
    args({q::kGObj});
    run(kRelease);
    EXPECT_EQ(u8_at(q::kGround + 0xC4), v & 0x7F);
  }
}

// The followed joint belongs to map object 6, not to the follower, so that object must exist
// before this runs.
TEST_F(QuarnthObjects, FollowerInitTakesJointFourteenOfObjectSix) {
  result(q::Ground_GetMapGObj, q::kPartner);
  result(q::Ground_801C3FA4, kJ1);
  // The largest value a draw below 600 can give. The first pause is 3000 plus the draw, so 3599,
  // stored as 0E0F.
  result(q::TUL_Randi, 599);
  f.set_u8(q::kGround + 0xC4, 0x15);
  args({q::kGObj});
  const auto log = run(kFollowInit);
  EXPECT_EQ(f.calls_to(q::Ground_GetMapGObj)[0].arg(3), 6u);
  EXPECT_EQ(f.calls_to(q::Ground_801C3FA4)[0].arg(3), q::kPartner);
  EXPECT_EQ(f.calls_to(q::Ground_801C3FA4)[0].arg(4), 14u);
  EXPECT_EQ(f.calls_to(q::TUL_Randi)[0].arg(3), 600u);
  const u32 g = q::kGround;
  // The play flag starts at 1 and the waiting bit is added last without disturbing the rest of its
  // byte, 0x15 becoming 0x95. The function registered next, 0x801D94F0, is the one that clears
  // this bit again.
  EXPECT_EQ(
      stores_in(log, g + 0xC4, g + 0xD0),
      (std::vector<std::string>{fmt::format("{:08X}: {:08X}", g + 0xC8, kJ1), fmt::format("{:08X}: 0001", g + 0xCC),
                                fmt::format("{:08X}: 0E0F", g + 0xCE), fmt::format("{:08X}: 95", g + 0xC4)}));
  const auto reg = f.calls_to(q::Ground_801C10B8)[0];
  EXPECT_EQ(reg.arg(3), q::kGObj);
  EXPECT_EQ(reg.arg(4), 0x801D94F0u);
  EXPECT_EQ(targets(f).back(), q::Ground_801C10B8);
}

// The lookup of object 6 is checked at once, so a load order that creates the follower too early
// stops here and not in a later update.
TEST_F(QuarnthObjects, FollowerInitAssertsWithoutObjectSix) {
  result(q::Ground_GetMapGObj, 0);
  args({q::kGObj});
  try {
    run(kFollowInit);
    ADD_FAILURE() << "no assertion";
  } catch (const q::AssertStop& stop) {
    EXPECT_EQ(stop.file, q::kUnitFile);
    EXPECT_EQ(stop.line, 909u);
    EXPECT_EQ(stop.text, 0x803E1CECu);
  }
}

// The follower copies its joint's translation on every frame. Unless it waits, it counts a pause
// down, plays an animation on the frame that reaches 0, and draws the next pause once that
// animation has ended.
TEST_F(QuarnthObjects, FollowerCopiesItsJointAndPlaysInTurns) {
  struct Case {
    std::string what;
    u8 wait;
    u16 timer, flag;
    u32 ended;
    u16 timer_after, flag_after;
    int anim;  // -1 none
    bool drew;
  };
  // The flag changes sign with each play: 1 becomes 0xFFFF and plays animation 0, 0xFFFF becomes 1
  // and plays animation 1. At zero or below, the timer holds until the end is reported, then
  // becomes 3000 + 17 = 3017.
  for (const Case& c : std::vector<Case>{
           {"waiting", 0x80, 1, 1, 1, 1, 1, -1, false},
           {"last frame: first play is animation 0", 0, 1, 1, 0, 0, 0xFFFF, 0, false},
           {"last frame after it: animation 1", 0, 1, 0xFFFF, 0, 0, 1, 1, false},
           {"counting", 0, 0x10, 1, 1, 0x0F, 1, -1, false},
           {"after the play, still running", 0, 0, 1, 0, 0, 1, -1, false},
           {"after the play, ended: a new pause", 0, 0, 1, 1, 3017, 1, -1, true},
           {"negative timer also waits for the end", 0, 0x8000, 1, 1, 3017, 1, -1, true},
       }) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    result(q::TUL_Randi, 17);
    result(q::grAnime_801C83D0, c.ended);
    f.set_u32(q::kGround + 0xC8, kJ1);
    f.set_f32(kJ1 + 0x38, 1.25f);
    f.set_f32(kJ1 + 0x3C, -2.5f);
    f.set_f32(kJ1 + 0x40, 3.75f);
    // Cleared in each row, so that a copy left over from the previous row cannot pass for a new
    // one.
    for (u32 o = 0x38; o < 0x44; o += 4) f.set_u32(q::kRoot + o, 0);
    f.set_u8(q::kGround + 0xC4, c.wait);
    f.set_u16(q::kGround + 0xCE, c.timer);
    f.set_u16(q::kGround + 0xCC, c.flag);
    args({q::kGObj});
    // The update's calls in step order: the translation setter, the end test and
    // draw, then the play of animation 1 and the play of animation 0.
    plant_calls(f, kFollowUpdate,
                {q::kAssert, q::kAssert, q::TUL_JObjSetMtxDirtySub, q::grAnime_801C83D0, q::TUL_Randi,
                 q::grAnime_801C8138, q::grAnime_801C8138});
    run(kFollowUpdate);
    EXPECT_EQ(f32_at(q::kRoot + 0x38), 1.25f);
    EXPECT_EQ(f32_at(q::kRoot + 0x3C), -2.5f);
    EXPECT_EQ(f32_at(q::kRoot + 0x40), 3.75f);
    EXPECT_EQ(u16_at(q::kGround + 0xCE), c.timer_after);
    EXPECT_EQ(u16_at(q::kGround + 0xCC), c.flag_after);
    ASSERT_EQ(count(q::grAnime_801C8138), c.anim < 0 ? 0u : 1u);
    if (c.anim >= 0) {
      const auto a = f.calls_to(q::grAnime_801C8138)[0];
      EXPECT_EQ(fmt::format("{:x} {:x} {}", a.arg(3), a.arg(4), a.arg(5)), fmt::format("{:x} 85 {}", q::kGObj, c.anim));
      // Animation 1 is planted before animation 0, so their return offsets are 24 and 28 although
      // the play of 0 comes first in time.
      EXPECT_EQ(a.lr - kFollowUpdate, c.anim == 1 ? 24u : 28u);  // each play from its own site
    }
    EXPECT_EQ(count(q::TUL_Randi), c.drew ? 1u : 0u);
    if (c.wait) {
      // While the waiting bit is set, the update stops after the copy: neither the timer nor the
      // animation's end is looked at.
      EXPECT_EQ(count(q::grAnime_801C83D0), 0u);
    }
  }
}

TEST_F(QuarnthObjects, AFollowerWithoutARootAssertsFromTheTranslationsFirstSite) {
  // The followed joint exists, the follower's root does not: the setter's
  // null-joint report stops the run (the vector is a frame copy, so its own
  // report cannot fire).
  f.set_u32(q::kGround + 0xC8, kJ1);
  f.set_u32(q::kGObj + 0x28, 0);
  f.set_u8(q::kGround + 0xC4, 0);
  f.set_u16(q::kGround + 0xCE, 5);
  args({q::kGObj});
  // The setter has two assertion sites. Planting both separately lets the return offset 4 prove
  // that the first one, for the null joint, was hit.
  plant_calls(f, kFollowUpdate,
              {q::kAssert, q::kAssert, q::TUL_JObjSetMtxDirtySub, q::grAnime_801C83D0, q::TUL_Randi,
               q::grAnime_801C8138, q::grAnime_801C8138});
  try {
    run(kFollowUpdate);
    ADD_FAILURE() << "no assertion";
  } catch (const q::AssertStop& stop) {
    EXPECT_EQ(stop.file, q::kJointFile);
    EXPECT_EQ(stop.line, 916u);
    EXPECT_EQ(stop.text, q::kJointNull);
  }
  ASSERT_EQ(count(q::kAssert), 1u);
  EXPECT_EQ(f.calls_to(q::kAssert)[0].lr - kFollowUpdate, 4u);
  EXPECT_EQ(count(q::TUL_JObjSetMtxDirtySub), 0u);
  // The copy comes before the countdown, so a stop in the setter leaves the timer at 5.
  EXPECT_EQ(u16_at(q::kGround + 0xCE), 5u);
}

// A null followed joint skips just the copy: the old translation 6.0 stays, and the timer still
// goes from 5 to 4.
TEST_F(QuarnthObjects, AFollowerWithoutAJointLeavesItsTreeAlone) {
  f.set_u32(q::kGround + 0xC8, 0);
  f.set_f32(q::kRoot + 0x38, 6.0f);
  f.set_u8(q::kGround + 0xC4, 0);
  f.set_u16(q::kGround + 0xCE, 5);
  args({q::kGObj});
  run(kFollowUpdate);
  EXPECT_EQ(f32_at(q::kRoot + 0x38), 6.0f);
  EXPECT_EQ(u16_at(q::kGround + 0xCE), 4u);
}

// Map object 5's spawning and release.

TEST_F(QuarnthObjects, SpawningMapObjectFiveIsLimitedToTen) {
  struct Case {
    u16 count_before;
    u32 made;
    u32 root;
    u16 count_after;
    size_t created, removed;
  };
  constexpr u32 kFive = 0x80680000, kFiveRoot = 0x80681000;
  f.set_u32(0x80682000, q::bits(1.5f));
  f.set_u32(0x80682004, q::bits(-2.5f));
  f.set_u32(0x80682008, q::bits(3.5f));
  // The limit is a signed compare: 9 still spawns and 10 does not, while 0xFFFF counts as -1 and
  // becomes 0, and 0x8000 becomes 0x8001.
  for (const Case c : {Case{10, kFive, kFiveRoot, 10, 0, 0}, Case{9, kFive, kFiveRoot, 10, 1, 0},
                       Case{0xFFFF, kFive, kFiveRoot, 0, 1, 0}, Case{0x8000, kFive, kFiveRoot, 0x8001, 1, 0},
                       Case{3, 0, kFiveRoot, 3, 1, 0}, Case{3, kFive, 0, 3, 1, 1}}) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x} {:#x}", c.count_before, c.made, c.root));
    f.clear_calls();
    result(kCreate, c.made);
    // The root joint pointer is at byte 40 of the object, the same field that other tests clear as
    // +0x28.
    f.set_u32(kFive + 40, c.root);
    for (u32 o = 0x38; o < 0x44; o += 4) f.set_u32(kFiveRoot + o, 0);
    f.set_u16(q::kFiveCount, c.count_before);
    args({0x80682000});
    run(kSpawnFive);
    EXPECT_EQ(u16_at(q::kFiveCount), c.count_after);
    EXPECT_EQ(count(kCreate), c.created);
    if (c.created) {
      EXPECT_EQ(f.calls_to(kCreate)[0].arg(3), 5u);
    }
    EXPECT_EQ(count(q::Ground_801C4A08), c.removed);
    if (c.removed) {
      EXPECT_EQ(f.calls_to(q::Ground_801C4A08)[0].arg(3), kFive);
    }
    // The height alone is compared: -2.5 from the given position when all three conditions hold,
    // otherwise the 0 written before the run.
    const bool placed = c.created && c.made && c.root;
    EXPECT_EQ(f32_at(kFiveRoot + 0x3C), placed ? -2.5f : 0.0f);
  }
}

// The position is checked when the root is moved, before the object is counted, so the count is
// still 0 after the stop.
TEST_F(QuarnthObjects, SpawningMapObjectFiveAtNoPositionAsserts) {
  result(kCreate, 0x80680000);
  f.set_u32(0x80680000 + 40, 0x80681000);
  f.set_u16(q::kFiveCount, 0);
  args({0});
  try {
    run(kSpawnFive);
    ADD_FAILURE() << "no assertion";
  } catch (const q::AssertStop& stop) {
    EXPECT_EQ(stop.line, 917u);
    EXPECT_EQ(stop.text, q::kVectorNull);
  }
  EXPECT_EQ(u16_at(q::kFiveCount), 0u);
}

// The release lowers the count without a floor, so 0 wraps to 0xFFFF. Since the spawn compares
// signed, such a count admits one more object than usual. The clear function sets 0 whatever was
// there.
TEST_F(QuarnthObjects, ReleasingMapObjectFiveCountsDownPastZero) {
  f.set_u16(q::kFiveCount, 0);
  args({0x80680000});
  const auto log = run(kRemoveFive);
  EXPECT_EQ(u16_at(q::kFiveCount), 0xFFFFu);
  EXPECT_EQ(f.calls_to(q::Ground_801C4A08)[0].arg(3), 0x80680000u);
  f.set_u16(q::kFiveCount, 0x1234);
  run(kClearFive);
  EXPECT_EQ(u16_at(q::kFiveCount), 0u);
}

// The level-watching object.

TEST_F(QuarnthObjects, WatcherInitSetsTheFlagBitsToOne) {
  // The top three bits of the byte are replaced by 001 and the lower five kept: 0x00 becomes 0x20,
  // 0xFF becomes 0x3F and 0x5A becomes 0x3A.
  for (const u8 v : {0x00, 0xFF, 0x5A}) {
    f.clear_calls();
    f.set_u8(q::kGround + 0x11, v);
    f.set_u16(q::kGround + 0xC4, 0x7777);
    args({q::kGObj});
    run(kWatchInit);
    EXPECT_EQ(u8_at(q::kGround + 0x11), (v & 0x1F) | 0x20);
    EXPECT_EQ(u16_at(q::kGround + 0xC4), 0u);
    EXPECT_EQ(f.calls_to(q::grAnime_801C8138)[0].arg(4), 0x85u);
  }
}

// At rest, state 0, the level picks the animation; in state 1 the object waits for its end and
// then requests animation 0. Any other state is left alone.
TEST_F(QuarnthObjects, WatcherStartsByLevelAndReturnsToRest) {
  struct Case {
    u16 state;
    f32 level;
    u32 ended;
    int anim;  // animation started, -1 none
    u16 state_after;
  };
  // Both bounds are strict: a level of exactly 5 still starts animation 1 and just above it
  // animation 2, while exactly -20 starts nothing and -19.99 does.
  for (const Case c : {Case{0, 5.0f, 0, 1, 1}, Case{0, 5.0001f, 0, 2, 1}, Case{0, -20.0f, 0, -1, 0},
                       Case{0, -19.99f, 0, 1, 1}, Case{1, 100.0f, 1, 0, 0}, Case{1, 100.0f, 0, -1, 1},
                       Case{2, 100.0f, 1, -1, 2}, Case{0xFFFF, 100.0f, 1, -1, 0xFFFF}}) {
    SCOPED_TRACE(fmt::format("{} {} {}", c.state, c.level, c.ended));
    f.clear_calls();
    level(c.level, 0.5f);
    result(q::grAnime_801C83D0, c.ended);
    f.set_u16(q::kGround + 0xC4, c.state);
    const u32 sp = f.cpu().regs.gpr[1];
    args({q::kGObj});
    // The update's calls in step order: the end test and rest, then the start by level.
    plant_calls(f, kWatchUpdate,
                {q::grAnime_801C83D0, q::grAnime_801C7FF8, q::Ground_801C4368, q::grAnime_801C7FF8, q::grAnime_801C78FC,
                 q::Ground_801C53EC});
    run(kWatchUpdate);
    EXPECT_EQ(u16_at(q::kGround + 0xC4), c.state_after);
    if (c.state == 0) {
      const auto lv = f.calls_to(q::Ground_801C4368)[0];
      EXPECT_EQ(lv.arg(3), sp - 32 + 20);
      EXPECT_EQ(lv.arg(4), sp - 32 + 16);
    } else {
      // A running animation is not interrupted by the level, since the level is not even asked for
      // outside the rest state.
      EXPECT_EQ(count(q::Ground_801C4368), 0u);
    }
    ASSERT_EQ(count(q::grAnime_801C7FF8), c.anim < 0 ? 0u : 1u);
    if (c.anim < 0) continue;
    const auto a = f.calls_to(q::grAnime_801C7FF8)[0];
    EXPECT_EQ(fmt::format("{:x} {} {} {} {} {}", a.arg(3), a.arg(4), a.arg(5), a.arg(6), a.farg(1), a.farg(2)),
              fmt::format("{:x} 3 7 {} 0 1", q::kGObj, c.anim));
    // Both requests go to the same function, so the return offset separates the return to rest at
    // 8 from the start at 16.
    EXPECT_EQ(a.lr - kWatchUpdate, c.state == 1 ? 8u : 16u);  // the rest's own request, or the start's
    if (c.state == 0) {
      EXPECT_EQ(targets(f),
                (std::vector<u32>{q::Ground_801C4368, q::grAnime_801C7FF8, q::grAnime_801C78FC, q::Ground_801C53EC}));
      EXPECT_EQ(f.calls_to(q::Ground_801C53EC)[0].arg(3), 400005u);
      const auto b = f.calls_to(q::grAnime_801C78FC)[0];
      EXPECT_EQ(fmt::format("{} {}", b.arg(4), b.arg(5)), "3 7");
    } else {
      // Going back to rest takes the one request; the resume and the call with 400005 belong to
      // the start.
      EXPECT_EQ(count(q::grAnime_801C78FC), 0u);
      EXPECT_EQ(count(q::Ground_801C53EC), 0u);
    }
  }
}

// The hit callbacks.

TEST_F(QuarnthObjects, HitCallbacksAddDamageAndSetTheSpeed) {
  struct Case {
    u32 fn, damage, speed;
  };
  for (const Case c : {Case{kLeftHit, 0xD8, 0xD4}, Case{kRightHit, 0xD4, 0xD0}}) {
    SCOPED_TRACE(c.fn);
    // A fill pattern around the two fields, so that every word begins as something other than its
    // final value.
    for (u32 o = 0xC0; o < 0xE0; o += 4) f.set_u32(q::kGround + o, 0x11111111);
    f.set_f32(q::kGround + c.damage, 1.5f);
    f.set_u32(0x80690000, 0xC0A00000);  // -5.0
    // The first and last arguments are markers that the callbacks must not depend on; the record
    // comes second.
    args({0xBAD, q::kGround, 0x80690000, 0xBAD}, {2.25});
    const auto log = run(c.fn);
    // These are all the stores of the call: 1.5 + 2.25 = 3.75 as 40700000, then the speed word
    // copied bit for bit.
    EXPECT_EQ(testing::store_texts(log),
              (std::vector<std::string>{fmt::format("{:08X}: 40700000", q::kGround + c.damage),
                                        fmt::format("{:08X}: C0A00000", q::kGround + c.speed)}));
  }
}

// The level queries.

TEST_F(QuarnthObjects, BelowTheLevelTable) {
  struct Case {
    std::string what;
    f32 lv, change, y, prev_y;
    u32 result;
    bool word, spawn;
  };
  // With the level at 10, a previous y of 9 and a rise of 1 gives exactly 10 and no effect, while
  // a rise of 1.5 gives 10.5 and counts as crossing. A NaN fails the compare and so is not below.
  for (const Case& c : std::vector<Case>{
           {"at the level: not below", 10.0f, 0.0f, 10.0f, 12.0f, 0, false, false},
           {"above", 10.0f, 0.0f, 11.0f, 12.0f, 0, false, false},
           {"came down through it", 10.0f, 0.0f, 9.0f, 10.5f, 1, true, true},
           {"raised previous equals the level", 10.0f, 1.0f, 9.0f, 9.0f, 1, true, false},
           {"raised by the level's rise", 10.0f, 1.5f, 9.0f, 9.0f, 1, true, true},
           {"already below", 10.0f, 0.0f, 8.0f, 9.0f, 1, true, false},
           {"NaN y is not below", 10.0f, 0.0f, std::bit_cast<f32>(0x7FC00000u), 12.0f, 0, false, false},
       }) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    level(c.lv, c.change);
    const f32 y = c.y, prev = c.prev_y;
    f.stub(q::ftLib_GetPos, [y](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], q::bits(1.0f));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, q::bits(y));
      rt::write32(cpu, cpu.regs.gpr[4] + 8, q::bits(3.0f));
    });
    // Only the height of the previous position is supplied, since the crossing test depends on
    // nothing else of it.
    f.stub(q::ftLib_GetPrevPos, [prev](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4] + 4, q::bits(prev)); });
    std::vector<f32> spawn_at;
    // The position handed to the effect is in the caller's frame, so it is copied while the call
    // runs.
    f.stub(q::Ground_801C43A4, [&spawn_at](rt::Cpu& cpu) {
      for (u32 k = 0; k < 3; ++k) spawn_at.push_back(std::bit_cast<f32>(rt::read32(cpu, cpu.regs.gpr[3] + 4 * k)));
    });
    f.set_u32(q::kParams + 0x2C, 0x8123ABCD);
    // A marker in the output word: when y is not below the level, the word must still hold it
    // afterwards.
    f.set_u32(0x80690000, 0x55555555);
    const u32 sp = f.cpu().regs.gpr[1];
    args({0xBAD, 0x806A0000, 0x80690000});
    run(kBelow);
    EXPECT_EQ(r3(), c.result);
    EXPECT_EQ(u32_at(0x80690000), c.word ? 0x8123ABCDu : 0x55555555u);
    const u32 fr = sp - 72;
    EXPECT_EQ(f.calls_to(q::Ground_801C4368)[0].arg(3), fr + 24);
    EXPECT_EQ(f.calls_to(q::Ground_801C4368)[0].arg(4), fr + 20);
    EXPECT_EQ(f.calls_to(q::ftLib_GetPos)[0].arg(3), 0x806A0000u);
    EXPECT_EQ(f.calls_to(q::ftLib_GetPos)[0].arg(4), fr + 40);
    EXPECT_EQ(f.calls_to(q::ftLib_GetPrevPos)[0].arg(3), 0x806A0000u);
    EXPECT_EQ(f.calls_to(q::ftLib_GetPrevPos)[0].arg(4), fr + 28);
    if (c.spawn) {
      EXPECT_EQ(f.calls_to(q::Ground_801C43A4)[0].arg(3), fr + 40);
      EXPECT_EQ(spawn_at, (std::vector<f32>{1.0f, y, 3.0f}));
      // A crossing makes two further calls, with 400002 first and 102 second; merely being below
      // makes neither.
      ASSERT_EQ(count(q::Ground_801C53EC), 2u);
      EXPECT_EQ(f.calls_to(q::Ground_801C53EC)[0].arg(3), 400002u);
      EXPECT_EQ(f.calls_to(q::Ground_801C53EC)[1].arg(3), 102u);
    } else {
      EXPECT_EQ(count(q::Ground_801C43A4), 0u);
      EXPECT_EQ(count(q::Ground_801C53EC), 0u);
    }
  }
}

TEST_F(QuarnthObjects, CameraHeightIsJustAboveTheLevel) {
  // The tiny level checks the precision: 5 + 1.0e-8 rounds to exactly 5 in single precision, while
  // a double sum would keep the difference.
  for (const f32 lv : {10.0f, -55.0f, 1.0e-8f}) {
    f.clear_calls();
    level(lv, 0.0f);
    const u32 sp = f.cpu().regs.gpr[1];
    run(kCameraHeight);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, f64(5.0f + lv));
    EXPECT_EQ(f.calls_to(q::Ground_801C4368)[0].arg(3), sp - 16 + 12);
    EXPECT_EQ(f.calls_to(q::Ground_801C4368)[0].arg(4), sp - 16 + 8);
  }
}

// Entry steps of their own.

TEST_F(QuarnthObjects, PlacementEntryPassesOnlyTheLowByteOfItsState) {
  f.stub(0x801DAE70);
  f.set_f32(0x804DB13C, 6.0f);
  f.set_f64(0x804DB0C8, 4503601774854144.0);
  args({1, 0x12345681});
  run(kPlace);
  ASSERT_EQ(count(0x801DAE70), 7u);
  for (const auto& c : f.calls_to(0x801DAE70)) {
    EXPECT_EQ(c.arg(4), 0x81u);
  }
}

TEST_F(QuarnthObjects, GeneratorCallbacksChooseTheEffectBySignedCount) {
  struct Case {
    u32 fn, n, effect;
  };
  // The first callback switches effects above 8 and the second above 2. The counts are signed, so
  // 0x80000000 and 0xFFFFFFFF are negative and choose the small effect.
  for (const Case c : {Case{0x801DCB64, 8, 186}, Case{0x801DCB64, 9, 187}, Case{0x801DCB64, 0x80000000, 186},
                       Case{0x801DCB64, 0x7FFFFFFF, 187}, Case{0x801DCBB0, 2, 186}, Case{0x801DCBB0, 3, 187},
                       Case{0x801DCBB0, 0xFFFFFFFF, 186}}) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", c.fn, c.n));
    f.clear_calls();
    result(q::grLib_801C96F8, 0x1234);
    const u32 sp = f.cpu().regs.gpr[1];
    // The small effect's call first, the large one's second.
    plant_calls(f, c.fn, {q::grLib_801C96F8, q::grLib_801C96F8});
    args({0x80690000, c.n, 0x77});
    run(c.fn);
    ASSERT_EQ(count(q::grLib_801C96F8), 1u);
    const auto fx = f.calls_to(q::grLib_801C96F8)[0];
    // The two effects have separate call sites, so the offset must agree with the chosen number: 4
    // for 186 and 8 for 187.
    EXPECT_EQ(fx.lr - c.fn, c.effect == 186 ? 4u : 8u);
    EXPECT_EQ(fmt::format("{} {} {:x}", fx.arg(3), fx.arg(4), fx.arg(5)), fmt::format("{} 0 80690000", c.effect));
    // The call is made from inside the callback's own 8-byte frame, which must be released again
    // by the return.
    EXPECT_EQ(fx.sp, sp - 8);
    // The callback returns 0 and does not let the effect's own result, 0x1234, through.
    EXPECT_EQ(r3(), 0u);
    EXPECT_EQ(f.cpu().regs.gpr[1], sp);
  }
}

// The registered function, 801dcbfc, is the below-the-level query tested above. The word at +0xC8
// goes from 0 to 1, and r3 still holds the object on return.
TEST_F(QuarnthObjects, LevelEventRegistersTheQueryAndStartsWaiting) {
  f.set_u32(q::kGround + 0xC8, 0);
  args({q::kGObj});
  const auto log = run(0x801D9758);
  const auto reg = f.calls_to(q::ftCo_800C07F8)[0];
  EXPECT_EQ(fmt::format("{:x} {} {:x}", reg.arg(3), reg.arg(4), reg.arg(5)), fmt::format("{:x} 3 801dcbfc", q::kGObj));
  EXPECT_EQ(u32_at(q::kGround + 0xC8), 1u);
  EXPECT_EQ(r3(), q::kGObj);
}

}  // namespace
}  // namespace korv::game::stage_grquarnth_objects_test
