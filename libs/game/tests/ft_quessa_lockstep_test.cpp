// Quessa's functions in lockstep against guest code written from their
// steps, in both floating-point modes: the float's countdown into the float
// fall and its direction by the stick in the facing, its start frame; the
// float attack's unclamped countdown and exact turn; the side special's
// fused take-off shift and the air end's divisions, explosion and rebound;
// the weighted draw; the parasol's making with its position in the stack
// slot the guest code names; the up special's tilt and turn, the scaled air
// motion and the kept vertical speed; the spore's raised position; the air
// counter's division and truncated facing and the caught attack's; the
// float's start at the top of a jump, the side special's ground entry and
// start physics, the up special's air entry; the dash's hit callback and
// physics, the air counter's physics; the side special's reset, the two
// state queries and the forward strong attack's draw.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

// Declared ahead of the namespaces so that it names a function at global scope; inside them it
// would declare a different one and fail to link.
const korv::testing::GuestCode& guest_code_ft_quessa_lockstep();

namespace korv::game::ft_quessa_lockstep_test {
namespace {

using fighter_kind_lockstep::bits;
using fighter_kind_lockstep::from_bits;
using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::kGObj;
using fighter_kind_lockstep::logged;
using fighter_kind_lockstep::slot;
using rt::return_kind::none;
using rt::return_kind::r3;

// The functions run in lockstep, each reached through check() by its guest address.
constexpr u32 kFloatAnim = 0x8011BC38, kFloatDir = 0x8011BD6C, kAttackAnim = 0x8011BF88, kTakeOff = 0x8011C4F0;
constexpr u32 kAirEnd = 0x8011CD30, kPick = 0x8011CE48, kMakeParasol = 0x8011D424, kTilt = 0x8011DA30;
constexpr u32 kAirTilt = 0x8011DB78, kAirRise = 0x8011DCF8, kAirEndPhys = 0x8011DFD0, kSpore = 0x8011E230;
constexpr u32 kAirCounter = 0x8011E45C, kTopStart = 0x8011BAD8, kSideEnter = 0x8011C34C;
constexpr u32 kSideStartPhys = 0x8011C5F0, kUpAirEnter = 0x8011D7F0, kCaught = 0x8011EC6C;
constexpr u32 kStrong = 0x8011C1C0, kReset = 0x8011C2F4, kCounterQuery = 0x8011E3A8, kParasolQuery = 0x8011D680;
constexpr u32 kDashHit = 0x8011C430, kDashPhys = 0x8011C8CC, kAirCounterPhys = 0x8011E6AC;
// Guest memory the bench fills. At 16 bytes a part, the joint pointers go to parts 4 (0x40) and
// 109 (0x6D0).
constexpr u32 kCommon = 0x80A50000, kParts = 0x80A40000, kJoint109 = 0x80B10000, kJoint4 = 0x80B20000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// The joint's world position, written where r5 points.
void joint_position(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, 0x8000B1CC, 3, 0);
  // Slots 1 to 3 hold x, y and z, which the tests set with float_answer. The position goes
  // wherever r5 points, so the buffer the caller chose matters as well as the values.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, slot(c, 1 + i));
}
// The animation's velocity.
void animation_velocity(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, 0x80085154, 1, 0);
  // Slots 4 to 6 replace the velocity at 0x80, 0x84 and 0x88. A caller that keeps its vertical
  // speed must have read 0x84 before this call.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, kFighter + 0x80 + 4 * i, slot(c, 4 + i));
}
// The facing the stick gives.
void update_facing(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, 0x8007D9FC, 1, 0);
  // Slot 7 holds the bits of a float, which is why the tests pass it through bits().
  rt::write32(c, kFighter + 0x2C, slot(c, 7));
}
// Letting go of the held item empties the hand.
void let_go(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, 0x8007E6DC, 3, 0);
  // Code that reads the hand after letting go has to see it empty, so the port clears the word as
  // well as logging the call.
  rt::write32(c, kFighter + 0x1974, 0);
}

