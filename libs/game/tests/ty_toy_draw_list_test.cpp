// The trophy unit's random draw, list sort order, pad polls and render
// callbacks on the port fixture, with stand-in callees whose call sites are
// planted in each port's guest range.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <vector>

#include "game/shared/fpr_value.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::ty_toy_draw_list_test {
namespace ty_toy_draw_list {
namespace {

using testing::PortFixture;
using testing::StubCall;

constexpr u32 kDraw = 0x80305058;
constexpr u32 kButtonsNew = 0x80305B88, kButtonsHeld = 0x80305C44, kStickX = 0x80305D00;
constexpr u32 kStickY = 0x80305DB0, kSubStickX = 0x80305EB4, kSubStickY = 0x80305FB8;
constexpr u32 kParam = 0x803060BC, kOrderPosition = 0x803062BC, kSortKey = 0x803064B8;
constexpr u32 kBuildSort = 0x8030663C, kFillOrder = 0x803067BC;
constexpr u32 kCameraDraw = 0x803068E0, kFog = 0x80306930, kCameraErase = 0x80306954, kFogIfOn = 0x80306A0C;
constexpr u32 kSettingUS = 0x8000ADD4, kSavedJP = 0x8000AE58;
constexpr u32 kSavedFlags = 0x8015CC78, kSavedCount = 0x8015CC90;
constexpr u32 kActivePort = 0x801677E8, kOnePlayer = 0x8016B498, kGameMode = 0x801A4310;
constexpr u32 kEraseScreen = 0x803676F8, kCObjSet = 0x80368458, kCObjEnd = 0x80368608;
constexpr u32 kEraseColor = 0x80374A88, kFogSet = 0x8037D970, kRandf = 0x80380528, kRandi = 0x80380580;
constexpr u32 kRenderPass = 0x80390ED0;

constexpr u32 kWorking = 0x804A284C, kWorkingStates = kWorking + 0xA;
constexpr u32 kSavedStates = 0x80600000, kSavedCountWord = 0x80600310, kRegionList = 0x80600400;
constexpr u32 kSortTable = 0x80606000, kOrder = 0x80607000;
constexpr u32 kPads = 0x804C20BC, kPadStride = 68;
constexpr u32 kChanceLimit = 0x804DDCC8;
constexpr u32 kTrophies = 293;
// Where the first planted call to TUL_Randi in the draw returns.
constexpr u32 kRandiSite = kDraw + 4 * (1 + 5 + 5 + 5 + 3 + 1 + 1);

struct World {
  PortFixture f;
  bool one_player = false;
  bool setting_us = false, saved_jp = false;
  std::array<u32, kTrophies> category{};
  std::deque<u32> randi;
  f64 randf = 0.0;

  World() {
    f.register_unit("vantor/ty/toy");
    f.stub(kOnePlayer, [this](rt::Cpu& c) { c.regs.gpr[3] = one_player; });
    f.stub(kGameMode, [](rt::Cpu& c) { c.regs.gpr[3] = 0x100; });
    f.stub(kSavedFlags, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; });
    f.stub(kSavedCount, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedCountWord; });
    f.stub(kSettingUS, [this](rt::Cpu& c) { c.regs.gpr[3] = setting_us; });
    f.stub(kSavedJP, [this](rt::Cpu& c) { c.regs.gpr[3] = saved_jp; });
    f.stub(kParam, [this](rt::Cpu& c) { set_fpr(c.regs, 1, f64(category[c.regs.gpr[3]])); });
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = randi.empty() ? 0 : randi.front();
      if (!randi.empty()) randi.pop_front();
    });
    f.stub(kRandf, [this](rt::Cpu& c) { set_fpr(c.regs, 1, randf); });
    f.set_u32(0x804D6EB4, kRegionList);
    f.set_u16(kRegionList, 0xFFFF);
    f.set_u32(0x804D6E64, kSortTable);
    f.set_u32(0x804D6EDC, kOrder);
    f.set_f64(0x804DDCD0, 4503601774854144.0);
    f.set_f32(kChanceLimit, 100.0f);
    plant_call_counts(f, kDraw,
                      {{kSettingUS, 1}, {kOnePlayer, 5}, {kGameMode, 5}, {kSavedFlags, 5}, {kParam, 3},
                       {kRandf, 1}, {kRandi, 3}});
  }
  void state(u32 id, u16 v) { f.set_u16(kSavedStates + 2 * id, v); }
  u32 call(u32 addr, std::initializer_list<u32> args = {}) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
  u32 draw(u32 c1, u32 c2, u32 mark_only, f64 chance) {
    set_fpr(f.cpu().regs, 1, chance);
    return call(kDraw, {c1, c2, mark_only});
  }
  std::vector<u32> randi_args() {
    std::vector<u32> out;
    for (const StubCall& c : f.calls_to(kRandi)) out.push_back(c.arg(3));
    return out;
  }
};

