/*
 * Lays out a party ball in guest memory and replaces the functions it calls in other units by
 * scripted stubs, so one function of the ball can be run and watched alone. A test first queues
 * return values or sets defaults, then runs a ball function through the base fixture; each stubbed
 * call takes its next answer and finally passes through an optional hook. Calls between the ball's
 * own functions run for real unless a test stands in for the target. The frame table is handed to
 * the base fixture together with the object's address.
 */
#pragma once
// The party ball on the port fixture, for its tests: the ball's object,
// record, attribute block and root joint at fixed addresses, and every
// callee a stand-in at its guest address whose r3 (and f1) answers a test
// queues.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "item_kind_fixture.h"

namespace korv::game::party_ball {

// The blocks start 0x10000 apart, so the largest record offset used here, 0xDD8, stays well inside
// its own block.
inline constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKind = 0x80620000, kAttrs = 0x80630000;
inline constexpr u32 kCommonAttrs = 0x80640000, kCommonData = 0x80650000, kRoot = 0x80660000;
inline constexpr u32 kJoints = 0x80670000;

// The ball's own functions.
inline constexpr u32 kSpawn = 0x802896CC, kSpawned = 0x80289784, kTurnX = 0x802897C8, kSetX = 0x80289910;
inline constexpr u32 kTurnY = 0x80289A00, kDecide = 0x80289B50, kRelease = 0x80289BE8, kDraw = 0x8028A114;
inline constexpr u32 kEnterRest = 0x8028A190, kAnim0 = 0x8028A298, kColl0 = 0x8028A2C4, kAnim1 = 0x8028A2F0;
inline constexpr u32 kColl1 = 0x8028A3A8, kEnterFall = 0x8028A3CC, kAnim2 = 0x8028A4C0, kPhys2 = 0x8028A4E8;
inline constexpr u32 kColl2 = 0x8028A518, kRise = 0x8028A544, kAnim3 = 0x8028A690, kColl3 = 0x8028A7F4;
inline constexpr u32 kPickedUp = 0x8028A93C, kThrown = 0x8028A970, kPhys6 = 0x8028A9B4, kColl5 = 0x8028AA00;
inline constexpr u32 kDropped = 0x8028AB28, kColl6 = 0x8028AB64, kVanish = 0x8028AC74, kAnim7 = 0x8028AD18;
inline constexpr u32 kOpen = 0x8028AD44, kAnim8 = 0x8028ADD4, kDmgDealt = 0x8028AEA4, kClanked = 0x8028AF1C;
inline constexpr u32 kHitShield = 0x8028AF54, kReflected = 0x8028AF8C, kDmgReceived = 0x8028AFC4;
inline constexpr u32 kEvtUnk = 0x8028B06C;

// Callees of other units.
inline constexpr u32 kCreate = 0x80268B5C, kEnterState = 0x80268E5C, kSound = 0x8026AE84;
inline constexpr u32 kSetGrounded = 0x8026B390, kClearGrounded = 0x8026B3A8, kDropReferences = 0x8026B894;
inline constexpr u32 kRiseSetup = 0x8026BB20, kVanishSetup = 0x8026BD24, kPickLimit = 0x8026C704;
inline constexpr u32 kKindOn = 0x8026D324, kGroundStep = 0x8026D62C, kAirStep = 0x8026DA08;
inline constexpr u32 kLandingStep = 0x8026E15C, kRandomKind = 0x8026F3AC, kLaunchVelocity = 0x8026F53C;
inline constexpr u32 kDropItem = 0x8026F5C8, kSecondChance = 0x8026F6BC, kFirstChance = 0x8026F8B4;
inline constexpr u32 kFall = 0x80272860, kFadeJoint = 0x80272A3C, kVanishEffect = 0x80272C08;
inline constexpr u32 kTumble = 0x80274658, kLaunched = 0x80274ED8, kLifeSetup = 0x8027518C;
inline constexpr u32 kLifeCount = 0x802751D8, kSetHitFlags = 0x80275444, kNewlyMoving = 0x802756D0;
inline constexpr u32 kMarkGround = 0x802762B0, kMarkAir = 0x802762BC, kWall = 0x80276308;
inline constexpr u32 kCeiling = 0x802763E0, kEffect = 0x8005FDDC, kIsFighter = 0x80086960;
inline constexpr u32 kCredit = 0x800874CC, kMarkDirty = 0x803732E8, kRandf = 0x80380528, kRandi = 0x80380580;
inline constexpr u32 kAssert = 0x80388220;

// Fields of the record.
inline constexpr u32 kFacing = kItem + 0x2C, kVx = kItem + 0x40, kVy = kItem + 0x44, kVz = kItem + 0x48;
// Full addresses, not offsets: kOpened is 0x80610DD4. They go straight to a memory access and must
// not be added to kItem again.
inline constexpr u32 kOpened = kItem + 0xDD4, kTimer = kItem + 0xDD8, kReleaseCue = kItem + 0xDAC;
inline constexpr u32 kOpenCue = kItem + 0xDB0, kSoundCue = kItem + 0xDB4;

// An empty type of its own, so a test can expect exactly this exception and not mistake another
// failure for an assertion.
struct AssertStop {};

// The guest stack frame of each function that calls out: a call it makes
// itself (its return address among its first sites) sees r1 that far down.
inline const std::map<u32, u32> kFrames = {
    {kSpawn, 96},     {kSpawned, 8},    {kTurnX, 48},     {kSetX, 48},       {kTurnY, 48},     {kDecide, 40},
    {kRelease, 296},  {kDraw, 48},      {kEnterRest, 56}, {kAnim0, 8},       {kColl0, 8},      {kAnim1, 24},
    {kColl1, 8},      {kEnterFall, 48}, {kAnim2, 8},      {kPhys2, 8},       {kColl2, 8},      {kRise, 64},
    {kAnim3, 64},     {kColl3, 64},     {kPickedUp, 8},   {kThrown, 24},     {kPhys6, 24},     {kColl5, 32},
    {kDropped, 24},   {kColl6, 48},     {kVanish, 32},    {kAnim7, 8},       {kOpen, 32},      {kAnim8, 40},
    {kDmgDealt, 40},  {kClanked, 8},    {kHitShield, 8},  {kReflected, 8},   {kDmgReceived, 40}, {kEvtUnk, 8},
};

// The stubs capture this object's address, so it must outlive their use, and a copy's stubs would
// still answer from the original's queues.
struct PartyBall : item_kind_fixture::KindFixture {
  PartyBall() : KindFixture(kGObj, kFrames) {
    f.register_unit("vantor/it/kinds/itkusudama");
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kItem + 0xC4, kKind);
    f.set_u32(kKind + 4, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(kItem + 0xBBC, kJoints);
    // A fixed global slot that holds the pointer to the common data; the code reaches that block
    // through it and not through the record.
    f.set_u32(0x804D6D28, kCommonData);
    f.set_f32(kFacing, 1.0f);
    for (const u32 callee :
         {kCreate, kEnterState, kSound, kSetGrounded, kClearGrounded, kDropReferences, kRiseSetup, kVanishSetup,
          kPickLimit, kKindOn, kGroundStep, kAirStep, kLandingStep, kRandomKind, kLaunchVelocity, kDropItem,
          kSecondChance, kFirstChance, kFall, kFadeJoint, kVanishEffect, kTumble, kLaunched, kLifeSetup, kLifeCount,
          kSetHitFlags, kNewlyMoving, kMarkGround, kMarkAir, kWall, kCeiling, kEffect, kIsFighter, kCredit,
          kMarkDirty, kRandf, kRandi})
      answer_from_queue(callee);
    // Throwing keeps the code behind a failed assertion from running on with the state that was
    // just rejected.
    f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
  }

