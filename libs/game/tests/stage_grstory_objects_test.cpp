// The story stage's set-up, creation and three map objects on the port
// fixture: the arguments of every callee, the call sites of callees called
// more than once, the order of the record stores, the random draws of the
// spawner and the emitter, and the shadow test's frame and comparison.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::stage_grstory_objects_test {
namespace {

// Guest addresses of the callees. The fixture constructor stubs all of them except kDraw, which is
// never called here and only compared as an argument of kGxLink.
constexpr u32 kWorldPos = 0x8000B1CC, kLb115F4 = 0x800115F4, kStageGObj = 0x801C14D0, kInitColl = 0x801C2ED0;
constexpr u32 kUpdateColl = 0x801C2FE0, kMarkers1 = 0x801C39C0, kMarkers2 = 0x801C3BB4, kJointN = 0x801C3FA4;
constexpr u32 kParam = 0x801C49F8, kAnimRestart = 0x801C7FF8, kAnim = 0x801C8138, kMaterialFlags = 0x801C8858;
constexpr u32 kGenerator = 0x801C97DC, kYelk = 0x801CAE04, kItemCount = 0x8026B3C0, kTubbin = 0x802D8618;
constexpr u32 kReport = 0x803456A8, kRandf = 0x80380528, kRandi = 0x80380580, kSetupProc = 0x8038FD54;
constexpr u32 kGxLink = 0x8039069C, kDraw = 0x801C5DB0;

constexpr u32 kSetUp = 0x801E3030, kCreate = 0x801E30D8, kDecor = 0x801E31C0, kSpawnerInit = 0x801E3234;
constexpr u32 kSpawnerProc = 0x801E3334, kEmitterInit = 0x801E3370, kEmitterProc = 0x801E33E0;
constexpr u32 kSpawn = 0x801E3418, kEmit = 0x801E366C, kShadow = 0x801E36D8;

// Data in guest memory: kCallbacks is a table of 20-byte entries, so entry 3 starts at +60. kSp is
// the stack top from which the frames are counted down: kSpawn's vector lies in a frame at kSp -
// 128, kShadow's in one at kSp - 40.
constexpr u32 kStageFlags = 0x8049E754, kParamGlobal = 0x804D69B8, kCallbacks = 0x803E26F0;
constexpr u32 kParamBlock = 0x80640000, kGObj = 0x80600000, kRecord = 0x80601000, kJoint = 0x80602000;
constexpr u32 kSp = testing::kStackTop;

// Reinterprets the bits of the guest word instead of converting its number, so comparisons with
// the result are exact.
f32 single(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

struct StoryObjects : ::testing::Test {
  testing::PortFixture f;
  rt::Cpu& cpu = f.cpu();
  // Scripted answers for kRandi and kRandf, taken from the front, one per call. An empty queue
  // answers 0, so a test only lists the draws it cares about. Answers left unused stay queued for
  // the next run, which is why tests assign the whole queue.
  std::deque<u32> randi;
  std::deque<f32> randf;
  // The count the kItemCount stub returns. The stub reads it at each call, so a test may change it
  // between runs.
  u32 items = 0;

  StoryObjects() {
    f.register_unit("vantor/gr/grstory");
    // The object leads to its joint at +0x28 and to its record at +0x2C. The record's word at
    // +0x14, here 0x83, is the number later expected as the second argument of kInitColl and
    // kAnim.
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kGObj + 0x2C, kRecord);
    f.set_u32(kRecord + 0x14, 0x83);
    f.set_u32(kParamGlobal, kParamBlock);
    f.set_f32(kParamBlock + 0x00, 30.0f);
    f.set_f32(kParamBlock + 0x04, 5.0f);
    f.set_f32(kParamBlock + 0x08, 4.0f);
    // Heights of the six spawn points, one single each: point k lies at 10.25 * (k + 1), so point
    // 1 is at 20.5. The values differ, so a wrong index shows in the y of an enemy.
    for (u32 k = 0; k < 6; ++k) f.set_f32(kParamBlock + 0x0C + 4 * k, 10.25f * f32(k + 1));
    f.stub(kParam, [](rt::Cpu& c) { c.regs.gpr[3] = kParamBlock; });
    f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(kJointN, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80610000; });
    f.stub(kItemCount, [this](rt::Cpu& c) { c.regs.gpr[3] = items; });
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = randi.empty() ? 0 : randi.front();
      if (!randi.empty()) randi.pop_front();
    });
    f.stub(kRandf, [this](rt::Cpu& c) {
      const f64 v = randf.empty() ? 0.0 : randf.front();
      if (!randf.empty()) randf.pop_front();
      // The register holds a pair of values; both get the answer.
      c.regs.fpr[1] = {v, v};
    });
    // These callees need no answer; the tests only look at their recorded calls.
    for (const u32 c : {kWorldPos, kLb115F4, kInitColl, kUpdateColl, kMarkers1, kMarkers2, kAnimRestart, kAnim,
                        kMaterialFlags, kGenerator, kYelk, kTubbin, kReport, kSetupProc, kGxLink})
      f.stub(c);
    // Call sites in the order the functions make their calls.
    plant_calls(f, kSetUp, {kParam, kCreate, kCreate, kCreate, kCreate, kMarkers1, kMarkers2});
    // The 0 holds the place of the indirect call to the entry's on-init, whose target is only
    // known at run time. Each planted call takes one word, so the call at position k returns to
    // function + 4 * (k + 1): the on-init, at position 3, returns to kCreate + 16.
    plant_calls(f, kCreate, {kStageGObj, kReport, kGxLink, 0, kSetupProc});
    plant_calls(f, kDecor, {kAnim, kJointN, kMaterialFlags});
    plant_calls(f, kSpawnerInit, {kInitColl, kAnimRestart, kAnimRestart, kRandi});
    plant_calls(f, kSpawnerProc, {kSpawn, kUpdateColl, kLb115F4});
    plant_calls(f, kEmitterInit, {kInitColl, kAnim, kJointN});
    plant_calls(f, kEmitterProc, {kUpdateColl, kEmit});
    plant_calls(f, kSpawn,
                {kItemCount, kRandi, kRandi, kRandi, kRandi, kRandi, kRandi, kRandi, kRandi, kTubbin, kRandf});
    plant_calls(f, kEmit, {kGenerator, kRandi});
    plant_calls(f, kShadow, {kWorldPos});
  }

  // Only r3 is set here. A function with more arguments needs its other registers filled before
  // the call, as the shadow test does with r4 and r5.
  mem::WriteLog run(u32 function, u32 r3 = 0) {
    cpu.regs.gpr[3] = r3;
    return f.call(function);
  }
  // The first argument of each kRandi call since the last clear_calls, in call order. Comparing
  // the whole list checks the number of draws as well as their order.
  std::vector<u32> randi_args() const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kRandi)) out.push_back(c.arg(3));
    return out;
  }
};

