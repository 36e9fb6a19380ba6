// The ship stage's event spawner, stage set-up and light-flag pass in
// lockstep against guest code written from their steps at their guest
// addresses, in both floating-point modes: the pause draws through fctiwz
// and their two TUL_Randi sites, the kind and set choices of both modes
// with their four draw sites, the stage flags, the light-direction values
// and the variadic light calls.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_stage_drennic_setup_lockstep();

namespace korv::game::stage_drennic_setup_lockstep_test {
namespace stage_drennic_setup_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
namespace rk = rt::return_kind;

constexpr u32 kSpawner = 0x8020362C, kSetUp = 0x80203B18, kLightFlags = 0x80203DD0;
constexpr u32 kObjects = 0x80A00000, kRecords = 0x80A80000, kParams = 0x80B00000, kAnswers = 0x80B50000,
              kLightLog = 0x80B52000, kLights = 0x80B60000;
// The three slot tables lie back to back, three words each: the ships start at 0x803E5368 and the
// kinds 12 bytes later.
constexpr u32 kParamGlobal = 0x804D6A30, kBusy = 0x804D6A40, kCountdown = 0x804D6A38, kSlotShips = 0x803E5368,
              kSlotKinds = 0x803E5374, kSlotSets = 0x803E5380, kStageFlags = 0x8049E754;
constexpr u32 kSelected = 1, kLightGObj = 2;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
constexpr u32 object(u32 id) { return kObjects + 0x1000 * id; }

// Hands out four answers in rotation: the sixth draw, with n at 5, reads the second answer again.
// The turn is kept in guest memory beside the answers, where draws can reset it. The bound asked
// for does not limit the answer.
void randi_in_turn(rt::Cpu& c) {
  lk::stand_in<0x80380580, 1>(c);
  const u32 n = rt::read32(c, kAnswers + 0x50);
  rt::write32(c, kAnswers + 0x50, n + 1);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 0x54 + 4 * (n & 3));
}
// The answer is stored as single-precision bits and widened, and both halves of the paired
// register receive it.
void randf_answer(rt::Cpu& c) {
  lk::stand_in<0x80380528, 0>(c);
  const f64 x = f64(std::bit_cast<f32>(rt::read32(c, kAnswers)));
  c.regs.fpr[1] = {x, x};
}
// One id can be made to fail, the one stored at kAnswers + 0x70. The constructor puts 0xFF there,
// so ids 0 to 15 all succeed.
void create(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  lk::stand_in<0x80203EAC, 1>(c);
  c.regs.gpr[3] = rt::read32(c, kAnswers + 0x70) == id ? 0 : object(id & 0xF);
}
// Uses the same mapping as create, so id 7 leads through +0x2C to the record at kRecords + 0x7000,
// where the cases put the flag byte.
void map_gobj(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3];
  lk::stand_in<0x801C2BA4, 1>(c);
  c.regs.gpr[3] = object(id & 0xF);
}
void param_block(rt::Cpu& c) {
  lk::stand_in<0x801C49F8, 0>(c);
  c.regs.gpr[3] = kParams;
}
// The direction light's vector and seven floats, where both runs' stores compare.
void direction_light(rt::Cpu& c) {
  // An entry takes 0x50 bytes: the vector in the first 12, then f1 to f7 as doubles from +16 up to
  // +72. Storing the raw 64 bits keeps signed zeros and NaN patterns distinct. Two entries are
  // enough for two calls; the count would reveal a third.
  const u32 n = rt::read32(c, kLightLog);
  const u32 at = kLightLog + 8 + 0x50 * (n & 1);
  rt::write32(c, kLightLog, n + 1);
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, at + k, rt::read32(c, c.regs.gpr[3] + k));
  for (u32 k = 0; k < 7; ++k) rt::write64(c, at + 16 + 8 * k, std::bit_cast<u64>(c.regs.fpr[1 + k].ps0));
  lk::stand_in<0x80011A50, 2, 0, 2>(c);
}