  // r3 from the callee's queue (then its default), f1 from its float queue.
  void answer_from_queue(u32 callee) {
    f.stub(callee, [this, callee](rt::Cpu& c) {
      // Looking the queue up at call time means answers may be added after the stub was installed,
      // even from the hook during a run.
      std::deque<u32>& q = answers[callee];
      if (!q.empty()) {
        c.regs.gpr[3] = q.front();
        q.pop_front();
      } else {
        // An unscripted call returns 0 unless the test gave a default, so a forgotten answer reads
        // as zero or false and does not fail by itself.
        c.regs.gpr[3] = fallback.contains(callee) ? fallback[callee] : 0;
      }
      std::deque<f32>& fq = float_answers[callee];
      if (!fq.empty()) {
        // Both halves of the paired register get the value, as after a single-precision load. With
        // an empty float queue f1 keeps what the caller had in it.
        c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = fq.front();
        fq.pop_front();
      }
      // Runs last, so the hook sees the chosen answers and can replace them or change guest memory
      // as the callee would. It is tested first because calling an empty std::function throws.
      if (on_call) on_call(c, callee);
    });
  }
  // The ball's own function stood in for, so its caller is seen alone.
  void stand_in(u32 function) { answer_from_queue(function); }

  // Answers are used up front to back, one per call. With {1, 0} queued, the first call gets 1,
  // the second 0, and a third gets the default.
  std::map<u32, std::deque<u32>> answers;
  std::map<u32, u32> fallback;
  std::map<u32, std::deque<f32>> float_answers;
  std::function<void(rt::Cpu&, u32)> on_call;
};


}  // namespace korv::game::party_ball
