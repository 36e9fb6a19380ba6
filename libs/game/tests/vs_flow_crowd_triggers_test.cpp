// The crowd's triggers on the port fixture: reaction levels at their
// thresholds, the side-bound and height tests with single-precision sums,
// the launch credit with its counter and stores, and the state's set-up.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::vs_flow_crowd_triggers {
namespace {

namespace at {
// Calls the guest addresses of the crowd functions one at a time with their callees stubbed, and
// checks answers, recorded calls and stores into the crowd record. The fixture points the two
// global pointers at a configuration block and at the record, and each test then sets only the
// fields its function reads. Stores are compared as an ordered list, so a changed order fails even
// when the final memory is the same. The launch credit test ties the rest together: the level
// thresholds, the stored credit and the counter decide which stub is reached.
constexpr u32 ftLib_FindBySpawnNum = 0x8008741C;
constexpr u32 ftLib_GetCrowdKnockback = 0x80087454;
constexpr u32 sfx_setupCrowdSFX = 0x80321900;
constexpr u32 sfx_initCrowdSFX = 0x80321950;
constexpr u32 fn_803219AC = 0x803219AC;
constexpr u32 un_80321C70 = 0x80321C70;
constexpr u32 un_80321CA4 = 0x80321CA4;
constexpr u32 un_80321D30 = 0x80321D30;
constexpr u32 un_8032201C = 0x8032201C;
constexpr u32 un_80322258 = 0x80322258;
constexpr u32 un_80322298 = 0x80322298;
constexpr u32 un_803222EC = 0x803222EC;
constexpr u32 un_80322314 = 0x80322314;
constexpr u32 un_8032233C = 0x8032233C;
constexpr u32 un_803224DC = 0x803224DC;
constexpr u32 un_80322598 = 0x80322598;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
}  // namespace at

constexpr u32 kCrowd = 0x804A2F08, kCrowdPtr = 0x804D7050, kConfigPtr = 0x804D6500;
constexpr u32 kConfig = 0x80521000;
constexpr u32 kBottom = 0x8045887C, kLeft = 0x80458880, kRight = 0x80458884;
constexpr f64 kNaN = std::numeric_limits<f64>::quiet_NaN();

// Shared set-up: launch thresholds 10, 20 and 30, and stubs whose answers can be traced back to
// their arguments. Tests change the configuration and the knockback map before the call, since the
// stubs read the map while it runs.
struct CrowdTriggers : ::testing::Test {
  testing::PortFixture f;
  std::map<u32, f64> knockback;  // by fighter object
  void SetUp() override {
    f.register_unit("vantor/sfx/crowdsfx_1");
    f.register_unit("vantor/sfx/sfx_unk");
    // call sites in guest order
    plant_calls(f, at::sfx_setupCrowdSFX, {at::GObj_Create, at::TUL_GObj_SetupProc, at::sfx_initCrowdSFX});
    // Repeated callees stay listed once for each site, because position decides the return
    // address: entry i returns at offset 4 * (i + 1). The credit test relies on this when it
    // expects 4, 8, 12 and 20.
    plant_calls(f, at::un_8032233C,
                {at::ftLib_FindBySpawnNum, at::ftLib_FindBySpawnNum, at::ftLib_GetCrowdKnockback, at::un_80322298,
                 at::ftLib_GetCrowdKnockback, at::un_80321D30, at::un_80321D30, at::un_80321CA4, at::un_80321CA4,
                 at::un_80321C70, at::un_80321CA4, at::un_80321C70});
    plant_calls(f, at::un_803224DC, {at::un_80322298, at::un_8032201C});
    plant_calls(f, at::un_80322598, {at::un_8032201C});
    f.set_u32(kConfigPtr, kConfig);
    f.set_u32(kCrowdPtr, kCrowd);
    cfg_f32(0x00, 10.0f);
    cfg_f32(0x04, 20.0f);
    cfg_f32(0x08, 30.0f);
    // Spawn number n becomes object 0x80600000 + n, while 0 stays 0 and stands for a fighter that
    // is not found.
    f.stub(at::ftLib_FindBySpawnNum, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] ? 0x80600000 + c.regs.gpr[3] : 0; });
    // An object missing from the map reads as knockback 0.0, because the map's index operator
    // inserts a zero.
    f.stub(at::ftLib_GetCrowdKnockback, [this](rt::Cpu& c) { c.regs.fpr[1] = {knockback[c.regs.gpr[3]], 0.0}; });
    f.stub(at::un_80321D30);
    f.stub(at::un_80321CA4);
    f.stub(at::un_80321C70);
    // 0x55 is a marker: a caller that answers 0x55 has passed on this result, while 0 means that
    // the reaction was not asked.
    f.stub(at::un_8032201C, [](rt::Cpu& c) { c.regs.gpr[3] = 0x55; });
  }
  void cfg_f32(u32 off, f32 v) { f.set_f32(kConfig + off, v); }
  // The stores of one call into the crowd record, "offset=word".
  static std::vector<std::string> crowd_stores(const mem::WriteLog& log) {
    std::vector<std::string> out;
    for (const mem::WriteLogEntry& e : log) {
      // Keeps only the record's 48 bytes, offsets 0x00 to 0x2F, so stores elsewhere, such as to a
      // stack frame, do not disturb the comparison. The log's order is kept.
      if (e.addr < kCrowd || e.addr >= kCrowd + 48) continue;
      std::string bytes;
      for (const u8 b : e.data) bytes += fmt::format("{:02X}", b);
      out.push_back(fmt::format("{:02X}={}", e.addr - kCrowd, bytes));
    }
    return out;
  }
  // Fills r3 and the first halves of f1 and f2, then returns r3 as the call left it. A function
  // that answers in f1 is read from the registers afterwards.
  u32 call_r3(u32 addr, f64 f1, f64 f2 = 0.0, u32 r3 = 0) {
    auto& r = f.cpu().regs;
    r.gpr[3] = r3;
    r.fpr[1].ps0 = f1;
    r.fpr[2].ps0 = f2;
    f.call(addr);
    return r.gpr[3];
  }
};

