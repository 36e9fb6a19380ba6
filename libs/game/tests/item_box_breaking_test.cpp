// The box's breaking on the port fixture: the weighted opening draw and the
// release draw against a stand-in random generator (sums, wrapping, signed
// compares, the zero weights), the special releases that skip the draws, the
// open and burst sequences with their arguments and stores, the break step
// of the hit callbacks and of the thrown and dropped collisions (with the
// site of each of their two breaks), and the countdowns of the end states.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <utility>
#include <vector>

#include "item_box_fixture.h"

namespace korv::game::item_box_fixture {
namespace item_box_breaking_test {
namespace {

using item_smoke::call_targets;
using item_smoke::plant;
using item_smoke::run;
using testing::kStackTop;

// Addresses of the routines under test and of callees they reach. A test runs a routine by address
// and watches which callee addresses it calls, so these values decide what code a test really
// exercises.
constexpr u32 kRelease = 0x80286248;
constexpr u32 kDraw = 0x80286340;
constexpr u32 kBurst = 0x80286AA4;
constexpr u32 kOpen = 0x80286BA0;
constexpr u32 kThrownColl = 0x8028683C;
constexpr u32 kDroppedColl = 0x802869A0;
constexpr u32 kRestAnim = 0x802864D8;
constexpr u32 kBurstingAnim = 0x80286B74;
constexpr u32 kBrokenAnim = 0x80286C7C;
constexpr u32 kCeiling = 0x802763E0;
constexpr u32 kWall = 0x80276308;
constexpr u32 kItemEffect = 0x802787B4;
constexpr u32 kHitCallbacks[] = {0x80286CB4, 0x80286D48, 0x80286DDC, 0x80286E70};

// The burst's calls before its stores, then the engine record and the state.
constexpr u32 kBurstCalls[] = {0x8026BB44, 0x80272C08, 0x802756D0, 0x8026B3A8, 0x8026BD24, 0x8027518C};
// The burst test uses this call as a marker: by the time it is reached, the velocity and the
// countdown word must already be stored.
constexpr u32 kBurstAfterStores = 0x80275444;
constexpr u32 kEngineRecord = 0x800119DC;

struct BoxBreaking : ::testing::Test {
  BoxBreaking() {
    f.register_unit("vantor/it/kinds/itbox");
    set_up(f, {kEnterState, kSetOnFloor, kClearOnFloor, kSetGround, kReleaseItems, kSound, kQuake, kSetFlagsAll,
               kHitboxesOff, kItemEffect});
    // Answers leave the front of the list one per call, so their order in a case is the order of
    // the calls. An empty list answers 0, which is itself a meaningful draw, so a test that
    // depends on the value has to fill the list first.
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    // Five different values, so a weight read from the wrong offset or passed in the wrong
    // register shows as a wrong number. The opening draw is expected to receive 3, 5, 7, 11, and
    // the release 3, 5, 7, 13.
    f.set_u32(kAttrs + 0x00, 3);
    f.set_u32(kAttrs + 0x04, 5);
    f.set_u32(kAttrs + 0x08, 7);
    f.set_u32(kAttrs + 0x0C, 11);
    f.set_u32(kAttrs + 0x10, 13);
  }
  std::vector<u32> draws;  // the stand-in random generator's answers in turn
  testing::PortFixture f;
};

TEST_F(BoxBreaking, OpeningDrawOpensBelowTheSumOfTheFirstThreeWeights) {
  // Planted calls lie four bytes apart from the routine's start, so the call at index i returns to
  // start + 4 * (i + 1). The return-address checks in these tests rest on that arithmetic; adding
  // or reordering entries in a list moves the expected offsets.
  plant(f, kDraw, {kRandi});
  struct Case {
    const char* name;
    i32 w[4];
    u32 x;       // the random number
    u32 total;   // handed to the generator
    u32 opens;
  };
  // The draw is compared, signed, with running sums of the weights. For 3, 5, 7 the sums are 3, 8,
  // 15, so 14 opens and 15 bursts. The wrapping rows show that the final sum alone does not
  // decide: 5 opens because it is below the first weight, although the next sum wraps to a
  // negative number, while 0x7FFFFFFF is below none of them.
  const Case cases[] = {
      {"all zero", {0, 0, 0, 0}, 0, 0, 0},
      {"first weight", {3, 5, 7, 11}, 2, 26, 1},
      {"third weight's last", {3, 5, 7, 11}, 14, 26, 1},
      {"bursting weight", {3, 5, 7, 11}, 15, 26, 0},
      {"no bursting weight", {3, 5, 7, 0}, 14, 15, 1},
      {"negative first weight", {-5, 2, 0, 10}, 0, 7, 0},
      {"negative draw", {1, 1, 1, 1}, u32(-3), 4, 1},
      {"wrapping sum", {0x7FFFFFFF, 1, 0, 0}, 5, 0x80000000u, 1},
      {"wrapping sum, top draw", {0x7FFFFFFF, 1, 0, 0}, 0x7FFFFFFF, 0x80000000u, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.clear_calls();
    draws = {k.x};
    f.cpu().regs.gpr[3] = 0xDEAD0000;  // not used
    for (u32 i = 0; i < 4; ++i) f.cpu().regs.gpr[4 + i] = u32(k.w[i]);
    f.call(kDraw);
    EXPECT_EQ(f.cpu().regs.gpr[3], k.opens);
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].arg(3), k.total);
    // The stack pointer seen by the generator pins the draw's frame at 48 bytes.
    EXPECT_EQ(f.calls()[0].sp, kStackTop - 48);
  }
}

// The release: the two special releases first, then the alternate-table
// chance and the count, each from its own draw.
TEST_F(BoxBreaking, ReleaseDrawsTheAlternateChanceThenTheCount) {
  plant(f, kRelease, {kSpecialRelease, kOtherRelease, kRandi, kRandi, kReleaseItems});
  u32 special = 0, other = 0;
  std::vector<f32> vec;
  // The vector lies in the release's stack frame, so it is copied out during the call. This stub
  // is the one that captures it because the special release is asked first in every case.
  f.stub(kSpecialRelease, [&](rt::Cpu& c) {
    vec.clear();
    for (u32 i = 0; i < 3; ++i) vec.push_back(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[5] + 4 * i)));
    c.regs.gpr[3] = special;
  });
  f.stub(kOtherRelease, [&](rt::Cpu& c) { c.regs.gpr[3] = other; });
  struct Case {
    const char* name;
    u32 special, other;
    i32 w1, w2, w3, n;
    std::vector<u32> draws;
    i32 count;  // -1: no release of its own
    u32 alternate;
  };
  // The first draw picks the alternate table when it is exactly 0; the second picks the count from
  // running sums. With weights 4, 5, 6 the limits are 4 and 9: a draw of 3 gives one item, 4 and 8
  // give two, 9 gives three. When no sum exceeds the draw, as with weights 0 0 0, the count falls
  // through to three.
  const Case cases[] = {
      {"special release", 1, 0, 1, 2, 3, 4, {}, -1, 0},
      {"other special release", 0, 1, 1, 2, 3, 4, {}, -1, 0},
      {"one item", 0, 0, 4, 5, 6, 9, {3, 3}, 1, 0},
      {"two items", 0, 0, 4, 5, 6, 9, {1, 4}, 2, 0},
      {"three items", 0, 0, 4, 5, 6, 9, {1, 9}, 3, 0},
      {"alternate table", 0, 0, 4, 5, 6, 9, {0, 8}, 2, 1},
      {"weights 1 0 0", 0, 0, 1, 0, 0, 2, {1, 0}, 1, 0},
      {"weights 0 0 1", 0, 0, 0, 0, 1, 2, {1, 0}, 3, 0},
      {"weights 0 0 0", 0, 0, 0, 0, 0, 0, {0, 0}, 3, 1},
  };
  constexpr u32 kFrame = kStackTop - 104;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.clear_calls();
    special = k.special;
    other = k.other;
    draws = k.draws;
    // Fills the vector's place on the stack with a nonzero pattern, so the zeros expected later
    // can only come from the release writing them itself.
    for (u32 i = 0; i < 3; ++i) f.set_u32(kFrame + 0x24 + 4 * i, 0x7F7F7F7F);
    f.cpu().regs.gpr[4] = u32(k.w1);
    f.cpu().regs.gpr[5] = u32(k.w2);
    f.cpu().regs.gpr[6] = u32(k.w3);
    f.cpu().regs.gpr[7] = u32(k.n);
    run(f, kRelease, kGObj);
    const auto& calls = f.calls();
    EXPECT_EQ(vec, (std::vector<f32>{0.0f, 0.0f, 0.0f}));
    // Both special releases must get the same four arguments. The second is asked only when the
    // first answers 0, hence one call to check instead of two when the first one answers 1.
    for (u32 i = 0; i < (k.special ? 1u : 2u); ++i) {
      EXPECT_EQ(calls[i].arg(3), kGObj);
      EXPECT_EQ(calls[i].arg(4), kItem + 0x4C);
      EXPECT_EQ(calls[i].arg(5), kFrame + 0x24);
      EXPECT_EQ(calls[i].arg(6), 0u);
    }
    if (k.count < 0) {
      EXPECT_EQ(calls.size(), k.special ? 1u : 2u);
      continue;
    }
    ASSERT_EQ(call_targets(f), (std::vector<u32>{kSpecialRelease, kOtherRelease, kRandi, kRandi, kReleaseItems}));
    // The two draws differ in their bound: the first gets the separate chance value, the second
    // the sum of the three weights. The return addresses tell the two calls of the same generator
    // apart.
    EXPECT_EQ(calls[2].arg(3), u32(k.n));
    EXPECT_EQ(calls[2].lr, kRelease + 12);
    EXPECT_EQ(calls[3].arg(3), u32(k.w1 + k.w2 + k.w3));
    EXPECT_EQ(calls[3].lr, kRelease + 16);
    EXPECT_EQ(calls[4].arg(3), kGObj);
    EXPECT_EQ(calls[4].arg(4), 0u);
    EXPECT_EQ(calls[4].arg(5), u32(k.count));
    EXPECT_EQ(calls[4].arg(6), k.alternate);
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80286248u, 0x80380580u), (std::vector<u32>{12, 16}));
}

