// The normal-mode intro's functions on the port fixture: OnEnter's state
// fields beside bits it must keep, its calls and their arguments in order
// (the stage id's halfword, the per-index tables read with the whole index
// byte, the 64-bit sound mask), the two model procs stage by stage with the
// neighbouring bit fields kept, the camera's A jump at awkward frames
// (negative, NaN, huge) and its two scale look-ups, the render callback and
// OnLeave.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_intro_normal_behaviour {
namespace {

namespace at {
// The expected call lists, callback arguments and planted sites below are built from these guest
// addresses, so a changed value alters both what is stubbed and what is compared.
constexpr u32 lb_8000B09C = 0x8000B09C;
constexpr u32 lb_8000C0E8 = 0x8000C0E8;
constexpr u32 lb_8000FCDC = 0x8000FCDC;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011C18 = 0x80011C18;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbBgFlash_8002063C = 0x8002063C;
constexpr u32 lbBgFlash_800209F4 = 0x800209F4;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80026E84 = 0x80026E84;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 Camera_800304E0 = 0x800304E0;
constexpr u32 Player_GetPlayerCharacter = 0x80032330;
constexpr u32 Player_InitAllPlayers = 0x80036D58;
constexpr u32 mpColl_80041C78 = 0x80041C78;
constexpr u32 efLib_Init = 0x8005B4B8;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 fn_80187910 = 0x80187910;
constexpr u32 fn_80187AB4 = 0x80187AB4;
constexpr u32 fn_80187C9C = 0x80187C9C;
constexpr u32 fn_80187CF4 = 0x80187CF4;
constexpr u32 gm_Scene_IntroNormal_OnEnter = 0x80187F48;
constexpr u32 gm_Scene_IntroNormal_OnLeave = 0x80188364;
constexpr u32 gm_Scene_IntroNormal_OnFrame = 0x8018838C;
constexpr u32 gm_801883C0 = 0x801883C0;
constexpr u32 gm_8018841C = 0x8018841C;
constexpr u32 gm_GetCurrentGameMode = 0x801A4310;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 gm_GetButtonsTriggered = 0x801A36A0;
constexpr u32 Ground_801C0378 = 0x801C0378;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Stage_802251E8 = 0x802251E8;
constexpr u32 Stage_8022524C = 0x8022524C;
constexpr u32 Item_80266F70 = 0x80266F70;
constexpr u32 Item_80266FCC = 0x80266FCC;
constexpr u32 GXSetZMode = 0x80340DC0;
constexpr u32 TUL_StateInvalidate = 0x80361FC4;
constexpr u32 TUL_CObjRemoveAnim = 0x80367874;
constexpr u32 TUL_CObjAddAnim = 0x803678CC;
constexpr u32 TUL_CObjAnim = 0x80367AB8;
constexpr u32 TUL_CObjReqAnim = 0x80367B08;
constexpr u32 TUL_CObjGetInterest = 0x803686AC;
constexpr u32 TUL_CObjSetInterest = 0x80368718;
constexpr u32 TUL_CObjGetEyePosition = 0x80368784;
constexpr u32 TUL_CObjSetEyePosition = 0x803687F0;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 TUL_GObjFree = 0x80390228;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_LObjCallback = 0x80391044;
constexpr u32 TUL_GObj_JObjCallback = 0x80391070;
constexpr u32 TUL_GObj_803910D8 = 0x803910D8;
}  // namespace at

constexpr u32 kState = 0x804736C0;
// The flags byte holds the intro index in its top five bits, then done 0x04, latch 0x02 and Start
// 0x01. The stage byte holds the camera segment in its top four bits, the indexed model's stage in
// the next two and the common model's stage in the lowest two.
constexpr u32 kFlags = kState + 0x36, kStages = kState + 0x37, kPort = kState + 0x38;
constexpr u32 kArchive = 0x804D6620;
// Names and music ids are tables of words, so the index is multiplied by 4. The masks are 64-bit
// values with the high word first, so there it is multiplied by 8.
constexpr u32 kNames = 0x803D9750, kBgm = 0x803D9780, kMasks = 0x803D97B0;
constexpr u32 kJObjKind = 0x804D7849, kLightKind = 0x804D784A, kCameraKind = 0x804D784B;

constexpr u32 kGObj = 0x80600000;
constexpr u32 kJoint = 0x80600100;
constexpr u32 kRoot = 0x80610000, kSets = 0x80610100;

// Reduces the recorded calls to their targets, in the order they were made, so a whole sequence
// can be compared with one expected list.
std::vector<u32> targets_of(const testing::PortFixture& f) {
  std::vector<u32> out;
  for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
  return out;
}

struct NormalIntroSteps : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override { f.register_unit("vantor/gm/gm_1879"); }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  // Stubs the callees and then plants their calls in the given order. A repeated callee needs one
  // entry per call site. Tests that want special answers install their own stubs after this.
  void plant(u32 function, const std::vector<u32>& order) {
    for (const u32 t : order) f.stub(t);
    plant_calls(f, function, order);
  }
};

