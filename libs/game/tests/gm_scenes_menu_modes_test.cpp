// The main menu's mode callbacks (resources, the page and cursor by the mode
// that ran before, the one-shot rules flag), the trophy modes' callbacks and
// the progressive-scan mode's Prep and Decide.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>

#include "gm_scenes_fixture.h"

namespace korv::game::gm_scenes_menu_modes_test {
namespace {

using gm_scenes_testing::Expect;
using gm_scenes_testing::kEnter;
using gm_scenes_testing::kEntry;
using gm_scenes_testing::kExit;
using gm_scenes_testing::SceneFixture;
namespace at = gm_scenes_testing::at;

// Runs the big-endian machine code of several mode callbacks in an emulated memory and checks the
// calls they make and the bytes they leave behind. Each test loads the units it needs, plants the
// calls a callback may make, sets the answers of those calls, runs the callback and compares the
// recorded calls with a list. The menu tests share one fixture, because the menu's entry callback
// needs six allocations and a rules block before it gets to choosing a page. The trophy and
// progressive-scan tests use the plain scene fixture.
constexpr u32 kOnEnterDebug = 0x801B0FB8, kOnEnter = 0x801B0FF8, kOnExit = 0x801B138C;
constexpr u32 kSnapBuffers = 0x804A0B90;
constexpr u32 kMenuEnter = 0x80777000;  // the word at the entry's +16, not the accessor's answer
constexpr u32 kRules = 0x80778000;

// Lays out everything the entry callback reads: the entry's two data pointers, the rules block,
// two size answers and the allocation results. A test then only sets the flag, the previous mode
// or the three menu bytes.
struct MenuFixture : SceneFixture {
  MenuFixture() : SceneFixture({"vantor/gm/gmmenumode"}) {
    // The position in this list is the number that site() takes, counted from 0: the first
    // TUL_MemAlloc is site 3 and the last is site 10. Adding or moving a call here shifts the site
    // numbers used in the expectations.
    plant(kOnEnter, {at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive, at::lbSnap_8001E210, at::TUL_MemAlloc,
                     at::lbSnap_8001E204, at::TUL_MemAlloc, at::lbSnap_8001E218, at::TUL_MemAlloc, at::TUL_MemAlloc,
                     at::TUL_MemAlloc, at::TUL_MemAlloc, at::lbDvd_80018C6C, at::lbDvd_8001823C, at::lbDvd_80018254,
                     at::mnGallery_80258940, at::gmMainLib_GetGameRules, at::gm_GetPreviousGameMode, at::gm_801737D8});
    plant(kOnExit, {at::gm_SetPendingGameMode, at::gm_SetNewGameModePending});
    plant(kOnEnterDebug, {at::gm_GetGameModeStateEnterData, at::un_802FF7DC, at::un_802FF884});
    // The entry callback takes its data address straight from this word, so it has to differ from
    // kEnter for the tests to tell the two apart.
    f.set_u32(kEntry + 16, kMenuEnter);
    f.set_u32(kEntry + 20, kExit);
    answer(at::gmMainLib_GetGameRules, kRules);
    answer(at::lbSnap_8001E210, 0x1230);
    answer(at::lbSnap_8001E204, 0x450);
    // One distinct address per allocation, in call order: the first two go to lbSnap_8001E218, the
    // other four into the table at kSnapBuffers.
    answers(at::TUL_MemAlloc, {0x81000000, 0x81100000, 0x81200000, 0x81300000, 0x81400000, 0x81500000});
  }
  void menu_enter(u8 a, u8 b, u8 c) {
    f.set_u8(kMenuEnter, a);
    f.set_u8(kMenuEnter + 1, b);
    f.set_u8(kMenuEnter + 2, c);
  }
};

// With the flag set the callback stops after reading the rules: the expected calls end at
// gmMainLib_GetGameRules, and neither query for an earlier mode is made, although both are
// planted.
TEST(GmScenesMenuModes, MenuPrepAllocatesItsBuffersAndHonoursTheRulesFlag) {
  MenuFixture t;
  t.f.set_u8(kRules, 0x80);
  t.f.set_u8(kRules + 1, 0x3C);
  // Nines differ from the expected 0, 0 and 1, so bytes left unwritten would fail the checks
  // below.
  t.menu_enter(9, 9, 9);
  t.run(kOnEnter, {kEntry});
  const u32 f = kOnEnter;
  // The sizes 0x1230 and 0x450 come from the two lbSnap answers. lbSnap_8001E218 takes the
  // resulting buffers in reverse order: the second allocation, 0x81100000, comes first.
  const std::vector<Expect> want{
      {at::lbCardNew_AllocWorkArea, {}},
      {at::lbCardGame_LoadArchive, {0}},
      {at::lbSnap_8001E210, {}},
      {at::TUL_MemAlloc, {0x1230}, SceneFixture::site(f, 3)},
      {at::lbSnap_8001E204, {}},
      {at::TUL_MemAlloc, {0x450}, SceneFixture::site(f, 5)},
      {at::lbSnap_8001E218, {0x81100000, 0x81000000}},
      {at::TUL_MemAlloc, {614400}, SceneFixture::site(f, 7)},
      {at::TUL_MemAlloc, {614400}, SceneFixture::site(f, 8)},
      {at::TUL_MemAlloc, {614400}, SceneFixture::site(f, 9)},
      {at::TUL_MemAlloc, {614400}, SceneFixture::site(f, 10)},
      {at::lbDvd_80018C6C, {}},
      {at::lbDvd_8001823C, {}},
      {at::lbDvd_80018254, {}},
      {at::mnGallery_80258940, {}},
      {at::gmMainLib_GetGameRules, {}},
  };
  EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
  // Allocations three to six fill four consecutive words: index 0 holds 0x81200000 and index 3
  // holds 0x81500000.
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(t.u32_at(kSnapBuffers + 4 * i), 0x81200000u + 0x100000 * i) << i;
  // The flag is cleared, and only it: the menu opens at its top.
  EXPECT_EQ(t.u8_at(kRules), 0);
  EXPECT_EQ(t.u8_at(kRules + 1), 0x3C);
  EXPECT_EQ(t.u8_at(kMenuEnter), 0);
  EXPECT_EQ(t.u8_at(kMenuEnter + 1), 0);
  EXPECT_EQ(t.u8_at(kMenuEnter + 2), 1);
  EXPECT_EQ(t.u32_at(kEnter), 0u) << "the enter data is the entry's word +16";
}

// Each pair is the page byte and the cursor byte expected for one earlier mode. Modes without a
// pair, such as 0, 14 or 45, expect page 0 and cursor 0.
TEST(GmScenesMenuModes, MenuOpensOnThePageOfTheModeBefore) {
  const std::map<u32, std::pair<u8, u8>> pages{
      {1, {4, 4}},   {2, {2, 0}},   {3, {6, 0}},   {4, {6, 1}},   {5, {6, 2}},   {10, {12, 0}}, {11, {3, 0}},
      {12, {3, 1}},  {13, {3, 3}},  {15, {9, 0}},  {16, {12, 2}}, {17, {12, 5}}, {18, {12, 9}}, {19, {12, 8}},
      {21, {6, 0}},  {22, {6, 1}},  {23, {6, 2}},  {27, {2, 1}},  {28, {1, 4}},  {29, {12, 4}}, {30, {12, 3}},
      {31, {12, 1}}, {32, {9, 1}},  {33, {33, 0}}, {34, {33, 1}}, {35, {33, 2}}, {36, {33, 3}}, {37, {33, 4}},
      {38, {33, 5}}, {42, {12, 6}}, {43, {7, 0}},  {44, {12, 7}},
  };
  // Looks up the byte value only, so callers must mask wider answers first: 0x12345621 becomes
  // 0x21, which is 33 and gives page 33, cursor 0.
  const auto expected = [&](u32 p) { return pages.count(p) ? pages.at(p) : std::pair<u8, u8>{0, 0}; };
  struct Case {
    u32 previous, before_approach;
    std::pair<u8, u8> want;
  };
  std::vector<Case> cases;
  // Mode 20 is left out because its result depends on the second query; it gets its own cases
  // below, including 20 before 20, which falls back to 0, 0 and is not followed further.
  for (u32 p = 0; p < 48; ++p)
    if (p != 20) cases.push_back({p, 0xEE, expected(p)});
  // Only the low bytes of both answers count.
  cases.push_back({0xABCDEF01, 0xEE, {4, 4}});
  cases.push_back({0x7F7F7F2A, 0xEE, {12, 6}});
  // After the approach mode, the mode that ran before it.
  for (const u32 b : {1u, 13u, 28u, 38u, 44u, 0u, 20u, 45u, 0x12345621u}) cases.push_back({20, b, expected(b & 0xFF)});
  cases.push_back({0xFFFFFF14, 0x0B, {3, 0}});
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("previous {:#x}, before approach {:#x}", c.previous, c.before_approach));
    // A new fixture per case brings fresh memory and a full set of six allocation answers, since
    // the callback allocates again on each run.
    MenuFixture t;
    t.f.set_u8(kRules, 0);
    t.answer(at::gm_GetPreviousGameMode, c.previous);
    t.answer(at::gm_801737D8, c.before_approach);
    // 0xEE appears in no expected pair, so the zeros of the default page must have been stored and
    // cannot be left over.
    t.menu_enter(0xEE, 0xEE, 0xEE);
    t.run(kOnEnter, {kEntry});
    EXPECT_EQ(t.u8_at(kMenuEnter), c.want.first);
    EXPECT_EQ(t.u8_at(kMenuEnter + 1), c.want.second);
    EXPECT_EQ(t.u8_at(kMenuEnter + 2), 1);
    // The comparison uses the low byte, so 0xFFFFFF14 counts as mode 20. The second query is then
    // made once and is the last call; otherwise it is not made at all.
    const bool approach = (c.previous & 0xFF) == 20;
    EXPECT_EQ(t.f.calls_to(at::gm_801737D8).size(), approach ? 1u : 0u);
    EXPECT_EQ(t.f.calls().back().target, approach ? at::gm_801737D8 : at::gm_GetPreviousGameMode);
  }
}

