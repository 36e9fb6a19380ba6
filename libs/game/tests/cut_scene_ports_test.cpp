// The in-engine cut-scenes vi0402, vi0601, vi0801 and vi1202 on the port
// fixture: their shared OnFrame, the scene entries' objects and calls, the
// model loaders and their extra steps, the camera procs' cues and end test,
// the shrinking map-object joints and the layered stage drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <memory>
#include <stdexcept>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp_arith.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::cut_scene_ports_test {
namespace cut_scene_ports {
namespace {

using testing::StubCall;

// Callees.
constexpr u32 kStartSkip = 0x8031CAAC, kRumble = 0x8031C9B4;
constexpr u32 kRumbleEnd = 0x800145F4, kSceneEnd = 0x801A4B60;
constexpr u32 kLights = 0x80011AC4, kCameraLoad = 0x80013B14, kAnimSet = 0x8016895C;
constexpr u32 kBanksRelease = 0x80026F2C, kBanksRequest = 0x8002702C, kBanksApply = 0x80027168,
              kBanksWait = 0x80027648;
constexpr u32 kCObjAdd = 0x803678CC, kCObjAnim = 0x80367AB8, kCObjReq = 0x80367B08;
constexpr u32 kJReq = 0x8036F8BC, kJAnim = 0x80370928, kJLoad = 0x80370E44, kDirtySub = 0x803732E8,
              kDirty = 0x800C6AFC;
constexpr u32 kProc = 0x8038FD54, kCreate = 0x803901F0, kLink = 0x8039069C, kLinkMax = 0x8039075C,
              kAttach = 0x80390A70;
constexpr u32 kLoadSymbols = 0x80016C64, kSfxStop = 0x80023694, kMusicStop = 0x800236DC, kMusic = 0x80023F28,
              kPause = 0x80024E50;
constexpr u32 kEfInit = 0x8005B4B8, kEfLoad = 0x8006737C, kPlayers = 0x80036D58, kAssert = 0x80388220;
constexpr u32 kJointTree = 0x80011E24, kConstraintA = 0x8000C1C0, kConstraintB = 0x8000C290;
constexpr u32 kToyParam = 0x803060BC, kToyReady = 0x803124BC;
constexpr u32 kSetCurrent = 0x80368458, kEndCurrent = 0x80368608, kErase = 0x803676F8, kEraseColour = 0x80374A88,
              kDrawLinks = 0x80390ED0, kLayer = 0x800310A0;
constexpr u32 kCameraInit = 0x80028B9C, kShadowBufs = 0x8000FCDC, kCollClear = 0x80041C78, kGround = 0x801C0378,
              kStageSelect = 0x802251E8, kItemA = 0x80266FA8, kItemB = 0x80266FCC, kStageSetup = 0x8022524C,
              kStageDemo = 0x8022532C, kBackground = 0x80030758, kPelvorn = 0x801E1BF0, kFogLoad = 0x8037DC38,
              kTremlow = 0x8020DAB4;

// Where the fixture lays the scene out.
constexpr u32 kScene = 0x80800000, kModelList = 0x80800100, kCameraSet = 0x80800200, kLightList = 0x80800300,
              kFogRecord = 0x80800400;
constexpr u32 kCameraDesc = 0x80820000, kCameraAnim = 0x80821000, kCamera = 0x80C00000, kAObj = 0x80C00100;
constexpr u32 kFirstGObj = 0x80A00000, kFirstJoint = 0x80B00000, kFirstProc = 0x80D00000, kLight = 0x80E00000;

// Fixed strides keep the fake records apart. Joints are 0x400 bytes apart because each one also
// holds its first child at +0x200, so joint(1) is 0x80B00400 and its child is at 0x80B00600.
// Objects need only 0x100 bytes, enough for the mask at +0x20 and the attached pointer at +0x28.
u32 model_set(u32 i) { return 0x80801000 + 0x100 * i; }
u32 joint_desc(u32 i) { return 0x80810000 + 0x10 * i; }
u32 gobj(u32 n) { return kFirstGObj + 0x100 * n; }
u32 joint(u32 n) { return kFirstJoint + 0x400 * n; }
u32 f32_bits(f32 v) { return std::bit_cast<u32>(v); }
f32 f32_of(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

// Reduces the recorded calls to their addresses in call order, so one vector comparison checks
// both which callees ran and their sequence.
std::vector<u32> targets(const std::vector<StubCall>& calls) {
  std::vector<u32> t;
  for (const StubCall& c : calls) t.push_back(c.target);
  return t;
}

struct CutScene : ::testing::Test {
  std::unique_ptr<testing::PortFixture> fixture = std::make_unique<testing::PortFixture>();
  u32 next_gobj = 0, next_joint = 0, next_proc = 0;
  std::vector<u32> flags_of_joint;  // flags of each joint the loader hands out, 0 past the end
  // Compared with the index of the joint being loaded. The default ~0u matches no index a test
  // reaches, so every joint gets a child unless a test sets this.
  u32 childless = ~0u;              // the joint handed out without a child
  std::vector<u32> assert_args;     // r3..r5 of the assert that stopped the run

  testing::PortFixture& fx() { return *fixture; }
  // A fresh fixture for the next case of a table.
  void reset() {
    fixture = std::make_unique<testing::PortFixture>();
    next_gobj = next_joint = next_proc = 0;
  }

  // Every engine callee a stand-in, but those the test stands in for itself.
  void stub_engine(std::initializer_list<u32> except = {}) {
    const auto stub = [&](u32 addr, std::function<void(rt::Cpu&)> effect = nullptr) {
      if (std::find(except.begin(), except.end(), addr) == except.end()) fx().stub(addr, std::move(effect));
    };
    stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = gobj(next_gobj++); });
    // Acts as the joint loader. It returns the next joint in r3, with the child pointer at +0x10
    // and the flags at +0x14. The child gets the same flags, so a test can steer code that looks
    // at either joint. The index is raised only after the child choice but before the flags are
    // stored, which is why the flags are picked first.
    stub(kJLoad, [this](rt::Cpu& c) {
      const u32 j = joint(next_joint);
      const u32 flags = next_joint < flags_of_joint.size() ? flags_of_joint[next_joint] : 0;
      rt::write32(c, j + 0x10, next_joint == childless ? 0 : j + 0x200);  // its first child
      ++next_joint;
      rt::write32(c, j + 0x14, flags);
      rt::write32(c, j + 0x200 + 0x14, flags);
      c.regs.gpr[3] = j;
    });
    stub(kAttach, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
    stub(kProc, [this](rt::Cpu& c) { c.regs.gpr[3] = kFirstProc + 0x20 * next_proc++; });
    stub(kCameraLoad, [](rt::Cpu& c) { c.regs.gpr[3] = kCamera; });
    stub(kLights, [](rt::Cpu& c) { c.regs.gpr[3] = kLight; });
    for (const u32 s : {kLink, kLinkMax, kAnimSet, kJReq, kJAnim, kCObjAdd, kCObjAnim, kCObjReq, kBanksRelease,
                        kBanksRequest, kBanksApply, kBanksWait, kLoadSymbols, kSfxStop, kMusicStop, kMusic, kPause,
                        kEfInit, kEfLoad, kPlayers, kRumble, kRumbleEnd, kSceneEnd, kDirtySub, kDirty, kJointTree,
                        kConstraintA, kConstraintB, kToyReady, kStartSkip})
      stub(s);
    // Throwing keeps the guest code after the assert from running on the bad data. The three
    // arguments are saved first, because the test can only look at them once the exception has
    // left the call.
    stub(kAssert, [this](rt::Cpu& c) {
      assert_args = {c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]};
      throw std::runtime_error("assert");
    });
  }

