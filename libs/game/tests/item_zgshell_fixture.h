/*
 * Builds a small piece of the console's memory in which single shell functions can run by address.
 * Fixed addresses stand for the game object, item, attribute blocks and joints, and the
 * constructor links them with the pointers the code follows. Outside functions get prepared
 * answers, while the unit's own functions run for real unless a test replaces them. A test derives
 * from the fixture, sets the item fields it needs, runs one function and compares the recorded
 * calls and stored fields with values computed through attr().
 */
#pragma once
// The walking enemy's shell on the port fixture: its unit registered, every
// callee outside it a stand-in, the item, its joints and attribute blocks
// filled with unusual values.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

#include "item_kind_stand_in_fixture.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_zgshell_fixture {

// The blocks lie far enough apart that a field offset stays inside its own block; the item's
// highest offsets used by the event tests are around 0xE1C, while the next block starts 0x10000
// later.
inline constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
inline constexpr u32 kCommon = 0x80640000, kCommonData = 0x80650000, kRoot = 0x80660000, kChild = 0x80661000;
inline constexpr u32 kMotionJoint = 0x80662000, kJointTable = 0x80663000, kEnemyGObj = 0x80670000;
inline constexpr u32 kEnemyItem = 0x80680000;

// Callees outside the unit.
inline constexpr u32 kLbWorldPos = 0x8000B1CC, kQuake = 0x80030E44, kSetFacingDir = 0x800436D8;
inline constexpr u32 kEfAsyncSpawn = 0x800676F0, kGenRelease = 0x801CACB8, kEnterState = 0x80268E5C;
inline constexpr u32 kPlaySound = 0x8026AE84, kB390 = 0x8026B390, kB3A8 = 0x8026B3A8, kForget = 0x8026B894;
inline constexpr u32 kGroundStep = 0x8026D62C, kAirStepBits = 0x8026DB40, kAirStepLand = 0x8026E32C;
inline constexpr u32 kAirStepCb = 0x8026E414, kSlopeStep = 0x8026E8C4, kSetHurt = 0x80271534, kSaveHurt = 0x80271590;
inline constexpr u32 kOwnerAttacker = 0x8027236C, kOwnerStomper = 0x802723FC, k25D4 = 0x802725D4;
inline constexpr u32 kGravity = 0x80272860, kClearJointFlag = 0x80272940, kFaceVel = 0x80272980;
inline constexpr u32 kAnimRuns = 0x80272C6C, kBounceVictim = 0x80272DB0, kReflect = 0x80273030;
inline constexpr u32 kBounceShield = 0x80273078, k429C = 0x8027429C, kNoStomp = 0x80274C88, kStompable = 0x80274CAC;
// Names made of k and four hex digits are just the end of the address, so k5158 is 0x80275158.
inline constexpr u32 k5158 = 0x80275158, k5210 = 0x80275210, k5414 = 0x80275414, k5444 = 0x80275444;
inline constexpr u32 k5474 = 0x80275474, k54D4 = 0x802754D4, k56D0 = 0x802756D0, k56E0 = 0x802756E0;
inline constexpr u32 kCapsuleOff = 0x8027570C, kCapsuleOn = 0x8027572C, kSetBox = 0x80275D5C;
inline constexpr u32 kGrounded = 0x802762B0, kAirborne = 0x802762BC, k6CB8 = 0x80276CB8, kSlopeTest = 0x80277040;
inline constexpr u32 kWallBounce = 0x8027770C, kCreate = 0x8027B5B0, kEnemyInit = 0x8027B730, kOrient = 0x8027C56C;
// kNewEnemy and kSettle lie close below the unit's own functions but count as outside callees
// here, so the address alone does not tell which group a function belongs to.
inline constexpr u32 kClose = 0x8027C794, kNewEnemy = 0x802DD7F0, kSettle = 0x802DDA84, kOSReport = 0x803456A8;
inline constexpr u32 kDirty = 0x803732E8, kRandf = 0x80380528, kRandi = 0x80380580, kAssert = 0x80388220;

