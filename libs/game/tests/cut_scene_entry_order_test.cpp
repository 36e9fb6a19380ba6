// The cut-scene entries on the port fixture: the order and arguments of the
// calls that build the light, the camera and every model of a hand-made
// scene, the sound-bank load after the models (also for an empty model
// list), the attachment step of the loader that has one, and the frame
// entry that every cut-scene shares.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::cut_scene_entry_order_test {
namespace cut_scene_entry_order {
namespace {

using testing::StubCall;

constexpr u32 kMusicStop = 0x800236DC, kEfInit = 0x8005B4B8, kEfSync = 0x8006737C, kMusic = 0x80023F28,
              kPause = 0x80024E50, kLoadSymbols = 0x80016C64, kCreate = 0x803901F0, kLight = 0x80011AC4,
              kAttach = 0x80390A70, kLink = 0x8039069C, kLinkMax = 0x8039075C, kCamera = 0x80013B14,
              kCAddAnim = 0x803678CC, kCReq = 0x80367B08, kCAnim = 0x80367AB8, kProc = 0x8038FD54,
              kRumble = 0x8031C9B4, kPlayers = 0x80036D58, kJLoad = 0x80370E44, kAddModel = 0x8016895C,
              kJReq = 0x8036F8BC, kJAnim = 0x80370928, kBank0 = 0x80026F2C, kBank1 = 0x8002702C,
              kBank2 = 0x80027168, kBank3 = 0x80027648, kJointAt = 0x80011E24, kSkip = 0x8031CAAC;
constexpr u32 kLObjCallback = 0x80391044, kJObjCallback = 0x80391070, kCameraCallback = 0x803910D8;

constexpr u32 kScene = 0x80900000, kModels = 0x80900100, kCameraSet = 0x80900400, kCameraAnims = 0x80900600,
              kLights = 0x80900800;
constexpr u32 kModelA = 0x80900200, kModelB = 0x80900300;
constexpr u32 kLightObj = 0x80C10000, kCameraObj = 0x80C20000;

struct CutSceneEntryOrder : ::testing::Test {
  testing::PortFixture f;
  u32 next_gobj = 0, next_joint = 0;
  u32 scene_static = 0;

  CutSceneEntryOrder() {
    for (const char* unit : {"vantor/vi/vi0402", "vantor/vi/vi0601", "vantor/vi/vi0801", "vantor/vi/vi1202"})
      f.register_unit(unit);
    for (const u32 s : {kMusicStop, kEfInit, kEfSync, kMusic, kPause, kAttach, kLink, kLinkMax, kCAddAnim, kCReq,
                        kCAnim, kProc, kRumble, kPlayers, kAddModel, kJReq, kJAnim, kBank0, kBank1, kBank2, kBank3,
                        kJointAt, kSkip})
      f.stub(s);
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x80B00000 + 0x100 * next_gobj++; });
    f.stub(kJLoad, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x80C30000 + 0x1000 * next_joint++; });
    f.stub(kLight, [](rt::Cpu& c) { c.regs.gpr[3] = kLightObj; });
    f.stub(kCamera, [](rt::Cpu& c) { c.regs.gpr[3] = kCameraObj; });
    // The archive load is what makes the scene static point at the scene.
    f.stub(kLoadSymbols, [this](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], scene_static); });
    // Kind bytes unlike any constant, so a folded one shows.
    f.set_u8(0x804D7849, 0x8C);
    f.set_u8(0x804D784A, 0x8D);
    f.set_u8(0x804D784B, 0x8E);
    f.set_u32(kScene + 0, kModels);
    f.set_u32(kScene + 4, kCameraSet);
    f.set_u32(kScene + 8, kLights);
    f.set_u32(kModels + 0, kModelA);
    f.set_u32(kModels + 4, kModelB);
    f.set_u32(kModels + 8, 0);
    f.set_u32(kModelA, 0x80910000);
    f.set_u32(kModelB, 0x80920000);
    f.set_u32(kCameraSet + 0, 0x80930000);
    f.set_u32(kCameraSet + 4, kCameraAnims);
    f.set_u32(kCameraAnims, 0x80940000);
  }
  std::vector<u32> a(const StubCall& c, u32 n) {
    std::vector<u32> v;
    for (u32 i = 0; i < n; ++i) v.push_back(c.arg(3 + i));
    return v;
  }
};

