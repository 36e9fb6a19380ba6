// Effects at fighter bones on the port fixture: the bone codes, the direct
// and the jittered paths, the argument layouts of the spawner per effect id,
// and the fixed CPU-player command sequence.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/ft_skeleton_guest_code.h"
#include "rt/access.h"

namespace korv::game::ft_skeleton_bone_effects_test {
namespace {

// Runs the effect spawner and the CPU command routine as guest code on an emulated PowerPC and
// checks what they hand to their callees. EffectRig plants a fighter, its bone tables and fixed
// floats in guest memory, stubs the callees, and loads the argument registers in spawn(); the
// tests then read the recorded calls and guest memory. Inputs are fixed, so stack offsets and
// float bits can be compared exactly. Calls pile up within one rig, so tests that loop build a new
// rig per case.
constexpr char kUnit[] = "vantor/ft/kinds/ftCommon/ftCo_09F7";
constexpr u32 kSpawnAtBone = 0x8009F834;  // ftCo_8009F834
constexpr u32 kCommands = 0x800A0098;     // ftCo_800A0098

constexpr u32 kSpawn = 0x800676F0;      // efAsync_Spawn
constexpr u32 kRandf = 0x80380528;      // TUL_Randf
constexpr u32 kAtan2 = 0x80022C30;      // atan2f
constexpr u32 kBoneIndex = 0x8007500C;  // ftParts_GetBoneIndex
constexpr u32 kReport = 0x803456A8;     // OSReport
constexpr u32 kPushCommand = 0x800B46B8;  // ftCo_800B46B8
constexpr u32 kEndCommands = 0x800B463C;  // ftCo_800B463C

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kKindData = 0x80511000;
constexpr u32 kAttrSource = 0x80511100;
constexpr u32 kBoneRecord = 0x80511200;
constexpr u32 kBoneArray = 0x80511300;
constexpr u32 kCommonData = 0x80512000;
constexpr u32 kParts = 0x80513000;
constexpr u32 kOffset = 0x80514000;
constexpr u32 kJitter = 0x80514100;

// Gives each bone its own address, so the pointer passed to a spawn tells which bone was chosen:
// bone 5 is 0x80600500, bone 17 is 0x80601100.
constexpr u32 joint_of(u32 bone) { return 0x80600000 + 0x100 * bone; }

struct EffectRig {
  EffectRig() {
    f.register_unit(kUnit);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kFighter + 0x5E8, kParts);
    for (u32 b = 0; b < 40; ++b) f.set_u32(kParts + 16 * b, joint_of(b));
    f.set_u32(kKindData + 0x0, kAttrSource);
    f.set_u32(kKindData + 0x8, kBoneRecord);
    f.set_u32(kKindData + 0x54, kBoneArray);
    f.set_u8(kBoneRecord + 0x10, 17);
    for (u32 i = 0; i < 5; ++i) f.set_u32(kBoneArray + 4 * i, 20 + i);
    f.set_u32(0x804D6554, kCommonData);
    f.set_f32(kFighter + 0x38, 2.0f);
    f.set_f32(kFighter + 0x254, 1.5f);
    f.set_f32(kFighter + 0x844, 0.25f);
    f.set_f32(kFighter + 0x848, 0.75f);
    f.set_f32(kOffset + 0, 1.0f);
    f.set_f32(kOffset + 4, 2.0f);
    f.set_f32(kOffset + 8, 3.0f);
    f.set_f32(kJitter + 0, 4.0f);
    f.set_f32(kJitter + 4, 8.0f);
    f.set_f32(kJitter + 8, 2.0f);
    f.stub(kSpawn);
    f.stub(kReport);
    // Hands out the three draws in turn, then starts over. Both halves of the paired register are
    // set, as a single-precision result leaves them. The lambda keeps this, so a rig must stay
    // where it was built.
    f.stub(kRandf, [this](rt::Cpu& c) {
      const f64 t = draws[next_draw++ % 3];
      c.regs.fpr[1] = {t, t};
    });
    f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1] = {0.625, 0.625}; });
    // Adds 2 so that a translated part id differs from the id itself: 7 gives bone 9.
    f.stub(kBoneIndex, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] + 2; });
    f.stub(kPushCommand);
    f.stub(kEndCommands);
    // Lists call sites, not the calls of one run: a spawn in these tests reaches at most three of
    // the six draw sites and one of the 24 spawn sites.
    std::vector<u32> calls{kBoneIndex, kRandf, kRandf, kRandf, kRandf, kRandf, kRandf, kAtan2, kAtan2, kAtan2};
    for (int k = 0; k < 24; ++k) calls.push_back(kSpawn);
    calls.push_back(kReport);
    skeleton_test::plant_calls(f, kSpawnAtBone, calls);
    std::vector<u32> commands(8, kPushCommand);
    commands.push_back(kEndCommands);
    skeleton_test::plant_calls(f, kCommands, commands);
  }
  void spawn(u32 id, u32 bone = 5, u32 translate = 0, u32 mark = 0) {
    auto& r = f.cpu().regs;
    r.gpr[3] = kGObj;
    r.gpr[4] = id;
    r.gpr[5] = bone;
    r.gpr[6] = translate;
    r.gpr[7] = mark;
    r.gpr[8] = kOffset;
    r.gpr[9] = kJitter;
    // All condition bits start set. A PowerPC caller of a variadic function signals through CR bit
    // 6 whether floats are passed, so float_args() is false only if the guest code clears that bit
    // itself.
    r.cr = 0xFFFFFFFF;
    f.call(kSpawnAtBone);
  }
  std::vector<u32> f32_words(u32 addr, u32 n) {
    std::vector<u32> out;
    for (u32 k = 0; k < n; ++k) out.push_back(rt::read32(f.cpu(), addr + 4 * k));
    return out;
  }
  // Each axis gets a different shift: x = 1 + 2 x 4 x 0.25 = 3, y = 2 + 2 x 8 x -0.25 = -2, z = 3
  // + 2 x 2 x 0.5 = 5. Draws taken in another order would change the vector.
  const f64 draws[3] = {0.75, 0.25, 1.0};
  u32 next_draw = 0;
  testing::PortFixture f;
};

