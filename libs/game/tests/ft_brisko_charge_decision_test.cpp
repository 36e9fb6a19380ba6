// The charge decision of Brisko's up and down charge attacks run through the
// ported callees, without stand-ins between them: the swing's frame
// callback, the yo-yo timeline, the charge test and the stage sweep, over
// contact words whose floor bit lies at and above 0x8000, so that a result
// read as a signed or narrow value shows.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "brisko_fixture.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_brisko_yoyo_lockstep();

namespace korv::game::ft_brisko_charge_decision_test {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kEnvColl = 0x80114FF8, kHi4Anim = 0x80115C9C, kLw4Anim = 0x80116638;
constexpr u32 kHi4ChargeEnter = 0x80116178, kLw4ChargeEnter = 0x801168C4;
constexpr u32 kCollInit = 0x80041EE4, kCollRun = 0x8004730C, kFramesLeft = 0x8006F238;
constexpr u32 kYoyo = 0x80700000, kYoyoItem = 0x80701000, kYoyoKind = 0x80702000, kYoyoAttrs = 0x80703000;

TEST(BriskoChargeDecision, SweepResultsDecideTheChargeThroughThePortedCallees) {
  struct Case {
    u32 first, second;
    bool charges;
  };
  const Case cases[] = {
      {0, 0x8000, true},       {0, 0x10000, true},     {0, 0x18000, true},      {0, 0xFFFFFFFF, true},
      {0, 0x7FFF, false},      {0, 0x80000000, false}, {0x8000, 0x8000, false}, {0x10000, 0x8000, false},
      {0x20000, 0x8000, true}, {0x40, 0x8000, false},
  };
  for (const u32 fn : {kHi4Anim, kLw4Anim}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(fmt::format("{:08X} contacts {:X} then {:X}", fn, k.first, k.second));
      brisko_test::BriskoFixture t("vantor/ft/kinds/ftBrisko/ftbriskoattackhi4");
      t.f.register_unit("vantor/ft/kinds/ftBrisko/ftbriskoattacklw4");
      const korv::testing::GuestCode& code = guest_code_ft_brisko_yoyo_lockstep();
      t.f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
      t.plant_sites(kEnvColl, {kCollInit, kCollRun});
      t.stand_in(kCollInit);
      u32 sweeps = 0;
      t.stand_in(kCollRun, [&](rt::Cpu& c) { t.f.set_u32(c.regs.gpr[3] + 0x134, sweeps++ == 0 ? k.first : k.second); });
      t.answer(kFramesLeft, 1);
      t.stand_in(kFramesLeft);
      t.stand_in(kHi4ChargeEnter);
      t.stand_in(kLw4ChargeEnter);
      t.f.set_u32(kFighter + 0x10, fn == kHi4Anim ? 342 : 345);
      t.f.set_u32(kFighter + 0x2340, 12);
      t.f.set_u32(kFighter + 0x222C, kYoyo);
      t.f.set_u32(kYoyo + 0x2C, kYoyoItem);
      t.f.set_u32(kYoyoItem + 0xC4, kYoyoKind);
      t.f.set_u32(kYoyoKind + 4, kYoyoAttrs);
      for (u32 o = 0x40; o < 0x50; o += 4) t.f.set_u32(kYoyoAttrs + o, 0x7FFFFFF0);
      t.f.set_f32(kFighter + 0x38, 1.0f);
      t.f.set_f32(0x804D96C0, 0.0f);
      t.f.set_f32(0x804D96CC, 0.5f);
      t.f.set_f32(0x804D96D0, -1.0f);
      t.f.set_f32(0x804D96D4, 1.5f);
      t.run(fn);
      EXPECT_EQ(t.word(0x2340), 13u);
      EXPECT_EQ(sweeps, (k.first & 0x1FFFF) ? 1u : 2u);
      EXPECT_EQ(t.f.calls_to(fn == kHi4Anim ? kHi4ChargeEnter : kLw4ChargeEnter).size(), k.charges ? 1u : 0u);
      EXPECT_EQ(t.f.calls_to(kFramesLeft).size(), 1u);
    }
  }
}

// The up swing's inline charge test hands the sweep the two points of its
// frame, at r1 + 0x18 and r1 + 0x24.
TEST(BriskoChargeDecision, UpSwingSweepsFromItsFramesTwoPoints) {
  brisko_test::BriskoFixture t("vantor/ft/kinds/ftBrisko/ftbriskoattackhi4");
  const korv::testing::GuestCode& code = guest_code_ft_brisko_yoyo_lockstep();
  t.f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
  t.answer(kEnvColl, 0);
  t.stand_in(kEnvColl);
  t.stand_in(0x80115784);
  t.answer(kFramesLeft, 1);
  t.stand_in(kFramesLeft);
  t.stand_in(kHi4ChargeEnter);
  t.f.set_u32(kFighter + 0x2340, 12);
  t.run(kHi4Anim);
  const auto sweeps = t.f.calls_to(kEnvColl);
  ASSERT_EQ(sweeps.size(), 2u);
  for (const auto& c : sweeps) {
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), c.sp + 0x18);
    EXPECT_EQ(c.arg(5), c.sp + 0x24);
  }
}

// The blend keeps its weight across its calls in a callee-saved float
// register, which the guest's prologue stores in the frame.
TEST(BriskoChargeDecision, BlendSavesTheFloatRegisterItKeepsAcrossCalls) {
  brisko_test::BriskoFixture t("vantor/ft/kinds/ftBrisko/ftbriskoattackhi4");
  const korv::testing::GuestCode& code = guest_code_ft_brisko_yoyo_lockstep();
  t.f.set_bytes(code.base, std::vector<u8>(code.bytes.begin(), code.bytes.end()));
  u64 slot = 0;
  u32 frame = 0;
  t.stand_in(0x8000B1CC, [&](rt::Cpu& c) {
    frame = c.regs.gpr[1];
    slot = rt::read64(c, frame + 80);
  });
  t.f.cpu().regs.fpr[31] = {1.2345678, 1.2345678};
  t.f.cpu().regs.fpr[1] = {0.25, 0.25};
  t.run(0x801152D0);
  EXPECT_EQ(slot, std::bit_cast<u64>(1.2345678));
  EXPECT_EQ(t.f.cpu().regs.fpr[31].ps0, 1.2345678);
}

}  // namespace
}  // namespace korv::game::ft_brisko_charge_decision_test
