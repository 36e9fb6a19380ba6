// Saxil's up special in lockstep against guest code written from its steps,
// in both floating-point modes: the air travel's collision with its landing
// tests, its three surface tests against the tolerance converted from a
// signed word and its repeated end entries; the ground travel's wall and
// floor-end branches; the travel timers; the end entries' kept velocity;
// the end state's decaying fall; the start entries' divided velocity; the
// situation changes and the effect bookkeeping.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "puvel_lockstep_stand_ins.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_saxil_up_lockstep();

namespace korv::game::ft_saxil_up_lockstep_test {
namespace {

using puvel_lockstep::answers_f1;
using puvel_lockstep::answers_r3;
using puvel_lockstep::kLog;
using puvel_lockstep::logged;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kParts = 0x80A40000;
// These words are the branch switches of the tests. kGround serves two callees, 0x80082708 and
// 0x800827A0, so one write sets the answer of both.
constexpr u32 kAnswers = 0x80A70000, kFramesLeft = kAnswers, kLanded = kAnswers + 4, kLedge = kAnswers + 8;
constexpr u32 kPlatform = kAnswers + 12, kAngle = kAnswers + 16, kGround = kAnswers + 20;
constexpr u32 kSda2 = 0x804DF9E0;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

constexpr u32 kCreateGfx = 0x801450A0, kStartGfx = 0x801450D4, kEndGfx = 0x80145164;
constexpr u32 kStartEnter = 0x801451DC, kAirStartEnter = 0x80145258, kStartAnim = 0x801452EC;
constexpr u32 kAirStartAnim = 0x80145328, kAirStartPhys = 0x8014538C, kStartColl = 0x801453D0;
constexpr u32 kAirStartColl = 0x8014540C, kStartToAir = 0x8014547C, kAirStartToGround = 0x801454E8;
constexpr u32 kTravelAnim = 0x80145554, kAirTravelAnim = 0x80145590, kTravelColl = 0x801455F8;
constexpr u32 kAirTravelColl = 0x80145698, kTravelToAir = 0x801458A4, kAirTravelToGround = 0x80145920;
constexpr u32 kAirEndAnim = 0x80145DEC, kAirEndPhys = 0x80145E74, kEndColl = 0x80145EF0;
constexpr u32 kAirEndColl = 0x80145F2C, kEndToAir = 0x80145FB0, kEndEnter = 0x80146010, kAirEndEnter = 0x801460CC;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Logs the call, then writes a point through r5. The three coordinates differ, so one stored at
// the wrong offset shows in the comparison.
void joint_point(rt::Cpu& c) {
  logged<0x8000B1CC, 3>(c);
  rt::write32(c, c.regs.gpr[5], bits(12.75f));
  rt::write32(c, c.regs.gpr[5] + 4, bits(-3.5f));
  rt::write32(c, c.regs.gpr[5] + 8, bits(kNaN));
}

struct SaxilUpLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  SaxilUpLockstep() {
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_saxil_up_lockstep());
    bench.register_unit("vantor/ft/kinds/ftSaxil/ftsaxilspecialhi");
    // The launches at 0x80145990 and 0x80145B94 are only logged here, so the hand-over to them is
    // checked without running them.
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x8006EBA4, logged<0x8006EBA4, 1>, rt::return_kind::none},
        {0x8006F238, answers_r3<0x8006F238, 1, kFramesLeft>, rt::return_kind::r3},
        {0x8000B1CC, joint_point, rt::return_kind::none},
        {0x8005FDDC, logged<0x8005FDDC, 3, 0, 5>, rt::return_kind::none},
        {0x8007D494, logged<0x8007D494, 1, 2>, rt::return_kind::none},
        {0x8007CEF4, logged<0x8007CEF4, 1>, rt::return_kind::none},
        {0x8007D60C, logged<0x8007D60C, 1>, rt::return_kind::none},
        {0x8007D7FC, logged<0x8007D7FC, 1>, rt::return_kind::none},
        {0x800822A4, answers_r3<0x800822A4, 2, kLanded>, rt::return_kind::r3},
        {0x80081298, answers_r3<0x80081298, 1, kLedge>, rt::return_kind::r3},
        {0x8009A134, answers_r3<0x8009A134, 1, kPlatform>, rt::return_kind::r3},
        {0x8000D790, answers_f1<0x8000D790, 2, kAngle, 4>, rt::return_kind::f1},
        {0x80082708, answers_r3<0x80082708, 1, kGround>, rt::return_kind::r3},
        {0x800827A0, answers_r3<0x800827A0, 1, kGround>, rt::return_kind::r3},
        {0x8007D4B8, logged<0x8007D4B8, 1>, rt::return_kind::none},
        {0x8007D440, logged<0x8007D440, 1, 1>, rt::return_kind::none},
        {0x800D5CB0, logged<0x800D5CB0, 2, 1>, rt::return_kind::none},
        {0x80096900, logged<0x80096900, 4, 2>, rt::return_kind::none},
        {0x80145990, logged<0x80145990, 1>, rt::return_kind::none},
        {0x80084F3C, logged<0x80084F3C, 1>, rt::return_kind::none},
        {0x8007CB74, logged<0x8007CB74, 1>, rt::return_kind::none},
        {0x8008A2BC, logged<0x8008A2BC, 1>, rt::return_kind::none},
        {0x80145B94, logged<0x80145B94, 1>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    set(kSda2 - 0x6FF8, 10.0f);
    rt::write32(c, kSda2 - 0x6FF4, 0x3C8EFA35);
    set(kSda2 - 0x6FF0, 90.0f);
    // The constant for the PowerPC way of converting a signed word: the word with its sign bit
    // flipped becomes the low half of a double whose high half is 0x43300000, and subtracting this
    // constant leaves the value. For 30 that is 0x433000008000001E less 0x4330000080000000, which
    // is 30.0.
    rt::write64(c, kSda2 - 0x6FE0, 0x4330000080000000ull);
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 4, 16);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5E8, kParts);
    rt::write32(c, kParts + 80, 0x80C10000);
    set(kAttrs + 0x40, 3.0f);
    set(kAttrs + 0x44, 1.0f / 3.0f);
    set(kAttrs + 0x48, 0.07f);
    set(kAttrs + 0x4C, 2.2f);
    rt::write32(c, kAttrs + 0x50, 14);
    set(kAttrs + 0x54, 5.0f);
    set(kAttrs + 0x64, 0.85f);
    rt::write32(c, kAttrs + 0x68, 30);
    set(kAttrs + 0x6C, 0.3f);
    set(kAttrs + 0x70, 1.1f);
    set(kAttrs + 0x74, 22.5f);
    field(0x2C, 1.0f);
    field(0x80, 4.5f);
    field(0x84, -1.7f);
    field(0xEC, 5.5f);
    field(0x17C, 1.3f);
    field(0x894, 35.0f);
    // These words start as a pattern and not as zeros, so a word that only one side clears is
    // seen.
    for (u32 off = 0x2200; off < 0x2360; off += 4) rt::write32(c, kFighter + off, 0xA5A5A5A5);
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void field(u32 off, f32 v) { set(kFighter + off, v); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  void answer(u32 at, u32 v) { rt::write32(cpu(), at, v); }
  void check(const std::string& what, u32 fn) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

TEST_P(SaxilUpLockstep, AirTravelLandsCatchesOrEndsAtSteepSurfaces) {
  for (const u32 landed : {0u, 1u}) {
    // 3 and 4 lie just below the 5.0 at kAttrs + 0x54. 0xFFFFFFFE is -2 as a signed word and
    // 0x7FFFFFFF is the largest one, so a count compared as unsigned, or wrapping when one is
    // added, shows.
    for (const u32 frames : {3u, 4u, 0x7FFFFFFFu, 0xFFFFFFFEu}) {
      for (const f32 pass : {5.0f, kNaN}) {
        for (const u32 platform : {0u, 1u}) {
          for (const u32 ledge : {0u, 1u}) {
            word(0x234C, frames);
            set(kAttrs + 0x54, pass);
            answer(kLanded, landed);
            answer(kPlatform, platform);
            answer(kLedge, ledge);
            word(0x824, 0x6FFF);
            set(kAngle, 3.0f);
            check(fmt::format("landed {} frames {:#x} pass {} platform {} ledge {}", landed, frames, pass, platform,
                              ledge),
                  kAirTravelColl);
          }
        }
      }
    }
  }
  // The loops above end with both answers at 1, so they have to go back to 0 before the surface
  // tests are tried.
  answer(kLanded, 0);
  answer(kLedge, 0);
  // Single bits and groups: 0xFFFF9000 is the complement of 0x6FFF, so together the two show
  // whether a mask takes in bits outside the tested ones.
  for (const u32 flags : {0u, 0x2000u, 0x4000u, 0x1u, 0x20u, 0x40u, 0x800u, 0x1000u, 0x6FFFu, 0xFFFF9000u}) {
    // 120 degrees is 90 plus the tolerance of 30 and equals 2.0943951 radians; 2.0943952f and
    // 2.0943954f are neighbouring singles there, so the last bit of the converted limit matters.
    for (const f32 angle : {1.0f, 2.0943952f, 2.0943954f, 3.0f, kNaN}) {
      // 0xFFFFFFA6 is -90 as a signed word. 0x7FFFFFFF doesn't fit a single exactly and rounds to
      // 2147483648, so the point at which the conversion rounds can show.
      for (const u32 tolerance : {30u, 0u, 0xFFFFFFA6u, 0x80000000u, 0x7FFFFFFFu}) {
        // -0.0 has its sign bit set but equals zero in a comparison, which tells a compare of the
        // facing from a test of its sign bit.
        for (const f32 facing : {1.0f, -1.0f, -0.0f, kNaN}) {
          word(0x234C, 0);
          word(0x824, flags);
          set(kAngle, angle);
          rt::write32(cpu(), kAttrs + 0x68, tolerance);
          field(0x2C, facing);
          field(0x80, 4.5f);
          field(0x84, -1.7f);
          check(fmt::format("flags {:#x} angle {} tolerance {:#x} facing {}", flags, angle, tolerance, facing),
                kAirTravelColl);
        }
      }
    }
  }
}

TEST_P(SaxilUpLockstep, GroundTravelEndsAtWallsAndGoesOnInTheAir) {
  // 0x80000000 is non-zero but negative as a signed word, so a test for non-zero and one for
  // greater than zero give different results.
  for (const u32 ground : {0u, 1u, 0x80000000u}) {
    for (const u32 flags : {0u, 0x1u, 0x800u, 0x1000u, 0x6000u, 0xFFFFF000u, 0xFFFu}) {
      word(0x824, flags);
      answer(kGround, ground);
      field(0x80, 4.5f);
      field(0x84, -1.7f);
      field(0xEC, 5.5f);
      check(fmt::format("ground {:#x} flags {:#x}", ground, flags), kTravelColl);
    }
  }
}

TEST_P(SaxilUpLockstep, TravelTimersEndOnTheirLastFrame) {
  for (const u32 fn : {kTravelAnim, kAirTravelAnim}) {
    // With one taken off, 1 becomes 0, 0 becomes -1 and 0x80000000, the lowest signed word, wraps
    // to 0x7FFFFFFF. These are the values where a test for zero and a test for zero or less part.
    for (const u32 timer : {3u, 2u, 1u, 0u, 0x80000000u, 0x80000001u}) {
      word(0x2340, timer);
      check(fmt::format("{:#x} timer {:#x}", fn, timer), fn);
    }
  }
}

TEST_P(SaxilUpLockstep, EndEntriesKeepAFractionOfTheTravel) {
  for (const u32 fn : {kEndEnter, kAirEndEnter}) {
    for (const f32 keep : {0.3f, 1.0f / 3.0f, kNaN, -0.0f}) {
      // -1e-39f is too small for a normal single, the least of which is about 1.18e-38, so its
      // value survives only where denormals aren't flushed to zero.
      for (const f32 vx : {4.5f, -1e-39f, kNaN}) {
        // 0x80 has only the top bit set and 0x7F has all but the top bit, so a store that touches
        // the wrong bits shows.
        for (const u8 hidden : {u8(0xFF), u8(0x80), u8(0x7F)}) {
          set(kAttrs + 0x6C, keep);
          field(0x80, vx);
          field(0x84, -1.7f);
          field(0xEC, 3.0f * vx);
          rt::write8(cpu(), kFighter + 0x221E, hidden);
          check(fmt::format("{:#x} keep {} vx {} hidden {:#x}", fn, keep, vx, hidden), fn);
        }
      }
    }
  }
}

TEST_P(SaxilUpLockstep, EndStateFallsSlowsAndLands) {
  for (const u32 flag : {0u, 1u, 0x80000000u}) {
    // 1e-38f is itself just below the normal range, so scaling it by 0.85 tests the fall in
    // denormals.
    for (const f32 vy : {-1.7f, 3.0f, kNaN, 1e-38f}) {
      for (const f32 factor : {0.85f, kNaN}) {
        word(0x2200, flag);
        field(0x84, vy);
        set(kAttrs + 0x64, factor);
        check(fmt::format("flag {:#x} vy {} factor {}", flag, vy, factor), kAirEndPhys);
      }
    }
  }
  for (const u32 left : {0u, 1u}) {
    answer(kFramesLeft, left);
    check(fmt::format("air end animation, frames left {}", left), kAirEndAnim);
    check(fmt::format("end animation, frames left {}", left), 0x80145DB0);
  }
  for (const u32 fn : {0x8014536Cu, 0x801455D4u, 0x80145E54u}) check(fmt::format("physics {:#x}", fn), fn);
  for (const u32 fn : {0x80145364u, 0x80145368u, 0x801455CCu, 0x801455D0u, 0x801455F4u, 0x80145E4Cu, 0x80145E50u})
    check(fmt::format("empty callback {:#x}", fn), fn);
  for (const u32 ground : {0u, 1u}) {
    answer(kGround, ground);
    check(fmt::format("end collision, ground {}", ground), kEndColl);
  }
  check("end to the air", kEndToAir);
  for (const u32 landed : {0u, 1u}) {
    for (const f32 facing : {1.0f, -1.0f, kNaN}) {
      answer(kLanded, landed);
      field(0x2C, facing);
      check(fmt::format("air end collision, landed {} facing {}", landed, facing), kAirEndColl);
    }
  }
}

TEST_P(SaxilUpLockstep, StartStatesEnterFallAndSwitch) {
  for (const f32 vx : {4.5f, kNaN, -0.0f}) {
    // 4.5 over 3.0 gives 1.5, 4.5 over 0.0 gives infinity and -0.0 over 0.0 gives NaN, so a zero
    // divisor that one side alone treats specially shows.
    for (const f32 divisor : {3.0f, 0.0f, kNaN}) {
      field(0x80, vx);
      field(0x84, -1.7f);
      set(kAttrs + 0x40, divisor);
      check(fmt::format("air start vx {} divisor {}", vx, divisor), kAirStartEnter);
    }
  }
  check("ground start", kStartEnter);
  check("air start physics", kAirStartPhys);
  for (const u32 left : {0u, 1u}) {
    answer(kFramesLeft, left);
    check(fmt::format("start animation, frames left {}", left), kStartAnim);
    check(fmt::format("air start animation, frames left {}", left), kAirStartAnim);
  }
  for (const u32 ground : {0u, 1u}) {
    answer(kGround, ground);
    check(fmt::format("start collision, ground {}", ground), kStartColl);
  }
  for (const u32 landed : {0u, 1u}) {
    answer(kLanded, landed);
    check(fmt::format("air start collision, landed {}", landed), kAirStartColl);
  }
  for (const u32 fn : {kStartToAir, kAirStartToGround, kTravelToAir, kAirTravelToGround}) {
    // 0x77 sets all but bits 0x80 and 0x08, so across the two cases each of the other bits starts
    // both clear and set.
    for (const u8 byte : {u8(0), u8(0x77)}) {
      rt::write8(cpu(), kFighter + 0x2223, byte);
      rt::write8(cpu(), kFighter + 0x221E, byte);
      check(fmt::format("{:#x} flags {:#x}", fn, byte), fn);
    }
  }
}

TEST_P(SaxilUpLockstep, EffectsAreSpawnedOncePerFlag) {
  for (const u32 fn : {kCreateGfx, kStartGfx, kEndGfx}) {
    // The pairs 0 and 0x80, and 0x7F and 0xFF, differ in the top bit alone, so a spawn that
    // depends on another bit of 0x2219 shows.
    for (const u8 flag : {u8(0), u8(0x7F), u8(0x80), u8(0xFF)}) {
      rt::write8(cpu(), kFighter + 0x2219, flag);
      check(fmt::format("{:#x} flag byte {:#x}", fn, flag), fn);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, SaxilUpLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_saxil_up_lockstep_test
