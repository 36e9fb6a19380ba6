// Lattik's side and down specials on the port fixture: the hammer's draw,
// entries, physics and switches with the hammer prop; the bucket's hold,
// absorb, catch, model and pour with the bucket prop.
#include <gtest/gtest.h>

#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_lattik_side_down_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// The guest addresses serve in three ways: plant and run take them as functions, order and
// calls_to match recorded calls against them, and some are compared as plain words, because the
// fighter's callback fields hold the address of the function to call.
constexpr u32 kHammerSetup = 0x8014C46C, kHammerDetach = 0x8014C590, kHammerDestroy = 0x8014C5CC;
constexpr u32 kHammerEnterHitlag = 0x8014C62C, kHammerExitHitlag = 0x8014C65C, kHammerCheck = 0x8014C68C;
constexpr u32 kDraw = 0x8014C6B4, kSideEnter = 0x8014C7A0, kSideAirEnter = 0x8014C828, kSideAnim = 0x8014C8BC;
constexpr u32 kSideAirAnim = 0x8014C8F8, kSideIasa = 0x8014C934, kSideAirIasa = 0x8014C938;
constexpr u32 kSidePhys = 0x8014C93C, kSideAirPhys = 0x8014C974, kSideColl = 0x8014CA10;
constexpr u32 kSideAirColl = 0x8014CA4C, kSideToAir = 0x8014CA88, kSideToGround = 0x8014CB44;

constexpr u32 kBucketSetup = 0x8014CBF4, kBucketDetach = 0x8014CC9C, kBucketDestroy = 0x8014CCD8;
constexpr u32 kBucketEnterHitlag = 0x8014CD38, kBucketExitHitlag = 0x8014CD68, kBucketCheck = 0x8014CD98;
constexpr u32 kModel = 0x8014CDC0, kDownEnter = 0x8014CEF0, kDownAirEnter = 0x8014CF78, kDownAnim = 0x8014D014;
constexpr u32 kDownAirAnim = 0x8014D0E0, kDownIasa = 0x8014D1AC, kDownAirIasa = 0x8014D264;
constexpr u32 kDownPhys = 0x8014D31C, kDownAirPhys = 0x8014D350, kDownColl = 0x8014D3B4;
constexpr u32 kDownAirColl = 0x8014D3F0, kDownToAir = 0x8014D42C, kDownToGround = 0x8014D4DC;
constexpr u32 kHold = 0x8014D58C, kAirHold = 0x8014D620, kCatchAnim = 0x8014D6B4, kAirCatchAnim = 0x8014D774;
constexpr u32 kCatchIasa = 0x8014D834, kAirCatchIasa = 0x8014D838, kCatchPhys = 0x8014D83C;
constexpr u32 kAirCatchPhys = 0x8014D85C, kCatchColl = 0x8014D87C, kAirCatchColl = 0x8014D8B8;
constexpr u32 kCatchToAir = 0x8014D8F4, kCatchToGround = 0x8014D954, kAbsorb = 0x8014D9B4;
constexpr u32 kPourAnim = 0x8014DA60, kAirPourAnim = 0x8014DAF0, kPourIasa = 0x8014DB80;
constexpr u32 kAirPourIasa = 0x8014DB84, kPourPhys = 0x8014DB88, kAirPourPhys = 0x8014DBA8;
constexpr u32 kPourColl = 0x8014DBC8, kAirPourColl = 0x8014DC04, kPourToAir = 0x8014DC40;
constexpr u32 kPourToGround = 0x8014DCB4, kRelease = 0x8014DD28, kAirRelease = 0x8014DE0C;

