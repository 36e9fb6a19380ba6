// The krossik course segment objects: their set-up, per-frame processes and
// block removal, the collapsing floors, the breakable blocks, the joint index
// walk, and the background layer (map object 8).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/tests/stage_krossik_reader_fixture.h"
#include "ppc/fp.h"

namespace korv::game::stage_krossik_reader::segment_objects_test {
namespace {


// Runs the code of the course segments and of the background layer on guest memory and checks its
// calls, stores and asserts. Set-up looks up a segment's joints, keeps them in its Ground record
// and has its blocks made; objects two and four also set up collapsing floors. The frame process
// steps the floors, then publishes the point joints, then updates collision. The block items start
// at +0xF8 of the record, where removal finds them again, and the floor states lie right behind
// them. Each test fills the record or the joint tree first, since the code takes its input from
// there.
struct KrossikSegmentInit : KrossikReader {
  std::vector<u8> anchors;  // the 12 bytes at the blocks' r4 when they are made
  KrossikSegmentInit() {
    // The anchor list lies in the caller's stack frame, so its bytes are copied while the call is
    // running; after the return that memory is no longer the caller's.
    f.stub(kBlocks, [this](rt::Cpu& c) {
      anchors.clear();
      for (u32 k = 0; k < 12; ++k) anchors.push_back(rt::read8(c, c.regs.gpr[4] + k));
    });
    // Joint n answers 0x00010000 + n. The set high half shows whether the index is handed on as a
    // full word or cut to a halfword on the way.
    f.stub(kJointIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 0x00010000 + (c.regs.gpr[4] - joint(0)) / 0x100; });
    f.stub(kFloorSetUp);
    // Anchor tables with bytes of their own.
    for (u32 k = 0; k < 32; ++k) f.set_u8(0x804DB588 + k, u8(0x10 + k));
    for (u32 k = 0; k < 10; ++k) f.set_u8(0x803B825C + k, u8(0x51 + k));
  }
};

// The look-ups run in a fixed order: kept joints for the floors, four point joints, then the joint
// for +0xD8 and the seven numbered just below it. Each row also gives the frame size and the
// number of anchor halfwords handed to the block code.
TEST_F(KrossikSegmentInit, EachObjectLooksUpItsJointsAndMakesItsBlocks) {
  struct Case {
    u32 fn, n, frame;
    std::vector<u32> kept, points;
    u32 j;
    std::vector<u8> anchors;  // r1+0x14 .. +0x1F; 0xEE where the frame is not written
    u32 count;
  };
  const u8 E = 0xEE;
  const std::vector<Case> cases = {
      {kOnInit1, 1, 32, {}, {3, 4, 5, 6}, 18, {0x10, 0x11, 0x12, 0x13, E, E, E, E, E, E, E, E}, 2},
      {kOnInit2, 2, 40, {4, 5}, {6, 7, 8, 9}, 21, {0x14, 0x15, 0x16, 0x17, E, E, E, E, E, E, E, E}, 2},
      {kOnInit3, 3, 40, {}, {5, 6, 7, 8}, 21, {0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, E, E, E, E}, 4},
      {kOnInit4, 4, 48, {7, 5}, {8, 9, 10, 11}, 23, {0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, E, E, E, E}, 4},
      {kOnInit5, 5, 40, {}, {6, 7, 8, 9}, 22, {0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, E, E}, 5},
      {kOnInit6, 6, 40, {}, {5, 6, 7, 8}, 21, {0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, E, E, E, E}, 4},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    const u32 gp = record(c.n);
    const u32 sp = f.cpu().regs.gpr[1];
    // The callee's frame will start at sp - frame, so this marks the anchor area before the call.
    // For object one just 4 bytes are overwritten, and the other 8 still read 0xEE.
    for (u32 k = 0; k < 12; ++k) f.set_u8(sp - c.frame + 0x14 + k, E);
    f.set_u8(gp + 0xC4, 0xFF);
    call(c.fn, {object(c.n)});
    std::vector<u32> looked_up = c.kept;
    looked_up.insert(looked_up.end(), c.points.begin(), c.points.end());
    looked_up.push_back(c.j);
    // The seven joints below j come in rising order: for object one, j is 18 and the look-ups go
    // 11, 12 and so on to 17, stored from +0xDC to +0xF4.
    for (u32 k = 7; k >= 1; --k) looked_up.push_back(c.j - k);
    EXPECT_EQ(args_of(kJointAt, 4), looked_up) << c.n;
    // Each look-up from a site of its own, the kept joints' first (object four
    // asks for the scale before them).
    std::vector<u32> lookup_sites;
    for (u32 k = 0; k < looked_up.size(); ++k) lookup_sites.push_back((c.n == 4 ? 20 : 16) + 4 * k);
    EXPECT_EQ(sites(c.fn, kJointAt), lookup_sites) << c.n;
    for (u32 k = 0; k < 4; ++k) EXPECT_EQ(word(gp + 0xC8 + 4 * k), joint(c.points[k])) << c.n;
    EXPECT_EQ(word(gp + 0xD8), joint(c.j)) << c.n;
    for (u32 k = 1; k <= 7; ++k) EXPECT_EQ(word(gp + 0xD8 + 4 * k), joint(c.j - 8 + k)) << c.n;
    EXPECT_EQ(byte(gp + 0xC4), 0x7Fu) << c.n;
    EXPECT_EQ(args_of(kInitColl, 3), std::vector<u32>{root(c.n)}) << c.n;
    EXPECT_EQ(args_of(kInitColl, 4), std::vector<u32>{c.n}) << c.n;
    ASSERT_EQ(f.calls_to(kAnim).size(), 1u);
    EXPECT_EQ(f.calls_to(kAnim)[0].arg(3), object(c.n));
    EXPECT_EQ(f.calls_to(kAnim)[0].arg(4), c.n);
    EXPECT_EQ(f.calls_to(kAnim)[0].arg(5), 0u);
    ASSERT_EQ(f.calls_to(kPause).size(), 1u);
    EXPECT_EQ(f.calls_to(kPause)[0].arg(4), 0u);
    EXPECT_EQ(f.calls_to(kPause)[0].arg(5), 7u);
    ASSERT_EQ(f.calls_to(kBlocks).size(), 1u) << c.n;
    const auto blocks = f.calls_to(kBlocks)[0];
    EXPECT_EQ(blocks.sp, sp - c.frame) << c.n;
    EXPECT_EQ(blocks.arg(3), object(c.n));
    EXPECT_EQ(blocks.arg(4), blocks.sp + 0x14) << c.n;
    EXPECT_EQ(blocks.arg(5), c.count) << c.n;
    EXPECT_EQ(blocks.arg(6), gp + 0xF8) << c.n;
    EXPECT_EQ(anchors, c.anchors) << c.n;
    const std::vector<u32> order = targets();
    const u32 first = c.n == 4 ? 1 : 0;
    if (c.n == 4) {
      EXPECT_EQ(order[0], kScale);
    }
    EXPECT_EQ(order[first], kInitColl) << c.n;
    EXPECT_EQ(order[first + 1], kAnim) << c.n;
    EXPECT_EQ(order[first + 2], kPause) << c.n;
  }
}

// Set-up stores a null joint without an assert. Joint 5 is object one's third point, at +0xD0, and
// joint 15 is the fifth of the seven, at +0xEC. The point code skips such a null later.
TEST_F(KrossikSegmentInit, AMissingJointIsStoredAsZero) {
  f.stub(kJointAt, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 5 || c.regs.gpr[4] == 15 ? 0 : joint(c.regs.gpr[4]); });
  call(kOnInit1, {object(1)});
  EXPECT_EQ(word(record(1) + 0xD0), 0u);
  EXPECT_EQ(word(record(1) + 0xEC), 0u);
  EXPECT_EQ(word(record(1) + 0xCC), joint(4));
}

