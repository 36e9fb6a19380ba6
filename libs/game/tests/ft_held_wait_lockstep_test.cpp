// The held, escape-jump and pummelled victim in lockstep against guest code
// written from their steps, in both floating-point modes: the hold's start
// by the grabber's kind, the capture set-up and the Hi/Lw switches with the
// joint bound and free, the struggle and the grab break over the timers at
// and around their bounds, the jump request's window and buttons, the stick
// test at its threshold, the escape jump and its interrupt chain, and the
// pummelled states' entries and animation ends.
#include <fmt/format.h>

#include "ft_held_bench.h"

namespace korv::game::held_bench {
namespace {

constexpr u32 fn_800DB5D8 = 0x800DB5D8, fn_800DB6C8 = 0x800DB6C8, fn_800DB790 = 0x800DB790;
constexpr u32 fn_800DB8A4 = 0x800DB8A4, kWaitHiAnim = 0x800DB908, kWaitHiIASA = 0x800DBA4C;
constexpr u32 kWaitHiPhys = 0x800DBA6C, kWaitHiColl = 0x800DBA8C, fn_800DBAC4 = 0x800DBAC4;
constexpr u32 fn_800DBAE4 = 0x800DBAE4, kWaitLwAnim = 0x800DBD10, kWaitLwIASA = 0x800DBD30;
constexpr u32 kWaitLwPhys = 0x800DBD50, kWaitLwColl = 0x800DBE9C, fn_800DBED4 = 0x800DBED4;
constexpr u32 fn_800DC014 = 0x800DC014, fn_800DC044 = 0x800DC044, fn_800DC070 = 0x800DC070;
constexpr u32 kJumpAnim = 0x800DC110, kJumpIASA = 0x800DC160, kJumpPhys = 0x800DC224, kJumpColl = 0x800DC264;
constexpr u32 ftCo_800DC284 = 0x800DC284, kDamageHiAnim = 0x800DC2E4, kDamageHiPhys = 0x800DC32C;
constexpr u32 kDamageHiColl = 0x800DC34C, fn_800DC384 = 0x800DC384, ftCo_800DC3A4 = 0x800DC3A4;
constexpr u32 kDamageLwAnim = 0x800DC468, kDamageLwPhys = 0x800DC4B0, kDamageLwColl = 0x800DC5EC;
constexpr u32 fn_800DC624 = 0x800DC624;
// Lies 0x300 bytes past the start of the victim's joints and is placed apart from kHoldJoint, so
// the two can be given different positions in the set-up test.
constexpr u32 kGripJoint = kVictimJoints + 0x300;

// Loads the tuning values before each test body. The bounds that the tests probe come from here,
// so a value changed here must be changed in the matching expectations as well.
struct HeldWaitLockstep : HeldBench {
  HeldWaitLockstep() {
    // The stick threshold. The tests use 0.6625 itself, which passes, and 0.66249996, the next
    // float below it, which does not.
    set_common(0x70, 0.6625f);
    set_common(0x3A4, 0.5f);
    set_common(0x3A8, 0.25f);
    // Upper bound of the jump request window. A frame count of 11.999999 is inside it and 12.0 is
    // already outside.
    set_common(0x3AC, 12.0f);
    set_common(0x3B0, 3.0f);
    set_common(0x3B4, 2.5f);
    // The escape jump's interrupt test runs at the float just below this value, at the value
    // itself and well past it.
    set_common(0x3B8, 9.0f);
    set_float_answer(scale_answer, 1.1f);
    set_float_answer(radius_answer, 5.5f);
    // The two item words get different non-zero values, so code that reads one in place of the
    // other gives a different result. The hold start test overwrites both.
    set_grabber_word(0x2238, 0x80B10000);
    set_grabber_word(0x223C, 0x80B20000);
  }
  void grabber_kind(u32 kind) { set_grabber_word(0x4, kind); }
};

// Only a grabber of kind 14 may set bit 0x20 of 0x2226 and install the callback at 0x21B0. Kind 13
// sits next to it in the list to catch a range test used in place of an equality.
TEST_P(HeldWaitLockstep, HoldStartByTheGrabbersKindAndTetherItems) {
  for (const u32 kind : {0u, 6u, 13u, 14u, 20u, 21u}) {
    for (const u32 item : {0u, 0x80B30000u}) {
      for (const u32 state : {223u, 226u, 224u}) {
        const std::string what = fmt::format("kind {} item {:#x} state {}", kind, item, state);
        grabber_kind(kind);
        set_grabber_word(0x2238, item);
        set_grabber_word(0x223C, item);
        set_word(0x10, state);
        // Cleared on each pass because the kind-14 passes set this bit. Left alone, it could still
        // be set when kind 20 follows and expects 0.
        set_bits(0x2226, 0x20, false);
        set_bits(0x221E, 0x80, false);
        set_word(0x21B0, 0);
        check(what, fn_800DB6C8, {kVictimGObj});
        // The lockstep check only shows that the two sides agree. These expectations pin the
        // values themselves, so a mistake shared by both sides still fails.
        EXPECT_EQ(byte(0x2226) & 0x20, kind == 14 ? 0x20 : 0) << what;
        EXPECT_EQ(word(0x21B0), kind == 14 ? 0x800DB464u : 0u) << what;
        EXPECT_EQ(rt::read16(cpu(), kVictim + 0x1A6A), 511) << what;
      }
    }
  }
  // The kind-14 sphere: bone of part 2, state words 1 and 0, zero offsets and
  // the radius divided by the victim's scale.
  EXPECT_EQ(rt::read32(cpu(), kAnswers + 0x100), 3u);
  EXPECT_EQ(rt::read32(cpu(), kAnswers + 0x104), 1u);
  EXPECT_EQ(rt::read32(cpu(), kAnswers + 0x108), 0u);
  // Compared as raw bits, so the single-precision quotient has to match exactly and not just
  // closely.
  EXPECT_EQ(rt::read32(cpu(), kAnswers + 0x124), bits(5.5f / 1.1f));
}

TEST_P(HeldWaitLockstep, SetUpAndSwitchesWithTheJointBoundAndFree) {
  // 0.85 times the scale answer 1.1, about 0.935. The hold heights below lie far above it, exactly
  // on it and under it, so a strict and an inclusive comparison give different results.
  const f32 limit = 0.85f * 1.1f;
  for (const u32 kind : {4u, 14u}) {
    for (const bool bound : {false, true}) {
      for (const f32 hold_y : {20.7f, limit, 0.1f}) {
        for (const u32 airborne : {0u, 1u}) {
          const std::string what = fmt::format("kind {} bound {} hold y {} airborne {}", kind, bound, hold_y, airborne);
          grabber_kind(kind);
          place_joint(kHoldJoint, 14.100001f, hold_y, -0.3f);
          place_joint(kGripJoint, 11.9f, 0.0f, 0.9f);
          for (const u32 fn : {fn_800DB5D8, fn_800DB790, fn_800DBAE4, fn_800DBAC4, fn_800DBED4, kWaitLwPhys,
                               kWaitHiPhys, kWaitHiColl, kWaitLwColl, ftCo_800DC284, ftCo_800DC3A4, fn_800DC384,
                               fn_800DC624, kDamageLwPhys, kDamageHiPhys, kDamageHiColl, kDamageLwColl}) {
            // Written again before each function, because the functions run on the same victim and
            // an earlier one in the list may have changed the bit, the airborne word or the rate.
            set_bits(0x2226, 0x20, bound);
            set_word(0xE0, airborne);
            set(0x2344, 4.0f);
            check(fmt::format("{} at {:#x}", what, fn), fn, {kVictimGObj});
          }
        }
      }
    }
  }
}

// The grounded states' physics lift only on the answer 1 of the snap-and-test.
TEST_P(HeldWaitLockstep, GroundedPhysicsLiftOnlyWhenTheSnapAnswersOne) {
  // The replacement reads its answer from guest memory, so the loop can change the answer without
  // registering the port again.
  bench.register_port(
      0x800DAD18, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 0x200); }, rt::return_kind::r3);
  // 2 and 0xFFFFFFFF are non-zero but must not lift. A plain truth test on the answer would pass
  // for 0 and 1 and fail here.
  for (const u32 snap : {0u, 1u, 2u, 0xFFFFFFFFu}) {
    rt::write32(cpu(), kAnswers + 0x200, snap);
    for (const u32 fn : {kWaitLwPhys, kDamageLwPhys}) {
      // 227 is neither of the two lift targets, 224 and 225, so a run that does not lift is seen
      // as an unchanged state.
      set_word(0x10, 227);
      check(fmt::format("snap {:#x} at {:#x}", snap, fn), fn, {kVictimGObj});
      EXPECT_EQ(word(0x10), snap == 1 ? (fn == kWaitLwPhys ? 224u : 225u) : 227u) << snap;
    }
  }
}

