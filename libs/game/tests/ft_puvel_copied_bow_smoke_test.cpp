// The copying kind's copied bow neutral special on the port fixture: the
// queries, forget and remove routines the items call, the bow and arrow
// made and the arrow shot, the entries with their failure exits, and the
// draw, hold and release states with their ground/air switches.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "puvel_special_fixture.h"
#include "rt/access.h"
#include "state_change_stand_ins.h"

namespace korv::game::ft_puvel_copied_bow_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;
using puvel_special_test::kAttrs;
using puvel_special_test::kParts;

constexpr u32 kJointPosition = 0x8000B1CC, kAtan2 = 0x80022C30, kFirstFrame = 0x8006EBA4;
constexpr u32 kSetRate = 0x8006F190, kFramesLeft = 0x8006F238, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kAirStep = 0x80081D0C, kGroundStep = 0x80082708, kAirPhys = 0x80084EEC, kGroundPhys = 0x80084F3C;
constexpr u32 kIdle = 0x8008A2BC, kPickUp = 0x80094818, kSpecialFall = 0x80096900, kFall = 0x800CC730;
constexpr u32 kPlaceArrow = 0x802A8398, kMakeArrow = 0x802A83E0, kShootArrow = 0x802A850C;
constexpr u32 kRemoveArrow = 0x802A8A7C, kMakeBow = 0x802AF1A4, kRemoveBow = 0x802AF304;

// The routines under test from here to kAirEndColl, each run by its guest address. Several
// expectations below check a return address as well, which pins the exact call site inside the
// routine.
constexpr u32 kIndex = 0x800FB394, kForgetArrow = 0x800FB418, kForgetBow = 0x800FB444, kQuery = 0x800FB470;
constexpr u32 kArrowMake = 0x800FB500, kBowMake = 0x800FB5F4, kShot = 0x800FB6DC;
constexpr u32 kArrowRemove = 0x800FB800, kBowRemove = 0x800FB840;
constexpr u32 kEnter = 0x800FB880, kAirEnter = 0x800FBA00;
constexpr u32 kStartAnim = 0x800FBBC4, kLoopAnim = 0x800FBDFC, kEndAnim = 0x800FBED0;
constexpr u32 kAirStartAnim = 0x800FBF34, kAirLoopAnim = 0x800FC1A0, kAirEndAnim = 0x800FC274;
constexpr u32 kStartIasa = 0x800FC374, kLoopIasa = 0x800FC46C, kEndIasa = 0x800FC53C;
constexpr u32 kAirStartIasa = 0x800FC540, kAirLoopIasa = 0x800FC638, kAirEndIasa = 0x800FC708;
constexpr u32 kStartColl = 0x800FC7CC, kLoopColl = 0x800FC880, kEndColl = 0x800FC934;
constexpr u32 kAirStartColl = 0x800FC9F0, kAirLoopColl = 0x800FCAA4, kAirEndColl = 0x800FCB58;

// Constants that the unit reads from guest memory. The fixture stores 0.0625 at kZero and 1.5 at
// kOne instead of 0 and 1, so an expected kK08 or kK10 shows that the value came from memory and
// not from a literal.
constexpr u32 kZero = 0x804D9408, kShotArgument = 0x804D940C, kOne = 0x804D9410, kVectors = 0x803B7548;
constexpr u32 kArrowItem = 0x80710000, kBowItem = 0x80718000, kHeldItem = 0x80720000;
constexpr u32 kArrowJoint = 0x80660000, kBowJoint = 0x80668000;
constexpr u32 kKoHook = 0x800EE74C, kInterruptHook = 0x800EE7B8;
// Both values are exact in binary floating point, so they can be compared with EXPECT_EQ even
// after widening to f64.
constexpr f32 kK08 = 0.0625f, kK10 = 1.5f;

