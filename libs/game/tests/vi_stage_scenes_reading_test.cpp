// The two cut-scenes on a real stage (vi0601 and vi0801) read against a
// hand-made scene: their entries' calls, arguments and call sites in order,
// the erase colours they keep, the model loaders with their map objects and
// attachment table, the layered drawing and the map-object scale proc.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "planted_call_sites.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::vi_stage_scenes_reading_test {
namespace vi_stage_scenes_reading {
namespace {

using planted_call_sites::kUnread;
using planted_call_sites::Want;

// Callees.
constexpr u32 kSfxStop = 0x80023694, kMusicStop = 0x800236DC, kEfInit = 0x8005B4B8, kEfLoad = 0x8006737C,
              kMusic = 0x80023F28, kPause = 0x80024E50, kLoadSymbols = 0x80016C64;
constexpr u32 kCreate = 0x803901F0, kLights = 0x80011AC4, kAttach = 0x80390A70, kLink = 0x8039069C,
              kLinkMax = 0x8039075C, kCameraLoad = 0x80013B14, kCObjAdd = 0x803678CC, kCObjReq = 0x80367B08,
              kCObjAnim = 0x80367AB8, kProc = 0x8038FD54, kJLoad = 0x80370E44, kAnimSet = 0x8016895C,
              kJReq = 0x8036F8BC, kJAnim = 0x80370928;
constexpr u32 kBanksRelease = 0x80026F2C, kBanksRequest = 0x8002702C, kBanksApply = 0x80027168,
              kBanksWait = 0x80027648;
constexpr u32 kCameraInit = 0x80028B9C, kShadows = 0x8000FCDC, kColl = 0x80041C78, kGround = 0x801C0378,
              kStageSelect = 0x802251E8, kItemA = 0x80266FA8, kItemB = 0x80266FCC, kStageSetup = 0x8022524C,
              kStageDemo = 0x8022532C;
constexpr u32 kBackground = 0x80030758, kPlayers = 0x80036D58, kPelvorn = 0x801E1BF0, kFogLoad = 0x8037DC38,
              kTremlow = 0x8020DAB4, kJointTree = 0x80011E24, kDirtySub = 0x803732E8, kAssert = 0x80388220;
constexpr u32 kSetCurrent = 0x80368458, kEraseColour = 0x80374A88, kErase = 0x803676F8, kLayer = 0x800310A0,
              kDrawLinks = 0x80390ED0, kEndCurrent = 0x80368608;
constexpr u32 kLObjCallback = 0x80391044, kJObjCallback = 0x80391070, kFogCallback = 0x803910B4;

// The units' functions.
constexpr u32 k0601Render = 0x8031E710, k0601Shrink = 0x8031E800, k0601Loader = 0x8031E9B8,
              k0601Camera = 0x8031EB38, k0601Enter = 0x8031EBBC, k0601ModelProc = 0x8031E6EC;
constexpr u32 k0801Render = 0x8031ED70, k0801ModelProc = 0x8031EE60, k0801Loader = 0x8031EE84,
              k0801Camera = 0x8031EFE4, k0801Enter = 0x8031F07C;
// The four statics are adjacent words, each unit's scene pointer followed by its erase colour, so
// code that is off by one pair uses the other unit's colour. LayeredDraw gives the two colours
// different bytes, which makes such a mix-up show.
constexpr u32 k0601Scene = 0x804D6FB0, k0601Erase = 0x804D6FB4, k0801Scene = 0x804D6FB8, k0801Erase = 0x804D6FBC;
// The loader reads the table as 23 pairs of words, a model number and a joint index; pair k
// belongs to the word at kSlots + 4 * k.
constexpr u32 kAttachTable = 0x80400128, kSlots = 0x804A2EA8;

// Kind bytes, each an unusual value so that a folded one shows.
constexpr u32 kFogKindAt = 0x804D7848, kJointKindAt = 0x804D7849, kLightKindAt = 0x804D784A,
              kCameraKindAt = 0x804D784B;
constexpr u32 kFogKind = 0xC5, kJointKind = 0x9C, kLightKind = 0xA7, kCameraKind = 0xB3;

// Where the fixture lays the scene out.
constexpr u32 kScene = 0x80800000, kModelList = 0x80800100, kCameraSet = 0x80800200, kLightList = 0x80800300,
              kFogRecord = 0x80800400, kFogDesc = 0x80800500, kCameraDesc = 0x80820000, kCameraAnim = 0x80821000;
constexpr u32 kCamera = 0x80C00000, kLight = 0x80C08000, kFog = 0x80C0C000;

// These helpers turn an index into a distinct guest address, so an expected argument says which
// object it must be: gobj(1) is 0x80A00100, the second object the kCreate stub hands out. joint
// needs the wide stride of 0x400 because its child pointer leads to its own offset 0x200.
u32 model_set(u32 i) { return 0x80801000 + 0x100 * i; }
u32 joint_desc(u32 i) { return 0x80810000 + 0x10 * i; }
u32 gobj(u32 n) { return 0x80A00000 + 0x100 * n; }
u32 joint(u32 n) { return 0x80B00000 + 0x400 * n; }
u32 proc(u32 n) { return 0x80D00000 + 0x20 * n; }
u32 map_object(u32 n) { return 0x80C10000 + 0x100 * n; }
u32 map_root(u32 n) { return 0x80C20000 + 0x100 * n; }
u32 map_child(u32 n) { return 0x80C30000 + 0x100 * n; }

struct StageScene : ::testing::Test {
  testing::PortFixture f;
  u32 gobjs = 0, joints = 0, procs = 0, maps = 0;
  u32 rootless_map = ~0u;  // the map object made without a joint tree

