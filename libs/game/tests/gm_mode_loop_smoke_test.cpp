// The game shell's mode loop and scene loop on the port fixture: minor scenes
// in index order with wrap-around and requested indices, an override mode's
// scene with the state bytes restored, the reset path, the accessors, the
// scene table search, the pause masks and flags, the tick period and the
// frame loop's ticks, exit requests and drawing.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_mode_loop_smoke {
namespace {

namespace at {
constexpr u32 memzero = 0x8000C160;
constexpr u32 lbHeap_80015BB8 = 0x80015BB8;
constexpr u32 lbDvd_GetPreloadCacheScene = 0x8001822C;
constexpr u32 lbDvd_80018254 = 0x80018254;
constexpr u32 lbDvd_80018CF4 = 0x80018CF4;
constexpr u32 lbDvd_80018F58 = 0x80018F58;
constexpr u32 lbCardNew_CompleteNextTask = 0x8001B6F8;
constexpr u32 lbCardNew_CompleteAllTasks = 0x8001B760;
constexpr u32 lbCardNew_ForgetMemory = 0x8001C5A4;
constexpr u32 lb_8001CDB4 = 0x8001CDB4;
constexpr u32 lbCardGame_Reset = 0x8001D1F4;
constexpr u32 lbSnap_8001E27C = 0x8001E27C;
constexpr u32 lbMzmv_8001F800 = 0x8001F800;
constexpr u32 lbAudioAx_80027DBC = 0x80027DBC;
constexpr u32 gmMainLib_8015FBA4 = 0x8015FBA4;
constexpr u32 gm_801A3EF4 = 0x801A3EF4;
constexpr u32 preloadState = 0x801A3F48;
constexpr u32 gm_801A4014 = 0x801A4014;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_Is1PMode = 0x801A4340;
constexpr u32 runGameMode = 0x801A43A0;
constexpr u32 gm_GetDbPauseFlag = 0x801A45E8;
constexpr u32 gm_SetDbPauseFlag = 0x801A4634;
constexpr u32 gm_ClearDbPauseFlag = 0x801A4674;
constexpr u32 gm_801A48A4 = 0x801A48A4;
constexpr u32 gm_801A4B88 = 0x801A4B88;
constexpr u32 gm_801A4BD4 = 0x801A4BD4;
constexpr u32 gm_FindGameSceneHandler = 0x801A4CE0;
constexpr u32 gm_801A4D34 = 0x801A4D34;
constexpr u32 gm_GetAllGameScenes = 0x801A50A0;
constexpr u32 gm_GetAllGameModes = 0x801A50AC;
constexpr u32 Toy_803127D4 = 0x803127D4;
constexpr u32 tyDisplay_8031C8B8 = 0x8031C8B8;
constexpr u32 __shl2i = 0x80322D30;
constexpr u32 __cvt_dbl_usll = 0x80322E54;
constexpr u32 DVDCheckDisk = 0x80339F50;
constexpr u32 OSResetSystem = 0x8034844C;
constexpr u32 TUL_VISetBlack = 0x803767A0;
constexpr u32 TUL_PadReset = 0x80377D18;
constexpr u32 TUL_DevComIsBusy = 0x8038EA50;
constexpr u32 TUL_SisLib_803A6048 = 0x803A6048;
constexpr u32 lb_80019880 = 0x80019880;
}  // namespace at

// Fields of this block are used by offset: byte 0 holds a mode id, byte 1 the mode asked for next,
// byte 5 the requested scene index plus one, byte 12 the flag of a wanted mode change, and the
// word at 16 the address of the override hook.
constexpr u32 kState = 0x80479D30;
constexpr u32 kScene = 0x80479D58;
constexpr u32 kReset = 0x8046B0F4;
constexpr u32 kModes = 0x803DACA4;
constexpr u32 kScenes = 0x803DA920;
constexpr u32 kStates = 0x80500000;
constexpr u32 kOtherStates = 0x80500400;
constexpr u32 kCache = 0x80510000;
constexpr u32 kOnLoad = 0x80600000;
constexpr u32 kOnUnload = 0x80600010;
constexpr u32 kDecide = 0x80600020;
constexpr u32 kOnEnter = 0x80600030;
constexpr u32 kOnExit = 0x80600040;
constexpr u32 kHook = 0x80600050;
constexpr u32 kOnFrame = 0x80600060;
constexpr u32 kBlrl = 0x4E800021;
constexpr u8 kMode = 12;
constexpr u8 kOtherMode = 20;
constexpr u8 kClass = 9;

// The function's code: a bl to each callee in turn, a blrl for 0.
void plant(testing::PortFixture& f, u32 function, std::initializer_list<u32> callees) {
  // The call words start 8 bytes past the entry, so slot n, counted from 0, returns to function +
  // 8 + 4 * (n + 1). The lr checks rely on this: the frame loop is slot 6 of gm_801A4014 and
  // returns to +8 + 4 * 7. Moving a callee in a list shifts the slots behind it.
  u32 at = function + 8;
  for (const u32 callee : callees) {
    f.set_u32(at, callee == 0 ? kBlrl : bl_word(at, callee));
    at += 4;
  }
}

u32 call_with(testing::PortFixture& f, u32 function, std::initializer_list<u32> args) {
  u32 n = 3;
  for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
  f.call(function);
  return f.cpu().regs.gpr[3];
}

// An entry takes 24 bytes: minor index at 0, decide callback at 8, scene class at 12, enter and
// exit data at 16 and 20. The data words carry the entry number, so a check on them also tells
// which entry was used.
void state_table(testing::PortFixture& f, u32 table, const std::vector<u8>& indices) {
  for (u32 i = 0; i < indices.size(); ++i) {
    const u32 e = table + 24 * i;
    f.set_u8(e + 0, indices[i]);
    f.set_u8(e + 1, u8(0x30 + i));
    f.set_u32(e + 4, 0);
    f.set_u32(e + 8, kDecide);
    f.set_u8(e + 12, kClass);
    f.set_u32(e + 16, 0x80700000 + i);
    f.set_u32(e + 20, 0x80710000 + i);
  }
  f.set_u8(table + 24 * u32(indices.size()), 255);
}

// The frame loop is replaced by a stub that logs the scene's index and, once scenes_to_run scenes
// have run, asks for mode 7. Without that request the loop would go on, as the scene order wraps
// around. The fields steer the stubs, so a test sets them before it calls runGameMode.
struct ModeLoop : ::testing::Test {
  testing::PortFixture f;
  std::vector<u8> scenes_run;  // minor indices in the order their frame loops ran
  u32 scenes_to_run = 5;
  std::vector<int> decide_requests;  // per scene: index asked for, -1 none
  bool reset_in_frame_loop = false;
  u32 disk_status = 1;
  int card_tasks_pending = 0;
  int devcom_busy = 0;
  u32 hook_answers = 0;  // how many times the hook answers the other mode

