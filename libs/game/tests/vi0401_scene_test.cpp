// The vi0401 cut-scene on the port fixture: the enter-record setter's low
// bytes; OnEnter's whole call list (two archives and the kind's, fog, light,
// the main camera and its models, the still camera and its models, the
// fighter, the rumble and three sounds) with its stack counter, its colour
// temporary and both cameras' masks, through the ported archive-table look-up
// with a kind byte above 0x80; the fighter set-up at joint 1's translation
// and its assert; the render pass without shadows; the camera proc's end
// test; and the Start skip that leaves the sound playing.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/vi_scene_calls.h"
#include "rt/access.h"

namespace korv::game::vi0401_scene {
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
constexpr u32 lb_8000FCDC = 0x8000FCDC;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 lb_800145F4 = 0x800145F4;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbAudioAx_80023694 = 0x80023694;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80024634 = 0x80024634;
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
constexpr u32 gm_8017E430 = 0x8017E430;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 Ground_801C0378 = 0x801C0378;
constexpr u32 Stage_802251E8 = 0x802251E8;
constexpr u32 Stage_8022524C = 0x8022524C;
constexpr u32 Stage_8022532C = 0x8022532C;
constexpr u32 Item_80266FA8 = 0x80266FA8;
constexpr u32 Item_80266FCC = 0x80266FCC;
constexpr u32 viGetCharAnimByIndex = 0x8031C99C;
constexpr u32 vi_8031C9B4 = 0x8031C9B4;
constexpr u32 vi_8031CA04 = 0x8031CA04;
constexpr u32 vi0401_8031D020 = 0x8031D020;
constexpr u32 un_8031D030 = 0x8031D030;
constexpr u32 fn_8031D168 = 0x8031D168;
constexpr u32 vi0401_8031D18C = 0x8031D18C;
constexpr u32 vi0401_8031D1B0 = 0x8031D1B0;
constexpr u32 vi0401_8031D23C = 0x8031D23C;
constexpr u32 vi0401_Scene_OnEnter = 0x8031D288;
constexpr u32 vi0401_Scene_OnFrame = 0x8031D698;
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
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_FogCallback = 0x803910B4;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
}  // namespace at

constexpr u32 kDescStatic = 0x804D6F48, kSecondStatic = 0x804D6F4C, kStillStatic = 0x804D6F50,
              kKindArchive = 0x804D6F54, kStartJoint = 0x804D6F58, kEraseColour = 0x804D6F5C,
              kRecord = 0x804D6F60;
constexpr u32 kEnter = 0x80580000;
// The first archive's description and second record, the second archive's
// description (only its camera set is read).
constexpr u32 kDesc = 0x80540000, kModels = 0x80541000, kModelA = 0x80542000, kModelB = 0x80543000,
              kJointA = 0x80544000, kJointB = 0x80545000, kCameraSet = 0x80546000, kCameraDesc = 0x80547000,
              kCameraAnim = 0x80548000, kLights = 0x80549000, kFogSet = 0x8054A000, kFogDesc = 0x8054B000;
constexpr u32 kSecond = 0x80550000, kStillModels = 0x80551000, kModelC = 0x80552000, kJointC = 0x80553000;
constexpr u32 kStill = 0x80560000, kStillCameraSet = 0x80561000, kStillCameraDesc = 0x80562000;
constexpr u32 kKindName = 0x80570000;
constexpr u32 kFogColour = 0x9A0BF1E2;
constexpr u8 kKind = 0x9A;

struct AssertStop : std::runtime_error {
  AssertStop() : std::runtime_error("__assert") {}
};

struct Vi0401Scene : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/vi/vi");
    f.register_unit("vantor/vi/vi0401");
  }
  std::vector<std::string> made(u32 fn, const std::vector<u32>& sites, const std::vector<Want>& want) {
    return vi_scene_calls::made(f, fn, sites, want);
  }
};

// Only the low bytes of both arguments, at +0 and +1; the rest of the record
// stays; no frame.
TEST_F(Vi0401Scene, TheSetterStoresTheLowBytesOfKindAndCostume) {
  f.set_bytes(kRecord, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE});
  f.cpu().regs.gpr[3] = 0x12345687;
  f.cpu().regs.gpr[4] = 0xFFFFFF9A;
  const mem::WriteLog log = f.call(at::vi0401_8031D020);
  EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{"804D6F60: 87", "804D6F61: 9A"}));
  EXPECT_EQ(rt::read64(f.cpu(), kRecord), 0x879AEEEEEEEEEEEEull);
  EXPECT_EQ(f.cpu().regs.gpr[1], kStackTop);
}

