// Joints: the class record, allocation and initialisation, loading a tree
// from its descriptions, the two reference counts and the unreference
// sequence, removal of sibling chains, release and forgetting, and the
// small entry points of the unit.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "rt/access.h"
#include "sub11_jobj.h"
#include "testing/fatal_text.h"

// Runs the joint functions against guest memory, with their callees stubbed, and checks what they
// call, with which arguments, and which words they store. A test builds joints, descriptions and
// class records by hand, calls one function, then compares the recorded calls and the write log
// with literal lists, so the order of steps is part of what is checked. Virtual methods are
// reached through class record slots that lead to recorded calls, which keeps recursion into
// children and siblings one level deep. Fields are addressed by raw offset, so a layout change
// must be carried through the literals here.
const korv::testing::GuestCode& guest_code_sub11_dobj();

namespace korv::game::sub11_tests {
namespace {

using namespace jobj;
// Stack pointer before the tested function opens its frame. Expectations such as kTop - 16 on a
// recorded call therefore pin the frame size of the caller, here 16 bytes.
constexpr u32 kTop = testing::kStackTop;

// ---- class record, allocation, initialisation -------------------------------------

TEST(JObjInfoInit, InitialisesTulJObjFromTulObjThenStoresItsEightSlotsInOrder) {
  JobjFixture f;
  f.stub(a::tulInitClassInfo);
  const auto log = f.call(JObjInfoInit);
  const auto init = f.calls_to(a::tulInitClassInfo);
  ASSERT_EQ(init.size(), 1u);
  // The last two arguments are the record and object sizes: 80 is 0x50, the size the tests below
  // allocate for a class record, and 136 is 0x88, the end of the joint's fields in the store-order
  // check of JObjLoad.
  EXPECT_EQ((std::vector<u32>{init[0].arg(3), init[0].arg(4), init[0].arg(5), init[0].arg(6), init[0].arg(7),
                              init[0].arg(8)}),
            (std::vector<u32>{tulJObj, a::tulObj, 0x80406AA0, 0x80406AB8, 80, 136}));
  EXPECT_EQ(init[0].sp, kTop - 16);
  // The list is in store order, not offset order: the slots at +0x3C and +0x4C are written last,
  // after +0x48. Sorting it by address would break the comparison.
  EXPECT_EQ(stores_off_stack(log),
            (std::vector<std::string>{store(tulJObj + 0x2C, JObjInit), store(tulJObj + 0x30, JObjRelease),
                                      store(tulJObj + 0x38, JObjAmnesia), store(tulJObj + 0x40, TUL_JObjMakeMatrix),
                                      store(tulJObj + 0x44, TUL_JObjMakePositionMtx),
                                      store(tulJObj + 0x48, TUL_JObjDispSub), store(tulJObj + 0x3C, JObjLoad),
                                      store(tulJObj + 0x4C, JObjReleaseChild)}));
}

// The default class word is optional: zero falls back to tulJObj, while a nonzero value is handed
// to tulNew as it stands. The object tulNew makes must come back in r3 unchanged.
TEST(JObjAlloc, MakesTheDefaultClassOrTulJObjAndAssertsAFailure) {
  for (const u32 dflt : {0u, 0x80690000u}) {
    SCOPED_TRACE(fmt::format("default {:08X}", dflt));
    JobjFixture f;
    f.set_u32(default_class, dflt);
    f.stub_r3(a::tulNew, 0x80691000);
    f.call(TUL_JObjAlloc);
    const auto calls = f.calls_to(a::tulNew);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), dflt != 0 ? dflt : tulJObj);
    EXPECT_EQ(calls[0].sp, kTop - 16);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x80691000u);
  }
  // The failure needs its own fixture because the call ends in the assertion instead of returning.
  // A zero from tulNew is what triggers it.
  JobjFixture f;
  f.stub_r3(a::tulNew, 0);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call(TUL_JObjAlloc); }), assert_text(kFile, 2003, 0x80406ABC));
}

TEST(JObjSetDefaultClass, AssertsAClassNotDerivedFromTulJObjAndStoresAnyClassZeroIncluded) {
  struct Case {
    const char* name;
    u32 cls, descends;
    bool asserts;
  };
  // The derived and unrelated cases use the same class address, so only the stubbed answer of
  // tulIsDescendantOf separates them. Zero stores without asserting even though the stub would
  // answer 0 for it.
  const Case cases[] = {{"zero", 0, 0, false}, {"derived", 0x806A0000, 1, false}, {"unrelated", 0x806A0000, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobjFixture f;
    f.set_u32(default_class, 0x12345678);
    f.stub_r3(a::tulIsDescendantOf, c.descends);
    if (c.asserts) {
      EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(TUL_JObjSetDefaultClass, {c.cls}); }),
                assert_text(kFile, 933, 0x80406894));
      // The call ended in the assertion, so there is no write log to compare for this case.
      continue;
    }
    const auto log = f.call_with(TUL_JObjSetDefaultClass, {c.cls});
    EXPECT_EQ(stores_off_stack(log), (std::vector<std::string>{store(default_class, c.cls)}));
    const auto tests = f.calls_to(a::tulIsDescendantOf);
    // Zero must skip the ancestry test altogether. It is the way to clear the default, after which
    // TUL_JObjAlloc falls back to tulJObj.
    ASSERT_EQ(tests.size(), c.cls ? 1u : 0u);
    if (c.cls) {
      EXPECT_EQ(tests[0].arg(3), c.cls);
      EXPECT_EQ(tests[0].arg(4), tulJObj);
    }
  }
}