// The helpers from here on are only named as callees in plant's lists, so a call to one is
// recorded and returns what answer or stand_in gave it. kOnDamage is the exception: it is used
// only as the word expected in a hook.
constexpr u32 kOnDamage = 0x8014A4CC, kJointPosition = 0x8000B1CC, kBone = 0x8007500C, kRandi = 0x80380580;
constexpr u32 kHammerSpawn = 0x802C7774, kHammerRemoval = 0x802C7A84, kHammerItemEnter = 0x802C7AD0;
constexpr u32 kHammerItemExit = 0x802C7AF0, kFoodDrop = 0x8028FAF4, kFirstFrame = 0x8006EBA4;
constexpr u32 kFramesLeft = 0x8006F238, kIdle = 0x8008A2BC, kFall = 0x800CC730, kGroundPhysics = 0x80084F3C;
constexpr u32 kAirPhysics = 0x80084EEC, kAttrFall = 0x8007D494, kFallBasic = 0x8007D4B8, kDecel = 0x8007CE94;
constexpr u32 kToAir = 0x8007D5D4, kToGround = 0x8007D7FC, kGroundColl = 0x800827A0, kAirColl = 0x80081D0C;
constexpr u32 kGroundCollKeep = 0x80082708, kBucketSpawn = 0x802C7D60, kBucketRemoval = 0x802C7E94;
constexpr u32 kBucketItemEnter = 0x802C7EE0, kBucketItemExit = 0x802C7F00, kParts = 0x80074B0C;
constexpr u32 kAbsorbHit = 0x8007B2C4, kAbsorbStep = 0x8007AF10, kFacing = 0x8007D9FC, kFlash = 0x800BFFD0;
constexpr u32 kHitDamage = 0x8007ABD0, kToUnsigned = 0x803228C0;

// Attributes and part table are filled in memory at these addresses. kJoint and kProp are only
// handed through as values here, so a check on an argument compares the number itself.
constexpr u32 kAttrs = 0x80630000, kPartTable = 0x80644000, kJoint = 0x80645000, kProp = 0x80A10000;
constexpr u32 kR2 = 0x80700000;

struct LattikSideDown : ft_state_test::FighterStateFixture {
  LattikSideDown() {
    f.register_unit("vantor/ft/kinds/ftLattik/ftlattikspecials");
    f.register_unit("vantor/ft/kinds/ftLattik/ftlattikspeciallw");
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kPartTable);
    // A part entry is 16 bytes long and its first word is the joint. Entry i gets kJoint + i, so
    // the joint passed to a call tells which part it came from.
    for (u32 i = 0; i < 8; ++i) f.set_u32(kPartTable + 16 * i, kJoint + i);
    set_field(0x2C, 1.0f);
    // The code reaches its float constants through r2, so the base and the two constants must be
    // in place before an entry runs; the 0.0 is what the ground entry stores at 0x84.
    f.cpu().regs.gpr[2] = kR2;
    f.set_f32(kR2 - 0x5C00, 0.0f);
    f.set_f32(kR2 - 0x5BF8, 1.0f);
  }
};

// The weights run from 10 for number 0 to 18 for number 8. Numbers 1 and 0 were drawn last, so
// their 11 and 10 stay out of the total of 105, and an answer of 12 falls just past number 2's
// share, which gives 3.
TEST_F(LattikSideDown, DrawSkipsTheLastTwoNumbers) {
  plant(kDraw, {kRandi});
  for (u32 n = 0; n < 9; ++n) f.set_u32(kAttrs + 0x34 + 4 * n, 10 + n);
  f.set_u32(kFighter + 0x222C, 1);
  f.set_u32(kFighter + 0x2230, 0);
  answer(kRandi, 12);  // 2 holds 0..11, 3 holds 12..24
  const u32 r30 = f.cpu().regs.gpr[30];
  run(kDraw);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 12u + 13 + 14 + 15 + 16 + 17 + 18);
  EXPECT_EQ(f.cpu().regs.gpr[3], 3u);
  // r30 belongs to the caller in the PowerPC calling convention, so the draw has to restore it
  // before it returns.
  EXPECT_EQ(f.cpu().regs.gpr[30], r30);
  EXPECT_EQ(word(0x222C), 3u);
  // The history moves along by one: the former last number, 1, becomes the one before last, so the
  // next draw would skip 3 and 1.
  EXPECT_EQ(word(0x2230), 1u);
}

