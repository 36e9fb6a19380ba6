// The per-frame fighter shadow render pass on the port fixture: the light
// choice, the default camera vectors of a degenerate light, the hide bits it
// rewrites, the casters, and one fighter's render sequence with and without
// the background quad.
#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub16_fixture.h"
#include "sub8_call_sites.h"

namespace korv::game::sub16_tests {
namespace {

using testing::kStackTop;
using testing::PortFixture;

// The first is the background quad's routine, stubbed here so that its call can be seen; the
// second is the pass under test. The pass takes one argument in r3, and nonzero asks for the quad.
constexpr u32 lbShadow_8000F214 = 0x8000F214, lbShadow_8000F38C = 0x8000F38C;

namespace callee {
constexpr u32 ftLib_IsFighter = 0x80086960, ftLib_GetShadow = 0x800872B0, ftLib_CastsShadow = 0x800872BC;
constexpr u32 TUL_LObjGetPosition = 0x80366D70, TUL_LObjGetInterest = 0x80366E38, lbVector_Sub = 0x8000D4C4;
constexpr u32 lbVector_Diff = 0x8000D4F8, lbVector_Normalize = 0x8000D2EC, lbVector_CrossprodNormalized = 0x8000D530;
constexpr u32 ftDrawCommon_80081200 = 0x80081200, TUL_ShadowDeleteObject = 0x8037FB08;
constexpr u32 TUL_ShadowAddObject = 0x8037FA5C, TUL_ShadowSetActive = 0x8037F9A4, Ground_801C0508 = 0x801C0508;
constexpr u32 PSVECAdd = 0x80342D54, TUL_CObjSetEyePosition = 0x803687F0, TUL_CObjSetInterest = 0x80368718;
constexpr u32 TUL_CObjSetUpVector = 0x803690B4, TUL_ViewingRectInit = 0x8037FEDC, TUL_ViewingRectAddRect = 0x8038001C;
constexpr u32 TUL_ViewingRectCheck = 0x8037FFB4, TUL_ShadowSetViewingRect = 0x8037FCAC, TUL_ShadowInit = 0x8037F490;
constexpr u32 TUL_StartRender = 0x80375538, TUL_ShadowStartRender = 0x8037F7A0, TUL_ShadowEndRender = 0x8037F91C;
constexpr u32 TUL_Init_803755A8 = 0x803755A8, ftDrawCommon_80081168 = 0x80081168, TUL_CObjSetOrtho = 0x8036A194;
}  // namespace callee

// Each guest object has its own block of addresses, so an argument in the call log tells by itself
// which object was passed.
constexpr u32 kGObj = 0x80620000, kFighter = 0x80630000, kShadow = 0x80640000, kCamera = 0x80641000;
constexpr u32 kBox = 0x80642000, kLightGObj = 0x80650000, kLight1 = 0x80651000, kLight2 = 0x80652000;
constexpr f32 kE = 1.5f, kUZ = -0.75f;  // unusual values of the unit and up constants

// Builds a scene in which the pass runs through to the end: one fighter with two casters, two
// lights, and a light standing exactly on its target. A test then changes one answer or one field
// after construction, where a second stub for the same address takes the place of the first.
struct Pass {
  PortFixture f;
  // The answer is what the first light reports as its flags. 0x0001 lacks 0x400, so the walk goes
  // on to the second light; 0x0401 has it and ends the walk at once.
  explicit Pass(u32 light_flags_answer) {
    f.register_unit("vantor/lb/lbshadow");
    // The guest code's calls in the order of its steps, for the return
    // addresses the port looks up.
    namespace k = callee;
    const u32 a = guest::__assert;
    // The position in this list decides the return offsets tested further down: entry n, counted
    // from 0, returns at 4 * (n + 1). The three assertions are entries 2, 5 and 23 and so return
    // at 12, 24 and 96. Adding or moving an entry shifts all later offsets.
    sub8::plant_calls(f.cpu(), {lbShadow_8000F38C,
                                {k::ftLib_GetShadow,
                                 guest::TUL_LObjGetFlags,
                                 a,
                                 k::TUL_LObjGetPosition,
                                 0x803456A8,
                                 a,
                                 k::TUL_LObjGetInterest,
                                 k::lbVector_Sub,
                                 k::lbVector_Diff,
                                 k::lbVector_Diff,
                                 k::lbVector_Normalize,
                                 k::lbVector_CrossprodNormalized,
                                 k::lbVector_CrossprodNormalized,
                                 k::ftDrawCommon_80081200,
                                 k::TUL_ShadowDeleteObject,
                                 k::TUL_ShadowAddObject,
                                 k::TUL_ShadowAddObject,
                                 k::ftLib_IsFighter,
                                 k::ftLib_GetShadow,
                                 k::ftLib_CastsShadow,
                                 k::TUL_ShadowSetActive,
                                 k::TUL_ShadowSetActive,
                                 k::Ground_801C0508,
                                 a,
                                 k::PSVECAdd,
                                 k::PSVECAdd,
                                 k::TUL_CObjSetEyePosition,
                                 k::TUL_CObjSetInterest,
                                 k::TUL_CObjSetUpVector,
                                 k::TUL_ViewingRectInit,
                                 k::TUL_ViewingRectAddRect,
                                 k::TUL_ViewingRectCheck,
                                 k::TUL_ShadowSetViewingRect,
                                 k::TUL_CObjSetOrtho,
                                 k::TUL_ShadowInit,
                                 k::TUL_StartRender,
                                 k::TUL_ShadowStartRender,
                                 lbShadow_8000F214,
                                 k::TUL_ShadowEndRender,
                                 k::TUL_Init_803755A8,
                                 k::ftDrawCommon_80081168}});
    // Constants.
    f.set_f32(0x804D7B70, 0.0f);
    // These two are doubles and fill eight bytes each; the other constants are singles four bytes
    // apart.
    f.set_f64(0x804D7B78, 0.5);
    f.set_f64(0x804D7B80, 3.0);
    f.set_f32(0x804D7B88, kE);
    f.set_f32(0x804D7B8C, 0.01f);
    f.set_f32(0x804D7B90, 10.0f);
    f.set_f32(0x804D7B94, kUZ);
    f.set_f32(0x804D7B98, 900.0f);
    f.set_f32(0x804D7B9C, -900.0f);
    // One fighter: an engine shadow, casters, a camera box.
    f.set_u32(0x804D782C, 0x80610000);
    // The pointer planted above leads to a table of list heads, and +0x20 is its ninth word. The
    // entity found there carries its root joint at +0x28 and its fighter data at +0x2C.
    f.set_u32(0x80610000 + 0x20, kGObj);
    f.set_u32(kGObj + 0x28, 0x80660000);  // root joint
    f.set_u32(kGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x5BC, 1);
    f.set_u32(kFighter + 0x890, kBox);
    // The second caster, registered after the root joint. The first test expects both addresses in
    // that order.
    f.set_u32(kFighter + 0x20A0, 0x80670000);
    // Bits are counted from the top, so bit 2 is 0x20 and bit 3 is 0x10. They start set so that a
    // pass which merely leaves them alone can be told from one that clears them.
    f.set_u8(kFighter + 0x20A4, 0x30);  // bits 2 and 3 set before
    f.set_u32(kFighter + 0x20A8, kShadow);
    // Makes the fighter register its casters. The last test clears this byte and expects none.
    f.set_u8(kFighter + 0x21FC, 0x01);
    f.set_u32(kShadow + 4, kCamera);
    // The vector at +0x1C is the point that light position and target are both moved by: the
    // camera's eye is (100, 50, 0) plus the position, its interest the same point plus the target.
    // The value at +0x50 is the half size of the shadow window before scaling.
    f.set_f32(kBox + 0x1C, 100.0f);
    f.set_f32(kBox + 0x20, 50.0f);
    f.set_f32(kBox + 0x24, 0.0f);
    f.set_f32(kBox + 0x50, 5.0f);
    // Lights: render list 4 holds one entity with two lights; both are
    // candidates, neither has flag 0x400, so the last one is taken.
    f.set_u32(0x804D7824, 0x80611000);
    // Word 4 of the table is the head of the list with the light entity. Lights are chained
    // through +0xC, and the chain ends at kLight2, whose next word isn't set.
    f.set_u32(0x80611000 + 0x10, kLightGObj);
    f.set_u32(kLightGObj + 0x28, kLight1);
    f.set_u16(kLight1 + 8, 0x0001);
    f.set_u32(kLight1 + 0xC, kLight2);
    f.set_u16(kLight2 + 8, 0x0002);
    // The answer depends on the light in r3, which is read before the result overwrites it.
    f.stub(guest::TUL_LObjGetFlags, [light_flags_answer](rt::Cpu& c) {
      c.regs.gpr[3] = c.regs.gpr[3] == kLight1 ? light_flags_answer : 0x0002;
    });
    // A light whose position equals its target.
    auto put = [](rt::Cpu& c, u32 at, f32 x, f32 y, f32 z) {
      rt::write32(c, at, std::bit_cast<u32>(x));
      rt::write32(c, at + 4, std::bit_cast<u32>(y));
      rt::write32(c, at + 8, std::bit_cast<u32>(z));
    };
    // Position and target both come out as (1, 2, 3), so their difference is zero and gives no
    // direction to look along. That sends the pass to its default vectors.
    f.stub(callee::TUL_LObjGetPosition, [put](rt::Cpu& c) {
      put(c, c.regs.gpr[4], 1, 2, 3);
      c.regs.gpr[3] = 1;
    });
    f.stub(callee::TUL_LObjGetInterest, [put](rt::Cpu& c) {
      put(c, c.regs.gpr[4], 1, 2, 3);
      c.regs.gpr[3] = 1;
    });
    // Subtracts in place, while the Diff stub below writes to a third vector and returns it. Both
    // do real arithmetic because the pass decides from the computed difference whether the light
    // is degenerate.
    f.stub(callee::lbVector_Sub, [](rt::Cpu& c) {
      for (u32 i = 0; i < 12; i += 4)
        rt::write32(c, c.regs.gpr[3] + i,
                    std::bit_cast<u32>(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + i)) -
                                       std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + i))));
    });
    f.stub(callee::lbVector_Diff, [](rt::Cpu& c) {
      for (u32 i = 0; i < 12; i += 4)
        rt::write32(c, c.regs.gpr[5] + i,
                    std::bit_cast<u32>(std::bit_cast<f32>(rt::read32(c, c.regs.gpr[3] + i)) -
                                       std::bit_cast<f32>(rt::read32(c, c.regs.gpr[4] + i))));
      c.regs.gpr[3] = c.regs.gpr[5];
    });
    f.stub(callee::ftLib_IsFighter, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    // Returns the address of the fighter's own hide byte, not a copy, so what the pass writes
    // there is seen by its later lookup and by the test.
    f.stub(callee::ftLib_GetShadow, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x2C) + 0x20A4; });
    f.stub(callee::ftLib_CastsShadow, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    // A word with its upper bytes filled, so that a store of anything but the low byte would show.
    f.stub(callee::Ground_801C0508, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1234567B; });
    f.stub(callee::TUL_ViewingRectCheck, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    // No answer is set for these. The normalising and cross product stubs compute nothing, so
    // tests that reach them look at which calls were made and not at vector values.
    stub_all(f, {callee::lbVector_Normalize,
                 callee::lbVector_CrossprodNormalized,
                 callee::ftDrawCommon_80081200,
                 callee::TUL_ShadowDeleteObject,
                 callee::TUL_ShadowAddObject,
                 callee::TUL_ShadowSetActive,
                 callee::PSVECAdd,
                 callee::TUL_CObjSetEyePosition,
                 callee::TUL_CObjSetInterest,
                 callee::TUL_CObjSetUpVector,
                 callee::TUL_ViewingRectInit,
                 callee::TUL_ViewingRectAddRect,
                 callee::TUL_ShadowSetViewingRect,
                 callee::TUL_ShadowInit,
                 callee::TUL_StartRender,
                 callee::TUL_ShadowStartRender,
                 lbShadow_8000F214,
                 callee::TUL_ShadowEndRender,
                 callee::TUL_Init_803755A8,
                 callee::ftDrawCommon_80081168,
                 callee::TUL_CObjSetOrtho});
  }
  f32 single(u32 a) { return std::bit_cast<f32>(rt::read32(f.cpu(), a)); }
};