TEST(JObjInit, RunsTheParentsInitialiseAndOnANonNegativeResultSetsDirtyAndUnitScale) {
  // The values sit on both sides of the signed boundary: 0x7FFFFFFF is the largest non-negative
  // i32 and 0x80000000 the most negative one. The 5 shows that a positive result is not passed on,
  // since the function then returns 0.
  for (const u32 parent_result : {0u, 5u, 0x7FFFFFFFu, 0xFFFFFFFFu, 0x80000000u}) {
    SCOPED_TRACE(fmt::format("parent gives {:X}", parent_result));
    JobjFixture f;
    constexpr u32 kParentInit = 0x80540000;
    const u32 parent = f.alloc(0x50);
    // The parent's initialise is found through tulJObj_parent at +0x2C, the same slot that
    // JObjInfoInit fills with JObjInit in the joint's own record.
    f.set_u32(parent + 0x2C, kParentInit);
    f.set_u32(tulJObj_parent, parent);
    f.stub_r3(kParentInit, parent_result);
    // Starting with every flag bit set shows that the flags word is overwritten with 0x40 and not
    // merged with its old contents.
    const u32 j = f.joint(0xFFFFFFFF);
    const auto log = f.call_with(JObjInit, {j});
    const auto init = f.calls_to(kParentInit);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].arg(3), j);
    EXPECT_EQ(init[0].sp, kTop - 24);
    // A negative parent result is returned as it is, and the joint must stay untouched.
    if (i32(parent_result) < 0) {
      EXPECT_EQ(f.cpu().regs.gpr[3], parent_result);
      EXPECT_TRUE(stores_off_stack(log).empty());
    } else {
      EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
      // 0x3F800000 is 1.0f, stored to the three scale words at +0x2C, +0x30 and +0x34 after the
      // flags at +0x14.
      EXPECT_EQ(stores_off_stack(log),
                (std::vector<std::string>{store(j + 0x14, 0x40), store(j + 0x2C, 0x3F800000),
                                          store(j + 0x30, 0x3F800000), store(j + 0x34, 0x3F800000)}));
    }
  }
}

// ---- loading ------------------------------------------------------------------------

// A joint description with its transform, flags and payload.
u32 description(JobjFixture& f, u32 flags, u32 child = 0, u32 next = 0, u32 payload = 0) {
  // Layout used by the loader tests: class name at +0x00, flags +0x04, child +0x08, sibling +0x0C,
  // payload +0x10, nine transform words from +0x14, matrix source +0x38 and constraint description
  // +0x3C. The name and the matrix source are not written here; tests that need them set them
  // afterwards.
  const u32 d = f.alloc(0x40);
  f.set_u32(d + 0x04, flags);
  f.set_u32(d + 0x08, child);
  f.set_u32(d + 0x0C, next);
  f.set_u32(d + 0x10, payload);
  // Bit patterns that a copy through floating-point arithmetic could alter: a signalling NaN, the
  // smallest denormal, a quiet NaN and negative zero, mixed with plain values such as -1.0 and
  // 2.0. A bit-for-bit copy keeps them.
  const u32 transform[9] = {0x7F800001, 0x00000001, 0xBF800000, 0x40000000, 0x7FC00000, 0x80000000,
                            0x41200000, 0xC1200000, 0x3DCCCCCD};
  // The last word, i = 8, lands at 0x14 + 32 = 0x34, just below the matrix source at +0x38.
  for (u32 i = 0; i < 9; ++i) f.set_u32(d + 0x14 + 4 * i, transform[i]);
  f.set_u32(d + 0x3C, 0x806F0000);
  return d;
}

struct LoadFixture : JobjFixture {
  // Joints handed out by the TUL_JObjAlloc stub, in order of allocation. When both are made this
  // way, the child is made[0] and the sibling made[1].
  std::vector<u32> made;
  LoadFixture() {
    stub(TUL_JObjAlloc, [this](rt::Cpu& c) {
      const u32 j = joint(0x40);
      made.push_back(j);
      c.regs.gpr[3] = j;
    });
    stub_r3(TUL_DObjLoadDesc, 0x806B0000);
    stub_r3(a::TUL_RObjLoadDesc, 0x806C0000);
    stub_r3(a::TUL_MtxAlloc, 0x806D0000);
    stub_all({a::PSMTXIdentity, a::memcpy, a::TUL_IDInsertToTable});
  }
};

