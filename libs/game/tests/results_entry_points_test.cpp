// The results screen's short entry points on the port fixture: the shown
// result record, the three interface sounds, the cancellation test on the
// low byte, the page list search (the bonus key without reading the table,
// the first matching entry otherwise), and the scene's exit.
#include <gtest/gtest.h>

#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::results_entry_points_test {
namespace {

constexpr u32 fn_80174274 = 0x80174274, fn_80174338 = 0x80174338, fn_8017435C = 0x8017435C,
              fn_80174380 = 0x80174380, gm_WasMatchCanceled = 0x801743A4, fn_801748EC = 0x801748EC,
              OnExit = 0x80177704;
constexpr u32 lbAudioAx_80024030 = 0x80024030, fn_801701AC = 0x801701AC;

class ResultsEntryPoints : public ::testing::Test {
 protected:
  ResultsEntryPoints() {
    f.register_unit("vantor/gm/gmresult");
    f.stub(lbAudioAx_80024030);
    f.stub(fn_801701AC);
  }
  u32 call(u32 fn, u32 r3 = 0, u32 r4 = 0, u32 r5 = 0) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = r3;
    f.cpu().regs.gpr[4] = r4;
    f.cpu().regs.gpr[5] = r5;
    f.call(fn);
    return f.cpu().regs.gpr[3];
  }
  testing::PortFixture f;
};

TEST_F(ResultsEntryPoints, ResultRecordAndSounds) {
  f.set_u32(0x8046DC7C, 0x8123ABCD);
  EXPECT_EQ(call(fn_80174274), 0x8123ABCDu);
  EXPECT_TRUE(f.calls().empty());
  const std::pair<u32, u32> sounds[] = {{fn_80174338, 1}, {fn_8017435C, 0}, {fn_80174380, 2}};
  for (const auto& [fn, sound] : sounds) {
    call(fn, 0x55);
    const auto played = f.calls_to(lbAudioAx_80024030);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].arg(3), sound);
    EXPECT_EQ(played[0].sp, testing::kStackTop - 8);
  }
  call(OnExit);
  ASSERT_EQ(f.calls_to(fn_801701AC).size(), 1u);
  EXPECT_EQ(f.calls_to(fn_801701AC)[0].sp, testing::kStackTop - 8);
}

TEST_F(ResultsEntryPoints, Cancellation) {
  const std::pair<u32, u32> cases[] = {{7, 1}, {8, 1}, {0x107, 1}, {0xFFFFFF08, 1}, {6, 0}, {9, 0}, {0, 0}, {0x87, 0}};
  for (const auto& [reason, canceled] : cases) EXPECT_EQ(call(gm_WasMatchCanceled, reason), canceled) << reason;
}

TEST_F(ResultsEntryPoints, PageListSearch) {
  constexpr u32 kTable = 0x80A00000;
  const u8 keys[] = {5, 0, 3, 5, 1};
  for (u32 n = 0; n < 5; ++n) f.set_u8(kTable + 8 * n, keys[n]);
  // The bonus key reads no table (an unmapped address would stop the call).
  EXPECT_EQ(call(fn_801748EC, 0x00000010, 2, 3), 0x8046E190u + 24);
  EXPECT_EQ(call(fn_801748EC, kTable, 2, 0), 0x8046E190u);
  EXPECT_EQ(call(fn_801748EC, kTable, 5, 1), kTable);
  EXPECT_EQ(call(fn_801748EC, kTable, 0, 1), kTable + 8);
  EXPECT_EQ(call(fn_801748EC, kTable, 1, 1), kTable + 32);
  // The whole key word is compared with the zero-extended byte.
  EXPECT_EQ(call(fn_801748EC, kTable, 3, 1), kTable + 16);
  f.set_u8(kTable + 40, 0xFF);
  EXPECT_EQ(call(fn_801748EC, kTable, 0xFF, 1), kTable + 40);
}

}  // namespace
}  // namespace korv::game::results_entry_points_test