TEST_F(LattikSideDown, SideSpecialStatesAndHammer) {
  // The second list names callees that run as themselves instead of being recorded. The draw is
  // one of them, so it needs its own plant with kRandi, and it never appears in order().
  plant(kSideEnter, {kDraw, kChangeMotionState, kFirstFrame}, {kDraw});
  plant(kSideAirEnter, {kDraw, kChangeMotionState, kFirstFrame}, {kDraw});
  plant(kDraw, {kRandi});
  for (u32 n = 0; n < 9; ++n) f.set_u32(kAttrs + 0x34 + 4 * n, 1);
  // The air entry divides the speed at 0x80 by this attribute, 3.0 / 2.0 = 1.5, while the ground
  // entry clears 0x84.
  f.set_f32(kAttrs + 0x20, 2.0f);
  set_field(0x80, 3.0f);
  set_field(0x84, 5.0f);
  run(kSideEnter);
  EXPECT_EQ(field(0x84), 0.0f);
  // The state is the drawn number on top of a base, 355 on the ground and 364 in the air. The
  // number is read back from 0x222C, so the check holds whatever was drawn.
  EXPECT_EQ(state_changes().at(0).state, 355u + word(0x222C));
  EXPECT_EQ(word(0x21BC), kHammerSetup);
  run(kSideAirEnter);
  EXPECT_EQ(field(0x80), 1.5f);
  EXPECT_EQ(state_changes().at(1).state, 364u + word(0x222C));

  plant(kHammerSetup, {kBone, kJointPosition, kBone, kHammerSpawn, kBone, kJointPosition, kFoodDrop});
  answer(kBone, 2);
  answer(kHammerSpawn, kProp);
  f.set_u32(kFighter + 0x21BC, kHammerSetup);
  run(kHammerSetup);  // waits for the script
  EXPECT_EQ(word(0x21BC), kHammerSetup);
  // A nonzero word here is the script's signal. The setup puts it back to 0 and also clears its
  // own callback at 0x21BC, so one signal makes one hammer.
  f.set_u32(kFighter + 0x2204, 1);
  // Number 6 is the one that also drops food, which adds the third bone look-up, for part 31.
  f.set_u32(kFighter + 0x222C, 6);
  run(kHammerSetup);
  EXPECT_EQ(f.calls_to(kBone).at(0).arg(4), 49u);
  EXPECT_EQ(f.calls_to(kBone).at(2).arg(4), 31u);
  EXPECT_EQ(f.calls_to(kHammerSpawn).at(0).arg(5), 2u);
  EXPECT_EQ(f.calls_to(kHammerSpawn).at(0).arg(6), 6u);
  EXPECT_EQ(f.calls_to(kFoodDrop).size(), 1u);
  EXPECT_EQ(word(0x2264), kProp);
  EXPECT_EQ(word(0x2204), 0u);
  EXPECT_EQ(word(0x21E4), kOnDamage);
  EXPECT_EQ(word(0x21D4), kHammerEnterHitlag);
  EXPECT_EQ(word(0x21BC), 0u);

  plant(kHammerEnterHitlag, {kHammerItemEnter});
  plant(kHammerExitHitlag, {kHammerItemExit});
  plant(kHammerDestroy, {kHammerRemoval, kHammerExitHitlag}, {kHammerExitHitlag});
  plant(kHammerDetach, {kHammerExitHitlag}, {kHammerExitHitlag});
  f.clear_calls();
  run(kHammerEnterHitlag);
  run(kHammerDestroy);
  // Destroying removes the item first and then goes through the exit hitlag. That function runs as
  // itself, so only its inner call, kHammerItemExit, shows in the order.
  EXPECT_EQ(order(), (std::vector<u32>{kHammerItemEnter, kHammerRemoval, kHammerItemExit}));
  EXPECT_EQ(word(0x2264), 0u);
  EXPECT_EQ(word(0x21E4), 0u);
  // The destroy has already run, so the hook is filled again to make the detach's own clearing
  // visible.
  f.set_u32(kFighter + 0x21DC, kOnDamage);
  run(kHammerDetach);
  EXPECT_EQ(word(0x21DC), 0u);
  // The check answers 0 inside the hammer states, 355 to 372 with both ends included, and 1
  // outside them.
  for (const u32 state : {354u, 355u, 372u, 373u}) {
    f.set_u32(kFighter + 0x10, state);
    run(kHammerCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], state == 354 || state == 373 ? 1u : 0u);
  }

  plant(kSideAnim, {kFramesLeft, kIdle});
  plant(kSideAirAnim, {kFramesLeft, kFall});
  plant(kSidePhys, {kGroundPhysics});
  plant(kSideAirPhys, {kAttrFall, kFallBasic, kDecel});
  f.clear_calls();
  f.set_u32(kFighter + 0x2200, 1);
  run(kSidePhys);
  EXPECT_EQ(word(0x2200), 2u);
  // Swing word 1 with the boost flag still 0 is the one case that gives the upward speed: 0x84
  // takes the 4.0 from the attributes, and the flag becomes 1 so that it is given once.
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2234, 0);
  f.set_f32(kAttrs + 0x28, 4.0f);
  run(kSideAirPhys);
  EXPECT_EQ(field(0x84), 4.0f);
  EXPECT_EQ(word(0x2234), 1u);
  // With the swing word at 0 the air physics takes the basic fall instead of the attribute fall;
  // the deceleration follows in both cases. The two input callbacks add nothing to the order.
  f.set_u32(kFighter + 0x2200, 0);
  for (const u32 fn : {kSideAirPhys, kSideAnim, kSideAirAnim, kSideIasa, kSideAirIasa}) run(fn);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundPhysics, kAttrFall, kDecel, kFallBasic, kDecel, kFramesLeft, kIdle,
                                       kFramesLeft, kFall}));

  plant(kSideColl, {kGroundColl, kSideToAir}, {kSideToAir});
  plant(kSideAirColl, {kAirColl, kSideToGround}, {kSideToGround});
  plant(kSideToAir, {kToAir, kChangeMotionState});
  plant(kSideToGround, {kToGround, kChangeMotionState});
  // Number 4 has to survive both switches: 364 + 4 = 368 in the air, then 355 + 4 = 359 on the
  // ground.
  f.set_u32(kFighter + 0x222C, 4);
  f.set_u32(kFighter + 0x2200, 1);
  set_field(0x894, 6.0f);
  run(kSideColl);
  EXPECT_EQ(state_changes().back().state, 368u);
  EXPECT_EQ(state_changes().back().frame, 6.0);
  EXPECT_EQ(word(0x2200), 2u);
  EXPECT_EQ(word(0x21BC), kHammerSetup);
  // The two collision answers work in opposite senses. A zero from the ground check means the
  // floor is gone, while a nonzero from the air check means a landing.
  answer(kAirColl, 1);
  run(kSideAirColl);
  EXPECT_EQ(state_changes().back().state, 359u);
  // Landing clears the boost flag, so the next swing in the air can give the boost again.
  EXPECT_EQ(word(0x2234), 0u);
}