// The bench for Quessa's eight units: it takes the guest code, ports their callees, and fills the
// constants, common data, parts and attributes the functions read. Ports that return a value in r3
// take it from a numbered slot, which a test sets with answer() before check().
struct Quessa : fighter_kind_lockstep::KindBench {
  Quessa()
      : KindBench(guest_code_ft_quessa_lockstep(),
                  {"vantor/ft/kinds/ftQuessa/ftquessafloat", "vantor/ft/kinds/ftQuessa/ftquessafloatfall",
                   "vantor/ft/kinds/ftQuessa/ftquessafloatattack", "vantor/ft/kinds/ftQuessa/ftquessaspecials",
                   "vantor/ft/kinds/ftQuessa/ftquessaspeciallw", "vantor/ft/kinds/ftQuessa/ftquessaspecialhi",
                   "vantor/ft/kinds/ftQuessa/ftquessaspecialn", "vantor/ft/kinds/ftQuessa/ftquessaattacks4"}) {
    // This port also changes the fighter's state, since code after the call may depend on it; the
    // plain ports only log.
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged<0x8006EBA4, 1, 0>, none);
    // Slot 10 says whether frames are left, the value the tests name left.
    port(0x8006F238, logged<0x8006F238, 1, 0, 10>, r3);
    port(0x800CC730, logged<0x800CC730, 1, 0>, none);
    port(0x8011BB6C, logged<0x8011BB6C, 2, 0>, none);
    port(0x8011CC74, logged<0x8011CC74, 1, 0>, none);
    port(0x8011C9E0, logged<0x8011C9E0, 1, 0>, none);
    port(0x8007D5D4, logged<0x8007D5D4, 1, 0>, none);
    port(0x8000B1CC, joint_position, none);
    port(0x802BD158, logged<0x802BD158, 3, 1, 11, -1, 4>, r3);
    // Slot 12 is the draw, so the tests choose it and no result depends on chance.
    port(0x80380580, logged<0x80380580, 1, 0, 12>, r3);
    port(0x8026BB44, logged<0x8026BB44, 1, 0>, none);
    port(0x8026B724, logged<0x8026B724, 1, 0>, none);
    port(0x8007E6DC, let_go, none);
    port(0x802BDA64, logged<0x802BDA64, 3, 1, 13, -1, 4>, r3);
    port(0x8007D9FC, update_facing, none);
    port(0x80075AF0, logged<0x80075AF0, 2, 1>, none);
    port(0x80085154, animation_velocity, none);
    port(0x8007D494, logged<0x8007D494, 1, 2>, none);
    port(0x8007CF58, logged<0x8007CF58, 1, 0, 8>, r3);
    port(0x802BE214, logged<0x802BE214, 3, 1, 14, -1, 4>, r3);
    port(0x8007CA80, logged<0x8007CA80, 1, 3>, none);
    port(0x8007CB74, logged<0x8007CB74, 1, 0>, none);
    port(0x8026B300, logged<0x8026B300, 1, 0, 15>, r3);
    port(0x802BE100, logged<0x802BE100, 1, 0>, none);
    port(0x8007CE94, logged<0x8007CE94, 1, 1>, none);
    port(0x8007D4B8, logged<0x8007D4B8, 1, 0>, none);
    port(0x8007AEE0, logged<0x8007AEE0, 1, 0>, none);
    port(0x802BDC38, logged<0x802BDC38, 1, 0, 16>, r3);
    constant(-0x6000, 0.0f);
    constant(-0x5FFC, 1.0f);
    constant(-0x5FF8, -4.0f);
    constant(-0x5FF4, 3.5f);
    constant(-0x5FF0, from_bits(0x3C8EFA35));
    constant(-0x5FEC, 2.5f);
    // The three doubles take eight bytes each, from -0x5FE8 up to -0x5FD0, where the floats
    // resume. The 1.0 here and the 1.0f at -0x5FFC are separate constants of different width.
    constant(-0x5FE8, 1.0);
    constant(-0x5FE0, 3.141592653589793);
    constant(-0x5FD8, 2.0);
    constant(-0x5FD0, 9.0f);
    put_word(0x804D6554, kCommon);
    put(kCommon + 0x78, 0.375f);
    put(kCommon + 0x70, 0.625f);
    put_word(kFighter + 0x5E8, kParts);
    put_word(kParts + 0x40, kJoint4);
    put_word(kParts + 0x6D0, kJoint109);
    field(0x2C, 1.0f);
    field(0x38, 1.0f);
    field(0x894, 12.75f);
    field(0x170, -2.8f);
    field(0x16C, 0.095f);
    // All 48 attribute words get different values, such as 0.3 at offset 0 and about 0.87 at
    // offset 4, so a read from the wrong offset gives a wrong result. Tests set the ones they care
    // about afterwards.
    for (u32 i = 0; i < 0xC0; i += 4) attr(i, 0.3f + f32(i) / 7.0f);
  }
};

