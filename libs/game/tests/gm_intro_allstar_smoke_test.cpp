// The all-star intro on the port fixture: the set's frame counter and end
// flag, OnFrame's end of the scene, the build of the scene in OnEnter, the
// fighter's placement at the anchor joint with and without a partner, and
// the camera's render callback.
#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_intro_allstar_smoke {
namespace {

namespace at {
// Guest addresses serve both as the procs under test and as the targets to stub; calls are matched
// by these numbers, not by the names.
constexpr u32 lb_8000FCDC = 0x8000FCDC;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 Camera_800313E0 = 0x800313E0;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 fn_80186EFC = 0x80186EFC;
constexpr u32 fn_80186F6C = 0x80186F6C;
constexpr u32 fn_801873F0 = 0x801873F0;
constexpr u32 fn_80187494 = 0x80187494;
constexpr u32 fn_801874FC = 0x801874FC;
constexpr u32 fn_80187714 = 0x80187714;
constexpr u32 gm_Scene_IntroAllstar_OnFrame = 0x8018776C;
constexpr u32 gm_Scene_IntroAllstar_OnEnter = 0x801877A8;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
}  // namespace at

constexpr u32 kScene = 0x804736B0;  // end flag, counter, anchor joint, looping joint
constexpr u32 kArchive = 0x804D6610;
constexpr u32 kSceneData = 0x804D6614;
// OnEnter copies the two words of its argument here. The placement proc reads the first one as its
// row number in kPlacement.
constexpr u32 kEnterCopy = 0x804D6618;
constexpr u32 kPlacement = 0x803D9498;

// The blocks lie 0x100 apart, so the fields used, up to the word at 0x40, never run into the next
// object.
constexpr u32 kGObj = 0x80500000;
constexpr u32 kRoot = 0x80500100;
constexpr u32 kAnchor = 0x80500200;
constexpr u32 kPartner = 0x80500300;
constexpr u32 kPartnerRoot = 0x80500400;

// Thrown from the assert stub to leave the guest proc at that point. If the stub returned, the
// proc would run on past the failed check. The line is the one passed in r4.
struct AssertReached : std::runtime_error {
  u32 line;
  explicit AssertReached(u32 l) : std::runtime_error("assert"), line(l) {}
};

struct IntroAllstar : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override { f.register_unit("vantor/gm/gm_186E"); }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
};

TEST_F(IntroAllstar, SetProcCountsTo140AndSetsTheEndFlagOnThe141stRun) {
  stub_and_plant(f, at::fn_80186EFC, {at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll});
  f.set_u32(kGObj + 0x28, kRoot);
  f.set_u32(kScene + 0xC, 0x80500500);
  // The limit is tested before the count moves: 139 becomes 140 with no flag, while 140 stays and
  // sets it. The count 0x80000000 shows that the comparison is signed, since as an unsigned number
  // it would be far past 140 and end the scene.
  const struct {
    u32 count, next_count, end;
  } cases[] = {{0, 1, 0}, {139, 140, 0}, {140, 140, 1}, {0x80000000u, 0x80000001u, 0}};
  for (const auto& c : cases) {
    f.clear_calls();
    // The flag is cleared for each case, or the 1 set by the count of 140 would still be there for
    // the case after it.
    f.set_u32(kScene, 0);
    f.set_u32(kScene + 4, c.count);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::fn_80186EFC);
    EXPECT_EQ(rt::read32(f.cpu(), kScene + 4), c.next_count) << c.count;
    EXPECT_EQ(rt::read32(f.cpu(), kScene), c.end) << c.count;
    // Both calls are expected in each case, the ending one included: the joint in the scene's
    // fourth word is sent back to frame 0.0, then the animation is run from the root.
    ASSERT_EQ(f.calls().size(), 2u);
    EXPECT_EQ(f.calls()[0].target, at::TUL_JObjReqAnimAll);
    EXPECT_EQ(f.calls()[0].arg(3), 0x80500500u);
    EXPECT_EQ(f.calls()[0].farg(1), 0.0);
    EXPECT_EQ(f.calls()[1].arg(3), kRoot);
  }
}

