// The setup scene's entry, its texts and its screen builders as a second
// reading: the entry's calls and their arguments in order, each text's
// fields in the order they are set, the fresh setup and the availability
// flags, and the placement of the fighter grid and the list icons.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "gm_tou_setup_fixture.h"

namespace korv::game::gm_tou_setup_build_check {
namespace {

using namespace gm_tou_setup_fixture;

// Tests the setup scene from its entry down to the single builders, by running each guest function
// and comparing its recorded calls and stores with expected lists. The entry test stubs the scene
// build and checks loading; the later tests run the build, the texts, the option rows and the
// fighter grid one at a time, stubbing neighbours where their calls would mix in. Guest pointer
// tables are filled by hand first, so an argument such as 0x80672500 shows which table entry was
// followed. Floats are often compared by their bits, because rounding is part of what is tested.
std::string store32(u32 addr, u32 v) { return fmt::format("{:08X}: {:08X}", addr, v); }
// Writes the float as its bit pattern, so two values that would print alike but differ in the last
// bit do not match.
std::string storef(u32 addr, f32 v) { return store32(addr, std::bit_cast<u32>(v)); }
std::string store8(u32 addr, u8 v) { return fmt::format("{:08X}: {:02X}", addr, v); }

struct TouSetupBuildCheck : SetupScene {
  std::vector<std::string> stores(const mem::WriteLog& log) {
    std::vector<std::string> out;
    // Comparing text works as an address comparison because each line begins with eight uppercase
    // hex digits. Writes from 0x81000000 upward are dropped.
    for (const std::string& s : testing::store_texts(log))
      if (s < "81000000") out.push_back(s);
    return out;
  }
};

TEST_F(TouSetupBuildCheck, TheEntryLoadsEverythingInOrder) {
  f.stub(at::fn_801935B8);
  // The returned address must reappear as the second argument of TUL_SisLib_803A62A0, which ties
  // the two calls together.
  f.stub(at::fn_8018F5F0, [](rt::Cpu& c) { c.regs.gpr[3] = 0x803D9F74; });
  run(at::OnEnter);
  std::vector<u32> order;
  for (const testing::StubCall& c : f.calls())
    if (c.target != at::gm_GetTournamentData) order.push_back(c.target);
  EXPECT_EQ(order, (std::vector<u32>{at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168,
                                     at::lbAudioAx_80027648, at::lbArchive_80016DBC, at::lbArchive_80016DBC,
                                     at::lbArchive_LoadArchive, at::lbArchive_80016DBC, at::fn_8018F5F0,
                                     at::TUL_SisLib_803A62A0, at::fn_801935B8, at::lbAudioAx_800237A8,
                                     at::gmMainLib_8015ECB0, at::lbAudioAx_80023F28}));
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80026F2C)[0].arg(3), 18u);
  const auto banks = f.calls_to(at::lbAudioAx_8002702C)[0];
  EXPECT_EQ(banks.arg(3), 2u);
  EXPECT_EQ(banks.arg(5), 0u);
  EXPECT_EQ(banks.arg(6), 8u);
  // The arguments are a leading address, then pairs of a destination word and a symbol address,
  // closed by 0. The destinations 0x804D664C and 0x804D6650 are the words from which the later
  // builders take their tables.
  const auto archives = f.calls_to(at::lbArchive_80016DBC);
  EXPECT_EQ(archives[0].arg(3), 0x804D4180u);
  EXPECT_EQ(archives[0].arg(4), 0x804D664Cu);
  EXPECT_EQ(archives[0].arg(5), 0x803DA040u);
  EXPECT_EQ(archives[0].arg(6), 0u);
  EXPECT_EQ(archives[1].arg(3), 0x804D4188u);
  EXPECT_EQ(archives[1].arg(4), 0x804D6650u);
  EXPECT_EQ(archives[1].arg(5), 0x803DA040u);
  EXPECT_EQ(archives[1].arg(6), 0u);
  EXPECT_EQ(f.calls_to(at::lbArchive_LoadArchive)[0].arg(3), 0x803DA058u);
  // The same shape with three pairs: the destinations are 0x804771B8, BC and C0, and the closing 0
  // is the eighth argument.
  const std::vector<u32> layout = {0x803DA064, 0x804771B8, 0x803DA070, 0x804771BC,
                                   0x803DA088, 0x804771C0, 0x803DA0A0, 0};
  for (u32 k = 0; k < layout.size(); ++k) EXPECT_EQ(archives[2].arg(3 + k), layout[k]) << k;
  EXPECT_EQ(word(0x804D6640), kFirstObject);
  EXPECT_EQ(word(0x804D6644), kFirstObject + 0x1000);
  EXPECT_EQ(word(0x804D6648), kFirstObject + 0x2000);
  // The fourth object goes to the lowest address of the four, so the variables are not filled in
  // address order.
  EXPECT_EQ(word(0x804D6638), kFirstObject + 0x3000);
  const auto table = f.calls_to(at::TUL_SisLib_803A62A0)[0];
  EXPECT_EQ(table.arg(3), 0u);
  EXPECT_EQ(table.arg(4), 0x803D9F74u);
  EXPECT_EQ(table.arg(5), 0x803DA0B8u);
  const auto effect = f.calls_to(at::lbAudioAx_800237A8)[0];
  EXPECT_EQ(effect.arg(3), 30009u);
  EXPECT_EQ(effect.arg(4), 127u);
  EXPECT_EQ(effect.arg(5), 64u);
  EXPECT_EQ(f.calls_to(at::lbAudioAx_80023F28)[0].arg(3), 0x2Au);
}

