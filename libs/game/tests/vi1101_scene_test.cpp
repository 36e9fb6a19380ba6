// The vi1101 cut-scene on the port fixture: OnEnter's call list with the
// camera taken from description A or B by the unlock of kind 7 (any non-zero
// answer), through the ported archive-table look-up; the set-up of two or
// three fighters, each posed at frame 432 and rewound after its stage point
// is copied, and the bank mask built from the kind's; the render pass; and
// the camera proc's four cues and end, the frame read anew for each test.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/vi_scene_calls.h"
#include "rt/access.h"

namespace korv::game::vi1101_scene {
namespace {

using testing::kStackTop;
using vi_scene_calls::camera_of;
using vi_scene_calls::gobj;
using vi_scene_calls::joint_of;
using vi_scene_calls::kAny;
using vi_scene_calls::light_of;
using vi_scene_calls::plant;
using vi_scene_calls::Want;

namespace at {
constexpr u32 lbShadow_8000F38C = 0x8000F38C;
constexpr u32 lb_8000FCDC = 0x8000FCDC;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 lb_800145F4 = 0x800145F4;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024E50 = 0x80024E50;
constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 Camera_Init = 0x80028B9C;
constexpr u32 Player_SetPlayerCharacter = 0x800323A0;
constexpr u32 Player_SetSlottype = 0x8003254C;
constexpr u32 Player_80032768 = 0x80032768;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_SetCostumeId = 0x80033208;
constexpr u32 Player_SetPadPort = 0x800334CC;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_SetFlagsBit5 = 0x800359A8;
constexpr u32 Player_InitAllPlayers = 0x80036D58;
constexpr u32 Player_80036E20 = 0x80036E20;
constexpr u32 Player_80036F34 = 0x80036F34;
constexpr u32 mpColl_80041C78 = 0x80041C78;
constexpr u32 efLib_Init = 0x8005B4B8;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 ftDemo_ObjAllocInit = 0x800BEB28;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 Ground_801C0378 = 0x801C0378;
constexpr u32 grLib_801C9A10 = 0x801C9A10;
constexpr u32 Stage_802251E8 = 0x802251E8;
constexpr u32 Stage_8022524C = 0x8022524C;
constexpr u32 Stage_8022532C = 0x8022532C;
constexpr u32 Item_80266FA8 = 0x80266FA8;
constexpr u32 Item_80266FCC = 0x80266FCC;
constexpr u32 viGetCharAnimByIndex = 0x8031C99C;
constexpr u32 vi_8031C9B4 = 0x8031C9B4;
constexpr u32 vi_8031CA04 = 0x8031CA04;
constexpr u32 un_8031F294 = 0x8031F294;
constexpr u32 fn_8031F548 = 0x8031F548;
constexpr u32 fn_8031F56C = 0x8031F56C;
constexpr u32 fn_8031F600 = 0x8031F600;
constexpr u32 vi1101_Scene_OnEnter = 0x8031F714;
constexpr u32 TUL_CObjEraseScreen = 0x803676F8;
constexpr u32 TUL_CObjAddAnim = 0x803678CC;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_CObjReqAnim = 0x80367B08;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_SetEraseColor = 0x80374A88;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
}  // namespace at

// OnEnter's archive load fills kStaticA and kStaticB with the two description addresses, and the
// two archive handles go to kSceneArchive and kKindArchive. kFighters is an array of words: the
// first takes the slot 1 fighter, the second the one in slot 2.
constexpr u32 kStaticA = 0x804D6FC0, kStaticB = 0x804D6FC4, kKindArchive = 0x804D6FC8, kSceneArchive = 0x804D6FCC,
              kFighters = 0x804D6FD0, kEraseColour = 0x804D5B08;
// kEnter is the argument block passed to OnEnter; kKindName is what the archive table holds for
// kKind.
constexpr u32 kEnter = 0x80580000, kKindName = 0x80570000;
// Description A has three words: the model list at +0, the camera set at +4 and the lights at +8.
// Each address differs from those of B, so a pointer taken from the wrong description changes the
// recorded arguments.
constexpr u32 kDescA = 0x80540000, kModels = 0x80541000, kModel1 = 0x80542000, kJoint1 = 0x80543000,
              kCameraSetA = 0x80544000, kCameraDescA = 0x80545000, kCameraAnimA = 0x80546000, kLights = 0x80547000;
constexpr u32 kDescB = 0x80550000, kCameraSetB = 0x80551000, kCameraDescB = 0x80552000, kCameraAnimB = 0x80553000;
// The top bit is set on purpose of the check: sign-extended, 0xB3 would index the table at -77
// instead of 179 and would also show up wrong in the recorded arguments.
constexpr u8 kKind = 0xB3;
// Code that narrowed the answer to a byte would read it as locked, so the answer has to be tested
// as a full word.
constexpr u32 kUnlocked = 0x100;  // non-zero with a zero low byte

// Base of all the fixtures here. It registers both units, because OnEnter in vi1101 reaches the
// table look-up, which runs as ported code rather than as a stub.
struct Vi1101Scene : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/vi/vi");
    f.register_unit("vantor/vi/vi1101");
  }
  std::vector<std::string> made(u32 fn, const std::vector<u32>& sites, const std::vector<Want>& want) {
    return vi_scene_calls::made(f, fn, sites, want);
  }
  // Sets what the unlock query returns in r3. The answer is captured by value because the stub
  // runs later, after this function has returned. Tests call it again to change the answer between
  // passes.
  void unlocked(u32 answer) {
    f.stub(at::gm_IsCKindUnlocked, [answer](rt::Cpu& cpu) { cpu.regs.gpr[3] = answer; });
  }
};

