// Inverse kinematics of a joint chain: the first joint's solve (chain shape,
// constraints, pole and twist, the triangle) and the second joint's aim with
// its bend limits: their asserts, early returns and calls by the port
// fixture, their floating-point sequences in lockstep with their guest code
// in both modes.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "rt/access.h"
#include "sub11_jobj.h"
#include "testing/fatal_text.h"

namespace korv::game::sub11_tests {
namespace {

using namespace jobj;
// Stack addresses in the expected calls are worked out from here: the first joint's solve uses a
// 264-byte frame, the second's 208 bytes.
constexpr u32 kTop = testing::kStackTop;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr u32 kMakeMatrixStandIn = 0x80530040;

// Reference objects: enabled, of a type and subtype; fields by kind.
constexpr u32 kIkParams = 0xC0000000, kIkParamsBend = 0xC0000004, kPositionTarget = 0x90000001,
              kPoleTarget = 0x90000003, kLowerLimit = 0xA0000005, kUpperLimit = 0xA0000006;

// A chain made in an arena: the first joint (under a parent), the second
// joint (or none) and the effector, with their reference lists.
struct Chain {
  // A zero second joint means a chain of one bone, where the effector hangs directly below the
  // first joint.
  u32 parent = 0, first = 0, second = 0, effector = 0;
};

// Writes one reference object: next pointer at +0, flags at +4, two floats at +8 and +0xC, and up
// to four more from +0x10 before its 0x20 bytes are full. Any arena with alloc, set_u32 and
// set_f32 will do.
template <class Arena>
u32 robj(Arena& m, u32& list, u32 flags, f32 f8 = 0.0f, f32 fc = 0.0f, std::initializer_list<f32> at10 = {}) {
  const u32 r = m.alloc(0x20);
  m.set_u32(r + 0x04, flags);
  m.set_f32(r + 0x08, f8);
  m.set_f32(r + 0x0C, fc);
  u32 at = r + 0x10;
  for (const f32 v : at10) {
    m.set_f32(at, v);
    at += 4;
  }
  // The object goes in at the front and list becomes the new head. A joint's +0x80 word must
  // therefore be set after the last object is made, or it would miss the later ones.
  m.set_u32(r, list);
  list = r;
  return r;
}

// ---- resolveIKJoint1 by the port fixture ---------------------------------------------------

struct Ik1Fixture : JobjFixture {
  // Answers the solve's lookups from a map instead of walking real lists, so the list addresses
  // only serve as keys and a test removes an object by erasing its entry. The vector and matrix
  // calls do no maths, which leaves call order, pointers and early returns to be checked.
  Chain c;
  u32 first_list = 0, second_list = 0, effector_list = 0;
  // The answers of TUL_RObjGetByType by (list, type, subtype), else 0.
  std::map<std::tuple<u32, u32, u32>, u32> objects;
  f64 distance_squared = 4.0;
  Ik1Fixture() {
    stub(a::TUL_RObjGetByType, [this](rt::Cpu& cpu) {
      const auto it = objects.find({cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]});
      cpu.regs.gpr[3] = it == objects.end() ? 0 : it->second;
    });
    // Subtype 3, the pole, is answered with 0 and any other with 1. No position is written, since
    // only the call's arguments matter here.
    stub(a::TUL_RObjGetGlobalPosition, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[4] == 3 ? 0 : 1; });
    stub(a::PSVECDotProduct, [this](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = distance_squared; });
    // The parent's translation comes back as 21, 22, 23, while the default base below is -5, -6,
    // -7. The position column therefore shows which of the two sources was used.
    stub(a::TUL_MtxGetTranslate, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < 3; ++i) rt::write32(cpu, cpu.regs.gpr[4] + 4 * i, std::bit_cast<u32>(f32(21 + i)));
    });
    stub_all({a::TUL_RObjUpdateAll, a::PSVECSubtract, a::PSVECScale, a::PSVECAdd, a::PSVECCrossProduct,
              a::PSMTXRotAxisRad, a::PSMTXMultVec});
    for (u32 i = 0; i < 3; ++i) set_f32(0x803B94C4 + 4 * i, -5.0f - f32(i));
    set_f32(0x804DE558, 1.0e-6f);
  }
  // Bits 0x00600000 give the joint's place in the chain: 0x00200000 first, 0x00400000 second, both
  // for the effector. The unrelated joint comes first among the children, so a search that took
  // the first child without looking at these bits would pick the wrong one.
  void build(bool two_bones, bool parent = true) {
    c.first = joint(0x00200000);
    if (parent) {
      c.parent = joint();
      adopt(c.parent, {c.first});
    }
    const u32 other = joint();
    if (two_bones) {
      c.second = joint(0x00400000);
      c.effector = joint(0x00600000);
      adopt(c.first, {other, c.second});
      adopt(c.second, {c.effector});
    } else {
      c.effector = joint(0x00600000);
      adopt(c.first, {other, c.effector});
    }
    first_list = alloc(0x20);
    second_list = alloc(0x20);
    effector_list = alloc(0x20);
    set_u32(c.first + 0x80, first_list);
    if (c.second) set_u32(c.second + 0x80, second_list);
    set_u32(c.effector + 0x80, effector_list);
    objects[{first_list, 0x40000000, 0}] = alloc(0x10);
    objects[{second_list, 0x40000000, 0}] = alloc(0x10);
    objects[{effector_list, 0x10000000, 1}] = alloc(0x10);
  }
};