TEST(GmScenesMenuModes, MenuDecideAndDevelopmentPrep) {
  MenuFixture t;
  // The byte that the entry's word +20 points to becomes the pending mode, here 0x2C.
  t.f.set_u8(kExit, 0x2C);
  t.f.set_u8(kEnter, 0x11);  // what the exit-data accessor would lead to: not read
  t.run(kOnExit, {kEntry});
  std::vector<Expect> want{{at::gm_SetPendingGameMode, {0x2C}}, {at::gm_SetNewGameModePending, {}}};
  EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));

  // Both words start non-zero, so the 0 expected at +4 proves a store. Unlike the normal entry
  // callback, this one writes where the enter-data accessor points.
  t.f.set_u32(kEnter, 0xAAAAAAAA);
  t.f.set_u32(kEnter + 4, 0xBBBBBBBB);
  t.run(kOnEnterDebug, {kEntry});
  want = {{at::gm_GetGameModeStateEnterData, {kEntry}}, {at::un_802FF7DC, {}}, {at::un_802FF884, {0x804D4310}}};
  EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
  EXPECT_EQ(t.u32_at(kEnter), 0x803F9FA4u);
  EXPECT_EQ(t.u32_at(kEnter + 4), 0u);
}

// The gallery and collection exits always request mode 1. The lottery exit does so only when
// gm_80173754 answers 0; otherwise it requests no mode itself.
TEST(GmScenesMenuModes, TrophyModesLeaveForTheMenuOrTheNotices) {
  constexpr u32 kLotteryEnter = 0x801BECA8, kLotteryExit = 0x801BECD0, kGalleryExit = 0x801BEC80,
                kCollectionExit = 0x801BED14;
  SceneFixture t({"vantor/gm/gmtoylottery", "vantor/gm/gmtoygallery", "vantor/gm/gmtoycollection"});
  t.plant(kLotteryEnter, {at::lbCardNew_AllocWorkArea, at::lbCardGame_LoadArchive});
  t.plant(kLotteryExit, {at::gm_80172898, at::gm_80173754, at::gm_SetPendingGameMode, at::gm_SetNewGameModePending});
  t.plant(kGalleryExit, {at::gm_SetPendingGameMode, at::gm_SetNewGameModePending});
  t.plant(kCollectionExit, {at::gm_SetPendingGameMode, at::gm_SetNewGameModePending});
  const std::vector<Expect> to_menu{{at::gm_SetPendingGameMode, {1}}, {at::gm_SetNewGameModePending, {}}};

  t.run(kLotteryEnter);
  std::vector<Expect> want{{at::lbCardNew_AllocWorkArea, {}}, {at::lbCardGame_LoadArchive, {0}}};
  EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));

  // 0x80000000 is negative as a signed word and has a zero low byte, so it shows that any non-zero
  // word counts.
  for (const u32 notices : {0u, 1u, 0x80000000u}) {
    t.answer(at::gm_80173754, notices);
    t.run(kLotteryExit);
    want = {{at::gm_80172898, {4}}, {at::gm_80173754, {1, 0}}};
    if (notices == 0) want.insert(want.end(), to_menu.begin(), to_menu.end());
    EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want)) << notices;
  }
  for (const u32 fn : {kGalleryExit, kCollectionExit}) {
    t.run(fn);
    EXPECT_EQ(t.calls_as(to_menu), SceneFixture::texts(to_menu)) << fmt::format("{:#x}", fn);
  }
}

