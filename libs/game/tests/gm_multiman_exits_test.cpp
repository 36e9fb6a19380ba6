// The multi-man match exits and the save with its unlock checks read against
// their description: the replay path, the record written back by mode and
// width, the order of the calls that follow, the call sites of the branches,
// and one round trip through the in-match state's own ports.
#include <gtest/gtest.h>

#include "gm_multiman_effects_fixture.h"

namespace korv::game::gm_multiman_exits_test {
namespace {

namespace at = gm_multiman_fixture::at;
using gm_multiman_effects_fixture::data_stores;
using gm_multiman_effects_fixture::EffectsFixture;
using gm_multiman_fixture::kExit;
using gm_multiman_fixture::kMatchEnter;
using gm_multiman_fixture::kMatchExit;
using gm_multiman_fixture::kRecords;
using gm_multiman_fixture::kSaveBlock;
using gm_multiman_fixture::kState;
using Calls = std::vector<u32>;

constexpr u32 kEntry0 = kSaveBlock + 0x14F8;
// Placed 0x800 bytes past the saved record, so that setting up the in-match record does not
// disturb the saved one.
constexpr u32 kR = kRecords + 0x800;
// Indexed by mode minus 33, as are kMatchEnter and kMatchExit where the tests pick a port by mode.
constexpr u32 kAccessor[6] = {at::gmMainLib_8015D6A4, at::gmMainLib_8015D6F8, at::gmMainLib_8015D74C,
                              at::gmMainLib_8015D7A4, at::gmMainLib_8015D7BC, at::gmMainLib_8015D7D4};
// The calls of the save and its checks when no check takes over.
const Calls kSaveCalls{at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive, at::lbCardGame_SaveChanges,
                       at::gm_80181A14, at::gm_80181A14, at::gm_80181A34, at::gm_80181A24, at::gm_80173C70,
                       at::gm_80173EEC, at::gm_80172898, at::gm_80181A14, at::gm_GetCurrentGameMode,
                       at::gm_80173754};

// Defaults shared by the exit and save tests. The entry's bytes 0x85, 0xFA and 0xF4 and the global
// 0x87 all have the top bit set, so an argument shows whether it was sign-extended: 0x85 becomes
// either 0x00000085 or 0xFFFFFF85. With the in-match flag and the flow answer both 0, the save
// makes exactly the calls in kSaveCalls and returns 0.
struct MultiManExitRead : ::testing::Test, EffectsFixture {
  MultiManExitRead() {
    f.set_bytes(kEntry0, {0x85, 0x11, 0x03, 0xFA});
    f.set_u8(kEntry0 + 10, 0xF4);
    f.set_u8(at::gm_804D68F0, 0x87);
    // Wider than a byte on purpose: the record accessors and flag writers are expected to receive
    // 0xF3, the low byte alone.
    r3[at::gm_CKindToSelKind] = 0x1F3;
    r3[at::gm_80182DF0] = kR;
    // All six accessors answer the same address, so one word can be checked whatever the mode.
    // Which accessor ran is checked through the call order.
    for (const u32 acc : kAccessor) r3[acc] = kRecords;
    r3[at::gm_80181A14] = 0;
    r3[at::gm_80173754] = 0;
  }
};

TEST_F(MultiManExitRead, ReplayOfEachModeBooksNothing) {
  for (u32 m = 0; m < 6; ++m) {
    f.clear_calls();
    // The value 8 in this byte selects the replay path. The exit then asks only for state 1 and
    // leaves the record and the in-match state alone.
    f.set_u8(kExit + 16, 8);
    f.set_u32(kRecords, 0x5A5A5A5A);
    const auto log = run(kMatchExit[m]);
    EXPECT_EQ(order(), (Calls{at::gm_GetGameModeStateExitData, at::gm_SetNextGameModeStateId})) << m;
    EXPECT_EQ(calls(at::gm_GetGameModeStateExitData)[0].arg(3), kState);
    EXPECT_EQ(calls(at::gm_SetNextGameModeStateId)[0].arg(3), 1u);
    EXPECT_TRUE(data_stores(log).empty()) << m;
  }
}

// The record after a match by mode and R's flag: the word at W before is
// 0x5A5A5A5A, R holds the count 0x8001 and the time 0x89ABCDEF.
TEST_F(MultiManExitRead, RecordWrittenBackByModeAndWidth) {
  // In modes 33 and 34 the whole word is replaced, by the time when the flag is set and by the
  // zero-extended count otherwise. Modes 35 and 36 store only the upper halfword, so the low
  // 0x5A5A survives: the count gives 0x80015A5A, and a clear flag stores zero and gives
  // 0x00005A5A. Modes 37 and 38 store the count as a word whatever the flag.
  struct Case {
    u32 mode;
    bool flag;
    u32 want_w;
    u32 flag_writer;  // 0 when none is called
    u32 flag_value;
  } cases[] = {
      {33, true, 0x89ABCDEF, at::gmMainLib_8015D6D8, 1}, {33, false, 0x00008001, at::gmMainLib_8015D6D8, 0},
      {34, true, 0x89ABCDEF, at::gmMainLib_8015D72C, 1}, {34, false, 0x00008001, at::gmMainLib_8015D72C, 0},
      {35, true, 0x80015A5A, 0, 0},                      {35, false, 0x00005A5A, 0, 0},
      {36, true, 0x80015A5A, at::gmMainLib_8015D780, 0}, {36, false, 0x00005A5A, 0, 0},
      {37, true, 0x00008001, 0, 0},                      {37, false, 0x00008001, 0, 0},
      {38, true, 0x00008001, 0, 0},                      {38, false, 0x00008001, 0, 0},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(kExit + 16, 0);
    // Tells unsigned from signed division by 60: as unsigned the quotient is 71582787, while as
    // signed the value is -60 and would give -1.
    f.set_u32(kExit + 20, 0xFFFFFFC4);
    // The top bit is set here too; the callee must get 0x9001 without sign extension.
    f.set_u16(kExit + 114, 0x9001);
    f.set_u32(kRecords, 0x5A5A5A5A);
    // Only bit 7 of the first byte is the flag. 0x7F sets every other bit and must still count as
    // clear. The count is the halfword at offset 2 and the time the word at offset 4.
    f.set_bytes(kR, {u8(c.flag ? 0x80 : 0x7F), 0x00, 0x80, 0x01, 0x89, 0xAB, 0xCD, 0xEF});
    r3[at::gm_GetCurrentGameMode] = c.mode;
    // The pointer changes during the exit's very first call. The kind 0x85 expected further down
    // therefore has to come from the block that the pointer named on entry.
    move_save_block_at(at::gm_GetGameModeStateExitData);
    u32 w_at_flag = 0, w_at_save = 0;
    // Takes a copy of the record at the moment the flag writer runs, which shows the order of the
    // two stores; the final memory alone could not. Both effects capture locals of this pass, so
    // the writer's is erased after the run and the save's is replaced before the next one.
    if (c.flag_writer != 0) effect[c.flag_writer] = [&](rt::Cpu& cpu) { w_at_flag = rt::read32(cpu, kRecords); };
    effect[at::lbCardNew_AllocWorkArea] = [&](rt::Cpu& cpu) { w_at_save = rt::read32(cpu, kRecords); };
    run(kMatchExit[c.mode - 33]);
    // Undoes the move made by the effect, so that the next case again starts from the prepared
    // block.
    f.set_u32(at::gmMainLib_804D3EE0, kSaveBlock);
    effect.erase(c.flag_writer);
    EXPECT_EQ(read32(kRecords), c.want_w) << c.mode << " " << c.flag;
    EXPECT_EQ(w_at_save, c.want_w) << c.mode << " " << c.flag;  // stored before the save
    Calls want{at::gm_GetGameModeStateExitData, at::gm_80162968, at::gm_8016247C, at::gm_80182578,
               at::gm_CKindToSelKind, kAccessor[c.mode - 33], at::gm_80182DF0};
    // The selection index is looked up a second time for the flag writer; the index from the
    // accessor's lookup is not reused.
    if (c.flag_writer != 0) want.insert(want.end(), {at::gm_CKindToSelKind, c.flag_writer});
    // The save is a port of the same unit and not a stub, so its callees are listed here in its
    // place.
    want.insert(want.end(), kSaveCalls.begin(), kSaveCalls.end());
    want.push_back(at::gm_SetNextGameModeStateId);
    EXPECT_EQ(order(), want) << c.mode << " " << c.flag;
    EXPECT_EQ(calls(at::gm_80162968)[0].arg(3), 0xFFFFFFC4u / 60);
    EXPECT_EQ(calls(at::gm_8016247C)[0].arg(3), 0x9001u);
    for (const auto& s : calls(at::gm_CKindToSelKind)) EXPECT_EQ(s.arg(3), 0x85u);
    EXPECT_EQ(calls(kAccessor[c.mode - 33])[0].arg(3), 0xF3u);
    // The same kind byte reaches two callees in different widths: zero-extended for
    // gm_CKindToSelKind, sign-extended here.
    EXPECT_EQ(calls(at::gm_80182DF0)[0].arg(3), 0xFFFFFF85u);
    EXPECT_EQ(calls(at::gm_80182DF0)[0].arg(4), c.mode);
    if (c.flag_writer != 0) {
      const auto w = calls(c.flag_writer)[0];
      EXPECT_EQ(w.arg(3), 0xF3u);
      // Only modes 33 and 34 pass the flag's value as a second argument, so the zero listed as
      // flag_value for mode 36 is not compared.
      if (c.mode <= 34) {
        EXPECT_EQ(w.arg(4), c.flag_value);
        EXPECT_EQ(w_at_flag, 0x5A5A5A5Au);  // the flag goes in before the record
      } else {
        EXPECT_EQ(w_at_flag, c.want_w);  // the halfword goes in before the flag
      }
    }
    EXPECT_EQ(calls(at::gm_SetNextGameModeStateId)[0].arg(3), 0u);
  }
}

// The call log is not cleared between rounds, so the count of two covers both. In the second round
// the record already holds the count 2, and the writer must be called all the same.
TEST_F(MultiManExitRead, MarkingTheClearedFlagTwiceCallsItEachTime) {
  for (int round = 0; round < 2; ++round) {
    f.set_u8(kExit + 16, 0);
    f.set_bytes(kR, {0xFF, 0x00, 0x00, 0x02, 0, 0, 0, 0});
    r3[at::gm_GetCurrentGameMode] = 36;
    run(kMatchExit[3]);
  }
  EXPECT_EQ(calls(at::gmMainLib_8015D780).size(), 2u);
}

TEST_F(MultiManExitRead, ATakenOverFlowDoesNotGoBackToTheSelectScreen) {
  for (u32 m = 0; m < 6; ++m) {
    f.clear_calls();
    f.set_u8(kExit + 16, 0);
    r3[at::gm_GetCurrentGameMode] = 33 + m;
    // The flow answer is nonzero only above its low byte. The save must still report that a flow
    // took over, and the exit must then leave the next state unset; a test of the low byte would
    // read 0x100 as zero.
    r3[at::gm_80173754] = 0x100;
    run(kMatchExit[m]);
    EXPECT_EQ(calls(at::gm_80173754).size(), 1u);
    EXPECT_TRUE(calls(at::gm_SetNextGameModeStateId).empty()) << m;
  }
}

// The save and its checks by the in-match flag, the mode and what the checks
// answer.
TEST_F(MultiManExitRead, SaveAndChecksByModeAndFlag) {
  // The answers hold stray upper bits to fix the width of each comparison. Mode 0x324 counts as
  // 0x24 = 36 and 0x5522 as 0x22 = 34. Trophy 0xFFFF0148 is 328 in its low halfword, which means
  // none is given. Challenger 0x7721 is 0x21 = 33 in its low byte, which means none, while 0x12C
  // is 0x2C and starts a challenge. The flag counts when any bit is set, as 0x100 shows.
  struct Case {
    const char* what;
    u32 flag, mode, trophy, challenger, flow;
    // The save returns 0 or 1 and not the flow's own answer: flows of 7, 2 and 0x80000000 all give
    // 1. A challenge gives 1 as well, without the flow being asked.
    u32 want_r3;
    bool trophy_check, trophy_given, challenger_check, challenge;
  } cases[] = {
      {"flag 0, mode 36", 0, 36, 0x8123, 0x2C, 0, 0, false, false, false, false},
      {"flag 0, mode 34", 0, 34, 0x8123, 0x2C, 7, 1, false, false, false, false},
      {"flag, mode 36, a trophy", 0x100, 0x324, 0x18123, 0x2C, 0, 0, true, true, false, false},
      {"flag, mode 36, trophy 328", 1, 36, 0xFFFF0148, 0x2C, 0x80000000, 1, true, false, false, false},
      {"flag, mode 34, a challenger", 1, 0x5522, 0x8123, 0x12C, 0, 1, false, false, true, true},
      {"flag, mode 34, none", 1, 34, 0x8123, 0x7721, 0, 0, false, false, true, false},
      {"flag, mode 35", 1, 35, 0x8123, 0x2C, 2, 1, false, false, false, false},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    r3[at::gm_80181A14] = c.flag;
    r3[at::gm_80181A24] = 0xFFFF8001;
    r3[at::gm_80181A34] = 0x80000001;
    r3[at::gm_GetCurrentGameMode] = c.mode;
    r3[at::gm_80173498] = c.trophy;
    r3[at::gm_80173460] = c.challenger;
    r3[at::gm_80173754] = c.flow;
    // Moves the pointer during the save's first call. The kind, costume and remaining entry byte
    // passed much later must all still come from the original block.
    move_save_block_at(at::lbCardNew_AllocWorkArea);
    f.call(at::gm_801B688C);
    f.set_u32(at::gmMainLib_804D3EE0, kSaveBlock);
    EXPECT_EQ(f.cpu().regs.gpr[3], c.want_r3) << c.what;
    // Builds the expected sequence from the case's switches. The flag is read three times: before
    // the trophy check, for the update call and before the challenger check. The mode is read once
    // for each check that the flag allows and once more at the end, so three times with the flag
    // set and once without.
    Calls want{at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive, at::lbCardGame_SaveChanges, at::gm_80181A14};
    if (c.flag != 0) want.push_back(at::gm_GetCurrentGameMode);
    if (c.trophy_check) want.push_back(at::gm_80173498);
    if (c.trophy_given) want.push_back(at::gm_80164504);
    want.insert(want.end(), {at::gm_80181A14, at::gm_80181A34, at::gm_80181A24, at::gm_80173C70, at::gm_80173EEC,
                             at::gm_80172898, at::gm_80181A14});
    if (c.flag != 0) want.push_back(at::gm_GetCurrentGameMode);
    if (c.challenger_check) want.push_back(at::gm_80173460);
    // The two endings exclude each other: a challenge changes the game mode and skips gm_80173754,
    // which otherwise supplies the result.
    if (c.challenge) {
      want.insert(want.end(), {at::gm_GetCurrentGameMode, at::gm_InitChallengerData,
                               at::gm_ChangeGameModeAfterCurrentScene});
    } else {
      want.insert(want.end(), {at::gm_GetCurrentGameMode, at::gm_80173754});
    }
    EXPECT_EQ(order(), want) << c.what;
    EXPECT_EQ(calls(at::lbCardGame_LoadArchive)[0].arg(3), 0u);
    if (c.trophy_given) {
      // Only the low halfword is compared, which leaves open what the port puts in the upper half
      // of the register.
      EXPECT_EQ(calls(at::gm_80164504)[0].arg(3) & 0xFFFF, c.trophy & 0xFFFF) << c.what;
    }
    // The kind from the SaveBlock read before the first call, sign-extended;
    // the in-match values as their accessors answered them.
    const auto u = calls(at::gm_80173C70)[0];
    // gm_80181A34 is called before gm_80181A24, yet their answers arrive the other way round, in
    // r5 and r4. The distinct values would expose a swap. The flag is passed whole, 0x100
    // included.
    EXPECT_EQ((std::vector<u32>{u.arg(3), u.arg(4), u.arg(5), u.arg(6)}),
              (std::vector<u32>{0xFFFFFF85, 0xFFFF8001, 0x80000001, c.flag}))
        << c.what;
    EXPECT_EQ(calls(at::gm_80172898)[0].arg(3), 32u);
    if (c.challenger_check) {
      EXPECT_EQ(calls(at::gm_80173460)[0].arg(3), 0xFFFFFF85u) << c.what;
    }
    if (c.challenge) {
      const auto i = calls(at::gm_InitChallengerData)[0];
      // Here the entry's bytes arrive zero-extended, unlike the kind in the update call.
      // Challenger and mode are cut to a byte, so 0x12C arrives as 0x2C and 0x5522 as 0x22.
      EXPECT_EQ((std::vector<u32>{i.arg(3), i.arg(4), i.arg(5), i.arg(6), i.arg(7), i.arg(8)}),
                (std::vector<u32>{0x85, 0xFA, 0x87, 0xF4, c.challenger & 0xFF, c.mode & 0xFF}))
          << c.what;
      EXPECT_EQ(calls(at::gm_ChangeGameModeAfterCurrentScene)[0].arg(3), 20u);
    } else {
      EXPECT_EQ(calls(at::gm_80173754)[0].arg(3), c.mode & 0xFF) << c.what;
      EXPECT_EQ(calls(at::gm_80173754)[0].arg(4), 0x87u) << c.what;
    }
  }
}

TEST_F(MultiManExitRead, SaveAndChecksCallSites) {
  // The calls in the order they stand in the function's body, with those of both branches
  // included, so this is longer than what a single run makes. The position in the list fixes the
  // return address, so an entry added or dropped shifts every later offset.
  const Calls sites{at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive, at::lbCardGame_SaveChanges,
                    at::gm_80181A14, at::gm_GetCurrentGameMode, at::gm_80173498, at::gm_80164504,
                    at::gm_80181A14, at::gm_80181A34, at::gm_80181A24, at::gm_80173C70, at::gm_80173EEC,
                    at::gm_80172898, at::gm_80181A14, at::gm_GetCurrentGameMode, at::gm_80173460,
                    at::gm_GetCurrentGameMode, at::gm_InitChallengerData, at::gm_ChangeGameModeAfterCurrentScene,
                    at::gm_GetCurrentGameMode, at::gm_80173754};
  plant_calls(f, at::gm_801B688C, sites);
  // Turns the k-th occurrence of a callee, counted from 0, into the offset its call returns to:
  // entry i sits at 4 * i and returns to 4 * i + 4. For gm_80181A14, entries 3, 7 and 13 give 16,
  // 32 and 56. The counter starts again for each k and advances only on a match.
  const auto offsets = [&](u32 target, std::vector<u32> ks) {
    std::vector<u32> out;
    for (const u32 k : ks) {
      u32 seen = 0;
      for (u32 i = 0; i < sites.size(); ++i)
        if (sites[i] == target && seen++ == k) out.push_back(4 * i + 4);
    }
    return out;
  };
  // Sites 0 and 1 are the mode reads of the trophy and challenger checks, reached only with the
  // flag set. Site 2 belongs to the challenge and site 3 to the flow. Challenger 33 means none, so
  // the last case ends at site 3 although its mode is 34.
  struct Case {
    u32 flag, mode, challenger;
    std::vector<u32> mode_sites;
  } cases[] = {{1, 34, 5, {0, 1, 2}}, {1, 36, 5, {0, 1, 3}}, {0, 34, 5, {3}}, {1, 34, 33, {0, 1, 3}}};
  for (const Case& c : cases) {
    f.clear_calls();
    r3[at::gm_80181A14] = c.flag;
    r3[at::gm_GetCurrentGameMode] = c.mode;
    r3[at::gm_80173460] = c.challenger;
    r3[at::gm_80173498] = 7;
    f.call(at::gm_801B688C);
    EXPECT_EQ(testing::return_offsets(f, at::gm_801B688C, at::gm_80181A14), offsets(at::gm_80181A14, {0, 1, 2}));
    EXPECT_EQ(testing::return_offsets(f, at::gm_801B688C, at::gm_GetCurrentGameMode),
              offsets(at::gm_GetCurrentGameMode, c.mode_sites))
        << c.flag << " " << c.mode << " " << c.challenger;
  }
}

// The exit's two branches of the mode-33 record and its next-scene calls.
TEST_F(MultiManExitRead, MatchExitCallSites) {
  // Entry i returns to 4 * i + 4 here as well. The next-state call at entry 1 is the replay's,
  // giving 8, and the one at entry 13 follows the save, giving 56. A set flag uses entries 8 and
  // 9, offsets 36 and 40; a clear one uses entries 10 and 11, offsets 44 and 48.
  const Calls sites{at::gm_GetGameModeStateExitData, at::gm_SetNextGameModeStateId, at::gm_80162968,
                    at::gm_8016247C, at::gm_80182578, at::gm_CKindToSelKind, at::gmMainLib_8015D6A4,
                    at::gm_80182DF0, at::gm_CKindToSelKind, at::gmMainLib_8015D6D8, at::gm_CKindToSelKind,
                    at::gmMainLib_8015D6D8, at::gm_801B688C, at::gm_SetNextGameModeStateId};
  plant_calls(f, kMatchExit[0], sites);
  struct Case {
    u8 end;
    u8 r0;
    u32 target;
    std::vector<u32> offsets;
  } cases[] = {
      {8, 0x80, at::gm_SetNextGameModeStateId, {8}},
      {0, 0x80, at::gm_SetNextGameModeStateId, {56}},
      {0, 0x80, at::gm_CKindToSelKind, {24, 36}},
      {0, 0x00, at::gm_CKindToSelKind, {24, 44}},
      {0, 0x80, at::gmMainLib_8015D6D8, {40}},
      {0, 0x00, at::gmMainLib_8015D6D8, {48}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(kExit + 16, c.end);
    f.set_u8(kR, c.r0);
    r3[at::gm_GetCurrentGameMode] = 33;
    run(kMatchExit[0]);
    EXPECT_EQ(testing::return_offsets(f, kMatchExit[0], c.target), c.offsets) << int(c.end) << " " << int(c.r0);
  }
}

// The match enter and exit with the in-match state's own ports: a saved clear
// time goes into the mode's tables and comes back out unchanged, and the save's
// checks receive the in-match values as those ports give them.
struct WithInMatchState : ::testing::Test {
  testing::PortFixture f;
  std::map<u32, u32> r3;
  WithInMatchState() {
    f.register_unit("vantor/gm/gmmultiman");
    f.register_unit("vantor/gm/gm_181A");
    // These callees belong to the in-match unit and must stay unstubbed for its ports to run; the
    // loop below skips them.
    const Calls own{at::gm_80181A14, at::gm_80181A24, at::gm_80181A34, at::gm_80181A44, at::gm_80181AC8,
                    at::gm_80181B64, at::gm_80182554, at::gm_80182578, at::gm_80182DF0};
    for (const u32 c : gm_multiman_fixture::outside_callees()) {
      if (std::find(own.begin(), own.end(), c) != own.end()) continue;
      f.stub(c, [this, c](rt::Cpu& cpu) {
        if (auto a = r3.find(c); a != r3.end()) cpu.regs.gpr[3] = a->second;
      });
    }
    // The in-match finish reads a cleared flag through the selection index.
    plant_calls(f, at::gm_80182578,
                {at::gm_CKindToSelKind, at::gmMainLib_8015D6BC, at::gm_CKindToSelKind, at::gmMainLib_8015D710});
    f.set_u32(at::gmMainLib_804D3EE0, kSaveBlock);
    r3[at::gm_GetGameModeStateEnterData] = gm_multiman_fixture::kEnter;
    r3[at::gm_GetGameModeStateExitData] = kExit;
    r3[at::lbDvd_GetPreloadCacheScene] = gm_multiman_fixture::kCache;
  }
};

// Mode 33 keeps its clear time as a whole word. The selection answer 0x105 again has a bit above
// the byte, and the cleared reader answers 1, which has to appear as bit 0 in the mode's flag
// table.
TEST_F(WithInMatchState, ClearTimeRoundTripsThroughTheModesTables) {
  f.set_bytes(kEntry0, {0x05, 0x11, 0x03, 0x02});
  f.set_u32(kRecords, 0x00012345);
  r3[at::gm_CKindToSelKind] = 0x105;
  r3[at::gmMainLib_8015D6A4] = kRecords;
  r3[at::gmMainLib_8015D6BC] = 1;
  r3[at::gm_80173754] = 0;
  f.cpu().regs.gpr[3] = kState;
  f.call(kMatchEnter[0]);
  // The word table of mode 33 holds the time for kind 5.
  EXPECT_EQ(rt::read32(f.cpu(), 0x803D8D08 + 4 * 5), 0x00012345u);
  EXPECT_EQ(rt::read8(f.cpu(), 0x803D8D74 + 5) & 1, 1);

  f.clear_calls();
  // Wiping the saved record between enter and exit proves that the time written back comes from
  // the in-match table and is not the old word left in place.
  f.set_u32(kRecords, 0);
  f.set_u8(kExit + 16, 0);
  f.set_u32(kExit + 20, 600);
  f.cpu().regs.gpr[3] = kState;
  f.call(kMatchExit[0]);
  EXPECT_EQ(rt::read32(f.cpu(), kRecords), 0x00012345u);
  const auto w = f.calls_to(at::gmMainLib_8015D6D8);
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0].arg(4), 1u);
}

TEST_F(WithInMatchState, SaveChecksTakeTheInMatchValuesAsTheirPortsGiveThem) {
  f.set_bytes(kEntry0, {0x05, 0x11, 0x03, 0x02});
  // Sets the in-match flag, halfword and word directly in guest memory, each with its top bit set.
  // The ports must hand them on without sign extension, as 0x80, 0x8001 and 0x80000002.
  f.set_u8(0x80473594, 0x80);
  f.set_u16(0x80473596, 0x8001);
  f.set_u32(0x80473598, 0x80000002);
  // Mode 35 matches neither the trophy check nor the challenger check, so the save ends at
  // gm_80173754, whose zero answer becomes the result.
  r3[at::gm_GetCurrentGameMode] = 35;
  r3[at::gm_80173754] = 0;
  f.call(at::gm_801B688C);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  const auto u = f.calls_to(at::gm_80173C70);
  ASSERT_EQ(u.size(), 1u);
  EXPECT_EQ((std::vector<u32>{u[0].arg(3), u[0].arg(4), u[0].arg(5), u[0].arg(6)}),
            (std::vector<u32>{5, 0x8001, 0x80000002, 0x80}));
  EXPECT_EQ(f.calls_to(at::gm_GetCurrentGameMode).size(), 3u);  // the flag is set: both mode checks ask
}

}  // namespace
}  // namespace korv::game::gm_multiman_exits_test