const std::vector<u32> kEnterSites = {
    at::lbAudioAx_800236DC, at::efLib_Init, at::efAsync_LoadSync,
    // archives: 3
    at::lbArchive_LoadSymbols, at::lbArchive_LoadSymbols, at::viGetCharAnimByIndex, at::lbArchive_LoadSymbols,
    // fog: 7
    at::GObj_Create, at::TUL_FogLoadDesc, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
    // light: 11
    at::GObj_Create, at::lb_80011AC4, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
    // main camera: 15
    at::GObj_Create, at::lb_80013B14, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLinkMax, at::TUL_CObjAddAnim,
    at::TUL_CObjReqAnim, at::TUL_CObjAnim, at::TUL_GObj_SetupProc,
    // first models: 23
    at::GObj_Create, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::gm_8016895C,
    at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_GObj_SetupProc, at::lb_80011E24,
    // still camera: 32
    at::GObj_Create, at::lb_80013B14, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLinkMax,
    // second models: 36
    at::GObj_Create, at::TUL_JObjLoadJoint, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink, at::gm_8016895C,
    at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_GObj_SetupProc,
    // 44
    at::un_8031D030, at::vi_8031C9B4, at::lbAudioAx_800237A8, at::lbAudioAx_800237A8, at::lbAudioAx_800237A8};

struct Vi0401Enter : Vi0401Scene {
  std::vector<u32> counter_at_load;  // the stack word r1 +8 as each joint is loaded
  std::vector<u64> main_mask;        // the main camera's mask at its link, animation and proc
  void SetUp() override {
    Vi0401Scene::SetUp();
    plant(f, at::vi0401_Scene_OnEnter, kEnterSites, {at::viGetCharAnimByIndex});
    vi_scene_calls::answer_makers(f, kFogColour);
    f.stub(at::lbArchive_LoadSymbols, [](rt::Cpu& cpu) {
      // Each archive stores its symbols; only the kind's answers an archive.
      if (cpu.regs.gpr[4] == kDescStatic) {
        rt::write32(cpu, kDescStatic, kDesc);
        rt::write32(cpu, kSecondStatic, kSecond);
        cpu.regs.gpr[3] = 0x80B00001;
      } else if (cpu.regs.gpr[4] == kStillStatic) {
        rt::write32(cpu, kStillStatic, kStill);
        cpu.regs.gpr[3] = 0x80B00002;
      } else {
        cpu.regs.gpr[3] = 0x80B10000;
      }
    });
    f.stub(at::TUL_JObjLoadJoint, [this](rt::Cpu& cpu) {
      counter_at_load.push_back(rt::read32(cpu, cpu.regs.gpr[1] + 8));
      cpu.regs.gpr[3] = joint_of(cpu.regs.gpr[3]);
    });
    for (const u32 callee : {at::GObj_SetupGXLinkMax, at::TUL_CObjAddAnim, at::TUL_GObj_SetupProc})
      f.stub(callee, [this](rt::Cpu& cpu) {
        if (cpu.regs.gpr[3] == gobj(2) || cpu.regs.gpr[3] == camera_of(kCameraDesc))
          main_mask.push_back(rt::read64(cpu, gobj(2) + 0x20));
      });
    f.set_u32(0x803FFFA8 + 4 * kKind, kKindName);
    f.set_u32(kDesc + 0x0, kModels);
    f.set_u32(kDesc + 0x4, kCameraSet);
    f.set_u32(kDesc + 0x8, kLights);
    f.set_u32(kDesc + 0xC, kFogSet);
    f.set_u32(kModelA, kJointA);
    f.set_u32(kModelB, kJointB);
    f.set_u32(kModelC, kJointC);
    f.set_u32(kCameraSet + 0x0, kCameraDesc);
    f.set_u32(kCameraSet + 0x4, kCameraSet + 0x100);
    f.set_u32(kCameraSet + 0x100, kCameraAnim);
    f.set_u32(kFogSet, kFogDesc);
    f.set_u32(kSecond, kStillModels);
    f.set_u32(kStill + 0x4, kStillCameraSet);
    f.set_u32(kStillCameraSet, kStillCameraDesc);
    f.set_bytes(kEnter, {kKind, 0xC3, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7});
    for (u32 n = 0; n < 8; ++n) rt::write64(f.cpu(), gobj(n) + 0x20, 0xFFFFFFFFFFFFFFFFull);
  }
  void models(u32 list, const std::vector<u32>& entries) {
    for (u32 i = 0; i < entries.size(); ++i) f.set_u32(list + 4 * i, entries[i]);
    f.set_u32(list + 4 * u32(entries.size()), 0);
  }
  mem::WriteLog enter() {
    f.cpu().regs.cr = 0xFFFFFFFF;
    f.cpu().regs.gpr[3] = kEnter;
    return f.call(at::vi0401_Scene_OnEnter);
  }
};