TEST(QuessaLockstep, FloatCountdownEndsInTheFallOfTheStickDirection) {
  struct Case {
    const char* what;
    f32 time, x, facing, base_f, base_b, offset;
  };
  // In the rounded product, -0.37500003 * 0.99999994 lies slightly beyond -0.375 and rounds to
  // exactly that in single. In the rounded start frame, 1e8 - 3 rounds back to 1e8. The NaN bases
  // include a signalling one, whose bits may change on the way through arithmetic.
  const Case cases[] = {
      {"frames left", 2.0f, 0.0f, 1.0f, 40.0f, 50.0f, 12.5f},
      {"last frame, stick at rest", 1.0f, 0.0f, 1.0f, 40.0f, 50.0f, 12.5f},
      {"half a frame, stick back at the threshold", 0.5f, -0.375f, 1.0f, 40.0f, 50.0f, 12.5f},
      {"just short of the threshold", 0.25f, -0.37499997f, 1.0f, 40.0f, 50.0f, 12.5f},
      {"facing left, stick right", 0.0f, 0.375f, -1.0f, 40.0f, 50.0f, 12.5f},
      {"below zero", -3.0f, 0.6f, -1.0f, 40.0f, 50.0f, 12.5f},
      {"rounded product", 1.0f, -0.37500003f, 0.99999994f, 40.0f, 50.0f, 12.5f},
      {"rounded start frame", 1.0f, 0.0f, 1.0f, 1e8f, 50.0f, 3.0f},
      {"large time", 1e8f, 0.0f, 1.0f, 40.0f, 50.0f, 12.5f},
      {"tiny time", 1e-40f, 0.0f, 1.0f, 40.0f, 50.0f, 12.5f},
      {"NaN stick", 1.0f, kNaN, 1.0f, 40.0f, 50.0f, 12.5f},
      {"NaN bases", 1.0f, 0.0f, 1.0f, kNaN, from_bits(0x7F812345), 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Quessa q;
    q.field(0x2230, k.time);
    q.field(0x620, k.x);
    q.field(0x2C, k.facing);
    q.attr(0x0, k.base_f);
    q.attr(0x4, k.base_b);
    q.attr(0x8, k.offset);
    q.check("countdown", kFloatAnim);
    q.field(0x620, k.x);
    // The direction is also checked directly, so that it is compared in rows where time is left
    // and the countdown never reaches it.
    q.check("direction", kFloatDir);
  });
}

TEST(QuessaLockstep, FloatAttackCountsDownTurnsAndEnds) {
  struct Case {
    const char* what;
    f32 time, facing;
  };
  // The literal 16777217 has no single and becomes 16777216, where the spacing of singles changes
  // from 1 to 2. The time is not clamped, so zero and negative times go on down.
  const Case cases[] = {
      {"whole", 3.0f, 1.0f},
      {"half", 0.5f, -1.0f},
      {"zero", 0.0f, 1.0f},
      {"negative", -0.5f, 1.0f},
      {"rounding", 16777217.0f, 1.0f},
      {"tiny", 1e-40f, -1.0f},
      {"NaN facing", 2.0f, kNaN},
      {"signalling NaN facing", 2.0f, from_bits(0x7F812345)},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    // Bit 0x10 is tried clear, alone and among all the others, so a change to a neighbouring bit
    // shows up. With the two values each of left and released this makes twelve runs per case.
    for (const u8 flags : {u8(0x00), u8(0x10), u8(0xFF)}) {
      for (const u32 left : {0u, 1u}) {
        for (const u32 released : {0u, 1u}) {
          const std::string what = fmt::format("flags {:02X} left {} released {}", flags, left, released);
          Quessa q;
          q.field(0x2230, k.time);
          q.field(0x2C, k.facing);
          q.cpu().regs.gpr[4] = 0x1234;
          rt::write8(q.cpu(), kFighter + 0x2210, flags);
          q.answer(10, left);
          q.word(0x2340, released);
          q.check(what, kAttackAnim);
        }
      }
    }
  });
}

TEST(QuessaLockstep, SideSpecialTakeOffShiftsWithTheScaleFused) {
  struct Case {
    const char* what;
    f32 facing, scale, x, y;
  };
  // A fused multiply-add rounds once, a separate product and sum twice. The fused rounding row has
  // last digits for which that can make a difference, and the last row puts both the scale and the
  // position below the normal range.
  const Case cases[] = {
      {"right", 1.0f, 1.0f, 10.0f, 20.0f},
      {"left", -1.0f, 1.5f, 10.0f, 20.0f},
      {"fused rounding", 1.0f, 1.0000001f, 4.0000005f, -3.5000002f},
      {"large scale", -1.0f, 3e38f, 1.0f, 1.0f},
      {"NaN scale", 1.0f, kNaN, 1.0f, 1.0f},
      {"denormal position", 1.0f, 1e-38f, 1e-40f, -1e-40f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 left : {0u, 1u}) {
      for (const u32 stop : {0u, 1u}) {
        Quessa q;
        q.field(0x2C, k.facing);
        q.field(0x38, k.scale);
        q.field(0xB0, k.x);
        q.field(0xB4, k.y);
        q.answer(10, left);
        q.word(0x2200, stop);
        q.check(fmt::format("left {} stop {}", left, stop), kTakeOff);
      }
    }
  });
}