class FtBoneEffects : public ::testing::Test, public EffectRig {};

u32 w(f32 v) { return std::bit_cast<u32>(v); }

// Offset (1, 2, 3) jittered by 2 x (4, 8, 2) x (t - 0.5) with t = 0.75, 0.25, 1.
const std::vector<u32> kJittered{w(3.0f), w(-2.0f), w(5.0f)};

// The spawn takes the layout in r5, the id in r6, the joint in r7 and the pointers that belong to
// the layout from r8 on.
TEST_F(FtBoneEffects, EachIdTakesItsPathAndArgumentLayout) {
  enum Arg { none, direct, table, caller, attr, facing, common, slope90, scale94, angle7C, angle80, copy9C, angle98 };
  struct Case {
    i32 id;
    u32 layout, passed_id;
    std::vector<Arg> args;
    u32 draws;
  };
  // 591, 30000 and 30999 are the edges of the direct ranges, and -1 shows that negative ids go
  // there too. Some ids are passed on changed: 1081 as 1080, and 1299 to 1301 as 2 to 4.
  const Case cases[] = {
      {0, 2, 0, {direct}, 3},         {591, 2, 591, {direct}, 3},       {-1, 2, 0xFFFFFFFF, {direct}, 3},
      {30000, 2, 30000, {direct}, 3}, {30999, 2, 30999, {direct}, 3},   {1026, 0, 1026, {}, 0},
      {1282, 0, 1282, {}, 0},         {1045, 3, 1045, {attr}, 0},       {1059, 3, 1059, {slope90}, 0},
      {1080, 3, 1080, {scale94}, 0},  {1081, 3, 1080, {scale94}, 0},    {1094, 7, 1094, {caller}, 0},
      {1173, 3, 1173, {facing}, 0},   {1181, 6, 1181, {copy9C, facing, angle98}, 0},
      {1000, 5, 1000, {table, common}, 3}, {1001, 2, 1001, {table}, 3}, {1252, 2, 1252, {table}, 3},
      {1005, 5, 1005, {table, facing}, 3}, {1241, 5, 1241, {table, facing}, 3},
      {1015, 6, 1015, {table, facing, angle7C}, 3}, {1028, 5, 1028, {table, angle80}, 3},
      {1299, 8, 2, {table}, 3},       {1300, 8, 3, {table}, 3},         {1301, 8, 4, {table}, 3},
  };
  for (const Case& c : cases) {
    EffectRig x;
    x.spawn(u32(c.id));
    const std::string label = std::to_string(c.id);
    const auto spawns = x.f.calls_to(kSpawn);
    ASSERT_EQ(spawns.size(), 1u) << label;
    const auto& s = spawns[0];
    EXPECT_EQ(x.f.calls_to(kRandf).size(), c.draws) << label;
    EXPECT_EQ(s.arg(3), kGObj);
    EXPECT_EQ(s.arg(4), kFighter + 0x60C);
    EXPECT_EQ(s.arg(5), c.layout) << label;
    EXPECT_EQ(s.arg(6), c.passed_id) << label;
    EXPECT_EQ(s.arg(7), joint_of(5)) << label;
    EXPECT_FALSE(s.float_args()) << label;
    for (std::size_t k = 0; k < c.args.size(); ++k) {
      const u32 got = s.arg(8 + u32(k));
      // The stack pointer recorded at the call locates the spawner's locals. The direct and table
      // vectors hold equal values, so only the offsets 0xA8 and 0x84 tell the two paths apart.
      const u32 sp = s.sp;
      switch (c.args[k]) {
        case direct:
          EXPECT_EQ(got, sp + 0xA8) << label;
          EXPECT_EQ(x.f32_words(got, 3), kJittered) << label;
          break;
        case table:
          EXPECT_EQ(got, sp + 0x84) << label;
          EXPECT_EQ(x.f32_words(got, 3), kJittered) << label;
          break;
        case caller: EXPECT_EQ(got, kOffset) << label; break;
        case attr: EXPECT_EQ(got, kAttrSource + 0x168) << label; break;
        case facing: EXPECT_EQ(got, kFighter + 0x2C) << label; break;
        case common: EXPECT_EQ(got, kCommonData + 0x564) << label; break;
        case slope90:
          EXPECT_EQ(got, sp + 0x90) << label;
          EXPECT_EQ(x.f32_words(got, 1)[0], w(0.625f)) << label;
          break;
        case scale94:
          EXPECT_EQ(got, sp + 0x94) << label;
          EXPECT_EQ(x.f32_words(got, 1)[0], w(3.0f)) << label;
          break;
        case angle7C:
          EXPECT_EQ(got, sp + 0x7C) << label;
          EXPECT_EQ(x.f32_words(got, 1)[0], w(0.625f)) << label;
          break;
        case angle80:
          EXPECT_EQ(got, sp + 0x80) << label;
          EXPECT_EQ(x.f32_words(got, 1)[0], w(0.625f)) << label;
          break;
        case copy9C:
          EXPECT_EQ(got, sp + 0x9C) << label;
          EXPECT_EQ(x.f32_words(got, 3), (std::vector<u32>{w(1.0f), w(2.0f), w(3.0f)})) << label;
          break;
        case angle98:
          EXPECT_EQ(got, sp + 0x98) << label;
          EXPECT_EQ(x.f32_words(got, 1)[0], w(0.01745329238474369f * 1024.0f)) << label;
          break;
        case none: break;
      }
    }
    // atan2 gets the negated float of +0x844 first and that of +0x848 second. The stub answers
    // 0.625 whatever it is given, so a swapped pair or lost sign shows only here.
    if (c.id == 1059 || c.id == 1015 || c.id == 1028) {
      ASSERT_EQ(x.f.calls_to(kAtan2).size(), 1u) << label;
      EXPECT_EQ(x.f.calls_to(kAtan2)[0].farg(1), -0.25) << label;
      EXPECT_EQ(x.f.calls_to(kAtan2)[0].farg(2), 0.75) << label;
    }
  }
}