TEST(JObjLoad, LoadsTheChildTreeAndTheSiblingsFirstThenTheJointsOwnFieldsInOrder) {
  LoadFixture f;
  const u32 child = description(f, 0), next = description(f, 0);
  const u32 d = description(f, 0x00000300, child, next, 0x806A0000);
  f.set_u32(d + 0x38, 0x806E0000);
  // The joint starts with 0x00800040 and the description adds 0x300. The result checked below,
  // 0x00800340, proves that the loader merges the flags and keeps the joint's own bits.
  const u32 j = f.joint(0x40 | 0x00800000);
  const u32 parent = 0x80650000;
  const auto log = f.call_with(JObjLoad, {j, d, parent});
  ASSERT_EQ(f.made.size(), 2u);
  // memcpy is left out of this list and checked separately below.
  EXPECT_EQ(f.targets({a::memcpy}), (std::vector<u32>{TUL_JObjAlloc, slot::load, TUL_JObjAlloc, slot::load,
                                                      TUL_DObjLoadDesc, a::TUL_RObjLoadDesc, a::PSMTXIdentity,
                                                      a::TUL_MtxAlloc, a::TUL_IDInsertToTable}));
  const auto loads = f.calls_to(slot::load);
  // The child is loaded with this joint as its parent, whereas the sibling further down receives
  // the parent that was passed in for this joint.
  EXPECT_EQ((std::vector<u32>{loads[0].arg(3), loads[0].arg(4), loads[0].arg(5)}),
            (std::vector<u32>{f.made[0], child, j}));
  EXPECT_EQ((std::vector<u32>{loads[1].arg(3), loads[1].arg(4), loads[1].arg(5)}),
            (std::vector<u32>{f.made[1], next, parent}));
  EXPECT_EQ(loads[0].sp, kTop - 48);
  EXPECT_EQ(f.calls_to(TUL_DObjLoadDesc)[0].arg(3), 0x806A0000u);
  EXPECT_EQ(f.calls_to(a::TUL_RObjLoadDesc)[0].arg(3), 0x806F0000u);
  EXPECT_EQ(f.calls_to(a::PSMTXIdentity)[0].arg(3), j + 0x44);
  const auto copy = f.calls_to(a::memcpy);
  ASSERT_FALSE(copy.empty());
  // The last copy must be the 48-byte matrix, a 3x4 array of floats, from the description into the
  // block that TUL_MtxAlloc returned. Earlier copies are not constrained here.
  EXPECT_EQ((std::vector<u32>{copy.back().arg(3), copy.back().arg(4), copy.back().arg(5)}),
            (std::vector<u32>{0x806D0000, 0x806E0000, 48}));
  const auto insert = f.calls_to(a::TUL_IDInsertToTable);
  // The table is keyed by the description's address and yields the joint. The same address is kept
  // at +0x84, where JObjRelease reads it back to look up the entry.
  EXPECT_EQ((std::vector<u32>{insert[0].arg(3), insert[0].arg(4), insert[0].arg(5)}), (std::vector<u32>{0, d, j}));
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  // The joint's words as the steps leave them, the transform bit for bit.
  EXPECT_EQ(f.word(j + 0x10), f.made[0]);
  EXPECT_EQ(f.word(j + 0x08), f.made[1]);
  EXPECT_EQ(f.word(j + 0x0C), parent);
  EXPECT_EQ(f.word(j + 0x14), 0x00800340u);
  EXPECT_EQ(f.word(j + 0x18), 0x806B0000u);
  EXPECT_EQ(f.word(j + 0x80), 0x806C0000u);
  const u32 transform[9] = {0x7F800001, 0x00000001, 0xBF800000, 0x40000000, 0x7FC00000, 0x80000000,
                            0x41200000, 0xC1200000, 0x3DCCCCCD};
  // Destination of each description word. The step from +0x24 to +0x2C skips the quaternion w at
  // +0x28, which the description does not supply.
  const u32 at[9] = {0x1C, 0x20, 0x24, 0x2C, 0x30, 0x34, 0x38, 0x3C, 0x40};
  for (u32 i = 0; i < 9; ++i) EXPECT_EQ(f.word(j + at[i]), transform[i]) << i;
  EXPECT_EQ(f.word(j + 0x28), 0u) << "the quaternion w is not loaded";
  EXPECT_EQ(f.word(j + 0x74), 0u);
  EXPECT_EQ(f.word(j + 0x78), 0x806D0000u);
  EXPECT_EQ(f.word(j + 0x84), d);
  // The order of the joint's own word stores, the plain copies of scale and
  // translation aside.
  std::vector<u32> order;
  for (const mem::WriteLogEntry& e : log) {
    // Keeps only whole-word stores inside the joint's 0x88 bytes, so writes to the stack or to
    // other joints do not enter the order.
    if (e.addr < j || e.addr >= j + 0x88 || e.data.size() != 4) continue;
    const u32 off = e.addr - j;
    if (off >= 0x2C && off < 0x44) continue;
    order.push_back(off);
  }
  EXPECT_EQ(order, (std::vector<u32>{0x10, 0x08, 0x0C, 0x14, 0x18, 0x80, 0x1C, 0x20, 0x24, 0x74, 0x78, 0x84}));
}