TEST_F(TouSetupBuildCheck, TheSetupTextsAreMadeAndSetOneByOne) {
  constexpr u32 kCanvas = 0x80669900;
  f.set_u32(0x804D663C, kCanvas);
  // A recognisable word that has to turn up unchanged at +0x30 of two of the texts.
  f.set_u32(0x804DA78C, 0x12345678);
  const mem::WriteLog log = f.call(at::fn_80193308);
  const auto made = f.calls_to(at::TUL_SisLib_803A5ACC);
  // Two single texts plus two for each of the six rows.
  ASSERT_EQ(made.size(), 14u);
  const auto box = [&](u32 k, f64 x, f64 y, f64 w, f64 h) {
    SCOPED_TRACE(k);
    EXPECT_EQ(made[k].arg(3), 0u);
    EXPECT_EQ(made[k].arg(4), kCanvas);
    EXPECT_EQ(made[k].farg(1), x);
    EXPECT_EQ(made[k].farg(2), y);
    EXPECT_EQ(made[k].farg(3), 0.0);
    EXPECT_EQ(made[k].farg(4), w);
    EXPECT_EQ(made[k].farg(5), h);
  };
  box(0, 124.5, 45, 391, 30);
  box(1, 393, f64(221.7f), 360, 40);
  // The twelve row texts are all created in the same box; the position fields written afterwards
  // spread them out.
  for (u32 k = 2; k < 14; ++k) box(k, 160, 48, 360, 40);
  for (const testing::StubCall& c : f.calls_to(at::TUL_SisLib_803A6754)) {
    EXPECT_EQ(c.arg(3), 0u);
    EXPECT_EQ(c.arg(4), kCanvas);
  }
  // Texts lie 0x60 bytes apart in creation order, so text(2) is the first one of row 0.
  const auto text = [](u32 k) { return kTexts + 0x60 * k; };
  std::vector<std::string> expected = {store32(kTd + 0x4E0, text(0)), store8(text(0) + 0x48, 1),
                                       store32(kTd + 0x4E4, text(1)), store8(text(1) + 0x4D, 1)};
  for (u32 r = 0; r < 6; ++r) {
    // Row 1 lies at 35.7 + 113 = 148.7. fmaf rounds once, as a fused guest multiply-add does; a
    // separate multiply and add could differ in the last bit.
    const f32 y = std::fmaf(35.7f, f32(r), 113.0f);
    for (u32 half = 0; half < 2; ++half) {
      // The left and right pointers sit in two arrays of six words, at 0x4E8 and 0x500. Row 2 uses
      // texts 6 and 7, saved at 0x4F0 and 0x508.
      const u32 t = text(2 + 2 * r + half);
      expected.push_back(store32(kTd + (half == 0 ? 0x4E8 : 0x500) + 4 * r, t));
      expected.push_back(storef(t + 0x00, half == 0 ? 123.0f : 343.0f));
      expected.push_back(storef(t + 0x04, y));
      expected.push_back(storef(t + 0x08, 0.0f));
      expected.push_back(store8(t + 0x4D, 1));
    }
  }
  // k is a byte offset from kTd + 0x518, so k / 4 counts the text: k = 12 is text 17, saved at
  // 0x524.
  const struct {
    u32 k;
    f32 x, y;
    bool option_4a;
  } scales[] = {{0, 0.5f, 0.5f, false},   {4, 0.58f, 0.55f, false}, {8, 0.58f, 0.55f, false},
                {12, 0.85f, 1.35f, true}, {16, 0.85f, 1.35f, true}};
  for (const auto& s : scales) {
    const u32 t = text(14 + s.k / 4);
    expected.push_back(store32(kTd + 0x518 + s.k, t));
    expected.push_back(storef(t + 0x24, s.x));
    expected.push_back(storef(t + 0x28, s.y));
    expected.push_back(store8(t + 0x49, 1));
    if (s.option_4a) expected.push_back(store8(t + 0x4A, 1));
    // Two of the five texts also take the word planted at 0x804DA78C.
    if (s.k == 8 || s.k == 16) expected.push_back(store32(t + 0x30, 0x12345678));
  }
  // Compares the entire list, so a field set early, twice or not at all is caught.
  EXPECT_EQ(stores(log), expected);
  std::vector<u32> messages;
  for (const testing::StubCall& c : f.calls_to(at::TUL_SisLib_803A6368)) messages.push_back(c.arg(4));
  // Thirteen messages for fourteen texts: one for the scene, then the same pair for each of the
  // six rows.
  std::vector<u32> expected_messages = {74};
  for (u32 r = 0; r < 6; ++r) expected_messages.insert(expected_messages.end(), {92, 83});
  EXPECT_EQ(messages, expected_messages);
  // Checks the test's own formula at the last row: 35.7 * 5 + 113 has to round to exactly 291.5.
  EXPECT_EQ(f32(std::fmaf(35.7f, 5.0f, 113.0f)), 291.5f);
}

