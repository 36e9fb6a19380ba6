// The krossik course segments: the spacing of two stacked segments, map
// object 0's point joints, the placement of a fresh pair and the frame's
// nearest-segment and advance logic.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/tests/stage_krossik_reader_fixture.h"
#include "ppc/fp.h"

namespace korv::game::stage_krossik_reader::course_segments_test {
namespace {


// Checks how two stacked segments are spaced, placed and swapped as the course scrolls, using
// records and joints in guest memory. This helper gives the expected spacing: the lower segment's
// scaled top plus the gap, less the upper one's scaled bottom, in two fused steps that round once
// each. Placement runs the real spacing, while most advance tests replace it with a fixed distance
// to choose their thresholds. A pair holds the upper id in its first halfword and the lower id in
// its second, with 0xFFFF for none, and the advance rewrites it in place.
f64 spacing_of(f64 s, f32 top_of_lower, f32 bottom_of_upper, f32 gap) {
  return ppc::fnmsubs(s, bottom_of_upper, ppc::fmadds(s, top_of_lower, gap));
}

TEST_F(KrossikReader, SpacingFindsEachIdsFirstEntry) {
  f.set_f32(kParams + 0x40, 0.375f);
  // Entries are 12 bytes and start with the id, so this turns entry 4 into a duplicate with other
  // extents; taking the later match would change the result.
  f.set_u32(kField + 12 * 4, 2);  // a second entry for id 2: entry 1 is used
  // 1 + 2^-33 has no single-precision equal, so rounding the scale before the fused steps would
  // feed them a different number.
  scale(1.0 + std::ldexp(1.0, -33));
  struct Case {
    u32 upper, lower;
    u32 upper_entry, lower_entry;
  };
  for (const Case& c : {Case{2, 3, 1, 2}, Case{1, 6, 0, 5}, Case{3, 3, 2, 2}, Case{6, 2, 5, 1}}) {
    // Puts a wrong value in f1 beforehand, so a call that returned nothing could not pass on the
    // previous case's result.
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    call(kSpacing, {c.upper, c.lower});
    // For upper 2 and lower 3 this is about 116 + 0.375 + 13 = 129.375: entry 2's top is 100 + 8 *
    // 2 and entry 1's bottom is -10 - 3 * 1.
    const f64 expected = spacing_of(1.0 + std::ldexp(1.0, -33), 100.0f + 8 * c.lower_entry,
                                    -10.0f - 3 * c.upper_entry, 0.375f);
    EXPECT_EQ(std::bit_cast<u64>(f.cpu().regs.fpr[1].ps0), std::bit_cast<u64>(expected)) << c.upper << " " << c.lower;
  }
}

TEST_F(KrossikReader, SpacingOfAnUnknownIdFailsItsAssert) {
  expect_assert(kSpacing, {9, 2}, kFile, 2717, 0x803E4890);
  expect_assert(kSpacing, {2, 0xFFFFFFFF}, kFile, 2722, 0x803E48AC);
  // With both ids unknown the upper one's assert fires, so the upper id is looked up first.
  expect_assert(kSpacing, {0xFFFFFFFF, 0xFFFFFFFF}, kFile, 2717, 0x803E4890);
}

TEST_F(KrossikReader, ObjectZerosPointJointsGoToEntriesFourToSeven) {
  // Joint 20 comes back null. Its entry 6 is then left out while joint 21 still goes to 7, so
  // entry numbers follow the joint's position and do not close up over a gap.
  f.stub(kJointAt, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 20 ? 0 : joint(c.regs.gpr[4]); });
  call(kObject0Points);
  EXPECT_EQ(args_of(kMapGObj, 3), std::vector<u32>{0});
  EXPECT_EQ(args_of(kJointAt, 3), (std::vector<u32>{object(0), object(0), object(0), object(0)}));
  EXPECT_EQ(args_of(kJointAt, 4), (std::vector<u32>{18, 19, 20, 21}));
  EXPECT_EQ(args_of(kPoint, 3), (std::vector<u32>{4, 5, 7}));
  EXPECT_EQ(args_of(kPoint, 4), (std::vector<u32>{joint(18), joint(19), joint(21)}));
  f.clear_calls();
  // Without map object 0 the function gives up after that one look-up, with no assert and no joint
  // queries.
  result(kMapGObj, 0);
  call(kObject0Points);
  EXPECT_EQ(targets(), std::vector<u32>{kMapGObj});
}

// The spacing is not stubbed here, so kPlace works from the fixture's segment table, scaled by 2
// and with a gap of 4.
struct KrossikPlacement : KrossikReader {
  static constexpr u32 pair = record(9) + 0xC4;
  KrossikPlacement() {
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = object(c.regs.gpr[3]); });
    f.stub(kObject0Points);
    f.set_f32(kParams + 0x40, 4.0f);
    scale(2.0);
  }
};