TEST(JObjLoad, ThePayloadFollowsTheMergedFlagsAndAnInstanceGetsNoChild) {
  struct Case {
    const char* name;
    u32 joint_flags, desc_flags;
    bool dobjs, particles, child_loaded;
  };
  // The payload kind is decided on the merged flags: 0x4000 selects a spline and wins over 0x20
  // for particles, and with neither bit display objects are loaded. 0x1000 marks an instance,
  // which affects the child but not the payload kind.
  const Case cases[] = {
      {"display objects", 0x40, 0x00000000, true, false, true},
      {"spline", 0x40, 0x00004000, false, false, true},
      {"particles", 0x40, 0x00000020, false, true, true},
      {"spline before particles", 0x40, 0x00004020, false, false, true},
      {"spline from the joint's own flags", 0x4040, 0x00000000, false, false, true},
      {"an instance", 0x40, 0x00001000, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadFixture f;
    // A three-element list linked through its first word. The second words cover a clear top bit,
    // one already set and zero, so the particle case must set the bit without disturbing the
    // others: 0x12345678 becomes 0x92345678 and 0x80000001 stays.
    const u32 e1 = f.alloc(8), e2 = f.alloc(8), e3 = f.alloc(8);
    f.set_u32(e1, e2);
    f.set_u32(e2, e3);
    f.set_u32(e1 + 4, 0x12345678);
    f.set_u32(e2 + 4, 0x80000001);
    f.set_u32(e3 + 4, 0x00000000);
    const u32 d = description(f, c.desc_flags, description(f, 0), 0, e1);
    const u32 j = f.joint(c.joint_flags);
    // Marks the child field so that an instance can be seen to leave it alone, rather than storing
    // zero.
    f.set_u32(j + 0x10, 0x11111111);
    f.call_with(JObjLoad, {j, d, 0});
    EXPECT_EQ(f.calls_to(TUL_DObjLoadDesc).size(), c.dobjs ? 1u : 0u);
    // Splines and particles keep the payload pointer itself in the joint, where display objects
    // store the result of TUL_DObjLoadDesc.
    EXPECT_EQ(f.word(j + 0x18), c.dobjs ? 0x806B0000u : e1);
    const u32 bit = c.particles ? 0x80000000 : 0;
    EXPECT_EQ(f.word(e1 + 4), 0x12345678u | bit);
    EXPECT_EQ(f.word(e2 + 4), 0x80000001u);
    EXPECT_EQ(f.word(e3 + 4), bit);
    EXPECT_EQ(f.word(j + 0x10), c.child_loaded ? f.made[0] : 0x11111111u);
    EXPECT_EQ(f.calls_to(slot::load).size(), c.child_loaded ? 1u : 0u);
  }
}

TEST(JObjLoad, ANamedChildClassIsMadeWithTulNewAndAFailureAsserts) {
  for (const u32 found : {0u, 0x806A0000u}) {
    SCOPED_TRACE(found ? "a class of that name" : "no class of that name");
    LoadFixture f;
    // A minimal class record. The loader calls through the slot at +0x3C of whatever object tulNew
    // returns, so the made joint must point to this record in its first word.
    const u32 named = f.alloc(0x50);
    f.set_u32(named + 0x3C, slot::load);
    f.stub_r3(a::tulSearchClassInfo, found ? named : 0);
    const u32 made = f.joint(0x40);
    f.set_u32(made, named);
    f.stub_r3(a::tulNew, made);
    const u32 child = description(f, 0);
    f.set_u32(child, 0x80670000);
    f.call_with(JObjLoad, {f.joint(0x40), description(f, 0, child), 0});
    EXPECT_EQ(f.calls_to(a::tulSearchClassInfo)[0].arg(3), 0x80670000u);
    // A name without a class is not an error: the loader falls back to TUL_JObjAlloc, the same
    // route as for an unnamed description.
    EXPECT_EQ(f.calls_to(a::tulNew).size(), found ? 1u : 0u);
    EXPECT_EQ(f.made.size(), found ? 0u : 1u);
  }
  LoadFixture f;
  f.stub_r3(a::tulSearchClassInfo, 0x806A0000);
  f.stub_r3(a::tulNew, 0);
  const u32 child = description(f, 0);
  f.set_u32(child, 0x80670000);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(JObjLoad, {f.joint(0x40), description(f, 0, child), 0}); }),
            assert_text(kFile, 972, 0x80406ABC));
}

TEST(JObjLoad, TheChildAndTheSiblingAreEachMadeFromTheirOwnSites) {
  // Calls return where they do from the function: the child's making first,
  // then the sibling's; each with a named class, a name without a class and
  // no name apart.
  constexpr u32 kFound = 0x80670000, kMissing = 0x80671000;
  struct Case {
    const char* name;
    u32 child_name, next_name;
    std::vector<u32> searches, news, allocs;
  };
  // Together the cases reach eight distinct sites. For the child they are search 12, tulNew 16,
  // allocation after a failed search 24 and allocation without a name 28; for the sibling 32, 36,
  // 44 and 48 in the same roles.
  const Case cases[] = {
      {"child of a class, sibling unnamed", kFound, 0, {12}, {16}, {48}},
      {"child of no class, sibling of a class", kMissing, kFound, {12, 32}, {36}, {24}},
      {"child unnamed, sibling of no class", 0, kMissing, {32}, {}, {28, 44}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadFixture f;
    const u32 named = f.alloc(0x50);
    f.set_u32(named + 0x3C, slot::load);
    // r3 carries the name in and the class out, so the argument is compared before the result
    // replaces it. This lets one stub answer differently for child and sibling.
    f.stub(a::tulSearchClassInfo, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = cpu.regs.gpr[3] == kFound ? named : 0; });
    const u32 made = f.joint(0x40);
    f.set_u32(made, named);
    f.stub_r3(a::tulNew, made);
    const u32 child = description(f, 0), next = description(f, 0);
    f.set_u32(child, c.child_name);
    f.set_u32(next, c.next_name);
    f.call_with(JObjLoad, {f.joint(0x40), description(f, 0, child, next), 0});
    EXPECT_EQ(testing::return_offsets(f, JObjLoad, a::tulSearchClassInfo), c.searches);
    EXPECT_EQ(testing::return_offsets(f, JObjLoad, a::tulNew), c.news);
    EXPECT_EQ(testing::return_offsets(f, JObjLoad, TUL_JObjAlloc), c.allocs);
  }
  // A failed tulNew asserts from the site of the joint being made: an
  // instance loads no child, so the sibling's is the one that runs.
  for (const u32 flags : {0u, 0x1000u}) {
    SCOPED_TRACE(fmt::format("description flags {:#x}", flags));
    LoadFixture f;
    f.stub_r3(a::tulSearchClassInfo, 0x806A0000);
    f.stub_r3(a::tulNew, 0);
    const u32 made = description(f, 0);
    f.set_u32(made, kFound);
    // With flags 0 the named description is hung in as the child, with 0x1000 as the sibling of an
    // instance. Both fail with the same text and line, so only the return offset checked below, 20
    // or 40, tells them apart.
    const u32 d = flags ? description(f, flags, 0, made) : description(f, flags, made);
    EXPECT_EQ(korv::testing::fatal_text_of([&] {
                f.call_with(JObjLoad, {f.joint(0x40), d, 0});
              }),
              assert_text(kFile, 972, 0x80406ABC));
    EXPECT_EQ(testing::return_offsets(f, JObjLoad, a::__assert), (std::vector<u32>{flags ? 40u : 20u}));
  }
}