TEST_F(StoryObjects, SetUpKeepsTheOtherStageBitsAndCreatesFromDistinctSites) {
  // Bit 0x08 is cleared, bit 0x04 set and the rest kept: 0xFF becomes 0xF7, 0x00 becomes 0x04 and
  // 0xCB becomes 0xC7. Neither all ones nor all zeros alone would show both changes.
  for (const u8 before : {u8(0xFF), u8(0x00), u8(0xCB)}) {
    f.set_u8(kStageFlags, before);
    f.clear_calls();
    run(kSetUp);
    EXPECT_EQ(rt::read8(cpu, kStageFlags), u8((before & ~0x08) | 0x04)) << int(before);
  }
  // Up to here kCreate ran its own body. As a stub it has its index and return address recorded,
  // and the callees of its body stay out of the call list.
  f.stub(kCreate);
  f.clear_calls();
  run(kSetUp);
  std::vector<u32> indexes;
  for (const auto& c : f.calls_to(kCreate)) indexes.push_back(c.arg(3));
  // Object 3 is created before object 2; the order is part of what is checked.
  EXPECT_EQ(indexes, (std::vector<u32>{0, 1, 3, 2}));
  // The four calls take positions 1 to 4 of the planted list, after kParam, so they return to +8,
  // +12, +16 and +20. One shared call site would give equal offsets.
  EXPECT_EQ(return_offsets(f, kSetUp, kCreate), (std::vector<u32>{8, 12, 16, 20}));
  // Guards the size() - 2 index below.
  ASSERT_GE(f.calls().size(), 3u);
  EXPECT_EQ(f.calls().front().target, kParam);
  EXPECT_EQ(f.calls()[f.calls().size() - 2].target, kMarkers1);
  EXPECT_EQ(f.calls().back().target, kMarkers2);
}