// The candidates: marked trophies (99, 99), a category's marked ones or all
// of them, and a second category; trophies listed for the English setting
// never qualify. The draw's index picks from the not-owned list here.
TEST(TyToyDrawList, CandidatesOfTheDraw) {
  struct Case {
    u32 c1, c2, mark_only;
    std::vector<u32> not_owned;  // in id order
  };
  const std::vector<Case> cases{
      {99, 99, 0, {10, 30}},          // marked only, whatever the flag
      {5, 99, 1, {10}},               // marked of category 5
      {5, 99, 0, {10, 11}},           // all of category 5
      {99, 6, 0, {10, 12, 30}},       // marked, then all of category 6
      {99, 6, 1, {10, 30}},           // marked ones again
      {5, 6, 0, {10, 11, 12, 30}},    // either category
      {7, 6, 1, {30}},                // category 6 marked
  };
  for (const Case& c : cases) {
    for (u32 pick = 0; pick < c.not_owned.size(); ++pick) {
      World w;
      w.setting_us = true;
      w.f.set_u16(kRegionList, 13);
      w.f.set_u16(kRegionList + 2, 0xFFFF);
      w.category[10] = 5, w.category[11] = 5, w.category[12] = 6, w.category[13] = 6, w.category[30] = 6;
      w.state(10, 0x4000), w.state(13, 0x4000), w.state(30, 0x4000);
      w.randi = {pick};
      EXPECT_EQ(w.draw(c.c1, c.c2, c.mark_only, 100.0), c.not_owned[pick]) << c.c1 << "/" << c.c2;
      EXPECT_EQ(w.randi_args(), (std::vector<u32>{u32(c.not_owned.size())}));
      EXPECT_TRUE(w.f.calls_to(kRandf).empty());
    }
  }
}

// The choice of list: a chance at or above K, or no owned candidate, takes
// the not-owned list; otherwise Randf + Randi(100) below the chance does;
// an empty not-owned list leaves the owned one; none at all gives -1 with
// no random number.
TEST(TyToyDrawList, ChoiceOfList) {
  struct Case {
    f64 chance;
    u32 roll;
    f64 fraction;
    bool owned_only, unowned_only;
    u32 expected;
    std::vector<u32> randi;
  };
  // Trophies 20 (owned) and 21, 22 (not owned) of category 3.
  const std::vector<Case> cases{
      {100.0, 0, 0.0, false, false, 22, {2}},
      {250.0, 0, 0.0, false, false, 21, {0}},
      {50.0, 49, 0.75, false, false, 22, {100, 2}},  // 49.75 < 50
      {50.0, 50, 0.0, false, false, 20, {100, 1}},   // 50 is not below
      {-1.0, 0, 0.0, false, false, 20, {100, 1}},
      {0.0, 0, 0.0, true, false, 20, {100, 1}},      // nothing unowned: the owned list
      {0.0, 0, 0.0, false, true, 21, {2}},           // nothing owned: no chance drawn
  };
  for (const Case& c : cases) {
    World w;
    w.category[20] = 3, w.category[21] = 3, w.category[22] = 3;
    w.state(20, c.unowned_only ? 0 : 0x0180);
    w.state(21, c.owned_only ? 0x0001 : 0x8000);
    w.state(22, c.owned_only ? 0x0001 : 0x8000);
    w.randf = c.fraction;
    const u32 owned = c.owned_only ? 3 : c.unowned_only ? 0 : 1;
    const u32 unowned = 3 - owned;
    if (c.randi.size() == 2) {
      w.randi = {c.roll, c.expected == 20 ? 0u : c.expected - (c.owned_only ? 20u : 21u)};
    } else {
      w.randi = {c.expected - (c.unowned_only ? 20u : 21u)};
    }
    EXPECT_EQ(w.draw(3, 99, 0, c.chance), c.expected) << c.chance;
    std::vector<u32> args = w.randi_args();
    EXPECT_EQ(args.back(), c.expected == 20 || c.owned_only ? owned : unowned) << c.chance;
    EXPECT_EQ(w.f.calls_to(kRandf).size(), c.randi.size() == 2 ? 1u : 0u);
    if (c.randi.size() == 2) {
      EXPECT_EQ(args[0], 100u);
    }
    // Randi's three sites: the chance, the not-owned list, the owned list.
    const std::vector<StubCall> draws = w.f.calls_to(kRandi);
    if (c.randi.size() == 2) {
      EXPECT_EQ(draws[0].lr, kRandiSite);
    }
    const bool from_owned = c.expected == 20 || c.owned_only;
    EXPECT_EQ(draws.back().lr, kRandiSite + (from_owned ? 8 : 4));
  }
  World none;
  none.category.fill(4);
  EXPECT_EQ(none.draw(3, 99, 0, 100.0), 0xFFFFFFFFu);
  EXPECT_TRUE(none.f.calls_to(kRandi).empty());
  EXPECT_TRUE(none.f.calls_to(kRandf).empty());
}