  StageScene() {
    f.register_unit("vantor/vi/vi0601");
    f.register_unit("vantor/vi/vi0801");
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = gobj(gobjs++); });
    f.stub(kJLoad, [this](rt::Cpu& c) {
      const u32 j = joint(joints++);
      rt::write32(c, j + 0x10, j + 0x200);
      c.regs.gpr[3] = j;
    });
    f.stub(kProc, [this](rt::Cpu& c) { c.regs.gpr[3] = proc(procs++); });
    f.stub(kPelvorn, [this](rt::Cpu& c) {
      const u32 m = maps++;
      // A map object holds its root joint at +0x28, and the root its first child at +0x10. For the
      // number in rootless_map the root pointer is 0, though the unused root still gets its child
      // link; ~0u matches no object, because maps counts up from 0.
      rt::write32(c, map_object(m) + 0x28, m == rootless_map ? 0 : map_root(m));
      rt::write32(c, map_root(m) + 0x10, map_child(m));
      c.regs.gpr[3] = map_object(m);
    });
    f.stub(kCameraLoad, [](rt::Cpu& c) { c.regs.gpr[3] = kCamera; });
    f.stub(kLights, [](rt::Cpu& c) { c.regs.gpr[3] = kLight; });
    f.stub(kFogLoad, [](rt::Cpu& c) { c.regs.gpr[3] = kFog; });
    f.stub(kBackground, [](rt::Cpu& c) { c.regs.gpr[3] = 0xC1D2E3F4; });
    // The archive loader fills the unit's scene static it is handed.
    f.stub(kLoadSymbols, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], kScene); });
    f.stub(kAssert, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    for (const u32 s : {kSfxStop, kMusicStop, kEfInit, kEfLoad, kMusic, kPause, kAttach, kLink, kLinkMax, kCObjAdd,
                        kCObjReq, kCObjAnim, kAnimSet, kJReq, kJAnim, kBanksRelease, kBanksRequest, kBanksApply,
                        kBanksWait, kCameraInit, kShadows, kColl, kGround, kStageSelect, kItemA, kItemB,
                        kStageSetup, kStageDemo, kPlayers, kTremlow, kJointTree, kDirtySub})
      f.stub(s);
    f.set_u8(kFogKindAt, kFogKind);
    f.set_u8(kJointKindAt, kJointKind);
    f.set_u8(kLightKindAt, kLightKind);
    f.set_u8(kCameraKindAt, kCameraKind);
  }

  // The scene symbol with `models` model sets; the static is left empty
  // for the loader to fill where an entry runs.
  void lay_out_scene(u32 scene_static, u32 models) {
    // Loader tests use this pointer as it stands. Two entry tests set the word back to 0
    // afterwards, so that there the scene can only come from the kLoadSymbols stub, which writes
    // kScene through the address in r4.
    f.set_u32(scene_static, kScene);
    f.set_u32(kScene + 0, kModelList);
    f.set_u32(kScene + 4, kCameraSet);
    f.set_u32(kScene + 8, kLightList);
    f.set_u32(kScene + 12, kFogRecord);
    for (u32 i = 0; i < models; ++i) {
      f.set_u32(kModelList + 4 * i, model_set(i));
      f.set_u32(model_set(i), joint_desc(i));
    }
    // The list ends at a null entry, which is what stops the loaders. With 3 models it goes at
    // +12, where it also cuts off the entries left over from an earlier case with 7.
    f.set_u32(kModelList + 4 * models, 0);
    f.set_u32(kCameraSet + 0, kCameraDesc);
    f.set_u32(kCameraSet + 4, kCameraSet + 0x10);
    f.set_u32(kCameraSet + 0x10, kCameraAnim);
    f.set_u32(kFogRecord, kFogDesc);
    f.set_bytes(kFog + 24, {0x81, 0x92, 0xA3, 0xB4});
  }

  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
};

