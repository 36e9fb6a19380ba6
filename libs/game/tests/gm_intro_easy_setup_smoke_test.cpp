// The easy intro's setup on the port fixture: what each scene variant
// builds, the number overlay's counters and sound, the fighters' slots and
// procs, and where the labels go.
#include <gtest/gtest.h>

#include <bit>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_intro_easy_setup_smoke {
namespace {

namespace at {
// Guest addresses serve three purposes in the tests: keys for stubs, entry points for f.call, and
// values expected in call arguments or recorded targets. A wrong digit here can therefore stub or
// match the wrong function without a compile error.
constexpr u32 lb_8000FCDC = 0x8000FCDC;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 Camera_Init = 0x80028B9C;
constexpr u32 Player_SetPlayerCharacter = 0x800323A0;
constexpr u32 Player_SetSlottype = 0x8003254C;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_SetCostumeId = 0x80033208;
constexpr u32 Player_SetPadPort = 0x800334CC;
constexpr u32 Player_SetModelScale = 0x80033B3C;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_SetFlagsBit5 = 0x800359A8;
constexpr u32 Player_80036CF0 = 0x80036CF0;
constexpr u32 Player_InitAllPlayers = 0x80036D58;
constexpr u32 Player_80036E20 = 0x80036E20;
constexpr u32 Player_80036F34 = 0x80036F34;
constexpr u32 mpColl_80041C78 = 0x80041C78;
constexpr u32 efLib_Init = 0x8005B4B8;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 ftDemo_ObjAllocInit = 0x800BEB28;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 fn_8018504C = 0x8018504C;
constexpr u32 fn_8018569C = 0x8018569C;
constexpr u32 fn_8018575C = 0x8018575C;
constexpr u32 fn_80185A0C = 0x80185A0C;
constexpr u32 fn_80185D64 = 0x80185D64;
constexpr u32 fn_80185E34 = 0x80185E34;
constexpr u32 fn_80185F5C = 0x80185F5C;
constexpr u32 fn_80186080 = 0x80186080;
constexpr u32 fn_801861B8 = 0x801861B8;
constexpr u32 fn_80186400 = 0x80186400;
constexpr u32 fn_80186634 = 0x80186634;
constexpr u32 Ground_801C0378 = 0x801C0378;
constexpr u32 Stage_802251E8 = 0x802251E8;
constexpr u32 Stage_8022524C = 0x8022524C;
constexpr u32 Item_80266FA8 = 0x80266FA8;
constexpr u32 Item_80266FCC = 0x80266FCC;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
constexpr u32 TUL_SisLib_803A611C = 0x803A611C;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A6B98 = 0x803A6B98;
constexpr u32 TUL_SisLib_803A7548 = 0x803A7548;
}  // namespace at

// Two separate state blocks, with kCopy 0xE4 bytes after kWork. The tests read counters and label
// pointers in kWork, and set the variant, team sizes and fighter lists in kCopy.
constexpr u32 kWork = 0x804735A8, kCopy = 0x8047368C;
// One word with two roles: the setup test uses it to choose the first data file, and the sound
// test uses it as the message number.
constexpr u32 kFileIndex = kCopy + 4;
constexpr u32 kP1 = 0x80600000, kP2 = 0x80600100, kD = 0x80620000;

// gtest builds a new fixture for each TEST_F, so every test has to plant its own stubs and guest
// memory.
struct IntroEasySetup : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override { f.register_unit("vantor/gm/gm_1832"); }
  // The second number of a pair is not how many calls a run makes: Player_SetPlayerCharacter is
  // listed with 1, yet one run of fn_80185E34 calls it twice. The function whose callees are
  // listed comes last here but second in the helper.
  void stub_all(const std::vector<std::pair<u32, u32>>& callees, u32 function) {
    stub_and_plant_copies(f, function, callees);
  }
};

