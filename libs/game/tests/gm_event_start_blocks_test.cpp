// The event match start as guest blocks on the port fixture: the working
// words cleared in order, the three jump tables routing an event through its
// blocks (read from guest data, never for events outside their range), the
// fighters loaded and noted for a series with their call sites, the saved
// clock, and the check's object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gm_event_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_event_start_blocks_test {
namespace {

namespace at = gm_event_fixture::at;
using gm_event_fixture::EventFixture;
using gm_event_fixture::kController;
using gm_event_fixture::kData;
using gm_event_fixture::kGobj;
using gm_event_fixture::kProcDescs;
using gm_event_fixture::kTable;

// Block starts inside at::gm_801BC00C, written by the tests into its jump tables. The first table
// picks kLoadTable or kByEvent, the second picks kSavedClock or goes straight to kTableC, and the
// third picks kSeriesRest, kFixedFive or kFinish. The values must be exact: 0x801BC1A4, one
// instruction past kSavedClock, makes the call throw.
constexpr u32 kLoadTable = 0x801BC070;
constexpr u32 kByEvent = 0x801BC094;
constexpr u32 kSavedClock = 0x801BC1A0;
constexpr u32 kTableC = 0x801BC1C0;
constexpr u32 kSeriesRest = 0x801BC1E4;
constexpr u32 kFixedFive = 0x801BC26C;
constexpr u32 kFinish = 0x801BC438;
constexpr u32 kProc = 0x801BD7FC;
constexpr u32 kOutside = 0x80640000;  // a table word past the function

// The callees' sites in the guest code, callee by callee.
const std::vector<std::pair<u32, u32>> kSites = {
    {at::lbArchive_LoadSymbols, 1}, {at::Player_800325C8, 4}, {at::ftLib_LoadFighterCostume, 4},
    {at::Player_80031DA8, 1},       {at::gmVs_GetSceneState, 1}, {at::gm_8016A9E8, 6},
    {at::lbBgFlash_SetFlashScale, 1}, {at::Camera_SetQuakeScale, 1}, {at::GObj_Create, 1},
    {at::TUL_GObj_SetupProc, 1}};
// Return offset of call site k of a callee, counted from the start of the function, with the sites
// lying one word apart in kSites order. For at::gm_8016A9E8 the callees before it take 1 + 4 + 4 +
// 1 + 1 = 11 sites, so its site 0 returns to 4 * 12 = 48. Reordering kSites moves these offsets. k
// must stay below the callee's count, since a larger one yields an offset of the next callee; a
// target not listed gives 0.
u32 after(u32 target, u32 k) {
  u32 base = 0;
  for (const auto& [t, n] : kSites) {
    if (t == target) return 4 * (base + k + 1);
    base += n;
  }
  return 0;
}

struct GmEventStartBlocks : ::testing::Test, EventFixture {
  GmEventStartBlocks() {
    plant_calls(f, at::fn_801BBFE8, {at::gm_GetCurrentGameMode, at::gm_801BC00C});
    plant_call_counts(f, at::gm_801BC00C, kSites);
    // Tables of words that are no block: an event outside a table's range
    // that reads it stops.
    for (u32 i = 0; i < 45; ++i) f.set_u32(at::match_start_table_a + 4 * i, 0x801BC010);
    // The second and third tables start at event 9 and the first at event 4; with 40 and 45 words
    // they all end at event 48.
    for (u32 i = 0; i < 40; ++i) {
      f.set_u32(at::match_start_table_b + 4 * i, 0x801BC010);
      f.set_u32(at::match_start_table_c + 4 * i, 0x801BC010);
    }
    // Each of the 256 ids gets its own descriptor, so an id such as 0xC8 must be used as an
    // unsigned byte to find the right one. The procedure stored there repeats every eight ids:
    // event 50 gets kProc + 8.
    for (u32 id = 0; id < 256; ++id) f.set_u32(at::gm_803DF94C + 4 * id, kProcDescs + 8 * id);
    for (u32 id = 0; id < 256; ++id) f.set_u32(kProcDescs + 8 * id, kProc + 4 * (id & 7));
    r3[at::GObj_Create] = kGobj;
    r3[at::gmVs_GetSceneState] = kController;
    r3[at::gm_GetCurrentGameMode] = 0xFFFFFF87;
    f.set_u32(at::gm_804DAC7C, 0x3F400000);
    f.set_u32(kData + 0x1C, 0xBFA00000);
    // Needs a stub of its own because one test sends a table word there and inspects the recorded
    // call.
    f.stub(kOutside);
  }
  // Sets the three table words of one event. The id must lie between 9 and 48: a smaller one wraps
  // the unsigned subtraction and writes before the second and third tables, a larger one writes
  // past their ends.
  void route(u32 id, u32 a, u32 b, u32 c) {
    f.set_u32(at::match_start_table_a + 4 * (id - 4), a);
    f.set_u32(at::match_start_table_b + 4 * (id - 9), b);
    f.set_u32(at::match_start_table_c + 4 * (id - 9), c);
  }
  // A series record for event `id`: `n` matches, descriptor k at +0x10+4k.
  void series(u32 id, u8 n, const std::vector<std::pair<u8, u8>>& opponents) {
    // The count n and the list are independent, so a test can give a length that differs from the
    // records present. Pointers start at +0x10 and descriptors at +0x40, which leaves room for 12
    // opponents before the two overlap.
    f.set_u32(event(id) + 0x10, extra(id));
    f.set_u8(extra(id) + 0, n);
    for (u32 k = 0; k < opponents.size(); ++k) {
      const u32 d = extra(id) + 0x40 + 8 * k;
      f.set_u32(extra(id) + 0x10 + 4 * k, d);
      f.set_u8(d + 0, opponents[k].first);
      f.set_u8(d + 3, opponents[k].second);
    }
  }
  // Kind and costume of each at::gm_8016A9E8 call in call order, as full registers, so a wrongly
  // extended byte shows up in the comparison.
  std::vector<std::pair<u32, u32>> noted() {
    std::vector<std::pair<u32, u32>> out;
    for (const auto& c : calls(at::gm_8016A9E8)) out.push_back({c.arg(3), c.arg(4)});
    return out;
  }
  // The start opens a frame of 96 bytes; the offsets checked in the saved-register test count from
  // here.
  u32 sp_after_prologue() const { return testing::kStackTop - 96; }
};

TEST_F(GmEventStartBlocks, EventsOutsideTheTablesOnlyClearAndInstall) {
  // Ids on both sides of the tabled range of 4 to 48. The constructor fills the tables with words
  // that throw when taken, so a finished call also shows that none was followed.
  for (const u8 id : {0, 1, 3, 49, 50, 0xC8}) {
    f.clear_calls();
    set_event_id(id);
    // All bits set beforehand, so the expected 0xBF proves that just bit 0x40 is cleared.
    f.set_u8(kData + 0x0B, 0xFF);
    f.set_u32(kData + 0x10, 0x11);
    f.set_u32(kData + 0x14, 0x22);
    f.set_u32(kData + 0x18, 0x33);
    // Lies between the cleared fields and must survive: it guards against a clear that runs over
    // the whole range from 0x0B to 0x18.
    f.set_u32(kData + 0x0C, 0x44);
    const auto log = f.call(at::gm_801BC00C);
    std::vector<u32> stores;
    for (const auto& e : log)
      if (e.addr >= kData && e.addr < kData + 0x54) stores.push_back(e.addr - kData);
    // The order of the stores is compared as well as the set, so clearing the same fields in
    // another sequence fails.
    EXPECT_EQ(stores, (std::vector<u32>{0x0B, 0x10, 0x14, 0x18})) << int(id);
    EXPECT_EQ(data8(0x0B), 0xBF);
    EXPECT_EQ(data32(0x0C), 0x44u);
    EXPECT_EQ(order(), (std::vector<u32>{at::Camera_SetQuakeScale, at::GObj_Create, at::TUL_GObj_SetupProc}))
        << int(id);
    // The scale comes from the word the constructor puts at kData + 0x1C, where 0xBFA00000 is
    // -1.25 as a single float.
    EXPECT_EQ(calls(at::Camera_SetQuakeScale)[0].farg(1), -1.25);
    const auto create = calls(at::GObj_Create)[0];
    EXPECT_EQ(create.arg(3), 15u);
    EXPECT_EQ(create.arg(4), 17u);
    EXPECT_EQ(create.arg(5), 0u);
    const auto setup = calls(at::TUL_GObj_SetupProc)[0];
    EXPECT_EQ(setup.arg(3), kGobj);
    EXPECT_EQ(setup.arg(4), kProc + 4 * (id & 7));
    EXPECT_EQ(setup.arg(5), 21u);
    EXPECT_EQ(setup.sp, sp_after_prologue());
    EXPECT_EQ(testing::return_offsets(f, at::gm_801BC00C, at::TUL_GObj_SetupProc),
              std::vector<u32>{after(at::TUL_GObj_SetupProc, 0)});
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(GmEventStartBlocks, SavedRegistersAndTheLinkWord) {
  set_event_id(2);
  auto& r = f.cpu().regs.gpr;
  // Distinct values per register let the frame check below tell which slot holds which register.
  // The six words fill +72 to +95, the top of the 96-byte frame.
  for (u32 n = 26; n < 32; ++n) r[n] = 0x26260000 + n;
  // Zeroed first, so the return address found there afterwards must have been stored by this call.
  f.set_u32(testing::kStackTop + 4, 0);
  f.call(at::gm_801BC00C);
  for (u32 n = 26; n < 32; ++n) EXPECT_EQ(r[n], 0x26260000 + n) << n;
  EXPECT_EQ(rt::read32(f.cpu(), testing::kStackTop + 4), testing::kReturnAddress);
  // The frame is already closed here, but its bytes stay in guest memory below the stack pointer
  // and can still be read.
  EXPECT_EQ(rt::read32(f.cpu(), sp_after_prologue()), testing::kStackTop);  // the back chain
  // r26-r31 at +72..+95 of the frame
  for (u32 n = 26; n < 32; ++n)
    EXPECT_EQ(rt::read32(f.cpu(), sp_after_prologue() + 72 + 4 * (n - 26)), 0x26260000 + n) << n;
}

TEST_F(GmEventStartBlocks, MatchCallbackCallsTheStart) {
  set_event_id(2);
  f.set_u32(testing::kStackTop + 4, 0);
  f.call(at::fn_801BBFE8);
  EXPECT_EQ(order(), (std::vector<u32>{at::gm_GetCurrentGameMode, at::Camera_SetQuakeScale, at::GObj_Create,
                                       at::TUL_GObj_SetupProc}));
  // The callback opens a small frame of 8 bytes before its first call, and the start then puts its
  // 96 bytes below that, hence the 104 in the quake scale check.
  EXPECT_EQ(calls(at::gm_GetCurrentGameMode)[0].sp, testing::kStackTop - 8);
  EXPECT_EQ(calls(at::gm_GetCurrentGameMode)[0].lr, at::fn_801BBFE8 + 4);
  EXPECT_EQ(calls(at::Camera_SetQuakeScale)[0].sp, testing::kStackTop - 8 - 96);
  EXPECT_EQ(rt::read32(f.cpu(), testing::kStackTop + 4), testing::kReturnAddress);
  EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
}

TEST_F(GmEventStartBlocks, FlashScaleOfEvent36BeforeTheQuakeScale) {
  // The two neighbours of 36 take the same path without the flash call, which pins the test to
  // that one id.
  for (const u8 id : {36, 35, 37}) {
    f.clear_calls();
    set_event_id(id);
    route(id, kByEvent, kTableC, kFinish);
    // Event 35 also loads fighters from its series on this route, so it needs the event table
    // loaded and a record with five opponents. Without the kLoadTable route the pointer to the
    // table would not be set up.
    if (id == 35) {
      make_event(35, 0, 1, {{1, 0}});
      series(35, 0, {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}});
      route(id, kLoadTable, kTableC, kFinish);
    }
    f.call(at::gm_801BC00C);
    const auto flash = calls(at::lbBgFlash_SetFlashScale);
    ASSERT_EQ(flash.size(), id == 36 ? 1u : 0u) << int(id);
    if (id == 36) {
      EXPECT_EQ(flash[0].farg(1), 0.75);
      EXPECT_EQ(order()[0], at::lbBgFlash_SetFlashScale);
      EXPECT_EQ(order()[1], at::Camera_SetQuakeScale);
    }
  }
}

TEST_F(GmEventStartBlocks, TableLoadThenTheSavedClock) {
  make_event(12, 0, 1, {{1, 0}});
  set_event_id(12);
  route(12, kLoadTable, kSavedClock, kFinish);
  struct Case {
    u32 index;
    bool restored;
  } cases[] = {{0, false}, {1, true}, {7, true}, {0xFFFFFFFF, false}, {0x80000000, false}};
  // The saved clock returns only for an index above zero, compared as signed: 1 and 7 restore it,
  // while 0xFFFFFFFF is -1 and leaves the controller as it was.
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kData + 0x20, c.index);
    f.set_u32(kData + 0x2C, 0x89ABCDEF);
    // The source is a full word but the target a halfword, so only 0x8765 arrives. The 1 above it
    // shows a copy that takes the wrong half.
    f.set_u32(kData + 0x30, 0x00018765);
    f.set_u32(kController + 0x28, 0x11111111);
    f.set_u16(kController + 0x2C, 0x2222);
    f.call(at::gm_801BC00C);
    const auto load = calls(at::lbArchive_LoadSymbols);
    // Loading happens once in every case, since the first table leads to kLoadTable whatever the
    // index is.
    ASSERT_EQ(load.size(), 1u);
    EXPECT_EQ(load[0].arg(3), at::event_file_name);
    EXPECT_EQ(load[0].arg(4), at::gm_804D6900);
    EXPECT_EQ(load[0].arg(5), at::event_table_symbol);
    EXPECT_EQ(load[0].arg(6), 0u);
    EXPECT_FALSE(load[0].float_args());
    EXPECT_EQ(calls(at::gmVs_GetSceneState).size(), c.restored ? 1u : 0u) << c.index;
    EXPECT_EQ(rt::read32(f.cpu(), kController + 0x28), c.restored ? 0x89ABCDEFu : 0x11111111u);
    EXPECT_EQ(rt::read16(f.cpu(), kController + 0x2C), c.restored ? 0x8765u : 0x2222u);
    EXPECT_EQ(rt::read16(f.cpu(), kController + 0x2E), 0u);  // a halfword store only
  }
}

