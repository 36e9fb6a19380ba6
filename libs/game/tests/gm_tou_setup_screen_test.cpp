// The setup screen's construction on the port fixture: the fresh setup of
// the entry (defaults, option values, work block, availability flags), the
// elements of the option rows and of the entrant list with their tags and
// places, and the rebuild after another menu.
#include <gtest/gtest.h>

#include <bit>

#include "gm_tou_setup_fixture.h"

namespace korv::game::gm_tou_setup_screen {
namespace {

using namespace gm_tou_setup_fixture;

// The two descriptions lie 0x10000 bytes apart, so an address in an assertion also tells which
// scene it came from: kOptionScene + 0x1050 is model 5 of the first one.
constexpr u32 kOptionScene = 0x806B0000, kListScene = 0x806C0000;

struct TouSetupScreen : SetupScene {
  void SetUp() override {
    SetupScene::SetUp();
    // Scene descriptions: model k is 0x...1000 + 0x10 k.
    for (const u32 scene : {kOptionScene, kListScene}) {
      // The header is four pointers. Those at +0x00, +0x04 and +0x0C lead to tables whose words
      // point on to the data, while the one at +0x08 is handed over undereferenced. That is why
      // fn_8019027C is expected to get scene + 0x300 itself.
      f.set_u32(scene + 0x00, scene + 0x100);
      f.set_u32(scene + 0x04, scene + 0x200);
      f.set_u32(scene + 0x08, scene + 0x300);
      f.set_u32(scene + 0x0C, scene + 0x400);
      // Twelve entries cover the highest model index expected below, which is 10 among the list's
      // single elements.
      for (u32 k = 0; k < 12; ++k) f.set_u32(scene + 0x100 + 4 * k, scene + 0x1000 + 0x10 * k);
      f.set_u32(scene + 0x200, scene + 0x2000);
      f.set_u32(scene + 0x400, scene + 0x4000);
    }
    f.set_u32(0x804D664C, kOptionScene);
    f.set_u32(0x804D6650, kListScene);
    f.set_f32(0x804DA6E8, 3.5f);
    // First row and row step of the option rows: row r lies at 8.25 - 2.3 * r, so row 2 is at
    // about 3.65.
    f.set_f32(0x804DA764, 8.25f);
    f.set_f32(0x804DA768, 2.3f);
    // As a double this is 2^52 + 2^31, the bias that PowerPC code subtracts to turn a signed
    // integer into floating point. Without it a converted row index would come out wrong.
    f.set_f64(0x804DA710, std::bit_cast<f64>(0x4330000080000000ull));
    // The high bit is set on purpose of the check on the fog's attach call: a sign-extending read
    // would give 0xFFFFFF87 there instead of 0x87.
    f.set_u8(0x804D7848, 0x87);
  }
  // Recorded arguments are indexed by register, so arg(3) is the first integer argument and
  // farg(1) the first floating point one. The calls come back in the order they were made, and the
  // tests rely on that to tell the elements apart.
  std::vector<testing::StubCall> elements() const { return f.calls_to(at::fn_8019035C); }
};

TEST_F(TouSetupScreen, TheEntryStartsAFreshSetup) {
  // With these three replaced, the elements recorded below come from the entry alone. Otherwise
  // the option rows and the list would add theirs to the two backdrops.
  f.stub(at::fn_80193308);
  f.stub(at::fn_80192BB0);
  f.stub(at::fn_80192E6C);
  for (u32 r = 0; r < 6; ++r) set_limits(r, u8(0x80 + r), 0x11, 0x90, 0x22);
  // The fields are dirtied with values other than the expected ones, so the zeros checked after
  // the run prove a write and not just untouched memory. The rule byte 0x83 has to arrive in the
  // first byte of the setup block.
  f.set_u8(kRules + 5, 0x83);
  f.set_u8(kTd + 0x32, 1);
  f.set_u8(kSetup + 1, 1);
  f.set_u16(kSetup + 0x0C, 0x8123);
  f.set_u32(kEntranceCounter, 7);
  // The callees stand in call order, one site per entry. A callee named twice gets two sites,
  // which is what the indices {0, 1} below refer to.
  plant_sites(at::fn_801935B8, {at::gm_GetTournamentData, at::fn_8018FBE0, at::fn_80190174, at::fn_801902F0,
                                at::fn_80193308, at::fn_8019027C, at::fn_8019035C, at::fn_8019035C, at::fn_80192BB0,
                                at::fn_80192E6C, at::GObj_Create, at::TUL_FogLoadDesc, at::TUL_GObjObject_80390A70,
                                at::GObj_SetupGXLink, at::gmMainLib_GetGameRules, at::fn_8018F6FC,
                                at::gm_IsCKindUnlocked});
  run(at::fn_801935B8);
  // The two backdrop models, model 5 then model 4, each from its own site.
  EXPECT_EQ(testing::return_offsets(f, at::fn_801935B8, at::fn_8019035C),
            site_offsets(at::fn_801935B8, at::fn_8019035C, {0, 1}));
  const auto init = f.calls_to(at::fn_8018FBE0);
  ASSERT_EQ(init.size(), 1u);
  // Registers r3 to r9 of the single call carry the defaults.
  EXPECT_EQ((std::vector<u32>{init[0].arg(3), init[0].arg(4), init[0].arg(5), init[0].arg(6), init[0].arg(7),
                              init[0].arg(8), init[0].arg(9)}),
            (std::vector<u32>{0, 0, 0, 5, 5, 999, 3}));
  // Followed through the header: the word at +0x04 gives scene + 0x200, and the word stored there
  // gives scene + 0x2000.
  EXPECT_EQ(first_args(at::fn_80190174), std::vector<u32>{kOptionScene + 0x2000});
  EXPECT_EQ(first_args(at::fn_801902F0), std::vector<u32>{kFirstObject});
  EXPECT_EQ(first_args(at::fn_8019027C), std::vector<u32>{kOptionScene + 0x300});
  // The two backdrops, visible, untagged, models 5 and 4.
  const auto made = elements();
  ASSERT_EQ(made.size(), 2u);
  // Model 5 is at 0x1000 + 0x10 * 5 = 0x1050. The last register holds the process that will
  // animate the element.
  EXPECT_EQ((std::vector<u32>{made[0].arg(3), made[0].arg(4), made[0].arg(5), made[0].arg(6), made[0].arg(7),
                              made[0].arg(8), made[0].arg(9)}),
            (std::vector<u32>{0, kOptionScene + 0x1050, 0, 26, 2, 1, at::fn_801910E0}));
  EXPECT_EQ(made[1].arg(4), kOptionScene + 0x1040);
  EXPECT_EQ(made[1].arg(9), at::fn_80191154);
  // The fog.
  const auto fog = f.calls_to(at::GObj_Create)[0];
  EXPECT_EQ((std::vector<u32>{fog.arg(3), fog.arg(4), fog.arg(5)}), (std::vector<u32>{14, 26, 0}));
  EXPECT_EQ(first_args(at::TUL_FogLoadDesc), std::vector<u32>{kOptionScene + 0x4000});
  const auto attach = f.calls_to(at::TUL_GObjObject_80390A70)[0];
  EXPECT_EQ(attach.arg(4), 0x87u);
  const auto link = f.calls_to(at::GObj_SetupGXLink)[0];
  EXPECT_EQ((std::vector<u32>{link.arg(4), link.arg(5), link.arg(6)}), (std::vector<u32>{0x803910B4, 0, 0}));
  // The work block and the options.
  EXPECT_EQ(word(kEntranceCounter), 0u);
  EXPECT_EQ(half(kSetup + 0x0C), 0);
  for (u32 r = 0; r < 6; ++r) {
    EXPECT_EQ(byte(kSetup + 0x10 + r), 10);
    EXPECT_EQ(byte(kSetup + 0x16 + r), 0);
    EXPECT_EQ(word(option(r)), 0x80 + r);  // zero-extended
  }
  EXPECT_EQ(byte(kSetup), 0x83);
  EXPECT_EQ(byte(kSetup + 1), 0);
  EXPECT_EQ(byte(kTd + 0x32), 0);
  // Availability from the unlock state of each choice's kind (kinds
  // divisible by 3 are locked in the fixture; choice 19 is kind 20).
  for (u32 c = 0; c < 25; ++c) {
    // Kind 19 has no choice, so later choices are shifted by one: choice 18 is kind 18 and locked,
    // choice 20 is kind 21 and locked, choice 24 is kind 25 and available.
    const u32 kind = c < 19 ? c : c + 1;
    EXPECT_EQ(byte(kTables + 0x72 + c), kind % 3 != 0 ? 1 : 0) << c;
  }
}

TEST_F(TouSetupScreen, TheOptionRowsShareOneYPerRow) {
  run(at::fn_80192BB0);
  const auto made = elements();
  // One single element comes first, then three for each of the six rows: 1 + 6 * 3.
  ASSERT_EQ(made.size(), 19u);
  EXPECT_EQ(made[0].arg(4), kOptionScene + 0x1020);
  EXPECT_EQ(made[0].arg(9), at::fn_8019175C);
  EXPECT_EQ(made[0].farg(1), 3.5);
  const u32 models[3] = {3, 0, 1};
  const u32 updaters[3] = {at::fn_80191240, at::fn_801913BC, at::fn_80191678};
  for (u32 r = 0; r < 6; ++r) {
    // fnmsubs gives 8.25 - 2.3 * r with a single rounding. The comparison below is exact, so
    // separate multiply and subtract steps could miss the last bit.
    const f32 y = f32(ppc::fnmsubs(f64(2.3f), f64(r), 8.25));
    for (u32 k = 0; k < 3; ++k) {
      const testing::StubCall& c = made[1 + 3 * r + k];
      EXPECT_EQ(c.arg(3), 1u);
      EXPECT_EQ(c.arg(4), kOptionScene + 0x1000 + 0x10 * models[k]);
      EXPECT_EQ(c.arg(9), updaters[k]);
      // Objects are 0x1000 apart in creation order, so row 2, part 1 is element 8 at kFirstObject
      // + 0x8000. Its word at +0x2C is the tag, and the one at +0x28 leads to the joint whose y is
      // at +0x3C.
      const u32 gobj = kFirstObject + 0x1000 * (1 + 3 * r + k);
      EXPECT_EQ(word(gobj + 0x2C), r);
      EXPECT_EQ(std::bit_cast<f32>(word(word(gobj + 0x28) + 0x3C)), y) << r;
    }
  }
  EXPECT_EQ(std::bit_cast<f32>(word(word(kFirstObject + 0x1000 + 0x28) + 0x3C)), 8.25f);
  // Every joint was clean: each is marked once.
  EXPECT_EQ(f.calls_to(at::TUL_JObjSetMtxDirtySub).size(), 18u);
  EXPECT_TRUE(f.calls_to(at::__assert).empty());
}

TEST_F(TouSetupScreen, TheListElementsAreTaggedAndPlaced) {
  const u32 make = at::fn_8019035C, hide = at::TUL_JObjSetFlagsAll, place = at::fn_8018FDC4, tag = at::fn_8018FBD8;
  // Seven single makes and a hide come first, then the body of the entrant loop from icon to
  // digit, then the body of the grid loop, then the last make. This order fixes the site numbers
  // used below: placements 0 and 1 belong to an entrant, 2 and 3 to the grid.
  plant_sites(at::fn_80192E6C, {make, make, make, make, make, make, make, hide, make, place, tag, make, hide, place,
                                tag, make, at::fn_8018FF9C, place, place, tag, make});
  run(at::fn_80192E6C);
  // Each step's hide, placement and tag from its own site: the seventh
  // single, then per entrant the icon and the digit, then the grid slots and
  // the selected entrant's panel.
  std::vector<u32> hides{0}, places, tags;
  for (u32 i = 0; i < 64; ++i) {
    hides.push_back(1);
    places.insert(places.end(), {0, 1});
    tags.insert(tags.end(), {0, 1});
  }
  // Slots 0 to 24 and the panel at 25 share one loop and one tag site, but the panel is placed
  // from a site of its own.
  for (u32 j = 0; j < 26; ++j) {
    places.push_back(j < 25 ? 2 : 3);
    tags.push_back(2);
  }
  EXPECT_EQ(testing::return_offsets(f, at::fn_80192E6C, hide), site_offsets(at::fn_80192E6C, hide, hides));
  EXPECT_EQ(testing::return_offsets(f, at::fn_80192E6C, place), site_offsets(at::fn_80192E6C, place, places));
  EXPECT_EQ(testing::return_offsets(f, at::fn_80192E6C, tag), site_offsets(at::fn_80192E6C, tag, tags));
  const auto made = elements();
  ASSERT_EQ(made.size(), 7u + 128u + 26u + 1u);
  const u32 singles[7] = {4, 7, 5, 0, 6, 10, 2};
  for (u32 k = 0; k < 7; ++k) EXPECT_EQ(made[k].arg(4), kListScene + 0x1000 + 0x10 * singles[k]) << k;
  // The seventh is hidden once more, then every handicap digit.
  const auto hidden_trees = hidden();
  ASSERT_EQ(hidden_trees.size(), 65u);
  EXPECT_EQ(hidden_trees[0], word(kFirstObject + 0x6000 + 0x28));
  const auto placed = f.calls_to(at::fn_8018FDC4);
  ASSERT_EQ(placed.size(), 128u + 26u);
  // The bit patterns pin the exact single values. The second is close to 12.8, yet 12.8f is
  // 0x414CCCCD, eight steps lower, and would not compare equal.
  EXPECT_EQ(placed[0].farg(1), f64(std::bit_cast<f32>(0xC144CCCEu)));
  EXPECT_EQ(placed[0].farg(2), f64(std::bit_cast<f32>(0x414CCCD5u)));
  EXPECT_EQ(placed[1].farg(2), 666.0);
  // Grid slot 7: row 1, column 2.
  const testing::StubCall& slot7 = placed[128 + 7];
  EXPECT_EQ(slot7.farg(1), 9.0);
  EXPECT_EQ(slot7.farg(2), f64(f32(2.3f - std::bit_cast<f32>(0x4090000Du))));
  EXPECT_EQ(slot7.farg(3), f64(0.2f));
  const testing::StubCall& panel = placed[128 + 25];
  EXPECT_EQ(std::pair(panel.farg(1), panel.farg(2)), std::pair(-1.0, f64(std::bit_cast<f32>(0x41219992u))));
  const auto scaled = f.calls_to(at::fn_8018FF9C);
  // Only the 25 slots are scaled; the panel, though made in the same loop, is not.
  ASSERT_EQ(scaled.size(), 25u);
  EXPECT_EQ(std::pair(scaled[0].farg(1), scaled[0].farg(2)), std::pair(f64(0.65f), f64(0.66f)));
  // Start frames and tags of the grid; the last element is untagged.
  EXPECT_EQ(made[7 + 128 + 9].farg(1), 9.0);
  // Seven singles and 128 entrant elements come before the grid, so the panel is object 160. The
  // next line takes object 134, the digit of entrant 63.
  EXPECT_EQ(word(kFirstObject + 0x1000 * (7 + 128 + 25) + 0x2C), 25u);
  EXPECT_EQ(word(kFirstObject + 0x1000 * (7 + 2 * 63 + 1) + 0x2C), 63u);
  EXPECT_EQ(made.back().arg(9), 0x80192690u);
}

TEST_F(TouSetupScreen, TheRebuildMakesTheModelsOnly) {
  f.stub(at::fn_80192BB0);
  f.stub(at::fn_80192E6C);
  // This is the counter of the second backdrop's loop. The rebuild must leave it alone so that the
  // animation goes on from its frame.
  f.set_u8(kSetup + 0x0E, 30);
  plant_sites(at::fn_80193230, {at::fn_8019035C, at::fn_8019035C, at::fn_80192BB0, at::fn_80192E6C, at::GObj_Create,
                                at::TUL_FogLoadDesc, at::TUL_GObjObject_80390A70, at::GObj_SetupGXLink});
  run(at::fn_80193230);
  EXPECT_EQ(testing::return_offsets(f, at::fn_80193230, at::fn_8019035C),
            site_offsets(at::fn_80193230, at::fn_8019035C, {0, 1}));
  std::vector<u32> order;
  // All recorded calls are compared, not a selection, so an additional call such as a second
  // reading of the rules would fail the test.
  for (const testing::StubCall& c : f.calls()) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{at::fn_8019035C, at::fn_8019035C, at::fn_80192BB0, at::fn_80192E6C,
                                     at::GObj_Create, at::TUL_FogLoadDesc, at::TUL_GObjObject_80390A70,
                                     at::GObj_SetupGXLink}));
  EXPECT_EQ(byte(kSetup + 0x0E), 30);
}

}  // namespace
}  // namespace korv::game::gm_tou_setup_screen