TEST(QuessaLockstep, AirEndDividesThenExplodesAndReboundsAfterAHit) {
  struct Case {
    const char* what;
    f32 vx, vy, dx, dy, facing, rebound;
  };
  // The plain row divides evenly: 3 / 1.5 = 2 and -6 / 2 = -3. By zero gives infinity for x, and
  // NaN for y, as -0 / 0 has no value. In the infinite row x is infinity over infinity, again NaN,
  // and 1 / 1e-40 is too large for a single.
  const Case cases[] = {
      {"plain", 3.0f, -6.0f, 1.5f, 2.0f, 1.0f, 2.5f},
      {"rounding", 1.0f, 1.1f, 3.0f, 7.0f, -1.0f, 1.1f},
      {"by zero", 2.0f, -0.0f, 0.0f, 0.0f, 1.0f, 2.0f},
      {"NaN", kNaN, from_bits(0x7F812345), 2.0f, 2.0f, -1.0f, kNaN},
      {"infinite", kInf, 1.0f, kInf, 1e-40f, 1.0f, 3e38f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 hit : {0u, 1u}) {
      Quessa q;
      q.field(0x80, k.vx);
      q.field(0x84, k.vy);
      q.attr(0x68, k.dx);
      q.attr(0x6C, k.dy);
      q.attr(0x60, k.rebound);
      q.field(0x2C, k.facing);
      q.word(0x2208, hit);
      q.word(0x2340, 0x80000001);
      // Slots 1 to 3 are the joint position the explosion gets.
      q.float_answer(1, 3.25f);
      q.float_answer(2, -7.5f);
      q.float_answer(3, 11.0f);
      q.check(fmt::format("hit {}", hit), kAirEnd);
    }
  });
}

TEST(QuessaLockstep, WeightedDrawTakesTheFirstRunningTotalAbove) {
  struct Case {
    const char* what;
    std::vector<std::pair<u32, u32>> entries;
    std::vector<u32> draws;
  };
  // Each entry is a weight and its result. Weights 5, 0, 7 give running totals 5, 5, 12: draws 0
  // and 4 take 101, 5 and 11 take 103, and 102 is never taken. In the last row the totals are 3, a
  // negative number, then 8 after wrapping: draw 3 must pass over the negative one and take 0x72,
  // where an unsigned comparison would stop at 0x71.
  const Case cases[] = {
      {"three entries", {{5, 101}, {0, 102}, {7, 103}}, {0, 4, 5, 11}},
      {"a leading zero", {{0, 111}, {3, 112}}, {0, 2}},
      {"signed", {{5, 101}, {7, 103}}, {0xFFFFFFFF, 0x80000000}},
      {"wrapping sum", {{0x7FFFFFFF, 121}, {0x7FFFFFFF, 122}, {4, 123}}, {0, 1}},
      {"a negative total", {{3, 0x70}, {0x80000000, 0x71}, {0x80000005, 0x72}}, {2, 3, 7}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    for (const u32 draw : k.draws) {
      Quessa q;
      // The entry count is at 0x10 and the pairs follow from 0x18, eight bytes each, weight first.
      q.put_word(fighter_kind_lockstep::kAttrs + 0x10, u32(k.entries.size()));
      for (u32 i = 0; i < k.entries.size(); ++i) {
        q.put_word(fighter_kind_lockstep::kAttrs + 0x18 + 8 * i, k.entries[i].first);
        q.put_word(fighter_kind_lockstep::kAttrs + 0x1C + 8 * i, k.entries[i].second);
      }
      q.answer(12, draw);
      q.check(fmt::format("draw {}", draw), kPick);
    }
  }
}

TEST(QuessaLockstep, ParasolIsMadeAtTheJointPositionInTheNamedSlot) {
  struct Case {
    const char* what;
    u32 kind, parasol, held, made;
  };
  // The rows vary what decides the making: the kind already in hand, a parasol already alive, an
  // item to set aside, and a maker that answers 0 for nothing made.
  const Case cases[] = {
      {"empty hand", 0, 0, 0, 0x80B40000},
      {"an item set aside", 0, 0, 0x80B50000, 0x80B40000},
      {"no parasol made", 0, 0, 0x80B50000, 0},
      {"a parasol alive", 0, 0x80B40000, 0x80B50000, 0x80B60000},
      {"holding a parasol", 13, 0, 0x80B50000, 0x80B60000},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Quessa q;
    q.word(0x2340, k.kind);
    q.word(0x2238, k.parasol);
    q.word(0x1974, k.held);
    // A filler pattern, so that both a store here and a missing one can be seen.
    q.word(0x223C, 0x5A5A5A5A);
    q.answer(13, k.made);
    // The position reaches the caller through r5, and joint_position logs its registers, so the
    // port has to use the same stack slot as the guest code.
    q.float_answer(1, -3.25f);
    q.float_answer(2, 17.5f);
    q.float_answer(3, 0.125f);
    q.field(0x2C, -1.0f);
    q.check("make", kMakeParasol);
  });
}

