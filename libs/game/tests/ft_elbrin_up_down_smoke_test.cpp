// Elbrin's up special and counter on the port fixture: the up special's
// entries, steering angle and turn, rise and fall physics, landing arming
// and the special fall and landing; the counter's entries, window and
// region, physics, switches, the caught strike and the clone kind's damage.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_elbrin_up_down_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

constexpr u32 kHiEnter = 0x80138208, kAirHiEnter = 0x8013826C, kHiAnim = 0x801382E8, kAirHiAnim = 0x80138348;
constexpr u32 kHiIasa = 0x801383A8, kAirHiIasa = 0x801384F0, kHiPhys = 0x80138638, kAirHiPhys = 0x8013873C;
constexpr u32 kHiLanding = 0x80138884, kHiColl = 0x801388B4, kAirHiColl = 0x80138940;

constexpr u32 kLwEnter = 0x801389CC, kAirLwEnter = 0x80138A30, kLwAnim = 0x80138AA8, kAirLwAnim = 0x80138B64;
constexpr u32 kLwIasa = 0x80138C20, kAirLwIasa = 0x80138C24, kLwPhys = 0x80138C28, kAirLwPhys = 0x80138C5C;
constexpr u32 kLwColl = 0x80138CC0, kAirLwColl = 0x80138CFC, kWaitToAir = 0x80138D38, kWaitToGround = 0x80138DD0;
constexpr u32 kHitAnim = 0x80138E68, kAirHitAnim = 0x80138F14, kHitIasa = 0x80138FC0, kAirHitIasa = 0x80138FC4;
constexpr u32 kHitPhys = 0x80138FC8, kAirHitPhys = 0x80138FE8, kHitColl = 0x80139008, kAirHitColl = 0x80139044;
constexpr u32 kHitToAir = 0x80139080, kHitToGround = 0x801390E0, kCaught = 0x80139140;

constexpr u32 kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238, kSpecialFall = 0x80096900;
constexpr u32 kSpecialLanding = 0x800D5CB0, kUpdateFacing = 0x8007D9FC, kRotY = 0x80075AF0, kFall = 0x8007D494;
constexpr u32 kDrift = 0x8007D344, kQuickAir = 0x8007CF58, kAnimVel = 0x80085154, kAnimGround = 0x80084FA8;
constexpr u32 kLandOrLedge = 0x800831CC, kAirColl = 0x80083B68, kGroundColl = 0x80084104;
constexpr u32 kGroundPhys = 0x80084F3C, kAirPhys = 0x80084EEC, kClearBit = 0x8007AEE0, kDecel = 0x8007CE94;
constexpr u32 kOnGround = 0x800827A0, kOnGround2 = 0x80082708, kLanded = 0x80081D0C, kToAir = 0x8007D5D4;
constexpr u32 kToGround = 0x8007D7FC, kRegion = 0x8007B1B8, kIdle = 0x8008A2BC, kCommonFall = 0x800CC730;
constexpr u32 kGetKind = 0x800872A4, kSetDamage = 0x8007ABD0, kBone = 0x8007500C, kJointPos = 0x8000B1CC;
constexpr u32 kSource = 0x800119DC, kEffect = 0x8005FDDC;

// kParts stands for the table at fighter +0x5E8, indexed by bone with 16 bytes an entry; the joint
// pointer is the entry's first word.
constexpr u32 kAttrs = 0x80641000, kParts = 0x80644000;

// Both units are registered so that the up special and the counter share one setup. As attribute
// +i holds 1 + i / 4, an expected number leads back to its offset: 11 is +0x28 and 12 is +0x2C.
// Tests that need a certain angle, stick limit or factor overwrite single attributes first.
struct ElbrinUpDown : ft_state_test::FighterStateFixture {
  ElbrinUpDown() {
    f.register_unit("vantor/ft/kinds/ftElbrin/ftelbrinspecialhi");
    f.register_unit("vantor/ft/kinds/ftElbrin/ftelbrinspeciallw");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    for (u32 i = 0; i < 0x98; i += 4) f.set_f32(kAttrs + i, 1.0f + f32(i) / 4.0f);
    f.set_u32(kFighter + 0x5E8, kParts);
  }
};