TEST_F(CrowdTriggers, LaunchLevelsAtTheirThresholds) {
  // Each threshold belongs to the level it opens: 19.999 is still 1 and 20.0 is already 2. NaN
  // compares false with every threshold and so gives 0.
  const std::pair<f64, u32> cases[] = {{9.999, 0}, {10.0, 1}, {19.999, 1}, {20.0, 2}, {29.9, 2},
                                       {30.0, 3}, {1e30, 3}, {kNaN, 0},  {-1e30, 0}};
  for (auto [k, level] : cases) {
    SCOPED_TRACE(k);
    EXPECT_EQ(call_r3(at::un_80322298, k), level);
  }
}

TEST_F(CrowdTriggers, SideBoundsUseSingleSums) {
  f.set_f32(kLeft, 1.0f);
  f.set_f32(kRight, 100.0f);
  cfg_f32(0x2C, std::ldexp(1.0f, -25));  // lost in a single-precision sum with 1.0
  // Singles next to 1.0 are 2^-23 apart, so 1.0f + 2^-25 rounds back to 1.0f. The first input, 1 +
  // 2^-26, lies below the unrounded sum and would answer 1 if the sum were kept in double
  // precision.
  const std::pair<f64, u32> cases[] = {
      {1.0 + std::ldexp(1.0, -26), 0},  // not below 1.0f + m rounded to single
      {0.999, 1},
      {1.0, 0},
      {50.0, 0},
      {100.0, 0},
      {100.001, 1},
      {kNaN, 0},
  };
  for (auto [x, want] : cases) {
    SCOPED_TRACE(x);
    EXPECT_EQ(call_r3(at::un_80322258, x), want);
  }
  // A margin that survives rounding moves the edges to 1 + 5 = 6 and 100 - 5 = 95, so 5.99 and
  // 95.01 count and 94.5 does not.
  cfg_f32(0x2C, 5.0f);
  EXPECT_EQ(call_r3(at::un_80322258, 5.99), 1u);
  EXPECT_EQ(call_r3(at::un_80322258, 94.5), 0u);
  EXPECT_EQ(call_r3(at::un_80322258, 95.01), 1u);
}

