// The collision queries of the environment-collision unit on the port
// fixture: the record copy, the floor property, the friction multiplier, the
// per-floor data groups with their "none" word, the ECB box export, the wall
// between two fighters and the common fall step.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

using sub26_tests::bits;
using sub26_tests::store;

// The ft addresses are the routines under test; the others are the callees that Scene replaces
// with recording stubs.
constexpr u32 ft_800849EC = 0x800849EC;
constexpr u32 ft_80084A18 = 0x80084A18;
constexpr u32 ft_GetGroundFrictionMultiplier = 0x80084A40;
constexpr u32 ft_80084A80 = 0x80084A80;
constexpr u32 ft_80084BFC = 0x80084BFC;
constexpr u32 ft_80084C38 = 0x80084C38;
constexpr u32 ft_80084C74 = 0x80084C74;
constexpr u32 ft_80084CB0 = 0x80084CB0;
constexpr u32 ft_80084CE4 = 0x80084CE4;
constexpr u32 ft_80084DB0 = 0x80084DB0;
constexpr u32 mpCopyCollData = 0x8004CC00;
constexpr u32 mpLib_80054ED8 = 0x80054ED8;
constexpr u32 mpColl_8004CA6C = 0x8004CA6C;
constexpr u32 mpLineGetFlags = 0x80054CEC;
// Both tables are indexed by the group number 0 to 2, so a test can name the accessor it expects
// by that number.
constexpr u32 kBlockAccessors[3] = {0x80056A1C, 0x80056A8C, 0x80056AFC};
constexpr u32 kWordAccessors[3] = {0x80056A54, 0x80056AC4, 0x80056B34};
constexpr u32 mpCheckRightWall = 0x800509B8;
constexpr u32 mpCheckLeftWall = 0x800501CC;
constexpr u32 ftCommon_CheckFallFast = 0x8007D528;
constexpr u32 ftCommon_FallFast = 0x8007D4E4;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_CalcSelfAccel_Drift = 0x8007D268;

constexpr u32 kGObj = 0x80600000, kF = 0x80500000, kB = 0x80508000;
constexpr u32 kColl = kF + 0x6F0;
constexpr u32 kBlock = 0x80531000, kOut1 = 0x80532000, kOut2 = 0x80532100, kOut3 = 0x80532200;

class Scene {
 public:
  Scene() {
    f.register_unit("vantor/ft/ft_081B");
    engine_smoke::plant_bl_calls(f, ft_800849EC, {mpCopyCollData});
    engine_smoke::plant_bl_calls(f, ft_80084A18, {mpLib_80054ED8});
    engine_smoke::plant_bl_calls(f, ft_GetGroundFrictionMultiplier, {mpColl_8004CA6C});
    // The floor data routine has seven call sites, listed in their order: the line flags, the
    // three block accessors and the three word accessors. One run uses three of them.
    engine_smoke::plant_bl_calls(f, ft_80084A80,
                              {mpLineGetFlags, kBlockAccessors[0], kBlockAccessors[1], kBlockAccessors[2],
                               kWordAccessors[0], kWordAccessors[1], kWordAccessors[2]});
    // The wrappers call the floor data routine, which belongs to the same unit; their own test
    // replaces it with a stub.
    for (u32 w : {ft_80084BFC, ft_80084C38, ft_80084C74}) engine_smoke::plant_bl_calls(f, w, {ft_80084A80});
    engine_smoke::plant_bl_calls(f, ft_80084CE4, {mpCheckRightWall, mpCheckLeftWall});
    engine_smoke::plant_bl_calls(f, ft_80084DB0,
                              {ftCommon_CheckFallFast, ftCommon_FallFast, ftCommon_Fall, ftCommon_CalcSelfAccel_Drift});
    for (u32 t : {mpCopyCollData, ftCommon_CheckFallFast, ftCommon_FallFast, ftCommon_Fall,
                  ftCommon_CalcSelfAccel_Drift})
      f.stub(t);
    f.stub(mpLib_80054ED8, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(mpColl_8004CA6C, [](rt::Cpu& c) { c.regs.fpr[1] = {0.625, 0.625}; });
    f.stub(mpLineGetFlags, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1234; });
    for (u32 k = 0; k < 3; ++k) {
      // Block accessors answer in two ways: a word written through r4 and the block's address in
      // r3. The marker 0xB10C shows where the written word ends up.
      f.stub(kBlockAccessors[k], [](rt::Cpu& c) {
        rt::write32(c, c.regs.gpr[4], 0xB10C);
        c.regs.gpr[3] = kBlock;
      });
      // Word accessors also write through r4, but it is their r3 that the caller should pass on. A
      // 0x57AC in an output would mean that the two were confused.
      f.stub(kWordAccessors[k], [this](rt::Cpu& c) {
        rt::write32(c, c.regs.gpr[4], 0x57AC);
        c.regs.gpr[3] = word;
      });
    }
    // Both wall queries give the same answer, so only the recorded target tells which direction
    // was asked.
    for (u32 t : {mpCheckRightWall, mpCheckLeftWall})
      f.stub(t, [this](rt::Cpu& c) { c.regs.gpr[3] = wall; });
    f.set_u32(kGObj + 0x2C, kF);
    f.set_u32(kColl + 0x14C, 17);
    f.set_u32(kBlock + 0, 0x11);
    f.set_u32(kBlock + 4, 0x22);
    f.set_u32(kBlock + 8, 0x33);
    f.set_u32(kBlock + 12, 0x44);
    // The markers in the first output show exactly which words of the block were copied over them.
    for (u32 i = 0; i < 4; ++i) f.set_u32(kOut1 + 4 * i, 0xEEEE0000 + i);
  }
  std::vector<u32> targets() const { return call_targets(f); }
  u32 rd(u32 a) { return rt::read32(f.cpu(), a); }
  testing::PortFixture f;
  u32 word = 0x600D, wall = 0;
};

