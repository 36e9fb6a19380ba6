// The category sizes, category marks and pad polls in lockstep against
// guest code written from their steps, the floating-point ones in both
// modes: each size through a shuffled case table under either setting and
// out of range; marking and unmarking in either store or the run's extra
// flags with listed trophies under the US setting; the button and held polls on each
// port and none; the stick polls at, below and beyond their thresholds.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp_bits.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Compares eight routines with guest code: category sizes, category marks, two button polls and
// four stick polls. Each test makes its own bench, and base loads the code, registers the handlers
// and plants the data they share. The handlers read their answers from fixed guest addresses, so a
// test picks a setting or mode by writing a word before the check. The mark and stick tests go
// through their cases in both floating-point modes, which is why their expected counts are
// doubled.
const korv::testing::GuestCode& guest_code_ty_toy_marks_polls_lockstep();

namespace korv::game::ty_toy_marks_polls_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kSizes = 0x80304B94, kMarks = 0x80305918, kButtons = 0x80305B88;
constexpr u32 kHeld = 0x80305C44, kStickX = 0x80305D00, kStickY = 0x80305DB0;
constexpr u32 kSubStickX = 0x80305EB4, kSubStickY = 0x80305FB8;
constexpr u32 kSavedStates = 0x80A00000, kSavedCategories = 0x80A00300;
constexpr u32 kAnswers = 0x80A01000;  // setting JP, setting US, 1P mode, game mode
constexpr u32 kCategories = 0x80A01100;
constexpr u32 kList = 0x80A01400;
constexpr u32 kPads = 0x804C20BC;
// The blocks above leave room for this many: the states take 586 bytes of the 0x300 before the
// saved categories, and the category bytes end at 0x80A01225, short of kList.
constexpr u32 kTrophies = 293;

u32 answer(rt::Cpu& c, u32 k) { return rt::read32(c, kAnswers + 4 * k); }
void setting_jp(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 0); }
void setting_us(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 1); }
void one_player(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 2); }
void game_mode(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 3); }
void saved_states(rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; }
void saved_categories(rt::Cpu& c) { c.regs.gpr[3] = kSavedCategories; }
void category_of(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  // Ids that leave 4 when divided by 11 get a fractional category, so id 4 answers 4.5 and id 15
  // answers 6.5. The other ids answer whole numbers.
  const f64 v = f64(rt::read8(c, kCategories + id)) + (id % 11 == 4 ? 0.5 : 0.0);
  c.regs.fpr[1] = {v, v};
}
void nothing(rt::Cpu&) {}

void base(testing::LockstepBench& bench) {
  bench.load(guest_code_ty_toy_marks_polls_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x8000ADB4, setting_jp, rk::r3);
  bench.register_port(0x8000ADD4, setting_us, rk::r3);
  bench.register_port(0x8016B498, one_player, rk::r3);
  bench.register_port(0x801A4310, game_mode, rk::r3);
  bench.register_port(0x8015CC78, saved_states, rk::r3);
  bench.register_port(0x8015CC84, saved_categories, rk::r3);
  bench.register_port(0x803060BC, category_of, rk::f1);
  bench.register_port(0x801677E8, nothing, rk::none);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, 0x804D6EB4, kList);
  // Ids 7 and 52 both fall in category 7 under the id % 9 rule of the marking test, so its
  // category 7 cases meet both listed trophies.
  const u16 list[] = {0x8000, 7, 52, 0xFFFF};
  for (u32 i = 0; i < 4; ++i) rt::write16(c, kList + 2 * i, list[i]);
  // This is the usual PowerPC bias for turning a signed word into a double, 2^52 + 2^31, which is
  // subtracted after the word is placed in the low half.
  rt::write64(c, 0x804DDCD0, 0x4330000080000000ull);
}

