// The trophy scene's ports on the port fixture: the entry with its
// developer prelude, records, remembered position and archives; the frame;
// the set-up; the ring preparation; the hand-over and teardown; the mode's
// start and resets; the viewer's cameras and proc; the view transitions;
// the developer list's window and rows; the point distance. Every callee
// outside these ports is a stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "ppc/fp_single.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::ty_toy_scene_test {
namespace ty_toy_scene {
namespace {

using testing::PortFixture;
using testing::StubCall;

// The ports.
constexpr u32 kOnEnter = 0x80311AB0, kOnFrame = 0x80312018, kSetUp = 0x80310324, kRing = 0x8030FE48;
constexpr u32 kHandOver = 0x80310660, kModeInit = 0x803122D0, kErase = 0x80311960, kForget = 0x803127D4;
constexpr u32 kLoadFiles = 0x803102D0, kExitCleanUp = 0x80311F5C, kViewer = 0x8030FA50;
constexpr u32 kTransition = 0x80308F04, kListWindow = 0x803114E8, kListRow = 0x803109A0, kDistance = 0x80309338;
// Their callees.
constexpr u32 kMemzero = 0x8000C160, kSavedJP = 0x8000AE58, kLoadSymbols = 0x80016C64, kFreeArchive = 0x80016EFC;
constexpr u32 kSavedFlags = 0x8015CC78, kSavedCategoryFlags = 0x8015CC84, kSavedCount = 0x8015CC90;
constexpr u32 kMusic = 0x8015ED5C, kPlay = 0x80023F28, kPort = 0x801677E8, kOnePlayer = 0x8016B498;
constexpr u32 kGameMode = 0x801A4310, kLeave = 0x801A4B60, kDevRemove = 0x803020FC;
constexpr u32 kMemAlloc = 0x8037F1E4, kFree = 0x8037F1B0, kGObjFree = 0x80390228, kRemoveProcs = 0x8038FED4;
constexpr u32 kFogSet = 0x8037D970, kTextsDown = 0x803A5E70, kTextArchive = 0x803A62A0;
constexpr u32 kInfoWindow = 0x80311788, kEnterScene = 0x8031263C, kFileRecord = 0x8030813C;
constexpr u32 kGObjCreate = 0x803901F0, kSetupProc = 0x8038FD54, kPadRenew = 0x80377CE8;

// Guest memory of the test.
constexpr u32 kWorking = 0x804A284C;
// The states are 293 halfwords from offset 0xA, so they end at 0xA + 586 = 0x254, where the
// remembered position starts. The last shown trophy (0x256) and the count (0x258) follow, which
// makes the working record 0x25A = 602 bytes long.
constexpr u32 kWorkingStates = kWorking + 0xA, kWorkingCount = kWorking + 0x258;
constexpr u32 kRemembered = kWorking + 0x254, kShownLast = kWorking + 0x256;
// The saved store as the stubs hand it out. Its 293 state halfwords take 586 bytes and end at
// 0x8060024A, clear of the category flags at 0x80600300.
constexpr u32 kSavedStates = 0x80600000, kSavedCategories = 0x80600300, kSavedCountWord = 0x80600310;
constexpr u32 kHeap = 0x80700000;
constexpr u32 kDbLevel = 0x804D4A08, kPads = 0x804C20BC;
constexpr u32 kFlagL = 0x804D6E50, kFlagZ = 0x804D6EA2, kFlagEA1 = 0x804D6EA1, kListSwitch = 0x804D6EA0;
constexpr u32 kViewerWord = 0x804D6E68, kSceneWord = 0x804D6ED8, kLightWord = 0x804D6ED4, kIdListWord = 0x804D6EDC;
constexpr u32 kTableWord = 0x804D6E64, kRingWord = 0x804D6EE0, kMarkerWord = 0x804D6E6C;

// Gives one store the text form that testing::store_texts uses, so a whole store log can be
// compared as strings.
std::string store_text(u32 addr, u32 word) { return fmt::format("{:08X}: {:08X}", addr, word); }
// The back chain of an 8-byte frame: the caller's stack pointer, stored 8 bytes below itself.
std::string fmt_back_chain(u32 sp) { return store_text(sp - 8, sp); }

// The common setting of the tests: the ports' unit registered on the fixture, with stubs for the
// calls that leave it. The stubs capture this and read the fields when called, so a test may
// change one_player, game_mode, music or japanese after construction. For the same reason a World
// must stay where it was built and not be copied.
struct World {
  PortFixture f;
  bool one_player = false;
  u32 game_mode = 0;
  u32 heap = kHeap;
  // Any value but "no music"; a test that wants none sets 0xFFFFFFFF.
  u32 music = 5;
  u32 japanese = 0;

  World() {
    f.register_unit("vantor/ty/toy");
    f.stub(kOnePlayer, [this](rt::Cpu& c) { c.regs.gpr[3] = one_player ? 1 : 0; });
    f.stub(kGameMode, [this](rt::Cpu& c) { c.regs.gpr[3] = game_mode; });
    f.stub(kSavedFlags, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; });
    f.stub(kSavedCategoryFlags, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedCategories; });
    f.stub(kSavedCount, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedCountWord; });
    // Clears for real, r4 bytes from r3, so tests can check the memory afterwards as well as the
    // arguments.
    f.stub(kMemzero, [](rt::Cpu& c) {
      for (u32 i = 0; i < c.regs.gpr[4]; ++i) rt::write8(c, c.regs.gpr[3] + i, 0);
    });
    f.stub(kMemAlloc, [this](rt::Cpu& c) {
      const u32 size = c.regs.gpr[3];
      // Fresh memory is filled with 0xA5, so a record that is not cleared after its allocation
      // does not pass for zeroed.
      for (u32 i = 0; i < size; ++i) rt::write8(c, heap + i, 0xA5);
      c.regs.gpr[3] = heap;
      // Rounds the size up to 16 and adds a gap of 16, so blocks stay aligned and never touch: 100
      // bytes move the heap by 131 & ~15 = 128, 8 bytes by 32.
      heap += (size + 31) & ~15u;
    });
    f.stub(kMusic, [this](rt::Cpu& c) { c.regs.gpr[3] = music; });
    f.stub(kSavedJP, [this](rt::Cpu& c) { c.regs.gpr[3] = japanese; });
    // The list window and the set-up belong to the same unit as the entry. Stubbing them after
    // register_unit puts the stubs in their place, so entry tests see just the calls; SetUpWorld
    // registers the unit again to undo this.
    for (const u32 a : {kPort, kPlay, kTextArchive, kInfoWindow, kEnterScene, kListWindow, kSetUp}) f.stub(a);
  }

  // Returns the single call to target. A wrong count fails the test but does not stop it, since a
  // function with a result cannot use ASSERT; with no call an empty StubCall comes back, so
  // callers never index an empty vector.
  StubCall only(u32 target) {
    const auto calls = f.calls_to(target);
    EXPECT_EQ(calls.size(), 1u) << std::hex << target;
    return calls.empty() ? StubCall{} : calls[0];
  }
  // The r3 of each call to target; arg counts by register number, so arg(3) is the first argument.
  std::vector<u32> first_args(u32 target) {
    std::vector<u32> out;
    for (const StubCall& c : f.calls_to(target)) out.push_back(c.arg(3));
    return out;
  }
  // The link register at each call, which tells from which place in the port the call was made.
  std::vector<u32> return_addresses(u32 target) {
    std::vector<u32> out;
    for (const StubCall& c : f.calls_to(target)) out.push_back(c.lr);
    return out;
  }
};