// The camera object both entries build: no render-link mask, start frame 0.
std::vector<Want> camera_build(u32 render, u32 priority, u32 camera_proc) {
  return {{kCreate, {19, 20, 0}},
          {kCameraLoad, {kCameraDesc}},
          {kAttach, {gobj(0), kCameraKind, kCamera}},
          {kLinkMax, {gobj(0), render, priority}},
          {kCObjAdd, {kCamera, kCameraAnim}},
          {kCObjReq, {kCamera}, {0.0}},
          {kCObjAnim, {kCamera}},
          {kProc, {gobj(0), camera_proc, 0}}};
}

std::vector<Want> stage_set_up(u32 stage) {
  return {{kCameraInit, {6}},       {kShadows},      {kColl},  {kGround, {64}}, {kStageSelect, {stage, 0}},
          {kItemA},                 {kItemB},        {kStageSetup}, {kStageDemo, {stage, 0}}};
}

// The caller passes the object because its number depends on what was created before: gobj(1) in
// vi0601, right after the camera, and gobj(2) in vi0801, where the fog takes gobj(1).
std::vector<Want> light_build(u32 g) {
  return {{kCreate, {11, 3, 0}}, {kLights, {kLightList}}, {kAttach, {g, kLightKind, kLight}},
          {kLink, {g, kLObjCallback, 0, 0}}};
}