// Keeps the order of both lists, which matters because expected calls are compared in sequence.
// The second list must not be the first one itself, as inserting a vector's own range into it is
// undefined.
void append(std::vector<Want>& w, const std::vector<Want>& more) { w.insert(w.end(), more.begin(), more.end()); }

// One entry per call site, in order, so a routine called from several places appears several
// times. The first number of a Want is an index into this list: the two archive loads are sites 5
// and 7 and can be told apart even though the routine is the same.
const std::vector<u32> kEnterSites = {
    at::lbAudioAx_800236DC, at::efLib_Init, at::efAsync_LoadSync, at::lbAudioAx_80023F28, at::lbAudioAx_80024E50,
    // archives: 5
    at::lbArchive_LoadSymbols, at::viGetCharAnimByIndex, at::lbArchive_LoadSymbols,
    // light: 8
    at::GObj_Create, at::lb_80011AC4, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
    // 12
    at::gm_IsCKindUnlocked,
    // camera: 13
    at::GObj_Create, at::lb_80013B14, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLinkMax, at::TUL_CObjAddAnim,
    at::TUL_CObjReqAnim, at::TUL_CObjAnim, at::TUL_GObj_SetupProc,
    // models: 21
    at::GObj_Create, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::gm_8016895C,
    at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_GObj_SetupProc,
    // 29
    at::un_8031F294, at::lbAudioAx_80024E50};

