// The easy intro's pose procs on the port fixture: each team's fighter
// placed from the anchor joint and the pose parameter block (the second
// parameter set of variant 2 for team A, the kind's extra record of
// variant 2 for team B), the single sums in their operand order, the extra
// joints from frames 81 and 91, the dirty marking of every setter from its
// own site, the partner copy over all six slots, the null-joint asserts, and
// the six binders.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_intro_easy_pose {
namespace {

namespace at {
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 fn_8018325C = 0x8018325C;
constexpr u32 fn_80184138 = 0x80184138;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
}  // namespace at

constexpr u32 kAnchorA = 0x804735AC, kAnchorB = 0x804735B0, kExtra1 = 0x804735B4, kExtra2 = 0x804735B8;
constexpr u32 kFrame = 0x804735E0, kVariant = 0x8047368C, kCountA = 0x80473697, kCountB = 0x80473698;
constexpr u32 kKindsA = 0x80473699, kKindsB = 0x8047369C, kParams = 0x804D6604;
constexpr u32 kFileName = 0x804D4090, kNullJoint = 0x804D4098;

constexpr u32 kFighter = 0x80800000, kJ = 0x80800100, kPartner = 0x80800200, kJ2 = 0x80800300;
constexpr u32 kAnchor = 0x80800400, kB1 = 0x80800500, kB2 = 0x80800600, kB3 = 0x80800700, kOther = 0x80800800;
constexpr u32 kD = 0x80810000, kSecondSet = kD + 0x63C;

constexpr u32 bits(f32 v) { return std::bit_cast<u32>(v); }
constexpr f32 nan_with(u32 payload) { return std::bit_cast<f32>(0x7FC00000u | payload); }

struct GmIntroEasyPose : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/gm/gm_1832");
    f.stub(at::TUL_JObjSetMtxDirtySub);
    f.stub(at::__assert);
    f.stub(at::Player_GetEntity, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 3 ? kFighter : kOther; });
    f.stub(at::Player_GetEntityAtIndex, [](rt::Cpu& c) { c.regs.gpr[3] = kPartner; });
    plant_call_counts(f, at::fn_8018325C,
                      {{at::TUL_JObjSetMtxDirtySub, 20}, {at::Player_GetEntity, 1}, {at::Player_GetEntityAtIndex, 1}});
    plant_call_counts(f, at::fn_80184138,
                      {{at::TUL_JObjSetMtxDirtySub, 12}, {at::Player_GetEntity, 1}, {at::Player_GetEntityAtIndex, 1}});
    f.set_u32(kFighter + 0x28, kJ);
    f.set_u32(kPartner + 0x28, kJ2);
    f.set_u32(kOther + 0x28, 0x80800900);
    f.set_u32(kParams, kD);
    f.set_u32(kAnchorA, kAnchor);
    f.set_u32(kAnchorB, kAnchor);
    f.set_u32(kExtra1, kB1);
    f.set_u32(kExtra2, kB2);
    for (const u32 j : {kJ, kJ2, kAnchor, kB1, kB2, kB3}) {
      f.set_u32(j + 0x14, 0);
      for (u32 o = 0x2C; o < 0x44; o += 4) f.set_f32(j + o, 99.0f);
    }
  }
  void vec(u32 addr, f32 x, f32 y, f32 z) {
    f.set_f32(addr, x);
    f.set_f32(addr + 4, y);
    f.set_f32(addr + 8, z);
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  std::vector<u32> words(u32 addr) { return {word(addr), word(addr + 4), word(addr + 8)}; }
  mem::WriteLog pose(u32 fn, u32 index) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = index;
    return f.call(fn);
  }
  // A slot table entry of a parameter set: table 0 x offsets, 1 y offsets,
  // 2 scale factors, for a team of `row` fighters.
  void slot(u32 set, u32 table, u32 row, u32 i, f32 v) { f.set_f32(set + 0x24 * table + (row - 1) * 12 + 4 * i, v); }
  void kind_record(u32 set, u32 kind, f32 x, f32 y, f32 sx, f32 sy, f32 sz) {
    const u32 r = set + 0x6C + 28 * kind;
    vec(r, x, y, sx);
    f.set_f32(r + 0xC, sy);
    f.set_f32(r + 0x10, sz);
  }
};

