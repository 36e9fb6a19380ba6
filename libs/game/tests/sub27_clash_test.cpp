// The clash of two fighter attack capsules on the port fixture: the margin
// comparison of each side with truncated damages, the victim marking with
// the defender's clash flags, the recoil of each loser, the effect at the
// midpoint, the clash sound and the result.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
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

// The clash routine comes first, then its callees and the address of four flag bytes, one for each
// capsule of the defender.
constexpr u32 ftColl_8007699C = 0x8007699C;
constexpr u32 ftColl_800784B4 = 0x800784B4;
constexpr u32 lbColl_80008688 = 0x80008688;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 kClashFlags = 0x804D6560;

constexpr u32 kA = 0x80500000, kD = 0x80508000;
constexpr u32 kCommonData = 0x80520000;

u32 capsule(u32 fighter, u32 i) { return fighter + 0x914 + i * 0x138; }
// The clashing pair is the attacker's capsule 2 and the defender's capsule 1. The sums are written
// out because capsule() is not constexpr.
constexpr u32 kHA = 0x80500000 + 0x914 + 2 * 0x138;
constexpr u32 kHD = 0x80508000 + 0x914 + 1 * 0x138;

// The set-up lives outside the gtest fixture so that a test can build a fresh scene for each case;
// recoil values and the call log would otherwise carry over.
class Scene {
 public:
  Scene() {
    f.register_unit("vantor/ft/ftcoll");
    // The list order fixes the return addresses: the first site returns to the entry plus 4, the
    // second to plus 8, and so on. The first mark and effect pair serves a losing defender, the
    // second a losing attacker.
    engine_smoke::plant_bl_calls(f, ftColl_8007699C,
                              {lbColl_80008688, efSync_Spawn, lbColl_80008688, efSync_Spawn, ftColl_800784B4});
    f.stub(lbColl_80008688, [this](rt::Cpu& c) {
      c.regs.gpr[3] = c.regs.gpr[3] == capsule(kD, 3) ? 0 : 1;  // D's capsule 3 already holds A
    });
    // The effect's position is passed as a pointer into the caller's stack frame, so the three
    // words are copied while the call is still running.
    f.stub(efSync_Spawn, [this](rt::Cpu& c) {
      const u32 p = c.regs.gpr[5];
      midpoints.push_back(fmt::format("{:08X} {:08X} {:08X}", rt::read32(c, p), rt::read32(c, p + 4),
                                      rt::read32(c, p + 8)));
    });
    f.stub(ftColl_800784B4);
    f.set_u32(0x804D6554, kCommonData);
    // The integer margin is 9. A loser's recoil speed is its damage times the 0.5 at +0x3D0 plus
    // the 1.0 at +0x3D4.
    f.set_u32(kCommonData + 0x3CC, 9);
    f.set_f32(kCommonData + 0x3D0, 0.5f);
    f.set_f32(kCommonData + 0x3D4, 1.0f);
    f.set_f32(kA + 0xB0, -10.0f);
    f.set_f32(kD + 0xB0, 10.0f);
    for (u32 i = 0; i < 4; ++i) {
      // Word 0 is the on/off state and the word at +4 the group. Marking covers the capsules that
      // are on and share the clashing capsule's group: 0, 2 and 3 for the attacker, 1 to 3 for the
      // defender.
      f.set_u32(capsule(kA, i), i == 1 ? 0 : 1);
      f.set_u32(capsule(kA, i) + 4, 0x44);
      f.set_u32(capsule(kD, i), 1);
      f.set_u32(capsule(kD, i) + 4, i == 0 ? 0x55 : 0x66);
      f.set_u8(capsule(kA, i) + 0x40, 0x40);
      f.set_u8(capsule(kD, i) + 0x40, 0x40);
    }
    f.set_u32(kClashFlags, 0x01010101);
    f.set_f32(kHA + 0x64, 1.0f);
    f.set_f32(kHA + 0x68, 2.0f);
    f.set_f32(kHA + 0x6C, 3.0f);
    f.set_f32(kHD + 0x64, 4.0f);
    f.set_f32(kHD + 0x68, -2.5f);
    f.set_f32(kHD + 0x6C, 0.25f);
  }
  // Plants the two damages and calls with each fighter followed by its capsule. The returned r3 is
  // 1 when the attacker loses and 0 when it does not, whatever happens to the defender.
  u32 run(f32 ha, f32 hd) {
    f.set_f32(kHA + 0xC, ha);
    f.set_f32(kHD + 0xC, hd);
    f.cpu().regs.gpr[3] = kA;
    f.cpu().regs.gpr[4] = kHA;
    f.cpu().regs.gpr[5] = kD;
    f.cpu().regs.gpr[6] = kHD;
    stores = data_stores(f.call(ftColl_8007699C));
    return f.cpu().regs.gpr[3];
  }
  std::vector<u32> targets() const { return call_targets(f); }
  u32 rd(u32 a) { return rt::read32(f.cpu(), a); }
  testing::PortFixture f;
  std::vector<std::string> midpoints, stores;
};

