// The copier's copied strike in lockstep against guest code written from its
// steps, in both floating-point modes: the entries' state by copied kind,
// their clears and hit-lag callbacks, the effect toggle by copied kind and
// mark, the aim's single-precision sequence over the dead zone, the limit,
// signed zeros and NaNs, the air movement modes, and the switches.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "puvel_lockstep_stand_ins.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_puvel_copied_strike_lockstep();

namespace korv::game::ft_puvel_copied_strike_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::kLog;
using puvel_lockstep::logged;
using puvel_lockstep::logged_then_stores;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kParts = 0x80A40000;
constexpr u32 kAnswers = 0x80A70000;
constexpr u32 kFramesLeft = kAnswers, kGrounded = kAnswers + 4, kLanded = kAnswers + 8;
constexpr u32 kSda2 = 0x804DF9E0;
// As a single this is 33.25, unlike the frames 17.625 and NaN that the tests put at 0x894. The two
// ground and air switches store it there after logging, so a caller that reads the frame after the
// switch instead of before passes on a visibly different number.
constexpr u32 kMovedFrame = 0x42050000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

constexpr u32 kEnter = 0x800F99BC, kAirEnter = 0x800F9A54, kAim = 0x800F9B68;
constexpr u32 kPhys = 0x800F9C58, kAirPhys = 0x800F9D40, kColl = 0x800F9E8C, kAirColl = 0x800F9F34;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// sinf and cosf of f1, rounded to single.
template <u32 Target, f64 (*Fn)(f64)>
void unary(rt::Cpu& c) {
  // Logged first because f1 carries both the argument and the result, and the assignment below
  // overwrites it.
  logged<Target, 0, 1>(c);
  // The double result is rounded to single and widened again, and both halves of the register
  // receive it, as a single-precision result leaves them.
  const f64 v = f32(Fn(c.regs.fpr[1].ps0));
  c.regs.fpr[1] = {v, v};
}
f64 sine(f64 x) { return std::sin(x); }
f64 cosine(f64 x) { return std::cos(x); }

// The effects' end clears the mark, as the fighter's does.
void effects_off(rt::Cpu& c) {
  logged<0x8007DB24, 1>(c);
  rt::write8(c, kFighter + 0x2219, rt::read8(c, kFighter + 0x2219) & 0x7F);
}

