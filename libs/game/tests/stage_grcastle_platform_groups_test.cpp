// The castle's platform groups: the on-init's slots by map id and the call
// sites of its joint look-ups and translation reads, the per-frame state
// machine, and the grow-and-shrink routine with its hazard distance, shapes
// and items.
#include <cmath>

#include "stage_grcastle_test_kit.h"

namespace korv::game::castle_test {
namespace {

// Fake guest addresses, 0x100 bytes apart so that the fields the tests use, at 0x14, 0x30 and
// 0x3C, do not overlap between joints: joint(3) is 0x80730300. Slot tables store 0 for a missing
// joint, so callers test the number for 0 before calling this.
constexpr u32 joint(u32 n) { return 0x80730000 + 0x100 * n; }

// Thrown by the assert stub to unwind out of the guest routine, so that nothing runs past the
// failed check with a null joint.
struct AssertStop {};

// The on-init's guest code, calls in the order of its steps: the case of
// map id 5, then 7, then 17, then the common tail.
void plant_group_init(Castle& c) {
  // The position in this list is the word number that at() takes, counted from 0 across the
  // groups: map id 5 starts at word 2, 7 at word 6, 17 at word 17 and the tail at word 25. Adding
  // or moving an entry shifts the later expected sites.
  c.plant(kGroupInit, {kInitColl, kSetFlagsAll,
                       // 5
                       kJointOf, kJointOf, kJointOf, kAssert,
                       // 7
                       kJointOf, kJointOf, kJointOf, kAssert, kJointOf, kJointOf, kJointOf, kAssert, kJointOf,
                       kSetFlagsAll, kCollOff,
                       // 17
                       kJointOf, kJointOf, kJointOf, kAssert, kJointOf, kJointOf, kJointOf, kAssert,
                       // tail
                       kJointOf, kJointOf, kGrowFwd, kUpdateColl});
  c.f.stub(kGrowFwd);
  // The look-up answers with an address made from the joint number in r4, so a slot's stored
  // pointer tells which number was asked for.
  c.f.stub(kJointOf, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = joint(cpu.regs.gpr[4]); });
  // Gives joints 1 to 11 distinct translations, so joint 4 holds 4.5. A value read from the wrong
  // joint then shows up in the slot's 0x140 field.
  for (u32 n = 1; n <= 11; ++n) c.f.set_f32(joint(n) + 0x3C, 0.5f + f32(n));
}

// Word 2 gives 4 * 3 = 12. Even word 0 gives 4, which leaves 0 free to mean that no call is
// expected.
u32 at(u32 word) { return 4 * (word + 1); }  // return offset after the bl at word

TEST(CastleGroupInit, SlotsByMapId) {
  // Expected content of one slot: joint numbers, with 0 for no joint, and the collision id, with
  // 0xFFFFFFFF for none.
  struct Slot {
    u32 a, b, c, id;
  };
  struct Case {
    u32 map_id;
    std::vector<Slot> slots;
    // joint_sites lists the look-up calls in order; read_joints lists the A joints whose
    // translation ends up in the slot.
    std::vector<u32> joint_sites, read_joints;
  };
  // Map id 7 has an empty slot between filled ones, so a slot's index matters and not just the
  // number of slots. Map id 6 stands for an id without a case: it must make no look-ups and leave
  // all five slots empty.
  const std::vector<Case> cases = {
      {5, {{1, 2, 3, 0}, {4, 0, 0, 1}, {5, 0, 0, 2}}, {at(2), at(3), at(4), at(25), at(26)}, {1}},
      {7,
       {{1, 2, 3, 6}, {4, 5, 6, 7}, {0, 0, 0, 0xFFFFFFFF}, {10, 0, 0, 9}, {11, 0, 0, 10}},
       {at(6), at(7), at(8), at(10), at(11), at(12), at(14), at(25), at(26)},
       {1, 4}},
      {17,
       {{1, 2, 3, 11}, {4, 5, 6, 12}, {7, 0, 0, 13}, {8, 0, 0, 14}},
       {at(17), at(18), at(19), at(21), at(22), at(23), at(25), at(26)},
       {1, 4}},
      {6, {}, {}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.map_id);
    Castle c;
    plant_group_init(c);
    c.f.set_u32(kR + 0x14, k.map_id);
    // A bit that is already set shows that the routine adds 0x04 to the byte and keeps the rest:
    // 0x80 becomes 0x84.
    c.f.set_u8(kR + 0x10, 0x80);
    c.f.set_u16(kR + 0xC4, 3);
    c.f.set_u16(kR + 0xC8, 1);
    // Fills the five entries of each slot array with junk. Without it, a zero found afterwards
    // could be left over from fresh memory and not written by the routine.
    for (u32 i = 0; i < 5; ++i) {
      for (const u32 o : {0xD0u, 0xE4u, 0xF8u, 0x10Cu, 0x120u, 0x140u}) c.f.set_u32(kR + o + 4 * i, 0x5A5A5A5A);
      c.f.set_u8(kR + 0x134 + i, 0x99);
      c.f.set_u8(kR + 0x139 + i, 0x99);
    }
    c.run(kGroupInit, {kG});
    EXPECT_EQ(c.calls(kInitColl)[0].arg(3), kJ);
    EXPECT_EQ(c.calls(kInitColl)[0].arg(4), k.map_id);
    EXPECT_EQ(rt::read8(c.cpu, kR + 0x10), 0x84);
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xC4), 0u);
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xC8), 0u);
    const auto hides = c.calls(kSetFlagsAll);
    ASSERT_GE(hides.size(), 1u);
    EXPECT_EQ(hides[0].arg(3), kJ);
    EXPECT_EQ(hides[0].arg(4), 0x10u);
    for (u32 i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      // Slots past the end of the case's list must be written as empty, with id 0xFFFFFFFF and not
      // 0, because 0 is a real id in map 5.
      const Slot s = i < k.slots.size() ? k.slots[i] : Slot{0, 0, 0, 0xFFFFFFFF};
      EXPECT_EQ(rt::read32(c.cpu, kR + 0xD0 + 4 * i), s.a ? joint(s.a) : 0);
      EXPECT_EQ(rt::read32(c.cpu, kR + 0xE4 + 4 * i), s.b ? joint(s.b) : 0);
      EXPECT_EQ(rt::read32(c.cpu, kR + 0xF8 + 4 * i), s.c ? joint(s.c) : 0);
      EXPECT_EQ(rt::read32(c.cpu, kR + 0x10C + 4 * i), 0u);
      EXPECT_EQ(rt::read32(c.cpu, kR + 0x120 + 4 * i), s.id);
      EXPECT_EQ(rt::read8(c.cpu, kR + 0x134 + i), 0u);
      EXPECT_EQ(rt::read8(c.cpu, kR + 0x139 + i), 0u);
      // With map id 5, slot 0 gets joint 1's 1.5, while slot 1 keeps 0.0 although it has joint 4,
      // because that joint's translation is not read there.
      const bool read = std::find(k.read_joints.begin(), k.read_joints.end(), s.a) != k.read_joints.end() && s.b;
      EXPECT_EQ(f32_at(c.cpu, kR + 0x140 + 4 * i), read ? 0.5f + f32(s.a) : 0.0f);
    }
    // Comparing the ordered call sites also catches a look-up made from another case's branch,
    // which could return the same joint.
    EXPECT_EQ(c.sites(kGroupInit, kJointOf), k.joint_sites);
    // Only this map id hides a second joint, number 7, and switches off collision joint 8; neither
    // belongs to a slot.
    if (k.map_id == 7) {
      ASSERT_EQ(hides.size(), 2u);
      EXPECT_EQ(hides[1].arg(3), joint(7));
      EXPECT_EQ(hides[1].arg(4), 0x10u);
      EXPECT_EQ(c.sites(kGroupInit, kSetFlagsAll), (std::vector<u32>{at(1), at(15)}));
      EXPECT_EQ(c.args(kCollOff, 3), std::vector<u32>{8});
    } else {
      EXPECT_EQ(hides.size(), 1u);
      EXPECT_EQ(c.sites(kGroupInit, kSetFlagsAll), std::vector<u32>{at(1)});
      EXPECT_TRUE(c.calls(kCollOff).empty());
    }
    EXPECT_TRUE(c.calls(kAssert).empty());
    ASSERT_EQ(c.calls(kGrowFwd).size(), 1u);
    EXPECT_EQ(c.calls(kGrowFwd)[0].arg(3), kG);
    // The second argument 0 selects shrinking, so the groups start out by going through the shrink
    // path once.
    EXPECT_EQ(c.calls(kGrowFwd)[0].arg(4), 0u);
    EXPECT_EQ(c.args(kUpdateColl, 3), std::vector<u32>{kG});
    // The collision update has to come last, after the shrink call has changed the joints.
    EXPECT_EQ(c.targets().back(), kUpdateColl);
    EXPECT_EQ(rt::read32(c.cpu, kG + 0x1C), kRowDraw);
  }
}

