// The results screen's statistic rows and the pause display on the port
// fixture: the clamps and opponent names, showing the display for a port
// with a parts mask, and the stick tilt of the per-frame proc.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::results_rows_pause_display_smoke {
namespace {

namespace at {
// Calls guest functions with their callees stubbed and checks return values, logged calls and
// written memory. ResultsRows passes a player index in r3 to a row function and reads the answer
// from the same register, with the match record at kResult. PauseDisplay fills the record at
// kDisplay with distinct joint addresses, so the log shows which joint was hidden or shown. Each
// test runs plant_calls for its function before calling it.
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90;
constexpr u32 GetPersistentNameData = 0x8015CC9C;
constexpr u32 fn_80174274 = 0x80174274;
constexpr u32 fn_8017AD04 = 0x8017AD04;
constexpr u32 fn_8017BACC = 0x8017BACC;
constexpr u32 fn_8017BC50 = 0x8017BC50;
constexpr u32 fn_801A0E34 = 0x801A0E34;
constexpr u32 gm_801A0FEC = 0x801A0FEC;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 __assert = 0x80388220;
}  // namespace at

constexpr u32 kResult = 0x805A0000;
constexpr u32 kDisplay = 0x80479B10;
constexpr u32 kRoot = 0x805B0000, kStick = 0x805B0100, kPartA = 0x805B0200, kPartB = 0x805B0300, kPartC = 0x805B0400;

// Records are 168 bytes apart, so player 1 starts at kResult + 0x100 (0x58 + 168).
u32 player(u32 i) { return kResult + 0x58 + 168 * i; }

struct ResultsRows : ::testing::Test {
  testing::PortFixture f;
  ResultsRows() {
    f.register_unit("vantor/gm/gm_17BA");
    f.stub(at::fn_80174274, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kResult; });
    f.stub(at::fn_8017AD04);
    f.stub(at::lbLang_IsSavedLanguageUS, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
    // The index is added to the base, so the returned address shows which name was looked up.
    f.stub(at::GetPersistentNameData, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x805C0000 + cpu.regs.gpr[3]; });
  }
  u32 row(u32 addr, u32 p) {
    f.cpu().regs.gpr[3] = p;
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(ResultsRows, StatisticsAreClampedToSixDigits) {
  plant_calls(f, at::fn_8017BACC, {at::fn_80174274});
  // Covers both sides of each limit: 1234567 is cut to 999999 and -5000000 to -999999, while
  // 999998 and -999998 pass unchanged.
  const std::vector<std::pair<i32, i32>> cases = {
      {1234567, 999999}, {-5000000, -999999}, {999998, 999998}, {-999998, -999998}, {-999999, -999999}};
  for (const auto& [stored, shown] : cases) {
    f.set_u32(player(1) + 0x9C, u32(stored));
    EXPECT_EQ(i32(row(at::fn_8017BACC, 1)), shown) << stored;
  }
}

TEST_F(ResultsRows, OpponentNames) {
  plant_calls(
      f, at::fn_8017BC50,
      {at::fn_80174274, at::fn_8017AD04, at::fn_80174274, at::lbLang_IsSavedLanguageUS, at::GetPersistentNameData});
  // The fixed name used when player 1's byte at offset 4 is 120; the value 3 instead leads to the
  // stored name data, 408 bytes into entry 3.
  f.set_u32(0x803D79E0 + 4, 0x803D7000);
  f.set_u8(player(1), 0);
  f.set_u8(player(1) + 4, 120);
  EXPECT_EQ(row(at::fn_8017BC50, 1), 0u);  // the player's own column
  EXPECT_EQ(row(at::fn_8017BC50, 0), 0x803D7000u);
  f.set_u8(player(1) + 4, 3);
  EXPECT_EQ(row(at::fn_8017BC50, 0), 0x805C0003u + 408);
  f.set_u8(player(1), 3);
  // Drops the calls logged by the earlier rows, so the check below concerns the empty slot alone.
  f.clear_calls();
  EXPECT_EQ(row(at::fn_8017BC50, 0), 0u);  // an empty slot
  EXPECT_TRUE(f.calls_to(at::fn_8017AD04).empty());
}

struct PauseDisplay : ::testing::Test {
  testing::PortFixture f;
  PauseDisplay() {
    f.register_unit("vantor/gm/gmpause");
    for (const u32 a : {at::TUL_JObjReqAnimAll, at::TUL_JObjAnimAll, at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll,
                        at::TUL_JObjSetMtxDirtySub, at::__assert})
      f.stub(a);
    // The sixth word, at offset 0x14, holds the port. It starts as 99 so that the 3 expected after
    // showing must have been written by the call.
    const std::vector<u32> fields = {kRoot, kStick, kPartA, kPartB, kPartC, 99};
    for (u32 i = 0; i < fields.size(); ++i) f.set_u32(kDisplay + 4 * i, fields[i]);
  }
};

TEST_F(PauseDisplay, ShowingWithMaskFourUnhidesTheStickAndPartC) {
  plant_calls(f, at::gm_801A0FEC,
              {at::TUL_JObjReqAnimAll, at::TUL_JObjClearFlagsAll, at::TUL_JObjSetFlagsAll, at::TUL_JObjAnimAll});
  f.cpu().regs.gpr[3] = 3;
  // The low byte, 4, is what the frame request shows: 4.0 and not 260.0, the value of the whole
  // word.
  f.cpu().regs.gpr[4] = 0x104;
  f.call(at::gm_801A0FEC);
  EXPECT_EQ(rt::read32(f.cpu(), kDisplay + 0x14), 3u);
  const auto frame = f.calls_to(at::TUL_JObjReqAnimAll);
  ASSERT_EQ(frame.size(), 1u);
  EXPECT_EQ(frame[0].farg(1), 4.0);
  // The stick and part C are expected in both lists, part A and part B only among the hidden. Each
  // list keeps the order of calls within its own function.
  std::vector<u32> hidden, shown;
  for (const auto& c : f.calls_to(at::TUL_JObjSetFlagsAll)) hidden.push_back(c.arg(3));
  for (const auto& c : f.calls_to(at::TUL_JObjClearFlagsAll)) shown.push_back(c.arg(3));
  for (const u32 flags_call : {at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlagsAll})
    for (const auto& c : f.calls_to(flags_call)) EXPECT_EQ(c.arg(4), 16u) << "the hidden flag";
  EXPECT_EQ(hidden, (std::vector<u32>{kPartA, kPartB, kStick, kPartC}));
  EXPECT_EQ(shown, (std::vector<u32>{kRoot, kStick, kPartC}));
}

TEST_F(PauseDisplay, TheStickTiltsTheJoint) {
  plant_calls(f, at::fn_801A0E34, {at::__assert, at::TUL_JObjSetMtxDirtySub});
  // Taking the whole word as the port would read the pad 257 entries on instead of the one filled
  // below, 68 bytes from the base.
  f.set_u32(kDisplay + 0x14, 0x101);  // port 1 by its low byte
  f.set_f32(0x804C1FAC + 68 + 0x20, 1.0f);
  f.set_f32(0x804C1FAC + 68 + 0x24, 0.0f);
  f.set_u32(kStick + 0x14, 0x40);  // dirty already: no marking
  f.call(at::fn_801A0E34);
  // Full deflection of 1.0 gives 10 degrees in radians, about 0.1745. These are compared as raw
  // bits because a float comparison would treat the -0.0 below as equal to 0.0.
  EXPECT_EQ(rt::read32(f.cpu(), kStick + 0x20), 0x3E32B8C2u);  // single(0.017453292 * 10)
  EXPECT_EQ(rt::read32(f.cpu(), kStick + 0x1C), 0x80000000u);  // -0.0
  EXPECT_TRUE(f.calls_to(at::__assert).empty());
  EXPECT_TRUE(f.calls_to(at::TUL_JObjSetMtxDirtySub).empty());
}

}  // namespace
}  // namespace korv::game::results_rows_pause_display_smoke
