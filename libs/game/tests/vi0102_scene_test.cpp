// The vi0102 cut-scene on the port fixture: OnEnter's whole call list
// (camera, models, fighters, then fog and light, each argument and site),
// the scene description read anew after the fighters, an empty model list;
// the fighters' set-up for both slots; the render pass; and the camera proc's
// cue and end on the eye animation, read anew after each call.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/vi_scene_calls.h"
#include "rt/access.h"

namespace korv::game::vi0102_scene {
namespace {

using testing::kStackTop;
using vi_scene_calls::camera_of;
using vi_scene_calls::gobj;
using vi_scene_calls::joint_of;
using vi_scene_calls::kAny;
using vi_scene_calls::kFog;
using vi_scene_calls::light_of;
using vi_scene_calls::plant;
using vi_scene_calls::Want;

namespace at {
// These are guest addresses. They serve as call targets and, for the callbacks, as the argument
// values expected when a link or a proc is set up.
constexpr u32 lb_8000FCDC = 0x8000FCDC;
constexpr u32 lbShadow_8000F38C = 0x8000F38C;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 lb_800145F4 = 0x800145F4;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024E50 = 0x80024E50;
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
constexpr u32 Player_InitAllPlayers = 0x80036D58;
constexpr u32 Player_80036E20 = 0x80036E20;
constexpr u32 Player_80036F34 = 0x80036F34;
constexpr u32 mpColl_80041C78 = 0x80041C78;
constexpr u32 efLib_Init = 0x8005B4B8;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 ftDemo_ObjAllocInit = 0x800BEB28;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 Ground_801C0378 = 0x801C0378;
constexpr u32 Stage_802251E8 = 0x802251E8;
constexpr u32 Stage_8022524C = 0x8022524C;
constexpr u32 Stage_8022532C = 0x8022532C;
constexpr u32 Item_80266FA8 = 0x80266FA8;
constexpr u32 Item_80266FCC = 0x80266FCC;
constexpr u32 vi_8031C9B4 = 0x8031C9B4;
constexpr u32 vi_8031CA04 = 0x8031CA04;
constexpr u32 vi0102_8031CB00 = 0x8031CB00;
constexpr u32 vi0102_JObjCallback = 0x8031CC68;
constexpr u32 vi0102_CameraCallback = 0x8031CC8C;
constexpr u32 vi0102_RunFrame = 0x8031CD20;
constexpr u32 vi0102_Scene_OnEnter = 0x8031CD94;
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
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_FogCallback = 0x803910B4;
}  // namespace at

// Three neighbouring words of the unit's own data. The loader gets the address of the first and
// stores the description pointer there, OnEnter keeps the loader's answer in the third, and the
// fighters' set-up takes its archive from it.
constexpr u32 kSceneStatic = 0x804D6F30, kEraseColour = 0x804D6F34, kArchiveStatic = 0x804D6F38;
constexpr u32 kEnter = 0x80580000, kArchive = 0x80B10000;
// Each planted block has an address of its own, so an argument taken from the wrong pointer shows
// up as a different number in the call list.
constexpr u32 kDesc = 0x80540000, kModels = 0x80541000, kModel1 = 0x80542000, kModel2 = 0x80543000,
              kJointDesc1 = 0x80544000, kJointDesc2 = 0x80545000, kCameraSet = 0x80546000,
              kCameraDesc = 0x80547000, kCameraAnim = 0x80548000, kLights = 0x80549000, kFogSet = 0x8054A000,
              kFogDesc = 0x8054B000;
// A second description, swapped in by the fighters' set-up.
constexpr u32 kDesc2 = 0x80590000, kFogSet2 = 0x80591000, kFogDesc2 = 0x80592000, kLights2 = 0x80593000;
// Four different bytes, so a lost or swapped byte would show when the word is read back from the
// erase colour.
constexpr u32 kFogColour = 0x81F203C4;

// The first number of a Want is an index into this list, so it names a call site and not just a
// callee: GObj_Create stands at 6, 14, 23 and 27. The model block is listed once because the loop
// runs the same eight sites again for each model. Adding or moving an entry shifts the later
// indexes, and the tables in model_calls and enter_calls must shift with them.
const std::vector<u32> kEnterSites = {
    at::lbAudioAx_800236DC, at::efLib_Init, at::efAsync_LoadSync, at::lbAudioAx_80023F28, at::lbAudioAx_80024E50,
    at::lbArchive_LoadSymbols,
    // camera: 6
    at::GObj_Create, at::lb_80013B14, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLinkMax, at::TUL_CObjAddAnim,
    at::TUL_CObjReqAnim, at::TUL_CObjAnim, at::TUL_GObj_SetupProc,
    // a model: 14
    at::GObj_Create, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::gm_8016895C,
    at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_GObj_SetupProc,
    // fighters: 22
    at::vi0102_8031CB00,
    // fog: 23
    at::GObj_Create, at::TUL_FogLoadDesc, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
    // light: 27
    at::GObj_Create, at::lb_80011AC4, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
    // 31
    at::lbAudioAx_80024E50};

// Shared base of the tests here. It registers the units for each test, compares calls through
// made, and plants a scene description through scene.
struct Vi0102Scene : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/vi/vi");
    f.register_unit("vantor/vi/vi0102");
  }
  std::vector<std::string> made(u32 fn, const std::vector<u32>& sites, const std::vector<Want>& want) {
    return vi_scene_calls::made(f, fn, sites, want);
  }
  // Plants the description the loader will hand out: model list at +0, camera set at +4, lights at
  // +8, fog set at +0xC. The list ends at a zero word, so two models put the zero at kModels + 8,
  // and an empty vector puts it in the first slot.
  void scene(const std::vector<u32>& models) {
    f.set_u32(kDesc + 0x0, kModels);
    f.set_u32(kDesc + 0x4, kCameraSet);
    f.set_u32(kDesc + 0x8, kLights);
    f.set_u32(kDesc + 0xC, kFogSet);
    for (u32 i = 0; i < models.size(); ++i) f.set_u32(kModels + 4 * i, models[i]);
    f.set_u32(kModels + 4 * u32(models.size()), 0);
    // Both models get their joint description even when the list leaves them out; the list alone
    // decides which are reached.
    f.set_u32(kModel1, kJointDesc1);
    f.set_u32(kModel2, kJointDesc2);
    f.set_u32(kCameraSet + 0x0, kCameraDesc);
    // The camera animation sits one pointer deeper than the camera description: +4 leads to a
    // second block, whose first word is the animation.
    f.set_u32(kCameraSet + 0x4, kCameraSet + 0x100);
    f.set_u32(kCameraSet + 0x100, kCameraAnim);
    f.set_u32(kFogSet, kFogDesc);
    // Only bytes 1 and 3, 0x85 and 0xF2, are expected as costumes. All eight differ, so reading a
    // neighbour shows, and the top bits are set, so sign extension would give 0xFFFFFF85 instead
    // of 0x85.
    f.set_bytes(kEnter, {0xA0, 0x85, 0xA2, 0xF2, 0xA4, 0xA5, 0xA6, 0xA7});
  }
};

