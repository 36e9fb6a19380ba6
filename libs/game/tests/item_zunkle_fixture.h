#pragma once
// The walking shell enemy on the port fixture: its unit registered, every
// callee outside it a stand-in (the shells it leaves among them), the item,
// its joint and its two attribute blocks filled with unusual values.
#include <gtest/gtest.h>

#include "item_kind_stand_in_fixture.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_zunkle_fixture {

// The item is accessed up to offset 0xE14, so the blocks are spaced widely enough that a write to
// one cannot land in another.
inline constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
inline constexpr u32 kMoves = 0x80631000, kCommon = 0x80640000, kRoot = 0x80660000, kShellGObj = 0x80670000;
inline constexpr u32 kShellItem = 0x80680000;

inline constexpr u32 kQuake = 0x80030E44, kSetFacingDir = 0x800436D8, kFloorColl = 0x800471F8;
inline constexpr u32 kRumble = 0x80086D40, kEnterState = 0x80268E5C, kDestroy = 0x8026A8EC;
inline constexpr u32 kPlaySound = 0x8026AE84, kForget = 0x8026B894, kGroundNoCopy = 0x8026D5CC;
inline constexpr u32 kGroundStep = 0x8026D62C, kGroundStepLeave = 0x8026D82C, kWalkStep = 0x8026D8A4;
inline constexpr u32 kAirBits = 0x8026DAA8, kAirStepBits = 0x8026DB40, kAirStepCb = 0x8026E414;
inline constexpr u32 kGravity = 0x80272860, kAnimRuns = 0x80272C6C, kVanishEffect = 0x8027327C;
inline constexpr u32 kPose = 0x80274740, kNoStomp = 0x80274C88, kStompable = 0x80274CAC, kFlagTest = 0x802750E8;
// Names made of k and four hex digits carry the low half of the address: k5270 is 0x80275270.
inline constexpr u32 k5270 = 0x80275270, k542C = 0x8027542C, k5474 = 0x80275474, k56D0 = 0x802756D0;
inline constexpr u32 k56E0 = 0x802756E0, kSetBox = 0x80275D5C, kGrounded = 0x802762B0, kAirborne = 0x802762BC;
inline constexpr u32 kWall = 0x80276308, kCreate = 0x8027B5B0, kEnemyInit = 0x8027B730, kKnock = 0x8027B798;
inline constexpr u32 kOrientStep = 0x8027C0A8, kOrient = 0x8027C56C, kClose = 0x8027C794, kFollowFloor = 0x8027C8D0;
inline constexpr u32 kWaitRelease = 0x8027CAD8, kThrowSteps = 0x8027CB3C, kReleaseSteps = 0x8027CBA4;
inline constexpr u32 kHitDamage = 0x8027CBFC, kReleaseSlot = 0x8027CE44, kViolet = 0x802E0100, kRed = 0x802E0488;
inline constexpr u32 kAnimAll = 0x80370928, kDirty = 0x803732E8, kAssert = 0x80388220;

inline constexpr u32 kServices[] = {kQuake,
                                    kSetFacingDir,
                                    kFloorColl,
                                    kRumble,
                                    kEnterState,
                                    kDestroy,
                                    kPlaySound,
                                    kForget,
                                    kGroundNoCopy,
                                    kGroundStep,
                                    kGroundStepLeave,
                                    kWalkStep,
                                    kAirBits,
                                    kAirStepBits,
                                    kAirStepCb,
                                    kGravity,
                                    kAnimRuns,
                                    kVanishEffect,
                                    kPose,
                                    kNoStomp,
                                    kStompable,
                                    kFlagTest,
                                    k5270,
                                    k542C,
                                    k5474,
                                    k56D0,
                                    k56E0,
                                    kSetBox,
                                    kGrounded,
                                    kAirborne,
                                    kWall,
                                    kCreate,
                                    kEnemyInit,
                                    kKnock,
                                    kOrientStep,
                                    kOrient,
                                    kClose,
                                    kFollowFloor,
                                    kWaitRelease,
                                    kThrowSteps,
                                    kReleaseSteps,
                                    kHitDamage,
                                    kReleaseSlot,
                                    kViolet,
                                    kRed,
                                    kAnimAll,
                                    kDirty,
                                    kAssert};