struct DrennicSetUpLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;

  DrennicSetUpLockstep() {
    bench.load(guest_code_stage_drennic_setup_lockstep());
    bench.register_unit("vantor/gr/grdrennic");
    bench.register_port(0x80380580, randi_in_turn, rk::r3);
    bench.register_port(0x80380528, randf_answer, rk::f1);
    bench.register_port(0x801C2BA4, map_gobj, rk::r3);
    bench.register_port(0x80203EAC, create, rk::r3);
    bench.register_port(0x801C49F8, param_block, rk::r3);
    bench.register_port(0x80225194, lk::stand_in<0x80225194, 0, kSelected>, rk::r3);
    bench.register_port(0x801C8138, lk::stand_in<0x801C8138, 3>, rk::none);
    bench.register_port(0x801C39C0, lk::stand_in<0x801C39C0, 0>, rk::none);
    bench.register_port(0x801C3BB4, lk::stand_in<0x801C3BB4, 0>, rk::none);
    bench.register_port(0x80011A50, direction_light, rk::r3);
    bench.register_port(0x80057BC0, lk::stand_in<0x80057BC0, 1>, rk::none);
    bench.register_port(0x801C498C, lk::stand_in<0x801C498C, 0, kLightGObj>, rk::r3);
    bench.register_port(0x8036401C, lk::stand_in<0x8036401C, 2>, rk::none);
    bench.register_port(0x80364C08, lk::stand_in<0x80364C08, 6>, rk::none);
    rt::write32(cpu(), kParamGlobal, kParams);
    rt::write32(cpu(), kAnswers + 0x70, 0xFF);
    for (u32 id = 0; id < 16; ++id) rt::write32(cpu(), object(id) + 0x2C, kRecords + 0x1000 * id);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, bits(v)); }
  // The list is repeated over the four words, so {4, 2} becomes 4, 2, 4, 2. It must not be empty,
  // because its size is the divisor. Each call also restarts the rotation at the first answer.
  void draws(std::vector<u32> answers) {
    rt::write32(cpu(), kAnswers + 0x50, 0);
    for (u32 k = 0; k < 4; ++k) rt::write32(cpu(), kAnswers + 0x54 + 4 * k, answers.at(k % answers.size()));
  }
  void slots(const u32 (&ships)[3], const u32 (&kinds)[3], const u32 (&sets)[3]) {
    for (u32 s = 0; s < 3; ++s) {
      rt::write32(cpu(), kSlotShips + 4 * s, ships[s]);
      rt::write32(cpu(), kSlotKinds + 4 * s, kinds[s]);
      rt::write32(cpu(), kSlotSets + 4 * s, sets[s]);
    }
  }
  // The light log's count goes back to zero so the first light lands in entry 0.
  void check(const std::string& what, u32 addr) {
    lk::clear_log(cpu());
    rt::write32(cpu(), kLightLog, 0);
    testing::expect_clean_check(bench, checked, what, addr, {});
  }
};