TEST_F(IntroAllstar, OnFrameEndsTheSceneOnlyOnceTheFlagIsSet) {
  stub_and_plant(f, at::gm_Scene_IntroAllstar_OnFrame,
                 {at::lbArchive_80016EFC, at::lbAudioAx_800236DC, at::gm_801A4B60});
  f.set_u32(kArchive, 0x80510000);
  f.set_u32(kScene, 0);
  f.call(at::gm_Scene_IntroAllstar_OnFrame);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kScene, 1);
  f.call(at::gm_Scene_IntroAllstar_OnFrame);
  // No clear is needed between the two runs, because the first made no calls; the three counted
  // here all belong to the second.
  ASSERT_EQ(f.calls().size(), 3u);
  EXPECT_EQ(f.calls()[0].arg(3), 0x80510000u);
  EXPECT_EQ(f.calls()[2].target, at::gm_801A4B60);
}

TEST_F(IntroAllstar, OnEnterBuildsCameraLightsSetFogAndFighter) {
  // The targets stand in call order, so a repeated one is listed once per call. The set and the
  // fighter are built inside fn_801874FC and fn_801873F0, which are stubbed here, so the three
  // objects created are those of the camera, the lights and the fog.
  stub_and_plant(
      f, at::gm_Scene_IntroAllstar_OnEnter,
      {at::fn_80187714, at::lbArchive_80016DBC, at::GObj_Create, at::TUL_CObjLoadDesc, at::TUL_GObjObject_80390A70,
       at::GObj_SetupGXLinkMax, at::GObj_Create, at::lb_80011AC4, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
       at::fn_801874FC, at::GObj_Create, at::TUL_FogLoadDesc, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
       at::fn_801873F0, at::lbAudioAx_80023F28});
  constexpr u32 kData = 0x80520000;
  // Camera and fog are reached through one more pointer than the lights: kData + 4 leads to
  // 0x80520100, whose first word is the description 0x80520200, while kData + 8 holds the lights'
  // address itself.
  f.set_u32(kData + 4, kData + 0x100);
  f.set_u32(kData + 0x100, 0x80520200);  // camera description
  f.set_u32(kData + 8, 0x80520300);      // lights
  f.set_u32(kData + 0xC, kData + 0x400);
  f.set_u32(kData + 0x400, 0x80520500);  // fog description
  // The loader gives two results: the scene data through the pointer in r4 and the archive in r3.
  // OnEnter finds its descriptions through the first, so the stub has to fill in both.
  f.stub(at::lbArchive_80016DBC, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], kData);
    cpu.regs.gpr[3] = 0x80530000;
  });
  // Each object gets its own address, so later checks can tell them apart: 0x80540000 is the
  // camera's, 0x80540100 the lights' and 0x80540200 the fog's.
  u32 next = 0x80540000;
  f.stub(at::GObj_Create, [&next](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = next;
    next += 0x100;
  });
  constexpr u32 kEnter = 0x80550000;
  f.set_u32(kEnter, 0x19);
  f.set_u32(kEnter + 4, 0x83);
  // Nonzero start values make the reset visible; with zeros the checks would pass even if OnEnter
  // never wrote these words.
  f.set_u32(kScene, 7);
  f.set_u32(kScene + 4, 9);
  f.cpu().regs.gpr[3] = kEnter;
  f.call(at::gm_Scene_IntroAllstar_OnEnter);

  EXPECT_EQ(rt::read32(f.cpu(), kScene), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kScene + 4), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kEnterCopy), 0x19u);
  EXPECT_EQ(rt::read32(f.cpu(), kEnterCopy + 4), 0x83u);
  EXPECT_EQ(rt::read32(f.cpu(), kArchive), 0x80530000u);
  const testing::StubCall archive = f.calls_to(at::lbArchive_80016DBC)[0];
  EXPECT_EQ(archive.arg(3), 0x804D40D0u);
  EXPECT_EQ(archive.arg(4), kSceneData);
  EXPECT_EQ(archive.arg(5), 0x803D9738u);
  EXPECT_EQ(archive.arg(6), 0u);
  EXPECT_FALSE(archive.float_args());

  const std::vector<testing::StubCall> creates = f.calls_to(at::GObj_Create);
  ASSERT_EQ(creates.size(), 3u);
  const u32 expected_creates[3][3] = {{19, 20, 0}, {11, 3, 0}, {14, 15, 0}};
  for (u32 i = 0; i < 3; ++i)
    for (u32 a = 0; a < 3; ++a) EXPECT_EQ(creates[i].arg(3 + a), expected_creates[i][a]) << i;
  EXPECT_EQ(f.calls_to(at::TUL_CObjLoadDesc)[0].arg(3), 0x80520200u);
  EXPECT_EQ(f.calls_to(at::lb_80011AC4)[0].arg(3), 0x80520300u);
  EXPECT_EQ(f.calls_to(at::TUL_FogLoadDesc)[0].arg(3), 0x80520500u);
  const testing::StubCall render = f.calls_to(at::GObj_SetupGXLinkMax)[0];
  EXPECT_EQ(render.arg(4), at::fn_80187494);
  EXPECT_EQ(render.arg(5), 8u);
  // The mask 0x801 is (1 << 0) + (1 << 11). Its bits match the link numbers given to the lights,
  // 0, and to the fog, 11, in the checks below.
  EXPECT_EQ(rt::read64(f.cpu(), 0x80540000 + 0x20), 0x801u);
  const std::vector<testing::StubCall> links = f.calls_to(at::GObj_SetupGXLink);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].arg(4), 0x80391044u);
  EXPECT_EQ(links[0].arg(5), 0u);
  EXPECT_EQ(links[1].arg(3), 0x80540200u);
  EXPECT_EQ(links[1].arg(4), 0x803910B4u);
  EXPECT_EQ(links[1].arg(5), 11u);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80023F28)[0].arg(3), 45u);
  EXPECT_EQ(f.calls_to(at::fn_801874FC).size(), 1u);
  EXPECT_EQ(f.calls_to(at::fn_801873F0).size(), 1u);
}