TEST_F(KrossikSegmentInit, ObjectTwoSetsUpEachFloorAfterItsIndex) {
  call(kOnInit2, {object(2)});
  const std::vector<u32> all = targets();
  const std::vector<u32> tail(all.end() - 4, all.end());
  EXPECT_EQ(tail, (std::vector<u32>{kJointIndex, kFloorSetUp, kJointIndex, kFloorSetUp}));
  EXPECT_EQ(args_of(kJointIndex, 3), (std::vector<u32>{object(2), object(2)}));
  EXPECT_EQ(args_of(kJointIndex, 4), (std::vector<u32>{joint(4), joint(5)}));
  // Floor a's index and set-up from the first sites, floor b's from the second.
  EXPECT_EQ(sites(kOnInit2, kJointIndex), (std::vector<u32>{76, 84}));
  EXPECT_EQ(sites(kOnInit2, kFloorSetUp), (std::vector<u32>{80, 88}));
  const auto floors = f.calls_to(kFloorSetUp);
  ASSERT_EQ(floors.size(), 2u);
  const u32 gp = record(2);
  // Floor a starts at +0x100, behind two item words at +0xF8, and floor b 14 bytes later, the size
  // of one floor state. The word -1 stands for no second animated joint. 37 and 38 are the joint
  // ids switched off on frame 265 and on again on frame 638.
  const std::vector<std::vector<u32>> expected = {
      {object(2), gp + 0x100, 0x00010004, 0xFFFFFFFF, 37, 265, 638, kFloorA},
      {object(2), gp + 0x10E, 0x00010005, 0xFFFFFFFF, 38, 265, 638, kFloorB}};
  for (u32 i = 0; i < 2; ++i)
    EXPECT_EQ((std::vector<u32>{floors[i].arg(3), floors[i].arg(4), floors[i].arg(5), floors[i].arg(6),
                                floors[i].arg(7), floors[i].arg(8), floors[i].arg(9), floors[i].arg(10)}),
              expected[i]);
}

