// The castle's trigger blocks: on-init, the per-frame flicker, target,
// struck and animation states with their anchor-following tail, and the
// controller's set-up and weighted per-frame selection of the next block.
#include "stage_grcastle_test_kit.h"

namespace korv::game::castle_test {
namespace {

// Turns the index of a planted call into the offset it returns to, one word past the call itself.
// Index 0 gives 4 and index 18 gives 76, so indices used with it must follow the order of the
// plant list.
u32 at(u32 word) { return 4 * (word + 1); }

constexpr u32 kAnchor = 0x80730900;  // the anchor joint the block follows
// The group is a second map object that the block sets going when struck. The block reads the
// group's state halfword back to learn when it is idle again.
constexpr u32 kGroup = 0x80790000, kGroupRec = 0x807A0000;

// Map ids 18, 19 and 20 create objects 5, 7 and 17; other ids create nothing. 0x80000012 is 18
// with the top bit set, so it shows that the whole word is compared and not just its low part.
TEST(CastleTriggerBlock, OnInitScalesHidesAndCreatesItsGroup) {
  struct Case {
    u32 map_id;
    u32 group;  // 0: none created
  };
  const Case cases[] = {{18, 5}, {19, 7}, {20, 17}, {21, 0}, {0x80000012, 0}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.map_id);
    Castle c;
    c.plant(kBlockInit, {kInitColl, kSetFlagsAll, kScale, kAssert, kMtxDirtySub, kAssert, kMtxDirtySub, kAssert,
                         kMtxDirtySub, kCreate});
    c.f.stub(kCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80795000 + cpu.regs.gpr[3]; });
    c.answer_float(kScale, 3.0);
    c.f.set_u32(kR + 0x14, k.map_id);
    // These non-zero values make the clearing of the state and of the item word visible. The
    // 0x5678 in the group word has the opposite purpose: it must survive when no group is created.
    c.f.set_u16(kR + 0xC4, 5);
    c.f.set_u32(kR + 0xD8, 0x1234);
    c.f.set_u32(kR + 0xD0, 0x5678);
    // With no joint flags set, the port marks the matrix dirty three times, from planted words 4,
    // 6 and 8. The flag word is written here so that the result does not depend on what memory
    // held.
    c.f.set_u32(kJ + 0x14, 0);
    c.run(kBlockInit, {kG});
    EXPECT_EQ(c.calls(kInitColl)[0].arg(3), kJ);
    EXPECT_EQ(c.calls(kInitColl)[0].arg(4), k.map_id);
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xC4), 0u);
    EXPECT_EQ(rt::read32(c.cpu, kR + 0xD8), 0u);
    EXPECT_EQ(c.calls(kSetFlagsAll)[0].arg(3), kJ);
    EXPECT_EQ(c.calls(kSetFlagsAll)[0].arg(4), 0x10u);
    for (const u32 o : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(f32_at(c.cpu, kJ + o), 4.5f) << o;
    EXPECT_EQ(c.sites(kBlockInit, kMtxDirtySub), (std::vector<u32>{at(4), at(6), at(8)}));
    EXPECT_TRUE(c.calls(kAssert).empty());
    if (k.group) {
      EXPECT_EQ(c.args(kCreate, 3), std::vector<u32>{k.group});
      EXPECT_EQ(rt::read32(c.cpu, kR + 0xD0), 0x80795000u + k.group);
    } else {
      EXPECT_TRUE(c.calls(kCreate).empty());
      EXPECT_EQ(rt::read32(c.cpu, kR + 0xD0), 0x5678u);
    }
  }
}