TEST_F(LattikSideDown, BucketModelAndProp) {
  plant(kModel, {kParts, kParts, kParts, kParts});
  // Fills 0 to 2 show that many levels; 4 and -1 lie outside the small cases and must both come
  // out as full.
  for (const i32 fill : {0, 1, 2, 4, -1}) {
    f.clear_calls();
    f.set_u32(kFighter + 0x2238, u32(fill));
    run(kModel);
    const auto parts = f.calls_to(kParts);
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(parts[0].arg(4), 5u);
    EXPECT_EQ(parts[0].arg(5), 2u);
    // With fill 1, for example, part 6 gets 0 and parts 7 and 8 get -1.
    const i32 levels = fill >= 0 && fill <= 2 ? fill : 3;
    for (u32 n = 0; n < 3; ++n) {
      EXPECT_EQ(parts[1 + n].arg(4), 6 + n);
      EXPECT_EQ(parts[1 + n].arg(5), i32(n) < levels ? 0u : 0xFFFFFFFFu) << fill;
    }
  }
  // Unlike the hammer's, this setup does not wait for a script word and looks up no bone: it takes
  // the joint of part 0 directly and passes 0 as the part.
  plant(kBucketSetup, {kJointPosition, kBucketSpawn});
  answer(kBucketSpawn, kProp);
  run(kBucketSetup);
  EXPECT_EQ(f.calls_to(kJointPosition).at(0).arg(3), kJoint);
  EXPECT_EQ(f.calls_to(kBucketSpawn).at(0).arg(5), 0u);
  EXPECT_EQ(word(0x2268), kProp);
  EXPECT_EQ(word(0x21E4), kOnDamage);
  EXPECT_EQ(word(0x21D8), kBucketExitHitlag);
  f.clear_calls();
  // The bucket is already in 0x2268, so a second setup must not spawn another, but it still has to
  // clear its callback or it would stay pending.
  f.set_u32(kFighter + 0x21BC, kBucketSetup);
  run(kBucketSetup);
  EXPECT_TRUE(order().empty());
  EXPECT_EQ(word(0x21BC), 0u);
  plant(kBucketEnterHitlag, {kBucketItemEnter});
  plant(kBucketExitHitlag, {kBucketItemExit});
  plant(kBucketDestroy, {kBucketRemoval, kBucketExitHitlag}, {kBucketExitHitlag});
  plant(kBucketDetach, {kBucketExitHitlag}, {kBucketExitHitlag});
  run(kBucketEnterHitlag);
  run(kBucketDestroy);
  EXPECT_EQ(order(), (std::vector<u32>{kBucketItemEnter, kBucketRemoval, kBucketItemExit}));
  // The destroy left this word at 0, so a bucket is put back for the detach to let go of.
  f.set_u32(kFighter + 0x2268, kProp);
  run(kBucketDetach);
  EXPECT_EQ(word(0x2268), 0u);
  // The range that answers 0 runs from 377 to 380; 376 and 381 are its outer neighbours.
  for (const u32 state : {375u, 376u, 377u, 380u, 381u}) {
    f.set_u32(kFighter + 0x10, state);
    run(kBucketCheck);
    EXPECT_EQ(f.cpu().regs.gpr[3], state >= 377 && state <= 380 ? 0u : 1u);
  }
}

