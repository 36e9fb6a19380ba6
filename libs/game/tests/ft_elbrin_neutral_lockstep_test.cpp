// Elbrin's charged neutral special in lockstep against guest code written
// from its steps: the entries' division and vertical speed kept or zeroed,
// the start-up's end with the colour animation by kind (two sites of one
// callee), the charge counter against the limit with its dynamics source
// every 30 frames, the button release, the early release's damage per
// active capsule, the large source at frame 9, the frame-keeping switches
// (the release's re-installed pause and resume hooks) and the release
// entries; floating-point cases in both modes.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

// Compares the functions of the charged neutral special with guest code, from the entries through
// start-up, charge loop and release. A fresh bench for each case holds the fighter record, the
// attribute block, the constants and logging host functions for the callees; the test changes the
// words its case is about and checks one function by address. The word at 0x2340 counts the charge
// and the one at 0x2200 marks a full charge, and both are seeded directly, so the loop and the
// release can be tested apart without playing through the stages before them.
const korv::testing::GuestCode& guest_code_ft_elbrin_neutral_lockstep();

namespace korv::game::ft_elbrin_neutral_lockstep_test {
namespace {

using fighter_kind_lockstep::bits;
using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::logged_with_sp;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kEnter = 0x80136744, kAirEnter = 0x801367B8, kStartAnim = 0x80136844, kAirStartAnim = 0x801368AC;
constexpr u32 kStartIasa = 0x80136914, kAirStartIasa = 0x80136918, kStartPhys = 0x8013691C;
constexpr u32 kAirStartPhys = 0x8013695C, kStartColl = 0x801369A4, kAirStartColl = 0x801369E0;
constexpr u32 kStartToAir = 0x80136A1C, kStartToGround = 0x80136A7C, kLoopAnim = 0x80136ADC;
constexpr u32 kAirLoopAnim = 0x80136BB4, kLoopIasa = 0x80136C8C, kAirLoopIasa = 0x80136CC4;
constexpr u32 kLoopPhys = 0x80136CFC, kAirLoopPhys = 0x80136D1C, kLoopColl = 0x80136D3C, kAirLoopColl = 0x80136D78;
constexpr u32 kLoopToAir = 0x80136DB4, kLoopToGround = 0x80136E14, kIntoLoop = 0x80136E74;
constexpr u32 kIntoAirLoop = 0x80136EAC, kEndAnim = 0x80136EE4, kAirEndAnim = 0x80137010;
constexpr u32 kEndIasa = 0x8013713C, kAirEndIasa = 0x80137140, kEndPhys = 0x80137144, kAirEndPhys = 0x80137164;
constexpr u32 kEndColl = 0x80137184, kAirEndColl = 0x801371C0, kEndToAir = 0x801371FC;
constexpr u32 kEndToGround = 0x801372A8, kIntoRelease = 0x80137354, kIntoAirRelease = 0x801373B8;
constexpr u32 kParts = 0x80A40000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
// The smallest positive subnormal. A floating-point mode that flushes such numbers to zero treats
// it differently from one that keeps them.
constexpr f32 kTiny = std::numeric_limits<f32>::denorm_min();

// Logs a call to one of the unit's own functions without running it, so that a collision case
// compares just the choice of switch.
template <u32 Addr>
void own(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, Addr, 1, 0);
}

// The situation changes move the animation frame, so that a frame read too
// early shows.
template <u32 Addr>
void situation(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, Addr, 1, 0);
  rt::write32(c, kFighter + 0x894, bits(21.75f));
}

// The joint's world position into the vector at r5.
void joint_position(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, 0x8000B1CC, 2, 0);
  const u32 v = c.regs.gpr[5];
  rt::write32(c, v, bits(1.25f));
  rt::write32(c, v + 4, bits(-2.5f));
  // The third component is made from r3, so the result depends on the joint handed in and not only
  // on the call having happened.
  rt::write32(c, v + 8, bits(c.regs.gpr[3] * 1.0f));
}