TEST_F(ElbrinUpDown, UpEntriesAndEnd) {
  plant(kHiEnter, {kChangeMotionState, kFirstFrame});
  f.set_u32(kFighter + 0x2210, 0xFFFFFFFF);
  run(kHiEnter);
  EXPECT_EQ(word(0x2210), 0u);
  EXPECT_EQ(state_changes().back().state, 367u);
  plant(kAirHiEnter, {kChangeMotionState, kFirstFrame});
  set_field(0x80, 2.0f);
  set_field(0x84, 5.0f);
  run(kAirHiEnter);
  EXPECT_EQ(field(0x84), 0.0f);
  EXPECT_EQ(field(0x80), 2.0f * 16.0f);  // attribute +0x3C
  EXPECT_EQ(state_changes().back().state, 368u);

  for (const u32 fn : {kHiAnim, kAirHiAnim}) {
    plant(fn, {kFramesLeft, kSpecialFall});
    run(fn);
  }
  const auto falls = f.calls_to(kSpecialFall);
  ASSERT_EQ(falls.size(), 2u);
  EXPECT_EQ(falls[0].arg(5), 1u);
  // The special fall gets attributes +0x28 and +0x2C; the landing below takes the same +0x2C.
  EXPECT_EQ(falls[0].farg(1), 11.0);
  EXPECT_EQ(falls[0].farg(2), 12.0);

  plant(kHiLanding, {kSpecialLanding});
  run(kHiLanding);
  EXPECT_EQ(f.calls_to(kSpecialLanding).at(0).farg(1), 12.0);
}

TEST_F(ElbrinUpDown, UpSteeringAndTurn) {
  // The 40 degrees at +0x38 are turned into radians, about 0.698, so the full stick has to end up
  // between the two bounds below.
  f.set_f32(kAttrs + 0x34, 0.25f);
  f.set_f32(kAttrs + 0x38, 40.0f);
  f.set_f32(kAttrs + 0x30, 0.5f);
  plant(kHiIasa, {kUpdateFacing, kRotY});
  set_field(0x620, 1.0f);
  run(kHiIasa);
  EXPECT_LT(field(0x6BC), -0.69f);  // right stick: negative, about 40 degrees
  EXPECT_GT(field(0x6BC), -0.70f);
  const f32 kept = field(0x6BC);
  set_field(0x620, -0.5f);
  // A weaker stick to the other side leaves the earlier angle as it is.
  run(kHiIasa);
  EXPECT_EQ(field(0x6BC), kept);
  // Bit 0x10 allows the turn. The stick of -0.75 goes past the 0.5 at +0x30, so the facing is
  // updated and the bit is used up.
  f.set_u8(kFighter + 0x2210, 0x10);
  set_field(0x620, -0.75f);
  plant(kAirHiIasa, {kUpdateFacing, kRotY});
  run(kAirHiIasa);
  EXPECT_EQ(byte(0x2210), 0);
  EXPECT_EQ(f.calls_to(kUpdateFacing).size(), 1u);
  EXPECT_EQ(f.calls_to(kRotY).at(0).farg(1), f64(f32(3.141592653589793 / 2.0)));
}

TEST_F(ElbrinUpDown, UpPhysicsAndCollision) {
  plant(kHiPhys, {kFall, kDrift, kAnimVel, kAnimGround});
  run(kHiPhys);
  EXPECT_EQ(f.calls_to(kAnimGround).size(), 1u);
  f.set_u32(kFighter + 0xE0, 1);
  set_field(0x80, -2.0f);  // facing right: turned back
  set_field(0x6A8, -1.0f);
  run(kHiPhys);
  EXPECT_EQ(field(0x80), 2.0f);
  EXPECT_EQ(word(0x2208), 1u);
  set_field(0x174, 2.0f);
  set_field(0x17C, 3.0f);
  run(kHiPhys);
  // 18 is attribute +0x44. The drift is the 2 and the 3 just set, times attribute +0x28, which is
  // 11. These are the first such calls recorded, so the run that set +0x2208 made none of them.
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(1), 18.0);
  EXPECT_EQ(f.calls_to(kDrift).at(0).farg(2), 2.0f * 11.0f);
  EXPECT_EQ(f.calls_to(kDrift).at(0).farg(3), 3.0f * 11.0f);

  plant(kAirHiPhys, {kFall, kDrift, kAnimVel, kFall, kQuickAir});
  set_field(0x16C, 0.5f);
  run(kAirHiPhys);
  EXPECT_EQ(f.calls_to(kFall).back().farg(1), 0.5);
  // kFall stands twice in the planted list; site index 3, counted from 0, is the second of its
  // call sites, the one that passes +0x16C.
  EXPECT_EQ(f.calls_to(kFall).back().lr, site(kAirHiPhys, 3));
  EXPECT_EQ(f.calls_to(kQuickAir).size(), 1u);
  // With +0x2200 set, both speeds are multiplied by attribute +0x40, which is 17 here: 1 becomes
  // 17 and 2 becomes 34.
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2208, 0);
  set_field(0x6A8, 1.0f);
  set_field(0x80, 1.0f);
  set_field(0x84, 2.0f);
  run(kAirHiPhys);
  EXPECT_EQ(field(0x80), 17.0f);  // damped by attribute +0x40
  EXPECT_EQ(field(0x84), 34.0f);
  EXPECT_EQ(word(0x2208), 0u);

  plant(kHiColl, {kLandOrLedge, kAirColl, kGroundColl});
  plant(kAirHiColl, {kLandOrLedge, kAirColl, kGroundColl});
  set_field(0x84, -1.0f);
  run(kHiColl);  // arms the landing only
  EXPECT_EQ(word(0x2204), 1u);
  EXPECT_EQ(f.calls_to(kAirColl).size(), 1u);
  // The first run with a negative +0x84 set +0x2204 but still used the plain air collision. With
  // that word set, this run takes the routine that is given kHiLanding to call.
  run(kAirHiColl);
  EXPECT_EQ(f.calls_to(kLandOrLedge).at(0).arg(4), 0x80096CC8u);
  EXPECT_EQ(f.calls_to(kLandOrLedge).at(0).arg(5), kHiLanding);
  f.set_u32(kFighter + 0xE0, 0);
  run(kHiColl);
  EXPECT_EQ(f.calls_to(kGroundColl).size(), 1u);
}