TEST_F(BoxBreaking, OpenPlaysShakesReleasesHidesAndEntersTheBrokenState) {
  plant(f, kOpen, {kSound, kQuake, kRelease, kSetFlagsAll, kHitboxesOff, kClearOnFloor, kEnterState});
  // Replaces the release by a bare stub, so that its own draws and item calls stay out of the
  // expected list and its arguments can be read directly.
  f.stub(kRelease);
  put_f32(f, kItem + 0x40, 2.0f);
  put_f32(f, kItem + 0x44, 3.0f);
  put_f32(f, kItem + 0x48, 4.0f);
  f.set_u8(kItem + 0xDCF, 0x41);
  // The comma expression loads r3 before the call starts and then yields the address to run.
  // Calling this way keeps the write log, which the store-order check at the end needs.
  const mem::WriteLog log = f.call((f.cpu().regs.gpr[3] = kGObj, kOpen));
  ASSERT_EQ(call_targets(f),
            (std::vector<u32>{kSound, kQuake, kRelease, kSetFlagsAll, kHitboxesOff, kClearOnFloor, kEnterState}));
  const auto& c = f.calls();
  EXPECT_EQ(c[0].arg(3), kItem);
  EXPECT_EQ(c[0].arg(4), 246u);
  EXPECT_EQ(c[0].arg(5), 127u);
  EXPECT_EQ(c[0].arg(6), 64u);
  EXPECT_EQ(c[1].arg(3), 2u);
  EXPECT_EQ(c[1].arg(4), kItem + 0x4C);
  // The attribute at +0x0C, here 11, is skipped: it is the bursting weight and belongs to the
  // opening draw alone. The fourth number handed on is the 13 from +0x10, which the release uses
  // as the bound of its first draw.
  EXPECT_EQ((std::vector<u32>{c[2].arg(3), c[2].arg(4), c[2].arg(5), c[2].arg(6), c[2].arg(7)}),
            (std::vector<u32>{kGObj, 3, 5, 7, 13}));
  EXPECT_EQ(c[3].arg(3), kJoint);
  EXPECT_EQ(c[3].arg(4), 0x10u);
  EXPECT_EQ(c[4].arg(3), kGObj);
  EXPECT_EQ(c[5].arg(3), kGObj);
  EXPECT_EQ(c[6].arg(4), 7u);
  EXPECT_EQ(c[6].arg(5), 2u);
  EXPECT_EQ(get_f32(f, kItem + 0x40), 0.0f);
  EXPECT_EQ(get_f32(f, kItem + 0x44), 0.0f);
  EXPECT_EQ(get_f32(f, kItem + 0x48), 4.0f);
  // From 0x41 to 0x61: bit 0x20 is set and the bits already there survive. Starting from 0 would
  // not reveal a store that overwrites the whole byte.
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCF), 0x61u);
  EXPECT_EQ(get_u32(f, kItem + 0xDD4), 1u);
  // The broken state's countdown starts from this word; its animation callback lowers it by one
  // per call, so 40 lasts until the fortieth call.
  EXPECT_EQ(get_u32(f, kItem + 0xDD8), 40u);
  // The z velocity must not be stored at all, which its unchanged value of 4.0 could not prove by
  // itself. The log also fixes the order, x before y.
  EXPECT_EQ(stores_into(log, kItem + 0x40, 12), (std::vector<u32>{0, 4}));
}