TEST_F(IntroEasySetup, EachVariantBuildsItsObjects) {
  stub_all({{at::lbArchive_80016DBC, 3}, {at::Camera_Init, 1}, {at::lb_8000FCDC, 1}, {at::mpColl_80041C78, 1},
            {at::Ground_801C0378, 1}, {at::Stage_802251E8, 1}, {at::Item_80266FA8, 1}, {at::Item_80266FCC, 1},
            {at::Stage_8022524C, 1}, {at::efLib_Init, 1}, {at::efAsync_LoadSync, 1}, {at::GObj_Create, 13},
            {at::lb_80011AC4, 1}, {at::TUL_GObjObject_80390A70, 13}, {at::GObj_SetupGXLink, 7},
            {at::GObj_SetupGXLinkMax, 6}, {at::TUL_CObjLoadDesc, 6}, {at::TUL_JObjLoadJoint, 3},
            {at::TUL_GObj_SetupProc, 3}, {at::gm_8016895C, 3}, {at::TUL_JObjReqAnimAll, 3},
            {at::TUL_JObjAnimAll, 3}, {at::lb_80011E24, 6}, {at::TUL_FogLoadDesc, 3}, {at::fn_80186400, 3},
            {at::fn_801861B8, 2}, {at::fn_80185D64, 2}, {at::fn_80185E34, 2}, {at::fn_80185F5C, 1},
            {at::fn_80185A0C, 1}, {at::fn_80186080, 1}, {at::lbAudioAx_80023F28, 1}},
           at::fn_80186634);
  // The loader's second argument is the address that receives the root pointer, so it tells which
  // archive is being loaded. The returned handle is root + 0x1000, a different value from the
  // root, so the checks on 0x804D65F4 and 0x804D65F8 can tell one from the other.
  f.stub(at::lbArchive_80016DBC, [](rt::Cpu& cpu) {
    const u32 root = cpu.regs.gpr[4] == 0x804D65FC ? kP1 : cpu.regs.gpr[4] == 0x804D6600 ? kP2 : kD;
    rt::write32(cpu, cpu.regs.gpr[4], root);
    cpu.regs.gpr[3] = root + 0x1000;
  });
  // Each created object gets its own 0x100 bytes, from 0x80630100 up. The counter keeps running
  // across the cases, so a field read from an object cannot be left over from an earlier variant.
  u32 next = 0x80630000;
  f.stub(at::GObj_Create, [&next](rt::Cpu& cpu) { cpu.regs.gpr[3] = next += 0x100; });
  // The returned 2 is the next free slot, and variant 1 is checked to hand it on to fn_80185F5C.
  f.stub(at::fn_80185E34, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 2; });
  // Entry k of the file table holds 0x80610000 + 0x10 * k, so index 2 must show up as 0x80610020
  // in the second load.
  for (u32 k = 0; k < 4; ++k) f.set_u32(0x803B7C58 + 4 * k, 0x80610000 + 0x10 * k);
  // Each pair is an address and the pointer stored there, forming the chains the setup follows.
  // For example kP2 + 4 leads to kP2 + 0x50, which holds 0x80640300, the description expected for
  // the second camera. The leaf values differ so that a wrong chain shows up.
  const u32 words[][2] = {{kP1, kP1 + 0x20}, {kP1 + 0x20, kP1 + 0x30}, {kP1 + 0x30, kP1 + 0x40}, {kP1 + 4, kP1 + 0x50},
                          {kP1 + 0x50, 0x80640000}, {kP1 + 8, 0x80640100}, {kP1 + 12, kP1 + 0x60},
                          {kP1 + 0x60, 0x80640200}, {kP2, kP2 + 0x20}, {kP2 + 0x20, kP2 + 0x30},
                          {kP2 + 0x30, kP2 + 0x40}, {kP2 + 4, kP2 + 0x50}, {kP2 + 0x50, 0x80640300}};
  for (const auto& w : words) f.set_u32(w[0], w[1]);
  const struct {
    u32 variant;
    std::vector<u32> built;  // the unit's own builders called, in order
    u32 second_camera;       // 0: no cameras
  } cases[] = {
      {1, {at::fn_80186400, at::fn_801861B8, at::fn_80185D64, at::fn_80185E34, at::fn_80185F5C}, at::fn_8018575C},
      {4, {at::fn_80186400, at::fn_801861B8, at::fn_80185D64, at::fn_80185A0C, at::fn_80185E34}, at::fn_8018569C},
      {3, {at::fn_80186400, at::fn_80186080}, at::fn_8018575C},
      {5, {}, 0},
  };
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u32(kCopy, c.variant);
    // Must be set again on each pass, because the setup clears this word for every tested variant
    // but 3. Otherwise the next case would pick entry 0 of the file table.
    f.set_u32(kFileIndex, 2);
    f.call(at::fn_80186634);
    const auto loads = f.calls_to(at::lbArchive_80016DBC);
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[0].arg(3), 0x803D9478u);
    EXPECT_EQ(loads[1].arg(3), 0x80610020u) << "the first data file chosen by the index";
    EXPECT_EQ(loads[2].arg(3), 0x804D40B0u);
    for (const auto& load : loads) EXPECT_FALSE(load.float_args());
    EXPECT_EQ(rt::read32(f.cpu(), 0x804D65F4), kP1 + 0x1000);
    EXPECT_EQ(rt::read32(f.cpu(), 0x804D65F8), kP2 + 0x1000);
    // Variant 3 keeps its index, which the message sound in fn_8018504C later depends on; the
    // other variants end with 0.
    EXPECT_EQ(rt::read32(f.cpu(), kFileIndex), c.variant == 3 ? 2u : 0u);
    EXPECT_EQ(f.calls_to(at::lb_80011AC4).at(0).arg(3), 0x80640100u) << "the light descriptions";
    std::vector<u32> built;
    // The inclusive bounds are the lowest and highest builder addresses. They leave out
    // fn_80186634 itself and the callbacks below 0x80185A0C, so only builder calls remain, in call
    // order.
    for (const auto& call : f.calls())
      if (call.target >= 0x80185A0C && call.target <= 0x80186400) built.push_back(call.target);
    EXPECT_EQ(built, c.built) << c.variant;
    if (c.variant == 1) {
      EXPECT_EQ(f.calls_to(at::fn_80185F5C).at(0).arg(3), 2u) << "team B after team A";
    }
    const auto links = f.calls_to(at::GObj_SetupGXLinkMax);
    // Variant 5 still loads its three archives, sets up the lights and makes the audio call, but
    // gets no cameras and none of the builders.
    if (c.second_camera == 0) {
      EXPECT_TRUE(links.empty());
    } else {
      ASSERT_EQ(links.size(), 2u);
      EXPECT_EQ(links[0].arg(4), at::TUL_GObj_803910D8);
      // The 64-bit mask 0x801 has bits 0 and 11 set.
      EXPECT_EQ(rt::read64(f.cpu(), links[0].arg(3) + 0x20), 0x801u);
      EXPECT_EQ(links[1].arg(4), c.second_camera);
      EXPECT_EQ(f.calls_to(at::TUL_CObjLoadDesc).at(1).arg(3), 0x80640300u);
      const auto procs = f.calls_to(at::TUL_GObj_SetupProc);
      ASSERT_EQ(procs.size(), 1u);
      // The proc attached here is the overlay update that the next test calls directly.
      EXPECT_EQ(procs[0].arg(4), at::fn_8018504C);
      EXPECT_EQ(procs[0].arg(5), 17u);
    }
    EXPECT_EQ(f.calls_to(at::lbAudioAx_80023F28).at(0).arg(3), 45u);
  }
}