struct Bow : puvel_special_test::PuvelSpecialFixture {
  Bow() : PuvelSpecialFixture("vantor/ft/kinds/ftPuvel/ftpuvelspecialhestor") {
    f.set_f32(kZero, kK08);
    f.set_f32(kShotArgument, 2.5f);
    f.set_f32(kOne, kK10);
    // A part entry is 16 bytes and its joint is the first word. The arrow uses part 39 and the bow
    // part 44, the same numbers that the creation calls receive in r5.
    f.set_u32(kParts + 39 * 16, kArrowJoint);
    f.set_u32(kParts + 44 * 16, kBowJoint);
    // Nine floats make three vectors. Even i gives i + 1 and odd i gives -2(i + 1), so i = 2
    // stores 3 and i = 3 stores -8. Mixed signs and sizes make a swapped component or a reversed
    // subtraction visible in the aim test.
    for (u32 i = 0; i < 9; ++i) f.set_f32(kVectors + 4 * i, f32(i + 1) * (i % 2 == 0 ? 1.0f : -2.0f));
    for (const u32 c :
         {kJointPosition, kAtan2,   kFirstFrame, kSetRate,           kFramesLeft, kToAir,      kToGround,  kAirStep,
          kGroundStep,    kIdle,    kPickUp,     kSpecialFall,       kFall,       kPlaceArrow, kMakeArrow, kShootArrow,
          kRemoveArrow,   kMakeBow, kRemoveBow,  kChangeMotionState, kAirPhys,    kGroundPhys})
      stand_in(c);
    // The change clears the callback words as the real one does: the hooks
    // are named again after it.
    stand_in(kChangeMotionState, state_change_stand_ins::change_fighter_state);
  }
  // Two kinds matter here. Kind 6 uses states 401 to 406 and kind 20 uses 514 to 519, ground
  // before air in both. The limit, rate and fall attributes of kind 20 lie 0x14 above those of
  // kind 6, as 0x27C does to 0x268.
  void kind(u32 k) { f.set_u32(kFighter + 0x2238, k); }
  void state(u32 s) { f.set_u32(kFighter + 0x10, s); }
  void put(u32 off, u32 v) { f.set_u32(kFighter + off, v); }
  void expect_hooks() {
    EXPECT_EQ(word(0x21E4), kKoHook);
    EXPECT_EQ(word(0x21DC), kInterruptHook);
  }
};

TEST(PuvelCopiedBow, StateIndexAndFlagQuery) {
  struct Case {
    u32 gobj, bow, kind, state;
    u8 flag_byte;
    u32 index, query;
  };
  // The index is the state less the first state of the kind: 516 - 514 = 2 and 406 - 401 = 5. It
  // is 6 for a null object, no bow, another kind, or a state of the other kind. The query answers
  // 1 for index 6 whatever the flag byte holds; otherwise it follows bit 0x02, so 0xFD gives 0.
  for (const Case c :
       {Case{0, 1, 6, 401, 2, 6, 1}, Case{kGObj, 0, 6, 402, 2, 6, 1}, Case{kGObj, 1, 20, 516, 0, 2, 0},
        Case{kGObj, 1, 20, 401, 0, 6, 1}, Case{kGObj, 1, 6, 406, 0xFD, 5, 0}, Case{kGObj, 1, 6, 406, 0x02, 5, 1},
        Case{kGObj, 1, 6, 400, 0, 6, 1}, Case{kGObj, 1, 3, 401, 0, 6, 1}}) {
    // Kind and state share one number, so kind 6 in state 401 shows as 6401. The two cases shown
    // as 6406 differ only in their flag byte.
    SCOPED_TRACE(c.kind * 1000 + c.state);
    Bow t;
    t.put(0x22A4, c.bow);
    t.kind(c.kind);
    t.state(c.state);
    t.f.set_u8(kFighter + 0x2071, c.flag_byte);
    t.run(kIndex, c.gobj);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.index);
    t.run(kQuery, c.gobj);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], c.query);
  }
}

TEST(PuvelCopiedBow, ForgetAndRemove) {
  // Both items follow one pattern: forget only clears the word that holds the item, while remove
  // also hands the item to its removal routine. The arrow word is 0x22A0 and the bow word 0x22A4.
  for (const auto& [forget, remove, callee, off] : {std::tuple{kForgetArrow, kArrowRemove, kRemoveArrow, 0x22A0u},
                                                    std::tuple{kForgetBow, kBowRemove, kRemoveBow, 0x22A4u}}) {
    Bow t;
    t.plant(remove, {callee});
    t.run(forget);
    EXPECT_TRUE(t.log.empty());
    // Any nonzero word will do as the item here, so the arrow's address serves for the bow as
    // well.
    t.put(off, kArrowItem);
    t.run(forget);
    EXPECT_EQ(t.word(off), 0u);
    t.run(remove);
    // Still no call: forget dropped the item without removing it, and remove then found an empty
    // word.
    EXPECT_TRUE(t.order().empty());
    t.put(off, kArrowItem);
    t.run(remove);
    EXPECT_EQ(t.f.calls_to(callee).at(0).arg(3), kArrowItem);
    EXPECT_EQ(t.word(off), 0u);
  }
}