// Each case removes one thing the solve depends on. Clearing the effector's flags leaves it in the
// tree but no longer recognisable as an effector, and both chain shapes then end at the same
// assert.
TEST(ResolveIKJoint1, AssertsMissingIKParametersOrEffector) {
  struct Case {
    const char* name;
    bool two_bones;
    int missing;  // 0 the first joint's parameters, 1 the second joint's, 2 the effector
    u32 line, message;
  };
  const Case cases[] = {{"first joint's parameters", true, 0, 2131, 0x804D5DD0},
                        {"second joint's parameters", true, 1, 2142, 0x804D5DD0},
                        {"no effector, two bones", true, 2, 2084, 0x804D5DCC},
                        {"no effector, one bone", false, 2, 2084, 0x804D5DCC}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Ik1Fixture f;
    f.build(k.two_bones);
    if (k.missing == 0) f.objects.erase({f.first_list, 0x40000000, 0});
    if (k.missing == 1) f.objects.erase({f.second_list, 0x40000000, 0});
    if (k.missing == 2) f.set_u32(f.c.effector + 0x14, 0);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(resolveIKJoint1, {f.c.first}); }),
              assert_text(kFile, k.line, k.message));
  }
}

// The lookups run in a fixed order: the first joint's parameters, the second joint's if there is
// one, then the effector's position target. A missing target ends the solve there, with no call
// after it and nothing stored outside the stack.
TEST(ResolveIKJoint1, AnEffectorWithoutAPositionTargetWritesNothing) {
  for (const bool two : {true, false}) {
    SCOPED_TRACE(two ? "two bones" : "one bone");
    Ik1Fixture f;
    f.build(two);
    f.objects.erase({f.effector_list, 0x10000000, 1});
    const auto log = f.call_with(resolveIKJoint1, {f.c.first});
    EXPECT_TRUE(stores_off_stack(log).empty());
    std::vector<u32> expected = {a::TUL_RObjGetByType};
    if (two) expected.push_back(a::TUL_RObjGetByType);
    expected.push_back(a::TUL_RObjGetByType);
    EXPECT_EQ(f.targets(), expected);
    EXPECT_EQ(f.calls().back().arg(3), f.effector_list);
  }
}

