// The fighter lights on the port fixture: the shared light object, each
// fighter's own light, its aim and colour from the lighting slot, the
// per-material switch and the restore after drawing.
#include <gtest/gtest.h>

#include <bit>
#include <numbers>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "game/tests/ft_skeleton_guest_code.h"
#include "ppc/fp_single.h"
#include "rt/access.h"

namespace korv::game::ft_skeleton_lights_test {
namespace {

// Runs the ported light functions on a fixture whose callees are stubs, then compares the calls
// they made, in order and with arguments, and the guest memory they left. LightRig lays out a
// fighter, its light slot and the two global light lists, plants the call sites and records what
// the sine, cosine, position and colour callees receive. A test sets flag bytes, runs a function
// through call() and reads the log through trace(). Log and records grow as long as a rig lives,
// so tests over several cases build a new rig or count from an earlier size.
constexpr u32 kProc = 0x8009F480, kShared = 0x8009F4A4, kRender = 0x8009F54C, kOwn = 0x8009F578;
constexpr u32 kSetUp = 0x8009F5AC, kSwitch = 0x8009F75C, kRestore = 0x8009F7F8;

constexpr u32 kSlotOf = 0x800C0658;  // ftCo_800C0658
constexpr u32 kSin = 0x803263D4, kCos = 0x80326240;
constexpr u32 kPosition = 0x80366CE8, kColor = 0x80366CA4, kSetFlags = 0x803653B4, kClearFlags = 0x803653CC;
constexpr u32 kStageSet = 0x803668EC, kSetCurrent = 0x803667A8, kAddCurrent = 0x803663B4, kSetupInit = 0x80365F28;
constexpr u32 kCamera = 0x8036A288, kAssert = 0x80388220;
constexpr u32 kCreate = 0x803901F0, kStageLights = 0x801C49B4, kBuild = 0x80011AC4, kPick = 0x8000CDC0;
constexpr u32 kAdjust = 0x801C2374, kAttach = 0x80390A70, kLink = 0x8039069C, kReqAnim = 0x803656F8;
constexpr u32 kProcSetup = 0x8038FD54, kAnimAll = 0x80365678;

constexpr u32 kFighter = 0x80500000;
constexpr u32 kGObj = 0x80510000;
constexpr u32 kRoot = 0x80511000;
// The kSlotOf stub answers with this address, so what a test writes at kSlot is what the port
// finds after its look-up.
constexpr u32 kSlot = kFighter + 0x488;
constexpr u32 kLight = 0x80512000;
constexpr u32 kLobj0 = 0x80513000, kLobj1 = 0x80514000, kCam = 0x80515000;

// The camera query takes no argument.
const std::string kCameraCall = "8036A288()";

// Several stubs capture this, so a rig must stay where it was built: a copy's stubs would still
// write into the first object's vectors.
struct LightRig {
  LightRig() {
    f.register_unit("vantor/ft/kinds/ftCommon/ftCo_09F4");
    f.set_u32(kFighter + 0x0, kGObj);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kFighter + 0x588, kLight);
    f.set_u32(0x804D6568, kLobj0);
    f.set_u32(0x804D656C, kLobj1);
    f.stub(kSlotOf, [](rt::Cpu& c) { c.regs.gpr[3] = kSlot; });
    f.stub(kCamera, [](rt::Cpu& c) { c.regs.gpr[3] = kCam; });
    // The answers depend on how many calls came before, not on the angle: -0.375 for the first
    // call and 0.5 for later ones. Unrelated values for sine and cosine let the position test tell
    // which result went into which coordinate.
    f.stub(kSin, [this](rt::Cpu& c) {
      sin_args.push_back(c.regs.fpr[1].ps0);
      const f64 v = sin_args.size() == 1 ? -0.375 : 0.5;
      c.regs.fpr[1] = {v, v};
    });
    f.stub(kCos, [this](rt::Cpu& c) {
      cos_args.push_back(c.regs.fpr[1].ps0);
      const f64 v = cos_args.size() == 1 ? 0.75 : -0.25;
      c.regs.fpr[1] = {v, v};
    });
    // The three words behind r4 are copied while the call is being made, as raw bits, so the
    // comparison with the expected floats is exact.
    f.stub(kPosition, [this](rt::Cpu& c) {
      for (u32 k = 0; k < 3; ++k) position.push_back(rt::read32(c, c.regs.gpr[4] + 4 * k));
    });
    f.stub(kColor, [this](rt::Cpu& c) { colour = rt::read32(c, c.regs.gpr[4]); });
    for (u32 a : {kSetFlags, kClearFlags, kStageSet, kSetCurrent, kAddCurrent, kSetupInit, kAssert, kStageLights,
                  kAdjust, kAttach, kLink, kReqAnim, kProcSetup, kAnimAll})
      f.stub(a);
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80516000; });
    // One builder serves two callers. The argument 0x804D3B50, which kOwn passes, yields a light
    // at 0x80517000, and other arguments yield kLobj0, so the stored pointers show which call they
    // came from.
    f.stub(kBuild, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x804D3B50 ? 0x80517000 : kLobj0; });
    f.stub(kPick, [](rt::Cpu& c) { c.regs.gpr[3] = kLobj1; });
    using skeleton_test::plant_calls;
    // Each list must keep the order of the call sites in its function, repeats included, because
    // the position in the list fixes the return address: position n returns to function + 4 * n +
    // 4.
    plant_calls(f, kProc, {kAnimAll});
    plant_calls(f, kShared, {kCreate, kStageLights, kBuild, kPick, kAdjust, kAttach, kLink, kReqAnim, kProcSetup});
    plant_calls(f, kRender, {kStageSet, kCamera, kSetupInit});
    plant_calls(f, kOwn, {kBuild});
    plant_calls(f, kSetUp,
                {kSlotOf, kAssert, kSin, kCos, kSin, kCos, kPosition, kColor, kSetFlags, kClearFlags, kStageSet,
                 kSetCurrent, kAddCurrent, kCamera, kSetupInit});
    plant_calls(f, kSwitch,
                {kSlotOf, kSetFlags, kStageSet, kClearFlags, kSetCurrent, kAddCurrent, kCamera, kSetupInit});
    plant_calls(f, kRestore, {kSlotOf, kStageSet, kCamera, kSetupInit});
    // These two colours share no byte, so the expected colour shows where each channel was read:
    // the first three from here, or all four from the slot.
    f.set_bytes(0x803C57A0, {0x11, 0x22, 0x33, 0x44});
    f.set_bytes(kSlot + 0x50, {0xA1, 0xB2, 0xC3, 0xD4});
  }
  // The calls with every argument their callee takes, the aiming and
  // colouring ones left out.
  std::vector<std::string> trace() const {
    std::vector<std::string> out;
    for (const auto& c : f.calls()) {
      // These callees are checked through the recorded vectors instead, since what matters is in
      // fpr1 or behind the pointer in r4, which a line with the call's arguments would not show.
      if (c.target == kSin || c.target == kCos || c.target == kPosition || c.target == kColor) continue;
      out.push_back(testing::call_text(c));
    }
    return out;
  }
  void call(u32 fn, u32 r3, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.call(fn);
  }
  std::vector<f64> sin_args, cos_args;
  std::vector<u32> position;
  u32 colour = 0;
  testing::PortFixture f;
};