// The eight calls expected for one model. The site numbers stay at 14 to 21 whichever model it is;
// only the object, the model and the joint change. The second brace list of a Want, as at site 19,
// holds the float arguments.
std::vector<Want> model_calls(u32 g, u32 model, u32 joint_desc) {
  const u32 j = joint_of(joint_desc);
  return {{14, {14, 15, 0}},          {15, {joint_desc}},    {16, {g, vi_scene_calls::kJObjKind, j}},
          {17, {g, at::TUL_GObj_JObjCallback, 11, 0}}, {18, {j, model, 0}}, {19, {j}, {0.0}},
          {20, {j}},                  {21, {g, at::vi0102_JObjCallback, 23}}};
}

// Builds the expected list for a whole OnEnter run. The fog description and the lights are
// parameters of their own because the description can be swapped after the models are made, while
// the camera is expected from the first one in both tests.
std::vector<Want> enter_calls(const std::vector<std::pair<u32, u32>>& models, u32 fog_desc, u32 lights) {
  const u32 camera = camera_of(kCameraDesc);
  std::vector<Want> w = {{0, {}},
                         {1, {}},
                         {2, {0}},
                         {3, {86}},
                         {4, {1}},
                         {5, {0x8040001C, kSceneStatic, 0x80400028, 0}},
                         {6, {19, 20, 0}},
                         {7, {kCameraDesc}},
                         {8, {gobj(0), vi_scene_calls::kCameraKind, camera}},
                         {9, {gobj(0), at::vi0102_CameraCallback, 8}},
                         {10, {camera, kCameraAnim}},
                         {11, {camera}, {0.0}},
                         {12, {camera}},
                         {13, {gobj(0), at::vi0102_RunFrame, 0}}};
  // Objects are numbered in the order they are created. The camera took 0, so models start at 1.
  u32 n = 1;
  for (const auto& [model, joint_desc] : models)
    for (const Want& m : model_calls(gobj(n++), model, joint_desc)) w.push_back(m);
  // Fog and light follow the last model: with two models they are objects 3 and 4, with none they
  // are 1 and 2.
  const u32 fog = gobj(n), light = gobj(n + 1);
  for (const Want& m : std::vector<Want>{{22, {0x85, 0xF2}},
                                         {23, {10, 3, 0}},
                                         {24, {fog_desc}},
                                         {25, {fog, vi_scene_calls::kFogKind, kFog}},
                                         {26, {fog, at::TUL_GObj_FogCallback, 0, 0}},
                                         {27, {11, 3, 0}},
                                         {28, {lights}},
                                         {29, {light, vi_scene_calls::kLightKind, light_of(lights)}},
                                         {30, {light, at::TUL_GObj_LObjCallback, 0, 0}},
                                         {31, {0}}})
    w.push_back(m);
  return w;
}