struct StrikeLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  StrikeLockstep() {
    // Comes first so that the loading and the set-up below already run in the mode under test.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_puvel_copied_strike_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecialrovard");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x8006EBA4, logged<0x8006EBA4, 1>, rt::return_kind::none},
        {0x8006F238, answers_r3<0x8006F238, 1, kFramesLeft>, rt::return_kind::r3},
        {0x8008A2BC, logged<0x8008A2BC, 1>, rt::return_kind::none},
        {0x800CC730, logged<0x800CC730, 1>, rt::return_kind::none},
        {0x8007D5D4, logged_then_stores<0x8007D5D4, 1, 0, kFighter + 0x894, kMovedFrame>, rt::return_kind::none},
        {0x8007D7FC, logged_then_stores<0x8007D7FC, 1, 0, kFighter + 0x894, kMovedFrame>, rt::return_kind::none},
        {0x8007DB24, effects_off, rt::return_kind::none},
        {0x8007D468, logged<0x8007D468, 1>, rt::return_kind::none},
        {0x8005FDDC, logged<0x8005FDDC, 4>, rt::return_kind::r3},
        {0x80084FA8, logged<0x80084FA8, 1>, rt::return_kind::none},
        {0x80084EEC, logged<0x80084EEC, 1>, rt::return_kind::none},
        {0x80084DB0, logged<0x80084DB0, 1>, rt::return_kind::none},
        {0x800827A0, answers_r3<0x800827A0, 1, kGrounded>, rt::return_kind::r3},
        {0x80081D0C, answers_r3<0x80081D0C, 1, kLanded>, rt::return_kind::r3},
        {0x803263D4, unary<0x803263D4, sine>, rt::return_kind::f1},
        {0x80326240, unary<0x80326240, cosine>, rt::return_kind::f1},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // The three constants below lie at offsets down from r2, so the register and the addresses
    // written must use the same base.
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x6000, 0.0f);
    set(kSda2 - 0x5FFC, 1.0f);
    set(kSda2 - 0x5FF8, 0.017453292f);
    // The object and the fighter point at each other. The checks pass just the object, so the
    // fighter has to be reachable from it.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x5E8, kParts);
    rt::write32(c, kParts, 0x80C00000);
    rt::write32(c, kParts + 704, 0x80C0B000);
    rt::write32(c, kParts + 16, 0x80C01000);
    aim_attributes(0.2875f, 0.8f, 45.5f, 2.3f);
    set(kAttrs + 0x208, 0.93f);
    // Fills sixteen words with a non-zero pattern, so a field that a test leaves alone does not
    // pass for a cleared one. Tests that depend on a word in this range write it themselves.
    for (u32 off = 0x2200; off < 0x2240; off += 4) rt::write32(c, kFighter + off, 0xA5A5A5A5);
    set(kFighter + 0x2C, 1.0f);
    set(kFighter + 0x80, 1.7f);
    set(kFighter + 0x84, -3.1f);
    set(kFighter + 0x894, 17.625f);
    // Gives the two halves of each register different values, for example 3.5 and -3 in f3, so
    // that a mixed-up register or half does not go unnoticed.
    for (u32 n = 0; n < 32; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void field(u32 off, f32 v) { set(kFighter + off, v); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  void answer(u32 at, u32 v) { rt::write32(cpu(), at, v); }
  // The four singles are adjacent, from 0x1F8 to 0x204. The factor at 0x208 is kept apart because
  // the air movement test varies it alone.
  void aim_attributes(f32 dead, f32 limit, f32 degrees, f32 speed) {
    set(kAttrs + 0x1F8, dead);
    set(kAttrs + 0x1FC, limit);
    set(kAttrs + 0x200, degrees);
    set(kAttrs + 0x204, speed);
  }
  void check(const std::string& what, u32 fn) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, {kGObj});
  }
};

// Takes 2 and 25 with their neighbours on both sides, plus 0x80000002, which shares its low bits
// with 2 and so tells a comparison of the whole word from a narrower one.
const u32 kCopiedKinds[] = {2, 25, 0, 4, 24, 26, 0x80000002, 1, 3};

TEST_P(StrikeLockstep, EntriesPickTheStateAndPauseEffectsInHitLag) {
  for (const u32 kind : kCopiedKinds) {
    for (const u32 fn : {kEnter, kAirEnter}) {
      word(0x2238, kind);
      // Refilled before each entry, because a field cleared by the previous call would otherwise
      // hide a missing clear in this one. The range runs from 0x21D0 through 0x2210.
      for (u32 off = 0x21D0; off < 0x2214; off += 4) word(off, 0x80000001);
      check(fmt::format("{:#x} kind {:#x}", fn, kind), fn);
    }
  }
}

TEST_P(StrikeLockstep, EndsAndTheGroundSlotThatOnlyReturns) {
  // 0x80000000 is non-zero but negative when signed, so it separates a test for zero from a signed
  // "no frames left" comparison.
  for (const u32 left : {0u, 1u, 0x80000000u})
    for (const u32 fn : {0x800F9AECu, 0x800F9B28u, 0x800F9B64u}) {
      answer(kFramesLeft, left);
      check(fmt::format("{:#x} left {:#x}", fn, left), fn);
    }
}

TEST_P(StrikeLockstep, EffectTogglesByCopiedKindAndMark) {
  for (const u32 kind : kCopiedKinds) {
    // 0x40 and 0xBF are complements, as are 0x80 and 0x7F among the marks below. Together they
    // show whether one bit decides or the rest of the byte matters too.
    for (const u8 request : {u8(0x00), u8(0x40), u8(0xFF), u8(0xBF)}) {
      for (const u8 mark : {u8(0x00), u8(0x80), u8(0x7F), u8(0xFF)}) {
        for (const u32 fn : {kPhys, kAirPhys}) {
          word(0x2238, kind);
          word(0x2204, 7);
          rt::write8(cpu(), kFighter + 0x2210, request);
          rt::write8(cpu(), kFighter + 0x2219, mark);
          check(fmt::format("{:#x} kind {:#x} request {:#x} mark {:#x}", fn, kind, request, mark), fn);
        }
      }
    }
  }
}