// The developer prelude: nothing below level 3; at level 3 each scan stops
// at the first port holding anything and takes that port's word.
TEST(TyToyScene, EntryDeveloperPrelude) {
  // One pad situation and what the entry must leave behind. A held word is read by bits: 0x40 sets
  // the L flag, 0x10 the Z flag, 0x20 is R and 0x1000 is start.
  struct Case {
    const char* what;
    u32 level;
    std::vector<u32> held;  // ports 0..3
    u8 switch_before;
    u8 l, z, switch_after;
    // The port numbers given to kPort, one for each of the four scans; empty when no port holds
    // anything or the level is below 3.
    std::vector<u32> controlling;
  };
  // The rows fix how the list switch moves at level 3. With nothing held it steps up by one as a
  // byte, so 1 gives 2 and 255 gives 0. With a port held, R gives 1 even together with start (7 to
  // 1), and start alone gives 0. In "port 0 first" the 0x40 on port 1 must not set the L flag,
  // because port 0 already holds 0x100.
  const Case cases[] = {
      {"level 2", 2, {0x40, 0x10, 0x20, 0}, 1, 0, 0, 1, {}},
      {"no input", 3, {0, 0, 0, 0}, 1, 0, 0, 2, {}},
      {"switch wraps", 3, {0, 0, 0, 0}, 255, 0, 0, 0, {}},
      {"z on port 2", 3, {0, 0, 0x10, 0}, 0, 0, 1, 0, {2, 2, 2, 2}},
      {"port 0 first", 3, {0x100, 0x40, 0, 0}, 0, 0, 0, 0, {0, 0, 0, 0}},
      {"r", 3, {0x20, 0, 0, 0}, 0, 0, 0, 1, {0, 0, 0, 0}},
      {"start and r", 3, {0x1020, 0, 0, 0}, 7, 0, 0, 1, {0, 0, 0, 0}},
      {"start alone", 3, {0, 0, 0, 0x1000}, 7, 0, 0, 0, {3, 3, 3, 3}},
  };
  for (const Case& c : cases) {
    World w;
    w.f.set_u32(kDbLevel, c.level);
    // The pad records lie 68 bytes apart, and the held buttons are the first word of each.
    for (u32 p = 0; p < 4; ++p) w.f.set_u32(kPads + 68 * p, c.held[p]);
    w.f.set_u8(kListSwitch, c.switch_before);
    // A value other than zero, so that the clearing shows; it is expected at level 2 as well,
    // outside the level 3 scans.
    w.f.set_u8(kFlagEA1, 0x77);
    w.f.call(kOnEnter);
    EXPECT_EQ(rt::read8(w.f.cpu(), kFlagL), c.l) << c.what;
    EXPECT_EQ(rt::read8(w.f.cpu(), kFlagZ), c.z) << c.what;
    EXPECT_EQ(rt::read8(w.f.cpu(), kFlagEA1), 0) << c.what;
    EXPECT_EQ(rt::read8(w.f.cpu(), kListSwitch), c.switch_after) << c.what;
    EXPECT_EQ(w.first_args(kPort), c.controlling) << c.what;
    // z is 0 or 1 and so doubles as the expected number of calls: the info window opens just when
    // the Z flag was set.
    EXPECT_EQ(w.f.calls_to(kInfoWindow).size(), c.z) << c.what;
    // A switch of exactly 1 opens the developer list in place of the set-up and leaves the music
    // alone. The "level 2" row shows that this holds below level 3 too, since its switch stays at
    // 1.
    const bool list = c.switch_after == 1;
    EXPECT_EQ(w.f.calls_to(kListWindow).size(), list ? 1u : 0u) << c.what;
    EXPECT_EQ(w.f.calls_to(kSetUp).size(), list ? 0u : 1u) << c.what;
    EXPECT_EQ(w.f.calls_to(kMusic).empty(), list) << c.what;
  }
}

// Each scan's calls return after their own block; port 2 shows the four.
TEST(TyToyScene, EntryPortCallsReturnWhereEachScanGoesOn) {
  World w;
  w.f.set_u32(kDbLevel, 3);
  // 0x70 is L, R and Z together (0x40 + 0x20 + 0x10), so one run sets both flags and puts the
  // switch at 1.
  w.f.set_u32(kPads + 68 * 2, 0x70);
  w.f.call(kOnEnter);
  EXPECT_EQ(w.return_addresses(kPort), (std::vector<u32>{0x80311B60, 0x80311C10, 0x80311CC0, 0x80311D78}));
  EXPECT_EQ(rt::read8(w.f.cpu(), kFlagL), 1);
  EXPECT_EQ(rt::read8(w.f.cpu(), kFlagZ), 1);
  EXPECT_EQ(rt::read8(w.f.cpu(), kListSwitch), 1);
}