// Music 86 with the driver paused, the archive, the camera, every model on
// link 11 with the model proc at 23, the fighters with the costumes of bytes
// 1 and 3, then fog (class 10) and light (class 11), the driver resumed. The
// archive is kept, the fog's colour becomes the erase colour after the fog is
// linked, and the loader is called as a variadic function.
TEST_F(Vi0102Scene, OnEnterBuildsCameraModelsFightersThenFogAndLight) {
  plant(f, at::vi0102_Scene_OnEnter, kEnterSites);
  vi_scene_calls::answer_makers(f, kFogColour);
  scene({kModel1, kModel2});
  // Does what the caller relies on: it stores the description through the second argument (r4) and
  // returns the archive in r3. The two values differ, so mixing them up would show.
  f.stub(at::lbArchive_LoadSymbols, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], kDesc);
    cpu.regs.gpr[3] = kArchive;
  });
  // Samples the erase colour at each GObj_SetupGXLink call: two models, the fog, then the light.
  // The camera is linked through GObj_SetupGXLinkMax and adds no sample. Three old values and one
  // new one place the copy between the fog's link and the light's.
  std::vector<u32> colour_at_link;
  f.stub(at::GObj_SetupGXLink,
         [&colour_at_link](rt::Cpu& cpu) { colour_at_link.push_back(rt::read32(cpu, kEraseColour)); });
  // A known old colour, so that the samples taken before the copy can be told from the fog's.
  f.set_u32(kEraseColour, 0x11223344);
  // In the PowerPC calling convention a caller of a variadic function clears a condition register
  // bit when it passes no floats. Starting with every bit set means that float_args() can be false
  // only if OnEnter clears it.
  f.cpu().regs.cr = 0xFFFFFFFF;
  f.cpu().regs.gpr[3] = kEnter;
  f.call(at::vi0102_Scene_OnEnter);

  const std::vector<Want> want = enter_calls({{kModel1, kJointDesc1}, {kModel2, kJointDesc2}}, kFogDesc, kLights);
  EXPECT_EQ(made(at::vi0102_Scene_OnEnter, kEnterSites, want), vi_scene_calls::wanted(kEnterSites, want));
  EXPECT_FALSE(f.calls_to(at::lbArchive_LoadSymbols).at(0).float_args());
  EXPECT_EQ(rt::read32(f.cpu(), kArchiveStatic), kArchive);
  EXPECT_EQ(rt::read32(f.cpu(), kEraseColour), kFogColour);
  EXPECT_EQ(colour_at_link, (std::vector<u32>{0x11223344, 0x11223344, 0x11223344, kFogColour}));
  // The stack pointer at the first call shows the frame size, here 40 bytes below the starting
  // stack top.
  EXPECT_EQ(f.calls()[0].sp, kStackTop - 40);
}

