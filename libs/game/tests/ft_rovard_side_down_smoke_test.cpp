// Rovard's side and down specials on the port fixture: the dash's entries
// with their start effects, the detection by classifier and item kind, the
// follow-through's hit effect, the air dash's gravity, the wall stop and
// the landings; the kick's entries, hit slow-down, effect toggle, ends,
// wall rebound and the end states' collisions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighter_state_fixture.h"
#include "rt/access.h"

namespace korv::game::ft_rovard_side_down_smoke {
namespace {

using ft_state_test::kChangeMotionState;
using ft_state_test::kFighter;
using ft_state_test::kGObj;

// Runs Rovard's side and down specials one function at a time on a fixture that records calls,
// state changes and stores, and compares these with written-out values. A test first plants the
// callees of a function in the order of its call sites, sets answers by callee address and fills
// fields and attributes, then calls run. Recorded calls add up until clear_calls, so several
// counts cover more than one run. Fields, attributes and answers also carry over within a test,
// which makes the order of its steps part of the test.
constexpr char kSide[] = "vantor/ft/kinds/ftRovard/ftrovardspecials";
constexpr char kDown[] = "vantor/ft/kinds/ftRovard/ftrovardspeciallw";

constexpr u32 kAnimStep = 0x8006EBA4, kFramesLeft = 0x8006F238, kGetKind = 0x800872A4;
constexpr u32 kEffect = 0x8005FDDC, kDestroyAll = 0x8005B880, kToAir = 0x8007D5D4, kToGround = 0x8007D7FC;
constexpr u32 kNoJumps = 0x8007D60C, kSpecialFall = 0x80096900, kSpecialLanding = 0x800D5CB0;
constexpr u32 kFallEnter = 0x800CC730, kWait = 0x8008A2BC, kItemKind = 0x8026B300;
constexpr u32 kGroundLost = 0x80082708, kGroundLostEdge = 0x800827A0, kLanded = 0x80081D0C;
constexpr u32 kAnimMotion = 0x80085134, kGroundColl = 0x80084104, kClampDrift = 0x8007D468;

constexpr u32 kRemoveGfx = 0x800E3278, kSEnter = 0x800E32B0, kAirSEnter = 0x800E33E0, kDetect = 0x800E350C;
constexpr u32 kSStartAnim = 0x800E384C, kSAnim = 0x800E3888, kAirSStartAnim = 0x800E3964, kAirSAnim = 0x800E39F0;
// The four callbacks lie four bytes apart, so each has room for one instruction only, the return;
// the dash takes no input in these states.
constexpr u32 kSIasa[] = {0x800E3B0C, 0x800E3B10, 0x800E3B14, 0x800E3B18};
constexpr u32 kSStartPhys = 0x800E3B1C, kSPhys = 0x800E3B3C, kAirSStartPhys = 0x800E3B5C, kAirSPhys = 0x800E3BD0;
constexpr u32 kSStartColl = 0x800E3C38, kSColl = 0x800E3D44, kAirSStartColl = 0x800E3DE4, kAirSColl = 0x800E3E40;

constexpr u32 kToggle = 0x800E3EAC, kOnHit = 0x800E400C, kLwEnter = 0x800E4040, kAirLwEnter = 0x800E40D8;
constexpr u32 kLwAnim = 0x800E415C, kLwEndAnim = 0x800E4268, kLwEndAirAnim = 0x800E42A4, kAirLwAnim = 0x800E42E0;
constexpr u32 kAirLwEndAnim = 0x800E4354, kAirLwEndAirAnim = 0x800E4390, kThrow1Anim = 0x800E43CC;
constexpr u32 kLwPhys = 0x800E4408, kLwEndPhys = 0x800E449C, kLwEndAirPhys = 0x800E455C, kAirLwPhys = 0x800E45E4;
constexpr u32 kAirLwEndPhys = 0x800E4618, kAirLwEndAirPhys = 0x800E4678, kThrow1Phys = 0x800E4698;
constexpr u32 kLwColl = 0x800E46B8, kLwEndColl = 0x800E47B0, kLwEndAirColl = 0x800E4838, kAirLwColl = 0x800E48BC;
constexpr u32 kAirLwEndColl = 0x800E493C, kAirLwEndAirColl = 0x800E495C;
constexpr u32 kBone = 0x8007500C, kAsyncEffect = 0x800676F0, kRemoveAll = 0x8007DB24, kRotZ = 0x80075CB4;
constexpr u32 kTiltToFloor = 0x8007E5AC, kGroundedPhys = 0x80085088, kAirFall = 0x80084EEC;
constexpr u32 kGroundDecel = 0x8007C930, kGroundMove = 0x8007CB74, kFriction = 0x80084F3C, kFallOrWait = 0x8007D92C;

constexpr u32 kAttrs = 0x80640000, kParts = 0x80641000, kTouched = 0x80642000;

// Registers both units and hangs the attributes, parts and touched-object tables on the fighter,
// so a test can plant calls and set values at once. Attributes that a test doesn't set are
// expected to read as zero.
struct RovardSideDown : ft_state_test::FighterStateFixture {
  RovardSideDown() {
    f.register_unit(kSide);
    f.register_unit(kDown);
    f.set_u32(kFighter + 0x2D4, kAttrs);
    f.set_u32(kFighter + 0x5E8, kParts);
    // Entries are 16 bytes apart and each holds its own index, so 0x80650000 + 34 in a call means
    // that part 34 was used.
    for (u32 e = 0; e < 40; ++e) f.set_u32(kParts + 16 * e, 0x80650000 + e);
    f.set_u32(kFighter + 0x20AC, kTouched);
  }
};

TEST_F(RovardSideDown, DashEntriesSpawnTheKindsStartEffect) {
  // The effect spawner appears twice because each kind has its own call site, though a run reaches
  // at most one of them.
  for (const u32 fn : {kSEnter, kAirSEnter})
    plant(fn, {kToGround, kChangeMotionState, kAnimStep, kGetKind, kEffect, kEffect, kNoJumps});
  for (const auto& [kind, effect, joint] : std::vector<std::tuple<u32, u32, u32>>{{2, 1169, 34}, {25, 1293, 25}}) {
    f.clear_calls();
    answer(kGetKind, kind);
    // The word at 0x222C marks the start effect as present. Left at 1 from the previous kind, it
    // would keep the next entry from spawning.
    f.set_u32(kFighter + 0x222C, 0);
    run(kSEnter);
    const auto spawn = f.calls_to(kEffect).at(0);
    EXPECT_EQ(spawn.arg(3), effect);
    EXPECT_EQ(spawn.arg(5), 0x80650000 + joint);
    EXPECT_EQ(word(0x222C), 1u);
  }
  EXPECT_EQ(word(0x21DC), 0x800E28C8u);
  // The entry stores the address of the detection as a callback, so a hit reaches it through this
  // field and not through a call from the dash's own functions.
  EXPECT_EQ(word(0x21F4), 0x800E350Cu);
  answer(kGetKind, 7);
  f.set_u32(kFighter + 0x222C, 0);
  run(kAirSEnter);
  // Kind 7 has no start effect, so the word stays 0 and a later removal has nothing to take away.
  EXPECT_EQ(word(0x222C), 0u);
  EXPECT_EQ(state_changes().back().state, 351u);
  // The calls recorded since the last clear include a ground entry as well, so a count of 1 also
  // shows that only the air entry gives up the jumps.
  EXPECT_EQ(f.calls_to(kNoJumps).size(), 1u);
  plant(kRemoveGfx, {kDestroyAll});
  f.set_u32(kFighter + 0x2230, 1);
  run(kRemoveGfx);
  // Only the stores of the last run are listed, and their order counts: 0x2230 is cleared before
  // 0x222C.
  EXPECT_EQ(fighter_stores(), (std::vector<std::string>{"80612230: 00000000", "8061222C: 00000000"}));
}

TEST_F(RovardSideDown, DetectionCountsFightersAndAFewItemKinds) {
  // The item kind is asked for again at each comparison, hence six planted sites for the same
  // callee.
  plant(kDetect, {kItemKind, kItemKind, kItemKind, kItemKind, kItemKind, kItemKind, kToGround, kChangeMotionState,
                  kChangeMotionState});
  f.set_u32(kFighter + 0x2200, 1);
  f.set_f32(kAttrs + 0x14, 0.5f);
  struct Case {
    u16 classifier;
    u32 item_kind;
    bool counts;
  };
  // The kinds that count lie below 6, from 43 to below 47, and around 160 and 233; 6, 47, 207 and
  // 234 are the first values past each stretch. Classifier 4 counts without a look at the item
  // kind and 5 doesn't count.
  for (const Case& c : std::vector<Case>{{4, 0, true},
                                         {5, 0, false},
                                         {6, 5, true},
                                         {6, 6, false},
                                         {6, 43, true},
                                         {6, 47, false},
                                         {6, 160, true},
                                         {6, 207, false},
                                         {6, 233, true},
                                         {6, 234, false}}) {
    // Packs both values into one number for the failure message: classifier 6 with kind 43 reads
    // 6043.
    SCOPED_TRACE(c.classifier * 1000 + c.item_kind);
    f.clear_calls();
    f.set_u16(kTouched, c.classifier);
    answer(kItemKind, c.item_kind);
    // A detection changes the state and halves the speed, so both are set again for each case; 8.0
    // * 0.5 = 4.0 is then the sign of a single slow-down.
    f.set_u32(kFighter + 0x10, 349);
    set_field(0xEC, 8.0f);
    run(kDetect);
    EXPECT_EQ(state_changes().size(), c.counts ? 1u : 0u);
    if (c.counts) {
      EXPECT_EQ(field(0xEC), 4.0f);
    }
  }
  f.clear_calls();
  f.set_u16(kTouched, 4);
  f.set_u32(kFighter + 0x10, 351);
  run(kDetect);
  EXPECT_EQ(state_changes().at(0).state, 352u);
  EXPECT_EQ(state_changes()[0].flags, 0x0C4C5082u);
  // The classifier still counts, so the closed window alone has to stop the function, and it does
  // so before any call.
  f.set_u32(kFighter + 0x2200, 0);
  f.clear_calls();
  run(kDetect);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(RovardSideDown, DashAnimationsPhysicsAndCollisions) {
  plant(kSStartAnim, {kFramesLeft, kWait});
  plant(kSAnim, {kGetKind, kEffect, kEffect, kFramesLeft, kWait});
  plant(kAirSStartAnim, {kFramesLeft, kNoJumps, kFallEnter, kSpecialFall});
  plant(kAirSAnim, {kGetKind, kEffect, kEffect, kFramesLeft, kNoJumps, kFallEnter, kSpecialFall});
  for (const u32 fn : {kSStartPhys, kSPhys}) plant(fn, {0x80084FA8});
  for (const u32 fn : {kAirSStartPhys, kAirSPhys}) plant(fn, {kAnimMotion});
  plant(kSStartColl,
        {kGroundColl, kGroundLost, kDestroyAll, kNoJumps, kFallEnter, kClampDrift, kSpecialFall, kDestroyAll, kWait});
  plant(kSColl, {kGroundLost, kDestroyAll, kNoJumps, kFallEnter, kClampDrift, kSpecialFall});
  for (const u32 fn : {kAirSStartColl, kAirSColl}) plant(fn, {kLanded, kDestroyAll, kSpecialLanding});
  for (const u32 fn : kSIasa) run(fn);
  // The kind selects the site as well as the effect: 25 gives 1294 on the ground and 1295 in the
  // air, the latter from the second planted site.
  answer(kGetKind, 25);
  run(kSAnim);
  EXPECT_EQ(f.calls_to(kEffect).at(0).arg(3), 1294u);
  // The effect gets the address of the facing and not its value, so it must point into the
  // fighter.
  EXPECT_EQ(f.calls_to(kEffect)[0].arg(6), kFighter + 0x2C);
  EXPECT_EQ(word(0x2230), 1u);
  EXPECT_EQ(f.calls_to(kWait).size(), 1u);
  // The ground run has marked its hit effect as shown. Clearing the mark lets the air run spawn
  // its own.
  f.set_u32(kFighter + 0x2230, 0);
  f.set_f32(kAttrs + 0x3C, 6.0f);
  run(kAirSAnim);
  EXPECT_EQ(f.calls_to(kEffect).at(1).arg(3), 1295u);
  EXPECT_EQ(f.calls_to(kSpecialFall).at(0).farg(2), 6.0);
  // This function reads the lag at 0x38, which is still unset here, while the special fall just
  // before took 6.0 from 0x3C.
  run(kAirSStartAnim);  // lag 0.0: the plain fall
  EXPECT_EQ(f.calls_to(kFallEnter).size(), 1u);
  run(kSStartAnim);
  run(kSStartPhys);
  run(kSPhys);
  f.set_f32(kAttrs + 0x18, 1.0f);
  f.set_f32(kAttrs + 0x1C, 1.5f);
  f.set_f32(kFighter + 0x2340, -1.0f);
  run(kAirSStartPhys);  // no gravity before the script's word
  EXPECT_EQ(field(0x2340), -1.0f);
  run(kAirSPhys);
  // Gravity would take -1.0 to -2.0, but the limit of 1.5 stops it at -1.5. The same value goes to
  // 0x84, replacing the animation's speed.
  EXPECT_EQ(field(0x2340), -1.5f);
  EXPECT_EQ(field(0x84), -1.5f);
  run(kSStartColl);  // on its floor
  EXPECT_EQ(f.calls_to(kGroundColl).size(), 1u);
  // With this word set the collision asks whether the floor is lost, and an answer of 1 means
  // still on it, so the wall bit gets its turn.
  f.set_u32(kFighter + 0x2208, 1);
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x824, 0x01);
  answer(kGroundLost, 1);
  run(kSStartColl);  // a wall ahead
  EXPECT_EQ(f.calls_to(kDestroyAll).size(), 1u);
  // The count adds up the ends of both ground animations and this wall stop.
  EXPECT_EQ(f.calls_to(kWait).size(), 3u);
  answer(kGroundLost, 0);
  // Not read by the next run, which takes its lag from 0x3C; the air start's landing at the end of
  // this part needs it.
  f.set_f32(kAttrs + 0x38, 3.0f);
  run(kSColl);  // off the floor, lag 6.0
  EXPECT_EQ(f.calls_to(kClampDrift).size(), 1u);
  answer(kLanded, 1);
  set_field(0x80, 2.5f);
  run(kAirSColl);
  // The landing carries the air speed at 0x80 over to the ground speed at 0xEC.
  EXPECT_EQ(field(0xEC), 2.5f);
  EXPECT_EQ(f.calls_to(kSpecialLanding).back().farg(1), 6.0);
  run(kAirSStartColl);
  EXPECT_EQ(f.calls_to(kSpecialLanding).back().farg(1), 3.0);
  // Only an answer of exactly 1 is a landing.
  for (const u32 landed : {0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(landed);
    f.clear_calls();
    answer(kLanded, landed);
    // 9.0 is a marker: a landing would replace it with the 2.5 left in 0x80.
    set_field(0xEC, 9.0f);
    run(kAirSColl);
    run(kAirSStartColl);
    EXPECT_EQ(f.calls_to(kLanded).size(), 2u);
    EXPECT_TRUE(f.calls_to(kDestroyAll).empty());
    EXPECT_TRUE(f.calls_to(kSpecialLanding).empty());
    EXPECT_EQ(field(0xEC), 9.0f);
  }
}

TEST_F(RovardSideDown, KickEntriesHitsAndToggle) {
  for (const u32 fn : {kLwEnter, kAirLwEnter}) plant(fn, {kChangeMotionState, kAnimStep});
  plant(kToggle, {kRemoveAll, kBone, kBone, kGetKind, kAsyncEffect});
  // A nonzero word shows that the entry clears all four bytes and not just the request byte.
  f.set_u32(kFighter + 0x2210, 0x12345678);
  run(kLwEnter);
  // The entry starts the hit counter at 0 and the multiplier at 1.0 (3F800000), and installs the
  // hit callback 800E400C. The counter is stored as a halfword, as its four digits show.
  EXPECT_EQ(fighter_stores(),
            (std::vector<std::string>{"80612208: 00000000", "80612204: 00000000", "80612200: 00000000",
                                      "80612210: 00000000", "80612340: 0000", "80612344: 3F800000",
                                      "806121C0: 800E400C", "806121D4: 8005BA40", "806121D8: 8005BAC4"}));
  run(kAirLwEnter);
  EXPECT_EQ(state_changes().at(1).state, 359u);
  f.set_u32(kAttrs + 0x78, 1);
  f.set_f32(kAttrs + 0x74, 0.5f);
  // With limit 1 the hits at counts 0 and 1 are taken and the third, at count 2, is ignored. Two
  // slow-downs give 1.0 * 0.5 * 0.5 = 0.25.
  for (int i = 0; i < 3; ++i) run(kOnHit);
  EXPECT_EQ(rt::read16(f.cpu(), kFighter + 0x2340), 2u);
  EXPECT_EQ(field(0x2344), 0.25f);
  // The toggle: the effect's value, the kind's effect on the kick's part.
  f.set_f32(0x804D9220, 7.0f);
  answer(kBone, 3);
  answer(kGetKind, 25);
  f.set_u32(kFighter + 0x10, 357);
  f.set_u8(kFighter + 0x2210, 0x40);
  run(kToggle);
  // Part 3 comes from the answer planted for kBone and is passed on both as a number and as the
  // table entry 0x80650003.
  const auto spawn = f.calls_to(kAsyncEffect).at(0);
  EXPECT_EQ(spawn.arg(4), kFighter + 0x60C);
  EXPECT_EQ(spawn.arg(5), 3u);
  EXPECT_EQ(spawn.arg(6), 0x50Cu);
  EXPECT_EQ(spawn.arg(7), 0x80650003u);
  EXPECT_EQ(single(spawn.arg(8)), 7.0f);
  EXPECT_EQ(f.calls_to(kBone).at(0).arg(4), 14u);
  EXPECT_EQ(byte(0x2219), 0x80);
  // The request is raised again while the flag is set, so this run takes the removal branch and
  // spawns nothing.
  f.set_u8(kFighter + 0x2210, 0x40);
  run(kToggle);
  EXPECT_EQ(f.calls_to(kRemoveAll).size(), 1u);
  f.set_f32(0x804D9224, 2.0f);
  f.set_f32(kAttrs + 0x70, 1.5f);
  f.set_u32(kFighter + 0x10, 359);
  f.set_u8(kFighter + 0x2210, 0x40);
  f.set_u8(kFighter + 0x2219, 0);  // as the removal would have left it
  answer(kGetKind, 4);
  run(kToggle);  // no effect for another kind, the flag still set
  // In state 359 the toggle asks for part 9, where state 357 asked for part 14.
  EXPECT_EQ(f.calls_to(kBone).at(1).arg(4), 9u);
  EXPECT_EQ(f.calls_to(kAsyncEffect).size(), 1u);
  EXPECT_EQ(byte(0x2219), 0x80);
}

TEST_F(RovardSideDown, KickStatesAnimationsPhysicsAndCollisions) {
  plant(kLwAnim, {kFramesLeft, kToAir, kChangeMotionState, kToGround, kChangeMotionState});
  for (const u32 fn : {kLwEndAnim, kLwEndAirAnim}) plant(fn, {kFramesLeft, kFallOrWait});
  plant(kAirLwAnim, {kFramesLeft, kToAir, kChangeMotionState});
  plant(kAirLwEndAnim, {kFramesLeft, kWait});
  for (const u32 fn : {kAirLwEndAirAnim, kThrow1Anim}) plant(fn, {kFramesLeft, kFallEnter});
  // The toggle is called from the kick's physics and is itself code under test, so its own removal
  // call is planted on the next line.
  plant(kLwPhys, {kTiltToFloor, kGroundedPhys, kRotZ, kAnimMotion, kToggle}, {kToggle});
  plant_sites(kToggle, {kRemoveAll});
  plant(kLwEndPhys, {kRotZ, kAirFall, kTiltToFloor, kGroundDecel, kGroundMove, kFriction});
  plant(kLwEndAirPhys, {kRotZ, kAirFall, kAnimMotion, kTiltToFloor, kGroundedPhys});
  plant(kAirLwPhys, {kAnimMotion, kToggle}, {kToggle});
  plant(kAirLwEndPhys, {kGroundDecel, kGroundMove, kFriction});
  plant(kAirLwEndAirPhys, {kAirFall});
  plant(kThrow1Phys, {kAnimMotion});
  plant(kLwColl, {kLanded, kToGround, kGroundLost, kToAir, kToAir, kChangeMotionState});
  for (const u32 fn : {kLwEndColl, kLwEndAirColl})
    plant(fn, {kLanded, kToGround, kGroundLostEdge, kGroundLost, kToAir});
  for (const u32 fn : {kAirLwColl, kAirLwEndAirColl}) plant(fn, {kLanded, kToGround, kChangeMotionState});
  plant(kAirLwEndColl, {kGroundColl});
  f.set_f32(kAttrs + 0x7C, 0.5f);
  f.set_f32(kAttrs + 0x80, 0.25f);
  run(kLwAnim);
  EXPECT_EQ(state_changes().at(0).state, 358u);
  EXPECT_EQ(state_changes()[0].rate, 0.5);
  for (const u32 fn : {kLwEndAnim, kLwEndAirAnim, kAirLwAnim, kAirLwEndAnim, kAirLwEndAirAnim, kThrow1Anim}) run(fn);
  // Unset answers leave no frames remaining, so each animation ends at once; the two ground-kick
  // endings both go through this callee.
  EXPECT_EQ(f.calls_to(kFallOrWait).size(), 2u);
  EXPECT_EQ(state_changes().at(1).state, 361u);
  f.set_f32(kFighter + 0x2344, 0.5f);
  set_field(0x80, 4.0f);
  set_field(0x84, 2.0f);
  run(kLwPhys);
  // The multiplier of 0.5 scales both speeds, 4.0 to 2.0 and 2.0 to 1.0.
  EXPECT_EQ(field(0x80), 2.0f);
  EXPECT_EQ(field(0x84), 1.0f);
  // This word moves the ground ending on to its deceleration, whose strength is the factor 2.0
  // times the friction 0.25, hence 0.5 below.
  f.set_u32(kFighter + 0x2208, 1);
  f.set_f32(kAttrs + 0x84, 2.0f);
  set_field(0x128, 0.25f);
  run(kLwEndPhys);
  EXPECT_EQ(f.calls_to(kGroundDecel).at(0).farg(1), 0.5);
  for (const u32 fn : {kLwEndAirPhys, kAirLwPhys, kAirLwEndPhys, kAirLwEndAirPhys, kThrow1Phys}) run(fn);
  // The wall ahead rebounds the ground kick into the air.
  f.set_u32(kFighter + 0x2200, 1);
  f.set_u32(kFighter + 0x824, 0x20);
  answer(kGroundLost, 1);
  f.clear_calls();
  run(kLwColl);
  EXPECT_EQ(state_changes().at(0).state, 363u);
  EXPECT_EQ(f.calls_to(kToAir).size(), 1u);
  // The function has two sites that call kToAir. Index 4, counting from 0, is the second one, so
  // the return address proves that the rebound was taken and not the loss of the floor.
  EXPECT_EQ(f.calls_to(kToAir)[0].lr, site(kLwColl, 4));
  // Set, this word makes the ending use the edge check, which is planted beside the plain one; the
  // count of 1 shows which was asked.
  f.set_u32(kFighter + 0x2204, 1);
  answer(kGroundLostEdge, 0);
  run(kLwEndColl);
  EXPECT_EQ(f.calls_to(kGroundLostEdge).size(), 1u);
  run(kLwEndAirColl);
  run(kAirLwEndColl);
  answer(kLanded, 1);
  run(kAirLwColl);
  run(kAirLwEndAirColl);
  EXPECT_EQ(state_changes().back().state, 360u);
  // The landing ends play at the rate from the attribute at 0x80, where the first ground ending
  // used the 0.5 from 0x7C.
  EXPECT_EQ(state_changes().back().rate, 0.25);
  // The kick lands on any nonzero answer.
  for (const u32 landed : {2u, 0x80000000u}) {
    SCOPED_TRACE(landed);
    f.clear_calls();
    answer(kLanded, landed);
    run(kAirLwColl);
    run(kAirLwEndAirColl);
    EXPECT_EQ(f.calls_to(kToGround).size(), 2u);
    ASSERT_EQ(state_changes().size(), 2u);
    for (const auto& change : state_changes()) EXPECT_EQ(change.state, 360u);
  }
}

}  // namespace
}  // namespace korv::game::ft_rovard_side_down_smoke