TEST_F(DrennicSetUpLockstep, SpawnerNormalMode) {
  struct Case {
    std::string what;
    u32 ship, countdown;
    u8 flags;
    u32 last_kind, last_set;
    f32 a, b, chance, rnd;
    std::vector<u32> answers;
  };
  std::vector<Case> cases;
  // The pairs are ordered, reversed, equal once truncated (40.5 and 40), NaN, negative, and
  // outside the 32-bit range. There fctiwz saturates, so 3e9 becomes 0x7FFFFFFF and -3e9 becomes
  // 0x80000000.
  const f32 bounds[][2] = {{30, 50}, {50.9f, 30.2f}, {40.5f, 40}, {kNaN, 5}, {-2.5f, 3.9f}, {3e9f, -3e9f}};
  for (const auto& b : bounds)
    cases.push_back({"flying " + std::to_string(b[0]) + " " + std::to_string(b[1]), 0x80C00000, 0, 0, 1, 1, b[0], b[1],
                     0.25f, 0.5f, {4, 2}});
  // The countdown starts above, at and below the point where it reaches zero. Counting down from
  // 0x80000000 would wrap to 0x7FFFFFFF. Since a kind is the draw plus one, the first answer, 2,
  // repeats the last kind, 3, and forces a second draw.
  for (const u32 countdown : {2u, 1u, 0u, 0xFFFFFFF0u, 0x80000000u})
    for (const u8 flags : {u8(0x00), u8(0x80), u8(0x40), u8(0x20), u8(0x10), u8(0x08), u8(0x04), u8(0x03), u8(0xFF)})
      cases.push_back({"countdown " + std::to_string(i32(countdown)) + " flags " + std::to_string(flags), 0, countdown,
                       flags, 3, 1, 30, 50, 0.25f, 0.1f, {2, 3, 0, 1}});
  // The draw is above the chance, equal to it, compared with NaN, and zero, each time with three
  // different last sets. The answers 10 and 10 both give kind 11, the last one, so a third draw is
  // needed.
  const f32 chances[][2] = {{0.25f, 0.3f}, {0.5f, 0.5f}, {kNaN, 0.9f}, {0.25f, 0.0f}};
  for (const auto& ch : chances)
    for (const u32 last_set : {1u, 4u, 0u})
      cases.push_back({"chance " + std::to_string(ch[0]) + " rnd " + std::to_string(ch[1]) + " last set " +
                           std::to_string(last_set),
                       0, 1, 0, 11, last_set, 30, 50, ch[0], ch[1], {10, 10, 4, 0}});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Zero selects the normal mode; SpawnerBusyMode writes 1.
    rt::write32(cpu(), kBusy, 0);
    rt::write32(cpu(), kCountdown, k.countdown);
    rt::write8(cpu(), kRecords + 0x7000 + 0xE0, k.flags);
    // Slot 1 holds a ship and slot 2 is empty in every case, so only slot 0 varies.
    slots({k.ship, 0x80C10000, 0}, {k.last_kind, 9, 2}, {k.last_set, 2, 3});
    put(kParams + 8, k.a);
    put(kParams + 12, k.b);
    put(kParams + 0x10, k.chance);
    put(kAnswers, k.rnd);
    draws(k.answers);
    check(k.what, kSpawner);
  });
}

TEST_F(DrennicSetUpLockstep, SpawnerBusyMode) {
  struct Case {
    std::string what;
    u32 ships[3], kinds[3];
    u8 flags;
    u32 countdown;
    std::vector<u32> answers;
  };
  // Any non-zero address counts as a flying ship. Some empty slots keep an old kind, as in the
  // stale case, where slot 1 has kind 3 but no ship.
  const u32 a = 0x80C00000, b = 0x80C10000, c = 0x80C20000;
  std::vector<Case> cases = {
      {"all flying", {a, b, c}, {1, 9, 10}, 0, 5, {0}},
      {"a slot frees, counting", {a, 0, c}, {1, 9, 10}, 0, 5, {0}},
      {"platform ship flying", {a, 0, 0}, {3, 0, 9}, 0, 1, {1, 2}},
      {"platform ship flying, flag", {a, 0, 0}, {3, 0, 9}, 0x04, 1, {1, 2}},
      {"shooter flying", {a, 0, 0}, {9, 4, 6}, 0x80, 1, {8, 3, 5, 0}},
      {"kind 7", {0, b, c}, {2, 7, 8}, 0, 0, {3}},
      {"kind 0", {0, b, c}, {2, 0, 8}, 0xFF, 0, {1, 0}},
      {"stale platform kind", {0, 0, c}, {1, 3, 8}, 0, 0xFFFFFFFF, {2, 3}},
      {"last slot", {a, b, 0}, {9, 10, 11}, 0x02, 1, {0}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    rt::write32(cpu(), kBusy, 1);
    rt::write32(cpu(), kCountdown, k.countdown);
    rt::write8(cpu(), kRecords + 0x7000 + 0xE0, k.flags);
    // The sets start at 0xEE, a value no slot is given, so a newly written set stands out.
    slots(k.ships, k.kinds, {0xEE, 0xEE, 0xEE});
    draws(k.answers);
    check(k.what, kSpawner);
  });
}