// Music 85, both descriptions and the kind's archive (kind 0xB3 zero-extended
// through the ported table look-up), the light and models from A, the camera
// from A when kind 7 is unlocked and from B when not, the fighters, the
// driver resumed.
TEST_F(Vi1101Scene, OnEnterTakesTheCameraByTheUnlockAndTheRestFromA) {
  // The last argument names the look-up that runs for real. Site 6 therefore has no expected
  // entry; its result is seen in the name passed to the load at site 7.
  plant(f, at::vi1101_Scene_OnEnter, kEnterSites, {at::viGetCharAnimByIndex});
  // Both archive loads land in this stub. The first passes kStaticA as its second argument and
  // gets the descriptions written through its pointers; the second passes 0 there and takes the
  // other branch. The handles differ so that the globals checked at the end show which load fed
  // which.
  f.stub(at::lbArchive_LoadSymbols, [](rt::Cpu& cpu) {
    if (cpu.regs.gpr[4] == kStaticA) {
      rt::write32(cpu, kStaticA, kDescA);
      rt::write32(cpu, kStaticB, kDescB);
      cpu.regs.gpr[3] = 0x80B00001;
    } else {
      cpu.regs.gpr[3] = 0x80B10000;
    }
  });
  // The table slot for the kind: 4 * 0xB3 is 0x2CC, which gives 0x80400274. A sign-extended index
  // would read 0x803FFE74 and miss the name.
  f.set_u32(0x803FFFA8 + 4 * kKind, kKindName);
  f.set_u32(kDescA + 0x0, kModels);
  f.set_u32(kDescA + 0x4, kCameraSetA);
  f.set_u32(kDescA + 0x8, kLights);
  // One model followed by a zero word, which matches the single run of model calls expected at
  // sites 21 to 28.
  f.set_u32(kModels, kModel1);
  f.set_u32(kModels + 4, 0);
  // The model's first word is its joint, loaded at site 22, while the model's own address is
  // passed on at site 25.
  f.set_u32(kModel1, kJoint1);
  f.set_u32(kCameraSetA, kCameraDescA);
  // The animation sits behind one more pointer than the camera description: the set's second word
  // leads to a list whose first word is the animation.
  f.set_u32(kCameraSetA + 4, kCameraSetA + 0x100);
  f.set_u32(kCameraSetA + 0x100, kCameraAnimA);
  f.set_u32(kDescB + 0x0, 0x80BAD000);  // B's models and light are never read
  f.set_u32(kDescB + 0x4, kCameraSetB);
  f.set_u32(kDescB + 0x8, 0x80BAD100);
  f.set_u32(kCameraSetB, kCameraDescB);
  f.set_u32(kCameraSetB + 4, kCameraSetB + 0x100);
  f.set_u32(kCameraSetB + 0x100, kCameraAnimB);
  // Just the first two bytes, the kind and 0xC4, are expected to reach the set-up at site 29. The
  // rest are distinct filler, so a read at the wrong offset would be visible.
  f.set_bytes(kEnter, {kKind, 0xC4, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7});
  for (const u32 answer : {kUnlocked, 0u}) {
    f.clear_calls();
    vi_scene_calls::answer_makers(f, 0);
    unlocked(answer);
    // Starts the condition register with all bits set. On PowerPC a caller of a variadic function
    // uses a condition bit to say whether floating-point arguments are in registers, so the
    // float_args check below cannot pass merely because the register began at zero.
    f.cpu().regs.cr = 0xFFFFFFFF;
    f.cpu().regs.gpr[3] = kEnter;
    f.call(at::vi1101_Scene_OnEnter);
    // The answer changes just these two values; the light, the models and the fighter arguments
    // are expected to be the same in both passes.
    const u32 desc = answer ? kCameraDescA : kCameraDescB, anim = answer ? kCameraAnimA : kCameraAnimB;
    // The numbers follow the order of creation at sites 8, 13 and 21: light, camera, model.
    const u32 light = gobj(0), cam_g = gobj(1), model = gobj(2), camera = camera_of(desc), j = joint_of(kJoint1);
    // Each entry is a site index, the integer arguments and, where there are some, the
    // floating-point arguments in a second list. All sites from 0 to 30 are expected once except
    // 6, the look-up that runs as ported code.
    const std::vector<Want> want = {{0, {}},
                                    {1, {}},
                                    {2, {0}},
                                    {3, {85}},
                                    {4, {1}},
                                    {5, {0x80400224, kStaticA, 0x80400230, kStaticB, 0x80400240, 0}},
                                    {7, {kKindName, 0}},
                                    {8, {11, 3, 0}},
                                    {9, {kLights}},
                                    {10, {light, vi_scene_calls::kLightKind, light_of(kLights)}},
                                    {11, {light, at::TUL_GObj_LObjCallback, 0, 0}},
                                    {12, {7}},
                                    {13, {19, 20, 0}},
                                    {14, {desc}},
                                    {15, {cam_g, vi_scene_calls::kCameraKind, camera}},
                                    {16, {cam_g, at::fn_8031F56C, 5}},
                                    {17, {camera, anim}},
                                    {18, {camera}, {0.0}},
                                    {19, {camera}},
                                    {20, {cam_g, at::fn_8031F600, 0}},
                                    {21, {14, 15, 0}},
                                    {22, {kJoint1}},
                                    {23, {model, vi_scene_calls::kJObjKind, j}},
                                    {24, {model, at::TUL_GObj_JObjCallback, 9, 0}},
                                    {25, {j, kModel1, 0}},
                                    {26, {j}, {0.0}},
                                    {27, {j}},
                                    {28, {model, at::fn_8031F548, 23}},
                                    {29, {kKind, 0xC4}},
                                    {30, {0}}};
    EXPECT_EQ(made(at::vi1101_Scene_OnEnter, kEnterSites, want), vi_scene_calls::wanted(kEnterSites, want))
        << answer;
    // The loads take a variable argument list without floats, so the caller has to clear the flag
    // that was preset above.
    for (const testing::StubCall& c : f.calls_to(at::lbArchive_LoadSymbols)) EXPECT_FALSE(c.float_args());
    // The two handles must not be swapped, since the fighter set-up takes slot 0 from the kind's
    // archive and the others from the scene's.
    EXPECT_EQ(rt::read32(f.cpu(), kSceneArchive), 0x80B00001u);
    EXPECT_EQ(rt::read32(f.cpu(), kKindArchive), 0x80B10000u);
    // The stack pointer at the first call fixes OnEnter's frame at 40 bytes.
    EXPECT_EQ(f.calls()[0].sp, kStackTop - 40);
  }
}

