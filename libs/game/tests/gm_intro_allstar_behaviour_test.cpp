// The all-star intro's functions on the port fixture, each checked for what it
// hands its callees, in order and from which call site: the scene's build and
// the order of its first stores, the match-world set-up, the set with its two
// hidden parts and kept joints, the fighter's slot, the camera's mask rewrite
// around its draw, the set proc's signed counter, and the fighter placement's
// single-precision steps, its joint asserts and its per-write dirty marks.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_intro_allstar_behaviour {
namespace {

namespace at {
// These are guest addresses of the unit's functions and their callees. They serve both as stub
// keys and as expected call targets, so a wrong one shows up as a failed order check.
constexpr u32 lb_8000FCDC = 0x8000FCDC;
constexpr u32 lb_80011AC4 = 0x80011AC4;
constexpr u32 lb_80011E24 = 0x80011E24;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbAudioAx_800236DC = 0x800236DC;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 Camera_Init = 0x80028B9C;
constexpr u32 Camera_800313E0 = 0x800313E0;
constexpr u32 Player_SetPlayerCharacter = 0x800323A0;
constexpr u32 Player_SetSlottype = 0x8003254C;
constexpr u32 Player_SetFacingDirection = 0x80033094;
constexpr u32 Player_SetCostumeId = 0x80033208;
constexpr u32 Player_SetPadPort = 0x800334CC;
constexpr u32 Player_SetModelScale = 0x80033B3C;
constexpr u32 Player_GetEntity = 0x80034110;
constexpr u32 Player_GetEntityAtIndex = 0x8003418C;
constexpr u32 Player_InitAllPlayers = 0x80036D58;
constexpr u32 Player_80036E20 = 0x80036E20;
constexpr u32 Player_80036F34 = 0x80036F34;
constexpr u32 mpColl_80041C78 = 0x80041C78;
constexpr u32 efLib_Init = 0x8005B4B8;
constexpr u32 efAsync_LoadSync = 0x8006737C;
constexpr u32 ftDemo_ObjAllocInit = 0x800BEB28;
constexpr u32 gm_8016895C = 0x8016895C;
constexpr u32 fn_80186EFC = 0x80186EFC;
constexpr u32 fn_80186F6C = 0x80186F6C;
constexpr u32 fn_801873F0 = 0x801873F0;
constexpr u32 fn_80187494 = 0x80187494;
constexpr u32 fn_801874FC = 0x801874FC;
constexpr u32 fn_80187714 = 0x80187714;
constexpr u32 gm_Scene_IntroAllstar_OnFrame = 0x8018776C;
constexpr u32 gm_Scene_IntroAllstar_OnEnter = 0x801877A8;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 Ground_801C0378 = 0x801C0378;
constexpr u32 Stage_802251E8 = 0x802251E8;
constexpr u32 Stage_8022524C = 0x8022524C;
constexpr u32 Item_80266FA8 = 0x80266FA8;
constexpr u32 Item_80266FCC = 0x80266FCC;
constexpr u32 TUL_CObjSetCurrent = 0x80368458;
constexpr u32 TUL_CObjEndCurrent = 0x80368608;
constexpr u32 TUL_CObjLoadDesc = 0x8036A590;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 __assert = 0x80388220;
constexpr u32 TUL_GObj_SetupProc = 0x8038FD54;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_GObj_80390ED0 = 0x80390ED0;
}  // namespace at

// The scene block is four words: the end flag, the frame counter, and at 8 and 0xC the two joints
// that the set keeps for the placement and for the set's proc.
constexpr u32 kScene = 0x804736B0;
constexpr u32 kArchive = 0x804D6610;
constexpr u32 kSceneData = 0x804D6614;
// The copy of the enter record is two words, the fighter's kind and then its costume. The kind
// also picks the row of kPlacement.
constexpr u32 kEnterCopy = 0x804D6618;
// A row is 24 bytes: three translation offsets followed by three scales, all single floats.
constexpr u32 kPlacement = 0x803D9498;
constexpr u32 kFogKind = 0x804D7848, kJObjKind = 0x804D7849, kLightKind = 0x804D784A, kCameraKind = 0x804D784B;

// An object keeps its root joint at offset 0x28. The fixtures link kGObj to kRoot and kPartner to
// kPartnerRoot through that word.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kRoot = 0x80600100;
constexpr u32 kAnchor = 0x80600200;
constexpr u32 kPartner = 0x80600300;
constexpr u32 kPartnerRoot = 0x80600400;

// The assert stub throws this to leave the guest call at once. Returning instead would let the
// function carry on with the zero joint it has just reported.
struct AssertReached : std::runtime_error {
  u32 line;
  explicit AssertReached(u32 l) : std::runtime_error("assert"), line(l) {}
};

// The offsets after the bl's of `target` when `order` is planted at a function.
std::vector<u32> sites_of(const std::vector<u32>& order, u32 target) {
  // Each planted call takes one four-byte word, so the call at index i returns to 4 * i + 4. In
  // the OnEnter order GObj_Create stands at indices 2, 6 and 11, which gives 12, 28 and 48.
  std::vector<u32> out;
  for (u32 i = 0; i < order.size(); ++i)
    if (order[i] == target) out.push_back(4 * i + 4);
  return out;
}

std::vector<u32> targets_of(const testing::PortFixture& f) {
  std::vector<u32> out;
  for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
  return out;
}

struct AllstarIntroSteps : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override { f.register_unit("vantor/gm/gm_186E"); }
  // The float is rebuilt from its raw bits, so a test can cast it back and tell negative zero from
  // zero.
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  // Plants `order` at `function`, every target a recording stub.
  void plant(u32 function, const std::vector<u32>& order) {
    // Plain stubs are installed here, so a test that needs an answer or a side effect has to call
    // f.stub for that target after plant; done earlier, it would be replaced.
    for (const u32 t : order) f.stub(t);
    plant_calls(f, function, order);
  }
};

