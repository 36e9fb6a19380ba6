// The trophy scenes' render callbacks in lockstep against guest code
// written from their steps: each camera draw with the camera set or not,
// the erase with the never-erase byte, the colour's enable word and colour
// bytes at and above 0x80, and both fog callbacks with fog on and off.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_render_lockstep();

namespace korv::game::ty_toy_render_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kCameraDraw = 0x803068E0, kFog = 0x80306930, kCameraErase = 0x80306954, kFogIfOn = 0x80306A0C;
constexpr u32 kGObj = 0x80A00000, kObj = 0x80A01000, kScene = 0x80A02000, kCameraAnswer = 0x80A03000;

void nothing(rt::Cpu&) {}
void set_camera(rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, kCameraAnswer); }

void base(testing::LockstepBench& bench) {
  bench.load(guest_code_ty_toy_render_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x803676F8, nothing, rk::none);
  bench.register_port(0x80368458, set_camera, rk::r3);
  bench.register_port(0x80368608, nothing, rk::none);
  bench.register_port(0x80374A88, nothing, rk::none);
  bench.register_port(0x8037D970, nothing, rk::none);
  bench.register_port(0x80390ED0, nothing, rk::none);
  rt::Cpu& c = bench.cpu();
  rt::write32(c, kGObj + 0x28, kObj);
  rt::write32(c, 0x804D6ED4, kScene);
  for (u32 k = 0; k < 4; ++k) {
    rt::write32(c, 0x803FDE18 + 12 * k, 0x80FF017Fu + 0x01010101u * k);
    rt::write32(c, 0x803FDE1C + 12 * k, k % 2 == 0 ? 0x00010000u : 0u);
  }
}

struct RenderCase {
  const char* what;
  u32 camera, never_erase, colour, fog;
};

TEST(TyToyRenderLockstep, Callbacks) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  base(bench);
  const std::vector<RenderCase> cases{
      {"camera set, erase", 1, 0, 2, 0},        {"camera set, colour off", 0x80000000, 0, 1, 1},
      {"camera set, never erase", 1, 0x80, 0, 1}, {"no camera", 0, 0, 0, 0},
  };
  rt::Cpu& c = bench.cpu();
  for (const RenderCase& k : cases) {
    rt::write32(c, kCameraAnswer, k.camera);
    rt::write8(c, 0x804D6E50, u8(k.never_erase));
    rt::write32(c, kScene + 0x10, k.colour);
    rt::write32(c, 0x804D6E54, k.fog);
    for (const u32 fn : {kCameraDraw, kFog, kCameraErase, kFogIfOn})
      testing::expect_clean_check(bench, checked, k.what, fn, {kGObj});
  }
  for (const u32 fn : {kCameraDraw, kFog, kCameraErase, kFogIfOn}) EXPECT_EQ(checked[fn], cases.size());
}

}  // namespace
}  // namespace korv::game::ty_toy_render_lockstep_test
