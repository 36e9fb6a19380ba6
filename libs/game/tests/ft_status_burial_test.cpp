// Burial, stage devices and damaging surfaces in lockstep against guest
// code, in both floating-point modes: the burial test, the time limit after
// a pop-out, the buried box and collision, the bury effect, the device gates
// and cooldowns, the surface choice and the BuryJump callbacks.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "ft_status_lockstep_bench.h"

namespace korv::game::status_lockstep {
namespace {

// An empty type of its own, because gtest names and instantiates a suite by its fixture.
struct BuryLockstep : HoldLockstep {};

TEST_P(BuryLockstep, BuryTimeLimitAfterAPopOut) {
  struct Case {
    f32 counter;
    u32 frames_left, pops;
  };
  // A counter of 1.7 equals the per-frame decrease that HoldLockstep puts at common +0x610, so it
  // is used up in one frame, while 9.0 is not. NaN and a frame count of 0xFFFFFFFF cover the
  // comparisons' odd inputs.
  const Case cases[] = {
      {1.7f, 5, 1},  // popped out: 0.0 becomes the word 0xFFFFFFFF
      {1.7f, 1, 0},  // popped out elsewhere: the Bury count runs on and reaches 0
      {1.7f, 1, 1}, {9.0f, 1, 0}, {9.0f, 0, 0}, {kNaN, 1, 0}, {9.0f, 0xFFFFFFFF, 0},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.counter << " " << k.frames_left << " " << k.pops);
    set(0x1A4C, k.counter);
    rt::write32(c, kFighter + 0x2340, k.frames_left);
    set_answer(pop_answer, k.pops);
    expect_clean(0x800C0F34);
  }
  set(0x1A4C, 1.7f);
  rt::write32(c, kFighter + 0x2340, 5);
  set_answer(pop_answer, 1);
  expect_clean(0x800C0F34);
  EXPECT_EQ(word(0x2340), 0xFFFFFFFFu);
}

TEST_P(BuryLockstep, BuriedBoxRisesAndClamps) {
  struct Case {
    f32 top, bottom, raised, step;
  };
  // The first three rows have the top below, equal to and above the bottom. NaN then takes the
  // place of top, bottom and raised in turn, and 1e-8 is a top barely above zero.
  const Case cases[] = {
      {5.0f, 7.0f, 2.0f, 0.5f},  {5.0f, 5.0f, 3.5f, 0.5f}, {8.0f, 6.0f, 4.25f, 0.75f}, {6.0f, 6.0f, 4.0f, 1.0f},
      {kNaN, 3.0f, 1.0f, 0.5f}, {3.0f, kNaN, 1.0f, 0.5f}, {4.0f, 4.0f, kNaN, 0.5f},   {1e-8f, 2.0f, -1.0f, 0.1f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.top << " " << k.bottom << " " << k.raised << " " << k.step);
    set(0x2358, k.top);
    set(0x2350, k.bottom);
    set(0x2348, k.raised);
    set(0x235C, k.step);
    expect_clean(0x800C1194);
  }
}

TEST_P(BuryLockstep, BuriedCollisionPopsOutOffItsLine) {
  struct Case {
    u32 coll, line_at_burial, line, ground;
  };
  // Rows two to four each change one input of the first: the collision's answer, the line under
  // the fighter, the ground's answer. The last row uses 0xFFFFFFFF, which is non-zero but not 1.
  const Case cases[] = {
      {1, 7, 7, 0}, {0, 7, 7, 0}, {1, 7, 8, 0}, {1, 7, 7, 0x80A70000}, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.coll << " " << k.line_at_burial << " " << k.line << " " << k.ground);
    set_answer(coll_answer, k.coll);
    set_answer(ground_answer, k.ground);
    rt::write32(c, kFighter + 0x2360, k.line_at_burial);
    rt::write32(c, kFighter + 0x83C, k.line);
    expect_clean(0x800C11E4);
  }
}

TEST_P(BuryLockstep, BurialTestOnlyOnTheGround) {
  struct Case {
    u32 element, airborne;
    u8 flags;
  };
  // Flags 0xFD and 0x02 complement each other, so bit 0x02 is tried alone and missing from an
  // otherwise full byte. Element 0x109 has 9 as its low byte and shows a port that compares only
  // that byte.
  const Case cases[] = {{9, 0, 0x00}, {9, 0, 0xFD}, {9, 0, 0x02}, {9, 1, 0x00}, {8, 0, 0x00}, {0x109, 0, 0}};
  rt::Cpu& c = cpu();
  // Part 3 lies within the eight parts whose joints StatusLockstep fills in.
  set_answer(bone_answer, 3);
  rt::write32(c, kCommon + 0x5F4, 45);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.element << " " << k.airborne << " " << int(k.flags));
    rt::write32(c, kFighter + 0x1860, k.element);
    rt::write32(c, kFighter + 0xE0, k.airborne);
    rt::write8(c, kFighter + 0x2227, k.flags);
    expect_clean(0x800C0CB8);
  }
}