  void SetUp() override {
    f.register_unit("vantor/gm/gm_1A3F");
    f.register_unit("vantor/gm/gmscdata");
    plant(f, at::preloadState,
          {at::lbDvd_80018CF4, at::TUL_SisLib_803A6048, at::lbDvd_GetPreloadCacheScene, at::lbHeap_80015BB8,
           at::lbHeap_80015BB8, at::lbDvd_80018254, at::lbCardNew_ForgetMemory, at::lbCardGame_Reset,
           at::lbSnap_8001E27C, at::Toy_803127D4, at::tyDisplay_8031C8B8});
    plant(f, at::gm_801A4014,
          {at::preloadState, 0, at::gm_FindGameSceneHandler, at::gm_801A4BD4, at::gm_801A4B88, 0, at::gm_801A4D34, 0,
           0, at::lb_8001CDB4, at::lbCardNew_CompleteAllTasks, at::lbMzmv_8001F800, at::lbAudioAx_80027DBC,
           at::TUL_PadReset, at::lbCardNew_CompleteNextTask, at::DVDCheckDisk, at::OSResetSystem,
           at::lbMzmv_8001F800, at::TUL_DevComIsBusy, at::gmMainLib_8015FBA4, at::gm_GetAllGameModes, at::memzero,
           at::gm_801A3EF4, at::gm_ChangeGameModeAfterCurrentScene, at::TUL_VISetBlack});
    plant(f, at::runGameMode,
          {at::gm_GetAllGameModes, at::lbDvd_80018F58, 0, 0, at::gm_GetAllGameModes, at::gm_801A4014,
           at::gm_801A4014, 0});
    for (const u32 callee : {at::lbDvd_80018CF4, at::TUL_SisLib_803A6048, at::lbDvd_80018254,
                             at::lbCardNew_ForgetMemory, at::lbCardGame_Reset, at::lbSnap_8001E27C, at::Toy_803127D4,
                             at::tyDisplay_8031C8B8, at::gm_801A4BD4, at::gm_801A4B88, at::lb_8001CDB4,
                             at::lbCardNew_CompleteAllTasks, at::lbMzmv_8001F800, at::lbDvd_80018F58, kOnLoad,
                             kOnUnload, kOnEnter, kOnExit, at::lbAudioAx_80027DBC, at::TUL_PadReset,
                             at::gmMainLib_8015FBA4, at::gm_801A3EF4, at::TUL_VISetBlack, at::OSResetSystem})
      f.stub(callee);
    f.stub(at::lbDvd_GetPreloadCacheScene, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kCache; });
    f.stub(at::lbHeap_80015BB8, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == 3 ? 1 : 0; });
    f.stub(at::gm_FindGameSceneHandler, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kScenes; });
    // This stub really clears the bytes, since the reset test expects byte 0 of the state block to
    // go from kMode to 0.
    f.stub(at::memzero, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < cpu.regs.gpr[4]; ++i) rt::write8(cpu, cpu.regs.gpr[3] + i, 0);
    });
    f.stub(at::DVDCheckDisk, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = disk_status; });
    // With n tasks pending it answers 11 n times and then 0, so a caller that waits for 0 makes n
    // + 1 calls: 2 pending give the 3 calls the reset test counts.
    f.stub(at::lbCardNew_CompleteNextTask,
           [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = card_tasks_pending-- > 0 ? 11 : 0; });
    f.stub(at::TUL_DevComIsBusy, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = devcom_busy-- > 0 ? 1 : 0; });
    // The answer has 0x300 above the mode byte, so a caller that does not cut it down would look
    // for mode 0x314. Once the answers are used up it gives 45, meaning no override.
    f.stub(kHook, [this](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = hook_answers > 0 ? 0x300u | kOtherMode : 45u;
      if (hook_answers > 0) --hook_answers;
    });
    f.stub(at::gm_801A4D34, [this](rt::Cpu& cpu) {
      // r4 points at byte 12 of the state entry, so stepping back 12 bytes reaches the minor
      // index.
      const u32 entry = cpu.regs.gpr[4] - 12;
      scenes_run.push_back(rt::read8(cpu, entry));
      if (reset_in_frame_loop) {
        rt::write32(cpu, kReset, 1);
      } else if (scenes_run.size() == scenes_to_run) {
        rt::write8(cpu, kState + 1, 7);
        rt::write8(cpu, kState + 12, 1);
      }
    });
    f.stub(kDecide, [this](rt::Cpu& cpu) {
      // Decide runs after the frame loop has logged its scene, so size - 1 is the number of the
      // scene just ended. The request is stored plus one because 0 means none: index 3 goes in as
      // 4.
      const u32 n = u32(scenes_run.size()) - 1;
      if (n < decide_requests.size() && decide_requests[n] >= 0) rt::write8(cpu, kState + 5, u8(decide_requests[n] + 1));
    });
    // Mode entries are 20 bytes long, with the id at byte 1 and the state table at 16. Entry 1, at
    // +20, is the override's mode, and the id 45 at +41 ends the table.
    f.set_u8(kModes + 0, 3);
    f.set_u8(kModes + 1, kMode);
    f.set_u32(kModes + 4, kOnLoad);
    f.set_u32(kModes + 8, kOnUnload);
    f.set_u32(kModes + 16, kStates);
    f.set_u8(kModes + 20, 4);
    f.set_u8(kModes + 21, kOtherMode);
    f.set_u32(kModes + 36, kOtherStates);
    f.set_u8(kModes + 41, 45);
    f.set_u8(kScenes + 0, kClass);
    f.set_u32(kScenes + 4, kOnFrame);
    f.set_u32(kScenes + 8, kOnEnter);
    f.set_u32(kScenes + 12, kOnExit);
    f.set_u8(kScenes + 20, 45);
    state_table(f, kOtherStates, {6});
  }
};