std::vector<Want> model_calls(u32 site, u32 g, u32 model, u32 joint_desc, u32 link, u32 proc) {
  const u32 j = joint_of(joint_desc);
  return {{site, {14, 15, 0}},
          {site + 1, {joint_desc}},
          {site + 2, {g, vi_scene_calls::kJObjKind, j}},
          {site + 3, {g, at::TUL_GObj_JObjCallback, link, 0}},
          {site + 4, {j, model, 0}},
          {site + 5, {j}, {0.0}},
          {site + 6, {j}},
          {site + 7, {g, proc, 23}}};
}

void append(std::vector<Want>& w, const std::vector<Want>& more) { w.insert(w.end(), more.begin(), more.end()); }

std::vector<Want> enter_calls(u32 first_models, const std::vector<std::pair<u32, u32>>& second) {
  const u32 fog = gobj(0), light = gobj(1), main = gobj(2), camera = camera_of(kCameraDesc);
  std::vector<Want> w = {{0, {}},
                         {1, {}},
                         {2, {0}},
                         {3, {0x80400038, kDescStatic, 0x80400044, kSecondStatic, 0x80400054, 0}},
                         {4, {0x80400068, kStillStatic, 0x80400074, 0}},
                         {6, {kKindName, 0}},
                         {7, {11, 3, 0}},
                         {8, {kFogDesc}},
                         {9, {fog, vi_scene_calls::kFogKind, kFog}},
                         {10, {fog, at::TUL_GObj_FogCallback, 0, 0}},
                         {11, {11, 3, 0}},
                         {12, {kLights}},
                         {13, {light, vi_scene_calls::kLightKind, light_of(kLights)}},
                         {14, {light, at::TUL_GObj_LObjCallback, 0, 0}},
                         {15, {19, 20, 0}},
                         {16, {kCameraDesc}},
                         {17, {main, vi_scene_calls::kCameraKind, camera}},
                         {18, {main, at::vi0401_8031D1B0, 5}},
                         {19, {camera, kCameraAnim}},
                         {20, {camera}, {0.0}},
                         {21, {camera}},
                         {22, {main, at::vi0401_8031D23C, 0}}};
  u32 n = 3;
  const std::pair<u32, u32> first[] = {{kModelA, kJointA}, {kModelB, kJointB}};
  for (u32 i = 0; i < first_models; ++i) {
    append(w, model_calls(23, gobj(n++), first[i].first, first[i].second, 9, at::vi0401_8031D18C));
    if (i == 0) w.push_back({31, {joint_of(first[i].second), kStartJoint, 1, 0xFFFFFFFF}});
  }
  const u32 still = gobj(n++);
  append(w, {{32, {19, 20, 0}},
             {33, {kStillCameraDesc}},
             {34, {still, vi_scene_calls::kCameraKind, camera_of(kStillCameraDesc)}},
             {35, {still, at::TUL_GObj_803910D8, 8}}});
  for (const auto& [model, joint_desc] : second)
    append(w, model_calls(36, gobj(n++), model, joint_desc, 11, at::fn_8031D168));
  append(w, {{44, {kKind, 0xC3}},
             {45, {1, 0}},
             {46, {400008, 127, 64}},
             {47, {400009, 127, 64}},
             {48, {400010, 127, 64}}});
  return w;
}