TEST_F(IntroEasySetup, NumberOverlayCountersAndTheMessageSound) {
  stub_all({{at::TUL_JObjReqAnimAll, 2}, {at::TUL_JObjAnimAll, 2}, {at::lbAudioAx_800237A8, 3}}, at::fn_8018504C);
  f.set_u32(kWork + 0x14, 0x80650100);  // looping joint
  f.set_u32(kWork + 0x18, 0x80650200);  // one-shot joint
  f.set_u8(kCopy + 0x0A, 3);
  // Both counters go up by one per call. At 49 the looping one returns to 0, giving a cycle of 50,
  // while the one-shot one stays at 49.
  const struct {
    u16 loop, once, next_loop, next_once;
  } counters[] = {{0, 0, 1, 1}, {48, 48, 49, 49}, {49, 49, 0, 49}};
  for (const auto& c : counters) {
    f.clear_calls();
    f.set_u16(kWork + 0x3A, c.loop);
    f.set_u16(kWork + 0x3C, c.once);
    f.call(at::fn_8018504C);
    EXPECT_EQ(rt::read16(f.cpu(), kWork + 0x3A), c.next_loop);
    EXPECT_EQ(rt::read16(f.cpu(), kWork + 0x3C), c.next_once);
    // The one-shot joint is requested first, then the looping one, each with its counter after the
    // step. Starting from 49 and 49, the frames are 149 for the one-shot joint and 100 for the
    // looping one.
    const auto frames = f.calls_to(at::TUL_JObjReqAnimAll);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].arg(3), 0x80650200u);
    EXPECT_EQ(frames[0].farg(1), 100.0 + c.next_once);
    EXPECT_EQ(frames[1].arg(3), 0x80650100u);
    EXPECT_EQ(frames[1].farg(1), 100.0 + c.next_loop);
  }
  // A sound needs variant 3, a message from 1 to 3 and frame 45 all at once. The silent cases
  // start from a sounding combination and break one condition each: the message (0 or 4), the
  // variant, or the frame.
  const struct {
    u32 variant, message;
    u16 frame;
    u32 sound;  // 0: none
  } sounds[] = {{3, 3, 45, 40007}, {3, 2, 45, 40009}, {3, 1, 45, 510052}, {3, 0, 45, 0},
                {3, 4, 45, 0},     {0, 3, 45, 0},     {3, 3, 44, 0}};
  for (const auto& c : sounds) {
    f.clear_calls();
    f.set_u32(kCopy, c.variant);
    f.set_u32(kFileIndex, c.message);
    // The value on entry decides: 45 plays, while 44 stays silent even though the call may move
    // the counter on.
    f.set_u16(kWork + 0x38, c.frame);
    f.call(at::fn_8018504C);
    const auto played = f.calls_to(at::lbAudioAx_800237A8);
    if (c.sound == 0) {
      EXPECT_TRUE(played.empty()) << c.variant << " " << c.message;
    } else {
      ASSERT_EQ(played.size(), 1u);
      EXPECT_EQ(played[0].arg(3), c.sound);
    }
  }
}