TEST_P(BuryLockstep, DeviceGatesAndCooldowns) {
  struct Case {
    u32 stage, surface_cooldown, device_cooldown, state;
    u16 mask;
    u8 lying;
  };
  // Bit 0x20 is tried alone and as the only clear bit, in the halfword mask (0x20, 0xFFDF) and in
  // the lying byte (0x20, 0xDF). The cooldown 0x80000000 shows whether the count is handled as
  // signed or unsigned.
  const Case cases[] = {
      {4, 3, 2, 0, 0, 0},      {8, 0, 0, 293, 0, 0},    {30, 1, 0, 0, 0x20, 0}, {32, 0, 0, 0, 0xFFDF, 0x20},
      {39, 0, 5, 0, 0, 0xDF},  {40, 2, 7, 0, 0, 0},     {36, 9, 1, 292, 0, 0},  {0xFFFFFFFF, 1, 1, 0, 0, 0},
      {0, 0, 0x80000000, 0, 0, 0},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.stage << " " << k.surface_cooldown << " " << k.device_cooldown);
    rt::write32(c, kFighter + 0x2324, k.stage);
    rt::write32(c, kFighter + 0x2328, k.surface_cooldown);
    rt::write32(c, kFighter + 0x232C, k.device_cooldown);
    rt::write32(c, kFighter + 0x10, k.state);
    rt::write16(c, kFighter + 0x1A6A, k.mask);
    rt::write8(c, kFighter + 0x2224, k.lying);
    // Types 1 to 4 are those of the hit test below; 0 and 0xFFFFFFFF lie on either side of them.
    // The cooldowns are not written again between types, so a later type runs on what the earlier
    // checks stored.
    for (const u32 type : {0u, 1u, 2u, 3u, 4u, 0xFFFFFFFFu}) {
      testing::expect_clean_check(bench, checked, "gate", 0x800C0A28, {kGObj, 0x80A70000, type});
      testing::expect_clean_check(bench, checked, "type", 0x800C0C88, {type});
      testing::expect_clean_check(bench, checked, "success", 0x800C0874, {kGObj, 0x80A70000, type});
    }
    expect_clean(0x800C0A98);
    // The same stage number goes to a global word before 0x800C09B4 runs, since the fighter's own
    // copy at +0x2324 was set for the gates above.
    rt::write32(c, 0x8049E750, k.stage);
    expect_clean(0x800C09B4);
  }
}

TEST_P(BuryLockstep, DeviceAndSurfaceHits) {
  struct Case {
    u32 type, damage, hurts, contacts, floor, ceiling, left, right, cooldown;
    u8 flags;
  };
  constexpr u32 kFloor = 0x80A80000, kWall = 0x80A80100;
  // The contact masks combine floor, ceiling and wall bits, and the four record columns say what
  // the line of each surface answers; a 0 there means a touched line without a record.
  const Case cases[] = {
      {1, 12, 1, 0x18000, kFloor, 0, 0, 0, 0, 0x08},
      {3, 0xFFFFFFFF, 0, 0x18020, kFloor, 0, 0, 0, 0, 0xF7},  // a wall answering 0 after the floor
      {2, 0x80000000, 1, 0x1E020, kFloor, kWall, 0, kFloor, 0, 0x00},
      {4, 7, 1, 0x00FC0, 0, 0, kWall, 0, 0, 0xFF},
      {1, 7, 1, 0x18000, kFloor, 0, 0, 0, 3, 0x08},  // surfaces wait for the cooldown
      {1, 0, 0, 0x00000, kFloor, 0, 0, 0, 0, 0x00},
  };
  rt::Cpu& c = cpu();
  rt::write32(c, kCommon + 0x5DC, 0x31);
  rt::write32(c, kCommon + 0x5E4, 0x47);
  rt::write32(c, kFighter + 0x83C, 0x11);
  rt::write32(c, kFighter + 0x878, 0x22);
  rt::write32(c, kFighter + 0x864, 0x33);
  rt::write32(c, kFighter + 0x850, 0x44);
  // 2^52 as a double, the usual constant for converting an unsigned word. Damages 0x80000000 and
  // 0xFFFFFFFF would come out negative if they were converted as signed.
  rt::write64(c, kSda2 + 0x1020, 0x4330000000000000ull);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.type << " " << k.damage << " " << std::hex << k.contacts);
    rt::write32(c, kFloor + 4, k.damage);
    // The wall's record differs from the floor's by 3, so 12 or 15 in the log tells which record
    // was chosen. For 0xFFFFFFFF the sum wraps to 2.
    rt::write32(c, kWall + 4, k.damage + 3);
    set_answer(hurt_answer, k.hurts);
    rt::write8(c, kFighter + 0x221F, k.flags);
    // Both cooldowns start at zero for the device check; the surface cooldown is written again
    // afterwards because that check may have changed it.
    rt::write32(c, kFighter + 0x2328, 0);
    rt::write32(c, kFighter + 0x232C, 0);
    testing::expect_clean_check(bench, checked, "device", 0x800C08A0, {kGObj, 0x80A70000, kFloor, k.type});
    rt::write32(c, kFighter + 0x824, k.contacts);
    rt::write32(c, kFighter + 0x2328, k.cooldown);
    // Each line answers its own record; the last passing test decides.
    const u32 lines[] = {k.floor, k.ceiling, k.left, k.right};
    bench.register_port(
        0x801C5700,
        [](rt::Cpu& cpu) {
          testing::log_guest_call(cpu, kLog, 0x801C5700, 1);
          cpu.regs.gpr[3] = rt::read32(cpu, kAnswer + 0x400 + 4 * ((cpu.regs.gpr[3] >> 4) - 1));
        },
        rt::return_kind::r3);
    for (u32 i = 0; i < 4; ++i) rt::write32(c, kAnswer + 0x400 + 4 * i, lines[i]);
    expect_clean(0x800C0B20);
  }
}

