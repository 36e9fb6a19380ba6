// The thrown victim and the damage landing check in lockstep against guest
// code written from their steps, in both floating-point modes: the entry by
// throw and thrower kind with an unrounded rate, the follow callback, the
// per-frame stop frame, root motion, decay and break-out over the timers at
// their bounds, the camera by thrower state, the release's knockback
// direction over the angle window, the throw hit, the stop and the resume,
// and the landing check's chain.
#include <fmt/format.h>

#include "ft_held_bench.h"

namespace korv::game::held_bench {
namespace {

// Three of these addresses are the ones the smoke test knows as kVictimThrown, kVictimLaunch and
// kVictimStop. There only the calls to them are recorded, while here their bodies run.
constexpr u32 ftCo_800DE3FC = 0x800DE3FC, ftCo_800DE508 = 0x800DE508, ftCo_800DE5A4 = 0x800DE5A4;
constexpr u32 kThrownFAnim = 0x800DE69C, kThrownBAnim = 0x800DE6C8, kThrownHiAnim = 0x800DE6F4;
constexpr u32 kThrownHiCam = 0x800DE720, kThrownLwAnim = 0x800DE76C, fn_800DE798 = 0x800DE798;
constexpr u32 ftCo_800DE7C0 = 0x800DE7C0, ftCo_800DE854 = 0x800DE854, ftCo_800DE920 = 0x800DE920;
constexpr u32 ftCo_800DE974 = 0x800DE974, ftCo_80090184 = 0x80090184;

struct ThrownVictimLockstep : HeldBench {
  ThrownVictimLockstep() {
    set_common(0x70, 0.6625f);
    set_common(0x3A4, 0.5f);
    set_common(0x3C8, 0.25f);
    set_common(0x3BC, -3.0f);
    // These are fields of the grabber's hit record at 0xF2C, laid out like the one at 0xDF4:
    // damage at 0x8 and 0xC, angle at 0x20, a copied word at 0x30. The angle is -100 as a signed
    // number, so it must survive the copy with all its bits.
    set_grabber_word(0xF34, 0x1234);
    set_grabber(0xF38, 13.7f);
    set_grabber_word(0xF4C, 0xFFFFFF9Cu);
    set_grabber_word(0xF5C, 0xABCD);
    set_float_answer(knockback_answer, 88.125f);
    set_answer(line_ok_answer, 0);
  }
};

TEST_P(ThrownVictimLockstep, EntryByThrowAndThrowerKind) {
  for (const u32 kind : {4u, 14u, 2u}) {
    for (const u32 id : {239u, 240u, 241u, 242u, 243u}) {
      // The values are bit 0x08 clear, bit 0x08 alone, and every bit except 0x08, so a test of a
      // neighbouring bit would show.
      for (const u8 flag : {u8(0x00), u8(0x08), u8(0xF7)}) {
        const std::string what = fmt::format("kind {} id {} flag {:#x}", kind, id, flag);
        set_grabber_word(0x4, kind);
        rt::write8(cpu(), kGrabber + 0x221F, flag);
        set(0x1A4C, 17.25f);
        set_bits(0x2226, 0x20, false);
        set_word(0x2340, 1);
        // A rate with bits below a single's, as a double argument.
        cpu().regs.fpr[1] = {1.2345678901234567, 0.0};
        check(what, ftCo_800DE3FC, {kVictimGObj, id});
        // The timer survives only for thrower kind 4 with throws 239 and 240. Kind 4 with 241
        // clears it, and so does kind 14 with 239.
        EXPECT_EQ(field(0x1A4C), kind == 4 && id <= 240 ? 17.25f : 0.0f) << what;
        // The entry installs the follow callback that the next test runs directly.
        EXPECT_EQ(word(0x21B0), 0x800DE508u) << what;
        EXPECT_EQ(field(0x2C), -1.0f) << what;
      }
    }
  }
}

TEST_P(ThrownVictimLockstep, FollowCallbackAtTheGripJoint) {
  for (const f32 facing : {1.0f, -1.0f, 0.3000001f}) {
    set(0x2C, facing);
    const f32 k = -0.70000005f * 1.1f;
    // The joint is placed at the negative of the offset, so the sums nearly cancel and what is
    // left is rounding error. A product rounded at a different point becomes visible, where a
    // large sum would hide it.
    place_joint(kVictimJoints + 0x300, -(facing * k), -(3.3000002f * 1.1f), 0.9f);
    check(fmt::format("cancelling, facing {}", facing), ftCo_800DE508, {kVictimGObj});
    place_joint(kVictimJoints + 0x300, 11.9f, 17.300001f, 0.9f);
    check(fmt::format("facing {}", facing), ftCo_800DE508, {kVictimGObj});
    EXPECT_EQ(word(0xB8), 0u);
  }
}

TEST_P(ThrownVictimLockstep, PerFrameStopRootMotionDecayAndBreakOut) {
  struct Pause {
    u32 armed;
    f32 frame;
  };
  // The value 0x100 arms the pause with an empty low byte, so the whole word must be tested. Frame
  // -0.0 has to equal 0.0, and NaN equals no frame.
  const Pause pauses[] = {{0, 6.5f}, {1, 6.5f}, {1, 0.0f}, {1, -0.0f}, {1, 7.0f}, {1, kNaN}, {0x100, 6.5f}};
  // The timer 0.50000006 is the next single above 0.5, the value planted in the common data at
  // 0x3A4.
  const f32 timers[] = {0.0f, -0.0f, 0.5f, 0.50000006f, 3.0f, kNaN, -2.0f};
  for (const Pause& p : pauses) {
    for (const f32 timer : timers) {
      for (const u8 request : {u8(0), u8(1)}) {
        // The second value is the single just below the threshold of 0.6625, so the pair tells "at
        // least" from "above".
        for (const f32 stick : {0.6625f, 0.66249996f}) {
          const std::string what =
              fmt::format("armed {:#x} frame {} timer {} request {} stick {}", p.armed, p.frame, timer, request, stick);
          for (const u32 fn : {ftCo_800DE5A4, kThrownFAnim, kThrownBAnim, kThrownHiAnim, kThrownLwAnim}) {
            // All inputs are written again for each function, because a run can change them or end
            // the hold, and the next one must not start from what it left.
            set_word(0x2340, p.armed);
            set(0x2344, p.frame);
            set(0x1A4C, timer);
            rt::write8(cpu(), kVictim + 0x234C, request);
            set(0x624, stick);
            set_word(0x1A58, kGrabberGObj);
            set_grabber_word(0x1A58, kVictimGObj);
            set_answer(mash_answer, timer == 3.0f);
            check(what, fn, {kVictimGObj});
          }
        }
      }
    }
  }
}

TEST_P(ThrownVictimLockstep, CameraByTheThrowersKindAndState) {
  for (const u32 kind : {4u, 5u}) {
    for (const u32 state : {221u, 220u}) {
      set_grabber_word(0x4, kind);
      set_grabber_word(0x10, state);
      check(fmt::format("kind {} state {}", kind, state), kThrownHiCam, {kVictimGObj});
    }
  }
}

TEST_P(ThrownVictimLockstep, ReleaseIntoKnockbackOverTheAngleWindow) {
  // The pairs 90 and 91, and 269 and 270, stand on either side of the window's edges. The last two
  // values are negative when signed but huge when unsigned, so they show which comparison is used.
  for (const u32 angle : {90u, 91u, 180u, 269u, 270u, 0xFFFFFFFFu, 0x80000000u}) {
    for (const u32 thrower : {0u, kGrabberGObj}) {
      for (const u32 down : {0u, 1u, 0x100u}) {
        const std::string what = fmt::format("angle {:#x} thrower {:#x} down {:#x}", angle, thrower, down);
        set_word(0x1848, angle);
        set(0x1844, -0.70000005f);
        set_word(0x21EC, 0x11);
        set_word(0x234C, 0x22);
        check(what, ftCo_800DE7C0, {kVictimGObj, thrower, down});
        // With a thrower, the exit callback and the thrower's object are stored. Without one, both
        // words must keep the markers 0x11 and 0x22.
        EXPECT_EQ(word(0x21EC), thrower ? 0x800DE798u : 0x11u) << what;
        EXPECT_EQ(word(0x234C), thrower ? thrower : 0x22u) << what;
      }
    }
  }
  set_word(0x234C, kGrabberGObj);
  check("exit", fn_800DE798, {kVictimGObj});
}

TEST_P(ThrownVictimLockstep, ThrowHitFromTheThrowersCapsule) {
  for (const f32 facing : {1.0f, -1.0f}) {
    set_grabber(0x2C, facing);
    check(fmt::format("facing {}", facing), ftCo_800DE854, {kVictimGObj});
    // The victim is sent against the thrower's facing, whereas the common hit on oneself uses the
    // facing unchanged.
    EXPECT_EQ(field(0x1844), -facing);
    EXPECT_EQ(word(0x1848), 0xFFFFFF9Cu);
    EXPECT_EQ(word(0x1860), 0xABCDu);
    EXPECT_EQ(field(0x1850), 88.125f);
  }
}

TEST_P(ThrownVictimLockstep, StopAtAFrameAndResume) {
  for (const f32 at : {6.5f, 0.0f, 7.0f, kNaN}) {
    for (const f32 frame : {6.5f, kNaN}) {
      const std::string what = fmt::format("stop {} at frame {}", at, frame);
      set(0x894, frame);
      set(0x2344, 9.0f);
      set_word(0x2340, 0);
      cpu().regs.fpr[1] = {f64(at), f64(at)};
      check(what, ftCo_800DE920, {kVictimGObj});
      EXPECT_EQ(word(0x2340), 1u) << what;
      // The resume runs on the state the stop has just left, so the two calls must stay in this
      // order. The word at 0x2340 is the armed word that the per-frame test varies.
      check(what, ftCo_800DE974, {kVictimGObj});
      EXPECT_EQ(word(0x2340), 0u) << what;
    }
  }
}

TEST_P(ThrownVictimLockstep, DamageLandingCheckChain) {
  // The answer 2 checks that any nonzero result counts, not only 1.
  for (u32 accepting = 0; accepting <= 2; ++accepting) {
    set_answer(tech_answer, accepting);
    check(fmt::format("accepting {}", accepting), ftCo_80090184, {kVictimGObj});
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, ThrownVictimLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::held_bench