  // A scene symbol at `scene_static` with `models` model sets.
  void lay_out_scene(u32 scene_static, u32 models) {
    // Builds the chain the units follow: the static points to the scene, whose four words point to
    // the model list, camera set, light list and fog record. Each model set starts with its joint
    // description, so model 1 leads from 0x80801100 to 0x80810010.
    fx().set_u32(scene_static, kScene);
    fx().set_u32(kScene + 0, kModelList);
    fx().set_u32(kScene + 4, kCameraSet);
    fx().set_u32(kScene + 8, kLightList);
    fx().set_u32(kScene + 12, kFogRecord);
    for (u32 i = 0; i < models; ++i) {
      fx().set_u32(kModelList + 4 * i, model_set(i));
      fx().set_u32(model_set(i), joint_desc(i));
    }
    // The model list ends at a zero word. With `models` 0 this is its first word, which gives an
    // empty list.
    fx().set_u32(kModelList + 4 * models, 0);
    fx().set_u32(kCameraSet + 0, kCameraDesc);
    // The second word of the camera set is itself a pointer to a list of animations, so reaching
    // animation 0 takes one more step than reaching the description.
    fx().set_u32(kCameraSet + 4, kCameraSet + 0x10);
    fx().set_u32(kCameraSet + 0x10, kCameraAnim);
    fx().set_u32(kCamera + 0x84, kAObj);
  }

  // The camera's animation object holds its current frame at +4 and its end frame at +12. Both are
  // read through the pointer at camera +0x84.
  void set_camera_frames(f32 now, f32 end) {
    fx().set_f32(kAObj + 4, now);
    fx().set_f32(kAObj + 12, end);
  }