TEST(ShadowPass, DegenerateLightUsesTheDefaultVectorsAndHidesTheShadowButStillRenders) {
  // The quad call may be the one difference between the two runs. The pass rewrites flags and
  // shadow fields, so each run needs its own scene.
  for (const u32 quad : {1u, 0u}) {
    SCOPED_TRACE(quad);
    Pass p(0x0001);
    p.f.cpu().regs.gpr[3] = quad;
    p.f.call(lbShadow_8000F38C);
    // 0x148 is the size of the pass's stack frame. Its locals are passed to callees by address, so
    // their offsets are part of what is tested, and they can still be read after the return
    // because nothing has overwritten that memory.
    const u32 sp = kStackTop - 0x148;
    const u32 pos = sp + 0xC0, in = sp + 0xB4, up = sp + 0xA8, eye = sp + 0x78, tgt = sp + 0x6C, rect = sp + 0xCC;
    EXPECT_EQ(p.f.calls_to(callee::TUL_LObjGetPosition)[0].arg(3), kLight2) << "the last candidate";
    EXPECT_EQ(p.f.calls_to(callee::TUL_LObjGetPosition)[0].arg(4), pos);
    // The light's (1, 2, 3) is gone from both vectors: the position becomes (0, 0, kE), the target
    // the origin and the up vector (0, kE, 0). With kE at 1.5, a built-in 1.0 in place of the
    // loaded constant would fail.
    const std::pair<u32, f32> defaults[] = {{pos, 0},    {pos + 4, 0}, {pos + 8, kE}, {in, 0},    {in + 4, 0},
                                            {in + 8, 0}, {up, 0},      {up + 4, kE},  {up + 8, 0}};
    for (const auto& [addr, v] : defaults) EXPECT_EQ(p.single(addr), v) << fmt::format("{:X}", addr - sp);
    // Each callee is paired with the number of integer arguments to print. The filter below keeps
    // the calls that start with one of these addresses, in the order they were made, so lookups
    // and vector arithmetic drop out of the comparison.
    const std::vector<std::pair<u32, u32>> ints = {
        {callee::TUL_ShadowDeleteObject, 2}, {callee::TUL_ShadowAddObject, 2},
        {callee::TUL_ShadowSetActive, 2},    {callee::PSVECAdd, 3},
        {callee::TUL_CObjSetEyePosition, 2}, {callee::TUL_CObjSetInterest, 2},
        {callee::TUL_CObjSetUpVector, 2},    {callee::TUL_ViewingRectInit, 5},
        {callee::TUL_ViewingRectAddRect, 2}, {callee::TUL_ShadowSetViewingRect, 1},
        {callee::TUL_ShadowInit, 1},         {callee::TUL_StartRender, 1},
        {callee::TUL_ShadowStartRender, 1},  {lbShadow_8000F214, 1},
        {callee::TUL_ShadowEndRender, 1}};
    std::vector<std::string> got;
    for (const std::string& s : call_texts(p.f, ints))
      for (const auto& [addr, n] : ints)
        if (s.rfind(fmt::format("{:08X}(", addr), 0) == 0) got.push_back(s);
    // Old casters are removed before the new ones are added, and the camera is placed before the
    // window is measured from the same eye, target and up vectors. The shadow is set inactive
    // here, yet the steps from init to end of render still follow.
    std::vector<std::string> expected = {call_text(callee::TUL_ShadowDeleteObject, {kShadow, 0}),
                                         call_text(callee::TUL_ShadowAddObject, {kShadow, 0x80660000}),
                                         call_text(callee::TUL_ShadowAddObject, {kShadow, 0x80670000}),
                                         call_text(callee::TUL_ShadowSetActive, {kShadow, 0}),
                                         call_text(callee::PSVECAdd, {kBox + 0x1C, pos, eye}),
                                         call_text(callee::PSVECAdd, {kBox + 0x1C, in, tgt}),
                                         call_text(callee::TUL_CObjSetEyePosition, {kCamera, eye}),
                                         call_text(callee::TUL_CObjSetInterest, {kCamera, tgt}),
                                         call_text(callee::TUL_CObjSetUpVector, {kCamera, up}),
                                         call_text(callee::TUL_ViewingRectInit, {rect, eye, tgt, up, 0}),
                                         call_text(callee::TUL_ViewingRectAddRect, {rect, sp + 0x60}),
                                         call_text(callee::TUL_ShadowSetViewingRect, {kShadow}),
                                         call_text(callee::TUL_ShadowInit, {kShadow}),
                                         call_text(callee::TUL_StartRender, {3}),
                                         call_text(callee::TUL_ShadowStartRender, {kShadow})};
    // The quad belongs between start and end of the shadow render.
    if (quad) expected.push_back(call_text(lbShadow_8000F214, {kShadow}));
    expected.push_back(call_text(callee::TUL_ShadowEndRender, {kShadow}));
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(p.f.calls_to(callee::ftLib_CastsShadow).empty()) << "bit 0 is set: no consent asked";
    // 0x30 with bits 2 and 3 cleared is 0, and bit 0 adds 0x80.
    EXPECT_EQ(rt::read8(p.f.cpu(), kFighter + 0x20A4), 0x80) << "degenerate set, limit and no-casters cleared";
    EXPECT_EQ(rt::read8(p.f.cpu(), kShadow + 0x20), 0x7B) << "the grey level's low byte";
    // The entity being drawn is published in this global and is still there when the pass returns.
    EXPECT_EQ(rt::read32(p.f.cpu(), 0x804D7814), kGObj);
    // The window is measured around a copy of the box position on the stack, not around the box
    // itself, hence sp + 0x60 in the expected AddRect call.
    for (u32 i = 0; i < 3; ++i)
      EXPECT_EQ(rt::read32(p.f.cpu(), sp + 0x60 + 4 * i), rt::read32(p.f.cpu(), kBox + 0x1C + 4 * i));
    const auto add = p.f.calls_to(callee::TUL_ViewingRectAddRect)[0];
    // The four sides are plus or minus 1.2 * 5, about 6. The product is rounded to single before
    // it is widened, as the registers hold doubles; computing it in double would differ in the
    // last digits.
    EXPECT_EQ(add.farg(1), f64(f32(1.2f * 5.0f)));
    EXPECT_EQ(add.farg(2), f64(f32(1.2f * -5.0f)));
    EXPECT_EQ(add.farg(3), f64(f32(1.2f * -5.0f)));
    EXPECT_EQ(add.farg(4), f64(f32(1.2f * 5.0f)));
    ASSERT_EQ(p.f.calls_to(callee::ftDrawCommon_80081168).size(), 1u);
    // Restoring the draw state comes last of all, with or without the quad.
    EXPECT_EQ(p.f.calls().back().target, callee::ftDrawCommon_80081168);
  }
}

