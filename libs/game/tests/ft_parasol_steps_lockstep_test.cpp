// The parasol's ports in lockstep against guest code written from their
// steps, in both floating-point modes: the physics' fall and drift products
// with the dead zone's edges, NaN, denormal and signed-zero sticks; the
// opening check's compares; the opening entries' conversion and flag bits;
// the parasol fall's input chain and closing; the damage fall's entry.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "ft_item_state_lockstep.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs functions from four parasol units against guest code and expects the two sides to agree. A
// test builds a Bench, which loads the guest code, registers the units and puts stubs in place of
// functions they call. It then writes fighter fields, common data and stub answers into guest
// memory and calls check with a function address. Those inputs must be in place before check,
// because the tested function reads them from memory. The case tables hold inputs, not expected
// results: they choose the path, and the guest code supplies the answer.
const korv::testing::GuestCode& guest_code_ft_parasol_steps();

namespace korv::game::ft_parasol_steps_lockstep_test {
namespace parasol_steps_lockstep {

using item_state_lockstep::answers;
using item_state_lockstep::in_both_modes;
using item_state_lockstep::kAnswers;
using item_state_lockstep::nothing;

constexpr u32 kCheck = 0x800CEE70, kOpen = 0x800CEF08, kOpenBlend = 0x800CEFE0, kOpenAnim = 0x800CF0B8,
              kOpenIasa = 0x800CF118, kPhys = 0x800CF1A0, kFallEnter = 0x800CF280, kFallIasa = 0x800CF2BC,
              kSpecialEnter = 0x800CF3C8, kSpecialIasa = 0x800CF428, kDamageEnter = 0x800CF4DC;
constexpr u32 kFramesLeft = 0x8006F238, kSpecialFall = 0x800968C8;
constexpr u32 kStatus = 0x8007E994, kChange = 0x800693AC, kAnimSetup = 0x8006EBA4, kCommonFall = 0x8007D494,
              kAccel = 0x8007D140, kSpecialAir = 0x8009665C, kItemThrow = 0x80095328, kAirGrab = 0x800C3B10,
              kAirCheck = 0x80099A58, kAirAttack = 0x8008CD68, kClose = 0x80087988, kFall = 0x800CC730,
              kJump = 0x800CB870, kClamp = 0x8007D468;
// The blocks lie 0x10000 apart, so the largest fighter offset used in these tests, 0x2340, cannot
// run into the common data.
constexpr u32 kGObj = 0x80A10000, kFighter = 0x80A20000, kCommon = 0x80A30000;
constexpr u32 kSda2 = 0x804DF9E0;
const f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kTiny = 1.0e-40f;

// Writing the bit pattern, not a converted number, keeps NaN, denormals and the sign of zero
// intact on their way into guest memory.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Answers r3 from its slot of the answer words.

struct Bench {
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
  Bench() {
    bench.load(guest_code_ft_parasol_steps());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_ItemParasolOpen");
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_ItemParasolFall");
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_ItemParasolFallSpecial");
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_ItemParasolDamageFall");
    constexpr auto r3 = rt::return_kind::r3, none = rt::return_kind::none;
    // The tests rely on this slot numbering: 1 to 5 are the checks that may act, 6 is the closing,
    // 7 the jump and 9 the frames left. Slot 8 stays free here and is taken by the opening check's
    // test.
    bench.register_port(kStatus, answers<0>, r3);
    bench.register_port(kSpecialAir, answers<1>, r3);
    bench.register_port(kItemThrow, answers<2>, r3);
    bench.register_port(kAirGrab, answers<3>, r3);
    bench.register_port(kAirCheck, answers<4>, r3);
    bench.register_port(kAirAttack, answers<5>, r3);
    bench.register_port(kClose, answers<6>, r3);
    bench.register_port(kJump, answers<7>, r3);
    bench.register_port(kFramesLeft, answers<9>, r3);
    for (const u32 c : {kChange, kAnimSetup, kCommonFall, kAccel, kFall, kSpecialFall, kClamp})
      bench.register_port(c, nothing, none);
    rt::Cpu& c = cpu();
    // r2 and r13 are the small-data bases of the PowerPC convention. The floats 0, 1 and 10 are
    // placed from 0x7E00 below r2, and the common-data pointer at 0x804D6554 lies 0x514C below
    // r13, so a base and its addresses must move together.
    c.regs.gpr[2] = kSda2;
    c.regs.gpr[13] = 0x804DB6A0;
    set(kSda2 - 0x7E00, 0.0f);
    set(kSda2 - 0x7DFC, 1.0f);
    set(kSda2 - 0x7DF8, 10.0f);
    // Tested functions receive only the object, so they reach the fighter through this word.
    rt::write32(c, kGObj + 0x2C, kFighter);
    rt::write32(c, 0x804D6554, kCommon);
    // The two halves of f0 to f7 differ, for example 2.5 and -2 in f2, so a result written to the
    // wrong half or taken from a stale register can be told apart.
    for (u32 n = 0; n < 8; ++n) c.regs.fpr[n] = {f64(n) + 0.5, -f64(n)};
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void set(u32 addr, f32 v) { rt::write32(cpu(), addr, bits(v)); }
  void field(u32 offset, f32 v) { set(kFighter + offset, v); }
  void common(u32 offset, f32 v) { set(kCommon + offset, v); }
  void word(u32 offset, u32 v) { rt::write32(cpu(), kFighter + offset, v); }
  void answer(u32 slot, u32 v) { rt::write32(cpu(), kAnswers + 4 * slot, v); }
  u32 check(const std::string& what, u32 fn) { return testing::expect_clean_check(bench, counts, what, fn, {kGObj}); }
};

TEST(ParasolStepsLockstep, PhysicsFallAndDrift) {
  struct Case {
    const char* what;
    f32 x, dead_zone, fall_factor, drift_factor, accel, speed;
  };
  // A stick of exactly 0.3 or -0.3 tells a strict compare from an inclusive one, with 0.2999 as
  // the near miss. The extreme rows leave the range of a single: 1e-20 times 1e-25 is 1e-45, below
  // the smallest normal value of about 1.2e-38, and 1e20 times 1e30 is 1e50, above the largest of
  // about 3.4e38.
  const Case cases[] = {
      {"right", 0.8f, 0.3f, 0.35f, 0.85f, 0.07f, 1.3f},
      {"left", -0.8f, 0.3f, 0.35f, 0.85f, 0.07f, 1.3f},
      {"at the dead zone", 0.3f, 0.3f, 0.35f, 0.85f, 0.07f, 1.3f},
      {"at the dead zone, left", -0.3f, 0.3f, 0.35f, 0.85f, 0.07f, 1.3f},
      {"inside", 0.2999f, 0.3f, 0.35f, 0.85f, 0.07f, 1.3f},
      {"negative zero", -0.0f, 0.0f, 0.35f, 0.85f, 0.07f, 1.3f},
      {"NaN stick", kNaN, 0.3f, 0.35f, 0.85f, 0.07f, 1.3f},
      {"NaN dead zone", 0.8f, kNaN, 0.35f, 0.85f, 0.07f, 1.3f},
      {"NaN factors", 0.9f, 0.1f, kNaN, kNaN, 0.07f, 1.3f},
      {"denormal products", 1e-20f, 0.0f, 1e-30f, 1e-25f, 1e-20f, 3.0f},
      {"rounding", 0.7123f, 0.2f, 1.1f, 0.9999f, 0.0333f, 2.7182f},
      {"overflow", -1e20f, 0.2f, 1e30f, 1e30f, 1e30f, 1e-30f},
  };
  in_both_modes(cases, [](const Case& k) {
    Bench b;
    // The fields that no case varies hold unequal, uneven numbers, so that mixing up two operands
    // changes the result.
    b.field(0x16C, 0.11f);
    b.field(0x170, 2.9f);
    b.field(0x174, k.accel);
    b.field(0x17C, k.speed);
    b.field(0x180, 0.013f);
    b.field(0x620, k.x);
    b.common(0x590, k.fall_factor);
    b.common(0x58C, k.drift_factor);
    b.common(0x258, k.dead_zone);
    b.check(k.what, kPhys);
  });
}

TEST(ParasolStepsLockstep, OpeningCheck) {
  struct Case {
    const char* what;
    u8 flags;
    f32 stick_y, threshold, rising;
    u32 status;
  };
  // Flag 0x04 forbids the opening and 0x01 waives the stick test; 0xFA sets the other six bits,
  // which must have no influence. A velocity of 1e-40 is a denormal just above zero. Status
  // 0xFFFFFFFF is -1 when signed but the largest value when unsigned, so it exposes a compare of
  // the wrong signedness.
  const Case cases[] = {
      {"opens", 0x00, 0.8f, 0.6f, -1.0f, 6},        {"at the threshold", 0x00, 0.6f, 0.6f, 0.0f, 6},
      {"forbidden", 0x04, 0.8f, 0.6f, -1.0f, 6},    {"stick low", 0x00, 0.5f, 0.6f, -1.0f, 6},
      {"NaN stick", 0x00, kNaN, 0.6f, -1.0f, 6},    {"NaN threshold", 0x00, 0.8f, kNaN, -1.0f, 6},
      {"stick waived", 0x01, kNaN, 0.6f, -1.0f, 6}, {"rising", 0x00, 0.8f, 0.6f, 1e-40f, 6},
      {"NaN velocity", 0x00, 0.8f, 0.6f, kNaN, 6},  {"negative zero velocity", 0xFA, 0.8f, 0.6f, -0.0f, 6},
      {"status 5", 0x00, 0.8f, 0.6f, -1.0f, 5},     {"status -1", 0x00, 0.8f, 0.6f, -1.0f, 0xFFFFFFFF},
  };
  in_both_modes(cases, [](const Case& k) {
    Bench b;
    // The entry is stubbed so that the check is tested alone. The stub is declared without a
    // result yet leaves 0x77 in r3, which a check that passed on the leftover register would
    // return.
    b.bench.register_port(kOpen, answers<8>, rt::return_kind::none);
    rt::write8(b.cpu(), kFighter + 0x2221, k.flags);
    b.field(0x624, k.stick_y);
    b.common(0x594, k.threshold);
    b.field(0x84, k.rising);
    b.answer(0, k.status);
    b.answer(8, 0x77);
    b.check(k.what, kCheck);
  });
}

TEST(ParasolStepsLockstep, OpeningEntries) {
  struct Case {
    const char* what;
    u32 kind, own_states;
    u8 flags;
    f32 value;
  };
  // In this table 0xF1 is the one flag value without bit 0x02. The values probe the conversion to
  // an integer: -3.9 gives -3 when truncated but -4 when rounded down, 2147483520 is the largest
  // single below 2^31, and 3e9 and -3e9 do not fit a signed word.
  const Case cases[] = {
      {"plain", 2, 0, 0xF1, 12.7f},
      {"requested", 2, 0, 0xF3, 12.7f},
      {"kind 9 own states", 9, 1, 0x02, -3.9f},
      {"kind 9 without", 9, 0, 0x0A, 0.5f},
      {"another kind", 4, 1, 0x07, -0.5f},
      {"NaN", 2, 0, 0x02, kNaN},
      {"too large", 2, 0, 0x02, 3e9f},
      {"too small", 2, 0, 0xFF, -3e9f},
      {"just below the top", 2, 0, 0x02, 2147483520.0f},
      {"negative zero", 2, 0, 0x02, -0.0f},
  };
  in_both_modes(cases, [](const Case& k) {
    // An entry changes the fighter, so the second function gets a new Bench rather than the first
    // one's leftovers.
    for (const u32 fn : {kOpen, kOpenBlend}) {
      Bench b;
      b.word(0x4, k.kind);
      b.word(0x2238, k.own_states);
      b.word(0x10, 0x23);
      b.word(0x2104, 0x5A5A5A5A);
      rt::write8(b.cpu(), kFighter + 0x2221, k.flags);
      b.common(0x59C, k.value);
      b.check(fmt::format("{} {:08X}", k.what, fn), fn);
    }
  });
}

TEST(ParasolStepsLockstep, FallInput) {
  struct Case {
    const char* what;
    u32 acting;  // answer slot of the check that acts, 0 for none
    f32 stick_y, threshold;
    u32 closes;
  };
  // In the first five rows a stick of 0 is above the threshold of -0.5, so the closing cannot be
  // mistaken for the action under test.
  const Case cases[] = {
      {"special", 1, 0.0f, -0.5f, 1},       {"item throw", 2, 0.0f, -0.5f, 1},
      {"air grab", 3, 0.0f, -0.5f, 1},      {"air check", 4, 0.0f, -0.5f, 1},
      {"air attack", 5, 0.0f, -0.5f, 1},    {"closes at the threshold", 0, -0.5f, -0.5f, 1},
      {"cannot close", 0, -0.9f, -0.5f, 0}, {"stick up", 0, 0.2f, -0.5f, 1},
      {"NaN stick", 0, kNaN, -0.5f, 1},     {"NaN threshold", 0, -1.0f, kNaN, 1},
  };
  in_both_modes(cases, [](const Case& k) {
    Bench b;
    // The acting check answers 0x100, whose low byte is zero, so a port that tested only a byte of
    // the answer would take it for no.
    for (u32 s = 1; s <= 5; ++s) b.answer(s, s == k.acting ? 0x100 : 0);
    b.answer(6, k.closes);
    b.answer(7, 0);
    b.field(0x624, k.stick_y);
    b.common(0x598, k.threshold);
    b.check(k.what, kFallIasa);
  });
}

TEST(ParasolStepsLockstep, OpeningAnimationAndInput) {
  Bench b;
  // 0x80000023 is 35 with the sign bit added, so it shares its low bits with the second value but
  // is negative as a signed word.
  for (const u32 came_from : {34u, 35u, 0x80000023u}) {
    for (const u32 left : {0u, 1u}) {
      b.word(0x2340, came_from);
      b.answer(9, left);
      b.check(fmt::format("animation from {:#x} left {}", came_from, left), kOpenAnim);
    }
    // Slots stop at 5, so acting 6 makes every check answer 0 and covers the path on which none
    // acts.
    for (u32 acting = 1; acting <= 6; ++acting) {
      for (u32 s = 1; s <= 5; ++s) b.answer(s, s == acting ? 0xFFFFFFFF : 0);
      b.check(fmt::format("input from {:#x} acting {}", came_from, acting), kOpenIasa);
    }
  }
}

TEST(ParasolStepsLockstep, FallEntriesAndSpecialFallInput) {
  Bench b;
  // The four pairs show whether kind 9 and the own-states word matter together or singly. One
  // Bench serves them all, so both words are written anew for each pair.
  for (const u32 kind : {9u, 2u}) {
    for (const u32 own_states : {0u, 1u}) {
      b.word(0x4, kind);
      b.word(0x2238, own_states);
      b.check(fmt::format("kind {} own {}", kind, own_states), kFallEnter);
      b.check(fmt::format("kind {} own {}", kind, own_states), kSpecialEnter);
    }
  }
  struct Case {
    const char* what;
    f32 stick_y, threshold;
    u32 closes;
  };
  const Case cases[] = {
      {"closes at the threshold", -0.5f, -0.5f, 1},
      {"cannot close", -0.9f, -0.5f, 0},
      {"stick up", 0.2f, -0.5f, 1},
      {"NaN stick", kNaN, -0.5f, 1},
      {"NaN threshold", -1.0f, kNaN, 1},
  };
  // This input has no chain of checks before the closing, so the stick, its threshold and slot 6
  // are all it is given.
  in_both_modes(cases, [](const Case& k) {
    Bench b;
    b.answer(6, k.closes);
    b.field(0x624, k.stick_y);
    b.common(0x598, k.threshold);
    b.check(k.what, kSpecialIasa);
  });
}

TEST(ParasolStepsLockstep, DamageFallEntry) {
  struct Case {
    const char* what;
    f32 c1, c2;
  };
  const Case cases[] = {{"plain", 0.0f, 1.0f}, {"odd values", 2.5f, 0.625f}, {"NaN", kNaN, -0.0f}};
  in_both_modes(cases, [](const Case& k) {
    Bench b;
    // These constants lie 0x6A88 and 0x6A84 below r2, apart from the three that Bench writes, so
    // the test has to place them itself.
    b.set(0x804D8F58, k.c1);
    b.set(0x804D8F5C, k.c2);
    // The calling convention requires a function to preserve r31; a recognisable value makes a
    // missing restore visible.
    b.cpu().regs.gpr[31] = 0x31313131;
    b.check(k.what, kDamageEnter);
  });
}

}  // namespace parasol_steps_lockstep
}  // namespace korv::game::ft_parasol_steps_lockstep_test