// One floor uses two joints here, so both indices have to be known before its set-up: joint 5's is
// fetched first but passed second. The state lies at +0x108, behind four item words.
TEST_F(KrossikSegmentInit, ObjectFourTakesBothIndicesFirst) {
  call(kOnInit4, {object(4)});
  const std::vector<u32> all = targets();
  EXPECT_EQ(std::vector<u32>(all.end() - 3, all.end()), (std::vector<u32>{kJointIndex, kJointIndex, kFloorSetUp}));
  EXPECT_EQ(args_of(kJointIndex, 4), (std::vector<u32>{joint(5), joint(7)}));
  EXPECT_EQ(sites(kOnInit4, kJointIndex), (std::vector<u32>{80, 84}));  // joint 5's from the first site
  const auto floor = f.calls_to(kFloorSetUp).at(0);
  EXPECT_EQ((std::vector<u32>{floor.arg(3), floor.arg(4), floor.arg(5), floor.arg(6), floor.arg(7), floor.arg(8),
                              floor.arg(9), floor.arg(10)}),
            (std::vector<u32>{object(4), record(4) + 0x108, 0x00010007, 0x00010005, 117, 265, 638, kFloor4}));
}

// Floors are stepped before the points are published, and the collision update comes last. Object
// two steps two floors, object four one, and the other segments none.
TEST_F(KrossikReader, SegmentProcessesStepFloorsPublishAndUpdateCollision) {
  // The callees clobber r3: the process sets it again before every call.
  for (const u32 s : {kPoints, kFloorStep, kUpdateColl}) f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = 0xDEAD; });
  struct Case {
    u32 fn, n;
    std::vector<std::pair<u32, u32>> calls;  // target, r4 (floor steps only)
  };
  const std::vector<Case> cases = {
      {kProc1, 1, {{kPoints, 0}, {kUpdateColl, 0}}},
      {kProc3, 3, {{kPoints, 0}, {kUpdateColl, 0}}},
      {kProc5, 5, {{kPoints, 0}, {kUpdateColl, 0}}},
      {kProc6, 6, {{kPoints, 0}, {kUpdateColl, 0}}},
      {kProc2, 2, {{kFloorStep, record(2) + 0x100}, {kFloorStep, record(2) + 0x10E}, {kPoints, 0}, {kUpdateColl, 0}}},
      {kProc4, 4, {{kFloorStep, record(4) + 0x108}, {kPoints, 0}, {kUpdateColl, 0}}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    call(c.fn, {object(c.n)});
    ASSERT_EQ(f.calls().size(), c.calls.size()) << c.n;
    for (size_t i = 0; i < c.calls.size(); ++i) {
      EXPECT_EQ(f.calls()[i].target, c.calls[i].first) << c.n << " " << i;
      EXPECT_EQ(f.calls()[i].arg(3), object(c.n)) << c.n << " " << i;
      if (c.calls[i].first == kFloorStep) {
        EXPECT_EQ(f.calls()[i].arg(4), c.calls[i].second) << c.n;
        // Object two's floor a from the first site, floor b from the second.
        EXPECT_EQ(f.calls()[i].lr - c.fn, 4 + 4 * i) << c.n << " " << i;
      }
    }
  }
}

// Bit 0x40 at +0xC4 requests the publishing and is cleared by it, even when the four joints are
// null, as 0xC1 to 0x81 shows. A null joint is skipped but keeps its number: joints in places 0
// and 2 are published as 0 and 2, not as 0 and 1.
TEST_F(KrossikReader, PointJointsArePublishedOnceOnRequest) {
  struct Case {
    u8 flags;
    std::vector<u32> joints;
    u8 flags_after;
    std::vector<std::pair<u32, u32>> published;
  };
  const u32 a = joint(3), b = joint(5);
  for (const Case& c : {Case{0xBF, {a, 0, b, 0}, 0xBF, {}}, Case{0x40, {a, 0, b, 0}, 0x00, {{0, a}, {2, b}}},
                        Case{0xFF, {0, a, 0, b}, 0xBF, {{1, a}, {3, b}}}, Case{0xC1, {0, 0, 0, 0}, 0x81, {}}}) {
    f.clear_calls();
    const u32 gp = record(3);
    f.set_u8(gp + 0xC4, c.flags);
    for (u32 k = 0; k < 4; ++k) f.set_u32(gp + 0xC8 + 4 * k, c.joints[k]);
    const mem::WriteLog log = call(kPoints, {object(3)});
    EXPECT_EQ(byte(gp + 0xC4), c.flags_after) << int(c.flags);
    std::vector<std::pair<u32, u32>> published;
    for (const auto& p : f.calls_to(kPoint)) published.emplace_back(p.arg(3), p.arg(4));
    EXPECT_EQ(published, c.published) << int(c.flags);
    if ((c.flags & 0x40) == 0) {
      EXPECT_TRUE(stores_in(log, gp, gp + 0x200).empty());
    }
  }
}