TEST_F(TouSetupBuildCheck, TheEntryBuildStartsAFreshSetupWithTheUnlockedFighters) {
  constexpr u32 kScene = 0x80671000, kModels = 0x80671100, kCameras = 0x80671200, kFogs = 0x80671300;
  // The texts and the two model builders are stubbed, so the two backdrops are the only models
  // counted below.
  f.stub(at::fn_80193308);
  f.stub(at::fn_80192BB0);
  f.stub(at::fn_80192E6C);
  f.set_u32(0x804D664C, kScene);
  f.set_u32(kScene + 0, kModels);
  f.set_u32(kScene + 4, kCameras);
  // Handed on as it stands, while the camera and fog entries are pointers to tables whose first
  // word is followed. That is why 0x80671400 itself is expected below, but 0x80673000 and
  // 0x80674000 for the others.
  f.set_u32(kScene + 8, 0x80671400);
  f.set_u32(kScene + 12, kFogs);
  for (u32 k = 0; k < 6; ++k) f.set_u32(kModels + 4 * k, 0x80672000 + 0x100 * k);
  f.set_u32(kCameras, 0x80673000);
  f.set_u32(kFogs, 0x80674000);
  // The first limit becomes the row's starting value. 0x81 and up have bit 7 set, so a signed load
  // would give -127 instead of 129 for row 0.
  for (u32 r = 0; r < 6; ++r) set_limits(r, u8(0x81 + r), 0x11, 0xF0, 0xF1);
  f.set_u8(kRules + 5, 0x9C);
  f.set_u32(kEntranceCounter, 77);
  run(at::fn_801935B8);
  const auto init = f.calls_to(at::fn_8018FBE0);
  ASSERT_EQ(init.size(), 1u);
  const u32 args[] = {0, 0, 0, 5, 5, 999, 3};
  for (u32 k = 0; k < 7; ++k) EXPECT_EQ(init[0].arg(3 + k), args[k]) << k;
  EXPECT_EQ(f.calls_to(at::fn_80190174)[0].arg(3), 0x80673000u);
  EXPECT_EQ(f.calls_to(at::fn_801902F0)[0].arg(3), kFirstObject);  // the camera just made
  EXPECT_EQ(f.calls_to(at::fn_8019027C)[0].arg(3), 0x80671400u);
  const auto models = f.calls_to(at::fn_8019035C);
  ASSERT_EQ(models.size(), 2u);
  // Model index and updater for each backdrop: index 5 is made first, at 0x80672500, then index 4.
  const u32 backdrops[2][2] = {{5, at::fn_801910E0}, {4, at::fn_80191154}};
  for (u32 k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(models[k].arg(3), 0u);
    EXPECT_EQ(models[k].arg(4), 0x80672000 + 0x100 * backdrops[k][0]);
    EXPECT_EQ(models[k].arg(5), 0u);
    EXPECT_EQ(models[k].arg(6), 26u);
    EXPECT_EQ(models[k].arg(7), 2u);
    EXPECT_EQ(models[k].arg(8), 1u);
    EXPECT_EQ(models[k].arg(9), backdrops[k][1]);
    EXPECT_EQ(models[k].farg(1), 0.0);
  }
  const auto fog = f.calls_to(at::GObj_Create);
  ASSERT_EQ(fog.size(), 1u);
  EXPECT_EQ(fog[0].arg(3), 14u);
  EXPECT_EQ(fog[0].arg(4), 26u);
  EXPECT_EQ(fog[0].arg(5), 0u);
  EXPECT_EQ(f.calls_to(at::TUL_FogLoadDesc)[0].arg(3), 0x80674000u);
  const auto link = f.calls_to(at::GObj_SetupGXLink)[0];
  EXPECT_EQ(link.arg(4), 0x803910B4u);
  EXPECT_EQ(link.arg(5), 0u);
  EXPECT_EQ(link.arg(6), 0u);
  // The fog must hang on the same object that is linked for drawing.
  EXPECT_EQ(f.calls_to(at::TUL_GObjObject_80390A70)[0].arg(3), link.arg(3));
  // The counter began at 77, so the build itself has to reset it.
  EXPECT_EQ(word(kEntranceCounter), 0u);
  for (u32 r = 0; r < 6; ++r) {
    EXPECT_EQ(value(r), i32(0x81 + r)) << r;
    EXPECT_EQ(byte(kSetup + 0x10 + r), 10) << r;
    EXPECT_EQ(byte(kSetup + 0x16 + r), 0) << r;
  }
  EXPECT_EQ(byte(kSetup + 0), 0x9C);
  EXPECT_EQ(byte(kSetup + 1), 0);
  EXPECT_EQ(byte(kTd + 0x32), 0);
  std::vector<u32> kinds;
  for (const testing::StubCall& c : f.calls_to(at::gm_IsCKindUnlocked)) kinds.push_back(c.arg(3));
  ASSERT_EQ(kinds.size(), 25u);
  for (u32 c = 0; c < 25; ++c) {
    // The 25 entries cover kinds 0 to 25 without 19: entry 18 asks for kind 18, entry 19 for kind
    // 20 and entry 24 for kind 25.
    const u32 kind = c < 19 ? c : c + 1;
    EXPECT_EQ(kinds[c] & 0xFF, kind) << c;
    // Here kinds divisible by 3 count as locked. Entry 20 asks for kind 21, so its flag is 0,
    // while entry 19 with kind 20 gets 1.
    EXPECT_EQ(byte(kTables + 0x72 + c), kind % 3 != 0 ? 1 : 0) << c;
  }
}

