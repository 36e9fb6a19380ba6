// The cut-scene units on the port fixture: vi0401's fighter placed at joint 1
// of the first model (and its assert without one), its own Start skip and the
// model loops of its two cameras; vi0501's camera cues and the copiers'
// stage points scaled back from the scene's ground height; vi1101's cues by
// the unlock of kind 7; vi1201's fog count, model loop and second act.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::vi_cut_scene_units {
namespace {

namespace at {
// As in any table of guest entry points, a value here must equal the address the guest code
// branches to, or the stub is not the one reached.
constexpr u32 lb_8000FCDC = 0x8000FCDC;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lb_80013B14 = 0x80013B14;
constexpr u32 lb_800145F4 = 0x800145F4;
constexpr u32 lbArchive_LoadSymbols = 0x80016C64;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80024634 = 0x80024634;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 Camera_Init = 0x80028B9C;
constexpr u32 Player_80031DA8 = 0x80031DA8;
constexpr u32 Player_SetPlayerCharacter = 0x800323A0;
constexpr u32 Player_SetSlottype = 0x8003254C;
constexpr u32 Player_80032768 = 0x80032768;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_SetCostumeId = 0x80033208;
constexpr u32 Player_SetPadPort = 0x800334CC;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_SetFlagsBit1 = 0x800356D0;
constexpr u32 Player_SetUnk4D = 0x80035DF8;
constexpr u32 Player_InitAllPlayers = 0x80036D58;
constexpr u32 Player_80036E20 = 0x80036E20;
constexpr u32 Player_80036F34 = 0x80036F34;
constexpr u32 mpColl_80041C78 = 0x80041C78;
constexpr u32 efLib_Init = 0x8005B4B8;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 ftDemo_ObjAllocInit = 0x800BEB28;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 gm_8017E430 = 0x8017E430;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 Ground_801C0378 = 0x801C0378;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Ground_SetParamY = 0x801C04BC;
constexpr u32 grLib_801C9A10 = 0x801C9A10;
constexpr u32 Stage_802251E8 = 0x802251E8;
constexpr u32 Stage_8022524C = 0x8022524C;
constexpr u32 Stage_8022532C = 0x8022532C;
constexpr u32 Item_80266FA8 = 0x80266FA8;
constexpr u32 Item_80266FCC = 0x80266FCC;
constexpr u32 mn_8022EAE0 = 0x8022EAE0;
constexpr u32 mn_8022F298 = 0x8022F298;
constexpr u32 viGetCharAnimByIndex = 0x8031C99C;
constexpr u32 vi_8031C9B4 = 0x8031C9B4;
constexpr u32 un_8031D030 = 0x8031D030;
constexpr u32 vi0401_Scene_OnEnter = 0x8031D288;
constexpr u32 vi0401_Scene_OnFrame = 0x8031D698;
constexpr u32 un_8031D9F8 = 0x8031D9F8;
constexpr u32 fn_8031DD14 = 0x8031DD14;
constexpr u32 fn_8031F600 = 0x8031F600;
constexpr u32 fn_8031FCBC = 0x8031FCBC;
constexpr u32 un_803205F4 = 0x803205F4;
constexpr u32 un_8032074C = 0x8032074C;
constexpr u32 un_803207C4 = 0x803207C4;
constexpr u32 TUL_CObjAddAnim = 0x803678CC;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_CObjReqAnim = 0x80367B08;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
}  // namespace at

// Carries the assert's three arguments out of the guest call. Throwing unwinds to the test, so the
// guest code after the assert site never runs on the bad state.
struct AssertReached : std::runtime_error {
  u32 file, line, text;
  // The file and text are guest addresses rather than host strings, which is why the tests compare
  // them as numbers.
  AssertReached(u32 f, u32 l, u32 t) : std::runtime_error("assert"), file(f), line(l), text(t) {}
};

std::vector<u32> targets_of(const testing::PortFixture& f) {
  std::vector<u32> out;
  for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
  return out;
}

// Comparing bit patterns makes the float checks exact: an error in the last place fails, and so
// does a zero of the wrong sign.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Every callee of the scene set-ups, planted often enough for each site.
const std::vector<u32> kSetUpCallees = {
    at::Camera_Init, at::lb_8000FCDC, at::mpColl_80041C78, at::Ground_801C0378, at::Stage_802251E8,
    at::Item_80266FA8, at::Item_80266FCC, at::Stage_8022524C, at::Stage_8022532C, at::ftDemo_ObjAllocInit,
    at::Player_InitAllPlayers, at::Player_80036E20, at::Player_SetPlayerCharacter, at::Player_SetCostumeId,
    at::Player_SetPadPort, at::Player_SetSlottype, at::Player_SetFacingDirection, at::Player_80032768,
    at::Player_80036F34, at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168,
    at::lbAudioAx_80027648, at::lbAudioAx_80024634, at::__assert, at::Ground_801C0498, at::Ground_SetParamY,
    at::grLib_801C9A10, at::Player_80031DA8, at::Player_SetFlagsBit1, at::Player_SetUnk4D, at::Player_GetEntity,
    at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll};

struct CutSceneUnits : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    for (const char* unit : {"vantor/vi/vi", "vantor/vi/vi0401", "vantor/vi/vi0501", "vantor/vi/vi1101",
                             "vantor/vi/vi1201v1", "vantor/vi/vi1201v2"})
      f.register_unit(unit);
    // Installed for the whole fixture, so an assert that a test does not expect ends that test
    // with an exception instead of letting the guest code run on.
    f.stub(at::__assert, [](rt::Cpu& cpu) {
      throw AssertReached(cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
    });
  }
  // `twice`: the callees the function calls from two sites.
  void plant_set_up(u32 function, const std::vector<u32>& twice) {
    // The pairs hold a callee and its number of call sites. The default is one, and a callee named
    // in `twice` gets two, so un_8031D030 is planted with two assert sites.
    std::vector<std::pair<u32, u32>> each;
    for (const u32 c : kSetUpCallees) {
      // The assert is planted but not stubbed again, which keeps the throwing stub from SetUp in
      // place.
      if (c != at::__assert) f.stub(c);
      const bool two = std::find(twice.begin(), twice.end(), c) != twice.end();
      each.push_back({c, two ? 2u : 1u});
    }
    plant_call_counts(f, function, each);
  }
};