// A floor in a nonzero state adds 1 to its timer, compares the new value with the off frame and
// then the on frame, and last asks whether the animation has ended. Timer 264 becomes 265 and
// switches the joint off; 637 becomes 638 and switches it on.
TEST_F(KrossikReader, ACollapsingFloorSwitchesItsJointOnItsFrames) {
  struct Case {
    u16 state, timer, off, on;
    u32 ended;
    u16 timer_after, state_after;
    std::vector<u32> off_calls, on_calls;
  };
  const u32 coll = 0xFFFFFFF0;  // the joint id 0xFFF0, sign-extended
  const std::vector<Case> cases = {
      {1, 264, 265, 638, 0, 265, 1, {coll}, {}},
      {1, 637, 265, 638, 1, 638, 0, {}, {coll}},
      {1, 100, 265, 638, 0, 101, 1, {}, {}},
      {0x8000, 7, 265, 638, 1, 8, 0, {}, {}},
      {1, 0xFFFF, 0, 638, 0, 0, 1, {coll}, {}},  // 16-bit wrap onto the off frame
      {1, 264, 265, 265, 0, 265, 1, {coll}, {}},  // off and on on one frame: only off
      {1, 100, 265, 638, 2, 101, 0, {}, {}},      // any nonzero answer ends the floor
      {1, 100, 265, 638, 0x80000000, 101, 0, {}, {}},
  };
  const u32 floor = record(2) + 0x100;
  for (const Case& c : cases) {
    f.clear_calls();
    f.set_u16(floor + 0, c.state);
    f.set_u16(floor + 2, c.timer);
    f.set_u16(floor + 4, 0x8001);
    f.set_u16(floor + 8, 0xFFF0);
    f.set_u16(floor + 10, c.off);
    f.set_u16(floor + 12, c.on);
    result(kAnimEnded, c.ended);
    call(kFloorStep, {object(2), floor});
    EXPECT_EQ(half(floor + 2), c.timer_after) << c.timer;
    EXPECT_EQ(half(floor + 0), c.state_after) << c.timer;
    EXPECT_EQ(args_of(kJointOff, 3), c.off_calls) << c.timer;
    EXPECT_EQ(args_of(kJointAdd, 3), c.on_calls) << c.timer;
    ASSERT_EQ(f.calls_to(kAnimEnded).size(), 1u);
    const auto ended = f.calls_to(kAnimEnded)[0];
    EXPECT_EQ((std::vector<u32>{ended.arg(3), ended.arg(4), ended.arg(5)}),
              (std::vector<u32>{object(2), 0xFFFF8001, 7}));
    // The question comes after the switching, so a floor whose animation ends on its on frame
    // still gets its joint back before the state falls to 0, as in the case with timer 637.
    EXPECT_EQ(targets().back(), kAnimEnded);
  }
}

// Timer 264 is one short of the off frame, so a floor that counted while idle would switch its
// joint off here.
TEST_F(KrossikReader, AnIdleFloorIsOnlyRead) {
  const u32 floor = record(4) + 0x108;
  f.set_u16(floor + 0, 0);
  f.set_u16(floor + 2, 264);
  f.set_u16(floor + 10, 265);
  const mem::WriteLog log = call(kFloorStep, {object(4), floor});
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(stores_in(log, floor, floor + 14).empty());
  EXPECT_EQ(half(floor + 2), 264u);
}

// Each removal has a fixed count, equal to the number of blocks its segment's set-up asks for: 2,
// 2, 4, 4, 5 and 4 for objects one to six. A null word is a block that got no item and is skipped.
// The words themselves are not cleared afterwards.
TEST_F(KrossikReader, RemovalEndsTheBlocksThatWereMade) {
  for (const auto& [fn, n] : std::vector<std::pair<u32, u32>>{
           {kRemove1, 2}, {kRemove2, 2}, {kRemove3, 4}, {kRemove4, 4}, {kRemove6, 4}, {kRemove5, 5}}) {
    f.clear_calls();
    const u32 gp = record(3);
    for (u32 i = 0; i < 6; ++i) f.set_u32(gp + 0xF8 + 4 * i, i == 1 ? 0 : 0x80900000 + i);
    call(fn, {object(3)});
    std::vector<u32> expected;
    for (u32 i = 0; i < n; ++i)
      if (i != 1) expected.push_back(0x80900000 + i);
    EXPECT_EQ(args_of(kItemGone, 3), expected) << std::hex << fn;
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(word(gp + 0xF8 + 4 * i), i == 1 ? 0 : 0x80900000 + i);
  }
  for (u32 i = 0; i < 5; ++i) f.set_u32(record(5) + 0xF8 + 4 * i, 0);
  f.clear_calls();
  call(kRemove5, {object(5)});
  EXPECT_TRUE(f.calls().empty());
}

