// The trophy unit's queries, draw, order fill, tuner and render callbacks on
// the port fixture, where the moment of a read matters: pointer words read
// before a call or again at every use, signed narrow values (a category's
// low byte, a draw index, a stick value), an unordered chance, and the
// registers a poll leaves behind. Stand-ins change guest memory during
// their calls, so a value read at the wrong time shows.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <deque>
#include <limits>
#include <vector>

#include "game/shared/fpr_value.h"
#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::ty_toy_reread_test {
namespace ty_toy_reread {
namespace {

using testing::PortFixture;
using testing::StubCall;

constexpr u32 kExists = 0x80304CC8, kDraw = 0x80305058, kMarkCategory = 0x80305918;
constexpr u32 kStickX = 0x80305D00, kParam = 0x803060BC, kTuner = 0x803062EC;
constexpr u32 kFillOrder = 0x803067BC, kCameraErase = 0x80306954;
constexpr u32 kSettingUS = 0x8000ADD4;
constexpr u32 kSavedFlags = 0x8015CC78, kSavedCategoryFlags = 0x8015CC84, kSavedCount = 0x8015CC90;
constexpr u32 kOnePlayer = 0x8016B498, kGameMode = 0x801A4310;
constexpr u32 kSetCursor = 0x80302A3C, kErase = 0x80302BB0, kPrint = 0x80302BE4, kSprintf = 0x80323CF4;
constexpr u32 kEraseScreen = 0x803676F8, kCObjSet = 0x80368458, kCObjEnd = 0x80368608;
constexpr u32 kEraseColor = 0x80374A88, kFogSet = 0x8037D970, kRandf = 0x80380528, kRandi = 0x80380580;
constexpr u32 kRenderPass = 0x80390ED0;

constexpr u32 kRegionWord = 0x804D6EB4, kTableBWord = 0x804D6EC4, kWindowWord = 0x804D6E9C;
constexpr u32 kSortWord = 0x804D6E64, kOrderWord = 0x804D6EDC, kSceneWord = 0x804D6ED4;
constexpr u32 kWorking = 0x804A284C, kWorkingStates = kWorking + 0xA;
constexpr u32 kSavedStates = 0x80600000, kSavedCategories = 0x80600300, kSavedCountWord = 0x80600310;
constexpr u32 kRegionA = 0x80600400, kRegionB = 0x80600440;
constexpr u32 kTableB = 0x80604000, kSortTable = 0x80606000, kOrderA = 0x80607000, kOrderB = 0x80607400;
constexpr u32 kPads = 0x804C20BC, kPadStride = 68;
constexpr u32 kDrawFrame = 0x9B0;
constexpr u32 kTrophies = 293;

struct World {
  PortFixture f;
  bool one_player = false;
  u32 game_mode = 0x100;
  bool setting_us = false;
  std::array<f64, kTrophies> category{};
  std::deque<u32> randi;
  f64 randf = 0.0;

  explicit World(bool category_stand_in = true) {
    f.register_unit("vantor/ty/toy");
    f.stub(kOnePlayer, [this](rt::Cpu& c) { c.regs.gpr[3] = one_player; });
    f.stub(kGameMode, [this](rt::Cpu& c) { c.regs.gpr[3] = game_mode; });
    f.stub(kSavedFlags, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedStates; });
    f.stub(kSavedCategoryFlags, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedCategories; });
    f.stub(kSavedCount, [](rt::Cpu& c) { c.regs.gpr[3] = kSavedCountWord; });
    f.stub(kSettingUS, [this](rt::Cpu& c) { c.regs.gpr[3] = setting_us; });
    if (category_stand_in) f.stub(kParam, [this](rt::Cpu& c) { set_fpr(c.regs, 1, category[c.regs.gpr[3]]); });
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = randi.empty() ? 0 : randi.front();
      if (!randi.empty()) randi.pop_front();
    });
    f.stub(kRandf, [this](rt::Cpu& c) { set_fpr(c.regs, 1, randf); });
    f.set_u32(kRegionWord, kRegionA);
    list(kRegionA, {});
    f.set_f64(0x804DDCD0, 4503601774854144.0);
    f.set_f32(0x804DDCC8, 100.0f);
    plant_call_counts(f, kDraw,
                      {{kSettingUS, 1}, {kOnePlayer, 5}, {kGameMode, 5}, {kSavedFlags, 5}, {kParam, 3},
                       {kRandf, 1}, {kRandi, 3}});
    plant_call_counts(f, kMarkCategory,
                      {{kSettingUS, 1}, {kParam, 1}, {kOnePlayer, 5}, {kGameMode, 5}, {kSavedFlags, 3},
                       {kSavedCategoryFlags, 2}});
  }
  void list(u32 at, const std::vector<u16>& ids) {
    for (const u16 id : ids) f.set_u16(at, id), at += 2;
    f.set_u16(at, 0xFFFF);
  }
  void state(u32 id, u16 v) { f.set_u16(kSavedStates + 2 * id, v); }
  u16 saved(u32 id) { return rt::read16(f.cpu(), kSavedStates + 2 * id); }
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