// Fog and light first, the main camera (mask 0x2A9 set after its link and
// before its animation), its two models on link 9 with joint 1 of the first
// looked up, the still camera (mask 0x801) and its model on link 11, the
// fighter, rumble 1 and sounds 400008 to 400010. The kind byte 0x9A goes
// zero-extended through the ported table look-up; the counter stands at r1
// +8 as each set runs; the fog's colour goes through r1 +12.
TEST_F(Vi0401Enter, BuildsBothCamerasTheirModelsAndTheCues) {
  models(kModels, {kModelA, kModelB});
  models(kStillModels, {kModelC});
  const mem::WriteLog log = enter();
  const std::vector<Want> want = enter_calls(2, {{kModelC, kJointC}});
  EXPECT_EQ(made(at::vi0401_Scene_OnEnter, kEnterSites, want), vi_scene_calls::wanted(kEnterSites, want));
  for (const testing::StubCall& c : f.calls_to(at::lbArchive_LoadSymbols)) EXPECT_FALSE(c.float_args());
  EXPECT_EQ(rt::read32(f.cpu(), kKindArchive), 0x80B10000u);
  EXPECT_EQ(rt::read32(f.cpu(), kEraseColour), kFogColour);
  EXPECT_EQ(rt::read64(f.cpu(), gobj(2) + 0x20), 0x2A9u);
  EXPECT_EQ(rt::read64(f.cpu(), gobj(5) + 0x20), 0x801u);
  EXPECT_EQ(main_mask, (std::vector<u64>{0xFFFFFFFFFFFFFFFFull, 0x2A9, 0x2A9}));
  EXPECT_EQ(counter_at_load, (std::vector<u32>{0, 1, 0}));

  // The colour through the stack word, then the counter cleared, in that
  // order; each a whole word.
  const u32 sp = kStackTop - 56;
  std::vector<std::string> watched;
  for (const std::string& s : testing::store_texts(log))
    for (const u32 a : {sp + 8, sp + 12, kEraseColour})
      if (s.rfind(fmt::format("{:08X}:", a), 0) == 0) watched.push_back(s);
  ASSERT_GE(watched.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(watched.begin(), watched.begin() + 3),
            (std::vector<std::string>{fmt::format("{:08X}: 9A0BF1E2", sp + 12), "804D6F5C: 9A0BF1E2",
                                      fmt::format("{:08X}: 00000000", sp + 8)}));
  // The counter is cleared before the main camera's mask is stored.
  size_t counter = log.size(), mask = log.size();
  for (size_t k = 0; k < log.size(); ++k) {
    if (log[k].addr == sp + 8 && counter == log.size()) counter = k;
    if (log[k].addr >= gobj(2) + 0x20 && log[k].addr < gobj(2) + 0x28 && mask == log.size()) mask = k;
  }
  EXPECT_LT(counter, mask);
  EXPECT_LT(mask, log.size());
}

// An empty second set makes no model of its own; the first set's single
// model still looks up joint 1.
TEST_F(Vi0401Enter, AnEmptySecondSetStillBuildsTheScene) {
  models(kModels, {kModelA});
  models(kStillModels, {});
  enter();
  const std::vector<Want> want = enter_calls(1, {});
  EXPECT_EQ(made(at::vi0401_Scene_OnEnter, kEnterSites, want), vi_scene_calls::wanted(kEnterSites, want));
  EXPECT_EQ(counter_at_load, (std::vector<u32>{0}));
}

const std::vector<u32> kSetUpSites = {
    at::Camera_Init,        at::lb_8000FCDC,          at::mpColl_80041C78,  at::Ground_801C0378,
    at::Stage_802251E8,     at::Item_80266FA8,        at::Item_80266FCC,    at::Stage_8022524C,
    at::Stage_8022532C,     at::ftDemo_ObjAllocInit,  at::Player_InitAllPlayers,
    // 11
    at::Player_80036E20,    at::Player_SetPlayerCharacter, at::Player_SetCostumeId, at::Player_SetPadPort,
    at::Player_SetSlottype, at::Player_SetFacingDirection,
    // 17
    at::__assert,           at::__assert,             at::Player_80032768,  at::Player_80036F34,
    // 21
    at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C,   at::lbAudioAx_80027168, at::lbAudioAx_80027648,
    at::lbAudioAx_80024634};