class FtLights : public ::testing::Test, public LightRig {};

// Builds the expected line for a callee with a single argument. The text must match
// testing::call_text exactly, including eight upper-case hex digits.
std::string call_text(u32 target, u32 r3) { return fmt::format("{:08X}({:08X})", target, r3); }
// The own light's flag 16 set or cleared.
std::string light_flag_call(u32 target) { return fmt::format("{:08X}({:08X}, 00000010)", target, kLight); }

TEST_F(FtLights, SetUpAimsAndColoursTheLightAfterAColourStep) {
  struct Case {
    u8 slot_flags;
    u32 colour;
    u32 flag_call, light_set;
  };
  // Both slots have bit 0x40. With bit 0x20 as well, the colour takes red, green and blue from
  // 0x803C57A0 and alpha from the slot, giving 112233D4, and the stage list is used. Without it
  // the slot's own A1B2C3D4 is used, with kLobj1.
  for (const Case c :
       {Case{0x60, 0x112233D4, kSetFlags, kStageSet}, Case{0x40, 0xA1B2C3D4, kClearFlags, kSetCurrent}}) {
    // A new rig is needed for each case, as the sine and cosine stubs would otherwise count on
    // from the last one and give their later answers to the first angle.
    LightRig x;
    x.f.set_u8(kSlot + 0x7C, c.slot_flags);
    // Bit 0x10 asks for the aim and colour step. The step uses the request up: 0x91 must become
    // 0x81, with the other bits kept.
    x.f.set_u8(kFighter + 0x2221, 0x91);
    x.f.set_f32(kSlot + 0x78, 30.0f);  // vertical
    x.f.set_f32(kSlot + 0x74, 90.0f);  // horizontal
    x.f.set_f32(kRoot + 0x20, 0.5f);   // root Y rotation
    x.call(kSetUp, kFighter);
    // This is pi / 180 as a single. The following lines round to f32 after each product, as the
    // exact comparisons need. For 30 degrees a is about 0.5236; for 90 degrees and a root rotation
    // of 0.5, h is about 0.7854 and b about 0.5.
    const f32 deg = std::bit_cast<f32>(0x3C8EFA35u);
    const f32 a = f32(f64(deg) * 30.0);
    const f32 h = f32(f64(f32(f64(deg) * 90.0)) * 0.5);
    const f32 b = f32(f64(h) / (std::numbers::pi / 2.0));
    ASSERT_EQ(x.sin_args.size(), 2u);
    ASSERT_EQ(x.cos_args.size(), 2u);
    EXPECT_EQ(x.sin_args[0], -f64(a));
    EXPECT_EQ(x.cos_args[0], -f64(a));
    EXPECT_EQ(x.sin_args[1], f64(b));
    EXPECT_EQ(x.cos_args[1], f64(b));
    // y = -sin(-a) = 0.375, z0 = cos(-a) = 0.75, x = z0 sin(b), z = z0 cos(b).
    EXPECT_EQ(x.position,
              (std::vector<u32>{std::bit_cast<u32>(0.375f), std::bit_cast<u32>(0.375f), std::bit_cast<u32>(-0.1875f)}));
    EXPECT_EQ(x.f.calls_to(kPosition)[0].arg(3), kLight);
    EXPECT_EQ(x.colour, c.colour);
    EXPECT_EQ(x.f.calls_to(kColor)[0].arg(3), kLight);
    EXPECT_EQ(rt::read8(x.f.cpu(), kFighter + 0x2221), 0x81);
    EXPECT_EQ(x.trace(),
              (std::vector<std::string>{call_text(kSlotOf, kFighter), light_flag_call(c.flag_call),
                                        call_text(c.light_set, c.light_set == kStageSet ? kLobj0 : kLobj1),
                                        call_text(kAddCurrent, kLight), kCameraCall, call_text(kSetupInit, kCam)}));
    EXPECT_EQ(x.f.calls_to(c.flag_call)[0].arg(4), 16u);
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(x.f, 0x8009F5ACu, 0x80326240u), (std::vector<u32>{16, 24}));
    // Sine is planted at positions 2 and 4 of kSetUp, hence 4 * 2 + 4 = 12 and 4 * 4 + 4 = 20.
    EXPECT_EQ(testing::return_offsets(x.f, 0x8009F5ACu, 0x803263D4u), (std::vector<u32>{12, 20}));
  }
}