// Team A's second fighter (kind 5) in a team of two, from either set.
TEST_F(GmIntroEasyPose, TeamAPlacesFromTheAnchorAndTheVariantsParameterSet) {
  f.set_u8(kCountA, 2);
  f.set_u8(kKindsA + 1, 5);
  f.set_u16(kFrame, 20);
  vec(kAnchor + 0x38, 10.5f, -20.25f, 30.0f);
  vec(kAnchor + 0x2C, 5.0f, 6.0f, 7.0f);
  kind_record(kD, 5, 7.0f, 3.0f, 0.5f, 4.0f, 1.5f);
  slot(kD, 0, 2, 1, 1.5f);
  slot(kD, 1, 2, 1, 0.25f);
  slot(kD, 2, 2, 1, 2.0f);
  kind_record(kSecondSet, 5, 100.0f, -1.0f, 3.0f, 5.0f, 7.0f);
  slot(kSecondSet, 0, 2, 1, 50.0f);
  slot(kSecondSet, 1, 2, 1, -2.0f);
  slot(kSecondSet, 2, 2, 1, 0.5f);
  // Neighbouring entries that a wrong row, slot or kind would pick.
  slot(kD, 0, 1, 1, 1000.0f);
  slot(kD, 0, 2, 0, 2000.0f);
  slot(kD, 2, 3, 1, 3000.0f);
  kind_record(kD, 4, 4000.0f, 4000.0f, 4000.0f, 4000.0f, 4000.0f);
  const struct {
    u32 variant;
    f32 x, y, sx, sy, sz;
  } cases[] = {{0, 16.0f, -17.0f, 1.0f, 8.0f, 3.0f},
               {2, 60.5f, -23.25f, 1.5f, 2.5f, 3.5f},
               {0x102, 16.0f, -17.0f, 1.0f, 8.0f, 3.0f},
               {4, 16.0f, -17.0f, 1.0f, 8.0f, 3.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    f.set_u32(kVariant, c.variant);
    pose(at::fn_8018325C, 1);
    EXPECT_EQ(words(kJ + 0x38), (std::vector<u32>{bits(c.x), bits(c.y), bits(20.0f)}));
    EXPECT_EQ(words(kJ + 0x2C), (std::vector<u32>{bits(c.sx), bits(c.sy), bits(c.sz)}));
    EXPECT_TRUE(f.calls_to(at::__assert).empty());
  }
}

TEST_F(GmIntroEasyPose, TeamBMirrorsWithTheKindsExtraRecordInVariant2Only) {
  f.set_u8(kCountB, 3);
  f.set_u8(kKindsB + 2, 6);
  vec(kAnchor + 0x38, 0.0f, 1.0f, 2.0f);
  // R of kind 6, always from the first set; the second set's must not show.
  kind_record(kD, 6, -1.0f, 2.5f, 3.0f, 5.0f, 7.0f);
  kind_record(kSecondSet, 6, 500.0f, 500.0f, 500.0f, 500.0f, 500.0f);
  slot(kD, 0, 3, 2, 1.0f);
  slot(kD, 1, 3, 2, 0.5f);
  slot(kD, 2, 3, 2, 0.25f);
  // Q of kind 6: x and y offsets, scale. 2^24 makes the sums' grouping show:
  // 2^24 + (1 + 1) is 2^24 + 2, (2^24 + 1) + 1 rounds back to 2^24.
  vec(kD + 0x37C + 20 * 6, 16777216.0f, -4.0f, 2.0f);
  const struct {
    u32 variant;
    f32 x, y, sx, sy, sz;
  } cases[] = {{2, 16777218.0f, 0.0f, 6.0f, 10.0f, 14.0f}, {1, 2.0f, 4.0f, 0.75f, 1.25f, 1.75f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    f.set_u32(kVariant, c.variant);
    pose(at::fn_80184138, 2);
    EXPECT_EQ(words(kJ + 0x38), (std::vector<u32>{bits(c.x), bits(c.y), bits(-28.0f)}));
    EXPECT_EQ(words(kJ + 0x2C), (std::vector<u32>{bits(c.sx), bits(c.sy), bits(c.sz)}));
  }
}

// NaNs of distinct payloads show which operand each sum takes first; signed
// zeros show that the zero offsets of the plain variants are still added.
TEST_F(GmIntroEasyPose, SumsKeepTheirOperandOrderAndTheZeroOffsets) {
  f.set_u8(kCountA, 1);
  f.set_u8(kCountB, 1);
  f.set_u8(kKindsA, 2);
  f.set_u8(kKindsB, 2);
  f.set_u32(kVariant, 2);
  // Team A: old x NaN 1 + (R.x NaN 2 - T1): the old component comes first.
  vec(kAnchor + 0x38, nan_with(1), 0.0f, 0.0f);
  kind_record(kSecondSet, 2, nan_with(2), 1.0f, 1.0f, 1.0f, 1.0f);
  slot(kSecondSet, 0, 1, 0, nan_with(3));
  pose(at::fn_8018325C, 0);
  EXPECT_EQ(word(kJ + 0x38), bits(nan_with(1)));
  // Team A: R.x NaN 2 - T1 NaN 3 on a plain old x: R.x comes first.
  vec(kAnchor + 0x38, 1.0f, 0.0f, 0.0f);
  pose(at::fn_8018325C, 0);
  EXPECT_EQ(word(kJ + 0x38), bits(nan_with(2)));
  // Team B: xo NaN 4 + (-R.x NaN 5 + T1 NaN 6): xo outside, -R.x inside first.
  kind_record(kD, 2, nan_with(5), 1.0f, 1.0f, 1.0f, 1.0f);
  slot(kD, 0, 1, 0, nan_with(6));
  vec(kD + 0x37C + 40, nan_with(4), 0.0f, 1.0f);
  pose(at::fn_80184138, 0);
  EXPECT_EQ(word(kJ + 0x38), bits(nan_with(4)));
  f.set_f32(kD + 0x37C + 40, 1.0f);
  pose(at::fn_80184138, 0);
  EXPECT_EQ(word(kJ + 0x38), 0xFFC00005u) << "the negated R.x";
  // Variant 1: -0.0 + ((-(+0.0)) + -0.0) is +0.0 only when the zero xo is added.
  f.set_u32(kVariant, 1);
  vec(kAnchor + 0x38, -0.0f, -0.0f, 0.0f);
  kind_record(kD, 2, 0.0f, -0.0f, 1.0f, 1.0f, 1.0f);
  slot(kD, 0, 1, 0, -0.0f);
  slot(kD, 1, 1, 0, -0.0f);
  slot(kD, 2, 1, 0, 1.0f);
  pose(at::fn_80184138, 0);
  EXPECT_EQ(word(kJ + 0x38), bits(0.0f));
  EXPECT_EQ(word(kJ + 0x3C), bits(0.0f));
}

TEST_F(GmIntroEasyPose, ExtraJointsFromFrames81And91EachReadAnew) {
  f.set_u8(kCountA, 3);
  vec(kAnchor + 0x38, 1.0f, 2.0f, 3.0f);
  const struct {
    u32 index;
    u16 frame;
    bool placed;
  } cases[] = {{1, 80, false}, {1, 81, true}, {1, 200, true}, {2, 90, false}, {2, 91, true}, {0, 200, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.index) + " at " + ::testing::PrintToString(c.frame));
    for (const u32 b : {kB1, kB2, kB3})
      for (u32 o = 0x2C; o < 0x44; o += 4) f.set_f32(b + o, 99.0f);
    f.set_u32(kExtra1, kB1);
    f.set_u32(kExtra2, kB2);
    // The first setter's dirty marking moves the extra joint's word: the
    // later setters must take the new joint.
    f.stub(at::TUL_JObjSetMtxDirtySub, [&](rt::Cpu& cpu) {
      if (cpu.regs.gpr[3] == kB1) rt::write32(cpu, kExtra1, kB3);
      if (cpu.regs.gpr[3] == kB2) rt::write32(cpu, kExtra2, kB3);
    });
    f.set_u16(kFrame, c.frame);
    pose(at::fn_8018325C, c.index);
    const u32 first = c.index == 1 ? kB1 : kB2;
    const f32 x = c.index == 1 ? -1.0f : -0.5f, y = c.index == 1 ? 0.0f : 3.0f;
    const u32 s = c.index == 1 ? 0x40333333u : 0x400CCCCDu;
    if (!c.placed) {
      for (const u32 b : {kB1, kB2, kB3}) EXPECT_EQ(word(b + 0x38), bits(99.0f));
      EXPECT_EQ(word(kJ + 0x40), bits(c.index == 0 ? 3.0f : c.index == 1 ? -7.0f : -27.0f));
      continue;
    }
    EXPECT_EQ(word(first + 0x38), bits(x));
    EXPECT_EQ(word(first + 0x3C), bits(99.0f)) << "the word was read anew";
    EXPECT_EQ(words(kB3 + 0x38), (std::vector<u32>{bits(99.0f), bits(y), bits(5.0f)}));
    EXPECT_EQ(word(kB3 + 0x2C), s);
    EXPECT_EQ(word(kB3 + 0x30), s);
    EXPECT_EQ(word(kB3 + 0x34), bits(99.0f));
  }
}

// Each inline setter marks the matrix dirty from its own call site, unless
// the joint keeps its matrix on changes or is already dirty.
TEST_F(GmIntroEasyPose, EachSetterMarksTheJointDirtyFromItsOwnSite) {
  f.set_u8(kCountA, 3);
  f.set_u8(kCountB, 3);
  f.set_u16(kFrame, 100);
  const struct {
    std::string what;
    u32 fn, index, variant;
    std::vector<u32> sites;
    std::vector<u32> joints;
  } cases[] = {
      {"team A index 1", at::fn_8018325C, 1, 0,
       {0, 1, 2, 3, 4, 5, 6, 13, 14, 15, 16, 17, 18, 19},
       {kJ, kJ, kB1, kB1, kB1, kB1, kB1, kJ, kJ, kJ, kJ, kJ, kJ2, kJ2}},
      {"team A index 2", at::fn_8018325C, 2, 2,
       {0, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
       {kJ, kJ, kB2, kB2, kB2, kB2, kB2, kJ, kJ, kJ, kJ, kJ, kJ2, kJ2}},
      {"team A index 0", at::fn_8018325C, 0, 0, {0, 13, 14, 15, 16, 17, 18, 19}, {kJ, kJ, kJ, kJ, kJ, kJ, kJ2, kJ2}},
      {"team B index 1, variant 2", at::fn_80184138, 1, 2,
       {0, 1, 2, 3, 4, 5, 6, 10, 11},
       {kJ, kJ, kJ, kJ, kJ, kJ, kJ, kJ2, kJ2}},
      {"team B index 0, variant 0", at::fn_80184138, 0, 0, {0, 2, 3, 7, 8, 9, 10, 11}, {kJ, kJ, kJ, kJ, kJ, kJ, kJ2, kJ2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    f.set_u32(kVariant, c.variant);
    pose(c.fn, c.index);
    std::vector<u32> offsets, joints;
    for (const u32 k : c.sites) offsets.push_back(4 * (k + 1));
    EXPECT_EQ(testing::return_offsets(f, c.fn, at::TUL_JObjSetMtxDirtySub), offsets);
    for (const auto& call : f.calls_to(at::TUL_JObjSetMtxDirtySub)) joints.push_back(call.arg(3));
    EXPECT_EQ(joints, c.joints);
  }
  // Flags that skip the marking: kept matrix (0x02000000), already dirty
  // (0x40 without 0x00800000); a caller-supplied matrix (0x00800000) counts
  // as clean.
  const struct {
    u32 flags;
    bool marked;
  } flags[] = {{0x02000000, false}, {0x00000040, false}, {0x00800040, true}, {0xFDFFFFBF, true}};
  for (const auto& c : flags) {
    SCOPED_TRACE(c.flags);
    f.set_u32(kJ + 0x14, c.flags);
    f.set_u32(kVariant, 0);
    pose(at::fn_80184138, 0);
    u32 marks = 0;
    for (const auto& call : f.calls_to(at::TUL_JObjSetMtxDirtySub)) marks += call.arg(3) == kJ;
    EXPECT_EQ(marks, c.marked ? 6u : 0u);
  }
}

TEST_F(GmIntroEasyPose, AddingZeroStillStoresAndIndexZeroGetsNoDepth) {
  f.set_u8(kCountB, 1);
  f.set_u32(kVariant, 0);
  vec(kAnchor + 0x38, 4.0f, 5.0f, 6.0f);
  kind_record(kD, 0, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
  slot(kD, 0, 1, 0, 0.0f);
  slot(kD, 1, 1, 0, 0.0f);
  slot(kD, 2, 1, 0, 1.0f);
  const mem::WriteLog log = pose(at::fn_80184138, 0);
  u32 x_stores = 0, z_stores = 0;
  for (const auto& entry : log) {
    const u32 lo = entry.addr, hi = entry.addr + u32(entry.data.size());
    x_stores += lo <= kJ + 0x38 && kJ + 0x38 < hi;
    z_stores += lo <= kJ + 0x40 && kJ + 0x40 < hi;
  }
  EXPECT_EQ(x_stores, 2u) << "the copy, then the sum that adds 0";
  EXPECT_EQ(z_stores, 1u) << "index 0 adds no depth";
  EXPECT_EQ(words(kJ + 0x38), (std::vector<u32>{bits(4.0f), bits(5.0f), bits(6.0f)}));
}

TEST_F(GmIntroEasyPose, ThePartnerOfEveryMatchingSlotCopiesTheFighter) {
  f.set_u8(kCountA, 1);
  f.set_u8(kKindsA, 1);
  f.set_u32(kVariant, 0);
  vec(kAnchor + 0x38, 1.0f, 2.0f, nan_with(7));
  kind_record(kD, 1, 0.5f, 0.5f, 2.0f, 3.0f, nan_with(8));
  slot(kD, 2, 1, 0, 1.0f);
  const u32 kJ3 = 0x80800A00, kPartner2 = 0x80800B00;
  f.set_u32(kPartner2 + 0x28, kJ3);
  f.stub(at::Player_GetEntity, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 1 || c.regs.gpr[3] == 4 ? kFighter : kOther; });
  f.stub(at::Player_GetEntityAtIndex,
         [=](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 1 ? kPartner2 : c.regs.gpr[3] == 4 ? kPartner : 0; });
  for (const u32 fn : {at::fn_8018325C, at::fn_80184138}) {
    SCOPED_TRACE(fn);
    for (const u32 j : {kJ2, kJ3})
      for (u32 o = 0x2C; o < 0x44; o += 4) f.set_f32(j + o, 99.0f);
    pose(fn, 0);
    std::vector<u32> slots, partners;
    for (const auto& call : f.calls_to(at::Player_GetEntity)) slots.push_back(call.arg(3));
    EXPECT_EQ(slots, (std::vector<u32>{0, 1, 2, 3, 4, 5})) << "all six slots, even after a match";
    for (const auto& call : f.calls_to(at::Player_GetEntityAtIndex)) {
      partners.push_back(call.arg(3));
      EXPECT_EQ(call.arg(4), 1u);
    }
    EXPECT_EQ(partners, (std::vector<u32>{1, 4}));
    for (const u32 j : {kJ2, kJ3}) {
      EXPECT_EQ(words(j + 0x38), words(kJ + 0x38));
      EXPECT_EQ(words(j + 0x2C), words(kJ + 0x2C));
    }
    EXPECT_EQ(word(kJ3 + 0x40), bits(nan_with(7))) << "copied as bytes";
  }
  // No partner, and a GObj that is no slot's fighter: posed, nothing else.
  f.stub(at::Player_GetEntityAtIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  for (const u32 j : {kJ2, kJ3})
    for (u32 o = 0x2C; o < 0x44; o += 4) f.set_f32(j + o, 99.0f);
  pose(at::fn_8018325C, 0);
  f.stub(at::Player_GetEntity, [](rt::Cpu& c) { c.regs.gpr[3] = kOther; });
  pose(at::fn_80184138, 0);
  EXPECT_TRUE(f.calls_to(at::Player_GetEntityAtIndex).empty());
  EXPECT_EQ(f.calls_to(at::Player_GetEntity).size(), 6u);
  for (const u32 j : {kJ2, kJ3}) EXPECT_EQ(word(j + 0x38), bits(99.0f));
  EXPECT_EQ(word(kJ + 0x38), bits(1.0f));
}

TEST_F(GmIntroEasyPose, NullJointsReachTheAssertWithTheirLines) {
  f.set_u8(kCountA, 3);
  f.set_u8(kCountB, 3);
  f.set_u16(kFrame, 200);
  const struct {
    std::string what;
    u32 fn, index, word, line;
  } cases[] = {{"team A anchor", at::fn_8018325C, 0, kAnchorA, 979},
               {"team B anchor", at::fn_80184138, 0, kAnchorB, 979},
               {"team A fighter joint", at::fn_8018325C, 0, kFighter + 0x28, 916},
               {"team B fighter joint", at::fn_80184138, 1, kFighter + 0x28, 916},
               {"first extra joint", at::fn_8018325C, 1, kExtra1, 932},
               {"second extra joint", at::fn_8018325C, 2, kExtra2, 932}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const u32 kept = word(c.word);
    f.set_u32(c.word, 0);
    try {
      pose(c.fn, c.index);
    } catch (...) {
      // What follows the assert reads or writes near address 0.
    }
    f.set_u32(c.word, kept);
    const auto asserts = f.calls_to(at::__assert);
    ASSERT_FALSE(asserts.empty());
    EXPECT_EQ(asserts[0].arg(3), kFileName);
    EXPECT_EQ(asserts[0].arg(4), c.line);
    EXPECT_EQ(asserts[0].arg(5), kNullJoint);
  }
}

TEST_F(GmIntroEasyPose, BindersPassTheirIndexAndTheGObj) {
  const struct {
    u32 binder, target, index;
  } cases[] = {{0x801849E0, at::fn_8018325C, 0}, {0x80184A04, at::fn_8018325C, 1}, {0x80184A28, at::fn_8018325C, 2},
               {0x80184A4C, at::fn_80184138, 0}, {0x80184A70, at::fn_80184138, 1}, {0x80184A94, at::fn_80184138, 2}};
  f.stub(at::fn_8018325C);
  f.stub(at::fn_80184138);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.binder);
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0x80801234;
    f.cpu().regs.gpr[4] = 0xDEAD;
    f.call(c.binder);
    ASSERT_EQ(f.calls().size(), 1u);
    const testing::StubCall& call = f.calls()[0];
    EXPECT_EQ(call.target, c.target);
    EXPECT_EQ(call.arg(3), 0x80801234u);
    EXPECT_EQ(call.arg(4), c.index);
    EXPECT_EQ(call.sp, testing::kStackTop - 8) << "an 8-byte frame";
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

}  // namespace
}  // namespace korv::game::gm_intro_easy_pose