TEST_F(LattikSideDown, BucketModelCalledFromEachCaseOfASwitch) {
  // Guest code with the level calls in each case of a switch: each call
  // returns after its own case's site.
  plant(kModel, std::vector<u32>(13, kParts));
  // The 13 sites are one shared call for part 5 and then three for each of four cases. Fill 2 is
  // the third case, so its calls use sites 1 + 2 * 3 = 7 to 9.
  f.set_u32(kFighter + 0x2238, 2);
  run(kModel);
  const auto by_case = f.calls_to(kParts);
  ASSERT_EQ(by_case.size(), 4u);
  EXPECT_EQ(by_case[0].lr, site(kModel, 0));
  for (u32 n = 0; n < 3; ++n) EXPECT_EQ(by_case[1 + n].lr, site(kModel, 7 + n));
}

TEST_F(LattikSideDown, BucketHoldAbsorbAndCatch) {
  plant(kDownEnter, {kRelease, kChangeMotionState, kFirstFrame});
  plant(kDownAirEnter, {kAirRelease, kChangeMotionState, kFirstFrame});
  // A fill of 3 turns the down special into the pour: the entry hands over to kRelease and makes
  // no state change of its own.
  f.set_u32(kFighter + 0x2238, 3);
  run(kDownEnter);
  EXPECT_EQ(f.calls_to(kRelease).size(), 1u);
  EXPECT_TRUE(state_changes().empty());
  f.set_u32(kFighter + 0x2238, 2);
  // Below full the normal entry runs. The air one divides 0x80 by this attribute, 2.0 / 4.0 = 0.5,
  // and resets the turn counter at 0x2344.
  f.set_f32(kAttrs + 0x64, 4.0f);
  set_field(0x80, 2.0f);
  f.set_u32(kFighter + 0x2344, 5);
  run(kDownAirEnter);
  EXPECT_EQ(field(0x80), 0.5f);
  EXPECT_EQ(state_changes().at(0).state, 378u);
  EXPECT_EQ(word(0x2344), 0u);

  for (const u32 fn : {kHold, kAirHold}) plant(fn, {kChangeMotionState, kFirstFrame, kAbsorbHit, kModel}, {kModel});
  plant(kModel, {kParts, kParts, kParts, kParts});
  plant(kDownAnim, {kHold, kAbsorbHit, kModel, kFramesLeft, kIdle}, {kHold, kModel});
  plant(kDownAirAnim, {kAirHold, kAbsorbHit, kModel, kFramesLeft, kFall}, {kAirHold, kModel});
  // At frame 38 the hold starts over from frame 4 instead of running out. The swing word goes from
  // 1 to 2 once the absorb is made, so the same signal is not taken twice.
  set_field(0x894, 38.0f);
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x2340, 0);
  run(kDownAnim);
  EXPECT_EQ(state_changes().back().state, 375u);
  EXPECT_EQ(state_changes().back().frame, 4.0);
  EXPECT_EQ(state_changes().back().flags, 0x0C4C508Au);
  EXPECT_EQ(f.calls_to(kAbsorbHit).at(0).arg(4), kAttrs + 0x80);
  EXPECT_EQ(word(0x2200), 2u);
  f.set_u32(kFighter + 0x2200, 0);
  // All bits are set beforehand to show that just bit 0x02 is cleared and the other seven are
  // kept.
  f.set_u8(kFighter + 0x2218, 0xFF);
  set_field(0x894, 12.0f);
  run(kDownAirAnim);
  EXPECT_EQ(byte(0x2218), 0xFD);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);

  for (const u32 fn : {kDownIasa, kDownAirIasa}) plant(fn, {kFacing});
  ft_state_test::FighterStateFixture::common(0, 0.5f);
  // The counter takes the whole part of this value, so 6.9 starts it at 6, and the next run counts
  // down to 5.
  f.set_f32(kAttrs + 0x7C, 6.9f);
  set_field(0x620, -0.8f);
  f.set_u32(kFighter + 0x65C, 0x200);
  stand_in(kFacing, [](rt::Cpu& cpu) { rt::write32(cpu, kFighter + 0x2C, ft_state_test::bits(-1.0f)); });
  run(kDownIasa);
  EXPECT_EQ(word(0x2344), 6u);
  run(kDownAirIasa);
  EXPECT_EQ(word(0x2344), 5u);
  EXPECT_EQ(word(0x2340), 0u);
  // With the 0x200 bit gone from the held buttons, the word at 0x2340 becomes 1 to note the
  // release.
  f.set_u32(kFighter + 0x65C, 0);
  run(kDownAirIasa);
  EXPECT_EQ(word(0x2340), 1u);

  plant(kDownPhys, {kGroundPhysics, kAbsorbStep});
  plant(kDownAirPhys, {kAttrFall, kDecel, kAbsorbStep});
  f.clear_calls();
  run(kDownPhys);
  run(kDownAirPhys);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundPhysics, kAbsorbStep, kAttrFall, kDecel, kAbsorbStep}));

  plant(kDownColl, {kGroundColl, kDownToAir}, {kDownToAir});
  plant(kDownAirColl, {kAirColl, kDownToGround}, {kDownToGround});
  for (const u32 fn : {kDownToAir, kDownToGround})
    plant(fn, {fn == kDownToAir ? kToAir : kToGround, kChangeMotionState, kAbsorbHit, kModel}, {kModel});
  f.set_u32(kFighter + 0x2200, 1);
  run(kDownColl);
  EXPECT_EQ(state_changes().back().state, 378u);
  EXPECT_EQ(state_changes().back().flags, 0x0C4C508Eu);
  f.clear_calls();
  // A word of 2 means the absorb is already out, and the switch has to make it again for the new
  // state.
  f.set_u32(kFighter + 0x2200, 2);
  answer(kAirColl, 1);
  run(kDownAirColl);
  EXPECT_EQ(state_changes().back().state, 375u);
  EXPECT_EQ(f.calls_to(kAbsorbHit).size(), 1u);

  plant(kAbsorb, {kFlash, kChangeMotionState, kModel}, {kModel});
  // The absorb adds to both totals: fill 2 + 2 = 4 and damage 10 + 7 = 17. The fill is not capped
  // at 3; the model shows anything past 2 as full.
  f.set_u32(kFighter + 0x2238, 2);
  f.set_u32(kFighter + 0x223C, 10);
  f.set_u32(kFighter + 0x1A48, 2);
  f.set_u32(kFighter + 0x1A44, 7);
  // This word selects the air version of the catch, state 379.
  f.set_u32(kFighter + 0xE0, 1);
  run(kAbsorb);
  EXPECT_EQ(word(0x2238), 4u);
  EXPECT_EQ(word(0x223C), 17u);
  EXPECT_EQ(f.calls_to(kFlash).at(0).arg(4), 5u);
  EXPECT_EQ(state_changes().back().state, 379u);

  plant(kCatchAnim, {kFramesLeft, kChangeMotionState, kFirstFrame, kAbsorbHit, kModel, kIdle}, {kModel});
  plant(kAirCatchAnim, {kFramesLeft, kChangeMotionState, kFirstFrame, kAbsorbHit, kModel, kFall}, {kModel});
  plant(kCatchPhys, {kGroundPhysics});
  plant(kAirCatchPhys, {kAirPhysics});
  plant(kCatchColl, {kGroundCollKeep, kCatchToAir}, {kCatchToAir});
  plant(kAirCatchColl, {kAirColl, kCatchToGround}, {kCatchToGround});
  plant(kCatchToAir, {kToAir, kChangeMotionState});
  plant(kCatchToGround, {kToGround, kChangeMotionState});
  run(kCatchAnim);  // full: the move ends
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);
  // With room left in the bucket, the end of the catch goes back to the hold at frame 4 instead of
  // ending the move.
  f.set_u32(kFighter + 0x2238, 1);
  run(kAirCatchAnim);
  EXPECT_EQ(state_changes().back().state, 378u);
  EXPECT_EQ(state_changes().back().frame, 4.0);
  for (const u32 fn : {kCatchIasa, kAirCatchIasa, kCatchPhys, kAirCatchPhys, kCatchColl}) run(fn);
  EXPECT_EQ(state_changes().back().state, 379u);
  // kAirColl still answers 1 from the landing above, so this run switches to the ground catch.
  run(kAirCatchColl);
  EXPECT_EQ(state_changes().back().state, 376u);
}

