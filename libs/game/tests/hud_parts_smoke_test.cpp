// The HUD root's parts on the port fixture: the hazard warning's shift and
// countdown, the side markers' stacking, the score numbers' limit and
// reprint rule, the count-up's steps, the knock-out pop-ups, the panel
// layout for five players and the name-tag marker frames.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::hud_parts_smoke {
namespace {

namespace at {
// Guest addresses serve two ends here: a test calls one as the entry point of a ported routine, or
// hands it to plant and f.stub as the target of a call that such a routine makes.
constexpr u32 lb_8000B09C = 0x8000B09C;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbGetJObjCurrFrame = 0x8000BDB4;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 Player_GetPlayerSlotType = 0x8003241C;
constexpr u32 Player_GetTeam = 0x80033370;
constexpr u32 Player_GetPadPort = 0x8003345C;
constexpr u32 Player_80036428 = 0x80036428;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 gm_8016AEC8 = 0x8016AEC8;
constexpr u32 gm_8016B0E8 = 0x8016B0E8;
constexpr u32 gm_8016B258 = 0x8016B258;
constexpr u32 gm_8016B774 = 0x8016B774;
constexpr u32 gm_GetMatchEndPlayerScore = 0x8016C658;
constexpr u32 ifAll_GetPlayerHUDPosition = 0x802F3424;
constexpr u32 ifAll_802F343C = 0x802F343C;
constexpr u32 fn_802F77F8 = 0x802F77F8;
constexpr u32 if_802F7AF8 = 0x802F7AF8;
constexpr u32 if_802F7C30 = 0x802F7C30;
constexpr u32 un_802FC9B4 = 0x802FC9B4;
constexpr u32 un_802FD604 = 0x802FD604;
constexpr u32 fn_802FD680 = 0x802FD680;
constexpr u32 fn_802FD6CC = 0x802FD6CC;
constexpr u32 un_802FD708 = 0x802FD708;
constexpr u32 un_802FD8A0 = 0x802FD8A0;
constexpr u32 un_802FD8C4 = 0x802FD8C4;
constexpr u32 un_802FD928 = 0x802FD928;
constexpr u32 fn_802FDA78 = 0x802FDA78;
constexpr u32 fn_802FED14 = 0x802FED14;
constexpr u32 un_802FF128 = 0x802FF128;
constexpr u32 fn_802FF218 = 0x802FF218;
constexpr u32 un_802FF364 = 0x802FF364;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_SisLib_803A5CC4 = 0x803A5CC4;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A70A0 = 0x803A70A0;
constexpr u32 TUL_SisLib_803A7548 = 0x803A7548;
}  // namespace at

// Scratch guest objects, 0x100 bytes apart so that the fields written into one don't run into the
// next. Field 0x28 of the object at kGObj is pointed at kJoint by the tests that need it.
constexpr u32 kGObj = 0x80500000, kJoint = 0x80500100, kText = 0x80500200;

struct HudParts : ::testing::Test {
  testing::PortFixture f;
  // Writes the call sites of the routine at addr and stubs the callees. The list order is the
  // order of the sites, one four-byte word each, so the seventh target returns to offset 28; the
  // return_offsets checks rest on this. The routines excluded below run their ported code, so a
  // test goes through them for real. Stubs that must answer something are installed after
  // planting, because this loop also stubs those targets.
  void plant(u32 addr, const std::vector<u32>& targets) {
    plant_calls(f, addr, targets);
    for (const u32 t : targets)
      if (t != at::ifAll_GetPlayerHUDPosition && t != at::fn_802F77F8 && t != at::un_802FD708 &&
          t != at::un_802FF364)
        f.stub(t);
  }
  // Reinterprets the guest word instead of converting it, so the comparisons see the exact single
  // the routine stored.
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  // Integer arguments go into r3 upwards. Registers beyond the list keep what an earlier call left
  // in them, so a test must pass each argument its routine reads.
  void call(u32 addr, std::vector<u32> args) {
    for (u32 k = 0; k < args.size(); ++k) f.cpu().regs.gpr[3 + k] = args[k];
    f.call(addr);
  }
};

TEST_F(HudParts, HazardWarningShiftsInModeZeroAndCountsDown) {
  f.register_unit("vantor/if/ifhazard");
  plant(at::un_802FD708, {at::GObj_Create, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
                          at::gm_8016895C, at::TUL_GObj_SetupProc, at::__assert, at::__assert, at::__assert,
                          at::__assert, at::TUL_JObjSetMtxDirtySub});
  plant(at::un_802FD8A0, {at::un_802FD708});
  plant(at::un_802FD8C4, {at::un_802FD708});
  plant(at::un_802FD604, {at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll});
  plant(at::fn_802FD680, {at::TUL_JObjAnimAll});
  plant(at::fn_802FD6CC, {at::TUL_GObj_JObjCallback});
  f.stub(at::GObj_Create, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kGObj; });
  f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kJoint; });
  // The call that would attach the joint to the object is stubbed and stores nothing, so the link
  // is made by hand.
  f.set_u32(kGObj + 0x28, kJoint);
  for (const auto& [entry, x] : std::vector<std::pair<u32, f32>>{{at::un_802FD8A0, 20.5f}, {at::un_802FD8C4, 2.5f}}) {
    // Reset before each entry, or the second one would start from the 20.5 left by the first.
    f.set_f32(kJoint + 0x38, 2.5f);
    call(entry, {0x80510000});
    EXPECT_EQ(single(kJoint + 0x38), x) << std::hex << entry;
  }
  // Four assert sites are planted in un_802FD708; a joint that is not null must reach none of
  // them.
  EXPECT_TRUE(f.calls_to(at::__assert).empty());
  // A count of 2 keeps the word at 0x804D6D88 at 1 through the first step, and the second step
  // clears it. The loop checks the word before each step, so ending a frame early would fail
  // there.
  call(at::un_802FD604, {2});
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6D88), 1u);
  for (u32 frame = 0; frame < 2; ++frame) {
    EXPECT_EQ(rt::read32(f.cpu(), 0x804D6D88), 1u);
    call(at::fn_802FD680, {kGObj});
  }
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6D88), 0u);
  // With the word back at 0 the draw routine must return without passing the object on to the
  // joint callback.
  call(at::fn_802FD6CC, {kGObj, 0});
  EXPECT_TRUE(f.calls_to(at::TUL_GObj_JObjCallback).empty());
}

