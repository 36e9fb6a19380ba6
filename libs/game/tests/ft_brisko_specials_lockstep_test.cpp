// Brisko's side and neutral specials in lockstep against guest code written
// from their steps, in both floating-point modes: the side special's entries
// (the whole flag word cleared), the throw on the flag word's top bit only
// (the bit cleared and the others kept, the fused offset by the facing, the
// launch from the angle's cosine and sine, the air values exactly when the
// airborne flag is 1) and the landing; the neutral special's item above
// part 24 at the end of the start (made once), the hold and release frames
// with their three state changes, the release input after its delay, the
// air physics and the air end's ordinary or special fall.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

// Declared at global scope, ahead of the korv test namespace: inside it the same line would name a
// different function and the link would fail.
const korv::testing::GuestCode& guest_code_ft_brisko_specials_lockstep();

namespace korv::game::ft_brisko_specials_lockstep_test {
namespace {

using fighter_kind_lockstep::bits;
using fighter_kind_lockstep::from_bits;
using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::kGObj;
using fighter_kind_lockstep::kLog;
using fighter_kind_lockstep::slot;
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

// Guest entry addresses handed to check, one for each function the tests below run.
constexpr u32 kFireSpawn = 0x80116B70, kSideEnter = 0x80116C94, kSideAirEnter = 0x80116D04;
constexpr u32 kSideAirColl = 0x80116E68, kStartAnim = 0x801170DC, kReleaseAnim = 0x801171BC;
constexpr u32 kAirStartAnim = 0x80117378, kAirReleaseAnim = 0x80117458, kAirEndAnim = 0x8011758C;
constexpr u32 kReleaseIasa = 0x8011764C, kAirReleaseIasa = 0x801176D0, kAirStartPhys = 0x801177C8;
constexpr u32 kAirReleasePhys = 0x80117828, kAirEndPhys = 0x80117888;
// Guest memory for the part table, the joints and the flash item. The regions must not overlap: 64
// parts take 0x400 bytes from kParts and 0x4000 from kJoints.
constexpr u32 kParts = 0x80A40000, kJoints = 0x80A60000, kFlash = 0x80A50000;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Logs the call with the integer registers of `Mask` (bit n: r3 + n; the
// ones pointing into the caller's frame left out), the first `Floats` float
// registers and the point r`Vec` addresses; then r3 = answer slot `R3` and
// f1 = answer slot `F1` as a single.
template <u32 Target, u32 Mask, u32 Floats, u32 Vec = 0, int R3 = -1, int F1 = -1>
void stand_in(rt::Cpu& c) {
  // The integer registers are written by the loop below, each in its own place: r3 at at + 4, r5
  // at at + 12. Mask 5 therefore logs r3 and r5 and does not write r4's word.
  const u32 at = testing::log_guest_registers(c, kLog, Target, 0, Floats, Vec);
  for (u32 i = 0; i < 6; ++i)
    if (Mask >> i & 1) rt::write32(c, at + 4 + 4 * i, c.regs.gpr[3 + i]);
  // The answers go in after the logging, so the log holds the caller's argument in r3 and not the
  // reply. A slot of -1 leaves the register as the caller had it.
  if constexpr (R3 >= 0) c.regs.gpr[3] = slot(c, R3);
  if constexpr (F1 >= 0) {
    const f64 v = from_bits(slot(c, F1));
    // The single is widened once and put in both halves of the paired register, so neither half
    // keeps a stale value.
    c.regs.fpr[1] = {v, v};
  }
}

// A part's world position, different for every joint.
void joint_position(rt::Cpu& c) {
  // Mask 3 logs r3 and r4. r5 is the address the answer is written to, in the caller's frame, so
  // it stays out of the log.
  stand_in<0x8000B1CC, 3, 0>(c);
  // Turns the joint's address back into its part number, which works because the fixture spaces
  // joints 0x100 apart. Part 24 gives about (18.3, -10.9, -4.0), so a position asked of the wrong
  // joint changes the results that follow.
  const f32 p = f32((c.regs.gpr[3] - kJoints) / 0x100);
  const f32 v[3] = {0.75f * p + 0.3f, 1.1f - 0.5f * p, 0.125f * p - 7.0f};
  for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, bits(v[i]));
}
// The item's velocity: both points logged.
void throw_item(rt::Cpu& c) {
  // One stand_in call logs one point, so the point at r5 needs a second record. Its tag is the
  // target plus 1, an odd number that no real function address can equal.
  stand_in<0x802AA054, 1, 2, 4>(c);
  stand_in<0x802AA055, 0, 0, 5>(c);
}

struct Specials : fighter_kind_lockstep::KindBench {
  Specials()
      : KindBench(guest_code_ft_brisko_specials_lockstep(),
                  {"vantor/ft/kinds/ftBrisko/ftbriskospecials", "vantor/ft/kinds/ftBrisko/ftbriskospecialn"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<stand_in<0x800693AC, 15, 3>>, none);
    port(0x8006EBA4, stand_in<0x8006EBA4, 1, 0>, none);
    port(0x8000B1CC, joint_position, none);
    // Answer slots used here and below: 3 frames remaining, 4 landed, 5 the item's owner, 6
    // thrown, 7 the item made. Slots 1 and 2 hold the cosine and sine. A test steers a branch by
    // filling the slot before check.
    port(0x8006F238, stand_in<0x8006F238, 1, 0, 0, 3>, r3);
    port(0x8007592C, stand_in<0x8007592C, 3, 1>, none);
    port(0x8007CE94, stand_in<0x8007CE94, 1, 1>, none);
    port(0x8007D494, stand_in<0x8007D494, 1, 2>, none);
    port(0x80081D0C, stand_in<0x80081D0C, 1, 0, 0, 4>, r3);
    port(0x80096900, stand_in<0x80096900, 15, 2>, none);
    port(0x800CC730, stand_in<0x800CC730, 1, 0>, none);
    port(0x800D5CB0, stand_in<0x800D5CB0, 3, 1>, none);
    port(0x802AA054, throw_item, none);
    port(0x802AA7E4, stand_in<0x802AA7E4, 1, 0, 0, 5>, r3);
    port(0x802AA7F0, stand_in<0x802AA7F0, 1, 0, 0, 6>, r3);
    // r4 points into the caller's frame, so mask 5 skips the address and the Vec argument logs the
    // point stored there instead.
    port(0x802AA8C0, stand_in<0x802AA8C0, 5, 1, 4, 7>, r3);
    port(0x80326240, stand_in<0x80326240, 0, 1, 0, -1, 1>, f1);
    port(0x803263D4, stand_in<0x803263D4, 0, 1, 0, -1, 2>, f1);
    // Their steps take the joint's position into a local whose place in the
    // frame they leave open.
    for (const u32 fn : {kFireSpawn, kStartAnim, kAirStartAnim}) bench.leave_stack_arguments_open(fn);
    constant(-0x5000, 0.0f);
    constant(-0x4FFC, 1.0f);
    constant(-0x4FF8, 3.0f);
    put_word(kFighter + 0x5E8, kParts);
    // The first word of each 16-byte entry is the joint's address, the layout joint_position
    // relies on to recover the part number.
    for (u32 part = 0; part < 64; ++part) put_word(kParts + 16 * part, kJoints + 0x100 * part);
    float_answer(1, 0.8253356f);
    float_answer(2, -0.5646425f);
    // By default the item belongs to this fighter; the hold and release test overrides this with
    // another owner.
    answer(5, kGObj);
    // Gives each attribute word a different value, for example 4.3 at 0x1C, so that reading a
    // neighbouring offset shows up as a difference.
    for (u32 i = 0; i < 0x40; i += 4) attr(i, 0.3f + f32(i) / 7.0f);
    // The first four attributes are integer timers: 3, 7, 11 and 15. This has to follow the loop
    // above, which fills the same words with floats.
    for (const u32 i : {0x00u, 0x04u, 0x08u, 0x0Cu}) put_word(fighter_kind_lockstep::kAttrs + i, 3 + i);
    field(0x2C, -1.0f);
    field(0x38, 1.3f);
    field(0x894, 12.75f);
    field(0x170, -2.8f);
    field(0x180, 0.037f);
    // The start copies the low byte of this word, 0x83, to the byte at 0x1968. The word planted
    // there has 0xFF in its other three bytes, so a store that is too wide would be seen.
    word(0x168, 0xA5A5A583);
    put_word(kFighter + 0x1968, 0x01FFFFFF);
  }
};

TEST(BriskoSpecialsLockstep, SideEntriesClearTheWholeFlagWord) {
  for (const u32 fn : {kSideEnter, kSideAirEnter}) {
    Specials b;
    // All bits start set, so a clear that reaches just one byte or bit leaves a difference.
    b.word(0x2210, 0xFFFFFFFF);
    b.word(0x2200, 0x80000001);
    b.word(0x21BC, 0x12345678);
    b.check(fmt::format("{:08X}", fn), fn);
  }
}

TEST(BriskoSpecialsLockstep, ThrowOnTheFlagWordsTopBit) {
  struct Case {
    const char* what;
    f32 facing, x_offset, cosine, sine;
  };
  // The rounding values lie one step from 1, where a fused multiply-add and two separate roundings
  // can differ. The NaNs carry payloads, and 0x7F812345 is a signalling one, to compare which NaN
  // comes out. An infinite facing times a zero offset makes a new NaN.
  const Case cases[] = {
      {"left", -1.0f, 2.5f, 0.8253356f, -0.5646425f},        {"right", 1.0f, 1.1f, 0.3f, 0.7f},
      {"rounding", 1.0000001f, 3.3f, 0.99999994f, 1e-8f},    {"NaN facing", from_bits(0x7FC00011), 1.0f, 0.5f, 0.5f},
      {"NaN sine", 1.0f, kNaN, from_bits(0x7F812345), kNaN}, {"infinite", kInf, 0.0f, 0.0f, -kInf},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    // 0x7FFFFFFF has all bits but the deciding one. 0x00800000 sets the top bit of the second
    // byte, which must not count as the signal, and 0x80000080 checks that a low bit survives the
    // throw.
    for (const u32 flags : {0u, 0x80000000u, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x00800000u, 0x80000080u}) {
      // 2 would be taken for airborne by a nonzero test and 0x80000001 by a low-bit test as well;
      // neither equals 1.
      for (const u32 airborne : {0u, 1u, 2u, 0x80000001u}) {
        Specials b;
        b.word(0x2210, flags);
        b.word(0xE0, airborne);
        b.field(0x2C, k.facing);
        b.attr(0x30, k.x_offset);
        b.float_answer(1, k.cosine);
        b.float_answer(2, k.sine);
        b.check(fmt::format("flags {:08X} airborne {:X}", flags, airborne), kFireSpawn);
      }
    }
  });
}

TEST(BriskoSpecialsLockstep, SideLandingTakesTheLandingLag) {
  // 0x80000000 is nonzero yet negative and has a zero low byte, so it separates a plain nonzero
  // test from a signed or narrower one.
  for (const u32 landed : {0u, 1u, 0x80000000u}) {
    Specials b;
    b.answer(4, landed);
    b.attr(0x38, 17.5f);
    b.check(fmt::format("landed {:X}", landed), kSideAirColl);
  }
}

TEST(BriskoSpecialsLockstep, StartEndMakesTheItemOnce) {
  struct Case {
    const char* what;
    f32 scale, facing;
  };
  // The item's height uses three times the scale, so 3e38 overflows a single to infinity.
  const Case cases[] = {
      {"plain", 1.3f, -1.0f},
      {"rounding", 1.0000001f, 1.0f},
      {"NaN scale", kNaN, 1.0f},
      {"huge", 3e38f, -1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 remaining : {0u, 1u}) {
      // A nonzero word at 0x2240 means an item is already held, the case in which no second one
      // may be made.
      for (const u32 held : {0u, 0x80B00000u}) {
        // A zero answer stands for an item that could not be made, so the steps after the call are
        // also compared with a null item.
        for (const u32 made : {0u, kFlash}) {
          for (const u32 fn : {kStartAnim, kAirStartAnim}) {
            Specials b;
            b.answer(3, remaining);
            b.answer(7, made);
            b.word(0x2240, held);
            b.field(0x38, k.scale);
            b.field(0x2C, k.facing);
            // Two different markers in the hook words show whether each was replaced or left
            // alone.
            b.word(0x21E4, 0x11111111);
            b.word(0x21DC, 0x22222222);
            b.check(fmt::format("{:08X} remaining {} held {:X} made {:X}", fn, remaining, held, made), fn);
          }
        }
      }
    }
  });
}