class Sub27Clash : public ::testing::Test, public Scene {};

// The halved sums come to 2.5, -0.25 and 1.625, so a swapped axis or a wrong sign would be
// noticed.
std::string midpoint() {
  return fmt::format("{:08X} {:08X} {:08X}", bits(0.5f * (1.0f + 4.0f)), bits(0.5f * (2.0f + -2.5f)),
                     bits(0.5f * (3.0f + 0.25f)));
}

// 13 less the margin of 9 is 4, below 5, so the attacker loses; 5 less 9 is -4, below 13, so the
// defender loses too. The defender's side is handled first.
TEST_F(Sub27Clash, BothLoseWithinTheMargin) {
  EXPECT_EQ(run(13.0f, 5.0f), 1u);
  EXPECT_EQ(targets(), (std::vector<u32>{lbColl_80008688, lbColl_80008688, lbColl_80008688, efSync_Spawn,
                                         lbColl_80008688, lbColl_80008688, lbColl_80008688, efSync_Spawn,
                                         ftColl_800784B4}));
  const auto& c = f.calls();
  // The defender's group (capsules 1 to 3) takes A with code 3.
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(c[k].arg(3), capsule(kD, k + 1));
    EXPECT_EQ(c[k].arg(4), 3u);
    EXPECT_EQ(c[k].arg(5), kA);
    EXPECT_EQ(c[k].lr, ftColl_8007699C + 4);
  }
  EXPECT_EQ(c[3].arg(3), 0x41Cu);
  EXPECT_EQ(c[3].arg(4), 0u);
  EXPECT_EQ(c[3].arg(5), c[3].sp + 0x30);
  EXPECT_FALSE(c[3].float_args());
  EXPECT_EQ(c[3].lr, ftColl_8007699C + 8);
  // The attacker's group: capsules 0, 2 and 3 are up, 1 is off.
  EXPECT_EQ(c[4].arg(3), capsule(kA, 0));
  EXPECT_EQ(c[5].arg(3), capsule(kA, 2));
  EXPECT_EQ(c[5].arg(5), kD);
  EXPECT_EQ(c[5].lr, ftColl_8007699C + 12);
  EXPECT_EQ(c[6].arg(3), capsule(kA, 3));
  EXPECT_EQ(c[7].lr, ftColl_8007699C + 16);
  EXPECT_EQ(c[8].arg(3), kD);
  EXPECT_EQ(c[8].arg(4), kHA);
  EXPECT_EQ(c[8].arg(5), kHD);
  EXPECT_EQ(midpoints, (std::vector<std::string>{midpoint(), midpoint()}));
  // Flags of the defender's capsules that took A as new are cleared.
  EXPECT_EQ(rd(kClashFlags), 0x01000001u);
  // Both recoils: the defender moves toward +1.0 (A is left of it: -1.0).
  EXPECT_EQ(rd(kD + 0x1918), 5u);
  // For damage 5 the speed is 5 * 0.5 + 1 = 3.5, and for 13 it is 7.5. The fused multiply-add
  // rounds once.
  EXPECT_EQ(rd(kD + 0x191C), bits(std::fma(5.0f, 0.5f, 1.0f)));
  EXPECT_EQ(rd(kD + 0x1920), bits(-1.0f));
  EXPECT_EQ(rd(kA + 0x1918), 13u);
  EXPECT_EQ(rd(kA + 0x191C), bits(std::fma(13.0f, 0.5f, 1.0f)));
  EXPECT_EQ(rd(kA + 0x1920), bits(1.0f));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x8007699Cu, 0x80008688u), (std::vector<u32>{4, 4, 4, 12, 12, 12}));
  EXPECT_EQ(testing::return_offsets(f, 0x8007699Cu, 0x8005FDDCu), (std::vector<u32>{8, 16}));
}

