// The side special's hammer and the piece a fighter throws out of itself on
// the port fixture: the hammer's spawn with its ground or air effect, its
// removal and destruction; the piece's spawn, start, countdown, fall and
// contact.
#include <gtest/gtest.h>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_hammer_thrown_piece_smoke_test {
namespace item_hammer_thrown_piece_smoke_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::Projectile;

// Runs the hammer's and the piece's functions once through their main paths with every callee
// stubbed, then checks the key arguments and stores. Answers for callees are queued per address
// and used up by a call; with none left, the callee answers 0, which is how the failed spawns are
// made.
constexpr u32 kHammerDestroyed = 0x802ADC04, kHammerRemove = 0x802ADC34, kHammerSpawn = 0x802ADC54;
constexpr u32 kHammerPickedUp = 0x802ADD88;
constexpr u32 kPieceSpawn = 0x802ADA1C, kPieceStart = 0x802ADAF0, kPieceAnim = 0x802ADB48;
// The laid egg's animation callback is listed here because it must count down exactly as the piece
// does.
constexpr u32 kPiecePhys = 0x802ADB80, kPieceColl = 0x802ADBB0, kLaidEggAnim2 = 0x802F32F8;

constexpr u32 kEffect = 0x800676F0, kDropHammer = 0x800F539C, kOwnerBits = 0x80225DD8, kCreate = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kDestroy = 0x8026A8EC, kGive = 0x8026AB54, kUngrabbable = 0x8026B3A8;
constexpr u32 kBoxCentre = 0x8026BB68, kGroundTouch = 0x8026DFB0, kFall = 0x80272860, kEffectJoint = 0x80272C90;
constexpr u32 kSetLife = 0x80275158;

constexpr u32 kJoint = 0x806B0000, kVelocity = 0x806B1000;

// Registers the egg's unit next to the two under test, for the shared countdown.
struct HammerPieceSmoke : Projectile {
  HammerPieceSmoke()
      : Projectile({"vantor/it/kinds/itpuvelhammer", "vantor/it/kinds/it_2ADA", "vantor/it/kinds/itumvariegglay"}) {
    stub_all({kEffect, kDropHammer, kOwnerBits, kCreate, kEnterState, kDestroy, kGive, kUngrabbable, kBoxCentre,
              kGroundTouch, kFall, kEffectJoint, kSetLife});
  }
};