// Prepares a block whose joint flags really change when the port sets or clears them, together
// with its group, its anchor and a short flicker table. A test only picks the state and the
// counters before it runs kBlockProc.
struct BlockFixture {
  Castle c;
  // The port's frame is 152 bytes. Tests read its locals after the return: the copied rotation at
  // +0x2C, the anchor position at +0x3C and the copy of the flicker table at +0x50.
  static constexpr u32 kFrame = testing::kStackTop - 152;
  BlockFixture() {
    // Several targets occur more than once, and the index tells which branch called them. Word 0
    // shows the block at the start, words 3 and 4 show and hide it while flickering, word 13 hides
    // it when the count runs out and word 14 when the group is idle. Inserting a call shifts all
    // the later indices.
    c.plant(kBlockProc, {kClearFlagsAll, kAnimeReq,    kGetFlags,    kClearFlagsAll, kSetFlagsAll, kItemNew,
                         kItemBox,       kItemOn,      kItemFree,    kAnime,         kSlotSound,   kQuake,
                         kAnimeEnded,    kSetFlagsAll, kSetFlagsAll, kWorldPos,      kAssert,      kAssert,
                         kMtxDirtySub,   kAssert,      kAssert,      kAssert,        kAssert,      kMtxDirtySub});
    c.f.stub(kGetFlags, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, cpu.regs.gpr[3] + 0x14); });
    c.f.stub(kSetFlagsAll, [](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[3] + 0x14, rt::read32(cpu, cpu.regs.gpr[3] + 0x14) | cpu.regs.gpr[4]);
    });
    c.f.stub(kClearFlagsAll, [](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[3] + 0x14, rt::read32(cpu, cpu.regs.gpr[3] + 0x14) & ~cpu.regs.gpr[4]);
    });
    // Three different coordinates, 6, 7 and 8, expose any component that ends up in the wrong
    // place.
    c.f.stub(kWorldPos, [](rt::Cpu& cpu) {
      for (u32 n = 0; n < 3; ++n) rt::write32(cpu, cpu.regs.gpr[5] + 4 * n, bits(6.0f + f32(n)));
    });
    c.answer(kItemNew, 0x807F0000);
    c.object(kGroup, kGroupRec, 0);
    c.f.set_u32(kR + 0xD0, kGroup);
    c.f.set_u32(kR + 0xD4, kAnchor);
    c.f.set_u32(kR + 0x14, 19);
    // The sixteen bytes are the floats 1, 2, 3 and 4, distinct so that a swapped or skipped word
    // is noticed.
    c.f.set_bytes(kAnchor + 0x1C, {0x3F, 0x80, 0, 0, 0x40, 0, 0, 0, 0x40, 0x40, 0, 0, 0x40, 0x80, 0, 0});
    c.f.set_u32(kJ + 0x14, 0);
    // The first bytes are read as signed counts and doubled: 3 gives 6, 0x85 is -123 and gives
    // -246, and 0x7F gives 254. 0xFF ends the sequence. The rest is filler that lets a test
    // recognise the last of the 38 copied bytes.
    std::vector<u8> table(38, 0xEE);
    table[0] = 3;
    table[1] = 0x85;
    table[2] = 0x7F;
    table[3] = 0xFF;
    c.f.set_bytes(0x803B7EC8, table);
    // This becomes the count at +0xCC when the target is made. The set top bit shows that the
    // halfword is copied unchanged.
    c.f.set_u16(kParams + 0x54, 0x8009);
  }
  // Checks the part that follows states 1 to 5: the block's joint takes the anchor's world
  // position at +0x38 and its rotation at +0x1C, and each of the two updates marks the matrix
  // dirty. A failed ASSERT here leaves just this helper, so the calling test carries on.
  void expect_tail() {
    const auto pos = c.calls(kWorldPos);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0].arg(3), kAnchor);
    EXPECT_EQ(pos[0].arg(4), 0u);
    EXPECT_EQ(pos[0].arg(5), kFrame + 0x3C);
    for (u32 n = 0; n < 3; ++n) EXPECT_EQ(f32_at(c.cpu, kJ + 0x38 + 4 * n), 6.0f + f32(n));
    for (u32 n = 0; n < 16; ++n) EXPECT_EQ(rt::read8(c.cpu, kJ + 0x1C + n), rt::read8(c.cpu, kAnchor + 0x1C + n));
    for (u32 n = 0; n < 16; ++n) EXPECT_EQ(rt::read8(c.cpu, kFrame + 0x2C + n), rt::read8(c.cpu, kAnchor + 0x1C + n));
    EXPECT_EQ(c.sites(kBlockProc, kMtxDirtySub), (std::vector<u32>{at(18), at(23)}));
    EXPECT_TRUE(c.calls(kAssert).empty());
  }
};