// The model description is reached through a chain: the archive's word at +4 gives a table, the
// table's word at +8 gives the next block, and that block's word at +0x16C gives desc.
struct KrossikBlocks : KrossikReader {
  static constexpr u32 file = 0x80690000, desc = 0x806A0000, list = 0x80680100, out = 0x80680200;
  KrossikBlocks() {
    result(kArchive, file);
    f.set_u32(file + 4, file + 0x100);
    f.set_u32(file + 0x108, file + 0x200);
    f.set_u32(file + 0x200 + 0x16C, desc);
    results(kLoadJoint, {0x806B0000, 0x806B0100});
    results(kStageItem, {0x806C0000, 0x806C0100});
  }
};

// Both anchors are looked up before the first model is loaded. Then each block in turn gets a
// model, which is hung under its anchor joint, and an item, which gets its values and is stored in
// out. The halfword 0xFFFE asks for joint -2.
TEST_F(KrossikBlocks, EachAnchorGetsItsOwnModelAndItem) {
  f.set_u16(list + 0, 0xFFFE);  // sign-extended
  f.set_u16(list + 2, 3);
  f.stub(kJointAt, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 3 ? joint(3) : joint(9); });
  // The registers start at 99, so a value the code failed to load would show among the seven
  // floats.
  for (u32 k = 0; k < 8; ++k) f.cpu().regs.fpr[1 + k] = {99.0, 99.0};
  call(kBlocks, {object(1), list, 2, out});
  EXPECT_EQ(targets(), (std::vector<u32>{kArchive, kJointAt, kJointAt, kLoadJoint, kAddChild, kStageItem, kItemValues,
                                         kItemOn, kItemWord, kLoadJoint, kAddChild, kStageItem, kItemValues, kItemOn,
                                         kItemWord}));
  EXPECT_EQ(args_of(kJointAt, 3), (std::vector<u32>{object(1), object(1)}));
  EXPECT_EQ(args_of(kJointAt, 4), (std::vector<u32>{0xFFFFFFFE, 3}));
  EXPECT_EQ(args_of(kLoadJoint, 3), (std::vector<u32>{desc, desc}));
  EXPECT_EQ(args_of(kAddChild, 3), (std::vector<u32>{joint(9), joint(3)}));
  EXPECT_EQ(args_of(kAddChild, 4), (std::vector<u32>{0x806B0000, 0x806B0100}));
  const auto items = f.calls_to(kStageItem);
  for (u32 i = 0; i < 2; ++i)
    EXPECT_EQ((std::vector<u32>{items[i].arg(3), items[i].arg(4), items[i].arg(5), items[i].arg(6), items[i].arg(7),
                                items[i].arg(8), items[i].arg(9)}),
              (std::vector<u32>{8, 0, record(1), i == 0 ? joint(9) : joint(3), 0, kBlockBroken, 0}));
  for (const auto& v : f.calls_to(kItemValues)) {
    EXPECT_EQ((std::vector<f64>{v.farg(1), v.farg(2), v.farg(3), v.farg(4), v.farg(5), v.farg(6), v.farg(7)}),
              (std::vector<f64>{0.0, -1.0, 0.0, 0.0, 1.0, 0.0, 6.0}));
  }
  EXPECT_EQ(args_of(kItemValues, 3), (std::vector<u32>{0x806C0000, 0x806C0100}));
  EXPECT_EQ(args_of(kItemOn, 3), (std::vector<u32>{0x806C0000, 0x806C0100}));
  EXPECT_EQ(args_of(kItemWord, 4), (std::vector<u32>{0, 0}));
  EXPECT_EQ(word(out), 0x806C0000u);
  EXPECT_EQ(word(out + 4), 0x806C0100u);
}

// The archive is fetched before the loop, and with a count of 0 no word of out is written.
TEST_F(KrossikBlocks, NoAnchorsStillAsksForTheArchive) {
  f.set_u32(out, 0x12345678);
  call(kBlocks, {object(1), list, 0, out});
  EXPECT_EQ(targets(), std::vector<u32>{kArchive});
  EXPECT_EQ(word(out), 0x12345678u);
}

