// The damage unit's hit routing and background flash on the port fixture:
// the sleep elements to the sleep entry (or, with the fighter's own bit, to
// the damage entry with no forced state and the incoming facing), the copy of
// the common word, and the flash threshold and kind of every element.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>

#include "fighter_state_fixture.h"

namespace korv::game::ft_state_test {
namespace damage_hit_routing {

constexpr u32 kRoute = 0x8008E908, kSleep = 0x800C318C, kDamageEntry = 0x8008DCE0;
constexpr u32 kFlash = 0x8008DB10, kBgFlash = 0x80021C48;

struct DamageHitRouting : FighterStateFixture {
  DamageHitRouting() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Damage");
    plant(kRoute, {kSleep, kDamageEntry});
    plant(kFlash, {kBgFlash});
    f.set_u32(kCommonData + 0x498, 0x49849800);
  }
};

TEST_F(DamageHitRouting, SleepElementsAndTheDamageEntry) {
  struct Case {
    u32 element;
    u8 own_bit;  // byte +0x2228
    u8 copy;     // byte +0x221D
    u32 callee, r4;
  };
  const Case cases[] = {
      {7, 0x00, 0x01, kSleep, 1},         {6, 0xDF, 0x00, kSleep, 0},
      {7, 0x20, 0x01, kDamageEntry, ~0u}, {6, 0x20, 0x00, kDamageEntry, ~0u},
      {5, 0x00, 0x00, kDamageEntry, ~0u}, {8, 0x00, 0xFE, kDamageEntry, ~0u},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("element {} bit {:02X} copy {:02X}", k.element, k.own_bit, k.copy));
    f.set_u32(kFighter + 0x1860, k.element);
    f.set_u8(kFighter + 0x2228, k.own_bit);
    f.set_u8(kFighter + 0x221D, k.copy);
    f.set_u32(kFighter + 0x2064, 0x11111111);
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    const size_t before = f.calls().size();
    run(kRoute);
    ASSERT_EQ(f.calls().size(), before + 1);
    const testing::StubCall& call = f.calls().back();
    EXPECT_EQ(call.target, k.callee);
    EXPECT_EQ(call.arg(3), kGObj);
    EXPECT_EQ(call.arg(4), k.r4);
    EXPECT_EQ(call.lr, kRoute + (k.callee == kSleep ? 4u : 8u));
    if (k.callee == kDamageEntry) {
      EXPECT_EQ(call.farg(1), -1.0);
    }
    EXPECT_EQ(word(0x2064), (k.copy & 1) ? 0x49849800u : 0x11111111u);
  }
}

TEST_F(DamageHitRouting, BackgroundFlashByElement) {
  const std::pair<u32, f32> thresholds[] = {{0x178, 10.0f}, {0x17C, 20.0f}, {0x180, 30.0f}, {0x184, 40.0f},
                                            {0x188, 50.0f}};
  for (const auto& [offset, value] : thresholds) common(offset, value);
  struct Case {
    f32 damage;
    u32 element;
    f32 kb;
    u32 kind;  // 0: no flash
  };
  const Case cases[] = {
      {5.0f, 0, 10.5f, 2},  {5.0f, 0, 10.0f, 0},  {5.0f, 1, 20.5f, 3},  {5.0f, 1, 15.0f, 0},
      {5.0f, 2, 31.0f, 4},  {5.0f, 5, 41.0f, 5},  {5.0f, 5, 40.0f, 0},  {5.0f, 13, 51.0f, 6},
      {5.0f, 13, 45.0f, 0}, {5.0f, 9, 11.0f, 2},  {0.0f, 0, 99.0f, 0},  {-0.0f, 13, 99.0f, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("damage {} element {} kb {}", k.damage, k.element, k.kb));
    set_field(0x1838, k.damage);
    const size_t before = f.calls().size();
    f.cpu().regs.gpr[4] = k.element;
    f.cpu().regs.fpr[1] = {f64(k.kb), f64(k.kb)};
    run(kFlash);
    ASSERT_EQ(f.calls().size(), before + (k.kind ? 1u : 0u));
    if (k.kind) {
      EXPECT_EQ(f.calls().back().arg(3), k.kind);
      EXPECT_EQ(f.calls().back().arg(4), 0u);
    }
  }
}

}  // namespace damage_hit_routing
}  // namespace korv::game::ft_state_test