TEST(TyToyMarksPollsLockstep, CategorySizes) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  base(bench);
  rt::Cpu& c = bench.cpu();
  constexpr std::array<u32, 9> kOrder{6, 2, 0, 8, 4, 1, 7, 3, 5};
  // Entry k is the address of a case body inside the routine, 0x18 bytes per body from +0x40.
  // Category 0 maps to body 6, at kSizes + 0xD0, so the result depends on the table and not on the
  // order of the bodies.
  for (u32 k = 0; k < 9; ++k) rt::write32(c, 0x803FE25C + 4 * k, kSizes + 0x40 + 0x18 * kOrder[k]);
  for (const u32 jp : {0u, 1u}) {
    rt::write32(c, kAnswers, jp);
    // The value 9 is the first past the table. 0x80000002 times four wraps to 8, the offset of
    // category 2, so an index used without a range check would pick a real entry.
    for (const u32 category : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 0x80000002u, 0xFFFFFFFFu})
      testing::expect_clean_check(bench, checked, jp ? "Japanese setting" : "other setting", kSizes, {category});
  }
  EXPECT_EQ(checked[kSizes], 24u);
}

struct MarkCase {
  const char* what;
  u32 category, clear, extra;
  u32 us, one_player, mode;
};

TEST(TyToyMarksPollsLockstep, MarkingAndUnmarking) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  base(bench);
  const std::vector<MarkCase> cases{
      {"mark, saved", 3, 0, 0, 0, 0, 0},
      {"mark, saved, US", 3, 0, 0, 1, 0, 0},
      {"unmark, saved, US", 3, 1, 0, 1, 0, 0},
      {"mark, run copy, extra", 0x107, 0, 1, 0, 1, 0},
      {"unmark, run copy, extra", 7, 1, 1, 1, 0, 0x20C},
      {"mark, mode 12", 0, 0, 0, 1, 0, 12},
      {"unmark, mode 12", 0, 1, 0, 0, 0, 12},
      {"category 8", 0x108, 1, 0, 1, 0, 0},
      {"no such category", 0xFFFFFF80, 0, 0, 0, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const MarkCase& k) {
    rt::Cpu& c = bench.cpu();
    // The order must match the indices the handlers pass to answer. The first word, the Japanese
    // setting, stays 0 in this test.
    const u32 answers[] = {0, k.us, k.one_player, k.mode};
    for (u32 i = 0; i < 4; ++i) rt::write32(c, kAnswers + 4 * i, answers[i]);
    for (u32 id = 0; id < kTrophies; ++id) {
      rt::write8(c, kCategories + id, u8(id % 9));
      // The patterns mix flag and low bits: id 1 gets 0x0100, id 3 0x4100, id 5 0x8081 and id 15
      // 0xC081. All are written again for each case, since marking changes them.
      const u16 state = u16((id % 3 == 0 ? 0x4000 : 0) | (id % 5 == 0 ? 0x8081 : 0x0100));
      rt::write16(c, kSavedStates + 2 * id, state);
      // The run's copy has bit 0x4000 flipped against the saved one, so working on the wrong store
      // gives a different result.
      rt::write16(c, 0x804A2856 + 2 * id, u16(state ^ 0x4000));
    }
    rt::write16(c, kSavedCategories, 0x8088);
    rt::write16(c, 0x804A2852, 0x0081);
    rt::write16(c, 0x804A2854, 0x8080);
    testing::expect_clean_check(bench, checked, k.what, kMarks, {k.category, k.clear, k.extra});
  });
  EXPECT_EQ(checked[kMarks], 2 * cases.size());
}

