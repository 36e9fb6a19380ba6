// The main menu's page colours and light on the port fixture: the colour
// index of a page through the guest's jump table (with its stop on an
// address inside the function that starts no case), the colour of an index,
// the light's set and fade toward the target colour, and the two cameras'
// render masks switched off and on.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "game/tests/menu_port_bench.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::menu_light_colour {
namespace {

namespace at {
constexpr u32 mn_8022C010 = 0x8022C010, mn_8022BFBC = 0x8022BFBC, mn_8022C068 = 0x8022C068,
              mn_8022BD6C = 0x8022BD6C, mn_8022BD8C = 0x8022BD8C;
constexpr u32 kJumpTable = 0x803EB9B0, kState = 0x804A04F0, kCamera1 = 0x804D6BAC, kCamera2 = 0x804D6BB0;
}  // namespace at

struct Menu : menu_port_bench::MenuBench {
  Menu() : MenuBench("vantor/mn/mnmain") {}
};

TEST(MenuPageColour, IndexThroughTheJumpTable) {
  // Pages 1..33 get case k = page % 5, except the ones given below.
  struct Case {
    u32 page, cursor;
    u32 result;
  };
  const Case cases[] = {
      {0, 3, 3},          {0, 0xABCD, 0xABCD},  // the top page: the cursor, whatever the table
      {34, 0, 34},        {0xFFFFFFFF, 2, 0xFFFFFFFF}, {0x80000000, 1, 0x80000000},
      {1, 9, 1},          {4, 9, 4},           {5, 9, 0},  {12, 9, 2}, {33, 9, 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("page {:#x} cursor {:#x}", k.page, k.cursor));
    Menu t;
    t.f.set_u32(at::kJumpTable, 0x8022C044);  // an entry for page 0 that must not be used
    for (u32 p = 1; p < 34; ++p) t.f.set_u32(at::kJumpTable + 4 * p, 0x8022C040 + 8 * (p % 5));
    EXPECT_EQ(t.run(at::mn_8022C010, {k.page, k.cursor}), k.result);
  }
}

TEST(MenuPageColour, AJumpInsideTheFunctionToNoCaseStops) {
  for (const u32 target : {0x8022C044u, 0x8022C05Cu, 0x8022C064u}) {
    SCOPED_TRACE(fmt::format("{:#x}", target));
    Menu t;
    for (u32 p = 1; p < 34; ++p) t.f.set_u32(at::kJumpTable + 4 * p, 0x8022C048);
    t.f.set_u32(at::kJumpTable + 4 * 7, target);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { t.run(at::mn_8022C010, {7, 0}); }),
              fmt::format("internal error: entered unreachable code: mn_8022C010: no block at {:#x}", target));
  }
}

TEST(MenuPageColour, ColourOfAnIndex) {
  struct Case {
    u32 index, result;
  };
  const Case cases[] = {{0, 0x804D4B50}, {1, 0x804D4B54}, {2, 0x804D4B58}, {3, 0x804D4B5C}, {4, 0x804D4B60},
                        {5, 5},          {0xFFFFFFFF, 0xFFFFFFFF}, {0x80000000, 0x80000000}, {0x100, 0x100}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.index);
    Menu t;
    EXPECT_EQ(t.run(at::mn_8022BFBC, {k.index}), k.result);
  }
}

TEST(MenuLight, SetsOrFadesTheFirstFlaggedLightTowardTheTarget) {
  constexpr u32 kLights = 0x80B10000, kTarget = 0x80B11000;
  struct Case {
    const char* what;
    u32 steps;
    std::array<u8, 4> from, target, after;
  };
  const Case cases[] = {
      {"no steps: copied at once", 0, {1, 2, 3, 4}, {200, 100, 50, 9}, {200, 100, 50, 4}},
      {"16 steps, 0 to 255", 16, {0, 0, 0, 7}, {255, 255, 255, 9}, {15, 15, 15, 7}},
      {"down, truncated toward zero", 16, {255, 100, 17, 7}, {0, 99, 0, 9}, {240, 100, 16, 7}},
      {"an equal channel left alone", 3, {10, 20, 30, 7}, {10, 50, 30, 9}, {10, 30, 30, 7}},
      {"one step reaches the target", 1, {10, 20, 30, 7}, {250, 0, 31, 9}, {250, 0, 31, 7}},
      {"halfway down", 2, {200, 0, 0, 7}, {0, 0, 0, 9}, {100, 0, 0, 7}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Menu t;
    // Light 0 without flag 0x0002, light 1 with it, light 2 with it too.
    for (u32 i = 0; i < 3; ++i) {
      const u32 l = kLights + 0x40 * i;
      t.f.set_u16(l + 8, i == 0 ? 0xFFFD : 0x0002);
      t.f.set_u32(l + 0x0C, i < 2 ? l + 0x40 : 0);
      t.f.set_bytes(l + 0x10, {0xA1, 0xA2, 0xA3, 0xA4});
    }
    const u32 lit = kLights + 0x40;
    t.f.set_bytes(lit + 0x10, {k.from[0], k.from[1], k.from[2], k.from[3]});
    t.f.set_bytes(kTarget, {k.target[0], k.target[1], k.target[2], k.target[3]});
    t.f.set_u32(at::kState + 0x14, kTarget);
    t.run(at::mn_8022C068, {kLights, 0x80BAD000, k.steps});
    for (u32 c = 0; c < 4; ++c) EXPECT_EQ(rt::read8(t.f.cpu(), lit + 0x10 + c), k.after[c]) << c;
    for (const u32 other : {kLights, kLights + 0x80})
      EXPECT_EQ(rt::read32(t.f.cpu(), other + 0x10), 0xA1A2A3A4u);
  }
}

TEST(MenuCameras, MasksOffAndBackExactly) {
  constexpr u32 kG1 = 0x80B20000, kG2 = 0x80B20100;
  Menu t;
  t.f.set_u32(at::kCamera1, kG1);
  t.f.set_u32(at::kCamera2, kG2);
  rt::write64(t.f.cpu(), kG1 + 0x20, 0x123456789ABCDEF0ull);
  rt::write64(t.f.cpu(), kG2 + 0x20, 0xFFFFFFFFFFFFFFFFull);
  t.run(at::mn_8022BD6C, {});
  EXPECT_EQ(rt::read64(t.f.cpu(), kG1 + 0x20), 0u);
  EXPECT_EQ(rt::read64(t.f.cpu(), kG2 + 0x20), 0u);
  rt::write64(t.f.cpu(), kG1 + 0x20, 0xFFFF00000000FF00ull);
  t.run(at::mn_8022BD8C, {});
  EXPECT_EQ(rt::read64(t.f.cpu(), kG1 + 0x20), 0x7Fu);
  EXPECT_EQ(rt::read64(t.f.cpu(), kG2 + 0x20), 0x80u);
}

}  // namespace
}  // namespace korv::game::menu_light_colour