TEST_F(IntroEasySetup, FightersTakeSlotsInTurnAndEmptyEntriesTakeNone) {
  stub_all({{at::ftDemo_ObjAllocInit, 1}, {at::Player_InitAllPlayers, 1}, {at::Player_80036E20, 2}},
           at::fn_80185D64);
  // Both teams' builders make the same calls, so one list is planted for each of the two
  // functions.
  const std::vector<std::pair<u32, u32>> slot_calls = {
      {at::Player_80036CF0, 1}, {at::Player_SetPlayerCharacter, 1}, {at::Player_SetCostumeId, 1},
      {at::Player_SetPadPort, 1}, {at::Player_SetSlottype, 1}, {at::Player_SetFacingDirection, 1},
      {at::Player_SetModelScale, 1}, {at::Player_SetFlagsBit5, 1}, {at::Player_80036F34, 1},
      {at::Player_GetEntity, 1}, {at::TUL_GObj_SetupProc, 1}};
  stub_all(slot_calls, at::fn_80185E34);
  stub_all(slot_calls, at::fn_80185F5C);
  // The entity address carries the slot number in its low digits, so the proc check below proves
  // that each proc went to the right fighter.
  f.stub(at::Player_GetEntity, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80660000 + cpu.regs.gpr[3]; });
  // Two tables of six procs lie back to back, one per team. The stored values name their table and
  // index: 0x80184103 is entry 3 of the second.
  for (u32 k = 0; k < 6; ++k) {
    f.set_u32(0x803B7C28 + 4 * k, 0x80184000 + k);
    f.set_u32(0x803B7C40 + 4 * k, 0x80184100 + k);
  }
  f.set_u32(0x804D65F4, 0x80670000);
  // From kCopy + 0x0B: the two team sizes, three kinds for team A, three for team B, then three
  // costumes for each. Kind 33 marks an empty entry, here the first of team A and the second of
  // team B.
  f.set_bytes(kCopy + 0x0B, {3, 3, 33, 2, 7, 4, 33, 29, 0xA0, 0xA1, 0xA2, 0xB0, 0xB1, 0xB2});
  f.set_bytes(kCopy + 0x19, {0xC0, 0xC1, 0xC2, 0xD0, 0xD1, 0xD2});

  // Has to run before the builders, since it replaces kind 29 with 5 in the list itself and
  // fn_80185F5C then reads the 5.
  f.call(at::fn_80185D64);
  EXPECT_EQ(rt::read8(f.cpu(), kCopy + 0x12), 5u) << "kind 29 stands as 5";
  std::vector<u32> requested;
  for (const auto& call : f.calls_to(at::Player_80036E20)) {
    requested.push_back(call.arg(3));
    EXPECT_EQ(call.arg(4), 0x80670000u);
    EXPECT_EQ(call.arg(5), 1u);
  }
  EXPECT_EQ(requested, (std::vector<u32>{2, 7, 4, 5}));

  f.clear_calls();
  f.call(at::fn_80185E34);
  EXPECT_EQ(f.cpu().regs.gpr[3], 2u) << "two fighters made";
  // No argument is set: the slot is the 2 that fn_80185E34 left in r3, so no other guest call may
  // come between the two.
  f.call(at::fn_80185F5C);  // from slot 2
  const auto kinds = f.calls_to(at::Player_SetPlayerCharacter);
  ASSERT_EQ(kinds.size(), 4u);
  // Slots are counted without gaps, but costume, flag and proc follow the entry's place in its
  // list. Team A's entry 1 takes slot 0 with costume 0xA1 and proc 1; team B's entry 2 takes slot
  // 3 with costume 0xB2 and proc 3 + 2 = 5.
  const struct {
    u32 slot, kind, costume, flag, entry, proc;
  } made[] = {{0, 2, 0xA1, 0xC1, 5, 0x80184001},
              {1, 7, 0xA2, 0xC2, 5, 0x80184002},
              {2, 4, 0xB0, 0xD0, 6, 0x80184103},
              {3, 5, 0xB2, 0xD2, 6, 0x80184105}};
  // The calls were not cleared between the two builders, so records 0 and 1 belong to team A and 2
  // and 3 to team B.
  for (u32 k = 0; k < 4; ++k) {
    EXPECT_EQ(kinds[k].arg(3), made[k].slot);
    EXPECT_EQ(kinds[k].arg(4), made[k].kind);
    EXPECT_EQ(f.calls_to(at::Player_SetCostumeId)[k].arg(4), made[k].costume);
    EXPECT_EQ(f.calls_to(at::Player_SetFlagsBit5)[k].arg(4), made[k].flag);
    EXPECT_EQ(f.calls_to(at::Player_SetSlottype)[k].arg(4), 2u);
    EXPECT_EQ(f.calls_to(at::Player_SetFacingDirection)[k].farg(1), 0.0);
    EXPECT_EQ(f.calls_to(at::Player_SetModelScale)[k].farg(1), 1.0);
    EXPECT_EQ(f.calls_to(at::Player_80036F34)[k].arg(4), made[k].entry);
    const testing::StubCall proc = f.calls_to(at::TUL_GObj_SetupProc)[k];
    EXPECT_EQ(proc.arg(3), 0x80660000 + made[k].slot);
    EXPECT_EQ(proc.arg(4), made[k].proc);
    EXPECT_EQ(proc.arg(5), 22u);
  }
}