TEST_F(StoryObjects, CreationReportsAMissingObjectWithItsLineAndIndex) {
  // Replaces the fixture's stub, so that the creation finds no object. It must then return 0 and
  // report once, without linking or setting up a process.
  f.stub(kStageGObj, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  run(kCreate, 3);
  EXPECT_EQ(cpu.regs.gpr[3], 0u);
  const auto reports = f.calls_to(kReport);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].arg(3), 0x803E2780u);
  EXPECT_EQ(reports[0].arg(4), 0x803E27A4u);
  EXPECT_EQ(reports[0].arg(5), 220u);
  EXPECT_EQ(reports[0].arg(6), 3u);
  EXPECT_TRUE(f.calls_to(kGxLink).empty());
  EXPECT_TRUE(f.calls_to(kSetupProc).empty());
}

TEST_F(StoryObjects, CreationWithAnEmptyEntryStillClearsAndLinks) {
  // Nonzero marks tell a cleared word from an untouched one. Entry 1 is left unset: +0x08 and
  // +0x0C are cleared all the same, while +0x1C is only written from a nonzero entry word and
  // keeps its mark.
  f.set_u32(kRecord + 0x08, 0x11111111);
  f.set_u32(kRecord + 0x0C, 0x22222222);
  f.set_u32(kRecord + 0x1C, 0x33333333);
  run(kCreate, 1);
  EXPECT_EQ(cpu.regs.gpr[3], kGObj);
  EXPECT_EQ(rt::read32(cpu, kRecord + 0x08), 0u);
  EXPECT_EQ(rt::read32(cpu, kRecord + 0x0C), 0u);
  EXPECT_EQ(rt::read32(cpu, kRecord + 0x1C), 0x33333333u);
  const auto links = f.calls_to(kGxLink);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].arg(3), kGObj);
  EXPECT_EQ(links[0].arg(4), kDraw);
  EXPECT_EQ(links[0].arg(5), 3u);
  EXPECT_EQ(links[0].arg(6), 0u);
  EXPECT_TRUE(f.calls_to(kSetupProc).empty());
  EXPECT_TRUE(f.calls_to(kReport).empty());
}

// The entry's words are read one by one just before each use: an on-init
// that rewrites the table shows which reads came before it.
TEST_F(StoryObjects, CreationReadsEachEntryWordJustBeforeItsUse) {
  constexpr u32 kInit = 0x80680000;
  const u32 entry = kCallbacks + 20 * 3;
  f.set_u32(entry + 0x00, kInit | 3);  // low bits ignored by the call
  f.set_u32(entry + 0x08, 0x80690000);
  f.set_u32(entry + 0x0C, 0x806A0000);
  // Both words change while the on-init runs. The record keeps the old 0x806A0000, so +0x0C was
  // read before the call; kSetupProc receives the new 0x806C0000, so +0x08 was read after it.
  // Fetching the whole entry at once would fail the second check.
  f.stub(kInit, [entry](rt::Cpu& c) {
    rt::write32(c, entry + 0x0C, 0x806B0000);
    rt::write32(c, entry + 0x08, 0x806C0000);
  });
  run(kCreate, 3);
  ASSERT_EQ(f.calls_to(kInit).size(), 1u);
  EXPECT_EQ(f.calls_to(kInit)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kInit)[0].lr, kCreate + 16);  // after the blrl
  EXPECT_EQ(rt::read32(cpu, kRecord + 0x1C), 0x806A0000u);
  const auto procs = f.calls_to(kSetupProc);
  ASSERT_EQ(procs.size(), 1u);
  EXPECT_EQ(procs[0].arg(3), kGObj);
  EXPECT_EQ(procs[0].arg(4), 0x806C0000u);
  EXPECT_EQ(procs[0].arg(5), 4u);
}

TEST_F(StoryObjects, DecorSetsItsDrawBitsAndTheJointsMaterials) {
  // Two starting values are needed: 0xFF to 0x5F shows that 0x80 and 0x20 are cleared, and 0x00 to
  // 0x40 shows that 0x40 is set.
  f.set_u8(kRecord + 0x11, 0xFF);
  run(kDecor, kGObj);
  EXPECT_EQ(rt::read8(cpu, kRecord + 0x11), 0x5F);
  f.set_u8(kRecord + 0x11, 0x00);
  run(kDecor, kGObj);
  EXPECT_EQ(rt::read8(cpu, kRecord + 0x11), 0x40);
  const auto anim = f.calls_to(kAnim);
  ASSERT_EQ(anim.size(), 2u);
  EXPECT_EQ(anim[0].arg(3), kGObj);
  EXPECT_EQ(anim[0].arg(4), 0x83u);
  EXPECT_EQ(anim[0].arg(5), 0u);
  EXPECT_EQ(f.calls_to(kJointN)[0].arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kJointN)[0].arg(4), 1u);
  EXPECT_EQ(f.calls_to(kMaterialFlags)[0].arg(3), 0x80610000u);
  EXPECT_EQ(f.calls_to(kMaterialFlags)[0].arg(4), 0x20000000u);
}