TEST_F(KrossikPlacement, TheLowerSegmentHangsBelowTheCentreAndTheUpperRestsOnIt) {
  f.set_u16(pair, 2);
  f.set_u16(pair + 2, 5);
  f.set_u8(record(5) + 0xC4, 0x01);
  f.set_u32(record(5) + 0xC8, joint(30));
  f.set_u32(record(5) + 0xD0, joint(32));
  f.set_u32(root(5) + 0x14, 0x02000000);  // placed without dirty marking
  const mem::WriteLog log = call(kPlace, {pair});
  // The spacing port with the segment table: entry 4 (id 5) below entry 1 (id 2).
  const f64 d = spacing_of(2.0, 100.0f + 8 * 4, -10.0f - 3 * 1, 4.0f);
  EXPECT_EQ(word(root(2) + 0x3C), ppc::stfs_bits(ppc::fmadds(-20.0, 2.0, d)));
  EXPECT_EQ(single(root(5) + 0x3C), -40.0f);
  // The first scale read is the spacing's.
  const std::vector<u32> order = {kScale,  kCreate,     kScale,     kDirty, kCollOn, kUpdateColl,
                                  kCollStill, kCreate, kScale,   kCollOn,    kUpdateColl, kCollStill,
                                  kPoint,  kPoint,  kObject0Points};
  EXPECT_EQ(targets(), order);
  EXPECT_EQ(args_of(kCreate, 3), (std::vector<u32>{2, 5}));
  EXPECT_EQ(args_of(kCollOn, 3), (std::vector<u32>{2, 5}));
  EXPECT_EQ(args_of(kUpdateColl, 3), (std::vector<u32>{object(2), object(5)}));
  EXPECT_EQ(args_of(kCollStill, 3), (std::vector<u32>{2, 5}));
  EXPECT_EQ(args_of(kDirty, 3), std::vector<u32>{root(2)});
  EXPECT_EQ(args_of(kPoint, 3), (std::vector<u32>{0, 2}));
  EXPECT_EQ(args_of(kPoint, 4), (std::vector<u32>{joint(30), joint(32)}));
  // The lower segment starts out as the nearest: 0x01 gains 0x80, then 0x40 to ask for its points,
  // and 0x40 is dropped again once they are registered. The 0x01 bit is kept throughout.
  EXPECT_EQ(stores_in(log, record(5) + 0xC4, record(5) + 0xC5),
            (std::vector<std::string>{store(record(5) + 0xC4, "81"), store(record(5) + 0xC4, "C1"),
                                      store(record(5) + 0xC4, "81")}));
  EXPECT_TRUE(stores_in(log, record(2) + 0xC4, record(2) + 0xC5).empty());
  // The upper segment's calls at the first site of each callee, the lower one's at the second.
  EXPECT_EQ(sites(kPlace, kCreate), (std::vector<u32>{8, 12}));
  EXPECT_EQ(sites(kPlace, kScale), (std::vector<u32>{40, 44}));
  EXPECT_EQ(sites(kPlace, kCollOn), (std::vector<u32>{48, 52}));
  EXPECT_EQ(sites(kPlace, kUpdateColl), (std::vector<u32>{56, 60}));
  EXPECT_EQ(sites(kPlace, kCollStill), (std::vector<u32>{64, 68}));
  EXPECT_EQ(sites(kPlace, kDirty), std::vector<u32>{88});
}

