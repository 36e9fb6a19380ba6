// The normal-mode intro on the port fixture: the two queries, OnFrame's
// leave request, the camera's A jump between 300-frame segments, the Start
// hand-over from the common model to the indexed model, and OnEnter's state
// fields, archive, sound groups and objects.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_intro_normal_smoke {
namespace {

namespace at {
constexpr u32 lb_8000B09C = 0x8000B09C;
constexpr u32 lb_8000C0E8 = 0x8000C0E8;
constexpr u32 lb_8000FCDC = 0x8000FCDC;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011C18 = 0x80011C18;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbBgFlash_8002063C = 0x8002063C;
constexpr u32 lbBgFlash_800209F4 = 0x800209F4;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 Player_InitAllPlayers = 0x80036D58;
constexpr u32 mpColl_80041C78 = 0x80041C78;
constexpr u32 efLib_Init = 0x8005B4B8;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 fn_80187910 = 0x80187910;
constexpr u32 fn_80187AB4 = 0x80187AB4;
constexpr u32 fn_80187C9C = 0x80187C9C;
constexpr u32 fn_80187CF4 = 0x80187CF4;
constexpr u32 gm_Scene_IntroNormal_OnEnter = 0x80187F48;
constexpr u32 gm_Scene_IntroNormal_OnFrame = 0x8018838C;
constexpr u32 gm_801883C0 = 0x801883C0;
constexpr u32 gm_8018841C = 0x8018841C;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 Ground_801C0378 = 0x801C0378;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Stage_802251E8 = 0x802251E8;
constexpr u32 Stage_8022524C = 0x8022524C;
constexpr u32 Item_80266F70 = 0x80266F70;
constexpr u32 Item_80266FCC = 0x80266FCC;
constexpr u32 TUL_CObjRemoveAnim = 0x80367874;
constexpr u32 TUL_CObjAddAnim = 0x803678CC;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_CObjReqAnim = 0x80367B08;
constexpr u32 TUL_CObjGetInterest = 0x803686AC;
constexpr u32 TUL_CObjSetInterest = 0x80368718;
constexpr u32 TUL_CObjGetEyePosition = 0x80368784;
constexpr u32 TUL_CObjSetEyePosition = 0x803687F0;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
}  // namespace at

constexpr u32 kState = 0x804736C0;
// The flags byte holds three single bits (0x01, 0x02, 0x04) below an index that starts at bit 3.
// The stages byte packs three counters: the common model's stage in bits 0 and 1, the indexed
// model's stage in bits 2 and 3, and the camera segment in the high nibble. A write to one counter
// has to keep its neighbours, which is why the tests preload them.
constexpr u32 kFlags = kState + 0x36, kStages = kState + 0x37, kPort = kState + 0x38;

constexpr u32 kGObj = 0x80500000;
constexpr u32 kCObj = 0x80500100;
constexpr u32 kJoint = 0x80500200;

// gtest builds a new fixture object for each test, so planted words and stubs don't carry over.
// The unit is registered in SetUp, before a test body plants or calls anything.
struct IntroNormal : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override { f.register_unit("vantor/gm/gm_1879"); }
};

TEST_F(IntroNormal, OnFrameAsksToLeaveWhileDoneIsSet) {
  stub_and_plant(f, at::gm_Scene_IntroNormal_OnFrame, {at::gm_801A4B60});
  // The pair 0x04 and 0xFB isolates one bit: a check for a nonzero byte would ask to leave on
  // 0xFB, and a comparison with exactly 0x04 would miss 0xFF. The bit stays set in the byte, so
  // the request is driven by a level, not by an edge.
  const struct {
    u8 flags;
    size_t calls;
  } cases[] = {{0x00, 0}, {0x04, 1}, {0xFB, 0}, {0xFF, 1}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u8(kFlags, c.flags);
    f.call(at::gm_Scene_IntroNormal_OnFrame);
    EXPECT_EQ(f.calls().size(), c.calls) << int(c.flags);
  }
}