  // The camera proc of `unit` at `proc` on a camera at frame `now` (end 1000).
  std::vector<u32> run_camera_proc(const char* unit, u32 proc, f32 now, f32 end = 1000.0f) {
    fx().register_unit(unit);
    stub_engine();
    fx().set_u32(kCamera + 0x84, kAObj);
    set_camera_frames(now, end);
    fx().set_u32(gobj(9) + 0x28, kCamera);
    fx().cpu().regs.gpr[3] = gobj(9);
    fx().call(proc);
    return targets(fx().calls());
  }
};

// ---- the shared OnFrame ----

TEST_F(CutScene, EveryOnFrameIsTheStartSkipInAnEightByteFrame) {
  struct Case {
    const char* unit;
    u32 on_frame;
  };
  for (const Case& c : {Case{"vantor/vi/vi0402", 0x8031D9C4}, Case{"vantor/vi/vi0601", 0x8031ED50},
                        Case{"vantor/vi/vi0801", 0x8031F274}, Case{"vantor/vi/vi1202", 0x803218E0}}) {
    SCOPED_TRACE(c.unit);
    // Each unit runs in its own local fixture, so the call and store records hold only that unit's
    // OnFrame.
    testing::PortFixture g;
    g.register_unit(c.unit);
    g.stub(kStartSkip);
    const auto stores = testing::store_texts(g.call(c.on_frame));
    ASSERT_EQ(g.calls().size(), 1u);
    EXPECT_EQ(g.calls()[0].target, kStartSkip);
    EXPECT_EQ(g.calls()[0].sp, testing::kStackTop - 8);
    EXPECT_EQ(g.cpu().regs.gpr[1], testing::kStackTop);
    // Its back chain is all it writes.
    EXPECT_EQ(stores, (std::vector<std::string>{fmt::format("{:08X}: 81700000", testing::kStackTop - 8)}));
  }
}

// ---- vi0402 ----

TEST_F(CutScene, Vi0402EntryBuildsLightCameraAndModelsThenRumblesAndResetsThePlayers) {
  fx().register_unit("vantor/vi/vi0402");
  stub_engine();
  lay_out_scene(0x804D6F68, 2);
  fx().call(0x8031D858);
  // The whole sequence is pinned, not just the set of calls. Objects must exist before something
  // is attached, and an animation is set and requested before it is first run. The bank calls come
  // once, after the last model, and the two pause calls enclose the loading.
  const std::vector<u32> expected = {
      kMusicStop, kEfInit, kEfLoad, kMusic, kPause, kLoadSymbols,                     // audio, archive
      kCreate, kLights, kAttach, kLink,                                               // light
      kCreate, kCameraLoad, kAttach, kLinkMax, kCObjAdd, kCObjReq, kCObjAnim, kProc,  // camera
      kCreate, kJLoad, kAttach, kLink, kAnimSet, kJReq, kJAnim, kProc,                // model 0
      kCreate, kJLoad, kAttach, kLink, kAnimSet, kJReq, kJAnim, kProc,                // model 1
      kBanksRelease, kBanksRequest, kBanksApply, kBanksWait, kRumble, kPlayers, kPause};
  EXPECT_EQ(targets(fx().calls()), expected);
  EXPECT_EQ(fx().calls_to(kMusic)[0].arg(3), 88u);
  const StubCall load = fx().calls_to(kLoadSymbols)[0];
  EXPECT_EQ((std::vector<u32>{load.arg(3), load.arg(4), load.arg(5), load.arg(6)}),
            (std::vector<u32>{0x80400088, 0x804D6F68, 0x80400094, 0}));
  EXPECT_FALSE(load.float_args());
  // The light list whole, the camera's description and animation 0.
  EXPECT_EQ(fx().calls_to(kLights)[0].arg(3), kLightList);
  EXPECT_EQ(fx().calls_to(kCameraLoad)[0].arg(3), kCameraDesc);
  EXPECT_EQ(fx().calls_to(kCObjAdd)[0].arg(4), kCameraAnim);
  EXPECT_EQ(fx().calls_to(kCObjReq)[0].farg(1), 0.0);
  // Camera: callback, priority 8, render links 0, 3 and 7, proc at priority 0.
  const StubCall link_max = fx().calls_to(kLinkMax)[0];
  EXPECT_EQ((std::vector<u32>{link_max.arg(4), link_max.arg(5)}), (std::vector<u32>{0x803910D8, 8}));
  // The mask has one bit per link: bits 0, 3 and 7 give 1 + 8 + 128 = 0x89. The camera is gobj(1)
  // because the light was created first.
  EXPECT_EQ(rt::read64(fx().cpu(), gobj(1) + 0x20), 0x89u);
  EXPECT_EQ(fx().calls_to(kProc)[0].arg(4), 0x8031D80Cu);
  // Models on link 3, each with its set's animation 0 and the shared proc at 23.
  for (u32 i = 0; i < 2; ++i) {
    // The link and proc records are offset by one from the model index: link 0 belongs to the
    // light and proc 0 to the camera, so model i is at 1 + i in both.
    EXPECT_EQ(fx().calls_to(kJLoad)[i].arg(3), joint_desc(i));
    EXPECT_EQ(fx().calls_to(kLink)[1 + i].arg(5), 3u);
    EXPECT_EQ((std::vector<u32>{fx().calls_to(kAnimSet)[i].arg(4), fx().calls_to(kAnimSet)[i].arg(5)}),
              (std::vector<u32>{model_set(i), 0}));
    EXPECT_EQ((std::vector<u32>{fx().calls_to(kProc)[1 + i].arg(4), fx().calls_to(kProc)[1 + i].arg(5)}),
              (std::vector<u32>{0x8031D6E4, 23}));
  }
  // Bank 40 as a 64-bit argument in r5:r6 after the group.
  const StubCall banks = fx().calls_to(kBanksRequest)[0];
  // Bit 40 of the 64-bit mask is bit 8 of its high word, hence 0x100 in r5 and 0 in r6. r4 is
  // skipped because the PowerPC calling convention starts a 64-bit argument at an odd register
  // number.
  EXPECT_EQ((std::vector<u32>{banks.arg(3), banks.arg(5), banks.arg(6)}), (std::vector<u32>{8, 0x100, 0}));
  EXPECT_EQ(fx().calls_to(kBanksRelease)[0].arg(3), 24u);
  EXPECT_EQ((std::vector<u32>{fx().calls_to(kRumble)[0].arg(3), fx().calls_to(kRumble)[0].arg(4)}),
            (std::vector<u32>{34, 0}));
  EXPECT_EQ(fx().calls_to(kPause)[0].arg(3), 1u);
  EXPECT_EQ(fx().calls_to(kPause)[1].arg(3), 0u);
}

// With the zero word first in the list, no object or joint is made, yet the four bank calls still
// run in order. The expected high words are single bits: 0x100 is bank 32 + 8 = 40, 0x00200000 is
// 32 + 21 = 53 and 0x2000 is 32 + 13 = 45.
TEST_F(CutScene, AnEmptyModelListStillRequestsTheSoundBanks) {
  struct Case {
    const char* unit;
    u32 scene_static, loader, high_word;
  };
  for (const Case& c : {Case{"vantor/vi/vi0402", 0x804D6F68, 0x8031D708, 0x100},
                        Case{"vantor/vi/vi1202", 0x804D7040, 0x80321178, 0x00200000},
                        Case{"vantor/vi/vi0801", 0x804D6FB8, 0x8031EE84, 0x2000}}) {
    SCOPED_TRACE(c.unit);
    reset();
    next_gobj = 0;
    fx().register_unit(c.unit);
    stub_engine();
    lay_out_scene(c.scene_static, 0);
    fx().set_u32(0x80400128, 0);  // vi0801's table names model 0 first
    fx().call(c.loader);
    EXPECT_EQ(targets(fx().calls()), (std::vector<u32>{kBanksRelease, kBanksRequest, kBanksApply, kBanksWait}));
    EXPECT_EQ(fx().calls_to(kBanksRequest)[0].arg(5), c.high_word);
    EXPECT_EQ(fx().calls_to(kBanksRequest)[0].arg(6), 0u);
  }
}

// The end test is a floating-point equality, not a threshold. Frame 121 of 120 does not end the
// scene, NaN never equals itself, and -0 equals +0. The animation step runs in every case, ahead
// of the comparison.
TEST_F(CutScene, TheSceneEndsOnlyWhenTheCameraFrameEqualsItsEndFrame) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 now, end;
    bool ends;
  };
  for (const Case& c : {Case{120.0f, 120.0f, true}, Case{119.5f, 120.0f, false}, Case{121.0f, 120.0f, false},
                        Case{nan, nan, false}, Case{-0.0f, 0.0f, true}}) {
    SCOPED_TRACE(c.now);
    reset();
    const std::vector<u32> calls = run_camera_proc("vantor/vi/vi0402", 0x8031D80C, c.now, c.end);
    const std::vector<u32> expected =
        c.ends ? std::vector<u32>{kCObjAnim, kRumbleEnd, kSceneEnd} : std::vector<u32>{kCObjAnim};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(fx().calls_to(kCObjAnim)[0].arg(3), kCamera);
  }
}

// ---- vi1202 ----

