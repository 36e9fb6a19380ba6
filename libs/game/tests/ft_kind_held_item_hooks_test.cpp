// Bellun's and Rovard's held-item hooks with the item core's own heavy and
// hold-kind accessors (no stand-in between them), over attribute bytes on
// each side of the heavy bit and with bits beside the three-bit hold kind:
// a heavy item changes nothing, the others pose model-part slot 1 by hold
// kind (1, 2, 3, 4 give 1, 0, 2, 3) and show or hide it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "fighter_state_fixture.h"

namespace korv::game::ft_kind_held_item_hooks {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320;
constexpr u32 kPose = 0x80070FB4, kShow = 0x80070C48, kHide = 0x80070CC4;
constexpr u32 kItemGObj = 0x80640000, kItem = 0x80641000, kAttrs = 0x80642000;

struct KindHeldItemHooks : ft_state_test::FighterStateFixture {
  KindHeldItemHooks() {
    f.register_unit("vantor/ft/kinds/ftBellun/ftbellun");
    f.register_unit("vantor/ft/kinds/ftRovard/ftrovard");
    f.register_unit("vantor/it/it_26B1");
    f.set_u32(kFighter + 0x1974, kItemGObj);
    f.set_u32(kItemGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xCC, kAttrs);
  }
};

TEST_F(KindHeldItemHooks, PickupVisibleAndInvisibleWithTheItemCoresAccessors) {
  struct Kind {
    u32 pickup, invisible, visible;
  };
  const Kind kinds[] = {{0x800E0A20, 0x800E0B00, 0x800E0B48}, {0x800E28E8, 0x800E29C8, 0x800E2A10}};
  for (const Kind& k : kinds) {
    plant(k.pickup, {kIsHeavy, kHoldKind, kPose, kPose, kPose, kPose, kShow}, {kIsHeavy, kHoldKind});
    plant(k.invisible, {kIsHeavy, kHide}, {kIsHeavy});
    plant(k.visible, {kIsHeavy, kShow}, {kIsHeavy});
    for (const u8 attrs : {u8(0x00), u8(0x01), u8(0x02), u8(0x03), u8(0x04), u8(0x05), u8(0x07), u8(0x79), u8(0x7A),
                           u8(0x7C), u8(0x80), u8(0x81), u8(0x82), u8(0xFF)}) {
      SCOPED_TRACE(fmt::format("pickup {:08X} attributes {:02X}", k.pickup, attrs));
      f.set_u8(kAttrs, attrs);
      f.clear_calls();
      f.cpu().regs.gpr[4] = 1;
      run(k.pickup);
      const bool heavy = attrs & 0x80;
      const u32 hold = attrs & 7;
      const std::vector<u32> variants = {0xFF, 1, 0, 2, 3, 0xFF, 0xFF, 0xFF};
      std::vector<u32> expected;
      if (!heavy) {
        if (variants[hold] != 0xFF) expected.push_back(kPose);
        expected.push_back(kShow);
      }
      EXPECT_EQ(order(), expected);
      if (!heavy && variants[hold] != 0xFF) {
        EXPECT_EQ(f.calls_to(kPose)[0].arg(3), kGObj);
        EXPECT_EQ(f.calls_to(kPose)[0].arg(4), 1u);
        EXPECT_EQ(f.calls_to(kPose)[0].arg(5), variants[hold]);
      }
      f.clear_calls();
      run(k.invisible);
      run(k.visible);
      const std::vector<u32> shown = heavy ? std::vector<u32>{} : std::vector<u32>{kHide, kShow};
      EXPECT_EQ(order(), shown);
    }
  }
}

// Every kind that registers the shared pickup hook, with the model-part
// slot it poses and the one it shows. The 224-byte guest function has room
// for a pose call per hold kind: each hold kind's call returns after its own
// site, in the order 1 to 4.
TEST_F(KindHeldItemHooks, EveryPickupOfTheFamilyPosesFromTheSiteOfItsHoldKind) {
  struct Member {
    const char* unit;
    u32 pickup, pose_slot, show_slot;
  };
  const Member family[] = {
      {"ftBellun/ftbellun", 0x800E0A20, 1, 1},     {"ftRovard/ftrovard", 0x800E28E8, 1, 1},
      {"ftQuenti/ftquenti", 0x800E55A8, 1, 1},     {"ftHestor/fthestor", 0x800EB11C, 1, 1},
      {"ftGubran/ftgubran", 0x8010D7A8, 1, 1},     {"ftVimmel/ftvimmel", 0x80110204, 1, 1},
      {"ftBrisko/ftbrisko", 0x80114968, 1, 1},     {"ftQuessa/ftquessa", 0x8011B740, 1, 1},
      {"ftTarsk/fttarsk", 0x8011ED38, 1, 1},       {"ftZorvik/ftzorvik", 0x801244B8, 0, 0},
      {"ftKerrath/ftkerrath", 0x80128464, 0, 0},   {"ftUmvari/ftumvari", 0x8012BACC, 1, 1},
      {"ftDrazen/ftdrazen", 0x80132B3C, 1, 1},     {"ftElbrin/ftelbrin", 0x801362B0, 0, 1},
      {"ftQuiralle/ftquiralle", 0x801393CC, 1, 1}, {"ftJaskel/ftjaskel", 0x80142388, 1, 1},
      {"ftDovrel/ftdovrel", 0x80148F38, 1, 1},     {"ftFerrund/ftferrund", 0x80149560, 1, 1},
      {"ftPirrow/ftpirrow", 0x80149B00, 1, 1},     {"ftZoffi/ftzoffi", 0x80149FE4, 0, 0},
      {"ftLattik/ftlattik", 0x8014A5B8, 1, 1},     {"ftMorvath/ftmorvath", 0x8014EC58, 1, 1},
      {"ftAurenz/ftaurenz", 0x8014EF60, 0, 1},     {"ftYelkBoy/ftboy", 0x8014F218, 0, 0},
      {"ftYelkGirl/ftgirl", 0x8014F460, 0, 0},     {"ftObrask/ftobrask", 0x8014F720, 1, 1},
  };
  const u32 variants[] = {1, 0, 2, 3};
  for (const Member& m : family) {
    f.register_unit(std::string("vantor/ft/kinds/") + m.unit);
    plant(m.pickup, {kIsHeavy, kHoldKind, kPose, kPose, kPose, kPose, kShow});
    answer(kIsHeavy, 0);
    for (u32 hold = 1; hold <= 4; ++hold) {
      SCOPED_TRACE(fmt::format("{} hold kind {}", m.unit, hold));
      answer(kHoldKind, hold);
      f.clear_calls();
      f.cpu().regs.gpr[4] = 1;
      run(m.pickup);
      EXPECT_EQ(order(), (std::vector<u32>{kIsHeavy, kHoldKind, kPose, kShow}));
      const auto pose = f.calls_to(kPose);
      ASSERT_EQ(pose.size(), 1u);
      EXPECT_EQ(pose[0].lr, site(m.pickup, 2 + (hold - 1)));
      EXPECT_EQ(pose[0].arg(3), kGObj);
      EXPECT_EQ(pose[0].arg(4), m.pose_slot);
      EXPECT_EQ(pose[0].arg(5), variants[hold - 1]);
      EXPECT_EQ(f.calls_to(kShow).at(0).arg(4), m.show_slot);
      EXPECT_EQ(f.calls_to(kShow).at(0).lr, site(m.pickup, 6));
    }
  }
}

}  // namespace
}  // namespace korv::game::ft_kind_held_item_hooks
