// Vimmel's needle throw in lockstep against guest code written from its
// steps, in both floating-point modes where a float is computed: the drop
// routine over held needles, counts, spawns and the clean-up words; the
// entries over the stored count; the Start, Loop, Cancel and End Anim
// callbacks over the animation's end, the charge timer, the loop frame (also
// -0.0) and counts at the cap and at the signed edge, the End state's throw
// schedule over every frame (and unsigned ones) and the fall with a zero, a
// negative zero, a NaN and a plain attribute; the Loop IASA callbacks over
// the two button words; the Phys and Coll callbacks over whole result words,
// with the clean-up words and the count that the landing and the fall see;
// and the thrown needle on the ground and in the air over every random row.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "fighter_kind_lockstep.h"
#include "state_change_lockstep.h"

const korv::testing::GuestCode& guest_code_ft_vimmel_needle_lockstep();

namespace korv::game::ft_vimmel_needle_lockstep_test {
namespace {

using fighter_kind_lockstep::bits;
using fighter_kind_lockstep::kFighter;
using fighter_kind_lockstep::kLog;
using fighter_kind_lockstep::logged;
using rt::return_kind::none;
using rt::return_kind::r3;

constexpr u32 kDrop = 0x80111FBC, kEnter = 0x801120E8, kAirEnter = 0x80112198, kStartAnim = 0x80112248;
constexpr u32 kLoopAnim = 0x801122D8, kCancelAnim = 0x80112384, kEndAnim = 0x801123CC, kAirStartAnim = 0x80112450;
constexpr u32 kAirLoopAnim = 0x801124E0, kAirCancelAnim = 0x8011258C, kAirEndAnim = 0x8011260C;
constexpr u32 kLoopIasa = 0x801126CC, kAirLoopIasa = 0x801127A4, kStartPhys = 0x80112878, kAirStartPhys = 0x801128F8;
constexpr u32 kStartColl = 0x80112978, kLoopColl = 0x801129F8, kCancelColl = 0x80112A78, kEndColl = 0x80112B00;
constexpr u32 kAirStartColl = 0x80112B98, kAirLoopColl = 0x80112C18, kAirCancelColl = 0x80112C98;
constexpr u32 kAirEndColl = 0x80112CE4, kShoot = 0x80112D44;
// The first address is the base of nine consecutive floats, indexed by the random row; the second
// is the callback address the move keeps in the words at +0x21DC and +0x21E4, which the collision
// and drop cases plant there.
constexpr u32 kHeights = 0x803CC598, kCleanUp = 0x80110198;
// What the state-ending callees see of the move's words.
constexpr u32 kProbe = 0x80A98000;

// Logs the arguments, then appends one 16-byte row to the probe: both clean-up words, the needle
// count and the throw request. The word at kProbe counts the rows, so with n = 1 the next row
// starts at kProbe + 0x14. Final memory alone could not tell a word cleared before the call from
// one cleared after it.
template <u32 Target, u32 Ints, u32 Floats>
void leaving(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, Ints, Floats);
  const u32 n = rt::read32(c, kProbe);
  u32 at = kProbe + 4 + 16 * n;
  // The four offsets fill exactly the 16 bytes that the row address assumes; a fifth would be
  // overwritten by the next row unless that stride grows too.
  for (const u32 off : {0x21DCu, 0x21E4u, 0x222Cu, 0x2344u}) {
    rt::write32(c, at, rt::read32(c, kFighter + off));
    at += 4;
  }
  rt::write32(c, kProbe, n + 1);
}

struct Needle : fighter_kind_lockstep::KindBench {
  Needle() : KindBench(guest_code_ft_vimmel_needle_lockstep(), {"vantor/ft/kinds/ftVimmel/ftvimmelspecialn"}) {
    port(0x800693AC, state_change_lockstep::changes_fighter_state<logged<0x800693AC, 4, 3>>, none);
    port(0x8006EBA4, logged<0x8006EBA4, 1, 0>, none);
    port(0x8006F238, logged<0x8006F238, 1, 0, 1>, r3);
    port(0x8008A2BC, leaving<0x8008A2BC, 1, 0>, none);
    port(0x800CC730, leaving<0x800CC730, 1, 0>, none);
    port(0x800D5BF8, leaving<0x800D5BF8, 1, 0>, none);
    port(0x80096900, leaving<0x80096900, 4, 2>, none);
    port(0x8007D5D4, logged<0x8007D5D4, 1, 0>, none);
    port(0x8007D7FC, logged<0x8007D7FC, 1, 0>, none);
    port(0x80088148, logged<0x80088148, 4, 0>, none);
    port(0x80084F3C, logged<0x80084F3C, 1, 0>, none);
    port(0x80084EEC, logged<0x80084EEC, 1, 0>, none);
    // This test and the next share slot 5, so one answer drives whichever of the two a Coll
    // callback asks.
    port(0x80081D0C, logged<0x80081D0C, 1, 0, 5>, r3);
    port(0x80082708, logged<0x80082708, 1, 0, 5>, r3);
    port(0x800BFFD0, logged<0x800BFFD0, 3, 0>, none);
    port(0x8005FDDC, logged<0x8005FDDC, 3, 0, -1, -1, 5>, r3);
    port(0x80380580, logged<0x80380580, 1, 0, 4>, r3);
    port(0x802B19AC, logged<0x802B19AC, 4, 1, 6>, r3);
    port(0x802AFD8C, logged<0x802AFD8C, 3, 1, 7, -1, 4>, r3);
    port(0x802AFEA8, logged<0x802AFEA8, 3, 0>, none);
    constant(-0x6000, 0.0f);
    constant(-0x5FFC, 1.0f);
    constant(-0x5FF8, 2.0f);
    // Nine different values of mixed sign and size, so that reading a neighbouring row changes the
    // computed height.
    const f32 heights[9] = {0.3f, -1.7f, 2.9f, 0.011f, -0.6f, 5.25f, -3.1f, 1.0e-3f, 7.7f};
    for (u32 i = 0; i < 9; ++i) put(kHeights + 4 * i, heights[i]);
    attr(0x00, 6.3f);
    attr(0x04, 9.1f);
    attr(0x08, 5.7f);
    attr(0x0C, -2.3f);
    attr(0x10, 1.75f);
    field(0x2C, -1.0f);
    field(0x38, 1.3f);
    field(0xB0, 17.1f);
    field(0xB4, -4.45f);
    field(0xB8, 0.7f);
    field(0x894, 12.0f);
    // By default the animation is over, the collision tests answer zero and both spawns succeed.
    answer(1, 0);
    answer(5, 0);
    answer(6, 0x80A60000);
    answer(7, 0x80A61000);
  }
  // Resets the row count first, so that the rows of this run start at kProbe + 4.
  void run(const std::string& what, u32 fn) {
    put_word(kProbe, 0);
    check(what, fn);
  }
};

TEST(VimmelNeedleLockstep, EntriesAndStartAnims) {
  // 0x80000000 is non-zero but negative as a signed word, so a test for zero and a test for less
  // than one part ways on it.
  for (const u32 count : {0u, 1u, 5u, 0x80000000u}) {
    for (const u32 fn : {kEnter, kAirEnter}) {
      Needle b;
      b.word(0x222C, count);
      rt::write8(b.cpu(), kFighter + 0x2210, 0xFF);
      // Gives every word a different non-zero value, so that a store of zero, or one that is left
      // out, shows.
      for (const u32 off : {0x2200u, 0x2204u, 0x2208u, 0x220Cu, 0x2340u, 0x2344u, 0x2348u})
        b.word(off, 0x80000000 | off);
      b.run(fmt::format("entry {:08X} count {:X}", fn, count), fn);
    }
  }
  for (const u32 fn : {kStartAnim, kAirStartAnim})
    for (const u32 left : {0u, 1u, 0x80000000u})
      for (const u32 item : {0x80A60000u, 0u}) {
        Needle b;
        b.answer(1, left);
        b.answer(6, item);
        // An earlier held needle is already in place, so the run shows what a failed spawn leaves
        // in the word.
        b.word(0x2230, 0x80A5F000);
        b.run(fmt::format("start {:08X} left {:X} item {:X}", fn, left, item), fn);
      }
}

struct LoopCase {
  std::string what;
  i32 timer;
  f32 frame;
  i32 count;
};

TEST(VimmelNeedleLockstep, LoopAnims) {
  // The frame 0.0 marks the loop's return, and -0.0 equals it as a float though its bits differ.
  // At 0x7FFFFFFF one more needle wraps to 0x80000000, which is below the cap of 6 as a signed
  // number, so adding before the cap test and adding after it give different counts.
  const std::vector<LoopCase> cases = {
      {"first frame, mid loop", 0, 7.0f, 2},
      {"timer running", 3, 7.0f, 2},
      {"return adds a needle", 9, 0.0f, 2},
      {"return on -0.0", 9, -0.0f, 2},
      {"fifth needle, sound first", 0, 0.0f, 5},
      {"return at the cap", 12, 0.0f, 6},
      {"past the cap", 100, 0.0f, 6},
      {"far past the cap", 0, 0.0f, 40},
      {"a negative count", 1, 0.0f, -5},
      {"the signed edge", 1, 0.0f, 0x7FFFFFFF},
  };
  for (const u32 fn : {kLoopAnim, kAirLoopAnim}) {
    for (const LoopCase& c : cases) {
      Needle b;
      b.word(0x2348, u32(c.timer));
      b.field(0x894, c.frame);
      b.word(0x222C, u32(c.count));
      b.run(fmt::format("{:08X} {}", fn, c.what), fn);
    }
  }
}

TEST(VimmelNeedleLockstep, CancelAndEndAnims) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  for (const u32 fn : {kCancelAnim, kAirCancelAnim, kEndAnim, kAirEndAnim}) {
    for (const u32 left : {0u, 1u, 0x80000000u}) {
      // -0.0 compares equal to zero while NaN compares unequal to it, which covers both sides of a
      // zero test on the attribute at +0x10.
      for (const f32 fall : {0.0f, -0.0f, 1.75f, nan}) {
        Needle b;
        b.answer(1, left);
        b.attr(0x10, fall);
        b.word(0x2230, 0x80A5F000);
        b.word(0x2340, 5);
        b.run(fmt::format("{:08X} left {:X} fall {}", fn, left, fall), fn);
      }
    }
  }
  for (const u32 fn : {kEndAnim, kAirEndAnim}) {
    // These are the values before the callback counts: 2, 5, 8, 11, 14 and 17 become 3, 6, 9, 12,
    // 15 and 18, with neighbours between them. 0xFFFFFFFF wraps to 0.
    for (const u32 frame : {0u, 1u, 2u, 3u, 4u, 5u, 8u, 10u, 11u, 14u, 16u, 17u, 18u, 20u, 0xFFFFFFFFu, 0x80000002u}) {
      Needle b;
      // The animation is still running here, so the throw schedule is exercised apart from the
      // ending.
      b.answer(1, 1);
      b.word(0x2340, frame);
      b.word(0x2344, 0);
      b.word(0x2230, 0x80A5F000);
      b.run(fmt::format("{:08X} throw frame {:X}", fn, frame), fn);
    }
  }
}

