// Colour modulation, set-bit counts and the position/normal matrix index.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "sub8_engine.h"

namespace korv::game::sub8 {
namespace {

// Guest addresses of the three functions under test. The tests call by address, so a wrong number
// here would run other code rather than fail to build.
constexpr u32 TUL_MulColor = 0x8037A780, TUL_GetNbBits = 0x8037A7EC, TUL_Index2PosNrmMtx = 0x8037A8AC;
constexpr u32 A = 0x806F0000, B = 0x806F0010, D = 0x806F0020;

// Each product is divided by 255 and truncated: 0xC8 x 0x64 is 200 x 100 = 20000, and 20000 / 255
// = 78.4, which gives 0x4E. The second case shows both ends: 0xFF x 0x80 keeps 0x80, while 0x01 x
// 0xFE is 254 and falls to 0.
TEST(TUL_MulColor, MultipliesEachChannelAndDividesBy255RoundingDown) {
  struct Case {
    u32 a, b, result;
  };
  for (const Case c : {Case{0xFFFFFFFF, 0x12345678, 0x12345678}, Case{0x80FF0100, 0xFF80FEFF, 0x80800000},
                       Case{0x10203040, 0x00FFFF00, 0x00203000}, Case{0xC8C8C8C8, 0x64646464, 0x4E4E4E4E}}) {
    SCOPED_TRACE(fmt::format("{:08X} x {:08X}", c.a, c.b));
    Engine e({"tulcore/baselib/util"});
    e.w32(A, c.a);
    e.w32(B, c.b);
    e.call(TUL_MulColor, {A, B, D});
    EXPECT_EQ(e.r32(D), c.result);
    e.call(TUL_MulColor, {A, B, A});
    EXPECT_EQ(e.r32(A), c.result) << "in place on a";
    // The call before wrote its result over a, so a has to be put back before b takes its turn as
    // the destination.
    e.w32(A, c.a);
    e.call(TUL_MulColor, {A, B, B});
    EXPECT_EQ(e.r32(B), c.result) << "in place on b";
  }
}

TEST(TUL_MulColor, WritesEachChannelBeforeReadingTheNext) {
  Engine e({"tulcore/baselib/util"});
  e.w32(A, 0xFFFFFFFF);
  e.w8(A + 4, 0xFF);
  e.w32(B, 0x80808080);
  // The destination is a shifted by one byte: each channel read after the
  // first sees the channel just written (0xFF, then halves).
  EXPECT_EQ(off_stack(e.stores(TUL_MulColor, {A, B, A + 1})),
            (std::vector<std::string>{"806F0001: 80", "806F0002: 40", "806F0003: 20", "806F0004: 10"}));
}

// The inputs cover no bits, all 32, both end bits, one middle bit and mixed patterns; 0x12345678,
// for example, has 13.
TEST(TUL_GetNbBits, CountsTheSetBits) {
  Engine e({"tulcore/baselib/util"});
  for (const u32 x : {0u, 0xFFFFFFFFu, 0x80000001u, 0x12345678u, 0x00010000u, 0xAAAAAAAAu})
    EXPECT_EQ(e.call(TUL_GetNbBits, {x}), u32(std::popcount(x))) << fmt::format("{:08X}", x);
}

TEST(TUL_Index2PosNrmMtx, IsThreeTimesTheSlotBelowTenAndAssertsAbove) {
  Engine e({"tulcore/baselib/util"});
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(e.call(TUL_Index2PosNrmMtx, {i}), 3 * i);
  // 10 is the first slot refused, and 0x80000000 would pass as a negative number if the bound were
  // compared as signed.
  for (const u32 i : {10u, 0x80000000u})
    EXPECT_EQ(e.stop_of(TUL_Index2PosNrmMtx, {i}), assert_text(0x804D5EA0, 132, 0x804D5EA8));
  e.stub(fn::assert_);
  e.cpu().regs.gpr[3] = 0x55;
  EXPECT_EQ(e.call(TUL_Index2PosNrmMtx, {11}), 0u) << "0 after an assertion that returns";
}

}  // namespace
}  // namespace korv::game::sub8
