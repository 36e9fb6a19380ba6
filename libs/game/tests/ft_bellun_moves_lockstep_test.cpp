// Bellun's side, up and down specials in lockstep against guest code
// written from their steps, in both floating-point modes: the side
// special's entries (the air division over zeros and NaNs), its area effect
// (the fused offset by the facing, the effect angle) and reflector steps, the
// push given once per stay in the air; the up special's tilt from the stick
// (dead zone, sign, only-growing size, double-precision scale) and its one
// turn, the air version's scaled animation velocity and collision choice by
// the sign of the vertical speed; the down special's entries, the shrinking
// speed limit clamped at zero, the take-off on a press, the landing and the
// tilt to the floor.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_bellun_moves_lockstep();

namespace korv::game::ft_bellun_moves_lockstep_test {
namespace {

using fighter_kind_lockstep::bits;
using fighter_kind_lockstep::from_bits;
using fighter_kind_lockstep::kAttrs;
using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::kGObj;
using fighter_kind_lockstep::kSda2;
using fighter_kind_lockstep::logged;
using fighter_kind_lockstep::slot;
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kSideEnter = 0x800E1450, kSideAirEnter = 0x800E14C8, kSidePhys = 0x800E15D0, kSideAirPhys = 0x800E16E0;
constexpr u32 kUpAirEnter = 0x800E1AB0, kUpIasa = 0x800E1BE4, kUpAirIasa = 0x800E1D2C, kUpAirPhys = 0x800E1EAC;
constexpr u32 kUpColl = 0x800E1F70, kUpAirColl = 0x800E1FE0;
constexpr u32 kDownEnter = 0x800E207C, kDownAirEnter = 0x800E2194, kDownPhys = 0x800E23E4, kDownAirPhys = 0x800E2508;
constexpr u32 kDownColl = 0x800E25C4, kDownAirColl = 0x800E2778;
constexpr u32 kSideAnim = 0x800E1550, kSideAirAnim = 0x800E158C, kSideColl = 0x800E1840, kSideAirColl = 0x800E187C;
constexpr u32 kSideToAir = 0x800E18B8, kSideToGround = 0x800E198C, kUpEnter = 0x800E1A54, kUpAnim = 0x800E1B24;
constexpr u32 kUpAirAnim = 0x800E1B84, kUpPhys = 0x800E1E74, kUpLanding = 0x800E1F40, kUpright = 0x800E2050;
constexpr u32 kDownAnim = 0x800E22BC, kDownAirAnim = 0x800E2308;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// The part's world position, written where r5 points.
void part_position(rt::Cpu& c) {
  // The call is logged before the output is written, so the log holds the arguments as the caller
  // passed them.
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, 0x8000B1CC, 3, 0);
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, slot(c, 1 + i));
}
// The animation's velocity.
void animation_velocity(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, 0x80085154, 1, 0);
  // Writes straight into the fighter's velocity at 0x80 to 0x88, so a function that scales the
  // velocity has to do it after this call returns.
  for (u32 i = 0; i < 3; ++i) rt::write32(c, kFighter + 0x80 + 4 * i, slot(c, 4 + i));
}
// The facing the stick gives.
void update_facing(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, 0x8007D9FC, 1, 0);
  // The facing field itself is replaced, so code that reads the facing after the call sees slot 7
  // and not the value the test set before.
  rt::write32(c, kFighter + 0x2C, slot(c, 7));
}