// With an empty model list no model object is made; the description is read
// anew after the fighters' set-up, so fog and light come from the one that
// stands then.
TEST_F(Vi0102Scene, OnEnterWithoutModelsReadsTheDescriptionAnewForFogAndLight) {
  plant(f, at::vi0102_Scene_OnEnter, kEnterSites);
  vi_scene_calls::answer_makers(f, kFogColour);
  scene({});
  // Only lights and fog set are filled in, since models and camera have been read from the first
  // description by the time this one takes over.
  f.set_u32(kDesc2 + 0x8, kLights2);
  f.set_u32(kDesc2 + 0xC, kFogSet2);
  f.set_u32(kFogSet2, kFogDesc2);
  f.stub(at::lbArchive_LoadSymbols, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], kDesc);
    cpu.regs.gpr[3] = kArchive;
  });
  // Swaps the description in the middle of OnEnter. Code that kept the old pointer across this
  // call would pass kFogDesc at site 24 and kLights at site 28, and the comparison would fail.
  f.stub(at::vi0102_8031CB00, [](rt::Cpu& cpu) { rt::write32(cpu, kSceneStatic, kDesc2); });
  f.cpu().regs.gpr[3] = kEnter;
  f.call(at::vi0102_Scene_OnEnter);
  const std::vector<Want> want = enter_calls({}, kFogDesc2, kLights2);
  EXPECT_EQ(made(at::vi0102_Scene_OnEnter, kEnterSites, want), vi_scene_calls::wanted(kEnterSites, want));
}

// Stage 4 set up, then kind 8 in slot 0 and kind 7 in slot 1 from their own
// call sites, both from the scene archive with demo set 4, pad port 0, slot
// type 2, facing 1.0 at initial_pos, created with 9; then sound bank 34.
TEST_F(Vi0102Scene, TheSetUpPlacesKindsEightAndSevenWithTheirCostumes) {
  // Sites 0 to 10 are the common set-up, 11 to 18 belong to slot 0, 19 to 26 to slot 1, and 27 to
  // 30 are the sound calls.
  std::vector<u32> sites = {at::Camera_Init,          at::lb_8000FCDC,    at::mpColl_80041C78,
                            at::Ground_801C0378,      at::Stage_802251E8, at::Item_80266FA8,
                            at::Item_80266FCC,        at::Stage_8022524C, at::Stage_8022532C,
                            at::ftDemo_ObjAllocInit,  at::Player_InitAllPlayers};
  const std::vector<u32> slot = {at::Player_80036E20,        at::Player_SetPlayerCharacter, at::Player_SetCostumeId,
                                 at::Player_SetPadPort,      at::Player_SetSlottype,        at::Player_SetFacingDirection,
                                 at::Player_80032768,        at::Player_80036F34};
  // Inserted twice because the two slots are set up by separate code, unlike the models in
  // OnEnter, which share one loop body.
  sites.insert(sites.end(), slot.begin(), slot.end());
  sites.insert(sites.end(), slot.begin(), slot.end());
  for (const u32 s : {at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168, at::lbAudioAx_80027648})
    sites.push_back(s);
  plant(f, at::vi0102_8031CB00, sites);
  // OnEnter stores this word before it calls the set-up. The test enters the set-up directly, so
  // it has to supply the archive itself.
  f.set_u32(kArchiveStatic, kArchive);
  // The first argument becomes slot 0's costume and the second slot 1's. Both have the top bit of
  // the byte set and must arrive unchanged.
  f.cpu().regs.gpr[3] = 0xE5;
  f.cpu().regs.gpr[4] = 0x9B;
  f.call(at::vi0102_8031CB00);
  std::vector<Want> want = {{0, {6}}, {1, {}},     {2, {}}, {3, {64}},   {4, {4, 0}}, {5, {}},
                            {6, {}},  {7, {}},     {8, {4, 0}}, {9, {}}, {10, {}}};
  struct Fighter {
    u32 slot, kind, costume;
  };
  // Index of the slot's first site. It starts after the 11 common sites and moves by 8 for each
  // fighter, so it ends at 27, where the sound calls written out below begin.
  u32 s = 11;
  for (const Fighter p : {Fighter{0, 8, 0xE5}, Fighter{1, 7, 0x9B}}) {
    for (const Want& w : std::vector<Want>{{s, {p.kind, kArchive, 4}},
                                           {s + 1, {p.slot, p.kind}},
                                           {s + 2, {p.slot, p.costume}},
                                           {s + 3, {p.slot, 0}},
                                           {s + 4, {p.slot, 2}},
                                           {s + 5, {p.slot}, {1.0}},
                                           {s + 6, {p.slot, 0x80400010}},
                                           {s + 7, {p.slot, 9}}})
      want.push_back(w);
    s += 8;
  }
  for (const Want& w : std::vector<Want>{{27, {24}}, {28, {8, kAny, 4, 0}}, {29, {}}, {30, {}}}) want.push_back(w);
  EXPECT_EQ(made(at::vi0102_8031CB00, sites, want), vi_scene_calls::wanted(sites, want));
  EXPECT_EQ(f.calls()[0].sp, kStackTop - 24);
}