TEST_F(CutScene, Vi1202LoaderTakesEachModelsAttachmentJointAtTheStartFrameReadAnew) {
  fx().register_unit("vantor/vi/vi1202");
  stub_engine({kJAnim});
  lay_out_scene(0x804D7040, 2);
  fx().set_f32(0x804DE140, 7.5f);
  // The start frame changes between the two models: it is read for each.
  fx().stub(kJAnim, [](rt::Cpu& c) { rt::write32(c, 0x804DE140, f32_bits(9.25f)); });
  // Marker values in the first and last saved registers show both where the loader stores them
  // and, for r31, that it is restored.
  fx().cpu().regs.gpr[27] = 0x27272727;
  fx().cpu().regs.gpr[31] = 0x31313131;
  fx().call(0x80321178);
  ASSERT_EQ(fx().calls_to(kJointTree).size(), 2u);
  for (u32 i = 0; i < 2; ++i) {
    const StubCall t = fx().calls_to(kJointTree)[i];
    // Both models pass the same result word, 0x804D704C, and ask for joint 2 of their own tree.
    // vi0801 differs: there each table slot has a word of its own.
    EXPECT_EQ((std::vector<u32>{t.arg(3), t.arg(4), t.arg(5), t.arg(6)}),
              (std::vector<u32>{joint(i), 0x804D704C, 2, 0xFFFFFFFF}));
    EXPECT_FALSE(t.float_args());
    EXPECT_EQ(fx().calls_to(kLink)[i].arg(5), 11u);
    EXPECT_EQ(fx().calls_to(kProc)[i].arg(4), 0x80321154u);
  }
  EXPECT_EQ(fx().calls_to(kJReq)[0].farg(1), 7.5);
  EXPECT_EQ(fx().calls_to(kJReq)[1].farg(1), 9.25);
  EXPECT_EQ(fx().calls_to(kBanksRequest)[0].arg(5), 0x00200000u);
  // r27..r31 kept in its 32-byte frame and given back.
  EXPECT_EQ(rt::read32(fx().cpu(), testing::kStackTop - 32 + 12), 0x27272727u);
  EXPECT_EQ(rt::read32(fx().cpu(), testing::kStackTop - 32 + 28), 0x31313131u);
  EXPECT_EQ(fx().cpu().regs.gpr[31], 0x31313131u);
}

// The cue is an exact match too, so 99 and 100.5 stay silent. When the cue frame is also the end
// frame, both branches run, and the rumble comes before the rumble end and the scene end.
TEST_F(CutScene, Vi1202RumblesOnlyAtCameraFrame100AndBeforeTheEnd) {
  struct Case {
    f32 now, end;
    std::vector<u32> calls;
  };
  for (const Case& c : {Case{100.0f, 300.0f, {kCObjAnim, kRumble}}, Case{100.5f, 300.0f, {kCObjAnim}},
                        Case{99.0f, 300.0f, {kCObjAnim}},
                        Case{100.0f, 100.0f, {kCObjAnim, kRumble, kRumbleEnd, kSceneEnd}}}) {
    SCOPED_TRACE(c.now);
    reset();
    EXPECT_EQ(run_camera_proc("vantor/vi/vi1202", 0x80321294, c.now, c.end), c.calls);
    for (const StubCall& r : fx().calls_to(kRumble))
      EXPECT_EQ((std::vector<u32>{r.arg(3), r.arg(4)}), (std::vector<u32>{14, 0}));
  }
}

// Adds the data for the whole vi1202 entry, which draws on three archives. Archive 1 gets a single
// model, so the loader hands out joint 0 for it, joint 1 for archive 2's model and joint 2 for
// archive 3's.
struct Vi1202Entry : CutScene {
  const f32 params[6] = {1.5f, -2.25f, 3.0f, 0.75f, 1.3f, 0.4f};
  std::vector<u32> param_order;

  // gtest runs this before each test, and the assert test calls it again by hand after reset(), so
  // everything the entry needs from the fixture has to be set here.
  void SetUp() override {
    fx().register_unit("vantor/vi/vi1202");
    stub_engine({kJointTree});
    lay_out_scene(0x804D7040, 1);
    // Archive 3's scene has its own model list.
    fx().set_u32(0x804D7044, 0x80880000);
    // Archive 3 is reached through its scene, model list and model set down to the joint
    // description 0x80880300. Archive 2's static at 0x804D7048 holds its joint description
    // directly.
    fx().set_u32(0x80880000, 0x80880100);
    fx().set_u32(0x80880100, 0x80880200);
    fx().set_u32(0x80880200, 0x80880300);
    fx().set_u32(0x804D7048, 0x80890000);
    fx().set_f32(0x804DE138, 0.3f);
    fx().set_f32(0x804DE13C, 10.0f);
    fx().set_f32(0x804DE140, 0.0f);
    // Answers with params[r4] and records the index, so the test can check the order of the reads
    // as well as their use. The value goes into both halves of f1, the way a single-precision
    // result sits in a paired-single register.
    fx().stub(kToyParam, [this](rt::Cpu& c) {
      param_order.push_back(c.regs.gpr[4]);
      const f64 v = params[c.regs.gpr[4]];
      c.regs.fpr[1] = {v, v};
    });
    // The loader's tree look-up names the attachment joint.
    fx().stub(kJointTree, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x80870000); });
  }
};

