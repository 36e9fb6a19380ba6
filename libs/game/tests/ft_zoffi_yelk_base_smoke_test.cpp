// Zoffi's, YelkBoy's and YelkGirl's base units on the port fixture: every
// registered hook reached once, with its calls, arguments and stores.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_zoffi_yelk_base_smoke {
namespace {

using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kIsHeavy = 0x8026B2B4, kHoldKind = 0x8026B320, kPose = 0x80070FB4, kShow = 0x80070C48;
constexpr u32 kHide = 0x80070CC4, kPartValue = 0x800704F0, kParts = 0x80074A4C, kFileItem = 0x8026B3F8;
constexpr u32 kZvLoadFor = 0x801243AC, kZvReload = 0x80124704;
constexpr u32 kItemGObj = 0x80640000, kKindData = 0x80650000, kTemplate = 0x80651000, kItems = 0x80652000;
constexpr u32 kBuffer = 0x80653000, kLive = 0x80654000;

// item_hooks reads pickup, invisible, visible and drop; the other three addresses are used by the
// Yelk test directly.
struct Hooks {
  u32 death, pickup, invisible, visible, drop, load, reload;
};

struct BaseUnits : ft_state_test::FighterStateFixture {
  BaseUnits() {
    f.register_unit("vantor/ft/kinds/ftZoffi/ftzoffi");
    f.register_unit("vantor/ft/kinds/ftYelkBoy/ftboy");
    f.register_unit("vantor/ft/kinds/ftYelkGirl/ftgirl");
    // The item hooks find the held item through this pointer. The pointers after it lead to the
    // template block, the item list, the copy's buffer and the live block.
    f.set_u32(kFighter + 0x1974, kItemGObj);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 0x4, kTemplate);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    f.set_u32(kFighter + 0x2D4, kLive);
    f.set_u32(kTemplate, 0x8899AABB);
    for (u32 i = 0; i < 3; ++i) f.set_u32(kItems + 4 * i, 0x80660000 + i);
  }
  void item_hooks(const Hooks& h) {
    // The list names call sites, not expected calls: of the four kPose sites a single one is taken
    // for a given hold kind, as the order checked below shows.
    plant(h.pickup, {kIsHeavy, kHoldKind, kPose, kPose, kPose, kPose, kShow});
    plant(h.invisible, {kIsHeavy, kHide});
    plant(h.visible, {kIsHeavy, kShow});
    plant(h.drop, {kPose, kHide});
    answer(kHoldKind, 1);
    f.cpu().regs.gpr[4] = 1;
    run(h.pickup);
    run(h.invisible);
    run(h.visible);
    // r4 is set again because it is a volatile register in the PowerPC calling convention, so the
    // hooks run in between may have changed it.
    f.cpu().regs.gpr[4] = 1;
    run(h.drop);
    EXPECT_EQ(order(),
              (std::vector<u32>{kIsHeavy, kHoldKind, kPose, kShow, kIsHeavy, kHide, kIsHeavy, kShow, kPose, kHide}));
    for (const auto& call : f.calls())
      if (call.target != kIsHeavy && call.target != kHoldKind) {
        EXPECT_EQ(call.arg(4), 0u) << call.target;
      }
    // With hold kind 1 the pickup chooses variant 1, and the drop puts it back to all ones.
    EXPECT_EQ(f.calls_to(kPose).at(0).arg(5), 1u);
    EXPECT_EQ(f.calls_to(kPose).at(1).arg(5), 0xFFFFFFFFu);
  }
};