// The three asserts guard the count, the anchor joint and the loaded model, in that order. A count
// of 21 stops before a joint is looked up. The list word 0x00030004 is two halfwords, anchors 3
// and 4, and the null joint 4 then stops the second stage.
TEST_F(KrossikBlocks, TheBlockAssertsStopTheSetUp) {
  f.set_u32(list, 0x00030004);
  expect_assert(kBlocks, {object(1), list, 21, out}, kFile, 2004, 0x803E4858);
  EXPECT_EQ(f.calls_to(kAssert).back().lr - kBlocks, 8u);
  EXPECT_TRUE(f.calls_to(kJointAt).empty());
  f.stub(kJointAt, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 4 ? 0 : joint(c.regs.gpr[4]); });
  expect_assert(kBlocks, {object(1), list, 2, out}, kFile, 2019, 0x803E4878);
  EXPECT_EQ(f.calls_to(kAssert).back().lr - kBlocks, 16u);
  f.stub(kJointAt, [](rt::Cpu& c) { c.regs.gpr[3] = joint(c.regs.gpr[4]); });
  result(kLoadJoint, 0);
  expect_assert(kBlocks, {object(1), list, 2, out}, kFile, 2022, 0x803E4884);
  EXPECT_EQ(f.calls_to(kAssert).back().lr - kBlocks, 24u);
}

// A null item is stored as 0, which is what removal skips, and the loop goes on with the next
// block. The fill of 0xFFFFFFFF shows that the 0 is really written.
TEST_F(KrossikBlocks, ABlockWithoutAnItemGetsNoParameters) {
  f.set_u32(list, 0x00030004);
  results(kStageItem, {0, 0x806C0100});
  f.set_u32(out, 0xFFFFFFFF);
  call(kBlocks, {object(1), list, 2, out});
  EXPECT_EQ(word(out), 0u);
  EXPECT_EQ(word(out + 4), 0x806C0100u);
  EXPECT_EQ(args_of(kItemValues, 3), std::vector<u32>{0x806C0100});
  EXPECT_EQ(args_of(kItemWord, 3), std::vector<u32>{0x806C0100});
}

// The position has to be fetched before the effect and the quake, since both read it from the same
// stack buffer at sp + 0x20.
TEST_F(KrossikReader, ABrokenBlockHidesItselfAndShakesTheScreen) {
  const u32 item = record(7);
  f.set_u32(item + 0xDD8, 0x80912340);
  call(kBlockBroken, {object(7)});
  EXPECT_EQ(targets(), (std::vector<u32>{kItemBroken, kHideAll, kItemPos, kEffect, kSound, kQuake}));
  const auto c = f.calls();
  const u32 sp = c[0].sp;
  EXPECT_EQ(c[0].arg(3), object(7));
  EXPECT_EQ((std::vector<u32>{c[1].arg(3), c[1].arg(4)}), (std::vector<u32>{0x80912340, 0x10}));
  EXPECT_EQ((std::vector<u32>{c[2].arg(3), c[2].arg(4)}), (std::vector<u32>{object(7), sp + 0x20}));
  EXPECT_EQ((std::vector<u32>{c[3].arg(3), c[3].arg(4), c[3].arg(5)}), (std::vector<u32>{1093, object(7), sp + 0x20}));
  EXPECT_FALSE(c[3].float_args());
  EXPECT_EQ(c[4].arg(3), 310u);
  EXPECT_EQ((std::vector<u32>{c[5].arg(3), c[5].arg(4)}), (std::vector<u32>{2, sp + 0x20}));
}

// The state keeps the low halves of the register words, while the two rate calls and the callback
// get the full words. The second joint is left out when r6 is -1 as a whole word: 0x0000FFFF is
// stored as FFFF too, yet its rate is still set to 0.
TEST_F(KrossikReader, AFloorIsSetUpIdleWithItsAnimationsStopped) {
  struct Case {
    u32 r6;
    std::vector<u32> rated;
  };
  const u32 floor = record(2) + 0x100;
  for (const Case& c : {Case{0x0000FFFF, {0x12345678, 0x0000FFFF}}, Case{0xFFFFFFFF, {0x12345678}}}) {
    f.clear_calls();
    f.cpu().regs.fpr[1] = {5.0, 5.0};
    for (u32 k = 0; k < 14; ++k) f.set_u8(floor + k, 0xAA);
    rt::Regs& r = f.cpu().regs;
    r.gpr[5] = 0x12345678;
    r.gpr[6] = c.r6;
    r.gpr[7] = 0xABCD0025;
    r.gpr[8] = 0x00010109;
    r.gpr[9] = 0x0002027E;
    r.gpr[10] = kFloorA;
    const mem::WriteLog log = call(kFloorSetUp, {object(2), floor});
    EXPECT_EQ(stores_in(log, floor, floor + 14),
              (std::vector<std::string>{store(floor, "0000"), store(floor + 2, "0000"), store(floor + 4, "5678"),
                                        store(floor + 6, "FFFF"), store(floor + 8, "0025"), store(floor + 10, "0109"),
                                        store(floor + 12, "027E")}));
    EXPECT_EQ(args_of(kRate, 4), c.rated) << c.r6;
    EXPECT_EQ(sites(kFloorSetUp, kRate), c.rated.size() == 2 ? (std::vector<u32>{4, 8}) : (std::vector<u32>{4}));
    for (const auto& rate : f.calls_to(kRate)) {
      EXPECT_EQ(rate.arg(3), object(2));
      EXPECT_EQ(rate.arg(5), 7u);
      EXPECT_EQ(rate.farg(1), 0.0);
    }
    ASSERT_EQ(f.calls_to(kSetCb1).size(), 1u);
    const auto cb = f.calls_to(kSetCb1)[0];
    EXPECT_EQ((std::vector<u32>{cb.arg(3), cb.arg(4), cb.arg(5)}), (std::vector<u32>{0xABCD0025, record(2), kFloorA}));
    EXPECT_EQ(targets().back(), kSetCb1);
  }
}