TEST_F(FtLights, SetUpWithoutAColourStepOnlyMakesTheSetCurrent) {
  // Bit 0x40 alone selects kLobj1, and 0x81 lacks the request bit 0x10, so neither the angles nor
  // the light's flag are touched.
  f.set_u8(kSlot + 0x7C, 0x40);
  f.set_u8(kFighter + 0x2221, 0x81);
  call(kSetUp, kFighter);
  EXPECT_TRUE(sin_args.empty());
  EXPECT_EQ(trace(),
            (std::vector<std::string>{call_text(kSlotOf, kFighter), call_text(kSetCurrent, kLobj1),
                                      call_text(kAddCurrent, kLight), kCameraCall, call_text(kSetupInit, kCam)}));
}

TEST_F(FtLights, ASlotWithoutLightChangesNothing) {
  // 0xBF has every bit but 0x40, so no other bit of the byte can stand in for it.
  f.set_u8(kSlot + 0x7C, 0xBF);
  f.set_u8(kFighter + 0x2221, 0x10);
  for (const auto& [fn, r4] : {std::pair{kSetUp, 0u}, std::pair{kSwitch, 1u}, std::pair{kRestore, 0u}}) {
    // The three functions share one log, so each is measured from the size before it: the slot
    // look-up must be its one call. The request bit 0x10 must also survive.
    const std::size_t before = f.calls().size();
    call(fn, kFighter, r4);
    EXPECT_EQ(f.calls().size(), before + 1) << std::hex << fn;
    EXPECT_EQ(f.calls().back().target, kSlotOf);
  }
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2221), 0x10);
}

