// The held needle bundle and the vanish flash on the port fixture: their
// spawns, the bundle's needle display and scale each frame with its end
// tests, and the flash's set-up and life.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_needle_bundle_vanish_flash_smoke_test {
namespace item_needle_bundle_vanish_flash_smoke_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

// These are the entry points under test; the next group holds the callees that the fixture
// replaces with stubs.
constexpr u32 kDisplay = 0x802B18B0, kBundleSpawn = 0x802B19AC, kBundlePickedUp = 0x802B1AAC;
constexpr u32 kBundleAnim = 0x802B1AD4, kBundlePhys = 0x802B1C34, kBundleColl = 0x802B1C38;
constexpr u32 kFlashSpawn = 0x802B1C60, kFlashDmgDealt = 0x802B1D38, kFlashSetUp = 0x802B1D40;
constexpr u32 kFlashAnim = 0x802B1DAC;

constexpr u32 kModelScale = 0x800869D4, kPuvelSlotEmpty = 0x80105FF0, kPuvelCount = 0x80106020;
constexpr u32 kVimmelSlotEmpty = 0x80111F70, kVimmelCount = 0x80111FA0, kOwnerBits = 0x80225DD8;
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kGive = 0x8026AB54, kUngrabbable = 0x8026B3A8;
constexpr u32 kHide = 0x8026BB44, kBD24 = 0x8026BD24, kCommonLife = 0x8027518C, kCountDown = 0x802751D8;
constexpr u32 kSetFlags = 0x80371D9C, kClearFlags = 0x80371F9C, kMarkDirty = 0x803732E8;

constexpr u32 kBundle = 0x806B0000, kNeedle0 = 0x806B1000;

// The stubs answer from words and floats, keyed by callee address. An answer is used up by one
// call, and after that the callee gives 0.
struct BundleFlashSmoke : Projectile {
  BundleFlashSmoke() : Projectile({"vantor/it/kinds/itvimmelneedleheld", "vantor/it/kinds/itvimmelvanish"}) {
    stub_all({kModelScale, kPuvelSlotEmpty, kPuvelCount, kVimmelSlotEmpty, kVimmelCount, kOwnerBits, kCreate,
              kEnterState, kGive, kUngrabbable, kHide, kBD24, kCommonLife, kCountDown, kSetFlags, kClearFlags,
              kMarkDirty});
    f.set_u32(kRoot + 0x10, kBundle);
    f.set_u32(kBundle + 0x10, kNeedle0);
    // Five links join six needles spaced 0x100 apart.
    for (u32 k = 0; k < 5; ++k) f.set_u32(kNeedle0 + 0x100 * k + 8, kNeedle0 + 0x100 * (k + 1));
    // Maker (+0xDD4) and holder (+0x518) start out equal, the state in which the display and the
    // frame callback do their work. A test breaks one of them to reach the early exits.
    f.set_u32(kItem + 0xDD4, kOwner);
    f.set_u32(kItem + 0x518, kOwner);
  }
};

TEST_F(BundleFlashSmoke, BundleSpawnZeroesTheDepthAndMarksItsMaker) {
  set_vec(kPos, 1.0f, 2.0f, 3.0f);
  // The maker is cleared here, and the words and flags below are filled, so that the later checks
  // can pass only if the spawn writes them.
  f.set_u32(kItem + 0xDD4, 0);
  f.set_u8(kItem + 0xDCC, 0xFF);
  f.set_u32(kItem + 0xDB8, 7);
  words[kCreate] = {kGObj};
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner, r.gpr[4] = kPos, r.gpr[5] = 23, r.gpr[6] = 80;
  // The descriptor lies at +0x28 in the spawn's 136-byte frame. Its address is taken from r1
  // before the call, and its contents can still be read below the stack pointer afterwards.
  const u32 desc = r.gpr[1] - 136 + 0x28;
  f.call(kBundleSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  EXPECT_EQ(word(desc + 8), 80u);
  // The position has z = 3.0, yet both z words of the descriptor are 0.0; the y of 2.0 below shows
  // that the rest is kept.
  EXPECT_EQ(get(desc + 0x28), 0.0f);
  EXPECT_EQ(get(desc + 0x1C), 0.0f);
  EXPECT_EQ(get(desc + 0x18), 2.0f);
  EXPECT_EQ(word(kItem + 0xDD4), kOwner);
  EXPECT_EQ(word(kItem + 0xDB8), 0u);
  // 0xFF becomes 0xEF, so bit 0x10 is cleared and the other seven bits survive.
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0xEFu);
  EXPECT_EQ(f.calls_to(kGive).at(0).arg(5), 23u);
}