// +0x10 is the first child, +0x08 the next sibling and +0x0C the parent, which the walk needs to
// climb back from a joint without children or siblings.
struct KrossikJointIndex : KrossikReader {
  // root -> a; a -> b -> c (c without sibling, b without sibling); a's sibling d.
  static constexpr u32 top = joint(0), a = joint(1), b = joint(2), c = joint(3), d = joint(4);
  KrossikJointIndex() {
    f.set_u32(object(1) + 0x28, top);
    f.set_u32(top + 0x10, a);
    f.set_u32(a + 0x0C, top);
    f.set_u32(a + 0x10, b);
    f.set_u32(a + 0x08, d);
    f.set_u32(b + 0x0C, a);
    f.set_u32(b + 0x10, c);
    f.set_u32(c + 0x0C, b);
    f.set_u32(d + 0x0C, top);
  }
};

// Joints are counted depth first from the root's first child, which is 0; the root itself is not
// counted and answers -1, as does a joint outside the tree. After c the walk climbs past b, which
// has no sibling, to a, whose sibling d becomes 3.
TEST_F(KrossikJointIndex, ClimbsPastAncestorsWithoutSiblings) {
  for (const auto& [target, index] :
       std::vector<std::pair<u32, u32>>{{a, 0}, {b, 1}, {c, 2}, {d, 3}, {top, 0xFFFFFFFF}, {joint(9), 0xFFFFFFFF}}) {
    call(kJointIndex, {object(1), target});
    EXPECT_EQ(r3(), index) << std::hex << target;
  }
  // The skipped subtree holds just c, so d moves from 3 to 2.
  f.set_u32(b + 0x14, 0x1000);  // b's subtree is skipped, b counted
  call(kJointIndex, {object(1), d});
  EXPECT_EQ(r3(), 2u);
}

TEST_F(KrossikJointIndex, AnObjectWithoutJointsStopsInTheAsserts) {
  f.set_u32(top + 0x10, 0);
  expect_assert(kJointIndex, {object(1), a}, kFile, 2994, kNoJoint);
  EXPECT_EQ(f.calls_to(kAssert).back().lr - kJointIndex, 8u);
  f.set_u32(object(1) + 0x28, 0);
  expect_assert(kJointIndex, {object(1), a}, kFile, 2993, kNoJoint);
  EXPECT_EQ(f.calls_to(kAssert).back().lr - kJointIndex, 4u);
}

// The speed at +0xC4 starts at 0 and stays there until the publisher writes it. The joints are
// looked up from 6 down to 1 but passed in rising order. In the byte at +0x11 bits 0x80 and 0x20
// are cleared and 0x40 is set: 0xFF becomes 0x5F.
TEST_F(KrossikReader, TheBackgroundLayerStartsStillWithSixJointsPublished) {
  for (const auto& [before, after] : std::vector<std::pair<u8, u8>>{{0xFF, 0x5F}, {0x00, 0x40}, {0xBF, 0x5F}}) {
    f.clear_calls();
    const u32 gp = record(8);
    f.set_u32(gp + 0xC4, 0x12345678);
    f.set_u8(gp + 0x11, before);
    call(kOnInit8, {object(8)});
    EXPECT_EQ(targets(), (std::vector<u32>{kAnim, kPause, kJointAt, kJointAt, kJointAt, kJointAt, kJointAt, kJointAt,
                                           kSixJoints}));
    const auto anim = f.calls_to(kAnim)[0];
    EXPECT_EQ((std::vector<u32>{anim.arg(3), anim.arg(4), anim.arg(5)}), (std::vector<u32>{object(8), 8, 0}));
    const auto pause = f.calls_to(kPause)[0];
    EXPECT_EQ((std::vector<u32>{pause.arg(3), pause.arg(4), pause.arg(5)}), (std::vector<u32>{object(8), 0, 7}));
    EXPECT_EQ(args_of(kJointAt, 4), (std::vector<u32>{6, 5, 4, 3, 2, 1}));
    const auto six = f.calls_to(kSixJoints)[0];
    EXPECT_EQ((std::vector<u32>{six.arg(3), six.arg(4), six.arg(5), six.arg(6), six.arg(7), six.arg(8)}),
              (std::vector<u32>{joint(1), joint(2), joint(3), joint(4), joint(5), joint(6)}));
    EXPECT_EQ(word(gp + 0xC4), 0u);
    EXPECT_EQ(byte(gp + 0x11), after) << int(before);
  }
}

