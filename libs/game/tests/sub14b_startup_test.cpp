// The sound start-up: the audio hardware, the three bank regions sized from
// the bank tables (region 2 from the group lists), the aux effects and their
// size checks, the per-bank words, and the scene's object pool.
#include "sub14b_audio.h"

namespace korv::game::sub14b {
namespace {

using Calls = std::vector<std::vector<u32>>;

class SoundStartup : public Audio {
 protected:
  SoundStartup() {
    // The default sizes are larger than the group sizes set below, so a bank wrongly counted into
    // a region would change the sums plainly.
    for (u32 i = 0; i < 56; ++i) {
      w8(g::bank_info + 4 * i, 0);
      w32(g::bank_size + 8 * i, 0x10000 + i);
    }
    // Region 0 is bank 0 alone. Region 1 adds banks 51, 1 and 54: 0x200 + 0x30 + 0x4 = 0x234.
    w32(g::bank_size + 8 * 0, 0x1000);
    w32(g::bank_size + 8 * 51, 0x200);
    w32(g::bank_size + 8 * 1, 0x30);
    w32(g::bank_size + 8 * 54, 0x4);
    // Group 3: bank 11 largest; group 4: five banks, the four largest taken;
    // group 5: none, so its list holds 55 and region 2 takes bank 55's size.
    const std::pair<u32, u32> group3[] = {{10, 0x5000}, {11, 0x6000}};
    // The sizes are out of order, so taking the first four banks would give a wrong sum: the 0x50
    // of bank 23 has to be the one left out.
    const std::pair<u32, u32> group4[] = {{20, 0x100}, {21, 0x900}, {22, 0x800}, {23, 0x50}, {24, 0x700}};
    for (const auto& [b, size] : group3) {
      w8(g::bank_info + 4 * b, 3);
      w32(g::bank_size + 8 * b, size);
    }
    for (const auto& [b, size] : group4) {
      w8(g::bank_info + 4 * b, 4);
      w32(g::bank_size + 8 * b, size);
    }
    w32(g::bank_size + 8 * 55, 0);
    // Each answer is one below its limit, 0xD400 and 0x11C00, so an ordinary start-up raises no
    // assert.
    answers(ext::GetAuxHeapSize, {0xD3FF, 0x11BFF});
    // Values other than 0 and -1 here and in the bank words make the start-up's clearing visible.
    w32(g::language, 7);
    w32(g::resident_bytes, 7);
    w32(g::committed_bytes, 7);
    w32(g::to_load_bytes, 7);
    fill_bank_words(9, 9, 9, 9);
  }
};

TEST_F(SoundStartup, SizesRegionsSetsUpAuxAndClearsTheBankWords) {
  run(fn::startup);
  // The two aux parameter blocks are locals in the unit's 472-byte stack frame, at +16 and +112,
  // so their expected addresses follow from the stack top.
  constexpr u32 frame = testing::kStackTop - 472;
  // The sum is 0x7900, which makes the total of the three regions 0x1234 + 0x7900 = 0x8B34.
  constexpr u32 region2 = 0x6000 + 0x900 + 0x800 + 0x700 + 0x100 + 0;
  EXPECT_EQ(r32(g::region0), 0x1000u);
  EXPECT_EQ(r32(g::region1), 0x234u);
  EXPECT_EQ(r32(g::region2), region2);
  EXPECT_EQ(r32(g::bank_total), 0x1234u + region2);
  EXPECT_EQ(r32(g::total_bank), 0x1234u + region2);
  EXPECT_EQ(args_of(ext::ARInit, 2), (Calls{{0x80433C24, 16}}));
  EXPECT_EQ(args_of(ext::AIInit, 1), (Calls{{0}}));
  EXPECT_EQ(args_of(ext::InitMultiPStream, 4), (Calls{{64, 0, 64, 0x1234 + region2}}));
  EXPECT_EQ(args_of(ext::DefaultAuxParam, 2), (Calls{{2, frame + 112}, {4, frame + 16}}));
  EXPECT_EQ(args_of(ext::GetAuxHeapSize, 2), (Calls{{2, frame + 112}, {2, frame + 16}}));
  EXPECT_EQ(args_of(ext::SetupAux, 5),
            (Calls{{0, 2, frame + 112, 0x80433C64, 0xD400}, {1, 4, frame + 16, 0x80441064, 0x11C00}}));
  EXPECT_EQ(r32(frame + 440), 0x3FF0A3D7u);  // 1.88 over the default
  EXPECT_EQ(args_of(ext::AllocateBank, 1), (Calls{{0x1000}, {0x234}, {region2}}));
  EXPECT_TRUE(args_of(ext::assert_, 3).empty());
  // The targets passed in are left out of the sequence, so what remains is the order of the
  // hardware and stream set-up.
  EXPECT_EQ(targets({ext::DefaultAuxParam, ext::GetAuxHeapSize, ext::SetupAux, ext::AllocateBank}),
            (std::vector<u32>{ext::ARInit, ext::ARQInit, ext::AIInit, ext::InitMultiPStream}));
  for (u32 i = 0; i < 56; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r32(g::request + 4 * i), u32(-1));
    EXPECT_EQ(r32(g::committed + 4 * i), u32(-1));
    EXPECT_EQ(r32(g::state + 4 * i), u32(-1));
    EXPECT_EQ(r32(g::handle + 4 * i), u32(-1));
  }
  EXPECT_EQ(r32(g::language), u32(-1));
  EXPECT_EQ(r32(g::resident_bytes), 0u);
  EXPECT_EQ(r32(g::committed_bytes), 0u);
  EXPECT_EQ(r32(g::to_load_bytes), 0u);
}

TEST_F(SoundStartup, AuxSizesAtTheLimitAssert) {
  // A size equal to its limit already asserts. The stubbed assert returns, so one run reaches both
  // checks.
  answers(ext::GetAuxHeapSize, {0xD400, 0x11C00});
  run(fn::startup);
  EXPECT_EQ(args_of(ext::assert_, 3), (Calls{{0x803BCA80, 3950, 0x803BCAB4}, {0x803BCA80, 3954, 0x803BCAE4}}));
  answers(ext::GetAuxHeapSize, {0xFFFFFFFF, 0x80000000});  // negative: below the limits
  // The two asserts of the first run would otherwise still be in the log.
  clear_calls();
  run(fn::startup);
  EXPECT_TRUE(args_of(ext::assert_, 3).empty());
}

TEST_F(SoundStartup, RegionSizesWrapAround) {
  // Region 1 adds 0x80000000 + 0x80000000 + 0x10, which wraps to 0x10. The total is 0xFFFFFF00 +
  // 0x10 + 0x7905, which wraps to 0x7815.
  w32(g::bank_size + 8 * 0, 0xFFFFFF00);
  w32(g::bank_size + 8 * 51, 0x80000000);
  w32(g::bank_size + 8 * 1, 0x80000000);
  w32(g::bank_size + 8 * 54, 0x10);
  w32(g::bank_size + 8 * 55, 0x5);  // the empty place of group 5 counts
  run(fn::startup);
  EXPECT_EQ(r32(g::region1), 0x10u);
  EXPECT_EQ(r32(g::region2), 0x6000u + 0x900 + 0x800 + 0x700 + 0x100 + 5);
  EXPECT_EQ(r32(g::bank_total), u32(0xFFFFFF00u + 0x10 + r32(g::region2)));
}

TEST_F(SoundStartup, ScenePool) {
  run(fn::pool);
  EXPECT_EQ(args_of(ext::ObjAllocInit, 3), (Calls{{g::pool, 72, 4}}));
}

}  // namespace
}  // namespace korv::game::sub14b
