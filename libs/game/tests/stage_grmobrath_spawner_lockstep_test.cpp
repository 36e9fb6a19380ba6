// The jungle stage's spawner in lockstep against guest code written from
// its steps, in both floating-point modes: timers around zero, rolls over
// the whole range for several weight sets (the box weight allowed, refused
// by either test, the small-data bounds unusual), the repeat check on both
// sides of its probability, and every outcome with a creation or spawn that
// fails, so the draws, the call sites and the stores are compared.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_grmobrath_spawner();

namespace korv::game::stage_grmobrath_spawner_lockstep_test {
namespace grmobrath_spawner_lockstep_test {
namespace {

constexpr u32 kSpawner = 0x801D7BBC;
constexpr u32 kGObj = 0x80A00000, kGround = 0x80A00100, kParams = 0x80A10000;
constexpr u32 kAnswers = 0x80A20000;  // +0 and +4 the match flag per test, +8 the switch, +0xC the creation,
                                      // +0x10 the spawn, +0x14 the TUL_Randi answer, +0x18 the next draw,
                                      // +0x20.. the TUL_Randf draws

void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, std::bit_cast<u32>(v)); }

void match_flag(rt::Cpu& c) {
  testing::logged_stand_in<1, 0, false>(c);
  const u32 k = rt::read32(c, kAnswers + 0x1C);
  rt::write32(c, kAnswers + 0x1C, k + 1);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 4 * (k & 1));
}
void item_allowed(rt::Cpu& c) {
  testing::logged_stand_in<2, 1, false>(c);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 8);
}
void randf(rt::Cpu& c) {
  testing::logged_stand_in<3, 0, false>(c);
  const u32 k = rt::read32(c, kAnswers + 0x18);
  rt::write32(c, kAnswers + 0x18, k + 1);
  const f64 v = std::bit_cast<f32>(rt::read32(c, kAnswers + 0x20 + 4 * (k % 3)));
  c.regs.fpr[1] = {v, v};
}
void randi(rt::Cpu& c) {
  testing::logged_stand_in<4, 1, false>(c);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 0x14) % c.regs.gpr[3];
}
template <u32 Tag, u32 Slot>
void answers(rt::Cpu& c) {
  testing::logged_stand_in<Tag, 1, false>(c);
  c.regs.gpr[3] = rt::read32(c, kAnswers + Slot);
}

struct Weights {
  const char* what;
  f32 k0, k1, enemy, box, scenery, share, repeat;
  u32 first_flag, second_flag, allowed;
};

TEST(JungleSpawnerLockstep, RollsOverWeightSetsAndOutcomes) {
  testing::LockstepBench bench;
  bench.load(guest_code_stage_grmobrath_spawner());
  bench.register_unit("vantor/gr/grmobrath");
  bench.register_port(0x8016B238, match_flag, rt::return_kind::r3);
  bench.register_port(0x8026D324, item_allowed, rt::return_kind::r3);
  bench.register_port(0x80380528, randf, rt::return_kind::f1);
  bench.register_port(0x80380580, randi, rt::return_kind::r3);
  bench.register_port(0x801D5340, answers<5, 0x0C>, rt::return_kind::r3);
  bench.register_port(0x802E18B4, answers<6, 0x10>, rt::return_kind::r3);
  bench.register_port(0x80286088, answers<7, 0x10>, rt::return_kind::r3);
  bench.register_port(0x801C4A08, testing::logged_stand_in<8, 1, false>, rt::return_kind::none);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, testing::kStandInLog, 0);
  rt::write32(c, 0x804D6980, kParams);
  rt::write32(c, kGObj + 0x2C, kGround);
  put(c, kParams + 0x00, 40.5f);
  put(c, kParams + 0x04, 200.25f);
  std::map<u32, u64> counts;
  const Weights sets[] = {
      {"every weight, box allowed", 0.0f, 1.0f, 2.0f, 1.0f, 4.0f, 0.25f, 0.5f, 0, 0, 1},
      {"box refused by the match", 0.0f, 1.0f, 2.0f, 1.0f, 4.0f, 0.25f, 0.5f, 1, 1, 1},
      {"box refused by the switch", 0.0f, 1.0f, 2.0f, 1.0f, 4.0f, 0.25f, 0.5f, 0, 0, 0},
      {"box in the total only", 0.0f, 1.0f, 2.0f, 1.0f, 4.0f, 0.25f, 0.5f, 0, 1, 1},
      {"box in the choice only", 0.0f, 1.0f, 2.0f, 1.0f, 4.0f, 0.25f, 0.5f, 1, 0, 1},
      {"unusual bounds", 0.125f, 1.25f, 0.7f, 0.3f, 2.9f, 0.6f, 0.3f, 0, 0, 0x100},
      {"awkward fractions", 0.0f, 1.0f, 0.1f, 0.2f, 0.3f, 0.7f, 0.9f, 0, 0, 1},
  };
  const f32 rolls[] = {0.0f, 0.05f, 0.2f, 0.3f, 0.37f, 0.45f, 0.55f, 0.64f, 0.72f, 0.8f, 0.9f, 0.97f, 0.9999999f};
  struct Case {
    const char* what;
    const Weights* w;
    f32 u;
  };
  std::vector<Case> cases;
  for (const Weights& w : sets)
    for (const f32 u : rolls) cases.push_back({w.what, &w, u});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    const Weights& w = *k.w;
    SCOPED_TRACE(k.u);
    put(c, 0x804DAFA0, w.k0);
    put(c, 0x804DAFA4, w.k1);
    put(c, kParams + 0x08, w.enemy);
    put(c, kParams + 0x0C, w.box);
    put(c, kParams + 0x10, w.scenery);
    put(c, kParams + 0x18, w.share);
    put(c, kParams + 0x1C, w.repeat);
    rt::write32(c, kAnswers + 0, w.first_flag);
    rt::write32(c, kAnswers + 4, w.second_flag);
    rt::write32(c, kAnswers + 8, w.allowed);
    put(c, kAnswers + 0x20, k.u);
    put(c, kAnswers + 0x24, 0.6180339f);
    put(c, kAnswers + 0x28, w.repeat);
    for (const i16 last : {i16(-1), i16(1), i16(2), i16(3)}) {
      for (const u32 made : {0x80B00000u, 0u}) {
        for (const u32 spawned : {0x80B10000u, 0u}) {
          rt::write32(c, kAnswers + 0x0C, made);
          rt::write32(c, kAnswers + 0x10, spawned);
          rt::write32(c, kAnswers + 0x14, u32(last) + 7);
          rt::write32(c, kAnswers + 0x18, 0);
          rt::write32(c, kAnswers + 0x1C, 0);
          rt::write16(c, kGround + 0xE4, 1);
          rt::write16(c, kGround + 0xE6, u16(last));
          testing::expect_clean_check(bench, counts, w.what, kSpawner, {kGObj});
        }
      }
    }
  });
  // Timers that do not fire, and one that fires from zero.
  for (const u16 timer : {u16(0xFFFF), u16(0xFFFE), u16(0x8000), u16(7), u16(0)}) {
    rt::write16(c, kGround + 0xE4, timer);
    rt::write32(c, kAnswers + 0x18, 0);
    testing::expect_clean_check(bench, counts, "timer", kSpawner, {kGObj});
  }
}

}  // namespace
}  // namespace grmobrath_spawner_lockstep_test
}  // namespace korv::game::stage_grmobrath_spawner_lockstep_test