TEST(VimmelNeedleLockstep, LoopIasas) {
  for (const u32 fn : {kLoopIasa, kAirLoopIasa})
    for (const u32 held : {0u, 0x200u, 0xFFFFFDFFu, 0xFFFFFFFFu})
      for (const u32 pressed : {0u, 0x80000000u, 0x7FFFFFFFu}) {
        Needle b;
        b.word(0x65C, held);
        b.word(0x668, pressed);
        b.word(0x2340, 9);
        b.word(0x21BC, 0x80A5E000);
        b.run(fmt::format("{:08X} held {:X} pressed {:X}", fn, held, pressed), fn);
      }
}

TEST(VimmelNeedleLockstep, PhysAndColl) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  for (const u32 fn : {kStartPhys, kAirStartPhys}) {
    Needle b;
    b.run(fmt::format("phys {:08X}", fn), fn);
  }
  for (const u32 fn :
       {kStartColl, kLoopColl, kCancelColl, kEndColl, kAirStartColl, kAirLoopColl, kAirCancelColl, kAirEndColl}) {
    // 0x80000000 and 0x100 are non-zero with an empty low byte, so a result cut to eight bits
    // would read as zero.
    for (const u32 result : {0u, 1u, 0x80000000u, 0x100u}) {
      for (const f32 fall : {0.0f, -0.0f, nan, -3.5f}) {
        Needle b;
        b.answer(5, result);
        b.attr(0x10, fall);
        b.field(0x894, 13.5f);
        b.word(0x222C, 4);
        b.word(0x2344, 1);
        b.word(0x21DC, kCleanUp);
        b.word(0x21E4, kCleanUp);
        b.run(fmt::format("coll {:08X} result {:X} fall {}", fn, result, fall), fn);
      }
    }
  }
}

