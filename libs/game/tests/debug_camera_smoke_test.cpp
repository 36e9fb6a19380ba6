// The debug camera and the stage view steps on the port fixture: the view
// table handed to the switches, the mode cycle, the stick's dead zone and
// the window's printed placement.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::debug_camera_smoke {
namespace {

constexpr u32 kStageCheck = 0x80226E0C, kShadows = 0x802270C4, kGroundFlag = 0x8022713C, kInfo = 0x80227188,
              kCheck = 0x80227484, kFreeStick = 0x80227904, kFreeOrbit = 0x80227B64, kFreeZoom = 0x80227CAC,
              kFreePan = 0x80227FE0, kOrbit = 0x802279E8;
constexpr u32 kDown = 0x8022558C, kPressed = 0x802255A4, kShadow = 0x8000EEE0, kB0C = 0x80030B0C,
              kA60 = 0x80030A60, kA8C = 0x80030A8C, kB38 = 0x80030B38, kB64 = 0x80030B64, kB90 = 0x80030B90,
              kVisible = 0x80030AA4, kApplyBg = 0x801C1FFC, kMode28 = 0x8018841C, kGameMode = 0x801A4310,
              kIsFollow = 0x80030154, kIsFree = 0x80030178, kEnterFree = 0x8003006C, kFollow = 0x8002FEEC,
              kBack = 0x800300F0, kCameraGObj = 0x80030A50, kGetGObj = 0x80301FB4, kCreate = 0x80302834,
              kEyePos = 0x80368784, kInterest = 0x803686AC, kFov = 0x80369BC8, kAtan2 = 0x80022C30,
              kPrintf = 0x80302D4C;
constexpr u32 kDb = 0x804D6B50, kLists = 0x80600000, kGObj = 0x80610000, kFighter = 0x80620000;

struct DebugCamera : ::testing::Test {
  testing::PortFixture f;
  // The stubs read these when they are called, so a test can change buttons or camera mode between
  // two calls without stubbing again.
  u32 down = 0, pressed = 0, mode = 0;
  DebugCamera() {
    f.register_unit("vantor/db/dbcamera");
    for (const u32 a : {kShadow, kB0C, kA60, kA8C, kB38, kB64, kB90, kVisible, kApplyBg, kEnterFree, kFollow, kBack,
                        kFreeOrbit, kFreeZoom, kFreePan, kAtan2, kPrintf, 0x80302810u, 0x80302AB0u,
                        0x80302B90u, 0x80302B64u, 0x80302B10u, 0x80302AE0u, 0x80302B00u, 0x80302AD0u, 0x80302AF0u,
                        0x80302BB0u, 0x80302A3Cu, 0x80030740u})
      f.stub(a);
    f.stub(kDown, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = down; });
    f.stub(kPressed, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = pressed; });
    f.stub(kMode28, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    f.stub(kGameMode, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 2; });
    // Mode 7 answers as the follow camera and 8 as the free one; another value, such as 0, makes
    // both say no.
    f.stub(kIsFollow, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = mode == 7; });
    f.stub(kIsFree, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = mode == 8; });
    f.stub(kCameraGObj, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80630000; });
    f.stub(kGetGObj, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80640000; });
    f.stub(kCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80650000; });
    // This builds the chain the shadow walk follows: the pointer leads to kLists, its word at +32
    // to the object, and the object's word at +0x2C to the fighter data.
    f.set_u32(0x804D782C, kLists);
    f.set_u32(kLists + 32, kGObj);
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x20A8, 0x80660000);
    // The order of this list matters: a callee's return offset is 4 times its place in it, so
    // kDown, the first, returns at 4 and kVisible, the twelfth, at 48. The return_offsets checks
    // rely on that, and a callee inserted before others shifts their numbers.
    plant_calls(f, kStageCheck, {kDown, kPressed, kShadows, kB0C, kA60, kA8C, kGroundFlag, kB38, kB64, kB90, kApplyBg,
                                 kVisible});
    plant_calls(f, kShadows, {kShadow});
    plant_calls(f, kCheck, {kMode28, kGameMode, kIsFree, kIsFollow, kGetGObj, kCreate, 0x80302810, 0x80302AB0,
                            0x80302B90, 0x80302B64, 0x80302B10, 0x80302AE0, 0x80302B00, kEnterFree, kFollow, kBack,
                            kCameraGObj, kFreeStick, kInfo, kDown, kPressed, 0x80030740});
    plant_calls(f, kFreeStick, {kFreeZoom, kFreePan, kFreeOrbit});
  }
};