TEST_F(AllstarIntroSteps, OnEnterBuildsTheSceneInOrderFromItsOwnSites) {
  const std::vector<u32> order = {
      at::fn_80187714,          at::lbArchive_80016DBC,      at::GObj_Create,         at::TUL_CObjLoadDesc,
      at::TUL_GObjObject_80390A70, at::GObj_SetupGXLinkMax,  at::GObj_Create,         at::lb_80011AC4,
      at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,     at::fn_801874FC,         at::GObj_Create,
      at::TUL_FogLoadDesc,      at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink,    at::fn_801873F0,
      at::lbAudioAx_80023F28};
  plant(at::gm_Scene_IntroAllstar_OnEnter, order);
  constexpr u32 kData = 0x80620000;
  // The scene data is laid out with a further pointer behind the words at 4 and 0xC, while the
  // word at 8 points straight at its target.
  f.set_u32(kData + 4, kData + 0x100);
  f.set_u32(kData + 0x100, 0x80620200);
  f.set_u32(kData + 8, 0x80620300);
  f.set_u32(kData + 0xC, kData + 0x400);
  f.set_u32(kData + 0x400, 0x80620500);
  // The kind bytes at and above 0x80 show a sign-extending load.
  f.set_u8(kCameraKind, 0x8B);
  f.set_u8(kLightKind, 0x9A);
  f.set_u8(kFogKind, 0xF8);
  f.stub(at::lbArchive_80016DBC, [](rt::Cpu& cpu) {
    // The loader hands back two results: the scene data through the pointer in r4, and the archive
    // in r3, which must end up at kArchive for OnFrame to release.
    rt::write32(cpu, cpu.regs.gpr[4], kData);
    cpu.regs.gpr[3] = 0x80630000;
  });
  u32 next = 0x80640000;
  f.stub(at::GObj_Create, [&next](rt::Cpu& cpu) {
    // Objects are spaced 0x100 apart so that each can be told from the others. Both mask words
    // start as all ones, so a store that clears only half of the mask, or one to the wrong object,
    // is visible.
    rt::write32(cpu, next + 0x20, 0xFFFFFFFF);
    rt::write32(cpu, next + 0x24, 0xFFFFFFFF);
    cpu.regs.gpr[3] = next;
    next += 0x100;
  });
  f.stub(at::TUL_CObjLoadDesc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80650000; });
  f.stub(at::lb_80011AC4, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80650100; });
  f.stub(at::TUL_FogLoadDesc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80650200; });
  constexpr u32 kEnter = 0x80660000;
  f.set_u32(kEnter, 0x8000001A);
  f.set_u32(kEnter + 4, 0xFFFFFF83);
  // The flag and the counter start non-zero, so the zeros read back later can only come from the
  // callback.
  f.set_u32(kScene, 0x01000000);
  f.set_u32(kScene + 4, 0x8C);
  f.cpu().regs.gpr[3] = kEnter;
  const mem::WriteLog log = f.call(at::gm_Scene_IntroAllstar_OnEnter);

  EXPECT_EQ(targets_of(f), order);
  // The end flag and the counter are cleared before the enter record is copied.
  std::vector<u32> unit_stores;
  // Keeps the four scene words and the enter copy, and leaves out the archive and scene data
  // pointers, which lie between them in memory and would disturb the order being checked.
  for (const mem::WriteLogEntry& w : log)
    if (w.addr >= kScene && w.addr < kEnterCopy + 8 && (w.addr < kScene + 0x10 || w.addr >= kEnterCopy))
      unit_stores.push_back(w.addr);
  ASSERT_GE(unit_stores.size(), 3u);
  EXPECT_EQ(unit_stores[0], kScene);
  EXPECT_EQ(unit_stores[1], kScene + 4);
  // Only a lower bound is asked for, so the check does not fix how wide the stores of the copy are
  // or which word goes first.
  EXPECT_GE(unit_stores[2], kEnterCopy);
  EXPECT_EQ(rt::read32(f.cpu(), kScene), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kScene + 4), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), kEnterCopy), 0x8000001Au);
  EXPECT_EQ(rt::read32(f.cpu(), kEnterCopy + 4), 0xFFFFFF83u);
  EXPECT_EQ(rt::read32(f.cpu(), kArchive), 0x80630000u);

  const std::vector<testing::StubCall> attach = f.calls_to(at::TUL_GObjObject_80390A70);
  ASSERT_EQ(attach.size(), 3u);
  // Each row is object, kind byte and attached thing, in the order camera, light, fog. The kinds
  // must arrive zero-extended, as 0x8B and not 0xFFFFFF8B.
  const u32 expected_attach[3][3] = {
      {0x80640000, 0x8B, 0x80650000}, {0x80640100, 0x9A, 0x80650100}, {0x80640200, 0xF8, 0x80650200}};
  for (u32 i = 0; i < 3; ++i)
    for (u32 a = 0; a < 3; ++a) EXPECT_EQ(attach[i].arg(3 + a), expected_attach[i][a]) << i << " r" << 3 + a;
  const std::vector<testing::StubCall> links = f.calls_to(at::GObj_SetupGXLink);
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].arg(3), 0x80640100u);
  EXPECT_EQ(links[0].arg(6), 0u);
  EXPECT_EQ(links[1].arg(6), 0u);
  const testing::StubCall camera = f.calls_to(at::GObj_SetupGXLinkMax)[0];
  EXPECT_EQ(camera.arg(3), 0x80640000u);
  // The camera's mask is the 64-bit 0x801: the high word is cleared too.
  EXPECT_EQ(rt::read32(f.cpu(), 0x80640000 + 0x20), 0u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80640000 + 0x24), 0x801u);
  // Only the camera's mask is written.
  EXPECT_EQ(rt::read32(f.cpu(), 0x80640100 + 0x24), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80640200 + 0x24), 0xFFFFFFFFu);

  // These three targets are called several times, so the order of targets alone cannot tell
  // whether a call came from its own place. The return offsets must match the planted positions
  // one by one.
  for (const u32 target : {at::GObj_Create, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink})
    EXPECT_EQ(testing::return_offsets(f, at::gm_Scene_IntroAllstar_OnEnter, target), sites_of(order, target))
        << std::hex << target;
}

