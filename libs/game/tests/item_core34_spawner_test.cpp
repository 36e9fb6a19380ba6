// The random item spawner's set-up on the port fixture: the rules that stop
// it, the item switches, the tables built from the stage's weights (the drop
// table only when it has weight), the process and the first interval with
// its stage factor (saturated or NaN conversions included), each call from
// its own site.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "item_fp_oracles.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::item_core34_tests {
namespace {

// Runs the guest routine at it_8026D018 with its callees replaced by stubs, then checks what it
// called, what it passed and what it left in memory. Scene plants the call sites, installs the
// stubs and fills in the constants. A test changes Scene's fields, which the stubs read when they
// are called, makes one guest call and inspects the call log and the state at kState. The stubs'
// results steer the routine, so the fields decide how far the set-up gets.
constexpr u32 fn_8026C88C = 0x8026C88C, it_8026D018 = 0x8026D018;
constexpr u32 gm_8016B238 = 0x8016B238, gm_8016AE80 = 0x8016AE80, gm_8016AE94 = 0x8016AE94, gm_8016AEA4 = 0x8016AEA4,
              Ground_801C2AD8 = 0x801C2AD8, Ground_801C2AE8 = 0x801C2AE8, Stage_80225194 = 0x80225194,
              it_8026CA4C = 0x8026CA4C, it_8026CB9C = 0x8026CB9C, shr2u = 0x80322D54, it_8026CD50 = 0x8026CD50,
              it_8026CF04 = 0x8026CF04, GObj_Create = 0x803901F0, TUL_GObj_SetupProc = 0x8038FD54,
              TUL_Randf = 0x80380528;

// The state block starts with the timer word. The first table is at +4, the 64-bit item switches
// are at +0x18 and the drop table is at +0x20, which is 0x804A0E50.
constexpr u32 kState = 0x804A0E30;
constexpr u32 kCommon = 0x80560000;
constexpr u32 kWeights = 0x80570000;

using item_fp::truncated;

// The interval that the timer formula arms.
i32 interval(i32 min, i32 max, f32 draw, f32 factor) {
  // The value is cut to an integer before the factor applies and again after it. With 600, 1200,
  // 0.375 and 0.5 the first step gives 825 and the second cuts 412.5 to 412.
  const i32 t = truncated(std::fmaf(f32(max - min), draw, f32(min)));
  return truncated(f32(t) * factor);
}

class Scene {
 public:
  Scene() {
    f.register_unit("vantor/it/itspawn");
    // The list is both what is planted and the call order expected of a full run. Entry i returns
    // to it_8026D018 + 4 * (i + 1), which tells apart the sites of one callee.
    engine_smoke::plant_bl_calls(
        f, it_8026D018,
        {gm_8016B238, gm_8016AE80,        gm_8016AEA4, Ground_801C2AD8, gm_8016AE80,    gm_8016AE94,    it_8026CA4C,
         it_8026CB9C, Ground_801C2AD8,    gm_8016AE94, shr2u,           it_8026CA4C,    it_8026CD50,    it_8026CF04,
         GObj_Create, TUL_GObj_SetupProc, gm_8016AE80, TUL_Randf,       Stage_80225194, Ground_801C2AE8});
    f.stub(gm_8016B238, [this](rt::Cpu& c) { c.regs.gpr[3] = no_items; });
    f.stub(gm_8016AE80, [this](rt::Cpu& c) { c.regs.gpr[3] = u32(frequency); });
    f.stub(gm_8016AE94, [](rt::Cpu& c) { c.regs.fpr[1] = {1.5, 1.5}; });
    f.stub(gm_8016AEA4, [this](rt::Cpu& c) {
      c.regs.gpr[3] = u32(switches >> 32);
      c.regs.gpr[4] = u32(switches);
    });
    f.stub(Ground_801C2AD8, [](rt::Cpu& c) { c.regs.gpr[3] = kWeights; });
    f.stub(Ground_801C2AE8, [this](rt::Cpu& c) { c.regs.fpr[1] = {f64(factor), f64(factor)}; });
    f.stub(Stage_80225194, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1F; });
    // The set-up learns a table's total from the halfword at +8 of the table, not from a return
    // value, so the stub has to store it there.
    f.stub(it_8026CA4C, [this](rt::Cpu& c) {
      rt::write16(c, c.regs.gpr[3] + 8, u16(c.regs.gpr[3] == kState + 4 ? spawn_total : drop_total));
    });
    f.stub(shr2u, [](rt::Cpu& c) {
      // Bits that leave the high word must enter the low one: 0x0000000100000F0F >> 6 moves bit 32
      // to bit 26 and gives 0x0400003C.
      const u64 v = (u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]) >> c.regs.gpr[5];
      c.regs.gpr[3] = u32(v >> 32);
      c.regs.gpr[4] = u32(v);
    });
    for (const u32 t : {it_8026CB9C, it_8026CD50, it_8026CF04, TUL_GObj_SetupProc}) f.stub(t);
    f.stub(GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80710000; });
    f.stub(TUL_Randf, [this](rt::Cpu& c) { c.regs.fpr[1] = {f64(draw), f64(draw)}; });
    f.set_u32(0x804D6D28, kCommon);
    // Each frequency has a row of 8 bytes, the minimum at +0xFC and the maximum at +0x100. Only
    // row 2, the default frequency, is filled here, so a test that reaches the timer with another
    // frequency must fill that row itself.
    f.set_u32(kCommon + 0xFC + 8 * 2, 600);
    f.set_u32(kCommon + 0x100 + 8 * 2, 1200);
    rt::write64(f.cpu(), 0x804DC698, 0x4330000080000000ull);
  }
  testing::PortFixture f;
  u32 no_items = 0;
  i32 frequency = 2;
  u64 switches = 0x0000000100000F0Full;
  u16 spawn_total = 40, drop_total = 9;
  f32 draw = 0.375f, factor = 0.5f;
};