// The expected call list is built up from the case's switches. A pole replaces the constraint
// update and the possible matrix rebuild, and the twist turns the pole direction only if it is not
// zero. NaN compares unequal to zero, so it takes the turning path.
TEST(ResolveIKJoint1, ChainShapeConstraintsAndPoleDecideTheCalls) {
  struct Case {
    const char* name;
    bool two_bones, pole, dirty, parent;
    f32 twist;
  };
  const Case cases[] = {
      {"two bones, a pole, a twist", true, true, false, true, 0.5f},
      {"two bones, a pole without twist", true, true, false, true, 0.0f},
      {"a NaN twist still rotates", true, true, false, true, kNaN},
      {"no pole: the constraints then the matrix", true, false, true, true, 0.5f},
      {"no pole, a clean joint, no parent", false, false, false, false, 0.5f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Ik1Fixture f;
    f.build(k.two_bones, k.parent);
    if (k.dirty) f.set_u32(f.c.first + 0x14, 0x00200040);
    // The twist is the float at +0x0C of the first joint's parameter object. It is also 0.5 in the
    // two cases without a pole, where no rotation may follow from it.
    f.set_f32(f.objects.at({f.first_list, 0x40000000, 0}) + 0x0C, k.twist);
    if (k.pole) {
      f.objects[{f.first_list, 0x10000000, 3}] = f.alloc(0x10);
      // Replaces the constructor's answer so that the pole position is reported as found too.
      f.stub(a::TUL_RObjGetGlobalPosition, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
    }
    f.call_with(resolveIKJoint1, {f.c.first});
    const u32 sp = kTop - 264;
    std::vector<u32> expected = {a::TUL_RObjGetByType};
    if (k.two_bones) expected.push_back(a::TUL_RObjGetByType);
    expected.push_back(a::TUL_RObjGetByType);
    expected.push_back(a::TUL_RObjGetByType);
    if (!k.pole) {
      expected.push_back(a::TUL_RObjUpdateAll);
      // The constraint update runs in either case without a pole, but the matrix is rebuilt only
      // for a joint with the dirty bit 0x40 set.
      if (k.dirty) expected.push_back(slot::make_mtx);
    }
    if (k.parent) expected.push_back(a::TUL_MtxGetTranslate);
    for (const u32 t : {a::TUL_RObjGetGlobalPosition, a::PSVECSubtract, a::PSVECDotProduct,
                        a::TUL_RObjGetGlobalPosition})
      expected.push_back(t);
    if (k.pole) {
      expected.push_back(a::PSVECSubtract);
      if (k.twist != 0.0f) {
        expected.push_back(a::PSMTXRotAxisRad);
        expected.push_back(a::PSMTXMultVec);
      }
    }
    for (const u32 t : {a::PSVECCrossProduct, a::PSVECCrossProduct, a::PSVECDotProduct, a::PSVECScale,
                        a::PSVECDotProduct, a::PSVECScale, a::PSVECScale, a::PSVECScale, a::PSVECAdd,
                        a::PSVECDotProduct, a::PSVECScale, a::PSVECCrossProduct})
      expected.push_back(t);
    EXPECT_EQ(f.targets(), expected);
    if (!k.pole) {
      const auto update = f.calls_to(a::TUL_RObjUpdateAll)[0];
      EXPECT_EQ((std::vector<u32>{update.arg(3), update.arg(4), update.arg(5)}),
                (std::vector<u32>{f.first_list, f.c.first, JObjUpdateFunc}));
      EXPECT_EQ(f.word(f.c.first + 0x14), 0x00200000u) << "rebuilt and clean";
    }
    // The target's world position is written straight into the effector at +0x38, where the second
    // joint's solve later expects it. The pole's goes to a stack vector at sp + 92.
    const auto positions = f.calls_to(a::TUL_RObjGetGlobalPosition);
    EXPECT_EQ((std::vector<u32>{positions[0].arg(3), positions[0].arg(4), positions[0].arg(5)}),
              (std::vector<u32>{f.effector_list, 1, f.c.effector + 0x38}));
    EXPECT_EQ((std::vector<u32>{positions[1].arg(3), positions[1].arg(4), positions[1].arg(5)}),
              (std::vector<u32>{f.first_list, 3, sp + 92}));
    const auto sub = f.calls_to(a::PSVECSubtract)[0];
    EXPECT_EQ((std::vector<u32>{sub.arg(3), sub.arg(4), sub.arg(5)}),
              (std::vector<u32>{f.c.effector + 0x38, sp + 176, sp + 140}));
    // The position column: the parent's world position, or the default base.
    for (u32 i = 0; i < 3; ++i)
      EXPECT_EQ(f.single(f.c.first + 0x50 + 0x10 * i), k.parent ? f32(21 + i) : -5.0f - f32(i)) << i;
  }
}

// ---- resolveIKJoint2 by the port fixture ---------------------------------------------------

struct Ik2Fixture : JobjFixture {
  // Sets up the second joint's solve with a parent, a sibling ahead of the effector, the parent's
  // parameters and a position target. The joint's own parameters and limits are left out, because
  // the solve asks for them only in some cases.
  u32 parent = 0, joint_ = 0, effector = 0, parent_list = 0, list = 0, effector_list = 0;
  std::map<std::tuple<u32, u32, u32>, u32> objects;
  f64 cosine = 0.5, arc = 1.0;
  Ik2Fixture() {
    stub(a::TUL_RObjGetByType, [this](rt::Cpu& cpu) {
      const auto it = objects.find({cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]});
      cpu.regs.gpr[3] = it == objects.end() ? 0 : it->second;
    });
    // The same function serves for the cosine and for lengths, so the stub tells them apart by the
    // first argument. r1 is still the solve's stack pointer here, which makes r1 + 40 the address
    // of V in its frame.
    stub(a::PSVECDotProduct, [this](rt::Cpu& cpu) {
      // The cosine is the dot product of V (r1 + 40) with Q; the lengths are 1.
      cpu.regs.fpr[1].ps0 = cpu.regs.gpr[3] == cpu.regs.gpr[1] + 40 ? cosine : 1.0;
    });
    stub(a::acosf, [this](rt::Cpu& cpu) { cpu.regs.fpr[1].ps0 = arc; });
    // Writes 7, 8, 9 to the output vector. Finding them in the joint's position column proves that
    // the sum was stored there.
    stub(a::PSVECAdd, [](rt::Cpu& cpu) {
      for (u32 i = 0; i < 3; ++i) rt::write32(cpu, cpu.regs.gpr[5] + 4 * i, std::bit_cast<u32>(f32(7 + i)));
    });
    stub_all({a::PSVECSubtract, a::PSVECScale, a::PSVECNormalize, a::PSVECCrossProduct, a::PSMTXRotAxisRad,
              a::PSMTXMultVec});
    // The cosine is compared with 1 and -1 before any arc cosine is taken. At or beyond those ends
    // the angle is the constant 0 or 3 instead.
    set_f32(0x804DE540, 1.0f);
    set_f32(0x804DE530, 0.0f);
    set_f32(0x804DE570, -1.0f);
    set_f32(0x804DE574, 3.0f);
    parent = joint(0x00200000);
    joint_ = joint(0x00400000);
    effector = joint(0x00600000);
    adopt(parent, {joint_});
    adopt(joint_, {joint(), effector});
    parent_list = alloc(0x20);
    list = alloc(0x20);
    effector_list = alloc(0x20);
    set_u32(parent + 0x80, parent_list);
    set_u32(joint_ + 0x80, list);
    set_u32(effector + 0x80, effector_list);
    objects[{parent_list, 0x40000000, 0}] = alloc(0x10);
    objects[{effector_list, 0x10000000, 1}] = alloc(0x10);
  }
  // Subtype 5 is the lower limit and 6 the upper; the angle is read from +8.
  u32 limit(u32 subtype, f32 angle) {
    const u32 r = alloc(0x10);
    set_f32(r + 0x08, angle);
    objects[{list, 0x20000000, subtype}] = r;
    return r;
  }
  // The low flag bit 4 sets the sign of the bend: with it the measured angle stays positive,
  // without it the angle is negated before the limits are applied.
  void params(bool bend) {
    const u32 r = alloc(0x10);
    set_u32(r + 0x04, bend ? kIkParamsBend : kIkParams);
    objects[{list, 0x40000000, 0}] = r;
  }
};

// The joint's own parameters are missing from the constructor on purpose. Adding just an upper
// limit makes the solve need the bend sign and fail on it, while the tests without limits pass
// without parameters.
TEST(ResolveIKJoint2, AssertsAMissingEffectorOrMissingIKParameters) {
  {
    Ik2Fixture f;
    f.set_u32(f.effector + 0x14, 0);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(resolveIKJoint2, {f.joint_}); }),
              assert_text(kFile, 2084, 0x804D5DCC));
  }
  {
    Ik2Fixture f;
    f.objects.erase({f.parent_list, 0x40000000, 0});
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(resolveIKJoint2, {f.joint_}); }),
              assert_text(kFile, 2300, 0x804D5DD0));
  }
  {
    Ik2Fixture f;
    f.limit(6, 1.0f);
    EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(resolveIKJoint2, {f.joint_}); }),
              assert_text(kFile, 2334, 0x804D5DD0))
        << "the joint's parameters are looked for only with a limit";
  }
}

