// The mode loop, the major-mode runner, the minor-scene runner and the
// preload of a minor scene on the port fixture: the order of every callee
// and callback with its arguments and return address, the stores of the
// mode state, the choice of the next minor scene (gaps, requests,
// wrap-around, tables out of index order), the override hook and the reset
// sequence.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "gm_shell_fixture.h"
#include "rt/access.h"
#include "rt/call.h"

namespace korv::game::gm_shell_mode_loop {
namespace {

// SM is 20 bytes of mode state. As the tests below use it, byte 0 is the current mode, 1 the
// requested mode, 2 the previous mode, 3 the current minor index, 4 the previous index and 5 a
// requested index plus one. Bytes 6 to 11 hold a saved copy of bytes 0 to 5, byte 12 is the exit
// request and the word at 16 is the override hook.
constexpr u32 SM = 0x80479D30, kResetRequest = 0x8046B0F4, kResetDone = 0x8046B0F0;
constexpr u32 kModeLoop = 0x801A4510, kRunMode = 0x801A43A0, kRunner = 0x801A4014, kPreload = 0x801A3F48;
// Entries of the mode table are 20 bytes apart with the mode id in byte 1, and id 45 ends the
// table.
constexpr u32 kAllModes = 0x801A50AC, kModes = 0x803DACA4;
constexpr u32 kMode = 0x80700000, kStates = 0x80700100, kClass = 0x80720000, kCache = 0x80730000;
// Callback addresses are multiples of 16, which leaves the low bits free for the tests to set.
constexpr u32 kOnLoad = 0x80710000, kOnUnload = 0x80710010, kPrep = 0x80710020, kDecide = 0x80710030,
              kOnFrame = 0x80710040, kOnEnter = 0x80710050, kOnExit = 0x80710060, kHook = 0x80710070;
using gm_shell::Callee;
using gm_shell::kPointer;
using gm_shell::Names;

// The number after each name is how many arguments appear in the event text, so memzero with 2
// reads as memzero(0x80479d30, 0x14).
const std::vector<Callee> kCallees = {
    {0x8000C160, "memzero", 2},
    {0x803503A8, "VIGetDTVStatus", 0},
    {0x80349278, "OSGetProgressiveMode", 0},
    {0x80018F58, "lbDvd_80018F58", 1},
    {0x80018CF4, "lbDvd_80018CF4", 1},
    {0x803A6048, "TUL_SisLib_803A6048", 1},
    {0x8001822C, "lbDvd_GetPreloadCacheScene", 0},
    {0x80015BB8, "lbHeap_80015BB8", 1},
    {0x80018254, "lbDvd_80018254", 0},
    {0x8001C5A4, "lbCardNew_ForgetMemory", 0},
    {0x8001D1F4, "lbCardGame_Reset", 0},
    {0x8001E27C, "lbSnap_8001E27C", 0},
    {0x803127D4, "Toy_803127D4", 0},
    {0x8031C8B8, "tyDisplay_8031C8B8", 0},
    {0x8001CDB4, "lb_8001CDB4", 0},
    {0x8001B760, "lbCardNew_CompleteAllTasks", 1},
    {0x8001F800, "lbMzmv_8001F800", 0},
    {0x80027DBC, "lbAudioAx_80027DBC", 0},
    {0x80377D18, "TUL_PadReset", 0},
    {0x8001B6F8, "lbCardNew_CompleteNextTask", 0},
    {0x80339F50, "DVDCheckDisk", 0},
    {0x8034844C, "OSResetSystem", 3},
    {0x8038EA50, "TUL_DevComIsBusy", 1},
    {0x8015FBA4, "gmMainLib_8015FBA4", 0},
    {0x801A3EF4, "gm_801A3EF4", 0},
    {0x803767A0, "TUL_VISetBlack", 1},
    {0x801A4CE0, "gm_FindGameSceneHandler", 1},
    {0x801A4BD4, "gm_801A4BD4", 0},
    {0x801A4B88, "gm_801A4B88", 1},
    {0x801A4D34, "gm_801A4D34", 2},
    {kOnLoad, "OnLoad", 0},
    {kOnUnload, "OnUnload", 0},
    {kPrep, "Prep", 1},
    {kDecide, "Decide", 1},
    {kOnFrame, "OnFrame", 0},
    {kOnEnter, "OnEnter", 1},
    {kOnExit, "OnExit", 1},
    {kHook, "hook", 0},
};
// Thrown by a stand-in to leave the mode loop, which never returns.
struct LoopEnded {};

// Shared set-up for the tests below: one mode at kMode with a table of minor scenes and one scene
// class, plus known mode state. A test changes only what its case needs, then calls one of the
// four functions directly.
struct ModeLoop : ::testing::Test, gm_shell::ShellFixture {
  ModeLoop() : ShellFixture(kCallees) {
    f.register_unit("vantor/gm/gm_1A3F");
    f.register_unit("vantor/gm/gmscdata");
    // memzero clears what it is told to, so the state that follows is real.
    f.stub(0x8000C160, [](rt::Cpu& c) {
      // The reset and start-up tests check zeros in the mode state after this call, so a stub that
      // only recorded it would leave the filler there.
      for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
    });
    // Every class lookup yields the same class record, whatever class number is asked for.
    f.stub(0x801A4CE0, [](rt::Cpu& c) { c.regs.gpr[3] = kClass; });
    f.stub(0x8001822C, [](rt::Cpu& c) { c.regs.gpr[3] = kCache; });
    // These lists give the calls of each function in code order, with kPointer for a call through
    // a pointer. The order matters where a target occurs twice, because ret picks a site by its
    // number: in kRunMode, site 0 of the runner is the override scene and site 1 the mode's own
    // scene.
    plant(kModeLoop, {kAllModes, 0x8000C160, kAllModes, kPointer, 0x803503A8, 0x80349278, kRunMode});
    plant(kRunMode, {kAllModes, 0x80018F58, kPointer, kPointer, kAllModes, kRunner, kRunner, kPointer});
    plant(kPreload, {0x80018CF4, 0x803A6048, 0x8001822C, 0x80015BB8, 0x80015BB8, 0x80018254, 0x8001C5A4,
                     0x8001D1F4, 0x8001E27C, 0x803127D4, 0x8031C8B8});
    plant(kRunner, {kPreload,   kPointer,   0x801A4CE0, 0x801A4BD4, 0x801A4B88, kPointer,   0x801A4D34,
                    kPointer,   kPointer,   0x8001CDB4, 0x8001B760, 0x8001F800, 0x80027DBC, 0x80377D18,
                    0x8001B6F8, 0x80339F50, 0x8034844C, 0x8001F800, 0x8038EA50, 0x8015FBA4, kAllModes,
                    0x8000C160, 0x801A3EF4, 0x801A42F8, 0x803767A0});
    // The mode and its scene class, with callback words whose low bits are set.
    f.set_u8(kMode + 0, 0x37);
    f.set_u8(kMode + 1, 12);
    // The low bits must be masked off before the call: the tests expect OnLoad at 0x80710000, not
    // at 0x80710001.
    f.set_u32(kMode + 4, kOnLoad | 1);
    f.set_u32(kMode + 8, kOnUnload | 2);
    f.set_u32(kMode + 12, 0);
    f.set_u32(kMode + 16, kStates);
    f.set_u8(kClass, 21);
    // This word is handed on unmasked: the frame loop callee is expected to receive 0x80710043,
    // low bits included.
    f.set_u32(kClass + 4, kOnFrame | 3);
    f.set_u32(kClass + 8, kOnEnter | 1);
    f.set_u32(kClass + 12, kOnExit | 2);
    states({0, 2, 5});
    // Distinct filler in every state byte shows which ones the code changes. The index, the index
    // request and the hook are then zeroed, so a run starts its search at 0 with no request and no
    // override.
    for (u32 i = 0; i < 20; ++i) f.set_u8(SM + i, u8(0x60 + i));
    f.set_u8(SM + 3, 0);
    f.set_u8(SM + 5, 0);
    f.set_u32(SM + 16, 0);
    f.set_u32(kResetRequest, 0);
    // A value the code would not store by itself; a reset is expected to turn it into 1.
    f.set_u32(kResetDone, 0x77);
  }