TEST_F(CrowdTriggers, ScaleOnlyInsideTheOpenInterval) {
  cfg_f32(0x0C, 1.0f);
  cfg_f32(0x10, 2.0f);
  cfg_f32(0x14, 0.25f);
  // Pairs of the second argument and the expected f1. Only strictly between 1.0 and 2.0 is 1.5
  // multiplied by 0.25 to give 0.375; both ends and NaN leave it as it was.
  const std::pair<f64, f64> cases[] = {{1.0, 1.5}, {2.0, 1.5}, {1.5, 0.375}, {1.999, 0.375}, {kNaN, 1.5}};
  for (auto [b, want] : cases) {
    SCOPED_TRACE(b);
    call_r3(at::un_803222EC, 1.5, b);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, want);
  }
  // the product is rounded to single
  call_r3(at::un_803222EC, 0.1, 1.5);
  EXPECT_EQ(f.cpu().regs.fpr[1].ps0, f64(f32(0.1 * 0.25)));
}

TEST_F(CrowdTriggers, CounterBoundSetsBothFlagsInOrder) {
  struct Case {
    u32 counter, bound;
    bool set;
  };
  // The comparison is signed and strict: 0xFFFFFFFF is -1 and below 0, 0x80000000 is the lowest
  // value and below 1, but 5 is not below 5.
  for (Case c : {Case{0xFFFFFFFF, 0, true}, Case{5, 5, false}, Case{0x80000000, 1, true}, Case{6, 5, false}}) {
    SCOPED_TRACE(c.counter);
    f.set_u32(kCrowd + 0x18, c.counter);
    f.set_u32(kConfig + 0x28, c.bound);
    f.set_u32(kCrowd + 0x1C, 7);
    f.set_u32(kCrowd + 0x20, 7);
    auto stores = crowd_stores(f.call(at::un_80322314));
    if (c.set) {
      EXPECT_EQ(stores, (std::vector<std::string>{"1C=00000001", "20=00000001"}));
    } else {
      EXPECT_TRUE(stores.empty());
    }
  }
}

// One row of the launch credit table. The fields up to last_b are the fighters and the record
// before the call; d30, ca4 and c70 are the calls expected from it.
struct Credit {
  const char* what;
  f64 k_b;           // knockback of the launched fighter B
  f64 k_a;           // knockback of A
  u32 a;             // 0: not found
  u32 last_a;        // crowd +0x00
  u32 counter;       // crowd +0x04
  f32 last_k;        // crowd +0x08
  u32 last_b;        // crowd +0x0C
  f64 d30;           // f1 of un_80321D30, or -1 for no call
  // First arguments of the expected calls to un_80321CA4, in call order.
  std::vector<u32> ca4;
  u32 c70;           // calls
};