TEST_P(HeldWaitLockstep, StruggleAndGrabBreakOverTheTimers) {
  // Decay 0.5: a timer of 0.5 reaches exactly 0.0 and breaks.
  const f32 timers[] = {5.0f, 0.5f, 0.50000006f, 0.25f, kNaN, -0.0f};
  // Both zeros are here because they compare equal but differ in their bits, and NaN because every
  // ordered comparison with it is false.
  const f32 rates[] = {0.0f, -0.0f, 1.0f, 2.0f, 0.5f, kNaN};
  for (const f32 timer : timers) {
    for (const f32 rate : rates) {
      for (const u32 mash : {0u, 1u}) {
        for (const u8 request : {u8(0), u8(1)}) {
          for (const f32 stick : {0.6625f, 0.66249996f}) {
            const std::string what =
                fmt::format("timer {} rate {} mash {} request {} stick {}", timer, rate, mash, request, stick);
            // The timer, rate, frame count, request and grabber link are all rewritten for each
            // function, since the struggle step changes some of them and the second function would
            // otherwise start from the first one's result.
            for (const u32 fn : {kWaitHiAnim, kWaitLwAnim}) {
              set(0x1A4C, timer);
              set(0x2344, rate);
              set(0x2340, mash ? 16777218.0f : 3.0f);
              // A mash goes with the start count 16777218, where adding 1.0 has no exact
              // single-precision result, so the rounding of the sum is tested along with the
              // break.
              set_answer(mash_answer, mash);
              rt::write8(cpu(), kVictim + 0x234C, request);
              set(0x624, stick);
              set_word(0x1A58, kGrabberGObj);
              check(what, fn, {kVictimGObj});
            }
          }
        }
      }
    }
  }
}