// Parameters 0, 1 and 2 are negated into the child's translation at +0x38 to +0x40, and parameter
// 5 is negated into the rotation at +0x20. Parameters 3 and 4 go only into the scale. The pose
// lands on the child, while the fastening is done on the model's root joint.
TEST_F(Vi1202Entry, PosesTheThirdModelsChildFromTrophy31AndFastensBothExtraModels) {
  fx().cpu().regs.gpr[31] = 0x31313131;
  fx().cpu().regs.fpr[31] = {-3.0, -3.0};
  fx().call(0x80321300);
  // Joints: 0 the scene model, 1 archive 2's, 2 archive 3's (child at +0x200).
  const u32 j2 = joint(1), j3 = joint(2), c = j3 + 0x200;
  EXPECT_EQ(fx().calls_to(kJLoad)[1].arg(3), 0x80890000u);
  EXPECT_EQ(fx().calls_to(kJLoad)[2].arg(3), 0x80880300u);
  EXPECT_EQ(param_order, (std::vector<u32>{0, 1, 2, 5, 3, 4}));
  for (const StubCall& t : fx().calls_to(kToyParam)) EXPECT_EQ(t.arg(3), 31u);
  EXPECT_EQ(f32_of(fx().cpu(), c + 0x38), -1.5f);
  EXPECT_EQ(f32_of(fx().cpu(), c + 0x3C), 2.25f);
  EXPECT_EQ(f32_of(fx().cpu(), c + 0x40), -3.0f);
  EXPECT_EQ(f32_of(fx().cpu(), c + 0x20), -0.4f);
  // s0 x (T4 x (s1 / T3)), each step a single.
  const f64 q = ppc::fdivs(f64(10.0f), f64(0.75f));
  const f64 s = ppc::fmuls(f64(0.3f), ppc::fmuls(f64(1.3f), q));
  for (const u32 off : {0x2Cu, 0x30u, 0x34u}) {
    EXPECT_EQ(rt::read32(fx().cpu(), c + off), ppc::stfs_bits(s)) << off;
    EXPECT_EQ(f32_of(fx().cpu(), j2 + off), 0.3f) << off;
  }
  // Seven setters of the pose go through the dirty routine, three inline ones
  // mark archive 2's root (flags 0: not dirty yet).
  EXPECT_EQ(fx().calls_to(kDirty).size(), 7u);
  for (const StubCall& d : fx().calls_to(kDirty)) EXPECT_EQ(d.arg(3), c);
  EXPECT_EQ(fx().calls_to(kDirtySub).size(), 3u);
  // Both fastened to the attachment joint the loader found.
  ASSERT_EQ(fx().calls_to(kConstraintA).size(), 2u);
  ASSERT_EQ(fx().calls_to(kConstraintB).size(), 2u);
  for (u32 k = 0; k < 2; ++k) {
    EXPECT_EQ(fx().calls_to(kConstraintA)[k].arg(3), k == 0 ? j2 : j3);
    EXPECT_EQ(fx().calls_to(kConstraintB)[k].arg(4), 0x80870000u);
  }
  EXPECT_EQ(fx().calls_to(kProc)[2].arg(4), 0x80321130u);
  EXPECT_EQ(fx().calls_to(kProc)[3].arg(4), 0x8032110Cu);
  // Only archive 1's models and archive 2's are animated.
  EXPECT_EQ(fx().calls_to(kAnimSet).size(), 1u);
  EXPECT_EQ(fx().calls_to(kSfxStop).size(), 1u);
  EXPECT_EQ(fx().calls_to(kMusic)[0].arg(3), 90u);
  // Bits 0, 3, 5, 7 and 11 make 1 + 8 + 32 + 128 + 2048 = 0x8A9. Link 11 is the one the vi1202
  // loader puts its models on, so the camera needs that bit to draw them.
  EXPECT_EQ(rt::read64(fx().cpu(), gobj(1) + 0x20), 0x8A9u);
  // f31 and r29..r31 saved at +56 and +44.. of the 64-byte frame and restored.
  EXPECT_EQ(fx().calls_to(kToyReady)[0].sp, testing::kStackTop - 64);
  EXPECT_EQ(rt::read64(fx().cpu(), testing::kStackTop - 64 + 56), std::bit_cast<u64>(-3.0));
  EXPECT_EQ(rt::read32(fx().cpu(), testing::kStackTop - 64 + 52), 0x31313131u);
  EXPECT_EQ(fx().cpu().regs.gpr[31], 0x31313131u);
  EXPECT_EQ(fx().cpu().regs.fpr[31].ps0, -3.0);
}

// Two preconditions of the posing step. The third model must have a child joint, and that joint
// must not have flag 0x00020000, because the rotation is set as a plain angle. Both cases pass the
// same first argument and differ in line and expression.
TEST_F(Vi1202Entry, AThirdModelWithoutAChildOrWithAQuaternionStopsAtItsAssert) {
  struct Case {
    bool child;
    u32 flags;
    u32 line, expression;
  };
  for (const Case& c : {Case{false, 0, 932, 0x804D5B38}, Case{true, 0x00020000, 661, 0x804003A0}}) {
    SCOPED_TRACE(c.line);
    reset();
    // reset() leaves these members alone, so results of the previous case would otherwise remain.
    // Index 2 in both settings below is the third joint loaded, archive 3's model.
    param_order.clear();
    assert_args.clear();
    flags_of_joint = {0, 0, c.flags};
    childless = c.child ? ~0u : 2;
    SetUp();
    EXPECT_THROW(fx().call(0x80321300), std::runtime_error);
    EXPECT_EQ(assert_args, (std::vector<u32>{0x804D5B30, c.line, c.expression}));
  }
}

// ---- vi0601 ----

TEST_F(CutScene, Vi0601LoaderHangsModels1To3OnMapObjectsAndSkipsTheRest) {
  // Of six models, model 0 gets its own object and joint, models 1 to 3 are animated on the child
  // joints of existing map objects, and models 4 and 5 are ignored. Hence one created object but
  // four animations set.
  fx().register_unit("vantor/vi/vi0601");
  stub_engine();
  lay_out_scene(0x804D6FB0, 6);
  u32 map_objects = 0;
  // Each request gets a separate map object, 0x1000 apart, with its root joint at +0x100 and that
  // root's child at +0x200. Model k must therefore end up on object k - 1.
  fx().stub(kPelvorn, [&map_objects](rt::Cpu& c) {
    const u32 o = 0x80F00000 + 0x1000 * map_objects++;
    rt::write32(c, o + 0x28, o + 0x100);
    rt::write32(c, o + 0x100 + 0x10, o + 0x200);
    c.regs.gpr[3] = o;
  });
  fx().call(0x8031E9B8);
  EXPECT_EQ(map_objects, 3u);
  ASSERT_EQ(fx().calls_to(kAnimSet).size(), 4u);
  EXPECT_EQ(fx().calls_to(kAnimSet)[0].arg(3), joint(0));
  EXPECT_EQ(fx().calls_to(kAnimSet)[0].arg(4), model_set(0));
  for (u32 k = 1; k < 4; ++k) {
    const u32 child = 0x80F00000 + 0x1000 * (k - 1) + 0x200;
    EXPECT_EQ(fx().calls_to(kAnimSet)[k].arg(3), child);
    EXPECT_EQ(fx().calls_to(kAnimSet)[k].arg(4), model_set(k));
    EXPECT_EQ(fx().calls_to(kProc)[k].arg(3), 0x80F00000 + 0x1000 * (k - 1));
    EXPECT_EQ(fx().calls_to(kProc)[k].arg(4), 0x8031E800u);
    EXPECT_EQ(fx().calls_to(kProc)[k].arg(5), 2u);
  }
  EXPECT_EQ(fx().calls_to(kProc)[0].arg(4), 0x8031E6ECu);
  EXPECT_EQ(fx().calls_to(kCreate).size(), 1u);
  EXPECT_EQ(fx().calls_to(kBanksRequest)[0].arg(5), 0x8u);
}