// Each inlined translation read carries its own null check, so the same message can come from five
// places. The return offset tells which of them fired.
TEST(CastleGroupInit, TranslationReadAssertsFromItsOwnSite) {
  struct Case {
    u32 map_id, missing;  // the joint whose look-up gives 0
    u32 site;
  };
  const Case cases[] = {{5, 1, at(5)}, {7, 1, at(9)}, {7, 4, at(13)}, {17, 1, at(20)}, {17, 4, at(24)}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.map_id);
    SCOPED_TRACE(k.missing);
    Castle c;
    plant_group_init(c);
    const u32 missing = k.missing;
    // Replaces the look-up planted above with one that fails for a single joint. The others still
    // resolve, so the routine gets as far as the check under test: with map id 7 and joint 4
    // missing, it passes word 9 and stops at word 13.
    c.f.stub(kJointOf,
             [missing](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[4] == missing ? 0 : joint(cpu.regs.gpr[4]); });
    c.f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
    c.f.set_u32(kR + 0x14, k.map_id);
    EXPECT_THROW(c.run(kGroupInit, {kG}), AssertStop);
    const auto asserts = c.calls(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), kJointFile);
    EXPECT_EQ(asserts[0].arg(4), 1006u);
    EXPECT_EQ(asserts[0].arg(5), kNullJoint);
    EXPECT_EQ(c.sites(kGroupInit, kAssert), std::vector<u32>{k.site});
  }
}

