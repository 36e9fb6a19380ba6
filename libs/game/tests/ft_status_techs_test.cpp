// Tech input, tech in place and roll, ceiling tech, wall tech and the wall
// states in lockstep against guest code, in both floating-point modes: the
// window and gap at their boundaries with counters above 127, the roll
// direction, the wall sides, the freeze and push-off.
#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "ft_status_lockstep_bench.h"

namespace korv::game::status_lockstep {
namespace {

// Plants fighter fields, common data and the answers of called functions, then runs the ported
// tech and wall functions in lockstep with the guest code. The guest code is the reference, so the
// case tables hold inputs only and a new case needs no expected result. Fields and answers have to
// be in place before the check that reads them. Three fixtures split the work between tech checks,
// wall states and tech entries, and each is instantiated for both floating-point modes.
struct TechLockstep : StatusLockstep {};

TEST_P(TechLockstep, TechInputWindowGapAndHammer) {
  struct Case {
    u8 since, gap;
    f32 window;
    i32 least_gap;
    u32 hammer;
  };
  // Counter 20 against window 20.0 sits on the boundary and 19 just inside; gap 4 is one short of
  // 5. Gap 255 against 200 catches a sign-extended byte, which would read as -1 and fall on the
  // other side. A least gap of -1 does the same for the word: compared unsigned it would be
  // 0xFFFFFFFF, above a gap of 0. The NaN window makes the comparison unordered.
  const Case cases[] = {
      {20, 5, 20.0f, 5, 0},  {19, 5, 20.0f, 5, 0},   {19, 4, 20.0f, 5, 0},   {200, 9, 250.5f, 9, 0},
      {255, 0, 255.5f, -1, 0}, {0, 255, 0.5f, 200, 0}, {3, 30, kNaN, 2, 0},   {3, 30, 10.0f, 2, 1},
      {128, 128, 128.25f, 128, 0},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.since) << " " << int(k.gap) << " " << k.window << " " << k.least_gap);
    rt::write8(c, kFighter + 0x680, k.since);
    rt::write8(c, kFighter + 0x684, k.gap);
    set_cd(0x250, k.window);
    rt::write32(c, kCommon + 0x1C, u32(k.least_gap));
    set_answer(hammer_answer, k.hammer);
    expect_clean(kTechInput);
    expect_clean(kTechInPlace);
  }
}

TEST_P(TechLockstep, TechRollThresholdAndDirection) {
  struct Case {
    f32 stick, facing;
  };
  // 0.59999996f is the float just below 0.6f, so the pairs straddle the threshold by one step in
  // both signs. Zero and NaN facings show how the direction is derived when facing has no usable
  // sign.
  const Case cases[] = {
      {0.6f, 1.0f},  {-0.6f, 1.0f}, {0.59999996f, 1.0f}, {-0.59999996f, -1.0f}, {-0.8f, -1.0f},
      {0.8f, -1.0f}, {kNaN, 1.0f},  {1.0f, kNaN},        {1.0f, -0.0f},         {-1.0f, 0.0f},
  };
  rt::Cpu& c = cpu();
  // Counter 2 against window 10 and gap 40 against 4 stay far from the boundaries, leaving stick,
  // facing and the hammer answer as the only things that vary.
  rt::write8(c, kFighter + 0x680, 2);
  rt::write8(c, kFighter + 0x684, 40);
  set_cd(0x250, 10.0f);
  rt::write32(c, kCommon + 0x1C, 4);
  set_cd(0x254, 0.6f);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.stick << " " << k.facing);
    set(0x620, k.stick);
    set(0x2C, k.facing);
    set_answer(hammer_answer, 0);
    expect_clean(kTechRoll);
    set_answer(hammer_answer, 1);
    expect_clean(kTechRoll);
  }
}

TEST_P(TechLockstep, WallTechSidesInputsAndJump) {
  struct Case {
    u32 contacts, tech, jump;
  };
  // The bits of interest are 0x20 and 0x800, tried apart, together (0x820) and absent. 0xFFFFF7DF
  // is the complement of 0x820, so a test of any other bit would show.
  const Case cases[] = {
      {0x00000000, 1, 1}, {0x00000020, 1, 0}, {0x00000800, 1, 1}, {0x00000820, 1, 0},
      {0x00000820, 0, 1}, {0xFFFFF7DF, 1, 1}, {0x00000020, 1, 1},
  };
  rt::Cpu& c = cpu();
  rt::write32(c, kCommon + 0x760, 0x12345);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.contacts << " " << k.tech << " " << k.jump);
    rt::write32(c, kFighter + 0x824, k.contacts);
    bench.register_port(0x800986B0, answers<0x800986B0, 1, tech_answer>, rt::return_kind::r3);
    bench.register_port(0x800C1E0C, answers<0x800C1E0C, 1, jump_answer>, rt::return_kind::r3);
    set_answer(tech_answer, k.tech);
    set_answer(jump_answer, k.jump);
    expect_clean(kWallTech);
  }
}