TEST(GmScenesMenuModes, ProgressiveScanModeOpensOnYesAndHandsOverToMode40) {
  constexpr u32 kPrep = 0x801BF8F8, kDecide = 0x801BF920;
  SceneFixture t({"vantor/gm/gmprogressivemode"});
  t.plant(kPrep, {at::gm_GetGameModeStateEnterData});
  t.plant(kDecide, {at::gm_GetGameModeStateExitData, at::gm_ChangeGameModeAfterCurrentScene});
  // All bits set beforehand, so the check covers a full word store of 1 and not just a changed low
  // byte.
  t.f.set_u32(kEnter, 0xFFFFFFFF);
  t.run(kPrep, {kEntry});
  std::vector<Expect> want{{at::gm_GetGameModeStateEnterData, {kEntry}}};
  EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
  // The whole 0x100-byte window holds a single store, so Prep leaves the rest of the enter data
  // untouched.
  EXPECT_EQ(t.stores_in(kEnter, 0x100), std::vector<std::string>{"80710000: 00000001"});

  t.run(kDecide, {kEntry});
  want = {{at::gm_GetGameModeStateExitData, {kEntry}}, {at::gm_ChangeGameModeAfterCurrentScene, {40}}};
  EXPECT_EQ(t.calls_as(want), SceneFixture::texts(want));
}

}  // namespace
}  // namespace korv::game::gm_scenes_menu_modes_test