TEST_F(BoxBreaking, BurstRunsTheItemCoreBurstAndHandsItsPositionOn) {
  std::vector<u32> plan(std::begin(kBurstCalls), std::end(kBurstCalls));
  plan.insert(plan.end(), {kBurstAfterStores, kEngineRecord, kEnterState});
  std::vector<u32> vel_at_record;
  std::vector<f32> pos;
  for (const u32 a : kBurstCalls) f.stub(a);
  // Samples memory in the middle of the run. Checking the same words afterwards would pass even if
  // the stores came after this call.
  f.stub(kBurstAfterStores, [&](rt::Cpu& c) { vel_at_record = {rt::read32(c, kItem + 0x40), rt::read32(c, kItem + 0xDD8)}; });
  // The record's first argument points into the burst's stack frame, so the position has to be
  // read while that frame is still live.
  f.stub(kEngineRecord, [&](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) pos.push_back(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + 4 * i)));
  });
  // Writes each branch by hand because the list is put together at run time. The order of the plan
  // is both the order of the planted sites and the order of calls expected later.
  u32 at = kBurst;
  for (const u32 a : plan) {
    f.set_u32(at, bl_word(at, a));
    at += 4;
  }
  put_f32(f, kItem + 0x40, 2.0f);
  put_f32(f, kItem + 0x44, 3.0f);
  put_f32(f, kItem + 0x4C, -7.5f);
  put_f32(f, kItem + 0x50, 8.25f);
  put_f32(f, kItem + 0x54, 0.5f);
  f.set_u8(kItem + 0xDCF, 0x01);
  run(f, kBurst, kGObj);
  ASSERT_EQ(call_targets(f), plan);
  // Covers the six calls before the stores and the one right after them. The record at index 7
  // takes a position instead of the object.
  for (u32 i = 0; i < 7; ++i) EXPECT_EQ(f.calls()[i].arg(3), kGObj) << i;
  const testing::StubCall& rec = f.calls()[7];
  EXPECT_EQ(rec.arg(3), kStackTop - 40 + 0x10);
  EXPECT_EQ(rec.arg(4), 120u);
  EXPECT_EQ(rec.farg(1), 1.0);
  // Bit patterns pin the exact single-precision constants, which are widened to double as they
  // would be in a floating-point register; a decimal literal close to them could hide a last-bit
  // difference.
  EXPECT_EQ(rec.farg(2), f64(std::bit_cast<f32>(0x3CA3D70Au)));
  EXPECT_EQ(rec.farg(3), f64(std::bit_cast<f32>(0x3F860A92u)));
  EXPECT_EQ(pos, (std::vector<f32>{-7.5f, 8.25f, 0.5f}));
  EXPECT_EQ(vel_at_record, (std::vector<u32>{0u, 40u}));
  EXPECT_EQ(f.calls()[8].arg(4), 6u);
  EXPECT_EQ(f.calls()[8].arg(5), 2u);
  EXPECT_EQ(get_f32(f, kItem + 0x44), 0.0f);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCF), 0x21u);
  EXPECT_EQ(get_u32(f, kItem + 0xDD4), 1u);
}

