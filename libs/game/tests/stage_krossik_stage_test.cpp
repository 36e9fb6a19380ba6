// The krossik stage's init and stage callbacks: the fixed course of stage 76
// and its picks, heights and asserts, the endless form, the stage callback
// that clears the course and places the enemy, map object 0's joints, and the
// segment mover.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "game/tests/stage_krossik_reader_fixture.h"
#include "ppc/fp.h"

namespace korv::game::stage_krossik_reader::stage_test {
namespace {

// A call site is checked as its return address minus the start of the function that makes the
// call, so kInit and kStageCallback serve as bases for the expected offsets as well as entry
// points.
constexpr u32 kInit = 0x801F686C, kStageCallback = 0x801F7080, kOnInit0 = 0x801F72D4;
constexpr u32 kSegGlobals = 0x804D69E8, kStageFlags = 0x8049E754, kBaseFactor = 0x804DB570;

// Sets up the fixed course of stage 76 by default; a test then changes the sequence, the ids or
// the stage number before it calls kInit. The creation and spacing stubs answer with values
// computed from their arguments, so a wrong argument shows in the stored pointers and heights as
// well as in the call log.
struct KrossikInitForms : KrossikReader {
  // 0xFFFFFFFF means that no object has been created yet. The first creation replaces it, and
  // later ones then leave the sample alone.
  u32 param_at_first_create = 0xFFFFFFFF;
  KrossikInitForms() {
    // The counts fix the expected offsets, because the planted calls follow one another in this
    // order, 4 bytes apart. One kParamBlock call returns to 4, the seven kCreate calls to 8
    // through 32, and the four kSpacing calls to 68 through 80. Inserting, reordering or
    // recounting an entry moves the offsets of those after it.
    plant(kInit, {{kParamBlock, 1}, {kCreate, 7}, {kCollOff, 6}, {kStageId, 1}, {kScale, 1}, {kSpacing, 4},
                  {kDirty, 3}, {kAssert, 9}, {kCamera, 1}, {kBlast, 1}});
    f.stub(kCreate, [this](rt::Cpu& c) {
      // The global is read during the call because its value after kInit would not show whether
      // the parameter block was stored before or after the first object was made.
      if (param_at_first_create == 0xFFFFFFFF) param_at_first_create = rt::read32(c, kParamGlobal);
      c.regs.gpr[3] = object(c.regs.gpr[3]);
    });
    result(kParamBlock, kParams);
    f.set_u32(kParamGlobal, 0);
    f.stub(kSpacing, [](rt::Cpu& c) {
      // Packs both arguments into one number, so swapped arguments give another height: 2 and 3
      // answer 23, while 3 and 2 would answer 32.
      const f64 v = f64(10 * c.regs.gpr[3] + c.regs.gpr[4]);
      c.regs.fpr[1] = {v, v};
    });
    f.set_f32(kBaseFactor, 100.0f);
    result(kStageId, 76);
  }
  // Entries are halfwords that the guest reads as signed, so a test writes -1 as 0xFFFF.
  void sequence(std::vector<u16> s) {
    for (u32 k = 0; k < s.size(); ++k) f.set_u16(kSequence + 2 * k, s[k]);
  }
  // Writes the id word of six table entries that lie 12 bytes apart. The vector needs at least six
  // values, since the loop indexes it without looking at its size.
  void ids(std::vector<u32> v) {
    for (u32 k = 0; k < 6; ++k) f.set_u32(kField + 12 * k, v[k]);
  }
};

TEST_F(KrossikInitForms, TheFixedCoursePicksAndStacksThreeSegments) {
  // s0 = s1: one entry excluded, so A, B, C are the ids of entries 1, 2, 3, then used as indices.
  sequence({1, 1, 3, 4, 5});
  // 0x05 has bit 0x04 set and bit 0x08 clear, so both changes are visible: setting 0x08 stores
  // 0x0D, and clearing 0x04 then stores 0x09.
  f.set_u8(kStageFlags, 0x05);
  const mem::WriteLog log = call(kInit);
  EXPECT_EQ(param_at_first_create, kParams);
  EXPECT_EQ(args_of(kSpacing, 3), (std::vector<u32>{2, 2, 3, 4}));
  EXPECT_EQ(args_of(kSpacing, 4), (std::vector<u32>{2, 3, 4, 5}));
  EXPECT_EQ(args_of(kCreate, 3), (std::vector<u32>{0, 8, 4, 5, 6, 10}));
  // 100 * 2 + 22, then + 23, + 34, + 45: the base height itself is never used.
  EXPECT_EQ(single(root(4) + 0x3C), 245.0f);
  // The first segment already includes two spacings, 222 + 23 = 245. The next two add one spacing
  // each: 245 + 34 = 279 and 279 + 45 = 324.
  EXPECT_EQ(single(root(5) + 0x3C), 279.0f);
  EXPECT_EQ(single(root(6) + 0x3C), 324.0f);
  EXPECT_EQ((std::vector<u32>{word(kSegGlobals), word(kSegGlobals + 4), word(kSegGlobals + 8)}),
            (std::vector<u32>{object(4), object(5), object(6)}));
  EXPECT_EQ(stores_in(log, kStageFlags, kStageFlags + 1),
            (std::vector<std::string>{store(kStageFlags, "0D"), store(kStageFlags, "09")}));
  EXPECT_EQ(args_of(kCollOff, 3), (std::vector<u32>{1, 2, 3, 4, 5, 6}));
  // The creation sites in step order: 0, 8, the three segments, 10.
  EXPECT_EQ(sites(kInit, kCreate), (std::vector<u32>{8, 12, 16, 20, 24, 28}));
  EXPECT_EQ(sites(kInit, kSpacing), (std::vector<u32>{68, 72, 76, 80}));
  EXPECT_EQ(sites(kInit, kDirty), (std::vector<u32>{84, 88, 92}));
  const std::vector<u32> order = targets();
  // Only the tail of the call order is fixed here: the camera and then the blast call come after
  // the work on the segments.
  EXPECT_EQ(std::vector<u32>(order.end() - 2, order.end()), (std::vector<u32>{kCamera, kBlast}));
}

// The first entry, 0xFFFF, has to become -1 in two places: it excludes the table entry whose id is
// 0xFFFFFFFF, and as an index it reaches the word 12 bytes before the table. That is where 0x77
// comes from, and a zero-extended 65535 would do neither.
TEST_F(KrossikInitForms, TheSequenceIsReadSignExtendedAndSkipsMatchingIds) {
  ids({0xFFFFFFFF, 2, 3, 4, 5, 6});
  f.set_u32(kField - 12, 0x77);  // the word before the table: the id of entry -1
  sequence({0xFFFF, 2, 1, 2, 3});
  call(kInit);
  // Entries 0 (id -1) and 1 (id 2) skipped: A = 3, B = 4, C = 5, then used as entry indices.
  EXPECT_EQ(args_of(kSpacing, 3), (std::vector<u32>{0x77, 3, 4, 5}));
  EXPECT_EQ(args_of(kSpacing, 4), (std::vector<u32>{3, 4, 5, 6}));
  EXPECT_EQ(args_of(kCreate, 3), (std::vector<u32>{0, 8, 2, 3, 4, 10}));
}

TEST_F(KrossikInitForms, ASegmentJointAlreadyDirtyOrFrozenIsNotMarked) {
  sequence({1, 1, 3, 4, 5});
  // The three flag words cover the marking rule. Bit 0x02000000 prevents the mark, and so does
  // 0x40 on its own, but 0x40 together with 0x00800000 does not. Only segment 6 is therefore
  // marked.
  f.set_u32(root(4) + 0x14, 0x02000000);
  f.set_u32(root(5) + 0x14, 0x00000040);
  f.set_u32(root(6) + 0x14, 0x00800040);
  call(kInit);
  EXPECT_EQ(args_of(kDirty, 3), std::vector<u32>{root(6)});
  // The height is written even where the mark is left out; the flags decide about the matrix call
  // alone.
  EXPECT_EQ(single(root(4) + 0x3C), 245.0f);
}

TEST_F(KrossikInitForms, NoPickOrNoSegmentStopsInItsAssert) {
  // A zero in missing_object or missing_root means that none of the segments 4, 5 and 6 is
  // withheld. The site field is the position of the assert among the nine planted ones, counted
  // from 0.
  struct Case {
    std::vector<u32> ids;
    u32 missing_object, missing_root;
    u32 line, text;
    u32 site;
  };
  const u32 kPick = 0x803E4704, kSegment = 0x804D4710;
  // The cases follow the order in which kInit reaches its asserts. The first three leave zero, one
  // and two ids that differ from the excluded 7, so the first, second or third pick fails. The
  // other six withhold the object and then the root joint of one segment after another.
  const std::vector<Case> cases = {
      {{7, 7, 7, 7, 7, 7}, 0, 0, 600, kPick, 0},  {{7, 7, 7, 7, 7, 8}, 0, 0, 609, kPick, 1},
      {{7, 7, 7, 7, 8, 9}, 0, 0, 619, kPick, 2},  {{1, 2, 3, 4, 5, 6}, 4, 0, 636, kSegment, 3},
      {{1, 2, 3, 4, 5, 6}, 0, 4, 637, kNoJoint, 4}, {{1, 2, 3, 4, 5, 6}, 5, 0, 641, kSegment, 5},
      {{1, 2, 3, 4, 5, 6}, 0, 5, 642, kNoJoint, 6}, {{1, 2, 3, 4, 5, 6}, 6, 0, 646, kSegment, 7},
      {{1, 2, 3, 4, 5, 6}, 0, 6, 647, kNoJoint, 8},
  };
  for (const Case& c : cases) {
    // Without this, the assert of the previous case would still be counted and the check for
    // exactly one call would fail.
    f.clear_calls();
    ids(c.ids);
    // The first two sequence entries are the excluded ids. With 7 in both places, a table such as
    // 7, 7, 7, 7, 8, 9 leaves only 8 and 9, which is one pick short.
    sequence(c.ids[0] == 7 ? std::vector<u16>{7, 7, 3, 4, 5} : std::vector<u16>{1, 1, 3, 4, 5});
    f.stub(kCreate, [c](rt::Cpu& cpu) {
      const u32 id = cpu.regs.gpr[3];
      cpu.regs.gpr[3] = id == c.missing_object ? 0 : object(id);
    });
    // All three root pointers are written anew in each case, because an earlier case may have left
    // one of them null.
    for (const u32 n : {4u, 5u, 6u}) f.set_u32(object(n) + 0x28, n == c.missing_root ? 0 : root(n));
    f.stub(kAssert, [](rt::Cpu& cpu) { throw AssertStop{cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]}; });
    expect_assert(kInit, {}, kFile, c.line, c.text);
    ASSERT_EQ(f.calls_to(kAssert).size(), 1u) << c.line;
    // 23 calls are planted ahead of the asserts (1 + 7 + 6 + 1 + 1 + 4 + 3), so the first assert
    // returns to 4 * 24 = 96.
    EXPECT_EQ(f.calls_to(kAssert)[0].lr, kInit + 96 + 4 * c.site) << c.line;
  }
}

TEST_F(KrossikInitForms, EveryOtherStageMakesTheEndlessCourse) {
  // 75 and 77 are the direct neighbours of 76, so a range test in place of an equality test would
  // be noticed.
  for (const u32 stage : {75u, 77u, 0u}) {
    f.clear_calls();
    result(kStageId, stage);
    // Nonzero contents stand for pointers of an earlier course; the endless form has to replace
    // them with null.
    for (const u32 g : {0u, 4u, 8u}) f.set_u32(kSegGlobals + g, 0xDEAD);
    f.set_u8(kStageFlags, 0xFF);
    const mem::WriteLog log = call(kInit);
    EXPECT_EQ(args_of(kCreate, 3), (std::vector<u32>{0, 8, 9})) << stage;
    // The third creation comes from the last of the seven planted sites, at 32. The sites from 16
    // to 28 belong to the fixed course and stay unused.
    EXPECT_EQ(sites(kInit, kCreate), (std::vector<u32>{8, 12, 32})) << stage;
    EXPECT_TRUE(f.calls_to(kSpacing).empty());
    EXPECT_EQ(stores_in(log, kSegGlobals, kSegGlobals + 12),
              (std::vector<std::string>{store(kSegGlobals, "00000000"), store(kSegGlobals + 4, "00000000"),
                                        store(kSegGlobals + 8, "00000000")}));
    EXPECT_EQ(stores_in(log, kStageFlags, kStageFlags + 1),
              (std::vector<std::string>{store(kStageFlags, "FF"), store(kStageFlags, "FB")}));
  }
}

// Records the vector handed to the particle call at the moment of that call. The vector lies in
// the callback's stack frame, so its address and contents are taken together with the stack
// pointer of that time.
struct KrossikStageCallback : KrossikReader {
  std::vector<u32> copied;
  u32 vector_at = 0, sp_at = 0;
  KrossikStageCallback() {
    plant(kStageCallback, {{kEnd, 3}, {kMapGObj, 6}, {kUpdateColl, 6}, {kStageId, 1}, {kGenMake, 2}, {kRandi, 1},
                           {kEnemyPlace, 1}, {kEnemyKind, 1}, {kGenQueue, 1}, {kGenStart, 1}, {kParticles, 1}});
    result(kEnemyPlace, 0x70);
    result(kEnemyKind, 0x90);
    f.stub(kParticles, [this](rt::Cpu& c) {
      vector_at = c.regs.gpr[5];
      sp_at = c.regs.gpr[1];
      copied.clear();
      for (u32 k = 0; k < 3; ++k) copied.push_back(rt::read32(c, vector_at + 4 * k));
    });
    // The generator changes the vector: the copy is made after it.
    f.stub(kGenMake, [](rt::Cpu& c) { rt::write32(c, 0x803B8220, 0x41200000); });
    // With the word written by the generator stub, the source vector becomes 10.0, 11.0 and 12.0,
    // three different values that reveal a swapped component.
    f.set_u32(0x803B8224, 0x41300000);
    f.set_u32(0x803B8228, 0x41400000);
  }
};

TEST_F(KrossikStageCallback, WithoutACourseOnlyTheCollisionAndTheEffectAreRefreshed) {
  result(kStageId, 12);
  // Only the even numbers have an object, so the six lookups must lead to three collision updates,
  // with the null answers skipped.
  f.stub(kMapGObj, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] % 2 == 0 ? object(c.regs.gpr[3]) : 0; });
  call(kStageCallback);
  EXPECT_TRUE(f.calls_to(kEnd).empty());
  EXPECT_EQ(args_of(kMapGObj, 3), (std::vector<u32>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(args_of(kUpdateColl, 3), (std::vector<u32>{object(2), object(4), object(6)}));
  EXPECT_EQ(args_of(kGenMake, 3), std::vector<u32>{0});
  EXPECT_EQ(sites(kStageCallback, kGenMake), std::vector<u32>{72});  // the other stages' own call, after stage 76's
  EXPECT_TRUE(f.calls_to(kGenStart).empty());
  EXPECT_TRUE(f.calls_to(kRandi).empty());
  EXPECT_EQ(args_of(kParticles, 3), std::vector<u32>{30000});
  EXPECT_EQ(args_of(kParticles, 4), std::vector<u32>{30});
  // The particle call receives a copy in the stack frame and not the address of the constant
  // vector.
  EXPECT_EQ(vector_at, sp_at + 8);
  EXPECT_EQ(copied, (std::vector<u32>{0x41200000, 0x41300000, 0x41400000}));
}

TEST_F(KrossikStageCallback, StageSeventySixPlacesTheEnemyByChance) {
  struct Case {
    u16 chance;
    std::vector<u32> asked;
    u32 draw;
    bool placed;
  };
  // A chance of 0 places the enemy without a draw. Any other value is passed on as the limit of
  // one draw, and only a drawn 0 places the enemy, so 5 with a draw of 2 does not. 0x8003 shows
  // that the halfword is sign-extended before the draw.
  for (const Case& c : {Case{0, {}, 0, true}, Case{1, {1}, 0, true}, Case{5, {5}, 2, false}, Case{5, {5}, 0, true},
                        Case{0x8003, {0xFFFF8003}, 0, true}}) {
    f.clear_calls();
    result(kStageId, 76);
    f.set_u16(kParams + 0xB8, c.chance);
    draws = {c.draw};
    call(kStageCallback);
    EXPECT_EQ(args_of(kGenMake, 3), std::vector<u32>{kParams + 0xBC}) << c.chance;
    EXPECT_EQ(sites(kStageCallback, kGenMake), std::vector<u32>{68}) << c.chance;  // stage 76's call, the first
    EXPECT_EQ(args_of(kRandi, 3), c.asked) << c.chance;
    EXPECT_EQ(f.calls_to(kGenQueue).size(), c.placed ? 1u : 0u) << c.chance;
    if (c.placed) {
      EXPECT_EQ(args_of(kGenQueue, 3), std::vector<u32>{0x90});
      EXPECT_EQ(args_of(kGenQueue, 4), std::vector<u32>{0x70});
    }
    // The generator is started whether or not an enemy was queued.
    EXPECT_EQ(f.calls_to(kGenStart).size(), 1u) << c.chance;
    EXPECT_EQ(targets().back(), kParticles);
  }
}

struct KrossikObjectZero : KrossikReader {
  KrossikObjectZero() {
    plant(kOnInit0, {{kAnim, 1}, {kJointAt, 4}, {kAssert, 4}, {kDirty, 4}, {kCamera, 1}, {kBlast, 1}});
    // Fills four consecutive 12-byte vectors with bytes that are all different, so a copy from the
    // wrong vector or offset cannot match.
    for (u32 k = 0; k < 48; ++k) f.set_u8(0x803B822C + k, u8(0x30 + k));
  }
};

TEST_F(KrossikObjectZero, PlacesTheJointsItFindsFromTheirVectors) {
  f.stub(kJointAt, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 20 ? 0 : joint(c.regs.gpr[4]); });
  f.set_u32(joint(18) + 0x14, 0);
  f.set_u32(joint(19) + 0x14, 0x02000000);
  f.set_u32(joint(21) + 0x14, 0x40);
  // The frame address is worked out before the call from the caller's stack pointer, assuming the
  // callee's frame of 80 bytes.
  const u32 sp = f.cpu().regs.gpr[1], frame = sp - 80;
  // 0xEE does not occur in the source vectors, whose bytes run from 0x30 to 0x5F, so a slot that
  // was never written can be told from a copied one.
  for (u32 k = 0; k < 64; ++k) f.set_u8(frame + 16 + k, 0xEE);
  call(kOnInit0, {object(0)});
  // Joint 18 is marked before joint 19 is looked up: one joint is finished before the next begins,
  // and the missing joint 20 does not end the sequence.
  EXPECT_EQ(targets(), (std::vector<u32>{kAnim, kJointAt, kDirty, kJointAt, kJointAt, kJointAt, kCamera, kBlast}));
  const auto anim = f.calls_to(kAnim)[0];
  EXPECT_EQ((std::vector<u32>{anim.arg(3), anim.arg(4), anim.arg(5)}), (std::vector<u32>{object(0), 0, 0}));
  EXPECT_EQ(args_of(kJointAt, 4), (std::vector<u32>{18, 19, 20, 21}));
  EXPECT_EQ(args_of(kDirty, 3), std::vector<u32>{joint(18)});
  struct Placed {
    u32 joint_index, vector, slot;
  };
  // The stack slots run downwards from 52 in steps of 12 while the vectors run upwards. Each
  // vector is checked in its slot and in the joint's translation at 0x38.
  for (const Placed& p : {Placed{18, 0x803B822C, 52}, Placed{19, 0x803B8238, 40}, Placed{21, 0x803B8250, 16}}) {
    for (u32 k = 0; k < 12; ++k) {
      EXPECT_EQ(byte(joint(p.joint_index) + 0x38 + k), byte(p.vector + k)) << p.joint_index;
      EXPECT_EQ(byte(frame + p.slot + k), byte(p.vector + k)) << p.joint_index;
    }
  }
  for (u32 k = 0; k < 12; ++k) EXPECT_EQ(byte(frame + 28 + k), 0xEEu);  // joint 20's slot stays unwritten
}