TEST(ItemCore34Spawner, TheSetUpBuildsTheTablesAndStartsTheProcess) {
  Scene s;
  s.f.set_u32(kState, 0);
  s.f.call(it_8026D018);
  EXPECT_EQ(
      sub27_tests::call_targets(s.f),
      (std::vector<u32>{gm_8016B238,    gm_8016AE80,    gm_8016AEA4,     Ground_801C2AD8,    gm_8016AE80, gm_8016AE94,
                        it_8026CA4C,    it_8026CB9C,    Ground_801C2AD8, gm_8016AE94,        shr2u,       it_8026CA4C,
                        it_8026CD50,    it_8026CF04,    GObj_Create,     TUL_GObj_SetupProc, gm_8016AE80, TUL_Randf,
                        Stage_80225194, Ground_801C2AE8}));
  EXPECT_EQ(rt::read64(s.f.cpu(), kState + 0x18), 0x0000000100000F0Full);
  const auto& calls = s.f.calls();
  const auto expect_total_call = [&](const testing::StubCall& c, u32 table, u64 mask, u32 first) {
    EXPECT_EQ(c.arg(3), table);
    EXPECT_EQ(c.arg(4), kWeights);
    EXPECT_EQ(c.arg(5), u32(mask >> 32));
    EXPECT_EQ(c.arg(6), u32(mask));
    EXPECT_EQ(c.arg(7), first);
    EXPECT_EQ(c.farg(1), 1.5);
  };
  expect_total_call(calls[6], kState + 4, 0x0000000100000F0Full, 0);
  EXPECT_EQ(calls[7].arg(3), kWeights);
  EXPECT_EQ(calls[7].arg(5), 1u);
  EXPECT_EQ(calls[7].arg(6), 0x00000F0Fu);
  // The drop table starts at kind 6, so the mask is shifted down until its bit 0 stands for kind
  // 6. The total and the list builder must both get this shifted mask, 0x0400003C with a high word
  // of 0.
  EXPECT_EQ(calls[10].arg(5), 6u);
  expect_total_call(calls[11], 0x804A0E50, 0x0000000100000F0Full >> 6, 6);
  EXPECT_EQ(calls[12].arg(3), kWeights);
  EXPECT_EQ(calls[12].arg(5), u32((0x0000000100000F0Full >> 6) >> 32));
  EXPECT_EQ(calls[12].arg(6), u32(0x0000000100000F0Full >> 6));
  EXPECT_EQ(calls[14].arg(3), 5u);
  EXPECT_EQ(calls[14].arg(4), 7u);
  EXPECT_EQ(calls[14].arg(5), 0u);
  EXPECT_EQ(calls[15].arg(3), 0x80710000u);
  EXPECT_EQ(calls[15].arg(4), fn_8026C88C);
  EXPECT_EQ(calls[15].arg(5), 0u);
  for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].lr, it_8026D018 + 4 * (i + 1)) << i;
  EXPECT_EQ(i32(rt::read32(s.f.cpu(), kState)), interval(600, 1200, 0.375f, 0.5f));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(s.f, 0x8026D018u, 0x8016AE80u), (std::vector<u32>{8, 20, 68}));
  EXPECT_EQ(testing::return_offsets(s.f, 0x8026D018u, 0x8016AE94u), (std::vector<u32>{24, 40}));
  EXPECT_EQ(testing::return_offsets(s.f, 0x8026D018u, 0x801C2AD8u), (std::vector<u32>{16, 36}));
}