// f1 to an unsigned integer, saturating; 0 for a NaN or a value not above 0.
void to_unsigned(rt::Cpu& c) {
  testing::log_guest_registers(c, fighter_kind_lockstep::kLog, 0x803228C0, 0, 1);
  const f64 x = c.regs.fpr[1].ps0;
  // The negated comparison is what catches a NaN, for which x > 0.0 is false. The upper bound has
  // to be tested before the cast, because converting a value outside the range of u32 is undefined
  // in C++. 13.5 gives 13, and 2^32 or more gives 0xFFFFFFFF.
  c.regs.gpr[3] = !(x > 0.0) ? 0u : x >= 4294967296.0 ? 0xFFFFFFFFu : u32(x);
}

// The damage setter moves the counter on by 30 frames, so that a counter
// read once for all capsules shows.
void set_damage(rt::Cpu& c) {
  fighter_kind_lockstep::logged_with_sp<0x8007ABD0, 3, 0>(c);
  // 30 frames are one damage step, so each active capsule finds the charge one step further on
  // than the capsule before it did.
  rt::write32(c, kFighter + 0x2340, rt::read32(c, kFighter + 0x2340) + 30);
}

// Selects between running the unit's own switches and transitions and replacing them with loggers;
// only the collision test asks for the loggers.
enum class Callees { ported, stand_ins };

// Starts each case from a partly charged fighter. Tests overwrite single words after construction,
// so the values set here hold wherever a case does not name its own.
struct Neutral : fighter_kind_lockstep::KindBench {
  explicit Neutral(Callees callees = Callees::ported)
      : KindBench(guest_code_ft_elbrin_neutral_lockstep(), {"vantor/ft/kinds/ftElbrin/ftelbrinspecialn"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged_with_sp<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged_with_sp<0x8006EBA4, 1, 0>, none);
    port(0x8006F238, logged_with_sp<0x8006F238, 1, 0, 0>, r3);
    port(0x8008A2BC, logged_with_sp<0x8008A2BC, 1, 0>, none);
    port(0x800CC730, logged_with_sp<0x800CC730, 1, 0>, none);
    port(0x80084F3C, logged_with_sp<0x80084F3C, 1, 0>, none);
    port(0x80084EEC, logged_with_sp<0x80084EEC, 1, 0>, none);
    // Slots 1 and 2 hold the results of the two collision checks, this one and 0x80081D0C. Slot 0
    // is the animation check above, and slot 4 is the part index.
    port(0x80082708, logged_with_sp<0x80082708, 1, 0, 1>, r3);
    port(0x80081D0C, logged_with_sp<0x80081D0C, 1, 0, 2>, r3);
    // Both situation changes also write 21.75 over the frame 13.5 seeded below.
    port(0x8007D5D4, situation<0x8007D5D4>, none);
    port(0x8007D7FC, situation<0x8007D7FC>, none);
    port(0x8007C930, logged_with_sp<0x8007C930, 1, 1>, none);
    port(0x8007CB74, logged_with_sp<0x8007CB74, 1, 0>, none);
    port(0x8007D4B8, logged_with_sp<0x8007D4B8, 1, 0>, none);
    port(0x8007CE94, logged_with_sp<0x8007CE94, 1, 1>, none);
    port(0x800BFFD0, logged_with_sp<0x800BFFD0, 3, 0, 5>, r3);
    port(0x8007500C, logged_with_sp<0x8007500C, 2, 0, 4>, r3);
    port(0x8000B1CC, joint_position, none);
    port(0x800119DC, logged_with_sp<0x800119DC, 2, 3, -1, -1, 3>, none);
    port(0x803228C0, to_unsigned, r3);
    port(0x8007ABD0, set_damage, none);
    if (callees == Callees::stand_ins) {
      // The first pair names the element type for the whole list; the bare braces after it cannot
      // be deduced by themselves.
      for (const auto& [addr, fn] : {std::pair<u32, rt::HostFn>{kStartToAir, own<kStartToAir>},
                                     {kStartToGround, own<kStartToGround>},
                                     {kLoopToAir, own<kLoopToAir>},
                                     {kLoopToGround, own<kLoopToGround>},
                                     {kEndToAir, own<kEndToAir>},
                                     {kEndToGround, own<kEndToGround>},
                                     {kIntoLoop, own<kIntoLoop>},
                                     {kIntoAirLoop, own<kIntoAirLoop>},
                                     {kIntoRelease, own<kIntoRelease>},
                                     {kIntoAirRelease, own<kIntoAirRelease>}}) {
        port(addr, fn, none);
      }
    }
    constant(-0x7000, 0.0f);
    constant(-0x6FFC, 1.0f);
    constant(-0x6FF8, 0.5f);
    constant(-0x6FF4, 0.05f);
    constant(-0x6FF0, 0.9f);
    constant(-0x6FEC, 0.02f);
    // 60.0 times the next constant, pi / 180, is 60 degrees in radians, about 1.0472.
    constant(-0x6FE8, 60.0f);
    constant(-0x6FE4, 0.017453292f);
    constant(-0x6FE0, 9.0f);
    // The two words are the high and low half of the double 2^52 + 2^31, used by PowerPC code to
    // convert signed integers. Four bytes stay free after the last float, which keeps the double's
    // offset a multiple of eight.
    put_word(fighter_kind_lockstep::kSda2 - 0x6FD8, 0x43300000);
    put_word(fighter_kind_lockstep::kSda2 - 0x6FD4, 0x80000000);
    // The kind is read from the record itself here, so the tests choose it by writing this word
    // and not through an answer slot.
    word(0x4, 18);
    word(0x5E8, kParts);
    for (u32 i = 0; i < 0x200; i += 4) put_word(kParts + i, 0x80B00000 + i);
    answer(4, 7);
    // The speeds at 0x80 and 0xEC differ on purpose, so that a function that takes the wrong one
    // shows.
    field(0x80, 6.5f);
    field(0x84, -2.25f);
    field(0xEC, -4.75f);
    field(0x894, 13.5f);
    word(0x21BC, 0x11111111);
    word(0x21D4, 0x22222222);
    word(0x21D8, 0x33333333);
    word(0x21EC, 0x44444444);
    word(0x2200, 0x55555555);
    word(0x2340, 12);
    // The first three attributes are integers and need put_word: the charge limit, the base damage
    // and the damage per step. The floats after them are the entry divisor at 0x0C and the
    // deceleration at 0x10.
    put_word(fighter_kind_lockstep::kAttrs + 0, 2);
    put_word(fighter_kind_lockstep::kAttrs + 4, 9);
    put_word(fighter_kind_lockstep::kAttrs + 8, 4);
    attr(0x0C, 1.75f);
    attr(0x10, 0.0375f);
  }
};