TEST_F(BundleFlashSmoke, DisplayShowsAsManyNeedlesAsAreCharged) {
  words[kVimmelCount] = {3};
  f.set_u32(kItem + 0x10, 80);
  run(kDisplay);
  ASSERT_EQ(f.calls_to(kClearFlags).size(), 3u);
  ASSERT_EQ(f.calls_to(kSetFlags).size(), 3u);
  EXPECT_EQ(f.calls_to(kClearFlags)[0].arg(3), kNeedle0);
  // With three needles shown, the third hide call is for the sixth needle, at 5 * 0x100 = 0x500.
  EXPECT_EQ(f.calls_to(kSetFlags)[2].arg(3), kNeedle0 + 0x500);
  EXPECT_EQ(f.calls_to(kSetFlags)[2].arg(4), 0x10u);
  // A count of -1 hides all six needles; compared as unsigned it would show them all. The run
  // starts with an empty call list, so the six hide calls below are its own.
  words[kPuvelCount] = {u32(-1)};
  f.set_u32(kItem + 0x10, 153);
  run(kDisplay);
  EXPECT_EQ(f.calls_to(kSetFlags).size(), 6u);
  EXPECT_EQ(f.calls_to(kPuvelCount).at(0).arg(3), kOwner);
}

TEST_F(BundleFlashSmoke, BundleFrameScalesItAndEndsWithItsSlot) {
  f.set_u32(kItem + 0x10, 80);
  floats[kModelScale] = {1.25f};
  // No slot answer is set, so the test gives 0 and the bundle lives on.
  EXPECT_EQ(run(kBundleAnim), 0u);
  EXPECT_EQ(get(kBundle + 0x2C), 1.25f);
  EXPECT_EQ(get(kBundle + 0x34), 1.25f);
  EXPECT_EQ(f.calls_to(kMarkDirty).at(0).arg(3), kBundle);
  EXPECT_TRUE(f.calls_to(kPuvelSlotEmpty).empty());
  words[kVimmelSlotEmpty] = {1};
  EXPECT_EQ(run(kBundleAnim), 1u);
  // A holder other than the maker makes the callback return 0 before it calls anything.
  f.set_u32(kItem + 0x518, 0);
  EXPECT_EQ(run(kBundleAnim), 0u);
  EXPECT_TRUE(f.calls().empty());
  // Maker and holder are now both 0 and therefore equal, yet the bundle ends: a maker of 0 counts
  // as no maker, not as a match.
  f.set_u32(kItem + 0xDD4, 0);
  EXPECT_EQ(run(kBundleAnim), 1u);
  f.set_u32(kItem + 0xDD4, kOwner);
  f.set_u32(kItem + 0x518, kOwner);
  // Without a child joint there is nothing to scale, and the callback stops in an assert that the
  // fixture throws as AssertStop.
  f.set_u32(kRoot + 0x10, 0);
  try {
    run(kBundleAnim);
    ADD_FAILURE() << "no assert";
  } catch (const AssertStop& stop) {
    EXPECT_EQ(stop.line, 760u);
  }
  run(kBundlePickedUp);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  run(kBundlePhys);
  EXPECT_EQ(run(kBundleColl), 0u);
}

TEST_F(BundleFlashSmoke, FlashSpawnSetsUpItsLife) {
  set_vec(kPos, 1.0f, 2.0f, 3.0f);
  words[kCreate] = {kGObj};
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner, r.gpr[4] = kPos;
  r.fpr[1] = {1.0, 1.0};
  f.set_u32(kItem + 0x518, 0);
  f.call(kFlashSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  // The descriptor's address comes from the argument that the creation stub recorded, so this test
  // does not depend on the frame's size.
  const u32 desc = f.calls_to(kCreate).at(0).arg(3);
  EXPECT_EQ(word(desc + 8), 85u);
  EXPECT_EQ(get(desc + 0x1C), 3.0f);
  EXPECT_EQ(word(kItem + 0x518), kOwner);
  EXPECT_EQ(get(kItem + 0xD44), 60.0f);
  EXPECT_EQ(f.calls_to(kCommonLife).size(), 1u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kOwnerBits).at(0).arg(4), kOwner);
  // The call list is emptied by hand, since f.call, unlike run, adds to it.
  f.clear_calls();
  r.gpr[3] = kOwner;
  // The single creation answer is used up, so this creation gives 0 and the spawn must return 0
  // after that one call.
  f.call(kFlashSpawn);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(run(kFlashDmgDealt), 0u);
  // The frame callback hands on the countdown's answer, so 1 from the stub ends the flash.
  words[kCountDown] = {1};
  EXPECT_EQ(run(kFlashAnim), 1u);
  run(kFlashSetUp, kOwner);
  EXPECT_EQ(f.calls_to(kHide).size(), 1u);
}

}  // namespace
}  // namespace item_needle_bundle_vanish_flash_smoke_test
}  // namespace korv::game::item_needle_bundle_vanish_flash_smoke_test