// ---- vi0401 ----

constexpr u32 kStartJoint = 0x804D6F58, kJoint = 0x80700000;

TEST_F(CutSceneUnits, Vi0401PlacesTheFighterAtTheJointsTranslationAsItStood) {
  // Both tests of this function plant the same set-up; they differ in whether a start joint is
  // present when it runs.
  plant_set_up(at::un_8031D030, {at::__assert});
  f.set_u32(0x804D6F54, 0x80710000);  // the kind's animation archive
  f.set_u32(kStartJoint, kJoint);
  // The joint's translation is three singles at + 0x38, + 0x3C and + 0x40. The values differ in
  // sign and size, so a swapped axis or a lost sign shows up.
  f.set_f32(kJoint + 0x38, -12.5f);
  f.set_f32(kJoint + 0x3C, 3.25f);
  f.set_f32(kJoint + 0x40, 1.0e-3f);
  std::vector<u32> start;
  f.stub(at::Player_80032768, [&start](rt::Cpu& cpu) {
    // The position is passed by pointer in r4, so its three words are copied while the callee runs
    // and compared as raw bits afterwards.
    for (u32 i = 0; i < 3; ++i) start.push_back(rt::read32(cpu, cpu.regs.gpr[4] + 4 * i));
    rt::write32(cpu, kJoint + 0x38, 0);  // the joint moves on: the start position stays
  });
  // The kind is wider than a byte on purpose. It must reach Player_80036E20 as 0x10E; a port that
  // cut it to a byte would pass 0x0E.
  f.cpu().regs.gpr[3] = 0x10E;
  f.cpu().regs.gpr[4] = 2;
  f.call(at::un_8031D030);
  EXPECT_EQ(start, (std::vector<u32>{bits(-12.5f), bits(3.25f), bits(1.0e-3f)}));
  const auto data = f.calls_to(at::Player_80036E20);
  ASSERT_EQ(data.size(), 1u);
  EXPECT_EQ((std::vector<u32>{data[0].arg(3), data[0].arg(4), data[0].arg(5)}),
            (std::vector<u32>{0x10E, 0x80710000, 3}));
  const auto stage = f.calls_to(at::Stage_8022532C);
  ASSERT_EQ(stage.size(), 1u);
  EXPECT_EQ(stage[0].arg(3), 6u);
  const auto create = f.calls_to(at::Player_80036F34);
  ASSERT_EQ(create.size(), 1u);
  EXPECT_EQ(create[0].arg(4), 8u);
  const auto banks = f.calls_to(at::lbAudioAx_8002702C);
  ASSERT_EQ(banks.size(), 1u);
  // Register 4 is left out of the comparison, so this check says nothing about what the call
  // receives there.
  EXPECT_EQ((std::vector<u32>{banks[0].arg(3), banks[0].arg(5), banks[0].arg(6)}), (std::vector<u32>{8, 0x100, 0}));
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80024634).at(0).arg(3), 136u);
  // Float arguments are recorded as doubles, so the facing direction is compared with 1.0 and not
  // with a single's bits.
  EXPECT_EQ(f.calls_to(at::Player_SetFacingDirection).at(0).farg(1), 1.0);
}

// A null start joint must stop the set-up before the fighter is placed.
TEST_F(CutSceneUnits, Vi0401WithoutItsStartJointStopsAtItsAssert) {
  plant_set_up(at::un_8031D030, {at::__assert});
  f.set_u32(kStartJoint, 0);
  try {
    f.call(at::un_8031D030);
    // Reached only if the guest function returns normally, which would mean that the null joint
    // went unnoticed.
    FAIL() << "no assert";
  } catch (const AssertReached& a) {
    // These match the assert's registers in order: r3 the file, r4 the line and r5 the text.
    EXPECT_EQ(a.file, 0x804D5AC8u);
    EXPECT_EQ(a.line, 979u);
    EXPECT_EQ(a.text, 0x804D5AD0u);
  }
  // The log survives the exception, so it can still show that no position was handed on.
  EXPECT_TRUE(f.calls_to(at::Player_80032768).empty());
}

// This scene has a skip of its own. After the button query it goes straight to lb_800145F4 and the
// scene end, without the two audio calls that the shared helper makes in between.
TEST_F(CutSceneUnits, Vi0401sStartSkipLeavesTheSoundPlaying) {
  stub_and_plant(f, at::vi0401_Scene_OnFrame,
                 {at::gm_8017E430, at::gm_GetButtonsTriggered, at::lb_800145F4, at::gm_801A4B60});
  // 0x1000 is Start. 0x0100 stands for any other button, after which only the two queries may
  // appear in the log.
  for (const u32 low : {0x1000u, 0x0100u}) {
    f.clear_calls();
    f.stub(at::gm_GetButtonsTriggered, [low](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = 0;
      cpu.regs.gpr[4] = low;
    });
    f.call(at::vi0401_Scene_OnFrame);
    const std::vector<u32> ends = {at::gm_8017E430, at::gm_GetButtonsTriggered, at::lb_800145F4, at::gm_801A4B60};
    const std::vector<u32> stays = {at::gm_8017E430, at::gm_GetButtonsTriggered};
    EXPECT_EQ(targets_of(f), low == 0x1000 ? ends : stays);
  }
}