// Drives OnEnter once with awkward input: bytes and halfwords with the top bit set, an index wider
// than its field, and state filled with 0xFF. It then follows the returned object addresses from
// creation through attaching, linking and proc set-up.
TEST_F(NormalIntroSteps, OnEnterSetsItsFieldsCallsInOrderAndBuildsTheObjects) {
  // The list serves twice: it plants the call sites and is later compared with the calls really
  // made. The last ReqAnimAll and AnimAll pair belongs to the common model, which is posed a
  // second time after its first animation is applied.
  const std::vector<u32> order = {
      at::lb_8000FCDC,        at::mpColl_80041C78,          at::Ground_801C0378,      at::Stage_802251E8,
      at::Item_80266F70,      at::Item_80266FCC,            at::efLib_Init,           at::efAsync_LoadSync,
      at::efAsync_LoadSync,   at::Stage_8022524C,           at::Player_InitAllPlayers, at::lbBgFlash_800209F4,
      at::lbArchive_80016DBC, at::lbAudioAx_80026F2C,       at::Player_GetPlayerCharacter, at::lbAudioAx_80026E84,
      at::lbAudioAx_8002702C, at::lbAudioAx_80027168,       at::lbAudioAx_80027648,   at::GObj_Create,
      at::TUL_CObjLoadDesc,   at::TUL_GObjObject_80390A70,  at::GObj_SetupGXLinkMax,  at::TUL_GObj_SetupProc,
      at::TUL_CObjAddAnim,    at::TUL_CObjReqAnim,          at::GObj_Create,          at::TUL_CObjLoadDesc,
      at::TUL_GObjObject_80390A70, at::GObj_SetupGXLinkMax, at::GObj_Create,          at::lb_80011AC4,
      at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,    at::GObj_Create,          at::TUL_JObjLoadJoint,
      at::lb_80011C18,        at::TUL_GObjObject_80390A70,  at::GObj_SetupGXLink,     at::lb_8000C0E8,
      at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll,          at::TUL_GObj_SetupProc,   at::GObj_Create,
      at::TUL_JObjLoadJoint,  at::lb_80011C18,              at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,
      at::lb_8000C0E8,        at::TUL_JObjReqAnimAll,       at::TUL_JObjAnimAll,      at::TUL_JObjReqAnimAll,
      at::TUL_JObjAnimAll,    at::TUL_GObj_SetupProc,       at::lbAudioAx_80023F28};
  plant(at::gm_Scene_IntroNormal_OnEnter, order);

  // Intro index byte 0x23: its field is 3, the tables are read at 0x23.
  constexpr u8 kIndex = 0x23;
  constexpr u32 kCameraSet = 0x80620000, kCommon = 0x80620100, kIndexed = 0x80620200;
  // The table offsets use the full byte: 4 * 0x23 = 0x8C for names and music, 8 * 0x23 = 0x118 for
  // masks. Reading with the stored five-bit index 3 would miss these planted entries.
  f.set_u32(kNames + 4 * kIndex, 0x80630000);
  f.set_u32(kBgm + 4 * kIndex, 0x80000011);
  f.set_u32(kMasks + 8 * kIndex, 0x80000100);
  f.set_u32(kMasks + 8 * kIndex + 4, 0x00000003);
  // The object kinds have their top bit set and must reach the attach calls as 0x8B, 0x8A and
  // 0x89. A sign-extended read would give 0xFFFFFF8B and so on.
  f.set_u8(kCameraKind, 0x8B);
  f.set_u8(kLightKind, 0x8A);
  f.set_u8(kJObjKind, 0x89);
  f.set_u32(kRoot, kSets);
  f.set_u32(kRoot + 4, 0x80620300);
  f.set_u32(0x80620300, 0x80620400);  // overlay camera description
  f.set_u32(kRoot + 8, 0x80620500);   // lights
  f.set_u32(kCameraSet, 0x80620600);  // animated camera description
  f.set_u32(kCameraSet + 4, 0x80620700);
  f.set_u32(0x80620700, 0x80620800);  // its animation
  f.set_u32(kSets + 0x30, kCommon);
  // Indexed model records are stored backwards from +0x2C, so index 3 is at 0x2C - 12 = 0x20 and
  // index 11 would be at 0. The common record has its own place at +0x30.
  f.set_u32(kSets + 0x2C - 4 * 3, kIndexed);
  f.set_u32(kSets + 0x2C, 0x80FF0000);  // entry 11: what a reversed index would take
  // A model record starts with the joint description and follows it with a pointer to a list of
  // animations by stage. Entry 0 of both lists is set here, so both models get their first
  // animation.
  f.set_u32(kCommon, 0x80620900);
  f.set_u32(kCommon + 4, 0x80620A00);
  f.set_u32(0x80620A00, 0x80620B00);
  f.set_u32(kIndexed, 0x80620C00);
  f.set_u32(kIndexed + 4, 0x80620D00);
  f.set_u32(0x80620D00, 0x80620E00);
  // Plays the loader by writing the scene root and the camera set through the output pointers in
  // r4 and r6. OnEnter has to read both back from its state before it can build anything.
  f.stub(at::lbArchive_80016DBC, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], kRoot);
    rt::write32(cpu, cpu.regs.gpr[6], kCameraSet);
    cpu.regs.gpr[3] = 0x80640000;
  });
  // The answer has its top bit set and must be handed on as a full word, which the check of the
  // next audio call confirms.
  f.stub(at::Player_GetPlayerCharacter, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x8000000C; });
  // Returns a 64-bit mask in r3 and r4. Joined by OR with the table's mask it gives 0x80400100 in
  // the high word and 0x33 in the low word, with no bits shared between the two inputs.
  f.stub(at::lbAudioAx_80026E84, [](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = 0x00400000;
    cpu.regs.gpr[4] = 0x00000030;
  });
  u32 next = 0x80650000;
  u32 camera_field_at_load = 0;
  // Hands out objects 0x100 apart from 0x80650000, so an object's address tells when it was
  // created. The word at +0x20 is filled with ones to show which cameras get a new mask.
  f.stub(at::GObj_Create, [&next](rt::Cpu& cpu) {
    rt::write32(cpu, next + 0x20, 0xFFFFFFFF);
    cpu.regs.gpr[3] = next;
    next += 0x100;
  });
  f.stub(at::TUL_CObjLoadDesc, [&camera_field_at_load](rt::Cpu& cpu) {
    // Keeps what the state's camera field held during the first load. Since the state began as
    // 0xFFFFFFFF, a field stored too late would leave that value here.
    if (camera_field_at_load == 0) camera_field_at_load = rt::read32(cpu, kState + 8);
    cpu.regs.gpr[3] = cpu.regs.gpr[3] == 0x80620600 ? 0x80660000 : 0x80660100;
  });
  f.stub(at::lb_80011AC4, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80660200; });
  // Makes the joint address recognisable from its description: 0x80620C00 becomes 0x80630C00.
  f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] + 0x10000; });

  // Fields OnEnter does not own hold 0xFF; the state bits start all set.
  for (u32 o = 0; o < 0x40; o += 4) f.set_u32(kState + o, 0xFFFFFFFF);
  constexpr u32 kEnter = 0x80670000;
  // The entry record is a port byte, an index byte and a halfword stage id. The port and the stage
  // id have their top bits set, so sign extension would be visible in the checks.
  f.set_u8(kEnter, 0x82);
  f.set_u8(kEnter + 1, kIndex);
  f.set_u16(kEnter + 2, 0x8123);
  f.cpu().regs.gpr[3] = kEnter;
  f.call(at::gm_Scene_IntroNormal_OnEnter);

  EXPECT_EQ(targets_of(f), order);
  EXPECT_EQ(rt::read8(f.cpu(), kPort), 0x82u);
  // Index 0x23 is binary 100011. Its low five bits are 3, and 3 shifted left by three gives 0x18.
  EXPECT_EQ(rt::read8(f.cpu(), kFlags), 0x18u);   // index 3, done, latch and Start clear
  EXPECT_EQ(rt::read8(f.cpu(), kStages), 0x00u);  // segment and both stages 0
  EXPECT_EQ(rt::read16(f.cpu(), kState + 0x34), 0u);
  // These words and bytes lie around the fields just checked and must still hold their 0xFF
  // filling.
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x0C), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x30), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 0x39), 0xFFu);
  EXPECT_EQ(rt::read32(f.cpu(), kState + 0x3C), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read32(f.cpu(), kArchive), 0x80640000u);

  const testing::StubCall stage = f.calls_to(at::Stage_802251E8)[0];
  EXPECT_EQ(stage.arg(3), 0x8123u);
  EXPECT_EQ(stage.arg(4), 0u);
  EXPECT_EQ(f.calls_to(at::Ground_801C0378)[0].arg(3), 64u);
  EXPECT_EQ(f.calls_to(at::efAsync_LoadSync)[0].arg(3), 0u);
  EXPECT_EQ(f.calls_to(at::efAsync_LoadSync)[1].arg(3), 31u);
  const testing::StubCall load = f.calls_to(at::lbArchive_80016DBC)[0];
  // r4 and r6 carry the addresses of the first two state words, which receive the loaded pointers.
  // r7 is the name entry for index 0x23, and r8 is the closing zero.
  const u32 load_args[] = {0x804D4138, kState, 0x803D9810, kState + 4, 0x80630000, 0};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(load.arg(3 + i), load_args[i]) << "r" << 3 + i;
  EXPECT_FALSE(load.float_args());
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80026F2C)[0].arg(3), 0x80000011u);
  EXPECT_EQ(f.calls_to(at::Player_GetPlayerCharacter)[0].arg(3), 0u);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80026E84)[0].arg(3), 0x8000000Cu);
  // The 64-bit mask travels in r5 and r6. The PowerPC convention starts such a value at an
  // odd-numbered register, so r4 is skipped after the music id in r3.
  const testing::StubCall groups = f.calls_to(at::lbAudioAx_8002702C)[0];
  EXPECT_EQ(groups.arg(3), 0x80000011u);
  EXPECT_EQ(groups.arg(5), 0x80400100u);
  EXPECT_EQ(groups.arg(6), 0x00000033u);

  EXPECT_EQ(camera_field_at_load, 0x80650000u);  // stored before the camera is loaded
  EXPECT_EQ(rt::read32(f.cpu(), kState + 8), 0x80650000u);
  const std::vector<testing::StubCall> creates = f.calls_to(at::GObj_Create);
  ASSERT_EQ(creates.size(), 5u);
  // Two cameras, one light object and two models, in that order. The later tables of attach and
  // link calls use the same order, starting at object 0x80650000.
  const u32 expected_creates[5][3] = {{19, 20, 0}, {19, 20, 0}, {11, 3, 0}, {14, 15, 0}, {14, 15, 0}};
  for (u32 i = 0; i < 5; ++i)
    for (u32 a = 0; a < 3; ++a) EXPECT_EQ(creates[i].arg(3 + a), expected_creates[i][a]) << i;
  const std::vector<testing::StubCall> loads = f.calls_to(at::TUL_CObjLoadDesc);
  EXPECT_EQ(loads[0].arg(3), 0x80620600u);
  EXPECT_EQ(loads[1].arg(3), 0x80620400u);
  const std::vector<testing::StubCall> attach = f.calls_to(at::TUL_GObjObject_80390A70);
  ASSERT_EQ(attach.size(), 5u);
  const u32 expected_attach[5][3] = {{0x80650000, 0x8B, 0x80660000},
                                     {0x80650100, 0x8B, 0x80660100},
                                     {0x80650200, 0x8A, 0x80660200},
                                     {0x80650300, 0x89, 0x80630C00},
                                     {0x80650400, 0x89, 0x80630900}};
  for (u32 i = 0; i < 5; ++i)
    for (u32 a = 0; a < 3; ++a) EXPECT_EQ(attach[i].arg(3 + a), expected_attach[i][a]) << i << " r" << 3 + a;
  const std::vector<testing::StubCall> cameras = f.calls_to(at::GObj_SetupGXLinkMax);
  EXPECT_EQ(cameras[0].arg(4), at::Camera_800304E0);
  EXPECT_EQ(cameras[0].arg(5), 8u);
  EXPECT_EQ(cameras[1].arg(3), 0x80650100u);
  EXPECT_EQ(cameras[1].arg(4), at::TUL_GObj_803910D8);
  EXPECT_EQ(cameras[1].arg(5), 8u);
  // The second camera's mask is bits 10 and 11, the links given to the lights and the models
  // below. Reading all 64 bits also shows that the high word, filled with ones by the stub, was
  // cleared.
  EXPECT_EQ(rt::read64(f.cpu(), 0x80650100 + 0x20), 0xC00u);
  // The first camera's mask word keeps the stub's filling, so OnEnter sets no mask there itself.
  EXPECT_EQ(rt::read32(f.cpu(), 0x80650000 + 0x20), 0xFFFFFFFFu);
  const std::vector<testing::StubCall> links = f.calls_to(at::GObj_SetupGXLink);
  ASSERT_EQ(links.size(), 3u);
  const u32 expected_links[3][4] = {{0x80650200, at::TUL_GObj_LObjCallback, 10, 0},
                                    {0x80650300, at::fn_80187C9C, 11, 11},
                                    {0x80650400, at::fn_80187C9C, 11, 11}};
  for (u32 i = 0; i < 3; ++i)
    for (u32 a = 0; a < 4; ++a) EXPECT_EQ(links[i].arg(3 + a), expected_links[i][a]) << i << " r" << 3 + a;
  EXPECT_EQ(f.calls_to(at::lb_80011AC4)[0].arg(3), 0x80620500u);
  const std::vector<testing::StubCall> procs = f.calls_to(at::TUL_GObj_SetupProc);
  // The animated camera and both models each get a proc. The second camera and the light object
  // get none.
  const u32 expected_procs[3][3] = {
      {0x80650000, at::fn_80187910, 0}, {0x80650300, at::fn_80187AB4, 0}, {0x80650400, at::fn_80187CF4, 0}};
  for (u32 i = 0; i < 3; ++i)
    for (u32 a = 0; a < 3; ++a) EXPECT_EQ(procs[i].arg(3 + a), expected_procs[i][a]) << i;
  EXPECT_EQ(f.calls_to(at::TUL_CObjAddAnim)[0].arg(3), 0x80660000u);
  EXPECT_EQ(f.calls_to(at::TUL_CObjAddAnim)[0].arg(4), 0x80620800u);
  EXPECT_EQ(f.calls_to(at::TUL_CObjReqAnim)[0].arg(3), 0x80660000u);
  EXPECT_EQ(f.calls_to(at::TUL_CObjReqAnim)[0].farg(1), 0.0);
  const std::vector<testing::StubCall> display = f.calls_to(at::lb_80011C18);
  EXPECT_EQ(display[0].arg(3), 0x80630C00u);
  EXPECT_EQ(display[0].arg(4), 0x08000000u);
  EXPECT_EQ(display[1].arg(3), 0x80630900u);
  EXPECT_EQ(display[1].arg(4), 0x08000000u);
  const std::vector<testing::StubCall> anims = f.calls_to(at::lb_8000C0E8);
  // Stage 0 is requested for both models, each with its own record. A mix-up of joint and record
  // would show up here even though the call order stays the same.
  const u32 expected_anims[2][3] = {{0x80630C00, 0, kIndexed}, {0x80630900, 0, kCommon}};
  for (u32 i = 0; i < 2; ++i)
    for (u32 a = 0; a < 3; ++a) EXPECT_EQ(anims[i].arg(3 + a), expected_anims[i][a]) << i;
  for (const testing::StubCall& r : f.calls_to(at::TUL_JObjReqAnimAll)) EXPECT_EQ(r.farg(1), 0.0);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80023F28)[0].arg(3), 46u);
  // The order of targets can't tell which of several identical call sites made a call, so callees
  // that are called repeatedly are also checked by return offset.
  for (const u32 target : {at::efAsync_LoadSync, at::GObj_Create, at::TUL_CObjLoadDesc, at::TUL_GObjObject_80390A70,
                           at::GObj_SetupGXLinkMax, at::GObj_SetupGXLink, at::TUL_GObj_SetupProc, at::TUL_JObjLoadJoint,
                           at::lb_80011C18, at::lb_8000C0E8, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll}) {
    std::vector<u32> sites;
    for (u32 i = 0; i < order.size(); ++i)
      if (order[i] == target) sites.push_back(4 * i + 4);
    EXPECT_EQ(testing::return_offsets(f, at::gm_Scene_IntroNormal_OnEnter, target), sites) << std::hex << target;
  }
}