TEST_F(DebugCamera, StageViewsSetTheSwitchesInTurn) {
  // Each row holds one step's arguments in the order kShadows, kB0C, kA60, kA8C, kGroundFlag,
  // kB38, kB64, kB90. The first step leads from view 0 to view 1, so the rows start at view 1 and
  // the last one belongs to view 0, reached by wrapping.
  const std::vector<std::vector<u32>> views = {
      {0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 0, 1, 0, 0, 0, 1}, {0, 0, 0, 1, 1, 0, 0, 1}, {0, 0, 1, 1, 1, 0, 0, 1},
      {0, 0, 1, 1, 1, 1, 0, 1}, {0, 0, 1, 1, 1, 0, 1, 1}, {1, 0, 0, 0, 0, 0, 0, 0}};
  down = 0x0020;
  pressed = 0x0004;
  f.set_u32(kDb, 0);
  // Stubbed here, kShadows only records the switch it is handed; ShadowsFollowTheSwitch runs the
  // real one.
  f.stub(kShadows);
  f.stub(kGroundFlag);
  for (u32 step = 1; step <= 7; ++step) {
    f.clear_calls();
    f.call(kStageCheck);
    EXPECT_EQ(rt::read32(f.cpu(), kDb), step % 7) << step;
    std::vector<u32> args;
    for (const u32 a : {kShadows, kB0C, kA60, kA8C, kGroundFlag, kB38, kB64, kB90})
      args.push_back(f.calls_to(a).at(0).arg(3));
    EXPECT_EQ(args, views[step - 1]) << step;
    EXPECT_TRUE(f.calls_to(kVisible).empty());
  }
  // X + D-pad down shows the stage for status 0 or 1 and hides it otherwise.
  down = 0x0400;
  // kApplyBg has to run exactly when kVisible gets 1; hiding leaves it out, so status 2 and 3
  // expect no call.
  for (const auto& [status, visible, applied] : {std::tuple{0u, 1u, 1u}, {1u, 1u, 1u}, {2u, 0u, 0u}, {3u, 0u, 0u}}) {
    f.clear_calls();
    f.set_u32(0x804D6B80, status);
    f.call(kStageCheck);
    EXPECT_EQ(f.calls_to(kVisible).at(0).arg(3), visible) << status;
    EXPECT_EQ(f.calls_to(kApplyBg).size(), applied) << status;
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80226E0Cu, 0x80030AA4u), (std::vector<u32>{48}));
  EXPECT_EQ(testing::return_offsets(f, 0x80226E0Cu, 0x8022558Cu), (std::vector<u32>{4, 4}));
  EXPECT_EQ(testing::return_offsets(f, 0x80226E0Cu, 0x802255A4u), (std::vector<u32>{8}));
}

TEST_F(DebugCamera, ShadowsFollowTheSwitch) {
  // The flag is inverted against the switch: show 0 raises 0x04 and turns 0x01 into 0x05, while
  // show 1 leaves it down. Bit 0x01 is set to prove that a neighbouring bit survives.
  for (const auto& [show, bits] : {std::pair{0u, 0x05u}, {1u, 0x01u}}) {
    f.clear_calls();
    f.set_u8(kFighter + 0x20A4, 0x01);
    f.cpu().regs.gpr[3] = show;
    f.call(kShadows);
    EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x20A4), bits) << show;
    EXPECT_EQ(f.calls_to(kShadow).at(0).arg(3), kGObj);
  }
  f.clear_calls();
  // With a null pointer at +0x20A8 there is nothing to hand on, and kShadow must not be called.
  f.set_u32(kFighter + 0x20A8, 0);
  f.call(kShadows);
  EXPECT_TRUE(f.calls_to(kShadow).empty());
}