struct Vi0401SetUp : Vi0401Scene {
  static constexpr u32 kJoint = 0x80700000;
  std::vector<u32> position;  // the 12 bytes at the start position's address, as words
  void SetUp() override {
    Vi0401Scene::SetUp();
    plant(f, at::un_8031D030, kSetUpSites);
    f.stub(at::__assert, [](rt::Cpu&) { throw AssertStop(); });
    f.stub(at::Player_80032768, [this](rt::Cpu& cpu) {
      // The joint moves on; the fighter keeps the copy.
      rt::write32(cpu, kJoint + 0x38, 0);
      for (u32 k = 0; k < 3; ++k) position.push_back(rt::read32(cpu, cpu.regs.gpr[4] + 4 * k));
    });
    f.set_u32(kKindArchive, 0x80B10000);
    f.set_u32(kStartJoint, kJoint);
    f.set_f32(kJoint + 0x38, -12.5f);
    f.set_f32(kJoint + 0x3C, 0.75f);
    f.set_f32(kJoint + 0x40, 3.0e5f);
  }
  void set_up() {
    f.cpu().regs.gpr[3] = kKind;
    f.cpu().regs.gpr[4] = 0xC3;
    f.call(at::un_8031D030);
  }
};

// Stage 6; the kind in slot 0 from the kind's archive with demo set 3,
// costume, port 0, slot type 2, facing 1.0; the start position a copy of the
// joint's translation at r1 +8; created with 8; bank 40 and flag 136.
TEST_F(Vi0401SetUp, PlacesTheFighterAtACopyOfTheJointsTranslation) {
  set_up();
  const std::vector<Want> want = {
      {0, {6}},  {1, {}}, {2, {}}, {3, {64}}, {4, {6, 0}}, {5, {}}, {6, {}}, {7, {}}, {8, {6, 0}}, {9, {}},
      {10, {}},  {11, {kKind, 0x80B10000, 3}}, {12, {0, kKind}}, {13, {0, 0xC3}}, {14, {0, 0}}, {15, {0, 2}},
      {16, {0}, {1.0}}, {19, {0, kStackTop - 32}}, {20, {0, 8}}, {21, {24}}, {22, {8, kAny, 0x100, 0}},
      {23, {}}, {24, {}}, {25, {136}}};
  EXPECT_EQ(made(at::un_8031D030, kSetUpSites, want), vi_scene_calls::wanted(kSetUpSites, want));
  EXPECT_EQ(position, (std::vector<u32>{std::bit_cast<u32>(-12.5f), std::bit_cast<u32>(0.75f),
                                        std::bit_cast<u32>(3.0e5f)}));
}

// Without the joint the set-up stops at line 979 after the facing, before
// the start position.
TEST_F(Vi0401SetUp, WithoutTheStartJointItStopsAtItsAssert) {
  f.set_u32(kStartJoint, 0);
  EXPECT_THROW(set_up(), AssertStop);
  const std::vector<testing::StubCall>& calls = f.calls();
  ASSERT_FALSE(calls.empty());
  const testing::StubCall& stop = calls.back();
  EXPECT_EQ(stop.target, at::__assert);
  EXPECT_EQ(stop.lr, at::un_8031D030 + 4 * 18);
  EXPECT_EQ((std::vector<u32>{stop.arg(3), stop.arg(4), stop.arg(5)}),
            (std::vector<u32>{0x804D5AC8, 979, 0x804D5AD0}));
  EXPECT_EQ(calls[calls.size() - 2].target, at::Player_SetFacingDirection);
  EXPECT_TRUE(f.calls_to(at::Player_80032768).empty());
}

// No shadow pass: the camera made current, else nothing; the erase colour of
// the unit, the erase, the fighter layers and mask 0x281 over the whole u64.
TEST_F(Vi0401Scene, TheRenderPassHasNoShadowsAndDrawsLinks0And7And9) {
  constexpr u32 kG = 0x80612000, kCam = 0x80613000;
  const std::vector<u32> sites = {at::TUL_CObjSetCurrent, at::TUL_SetEraseColor, at::TUL_CObjEraseScreen,
                                  at::vi_8031CA04,        at::TUL_GObj_80390ED0, at::TUL_CObjEndCurrent};
  plant(f, at::vi0401_8031D1B0, sites);
  f.set_u32(kG + 0x28, kCam);
  f.set_bytes(kEraseColour, {0xFE, 0x81, 0x00, 0x7F});
  f.stub(at::vi_8031CA04, [](rt::Cpu& cpu) { rt::write64(cpu, cpu.regs.gpr[3] + 0x20, 0xFFFFFFFF00000001ull); });
  u64 drawn = 0;
  f.stub(at::TUL_GObj_80390ED0, [&drawn](rt::Cpu& cpu) { drawn = rt::read64(cpu, cpu.regs.gpr[3] + 0x20); });
  for (const u32 current : {0u, 0x100u}) {
    f.clear_calls();
    drawn = 0;
    f.stub(at::TUL_CObjSetCurrent, [current](rt::Cpu& cpu) { cpu.regs.gpr[3] = current; });
    f.cpu().regs.gpr[3] = kG;
    f.call(at::vi0401_8031D1B0);
    std::vector<Want> want = {{0, {kCam}}};
    if (current != 0)
      append(want, {{1, {0xFE, 0x81, 0x00, 0x7F}}, {2, {kCam, 1, 0, 1}}, {3, {kG}}, {4, {kG, 7}}, {5, {}}});
    EXPECT_EQ(made(at::vi0401_8031D1B0, sites, want), vi_scene_calls::wanted(sites, want)) << current;
    EXPECT_EQ(drawn, current != 0 ? 0x281u : 0u);
    EXPECT_EQ(f.calls()[0].sp, kStackTop - 32);
  }
}