TEST_F(StoryObjects, SpawnerInitStartsBothAnimationsAndStoresTheDrawThen120) {
  f.set_u8(kRecord + 0x10, 0x81);
  f.set_f32(kParamBlock + 0x00, 30.75f);
  // The spread is cut toward zero to -3. The draw depends on it being nonzero, not positive, so
  // kRandi is still called, with -3 as its argument.
  f.set_f32(kParamBlock + 0x04, -3.9f);  // n = -3: drawn
  randi = {7};
  const auto log = run(kSpawnerInit, kGObj);
  const auto coll = f.calls_to(kInitColl);
  ASSERT_EQ(coll.size(), 1u);
  EXPECT_EQ(coll[0].arg(3), kJoint);
  EXPECT_EQ(coll[0].arg(4), 0x83u);
  const auto anims = f.calls_to(kAnimRestart);
  ASSERT_EQ(anims.size(), 2u);
  // Expected r4, r5 and r6 of the two calls, in call order.
  const u32 want[2][3] = {{0, 7, 0}, {5, 7, 1}};
  for (u32 i = 0; i < 2; ++i) {
    EXPECT_EQ(anims[i].arg(3), kGObj);
    EXPECT_EQ(anims[i].arg(4), want[i][0]);
    EXPECT_EQ(anims[i].arg(5), want[i][1]);
    EXPECT_EQ(anims[i].arg(6), want[i][2]);
    EXPECT_EQ(anims[i].farg(1), 0.0);
    EXPECT_EQ(anims[i].farg(2), 1.0);
  }
  EXPECT_EQ(return_offsets(f, kSpawnerInit, kAnimRestart), (std::vector<u32>{8, 12}));
  EXPECT_EQ(randi_args(), (std::vector<u32>{u32(-3)}));
  // 30.75 + 7 = 37.75 -> 37 stored first, then the 120 that counts.
  std::vector<u32> countdown;
  // Memory after the run holds only the last store, so the earlier one has to come from the write
  // log. The bytes are put together high byte first, the guest's order.
  for (const auto& e : log)
    if (e.addr == kRecord + 0xC8 && e.data.size() == 4)
      countdown.push_back(u32(e.data[0]) << 24 | u32(e.data[1]) << 16 | u32(e.data[2]) << 8 | e.data[3]);
  EXPECT_EQ(countdown, (std::vector<u32>{37, 120}));
  // Only bit 0x04 is added; the 0x81 already there survives.
  EXPECT_EQ(rt::read8(cpu, kRecord + 0x10), 0x85);
}

TEST_F(StoryObjects, DelayDrawIsSkippedForASpreadBelowOne) {
  // All three are cut toward zero to 0, the negative one included, and 0 means no draw. The
  // countdown still ends at 120.
  for (const f32 spread : {0.0f, 0.99f, -0.99f}) {
    f.set_f32(kParamBlock + 0x04, spread);
    f.clear_calls();
    run(kSpawnerInit, kGObj);
    EXPECT_TRUE(f.calls_to(kRandi).empty()) << spread;
    EXPECT_EQ(rt::read32(cpu, kRecord + 0xC8), 120u);
  }
}