// The region list pointer is read before the English-setting question, so a
// list swapped in during that call is not the one walked; ids compare with
// the entries sign-extended.
TEST(TyToyReread, RegionListReadBeforeTheSettingQuestion) {
  struct Case {
    u32 id;
    u32 expected;
  };
  for (const Case& c : {Case{0xFFFF8123, 0}, Case{0x8123, 1}, Case{44, 1}, Case{0xFFFF8001, 1}}) {
    World w;
    plant_calls(w.f, kExists, {kSettingUS});
    w.list(kRegionA, {7, 0x8123});
    w.list(kRegionB, {44, 0x8001});
    w.f.stub(kSettingUS, [](rt::Cpu& cpu) {
      rt::write32(cpu, kRegionWord, kRegionB);
      cpu.regs.gpr[3] = 1;
    });
    EXPECT_EQ(w.call(kExists, {c.id}), c.expected) << std::hex << c.id;
  }
}

// The draw's region test reads its list pointer before asking the setting
// too. Each question swaps the pointer between two lists, each holding the
// other trophy: read before the call, neither trophy is ever listed; read
// after it, both would be.
TEST(TyToyReread, DrawRegionListReadBeforeTheSettingQuestion) {
  World w;
  w.list(kRegionA, {61});
  w.list(kRegionB, {60});
  w.category[60] = 4, w.category[61] = 4;
  w.f.stub(kSettingUS, [](rt::Cpu& cpu) {
    rt::write32(cpu, kRegionWord, rt::read32(cpu, kRegionWord) == kRegionA ? kRegionB : kRegionA);
    cpu.regs.gpr[3] = 1;
  });
  w.randi = {1};
  EXPECT_EQ(w.draw(4, 99, 0, 100.0), 61u);
  EXPECT_EQ(w.randi_args(), (std::vector<u32>{2}));
  EXPECT_EQ(w.f.calls_to(kSettingUS).size(), kTrophies);
}

// The chance against K: an unordered chance is not "at or above", so with an
// owned candidate the roll is made and, NaN being below nothing, the owned
// list wins. A negative draw index is not above the length (signed test),
// so it reads the word just before list U in the frame.
TEST(TyToyReread, UnorderedChanceAndNegativeIndex) {
  World w;
  w.category[20] = 3, w.category[21] = 3, w.category[22] = 3;
  w.state(20, 0x0081);
  w.state(21, 0x8000);
  w.randi = {50, 0};
  EXPECT_EQ(w.draw(3, 99, 0, std::numeric_limits<f64>::quiet_NaN()), 20u);
  EXPECT_EQ(w.randi_args(), (std::vector<u32>{100, 1}));
  EXPECT_EQ(w.f.calls_to(kRandf).size(), 1u);

  World v;
  v.category[20] = 3, v.category[21] = 3;
  const u32 frame = v.f.cpu().regs.gpr[1] - kDrawFrame;
  v.f.set_u32(frame + 0x28, 0x13579BDF);
  v.randi = {0xFFFFFFFF};
  EXPECT_EQ(v.draw(3, 99, 0, 100.0), 0x13579BDFu);
  EXPECT_EQ(v.randi_args(), (std::vector<u32>{2}));
}