TEST(PuvelCopiedBow, ArrowMadeOnRequest) {
  Bow t;
  t.kind(20);
  t.f.set_u32(kAttrs + 0x288, 140);
  t.set_field(0x2C, -1.0f);
  t.answer(kMakeArrow, kArrowItem);
  // The request must be exactly 1. A 2 is left in place, makes no call and still returns 0, since
  // nothing has failed.
  t.put(0x2200, 2);
  t.run(kArrowMake);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
  EXPECT_TRUE(t.order().empty());
  EXPECT_EQ(t.word(0x2200), 2u);
  t.put(0x2200, 1);
  t.run(kArrowMake);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
  // A successful creation uses up the request, so the next run does not make a second arrow.
  EXPECT_EQ(t.word(0x2200), 0u);
  EXPECT_EQ(t.order(), (std::vector<u32>{kJointPosition, kMakeArrow}));
  const auto place = t.f.calls_to(kJointPosition)[0];
  EXPECT_EQ(place.arg(3), kArrowJoint);
  EXPECT_EQ(place.arg(4), 0u);
  EXPECT_EQ(place.lr, 0x800FB55Cu);
  const auto make = t.f.calls_to(kMakeArrow)[0];
  EXPECT_EQ(make.arg(3), kGObj);
  // The creation gets the same buffer that the joint position call was given to fill, so the two
  // calls must stay in this order.
  EXPECT_EQ(make.arg(4), place.arg(5));
  EXPECT_EQ(make.arg(5), 39u);
  EXPECT_EQ(make.arg(6), 140u);
  // This is the value from field 0x2C, set to -1 above so that a default of 1 could not pass.
  EXPECT_EQ(make.farg(1), -1.0);
  EXPECT_EQ(make.lr, 0x800FB59Cu);
  EXPECT_EQ(t.word(0x22A0), kArrowItem);
  t.expect_hooks();
  // Held already: the request stays.
  t.put(0x2200, 1);
  t.run(kArrowMake);
  EXPECT_EQ(t.word(0x2200), 1u);
  // The creation gives none.
  t.put(0x22A0, 0);
  // The hook word is cleared first, so the zero below shows that a failed creation names no hook.
  // The request from the step before still stands, and this time the routine returns 1, which its
  // callers take as the failure.
  t.put(0x21E4, 0);
  t.answer(kMakeArrow, 0);
  t.run(kArrowMake);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(t.word(0x21E4), 0u);
}

TEST(PuvelCopiedBow, BowMadeUnlessHeld) {
  Bow t;
  t.kind(6);
  t.f.set_u32(kAttrs + 0x278, 141);
  t.answer(kMakeBow, kBowItem);
  // Unlike the arrow, the bow needs no request word: an empty bow word is enough.
  t.run(kBowMake);
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(t.f.calls_to(kJointPosition).at(0).arg(3), kBowJoint);
  const auto make = t.f.calls_to(kMakeBow).at(0);
  EXPECT_EQ(make.arg(5), 44u);
  EXPECT_EQ(make.arg(6), 141u);
  EXPECT_EQ(make.lr, 0x800FB67Cu);
  EXPECT_EQ(t.word(0x22A4), kBowItem);
  t.expect_hooks();
  t.run(kBowMake);
  // A bow already held returns 1, the same answer as a failure, and makes no further call. The
  // count below stays at the two calls of the first run. The entry tests use this to force their
  // failure exits.
  EXPECT_EQ(t.f.cpu().regs.gpr[3], 1u);
  EXPECT_EQ(t.order().size(), 2u);
}