// Seven allocations, each stored before the next, then seven clears of the
// same records; the frame as the guest's prologue writes it.
TEST(TyToyScene, EntryRecordsAndFrame) {
  World w;
  w.f.set_u32(kDbLevel, 0);
  rt::Cpu& cpu = w.f.cpu();
  const u32 sp = cpu.regs.gpr[1];
  // Recognisable values in the saved registers, to be found again in the frame and, for r31, back
  // in the register after the return.
  cpu.regs.gpr[29] = 0x29292929;
  cpu.regs.gpr[30] = 0x30303030;
  cpu.regs.gpr[31] = 0x31313131;
  w.f.call(kOnEnter);
  const u32 words[] = {kViewerWord, kSceneWord, kLightWord, kIdListWord, kTableWord, kRingWord, kMarkerWord};
  // Some sizes follow from the layouts used elsewhere in these tests: 586 is 293 halfword ids,
  // 1758 is 293 table rows of 6 bytes, and 344 is 13 ring nodes of 24 bytes (312) with 32 bytes of
  // ring fields behind them.
  const u32 sizes[] = {100, 92, 228, 586, 1758, 344, 8};
  const auto allocs = w.f.calls_to(kMemAlloc);
  const auto clears = w.f.calls_to(kMemzero);
  ASSERT_EQ(allocs.size(), 7u);
  ASSERT_EQ(clears.size(), 7u);
  for (u32 i = 0; i < 7; ++i) {
    EXPECT_EQ(allocs[i].arg(3), sizes[i]);
    EXPECT_EQ(clears[i].arg(3), rt::read32(cpu, words[i]));
    EXPECT_EQ(clears[i].arg(4), sizes[i]);
    if (i > 0) {
      EXPECT_EQ(rt::read32(cpu, words[i - 1]), clears[i - 1].arg(3));
    }
  }
  EXPECT_EQ(w.return_addresses(kMemAlloc).front(), 0x80311DB4u);
  EXPECT_EQ(w.return_addresses(kMemzero).back(), 0x80311E54u);
  EXPECT_EQ(w.only(kEnterScene).lr, 0x80311E58u);
  // The frame is 88 bytes: the back chain at its bottom, r29 to r31 just below the caller's stack
  // pointer, and the link register in the caller's frame at sp + 4.
  EXPECT_EQ(rt::read32(cpu, sp - 88), sp);
  EXPECT_EQ(rt::read32(cpu, sp + 4), testing::kReturnAddress);
  EXPECT_EQ(rt::read32(cpu, sp - 4), 0x31313131u);
  EXPECT_EQ(rt::read32(cpu, sp - 8), 0x30303030u);
  EXPECT_EQ(rt::read32(cpu, sp - 12), 0x29292929u);
  EXPECT_EQ(cpu.regs.gpr[1], sp);
  EXPECT_EQ(cpu.regs.gpr[31], 0x31313131u);
}

// A saved LR changed under the entry takes it on there, as the guest's
// return does.
TEST(TyToyScene, EntryReturnFollowsTheSavedLinkRegister) {
  World w;
  constexpr u32 kElsewhere = 0x80001900;
  w.f.stub(kElsewhere);
  // While the set-up runs, r1 is the entry's own stack pointer, 88 below the caller's. So r1 + 92
  // is sp + 4, the slot the entry reloads its link register from.
  w.f.stub(kSetUp, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[1] + 92, kElsewhere); });
  w.f.call(kOnEnter);
  EXPECT_EQ(w.f.calls_to(kElsewhere).size(), 1u);
}

// The remembered position against the count of the chosen store.
TEST(TyToyScene, EntryRememberedPosition) {
  struct Case {
    u16 position;
    bool one_player;
    u16 count;
    u16 after;
    u32 count_calls;
  };
  // A position is dropped to 0 when it is greater than the count, not when equal: 5 of 5 stays, 6
  // of 5 goes. 0xFFFF goes to 0 without asking for a count. The comparison is signed, so a count
  // of 0x8006 is negative and 6 is dropped.
  for (const Case& c : {Case{0xFFFF, false, 5, 0, 0}, Case{5, false, 5, 5, 1}, Case{6, false, 5, 0, 1},
                        Case{6, true, 0x8006, 0, 0}, Case{6, true, 6, 6, 0}}) {
    World w;
    w.one_player = c.one_player;
    w.f.set_u16(kRemembered, c.position);
    // In one-player mode the count comes from the working record itself, which is why those rows
    // expect no call to kSavedCount.
    w.f.set_u16(c.one_player ? kWorkingCount : kSavedCountWord, c.count);
    // Both bytes start at other values than zero, so the entry's reset of them shows in each row.
    w.f.set_u8(kWorking + 1, 2);
    w.f.set_u8(kWorking + 2, 1);
    w.f.call(kOnEnter);
    EXPECT_EQ(rt::read16(w.f.cpu(), kRemembered), c.after) << c.position;
    EXPECT_EQ(w.f.calls_to(kSavedCount).size(), c.count_calls) << c.position;
    EXPECT_EQ(w.f.calls_to(kOnePlayer).size(), c.position == 0xFFFF ? 0u : 1u);
    EXPECT_EQ(rt::read8(w.f.cpu(), kWorking + 1), 0);
    EXPECT_EQ(rt::read8(w.f.cpu(), kWorking + 2), 0);
  }
}

// The text archives by the saved language; the music only when there is one.
TEST(TyToyScene, EntryArchivesAndMusic) {
  for (const u32 jp : {1u, 0u}) {
    World w;
    w.japanese = jp;
    // -1 means no music: the entry asks once, plays nothing and still goes on to the set-up.
    w.music = 0xFFFFFFFF;
    w.f.call(kOnEnter);
    const auto loads = w.f.calls_to(kTextArchive);
    ASSERT_EQ(loads.size(), 2u);
    const u32 base = jp ? 0x803FE808 : 0x803FE840;
    EXPECT_EQ(loads[0].arg(3), 0u);
    EXPECT_EQ(loads[0].arg(4), base);
    EXPECT_EQ(loads[0].arg(5), base + 12);
    EXPECT_EQ(loads[1].arg(3), 3u);
    EXPECT_EQ(loads[1].arg(4), jp ? 0x803FE820u : 0x803FE85Cu);
    EXPECT_EQ(loads[1].arg(5), jp ? 0x803FE830u : 0x803FE86Cu);
    EXPECT_EQ(loads[1].lr, jp ? 0x80311EE0u : 0x80311F04u);
    EXPECT_EQ(w.f.calls_to(kMusic).size(), 1u);
    EXPECT_TRUE(w.f.calls_to(kPlay).empty());
    EXPECT_EQ(w.only(kSetUp).lr, 0x80311F40u);
  }
  World w;
  w.music = 0x2A;
  w.f.call(kOnEnter);
  // With music there are two queries, one to test for it and one for the value to play.
  EXPECT_EQ(w.return_addresses(kMusic), (std::vector<u32>{0x80311F2C, 0x80311F38}));
  EXPECT_EQ(w.only(kPlay).arg(3), 0x2Au);
}

