// Saxil's kind hooks and down special on the port fixture: load, reload
// with the scale, death, the two clean-ups, the full-charge flash and the
// knockback hooks; the projectile's entries, spawn, removal, physics and
// situation switches.
#include <gtest/gtest.h>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_saxil_base_down_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Drives the load, reload, death and knockback hooks together with the projectile special, and
// checks the fighter fields and calls that result. The two units meet at the projectile pointer in
// 0x222C: creating the projectile fills it and installs the base unit's two clean-up hooks, and
// those hooks call back into the special's removal. The attribute pointer at 0x2D4 is shared as
// well, starting at the template and moving to the fighter's own buffer on load. Runs within a
// test build on each other, so the pointer, the signal at 0x2200 and the call counts carry over.
constexpr u32 kOnDeath = 0x80144DFC, kOnLoad = 0x80144E48, kOnDeath2 = 0x80144EE4, kOnTakeDamage = 0x80144F18;
constexpr u32 kItemHooks[] = {0x80144EE0, 0x80144F4C, 0x80144F50, 0x80144F54};
constexpr u32 kFlash = 0x80144F58, kReload = 0x80144FB4, kKnockbackEnter = 0x80145018, kKnockbackExit = 0x8014505C;

constexpr u32 kClearDisable = 0x80146198, kRemoveDisable = 0x801461A8, kEnter = 0x801461F0, kAirEnter = 0x80146264;
constexpr u32 kAnim = 0x801462DC, kAirAnim = 0x80146338, kIasa = 0x80146394, kAirIasa = 0x80146398;
constexpr u32 kPhys = 0x8014639C, kAirPhys = 0x801463BC, kToAir = 0x80146410, kToGround = 0x801464B0;
constexpr u32 kColl = 0x80146544, kAirColl = 0x8014656C, kCreate = 0x80146594;

constexpr u32 kPartsReset = 0x80074A4C, kRegisterItem = 0x8026B3F8, kColour = 0x800BFFD0, kBlend = 0x800704F0;
constexpr u32 kNeutralKo = 0x80146E30, kNeutralHit = 0x80146ED0, kDestroy = 0x802C49E0, kSpawn = 0x802C4A40;
constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730;
constexpr u32 kGroundPhysics = 0x80084F3C, kCommonFall = 0x8007D494, kDecel = 0x8007CE94, kAirborne = 0x8007D5D4;
constexpr u32 kGrounded = 0x8007D7FC, kClampDrift = 0x8007D468, kGroundColl = 0x8008403C, kAirColl2 = 0x80082C74;
constexpr u32 kJointPos = 0x8000B1CC;

constexpr u32 kKindData = 0x80640000, kTemplate = 0x80641000, kBuffer = 0x80642000, kItems = 0x80643000;
constexpr u32 kParts = 0x80644000, kItem = 0x80680000;

struct SaxilBaseDown : ft_state_test::FighterStateFixture {
  SaxilBaseDown() {
    f.register_unit("vantor/ft/kinds/ftSaxil/ftsaxil");
    f.register_unit("vantor/ft/kinds/ftSaxil/ftsaxilspeciallw");
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kTemplate);
    f.set_u32(kKindData + 0x48, kItems);
    f.set_u32(kItems, 0x80A00000);
    f.set_u32(kItems + 4, 0x80A00100);
    f.set_u32(kFighter + 0x2D8, kBuffer);
    f.set_u32(kFighter + 0x5E8, kParts);
    // This entry of the parts table is the joint that kCreate must hand to kJointPos.
    f.set_u32(kParts + 0x1B0, 0x80A10000);
    // Every word gets a value derived from its byte offset, so a read from the wrong place shows.
    // Offset 0 holds 1.0, 0x78 holds 31.0, 0x80 holds 33.0 and 0x84 holds 34.0.
    for (u32 i = 0; i < 0x88; i += 4) f.set_f32(kTemplate + i, 1.0f + f32(i) / 4.0f);
    f.set_u32(kFighter + 0x2D4, kTemplate);
  }
};

