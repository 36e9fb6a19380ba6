// The developer's give-all and the developer info window in lockstep
// against guest code written from their steps: every trophy given under
// either language setting with excluded ones, and the window made or not,
// its six properties kept across the calls in f27 to f31.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_developer_lockstep();

namespace korv::game::ty_toy_developer_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kGiveAll = 0x80311680, kInfoWindow = 0x80311788;
constexpr u32 kSavedStates = 0x80A00000, kSavedCategories = 0x80A00300, kSavedCount = 0x80A00310;
constexpr u32 kAnswers = 0x80A01000;  // US setting, window
constexpr u32 kList = 0x80A01400;
constexpr u32 kRing = 0x80A02000, kIds = 0x80A03000;

void saved_states(rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; }
void saved_categories(rt::Cpu& c) { c.regs.gpr[3] = kSavedCategories; }
void saved_count(rt::Cpu& c) { c.regs.gpr[3] = kSavedCount; }
void setting_us(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void window(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers + 4); }
void gobj(rt::Cpu& c) { c.regs.gpr[3] = 0x81400000; }
// Categories for the give-all; for the window a property per (id, k), NaN
// for one of them.
void trophy_field(rt::Cpu& c) {
  const u32 id = c.regs.gpr[3], k = c.regs.gpr[4];
  const f64 v = k == 6 ? f64(id % 10) + 0.25 : (k == 2 ? std::nan("") : f64(i32(id)) * 0.5 + k);
  c.regs.fpr[1] = {v, -v};
}
// A callee that spoils the volatile float registers, as a real one may.
void spoil(rt::Cpu& c) {
  for (u32 n = 0; n <= 13; ++n) c.regs.fpr[n] = {1e30 + n, -1e30 - n};
}
void nothing(rt::Cpu&) {}
// sprintf's table row names no arguments: its registers go to guest memory,
// where the check compares them.
constexpr u32 kPrintLog = 0x80A04000;
void print_format(rt::Cpu& c) {
  rt::write32(c, kPrintLog, c.regs.gpr[3]);
  rt::write32(c, kPrintLog + 4, c.regs.gpr[4]);
  rt::write32(c, kPrintLog + 8, c.regs.cr & 0x02000000);
  for (u32 n = 1; n <= 6; ++n) rt::write64(c, kPrintLog + 8 * n + 8, std::bit_cast<u64>(c.regs.fpr[n].ps0));
  spoil(c);
}

TEST(TyToyDeveloperLockstep, GiveAllAndInfoWindow) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_developer_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x8015CC78, saved_states, rk::r3);
  bench.register_port(0x8015CC84, saved_categories, rk::r3);
  bench.register_port(0x8015CC90, saved_count, rk::r3);
  bench.register_port(0x8000ADD4, setting_us, rk::r3);
  bench.register_port(0x803060BC, trophy_field, rk::f1);
  bench.register_port(0x80311960, nothing, rk::none);
  bench.register_port(0x80302834, window, rk::r3);
  bench.register_port(0x80301FB4, gobj, rk::r3);
  for (const u32 a : {0x80302810u, 0x80302AB0u, 0x80302AC0u, 0x80302B90u, 0x80302B10u, 0x80302BB0u, 0x80302A3Cu,
                      0x80302BE4u, 0x803456A8u})
    bench.register_port(a, spoil, rk::none);
  bench.register_port(0x80323CF4, print_format, rk::r3);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, 0x804D6EB4, kList);
  const u16 list[] = {3, 17, 292, 0xFFFF};
  for (u32 i = 0; i < 4; ++i) rt::write16(c, kList + 2 * i, list[i]);
  for (const u32 us : {0u, 1u}) {
    rt::write32(c, kAnswers, us);
    for (u32 id = 0; id < 293; ++id) rt::write16(c, kSavedStates + 2 * id, 0xFFFF);
    rt::write16(c, kSavedCount, 0x7FF0);
    testing::expect_clean_check(bench, checked, "give-all", kGiveAll, {});
  }
  rt::write32(c, 0x804DDE18, 0x40B0D060);
  rt::write32(c, 0x804DDE10, 0x41480000);
  rt::write32(c, 0x804DDE14, 0xC1900000);
  rt::write32(c, 0x804D6EE0, kRing);
  rt::write32(c, 0x804D6EDC, kIds);
  rt::write16(c, kRing + 340, 2);
  rt::write16(c, kIds + 4, 0x9001);
  for (const u32 w : {0x81300000u, 0u}) {
    rt::write32(c, kAnswers + 4, w);
    for (u32 n = 27; n <= 31; ++n) c.regs.fpr[n] = {100.0 + n, 200.0 + n};
    testing::expect_clean_check(bench, checked, w ? "window" : "no window", kInfoWindow, {});
  }
  EXPECT_EQ(checked[kGiveAll], 2u);
  EXPECT_EQ(checked[kInfoWindow], 2u);
}

}  // namespace
}  // namespace korv::game::ty_toy_developer_lockstep_test
