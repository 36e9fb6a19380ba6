// The main menu light's per-frame process and its creator on the port
// fixture: the light animations first, a fade of 16 frames started by a
// change of the target colour (the channel values frame by frame, a restart
// from the colour reached, no fade while the target stays), the creator's
// calls and its colour set at once, and the stop on a switch-table word that
// is no block of the process or, in the creator's own table, of the creator.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/guest_branch.h"
#include "rt/access.h"
#include "testing/fatal_text.h"

namespace korv::game::menu_light_fade {
namespace {

namespace at {
constexpr u32 fn_8022C128 = 0x8022C128, mn_8022C304 = 0x8022C304;
constexpr u32 TUL_LObjAnimAll = 0x80365678, lb_80011AC4 = 0x80011AC4, GObj_Create = 0x803901F0,
              GObj_SetupGXLink = 0x8039069C, TUL_GObj_SetupProc = 0x8038FD54, TUL_GObjObject_80390A70 = 0x80390A70,
              TUL_GObj_LObjCallback = 0x80391044;
// In the state block, byte 0 selects the switch case, the halfword at +2 is the colour index while
// that byte is 0, +0x12 counts the frames left in a fade, and +0x14 points to the target colour. A
// colour takes four bytes, so index 1 is at kColours + 4.
constexpr u32 kState = 0x804A04F0, kColours = 0x804D4B50, kLights = 0x804D6BBC, kLightKind = 0x804D784A,
              kTable1064 = 0x803EBA38, kTable1135 = 0x803EBAC0;
}  // namespace at

constexpr u32 kGObj = 0x80B50000, kChain = 0x80B51000, kList = 0x80B52000;
constexpr u32 kLit = kChain + 0x40;  // the second light, the first with flag 0x0002

// Builds a chain of three lights already resting on colour 0, so that a test starts a fade just by
// changing the halfword at +2 of the state.
struct Lights {
  testing::PortFixture f;
  Lights() {
    f.register_unit("vantor/mn/mnmain");
    stub_and_plant(f, at::fn_8022C128, {at::TUL_LObjAnimAll});
    f.stub(at::GObj_Create, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    f.stub(at::lb_80011AC4, [](rt::Cpu& c) { c.regs.gpr[3] = kChain; });
    for (const u32 s : {at::GObj_SetupGXLink, at::TUL_GObj_SetupProc, at::TUL_GObjObject_80390A70}) f.stub(s);
    plant_calls(
        f, at::mn_8022C304,
        {at::GObj_Create, at::GObj_SetupGXLink, at::TUL_GObj_SetupProc, at::lb_80011AC4, at::TUL_GObjObject_80390A70});
    // The process finds its chain through this word of the object, while the creator gets it from
    // the lb_80011AC4 stub. Both lead to the same lights.
    f.set_u32(kGObj + 0x28, kChain);
    for (u32 i = 0; i < 3; ++i) {
      const u32 l = kChain + 0x40 * i;
      // 0xFFFD has every bit but 0x0002, so a check of some other bit would wrongly take light 0.
      // Lights 1 and 2 both qualify, and the first of them has to win.
      f.set_u16(l + 8, i == 0 ? 0xFFFD : 0x0003);
      f.set_u32(l + 0x0C, i < 2 ? l + 0x40 : 0);
      f.set_bytes(l + 0x10, {0xA1, 0xA2, 0xA3, 0xA4});
    }
    // Colours 0 and 1.
    f.set_bytes(at::kColours, {0, 200, 10, 0x55});
    f.set_bytes(at::kColours + 4, {100, 0, 13, 0x66});
    // Red, green and blue equal colour 0. The fourth byte differs from those of the colours,
    // because a fade must leave it as it is.
    f.set_bytes(kLit + 0x10, {0, 200, 10, 0x77});
    f.set_u32(at::kState + 0x14, at::kColours);
    f.set_u8(at::kState + 0x12, 0);
    f.set_u8(at::kState, 0);
  }
  std::array<u8, 4> colour() {
    return {rt::read8(f.cpu(), kLit + 0x10), rt::read8(f.cpu(), kLit + 0x11), rt::read8(f.cpu(), kLit + 0x12),
            rt::read8(f.cpu(), kLit + 0x13)};
  }
  u8 fade() { return rt::read8(f.cpu(), at::kState + 0x12); }
  void frame() {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(at::fn_8022C128);
  }
};

TEST(MenuLightFade, SixteenFramesTowardTheNewColour) {
  Lights t;
  t.f.set_u16(at::kState + 2, 1);
  // The count drops before the step and is then the divisor, with the quotient truncated. Red goes
  // 0 + 100 / 15 = 6, then 6 + 94 / 14 = 12. At count 0 the target is copied outright, which
  // avoids a division by zero in the sixteenth frame.
  const u8 r[] = {6, 12, 18, 24, 30, 37, 44, 51, 58, 65, 72, 79, 86, 93, 100, 100};
  const u8 g[] = {187, 174, 161, 148, 135, 122, 109, 96, 83, 70, 56, 42, 28, 14, 0, 0};
  // A small difference waits: 3 / 15 is 0, and blue first moves at count 3, where 3 / 3 = 1.
  const u8 b[] = {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 11, 12, 13, 13};
  for (u32 n = 0; n < 16; ++n) {
    SCOPED_TRACE(n);
    t.frame();
    EXPECT_EQ(t.colour(), (std::array<u8, 4>{r[n], g[n], b[n], 0x77}));
    EXPECT_EQ(t.fade(), 15 - n);
    EXPECT_EQ(rt::read32(t.f.cpu(), at::kState + 0x14), at::kColours + 4);
  }
  // Idle now: nothing is written.
  t.f.set_bytes(kLit + 0x10, {1, 2, 3, 4});
  t.frame();
  EXPECT_EQ(t.colour(), (std::array<u8, 4>{1, 2, 3, 4}));
  EXPECT_EQ(t.fade(), 0);
  // The light animations run every frame, first.
  const auto anims = t.f.calls_to(at::TUL_LObjAnimAll);
  // Sixteen frames of fade and the idle one.
  ASSERT_EQ(anims.size(), 17u);
  for (const auto& c : anims) {
    EXPECT_EQ(c.arg(3), kChain);
    EXPECT_EQ(c.lr, at::fn_8022C128 + 4);
  }
}

TEST(MenuLightFade, AChangeDuringTheFadeRestartsFromTheColourReached) {
  Lights t;
  t.f.set_u16(at::kState + 2, 1);
  // Five frames leave the count at 16 - 5 = 11, so a return to 15 below can only come from a
  // restart.
  for (u32 n = 0; n < 5; ++n) t.frame();
  EXPECT_EQ(t.colour(), (std::array<u8, 4>{30, 135, 10, 0x77}));
  EXPECT_EQ(t.fade(), 11);
  t.f.set_u16(at::kState + 2, 0);
  t.frame();
  EXPECT_EQ(t.fade(), 15);
  EXPECT_EQ(rt::read32(t.f.cpu(), at::kState + 0x14), at::kColours);
  // 30 + (0 - 30) / 15, 135 + (200 - 135) / 15, 10 unchanged.
  EXPECT_EQ(t.colour(), (std::array<u8, 4>{28, 139, 10, 0x77}));
}

TEST(MenuLightFade, TheSameTargetStartsNoFade) {
  Lights t;
  t.f.set_u16(at::kState + 2, 0);
  const auto log = [&] {
    t.f.cpu().regs.gpr[3] = kGObj;
    return t.f.call(at::fn_8022C128);
  }();
  EXPECT_EQ(t.fade(), 0);
  EXPECT_EQ(t.colour(), (std::array<u8, 4>{0, 200, 10, 0x77}));
  // Stores are accepted from 64 KiB below the stack top upward, which leaves the process its own
  // stack frame.
  for (const mem::WriteLogEntry& e : log) EXPECT_GE(e.addr, testing::kStackTop - 0x10000) << std::hex << e.addr;
}

TEST(MenuLightFade, TheCreatorSetsTheColourAtOnce) {
  Lights t;
  t.f.set_u16(at::kState + 2, 1);
  // A count left from a fade in progress, which the creator has to clear.
  t.f.set_u8(at::kState + 0x12, 9);
  t.f.set_u32(at::kLights, kList);
  t.f.set_u8(at::kLightKind, 0x2B);
  t.f.call(at::mn_8022C304);
  EXPECT_EQ(t.fade(), 0);
  EXPECT_EQ(rt::read32(t.f.cpu(), at::kState + 0x14), at::kColours + 4);
  // With no steps the three channels jump to colour 1, and the light keeps its own 0x77.
  EXPECT_EQ(t.colour(), (std::array<u8, 4>{100, 0, 13, 0x77}));
  const auto& calls = t.f.calls();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].target, at::GObj_Create);
  EXPECT_EQ((std::array<u32, 3>{calls[0].arg(3), calls[0].arg(4), calls[0].arg(5)}), (std::array<u32, 3>{3, 4, 128}));
  EXPECT_EQ(calls[1].target, at::GObj_SetupGXLink);
  EXPECT_EQ((std::array<u32, 4>{calls[1].arg(3), calls[1].arg(4), calls[1].arg(5), calls[1].arg(6)}),
            (std::array<u32, 4>{kGObj, at::TUL_GObj_LObjCallback, 0, 128}));
  EXPECT_EQ(calls[2].target, at::TUL_GObj_SetupProc);
  EXPECT_EQ((std::array<u32, 3>{calls[2].arg(3), calls[2].arg(4), calls[2].arg(5)}),
            (std::array<u32, 3>{kGObj, at::fn_8022C128, 0}));
  EXPECT_EQ(calls[3].target, at::lb_80011AC4);
  EXPECT_EQ(calls[3].arg(3), kList);
  EXPECT_EQ(calls[4].target, at::TUL_GObjObject_80390A70);
  // The kind is a byte, so only the low byte of the argument register is compared.
  EXPECT_EQ((std::array<u32, 3>{calls[4].arg(3), calls[4].arg(4) & 0xFF, calls[4].arg(5)}),
            (std::array<u32, 3>{kGObj, 0x2B, kChain}));
  // The five sites are planted on consecutive words from the start of the creator, so call i
  // returns to 4 * i + 4. This ties each call to its own site.
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(calls[i].lr, at::mn_8022C304 + 4 * i + 4);
}

TEST(MenuLightFade, ASwitchWordInsideTheProcessThatStartsNoBlockStops) {
  Lights t;
  t.f.set_u8(at::kState, 7);
  // Guest instructions are four bytes long and aligned, so an address 2 past the start can never
  // begin a block.
  t.f.set_u32(at::kTable1064 + 4 * 7, at::fn_8022C128 + 2);
  EXPECT_EQ(
      korv::testing::fatal_text_of([&] { t.frame(); }),
      fmt::format("internal error: entered unreachable code: fn_8022C128: no block at {:#x}", at::fn_8022C128 + 2));
}

TEST(MenuLightFade, TheCreatorsOwnSwitchWordThatStartsNoBlockStops) {
  Lights t;
  t.f.set_u8(at::kState, 7);
  t.f.set_u32(at::kLights, kList);
  // The process's table gets a bad word too. The expected text names the creator, which proves
  // that it reads its own table and not this one.
  t.f.set_u32(at::kTable1064 + 4 * 7, at::fn_8022C128 + 2);
  t.f.set_u32(at::kTable1135 + 4 * 7, at::mn_8022C304 + 0x1E);
  EXPECT_EQ(
      korv::testing::fatal_text_of([&] { t.f.call(at::mn_8022C304); }),
      fmt::format("internal error: entered unreachable code: mn_8022C304: no block at {:#x}", at::mn_8022C304 + 0x1E));
}

}  // namespace
}  // namespace korv::game::menu_light_fade