TEST(BriskoSpecialsLockstep, HoldAndReleaseFrames) {
  // The timers take zero, the last frame, a longer wait and values negative as signed numbers, so
  // a test for zero and a test for greater than zero give different results.
  for (const u32 hold : {0u, 1u, 5u, 0x80000000u}) {
    for (const u32 release : {0u, 1u, 0xFFFFFFFFu}) {
      for (const u32 item : {0u, kFlash}) {
        for (const u32 owner : {kGObj, 0x80B10000u}) {
          // 0x101 is nonzero and has 1 in its low byte but is not equal to 1, which tells the
          // possible ways of testing the answer apart.
          for (const u32 thrown : {0u, 1u, 0x101u}) {
            for (const bool in_release : {false, true}) {
              for (const bool air : {false, true}) {
                const std::string what = fmt::format("hold {:X} release {:X} item {:X} owner {:X} thrown {:X} {} {}",
                                                     hold, release, item, owner, thrown, in_release, air);
                Specials b;
                b.word(0x2340, hold);
                b.word(0x2344, release);
                b.word(0x2240, item);
                b.answer(5, owner);
                b.answer(6, thrown);
                // 349 and 353 are the ground and air hold states, 350 and 354 the release states.
                // The same function serves both, so the state number is part of its input.
                b.word(0x10, air ? (in_release ? 354 : 353) : (in_release ? 350 : 349));
                b.check(what, air ? kAirReleaseAnim : kReleaseAnim);
              }
            }
          }
        }
      }
    }
  }
}