TEST_F(IntroNormal, ModeQueryComparesTheLowByteWith28) {
  u32 mode = 0;
  stub_and_plant(f, at::gm_8018841C, {at::gm_GetCurrentGameMode});
  // The stub reads mode by reference, so the loop changes the answer without registering it again.
  f.stub(at::gm_GetCurrentGameMode, [&mode](rt::Cpu& cpu) { cpu.regs.gpr[3] = mode; });
  // 0x11C and 0xFFFFFF1C both end in 0x1C, which is 28, and must give 1; comparing the full word
  // would reject them. The inputs 27 and 0 show that the low byte has to match exactly.
  const struct { u32 mode, result; } cases[] = {{28, 1}, {0x11C, 1}, {27, 0}, {0, 0}, {0xFFFFFF1C, 1}};
  for (const auto& c : cases) {
    mode = c.mode;
    f.call(at::gm_8018841C);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result) << c.mode;
  }
}

TEST_F(IntroNormal, CameraFrameQueryPrefersTheEyeAnimation) {
  constexpr u32 kEye = 0x80500300, kInterest = 0x80500400, kEyeAnim = 0x80500500, kInterestAnim = 0x80500600;
  // The query walks from the object at kState + 8 through +0x28 to the camera, then to the eye at
  // +0x24 or the interest at +0x28, then to the animation at +0x18, whose current frame is the
  // float at +4. Both frame values are exact in binary, so they can be compared with EXPECT_EQ.
  f.set_u32(kGObj + 0x28, kCObj);
  f.set_u32(kCObj + 0x24, kEye);
  f.set_u32(kCObj + 0x28, kInterest);
  f.set_f32(kEyeAnim + 4, 612.0f);
  f.set_f32(kInterestAnim + 4, 33.5f);
  // The cases follow the fallback order. A null object gives 0.0 although both animations are
  // present, so the object is tested first. Then the eye's 612.0 wins over the interest's 33.5,
  // the interest answers when the eye has no animation, and with neither the result is 0.0.
  const struct {
    u32 gobj, eye_anim, interest_anim;
    f64 frame;
  } cases[] = {{0, kEyeAnim, kInterestAnim, 0.0},
               {kGObj, kEyeAnim, kInterestAnim, 612.0},
               {kGObj, 0, kInterestAnim, 33.5},
               {kGObj, 0, 0, 0.0}};
  for (const auto& c : cases) {
    f.set_u32(kState + 8, c.gobj);
    f.set_u32(kEye + 0x18, c.eye_anim);
    f.set_u32(kInterest + 0x18, c.interest_anim);
    // Both halves of f1 start at -1.0, so a path that returned without setting the result would
    // not pass for 0.0. The two halves are checked because a single-precision load on this
    // processor fills both.
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    f.call(at::gm_801883C0);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, c.frame);
    EXPECT_EQ(f.cpu().regs.fpr[1].ps1, c.frame);
  }
}