TEST_F(GmEventStartBlocks, RemainingMatchesOfASeries) {
  make_event(9, 2, 1, {{1, 0}});
  // Four opponents but a length of 3: the fourth, kind 0x07, must never be noted, which shows that
  // the length byte ends the loop and not the list.
  series(9, 3, {{0x85, 3}, {0x85, 1}, {0x06, 0x80}, {0x07, 2}});
  set_event_id(9);
  route(9, kLoadTable, kTableC, kSeriesRest);
  f.set_u8(kData + 0x00, 0x85);
  f.set_u8(kData + 0x01, 0x03);
  struct Case {
    u32 index;
    std::vector<std::pair<u32, u32>> noted;
  } cases[] = {
      {0, {{0x85, 0}, {0x85, 1}, {0x06, 0x80}}},  // like the player's: the next costume, 3 giving 0
      {1, {{0x85, 1}, {0x06, 0x80}}},
      {2, {{0x06, 0x80}}},
      {3, {}},
      {4, {}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kData + 0x20, c.index);
    f.call(at::gm_801BC00C);
    EXPECT_EQ(noted(), c.noted) << c.index;
    // All notes return to the same address, because this block makes its calls from one site in a
    // loop.
    EXPECT_EQ(testing::return_offsets(f, at::gm_801BC00C, at::gm_8016A9E8),
              std::vector<u32>(c.noted.size(), after(at::gm_8016A9E8, 0)))
        << c.index;
  }
  // the player's costume 0x80 against an opponent's: bumped to 0
  f.clear_calls();
  f.set_u8(kData + 0x00, 0x06);
  f.set_u8(kData + 0x01, 0x80);
  // Index 2 leaves just the third opponent, kind 0x06 with costume 0x80, which now equals the
  // player. Read unsigned, 0x80 is beyond 3, so the step gives 0 and not 0x81.
  f.set_u32(kData + 0x20, 2);
  f.call(at::gm_801BC00C);
  EXPECT_EQ(noted(), (std::vector<std::pair<u32, u32>>{{0x06, 0}}));
}