// The growing state calls the grow routine from word 2 and the shrinking state from word 4. The
// tests use these sites to tell the two apart.
void plant_group_proc(Castle& c) {
  c.plant(kGroupProc, {kRandi, kRandi, kGrowFwd, kItemFree, kGrowFwd, kBounce, kUpdateColl});
  c.f.stub(kGrowFwd);
  c.f.stub(kBounce);
}

// State 1 draws the time to stay shown as the smaller bound plus a random number below the
// difference of the bounds. This happens on each pass through the state, even when growth is not
// finished.
TEST(CastleGroupProcess, Growing) {
  struct Case {
    const char* what;
    u16 hi, lo;
    u32 drawn;
    u32 grown;
    u32 timer;
    u32 site;  // of the draw, 0 for none
  };
  // For 20 and 50 the draw is asked for 30 and answers 7, giving 27 in either order of the bounds.
  // Equal bounds skip the draw. The last case needs signed 16-bit reads: -2 and -32768 differ by
  // 32766, and -32768 + 5 is 0xFFFF8005. The answer 0x100 checks that any nonzero result counts as
  // grown, not just its low byte.
  const Case cases[] = {{"lo below hi", 50, 20, 7, 0, 27, at(0)},
                        {"hi below lo", 20, 50, 7, 1, 27, at(1)},
                        {"equal", 30, 30, 7, 0x100, 30, 0},
                        {"negative bounds", 0xFFFE, 0x8000, 5, 0, 0xFFFF8005, at(0)}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Castle c;
    plant_group_proc(c);
    c.f.set_u16(kR + 0xC4, 1);
    c.f.set_u16(kR + 0xC8, 0x1111);
    c.f.set_u16(kParams + 0x40, k.lo);
    c.f.set_u16(kParams + 0x42, k.hi);
    c.answer(kRandi, k.drawn);
    c.answer(kGrowFwd, k.grown);
    c.run(kGroupProc, {kG});
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xC8), 0u);
    EXPECT_EQ(rt::read32(c.cpu, kR + 0xCC), k.timer);
    if (k.site) {
      const i32 lo = i16(k.lo), hi = i16(k.hi);
      EXPECT_EQ(c.args(kRandi, 3), std::vector<u32>{u32(lo < hi ? hi - lo : lo - hi)});
      EXPECT_EQ(c.sites(kGroupProc, kRandi), std::vector<u32>{k.site});
    } else {
      EXPECT_TRUE(c.calls(kRandi).empty());
    }
    EXPECT_EQ(c.calls(kGrowFwd)[0].arg(3), kG);
    EXPECT_EQ(c.calls(kGrowFwd)[0].arg(4), 1u);
    EXPECT_EQ(c.sites(kGroupProc, kGrowFwd), std::vector<u32>{at(2)});
    // The state moves on only once the grow routine reports completion; until then it stays at 1
    // and grows again next frame.
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xC4), k.grown ? 2u : 1u);
    EXPECT_EQ(c.args(kBounce, 3), std::vector<u32>{kG});
    EXPECT_EQ(c.targets().back(), kUpdateColl);
  }
}