TEST_P(TechLockstep, JumpInputAtItsBoundaries) {
  struct Case {
    u8 counter;
    f32 window, stick_y, threshold;
  };
  // Counter and window meet at 10, stick and threshold at 0.5, with 0.49999997f the float just
  // below. Counter 130 against 129.0 tells an unsigned byte from a signed one, which would be -126
  // and under the window.
  const Case cases[] = {
      {10, 10.0f, 0.0f, 0.5f},  {9, 10.0f, 0.0f, 0.5f},  {10, 10.0f, 0.5f, 0.5f}, {10, 10.0f, 0.49999997f, 0.5f},
      {200, 200.5f, -1.0f, 0.5f}, {255, kNaN, kNaN, 0.5f}, {0, 0.0f, 1.0f, kNaN},  {130, 129.0f, 0.7f, -0.0f},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << int(k.counter) << " " << k.window << " " << k.stick_y << " " << k.threshold);
    rt::write8(c, kFighter + 0x67E, k.counter);
    set_cd(0x250, k.window);
    set(0x624, k.stick_y);
    set_cd(0x70, k.threshold);
    expect_clean(kJumpInput, kFighter);
  }
}

TEST_P(TechLockstep, WallCollisionFrozenAndFree) {
  rt::Cpu& c = cpu();
  // The last two values are negative as signed words, which separates a test for nonzero from a
  // test for greater than zero.
  for (const u32 freeze : {0u, 1u, 9u, 0xFFFFFFFFu, 0x80000000u}) {
    SCOPED_TRACE(freeze);
    rt::write32(c, kFighter + 0x2340, freeze);
    expect_clean(kWallColl);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, TechLockstep, ::testing::Values(u8(0), u8(1)));

TEST_P(WallLockstep, WallEntryByFreezeAndSide) {
  struct Case {
    u32 state, freeze, exponent, contacts;
    f32 direction;
  };
  const Case cases[] = {
      {202, 6, 0, 0x0800, -1.0f}, {203, 0, 3, 0x0020, 1.0f}, {203, 0xFFFFFFFF, 0x80000000, 0x0820, -1.0f},
      {202, 1, 7, 0, 1.0f},       {203, 0, 0, 0x0800, -0.0f}, {202, 2, 1, 0x0020, kNaN},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.state << " " << k.freeze << " " << k.exponent << " " << std::hex << k.contacts);
    rt::write32(cpu(), kFighter + 0x824, k.contacts);
    // Starts nonzero so that an entry which clears this word differs from one that leaves it
    // alone.
    rt::write32(cpu(), kFighter + 0x2348, 0x55);
    // The argument list below carries integers only, so the float argument goes into its register
    // by hand.
    cpu().regs.fpr[1].ps0 = k.direction;
    testing::expect_clean_check(bench, checked, "enter", 0x800C1E64, {kGObj, k.state, k.freeze, k.exponent});
  }
}

TEST_P(WallLockstep, FreezeCountdownAndPushOff) {
  struct Case {
    u32 state, freeze, request;
    u8 jumps;
    u32 exponent, frames;
  };
  // Freeze 1 is one step from zero, 3 is midway and 0 is already over. Jump count 200 checks that
  // the byte is read unsigned, and exponent 0xFFFFFFFE is -2 as a signed word.
  const Case cases[] = {
      {202, 1, 0, 0, 0, 1}, {202, 1, 1, 2, 3, 0}, {203, 1, 0, 2, 3, 1}, {203, 1, 0, 0, 5, 1},
      {203, 1, 0, 1, 0, 1}, {203, 3, 1, 1, 2, 0}, {202, 0, 1, 1, 2, 0}, {203, 1, 0, 200, 0xFFFFFFFE, 1},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.state << " " << k.freeze << " " << k.request << " " << int(k.jumps) << " "
                                      << k.exponent);
    rt::write32(c, kFighter + 0x10, k.state);
    rt::write32(c, kFighter + 0x2340, k.freeze);
    rt::write32(c, kFighter + 0x2348, k.request);
    rt::write8(c, kFighter + 0x1969, k.jumps);
    rt::write32(c, kFighter + 0x234C, k.exponent);
    set_answer(frames_answer, k.frames);
    set(0x2C, -1.0f);
    expect_clean(0x800C2028);
  }
}