TEST_F(TouSetupBuildCheck, TheGridAndTheListIconsArePlacedByTheirConstants) {
  f.set_u32(0x804D6650, 0x80675000);
  f.set_u32(0x80675000, 0x80675100);
  for (u32 k = 0; k < 11; ++k) f.set_u32(0x80675100 + 4 * k, 0x80676000 + 0x100 * k);
  run(at::fn_80192E6C);
  const auto made = f.calls_to(at::fn_8019035C);
  // Seven models come first, then 128 for the list, then 25 grid slots with the panel, and one
  // last model.
  ASSERT_EQ(made.size(), 7u + 128u + 26u + 1u);
  // The first seven models are not placed, so places[i] belongs to made[i + 7].
  const auto places = f.calls_to(at::fn_8018FDC4);
  const auto scales = f.calls_to(at::fn_8018FF9C);
  // The first list icon: (-12.300001, 12.800008, unchanged).
  EXPECT_EQ(made[7].arg(4), 0x80676800u);
  EXPECT_EQ(made[7].arg(9), at::fn_80191D38);
  // One unit in the last place beyond 12.3f (0x4144CCCD). The guest's chain of roundings leaves
  // that offset, and simplifying the formula would lose it.
  EXPECT_EQ(std::bit_cast<u32>(f32(places[0].farg(1))), 0xC144CCCEu);
  EXPECT_EQ(std::bit_cast<u32>(f32(places[0].farg(2))), 0x414CCCD5u);
  EXPECT_EQ(places[0].farg(3), 666.0);
  EXPECT_EQ(places[1].farg(2), 666.0);  // the handicap digit keeps its y
  // Grid slot 7: row 1, column 2; and the panel.
  const auto slot7 = made[7 + 128 + 7];
  EXPECT_EQ(slot7.arg(4), 0x80676900u);
  EXPECT_EQ(slot7.farg(1), 7.0);
  const auto& p7 = places[128 + 7];
  EXPECT_EQ(p7.farg(1), 9.0);
  // The spacing is about 4.500006, so row 1 lands at -(4.500006 - 2.3), roughly -2.200006.
  EXPECT_EQ(p7.farg(2), f64(-std::fmaf(std::bit_cast<f32>(0x4090000Du), 1.0f, -2.3f)));
  EXPECT_EQ(p7.farg(3), f64(0.2f));
  EXPECT_EQ(scales[7].farg(1), f64(0.65f));
  EXPECT_EQ(scales[7].farg(2), f64(0.66f));
  EXPECT_EQ(scales[7].farg(3), 666.0);
  // One scale call per grid slot; the list icons and the panel get none, so scales is indexed by
  // slot directly.
  ASSERT_EQ(scales.size(), 25u);
  const auto& panel = places[128 + 25];
  EXPECT_EQ(panel.farg(1), -1.0);
  EXPECT_EQ(std::bit_cast<u32>(f32(panel.farg(2))), 0x41219992u);
  EXPECT_EQ(made.back().arg(9), at::fn_80192690);
}