// Checks which call site in the loader is used, not only which callee. Model 0 and the map objects
// go through separate code, so the same callee must be reached with different return addresses.
TEST_F(CutScene, Vi0601LoaderCallsTheMapObjectsStepsFromTheirOwnSites) {
  fx().register_unit("vantor/vi/vi0601");
  stub_engine();
  lay_out_scene(0x804D6FB0, 3);
  fx().stub(kPelvorn, [](rt::Cpu& c) {
    rt::write32(c, 0x80F00028, 0x80F00100);
    c.regs.gpr[3] = 0x80F00000;
  });
  plant_calls(fx(), 0x8031E9B8,
              {kCreate, kJLoad, kAttach, kLink, kAnimSet, kJReq, kJAnim, kProc, kPelvorn, kProc, kAnimSet, kJReq,
               kJAnim, kBanksRelease, kBanksRequest, kBanksApply, kBanksWait});
  fx().call(0x8031E9B8);
  const u32 loader = 0x8031E9B8;
  // The expected offsets follow from the list above: entry n returns to 4 * (n + 1). The first
  // kProc is entry 7, giving 32, and the second is entry 9, giving 40. The 40 appears twice
  // because models 1 and 2 pass through the same loop body.
  EXPECT_EQ(testing::return_offsets(fx(), loader, kProc), (std::vector<u32>{32, 40, 40}));
  EXPECT_EQ(testing::return_offsets(fx(), loader, kAnimSet), (std::vector<u32>{20, 44, 44}));
  EXPECT_EQ(testing::return_offsets(fx(), loader, kJReq), (std::vector<u32>{24, 48, 48}));
  EXPECT_EQ(testing::return_offsets(fx(), loader, kJAnim), (std::vector<u32>{28, 52, 52}));
}

TEST_F(CutScene, Vi0601MapObjectChildTakes065OfItsScaleXOnEveryAxis) {
  struct Case {
    u32 flags;
    u32 dirty_calls;
  };
  for (const Case& c : {Case{0, 3}, Case{0x40, 0}, Case{0x00800040, 3}, Case{0x02000000, 0}}) {
    SCOPED_TRACE(c.flags);
    testing::PortFixture g;
    g.register_unit("vantor/vi/vi0601");
    g.stub(kDirtySub);
    const u32 o = 0x80F00000, root = o + 0x100, child = o + 0x200;
    g.set_u32(o + 0x28, root);
    g.set_u32(root + 0x10, child);
    g.set_u32(child + 0x14, c.flags);
    // Y starts at 99 so that scaling each axis by its own value would show. The result must be
    // 0.65 * 3 = 1.95 on all three axes. X has to be read before it is overwritten: reading it
    // again afterwards would give 0.65 * 1.95, about 1.27, on the later axes.
    g.set_f32(child + 0x2C, 3.0f);
    g.set_f32(child + 0x30, 99.0f);
    g.cpu().regs.gpr[3] = o;
    g.call(0x8031E800);
    const u32 expected = ppc::stfs_bits(ppc::fmuls(ppc::single_to_double(0x3F266666), 3.0));
    for (const u32 off : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(rt::read32(g.cpu(), child + off), expected) << off;
    EXPECT_EQ(g.calls_to(kDirtySub).size(), c.dirty_calls);
  }
}

// A missing root joint and a root without a child lead to the same assert, so the code checks the
// root before following its child pointer.
TEST_F(CutScene, Vi0601MapObjectWithoutAChildJointAsserts) {
  fx().register_unit("vantor/vi/vi0601");
  std::vector<u32> seen;
  fx().stub(kAssert, [&seen](rt::Cpu& c) {
    seen = {c.regs.gpr[3], c.regs.gpr[4], c.regs.gpr[5]};
    throw std::runtime_error("assert");
  });
  for (const bool tree : {false, true}) {
    seen.clear();
    fx().set_u32(0x80F00028, tree ? 0x80F00100 : 0);
    fx().set_u32(0x80F00110, 0);
    fx().cpu().regs.gpr[3] = 0x80F00000;
    EXPECT_THROW(fx().call(0x8031E800), std::runtime_error);
    EXPECT_EQ(seen, (std::vector<u32>{0x804D5AF8, 875, 0x804D5B00}));
  }
}

// The default end frame of 1000 keeps the scene end out of these runs. Half frames, neighbouring
// frames and NaN must give no rumble.
TEST_F(CutScene, Vi0601RumblesOnceAtEachCueFrameExactly) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  for (const f32 now : {537.0f, 559.0f, 580.0f, 537.5f, 558.0f, nan}) {
    SCOPED_TRACE(now);
    reset();
    const bool cue = now == 537.0f || now == 559.0f || now == 580.0f;
    const std::vector<u32> expected = cue ? std::vector<u32>{kCObjAnim, kRumble} : std::vector<u32>{kCObjAnim};
    EXPECT_EQ(run_camera_proc("vantor/vi/vi0601", 0x8031EB38, now), expected);
    for (const StubCall& r : fx().calls_to(kRumble)) EXPECT_EQ(r.arg(3), 35u);
  }
}

struct LayeredDrawing : CutScene {
  std::vector<u64> masks_drawn;
  std::vector<u32> layers;