// Only an airborne word of exactly 1 picks effect 1177; 0 and 2 both give 1176, and the word is
// stored in the item as passed.
TEST_F(HammerPieceSmoke, HammerSpawnStartsTheEffectOfWhereItWasMade) {
  for (const u32 in_air : {1u, 0u, 2u}) {
    // Queued again on every pass, because the previous spawn used the answers up.
    words[kCreate] = {kGObj};
    words[kEffectJoint] = {kJoint};
    f.clear_calls();
    auto& r = f.cpu().regs;
    r.gpr[3] = kOwner, r.gpr[4] = kPos, r.gpr[5] = 44, r.gpr[6] = in_air;
    // The spawn descriptor lies 48 bytes into the function's 152-byte frame, so its address can be
    // worked out before the call.
    const u32 desc = r.gpr[1] - 152 + 48;
    f.call(kHammerSpawn);
    EXPECT_EQ(r.gpr[3], kGObj);
    EXPECT_EQ(word(desc + 8), 51u);
    EXPECT_EQ(word(kItem + 0xDD4), in_air);
    ASSERT_EQ(f.calls().size(), 6u);
    EXPECT_EQ(f.calls()[2].target, kOwnerBits);
    EXPECT_EQ(f.calls()[3].target, kGive);
    EXPECT_EQ(f.calls()[3].arg(5), 44u);
    const auto effect = f.calls_to(kEffect).at(0);
    EXPECT_EQ(effect.arg(4), kItem + 0xBC0);
    EXPECT_EQ(effect.arg(6), in_air == 1 ? 1177u : 1176u);
    EXPECT_EQ(effect.arg(7), kJoint);
  }
  // No item is queued now, so creation answers 0: the spawn returns 0 and the marker 9 stays in
  // the item.
  f.clear_calls();
  f.cpu().regs.gpr[3] = kOwner;
  f.set_u32(kItem + 0xDD4, 9);
  f.call(kHammerSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(word(kItem + 0xDD4), 9u);
}

TEST_F(HammerPieceSmoke, HammerEndsAndDropsTheHoldersReference) {
  f.set_u32(kItem + 0x518, kOwner);
  run(kHammerDestroyed);
  EXPECT_EQ(f.calls_to(kDropHammer).at(0).arg(3), kOwner);
  // Without an owner, the destroyed event makes no call at all.
  f.set_u32(kItem + 0x518, 0);
  run(kHammerDestroyed);
  EXPECT_TRUE(f.calls().empty());
  run(kHammerRemove);
  EXPECT_EQ(f.calls_to(kDestroy).at(0).arg(3), kGObj);
  run(kHammerPickedUp);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
}

// The start is put in the z = 0 plane although the given z is 3, while the velocity keeps its z of
// 6. The life comes from the first attribute, and the item's byte goes from 0xFF to 0xFE: only its
// lowest bit is cleared.
TEST_F(HammerPieceSmoke, PieceSpawnFliesInThePlaneWithItsVelocityAndLife) {
  set_vec(kPos, 1.0f, 2.0f, 3.0f);
  set_vec(kVelocity, 4.0f, 5.0f, 6.0f);
  f.set_f32(kAttrs, 30.0f);
  f.set_u8(kItem + 0xDCE, 0xFF);
  words[kCreate] = {kGObj};
  auto& r = f.cpu().regs;
  r.gpr[3] = kPos, r.gpr[4] = kVelocity;
  r.fpr[1] = {-1.0, -1.0};
  const u32 desc = r.gpr[1] - 112 + 28;
  f.call(kPieceSpawn);
  EXPECT_EQ(word(desc + 8), 52u);
  EXPECT_EQ(get(desc + 0x28), 0.0f);
  EXPECT_EQ(get(desc + 0x1C), 0.0f);
  EXPECT_EQ(get(desc + 0x34), 6.0f);
  EXPECT_EQ(word(desc), 0u);
  EXPECT_EQ(get(desc + 0x38), -1.0f);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 30.0);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCE), 0xFEu);
  // A second spawn without a queued item stops after the creation call.
  f.clear_calls();
  r.gpr[3] = kPos, r.gpr[4] = kVelocity;
  f.call(kPieceSpawn);
  EXPECT_EQ(f.calls().size(), 1u);
  run(kPieceStart);
  EXPECT_EQ(f.calls_to(kUngrabbable).size(), 1u);
}

TEST_F(HammerPieceSmoke, PieceCountsDownFallsAndEndsOnContact) {
  // Each step subtracts 1 and then tests: 2.5 goes to 1.5, 0.5 and -0.5, and only the third step
  // reports the end.
  for (const u32 fn : {kPieceAnim, kLaidEggAnim2}) {
    f.set_f32(kItem + 0xD44, 2.5f);
    EXPECT_EQ(run(fn), 0u);
    EXPECT_EQ(run(fn), 0u);
    EXPECT_EQ(run(fn), 1u);
    EXPECT_EQ(get(kItem + 0xD44), -0.5f);
  }
  f.set_f32(kCommonAttrs + 0x10, 0.25f);
  f.set_f32(kCommonAttrs + 0x14, 3.0f);
  run(kPiecePhys);
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(1), 0.25);
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(2), 3.0);
  // One queued contact: the first run turns 0x40 into 1, and the second finds no answer left and
  // returns 0.
  words[kGroundTouch] = {0x40};
  EXPECT_EQ(run(kPieceColl), 1u);
  EXPECT_EQ(run(kPieceColl), 0u);
}

}  // namespace
}  // namespace item_hammer_thrown_piece_smoke_test
}  // namespace korv::game::item_hammer_thrown_piece_smoke_test
