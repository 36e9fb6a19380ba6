// The sub-step's bounding check on the port fixture: the sweep box over both
// boxes at both positions, the ledge-snap widening of mode bit 0x4, and the
// box handed to the stage (checked against a model of its single sequence
// in both modes).
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::sub21_tests {
namespace {

using testing::PortFixture;

// Runs the bounding step on an emulated CPU and compares the four floats it hands to the stubbed
// stage check with a host-side model. The first test crosses a set of boxes with both
// floating-point modes and several mode words. It also checks that the step writes only near its
// own stack frame. The second test pins the order of the stores that build the box. Both rely on
// r3 holding the record address and r4 the mode word when the call is made.
constexpr u32 mpCollCheckBounding = 0x80041DD0;
constexpr u32 mpBoundingCheck = 0x800588D0;
constexpr u32 kRecord = 0x80400000;

// Positions are absolute, while the box sides are offsets from a position. The cur sides therefore
// belong with cur_x and cur_y, and the prev sides with last_x and last_y.
struct Input {
  f32 cur_x, cur_y, last_x, last_y;
  f32 snap_x, snap_y, snap_h;
  f32 cur_top, cur_bottom, cur_right, cur_left;
  f32 prev_top, prev_bottom, prev_right, prev_left;
};

// x min, y min, x max, y max.
std::array<f64, 4> model(const Input& in, u32 mode) {
  using ppc::fadds;
  using ppc::fsubs;
  // The strict comparison is false for a NaN on either side, so a NaN candidate is ignored and a
  // NaN already in the bound stays there. A tie also leaves the bound alone.
  auto lower = [](f64& b, f64 x) {
    if (x < b) b = x;
  };
  auto raise = [](f64& b, f64 x) {
    if (x > b) b = x;
  };
  f64 x0 = fadds(in.cur_left, in.cur_x);
  lower(x0, fadds(in.prev_left, in.last_x));
  f64 x1 = fadds(in.cur_right, in.cur_x);
  raise(x1, fadds(in.prev_right, in.last_x));
  f64 y0 = fadds(in.cur_bottom, in.cur_y);
  lower(y0, fadds(in.prev_bottom, in.last_y));
  f64 y1 = fadds(in.cur_top, in.cur_y);
  raise(y1, fadds(in.prev_top, in.last_y));
  // Sideways the box grows by snap_x on both sides unconditionally, but up and down it only grows
  // if the snap span reaches further. The first input has h = 4 and a span of 1 to 9 above the
  // position, so x goes from 6..14 to 3..17 while y stays 19..32.
  if (mode & 4) {
    const f64 h = ppc::fmuls(0.5, in.snap_h);
    x1 = fadds(x1, in.snap_x);
    x0 = fsubs(x0, in.snap_x);
    lower(y0, fadds(in.cur_y, fsubs(in.snap_y, h)));
    lower(y0, fadds(in.last_y, fsubs(in.snap_y, h)));
    const f64 u = fadds(in.snap_y, h);
    raise(y1, fadds(in.cur_y, u));
    raise(y1, fadds(in.last_y, u));
  }
  return {x0, y0, x1, y1};
}

TEST(Sub21Bounding, SweepBoxCoversBothBoxesAndTheLedgeSpan) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const Input inputs[] = {
      // previous box inside the current one
      {10, 20, 10.5f, 20.25f, 3, 5, 8, 12, -1, 4, -4, 11, -0.5f, 3, -3},
      // moving right and down
      {100.3f, -7.7f, 90.1f, 2.2f, 6.5f, 9.1f, 14.3f, 15.2f, 0.1f, 5.5f, -5.6f, 14.9f, 0.2f, 5.1f, -5.2f},
      // ties
      {0, 0, 0, 0, 1, 1, 0, 8, 0, 4, -4, 8, 0, 4, -4},
      // a NaN in the previous box and one in the current box
      {1, 2, 3, 4, 1, 2, 3, 8, nan, 4, -4, nan, 0, 4, -4},
  };
  for (u8 fp : {ppc::kConsoleSemantics, ppc::kHostSemantics}) {
    ppc::set_fp_mode(fp);
    for (const Input& in : inputs) {
      // Only bit 0x4 may matter: 0, 1 and 3 leave it clear, while 4, 6 and 0xFFFFFF04 set it among
      // different neighbours.
      for (u32 mode : {0u, 1u, 3u, 4u, 6u, 0xFFFFFF04u}) {
        SCOPED_TRACE(::testing::Message() << "fp " << int(fp) << " mode " << mode << " cur " << in.cur_x);
        PortFixture f;
        f.register_unit("vantor/mp/mpcoll");
        // The filler makes a read from an offset the test doesn't set yield an odd value instead
        // of a harmless zero.
        f.set_bytes(kRecord, std::vector<u8>(0x19C, 0x5A));
        auto put = [&](u32 o, f32 v) { f.set_f32(kRecord + o, v); };
        put(0x04, in.cur_x), put(0x08, in.cur_y), put(0x10, in.last_x), put(0x14, in.last_y);
        put(0x54, in.snap_x), put(0x58, in.snap_y), put(0x5C, in.snap_h);
        put(0xA8, in.cur_top), put(0xB0, in.cur_bottom), put(0xB4, in.cur_right), put(0xBC, in.cur_left);
        put(0xC8, in.prev_top), put(0xD0, in.prev_bottom), put(0xD4, in.prev_right), put(0xDC, in.prev_left);
        f.stub(mpBoundingCheck);
        f.cpu().regs.gpr[3] = kRecord;
        f.cpu().regs.gpr[4] = mode;
        const mem::WriteLog log = f.call(mpCollCheckBounding);
        const auto calls = f.calls_to(mpBoundingCheck);
        ASSERT_EQ(calls.size(), 1u);
        const auto want = model(in, mode);
        // Comparing bit patterns lets NaN results match, which a float comparison would refuse,
        // and tells -0 from +0.
        for (u32 i = 0; i < 4; ++i)
          EXPECT_EQ(ppc::stfs_bits(calls[0].farg(1 + i)), ppc::stfs_bits(want[i])) << "f" << (1 + i);
        EXPECT_EQ(calls[0].sp, testing::kStackTop - 24);
        for (const auto& e : log)
          EXPECT_TRUE(e.addr >= testing::kStackTop - 24 && e.addr < testing::kStackTop + 8) << std::hex << e.addr;
        EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
      }
    }
  }
  // The mode outlives the test, so it is put back for whatever runs next.
  ppc::set_fp_mode(ppc::kConsoleSemantics);
}

TEST(Sub21Bounding, ANestedPreviousBoxAddsNoStores) {
  PortFixture f;
  f.register_unit("vantor/mp/mpcoll");
  const u32 sp = testing::kStackTop - 24;
  f.set_f32(kRecord + 0x04, 10), f.set_f32(kRecord + 0x08, 20), f.set_f32(kRecord + 0x10, 10.5f);
  f.set_f32(kRecord + 0x14, 20.25f);
  f.set_f32(kRecord + 0xA8, 12), f.set_f32(kRecord + 0xB0, -1), f.set_f32(kRecord + 0xB4, 4);
  f.set_f32(kRecord + 0xBC, -4);
  f.set_f32(kRecord + 0xC8, 11), f.set_f32(kRecord + 0xD0, -0.5f), f.set_f32(kRecord + 0xD4, 3);
  f.set_f32(kRecord + 0xDC, -3);
  f.stub(mpBoundingCheck);
  f.cpu().regs.gpr[3] = kRecord;
  f.cpu().regs.gpr[4] = 3;
  const mem::WriteLog log = f.call(mpCollCheckBounding);
  std::vector<u32> box_writes;
  for (const auto& e : log)
    if (e.addr >= sp + 8 && e.addr < sp + 24) box_writes.push_back(e.addr - sp);
  // Four entries mean each word of the box is stored once, with the word at 16 before the one at
  // 12.
  EXPECT_EQ(box_writes, (std::vector<u32>{8, 16, 12, 20}));
  ASSERT_EQ(f.calls().size(), 1u);
  // The current box gives 10 - 4 = 6, and the previous one only 10.5 - 3 = 7.5, so the current
  // side stands.
  EXPECT_EQ(f.calls()[0].farg(1), 6.0);
  EXPECT_EQ(f.calls()[0].farg(2), 19.0);
  EXPECT_EQ(f.calls()[0].farg(3), 14.0);
  EXPECT_EQ(f.calls()[0].farg(4), 32.0);
}

}  // namespace
}  // namespace korv::game::sub21_tests
