/*
 * Generates the fighter states that the sweeps share, writes them into a bench and runs one
 * function over them. attack_states draws every field from a short list of telling values;
 * check_over_states takes the states in turn, lets apply write the fields and scripted answers,
 * then lets the caller's callback add or override before the check. No random source is involved,
 * so a state number from a failure names the same state in the next run.
 */
#include "ft_attack_states.h"

#include <gtest/gtest.h>

#include <cstddef>

#include <fmt/format.h>

namespace korv::game::ft_attack_test {

namespace {

// The value of dimension `seed` in state i: a fixed scramble of both, so
// that the dimensions vary independently.
template <typename T>
T pick(const std::vector<T>& values, u32 i, u32 seed) {
  u32 x = i * 0x9E3779B1u + seed * 0x85EBCA77u;
  x ^= x >> 15;
  x *= 0x2C1B3C6Du;
  x ^= x >> 12;
  // The list's length is the modulus, so adding a value to a list redistributes that field over
  // all states. A value listed twice comes up about twice as often.
  return values[x % values.size()];
}

}  // namespace

// State i does not depend on count: a larger count keeps the earlier states and appends new ones.
std::vector<AttackState> attack_states(u32 count) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const std::vector<u32> pressed = {0x100, 0, 0x300, 0x200, 0x80000100, 0x60, 0x100};
  // 0x80000000 is negative when read as a signed word, which is what the held-word test looks at.
  const std::vector<u32> held = {0, 0x80000000, 0x100, 0x80000000};
  const std::vector<u32> items = {0, kItem, kItem};
  const std::vector<u32> classes = {0, 2, 3, 5, 1};
  const std::vector<f32> windows = {3.0f, 0.0f, 0.5f, nan, -1.0f, 1.0f, 7.25f};
  const std::vector<u8> flags = {0x40, 0x00, 0xE0, 0x80, 0x60, 0x20, 0xC0, 0x5F};
  const std::vector<u32> recorded = {44, 45, 46, 0};
  const std::vector<u32> kinds = {0, 12, 18, 23, 24, 4, 8, 6, 20, 9, 13, 14, 15, 2};
  const std::vector<u32> pickups = {0, 0, 1};
  const std::vector<u32> vars = {0, 1, 0, 7};
  const std::vector<f32> sticks = {0.8125f, -0.8125f, 0.0f, -0.0f, 0.3f, -0.3f, nan, 1.0f, 0.53125f, -0.53125f};
  const std::vector<f32> angles = {0.5f, -0.5f, 0.0f, 1.2f, -1.2f, nan, 0.34375f, -0.34375f, 0.96875f, -0.96875f};
  const std::vector<u8> flicks = {0, 3, 4, 254, 1, 2};
  const std::vector<f32> facings = {1.0f, -1.0f, 1.0f, 0.5f};
  std::vector<u32> answers = {0, 0, 0xFFFFFFFF};
  // One bit at a time lets a single interrupt test answer 1, which shows that it is asked at all;
  // the pairs added next show which of two is asked first.
  for (u32 k = 0; k < 32; ++k) answers.push_back(1u << k);
  // k = 0 sets bits 0 and 5, k = 3 sets bits 3 and 26. The two never coincide, since their
  // distance 6k + 5 is odd.
  for (u32 k = 0; k < 32; k += 3) answers.push_back((1u << k) | (1u << ((k * 7 + 5) % 32)));
  std::vector<AttackState> out;
  // Each field has its own seed from 1 to 19, so two fields drawn from one list, such as the two
  // classes, still differ. The order must follow the members of AttackState.
  for (u32 i = 0; i < count; ++i)
    out.push_back({pick(pressed, i, 1), pick(held, i, 2), pick(items, i, 3), pick(classes, i, 4),
                   pick(classes, i, 5), pick(windows, i, 6), pick(flags, i, 7), pick(recorded, i, 8),
                   pick(kinds, i, 9), pick(pickups, i, 10), pick(vars, i, 11), pick(vars, i, 12), pick(sticks, i, 13),
                   pick(sticks, i, 14), pick(angles, i, 15), pick(flicks, i, 16), pick(flicks, i, 17),
                   pick(facings, i, 18), pick(answers, i, 19)});
  return out;
}