TEST_F(GmEventStartBlocks, FixedFiveOpponents) {
  make_event(35, 2, 1, {{1, 0}});
  // The length of 9 is larger than the five records, and must not matter: this block names its
  // opponents by fixed positions.
  series(35, 9, {{0x10, 0}, {0x11, 1}, {0x12, 2}, {0x13, 3}, {0x14, 0x81}});
  set_event_id(35);
  route(35, kLoadTable, kTableC, kFixedFive);
  struct Case {
    u32 index;
    std::vector<u32> kinds;
    std::vector<u32> sites;
  } cases[] = {
      {0, {0x10, 0x12, 0x13, 0x11, 0x14}, {1, 2, 3, 4, 5}},
      {1, {0x11, 0x14}, {4, 5}},
      {2, {}, {}},
      {0xFFFFFFFF, {0x11, 0x14}, {4, 5}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u32(kData + 0x20, c.index);
    f.call(at::gm_801BC00C);
    std::vector<u32> kinds;
    for (const auto& [k, costume] : noted()) kinds.push_back(k);
    EXPECT_EQ(kinds, c.kinds) << c.index;
    std::vector<u32> expected;
    // Each opponent has a call site of its own, numbered from 1 because site 0 belongs to the loop
    // of the series block.
    for (const u32 k : c.sites) expected.push_back(after(at::gm_8016A9E8, k));
    EXPECT_EQ(testing::return_offsets(f, at::gm_801BC00C, at::gm_8016A9E8), expected) << c.index;
  }
}

TEST_F(GmEventStartBlocks, CostumeBumpsOfTheTwoLists) {
  // The rest of a series compares the kind bytes unsigned; the fixed five
  // compare the player's kind zero-extended with the record's sign-extended,
  // so a kind of 0x80 or more never matches there.
  struct Case {
    u32 block;
    u8 kind, costume;
    u32 noted_costume;
  } cases[] = {
      {kSeriesRest, 0x85, 0x02, 3}, {kSeriesRest, 0x05, 0x02, 3}, {kSeriesRest, 0x05, 0x03, 0},
      {kSeriesRest, 0x05, 0xFF, 0}, {kFixedFive, 0x85, 0x02, 2},   {kFixedFive, 0x05, 0x02, 3},
      {kFixedFive, 0x05, 0x05, 0},  {kFixedFive, 0x7F, 0x00, 1},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    // The series length of 1 stops the loop block after the opponent under test; the other four
    // exist for the fixed five, which read all of them. Their kinds 0x40 to 0x43 differ from the
    // player's, so they cannot be bumped.
    const u8 id = c.block == kFixedFive ? 35 : 9;
    make_event(id, 2, 1, {{1, 0}});
    series(id, 1, {{c.kind, c.costume}, {0x40, 0}, {0x41, 0}, {0x42, 0}, {0x43, 0}});
    set_event_id(id);
    route(id, kLoadTable, kTableC, c.block);
    f.set_u32(kData + 0x20, 0);
    f.set_u8(kData + 0x00, c.kind);
    f.set_u8(kData + 0x01, c.costume);
    f.call(at::gm_801BC00C);
    const auto n = noted();
    // At index 0 both blocks note opponent 0 first, so the first entry is the one under test.
    ASSERT_FALSE(n.empty());
    EXPECT_EQ(n[0].first, c.kind) << std::hex << c.block << " " << int(c.kind);  // zero-extended
    EXPECT_EQ(n[0].second, c.noted_costume) << std::hex << c.block << " " << int(c.kind) << " " << int(c.costume);
  }
}

TEST_F(GmEventStartBlocks, Event35LoadsItsFighters) {
  make_event(35, 2, 1, {{1, 0}});
  series(35, 9, {{0x10, 0}, {0x11, 1}, {0x92, 0x82}, {0x13, 3}, {0x94, 0x84}});
  set_event_id(35);
  route(35, kLoadTable, kTableC, kFinish);
  // Different results for the two loads prove that each costume load gets the value returned by
  // its own fighter load, not the first one twice.
  r3_seq[at::Player_800325C8] = {0x700, 0x701};
  f.set_u32(kData + 0x20, 0);
  f.call(at::gm_801BC00C);
  auto loads = calls(at::Player_800325C8);
  auto costumes = calls(at::ftLib_LoadFighterCostume);
  ASSERT_EQ(loads.size(), 2u);
  ASSERT_EQ(costumes.size(), 2u);
  // Index 0 loads opponents 2 and 3. The kind is sign-extended, 0x92 becoming 0xFFFFFF92, but the
  // costume byte is zero-extended, so 0x82 stays 0x82.
  EXPECT_EQ(loads[0].arg(3), 0xFFFFFF92u);
  EXPECT_EQ(loads[0].arg(4), 0u);
  EXPECT_EQ(costumes[0].arg(3), 0x700u);
  EXPECT_EQ(costumes[0].arg(4), 0x82u);
  EXPECT_EQ(loads[1].arg(3), 0x13u);
  EXPECT_EQ(costumes[1].arg(3), 0x701u);
  EXPECT_EQ(costumes[1].arg(4), 0x03u);
  EXPECT_EQ(testing::return_offsets(f, at::gm_801BC00C, at::Player_800325C8),
            (std::vector<u32>{after(at::Player_800325C8, 0), after(at::Player_800325C8, 1)}));
  EXPECT_EQ(testing::return_offsets(f, at::gm_801BC00C, at::ftLib_LoadFighterCostume),
            (std::vector<u32>{after(at::ftLib_LoadFighterCostume, 0), after(at::ftLib_LoadFighterCostume, 1)}));
  // Both nonzero indexes load opponent 4 alone, from the third call site, so index 5 shows that
  // the test is not for exactly 1.
  for (const u32 index : {1u, 5u}) {
    f.clear_calls();
    r3_seq[at::Player_800325C8] = {0x702};
    f.set_u32(kData + 0x20, index);
    f.call(at::gm_801BC00C);
    loads = calls(at::Player_800325C8);
    costumes = calls(at::ftLib_LoadFighterCostume);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].arg(3), 0xFFFFFF94u);
    EXPECT_EQ(costumes[0].arg(3), 0x702u);
    EXPECT_EQ(costumes[0].arg(4), 0x84u);
    EXPECT_EQ(testing::return_offsets(f, at::gm_801BC00C, at::Player_800325C8),
              std::vector<u32>{after(at::Player_800325C8, 2)});
  }
}

