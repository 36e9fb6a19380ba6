// The results screen's texture frame and model drawing on the port fixture:
// the frame set through the joint's display object, material and texture
// (also a negative frame and one past single precision), and the joint tree
// drawn for the render pass.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::results_model_drawing_test {
namespace {

constexpr u32 fn_80174FD0 = 0x80174FD0, fn_80175038 = 0x80175038;
constexpr u32 TUL_AObjSetCurrentFrame = 0x8036533C, TUL_AObjSetRate = 0x8036530C, TUL_TObjAnim = 0x8035EB6C,
              TUL_GObj_80390EB8 = 0x80390EB8, TUL_JObjDispAll = 0x803709DC;

TEST(ResultsModelDrawing, TextureFrame) {
  testing::PortFixture f;
  f.register_unit("vantor/gm/gmresult");
  for (const u32 a : {TUL_AObjSetCurrentFrame, TUL_AObjSetRate, TUL_TObjAnim}) f.stub(a);
  constexpr u32 kJoint = 0x80A00000, kDObj = 0x80A00100, kMObj = 0x80A00200, kTObj = 0x80A00300,
                kAObj = 0x80A00400;
  // Four links lead from the joint to the animation object: +0x18, +0x08, +0x08 and +0x64. Each
  // object has its own address, so a skipped link shows up in the checked arguments.
  f.set_u32(kJoint + 0x18, kDObj);
  f.set_u32(kDObj + 0x08, kMObj);
  f.set_u32(kMObj + 0x08, kTObj);
  f.set_u32(kTObj + 0x64, kAObj);
  for (const i32 frame : {7, 0, -3, 16777217}) {
    SCOPED_TRACE(frame);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kJoint;
    f.cpu().regs.gpr[4] = u32(frame);
    // The frame travels as raw register bits, -3 as 0xFFFFFFFD, and must be converted as signed to
    // reach the callee as -3.0.
    f.call(fn_80174FD0);
    const auto set = f.calls_to(TUL_AObjSetCurrentFrame);
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set[0].arg(3), kAObj);
    // The integer is rounded to single precision on the way: 16777217 is 2^24 + 1, which no single
    // can hold, so 16777216.0 is expected.
    EXPECT_EQ(set[0].farg(1), f64(f32(frame)));
    const auto rate = f.calls_to(TUL_AObjSetRate);
    ASSERT_EQ(rate.size(), 1u);
    EXPECT_EQ(rate[0].arg(3), kAObj);
    EXPECT_EQ(rate[0].farg(1), 0.0);
    EXPECT_EQ(f.calls_to(TUL_TObjAnim).at(0).arg(3), kTObj);
    std::vector<u32> order;
    for (const auto& c : f.calls()) order.push_back(c.target);
    // Frame and rate have to be in place before the texture is animated from them; rate 0 keeps it
    // on the chosen frame.
    EXPECT_EQ(order, (std::vector<u32>{TUL_AObjSetCurrentFrame, TUL_AObjSetRate, TUL_TObjAnim}));
  }
}

TEST(ResultsModelDrawing, ModelDrawnForThePass) {
  testing::PortFixture f;
  f.register_unit("vantor/gm/gmresult");
  // Offsets the pass number, so 6 comes back as 0x906, and finding that in r5 of the draw call
  // shows the translated value was used, not the raw pass.
  f.stub(TUL_GObj_80390EB8, [](rt::Cpu& c) { c.regs.gpr[3] = 0x900 + c.regs.gpr[3]; });
  f.stub(TUL_JObjDispAll);
  f.set_u32(0x80A00028, 0x80A01000);
  f.cpu().regs.gpr[3] = 0x80A00000;
  f.cpu().regs.gpr[4] = 6;
  f.call(fn_80175038);
  EXPECT_EQ(f.calls_to(TUL_GObj_80390EB8).at(0).arg(3), 6u);
  const auto drawn = f.calls_to(TUL_JObjDispAll).at(0);
  EXPECT_EQ((std::vector<u32>{drawn.arg(3), drawn.arg(4), drawn.arg(5), drawn.arg(6)}),
            (std::vector<u32>{0x80A01000, 0, 0x906, 0}));
}

}  // namespace
}  // namespace korv::game::results_model_drawing_test