TEST_F(Sub27Clash, OnlyTheWeakerLosesOutsideTheMargin) {
  {
    Scene s;
    s.f.set_u32(capsule(kA, 3) + 4, 0x45);  // a capsule of another group
    // 15 less 9 is 6, which is not below 5, so the attacker keeps its capsules. The last callee is
    // not reached, since it runs only when the attacker loses.
    EXPECT_EQ(s.run(15.0f, 5.0f), 0u);
    EXPECT_EQ(s.targets(), (std::vector<u32>{lbColl_80008688, lbColl_80008688, lbColl_80008688, efSync_Spawn}));
    EXPECT_EQ(s.rd(kA + 0x1918), 0u);
  }
  {
    Scene s;
    EXPECT_EQ(s.run(5.0f, 15.0f), 1u);
    EXPECT_EQ(s.targets(),
              (std::vector<u32>{lbColl_80008688, lbColl_80008688, lbColl_80008688, efSync_Spawn, ftColl_800784B4}));
    EXPECT_EQ(s.f.calls()[0].lr, ftColl_8007699C + 12);
    // The flag bytes belong to the defender's capsules, so marking the attacker's capsules must
    // not touch them.
    EXPECT_EQ(s.rd(kClashFlags), 0x01010101u);
    EXPECT_EQ(s.rd(kD + 0x1918), 0u);
    EXPECT_EQ(s.rd(kA + 0x1918), 5u);
  }
}

TEST_F(Sub27Clash, AMarginOfMinusOneMakesEqualsWinAndWritesOnlyTheMidpoint) {
  // The margin is signed. 7 less -1 is 8, which is not below 7, so neither side loses and there is
  // no mark, effect or recoil.
  f.set_u32(kCommonData + 0x3CC, u32(-1));
  EXPECT_EQ(run(7.0f, 7.0f), 0u);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(stores.empty());
}

// 0.5 truncates to 0 for the comparison against 3, but the recoil damage is raised to 1, which
// gives a speed of 1 * 0.5 + 1 = 1.5.
TEST_F(Sub27Clash, AHalfDamageLoserComparesAsZeroButRecoilsWithOne) {
  f.set_u32(kCommonData + 0x3CC, 0);
  EXPECT_EQ(run(0.5f, 3.0f), 1u);
  EXPECT_EQ(rd(kA + 0x1918), 1u);
  EXPECT_EQ(rd(kA + 0x191C), bits(std::fma(1.0f, 0.5f, 1.0f)));
  EXPECT_EQ(rd(kD + 0x1918), 0u);
}

// One attacker state per row. The field before is the recoil damage already held at +0x1918, bit40
// the capsule byte at +0x40, and other_x the defender's position; the rest says what must change.
struct RecoilCase {
  const char* what;
  i32 before;
  u8 bit40;
  u32 airborne;
  f32 other_x;
  bool damage_written, speed_written;
  f32 dir;
};

TEST_F(Sub27Clash, TheRecoilIsRaisedOnlyAndMovesOnlyGroundedFlaggedCapsules) {
  const RecoilCase cases[] = {
      {"equal damage writes nothing", 5, 0x40, 0, 10.0f, false, false, 0},
      {"greater damage, bit clear", 4, 0xBF, 0, 10.0f, true, false, 0},
      {"greater damage, airborne", 4, 0x40, 1, 10.0f, true, false, 0},
      {"equal positions", 4, 0x40, 0, -10.0f, true, true, -1.0f},
      {"NaN position", 4, 0x40, 0, std::numeric_limits<f32>::quiet_NaN(), true, true, -1.0f},
      {"other fighter to the right", 4, 0x40, 0, 10.0f, true, true, 1.0f},
  };
  for (const RecoilCase& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_u32(kA + 0x1918, u32(c.before));
    s.f.set_u8(kHA + 0x40, c.bit40);
    s.f.set_u32(kA + 0xE0, c.airborne);
    s.f.set_f32(kA + 0xB0, -10.0f);
    s.f.set_f32(kD + 0xB0, c.other_x);
    // 77.0 and 0.25 are values this recoil cannot produce (speed 3.5, direction 1.0 or -1.0), so
    // finding them afterwards proves that nothing was written.
    s.f.set_f32(kA + 0x191C, 77.0f);
    s.f.set_f32(kA + 0x1920, 0.25f);
    EXPECT_EQ(s.run(5.0f, 15.0f), 1u);
    EXPECT_EQ(s.rd(kA + 0x1918), c.damage_written ? 5u : u32(c.before));
    EXPECT_EQ(s.rd(kA + 0x191C), c.speed_written ? bits(std::fma(5.0f, 0.5f, 1.0f)) : bits(77.0f));
    EXPECT_EQ(s.rd(kA + 0x1920), c.speed_written ? bits(c.dir) : bits(0.25f));
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