// The draw's categories are full words converted signed, and its state
// comes from the working copy in a one-player run or in mode 12 (low byte).
TEST(TyToyReread, DrawCategoryWordsAndTheChosenStore) {
  struct Case {
    u32 c1, c2;
    bool one_player;
    u32 mode;
    u32 expected, candidates;
  };
  // 30 has category -1, 31 category 355; 32 is marked in the working copy,
  // 33 in the saved store.
  for (const Case& c : {Case{0xFFFFFFFF, 99, false, 0x100, 30, 1}, Case{99, 0xFFFFFFFF, false, 0x100, 30, 2},
                        Case{0x163, 99, false, 0x100, 31, 1}, Case{99, 99, true, 0x100, 32, 1},
                        Case{99, 99, false, 0xFF0C, 32, 1}, Case{99, 99, false, 0x100, 33, 1}}) {
    World w;
    w.one_player = c.one_player;
    w.game_mode = c.mode;
    w.category[30] = -1.0, w.category[31] = 355.0;
    w.f.set_u16(kWorkingStates + 2 * 32, 0x4000);
    w.state(33, 0x4000);
    w.randi = {0};
    EXPECT_EQ(w.draw(c.c1, c.c2, 0, 100.0), c.expected) << std::hex << c.c1 << "/" << c.c2;
    EXPECT_EQ(w.randi_args(), (std::vector<u32>{c.candidates}));
  }
}

// The draw over the ported parameter query: a category byte of 0x83 is 131,
// so the draw for category 131 finds it and the one for -125 does not.
TEST(TyToyReread, DrawOverThePortedCategoryByte) {
  constexpr u32 kSettingJP = 0x8000ADB4, kSavedJP = 0x8000AE58, kSavedUS = 0x8000AE90;
  constexpr u32 kTableA = 0x80603000, kParamCases = 0x803FE280;
  struct Case {
    u32 category;
    u32 expected;
  };
  for (const Case& c : {Case{131, 70}, Case{0xFFFFFF83, 0xFFFFFFFF}, Case{0x7F, 71}}) {
    World w(false);
    plant_calls(w.f, kParam, {kSettingJP, kSavedUS, kSettingUS, kSavedJP});
    for (const u32 a : {kSettingJP, kSavedJP, kSavedUS}) w.f.stub(a, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0; });
    for (u32 k = 0; k < 9; ++k) w.f.set_u32(kParamCases + 4 * k, kParam + 0x80 + 0x20 * k);
    w.f.set_u32(0x804D6EC0, kTableA);
    w.f.set_u32(kTableA, 0xFFFFFFFF);
    w.f.set_u32(kTableBWord, kTableB);
    for (u32 id = 0; id < kTrophies; ++id) {
      w.f.set_u32(kTableB + 36 * id, id);
      w.f.set_u8(kTableB + 36 * id + 0x20, id == 70 ? 0x83 : id == 71 ? 0x7F : 1);
    }
    w.f.set_u32(kTableB + 36 * kTrophies, 0xFFFFFFFF);
    w.randi = {0};
    EXPECT_EQ(w.draw(c.category, 99, 0, 100.0), c.expected) << std::hex << c.category;
  }
}

// Marking takes the category as the first argument's signed low byte for
// the comparison (0x83 is -125, not 131) and as the shift amount of its
// flag bit (0x83 shifts by 3).
TEST(TyToyReread, MarkingBySignedLowByte) {
  World w;
  w.category[10] = -125.0, w.category[11] = 131.0, w.category[12] = 3.0;
  w.f.set_u16(kSavedCategories, 0x8000);
  w.call(kMarkCategory, {0x7F83, 0, 0});
  EXPECT_EQ(w.saved(10), 0x4000);
  EXPECT_EQ(w.saved(11), 0);
  EXPECT_EQ(w.saved(12), 0);
  EXPECT_EQ(rt::read16(w.f.cpu(), kSavedCategories), 0x8008);
  for (const StubCall& s : w.f.calls_to(kParam)) EXPECT_EQ(s.arg(4), 6u);
}