// Either gap ends the solve after a single lookup, before a matrix or position is touched.
TEST(ResolveIKJoint2, WithoutATargetOrAParentNothingIsWritten) {
  for (const bool no_target : {true, false}) {
    Ik2Fixture f;
    if (no_target) f.objects.erase({f.effector_list, 0x10000000, 1});
    else f.set_u32(f.joint_ + 0x0C, 0);
    EXPECT_TRUE(stores_off_stack(f.call_with(resolveIKJoint2, {f.joint_})).empty());
    EXPECT_EQ(f.targets(), std::vector<u32>{a::TUL_RObjGetByType});
  }
}

TEST(ResolveIKJoint2, TheSignedBendAngleIsClampedByTheLimitsBeforeTheParentsAxisIsTurned) {
  struct Case {
    const char* name;
    bool lower, upper, bend;
    f64 cosine, arc;
    bool acos;
    f64 turned;  // the angle handed to PSMTXRotAxisRad, or NaN for no turn
  };
  const f64 none = std::numeric_limits<f64>::quiet_NaN();
  // An arc of 9 marks the cases where the arc cosine must not be called. At the bottom both 9 and
  // the constant 3 would be clamped to 1, so only the count of acosf calls can tell them apart. A
  // NaN cosine fails both end comparisons and so reaches acosf: 2 becomes -2 and is clamped to
  // -0.25.
  const Case cases[] = {
      {"no limits", false, false, false, 0.5, 1.0, false, none},
      {"inside both limits", true, true, true, 0.5, 0.25, true, none},
      {"negated below the lower limit", true, true, false, 0.5, 0.5, true, -0.25},
      {"above the upper limit", false, true, true, 0.5, 1.5, true, 1.0},
      {"a cosine at the top gives the small angle", true, false, true, 1.0, 9.0, false, none},
      {"a cosine at the bottom gives the large angle", false, true, true, -1.0, 9.0, false, 1.0},
      {"a NaN cosine goes to the arc cosine", true, true, false, none, 2.0, true, -0.25},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Ik2Fixture f;
    f.cosine = k.cosine;
    f.arc = k.arc;
    if (k.lower || k.upper) f.params(k.bend);
    if (k.lower) f.limit(5, -0.25f);
    if (k.upper) f.limit(6, 1.0f);
    f.call_with(resolveIKJoint2, {f.joint_});
    EXPECT_EQ(f.calls_to(a::acosf).size(), k.acos ? 1u : 0u);
    const auto turns = f.calls_to(a::PSMTXRotAxisRad);
    if (std::isnan(k.turned)) {
      EXPECT_TRUE(turns.empty());
    } else {
      ASSERT_EQ(turns.size(), 1u);
      EXPECT_EQ(turns[0].farg(1), k.turned);
      // In the 208-byte frame the rotation matrix is at sp + 52, its axis at sp + 28 and V at sp +
      // 40. The turned direction lands at sp + 124.
      const u32 sp = kTop - 208;
      EXPECT_EQ((std::vector<u32>{turns[0].arg(3), turns[0].arg(4)}), (std::vector<u32>{sp + 52, sp + 28}));
      const auto mult = f.calls_to(a::PSMTXMultVec)[0];
      EXPECT_EQ((std::vector<u32>{mult.arg(3), mult.arg(4), mult.arg(5)}),
                (std::vector<u32>{sp + 52, sp + 40, sp + 124}));
    }
    if (!k.lower && !k.upper) {
      EXPECT_EQ(f.calls_to(a::PSVECNormalize).size(), 0u) << "the angle is not measured";
    }
    // Checked in every case, since the position is stored whether or not a limit applied.
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f.single(f.joint_ + 0x50 + 0x10 * i), f32(7 + i)) << "the position column";
  }
}