// The two truncations saturate as the guest's conversion does: a NaN and
// anything below -2^31 give 0x80000000, 2^31 and above 0x7FFFFFFF.
TEST(ItemCore34Spawner, TheFirstIntervalSaturatesLikeTheGuestConversion) {
  struct Case {
    const char* what;
    f32 draw, factor;
    u32 timer;
  };
  const f32 nan = std::bit_cast<f32>(0x7FC00123u);
  // A NaN draw becomes -2^31 in the first truncation, and half of that is 0xC0000000. The stage
  // factor enters only at the second truncation, so a NaN there leaves 0x80000000 itself. 825
  // times 1.0e10 is past 2^31 and stops at 0x7FFFFFFF.
  const Case cases[] = {
      {"a NaN draw: -2^31 halved", nan, 0.5f, 0xC0000000},
      {"a NaN stage factor", 0.375f, nan, 0x80000000},
      {"a negative NaN stage factor", 0.375f, std::bit_cast<f32>(0xFFC00001u), 0x80000000},
      {"too long", 0.375f, 1.0e10f, 0x7FFFFFFF},
      {"too far below", 0.375f, -1.0e10f, 0x80000000},
      {"a zero draw", 0.0f, -0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.draw = c.draw;
    s.factor = c.factor;
    s.f.call(it_8026D018);
    EXPECT_EQ(rt::read32(s.f.cpu(), kState), c.timer);
  }
}

TEST(ItemCore34Spawner, TheSetUpStopsEarlyWithoutItems) {
  struct Case {
    const char* what;
    u32 no_items;
    i32 frequency;
    u64 switches;
    u16 spawn_total, drop_total;
    std::vector<u32> targets;
  };
  const std::vector<u32> through_total{gm_8016B238, gm_8016AE80, gm_8016AEA4, Ground_801C2AD8,
                                       gm_8016AE80, gm_8016AE94, it_8026CA4C};
  const std::vector<u32> no_mask{gm_8016B238, gm_8016AE80, gm_8016AEA4, Ground_801C2AD8, gm_8016AE80, gm_8016AE94};
  // Each row gets one step further than the row before: stopped by the item rule, by a negative
  // frequency, by an empty mask and by a zero total. The last mask has only bits 35 and up set, so
  // it is nonzero but selects no kind below 35, and only the total can stop it.
  const Case cases[] = {
      {"no random items", 1, 2, 1, 40, 9, {gm_8016B238}},
      {"items off", 0, -1, 1, 40, 9, {gm_8016B238, gm_8016AE80}},
      {"no switches", 0, 2, 0, 40, 9, no_mask},
      {"a zero total", 0, 2, 0xFFFFFFF800000000ull, 0, 9, through_total},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.no_items = c.no_items;
    s.frequency = c.frequency;
    s.switches = c.switches;
    s.spawn_total = c.spawn_total;
    s.drop_total = c.drop_total;
    // The marker 77 shows that a stopped set-up leaves the timer word alone.
    s.f.set_u32(kState, 77);
    s.f.call(it_8026D018);
    EXPECT_EQ(sub27_tests::call_targets(s.f), c.targets);
    EXPECT_EQ(rt::read32(s.f.cpu(), kState), 77u);
  }
}

TEST(ItemCore34Spawner, AnEmptyDropTableIsNotBuiltButTheOtherTableIs) {
  Scene s;
  // The first total stays at 40, so the set-up goes on, and the zero second total skips only the
  // drop table's list builder.
  s.drop_total = 0;
  s.f.call(it_8026D018);
  const auto targets = sub27_tests::call_targets(s.f);
  EXPECT_EQ(std::count(targets.begin(), targets.end(), it_8026CD50), 0);
  EXPECT_EQ(std::count(targets.begin(), targets.end(), it_8026CF04), 1);
}

}  // namespace
}  // namespace korv::game::item_core34_tests