TEST_F(AllstarIntroSteps, OnFrameReleasesStopsAndEndsOnAnyNonZeroFlag) {
  const std::vector<u32> order = {at::lbArchive_80016EFC, at::lbAudioAx_800236DC, at::gm_801A4B60};
  plant(at::gm_Scene_IntroAllstar_OnFrame, order);
  f.set_u32(kArchive, 0x80670000);
  // The flag is tested as a whole word: 0x01000000 and 0x100 have a zero low byte, and 0x80000000
  // is negative when read as signed, yet each must end the scene.
  for (const u32 flag : {0x00000001u, 0x01000000u, 0x80000000u, 0x00000100u}) {
    f.clear_calls();
    f.set_u32(kScene, flag);
    const mem::WriteLog log = f.call(at::gm_Scene_IntroAllstar_OnFrame);
    EXPECT_EQ(targets_of(f), order) << std::hex << flag;
    EXPECT_EQ(f.calls()[0].arg(3), 0x80670000u);
    // The callback only reads the flag and the archive pointer. A store here would mean that it
    // changes scene state while ending.
    for (const mem::WriteLogEntry& w : log) EXPECT_GE(w.addr, 0x81000000u) << "store outside the stack";
  }
}

TEST_F(AllstarIntroSteps, MatchWorldServicesAreStartedInOrderWithTheirArguments) {
  const std::vector<u32> order = {at::Camera_Init,    at::lb_8000FCDC,    at::mpColl_80041C78,
                                  at::Ground_801C0378, at::Stage_802251E8, at::Stage_8022524C,
                                  at::Item_80266FA8,  at::Item_80266FCC,  at::efLib_Init,
                                  at::efAsync_LoadSync};
  plant(at::fn_80187714, order);
  // Registers the callees leave behind must not leak into later arguments.
  for (const u32 t : order)
    f.stub(t, [](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = 0xDEAD0003;
      cpu.regs.gpr[4] = 0xDEAD0004;
    });
  f.call(at::fn_80187714);
  EXPECT_EQ(targets_of(f), order);
  EXPECT_EQ(f.calls_to(at::Camera_Init)[0].arg(3), 6u);
  EXPECT_EQ(f.calls_to(at::Ground_801C0378)[0].arg(3), 64u);
  EXPECT_EQ(f.calls_to(at::Stage_802251E8)[0].arg(3), 0u);
  // r4 is checked as well because the callee before it has left 0xDEAD0004 there; a port that
  // loaded only r3 would pass that on.
  EXPECT_EQ(f.calls_to(at::Stage_802251E8)[0].arg(4), 0u);
  EXPECT_EQ(f.calls_to(at::efAsync_LoadSync)[0].arg(3), 0u);
}

struct AllstarIntroSet : AllstarIntroSteps {
  // After the model is built and animated, joints 58 and 59 each take a lookup, an assert and a
  // matrix mark. The last two lookups have neither, since joints 5 and 6 are only remembered. The
  // asserts therefore sit at indices 9 and 12.
  const std::vector<u32> order = {at::GObj_Create,      at::TUL_JObjLoadJoint,  at::TUL_GObjObject_80390A70,
                                  at::GObj_SetupGXLink, at::TUL_GObj_SetupProc, at::gm_8016895C,
                                  at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll,  at::lb_80011E24,
                                  at::__assert,         at::TUL_JObjSetMtxDirtySub, at::lb_80011E24,
                                  at::__assert,         at::TUL_JObjSetMtxDirtySub, at::lb_80011E24,
                                  at::lb_80011E24};
  u32 hidden_58 = 0x80683A00, hidden_59 = 0x80683B00;
  void SetUp() override {
    AllstarIntroSteps::SetUp();
    plant(at::fn_801874FC, order);
    constexpr u32 kData = 0x80680000;
    // The model's joint description is reached through three pointers, from kSceneData through
    // kData and two more words to 0x80680300.
    f.set_u32(kSceneData, kData);
    f.set_u32(kData, kData + 0x100);
    f.set_u32(kData + 0x100, kData + 0x200);
    f.set_u32(kData + 0x200, 0x80680300);
    f.set_u8(kJObjKind, 0xC9);
    f.stub(at::GObj_Create, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kGObj; });
    f.stub(at::TUL_JObjLoadJoint, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRoot; });
    f.stub(at::__assert, [](rt::Cpu& cpu) { throw AssertReached(cpu.regs.gpr[4]); });
    f.stub(at::lb_80011E24, [this](rt::Cpu& cpu) {
      const u32 n = cpu.regs.gpr[5];
      // Joints 58 and 59 come from members that a test can set to zero. Others get an address made
      // from their index, so joint 5 is 0x80690500 and a mixed-up result is easy to spot.
      const u32 joint = n == 58 ? hidden_58 : n == 59 ? hidden_59 : 0x80690000 + (n << 8);
      // The result goes out through the pointer in r4, so this store has to come before r4 is
      // overwritten below. The caller must then read the joint from memory and not from a
      // register.
      rt::write32(cpu, cpu.regs.gpr[4], joint);
      // What the lookup leaves in the argument registers is not the joint.
      cpu.regs.gpr[3] = 0xDEAD0003;
      cpu.regs.gpr[4] = 0xDEAD0004;
      cpu.regs.gpr[5] = 0xDEAD0005;
    });
  }
};