  void draw(const char* unit, u32 callback, u32 colour_static, u32 current) {
    fx().register_unit(unit);
    fx().set_u32(gobj(3) + 0x28, kCamera);
    // Four different bytes, so a swapped or repeated colour component would show up in the erase
    // colour's arguments.
    fx().set_u32(colour_static, 0x80C0FF11);
    fx().stub(kSetCurrent, [current](rt::Cpu& c) { c.regs.gpr[3] = current; });
    fx().stub(kEraseColour);
    fx().stub(kErase);
    fx().stub(kEndCurrent);
    fx().stub(kLayer, [this](rt::Cpu& c) { layers.push_back(c.regs.gpr[3]); });
    fx().stub(kDrawLinks, [this](rt::Cpu& c) { masks_drawn.push_back(rt::read64(c, c.regs.gpr[3] + 0x20)); });
    fx().cpu().regs.gpr[3] = gobj(3);
    fx().cpu().regs.gpr[4] = 2;
    fx().call(callback);
  }
};

TEST_F(LayeredDrawing, StageLayers210ThenTheOtherLinksOnTheUnitsEraseColour) {
  struct Case {
    const char* unit;
    u32 callback, colour;
  };
  for (const Case& c : {Case{"vantor/vi/vi0601", 0x8031E710, 0x804D6FB4}, Case{"vantor/vi/vi0801", 0x8031ED70,
                                                                                0x804D6FBC}}) {
    SCOPED_TRACE(c.unit);
    reset();
    masks_drawn.clear();
    layers.clear();
    draw(c.unit, c.callback, c.colour, 1);
    EXPECT_EQ(fx().calls_to(kSetCurrent)[0].arg(3), kCamera);
    const StubCall colour = fx().calls_to(kEraseColour)[0];
    EXPECT_EQ((std::vector<u32>{colour.arg(3), colour.arg(4), colour.arg(5), colour.arg(6)}),
              (std::vector<u32>{0x80, 0xC0, 0xFF, 0x11}));
    const StubCall erase = fx().calls_to(kErase)[0];
    EXPECT_EQ((std::vector<u32>{erase.arg(3), erase.arg(4), erase.arg(5), erase.arg(6)}),
              (std::vector<u32>{kCamera, 1, 0, 1}));
    EXPECT_EQ(layers, (std::vector<u32>{2, 1, 0}));
    // The masks select links 0 and 3 first, then link 3 alone twice, and finally links 0, 5, 7 and
    // 11: 1 + 32 + 128 + 2048 = 0x8A1. Link 3 is missing from the last mask, since it has been
    // drawn already. That mask also stays on the object when the callback returns.
    EXPECT_EQ(masks_drawn, (std::vector<u64>{0x9, 0x8, 0x8, 0x8A1}));
    for (const StubCall& d : fx().calls_to(kDrawLinks)) EXPECT_EQ(d.arg(4), 7u);
    EXPECT_EQ(rt::read64(fx().cpu(), gobj(3) + 0x20), 0x8A1u);
    EXPECT_EQ(fx().calls().back().target, kEndCurrent);
  }
}

// A zero result from the set-current call ends the callback at once. Neither the erase nor the
// matching end call may follow.
TEST_F(LayeredDrawing, ACameraThatCannotBeMadeCurrentDrawsNothing) {
  draw("vantor/vi/vi0601", 0x8031E710, 0x804D6FB4, 0);
  EXPECT_EQ(targets(fx().calls()), (std::vector<u32>{kSetCurrent}));
}

TEST_F(CutScene, Vi0601EntrySetsUpStage7AndTakesTheBackgroundColour) {
  fx().register_unit("vantor/vi/vi0601");
  stub_engine();
  lay_out_scene(0x804D6FB0, 1);
  for (const u32 s : {kCameraInit, kShadowBufs, kCollClear, kGround, kStageSelect, kItemA, kItemB, kStageSetup,
                      kStageDemo})
    fx().stub(s);
  fx().stub(kBackground, [](rt::Cpu& c) { c.regs.gpr[3] = 0xC0A08011; });
  fx().call(0x8031EBBC);
  const std::vector<u32> all = targets(fx().calls());
  const std::vector<u32> stage = {kCameraInit, kShadowBufs, kCollClear, kGround, kStageSelect,
                                  kItemA,      kItemB,      kStageSetup, kStageDemo};
  // The nine stage calls must be consecutive, so the test compares a slice that starts at the
  // first of them.
  const auto first = std::find(all.begin(), all.end(), kCameraInit);
  ASSERT_NE(first, all.end());
  EXPECT_EQ(std::vector<u32>(first, first + 9), stage);
  // After the camera object, before the background colour and the models.
  EXPECT_LT(std::find(all.begin(), all.end(), kProc), first);
  EXPECT_EQ(*(first + 9), kBackground);
  EXPECT_EQ(fx().calls_to(kCameraInit)[0].arg(3), 6u);
  EXPECT_EQ(fx().calls_to(kGround)[0].arg(3), 64u);
  EXPECT_EQ((std::vector<u32>{fx().calls_to(kStageSelect)[0].arg(3), fx().calls_to(kStageSelect)[0].arg(4)}),
            (std::vector<u32>{7, 0}));
  EXPECT_EQ((std::vector<u32>{fx().calls_to(kStageDemo)[0].arg(3), fx().calls_to(kStageDemo)[0].arg(4)}),
            (std::vector<u32>{7, 0}));
  // This is the word the drawing callback reads as its erase colour, so it has to be filled before
  // the camera first draws.
  EXPECT_EQ(rt::read32(fx().cpu(), 0x804D6FB4), 0xC0A08011u);
  // No mask set on the camera; its callback at render priority 2.
  EXPECT_EQ(fx().calls_to(kLinkMax)[0].arg(4), 0x8031E710u);
  EXPECT_EQ(fx().calls_to(kLinkMax)[0].arg(5), 2u);
  // The camera is the first object here, gobj(0). Its mask stays zero because the drawing callback
  // writes its own masks for every draw.
  EXPECT_EQ(rt::read64(fx().cpu(), gobj(0) + 0x20), 0u);
  EXPECT_EQ(fx().calls_to(kLights).size(), 1u);
  EXPECT_EQ(all.back(), kPause);
  EXPECT_EQ(*(all.end() - 2), kPlayers);
}

// ---- vi0801 ----

