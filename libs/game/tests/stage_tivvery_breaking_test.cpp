// A tivvery block's break on the port fixture: once per block, the two
// varieties' flags, effects, quake, sound and item calls in order, the
// effect position raised by one fused multiply-add, the null item joint's
// assertion, and the item callback that finds the owning block (first
// non-empty match, the not-found assertion), alone and with the ported
// break behind it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/tests/stage_tivvery_fixture.h"
#include "ppc/fp.h"

namespace korv::game::stage_tivvery_breaking_test {
namespace {

using stage_tivvery_fixture::TivveryFixture;

// Drives the break and the item callback over blocks built by hand, then checks the calls, stores
// and stack words they leave. The fixture struct gives one shared item and one shared model their
// joints, and set_block ties both to a cell. The first four tests call the break directly, the
// next two stub it to see what the callback passes on, and the last runs both together. The break
// takes column before row, the reverse of set_block.
constexpr u32 kItem = 0x80730400, kModel = 0x80780000, kBreakFrame = 0x60;

struct TivveryBreaking : TivveryFixture {
  TivveryBreaking() {
    f.set_u32(kItem + 0x28, joint(90));
    put(joint(90) + 0x38, -12.375);
    // Singles at 2^24 lie 2 apart, so the way a raise of about 1 is rounded shows in the result.
    put(joint(90) + 0x3C, 16777216.0);
    put(joint(90) + 0x40, 0.1);
    f.set_u32(kModel + 0x28, joint(91));
  }
  // The filler at +0x1C shows whether the break stored its last argument there.
  void set_block(u32 row, u32 col, u32 s, u8 byte1) {
    set_state(row, col, s);
    set_flags(row, col, byte1);
    f.set_u32(block(row, col) + 0x0C, kModel);
    f.set_u32(block(row, col) + 0x10, kItem);
    f.set_u32(block(row, col) + 0x1C, 0x5A5A5A5A);
  }
};

TEST_F(TivveryBreaking, AnOrdinaryBlockAsksForRemovalShakesTheCameraAndPlaysItsSound) {
  factor = f64(f32(0.2));  // 5 x factor rounds to 1.0 as a single
  // The fused sum keeps 1.0000000149, just past halfway, and rounds up to 16777218. With the
  // product rounded to 1.0 first, the sum is an exact tie and goes back to 16777216. The assertion
  // below makes sure the two forms differ, or the later comparison would prove nothing.
  const f64 raised = ppc::fmadds(5.0, factor, 16777216.0);
  ASSERT_NE(bits_of(raised), bits_of(ppc::fadds(ppc::fmuls(5.0, factor), 16777216.0)));
  set_block(2, 4, 3, 0x80);  // slot bit set, variety 1
  const u32 sp = r1();
  call(kBreak, {kGround, 4, 2, 0xFEDCBA98});
  // The break adds 0x10, the removal request, and 0x01, the mark that the block has broken.
  EXPECT_EQ(flags(2, 4), 0x91);
  EXPECT_EQ(state(2, 4), 3u);
  EXPECT_EQ(word(block(2, 4) + 0x1C), 0xFEDCBA98u);
  EXPECT_EQ(targets(), (std::vector<u32>{grMaterial_801C8E28, Camera_RequestQuake, Ground_801C0498, efSync_Spawn,
                                         Ground_801C5414}));
  EXPECT_EQ(args_of(grMaterial_801C8E28, 3), (std::vector<u32>{kItem}));
  EXPECT_EQ(args_of(Camera_RequestQuake, 3), (std::vector<u32>{2}));
  EXPECT_EQ(args_of(Camera_RequestQuake, 4), (std::vector<u32>{0}));
  const auto effect = f.calls_to(efSync_Spawn).at(0);
  EXPECT_EQ(effect.arg(3), 1032u);
  EXPECT_EQ(effect.arg(4), kItem);
  // Arguments 5 and 6 point into the break's own frame: the position at +0x2C, with only y raised,
  // and a zero word at +0x28.
  EXPECT_EQ(effect.arg(5), sp - kBreakFrame + 0x2C);
  EXPECT_EQ(effect.arg(6), sp - kBreakFrame + 0x28);
  EXPECT_EQ(word(sp - kBreakFrame + 0x28), 0u);
  EXPECT_EQ(single(sp - kBreakFrame + 0x2C), -12.375);
  EXPECT_EQ(word(sp - kBreakFrame + 0x30), bits_of(raised));
  EXPECT_EQ(word(sp - kBreakFrame + 0x34), bits_of(0.1));
  EXPECT_EQ(args_of(Ground_801C5414, 3), (std::vector<u32>{430007}));
  EXPECT_EQ(args_of(Ground_801C5414, 4), (std::vector<u32>{186}));
  EXPECT_EQ(sites_used(kBreak, efSync_Spawn), (std::vector<int>{1}));
  EXPECT_EQ(sites_used(kBreak, Ground_801C0498), (std::vector<int>{1}));
}

TEST_F(TivveryBreaking, ASecondVarietyBlockDetonatesAndWaitsForItsItem) {
  factor = -2.75;
  set_block(0, 1, 1, 0x40);
  const u32 sp = r1();
  call(kBreak, {kGround, 1, 0, 7});
  // Variety 2 gains 0x20 instead of 0x10 beside the broken mark, so the driver is not yet asked to
  // remove it.
  EXPECT_EQ(flags(0, 1), 0x61);
  EXPECT_EQ(state(0, 1), 1u);
  EXPECT_EQ(word(block(0, 1) + 0x1C), 7u);
  EXPECT_EQ(targets(), (std::vector<u32>{grMaterial_801C8E28, TUL_JObjSetFlagsAll, grMaterial_801C8D98, it_80275414,
                                         Ground_801C0498, efSync_Spawn}));
  EXPECT_EQ(args_of(TUL_JObjSetFlagsAll, 3), (std::vector<u32>{joint(91)}));
  EXPECT_EQ(args_of(TUL_JObjSetFlagsAll, 4), (std::vector<u32>{0x10}));
  EXPECT_EQ(args_of(grMaterial_801C8D98, 3), (std::vector<u32>{kItem}));
  EXPECT_EQ(args_of(grMaterial_801C8D98, 4), (std::vector<u32>{1}));
  EXPECT_EQ(args_of(it_80275414, 3), (std::vector<u32>{kItem}));
  const auto effect = f.calls_to(efSync_Spawn).at(0);
  EXPECT_EQ(effect.arg(3), 1039u);
  EXPECT_EQ(effect.arg(4), kItem);
  EXPECT_EQ(effect.arg(5), sp - kBreakFrame + 0x2C);
  EXPECT_EQ(word(sp - kBreakFrame + 0x30), bits_of(ppc::fmadds(5.0, -2.75, 16777216.0)));
  EXPECT_EQ(sites_used(kBreak, efSync_Spawn), (std::vector<int>{0}));
  EXPECT_EQ(sites_used(kBreak, Ground_801C0498), (std::vector<int>{0}));
}

TEST_F(TivveryBreaking, ABlockBreaksOnlyOnceAndNotWithoutAnItem) {
  struct Case {
    std::string what;
    u8 byte1;
    u32 item;
  } cases[] = {{"already broken", 0x01, kItem}, {"already broken, variety 2", 0x41, kItem}, {"no item", 0x00, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    set_block(1, 1, 3, k.byte1);
    f.set_u32(block(1, 1) + 0x10, k.item);
    const mem::WriteLog log = call(kBreak, {kGround, 1, 1, 9});
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(flags(1, 1), k.byte1);
    EXPECT_EQ(word(block(1, 1) + 0x1C), 0x5A5A5A5Au);
    for (const auto& w : log) EXPECT_GE(w.addr, 0x81000000u);
  }
}

TEST_F(TivveryBreaking, AnItemWithoutAJointStopsAtLine979) {
  for (const u8 variety : {u8(0x00), u8(0x40)}) {
    f.clear_calls();
    set_block(0, 0, 3, variety);
    f.set_u32(kItem + 0x28, 0);
    // The item is present, so the break passes its early return and stops on the null joint word,
    // at the same line for both varieties.
    EXPECT_EQ(call_stopped(kBreak, {kGround, 0, 0, 0}), 979u);
    const auto stop = f.calls_to(__assert).at(0);
    EXPECT_EQ(stop.arg(3), kJointFile);
    EXPECT_EQ(stop.arg(5), kNullJoint);
  }
}

// The search runs row by row: (1, 4) is record 10 and (2, 3) record 15, so (1, 4) wins although
// (2, 3) has the lower column and is set first.
TEST_F(TivveryBreaking, TheItemCallbackBreaksTheFirstOccupiedBlockOwningTheItem) {
  f.stub(kBreak);
  struct Case {
    std::string what;
    std::vector<std::pair<std::pair<u32, u32>, u32>> owners;  // cell, state
    u32 col, row;
  } cases[] = {
      {"one owner", {{{3, 5}, 3}}, 5, 3},
      {"an empty record is skipped", {{{0, 2}, 0}, {{4, 1}, 2}}, 1, 4},
      {"the first in grid order", {{{2, 3}, 1}, {{1, 4}, 3}}, 4, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    // 5 rows of 6 records of 32 bytes make 960. Owners left from the case before could otherwise
    // be found first.
    for (u32 i = 0; i < 960; i += 4) f.set_u32(kBlocks + i, 0);
    for (const auto& [cell, s] : k.owners) set_block(cell.first, cell.second, s, 0);
    const u32 sp = r1();
    call(kItemHitCb, {kItem, kGround, 0x13, 0xCAFE});
    const auto brk = f.calls_to(kBreak);
    ASSERT_EQ(brk.size(), 1u);
    // The callback's fourth argument becomes the break's last, while 0x13 is not passed on. The
    // cell found also stays in the callback's frame, column at +8 and row at +0xC.
    EXPECT_EQ(brk[0].arg(3), kGround);
    EXPECT_EQ(brk[0].arg(4), k.col);
    EXPECT_EQ(brk[0].arg(5), k.row);
    EXPECT_EQ(brk[0].arg(6), 0xCAFEu);
    EXPECT_EQ(word(sp - 0x38 + 8), k.col);
    EXPECT_EQ(word(sp - 0x38 + 0xC), k.row);
  }
}

TEST_F(TivveryBreaking, TheItemCallbackStopsWhenNoBlockOwnsTheItem) {
  f.stub(kBreak);
  set_block(2, 2, 0, 0);  // an empty record with the item
  set_block(3, 3, 3, 0);
  // Occupied but with another item, so each of the two records fails just one of the search's
  // conditions.
  f.set_u32(block(3, 3) + 0x10, kItem + 4);
  const u32 sp = r1();
  // The assertion leaves the call as an exception; catching it here lets the test go on to inspect
  // the recorded calls and the frame. Without an assertion the size check below fails.
  const mem::WriteLog log = [&] {
    try {
      return call(kItemHitCb, {kItem, kGround, 0, 1});
    } catch (const stage_tivvery_fixture::AssertStop& stop) {
      EXPECT_EQ(stop.line, 1465u);
      return mem::WriteLog{};
    }
  }();
  const auto stop = f.calls_to(__assert);
  ASSERT_EQ(stop.size(), 1u);
  EXPECT_EQ(stop[0].arg(3), kUnitFile);
  EXPECT_EQ(stop[0].arg(4), 1465u);
  EXPECT_EQ(stop[0].arg(5), kUnitCondition);
  EXPECT_EQ(word(sp - 0x38 + 8), 0xFFFFFFFFu);
  EXPECT_TRUE(f.calls_to(kBreak).empty());
  (void)log;
}

// The break is not stubbed here. It leaves the state at 2, so the second callback still finds the
// block; the 0x01 flag then makes the break return early, and +0x1C keeps 0x11.
TEST_F(TivveryBreaking, TwoCallbacksOfOneItemBreakItsBlockOnce) {
  set_block(1, 3, 2, 0x00);
  call(kItemHitCb, {kItem, kGround, 0, 0x11});
  call(kItemHitCb, {kItem, kGround, 0, 0x22});
  EXPECT_EQ(f.calls_to(efSync_Spawn).size(), 1u);
  EXPECT_EQ(f.calls_to(Ground_801C5414).size(), 1u);
  EXPECT_EQ(flags(1, 3), 0x11);
  EXPECT_EQ(word(block(1, 3) + 0x1C), 0x11u);
}

}  // namespace
}  // namespace korv::game::stage_tivvery_breaking_test