TEST(ElbrinNeutralLockstep, EntriesDivideAndKeepOnlyAnUpwardSpeed) {
  struct Case {
    std::string what;
    f32 vx, vy, divisor;
  };
  // The vertical speeds surround zero: both signed zeros, a NaN, and a fall so small that it is
  // subnormal. 2.25 is upward and kept, -2.25 is a fall and zeroed by the air entry.
  const Case cases[] = {
      {"falling", 6.5f, -2.25f, 1.75f},   {"rising", -6.5f, 2.25f, 3.0f},     {"still", 1.0f, 0.0f, 3.0f},
      {"minus zero", 1.0f, -0.0f, 3.0f},  {"NaN rise", 1.0f, kNaN, 3.0f},     {"tiny fall", kTiny, -kTiny, 0.1f},
      {"zero divisor", 2.0f, 1.0f, 0.0f}, {"NaN divisor", 2.0f, -1.0f, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& c) {
    for (const u32 fn : {kEnter, kAirEnter}) {
      Neutral b;
      b.field(0x80, c.vx);
      // The ground entry works on 0xEC and the air entry on 0x80, so both get the case's speed and
      // one table serves the two functions.
      b.field(0xEC, c.vx);
      b.field(0x84, c.vy);
      b.attr(0x0C, c.divisor);
      b.check(fn == kEnter ? "ground entry" : "air entry", fn);
    }
  });
}

