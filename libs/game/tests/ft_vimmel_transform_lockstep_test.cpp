// Vimmel's transformation in lockstep against guest code written from its
// steps, in both floating-point modes for the damped speeds: the effect
// callbacks with the effect-attached flag clear and set among other bits,
// the trigger, the entries over speeds and divisors (zero and negative
// ones among them), the Anim callbacks over the animation's end, the Phys
// callbacks, the Coll callbacks over whole result words with the exchanges
// of both halves behind them, and the arrival on the ground and in the air.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

// Checks that ports of Vimmel's transformation routines give the same results and logged calls as
// guest code, one entry address at a time. A Transform bench lays out fighter fields, attributes
// and constants, and puts loggers with planted answers in place of the outer calls. A test
// overrides the inputs its case varies, then calls check, which has to come last because it runs
// the routine on what memory holds by then. Cases build their own bench, so writes from one run
// cannot reach the next.
const korv::testing::GuestCode& guest_code_ft_vimmel_transform_lockstep();

namespace korv::game::ft_vimmel_transform_lockstep_test {
namespace {

using fighter_kind_lockstep::bits;
using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::logged;
using fighter_kind_lockstep::slot;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kDepartEffect = 0x80114034, kArriveEffect = 0x801140B0, kTrigger = 0x8011412C;
constexpr u32 kEnter = 0x80114160, kAirEnter = 0x80114224, kAnim = 0x801142E8, kAirAnim = 0x80114328;
constexpr u32 kPhys = 0x80114370, kAirPhys = 0x80114390, kColl = 0x801143D4, kAirColl = 0x80114410;
constexpr u32 kAnim2 = 0x80114524, kAirAnim2 = 0x80114560, kPhys2 = 0x801145A4, kAirPhys2 = 0x801145C4;
constexpr u32 kColl2 = 0x80114608, kAirColl2 = 0x80114644, kArrival = 0x80114758;
constexpr u32 kParts = 0x80A44000;

// Answers the joint lookup: r5, the third argument register, points at the caller's output vector,
// and slots 10 to 12 are copied there as raw words after the registers are logged.
void joint_position(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, 0x8000B1CC, 3, 0);
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, slot(c, 10 + i));
}

struct Transform : fighter_kind_lockstep::KindBench {
  Transform() : KindBench(guest_code_ft_vimmel_transform_lockstep(), {"vantor/ft/kinds/ftVimmel/ftvimmelspeciallw"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged<0x8006EBA4, 1, 0>, none);
    port(0x8006F238, logged<0x8006F238, 1, 0, 1>, r3);
    port(0x8008A2BC, logged<0x8008A2BC, 1, 0>, none);
    port(0x800CC730, logged<0x800CC730, 1, 0>, none);
    port(0x8000B1CC, joint_position, none);
    port(0x800119DC, logged<0x800119DC, 2, 3, -1, -1, 3>, none);
    port(0x8005FDDC, logged<0x8005FDDC, 3, 0>, r3);
    port(0x8007EFC8, logged<0x8007EFC8, 2, 0>, none);
    port(0x80084F3C, logged<0x80084F3C, 1, 0>, none);
    port(0x8007D494, logged<0x8007D494, 1, 2>, none);
    port(0x8007CEF4, logged<0x8007CEF4, 1, 0>, none);
    port(0x8007D5D4, logged<0x8007D5D4, 1, 0>, none);
    port(0x8007D7FC, logged<0x8007D7FC, 1, 0>, none);
    // Both collision tests answer from slot 5, so one answer(5, ...) steers whichever of them a
    // callback calls.
    port(0x80082708, logged<0x80082708, 1, 0, 5>, r3);
    port(0x80081D0C, logged<0x80081D0C, 1, 0, 5>, r3);
    constant(-0x6000, 0.0f);
    constant(-0x5FFC, 1.0f);
    put_word(fighter_kind_lockstep::kSda2 - 0x5FF8, 0x3ECCCCCD);
    put_word(fighter_kind_lockstep::kSda2 - 0x5FF4, 0x3B449BA6);
    put_word(fighter_kind_lockstep::kSda2 - 0x5FF0, 0x3F860A92);
    word(0x5E8, kParts);
    // Gives the 192 table words distinct values, so that a joint read from the wrong offset shows:
    // offset 0x40 holds 0x80B00040, its neighbour 0x80B00044.
    for (u32 i = 0; i < 0x300; i += 4) put_word(kParts + i, 0x80B00000 + i);
    answer(10, bits(4.5f));
    answer(11, bits(-13.25f));
    answer(12, bits(0.0625f));
    attr(0x60, 1.7f);
    attr(0x64, -2.9f);
    attr(0x68, 0.095f);
    attr(0x6C, 2.35f);
    attr(0x70, 11.5f);
    field(0x80, 3.3f);
    field(0x84, -7.1f);
    field(0xEC, 0.77f);
    field(0x894, 27.25f);
    word(0x2200, 0x80000001);
    word(0x21BC, 0x80A5E000);
  }
};