TEST_F(AllstarIntroSet, HidesJoints58And59AndKeepsJoints5And6) {
  f.set_u32(hidden_58 + 0x14, 0);
  f.set_u32(hidden_59 + 0x14, 0);
  // Taken before the call because the expected addresses of the local are relative to the caller's
  // stack pointer: a 24-byte frame with the local at offset 8.
  const u32 sp = f.cpu().regs.gpr[1];
  f.call(at::fn_801874FC);
  EXPECT_EQ(f.calls_to(at::GObj_Create)[0].arg(3), 14u);
  EXPECT_EQ(f.calls_to(at::GObj_Create)[0].arg(4), 15u);
  EXPECT_EQ(f.calls_to(at::GObj_Create)[0].arg(5), 0u);
  const testing::StubCall attach = f.calls_to(at::TUL_GObjObject_80390A70)[0];
  EXPECT_EQ(attach.arg(3), kGObj);
  EXPECT_EQ(attach.arg(4), 0xC9u);
  EXPECT_EQ(attach.arg(5), kRoot);
  const testing::StubCall link = f.calls_to(at::GObj_SetupGXLink)[0];
  EXPECT_EQ(link.arg(4), 0x80391070u);
  EXPECT_EQ(link.arg(6), 0u);
  const testing::StubCall proc = f.calls_to(at::TUL_GObj_SetupProc)[0];
  EXPECT_EQ(proc.arg(3), kGObj);
  EXPECT_EQ(proc.arg(5), 0u);
  EXPECT_EQ(f.calls_to(at::gm_8016895C)[0].arg(5), 0u);
  const testing::StubCall req = f.calls_to(at::TUL_JObjReqAnimAll)[0];
  EXPECT_EQ(req.arg(3), kRoot);
  EXPECT_EQ(req.farg(1), 0.0);
  EXPECT_EQ(f.calls_to(at::TUL_JObjAnimAll)[0].arg(3), kRoot);

  const std::vector<testing::StubCall> lookups = f.calls_to(at::lb_80011E24);
  ASSERT_EQ(lookups.size(), 4u);
  // The two hidden parts share one stack local, which each lookup overwrites, while joints 5 and 6
  // are written straight into the scene block. r6 holds -1 after the index in each call.
  const u32 expected[4][2] = {{sp - 24 + 8, 58}, {sp - 24 + 8, 59}, {0x804736B8, 5}, {0x804736BC, 6}};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(lookups[i].arg(3), kRoot) << i;
    EXPECT_EQ(lookups[i].arg(4), expected[i][0]) << i;
    EXPECT_EQ(lookups[i].arg(5), expected[i][1]) << i;
    EXPECT_EQ(lookups[i].arg(6), 0xFFFFFFFFu) << i;
    EXPECT_FALSE(lookups[i].float_args()) << i;
  }
  // Offset 0x40 is the joint's z translation. Moving the part to 10000 is how it is hidden; the
  // joint itself stays in the model.
  EXPECT_EQ(f32_at(hidden_58 + 0x40), 10000.0f);
  EXPECT_EQ(f32_at(hidden_59 + 0x40), 10000.0f);
  EXPECT_EQ(rt::read32(f.cpu(), kScene + 8), 0x80690500u);
  EXPECT_EQ(rt::read32(f.cpu(), kScene + 0xC), 0x80690600u);
  const std::vector<testing::StubCall> marks = f.calls_to(at::TUL_JObjSetMtxDirtySub);
  ASSERT_EQ(marks.size(), 2u);
  // Each part has to be marked by its own address. Marking the first joint twice would give the
  // same count but leave the second matrix stale.
  EXPECT_EQ(marks[0].arg(3), hidden_58);
  EXPECT_EQ(marks[1].arg(3), hidden_59);
  EXPECT_EQ(testing::return_offsets(f, at::fn_801874FC, at::lb_80011E24), sites_of(order, at::lb_80011E24));
  EXPECT_EQ(testing::return_offsets(f, at::fn_801874FC, at::TUL_JObjSetMtxDirtySub),
            sites_of(order, at::TUL_JObjSetMtxDirtySub));
}