TEST_F(TouSetupBuildCheck, TheRebuildMakesTheModelsAndChangesNothingElse) {
  constexpr u32 kScene = 0x80671000, kModels = 0x80671100, kFogs = 0x80671300;
  f.stub(at::fn_80192BB0);
  f.stub(at::fn_80192E6C);
  f.set_u32(0x804D664C, kScene);
  f.set_u32(kScene + 0, kModels);
  // The camera word at +4 and the word at +8 are not set up, because the rebuild makes neither a
  // camera nor the fn_8019027C call.
  f.set_u32(kScene + 12, kFogs);
  for (u32 k = 0; k < 6; ++k) f.set_u32(kModels + 4 * k, 0x80672000 + 0x100 * k);
  f.set_u32(kFogs, 0x80674000);
  const mem::WriteLog log = f.call(at::fn_80193230);
  std::vector<u32> order;
  for (const testing::StubCall& c : f.calls())
    if (c.target != at::gm_GetTournamentData) order.push_back(c.target);
  // Compared with the entry build there are no texts and no fn_8018FBE0 call, just the backdrops,
  // the two builders and the fog.
  EXPECT_EQ(order, (std::vector<u32>{at::fn_8019035C, at::fn_8019035C, at::fn_80192BB0, at::fn_80192E6C,
                                     at::GObj_Create, at::TUL_FogLoadDesc, at::TUL_GObjObject_80390A70,
                                     at::GObj_SetupGXLink}));
  EXPECT_EQ(f.calls_to(at::fn_8019035C)[0].arg(4), 0x80672500u);
  EXPECT_EQ(f.calls_to(at::fn_8019035C)[1].arg(4), 0x80672400u);
  // Only the stand-ins' new objects are written: no state, option or counter.
  for (const std::string& s : stores(log)) EXPECT_GE(s, std::string("80640000")) << s;
}