// Answer slots are shared out by meaning: 0 is the part index, 1 to 3 the part position, 4 to 6
// the animation velocity, 7 the new facing, 8 the collision answers, 9 the floor angle and 10 the
// animation check. Five callees return slot 8, so a test that sets it decides all of them at once.
struct Bellun : fighter_kind_lockstep::KindBench {
  Bellun()
      : KindBench(guest_code_ft_bellun_moves_lockstep(),
                  {"vantor/ft/kinds/ftBellun/ftbellun", "vantor/ft/kinds/ftBellun/ftbellunspecials",
                   "vantor/ft/kinds/ftBellun/ftbellunspecialhi", "vantor/ft/kinds/ftBellun/ftbellunspeciallw"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged<0x8006EBA4, 1, 0>, none);
    port(0x8007500C, logged<0x8007500C, 2, 0, 0>, r3);
    port(0x8000B1CC, part_position, none);
    port(0x800119DC, logged<0x800119DC, 2, 3, -1, -1, 3>, none);
    port(0x80084F3C, logged<0x80084F3C, 1, 0>, none);
    port(0x8007B23C, logged<0x8007B23C, 3, 0>, none);
    port(0x8007AEF8, logged<0x8007AEF8, 1, 0>, none);
    port(0x8007D494, logged<0x8007D494, 1, 2>, none);
    port(0x8007D4B8, logged<0x8007D4B8, 1, 0>, none);
    port(0x8007CE94, logged<0x8007CE94, 1, 1>, none);
    port(0x80085154, animation_velocity, none);
    port(0x8007CF58, logged<0x8007CF58, 1, 0, 8>, r3);
    port(0x80084104, logged<0x80084104, 1, 0>, none);
    port(0x800831CC, logged<0x800831CC, 3, 0>, none);
    port(0x80083B68, logged<0x80083B68, 1, 0>, none);
    port(0x8007D9FC, update_facing, none);
    port(0x80075AF0, logged<0x80075AF0, 2, 1>, none);
    port(0x8007CADC, logged<0x8007CADC, 1, 3>, none);
    port(0x8007CB74, logged<0x8007CB74, 1, 0>, none);
    port(0x8007D5D4, logged<0x8007D5D4, 1, 0>, none);
    port(0x8007D7FC, logged<0x8007D7FC, 1, 0>, none);
    port(0x8007D4F4, logged<0x8007D4F4, 1, 1>, none);
    port(0x8007D440, logged<0x8007D440, 1, 1>, none);
    port(0x8007D508, logged<0x8007D508, 1, 2>, none);
    port(0x8007D3A8, logged<0x8007D3A8, 1, 3>, none);
    port(0x800824A0, logged<0x800824A0, 2, 0, 8>, r3);
    port(0x80082888, logged<0x80082888, 2, 0, 8>, r3);
    // This callee returns a float in f1, so its answer slot is the fifth template argument and the
    // integer one stays at -1.
    port(0x80022C30, logged<0x80022C30, 0, 2, -1, 9>, f1);
    port(0x8007592C, logged<0x8007592C, 2, 1>, none);
    port(0x8007CC78, logged<0x8007CC78, 1, 1>, none);
    port(0x8005FDDC, logged<0x8005FDDC, 3, 0>, r3);
    port(0x800827A0, logged<0x800827A0, 1, 0, 8>, r3);
    port(0x80081D0C, logged<0x80081D0C, 1, 0, 8>, r3);
    port(0x8006F238, logged<0x8006F238, 1, 0, 10>, r3);
    port(0x8008A2BC, logged<0x8008A2BC, 1, 0>, none);
    port(0x800CC730, logged<0x800CC730, 1, 0>, none);
    port(0x80096900, logged<0x80096900, 4, 2>, none);
    port(0x80084FA8, logged<0x80084FA8, 1, 0>, none);
    port(0x800D5CB0, logged<0x800D5CB0, 2, 1>, none);
    constant(-0x6000, 0.0f);
    constant(-0x5FFC, 1.0f);
    constant(-0x5FF8, 3.0f);
    constant(-0x5FF4, 0.9f);
    constant(-0x5FF0, 0.02f);
    constant(-0x5FEC, 0.1f);
    // One degree in radians as a single. The four constants after it are doubles on 8-byte
    // boundaries; the literal's type decides how many bytes are written, so an f suffix added or
    // dropped here would change the constant the guest code loads.
    constant(-0x5FE8, 0.017453292f);
    constant(-0x5FE0, 3.141592653589793);
    constant(-0x5FD8, 3.0);
    constant(-0x5FD0, 2.0);
    constant(-0x5FC8, 1.0);
    // Pi over three is divided in double and then rounded once to single. The side special passes
    // it as the angle of its area effect, which is 60 degrees.
    constant(-0x5FC0, f32(3.141592653589793 / 3.0));
    // This is the bias PowerPC code subtracts to turn a signed word into a float. For 12 the low
    // word becomes 0x8000000C under the high word 0x43300000, which reads as 2^52 + 2^31 + 12, and
    // the subtraction leaves 12.0.
    constant(-0x5FB8, 4503601774854144.0);  // 2^52 + 2^31
    put_word(kGObj + 0x28, 0x80B00000);
    field(0x894, 12.75f);
    field(0x170, -2.8f);
    answer(0, 5);
    put_word(kFighter + 0x5E8, 0x80A40000);
    // Part 5's entry is at 5 * 16 = 0x50 into the table, matching the index that answer slot 0
    // returns.
    put_word(0x80A40000 + 5 * 16, 0x80B10000);
    // Every attribute gets its own uneven value, such as about 1.443 at 0x08 and 3.157 at 0x14, so
    // reading the wrong offset changes the result. Tests overwrite the ones they vary, and integer
    // attributes have to be written with put_word instead.
    for (u32 i = 0; i < 0x90; i += 4) attr(i, 0.3f + f32(i) / 7.0f);
  }
};