// vi0402: sound and effects, the archive, the light, the camera with its
// mask, the models, the bank load, the rumble, the players, the resume.
TEST_F(CutSceneEntryOrder, Vi0402BuildsItsSceneInOrder) {
  scene_static = kScene;
  // The callees called from more than one site, in the steps' order: the
  // pause, the light's and the camera's objects, the resume.
  constexpr u32 kEnter = 0x8031D858;
  const u32 sites[] = {kPause, kCreate, kAttach, kCreate, kAttach, kPause};
  for (u32 i = 0; i < 6; ++i) f.set_u32(kEnter + 4 * i, bl_word(kEnter + 4 * i, sites[i]));
  f.call(kEnter);
  std::vector<u32> want{kMusicStop, kEfInit, kEfSync, kMusic, kPause, kLoadSymbols,
                        kCreate, kLight, kAttach, kLink,
                        kCreate, kCamera, kAttach, kLinkMax, kCAddAnim, kCReq, kCAnim, kProc};
  for (int m = 0; m < 2; ++m)
    want.insert(want.end(), {kCreate, kJLoad, kAttach, kLink, kAddModel, kJReq, kJAnim, kProc});
  want.insert(want.end(), {kBank0, kBank1, kBank2, kBank3, kRumble, kPlayers, kPause});
  std::vector<u32> got;
  for (const StubCall& c : f.calls()) got.push_back(c.target);
  ASSERT_EQ(got, want);
  const std::vector<StubCall>& k = f.calls();
  EXPECT_EQ(k[4].lr, kEnter + 4);
  EXPECT_EQ(k[6].lr, kEnter + 8);
  EXPECT_EQ(k[8].lr, kEnter + 12);
  EXPECT_EQ(k[10].lr, kEnter + 16);
  EXPECT_EQ(k[12].lr, kEnter + 20);
  EXPECT_EQ(k.back().lr, kEnter + 24);
  EXPECT_EQ(a(k[2], 1), (std::vector<u32>{0}));
  EXPECT_EQ(a(k[3], 1), (std::vector<u32>{88}));
  EXPECT_EQ(a(k[4], 1), (std::vector<u32>{1}));
  EXPECT_EQ(a(k[5], 4), (std::vector<u32>{0x80400088, 0x804D6F68, 0x80400094, 0}));
  EXPECT_FALSE(k[5].float_args());
  const u32 light = 0x80B00000, cam = 0x80B00100;
  EXPECT_EQ(a(k[6], 3), (std::vector<u32>{11, 3, 0}));
  EXPECT_EQ(a(k[7], 1), (std::vector<u32>{kLights}));
  EXPECT_EQ(a(k[8], 3), (std::vector<u32>{light, 0x8D, kLightObj}));
  EXPECT_EQ(a(k[9], 4), (std::vector<u32>{light, kLObjCallback, 0, 0}));
  EXPECT_EQ(a(k[10], 3), (std::vector<u32>{19, 20, 0}));
  EXPECT_EQ(a(k[11], 1), (std::vector<u32>{0x80930000}));
  EXPECT_EQ(a(k[12], 3), (std::vector<u32>{cam, 0x8E, kCameraObj}));
  EXPECT_EQ(a(k[13], 3), (std::vector<u32>{cam, kCameraCallback, 8}));
  EXPECT_EQ(a(k[14], 2), (std::vector<u32>{kCameraObj, 0x80940000}));
  EXPECT_EQ(k[15].arg(3), kCameraObj);
  EXPECT_EQ(k[15].farg(1), 0.0);
  EXPECT_EQ(k[16].arg(3), kCameraObj);
  EXPECT_EQ(a(k[17], 3), (std::vector<u32>{cam, 0x8031D80C, 0}));
  EXPECT_EQ(rt::read32(f.cpu(), cam + 36), 137u);
  EXPECT_EQ(rt::read32(f.cpu(), cam + 32), 0u);
  for (u32 m = 0; m < 2; ++m) {
    const std::size_t b = 18 + 8 * m;
    const u32 g = 0x80B00200 + 0x100 * m, j = 0x80C30000 + 0x1000 * m;
    EXPECT_EQ(a(k[b], 3), (std::vector<u32>{14, 15, 0}));
    EXPECT_EQ(a(k[b + 1], 1), (std::vector<u32>{m ? 0x80920000u : 0x80910000u}));
    EXPECT_EQ(a(k[b + 2], 3), (std::vector<u32>{g, 0x8C, j}));
    EXPECT_EQ(a(k[b + 3], 4), (std::vector<u32>{g, kJObjCallback, 3, 0}));
    EXPECT_EQ(a(k[b + 4], 3), (std::vector<u32>{j, m ? kModelB : kModelA, 0}));
    EXPECT_EQ(k[b + 5].arg(3), j);
    EXPECT_EQ(k[b + 5].farg(1), 0.0);
    EXPECT_EQ(k[b + 6].arg(3), j);
    EXPECT_EQ(a(k[b + 7], 3), (std::vector<u32>{g, 0x8031D6E4, 23}));
  }
  EXPECT_EQ(k[34].arg(3), 24u);
  EXPECT_EQ(k[35].arg(3), 8u);
  EXPECT_EQ(k[35].arg(5), 0x00000100u);
  EXPECT_EQ(k[35].arg(6), 0u);
  EXPECT_EQ(a(k[38], 2), (std::vector<u32>{34, 0}));
  EXPECT_EQ(a(k[40], 1), (std::vector<u32>{0}));
}