TEST(PuvelCopiedBow, ShotKeepsTheHeldItem) {
  Bow t;
  t.kind(6);
  t.attr(0x268, 30.0f);
  t.set_field(0x2344, 12.0f);
  t.put(0x1974, kHeldItem);
  t.put(0x22A0, kArrowItem);
  t.put(0x2204, 1);
  std::vector<f32> zs;
  t.stand_in(kShootArrow, [&](rt::Cpu& cpu) {
    zs = {t.single(cpu.regs.gpr[4] + 8), t.single(cpu.regs.gpr[5] + 8)};
    rt::write32(cpu, kFighter + 0x1974, kArrowItem);
  });
  t.run(kShot);
  EXPECT_EQ(t.order(), (std::vector<u32>{kJointPosition, kJointPosition, kShootArrow, kPickUp}));
  EXPECT_EQ(t.f.calls_to(kJointPosition)[0].arg(3), kBowJoint);
  EXPECT_EQ(t.f.calls_to(kJointPosition)[1].arg(3), kArrowJoint);
  const auto shoot = t.f.calls_to(kShootArrow)[0];
  EXPECT_EQ(shoot.arg(3), kArrowItem);
  // The three floats are the constant at kShotArgument, the charge from 0x2344 and the full charge
  // from the kind's attribute, here 12 of 30.
  EXPECT_EQ(shoot.farg(1), 2.5);
  EXPECT_EQ(shoot.farg(2), 12.0);
  EXPECT_EQ(shoot.farg(3), 30.0);
  EXPECT_EQ(shoot.lr, 0x800FB7A4u);
  EXPECT_EQ(zs, (std::vector<f32>{kK08, kK08}));
  // The arrow word is emptied once the arrow is shot, so a later request finds no arrow to shoot
  // again.
  EXPECT_EQ(t.word(0x22A0), 0u);
  EXPECT_EQ(t.word(0x1974), kHeldItem);
  EXPECT_EQ(t.word(0x2204), 0u);
  const auto pick = t.f.calls_to(kPickUp)[0];
  EXPECT_EQ(pick.arg(3), kGObj);
  EXPECT_EQ(pick.arg(4), 0u);
  // No arrow: the request waits.
  t.put(0x2204, 1);
  t.run(kShot);
  EXPECT_EQ(t.word(0x2204), 1u);
  EXPECT_EQ(t.order().size(), 4u);
}

TEST(PuvelCopiedBow, EntriesStartTheDrawWithTheBow) {
  for (const auto& [entry, kind, start, rate_at] :
       {std::tuple{kEnter, 20u, 514u, 0x280u}, std::tuple{kAirEnter, 6u, 404u, 0x26Cu}}) {
    SCOPED_TRACE(entry);
    Bow t;
    t.kind(kind);
    t.attr(rate_at, 0.75f);
    t.answer(kMakeBow, kBowItem);
    // The words start at 7, so each one that the entry must reset shows up if it is missed.
    for (u32 off : {0x2200u, 0x2204u, 0x2208u, 0x220Cu, 0x2340u, 0x2344u, 0x2358u}) t.put(off, 7);
    t.set_field(0x84, 3.0f);
    t.run(entry);
    for (u32 off : {0x2200u, 0x2204u, 0x2208u, 0x220Cu, 0x2358u}) EXPECT_EQ(t.word(off), 0u);
    // The draw marker and the charge start at the constant at kZero and not at an integer zero,
    // which is why they are left out of the loop above.
    EXPECT_EQ(t.field(0x2340), kK08);
    EXPECT_EQ(t.field(0x2344), kK08);
    // Only the ground entry resets field 0x84; the air entry keeps the 3.0 set above.
    EXPECT_EQ(t.field(0x84), entry == kEnter ? kK08 : 3.0f);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, start);
    EXPECT_EQ(change.frame, kK08);
    EXPECT_EQ(change.rate, kK10);
    EXPECT_EQ(change.blend, kK08);
    EXPECT_EQ(t.f.calls_to(kSetRate).at(0).farg(1), 0.75);
    EXPECT_EQ(t.f.calls_to(kMakeBow).size(), 1u);
    EXPECT_TRUE(t.f.calls_to(kIdle).empty());
    t.expect_hooks();
  }
}