// A draw past the list's length is taken as 0; the draw's own frame holds
// the lists and the saved registers come back.
TEST(TyToyDrawList, DrawAboveTheLengthAndTheFrame) {
  World w;
  w.category[40] = 2, w.category[41] = 2;
  w.randi = {3};
  rt::Regs& r = w.f.cpu().regs;
  for (u32 n = 17; n < 32; ++n) r.gpr[n] = 0x5000 + n;
  r.fpr[30].ps0 = 30.5, r.fpr[31].ps0 = 31.5;
  const u32 sp = r.gpr[1];
  EXPECT_EQ(w.draw(2, 99, 0, 100.0), 40u);
  EXPECT_EQ(rt::read32(w.f.cpu(), sp - 0x9B0 + 0x2C), 40u);
  EXPECT_EQ(rt::read32(w.f.cpu(), sp - 0x9B0 + 0x30), 41u);
  for (u32 n = 17; n < 32; ++n) EXPECT_EQ(r.gpr[n], 0x5000 + n);
  EXPECT_EQ(r.fpr[30].ps0, 30.5);
  EXPECT_EQ(r.fpr[31].ps0, 31.5);
  EXPECT_EQ(r.gpr[1], sp);
  // A draw equal to the length is kept (it reads the slot after the list).
  World v;
  v.category[40] = 2;
  v.randi = {1};
  EXPECT_EQ(v.draw(2, 99, 0, 100.0), rt::read32(v.f.cpu(), sp - 0x9B0 + 0x30));
}