// The camera's own state (+0x84) ends the scene at its end frame, exactly;
// no cue at any frame; the eye animation, set to end, is not watched.
TEST_F(Vi0401Scene, TheCameraProcEndsOnlyAtItsOwnEndFrame) {
  constexpr u32 kG = 0x80612000, kCam = 0x80613000, kState = 0x80615000, kEye = 0x80614000, kEyeState = 0x80616000;
  const std::vector<u32> sites = {at::TUL_CObjAnim, at::lb_800145F4, at::gm_801A4B60};
  plant(f, at::vi0401_8031D23C, sites);
  f.set_u32(kG + 0x28, kCam);
  f.set_u32(kCam + 0x84, kState);
  f.set_u32(kCam + 0x24, kEye);
  f.set_u32(kEye + 0x18, kEyeState);
  f.set_f32(kEyeState + 4, 7.0f);
  f.set_f32(kEyeState + 0xC, 7.0f);
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 frame, end;
    bool ends;
  };
  for (const Case c : {Case{10.0f, 400.0f, false}, Case{400.0f, 400.0f, true}, Case{190.0f, 400.0f, false},
                       Case{std::nextafter(400.0f, 0.0f), 400.0f, false}, Case{nan, nan, false},
                       Case{400.0f, nan, false}, Case{0.0f, -0.0f, true}, Case{-1.0f, -1.0f, true}}) {
    f.clear_calls();
    f.set_f32(kState + 4, c.frame);
    f.set_f32(kState + 0xC, c.end);
    f.cpu().regs.gpr[3] = kG;
    f.call(at::vi0401_8031D23C);
    std::vector<Want> want = {{0, {kCam}}};
    if (c.ends) append(want, {{1, {}}, {2, {}}});
    EXPECT_EQ(made(at::vi0401_8031D23C, sites, want), vi_scene_calls::wanted(sites, want)) << c.frame << " " << c.end;
    EXPECT_EQ(f.calls()[0].sp, kStackTop - 24);
  }
}

// Start in the low word removes the rumble and ends the scene, leaving music
// and sounds alone; the high word and other buttons do nothing.
TEST_F(Vi0401Scene, TheStartSkipLeavesTheSoundPlaying) {
  const std::vector<u32> sites = {at::gm_8017E430, at::gm_GetButtonsTriggered, at::lb_800145F4, at::gm_801A4B60};
  plant(f, at::vi0401_Scene_OnFrame, sites);
  f.stub(at::lbAudioAx_800236DC);
  f.stub(at::lbAudioAx_80023694);
  f.stub(at::gm_8017E430, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 2; });
  struct Case {
    u32 high, low;
    bool ends;
  };
  for (const Case c : {Case{0, 0x1000, true}, Case{0xFFFFFFFF, 0x1100, true}, Case{0x1000, 0, false},
                       Case{0, 0xEFFF, false}}) {
    f.clear_calls();
    f.stub(at::gm_GetButtonsTriggered, [c](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = c.high;
      cpu.regs.gpr[4] = c.low;
    });
    f.call(at::vi0401_Scene_OnFrame);
    std::vector<Want> want = {{0, {}}, {1, {2}}};
    if (c.ends) append(want, {{2, {}}, {3, {}}});
    EXPECT_EQ(made(at::vi0401_Scene_OnFrame, sites, want), vi_scene_calls::wanted(sites, want)) << std::hex << c.low;
    EXPECT_EQ(f.calls()[0].sp, kStackTop - 8);
  }
}

}  // namespace
}  // namespace korv::game::vi0401_scene