struct AllstarPlacement : IntroAllstar {
  void SetUp() override {
    IntroAllstar::SetUp();
    // Six mark sites are planted: four are reached for the fighter and two more when there is a
    // partner.
    stub_and_plant_copies(f, at::fn_80186F6C,
                          {{at::__assert, 15}, {at::TUL_JObjSetMtxDirtySub, 6}, {at::Player_GetEntityAtIndex, 1}});
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kPartner + 0x28, kPartnerRoot);
    f.set_u32(kScene + 8, kAnchor);
    f.set_u32(kEnterCopy, 2);
    const f32 row[6] = {0.5f, -1.25f, 2.0f, 1.5f, 0.75f, 1.125f};
    for (u32 i = 0; i < 6; ++i) f.set_f32(kPlacement + 24 * 2 + 4 * i, row[i]);
    f.set_f32(kAnchor + 0x38, 10.0f);
    f.set_f32(kAnchor + 0x3C, 20.0f);
    f.set_f32(kAnchor + 0x40, -30.0f);
  }
};

TEST_F(AllstarPlacement, FighterStandsAtTheAnchorWithItsKindsOffsetAndScale) {
  for (const bool partner : {false, true}) {
    f.clear_calls();
    f.stub(at::Player_GetEntityAtIndex, [partner](rt::Cpu& cpu) { cpu.regs.gpr[3] = partner ? kPartner : 0; });
    // Zeroed before each pass so that the run without a partner can show that the partner's joint
    // was left alone.
    f.set_u32(kPartnerRoot + 0x38, 0);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::fn_80186F6C);
    // x is 10 - 7 + 0.5, y is 20 - 1.25 and z is -30 + 2; only x has the 7 taken off. All values
    // are exact in binary, so plain equality is enough.
    EXPECT_EQ(f32_at(kRoot + 0x38), 3.5f);
    EXPECT_EQ(f32_at(kRoot + 0x3C), 18.75f);
    EXPECT_EQ(f32_at(kRoot + 0x40), -28.0f);
    EXPECT_EQ(f32_at(kRoot + 0x2C), 1.5f);
    EXPECT_EQ(f32_at(kRoot + 0x30), 0.75f);
    EXPECT_EQ(f32_at(kRoot + 0x34), 1.125f);
    const testing::StubCall lookup = f.calls_to(at::Player_GetEntityAtIndex)[0];
    EXPECT_EQ(lookup.arg(3), 0u);
    EXPECT_EQ(lookup.arg(4), 1u);
    EXPECT_TRUE(f.calls_to(at::__assert).empty());
    const std::vector<testing::StubCall> marks = f.calls_to(at::TUL_JObjSetMtxDirtySub);
    ASSERT_EQ(marks.size(), partner ? 6u : 4u);
    if (!partner) {
      EXPECT_EQ(rt::read32(f.cpu(), kPartnerRoot + 0x38), 0u);
      continue;
    }
    // The partner is placed from the fighter's result, not from the anchor: 3.5 + 3, 18.75 + 4 and
    // -28 - 5. Its scale is the fighter's.
    EXPECT_EQ(f32_at(kPartnerRoot + 0x38), 6.5f);
    EXPECT_EQ(f32_at(kPartnerRoot + 0x3C), 22.75f);
    EXPECT_EQ(f32_at(kPartnerRoot + 0x40), -33.0f);
    EXPECT_EQ(f32_at(kPartnerRoot + 0x2C), 1.5f);
    EXPECT_EQ(f32_at(kPartnerRoot + 0x34), 1.125f);
    // The fighter's four marks come first, so index 4 is the partner's first mark.
    EXPECT_EQ(marks[4].arg(3), kPartnerRoot);
  }
}

