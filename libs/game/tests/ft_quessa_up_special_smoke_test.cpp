// Quessa's up special on the port fixture: the parasol made on the first
// frame (the held item set aside), given back and removed, its hitlag and
// use queries, the entries, the start states' end, tilt, physics and
// collision, and the end states.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_quessa_up_special_smoke {
namespace {

using ft_state_test::bits;
using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Entry addresses handed to run(). Some are also expected as stored or passed callbacks:
// kParasolFrame in word 0x21BC, kHitlagStart and kHitlagEnd in 0x21D4 and 0x21D8, and the two
// landing routines as r5 of the air collision call.
constexpr u32 kParasolFrame = 0x8011D424, kGiveBack = 0x8011D518, kRemove = 0x8011D598;
constexpr u32 kHitlagStart = 0x8011D620, kHitlagEnd = 0x8011D650, kNotActive = 0x8011D680;
constexpr u32 kEnter = 0x8011D72C, kAirEnter = 0x8011D7F0, kStartAnim = 0x8011D8D0, kAirStartAnim = 0x8011D980;
constexpr u32 kStartIasa = 0x8011DA30, kAirStartIasa = 0x8011DB78, kStartPhys = 0x8011DCC0;
constexpr u32 kAirStartPhys = 0x8011DCF8, kStartLanding = 0x8011DD8C, kStartColl = 0x8011DDBC;
constexpr u32 kAirStartColl = 0x8011DE2C, kEndAnim = 0x8011DE9C, kAirEndAnim = 0x8011DEFC;
constexpr u32 kEndIasa = 0x8011DF5C, kAirEndIasa = 0x8011DF60, kEndPhys = 0x8011DF64, kAirEndPhys = 0x8011DFD0;
constexpr u32 kEndLanding = 0x8011E064, kEndColl = 0x8011E094, kAirEndColl = 0x8011E104;

// Routines the move calls out to. Those named in a plant() list have their calls recorded, and
// arg(n) then reads general register rn, so arg(3) is the first argument. kFloorTest and kCleanUp
// are only compared as pointer values.
constexpr u32 kJointPoint = 0x8000B1CC, kHide = 0x8026BB44, kFreeze = 0x8026B724, kLetGo = 0x8007E6DC;
constexpr u32 kSpawn = 0x802BDA64, kShow = 0x8026BB20, kUnfreeze = 0x8026B73C, kPickUp = 0x80094818;
constexpr u32 kRemoveItem = 0x802BDB94, kItemHitlag = 0x802BDBF8, kItemHitlagEnd = 0x802BDC18;
constexpr u32 kItemDone = 0x802BDC38, kItemKind = 0x8026B300, kFirstFrame = 0x8006EBA4, kFramesLeft = 0x8006F238;
constexpr u32 kOpen = 0x800CEFE0, kFacing = 0x8007D9FC, kRotY = 0x80075AF0, kAnimMotion = 0x80085154;
constexpr u32 kGroundMove = 0x80084FA8, kFallStep = 0x8007D494, kQuickAir = 0x8007CF58;
constexpr u32 kLanding = 0x800D5CB0, kGroundColl = 0x80084104, kAirColl = 0x800831CC, kFloorTest = 0x80096CC8;
constexpr u32 kNoLanding = 0x80083B68, kSpecialFall = 0x80096900, kCleanUp = 0x8011B704;

// The attribute, part and joint blocks are linked to the fighter in the constructor. kItem and
// kParasol are bare pointer values: these tests compare them and write nothing behind them.
constexpr u32 kAttrs = 0x80630000, kParts = 0x80640000, kJoint = 0x80650000;
constexpr u32 kItem = 0x806A0000, kParasol = 0x806A1000;

struct QuessaUpSpecial : ft_state_test::FighterStateFixture {
  QuessaUpSpecial() {
    f.register_unit("vantor/ft/kinds/ftQuessa/ftquessaspecialhi");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    // 0x6D0 is 109 × 16, and 109 is also the number the spawn call must receive in r5. The first
    // frame test expects this joint pointer as the first argument of kJointPoint.
    f.set_u32(kParts + 0x6D0, kJoint);
    // Where the values come out again: 0x70 and 0x74 are the special fall's two floats, and 0x74
    // is also the landing's. 0x88 is the start's fall step, 0x8C the factor on the animation's
    // motion, and 0x80 the full tilt in degrees. Fighter fields 0x170 and 0x16C hold the fall
    // limit and the end states' fall step.
    f.set_f32(kAttrs + 0x70, 0.75f);
    f.set_f32(kAttrs + 0x74, 21.0f);
    f.set_f32(kAttrs + 0x78, 0.5f);
    f.set_f32(kAttrs + 0x7C, 0.25f);
    f.set_f32(kAttrs + 0x80, 30.0f);
    f.set_f32(kAttrs + 0x84, 0.5f);
    f.set_f32(kAttrs + 0x88, 0.125f);
    f.set_f32(kAttrs + 0x8C, 2.0f);
    set_field(0x170, 3.0f);
    set_field(0x16C, 0.0625f);
  }
  // gtest leaves TestBody pure virtual. The empty body makes this struct concrete, so a test can
  // build a fresh local QuessaUpSpecial for each case instead of carrying memory over from the
  // last one.
  void TestBody() override {}
  void set_word(u32 offset, u32 v) { f.set_u32(kFighter + offset, v); }
  void velocity(f32 x, f32 y, f32 z) {
    set_field(0x80, x);
    set_field(0x84, y);
    set_field(0x88, z);
  }
};

TEST_F(QuessaUpSpecial, FirstFrameMakesTheParasolAndSetsTheHeldItemAside) {
  for (const u32 parasol : {kParasol, 0u}) {
    QuessaUpSpecial t;
    t.plant(kParasolFrame, {0x80001000, kJointPoint, kHide, kFreeze, kLetGo, kSpawn});
    // Written after plant(), because it replaces the first planted word (the 0x80001000 entry).
    // The kJointPoint call then follows it in the next slot.
    t.f.set_u32(kParasolFrame, 0x38A10014);  // addi r5, r1, 20
    // A spawn answer of 0 means no parasol was made. The hand and 0x2238 must then both read 0,
    // and the two clean-up callbacks must stay uninstalled.
    t.answer(kSpawn, parasol);
    t.set_word(0x1974, kItem);
    t.set_field(0x2C, -1.0f);
    t.run(kParasolFrame);
    const u32 pos = t.f.calls_to(kJointPoint).at(0).arg(5);
    EXPECT_EQ(t.f.calls_to(kJointPoint)[0].arg(3), kJoint);
    // One stack buffer serves both calls: kJointPoint gets its address as output and kSpawn gets
    // the same address as input, so the joint call has to come first.
    EXPECT_EQ(pos, t.f.calls_to(kSpawn)[0].arg(4));
    EXPECT_EQ(t.word(0x2340), 103u);
    EXPECT_EQ(t.word(0x223C), kItem);
    EXPECT_EQ(t.f.calls_to(kHide)[0].arg(3), kItem);
    EXPECT_EQ(t.f.calls_to(kLetGo)[0].arg(5), 1u);
    const auto spawn = t.f.calls_to(kSpawn)[0];
    EXPECT_EQ(spawn.arg(5), 109u);
    EXPECT_EQ(spawn.farg(1), -1.0);
    EXPECT_EQ(t.word(0x2238), parasol);
    EXPECT_EQ(t.word(0x1974), parasol);
    EXPECT_EQ(t.word(0x21E8), parasol ? kCleanUp : 0u);
    EXPECT_EQ(t.word(0x21DC), parasol ? kCleanUp : 0u);
    // The routine clears the slot it was installed in, so it does its work once per entry.
    EXPECT_EQ(t.word(0x21BC), 0u);
    EXPECT_EQ(t.word(0x21D4), kHitlagStart);
    EXPECT_EQ(t.word(0x21D8), kHitlagEnd);
  }
  QuessaUpSpecial t;
  t.plant(kParasolFrame, {0x80001000, kJointPoint, kHide, kFreeze, kLetGo, kSpawn});
  // With kind 13 already recorded, nothing is spawned or set aside. The routine still clears its
  // own slot and installs the hitlag callbacks.
  t.set_word(0x2340, 13);
  t.set_word(0x21BC, kParasolFrame);
  t.run(kParasolFrame);
  EXPECT_TRUE(t.order().empty());
  EXPECT_EQ(t.word(0x21BC), 0u);
  EXPECT_EQ(t.word(0x21D8), kHitlagEnd);
}

TEST_F(QuessaUpSpecial, GivingBackAndRemoving) {
  plant(kGiveBack, {kShow, kUnfreeze, kPickUp});
  plant(kRemove, {kRemoveItem, kShow, kUnfreeze, kPickUp});
  set_word(0x2238, kParasol);
  set_word(0x21E8, kCleanUp);
  run(kGiveBack);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(word(0x2238), 0u);
  EXPECT_EQ(word(0x21E8), 0u);
  EXPECT_TRUE(order().empty());
  // The first run had nothing set aside, so it returned 0 and made no calls. With an item in
  // 0x223C it returns 1, moves the pointer into the hand at 0x1974 and empties 0x223C.
  set_word(0x223C, kItem);
  run(kGiveBack);
  EXPECT_EQ(f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(word(0x1974), kItem);
  EXPECT_EQ(word(0x223C), 0u);
  EXPECT_EQ(f.calls_to(kPickUp)[0].arg(4), 1u);
  f.clear_calls();
  run(kRemove);
  // Giving back left 0x2238 at 0, and without a parasol there the removal returns before any call.
  EXPECT_TRUE(order().empty());
  set_word(0x2238, kParasol);
  set_word(0x223C, kItem);
  run(kRemove);
  // The item is removed before the give-back part, which zeroes 0x2238 and would lose the pointer
  // the removal needs.
  EXPECT_EQ(order(), (std::vector<u32>{kRemoveItem, kShow, kUnfreeze, kPickUp}));
  EXPECT_EQ(f.calls_to(kRemoveItem)[0].arg(3), kParasol);
}

TEST_F(QuessaUpSpecial, HitlagPassesToTheParasolAndTheUseQueryFollowsTheState) {
  plant(kHitlagStart, {kItemHitlag});
  plant(kHitlagEnd, {kItemHitlagEnd});
  plant(kNotActive, {kItemDone});
  run(kHitlagStart);
  EXPECT_TRUE(order().empty());
  set_word(0x2238, kParasol);
  run(kHitlagStart);
  run(kHitlagEnd);
  EXPECT_EQ(f.calls_to(kItemHitlagEnd)[0].arg(3), kParasol);
  // 7 is neither 0 nor 1, so state 43 shows that the item's answer is returned unchanged. The last
  // pair, 0x80000169, has 361 in its low half (0x169) and must still count as outside the move, so
  // the whole word is compared.
  answer(kItemDone, 7);
  set_word(0x1974, kItem);
  for (const auto& [state, out] :
       {std::pair{361u, 0u}, std::pair{364u, 0u}, std::pair{360u, 1u}, std::pair{35u, 0u}, std::pair{146u, 0u},
        std::pair{370u, 0u}, std::pair{371u, 1u}, std::pair{43u, 7u}, std::pair{0x80000169u, 1u}}) {
    set_word(0x10, state);
    run(kNotActive);
    EXPECT_EQ(f.cpu().regs.gpr[3], out) << state;
  }
  EXPECT_EQ(f.calls_to(kItemDone)[0].arg(3), kItem);
}

TEST_F(QuessaUpSpecial, EntriesInstallTheParasolFrameUnlessAParasolIsHeld) {
  // Kinds 13 and 103 are kept in 0x2340 and leave 0x21BC empty. Kind 99 and the empty hand leave
  // the kind at 0 and install kParasolFrame.
  for (const auto& [held, kind, kept] : {std::tuple{0u, 0u, 0u}, std::tuple{kItem, 13u, 13u},
                                         std::tuple{kItem, 103u, 103u}, std::tuple{kItem, 99u, 0u}}) {
    QuessaUpSpecial t;
    t.plant(kAirEnter, {kChangeMotionState, kFirstFrame, kItemKind, kItemKind});
    t.answer(kItemKind, kind);
    t.set_word(0x1974, held);
    t.set_word(0x2210, 0xFFFFFFFF);
    t.velocity(4.0f, 2.0f, 0.0f);
    t.run(kAirEnter);
    EXPECT_EQ(t.state_changes().at(0).state, 363u);
    // The air entry scales the horizontal speed by attribute 0x84, 4.0 × 0.5 = 2.0, and drops the
    // vertical speed of 2.0 to zero.
    EXPECT_EQ(t.field(0x80), 2.0f);
    EXPECT_EQ(t.field(0x84), 0.0f);
    EXPECT_EQ(t.word(0x2210), 0u);
    EXPECT_EQ(t.byte(0x2222) & 0x20, 0x20);
    EXPECT_EQ(t.word(0x2340), kept) << kind;
    EXPECT_EQ(t.word(0x21BC), kept ? 0u : kParasolFrame);
  }
  QuessaUpSpecial t;
  t.plant(kEnter, {kChangeMotionState, kFirstFrame, kItemKind, kItemKind});
  t.run(kEnter);
  EXPECT_EQ(t.state_changes().at(0).state, 361u);
  EXPECT_EQ(t.word(0x21BC), kParasolFrame);
}

TEST_F(QuessaUpSpecial, StartEndsIntoTheParasolOpen) {
  plant(kStartAnim, {kFramesLeft, kOpen});
  plant(kAirStartAnim, {kFramesLeft, kOpen});
  set_word(0x2208, 4);
  set_word(0x10, 361);
  run(kStartAnim);
  EXPECT_EQ(word(0x2208), 0u);
  // kFramesLeft is given no answer here and reads as 0, so the state word moves to 35 and the
  // parasol opens.
  EXPECT_EQ(word(0x10), 35u);
  run(kAirStartAnim);
  EXPECT_EQ(f.calls_to(kOpen).size(), 2u);
}

TEST_F(QuessaUpSpecial, StickTiltsAndTurnsTheRise) {
  plant(kStartIasa, {kFacing, kRotY});
  plant(kAirStartIasa, {kFacing, kRotY});
  set_field(0x620, 1.0f);
  run(kStartIasa);
  EXPECT_EQ(word(0x6BC), 0xBF060A92u);
  // These runs share one fighter, so the tilt carries over. Half left gives a smaller tilt than
  // the stored -30 degrees (0xBF060A92, about -0.5236 radians), and a smaller tilt does not
  // replace it.
  set_field(0x620, -0.5f);
  run(kAirStartIasa);
  EXPECT_EQ(word(0x6BC), 0xBF060A92u);
  // Bit 0x10 asks for the turn, and -1.0 is past the 0.5 threshold, so facing and rotation are
  // called and the bit is used up. The tilt stays put either way: 0x2200 is set, and a full push
  // only equals it in size.
  rt::write8(f.cpu(), kFighter + 0x2210, 0x10);
  set_field(0x620, -1.0f);
  set_word(0x2200, 1);
  run(kStartIasa);
  EXPECT_EQ(word(0x6BC), 0xBF060A92u);
  EXPECT_EQ(byte(0x2210), 0);
  EXPECT_EQ(f.calls_to(kFacing)[0].arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kRotY)[0].arg(4), 0u);
}

TEST_F(QuessaUpSpecial, StartPhysicsFallsThenScalesTheMotion) {
  plant(kStartPhys, {kAnimMotion, kGroundMove});
  plant(kAirStartPhys, {kAnimMotion, kFallStep, kQuickAir});
  run(kStartPhys);
  set_word(0xE0, 1);
  run(kStartPhys);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundMove, kAnimMotion}));
  run(kAirStartPhys);
  EXPECT_EQ(f.calls_to(kFallStep)[0].farg(1), 0.125);
  EXPECT_EQ(f.calls_to(kFallStep)[0].farg(2), 3.0);
  EXPECT_EQ(f.calls_to(kQuickAir).size(), 1u);
  // With 0x2200 set the fall step is skipped and the animation's motion is doubled by attribute
  // 0x8C. The planted kAnimMotion writes nothing, so the speeds set here are what gets scaled: 1,
  // -2, 0.5 become 2, -4, 1.
  set_word(0x2200, 1);
  velocity(1.0f, -2.0f, 0.5f);
  run(kAirStartPhys);
  EXPECT_EQ(field(0x80), 2.0f);
  EXPECT_EQ(field(0x84), -4.0f);
  EXPECT_EQ(field(0x88), 1.0f);
}