TEST_F(StoryObjects, SpawnerStandsCountsThenSendsInTheProcessOrder) {
  f.set_u32(kRecord + 0xC8, 2);
  items = 1;
  run(kSpawnerProc, kGObj);
  // With an item alive the countdown stands at 2, yet the two later callees of the process still
  // run.
  EXPECT_EQ(rt::read32(cpu, kRecord + 0xC8), 2u);
  ASSERT_EQ(f.calls_to(kItemCount).size(), 1u);
  EXPECT_EQ(f.calls_to(kItemCount)[0].arg(3), 210u);
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{kItemCount, kUpdateColl, kLb115F4}));
  EXPECT_EQ(f.calls_to(kUpdateColl)[0].arg(3), kGObj);
  // Any live count stands the spawner: two and seven such items.
  for (const u32 live : {2u, 7u}) {
    items = live;
    run(kSpawnerProc, kGObj);
    EXPECT_EQ(rt::read32(cpu, kRecord + 0xC8), 2u) << live;
  }
  // With no item alive the countdown goes 2, 1, 0. The step that reaches 0 sends nothing yet; a
  // group needs a step that starts at 0, as the tests below arrange.
  items = 0;
  run(kSpawnerProc, kGObj);
  run(kSpawnerProc, kGObj);
  EXPECT_EQ(rt::read32(cpu, kRecord + 0xC8), 0u);
  EXPECT_TRUE(f.calls_to(kTubbin).empty());
}

// One group: the draws in their order with their arguments, the spawn point
// redrawn while it repeats the last, the second size choice kept.
struct StoryGroupCase {
  // The point used last, kept in the record's byte at +0xC5, where the new point replaces it.
  i8 last_point;
  std::vector<u32> answers;    // TUL_Randi answers in order
  std::vector<u32> draw_args;  // the r3 of each TUL_Randi call
  u8 point;
  u8 size;
  u32 variant;
  f32 x;
};

TEST_F(StoryObjects, SpawnerSendsAGroupFromAFreshPoint) {
  f.set_f32(kParamBlock + 0x04, 5.0f);
  f.set_f32(kParamBlock + 0x08, 4.0f);
  // Sizes are 1, or 3 plus a draw of 3. The first choice draws with the odds, 4 here, and the
  // second with 2; an answer of 0 leads to the size draw, another answer gives 1. Both choices
  // always draw, but the second one's size counts: in the second case 3 + 2 is replaced by 1.
  const StoryGroupCase cases[] = {
      // spread, point 2 twice then 0, variant 2, odds 1 -> size 1, odds 0 -> 3 + 1.
      {2, {1, 2, 2, 0, 2, 1, 0, 1}, {5, 6, 6, 6, 3, 4, 2, 3}, 0, 4, 2, -292.0f},
      // the first choice 3 + 2, the second 1.
      {-1, {0, 3, 1, 0, 2, 1}, {5, 6, 3, 4, 3, 2}, 3, 1, 1, 304.0f},
      // a last point 0x85 read as signed: never equal to a draw.
      {i8(0x85), {0, 5, 0, 1, 0, 0, 0}, {5, 6, 3, 4, 2, 3}, 5, 3, 0, 304.0f},
  };
  for (const StoryGroupCase& c : cases) {
    // The countdown has to start at 0 for a group to be sent; the send puts it back to 120, so
    // each case resets it.
    f.set_u32(kRecord + 0xC8, 0);
    f.set_u8(kRecord + 0xC5, u8(c.last_point));
    randi.assign(c.answers.begin(), c.answers.end());
    f.clear_calls();
    run(kSpawn, kGObj);
    EXPECT_EQ(randi_args(), c.draw_args) << int(c.last_point);
    EXPECT_EQ(rt::read8(cpu, kRecord + 0xC5), c.point);
    EXPECT_EQ(rt::read8(cpu, kRecord + 0xC4), c.size);
    EXPECT_EQ(rt::read32(cpu, kRecord + 0xC8), 120u);
    const auto made = f.calls_to(kTubbin);
    ASSERT_EQ(made.size(), c.size);
    EXPECT_EQ(f.calls_to(kRandf).size(), c.size);
    for (u32 i = 0; i < c.size; ++i) {
      EXPECT_EQ(made[i].arg(3), i);
      // Every creation is handed the same vector in kSpawn's frame, so its contents after the run
      // are those left for the last enemy.
      EXPECT_EQ(made[i].arg(4), kSp - 128 + 0x18);
      EXPECT_EQ(made[i].arg(5), c.variant);
      // Each enemy's last argument grows by 25: 0, 25, 50 and so on, up to 75 for the fourth.
      EXPECT_EQ(made[i].arg(6), 25 * i);
    }
    EXPECT_EQ(single(cpu, kSp - 128 + 0x18), c.x);
    EXPECT_EQ(single(cpu, kSp - 128 + 0x20), 2.0f);
  }
}