TEST_F(TouSetupBuildCheck, TheOptionRowsShareOneYPerRowFromTheirConstants) {
  constexpr u32 kScene = 0x80671000, kModels = 0x80671100;
  f.set_u32(0x804D664C, kScene);
  f.set_u32(kScene + 0, kModels);
  for (u32 k = 0; k < 6; ++k) f.set_u32(kModels + 4 * k, 0x80672000 + 0x100 * k);
  // The guest reads its constants from these addresses, so round test values make the expected
  // positions easy to derive.
  f.set_f32(0x804DA6E8, 3.25f);
  f.set_f32(0x804DA764, 17.3f);
  f.set_f32(0x804DA768, 2.9f);
  // Together with the next word this is the double 0x4330000080000000, the bias PowerPC code
  // subtracts when it turns a signed integer into floating point. The row number is converted this
  // way.
  f.set_u32(0x804DA710, 0x43300000);
  f.set_u32(0x804DA714, 0x80000000);
  // Joint flags by element: matrix kept elsewhere, already dirty, clean.
  std::vector<u32> objects;
  // Replaces the fixture's stub so that each joint gets its flags before the builder moves it.
  f.stub(at::fn_8019035C, [this, &objects](rt::Cpu& c) {
    const u32 g = new_object();
    // The third value contains 0x40 as well, yet the joint counts as clean: with 0x00800000 set,
    // the dirty bit is not taken at its word.
    const u32 flags[3] = {0x02000000, 0x40, 0x00800040};
    f.set_u32(word(g + 0x28) + 0x14, flags[objects.size() % 3]);
    objects.push_back(g);
    c.regs.gpr[3] = g;
  });
  run(at::fn_80192BB0);
  const auto elements = f.calls_to(at::fn_8019035C);
  // One header element and three for each of the six rows.
  ASSERT_EQ(elements.size(), 19u);
  ASSERT_EQ(objects.size(), 19u);
  const u32 models[3] = {3, 0, 1};
  const u32 updaters[3] = {at::fn_80191240, at::fn_801913BC, at::fn_80191678};
  EXPECT_EQ(elements[0].arg(4), 0x80672200u);
  EXPECT_EQ(elements[0].arg(9), at::fn_8019175C);
  for (u32 k = 0; k < 19; ++k) {
    EXPECT_EQ(elements[k].arg(3), 1u) << k;
    EXPECT_EQ(elements[k].arg(6), 26u) << k;
    EXPECT_EQ(elements[k].farg(1), 3.25) << k;
  }
  std::vector<u32> clean;
  for (u32 r = 0; r < 6; ++r)
    for (u32 e = 0; e < 3; ++e) {
      SCOPED_TRACE(::testing::Message() << "row " << r << " element " << e);
      // Row 2, element 1 is 1 + 6 + 1 = 8. Flags repeat every three objects just as the elements
      // do, so the clean joint is the second element of each row.
      const u32 k = 1 + 3 * r + e;
      EXPECT_EQ(elements[k].arg(4), 0x80672000 + 0x100 * models[e]);
      EXPECT_EQ(elements[k].arg(9), updaters[e]);
      const u32 g = objects[k];
      const u32 j = word(g + 0x28);
      EXPECT_EQ(word(g + 0x2C), r);
      // Row 2 gives -(2.9 * 2 - 17.3) = 11.5, and all three elements of a row share the value.
      const f32 y = -std::fmaf(2.9f, f32(r), -17.3f);
      EXPECT_EQ(word(j + 0x3C), std::bit_cast<u32>(y));
      if (k % 3 == 2) clean.push_back(j);
    }
  EXPECT_EQ(word(word(objects[1] + 0x28) + 0x3C), std::bit_cast<u32>(17.3f));  // row 0 exactly
  // Only the clean joints are marked dirty.
  EXPECT_EQ(first_args(at::TUL_JObjSetMtxDirtySub), clean);
  EXPECT_TRUE(f.calls_to(at::__assert).empty());
}

}  // namespace
}  // namespace korv::game::gm_tou_setup_build_check