// Covers the two ways a first animation can be absent: a list whose entry for stage 0 is null, and
// no list at all. Neither model may reach lb_8000C0E8, and the indexed model gets no animation
// calls.
TEST_F(NormalIntroSteps, OnEnterSkipsTheFirstAnimationsOfModelsWithoutOne) {
  // Every callee planted often enough; only the models' animation calls are read.
  plant_call_counts(f, at::gm_Scene_IntroNormal_OnEnter,
                    {{at::lb_8000FCDC, 1}, {at::mpColl_80041C78, 1}, {at::Ground_801C0378, 1},
                     {at::Stage_802251E8, 1}, {at::Item_80266F70, 1}, {at::Item_80266FCC, 1},
                     {at::efLib_Init, 1}, {at::efAsync_LoadSync, 2}, {at::Stage_8022524C, 1},
                     {at::Player_InitAllPlayers, 1}, {at::lbBgFlash_800209F4, 1}, {at::lbArchive_80016DBC, 1},
                     {at::lbAudioAx_80026F2C, 1}, {at::Player_GetPlayerCharacter, 1}, {at::lbAudioAx_80026E84, 1},
                     {at::lbAudioAx_8002702C, 1}, {at::lbAudioAx_80027168, 1}, {at::lbAudioAx_80027648, 1},
                     {at::GObj_Create, 5}, {at::TUL_CObjLoadDesc, 2}, {at::TUL_GObjObject_80390A70, 5},
                     {at::GObj_SetupGXLinkMax, 2}, {at::TUL_GObj_SetupProc, 3}, {at::TUL_CObjAddAnim, 1},
                     {at::TUL_CObjReqAnim, 1}, {at::lb_80011AC4, 1}, {at::GObj_SetupGXLink, 3},
                     {at::TUL_JObjLoadJoint, 2}, {at::lb_80011C18, 2}, {at::lb_8000C0E8, 2},
                     {at::TUL_JObjReqAnimAll, 3}, {at::TUL_JObjAnimAll, 3}, {at::lbAudioAx_80023F28, 1}});
  for (const u32 t : {at::lb_8000FCDC, at::mpColl_80041C78, at::Ground_801C0378, at::Stage_802251E8,
                      at::Item_80266F70, at::Item_80266FCC, at::efLib_Init, at::efAsync_LoadSync, at::Stage_8022524C,
                      at::Player_InitAllPlayers, at::lbBgFlash_800209F4, at::lbAudioAx_80026F2C,
                      at::Player_GetPlayerCharacter, at::lbAudioAx_80026E84, at::lbAudioAx_8002702C,
                      at::lbAudioAx_80027168, at::lbAudioAx_80027648, at::TUL_CObjLoadDesc,
                      at::TUL_GObjObject_80390A70, at::GObj_SetupGXLinkMax, at::TUL_GObj_SetupProc,
                      at::TUL_CObjAddAnim, at::TUL_CObjReqAnim, at::lb_80011AC4, at::GObj_SetupGXLink,
                      at::lb_80011C18, at::lb_8000C0E8, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll,
                      at::lbAudioAx_80023F28})
    f.stub(t);
  constexpr u32 kCameraSet = 0x80620000, kCommon = 0x80620100, kIndexed = 0x80620200;
  f.stub(at::lbArchive_80016DBC, [](rt::Cpu& cpu) {
    rt::write32(cpu, cpu.regs.gpr[4], kRoot);
    rt::write32(cpu, cpu.regs.gpr[6], kCameraSet);
  });
  // One shared address is enough here because the checks look at joints, and those still differ by
  // their descriptions.
  f.stub(at::GObj_Create, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80650000; });
  f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] + 0x10000; });
  f.set_u32(kRoot, kSets);
  f.set_u32(kRoot + 4, 0x80620300);
  f.set_u32(kCameraSet + 4, 0x80620700);
  f.set_u32(kSets + 0x30, kCommon);
  // Index 0 is stored at the far end of the backwards table, at +0x2C.
  f.set_u32(kSets + 0x2C, kIndexed);  // index 0
  f.set_u32(kCommon, 0x80620900);
  f.set_u32(kCommon + 4, 0x80620A00);
  f.set_u32(0x80620A00, 0);  // the common model's stage 0 has no animation
  f.set_u32(kIndexed, 0x80620C00);
  f.set_u32(kIndexed + 4, 0);  // the indexed model has no animation list
  constexpr u32 kEnter = 0x80670000;
  // On the big-endian guest this word reads as port 0, index 0 and stage id 5.
  f.set_u32(kEnter, 0x00000005);
  f.cpu().regs.gpr[3] = kEnter;
  f.call(at::gm_Scene_IntroNormal_OnEnter);
  EXPECT_TRUE(f.calls_to(at::lb_8000C0E8).empty());
  // The common model is still posed at frame 0 once.
  const std::vector<testing::StubCall> req = f.calls_to(at::TUL_JObjReqAnimAll);
  ASSERT_EQ(req.size(), 1u);
  EXPECT_EQ(req[0].arg(3), 0x80630900u);
  EXPECT_EQ(req[0].farg(1), 0.0);
  const std::vector<testing::StubCall> anim = f.calls_to(at::TUL_JObjAnimAll);
  ASSERT_EQ(anim.size(), 1u);
  EXPECT_EQ(anim[0].arg(3), 0x80630900u);
}