TEST_F(AllstarIntroSet, HiddenPartsMarkTheirMatricesByTheirOwnFlags) {
  const struct {
    const char* what;
    u32 flags;
    bool marked;
  } cases[] = {{"clean", 0x00000000, true},
               {"independent", 0x02000000, false},
               {"already dirty", 0x00000040, false},
               {"user matrix", 0x00800040, true},
               {"independent and clean", 0x02800000, false},
               {"other bits", 0xFD7FFFBF, true}};
  for (const auto& c : cases) {
    f.clear_calls();
    f.set_u32(hidden_58 + 0x14, c.flags);
    f.set_u32(hidden_59 + 0x14, c.flags);
    f.call(at::fn_801874FC);
    EXPECT_EQ(f.calls_to(at::TUL_JObjSetMtxDirtySub).size(), c.marked ? 2u : 0u) << c.what;
    // The translation is stored whatever the flags say; they decide only about the mark.
    EXPECT_EQ(f32_at(hidden_59 + 0x40), 10000.0f) << c.what;
  }
}

TEST_F(AllstarIntroSet, AMissingPartReachesTheTranslationZAssertAtItsSite) {
  for (const u32 missing : {58u, 59u}) {
    f.clear_calls();
    // One part is missing at a time and the other gets its usual address, so with 59 missing the
    // first part is completed before the second assert is reached.
    hidden_58 = missing == 58 ? 0 : 0x80683A00;
    hidden_59 = missing == 59 ? 0 : 0x80683B00;
    f.set_u32(0x80683A00 + 0x40, 0);
    try {
      f.call(at::fn_801874FC);
      // Reached only if the call returns, which means that the zero joint was used without an
      // assert.
      ADD_FAILURE() << "no assert for joint " << missing;
    } catch (const AssertReached& a) {
      EXPECT_EQ(a.line, 962u);
    }
    const testing::StubCall report = f.calls_to(at::__assert)[0];
    EXPECT_EQ(report.arg(3), 0x804D40C0u);
    EXPECT_EQ(report.arg(5), 0x804D40C8u);
    // Both asserts report the same line and strings, so only the return offset tells them apart:
    // 40 for joint 58 and 52 for joint 59.
    EXPECT_EQ(testing::return_offsets(f, at::fn_801874FC, at::__assert),
              std::vector<u32>{sites_of(order, at::__assert)[missing - 58]});
  }
}

TEST_F(AllstarIntroSteps, FighterGoesIntoSlotZeroAndGetsItsPlacementProc) {
  const std::vector<u32> order = {at::ftDemo_ObjAllocInit,      at::Player_InitAllPlayers,  at::Player_80036E20,
                                  at::Player_SetPlayerCharacter, at::Player_SetCostumeId,   at::Player_SetPadPort,
                                  at::Player_SetSlottype,       at::Player_SetFacingDirection, at::Player_SetModelScale,
                                  at::Player_80036F34,          at::Player_GetEntity,       at::TUL_GObj_SetupProc};
  plant(at::fn_801873F0, order);
  for (const u32 t : order)
    f.stub(t, [](rt::Cpu& cpu) {
      // Each callee leaves junk in r3, r4 and f1, so the slot number and the float arguments must
      // be loaded again for every call. A stale f1 would show up as -9.
      cpu.regs.gpr[3] = 0xDEAD0003;
      cpu.regs.gpr[4] = 0xDEAD0004;
      cpu.regs.fpr[1] = {-9.0, -9.0};
    });
  // These two answers are installed after the loop, which would otherwise overwrite them. The
  // entity must become the object that the proc is attached to.
  f.stub(at::Player_GetEntity, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x806A0000; });
  f.stub(at::TUL_GObj_SetupProc, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x806B0000; });
  // Kind and costume have their top bits set to show that both are passed on as full words,
  // without being cut to a byte.
  f.set_u32(kEnterCopy, 0x80000019);
  f.set_u32(kEnterCopy + 4, 0xFFFFFF85);
  f.set_u32(kArchive, 0x806C0000);
  f.call(at::fn_801873F0);
  EXPECT_EQ(targets_of(f), order);
  // The function's own result is what the last call, TUL_GObj_SetupProc, returned.
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x806B0000u);
  const testing::StubCall data = f.calls_to(at::Player_80036E20)[0];
  EXPECT_EQ(data.arg(3), 0x80000019u);
  EXPECT_EQ(data.arg(4), 0x806C0000u);
  EXPECT_EQ(data.arg(5), 1u);
  const struct {
    u32 target, r4;
  } slot_calls[] = {{at::Player_SetPlayerCharacter, 0x80000019}, {at::Player_SetCostumeId, 0xFFFFFF85},
                    {at::Player_SetPadPort, 0},                  {at::Player_SetSlottype, 2},
                    {at::Player_80036F34, 6}};
  for (const auto& s : slot_calls) {
    const testing::StubCall c = f.calls_to(s.target)[0];
    EXPECT_EQ(c.arg(3), 0u) << std::hex << s.target;
    EXPECT_EQ(c.arg(4), s.r4) << std::hex << s.target;
  }
  EXPECT_EQ(f.calls_to(at::Player_SetFacingDirection)[0].arg(3), 0u);
  EXPECT_EQ(f.calls_to(at::Player_SetFacingDirection)[0].farg(1), 0.0);
  // 0.0 compares equal to -0.0, so the sign has to be checked separately.
  EXPECT_FALSE(std::signbit(f.calls_to(at::Player_SetFacingDirection)[0].farg(1)));
  EXPECT_EQ(f.calls_to(at::Player_SetModelScale)[0].arg(3), 0u);
  EXPECT_EQ(f.calls_to(at::Player_SetModelScale)[0].farg(1), 1.0);
  EXPECT_EQ(f.calls_to(at::Player_GetEntity)[0].arg(3), 0u);
  const testing::StubCall proc = f.calls_to(at::TUL_GObj_SetupProc)[0];
  EXPECT_EQ(proc.arg(3), 0x806A0000u);
  // This link is what makes the fighter follow the set: fn_80186F6C is the placement proc that the
  // AllstarIntroPlacing tests run directly.
  EXPECT_EQ(proc.arg(4), at::fn_80186F6C);
  EXPECT_EQ(proc.arg(5), 22u);
}