TEST(VimmelTransformLockstep, EffectCallbacksAndTrigger) {
  for (const u32 fn : {kDepartEffect, kArriveEffect}) {
    // 0x7F sets the seven bits beside the tested 0x80, and 0x80 stands alone, so a test of the
    // wrong bit or of the whole byte would take the wrong branch.
    for (const u8 flags : {u8(0x00), u8(0x7F), u8(0x80), u8(0xFF)}) {
      Transform b;
      rt::write8(b.cpu(), kFighter + 0x2219, flags);
      b.check(fmt::format("{:08X} flags {:02X}", fn, flags), fn);
    }
  }
  Transform b;
  b.check("trigger", kTrigger);
}

struct EntryCase {
  std::string what;
  f32 x, y, ground, hdiv, vdiv;
};

TEST(VimmelTransformLockstep, Entries) {
  const f32 inf = std::numeric_limits<f32>::infinity();
  // The plain row repeats the bench's defaults. The zero row has 1.0 over 0.0, an infinity, and
  // -0.0 over -0.0, a NaN; the infinite row has infinity over infinity, again a NaN; in the tiny
  // row 1.0e-38 over 1.0e30 is far below the smallest single.
  const std::vector<EntryCase> cases = {
      {"plain", 3.3f, -7.1f, 0.77f, 1.7f, -2.9f},
      {"inexact quotients", 1.0f, 2.0f, 10.0f, 3.0f, 7.0f},
      {"zero divisors", 1.0f, -0.0f, 0.0f, 0.0f, -0.0f},
      {"infinite speeds", inf, -inf, 1.0f, inf, 3.0f},
      {"tiny quotients", 1.0e-38f, 3.0e-39f, -1.0e-30f, 1.0e30f, 7.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const EntryCase& c) {
    for (const u32 fn : {kEnter, kAirEnter}) {
      Transform b;
      b.field(0x80, c.x);
      b.field(0x84, c.y);
      b.field(0xEC, c.ground);
      b.attr(0x60, c.hdiv);
      b.attr(0x64, c.vdiv);
      b.check(fmt::format("{} {:08X}", c.what, fn), fn);
    }
  });
}

TEST(VimmelTransformLockstep, StateCallbacks) {
  // 0x80000000 is nonzero but negative, so a test for more than zero frames left would part from a
  // test against zero.
  for (const u32 fn : {kAnim, kAirAnim, kAnim2, kAirAnim2})
    for (const u32 left : {0u, 1u, 0x80000000u}) {
      Transform b;
      b.answer(1, left);
      b.check(fmt::format("anim {:08X} left {:X}", fn, left), fn);
    }
  for (const u32 fn : {kPhys, kAirPhys, kPhys2, kAirPhys2}) {
    Transform b;
    b.check(fmt::format("phys {:08X}", fn), fn);
  }
  // 0x100 has an empty low byte and 0x80000000 an empty low half, so a result narrowed to 8 or 16
  // bits would read as zero.
  for (const u32 fn : {kColl, kAirColl, kColl2, kAirColl2})
    for (const u32 result : {0u, 1u, 0x80000000u, 0x100u}) {
      Transform b;
      b.answer(5, result);
      b.check(fmt::format("coll {:08X} result {:X}", fn, result), fn);
    }
  for (const u32 airborne : {0u, 1u, 0x80000000u}) {
    Transform b;
    b.word(0xE0, airborne);
    b.check(fmt::format("arrival airborne {:X}", airborne), kArrival);
  }
}

}  // namespace
}  // namespace korv::game::ft_vimmel_transform_lockstep_test