TEST_F(FtLights, MaterialSwitchNeedsBothBitsAndItsFlagChoosesTheSet) {
  struct Case {
    u8 slot_flags;
    u32 flag;
    std::vector<std::string> calls;
  };
  // Either bit alone ends after the slot look-up. With 0x60 the argument decides: 1 sets the
  // light's flag and takes kLobj0, 0 clears it and takes kLobj1.
  const Case cases[] = {
      {0x40, 1, {call_text(kSlotOf, kFighter)}},
      {0x20, 1, {call_text(kSlotOf, kFighter)}},
      {0x60,
       1,
       {call_text(kSlotOf, kFighter), light_flag_call(kSetFlags), call_text(kStageSet, kLobj0),
        call_text(kAddCurrent, kLight), kCameraCall, call_text(kSetupInit, kCam)}},
      {0x60,
       0,
       {call_text(kSlotOf, kFighter), light_flag_call(kClearFlags), call_text(kSetCurrent, kLobj1),
        call_text(kAddCurrent, kLight), kCameraCall, call_text(kSetupInit, kCam)}},
  };
  for (const Case& c : cases) {
    LightRig x;
    x.f.set_u8(kSlot + 0x7C, c.slot_flags);
    x.call(kSwitch, kFighter, c.flag);
    EXPECT_EQ(x.trace(), c.calls) << int(c.slot_flags) << " " << c.flag;
  }
}

TEST_F(FtLights, RestoreMakesTheStageListCurrent) {
  f.set_u8(kSlot + 0x7C, 0x40);
  call(kRestore, kFighter);
  EXPECT_EQ(trace(), (std::vector<std::string>{call_text(kSlotOf, kFighter), call_text(kStageSet, kLobj0), kCameraCall,
                                               call_text(kSetupInit, kCam)}));
}

TEST_F(FtLights, SharedLightObjectAndOwnLight) {
  call(kShared, 0);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6568), kLobj0);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D656C), kLobj1);
  const auto create = f.calls_to(kCreate).at(0);
  EXPECT_EQ(create.arg(3), 12u);
  EXPECT_EQ(create.arg(4), 3u);
  EXPECT_EQ(create.arg(5), 0u);
  const auto link = f.calls_to(kLink).at(0);
  EXPECT_EQ(link.arg(3), 0x80516000u);
  EXPECT_EQ(link.arg(4), kRender);
  EXPECT_EQ(link.arg(5), 4u);
  EXPECT_EQ(link.arg(6), 0u);
  const auto proc = f.calls_to(kProcSetup).at(0);
  EXPECT_EQ(proc.arg(4), kProc);
  EXPECT_EQ(proc.arg(5), 1u);
  EXPECT_EQ(f.calls_to(kReqAnim).at(0).arg(3), kLobj0);
  EXPECT_EQ(f.calls_to(kReqAnim).at(0).farg(1), 0.0);
  EXPECT_EQ(f.calls_to(kAdjust).at(0).arg(3), kLobj0);
  EXPECT_EQ(f.calls_to(kPick).at(0).arg(3), kLobj0);
  // The second run shows that the attach call passes on this byte as it is at that moment. back()
  // then picks the later of the two logged calls.
  f.set_u8(0x804D784A, 0x0B);
  call(kShared, 0);
  const auto attach = f.calls_to(kAttach).back();
  EXPECT_EQ(attach.arg(4), 0x0Bu);
  EXPECT_EQ(attach.arg(5), kLobj0);
  call(kOwn, kFighter);
  EXPECT_EQ(f.calls_to(kBuild).back().arg(3), 0x804D3B50u);
  EXPECT_EQ(rt::read32(f.cpu(), kFighter + 0x588), 0x80517000u);
  // The callbacks of the shared object.
  f.set_u32(0x80516000 + 0x28, kLobj0);
  // The object's pointer at 0x28 was just set to kLobj0, and the callback must hand that pointer
  // on, not the object it was given.
  call(kProc, 0x80516000);
  EXPECT_EQ(f.calls_to(kAnimAll).at(0).arg(3), kLobj0);
  // The log still holds the calls of the earlier functions, so the render callback's part is cut
  // out from here on.
  const std::size_t before = f.calls().size();
  call(kRender, 0x80516000, 2);
  std::vector<std::string> render;
  for (std::size_t n = before; n < f.calls().size(); ++n)
    render.push_back(f.calls()[n].target == kCamera ? kCameraCall
                                                    : call_text(f.calls()[n].target, f.calls()[n].arg(3)));
  EXPECT_EQ(render, (std::vector<std::string>{call_text(kStageSet, kLobj0), kCameraCall, call_text(kSetupInit, kCam)}));
}

}  // namespace
}  // namespace korv::game::ft_skeleton_lights_test