TEST(ShadowPass, TheFirstLightWithFlag0x400Wins) {
  // 0x0401 contains 0x400. The light still stands on its target, so this run takes the degenerate
  // path too.
  Pass p(0x0401);
  p.f.cpu().regs.gpr[3] = 0;
  p.f.call(lbShadow_8000F38C);
  EXPECT_EQ(p.f.calls_to(guest::TUL_LObjGetFlags).size(), 1u) << "the walk ends at the first";
  EXPECT_EQ(p.f.calls_to(callee::TUL_LObjGetPosition)[0].arg(3), kLight1);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(p.f, 0x8000F38Cu, 0x8000D4F8u), (std::vector<u32>{36}));
  // The lookup at 4 happens before the lights are walked, the one at 76 when the fighter's
  // visibility is decided. The single 88 below is the second SetActive site, the one that hides
  // the shadow; the first would return at 84.
  EXPECT_EQ(testing::return_offsets(p.f, 0x8000F38Cu, 0x800872B0u), (std::vector<u32>{4, 76}));
  EXPECT_EQ(testing::return_offsets(p.f, 0x8000F38Cu, 0x80342D54u), (std::vector<u32>{100, 104}));
  EXPECT_EQ(testing::return_offsets(p.f, 0x8000F38Cu, 0x8037F9A4u), (std::vector<u32>{88}));
  EXPECT_EQ(testing::return_offsets(p.f, 0x8000F38Cu, 0x8037FA5Cu), (std::vector<u32>{64, 68}));
}