// kPlace asks for the spacing first, so both slots must hold known ids on entry. 0xFFFF matches no
// table entry and trips the upper look-up's assert.
TEST_F(KrossikPlacement, APairWithANoneStopsInTheSpacingBeforeAnythingIsMade) {
  f.set_u16(pair, 0xFFFF);
  f.set_u16(pair + 2, 5);
  expect_assert(kPlace, {pair}, kFile, 2717, 0x803E4890);
  EXPECT_TRUE(f.calls_to(kCreate).empty());
}

TEST_F(KrossikPlacement, ASegmentThatCannotBeMadeFailsItsAssert) {
  struct Case {
    u32 missing_object, missing_root, line;
    u32 text, site;  // the assert's return offset: its sites in step order
  };
  // A 0 means that nothing of that sort is missing, as the ids in play are 2 and 5. The upper
  // segment is created and its joint checked before the lower one is made, which gives the sites
  // their order.
  for (const Case& c : {Case{2, 0, 2884, kNoObject, 16}, Case{0, 2, 2886, kNoJoint, 20},
                        Case{5, 0, 2896, kNoObject, 28}, Case{0, 5, 2898, kNoJoint, 32}}) {
    f.stub(kCreate, [c](rt::Cpu& cpu) {
      const u32 id = cpu.regs.gpr[3];
      cpu.regs.gpr[3] = id == c.missing_object ? 0 : object(id);
    });
    // Sets both joint pointers again, because the case before may have left one null.
    for (const u32 n : {2u, 5u}) f.set_u32(object(n) + 0x28, n == c.missing_root ? 0 : root(n));
    f.set_u16(pair, 2);
    f.set_u16(pair + 2, 5);
    f.clear_calls();
    expect_assert(kPlace, {pair}, kFile, c.line, c.text);
    ASSERT_EQ(f.calls_to(kAssert).size(), 1u);
    EXPECT_EQ(f.calls_to(kAssert)[0].lr - kPlace, c.site) << c.line;
  }
}

// The frame's logic on a pair (upper 2, lower 5) with the spacing as a stand-in.
struct KrossikAdvance : KrossikReader {
  static constexpr u32 pair = record(10) + 0xC4;
  static constexpr u32 upper = record(2) + 0xC4, lower = record(5) + 0xC4;
  KrossikAdvance() {
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = object(c.regs.gpr[3]); });
    f.stub(kObject0Points);
    // Only the low halfword, 3, reaches the pair and the create call; the upper half is there to
    // be dropped.
    f.stub(kRandomSegment, [](rt::Cpu& c) { c.regs.gpr[3] = 0x12340003; });
    f.set_u16(pair, 2);
    f.set_u16(pair + 2, 5);
  }
  // Fixes d, the height of the upper segment's origin over the lower one's. With y from frame(),
  // the upper origin is at y + d.
  void spacing(f64 d) {
    f.stub(kSpacing, [d](rt::Cpu& c) { c.regs.fpr[1] = {d, d}; });
  }
  mem::WriteLog frame(f32 y) {
    f.set_f32(root(5) + 0x3C, y);
    // The chooser's address is passed 2 too high and the call still lands on kRandomSegment, since
    // an indirect branch on PowerPC ignores the low two bits of its target.
    return call(kAdvance, {pair, kRandomSegment + 2, object(10)});
  }
};