TEST_F(AllstarIntroSteps, CameraRewritesItsWholeMaskAfterTheMatchCameraDraws) {
  const std::vector<u32> order = {at::TUL_CObjSetCurrent, at::Camera_800313E0, at::TUL_GObj_80390ED0,
                                  at::TUL_CObjEndCurrent};
  plant(at::fn_80187494, order);
  f.set_u32(kGObj + 0x28, 0x806D0000);
  // The answer is non-zero only in its top bit, so a port that tested just the low byte, or tested
  // for greater than zero, would skip the draw.
  f.stub(at::TUL_CObjSetCurrent, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80000000; });
  // The match camera rewrites the mask as it draws; the callback puts 0x801 back.
  f.stub(at::Camera_800313E0, [](rt::Cpu& cpu) {
    rt::write32(cpu, kGObj + 0x20, 0xA5A5A5A5);
    rt::write32(cpu, kGObj + 0x24, 0x5A5A5A5A);
  });
  // The mask is sampled inside the draw call. Its final value alone would also be right if the
  // callback restored it too late for the draw.
  u64 mask_at_draw = 0;
  f.stub(at::TUL_GObj_80390ED0, [&mask_at_draw](rt::Cpu& cpu) { mask_at_draw = rt::read64(cpu, kGObj + 0x20); });
  f.cpu().regs.gpr[3] = kGObj;
  f.call(at::fn_80187494);
  EXPECT_EQ(targets_of(f), order);
  // A 64-bit read covers both words, so junk left in the high word by the match camera would fail
  // the check.
  EXPECT_EQ(mask_at_draw, 0x801u);
  EXPECT_EQ(rt::read64(f.cpu(), kGObj + 0x20), 0x801u);
  const testing::StubCall draw = f.calls_to(at::TUL_GObj_80390ED0)[0];
  EXPECT_EQ(draw.arg(3), kGObj);
  EXPECT_EQ(draw.arg(4), 7u);
}

TEST_F(AllstarIntroSteps, SetProcComparesItsCounterSigned) {
  plant(at::fn_80186EFC, {at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll});
  f.set_u32(kGObj + 0x28, kRoot);
  f.set_u32(kScene + 0xC, 0x806E0000);
  const struct {
    // The counter is signed: 0xFFFFFFFF is -1 and steps to 0, and 0x8000008C is still far below
    // the limit. 138 steps to 139, but at 140 and above the counter stays and the flag becomes 1.
    // Because it stops, 0x7FFFFFFF does not wrap.
    u32 count, next_count, end;
  } cases[] = {{0xFFFFFFFF, 0, 0xA5A5A5A5}, {0x8000008C, 0x8000008D, 0xA5A5A5A5}, {141, 141, 1},
               {0x7FFFFFFF, 0x7FFFFFFF, 1},  {140, 140, 1},                    {138, 139, 0xA5A5A5A5}};
  for (const auto& c : cases) {
    f.clear_calls();
    // A pattern other than 0 or 1 shows both that the flag is left alone while counting and that
    // ending stores the full word 1.
    f.set_u32(kScene, 0xA5A5A5A5);
    f.set_u32(kScene + 4, c.count);
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(at::fn_80186EFC);
    EXPECT_EQ(rt::read32(f.cpu(), kScene + 4), c.next_count) << std::hex << c.count;
    EXPECT_EQ(rt::read32(f.cpu(), kScene), c.end) << std::hex << c.count;
    u32 unit_stores = 0;
    for (const mem::WriteLogEntry& w : log)
      if (w.addr >= kScene && w.addr < kScene + 0x10) ++unit_stores;
    // One call makes a single store to the scene block, either the counter or the end flag, and
    // not both.
    EXPECT_EQ(unit_stores, 1u) << std::hex << c.count;
  }
}