// Two first-set models and an empty second set: joint 1 looked up in the
// first model only, the masks of the two cameras, the fighter's bytes.
TEST_F(CutSceneUnits, Vi0401BuildsTwoCamerasAndLooksUpTheStartJointInTheFirstModelOnly) {
  const std::vector<std::pair<u32, u32>> callees = {
      {at::lbAudioAx_800236DC, 1}, {at::efLib_Init, 1}, {at::efAsync_LoadSync, 1}, {at::lbArchive_LoadSymbols, 3},
      {at::viGetCharAnimByIndex, 1}, {at::GObj_Create, 6}, {at::TUL_FogLoadDesc, 1},
      {at::TUL_GObjObject_80390A70, 6}, {at::GObj_SetupGXLink, 4}, {at::lb_80011AC4, 1}, {at::lb_80013B14, 2},
      {at::GObj_SetupGXLinkMax, 2}, {at::TUL_CObjAddAnim, 1}, {at::TUL_CObjReqAnim, 1}, {at::TUL_CObjAnim, 1},
      {at::TUL_GObj_SetupProc, 3}, {at::TUL_JObjLoadJoint, 2}, {at::gm_8016895C, 2}, {at::TUL_JObjReqAnimAll, 2},
      {at::TUL_JObjAnimAll, 2}, {at::lb_80011E24, 1}, {at::un_8031D030, 1}, {at::vi_8031C9B4, 1},
      {at::lbAudioAx_800237A8, 3}};
  stub_and_plant_copies(f, at::vi0401_Scene_OnEnter, callees);
  // Objects are handed out 0x100 apart in order of creation, so an address gives its place: the
  // third object, the main camera, is 0x80800200 and the sixth, the second camera, is 0x80800500.
  u32 next = 0x80800000;
  std::vector<u64> masks_at_anim;
  f.stub(at::GObj_Create, [&next](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = next;
    next += 0x100;
  });
  // The returned joint is the description plus 0x1000, so a later argument shows which model it
  // came from: 0x80720400 becomes 0x80721400.
  f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] + 0x1000; });
  f.stub(at::TUL_FogLoadDesc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80740000; });
  // The colour lies at + 0x18 of the fog object returned above. Guest memory is big-endian, so
  // these bytes are read back as the word 0x81828384.
  f.set_bytes(0x80740018, {0x81, 0x82, 0x83, 0x84});
  // First archive: models A and B; camera set; lights; fog set. Second: its camera set.
  const u32 scene = 0x80720000, second = 0x80730000;
  f.set_u32(0x804D6F48, scene);
  // The first word of a scene points to a list of models that ends with a zero word. Each entry
  // points to a block whose first word is the joint description.
  f.set_u32(scene + 0, 0x80720100);
  f.set_u32(0x80720100, 0x80720200);
  f.set_u32(0x80720104, 0x80720300);
  f.set_u32(0x80720108, 0);
  f.set_u32(0x80720200, 0x80720400);
  f.set_u32(0x80720300, 0x80720500);
  f.set_u32(scene + 4, 0x80720600);
  f.set_u32(0x80720604, 0x80720700);
  f.set_u32(scene + 0xC, 0x80720800);
  f.set_u32(0x804D6F4C, 0x80720900);
  f.set_u32(0x80720900, 0x80720A00);
  f.set_u32(0x80720A00, 0);  // the second set is empty
  f.set_u32(0x804D6F50, second);
  f.set_u32(second + 4, 0x80730100);
  // Both bytes have the top bit set, so they must be widened without sign: the fighter's set-up
  // gets 0x8C, not 0xFFFFFF8C.
  f.set_bytes(0x80760000, {0x8C, 0x83});
  f.cpu().regs.gpr[3] = 0x80760000;
  f.call(at::vi0401_Scene_OnEnter);

  const auto creates = f.calls_to(at::GObj_Create);
  ASSERT_EQ(creates.size(), 6u);  // fog, light, main camera, two models, second camera
  // 0x2A9 has bits 0, 3, 5, 7 and 9 set, and 0x801 has bits 0 and 11. Each mask is read from the
  // camera's own object, so swapping the two cameras would fail here.
  EXPECT_EQ(rt::read64(f.cpu(), 0x80800200 + 0x20), 0x2A9u);
  EXPECT_EQ(rt::read64(f.cpu(), 0x80800500 + 0x20), 0x801u);
  const auto lookup = f.calls_to(at::lb_80011E24);
  // Two models are loaded but only one lookup is made. It takes the first model's joint, the
  // address to store the result in, joint index 1 and a closing -1.
  ASSERT_EQ(lookup.size(), 1u);
  EXPECT_EQ((std::vector<u32>{lookup[0].arg(3), lookup[0].arg(4), lookup[0].arg(5), lookup[0].arg(6)}),
            (std::vector<u32>{0x80721400, kStartJoint, 1, 0xFFFFFFFF}));
  const auto links = f.calls_to(at::GObj_SetupGXLink);
  ASSERT_EQ(links.size(), 4u);
  // The first two links belong to the fog and the light, so entries 2 and 3 are the two models,
  // both on link 9.
  EXPECT_EQ(links[2].arg(5), 9u);
  EXPECT_EQ(links[3].arg(5), 9u);
  const auto cameras = f.calls_to(at::GObj_SetupGXLinkMax);
  ASSERT_EQ(cameras.size(), 2u);
  EXPECT_EQ(cameras[0].arg(5), 5u);
  EXPECT_EQ(cameras[1].arg(4), 0x803910D8u);
  EXPECT_EQ(cameras[1].arg(5), 8u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6F5C), 0x81828384u);
  const auto fighter = f.calls_to(at::un_8031D030);
  ASSERT_EQ(fighter.size(), 1u);
  EXPECT_EQ(fighter[0].arg(3), 0x8Cu);
  EXPECT_EQ(fighter[0].arg(4), 0x83u);
  std::vector<u32> sounds;
  for (const auto& s : f.calls_to(at::lbAudioAx_800237A8)) sounds.push_back(s.arg(3));
  // The sounds are compared in the order they were played, not merely as a set.
  EXPECT_EQ(sounds, (std::vector<u32>{400008, 400009, 400010}));
  EXPECT_EQ(f.calls_to(at::vi_8031C9B4).at(0).arg(3), 1u);
  EXPECT_EQ(f.calls_to(at::viGetCharAnimByIndex).at(0).arg(3), 0x8Cu);
}