// Built by a lambda because the run of calls for a posed fighter is needed twice. The indices are
// 0 to 10 for the general start, 11 to 18 for slot 0, 19 for the stage points, 20 to 32 for slot
// 1, 33 for the unlock, 34 to 46 for slot 2 and 47 to 51 for the sound banks.
const std::vector<u32> kSetUpSites = [] {
  std::vector<u32> s = {at::Camera_Init,       at::lb_8000FCDC,         at::mpColl_80041C78, at::Ground_801C0378,
                        at::Stage_802251E8,    at::Item_80266FA8,       at::Item_80266FCC,   at::Stage_8022524C,
                        at::Stage_8022532C,    at::ftDemo_ObjAllocInit, at::Player_InitAllPlayers,
                        // slot 0: 11
                        at::Player_80036E20, at::Player_SetPlayerCharacter, at::Player_SetCostumeId,
                        at::Player_SetPadPort, at::Player_SetSlottype, at::Player_SetFacingDirection,
                        at::Player_80032768, at::Player_80036F34,
                        // 19
                        at::grLib_801C9A10};
  // Thirteen calls, against eight for slot 0: the flag bit, the entity fetch and the three joint
  // animation calls are extra. The animation request comes twice, first to pose and last to
  // rewind.
  const std::vector<u32> posed = {at::Player_80036E20,   at::Player_SetPlayerCharacter, at::Player_SetCostumeId,
                                  at::Player_SetPadPort, at::Player_SetSlottype,        at::Player_SetFacingDirection,
                                  at::Player_80032768,   at::Player_SetFlagsBit5,       at::Player_80036F34,
                                  at::Player_GetEntity,  at::TUL_JObjReqAnimAll,        at::TUL_JObjAnimAll,
                                  at::TUL_JObjReqAnimAll};
  s.insert(s.end(), posed.begin(), posed.end());  // slot 1: 20
  s.push_back(at::gm_IsCKindUnlocked);            // 33
  s.insert(s.end(), posed.begin(), posed.end());  // slot 2: 34
  // These follow the unlock branch and run whether or not slot 2 was filled.
  for (const u32 c : {at::lbAudioAx_80026F2C, at::lbAudioAx_80026E84, at::lbAudioAx_8002702C, at::lbAudioAx_80027168,
                      at::lbAudioAx_80027648})
    s.push_back(c);  // 47
  return s;
}();