// The two model procs, with every callee a stub and the stage answers chosen
// per case.
struct NormalIntroModelProcs : NormalIntroSteps {
  u32 buttons_high = 0, buttons = 0;
  u32 ended = 1;  // lb_8000B09C's answer: 0 = the animation has ended
  static constexpr u32 kIndexed = 0x80620200, kCommon = 0x80620100;
  void SetUp() override {
    NormalIntroSteps::SetUp();
    f.stub(at::gm_GetButtonsTriggered, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = buttons_high;
      cpu.regs.gpr[4] = buttons;
    });
    f.stub(at::lb_8000B09C, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = ended; });
    for (const u32 a : {at::lb_8000C0E8, at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_GObjFree,
                        at::lbAudioAx_80024030, at::lbBgFlash_8002063C})
      f.stub(a);
    // The counts fix the planted layout. Four end tests fill offsets 0 to 12, so the first
    // lb_8000C0E8 is at 16 and the first ReqAnimAll at 32, the numbers passed to expect_sites.
    // Changing a count or the order here means changing those too.
    plant_call_counts(f, at::fn_80187AB4,
                      {{at::lb_8000B09C, 4},
                       {at::lb_8000C0E8, 4},
                       {at::TUL_JObjReqAnimAll, 4},
                       {at::TUL_JObjAnimAll, 6},
                       {at::lbBgFlash_8002063C, 2},
                       {at::TUL_GObjFree, 2}});
    // With five sites for the end test and five for each step callee, the first step calls stand
    // at 20 and 40.
    plant_call_counts(f, at::fn_80187CF4,
                      {{at::lb_8000B09C, 5},
                       {at::lb_8000C0E8, 5},
                       {at::TUL_JObjReqAnimAll, 5},
                       {at::TUL_JObjAnimAll, 6},
                       {at::gm_GetButtonsTriggered, 2},
                       {at::lbAudioAx_80024030, 2},
                       {at::TUL_GObjFree, 2}});
    f.set_u32(kState, kRoot);
    f.set_u32(kRoot, kSets);
    f.set_u32(kSets + 0x30, kCommon);
    // The common model has four stages and the indexed one three. Their list entries need only be
    // non-zero, because the callee that takes the animation is a stub.
    f.set_u32(kCommon + 4, 0x80620300);
    for (u32 s = 0; s < 4; ++s) f.set_u32(0x80620300 + 4 * s, 0x80620400 + s);
    // Index 11 takes entry 0 of the list.
    f.set_u32(kSets, kIndexed);
    // A decoy in the place of index 0: a look-up that ignores the index or counts the wrong way
    // takes this record and fails the model check in anim_stages.
    f.set_u32(kSets + 0x2C, 0x80FF0000);
    f.set_u32(kIndexed + 4, 0x80620500);
    for (u32 s = 0; s < 3; ++s) f.set_u32(0x80620500 + 4 * s, 0x80620600 + s);
    f.set_u32(kGObj + 0x28, kJoint);
    // The port has its top bit set, so the button query must receive 0x83 and not a sign-extended
    // word.
    f.set_u8(kPort, 0x83);
  }
  // Clears the recorded calls first, so the checks after it see one frame of the proc and nothing
  // from the case before.
  void run(u32 proc) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(proc);
  }
  // The return offsets of the planted calls numbered `ks` of a callee whose
  // first bl stands at `first` (one word each, from the plants above).
  static std::vector<u32> sites_from(u32 first, const std::vector<u32>& ks) {
    std::vector<u32> out;
    for (const u32 k : ks) out.push_back(first + 4 * k + 4);
    return out;
  }
  // Where the animation-end tests and the animation steps of `proc` return,
  // the first bl of each step callee at `step_first` and `request_first`.
  void expect_sites(u32 proc, u32 step_first, u32 request_first, const std::vector<u32>& ends,
                    const std::vector<u32>& steps, const char* what) {
    EXPECT_EQ(testing::return_offsets(f, proc, at::lb_8000B09C), sites_from(0, ends)) << what;
    EXPECT_EQ(testing::return_offsets(f, proc, at::lb_8000C0E8), sites_from(step_first, steps)) << what;
    EXPECT_EQ(testing::return_offsets(f, proc, at::TUL_JObjReqAnimAll), sites_from(request_first, steps)) << what;
  }
  // Collects the stage numbers that were applied and checks on the way that each call used the
  // fixture's joint and the expected model record.
  std::vector<u32> anim_stages(u32 model) {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls_to(at::lb_8000C0E8)) {
      EXPECT_EQ(c.arg(3), kJoint);
      EXPECT_EQ(c.arg(5), model);
      out.push_back(c.arg(4));
    }
    return out;
  }
};