// Drives the mover through a pair of halfword segment numbers, upper first, where 0xFFFF names no
// segment. The distance goes in through f1.
struct KrossikMover : KrossikReader {
  static constexpr u32 pair = record(9) + 0xC4;
  mem::WriteLog move(u16 upper, u16 lower, f64 by) {
    f.set_u16(pair, upper);
    f.set_u16(pair + 2, lower);
    f.cpu().regs.fpr[1] = {by, by};
    return call(kMover, {pair});
  }
};

TEST_F(KrossikMover, MovesTheSegmentsNamedAndMarksTheirMatrices) {
  struct Case {
    u16 upper, lower;
    u32 flags_upper, flags_lower;
    std::vector<u32> moved, dirty, lrs;
  };
  // The return addresses tell the two lookups apart, 0x801F971C for the upper segment and
  // 0x801F97DC for the lower. A moved segment ends at 10.0 - 1.5 = 8.5 even when its flags
  // suppress the matrix mark.
  const std::vector<Case> cases = {
      {0xFFFF, 0xFFFF, 0, 0, {}, {}, {}},
      {0xFFFF, 4, 0, 0, {4}, {root(4)}, {0x801F97DC}},
      {3, 0xFFFF, 0, 0, {3}, {root(3)}, {0x801F971C}},
      {3, 4, 0x02000000, 0x40, {3, 4}, {}, {0x801F971C, 0x801F97DC}},
      {3, 4, 0x00800040, 0x02800000, {3, 4}, {root(3)}, {0x801F971C, 0x801F97DC}},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    for (const u32 n : {3u, 4u}) f.set_f32(root(n) + 0x3C, 10.0f);
    f.set_u32(root(3) + 0x14, c.flags_upper);
    f.set_u32(root(4) + 0x14, c.flags_lower);
    move(c.upper, c.lower, -1.5);
    std::vector<u32> moved;
    for (const u32 n : {3u, 4u})
      if (single(root(n) + 0x3C) != 10.0f) moved.push_back(n);
    EXPECT_EQ(moved, c.moved) << c.upper << " " << c.lower;
    for (const u32 n : c.moved) EXPECT_EQ(single(root(n) + 0x3C), 8.5f);
    EXPECT_EQ(args_of(kDirty, 3), c.dirty) << c.upper << " " << c.lower;
    std::vector<u32> lrs;
    for (const auto& m : f.calls_to(kMapGObj)) lrs.push_back(m.lr);
    EXPECT_EQ(lrs, c.lrs);
    // The distance must still be in f1 when the mover returns.
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, -1.5);
  }
}

