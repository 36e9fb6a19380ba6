// The fighter pools, the common data load and the model scale: calls in
// order with their return addresses, the published globals, and the root
// joint's scale with its dirty marking.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "sub24_fighter.h"

namespace korv::game::sub24 {
namespace {

// Runs the start-up routines and the root joint's scale setter by address, then checks the calls
// they made and the memory they left. plant_sites gives a function's callees in call-site order,
// and site(fn, n) names the return address of entry n, so each list must keep that order. Stubbed
// callees are recorded; kInitPools and kLoadCommon are entered for real, so only the calls they
// make in turn show up in the record.
constexpr u32 kFirstInit = 0x80067A84, kInitPools = 0x800679B0, kLoadCommon = 0x80067ABC, kModelScale = 0x80067BB4;
constexpr u32 kObjAllocInit = 0x8037AD48, kPartsInit = 0x800852B0, kDataInit = 0x8008549C, kCo1 = 0x8009F4A4,
              kCo2 = 0x800C8064, kCo3 = 0x800C8F6C, kLoadSymbols = 0x80016C64, kGetModelScale = 0x8007F694,
              kSetMtxDirty = 0x803732E8;
constexpr u32 kKindInits = 0x803C10D0, kSpawnCounter = 0x804D64F8;

// Thrown by the kAssert stub, so a failed guest check leaves the routine at once instead of
// running on with a null joint.
struct GuestAssert {};

struct Pools : FighterFixture, ::testing::Test {
  Pools() {
    plant_sites(kFirstInit, {kInitPools, kObjAllocInit});
    plant_sites(kInitPools, {kObjAllocInit, kObjAllocInit, kPartsInit, kLoadCommon, kDataInit, kCo1, kCo2, kCo3,
                             kObjAllocInit, kObjAllocInit, kObjAllocInit, kPointerCall});
    plant_sites(kLoadCommon, {kLoadSymbols});
    plant_sites(kModelScale, {kGetModelScale, kSetMtxDirty});
    stub_all({kObjAllocInit, kPartsInit, kDataInit, kCo1, kCo2, kCo3, kSetMtxDirty});
    // The loader returns its result through the address in r4, so the stub writes the table's
    // address there; kLoadCommon then publishes the 23 words set up on the next line.
    f.stub(kLoadSymbols, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x80900000); });
    for (u32 i = 0; i < 23; ++i) f.set_u32(0x80900000 + 4 * i, 0xA0000000 + i);
    for (u32 k = 0; k < 33; ++k) f.set_u32(kKindInits + 4 * k, 0);
    // Differs from the expected 1, so a word left alone cannot pass for a seeded one.
    f.set_u32(kSpawnCounter, 0x55);
  }
};

