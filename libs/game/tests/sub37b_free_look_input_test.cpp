// The steered cameras' controller handling: the pan along the view basis,
// the follow camera's input (slot switch, zoom, pan, turn) and the pause
// camera's (slot search over fighters in play, zoom buttons, turn).
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <set>
#include <vector>

#include "guest_branch.h"
#include "ppc/fp.h"
#include "sub37b_fixture.h"

namespace korv::game::sub37b {
namespace {

// These two routines are called directly here, while the basis, zoom, turn and pan steps they lead
// to are replaced or tested alone.
constexpr u32 kFollowInput = 0x8002C1A8;
constexpr u32 kPauseInput = 0x8002CB0C;
constexpr u32 kBasis = 0x8002BC78;
constexpr u32 kLook = kCam + camera::focus_interest_offset;
constexpr u32 kEyeOffset = kCam + camera::focus_eye_offset;
constexpr u32 kDistance = kCam + camera::follow_distance;

// A quiet NaN with a payload of its own. The pan test compares results by bits, so the payload has
// to survive the arithmetic as well.
constexpr f32 kNaN = std::bit_cast<f32>(0x7FC00321u);

std::array<f32, 3> vec(PortFixture& f, u32 a) { return {single(f, a), single(f, a + 4), single(f, a + 8)}; }

TEST(Sub37bPan, MovesTheInterestOffsetAlongTheBasis) {
  // The expected length and distance are listed with the input: (0, 30, 40) has length 50, while
  // (0, 0.3, 0.4) has length 0.5, which is raised to 1 and also sets the distance to 1.
  const struct {
    const char* what;
    std::array<f32, 3> offset;
    f32 h, v;
    f32 len;
    f32 distance;
  } cases[] = {
      {"both amounts", {0.0f, 0.0f, 40.0f}, 0.5f, -2.0f, 40.0f, 66.0f},
      {"vertical only", {0.0f, 30.0f, 40.0f}, 0.0f, 1.0f, 50.0f, 66.0f},
      {"horizontal only", {0.0f, 30.0f, 40.0f}, 1.0f, 0.0f, 50.0f, 66.0f},
      {"nothing to do", {0.0f, 30.0f, 40.0f}, 0.0f, 0.0f, 50.0f, 66.0f},
      {"a short offset: distance and length 1", {0.0f, 0.3f, 0.4f}, 1.0f, 1.0f, 1.0f, 1.0f},
      // A NaN length is not short: the distance stays.
      {"a NaN offset length", {kNaN, 30.0f, 40.0f}, 0.0f, 0.0f, kNaN, 66.0f},
      // -0.0 amounts are zero; a NaN amount is not.
      {"signed zero amounts", {0.0f, 30.0f, 40.0f}, -0.0f, -0.0f, 50.0f, 66.0f},
      {"a NaN vertical amount", {0.0f, 30.0f, 40.0f}, 0.0f, kNaN, 50.0f, 66.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PortFixture f;
    register_camera(f);
    vector_helpers(f);
    // The basis is the plain up and side axes, so the vertical amount moves y and the horizontal
    // amount moves x, and the two are easy to tell apart.
    f.stub(kBasis, [](rt::Cpu& cpu) {
      const f32 u[] = {0.0f, 1.0f, 0.0f}, s[] = {1.0f, 0.0f, 0.0f};
      for (u32 i = 0; i < 3; ++i) {
        f32_to(cpu, cpu.regs.gpr[4] + 4 * i, u[i]);
        f32_to(cpu, cpu.regs.gpr[5] + 4 * i, s[i]);
      }
      cpu.regs.gpr[3] = 0;
    });
    put_vec(f, 0x803B73DC, 0.0f, 0.0f, 1.0f);
    put_vec(f, kEyeOffset, c.offset[0], c.offset[1], c.offset[2]);
    put_vec(f, kLook, 5.0f, 6.0f, 7.0f);
    f.set_f32(kDistance, 66.0f);
    f.set_f32(kTuning + 0xB4, 0.013f);
    f.set_f32(kTuning + 0xB8, 0.9f);
    // The up direction's add, then the side direction's.
    f.set_u32(kPanStep, bl_word(kPanStep, kVectorAdd));
    f.set_u32(kPanStep + 4, bl_word(kPanStep + 4, kVectorAdd));
    f.cpu().regs.fpr[1].ps0 = c.h;
    f.cpu().regs.fpr[2].ps0 = c.v;
    f.call(kPanStep);
    // The vectors passed to the basis function are locals in the pan step's 88-byte frame, so
    // these checks depend on its layout.
    const u32 sp = testing::kStackTop - 88;
    const auto basis = f.calls_to(kBasis).at(0);
    EXPECT_EQ(basis.arg(3), sp + 0x20);
    EXPECT_EQ(basis.arg(4), sp + 0x2C);
    EXPECT_EQ(basis.arg(5), sp + 0x14);
    // The pan grows with the eye distance. For a length of 40 the scale is 40 * 0.013 + 0.9 =
    // 1.42; a vertical amount of -2 then moves y by -2.84, from 6 to 3.16.
    const f32 k = f32(ppc::fmadds(c.len, 0.013f, 0.9f));
    std::array<f32, 3> want{5.0f, 6.0f, 7.0f};
    std::vector<u32> adds;
    // The basis stand-in's up (0, 1, 0) and side (1, 0, 0), every component
    // scaled: a NaN amount reaches all three.
    const f32 up[] = {0.0f, 1.0f, 0.0f}, side[] = {1.0f, 0.0f, 0.0f};
    // -0.0 compares equal to zero and is skipped, while a NaN compares unequal and is added. The
    // vertical part goes first, as in the routine.
    if (c.v != 0.0f) {
      const f64 s = ppc::fmuls(c.v, k);
      for (u32 i = 0; i < 3; ++i) want[i] = want[i] + f32(ppc::fmuls(up[i], s));
      adds.push_back(kPanStep + 4);
    }
    if (c.h != 0.0f) {
      // The horizontal amount is negated, so a positive one moves against the side axis: 0.5 at
      // scale 1.42 takes x from 5 to 4.29.
      const f64 t = -ppc::fmuls(c.h, k);
      for (u32 i = 0; i < 3; ++i) want[i] = want[i] + f32(ppc::fmuls(side[i], t));
      adds.push_back(kPanStep + 8);
    }
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(std::bit_cast<u32>(vec(f, kLook)[i]), std::bit_cast<u32>(want[i])) << i;
    std::vector<u32> returns;
    for (const auto& a : f.calls_to(kVectorAdd)) {
      EXPECT_EQ(a.arg(3), kLook);
      // The return address is the call's own address plus 4, so comparing these with adds checks
      // which of the two adds ran and in what order.
      returns.push_back(a.lr);
    }
    EXPECT_EQ(returns, adds);
    EXPECT_EQ(single(f, kDistance), c.distance);
  }
}

// One controller reading: the main stick, the second stick, the buttons held down and the buttons
// newly pressed. Fields left out are zero, meaning centred and released.
struct Pad {
  f32 x = 0, y = 0, cx = 0, cy = 0;
  u32 held = 0, pressed = 0;
};

// A fixture for both input routines. The port and slot go into the follow camera's bytes at 0x305
// and 0x304 and the pause camera's at 0x2C5 and 0x2C4, so either routine can be called on it.
struct Input {
  PortFixture f;
  std::vector<f64> zooms;
  Input(const Pad& pad, u8 port, u8 slot) {
    register_camera(f);
    // The pad is captured by value because the constructor's argument may be a temporary that is
    // gone before the call.
    f.stub(kPadInput, [pad](rt::Cpu& cpu) {
      const u32 r = cpu.regs.gpr[3];
      f32_to(cpu, r + 0x00, pad.x);
      f32_to(cpu, r + 0x04, pad.y);
      f32_to(cpu, r + 0x08, pad.cx);
      f32_to(cpu, r + 0x0C, pad.cy);
      // The words next to the held and pressed buttons are filled with set bits, so code that
      // mixed them in would see input where there is none.
      rt::write32(cpu, r + 0x10, 0xFFFF0000);
      rt::write32(cpu, r + 0x14, pad.held);
      rt::write32(cpu, r + 0x18, 0xFFFF0000);
      rt::write32(cpu, r + 0x1C, pad.pressed);
    });
    f.stub(kZoomStep);
    f.stub(kTurnStep);
    f.stub(kPanStep);
    // The slot is only the low byte, here 3. The set bits above it show whether the routine cuts
    // the answer down before storing or comparing it.
    returns_r3(f, kStepSlot, 0xFFFFFF03);
    f.stub(kSqrtf, [](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = f32(std::sqrt(f32(cpu.regs.fpr[1].ps0))); });
    f.set_u8(cam(0x305), port);
    f.set_u8(cam(0x304), slot);
    f.set_u8(cam(0x2C5), port);
    f.set_u8(cam(0x2C4), slot);
    put_vec(f, kEyeOffset, 0.0f, 30.0f, 40.0f);
    put_vec(f, kLook, 1.0f, 2.0f, 3.0f);
    f.set_f32(kDistance, 55.0f);
    f.set_f32(cam(0x32C), 36.0f);
    f.set_f32(kTuning + 0x8C, 1.5f);
    f.set_f32(kTuning + 0x90, 10.0f);
  }
  // Collects the first float argument of the calls to one routine in call order; an empty result
  // means that it was not called.
  std::vector<f64> f1_of(u32 target) {
    std::vector<f64> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.farg(1));
    return out;
  }
};

// The sticks are far over and the buttons down, so the empty call list shows that port 5 stops
// both routines before the pad is even read.
TEST(Sub37bFollowInput, PortFiveReadsNothing) {
  for (u32 at : {kFollowInput, kPauseInput}) {
    Input in(Pad{0.9f, 0.9f, 0.9f, 0.9f, 0xFFF, 0xFFF}, 5, 0);
    in.f.call(at);
    EXPECT_TRUE(in.f.calls().empty()) << at;
  }
}

TEST(Sub37bFollowInput, ZoomPanAndTurnFromSticksAndButtons) {
  // A stick counts only when its size is strictly over 0.125, so 0.125 leaves the zoom to the
  // buttons and 0.1251 takes it over. While 0x100 is held the main stick pans instead: (0.5,
  // -0.25) with 0x800 pans by those amounts and the button zooms by -1. On the second stick 0.1 is
  // dropped to 0 while 0.3 still turns.
  const struct {
    const char* what;
    Pad pad;
    std::vector<f64> zooms, pans_h, pans_v, turns_a, turns_b;
  } cases[] = {
      {"the main stick's y zooms reversed", {0.0f, 0.5f}, {-0.5}, {}, {}, {}, {}},
      {"0.125 is centred: the zoom buttons", {0.0f, 0.125f, 0, 0, 0x400, 0}, {1.0}, {}, {}, {}, {}},
      {"0.1251 is live", {0.0f, -0.1251f}, {f64(0.1251f)}, {}, {}, {}, {}},
      {"direction buttons pan", {0, 0, 0, 0, 0x8 | 0x1, 0}, {}, {-1.0}, {1.0}, {}, {}},
      {"with 0x100 the stick pans and does not zoom", {0.5f, -0.25f, 0, 0, 0x100 | 0x800, 0}, {-1.0}, {0.5},
       {-0.25}, {}, {}},
      {"with 0x100 a centred stick keeps the buttons", {0.1f, 0.0f, 0, 0, 0x100 | 0x2 | 0x4, 0}, {}, {1.0}, {-1.0},
       {}, {}},
      {"the second stick turns", {0, 0, 0.3f, 0.1f}, {}, {}, {}, {f64(0.3f)}, {0.0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Input in(c.pad, 1, 2);
    in.f.call(kFollowInput);
    EXPECT_EQ(in.f.calls_to(kPadInput).at(0).arg(4), 1u);
    EXPECT_EQ(in.f.calls_to(kPadInput).at(0).arg(3), testing::kStackTop - 104 + 0x10);
    EXPECT_EQ(in.f1_of(kZoomStep), c.zooms);
    EXPECT_EQ(in.f1_of(kPanStep), c.pans_h);
    std::vector<f64> v, b;
    for (const auto& p : in.f.calls_to(kPanStep)) v.push_back(p.farg(2));
    for (const auto& p : in.f.calls_to(kTurnStep)) b.push_back(p.farg(2));
    EXPECT_EQ(v, c.pans_v);
    EXPECT_EQ(in.f1_of(kTurnStep), c.turns_a);
    EXPECT_EQ(b, c.turns_b);
    EXPECT_TRUE(in.f.calls_to(kStepSlot).empty());
  }
}

TEST(Sub37bFollowInput, TheFreeCameraSlidesItsInterestOffset) {
  // Slot 10 is the free camera. The buttons 0x8 and 0x2 give +1 up and +1 sideways, added straight
  // to y and x without the pan step's basis or scale: (1, 2, 3) becomes (2, 3, 3).
  Input in(Pad{0, 0, 0, 0, 0x8 | 0x2, 0}, 0, 10);
  put_vec(in.f, kEyeOffset, 0.0f, 0.3f, 0.4f);
  in.f.call(kFollowInput);
  EXPECT_TRUE(in.f.calls_to(kPanStep).empty());
  EXPECT_EQ(vec(in.f, kLook), (std::array<f32, 3>{2.0f, 3.0f, 3.0f}));
  EXPECT_EQ(single(in.f, kDistance), 1.0f) << "an eye offset shorter than 1";
}

TEST(Sub37bFollowInput, ASlotSwitchResetsTheFreeLook) {
  // 0x20 steps the slot up and 0x40 down, with -1 passed as 0xFFFFFFFF; with both pressed, up
  // wins. The last case lands on slot 10, which has its own distance.
  const struct {
    u32 pressed;
    u32 step;
    u32 next;
  } cases[] = {{0x20, 1, 3}, {0x40, 0xFFFFFFFF, 3}, {0x60, 1, 3}, {0x20, 1, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pressed);
    Input in(Pad{0, 0, 0, 0, 0, c.pressed}, 2, 4);
    returns_r3(in.f, kStepSlot, 0xFFFFFF00 | c.next);
    in.f.call(kFollowInput);
    const auto step = in.f.calls_to(kStepSlot).at(0);
    EXPECT_EQ(step.arg(3), 4u);
    EXPECT_EQ(step.arg(4), c.step);
    EXPECT_EQ(rt::read8(in.f.cpu(), cam(0x304)), c.next);
    // The base distance is 36 * 1.5 + 10 = 64, and slot 10 gets three times that, 192.
    const f32 b = f32(ppc::fmadds(36.0f, 1.5f, 10.0f));
    EXPECT_EQ(single(in.f, kDistance), c.next == 10 ? f32(ppc::fmuls(3.0f, b)) : b);
    EXPECT_EQ(vec(in.f, kLook), (std::array<f32, 3>{0, 0, 0}));
    EXPECT_EQ(vec(in.f, kEyeOffset), (std::array<f32, 3>{0, 5, 20}));
    EXPECT_EQ(vec(in.f, cam(0x334)), (std::array<f32, 3>{0, 1, 0}));
    // No zoom input is given here, so this one call with 0 comes from the switch itself, after
    // which the distance is expected unchanged.
    EXPECT_EQ(in.f1_of(kZoomStep), (std::vector<f64>{0.0}));
  }
}

TEST(Sub37bPauseInput, ZoomButtonsAndTheMainStickTurn) {
  // The pause camera turns with the main stick and ignores the second one, held at 0.9 here to
  // prove it. The dead zone is the same: 0.125 is passed on as 0 beside a live 0.5, and no turn is
  // made when both axes are centred.
  const struct {
    const char* what;
    Pad pad;
    std::vector<f64> zooms, turns_a, turns_b;
  } cases[] = {
      {"zoom in", {0, 0, 0, 0, 0x400, 0}, {1.0}, {}, {}},
      {"zoom out", {0, 0, 0, 0, 0x800, 0}, {-1.0}, {}, {}},
      {"the main stick turns", {0.5f, 0.125f, 0.9f, 0.9f, 0, 0}, {}, {0.5}, {0.0}},
      {"nothing", {0.1f, -0.1f, 0.9f, 0.9f, 0, 0}, {}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Input in(c.pad, 3, 1);
    in.f.call(kPauseInput);
    EXPECT_EQ(in.f.calls_to(kPadInput).at(0).arg(4), 3u);
    // The pad buffer lies at 0x18 in this routine's frame, not at 0x10 as in the follow input.
    EXPECT_EQ(in.f.calls_to(kPadInput).at(0).arg(3), testing::kStackTop - 104 + 0x18);
    EXPECT_EQ(in.f1_of(kZoomStep), c.zooms);
    EXPECT_EQ(in.f1_of(kTurnStep), c.turns_a);
    std::vector<f64> b;
    for (const auto& p : in.f.calls_to(kTurnStep)) b.push_back(p.farg(2));
    EXPECT_EQ(b, c.turns_b);
  }
}

TEST(Sub37bPauseInput, TheSlotSearchPassesOverSlotsNotInPlay) {
  constexpr u32 kEntity = 0x80670000, kBox = 0x80672000;
  // Slot 5 upward: 10 (stored at once), then 0 has no fighter (the step
  // function answers 2), 2 is asleep, then 3.
  Input in(Pad{0, 0, 0, 0, 0, 0x20}, 0, 5);
  const std::set<u32> present = {2, 3};
  in.f.stub(kGetEntity, [present](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = present.count(cpu.regs.gpr[3]) ? kEntity + cpu.regs.gpr[3] : 0;
  });
  in.f.stub(kGetCameraSubject, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kBox + 0x100 * (cpu.regs.gpr[3] - kEntity); });
  in.f.stub(kIsSleeping, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == kEntity + 2 ? 1 : 0; });
  returns_r3(in.f, kStepSlot, 2);
  returns_f1(in.f, kPauseZInit, 80.0f);
  // The two boxes hold different positions, so the focus shows whether the search stopped at the
  // sleeping fighter or went on to slot 3.
  put_vec(in.f, kBox + 0x200 + 0x1C, 7.0f, 8.0f, 9.0f);
  put_vec(in.f, kBox + 0x300 + 0x1C, 17.0f, 18.0f, 19.0f);
  in.f.call(kPauseInput);
  EXPECT_EQ(rt::read8(in.f.cpu(), cam(0x2C4)), 3u);
  EXPECT_EQ(vec(in.f, cam(0x308)), (std::array<f32, 3>{17, 18, 19}));
  EXPECT_EQ(single(in.f, kDistance), 80.0f);
  EXPECT_EQ(vec(in.f, kEyeOffset), (std::array<f32, 3>{0, 5, 20}));
  const auto steps = in.f.calls_to(kStepSlot);
  // The step function is asked once, from slot 0 upward. The moves from 5 to 10 and from 2 to 3
  // make no call to it.
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].arg(3), 0u);
  EXPECT_EQ(steps[0].arg(4), 1u);
  // Slots 2 and 3 are asked about sleep; slot 0 has no fighter to ask about.
  EXPECT_EQ(in.f.calls_to(kIsSleeping).size(), 2u);
  EXPECT_EQ(in.f1_of(kZoomStep), (std::vector<f64>{0.0}));
}

}  // namespace
}  // namespace korv::game::sub37b