TEST_F(DebugCamera, ModeCycleAndWindow) {
  f.stub(kInfo);
  f.stub(0x802277E8);
  struct Case {
    u32 mode, held, pressed;
    f64 cx;
    u32 enter_free, follow, back;
  };
  // The first cx is 0.6f widened to double, so together with 0.61 it pins a strict comparison:
  // exactly 0.6f changes nothing, 0.61 enters the free camera. Button 0x0008 cycles the modes: 0
  // enters free, 8 goes to follow, 7 goes back. With 0x0020 held the same button changes no mode.
  for (const Case c : {Case{0, 0, 0, 0.6000000238418579, 0, 0, 0}, {0, 0, 0, 0.61, 1, 0, 0},
                       {0, 0, 0x0008, 0.0, 1, 0, 0}, {8, 0, 0x0008, 0.0, 0, 1, 0}, {7, 0, 0x0008, 0.0, 0, 0, 1},
                       {0, 0x0020, 0x0008, 0.0, 0, 0, 0}}) {
    f.clear_calls();
    mode = c.mode;
    // Clearing the window pointer lets each case create the window afresh; left set by an earlier
    // case, it would suppress the creation counted below.
    f.set_u32(0x804D6B58, 0);
    f.cpu().regs.gpr[3] = 2;
    f.cpu().regs.gpr[4] = c.held;
    f.cpu().regs.gpr[5] = c.pressed;
    f.cpu().regs.fpr[1] = {c.cx, c.cx};
    f.cpu().regs.fpr[2] = {0.0, 0.0};
    f.call(kCheck);
    EXPECT_EQ(f.calls_to(kEnterFree).size(), c.enter_free) << c.mode << " " << c.cx;
    EXPECT_EQ(f.calls_to(kFollow).size(), c.follow) << c.mode;
    if (c.follow) {
      EXPECT_EQ(f.calls_to(kFollow)[0].arg(3), 2u);
    }
    EXPECT_EQ(f.calls_to(kBack).size(), c.back) << c.mode;
    // The last case is why c.pressed counts here: no mode changes, yet the window is created. Only
    // the first case, with no button and exactly 0.6f, creates none.
    const bool made = c.enter_free || c.follow || c.back || c.pressed;
    EXPECT_EQ(f.calls_to(kCreate).size(), made ? 1u : 0u) << c.mode << " " << c.cx;
    EXPECT_EQ(f.calls_to(kInfo).size(), 1u);
  }
  const auto create = f.calls_to(kCreate).at(0);
  EXPECT_EQ((std::vector<u32>{create.arg(3), create.arg(4), create.arg(5), create.arg(6), create.arg(7),
                              create.arg(8)}),
            (std::vector<u32>{12, 420, 360, 32, 3, 0x804A03C0}));
  // The window switch needs the free camera and stage view 3 or 4.
  pressed = 0;
  mode = 8;
  // One press flips the switch to 1 at view 3 and back to 0 at view 4. At view 2 it has to stay 0,
  // where a flip would give 1. Calls are not cleared in this loop, so the offsets below add up
  // four runs: the last mode case and these three.
  for (const auto& [view, shown] : {std::pair{3u, 1u}, {4u, 0u}, {2u, 0u}}) {
    f.set_u32(kDb, view);
    f.cpu().regs.gpr[5] = 0x0200;
    f.call(kCheck);
    EXPECT_EQ(rt::read8(f.cpu(), 0x804D6B5D), shown) << view;
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x80227484u, 0x80030154u), (std::vector<u32>{16, 16, 16, 16, 16}));
  EXPECT_EQ(testing::return_offsets(f, 0x80227484u, 0x80030178u),
            (std::vector<u32>{12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12}));
  EXPECT_EQ(testing::return_offsets(f, 0x80227484u, 0x80030A50u), (std::vector<u32>{68, 68, 68}));
  EXPECT_EQ(testing::return_offsets(f, 0x80227484u, 0x80301FB4u), (std::vector<u32>{20}));
  EXPECT_EQ(testing::return_offsets(f, 0x80227484u, 0x80302810u), (std::vector<u32>{28}));
  // One creation over the four runs: the pointer stored by the first stays set, so the later ones
  // reuse the window.
  EXPECT_EQ(testing::return_offsets(f, 0x80227484u, 0x80302834u), (std::vector<u32>{24}));
  EXPECT_EQ(testing::return_offsets(f, 0x80227484u, 0x80302AB0u), (std::vector<u32>{32}));
  EXPECT_EQ(testing::return_offsets(f, 0x80227484u, 0x80302AE0u), (std::vector<u32>{48}));
  EXPECT_EQ(testing::return_offsets(f, 0x80227484u, 0x80302B00u), (std::vector<u32>{52}));
  EXPECT_EQ(testing::return_offsets(f, 0x80227484u, 0x80302B10u), (std::vector<u32>{44}));
  EXPECT_EQ(testing::return_offsets(f, 0x80227484u, 0x80302B64u), (std::vector<u32>{40}));
  EXPECT_EQ(testing::return_offsets(f, 0x80227484u, 0x80302B90u), (std::vector<u32>{36}));
}