TEST_P(HeldWaitLockstep, MashStepAndThePummelledAnimationEnds) {
  // 16777218 + 1.0 rounds to 16777220 only when the double sum is rounded.
  for (const f32 frames : {0.0f, 11.0f, 16777218.0f, kNaN}) {
    for (const u32 remaining : {0u, 1u}) {
      for (const u32 mash : {0u, 1u}) {
        const std::string what = fmt::format("frames {} remaining {} mash {}", frames, remaining, mash);
        set_answer(frames_answer, remaining);
        set_answer(mash_answer, mash);
        // Count and timer are restored per function, so each of the three steps once from the same
        // start.
        for (const u32 fn : {fn_800DB8A4, kDamageHiAnim, kDamageLwAnim}) {
          set(0x2340, frames);
          set(0x1A4C, 2.0f);
          check(what, fn, {kVictimGObj});
        }
      }
    }
  }
}

TEST_P(HeldWaitLockstep, JumpRequestWindowButtonsAndStickThreshold) {
  for (const f32 frames : {11.999999f, 12.0f, 13.0f, kNaN}) {
    // 0xFFFFF3FF is every button except 0x400 and 0x800, so it must not raise the request. Either
    // of those two bits is enough alone.
    for (const u32 buttons : {0u, 0x400u, 0x800u, 0xC00u, 0x1000u, 0xFFFFF3FFu}) {
      const std::string what = fmt::format("frames {} buttons {:#x}", frames, buttons);
      set(0x2340, frames);
      set_word(0x668, buttons);
      for (const u32 fn : {fn_800DC014, kWaitHiIASA, kWaitLwIASA}) {
        // A request left at 1 by the previous run would hide a function that fails to set it, or
        // make a rejected case look accepted.
        rt::write8(cpu(), kVictim + 0x234C, 0);
        check(what, fn, {kVictimGObj});
      }
      // Reads the byte left by the last function in the list, kWaitLwIASA. The other two are
      // covered by the lockstep check alone. NaN frames fail the comparison and expect 0.
      EXPECT_EQ(byte(0x234C), frames < 12.0f && (buttons & 0xC00) ? 1 : 0) << what;
    }
  }
  // The test is signed, so a full stick of -1.0 does not pass, and NaN does not either.
  for (const f32 stick : {0.6625f, 0.66249996f, 1.0f, -1.0f, kNaN}) {
    set(0x624, stick);
    EXPECT_EQ(check(fmt::format("stick {}", stick), fn_800DC044, {kVictimGObj}), stick >= 0.6625f ? 1u : 0u);
  }
}

TEST_P(HeldWaitLockstep, EscapeJumpEntryAndItsCallbacks) {
  // A facing that is neither 1 nor -1 tells a multiplication by the field from a mere test of its
  // sign.
  for (const f32 facing : {1.0f, -1.0f, 0.3000001f}) {
    set(0x2C, facing);
    // Put back on each pass because the entry clears the link to the grabber.
    set_word(0x1A58, kGrabberGObj);
    check(fmt::format("facing {}", facing), fn_800DC070, {kVictimGObj});
    EXPECT_EQ(word(0x1A58), 0u);
  }
  set(0x16C, 0.095f);
  set(0x170, 2.4f);
  check("phys", kJumpPhys, {kVictimGObj});
  check("coll", kJumpColl, {kVictimGObj});
  for (const u32 remaining : {0u, 1u}) {
    set_answer(frames_answer, remaining);
    set(0x2340, 8.0f);
    check(fmt::format("anim remaining {}", remaining), kJumpAnim, {kVictimGObj});
  }
  for (const f32 frames : {8.999999f, 9.0f, 30.0f, kNaN}) {
    // Tries nine answers of the interrupt chain at each frame count, so the bound at 9.0 is
    // crossed both with and without an accepted interrupt.
    for (u32 accepting = 0; accepting <= 8; ++accepting) {
      set(0x2340, frames);
      set_answer(check_answer, accepting);
      check(fmt::format("frames {} accepting {}", frames, accepting), kJumpIASA, {kVictimGObj});
    }
  }
}

// The parameter selects the floating-point mode, so each test runs once in either mode.
INSTANTIATE_TEST_SUITE_P(FpModes, HeldWaitLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::held_bench
