// The developer menu entries of the first unit: the word spreader, the
// submenu opener's calls, the close-only callback's result, a scene jump,
// and the debug match set-up's time limit and player entries.
#include <gtest/gtest.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::debug_menu_entries_smoke {
namespace {

// Runs guest functions at their fixed addresses against stubbed callees, then checks the recorded
// calls, the r3 they return and the guest memory they write. Each test gets a new fixture whose
// constructor registers the unit and stubs the callees before anything runs; call() then loads the
// argument registers and runs one function. Recorded calls pile up until clear_calls(), so a test
// that makes several calls has to clear them or pick out the newest.
constexpr u32 kSound = 0x80024030;
constexpr u32 kRulesDefaults = 0x80167A64;
constexpr u32 kPlayerDefaults = 0x80167A14;
constexpr u32 kNextScene = 0x801A42A0;
constexpr u32 kEndScene = 0x801A4B60;
constexpr u32 kCurrentMenu = 0x80302DF0;
constexpr u32 kSetMenuCallback = 0x80302DF8;
constexpr u32 kOpenMenu = 0x80304210;
constexpr u32 kCloseMenu = 0x80304334;
constexpr u32 kSpread = 0x802FFCD0;
constexpr u32 kOpenSubmenu = 0x802FFD94;
constexpr u32 kCloseOnly = 0x802FFE6C;
constexpr u32 kJumpToScene1 = 0x803001DC;
constexpr u32 kMatchSetUp = 0x802FFF2C;
constexpr u32 kMenu = 0x80620000;
constexpr u32 kWords = 0x80600000;
constexpr u32 kRecord = 0x80610000;

class DebugMenuEntriesSmoke : public ::testing::Test {
 protected:
  DebugMenuEntriesSmoke() {
    f.register_unit("vantor/if/if_2FFC");
    for (u32 callee : {kSound, kRulesDefaults, kPlayerDefaults, kNextScene, kEndScene, kSetMenuCallback, kOpenMenu,
                       kCloseMenu})
      f.stub(callee);
    // Answers a fixed address, so that a test can tell this answer from whatever r3 held before.
    f.stub(kCurrentMenu, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kMenu; });
    // The order of a list sets the return addresses: the first call returns at offset 4 and the
    // fourth at 16, which tells the two kCurrentMenu calls apart.
    engine_smoke::plant_bl_calls(f, kOpenSubmenu, {kCurrentMenu, kSound, kOpenMenu, kCurrentMenu, kSetMenuCallback});
    engine_smoke::plant_bl_calls(f, kCloseOnly, {kSound, kCurrentMenu, kCloseMenu});
    engine_smoke::plant_bl_calls(f, kJumpToScene1, {kSound, kNextScene, kEndScene});
    engine_smoke::plant_bl_calls(f, kMatchSetUp, {kRulesDefaults, kPlayerDefaults});
  }
  u32 call(u32 fn, u32 r3, u32 r4 = 0, u32 r5 = 0) {
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.cpu().regs.gpr[5] = r5;
    f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  testing::PortFixture f;
};

TEST_F(DebugMenuEntriesSmoke, SpreadCopiesTheLastWordIntoTheOnesBefore) {
  // Counts of zero and below must write nothing. Count 4 copies word 4, the value 9, over words 0
  // to 3, so the words are refilled on each pass.
  for (const i32 count : {0, -1, 4}) {
    for (u32 i = 0; i < 5; ++i) f.set_u32(kWords + 4 * i, i == 4 ? 9 : i + 1);
    EXPECT_EQ(call(kSpread, u32(count), kWords), u32(count));
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(rt::read32(f.cpu(), kWords + 4 * i), count == 4 ? 9u : i + 1) << count;
  }
}

TEST_F(DebugMenuEntriesSmoke, SubmenuOpensOnlyOnConfirm) {
  // Event 2 must record no call, so the counts below belong to event 1 alone.
  call(kOpenSubmenu, 2, 0x803FB168, 0x802FFE0C);
  EXPECT_TRUE(f.calls().empty());
  call(kOpenSubmenu, 1, 0x803FB168, 0x802FFE0C);
  const auto open = f.calls_to(kOpenMenu);
  ASSERT_EQ(open.size(), 1u);
  // arg(n) is register rn at the time of the call.
  EXPECT_EQ(open[0].arg(3), kMenu);
  EXPECT_EQ(open[0].arg(4), 0x803FB168u);
  EXPECT_EQ(open[0].arg(6), u32(-60));
  const auto set = f.calls_to(kSetMenuCallback);
  ASSERT_EQ(set.size(), 1u);
  EXPECT_EQ(set[0].arg(4), 0x802FFE0Cu);
  EXPECT_EQ(f.calls_to(kSound)[0].arg(3), 1u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802FFD94u, 0x80302DF0u), (std::vector<u32>{4, 16}));
}