TEST(JObjLoadJoint, LoadsTheRootWithoutParentAndResolvesTheWholeTreeAlsoForZero) {
  {
    LoadFixture f;
    f.stub(TUL_JObjResolveRefsAll);
    f.call_with(TUL_JObjLoadJoint, {0});
    // A zero description makes no joint, yet the resolve step still runs with two zeros and zero
    // is returned.
    EXPECT_EQ(f.targets(), (std::vector<u32>{TUL_JObjResolveRefsAll}));
    EXPECT_EQ(f.calls()[0].arg(3), 0u);
    EXPECT_EQ(f.calls()[0].arg(4), 0u);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  }
  LoadFixture f;
  f.stub(TUL_JObjResolveRefsAll);
  const u32 d = description(f, 0);
  f.call_with(TUL_JObjLoadJoint, {d});
  ASSERT_EQ(f.made.size(), 1u);
  EXPECT_EQ(f.targets(), (std::vector<u32>{TUL_JObjAlloc, slot::load, TUL_JObjResolveRefsAll}));
  const auto load = f.calls_to(slot::load)[0];
  EXPECT_EQ((std::vector<u32>{load.arg(3), load.arg(4), load.arg(5)}), (std::vector<u32>{f.made[0], d, 0}));
  const auto resolve = f.calls_to(TUL_JObjResolveRefsAll)[0];
  EXPECT_EQ(resolve.arg(3), f.made[0]);
  // References are resolved from the root joint together with its description, and only after the
  // load slot has returned.
  EXPECT_EQ(resolve.arg(4), d);
  EXPECT_EQ(f.cpu().regs.gpr[3], f.made[0]);
}

TEST(JObjLoadJoint, AFailedTulNewOfTheRootAssertsWithTheSmallDataStrings) {
  LoadFixture f;
  f.stub(TUL_JObjResolveRefsAll);
  f.stub_r3(a::tulSearchClassInfo, 0x806A0000);
  f.stub_r3(a::tulNew, 0);
  const u32 d = description(f, 0);
  f.set_u32(d, 0x80670000);
  // Same assertion line as in JObjLoad, but the file and expression strings come from other
  // addresses, so kFile cannot be used here.
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(TUL_JObjLoadJoint, {d}); }),
            assert_text(0x804D5DB0, 972, 0x804D5DA8));
}

// ---- reference counts -------------------------------------------------------------------

struct UnrefCase {
  const char* name;
  // The reference count at +4 is stored one below the number held: 0 means one reference and
  // 0xFFFF none. The individual count at +6 is a plain count, where 0 means none.
  u16 refs, individual;
  std::vector<u32> calls;  // slot calls made
  u16 refs_after, individual_after;
  bool release_child_clears = false;  // the release-child slot drops the individual count to 0
};

TEST(JObjUnref, DropsAReferenceAndDestroysOrReleasesTheChildrenWhenTheLastGoes) {
  // Dropping the last reference takes 0 to 0xFFFF, while a count already at 0xFFFF stays there and
  // still destroys. With individual references left, only the children are released, and the count
  // at +6 ends where it began unless the slot changes it.
  const UnrefCase cases[] = {
      {"three references beyond the first", 3, 0, {}, 2, 0},
      {"the last reference", 0, 0, {slot::release, slot::destroy}, 0xFFFF, 0},
      {"none left", 0xFFFF, 0, {slot::release, slot::destroy}, 0xFFFF, 0},
      {"individual references keep the record", 0, 2, {slot::release_child}, 0xFFFF, 2},
      {"one individual reference", 0, 1, {slot::release_child}, 0xFFFF, 1},
      {"the release of the children drops the last individual one", 0, 1,
       {slot::release_child, slot::release, slot::destroy}, 0xFFFF, 0, true},
  };
  for (const UnrefCase& c : cases) {
    SCOPED_TRACE(c.name);
    JobjFixture f;
    const u32 j = f.joint();
    f.set_u16(j + 4, c.refs);
    f.set_u16(j + 6, c.individual);
    // Imitates a child release that gives up the last individual reference. The count must be read
    // again after the slot returns, since the record then has to be released and destroyed within
    // the same call.
    if (c.release_child_clears) f.slot_effects[slot::release_child] = [j](rt::Cpu& cpu) { rt::write16(cpu, j + 6, 0); };
    f.call_with(TUL_JObjUnref, {j});
    EXPECT_EQ(f.targets(), c.calls);
    for (const testing::StubCall& call : f.calls()) EXPECT_EQ(call.arg(3), j);
    EXPECT_EQ(f.half(j + 4), c.refs_after);
    EXPECT_EQ(f.half(j + 6), c.individual_after);
  }
  JobjFixture f;
  f.call_with(TUL_JObjUnref, {0});
  EXPECT_TRUE(f.calls().empty());
}

TEST(JObjUnref, AnIndividualCountThatWrapsAsserts) {
  JobjFixture f;
  const u32 j = f.joint();
  // A new joint holds 0 at +4, so this call drops its last reference and reaches the handling of
  // the individual count, where 0xFFFF cannot be raised without wrapping to 0.
  f.set_u16(j + 6, 0xFFFF);
  EXPECT_EQ(korv::testing::fatal_text_of([&] { f.call_with(TUL_JObjUnref, {j}); }),
            assert_text(kRefFile, 158, 0x80406918));
}