TEST_F(IntroNormal, CameraAJumpsToTheNextSegmentAndWrapsAfterTheEighth) {
  // Ground_801C0498 is listed twice because the interest and the eye position are each scaled by
  // their own call to it, between the getter and the setter.
  stub_and_plant(f, at::fn_80187910,
                 {at::gm_GetButtonsTriggered, at::TUL_CObjRemoveAnim, at::TUL_CObjAddAnim, at::TUL_CObjReqAnim,
                  at::TUL_CObjAnim, at::TUL_CObjGetInterest, at::Ground_801C0498, at::TUL_CObjSetInterest,
                  at::TUL_CObjGetEyePosition, at::Ground_801C0498, at::TUL_CObjSetEyePosition});
  u32 buttons = 0;
  // The trigger mask is a 64-bit result, returned in r3 (high word) and r4 (low word). The button
  // bits used here lie in the low word.
  f.stub(at::gm_GetButtonsTriggered, [&buttons](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = 0;
    cpu.regs.gpr[4] = buttons;
  });
  // A scale of 2 makes a skipped multiplication visible: the interest (1.5, -2) read from the
  // getter has to reach the setter as (3, -4).
  f.stub(at::Ground_801C0498, [](rt::Cpu& cpu) { cpu.regs.fpr[1] = {2.0, 2.0}; });
  f.stub(at::TUL_CObjGetInterest, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], 0x3FC00000);      // 1.5
    rt::write32(cpu, cpu.regs.gpr[4] + 4, 0xC0000000);  // -2
    rt::write32(cpu, cpu.regs.gpr[4] + 8, 0x41200000);  // 10
  });
  u32 interest[2] = {};
  // The vector is copied while the call runs, because its buffer is the caller's and may hold
  // something else once the function goes on to the eye position.
  f.stub(at::TUL_CObjSetInterest, [&interest](rt::Cpu& cpu) {
    interest[0] = rt::read32(cpu, cpu.regs.gpr[4]);
    interest[1] = rt::read32(cpu, cpu.regs.gpr[4] + 4);
  });
  // Only the eye gets an animation, so the current frame comes from 0x80500500 + 4. The animation
  // to restart is found by another route: kState + 4, then the pointer at +4, then entry 0 of that
  // list.
  f.set_u32(kGObj + 0x28, kCObj);
  f.set_u32(kCObj + 0x24, 0x80500300);
  f.set_u32(0x80500300 + 0x18, 0x80500500);
  f.set_u32(kState + 4, 0x80500600);
  f.set_u32(0x80500600 + 4, 0x80500700);
  f.set_u32(0x80500700, 0x80500800);  // camera animation entry 0
  f.set_u8(kPort, 3);
  // The next segment is the current frame divided by 300, rounded down, plus one, and 8 becomes 0.
  // Frame 601.5 lies in segment 2, so the jump goes to segment 3 at frame 900; frame 2150 lies in
  // segment 7 and wraps to frame 0. The last row presses Start (0x1000) instead of A (0x100): no
  // jump, marked by a request of -1.
  const struct {
    u32 buttons;
    f32 frame;
    u8 segment;  // the stage byte's high nibble afterwards
    f64 requested;
  } cases[] = {{0x100, 2150.0f, 0, 0.0}, {0x100, 299.0f, 1, 300.0}, {0x100, 601.5f, 3, 900.0}, {0x1000, 299.0f, 5, -1}};
  for (const auto& c : cases) {
    f.clear_calls();
    buttons = c.buttons;
    // The preset segment 5 differs from the ones the frames lie in, which proves that the jump
    // starts from the animation's frame and not from the stored nibble: frame 299 leads to 1, not
    // 6. The low nibble 0xF must survive, since it holds the models' stages.
    f.set_u8(kStages, 0x5F);
    f.set_f32(0x80500500 + 4, c.frame);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::fn_80187910);
    EXPECT_EQ(f.calls_to(at::gm_GetButtonsTriggered)[0].arg(3), 3u);
    EXPECT_EQ(rt::read8(f.cpu(), kStages), u8((c.segment << 4) | 0x0F)) << c.frame;
    if (c.requested < 0) {
      EXPECT_TRUE(f.calls_to(at::TUL_CObjRemoveAnim).empty());
    } else {
      EXPECT_EQ(f.calls_to(at::TUL_CObjAddAnim)[0].arg(4), 0x80500800u);
      EXPECT_EQ(f.calls_to(at::TUL_CObjReqAnim)[0].farg(1), c.requested) << c.frame;
    }
    // The interest and the eye position are scaled and written back in the Start row as well, so
    // this step does not depend on a jump.
    const testing::StubCall set = f.calls_to(at::TUL_CObjSetInterest)[0];
    EXPECT_EQ(set.arg(3), kCObj);
    EXPECT_EQ(interest[0], 0x40400000u);  // 3
    EXPECT_EQ(interest[1], 0xC0800000u);  // -4
    EXPECT_EQ(f.calls_to(at::TUL_CObjSetEyePosition).size(), 1u);
  }
}

