// Orders of stores the status states give: the bounce's velocity clearing
// after the reflected copy, the burial's and BuryWait's flag bits, the
// offset vectors of the wall and ceiling tests and the tech entries' local
// vectors, on the port fixture with every callee a stand-in (the guest code
// of the lockstep tests in place, where the calls' return addresses lie).
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_status_bounce();
const korv::testing::GuestCode& guest_code_ft_status_burial();
const korv::testing::GuestCode& guest_code_ft_status_ceiling_tech();

namespace korv::game::ft_state_test::status_store_order {
namespace {

struct StoreOrder : FighterStateFixture {
  StoreOrder() {
    for (const auto* code :
         {&guest_code_ft_status_bounce(), &guest_code_ft_status_burial(), &guest_code_ft_status_ceiling_tech()})
      f.set_bytes(code->base, std::vector<u8>(code->bytes.begin(), code->bytes.end()));
  }
  // The callees as stand-ins that answer 0.
  void stand_ins(const std::vector<u32>& callees) {
    for (const u32 c : callees) f.stub(c);
  }
  // The addresses stored to inside [lo, hi), in order.
  std::vector<u32> stores_in(u32 lo, u32 hi) const {
    std::vector<u32> out;
    for (const auto& e : log)
      if (e.addr >= lo && e.addr < hi) out.push_back(e.addr);
    return out;
  }
  std::vector<u32> fighter_stores(std::initializer_list<u32> offsets) const {
    std::vector<u32> out;
    for (const auto& e : log)
      for (const u32 o : offsets)
        if (e.addr == kFighter + o) out.push_back(o);
    return out;
  }
  // The stores to the function's own frame at the offsets named, in order.
  std::vector<u32> frame_stores(u32 frame, std::initializer_list<u32> offsets) const {
    const u32 sp = testing::kStackTop - frame;
    std::vector<u32> out;
    for (const u32 a : stores_in(sp + 8, testing::kStackTop))
      for (const u32 o : offsets)
        if (a == sp + o) out.push_back(o);
    return out;
  }
};

TEST_F(StoreOrder, BounceClearsTheSelfVelocityAfterTheReflectedCopy) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_FlyReflect");
  stand_ins({0x80022C30, 0x800676F0, 0x80030E44, 0x8000D4A0, 0x8000DC6C, 0x800693AC, 0x80081F2C, 0x80082084,
             0x8007EBAC, 0x8007B760, 0x80097630});
  common(0x1BC, 0.5f);
  common(0x1C0, 3.0f);
  const f32 normal[] = {1.0f, 0.0f, 0.0f}, offset[] = {-2.0f, 3.0f, 0.25f};
  for (u32 i = 0; i < 3; ++i) {
    f.set_f32(0x80700000 + 4 * i, normal[i]);
    f.set_f32(0x80700010 + 4 * i, offset[i]);
    set_field(0x80 + 4 * i, 1.0f + f32(i));
  }
  f.cpu().regs.gpr[4] = 247;
  f.cpu().regs.gpr[5] = 0x80700000;
  f.cpu().regs.gpr[6] = 0x80700010;
  run(0x800C18A8);
  EXPECT_EQ(fighter_stores({0x8C, 0x90, 0x94, 0x80, 0x84, 0x88, 0x2C}),
            (std::vector<u32>{0x8C, 0x90, 0x94, 0x88, 0x84, 0x80, 0x2C}));
  // The contact point, then the angle, then the velocity copy, each in its
  // order.
  const std::vector<u32> seen = frame_stores(104, {0x2C, 0x30, 0x34, 0x28});
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(std::vector<u32>(seen.begin(), seen.begin() + 4), (std::vector<u32>{0x2C, 0x30, 0x34, 0x28}));
}

TEST_F(StoreOrder, WallAndCeilingTestsWriteTheirOffsetVectorsInOrder) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_FlyReflect");
  stand_ins({0x800F1F1C, 0x800C18A8});
  common(0x1B0, 1.0f);
  set_field(0x8C, -5.0f);
  set_field(0x90, 5.0f);
  f.set_u32(kFighter + 0x824, 0x4800);
  set_field(0x7AC, -3.5f);
  set_field(0x7B0, 4.5f);
  set_field(0x798, 9.0f);
  run(0x800C15F4);
  EXPECT_EQ(frame_stores(56, {0x18, 0x1C, 0x20}), (std::vector<u32>{0x18, 0x1C, 0x20}));
  EXPECT_EQ(f.calls_to(0x800C18A8).at(0).arg(6), testing::kStackTop - 56 + 0x18);
  EXPECT_EQ(f.calls_to(0x800F1F1C).at(0).arg(4), testing::kStackTop - 56 + 0x18);
  f.set_u8(kFighter + 0x2359, 0);
  run(0x800C1718);
  EXPECT_EQ(frame_stores(48, {0x14, 0x18, 0x1C}), (std::vector<u32>{0x14, 0x18, 0x1C}));
  f.set_u8(kFighter + 0x2359, 0);
  set_field(0x8C, 0.0f);
  run(0x800C17CC);
  EXPECT_EQ(f.calls_to(0x800C18A8).back().arg(6), testing::kStackTop - 64 + 0x24);
}

TEST_F(StoreOrder, BuryFlagsOneBitAtATimeInOrder) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_Bury");
  stand_ins({0x8007DB58, 0x8009750C, 0x800DD168, 0x8008DCE0, 0x8007D7FC, 0x800693AC, 0x8007E2FC, 0x80033BB8,
             0x80033798, 0x8007DBCC, 0x8007E2F4, 0x80084CB0, 0x8000B1CC, 0x8005FDDC});
  f.stub(0x8007500C, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
  f.set_u32(kFighter + 0x5E8, 0x80700000);
  f.set_u32(kCommonData + 0x5F4, 30);
  run(0x800C0D0C);
  EXPECT_EQ(fighter_stores({0x221D, 0x2220, 0x2224, 0x2219}), (std::vector<u32>{0x221D, 0x2220, 0x2224, 0x2219}));
  EXPECT_EQ(f.calls_to(0x8005FDDC).at(0).float_args(), false);
  run(0x800C124C);
  EXPECT_EQ(fighter_stores({0x221D, 0x2220, 0x2224}), (std::vector<u32>{0x221D, 0x2220, 0x2224}));
}

TEST_F(StoreOrder, CeilingTechVectorsInOrder) {
  f.register_unit("vantor/ft/kinds/ftCommon/ftCo_PassiveCeil");
  stand_ins({0x8007E2FC, 0x800F1F1C, 0x800693AC, 0x800676F0, 0x80090574, 0x800881D8, 0x80088148, 0x8007EBAC,
             0x800BFFD0});
  f.set_u32(kFighter + 0x10C, 0x80700000);
  f.set_u32(0x80700000 + 0x4C, 0x80700100);
  run(0x800C23FC);
  EXPECT_EQ(frame_stores(64, {0x14, 0x18, 0x1C, 0x20, 0x24, 0x28}), (std::vector<u32>{0x20, 0x24, 0x28, 0x14, 0x18, 0x1C}));
  EXPECT_EQ(f.calls_to(0x800676F0).at(0).arg(8), testing::kStackTop - 64 + 0x14);
  EXPECT_FALSE(f.calls_to(0x800676F0).at(0).float_args());
}

}  // namespace
}  // namespace korv::game::ft_state_test::status_store_order