TEST(BriskoSpecialsLockstep, ReleaseInputAfterItsDelay) {
  // 1 runs out on this frame and 2 leaves one frame to go; 0xFFFFFFFB is -5 as a signed number.
  for (const u32 timer : {0u, 1u, 2u, 0xFFFFFFFBu, 0x80000000u}) {
    // 0xFFFFFDFF is every button bit except 0x200, so the pair shows that the decision rests on
    // that one bit.
    for (const u32 buttons : {0u, 0x200u, 0xFFFFFDFFu}) {
      for (const u32 item : {0u, kFlash}) {
        for (const u32 fn : {kReleaseIasa, kAirReleaseIasa}) {
          Specials b;
          b.word(0x234C, timer);
          b.word(0x65C, buttons);
          b.word(0x2240, item);
          b.word(0x21E4, 0x801148F8);
          b.word(0x21DC, 0x801148F8);
          b.check(fmt::format("{:08X} timer {:X} buttons {:X} item {:X}", fn, timer, buttons, item), fn);
        }
      }
    }
  }
}

TEST(BriskoSpecialsLockstep, AirPhysicsFloatsThenFalls) {
  struct Case {
    const char* what;
    u32 timer;
    f32 gravity;
  };
  // The timer separates the frames that float from those that apply gravity. A timer of 1 is the
  // edge between them, and 0xFFFFFFFF is negative but not zero.
  const Case cases[] = {
      {"floating", 3, 0.1f},    {"last float", 1, 0.1f}, {"falling", 0, 0.093f}, {"negative timer", 0xFFFFFFFF, 0.1f},
      {"NaN gravity", 0, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 fn : {kAirStartPhys, kAirReleasePhys, kAirEndPhys}) {
      Specials b;
      b.word(0x2348, k.timer);
      b.attr(0x14, k.gravity);
      b.check(fmt::format("{:08X}", fn), fn);
    }
  });
}

TEST(BriskoSpecialsLockstep, AirEndFallsOrSpecialFalls) {
  struct Case {
    const char* what;
    f32 landing;
  };
  // Negative zero equals zero as a float though its bits differ, so it must act as the ordinary
  // case. NaN is unequal to zero but not greater than it, which tells those two comparisons apart.
  const Case cases[] = {{"ordinary", 0.0f}, {"negative zero", -0.0f}, {"special", 1.5f}, {"NaN", kNaN}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const Case& k) {
    for (const u32 remaining : {0u, 1u}) {
      Specials b;
      b.attr(0x1C, k.landing);
      b.answer(3, remaining);
      // The item and both hooks start nonzero, so whatever the end resets can be seen in memory.
      b.word(0x2240, kFlash);
      b.word(0x21E4, 0x801148F8);
      b.word(0x21DC, 0x801148F8);
      b.check(fmt::format("remaining {}", remaining), kAirEndAnim);
    }
  });
}

}  // namespace
}  // namespace korv::game::ft_brisko_specials_lockstep_test