TEST(ResolveIK, BothJointsKeepTheCallersSavedRegisters) {
  {
    Ik1Fixture f;
    f.build(true);
    f.objects[{f.first_list, 0x10000000, 3}] = f.alloc(0x10);
    mark_saved_registers(f.cpu());
    f.call_with(resolveIKJoint1, {f.c.first});
    EXPECT_EQ(changed_saved_registers(f.cpu()), std::vector<std::string>{}) << "first joint";
  }
  {
    // A lower limit without the bend bit sends the solve down its longer path: the default arc of
    // 1 becomes -1, falls below -0.25 and is turned.
    Ik2Fixture f;
    f.params(false);
    f.limit(5, -0.25f);
    f.cosine = 0.5;
    mark_saved_registers(f.cpu());
    f.call_with(resolveIKJoint2, {f.joint_});
    EXPECT_EQ(changed_saved_registers(f.cpu()), std::vector<std::string>{}) << "second joint";
  }
}

// ---- lockstep ---------------------------------------------------------------------------

// TUL_RObjGetByType and TUL_RObjGetGlobalPosition as the bench has them: the
// first enabled object of the type and subtype (0 any), and the position at
// +0x10 of the first such target.
u32 find_robj(rt::Cpu& cpu, u32 list, u32 type, u32 subtype) {
  // The top bit enables an object, the next three give its type and the low 28 its subtype.
  // 0x90000001 is thus an enabled object of type 0x10000000, subtype 1, while 0x10000002 is passed
  // over as disabled. The list is walked from its head, so the object added last wins.
  for (u32 r = list; r != 0; r = rt::read32(cpu, r)) {
    const u32 flags = rt::read32(cpu, r + 4);
    if ((flags & 0x80000000) && (flags & 0x70000000) == type && (subtype == 0 || (flags & 0x0FFFFFFF) == subtype))
      return r;
  }
  return 0;
}
void get_by_type(rt::Cpu& cpu) {
  cpu.regs.gpr[3] = find_robj(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4], cpu.regs.gpr[5]);
}
// The subtype comes in r4 and the output vector in r5. If nothing matches, r3 is 0 and the output
// keeps its former contents.
void global_position(rt::Cpu& cpu) {
  const u32 r = find_robj(cpu, cpu.regs.gpr[3], 0x10000000, cpu.regs.gpr[4]);
  if (r) {
    for (u32 i = 0; i < 3; ++i) rt::write32(cpu, cpu.regs.gpr[5] + 4 * i, rt::read32(cpu, r + 0x10 + 4 * i));
  }
  cpu.regs.gpr[3] = r ? 1 : 0;
}