TEST_F(GmEventStartBlocks, Event43LoadsItsExtraFighter) {
  make_event(43, 0, 1, {{4, 0}});
  // The extra fighter is reached through two pointers: event + 0x04 leads to the extra record, and
  // + 0x04 in that leads to the descriptor with the kind.
  f.set_u32(event(43) + 0x04, extra(43));
  f.set_u32(extra(43) + 0x04, player(43, 2));
  f.set_u8(player(43, 2) + 0x00, 0x8B);
  f.set_u8(player(43, 2) + 0x03, 0x01);  // not the costume used
  set_event_id(43);
  route(43, kLoadTable, kTableC, kFinish);
  // The costume comes from this byte of the working data, not from the descriptor, which holds
  // 0x01 to tell the two apart.
  f.set_u8(kData + 0x52, 0x83);
  struct Case {
    u8 player_kind;
    bool changed;
  } cases[] = {{4, true}, {5, false}, {0x84, false}};
  // Of these player kinds only 4 brings the extra change call; 0x84 has the same low bits and must
  // not pass for it.
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u8(kData + 0x00, c.player_kind);
    f.set_u8(kData + 0x01, 0x92);
    // Upper bits are set on purpose: the costume load receives the whole word, while the change
    // call takes the low byte alone.
    r3[at::Player_800325C8] = 0x12345690;
    f.call(at::gm_801BC00C);
    const auto load = calls(at::Player_800325C8);
    ASSERT_EQ(load.size(), 1u);
    EXPECT_EQ(load[0].arg(3), 0xFFFFFF8Bu);
    EXPECT_EQ(load[0].arg(4), 0u);
    EXPECT_EQ(calls(at::ftLib_LoadFighterCostume)[0].arg(3), 0x12345690u);
    EXPECT_EQ(calls(at::ftLib_LoadFighterCostume)[0].arg(4), 0x83u);
    EXPECT_EQ(testing::return_offsets(f, at::gm_801BC00C, at::Player_800325C8),
              std::vector<u32>{after(at::Player_800325C8, 3)});
    const auto change = calls(at::Player_80031DA8);
    ASSERT_EQ(change.size(), c.changed ? 1u : 0u) << int(c.player_kind);
    if (c.changed) {
      EXPECT_EQ(change[0].arg(3), 0xFFFFFF90u);  // the low byte, sign-extended
      EXPECT_EQ(change[0].arg(4), 0x92u);
    }
  }
}