TEST_F(StoryObjects, SpawnerOddsOfZeroDrawOnlyTheSizeAndSizeTwoNeverComes) {
  // Spread 0.5 and odds -0.5 are both cut to 0, so the spread draw and the first odds draw vanish.
  // The answers then read: point 1, variant 0, size 3 + 2, second choice 0, size 3 + 0. The second
  // choice still draws with 2, so it does not depend on the odds.
  f.set_f32(kParamBlock + 0x04, 0.5f);
  f.set_f32(kParamBlock + 0x08, -0.5f);
  f.set_u32(kRecord + 0xC8, 0);
  f.set_u8(kRecord + 0xC5, 4);
  randi = {1, 0, 2, 0, 0};
  run(kSpawn, kGObj);
  EXPECT_EQ(randi_args(), (std::vector<u32>{6, 3, 3, 2, 3}));
  EXPECT_EQ(rt::read8(cpu, kRecord + 0xC4), 3u);
}

// Each enemy after the first starts up to 3.0 above or below the point:
// one fused multiply-add over the re-read height, observed in the y each
// creation finds in the vector.
TEST_F(StoryObjects, EnemyHeightsUseOneFusedMultiplyAdd) {
  const f32 h = 10.25f * 2.0f;  // point 1
  f32 draw = 0.0f;
  // Steps through neighbouring singles from 0.61 upward until one rounding and two roundings give
  // different sums. With an ordinary draw both might agree, and the check could not tell a fused
  // operation from a separate multiply and add.
  for (u32 bits = std::bit_cast<u32>(0.61f);; ++bits) {
    const f32 r = std::bit_cast<f32>(bits);
    const f32 t = (r - 0.5f) * 2.0f;
    volatile f32 product = 3.0f * t;  // kept apart from the add on the host
    if (std::fma(3.0f, t, h) != product + h) {
      draw = r;
      break;
    }
  }
  f.set_u32(kRecord + 0xC8, 0);
  f.set_u8(kRecord + 0xC5, 0);
  randi = {0, 1, 0, 0, 0, 0, 2};  // spread, point 1, variant, odds 0 -> 3 + 0, odds 0 -> 3 + 2
  randf = {draw, 0.125f, 0.875f, 0.25f, 0.75f};
  std::vector<f32> ys;
  // The vector is overwritten for each enemy, so y must be taken while the creation runs.
  f.stub(kTubbin, [&ys](rt::Cpu& c) { ys.push_back(single(c, c.regs.gpr[4] + 4)); });
  run(kSpawn, kGObj);
  ASSERT_EQ(ys.size(), 5u);
  // The first enemy stands exactly at the point's height. Each draw follows a creation and sets
  // the height of the next one, so the first draw shows in ys[1]. Each height starts again from h:
  // 0.125 gives 20.5 - 2.25 = 18.25 whatever came before.
  EXPECT_EQ(ys[0], h);
  EXPECT_EQ(ys[1], std::fma(3.0f, (draw - 0.5f) * 2.0f, h));
  EXPECT_EQ(ys[2], std::fma(3.0f, (0.125f - 0.5f) * 2.0f, h));
  EXPECT_EQ(ys[3], std::fma(3.0f, (0.875f - 0.5f) * 2.0f, h));
  // The fifth draw comes after the last creation, so no enemy uses it and it is only found in the
  // vector: 20.5 + 1.5 = 22.
  EXPECT_EQ(single(cpu, kSp - 128 + 0x1C), std::fma(3.0f, (0.75f - 0.5f) * 2.0f, h));
}

TEST_F(StoryObjects, EmitterInitClearsItsCountdownAndKeepsJointOne) {
  // The emitter's countdown is the halfword at +0xC4. Filling the whole word shows that +0xC6 is
  // left alone. The spawner uses the same record offsets differently: bytes at +0xC4 and +0xC5,
  // and its countdown at +0xC8.
  f.set_u32(kRecord + 0xC4, 0xFFFFFFFF);
  run(kEmitterInit, kGObj);
  EXPECT_EQ(rt::read16(cpu, kRecord + 0xC4), 0u);
  EXPECT_EQ(rt::read16(cpu, kRecord + 0xC6), 0xFFFFu);
  EXPECT_EQ(rt::read32(cpu, kRecord + 0xC8), 0x80610000u);
  EXPECT_EQ(f.calls_to(kInitColl)[0].arg(3), kJoint);
  EXPECT_EQ(f.calls_to(kInitColl)[0].arg(4), 0x83u);
  EXPECT_EQ(f.calls_to(kAnim)[0].arg(4), 0x83u);
  EXPECT_EQ(f.calls_to(kAnim)[0].arg(5), 0u);
  EXPECT_EQ(f.calls_to(kJointN)[0].arg(4), 1u);
}