// Runs the fighter set-up on its own, with the state it needs planted directly instead of by way
// of OnEnter.
struct Vi1101SetUp : Vi1101Scene {
  // A stage point is three words, so point 1 is at kPoints + 0xC and point 2 at kPoints + 0x18.
  // The block's source words for them start at kBlock + 0xC.
  static constexpr u32 kPoints = 0x8049EF58, kBlock = 0x80400200;
  static constexpr u32 kFighter1 = 0x80680000, kJ1 = 0x80681000, kFighter2 = 0x80690000, kJ2 = 0x80691000;
  std::vector<std::pair<u32, u32>> points_at_pose;  // stage points 1 and 2 (first words) at each pose call
  void SetUp() override {
    // The base comes first because it registers the units under test.
    Vi1101Scene::SetUp();
    plant(f, at::un_8031F294, kSetUpSites);
    // The same handles that OnEnter stores, each in its own global, so the fighter calls show
    // which archive they drew from.
    f.set_u32(kSceneArchive, 0x80B00001);
    f.set_u32(kKindArchive, 0x80B10000);
    // The joint to be posed is read from +0x28 of the entity, so each fighter gets a different
    // one.
    f.set_u32(kFighter1 + 0x28, kJ1);
    f.set_u32(kFighter2 + 0x28, kJ2);
    f.stub(at::grLib_801C9A10, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kPoints; });
    // Slot 1 gives the first fighter and any other slot the second; the slot itself is checked
    // through the expected arguments.
    f.stub(at::Player_GetEntity, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 1 ? kFighter1 : kFighter2; });
    // A 64-bit mask comes back with its high word in r3 and its low word in r4. Bit 53 is bit 21
    // of the high word and is clear here, so setting it is visible: 0x12145678 with 0x00200000
    // becomes 0x12345678.
    f.stub(at::lbAudioAx_80026E84, [](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = 0x12145678;
      cpu.regs.gpr[4] = 0x9ABCDEF0;
    });
    // Samples the stage points inside each animation call, which shows when the copy happened; the
    // memory left at the end could not. Both routines share it, so a posed fighter adds three
    // samples: pose, animate, rewind.
    auto record = [this](rt::Cpu& cpu) {
      points_at_pose.push_back({rt::read32(cpu, kPoints + 0xC), rt::read32(cpu, kPoints + 0x18)});
    };
    f.stub(at::TUL_JObjReqAnimAll, record);
    f.stub(at::TUL_JObjAnimAll, record);
    // Every word is unique and its top digit tells its origin: D for the old stage points, B for
    // the block. Point 1 starts as 0xD0000003 and should end as 0xB0000000, point 2 as 0xD0000006
    // and 0xB0000003.
    for (u32 k = 0; k < 12; ++k) {
      f.set_u32(kPoints + 4 * k, 0xD0000000 + k);
      f.set_u32(kBlock + 0xC + 4 * k, 0xB0000000 + k);
    }
    f.set_u32(kFighters, 0xEEEEEEEE);
  }
  void set_up() {
    f.cpu().regs.gpr[3] = kKind;
    f.cpu().regs.gpr[4] = 0xC4;
    f.call(at::un_8031F294);
  }
};

// Expected calls of one posed fighter, with site as the index of its first call, 20 or 34. These
// fighters use the scene archive and a last argument of 5, where slot 0 uses the kind's archive
// and 3.
std::vector<Want> posed_fighter(u32 site, u32 slot, u32 kind, u32 j) {
  return {{site, {kind, 0x80B00001, 5}},
          {site + 1, {slot, kind}},
          {site + 2, {slot, 0}},
          {site + 3, {slot, 0}},
          {site + 4, {slot, 2}},
          {site + 5, {slot}, {0.0}},
          {site + 6, {slot, 0x80400200}},
          {site + 7, {slot, 1}},
          {site + 8, {slot, 10}},
          {site + 9, {slot}},
          {site + 10, {j}, {432.0}},
          {site + 11, {j}},
          {site + 12, {j}, {0.0}}};
}