TEST(PuvelCopiedBow, EntriesWithoutABowEndTheMove) {
  struct Case {
    u32 entry;
    f32 fall_value;
    u32 exit;
  };
  // The ground entry falls back to idle. The air entry compares the kind's fall value with the
  // constant at kZero: 0.0625 is equal and gives the plain fall, while 4.0 gives the special fall
  // and is passed on to it.
  for (const Case c : {Case{kEnter, 0, kIdle}, Case{kAirEnter, kK08, kFall}, Case{kAirEnter, 4.0f, kSpecialFall}}) {
    SCOPED_TRACE(c.entry + c.exit);
    Bow t;
    t.kind(6);
    t.attr(0x270, c.fall_value);
    t.put(0x22A4, kBowItem);  // held already: the creation reports 1
    t.put(0x22A0, kArrowItem);
    t.run(c.entry);
    // Both words are emptied on the way out, though only the bow's creation failed, so no item
    // outlives the move.
    EXPECT_EQ(t.word(0x22A0), 0u);
    EXPECT_EQ(t.word(0x22A4), 0u);
    EXPECT_EQ(t.f.calls_to(c.exit).size(), 1u);
    if (c.exit == kSpecialFall) {
      const auto fall = t.f.calls_to(kSpecialFall)[0];
      EXPECT_EQ(fall.arg(4), 1u);
      EXPECT_EQ(fall.arg(6), 1u);
      EXPECT_EQ(fall.farg(1), kK10);
      EXPECT_EQ(fall.farg(2), 4.0);
    }
  }
}

TEST(PuvelCopiedBow, StartAnimationDrawsAimsAndGoesOn) {
  for (const auto& [anim, loop] : {std::pair{kStartAnim, 402u}, std::pair{kAirStartAnim, 405u}}) {
    SCOPED_TRACE(anim);
    Bow t;
    t.kind(6);
    t.attr(0x26C, 0.5f);
    t.put(0x2208, 1);
    t.set_field(0x2340, kK08);
    t.put(0x22A0, kArrowItem);
    t.answer(kAtan2, 0x1234);
    t.float_stand_in(kAtan2, [](f64 y, f64 x) { return std::atan2(y, x); });
    // No frames left means the draw is over, and this lets the same run go on to the loop state.
    t.answer(kFramesLeft, 0);
    t.run(anim);
    EXPECT_EQ(t.field(0x2340), kK10);
    EXPECT_EQ(t.word(0x2208), 0u);
    // Vectors (1,-4,3), (-8,5,-12), (7,-16,9).
    EXPECT_EQ(t.field(0x234C), -15.0f);
    // The fields hold the second vector less the third: -8 - 7 = -15 and 5 - (-16) = 21.
    EXPECT_EQ(t.field(0x2350), 21.0f);
    EXPECT_EQ(t.field(0x2354), kK08);
    const auto aim = t.f.calls_to(kAtan2).at(0);
    // The angle runs from the first vector to the second: y is 5 - (-4) = 9 and x is -8 - 1 = -9.
    // The y difference comes first, as atan2 expects.
    EXPECT_EQ(aim.farg(1), 9.0);
    EXPECT_EQ(aim.farg(2), -9.0);
    EXPECT_EQ(t.field(0x2348), f32(std::atan2(9.0, -9.0)));
    const auto place = t.f.calls_to(kPlaceArrow).at(0);
    EXPECT_EQ(place.arg(3), kArrowItem);
    // The arrow is placed with the second vector before the first. Their x values, -8 and 1, tell
    // which pointer is which.
    EXPECT_EQ(t.single(place.arg(4)), -8.0f);
    EXPECT_EQ(t.single(place.arg(5)), 1.0f);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, loop);
    EXPECT_EQ(change.flags, 0x40010u);
    EXPECT_EQ(change.frame, kK08);
    EXPECT_EQ(change.rate, kK10);
    EXPECT_EQ(t.f.calls_to(kFirstFrame).size(), 1u);
    // The ground version sets the animation rate once in this run and the air version does not,
    // the one difference between the two checked here.
    EXPECT_EQ(t.f.calls_to(kSetRate).size(), anim == kStartAnim ? 1u : 0u);
    t.expect_hooks();
  }
}