// The frame leaves the scene once the exit request is set, every frame.
TEST(TyToyScene, FrameLeavesOnTheExitRequest) {
  // 0x80 has just the top bit set, so the request must be tested as a whole byte, not by its low
  // bit or as a positive signed value.
  for (const u8 request : {u8(0), u8(0x80)}) {
    World w;
    w.f.stub(kExitCleanUp);
    w.f.stub(kLeave);
    plant_calls(w.f, kOnFrame, {kExitCleanUp, kLeave});
    w.f.set_u8(kWorking + 4, request);
    const u32 sp = w.f.cpu().regs.gpr[1];
    const auto log = w.f.call(kOnFrame);
    const size_t calls = request ? 1 : 0;
    EXPECT_EQ(w.f.calls_to(kExitCleanUp).size(), calls);
    EXPECT_EQ(w.f.calls_to(kLeave).size(), calls);
    if (!request) {
      // Without a request the back chain is the one store the frame may make.
      EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{fmt_back_chain(sp)}));
    }
  }
}

// Hand-over and teardown: the shown trophy remembered when one is owned
// (its first-unlock mark cleared), and with the flag every object freed.
struct TeardownWorld : World {
  // The records that the unit's pointer words are set to. Inside this struct, and where tests
  // write TeardownWorld::kViewer, the name means the viewer's record and hides the viewer port's
  // address declared above.
  static constexpr u32 kViewer = 0x80710000, kLights = 0x80711000, kMarker = 0x80712000, kRingRec = 0x80713000,
                       kScene = 0x80714000, kIds = 0x80715000;
  TeardownWorld() {
    for (const u32 a : {kFreeArchive, kGObjFree, kRemoveProcs, kFogSet, kTextsDown}) f.stub(a);
    plant_call_counts(f, kHandOver,
                      {{kOnePlayer, 4},
                       {kGameMode, 4},
                       {kSavedCount, 2},
                       {kSavedFlags, 2},
                       {kTextsDown, 1},
                       {kFreeArchive, 4},
                       {kGObjFree, 13},
                       {kRemoveProcs, 1},
                       {kFogSet, 1}});
    f.set_u32(kViewerWord, kViewer);
    f.set_u32(kLightWord, kLights);
    f.set_u32(kMarkerWord, kMarker);
    f.set_u32(kRingWord, kRingRec);
    f.set_u32(kSceneWord, kScene);
    f.set_u32(kIdListWord, kIds);
    // Offset 0x154 is the current position. Position 2 picks the halfword at kIds + 4, which makes
    // trophy 0x101 the one whose state is looked up.
    f.set_u16(kRingRec + 0x154, 2);
    f.set_u16(kIds + 4, 0x0101);
    // Offset 0x140 points at the current node, here node 2 at 2 * 24 = 48. The id at its offset
    // 0x10 is what the hand-over stores as last shown.
    f.set_u32(kRingRec + 0x140, kRingRec + 48);
    f.set_u16(kRingRec + 48 + 0x10, 0x8123);
  }
};

TEST(TyToyScene, HandOverRemembersTheShownTrophy) {
  // Once with the first-unlock mark 0x8000 and once without; both must end as 0x0005.
  for (const u16 state : {u16(0x8005), u16(0x0005)}) {
    TeardownWorld w;
    w.f.set_u16(kSavedCountWord, 3);
    w.f.set_u16(kSavedStates + 2 * 0x101, state);
    w.f.call(kHandOver);
    EXPECT_EQ(rt::read16(w.f.cpu(), kSavedStates + 2 * 0x101), 0x0005);
    // The saved flags are fetched a second time just to write the state back, so a state without
    // the mark needs one fetch.
    EXPECT_EQ(w.f.calls_to(kSavedFlags).size(), state & 0x8000 ? 2u : 1u);
    EXPECT_EQ(rt::read16(w.f.cpu(), kRemembered), 2);
    EXPECT_EQ(rt::read16(w.f.cpu(), kShownLast), 0x8123);
    // The flag in r3 was not raised, so remembering the trophy must free nothing.
    EXPECT_TRUE(w.f.calls_to(kGObjFree).empty());
  }
  TeardownWorld w;
  const u32 sp = w.f.cpu().regs.gpr[1];
  const auto log = w.f.call(kHandOver);
  EXPECT_EQ(testing::store_texts(log), (std::vector<std::string>{store_text(sp - 56, sp)}));
  EXPECT_EQ(w.f.calls().size(), 3u);  // the count's choice only
}

TEST(TyToyScene, TeardownFreesInOrder) {
  TeardownWorld w;
  rt::Cpu& cpu = w.f.cpu();
  const u32 v = TeardownWorld::kViewer, l = TeardownWorld::kLights, s = TeardownWorld::kScene;
  // Values starting with 0x81 are objects and those starting with 0x82 are archives, so the
  // argument lists below show which word each release came from.
  for (u32 k = 0; k < 6; ++k) w.f.set_u32(v + 4 * k, 0x81000000 + k);
  w.f.set_u32(0x804D6EC8, 0x82000000);
  w.f.set_u32(l + 0x0C, 0x82000001);
  w.f.set_u32(l + 0x00, 0x81000010);
  w.f.set_u32(l + 0x04, 0x81000014);
  w.f.set_u32(l + 0x08, 0x81000018);
  w.f.set_u32(l + 0x10, 5);
  w.f.set_u32(s + 0x58, 0x82000002);
  w.f.set_u32(s + 0x0C, 0x8100000C);
  w.f.set_u32(0x804A2AA8, 0x81000020);
  w.f.set_u32(0x804A2AAC, 0x1);
  w.f.set_u32(0x804A2AB0, 0x2);
  w.f.set_u32(TeardownWorld::kMarker, 0x81000030);
  // Offset 0x14 of a node is its archive. Node 5 gets one to show that with a count of 0 the
  // teardown leaves it there.
  w.f.set_u32(TeardownWorld::kRingRec + 5 * 24 + 0x14, 0x82000005);
  w.f.set_u32(TeardownWorld::kRingRec + 0x144, 7);
  // r3 is the flag that asks for the teardown on top of the remembering.
  w.f.cpu().regs.gpr[3] = 1;
  const auto log = w.f.call(kHandOver);  // owned count 0: no slot archive is released
  // The model's words in the order given: the GObj, then the second base
  // joint, then the first.
  std::vector<u32> model_stores;
  // Keeps the stores to the three model words from 0x804A2AA8 up to 0x804A2AB4, as their order
  // matters here and not just their final zeros.
  for (const auto& e : log)
    if (e.addr >= 0x804A2AA8 && e.addr < 0x804A2AB4) model_stores.push_back(e.addr);
  EXPECT_EQ(model_stores, (std::vector<u32>{0x804A2AA8, 0x804A2AB0, 0x804A2AAC}));
  EXPECT_EQ(w.first_args(kFreeArchive), (std::vector<u32>{0x82000000, 0x82000001, 0x82000002}));
  // The order of release: the scene's object, the model, the marker, the three light objects, then
  // the viewer's six.
  EXPECT_EQ(w.first_args(kGObjFree),
            (std::vector<u32>{0x8100000C, 0x81000020, 0x81000030, 0x81000010, 0x81000014, 0x81000018, 0x81000000,
                              0x81000001, 0x81000002, 0x81000003, 0x81000004, 0x81000005}));
  // Of all these objects just the one at the second light word has its procs removed.
  EXPECT_EQ(w.first_args(kRemoveProcs), (std::vector<u32>{0x81000014}));
  EXPECT_EQ(w.first_args(kFogSet), (std::vector<u32>{0}));
  EXPECT_EQ(rt::read32(cpu, TeardownWorld::kRingRec + 5 * 24 + 0x14), 0x82000005u);
  EXPECT_EQ(rt::read32(cpu, TeardownWorld::kRingRec + 0x144), 0u);
  EXPECT_EQ(rt::read32(cpu, l + 0x10), 0u);
  for (const u32 a : {0x804A2AA8u, 0x804A2AACu, 0x804A2AB0u, s + 0x58, s + 0x0C, l, l + 4, l + 8, l + 12})
    EXPECT_EQ(rt::read32(cpu, a), 0u) << std::hex << a;

  // With trophies owned the slots' archives go too.
  TeardownWorld owned;
  owned.f.set_u16(kSavedCountWord, 1);
  owned.f.set_u32(TeardownWorld::kRingRec + 5 * 24 + 0x14, 0x82000005);
  owned.f.cpu().regs.gpr[3] = 1;
  owned.f.call(kHandOver);
  // Just slot 5 holds an archive here, so one release also shows that words of zero are passed
  // over.
  EXPECT_EQ(owned.first_args(kFreeArchive), (std::vector<u32>{0x82000005}));
}