TEST(BellunMovesLockstep, SideEntriesDivideTheAirSpeed) {
  struct Case {
    const char* what;
    f32 vx, divisor;
  };
  // The quotient is the speed at 0x80 over attribute 0x00. 2.0 by zero gives infinity, while zero
  // by zero and infinity by infinity give NaN. 0x7F812345 has the quiet bit clear, so it also
  // tests how a signalling NaN passes through, and 1e-40 is below the smallest normal single,
  // where flushing to zero would show.
  const Case cases[] = {
      {"plain", 2.5f, 1.5f},         {"rounding", 1.1f, 3.0f}, {"by zero", 2.0f, 0.0f},
      {"zero by zero", 0.0f, -0.0f}, {"NaN", kNaN, 2.0f},      {"signalling NaN", from_bits(0x7F812345), 2.0f},
      {"denormal", 1e-40f, 3.0f},    {"infinite", kInf, kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Bellun b;
    b.field(0x80, k.vx);
    b.field(0x84, 7.5f);
    b.attr(0x00, k.divisor);
    b.check("ground entry", kSideEnter);
    // The ground entry ran on the same bench, so the air entry gets its horizontal speed afresh.
    b.field(0x80, k.vx);
    b.check("air entry", kSideAirEnter);
  });
}

TEST(BellunMovesLockstep, SideEffectPushAndReflector) {
  struct Case {
    const char* what;
    f32 facing, x;
  };
  // The effect lies 3.0 ahead of the part: right gives 2.25 + 3.0 = 5.25, left gives 0.1 - 3.0 =
  // -2.9 with a single rounding. The last case has two NaNs with different payloads, so the
  // payload that survives shows the operand order.
  const Case cases[] = {
      {"right", 1.0f, 2.25f},
      {"left", -1.0f, 0.1f},
      {"rounding", 1.0f, 1.0000001f},
      {"NaN facing", kNaN, 2.0f},
      {"both NaN", from_bits(0x7FC00011), from_bits(0x7FC00022)},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    // Signal 1 is the request and turns into 2 once handled, so 2 stands for a request already
    // taken. The values 2 and 3 for the reflector words test for nonzero and not for exactly 1.
    for (const u32 signal : {0u, 1u, 2u}) {
      for (const u32 reflect : {0u, 1u, 2u}) {
        for (const u32 on : {0u, 1u, 3u}) {
          for (const u32 pushed : {0u, 1u}) {
            const std::string what = fmt::format("signal {} reflect {} on {} pushed {}", signal, reflect, on, pushed);
            Bellun b;
            b.field(0x2C, k.facing);
            b.float_answer(1, k.x);
            b.float_answer(2, -4.5f);
            b.float_answer(3, 0.75f);
            b.word(0x2200, signal);
            b.word(0x2204, reflect);
            b.word(0x2340, on);
            b.put_word(kFighter + 0x2218, 0xFFFFFFFF);
            b.check("ground " + what, kSidePhys);
            // The ground step can move the signal from 1 to 2 and switch the reflector word, so
            // all three are set again; without this the air step would seldom see a fresh request.
            b.word(0x2200, signal);
            b.word(0x2204, reflect);
            b.word(0x2340, on);
            b.word(0x2238, pushed);
            // A nonzero falling speed makes both outcomes visible: a first push replaces it with
            // attribute 0x08, and a request after the push is spent sets it to zero.
            b.field(0x84, -1.25f);
            b.check("air " + what, kSideAirPhys);
          }
        }
      }
    }
  });
}