TEST(PuvelCopiedBow, StartAnimationWithoutAnArrowEndsTheMove) {
  for (const auto& [anim, exit] : {std::pair{kStartAnim, kIdle}, std::pair{kAirStartAnim, kFall}}) {
    Bow t;
    t.kind(20);
    // Equal to the constant at kZero, so the air version takes the plain fall. Kind 20 keeps this
    // value at 0x284, where kind 6 has it at 0x270.
    t.attr(0x284, kK08);
    t.put(0x2200, 1);  // asked for, but the creation gives none
    t.put(0x22A4, kBowItem);
    t.run(anim);
    EXPECT_EQ(t.word(0x22A4), 0u);
    EXPECT_EQ(t.f.calls_to(exit).size(), 1u);
    // The missing arrow ends the move before any aiming, which would need an arrow to place.
    EXPECT_TRUE(t.f.calls_to(kAtan2).empty());
  }
}

TEST(PuvelCopiedBow, StartInterruptChargesAndReleases) {
  for (const auto& [iasa, end] : {std::pair{kStartIasa, 516u}, std::pair{kAirStartIasa, 519u}}) {
    SCOPED_TRACE(iasa);
    Bow t;
    t.kind(20);
    t.attr(0x27C, 30.0f);
    t.set_field(0x2340, kK08);
    t.set_field(0x2344, 29.0f);
    t.run(iasa);
    // While 0x2340 still equals the constant at kZero the draw has not begun, so the charge stands
    // still and the button being up does not release the shot.
    EXPECT_EQ(t.field(0x2344), 29.0f);  // not started
    t.set_field(0x2340, kK10);
    t.put(0x65C, 0x200);
    t.run(iasa);
    EXPECT_EQ(t.field(0x2344), 30.0f);  // capped
    EXPECT_TRUE(t.state_changes().empty());
    // With bit 0x200 gone from the held buttons and the draw begun, the next run goes to the
    // release state: 514 + 2 on the ground, 514 + 5 in the air.
    t.put(0x65C, 0);
    t.run(iasa);
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, end);
    EXPECT_EQ(change.flags, 0x40010u);
    EXPECT_EQ(change.lr, iasa + 0xC8);
    t.expect_hooks();
    EXPECT_TRUE(t.f.calls_to(kFirstFrame).empty());
  }
}

TEST(PuvelCopiedBow, LoopHoldsAndAims) {
  for (const u32 anim : {kLoopAnim, kAirLoopAnim}) {
    Bow t;
    t.plant(anim, {kAtan2, kPlaceArrow});
    t.put(0x22A0, kArrowItem);
    t.run(anim);
    EXPECT_EQ(t.field(0x234C), -15.0f);
    // The start animation writes the constant at kZero here, 0.0625; the loop does not.
    EXPECT_EQ(t.field(0x2354), 0.0f);
    EXPECT_EQ(t.f.calls_to(kPlaceArrow).at(0).arg(3), kArrowItem);
  }
  for (const auto& [iasa, end] : {std::pair{kLoopIasa, 403u}, std::pair{kAirLoopIasa, 406u}}) {
    Bow t;
    t.plant(iasa, {kChangeMotionState});
    t.kind(6);
    t.attr(0x268, 30.0f);
    t.put(0x65C, 0x200);
    t.run(iasa);
    // Nothing in this test sets the charge beforehand, yet one held run leaves it at the full 30:
    // the loop holds the limit itself and does not count up to it.
    EXPECT_EQ(t.field(0x2344), 30.0f);
    EXPECT_TRUE(t.state_changes().empty());
    t.put(0x65C, 0);
    t.run(iasa);
    EXPECT_EQ(t.state_changes().at(0).state, end);
    EXPECT_EQ(t.state_changes().at(0).flags, 0x40010u);
    t.expect_hooks();
  }
}