struct IkConstants {
  // The solve reads these from fixed addresses, so a test can change them. In the second set,
  // values such as the two default scales, equal in the first, differ from each other. A constant
  // read from the wrong address or built into the code therefore shows up as a mismatch. The
  // tables fill the fields by position, so the order matters.
  const char* name;
  f32 k893, k895, k1706, k1707, k1709, k1710, k1799, k1800;
  f64 k901, k1708;
  f32 default_scale[3], default_base[3], default_scale2[3];
};
constexpr IkConstants kIkConstants[] = {
    {"usual constants", 0.0f, 1.0f, 1.0e-6f, 1.0e-10f, 0.25f, 2.0f, -1.0f, 3.14159265f, 0.5, 3.0,
     {1, 1, 1}, {0, 0, 0}, {1, 1, 1}},
    {"unusual constants", 0.0625f, 1.5f, 0.01f, 0.125f, 0.3f, 1.75f, -0.875f, 2.5f, 0.4375, 2.75,
     {1.5f, 0.5f, 2.0f}, {0.25f, -1.0f, 3.0f}, {0.75f, 1.25f, -1.0f}},
};

// Runs a solve against its guest code with lookups that walk real lists, unlike the map of the
// fixtures above. The constraint update and the matrix rebuild are logged as calls.
struct IkBench : JobjBench {
  explicit IkBench(const IkConstants& k) : JobjBench(kMakeMatrixStandIn) {
    register_unit("tulcore/baselib/mtx");
    register_host_maths(*this);
    register_port(a::TUL_RObjGetByType, get_by_type, rt::return_kind::r3);
    register_port(a::TUL_RObjGetGlobalPosition, global_position, rt::return_kind::r3);
    logged(3, false, {a::TUL_RObjUpdateAll});
    logged(1, false, {kMakeMatrixStandIn});
    set_f32(0x804DE530, k.k893);
    set_f32(0x804DE540, k.k895);
    set_f32(0x804DE558, k.k1706);
    set_f32(0x804DE55C, k.k1707);
    set_f32(0x804DE568, k.k1709);
    set_f32(0x804DE56C, k.k1710);
    set_f32(0x804DE570, k.k1799);
    set_f32(0x804DE574, k.k1800);
    // These two are doubles and take eight bytes each, so they are written as 64-bit words.
    rt::write64(cpu(), 0x804DE548, std::bit_cast<u64>(k.k901));
    rt::write64(cpu(), 0x804DE560, std::bit_cast<u64>(k.k1708));
    set_vec(0x803B94B8, k.default_scale[0], k.default_scale[1], k.default_scale[2]);
    set_vec(0x803B94C4, k.default_base[0], k.default_base[1], k.default_base[2]);
    set_vec(0x803B94D0, k.default_scale2[0], k.default_scale2[1], k.default_scale2[2]);
  }
};