TEST_F(ModeLoop, MinorScenesFollowTheirIndicesAndRequests) {
  struct Case {
    std::vector<u8> indices;
    std::vector<int> requests;
    std::vector<u8> expected;
  };
  // A scene is followed by the next higher index, and the highest by the first table entry. For
  // {4, 1, 9} the search climbs from 0 to 1, then to 4 and 9, and the wrap leads to 4, which
  // stands first, not to 1.
  const Case cases[] = {
      {{0, 2, 5}, {}, {0, 2, 5, 0, 2}},
      {{0, 2, 5}, {3}, {0, 5, 0, 2, 5}},  // 3 and 4 are missing: the search goes on to 5
      {{4, 1, 9}, {}, {1, 4, 9, 4, 9}},   // searched by value, advanced in table order
  };
  for (const Case& c : cases) {
    scenes_run.clear();
    decide_requests = c.requests;
    rt::write32(f.cpu(), kState + 16, 0);
    state_table(f, kStates, c.indices);
    EXPECT_EQ(call_with(f, at::runGameMode, {0x100u | kMode}), 7u);
    EXPECT_EQ(scenes_run, c.expected);
  }
  // Calls are not cleared between the cases, so the first ones recorded belong to the first case,
  // and the unload callback is counted as 3, one for each case.
  EXPECT_EQ(f.calls_to(at::lbDvd_80018F58).at(0).arg(3), 3u);
  EXPECT_EQ(f.calls_to(at::TUL_SisLib_803A6048).at(0).arg(3), 0x4800u);
  EXPECT_EQ(f.calls_to(kOnEnter).at(0).arg(3), 0x80700000u);
  EXPECT_EQ(f.calls_to(kOnExit).at(0).arg(3), 0x80710000u);
  EXPECT_EQ(f.calls_to(kDecide).at(0).arg(3), kStates);
  // the heap of kind 2 is empty, that of kind 3 is not
  EXPECT_EQ(rt::read32(f.cpu(), kCache), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kCache + 4), 0u);
  EXPECT_EQ(f.calls_to(kOnUnload).size(), 3u);
  EXPECT_EQ(f.calls_to(at::lbCardNew_CompleteAllTasks).at(0).arg(3), 11u);
  const testing::StubCall frame_loop = f.calls_to(at::gm_801A4D34).at(0);
  EXPECT_EQ(frame_loop.arg(3), kOnFrame);
  EXPECT_EQ(frame_loop.lr, at::gm_801A4014 + 8 + 4 * 7);
  EXPECT_EQ(f.calls_to(kOnEnter).at(0).lr, at::gm_801A4014 + 8 + 4 * 6);
}

