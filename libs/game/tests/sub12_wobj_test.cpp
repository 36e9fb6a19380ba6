// World positions: setting them whole or by component, positions in a
// joint's local space brought into world space on use, animation tracks
// (components and the spline track with its clamp and assertions),
// constraints, loading and the class record.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "sub12_engine.h"

namespace korv::game::sub12::wobj {
namespace {

using testing::kStackTop;

// Guest addresses of the functions under test. Some are called in one test and stubbed in another,
// such as the setters in the component track test.
constexpr u32 RemoveAnim = 0x8037D050, ReqAnim = 0x8037D094, AddAnim = 0x8037D0E4, UpdateFunc = 0x8037D14C;
constexpr u32 InterpretAnim = 0x8037D29C, WObjLoad = 0x8037D2E4, Init = 0x8037D34C, LoadDesc = 0x8037D3C4;
constexpr u32 SetPosition = 0x8037D45C, SetX = 0x8037D4A4, SetY = 0x8037D578, SetZ = 0x8037D64C;
constexpr u32 GetPosition = 0x8037D720, Alloc = 0x8037D808, Release = 0x8037D864, Amnesia = 0x8037D8B8;
constexpr u32 InfoInit = 0x8037D900;
constexpr u32 tulWObj = 0x80406FD0, default_class = 0x804D76F0, kFile = 0x804D5EF8, kExpr = 0x8040706C;
constexpr u32 c0 = 0x804DE6D0, c1 = 0x804DE6D8, c2 = 0x804DE6E0, c3 = 0x804DE6E8;

// TUL_WObj.
constexpr u32 flags = 0x08, pos = 0x0C, aobj = 0x18, constraints = 0x1C;

// The object under test is at W. Its animation is A, and the word at A + 0x18 leads to the joint
// J, whose space local positions are measured in.
constexpr u32 W = 0x80521000, A = 0x80530000, J = 0x80540000, kParent = 0x80550000, kParentFn = 0x80551000;

// Starts with clear flags, so the position (1, 2, 3) counts as world space until a test sets bit
// 0x1. Bit 0x2 marks the object as moved.
struct Positions {
  Machine m{{"tulcore/baselib/wobj"}};
  Positions() {
    m.fill(W, 0x20, 0);
    m.w32(W, tulWObj);
    m.vec(W + pos, 1, 2, 3);
    m.w32(W + aobj, A);
    m.w32(W + constraints, 0x80560000);
    m.fill(A, 0x20, 0);
    m.w32(A + 0x18, J);
    m.fill(J, 0x80, 0);
    m.w32(tulWObj + 0x14, kParent);
    // The low two bits are set on purpose: a PowerPC branch through a register ignores them, so
    // the calls must arrive at kParentFn + 0x10 and at kParentFn. The slot at 0x30 is the one for
    // release and the one at 0x38 the one for amnesia.
    m.w32(kParent + 0x30, kParentFn + 0x10 + 3);
    m.w32(kParent + 0x38, kParentFn + 1);
  }
};

TEST(TUL_WObjRemoveAnim, RemovesTheAnimationThenTheConstraintAnimations) {
  Positions t;
  Machine& m = t.m;
  m.quiet({g::TUL_AObjRemove, g::TUL_RObjRemoveAnimAll});
  m.mark();
  m.call(RemoveAnim, {W});
  EXPECT_EQ(m.calls_to(g::TUL_AObjRemove, 1), (Calls{{A}}));
  // The pointer has to be cleared, or the object would keep the address of a removed animation.
  EXPECT_EQ(m.r32(W + aobj), 0u);
  EXPECT_EQ(m.calls_to(g::TUL_RObjRemoveAnimAll, 1), (Calls{{0x80560000}}));
  EXPECT_EQ(m.order({g::TUL_AObjRemove, g::TUL_RObjRemoveAnimAll}),
            (std::vector<u32>{g::TUL_AObjRemove, g::TUL_RObjRemoveAnimAll}));
  // A second fixture is used because the first has already logged calls. A null object must lead
  // to no call at all.
  Positions u;
  u.m.call(RemoveAnim, {0});
  EXPECT_TRUE(u.m.fixture().calls().empty());
}

TEST(TUL_WObjReqAnim, HandsTheFrameToTheAnimationAndTheConstraints) {
  Positions t;
  Machine& m = t.m;
  m.quiet({g::TUL_AObjReqAnim, g::TUL_RObjReqAnimAll});
  // This value has no exact single-precision form, so comparing it for equality shows that the
  // frame passes through as a double, without rounding.
  m.f(1, 4.0000000001);
  m.f(31, 6.5);
  m.cpu().regs.gpr[31] = 0x31313131;
  const Strings stores = on_stack(m.stores(ReqAnim, {W}));
  EXPECT_EQ(m.calls_to(g::TUL_AObjReqAnim, 1), (Calls{{A}}));
  EXPECT_EQ(m.calls_to(g::TUL_RObjReqAnimAll, 1), (Calls{{0x80560000}}));
  for (const auto& call : m.fixture().calls()) EXPECT_EQ(call.farg(1), 4.0000000001);
  // f31 and r31 belong to the caller, so the function saves them in its 32-byte frame and restores
  // them. 401A000000000000 is 6.5 as a double.
  const u32 sp = kStackTop - 32;
  EXPECT_NE(std::find(stores.begin(), stores.end(), fmt::format("{:08X}: 401A000000000000", sp + 24)), stores.end());
  EXPECT_NE(std::find(stores.begin(), stores.end(), fmt::format("{:08X}: 31313131", sp + 20)), stores.end());
  EXPECT_EQ(m.cpu().regs.fpr[31].ps0, 6.5);
  EXPECT_EQ(m.cpu().regs.gpr[31], 0x31313131u);
  Positions u;
  u.m.call(ReqAnim, {0});
  EXPECT_TRUE(u.m.fixture().calls().empty());
}

// The old animation is removed only if there is one. The descriptor's first word gives the new
// animation, its second the animations for the constraints already attached. With a null object or
// a null descriptor nothing happens, so the old animation stays.
TEST(TUL_WObjAddAnim, ReplacesTheAnimationAndAddsTheConstraintAnimations) {
  constexpr u32 D = 0x80570000;
  for (const u32 old : {A, 0u}) {
    Positions t;
    Machine& m = t.m;
    m.w32(W + aobj, old);
    m.w32(D, 0x80570100);
    m.w32(D + 4, 0x80570200);
    m.quiet({g::TUL_AObjRemove, g::TUL_RObjAddAnimAll});
    m.answer(g::TUL_AObjLoadDesc, 0x80580000);
    m.call(AddAnim, {W, D});
    EXPECT_EQ(m.calls_to(g::TUL_AObjRemove, 1), old ? Calls{{A}} : Calls{});
    EXPECT_EQ(m.calls_to(g::TUL_AObjLoadDesc, 1), (Calls{{0x80570100}}));
    EXPECT_EQ(m.r32(W + aobj), 0x80580000u);
    EXPECT_EQ(m.calls_to(g::TUL_RObjAddAnimAll, 2), (Calls{{0x80560000, 0x80570200}}));
  }
  Positions t;
  t.m.call(AddAnim, {0, D});
  t.m.call(AddAnim, {W, 0});
  EXPECT_TRUE(t.m.fixture().calls().empty());
}

// The object and UpdateFunc are handed over together, so that each animated value can come back to
// this object through the callback. The stub does not call it; the tests of UpdateFunc do so
// directly.
TEST(TUL_WObjInterpretAnim, StepsTheAnimationThroughTheUpdateFunctionThenTheConstraints) {
  Positions t;
  t.m.quiet({g::TUL_AObjInterpretAnim, g::TUL_RObjAnimAll});
  t.m.call(InterpretAnim, {W});
  EXPECT_EQ(t.m.calls_to(g::TUL_AObjInterpretAnim, 3), (Calls{{A, W, UpdateFunc}}));
  EXPECT_EQ(t.m.calls_to(g::TUL_RObjAnimAll, 1), (Calls{{0x80560000}}));
  Positions u;
  u.m.call(InterpretAnim, {0});
  EXPECT_TRUE(u.m.fixture().calls().empty());
}

TEST(WObjUpdateFunc, ComponentTracksCallTheirSetterOtherTypesNothing) {
  constexpr u32 V = 0x80590000;
  struct Case {
    u32 type, setter;
  };
  // The last two types are negative. 0x80000004 has the low bits of the spline track, type 4, and
  // must still be ignored, so the type has to be compared as a whole word.
  for (const Case& c : {Case{5, SetX}, Case{6, SetY}, Case{7, SetZ}, Case{0, 0}, Case{3, 0}, Case{8, 0},
                        Case{0xFFFFFFFC, 0}, Case{0x80000004, 0}}) {
    SCOPED_TRACE(fmt::format("type {}", i32(c.type)));
    Positions t;
    Machine& m = t.m;
    m.wf(V, -7.25f);
    m.quiet({SetX, SetY, SetZ});
    m.call(UpdateFunc, {W, c.type, V});
    if (!c.setter) {
      EXPECT_TRUE(m.fixture().calls().empty());
      continue;
    }
    ASSERT_EQ(m.fixture().calls().size(), 1u);
    EXPECT_EQ(m.calls_to(c.setter, 1), (Calls{{W}}));
    EXPECT_EQ(m.at(c.setter).front().farg(1), -7.25);
  }
  Positions t;
  t.m.call(UpdateFunc, {0, 5, V});
  EXPECT_TRUE(t.m.fixture().calls().empty());
}

// The spline track with clamp constants c0 < c2, c1 and c3 their stand-ins.
struct Spline : Positions {
  // The four constants differ from one another, so the stored result shows which was used: c0 and
  // c2 are the limits compared against, c1 and c3 the values put in their place.
  static constexpr u32 V = 0x80590000, kSpline = 0x805A0000;
  Spline() {
    m.wf(c0, 0.125f);
    m.wf(c1, 0.25f);
    m.wf(c2, 0.75f);
    m.wf(c3, 0.625f);
    m.w32(J + 0x18, kSpline);
    m.stub(g::splArcLengthPoint, [this](rt::Cpu& c) { m.vec(c.regs.gpr[3], 4, 5, 6); });
  }
};

TEST(WObjUpdateFunc, TheSplineTrackClampsTheValueInPlaceThenPlacesTheLocalPoint) {
  struct Case {
    u32 value, stored_after;
  };
  const u32 kNaN = 0x7FC00001;
  // 0.1 is below 0.125 and becomes 0.25; 0.9 is above 0.75 and becomes 0.625. Values equal to a
  // limit stay as they are. A NaN fails both comparisons and passes through unchanged.
  for (const Case& c : {Case{bits(0.5f), bits(0.5f)}, Case{bits(0.1f), bits(0.25f)}, Case{bits(0.9f), bits(0.625f)},
                        Case{bits(0.125f), bits(0.125f)}, Case{bits(0.75f), bits(0.75f)}, Case{kNaN, kNaN}}) {
    SCOPED_TRACE(fmt::format("value {:#x}", c.value));
    Spline t;
    Machine& m = t.m;
    m.w32(Spline::V, c.value);
    // 0x10 is a bit the function has no use for; it must survive next to the two it sets.
    m.w32(W + flags, 0x10);
    const Strings stores = off_stack(m.stores(UpdateFunc, {W, 4, Spline::V}));
    EXPECT_EQ(m.r32(Spline::V), c.stored_after);
    // The spline point goes into a temporary in the 48-byte stack frame, and only then into the
    // object's position.
    const u32 local = kStackTop - 48 + 20;
    EXPECT_EQ(m.calls_to(g::splArcLengthPoint, 2), (Calls{{local, Spline::kSpline}}));
    // The bits are compared because a NaN is not equal to itself.
    EXPECT_EQ(ppc::bits_of(m.at(g::splArcLengthPoint).front().farg(1)), ppc::bits_of(lfs(c.stored_after)));
    EXPECT_EQ(m.rvec(W + pos), (std::vector<f32>{4, 5, 6}));
    EXPECT_EQ(m.r32(W + flags), 0x13u) << "moved, and in the joint's local space";
    // The local bit has to be in the final write, since setting a position marks it as world
    // space. Set any earlier, it would be lost and the spline point would never be transformed.
    EXPECT_EQ(stores.back(), "80521008: 00000013");
  }
}

TEST(WObjUpdateFunc, TheSplineTrackAssertsAMissingAnimationJointOrSpline) {
  struct Case {
    u32 field, line, expression, site;
  };
  // Each case clears one link of the chain from object to animation to joint to spline. The call
  // site proves that the matching assertion fired, not just one with the same text.
  for (const Case& c :
       {Case{W + aobj, 148, 0x80407010, 0}, Case{A + 0x18, 150, 0x804D5F00, 1}, Case{J + 0x18, 151, 0x8040701C, 2}}) {
    Spline t;
    t.m.wf(Spline::V, 0.5f);
    t.m.w32(c.field, 0);
    EXPECT_EQ(t.m.stop_of(UpdateFunc, {W, 4, Spline::V}), assert_text(kFile, c.line, c.expression));
    EXPECT_EQ(t.m.sites(UpdateFunc, g::assert_), std::vector<u32>{c.site}) << "line " << c.line;
  }
}

// A world position in the local space of the joint J (matrix at J + 0x44).
void local(Machine& m, u32 joint_flags) {
  m.w32(W + flags, 0x1);
  m.w32(J + 0x14, joint_flags);
  m.quiet({g::TUL_JObjSetupMatrixSub});
  m.stub(g::PSMTXMultVec, [&m](rt::Cpu& c) {
    // The vector is read whole before anything is written, because source and destination are the
    // same address when a position is transformed in place.
    const std::vector<f32> v = m.rvec(c.regs.gpr[4]);
    m.vec(c.regs.gpr[5], v[0] + 10, v[1] + 20, v[2] + 30);
  });
}

TEST(TUL_WObjGetPosition, BringsALocalPositionIntoWorldSpaceFirst) {
  constexpr u32 O = 0x80590000;
  struct Case {
    u32 joint_flags;
    bool setup;
  };
  // The matrix is rebuilt only when joint flag 0x40 is set and 0x00800000 is clear. 0xFF7FFFFF has
  // every bit but the latter, so it does lead to a rebuild. The transform runs in all four cases.
  for (const Case& c : {Case{0x40, true}, Case{0x00800040, false}, Case{0, false}, Case{0xFF7FFFFF, true}}) {
    SCOPED_TRACE(fmt::format("joint flags {:#x}", c.joint_flags));
    Positions t;
    Machine& m = t.m;
    local(m, c.joint_flags);
    m.call(GetPosition, {W, O});
    EXPECT_EQ(m.calls_to(g::TUL_JObjSetupMatrixSub, 1), c.setup ? Calls{{J}} : Calls{});
    EXPECT_EQ(m.calls_to(g::PSMTXMultVec, 3), (Calls{{J + 0x44, W + pos, W + pos}}));
    EXPECT_EQ(m.rvec(O), (std::vector<f32>{11, 22, 33}));
    // The world position is written back to the object, so the local bit must go; otherwise the
    // next read would transform it again.
    EXPECT_EQ(m.r32(W + flags), 0u);
  }
}

TEST(TUL_WObjGetPosition, WithoutAnAnimatedJointTheFlagIsClearedAndThePositionCopied) {
  constexpr u32 O = 0x80590000;
  // Without an animation or its joint there is no matrix to apply, so the position stays (1, 2,
  // 3). Only bit 0x1 is cleared; the moved bit is kept, hence 3 becomes 2.
  for (const u32 missing : {W + aobj, A + 0x18}) {
    Positions t;
    Machine& m = t.m;
    m.w32(W + flags, 0x3);
    m.w32(missing, 0);
    m.call(GetPosition, {W, O});
    EXPECT_EQ(m.rvec(O), (std::vector<f32>{1, 2, 3}));
    EXPECT_EQ(m.r32(W + flags), 0x2u);
    EXPECT_TRUE(m.fixture().calls().empty());
  }
  Positions t;
  EXPECT_TRUE(off_stack(t.m.stores(GetPosition, {W, 0})).empty());
  EXPECT_TRUE(off_stack(t.m.stores(GetPosition, {0, O})).empty());
  EXPECT_EQ(coalesce(off_stack(t.m.stores(GetPosition, {W, O}))), (Strings{"80590000: 3F8000004000000040400000"}))
      << "a world position is copied without a flag write";
}

// All three components are replaced, so the old local position need not be resolved first. The
// flags are written twice, first with the moved bit added (3), then with the local bit removed
// (2).
TEST(TUL_WObjSetPosition, CopiesThenMarksMovedThenWorldSpaceWithoutTransforming) {
  constexpr u32 V = 0x80590000;
  Positions t;
  Machine& m = t.m;
  m.vec(V, -1, -2, -3);
  m.w32(W + flags, 0x1);
  EXPECT_EQ(coalesce(off_stack(m.stores(SetPosition, {W, V}))),
            (Strings{"8052100C: BF800000C0000000C0400000", "80521008: 00000003", "80521008: 00000002"}));
  EXPECT_TRUE(m.fixture().calls().empty());
  EXPECT_TRUE(off_stack(m.stores(SetPosition, {0, V})).empty());
  EXPECT_TRUE(off_stack(m.stores(SetPosition, {W, 0})).empty());
}

// One new component in world space cannot be mixed with two in the joint's space, so the old
// position is transformed first. For SetY, (1, 2, 3) becomes (11, 22, 33) and then (11, 0.1, 33).
TEST(TUL_WObjSetPositionComponent, ResolvesAllThreeThenOverwritesOneAndMarksMoved) {
  struct Case {
    u32 fn, offset;
  };
  for (const Case& c : {Case{SetX, 0}, Case{SetY, 4}, Case{SetZ, 8}}) {
    SCOPED_TRACE(fmt::format("{:#x}", c.fn));
    Positions t;
    Machine& m = t.m;
    local(m, 0x40);
    m.f(1, 0.1);  // stored as a single
    m.call(c.fn, {W});
    std::vector<f32> expected{11, 22, 33};
    expected[c.offset / 4] = 0.1f;
    EXPECT_EQ(m.rvec(W + pos), expected);
    EXPECT_EQ(m.r32(W + flags), 0x2u);
    Positions u;
    // Flag 0x80 has no part in this and must be kept, which gives 0x82.
    u.m.w32(W + flags, 0x80);
    u.m.f(1, 5);
    EXPECT_EQ(off_stack(u.m.stores(c.fn, {W})),
              (Strings{fmt::format("{:08X}: 40A00000", W + pos + c.offset), "80521008: 00000082"}))
        << "a world position: no transform, no clearing write";
    EXPECT_TRUE(off_stack(u.m.stores(c.fn, {0})).empty());
  }
}

// WObjLoad and Init do the same work from the same descriptor: the position at offset 4, the
// constraint descriptors at 0x10. Old constraints are removed only if there are any. References
// are resolved last, from the new list together with the descriptors it was made from. Only
// WObjLoad is checked for its result, 0.
TEST(WObjLoad, SetsThePositionThenReplacesTheConstraintsAndResolvesThem) {
  constexpr u32 D = 0x80570000;
  for (const u32 fn : {WObjLoad, Init}) {
    for (const u32 old : {0x80560000u, 0u}) {
      SCOPED_TRACE(fmt::format("{:#x} old constraints {:#x}", fn, old));
      Positions t;
      Machine& m = t.m;
      m.w32(W + constraints, old);
      m.w32(W + flags, 0x1);
      m.vec(D + 4, 7, 8, 9);
      m.w32(D + 0x10, 0x80570100);
      m.quiet({g::TUL_RObjRemoveAll, g::TUL_RObjResolveRefsAll});
      m.answer(g::TUL_RObjLoadDesc, 0x80580000);
      m.mark();
      m.cpu().regs.gpr[3] = 0xABCD;
      m.call(fn, {W, D});
      if (fn == WObjLoad) {
        EXPECT_EQ(m.cpu().regs.gpr[3], 0u);
      }
      EXPECT_EQ(m.rvec(W + pos), (std::vector<f32>{7, 8, 9}));
      EXPECT_EQ(m.r32(W + flags), 0x2u);
      EXPECT_EQ(m.calls_to(g::TUL_RObjRemoveAll, 1), old ? Calls{{old}} : Calls{});
      EXPECT_EQ(m.calls_to(g::TUL_RObjLoadDesc, 1), (Calls{{0x80570100}}));
      EXPECT_EQ(m.r32(W + constraints), 0x80580000u);
      EXPECT_EQ(m.calls_to(g::TUL_RObjResolveRefsAll, 2), (Calls{{0x80580000, 0x80570100}}));
    }
  }
  // Init accepts a null object or descriptor and does nothing; no such call is made to WObjLoad
  // here.
  Positions t;
  t.m.call(Init, {0, D});
  t.m.call(Init, {W, 0});
  EXPECT_TRUE(t.m.fixture().calls().empty());
}

// A descriptor may name a class. If that class is found, the object is made from it; if the name
// is null or unknown, Alloc makes it. Without a name no search takes place.
TEST(TUL_WObjLoadDesc, MakesTheNamedClassOrAllocatesThenLoadsThroughTheClassSlot) {
  constexpr u32 D = 0x80570000, kNamed = 0x805B0000, kObject = 0x805C0000, kLoad = 0x805D0000;
  struct Case {
    u32 name, found;
    bool allocated;
  };
  for (const Case& c : {Case{0x80570100, kNamed, false}, Case{0x80570100, 0, true}, Case{0, 0, true}}) {
    SCOPED_TRACE(fmt::format("name {:#x} found {:#x}", c.name, c.found));
    Positions t;
    Machine& m = t.m;
    m.w32(D, c.name);
    m.answer(g::tulSearchClassInfo, c.found);
    // The stub stores the class in the object's first word, because LoadDesc finds the load
    // function through the object and not through the class it searched for.
    m.stub(g::tulNew, [&m](rt::Cpu& cpu) {
      m.w32(kObject, cpu.regs.gpr[3]);
      cpu.regs.gpr[3] = kObject;
    });
    m.stub(Alloc, [&m](rt::Cpu& cpu) {
      m.w32(kObject, tulWObj);
      cpu.regs.gpr[3] = kObject;
    });
    // The two classes get different load functions, so the one that is called tells which class
    // the object has. The extra low bits are dropped by the branch, as with the parent's slots.
    m.w32(kNamed + 0x3C, kLoad + 1);
    m.w32(tulWObj + 0x3C, kLoad + 0x102);
    m.quiet({kLoad, kLoad + 0x100});
    EXPECT_EQ(m.call(LoadDesc, {D}), kObject);
    EXPECT_EQ(m.calls_to(g::tulSearchClassInfo, 1), c.name ? Calls{{c.name}} : Calls{});
    EXPECT_EQ(m.at(Alloc).size(), c.allocated ? 1u : 0u);
    EXPECT_EQ(m.calls_to(c.allocated ? kLoad + 0x100 : kLoad, 2), (Calls{{kObject, D}}));
  }
  Positions t;
  // A null descriptor gives a null object, without an allocation.
  EXPECT_EQ(t.m.call(LoadDesc, {0}), 0u);
  EXPECT_TRUE(t.m.fixture().calls().empty());
  Positions u;
  u.m.w32(D, 0x80570100);
  u.m.answer(g::tulSearchClassInfo, kNamed);
  u.m.answer(g::tulNew, 0);
  // A class that was found but yields no object ends in an assertion; there is no second attempt
  // through Alloc.
  EXPECT_EQ(u.m.stop_of(LoadDesc, {D}), assert_text(kFile, 252, kExpr));
}

// The default class is used when it is set, and tulWObj when it is 0. A failed allocation stops at
// an assertion, so callers never get a null object back.
TEST(TUL_WObjAlloc, MakesAnObjectOfTheDefaultClassOrOfTulWObj) {
  for (const u32 klass : {0u, 0x805B0000u}) {
    Positions t;
    t.m.w32(default_class, klass);
    t.m.answer(g::tulNew, 0x805C0000);
    EXPECT_EQ(t.m.call(Alloc), 0x805C0000u);
    EXPECT_EQ(t.m.calls_to(g::tulNew, 1), (Calls{{klass ? klass : tulWObj}}));
  }
  Positions t;
  t.m.answer(g::tulNew, 0);
  EXPECT_EQ(t.m.stop_of(Alloc), assert_text(kFile, 591, kExpr));
}

// The constraints and the animation are read from the object, so the parent's release comes last
// and gets the object itself. It is reached through the parent's slot at 0x30.
TEST(WObjRelease, RemovesTheConstraintsBeforeTheAnimationThenReleasesAsItsParent) {
  Positions t;
  Machine& m = t.m;
  m.quiet({g::TUL_RObjRemoveAll, g::TUL_AObjRemove, kParentFn + 0x10});
  m.mark();
  m.call(Release, {W});
  EXPECT_EQ(m.order({g::TUL_RObjRemoveAll, g::TUL_AObjRemove, kParentFn + 0x10}),
            (std::vector<u32>{g::TUL_RObjRemoveAll, g::TUL_AObjRemove, kParentFn + 0x10}));
  EXPECT_EQ(m.calls_to(g::TUL_RObjRemoveAll, 1), (Calls{{0x80560000}}));
  EXPECT_EQ(m.calls_to(g::TUL_AObjRemove, 1), (Calls{{A}}));
  EXPECT_EQ(m.calls_to(kParentFn + 0x10, 1), (Calls{{W}}));
}

TEST(WObjAmnesia, ForgetsTheDefaultClassWhenItIsTheOneForgotten) {
  // The first case forgets the default class itself and clears it; the second forgets another
  // class and leaves it alone. The parent's function is called either way, with the same class.
  for (const auto& [before, forgotten, after] :
       {std::tuple{0x805B0000u, 0x805B0000u, 0u}, {0x805B0000u, tulWObj, 0x805B0000u}}) {
    Positions t;
    t.m.w32(default_class, before);
    t.m.quiet({kParentFn});
    t.m.call(Amnesia, {forgotten});
    EXPECT_EQ(t.m.r32(default_class), after);
    EXPECT_EQ(t.m.calls_to(kParentFn, 1), (Calls{{forgotten}}));
  }
}

TEST(WObjInfoInit, InitialisesTheRecordThenItsThreeSlots) {
  Positions t;
  t.m.quiet({g::tulInitClassInfo});
  // The slots are tulWObj + 0x30, 0x38 and 0x3C: release, amnesia and load. The last is the one
  // LoadDesc calls through.
  EXPECT_EQ(off_stack(t.m.stores(InfoInit)),
            (Strings{"80407000: 8037D864", "80407008: 8037D8B8", "8040700C: 8037D2E4"}));
  // The sizes match the layouts used above: the load slot at 0x3C ends the 64-byte record, and the
  // constraints at 0x1C end the 32-byte object.
  EXPECT_EQ(t.m.calls_to(g::tulInitClassInfo, 6), (Calls{{tulWObj, g::tulObj, 0x80407050, 0x80407068, 64, 32}}));
}

}  // namespace
}  // namespace korv::game::sub12::wobj