// States outside 1 to 5 do nothing to the block, and the anchor is not followed either, so no
// callee is reached. The table copy still happens because it precedes the choice of state. 0x8000
// stands for a negative state.
TEST(CastleTriggerBlock, IdleStatesCopyTheTableOnly) {
  for (const u16 state : {u16(0), u16(6), u16(0x8000)}) {
    SCOPED_TRACE(state);
    BlockFixture b;
    b.c.f.set_u16(kR + 0xC4, state);
    b.c.run(kBlockProc, {kG});
    EXPECT_TRUE(b.c.f.calls().empty());
    EXPECT_EQ(rt::read8(b.c.cpu, BlockFixture::kFrame + 0x50), 3u);
    EXPECT_EQ(rt::read8(b.c.cpu, BlockFixture::kFrame + 0x50 + 37), 0xEEu);
  }
}

TEST(CastleTriggerBlock, StartShowsThenFlickersInTheSameFrame) {
  BlockFixture b;
  Castle& c = b.c;
  c.f.set_u16(kR + 0xC4, 1);
  // The position and count are leftovers that the start has to discard; the run must end at
  // position 0 with a fresh count of 2 * 3 = 6.
  c.f.set_u16(kR + 0xC8, 7);
  c.f.set_u16(kR + 0xCA, 9);
  c.f.set_u32(kJ + 0x14, 0x10);
  c.run(kBlockProc, {kG});
  const auto req = c.calls(kAnimeReq);
  ASSERT_EQ(req.size(), 1u);
  EXPECT_EQ(req[0].arg(3), 19u);
  EXPECT_EQ(req[0].arg(4), kG);
  EXPECT_EQ(req[0].arg(5), 0u);
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xC4), 2u);
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xC8), 0u);
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xCA), 6u) << "twice the first byte";
  EXPECT_EQ(rt::read32(c.cpu, kJ + 0x14), 0x10u) << "shown by the start, hidden by the first step";
  EXPECT_EQ(c.sites(kBlockProc, kClearFlagsAll), std::vector<u32>{at(0)});
  EXPECT_EQ(c.sites(kBlockProc, kSetFlagsAll), std::vector<u32>{at(4)});
  b.expect_tail();
}

TEST(CastleTriggerBlock, FirstByteEndingTheTableMakesATargetAtOnce) {
  BlockFixture b;
  Castle& c = b.c;
  // Just the first byte is replaced, after the fixture has written its table. The start, the
  // single flicker step and the making of the target then all fall into one frame, taking the
  // state from 1 to 3.
  c.f.set_bytes(0x803B7EC8, {0xFF});
  c.f.set_u16(kR + 0xC4, 1);
  c.f.set_u32(kJ + 0x14, 0x10);
  c.run(kBlockProc, {kG});
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xC4), 3u);
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xC8), 0u);
  EXPECT_EQ(rt::read32(c.cpu, kJ + 0x14), 0x10u) << "its only toggle hides it";
  EXPECT_EQ(c.calls(kItemNew).size(), 1u);
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xCC), 0x8009u);
  b.expect_tail();
}