// Stage 31; slot 0 from the kind's archive facing 1.0; kinds 8 and (when
// unlocked) 7 from the scene archive facing +0.0 with flag bit 5, each posed
// at 432 and rewound with its stage point copied in between; all three at
// the block's start position; banks from the kind's mask with bit 53 added.
TEST_F(Vi1101SetUp, PlacesTwoOrThreeFightersAndCopiesTheirStagePoints) {
  for (const u32 answer : {kUnlocked, 0u}) {
    f.clear_calls();
    points_at_pose.clear();
    // The unlocked pass comes first and overwrites both points and the second fighter word, so
    // they are restored here. Otherwise the locked pass could not show that it leaves them alone.
    for (u32 k = 0; k < 6; ++k) f.set_u32(kPoints + 0xC + 4 * k, 0xD0000003 + k);
    f.set_u32(kFighters + 4, 0xEEEEEEEE);
    unlocked(answer);
    set_up();
    // General start and slot 0, sites 0 to 19. The costume 0xC4 is the set-up's second argument,
    // while the posed fighters get costume 0.
    std::vector<Want> want = {{0, {6}}, {1, {}},     {2, {}},  {3, {64}},   {4, {31, 0}}, {5, {}},
                              {6, {}},  {7, {}},     {8, {31, 0}}, {9, {}}, {10, {}},
                              {11, {kKind, 0x80B10000, 3}}, {12, {0, kKind}}, {13, {0, 0xC4}}, {14, {0, 0}},
                              {15, {0, 2}}, {16, {0}, {1.0}}, {17, {0, 0x80400200}}, {18, {0, 8}}, {19, {}}};
    append(want, posed_fighter(20, 1, 8, kJ1));
    // The query is made in both passes; just the calls at 34 to 46 depend on its answer.
    want.push_back({33, {7}});
    if (answer) append(want, posed_fighter(34, 2, 7, kJ2));
    // The second argument at site 49 is left open because a 64-bit value in PowerPC registers
    // starts at an odd one: after 12 in r3, the mask goes in r5 and r6, and r4 is padding.
    append(want, {{47, {28}}, {48, {kKind}}, {49, {12, kAny, 0x12345678, 0x9ABCDEF0}}, {50, {}}, {51, {}}});
    EXPECT_EQ(made(at::un_8031F294, kSetUpSites, want), vi_scene_calls::wanted(kSetUpSites, want)) << answer;
    // -0.0 compares equal to 0.0, so the sign bit is checked separately.
    for (const testing::StubCall& c : f.calls_to(at::Player_SetFacingDirection))
      EXPECT_EQ(std::signbit(c.farg(1)), false);

    // Point 1 is copied between the pose and the rewind of kind 8, point 2
    // between those of kind 7, and only then.
    std::vector<std::pair<u32, u32>> points = {
        {0xD0000003, 0xD0000006}, {0xD0000003, 0xD0000006}, {0xB0000000, 0xD0000006}};
    // Point 1 already holds the block's words by now, and point 2 changes just before the third
    // sample, the rewind.
    if (answer) {
      points.push_back({0xB0000000, 0xD0000006});
      points.push_back({0xB0000000, 0xD0000006});
      points.push_back({0xB0000000, 0xB0000003});
    }
    EXPECT_EQ(points_at_pose, points) << answer;
    // All three words of each point are checked, since the samples hold only the first. When
    // locked, point 2 keeps 0xD0000006 to 0xD0000008.
    for (u32 k = 0; k < 3; ++k) {
      EXPECT_EQ(rt::read32(f.cpu(), kPoints + 0xC + 4 * k), 0xB0000000 + k);
      EXPECT_EQ(rt::read32(f.cpu(), kPoints + 0x18 + 4 * k), answer ? 0xB0000003 + k : 0xD0000006 + k);
    }
    EXPECT_EQ(rt::read32(f.cpu(), kFighters), kFighter1);
    // The filler must survive when slot 2 is not filled.
    EXPECT_EQ(rt::read32(f.cpu(), kFighters + 4), answer ? kFighter2 : 0xEEEEEEEE);
    EXPECT_EQ(f.calls()[0].sp, kStackTop - 72);
  }
}