TEST_F(CrowdTriggers, LaunchCreditChoosesTheReaction) {
  cfg_f32(0x18, 60.0f);
  constexpr u32 B = 6;
  // A's own knockback of 3.0 is enough for un_80321D30, 2.9 is not. Below that, the same credit
  // with a counter under 60 passes on the larger of the stored and new knockback, so 25.0 wins
  // over 15.0. The counter is signed, which makes 0xFFFFFFFF count as -1. Otherwise the level
  // picks the number: 1 gives 326, 2 gives 325 and 3 gives 324.
  const Credit cases[] = {
      {"A still launching hard", 15.0, 3.0, 2, 0, 0, 0, 0, 15.0, {}, 0},
      {"same credit, larger stored", 15.0, 1.0, 2, 2, 59, 25.0f, 0, 25.0, {}, 0},
      {"same credit, larger new", 15.5, 1.0, 2, 2, 0xFFFFFFFF, 5.0f, 0, 15.5, {}, 0},
      {"same credit, counter at the bound", 15.0, 1.0, 2, 2, 60, 25.0f, 0, -1, {326}, 0},
      {"same credit, counter as set up", 15.0, 1.0, 2, 2, 0x10000, 25.0f, 0, -1, {326}, 0},
      {"another credit, level 2, same B", 25.0, 2.9, 2, 3, 0, 0, B, -1, {325}, 1},
      {"another credit, level 2", 25.0, 2.9, 2, 3, 0, 0, 9, -1, {325}, 0},
      {"A not found, level 3", 35.0, 9.0, 0, 3, 0, 0, 9, -1, {324}, 1},
  };
  for (const Credit& c : cases) {
    SCOPED_TRACE(c.what);
    f.clear_calls();
    // When A is not found its entry sits under 0x80600000, an object the function must never ask
    // about; the call order below confirms that.
    knockback = {{0x80600000 + B, c.k_b}, {0x80600000 + c.a, c.k_a}};
    f.set_u32(kCrowd + 0x00, c.last_a);
    f.set_u32(kCrowd + 0x04, c.counter);
    f.set_f32(kCrowd + 0x08, c.last_k);
    f.set_u32(kCrowd + 0x0C, c.last_b);
    auto& r = f.cpu().regs;
    r.gpr[3] = c.a;
    r.gpr[4] = B;
    auto stores = crowd_stores(f.call(at::un_8032233C));
    // the searches A then B, the knockbacks B then A, each from its own site
    std::vector<std::pair<u32, u32>> order;
    for (const auto& call : f.calls())
      if (call.target == at::ftLib_FindBySpawnNum || call.target == at::ftLib_GetCrowdKnockback)
        order.push_back({call.arg(3), call.lr - at::un_8032233C});
    std::vector<std::pair<u32, u32>> want_order = {{c.a, 4}, {B, 8}, {0x80600000 + B, 12}};
    // A missing A is still searched for, but its knockback is not requested, so the fourth call
    // drops out.
    if (c.a) want_order.push_back({0x80600000 + c.a, 20});
    EXPECT_EQ(order, want_order);
    auto d30 = f.calls_to(at::un_80321D30);
    if (c.d30 < 0) {
      EXPECT_TRUE(d30.empty());
    } else {
      ASSERT_EQ(d30.size(), 1u);
      EXPECT_EQ(d30[0].arg(3), c.a);
      EXPECT_EQ(d30[0].farg(1), c.d30);
    }
    std::vector<u32> ca4;
    for (const auto& call : f.calls_to(at::un_80321CA4)) ca4.push_back(call.arg(3));
    EXPECT_EQ(ca4, c.ca4);
    EXPECT_EQ(f.calls_to(at::un_80321C70).size(), c.c70);
    // The record is updated in the same way on each path: counter to zero, then the new credit,
    // then the knockback. The value stored is B's new one even where the larger old one was passed
    // on, so the second row stores 15.0 after passing 25.0. Offset 0x0C is not written here.
    EXPECT_EQ(stores, (std::vector<std::string>{"04=00000000", fmt::format("00={:08X}", c.a),
                                                fmt::format("08={:08X}", std::bit_cast<u32>(f32(c.k_b)))}));
  }
}

// 9.5 is under the first threshold of 10, so the function stops after asking for B's knockback.
// The single recorded knockback call shows that A's is never reached.
TEST_F(CrowdTriggers, LaunchBelowTheFirstLevelStoresNothing) {
  knockback = {{0x80600006, 9.5}, {0x80600002, 5.0}};
  f.cpu().regs.gpr[3] = 2;
  f.cpu().regs.gpr[4] = 6;
  EXPECT_TRUE(crowd_stores(f.call(at::un_8032233C)).empty());
  EXPECT_TRUE(f.calls_to(at::un_80321D30).empty());
  EXPECT_TRUE(f.calls_to(at::un_80321CA4).empty());
  EXPECT_EQ(f.calls_to(at::ftLib_GetCrowdKnockback).size(), 1u);
}

TEST_F(CrowdTriggers, NearTheBoundsPassesTheLevelOn) {
  f.set_f32(kLeft, -100.0f);
  f.set_f32(kRight, 100.0f);
  cfg_f32(0x2C, 10.0f);
  struct Case {
    f64 x, k;
    u32 result;
    i32 level;  // -1: no call
  };
  // The margin of 10 puts the edges at -90 and 90. Level 0 is still passed on, as the second row
  // shows, so only the position decides whether the reaction is called; NaN is near neither edge.
  const Case cases[] = {{-95.0, 25.0, 0x55, 2}, {95.0, 5.0, 0x55, 0}, {0.0, 35.0, 0, -1}, {kNaN, 35.0, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    f.clear_calls();
    EXPECT_EQ(call_r3(at::un_803224DC, c.x, c.k, 0x1234), c.result);
    auto calls = f.calls_to(at::un_8032201C);
    if (c.level < 0) {
      EXPECT_TRUE(calls.empty());
    } else {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].arg(3), 0x1234u);
      EXPECT_EQ(calls[0].arg(4), u32(c.level));
    }
  }
}