// ---- vi0501 ----

struct CueCase {
  // The value written to the animation state before the run. The cue code compares it with fixed
  // frames.
  f32 frame;
  std::vector<u32> sounds;
  // True asks for exactly one rumble call, and its first argument must then be 12.
  bool rumble;
};

// Here the frames come from the camera's own state at + 0x84, with the current frame at + 4 and
// the end frame at + 0xC.
TEST_F(CutSceneUnits, Vi0501CuesItsSoundsAndRumbleOnTheirFrames) {
  stub_and_plant_copies(f, at::fn_8031DD14,
                        {{at::TUL_CObjAnim, 1}, {at::vi_8031C9B4, 1}, {at::lbAudioAx_800237A8, 5},
                         {at::lb_800145F4, 1}, {at::gm_801A4B60, 1}});
  const u32 gobj = 0x80600000, camera = 0x80601000, state = 0x80602000;
  f.set_u32(gobj + 0x28, camera);
  f.set_u32(camera + 0x84, state);
  // The end frame is kept beyond every cue frame in the table, so the scene end cannot fire in the
  // loop and the check for it holds in each case.
  f.set_f32(state + 0xC, 500.0f);
  // Frames 60 and 85 give the same pair of sounds, while 70 changes the second to 116. Frames 98,
  // 108 and 123 give one sound without a rumble. 61 lies just past a cue and must be silent, as
  // must frame 0.
  const std::vector<CueCase> cases = {
      {60.0f, {140025, 115}, true}, {70.0f, {140025, 116}, true}, {85.0f, {140025, 115}, true},
      {98.0f, {140040}, false},     {108.0f, {140040}, false},    {123.0f, {140040}, false},
      {61.0f, {}, false},           {0.0f, {}, false}};
  for (const CueCase& c : cases) {
    f.clear_calls();
    f.set_f32(state + 4, c.frame);
    f.cpu().regs.gpr[3] = gobj;
    f.call(at::fn_8031DD14);
    std::vector<u32> sounds;
    for (const auto& s : f.calls_to(at::lbAudioAx_800237A8)) sounds.push_back(s.arg(3));
    EXPECT_EQ(sounds, c.sounds) << c.frame;
    const auto rumble = f.calls_to(at::vi_8031C9B4);
    EXPECT_EQ(rumble.size(), c.rumble ? 1u : 0u) << c.frame;
    if (c.rumble) {
      EXPECT_EQ(rumble[0].arg(3), 12u);
    }
    EXPECT_TRUE(f.calls_to(at::gm_801A4B60).empty());
  }
  // A cue frame that is also the end frame: the cues, then the end.
  f.clear_calls();
  // The two tests are independent: frame 123 plays its sound and, being the end frame too, goes on
  // to end the scene in the same run.
  f.set_f32(state + 4, 123.0f);
  f.set_f32(state + 0xC, 123.0f);
  f.cpu().regs.gpr[3] = gobj;
  f.call(at::fn_8031DD14);
  EXPECT_EQ(targets_of(f), (std::vector<u32>{at::TUL_CObjAnim, at::lbAudioAx_800237A8, at::lb_800145F4,
                                             at::gm_801A4B60}));
}