TEST_F(DebugCamera, FreeStickHasADeadZoneAndRefreshesTheTimer) {
  constexpr u32 pad = 0x804C1FAC + 68 * 1;
  struct Case {
    f32 x, y;
    u32 buttons, target;
    f64 fx, fy;
  };
  // Each axis is cut off by itself and by magnitude: 0.19 and -0.19 become 0, while 0.2f just
  // passes. No button orbits, 2 pans with both axes negated, and 1 zooms with y alone, so the zoom
  // case's fy is a filler that is not compared.
  for (const Case c : {Case{0.19f, 0.2f, 0, kFreeOrbit, 0.0, f64(0.2f)}, {0.5f, -0.19f, 0, kFreeOrbit, f64(0.5f), 0.0},
                       {0.5f, 0.25f, 2, kFreePan, -f64(0.5f), -f64(0.25f)}, {0.5f, 0.25f, 1, kFreeZoom, f64(0.25f), 0}}) {
    f.clear_calls();
    f.set_f32(pad + 0x28, c.x);
    f.set_f32(pad + 0x2C, c.y);
    f.set_u32(pad, c.buttons);
    f.set_u8(0x804D6B5C, 0);
    f.cpu().regs.gpr[3] = 0x80630000;
    // The port number is 1 with other bits set above its low byte; pad 1 is reached only if the
    // rest of the register is ignored.
    f.cpu().regs.gpr[4] = 0xFFFFFF01;
    f.call(kFreeStick);
    const auto call = f.calls_to(c.target).at(0);
    EXPECT_EQ(call.arg(3), 0x80630000u);
    EXPECT_EQ(call.farg(1), c.fx) << c.x;
    if (c.target != kFreeZoom) {
      EXPECT_EQ(call.farg(2), c.fy) << c.y;
    }
    EXPECT_EQ(rt::read8(f.cpu(), 0x804D6B5C), 60);
  }
}

TEST_F(DebugCamera, WindowPrintsTruncatedPlacement) {
  plant_calls(f, kInfo, {kCameraGObj, 0x80302AE0, 0x80302B00, kEyePos, kInterest, kFov, kAtan2, 0x80302BB0,
                         0x80302A3C, kPrintf, 0x80302AD0, 0x80302AF0});
  f.set_u32(0x804D6B58, 0x80650000);
  f.set_u8(0x804D6B5D, 1);
  f.set_u8(0x804D6B5C, 60);
  f.set_u32(0x80630000 + 0x28, 0x80670000);
  // The position goes back through the pointer in r4 as three singles. The values probe the
  // printed range: 123456 comes out as -1, -99999 still prints as itself, and 12.9 is cut to 12.
  f.stub(kEyePos, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], 0x47F12000);      // 123456.0
    rt::write32(cpu, cpu.regs.gpr[4] + 4, 0xC7C34F80);  // -99999.0
    rt::write32(cpu, cpu.regs.gpr[4] + 8, 0x414E6666);  // 12.9
  });
  // Printing -12.9 as -12 and not -13 tells truncation toward zero from rounding down.
  f.stub(kInterest, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], 0xC14E6666);  // -12.9
    rt::write32(cpu, cpu.regs.gpr[4] + 4, 0);
    rt::write32(cpu, cpu.regs.gpr[4] + 8, 0);
  });
  f.stub(kFov, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {30.5, 30.5}; });
  // -0.5 radians are about -28.65 degrees, printed as -28.
  f.stub(kAtan2, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {-0.5, -0.5}; });
  f.call(kInfo);
  const auto lines = f.calls_to(kPrintf);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ((std::vector<u32>{lines[0].arg(4), lines[0].arg(5), lines[0].arg(6), lines[0].arg(7)}),
            (std::vector<u32>{0x803EAD10, 0xFFFFFFFF, u32(-99999), 12}));
  EXPECT_EQ(lines[1].arg(5), u32(-12));
  EXPECT_EQ((std::vector<u32>{lines[2].arg(4), lines[2].arg(5), lines[2].arg(6)}),
            (std::vector<u32>{0x803EAD30, 30, u32(-28)}));
  EXPECT_EQ(rt::read8(f.cpu(), 0x804D6B5C), 59);
  const auto atan = f.calls_to(kAtan2).at(0);
  // The vertical difference is interest minus eye: 0 - (-99999) = 99999.
  EXPECT_EQ(atan.farg(1), f64(99999.0f));
}

}  // namespace
}  // namespace korv::game::debug_camera_smoke