std::vector<Want> concat(std::initializer_list<std::vector<Want>> parts) {
  std::vector<Want> all;
  for (const std::vector<Want>& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The stores of a write log at the addresses given, in order.
std::vector<std::string> stores_at(const mem::WriteLog& log, std::initializer_list<u32> addrs) {
  // The prefix test on address and colon picks stores that begin exactly at a listed address; a
  // wider store that starts lower and covers it is not picked. The result keeps the order of the
  // log, whatever the order of addrs.
  std::vector<std::string> all = testing::store_texts(log), picked;
  for (const std::string& s : all)
    for (const u32 a : addrs)
      if (s.rfind(fmt::format("{:08X}:", a), 0) == 0) picked.push_back(s);
  return picked;
}

// Where in the log the first store into [addr, addr + size) is.
size_t first_store_within(const mem::WriteLog& log, u32 addr, u32 size) {
  // With no matching store the result is the length of the log, one past the last index. An
  // EXPECT_LT with that on its left fails, so a missing first store cannot pass for an early one.
  // The range also catches a word written in bytes or halves.
  size_t i = 0;
  for (const mem::WriteLogEntry& e : log) {
    if (e.addr >= addr && e.addr < addr + size) return i;
    ++i;
  }
  return i;
}

TEST_F(StageScene, Vi0601EntryLoadsSetsUpStage7KeepsTheBackgroundColourAndBuildsInOrder) {
  lay_out_scene(k0601Scene, 1);
  f.set_u32(k0601Scene, 0);
  f.stub(k0601Loader);
  // The loader runs after the stage setup here, whereas vi0801 runs its loader before it. Being
  // stubbed, it creates no objects, which is why the light is gobj(1).
  std::vector<Want> want =
      concat({{{kMusicStop}, {kEfInit}, {kEfLoad, {0}}, {kMusic, {87}}, {kPause, {1}}},
              {{kLoadSymbols, {0x80400108, k0601Scene, 0x80400114, 0}, {}, planted_call_sites::kAnySite, true}},
              camera_build(k0601Render, 2, k0601Camera), stage_set_up(7), {{kBackground}, {k0601Loader}},
              light_build(gobj(1)), {{kPlayers}, {kPause, {0}}}});
  planted_call_sites::plant_in_order(f, k0601Enter, want);
  const mem::WriteLog log = f.call(k0601Enter);
  planted_call_sites::expect_calls(f, k0601Enter, want);
  planted_call_sites::expect_frame(f, 24);

  // The colour goes through a word of the frame, then to the static.
  const u32 r1 = f.calls_to(kBackground).at(0).sp;
  EXPECT_EQ(stores_at(log, {r1 + 8}), (std::vector<std::string>{fmt::format("{:08X}: C1D2E3F4", r1 + 8)}));
  EXPECT_LT(first_store_within(log, r1 + 8, 4), first_store_within(log, k0601Erase, 4));
  EXPECT_EQ(word(k0601Erase), 0xC1D2E3F4u);
}

// With the match camera's own getter: the colour's three bytes reach the
// static in their order (the fourth is whatever the getter's stack held).
TEST_F(StageScene, Vi0601EntryTakesTheMatchCamerasColourThroughTheRealGetter) {
  lay_out_scene(k0601Scene, 1);
  f.stub(k0601Loader);
  // Registering the camera unit puts its own getter in place of the kBackground stub. The same
  // happens to kCameraInit, so that stub has to be set again after the registration, not before.
  f.register_unit("vantor/cm/camera");
  f.stub(kCameraInit);  // the rest of the camera stays a stand-in
  f.set_bytes(0x80452C70, {0xF1, 0x82, 0x03});
  // Cleared so that a colour left in the static cannot satisfy the check. The shift then drops the
  // unspecified low byte: a word 0xF18203xx gives 0xF18203.
  f.set_u32(k0601Erase, 0);
  f.call(k0601Enter);
  EXPECT_EQ(word(k0601Erase) >> 8, 0xF18203u);
}

TEST_F(StageScene, Vi0801EntryBuildsModelsBeforeStage73AndTakesTheFogsColour) {
  lay_out_scene(k0801Scene, 1);
  f.set_u32(k0801Scene, 0);
  f.set_u32(k0801Erase, 0x11223344);
  f.stub(k0801Loader);
  // With the loader stubbed, the objects number camera 0, fog 1, light 2. kTremlow takes the slot
  // array that the loader's joint look-ups are there to fill, so the loader has to come earlier in
  // the list.
  std::vector<Want> want =
      concat({{{kMusicStop}, {kEfInit}, {kEfLoad, {0}}, {kMusic, {91}}, {kPause, {1}}},
              {{kLoadSymbols, {0x804001E0, k0801Scene, 0x804001EC, 0}, {}, planted_call_sites::kAnySite, true}},
              camera_build(k0801Render, 8, k0801Camera), {{k0801Loader}}, stage_set_up(73),
              {{kCreate, {11, 3, 0}},
               {kFogLoad, {kFogDesc}},
               {kAttach, {gobj(1), kFogKind, kFog}},
               {kLink, {gobj(1), kFogCallback, 0, 0}}},
              light_build(gobj(2)), {{kTremlow, {kSlots, 23}, {0.5}}, {kPlayers}, {kPause, {0}}}});
  planted_call_sites::plant_in_order(f, k0801Enter, want);
  f.call(k0801Enter);
  planted_call_sites::expect_calls(f, k0801Enter, want);
  planted_call_sites::expect_frame(f, 24);
  // The colour bytes of the fog, in the fog's order.
  EXPECT_EQ(word(k0801Erase), 0x8192A3B4u);
}

// The vi0601 loader's guest code: the model object, then the loop's map
// object steps, then the sound banks.
const std::vector<u32> k0601LoaderSites = {kCreate,   kJLoad,  kAttach,       kLink,         kAnimSet, kJReq,
                                           kJAnim,    kProc,   kPelvorn,      kProc,         kAnimSet, kJReq,
                                           kJAnim,    kBanksRelease, kBanksRequest, kBanksApply, kBanksWait};

TEST_F(StageScene, Vi0601LoaderMakesTheModelAndMapObjectsForEntries1To3Only) {
  struct Case {
    u32 models;
    u32 rootless;  // map object made without a joint tree, ~0 for none
    u32 map_objects;
  };
  // Entry 0 is the model itself, so the number of map objects is the entry count less one, capped
  // at three: 2 entries give 1, 4 give 3 and 7 still give 3. In the last case the second of two
  // map objects has no joint tree.
  for (const Case& c : {Case{1, ~0u, 0}, Case{2, ~0u, 1}, Case{4, ~0u, 3}, Case{7, ~0u, 3}, Case{3, 1, 2}}) {
    SCOPED_TRACE(fmt::format("{} models", c.models));
    f.clear_calls();
    gobjs = joints = procs = maps = 0;
    rootless_map = c.rootless;
    lay_out_scene(k0601Scene, c.models);
    plant_calls(f, k0601Loader, k0601LoaderSites);
    f.call(k0601Loader);
    // The last number in each line is an index into k0601LoaderSites. It separates calls of one
    // callee from different places: kProc is site 7 for the model and site 9 in the loop, and each
    // turn of the loop comes back to sites 8 to 12.
    std::vector<Want> want = {{kCreate, {14, 15, 0}, {}, 0},
                              {kJLoad, {joint_desc(0)}, {}, 1},
                              {kAttach, {gobj(0), kJointKind, joint(0)}, {}, 2},
                              {kLink, {gobj(0), kJObjCallback, 11, 0}, {}, 3},
                              {kAnimSet, {joint(0), model_set(0), 0}, {}, 4},
                              {kJReq, {joint(0)}, {0.0}, 5},
                              {kJAnim, {joint(0)}, {}, 6},
                              {kProc, {gobj(0), k0601ModelProc, 23}, {}, 7}};
    for (u32 m = 0; m < c.map_objects; ++m) {
      // The root's first child carries the animation, or 0 without a root.
      const u32 k = m == c.rootless ? 0 : map_child(m);
      want.push_back({kPelvorn, {}, {}, 8});
      want.push_back({kProc, {map_object(m), k0601Shrink, 2}, {}, 9});
      // Without a root joint these three calls are still made, with 0 as the joint.
      want.push_back({kAnimSet, {k, model_set(m + 1), 0}, {}, 10});
      want.push_back({kJReq, {k}, {0.0}, 11});
      want.push_back({kJAnim, {k}, {}, 12});
    }
    want.push_back({kBanksRelease, {24}, {}, 13});
    want.push_back({kBanksRequest, {8, kUnread, 0x00000008, 0}, {}, 14});
    want.push_back({kBanksApply, {}, {}, 15});
    want.push_back({kBanksWait, {}, {}, 16});
    planted_call_sites::expect_calls(f, k0601Loader, want);
    planted_call_sites::expect_frame(f, 32);
  }
}

// Each step of the loop reads the scene static, its model list and the entry
// anew: a scene symbol replaced under it is followed from there on.
TEST_F(StageScene, Vi0601LoaderFollowsTheSceneSymbolAnewInEachStep) {
  // The second list repeats entries 0 and 1, has a different entry 2 and ends at entry 3. The
  // first list alone would give three map objects. After the switch, entry 2 yields kOtherSet and
  // the null entry 3 ends the loop, hence two map objects. A loader that kept the old list pointer
  // would show model_set(2) instead.
  constexpr u32 kOtherScene = 0x80880000, kOtherList = 0x80880100, kOtherSet = 0x80881000;
  lay_out_scene(k0601Scene, 4);
  f.set_u32(kOtherScene, kOtherList);
  f.set_u32(kOtherList + 0, model_set(0));
  f.set_u32(kOtherList + 4, model_set(1));
  f.set_u32(kOtherList + 8, kOtherSet);
  f.set_u32(kOtherList + 12, 0);
  // The first map object moves the static to the other scene.
  f.stub(kPelvorn, [this, kOtherScene](rt::Cpu& c) {
    const u32 m = maps++;
    rt::write32(c, map_object(m) + 0x28, map_root(m));
    rt::write32(c, map_root(m) + 0x10, map_child(m));
    // The switch happens inside a callee, in the middle of the loop's first turn. Entry 1 is the
    // same in both lists, so the difference shows from the second turn on.
    rt::write32(c, k0601Scene, kOtherScene);
    c.regs.gpr[3] = map_object(m);
  });
  f.call(k0601Loader);
  std::vector<u32> sets;
  for (const testing::StubCall& c : f.calls_to(kAnimSet)) sets.push_back(c.arg(4));
  EXPECT_EQ(sets, (std::vector<u32>{model_set(0), model_set(1), kOtherSet}));
  EXPECT_EQ(f.calls_to(kPelvorn).size(), 2u);
}

TEST_F(StageScene, Vi0801LoaderFillsTheSlotsThatNameEachModelInTableOrder) {
  // (model, joint index) per entry; the rest name model 99.
  const std::vector<std::pair<u32, u32>> table = {{0, 5},         {1, 0x80000001}, {0, 7},  {0xFFFFFFFF, 3},
                                                  {2, 9},         {1, 0},          {99, 4}, {0, 0xFFFF}};
  // Eight pairs are listed and the other 15 name model 99, which no case creates. With two models,
  // model 0 claims entries 0, 2 and 7 and model 1 claims entries 1 and 5; the entries naming 2, 99
  // and 0xFFFFFFFF cause no look-up.
  for (u32 k = 0; k < 23; ++k) {
    const auto [m, n] = k < table.size() ? table[k] : std::pair<u32, u32>{99, 1};
    f.set_u32(kAttachTable + 8 * k, m);
    f.set_u32(kAttachTable + 8 * k + 4, n);
    f.set_u32(kSlots + 4 * k, 0xCAFE0000 + k);
  }
  const std::vector<u32> sites = {kCreate, kJLoad,        kAttach,        kLink,       kAnimSet, kJReq, kJAnim,
                                  kProc,   kJointTree,    kBanksRelease,  kBanksRequest, kBanksApply, kBanksWait};
  struct Case {
    u32 models;
  };
  for (const Case& c : {Case{0}, Case{1}, Case{2}}) {
    SCOPED_TRACE(fmt::format("{} models", c.models));
    f.clear_calls();
    gobjs = joints = procs = 0;
    lay_out_scene(k0801Scene, c.models);
    plant_calls(f, k0801Loader, sites);
    f.call(k0801Loader);
    std::vector<Want> want;
    for (u32 i = 0; i < c.models; ++i) {
      const u32 j = joint(i);
      want.push_back({kCreate, {14, 15, 0}, {}, 0});
      want.push_back({kJLoad, {joint_desc(i)}, {}, 1});
      want.push_back({kAttach, {gobj(i), kJointKind, j}, {}, 2});
      want.push_back({kLink, {gobj(i), kJObjCallback, 11, 0}, {}, 3});
      want.push_back({kAnimSet, {j, model_set(i), 0}, {}, 4});
      want.push_back({kJReq, {j}, {0.0}, 5});
      want.push_back({kJAnim, {j}, {}, 6});
      want.push_back({kProc, {gobj(i), k0801ModelProc, 23}, {}, 7});
      // A model's look-ups come straight after its kProc call, before the next model is created.
      // The joint index must arrive unaltered: cutting 0x80000001 to 16 bits would give 1, and
      // sign-extending 0xFFFF would give 0xFFFFFFFF.
      for (u32 k = 0; k < table.size(); ++k)
        if (table[k].first == i) want.push_back({kJointTree, {j, kSlots + 4 * k, table[k].second, 0xFFFFFFFF}, {}, 8, true});
    }
    want.push_back({kBanksRelease, {24}, {}, 9});
    want.push_back({kBanksRequest, {8, kUnread, 0x00002000, 0}, {}, 10});
    want.push_back({kBanksApply, {}, {}, 11});
    want.push_back({kBanksWait, {}, {}, 12});
    planted_call_sites::expect_calls(f, k0801Loader, want);
    planted_call_sites::expect_frame(f, 48);
    // The slots are the joint look-up's to fill: the loader writes none.
    for (u32 k = 0; k < 23; ++k) EXPECT_EQ(word(kSlots + 4 * k), 0xCAFE0000 + k) << k;
  }
}

// Watches one render function through its callees. The mask at +0x20 is rewritten between draws,
// so it has to be copied at each kDrawLinks call; after the return just the last value is left.
struct LayeredDraw : StageScene {
  u32 current = 1;
  std::vector<u64> masks;    // the camera object's mask at each draw
  std::vector<u32> layers;
  static constexpr u32 kGObj = 0x80A40000, kCameraAgain = 0x80C04000;

  LayeredDraw() {
    // The stub swaps the camera pointer while the function is running, so kSetCurrent sees kCamera
    // and the erase must get kCameraAgain. A pointer kept across the call would fail the
    // comparison.
    f.stub(kSetCurrent, [this](rt::Cpu& c) {
      // The camera is read again for the erase.
      rt::write32(c, kGObj + 0x28, kCameraAgain);
      c.regs.gpr[3] = current;
    });
    f.stub(kDrawLinks, [this](rt::Cpu& c) { masks.push_back(rt::read64(c, kGObj + 0x20)); });
    f.stub(kLayer, [this](rt::Cpu& c) { layers.push_back(c.regs.gpr[3]); });
    for (const u32 s : {kEraseColour, kErase, kEndCurrent}) f.stub(s);
  }
  void draw(u32 fn) {
    f.clear_calls();
    masks.clear();
    layers.clear();
    // An earlier run may have left kCameraAgain here, so the pointer is set back each time. The
    // all-ones mask differs from the masks the functions store, which lets the failure test see
    // that it was left alone.
    f.set_u32(kGObj + 0x28, kCamera);
    rt::write64(f.cpu(), kGObj + 0x20, ~u64{0});
    plant_calls(f, fn, {kSetCurrent, kEraseColour, kErase, kLayer, kDrawLinks, kLayer, kDrawLinks, kLayer,
                        kDrawLinks, kDrawLinks, kEndCurrent});
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = 0x5A;  // the pass, not read
    f.call(fn);
  }
};

TEST_F(LayeredDraw, EachUnitDrawsLayers210ThenTheRestOnItsOwnEraseColour) {
  struct Case {
    u32 fn, erase;
  };
  for (const Case& c : {Case{k0601Render, k0601Erase}, Case{k0801Render, k0801Erase}}) {
    SCOPED_TRACE(fmt::format("{:08X}", c.fn));
    // Both colours get low filler bytes first, then the unit under test gets the real ones, so
    // reading the neighbour's word gives 1 to 4 or 5 to 8. Three of the real bytes have the top
    // bit set, so a sign-extended byte would show as well.
    f.set_bytes(k0601Erase, {0x01, 0x02, 0x03, 0x04});
    f.set_bytes(k0801Erase, {0x05, 0x06, 0x07, 0x08});
    f.set_bytes(c.erase, {0x81, 0x9A, 0xFE, 0x07});
    // Any nonzero result has to count as success; 0x80000000 would fail a signed test for greater
    // than zero.
    for (const u32 result : {1u, 0x80000000u}) {
      current = result;
      draw(c.fn);
      planted_call_sites::expect_calls(f, c.fn,
                                       {{kSetCurrent, {kCamera}, {}, 0},
                                        {kEraseColour, {0x81, 0x9A, 0xFE, 0x07}, {}, 1},
                                        {kErase, {kCameraAgain, 1, 0, 1}, {}, 2},
                                        {kLayer, {2}, {}, 3},
                                        {kDrawLinks, {kGObj, 7}, {}, 4},
                                        {kLayer, {1}, {}, 5},
                                        {kDrawLinks, {kGObj, 7}, {}, 6},
                                        {kLayer, {0}, {}, 7},
                                        {kDrawLinks, {kGObj, 7}, {}, 8},
                                        {kDrawLinks, {kGObj, 7}, {}, 9},
                                        {kEndCurrent, {}, {}, 10}});
      // Four masks for four draws: 0x9 is bits 0 and 3, 0x8 is bit 3 alone, and 0x8A1 is bits 0,
      // 5, 7 and 11. The first three follow kLayer 2, 1 and 0; the last draw has no kLayer call of
      // its own, and its mask stays in the object on return.
      EXPECT_EQ(masks, (std::vector<u64>{0x9, 0x8, 0x8, 0x8A1}));
      planted_call_sites::expect_frame(f, 40);
      EXPECT_EQ(rt::read64(f.cpu(), kGObj + 0x20), 0x8A1u);
    }
  }
}

TEST_F(LayeredDraw, ACameraThatCannotBeMadeCurrentLeavesTheMaskAndDrawsNothing) {
  // A zero result ends the function at once: no erase, no draw and no kEndCurrent either, since no
  // camera was made current that would have to be ended.
  current = 0;
  for (const u32 fn : {k0601Render, k0801Render}) {
    draw(fn);
    planted_call_sites::expect_calls(f, fn, {{kSetCurrent, {kCamera}, {}, 0}});
    EXPECT_EQ(rt::read64(f.cpu(), kGObj + 0x20), ~u64{0});
  }
}

struct MapObjectScale : StageScene {
  static constexpr u32 kGObj = 0x80A50000, kRoot = 0x80B50000, kChild = 0x80B60000;
  std::vector<std::string> asserts;
  u32 flags_after_dirty = 0;  // what the dirty routine leaves in the flags

  MapObjectScale() {
    f.stub(kAssert, [this](rt::Cpu& c) {
      asserts.push_back(fmt::format("{:08X} {} {:08X}", c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]));
      throw std::runtime_error("assert");
    });
    f.stub(kDirtySub, [this](rt::Cpu& c) { rt::write32(c, kChild + 0x14, flags_after_dirty); });
  }
  mem::WriteLog run(u32 flags, f32 x) {
    f.clear_calls();
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kChild + 0x14, flags);
    f.set_f32(kChild + 0x2C, x);
    // The y and z scales start with values of their own, so a product taken from them instead of x
    // would show. The 77.0 lies just past the z scale and must not be written.
    f.set_f32(kChild + 0x30, -1.0f);
    f.set_f32(kChild + 0x34, -2.0f);
    f.set_f32(kChild + 0x38, 77.0f);
    plant_calls(f, k0601Shrink, {kAssert, kDirtySub, kDirtySub, kDirtySub});
    f.cpu().regs.gpr[3] = kGObj;
    return f.call(k0601Shrink);
  }
};