TEST(JObjUnrefThis, DropsAnIndividualReferenceAndDestroysOnlyWithNoReferenceLeft) {
  // Destruction needs both conditions: the individual count at 0 after the call and 0xFFFF at +4.
  // With 1 and 0xFFFF the count drops to 0 and the record goes; with 2 it drops to 1 and nothing
  // is called.
  const UnrefCase cases[] = {
      {"no individual reference, none left", 0xFFFF, 0, {slot::release, slot::destroy}, 0xFFFF, 0},
      {"no individual reference, one left", 0, 0, {}, 0, 0},
      {"the last individual reference, none left", 0xFFFF, 1, {slot::release, slot::destroy}, 0xFFFF, 0},
      {"the last individual reference, a reference left", 0, 1, {}, 0, 0},
      {"two individual references", 0xFFFF, 2, {}, 0xFFFF, 1},
  };
  for (const UnrefCase& c : cases) {
    SCOPED_TRACE(c.name);
    JobjFixture f;
    const u32 j = f.joint();
    f.set_u16(j + 4, c.refs);
    f.set_u16(j + 6, c.individual);
    const auto log = f.call_with(TUL_JObjUnrefThis, {j});
    EXPECT_EQ(f.targets(), c.calls);
    EXPECT_EQ(f.half(j + 6), c.individual_after);
    EXPECT_EQ(stores_off_stack(log).size(), c.individual ? 1u : 0u) << "a count of 0 is not written";
  }
  JobjFixture f;
  f.call_with(TUL_JObjUnrefThis, {0});
  EXPECT_TRUE(f.calls().empty());
}

TEST(JObjUnrefThenUnrefThis, IndividualReferencesKeepTheRecordUntilTheLastGoes) {
  JobjFixture f;
  const u32 j = f.joint();
  f.set_u16(j + 6, 2);
  f.call_with(TUL_JObjUnref, {j});
  f.call_with(TUL_JObjUnrefThis, {j});
  // Unref took +4 from 0 to 0xFFFF and released the children, and the first UnrefThis lowered the
  // individual count from 2 to 1 without a call. Recorded calls accumulate over the fixture's
  // life, so the next list repeats this entry.
  EXPECT_EQ(f.targets(), (std::vector<u32>{slot::release_child}));
  f.call_with(TUL_JObjUnrefThis, {j});
  EXPECT_EQ(f.targets(), (std::vector<u32>{slot::release_child, slot::release, slot::destroy}));
}

TEST(JObjRemoveAll, CutsTheChainFromItsPreviousSiblingAndUnreferencesItAndEveryLaterSibling) {
  struct Case {
    const char* name;
    u32 index;  // of the joint removed among three children
  };
  for (const Case& c : {Case{"the second child", 1}, Case{"the first child", 0}}) {
    SCOPED_TRACE(c.name);
    JobjFixture f;
    const u32 p = f.joint(), k0 = f.joint(), k1 = f.joint(), k2 = f.joint();
    f.adopt(p, {k0, k1, k2});
    const u32 kids[] = {k0, k1, k2};
    const u32 j = kids[c.index];
    f.call_with(TUL_JObjRemoveAll, {j});
    // A first child has no previous sibling, so the cut is made in the parent's child field.
    // Otherwise it is made in the previous sibling's next field, and that sibling keeps its
    // parent.
    if (c.index == 0) {
      EXPECT_EQ(f.word(p + 0x10), 0u);
    } else {
      EXPECT_EQ(f.word(p + 0x10), k0);
      EXPECT_EQ(f.word(k0 + 0x08), 0u);
      EXPECT_EQ(f.word(k0 + 0x0C), p);
    }
    std::vector<u32> destroyed, expected;
    for (const testing::StubCall& call : f.calls_to(slot::destroy)) destroyed.push_back(call.arg(3));
    // The removed joint and its later siblings must lose both links and be destroyed in chain
    // order. For index 1 that is k1, then k2.
    for (u32 i = c.index; i < 3; ++i) {
      expected.push_back(kids[i]);
      EXPECT_EQ(f.word(kids[i] + 0x0C), 0u);
      EXPECT_EQ(f.word(kids[i] + 0x08), 0u);
      EXPECT_EQ(f.half(kids[i] + 4), 0xFFFFu);
    }
    EXPECT_EQ(destroyed, expected);
  }
  // A chain without a parent, where b holds two references. It is still visited, but its count
  // goes from 1 to 0 and it survives, while a is destroyed.
  JobjFixture f;
  const u32 a = f.joint(), b = f.joint();
  f.set_u32(a + 0x08, b);
  f.set_u16(b + 4, 1);
  f.call_with(TUL_JObjRemoveAll, {a});
  EXPECT_EQ(f.targets(), (std::vector<u32>{slot::release, slot::destroy})) << "b keeps a reference";
  EXPECT_EQ(f.half(b + 4), 0u);
  EXPECT_EQ(f.word(a + 0x08), 0u);
}

// ---- releasing children, release, forgetting ------------------------------------------

struct ReleaseChildFixture : JobjFixture {
  // With the removal helpers stubbed, link changes seen in these tests come from JObjReleaseChild
  // itself.
  ReleaseChildFixture() {
    stub_all({TUL_JObjRemoveAll, TUL_DObjRemoveAll, a::TUL_RObjRemoveAll, a::TUL_AObjRemove, RecalcParentTrspBits,
              TUL_JObjAddChild});
  }
};