TEST_P(StrikeLockstep, AirMovementModes) {
  for (const u32 mode : {0u, 1u, 2u, 3u, 0xFFFFFFFFu, 0x80000001u}) {
    // 3.0e38 times the 1.7 stored below is 5.1e38, beyond the largest single of about 3.4e38, so a
    // product of the two overflows.
    for (const f32 factor : {0.93f, 3.0e38f, kNaN, -0.0f}) {
      word(0x2204, mode);
      rt::write8(cpu(), kFighter + 0x2210, 0);
      set(kAttrs + 0x208, factor);
      field(0x80, 1.7f);
      field(0x84, -3.1e38f);
      check(fmt::format("mode {:#x} factor {}", mode, factor), kAirPhys);
    }
  }
}

TEST_P(StrikeLockstep, AimAlongTheStick) {
  // Built around the constructor's dead zone of 0.2875 and limit of 0.8: both values exactly, with
  // either sign, 0.3 just outside the dead zone, and the next single above 0.8.
  const f32 sticks[] = {0.0f,  -0.0f, 0.2875f, -0.2875f, 0.5f,  -0.5f, 0.8f,
                        -0.8f, 1.0f,  -1.0f,   kNaN,     -kNaN, 0.3f,  std::nextafter(0.8f, 1.0f)};
  for (const u32 asked : {0u, 1u, 0x80000000u}) {
    for (const f32 stick : sticks) {
      for (const f32 facing : {1.0f, -1.0f, kNaN, -0.0f}) {
        word(0x2200, asked);
        field(0x624, stick);
        field(0x2C, facing);
        field(0x80, 1.7f);
        field(0x84, -3.1f);
        check(fmt::format("asked {:#x} stick {} facing {}", asked, stick, facing), kAim);
      }
    }
  }
}

TEST_P(StrikeLockstep, AimOverOddAttributes) {
  struct Attrs {
    f32 dead, limit, degrees, speed;
  };
  // Includes a limit equal to the dead zone, a limit below it (0.9 against 0.3), a NaN in each of
  // the first three attributes, a huge angle, and 1.0e-40, which is smaller than the smallest
  // normal single.
  const Attrs cases[] = {{0.0f, 0.0f, 45.0f, 1.0f},   {0.5f, 0.5f, 90.0f, 3.0e38f}, {kNaN, 0.8f, 30.0f, 2.0f},
                         {0.2f, kNaN, 30.0f, 2.0f},   {0.2f, 0.8f, kNaN, 2.0f},     {0.9f, 0.3f, 60.0f, -1.5f},
                         {0.1f, 0.7f, 3.0e38f, 1.0f}, {0.1f, 0.7f, 1.0e-40f, 1.0f}};
  for (const Attrs& a : cases) {
    for (const f32 stick : {0.6f, -0.6f, 1.0f, -0.0f}) {
      aim_attributes(a.dead, a.limit, a.degrees, a.speed);
      word(0x2200, 1);
      field(0x624, stick);
      check(fmt::format("dead {} limit {} degrees {} speed {} stick {}", a.dead, a.limit, a.degrees, a.speed, stick),
            kAim);
    }
  }
}

TEST_P(StrikeLockstep, SwitchesKeepTheFrame) {
  for (const u32 kind : {2u, 25u, 0x80000002u}) {
    for (const u32 result : {0u, 1u, 2u, 0x80000000u}) {
      for (const f32 frame : {17.625f, kNaN}) {
        word(0x2238, kind);
        // Both answers get the same value, so one loop serves the ground and the air collision
        // function whichever of the two queries it makes.
        answer(kGrounded, result);
        answer(kLanded, result);
        field(0x894, frame);
        for (const u32 fn : {kColl, kAirColl})
          check(fmt::format("{:#x} kind {:#x} result {:#x} frame {}", fn, kind, result, frame), fn);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, StrikeLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_puvel_copied_strike_lockstep_test
