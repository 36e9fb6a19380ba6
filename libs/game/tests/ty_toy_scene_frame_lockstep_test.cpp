// The trophy scene's frame in lockstep against guest code written from its
// steps: no call while the exit request is clear; with it set, the clean-up
// and the leave request, each returning after its own call site.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_ty_toy_scene_frame_lockstep();

namespace korv::game::ty_toy_scene_frame_lockstep_test {
namespace {

namespace rk = rt::return_kind;

constexpr u32 kOnFrame = 0x80312018;
constexpr u32 kLog = 0x80A00000;  // count, then the return address of each call

void log_call(rt::Cpu& c) {
  const u32 n = rt::read32(c, kLog);
  rt::write32(c, kLog + 4 + 4 * n, c.regs.lr);
  rt::write32(c, kLog, n + 1);
}

TEST(TyToySceneFrameLockstep, ExitRequestClearAndSet) {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  bench.load(guest_code_ty_toy_scene_frame_lockstep());
  bench.register_unit("vantor/ty/toy");
  bench.register_port(0x80311F5C, log_call, rk::none);
  bench.register_port(0x801A4B60, log_call, rk::none);
  rt::Cpu& c = bench.cpu();
  for (const u8 request : {u8(0), u8(1), u8(0xFF)}) {
    rt::write32(c, kLog, 0);
    rt::write8(c, 0x804A2850, request);
    testing::expect_clean_check(bench, checked, request ? "request set" : "request clear", kOnFrame, {});
    EXPECT_EQ(rt::read32(c, kLog), request ? 2u : 0u);
    if (request) {
      EXPECT_EQ(rt::read32(c, kLog + 4), kOnFrame + 0x20);
      EXPECT_EQ(rt::read32(c, kLog + 8), kOnFrame + 0x24);
    }
  }
  EXPECT_EQ(checked[kOnFrame], 3u);
}

}  // namespace
}  // namespace korv::game::ty_toy_scene_frame_lockstep_test
