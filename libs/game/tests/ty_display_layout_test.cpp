// Smoke tests of the trophy display's sorts, slot choice and the ring and
// grid arrangements on the port fixture, the unit's own callees ported.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ty_display_fixture.h"

namespace korv::game::ty_display_layout_test {
namespace {

namespace fx = ty_display_fixture;
namespace td = trophy_display;

class TyDisplayLayout : public ::testing::Test {
 protected:
  TyDisplayLayout() {
    f.register_unit("vantor/ty/tydisplay");
    fx::plant_unit(f);
    fx::set_layout_constants(f);
    fx::answer(f, fx::kIsSettingUS, 0);
    // Every trophy below 8 is held and has an entry; its key is 10 - t.
    std::vector<fx::Entry> entries;
    for (i32 t = 0; t < 8; ++t) entries.push_back({t, 1, 0, 0, 0});
    fx::set_table(f, fx::kMainTable, fx::kMainTableWord, entries);
    f.stub(fx::kTrophyCopies, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] < 8 ? 1 : 0; });
    f.stub(fx::kTrophyAttribute, [](rt::Cpu& cpu) {
      const f64 key = 10.0 - f64(cpu.regs.gpr[3]);
      cpu.regs.fpr[1] = {key, key};
    });
    f.stub(fx::kCosf, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f64(std::cos(f32(cpu.regs.fpr[1].ps0))); });
    f.stub(fx::kSinf, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f64(std::sin(f32(cpu.regs.fpr[1].ps0))); });
    // Each model's GObj at 0x80680000 + 0x100 t, its joint 0x80 further.
    f.stub(fx::kBuildModel, [](rt::Cpu& cpu) {
      const u32 gobj = 0x80680000 + 0x100 * cpu.regs.gpr[3];
      rt::write32(cpu, gobj + 0x28, gobj + 0x80);
      cpu.regs.gpr[3] = gobj;
    });
  }
  void call(u32 fn, std::initializer_list<u32> args) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(fn);
  }
  u32 slot_trophy(u32 k) { return rt::read32(f.cpu(), fx::kLayout + 0x14 + 8 * k); }
  i32 slot_key(u32 k) { return i32(rt::read32(f.cpu(), fx::kLayout + 0x18 + 8 * k)); }
  f32 x_of(u32 k) { return fx::f32_of(f, fx::kLayout + 0x97C + 8 * k); }
  f32 z_of(u32 k) { return fx::f32_of(f, fx::kLayout + 0x980 + 8 * k); }
  testing::PortFixture f;
};

TEST_F(TyDisplayLayout, SortsOrderTheirRanges) {
  const u32 v = 0x80690000;
  const i32 keys[] = {5, -3, 9, 0x7FFFFFFF, 2, 9, i32(0x80000000), 4};
  for (u32 k = 0; k < 8; ++k) {
    f.set_u32(v + 8 * k, 100 + k);
    f.set_u32(v + 8 * k + 4, u32(keys[k]));
  }
  call(fx::kSortByInteger, {v, 0, 7});
  for (u32 k = 1; k < 8; ++k)
    EXPECT_GE(i32(rt::read32(f.cpu(), v + 8 * k - 4)), i32(rt::read32(f.cpu(), v + 8 * k + 4))) << k;
  EXPECT_EQ(rt::read32(f.cpu(), v), 103u);  // the payload moves with its key
  const f32 zs[] = {3.5f, -1.0f, 0.0f, 8.0f, -7.25f, 2.0f};
  for (u32 k = 0; k < 6; ++k) f.set_f32(v + 8 * k + 4, zs[k]);
  call(fx::kSortBySingle, {v, 0, 5});
  for (u32 k = 1; k < 6; ++k) EXPECT_LE(fx::f32_of(f, v + 8 * k - 4), fx::f32_of(f, v + 8 * k + 4)) << k;
  // A range of one entry writes nothing but the back chain.
  f.cpu().regs.gpr[3] = v;
  f.cpu().regs.gpr[4] = 3;
  f.cpu().regs.gpr[5] = 3;
  EXPECT_EQ(testing::store_texts(f.call(fx::kSortBySingle)).size(), 1u);
}

TEST_F(TyDisplayLayout, HeldTrophiesStartAtARandomSlotAndWrap) {
  fx::set_records(f, 5);
  fx::answer(f, fx::kRandi, 3);
  call(fx::kChooseTrophies, {5});
  EXPECT_EQ(f.calls_to(fx::kRandi).at(0).arg(3), 4u);
  // Trophies 0..7 from slot 3 on: 0 3, 1 4, 2 0, 3 1, 4 2, 5 3, 6 4, 7 0.
  const u32 expected[] = {7, 3, 4, 5, 6};
  for (u32 k = 0; k < 5; ++k) {
    EXPECT_EQ(slot_trophy(k), expected[k]) << k;
    EXPECT_EQ(slot_key(k), 10 - i32(expected[k])) << k;
  }
}