TEST(BellunMovesLockstep, UpEntryScalesTheAirSpeed) {
  struct Case {
    const char* what;
    f32 vx, factor;
  };
  // The speed at 0x80 is multiplied by attribute 0x2C, so plain gives 1.5. 1e-30 times 1e-15 lands
  // among the smallest denormals, where a flush would give zero, and -0.0 times 2.0 has to keep
  // its sign.
  const Case cases[] = {
      {"plain", 3.0f, 0.5f},        {"rounding", 1.1f, 0.7f},     {"NaN", kNaN, 0.5f},
      {"denormal", 1e-30f, 1e-15f}, {"signed zero", -0.0f, 2.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    Bellun b;
    b.field(0x80, k.vx);
    b.field(0x84, 5.0f);
    b.word(0x2210, 0xFFFFFFFF);
    b.attr(0x2C, k.factor);
    b.check("air entry", kUpAirEnter);
  });
}

TEST(BellunMovesLockstep, UpTiltFromTheStickAndOneTurn) {
  // 0.25 equals attribute 0x24 exactly, 0.25000003 is the next single above it, and 0.37 equals
  // attribute 0x20. A strict comparison and one that admits equality therefore give different
  // results here.
  const f32 sticks[] = {0.0f, -0.0f, 0.25f, 0.25000003f, -0.25000003f, 0.6f, -0.6f, 0.8f, 1.0f, -1.0f, 0.37f};
  // 1.5 is larger than 37.3 degrees in radians, about 0.651, so it stands for a tilt already past
  // what the stick can ask for. 0.2 and -0.2 can still be outgrown, from either sign.
  const f32 tilts[] = {0.0f, 0.2f, -0.2f, 1.5f};
  struct Mode {
    const char* what;
  };
  // The helper runs its body once per case and mode, so one dummy case is enough; the inputs come
  // from the loops inside.
  const Mode modes[] = {{"tilt"}};
  both_fp_modes::for_cases_in_both_fp_modes(modes, [&](const Mode&) {
    for (const f32 x : sticks) {
      for (const f32 tilt : tilts) {
        for (const u32 signal : {0u, 1u}) {
          // 0x10 is tried alone, absent and among all the other bits, so a test or a clear of the
          // wrong bit shows.
          for (const u8 flags : {u8(0x00), u8(0x10), u8(0xFF)}) {
            const std::string what = fmt::format("x {} tilt {} signal {} flags {:02X}", x, tilt, signal, flags);
            Bellun b;
            b.attr(0x20, 0.37f);
            b.attr(0x24, 0.25f);
            b.attr(0x28, 37.3f);
            b.field(0x620, x);
            b.field(0x6BC, tilt);
            b.field(0x2C, 1.0f);
            b.float_answer(7, -1.0f);
            b.word(0x2200, signal);
            // The flags fill the top byte of a big-endian word. The lower three bytes hold a mark,
            // so a store that is wider than the flag byte would have to preserve them.
            b.put_word(kFighter + 0x2210, u32(flags) << 24 | 0x00ABCDEF);
            b.check("ground " + what, kUpIasa);
            b.field(0x6BC, tilt);
            // The tilt, the facing and the flags are set again because the ground version may have
            // changed them. The two facings are now the other way round, so the air version turns
            // from left to right where the ground one turned from right to left.
            b.field(0x2C, -1.0f);
            b.float_answer(7, 1.0f);
            b.put_word(kFighter + 0x2210, u32(flags) << 24 | 0x00ABCDEF);
            b.check("air " + what, kUpAirIasa);
          }
        }
      }
    }
  });
}