// First registers markers by slot and side, then runs the placing routine on what was registered.
// The second half depends on the bytes and colours the first half left at kMarkers.
TEST_F(HudParts, SideMarkersStackPerSideAndRegisterOncePerSlot) {
  f.register_unit("vantor/if/if_2FD9");
  constexpr u32 kMarkers = 0x804A1F10;
  plant(at::un_802FD928, {at::Player_GetPlayerSlotType});
  f.stub(at::Player_GetPlayerSlotType, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.set_bytes(0x80510000, {0x11, 0x22, 0x33, 0x44});
  // The second pair repeats slot 0 with the other side and must change nothing, since the first
  // registration wins. Slot 5 is outside the range the routine accepts. Slots 0 and 2 share side
  // 1, which gives that side a stack of two.
  for (const auto& [slot, side] : std::vector<std::pair<u32, u32>>{{0, 1}, {0, 2}, {1, 2}, {2, 1}, {5, 1}})
    call(at::un_802FD928, {slot, side, 0x80510000});
  EXPECT_EQ(rt::read8(f.cpu(), kMarkers + 0x28), 1);  // slot 0 once, left
  EXPECT_EQ(rt::read8(f.cpu(), kMarkers + 0x29), 2);  // slot 1, right
  EXPECT_EQ(rt::read8(f.cpu(), kMarkers + 0x2A), 1);  // slot 2, left
  EXPECT_EQ(rt::read8(f.cpu(), kMarkers + 0x2B), 0);  // slot 5 ignored
  // The four colour bytes were copied in order; guest memory is big-endian, so they read back as
  // one word.
  EXPECT_EQ(rt::read32(f.cpu(), kMarkers + 0x14), 0x11223344u);

  plant(at::fn_802FDA78, {at::__assert, at::__assert, at::__assert, at::__assert, at::__assert, at::__assert,
                          at::TUL_JObjSetMtxDirtySub, at::TUL_JObjSetMtxDirtySub, at::TUL_JObjSetMtxDirtySub,
                          at::TUL_JObjSetMtxDirtySub, at::TUL_JObjSetMtxDirtySub, at::lbAudioAx_80024030,
                          at::TUL_JObjAnimAll});
  constexpr u32 kChild = 0x80500300, kDObj = 0x80500400, kMObj = 0x80500500, kColour = 0x80500600;
  f.set_u32(kJoint + 0x10, kChild);
  f.set_u32(kChild + 0x18, kDObj);
  // The object's link at 0x04 leads back to itself, so a step along the list lands on the same
  // object and its material at 0x08 is still found.
  f.set_u32(kDObj + 0x04, kDObj);
  f.set_u32(kDObj + 0x08, kMObj);
  f.set_u32(kMObj + 0x0C, kColour);
  // Each byte holds a slot number, and the object's field 0x2C points at one of them. The address
  // selects the byte, and the byte selects the marker.
  f.set_bytes(0x804DDBA8, {0, 1, 2, 3});
  f.set_u32(kGObj + 0x28, kJoint);
  struct Case {
    u32 entry;
    f32 x, y, rot_z;
  };
  // Position 1 in the stack: 2.6 * 1 - 1.3, about 1.3. It is computed as one fused operation in
  // double and rounded once to single, as the guest instruction does; separate rounding could miss
  // the last bit.
  const f32 upper = f32(std::fma(f64(2.6f), 1.0, f64(-1.3f)));
  // Slots 0 and 2 stack on the left at -1.3 and about +1.3, centred on zero. Slot 1 is alone on
  // the right, so its height is 0, and it is turned by half a circle to face the other way.
  for (const Case& c : std::vector<Case>{{0, -25.0f, -1.3f, 0.0f}, {2, -25.0f, upper, 0.0f},
                                         {1, 25.0f, 0.0f, 3.1415927f}}) {
    f.set_u32(kGObj + 0x2C, 0x804DDBA8 + c.entry);
    call(at::fn_802FDA78, {kGObj});
    EXPECT_EQ(single(kJoint + 0x38), c.x) << c.entry;
    EXPECT_EQ(single(kJoint + 0x3C), c.y) << c.entry;
    EXPECT_EQ(single(kJoint + 0x24), c.rot_z) << c.entry;
  }
  // The registered colour must arrive in the material's colour block, found through joint, child,
  // object and material.
  EXPECT_EQ(rt::read32(f.cpu(), kColour + 4), 0x11223344u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802FDA78u, 0x803732E8u),
            (std::vector<u32>{28, 32, 36, 40, 28, 32, 36, 40, 28, 32, 36, 40}));
}