TEST_F(IntroEasySetup, LabelsByTeamSizeAndTheCopiesSingleLabel) {
  stub_all({{at::TUL_SisLib_803A611C, 1}, {at::TUL_SisLib_803A62A0, 1}, {at::TUL_SisLib_803A6754, 2},
            {at::TUL_SisLib_803A6B98, 3}, {at::TUL_SisLib_803A7548, 3}},
           at::fn_801861B8);
  u32 next = 0x80680000;
  // Separate text objects 0x100 bytes apart keep the fields checked at up to + 0x4A from
  // overlapping.
  f.stub(at::TUL_SisLib_803A6754, [&next](rt::Cpu& cpu) { cpu.regs.gpr[3] = next += 0x100; });
  f.set_u32(0x804D6604, kD);
  // Each float in the position table holds its own index, so a coordinate passed to a call reveals
  // the offset it was read from; value() turns an offset into that index.
  for (u32 k = 0; k < 0x100; ++k) f.set_f32(kD + 0x57C + 4 * k, f32(k));
  const auto value = [](u32 offset) { return f64((offset - 0x57C) / 4); };
  // Outside variant 4, team B gets one label per fighter. In variant 4 it gets a single label
  // whatever its size, and none when the size is 0.
  const struct {
    u32 variant;
    u8 count_a, count_b;
    u32 labels_b;
  } cases[] = {{0, 2, 3, 3}, {4, 1, 2, 1}, {4, 1, 0, 0}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u32(kCopy, c.variant);
    f.set_u8(kCopy + 0x0B, c.count_a);
    f.set_u8(kCopy + 0x0C, c.count_b);
    f.call(at::fn_801861B8);
    const auto lines = f.calls_to(at::TUL_SisLib_803A6B98);
    const auto values = f.calls_to(at::TUL_SisLib_803A7548);
    ASSERT_EQ(lines.size(), c.count_a + c.labels_b) << c.variant;
    for (u32 i = 0; i < c.count_a; ++i) {
      // Each team size has a 48-byte block of four runs of three floats: x, y, and the pair for
      // the second call. With size 2 and label 1, row is 96 + 4 = 100, so the expected values are
      // 25, 28, 31 and 34.
      const u32 row = 48 * c.count_a + 4 * i;
      EXPECT_EQ(rt::read32(f.cpu(), kWork + 0x20 + 4 * i), lines[i].arg(3));
      EXPECT_EQ(lines[i].farg(1), value(0x57C + row));
      EXPECT_EQ(lines[i].farg(2), value(0x588 + row));
      EXPECT_EQ(lines[i].arg(4), 0x804D40B8u);
      EXPECT_FALSE(lines[i].float_args());
      EXPECT_EQ(values[i].farg(1), value(0x594 + row));
      EXPECT_EQ(values[i].farg(2), value(0x5A0 + row));
    }
    for (u32 k = 0; k < c.labels_b; ++k) {
      const testing::StubCall& line = lines[c.count_a + k];
      const testing::StubCall& pair = values[c.count_a + k];
      const u32 row = 48 * c.count_b + 4 * k;
      // The fixed offsets for variant 4 equal the row for a team of one (0x57C + 48 = 0x5AC), even
      // though count_b is 2 in that case.
      const u32 x = c.variant == 4 ? 0x5AC : 0x57C + row, y = c.variant == 4 ? 0x5B8 : 0x588 + row;
      const u32 first = c.variant == 4 ? 0x5C4 : 0x594 + row, second = c.variant == 4 ? 0x5D0 : 0x5A0 + row;
      // Team B reads the same table as team A and is moved right by 340; only the first value of
      // each pair shifts. The single label lands at x = 340 + 12 = 352 and y = 15.
      EXPECT_EQ(line.farg(1), 340.0 + value(x));
      EXPECT_EQ(line.farg(2), value(y));
      EXPECT_EQ(pair.farg(1), 340.0 + value(first));
      EXPECT_EQ(pair.farg(2), value(second));
      // Team B's pointers start at + 0x2C, right after the three words kept for team A at + 0x20.
      const u32 text = rt::read32(f.cpu(), kWork + 0x2C + 4 * k);
      EXPECT_EQ(text, line.arg(3));
      EXPECT_EQ(rt::read8(f.cpu(), text + 0x49), 1u);
      EXPECT_EQ(rt::read8(f.cpu(), text + 0x4A), 1u);
      // 0x3F800000 is the bit pattern of the float 1.0.
      EXPECT_EQ(rt::read32(f.cpu(), text + 0x24), 0x3F800000u);
      EXPECT_EQ(rt::read32(f.cpu(), text + 0x28), 0x3F800000u);
    }
  }
}

}  // namespace
}  // namespace korv::game::gm_intro_easy_setup_smoke