// The mode's start marks category 2 in the chosen store; the erase clears
// both stores whatever mode runs; the reset and the file-table load.
TEST(TyToyScene, ModeStartEraseResetAndFileTable) {
  for (const bool run : {true, false}) {
    World w;
    w.one_player = run;
    plant_calls(w.f, kModeInit, {kMemzero, kOnePlayer, kGameMode, kSavedCategoryFlags});
    // A bit that must vanish: the working record is cleared first and the mark for category 2 (1
    // << 2 = 4) set after it. A one-player run thus ends at exactly 4, not 0x0104.
    w.f.set_u16(kWorking + 6, 0x0100);
    w.f.set_u16(kSavedCategories, 0x8001);
    w.f.set_u8(kFlagEA1, 9);
    w.f.set_u8(kWorking + 0x25A, 0x77);
    w.f.call(kModeInit);
    EXPECT_EQ(rt::read16(w.f.cpu(), kWorking + 6), run ? 4 : 0);
    // The saved store is not cleared but added to: 0x8001 | 4 = 0x8005, and it stays as it was in
    // one-player mode.
    EXPECT_EQ(rt::read16(w.f.cpu(), kSavedCategories), run ? 0x8001 : 0x8005);
    EXPECT_EQ(rt::read8(w.f.cpu(), kWorking), 1);
    EXPECT_EQ(rt::read8(w.f.cpu(), kWorking + 0x25A), 0x77);  // beyond the 602 bytes
    EXPECT_EQ(rt::read8(w.f.cpu(), kFlagEA1), 0);
  }
  {
    World w;
    // One-player mode would pick the working store wherever a store is chosen. The erase must
    // clear both and, as checked at the end, not ask for the mode at all.
    w.one_player = true;
    plant_calls(w.f, kErase, {kSavedFlags, kSavedCategoryFlags, kSavedCount});
    for (u32 i = 0; i < 293; ++i) w.f.set_u16(kSavedStates + 2 * i, 0x8001), w.f.set_u16(kWorkingStates + 2 * i, 3);
    for (const u32 a :
         {kSavedCategories, kSavedCountWord, kWorking + 6, kWorking + 8, kRemembered, kShownLast, kWorkingCount})
      w.f.set_u16(a, 0xFFFF);
    w.f.set_u8(kWorking + 3, 0xFF);
    w.f.call(kErase);
    for (u32 i = 0; i < 293; ++i) {
      ASSERT_EQ(rt::read16(w.f.cpu(), kSavedStates + 2 * i), 0);
      ASSERT_EQ(rt::read16(w.f.cpu(), kWorkingStates + 2 * i), 0);
    }
    for (const u32 a :
         {kSavedCategories, kSavedCountWord, kWorking + 6, kWorking + 8, kRemembered, kShownLast, kWorkingCount})
      EXPECT_EQ(rt::read16(w.f.cpu(), a), 0) << std::hex << a;
    EXPECT_EQ(rt::read8(w.f.cpu(), kWorking + 3), 0);
    EXPECT_TRUE(w.f.calls_to(kOnePlayer).empty());
  }
  {
    World w;
    // Twelve words from 0x804D6EA4 to 0x804D6ED0, each with its own value. The next word, the
    // lights' pointer, is set as well and must survive, which fixes where the reset ends.
    for (u32 a = 0x804D6EA4; a <= 0x804D6ED0; a += 4) w.f.set_u32(a, 0xDEAD0000 | a);
    w.f.set_u32(0x804D6ED4, 0x12345678);
    plant_calls(w.f, kForget, {kMemzero});
    w.f.set_u32(0x804A2AA8 + 16, 0xFFFFFFFF);
    w.f.call(kForget);
    for (u32 a = 0x804D6EA4; a <= 0x804D6ED0; a += 4) EXPECT_EQ(rt::read32(w.f.cpu(), a), 0u) << std::hex << a;
    EXPECT_EQ(rt::read32(w.f.cpu(), 0x804D6ED4), 0x12345678u);
    EXPECT_EQ(rt::read32(w.f.cpu(), 0x804A2AA8 + 16), 0u);
  }
  {
    World w;
    w.f.stub(kLoadSymbols, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80A00000; });
    plant_calls(w.f, kLoadFiles, {kLoadSymbols});
    // The loader takes a variable argument list, and under the PowerPC convention a condition
    // register bit tells it whether float arguments were passed. With all bits set beforehand, the
    // port has to clear that bit itself for float_args to be false.
    w.f.cpu().regs.cr = 0xFFFFFFFF;
    w.f.call(kLoadFiles);
    const StubCall load = w.only(kLoadSymbols);
    // r3 to r8: the file name, then pairs of receiving word and symbol name, ended by a zero.
    EXPECT_EQ(std::vector<u32>(load.r.begin(), load.r.begin() + 6),
              (std::vector<u32>{0x803FE770, 0x804D6EA8, 0x803FE77C, 0x804D6EA4, 0x803FE78C, 0}));
    EXPECT_FALSE(load.float_args());
    EXPECT_EQ(rt::read32(w.f.cpu(), 0x804D6ECC), 0x80A00000u);
    // The archive's word is set by now, so a second call must not load the file again.
    w.f.call(kLoadFiles);
    EXPECT_EQ(w.f.calls_to(kLoadSymbols).size(), 1u);
  }
}