TEST_F(MapObjectScale, TheChildTakes065OfItsScaleXOnEachAxisAndTestsItsFlagsAfterEachStore) {
  struct Case {
    u32 flags;
    u32 after_dirty;
    u32 dirty_calls;
  };
  // A marking call happens when 0x02000000 is clear and either 0x00800000 is set or 0x40 is clear,
  // so 0x00800040 gives three calls although 0x40 is set. In the last two cases the first call
  // leaves a flag that stops the other two, which shows that the flags are read again after each
  // store.
  const std::vector<Case> cases = {
      {0, 0, 3},                    // clean each time
      {0x40, 0x40, 0},              // already dirty
      {0x00800040, 0x00800040, 3},  // a fixed matrix counts as clean
      {0x00800000, 0x00800000, 3},
      {0x02000000, 0, 0},           // keeps its matrix
      {0x02000040, 0, 0},
      {0, 0x40, 1},                 // the first call marks it dirty for the other two
      {0, 0x02000000, 1},
  };
  const f32 x = 1.7777778f;
  // The product of two 24-bit significands fits exactly into a double's 53 bits, so rounding
  // happens once, in the conversion to f32.
  const f32 s = f32(f64(0.65f) * f64(x));
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("flags {:08X}", c.flags));
    flags_after_dirty = c.after_dirty;
    const mem::WriteLog log = run(c.flags, x);
    std::vector<Want> want;
    for (u32 k = 0; k < c.dirty_calls; ++k) want.push_back({kDirtySub, {kChild}, {}, 1 + k});
    planted_call_sites::expect_calls(f, k0601Shrink, want);
    planted_call_sites::expect_frame(f, 40);
    const std::string bits = fmt::format("{:08X}", std::bit_cast<u32>(s));
    EXPECT_EQ(stores_at(log, {kChild + 0x2C, kChild + 0x30, kChild + 0x34, kChild + 0x38}),
              (std::vector<std::string>{fmt::format("{:08X}: {}", kChild + 0x2C, bits),
                                        fmt::format("{:08X}: {}", kChild + 0x30, bits),
                                        fmt::format("{:08X}: {}", kChild + 0x34, bits)}));
  }
}