TEST_F(LattikSideDown, PourDamageFromTheAbsorbedDamage) {
  for (const u32 fn : {kRelease, kAirRelease})
    plant(fn, {kChangeMotionState, kFirstFrame, kToUnsigned, kToUnsigned, kModel});
  // The conversion drops the fraction, and the pour relies on that: 5 * 1.5 = 7.5 becomes 7 before
  // 2.0 is added, so the second call sees 9.0 and not 9.5.
  stand_in(kToUnsigned, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = u32(i32(cpu.regs.fpr[1].ps0)); });
  f.set_f32(kAttrs + 0x78, 1.5f);
  f.set_f32(kAttrs + 0x74, 2.0f);
  f.set_u32(kFighter + 0x223C, 5);
  f.set_u32(kFighter + 0x2238, 3);
  run(kRelease);
  EXPECT_EQ(state_changes().at(0).state, 377u);
  EXPECT_EQ(f.calls_to(kToUnsigned).at(0).farg(1), 7.5);
  EXPECT_EQ(f.calls_to(kToUnsigned).at(1).farg(1), 9.0);
  EXPECT_EQ(word(0x2204), 9u);
  // Pouring empties the bucket: both the fill and the stored damage return to 0, so the next down
  // special starts a new collection.
  EXPECT_EQ(word(0x2238), 0u);
  EXPECT_EQ(word(0x223C), 0u);
  EXPECT_EQ(word(0x21BC), kBucketSetup);
  run(kAirRelease);
  EXPECT_EQ(state_changes().at(1).state, 380u);

  for (const u32 fn : {kPourAnim, kAirPourAnim}) plant(fn, {kHitDamage, kFramesLeft, fn == kPourAnim ? kIdle : kFall});
  f.set_u32(kFighter + 0x2204, 12);
  // The hit records lie 0x138 bytes apart and their first word is a state. Only those at 1 take
  // the poured damage, so records 0 and 3 are updated and record 1, at 2, is passed over.
  f.set_u32(kFighter + 0x914, 1);
  f.set_u32(kFighter + 0x914 + 0x138, 2);
  f.set_u32(kFighter + 0x914 + 3 * 0x138, 1);
  f.clear_calls();
  run(kPourAnim);
  run(kAirPourAnim);
  const auto hits = f.calls_to(kHitDamage);
  // Two records in each of two runs make four calls, since the recorded call leaves the states at
  // 1.
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].arg(3), kFighter + 0x914);
  EXPECT_EQ(hits[1].arg(3), kFighter + 0x914 + 3 * 0x138);
  EXPECT_EQ(hits[1].arg(4), 12u);
  EXPECT_EQ(hits[1].arg(5), kGObj);
  EXPECT_EQ(f.calls_to(kIdle).size(), 1u);
  EXPECT_EQ(f.calls_to(kFall).size(), 1u);

  plant(kPourPhys, {kGroundPhysics});
  plant(kAirPourPhys, {kAirPhysics});
  plant(kPourColl, {kGroundCollKeep, kPourToAir}, {kPourToAir});
  plant(kAirPourColl, {kAirColl, kPourToGround}, {kPourToGround});
  plant(kPourToAir, {kToAir, kChangeMotionState, kModel});
  plant(kPourToGround, {kToGround, kChangeMotionState, kModel});
  f.clear_calls();
  for (const u32 fn : {kPourIasa, kAirPourIasa, kPourPhys, kAirPourPhys}) run(fn);
  EXPECT_EQ(order(), (std::vector<u32>{kGroundPhysics, kAirPhysics}));
  f.set_u32(kFighter + 0x21BC, 0);
  run(kPourColl);
  EXPECT_EQ(state_changes().back().state, 380u);
  EXPECT_EQ(word(0x21BC), kBucketSetup);
  answer(kAirColl, 1);
  run(kAirPourColl);
  EXPECT_EQ(state_changes().back().state, 377u);
  // The poured damage outlasts both switches, so the hits keep their strength when the ground
  // changes in mid-pour.
  EXPECT_EQ(word(0x2204), 12u);
}

}  // namespace
}  // namespace korv::game::ft_lattik_side_down_smoke