// The break step of the four hit callbacks: the break effect at the position
// with no floating-point arguments, the draw with the four opening weights,
// then open or burst; a broken box does nothing.
TEST_F(BoxBreaking, HitCallbacksBreakAnIntactBox) {
  f.stub(kEffect);
  f.stub(kOpen);
  f.stub(kBurst);
  u32 opens = 0;
  f.stub(kDraw, [&](rt::Cpu& c) { c.regs.gpr[3] = opens; });
  for (const u32 cb : kHitCallbacks) {
    plant(f, cb, {kEffect, kDraw, kOpen, kBurst});
    // Any nonzero word counts as broken, and any nonzero answer of the draw opens the box. The
    // value 0x80000000 catches a signed greater-than-zero test, and 2 catches a comparison with
    // exactly 1.
    for (const u32 broken : {0u, 1u, 0x80000000u})
      for (const u32 o : {0u, 1u, 2u, 0x80000000u}) {
        SCOPED_TRACE(::testing::Message() << std::hex << cb << " broken " << broken << " opens " << o);
        f.clear_calls();
        opens = o;
        f.set_u32(kItem + 0xDD4, broken);
        // Presets the condition bit that PowerPC callers of variadic functions use to announce
        // floating-point arguments. The callback has to clear it before the effect call; without
        // the preset a missing clear would go unnoticed.
        f.cpu().regs.cr = 0x02000000;
        EXPECT_EQ(run(f, cb, kGObj), 0u);
        if (broken) {
          EXPECT_TRUE(f.calls().empty());
          continue;
        }
        ASSERT_EQ(call_targets(f), (std::vector<u32>{kEffect, kDraw, o ? kOpen : kBurst}));
        const auto& c = f.calls();
        EXPECT_EQ(c[0].arg(3), 1063u);
        EXPECT_EQ(c[0].arg(4), kGObj);
        EXPECT_EQ(c[0].arg(5), kItem + 0x4C);
        EXPECT_FALSE(c[0].float_args());
        EXPECT_EQ((std::vector<u32>{c[1].arg(3), c[1].arg(4), c[1].arg(5), c[1].arg(6), c[1].arg(7)}),
                  (std::vector<u32>{kGObj, 3, 5, 7, 11}));
        EXPECT_EQ(c[2].arg(3), kGObj);
      }
  }
}