TEST_F(TyDisplayLayout, GridRowsWithTheShortRowFirstAndOddRowsShifted) {
  fx::set_records(f, 7, 3);
  fx::answer(f, fx::kRandi, 0);
  call(fx::kGrid, {1});
  // Row 0 holds slot 0; rows 1 and 2 three slots each; row 1 shifted by -1000.
  const struct {
    f32 x, z;
  } expected[] = {{0, 0}, {-1000, 7.5f}, {7.5f - 1000, 7.5f}, {15 - 1000, 7.5f}, {0, 15}, {7.5f, 15}, {15, 15}};
  for (u32 k = 0; k < 7; ++k) {
    EXPECT_EQ(x_of(k), expected[k].x) << k;
    EXPECT_EQ(z_of(k), expected[k].z) << k;
  }
  EXPECT_EQ(fx::f32_of(f, fx::kLayout + 4), -1000.0f);
  EXPECT_EQ(fx::f32_of(f, fx::kLayout + 0xC), 15.0f);
  EXPECT_EQ(fx::f32_of(f, fx::kLayout + 0x10), 15.0f);
  // Slots 0..4 by key, largest first; slots 5 and 6 as chosen.
  for (u32 k = 1; k <= 4; ++k) EXPECT_GE(slot_key(k - 1), slot_key(k)) << k;
  // Each slot's joint at its position.
  for (u32 k = 0; k < 7; ++k) {
    const u32 joint = rt::read32(f.cpu(), fx::kJointTable + 4 * k);
    EXPECT_EQ(joint, 0x80680080u + 0x100 * slot_trophy(k)) << k;
    EXPECT_EQ(fx::f32_of(f, joint + 0x38), x_of(k)) << k;
    EXPECT_EQ(fx::f32_of(f, joint + 0x40), z_of(k)) << k;
  }
  EXPECT_EQ(rt::read32(f.cpu(), fx::kState + td::state::last_model_gobj), 0x80680000u + 0x100 * slot_trophy(6));
}

TEST_F(TyDisplayLayout, RegularRingsWithoutSlidingAndModelsInPositionOrder) {
  fx::set_records(f, 8);
  fx::answer(f, fx::kRandi, 0);  // no slide; the choice starts at slot 0
  call(fx::kRings, {1});
  EXPECT_TRUE(f.calls_to(fx::kAtan2f).empty());
  EXPECT_TRUE(f.calls_to(fx::kRandf).empty());
  // Slot 0 at the centre; the first ring of six at radius 7.5, 60 degrees
  // apart; the second ring starts again at angle 0 at radius 15.
  std::vector<std::pair<f32, f32>> on_floor;
  for (u32 k = 0; k < 8; ++k) on_floor.push_back({x_of(k), z_of(k)});
  for (u32 k = 1; k < 8; ++k) EXPECT_LE(on_floor[k - 1].second, on_floor[k].second) << k;
  bool centre = false, second_ring = false;
  for (const auto& [x, z] : on_floor) {
    centre |= x == 0.0f && z == 0.0f;
    second_ring |= std::fabs(x - 15.0f) < 1e-4f && std::fabs(z) < 1e-4f;
  }
  EXPECT_TRUE(centre);
  EXPECT_TRUE(second_ring);
  EXPECT_NEAR(fx::f32_of(f, fx::kLayout + 0xC), 15.0f, 1e-4f);
  EXPECT_NEAR(fx::f32_of(f, fx::kLayout + 0x10), 7.5f * std::sin(120.0f * 0.0174532924f), 1e-3f);
  for (u32 k = 0; k < 8; ++k) {
    const u32 joint = rt::read32(f.cpu(), fx::kJointTable + 4 * k);
    EXPECT_EQ(fx::f32_of(f, joint + 0x38), x_of(k)) << k;
    EXPECT_EQ(fx::f32_of(f, joint + 0x40), z_of(k)) << k;
  }
}

TEST_F(TyDisplayLayout, ScatteredRingSlotsSlideUntilTheyTouch) {
  fx::set_records(f, 3);
  // A slide for every slot, no early stop: slot 1 slides in from the ring
  // (9.25) by steps of 1.25 until it is closer than 4 to slot 0 (at 3.0);
  // slot 2, at 60 degrees, stops at 4.25, closer than 4 to slot 1.
  f.stub(fx::kRandi, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 3 ? 1 : 0; });
  fx::answer_float(f, fx::kRandf, 0.0);
  f.stub(fx::kAtan2f, [](rt::Cpu& cpu) {
    const f64 a = f64(std::atan2(f32(cpu.regs.fpr[1].ps0), f32(cpu.regs.fpr[2].ps0)));
    cpu.regs.fpr[1] = {a, a};
  });
  call(fx::kRings, {0});
  EXPECT_EQ(f.calls_to(fx::kAtan2f).size(), 2u);
  EXPECT_EQ(f.calls_to(fx::kRandf).size(), 4u);
  EXPECT_TRUE(f.calls_to(fx::kAssert).empty());
  std::vector<f32> radii;
  for (u32 k = 0; k < 3; ++k) radii.push_back(std::hypot(x_of(k), z_of(k)));
  std::sort(radii.begin(), radii.end());
  EXPECT_EQ(radii[0], 0.0f);
  EXPECT_NEAR(radii[1], 3.0f, 1e-4f);
  EXPECT_NEAR(radii[2], 4.25f, 1e-4f);
}

}  // namespace
}  // namespace korv::game::ty_display_layout_test