// A positive count is lowered and nothing else happens. At 0 or below, the position advances,
// visibility toggles and the next byte is loaded doubled: from position 0 that is byte 1, -246,
// stored as 0xFF0A. The toggle also happens on the step that meets the end byte, where the state
// becomes 3 instead of a new count being loaded.
TEST(CastleTriggerBlock, FlickerSteps) {
  struct Case {
    const char* what;
    u16 pos, left;
    u32 flags;
    u16 pos_after, left_after;
    u32 flags_after;
    bool target;
  };
  const Case cases[] = {
      {"counting", 0, 3, 0x10, 0, 2, 0x10, false},
      {"negative count steps", 0, 0x8000, 0x10, 1, 0xFF0A, 0, false},
      {"byte 0x85 is -123", 0, 0, 0, 1, 0xFF0A, 0x10, false},
      {"byte 0x7F", 1, 0, 0x10, 2, 254, 0, false},
      {"end of the table", 2, 0, 0x10, 3, 0, 0, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    BlockFixture b;
    Castle& c = b.c;
    c.f.set_u16(kR + 0xC4, 2);
    c.f.set_u16(kR + 0xC8, k.pos);
    c.f.set_u16(kR + 0xCA, k.left);
    c.f.set_u32(kJ + 0x14, k.flags);
    c.f.set_u32(kR + 0xD8, 0);
    c.run(kBlockProc, {kG});
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xC8), k.pos_after);
    if (!k.target) {
      EXPECT_EQ(rt::read16(c.cpu, kR + 0xCA), k.left_after);
    }
    EXPECT_EQ(rt::read32(c.cpu, kJ + 0x14), k.flags_after);
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xC4), k.target ? 3u : 2u);
    if (k.target) {
      const auto item = c.calls(kItemNew);
      ASSERT_EQ(item.size(), 1u);
      EXPECT_EQ(item[0].arg(3), 0u);
      EXPECT_EQ(item[0].arg(4), 1u);
      EXPECT_EQ(item[0].arg(5), kR);
      EXPECT_EQ(item[0].arg(6), kJ);
      EXPECT_EQ(item[0].arg(7), 0u);
      // The item is given both struck callbacks. Either one sets the state at +0xC4 to 4, which is
      // how a hit leads from the target state to the struck state.
      EXPECT_EQ(item[0].arg(8), kStruckA);
      EXPECT_EQ(item[0].arg(9), kStruckB);
      EXPECT_EQ(rt::read32(c.cpu, kR + 0xD8), 0x807F0000u);
      const auto box = c.calls(kItemBox);
      ASSERT_EQ(box.size(), 1u);
      EXPECT_EQ(box[0].arg(3), 0x807F0000u);
      const f64 want[] = {0.0, -1.0, 0.0, 0.0, 1.0, 0.0, 4.0};
      for (u32 n = 0; n < 7; ++n) EXPECT_EQ(box[0].farg(n + 1), want[n]) << n;
      EXPECT_EQ(c.args(kItemOn, 3), std::vector<u32>{0x807F0000});
      EXPECT_EQ(rt::read16(c.cpu, kR + 0xCC), 0x8009u);
    } else {
      EXPECT_TRUE(c.calls(kItemNew).empty());
    }
    b.expect_tail();
  }
}

// State 4 releases the item, if there is one, then sets the group's state to 1 and goes on to
// state 5 within the same frame. The animation is answered as still running, so the count of 5
// must stay as it is.
TEST(CastleTriggerBlock, StruckStartsItsGroupAndAnimates) {
  for (const u32 item : {0x807F0000u, 0u}) {
    SCOPED_TRACE(item);
    BlockFixture b;
    Castle& c = b.c;
    c.f.set_u16(kR + 0xC4, 4);
    c.f.set_u32(kR + 0xD8, item);
    c.f.set_u16(kGroupRec + 0xC4, 0);
    c.f.set_u16(kR + 0xCC, 5);
    c.answer(kAnimeEnded, 0);
    c.run(kBlockProc, {kG});
    EXPECT_EQ(c.args(kItemFree, 3), item ? std::vector<u32>{item} : std::vector<u32>{});
    EXPECT_EQ(rt::read32(c.cpu, kR + 0xD8), 0u);
    EXPECT_EQ(rt::read16(c.cpu, kGroupRec + 0xC4), 1u);
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xC4), 5u);
    EXPECT_EQ(c.calls(kAnime)[0].arg(3), kG);
    EXPECT_EQ(c.calls(kAnime)[0].arg(4), 19u);
    EXPECT_EQ(c.calls(kAnime)[0].arg(5), 0u);
    EXPECT_EQ(c.calls(kSlotSound)[0].arg(3), kR);
    EXPECT_EQ(c.calls(kSlotSound)[0].arg(4), 0u);
    EXPECT_EQ(c.calls(kSlotSound)[0].arg(5), 0x53027u);
    EXPECT_EQ(c.calls(kQuake)[0].arg(3), 2u);
    EXPECT_EQ(c.calls(kQuake)[0].arg(4), 0u);
    // State 5 in the same frame: the animation runs, the group is growing.
    const auto ended = c.calls(kAnimeEnded);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].arg(3), kG);
    EXPECT_EQ(ended[0].arg(4), 0u);
    EXPECT_EQ(ended[0].arg(5), 7u);
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xCC), 5u);
    b.expect_tail();
  }
}