TEST_F(ModeLoop, OverrideRunsOneSceneOfItsModeAndRestoresTheState) {
  state_table(f, kStates, {0, 2, 5});
  scenes_to_run = 3;
  // The hook is asked three times for three scenes. First it sends the loop to mode 20, whose
  // table holds just index 6, then it declines twice. Scenes 0 and 2 follow as if nothing had come
  // between.
  hook_answers = 1;
  rt::write32(f.cpu(), kState + 16, kHook);
  rt::write8(f.cpu(), kState + 0, kMode);
  EXPECT_EQ(call_with(f, at::runGameMode, {kMode}), 7u);
  EXPECT_EQ(scenes_run, (std::vector<u8>{6, 0, 2}));
  EXPECT_EQ(rt::read8(f.cpu(), kState + 0), kMode);
  EXPECT_EQ(f.calls_to(kHook).size(), 3u);
}

TEST_F(ModeLoop, ResetSkipsTheSceneEndAndAsksForModeForty) {
  state_table(f, kStates, {0, 2, 5});
  // The frame loop now ends by raising the reset word instead of asking for a mode. The waits for
  // the card tasks and the devcom go on until their stubs answer 0, and with disk status 0 the
  // path reaches OSResetSystem(1, 0).
  reset_in_frame_loop = true;
  card_tasks_pending = 2;
  devcom_busy = 1;
  disk_status = 0;
  rt::write8(f.cpu(), kState + 0, kMode);
  EXPECT_EQ(call_with(f, at::runGameMode, {kMode}), 40u);
  EXPECT_EQ(scenes_run, std::vector<u8>{0});
  EXPECT_TRUE(f.calls_to(kOnExit).empty());
  EXPECT_TRUE(f.calls_to(kDecide).empty());
  EXPECT_TRUE(f.calls_to(kOnUnload).empty());
  EXPECT_EQ(f.calls_to(at::lbCardNew_CompleteNextTask).size(), 3u);
  EXPECT_EQ(f.calls_to(at::TUL_DevComIsBusy).size(), 2u);
  const testing::StubCall reset = f.calls_to(at::OSResetSystem).at(0);
  EXPECT_EQ(reset.arg(3), 1u);
  EXPECT_EQ(reset.arg(4), 0u);
  EXPECT_EQ(f.calls_to(at::lbMzmv_8001F800).at(1).lr, at::gm_801A4014 + 8 + 4 * 18);
  EXPECT_EQ(rt::read32(f.cpu(), 0x8046B0F0), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), kState + 0), 0u);  // cleared by the reset
  EXPECT_EQ(rt::read8(f.cpu(), kState + 12), 1u);
  EXPECT_EQ(f.calls_to(at::TUL_VISetBlack).at(0).arg(3), 0u);
}