TEST(BellunMovesLockstep, UpAirPhysicsAndCollision) {
  struct Case {
    const char* what;
    f32 factor, vx, vy, vz;
  };
  // The animation velocity from slots 4 to 6 is scaled by attribute 0x34: plain turns 2.0 into 1.6
  // and 3.0 into 2.4. In the denormal case 1e-20 times 1e-20 gives 1e-40, which a flush would turn
  // into zero.
  const Case cases[] = {
      {"plain", 0.8f, 2.0f, 3.0f, 0.5f},
      {"rounding", 0.7f, 1.1f, -1.3f, 1e-3f},
      {"NaN", kNaN, 2.0f, from_bits(0x7F812345), 0.0f},
      {"denormal", 1e-20f, 1e-20f, -1e-25f, 3e38f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 signal : {0u, 1u}) {
      Bellun b;
      b.attr(0x34, k.factor);
      b.attr(0x30, k.vz);
      b.float_answer(4, k.vx);
      b.float_answer(5, k.vy);
      b.float_answer(6, k.vz);
      b.word(0x2200, signal);
      b.check(fmt::format("physics signal {}", signal), kUpAirPhys);
    }
  });
  // -0.0 compares equal to 0.0, so it has to take the same path as zero although its sign bit is
  // set. -1e-45 rounds to the smallest negative denormal and is truly below zero, provided the
  // comparison does not flush it.
  const f32 speeds[] = {-1.0f, -1e-45f, -0.0f, 0.0f, 2.0f};
  for (const u32 fn : {kUpColl, kUpAirColl}) {
    for (const u32 airborne : {0u, 1u, 2u}) {
      for (const u32 signal : {0u, 3u}) {
        for (const f32 vy : speeds) {
          Bellun b;
          b.word(0xE0, airborne);
          b.word(0x2200, signal);
          b.field(0x84, vy);
          b.check(fmt::format("collision {:08X} airborne {} signal {} vy {}", fn, airborne, signal, vy), fn);
        }
      }
    }
  }
}

TEST(BellunMovesLockstep, DownEntries) {
  struct Case {
    const char* what;
    f32 base, rise;
  };
  const Case cases[] = {
      {"plain", 2.5f, 0.75f},
      {"rounding", 1.1f, 0.3f},
      {"NaN", kNaN, 0.75f},
      {"equal", 0.5f, 0.5f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 used : {0u, 1u}) {
      for (const u32 fn : {kDownEnter, kDownAirEnter}) {
        Bellun b;
        b.attr(0x38, k.base);
        b.attr(0x54, k.rise);
        // Attribute 0x50 is an integer, so it is written as a word; attr would store a float's
        // bits. 0xFFFFFFFF is -1 when signed, and the second run uses the largest positive word,
        // so both ends of the signed range are tried.
        b.put_word(kAttrs + 0x50, 0xFFFFFFFF);
        b.word(0x2234, used);
        b.put_word(kFighter + 0x2218, 0x12345678);
        b.check(fmt::format("entry {:08X} used {}", fn, used), fn);
        b.put_word(kAttrs + 0x50, 0x7FFFFFFF);
        b.check(fmt::format("entry {:08X} used {} largest count", fn, used), fn);
      }
    }
  });
}