TEST_F(ElbrinUpDown, CounterWaitAndSwitches) {
  plant(kLwEnter, {kChangeMotionState, kFirstFrame});
  f.set_u32(kFighter + 0x2340, 9);
  run(kLwEnter);
  EXPECT_EQ(state_changes().back().state, 369u);
  EXPECT_EQ(word(0x2340), 0u);
  plant(kAirLwEnter, {kChangeMotionState, kFirstFrame});
  set_field(0x80, 40.0f);
  run(kAirLwEnter);
  EXPECT_EQ(field(0x80), 2.0f);  // attribute +0x4C
  EXPECT_EQ(state_changes().back().state, 371u);

  plant(kLwAnim, {kRegion, kFramesLeft, kIdle});
  // A 1 in +0x2204 opens the window: the animation step installs the region with kCaught as its
  // callback and moves the word on to 2. The frames-left answer of 1 keeps the counter from ending
  // in the same step.
  f.set_u32(kFighter + 0x2204, 1);
  answer(kFramesLeft, 1);
  run(kLwAnim);
  EXPECT_EQ(word(0x2204), 2u);
  EXPECT_EQ(f.calls_to(kRegion).at(0).arg(4), kAttrs + 0x64);
  EXPECT_EQ(f.calls_to(kRegion).at(0).arg(5), kCaught);
  EXPECT_EQ(byte(0x221B) & 0x40, 0x40);
  // Both floats come out as attribute +0x60, which is 1 + 96 / 4 = 25.
  EXPECT_EQ(field(0x19B4), 25.0f);
  EXPECT_EQ(field(0x19B8), 25.0f);
  // With +0x2204 back at 0, the step takes bit 0x80 away and leaves 0x40.
  f.set_u8(kFighter + 0x221B, 0xC0);
  f.set_u32(kFighter + 0x2204, 0);
  plant(kAirLwAnim, {kRegion, kFramesLeft, kCommonFall});
  answer(kFramesLeft, 0);
  run(kAirLwAnim);
  EXPECT_EQ(byte(0x221B), 0x40);
  EXPECT_EQ(f.calls_to(kCommonFall).size(), 1u);

  for (const u32 fn : {kLwIasa, kAirLwIasa, kHitIasa, kAirHitIasa}) run(fn);
  plant(kLwPhys, {kGroundPhys, kClearBit});
  plant(kAirLwPhys, {kFall, kDecel, kClearBit});
  plant(kHitPhys, {kGroundPhys});
  plant(kAirHitPhys, {kAirPhys});
  for (const u32 fn : {kLwPhys, kAirLwPhys, kHitPhys, kAirHitPhys}) run(fn);
  // The two waiting routines clear the bit; the physics after a caught strike does not.
  EXPECT_EQ(f.calls_to(kClearBit).size(), 2u);
  EXPECT_EQ(f.calls_to(kFall).at(0).farg(1), 22.0);
  EXPECT_EQ(f.calls_to(kDecel).at(0).farg(1), 21.0);
  EXPECT_EQ(f.calls_to(kAirPhys).size(), 1u);

  struct Case {
    u32 coll, test, answer, to;
    u32 state, flags;
  };
  // Ground and air ids lie 2 apart here: 369 and 371 for the wait, 370 and 372 after a catch. The
  // ground tests answer 0 to send the fighter into the air, and the landing test answers 1 to
  // bring it down.
  const Case cases[] = {
      {kLwColl, kOnGround, 0, kWaitToAir, 371, 0x0C4C508C},
      {kAirLwColl, kLanded, 1, kWaitToGround, 369, 0x0C4C508C},
      {kHitColl, kOnGround2, 0, kHitToAir, 372, 0x0C4C508E},
      {kAirHitColl, kLanded, 1, kHitToGround, 370, 0x0C4C508E},
  };
  // 2 is the value left once the region is installed. The count of 3 below is that first
  // installation plus one for each of the two wait switches; the hit switches add none, although
  // kRegion is planted for them too.
  f.set_u32(kFighter + 0x2204, 2);
  set_field(0x894, 4.0f);
  for (const Case& c : cases) {
    plant(c.coll, {c.test, c.to}, {c.to});
    plant(c.to, {c.test == kLanded ? kToGround : kToAir, kChangeMotionState, kRegion});
    answer(c.test, c.answer);
    run(c.coll);
    EXPECT_EQ(state_changes().back().state, c.state) << c.coll;
    EXPECT_EQ(state_changes().back().flags, c.flags) << c.coll;
    EXPECT_EQ(state_changes().back().frame, 4.0) << c.coll;
  }
  EXPECT_EQ(f.calls_to(kRegion).size(), 3u);  // the waits install the open window's region again
}