// The exit clean-up clears the words without freeing; the tuner's window
// only goes while its flag is set.
TEST(TyToyScene, ExitCleanUp) {
  for (const u8 flag : {u8(0), u8(1)}) {
    World w;
    w.f.stub(kDevRemove);
    w.f.stub(kFree);
    plant_calls(w.f, kExitCleanUp, {kDevRemove, kDevRemove, kFree});
    w.f.set_u32(kSceneWord, 0x80710000);
    w.f.set_u32(kViewerWord, 0x80720000);
    // Words inside the scene's and the viewer's records: the clean-up zeroes them through the
    // pointers and hands none of the values to a free.
    w.f.set_u32(0x80710050, 1);
    w.f.set_u32(0x80710000, 2);
    w.f.set_u32(0x80720000, 3);
    w.f.set_u8(kFlagZ, flag);
    w.f.set_u32(0x804D6E9C, 0x80730000);
    w.f.set_u32(0x804D6E98, 0x80740000);
    w.f.set_u32(0x804D6E5C, 0x80750000);
    w.f.call(kExitCleanUp);
    for (const u32 a : {0x80710050u, 0x80710000u, 0x80720000u, 0x804D6E98u, 0x804D6E5Cu})
      EXPECT_EQ(rt::read32(w.f.cpu(), a), 0u);
    EXPECT_EQ(rt::read32(w.f.cpu(), 0x804D6E9C), flag ? 0u : 0x80730000u);
    // The windows are removed by the address of the word that holds them, whereas kFree gets the
    // pointer itself.
    EXPECT_EQ(w.first_args(kDevRemove),
              flag ? (std::vector<u32>{0x804D6E9C, 0x804D6E98}) : (std::vector<u32>{0x804D6E98}));
    EXPECT_EQ(w.first_args(kFree), (std::vector<u32>{0x80750000}));
    EXPECT_TRUE(w.f.calls_to(kGObjFree).empty());
  }
}

// The distance: the stand-in point for a zero address, the refined root.
TEST(TyToyScene, Distance) {
  World w;
  const u32 a = 0x80780000, b = 0x80780010;
  // The point that takes the place of a zero address is (1, 2, 3), and a is (4, 6, 3). They are 3,
  // 4 and 0 apart, which gives 5 whichever of the two is left out.
  w.f.set_f32(0x803B88D4, 1.0f);
  w.f.set_f32(0x803B88D8, 2.0f);
  w.f.set_f32(0x803B88DC, 3.0f);
  w.f.set_f32(a, 4.0f);
  w.f.set_f32(a + 4, 6.0f);
  w.f.set_f32(a + 8, 3.0f);
  w.f.set_f32(b, -2.0f);
  w.f.set_f32(b + 4, 0.0f);
  w.f.set_f32(b + 8, 0.0f);
  rt::Cpu& cpu = w.f.cpu();
  const auto distance = [&](u32 p, u32 q) {
    cpu.regs.gpr[3] = p;
    cpu.regs.gpr[4] = q;
    // The result must go to the first half of f1 alone; the 99 in the second half shows any write
    // to it.
    cpu.regs.fpr[1].ps1 = 99.0;
    w.f.call(kDistance);
    EXPECT_EQ(cpu.regs.fpr[1].ps1, 99.0);
    return cpu.regs.fpr[1].ps0;
  };
  // Both addresses become the same point, so the sum of squares is 0 and the root must come out as
  // exactly 0.
  EXPECT_EQ(distance(0, 0), 0.0);
  EXPECT_EQ(distance(a, 0), 5.0);  // 3, 4, 0 apart
  EXPECT_EQ(distance(0, a), 5.0);
  const f64 d = distance(a, b);  // sqrt(36 + 36 + 9) = 9
  EXPECT_EQ(d, 9.0);
}

// The ring around the remembered position: every owned trophy a node with
// three or fewer, else a window of three on a ring of 13; only the current
// trophy's archive loaded.
struct RingWorld : World {
  static constexpr u32 kRingRec = 0x80720000, kTable = 0x80721000, kIds = 0x80722000, kFiles = 0x80730000;
  std::vector<u32> loads;
  RingWorld(u16 count, u16 remembered, u16 shown_last) {
    f.set_u32(kRingWord, kRingRec);
    f.set_u32(kTableWord, kTable);
    f.set_u32(kIdListWord, kIds);
    f.set_u16(kSavedCountWord, count);
    f.set_u16(kRemembered, remembered);
    f.set_u16(kShownLast, shown_last);
    f.set_u8(kWorking + 1, 1);  // the second column
    // Two lists with separate ranges: the table holds 100 and up and is searched for the last
    // shown trophy, the id list holds 200 and up and fills the nodes. An id thus tells which list
    // it was read from.
    for (u32 i = 0; i < 20; ++i) {
      f.set_u16(kTable + 6 * i + 2, u16(100 + i));
      f.set_u16(kIds + 2 * i, u16(200 + i));
    }
    // Each node starts with an old archive value, so the tests see which ones the preparation
    // clears.
    for (u32 k = 0; k < 13; ++k) f.set_u32(kRingRec + 24 * k + 20, 0xEEEE0000 + k);
    f.stub(kFileRecord, [](rt::Cpu& c) { c.regs.gpr[3] = kFiles + 0x100 * (c.regs.gpr[3] - 200); });
    // Records the requested file and returns its address with 0xA0000000 added in, so a node's
    // archive word can be traced to the file it came from.
    f.stub(kLoadSymbols, [this](rt::Cpu& c) {
      loads.push_back(c.regs.gpr[3]);
      c.regs.gpr[3] = 0xA0000000 | c.regs.gpr[3];
    });
  }
  u32 node(u32 k) const { return kRingRec + 24 * k; }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  i16 id_of(u32 k) { return i16(rt::read16(f.cpu(), node(k) + 16)); }
  // r3 is the ring record; 0 in r4 has the chain of nodes built anew, 1 keeps it.
  void run() {
    f.cpu().regs.gpr[3] = kRingRec;
    f.cpu().regs.gpr[4] = 0;
    f.call(kRing);
  }
};

