// The damage unit's conversions through the stack as the ports write them,
// on guest code written from the functions' steps: the launch angle's
// integer-to-float conversion, and the damage entry's truncated damage, its
// truncated hit-stun and the conversion back, each in its slot of the frame,
// the conversion's low word before its high word.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_damage_support();
const korv::testing::GuestCode& guest_code_ft_damage_entry();

namespace korv::game::ft_damage_conversion_slots_test {
namespace {

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommonData = 0x80A30000, kKind = 0x80A40000;

struct DamageConversionSlots : ::testing::Test {
  testing::PortFixture f;
  mem::WriteLog log;
  DamageConversionSlots() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Damage");
    const u32 r2 = 0x804DF9E0;
    f.set_f32(r2 - 0x750C, 0.0f);
    f.set_f32(r2 - 0x7508, 1.0f);
    f.set_u32(r2 - 0x7500, 0x43300000);
    f.set_u32(r2 - 0x74FC, 0x80000000);
    f.set_u32(r2 - 0x7518, 0x3C8EFA35);
    f.set_u32(0x804D6554, kCommonData);
    f.set_u32(kGObj + 0x2C, kFighter);
  }
  void load(const korv::testing::GuestCode& code) {
    f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
  }
  // Index of the first store at addr in the call's log (the log's size when none).
  u32 store_index(u32 addr) const {
    const std::vector<std::string> stores = testing::store_texts(log);
    for (u32 i = 0; i < stores.size(); ++i)
      if (stores[i].rfind(fmt::format("{:08X}:", addr), 0) == 0) return i;
    return u32(stores.size());
  }
  u32 at(u32 addr) { return rt::read32(f.cpu(), addr); }
};

TEST_F(DamageConversionSlots, LaunchAngleConvertsThroughItsFrame) {
  load(guest_code_ft_damage_support());
  f.stub(0x8007AC68);
  struct Case {
    i32 angle;
    u32 low;
  };
  for (const Case& k : {Case{45, 0x8000002Du}, Case{-30, 0x7FFFFFE2u}, Case{0, 0x80000000u}}) {
    SCOPED_TRACE(k.angle);
    f.set_u32(kFighter + 0x1848, u32(k.angle));
    f.cpu().regs.gpr[3] = kFighter;
    log = f.call(0x8008D7F0);
    const u32 sp = testing::kStackTop - 32;
    EXPECT_EQ(at(sp + 0x10), 0x43300000u);
    EXPECT_EQ(at(sp + 0x14), k.low);
    EXPECT_LT(store_index(sp + 0x14), store_index(sp + 0x10));
    EXPECT_EQ(f32(f.cpu().regs.fpr[1].ps0), std::bit_cast<f32>(0x3C8EFA35u) * f32(k.angle));
  }
}

TEST_F(DamageConversionSlots, DamageEntryTruncatesAndConvertsThroughItsFrame) {
  load(guest_code_ft_damage_entry());
  for (const u32 callee : {0x8006CDA4u, 0x80040270u, 0x8008D7F0u, 0x80326240u, 0x803263D4u, 0x80022C30u,
                           0x8008E498u, 0x8008DC0Cu, 0x803222ECu, 0x8032233Cu, 0x800BFFD0u, 0x8008DB10u, 0x800693ACu,
                           0x8006EBA4u, 0x8016B014u, 0x8008FCB8u, 0x8007F824u, 0x80030E44u, 0x8007B6A0u, 0x8007EFC0u, 0x80090B60u})
    f.stub(callee);
  for (const auto& [offset, value] : {std::pair{0x154u, 0.4f}, {0x158u, 10.0f}, {0x15Cu, 20.0f}, {0x160u, 32.0f},
                                      {0x208u, 1e9f}, {0x20Cu, 1e9f}, {0x12Cu, 80.0f}, {0x5E8u, 1e9f}})
    f.set_f32(kCommonData + offset, value);
  f.set_u32(kFighter + 0xE0, 1);
  f.set_u32(kFighter + 0x10C, kKind);
  f.set_u32(kKind + 0x4C, kKind);
  f.set_f32(kFighter + 0x1838, -13.75f);  // damage truncated toward zero: -13
  f.set_f32(kFighter + 0x1850, 46.0f);    // stun 18.4, truncated 18
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 0xFFFFFFFF;
  f.cpu().regs.fpr[1] = {0.0, 0.0};
  log = f.call(0x8008DCE0);
  const u32 sp = testing::kStackTop - 200;
  EXPECT_EQ(at(sp + 0x6C), u32(-13));
  EXPECT_EQ(at(sp + 0x64), 18u);
  EXPECT_EQ(at(sp + 0x58), 0x43300000u);
  EXPECT_EQ(at(sp + 0x5C), 0x80000012u);
  EXPECT_LT(store_index(sp + 0x5C), store_index(sp + 0x58));
  EXPECT_EQ(std::bit_cast<f32>(at(kFighter + 0x2340)), 18.0f);
  const std::vector<testing::StubCall> stats = f.calls_to(0x8006CDA4);
  ASSERT_EQ(stats.size(), 1u);
  EXPECT_EQ(stats[0].arg(4), u32(-13));
}

}  // namespace
}  // namespace korv::game::ft_damage_conversion_slots_test