TEST_F(GmEventStartBlocks, TableWordThatIsNoBlockStops) {
  make_event(12, 0, 1, {{1, 0}});
  set_event_id(12);
  // No route is set yet, so the first table still holds the filler word from the constructor. The
  // second attempt passes that table and stops at the second one.
  EXPECT_ANY_THROW(f.call(at::gm_801BC00C));
  route(12, kByEvent, 0x801BC1A4, kFinish);  // inside the function, no block there
  EXPECT_ANY_THROW(f.call(at::gm_801BC00C));
}

TEST_F(GmEventStartBlocks, TableWordOutsideTheFunctionIsATailCall) {
  make_event(12, 0, 1, {{1, 0}});
  set_event_id(12);
  // The first table already leads away, so the words in the other two are never reached and no
  // object is created.
  route(12, kOutside, kFinish, kFinish);
  f.call(at::gm_801BC00C);
  const auto tail = calls(kOutside);
  ASSERT_EQ(tail.size(), 1u);
  // The frame closed and r26-r31 back before the branch (the fixture's call
  // checks the registers), the caller's return address handed on.
  EXPECT_EQ(tail[0].lr, testing::kReturnAddress);
  EXPECT_EQ(tail[0].sp, testing::kStackTop);
  EXPECT_TRUE(calls(at::GObj_Create).empty());
}