// The sort table: owned trophies' own keys in id order, then their keys in
// the two other orders; a key of no owned row is skipped; column 2 asks the
// saved language once per row compared.
TEST(TyToyDrawList, SortTableColumns) {
  World w;
  plant_call_counts(w.f, kBuildSort, {{kOnePlayer, 1}, {kGameMode, 1}, {kSavedFlags, 1}, {kSortKey, 4}, {kSavedJP, 1}});
  // Keys of the owned trophies 4 and 9: own keys 0x8004 and 0x0009.
  std::array<std::array<u32, 4>, kTrophies> keys{};
  for (u32 id = 0; id < kTrophies; ++id) keys[id] = {0x7000 + id, 0x7000 + id, 0x7000 + id, 0x7000 + id};
  keys[4][0] = 0x8004, keys[9][0] = 0x0009;
  keys[1][1] = 0x0009, keys[2][1] = 0x8004;   // column 1: 9 then 4
  keys[0][2] = 0x8004, keys[5][2] = 0x0009;   // column 2 (saved Japanese): 4 then 9
  keys[3][3] = 0x0009, keys[6][3] = 0x8004;   // column 2 otherwise: 9 then 4
  w.f.stub(kSortKey, [&keys](rt::Cpu& c) {
    c.regs.gpr[3] = u32(i32(i16(u16(keys[c.regs.gpr[3]][c.regs.gpr[4]]))));
  });
  w.state(4, 0x0101), w.state(9, 0x0001), w.state(10, 0xFF00);
  for (const bool jp : {true, false}) {
    w.saved_jp = jp;
    w.f.clear_calls();
    w.call(kBuildSort);
    auto at = [&](u32 row, u32 col) { return rt::read16(w.f.cpu(), kSortTable + 6 * row + 2 * col); };
    EXPECT_EQ(at(0, 0), 0x8004);
    EXPECT_EQ(at(1, 0), 0x0009);
    EXPECT_EQ(at(0, 1), 0x0009);
    EXPECT_EQ(at(1, 1), 0x8004);
    EXPECT_EQ(at(0, 2), jp ? 0x8004 : 0x0009);
    EXPECT_EQ(at(1, 2), jp ? 0x0009 : 0x8004);
    EXPECT_EQ(at(2, 0), 0);
    EXPECT_EQ(at(2, 1), 0);
    // Pass 1 asks for two own keys; passes 2 and 3 stop at the matching row.
    u32 kind0 = 0, kind1 = 0;
    for (const StubCall& c : w.f.calls_to(kSortKey)) {
      if (c.arg(4) == 0) ++kind0;
      if (c.arg(4) == 1) ++kind1;
    }
    EXPECT_EQ(kind0, 2u);
    EXPECT_EQ(kind1, 2u * 291 + 1 + 2);  // two rows for each other key, the first row matches at j = 2
    EXPECT_EQ(w.f.calls_to(kSavedJP).size(), w.f.calls_to(kSortKey).size() - kind0 - kind1);
  }
  // Nothing owned: 293 choices and no key beyond them.
  World e;
  plant_call_counts(e.f, kBuildSort, {{kOnePlayer, 1}, {kGameMode, 1}, {kSavedFlags, 1}, {kSortKey, 4}, {kSavedJP, 1}});
  e.f.stub(kSortKey);
  e.f.call(kBuildSort);
  EXPECT_EQ(e.f.calls_to(kSavedFlags).size(), 293u);
  EXPECT_TRUE(e.f.calls_to(kSortKey).empty());
  EXPECT_TRUE(e.f.calls_to(kSavedJP).empty());
}