TEST(PuvelCopiedBow, StartAndLoopSwitches) {
  struct Case {
    u32 coll, step, answer, mark, state;
  };
  for (const Case c :
       {Case{kStartColl, kGroundStep, 0, kToAir, 517}, Case{kLoopColl, kGroundStep, 0, kToAir, 518},
        Case{kAirStartColl, kAirStep, 1, kToGround, 514}, Case{kAirLoopColl, kAirStep, 1, kToGround, 515}}) {
    SCOPED_TRACE(c.coll);
    Bow t;
    t.plant(c.coll, {c.step, c.mark, kChangeMotionState, kFirstFrame});
    t.kind(20);
    t.set_field(0x894, 6.5f);
    // An answer of 2 must not switch either way. The ground step switches on 0 and the air step on
    // 1, so this tells a test for 1 from a test for nonzero.
    t.answer(c.step, 2);
    t.run(c.coll);
    EXPECT_EQ(t.order().size(), 1u);
    t.answer(c.step, c.answer);
    t.run(c.coll);
    // The list skips the first run's single call. The ground or air mark comes before the state
    // change, and the first frame call after it.
    EXPECT_EQ(t.targets_since(1), (std::vector<u32>{c.step, c.mark, kChangeMotionState, kFirstFrame}));
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, c.state);
    EXPECT_EQ(change.flags, 0x0C4C5090u);
    // The frame in 0x894 goes into the new state, so the motion continues from where it was when
    // the ground changed.
    EXPECT_EQ(change.frame, 6.5);
    t.expect_hooks();
  }
}

TEST(PuvelCopiedBow, ReleaseShootsAndSwitches) {
  for (const auto& [coll, step, answer, state] :
       {std::tuple{kEndColl, kGroundStep, 0u, 519u}, std::tuple{kAirEndColl, kAirStep, 1u, 516u}}) {
    SCOPED_TRACE(coll);
    Bow t;
    t.kind(20);
    t.set_field(0x894, 6.5f);
    t.answer(step, answer);
    t.run(coll);
    EXPECT_EQ(t.order().front(), step);  // no shot request: the shot makes no call
    const auto change = t.state_changes().at(0);
    EXPECT_EQ(change.state, state);
    EXPECT_EQ(change.flags, 0x0C4C5090u);
    EXPECT_EQ(change.frame, 6.5);
    EXPECT_EQ(change.rate, kK10);
    EXPECT_EQ(change.blend, kK08);
    EXPECT_EQ(change.lr, coll + 0x80);
    EXPECT_EQ(t.f.calls_to(kFirstFrame).at(0).lr, coll + 0xA4);
    t.expect_hooks();
  }
}

TEST(PuvelCopiedBow, ReleaseEnds) {
  Bow t;
  t.plant(kEndAnim, {kFramesLeft, kIdle});
  t.put(0x22A0, kArrowItem);
  t.put(0x22A4, kBowItem);
  t.run(kEndAnim);
  EXPECT_EQ(t.word(0x22A4), 0u);
  // The ground ending drops the bow but leaves the arrow word alone. The arrow therefore still
  // stands when the air ending runs below, which empties both words.
  EXPECT_EQ(t.word(0x22A0), kArrowItem);
  EXPECT_EQ(t.f.calls_to(kIdle).size(), 1u);
  t.kind(6);
  // Not equal to the constant at kZero, so the air ending takes the special fall.
  t.attr(0x270, 2.0f);
  t.put(0x22A4, kBowItem);
  t.run(kAirEndAnim);
  EXPECT_EQ(t.word(0x22A0), 0u);
  EXPECT_EQ(t.word(0x22A4), 0u);
  EXPECT_EQ(t.f.calls_to(kSpecialFall).at(0).lr, 0x800FC354u);
}

TEST(PuvelCopiedBow, OneCallCallbacks) {
  Bow t;
  // Six wrappers, 0x20 bytes apart: the three ground states come first, then the three air states,
  // each passing on to a single shared physics routine.
  const std::vector<std::pair<u32, u32>> phys = {{0x800FC70C, kGroundPhys}, {0x800FC72C, kGroundPhys},
                                                 {0x800FC74C, kGroundPhys}, {0x800FC76C, kAirPhys},
                                                 {0x800FC78C, kAirPhys},    {0x800FC7AC, kAirPhys}};
  for (const auto& [fn, callee] : phys) {
    t.plant(fn, {callee});
    t.run(fn);
  }
  EXPECT_EQ(t.order(), (std::vector<u32>{kGroundPhys, kGroundPhys, kGroundPhys, kAirPhys, kAirPhys, kAirPhys}));
  t.run(kEndIasa);
  t.run(kAirEndIasa);
  EXPECT_TRUE(t.log.empty());
}

}  // namespace
}  // namespace korv::game::ft_puvel_copied_bow_smoke