// The copiers' stage points: their pose at frame 140 scaled by Y0 / 0.7.
TEST_F(CutSceneUnits, Vi0501ScalesTheCopiersPointsBackFromTheScenesGroundHeight) {
  // The stage points are entries of three singles, 12 bytes each, and the copiers in slots 1 to 3
  // use the entries of the same index.
  const u32 points = 0x80780000;
  // A ground height of 0.7 gives a factor of 1 and must leave the points as posed, while 1.0
  // enlarges them by about 1.43.
  for (const f32 ground : {0.7f, 1.0f}) {
    plant_set_up(at::un_8031D9F8,
                 {at::Player_80036E20, at::Player_SetPlayerCharacter, at::Player_SetCostumeId, at::Player_SetPadPort,
                  at::Player_SetSlottype, at::Player_SetFacingDirection, at::Player_80032768, at::Player_80036F34,
                  at::TUL_JObjReqAnimAll, at::__assert});
    // A float register holds a pair of values, and the stub fills both halves so that the result
    // is complete whichever one is read.
    f.stub(at::Ground_801C0498, [ground](rt::Cpu& cpu) { cpu.regs.fpr[1] = {f64(ground), f64(ground)}; });
    f.stub(at::grLib_801C9A10, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = points; });
    // The entity's address carries its slot, so slot 2 gives 0x80790200. Its joint pointer is
    // planted at + 0x28 in the loop below.
    f.stub(at::Player_GetEntity, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80790000 + 0x100 * cpu.regs.gpr[3]; });
    for (u32 slot = 1; slot <= 3; ++slot) {
      const u32 joint = 0x807A0000 + 0x100 * slot;
      f.set_u32(0x80790000 + 0x100 * slot + 0x28, joint);
      // X differs from slot to slot (10, 20, 30), so a point written to the wrong entry is
      // noticed; Y and Z are the same for all three.
      f.set_f32(joint + 0x38, 10.0f * f32(slot));
      f.set_f32(joint + 0x3C, -2.0f);
      f.set_f32(joint + 0x40, 0.5f);
    }
    // Twelve words cover the four entries. The pattern makes an untouched entry recognisable,
    // which is how entry 0 is later shown to be kept.
    for (u32 w = 0; w < 12; ++w) f.set_u32(points + 4 * w, 0xAAAAAAAA);
    // One byte for each copier, read through the pointer in r6. The first has its top bit set and
    // must arrive as 0x83 without sign extension.
    f.set_bytes(0x80770000, {0x83, 9, 21});
    f.cpu().regs.gpr[3] = 14;
    f.cpu().regs.gpr[4] = 1;
    f.cpu().regs.gpr[5] = 2;
    f.cpu().regs.gpr[6] = 0x80770000;
    f.clear_calls();
    f.call(at::un_8031D9F8);

    // The factor is rounded to a single before it is used. For 0.7 the exact product is about
    // 1.000000007, which rounds to 1. Multiplying a point by the two numbers one after the other
    // could round differently.
    const f32 k = ground * 1.4285714626312256f;  // one single-precision product
    // The scene's own height is stored before the stage's value is replaced, because the scaling
    // still needs it.
    EXPECT_EQ(rt::read32(f.cpu(), 0x804D6F80), bits(ground));
    // The expected value is the single 0.7 widened to a double, about 0.69999999; the double 0.7
    // would not compare equal.
    EXPECT_EQ(f.calls_to(at::Ground_SetParamY).at(0).farg(1), f64(0.7f));
    for (u32 w = 0; w < 3; ++w) EXPECT_EQ(rt::read32(f.cpu(), points + 4 * w), 0xAAAAAAAAu);  // entry 0 kept
    for (u32 slot = 1; slot <= 3; ++slot) {
      const u32 entry = points + 12 * slot;
      // For slot 2 at a height of 1.0 this is 20 * 1.4285715, about 28.571. The expected value is
      // built with the same singles and compared bit for bit.
      EXPECT_EQ(rt::read32(f.cpu(), entry), bits((10.0f * f32(slot)) * k)) << slot << " " << ground;
      EXPECT_EQ(rt::read32(f.cpu(), entry + 4), bits(-2.0f * k));
      EXPECT_EQ(rt::read32(f.cpu(), entry + 8), bits(0.5f * k));
      // The entities are kept in a table that starts with slot 1, so slot 3 is stored at
      // 0x804A2E98 + 8.
      EXPECT_EQ(rt::read32(f.cpu(), 0x804A2E98 + 4 * (slot - 1)), 0x80790000 + 0x100 * slot);
    }
    if (ground == 0.7f) {
      EXPECT_EQ(rt::read32(f.cpu(), points + 12), bits(10.0f));
    }
    const auto copied = f.calls_to(at::Player_80031DA8);
    ASSERT_EQ(copied.size(), 3u);
    EXPECT_EQ((std::vector<u32>{copied[0].arg(3), copied[1].arg(3), copied[2].arg(3)}),
              (std::vector<u32>{0x83, 9, 21}));
    EXPECT_EQ(copied[0].arg(4), 2u);
    const auto creations = f.calls_to(at::Player_80036F34);
    // Four fighters are created and the first is not a copier, so the copiers are entries 1 to 3,
    // with arguments 11, 12 and 13.
    ASSERT_EQ(creations.size(), 4u);
    EXPECT_EQ((std::vector<u32>{creations[1].arg(4), creations[2].arg(4), creations[3].arg(4)}),
              (std::vector<u32>{11, 12, 13}));
    const auto data = f.calls_to(at::Player_80036E20);
    ASSERT_EQ(data.size(), 4u);
    EXPECT_EQ(data[1].arg(3), 4u);
    EXPECT_EQ(data[3].arg(5), 6u);
    const auto poses = f.calls_to(at::TUL_JObjReqAnimAll);
    // There are two pose requests for each of the three copiers. The first pair shows the order:
    // frame 140, where the stage point is taken, and then back to frame 0.
    ASSERT_EQ(poses.size(), 6u);
    EXPECT_EQ(poses[0].farg(1), 140.0);
    EXPECT_EQ(poses[1].farg(1), 0.0);
  }
}

// ---- vi1101 ----