// The sort table built over the ported key query: keys at and above 0x8000
// come back sign-extended and still match their rows' halfwords.
TEST(TyToyDrawList, SortTableOverThePortedKeys) {
  constexpr u32 kDesc = 0x80608000, kSettingJP = 0x8000ADB4, kSavedUS = 0x8000AE90;
  World w;
  plant_call_counts(w.f, kBuildSort, {{kOnePlayer, 1}, {kGameMode, 1}, {kSavedFlags, 1}, {kSortKey, 4}, {kSavedJP, 1}});
  plant_calls(w.f, kSortKey, {kSettingJP, kSavedJP, kSavedUS, kSettingJP, kSavedJP, kSavedUS});
  w.f.stub(kSettingJP, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  w.f.stub(kSavedUS, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  w.f.set_u32(0x804D6EBC, kDesc);
  for (u32 id = 0; id < kTrophies; ++id)
    for (u32 k = 0; k < 6; ++k) w.f.set_u16(kDesc + 12 * id + 2 * k, u16(0x7000 + id));
  w.f.set_u16(kDesc + 12 * 8, 0xFFF0);        // trophy 8's own key
  w.f.set_u16(kDesc + 12 * 9, 0x8009);        // trophy 9's own key
  w.f.set_u16(kDesc + 12 * 0 + 2, 0x8009);    // column 1: 9 first
  w.f.set_u16(kDesc + 12 * 1 + 2, 0xFFF0);
  w.f.set_u16(kDesc + 12 * 0 + 6, 0xFFF0);    // column 2, languages agree: 8 first
  w.f.set_u16(kDesc + 12 * 1 + 6, 0x8009);
  w.state(8, 0x0001), w.state(9, 0x8001);
  w.call(kBuildSort);
  auto at = [&](u32 row, u32 col) { return rt::read16(w.f.cpu(), kSortTable + 6 * row + 2 * col); };
  EXPECT_EQ(at(0, 0), 0xFFF0);
  EXPECT_EQ(at(1, 0), 0x8009);
  EXPECT_EQ(at(0, 1), 0x8009);
  EXPECT_EQ(at(1, 1), 0xFFF0);
  EXPECT_EQ(at(0, 2), 0xFFF0);
  EXPECT_EQ(at(1, 2), 0x8009);
}

// The display order from one column, forward by the saved count asked
// every step, or reverse into positions count down to 1 with position 0
// kept; a trophy's position, the first of two, or 293.
TEST(TyToyDrawList, DisplayOrderAndPositions) {
  World w;
  plant_call_counts(w.f, kFillOrder, {{kSavedCount, 2}});
  for (u32 row = 0; row < kTrophies; ++row)
    for (u32 col = 0; col < 3; ++col) w.f.set_u16(kSortTable + 6 * row + 2 * col, u16(0x8000 + 0x100 * col + row));
  w.f.set_u16(kOrder, 0xAAAA);
  w.f.set_u16(kSavedCountWord, 0);
  w.f.set_u16(kWorking + 0x258, 5);
  w.f.cpu().regs.gpr[3] = 0;
  w.f.cpu().regs.gpr[4] = 0;
  const mem::WriteLog log = w.f.call(kFillOrder);
  EXPECT_EQ(w.f.calls_to(kSavedCount).size(), 1u);
  for (const auto& e : log) EXPECT_FALSE(e.addr >= kOrder && e.addr < kOrder + 586);
  w.f.set_u16(kSavedCountWord, 3);
  w.f.clear_calls();
  w.call(kFillOrder, {1, 1});
  EXPECT_EQ(w.f.calls_to(kSavedCount).size(), 1u);
  EXPECT_EQ(w.f.calls_to(kSavedCount)[0].lr, kFillOrder + 8);
  EXPECT_EQ(rt::read16(w.f.cpu(), kOrder), 0xAAAA);
  EXPECT_EQ(rt::read16(w.f.cpu(), kOrder + 6), 0x8100);
  EXPECT_EQ(rt::read16(w.f.cpu(), kOrder + 4), 0x8101);
  EXPECT_EQ(rt::read16(w.f.cpu(), kOrder + 2), 0x8102);
  w.f.clear_calls();
  w.call(kFillOrder, {2, 0});
  EXPECT_EQ(w.f.calls_to(kSavedCount).size(), 4u);
  EXPECT_EQ(w.f.calls_to(kSavedCount)[0].lr, kFillOrder + 4);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(rt::read16(w.f.cpu(), kOrder + 2 * i), 0x8200 + i);
  // Every trophy owned: the reverse fill stops at the buffer's end.
  w.f.set_u16(kSavedCountWord, 293);
  w.f.set_u16(kOrder + 586, 0x5555);
  w.call(kFillOrder, {0, 1});
  EXPECT_EQ(rt::read16(w.f.cpu(), kOrder + 586), 0x5555);
  EXPECT_EQ(rt::read16(w.f.cpu(), kOrder + 2 * 292), 0x8001);
  EXPECT_EQ(rt::read16(w.f.cpu(), kOrder + 2), 0x8000 + 292);

  for (u32 i = 0; i < kTrophies; ++i) w.f.set_u16(kOrder + 2 * i, u16(1000 + i));
  w.f.set_u16(kOrder + 2 * 7, 0xFFFE), w.f.set_u16(kOrder + 2 * 9, 0xFFFE), w.f.set_u16(kOrder + 2 * 292, 0x8000);
  struct Case {
    u32 id, expected;
  };
  for (const Case& c : {Case{0xFFFFFFFE, 7}, Case{0xFFFE, 293}, Case{1000, 0}, Case{0xFFFF8000, 292}, Case{5, 293}})
    EXPECT_EQ(w.call(kOrderPosition, {c.id}), c.expected) << c.id;
}

// The button polls: the first port with a nonzero word made active and its
// word returned, each port's call at a site of its own; none gives 0 and
// no call. r31 and LR come back from the frame.
TEST(TyToyDrawList, ButtonPolls) {
  for (const auto& [fn, word] : {std::pair{kButtonsNew, 8u}, std::pair{kButtonsHeld, 0u}}) {
    for (u32 port = 0; port <= 4; ++port) {
      World w;
      plant_call_counts(w.f, fn, {{kActivePort, 4}});
      w.f.stub(kActivePort);
      for (u32 p = 0; p < 4; ++p) w.f.set_u32(kPads + kPadStride * p + (8 - word), 0xFFFF);
      if (port < 4) w.f.set_u32(kPads + kPadStride * port + word, 0x80000010);
      if (port < 3) w.f.set_u32(kPads + kPadStride * 3 + word, 0x1);
      rt::Regs& r = w.f.cpu().regs;
      r.gpr[31] = 0x1234;
      EXPECT_EQ(w.call(fn), port < 4 ? 0x80000010u : 0u);
      EXPECT_EQ(r.gpr[31], 0x1234u);
      EXPECT_EQ(r.lr, testing::kReturnAddress);
      const std::vector<StubCall> calls = w.f.calls_to(kActivePort);
      ASSERT_EQ(calls.size(), port < 4 ? 1u : 0u);
      if (port < 4) {
        EXPECT_EQ(calls[0].arg(3), port);
        EXPECT_EQ(calls[0].lr, fn + 4 * (port + 1));
      }
    }
  }
}

// The stick polls: the first port whose value is further than 0.1 from the
// centre (0.1 itself is not), made active except by the main stick's x
// poll, which holds the value against the guest's literals; else port 3's
// value.
TEST(TyToyDrawList, StickPolls) {
  struct Case {
    std::array<f32, 4> values;
    f32 expected;
    u32 port;  // 4: none
  };
  const std::vector<Case> cases{{{0.1f, -0.1f, 0.05f, 0.02f}, 0.02f, 4},
                                {{0.1f, -0.2f, 0.9f, 0.0f}, -0.2f, 1},
                                {{0.0f, 0.0f, 0.0f, 0.75f}, 0.75f, 3},
                                {{-0.5f, 0.0f, 0.0f, 0.0f}, -0.5f, 0}};
  for (const auto& [fn, axis] : {std::pair{kStickY, 0x24u}, std::pair{kSubStickX, 0x28u}, std::pair{kSubStickY, 0x2Cu}}) {
    for (const Case& c : cases) {
      World w;
      plant_call_counts(w.f, fn, {{kActivePort, 4}});
      w.f.stub(kActivePort);
      for (u32 p = 0; p < 4; ++p) w.f.set_f32(kPads + kPadStride * p + axis, c.values[p]);
      w.call(fn);
      EXPECT_EQ(w.f.cpu().regs.fpr[1].ps0, f64(c.expected));
      EXPECT_EQ(w.f.cpu().regs.fpr[1].ps1, f64(c.expected));
      const std::vector<StubCall> calls = w.f.calls_to(kActivePort);
      ASSERT_EQ(calls.size(), c.port < 4 ? 1u : 0u);
      if (c.port < 4) {
        EXPECT_EQ(calls[0].lr, fn + 4 * (c.port + 1));
      }
    }
  }
  // The x poll: below the negative limit the value is negated, then it
  // must exceed the threshold (unusual literals, so built-in ones show).
  World w;
  w.f.set_f32(0x804DDCF8, -0.25f);
  w.f.set_f32(0x804DDCFC, 0.5f);
  for (const Case& c : {Case{{-0.6f, 0.0f, 0.0f, 0.0f}, -0.6f, 0}, Case{{-0.2f, 0.55f, 0.0f, 0.0f}, 0.55f, 1},
                        Case{{-0.2f, 0.5f, 0.3f, -0.1f}, -0.1f, 4}}) {
    for (u32 p = 0; p < 4; ++p) w.f.set_f32(kPads + kPadStride * p + 0x20, c.values[p]);
    w.call(kStickX);
    EXPECT_EQ(w.f.cpu().regs.fpr[1].ps0, f64(c.expected));
  }
  EXPECT_TRUE(w.f.calls().empty());
}

// The render callbacks: their calls, arguments and orders; the erase only
// with the never-erase byte clear and the scene colour's enable word set.
TEST(TyToyDrawList, RenderCallbacks) {
  constexpr u32 kGObj = 0x80650000, kObj = 0x80651000, kScene = 0x80652000;
  struct Case {
    u32 fn;
    bool camera_on;
    u8 never_erase;
    u32 enable;
    std::vector<u32> calls;
  };
  const std::vector<Case> cases{
      {kCameraDraw, true, 0, 0, {kCObjSet, kRenderPass, kCObjEnd, kFogSet}},
      {kCameraDraw, false, 0, 0, {kCObjSet}},
      {kCameraErase, true, 0, 1, {kCObjSet, kEraseColor, kEraseScreen, kRenderPass, kFogSet, kCObjEnd}},
      {kCameraErase, true, 0, 0, {kCObjSet, kRenderPass, kFogSet, kCObjEnd}},
      {kCameraErase, true, 1, 1, {kCObjSet, kRenderPass, kFogSet, kCObjEnd}},
      {kCameraErase, false, 0, 1, {kCObjSet}},
  };
  for (const Case& c : cases) {
    World w;
    plant_calls(w.f, c.fn, {kCObjSet, kEraseColor, kEraseScreen, kRenderPass, kFogSet, kCObjEnd});
    for (const u32 a : {kEraseColor, kEraseScreen, kRenderPass, kFogSet, kCObjEnd}) w.f.stub(a);
    w.f.stub(kCObjSet, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.camera_on; });
    w.f.set_u32(kGObj + 0x28, kObj);
    w.f.set_u32(0x804D6ED4, kScene);
    w.f.set_u32(kScene + 0x10, 2);
    w.f.set_u8(0x804D6E50, c.never_erase);
    w.f.set_bytes(0x803FDE18 + 24, {0x81, 0x92, 0xA3, 0xF4});
    w.f.set_u32(0x803FDE1C + 24, c.enable);
    w.call(c.fn, {kGObj});
    std::vector<u32> got;
    for (const StubCall& s : w.f.calls()) got.push_back(s.target);
    EXPECT_EQ(got, c.calls);
    for (const StubCall& s : w.f.calls()) {
      if (s.target == kCObjSet) {
        EXPECT_EQ(s.arg(3), kObj);
      }
      if (s.target == kRenderPass) {
        EXPECT_EQ((std::array<u32, 2>{s.arg(3), s.arg(4)}), (std::array<u32, 2>{kGObj, 7}));
      }
      if (s.target == kFogSet) {
        EXPECT_EQ(s.arg(3), 0u);
      }
      if (s.target == kEraseColor) {
        EXPECT_EQ((std::array<u32, 4>{s.arg(3), s.arg(4), s.arg(5), s.arg(6)}),
                  (std::array<u32, 4>{0x81, 0x92, 0xA3, 0xF4}));
      }
      if (s.target == kEraseScreen) {
        EXPECT_EQ((std::array<u32, 4>{s.arg(3), s.arg(4), s.arg(5), s.arg(6)}), (std::array<u32, 4>{kObj, 1, 0, 0}));
      }
    }
  }
  // The fog callbacks.
  for (const u32 on : {0u, 1u}) {
    World w;
    w.f.stub(kFogSet);
    plant_calls(w.f, kFog, {kFogSet});
    plant_calls(w.f, kFogIfOn, {kFogSet});
    w.f.set_u32(kGObj + 0x28, kObj);
    w.f.set_u32(0x804D6E54, on);
    w.call(kFog, {kGObj});
    w.call(kFogIfOn, {kGObj});
    const std::vector<StubCall> calls = w.f.calls_to(kFogSet);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].arg(3), kObj);
    EXPECT_EQ(calls[1].arg(3), on ? kObj : 0u);
  }
}

}  // namespace
}  // namespace ty_toy_draw_list
}  // namespace korv::game::ty_toy_draw_list_test