// Walks the indexed model's proc through its stages: 0 plays once, 1 loops until Start or the
// latch is seen, 2 plays the finish and then frees the object, and 3 is idle. Each case begins
// from its own bytes, so the order of cases doesn't matter.
TEST_F(NormalIntroModelProcs, IndexedModelStepsThroughItsStages) {
  // Index 11 (0x58), camera segment 10 and common stage 1 must be kept.
  const struct {
    const char* what;
    u8 flags, stage;  // flags: 0x04 done, 0x02 latch, 0x01 Start pressed
    u32 ended;
    // Leaving the loop sets latch and done together: 0x01 becomes 0x07 and 0x02 becomes 0x06. The
    // end of the finish also sets done, so 0x02 gives 0x06 there as well.
    u8 flags_after, stage_after;
    // Stages whose animation was applied. When Start arrives while the loop is still running, the
    // stage becomes 2 with nothing applied; when the loop ends on that same frame, stage 2's
    // animation is applied. The latch is therefore handled before the restart picks its stage.
    std::vector<u32> anims;
    bool flash, freed;
    // The halfword at kState + 0x34 changes to 2400 when the first animation ends and keeps 0x1234
    // in the other cases.
    u16 counter;
    std::vector<u32> ends, steps;  // the sites: the end test of stage 0, 1 or 2; the step of stage 0 or 1
  } cases[] = {
      {"first animation runs", 0x00, 0, 1, 0x00, 0, {}, false, false, 0x1234, {0}, {}},
      {"first animation ends", 0x00, 0, 0, 0x00, 1, {1}, false, false, 2400, {0}, {0}},
      {"loop runs", 0x00, 1, 1, 0x00, 1, {}, false, false, 0x1234, {1}, {}},
      {"loop restarts", 0x00, 1, 0, 0x00, 1, {1}, false, false, 0x1234, {1}, {1}},
      {"Start latches", 0x01, 1, 1, 0x07, 2, {}, true, false, 0x1234, {1}, {}},
      {"Start latches as the loop ends", 0x01, 1, 0, 0x07, 2, {2}, true, false, 0x1234, {1}, {1}},
      {"latch kept without Start", 0x02, 1, 0, 0x06, 2, {2}, true, false, 0x1234, {1}, {1}},
      {"finish runs", 0x06, 2, 1, 0x06, 2, {}, false, false, 0x1234, {2}, {}},
      {"finish ends", 0x02, 2, 0, 0x06, 2, {}, false, true, 0x1234, {2}, {}},
      {"stage 3 does nothing", 0x01, 3, 0, 0x01, 3, {}, false, false, 0x1234, {}, {}},
  };
  for (const auto& c : cases) {
    ended = c.ended;
    // Index 11 shifted left by three is 0x58. It must survive because the flag bits share its
    // byte.
    f.set_u8(kFlags, u8(0x58 | c.flags));
    // The stage goes into bits 2 and 3, between segment 10 above and common stage 1 below. A case
    // with stage 2 starts as 0xA0 + 0x08 + 0x01 = 0xA9.
    f.set_u8(kStages, u8(0xA0 | (c.stage << 2) | 0x01));
    f.set_u16(kState + 0x34, 0x1234);
    run(at::fn_80187AB4);
    EXPECT_EQ(rt::read8(f.cpu(), kFlags), 0x58 | c.flags_after) << c.what;
    EXPECT_EQ(rt::read8(f.cpu(), kStages), 0xA0 | (c.stage_after << 2) | 0x01) << c.what;
    EXPECT_EQ(anim_stages(kIndexed), c.anims) << c.what;
    expect_sites(at::fn_80187AB4, 16, 32, c.ends, c.steps, c.what);
    EXPECT_EQ(f.calls_to(at::TUL_JObjReqAnimAll).size(), c.anims.size()) << c.what;
    EXPECT_EQ(f.calls_to(at::lbBgFlash_8002063C).size(), c.flash ? 1u : 0u) << c.what;
    if (c.flash) {
      EXPECT_EQ(f.calls_to(at::lbBgFlash_8002063C)[0].arg(3), 1u) << c.what;
    }
    ASSERT_EQ(f.calls_to(at::TUL_GObjFree).size(), c.freed ? 1u : 0u) << c.what;
    if (c.freed) {
      EXPECT_EQ(f.calls_to(at::TUL_GObjFree)[0].arg(3), kGObj) << c.what;
    }
    EXPECT_EQ(rt::read16(f.cpu(), kState + 0x34), c.counter) << c.what;
    ASSERT_FALSE(f.calls().empty()) << c.what;
    // The proc finishes with the joint's animation call whichever stage it was in, including stage
    // 3, where it is the one call made.
    EXPECT_EQ(f.calls().back().target, at::TUL_JObjAnimAll) << c.what;
    EXPECT_EQ(f.calls().back().arg(3), kJoint) << c.what;
  }
}