TEST_F(AllstarPlacement, AMissingAnchorReachesTheAssertOfTheTranslationRead) {
  f.stub(at::__assert, [](rt::Cpu& cpu) { throw AssertReached(cpu.regs.gpr[4]); });
  f.set_u32(kScene + 8, 0);
  f.cpu().regs.gpr[3] = kGObj;
  try {
    f.call(at::fn_80186F6C);
    // Reached only if the proc returns normally; without it a missing assert would go unnoticed
    // here.
    ADD_FAILURE() << "no assert";
  } catch (const AssertReached& a) {
    EXPECT_EQ(a.line, 979u);
  }
  // This relies on the call having been recorded even though its stub threw.
  const testing::StubCall report = f.calls_to(at::__assert)[0];
  EXPECT_EQ(report.arg(3), 0x804D40C0u);
  EXPECT_EQ(report.arg(5), 0x804D40C8u);
}

TEST_F(IntroAllstar, CameraRendersOnlyWhenItBecomesCurrent) {
  stub_and_plant(f, at::fn_80187494,
                 {at::TUL_CObjSetCurrent, at::Camera_800313E0, at::TUL_GObj_80390ED0, at::TUL_CObjEndCurrent});
  f.set_u32(kGObj + 0x28, 0x80500800);
  for (const u32 current : {0u, 1u}) {
    f.clear_calls();
    // Clears both halves of the 64-bit mask, so the first pass can show it untouched and the
    // second that the callback itself writes it.
    f.set_u32(kGObj + 0x20, 0);
    f.set_u32(kGObj + 0x24, 0);
    f.stub(at::TUL_CObjSetCurrent, [current](rt::Cpu& cpu) { cpu.regs.gpr[3] = current; });
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::fn_80187494);
    EXPECT_EQ(f.calls_to(at::TUL_CObjSetCurrent)[0].arg(3), 0x80500800u);
    // When the camera does not become current, the callback stops after that one call: nothing is
    // drawn, and no end call is made for a camera that was never begun.
    if (current == 0) {
      EXPECT_EQ(f.calls().size(), 1u);
      EXPECT_EQ(rt::read64(f.cpu(), kGObj + 0x20), 0u);
      continue;
    }
    const testing::StubCall draw = f.calls_to(at::Camera_800313E0)[0];
    EXPECT_EQ(draw.arg(3), kGObj);
    EXPECT_EQ(draw.arg(5), 0u);
    EXPECT_EQ(draw.arg(6), 1u);
    EXPECT_EQ(rt::read64(f.cpu(), kGObj + 0x20), 0x801u);
    EXPECT_EQ(f.calls_to(at::TUL_GObj_80390ED0)[0].arg(4), 7u);
    // The end call has to come last, after the drawing that needs the camera to be current.
    EXPECT_EQ(f.calls().back().target, at::TUL_CObjEndCurrent);
  }
}