struct ShootCase {
  std::string what;
  u32 request;
  i32 count;
  u32 airborne;
  u32 row;
  u32 item = 0x80A61000;
  f32 facing = -1.0f;
};

TEST(VimmelNeedleLockstep, ShootNeedles) {
  std::vector<ShootCase> cases = {
      {"no request", 0, 3, 0, 2},
      {"request, none left", 1, 0, 0, 2},
      {"request, negative count", 1, -1, 1, 2},
      {"no item", 1, 2, 0, 4, 0},
      {"no item in the air", 1, 2, 0x80000000, 4, 0, 1.0f},
  };
  // Covers the nine rows on the ground and in the air, with opposite facings for the two cases of
  // a row: row 0 faces -1 on the ground and 1 in the air.
  for (u32 row = 0; row < 9; ++row) {
    cases.push_back({fmt::format("ground row {}", row), 1, 3, 0, row, 0x80A61000, row % 2 ? 1.0f : -1.0f});
    cases.push_back({fmt::format("air row {}", row), 1, 6, 1, row, 0x80A61000, row % 2 ? -1.0f : 1.0f});
  }
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const ShootCase& c) {
    Needle b;
    b.word(0x2344, c.request);
    b.word(0x222C, u32(c.count));
    b.word(0xE0, c.airborne);
    // The random call returns the chosen row, which makes the table lookup repeatable.
    b.answer(4, c.row);
    b.answer(7, c.item);
    b.field(0x2C, c.facing);
    b.run(c.what, kShoot);
  });
}