// The position, target, fighter and window answers are tested for nonzero.
TEST(ShadowPass, AnyNonzeroAnswerIsAYes) {
  // The answers 2 and 0x80000000 break a test for exactly 1, for a set low bit or, as a signed
  // number, for above zero. Just a comparison with zero takes all four as yes.
  Pass p(0x0001);
  p.f.stub(guest::__assert);
  p.f.stub(callee::TUL_LObjGetPosition, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
  p.f.stub(callee::TUL_LObjGetInterest, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80000000; });
  p.f.stub(callee::ftLib_IsFighter, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80000000; });
  p.f.stub(callee::TUL_ViewingRectCheck, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
  p.f.cpu().regs.gpr[3] = 0;
  p.f.call(lbShadow_8000F38C);
  EXPECT_TRUE(p.f.calls_to(guest::__assert).empty());
  // Each count stands for one answer: the subtraction follows a target that was accepted,
  // SetActive a fighter that was recognised. After a yes from the window check the viewing
  // rectangle is used and the orthographic setup is not.
  EXPECT_EQ(p.f.calls_to(callee::lbVector_Sub).size(), 1u);
  EXPECT_EQ(p.f.calls_to(callee::TUL_ShadowSetActive).size(), 1u);
  EXPECT_EQ(p.f.calls_to(callee::TUL_ViewingRectAddRect).size(), 1u);
  EXPECT_EQ(p.f.calls_to(callee::TUL_ShadowSetViewingRect).size(), 1u);
  EXPECT_TRUE(p.f.calls_to(callee::TUL_CObjSetOrtho).empty());
}