// The first print and the per-frame reprint share the limit of 9999, but the reprint also compares
// with the score shown last.
TEST_F(HudParts, ScoreNumbersAreLimitedAndReprintedOnlyOnChange) {
  f.register_unit("vantor/if/ifall");
  f.register_unit("vantor/if/if_2FF2");
  plant(at::un_802FF364, {at::ifAll_GetPlayerHUDPosition, at::TUL_GObjFree, at::TUL_SisLib_803A5CC4,
                          at::TUL_SisLib_803A6754, at::gm_8016B774, at::gm_GetMatchEndPlayerScore,
                          at::TUL_SisLib_803A6B98, at::TUL_SisLib_803A7548, at::GObj_Create, at::TUL_GObj_SetupProc});
  plant(at::fn_802FF218, {at::TUL_SisLib_803A70A0, at::gm_8016B774, at::gm_GetMatchEndPlayerScore,
                          at::TUL_SisLib_803A70A0});
  // The stub captures this by reference, so assigning it later changes what the game reports
  // without installing a new stub.
  i32 score = 12345;
  f.stub(at::gm_GetMatchEndPlayerScore, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = u32(score); });
  f.stub(at::TUL_SisLib_803A6754, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kText; });
  f.stub(at::TUL_SisLib_803A6B98, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 4; });
  f.stub(at::GObj_Create, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kGObj; });
  // The height of slot 1 in the panel position table, whose entries are 12 bytes long with y at
  // offset 4. The position lookup runs for real and finds it, so the text must land at 3.2 + 1.5.
  f.set_f32(0x804A0FF0 + 12 + 4, 1.5f);
  call(at::un_802FF364, {1});
  const auto printed = f.calls_to(at::TUL_SisLib_803A6B98);
  ASSERT_EQ(printed.size(), 1u);
  // 12345 is above the limit and prints as 9999.
  EXPECT_EQ(printed[0].arg(5), 9999u);
  EXPECT_EQ(f32(printed[0].farg(2)), 3.2f + 1.5f);
  EXPECT_EQ(rt::read32(f.cpu(), kText + 0x58), 0x802FF360u);
  // The steps build on each other: -5 differs from the 9999 on screen and prints, the same -5
  // again prints nothing, and 20000 prints as 9999.
  for (const auto& [now, prints] : std::vector<std::pair<i32, size_t>>{{-5, 1}, {-5, 0}, {20000, 1}}) {
    score = now;
    // Cleared on each pass, so the counts below belong to one call, and the return offset checked
    // at the end comes from the last reprint alone.
    f.clear_calls();
    call(at::fn_802FF218, {kGObj});
    const auto reprints = f.calls_to(at::TUL_SisLib_803A70A0);
    ASSERT_EQ(reprints.size(), prints) << now;
    if (prints != 0) {
      // The limit works upwards only, so -5 passes unchanged. The value sits in r6 here, one
      // register further than in the first print.
      EXPECT_EQ(i32(reprints[0].arg(6)), std::min(now, 9999));
    }
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802FF218u, 0x803A70A0u), (std::vector<u32>{16}));
}