TEST_F(CrowdTriggers, FallHeightLevelsFromTheStageBottom) {
  f.set_f32(kBottom, -50.0f);
  cfg_f32(0x30, -10.0f);   // level 3 above -60
  cfg_f32(0x34, -30.0f);   // level 2 above -80
  cfg_f32(0x38, -100.0f);  // nothing below -150
  // Only heights from below the bottom, -50, down to and including -150 react. The level sums are
  // strict, so -60 itself falls to level 2 and -80 to level 1. NaN fails every comparison, is not
  // rejected by either limit and ends at level 1.
  const std::pair<f64, i32> cases[] = {{-50.0, -1},  {-49.0, -1},   {-55.0, 3},   {-60.0, 2},   {-79.0, 2},
                                       {-80.0, 1},   {-150.0, 1},   {-150.5, -1}, {kNaN, 1}};
  for (auto [y, level] : cases) {
    SCOPED_TRACE(y);
    f.clear_calls();
    const u32 got = call_r3(at::un_80322598, y, 0.0, 0x77);
    auto calls = f.calls_to(at::un_8032201C);
    if (level < 0) {
      EXPECT_EQ(got, 0u);
      EXPECT_TRUE(calls.empty());
    } else {
      EXPECT_EQ(got, 0x55u);
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].arg(3), 0x77u);
      EXPECT_EQ(calls[0].arg(4), u32(level));
    }
  }
}

TEST_F(CrowdTriggers, SetUpCreatesTheProcessAndResetsTheStateInOrder) {
  f.stub(at::GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80700000; });
  f.stub(at::TUL_GObj_SetupProc);
  // Cleared first, so the later read of the pointer proves that the set-up stored it.
  f.set_u32(kCrowdPtr, 0);
  f.set_u32(kConfig + 0x20, 0x11223344);
  f.set_u32(kConfig + 0x28, 0xFFFFFFF0);
  f.set_bytes(kCrowd, std::vector<u8>(48, 0xAA));
  auto stores = crowd_stores(f.call(at::sfx_setupCrowdSFX));
  // The order is part of the expectation, including 0x2C before 0x28. Offsets 0x10 and 0x18 are
  // copies of configuration words 0x20 and 0x28. Since 0x18 starts equal to the bound that
  // un_80322314 compares it with, that strict test does not fire straight after set-up. The
  // counter's 0x10000 is above the credit test's bound of 60, so no old credit counts at first.
  EXPECT_EQ(stores, (std::vector<std::string>{"00=00000000", "04=00010000", "08=00000000", "0C=00000000",
                                              "10=11223344", "14=00083D60", "18=FFFFFFF0", "1C=00000000",
                                              "20=00000000", "24=00000000", "2C=FFFFFFFF", "28=FFFFFFFF"}));
  EXPECT_EQ(rt::read32(f.cpu(), kCrowdPtr), kCrowd);
  auto create = f.calls_to(at::GObj_Create);
  ASSERT_EQ(create.size(), 1u);
  EXPECT_EQ(create[0].arg(3), 22u);
  EXPECT_EQ(create[0].arg(4), 23u);
  EXPECT_EQ(create[0].arg(5), 0u);
  auto proc = f.calls_to(at::TUL_GObj_SetupProc);
  ASSERT_EQ(proc.size(), 1u);
  // The object returned by the creation stub must be handed on. The process function is only
  // registered by address and does not run in this test.
  EXPECT_EQ(proc[0].arg(3), 0x80700000u);
  EXPECT_EQ(proc[0].arg(4), at::fn_803219AC);
  EXPECT_EQ(proc[0].arg(5), 19u);
}

}  // namespace
}  // namespace korv::game::vs_flow_crowd_triggers