// The constructor walks this list to give each callee its default answer. A new outside address
// must be added here as well as above, or it gets none.
inline constexpr u32 kServices[] = {
    kLbWorldPos,   kQuake,         kSetFacingDir, kEfAsyncSpawn, kGenRelease,  kEnterState,     kPlaySound,  kB390,
    kB3A8,         kForget,        kGroundStep,   kAirStepBits,  kAirStepLand, kAirStepCb,      kSlopeStep,  kSetHurt,
    kSaveHurt,     kOwnerAttacker, kOwnerStomper, k25D4,         kGravity,     kClearJointFlag, kFaceVel,    kAnimRuns,
    kBounceVictim, kReflect,       kBounceShield, k429C,         kNoStomp,     kStompable,      k5158,       k5210,
    k5414,         k5444,          k5474,         k54D4,         k56D0,        k56E0,           kCapsuleOff, kCapsuleOn,
    kSetBox,       kGrounded,      kAirborne,     k6CB8,         kSlopeTest,   kWallBounce,     kCreate,     kEnemyInit,
    kOrient,       kClose,         kNewEnemy,     kSettle,       kOSReport,    kDirty,          kRandf,      kRandi,
    kAssert};

// The unit's own functions that tests replace by stand-ins to see a caller's calls.
inline constexpr u32 kEffectTimer = 0x802DDB38, kPauseTimer = 0x802DDBE8, kLanding = 0x802DDC8C;
// These are not in kServices, so they run their real code until a test replaces them. That suits a
// test of a whole path, but a test of one caller has to replace the ones it reaches.
inline constexpr u32 kDamageReaction = 0x802DDD38, kStompReaction = 0x802DDEB4, kRestEntry = 0x802DE0F0;
inline constexpr u32 kAirEntry = 0x802DE320, kGroundSlideEntry = 0x802DE6F0, kAirSlideEntry = 0x802DEC80;
inline constexpr u32 kSlopeEntry = 0x802DEEF4, kClimbEntry = 0x802DF230, kPushBackEntry = 0x802DF9F8;
inline constexpr u32 kHurtRebuild = 0x802DFF14, kClearMotion = 0x802DFFA0, kMotionToVel = 0x802DFFB8;
inline constexpr u32 kStompCallback = 0x802DFE7C;

// Attribute block of the kind: offset and value.
inline constexpr std::pair<u32, f32> kAttrValues[] = {{0x04, 3.0f},    {0x08, 1.25f}, {0x0C, 0.75f},   {0x10, 2.625f},
                                                      {0x14, 0.1875f}, {0x1C, 2.75f}, {0x20, 0.0625f}, {0x24, 11.0f},
                                                      {0x28, 17.0f},   {0x2C, 30.0f}, {0x30, 0.375f},  {0x34, 23.0f},
                                                      {0x38, 5.0f},    {0x3C, 1.5f},  {0x40, -0.5f},   {0x44, 0.25f}};
// These two go into the common block, not into the kind's attribute block, so attr() does not find
// them.
inline constexpr f32 kGravityValue = 0.09375f, kFallLimit = 2.5f;

// Looks a value up in the table, not in memory: a test that overwrites the attribute block, as the
// rounding test does at 0x14, must compute with its own number.
inline f32 attr(u32 offset) {
  for (const auto& [o, v] : kAttrValues)
    if (o == offset) return v;
  // An offset missing from the table, such as 0x18, quietly gives 0, so a mistyped offset shows up
  // as a wrong expected value and not as an error.
  return 0.0f;
}

struct ShellFixture : item_kind_stand_ins::StandInFixture {
  ShellFixture() : StandInFixture(kGObj, kItem) {
    f.register_unit("vantor/it/kinds/itzgshell");
    // Zero is the default for the whole list. kRandf and kEnterState are on it too, so their
    // special behaviour is set up after this loop.
    for (const u32 s : kServices) answer(s, 0);
    answer_f1(kRandf, 0.5);
    // The change clears the state hooks as the real one does.
    effect(kEnterState, state_change_stand_ins::change_item_state);
    f.set_u32(kGObj + 0x28, kRoot);
    // The object and its item point at each other, so code can start from either one.
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0x04, kGObj);
    // The attributes are two steps away from the item: 0xC4 leads to the kind data, whose second
    // word leads to the block.
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xCC, kCommon);
    f.set_u32(kItem + 0xBBC, kJointTable);
    f.set_u32(kJointTable + 4, kMotionJoint);
    f.set_u32(kEnemyGObj + 0x2C, kEnemyItem);
    // This is a global pointer at a fixed address, not a field of the item, so it has to be filled
    // separately.
    f.set_u32(0x804D6D28, kCommonData);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_f32(kCommon + 0x10, kGravityValue);
    f.set_f32(kCommon + 0x14, kFallLimit);
    for (const auto& [o, v] : kAttrValues) f.set_f32(kAttrs + o, v);
    f.set_f32(kItem + 0x2C, 1.0f);
  }
};

}  // namespace korv::game::item_zgshell_fixture