TEST_F(DebugMenuEntriesSmoke, CloseOnlyCallbackReturnsItsEventAndJumpsReturnZero) {
  EXPECT_EQ(call(kCloseOnly, 6), 6u);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(call(kCloseOnly, 0), 0u);
  ASSERT_EQ(f.calls_to(kCloseMenu).size(), 1u);
  EXPECT_EQ(f.calls_to(kCloseMenu)[0].arg(3), kMenu);
  f.clear_calls();
  EXPECT_EQ(call(kJumpToScene1, 1), 0u);
  ASSERT_EQ(f.calls_to(kNextScene).size(), 1u);
  EXPECT_EQ(f.calls_to(kNextScene)[0].arg(3), 1u);
  EXPECT_EQ(f.calls_to(kEndScene).size(), 1u);
}

TEST_F(DebugMenuEntriesSmoke, MatchSetUpKeepsTheLow16BitsOfTheTimeLimit) {
  struct Case {
    u32 type, minutes, seconds;
    u32 limit;  // 0: rec + 16 untouched
    u8 byte0;
  };
  // 1092 minutes 32 seconds is 65552 seconds, which leaves 16 in the low 16 bits; 1092 minutes 16
  // seconds is 65536, which leaves 0.
  for (const Case c : {Case{2, 1092, 32, 16, 0x42}, Case{0, 1092, 16, 0, 0x00}, Case{1, 3, 0, 0, 0x20},
                       Case{7, 3, 0, 0, 0x00}}) {
    f.set_u8(kRecord, 0x1F);
    f.set_u32(kRecord + 16, 0xABCD);
    f.set_u32(0x803FA320, c.type);
    f.set_u32(0x803FA324, c.minutes);
    f.set_u32(0x803FA328, c.seconds);
    f.set_u32(0x803FA330, 0);
    f.set_u32(0x803FA2A0 + 4, 0x105);
    f.set_u32(0x803FA334 + 4, 3);
    f.set_u8(kRecord + 96 + 36 + 12, 0x55);
    call(kMatchSetUp, kRecord);
    // Of the seeded 0x1F, bits 0x1D survive in each case and 0x02 only for type 2. The top three
    // bits hold types 0 to 2 (2 << 5 is 0x40) and are zero for type 7.
    EXPECT_EQ(rt::read8(f.cpu(), kRecord), c.byte0 | 0x1D) << c.type;
    EXPECT_EQ(rt::read32(f.cpu(), kRecord + 16), c.limit ? c.limit : 0xABCDu) << c.type;
    EXPECT_EQ(rt::read8(f.cpu(), kRecord + 11), 0xFF);
    // Entries start at 96 and take 36 bytes, so this is the second one; 0x105 keeps only its low
    // byte.
    EXPECT_EQ(rt::read8(f.cpu(), kRecord + 96 + 36 + 7), 0x05);
    // Only the top two bits change, from 01 to 10; the low six stay 010101.
    EXPECT_EQ(rt::read8(f.cpu(), kRecord + 96 + 36 + 12), 0x95);
    // The log still holds the earlier cases' calls, so back() picks this case's.
    EXPECT_EQ(f.calls_to(kPlayerDefaults).back().arg(3), kRecord + 96);
  }
}

}  // namespace
}  // namespace korv::game::debug_menu_entries_smoke