TEST_F(BaseUnits, ZoffiLoadsThroughZorvikAndFilesThreeItems) {
  plant(0x80149E34, {kZvLoadFor, kFileItem, kFileItem, kFileItem});
  // Stands in for the shared load, which leaves the live pointer in the fighter it gets in r3. The
  // item kinds are read through that pointer.
  stand_in(kZvLoadFor, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2D4, kLive); });
  f.set_u32(kLive + 0xDC, 7);
  f.set_u32(kLive + 0x14, 8);
  f.set_u32(kLive + 0x18, 9);
  run(0x80149E34);
  EXPECT_EQ(byte(0x2224) & 0x01, 0x01);
  EXPECT_EQ(f.calls_to(kZvLoadFor).at(0).arg(3), kFighter);
  const auto files = f.calls_to(kFileItem);
  ASSERT_EQ(files.size(), 3u);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(files[i].arg(3), 0x80660000 + i);
    // The kinds come from 0xDC, 0x14 and 0x18 in that order, not by rising offset, which gives 7,
    // 8 and 9.
    EXPECT_EQ(files[i].arg(4), 7 + i);
    // Site 0 is the shared load, so the item calls begin at site 1.
    EXPECT_EQ(files[i].lr, site(0x80149E34, 1 + i));
  }
}

TEST_F(BaseUnits, ZoffiDeathShowsTheCostumesGroup) {
  plant(0x80149EAC, {kParts, kParts, kParts, kParts});
  f.set_u8(kFighter + 0x619, 2);
  run(0x80149EAC);
  const auto calls = f.calls_to(kParts);
  ASSERT_EQ(calls.size(), 4u);
  // For costume 2, groups 0 and 2 get variant 0, and groups 1 and 3 get all ones.
  const u32 variants[] = {0, 0xFFFFFFFF, 0, 0xFFFFFFFF};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(calls[i].arg(4), i);
    EXPECT_EQ(calls[i].arg(5), variants[i]);
  }
}

TEST_F(BaseUnits, ZoffiItemKnockbackAndReload) {
  // The zeros stand for hooks that item_hooks does not read; the reload is run on its own below.
  item_hooks({0, 0x80149FE4, 0x8014A0C4, 0x8014A10C, 0x8014A154, 0, 0});
  f.clear_calls();
  plant(0x8014A1A8, {kZvReload});
  plant(0x8014A1C8, {kPartValue, kPartValue});
  plant(0x8014A20C, {kPartValue, kPartValue});
  run(0x8014A1A8);
  run(0x8014A1C8);
  run(0x8014A20C);
  EXPECT_EQ(f.calls_to(kZvReload).at(0).arg(3), kGObj);
  const auto values = f.calls_to(kPartValue);
  ASSERT_EQ(values.size(), 4u);
  // Each knockback hook makes two calls, so index 0 belongs to the first hook with 3.0 and index 3
  // to the second with 0.0.
  EXPECT_EQ(values[0].farg(1), 3.0);
  EXPECT_EQ(values[3].farg(1), 0.0);
}

TEST_F(BaseUnits, YelkKindsCopyOneWordAndResetGroupZero) {
  const Hooks kinds[] = {{0x8014F1F0, 0x8014F218, 0x8014F2F8, 0x8014F340, 0x8014F388, 0x8014F3DC, 0x8014F3FC},
                         {0x8014F418, 0x8014F460, 0x8014F540, 0x8014F588, 0x8014F5D0, 0x8014F440, 0x8014F624}};
  for (const Hooks& h : kinds) {
    SCOPED_TRACE(h.load);
    f.clear_calls();
    // The load at the end of a pass leaves this pointer on kBuffer. Without setting it back, the
    // second kind's reload would write there and kLive would stay zero.
    f.set_u32(kFighter + 0x2D4, kLive);
    f.set_u32(kBuffer, 0);
    f.set_u32(kLive, 0);
    run(h.reload);
    EXPECT_EQ(rt::read32(f.cpu(), kLive), 0x8899AABBu);
    run(h.load);
    EXPECT_EQ(rt::read32(f.cpu(), kBuffer), 0x8899AABBu);
    EXPECT_EQ(word(0x2D4), kBuffer);
    // The one store to the fighter is the new live pointer; the copied word goes to the buffer.
    EXPECT_EQ(fighter_stores().size(), 1u);
    plant(h.death, {kParts});
    run(h.death);
    EXPECT_EQ(f.calls_to(kParts).at(0).arg(5), 0u);
    // item_hooks compares the full order of calls, so the death hook's call has to be gone first.
    f.clear_calls();
    item_hooks(h);
  }
}

}  // namespace
}  // namespace korv::game::ft_zoffi_yelk_base_smoke