TEST(CastleGroupProcess, ShownFlickeringShrinkingAndIdle) {
  struct Case {
    const char* what;
    u16 state;
    u32 timer;
    u16 hidden;
    u32 grown;
    u16 state_after;
    u32 timer_after;
    u16 hidden_after;
    bool frees, bounces;
  };
  // The timer is tested before it is changed. In state 2 a timer of 0 still counts as time left
  // and drops to -1; the next pass reads -1, moves to state 3 and resets it to 0. In state 3, with
  // a length of 12, reading 12 still toggles, while reading 13 moves to state 4 and leaves the
  // hidden flag alone. Unknown states change nothing.
  const Case cases[] = {
      {"shown, 0 left", 2, 0, 0, 0, 2, 0xFFFFFFFF, 0, false, true},
      {"shown, read below 0", 2, 0xFFFFFFFF, 0, 0, 3, 0, 0, true, true},
      {"shown, most negative", 2, 0x80000000, 0, 0, 3, 0, 0, true, true},
      {"flicker, at the length", 3, 12, 0, 0, 3, 13, 1, false, true},
      {"flicker, hidden toggles back", 3, 5, 1, 0, 3, 6, 0, false, true},
      {"flicker, other hidden value", 3, 5, 0x8000, 0, 3, 6, 0, false, true},
      {"flicker, past the length", 3, 13, 1, 0, 4, 14, 1, false, true},
      {"shrinking", 4, 9, 0, 0, 4, 9, 1, false, false},
      {"shrinking done", 4, 9, 0, 1, 0, 9, 0, false, false},
      {"idle", 0, 9, 1, 0, 0, 9, 1, false, false},
      {"state 5", 5, 9, 1, 0, 5, 9, 1, false, false},
      {"state most negative", 0x8000, 9, 1, 0, 0x8000, 9, 1, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Castle c;
    plant_group_proc(c);
    c.f.set_u16(kR + 0xC4, k.state);
    c.f.set_u32(kR + 0xCC, k.timer);
    c.f.set_u16(kR + 0xC8, k.hidden);
    c.f.set_u16(kParams + 0x44, 12);
    c.answer(kGrowFwd, k.grown);
    // Only slots 1 and 4 hold an item, so the free calls show that empty entries are skipped.
    for (u32 i = 0; i < 5; ++i) c.f.set_u32(kR + 0x10C + 4 * i, i == 1 || i == 4 ? 0x807F0000 + i : 0);
    c.run(kGroupProc, {kG});
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xC4), k.state_after);
    EXPECT_EQ(rt::read32(c.cpu, kR + 0xCC), k.timer_after);
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xC8), k.hidden_after);
    // Items are freed once, on the step from shown to flickering, and their pointers are cleared
    // so that a later pass cannot free them again.
    EXPECT_EQ(c.args(kItemFree, 3), k.frees ? (std::vector<u32>{0x807F0001, 0x807F0004}) : std::vector<u32>{});
    if (k.frees) {
      for (u32 i = 0; i < 5; ++i) EXPECT_EQ(rt::read32(c.cpu, kR + 0x10C + 4 * i), 0u);
    }
    EXPECT_EQ(c.calls(kBounce).size(), k.bounces ? 1u : 0u);
    if (k.state == 4) {
      EXPECT_EQ(c.calls(kGrowFwd)[0].arg(4), 0u);
      EXPECT_EQ(c.sites(kGroupProc, kGrowFwd), std::vector<u32>{at(4)});
    }
    EXPECT_TRUE(c.calls(kRandi).empty());
    // One collision update, from one site, on every path.
    EXPECT_EQ(c.args(kUpdateColl, 3), std::vector<u32>{kG});
    EXPECT_EQ(c.sites(kGroupProc, kUpdateColl), std::vector<u32>{at(6)});
    EXPECT_EQ(c.targets().back(), kUpdateColl);
  }
}

// The grow-and-shrink routine's guest code in the order of its steps.
void plant_grow_shrink(Castle& c) {
  // Words 0 to 7 belong to shrinking, 8 to 28 to making a hidden segment appear, and 29 to 36 to
  // growing a shown one. Within the middle part, 15 to 20 show C and 21 to 26 show B.
  c.plant(kGrowShrink,
          {kGetFlags, kGetFlags,    kSetFlags,    kSetFlags, kSetFlags,    kAssert,     kMtxDirtySub, kCollOff,
           kGetFlags, kHazardQuery, kWorldPos,    kSqrtf,    kClearFlags,  kRuleA,      kRuleB,       kSetFlags,
           kAssert,   kMtxDirtySub, kClearFlags,  kAssert,   kMtxDirtySub, kClearFlags, kAssert,      kMtxDirtySub,
           kSetFlags, kAssert,      kMtxDirtySub, kAssert,   kMtxDirtySub, kGetFlags,   kCollOn,      kGetFlags,
           kItemNew,  kItemBox,     kItemOn,      kAssert,   kMtxDirtySub});
  // The flag stubs work on real memory at joint + 0x14, so the routine sees the effect of its own
  // hide and show calls within the same run.
  c.f.stub(kGetFlags, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, cpu.regs.gpr[3] + 0x14); });
  c.f.stub(kSetFlags, [](rt::Cpu& cpu) {
    const u32 j = cpu.regs.gpr[3];
    rt::write32(cpu, j + 0x14, rt::read32(cpu, j + 0x14) | cpu.regs.gpr[4]);
  });
  c.f.stub(kClearFlags, [](rt::Cpu& cpu) {
    const u32 j = cpu.regs.gpr[3];
    rt::write32(cpu, j + 0x14, rt::read32(cpu, j + 0x14) & ~cpu.regs.gpr[4]);
  });
  c.f.stub(kSqrtf, [](rt::Cpu& cpu) {
    const f64 r = std::sqrt(f32(cpu.regs.fpr[1].ps0));
    cpu.regs.fpr[1] = {r, r};
  });
  // By default no hazard is present, so hidden segments may appear at once; the hazard test
  // replaces this answer.
  c.answer(kHazardQuery, 0);
  // The scale steps per call: 0.25 for growing and 0.125 for shrinking. Both are exact in binary,
  // so the results can be compared for equality.
  c.f.set_f32(kParams + 0x48, 0.25f);
  c.f.set_f32(kParams + 0x4C, 0.125f);
}