TEST_F(DrennicSetUpLockstep, StageSetUp) {
  struct Case {
    std::string what;
    u32 selected;
    f32 a, b;
    u8 flags;
    u32 light_gobj;
  };
  // 233 selects the busy mode, while 232, 0 and 1 go to the normal one. The bounds come in both
  // orders, equal after truncation, and with a NaN.
  std::vector<Case> cases = {
      {"busy", 233, 300, 180, 0x89, 0},        {"normal", 0, 300, 180, 0xFF, 0},
      {"ordered", 232, 180, 300, 0x08, 0},     {"equal", 1, 7.9f, 7.1f, 0x00, 0},
      {"NaN bound", 0, kNaN, 5, 0xF3, 0},      {"lights", 0, 30, 40, 0x10, kLights},
  };
  // Three lights: everything, interest only, state only.
  rt::write32(cpu(), kLights + 40, kLights + 0x100);
  rt::write32(cpu(), kLights + 0x100 + 0x48, 0x80B70000);
  rt::write32(cpu(), kLights + 0x100 + 0x18, 0x80B71000);
  rt::write32(cpu(), kLights + 0x100 + 0x1C, 0x80B72000);
  rt::write32(cpu(), kLights + 0x100 + 0x0C, kLights + 0x200);
  rt::write32(cpu(), kLights + 0x200 + 0x1C, 0x80B73000);
  rt::write32(cpu(), kLights + 0x200 + 0x0C, kLights + 0x300);
  // The third light's link at +0x0C is not filled in, which ends the chain.
  rt::write32(cpu(), kLights + 0x300 + 0x48, 0x80B74000);
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // The pointer to the parameters is emptied first, because the set-up itself has to store it
    // before reading the bounds.
    rt::write32(cpu(), kParamGlobal, 0);
    lk::set_answer(cpu(), kSelected, k.selected);
    lk::set_answer(cpu(), kLightGObj, k.light_gobj);
    put(kParams + 0, k.a);
    put(kParams + 4, k.b);
    rt::write8(cpu(), kStageFlags, k.flags);
    // Non-zero slots, so that clearing them changes every word.
    slots({1, 2, 3}, {4, 5, 6}, {7, 8, 9});
    draws({17});
    check(k.what, kSetUp);
  });
}

TEST_F(DrennicSetUpLockstep, LightFlagPass) {
  struct Case {
    std::string what;
    u16 classes[3];
  };
  // 12 is the class being looked for. 0x010C shares only its low byte, and 11 and 13 are its
  // neighbours. Two cases have a second 12 behind the first.
  const std::vector<Case> cases = {{"second is a light object", {4, 12, 12}},
                                   {"first", {12, 12, 4}},
                                   {"none", {13, 0x010C, 11}},
                                   {"last", {0, 1, 12}}};
  constexpr u32 kHead = 0x80B80000, kList = 0x80B81000;
  rt::write32(cpu(), 0x804D782C, kHead);
  rt::write32(cpu(), kHead + 12, kList);
  // Three objects linked through +8, each with a light at +40. Only the middle object's light has
  // another one behind it; the explicit zeros end the other chains and the list itself.
  for (u32 n = 0; n < 3; ++n) {
    const u32 g = kList + 0x100 * n;
    rt::write32(cpu(), g + 8, n < 2 ? g + 0x100 : 0);
    rt::write32(cpu(), g + 40, kLights + 0x1000 * n + 0x100);
    rt::write32(cpu(), kLights + 0x1000 * n + 0x100 + 0x0C, n == 1 ? kLights + 0x1000 * n + 0x200 : 0);
  }
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (u32 n = 0; n < 3; ++n) rt::write16(cpu(), kList + 0x100 * n, k.classes[n]);
    check(k.what, kLightFlags);
  });
}

}  // namespace
}  // namespace stage_drennic_setup_lockstep_test
}  // namespace korv::game::stage_drennic_setup_lockstep_test