// The count moves only once the animation has ended, and its sign is tested before it is lowered:
// 0 becomes 0xFFFF without hiding, while 0xFFFF becomes 0xFFFE and hides. 0x8000 is negative, so
// it hides and wraps to 0x7FFF. An idle group returns the block to state 0 whether or not the
// animation has ended. The answer 0x100 shows that any non-zero word counts as ended, even with a
// zero low byte.
TEST(CastleTriggerBlock, AnimationHidesAndReturnsToIdle) {
  struct Case {
    const char* what;
    u32 ended;
    u16 left, group_state;
    u16 left_after, state_after;
    std::vector<u32> hide_sites;
  };
  const std::vector<Case> cases = {
      {"running, group busy", 0, 0xFFFF, 1, 0xFFFF, 5, {}},
      {"ended, counting", 1, 0, 1, 0xFFFF, 5, {}},
      {"ended, count out", 0x100, 0xFFFF, 2, 0xFFFE, 5, {at(13)}},
      {"group idle, animation running", 0, 0xFFFF, 0, 0xFFFF, 0, {at(14)}},
      {"ended, count out, group idle", 1, 0x8000, 0, 0x7FFF, 0, {at(13), at(14)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    BlockFixture b;
    Castle& c = b.c;
    c.f.set_u16(kR + 0xC4, 5);
    c.f.set_u16(kR + 0xCC, k.left);
    c.f.set_u16(kGroupRec + 0xC4, k.group_state);
    c.answer(kAnimeEnded, k.ended);
    c.run(kBlockProc, {kG});
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xCC), k.left_after);
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xC4), k.state_after);
    EXPECT_EQ(c.sites(kBlockProc, kSetFlagsAll), k.hide_sites);
    for (const auto& h : c.calls(kSetFlagsAll)) {
      EXPECT_EQ(h.arg(3), kJ);
      EXPECT_EQ(h.arg(4), 0x10u);
    }
    b.expect_tail();
  }
}

// The wait is the lower bound plus a draw over the difference, with one call site for each order
// of the bounds and no draw when they are equal. The bounds are signed: 0xFFF6 is -10, so with 5
// the range is 15, and a draw of 4 gives -6, or 0xFFFA.
TEST(CastleTriggerSelection, SetUpCreatesBlocksAndDrawsTheWait) {
  struct Case {
    const char* what;
    u16 lo, hi;
    u16 wait;
    u32 site;
  };
  const Case cases[] = {{"lo below hi", 10, 30, 10 + 4, at(3)},
                        {"hi below lo", 30, 10, 10 + 4, at(4)},
                        {"equal", 25, 25, 25, 0},
                        {"negative lo", 0xFFF6, 5, 0xFFFA, at(3)}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Castle c;
    c.plant(kSelSetup, {kCreate, kCreate, kCreate, kRandi, kRandi});
    c.f.stub(kCreate, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80790000 + cpu.regs.gpr[3]; });
    c.answer(kRandi, 4);
    c.f.set_u16(kParams + 0x00, k.lo);
    c.f.set_u16(kParams + 0x02, k.hi);
    c.run(kSelSetup, {kG});
    EXPECT_EQ(c.args(kCreate, 3), (std::vector<u32>{20, 19, 18}));
    EXPECT_EQ(c.sites(kSelSetup, kCreate), (std::vector<u32>{at(0), at(1), at(2)}));
    EXPECT_EQ(rt::read32(c.cpu, kR + 0xC4), 0x80790014u);
    EXPECT_EQ(rt::read32(c.cpu, kR + 0xC8), 0x80790013u);
    EXPECT_EQ(rt::read32(c.cpu, kR + 0xCC), 0x80790012u);
    // 0xFFFF means that no block has been chosen yet, so the first selection neither waits for a
    // previous block nor lowers a weight.
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xD0), 0xFFFFu);
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xD2), k.wait);
    if (k.site) {
      const i32 lo = i16(k.lo), hi = i16(k.hi);
      EXPECT_EQ(c.args(kRandi, 3), std::vector<u32>{u32(lo < hi ? hi - lo : lo - hi)});
      EXPECT_EQ(c.sites(kSelSetup, kRandi), std::vector<u32>{k.site});
    } else {
      EXPECT_TRUE(c.calls(kRandi).empty());
    }
  }
}