TEST(TyToyScene, RingOfFewTrophies) {
  // 101 is found at row 1 of the table, so position 1 replaces the remembered 0, both in the ring
  // and in the working record.
  RingWorld w(2, 0, 101);  // shown last at row 1
  w.run();
  EXPECT_EQ(rt::read16(w.f.cpu(), w.kRingRec + 340), 1);
  EXPECT_EQ(rt::read16(w.f.cpu(), kRemembered), 1);
  EXPECT_EQ(rt::read8(w.f.cpu(), w.kRingRec + 343), 2);
  // The first word of a node is the previous one and the second the next. With two nodes, each is
  // both neighbours of the other.
  EXPECT_EQ(w.word(w.node(0)), w.node(1));
  EXPECT_EQ(w.word(w.node(0) + 4), w.node(1));
  EXPECT_EQ(w.word(w.node(1)), w.node(0));
  EXPECT_EQ(w.word(w.node(1) + 4), w.node(0));
  EXPECT_EQ(w.id_of(0), 200);
  EXPECT_EQ(w.id_of(1), 201);
  // The file record of id 201 is at kFiles + 0x100. The node takes addresses 4 and 0x24 into it,
  // and the first of these is also the file loaded.
  EXPECT_EQ(w.word(w.node(1) + 8), w.kFiles + 0x104);
  EXPECT_EQ(w.word(w.node(1) + 12), w.kFiles + 0x124);
  EXPECT_EQ(w.loads, (std::vector<u32>{w.kFiles + 0x104}));
  EXPECT_EQ(w.word(w.node(1) + 20), 0xA0000000 | (w.kFiles + 0x104));
  for (u32 k = 0; k < 13; ++k)
    if (k != 1) {
      EXPECT_EQ(w.word(w.node(k) + 20), 0u) << k;
    }
  // Offsets 312 and 316 are the first and last node shown, 320 the current one. With two nodes the
  // current one is also the last.
  EXPECT_EQ(w.word(w.kRingRec + 312), w.node(0));
  EXPECT_EQ(w.word(w.kRingRec + 316), w.node(1));
  EXPECT_EQ(w.word(w.kRingRec + 320), w.node(1));
  EXPECT_EQ(w.return_addresses(kFileRecord), (std::vector<u32>{0x8031009C, 0x80310038}));
}

TEST(TyToyScene, RingWindowOfThree) {
  struct Case {
    u16 remembered;
    // Node 0 holds the current trophy, node 12 the one before it and node 1 the one after.
    std::vector<i16> ids;  // nodes 12, 0, 1
    u32 loaded;            // id of the loaded trophy
  };
  // The neighbours wrap within the ten owned: position 0 has 209 before it, and position 9 has 200
  // after it.
  for (const Case& c : {Case{0, {209, 200, 201}, 200}, Case{9, {208, 209, 200}, 209}, Case{4, {203, 204, 205}, 204}}) {
    RingWorld w(10, c.remembered, 999);  // shown last not in the column
    w.run();
    EXPECT_EQ(rt::read8(w.f.cpu(), w.kRingRec + 343), 3);
    EXPECT_EQ(rt::read16(w.f.cpu(), w.kRingRec + 340), c.remembered);
    EXPECT_EQ(w.word(w.node(0)), w.node(12));
    EXPECT_EQ(w.word(w.node(12) + 4), w.node(0));
    EXPECT_EQ(w.word(w.kRingRec + 320), w.node(0));
    EXPECT_EQ(w.word(w.kRingRec + 312), w.node(12));
    EXPECT_EQ(w.word(w.kRingRec + 316), w.node(1));
    EXPECT_EQ((std::vector<i16>{w.id_of(12), w.id_of(0), w.id_of(1)}), c.ids) << c.remembered;
    EXPECT_EQ(w.loads, (std::vector<u32>{w.kFiles + 0x100 * (c.loaded - 200) + 4}));
    EXPECT_EQ(w.word(w.node(0) + 20), 0xA0000000 | (w.kFiles + 0x100 * (c.loaded - 200) + 4));
  }
  // The chain kept when asked: node words as they were, archives cleared.
  RingWorld w(10, 3, 999);
  for (u32 k = 0; k < 13; ++k) {
    w.f.set_u32(w.node(k), w.node((k + 12) % 13));
    w.f.set_u32(w.node(k) + 4, w.node((k + 1) % 13));
  }
  // A link that building the chain would overwrite; with r4 = 1 it must still be there afterwards.
  w.f.set_u32(w.node(5), 0x12345678);
  w.f.cpu().regs.gpr[3] = w.kRingRec;
  w.f.cpu().regs.gpr[4] = 1;
  w.f.call(kRing);
  EXPECT_EQ(w.word(w.node(5)), 0x12345678u);
}