struct IntroNormalModels : IntroNormal {
  u32 buttons = 0;
  // The stub's answer is inverted with respect to the name: nonzero means still playing. Starting
  // at 1 keeps the stages from advancing until a test sets it to 0.
  u32 ended = 1;  // lb_8000B09C's answer: 0 = the animation has ended
  void SetUp() override {
    // This override replaces the base one, so the base has to be called by hand; otherwise the
    // unit is not registered and the calls below have nothing to run.
    IntroNormal::SetUp();
    f.stub(at::gm_GetButtonsTriggered, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = 0;
      cpu.regs.gpr[4] = buttons;
    });
    f.stub(at::lb_8000B09C, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = ended; });
    for (const u32 a : {at::lb_8000C0E8, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_GObjFree,
                        at::lbAudioAx_80024030, at::lbBgFlash_8002063C})
      f.stub(a);
    constexpr u32 kRoot = 0x80510000, kSets = 0x80510100;
    // The state points to a root, and the root to a table of model sets. The common set sits at
    // +0x30 and the indexed sets run downwards from +0x2C, so index 2 is at 0x2C - 8 = +0x24. In a
    // set, the word at +4 is its animation list, with one entry for each stage.
    f.set_u32(kState, kRoot);
    f.set_u32(kRoot, kSets);
    f.set_u32(kSets + 0x30, 0x80510200);    // common set
    f.set_u32(0x80510200 + 4, 0x80510300);  // its animation list
    // The list entries are only nonzero markers. The functions that would follow them are stubbed,
    // so they need not point to real animations.
    for (u32 s = 0; s < 4; ++s) f.set_u32(0x80510300 + 4 * s, 0x80510400 + s);
    f.set_u32(kSets + 0x2C - 4 * 2, 0x80510500);  // indexed set of index 2
    f.set_u32(0x80510500 + 4, 0x80510600);
    for (u32 s = 0; s < 3; ++s) f.set_u32(0x80510600 + 4 * s, 0x80510700 + s);
    f.set_u32(kGObj + 0x28, kJoint);
  }
};

TEST_F(IntroNormalModels, StartInTheCommonModelsLoopHandsOverToTheIndexedModel) {
  plant_call_counts(f, at::fn_80187CF4,
                    {{at::lb_8000B09C, 4},
                     {at::lb_8000C0E8, 4},
                     {at::TUL_JObjReqAnimAll, 4},
                     {at::TUL_JObjAnimAll, 5},
                     {at::gm_GetButtonsTriggered, 1},
                     {at::lbAudioAx_80024030, 1},
                     {at::TUL_GObjFree, 1}});
  plant_call_counts(f, at::fn_80187AB4,
                    {{at::lb_8000B09C, 3},
                     {at::lb_8000C0E8, 2},
                     {at::TUL_JObjReqAnimAll, 2},
                     {at::TUL_JObjAnimAll, 3},
                     {at::lbBgFlash_8002063C, 1},
                     {at::TUL_GObjFree, 1}});
  // The port must come back as the argument of both the Start sound and the flash. Index 2 selects
  // the set planted in SetUp, and 0x1000 is Start.
  f.set_u8(kPort, 1);
  f.set_u8(kFlags, 2 << 3);
  f.set_u8(kStages, 0x04 | 0x02);  // indexed stage 1, common stage 2
  buttons = 0x1000;
  f.cpu().regs.gpr[3] = kGObj;
  f.call(at::fn_80187CF4);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80024030)[0].arg(3), 1u);
  // The press sets only bit 0x01 and leaves the index. The stages byte goes from 0x06 to 0x07: the
  // common stage moves from 2 to 3 while the indexed stage stays at 1. The common model therefore
  // signals through the flag and does not touch the other model's stage.
  EXPECT_EQ(rt::read8(f.cpu(), kFlags), (2 << 3) | 0x01);
  EXPECT_EQ(rt::read8(f.cpu(), kStages), 0x04 | 0x03);
  const testing::StubCall start = f.calls_to(at::lb_8000C0E8)[0];
  EXPECT_EQ(start.arg(3), kJoint);
  EXPECT_EQ(start.arg(4), 3u);
  EXPECT_EQ(start.arg(5), 0x80510200u);

  f.clear_calls();
  // The indexed model acts on the flag only when its own stage ends, so the stub now reports the
  // end. This call relies on the flags and stages left by the previous one; the order of the two
  // calls matters.
  ended = 0;
  f.call(at::fn_80187AB4);
  // The flags go from 0x11 to 0x17. Bit 0x04 is the one OnFrame tests, so from here on the scene
  // asks to leave.
  EXPECT_EQ(rt::read8(f.cpu(), kFlags), (2 << 3) | 0x01 | 0x02 | 0x04);
  EXPECT_EQ((rt::read8(f.cpu(), kStages) >> 2) & 3, 2);
  EXPECT_EQ(f.calls_to(at::lbBgFlash_8002063C)[0].arg(3), 1u);
  // Stage 2's animation starts as stage 1's ends.
  const testing::StubCall next = f.calls_to(at::lb_8000C0E8)[0];
  EXPECT_EQ(next.arg(4), 2u);
  EXPECT_EQ(next.arg(5), 0x80510500u);
  // The pose has to come last, after the new animation was started, so that the joint takes up
  // that animation in the same step.
  EXPECT_EQ(f.calls().back().target, at::TUL_JObjAnimAll);
}