TEST_F(HudParts, CountUpStepsEveryPeriodAndPlacesTheModel) {
  f.register_unit("vantor/if/ifcoget");
  plant(at::fn_802FED14, {at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll, at::lbAudioAx_800237A8,
                          at::lbAudioAx_800237A8, at::__assert, at::__assert, at::TUL_JObjSetMtxDirtySub,
                          at::TUL_JObjSetMtxDirtySub, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll});
  f.set_u32(kGObj + 0x28, kJoint);
  // Position 108 and 120, a count of 3 and a period of 5 frames.
  call(at::un_802FF128, {108, 120, 3, 5});
  std::vector<u32> step_frames;
  // Twenty frames run one period past the third step, so a fourth step at frame 20 would show up
  // in step_frames.
  for (u32 frame = 1; frame <= 20; ++frame) {
    // A sound found after this call belongs to the current frame, which is what lets the frame
    // number be recorded with it.
    f.clear_calls();
    call(at::fn_802FED14, {kGObj});
    for (const auto& c : f.calls_to(at::lbAudioAx_800237A8)) {
      EXPECT_EQ(testing::call_text(c), "800237A8(000000B3, 0000007F, 00000040)") << "sound 179, volume 127, pan 64";
      step_frames.push_back(frame);
    }
  }
  EXPECT_EQ(step_frames, (std::vector<u32>{5, 10, 15}));
  EXPECT_EQ(single(kJoint + 0x3C), 12.0f);
  // The quotient is rounded to single before the subtraction, in the same order as the routine:
  // 108 / 10.9589 is about 9.855, and less 29.2 that gives about -19.345.
  EXPECT_EQ(single(kJoint + 0x38), f32(f32(108.0f / 10.9589f) - 29.2f));
  EXPECT_EQ(rt::read8(f.cpu(), 0x803F9E08 + 1), 3);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802FED14u, 0x803732E8u), (std::vector<u32>{28, 32}));
}