TEST_F(SaxilBaseDown, LoadReloadDeathAndFlash) {
  plant(kOnLoad, {kRegisterItem, kRegisterItem});
  run(kOnLoad);
  // Load redirects the attribute pointer from the shared template to the buffer. The reload and
  // flash checks below depend on this having happened.
  EXPECT_EQ(word(0x2D4), kBuffer);
  // Offset 0x84 is the last word of the 0x88-byte block, so a copy that stops early fails here.
  EXPECT_EQ(single(kBuffer + 0x84), 1.0f + 0x84 / 4.0f);
  EXPECT_EQ(f.calls_to(kRegisterItem).at(0).arg(3), 0x80A00000u);
  EXPECT_EQ(f.calls_to(kRegisterItem).at(0).arg(4), 110u);
  EXPECT_EQ(f.calls_to(kRegisterItem).at(1).arg(3), 0x80A00100u);
  EXPECT_EQ(f.calls_to(kRegisterItem).at(1).arg(4), 112u);
  EXPECT_EQ(rt::read8(f.cpu(), kParts + 0x18) & 0x08, 0x08);
  EXPECT_EQ(byte(0x2221) & 0x20, 0x20);

  plant(kReload, {});
  set_field(0x38, 1.0f);
  // Spoiling the buffer proves that reload copies from the template even at a scale of 1.0, where
  // the value comes back as plain 33.0.
  f.set_f32(kBuffer + 0x80, 0.0f);
  run(kReload);
  EXPECT_EQ(single(kBuffer + 0x80), 1.0f + 0x80 / 4.0f);
  set_field(0x38, 2.0f);
  run(kReload);
  // Doubling gives 66.0 and 68.0 for the last two words. Each is based on the template's value, so
  // a scale does not build on an earlier one.
  EXPECT_EQ(single(kBuffer + 0x80), 2.0f * (1.0f + 0x80 / 4.0f));
  EXPECT_EQ(single(kBuffer + 0x84), 2.0f * (1.0f + 0x84 / 4.0f));

  // Sevens make each clear visible, as words that already held zero would pass without the hook
  // doing anything.
  for (const u32 var : {0x222Cu, 0x2230u, 0x2234u, 0x2238u, 0x223Cu}) f.set_u32(kFighter + var, 7);
  plant(kOnDeath, {kPartsReset});
  run(kOnDeath);
  EXPECT_EQ(f.calls_to(kPartsReset).at(0).arg(4), 0u);
  for (const u32 var : {0x222Cu, 0x2230u, 0x2234u, 0x2238u, 0x223Cu}) EXPECT_EQ(word(var), 0u) << var;

  plant(kFlash, {kColour});
  f.set_u32(kFighter + 0x2234, 2);
  run(kFlash);
  // A charge of 2 does not equal the full charge of 1.0, so being above it is not enough to flash.
  EXPECT_TRUE(f.calls_to(kColour).empty());
  f.set_u32(kFighter + 0x2234, 1);  // the buffer's full charge is 1.0
  run(kFlash);
  EXPECT_EQ(f.calls_to(kColour).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kColour).at(0).arg(4), 92u);
}

TEST_F(SaxilBaseDown, CleanUpsItemAndKnockbackHooks) {
  plant(kOnDeath2, {kRemoveDisable, kNeutralKo});
  plant(kOnTakeDamage, {kRemoveDisable, kNeutralHit});
  run(kOnDeath2);
  run(kOnTakeDamage);
  EXPECT_EQ(order(), (std::vector<u32>{kRemoveDisable, kNeutralKo, kRemoveDisable, kNeutralHit}));
  for (const u32 fn : kItemHooks) run(fn);
  plant(kKnockbackEnter, {kBlend, kBlend});
  plant(kKnockbackExit, {kBlend, kBlend});
  run(kKnockbackEnter);
  run(kKnockbackExit);
  const auto blends = f.calls_to(kBlend);
  // Calls 0 and 1 belong to the enter hook and 2 and 3 to the exit hook. The assertion stops the
  // test before a missing call could be indexed.
  ASSERT_EQ(blends.size(), 4u);
  EXPECT_EQ(blends[0].arg(4), 2u);
  EXPECT_EQ(blends[1].arg(4), 0u);
  EXPECT_EQ(blends[0].farg(1), 3.0);
  EXPECT_EQ(blends[3].farg(1), 0.0);
}

