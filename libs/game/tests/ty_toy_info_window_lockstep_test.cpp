// The developer info window in lockstep against guest code written from
// its steps: made or not, the current id read afresh for each property
// (the stand-in moves the ring between calls), properties whose single
// and double halves differ, and a negative id.
#include <gtest/gtest.h>

#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_info_window_lockstep();

namespace korv::game::ty_toy_info_window_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kInfoWindow = 0x80311788;
constexpr u32 kRing = 0x80B60000, kList = 0x80B61000;
constexpr u32 kAnswers = 0x80B62000;  // the window

void create(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kAnswers); }
void gobj(rt::Cpu& c) { c.regs.gpr[3] = 0x80B63000; }
void property(rt::Cpu& c) {
  const u32 ring = rt::read32(c, 0x804D6EE0);
  rt::write16(c, ring + 340, u16(rt::read16(c, ring + 340) + 1));
  const f64 v = f64(i32(c.regs.gpr[3])) / 3.0 + f64(c.regs.gpr[4]);
  c.regs.fpr[1] = {v, -v};
}
void nothing(rt::Cpu&) {}

TEST(TyToyInfoWindowLockstep, MadeOrNot) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_info_window_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x80302834, create, rk::r3);
  bench.register_port(0x80301FB4, gobj, rk::r3);
  bench.register_port(0x803060BC, property, rk::f1);
  for (const u32 a : {0x80302810u, 0x80302AB0u, 0x80302AC0u, 0x80302B90u, 0x80302B10u, 0x80302BB0u, 0x80302A3Cu,
                      0x80323CF4u, 0x80302BE4u, 0x803456A8u})
    bench.register_port(a, nothing, rk::none);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, 0x804D6EE0, kRing);
  rt::write32(c, 0x804D6EDC, kList);
  rt::write32(c, 0x804DDE18, 0x40B0D060);
  rt::write32(c, 0x804DDE10, 0x3F8CCCCD);
  rt::write32(c, 0x804DDE14, 0xC1200001);
  for (u32 i = 0; i < 8; ++i) rt::write16(c, kList + 2 * i, u16(i % 2 ? 0x8001 + i : 0x0100 + i));
  for (const u32 window : {0x80B64000u, 0u}) {
    rt::write32(c, kAnswers, window);
    rt::write32(c, 0x804D6E9C, 0xDEADBEEF);
    rt::write16(c, kRing + 340, 1);
    testing::expect_clean_check(bench, checked, window ? "window" : "no window", kInfoWindow, {});
  }
  EXPECT_EQ(checked[kInfoWindow], 2u);
}

}  // namespace
}  // namespace korv::game::ty_toy_info_window_lockstep_test