// An empty model list makes no model but still loads the sound bank, in
// both loaders; vi1202's loader also finds the attachment joint per model.
TEST_F(CutSceneEntryOrder, LoadersRunTheBankLoadAlsoForAnEmptyList) {
  struct Case {
    u32 loader, scene_static, bank;
    bool attachment;
  };
  for (const Case& c : {Case{0x8031D708, 0x804D6F68, 0x00000100, false}, Case{0x80321178, 0x804D7040, 0x00200000, true}}) {
    for (const bool empty : {true, false}) {
      f.clear_calls();
      next_gobj = next_joint = 0;
      f.set_u32(c.scene_static, kScene);
      f.set_u32(kModels, empty ? 0 : kModelA);
      f.set_u32(kModels + 4, 0);
      f.call(c.loader);
      std::vector<u32> want;
      if (!empty) {
        want = {kCreate, kJLoad, kAttach, kLink, kAddModel, kJReq, kJAnim, kProc};
        if (c.attachment) want.push_back(kJointAt);
      }
      want.insert(want.end(), {kBank0, kBank1, kBank2, kBank3});
      std::vector<u32> got;
      for (const StubCall& k : f.calls()) got.push_back(k.target);
      EXPECT_EQ(got, want) << std::hex << c.loader << " " << empty;
      const StubCall bank = f.calls_to(kBank1).at(0);
      EXPECT_EQ(bank.arg(3), 8u);
      EXPECT_EQ(bank.arg(5), c.bank);
      EXPECT_EQ(bank.arg(6), 0u);
      if (!empty && c.attachment) {
        const StubCall at = f.calls_to(kJointAt).at(0);
        EXPECT_EQ(a(at, 4), (std::vector<u32>{0x80C30000, 0x804D704C, 2, 0xFFFFFFFF}));
        EXPECT_FALSE(at.float_args());
      }
    }
  }
}

// Every frame entry of these units only asks for the Start skip.
TEST_F(CutSceneEntryOrder, TheFrameEntriesOnlyCheckTheSkip) {
  for (const u32 entry : {0x8031D9C4u, 0x8031ED50u, 0x8031F274u, 0x803218E0u}) {
    f.clear_calls();
    f.call(entry);
    ASSERT_EQ(f.calls().size(), 1u) << std::hex << entry;
    EXPECT_EQ(f.calls()[0].target, kSkip);
  }
}

// Every copy of the model animation proc advances the joint tree attached to
// the object it runs for, and only that.
TEST_F(CutSceneEntryOrder, EveryModelProcCopyAdvancesItsObjectsTree) {
  for (const u32 proc : {0x8031D6E4u, 0x8031E6ECu, 0x8031EE60u, 0x8032110Cu, 0x80321130u, 0x80321154u}) {
    f.clear_calls();
    f.set_u32(0x80B07028, 0x80C3F000 + (proc & 0xFFF));
    f.cpu().regs.gpr[3] = 0x80B07000;
    f.call(proc);
    ASSERT_EQ(f.calls().size(), 1u) << std::hex << proc;
    EXPECT_EQ(f.calls()[0].target, kJAnim);
    EXPECT_EQ(f.calls()[0].arg(3), 0x80C3F000 + (proc & 0xFFF));
  }
}

}  // namespace
}  // namespace cut_scene_entry_order
}  // namespace korv::game::cut_scene_entry_order_test