TEST(BellunMovesLockstep, DownPhysicsLimitRiseAndTakeOff) {
  struct Case {
    const char* what;
    f32 drop, step;
  };
  // Against the 2.85 in attribute 0x3C, inside leaves 2.85 - 0.5 - 0.25 = 2.1 and to zero leaves
  // about nothing. Below zero ends at -0.65 there and at -0.4 against the 3.1 in attribute 0x40,
  // so the clamp is needed with either limit. A NaN step fails every ordered comparison, which
  // shows which way the clamp is written.
  const Case cases[] = {
      {"inside", -0.5f, 0.25f},  {"to zero", -2.6f, 0.25f}, {"below zero", -3.0f, 0.5f},
      {"rounding", -0.1f, 0.3f}, {"NaN step", 0.0f, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 signal : {0u, 1u}) {
      for (const u32 window : {0u, 1u}) {
        // The second value is every bit except 0x200, so a press of any other button must not
        // count as the one that gives the take-off.
        for (const u32 buttons : {0x200u, 0xFFFFFDFFu}) {
          for (const u32 used : {0u, 1u}) {
            const std::string what =
                fmt::format("signal {} window {} buttons {:08X} used {}", signal, window, buttons, used);
            Bellun b;
            b.attr(0x3C, 2.85f);
            b.attr(0x40, 3.1f);
            b.attr(0x4C, k.step);
            b.attr(0x54, 0.7f);
            b.field(0x2340, k.drop);
            b.field(0x84, 1.3f);
            b.word(0x2200, signal);
            b.word(0x2208, window);
            b.word(0x668, buttons);
            b.word(0x2234, used);
            b.check("ground " + what, kDownPhys);
            // Just the speed drop and the press window are set again. The vertical speed, the
            // signal and the used word carry over from the ground step, so the order of the two
            // checks is part of the input.
            b.field(0x2340, k.drop);
            b.word(0x2208, window);
            b.check("air " + what, kDownAirPhys);
          }
        }
      }
    }
  });
}

TEST(BellunMovesLockstep, DownCollisionsAndFloorTilt) {
  struct Case {
    const char* what;
    f32 facing, angle;
  };
  const Case cases[] = {
      {"right", 1.0f, 0.3f},
      {"left", -1.0f, 0.3f},
      {"rounding", -1.0f, 1.1f},
      {"NaN", 1.0f, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 airborne : {0u, 1u}) {
      for (const u32 floor : {0u, 1u}) {
        for (const u32 word3 : {0u, 1u}) {
          const std::string what = fmt::format("airborne {} floor {} word3 {}", airborne, floor, word3);
          Bellun b;
          b.field(0x2C, k.facing);
          // The angle is chosen directly as the answer of 0x80022C30, so a NaN can be tried
          // without finding a floor normal that yields one.
          b.float_answer(9, k.angle);
          b.field(0x844, 0.25f);
          b.field(0x848, 0.75f);
          b.word(0xE0, airborne);
          b.answer(8, floor);
          b.word(0x220C, word3);
          b.word(0x2208, 1);
          b.word(0x2234, 1);
          // This counter and the flags above start nonzero, so clearing them shows; the counter
          // and 0x2208 are set again below for the air version.
          b.word(0x234C, 7);
          b.check("ground " + what, kDownColl);
          b.word(0x234C, 7);
          b.word(0x2208, 1);
          b.check("air " + what, kDownAirColl);
        }
      }
    }
  });
}