// The stage moves on when the first animation ends even if there is nothing to play for stage 1.
// The list pointer and the list entry are separate null checks, so both are tried.
TEST_F(NormalIntroModelProcs, IndexedModelWithoutAnimationsStillAdvances) {
  for (const u32 list : {0u, 0x80620700u}) {  // no list, or a list of zero entries
    f.set_u32(kIndexed + 4, list);
    // Entry 1 is the one looked up here, because the stage has already moved from 0 to 1. The
    // write has no bearing on the first pass, which has no list.
    f.set_u32(0x80620700 + 4, 0);
    ended = 0;
    f.set_u8(kFlags, 0x58);
    f.set_u8(kStages, 0x00);
    run(at::fn_80187AB4);
    EXPECT_EQ((rt::read8(f.cpu(), kStages) >> 2) & 3, 1) << list;
    EXPECT_TRUE(f.calls_to(at::lb_8000C0E8).empty()) << list;
    EXPECT_TRUE(f.calls_to(at::TUL_JObjReqAnimAll).empty()) << list;
    EXPECT_EQ(f.calls_to(at::TUL_JObjAnimAll).size(), 1u) << list;
  }
}

// Walks the common model's proc: stages 0 and 1 play once, 2 loops until Start, and 3 plays out
// and frees the object. This proc sets the Start bit that the indexed model's proc reads from the
// shared flags byte.
TEST_F(NormalIntroModelProcs, CommonModelStepsThroughItsStagesAndWaitsForStart) {
  // The flags byte keeps index 11 and the indexed model's bits; the stage byte
  // keeps segment 5 and indexed stage 2.
  const struct {
    const char* what;
    u8 stage;
    // Start is 0x1000 in the low button word. A full high word together with 0xFFFFEFFF below it
    // must not count, whereas 0xFFFFFFFF in the low word must.
    u32 ended, high, low;
    u8 stage_after;
    std::vector<u32> anims;
    // Buttons are read in stage 2 alone. Cases in the other stages hold Start down and expect
    // neither a query nor the Start bit.
    bool start_seen, freed, buttons_read;
    // On Start the end test is skipped, so ends is empty even if the loop finishes on that frame.
    // Entering stage 2 and restarting it both apply animation 2 but from different sites, 1 and 3,
    // which the stage number alone couldn't show.
    std::vector<u32> ends, applies;  // the sites: the end test of stage 0-3; applying 1, 2, 3 or 2 again
  } cases[] = {
      {"first runs", 0, 1, 0, 0x1000, 0, {}, false, false, false, {0}, {}},
      {"first ends", 0, 0, 0, 0x1000, 1, {1}, false, false, false, {0}, {0}},
      {"second runs", 1, 1, 0, 0x1000, 1, {}, false, false, false, {1}, {}},
      {"second ends", 1, 0, 0, 0x1000, 2, {2}, false, false, false, {1}, {1}},
      {"loop runs", 2, 1, 0, 0x0000, 2, {}, false, false, true, {2}, {}},
      {"loop restarts", 2, 0, 0, 0x0000, 2, {2}, false, false, true, {2}, {3}},
      {"Start", 2, 1, 0, 0x1000, 3, {3}, true, false, true, {}, {2}},
      {"Start with other buttons", 2, 0, 0, 0xFFFFFFFF, 3, {3}, true, false, true, {}, {2}},
      {"other buttons only", 2, 0, 0xFFFFFFFF, 0xFFFFEFFF, 2, {2}, false, false, true, {2}, {3}},
      {"last runs", 3, 1, 0, 0x1000, 3, {}, false, false, false, {3}, {}},
      {"last ends", 3, 0, 0, 0x1000, 3, {}, false, true, false, {3}, {}},
  };
  for (const auto& c : cases) {
    ended = c.ended;
    buttons_high = c.high;
    buttons = c.low;
    f.set_u8(kFlags, 0x58 | 0x06);
    // Segment 5 and indexed stage 2 give 0x58 before the common stage is added. They belong to the
    // other procs, so they must come back unchanged.
    f.set_u8(kStages, u8(0x50 | 0x08 | c.stage));
    run(at::fn_80187CF4);
    EXPECT_EQ(rt::read8(f.cpu(), kFlags), 0x58 | 0x06 | (c.start_seen ? 0x01 : 0x00)) << c.what;
    EXPECT_EQ(rt::read8(f.cpu(), kStages), 0x50 | 0x08 | c.stage_after) << c.what;
    EXPECT_EQ(anim_stages(kCommon), c.anims) << c.what;
    expect_sites(at::fn_80187CF4, 20, 40, c.ends, c.applies, c.what);
    for (const testing::StubCall& r : f.calls_to(at::TUL_JObjReqAnimAll)) EXPECT_EQ(r.farg(1), 0.0) << c.what;
    const std::vector<testing::StubCall> reads = f.calls_to(at::gm_GetButtonsTriggered);
    ASSERT_EQ(reads.size(), c.buttons_read ? 1u : 0u) << c.what;
    if (c.buttons_read) {
      EXPECT_EQ(reads[0].arg(3), 0x83u) << c.what;
    }
    const std::vector<testing::StubCall> sounds = f.calls_to(at::lbAudioAx_80024030);
    ASSERT_EQ(sounds.size(), c.start_seen ? 1u : 0u) << c.what;
    if (c.start_seen) {
      EXPECT_EQ(sounds[0].arg(3), 1u) << c.what;
    }
    EXPECT_EQ(f.calls_to(at::TUL_GObjFree).size(), c.freed ? 1u : 0u) << c.what;
    ASSERT_FALSE(f.calls().empty()) << c.what;
    EXPECT_EQ(f.calls().back().target, at::TUL_JObjAnimAll) << c.what;
    EXPECT_EQ(f.calls().back().arg(3), kJoint) << c.what;
  }
}