// After the shadow pass, the current camera erases in the unit's fixed
// colour, draws the fighter layers and then links 0, 7 and 9.
TEST_F(Vi1101Scene, TheRenderPassUsesTheFixedEraseColour) {
  constexpr u32 kG = 0x80612000, kCam = 0x80613000;
  const std::vector<u32> sites = {at::lbShadow_8000F38C, at::TUL_CObjSetCurrent, at::TUL_SetEraseColor,
                                  at::TUL_CObjEraseScreen, at::vi_8031CA04,      at::TUL_GObj_80390ED0,
                                  at::TUL_CObjEndCurrent};
  plant(f, at::fn_8031F56C, sites);
  f.set_u32(kG + 0x28, kCam);
  // Three of the four bytes have the top bit set, so a sign-extended colour component would differ
  // from the expected arguments.
  f.set_bytes(kEraseColour, {0xC1, 0x02, 0x93, 0xFF});
  // Leaves a full 64-bit value in the object's link mask before the last draw. The pass has to
  // replace both words: keeping the high one would not give the 0x281 expected below.
  f.stub(at::vi_8031CA04, [](rt::Cpu& cpu) { rt::write64(cpu, cpu.regs.gpr[3] + 0x20, 0xFFFFFFFF00000001ull); });
  u64 drawn = 0;
  // Reads the mask at the moment of drawing. The local is captured by reference, which holds
  // because the stub is used only within this test.
  f.stub(at::TUL_GObj_80390ED0, [&drawn](rt::Cpu& cpu) { drawn = rt::read64(cpu, cpu.regs.gpr[3] + 0x20); });
  // With 0 the camera could not be made current, and nothing after that call is expected, not even
  // the one that ends it. 0x100 must count as success although its low byte is zero.
  for (const u32 current : {0u, 0x100u}) {
    f.clear_calls();
    drawn = 0;
    f.stub(at::TUL_CObjSetCurrent, [current](rt::Cpu& cpu) { cpu.regs.gpr[3] = current; });
    f.cpu().regs.gpr[3] = kG;
    const mem::WriteLog log = f.call(at::fn_8031F56C);
    std::vector<Want> want = {{0, {0}}, {1, {kCam}}};
    if (current != 0)
      append(want, {{2, {0xC1, 0x02, 0x93, 0xFF}}, {3, {kCam, 1, 0, 1}}, {4, {kG}}, {5, {kG, 7}}, {6, {}}});
    EXPECT_EQ(made(at::fn_8031F56C, sites, want), vi_scene_calls::wanted(sites, want)) << current;
    // Links 0, 7 and 9 are 1 + 0x80 + 0x200 = 0x281.
    EXPECT_EQ(drawn, current != 0 ? 0x281u : 0u);
    // The colour is only read. Rounding the address down to a word also catches writes to its
    // second, third or fourth byte.
    for (const mem::WriteLogEntry& w : log) EXPECT_NE(w.addr & ~3u, kEraseColour);
  }
}

// The proc reaches its frame through the object's camera at +0x28 and the state at camera + 0x84,
// where +4 is the current frame and +0xC the end frame.
struct Vi1101Proc : Vi1101Scene {
  static constexpr u32 kG = 0x80612000, kCam = 0x80613000, kState = 0x80615000;
  // The cue pairs repeat the same calls with the same arguments, so only the site index tells 2
  // and 3 from 4 and 5.
  const std::vector<u32> sites = {at::TUL_CObjAnim,         at::gm_IsCKindUnlocked, at::vi_8031C9B4,
                                  at::lbAudioAx_800237A8,   at::vi_8031C9B4,        at::lbAudioAx_800237A8,
                                  at::gm_IsCKindUnlocked,   at::lbAudioAx_800237A8, at::lbAudioAx_800237A8,
                                  at::lb_800145F4,          at::gm_801A4B60};
  void SetUp() override {
    Vi1101Scene::SetUp();
    plant(f, at::fn_8031F600, sites);
    f.set_u32(kG + 0x28, kCam);
    f.set_u32(kCam + 0x84, kState);
  }
  // Plants the frame directly. Unless a test stubs the animation call to move it, this is the
  // frame that the cue tests see.
  void run(f32 frame, f32 end) {
    f.clear_calls();
    f.set_f32(kState + 4, frame);
    f.set_f32(kState + 0xC, end);
    f.cpu().regs.gpr[3] = kG;
    f.call(at::fn_8031F600);
  }
};