// The controller with three blocks; each block's record idle.
struct Selection {
  Castle c;
  static constexpr u32 kFrame = testing::kStackTop - 144;
  static constexpr u32 kBlock[3] = {0x80781000, 0x80782000, 0x80783000};
  static constexpr u32 kBlockRec[3] = {0x80784000, 0x80785000, 0x80786000};
  static constexpr u32 kHeads = 0x80787000, kObj1 = 0x80788000, kObj2 = 0x80789000;
  static constexpr u32 kObjRec1 = 0x8078A000, kObjRec2 = 0x8078B000;
  Selection() {
    // Words 0 and 1 draw the wait, one for each order of the bounds, word 2 draws the block and
    // word 3 the anchor. The recorded site therefore tells which draw was made.
    c.plant(kSelect, {kRandi, kRandi, kRandi, kRandi, kJointOf});
    for (u32 i = 0; i < 3; ++i) {
      c.object(kBlock[i], kBlockRec[i], 0);
      c.f.set_u32(kR + 0xC4 + 4 * i, kBlock[i]);
      c.f.set_u16(kBlockRec[i] + 0xC4, 0);
      // This marker stands in the word where a block keeps the anchor it follows, so an anchor
      // that was not assigned can be recognised.
      c.f.set_u32(kBlockRec[i] + 0xD4, 0x1111);
    }
    // No previous block and a timer of 0 let the selection happen on the first run; the equal
    // bounds then give a wait of 10 without a draw. Tests override whichever of these they
    // examine.
    c.f.set_u16(kR + 0xD0, 0xFFFF);
    c.f.set_u16(kR + 0xD2, 0);
    c.f.set_u16(kParams + 0x00, 10);
    c.f.set_u16(kParams + 0x02, 10);
    c.f.set_u16(kParams + 0x06, 2);
    weights(5, 3, 2);
    // Anchors: (5, 1), (7, 3), (0xFFFF, 0x8001), then (9, 9) for the rest.
    std::vector<u8> anchors = {0, 5, 0, 1, 0, 7, 0, 3, 0xFF, 0xFF, 0x80, 0x01};
    // Eight more pairs bring the table to eleven, the range of the anchor draw. A pair is a map id
    // followed by a joint number.
    for (int n = 3; n < 11; ++n) anchors.insert(anchors.end(), {0, 9, 0, 9});
    c.f.set_bytes(0x803B7EFC, anchors);
    // Process list 5: an object with map id 5, then one with map id -1.
    c.f.set_u32(0x804D782C, kHeads);
    // The heads are an array of words, so list 5 starts at 5 * 4 = 0x14. Objects are chained
    // through the word at +0x08, and 0 ends the chain.
    c.f.set_u32(kHeads + 0x14, kObj1);
    c.f.set_u32(kObj1 + 0x08, kObj2);
    c.f.set_u32(kObj2 + 0x08, 0);
    c.object(kObj1, kObjRec1, 0);
    c.object(kObj2, kObjRec2, 0);
    c.f.set_u32(kObjRec1 + 0x14, 5);
    c.f.set_u32(kObjRec2 + 0x14, 0xFFFFFFFF);
    // The low half of the joint number goes into the answer, so the address stored in the block
    // shows which joint was asked for.
    c.f.stub(kJointOf, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80790000 + (cpu.regs.gpr[4] & 0xFFFF); });
  }
  void weights(u32 a, u32 b, u32 d) {
    c.f.set_u32(0x803B7EF0, a);
    c.f.set_u32(0x803B7EF4, b);
    c.f.set_u32(0x803B7EF8, d);
  }
};