void apply(FtBench& b, const AttackState& s, const std::vector<u32>& chain) {
  b.u32_at(kFighter + 0x668, s.pressed);
  // Shifting makes this word differ from the presses: 0x200 pressed puts 0x100 here.
  b.u32_at(kFighter + 0x66C, s.pressed >> 1);
  b.u32_at(kFighter + 0x65C, s.held);
  b.u32_at(kFighter + 0x1974, s.item);
  b.f32_at(kFighter + 0x196C, s.window);
  b.u8_at(kFighter + 0x2218, s.flags);
  b.u32_at(kFighter + 0x1970, s.recorded);
  b.u32_at(kFighter + 0x4, s.kind);
  b.u32_at(kFighter + 0x2340, s.pressed_var);
  b.u32_at(kFighter + 0x2200, s.script_var);
  b.f32_at(kFighter + 0x620, s.stick_x);
  b.f32_at(kFighter + 0x624, s.stick_y);
  // The second pair of stick values is the first one swapped and partly negated, so reading the
  // wrong pair gives another result.
  b.f32_at(kFighter + 0x638, -s.stick_y);
  b.f32_at(kFighter + 0x63C, s.stick_x);
  b.u8_at(kFighter + 0x670, s.flick_x);
  b.u8_at(kFighter + 0x671, s.flick_y);
  b.f32_at(kFighter + 0x2C, s.facing);
  // Successive calls get successive answers, which lets the second class query differ from the
  // first.
  b.answer(0x8026B30C, {s.item_class, s.second_class, s.item_class});
  b.answer(0x80094790, {s.pickup});
  // The two angle functions answer with opposite signs, so for a nonzero angle mistaking one for
  // the other shows.
  b.answer_f1(0x8007D964, {s.angle, -s.angle});
  b.answer_f1(0x8007D99C, {-s.angle, s.angle});
  // Test k answers bit k of the state's answers; a chain longer than 32 would reuse bits from the
  // start.
  for (std::size_t k = 0; k < chain.size(); ++k) b.answer(chain[k], {(s.answers >> (k % 32)) & 1});
  // the kind's motion entries: four of them, present by the state
  b.answer(0x80085FD4, {kScratch, kScratch + 0x20, kScratch + 0x40, kScratch + 0x60});
  // Bit k of kind + flick_x decides whether entry k has a nonzero word at offset 8: kind 4 with
  // flick 1 gives 5, so entries 0 and 2 are present.
  for (u32 k = 0; k < 4; ++k) b.u32_at(kScratch + 0x20 * k + 8, ((s.kind + s.flick_x) >> k) & 1 ? 0x80C00000 : 0);
}

// Prints every field, so that a failure can be rebuilt by hand; a new member of AttackState needs
// a place here too.
std::string describe(const AttackState& s) {
  return fmt::format("pressed {:#x} held {:#x} item {:#x} classes {} {} window {} flags {:#x} jab {} kind {} "
                     "pickup {} vars {} {} stick ({}, {}) angle {} flicks {} {} facing {} answers {:#x}",
                     s.pressed, s.held, s.item, s.item_class, s.second_class, s.window, s.flags, s.recorded, s.kind,
                     s.pickup, s.pressed_var, s.script_var, s.stick_x, s.stick_y, s.angle, s.flick_x, s.flick_y,
                     s.facing, s.answers);
}

void check_over_states(FtBench& b, u32 fn, u32 r3, u32 count, const std::vector<u32>& chain,
                       const std::function<void(FtBench&, const AttackState&, u32 n)>& more) {
  u32 n = 0;
  for (const AttackState& s : attack_states(count)) {
    SCOPED_TRACE(fmt::format("{:#010x} state {}: {}", fn, n, describe(s)));
    apply(b, s, chain);
    // Runs after apply, so the callback may replace what apply wrote. An empty function is
    // skipped.
    if (more) more(b, s, n);
    ++n;
    b.check(fn, r3);
    // Stops at the first differing state, as the bench's memory carries over into the next one.
    // Callers that loop over functions have to test for the failure themselves.
    if (::testing::Test::HasFailure()) return;
  }
}

}  // namespace korv::game::ft_attack_test