TEST_F(FtBoneEffects, AirborneSlopeEffectsTakeAngleZeroWithoutAtan) {
  for (i32 id : {1059, 1221, 1017, 1030}) {
    EffectRig x;
    x.f.set_u32(kFighter + 0xE0, 1);
    x.spawn(u32(id));
    EXPECT_TRUE(x.f.calls_to(kAtan2).empty()) << id;
    const auto s = x.f.calls_to(kSpawn).at(0);
    // The angle comes last in each layout: alone in r8 for 1059 and 1221, in r10 for 1017, in r9
    // for 1030. Comparing the word with 0 also rejects -0.0.
    const u32 angle = id == 1059 || id == 1221 ? s.arg(8) : id == 1017 ? s.arg(10) : s.arg(9);
    EXPECT_EQ(rt::read32(x.f.cpu(), angle), 0u) << id;
  }
}

TEST_F(FtBoneEffects, IdsWithoutACaseAreReportedAfterTheirDraws) {
  // 592, 29999 and 31000 lie just outside the direct ranges, and 1100 falls in a gap between the
  // cases. The jitter is drawn before the id is matched, so even a rejected id advances the random
  // sequence by three.
  for (i32 id : {592, 29999, 31000, 1100}) {
    EffectRig x;
    x.spawn(u32(id));
    EXPECT_TRUE(x.f.calls_to(kSpawn).empty()) << id;
    EXPECT_EQ(x.f.calls_to(kRandf).size(), 3u) << id;
    const auto r = x.f.calls_to(kReport);
    ASSERT_EQ(r.size(), 1u) << id;
    EXPECT_EQ(r[0].arg(3), 0x803C57B0u);
    EXPECT_EQ(r[0].arg(4), u32(id));
    EXPECT_FALSE(r[0].float_args());
  }
}