class Sub27CollisionQueries : public ::testing::Test, public Scene {};

TEST_F(Sub27CollisionQueries, TheSmallQueries) {
  f.cpu().regs.gpr[3] = kF;
  f.cpu().regs.gpr[4] = kB;
  f.call(ft_800849EC);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), kF + 0x6F0);
  EXPECT_EQ(f.calls()[0].arg(4), kB + 0x6F0);
  // r5 must hold the constant 2, which comes from the routine itself and not from the test.
  EXPECT_EQ(f.calls()[0].arg(5), 2u);
  f.cpu().regs.gpr[3] = kGObj;
  f.call(ft_80084A18);
  EXPECT_EQ(f.calls().back().arg(3), 17u);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  // Kinds 10 and 11 get a multiplier of 1.0 without any query. 9 and 12 sit on either side and
  // must ask, which pins both ends of the range.
  for (u32 kind : {10u, 11u, 9u, 12u}) {
    SCOPED_TRACE(kind);
    f.set_u32(kF + 0x4, kind);
    f.cpu().regs.gpr[3] = kF;
    // The call log grows through the whole test, so each kind is judged by the difference in size.
    const size_t before = f.calls().size();
    f.call(ft_GetGroundFrictionMultiplier);
    const bool asks = kind != 10 && kind != 11;
    EXPECT_EQ(f.calls().size() - before, asks ? 1u : 0u);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, asks ? 0.625 : 1.0);
    if (asks) {
      EXPECT_EQ(f.calls().back().arg(3), kColl);
    }
  }
}

TEST_F(Sub27CollisionQueries, FloorDataComesFromTheGroupsAccessors) {
  for (u32 k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    Scene s;
    s.f.cpu().regs.gpr[3] = k;
    s.f.cpu().regs.gpr[4] = kGObj;
    s.f.cpu().regs.gpr[5] = kOut1;
    s.f.cpu().regs.gpr[6] = kOut2;
    s.f.cpu().regs.gpr[7] = kOut3;
    s.f.call(ft_80084A80);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], 1u);
    EXPECT_EQ(s.targets(), (std::vector<u32>{mpLineGetFlags, kBlockAccessors[k], kWordAccessors[k]}));
    EXPECT_EQ(s.f.calls()[0].arg(3), 17u);
    EXPECT_EQ(s.f.calls()[1].arg(3), 0x1234u);
    EXPECT_EQ(s.f.calls()[1].arg(4), kOut2);
    EXPECT_EQ(s.f.calls()[2].arg(3), 0x1234u);
    // The word accessor's side output goes to a scratch word in the caller's frame, so it does not
    // reach the three outputs.
    EXPECT_EQ(s.f.calls()[2].arg(4), s.f.calls()[2].sp + 0x24);
    EXPECT_EQ(s.rd(kOut1), 0x11u);
    // Group 2 copies all four words of the block; groups 0 and 1 copy the first one and leave the
    // other markers in place.
    EXPECT_EQ(s.rd(kOut1 + 4), k == 2 ? 0x22u : 0xEEEE0001u);
    EXPECT_EQ(s.rd(kOut1 + 12), k == 2 ? 0x44u : 0xEEEE0003u);
    EXPECT_EQ(s.rd(kOut2), 0xB10Cu);
    EXPECT_EQ(s.rd(kOut3), 0x600Du);
  }
}