// After the shadow pass the camera is made current; on 0 nothing more. Else
// the erase colour (bytes zero-extended), the erase, the fighter layers, the
// whole mask 0x881 and the end; any non-zero answer counts.
TEST_F(Vi0102Scene, TheRenderPassDrawsOnlyThroughACurrentCamera) {
  constexpr u32 kG = 0x80612000, kCam = 0x80613000;
  const std::vector<u32> sites = {at::lbShadow_8000F38C, at::TUL_CObjSetCurrent, at::TUL_SetEraseColor,
                                  at::TUL_CObjEraseScreen, at::vi_8031CA04,      at::TUL_GObj_80390ED0,
                                  at::TUL_CObjEndCurrent};
  plant(f, at::vi0102_CameraCallback, sites);
  f.set_u32(kG + 0x28, kCam);
  f.set_bytes(kEraseColour, {0x80, 0xFF, 0x01, 0x9C});
  // Leaves a wrong mask behind, with the high word all ones. The pass must therefore store its
  // mask after this call, and store both halves: writing only the low word would draw with
  // 0xFFFFFFFF00000881. Bit 0 is already part of 0x881, so it is the high word that would expose
  // an OR.
  f.stub(at::vi_8031CA04, [](rt::Cpu& cpu) { rt::write64(cpu, cpu.regs.gpr[3] + 0x20, 0xFFFFFFFF00000001ull); });
  u64 drawn = 0;
  // Reads the mask at the moment of the draw call, as a value stored later would be of no use to
  // it.
  f.stub(at::TUL_GObj_80390ED0, [&drawn](rt::Cpu& cpu) { drawn = rt::read64(cpu, cpu.regs.gpr[3] + 0x20); });
  // 0x100 would fail a test of the low byte alone, and 0x80000000 would fail a signed test for
  // greater than zero.
  for (const u32 current : {0u, 1u, 0x100u, 0x80000000u}) {
    f.clear_calls();
    drawn = 0;
    f.stub(at::TUL_CObjSetCurrent, [current](rt::Cpu& cpu) { cpu.regs.gpr[3] = current; });
    f.cpu().regs.gpr[3] = kG;
    f.call(at::vi0102_CameraCallback);
    // On 0 the list ends here: no erase, no draw, and no TUL_CObjEndCurrent either, since no
    // camera was made current.
    std::vector<Want> want = {{0, {0}}, {1, {kCam}}};
    if (current != 0)
      for (const Want& w : std::vector<Want>{{2, {0x80, 0xFF, 0x01, 0x9C}}, {3, {kCam, 1, 0, 1}}, {4, {kG}},
                                             {5, {kG, 7}}, {6, {}}})
        want.push_back(w);
    EXPECT_EQ(made(at::vi0102_CameraCallback, sites, want), vi_scene_calls::wanted(sites, want)) << current;
    EXPECT_EQ(drawn, current != 0 ? 0x881u : 0u) << current;
  }
}