TEST(JObjReleaseChild, RemovesTheChildTreeLeavesTheParentAndDropsPayloadConstraintsAndAnimation) {
  ReleaseChildFixture f;
  const u32 p = f.joint(), j = f.joint(0x00000100), k = f.joint(), c = f.joint();
  f.adopt(p, {j, k});
  f.adopt(j, {c});
  f.set_u32(j + 0x18, 0x806A0000);
  f.set_u32(j + 0x7C, 0x806B0000);
  f.set_u32(j + 0x80, 0x806C0000);
  f.call_with(JObjReleaseChild, {j});
  // The child tree goes first, then the joint leaves its parent, and the payload, constraints and
  // animation follow.
  EXPECT_EQ(f.targets(), (std::vector<u32>{TUL_JObjRemoveAll, RecalcParentTrspBits, TUL_JObjAddChild,
                                           TUL_DObjRemoveAll, a::TUL_RObjRemoveAll, a::TUL_AObjRemove}));
  const auto& calls = f.calls();
  EXPECT_EQ(calls[0].arg(3), c);
  EXPECT_EQ(calls[1].arg(3), p);
  // TUL_JObjAddChild gets 0 as the parent and the joint second, after the former parent's bits
  // were recalculated.
  EXPECT_EQ(calls[2].arg(3), 0u);
  EXPECT_EQ(calls[2].arg(4), j);
  EXPECT_EQ(calls[3].arg(3), 0x806A0000u);
  EXPECT_EQ(calls[4].arg(3), 0x806C0000u);
  EXPECT_EQ(calls[5].arg(3), 0x806B0000u);
  EXPECT_EQ(calls[0].sp, kTop - 32);
  // TUL_JObjRemoveAll is a stub here, so the child's parent link must have been cleared before or
  // around that call by the function under test.
  EXPECT_EQ(f.word(c + 0x0C), 0u);
  for (const u32 off : {0x08u, 0x0Cu, 0x10u, 0x18u, 0x7Cu, 0x80u}) EXPECT_EQ(f.word(j + off), 0u) << off;
  EXPECT_EQ(f.word(p + 0x10), k) << "the next sibling takes the place";
}

TEST(JObjReleaseChild, ALaterSiblingIsUnhookedThroughItsPreviousOne) {
  ReleaseChildFixture f;
  const u32 p = f.joint(), k = f.joint(), j = f.joint(), m = f.joint();
  f.adopt(p, {k, j, m});
  f.call_with(JObjReleaseChild, {j});
  // Unhooking has to find the previous sibling and link it past the joint, k to m. Clearing the
  // link instead would lose the rest of the chain.
  EXPECT_EQ(f.word(k + 0x08), m);
  EXPECT_EQ(f.word(p + 0x10), k);
  EXPECT_EQ(f.targets(), (std::vector<u32>{RecalcParentTrspBits, TUL_JObjAddChild}));
}

TEST(JObjReleaseChild, AnInstanceDropsOneReferenceOfTheInstancedJointAndPayloadsOfSplinesStay) {
  // These are the two payload bits for which JObjLoad keeps the raw pointer. The release likewise
  // leaves +0x18 alone for them instead of calling TUL_DObjRemoveAll.
  for (const u32 payload_flag : {0x20u, 0x4000u}) {
    SCOPED_TRACE(fmt::format("payload flag {:X}", payload_flag));
    ReleaseChildFixture f;
    const u32 j = f.joint(0x1000 | payload_flag), shown = f.joint();
    f.set_u32(j + 0x10, shown);
    // 3 becomes 2, so the instanced joint stays alive and no slot is called. Its parent link
    // belongs to the tree it really hangs in and must not change.
    f.set_u16(shown + 4, 3);
    f.set_u32(shown + 0x0C, 0x80650000);
    f.set_u32(j + 0x18, 0x806A0000);
    f.call_with(JObjReleaseChild, {j});
    EXPECT_TRUE(f.targets().empty());
    EXPECT_EQ(f.half(shown + 4), 2u);
    EXPECT_EQ(f.word(shown + 0x0C), 0x80650000u) << "the instanced tree is not unhooked";
    EXPECT_EQ(f.word(j + 0x10), 0u);
    EXPECT_EQ(f.word(j + 0x18), 0x806A0000u);
  }
}

TEST(JObjRelease, ReleasesTheChildrenLeavesTheTableUnlessItMapsToTheJointFreesItsMatricesAndCallsTheParent) {
  for (const bool mapped : {true, false}) {
    SCOPED_TRACE(mapped ? "the table maps the description to the joint" : "to another joint");
    JobjFixture f;
    constexpr u32 kParentRelease = 0x80540030;
    const u32 parent = f.alloc(0x50);
    f.set_u32(parent + 0x30, kParentRelease);
    f.set_u32(tulJObj_parent, parent);
    f.stub(kParentRelease);
    f.stub_all({a::TUL_IDRemoveByIDFromTable, a::TUL_VecFree, a::TUL_MtxFree});
    const u32 j = f.joint();
    // The entry may have been taken over by another joint loaded from the same description.
    // Removing it then would drop that joint's mapping, so removal requires the lookup to return
    // this joint.
    f.stub_r3(a::TUL_IDGetDataFromTable, mapped ? j : 0x80650000);
    f.set_u32(j + 0x84, 0x806E0000);
    f.set_u32(j + 0x74, 0x806A0000);
    f.set_u32(j + 0x78, 0x806B0000);
    const auto log = f.call_with(JObjRelease, {j});
    std::vector<u32> expected = {slot::release_child, a::TUL_IDGetDataFromTable};
    if (mapped) expected.push_back(a::TUL_IDRemoveByIDFromTable);
    // The parent's release comes last, after the vector and matrix have been freed through the
    // fields at +0x74 and +0x78.
    expected.insert(expected.end(), {a::TUL_VecFree, a::TUL_MtxFree, kParentRelease});
    EXPECT_EQ(f.targets(), expected);
    const auto get = f.calls_to(a::TUL_IDGetDataFromTable)[0];
    EXPECT_EQ((std::vector<u32>{get.arg(3), get.arg(4), get.arg(5)}), (std::vector<u32>{0, 0x806E0000, 0}));
    if (mapped) {
      const auto remove = f.calls_to(a::TUL_IDRemoveByIDFromTable)[0];
      EXPECT_EQ(remove.arg(3), 0u);
      EXPECT_EQ(remove.arg(4), 0x806E0000u);
    }
    EXPECT_EQ(f.calls_to(a::TUL_VecFree)[0].arg(3), 0x806A0000u);
    EXPECT_EQ(f.calls_to(a::TUL_MtxFree)[0].arg(3), 0x806B0000u);
    EXPECT_EQ(f.calls_to(kParentRelease)[0].arg(3), j);
    EXPECT_EQ(f.calls_to(slot::release_child)[0].arg(3), j);
    EXPECT_TRUE(stores_off_stack(log).empty()) << "neither matrix field is cleared";
  }
  JobjFixture f;
  const u32 parent = f.alloc(0x50);
  f.set_u32(parent + 0x30, 0x80540030);
  f.set_u32(tulJObj_parent, parent);
  f.stub(0x80540030);
  f.stub_all({a::TUL_IDGetDataFromTable, a::TUL_VecFree, a::TUL_MtxFree});
  f.call_with(JObjRelease, {f.joint()});
  // With both fields zero the free functions are not called at all.
  EXPECT_TRUE(f.calls_to(a::TUL_VecFree).empty());
  EXPECT_TRUE(f.calls_to(a::TUL_MtxFree).empty());
}

