// The pause menu proc's calls of one callee from several places return to
// their own sites: the guest code is planted with one bl per place, in the
// order the proc's steps take them.
#include <gtest/gtest.h>

#include <vector>

#include "gm_training_fixture.h"

namespace korv::game::gm_training_menu_sites {
namespace {

namespace at = gm_training_fixture::at;
using gm_training_fixture::kMenu;
using gm_training_fixture::kRows;
using gm_training_fixture::kState;

constexpr u32 kCursor = kMenu + 0x0;
constexpr u32 kOpen = kMenu + 0x1;
constexpr u32 kUp = 0x10, kDown = 0x20, kLeft = 0x40, kRight = 0x80, kConfirm = 0x100;
constexpr u32 kSize = 2452;  // the proc's guest code

// Sound sites: up, down, right and left of rows 0, 1, 2, 3, 4 and 6, the item
// confirm, row 5 right and left, the reset confirm, the settings applied.
constexpr u32 kSoundSites = 19;
constexpr u32 kCpuTypeSites = 6;  // three when a pause begins, three on resume
constexpr u32 kModeSites = 2;     // the row changed, the settings applied

struct TrainingMenuSites : ::testing::Test, gm_training_fixture::Fixture {
  u32 pc = at::fn_801891F4;
  std::vector<u32> sound, cpu_type;
  std::vector<std::vector<u32>> mode;  // per mode callee