// The placement proc, with the partner lookup's answer chosen per case.
struct AllstarIntroPlacing : AllstarIntroSteps {
  // The calls up to Player_GetEntityAtIndex belong to the fighter's root and those after it to the
  // partner's. That gives four mark sites for the root and two for the partner, the most marks
  // each can get in one run.
  const std::vector<u32> order = {
      at::__assert, at::__assert, at::__assert, at::__assert, at::TUL_JObjSetMtxDirtySub, at::__assert,
      at::TUL_JObjSetMtxDirtySub, at::__assert, at::TUL_JObjSetMtxDirtySub, at::__assert,
      at::TUL_JObjSetMtxDirtySub, at::Player_GetEntityAtIndex, at::__assert, at::__assert, at::__assert,
      at::__assert, at::TUL_JObjSetMtxDirtySub, at::__assert, at::__assert, at::__assert, at::__assert,
      at::TUL_JObjSetMtxDirtySub};
  // A test sets this to zero for a fighter without a partner. The lookup stub reads the member at
  // call time, so changing it between runs is enough.
  u32 partner = kPartner;
  u32 kind = 3;
  void SetUp() override {
    AllstarIntroSteps::SetUp();
    plant(at::fn_80186F6C, order);
    f.stub(at::__assert, [](rt::Cpu& cpu) { throw AssertReached(cpu.regs.gpr[4]); });
    f.stub(at::Player_GetEntityAtIndex, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = partner; });
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kPartner + 0x28, kPartnerRoot);
    f.set_u32(kScene + 8, kAnchor);
    // The kind is written to the guest only once here, so a test that changes the member must
    // write kEnterCopy again.
    f.set_u32(kEnterCopy, kind);
  }
  void row(u32 k, const std::vector<f32>& values) {
    // Values 0 to 2 are the translation offsets and 3 to 5 the scales; row 3 therefore starts 72
    // bytes into the table.
    for (u32 i = 0; i < values.size(); ++i) f.set_f32(kPlacement + 24 * k + 4 * i, values[i]);
  }
  void anchor(f32 x, f32 y, f32 z) {
    // The translation of a joint is x, y and z at 0x38, 0x3C and 0x40. The same offsets are read
    // back from the root and the partner's root.
    f.set_f32(kAnchor + 0x38, x);
    f.set_f32(kAnchor + 0x3C, y);
    f.set_f32(kAnchor + 0x40, z);
  }
  mem::WriteLog run() {
    // Clearing the calls first lets a test that runs several cases take element 0 as the call of
    // the latest run.
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    return f.call(at::fn_80186F6C);
  }
};

TEST_F(AllstarIntroPlacing, OffsetsAreAddedOneRoundedStepAtATime) {
  const struct {
    const char* what;
    f32 ax, ay, az, tx, ty, tz;
  } cases[] = {
      // x - 7 rounds away a tiny x before the offset is added: 0, not the tiny x.
      {"tiny x", 3.0e-8f, 1.0f, 2.0f, 7.0f, 0.0f, 0.0f},
      {"large x", 16777216.0f, -16777216.0f, 33554432.0f, 0.75f, 1.0f, -3.0f},
      {"mixed", -0.1f, 123.456f, -98765.4f, 6.9f, 1.0e-7f, 0.3f},
      {"negative zero", 7.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f},
  };
  for (const auto& c : cases) {
    row(kind, {c.tx, c.ty, c.tz, 1.0f, 1.0f, 1.0f});
    anchor(c.ax, c.ay, c.az);
    partner = 0;
    run();
    const f32 x = (c.ax - 7.0f) + c.tx;
    // The raw bits are compared because float equality would accept a zero with the wrong sign.
    EXPECT_EQ(std::bit_cast<u32>(f32_at(kRoot + 0x38)), std::bit_cast<u32>(x)) << c.what;
    EXPECT_EQ(std::bit_cast<u32>(f32_at(kRoot + 0x3C)), std::bit_cast<u32>(f32(c.ay + c.ty))) << c.what;
    EXPECT_EQ(std::bit_cast<u32>(f32_at(kRoot + 0x40)), std::bit_cast<u32>(f32(c.az + c.tz))) << c.what;
  }
}

TEST_F(AllstarIntroPlacing, TheKindPicksItsRowOfTheTable) {
  // These are the first, an inner and the last of the 28 rows filled below; row 27 starts at byte
  // 648 of the table.
  for (const u32 k : {0u, 5u, 27u}) {
    kind = k;
    f.set_u32(kEnterCopy, k);
    for (u32 r = 0; r < 28; ++r) row(r, {f32(r), f32(2 * r), f32(3 * r), f32(r) + 0.5f, f32(r) + 0.25f, f32(r) + 0.125f});
    // The placement subtracts 7 from the anchor's x, so an anchor at 7 leaves exactly the offsets
    // of the row.
    anchor(7.0f, 0.0f, 0.0f);
    partner = 0;
    run();
    // Every column has its own formula, so a swapped column or a neighbouring row gives a
    // different number. For kind 5 the translation is 5, 10, 15 and the scale 5.5, 5.25, 5.125.
    EXPECT_EQ(f32_at(kRoot + 0x38), f32(k)) << k;
    EXPECT_EQ(f32_at(kRoot + 0x3C), f32(2 * k)) << k;
    EXPECT_EQ(f32_at(kRoot + 0x40), f32(3 * k)) << k;
    EXPECT_EQ(f32_at(kRoot + 0x2C), f32(k) + 0.5f) << k;
    EXPECT_EQ(f32_at(kRoot + 0x30), f32(k) + 0.25f) << k;
    EXPECT_EQ(f32_at(kRoot + 0x34), f32(k) + 0.125f) << k;
  }
}