// Prepares the camera proc with an eye and an interest point whose values are awkward for
// single-precision arithmetic. The member scales is a queue of answers for the two look-ups, and
// interest and eye keep the raw words handed to the setters.
struct NormalIntroCameraProc : NormalIntroSteps {
  static constexpr u32 kCObj = 0x80600200, kEye = 0x80600300, kEyeAnim = 0x80600400;
  u32 buttons = 0x100;
  std::vector<f64> scales;
  u32 interest[3] = {}, eye[3] = {};
  // The four calls after the button query belong to the jump on A. Without A the proc goes from
  // the query straight to reading the interest point.
  const std::vector<u32> order = {at::gm_GetButtonsTriggered, at::TUL_CObjRemoveAnim,    at::TUL_CObjAddAnim,
                                  at::TUL_CObjReqAnim,        at::TUL_CObjAnim,          at::TUL_CObjGetInterest,
                                  at::Ground_801C0498,        at::TUL_CObjSetInterest,   at::TUL_CObjGetEyePosition,
                                  at::Ground_801C0498,        at::TUL_CObjSetEyePosition};
  void SetUp() override {
    NormalIntroSteps::SetUp();
    plant(at::fn_80187910, order);
    f.stub(at::gm_GetButtonsTriggered, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = 0x100;  // the high word's bit is not A
      cpu.regs.gpr[4] = buttons;
    });
    // Gives out the queued scales one by one, then 1.0 when the queue is empty. Different answers
    // for the two calls show that the interest and the eye don't share one look-up.
    f.stub(at::Ground_801C0498, [this](rt::Cpu& cpu) {
      const f64 s = scales.empty() ? 1.0 : scales.front();
      if (!scales.empty()) scales.erase(scales.begin());
      cpu.regs.fpr[1] = {s, s};
    });
    f.stub(at::TUL_CObjGetInterest, [](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], std::bit_cast<u32>(1.1f));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, std::bit_cast<u32>(-2.3f));
      rt::write32(cpu, cpu.regs.gpr[4] + 8, std::bit_cast<u32>(16777215.0f));
    });
    f.stub(at::TUL_CObjGetEyePosition, [](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[4], std::bit_cast<u32>(-7.7f));
      rt::write32(cpu, cpu.regs.gpr[4] + 4, std::bit_cast<u32>(0.0f));
      rt::write32(cpu, cpu.regs.gpr[4] + 8, std::bit_cast<u32>(3.0e38f));
    });
    // Copies the words during the call, because the proc uses the same stack vector for the eye
    // afterwards and would overwrite them.
    f.stub(at::TUL_CObjSetInterest, [this](rt::Cpu& cpu) {
      for (u32 i = 0; i < 3; ++i) interest[i] = rt::read32(cpu, cpu.regs.gpr[4] + 4 * i);
    });
    f.stub(at::TUL_CObjSetEyePosition, [this](rt::Cpu& cpu) {
      for (u32 i = 0; i < 3; ++i) eye[i] = rt::read32(cpu, cpu.regs.gpr[4] + 4 * i);
    });
    f.set_u32(kGObj + 0x28, kCObj);
    // The current frame is found through the camera's eye object, its animation at +0x18 and the
    // single at +4 of that.
    f.set_u32(kCObj + 0x24, kEye);
    f.set_u32(kEye + 0x18, kEyeAnim);
    // The animation to attach again is reached from the camera set in the state: its word at +4
    // points to a list, whose first entry is 0x80600700.
    f.set_u32(kState + 4, 0x80600500);
    f.set_u32(0x80600500 + 4, 0x80600600);
    f.set_u32(0x80600600, 0x80600700);
    f.set_u8(kPort, 2);
  }
};

// The expected segments follow from truncating the frame to an integer, dividing by 300, keeping
// four bits and moving on by one. Huge input becomes 0x7FFFFFFF; divided by 300 that is 7158278,
// whose low four bits are 6, so the jump goes to 7. NaN and huge negative input give -7158278,
// whose low bits are 10, and wrap to 0.
TEST_F(NormalIntroCameraProc, AJumpsFromTheFramesSegmentEvenAtAwkwardFrames) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const struct {
    const char* what;
    f32 frame;
    u8 segment;
  } cases[] = {
      {"start", 0.0f, 1},
      {"just before the first end", 299.99f, 1},
      {"segment 6", 2099.0f, 7},
      {"segment 8 wraps", 2400.0f, 0},
      {"segment 15 wraps through 16", 4500.0f, 0},
      {"slightly negative truncates to 0", -299.9f, 1},
      {"-1 is segment 15", -300.0f, 0},
      {"NaN saturates low", nan, 0},
      {"huge saturates high", 1.0e10f, 7},
      {"huge negative saturates low", -1.0e10f, 0},
  };
  for (const auto& c : cases) {
    f.clear_calls();
    // The stored segment starts at 0 in every case, so the result can only come from the
    // animation's frame. The low four bits are the models' stages and must stay set.
    f.set_u8(kStages, 0x0F);
    f.set_f32(kEyeAnim + 4, c.frame);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::fn_80187910);
    EXPECT_EQ(rt::read8(f.cpu(), kStages), u8((c.segment << 4) | 0x0F)) << c.what;
    EXPECT_EQ(f.calls_to(at::gm_GetButtonsTriggered)[0].arg(3), 2u) << c.what;
    const std::vector<testing::StubCall> remove = f.calls_to(at::TUL_CObjRemoveAnim);
    ASSERT_EQ(remove.size(), 1u) << c.what;
    EXPECT_EQ(remove[0].arg(3), kCObj) << c.what;
    EXPECT_EQ(f.calls_to(at::TUL_CObjAddAnim)[0].arg(3), kCObj) << c.what;
    EXPECT_EQ(f.calls_to(at::TUL_CObjAddAnim)[0].arg(4), 0x80600700u) << c.what;
    const testing::StubCall req = f.calls_to(at::TUL_CObjReqAnim)[0];
    EXPECT_EQ(req.arg(3), kCObj) << c.what;
    // The animation restarts at the first frame of the new segment: segment 7 starts at 2100 and
    // segment 0 at 0.
    EXPECT_EQ(req.farg(1), 300.0 * c.segment) << c.what;
    EXPECT_EQ(f.calls_to(at::TUL_CObjAnim)[0].arg(3), kCObj) << c.what;
  }
}

// Without A the segment and the animation stay as they are, and the proc just scales both points.
// 0xFEFF has every low-halfword button except A, 0x100, and still must not jump.
TEST_F(NormalIntroCameraProc, InterestAndEyeAreScaledByTheirOwnLookUp) {
  const struct {
    const char* what;
    u32 buttons;
    f64 first, second;
  } cases[] = {{"no A", 0x0000, 1.5, -0.25}, {"A in the high word only", 0x0000, f64(1.0e-20f), f64(1.0e30f)},
               {"other low bits", 0xFEFF, f64(0.1f), 7.0}};
  for (const auto& c : cases) {
    f.clear_calls();
    buttons = c.buttons;
    scales = {c.first, c.second};
    f.set_u8(kStages, 0xA5);
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::fn_80187910);
    EXPECT_TRUE(f.calls_to(at::TUL_CObjRemoveAnim).empty()) << c.what;
    EXPECT_EQ(rt::read8(f.cpu(), kStages), 0xA5u) << c.what;
    // The look-up's answer is rounded to single before multiplying, and the products are singles
    // too, so the expected words match only if the port rounds at the same places.
    const f32 s1 = f32(c.first), s2 = f32(c.second);
    const f32 want_interest[3] = {1.1f * s1, -2.3f * s1, 16777215.0f * s1};
    const f32 want_eye[3] = {-7.7f * s2, 0.0f * s2, 3.0e38f * s2};
    for (u32 i = 0; i < 3; ++i) {
      // Compares bits because the values include results that ordinary equality treats loosely: 0
      // times -0.25 is negative zero, and 3.0e38 times 7 overflows to infinity.
      EXPECT_EQ(interest[i], std::bit_cast<u32>(want_interest[i])) << c.what << " interest " << i;
      EXPECT_EQ(eye[i], std::bit_cast<u32>(want_eye[i])) << c.what << " eye " << i;
    }
    const testing::StubCall get = f.calls_to(at::TUL_CObjGetInterest)[0];
    const testing::StubCall set = f.calls_to(at::TUL_CObjSetEyePosition)[0];
    EXPECT_EQ(get.arg(3), kCObj);
    EXPECT_EQ(get.arg(4), set.arg(4));  // the one vector in the frame
    EXPECT_EQ(get.arg(4), get.sp + 8);
  }
}