TEST_F(IntroAllstar, SetHidesTwoPartsAndKeepsTheAnchorAndLoopingJoints) {
  stub_and_plant_copies(f, at::fn_801874FC,
                        {{at::GObj_Create, 1},
                         {at::TUL_JObjLoadJoint, 1},
                         {at::TUL_GObjObject_80390A70, 1},
                         {at::GObj_SetupGXLink, 1},
                         {at::TUL_GObj_SetupProc, 1},
                         {at::gm_8016895C, 1},
                         {at::TUL_JObjReqAnimAll, 1},
                         {at::TUL_JObjAnimAll, 1},
                         {at::lb_80011E24, 4},
                         {at::__assert, 2},
                         {at::TUL_JObjSetMtxDirtySub, 2}});
  constexpr u32 kData = 0x80520000;
  // The joint description lies four reads deep: kSceneData gives kData, its first word kData +
  // 0x100, that one the model set at kData + 0x200, whose first word is 0x80520300.
  f.set_u32(kSceneData, kData);
  f.set_u32(kData, kData + 0x100);
  f.set_u32(kData + 0x100, kData + 0x200);  // the model set
  f.set_u32(kData + 0x200, 0x80520300);     // its joint description
  f.stub(at::GObj_Create, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kGObj; });
  f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRoot; });
  // The fake joint address carries the index asked for: 5 gives 0x80560500 and 0x3A gives
  // 0x80563A00. The checks below can thus tell which index ended up where.
  f.stub(at::lb_80011E24, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], 0x80560000 + (cpu.regs.gpr[5] << 8)); });
  f.call(at::fn_801874FC);
  EXPECT_EQ(f.calls_to(at::TUL_JObjLoadJoint)[0].arg(3), 0x80520300u);
  const testing::StubCall pose = f.calls_to(at::gm_8016895C)[0];
  EXPECT_EQ(pose.arg(3), kRoot);
  // The pose call takes the whole model set, while the joint loader took only the set's first
  // word.
  EXPECT_EQ(pose.arg(4), kData + 0x200);
  // The proc attached here is the frame counter tested above, which in time raises the end flag
  // that OnFrame waits for.
  EXPECT_EQ(f.calls_to(at::TUL_GObj_SetupProc)[0].arg(4), at::fn_80186EFC);
  EXPECT_EQ(f.calls_to(at::GObj_SetupGXLink)[0].arg(5), 11u);
  // Parts 0x3A and 0x3B are hidden by moving them to 10000 in z, the last word of the translation,
  // not by a flag.
  EXPECT_EQ(f32_at(0x80563A00 + 0x40), 10000.0f);
  EXPECT_EQ(f32_at(0x80563B00 + 0x40), 10000.0f);
  EXPECT_EQ(rt::read32(f.cpu(), kScene + 8), 0x80560500u);
  EXPECT_EQ(rt::read32(f.cpu(), kScene + 0xC), 0x80560600u);
  // Each lookup asks for a single joint below the root: r4 says where to store it, r5 is its
  // index, and -1 follows in r6.
  for (const testing::StubCall& lookup : f.calls_to(at::lb_80011E24)) {
    EXPECT_EQ(lookup.arg(3), kRoot);
    EXPECT_EQ(lookup.arg(6), 0xFFFFFFFFu);
    EXPECT_FALSE(lookup.float_args());
  }
}

}  // namespace
}  // namespace korv::game::gm_intro_allstar_smoke