TEST_F(Pools, InitialisationRunsItsStepsInOrderAndSeedsTheSpawnCounter) {
  const u32 kinds[] = {0, 5, 32};
  // 0x80500103 & ~3 is 0x80500100, which is the address stubbed below and the one that must be
  // called.
  const u32 inits[] = {0x80500000, 0x80500103, 0x80500200};  // low bits ignored
  std::vector<u32> counter_seen;
  for (u32 n = 0; n < 3; ++n) {
    f.set_u32(kKindInits + 4 * kinds[n], inits[n]);
    // Samples the counter while each hook runs: the three 1s expected later prove that it is
    // seeded before the hooks, not merely before the return.
    f.stub(inits[n] & ~3u, [&](rt::Cpu& c) { counter_seen.push_back(rt::read32(c, kSpawnCounter)); });
  }
  f.call(kFirstInit);
  const std::vector<u32> want{kObjAllocInit, kObjAllocInit, kPartsInit, kLoadSymbols,  kDataInit,
                              kCo1,          kCo2,          kCo3,       kObjAllocInit, kObjAllocInit,
                              kObjAllocInit, 0x80500000,    0x80500100, 0x80500200,    kObjAllocInit};
  ASSERT_EQ(order(), want);
  struct Pool {
    u32 call, pool, size, align;
  };
  // The first member indexes the recorded calls, where the allocator stands at 0, 1, 8, 9, 10 and
  // 14. The pool blocks lie 0x2C bytes apart, and only the last asks for an alignment of 32.
  for (const Pool p : {Pool{0, 0x80458FD0, 0x23EC, 4}, Pool{1, 0x80458FFC, 0x424, 4}, Pool{8, 0x80459028, 0x8C0, 4},
                       Pool{9, 0x80459054, 0x1F0, 4}, Pool{10, 0x80459080, 0x80, 4},
                       Pool{14, 0x804590AC, 0x8000, 32}}) {
    SCOPED_TRACE(p.call);
    const auto& c = f.calls()[p.call];
    EXPECT_EQ(c.arg(3), p.pool);
    EXPECT_EQ(c.arg(4), p.size);
    EXPECT_EQ(c.arg(5), p.align);
  }
  const auto& c = f.calls();
  // Call 3 is made inside kLoadCommon, so its 0 here is a filler the loop never reads. The three
  // hooks share entry 11 because one indirect call site serves them all.
  const u32 site_of[] = {0, 1, 2, 0, 4, 5, 6, 7, 8, 9, 10, 11, 11, 11};
  for (u32 n = 0; n < 14; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(c[n].lr, n == 3 ? site(kLoadCommon, 0) : site(kInitPools, site_of[n]));
  }
  EXPECT_EQ(c[14].lr, site(kFirstInit, 1));
  EXPECT_EQ(counter_seen, (std::vector<u32>{1, 1, 1}));
  EXPECT_EQ(rt::read32(cpu(), kSpawnCounter), 1u);
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(Pools, CommonDataPublishesItsTwentyThreeWordsDownward) {
  const mem::WriteLog log = f.call(kLoadCommon);
  ASSERT_EQ(f.calls().size(), 1u);
  const auto& load = f.calls()[0];
  EXPECT_EQ(load.arg(3), 0x803C0530u);
  EXPECT_EQ(load.arg(4), load.sp + 8);
  EXPECT_EQ(load.arg(5), 0x803C053Cu);
  EXPECT_EQ(load.arg(6), 0u);
  EXPECT_FALSE(load.float_args());
  EXPECT_EQ(load.lr, site(kLoadCommon, 0));
  std::vector<std::string> globals;
  for (const std::string& s : testing::store_texts(log)) {
    if (s.rfind("804D6", 0) == 0) globals.push_back(s);
  }
  std::vector<std::string> want;
  // Table word 0 goes to 804D6554 and word 22 to 804D64FC, just above the spawn counter. The log
  // is compared as a list, so the order of the stores matters as well as their values.
  for (u32 i = 0; i < 23; ++i) want.push_back(fmt::format("{:08X}: {:08X}", 0x804D6554 - 4 * i, 0xA0000000 + i));
  EXPECT_EQ(globals, want);
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(Pools, ModelScaleTakesTheStageXScaleUnlessItIsExactlyOne) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 stage_x;
    u32 flags;
    bool dirty;
  };
  // The cases pin the dirty rule: 0x02000000 suppresses the call whatever else is set; otherwise
  // it is made when 0x40 is clear or 0x00800000 is set. The stage scale plays no part in it.
  for (const Case c : {Case{1.0f, 0, true}, Case{0.5f, 0x40, false}, Case{nan, 0x00800040, true},
                       Case{-1.0f, 0x02000000, false}, Case{1.0f, 0x02800000, false}}) {
    SCOPED_TRACE(::testing::Message() << c.stage_x << " " << std::hex << c.flags);
    const size_t before = f.calls().size();
    set_field(fighter::stage_x_scale, c.stage_x);
    f.set_u32(kRoot + 0x14, c.flags);
    // A double no single holds: the scale is rounded to single.
    f.stub(kGetModelScale, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = 1.1; });
    cpu().regs.gpr[3] = kGObj;
    f.call(kModelScale);
    const f32 s = f32(1.1);
    // Only an exact 1.0 gives way to the model scale. NaN compares unequal to 1.0, so it is stored
    // as it is and needs the isnan check below.
    const f32 want_x = c.stage_x == 1.0f ? s : c.stage_x;
    if (std::isnan(want_x)) {
      EXPECT_TRUE(std::isnan(f32_at(kRoot + 0x2C)));
    } else {
      EXPECT_EQ(f32_at(kRoot + 0x2C), want_x);
    }
    EXPECT_EQ(f32_at(kRoot + 0x30), s);
    EXPECT_EQ(f32_at(kRoot + 0x34), s);
    EXPECT_EQ(rt::read32(cpu(), kRoot + 0x14), c.flags);
    ASSERT_EQ(f.calls().size() - before, c.dirty ? 2u : 1u);
    EXPECT_EQ(f.calls()[before].arg(3), kFighter);
    EXPECT_EQ(f.calls()[before].lr, site(kModelScale, 0));
    if (c.dirty) {
      EXPECT_EQ(f.calls()[before + 1].target, kSetMtxDirty);
      EXPECT_EQ(f.calls()[before + 1].arg(3), kRoot);
      EXPECT_EQ(f.calls()[before + 1].lr, site(kModelScale, 1));
    }
    EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(Pools, ModelScaleWithoutRootJointAsserts) {
  // The scale setter's two checks each have their own assert site.
  plant_sites(kModelScale, {kGetModelScale, kAssert, kAssert, kSetMtxDirty});
  // The joint is read from this word of the GObj. With it null the first check fails, and the
  // throw keeps the second check and the dirty call from being reached.
  f.set_u32(kGObj + 0x28, 0);
  f.stub(kGetModelScale, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = 1.0; });
  f.stub(kAssert, [](rt::Cpu&) { throw GuestAssert{}; });
  cpu().regs.gpr[3] = kGObj;
  EXPECT_THROW(f.call(kModelScale), GuestAssert);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x804D3A00u);
  EXPECT_EQ(asserts[0].arg(4), 760u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D3A08u);
  EXPECT_EQ(asserts[0].lr, site(kModelScale, 1));
}

}  // namespace
}  // namespace korv::game::sub24