// The attacker slot a knock-out reports for a slot without a fighter (6) gets
// no pop-up: the word it would address lies past the pop-up table.
TEST_F(HudParts, KnockOutPopUpsFollowTheAttackerAndTheRules) {
  f.register_unit("vantor/if/ifall");
  f.register_unit("vantor/if/if_2F72");
  constexpr u32 kMarks = 0x804A1340, kSection = 0x80510000, kSet = 0x80510100;
  // The routine finds its model set through two pointers, from kMarks to the section and from
  // there to the set, so both must be filled in.
  f.set_u32(kMarks, kSection);
  f.set_u32(kSection, kSet);
  plant(at::fn_802F77F8, {at::TUL_GObjFree, at::TUL_GObjFree, at::GObj_Create, at::TUL_JObjLoadJoint,
                          at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::gm_8016895C, at::TUL_JObjReqAnimAll,
                          at::TUL_JObjAnimAll, at::ifAll_GetPlayerHUDPosition, at::__assert,
                          at::TUL_JObjSetMtxDirtySub});
  // The pop-up builder fn_802F77F8 has two call sites in each entry and is left unstubbed, so
  // every pop-up made shows up as calls to the builder's own callees.
  plant(at::if_802F7AF8, {at::Player_80036428, at::fn_802F77F8, at::TUL_GObj_SetupProc, at::fn_802F77F8,
                          at::TUL_GObj_SetupProc});
  plant(at::if_802F7C30, {at::gm_8016AEC8, at::fn_802F77F8, at::TUL_GObj_SetupProc, at::fn_802F77F8,
                          at::TUL_GObj_SetupProc});
  f.stub(at::GObj_Create, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kGObj; });
  f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kJoint; });
  u32 value = 0;
  f.stub(at::Player_80036428, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = value; });
  f.stub(at::gm_8016AEC8, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = value; });
  // Reads r5 of the calls to gm_8016895C as the animation index. The builder makes that call for a
  // pop-up, so the list gives both how many were made and which kind.
  auto animations = [&] {
    std::vector<u32> anims;
    for (const auto& c : f.calls_to(at::gm_8016895C)) anims.push_back(c.arg(5));
    return anims;
  };
  struct Case {
    u32 entry, value;
    std::vector<u32> anims;
  };
  // For the knock-out entry, attacker 2 gives a second pop-up after animation 1, while 6 leaves
  // the first one alone. For the rules entry the value is signed: -1 gives animation 1, -2 gives
  // animation 0, and 0 gives no pop-up.
  for (const Case& c : std::vector<Case>{{at::if_802F7AF8, 2, {1, 2}},
                                         {at::if_802F7AF8, 6, {1}},
                                         {at::if_802F7C30, 0xFFFFFFFF, {1}},
                                         {at::if_802F7C30, 0xFFFFFFFE, {0}},
                                         {at::if_802F7C30, 0, {}}}) {
    f.clear_calls();
    value = c.value;
    call(c.entry, {3});
    EXPECT_EQ(animations(), c.anims) << std::hex << c.entry << " " << c.value;
  }
  // This word must still be zero after all the cases, the one with attacker 6 included.
  EXPECT_EQ(rt::read32(f.cpu(), kMarks + 52), 0u);
}