TEST(QuessaLockstep, UpSpecialTiltFromTheStickAndOneTurn) {
  // The sticks include 0.25 and 0.37, exactly the values placed at attributes 0x7C and 0x78 below,
  // and 0.25000003, the next single above 0.25, to try each limit from both sides.
  const f32 sticks[] = {0.0f, -0.0f, 0.25f, 0.25000003f, -0.25000003f, 0.6f, -0.6f, 0.8f, 1.0f, -1.0f, 0.37f};
  // -0.5235988 is minus thirty degrees in radians, so one row starts with the tilt already at the
  // first mode's maximum.
  const f32 tilts[] = {0.0f, 0.2f, -0.2f, 1.5f, -0.5235988f};
  struct Mode {
    const char* what;
    f32 max;
  };
  const Mode modes[] = {{"thirty degrees", 30.0f}, {"an odd maximum", 37.3f}};
  both_fp_modes::for_cases_in_both_fp_modes(modes, [&](const Mode& m) {
    for (const f32 x : sticks) {
      for (const f32 tilt : tilts) {
        for (const u32 signal : {0u, 1u}) {
          for (const u8 flags : {u8(0x00), u8(0x10), u8(0xFF)}) {
            const std::string what = fmt::format("x {} tilt {} signal {} flags {:02X}", x, tilt, signal, flags);
            Quessa q;
            q.attr(0x78, 0.37f);
            q.attr(0x7C, 0.25f);
            q.attr(0x80, m.max);
            q.field(0x620, x);
            q.field(0x6BC, tilt);
            q.field(0x2C, 1.0f);
            // The facing the stick gives is the opposite of the one set just above, so a turn that
            // happens, or fails to happen, is visible.
            q.answer(7, bits(-1.0f));
            q.word(0x2200, signal);
            // Guest memory is big-endian, so the flag byte at 0x2210 is the top of this word. The
            // other three bytes hold a pattern that a store wider than a byte would damage.
            q.put_word(kFighter + 0x2210, u32(flags) << 24 | 0x00ABCDEF);
            q.check("ground " + what, kTilt);
            // The ground run may have changed the tilt, facing and flags, so all three are set
            // again before the air run, this time facing left.
            q.field(0x6BC, tilt);
            q.field(0x2C, -1.0f);
            q.answer(7, bits(1.0f));
            q.put_word(kFighter + 0x2210, u32(flags) << 24 | 0x00ABCDEF);
            q.check("air " + what, kAirTilt);
          }
        }
      }
    }
  });
}

TEST(QuessaLockstep, UpSpecialAirMotionScaledAndVerticalSpeedKept) {
  struct Case {
    const char* what;
    f32 factor, vx, vy, vz, before;
  };
  // In the plain row 2.0 * 0.8 = 1.6 and 3.0 * 0.8 = 2.4. In the denormal row 1e-20 * 1e-20 =
  // 1e-40 falls below the normal singles, and in the infinite row infinity times 0 is NaN.
  const Case cases[] = {
      {"plain", 0.8f, 2.0f, 3.0f, 0.5f, -1.0f},
      {"rounding", 0.7f, 1.1f, -1.3f, 1e-3f, 0.1f},
      {"NaN", kNaN, 2.0f, from_bits(0x7F812345), 0.0f, kNaN},
      {"denormal", 1e-20f, 1e-20f, -1e-30f, 1e-38f, 1e-40f},
      {"infinite", kInf, 0.0f, -kInf, 1.0f, -kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 signal : {0u, 1u}) {
      Quessa q;
      q.attr(0x8C, k.factor);
      q.attr(0x88, 0.0625f);
      q.float_answer(4, k.vx);
      q.float_answer(5, k.vy);
      q.float_answer(6, k.vz);
      // The vertical speed before the run. The animation's velocity overwrites it with slot 5, so
      // a kept speed can be told from a replaced one.
      q.field(0x84, k.before);
      q.word(0x2200, signal);
      q.check(fmt::format("start, signal {}", signal), kAirRise);
      // Set again because the first run replaced it.
      q.field(0x84, k.before);
      q.check("end", kAirEndPhys);
    }
  });
}