TEST_F(CutSceneUnits, Vi1101GivesTheFirstCueOfEachPairOnlyWithKindSevenUnlocked) {
  // The unlock query has two sites, one for each early cue frame; the later frame of each pair
  // plays without depending on the answer in the cases below.
  stub_and_plant_copies(f, at::fn_8031F600,
                        {{at::TUL_CObjAnim, 1}, {at::gm_IsCKindUnlocked, 2}, {at::vi_8031C9B4, 2},
                         {at::lbAudioAx_800237A8, 4}, {at::lb_800145F4, 1}, {at::gm_801A4B60, 1}});
  const u32 gobj = 0x80600000, camera = 0x80601000, state = 0x80602000;
  f.set_u32(gobj + 0x28, camera);
  f.set_u32(camera + 0x84, state);
  // The end frame lies beyond all the frames tried, which keeps the scene end out of the results.
  f.set_f32(state + 0xC, 999.0f);
  struct Case {
    f32 frame;
    u32 unlocked;
    std::vector<u32> sounds;
    u32 rumbles;
  };
  // With the kind locked, 170 is silent and 190 still gives sound 521 with its rumble. The second
  // pair, 241 and 271, works the same way with sound 522 but has no rumble. Frame 180 lies between
  // cues and gives nothing even when unlocked.
  const std::vector<Case> cases = {{170.0f, 1, {521}, 1}, {170.0f, 0, {}, 0},    {190.0f, 0, {521}, 1},
                                   {241.0f, 1, {522}, 0}, {241.0f, 0, {}, 0},    {271.0f, 0, {522}, 0},
                                   {180.0f, 1, {}, 0}};
  for (const Case& c : cases) {
    f.clear_calls();
    f.stub(at::gm_IsCKindUnlocked, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.unlocked; });
    f.set_f32(state + 4, c.frame);
    f.cpu().regs.gpr[3] = gobj;
    f.call(at::fn_8031F600);
    std::vector<u32> sounds;
    for (const auto& s : f.calls_to(at::lbAudioAx_800237A8)) sounds.push_back(s.arg(3));
    EXPECT_EQ(sounds, c.sounds) << c.frame << " " << c.unlocked;
    EXPECT_EQ(f.calls_to(at::vi_8031C9B4).size(), c.rumbles) << c.frame;
    // This checks which kind is asked about, not how often. On a frame without a query the loop
    // has nothing to visit and passes.
    for (const auto& u : f.calls_to(at::gm_IsCKindUnlocked)) EXPECT_EQ(u.arg(3), 7u);
  }
}

// ---- vi1201 ----

TEST_F(CutSceneUnits, Vi1201FirstVersionsFogLastsAHundredRuns) {
  stub_and_plant(f, at::fn_8031FCBC, {at::TUL_GObjFree});
  struct Case {
    u32 before, after;
    bool freed;
  };
  // The counter is compared before it is raised: 99 becomes 100 with the fog kept, and only the
  // next run, finding 100, frees it and leaves the count alone. 0x80000000 still counts up, so the
  // comparison is signed; an unsigned one would free the fog.
  for (const Case c : {Case{0, 1, false}, Case{99, 100, false}, Case{100, 100, true}, Case{0x80000000, 0x80000001, false}}) {
    f.clear_calls();
    f.set_u32(0x804D6FF8, c.before);
    f.cpu().regs.gpr[3] = 0x80600000;
    f.call(at::fn_8031FCBC);
    EXPECT_EQ(rt::read32(f.cpu(), 0x804D6FF8), c.after) << c.before;
    EXPECT_EQ(f.calls_to(at::TUL_GObjFree).size(), c.freed ? 1u : 0u) << c.before;
  }
}

TEST_F(CutSceneUnits, Vi1201SecondVersionsModelLoopSkipsModelOneAndStopsAtItsZero) {
  const std::vector<std::pair<u32, u32>> callees = {
      {at::GObj_Create, 1}, {at::TUL_JObjLoadJoint, 1}, {at::TUL_GObjObject_80390A70, 1},
      {at::GObj_SetupGXLink, 1}, {at::gm_8016895C, 1}, {at::TUL_JObjReqAnimAll, 1}, {at::TUL_JObjAnimAll, 1},
      {at::TUL_GObj_SetupProc, 2}, {at::lb_80011E24, 1}};
  // The counts are call sites and not runs: the joint loader has one site here, yet the first case
  // goes through it three times.
  stub_and_plant_copies(f, at::un_803207C4, callees);
  const u32 scene = 0x80720000, models = 0x80720100;
  f.set_u32(0x804D7010, scene);
  f.set_u32(scene, models);
  // Model block i holds the joint description 0x80730000 + 0x100 * i, so the loader's argument
  // tells which model was taken.
  for (u32 i = 0; i < 4; ++i) f.set_u32(0x80720200 + 0x10 * i, 0x80730000 + 0x100 * i);
  struct Case {
    std::vector<u32> list;
    std::vector<u32> loaded;
    std::vector<u32> procs;
  };
  // In the first list model 1, description 0x80730100, is passed over, and model 0 gets a proc of
  // its own. In the second the zero stands at index 1: it ends the loop although that index is
  // never loaded, so the model after it is not reached.
  const std::vector<Case> cases = {
      {{0x80720200, 0x80720210, 0x80720220, 0x80720230, 0}, {0x80730000, 0x80730200, 0x80730300},
       {0x8032074C, at::mn_8022EAE0, at::mn_8022EAE0}},
      {{0x80720200, 0, 0x80720220, 0}, {0x80730000}, {0x8032074C}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    // The lists share the same guest memory, so each one carries its own closing zero to hide what
    // a longer list left behind.
    for (u32 i = 0; i < c.list.size(); ++i) f.set_u32(models + 4 * i, c.list[i]);
    f.call(at::un_803207C4);
    std::vector<u32> loaded, procs;
    for (const auto& l : f.calls_to(at::TUL_JObjLoadJoint)) loaded.push_back(l.arg(3));
    for (const auto& p : f.calls_to(at::TUL_GObj_SetupProc)) procs.push_back(p.arg(4));
    EXPECT_EQ(loaded, c.loaded);
    EXPECT_EQ(procs, c.procs);
    const auto anchor = f.calls_to(at::lb_80011E24);
    // The lookup is made once whatever the number of models, so it belongs to the build as a whole
    // and not to each pass of the loop.
    ASSERT_EQ(anchor.size(), 1u);
    EXPECT_EQ(anchor[0].arg(4), 0x804D7024u);
    EXPECT_EQ(anchor[0].arg(5), 2u);
  }
}

// At model 0's frame 251 the trophy and prop go once and the second act runs
// each time.
TEST_F(CutSceneUnits, Vi1201SecondActFreesTheTrophyAndPropOnce) {
  stub_and_plant_copies(f, at::un_8032074C,
                        {{at::TUL_JObjAnimAll, 1}, {at::mn_8022F298, 1}, {at::TUL_GObjFree, 2}, {at::un_803205F4, 1}});
  f.stub(at::un_803205F4);
  f32 frame = 251.0f;
  // The frame is captured by reference, so changing the local variable later changes what the stub
  // reports without stubbing again.
  f.stub(at::mn_8022F298, [&frame](rt::Cpu& cpu) { cpu.regs.fpr[1] = {f64(frame), f64(frame)}; });
  f.set_u32(0x80600000 + 0x28, 0x80610000);
  // The two objects to free are held in globals, and a zero there means that nothing is left to
  // free.
  f.set_u32(0x804D7030, 0x80620000);
  f.set_u32(0x804D7034, 0x80630000);
  // The second run stays at the same frame. The first has cleared both globals, so nothing is
  // freed twice, while the second act is still called.
  for (u32 run = 0; run < 2; ++run) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = 0x80600000;
    f.call(at::un_8032074C);
    std::vector<u32> freed;
    for (const auto& c : f.calls_to(at::TUL_GObjFree)) freed.push_back(c.arg(3));
    const std::vector<u32> both = {0x80620000, 0x80630000};
    EXPECT_EQ(freed, run == 0 ? both : std::vector<u32>());
    EXPECT_EQ(f.calls_to(at::un_803205F4).size(), 1u);
    EXPECT_EQ(f.calls_to(at::mn_8022F298).at(0).arg(3), 0x80610000u);
  }
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D7030), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D7034), 0u);
  f.clear_calls();
  // This is the last single below 251. The frame is still queried, but the second act must not
  // start yet.
  frame = 250.99998f;
  f.cpu().regs.gpr[3] = 0x80600000;
  f.call(at::un_8032074C);
  EXPECT_EQ(targets_of(f), (std::vector<u32>{at::TUL_JObjAnimAll, at::mn_8022F298}));
}

}  // namespace
}  // namespace korv::game::vi_cut_scene_units