TEST_F(KrossikAdvance, ANoneInThePairDoesNothing) {
  spacing(30.0);
  // One empty slot is enough to end the call with 0 before the spacing or a look-up is asked for.
  for (const auto& [u, l] : std::vector<std::pair<u16, u16>>{{0xFFFF, 5}, {2, 0xFFFF}, {0xFFFF, 0xFFFF}}) {
    f.clear_calls();
    f.set_u16(pair, u);
    f.set_u16(pair + 2, l);
    f.cpu().regs.gpr[3] = 7;
    const mem::WriteLog log = frame(50.0f);
    EXPECT_EQ(r3(), 0u);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_LE(log.size(), 1u);
  }
}

// In these bytes 0x80 marks the nearest segment and 0x40 asks for its points. 0x40 is set for an
// origin less than 10 from the centre, and also for a segment that has just become the nearest.
TEST_F(KrossikAdvance, MarksTheNearerSegmentAndFlagsPointsNearTheCentre) {
  struct Case {
    f32 y;
    f64 d;
    u8 upper_before, lower_before;
    u8 upper_after, lower_after;
    std::vector<std::string> lower_stores;
    std::vector<u32> map_sites;  // return offsets of the map-object look-ups
  };
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // With d at 30 the halfway mark h is -15: at y -25 the upper origin is at 5 and nearer, while at
  // -15 both are 15 away and the lower wins the tie. At -5 the lower byte is written three times:
  // 0x40 for being within 10, 0x80 for becoming the nearest, then 0x40 again because it is newly
  // the nearest.
  const std::vector<Case> cases = {
      // |y| < 10: points flagged on the lower one, which is the nearer
      {-5.0f, 30.0, 0x80, 0x00, 0x00, 0xC0, {"40", "C0", "C0"}, {16, 20, 36, 40}},
      // |y| exactly 10, upper at 20: nothing flagged
      {-10.0f, 30.0, 0x80, 0x00, 0x00, 0xC0, {"80", "C0"}, {16, 36, 40}},
      // the upper origin within 10: flagged there; below h the upper is the nearer
      {-25.0f, 30.0, 0x01, 0x81, 0xC1, 0x01, {"01"}, {16, 24, 28, 32}},
      // exactly on h: the lower is the nearer
      {-15.0f, 30.0, 0x80, 0x00, 0x00, 0xC0, {"80", "C0"}, {16, 36, 40}},
      // an already nearest lower keeps its byte unwritten
      {-12.0f, 30.0, 0x80, 0x80, 0x00, 0x80, {}, {16, 36, 40}},
      // a NaN: no flags, the lower counts as the nearer, no advance
      {nan, 30.0, 0x80, 0x00, 0x00, 0xC0, {"80", "C0"}, {16, 36, 40}},
      // y exactly 0: no advance downwards
      {0.0f, 30.0, 0x00, 0x00, 0x00, 0xC0, {"40", "C0", "C0"}, {16, 20, 36, 40}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    spacing(c.d);
    f.set_u8(upper, c.upper_before);
    f.set_u8(lower, c.lower_before);
    const mem::WriteLog log = frame(c.y);
    EXPECT_EQ(r3(), 0u) << c.y;
    EXPECT_EQ(byte(upper), c.upper_after) << c.y;
    EXPECT_EQ(byte(lower), c.lower_after) << c.y;
    std::vector<std::string> expected;
    for (const std::string& b : c.lower_stores) expected.push_back(store(lower, b.c_str()));
    EXPECT_EQ(stores_in(log, lower, lower + 1), expected) << c.y;
    EXPECT_EQ(sites(kAdvance, kMapGObj), c.map_sites) << c.y;
    EXPECT_EQ(half(pair), 2u);
    EXPECT_EQ(half(pair + 2), 5u);
    EXPECT_TRUE(f.calls_to(kRandomSegment).empty());
    EXPECT_TRUE(f.calls_to(kObject0Points).empty());
  }
}

// The pair shifts instead of being rebuilt: segment 2 is ended, 5 moves to the upper slot and 3
// takes the lower one. The new origin lies one spacing below the old lower one, 4 - 30 = -26.
TEST_F(KrossikAdvance, ALowerSegmentAboveTheCentreIsReplacedFromTheChooser) {
  spacing(30.0);
  frame(4.0f);
  EXPECT_EQ(r3(), 1u);
  EXPECT_EQ(args_of(kEnd, 3), std::vector<u32>{object(2)});
  EXPECT_EQ(half(pair), 5u);
  EXPECT_EQ(half(pair + 2), 3u);  // the chooser's low halfword
  EXPECT_EQ(args_of(kRandomSegment, 3), std::vector<u32>{object(10)});
  EXPECT_EQ(args_of(kCreate, 3), std::vector<u32>{3});
  EXPECT_EQ(single(root(3) + 0x3C), -26.0f);
  EXPECT_EQ(args_of(kCollStill, 3), std::vector<u32>{3});
  EXPECT_EQ(args_of(kCollOn, 3), std::vector<u32>{3});
  EXPECT_EQ(f.calls_to(kObject0Points).size(), 1u);
  EXPECT_EQ(targets().back(), kObject0Points);
  // The downward advance's sites: the first of each pair, after the look-ups of steps 3 to 5.
  EXPECT_EQ(sites(kAdvance, kMapGObj), (std::vector<u32>{16, 20, 36, 40, 44, 48}));
  // The distance depends on both ids, so the new pair needs a spacing of its own after the one for
  // the old pair.
  EXPECT_EQ(sites(kAdvance, kSpacing), (std::vector<u32>{4, 8}));
  EXPECT_EQ(sites(kAdvance, kRandomSegment), std::vector<u32>{104});
  EXPECT_EQ(sites(kAdvance, kCreate), std::vector<u32>{112});
  EXPECT_EQ(sites(kAdvance, kEnd), std::vector<u32>{120});
  EXPECT_EQ(sites(kAdvance, kCollStill), std::vector<u32>{128});
  EXPECT_EQ(sites(kAdvance, kUpdateColl), std::vector<u32>{136});
  EXPECT_EQ(sites(kAdvance, kCollOn), std::vector<u32>{144});
  EXPECT_EQ(sites(kAdvance, kDirty), std::vector<u32>{188});
}

TEST_F(KrossikAdvance, AnUpperSegmentBelowTheCentreIsReplacedUpwards) {
  // A negative distance puts the upper origin at -30, below the centre, while y at 0 does not set
  // off the downward advance.
  spacing(-30.0);  // y 0 lies below -d
  f.set_u8(upper, 0x00);
  frame(0.0f);
  EXPECT_EQ(r3(), 1u);
  EXPECT_EQ(args_of(kEnd, 3), std::vector<u32>{object(5)});
  EXPECT_EQ(half(pair + 2), 2u);
  EXPECT_EQ(half(pair), 3u);
  EXPECT_EQ(args_of(kCreate, 3), std::vector<u32>{3});
  // y + d, then + d2 (the stand-in's spacing again).
  EXPECT_EQ(single(root(3) + 0x3C), -60.0f);
  EXPECT_EQ(byte(upper) & 0x40, 0);  // flagged, then registered at once
  EXPECT_EQ(sites(kAdvance, kMapGObj), (std::vector<u32>{16, 20, 28, 32, 52, 56}));
  EXPECT_EQ(sites(kAdvance, kSpacing), (std::vector<u32>{4, 12}));
  EXPECT_EQ(sites(kAdvance, kRandomSegment), std::vector<u32>{108});
  EXPECT_EQ(sites(kAdvance, kCreate), std::vector<u32>{116});
  EXPECT_EQ(sites(kAdvance, kEnd), std::vector<u32>{124});
  EXPECT_EQ(sites(kAdvance, kCollStill), std::vector<u32>{132});
  EXPECT_EQ(sites(kAdvance, kUpdateColl), std::vector<u32>{140});
  EXPECT_EQ(sites(kAdvance, kCollOn), std::vector<u32>{148});
  EXPECT_EQ(sites(kAdvance, kDirty), std::vector<u32>{192});
}

TEST_F(KrossikAdvance, EachAssertHasItsOwnSite) {
  struct Case {
    const char* what;
    f64 d;
    f32 y;
    std::vector<u32> map_answers;  // object ids in call order, 0 for none
    u32 missing_create, missing_root;
    u32 line, text, site;
  };
  // 99 is an id that is not in play, so nothing of that sort is missing. The answers feed the
  // look-ups in call order, so the place of the 0 picks the one that fails: the first for the
  // lower segment, the fifth for the segment being removed.
  const std::vector<Case> cases = {
      {"lower look-up", 30.0, -5.0f, {0}, 99, 99, 2745, kNoObject, 60},
      {"lower joint", 30.0, -5.0f, {5}, 99, 5, 2746, kNoJoint, 64},
      {"removing the upper", 30.0, 4.0f, {5, 5, 5, 2, 0}, 99, 99, 2803, kNoObject, 72},
      {"making the lower", 30.0, 4.0f, {5, 5, 5, 2, 2}, 3, 99, 2814, kNoObject, 76},
      {"the new lower's joint", 30.0, 4.0f, {5, 5, 5, 2, 2}, 99, 3, 2815, kNoJoint, 80},
      {"removing the lower", -30.0, 0.0f, {5, 5, 2, 5, 0}, 99, 99, 2835, kNoObject, 88},
      {"making the upper", -30.0, 0.0f, {5, 5, 2, 5, 5}, 3, 99, 2846, kNoObject, 92},
      {"the new upper's joint", -30.0, 0.0f, {5, 5, 2, 5, 5}, 99, 3, 2847, kNoJoint, 96},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    spacing(c.d);
    f.set_u16(pair, 2);
    f.set_u16(pair + 2, 5);
    std::vector<u32> answers;
    for (const u32 id : c.map_answers) answers.push_back(id == 0 ? 0 : object(id));
    results(kMapGObj, answers);
    f.stub(kCreate, [c](rt::Cpu& cpu) {
      const u32 id = cpu.regs.gpr[3];
      cpu.regs.gpr[3] = id == c.missing_create ? 0 : object(id);
    });
    // Repairs the joint pointers left null by an earlier case, so that each row fails at its own
    // assert.
    for (const u32 n : {2u, 3u, 5u}) f.set_u32(object(n) + 0x28, n == c.missing_root ? 0 : root(n));
    f.set_f32(root(5) + 0x3C, c.y);
    expect_assert(kAdvance, {pair, kRandomSegment, object(10)}, kFile, c.line, c.text);
    ASSERT_EQ(f.calls_to(kAssert).size(), 1u) << c.what;
    EXPECT_EQ(f.calls_to(kAssert)[0].lr - kAdvance, c.site) << c.what;
  }
}

TEST_F(KrossikAdvance, TheSequencesEndLeavesTheLowerSlotEmpty) {
  // The ported scripted chooser at the end of its sequence: its -1 reaches the pair as a halfword.
  spacing(30.0);
  f.set_u16(record(10) + 0xE0, 0);
  // The first halfword of the sequence already is the end mark. The swap still goes ahead and
  // stores it as the lower id, but no object is created for it.
  f.set_u16(kSequence, 0xFFFF);
  f.set_f32(root(5) + 0x3C, 4.0f);
  call(kAdvance, {pair, kScriptedSegment, object(10)});
  EXPECT_EQ(r3(), 1u);
  EXPECT_EQ(half(pair), 5u);
  EXPECT_EQ(half(pair + 2), 0xFFFFu);
  EXPECT_TRUE(f.calls_to(kCreate).empty());
  f.clear_calls();
  // The empty slot now stops the advance at its start, so segment 5 stays in the upper slot and
  // the pair no longer changes.
  call(kAdvance, {pair, kScriptedSegment, object(10)});
  EXPECT_EQ(r3(), 0u);
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace korv::game::stage_krossik_reader::course_segments_test