TEST(ModeAccessors, OnePlayerModesAndIndexRequests) {
  testing::PortFixture f;
  f.register_unit("vantor/gm/gm_1A3F");
  // 0x103 must count as mode 3, so the id is cut to its low byte. The list below holds neighbours
  // of these ids, such as 2 and 6 around the run from 3 to 5.
  for (const u32 id : {3u, 4u, 5u, 15u, 28u, 32u, 38u, 43u, 0x103u})
    EXPECT_EQ(call_with(f, at::gm_Is1PMode, {id}), 1u) << id;
  for (const u32 id : {0u, 1u, 2u, 6u, 16u, 31u, 39u, 44u, 45u, 63u, 255u})
    EXPECT_EQ(call_with(f, at::gm_Is1PMode, {id}), 0u) << id;
  // 255 + 1 does not fit the byte and is stored as 0, which means no request.
  call_with(f, at::gm_SetNextGameModeStateId, {255});
  EXPECT_EQ(rt::read8(f.cpu(), kState + 5), 0u);
  f.cpu().regs.gpr[3] = 0x1234;
  // The log holds the stores of this one call, so a store too many fails as well: 0x1234 must give
  // just the byte 0x34 and the flag.
  const mem::WriteLog log = f.call(at::gm_ChangeGameModeAfterCurrentScene);
  EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{"80479D31: 34", "80479D3C: 01"}));
}

struct SceneLoop : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override {
    f.register_unit("vantor/gm/gmscene");
    f.register_unit("vantor/gm/gmscdata");
    // The value is in r3:r4, high word first, and the count in r5. The mask keeps the C++ shift
    // defined and makes a count of 64 act as 0, as the pause flag case with n = 64 expects: 0x05 &
    // (1 << 0) is 1.
    f.stub(at::__shl2i, [](rt::Cpu& cpu) {
      const u64 v = (u64(cpu.regs.gpr[3]) << 32 | cpu.regs.gpr[4]) << (cpu.regs.gpr[5] & 63);
      cpu.regs.gpr[3] = u32(v >> 32);
      cpu.regs.gpr[4] = u32(v);
    });
    for (const u32 fn : {at::gm_GetDbPauseFlag, at::gm_SetDbPauseFlag, at::gm_ClearDbPauseFlag})
      plant(f, fn, {at::__shl2i});
    plant(f, at::gm_FindGameSceneHandler, {at::gm_GetAllGameScenes});
  }
};

TEST_F(SceneLoop, SceneTableSearchStopsAtItsEnd) {
  // Scene entries are 20 bytes long, so 45 in entry 3 ends the classes 7, 8 and 9. 0x108 is looked
  // up as 8, in entry 1; looking up 45 gives 0, because the end mark is not a scene.
  for (u32 i = 0; i < 3; ++i) f.set_u8(kScenes + 20 * i, u8(7 + i));
  f.set_u8(kScenes + 60, 45);
  f.set_u8(kScenes + 80, 45);
  EXPECT_EQ(call_with(f, at::gm_FindGameSceneHandler, {0x108}), kScenes + 20);
  EXPECT_EQ(call_with(f, at::gm_FindGameSceneHandler, {3}), 0u);
  EXPECT_EQ(call_with(f, at::gm_FindGameSceneHandler, {45}), 0u);
}