TEST(TyToyMarksPollsLockstep, ButtonPoll) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  base(bench);
  rt::Cpu& c = bench.cpu();
  // Port 4 stands for no port: no pad matches it and the polled words are all 0.
  for (u32 port = 0; port <= 4; ++port) {
    for (u32 p = 0; p < 4; ++p) {
      rt::write32(c, kPads + 68 * p, 0xFFFFFFFF);
      // For port 1 the words are 0, 0x80000000, 0x10, 0x10. Later pads hold other bits, so a poll
      // that did not stop at the first match would answer differently, and the sign bit catches a
      // test for greater than zero.
      rt::write32(c, kPads + 68 * p + 8, p == port ? 0x80000000u : p > port && p < 4 && port < 4 ? 0x10u : 0u);
    }
    c.regs.gpr[31] = 0xABCD;
    testing::expect_clean_check(bench, checked, "buttons", kButtons, {});
    // The held poll reads the first word, set here where the other poll's
    // word is clear and clear where it is set.
    for (u32 p = 0; p < 4; ++p) {
      rt::write32(c, kPads + 68 * p, p == port ? 0x00000100u : p > port && port < 4 ? 0x80000000u : 0u);
      rt::write32(c, kPads + 68 * p + 8, p == port ? 0u : 0x20u);
    }
    testing::expect_clean_check(bench, checked, "held", kHeld, {});
  }
  EXPECT_EQ(checked[kButtons], 5u);
  EXPECT_EQ(checked[kHeld], 5u);
}

struct StickCase {
  const char* what;
  std::array<f32, 4> values;
};

TEST(TyToyMarksPollsLockstep, StickPolls) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  base(bench);
  rt::Cpu& c = bench.cpu();
  // Negative zero compares equal to zero but has other bits, so a result taken from this constant
  // can be told from a plain 0.
  rt::write32(c, 0x804DDCF8, std::bit_cast<u32>(-0.0f));
  rt::write32(c, 0x804DDCFC, std::bit_cast<u32>(0.1f));
  const f32 nan = std::bit_cast<f32>(0x7FC00000u);
  // 0.100000009f is the next single above 0.1f, so it is the smallest step past the threshold. The
  // values 1e-40f and 1e-39f are subnormal, while 3e-38f is just inside the normal range.
  const std::vector<StickCase> cases{
      {"all centred", {0.0f, -0.0f, 0.1f, -0.1f}},
      {"just past", {0.1f, 0.100000009f, 0.5f, 0.5f}},
      {"negative first", {-0.75f, 0.9f, 0.0f, 0.0f}},
      {"last port only", {0.05f, -0.05f, 0.0f, -1.0f}},
      {"not a number", {nan, 0.0f, -0.3f, 0.0f}},
      {"tiny values", {1e-40f, -1e-40f, 1e-39f, 3e-38f}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const StickCase& k) {
    for (u32 p = 0; p < 4; ++p) {
      // The four axes get the values in different port orders and signs, so reading the wrong axis
      // shows. In the last-port case the full deflection is on port 3 at +0x20, port 0 at +0x24,
      // port 2 at +0x28 and port 1 at +0x2C.
      rt::write32(c, kPads + 68 * p + 0x20, std::bit_cast<u32>(k.values[p]));
      rt::write32(c, kPads + 68 * p + 0x24, std::bit_cast<u32>(-k.values[3 - p]));
      rt::write32(c, kPads + 68 * p + 0x28, std::bit_cast<u32>(k.values[(p + 1) % 4]));
      rt::write32(c, kPads + 68 * p + 0x2C, std::bit_cast<u32>(-k.values[(p + 2) % 4]));
    }
    testing::expect_clean_check(bench, checked, k.what, kStickX, {});
    testing::expect_clean_check(bench, checked, k.what, kStickY, {});
    testing::expect_clean_check(bench, checked, k.what, kSubStickX, {});
    testing::expect_clean_check(bench, checked, k.what, kSubStickY, {});
  });
  EXPECT_EQ(checked[kSubStickX], 2 * cases.size());
  EXPECT_EQ(checked[kSubStickY], 2 * cases.size());
  EXPECT_EQ(checked[kStickX], 2 * cases.size());
  EXPECT_EQ(checked[kStickY], 2 * cases.size());
}

}  // namespace
}  // namespace korv::game::ty_toy_marks_polls_lockstep_test
