// The shield contact of a fighter attack capsule on the port fixture: the
// victim marking, the attacker's and defender's largest stopped damage with
// recoil and directions, the shield accumulator with its bonus, the special
// shield reaction, and the shield-contact value handed to both fighters.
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

// Drives one guest function with an attacker record, one of its four capsules and a defender
// record, and checks both the calls it makes and the stores it leaves. Scene plants a full
// ordinary contact; a test changes single fields, calls run() with a damage value and compares the
// ordered stores or the final words. Fields that may stay untouched start with distinctive values,
// so a missing store and a wrong one can be told apart. Table tests build a new Scene for each row
// because the function accumulates into the records.
constexpr u32 ftColl_80076CBC = 0x80076CBC;
constexpr u32 lbColl_80008688 = 0x80008688;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 ftCo_80094138 = 0x80094138;
constexpr u32 ftCo_800BFFD0 = 0x800BFFD0;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 pl_8003E150 = 0x8003E150;

constexpr u32 kA = 0x80500000, kAGObj = 0x80600000;
constexpr u32 kD = 0x80508000;
// The first of four capsules that lie 0x138 bytes apart in the attacker's record.
constexpr u32 kH = kA + 0x914;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

class Scene {
 public:
  Scene() {
    f.register_unit("vantor/ft/ftcoll");
    // The order matters: efSync_Spawn is planted second and seventh, so its two sites return to
    // offsets 8 and 28, and the tests use these to tell which site made the call.
    engine_smoke::plant_bl_calls(f, ftColl_80076CBC, {lbColl_80008688, efSync_Spawn, ftCo_80094138, ftCo_800BFFD0,
                                                   ft_PlaySFX, pl_8003E150, efSync_Spawn});
    for (u32 t : {lbColl_80008688, efSync_Spawn, ftCo_80094138, ftCo_800BFFD0, ft_PlaySFX, pl_8003E150}) f.stub(t);
    f.set_u32(kA + 0x0, kAGObj);
    f.set_u8(kA + 0xC, 2);
    f.set_u8(kA + 0x221F, 0x08);
    f.set_f32(kA + 0xB0, -5.0f);
    f.set_u8(kD + 0xC, 1);
    f.set_u8(kD + 0x221F, 0x41);
    f.set_f32(kD + 0xB0, 5.0f);
    f.set_f32(kD + 0x199C, 0.3f);
    f.set_u32(kD + 0x19A0, 40);
    f.set_f32(kA + 0x1928, 7.0f);
    f.set_f32(kA + 0x192C, 0.5f);
    f.set_f32(kA + 0x1964, 0.25f);
    f.set_f32(kD + 0x1964, 0.75f);
    // Capsules 0 and 1 share the value 4 and have a nonzero first word. Capsule 2 has a zero first
    // word and capsule 3 holds 9 instead of 4, so the victim is marked on the first two only.
    for (u32 i = 0; i < 4; ++i) {
      f.set_u32(kA + 0x914 + i * 0x138, i == 2 ? 0 : 1);
      f.set_u32(kA + 0x914 + i * 0x138 + 4, i == 3 ? 9 : 4);
    }
    f.set_u32(kH + 0x30, 0x0B);
    f.set_u32(kH + 0x34, 3);
  }
  void run(f32 damage) {
    f.set_f32(kH + 0xC, damage);
    f.cpu().regs.gpr[3] = kA;
    f.cpu().regs.gpr[4] = kH;
    f.cpu().regs.gpr[5] = kD;
    stores = data_stores(f.call(ftColl_80076CBC));
  }
  std::vector<u32> targets() const { return call_targets(f); }
  u32 rd(u32 a) { return rt::read32(f.cpu(), a); }
  testing::PortFixture f;
  std::vector<std::string> stores;
};

// Scene is a separate base class so that a test can use its own as the fixture and still create
// further ones inside its body.
class Sub27ShieldContact : public ::testing::Test, public Scene {};

TEST_F(Sub27ShieldContact, AnOrdinaryContactRecordsBothSidesAndChargesTheShield) {
  // The damage 6.5 is recorded as the integer 6 on both sides, and the recoil is 6 times the 0.3
  // planted at 0x199C. The shield word grows from 40 by 6 plus the bonus 3 to 49, and bit 0x02
  // joins 0x41 to make 0x43.
  run(6.5f);
  EXPECT_EQ(targets(), (std::vector<u32>{lbColl_80008688, lbColl_80008688, efSync_Spawn}));
  const auto& c = f.calls();
  EXPECT_EQ(c[0].arg(3), kA + 0x914);
  EXPECT_EQ(c[0].arg(4), 1u);
  EXPECT_EQ(c[0].arg(5), kD);
  EXPECT_EQ(c[1].arg(3), kA + 0x914 + 0x138);
  EXPECT_EQ(c[2].arg(3), 0x41Cu);
  EXPECT_EQ(c[2].arg(4), 0u);
  EXPECT_EQ(c[2].arg(5), kH + 0x64);
  EXPECT_FALSE(c[2].float_args());
  EXPECT_EQ(stores, (std::vector<std::string>{
                        store(kA + 0x1924, 6), store(kA + 0x1928, bits(0.3f * 6.0f)), store(kA + 0x192C, bits(1.0f)),
                        store(kD + 0x19A4, 6), store(kD + 0x19AC, bits(-1.0f)), store(kD + 0x19B0, 0x0B),
                        store(kD + 0x19A8, kAGObj), store(kD + 0x19A0, 49), store(kD + 0x19BC, 2),
                        sub26_tests::store8(kD + 0x221F, 0x43)}));
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80076CBCu, 0x8005FDDCu), (std::vector<u32>{8}));
}