TEST_F(QuessaUpSpecial, CollisionLandsOnlyWhileFallingAfterTheSignal) {
  for (const u32 coll : {kStartColl, kAirStartColl, kEndColl, kAirEndColl}) {
    QuessaUpSpecial t;
    t.plant(coll, {kGroundColl, kAirColl, kNoLanding});
    // Four runs, one call each: grounded, falling before 0x2200 is set, speed exactly zero, then
    // NaN. The NaN run lands, so the test is "not at or above zero" rather than "below zero".
    t.run(coll);
    t.set_word(0xE0, 1);
    t.set_field(0x84, -1.0f);
    t.run(coll);
    t.set_word(0x2200, 1);
    t.set_field(0x84, 0.0f);
    t.run(coll);
    t.set_word(0x84, 0x7FC00000);
    t.run(coll);
    EXPECT_EQ(t.order(), (std::vector<u32>{kGroundColl, kNoLanding, kNoLanding, kAirColl}));
    const auto land = t.f.calls_to(kAirColl)[0];
    EXPECT_EQ(land.arg(4), kFloorTest);
    EXPECT_EQ(land.arg(5), coll == kStartColl || coll == kAirStartColl ? kStartLanding : kEndLanding);
  }
  for (const u32 landing : {kStartLanding, kEndLanding}) {
    QuessaUpSpecial t;
    t.plant(landing, {kLanding});
    t.run(landing);
    EXPECT_EQ(t.f.calls_to(kLanding)[0].arg(4), 0u);
    EXPECT_EQ(t.f.calls_to(kLanding)[0].farg(1), 21.0);
  }
}