// In each row the frame ends without a choice. A previous block whose state is not 0, whose word
// is 0 or whose record is absent holds everything up before the timer is reached. A non-zero timer
// is lowered without regard to sign, and reaching 0 does not yet choose: that takes a frame which
// starts with the timer at 0.
TEST(CastleTriggerSelection, WaitsForBlocksTheLastOneAndTheTimer) {
  struct Case {
    const char* what;
    bool no_blocks;
    u16 last;
    u16 last_state;
    bool last_block_missing, last_record_missing;
    u16 timer, timer_after;
  };
  const Case cases[] = {
      {"no blocks", true, 0xFFFF, 0, false, false, 0, 0},
      {"last block still in play", false, 1, 3, false, false, 0, 0},
      {"last block state most negative", false, 2, 0x8000, false, false, 0, 0},
      {"last block word 0", false, 1, 0, true, false, 0, 0},
      {"last block without record", false, 0, 0, false, true, 0, 0},
      {"timer to 0", false, 0xFFFF, 0, false, false, 1, 0},
      {"timer 0x8000 to 0x7FFF", false, 1, 0, false, false, 0x8000, 0x7FFF},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Selection s;
    Castle& c = s.c;
    if (k.no_blocks) {
      for (u32 i = 0; i < 3; ++i) c.f.set_u32(kR + 0xC4 + 4 * i, 0);
    }
    c.f.set_u16(kR + 0xD0, k.last);
    // 0xFFFF is not an index, so it must not reach the three-element arrays.
    if (k.last != 0xFFFF) {
      c.f.set_u16(Selection::kBlockRec[k.last] + 0xC4, k.last_state);
      if (k.last_block_missing) c.f.set_u32(kR + 0xC4 + 4 * k.last, 0);
      if (k.last_record_missing) c.f.set_u32(Selection::kBlock[k.last] + 0x2C, 0);
    }
    c.f.set_u16(kR + 0xD2, k.timer);
    c.run(kSelect, {kG});
    EXPECT_TRUE(c.f.calls().empty());
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xD2), k.timer_after);
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xD0), k.last);
  }
}