TEST(BellunMovesLockstep, SideStatesAndSwitchesRearm) {
  // 0x80000000 is nonzero but negative, so it tells a test against zero from a test for a positive
  // answer.
  for (const u32 answer : {0u, 1u, 0x80000000u}) {
    Bellun b;
    b.answer(8, answer);
    b.answer(10, answer);
    for (const u32 fn : {kSideAnim, kSideAirAnim, kSideColl, kSideAirColl})
      b.check(fmt::format("{:08X} answer {:X}", fn, answer), fn);
  }
  for (const u32 signal : {0u, 1u, 2u}) {
    for (const u32 on : {0u, 1u, 0x100u}) {
      for (const u32 cape : {0u, 0x80A59000u}) {
        // Both values have 0x10 clear, the bit a switch sets again for a running reflector. 0xEF
        // sets all the others, which must survive.
        for (const u8 status : {u8(0x00), u8(0xEF)}) {
          const std::string what = fmt::format("signal {} on {:X} cape {:X} status {:02X}", signal, on, cape, status);
          Bellun b;
          b.word(0x2200, signal);
          b.word(0x2340, on);
          b.word(0x223C, cape);
          b.word(0x2238, 1);
          rt::write8(b.cpu(), kFighter + 0x2218, status);
          b.word(0x21DC, 0x12345678);
          b.word(0x21E4, 0x12345678);
          b.check("to air " + what, kSideToAir);
          // The switch to the air turns signal 1 into 2 and may set the 0x10 bit, so both are put
          // back. The word at 0x2238 stays as it is, since landing is what clears it and makes a
          // new push possible.
          b.word(0x2200, signal);
          rt::write8(b.cpu(), kFighter + 0x2218, status);
          b.check("to ground " + what, kSideToGround);
        }
      }
    }
  }
}

TEST(BellunMovesLockstep, UpEntryEndPhysicsAndLanding) {
  for (const u32 answer : {0u, 1u}) {
    for (const u32 airborne : {0u, 1u, 2u}) {
      Bellun b;
      // 5 is neither of the signals' usual values, so a store to 0x2200 shows whether it writes 0,
      // 1 or 2. The five functions share one bench, so each starts from what the one before left
      // behind.
      b.word(0x2200, 5);
      b.put_word(kFighter + 0x2210, 0xFFFFFFFF);
      b.answer(10, answer);
      b.word(0xE0, airborne);
      const std::string what = fmt::format(" answer {} airborne {}", answer, airborne);
      b.check("enter" + what, kUpEnter);
      b.check("anim" + what, kUpAnim);
      b.check("air anim" + what, kUpAirAnim);
      b.check("physics" + what, kUpPhys);
      b.check("landing" + what, kUpLanding);
    }
  }
}

TEST(BellunMovesLockstep, DownEndsAndUpright) {
  Bellun u;
  u.check("upright", kUpright);
  for (const u32 remaining : {0u, 1u}) {
    for (const u32 word1 : {0u, 5u}) {
      // The landing lag is an integer turned into a float. 0xFFFFFFFF must become -1.0 and
      // 0x80000000 must become -2^31. 16777217 is 2^24 + 1, which a single cannot hold, so it
      // rounds to 16777216, and 0x7FFFFFFF rounds up to 2^31.
      for (const u32 lag : {0u, 1u, 12u, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 16777217u}) {
        const std::string what = fmt::format("remaining {} word1 {} lag {:X}", remaining, word1, lag);
        Bellun b;
        b.answer(10, remaining);
        b.word(0x2204, word1);
        b.word(0x2234, 0);
        b.put_word(kAttrs + 0x5C, lag);
        // Both callback slots hold the address of the upright function, so the test shows which of
        // them each ending clears.
        b.word(0x21DC, 0x800E2050);
        b.word(0x21E4, 0x800E2050);
        b.check("ground " + what, kDownAnim);
        b.word(0x21DC, 0x800E2050);
        b.check("air " + what, kDownAirAnim);
      }
    }
  }
}

TEST(BellunMovesLockstep, EmptyCallbacksChangeNothing) {
  // Each of these starts 4 bytes before the next function, which leaves room for a single
  // instruction, the return. They cover the ground and air callbacks of the side and the down
  // special.
  for (const u32 fn : {0x800E15C8u, 0x800E15CCu, 0x800E23DCu, 0x800E23E0u}) {
    Bellun b;
    b.check(fmt::format("empty {:08X}", fn), fn);
  }
}

}  // namespace
}  // namespace korv::game::ft_bellun_moves_lockstep_test