TEST_F(SceneLoop, PauseFlagsAndMasks) {
  struct Case {
    u32 fn;
    u8 before;
    u32 n;
    u8 after;
    u32 result;
  };
  // The flags fill one byte, so bits 8 and 12 fall outside it: reading 8 gives 0x05 & 0x100 = 0,
  // and setting 12 leaves 0x01 as it was. Reading returns the masked bit itself, 4 for n = 2, not
  // 1.
  const Case cases[] = {
      {at::gm_GetDbPauseFlag, 0x05, 0, 0x05, 1},  {at::gm_GetDbPauseFlag, 0x05, 2, 0x05, 4},
      {at::gm_GetDbPauseFlag, 0x05, 8, 0x05, 0},  {at::gm_GetDbPauseFlag, 0x05, 64, 0x05, 1},
      {at::gm_SetDbPauseFlag, 0x01, 3, 0x09, 3},  {at::gm_ClearDbPauseFlag, 0x09, 0, 0x08, 0},
      {at::gm_SetDbPauseFlag, 0x01, 12, 0x01, 12},
  };
  for (const Case& c : cases) {
    f.set_u8(kScene + 0x10, c.before);
    const u32 r3 = call_with(f, c.fn, {c.n});
    EXPECT_EQ(rt::read8(f.cpu(), kScene + 0x10), c.after) << std::hex << c.fn << " " << c.n;
    if (c.fn == at::gm_GetDbPauseFlag) {
      EXPECT_EQ(r3, c.result) << c.n;
    }
  }
  // Entry n has bit n set in both halves, so both result registers can be checked alike. 0x105 is
  // cut to 0x05, bits 0 and 2, and entries 0 and 2 combine to 5 in r3 and in r4.
  for (u32 n = 0; n < 8; ++n) rt::write64(f.cpu(), 0x803DA888 + 8 * n, u64(0x100000001ull) << n);
  call_with(f, at::gm_801A48A4, {0x105});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x5u);
  EXPECT_EQ(f.cpu().regs.gpr[4], 0x5u);
  call_with(f, at::gm_801A48A4, {0x100});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(f.cpu().regs.gpr[4], 0u);
}

TEST_F(SceneLoop, TickPeriodFollowsTheBusClock) {
  const std::vector<u32> callees = {0x801A3E88, 0x8002835C, 0x80014534, 0x803912E0, 0x803912A8, 0x803A44A4,
                                    0x80391304, 0x80392474, 0x802FF78C, 0x8038FD54, at::lb_80019880};
  for (const u32 c : callees) f.stub(c);
  f.stub(0x803901F0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80800000; });
  f64 period = 0;
  // Keeps the double as it was before truncation, so that the fraction can be checked too. The
  // 64-bit answer has its low word in r4, which is where the call to lb_80019880 is checked for
  // it.
  f.stub(at::__cvt_dbl_usll, [&period](rt::Cpu& cpu) {
    period = cpu.regs.fpr[1].ps0;
    cpu.regs.gpr[3] = 0;
    cpu.regs.gpr[4] = u32(period);
  });
  plant(f, at::gm_801A4BD4,
        {at::__cvt_dbl_usll, at::lb_80019880, 0x803912E0, 0x803912A8, 0x803A44A4, 0x80391304, 0x80392474, 0x802FF78C,
         0x803901F0, 0x8038FD54, 0x801A3E88, 0x8002835C, 0x80014534});
  // A quarter of the bus clock over 60 is 162,000,000 / 4 / 60 = 675,000. Singles of this size are
  // 1/16 apart, so the expected 675000.0625 is the next single above it, the mark of
  // single-precision rounding.
  f.set_u32(0x800000F8, 162000000);
  f.call(at::gm_801A4BD4);
  EXPECT_EQ(period, 675000.0625);
  EXPECT_EQ(f.calls_to(at::lb_80019880).at(0).arg(4), 675000u);
  EXPECT_EQ(rt::read32(f.cpu(), kScene + 0x14), 0x801A46F4u);
  EXPECT_EQ(rt::read32(f.cpu(), kScene + 0x18), 0x801A47E4u);
  EXPECT_EQ(rt::read8(f.cpu(), 0x80479D4A), 24u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x80479D50), 0x80479D80u);
  const testing::StubCall proc = f.calls_to(0x8038FD54).at(0);
  EXPECT_EQ(proc.arg(3), 0x80800000u);
  EXPECT_EQ(proc.arg(4), 0x801A4BD0u);
}

