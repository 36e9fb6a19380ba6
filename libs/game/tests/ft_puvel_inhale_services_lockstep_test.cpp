// The copier's inhale services in lockstep against guest code written from
// their steps, in both floating-point modes: the velocities and the mouth
// point handed to the captured side over NaNs, signed zeros and overflows;
// the hop's integer-to-float step; the two hit checks' truncation of the
// chance over its limits and their conditions; the loss with its spawn; the
// pull checks at the radius; the starts' three animation lengths from one
// callee each; the catch callbacks and the ground/air switches.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "puvel_lockstep_stand_ins.h"
#include "rt/access.h"
#include "state_change_lockstep.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ft_puvel_inhale_services_lockstep();

namespace korv::game::ft_puvel_inhale_services_lockstep_test {
namespace {

using puvel_lockstep::answers_r3;
using puvel_lockstep::kLog;
using puvel_lockstep::logged;
using puvel_lockstep::logged_then_stores;

constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kAttrs = 0x80A30000, kKindData = 0x80A40000;
constexpr u32 kKindAttrs = 0x80A48000, kItem = 0x80A50000, kVictim = 0x80A58000, kOut = 0x80A60000;
constexpr u32 kAnswers = 0x80A70000;  // what the stand-ins answer, one word each
constexpr u32 kRandiAnswer = kAnswers, kDistanceAnswer = kAnswers + 4;
constexpr u32 kSda2 = 0x804DF9E0;
// The situation routines move the animation frame (to 33.25), so that a
// frame read before them shows.
constexpr u32 kMovedFrame = 0x42050000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f32 from_bits(u32 v) { return std::bit_cast<f32>(v); }

template <u32 Target, f64 (*Fn)(f64)>
void single_of_f1(rt::Cpu& c) {
  // Logged before the answer is written, because the answer goes into the same register the
  // argument came in.
  logged<Target, 0, 1>(c);
  // The host's double result is rounded to single and then widened again, so the caller gets a
  // value that a single can hold, in both halves of the register.
  const f64 v = f32(Fn(c.regs.fpr[1].ps0));
  c.regs.fpr[1] = {v, v};
}
f64 cosine(f64 a) { return std::cos(a); }
f64 sine(f64 a) { return std::sin(a); }
// Each motion has an animation of its own, each animation its own length.
void motion_animation(rt::Cpu& c) {
  logged<0x80085E50, 2>(c);
  // Motion 3 answers 0x80B00030. The low sixteen bits tell motions apart as long as the number
  // stays below 0x1000.
  c.regs.gpr[3] = 0x80B00000 + 0x10 * c.regs.gpr[4];
}
void animation_length(rt::Cpu& c) {
  logged<0x8001E8F8, 1>(c);
  // Built from the address motion_animation answered: 0x80B00030 gives 48.375. A start that mixes
  // up two of its animations therefore gets a visibly different length.
  const f64 v = f32(c.regs.gpr[3] & 0xFFFF) + 0.375;
  c.regs.fpr[1] = {v, v};
}
// The lost-ability item sees its position and its velocity.
void lost_item(rt::Cpu& c) {
  logged<0x802ADA1C, 2, 1, 3>(c);
  logged<0x802ADA1C, 2, 1, 4>(c);
}

// The parameter is the floating-point mode. The constructor prepares a state the functions can run
// on, and the tests then change just the fields they are about.
struct InhaleServicesLockstep : ::testing::TestWithParam<u8> {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  InhaleServicesLockstep() {
    // Set from the test's own parameter at each construction, so that a test does not inherit the
    // mode of the one before it.
    ppc::set_fp_mode(GetParam());
    bench.load(guest_code_ft_puvel_inhale_services_lockstep());
    bench.register_unit("vantor/ft/kinds/ftPuvel/ftpuvelspecialn");
    const struct {
      u32 addr;
      rt::HostFn fn;
      rt::ReturnKind kind;
    } stand_ins[] = {
        {0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, rt::return_kind::none},
        {0x80326240, single_of_f1<0x80326240, cosine>, rt::return_kind::f1},
        {0x803263D4, single_of_f1<0x803263D4, sine>, rt::return_kind::f1},
        {0x8004CBE8, logged<0x8004CBE8, 1>, rt::return_kind::none},
        {0x80380580, answers_r3<0x80380580, 1, kRandiAnswer>, rt::return_kind::r3},
        {0x800F19AC, logged<0x800F19AC, 1>, rt::return_kind::none},
        {0x800F190C, logged<0x800F190C, 2>, rt::return_kind::none},
        {0x800EEEC4, logged<0x800EEEC4, 2>, rt::return_kind::none},
        {0x802ADA1C, lost_item, rt::return_kind::none},
        {0x80088148, logged<0x80088148, 4>, rt::return_kind::none},
        {0x8008EC90, logged<0x8008EC90, 1>, rt::return_kind::none},
        {0x800CC730, logged<0x800CC730, 1>, rt::return_kind::none},
        {0x8008A2BC, logged<0x8008A2BC, 1>, rt::return_kind::none},
        {0x802F23AC, puvel_lockstep::answers_f1<0x802F23AC, 2, kDistanceAnswer, 4>, rt::return_kind::f1},
        {0x802F2810, logged_then_stores<0x802F2810, 1, 0, kFighter + 0xE0, 1>, rt::return_kind::none},
        {0x800BD19C, puvel_lockstep::answers_f1<0x800BD19C, 2, kDistanceAnswer, 4>, rt::return_kind::f1},
        {0x800BD620, logged_then_stores<0x800BD620, 1, 0, kFighter + 0xE0, 1>, rt::return_kind::none},
        {0x80085E50, motion_animation, rt::return_kind::r3},
        {0x8001E8F8, animation_length, rt::return_kind::f1},
        {0x8006EBA4, logged<0x8006EBA4, 1>, rt::return_kind::none},
        {0x8007E2D0, logged<0x8007E2D0, 5>, rt::return_kind::none},
        {0x802F23EC, logged<0x802F23EC, 2, 1>, rt::return_kind::none},
        {0x8007E2F4, logged<0x8007E2F4, 2>, rt::return_kind::none},
        {0x8007D5D4, logged_then_stores<0x8007D5D4, 1, 0, kFighter + 0x894, kMovedFrame>, rt::return_kind::none},
        {0x8007D7FC, logged_then_stores<0x8007D7FC, 1, 0, kFighter + 0x894, kMovedFrame>, rt::return_kind::none},
        {0x800DFCA4, logged<0x800DFCA4, 3, 4>, rt::return_kind::none},
    };
    for (const auto& s : stand_ins) bench.register_port(s.addr, s.fn, s.kind);
    rt::Cpu& c = cpu();
    // r2 and r13 are the bases of the small data areas. The guest code loads its float constants
    // relative to r2, so the constants below must lie at exactly these offsets.
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7000, 0.0f);
    set(kSda2 - 0x6FFC, 1.0f);
    // Together with the next word this is the double 2^52 + 2^31, which PowerPC code subtracts to
    // turn a signed integer into a float. For n = 1 the low word becomes 0x80000001, the double is
    // 2^52 + 2^31 + 1, and the difference is 1.
    rt::write32(c, kSda2 - 0x6FF8, 0x43300000);
    rt::write32(c, kSda2 - 0x6FF4, 0x80000000);
    // Object and fighter point at each other, so a function can start from either one.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, kFighter, kGObj);
    rt::write32(c, kFighter + 4, 4);
    rt::write32(c, kFighter + 0x2D4, kAttrs);
    rt::write32(c, kFighter + 0x1A58, kVictim);
    rt::write32(c, kFighter + 0x1A60, kItem);
    // A chain of two pointers: the word at this fixed address leads to kKindData, whose word at 4
    // leads to the attributes of the kind.
    rt::write32(c, 0x804598C8, kKindData);
    rt::write32(c, kKindData + 4, kKindAttrs);
    // Each offset gets a value of its own, positive in one table and negative in the other, so a
    // read from the wrong place shows. Offset 0x84 holds 2.8125 in kAttrs and -5.625 in
    // kKindAttrs.
    for (u32 off = 0; off < 0x120; off += 4) {
      set(kAttrs + off, 0.75f + f32(off) / 64.0f);
      set(kKindAttrs + off, -1.5f - f32(off) / 32.0f);
    }
    // A pattern with set and clear bits in each byte, so that storing zero, or touching a
    // neighbouring bit, leaves a trace.
    for (u32 off = 0x2200; off < 0x2330; off += 4) rt::write32(c, kFighter + off, 0xA5A5A5A5);
    set(kFighter + 0x2C, 1.0f);
    set(kFighter + 0x894, 17.625f);
    // The two halves of each register differ, so a result that picks up the wrong half, or a
    // register left unset, is visible.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void field(u32 off, f32 v) { set(kFighter + off, v); }
  void word(u32 off, u32 v) { rt::write32(cpu(), kFighter + off, v); }
  // The second half carries the opposite sign, which exposes code that takes its argument from
  // there.
  void f1(f64 v) { cpu().regs.fpr[1] = {v, -v}; }
  // The word at kLog counts the logged calls. It goes back to zero here so that a check compares
  // the calls of its own run.
  void check(const std::string& what, u32 fn, std::initializer_list<u32> args = {kGObj}) {
    rt::write32(cpu(), kLog, 0);
    testing::expect_clean_check(bench, checked, what, fn, args);
  }
};

// 0x7F812345 is a signaling NaN, since its top mantissa bit is clear; 1e-45f rounds to the
// smallest subnormal; 3.0e38f overflows a single as soon as it is doubled.
const f32 kOddFloats[] = {1.0f, -1.0f, 0.0f, -0.0f, 2.5f, kNaN, from_bits(0x7F812345), -kInf, 3.0e38f, 1e-45f};

TEST_P(InhaleServicesLockstep, VelocitiesOfTheSpatOutAndTheReleasedVictim) {
  for (const f32 dir : kOddFloats) {
    // The last value is the largest subnormal, just under the smallest normal single. With a
    // direction of 2.5, -3.0e38 gives -7.5e38, beyond the range of a single.
    for (const f32 a : {2.5f, -3.0e38f, kNaN, 1.1754942e-38f}) {
      set(kAttrs + 0x88, a);
      set(kAttrs + 0x94, a);
      set(kOut + 4, 9.0f);
      set(kOut + 8, -9.0f);
      f1(dir);
      check(fmt::format("spat out dir {} attr {}", dir, a), 0x800F58AC, {kGObj, kOut});
      for (const f32 angle : {0.5f, -2.0f, kNaN}) {
        set(kAttrs + 0x90, angle);
        // Loaded again because the previous run may have left its own result in f1.
        f1(dir);
        check(fmt::format("released dir {} speed {} angle {}", dir, a, angle), 0x800F58D8, {kGObj, kOut});
      }
    }
  }
  // A direction the caller hands as a double is used as it is.
  f1(1.0 / 3.0);
  check("released with a double direction", 0x800F58D8, {kGObj, kOut});
}

TEST_P(InhaleServicesLockstep, HeldVictimsQueriesAndPushes) {
  // Bit 0x100 with others, all bits but 0x100, 0x100 alone, and none: the answer must depend on
  // that one bit.
  for (const u32 flags : {0x1FFu, 0xFFFFFEFFu, 0x100u, 0u}) {
    word(0x840, flags);
    check(fmt::format("floor flags {:#x}", flags), 0x800F597C);
  }
  check("floor skip", 0x800F5954);
  // The two states, a neighbour of each, and the two again with a high bit added (0x179 is 377,
  // 0x167 is 359), which a comparison of the low half alone would take for a match.
  for (const u32 state : {377u, 359u, 358u, 378u, 0x80000179u, 0x10167u}) {
    word(0x10, state);
    check(fmt::format("in wait {:#x}", state), 0x800F5A38);
  }
  for (const f32 facing : kOddFloats) {
    field(0x2C, facing);
    check(fmt::format("victim facing from {}", facing), 0x800F5A60);
  }
  field(0x2C, 1.0f);
  // Two is there to tell a test for exactly one from a test for nonzero.
  for (const u32 airborne : {0u, 1u, 2u}) {
    word(0xE0, airborne);
    for (const f64 stick : {0.3, -1.0, 1.0 / 3.0, f64(kNaN), 1e300}) {
      set(kAttrs + 0x84, 0.1f);
      f1(stick);
      check(fmt::format("steer airborne {} stick {}", airborne, stick), 0x800F5A04);
    }
    // 16777217 is 2^24 + 1, the first integer a single cannot hold. Times 3 it gives 50331648 if
    // rounded before the product and 50331652 if rounded after, so the order of the steps shows.
    // The others are the ends of the signed range, zero and minus one.
    for (const u32 n : {1u, u32(-1), 0x7FFFFFFFu, 0x80000000u, 0u, 16777217u}) {
      for (const f32 factor : {3.0f, 0.1f, kNaN}) {
        set(kAttrs + 0x84, factor);
        // Put back before each run, since the hop may change what the next case should start from.
        word(0xE0, airborne);
        field(0x84, 7.0f);
        check(fmt::format("hop airborne {} n {:#x} factor {}", airborne, n, factor), 0x800F598C, {kGObj, n});
      }
    }
  }
}

TEST_P(InhaleServicesLockstep, AttributeReadersAndTheMouthPoint) {
  for (const u32 reader : {0x800F5A70u, 0x800F5A88u, 0x800F5A98u, 0x800F5AB0u, 0x800F5AC0u, 0x800F5AD8u, 0x800F5AF0u,
                           0x800F5B00u, 0x800F5B10u, 0x800F5B3Cu, 0x800F5B4Cu})
    check(fmt::format("reader {:#x}", reader), reader);
  check("pair", 0x800F5B20, {kGObj, kOut});
  for (const f32 facing : kOddFloats) {
    for (const f32 ahead : {4.0f, 3.0e38f, kNaN, -0.0f}) {
      set(kAttrs + 0x38, ahead);
      set(kAttrs + 0x3C, ahead);
      field(0x2C, facing);
      // Too small to survive being added to 4.0 in single precision, where neighbouring values are
      // about 4.8e-7 apart.
      field(0xB0, 1.0e-8f);
      field(0xB4, 3.0e38f);
      // A NaN with a sign and a payload, so that the exact bits count and not just that the result
      // is a NaN.
      word(0xB8, 0xFFC01234);
      check(fmt::format("mouth facing {} ahead {}", facing, ahead), 0x800F5B5C, {kGObj, kOut});
    }
  }
}

TEST_P(InhaleServicesLockstep, HitChecksRollOnlyForALosableCopy) {
  // The first row meets the conditions for a loss and the later ones change a field or two of it,
  // which ties a difference to its condition.
  struct Case {
    const char* what;
    u32 kind, copied;
    u8 keep;
    u32 holding, cause;
    // Truncated toward zero for the roll: 2.9 becomes 2 and -1.5 becomes -1. PowerPC clamps 3.0e9
    // to 0x7FFFFFFF and turns -3.0e9 and NaN into 0x80000000, cases that a plain C++ cast leaves
    // undefined.
    f32 chance;
    u32 randi, state, airborne;
  };
  const Case cases[] = {
      {"rolls and loses", 4, 7, 0x7F, 0, 11, 8.0f, 0, 100, 0},
      {"rolls and keeps", 4, 7, 0x00, 0, 11, 8.0f, 1, 100, 0},
      {"another kind", 5, 7, 0, 0, 11, 8.0f, 0, 100, 0},
      {"no copy", 4, 4, 0, 0, 11, 8.0f, 0, 100, 0},
      {"keep flag", 4, 7, 0x80, 0, 11, 8.0f, 0, 100, 0},
      {"keep flag among others", 4, 7, 0xFF, 0, 11, 8.0f, 0, 100, 0},
      {"holds a fighter", 4, 7, 0, kVictim, 11, 8.0f, 0, 100, 0},
      {"cause ten", 4, 7, 0, 0, 10, 8.0f, 0, 100, 0},
      {"chance truncated", 4, 7, 0, 0, 11, 2.9f, 0, 100, 0},
      {"chance negative", 4, 7, 0, 0, 11, -1.5f, 0, 100, 0},
      {"chance NaN", 4, 7, 0, 0, 11, kNaN, 0, 100, 0},
      {"chance above the limit", 4, 7, 0, 0, 11, 3.0e9f, 0, 100, 0},
      {"chance below the limit", 4, 7, 0, 0, 11, -3.0e9f, 0, 100, 0},
      {"first copied state", 4, 7, 0, 0, 11, 8.0f, 0, 399, 0},
      {"last copied state, airborne", 4, 7, 0, 0, 11, 8.0f, 0, 543, 1},
      {"copied state airborne two", 4, 7, 0, 0, 11, 8.0f, 0, 450, 2},
      {"past the copied states", 4, 7, 0, 0, 11, 8.0f, 0, 544, 1},
      {"below the copied states", 4, 7, 0, 0, 11, 8.0f, 0, 398, 1},
  };
  for (const Case& c : cases) {
    for (const u32 fn : {0x800F5BA4u, 0x800F5C34u}) {
      // The whole case is written again for the second function, because the first may already
      // have taken the copy away.
      word(4, c.kind);
      word(0x2238, c.copied);
      rt::write8(cpu(), kFighter + 0x2234, c.keep);
      word(0x1A58, c.holding);
      word(0x1860, c.cause);
      set(kAttrs + 0xB0, c.chance);
      rt::write32(cpu(), kRandiAnswer, c.randi);
      word(0x10, c.state);
      word(0xE0, c.airborne);
      // These two functions receive the fighter itself, where the other tests pass the object.
      check(fmt::format("{:#x} {}", fn, c.what), fn, {kFighter});
    }
  }
}

TEST_P(InhaleServicesLockstep, LossSpawnsAndSoundsOnlyWhenShown) {
  for (const u32 mode : {0u, 1u, 2u, 0x80000001u}) {
    // 4 is the fighter's own kind as the constructor set it, 7 is another, and 0x80000004 equals 4
    // in the low bits alone.
    for (const u32 copied : {4u, 7u, 0x80000004u}) {
      for (const f32 facing : {1.0f, -1.0f, kNaN}) {
        word(0x2238, copied);
        field(0x2C, facing);
        field(0xB0, 12.5f);
        field(0xB4, 3.0e38f);
        set(kAttrs + 0xA4, 3.0e38f);
        set(kAttrs + 0xA8, -0.0f);
        check(fmt::format("mode {:#x} copied {:#x} facing {}", mode, copied, facing), 0x800F5D04, {kGObj, mode});
      }
    }
  }
}

TEST_P(InhaleServicesLockstep, PullChecksArriveStrictlyInsideTheRadius) {
  const f32 radius = 0.1f;  // its square rounds in single precision
  const f32 square = radius * radius;
  for (const u32 fn : {0x800F5DE8u, 0x800F5EA8u}) {
    // 0.1f squared rounds to about 0.0100000007. A distance equal to it is not inside, while the
    // next single below, about 0.0099999998, is. NaN compares false, and negative zero counts as
    // zero.
    for (const f32 distance : {square, std::nextafter(square, 0.0f), std::nextafter(square, 1.0f), kNaN, -0.0f}) {
      for (const u32 airborne : {0u, 1u, 2u}) {
        set(kAttrs + 0x50, radius);
        set(kDistanceAnswer, distance);
        word(0xE0, airborne);
        check(fmt::format("{:#x} distance {:08X} airborne {}", fn, bits(distance), airborne), fn);
      }
    }
    set(kAttrs + 0x50, kNaN);
    set(kDistanceAnswer, 0.0f);
    check(fmt::format("{:#x} NaN radius", fn), fn);
  }
}

TEST_P(InhaleServicesLockstep, StartsTakeThreeAnimationLengths) {
  // 0x8123 and 0xFFFF have the top bit set, which shows whether the halfword is widened with or
  // without its sign.
  for (const u16 timer : {u16(0x8123), u16(0), u16(0xFFFF)}) {
    // From all clear a bit being set shows, from all set a bit being cleared; the mixed byte
    // catches the neighbours.
    for (const u8 flags : {u8(0x00), u8(0xFF), u8(0x9A)}) {
      for (const u32 fn : {0x800F5F68u, 0x800F6070u}) {
        rt::write16(cpu(), kAttrs + 0x34, timer);
        rt::write8(cpu(), kFighter + 0x2222, flags);
        rt::write8(cpu(), kFighter + 0x2225, flags);
        check(fmt::format("{:#x} timer {:#x} flags {:#x}", fn, timer, flags), fn);
      }
    }
  }
}

TEST_P(InhaleServicesLockstep, CatchesAndTheMouthClosing) {
  for (const u8 flags : {u8(0x00), u8(0xFF), u8(0x5A), u8(0xA5)}) {
    for (const u32 fn : {0x800F6178u, 0x800F6210u, 0x800F6280u, 0x800F6318u, 0x800F6388u, 0x800F63ECu}) {
      rt::write8(cpu(), kFighter + 0x2222, flags);
      rt::write8(cpu(), kFighter + 0x2320, flags);
      field(0x2C, -1.0f);
      check(fmt::format("{:#x} flags {:#x}", fn, flags), fn);
    }
  }
}

TEST_P(InhaleServicesLockstep, GroundAirSwitchesAndTheWalkStart) {
  for (const f32 frame : {17.625f, -0.0f, kNaN, 3.0e38f}) {
    // 0xBF has bit 0x40 alone clear.
    for (const u8 flags : {u8(0x00), u8(0xFF), u8(0xBF)}) {
      field(0x894, frame);
      rt::write8(cpu(), kFighter + 0x2225, flags);
      for (const u32 fn : {0x800F6450u, 0x800F6528u, 0x800F6588u, 0x800F6638u, 0x800F66E8u, 0x800F6798u, 0x800F6848u,
                           0x800F68A8u, 0x800F6908u, 0x800F697Cu, 0x800F69E8u, 0x800F6A5Cu, 0x800F6AC8u, 0x800F6B3Cu,
                           0x800F6BB0u, 0x800F6C24u, 0x800F6C98u, 0x800F6D0Cu, 0x800F6D80u, 0x800F6DF4u, 0x800F6E68u,
                           0x800F6EDCu, 0x800F6F50u, 0x800F6FC4u, 0x800F702Cu})
        check(fmt::format("{:#x} frame {} flags {:#x}", fn, frame, flags), fn);
    }
  }
  // One third and 1e300 do not fit a single: rounding would change the first and make the second
  // infinite, so the place where the speed is narrowed shows.
  for (const f64 speed : {1.0 / 3.0, 1e300, -0.0, f64(kNaN), 2.5}) {
    f1(speed);
    field(0x2314, 30.0f);
    field(0x11C, kNaN);
    set(kAttrs + 0x7C, -0.0f);
    check(fmt::format("walk start {}", speed), 0x800F64C8);
  }
}

// Each test runs twice, once in either floating-point mode.
INSTANTIATE_TEST_SUITE_P(FpModes, InhaleServicesLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::ft_puvel_inhale_services_lockstep_test