TEST(ElbrinNeutralLockstep, StartUpEndsWithTheColourAnimationOfTheKind) {
  for (const u32 fn : {kStartAnim, kAirStartAnim}) {
    for (const u32 left : {0u, 1u, 0x80000000u}) {
      // 0x80000012 is 18 with the top bit set and 19 is its neighbour, so the kind has to be
      // compared as a whole word.
      for (const u32 kind : {18u, 26u, 0u, 0x80000012u, 19u}) {
        Neutral b;
        b.answer(0, left);
        b.word(0x4, kind);
        b.check(fmt::format("start anim {:08X} left {:X} kind {:X}", fn, left, kind), fn);
      }
    }
  }
}

TEST(ElbrinNeutralLockstep, StartUpPhysicsAndTheSharedOnes) {
  const struct {
    std::string what;
    f32 decel;
  } cases[] = {{"plain", 0.0375f}, {"negative", -1.5f}, {"NaN", kNaN}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const auto& c) {
    // The loop and release physics run over the same decelerations as the start-up's, including
    // the NaN, so an unexpected use of the attribute at 0x10 would show.
    for (const u32 fn : {kStartPhys, kAirStartPhys, kLoopPhys, kAirLoopPhys, kEndPhys, kAirEndPhys}) {
      Neutral b;
      b.attr(0x10, c.decel);
      b.check(fmt::format("phys {:08X}", fn), fn);
    }
  });
  for (const u32 fn : {kStartIasa, kAirStartIasa, kEndIasa, kAirEndIasa}) {
    Neutral b;
    b.check(fmt::format("empty {:08X}", fn), fn);
  }
}

TEST(ElbrinNeutralLockstep, CollisionsOverTheAnswers) {
  for (const u32 fn : {kStartColl, kAirStartColl, kLoopColl, kAirLoopColl, kEndColl, kAirEndColl}) {
    for (const u32 answer : {0u, 1u, 0x80000000u}) {
      // With the switches replaced, a non-zero answer ends in a logged call and the state change
      // behind it does not run.
      Neutral b(Callees::stand_ins);
      b.answer(1, answer);
      b.answer(2, answer);
      b.check(fmt::format("coll {:08X} answer {:X}", fn, answer), fn);
    }
  }
}

TEST(ElbrinNeutralLockstep, SwitchesKeepTheFrameReadAfterTheSituationChange) {
  for (const u32 fn : {kStartToAir, kStartToGround, kLoopToAir, kLoopToGround, kEndToAir, kEndToGround}) {
    for (const u32 full : {0u, 1u, 0x80000000u}) {
      // 0x80 and 0x7F split the flag byte at 0x2219 into its top bit and the rest. The release's
      // switches depend on that bit when they put their hooks back.
      for (const u8 flags : {u8(0x00), u8(0x80), u8(0x7F), u8(0xFF)}) {
        Neutral b;
        b.word(0x2200, full);
        rt::write8(b.cpu(), kFighter + 0x2219, flags);
        b.check(fmt::format("switch {:08X} full {:X} flags {:02X}", fn, full, flags), fn);
      }
    }
  }
}

TEST(ElbrinNeutralLockstep, ChargeCountsAgainstTheLimitWithASourceEvery30Frames) {
  struct Case {
    std::string what;
    u32 counter, limit;
  };
  // The limit counts units of 30 frames, so a limit of 2 is reached at 60. Multiplied by 30 in 32
  // bits, the limit 0x7FFFFFFF wraps to -30, the same product as the limit -1 gives, and a counter
  // of 5 is already past both.
  const Case cases[] = {
      {"first frame, limit 0", 0, 0},
      {"first frame", 0, 2},
      {"frame 29", 29, 2},
      {"frame 30", 30, 2},
      {"frame 59", 59, 2},
      {"at the limit", 60, 2},
      {"past the limit", 61, 2},
      {"negative multiple", u32(-30), 2},
      {"negative", u32(-1), 2},
      {"largest counter", 0x7FFFFFFF, 2},
      {"most negative counter", 0x80000000u, 2},
      {"negative limit", 5, u32(-1)},
      {"limit that wraps", 5, 0x7FFFFFFF},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& c) {
    for (const u32 fn : {kLoopAnim, kAirLoopAnim}) {
      Neutral b;
      b.word(0x2340, c.counter);
      b.put_word(fighter_kind_lockstep::kAttrs, c.limit);
      b.check(fmt::format("loop anim {:08X}", fn), fn);
    }
  });
}