// The frame loop with two retraces pending: exit request 1 from the first
// tick's OnFrame stops the second tick but still draws; exit request 2 does
// not draw; the reset switch runs no tick.
TEST_F(SceneLoop, FrameLoopTicksExitRequestsAndReset) {
  constexpr u32 kPadGetReset = 0x803769D8, kRetraces = 0x80019894, kTimer = 0x80019A30, kRunProcs = 0x80390CFC,
                kCopy = 0x803761C0, kFlush = 0x8037639C, kPauseMask = 0x801A48A4;
  const std::vector<u32> quiet = {0x801677C0, 0x80376D04, 0x8001CF18, 0x80392E80, 0x800195D0, 0x8037E214,
                                  0x800198E0, 0x80019900, 0x801A3A74, 0x80027DF8, 0x8037E23C, 0x8033C898,
                                  0x8033F270, 0x80375538, 0x80390FC0, 0x803755A8, 0x8037E2B0, 0x8022892C,
                                  0x8037E328, 0x8037E1BC, kCopy, kFlush, kRunProcs};
  for (const u32 c : quiet) f.stub(c);
  // The low byte, 2, is the number of retraces; the 3 above it is not part of the count.
  f.stub(kRetraces, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x302; });
  f.stub(kTimer, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
  u32 reset_switch = 0;
  f.stub(kPadGetReset, [&reset_switch](rt::Cpu& cpu) { cpu.regs.gpr[3] = reset_switch; });
  u32 request = 1;
  f.stub(kOnFrame, [&request](rt::Cpu& cpu) { rt::write32(cpu, kScene + 0x0C, request); });
  const std::vector<u32> code = {0x801677C0, 0x80376D04, 0x8001CF18, 0x80392E80, kRetraces, 0x800195D0, kRetraces,
                           0x800195D0, kPadGetReset, 0x8037E214, 0x800198E0, at::__shl2i, at::__shl2i, 0x80019900,
                           kTimer, 0x801A3A74, kTimer, 0, kPauseMask, kTimer, kTimer, 0x80027DF8, 0, kRunProcs,
                           kTimer, 0x8037E23C, 0x800195D0, 0x8033C898, 0x8033F270, 0x80375538, 0x80390FC0,
                           0x803755A8, 0x8037E2B0, kCopy, 0x8022892C, 0x8037E328, 0x8037E1BC, kFlush};
  u32 addr = at::gm_801A4D34 + 8;
  for (const u32 c : code) {
    f.set_u32(addr, c == 0 ? kBlrl : bl_word(addr, c));
    addr += 4;
  }
  struct Case {
    u32 request, reset_switch, ticks, frames, on_frames;
  };
  // Two retraces would give two ticks, but the request set in the first OnFrame holds them to one.
  // In the last row the reset switch ends the loop before OnFrame runs, so its request has no
  // effect.
  const Case cases[] = {{1, 0, 1, 1, 1}, {2, 0, 1, 0, 1}, {1, 1, 0, 0, 0}};
  for (const Case& c : cases) {
    f.clear_calls();
    request = c.request;
    reset_switch = c.reset_switch;
    rt::write32(f.cpu(), kReset, 0);
    // The low two bits of the callback address are set. A PowerPC branch through the link register
    // drops them, so the call must still arrive at kOnFrame.
    call_with(f, at::gm_801A4D34, {kOnFrame | 3, 0x80500000});
    EXPECT_EQ(f.calls_to(kRunProcs).size(), c.ticks) << c.request << c.reset_switch;
    EXPECT_EQ(f.calls_to(kCopy).size(), c.frames) << c.request << c.reset_switch;
    EXPECT_EQ(f.calls_to(kOnFrame).size(), c.on_frames) << c.request << c.reset_switch;
    // Guest memory is kept between the cases, so the loop has to start both counters from 0
    // itself: the second case expects 0 frames where the first left 1.
    EXPECT_EQ(rt::read32(f.cpu(), kScene + 0x04), c.frames);
    EXPECT_EQ(rt::read32(f.cpu(), kScene + 0x00), c.ticks);
    EXPECT_EQ(rt::read32(f.cpu(), kReset), c.reset_switch);
    EXPECT_EQ(f.calls_to(kFlush).size(), 1u);
  }
}

}  // namespace
}  // namespace korv::game::gm_mode_loop_smoke