// The forward fill re-reads both the count and the order pointer at every
// step; the reverse fill reads each once.
TEST(TyToyReread, OrderFillReadsPointerAndCount) {
  for (const u32 reverse : {0u, 1u}) {
    World w;
    plant_call_counts(w.f, kFillOrder, {{kSavedCount, 2}});
    w.f.set_u32(kSortWord, kSortTable);
    w.f.set_u32(kOrderWord, kOrderA);
    for (u32 row = 0; row < 4; ++row) w.f.set_u16(kSortTable + 6 * row + 2, u16(0x9000 + row));
    w.f.set_u16(kSavedCountWord, 3);
    // From the second count on, the order buffer and the count change.
    u32 asked = 0;
    w.f.stub(kSavedCount, [&asked](rt::Cpu& cpu) {
      if (++asked == 2) {
        rt::write32(cpu, kOrderWord, kOrderB);
        rt::write16(cpu, kSavedCountWord, 4);
      }
      cpu.regs.gpr[3] = kSavedCountWord;
    });
    w.call(kFillOrder, {1, reverse});
    const auto a = [&](u32 i) { return rt::read16(w.f.cpu(), kOrderA + 2 * i); };
    const auto b = [&](u32 i) { return rt::read16(w.f.cpu(), kOrderB + 2 * i); };
    if (reverse == 0) {
      EXPECT_EQ(asked, 5u);
      EXPECT_EQ(a(0), 0x9000);
      EXPECT_EQ(a(1), 0);
      for (u32 i = 1; i < 4; ++i) EXPECT_EQ(b(i), 0x9000 + i) << i;
      EXPECT_EQ(b(0), 0);
    } else {
      EXPECT_EQ(asked, 1u);
      EXPECT_EQ(a(3), 0x9000);
      EXPECT_EQ(a(2), 0x9001);
      EXPECT_EQ(a(1), 0x9002);
      EXPECT_EQ(a(4), 0);
      for (u32 i = 0; i < 5; ++i) EXPECT_EQ(b(i), 0) << i;
    }
  }
}

// The tuner re-reads the window word before each of its four calls, and a
// value number taken unsigned (-1) stores nothing; an id missing from the
// table writes and prints the ending entry.
TEST(TyToyReread, TunerRereadsTheWindowAndFindsTheEnd) {
  World w;
  plant_calls(w.f, kTuner, {kErase, kSetCursor, kSprintf, kPrint});
  u32 window = 0x80700000;
  for (const u32 a : {kErase, kSetCursor, kSprintf, kPrint})
    w.f.stub(a, [&window](rt::Cpu& cpu) { rt::write32(cpu, kWindowWord, ++window); });
  w.f.set_u32(kTableBWord, kTableB);
  w.f.set_u32(kTableB, 12);
  w.f.set_u32(kTableB + 36, 0xFFFFFFFF);
  for (u32 k = 0; k < 6; ++k) {
    w.f.set_f32(kTableB + 8 + 4 * k, 1.5f + f32(k));
    w.f.set_f32(kTableB + 36 + 8 + 4 * k, -8.25f - f32(k));
  }
  w.f.set_u32(kWindowWord, window);
  w.f.cpu().regs.gpr[3] = 12;
  w.f.cpu().regs.gpr[4] = 0xFFFFFFFF;
  set_fpr(w.f.cpu().regs, 1, 77.0);
  const mem::WriteLog none = w.f.call(kTuner);
  for (const auto& e : none) EXPECT_FALSE(e.addr >= kTableB && e.addr < kTableB + 72) << std::hex << e.addr;
  const std::vector<StubCall>& calls = w.f.calls();
  ASSERT_EQ(calls.size(), 4u);
  // Each stand-in moves the window on by one; sprintf writes to the frame.
  EXPECT_EQ(calls[0].arg(3), 0x80700000u);
  EXPECT_EQ(calls[1].arg(3), 0x80700001u);
  EXPECT_EQ(calls[2].arg(3), calls[2].sp + 20);
  EXPECT_EQ(calls[3].arg(3), 0x80700003u);
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(calls[2].farg(k + 1), 1.5 + k);

  // Trophy 40 is not in the table: its value lands in the ending entry.
  w.f.clear_calls();
  w.f.set_u32(kWindowWord, 0);
  w.f.cpu().regs.gpr[3] = 40;
  w.f.cpu().regs.gpr[4] = 2;
  set_fpr(w.f.cpu().regs, 1, 0.5);
  w.f.call(kTuner);
  EXPECT_EQ(rt::read32(w.f.cpu(), kTableB + 36 + 16), std::bit_cast<u32>(0.5f));
  EXPECT_EQ(rt::read32(w.f.cpu(), kTableB + 16), std::bit_cast<u32>(3.5f));
  EXPECT_TRUE(w.f.calls().empty());
}

