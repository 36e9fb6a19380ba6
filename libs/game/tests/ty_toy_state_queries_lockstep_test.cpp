// The completion checks and the per-trophy state queries in lockstep
// against guest code written from their steps: the checks at and around
// the category totals under either setting, the triples with one id
// missing, and every query over halfwords at and above 0x8000 in the saved
// store, a one-player run and game mode 12.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_state_queries_lockstep();

namespace korv::game::ty_toy_state_queries_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kAllButTwo = 0x80304470, kAllOwned = 0x80304510;
constexpr std::array<u32, 3> kTriples{0x803045A0, 0x80304690, 0x80304780};
constexpr std::array<u32, 5> kQueries{0x803048C0, 0x80304924, 0x80304988, 0x803049F4, 0x80304A58};
constexpr u32 kSavedStates = 0x80A00000, kWorkingStates = 0x804A2856;
constexpr u32 kAnswers = 0x80A01000;  // setting JP, 1P mode, game mode
constexpr u32 kTrophies = 293;

u32 answer(rt::Cpu& c, u32 k) { return rt::read32(c, kAnswers + 4 * k); }
void one_player(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 1); }
void game_mode(rt::Cpu& c) { c.regs.gpr[3] = answer(c, 2); }
void saved_states(rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; }
// The category sizes as the size query gives them.
void category_size(rt::Cpu& c) {
  constexpr std::array<u32, 9> kSizes{4, 10, 16, 23, 12, 72, 27, 126, 2};
  const u32 n = c.regs.gpr[3];
  c.regs.gpr[3] = n == 2 && answer(c, 0) != 0 ? 17 : kSizes[n];
}

void base(testing::LockstepBench& bench) {
  bench.load(guest_code_ty_toy_state_queries_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x8016B498, one_player, rk::r3);
  bench.register_port(0x801A4310, game_mode, rk::r3);
  bench.register_port(0x8015CC78, saved_states, rk::r3);
  bench.register_port(0x80304B94, category_size, rk::r3);
}

void set_answers(rt::Cpu& c, u32 jp, u32 one, u32 mode) {
  rt::write32(c, kAnswers, jp);
  rt::write32(c, kAnswers + 4, one);
  rt::write32(c, kAnswers + 8, mode);
}

TEST(TyToyStateQueriesLockstep, CompletionChecks) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  base(bench);
  rt::Cpu& c = bench.cpu();
  struct Case {
    const char* what;
    u32 owned;        // ids below this are owned
    u32 unowned_one;  // one id among them left unowned (293: none)
  };
  const std::vector<Case> cases{
      {"nothing", 0, 293},  {"290", 290, 293},       {"291", 291, 293},       {"all but 201", 293, 201},
      {"all but 230", 293, 230}, {"all but 78", 293, 78}, {"all", 293, 293}, {"292", 292, 293},
      {"all but 75", 293, 75}, {"all but 76", 293, 76}, {"all but 77", 293, 77},
  };
  for (const Case& k : cases) {
    for (u32 id = 0; id < kTrophies; ++id) {
      const bool owned = id < k.owned && id != k.unowned_one;
      rt::write16(c, kSavedStates + 2 * id, owned ? u16(0x8080 | (id & 0x7F)) : u16(0xFF00));
      rt::write16(c, kWorkingStates + 2 * id, owned ? 0x0001 : 0x4000);
    }
    for (const u32 jp : {0u, 1u}) {
      set_answers(c, jp, 0, 0x100);
      testing::expect_clean_check(bench, checked, k.what, kAllButTwo, {});
      testing::expect_clean_check(bench, checked, k.what, kAllOwned, {});
      for (const u32 fn : kTriples) testing::expect_clean_check(bench, checked, k.what, fn, {});
    }
  }
  EXPECT_EQ(checked[kAllButTwo], 2 * cases.size());
  EXPECT_EQ(checked[kAllOwned], 2 * cases.size());
}

TEST(TyToyStateQueriesLockstep, StateQueries) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  base(bench);
  rt::Cpu& c = bench.cpu();
  constexpr std::array<u16, 6> kStates{0x0000, 0xFFFF, 0x8000, 0x4000, 0xC0FF, 0x3F81};
  struct Store {
    const char* what;
    u32 one, mode;
  };
  for (const Store& s : {Store{"saved", 0, 0x10C00}, Store{"one player", 1, 0}, Store{"mode 12", 0, 0xFFFFFF0C}}) {
    set_answers(c, 0, s.one, s.mode);
    for (const u32 fn : kQueries)
      for (u32 k = 0; k < kStates.size(); ++k) {
        const u32 id = k == 5 ? 292 : 7 * k;
        rt::write16(c, kSavedStates + 2 * id, kStates[k]);
        rt::write16(c, kWorkingStates + 2 * id, u16(~kStates[k]));
        testing::expect_clean_check(bench, checked, s.what, fn, {id});
      }
  }
  for (const u32 fn : kQueries) EXPECT_EQ(checked[fn], 3 * kStates.size());
}

}  // namespace
}  // namespace korv::game::ty_toy_state_queries_lockstep_test