// A slot: joints by number (0 = none), joint flags, scale y of its joints.
struct Seg {
  u32 a, b, c;
  u32 a_flags, b_flags;
  f32 scale_a, scale_b, scale_c;
  u32 id;
};

// Writes all five slots, with those not listed empty. C's flags start at 0 since no case sets
// them.
void set_slots(Castle& c, const std::vector<Seg>& segs) {
  for (u32 i = 0; i < 5; ++i) {
    const Seg s = i < segs.size() ? segs[i] : Seg{};
    c.f.set_u32(kR + 0xD0 + 4 * i, s.a ? joint(s.a) : 0);
    c.f.set_u32(kR + 0xE4 + 4 * i, s.b ? joint(s.b) : 0);
    c.f.set_u32(kR + 0xF8 + 4 * i, s.c ? joint(s.c) : 0);
    c.f.set_u32(kR + 0x120 + 4 * i, s.id);
    // A marker in both byte arrays lets a test tell an untouched slot (0x77) from one that was
    // reset to 0.
    c.f.set_u8(kR + 0x134 + i, 0x77);
    c.f.set_u8(kR + 0x139 + i, 0x77);
    if (s.a) {
      c.f.set_u32(joint(s.a) + 0x14, s.a_flags);
      c.f.set_f32(joint(s.a) + 0x30, s.scale_a);
    }
    if (s.b) {
      c.f.set_u32(joint(s.b) + 0x14, s.b_flags);
      c.f.set_f32(joint(s.b) + 0x30, s.scale_b);
    }
    if (s.c) {
      c.f.set_u32(joint(s.c) + 0x14, 0);
      c.f.set_f32(joint(s.c) + 0x30, s.scale_c);
    }
  }
}

TEST(CastleGroupGrowShrink, ShrinkingSteps) {
  Castle c;
  plant_grow_shrink(c);
  // Slot 0 goes from 0.5 to 0.375. In slot 1 B carries the hidden flag 0x10, so C is the shape
  // that shrinks: 0.1 - 0.125 falls below the floor, is held there, and A, B and C are all hidden.
  set_slots(c, {
                   {1, 0, 0, 0, 0, 0.5f, 0, 0, 20},                                     // shrinks by 0.125
                   {2, 3, 4, 0, 0x10, 0, 0, 0.1f, 21},                                  // shows C, hidden at the floor
                   {5, 0, 0, 0x10, 0, 0.7f, 0, 0, 22},                                  // already hidden
                   {0, 0, 0, 0, 0, 0, 0, 0, 23},                                        // empty
                   {6, 0, 0, 0, 0, std::bit_cast<f32>(0x38D1B717u), 0, 0, 0xFFFFFFFF},  // at the floor
               });
  c.run(kGrowShrink, {kG, 0});
  EXPECT_EQ(c.cpu.regs.gpr[3], 0u);
  EXPECT_EQ(f32_at(c.cpu, joint(1) + 0x30), 0.375f);
  EXPECT_EQ(rt::read32(c.cpu, joint(4) + 0x30), 0x38D1B717u);
  EXPECT_EQ(f32_at(c.cpu, joint(3) + 0x30), 0.0f) << "B is not the shown shape";
  EXPECT_EQ(f32_at(c.cpu, joint(5) + 0x30), 0.7f);
  EXPECT_EQ(rt::read32(c.cpu, joint(6) + 0x30), 0x38D1B717u);
  EXPECT_EQ(c.args(kSetFlags, 3), (std::vector<u32>{joint(2), joint(3), joint(4)}));
  EXPECT_EQ(c.args(kSetFlags, 4), (std::vector<u32>{0x10, 0x10, 0x10}));
  EXPECT_EQ(c.sites(kGrowShrink, kSetFlags), (std::vector<u32>{at(2), at(3), at(4)}));
  // Collision is switched off for each slot that has an A joint, even if it is hidden already or
  // its id is 0xFFFFFFFF. The empty slot with id 23 is skipped.
  EXPECT_EQ(c.args(kCollOff, 3), (std::vector<u32>{20, 21, 22, 0xFFFFFFFF}));
  // Only joints whose scale was written need their matrix marked dirty; the hidden one and the one
  // at the floor do not.
  EXPECT_EQ(c.args(kMtxDirtySub, 3), (std::vector<u32>{joint(1), joint(4)}));
  EXPECT_EQ(c.sites(kGrowShrink, kMtxDirtySub), (std::vector<u32>{at(6), at(6)}));
  EXPECT_EQ(c.args(kGetFlags, 3), (std::vector<u32>{joint(1), joint(2), joint(3), joint(5), joint(6)}));
  EXPECT_EQ(c.sites(kGrowShrink, kGetFlags), (std::vector<u32>{at(0), at(0), at(1), at(0), at(0)}));
  EXPECT_TRUE(c.calls(kHazardQuery).empty());
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(rt::read8(c.cpu, kR + 0x134 + i), 0x77u);

  // Nothing left to shrink: complete, collision joints still switched off.
  c.f.clear_calls();
  set_slots(c, {{1, 0, 0, 0x10, 0, 0, 0, 0, 20}, {}, {2, 0, 0, 0x10, 0, 0, 0, 0, 21}});
  c.run(kGrowShrink, {kG, 0});
  EXPECT_EQ(c.cpu.regs.gpr[3], 1u);
  EXPECT_EQ(c.args(kCollOff, 3), (std::vector<u32>{20, 21}));
}