  TrainingMenuSites() {
    for (u32 a = at::fn_801891F4; a < at::fn_801891F4 + kSize; a += 4) f.set_u32(a, 0x60000000);
    for (const u32 t : {at::gm_801A36C0, at::gm_GetDbPauseFlag, at::fn_801651FC, at::gm_801A36E0, at::Player_GetEntity,
                        at::__assert, at::it_8026D258, at::fn_80188644, at::gm_8016B328, at::__cvt_dbl_usll,
                        at::lb_80019880, at::fn_80188550, at::Player_SetHUDDamage, at::fn_8016B388})
      bl(t);
    for (u32 k = 0; k < kSoundSites; ++k) sound.push_back(bl(at::lbAudioAx_80024030));
    for (u32 k = 0; k < kCpuTypeSites; ++k) cpu_type.push_back(bl(at::Player_SetPlayerAndEntityCpuType));
    for (const u32 t : {at::fn_801652B0, at::fn_80165190, at::fn_801650E8}) {
      mode.emplace_back();
      for (u32 k = 0; k < kModeSites; ++k) mode.back().push_back(bl(t));
    }
    answer(at::gm_GetDbPauseFlag, 4);  // the pause byte masked with bit 2
    f.set_u8(kOpen, 1);
    f.set_u32(kState, 3);
    answer(at::Player_GetEntity, 0x80660000);
    f.set_u32(0x80660000 + 0x28, 0x80661000);
  }
  // Plants a bl to target; returns the address after it.
  u32 bl(u32 target) {
    f.set_u32(pc, bl_word(pc, target));
    pc += 4;
    return pc;
  }
  void frame(u32 hi, u32 lo = 0) {
    answer(at::gm_801A36C0, hi, lo);
    f.clear_calls();
    run(at::fn_801891F4, {0});
  }
  static std::vector<u32> site_numbers(const std::vector<testing::StubCall>& calls, const std::vector<u32>& sites) {
    std::vector<u32> out;
    for (const testing::StubCall& c : calls) {
      u32 n = 0;
      while (n < sites.size() && sites[n] != c.lr) ++n;
      out.push_back(n);
    }
    return out;
  }
  std::vector<u32> sounds() { return site_numbers(f.calls_to(at::lbAudioAx_80024030), sound); }
};

TEST_F(TrainingMenuSites, EachSoundReturnsToItsOwnSite) {
  struct Case {
    u8 cursor;
    u32 hi, lo;
    std::vector<u32> sites;
  } cases[] = {
      {3, kUp, 0, {0}},         {3, kDown, 0, {1}},        {0, kRight, 0, {2}},  {0, kLeft, 0, {3}},
      {1, kRight, 0, {4}},  {1, kLeft, kConfirm, {5, 14}}, {1, 0, kConfirm, {14}},
      {2, kRight, 0, {6}},      {2, kLeft, 0, {7}},        {3, kRight, 0, {8}},  {3, kLeft, 0, {9}},
      {4, kRight, 0, {10}},     {4, kLeft, 0, {11}},       {6, kRight, 0, {12}}, {6, kLeft, 0, {13}},
      {5, kRight, 0, {15}},     {5, kLeft, 0, {16}},       {7, 0, kConfirm, {17}},
      {7, kUp, 0, {0}},         {5, kDown | kRight, 0, {1, 12}},
  };
  for (const Case& c : cases) {
    f.set_u8(kCursor, c.cursor);
    f.set_u32(kRows + 4, 3);
    f.set_u32(kState, 3);
    frame(c.hi, c.lo);
    EXPECT_EQ(sounds(), c.sites) << int(c.cursor) << " " << c.hi << " " << c.lo;
  }
}

// Row 4's limit reached: from the increase's site at 999, from the decrease's at 0.
TEST_F(TrainingMenuSites, TheDamageRowsLimitCallsFromTheSiteOfItsStep) {
  const u32 increase = at::fn_801891F4 + 4 * 4;  // the constructor's fourth bl
  const u32 decrease = bl(at::gm_801A36E0);
  struct Case {
    u32 before, hi, site;
  } cases[] = {{998, kRight, increase}, {1, kLeft, decrease}};
  for (const Case& c : cases) {
    f.set_u8(kCursor, 4);
    f.set_u32(kRows + 4 * 4, c.before);
    f.set_u32(kState, 3);
    frame(c.hi);
    const auto calls = f.calls_to(at::gm_801A36E0);
    ASSERT_EQ(calls.size(), 1u) << c.before;
    EXPECT_EQ(calls[0].lr, c.site) << c.before;
  }
}

TEST_F(TrainingMenuSites, SettingsSoundAndComputerTypesOnResume) {
  answer(at::gm_GetDbPauseFlag, 0);
  for (u32 r = 0; r < 7; ++r) f.set_u32(kRows + 4 * r, 0);
  f.set_u32(kRows + 8, 2);  // three opponents, as now
  f.set_u32(kRows + 24, 1);
  frame(0);
  EXPECT_EQ(sounds(), std::vector<u32>{18});
  EXPECT_EQ(site_numbers(f.calls_to(at::Player_SetPlayerAndEntityCpuType), cpu_type), (std::vector<u32>{3, 4, 5}));
  EXPECT_EQ(site_numbers(f.calls_to(at::fn_80165190), mode[1]), std::vector<u32>{1});
}

TEST_F(TrainingMenuSites, ComputerTypesWhenAPauseBegins) {
  f.set_u8(kOpen, 0);
  frame(0);
  EXPECT_EQ(site_numbers(f.calls_to(at::Player_SetPlayerAndEntityCpuType), cpu_type), (std::vector<u32>{0, 1, 2}));
}

TEST_F(TrainingMenuSites, ModeChangeCallsFromTheRowsSite) {
  struct Case {
    u32 before, hi;
    size_t callee;
  } cases[] = {{1, kRight, 0}, {0, kRight, 1}, {1, kLeft, 2}};
  for (const Case& c : cases) {
    f.set_u8(kCursor, 6);
    f.set_u32(kRows + 24, c.before);
    frame(c.hi);
    const u32 target = std::vector<u32>{at::fn_801652B0, at::fn_80165190, at::fn_801650E8}[c.callee];
    EXPECT_EQ(site_numbers(f.calls_to(target), mode[c.callee]), std::vector<u32>{0}) << c.before << " " << c.hi;
  }
  // The same callees from the settings applied: their second sites.
  answer(at::gm_GetDbPauseFlag, 0);
  f.set_u8(kOpen, 1);
  f.set_u32(kRows + 8, 2);
  f.set_u32(kRows + 24, 2);
  frame(0);
  EXPECT_EQ(site_numbers(f.calls_to(at::fn_801652B0), mode[0]), std::vector<u32>{1});
  f.set_u8(kOpen, 1);
  f.set_u32(kRows + 24, 0);
  frame(0);
  EXPECT_EQ(site_numbers(f.calls_to(at::fn_801650E8), mode[2]), std::vector<u32>{1});
}

}  // namespace
}  // namespace korv::game::gm_training_menu_sites
