// The trophy presentation stage on the port fixture: its set-up (model B's
// child posed from the featured trophy's parameters, tied to model A) and
// the camera proc that hands over to the ending display.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_trophy_presentation_smoke_test {
namespace gm_trophy_presentation_smoke {
namespace {

// Checks the ordinary path of the stage with small numbers that can be worked out by hand: one
// complete set-up, then the camera proc with frames before, at and past the end. The constructor
// plants the call sites and simple stubs, and both tests inspect the recorded calls. The set-up
// leaves the two model objects in kModelA and kModelB, the words the camera proc frees them from;
// the second test plants those words itself, so it doesn't depend on the first.
constexpr u32 kModelProcA = 0x801A7A44, kModelProcB = 0x801A7A68, kCameraProc = 0x801A7A8C;
constexpr u32 kSetUp = 0x801A7B00;
constexpr u32 kC1C0 = 0x8000C1C0, kC290 = 0x8000C290, kLights = 0x80011AC4, kCameraLoad = 0x80013B14;
constexpr u32 kSetDirty = 0x800C6AFC, kAnimSet = 0x8016895C, kEnterData = 0x801A4B90, kTrophyId = 0x801A659C;
constexpr u32 kEndingDisplay = 0x801A9630, kFeatured = 0x801BEFB0, kFreeList = 0x8022F0F0, kParam = 0x803060BC;
constexpr u32 kCObjAdd = 0x803678CC, kCObjAnim = 0x80367AB8, kCObjReq = 0x80367B08, kJReq = 0x8036F8BC;
constexpr u32 kJAnim = 0x80370928, kJLoad = 0x80370E44, kAssert = 0x80388220, kProc = 0x8038FD54;
constexpr u32 kCreate = 0x803901F0, kFree = 0x80390228, kLink = 0x8039069C, kLinkMax = 0x8039075C;
constexpr u32 kAttach = 0x80390A70;
constexpr u32 kModelA = 0x804D67B0, kModelB = 0x804D67B4;

// Turns the stored bits back into a single, so that expectations can be plain numbers.
f32 f32_of(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

struct TrophyPresentation : ::testing::Test {
  testing::PortFixture f;
  // Steps by 0x100 per kCreate, which puts the third and fourth objects, models A and B, at
  // 0x80700200 and 0x80700300.
  u32 next_gobj = 0x80700000;
  // Steps by 0x1000 per load, enough for seven levels of 0x100. Model A's root is 0x80780000 and
  // model B's 0x80781000.
  u32 next_joint = 0x80780000;

  TrophyPresentation() {
    f.register_unit("vantor/gm/gm_1A7A");
    plant_calls(f, kSetUp,
                {kCreate, kLights, kAttach, kLink, kCreate, kCameraLoad, kAttach, kLinkMax, kCObjAdd, kCObjReq,
                 kCObjAnim, kProc, kCreate, kJLoad, kAttach, kLink, kAnimSet, kJReq, kJAnim, kProc, kEnterData,
                 kCreate, kJLoad, kAttach, kLink, kFeatured, kTrophyId, kParam, kAssert, kSetDirty, kParam,
                 kAssert, kSetDirty, kParam, kAssert, kSetDirty, kParam, kAssert, kAssert, kSetDirty, kParam,
                 kParam, kAssert, kSetDirty, kAssert, kSetDirty, kAssert, kSetDirty, kProc, kC1C0, kC290});
    plant_calls(f, kCameraProc, {kCObjAnim, kFree, kFree, kFreeList, kEndingDisplay, kFree});
    plant_calls(f, kModelProcA, {kJAnim});
    plant_calls(f, kModelProcB, {kJAnim});
    f.stub(kCreate, [this](rt::Cpu& c) {
      c.regs.gpr[3] = next_gobj;
      next_gobj += 0x100;
    });
    // Each joint loaded heads a chain of six first children, each with a sibling.
    f.stub(kJLoad, [this](rt::Cpu& c) {
      // The description in r3 is ignored, so load order alone decides which model gets which
      // chain.
      const u32 j = next_joint;
      for (u32 level = 0; level < 7; ++level) {
        const u32 at = j + 0x100 * level;
        rt::write32(c, at + 0x10, level < 6 ? at + 0x100 : 0);
        rt::write32(c, at + 0x08, at + 0x80);
        // Level 1 is the root's first child, the joint the set-up poses in model B, so the flag
        // must sit there to affect the marking.
        rt::write32(c, at + 0x14, level == 1 ? 0x02000000 : 0);
      }
      next_joint += 0x1000;
      c.regs.gpr[3] = j;
    });
    f.stub(kAttach, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
    // Adding 0x40 turns the featured index 5 into 0x45, so the parameter calls show that the index
    // went through this function first.
    f.stub(kTrophyId, [](rt::Cpu& c) { c.regs.gpr[3] = 0x40 + c.regs.gpr[3]; });
    f.stub(kFeatured, [](rt::Cpu& c) { c.regs.gpr[3] = 5; });
    f.stub(kParam, [](rt::Cpu& c) {
      // Parameter k answers k + 1, which makes them distinct: P3 is 4, P4 is 5 and P5 is 6.
      const f64 v = f64(c.regs.gpr[4] + 1);
      c.regs.fpr[1] = {v, v};
    });
    for (u32 a : {kC1C0, kC290, kLights, kCameraLoad, kSetDirty, kAnimSet, kEnterData, kEndingDisplay, kFreeList,
                  kCObjAdd, kCObjAnim, kCObjReq, kJReq, kJAnim, kAssert, kProc, kFree, kLink, kLinkMax})
      f.stub(a);
    f.set_u32(0x804D67A8, 0x80620000);
    for (u32 i = 0; i < 0x10; i += 4) f.set_u32(0x80620000 + i, 0x80630000 + 0x100 * i);
    // Words lead back into this same area, for instance 0x80630404 holds 0x80630400, so a chain of
    // reads stays on planted memory however long it is.
    for (u32 i = 0; i < 0x2000; i += 4) f.set_u32(0x80630000 + i, 0x80630000 + (i & 0xF00));
    // Model A's description and the root of model B's chain can share an address because the joint
    // stub doesn't look at its argument.
    for (u32 root : {0x804D67ACu, 0x804D6798u}) f.set_u32(root, 0x80640000);
    f.set_u32(0x80640000, 0x80640010);
    f.set_u32(0x80640010, 0x80640020);
    f.set_f32(0x804DAA18, 3.0f);   // start frame
    f.set_f32(0x804DAA1C, 0.5f);   // rotation factor
    f.set_f32(0x804DAA20, 12.0f);  // scale numerator
  }
  rt::Cpu& cpu() { return f.cpu(); }
};

TEST_F(TrophyPresentation, SetUpPosesModelBAndTiesItToModelA) {
  const u32 sp = cpu().regs.gpr[1];
  // Two of the saved registers get patterns here, to show after the call that the set-up restored
  // them along with r1.
  cpu().regs.gpr[28] = 0x28282828;
  cpu().regs.gpr[31] = 0x31313131;
  f.call(kSetUp);
  EXPECT_EQ(cpu().regs.gpr[1], sp);
  EXPECT_EQ(cpu().regs.gpr[28], 0x28282828u);
  EXPECT_EQ(cpu().regs.gpr[31], 0x31313131u);

  const u32 a = rt::read32(cpu(), kModelA), b = rt::read32(cpu(), kModelB);
  EXPECT_EQ(a, 0x80700200u);
  EXPECT_EQ(b, 0x80700300u);
  EXPECT_EQ(rt::read32(cpu(), 0x80700124), 0x801u);  // camera mask, low word
  EXPECT_EQ(rt::read32(cpu(), 0x80700120), 0u);
  EXPECT_EQ(f.calls_to(kCObjReq)[0].farg(1), 3.0);
  EXPECT_EQ(f.calls_to(kTrophyId)[0].arg(3), 5u);
  std::vector<u32> order;
  for (const auto& c : f.calls_to(kParam)) {
    EXPECT_EQ(c.arg(3), 0x45u);
    order.push_back(c.arg(4));
  }
  EXPECT_EQ(order, (std::vector<u32>{0, 1, 2, 5, 3, 4}));

  // Model B's first child: translation negated, turn -(0.5 x P5), scale P4 x (12 / P3).
  const u32 n = rt::read32(cpu(), b + 0x28) + 0x100;
  EXPECT_EQ(f32_of(cpu(), n + 0x38), -1.0f);
  EXPECT_EQ(f32_of(cpu(), n + 0x3C), -2.0f);
  EXPECT_EQ(f32_of(cpu(), n + 0x40), -3.0f);
  // P5 is 6, so the turn is -(0.5 x 6).
  EXPECT_EQ(f32_of(cpu(), n + 0x20), -3.0f);
  // 5 x (12 / 4) is 15, and the three axes take the same value.
  for (u32 field : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(f32_of(cpu(), n + field), 15.0f);
  // That child keeps its matrix (flag 0x02000000): no marking at all.
  EXPECT_TRUE(f.calls_to(kSetDirty).empty());
  EXPECT_TRUE(f.calls_to(kAssert).empty());

  // Five first children below model A's root, then the sibling.
  const u32 anchor = rt::read32(cpu(), a + 0x28) + 0x500 + 0x80;
  const auto ties = f.calls_to(kC1C0);
  ASSERT_EQ(ties.size(), 1u);
  // The tie is between joints, not objects: model B's root joint is read from its object's +0x28.
  EXPECT_EQ(ties[0].arg(3), rt::read32(cpu(), b + 0x28));
  EXPECT_EQ(ties[0].arg(4), anchor);
  EXPECT_EQ(f.calls_to(kC290)[0].arg(4), anchor);
}

// Frame 21 against end 20 shows that passing the end isn't enough; the two must be equal, so a
// frame count that stepped over the end would not hand over. A NaN equals nothing, not even
// itself.
TEST_F(TrophyPresentation, CameraProcHandsOverOnlyAtTheExactEndFrame) {
  const u32 gobj = 0x80680000, camera = 0x80680100, aobj = 0x80680200;
  f.set_u32(gobj + 0x28, camera);
  f.set_u32(camera + 0x84, aobj);
  // These addresses have no object behind them; kFree is a stub, so they serve just to tell the
  // frees apart.
  f.set_u32(kModelA, 0x806900A0);
  f.set_u32(kModelB, 0x806900B0);
  struct Case {
    f32 frame, end;
    bool ends;
  } cases[] = {{10.0f, 20.0f, false}, {20.0f, 20.0f, true}, {NAN, NAN, false}, {21.0f, 20.0f, false}};
  for (const Case& c : cases) {
    f.set_f32(aobj + 4, c.frame);
    f.set_f32(aobj + 0xC, c.end);
    // Without this, calls from the previous case would be counted again.
    f.clear_calls();
    cpu().regs.gpr[3] = gobj;
    f.call(kCameraProc);
    EXPECT_EQ(f.calls_to(kCObjAnim).size(), 1u);
    const auto frees = f.calls_to(kFree);
    ASSERT_EQ(frees.size(), c.ends ? 3u : 0u) << c.frame;
    // The checks below index into the recorded frees, which are empty unless the frames were
    // equal.
    if (!c.ends) continue;
    EXPECT_EQ(frees[0].arg(3), 0x806900A0u);
    EXPECT_EQ(frees[1].arg(3), 0x806900B0u);
    // The proc's own object is freed last, once the ending display has been built.
    EXPECT_EQ(frees[2].arg(3), gobj);
    EXPECT_EQ(f.calls_to(kFreeList)[0].arg(3), 3u);
    // Models A and B go before the ending display is built, the camera after.
    std::vector<u32> targets;
    for (const auto& call : f.calls()) targets.push_back(call.target);
    EXPECT_EQ(targets, (std::vector<u32>{kCObjAnim, kFree, kFree, kFreeList, kEndingDisplay, kFree}));
    // Each free returns after its own site.
    EXPECT_EQ(testing::return_offsets(f, kCameraProc, kFree), (std::vector<u32>{8, 12, 24}));
  }
}

}  // namespace
}  // namespace gm_trophy_presentation_smoke
}  // namespace korv::game::gm_trophy_presentation_smoke_test