TEST_P(WallLockstep, InputsDuringAndAfterTheFreeze) {
  struct Case {
    u32 freeze;
    u8 counter;
    f32 stick_y;
    u32 chain, script_word;
  };
  // The first four cases keep the freeze at 4 and move the jump input across its limits, counter 9
  // or 10 against window 10 and stick 0.0 or 0.5 against 0.5. The rest have no freeze and a jump
  // input well inside both limits, varying the chain answer and the script word instead.
  const Case cases[] = {
      {4, 9, 0.0f, 0, 0}, {4, 10, 0.0f, 0, 0}, {4, 10, 0.5f, 0, 0}, {4, 200, kNaN, 0, 0}, {0, 0, 1.0f, 1, 1},
      {0, 0, 1.0f, 2, 1}, {0, 0, 1.0f, 5, 1}, {0, 0, 1.0f, 8, 1},  {0, 0, 1.0f, 0, 1},  {0, 0, 1.0f, 0, 0},
  };
  rt::Cpu& c = cpu();
  set_cd(0x250, 10.0f);
  set_cd(0x70, 0.5f);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.freeze << " " << int(k.counter) << " " << k.stick_y << " " << k.chain);
    rt::write32(c, kFighter + 0x2340, k.freeze);
    // Cleared for each case so that a request raised by one does not carry into the next.
    rt::write32(c, kFighter + 0x2348, 0);
    rt::write8(c, kFighter + 0x67E, k.counter);
    set(0x624, k.stick_y);
    set_answer(chain_answer, k.chain);
    rt::write32(c, kFighter + 0x2200, k.script_word);
    expect_clean(0x800C2180);
  }
}

TEST_P(WallLockstep, PhysicsOnlyAfterTheFreeze) {
  rt::Cpu& c = cpu();
  for (const u32 freeze : {3u, 0u}) {
    // The two values are complements: bit 0x08 alone, then all the others without it.
    for (const u8 flags : {u8(0x08), u8(0xF7)}) {
      SCOPED_TRACE(::testing::Message() << freeze << " " << int(flags));
      rt::write32(c, kFighter + 0x2340, freeze);
      rt::write8(c, kFighter + 0x221A, flags);
      expect_clean(0x800C22C0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, WallLockstep, ::testing::Values(u8(0), u8(1)));

struct TechEntryLockstep : EntryLockstep {};

TEST_P(TechEntryLockstep, TechEntriesOnTheGroundAndInTheAir) {
  struct Case {
    u32 airborne;
    f32 stick, facing;
    bool input;
  };
  // Airborne 2 tells a test for nonzero from a test for exactly 1. The stick points against the
  // facing in the second case and along it in the third.
  const Case cases[] = {
      {1, 0.0f, 1.0f, true}, {0, 0.7f, -1.0f, true}, {2, -0.7f, -1.0f, true}, {1, 0.7f, 1.0f, false},
  };
  rt::Cpu& c = cpu();
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.airborne << " " << k.stick << " " << k.facing << " " << k.input);
    rt::write32(c, kFighter + 0xE0, k.airborne);
    set(0x620, k.stick);
    set(0x2C, k.facing);
    tech_input(k.input);
    expect_clean(0x80098928);
    expect_clean(0x8009872C);
  }
}

TEST_P(TechEntryLockstep, CeilingTechAndItsDrift) {
  struct Case {
    u32 contacts;
    bool input;
    u8 script;
    u32 frames;
  };
  const Case cases[] = {
      {0x4000, true, 0x10, 1}, {0x4000, false, 0x10, 0}, {0xBFFF, true, 0xEF, 0}, {0xFFFF, true, 0xFF, 0},
  };
  rt::Cpu& c = cpu();
  set(0x620, -0.8125f);
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << k.contacts << " " << k.input << " " << int(k.script));
    rt::write32(c, kFighter + 0x824, k.contacts);
    // All ones before the entry, so any bit the entry clears shows up.
    rt::write32(c, kFighter + 0x2210, 0xFFFFFFFF);
    tech_input(k.input);
    expect_clean(0x800C23A0);
    // Replaces the top byte of that word, guest memory being big-endian, so the second function
    // sees the chosen bits whatever the entry left. 0x10 and 0xEF are complements.
    rt::write8(c, kFighter + 0x2210, k.script);
    set_answer(frames_answer, k.frames);
    expect_clean(0x800C252C);
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, TechEntryLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::status_lockstep