TEST(QuessaLockstep, SporeRisesByTwoAndAHalf) {
  // Adding 2.5 takes -2.5 to zero, leaves 1e8 as it is since singles there are 8 apart, and takes
  // 16777215 to 16777217.5, which rounds to 16777218.
  const f32 ys[] = {0.0f, 0.1f, -2.5f, 1e8f, 16777215.0f, -1e-40f, kNaN, from_bits(0x7F812345), kInf};
  struct Mode {
    const char* what;
  };
  // The heights are looped over inside, so a single named row is enough to run them in both modes.
  const Mode modes[] = {{"spore"}};
  both_fp_modes::for_cases_in_both_fp_modes(modes, [&](const Mode&) {
    for (const f32 y : ys) {
      Quessa q;
      q.float_answer(1, -7.75f);
      q.float_answer(2, y);
      q.float_answer(3, 9.0f);
      q.field(0x2C, -1.0f);
      q.check(fmt::format("y {}", y), kSpore);
    }
  });
}

TEST(QuessaLockstep, AirCounterDividesAndTruncatesTheFacing) {
  struct Case {
    const char* what;
    f32 vx, divisor, facing;
  };
  // Truncation goes towards zero: 0.5 becomes 0 and -2.75 becomes -2. 3e9 is outside a signed
  // word, whose maximum is 2147483647; the PowerPC conversion saturates there, while a plain C++
  // cast is undefined, and the same goes for NaN.
  const Case cases[] = {
      {"right", 3.0f, 1.5f, 1.0f},       {"left", 1.0f, 3.0f, -1.0f},
      {"fraction", 2.0f, 7.0f, 0.5f},    {"negative fraction", 1.0f, 1.0f, -2.75f},
      {"by zero", 1.0f, 0.0f, 1.0f},     {"NaN facing", kNaN, 2.0f, kNaN},
      {"huge facing", 1.0f, 1.0f, 3e9f}, {"-huge facing", 1.0f, 1.0f, -3e9f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Quessa q;
    q.field(0x80, k.vx);
    q.attr(0x94, k.divisor);
    q.field(0x2C, k.facing);
    q.check("air entry", kAirCounter);
  });
}

TEST(QuessaLockstep, CaughtAttackTruncatesTheHitDirection) {
  struct Case {
    const char* what;
    f32 direction;
  };
  // The fractions 0.75 and -0.999 both truncate to 0, so neither counts as a direction. Infinity,
  // NaN and 3e9 have no signed word and need the guest's conversion result.
  const Case cases[] = {{"right", 1.0f},        {"left", -1.0f},  {"fraction", 0.75f},
                        {"-fraction", -0.999f}, {"NaN", kNaN},    {"signalling NaN", from_bits(0x7F812345)},
                        {"huge", 3e9f},         {"-huge", -kInf}, {"tiny", 1e-40f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    // 0x100 is nonzero only above its low byte, which tells a test of the whole word from one of a
    // byte.
    for (const u32 airborne : {0u, 1u, 0x100u}) {
      for (const u32 item : {0u, 0x80B70000u}) {
        Quessa q;
        q.field(0x19AC, k.direction);
        q.word(0xE0, airborne);
        q.word(0x2244, item);
        q.check(fmt::format("airborne {} item {:x}", airborne, item), kCaught);
      }
    }
  });
}

TEST(QuessaLockstep, TopOfAJumpStartsTheFloat) {
  struct Case {
    const char* what;
    f32 vy, y;
    u32 buttons;
  };
  // The speeds lie on either side of zero, down to the denormal 1e-40, which is still rising. The
  // input rows sit at the 0.625 threshold and just below it, the latter with every button but X
  // and Y.
  const Case cases[] = {
      {"at the top, stick up", 0.0f, 0.625f, 0},    {"negative zero, X", -0.0f, 0.0f, 0x400},
      {"falling, Y", -3.0f, 0.0f, 0x800},           {"rising", 1e-40f, 1.0f, 0xC00},
      {"no input", -3.0f, 0.62499994f, 0xFFFFF3FF}, {"stick up, far", -1e30f, 1e30f, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    // 0x109 ends in the byte 9 but is another kind.
    for (const u32 kind : {9u, 0x109u}) {
      for (const u32 ready : {0u, 1u}) {
        Quessa q;
        q.put_word(kFighter + 0x4, kind);
        q.word(0x222C, ready);
        q.field(0x84, k.vy);
        q.field(0x624, k.y);
        q.word(0x65C, k.buttons);
        q.check(fmt::format("kind {:x} ready {}", kind, ready), kTopStart);
      }
    }
  });
}