TEST_P(BuryLockstep, BuryEffectFollowsTheFloor) {
  struct Case {
    u32 line_live, joint_flags, moving;
  };
  const Case cases[] = {
      {0, 0, 1}, {1, 0x00000000, 1}, {1, 0x00800040, 1}, {1, 0x00000040, 0}, {1, 0x02000000, 1}, {1, 0x00020000, 1},
  };
  rt::Cpu& c = cpu();
  constexpr u32 kEffect = 0x80A90000, kEffectJoint = 0x80A90100;
  rt::write32(c, kEffect + 0x28, kEffectJoint);
  // The two line numbers differ, so the logged argument of the line calls shows whether the line
  // saved at burial or the current one was used.
  rt::write32(c, kFighter + 0x2360, 0x51);
  rt::write32(c, kFighter + 0x83C, 0x52);
  // Saved vector -1.0, 1.5, 4.0: three different components, so a swapped pair shows.
  for (u32 i = 0; i < 3; ++i) set(0x2364 + 4 * i, 2.5f * f32(i) - 1.0f);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.line_live << " " << std::hex << k.joint_flags << " " << k.moving);
    set_answer(line_answer, k.line_live);
    set_answer(speed_answer, k.moving);
    // The effect's joint gets its flags anew in each round, because a marking from the previous
    // check would otherwise carry over.
    rt::write32(c, kEffectJoint + 0x14, k.joint_flags);
    testing::expect_clean_check(bench, checked, "effect", 0x800C0FCC, {kEffect, kGObj});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, BuryLockstep, ::testing::Values(u8(0), u8(1)));

struct BuryJumpLockstep : EntryLockstep {};

TEST_P(BuryJumpLockstep, PopOutAndBuryJump) {
  rt::Cpu& c = cpu();
  set_cd(0x618, 2.3f);
  rt::write32(c, kCommon + 0x620, 0x2A);
  set_cd(0x61C, 8.0f);
  for (const u32 hammer : {0u, 1u}) {
    SCOPED_TRACE(hammer);
    set_answer(hammer_answer, hammer);
    rt::write32(c, kFighter + 0x2340, 17);
    expect_clean(0x800C13BC);
  }
  struct Case {
    f32 frames, vy;
    u32 chain, remaining;
  };
  // The frames lie around the 8.0 at common +0x61C: one below it, the next single after 7.0, 8.0
  // itself and beyond. For the vertical speed, -0.0 is not below zero while -1e-30 is. The chain
  // number picks which air action answers 1; with 0 none does.
  const Case cases[] = {
      {7.0f, 0.0f, 1, 1},  {7.0000005f, -0.0f, 0, 0}, {8.0f, -1.0f, 0, 1}, {8.0f, kNaN, 2, 1},
      {9.5f, 3.0f, 6, 0},  {kNaN, 1.0f, 8, 1},        {100.0f, -1e-30f, 7, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.frames << " " << k.vy << " " << k.chain);
    set(0x2340, k.frames);
    set(0x84, k.vy);
    set_answer(chain_answer, k.chain);
    set_answer(frames_answer, k.remaining);
    // The four callbacks follow each other without a reset, so each starts from the fields the
    // previous one left.
    expect_clean(0x800C14B0);
    expect_clean(0x800C1460);
    expect_clean(0x800C1574);
    expect_clean(0x800C15B4);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, BuryJumpLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::status_lockstep