TEST_F(NormalIntroSteps, RenderCallbackDrawsWithoutDepthAndInvalidates) {
  const std::vector<u32> order = {at::GXSetZMode, at::TUL_GObj_JObjCallback, at::TUL_StateInvalidate};
  plant(at::fn_80187C9C, order);
  // Overwrites r3 and r4 as a real callee may. The object and the pass value must therefore have
  // been saved before this call to reach the drawing callback intact.
  f.stub(at::GXSetZMode, [](rt::Cpu& cpu) {
    cpu.regs.gpr[3] = 0xDEAD0003;
    cpu.regs.gpr[4] = 0xDEAD0004;
  });
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = 0x80000002;
  f.call(at::fn_80187C9C);
  EXPECT_EQ(targets_of(f), order);
  const testing::StubCall z = f.calls_to(at::GXSetZMode)[0];
  // All three arguments are zero, so depth testing and depth writes are off while the model is
  // drawn.
  EXPECT_EQ(z.arg(3), 0u);
  EXPECT_EQ(z.arg(4), 0u);
  EXPECT_EQ(z.arg(5), 0u);
  const testing::StubCall draw = f.calls_to(at::TUL_GObj_JObjCallback)[0];
  EXPECT_EQ(draw.arg(3), kGObj);
  EXPECT_EQ(draw.arg(4), 0x80000002u);
  EXPECT_EQ(f.calls_to(at::TUL_StateInvalidate)[0].arg(3), 64u);
}

// The archive handle comes from its own global, and the camera field in the state must keep its
// pointer after the scene has been left.
TEST_F(NormalIntroSteps, OnLeaveReleasesTheArchiveAndKeepsTheCamera) {
  plant(at::gm_Scene_IntroNormal_OnLeave, {at::lbArchive_80016EFC});
  f.set_u32(kArchive, 0x80680000);
  f.set_u32(kState + 8, 0x80690000);
  const mem::WriteLog log = f.call(at::gm_Scene_IntroNormal_OnLeave);
  ASSERT_EQ(f.calls().size(), 1u);
  EXPECT_EQ(f.calls()[0].arg(3), 0x80680000u);
  EXPECT_EQ(rt::read32(f.cpu(), kState + 8), 0x80690000u);
  // Stack addresses start at 0x81000000 in this fixture, so a lower address in the log would mean
  // that OnLeave changed a global.
  for (const mem::WriteLogEntry& w : log) EXPECT_GE(w.addr, 0x81000000u) << "store outside the stack";
}

TEST_F(NormalIntroSteps, OnFrameAsksToLeaveOnEveryFrameWhileDone) {
  plant(at::gm_Scene_IntroNormal_OnFrame, {at::gm_801A4B60});
  // Each value has the done bit 0x04 set, with other bits varied around it. The second call in a
  // row shows that the bit isn't used up by the first.
  for (const u8 flags : {0x04, 0x05, 0x07, 0xFC}) {
    f.clear_calls();
    f.set_u8(kFlags, flags);
    f.call(at::gm_Scene_IntroNormal_OnFrame);
    f.call(at::gm_Scene_IntroNormal_OnFrame);
    EXPECT_EQ(f.calls().size(), 2u) << int(flags);
  }
  // None of these has 0x04. 0xFB is the strictest, with every other bit set, and catches a test
  // for a non-zero byte.
  for (const u8 flags : {0x00, 0x03, 0xFB, 0x08}) {
    f.clear_calls();
    f.set_u8(kFlags, flags);
    const mem::WriteLog log = f.call(at::gm_Scene_IntroNormal_OnFrame);
    EXPECT_TRUE(f.calls().empty()) << int(flags);
    for (const mem::WriteLogEntry& w : log) EXPECT_GE(w.addr, 0x81000000u) << "store outside the stack";
  }
}

// The accessor takes the eye's animation when there is one and otherwise the interest's. In the
// first case both exist and the interest's holds 77, so choosing the wrong one is visible.
TEST_F(NormalIntroSteps, CameraFrameIsTheAnimationsSingleBitForBit) {
  constexpr u32 kCObj = 0x80600200, kEye = 0x80600300, kInterest = 0x80600400, kAnim = 0x80600500;
  f.set_u32(kGObj + 0x28, kCObj);
  f.set_u32(kCObj + 0x24, kEye);
  f.set_u32(kCObj + 0x28, kInterest);
  const struct {
    const char* what;
    u32 eye_anim, interest_anim;
    f32 frame;
  } cases[] = {{"eye, negative zero", kAnim, 0x80600600, -0.0f},
               {"eye, fraction", kAnim, 0, 1234.5678f},
               {"interest only", 0, kAnim, 2100.25f},
               {"interest, huge", 0, kAnim, 3.0e38f}};
  for (const auto& c : cases) {
    f.set_u32(kState + 8, kGObj);
    f.set_u32(kEye + 0x18, c.eye_anim);
    f.set_u32(kInterest + 0x18, c.interest_anim);
    f.set_f32(kAnim + 4, c.frame);
    f.set_f32(0x80600600 + 4, 77.0f);
    // Presets the return register to -1 and r3 to junk, so a passing result has to be loaded from
    // the camera object stored in the state.
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    f.cpu().regs.gpr[3] = 0x12345678;
    const mem::WriteLog log = f.call(at::gm_801883C0);
    // Bit comparison is needed for the first case, since -0.0 equals 0.0. Both halves are checked
    // because a single-precision load on this processor fills both.
    EXPECT_EQ(std::bit_cast<u64>(f.cpu().regs.fpr[1].ps0), std::bit_cast<u64>(f64(c.frame))) << c.what;
    EXPECT_EQ(std::bit_cast<u64>(f.cpu().regs.fpr[1].ps1), std::bit_cast<u64>(f64(c.frame))) << c.what;
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop) << c.what;  // a leaf: no frame
    // An empty log means that the accessor stores nothing, not even on the stack.
    EXPECT_TRUE(log.empty()) << c.what;
  }
}

// The test for 28, or 0x1C, looks at the low byte alone: 0x801C passes because its low byte is
// 0x1C, while 0x9C and 0x1C00 don't.
TEST_F(NormalIntroSteps, ModeQueryAnswersOneOnlyForMode28) {
  plant(at::gm_8018841C, {at::gm_GetCurrentGameMode});
  u32 mode = 0;
  f.stub(at::gm_GetCurrentGameMode, [&mode](rt::Cpu& cpu) { cpu.regs.gpr[3] = mode; });
  const struct {
    u32 mode, result;
  } cases[] = {{0x1C, 1}, {0x801C, 1}, {0x9C, 0}, {0x1D, 0}, {0x1B, 0}, {0x1C00, 0}};
  for (const auto& c : cases) {
    mode = c.mode;
    // Fills r3 with ones beforehand, so an answer of 0 or 1 has to be written as a full word.
    f.cpu().regs.gpr[3] = 0xFFFFFFFF;
    f.call(at::gm_8018841C);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.result) << std::hex << c.mode;
  }
}

}  // namespace
}  // namespace korv::game::gm_intro_normal_behaviour
