// The shared menu library's object-class walks, its exit input, the rules
// flag and the rule submenus' common exit on the port fixture: the classes
// walked (low bytes, an unsigned counter, the head array read again per
// class), the successor read before each call, the one bit of the exit
// input, and the exit's three ways by game mode with their call sites.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"

namespace korv::game::menu_class_walks_exit {
namespace {

namespace at {
constexpr u32 mn_8022F0F0 = 0x8022F0F0, mn_8022F138 = 0x8022F138, mn_8022F1A8 = 0x8022F1A8,
              mn_8022F218 = 0x8022F218, mn_8022F268 = 0x8022F268, mn_8022F4CC = 0x8022F4CC;
constexpr u32 TUL_GObjFree = 0x80390228, TUL_GObj_80390CD4 = 0x80390CD4, gm_GetButtonsTriggered = 0x801A36A0,
              gm_GetCurrentGameMode = 0x801A4310, gmMainLib_GetGameRules = 0x8015CC34,
              TUL_SisLib_803A5E70 = 0x803A5E70, mn_8022EBDC = 0x8022EBDC, mn_80229894 = 0x80229894,
              mnCharSel_802640A0 = 0x802640A0, gm_80190EA4 = 0x80190EA4;
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
}  // namespace at

constexpr u32 kHeads = 0x80A50000, kOtherHeads = 0x80A50800;
constexpr u32 kObjects = 0x80A60000;  // object (class c, k) at kObjects + 0x100 * c + 0x10 * k

u32 object(u32 cls, u32 k) { return kObjects + 0x100 * cls + 0x10 * k; }

struct Classes {
  testing::PortFixture f;
  std::vector<u32> visited;
  std::function<void(rt::Cpu&)> on_visit;
  Classes() {
    f.register_unit("vantor/mn/mn_22EC");
    f.set_u32(at::TUL_GObjPLinkHead, kHeads);
    for (u32 c = 0; c < 256; ++c) {
      f.set_u32(kHeads + 4 * c, 0);
      f.set_u32(kOtherHeads + 4 * c, 0);
    }
    // A freed object leaves its list and its link is spoilt: the walk
    // must have taken the successor before.
    f.stub(at::TUL_GObjFree, [this](rt::Cpu& c) {
      visited.push_back(c.regs.gpr[3]);
      rt::write32(c, c.regs.gpr[3] + 8, 0xDEAD0000);
      if (on_visit) on_visit(c);
    });
    f.stub(at::TUL_GObj_80390CD4, [this](rt::Cpu& c) {
      visited.push_back(c.regs.gpr[3]);
      rt::write32(c, c.regs.gpr[3] + 8, 0xDEAD0000);
      if (on_visit) on_visit(c);
    });
    plant_calls(f, at::mn_8022F0F0, {at::TUL_GObjFree});
    plant_calls(f, at::mn_8022F138, {at::TUL_GObjFree});
    plant_calls(f, at::mn_8022F1A8, {at::TUL_GObj_80390CD4});
  }
  // Class c holds n objects.
  void fill(u32 heads, u32 c, u32 n) {
    f.set_u32(heads + 4 * c, n ? object(c, 0) : 0);
    for (u32 k = 0; k < n; ++k) f.set_u32(object(c, k) + 8, k + 1 < n ? object(c, k + 1) : 0);
  }
  void run(u32 fn, u32 r3, u32 r4 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.call(fn);
  }
};

TEST(MenuClassWalks, TheClassesEachWalkVisits) {
  struct Case {
    const char* what;
    u32 fn, first, last;
    std::vector<u32> classes;  // in the order walked
  };
  const Case cases[] = {
      {"one class, low byte", at::mn_8022F0F0, 0x105, 0, {5}},
      {"one class 0", at::mn_8022F0F0, 0xFFFFFF00, 0, {0}},
      {"free a range", at::mn_8022F138, 2, 4, {2, 3, 4}},
      {"free first above last: nothing", at::mn_8022F138, 3, 1, {}},
      {"free one", at::mn_8022F138, 7, 7, {7}},
      {"free across the byte", at::mn_8022F138, 0x1FF, 0x200, {0xFF, 0x00}},
      {"free with high halves ignored", at::mn_8022F138, 0xABCD0001, 0x12340002, {1, 2}},
      {"update a range", at::mn_8022F1A8, 1, 3, {1, 2, 3}},
      {"update first above last: nothing", at::mn_8022F1A8, 9, 8, {}},
      {"update across the byte", at::mn_8022F1A8, 0x1FF, 0x200, {0xFF, 0x00}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Classes t;
    // Every class holds its number mod 3 objects plus one; class 3 none.
    for (u32 c = 0; c < 256; ++c) t.fill(kHeads, c, c == 3 ? 0 : c % 3 + 1);
    t.run(k.fn, k.first, k.last);
    std::vector<u32> expected;
    for (const u32 c : k.classes)
      for (u32 n = 0; n < (c == 3 ? 0 : c % 3 + 1); ++n) expected.push_back(object(c, n));
    EXPECT_EQ(t.visited, expected);
    const u32 callee = k.fn == at::mn_8022F1A8 ? at::TUL_GObj_80390CD4 : at::TUL_GObjFree;
    for (const testing::StubCall& c : t.f.calls_to(callee)) EXPECT_EQ(c.lr, k.fn + 4);
  }
}

TEST(MenuClassWalks, TheHeadArrayIsReadAgainForEveryClass) {
  for (const u32 fn : {at::mn_8022F138, at::mn_8022F1A8}) {
    SCOPED_TRACE(fmt::format("{:#x}", fn));
    Classes t;
    t.fill(kHeads, 2, 1);
    t.fill(kHeads, 3, 1);
    t.fill(kOtherHeads, 3, 2);
    t.fill(kOtherHeads, 4, 1);
    // Visiting class 2's object moves the head array.
    t.on_visit = [](rt::Cpu& c) {
      if (c.regs.gpr[3] == object(2, 0)) rt::write32(c, at::TUL_GObjPLinkHead, kOtherHeads);
    };
    t.run(fn, 2, 4);
    EXPECT_EQ(t.visited, (std::vector<u32>{object(2, 0), object(3, 0), object(3, 1), object(4, 0)}));
  }
}

TEST(MenuExitInput, OnlyBit4OfTheHighWordOfAllPorts) {
  struct Case {
    u32 hi, lo;
    u32 result;
  };
  const Case cases[] = {
      {0x4, 0, 1},          {0x1, 0xFFFFFFFF, 0}, {0x2, 0, 0},          {0x8, 0, 0},
      {0xFFFFFFFB, 0xFFFFFFFF, 0}, {0xFFFFFFFF, 0, 1}, {0, 0x4, 0}, {0x80000004, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", k.hi, k.lo));
    Classes t;
    t.f.stub(at::gm_GetButtonsTriggered, [&](rt::Cpu& c) {
      c.regs.gpr[3] = k.hi;
      c.regs.gpr[4] = k.lo;
    });
    plant_calls(t.f, at::mn_8022F218, {at::gm_GetButtonsTriggered});
    t.f.cpu().regs.gpr[3] = 0x12345678;
    t.f.call(at::mn_8022F218);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], k.result);
    const auto calls = t.f.calls_to(at::gm_GetButtonsTriggered);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), 4u);
    EXPECT_EQ(calls[0].lr, at::mn_8022F218 + 4);
  }
}