TEST(QuessaLockstep, SideSpecialGroundEntryAndStartPhysicsByTheFacing) {
  struct Case {
    const char* what;
    f32 facing, speed, accel, target;
  };
  const Case cases[] = {
      {"right", 1.0f, 2.5f, 0.125f, 3.0f},
      {"left", -1.0f, 1.1f, 0.7f, 1.3f},
      {"rounding", 0.99999994f, 1.0000001f, 3.3333333f, 1e-3f},
      {"NaN", kNaN, from_bits(0x7F812345), 1.0f, kInf},
      {"denormal", 1e-20f, 1e-20f, 1e-30f, -1e-38f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Quessa q;
    q.field(0x2C, k.facing);
    q.attr(0x34, k.speed);
    q.attr(0x38, k.accel);
    q.attr(0x3C, k.target);
    // A speed other than zero, so the comparison shows what the entry does with it.
    q.field(0x84, 4.0f);
    q.check("entry", kSideEnter);
    // Runs on from the state the entry left, with nothing set again in between.
    q.check("start physics", kSideStartPhys);
  });
}

TEST(QuessaLockstep, UpSpecialAirEntryScalesTheSpeedAndAsksTheHeldItem) {
  struct Case {
    const char* what;
    f32 vx, factor;
  };
  // 1e-30 * 1e-15 is about 1e-45, less than the smallest single, so it depends on how the mode
  // treats such results. -0.0 * 2 has to keep its sign.
  const Case cases[] = {
      {"plain", 3.0f, 0.5f},        {"rounding", 1.1f, 0.7f},     {"NaN", kNaN, 0.5f},
      {"denormal", 1e-30f, 1e-15f}, {"signed zero", -0.0f, 2.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 held : {0u, 0x80B50000u}) {
      // 0x10D ends in the byte 13, so it matches 13 only if the kind is cut short.
      for (const u32 kind : {13u, 103u, 0x10Du, 5u}) {
        Quessa q;
        q.field(0x80, k.vx);
        q.field(0x84, 5.0f);
        q.attr(0x84, k.factor);
        q.word(0x1974, held);
        q.answer(15, kind);
        // All bits set here make cleared ones visible; the word at 0x2220 has its third byte zero,
        // so bits set in that byte are visible too.
        q.put_word(kFighter + 0x2210, 0xFFFFFFFF);
        q.put_word(kFighter + 0x2220, 0xFFFF00FF);
        q.check(fmt::format("held {:x} kind {}", held, kind), kUpAirEnter);
      }
    }
  });
}

TEST(QuessaLockstep, DashHitEndsByTheStruckKindAndState) {
  struct Case {
    const char* what;
    u8 flag;
    u32 record, kind, state;
  };
  // 0xFB is every bit except 0x04, so the first row fails on that one bit. The others pair a
  // struck kind with a state, since the same state number can mean different things for different
  // kinds; 0x109 again shares only its low byte with 9.
  const Case cases[] = {
      {"flag clear", 0xFB, 0x80B80000, 5, 0},         {"no record", 0x04, 0, 5, 0},
      {"counter stance", 0x04, 0x80B80000, 9, 367},   {"counter hit", 0x04, 0x80B80000, 9, 366},
      {"kind 26 in 371", 0xFF, 0x80B80000, 26, 371},  {"kind 18 in 370", 0x04, 0x80B80000, 18, 370},
      {"another kind", 0x04, 0x80B80000, 0x109, 369},
  };
  // Both zeros and the smallest steps around them, because the sign of the vertical speed is what
  // is being tried.
  const f32 speeds[] = {1.0f, 0.0f, -0.0f, -1.0f, 1e-40f, -1e-40f, -kInf};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const f32 vy : speeds) {
      Quessa q;
      rt::write8(q.cpu(), kFighter + 0x221C, k.flag);
      // The struck fighter is found in two steps: the word at 0x20AC leads to an object, whose
      // 0x2C holds the record with the kind at 0x4 and the state at 0x10. A zero record must be
      // caught before either is read.
      q.word(0x20AC, 0x80B90000);
      q.put_word(0x80B90000 + 0x2C, k.record);
      q.put_word(0x80B80000 + 0x4, k.kind);
      q.put_word(0x80B80000 + 0x10, k.state);
      q.field(0x80, 4.0f);
      q.field(0x84, vy);
      q.check(fmt::format("vy {}", vy), kDashHit);
    }
  });
}