// The unit's own functions.
inline constexpr u32 kSpawnSetup = 0x802DC69C, kDamage = 0x802DC774, kStompHook = 0x802DC83C;
// These addresses stay out of kServices so that calls between them execute real code. A test that
// wants to stop at one of them replaces it with stand_in.
inline constexpr u32 kWaitEntry = 0x802DC8B8, kWalkEntry = 0x802DC990, kFallEntry = 0x802DCB9C;
inline constexpr u32 kHurtEntry = 0x802DCCCC, kKnockEntry = 0x802DCE00, kHurtLanding = 0x802DCEC4;
inline constexpr u32 kDefeatEntry = 0x802DCFBC, kTurnRestart = 0x802DD290, kTurn = 0x802DD2DC;
inline constexpr u32 kHooked = 0x802DD4A8, kTaken = 0x802DD4F4, kReleased = 0x802DD59C, kThrown = 0x802DD67C;
inline constexpr u32 kVanish = 0x802DD78C, kEvtUnk = 0x802DD7D0, kCreateZunkle = 0x802DD7F0;
inline constexpr u32 kProbe = 0x802DDA84;

// The highest damage total that still only hurts; 11 defeats.
inline constexpr u32 kLimit = 10;
// The walk speed is the facing times kSpeed, and 20.0 / 1.5 cut to 13 gives the walk's step count.
// A release multiplies the sideways speed by kFallFactor.
inline constexpr f32 kSpeed = 1.5f, kFallFactor = 0.75f, kDistance = 20.0f;
// 0.09375 is 3/32 and exact in binary, so tests can compare results such as 1.0 - 0.09375 =
// 0.90625 for equality.
inline constexpr f32 kGravityValue = 0.09375f, kFallLimit = 2.5f;

// Derived tests start from a grounded-by-default world of zero answers and override what a case
// needs.
struct ZunkleFixture : item_kind_stand_ins::StandInFixture {
  ZunkleFixture() : StandInFixture(kGObj, kItem) {
    f.register_unit("vantor/it/kinds/itzunkle");
    // Zero has a meaning for several callees: the animation has ended, the knock-back does not
    // lift the enemy, no shell was created. Tests that need the opposite set their own answer
    // afterwards.
    for (const u32 s : kServices) answer(s, 0);
    // The change clears the state hooks as the real one does.
    effect(kEnterState, state_change_stand_ins::change_item_state);
    // The object points to its joint at 0x28 and its item at 0x2C. The shell object needs just the
    // item pointer, through which the slot is handed over.
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kShellGObj + 0x2C, kShellItem);
    f.set_u32(kItem + 0x04, kGObj);
    // Attributes are reached through three pointers: item 0xC4 to the kind data, its word 4 to
    // kAttrs, and the first word of kAttrs to kMoves. The limit and speed sit in kMoves, the fall
    // factor and distance in kAttrs itself.
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kAttrs, kMoves);
    f.set_u32(kMoves, kLimit);
    f.set_f32(kMoves + 4, kSpeed);
    f.set_f32(kAttrs + 4, kFallFactor);
    f.set_f32(kAttrs + 8, kDistance);
    f.set_u32(kItem + 0xCC, kCommon);
    f.set_f32(kCommon + 0x10, kGravityValue);
    f.set_f32(kCommon + 0x14, kFallLimit);
    // A facing of 0 would make the walk speed 0, so the enemy starts facing 1.
    f.set_f32(kItem + 0x2C, 1.0f);
  }
  // The hooked state change: the state, then the stompable mark and the hook.
  void expect_hooked(const std::vector<u32>& tail, u32 state, u32 flags) {
    // Guards the size() - 2 index below, which would wrap on a shorter list. A failure leaves this
    // helper but not the calling test.
    ASSERT_GE(tail.size(), 2u);
    EXPECT_EQ(tail[tail.size() - 2], kEnterState);
    EXPECT_EQ(tail.back(), kStompable);
    // Takes the latest state change, matching the end of the call list checked above.
    const auto enter = f.calls_to(kEnterState).back();
    EXPECT_EQ(enter.arg(3), kGObj);
    EXPECT_EQ(enter.arg(4), state);
    EXPECT_EQ(enter.arg(5), flags);
    // The hook is still present after a change that clears it, which proves it was stored
    // afterwards.
    EXPECT_EQ(word(0xD30), kStompHook);
  }
};

}  // namespace korv::game::item_zunkle_fixture