// A first word of 0xFFFFFFFF means none. It is still copied, but the other three words are not,
// even for group 2, and the second output becomes 1 in place of the accessor's 0xB10C. The third
// output passes its own none word through.
TEST_F(Sub27CollisionQueries, ABlockOfNoneMarksTheSecondOutput) {
  f.set_u32(kBlock, 0xFFFFFFFF);
  word = 0xFFFFFFFF;
  f.cpu().regs.gpr[3] = 2;
  f.cpu().regs.gpr[4] = kGObj;
  f.cpu().regs.gpr[5] = kOut1;
  f.cpu().regs.gpr[6] = kOut2;
  f.cpu().regs.gpr[7] = kOut3;
  f.call(ft_80084A80);
  EXPECT_EQ(rd(kOut1), 0xFFFFFFFFu);
  EXPECT_EQ(rd(kOut1 + 4), 0xEEEE0001u);
  EXPECT_EQ(rd(kOut2), 1u);
  EXPECT_EQ(rd(kOut3), 0xFFFFFFFFu);
}

TEST_F(Sub27CollisionQueries, NoFloorDataInTheAirOrWithoutALine) {
  for (int which : {0, 1}) {
    Scene s;
    if (which == 0) s.f.set_u32(kF + 0xE0, 1);
    if (which == 1) s.f.set_u32(kColl + 0x14C, 0xFFFFFFFF);
    s.f.cpu().regs.gpr[3] = 0;
    s.f.cpu().regs.gpr[4] = kGObj;
    s.f.cpu().regs.gpr[5] = kOut1;
    s.f.cpu().regs.gpr[6] = kOut2;
    s.f.cpu().regs.gpr[7] = kOut3;
    EXPECT_TRUE(data_stores(s.f.call(ft_80084A80)).empty());
    EXPECT_EQ(s.f.cpu().regs.gpr[3], 0u);
    EXPECT_TRUE(s.f.calls().empty());
  }
}

TEST_F(Sub27CollisionQueries, TheWrappersShiftTheirArguments) {
  const u32 fns[3] = {ft_80084BFC, ft_80084C38, ft_80084C74};
  for (u32 k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    Scene s;
    // With the shared routine stubbed, its incoming registers can be checked directly, and 0x77
    // shows that the result is handed back unchanged.
    s.f.stub(ft_80084A80, [](rt::Cpu& c) { c.regs.gpr[3] = 0x77; });
    s.f.cpu().regs.gpr[3] = kGObj;
    s.f.cpu().regs.gpr[4] = kOut1;
    s.f.cpu().regs.gpr[5] = kOut2;
    s.f.cpu().regs.gpr[6] = kOut3;
    s.f.call(fns[k]);
    const auto& c = s.f.calls()[0];
    // The wrapper puts its group number in r3, so the caller's four arguments each move up one
    // register, from r3 to r6 into r4 to r7.
    EXPECT_EQ(c.arg(3), k);
    EXPECT_EQ(c.arg(4), kGObj);
    EXPECT_EQ(c.arg(5), kOut1);
    EXPECT_EQ(c.arg(6), kOut2);
    EXPECT_EQ(c.arg(7), kOut3);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], 0x77u);
  }
}

TEST_F(Sub27CollisionQueries, TheBoxExportStoresInItsOrder) {
  const f32 v[6] = {9.0f, -1.0f, 3.0f, 4.0f, -3.0f, 4.5f};  // +0xA8, +0xB0, +0xB4, +0xB8, +0xBC, +0xC0
  const u32 off[6] = {0xA8, 0xB0, 0xB4, 0xB8, 0xBC, 0xC0};
  for (u32 i = 0; i < 6; ++i) f.set_f32(kColl + off[i], v[i]);
  f.cpu().regs.gpr[3] = kF;
  f.cpu().regs.gpr[4] = kOut1;
  // The output order differs from the record order: +0xB4 and +0xB8 go to +16 and +20 before +0xBC
  // and +0xC0 go to +8 and +12. The stores are compared one by one, so this sequence is part of
  // the check.
  EXPECT_EQ(data_stores(f.call(ft_80084CB0)),
            (std::vector<std::string>{store(kOut1 + 0, bits(9.0f)), store(kOut1 + 4, bits(-1.0f)),
                                      store(kOut1 + 16, bits(3.0f)), store(kOut1 + 20, bits(4.0f)),
                                      store(kOut1 + 8, bits(-3.0f)), store(kOut1 + 12, bits(4.5f))}));
}