TEST_F(Sub27ShieldContact, TheBonusAddsOnlyWhenTheSumIsPositive) {
  struct Case {
    f32 damage;
    i32 bonus;
    u32 want;
  };
  // 3 - 5 is negative and adds nothing, while 6 - 5 adds 1. A damage of 0.4 still counts as 1, but
  // an exact 0 counts as 0. In the last row 2 + 0x7FFFFFFF wraps to a negative sum and leaves 40.
  const Case cases[] = {{3.0f, -5, 40}, {6.0f, -5, 41}, {0.0f, 7, 47}, {0.4f, 0, 41}, {0.0f, 0, 40},
                        {2.0f, 0x7FFFFFFF, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {}", c.damage, c.bonus));
    Scene s;
    s.f.set_u32(kH + 0x34, u32(c.bonus));
    s.run(c.damage);
    EXPECT_EQ(s.rd(kD + 0x19A0), c.want);
    bool stored = false;
    // The store texts begin with the address, so the prefix finds a store of any value: the word
    // is written back even when nothing was added.
    for (const std::string& t : s.stores) stored |= t.rfind(fmt::format("{:08X}:", kD + 0x19A0), 0) == 0;
    EXPECT_TRUE(stored);
  }
}

TEST_F(Sub27ShieldContact, EqualDamageKeepsTheFirstAndAnAirborneAttackerKeepsItsRecoil) {
  // 6.9 becomes 6, which equals the values already recorded, and only larger damage replaces them.
  // The defender's pointer to the attacker therefore stays unwritten too.
  f.set_u32(kA + 0x1924, 6);
  f.set_u32(kD + 0x19A4, 6);
  run(6.9f);
  for (const std::string& s : stores) {
    EXPECT_NE(s.substr(0, 8), fmt::format("{:08X}", kA + 0x1924));
    EXPECT_NE(s.substr(0, 8), fmt::format("{:08X}", kD + 0x19A8));
  }
  Scene t;
  // The damage is still recorded for an airborne attacker, but the recoil and direction keep their
  // planted 7.0 and 0.5.
  t.f.set_u32(kA + 0xE0, 1);
  t.run(4.0f);
  EXPECT_EQ(t.rd(kA + 0x1924), 4u);
  EXPECT_EQ(t.rd(kA + 0x1928), bits(7.0f));
  EXPECT_EQ(t.rd(kA + 0x192C), bits(0.5f));
  // Equal positions: the attacker recoils to -1, the defender's side is +1.
  Scene u;
  u.f.set_f32(kD + 0xB0, -5.0f);
  u.run(4.0f);
  EXPECT_EQ(u.rd(kA + 0x192C), bits(-1.0f));
  EXPECT_EQ(u.rd(kD + 0x19AC), bits(1.0f));
}

TEST_F(Sub27ShieldContact, TheSpecialShieldReacts) {
  f.set_u8(kD + 0x221C, 0x20);
  f.set_u8(kD + 0x221F, 0x08);
  run(5.0f);
  EXPECT_EQ(targets(), (std::vector<u32>{lbColl_80008688, lbColl_80008688, ftCo_80094138, ftCo_800BFFD0, ft_PlaySFX,
                                         pl_8003E150, efSync_Spawn}));
  const auto& c = f.calls();
  EXPECT_EQ(c[2].arg(3), kD);
  EXPECT_EQ(c[3].arg(3), kD);
  EXPECT_EQ(c[3].arg(4), 0x76u);
  EXPECT_EQ(c[3].arg(5), 0u);
  EXPECT_EQ(c[4].arg(3), kD);
  EXPECT_EQ(c[4].arg(4), 0x68u);
  EXPECT_EQ(c[4].arg(5), 0x7Fu);
  EXPECT_EQ(c[4].arg(6), 0x40u);
  EXPECT_EQ(c[5].arg(3), 1u);
  EXPECT_EQ(c[5].arg(4), 1u);
  EXPECT_EQ(c[6].arg(3), 0x1Bu);
  EXPECT_EQ(c[6].arg(4), 0u);
  EXPECT_EQ(c[6].arg(5), kH + 0x64);
  EXPECT_EQ(c[6].lr, ftColl_80076CBC + 28);
  // The shield word stays at 40 and the flag byte is unchanged, yet the largest stopped damage is
  // still recorded as 5.
  EXPECT_EQ(rd(kD + 0x19A0), 40u);
  EXPECT_EQ(rd(kD + 0x19BC), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), kD + 0x221F), 0x08);
  EXPECT_EQ(rd(kD + 0x19A4), 5u);
}

TEST_F(Sub27ShieldContact, TheShieldContactValueGoesToBothWhenNotZero) {
  struct Case {
    f32 v;
    bool copied;
  };
  // Negative zero compares equal to zero and is not copied, while NaN compares unequal to
  // everything and is.
  const Case cases[] = {{0.0f, false}, {-0.0f, false}, {1.5f, true}, {kNaN, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    Scene s;
    s.f.set_f32(kD + 0x19B4, c.v);
    s.run(2.0f);
    EXPECT_EQ(s.rd(kA + 0x1964), c.copied ? bits(c.v) : bits(0.25f));
    EXPECT_EQ(s.rd(kD + 0x1964), c.copied ? bits(c.v) : bits(0.75f));
    if (c.copied) {
      // The two copies are the last stores of the call, the attacker's before the defender's.
      EXPECT_EQ(s.stores[s.stores.size() - 2], store(kA + 0x1964, bits(c.v)));
      EXPECT_EQ(s.stores.back(), store(kD + 0x1964, bits(c.v)));
    }
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