TEST(ElbrinNeutralLockstep, ButtonReleaseEndsTheCharge) {
  for (const u32 fn : {kLoopIasa, kAirLoopIasa}) {
    // The values single out bit 0x200: alone, together with the top bit, absent while all others
    // are set, and replaced by its neighbour 0x100.
    for (const u32 held : {0u, 0x200u, 0xFFFFFDFFu, 0x80000200u, 0x100u}) {
      Neutral b;
      b.word(0x65C, held);
      b.check(fmt::format("loop iasa {:08X} held {:X}", fn, held), fn);
    }
  }
  for (const u32 fn : {kIntoLoop, kIntoAirLoop}) {
    Neutral b;
    b.check(fmt::format("into loop {:08X}", fn), fn);
  }
  for (const u32 fn : {kIntoRelease, kIntoAirRelease}) {
    // Only the transitions into the release run over the full-charge word, with 0x80000000 to show
    // a test that looks at the low bits alone.
    for (const u32 full : {0u, 1u, 0x80000000u}) {
      Neutral b;
      b.word(0x2200, full);
      b.check(fmt::format("into release {:08X} full {:X}", fn, full), fn);
    }
  }
}

TEST(ElbrinNeutralLockstep, EarlyReleaseDamagesEachActiveCapsule) {
  struct Case {
    std::string what;
    u32 full, counter, base, step;
    std::array<u32, 4> states;
    f32 frame;
  };
  // With 30 frames a step, 29 gives none, 30 gives one and 61 gives two. In the first row, capsule
  // 0 gets 9 + 4 = 13; the counter then stands at 60, so capsule 2 gets 17, where a single reading
  // would give 13 twice. The frames 8.9999995 and 9.0000005 round to the floats directly below and
  // above 9, so only an exact 9.0 can match.
  const Case cases[] = {
      {"one step", 0, 30, 9, 4, {1, 0, 1, 2}, 13.5f},
      {"no step", 0, 29, 9, 4, {1, 1, 1, 1}, 9.0f},
      {"two steps", 0, 61, 9, 4, {0, 1, 0x80000001u, 0x101}, 8.9999995f},
      {"negative counter", 0, u32(-31), 9, 4, {1, 1, 0, 0}, 9.0000005f},
      {"negative damage", 0, 90, u32(-70), 4, {1, 0, 0, 1}, 0.0f},
      {"damage that rounds", 0, 0x7FFFFFFF, 0x7FFFFFFF, 3, {1, 1, 1, 1}, kNaN},
      {"full charge", 1, 61, 9, 4, {1, 1, 1, 1}, 9.0f},
      {"full charge high bit", 0x80000000u, 61, 9, 4, {1, 1, 1, 1}, -9.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& c) {
    for (const u32 fn : {kEndAnim, kAirEndAnim}) {
      for (const u32 left : {0u, 1u}) {
        Neutral b;
        b.word(0x2200, c.full);
        b.word(0x2340, c.counter);
        b.put_word(fighter_kind_lockstep::kAttrs + 4, c.base);
        b.put_word(fighter_kind_lockstep::kAttrs + 8, c.step);
        // The state words of the four capsules are 0x138 bytes apart, and only the exact value 1
        // marks a capsule as active.
        for (u32 i = 0; i < 4; ++i) b.word(0x914 + 0x138 * i, c.states[i]);
        b.field(0x894, c.frame);
        b.answer(0, left);
        b.check(fmt::format("end anim {:08X} left {}", fn, left), fn);
      }
    }
  });
}

}  // namespace
}  // namespace korv::game::ft_elbrin_neutral_lockstep_test