TEST_F(SaxilBaseDown, EntriesSpawnAndRemoval) {
  plant(kEnter, {kChangeMotionState, kFirstFrame});
  plant(kAirEnter, {kChangeMotionState, kFirstFrame});
  // A leftover pointer is planted so that the entry must drop it. Otherwise the new use of the
  // move would begin with an old projectile.
  f.set_u32(kFighter + 0x222C, kItem);
  set_field(0x84, 3.0f);
  run(kEnter);
  EXPECT_EQ(state_changes().back().state, 359u);
  EXPECT_EQ(word(0x222C), 0u);
  // The ground entry leaves the vertical speed alone, while the air entry below sets the same 3.0
  // to zero.
  EXPECT_EQ(field(0x84), 3.0f);
  EXPECT_EQ(word(0x21BC), kCreate);
  run(kAirEnter);
  EXPECT_EQ(state_changes().back().state, 360u);
  EXPECT_EQ(field(0x84), 0.0f);

  plant(kCreate, {kJointPos, kSpawn});
  run(kCreate);
  // The routine can be called on each frame, since without the signal it spawns nothing.
  EXPECT_TRUE(f.calls_to(kSpawn).empty());
  f.set_u32(kFighter + 0x2200, 1);
  answer(kSpawn, kItem);
  set_field(0x2C, -1.0f);
  run(kCreate);
  EXPECT_EQ(f.calls_to(kJointPos).at(0).arg(3), 0x80A10000u);
  EXPECT_EQ(f.calls_to(kSpawn).at(0).farg(1), -1.0);
  EXPECT_EQ(word(0x222C), kItem);
  // Both clean-up hooks are installed along with the new projectile, so a death or a hit while it
  // exists leads to its removal.
  EXPECT_EQ(word(0x21E4), kOnDeath2);
  EXPECT_EQ(word(0x21DC), kOnTakeDamage);
  // The signal is used up by the spawn. If it stayed set, the next run would make a second
  // projectile.
  EXPECT_EQ(word(0x2200), 0u);

  plant(kRemoveDisable, {kDestroy});
  run(kRemoveDisable);
  EXPECT_EQ(f.calls_to(kDestroy).at(0).arg(3), kItem);
  EXPECT_EQ(word(0x222C), 0u);
  f.set_u32(kFighter + 0x222C, kItem);
  plant(kClearDisable, {});
  run(kClearDisable);
  EXPECT_EQ(word(0x222C), 0u);
  // The count still holds just the earlier removal, so this routine forgets the projectile without
  // destroying it, unlike kRemoveDisable.
  EXPECT_EQ(f.calls_to(kDestroy).size(), 1u);

  plant(kAnim, {kFramesLeft, kDestroy, kIdle});
  plant(kAirAnim, {kFramesLeft, kDestroy, kFall});
  f.set_u32(kFighter + 0x222C, kItem);
  run(kAnim);
  run(kAirAnim);
  // One destruction is left over from the removal above and one comes from these two runs
  // together, so a projectile that was stored once is destroyed once.
  EXPECT_EQ(f.calls_to(kDestroy).size(), 2u);
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);
  run(kIasa);
  run(kAirIasa);
}

TEST_F(SaxilBaseDown, PhysicsCollisionAndSwitches) {
  plant(kPhys, {kGroundPhysics});
  run(kPhys);
  EXPECT_EQ(f.calls_to(kGroundPhysics).size(), 1u);
  plant(kAirPhys, {kCommonFall, kDecel});
  set_field(0x180, 0.25f);
  run(kAirPhys);
  // The two arguments are 31.0 and 32.0, read through 0x2D4, which still points at the template
  // because load has not run in this test.
  EXPECT_EQ(f.calls_to(kCommonFall).at(0).farg(1), f64(1.0f + 0x78 / 4.0f));
  EXPECT_EQ(f.calls_to(kCommonFall).at(0).farg(2), f64(1.0f + 0x7C / 4.0f));
  EXPECT_EQ(f.calls_to(kDecel).at(0).farg(1), 0.25);

  plant(kColl, {kGroundColl});
  plant(kAirColl, {kAirColl2});
  run(kColl);
  run(kAirColl);
  EXPECT_EQ(f.calls_to(kGroundColl).at(0).arg(4), kToAir);
  EXPECT_EQ(f.calls_to(kAirColl2).at(0).arg(4), kToGround);

  plant(kToAir, {kAirborne, kChangeMotionState, kClampDrift});
  plant(kToGround, {kGrounded, kChangeMotionState});
  f.set_u32(kFighter + 0x222C, kItem);
  set_field(0x894, 6.0f);
  set_field(0x84, 2.0f);
  run(kToAir);
  EXPECT_EQ(state_changes().back().state, 360u);
  EXPECT_EQ(state_changes().back().flags, 0x0C4C5082u);
  // The new state starts at the frame held in 0x894, so the animation carries on from 6.0 instead
  // of starting over.
  EXPECT_EQ(state_changes().back().frame, 6.0);
  EXPECT_EQ(field(0x84), 0.0f);
  // A state change with a projectile out has to install the clean-up hook again.
  EXPECT_EQ(word(0x21E4), kOnDeath2);
  EXPECT_EQ(f.calls_to(kClampDrift).size(), 1u);
  // Both words are emptied so that the next switch has no projectile. The hook slot must then stay
  // zero, while kCreate is still armed and a later signal can spawn one.
  f.set_u32(kFighter + 0x21E4, 0);
  f.set_u32(kFighter + 0x222C, 0);
  run(kToGround);
  EXPECT_EQ(state_changes().back().state, 359u);
  EXPECT_EQ(word(0x21BC), kCreate);
  EXPECT_EQ(word(0x21E4), 0u);
}

}  // namespace
}  // namespace korv::game::ft_saxil_base_down_smoke