TEST_F(Sub27CollisionQueries, AWallBetweenTwoFightersIsAskedTowardTheOther) {
  struct Case {
    f32 xa, xb;
    u32 query;
    u32 wall, want;
  };
  // The right wall is asked only when the first fighter's x is greater. Equal positions and NaN
  // fail that comparison and ask for the left wall. An answer of 0x100 must still come back as 1,
  // so the whole word counts.
  const Case cases[] = {{5.0f, 1.0f, mpCheckRightWall, 1, 1}, {1.0f, 5.0f, mpCheckLeftWall, 0x100, 1},
                        {2.0f, 2.0f, mpCheckLeftWall, 0, 0},
                        {std::numeric_limits<f32>::quiet_NaN(), 1.0f, mpCheckLeftWall, 0, 0},
                        {-0.0f, -0.0f, mpCheckLeftWall, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {}", c.xa, c.xb));
    Scene s;
    s.wall = c.wall;
    s.f.set_f32(kF + 0xB0, c.xa);
    s.f.set_f32(kF + 0xB4, 10.0f);
    s.f.set_f32(kColl + 0xA8, 8.0f);
    s.f.set_f32(kColl + 0xB0, 1.0f);
    s.f.set_f32(kB + 0xB0, c.xb);
    s.f.set_f32(kB + 0xB4, -2.0f);
    s.f.set_f32(kB + 0x6F0 + 0xA8, 5.0f);
    s.f.set_f32(kB + 0x6F0 + 0xB0, 0.25f);
    s.f.cpu().regs.gpr[3] = kF;
    s.f.cpu().regs.gpr[4] = kB;
    s.f.call(ft_80084CE4);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], c.want);
    ASSERT_EQ(s.f.calls().size(), 1u);
    const auto& q = s.f.calls()[0];
    EXPECT_EQ(q.target, c.query);
    for (u32 r = 3; r <= 6; ++r) EXPECT_EQ(q.arg(r), 0u);
    EXPECT_EQ(q.arg(7), u32(-1));
    EXPECT_EQ(q.arg(8), u32(-1));
    // Bits are compared because NaN never equals itself and -0.0 equals 0.0. Adding 0.0 turns -0.0
    // into 0.0, and the last case checks that this addition takes place.
    EXPECT_EQ(std::bit_cast<u64>(q.farg(1)), std::bit_cast<u64>(f64(0.0f + c.xa)));
    // The query height is the middle of the box plus the fighter's y: 0.5 * (8 + 1) + 10 = 14.5 on
    // the first side and 0.5 * (5 + 0.25) - 2 = 0.625 on the other.
    EXPECT_EQ(q.farg(2), f64(0.5f * (8.0f + 1.0f) + 10.0f));
    EXPECT_EQ(std::bit_cast<u64>(q.farg(3)), std::bit_cast<u64>(f64(0.0f + c.xb)));
    EXPECT_EQ(q.farg(4), f64(0.5f * (5.0f + 0.25f) + -2.0f));
  }
}

TEST_F(Sub27CollisionQueries, TheFallStepFallsFastOrByTheAttributesThenDrifts) {
  // 0xF7 has every bit except 0x08, so the pair shows that this bit alone selects the fast fall.
  // The stub for the check leaves the byte as planted.
  for (u8 flags : {0x08, 0xF7}) {
    SCOPED_TRACE(flags);
    Scene s;
    s.f.set_u8(kF + 0x221A, flags);
    s.f.set_f32(kF + 0x16C, 0.095f);
    s.f.set_f32(kF + 0x170, 1.7f);
    s.f.cpu().regs.gpr[3] = kGObj;
    s.f.call(ft_80084DB0);
    const bool fast = flags & 0x08;
    EXPECT_EQ(s.targets(), (std::vector<u32>{ftCommon_CheckFallFast, fast ? ftCommon_FallFast : ftCommon_Fall,
                                             ftCommon_CalcSelfAccel_Drift}));
    // The callees take the fighter record, although the step itself is given the object.
    for (const auto& c : s.f.calls()) EXPECT_EQ(c.arg(3), kF);
    if (!fast) {
      // The normal fall gets the two attributes at +0x16C and +0x170 in f1 and f2, in that order.
      EXPECT_EQ(s.f.calls()[1].farg(1), f64(0.095f));
      EXPECT_EQ(s.f.calls()[1].farg(2), f64(1.7f));
    }
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