TEST(CastleGroupGrowShrink, HiddenSegmentsAppear) {
  struct Case {
    const char* what;
    u8 rule_a, rule_b;  // the match's rule bytes read by the two rule functions
    bool b_shown;       // k false: B shown, C hidden
  };
  // C is shown when the first byte reads as -1 or the second is nonzero; B is shown when both are
  // 0.
  const Case cases[] = {{"first rule byte 0xFF reads -1", 0xFF, 0, false},
                        {"first rule byte 0xFE, second set", 0xFE, 1, false},
                        {"first rule byte 0x7F, second 0x80", 0x7F, 0x80, false},
                        {"neither", 0x00, 0, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Castle c;
    plant_grow_shrink(c);
    // The two rule functions are the game's own ports.
    c.f.register_unit("vantor/gm/gmvs");
    c.f.set_u8(0x8046DB68 + 0xB, k.rule_a);
    c.f.set_u8(0x8046DB68 + 0x6, k.rule_b);
    // Slot 0 has both shapes and must choose between them. Slot 1 has a C but no B, so no choice
    // is made there and its C keeps scale 0.3.
    set_slots(c, {{1, 2, 3, 0x10, 0x10, 0.3f, 0.3f, 0.3f, 20}, {4, 0, 5, 0x10, 0, 0.3f, 0, 0.3f, 21}});
    c.run(kGrowShrink, {kG, 1});
    EXPECT_EQ(c.cpu.regs.gpr[3], 0u);
    EXPECT_EQ(c.args(kHazardQuery, 3).size(), 2u);
    EXPECT_EQ(rt::read32(c.cpu, joint(1) + 0x14), 0u);
    // The chosen shape is unhidden and starts at the floor scale to grow from there, while the
    // other is hidden and put back to 1.0. The call sites confirm which of the two branches ran.
    if (k.b_shown) {
      EXPECT_EQ(rt::read32(c.cpu, joint(2) + 0x14), 0u);
      EXPECT_EQ(rt::read32(c.cpu, joint(2) + 0x30), 0x38D1B717u);
      EXPECT_EQ(rt::read32(c.cpu, joint(3) + 0x14), 0x10u);
      EXPECT_EQ(f32_at(c.cpu, joint(3) + 0x30), 1.0f);
      EXPECT_EQ(c.sites(kGrowShrink, kClearFlags), (std::vector<u32>{at(12), at(21), at(12)}));
      EXPECT_EQ(c.sites(kGrowShrink, kSetFlags), std::vector<u32>{at(24)});
      EXPECT_EQ(c.sites(kGrowShrink, kMtxDirtySub), (std::vector<u32>{at(23), at(26), at(28)}));
    } else {
      EXPECT_EQ(rt::read32(c.cpu, joint(2) + 0x14), 0x10u);
      EXPECT_EQ(f32_at(c.cpu, joint(2) + 0x30), 1.0f);
      EXPECT_EQ(rt::read32(c.cpu, joint(3) + 0x14), 0u);
      EXPECT_EQ(rt::read32(c.cpu, joint(3) + 0x30), 0x38D1B717u);
      EXPECT_EQ(c.sites(kGrowShrink, kClearFlags), (std::vector<u32>{at(12), at(18), at(12)}));
      EXPECT_EQ(c.sites(kGrowShrink, kSetFlags), std::vector<u32>{at(15)});
      EXPECT_EQ(c.sites(kGrowShrink, kMtxDirtySub), (std::vector<u32>{at(17), at(20), at(28)}));
    }
    // Slot 1 has no B: its A starts at the floor.
    EXPECT_EQ(rt::read32(c.cpu, joint(4) + 0x14), 0u);
    EXPECT_EQ(rt::read32(c.cpu, joint(4) + 0x30), 0x38D1B717u);
    EXPECT_EQ(f32_at(c.cpu, joint(5) + 0x30), 0.3f);
    for (u32 i = 0; i < 2; ++i) {
      EXPECT_EQ(rt::read8(c.cpu, kR + 0x134 + i), 0u);
      EXPECT_EQ(rt::read8(c.cpu, kR + 0x139 + i), 0u);
    }
    // A segment that has just appeared has no collision yet; that is switched on when it reaches
    // full size.
    EXPECT_TRUE(c.calls(kCollOn).empty());
    EXPECT_TRUE(c.calls(kCollOff).empty());
  }
}

TEST(CastleGroupGrowShrink, HazardNearbyKeepsASegmentHidden) {
  struct Case {
    const char* what;
    f32 qx, qy, qz;
    bool waits;
  };
  // The hazard stands at (10, 20, 0).
  const Case cases[] = {{"inside 40", 10.0f + 24.0f, 20.0f + 31.9f, 500.0f, true},
                        {"exactly 40", 10.0f + 24.0f, 20.0f + 32.0f, 0.0f, false},
                        {"far", 100.0f, 20.0f, 0.0f, false},
                        {"z does not count", 10.0f, 20.0f, -1e6f, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Castle c;
    plant_grow_shrink(c);
    // Two vectors in the routine's 192-byte stack frame, 12 bytes apart: the hazard's position
    // first, then the joint's.
    const u32 p = testing::kStackTop - 192 + 0x24, q = testing::kStackTop - 192 + 0x30;
    c.f.stub(kHazardQuery, [p](rt::Cpu& cpu) {
      EXPECT_EQ(cpu.regs.gpr[3], p);
      rt::write32(cpu, cpu.regs.gpr[3], bits(10.0f));
      rt::write32(cpu, cpu.regs.gpr[3] + 4, bits(20.0f));
      rt::write32(cpu, cpu.regs.gpr[3] + 8, bits(0.0f));
      cpu.regs.gpr[3] = 0x80000000;  // any nonzero answer: the hazard is there
    });
    const f32 qx = k.qx, qy = k.qy, qz = k.qz;
    c.f.stub(kWorldPos, [qx, qy, qz](rt::Cpu& cpu) {
      rt::write32(cpu, cpu.regs.gpr[5], bits(qx));
      rt::write32(cpu, cpu.regs.gpr[5] + 4, bits(qy));
      rt::write32(cpu, cpu.regs.gpr[5] + 8, bits(qz));
    });
    set_slots(c, {{1, 0, 0, 0x10, 0, 0.3f, 0, 0, 20}});
    c.run(kGrowShrink, {kG, 1});
    EXPECT_EQ(c.cpu.regs.gpr[3], 0u);
    const auto pos = c.calls(kWorldPos);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_EQ(pos[0].arg(3), joint(1));
    EXPECT_EQ(pos[0].arg(4), 0u);
    EXPECT_EQ(pos[0].arg(5), q);
    // Recomputed from the rounded single-precision inputs, since 20 + 31.9 - 20 need not give 31.9
    // back. The sum must match the square root's argument exactly.
    const f32 dx = qx - 10.0f, dy = qy - 20.0f;
    const f32 xx = dx * dx, yy = dy * dy;
    ASSERT_EQ(c.calls(kSqrtf).size(), 1u);
    EXPECT_EQ(c.calls(kSqrtf)[0].farg(1), f64(xx + yy));
    EXPECT_EQ(rt::read32(c.cpu, joint(1) + 0x14), k.waits ? 0x10u : 0u);
    // Both bytes are reset even when the segment has to stay hidden.
    EXPECT_EQ(rt::read8(c.cpu, kR + 0x134), 0u);
    EXPECT_EQ(rt::read8(c.cpu, kR + 0x139), 0u);
  }
}

TEST(CastleGroupGrowShrink, ShownSegmentsGrowAndReachFullSize) {
  Castle c;
  plant_grow_shrink(c);
  // Two tables of five pointers, with strides 76 and 120. The distinct entries show which index
  // was used: slot 1 must pass 0x801D0550 + 76 = 0x801D059C and 0x801D06CC + 120 = 0x801D0744.
  for (u32 i = 0; i < 5; ++i) {
    c.f.set_u32(0x803B7F28 + 4 * i, 0x801D0550 + 76 * i);
    c.f.set_u32(0x803B7F3C + 4 * i, 0x801D06CC + 120 * i);
  }
  c.answer(kItemNew, 0x807F0100);
  set_slots(c, {
                   {1, 0, 0, 0, 0, 0.5f, 0, 0, 20},       // grows by 0.25, no B: no item at full size
                   {2, 3, 4, 0, 0, 0, 0.875f, 0.2f, 21},  // B shown: full size with an item
                   {5, 6, 7, 0, 0x10, 0, 0, 0.9f, 22},    // C shown: full size, no item
                   {8, 0, 0, 0, 0, 1.0f, 0, 0, 23},       // already full
                   {9, 0, 0, 0, 0, 0.75f, 0, 0, 24},      // exactly full: collision on, no item
               });
  // A stale pointer in slot 1, which the new item's address must replace.
  c.f.set_u32(kR + 0x10C + 4 * 1, 0x1234);
  c.run(kGrowShrink, {kG, 1});
  EXPECT_EQ(c.cpu.regs.gpr[3], 0u);
  // 0.5 + 0.25 stays below full size, which is why the run reports 0. Joint 3 would reach 1.125
  // and is held at 1.0, while joint 9 lands on 1.0 exactly and counts as full.
  EXPECT_EQ(f32_at(c.cpu, joint(1) + 0x30), 0.75f);
  EXPECT_EQ(f32_at(c.cpu, joint(3) + 0x30), 1.0f);
  EXPECT_EQ(f32_at(c.cpu, joint(7) + 0x30), 1.0f);
  EXPECT_EQ(f32_at(c.cpu, joint(8) + 0x30), 1.0f);
  EXPECT_EQ(f32_at(c.cpu, joint(9) + 0x30), 1.0f);
  // Collision comes on only in the call that reaches full size, so id 23, which was full before,
  // is absent, as is id 20, which is still growing.
  EXPECT_EQ(c.args(kCollOn, 3), (std::vector<u32>{21, 22, 24}));
  const auto items = c.calls(kItemNew);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].arg(3), 0u);
  EXPECT_EQ(items[0].arg(4), 2u);
  EXPECT_EQ(items[0].arg(5), kR);
  EXPECT_EQ(items[0].arg(6), joint(3));
  EXPECT_EQ(items[0].arg(7), 0u);
  EXPECT_EQ(items[0].arg(8), 0x801D059Cu);
  EXPECT_EQ(items[0].arg(9), 0x801D0744u);
  const u32 frame = testing::kStackTop - 192;
  // The last entry of each table, read from the stack frame, shows that the copies there reach as
  // far as slot 4.
  EXPECT_EQ(rt::read32(c.cpu, frame + 0x50 + 16), 0x801D0550u + 76 * 4);
  EXPECT_EQ(rt::read32(c.cpu, frame + 0x3C + 16), 0x801D06CCu + 120 * 4);
  EXPECT_EQ(rt::read32(c.cpu, kR + 0x10C + 4), 0x807F0100u);
  const auto box = c.calls(kItemBox);
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(box[0].arg(3), 0x807F0100u);
  for (u32 n = 1; n <= 6; ++n) EXPECT_EQ(box[0].farg(n), 0.0) << n;
  EXPECT_EQ(box[0].farg(7), 8.0);
  EXPECT_EQ(c.args(kItemOn, 3), std::vector<u32>{0x807F0100});
  EXPECT_EQ(c.args(kMtxDirtySub, 3), (std::vector<u32>{joint(1), joint(3), joint(7), joint(9)}));
  EXPECT_EQ(c.sites(kGrowShrink, kMtxDirtySub), (std::vector<u32>{at(36), at(36), at(36), at(36)}));
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(rt::read8(c.cpu, kR + 0x134 + i), 0x77u);

  // Everything at full size: complete.
  c.f.clear_calls();
  // Only joint 1 was still short of full size; the others keep the 1.0 from the first run.
  c.f.set_f32(joint(1) + 0x30, 1.0f);
  c.run(kGrowShrink, {kG, 1});
  EXPECT_EQ(c.cpu.regs.gpr[3], 1u);
  EXPECT_TRUE(c.calls(kCollOn).empty());

  // The forwarding entry hands both arguments on and the result back.
  c.f.clear_calls();
  c.plant(kGrowFwd, {kGrowShrink});
  // This replaces the routine under test with a stub, so it has to come after the last real run in
  // this test.
  c.f.stub(kGrowShrink, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xABCD; });
  // A value other than 0 or 1 shows that the argument is passed on whole and not reduced to a
  // flag.
  c.run(kGrowFwd, {kG, 0x80000001});
  ASSERT_EQ(c.calls(kGrowShrink).size(), 1u);
  EXPECT_EQ(c.calls(kGrowShrink)[0].arg(3), kG);
  EXPECT_EQ(c.calls(kGrowShrink)[0].arg(4), 0x80000001u);
  EXPECT_EQ(c.cpu.regs.gpr[3], 0xABCDu);
}

}  // namespace
}  // namespace korv::game::castle_test
