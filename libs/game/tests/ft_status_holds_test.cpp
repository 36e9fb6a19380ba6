// Sleep, bind, screw and dizzy in lockstep against guest code, in both
// floating-point modes: the hold lengths from damage, handicap and player
// term, the timers at 0.0 and NaN, the nibble gates and the screw entry.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "ft_status_lockstep_bench.h"

namespace korv::game::status_lockstep {
namespace {

// Separate from BuryLockstep so that gtest gives these tests their own suite.
struct HoldTimeLockstep : HoldLockstep {};

TEST_P(HoldTimeLockstep, HoldLengthsOfSleepBindAndBurial) {
  struct Case {
    i32 player, handicap;
    f32 damage;
    u32 airborne;
  };
  // Player and handicap are signed and take the extremes of 32 bits through the conversion to
  // float. The smallest value is spelled -0x7FFFFFFF - 1 because 0x80000000 would be an unsigned
  // literal. An airborne word of 2 is neither of the usual values.
  const Case cases[] = {
      {0, 9, 37.3f, 0},        {-1, 0, 0.0f, 1}, {3, -5, 999.9f, 0}, {0x7FFFFFFF, 0x7FFFFFFF, 12.5f, 0},
      {-0x7FFFFFFF - 1, 7, kNaN, 0}, {5, 200, -3.25f, 2},
  };
  rt::Cpu& c = cpu();
  rt::write32(c, kCommon + 0x5F4, 45);
  rt::write32(c, kFighter + 0x83C, 0x1234);
  for (u32 i = 0; i < 3; ++i) set(0xB0 + 4 * i, 10.0f * f32(i) - 7.75f);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.player << " " << k.handicap << " " << k.damage << " " << k.airborne);
    set_answer(player_answer, u32(k.player));
    set_answer(handicap_answer, u32(k.handicap));
    set(0x1830, k.damage);
    rt::write32(c, kFighter + 0xE0, k.airborne);
    // 0x100 is non-zero as a word but has a zero low byte, so it shows a port that narrows the
    // flag.
    for (const u32 shorten : {0u, 1u, 0x100u}) testing::expect_clean_check(bench, checked, "sleep", 0x800C318C, {kGObj, shorten});
    expect_clean(0x800C4550);
    set_answer(bone_answer, 3);
    rt::write8(c, kFighter + 0x221D, 0x40);
    rt::write8(c, kFighter + 0x2219, 0x01);
    expect_clean(0x800C0D0C);
    // Fixed results beside the lockstep comparison: the time limit comes from common +0x5F4 and
    // the line from +0x83C. In the flag bytes only one bit may be added, 0x40 to 0x44 and 0x01 to
    // 0x81, with the earlier bits kept.
    EXPECT_EQ(word(0x2340), 45u);
    EXPECT_EQ(word(0x2360), 0x1234u);
    EXPECT_EQ(rt::read8(c, kFighter + 0x221D), 0x44);
    EXPECT_EQ(rt::read8(c, kFighter + 0x2219), 0x81);
  }
}

TEST_P(HoldTimeLockstep, HoldTimersReleaseAtZeroAndNeverOnNaN) {
  struct Case {
    f32 timer;
    u32 mash, frames;
  };
  // The decrease is 1.7 per frame and 0.55 per mash.
  const Case cases[] = {
      {1.7f, 0, 1}, {1.7000001f, 0, 1}, {2.25f, 1, 0}, {2.2500002f, 1, 1}, {kNaN, 1, 0}, {-0.0f, 0, 1}, {50.0f, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.timer << " " << k.mash << " " << k.frames);
    set_answer(mash_answer, k.mash);
    set_answer(frames_answer, k.frames);
    // The timer is restored for each of the four functions, because each one lowers it.
    for (const u32 addr : {0x800C32ACu, 0x800C33C8u, 0x800C466Cu, 0x800C12D8u}) {
      set(0x1A4C, k.timer);
      expect_clean(addr);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, HoldTimeLockstep, ::testing::Values(u8(0), u8(1)));

struct HoldEntryLockstep : EntryLockstep {};

TEST_P(HoldEntryLockstep, NibbleGatesOfTurnBindAndScrew) {
  rt::Cpu& c = cpu();
  rt::write32(c, kCommon + 0x648, 6);
  for (u32 nibble = 0; nibble < 16; ++nibble) {
    for (const u32 element : {10u, 12u, 14u}) {
      for (const u8 flags : {u8(0x00), u8(0x20), u8(0xDF)}) {
        SCOPED_TRACE(::testing::Message() << nibble << " " << element << " " << int(flags));
        // The nibble under test is the upper one; the lower is held at 0xB, so a port that reads
        // the whole byte or the wrong half differs.
        rt::write8(c, kFighter + 0x2071, u8(nibble << 4 | 0x0B));
        rt::write32(c, kFighter + 0x1860, element);
        rt::write8(c, kFighter + 0x2222, flags);
        rt::write8(c, kFighter + 0x2228, flags);
        // Odd nibbles run airborne and even ones grounded, which covers both without another loop.
        rt::write32(c, kFighter + 0xE0, nibble & 1);
        expect_clean(0x800C3538);
        expect_clean(0x800C44CC);
        expect_clean(0x800D2FA4);
      }
    }
  }
}

TEST_P(HoldEntryLockstep, ScrewCollisionBySpinWord) {
  for (const u32 word : {0u, 1u, 0x80000000u}) {
    rt::write32(cpu(), kFighter + 0x2200, word);
    expect_clean(0x800D3120);
  }
}

TEST_P(HoldEntryLockstep, DizzyTimeAndRelease) {
  struct Case {
    f32 damage, timer;
    u32 mash;
  };
  // 99.999992 is the single just below 100, so the damage is tried at, just under and well over
  // the 100.0 at common +0x2F8. The timers repeat the edges of the hold test.
  const Case cases[] = {
      {0.0f, 1.7f, 0}, {100.0f, 1.7000001f, 0}, {150.0f, 2.25f, 1}, {99.999992f, kNaN, 0}, {kNaN, -0.0f, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.damage << " " << k.timer << " " << k.mash);
    set(0x1830, k.damage);
    set(0x1998, 3.0f);
    expect_clean(0x80099010);
    set(0x1998, 3.0f);
    set(0x1A4C, k.timer);
    // Applies to the second function only; the entry before it sets the timer, which is why timer
    // and +0x1998 are written between the two checks.
    set_answer(mash_answer, k.mash);
    expect_clean(0x800990B8);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, HoldEntryLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::status_lockstep