// One emitter step: the countdown and joint before it, whether a generator is made, and the
// countdown after it.
struct StoryEmitCase {
  u16 countdown;
  u32 joint;
  bool emits;
  u16 after;
};

TEST_F(StoryObjects, EmitterStepTable) {
  // The countdown is tested as a signed halfword before it is lowered: 0 only becomes 0xFFFF, and
  // the next step emits. 0x8000 is negative and emits, 0x7FFF is positive and counts down. Without
  // a joint nothing is emitted and the count goes on falling. After an emission the draw of 13
  // leaves 23, ten more.
  const StoryEmitCase cases[] = {
      {0, 0x80610000, false, 0xFFFF},      {0xFFFF, 0x80610000, true, 23}, {0x8000, 0x80610000, true, 23},
      {0x7FFF, 0x80610000, false, 0x7FFE}, {0xFFFF, 0, false, 0xFFFE},     {5, 0x80610000, false, 4},
  };
  for (const StoryEmitCase& c : cases) {
    f.set_u16(kRecord + 0xC4, c.countdown);
    f.set_u32(kRecord + 0xC8, c.joint);
    // Assigned anew for each case, because a step that does not emit leaves the answer in the
    // queue.
    randi = {13};
    f.clear_calls();
    run(kEmitterProc, kGObj);
    ASSERT_EQ(f.calls_to(kGenerator).size(), c.emits ? 1u : 0u) << c.countdown;
    EXPECT_EQ(rt::read16(cpu, kRecord + 0xC4), c.after) << c.countdown;
    EXPECT_EQ(f.calls().front().target, kUpdateColl);
    if (c.emits) {
      const auto g = f.calls_to(kGenerator)[0];
      EXPECT_EQ(g.arg(3), 44u);
      EXPECT_EQ(g.arg(4), 0u);
      EXPECT_EQ(g.arg(5), c.joint);
      EXPECT_EQ(randi_args(), (std::vector<u32>{20}));
    } else {
      EXPECT_TRUE(f.calls_to(kRandi).empty());
    }
  }
}

// The height of the position passed in, the height the kWorldPos stub reports for the joint, and
// the expected result in r3.
struct StoryShadowCase {
  f32 position_y;
  f32 joint_y;
  u32 above;
};

TEST_F(StoryObjects, ShadowTestIsStrictAndFalseForNaN) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The results fit position_y + 1 > joint_y in single precision: 2 + 1 is not above 3, but is
  // above 2.9999998. In the last case 16777216 + 1 rounds back to 16777216 and gives 0; taking 1
  // from the joint's height instead would give 16777215 and a result of 1. A NaN on either side
  // gives 0.
  const StoryShadowCase cases[] = {
      {2.0f, 3.0f, 0}, {2.0f, 2.9999998f, 1}, {2.0f, 3.0000002f, 0},         {nan, 0.0f, 0},
      {0.0f, nan, 0},  {-1.0f, -0.5f, 1},     {16777216.0f, 16777216.0f, 0},
  };
  for (const StoryShadowCase& c : cases) {
    f32 joint_y = c.joint_y;
    // Set again in each pass because it refers to that pass's joint_y. It writes only the y of the
    // output vector, at +4.
    f.stub(kWorldPos, [&joint_y](rt::Cpu& cc) { rt::write32(cc, cc.regs.gpr[5] + 4, std::bit_cast<u32>(joint_y)); });
    f.set_f32(0x80650004, c.position_y);
    f.clear_calls();
    // A mark that must not reach kWorldPos: its second argument has to be 0. The joint arrives in
    // r5 and is passed on as the first argument.
    cpu.regs.gpr[4] = 0x12345678;
    cpu.regs.gpr[5] = 0x80651000;
    run(kShadow, 0x80650000);
    EXPECT_EQ(cpu.regs.gpr[3], c.above) << c.position_y << " " << c.joint_y;
    const auto w = f.calls_to(kWorldPos);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0].arg(3), 0x80651000u);
    EXPECT_EQ(w[0].arg(4), 0u);
    // The output vector lies at +0x0C in kShadow's own 40-byte frame.
    EXPECT_EQ(w[0].arg(5), kSp - 40 + 0x0C);
  }
}

}  // namespace
}  // namespace korv::game::stage_grstory_objects_test