TEST(JObjAmnesia, ForgetsTheDefaultClassWhenItIsTheRecordAndTheHooksForTulJObj) {
  struct Case {
    const char* name;
    u32 info, dflt;
  };
  // Two independent comparisons are crossed: whether the record is the current default class, and
  // whether it is tulJObj. The first case meets both and must clear three words, the last meets
  // neither and clears none.
  const Case cases[] = {
      {"tulJObj, also the default", tulJObj, tulJObj},
      {"tulJObj, another default", tulJObj, 0x806A0000},
      {"the default class", 0x806A0000, 0x806A0000},
      {"another class", 0x806B0000, 0x806A0000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobjFixture f;
    constexpr u32 kParentForget = 0x80540038;
    const u32 parent = f.alloc(0x50);
    f.set_u32(parent + 0x38, kParentForget);
    f.set_u32(tulJObj_parent, parent);
    f.stub(kParentForget);
    f.set_u32(default_class, c.dflt);
    f.set_u32(ufc_callbacks, 0x806C0000);
    f.set_u32(current_jobj, 0x806D0000);
    const auto log = f.call_with(JObjAmnesia, {c.info});
    std::vector<std::string> expected;
    if (c.info == c.dflt) expected.push_back(store(default_class, 0));
    if (c.info == tulJObj) {
      expected.push_back(store(ufc_callbacks, 0));
      expected.push_back(store(current_jobj, 0));
    }
    EXPECT_EQ(stores_off_stack(log), expected);
    // The parent's forget handler runs once in every case, even when nothing was cleared, and
    // receives the same class record.
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].arg(3), c.info);
    EXPECT_EQ(f.calls()[0].sp, kTop - 8);
  }
}

// ---- small entry points ------------------------------------------------------------------

TEST(JObjEntryPoints, FlagsCurrentJointParticleCallbackAndTheAllRemoval) {
  JobjFixture f;
  const u32 j = f.joint(0x8000ABCD);
  f.call_with(TUL_JObjGetFlags, {j});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x8000ABCDu);
  // A zero joint is accepted and reads as flags 0.
  EXPECT_TRUE(stores_off_stack(f.call_with(TUL_JObjGetFlags, {0})).empty());
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  f.set_u32(current_jobj, 0x806A0000);
  // The argument is a junk value to show that the getter ignores what is in r3 on entry.
  f.call_with(TUL_JObjGetCurrent, {0xDEAD});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x806A0000u);
  EXPECT_EQ(stores_off_stack(f.call_with(TUL_JObjSetDPtclCallback, {0x806B0000})),
            (std::vector<std::string>{store(dptcl_callback, 0x806B0000)}));
  f.stub(TUL_JObjRemoveAnimAllByFlags);
  // The second argument must not reach the callee: TUL_JObjRemoveAnimAll passes the fixed mask
  // 0x7FF in place of 0x1234.
  f.call_with(TUL_JObjRemoveAnimAll, {j, 0x1234});
  const auto calls = f.calls_to(TUL_JObjRemoveAnimAllByFlags);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arg(3), j);
  EXPECT_EQ(calls[0].arg(4), 0x7FFu);
  EXPECT_EQ(calls[0].sp, kTop - 24);
  EXPECT_EQ(f.cpu().regs.gpr[1], kTop);
}

TEST(SharedHostFunctions, TheObjectAndPolygonChainsShareTheirFlagsAndRemovalPorts) {
  Sub11Fixture f({"tulcore/baselib/dobj", kJobjUnit, "tulcore/baselib/pobj"});
  f.load(guest_code_sub11_dobj());
  // Only the slots at +0x30 and +0x34 are filled, the release and destroy pair that the removal
  // loop calls for both polygons.
  const u32 cls = f.make_class({{0x30, 0x80510000}, {0x34, 0x80510100}});
  const u32 p1 = f.alloc(0x18), p2 = f.alloc(0x18);
  f.set_u32(p1, cls);
  f.set_u32(p1 + 4, p2);
  f.set_u32(p2, cls);
  f.call_with(0x8036BEFC, {p1});  // TUL_PObjRemoveAll
  EXPECT_EQ(f.targets(), (std::vector<u32>{0x80510000, 0x80510100, 0x80510000, 0x80510100}));
  // The flags getter of the joints reads the word at +0x14 of whatever it is given, so it also
  // serves a polygon. That word is the last one in the 0x18 bytes allocated above.
  f.set_u32(p2 + 0x14, 0x00ABCDEF);
  f.call_with(TUL_JObjGetFlags, {p2});
  EXPECT_EQ(f.cpu().regs.gpr[3], 0x00ABCDEFu);
}

}  // namespace
}  // namespace korv::game::sub11_tests