TEST_F(HudParts, FiveAndSixPlayerPanelsAreSqueezedAndOtherCountsKeepTheRest) {
  f.register_unit("vantor/if/ifall");
  std::vector<u32> sites;
  // The two callees alternate, a joint lookup followed by a position read, so the sites are
  // planted in pairs.
  for (u32 k = 0; k < 16; ++k) {
    sites.push_back(at::lb_80011E24);
    sites.push_back(at::lb_8000B1CC);
  }
  plant(at::ifAll_802F343C, sites);
  // The returned joint pointer carries the joint index in its low part, so the position stub can
  // tell which joint was asked for.
  f.stub(at::lb_80011E24, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], 0x80520000 + cpu.regs.gpr[5]); });
  // Turns the index back into a position: joint 6 gives x = 60 and joint 2 gives x = 20, with y
  // fixed at 1. An x in the table therefore names the joint it came from.
  f.stub(at::lb_8000B1CC, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[5], std::bit_cast<u32>(f32(cpu.regs.gpr[3] - 0x80520000) * 10.0f));
    rt::write32(cpu, cpu.regs.gpr[5] + 4, std::bit_cast<u32>(1.0f));
  });
  constexpr u32 kPositions = 0x804A0FF0;
  // Player counts outside 1 to 6 must return before looking up a joint.
  for (const u32 n : {0u, 7u}) {
    call(at::ifAll_802F343C, {n});
    EXPECT_TRUE(f.calls_to(at::lb_80011E24).empty()) << n;
  }
  const std::vector<u32> joints = {6, 2, 3, 4, 5, 7};
  for (const u32 n : {5u, 6u}) {
    call(at::ifAll_802F343C, {n});
    for (u32 i = 0; i < 6; ++i) {
      // Panel 0 reads joint 6, so its x is 60 * 0.65 = 39. All six positions are filled even for
      // five players, and y is not scaled.
      EXPECT_EQ(single(kPositions + 12 * i), f32(f32(joints[i]) * 10.0f * 0.65f)) << n << " " << i;
      EXPECT_EQ(single(kPositions + 12 * i + 4), 1.0f);
    }
  }
  // One player rewrites the first position alone, from joint 9 and without the squeeze: 9 * 10 =
  // 90. Position 1 still holds the 20 * 0.65 = 13 of the previous call, so this check relies on
  // the loop before it.
  call(at::ifAll_802F343C, {1});
  EXPECT_EQ(single(kPositions), 90.0f);
  EXPECT_EQ(single(kPositions + 12), f32(20.0f * 0.65f));
  // The lookup is plain address arithmetic: 0x804A0FF0 + 6 * 12 = 0x804A1038.
  call(at::ifAll_GetPlayerHUDPosition, {6});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x804A1038u);
}

TEST_F(HudParts, MarkerFramesFromTheTables) {
  f.register_unit("vantor/if/ifnametag");
  plant(at::un_802FC9B4, {at::Player_GetPadPort, at::gm_8016B258, at::gm_8016B0E8, at::Player_GetTeam,
                          at::Player_GetPadPort});
  // Every cell encodes its own place as 100 + 10 * row + column, so a result of 123 means row 2,
  // column 3.
  for (u32 row = 0; row < 5; ++row)
    for (u32 column = 0; column < 5; ++column) f.set_f32(0x803F98B8 + 20 * row + 4 * column, f32(100 + 10 * row + column));
  // The second table starts right after the 5 by 5 one, 100 bytes on. Its entry 1 gets a value the
  // first table can't produce.
  f.set_f32(0x803F991C + 4 * 1, 77.0f);
  u32 shared = 0;
  // Slot 3, which the cases pass, gets port 2, so rows picked by port show up as 12x.
  f.stub(at::Player_GetPadPort, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0 ? 1 : 2; });
  f.stub(at::gm_8016B258, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = shared; });
  f.stub(at::gm_8016B0E8, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
  f.stub(at::Player_GetTeam, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  struct Case {
    u32 team, flag, type, shared;
    f64 frame;
  };
  // With flag 0, type 1 gives the fixed frame 18 without a table, and type 0 uses column 3 of the
  // port's row. With flag 1 the column is the team, and type 1 moves from the port's row to row 4.
  // The shared setting switches to the second table for team 1 but not for team 2, which still
  // gets 142.
  for (const Case& c : std::vector<Case>{{1, 0, 1, 0, 18.0},
                                         {1, 0, 0, 0, 123.0},
                                         {1, 1, 0, 0, 121.0},
                                         {1, 1, 1, 0, 141.0},
                                         {1, 1, 1, 1, 77.0},
                                         {2, 1, 1, 1, 142.0}}) {
    shared = c.shared;
    call(at::un_802FC9B4, {3, c.team, c.flag, c.type});
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, c.frame) << c.team << c.flag << c.type << c.shared;
  }
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802FC9B4u, 0x8003345Cu), (std::vector<u32>{4, 4, 4, 4, 4, 20, 4}));
}

}  // namespace
}  // namespace korv::game::hud_parts_smoke