TEST(MenuRulesFlag, SetsTheFirstByteOfTheRulesOnly) {
  constexpr u32 kRules = 0x80A70000;
  Classes t;
  t.f.set_u32(kRules, 0x77665544);
  t.f.stub(at::gmMainLib_GetGameRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
  plant_calls(t.f, at::mn_8022F268, {at::gmMainLib_GetGameRules});
  const auto log = t.f.call(at::mn_8022F268);
  EXPECT_EQ(rt::read32(t.f.cpu(), kRules), 0x01665544u);
  std::vector<std::string> guest_stores;
  for (const auto& s : testing::store_texts(log))
    if (s.rfind("80A7", 0) == 0) guest_stores.push_back(s);
  EXPECT_EQ(guest_stores, (std::vector<std::string>{"80A70000: 01"}));
}

TEST(MenuRuleSubmenuExit, ThreeWaysByGameMode) {
  // Sites in the order of the steps: mode 27's, then the second mode
  // test and mode 1's, then the character select's.
  const std::vector<u32> sites = {at::gm_GetCurrentGameMode, at::TUL_SisLib_803A5E70, at::mn_8022EBDC,
                                  at::gm_80190EA4,           at::gm_GetCurrentGameMode, at::mn_80229894,
                                  at::TUL_SisLib_803A5E70,   at::mn_8022EBDC,          at::mnCharSel_802640A0};
  struct Case {
    u32 mode;
    std::vector<u32> site_numbers;  // indices into sites, in call order
  };
  const Case cases[] = {
      {27, {0, 1, 2, 3}},
      {0x1B1B, {0, 1, 2, 3}},  // only the low byte counts
      {1, {0, 4, 5}},
      {0xFF01, {0, 4, 5}},
      {2, {0, 4, 6, 7, 8}},
      {0, {0, 4, 6, 7, 8}},
      {0x10000, {0, 4, 6, 7, 8}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(fmt::format("mode {:#x}", k.mode));
    Classes t;
    t.f.stub(at::gm_GetCurrentGameMode, [&](rt::Cpu& c) { c.regs.gpr[3] = k.mode; });
    for (const u32 s : {at::TUL_SisLib_803A5E70, at::mn_8022EBDC, at::gm_80190EA4, at::mn_80229894,
                        at::mnCharSel_802640A0})
      t.f.stub(s);
    plant_calls(t.f, at::mn_8022F4CC, sites);
    t.f.call(at::mn_8022F4CC);
    std::vector<u32> got;
    for (const testing::StubCall& c : t.f.calls()) got.push_back(c.lr);
    std::vector<u32> expected;
    for (const u32 n : k.site_numbers) expected.push_back(at::mn_8022F4CC + 4 * n + 4);
    EXPECT_EQ(got, expected);
    for (const testing::StubCall& c : t.f.calls_to(at::mn_80229894)) {
      EXPECT_EQ(c.arg(3), 2u);
      EXPECT_EQ(c.arg(4), 3u);
      EXPECT_EQ(c.arg(5), 3u);
    }
  }
}

}  // namespace
}  // namespace korv::game::menu_class_walks_exit
