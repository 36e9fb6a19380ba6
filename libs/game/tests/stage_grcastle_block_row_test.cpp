// The castle's row of bouncing blocks: the per-frame bounce with its item
// release, the render callback, and the five struck and five hit callbacks.
#include <cmath>

#include "stage_grcastle_test_kit.h"

namespace korv::game::castle_test {
namespace {

// Bases of three joint groups, one joint per block at steps of 0x100. Five blocks take 0x500
// bytes, so groups 0x1000 apart do not overlap.
constexpr u32 kMoving = 0x80731000, kFirst = 0x80732000, kSecond = 0x80733000;
// Bottom of the 128-byte stack frame of kBounce. The tests find the release position at +8, the
// velocity at +20 and the copied offset table at +32.
constexpr u32 kFrame = testing::kStackTop - 128;

// A row at rest with valid joints, from which each test changes what it needs. Per block i the
// record holds the moving, first and second joint words at 0xD0, 0xE4 and 0xF8, the bounce flag
// byte at 0x134, the step byte at 0x139 and the rest height at 0x140.
struct Row {
  Castle c;
  Row() {
    c.plant(kBounce, {kAssert, kMtxDirtySub, kWorldPos, kItemDrop, kSetFlags, kClearFlags, kAssert, kMtxDirtySub});
    // Offsets from the rest height, indexed by step. -1.0 at index 4 ends the bounce; the 9.0
    // behind it would show up in a height if the end were missed.
    const f32 table[6] = {2.0f, 4.5f, 3.0f, 1.25f, -1.0f, 9.0f};
    for (u32 n = 0; n < 6; ++n) c.f.set_f32(0x803B7F50 + 4 * n, table[n]);
    c.f.set_f32(kParams + 0x50, 2.75f);
    // Answers (10, 20, 30) through the pointer in r5, three different values so that mixed-up
    // components show.
    c.f.stub(kWorldPos, [](rt::Cpu& cpu) {
      for (u32 n = 0; n < 3; ++n) rt::write32(cpu, cpu.regs.gpr[5] + 4 * n, bits(10.0f * f32(n + 1)));
    });
    for (u32 i = 0; i < 5; ++i) {
      c.f.set_u32(kR + 0xD0 + 4 * i, kMoving + 0x100 * i);
      c.f.set_u32(kMoving + 0x100 * i + 0x14, 0);
      c.f.set_u32(kR + 0xE4 + 4 * i, kFirst + 0x100 * i);
      c.f.set_u32(kR + 0xF8 + 4 * i, kSecond + 0x100 * i);
      // Rest heights differ by block, 100 to 104, and the current height of -5 equals no result of
      // a bounce, so an untouched joint can be recognized.
      c.f.set_f32(kR + 0x140 + 4 * i, 100.0f + f32(i));
      c.f.set_f32(kMoving + 0x100 * i + 0x3C, -5.0f);
      c.f.set_u8(kR + 0x134 + i, 0);
      c.f.set_u8(kR + 0x139 + i, 0);
    }
  }
};

TEST(CastleBlockRow, BounceStepsThroughTheTable) {
  struct Case {
    const char* what;
    u8 flag, step;
    u16 row_state;
    bool has_first;
    f32 height;  // of the moving joint after the frame; -5 when untouched
    u8 flag_after, step_after;
    bool releases;
  };
  // A bouncing block reads the entry at its step, then advances the step. Step 3 gives 100 + 1.25
  // = 101.25 and leaves step 4; step 4 meets -1.0, puts the block back at 100, clears the flag and
  // still advances to 5. The release needs step 3, a row state of 1 to 3 and a first joint; 0xFFFF
  // stands for -1 and fails the state test.
  const Case cases[] = {
      {"still", 0, 2, 1, true, -5.0f, 0, 2, false},
      {"flag 2 is not bouncing", 2, 2, 1, true, -5.0f, 2, 2, false},
      {"step 0", 1, 0, 0, true, 102.0f, 1, 1, false},
      {"step 3 in state 1 releases", 1, 3, 1, true, 101.25f, 1, 4, true},
      {"step 3 in state 3 releases", 1, 3, 3, true, 101.25f, 1, 4, true},
      {"step 3 in state 0", 1, 3, 0, true, 101.25f, 1, 4, false},
      {"step 3 in state 4", 1, 3, 4, true, 101.25f, 1, 4, false},
      {"step 3 in state -1", 1, 3, 0xFFFF, true, 101.25f, 1, 4, false},
      {"step 3 without first joint", 1, 3, 2, false, 101.25f, 1, 4, false},
      {"end of the table", 1, 4, 2, true, 100.0f, 0, 5, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Row r;
    Castle& c = r.c;
    constexpr u32 i = 0;
    c.f.set_u8(kR + 0x134 + i, k.flag);
    c.f.set_u8(kR + 0x139 + i, k.step);
    c.f.set_u16(kR + 0xC4, k.row_state);
    if (!k.has_first) {
      c.f.set_u32(kR + 0xE4 + 4 * i, 0);
    }
    c.run(kBounce, {kG});
    EXPECT_EQ(f32_at(c.cpu, kMoving + 0x3C), k.height);
    EXPECT_EQ(rt::read8(c.cpu, kR + 0x134), k.flag_after);
    EXPECT_EQ(rt::read8(c.cpu, kR + 0x139), k.step_after);
    // The frame that ends the bounce also goes through the setter, since it writes the rest
    // height, so it counts one dirty call like a moving frame.
    EXPECT_EQ(c.calls(kMtxDirtySub).size(), k.flag == 1 ? 1u : 0u);
    if (k.flag == 1) {
      EXPECT_EQ(c.calls(kMtxDirtySub)[0].arg(3), kMoving);
      // The table is copied for the bouncing block.
      EXPECT_EQ(f32_at(c.cpu, kFrame + 32 + 4), 4.5f);
    }
    if (!k.releases) {
      EXPECT_TRUE(c.calls(kItemDrop).empty());
      EXPECT_TRUE(c.calls(kSetFlags).empty());
      continue;
    }
    const auto pos = c.calls(kWorldPos);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0].arg(3), kFirst);
    EXPECT_EQ(pos[0].arg(4), 0u);
    EXPECT_EQ(pos[0].arg(5), kFrame + 8);
    const auto drop = c.calls(kItemDrop);
    ASSERT_EQ(drop.size(), 1u);
    // Position and velocity are handed over by address, so the values are read back from the frame
    // below.
    EXPECT_EQ(drop[0].arg(3), kFrame + 8);
    EXPECT_EQ(drop[0].arg(4), kFrame + 20);
    EXPECT_EQ(drop[0].arg(5), 1u);
    EXPECT_EQ(f32_at(c.cpu, kFrame + 8), 10.0f);
    // The release point lies 5.0 above the first joint: 20 + 5 = 25, with x and z unchanged.
    EXPECT_EQ(f32_at(c.cpu, kFrame + 12), 25.0f);
    EXPECT_EQ(f32_at(c.cpu, kFrame + 16), 30.0f);
    EXPECT_EQ(f32_at(c.cpu, kFrame + 20), 0.0f);
    // The upward speed is the parameter at kParams + 0x50; the two horizontal components are zero.
    EXPECT_EQ(f32_at(c.cpu, kFrame + 24), 2.75f);
    EXPECT_EQ(f32_at(c.cpu, kFrame + 28), 0.0f);
    // The same bit is set on the first joint and cleared on the second, so exchanging the two
    // joints would fail here.
    EXPECT_EQ(c.args(kSetFlags, 3), std::vector<u32>{kFirst});
    EXPECT_EQ(c.args(kSetFlags, 4), std::vector<u32>{0x10});
    EXPECT_EQ(c.args(kClearFlags, 3), std::vector<u32>{kSecond});
    EXPECT_EQ(c.args(kClearFlags, 4), std::vector<u32>{0x10});
    EXPECT_EQ(rt::read32(c.cpu, kR + 0xE4), kFirst) << "the first joint's word stays";
  }
}

TEST(CastleBlockRow, EveryBlockInOrderAndTheStepWraps) {
  Row r;
  Castle& c = r.c;
  c.f.set_u16(kR + 0xC4, 2);
  // Block 1 has the releasing step but no flag, so it must neither move nor release. Block 0
  // releases, block 2 starts, block 3 meets the end entry and block 4 is on its second step.
  const u8 flags[5] = {1, 0, 1, 1, 1};
  const u8 steps[5] = {3, 3, 0, 4, 1};
  for (u32 i = 0; i < 5; ++i) {
    c.f.set_u8(kR + 0x134 + i, flags[i]);
    c.f.set_u8(kR + 0x139 + i, steps[i]);
  }
  c.run(kBounce, {kG});
  EXPECT_EQ(c.args(kMtxDirtySub, 3), (std::vector<u32>{kMoving, kMoving + 0x200, kMoving + 0x300, kMoving + 0x400}));
  EXPECT_EQ(c.args(kWorldPos, 3), std::vector<u32>{kFirst});
  // Block 2: 102 + 2.0 = 104. Block 3 is back at its rest height of 103. Block 4: 104 + 4.5 =
  // 108.5.
  EXPECT_EQ(f32_at(c.cpu, kMoving + 0x200 + 0x3C), 104.0f);
  EXPECT_EQ(f32_at(c.cpu, kMoving + 0x300 + 0x3C), 103.0f);
  EXPECT_EQ(f32_at(c.cpu, kMoving + 0x400 + 0x3C), 108.5f);
  EXPECT_EQ(rt::read8(c.cpu, kR + 0x134 + 3), 0u);
  EXPECT_EQ(rt::read8(c.cpu, kR + 0x139 + 1), 3u);
  EXPECT_EQ(rt::read8(c.cpu, kR + 0x139 + 4), 2u);

  // A first table entry of -1.0 ends the bounce at once.
  c.f.clear_calls();
  // The step advances to 1 even though the bounce ends on its first entry, and the height written
  // is the plain rest height of 102.
  c.f.set_f32(0x803B7F50, -1.0f);
  for (u32 i = 0; i < 5; ++i) c.f.set_u8(kR + 0x134 + i, i == 2 ? 1 : 0);
  c.f.set_u8(kR + 0x139 + 2, 0);
  c.run(kBounce, {kG});
  EXPECT_EQ(f32_at(c.cpu, kMoving + 0x200 + 0x3C), 102.0f);
  EXPECT_EQ(rt::read8(c.cpu, kR + 0x134 + 2), 0u);
  EXPECT_EQ(rt::read8(c.cpu, kR + 0x139 + 2), 1u);

  // A NaN entry is not -1.0: the block moves by it.
  c.f.clear_calls();
  // A comparison of NaN with -1.0 is false, so the flag stays set and the sum of rest height and
  // NaN is NaN.
  c.f.set_u32(0x803B7F50, 0x7FC00000);
  c.f.set_u8(kR + 0x134 + 2, 1);
  c.f.set_u8(kR + 0x139 + 2, 0);
  c.run(kBounce, {kG});
  EXPECT_EQ(rt::read8(c.cpu, kR + 0x134 + 2), 1u);
  EXPECT_TRUE(std::isnan(f32_at(c.cpu, kMoving + 0x200 + 0x3C)));
}

// The halfword at 0xC8 hides the row when it is nonzero; 0x8000 shows that the high byte counts
// too. While shown, both arguments go on to kDisplay unchanged.
TEST(CastleBlockRow, RenderOnlyWhileShown) {
  for (const u16 hidden : {u16(0), u16(1), u16(0x8000)}) {
    Castle c;
    c.plant(kRowDraw, {kDisplay});
    c.f.set_u16(kR + 0xC8, hidden);
    c.run(kRowDraw, {kG, 0x80000003});
    ASSERT_EQ(c.calls(kDisplay).size(), hidden ? 0u : 1u) << hidden;
    if (!hidden) {
      EXPECT_EQ(c.calls(kDisplay)[0].arg(3), kG);
      EXPECT_EQ(c.calls(kDisplay)[0].arg(4), 0x80000003u);
    }
  }
}

// One callback address per block, with the array index as the block number.
constexpr u32 kStruck[5] = {0x801D0550, 0x801D059C, 0x801D05E8, 0x801D0634, 0x801D0680};
constexpr u32 kHit[5] = {0x801D06CC, 0x801D0744, 0x801D07BC, 0x801D0834, 0x801D08AC};

// Expects block k to be started: flag 1, its detector word cleared and the old word passed to
// kItemFree, then one sound. Blocks that are not started must keep the fill from row_detectors,
// which therefore has to run first.
void expect_started(Castle& c, u32 k, bool started) {
  for (u32 i = 0; i < 5; ++i) {
    const bool me = started && i == k;
    EXPECT_EQ(rt::read8(c.cpu, kR + 0x134 + i), me ? 1u : 0x22u) << i;
    EXPECT_EQ(rt::read32(c.cpu, kR + 0x10C + 4 * i), me ? 0u : 0x807F0000u + i) << i;
  }
  EXPECT_EQ(c.args(kItemFree, 3), started ? std::vector<u32>{0x807F0000u + k} : std::vector<u32>{});
  EXPECT_EQ(c.args(kSound, 3), started ? std::vector<u32>{340000} : std::vector<u32>{});
}

// 0x22 is neither 0 nor 1, so a wrong set and a wrong clear both show. The detector words differ
// by block, which tells whose detector was released.
void row_detectors(Castle& c) {
  for (u32 i = 0; i < 5; ++i) {
    c.f.set_u8(kR + 0x134 + i, 0x22);
    c.f.set_u32(kR + 0x10C + 4 * i, 0x807F0000 + i);
  }
}

TEST(CastleBlockRow, StruckCallbacks) {
  for (u32 k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    Castle c;
    c.plant(kStruck[k], {kItemFree, kSound});
    row_detectors(c);
    // The row's record comes in r4; r3 and r5 hold junk that the callback must not depend on.
    c.run(kStruck[k], {0x11, kR, 0x22});
    expect_started(c, k, true);
    EXPECT_EQ(c.targets(), (std::vector<u32>{kItemFree, kSound}));
  }
}

TEST(CastleBlockRow, HitCallbacks) {
  struct Case {
    const char* what;
    u32 fighter, kind;
    bool started, asks_kind;
  };
  // A fighter starts the block without the item kind being asked for. Of the items, kind 160 is
  // refused; 0x100A0 has 160 in its low halfword yet starts the block, so the kind is compared as
  // a whole word.
  const Case cases[] = {{"fighter", 1, 160, true, false},
                        {"item of kind 160", 0, 160, false, true},
                        {"item of kind 161", 0, 161, true, true},
                        {"item of kind 0x100A0", 0, 0x100A0, true, true}};
  for (const Case& k : cases) {
    for (u32 b = 0; b < 5; ++b) {
      SCOPED_TRACE(k.what);
      SCOPED_TRACE(b);
      Castle c;
      c.plant(kHit[b], {kIsFighter, kItemKind, kItemFree, kSound});
      row_detectors(c);
      c.answer(kIsFighter, k.fighter);
      c.answer(kItemKind, k.kind);
      constexpr u32 kH = 0x807C0000;
      // Unlike in the struck callbacks r5 matters here: it is the object that both questions are
      // asked about.
      c.run(kHit[b], {0x11, kR, kH});
      EXPECT_EQ(c.args(kIsFighter, 3), std::vector<u32>{kH});
      EXPECT_EQ(c.args(kItemKind, 3), k.asks_kind ? std::vector<u32>{kH} : std::vector<u32>{});
      expect_started(c, b, k.started);
    }
  }
}

}  // namespace
}  // namespace korv::game::castle_test