TEST(QuessaLockstep, DashAndAirCounterPhysicsChooseTheirGravity) {
  struct Case {
    const char* what;
    u32 late, boost, used;
  };
  // The boost word is tried at 0, 1, 2 and all bits set, with the used word both ways, so that a
  // check for exactly 1 differs from one for nonzero.
  const Case cases[] = {
      {"early, boost asked", 0, 1, 0}, {"late, boost used", 1, 1, 1},   {"after the boost", 0x100, 2, 0},
      {"no boost", 0, 0, 1},           {"any other", 1, 0xFFFFFFFF, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Quessa q;
    // The bits of a signalling NaN: an extra conversion on the way to the callee could quiet it
    // and change the logged value.
    q.attr(0x9C, from_bits(0x7FA00001));
    q.word(0x2204, k.late);
    q.check("dash", kDashPhys);
    q.word(0x2200, k.boost);
    q.word(0x2240, k.used);
    q.field(0x84, -1.5f);
    q.check("air counter", kAirCounterPhys);
  });
}

TEST(QuessaLockstep, ResetComparesTheCounterByteWithTheSignedThreshold) {
  struct Case {
    const char* what;
    u8 counter;
    u32 threshold;
  };
  // The counter is an unsigned byte and the threshold a signed word. 0x80 is 128 and so above 0,
  // not negative; a threshold of 0xFFFFFFFF is -1, which a counter of 0 already exceeds, though an
  // unsigned comparison would say otherwise.
  const Case cases[] = {{"below", 9, 10},
                        {"equal", 10, 10},
                        {"high byte", 0x80, 0},
                        {"high byte below", 0xFE, 0xFF},
                        {"signed threshold", 0, 0xFFFFFFFF},
                        {"large", 0xFF, 0x7FFFFFFF}};
  for (const Case& k : cases) {
    Quessa q;
    rt::write8(q.cpu(), kFighter + 0x673, k.counter);
    q.put_word(fighter_kind_lockstep::kAttrs + 0x30, k.threshold);
    // A byte with bits already set, so that a reset touching more than its own shows up.
    rt::write8(q.cpu(), kFighter + 0x2072, 0x41);
    q.check(k.what, kReset);
  }
}

TEST(QuessaLockstep, StateQueriesOfTheCounterAndTheParasol) {
  // Mostly neighbours such as 34 and 35 or 360 and 361, to try both sides of a range's end.
  // 0x80000169 is 361 with the top bit set, and 0xFFFFFFFF is -1 if read as signed.
  for (const u32 s : {0u,   34u,  35u,  37u,  38u,  43u,  143u, 144u, 146u,        147u,       360u,
                      361u, 364u, 365u, 366u, 368u, 369u, 370u, 371u, 0x80000169u, 0xFFFFFFFFu}) {
    for (const u32 done : {0u, 1u}) {
      Quessa q;
      q.word(0x10, s);
      // An item in hand, so the parasol query has something to ask about; slot 16 holds the
      // answer.
      q.word(0x1974, 0x80BA0000);
      q.answer(16, done);
      q.check(fmt::format("counter state {}", s), kCounterQuery);
      q.check(fmt::format("parasol state {} done {}", s, done), kParasolQuery);
    }
  }
}

TEST(QuessaLockstep, StrongAttackDrawsUntilTheVariantDiffers) {
  struct Case {
    u32 draw, last;
  };
  // Slot 12 gives the same draw every time, so a row whose variant equalled the last one would
  // draw forever. A new row must pair its draw with a different last. The final one matches 351
  // only in the low half.
  const Case cases[] = {{0, 350}, {1, 349}, {2, 0xFFFFFFFF}, {0xFFFFFFFF, 351}, {1, 351 + 0x10000}};
  for (const Case& k : cases) {
    Quessa q;
    q.answer(12, k.draw);
    q.word(0x2234, k.last);
    // All bits set, and a pattern in the word at 0x2200, so that what the attack clears can be
    // seen.
    rt::write8(q.cpu(), kFighter + 0x2218, 0xFF);
    q.word(0x2200, 0x12345678);
    q.check(fmt::format("draw {} last {}", k.draw, k.last), kStrong);
  }
}

}  // namespace
}  // namespace korv::game::ft_quessa_lockstep_test