// The erasing camera callback takes the scene record before the camera is
// set (a record swapped in meanwhile is not used) and re-reads the camera
// object from the object for the erase.
TEST(TyToyReread, EraseCallbackReadTimes) {
  constexpr u32 kGObj = 0x80650000, kObj = 0x80651000, kObj2 = 0x80651800;
  constexpr u32 kScene = 0x80652000, kScene2 = 0x80652400;
  World w;
  plant_calls(w.f, kCameraErase, {kCObjSet, kEraseColor, kEraseScreen, kRenderPass, kFogSet, kCObjEnd});
  for (const u32 a : {kEraseScreen, kRenderPass, kFogSet, kCObjEnd}) w.f.stub(a);
  w.f.stub(kCObjSet, [](rt::Cpu& cpu) {
    rt::write32(cpu, kSceneWord, kScene2);
    cpu.regs.gpr[3] = 0x80000000;  // any nonzero answer
  });
  w.f.stub(kEraseColor, [](rt::Cpu& cpu) { rt::write32(cpu, kGObj + 0x28, kObj2); });
  w.f.set_u32(kGObj + 0x28, kObj);
  w.f.set_u32(kSceneWord, kScene);
  w.f.set_u32(kScene + 0x10, 3);
  w.f.set_u32(kScene2 + 0x10, 1);
  w.f.set_u8(0x804D6E50, 0);
  w.f.set_bytes(0x803FDE18 + 36, {0xFE, 0x80, 0x01, 0x7F});
  w.f.set_u32(0x803FDE1C + 36, 0x00010000);
  w.f.set_u32(0x803FDE1C + 12, 0);
  w.call(kCameraErase, {kGObj});
  const std::vector<StubCall> color = w.f.calls_to(kEraseColor);
  ASSERT_EQ(color.size(), 1u);
  EXPECT_EQ((std::array<u32, 4>{color[0].arg(3), color[0].arg(4), color[0].arg(5), color[0].arg(6)}),
            (std::array<u32, 4>{0xFE, 0x80, 0x01, 0x7F}));
  const std::vector<StubCall> erase = w.f.calls_to(kEraseScreen);
  ASSERT_EQ(erase.size(), 1u);
  EXPECT_EQ(erase[0].arg(3), kObj2);
  EXPECT_EQ(w.f.calls_to(kCObjSet)[0].arg(3), kObj);
}

// The main stick's x poll leaves r3 at the entry of the port it stopped at
// (port 3 when none passed) and r4 at that port's offset, and calls
// nothing.
TEST(TyToyReread, StickXPollLeavesItsRegisters) {
  struct Case {
    std::array<f32, 4> values;
    u32 port;
  };
  for (const Case& c : {Case{{0.0f, 0.0f, 0.9f, 0.0f}, 2}, Case{{0.0f, 0.0f, 0.0f, 0.0f}, 3},
                        Case{{-0.9f, 0.0f, 0.0f, 0.0f}, 0}}) {
    World w;
    w.f.set_f32(0x804DDCF8, -0.25f);
    w.f.set_f32(0x804DDCFC, 0.5f);
    for (u32 p = 0; p < 4; ++p) w.f.set_f32(kPads + kPadStride * p + 0x20, c.values[p]);
    w.f.cpu().regs.gpr[3] = 0xDEAD;
    w.f.cpu().regs.gpr[4] = 0xBEEF;
    w.f.call(kStickX);
    EXPECT_EQ(w.f.cpu().regs.gpr[3], kPads + kPadStride * c.port) << c.port;
    EXPECT_EQ(w.f.cpu().regs.gpr[4], kPadStride * c.port) << c.port;
    EXPECT_EQ(w.f.cpu().regs.fpr[1].ps0, f64(c.values[c.port]));
    EXPECT_TRUE(w.f.calls().empty());
  }
}

}  // namespace
}  // namespace ty_toy_reread
}  // namespace korv::game::ty_toy_reread_test