  // The state table: one entry per index, Prep and Decide set, class 21.
  void states(const std::vector<u8>& indices) {
    for (u32 i = 0; i < indices.size(); ++i) {
      // Entries are 24 bytes: index, preload argument, Prep, Decide, scene class at 12, then the
      // arguments for OnEnter at 16 and OnExit at 20. The last two differ per entry, so a mix-up
      // of scenes shows in the events.
      const u32 e = kStates + 24 * i;
      f.set_u8(e + 0, indices[i]);
      f.set_u8(e + 1, u8(0x90 + i));
      f.set_u32(e + 4, kPrep | 1);
      f.set_u32(e + 8, kDecide | 3);
      f.set_u8(e + 12, 21);
      f.set_u32(e + 16, 0x80740000 + 0x100 * i);
      f.set_u32(e + 20, 0x80750000 + 0x100 * i);
    }
    // Index 255 ends the table. Writing it after the last entry also cuts off entries left from a
    // longer table.
    f.set_u8(kStates + 24 * u32(indices.size()), 255);
  }

  // The index of the minor scene that each run of the runner chose.
  std::vector<u32> run_scenes(u32 runs) {
    // The choice is read back from the entry that Prep received in r3, so this works only while
    // Prep is set; 999 marks a run in which it was not called. The mode state is not reset between
    // runs, so each run goes on from the index the last one stored.
    std::vector<u32> chosen;
    for (u32 i = 0; i < runs; ++i) {
      f.clear_calls();
      f.cpu().regs.gpr[3] = kMode;
      f.call(kRunner);
      const auto preps = f.calls_to(kPrep);
      chosen.push_back(preps.empty() ? 999 : rt::read8(f.cpu(), preps[0].arg(3)));
    }
    return chosen;
  }
};

TEST_F(ModeLoop, MinorSceneRunnerCallsInOrder) {
  f.set_u8(SM + 3, 0);
  f.cpu().regs.gpr[3] = kMode;
  f.call(kRunner);
  const u32 e = kStates;
  // The first eleven events come from the preload, which the runner calls with the scene entry
  // before Prep. Class 21 gives the heap size 0x4800 and the 0x15 in the handler lookup.
  const Names want = {"lbDvd_80018CF4(0x90)",
                      "TUL_SisLib_803A6048(0x4800)",
                      "lbDvd_GetPreloadCacheScene",
                      "lbHeap_80015BB8(0x2)",
                      "lbHeap_80015BB8(0x3)",
                      "lbDvd_80018254",
                      "lbCardNew_ForgetMemory",
                      "lbCardGame_Reset",
                      "lbSnap_8001E27C",
                      "Toy_803127D4",
                      "tyDisplay_8031C8B8",
                      fmt::format("Prep({:#x})", e),
                      "gm_FindGameSceneHandler(0x15)",
                      "gm_801A4BD4",
                      fmt::format("gm_801A4B88({:#x})", e + 12),
                      "OnEnter(0x80740000)",
                      fmt::format("gm_801A4D34(0x80710043, {:#x})", e + 12),
                      "OnExit(0x80750000)",
                      fmt::format("Decide({:#x})", e),
                      "lb_8001CDB4",
                      "lbCardNew_CompleteAllTasks(0xb)",
                      "lbMzmv_8001F800"};
  EXPECT_EQ(events(), want);
  // Both heap answers were 0: both preload words are set.
  EXPECT_EQ(rt::read32(f.cpu(), kCache), 1u);
  EXPECT_EQ(rt::read32(f.cpu(), kCache + 4), 1u);
  // The number is the site within the runner. 0x8001F800 has two sites, and a run without a reset
  // must use the first.
  const std::vector<std::pair<u32, u32>> sites = {
      {0x801A4CE0, 0}, {0x801A4BD4, 0}, {0x801A4B88, 0}, {0x801A4D34, 0},
      {0x8001CDB4, 0}, {0x8001B760, 0}, {0x8001F800, 0}};
  for (const auto& [target, k] : sites) {
    // Only the first call to each target is compared. The flag makes a missing call fail, since
    // the loop alone would then check nothing.
    bool found = false;
    for (const auto& c : f.calls())
      if (c.target == target) {
        EXPECT_EQ(c.lr, ret(kRunner, target, k)) << name_of(c);
        found = true;
        break;
      }
    EXPECT_TRUE(found) << std::hex << target;
  }
  const auto heap = f.calls_to(0x80015BB8);
  ASSERT_EQ(heap.size(), 2u);
  EXPECT_EQ(heap[0].lr, ret(kPreload, 0x80015BB8, 0));
  EXPECT_EQ(heap[1].lr, ret(kPreload, 0x80015BB8, 1));
  // Index 0 ran; the next is 2, the previous 0.
  EXPECT_EQ(rt::read8(f.cpu(), SM + 3), 2u);
  EXPECT_EQ(rt::read8(f.cpu(), SM + 4), 0u);
}

TEST_F(ModeLoop, PreloadHeapSizeAndCacheWords) {
  struct Case {
    u8 scene_class;
    u32 heap;
    std::vector<u32> heap_answers;
    u32 word0, word1;
  };
  // Classes 5 and 43 ask for 0xC000 and class 8 for 0x2400; 9 and 44 sit just past two of these
  // and must fall back to 0x4800. The two heap answers belong to heaps 2 and 3 in turn: an answer
  // of 0 stores 1 in the matching cache word, any other leaves the 0xEE. So {1, 0} gives 0xEE and
  // 1.
  const Case cases[] = {{5, 0xC000, {0, 0}, 1, 1},   {43, 0xC000, {1, 0}, 0xEE, 1}, {8, 0x2400, {0, 7}, 1, 0xEE},
                        {0, 0x4800, {2, 3}, 0xEE, 0xEE}, {9, 0x4800, {0, 0}, 1, 1}, {44, 0x4800, {0, 0}, 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.scene_class);
    f.clear_calls();
    f.set_u32(kCache, 0xEE);
    f.set_u32(kCache + 4, 0xEE);
    f.set_u8(kStates + 12, k.scene_class);
    answers[0x80015BB8] = k.heap_answers;
    // The preload takes a scene entry in r3, not the mode that the runner takes.
    f.cpu().regs.gpr[3] = kStates;
    f.call(kPreload);
    ASSERT_EQ(f.calls_to(0x803A6048).size(), 1u);
    EXPECT_EQ(f.calls_to(0x803A6048)[0].arg(3), k.heap);
    EXPECT_EQ(rt::read32(f.cpu(), kCache), k.word0);
    EXPECT_EQ(rt::read32(f.cpu(), kCache + 4), k.word1);
    // The same eleven calls are made whatever the class and the heap answers.
    EXPECT_EQ(f.calls().size(), 11u);
  }
}

TEST_F(ModeLoop, NullCallbacksAreSkipped) {
  f.set_u32(kStates + 4, 0);
  f.set_u32(kStates + 8, 0);
  f.set_u32(kClass + 8, 0);
  f.set_u32(kClass + 12, 0);
  f.cpu().regs.gpr[3] = kMode;
  f.call(kRunner);
  for (const u32 cb : {kPrep, kDecide, kOnEnter, kOnExit}) EXPECT_TRUE(f.calls_to(cb).empty()) << std::hex << cb;
  // The frame loop still runs once and the index still moves from 0 to 2, so a missing Decide does
  // not stop the advance.
  EXPECT_EQ(f.calls_to(0x801A4D34).size(), 1u);
  EXPECT_EQ(rt::read8(f.cpu(), SM + 3), 2u);
}

TEST_F(ModeLoop, NextMinorSceneChoice) {
  struct Case {
    const char* what;
    std::vector<u8> indices;
    u8 start;
    std::vector<u32> runs;
  };
  // The start value is looked up by size: from 3 the next index present is 5, and from 0 in {4, 1,
  // 9} it is 1, although 4 comes first. Afterwards the runs follow the first entry in table order
  // with a larger index: 1 leads to 4, 4 to 9, and 9 has none larger, so the choice wraps to the
  // table's first entry, 4, and not to the smallest index. Index 1 is therefore not seen again.
  const Case cases[] = {
      {"gaps run in order and wrap", {0, 2, 5}, 0, {0, 2, 5, 0, 2}},
      {"search from a missing index", {0, 2, 5}, 3, {5, 0, 2}},
      {"out of order: search by value, advance in table order", {4, 1, 9}, 0, {1, 4, 9, 4, 9, 4}},
      {"a table of one entry", {7}, 0, {7, 7, 7}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    states(k.indices);
    f.set_u8(SM + 3, k.start);
    f.set_u8(SM + 5, 0);
    EXPECT_EQ(run_scenes(u32(k.runs.size())), k.runs);
  }
}

TEST_F(ModeLoop, DecideRequestsTheNextIndex) {
  states({0, 2, 5});
  f.set_u8(SM + 3, 0);
  // Decide asks for index 3 (stored plus one): the next search starts at 3 and takes 5.
  f.stub(kDecide, [](rt::Cpu& c) { rt::write8(c, SM + 5, 4); });
  EXPECT_EQ(run_scenes(1), std::vector<u32>{0});
  // The requested value is stored as it is, though the table has no index 3; the next run resolves
  // it. The request byte goes back to 0, or it would apply again after the following scene.
  EXPECT_EQ(rt::read8(f.cpu(), SM + 3), 3u);
  EXPECT_EQ(rt::read8(f.cpu(), SM + 4), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), SM + 5), 0u);
  // Back to a plain stub, so the next two runs advance on their own: 5, then the wrap to 0.
  f.stub(kDecide);
  EXPECT_EQ(run_scenes(2), (std::vector<u32>{5, 0}));
  // A current index set in Decide is both current and previous, then advanced from.
  f.stub(kDecide, [](rt::Cpu& c) {
    // The scene that ran was index 0, but the advance reads the byte after Decide, so it goes from
    // 2 to 5 and not from 0 to 2.
    rt::write8(c, SM + 3, 2);
    rt::write8(c, SM + 4, 2);
  });
  f.set_u8(SM + 3, 0);
  run_scenes(1);
  EXPECT_EQ(rt::read8(f.cpu(), SM + 3), 5u);
  EXPECT_EQ(rt::read8(f.cpu(), SM + 4), 2u);
}

TEST_F(ModeLoop, ResetSkipsExitAndDecideAndRestartsTheGame) {
  // Only a disk answer of 0 leads to OSResetSystem. 0x80000000 checks that the whole word is
  // compared, not just its low part.
  for (const u32 disk : {0u, 1u, 2u, 0x80000000u}) {
    SCOPED_TRACE(disk);
    f.clear_calls();
    f.set_u32(kResetRequest, 0);
    f.set_u32(kResetDone, 0x77);
    // The previous round's reset cleared the state, so the filler is written again to make the
    // next clearing visible.
    for (u32 i = 0; i < 20; ++i) f.set_u8(SM + i, u8(0x60 + i));
    f.set_u8(SM + 3, 0);
    // The request appears while the frame loop runs, after Prep and OnEnter, so the scene is
    // already set up when the runner finds it.
    f.stub(0x801A4D34, [](rt::Cpu& c) { rt::write32(c, kResetRequest, 1); });
    // The card task is repeated while it answers 11, so 11, 11, 4 makes three calls. The busy
    // query repeats while it is nonzero, so 1, 5, 0 also makes three.
    answers[0x8001B6F8] = {11, 11, 4};
    answers[0x80339F50] = {disk};
    answers[0x8038EA50] = {1, 5, 0};
    f.cpu().regs.gpr[3] = kMode;
    f.call(kRunner);
    Names want = {"gm_801A4D34(0x80710043, 0x8070010c)",
                  "lb_8001CDB4",
                  "lbCardNew_CompleteAllTasks(0xb)",
                  "lbMzmv_8001F800",
                  "lbAudioAx_80027DBC",
                  "TUL_PadReset",
                  "lbCardNew_CompleteNextTask",
                  "lbCardNew_CompleteNextTask",
                  "lbCardNew_CompleteNextTask",
                  "DVDCheckDisk"};
    if (disk == 0) want.push_back("OSResetSystem(0x1, 0x0, 0x0)");
    for (const char* s : {"lbMzmv_8001F800", "TUL_DevComIsBusy(0x1)", "TUL_DevComIsBusy(0x1)",
                          "TUL_DevComIsBusy(0x1)", "gmMainLib_8015FBA4", "memzero(0x80479d30, 0x14)", "gm_801A3EF4",
                          "TUL_VISetBlack(0x0)"})
      want.push_back(s);
    // The comparison starts at the frame loop call, since the order before it is covered by the
    // plain run above.
    const Names got = events();
    const auto from = std::find(got.begin(), got.end(), want.front());
    ASSERT_NE(from, got.end());
    EXPECT_EQ(Names(from, got.end()), want);
    EXPECT_TRUE(f.calls_to(kOnExit).empty());
    EXPECT_TRUE(f.calls_to(kDecide).empty());
    // The two teardown calls come from their own sites.
    const auto teardown = f.calls_to(0x8001F800);
    ASSERT_EQ(teardown.size(), 2u);
    EXPECT_EQ(teardown[0].lr, ret(kRunner, 0x8001F800, 0));
    EXPECT_EQ(teardown[1].lr, ret(kRunner, 0x8001F800, 1));
    // Cleared, then mode 40 requested with the exit request set.
    for (u32 i = 0; i < 20; ++i) {
      // Byte 1 is the requested mode and byte 12 the exit request. Both are set after the
      // clearing; in the other order memzero would wipe them.
      const u32 want_byte = i == 1 ? 40 : i == 12 ? 1 : 0;
      EXPECT_EQ(rt::read8(f.cpu(), SM + i), want_byte) << "state byte " << i;
    }
    EXPECT_EQ(rt::read32(f.cpu(), kResetDone), 1u);
    // The request stays set on return, because the mode runner still reads it to skip the unload,
    // and the mode loop clears it later.
    EXPECT_EQ(rt::read32(f.cpu(), kResetRequest), 1u);
  }
}

TEST_F(ModeLoop, RunModeFromLoadToUnload) {
  // Mode 12 lies third in the table; the walk stops at the first match.
  for (u32 i = 0; i < 5; ++i) {
    const u32 m = kModes + 20 * i;
    const u8 ids[] = {3, 7, 12, 12, 45};
    // Byte 0 of each entry becomes 0xF0 plus its position, so the 0xf2 expected in the first event
    // proves that the third entry was used.
    for (u32 b = 0; b < 20; ++b) f.set_u8(m + b, u8(0xF0 + i));
    f.set_u8(m + 1, ids[i]);
    // The other entries hold different callback addresses, so choosing the second entry with id 12
    // could not produce OnLoad.
    f.set_u32(m + 4, i == 2 ? kOnLoad | 1 : 0x80790000);
    f.set_u32(m + 8, i == 2 ? kOnUnload | 2 : 0x80790010);
  }
  u32 runs = 0;
  std::vector<u32> entries;
  f.stub(kRunner, [&](rt::Cpu& c) {
    entries.push_back(c.regs.gpr[3]);
    // The runner is repeated until byte 12 is set, here in the third scene. Byte 1 then becomes
    // the result in r3.
    if (++runs == 3) {
      rt::write8(c, SM + 12, 1);
      rt::write8(c, SM + 1, 33);
    }
  });
  // Only the low byte selects the mode: 0x0C is 12, and the bits above it must be ignored.
  f.cpu().regs.gpr[3] = 0xABCD0C;
  const mem::WriteLog log = f.call(kRunMode);
  EXPECT_EQ(f.cpu().regs.gpr[3] & 0xFF, 33u);
  EXPECT_EQ(entries, (std::vector<u32>{kModes + 40, kModes + 40, kModes + 40}));
  const Names want = {"lbDvd_80018F58(0xf2)", "OnLoad", "0x801a4014", "0x801a4014", "0x801a4014", "OnUnload"};
  EXPECT_EQ(events(), want);
  // The mode's start clears the exit request and the three indices, in this order.
  Names first;
  // Keeps the first four stores into the mode state. Later ones come from the runner stub and do
  // not belong to the mode's start.
  for (const std::string& s : testing::store_texts(log))
    if (s.compare(0, 6, "80479D") == 0 && first.size() < 4) first.push_back(s);
  EXPECT_EQ(first, (Names{"80479D3C: 00", "80479D33: 00", "80479D34: 00", "80479D35: 00"}));
  for (const auto& c : f.calls_to(kRunner)) EXPECT_EQ(c.lr, ret(kRunMode, kRunner, 1));
  EXPECT_EQ(f.calls_to(0x80018F58)[0].lr, ret(kRunMode, 0x80018F58));

  // A reset pending at the end skips the unload.
  f.clear_calls();
  runs = 0;
  // Any nonzero value counts as a pending reset, not just 1.
  f.set_u32(kResetRequest, 5);
  f.stub(kRunner, [](rt::Cpu& c) {
    rt::write8(c, SM + 12, 1);
    rt::write8(c, SM + 1, 40);
  });
  f.cpu().regs.gpr[3] = 12;
  f.call(kRunMode);
  EXPECT_EQ(f.cpu().regs.gpr[3] & 0xFF, 40u);
  EXPECT_TRUE(f.calls_to(kOnUnload).empty());
  // Null callbacks are not called.
  f.clear_calls();
  f.set_u32(kResetRequest, 0);
  // Offsets 44 and 48 are the OnLoad and OnUnload words of the third entry, which begins at 40.
  // The stub set above stays in place and ends the mode after one scene.
  f.set_u32(kModes + 44, 0);
  f.set_u32(kModes + 48, 0);
  f.cpu().regs.gpr[3] = 12;
  f.call(kRunMode);
  EXPECT_TRUE(f.calls_to(kOnLoad).empty());
  EXPECT_TRUE(f.calls_to(kOnUnload).empty());
}

TEST_F(ModeLoop, OverrideHookRunsOneSceneOfItsMode) {
  const u8 ids[] = {12, 30, 45};
  for (u32 i = 0; i < 3; ++i) {
    f.set_u8(kModes + 20 * i, u8(0xE0 + i));
    f.set_u8(kModes + 20 * i + 1, ids[i]);
    f.set_u32(kModes + 20 * i + 4, 0);
    f.set_u32(kModes + 20 * i + 8, 0);
  }
  struct Case {
    const char* what;
    std::vector<u32> hook;
    u32 reset_in_override;
    std::vector<u32> entries;
  };
  // The hook is asked before each scene, so its answers are used in turn. Its mode id is the low
  // byte: 0x1200 | 30 is 0x121E, and 0x1E is 30. With {30, 45} the first scene belongs to mode 30
  // at kModes + 20 and the second to mode 12 again.
  const Case cases[] = {
      {"45 acts as no hook", {45, 45}, 0, {kModes, kModes}},
      {"another mode first", {0x1200 | 30, 45}, 0, {kModes + 20, kModes}},
      {"a reset in the override keeps the cleared state", {30, 45}, 1, {kModes + 20, kModes}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kResetRequest, 0);
    f.set_u32(SM + 16, kHook | 2);
    answers[kHook] = k.hook;
    std::vector<u32> entries;
    std::vector<std::vector<u8>> seen;
    const bool reset = k.reset_in_override != 0;
    f.stub(kRunner, [&, reset](rt::Cpu& c) {
      entries.push_back(c.regs.gpr[3]);
      std::vector<u8> bytes;
      // The state is copied before the stub changes it, so seen shows what the runner finds on
      // entry.
      for (u32 i = 0; i < 13; ++i) bytes.push_back(rt::read8(c, SM + i));
      seen.push_back(bytes);
      // Each scene moves the indices on, so a restore shows.
      rt::write8(c, SM + 3, 9);
      rt::write8(c, SM + 4, 8);
      rt::write8(c, SM + 5, 7);
      // Raised inside the override scene, this makes the mode runner leave out the restore that
      // would otherwise overwrite the state a reset has prepared.
      if (entries.size() == 1 && reset) rt::write32(c, kResetRequest, 1);
      if (entries.size() == 2) {
        rt::write8(c, SM + 12, 1);
        rt::write8(c, SM + 1, 2);
      }
    });
    // The saved copy in byte 6 is checked against this value, so it is set here because the test
    // enters below the mode loop.
    f.set_u8(SM + 0, 12);
    f.cpu().regs.gpr[3] = 12;
    f.call(kRunMode);
    EXPECT_EQ(entries, k.entries);
    ASSERT_EQ(seen.size(), 2u);
    if (k.entries[0] == kModes + 20) {
      // The override scene runs with the indices and exit request cleared,
      // the six bytes saved, and the current mode unchanged.
      EXPECT_EQ(seen[0][0], 12u);
      EXPECT_EQ(seen[0][3], 0u);
      EXPECT_EQ(seen[0][4], 0u);
      EXPECT_EQ(seen[0][5], 0u);
      EXPECT_EQ(seen[0][12], 0u);
      EXPECT_EQ(seen[0][6], 12u) << "saved current mode";
      EXPECT_EQ(seen[0][9], 0u) << "saved current index";
      // Afterwards the six bytes come back unless a reset is pending.
      EXPECT_EQ(seen[1][3], reset ? 9u : 0u);
      EXPECT_EQ(seen[1][4], reset ? 8u : 0u);
      EXPECT_EQ(seen[1][5], reset ? 7u : 0u);
      const auto runner = f.calls_to(kRunner);
      EXPECT_EQ(runner[0].lr, ret(kRunMode, kRunner, 0));
      EXPECT_EQ(runner[1].lr, ret(kRunMode, kRunner, 1));
    } else {
      // With no override nothing is saved or restored, so the index written by the first scene
      // carries over to the second.
      EXPECT_EQ(seen[1][3], 9u);
    }
    EXPECT_EQ(f.calls_to(kHook).size(), 2u);
  }
}

TEST_F(ModeLoop, ModeLoopInitialisesAndChainsModes) {
  // The walk ends at id 45, whose OnInit word is not called.
  const u32 inits[] = {0x80780000, 0, 0x80780010 | 3, 0x80780020, 0x80780030};
  const u8 ids[] = {0, 1, 2, 3, 45};
  for (u32 i = 0; i < 5; ++i) {
    f.set_u8(kModes + 20 * i + 1, ids[i]);
    f.set_u32(kModes + 20 * i + 12, inits[i]);
  }
  for (const u32 a : {0x80780000u, 0x80780010u, 0x80780020u, 0x80780030u}) f.stub(a);
  struct Case {
    u32 dtv, buttons, progressive;
    u32 first;
    bool asks_progressive;
  };
  // A DTV status of 0 gives mode 40 without a further question. Otherwise bit 0x200 gives 39 at
  // once, and without it the progressive setting decides, where only exactly 1 gives 39. Mask
  // 0xFDFF holds every bit but that one, and the status 0x100 checks that the whole word is
  // tested.
  const Case cases[] = {{0, 0x200, 1, 40, false}, {1, 0x200, 0, 39, false}, {1, 0xFDFF, 1, 39, true},
                        {1, 0, 2, 40, true},      {1, 0, 0, 40, true},      {0x100, 0, 1, 39, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("dtv {} buttons {:#x} progressive {}", k.dtv, k.buttons, k.progressive));
    f.clear_calls();
    f.set_u16(0x804D6B30, u16(k.buttons));
    answers[0x803503A8] = {k.dtv};
    answers[0x80349278] = {k.progressive};
    // Filler for the start-up memzero to clear, since the state is expected to be set up from
    // zero.
    for (u32 i = 0; i < 20; ++i) f.set_u8(SM + i, 0x5A);
    f.set_u32(kResetRequest, 3);
    std::vector<std::pair<u32, u32>> runs;  // (r3, previous mode) at each call
    // The first result, 0x107, has a byte above the mode id; only its low byte, 7, may reach the
    // next call and the previous-mode byte.
    const u32 next[] = {0x107, 9, 11};
    f.stub(kRunMode, [&](rt::Cpu& c) {
      runs.push_back({c.regs.gpr[3], rt::read8(c, SM + 2)});
      // The third call leaves the endless loop. Its arguments are recorded first, which gives two
      // complete mode changes to check.
      if (runs.size() == 3) throw LoopEnded{};
      c.regs.gpr[3] = next[runs.size() - 1];
      if (runs.size() == 2) rt::write32(c, kResetRequest, 0);
    });
    EXPECT_THROW(f.call(kModeLoop), LoopEnded);
    Names got = events();
    const Names want_start = {"memzero(0x80479d30, 0x14)", "0x80780000", "0x80780010", "0x80780020",
                              "VIGetDTVStatus"};
    ASSERT_GE(got.size(), want_start.size());
    EXPECT_EQ(Names(got.begin(), got.begin() + 5), want_start);
    EXPECT_EQ(f.calls_to(0x80349278).size(), k.asks_progressive ? 1u : 0u);
    ASSERT_EQ(runs.size(), 3u);
    // Before the first mode the previous mode is 45, the id that ends the table and so stands for
    // no mode.
    EXPECT_EQ(runs[0], (std::pair<u32, u32>{k.first, 45}));
    EXPECT_EQ(runs[1].first & 0xFF, 7u);
    EXPECT_EQ(runs[1].second, k.first);
    EXPECT_EQ(runs[2].first & 0xFF, 9u);
    EXPECT_EQ(runs[2].second, 7u);
    EXPECT_EQ(rt::read32(f.cpu(), kResetRequest), 0u) << "cleared after the first mode";
    const auto memzero = f.calls_to(0x8000C160);
    ASSERT_EQ(memzero.size(), 1u);
    EXPECT_EQ(memzero[0].lr, ret(kModeLoop, 0x8000C160));
    EXPECT_EQ(f.calls_to(kRunMode)[0].lr, ret(kModeLoop, kRunMode));
  }
}

TEST_F(ModeLoop, ResetRequestClearedOnlyWhenSet) {
  // The loop writes the reset word only when it is nonzero.
  f.set_u8(kModes + 1, 45);
  answers[0x803503A8] = {0};
  f.set_u32(kResetRequest, 0);
  u32 n = 0;
  f.stub(kRunMode, [&](rt::Cpu& c) {
    // Throwing on the second call lets the loop pass once through the code after a mode, where the
    // reset word is tested.
    if (++n == 2) throw LoopEnded{};
    c.regs.gpr[3] = 1;
  });
  // The log is opened and closed by hand because f.call hands it over only on a normal return, and
  // this call ends in an exception.
  mem::begin_write_log(f.cpu().memory);
  EXPECT_THROW(rt::call_guest(f.cpu(), kModeLoop, testing::kReturnAddress), LoopEnded);
  const mem::WriteLog log = mem::end_write_log(f.cpu().memory);
  // Each text starts with the eight-digit address of the store, so the prefix is enough to find a
  // write to the reset word, even one that stores 0 over 0.
  for (const std::string& s : testing::store_texts(log)) EXPECT_NE(s.substr(0, 8), "8046B0F4") << s;
}

}  // namespace
}  // namespace korv::game::gm_shell_mode_loop