// The eye animation (camera +0x24, then +0x18) drives the proc; the camera's
// own state, set to cue and end, is not the one watched.
struct Vi0102Proc : Vi0102Scene {
  static constexpr u32 kG = 0x80612000, kCam = 0x80613000, kEye = 0x80614000, kState = 0x80615000,
                       kOwn = 0x80616000, kOtherState = 0x80617000;
  const std::vector<u32> sites = {at::TUL_CObjAnim, at::vi_8031C9B4, at::lb_800145F4, at::gm_801A4B60};
  void SetUp() override {
    Vi0102Scene::SetUp();
    plant(f, at::vi0102_RunFrame, sites);
    f.set_u32(kG + 0x28, kCam);
    f.set_u32(kCam + 0x24, kEye);
    f.set_u32(kEye + 0x18, kState);
    // The camera's own state stands at frame 190 with end 190. A proc that watched it would cue
    // and end in every case, so the cases that expect neither would fail.
    f.set_u32(kCam + 0x84, kOwn);
    f.set_f32(kOwn + 4, 190.0f);
    f.set_f32(kOwn + 0xC, 190.0f);
  }
  // Runs the proc once with a fresh call list. The argument register is loaded again each time
  // because a call may leave anything in it.
  void run() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kG;
    f.call(at::vi0102_RunFrame);
  }
};

TEST_F(Vi0102Proc, TheEyeFrameCuesRumbleAt190AndEndsAtItsEndFrame) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN(), inf = std::numeric_limits<f32>::infinity();
  struct Case {
    f32 frame, end;
    bool rumble, ends;
  };
  // Both tests are exact equality. The floats next to 190 give no cue, and 401 against an end of
  // 400 does not end the scene, so a step past the end frame would be missed. NaN equals nothing,
  // not even itself, while -0 equals 0 and infinity equals infinity. At 190 with end 190 both
  // happen, the cue first.
  const std::vector<Case> cases = {
      {190.0f, 400.0f, true, false},        {std::nextafter(190.0f, 0.0f), 400.0f, false, false},
      {std::nextafter(190.0f, 1e9f), 400.0f, false, false}, {400.0f, 400.0f, false, true},
      {190.0f, 190.0f, true, true},         {nan, nan, false, false},
      {190.0f, nan, true, false},           {-0.0f, 0.0f, false, true},
      {inf, inf, false, true},              {401.0f, 400.0f, false, false}};
  for (const Case& c : cases) {
    f.set_f32(kState + 4, c.frame);
    f.set_f32(kState + 0xC, c.end);
    run();
    // The animation step comes first whatever the frame; the cue and the two ending calls, in that
    // order, are added only when their test holds.
    std::vector<Want> want = {{0, {kCam}}};
    if (c.rumble) want.push_back({1, {33, 0}});
    if (c.ends) {
      want.push_back({2, {}});
      want.push_back({3, {}});
    }
    EXPECT_EQ(made(at::vi0102_RunFrame, sites, want), vi_scene_calls::wanted(sites, want))
        << c.frame << " " << c.end;
    EXPECT_EQ(f.calls()[0].sp, kStackTop - 24);
  }
}

// The frame is read after the animation step, and the chain again after the
// cue: a cue that moves the eye onto another state ends on that state.
TEST_F(Vi0102Proc, TheChainIsReadAnewAfterTheStepAndTheCue) {
  // Traced through: the state starts at 10 of 400, which would neither cue nor end. The step sets
  // the frame to 190, so the cue fires. The cue moves the eye to the other state, at 5 of 5, so
  // the scene ends. A frame read before the step would give no cue, and the old state, at 190 of
  // 400, would give no end.
  f.set_f32(kState + 4, 10.0f);
  f.set_f32(kState + 0xC, 400.0f);
  f.set_f32(kOtherState + 4, 5.0f);
  f.set_f32(kOtherState + 0xC, 5.0f);
  // The memory write takes a word, so the float is passed as its bit pattern.
  f.stub(at::TUL_CObjAnim, [](rt::Cpu& cpu) { rt::write32(cpu, kState + 4, std::bit_cast<u32>(190.0f)); });
  f.stub(at::vi_8031C9B4, [](rt::Cpu& cpu) { rt::write32(cpu, kEye + 0x18, kOtherState); });
  run();
  const std::vector<Want> want = {{0, {kCam}}, {1, {33, 0}}, {2, {}}, {3, {}}};
  EXPECT_EQ(made(at::vi0102_RunFrame, sites, want), vi_scene_calls::wanted(sites, want));
}

}  // namespace
}  // namespace korv::game::vi0102_scene