TEST_F(QuessaUpSpecial, EndStatesFallAlongTheAnimation) {
  plant(kEndAnim, {kFramesLeft, kSpecialFall});
  plant(kAirEndAnim, {kFramesLeft, kSpecialFall});
  plant(kEndPhys, {kGroundMove, kAnimMotion, kFallStep});
  plant(kAirEndPhys, {kAnimMotion, kFallStep});
  // Plays the animation by writing 1.5 to x, y and z (offsets 0, 4 and 8 from 0x80), so a y that
  // survives must have been saved and put back.
  stand_in(kAnimMotion, [](rt::Cpu& cpu) {
    for (u32 axis = 0; axis < 12; axis += 4) rt::write32(cpu, kFighter + 0x80 + axis, bits(1.5f));
  });
  run(kEndIasa);
  run(kAirEndIasa);
  EXPECT_TRUE(order().empty());
  run(kEndAnim);
  run(kAirEndAnim);
  // Index 1 is the call made by kAirEndAnim; at() throws if only one of the two routines reached
  // the special fall.
  const auto fall = f.calls_to(kSpecialFall).at(1);
  EXPECT_EQ(fall.arg(4), 0u);
  EXPECT_EQ(fall.arg(5), 1u);
  EXPECT_EQ(fall.arg(6), 0u);
  EXPECT_EQ(fall.farg(1), 0.75);
  EXPECT_EQ(fall.farg(2), 21.0);
  run(kEndPhys);
  EXPECT_EQ(f.calls_to(kGroundMove).size(), 1u);
  set_word(0xE0, 1);
  // The ground version in the air takes x from the animation unscaled (1.5) but keeps y at -5. The
  // air version below doubles x and z to 3.0 and keeps the same y.
  velocity(0.0f, -5.0f, 0.0f);
  run(kEndPhys);
  EXPECT_EQ(field(0x80), 1.5f);
  EXPECT_EQ(field(0x84), -5.0f);
  EXPECT_EQ(f.calls_to(kFallStep)[0].farg(1), 0.0625);
  run(kAirEndPhys);
  EXPECT_EQ(field(0x80), 3.0f);
  EXPECT_EQ(field(0x84), -5.0f);
  EXPECT_EQ(field(0x88), 3.0f);
}

}  // namespace
}  // namespace korv::game::ft_quessa_up_special_smoke