TEST_F(IntroNormalModels, StartOutsideTheCommonModelsLoopIsIgnored) {
  plant_call_counts(f, at::fn_80187CF4,
                    {{at::lb_8000B09C, 4},
                     {at::lb_8000C0E8, 4},
                     {at::TUL_JObjReqAnimAll, 4},
                     {at::TUL_JObjAnimAll, 5},
                     {at::gm_GetButtonsTriggered, 1},
                     {at::lbAudioAx_80024030, 1},
                     {at::TUL_GObjFree, 1}});
  buttons = 0x1000;
  // Stages 0 and 1 come before the loop stage. The button query is not even made there, so a press
  // in these stages is lost rather than remembered until the loop begins.
  for (const u8 stage : {0, 1}) {
    f.clear_calls();
    f.set_u8(kFlags, 0);
    f.set_u8(kStages, stage);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::fn_80187CF4);
    EXPECT_TRUE(f.calls_to(at::gm_GetButtonsTriggered).empty());
    EXPECT_EQ(rt::read8(f.cpu(), kFlags), 0u);
    EXPECT_EQ(rt::read8(f.cpu(), kStages), stage);
  }
}

TEST_F(IntroNormal, OnEnterSetsTheStateLoadsTheFileAndBuildsTheObjects) {
  // The numbers count call sites, not the calls of one run. lb_8000C0E8 has two sites, but only
  // one is reached below, because the common model has no first animation; TUL_JObjReqAnimAll has
  // three, of which two run.
  stub_and_plant_copies(f, at::gm_Scene_IntroNormal_OnEnter,
                        {{at::lb_8000FCDC, 1},
                         {at::mpColl_80041C78, 1},
                         {at::Ground_801C0378, 1},
                         {at::Stage_802251E8, 1},
                         {at::Item_80266F70, 1},
                         {at::Item_80266FCC, 1},
                         {at::efLib_Init, 1},
                         {at::efAsync_LoadSync, 2},
                         {at::Stage_8022524C, 1},
                         {at::Player_InitAllPlayers, 1},
                         {at::lbBgFlash_800209F4, 1},
                         {at::lbArchive_80016DBC, 1},
                         {at::lbAudioAx_80026F2C, 1},
                         {at::Player_GetPlayerCharacter, 1},
                         {at::lbAudioAx_80026E84, 1},
                         {at::lbAudioAx_8002702C, 1},
                         {at::lbAudioAx_80027168, 1},
                         {at::lbAudioAx_80027648, 1},
                         {at::GObj_Create, 5},
                         {at::TUL_CObjLoadDesc, 2},
                         {at::TUL_GObjObject_80390A70, 5},
                         {at::GObj_SetupGXLinkMax, 2},
                         {at::TUL_GObj_SetupProc, 3},
                         {at::TUL_CObjAddAnim, 1},
                         {at::TUL_CObjReqAnim, 1},
                         {at::lb_80011AC4, 1},
                         {at::GObj_SetupGXLink, 3},
                         {at::TUL_JObjLoadJoint, 2},
                         {at::lb_80011C18, 2},
                         {at::lb_8000C0E8, 2},
                         {at::TUL_JObjReqAnimAll, 3},
                         {at::TUL_JObjAnimAll, 3},
                         {at::lbAudioAx_80023F28, 1}});
  constexpr u32 kRoot = 0x80510000, kSets = 0x80510100, kCameraSet = 0x80510800;
  // The loader hands its results back through pointers: r4 receives the model root and r6 the
  // camera set. The stub has to write both, or the code that follows would walk null pointers. The
  // returned address is expected in the global at 0x804D6620.
  f.stub(at::lbArchive_80016DBC, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], kRoot);
    rt::write32(cpu, cpu.regs.gpr[6], kCameraSet);
    cpu.regs.gpr[3] = 0x80520000;
  });
  f.set_u32(kRoot, kSets);
  f.set_u32(kRoot + 4, 0x80510900);
  f.set_u32(0x80510900, 0x80510A00);  // overlay camera description
  f.set_u32(kRoot + 8, 0x80510B00);   // lights
  f.set_u32(kCameraSet, 0x80510C00);
  f.set_u32(kCameraSet + 4, 0x80510D00);
  f.set_u32(0x80510D00, 0x80510E00);
  // The animation list at 0x80510300 exists but its entry 0 stays zero, which is how a set says
  // that it has no first animation. The word at +0 of a set is the joint description.
  f.set_u32(kSets + 0x30, 0x80510200);  // common set: no first animation
  f.set_u32(0x80510200, 0x80511000);
  f.set_u32(0x80510200 + 4, 0x80510300);
  f.set_u32(kSets + 0x2C - 4 * 5, 0x80510500);  // indexed set of index 5
  f.set_u32(0x80510500, 0x80511100);
  f.set_u32(0x80510500 + 4, 0x80510600);
  f.set_u32(0x80510600, 0x80510700);
  // Three tables are indexed by the character, here 5: a word at 0x803D9750 that becomes the
  // loader's r7, a word at 0x803D9780 for the sound call's r3, and a 64-bit mask at 0x803D97B0,
  // whose entries are 8 bytes apart.
  f.set_u32(0x803D9750 + 4 * 5, 0x803D9900);
  f.set_u32(0x803D9780 + 4 * 5, 0x00000040);
  f.set_u32(0x803D97B0 + 8 * 5, 0x00010000);
  f.set_u32(0x803D97B0 + 8 * 5 + 4, 0x00000002);
  // This mask shares no bits with the table's mask, so both can be seen in the combined value:
  // 0x80000000_00000100 with 0x00010000_00000002 gives 0x80010000_00000102. The pair travels in r5
  // and r6, as a 64-bit argument starts at an odd register and skips r4.
  f.stub(at::lbAudioAx_80026E84, [](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = 0x80000000;
    cpu.regs.gpr[4] = 0x00000100;
  });
  // Each object gets its own address, so the checks can tell which one was written: the first,
  // 0x80530000, is the camera kept at kState + 8, and the second is 0x80530100.
  u32 next = 0x80530000;
  f.stub(at::GObj_Create, [&next](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = next;
    next += 0x100;
  });
  u32 joint = 0x80540000;
  f.stub(at::TUL_JObjLoadJoint, [&joint](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = joint;
    joint += 0x100;
  });
  constexpr u32 kEnter = 0x80550000;
  // The entry data is the port, the index and a big-endian halfword. Its top bit is set, so a
  // sign-extended read would pass 0xFFFF8123 to the stage call instead of 0x8123.
  f.set_bytes(kEnter, {2, 5, 0x81, 0x23});
  // Filling the fields with ones proves that OnEnter clears them. With zeroes here, a missing
  // reset of the low flag bits, the stages or the counter at +0x34 would go unnoticed.
  f.set_u8(kFlags, 0xFF);
  f.set_u8(kStages, 0xFF);
  f.set_u16(kState + 0x34, 0xFFFF);
  f.cpu().regs.gpr[3] = kEnter;
  f.call(at::gm_Scene_IntroNormal_OnEnter);

  EXPECT_EQ(rt::read8(f.cpu(), kPort), 2u);
  EXPECT_EQ(rt::read8(f.cpu(), kFlags), 5u << 3);
  EXPECT_EQ(rt::read8(f.cpu(), kStages), 0u);
  EXPECT_EQ(rt::read16(f.cpu(), kState + 0x34), 0u);
  EXPECT_EQ(f.calls_to(at::Stage_802251E8)[0].arg(3), 0x8123u);
  EXPECT_EQ(f.calls_to(at::efAsync_LoadSync)[1].arg(3), 31u);
  const testing::StubCall archive = f.calls_to(at::lbArchive_80016DBC)[0];
  EXPECT_EQ(archive.arg(3), 0x804D4138u);
  EXPECT_EQ(archive.arg(5), 0x803D9810u);
  EXPECT_EQ(archive.arg(7), 0x803D9900u);
  // The 0 in r8 ends the variable argument list, and no floating-point arguments are announced for
  // it.
  EXPECT_EQ(archive.arg(8), 0u);
  EXPECT_FALSE(archive.float_args());
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6620), 0x80520000u);
  const testing::StubCall groups = f.calls_to(at::lbAudioAx_8002702C)[0];
  EXPECT_EQ(groups.arg(3), 0x40u);
  EXPECT_EQ(groups.arg(5), 0x80010000u);
  EXPECT_EQ(groups.arg(6), 0x00000102u);
  EXPECT_EQ(rt::read32(f.cpu(), kState + 8), 0x80530000u);
  // The creation order fixes these indices: the animated main camera comes before the overlay
  // camera, and the indexed model's joint before the common one's.
  EXPECT_EQ(f.calls_to(at::TUL_CObjLoadDesc)[0].arg(3), 0x80510C00u);
  EXPECT_EQ(f.calls_to(at::TUL_CObjLoadDesc)[1].arg(3), 0x80510A00u);
  EXPECT_EQ(f.calls_to(at::TUL_CObjAddAnim)[0].arg(4), 0x80510E00u);
  // A 64-bit field of the second object; 0xC00 sets bits 10 and 11.
  EXPECT_EQ(rt::read64(f.cpu(), 0x80530100 + 0x20), 0xC00u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint)[0].arg(3), 0x80511100u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint)[1].arg(3), 0x80511000u);
  EXPECT_EQ(f.calls_to(at::lb_80011C18)[1].arg(4), 0x08000000u);
  // The indexed model starts animation 0; the common model has none, so it
  // is only posed at frame 0.
  ASSERT_EQ(f.calls_to(at::lb_8000C0E8).size(), 1u);
  EXPECT_EQ(f.calls_to(at::lb_8000C0E8)[0].arg(5), 0x80510500u);
  EXPECT_EQ(f.calls_to(at::TUL_JObjReqAnimAll).size(), 2u);
  const std::vector<testing::StubCall> links = f.calls_to(at::GObj_SetupGXLink);
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[0].arg(5), 10u);
  EXPECT_EQ(links[1].arg(4), at::fn_80187C9C);
  EXPECT_EQ(links[2].arg(6), 11u);
  const std::vector<testing::StubCall> procs = f.calls_to(at::TUL_GObj_SetupProc);
  // The update functions are attached in the order camera, indexed model, common model. They are
  // the same three functions that the tests above call directly.
  EXPECT_EQ(procs[0].arg(4), at::fn_80187910);
  EXPECT_EQ(procs[1].arg(4), at::fn_80187AB4);
  EXPECT_EQ(procs[2].arg(4), at::fn_80187CF4);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80023F28)[0].arg(3), 46u);
}

}  // namespace
}  // namespace korv::game::gm_intro_normal_smoke
