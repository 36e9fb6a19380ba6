// The random trophy draw and a trophy's parameter in lockstep against guest
// code written from their steps, in both floating-point modes: the draw's
// candidates by mark, category and region list, each way the list is
// chosen (limit, no owned trophy, the chance drawn), a draw past the list,
// and no candidate; the parameter of every kind from either table under
// each language pair, a trophy neither table holds, and a kind above 8.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_draw_lockstep();

namespace korv::game::ty_toy_draw_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kDraw = 0x80305058, kParam = 0x803060BC;
constexpr u32 kSavedStates = 0x80A00000;
constexpr u32 kAnswers = 0x80A01000;     // setting JP, setting US, saved JP, saved US, 1P mode, game mode
constexpr u32 kRandom = 0x80A01040;      // Randi seed word, then Randf's single
constexpr u32 kCategories = 0x80A01100;  // a byte per trophy
constexpr u32 kList = 0x80A01400;
constexpr u32 kTableA = 0x80A02000, kTableB = 0x80A03000;
constexpr u32 kTrophies = 293;

u32 answer(rt::Cpu& c, u32 k) { return rt::read32(c, kAnswers + 4 * k); }
void setting_jp(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 0); }
void setting_us(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 1); }
void saved_jp(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 2); }
void saved_us(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 3); }
void one_player(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 4); }
void game_mode(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 5); }
void saved_states(rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; }
// A category as Toy_803060BC gives it, off by a fraction for odd ids so
// that only an exact equality matches.
void category_of(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  const f64 v = f64(rt::read8(c, kCategories + id)) + (id % 7 == 3 ? 0.25 : 0.0);
  c.regs.fpr[1] = {v, v};
}
// The random numbers from guest memory, so that both runs see the same.
void randi(rt::Cpu& c) {
  const u32 seed = rt::read32(c, kRandom);
  rt::write32(c, kRandom, seed * 1103515245u + 12345u);
  const u32 n = c.regs.gpr[3];
  // By the seed: the length itself, past it (taken as 0), or within it.
  c.regs.gpr[3] = n == 0 ? 0 : seed % 4 == 0 ? n : seed % 4 == 1 ? n + 5 : (seed >> 8) % n;
}
void randf(rt::Cpu& c) {
  const f64 v = ppc::single_to_double(rt::read32(c, kRandom + 4));
  c.regs.fpr[1] = {v, v};
}

void base(testing::LockstepBench& bench) {
  bench.load(guest_code_ty_toy_draw_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x8000ADB4, setting_jp, rk::r3);
  bench.register_port(0x8000ADD4, setting_us, rk::r3);
  bench.register_port(0x8000AE58, saved_jp, rk::r3);
  bench.register_port(0x8000AE90, saved_us, rk::r3);
  bench.register_port(0x8016B498, one_player, rk::r3);
  bench.register_port(0x801A4310, game_mode, rk::r3);
  bench.register_port(0x8015CC78, saved_states, rk::r3);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, 0x804D6EB4, kList);
  const u16 list[] = {3, 40, 41, 0xFFFF};
  for (u32 i = 0; i < 4; ++i) rt::write16(c, kList + 2 * i, list[i]);
  rt::write64(c, 0x804DDCD0, 0x4330000080000000ull);
  rt::write32(c, 0x804DDCC8, std::bit_cast<u32>(80.0f));
}

struct DrawCase {
  const char* what;
  u32 c1, c2, mark_only;
  f64 chance;
  u32 us, one_player, mode;
  u32 owned_every;  // every n-th trophy owned; 0: none, 1: all
  u32 seed;
  f32 fraction;
};

