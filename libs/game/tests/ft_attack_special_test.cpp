// The grounded side special and the aerial special-move input in lockstep
// against guest code written from their steps, in both floating-point modes:
// the thresholds at and around their values, NaN and -0.0 sticks, the turn
// for a backward side special, the neutral special's reversal window and
// facing tests, the kinds without an entry, the speed cut's single-rounded
// multiply-add (its zero sign included) and the entries through pointers.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include <fmt/format.h>

#include "ft_attack_bench.h"
#include "ppc/fp_bits.h"
#include "testing/guest_code.h"

// Checks the special-move functions against the guest over 400 generated cases, then pins the
// arithmetic of the speed cut. lay_out fills the per-kind tables and thresholds once per bench;
// cases supplies the same list to each function, and the loop writes a case's fields before
// running it. The entry at 0x800965DC jumps through a table word without testing it, so kinds
// whose word is zero are left out for that function.
const korv::testing::GuestCode& guest_code_ft_attack_special();

namespace korv::game::ft_attack_test {
namespace {

constexpr u32 kTables[] = {0x803C13E8, 0x803C146C, 0x803C14F0, 0x803C1574, 0x803C15F8};
constexpr u32 kEntries[] = {0x8014C07C, 0x800F1F68, 0x8011659C, 0x80115BB0, 0x8014ADB8};
constexpr u32 kFriction = 0x80084A40;

void lay_out(FtBench& b) {
  // Table t holds zero where kind + t divides by 4, so a kind without an entry in one table has
  // one in the next. The low bits of an entry must be dropped before the call: kind 1 in table 0
  // holds 0x800F1F69 and reaches 0x800F1F68.
  for (u32 t = 0; t < 5; ++t)
    for (u32 kind = 0; kind < 33; ++kind)
      b.u32_at(kTables[t] + 4 * kind, (kind + t) % 4 == 0 ? 0 : kEntries[(kind + t) % 5] | (kind & 3));
  // 0.53125 and 0.6875 are exact in binary, so the equal stick values in cases land precisely on
  // these thresholds. The crossings 4, 5 and 6 likewise surround the 5 stored last.
  b.f32_at(kCommon + 0x218, 0.53125f);
  b.f32_at(kCommon + 0x21C, 0.6875f);
  b.f32_at(kCommon + 0x220, 0.3f);
  b.u32_at(kCommon + 0x224, 5);
}

struct Case {
  u32 pressed, kind;
  f32 x, y, facing;
  u8 crossing, crossing_dir, counter;
  f32 speed, keep, friction;
};

std::vector<Case> cases() {
  // NaN makes each ordered comparison false, so it separates a test written as "less than" from a
  // negated "greater or equal".
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const f32 xs[] = {0.0f, -0.0f, 0.53125f, -0.53125f, 0.3f, -0.3f, 0.9f, -0.9f, nan, 0.5f};
  const f32 ys[] = {0.0f, 0.6875f, -0.6875f, 0.7f, -0.7f, nan, 0.2f, -0.2f};
  const f32 facings[] = {1.0f, -1.0f, 0.5f, nan};
  const u8 crossings[] = {0, 4, 5, 6, 254};
  const f32 speeds[] = {2.0f, -3.5f, 0.0f, 1e-3f, 7.25f};
  const f32 keeps[] = {1.0f, 0.0f, 0.35f, 0.7f};
  const f32 frictions[] = {1.0f, 0.5f, 0.8f, 1.3f};
  std::vector<Case> out;
  for (u32 i = 0; i < 400; ++i) {
    // The seed depends on i alone, so each run gives the same cases. Case 0 starts from zero and
    // the scramble keeps it there, so it takes the first value of each list: kind 0, a centred
    // stick and facing 1.0.
    u32 x = i * 0x9E3779B1u;
    // Each draw advances x, so the order of the draws decides every value.
    const auto next = [&x](u32 n) {
      x ^= x >> 13;
      x *= 0x5BD1E995u;
      x ^= x >> 15;
      return x % n;
    };
    // Braces evaluate their elements from left to right, which fixes the order of the draws. The
    // conditional gives 0x100 alone, or 0x200 with or without 0x100; the second branch draws once
    // more and so shifts the fields after it.
    out.push_back({next(4) == 0 ? 0x100u : 0x200u | (next(2) << 8), next(33), xs[next(10)], ys[next(8)],
                   facings[next(4)], crossings[next(5)], u8(next(2)), u8(next(3) == 0 ? 1 : 0), speeds[next(5)],
                   keeps[next(4)], frictions[next(4)]});
  }
  return out;
}

class FtSpecialLockstep : public FpModeTest {};

TEST_P(FtSpecialLockstep, EveryFunctionMatchesTheGuestCode) {
  const struct {
    const char* unit;
    u32 addr, r3;
  } functions[] = {{"vantor/ft/kinds/ftCommon/ftCo_SpecialS", 0x800964FC, kFighter},
                   {"vantor/ft/kinds/ftCommon/ftCo_SpecialS", 0x80096540, kGObj},
                   {"vantor/ft/kinds/ftCommon/ftCo_SpecialS", 0x800965DC, kGObj},
                   {"vantor/ft/kinds/ftCommon/ftCo_SpecialAir", 0x8009665C, kGObj}};
  for (const auto& fn : functions) {
    FtBench b(guest_code_ft_attack_special(), fn.unit);
    lay_out(b);
    for (const Case& c : cases()) {
      // the entry itself does not test the table word (its caller does)
      if (fn.addr == 0x800965DC && (c.kind % 4) == 0) continue;
      SCOPED_TRACE(fmt::format("{:#010x} pressed {:#x} kind {} stick ({}, {}) facing {} crossing {} {} counter {} "
                               "speed {} keep {} friction {}",
                               fn.addr, c.pressed, c.kind, c.x, c.y, c.facing, c.crossing, c.crossing_dir, c.counter,
                               c.speed, c.keep, c.friction));
      // The bench is shared by all cases of a function, and the entry changes the speed at 0xEC,
      // so the fields are written anew each time.
      b.u32_at(kFighter + 0x668, c.pressed);
      b.u32_at(kFighter + 0x4, c.kind);
      b.f32_at(kFighter + 0x620, c.x);
      b.f32_at(kFighter + 0x624, c.y);
      b.f32_at(kFighter + 0x2C, c.facing);
      b.u8_at(kFighter + 0x676, c.crossing);
      // Only the lowest bit differs between the two values; it carries the crossing's direction.
      b.u8_at(kFighter + 0x2228, c.crossing_dir ? 0xA5 : 0xA4);
      b.u8_at(kFighter + 0x2227, 0x52);
      b.u8_at(kFighter + 0x688, c.counter);
      b.f32_at(kFighter + 0xEC, c.speed);
      b.f32_at(kFighter + 0x1C8, c.keep);
      b.answer_f1(kFriction, {c.friction});
      b.check(fn.addr, fn.r3);
      if (HasFailure()) return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothModes, FtSpecialLockstep, kBothFpModes);

TEST(FtSpecialS, TheSpeedCutKeepsItsShareAndComesToAPositiveZero) {
  const struct {
    // The expected speeds fit speed - speed * friction * (1 - keep): 4 with keep 0.5 and friction
    // 0.5 loses 4 * 0.25 and leaves 3.
    f32 keep, friction, speed, expected;
  } cases[] = {{1.0f, 0.8f, 3.0f, 3.0f}, {0.0f, 1.0f, 3.0f, 0.0f}, {0.0f, 1.0f, -3.0f, 0.0f}, {0.5f, 0.5f, 4.0f, 3.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("keep {} friction {} speed {}", c.keep, c.friction, c.speed));
    FtBench b(guest_code_ft_attack_special(), "vantor/ft/kinds/ftCommon/ftCo_SpecialS");
    lay_out(b);
    // Kind 1 has a nonzero word in table 0, which the entry needs.
    b.u32_at(kFighter + 0x4, 1);
    b.f32_at(kFighter + 0xEC, c.speed);
    b.f32_at(kFighter + 0x1C8, c.keep);
    b.answer_f1(kFriction, {c.friction});
    b.check(0x800965DC);
    // Compares bits because -0.0 equals 0.0 as a float. Cutting -3 to nothing must give a positive
    // zero, where a plain -3 * 0 would give a negative one.
    EXPECT_EQ(b.word(kFighter + 0xEC), std::bit_cast<u32>(c.expected));
    // The friction query comes before the jump to the kind's entry.
    EXPECT_EQ(b.targets(), (std::vector<u32>{kFriction, kEntries[1]}));
  }
}

}  // namespace
}  // namespace korv::game::ft_attack_test
