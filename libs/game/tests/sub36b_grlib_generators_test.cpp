// The stage library's particle-generator steps on the port fixture: a
// generator placed at a position and sized by the stage scale, the
// forwarding entries with their argument orders, and the destroy passes over
// the live list and over a joint tree.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "sub36b_fixture.h"

namespace korv::game::sub36b {
namespace {

using testing::PortFixture;

constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 grLib_801C96F8 = 0x801C96F8;
constexpr u32 grLib_801C97DC = 0x801C97DC;
constexpr u32 grLib_801C9808 = 0x801C9808;
constexpr u32 grLib_801C9834 = 0x801C9834;
constexpr u32 grLib_801C9854 = 0x801C9854;
constexpr u32 grLib_801C9874 = 0x801C9874;
constexpr u32 grLib_801C98A0 = 0x801C98A0;
constexpr u32 grLib_801C9908 = 0x801C9908;
constexpr u32 grLib_801C99C0 = 0x801C99C0;
constexpr u32 tul_8039D4DC = 0x8039D4DC;
constexpr u32 tul_8039D5DC = 0x8039D5DC;
constexpr u32 tul_8039EFAC = 0x8039EFAC;
constexpr u32 tul_8039F05C = 0x8039F05C;
constexpr u32 tul_8039F6CC = 0x8039F6CC;
constexpr u32 psAddGeneratorAppSRT_begin = 0x803A4294;
// This word holds the address of the first live generator; the list runs on through the word at +0
// of each.
constexpr u32 kLiveList = 0x804D78FC;

constexpr u32 kGen = 0x80790000;
constexpr u32 kSRT = 0x80791000;
constexpr u32 kNewSRT = 0x80792000;
constexpr u32 kPos = 0x80793000;
constexpr f32 kScale = 0.7f;

// The stubs read these members at call time, so a test can set them after construction. Because
// the stubs capture this, a Bench must not be copied or moved.
struct Bench {
  PortFixture f;
  u32 generator = kGen;
  u32 new_record = kNewSRT;
  f64 scale = kScale;
  std::vector<u16> flags_seen;  // the flag halfword of each generator destroyed, as destroyed
  bool unlink = false;          // the destroy stand-in clears the generator's link
  Bench() {
    f.register_unit("vantor/gr/grlib");
    // Sites are positions in the code, not the order of calls: when the generator already has a
    // record, only sites 0 and 3 are reached.
    plant_sites(f, grLib_801C96F8, {tul_8039F05C, psAddGeneratorAppSRT_begin, tul_8039D4DC, Ground_801C0498});
    plant_sites(f, grLib_801C97DC, {tul_8039F6CC});
    plant_sites(f, grLib_801C9808, {tul_8039EFAC});
    plant_sites(f, grLib_801C99C0, {tul_8039EFAC, tul_8039F6CC});
    plant_sites(f, grLib_801C9834, {tul_8039D4DC});
    plant_sites(f, grLib_801C9854, {tul_8039D5DC});
    plant_sites(f, grLib_801C9874, {tul_8039D4DC});
    plant_sites(f, grLib_801C98A0, {tul_8039D4DC});
    // The third entry is the function calling itself. It has no stub, so the recursion really
    // runs.
    plant_sites(f, grLib_801C9908, {tul_8039D4DC, tul_8039D4DC, grLib_801C9908});
    f.stub(tul_8039F05C, [this](rt::Cpu& c) { c.regs.gpr[3] = generator; });
    f.stub(psAddGeneratorAppSRT_begin, [this](rt::Cpu& c) { c.regs.gpr[3] = new_record; });
    f.stub(Ground_801C0498, [this](rt::Cpu& c) { c.regs.fpr[1].ps0 = scale; });
    // The destroy stand-in notes the flag halfword it finds and unlinks nothing.
    f.stub(tul_8039D4DC, [this](rt::Cpu& c) {
      // Read during the call, since the flag must be set before the generator is destroyed; a
      // check afterwards could not tell the order.
      flags_seen.push_back(rt::read16(c, c.regs.gpr[3] + 0x16));
      // The link is the word at +0. Zeroing it makes a walk that reads the link too late stop
      // after the first generator destroyed.
      if (unlink) rt::write32(c, c.regs.gpr[3], 0);
    });
    for (const u32 t : {tul_8039D5DC, tul_8039EFAC, tul_8039F6CC})
      f.stub(t, [](rt::Cpu& c) { c.regs.gpr[3] = 0x6E6E; });
    f.set_f32(kPos, 1.25f);
    f.set_f32(kPos + 4, -8.5f);
    f.set_f32(kPos + 8, 3e-5f);
    // The three singles start at 99.0 so that both their reset to 0.0 and its absence after a
    // failure can be seen.
    for (u32 o = 0x24; o <= 0x2C; o += 4) f.set_f32(kGen + o, 99.0f);
  }
  // r3 and r4 carry 0x0102 and 7; the first callee gets them in r5 and r4, with 0 in r3. r5 holds
  // the address of the position's three singles.
  u32 place() {
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = 0x0102;
    c.regs.gpr[4] = 7;
    c.regs.gpr[5] = kPos;
    log = f.call(grLib_801C96F8);
    return c.regs.gpr[3];
  }
  mem::WriteLog log;
};

f32 f32_at(rt::Cpu& c, u32 a) { return std::bit_cast<f32>(rt::read32(c, a)); }

TEST(StageGenerators, PlacingReusesAnExistingRecordAndScalesItsSinglesOnceMore) {
  Bench b;
  b.f.set_u32(kGen + 0x54, kSRT);
  b.f.set_u8(kSRT + 0xA2, 0x5A);
  const f32 scales[] = {1.5f, -3.3333333f, 1e-3f};
  for (u32 k = 0; k < 3; ++k) b.f.set_f32(kSRT + 0x24 + 4 * k, scales[k]);
  EXPECT_EQ(b.place(), kGen);
  rt::Cpu& c = b.f.cpu();
  EXPECT_EQ(rt::read8(c, kSRT + 0xA2), 0u);
  EXPECT_EQ(f32_at(c, kSRT + 0x08), 1.25f);
  EXPECT_EQ(f32_at(c, kSRT + 0x0C), -8.5f);
  EXPECT_EQ(f32_at(c, kSRT + 0x10), 3e-5f);
  // The product of two singles is exact in double here, so the cast to single is the only rounding
  // and the comparison can be exact.
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(f32_at(c, kSRT + 0x24 + 4 * k), f32(f64(scales[k]) * f64(kScale))) << k;
  const auto& calls = b.f.calls();
  ASSERT_EQ(targets_of(calls), (std::vector<u32>{tul_8039F05C, Ground_801C0498}));
  EXPECT_EQ(std::vector<u32>(calls[0].r.begin(), calls[0].r.begin() + 3), (std::vector<u32>{0, 7, 0x0102}));
  EXPECT_EQ(calls[0].lr, site(grLib_801C96F8, 0));
  EXPECT_EQ(calls[1].lr, site(grLib_801C96F8, 3));
  EXPECT_EQ(calls[0].sp, testing::kStackTop - 40);
  // The generator's three singles go to 0.0 last, from +0x2C down.
  std::vector<std::string> tail;
  for (const mem::WriteLogEntry& e : b.log)
    if (e.addr >= kGen + 0x24 && e.addr < kGen + 0x30) tail.push_back(testing::store_texts({e})[0]);
  EXPECT_EQ(tail, (std::vector<std::string>{hex(kGen + 0x2C) + ": 00000000", hex(kGen + 0x28) + ": 00000000",
                                            hex(kGen + 0x24) + ": 00000000"}));
  EXPECT_EQ(testing::store_texts({b.log.back()})[0], hex(kGen + 0x24) + ": 00000000");
}

TEST(StageGenerators, PlacingWithoutARecordGetsOneOrDestroysTheGenerator) {
  Bench b;
  b.f.set_u32(kGen + 0x54, 0);
  b.f.set_u8(kNewSRT + 0xA2, 0x5A);
  b.f.set_f32(kNewSRT + 0x24, 2.0f);
  EXPECT_EQ(b.place(), kGen);
  EXPECT_EQ(rt::read8(b.f.cpu(), kNewSRT + 0xA2), 0x5Au);  // only a reused record is cleared
  EXPECT_EQ(f32_at(b.f.cpu(), kNewSRT + 0x24), f32(2.0 * f64(kScale)));
  const auto adds = b.f.calls_to(psAddGeneratorAppSRT_begin);
  ASSERT_EQ(adds.size(), 1u);
  EXPECT_EQ(adds[0].arg(3), kGen);
  EXPECT_EQ(adds[0].arg(4), 1u);
  EXPECT_EQ(adds[0].lr, site(grLib_801C96F8, 1));

  // When no record can be had, the generator just made is destroyed and 0 returned, so the caller
  // does not get the address of a dead one. The single still at 99.0 shows that the function left
  // before the reset.
  Bench fail;
  fail.f.set_u32(kGen + 0x54, 0);
  fail.new_record = 0;
  EXPECT_EQ(fail.place(), 0u);
  ASSERT_EQ(targets_of(fail.f.calls()), (std::vector<u32>{tul_8039F05C, psAddGeneratorAppSRT_begin, tul_8039D4DC}));
  EXPECT_EQ(fail.f.calls()[2].arg(3), kGen);
  EXPECT_EQ(fail.f.calls()[2].lr, site(grLib_801C96F8, 2));
  EXPECT_EQ(f32_at(fail.f.cpu(), kGen + 0x24), 99.0f);

  // Without a generator the function returns 0 after the first call: no record is asked for, no
  // scale is read and nothing is destroyed.
  Bench none;
  none.generator = 0;
  EXPECT_EQ(none.place(), 0u);
  EXPECT_EQ(targets_of(none.f.calls()), (std::vector<u32>{tul_8039F05C}));
}

TEST(StageGenerators, AScaleOfOneKeepsTheSinglesExactly) {
  Bench b;
  b.scale = 1.0;
  b.f.set_u32(kGen + 0x54, kSRT);
  // The smallest denormal, the largest finite single and an ordinary negative value, about -1.23.
  // They are compared as bits, so a denormal flushed to zero would fail the test.
  const u32 bits[] = {0x00000001, 0x7F7FFFFF, 0xBF9D70A4};
  for (u32 k = 0; k < 3; ++k) b.f.set_u32(kSRT + 0x24 + 4 * k, bits[k]);
  EXPECT_EQ(b.place(), kGen);
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(rt::read32(b.f.cpu(), kSRT + 0x24 + 4 * k), bits[k]) << k;
  for (u32 o = 0x24; o <= 0x2C; o += 4) EXPECT_EQ(rt::read32(b.f.cpu(), kGen + o), 0u);
}

TEST(StageGenerators, ForwardingEntriesPassTheirArgumentsInTheirOrder) {
  struct Case {
    const char* name;
    u32 fn;
    std::vector<u32> in;  // r3..r6
    u32 target;
    std::vector<u32> out;  // the callee's r3..r6 (as many as given)
    u32 site;
    bool result;  // r3 is the callee's
  };
  // In the first four cases the callee gets 0 in r3, then 0x22, 0x11, 0x33. 801C97DC and 801C9808
  // take 0x11 first and swap the pair; 801C99C0 takes 0x22 first, and its fourth argument picks
  // the callee: 5 leads to tul_8039EFAC, 0 to tul_8039F6CC.
  const Case cases[] = {
      {"bound generator, second list", grLib_801C97DC, {0x11, 0x22, 0x33}, tul_8039F6CC, {0, 0x22, 0x11, 0x33}, 0, false},
      {"bound generator", grLib_801C9808, {0x11, 0x22, 0x33}, tul_8039EFAC, {0, 0x22, 0x11, 0x33}, 0, true},
      {"bank first, chosen", grLib_801C99C0, {0x22, 0x11, 0x33, 5}, tul_8039EFAC, {0, 0x22, 0x11, 0x33}, 0, false},
      {"bank first, not chosen", grLib_801C99C0, {0x22, 0x11, 0x33, 0}, tul_8039F6CC, {0, 0x22, 0x11, 0x33}, 1, false},
      {"destroy one", grLib_801C9834, {kGen}, tul_8039D4DC, {kGen}, 0, false},
      {"destroy a tree's", grLib_801C9854, {0x80795000}, tul_8039D5DC, {0x80795000}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    rt::Cpu& cpu = b.f.cpu();
    for (std::size_t i = 0; i < c.in.size(); ++i) cpu.regs.gpr[3 + i] = c.in[i];
    b.f.call(c.fn);
    const auto& calls = b.f.calls();
    ASSERT_EQ(targets_of(calls), (std::vector<u32>{c.target}));
    // Only as many registers as the case lists are compared, so the one-argument destroy entries
    // leave r4 to r6 unchecked.
    EXPECT_EQ(std::vector<u32>(calls[0].r.begin(), calls[0].r.begin() + c.out.size()), c.out);
    EXPECT_EQ(calls[0].lr, site(c.fn, c.site));
    EXPECT_EQ(calls[0].sp, testing::kStackTop - 8);
    if (c.result) {
      EXPECT_EQ(cpu.regs.gpr[3], 0x6E6Eu);
    }
  }
}

TEST(StageGenerators, DestroyingOneSetsItsFlagFirst) {
  Bench b;
  b.f.set_u16(kGen + 0x16, 0x0102);
  b.f.cpu().regs.gpr[3] = kGen;
  b.f.call(grLib_801C9874);
  EXPECT_EQ(b.flags_seen, (std::vector<u16>{0x0182}));
  ASSERT_EQ(b.f.calls().size(), 1u);
  EXPECT_EQ(b.f.calls()[0].arg(3), kGen);
  EXPECT_EQ(b.f.calls()[0].lr, site(grLib_801C9874, 0));
  EXPECT_EQ(b.f.calls()[0].sp, testing::kStackTop - 8);
}

// Live generators g(i) bound to the given values, linked in order.
void live(Bench& b, const std::vector<u32>& bound) {
  b.f.set_u32(kLiveList, bound.empty() ? 0 : kGen);
  for (u32 i = 0; i < bound.size(); ++i) {
    // Generators lie 0x100 apart, so the one at place 2 is at 0x80790200. The last link is 0, the
    // bound value is at +0x10, and the flag halfword 0x0100 + i tells them apart in flags_seen.
    const u32 g = kGen + 0x100 * i;
    b.f.set_u32(g, i + 1 < bound.size() ? g + 0x100 : 0);
    b.f.set_u32(g + 0x10, bound[i]);
    b.f.set_u16(g + 0x16, u16(0x0100 + i));
  }
}

std::vector<u32> destroyed(const Bench& b) {
  // Turns each destroyed address back into its place in the list: 0x80790200 gives 2.
  std::vector<u32> out;
  for (const auto& c : b.f.calls_to(tul_8039D4DC)) out.push_back((c.arg(3) - kGen) / 0x100);
  return out;
}

TEST(StageGenerators, DestroyByValueWalksTheLiveListWithTheLinkReadFirst) {
  constexpr u32 v = 0x807A0000;
  Bench b;
  // Places 0, 2 and 4 match. Their flags are seen with 0x0080 added, while the flag of place 1,
  // bound to 5, stays 0x0101.
  live(b, {v, 5, v, 0, v});
  // Each destroy unlinks its generator: the walk has the next link already.
  b.unlink = true;
  b.f.cpu().regs.gpr[3] = v;
  b.f.call(grLib_801C98A0);
  EXPECT_EQ(destroyed(b), (std::vector<u32>{0, 2, 4}));
  EXPECT_EQ(b.flags_seen, (std::vector<u16>{0x0180, 0x0182, 0x0184}));
  EXPECT_EQ(rt::read16(b.f.cpu(), kGen + 0x116), 0x0101u);
  for (const auto& c : b.f.calls()) {
    EXPECT_EQ(c.lr, site(grLib_801C98A0, 0));
    EXPECT_EQ(c.sp, testing::kStackTop - 24);
  }

  // Both generators are bound to 0 and the value asked for is 0, yet neither is destroyed: 0 is
  // not treated as a match.
  Bench zero;
  live(zero, {0, 0});
  zero.f.cpu().regs.gpr[3] = 0;
  zero.f.call(grLib_801C98A0);
  EXPECT_TRUE(zero.f.calls().empty());
  EXPECT_EQ(rt::read16(zero.f.cpu(), kGen + 0x16), 0x0100u);

  Bench empty;
  live(empty, {});
  empty.f.cpu().regs.gpr[3] = v;
  empty.f.call(grLib_801C98A0);
  EXPECT_TRUE(empty.f.calls().empty());
}

// Joints: +0x08 next sibling, +0x10 first child, +0x14 flags.
constexpr u32 joint(u32 i) { return 0x807B0000 + 0x40 * i; }

// Bit 0x1000 in a joint's flags keeps the walk from its children but not from the joint itself or
// its siblings. With 4 flagged the order is 1, 2, 4, then 6 is passed over, and 5, 3, 7 follow.
TEST(StageGenerators, DestroyForATreeVisitsInPreOrderAndStopsBelowFlaggedJoints) {
  struct Case {
    const char* name;
    std::vector<u32> flagged;
    std::vector<u32> want;  // joints whose generators go, in order
  };
  // Tree: 1 -> {2 -> {4 -> {6}, 5}, 3 -> {7}}.
  const Case cases[] = {
      {"all", {}, {1, 2, 4, 6, 5, 3, 7}},
      {"the root flagged", {1}, {1}},
      {"a child flagged", {2}, {1, 2, 3, 7}},
      {"a grandchild flagged", {4}, {1, 2, 4, 5, 3, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    auto link = [&b](u32 j, u32 child, u32 sibling) {
      b.f.set_u32(joint(j) + 0x10, child ? joint(child) : 0);
      b.f.set_u32(joint(j) + 0x08, sibling ? joint(sibling) : 0);
    };
    link(1, 2, 0);
    link(2, 4, 3);
    link(3, 7, 0);
    link(4, 6, 5);
    link(5, 0, 0);
    link(6, 0, 0);
    link(7, 0, 0);
    for (const u32 j : c.flagged) b.f.set_u32(joint(j) + 0x14, 0x00001000);
    // One live generator per joint, bound to it, in reverse order.
    std::vector<u32> bound;
    // The list runs against the joint numbers, so 7 would come first if the list rather than the
    // tree set the order. Place g is bound to joint 7 - g, which the loop below uses to turn
    // places back into joints.
    for (u32 j = 7; j >= 1; --j) bound.push_back(joint(j));
    live(b, bound);
    b.f.cpu().regs.gpr[3] = joint(1);
    b.f.call(grLib_801C9908);
    std::vector<u32> got;
    for (const u32 g : destroyed(b)) got.push_back(7 - g);
    EXPECT_EQ(got, c.want);
    // The recursion must give back all the stack it took, so r1 ends where it began.
    EXPECT_EQ(b.f.cpu().regs.gpr[1], testing::kStackTop);
  }
  // A null joint is accepted and destroys nothing.
  Bench none;
  none.f.cpu().regs.gpr[3] = 0;
  none.f.call(grLib_801C9908);
  EXPECT_TRUE(none.f.calls().empty());
}

}  // namespace
}  // namespace korv::game::sub36b