TEST_F(MapObjectScale, TheScaleIsOneSingleProductOfTheScaleX) {
  // Values where the product rounds (or does not) at single precision.
  for (const f32 x : {3.0f, 1.0e-38f, -0.0f, 3.0e38f, std::nextafter(1.0f, 2.0f), 0x1.fffffep-1f}) {
    // Flag 0x40 keeps the marking routine out of these runs. The result is read from the y scale
    // and compared as bits, so -0.0 has to keep its sign and 1.0e-38f has to give the correctly
    // rounded denormal.
    run(0x40, x);
    const f32 want = f32(f64(0.65f) * f64(x));
    EXPECT_EQ(rt::read32(f.cpu(), kChild + 0x30), std::bit_cast<u32>(want)) << x;
  }
}

TEST_F(MapObjectScale, AMapObjectWithoutAChildJointAsserts) {
  struct Case {
    u32 root, child;
  };
  for (const Case& c : {Case{0, kChild}, Case{kRoot, 0}}) {
    asserts.clear();
    // The pointers are set by hand, since run() would supply both a root and a child. A missing
    // root and a missing child end in the same assert, and the x scale still being 4.0 shows that
    // it comes before that store.
    f.set_u32(kGObj + 0x28, c.root);
    f.set_u32(kRoot + 0x10, c.child);
    f.set_f32(kChild + 0x2C, 4.0f);
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_THROW(f.call(k0601Shrink), std::runtime_error);
    EXPECT_EQ(asserts, (std::vector<std::string>{"804D5AF8 875 804D5B00"}));
    EXPECT_EQ(std::bit_cast<f32>(rt::read32(f.cpu(), kChild + 0x2C)), 4.0f);
  }
}

}  // namespace
}  // namespace vi_stage_scenes_reading
}  // namespace korv::game::vi_stage_scenes_reading_test