TEST(TyToyDrawLockstep, DrawsAmongTheCandidates) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  base(bench);
  bench.register_port(0x803060BC, category_of, rk::f1);
  bench.register_port(0x80380580, randi, rk::r3);
  bench.register_port(0x80380528, randf, rk::f1);
  const std::vector<DrawCase> cases{
      {"marked ones", 99, 99, 0, 50.0, 0, 0, 0, 3, 1, 0.5f},
      {"marked ones, US setting", 99, 99, 1, 50.0, 1, 0, 0, 3, 2, 0.5f},
      {"marked or second category", 99, 4, 0, 20.0, 1, 0, 0, 2, 3, 0.9f},
      {"marked of the second category", 99, 4, 1, 20.0, 0, 1, 0, 2, 4, 0.1f},
      {"first category, all", 2, 99, 0, 79.9, 1, 0, 12, 3, 5, 0.99f},
      {"first category, marked, run copy", 2, 99, 1, 10.0, 0, 0, 0x10C, 5, 6, 0.0f},
      {"either category", 2, 5, 0, 33.3, 1, 0, 0, 4, 7, 0.75f},
      {"either category, marked", 2, 5, 1, 33.3, 0, 0, 0, 4, 8, 0.25f},
      {"at the limit", 5, 2, 0, 80.0, 0, 0, 0, 2, 9, 0.5f},
      {"everything owned", 2, 99, 0, 99.0, 0, 0, 0, 1, 10, 0.5f},
      {"nothing owned", 2, 99, 0, -5.0, 0, 0, 0, 0, 11, 0.5f},
      {"no category of that number", 6, 7, 0, 50.0, 0, 0, 0, 2, 12, 0.5f},
      {"unordered chance", 2, 99, 0, std::numeric_limits<f64>::quiet_NaN(), 0, 0, 0, 3, 13, 0.5f},
      {"negative first category", 0xFFFFFFFF, 3, 0, 50.0, 1, 0, 0, 2, 14, 0.5f},
      {"negative second category", 99, 0x80000000, 1, 50.0, 0, 0, 0, 2, 15, 0.5f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const DrawCase& k) {
    rt::Cpu& c = bench.cpu();
    const u32 answers[] = {0, k.us, 0, 0, k.one_player, k.mode};
    for (u32 i = 0; i < 6; ++i) rt::write32(c, kAnswers + 4 * i, answers[i]);
    rt::write32(c, kRandom, k.seed);
    rt::write32(c, kRandom + 4, std::bit_cast<u32>(k.fraction));
    for (u32 id = 0; id < kTrophies; ++id) {
      rt::write8(c, kCategories + id, u8(id % 5));
      const bool owned = k.owned_every == 1 || (k.owned_every > 1 && id % k.owned_every == 0);
      const u16 state = u16((id % 4 == 1 ? 0x4000 : 0) | (owned ? 0x0100 | (id & 0xFF) | 1 : 0x8000));
      const u32 states = k.one_player || (k.mode & 0xFF) == 12 ? 0x804A2856 : kSavedStates;
      rt::write16(c, states + 2 * id, state);
    }
    c.regs.fpr[1] = {k.chance, k.chance};
    testing::expect_clean_check(bench, checked, k.what, kDraw, {k.c1, k.c2, k.mark_only});
  });
  EXPECT_EQ(checked[kDraw], 2 * cases.size());
}

struct ParamCase {
  const char* what;
  u32 id, kind;
  u32 jp, us, saved_jp, saved_us;
};

TEST(TyToyDrawLockstep, ParameterOfEachKind) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  base(bench);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, 0x804D6EC0, kTableA);
  rt::write32(c, 0x804D6EC4, kTableB);
  // The kind table names the guest code's kind blocks.
  for (u32 k = 0; k < 6; ++k) rt::write32(c, 0x803FE280 + 4 * k, kParam + 0xD0 + 0x20 * k);
  for (u32 k = 6; k < 9; ++k) rt::write32(c, 0x803FE280 + 4 * k, kParam + 0x190 + 8 * (k - 6));
  const auto entry = [&](u32 at, u32 id, f32 base, u8 a, u8 b, u32 word) {
    rt::write32(c, at, id);
    rt::write32(c, at + 4, word);
    for (u32 k = 0; k < 6; ++k) rt::write32(c, at + 8 + 4 * k, std::bit_cast<u32>(base * f32(k + 1) / 3.0f));
    rt::write8(c, at + 0x20, a);
    rt::write8(c, at + 0x21, b);
  };
  entry(kTableA, 20, 7.0f, 1, 2, 3);
  entry(kTableA + 36, 21, -0.1f, 1, 2, 3);
  entry(kTableA + 72, 0xFFFFFFFF, 0, 0, 0, 0);
  for (u32 i = 0; i < 30; ++i) entry(kTableB + 36 * i, i, 1.0f + f32(i) * 0.37f, u8(i % 9), u8(0x80 + i), 0xFFFFFF00 + i);
  entry(kTableB + 36 * 30, 0xFFFFFFFF, 1e30f, 0xFF, 0xFE, 0x7FFFFFFF);
  std::vector<ParamCase> cases;
  const u32 languages[][4] = {{1, 0, 0, 1}, {0, 1, 1, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {0, 0, 0, 0}};
  for (const auto& l : languages)
    for (const u32 id : {20u, 21u, 5u, 77u})
      for (u32 kind = 0; kind <= 10; ++kind) cases.push_back({"parameter", id, kind, l[0], l[1], l[2], l[3]});
  cases.push_back({"a kind far above 8", 20, 0x80000001, 1, 0, 0, 1});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const ParamCase& k) {
    const u32 answers[] = {k.jp, k.us, k.saved_jp, k.saved_us, 0, 0};
    for (u32 i = 0; i < 6; ++i) rt::write32(c, kAnswers + 4 * i, answers[i]);
    c.regs.fpr[1] = {0.125, -0.5};
    SCOPED_TRACE(k.id);
    SCOPED_TRACE(k.kind);
    testing::expect_clean_check(bench, checked, k.what, kParam, {k.id, k.kind});
  });
  EXPECT_EQ(checked[kParam], 2 * cases.size());
}

}  // namespace
}  // namespace korv::game::ty_toy_draw_lockstep_test