struct DropCase {
  std::string what;
  u32 held;
  u32 count;
  u32 airborne;
  u32 item;
  u32 knock_out;  // +0x21E4
  u32 interrupt;  // +0x21DC
};

TEST(VimmelNeedleLockstep, DropRoutine) {
  // The last two cases hold pointers other than kCleanUp, one of them just 4 bytes past it, so
  // comparing with the address and testing for non-zero can be told apart.
  const std::vector<DropCase> cases = {
      {"no held needle", 0, 4, 0, 0x80A61000, kCleanUp, kCleanUp},
      {"no held needle, count kept nowhere", 0, 0x80000000, 1, 0x80A61000, kCleanUp, kCleanUp},
      {"held, none charged", 0x80A5F000, 0, 0, 0x80A61000, kCleanUp, kCleanUp},
      {"held, three on the ground", 0x80A5F000, 3, 0, 0x80A61000, kCleanUp, kCleanUp},
      {"held, six in the air", 0x80A5F000, 6, 1, 0x80A61000, kCleanUp, 0},
      {"held, no items", 0x80A5F000, 2, 0, 0, kCleanUp, kCleanUp},
      {"only the interrupt word", 0x80A5F000, 1, 0, 0x80A61000, 0x80A5E000, kCleanUp},
      {"neither word", 0x80A5F000, 1, 0x80000000, 0x80A61000, 0x80A5E000, kCleanUp + 4},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [](const DropCase& c) {
    Needle b;
    b.word(0x2230, c.held);
    b.word(0x222C, c.count);
    b.word(0xE0, c.airborne);
    b.answer(7, c.item);
    b.word(0x21E4, c.knock_out);
    b.word(0x21DC, c.interrupt);
    b.run(c.what, kDrop);
  });
}

}  // namespace
}  // namespace korv::game::ft_vimmel_needle_lockstep_test