// Id 1026 takes no draws and no extra pointers, which leaves the joint in r7 as the result to
// watch. The rig is shared, so back() picks the newest spawn.
TEST_F(FtBoneEffects, BoneCodesAndPartIds) {
  // Code 142: the kind's record; code 141: the array in turn.
  spawn(1026, 142, 1);
  EXPECT_EQ(f.calls_to(kSpawn).back().arg(7), joint_of(17));
  f.set_u8(kFighter + 0x2220, 0x1F);  // the index bits start at 0; others kept
  std::vector<u32> joints;
  for (int n = 0; n < 6; ++n) {
    spawn(1026, 141, 1);
    joints.push_back(f.calls_to(kSpawn).back().arg(7));
  }
  EXPECT_EQ(joints, (std::vector<u32>{joint_of(20), joint_of(21), joint_of(22), joint_of(23), joint_of(24), joint_of(20)}));
  // The top three bits hold the next index. Six spawns use 0, 1, 2, 3, 4 and 0 again, leaving 1: 1
  // << 5 = 0x20, and with the kept 0x1F that makes 0x3F.
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2220), 0x3F);
  EXPECT_TRUE(f.calls_to(kBoneIndex).empty());
  spawn(1026, 7, 1);
  ASSERT_EQ(f.calls_to(kBoneIndex).size(), 1u);
  EXPECT_EQ(f.calls_to(kBoneIndex)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kBoneIndex)[0].arg(4), 7u);
  EXPECT_EQ(f.calls_to(kSpawn).back().arg(7), joint_of(9));
  spawn(1026, 7, 0);
  EXPECT_EQ(f.calls_to(kSpawn).back().arg(7), joint_of(7));
  // The mark.
  f.set_u8(kFighter + 0x2219, 0x11);
  spawn(1026, 7, 0, 0);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2219), 0x11);
  spawn(1026, 7, 0, 5);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2219), 0x91);
}

// The order of the pushes matters as much as their values, so they are compared as one list of r4
// and r5 pairs, with the closing call required to come last.
TEST_F(FtBoneEffects, CpuCommandSequence) {
  f.cpu().regs.gpr[3] = kFighter;
  f.call(kCommands);
  std::vector<std::pair<u32, u32>> pushed;
  for (const auto& c : f.calls()) {
    EXPECT_EQ(c.arg(3), kFighter);
    if (c.target == kPushCommand) pushed.emplace_back(c.arg(4), c.arg(5));
  }
  EXPECT_EQ(pushed, (std::vector<std::pair<u32, u32>>{
                        {0x80, 0}, {0x81, 0}, {0x8E, 1}, {0x91, 0xB0}, {0x8E, 1}, {0x81, 0}, {0x8E, 10}, {0x80, 0}}));
  ASSERT_EQ(f.calls().back().target, kEndCommands);
  EXPECT_EQ(f.calls().back().arg(4), 0x7Fu);
}

}  // namespace
}  // namespace korv::game::ft_skeleton_bone_effects_test