// The thrown collision breaks on the floor (first break site) and on a wall
// (second); the ceiling only stops upward movement.
TEST_F(BoxBreaking, ThrownBoxBreaksOnFloorAndWallAndStopsAtTheCeiling) {
  // The list holds the break step twice. The floor's effect call is at index 1 and returns to
  // offset 8, the wall's is at index 7 and returns to offset 32, so the return address tells which
  // contact broke the box.
  plant(f, kThrownColl,
        {kAirStepTouch, kEffect, kDraw, kOpen, kBurst, kCeiling, kWall, kEffect, kDraw, kOpen, kBurst});
  f.stub(kEffect);
  f.stub(kOpen);
  f.stub(kBurst);
  answer(f, kDraw, 1);
  u32 floor = 0, ceiling = 0, wall = 0;
  f.stub(kAirStepTouch, [&](rt::Cpu& c) { c.regs.gpr[3] = floor; });
  f.stub(kCeiling, [&](rt::Cpu& c) { c.regs.gpr[3] = ceiling; });
  f.stub(kWall, [&](rt::Cpu& c) { c.regs.gpr[3] = wall; });
  struct Case {
    const char* name;
    u32 floor, ceiling, wall;
    f32 vy, vy_after;
    u32 break_site;  // 0 none, 1 floor, 2 wall
  };
  // The checks run in the order floor, ceiling, wall, and the first contact ends the sequence: a
  // ceiling hit hides the wall even when the box moves down and nothing is stopped. The vertical
  // speed stays at 2.0 in the breaking rows because open is stubbed here; the real one would clear
  // it.
  const Case cases[] = {
      {"floor", 1, 1, 1, 2.0f, 2.0f, 1},
      {"ceiling moving up", 0, 1, 1, 2.0f, 0.0f, 0},
      {"ceiling moving down", 0, 1, 1, -2.0f, -2.0f, 0},
      {"ceiling at 0.0", 0, 1, 0, 0.0f, 0.0f, 0},
      {"wall", 0, 0, 1, 2.0f, 2.0f, 2},
      {"free flight", 0, 0, 0, 2.0f, 2.0f, 0},
      {"floor, the sign bit", 0x80000000, 1, 1, 2.0f, 2.0f, 1},
      {"ceiling 2, moving up", 0, 2, 1, 2.0f, 0.0f, 0},
      {"wall, the sign bit", 0, 0, 0x80000000, 2.0f, 2.0f, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.clear_calls();
    floor = k.floor;
    ceiling = k.ceiling;
    wall = k.wall;
    put_f32(f, kItem + 0x44, k.vy);
    f.set_u32(kItem + 0xDD4, 0);
    EXPECT_EQ(run(f, kThrownColl, kGObj), 0u);
    EXPECT_EQ(get_f32(f, kItem + 0x44), k.vy_after);
    const auto effects = f.calls_to(kEffect);
    ASSERT_EQ(effects.size(), k.break_site ? 1u : 0u);
    if (k.break_site) {
      EXPECT_EQ(effects[0].lr, kThrownColl + (k.break_site == 1 ? 8u : 32u));
      EXPECT_EQ(f.calls_to(kDraw)[0].lr, kThrownColl + (k.break_site == 1 ? 12u : 36u));
      EXPECT_EQ(f.calls_to(kOpen)[0].lr, kThrownColl + (k.break_site == 1 ? 16u : 40u));
    }
    EXPECT_EQ(f.calls_to(kCeiling).size(), k.floor ? 0u : 1u);
    EXPECT_EQ(f.calls_to(kWall).size(), (k.floor || k.ceiling) ? 0u : 1u);
  }
  // A draw without contents bursts the box: from the floor's site or the wall's.
  answer(f, kDraw, 0);
  // The burst calls are at indexes 4 and 10 of the planted list, which gives return offsets 20 and
  // 44. The wall answers 1 in both rounds, but the floor round never asks it.
  for (const auto& [on_floor, at] : {std::pair{1u, 20u}, std::pair{0u, 44u}}) {
    SCOPED_TRACE(on_floor);
    f.clear_calls();
    floor = on_floor;
    ceiling = 0;
    wall = 1;
    put_f32(f, kItem + 0x44, 2.0f);
    f.set_u32(kItem + 0xDD4, 0);
    EXPECT_EQ(run(f, kThrownColl, kGObj), 0u);
    EXPECT_TRUE(f.calls_to(kOpen).empty());
    ASSERT_EQ(f.calls_to(kBurst).size(), 1u);
    EXPECT_EQ(f.calls_to(kBurst)[0].lr, kThrownColl + at);
  }
}

// The dropped collision: a landing faster than attribute +0x1C breaks the
// box; exactly that speed, -0.0 or an unordered speed comes to rest.
TEST_F(BoxBreaking, DroppedBoxBreaksOnlyOnAHardLanding) {
  plant(f, kDroppedColl,
        {kAirStepTouch, kEffect, kDraw, kOpen, kBurst, kSetGround, kSetOnFloor, kEnterState});
  f.stub(kEffect);
  f.stub(kOpen);
  f.stub(kBurst);
  answer(f, kDraw, 0);
  u32 touched = 0;
  f.stub(kAirStepTouch, [&](rt::Cpu& c) { c.regs.gpr[3] = touched; });
  put_f32(f, kAttrs + 0x1C, 3.0f);
  const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* name;
    u32 touched;
    f32 vy;
    int outcome;  // 0 nothing, 1 break, 2 rest
  };
  // The limit 3.0 is compared with the speed's magnitude, so 3.5 upward breaks as well. The value
  // -3.0000002f is the next single-precision number beyond -3.0, which makes the compare strict to
  // the last bit. An unordered compare counts as not faster, so it comes to rest.
  const Case cases[] = {
      {"in the air", 0, -9.0f, 0},
      {"hard landing", 1, -3.0000002f, 1},
      {"upward hard", 1, 3.5f, 1},
      {"exactly the limit", 1, -3.0f, 2},
      {"soft", 1, -1.0f, 2},
      {"-0.0", 1, -0.0f, 2},
      {"unordered", 1, kNaN, 2},
      {"hard landing, touch 2", 2, -3.5f, 1},
      {"soft, the sign bit", 0x80000000, -1.0f, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    f.clear_calls();
    touched = k.touched;
    put_f32(f, kItem + 0x40, 1.25f);
    put_f32(f, kItem + 0x44, k.vy);
    put_f32(f, kItem + 0x48, 1.75f);
    const mem::WriteLog log = f.call((f.cpu().regs.gpr[3] = kGObj, kDroppedColl));
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    std::vector<u32> want{kAirStepTouch};
    if (k.outcome == 1) want.insert(want.end(), {kEffect, kDraw, kBurst});
    if (k.outcome == 2) want.insert(want.end(), {kSetGround, kSetOnFloor, kEnterState});
    ASSERT_EQ(call_targets(f), want);
    // The z velocity still holding 1.75 shows that the zeroing of the resting path did not run for
    // a break or for a box in the air.
    if (k.outcome != 2) {
      EXPECT_EQ(get_f32(f, kItem + 0x48), 1.75f);
      continue;
    }
    // The ground call takes the item record while the floor-flag call takes the object; swapping
    // the two pointers would still give the right call list.
    EXPECT_EQ(f.calls()[1].arg(3), kItem);
    EXPECT_EQ(f.calls()[2].arg(3), kGObj);
    EXPECT_EQ(f.calls()[3].arg(4), 0u);
    EXPECT_EQ(f.calls()[3].arg(5), 2u);
    EXPECT_EQ(stores_into(log, kItem + 0x40, 12), (std::vector<u32>{8, 4, 0}));
    EXPECT_EQ(get_f32(f, kItem + 0x40), 0.0f);
    EXPECT_EQ(get_f32(f, kItem + 0x44), 0.0f);
    EXPECT_EQ(get_f32(f, kItem + 0x48), 0.0f);
  }
}

TEST_F(BoxBreaking, EndStatesCountDown) {
  // Resting: the warning effect on every frame the lifetime is at most 1.0.
  plant(f, kRestAnim, {kItemEffect});
  const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  // Both sides of the limit: 1.0 warns, the next representable number above it does not, and
  // neither does an unordered lifetime. Zero and negative lifetimes keep warning.
  for (const f32 life : {1.0f, 1.0000001f, 0.0f, -3.0f, 250.0f, kNaN}) {
    SCOPED_TRACE(life);
    f.clear_calls();
    put_f32(f, kItem + 0xD44, life);
    EXPECT_EQ(run(f, kRestAnim, kGObj), 0u);
    const bool warns = life <= 1.0f;
    ASSERT_EQ(f.calls().size(), warns ? 1u : 0u);
    if (warns) {
      EXPECT_EQ(f.calls()[0].arg(3), kGObj);
      EXPECT_EQ(f.calls()[0].arg(4), 1057u);
    }
  }
  // Bursting: the item core's countdown decides.
  plant(f, kBurstingAnim, {kLifetime});
  for (const u32 ends : {0u, 1u}) {
    answer(f, kLifetime, ends);
    EXPECT_EQ(run(f, kBurstingAnim, kGObj), ends);
  }
  // Broken: the vanish timer, stored, then read again.
  struct Timer {
    i32 before, after;
    u32 ends;
  };
  // The callback ends the state when the lowered value is at most 0. The last row tells this apart
  // from testing the old value: 0x80000000 wraps to 0x7FFFFFFF, which is positive, so the state
  // goes on although the old value was negative.
  for (const Timer t : {Timer{40, 39, 0}, Timer{2, 1, 0}, Timer{1, 0, 1}, Timer{0, -1, 1},
                        Timer{i32(0x80000000), 0x7FFFFFFF, 0}}) {
    SCOPED_TRACE(t.before);
    f.set_u32(kItem + 0xDD8, u32(t.before));
    EXPECT_EQ(run(f, kBrokenAnim, kGObj), t.ends);
    EXPECT_EQ(get_u32(f, kItem + 0xDD8), u32(t.after));
  }
}

}  // namespace
}  // namespace item_box_breaking_test
}  // namespace korv::game::item_box_fixture