// A chain scene: lengths, scales, the target and pole, and what is missing.
struct IkScene {
  // The defaults describe a complete chain with two bones, a pole and a twist. Each scene then
  // changes only what it is about.
  const char* name;
  bool two_bones = true, parent = true, pole = true, first_scale = true, second_scale = true, dirty = false;
  bool bend = false, target = true;
  f32 l1 = 2.0f, l2 = 1.5f, second_scale_x = 1.0f, twist = 0.3f;
  f32 target_at[3] = {1.0f, 2.5f, -0.5f};
  f32 pole_at[3] = {0.0f, 1.0f, 4.0f};
  bool lower = false, upper = false;
  f32 lower_at = -0.5f, upper_at = 0.5f;
};

// Lays out the whole chain in the bench's memory. The parent's matrix and the first joint's share
// the position column (0.5, -0.25, 2), which is the base of the solve when there is a parent.
Chain build_chain(IkBench& b, const IkScene& s) {
  Chain c;
  c.parent = b.joint();
  c.first = b.joint(s.dirty ? 0x00200040 : 0x00200000);
  if (s.parent) b.adopt(c.parent, {c.first});
  b.set_mtx(c.parent + 0x44, {0.0f, -1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.0f, -0.25f, 0.0f, 0.0f, 1.0f, 2.0f});
  b.set_mtx(c.first + 0x44, {0.8f, -0.6f, 0.0f, 0.5f, 0.6f, 0.8f, 0.0f, -0.25f, 0.0f, 0.0f, 1.0f, 2.0f});
  u32 first_list = 0, second_list = 0, effector_list = 0;
  robj(b, first_list, kIkParams, s.l1, s.twist);
  if (s.pole) robj(b, first_list, kPoleTarget, 0.0f, 0.0f, {s.pole_at[0], s.pole_at[1], s.pole_at[2]});
  // Added last, so it heads the list and every lookup has to step over it.
  robj(b, first_list, 0x10000002);  // a disabled position target of another subtype
  b.set_u32(c.first + 0x80, first_list);
  if (s.first_scale) {
    const u32 v = b.alloc(12);
    b.set_vec(v, 1.25f, 0.8f, 1.0f);
    b.set_u32(c.first + 0x74, v);
  }
  const u32 sibling = b.joint();
  c.effector = b.joint(0x00600000);
  if (s.two_bones) {
    c.second = b.joint(0x00400000);
    b.adopt(c.first, {sibling, c.second});
    // The joint ahead of the effector carries 0x00200000, one of the effector's two bits. A search
    // that tested for either bit instead of both would stop there.
    b.adopt(c.second, {b.joint(0x00200000), c.effector});
    robj(b, second_list, s.bend ? kIkParamsBend : kIkParams, s.l2);
    if (s.lower) robj(b, second_list, kLowerLimit, s.lower_at);
    if (s.upper) robj(b, second_list, kUpperLimit, s.upper_at);
    b.set_u32(c.second + 0x80, second_list);
    b.set_f32(c.second + 0x2C, s.second_scale_x);
    // Twelve different values, so an element left unwritten or taken from the wrong place can be
    // told from its neighbours.
    b.set_mtx(c.second + 0x44, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    if (s.second_scale) {
      const u32 v = b.alloc(12);
      b.set_vec(v, 0.9f, 1.1f, 1.3f);
      b.set_u32(c.second + 0x74, v);
    }
  } else {
    b.adopt(c.first, {sibling, c.effector});
  }
  if (s.target) robj(b, effector_list, kPositionTarget, 0.0f, 0.0f, {s.target_at[0], s.target_at[1], s.target_at[2]});
  b.set_u32(c.effector + 0x80, effector_list);
  // A value no scene uses as its target, which shows whether the solve wrote the effector's
  // position.
  b.set_vec(c.effector + 0x38, 9.0f, 9.0f, 9.0f);
  return c;
}

// Every scene starts from a fresh default, so changes do not carry over from one to the next.
std::vector<IkScene> ik_scenes() {
  std::vector<IkScene> out;
  const auto add = [&](const char* name, auto change) {
    IkScene s;
    s.name = name;
    change(s);
    out.push_back(s);
  };
  add("two bones with a pole and a twist", [](IkScene&) {});
  add("bent the other way", [](IkScene& s) { s.bend = true; });
  add("no twist", [](IkScene& s) { s.twist = 0.0f; });
  add("a NaN twist", [](IkScene& s) { s.twist = kNaN; });
  add("no pole, the constraints and the matrix", [](IkScene& s) {
    s.pole = false;
    s.dirty = true;
  });
  add("one bone", [](IkScene& s) { s.two_bones = false; });
  add("no parent, no scale vectors", [](IkScene& s) {
    s.parent = false;
    s.first_scale = false;
    s.second_scale = false;
  });
  // The target is about 50 units from the base, while the bones reach 3.5 before scaling, so no
  // triangle can be formed.
  add("a target out of reach", [](IkScene& s) {
    s.target_at[0] = 30.0f;
    s.target_at[1] = -40.0f;
  });
  // The base is (0.5, -0.25, 2), which leaves a distance of about 0.0001 and a nearly undefined
  // direction. Equal bone lengths let the chain fold back onto its base.
  add("a target at the base", [](IkScene& s) {
    s.l1 = 1.0f;
    s.l2 = 1.0f;
    s.target_at[0] = 0.5f;
    s.target_at[1] = -0.25f;
    s.target_at[2] = 2.0001f;
  });
  add("a scaled second bone", [](IkScene& s) { s.second_scale_x = -2.0f; });
  add("no position target", [](IkScene& s) { s.target = false; });
  add("limits that hold", [](IkScene& s) {
    s.lower = true;
    s.upper = true;
    s.lower_at = -3.0f;
    s.upper_at = 3.0f;
  });
  // Without the bend bit the angle is negated and cannot reach 0.5, so this limit applies whatever
  // the geometry gives. The next scene does the same from the other side: a positive angle is
  // above -2.
  add("a lower limit that clamps", [](IkScene& s) {
    s.lower = true;
    s.upper = true;
    s.lower_at = 0.5f;
  });
  add("an upper limit that clamps, bent", [](IkScene& s) {
    s.upper = true;
    s.bend = true;
    s.upper_at = -2.0f;
  });
  return out;
}

// Fourteen scenes under two sets of constants and two modes give 56 checks of the first joint. The
// second joint is skipped for the single bone, which leaves 52.
TEST(ResolveIKLockstep, BothJointsOfAChainMatchTheirGuestCodeInBothModes) {
  for (const IkConstants& k : kIkConstants) {
    for (const u8 mode : sub6_tests::kBothModes) {
      const sub6_tests::FpModeScope scope(mode);
      for (const IkScene& s : ik_scenes()) {
        SCOPED_TRACE(fmt::format("{}, mode {}, {}", k.name, mode, s.name));
        {
          SCOPED_TRACE("first joint");
          IkBench b(k);
          const Chain c = build_chain(b, s);
          expect_clean_check_with(b, resolveIKJoint1, {c.first});
        }
        if (s.two_bones) {
          SCOPED_TRACE("second joint");
          // A new bench and chain, so the second joint's check does not depend on what the first
          // solve wrote. The state that solve would leave is set by hand instead.
          IkBench b(k);
          const Chain c = build_chain(b, s);
          // The target the first joint's solve leaves in the effector.
          b.set_vec(c.effector + 0x38, s.target_at[0], s.target_at[1], s.target_at[2]);
          // The parent's matrix gets other axes but keeps its position column, as a solve turns
          // the first joint about a fixed base.
          b.set_mtx(c.first + 0x44, {0.6f, 0.0f, -0.8f, 0.5f, 0.8f, 0.0f, 0.6f, -0.25f, 0.0f, 1.0f, 0.0f, 2.0f});
          expect_clean_check_with(b, resolveIKJoint2, {c.second});
        }
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::sub11_tests