namespace korv::game::vi_cut_scene_units {
namespace {

// Version 1's build: the prop scaled to its single (a dirty prop is not
// marked again), the trophy's child joint posed from the trophy's display
// parameters with each single rounded in the guest's order, both held to
// joint 3 of the last model.
TEST_F(CutSceneUnits, Vi1201FirstVersionPosesTheTrophyAndScalesTheProp) {
  // The build's entry point and several callees are named locally, as this test alone uses them.
  constexpr u32 kOnEnter = 0x8031FD18;
  constexpr u32 Toy_803124BC = 0x803124BC, Toy_803060BC = 0x803060BC, gm_80160438 = 0x80160438;
  constexpr u32 lb_8000C1C0 = 0x8000C1C0, lb_8000C290 = 0x8000C290, SetMtxDirty = 0x800C6AFC,
                SetMtxDirtySub = 0x803732E8, lbAudioAx_80023F28 = 0x80023F28, lbAudioAx_80024E50 = 0x80024E50;
  const std::vector<std::pair<u32, u32>> callees = {
      {at::lbAudioAx_800236DC, 1}, {at::efLib_Init, 1}, {at::efAsync_LoadSync, 1}, {lbAudioAx_80023F28, 1},
      {lbAudioAx_80024E50, 2}, {at::lbArchive_LoadSymbols, 4}, {Toy_803124BC, 1}, {gm_80160438, 1},
      {at::GObj_Create, 6}, {at::lb_80013B14, 1}, {at::TUL_GObjObject_80390A70, 6}, {at::GObj_SetupGXLinkMax, 1},
      {at::TUL_CObjAddAnim, 1}, {at::TUL_CObjReqAnim, 1}, {at::TUL_CObjAnim, 1}, {at::TUL_GObj_SetupProc, 5},
      {at::TUL_JObjLoadJoint, 3}, {at::GObj_SetupGXLink, 5}, {at::gm_8016895C, 1}, {at::TUL_JObjReqAnimAll, 1},
      {at::TUL_JObjAnimAll, 1}, {at::lb_80011E24, 1}, {at::Camera_Init, 1}, {at::lb_8000FCDC, 1},
      {at::mpColl_80041C78, 1}, {at::Ground_801C0378, 1}, {at::Stage_802251E8, 1}, {at::Item_80266FA8, 1},
      {at::Item_80266FCC, 1}, {at::Stage_8022524C, 1}, {at::Stage_8022532C, 1}, {at::__assert, 11},
      {SetMtxDirtySub, 3}, {lb_8000C1C0, 2}, {lb_8000C290, 2}, {Toy_803060BC, 6}, {SetMtxDirty, 7},
      {at::TUL_FogLoadDesc, 1}, {at::lb_80011AC4, 1}};
  // The assert keeps the fixture's throwing stub. Eleven sites are planted, and reaching any one
  // of them fails the test.
  for (const auto& [callee, n] : callees)
    if (callee != at::__assert) f.stub(callee);
  plant_call_counts(f, kOnEnter, callees);

  const u32 scene = 0x80720000, trophy_scene = 0x80730000, prop_desc = 0x80740000;
  const u32 prop = 0x80750000, trophy = 0x80760000, child = 0x80770000, model_joint = 0x80780000;
  f.set_u32(0x804D6FE0, scene);
  f.set_u32(scene, 0x80720100);
  f.set_u32(0x80720100, 0x80720200);  // one model
  f.set_u32(0x80720104, 0);
  f.set_u32(0x80720200, 0x80720300);
  f.set_u32(scene + 4, 0x80720400);
  f.set_u32(0x80720404, 0x80720500);
  f.set_u32(scene + 0xC, 0x80720600);
  f.stub(at::TUL_FogLoadDesc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x807A0000; });
  f.set_u32(0x807A0018, 0x10203040);
  f.set_u32(0x804D6FE4, trophy_scene);
  f.set_u32(trophy_scene, 0x80730100);
  f.set_u32(0x80730100, 0x80730200);
  f.set_u32(0x80730200, 0x80730300);  // the trophy's joint description
  f.set_u32(0x804D6FEC, prop_desc);
  // The result depends on the description: the prop and the trophy each get their own joint and
  // every other description gets the model's, so later writes can be told apart by address.
  f.stub(at::TUL_JObjLoadJoint, [=](rt::Cpu& cpu) {
    const u32 d = cpu.regs.gpr[3];
    cpu.regs.gpr[3] = d == prop_desc ? prop : d == 0x80730300 ? trophy : model_joint;
  });
  // The lookup returns its result through the pointer in r4. The joint written here is the one
  // that both the prop and the trophy must be held to.
  f.stub(at::lb_80011E24, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], 0x80790000); });
  // Bit 0x40 of the flags at + 0x14 marks the matrix as dirty. With it already set, the prop's
  // three scale writes must make no call to SetMtxDirtySub.
  f.set_u32(prop + 0x14, 0x00000040);  // dirty already
  // The pose is written to the first child of the trophy's joint and not to the joint itself. The
  // child's flags start clear, so it is not taken as dirty already.
  f.set_u32(trophy + 0x10, child);
  f.set_u32(child + 0x14, 0);
  // Entries 0 to 2 become the negated translation and entry 5 the negated angle. Entries 3 and 4
  // are the divisor and the multiplier of the scale.
  const std::vector<f32> params = {1.5f, -2.25f, 3.0e-5f, 3.0f, 10.0f, 45.0f};
  f.stub(Toy_803060BC, [params](rt::Cpu& cpu) {
    // The stub takes the parameter's index from r4, so the recorded r4 values also show the order
    // in which the parameters were read.
    const f64 p = params[cpu.regs.gpr[4]];
    cpu.regs.fpr[1] = {p, p};
  });
  f.set_f32(0x804DE0F8, 0.3f);   // the scale single
  f.set_f32(0x804DE0FC, 2.5f);   // the numerator
  f.set_f32(0x804DE100, 7.0f);   // the start frame
  f.set_bytes(0x80760100, {14, 3});
  f.cpu().regs.gpr[3] = 0x80760100;
  f.call(kOnEnter);

  EXPECT_EQ(f.calls_to(SetMtxDirtySub).size(), 0u);
  for (u32 c = 0; c < 3; ++c) EXPECT_EQ(rt::read32(f.cpu(), prop + 0x2C + 4 * c), bits(0.3f));
  EXPECT_EQ(rt::read32(f.cpu(), child + 0x38), bits(-1.5f));
  EXPECT_EQ(rt::read32(f.cpu(), child + 0x3C), bits(2.25f));
  EXPECT_EQ(rt::read32(f.cpu(), child + 0x40), bits(-3.0e-5f));
  // The angle is negated and stored in the units it came in: 45 gives -45, with no conversion to
  // radians.
  EXPECT_EQ(rt::read32(f.cpu(), child + 0x20), bits(-45.0f));
  // The brackets fix the order of rounding: 2.5 / 3 first, then times 10, then times 0.3, about
  // 2.5 in all. Another grouping can differ in the last bit and fail the comparison.
  const f32 s = 0.3f * (10.0f * (2.5f / 3.0f));
  for (u32 c = 0; c < 3; ++c) EXPECT_EQ(rt::read32(f.cpu(), child + 0x2C + 4 * c), bits(s));
  // Seven fields of the child are written, three for translation, one for rotation and three for
  // scale, and each write marks the matrix once.
  EXPECT_EQ(f.calls_to(SetMtxDirty).size(), 7u);
  std::vector<u32> asked;
  for (const auto& c : f.calls_to(Toy_803060BC)) asked.push_back(c.arg(4));
  // The order matters as well as the set: the angle, index 5, is asked for before the two scale
  // parameters.
  EXPECT_EQ(asked, (std::vector<u32>{0, 1, 2, 5, 3, 4}));
  const auto held = f.calls_to(lb_8000C1C0);
  ASSERT_EQ(held.size(), 2u);
  // The prop is attached first and then the trophy, each with the joint that the lookup stored.
  EXPECT_EQ((std::vector<u32>{held[0].arg(3), held[0].arg(4), held[1].arg(3), held[1].arg(4)}),
            (std::vector<u32>{prop, 0x80790000, trophy, 0x80790000}));
  // The two entry bytes are copied to globals one byte apart, so they are read back singly.
  EXPECT_EQ(rt::read8(f.cpu(), 0x804D6FFC), 14u);
  EXPECT_EQ(rt::read8(f.cpu(), 0x804D6FFD), 3u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D7000), 0u);
  EXPECT_EQ(f.calls_to(at::Stage_8022532C).at(0).arg(4), 25u);
  // The start frame is read from the planted single at 0x804DE100 and is not fixed in the code, so
  // 7 must appear here.
  EXPECT_EQ(f.calls_to(at::TUL_JObjReqAnimAll).at(0).farg(1), 7.0);
  EXPECT_EQ(f.calls_to(gm_80160438).at(0).arg(3), 14u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6FF4), 0x10203040u);  // the fog's colour
}

}  // namespace
}  // namespace korv::game::vi_cut_scene_units