// With weights 5, 3 and 2, draws 0 to 4 pick block 0, draws 5 to 7 block 1 and draws 8 and 9 block
// 2. The previous block's weight is first divided: 5 / 2 = 2 makes the range 7, and a draw of 2
// falls just past block 0, on block 1. With weights -5, 1 and 1 the running sums -5, -4 and -3 all
// stay below the draw of 0, and block 0 is expected.
TEST(CastleTriggerSelection, ChoosesByWeightAndStartsAtTheAnchor) {
  struct Case {
    const char* what;
    u16 last;
    u16 lo, hi, divisor;
    std::vector<i32> weights;
    std::vector<u32> draws;  // answers of TUL_Randi in turn; the last one picks the anchor
    std::vector<u32> ranges, sites;
    u16 wait;
    // Dividing by 0 gives 0 for a positive weight and -1 for a negative one, and the most negative
    // weight over -1 also gives -1. In C++ these divisions are undefined, so the port has to
    // settle them explicitly.
    i32 divided;  // the last block's weight after the division
    u32 chosen;
  };
  // The draws follow the order in which the port asks: the wait if the bounds differ, then the
  // block, then the anchor. Weights that sum to 0 skip the block draw, leaving the anchor's range
  // of 11 alone in that row.
  const std::vector<Case> cases = {
      {"first choice, equal bounds", 0xFFFF, 10, 10, 2, {5, 3, 2}, {6, 2}, {10, 11}, {at(2), at(3)}, 10, 0, 1},
      {"lo below hi", 0xFFFF, 10, 20, 2, {5, 3, 2}, {4, 0, 0}, {10, 10, 11}, {at(0), at(2), at(3)}, 14, 0, 0},
      {"hi below lo", 0xFFFF, 20, 10, 2, {5, 3, 2}, {4, 9, 1}, {10, 10, 11}, {at(1), at(2), at(3)}, 14, 0, 2},
      {"last weight divided", 0, 10, 10, 2, {5, 3, 2}, {2, 0}, {7, 11}, {at(2), at(3)}, 10, 2, 1},
      {"divisor 0 on a positive weight", 1, 10, 10, 0, {5, 3, 2}, {5, 1}, {7, 11}, {at(2), at(3)}, 10, 0, 2},
      {"divisor 0 on a negative weight", 0, 10, 10, 0, {-5, 3, 2}, {0, 1}, {4, 11}, {at(2), at(3)}, 10, -1, 1},
      {"most negative over -1", 2, 10, 10, 0xFFFF, {3, 0, i32(0x80000000)}, {1, 2}, {2, 11}, {at(2), at(3)}, 10, -1, 0},
      {"weights sum to 0", 0xFFFF, 10, 10, 2, {0, 0, 0}, {0}, {11}, {at(3)}, 10, 0, 0},
      {"never negative", 0xFFFF, 10, 10, 2, {-5, 1, 1}, {0, 2}, {0xFFFFFFFD, 11}, {at(2), at(3)}, 10, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Selection s;
    Castle& c = s.c;
    c.f.set_u16(kR + 0xD0, k.last);
    c.f.set_u16(kParams + 0x00, k.lo);
    c.f.set_u16(kParams + 0x02, k.hi);
    c.f.set_u16(kParams + 0x06, k.divisor);
    s.weights(u32(k.weights[0]), u32(k.weights[1]), u32(k.weights[2]));
    c.answers(kRandi, k.draws);
    c.run(kSelect, {kG});
    EXPECT_EQ(c.args(kRandi, 3), k.ranges);
    EXPECT_EQ(c.sites(kSelect, kRandi), k.sites);
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xD2), k.wait);
    if (k.last != 0xFFFF) {
      // The port divides a copy of the weights in its own frame, at +0x70, and that copy is read
      // here.
      EXPECT_EQ(i32(rt::read32(c.cpu, Selection::kFrame + 0x70 + 4 * k.last)), k.divided);
    }
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xD0), k.chosen);
    const u32 rec = Selection::kBlockRec[k.chosen];
    // Anchor 0 is joint 1 of the object with map id 5, anchor 2 joint 0x8001
    // of the one with map id -1; anchor 1 names a map id no object has.
    const u32 anchor = k.draws.back();
    // Pair 1 names map id 7, which is not in the list. The choice and the new wait are recorded
    // all the same, but the block keeps its old anchor word and stays idle.
    if (anchor == 1) {
      EXPECT_TRUE(c.calls(kJointOf).empty());
      EXPECT_EQ(rt::read32(c.cpu, rec + 0xD4), 0x1111u);
      EXPECT_EQ(rt::read16(c.cpu, rec + 0xC4), 0u);
      continue;
    }
    const auto joint = c.calls(kJointOf);
    ASSERT_EQ(joint.size(), 1u);
    EXPECT_EQ(joint[0].arg(3), anchor == 0 ? Selection::kObj1 : Selection::kObj2);
    // The joint number is a signed halfword, so 0x8001 arrives sign-extended to 0xFFFF8001. The
    // map id 0xFFFF matches the word 0xFFFFFFFF for the same reason.
    EXPECT_EQ(joint[0].arg(4), anchor == 0 ? 1u : 0xFFFF8001u);
    EXPECT_EQ(rt::read32(c.cpu, rec + 0xD4), 0x80790000u + (anchor == 0 ? 1 : 0x8001));
    // State 1 is the start state of the block's per-frame function, so this store sets the chosen
    // block going. The other two must remain at 0.
    EXPECT_EQ(rt::read16(c.cpu, rec + 0xC4), 1u);
    for (u32 i = 0; i < 3; ++i) {
      if (i == k.chosen) continue;
      EXPECT_EQ(rt::read16(c.cpu, Selection::kBlockRec[i] + 0xC4), 0u);
    }
  }
}

}  // namespace
}  // namespace korv::game::castle_test