struct KrossikBackgroundFrame : KrossikReader {
  static constexpr u32 gp = record(8), j = joint(8);
  // The guest's steps for one frame: the joint's new height and the number of scale reads.
  static std::pair<u32, u32> expected(f32 speed, f32 y0, f64 k) {
    const f64 d = ppc::fmuls(ppc::single_to_double(0x3E99999A), speed);
    f64 y = ppc::fsubs(y0, d);
    const f64 band = ppc::fmuls(3500.0, k);
    // With k = 2 the band is 7000 high, from -3500 to 3500. Speed 10 takes 3600 down by 0.3 * 10
    // to 3597, above the edge, and the shift gives 3597 - 7000 = -3403. The shift is fused, so it
    // rounds once, unlike the band used for the comparison.
    if (y > ppc::fmuls(0.5, band)) return {ppc::stfs_bits(ppc::fnmsubs(3500.0, k, y)), 2};
    // Below the band the same height is added: -3600 at speed 4 goes to -3601.2 and then to
    // 3398.8. Reaching this shift costs a third scale read, after one for each comparison.
    if (y < ppc::fmuls(0.5, -band)) return {ppc::stfs_bits(ppc::fmadds(3500.0, k, y)), 3};
    return {ppc::stfs_bits(y), 2};
  }
};

TEST_F(KrossikBackgroundFrame, MovesJointEightAndWrapsItIntoTheBand) {
  struct Case {
    f32 speed, y0;
    f64 k;
    // In these rows a joint with bit 0x40 set is not marked dirty again unless 0x00800000 is set
    // as well, and 0x02000000 alone keeps it from being marked. With no flags it is marked.
    u32 flags;
    bool dirty;
    std::vector<u32> scale_sites;  // return offsets of the scale reads
  };
  const f32 nan = std::bit_cast<f32>(0x7FC00042u);
  // Both comparisons are strict, so a height exactly on an edge stays. With a scale of 0 the edges
  // are both 0, and a height on either side is still shifted, by 0.
  const std::vector<Case> cases = {
      {10.0f, 3600.0f, 2.0, 0, true, {20, 24}},          // above the band
      {0.0f, 3500.0f, 2.0, 0x40, false, {20, 28}},       // exactly on the upper edge; already dirty
      {0.0f, -3500.0f, 2.0, 0x00800040, true, {20, 28}},  // exactly on the lower edge
      {4.0f, -3600.0f, 2.0, 0, true, {20, 28, 32}},          // below the band
      {-7.5f, 100.0f, 2.0, 0x02000000, false, {20, 28}},  // a negative speed moves it up
      {1.0f, 5.0f, 0.0, 0, true, {20, 24}},              // an empty band shifts by nothing
      {-1.0f, -5.0f, 0.0, 0, true, {20, 28, 32}},
      {1.0f, nan, 2.0, 0, true, {20, 28}},               // a NaN takes neither shift
      {0.1f, 1.0f, 1.0 + std::ldexp(1.0, -35), 0, true, {20, 28}},
  };
  in_both_fp_modes([&] {
  for (const Case& c : cases) {
    f.clear_calls();
    scale(c.k);
    f.set_f32(gp + 0xC4, c.speed);
    f.set_f32(j + 0x3C, c.y0);
    f.set_u32(j + 0x14, c.flags);
    call(kProc8, {object(8)});
    const auto [y, reads] = expected(c.speed, c.y0, c.k);
    EXPECT_EQ(word(j + 0x3C), y) << c.speed << " " << c.y0 << " " << c.k;
    EXPECT_EQ(f.calls_to(kScale).size(), reads) << c.speed << " " << c.y0;
    EXPECT_EQ(sites(kProc8, kScale), c.scale_sites) << c.speed << " " << c.y0;
    EXPECT_EQ(args_of(kJointAt, 4), std::vector<u32>{8});
    EXPECT_EQ(args_of(kDirty, 3), c.dirty ? std::vector<u32>{j} : std::vector<u32>{}) << std::hex << c.flags;
  }
  });
}

// The joint is needed for its height, so a null answer has to stop here, before the read at +0x3C.
TEST_F(KrossikBackgroundFrame, AMissingJointStopsInTheStagesAssert) {
  result(kJointAt, 0);
  expect_assert(kProc8, {object(8)}, kFile, 1935, kNoJoint);
}

}  // namespace
}  // namespace korv::game::stage_krossik_reader::segment_objects_test