// The set-up with nothing owned skips the trophy; with the saved store and
// the first-unlock mark set the flags are asked twice and the mark cleared.
struct SetUpWorld : World {
  static constexpr u32 kScene = 0x80720000, kRingRec = 0x80721000, kIds = 0x80722000, kViewer = 0x80723000,
                       kLights = 0x80724000, kMarker = 0x80725000, kDisplayGObj = 0x80726000;
  SetUpWorld() {
    f.register_unit("vantor/ty/toy");  // the set-up itself, not the stand-in
    // These include the ring preparation (0x8030FE48) and the viewer port (0x8030FA50), stubbed
    // again after the unit was registered. The port is given by number, as kViewer means the
    // record inside this struct.
    for (const u32 a : {0x8030663C, 0x803067BC, 0x8030FA50, 0x80306D70, 0x80307018, 0x803075E8, 0x80307470, 0x803078E4,
                        0x8030FE48, 0x803087F4, 0x803084A0, 0x803083D8, 0x8039069C, 0x80307828, 0x8030715C, 0x80377CE8})
      f.stub(a);
    // The result carries the r3 of the call, so 0x80800004 and 0x80800006 later tell which
    // creation an object came from.
    f.stub(kGObjCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80800000 + c.regs.gpr[3]; });
    // The loads give each symbol of a (receiving word, name) pair: 0x11, 0x22, 0x33.
    f.stub(kLoadSymbols, [](rt::Cpu& c) {
      // Follows the argument pairs in r4, r6 and r8 up to the zero that ends them, so a call with
      // fewer than three symbols writes no further.
      for (u32 k = 0; k < 3 && c.regs.gpr[4 + 2 * k] != 0; ++k) rt::write32(c, c.regs.gpr[4 + 2 * k], 0x11 * (k + 1));
      c.regs.gpr[3] = 0x80900000;
    });
    // Each sprite's address comes from its number: 0x11 gives 0x80811100 and 0x22 gives
    // 0x80812200, apart enough to check their fields one by one.
    f.stub(0x803A477C, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80810000 + (c.regs.gpr[4] & 0xFF) * 0x100; });
    f.set_u32(kSceneWord, kScene);
    f.set_u32(kRingWord, kRingRec);
    f.set_u32(kIdListWord, kIds);
    f.set_u32(kViewerWord, kViewer);
    f.set_u32(kLightWord, kLights);
    f.set_u32(kMarkerWord, kMarker);
    f.set_u32(kScene + 12, kDisplayGObj);
    // The display object leads at offset 40 to one block, whose offset 4 leads to a second; the
    // set-up must write 9 at offset 64 of both.
    f.set_u32(kDisplayGObj + 40, 0x80727000);
    f.set_u32(0x80727004, 0x80728000);
    f.set_u32(0x803FE038, 0x11);
    f.set_u32(0x803FE03C, 0x22);
    f.set_u32(0x803FE040, 0x33);
    f.set_f32(0x804DDCF0, 0.75f);
    f.set_f32(0x804DDCD8, -0.5f);
    // Position 1 picks id 7 from the list, so the state looked at is at kSavedStates + 2 * 7 = 14.
    f.set_u16(kRingRec + 340, 1);
    f.set_u16(kIds + 2, 7);
    f.set_u32(kRingRec + 320, kRingRec + 24);
    // The top bit makes this id negative as a halfword, so it must reach its callee sign-extended
    // as 0xFFFF8007.
    f.set_u16(kRingRec + 24 + 16, 0x8007);
    f.set_u32(kScene + 48, 0x80729000);
    // 0xFF is read as a signed byte and must arrive as 0xFFFFFFFF, while the byte after it arrives
    // as 1.
    f.set_u8(kWorking + 1, 0xFF);
    f.set_u8(kWorking + 2, 1);
  }
};

TEST(TyToyScene, SetUpWithAndWithoutTrophies) {
  {
    SetUpWorld w;
    w.f.call(kSetUp);
    const StubCall order = w.only(0x803067BC);
    EXPECT_EQ(order.arg(3), 0xFFFFFFFFu);
    EXPECT_EQ(order.arg(4), 1u);
    EXPECT_EQ(w.only(kSavedJP).lr, 0x80310374u);
    EXPECT_EQ(rt::read32(w.f.cpu(), SetUpWorld::kScene + 0x50), 0x80900000u);
    EXPECT_EQ(rt::read32(w.f.cpu(), SetUpWorld::kScene + 0x54), 0x80900000u);
    const auto sprites = w.f.calls_to(0x803A477C);
    ASSERT_EQ(sprites.size(), 3u);
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(sprites[i].arg(3), 0x80800004u);
      EXPECT_EQ(sprites[i].arg(4), 0x11u * (i + 1));
      EXPECT_EQ(sprites[i].arg(7), 0x80u);
      const u32 sprite = 0x80810000 + 0x1100 * (i + 1);
      // 0x3F400000 is 0.75 as a single, the constant planted at 0x804DDCF0, used for both of the
      // sprite's words.
      EXPECT_EQ(rt::read32(w.f.cpu(), sprite + 28), 0x3F400000u);
      EXPECT_EQ(rt::read32(w.f.cpu(), sprite + 32), 0x3F400000u);
      EXPECT_EQ(rt::read32(w.f.cpu(), sprite + 64), 1u);
    }
    EXPECT_EQ(rt::read32(w.f.cpu(), 0x80727000 + 64), 9u);
    EXPECT_EQ(rt::read32(w.f.cpu(), 0x80728000 + 64), 9u);
    EXPECT_TRUE(w.f.calls_to(0x8030FE48).empty());
    EXPECT_TRUE(w.f.calls_to(kGObjCreate).size() == 1);
    EXPECT_EQ(rt::read32(w.f.cpu(), SetUpWorld::kViewer + 88), 2398u);
    const StubCall orbit = w.only(0x8030715C);
    EXPECT_EQ(orbit.farg(1), -0.5);
    EXPECT_EQ(orbit.farg(2), -0.5);
    EXPECT_EQ(w.only(0x80377CE8).lr, 0x80310648u);
    // Loaded already: neither archive again.
    w.f.clear_calls();
    w.f.call(kSetUp);
    EXPECT_TRUE(w.f.calls_to(kSavedJP).empty());
    EXPECT_TRUE(w.f.calls_to(kLoadSymbols).empty());
  }
  for (const u16 state : {u16(0x8005), u16(0x0005)}) {
    SetUpWorld w;
    // The test for owning anything is against zero, not for more than zero.
    w.f.set_u16(kSavedCountWord, 0x8000);  // negative counts as owned
    w.f.set_u16(kSavedStates + 14, state);
    w.f.call(kSetUp);
    EXPECT_EQ(rt::read16(w.f.cpu(), kSavedStates + 14), 0x0005);
    // The second address appears just when the mark has to be cleared, as in the hand-over.
    EXPECT_EQ(w.return_addresses(kSavedFlags),
              state & 0x8000 ? (std::vector<u32>{0x8031054C, 0x80310598}) : (std::vector<u32>{0x8031054C}));
    EXPECT_EQ(w.only(0x8030FE48).arg(3), SetUpWorld::kRingRec);
    EXPECT_EQ(w.only(0x803087F4).arg(3), SetUpWorld::kRingRec + 24);
    EXPECT_EQ(w.only(0x803084A0).arg(3), 0xFFFF8007u);
    EXPECT_EQ(w.only(0x803083D8).arg(3), 0x80729000u);
    EXPECT_EQ(rt::read32(w.f.cpu(), SetUpWorld::kMarker), 0x80800006u);
    EXPECT_EQ(rt::read8(w.f.cpu(), SetUpWorld::kMarker + 4), 1);
    EXPECT_EQ(w.f.calls_to(kMemzero).back().arg(3), 0x804A2AA8u);
  }
}

}  // namespace
}  // namespace ty_toy_scene
}  // namespace korv::game::ty_toy_scene_test
