// The results screen's four plain camera render callbacks on the port
// fixture: each makes its camera current, draws with the 64-bit value 0, sets
// the object's render-pass mask to 0x80, draws pass 7 and ends; a camera that
// cannot be made current leaves everything as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::results_camera_callbacks_test {
namespace {

constexpr u32 TUL_CObjSetCurrent = 0x80368458, Camera_800313E0 = 0x800313E0, TUL_GObj_80390ED0 = 0x80390ED0,
              TUL_CObjEndCurrent = 0x80368608;
constexpr u32 kCallbacks[] = {0x80179DCC, 0x80179E34, 0x80179E9C, 0x80179F04};
constexpr u32 kGObj = 0x80A00000, kCamera = 0x80A00400;

TEST(ResultsCameraCallbacks, DrawWhenCurrentElseNothing) {
  for (const u32 fn : kCallbacks) {
    for (const u32 current : {1u, 0x80000000u, 0u}) {
      SCOPED_TRACE(::testing::Message() << std::hex << fn << " current " << current);
      testing::PortFixture f;
      f.register_unit("vantor/gm/gm_1798");
      f.stub(TUL_CObjSetCurrent, [current](rt::Cpu& c) { c.regs.gpr[3] = current; });
      u32 mask_at_pass = 0;  // the mask is set before the pass is drawn
      f.stub(TUL_GObj_80390ED0, [&mask_at_pass](rt::Cpu& c) { mask_at_pass = rt::read32(c, kGObj + 0x24); });
      for (const u32 a : {Camera_800313E0, TUL_CObjEndCurrent}) f.stub(a);
      plant_calls(f, fn, {TUL_CObjSetCurrent, Camera_800313E0, TUL_GObj_80390ED0, TUL_CObjEndCurrent});
      f.set_u32(kGObj + 0x28, kCamera);
      f.set_u32(kGObj + 0x20, 0x12345678);
      f.set_u32(kGObj + 0x24, 0x9ABCDEF0);
      f.cpu().regs.gpr[3] = kGObj;
      f.call(fn);
      const auto& calls = f.calls();
      ASSERT_FALSE(calls.empty());
      EXPECT_EQ(calls[0].arg(3), kCamera);
      EXPECT_EQ(calls[0].lr, fn + 4);
      if (current == 0) {
        EXPECT_EQ(calls.size(), 1u);
        EXPECT_EQ(rt::read32(f.cpu(), kGObj + 0x20), 0x12345678u);
        EXPECT_EQ(rt::read32(f.cpu(), kGObj + 0x24), 0x9ABCDEF0u);
        continue;
      }
      ASSERT_EQ(calls.size(), 4u);
      EXPECT_EQ(calls[1].target, Camera_800313E0);
      EXPECT_EQ(calls[1].arg(3), kGObj);
      EXPECT_EQ(calls[1].arg(5), 0u);
      EXPECT_EQ(calls[1].arg(6), 0u);
      EXPECT_EQ(calls[1].lr, fn + 8);
      EXPECT_EQ(calls[2].target, TUL_GObj_80390ED0);
      EXPECT_EQ(calls[2].arg(3), kGObj);
      EXPECT_EQ(calls[2].arg(4), 7u);
      EXPECT_EQ(calls[2].lr, fn + 12);
      EXPECT_EQ(mask_at_pass, 0x80u);
      EXPECT_EQ(calls[3].target, TUL_CObjEndCurrent);
      EXPECT_EQ(calls[3].lr, fn + 16);
      EXPECT_EQ(rt::read32(f.cpu(), kGObj + 0x20), 0u);
      EXPECT_EQ(rt::read32(f.cpu(), kGObj + 0x24), 0x80u);
    }
  }
}

}  // namespace
}  // namespace korv::game::results_camera_callbacks_test