TEST_F(ElbrinUpDown, CaughtStrikeAndCloneDamage) {
  f.set_f32(kAttrs + 0x5C, 1.5f);
  f.set_u32(kFighter + 0x19A4, 7);
  set_field(0x19AC, -1.0f);
  // kBone answers 2 for any bone asked for, so the joint is read from entry 2 of the table.
  f.set_u32(kParts + 16 * 2, 0x80A20000);
  answer(kBone, 2);
  answer(kGetKind, 26);
  f.set_u32(kFighter + 0xE0, 1);
  f.set_u32(kFighter + 0x21BC, 0x80001234);
  // The two kBone and kEffect pairs at the end are alternatives chosen by the kind: 26 goes
  // through sites 5 and 6, and 18 through sites 7 and 8. The return addresses checked below tell
  // which pair ran.
  plant(kCaught, {kBone, kJointPos, kSource, kChangeMotionState, kGetKind, kBone, kEffect, kBone, kEffect});
  run(kCaught);
  EXPECT_EQ(field(0x2C), -1.0f);
  EXPECT_EQ(word(0x2340), 10u);  // 7 x 1.5, truncated
  EXPECT_EQ(f.calls_to(kBone).at(0).arg(4), 4u);
  EXPECT_EQ(f.calls_to(kSource).at(0).farg(3), f64(1.0471976f));
  EXPECT_EQ(state_changes().back().state, 372u);
  EXPECT_EQ(f.calls_to(kBone).at(1).arg(4), 35u);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1296u);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(5), 0x80A20000u);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(6), kFighter + 0x2C);
  EXPECT_EQ(f.calls_to(kEffect).at(0).lr, site(kCaught, 6));
  EXPECT_EQ(f.calls_to(kBone).at(0).lr, site(kCaught, 0));
  EXPECT_EQ(f.calls_to(kBone).at(1).lr, site(kCaught, 5));
  EXPECT_EQ(byte(0x2219) & 0x80, 0x80);
  EXPECT_EQ(word(0x21BC), 0u);
  f.set_u8(kFighter + 0x2219, 0);
  f.set_u32(kFighter + 0xE0, 0);
  answer(kGetKind, 18);
  run(kCaught);
  EXPECT_EQ(state_changes().back().state, 370u);
  EXPECT_EQ(f.calls_to(kEffect).at(1).arg(3), 1265u);
  EXPECT_EQ(f.calls_to(kEffect).at(1).lr, site(kCaught, 8));
  EXPECT_EQ(f.calls_to(kBone).back().lr, site(kCaught, 7));
  answer(kGetKind, 26);

  // Marks one entry as in use. It is the one passed to kSetDamage, together with the 10 that
  // catching the strike stored at +0x2340.
  f.set_u32(kFighter + 0x914 + 0x138, 1);
  plant(kAirHitAnim, {kGetKind, kSetDamage, kFramesLeft, kCommonFall});
  answer(kFramesLeft, 1);
  run(kAirHitAnim);
  ASSERT_EQ(f.calls_to(kSetDamage).size(), 1u);
  EXPECT_EQ(f.calls_to(kSetDamage)[0].arg(3), kFighter + 0x914 + 0x138);
  EXPECT_EQ(f.calls_to(kSetDamage)[0].arg(4), 10u);
  answer(kGetKind, 18);
  plant(kHitAnim, {kGetKind, kSetDamage, kFramesLeft, kIdle});
  answer(kFramesLeft, 0);
  // Kind 18 skips the damage step, so the count stays at 1; the frames-left answer of 0 then ends
  // the action in idle.
  run(kHitAnim);
  EXPECT_EQ(f.calls_to(kSetDamage).size(), 1u);
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);
}

}  // namespace
}  // namespace korv::game::ft_elbrin_up_down_smoke