TEST(ShadowPass, TheSideVectorIsCrossedBeforeTheUpVector) {
  Pass p(0x0001);
  // A light off to the side of its target: the camera's vectors are crossed.
  p.f.stub(callee::TUL_LObjGetInterest, [](rt::Cpu& c) {
    // Position (1, 2, 3) minus target (4, 2, 7) is (-3, 0, -4), of length 5 and level, so it isn't
    // parallel to an upward vector and the cross products can be formed.
    for (const auto& [at, v] : {std::pair{0u, 4.0f}, {4u, 2.0f}, {8u, 7.0f}})
      rt::write32(c, c.regs.gpr[4] + at, std::bit_cast<u32>(v));
    c.regs.gpr[3] = 1;
  });
  p.f.cpu().regs.gpr[3] = 0;
  p.f.call(lbShadow_8000F38C);
  // Both products go through the same routine, so the return offsets tell the sites apart: entries
  // 11 and 12 of the planted list give 48 and 52.
  EXPECT_EQ(testing::return_offsets(p.f, 0x8000F38Cu, callee::lbVector_CrossprodNormalized),
            (std::vector<u32>{48, 52}));
}

TEST(ShadowPass, EachAssertionReturnsToItsOwnSite) {
  struct Case {
    const char* what;
    bool light, position;
    u32 site;
  } const cases[] = {{"no shadow light", false, true, 12}, {"a light without a position", true, false, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pass p(0x0001);
    // The stubbed assertion returns, so the pass carries on after it. That is why exactly one site
    // is expected: without a light the position stub still answers yes, and the second assertion
    // must stay silent.
    p.f.stub(guest::__assert);
    p.f.stub(0x803456A8);  // the report before the position's assertion
    // Leaves the light entity in its list but with no light attached, so the walk finds no
    // candidate.
    if (!c.light) p.f.set_u32(kLightGObj + 0x28, 0);
    if (!c.position) p.f.stub(callee::TUL_LObjGetPosition, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    p.f.cpu().regs.gpr[3] = 0;
    p.f.call(lbShadow_8000F38C);
    EXPECT_EQ(testing::return_offsets(p.f, 0x8000F38Cu, guest::__assert), (std::vector<u32>{c.site}));
  }
}

TEST(ShadowPass, AFighterThatRegistersNoCastersIsMarkedAndNotRendered) {
  Pass p(0x0001);
  p.f.set_u8(kFighter + 0x21FC, 0x00);
  p.f.cpu().regs.gpr[3] = 1;
  p.f.call(lbShadow_8000F38C);
  // 0x90 is bit 0 for the degenerate light plus bit 3 for no casters; bit 2, set before the call,
  // is cleared here as well.
  EXPECT_EQ(rt::read8(p.f.cpu(), kFighter + 0x20A4), 0x90);
  EXPECT_TRUE(p.f.calls_to(callee::TUL_ShadowAddObject).empty());
  EXPECT_TRUE(p.f.calls_to(callee::TUL_ShadowInit).empty());
  // The old casters are dropped before the fighter is asked for new ones, so the shadow ends up
  // empty and isn't left with those of the frame before.
  EXPECT_EQ(p.f.calls_to(callee::TUL_ShadowDeleteObject).size(), 1u);
}

}  // namespace
}  // namespace korv::game::sub16_tests