TEST_F(GmEventStartBlocks, SeriesBlockWithoutTheTableLoad) {
  // A table that sends an event to a block using the event table without
  // the block that loads it: the register is read as it stands, and the
  // strict mode stops there.
  make_event(9, 2, 1, {{1, 0}});
  series(9, 2, {{0x21, 0}, {0x22, 0}});
  set_event_id(9);
  // Entering at kByEvent skips the load that would put the event table's address in r29.
  route(9, kByEvent, kTableC, kSeriesRest);
  f.cpu().regs.gpr[29] = kTable;
  // Outside strict mode the planted r29 is taken as it stands, and both opponents of the series
  // are noted from it without a load.
  f.cpu().strict = false;
  f.call(at::gm_801BC00C);
  EXPECT_EQ(noted().size(), 2u);
  EXPECT_TRUE(calls(at::lbArchive_LoadSymbols).empty());
  EXPECT_EQ(f.cpu().regs.gpr[29], kTable);
  f.clear_calls();
  // Same memory and same r29, now strict: the run must stop before the first note, which the empty
  // call list confirms.
  f.cpu().strict = true;
  EXPECT_ANY_THROW(f.call(at::gm_801BC00C));
  EXPECT_TRUE(calls(at::gm_8016A9E8).empty());
}

}  // namespace
}  // namespace korv::game::gm_event_start_blocks_test