// The unlock is asked only on frames 170 and 241; the first cue of each pair
// needs it, the second does not; the end is exact.
TEST_F(Vi1101Proc, CuesAtTheirFramesAndEndsAtTheEndFrame) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const Want ask = {1, {7}}, rumble1 = {2, {13, 0}}, sound521a = {3, {521, 127, 64}}, rumble2 = {4, {13, 0}},
             sound521b = {5, {521, 127, 64}}, ask2 = {6, {7}}, sound522a = {7, {522, 127, 64}},
             sound522b = {8, {522, 127, 64}};
  struct Case {
    f32 frame, end;
    u32 answer;
    std::vector<Want> cues;
  };
  // The neighbouring floats just below 170 and just above 190 give no cue, so the match is exact
  // equality. At 271 with the end also at 271, cue and end both fire in one call. -0.0 equals 0.0
  // and ends the scene, while NaN equals nothing, itself included, and does not.
  const std::vector<Case> cases = {
      {10.0f, 400.0f, kUnlocked, {}},
      {170.0f, 400.0f, kUnlocked, {ask, rumble1, sound521a}},
      {170.0f, 400.0f, 0, {ask}},
      {std::nextafter(170.0f, 0.0f), 400.0f, kUnlocked, {}},
      {190.0f, 400.0f, 0, {rumble2, sound521b}},
      {std::nextafter(190.0f, 1e9f), 400.0f, 0, {}},
      {241.0f, 400.0f, kUnlocked, {ask2, sound522a}},
      {241.0f, 400.0f, 0, {ask2}},
      {271.0f, 400.0f, 0, {sound522b}},
      {271.0f, 271.0f, kUnlocked, {sound522b, {9, {}}, {10, {}}}},
      {400.0f, 400.0f, kUnlocked, {{9, {}}, {10, {}}}},
      {-0.0f, 0.0f, 0, {{9, {}}, {10, {}}}},
      {nan, nan, kUnlocked, {}},
  };
  for (const Case& c : cases) {
    unlocked(c.answer);
    run(c.frame, c.end);
    // The camera is animated first in every case, before any frame is tested.
    std::vector<Want> want = {{0, {kCam}}};
    append(want, c.cues);
    EXPECT_EQ(made(at::fn_8031F600, sites, want), vi_scene_calls::wanted(sites, want))
        << c.frame << " " << c.end << " " << c.answer;
    EXPECT_EQ(f.calls()[0].sp, kStackTop - 24);
  }
}

// Each test reads the frame again: a cue that moves the animation on to the
// next cue frame (or to the end) gives that one in the same call.
TEST_F(Vi1101Proc, EachTestReadsTheFrameAnew) {
  unlocked(kUnlocked);
  // Sound 521 moves the frame to 190. The second time it plays, at 190, the frame is already there
  // and nothing is written.
  f.stub(at::lbAudioAx_800237A8, [](rt::Cpu& cpu) {
    const f32 next = cpu.regs.gpr[3] == 521 ? 190.0f : 271.0f;
    const u32 now = rt::read32(cpu, kState + 4);
    if (std::bit_cast<f32>(now) != next) rt::write32(cpu, kState + 4, std::bit_cast<u32>(next));
  });
  // Replaces the 0.0 planted by run with 170, so the first cue fires only if the frame is read
  // after the animation call.
  f.stub(at::TUL_CObjAnim, [](rt::Cpu& cpu) { rt::write32(cpu, kState + 4, std::bit_cast<u32>(170.0f)); });
  run(0.0f, 190.0f);
  // From 170 the first pair plays and moves the frame to 190, the second pair plays there, 241 and
  // 271 do not match, and 190 is also the end. A frame read once and kept would stop after site 3.
  const std::vector<Want> want = {{0, {kCam}},          {1, {7}}, {2, {13, 0}}, {3, {521, 127, 64}},
                                  {4, {13, 0}},         {5, {521, 127, 64}}, {9, {}}, {10, {}}};
  EXPECT_EQ(made(at::fn_8031F600, sites, want), vi_scene_calls::wanted(sites, want));
}

}  // namespace
}  // namespace korv::game::vi1101_scene
