// The magnifier's edge clamp in lockstep against guest code written from its
// steps, in both floating-point modes: the two edge cases with their store
// order, the vertical and zero vectors, the clamps near the corners and the
// values that compare unordered.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs the edge clamp on a table of vectors, given as raw bits, under three flag bytes and in both
// floating-point modes, checking the port against guest code through the lockstep bench. Each
// combination gets a new bench and an empty record of checks, so no memory or flag carries over
// from the last one.
const korv::testing::GuestCode& guest_code_hud_magnify_lockstep();

namespace korv::game::hud_magnify_lockstep_test {
namespace {

constexpr u32 kClamp = 0x802FB73C;
// The fourth 16-byte slot, then the input vector and the output point, two singles each.
constexpr u32 kBubble = 0x804A1DF4 + 16 * 3, kV = 0x80600000, kE = 0x80600010;

u32 bits(f32 x) { return std::bit_cast<u32>(x); }

// The mode is global, so it is set before the test body runs and put back to 0 afterwards for
// later tests.
struct HudMagnifyLockstep : ::testing::TestWithParam<u8> {
  HudMagnifyLockstep() { ppc::set_fp_mode(GetParam()); }
  ~HudMagnifyLockstep() override { ppc::set_fp_mode(0); }
};

TEST_P(HudMagnifyLockstep, EdgeClampOfEveryKindOfVector) {
  const u32 nan = bits(std::numeric_limits<f32>::quiet_NaN());
  const u32 inf = bits(std::numeric_limits<f32>::infinity());
  // The pairs with 64.38464 and 64.38465 lie just either side of the slope 162.7 / 252.7, about
  // 0.6438465.
  const std::pair<u32, u32> vectors[] = {
      {bits(0.0f), bits(5.0f)},
      {bits(0.0f), bits(0.0f)},
      {bits(-0.0f), bits(-3.0f)},
      {bits(300.0f), bits(10.0f)},
      {bits(-300.0f), bits(10.0f)},
      {bits(300.0f), bits(-190.0f)},
      {bits(100.0f), bits(64.38464f)},
      {bits(100.0f), bits(64.38465f)},
      {bits(-100.0f), bits(-64.38465f)},
      {bits(10.0f), bits(1000.0f)},
      {bits(-10.0f), bits(-1000.0f)},
      {bits(252.7f), bits(162.7f)},
      {bits(1e-30f), bits(1.0f)},
      {bits(1.0f), bits(1e-30f)},
      {bits(3e38f), bits(3e38f)},
      {nan, bits(4.0f)},
      {bits(4.0f), nan},
      {bits(0.0f), nan},
      {inf, bits(4.0f)},
      {bits(4.0f), inf},
      {inf, inf},
      {0x00000001, bits(-7.0f)},
      {bits(-0.001f), bits(0.0f)},
      {bits(0.001f), bits(-0.0f)},
  };
  // No bits, a mixture, and all but the top bit, so that a change to neighbouring flag bits shows.
  for (const u8 flags : {u8(0x00), u8(0xC5), u8(0x7F)}) {
    for (const auto& [x, y] : vectors) {
      SCOPED_TRACE(fmt::format("v = ({:08X}, {:08X}) flags {:02X}", x, y, flags));
      testing::LockstepBench bench;
      std::map<u32, u64> checked;
      bench.load(guest_code_hud_magnify_lockstep());
      bench.register_unit("vantor/if/ifmagnify");
      rt::Cpu& c = bench.cpu();
      rt::write32(c, kV, x);
      rt::write32(c, kV + 4, y);
      // A marker in both output words, so that a coordinate left unwritten can be told from a
      // stored zero.
      rt::write32(c, kE, 0xDEADBEEF);
      rt::write32(c, kE + 4, 0xDEADBEEF);
      rt::write8(c, kBubble + 12, flags);
      const u32 r3 = testing::expect_clean_check(bench, checked, "clamp", kClamp, {kBubble, kV, kE});
      // The bubble pointer passed in r3 must still be there on return.
      EXPECT_EQ(r3, kBubble);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(FpModes, HudMagnifyLockstep, ::testing::Values(u8(0), u8(1)));

}  // namespace
}  // namespace korv::game::hud_magnify_lockstep_test