TEST_F(CutScene, Vi0801LoaderFillsEachSlotThatNamesTheModelInTableOrder) {
  // Table slot k is a pair of words, model and joint, at 0x80400128 + 8k, and its result goes to
  // 0x804A2EA8 + 4k. Slot 22, for example, holds joint 122 and fills offset 88. Model 7 is not in
  // this two-model scene, so slots naming it cause no look-up.
  fx().register_unit("vantor/vi/vi0801");
  stub_engine();
  lay_out_scene(0x804D6FB8, 2);
  // (model, joint) per slot: model 1 twice, model 0 once, the rest naming model 7.
  for (u32 k = 0; k < 23; ++k) {
    fx().set_u32(0x80400128 + 8 * k, 7);
    fx().set_u32(0x80400128 + 8 * k + 4, 100 + k);
  }
  fx().set_u32(0x80400128 + 8 * 4, 1);
  fx().set_u32(0x80400128 + 8 * 2, 0);
  fx().set_u32(0x80400128 + 8 * 22, 1);
  fx().call(0x8031EE84);
  const auto lookups = fx().calls_to(kJointTree);
  ASSERT_EQ(lookups.size(), 3u);
  // The look-ups are grouped by model, because the loader scans the table once for each model it
  // builds. Slot 2 comes first as it names model 0, then slots 4 and 22 for model 1 in table
  // order.
  const std::vector<std::vector<u32>> expected = {
      {joint(0), 0x804A2EA8 + 8, 102, 0xFFFFFFFF},
      {joint(1), 0x804A2EA8 + 16, 104, 0xFFFFFFFF},
      {joint(1), 0x804A2EA8 + 88, 122, 0xFFFFFFFF}};
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ((std::vector<u32>{lookups[i].arg(3), lookups[i].arg(4), lookups[i].arg(5), lookups[i].arg(6)}),
              expected[i]);
    EXPECT_FALSE(lookups[i].float_args());
  }
  // Each look-up after its model's proc.
  const std::vector<u32> all = targets(fx().calls());
  // Building one model takes eight calls, from kCreate to kProc, so the proc is at index 7 and the
  // first look-up follows directly.
  EXPECT_EQ(all[7], kProc);
  EXPECT_EQ(all[8], kJointTree);
  EXPECT_EQ(fx().calls_to(kProc)[0].arg(4), 0x8031EE60u);
  EXPECT_EQ(fx().calls_to(kBanksRequest)[0].arg(5), 0x2000u);
}

// The cue frame also selects the rumble kind: 12 at 75 and 160, and 16 at 120. Frame 76 shows that
// a cue does not carry over to the next frame.
TEST_F(CutScene, Vi0801RumblesShortAt75And160AndLongAt120) {
  struct Case {
    f32 now;
    std::vector<u32> kinds;
  };
  for (const Case& c : {Case{75.0f, {12}}, Case{160.0f, {12}}, Case{120.0f, {16}}, Case{76.0f, {}}}) {
    SCOPED_TRACE(c.now);
    reset();
    run_camera_proc("vantor/vi/vi0801", 0x8031EFE4, c.now);
    std::vector<u32> kinds;
    for (const StubCall& r : fx().calls_to(kRumble)) kinds.push_back(r.arg(3));
    EXPECT_EQ(kinds, c.kinds);
  }
}

TEST_F(CutScene, Vi0801EntryBuildsModelsBeforeStage73AndTakesTheFogsColour) {
  fx().register_unit("vantor/vi/vi0801");
  stub_engine();
  lay_out_scene(0x804D6FB8, 1);
  // The scene has one model and no slot names it, which keeps joint look-ups out of this test.
  for (u32 k = 0; k < 23; ++k) fx().set_u32(0x80400128 + 8 * k, 9);
  fx().set_u32(kFogRecord, 0x80850000);
  for (const u32 s : {kCameraInit, kShadowBufs, kCollClear, kGround, kStageSelect, kItemA, kItemB, kStageSetup,
                      kStageDemo, kTremlow})
    fx().stub(s);
  // The loaded fog carries its colour at +24. The entry must copy that word to 0x804D6FBC, the
  // static vi0801's drawing callback erases with.
  fx().stub(kFogLoad, [](rt::Cpu& c) {
    rt::write32(c, 0x80860000 + 24, 0x8899AAFF);
    c.regs.gpr[3] = 0x80860000;
  });
  fx().call(0x8031F07C);
  const std::vector<u32> all = targets(fx().calls());
  const auto at = [&](u32 t) { return std::find(all.begin(), all.end(), t) - all.begin(); };
  // kBanksWait is the last call of the model loader, so its place before the first stage call
  // shows that the models are finished by then.
  EXPECT_LT(at(kBanksWait), at(kCameraInit));
  EXPECT_LT(at(kStageDemo), at(kFogLoad));
  EXPECT_LT(at(kFogLoad), at(kLights));
  EXPECT_LT(at(kLights), at(kTremlow));
  EXPECT_EQ(fx().calls_to(kFogLoad)[0].arg(3), 0x80850000u);
  EXPECT_EQ(fx().calls_to(kStageSelect)[0].arg(3), 73u);
  EXPECT_EQ(rt::read32(fx().cpu(), 0x804D6FBC), 0x8899AAFFu);
  // The fog object on link 0 with the fog callback, its kind byte passed.
  const StubCall fog_link = fx().calls_to(kLink)[1];
  EXPECT_EQ((std::vector<u32>{fog_link.arg(4), fog_link.arg(5), fog_link.arg(6)}),
            (std::vector<u32>{0x803910B4, 0, 0}));
  const StubCall tremlow = fx().calls_to(kTremlow)[0];
  // The call receives the start of the joint slots filled by the loader and their number, 23, so
  // it has to come after the models are loaded.
  EXPECT_EQ((std::vector<u32>{tremlow.arg(3), tremlow.arg(4)}), (std::vector<u32>{0x804A2EA8, 23}));
  EXPECT_EQ(tremlow.farg(1), 0.5);
  EXPECT_EQ(fx().calls_to(kMusic)[0].arg(3), 91u);
  EXPECT_EQ(fx().calls_to(kLinkMax)[0].arg(4), 0x8031ED70u);
  EXPECT_EQ(fx().calls_to(kLinkMax)[0].arg(5), 8u);
}

}  // namespace
}  // namespace cut_scene_ports
}  // namespace korv::game::cut_scene_ports_test