TEST_F(KrossikMover, ANegativeZeroLeavesTheTranslationAsItWas) {
  f.set_u32(root(3) + 0x3C, 0x80000000);  // -0.0 + -0.0 stays -0.0
  f.set_u32(root(4) + 0x3C, bits(3.0f));
  // The sign of the zero matters: adding +0.0 to -0.0 would give +0.0 and change the stored bits.
  move(3, 4, -0.0);
  EXPECT_EQ(word(root(3) + 0x3C), 0x80000000u);
  EXPECT_EQ(word(root(4) + 0x3C), bits(3.0f));
}

TEST_F(KrossikMover, AMissingSegmentFailsItsAssert) {
  // With no object found, the upper number fails first. Setting it to 0xFFFF lets the mover reach
  // the lower number's object assert, and an object with a null root then reaches the joint
  // assert.
  result(kMapGObj, 0);
  f.set_u16(pair + 2, 4);
  f.set_u16(pair, 3);
  expect_assert(kMover, {pair}, kFile, 2629, kNoObject);
  f.set_u16(pair, 0xFFFF);
  expect_assert(kMover, {pair}, kFile, 2635, kNoObject);
  result(kMapGObj, object(4));
  f.set_u32(object(4) + 0x28, 0);
  expect_assert(kMover, {pair}, kFile, 2636, kNoJoint);
}

}  // namespace
}  // namespace korv::game::stage_krossik_reader::stage_test