TEST_F(AllstarIntroPlacing, PartnerStandsBesideWithTheSameScale) {
  row(kind, {0.5f, -1.25f, 2.0f, 1.5f, -0.75f, 3.0e-3f});
  anchor(1.0e7f + 1.0f, -0.3f, 1.0e-9f);
  // A scale unlike the row's 1.5 shows that the partner's old scale really is replaced.
  f.set_f32(kPartnerRoot + 0x2C, 9.0f);
  const u32 sp = f.cpu().regs.gpr[1];
  const mem::WriteLog log = run();
  // The expected partner position starts from the root's stored, already rounded values. Here x is
  // 10000001 - 7 + 0.5, which rounds to 9999994, and the partner then stands at 9999997.
  const f32 rx = f32_at(kRoot + 0x38), ry = f32_at(kRoot + 0x3C), rz = f32_at(kRoot + 0x40);
  EXPECT_EQ(std::bit_cast<u32>(f32_at(kPartnerRoot + 0x38)), std::bit_cast<u32>(f32(rx + 3.0f)));
  EXPECT_EQ(std::bit_cast<u32>(f32_at(kPartnerRoot + 0x3C)), std::bit_cast<u32>(f32(ry + 4.0f)));
  EXPECT_EQ(std::bit_cast<u32>(f32_at(kPartnerRoot + 0x40)), std::bit_cast<u32>(f32(rz - 5.0f)));
  for (const u32 o : {0x2Cu, 0x30u, 0x34u})
    EXPECT_EQ(rt::read32(f.cpu(), kPartnerRoot + o), rt::read32(f.cpu(), kRoot + o)) << o;
  const testing::StubCall lookup = f.calls_to(at::Player_GetEntityAtIndex)[0];
  EXPECT_EQ(lookup.arg(3), 0u);
  EXPECT_EQ(lookup.arg(4), 1u);

  // The partner's vector is stepped x, then z, then y, each stored before the next.
  const u32 v = sp - 56 + 0x10;
  std::vector<u32> vector_stores;
  for (const mem::WriteLogEntry& w : log) {
    // The scan ends at the first store to the partner's translation, because the steps on the
    // vector must be complete before it is copied there.
    if (w.addr >= kPartnerRoot + 0x38 && w.addr < kPartnerRoot + 0x44) break;
    if (w.addr >= v && w.addr < v + 12) vector_stores.push_back(w.addr - v);
  }
  ASSERT_GE(vector_stores.size(), 3u);
  // Only the last three stores are compared, so earlier ones that fill the vector do not matter.
  const std::vector<u32> last(vector_stores.end() - 3, vector_stores.end());
  EXPECT_EQ(last, (std::vector<u32>{0, 8, 4}));
}

TEST_F(AllstarIntroPlacing, EveryJointWriteReadsItsOwnFlags) {
  row(kind, {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f});
  anchor(7.0f, 0.0f, 0.0f);
  // The engine's mark sets the dirty bit, so the later writes of the same
  // joint see it and mark nothing more.
  f.stub(at::TUL_JObjSetMtxDirtySub, [](rt::Cpu& cpu) {
    const u32 j = cpu.regs.gpr[3];
    // Without this update each later write would still see a clean joint and mark it again, and
    // the first case would list the root four times.
    rt::write32(cpu, j + 0x14, rt::read32(cpu, j + 0x14) | 0x40);
  });
  const struct {
    const char* what;
    u32 root_flags, partner_flags;
    u32 with_partner;
    std::vector<u32> marked;
  } cases[] = {{"both clean", 0, 0, kPartner, {kRoot, kPartnerRoot}},
               {"root independent", 0x02000000, 0x00800000, kPartner, {kPartnerRoot, kPartnerRoot}},
               {"root user matrix", 0x00800000, 0x40, kPartner, {kRoot, kRoot, kRoot, kRoot}},
               {"no partner", 0, 0, 0, {kRoot}}};
  for (const auto& c : cases) {
    partner = c.with_partner;
    f.set_u32(kRoot + 0x14, c.root_flags);
    f.set_u32(kPartnerRoot + 0x14, c.partner_flags);
    run();
    std::vector<u32> marked;
    for (const testing::StubCall& m : f.calls_to(at::TUL_JObjSetMtxDirtySub)) marked.push_back(m.arg(3));
    EXPECT_EQ(marked, c.marked) << c.what;
    // The lookup is made once even when it answers zero; a zero answer only skips the partner's
    // writes.
    EXPECT_EQ(f.calls_to(at::Player_GetEntityAtIndex).size(), 1u) << c.what;
  }
}

TEST_F(AllstarIntroPlacing, EachZeroJointReachesItsOwnAssertSite) {
  row(kind, {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f});
  anchor(7.0f, 0.0f, 0.0f);
  const std::vector<u32> assert_sites = sites_of(order, at::__assert);
  const struct {
    const char* what;
    u32 anchor, root, partner_root;
    u32 line, site;
  } cases[] = {{"no anchor", 0, kRoot, kPartnerRoot, 979, 0},
               {"no root", kAnchor, 0, kPartnerRoot, 916, 2},
               {"no partner root", kAnchor, kRoot, 0, 916, 9}};
  for (const auto& c : cases) {
    // All three words are written again in each case, so the zero from the case before does not
    // reach the next one.
    f.set_u32(kScene + 8, c.anchor);
    f.set_u32(kGObj + 0x28, c.root);
    f.set_u32(kPartner + 0x28, c.partner_root);
    partner = kPartner;
    try {
      run();
      ADD_FAILURE() << c.what << ": no assert";
    } catch (const AssertReached& a) {
      EXPECT_EQ(a.line, c.line) << c.what;
    }
    // The stub throws at the first assert, so a second report would mean that the function went on
    // after it.
    ASSERT_EQ(f.calls_to(at::__assert).size(), 1u) << c.what;
    const testing::StubCall report = f.calls_to(at::__assert)[0];
    EXPECT_EQ(report.arg(3), 0x804D40C0u) << c.what;
    EXPECT_EQ(report.arg(5), 0x804D40C8u) << c.what;
    EXPECT_EQ(testing::return_offsets(f, at::fn_80186F6C, at::__assert), std::vector<u32>{assert_sites[c.site]})
        << c.what;
  }
}

}  // namespace
}  // namespace korv::game::gm_intro_allstar_behaviour
