// The fighter's animation process: the motion of the frame, the timers of the
// temporary conditions and the frames they cut short, and the animation block
// that hitlag freezes.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "sub24_fighter.h"

namespace korv::game::sub24 {
namespace {

// Runs one frame of the animation process on a prepared fighter record and compares the calls, in
// order, with the fields left behind. A frame goes through the condition timers, then the motion
// step marked by kCameraZoom, then the optional hooks and the animation block, and last kClose1
// and kClose2. Some conditions stop the frame early, which shows as a call list that breaks off.
// kTail is the closing stretch of an undisturbed frame, from which most expected lists are built.
constexpr u32 kProcAnim = 0x8006A360;
constexpr u32 kColorShown = 0x800C0694, kColorEnd = 0x800C0200, kItemTimer = 0x8026B588, kItemEffect = 0x800880D8,
              kGrowthEnd = 0x800D1A8C, kShrinkEnd = 0x800D237C, kDetachA = 0x8007F8E8, kRemoveItem = 0x8026A8EC,
              kAfterA = 0x8007F9B4, kStateAEnd = 0x800C8540, kStateBEnd = 0x800C9034, kTakeDamage = 0x8006CC7C,
              kDropItem = 0x8026ABD8, kAfterB = 0x8007FF74, kImmuneEnd = 0x800C8A64, kColorStart = 0x800C8B2C,
              kItGetKind = 0x8026B300, kKind103End = 0x800968C8, kItemStateEnd = 0x80095744,
              kCameraZoom = 0x80031144, kMagnify = 0x802FC998, kMoreFlags = 0x8003472C, kHealEffect = 0x80088640,
              kSetHp = 0x80034418, kSlotHp = 0x80040B8C, kHealEnd = 0x8007ECD4, kHammer = 0x800C511C,
              kPulse = 0x8006F0FC, kAdvance = 0x8006EBA4, kFollow1 = 0x800D71D8, kFollow2 = 0x800764DC,
              kSlotAnim = 0x800411C4, kFollow3 = 0x800DEF38, kClose1 = 0x8007E0E4, kClose2 = 0x800C0408;
constexpr u32 kKindHooks = 0x803C1DB4, kAnimCallback = 0x80123700, kPreCallback = 0x80123800;

const std::vector<u32> kTail{kAdvance, kFollow1, kFollow2, kSlotAnim, kFollow3, kClose1, kClose2};

struct AnimBench : FighterFixture {
  AnimBench() {
    // The position in this list is the number passed to site(). A callee listed more than once,
    // such as kColorShown or kPulse, has a separate entry for each place it is called from, so
    // inserting an entry shifts the numbers after it.
    plant_sites(kProcAnim,
                {kColorShown, kColorEnd, kColorShown, kColorEnd, kItemTimer, kItemEffect, kColorShown, kColorEnd,
                 kGrowthEnd, kShrinkEnd, kDetachA, kRemoveItem, kAfterA, kStateAEnd, kStateBEnd, kTakeDamage,
                 kDetachA, kDropItem, kAfterB, kImmuneEnd, kColorStart, kItGetKind, kKind103End, kItemStateEnd,
                 kCameraZoom, kMagnify, kMoreFlags, kTakeDamage, kHealEffect, kSetHp, kSlotHp, kColorShown, kColorEnd,
                 kHealEnd, kItGetKind, kHammer, kPointerCall, kPointerCall, kPulse, kPulse, kAdvance, kFollow1,
                 kFollow2, kSlotAnim, kFollow3, kPointerCall, kClose1, kClose2});
    stub_all({kColorEnd, kItemEffect, kGrowthEnd, kShrinkEnd, kDetachA, kRemoveItem, kAfterA, kStateAEnd, kStateBEnd,
              kDropItem, kAfterB, kImmuneEnd, kKind103End, kItemStateEnd, kMagnify, kMoreFlags, kHealEffect, kSetHp,
              kSlotHp, kHealEnd, kHammer, kPulse, kAdvance, kFollow1, kFollow2, kSlotAnim, kFollow3, kClose1, kClose2,
              kAnimCallback, kPreCallback});
    // Answers 0, and in the cases that reach this query no kColorEnd call follows.
    f.stub(kColorShown, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kItemTimer, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kColorStart, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kItGetKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kCameraZoom, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.5; });
    for (u32 k = 0; k < 33; ++k) f.set_u32(kKindHooks + 4 * k, 0);
    // -1 means not running for this timer, for the counter at 0x18AC and for the float at 0x2138.
    // Leaving them at 0 would not be neutral, since a quiet frame is expected to keep the -1
    // values.
    set_word(0x18C8, u32(-1));
    set_word(0x18AC, u32(-1));
    set_field(0x2138, -1.0f);
    set_byte(fighter::player_slot, 1);
  }
  void run() {
    cpu().regs.gpr[3] = kGObj;
    f.call(kProcAnim);
  }
};

// Kept apart from AnimBench because a gtest Test is abstract until TEST_F supplies its body, while
// the case table needs to create a plain bench for each case.
struct ProcAnim : AnimBench, ::testing::Test {};

TEST_F(ProcAnim, AQuietFrameMovesAndAdvancesTheAnimation) {
  set_field(0xB0, 5.0f);
  set_field(0xB4, -1.0f);
  set_field(0xB8, 0.5f);
  set_field(0xBC, 4.25f);
  set_field(0xC0, 1.0f);
  set_field(0xC4, 0.5f);
  // The set low bit must be ignored: the call is expected at kAnimCallback itself.
  set_word(0x21A0, kAnimCallback | 2);
  set_word(0x21CC, kPreCallback);
  f.set_u32(kKindHooks + 4 * 7, 0x80123900);
  f.stub(0x80123900);
  // The word at 0x04 selects the entry of kKindHooks, here the one filled for 7.
  set_word(0x04, 7);
  run();
  std::vector<u32> want{kCameraZoom, 0x80123900, kPreCallback, kAdvance, kFollow1,   kFollow2,
                        kSlotAnim,   kFollow3,   kAnimCallback, kClose1, kClose2};
  ASSERT_EQ(order(), want);
  const auto& c = f.calls();
  // Calls 0 and 6 are left out: the first is kCameraZoom, and the other is kSlotAnim, which takes
  // the player slot and 0 instead of the GObj.
  for (const size_t n : {1u, 2u, 3u, 4u, 5u, 7u, 8u, 9u, 10u}) EXPECT_EQ(c[n].arg(3), kGObj) << n;
  EXPECT_EQ(c[6].arg(3), 1u);
  EXPECT_EQ(c[6].arg(4), 0u);
  EXPECT_EQ(c[0].lr, site(kProcAnim, 24));
  const u32 tail_sites[] = {40, 41, 42, 43, 44, 45, 46, 47};
  for (u32 n = 0; n < 8; ++n) EXPECT_EQ(c[3 + n].lr, site(kProcAnim, tail_sites[n])) << n;
  // The motion is the position at 0xB0 less the previous one at 0xBC: 5.0 - 4.25 = 0.75, -1.0 -
  // 1.0 = -2.0 and 0.5 - 0.5 = 0. The current position then becomes the previous one, so the
  // subtraction has to come first.
  EXPECT_EQ(field(0xC8), 0.75f);
  EXPECT_EQ(field(0xCC), -2.0f);
  EXPECT_EQ(field(0xD0), 0.0f);
  EXPECT_EQ(field(0xBC), 5.0f);
  EXPECT_EQ(field(0xC0), -1.0f);
  EXPECT_EQ(word(0x18AC), u32(-1));
  EXPECT_EQ(field(0x2138), -1.0f);
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(ProcAnim, ASleepingFighterIsNotTouched) {
  // Bit 0x10 stops the process before its first step: a position change gives no motion, and a
  // timer about to expire stays at 1.
  set_byte(0x221F, 0x10);
  set_field(0xB0, 5.0f);
  set_word(0x18C8, 1);
  run();
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(field(0xC8), 0.0f);
  EXPECT_EQ(word(0x18C8), 1u);
}

TEST_F(ProcAnim, TimersEndTheirConditions) {
  struct Case {
    const char* name;
    std::function<void(AnimBench&)> set;
    std::vector<u32> calls;
    std::function<void(AnimBench&)> check;
  };
  // The list for a frame with no hooks or callbacks set, which the bench leaves null by default.
  std::vector<u32> quiet{kCameraZoom};
  quiet.insert(quiet.end(), kTail.begin(), kTail.end());
  // Puts the extra calls in front of kCameraZoom, since the conditions are dealt with before the
  // fighter is moved.
  auto with = [&](std::vector<u32> head) {
    head.insert(head.end(), quiet.begin(), quiet.end());
    return head;
  };
  const std::vector<Case> cases{
      {"last attacker expires", [](AnimBench& t) { t.set_word(0x18C8, 1); }, quiet,
       [](AnimBench& t) {
         // A timer of 1 runs out in this frame. It goes to -1, not 0, so it counts as stopped from
         // then on, and the two neighbouring words are reset with it.
         EXPECT_EQ(t.word(0x18C4), 6u);
         EXPECT_EQ(t.word(0x18C8), u32(-1));
         EXPECT_EQ(t.word(0x18D0), u32(-10));
       }},
      {"last attacker runs", [](AnimBench& t) { t.set_word(0x18C8, 5); }, quiet,
       [](AnimBench& t) { EXPECT_EQ(t.word(0x18C8), 4u); }},
      {"body state 2 held", [](AnimBench& t) {
         t.set_word(0x1990, 1);
         t.set_word(0x198C, 2);
         // This bit holds state 2 although its timer at 0x1990 would run out now; the next case is
         // the same without the bit.
         t.set_byte(0x2221, 0x80);
       }, quiet, [](AnimBench& t) { EXPECT_EQ(t.word(0x198C), 2u); }},
      {"body state 2 ends into 1", [](AnimBench& t) {
         t.set_word(0x1990, 1);
         // With 9 frames left on the second timer the state falls back to 1 instead of clearing,
         // and that timer still loses its frame: 9 becomes 8.
         t.set_word(0x1994, 9);
         t.set_word(0x198C, 2);
       }, with({kColorShown}), [](AnimBench& t) { EXPECT_EQ(t.word(0x198C), 1u); EXPECT_EQ(t.word(0x1994), 8u); }},
      {"item effect at 0 stays", [](AnimBench& t) { t.set_byte(0x221D, 0x02); }, quiet,
       [](AnimBench& t) { EXPECT_EQ(t.byte(0x221D), 0x02); }},
      {"mushroom at 0 ends again", [](AnimBench& t) { t.set_byte(0x2220, 0x02); }, with({kShrinkEnd}), nullptr},
      {"growth ends", [](AnimBench& t) {
         // Bit 0x02 marks the effect as active and 0x04 selects how it ends: 0x06 leads to
         // kGrowthEnd, while 0x02 alone in the case above leads to kShrinkEnd.
         t.set_byte(0x2220, 0x06);
         t.set_word(0x2008, 1);
       }, with({kGrowthEnd}), [](AnimBench& t) { EXPECT_EQ(t.word(0x2008), 0u); }},
      {"state B budget used up ends the frame", [](AnimBench& t) {
         t.set_byte(0x2227, 0x10);
         t.set_word(0x2034, 50);
         // 49 frames would remain, but the empty budget ends the state by itself. Nothing runs
         // after kStateBEnd, not even the closing calls.
         t.set_word(0x2038, 0);
       }, {kStateBEnd}, [](AnimBench& t) { EXPECT_EQ(t.word(0x2034), 49u); }},
      {"state A time out", [](AnimBench& t) {
         t.set_byte(0x2223, 0x01);
         // Here the time runs out while 10 remain in the other word. kStateAEnd is called and the
         // frame then carries on to its tail.
         t.set_word(0x2028, 1);
         t.set_word(0x202C, 10);
       }, with({kStateAEnd}), nullptr},
      {"immune ends the frame", [](AnimBench& t) {
         t.set_byte(0x2226, 0x08);
         // The last frame of this timer also cuts the rest of the frame, so kImmuneEnd is the only
         // call.
         t.set_word(0x2030, 1);
       }, {kImmuneEnd}, nullptr},
      {"cycle wraps at its length", [](AnimBench& t) {
         t.f.set_u16(kFighter + 0x18FA, 3);
         // The index steps from 4 to 5, meets the length in the next byte and restarts at 0; the
         // halfword before it drops from 3 to 2 in the same frame.
         t.set_byte(0x18FC, 4);
         t.set_byte(0x18FD, 5);
       }, quiet, [](AnimBench& t) {
         EXPECT_EQ(rt::read16(t.cpu(), kFighter + 0x18FA), 2u);
         EXPECT_EQ(t.byte(0x18FC), 0);
       }},
      {"state countdown stops at 1", [](AnimBench& t) { t.f.set_u16(kFighter + 0x209A, 1); }, quiet,
       [](AnimBench& t) { EXPECT_EQ(rt::read16(t.cpu(), kFighter + 0x209A), 1u); }},
      {"state countdown frozen without input", [](AnimBench& t) {
         t.f.set_u16(kFighter + 0x209A, 7);
         // Bit 0x08 freezes the countdown, so 7 stays 7; without it the next case goes to 6.
         t.set_byte(0x221D, 0x08);
       }, quiet, [](AnimBench& t) { EXPECT_EQ(rt::read16(t.cpu(), kFighter + 0x209A), 7u); }},
      {"counters count", [](AnimBench& t) {
         t.f.set_u16(kFighter + 0x209A, 7);
         // Any value but the resting -1 counts upward: 4 becomes 5 here, and the float gains 1.0
         // to reach 3.5.
         t.set_word(0x18AC, 4);
         t.set_field(0x2138, 2.5f);
       }, quiet, [](AnimBench& t) {
         EXPECT_EQ(rt::read16(t.cpu(), kFighter + 0x209A), 6u);
         EXPECT_EQ(t.word(0x18AC), 5u);
         EXPECT_EQ(t.field(0x2138), 3.5f);
       }},
      {"hitlag freezes the animation block only", [](AnimBench& t) {
         // The attacker timer and the pre-callback still run under this bit. The counter at
         // 0x18AC, the animation callback and the calls from kAdvance to kFollow3 do not.
         t.set_byte(0x2219, 0x04);
         t.set_word(0x18C8, 1);
         t.set_word(0x18AC, 4);
         t.set_word(0x21A0, kAnimCallback);
         t.set_word(0x21CC, kPreCallback);
       }, {kCameraZoom, kPreCallback, kClose1, kClose2}, [](AnimBench& t) {
         EXPECT_EQ(t.word(0x18C8), u32(-1));
         EXPECT_EQ(t.word(0x18AC), 4u);
       }},
      {"in hitstun no slot call", [](AnimBench& t) { t.set_byte(0x221C, 0x02); },
       {kCameraZoom, kAdvance, kFollow1, kFollow2, kFollow3, kClose1, kClose2}, nullptr},
      {"heal at 0 percent ends at once", [](AnimBench& t) {
         t.set_word(0x18F0, 30);
         // With nothing left to heal, the 30 remaining are dropped at once. The check reads the
         // percentage as a word, so it must be positive zero.
         t.set_field(0x1830, 0.0f);
       }, {kCameraZoom, kColorShown, kHealEnd, kAdvance, kFollow1, kFollow2, kSlotAnim, kFollow3, kClose1, kClose2},
       [](AnimBench& t) {
         EXPECT_EQ(t.word(0x18F0), 0u);
         EXPECT_EQ(t.word(0x1830), 0u);
       }},
      {"pulse timer 0 wraps", [](AnimBench& t) {
         t.set_byte(0x2223, 0x80);
         // The byte is decremented before it is tested, so 0 wraps to 255 and no pulse fires,
         // while the value at 0x89C still grows by its step.
         t.set_byte(0x104, 0);
         t.set_field(0x89C, 1.5f);
         t.set_field(0x8A0, 0.25f);
       }, quiet, [](AnimBench& t) {
         EXPECT_EQ(t.byte(0x104), 255);
         EXPECT_EQ(t.field(0x89C), 1.75f);
       }},
      {"pulse fires at its end", [](AnimBench& t) {
         t.set_byte(0x2223, 0x80);
         // 1 drops to 0, which fires the pulse and reloads the byte with 20. The pulse receives
         // the value after the step, 1.5 + 0.25 = 1.75.
         t.set_byte(0x104, 1);
         t.set_field(0x89C, 1.5f);
         t.set_field(0x8A0, 0.25f);
       }, {kCameraZoom, kPulse, kAdvance, kFollow1, kFollow2, kSlotAnim, kFollow3, kClose1, kClose2},
       [](AnimBench& t) {
         EXPECT_EQ(t.byte(0x104), 20);
         EXPECT_EQ(t.f.calls()[1].farg(1), 1.75);
         EXPECT_EQ(t.f.calls()[1].lr, FighterFixture::site(kProcAnim, 39));
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A new bench for each case, so that no field, stub or recorded call carries over.
    AnimBench t;
    k.set(t);
    t.run();
    EXPECT_EQ(t.order(), k.calls);
    // A nullptr entry in the table becomes an empty std::function, which must not be called.
    if (k.check) k.check(t);
    EXPECT_EQ(t.cpu().regs.gpr[1], testing::kStackTop);
  }
}

}  // namespace
}  // namespace korv::game::sub24
