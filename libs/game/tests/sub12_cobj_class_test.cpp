// The camera class: its class record, forgetting it, creating, loading and
// releasing cameras (the world positions' references included), the flag
// word with its matrix-dirty rule, and the camera animation functions with
// the update function of each track.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "ppc/fp_bits.h"
#include "sub12_cobj.h"

namespace korv::game::sub12::cobj {
namespace {

using testing::kStackTop;

constexpr u32 kParent = 0x80540000;                          // tulObj as these tests lay it out
constexpr u32 kParentFn = 0x80541000;                        // its slots: amnesia, release, init
constexpr u32 kRelease = 0x80550000, kDestroy = 0x80550100;  // of the world-position class

// The camera unit over a laid-out camera, its parent class and the world
// positions' class.
struct Camera {
  Machine m{{"tulcore/baselib/cobj"}};
  Camera() {
    lay_out_camera(m);
    m.w32(tulCObj + 0x14, kParent);
    // The slots carry stray low bits on purpose. A PowerPC branch through the count register
    // ignores the lowest two bits, so 0x80541021 still calls 0x80541020, and the port must mask
    // the address in the same way.
    m.w32(kParent + 0x2C, kParentFn + 0x20 + 1);
    m.w32(kParent + 0x30, kParentFn + 0x10 + 2);
    m.w32(kParent + 0x38, kParentFn + 3);
    // The same two offsets, 0x30 and 0x34, are release and destroy in the class of the positions.
    m.w32(W + 0x30, kRelease + 2);
    m.w32(W + 0x34, kDestroy + 1);
  }
};

TEST(CObjInfoInit, InitialisesTheRecordThenWritesFourSlotsInOrder) {
  Machine m({"tulcore/baselib/cobj"});
  m.stub(g::tulInitClassInfo);
  // The stores are listed in order as address and value; off_stack leaves out the function's own
  // register saves on the stack.
  const Strings stores = off_stack(m.stores(CObjInfoInit));
  // The last argument, 140, is 0x8C, the number of bytes lay_out_camera clears for a camera.
  EXPECT_EQ(m.calls_to(g::tulInitClassInfo, 6), (Calls{{tulCObj, g::tulObj, kLibName, kClassName, 64, 140}}));
  // These are the record's offsets 0x2C, 0x30, 0x38 and 0x3C: init, release, amnesia and load. The
  // slot at 0x34 gets no write from this function.
  EXPECT_EQ(stores, (Strings{"8040624C: 8036A654", "80406250: 8036A6C8", "80406258: 8036A85C", "8040625C: 8036A2EC"}));
}

TEST(CObjAmnesia, ForgetsTheDefaultClassAndTheCurrentCameraThenAsksTheParent) {
  constexpr u32 X = 0x80530000, Y = 0x80530100, kCamera = 0x80520000;
  struct Case {
    u32 default_before, forgotten, default_after, current_after;
  };
  // The two tests are independent. The default class is cleared when it is the class being
  // forgotten, and the current camera is cleared when that class is tulCObj itself. In the third
  // case the default X survives although the current camera goes.
  for (const Case& c : {Case{X, X, 0, kCamera}, Case{tulCObj, tulCObj, 0, 0}, Case{X, tulCObj, X, 0},
                        Case{X, Y, X, kCamera}, Case{0, 0, 0, kCamera}}) {
    SCOPED_TRACE(fmt::format("default {:#x}, forgetting {:#x}", c.default_before, c.forgotten));
    Camera t;
    Machine& m = t.m;
    m.stub(kParentFn);
    m.w32(default_class, c.default_before);
    m.w32(current, kCamera);
    m.call(CObjAmnesia, {c.forgotten});
    EXPECT_EQ(m.r32(default_class), c.default_after);
    EXPECT_EQ(m.r32(current), c.current_after);
    // The parent is asked in each case, even when nothing of the camera's matched.
    EXPECT_EQ(m.calls_to(kParentFn, 1), (Calls{{c.forgotten}}));
  }
}

TEST(CObjRelease, RemovesTheAnimationDropsBothPositionsFreesTheInverseThenReleasesAsItsParent) {
  struct Case {
    u16 eye_count, interest_count;
    u16 eye_after, interest_after;
    Calls releases;  // release then destroy, per object
  };
  // The count at offset 4 is lowered first, and the object goes only if it was 0 before: 3 becomes
  // 2, 1 becomes 0 and the object stays, while 0 wraps to 0xFFFF and the object is released and
  // destroyed. A count already at 0xFFFF is left as it is, and the object goes as well.
  for (const Case& c : {Case{3, 1, 2, 0, {}}, Case{0, 5, 0xFFFF, 4, {{E}, {E}}},
                        Case{0xFFFF, 0, 0xFFFF, 0xFFFF, {{E}, {E}, {I}, {I}}}}) {
    SCOPED_TRACE(fmt::format("counts {}, {}", c.eye_count, c.interest_count));
    Camera t;
    Machine& m = t.m;
    m.quiet({g::TUL_AObjRemove, g::TUL_MtxFree, kRelease, kDestroy, kParentFn + 0x10});
    m.w32(C + aobj, 0x80580000);
    m.w32(C + inv_view_mtx, 0x80590000);
    m.w16(E + 4, c.eye_count);
    m.w16(I + 4, c.interest_count);
    m.mark();
    m.call(CObjRelease, {C});
    EXPECT_EQ(m.r16(E + 4), c.eye_after);
    EXPECT_EQ(m.r16(I + 4), c.interest_after);
    // Both methods are collected into one list in call order, so each object that goes appears
    // twice in a row.
    Calls both;
    for (const auto& call : m.fixture().calls())
      if (call.target == kRelease || call.target == kDestroy) both.push_back({call.arg(3)});
    EXPECT_EQ(both, c.releases);
    std::vector<u32> expected_order{g::TUL_AObjRemove};
    // The releases list holds every object twice, so even positions are the release call and odd
    // ones the destroy call.
    for (std::size_t i = 0; i < c.releases.size(); ++i) expected_order.push_back(i % 2 ? kDestroy : kRelease);
    expected_order.push_back(g::TUL_MtxFree);
    // The parent's release comes last, after the camera has let go of all it refers to.
    expected_order.push_back(kParentFn + 0x10);
    EXPECT_EQ(m.order({g::TUL_AObjRemove, kRelease, kDestroy, g::TUL_MtxFree, kParentFn + 0x10}), expected_order);
    EXPECT_EQ(m.calls_to(g::TUL_AObjRemove, 1), (Calls{{0x80580000}}));
    EXPECT_EQ(m.calls_to(g::TUL_MtxFree, 1), (Calls{{0x80590000}}));
    EXPECT_EQ(m.calls_to(kParentFn + 0x10, 1), (Calls{{C}}));
    EXPECT_EQ(m.r32(C + inv_view_mtx), 0x80590000u) << "the field is not cleared";
  }
}

TEST(CObjRelease, RemovesANullAnimationAndFreesNoInverseThatWasNeverMade) {
  Camera t;
  Machine& m = t.m;
  m.quiet({g::TUL_AObjRemove, kParentFn + 0x10});
  m.w16(E + 4, 2);
  m.w16(I + 4, 2);
  m.w32(C + eye, 0);
  m.call(CObjRelease, {C});
  // The layout leaves the animation pointer at 0, and it is passed on without a test. The inverse
  // pointer, also 0, is tested first.
  EXPECT_EQ(m.calls_to(g::TUL_AObjRemove, 1), (Calls{{0}}));
  EXPECT_EQ(m.r16(I + 4), 1) << "a null eye position is skipped, the interest dropped";
  EXPECT_EQ(m.calls_to(kParentFn + 0x10, 1), (Calls{{C}}));
}

TEST(TUL_CObjAlloc, MakesAnObjectOfTheDefaultClassOrOfTulCObj) {
  for (const u32 klass : {0u, 0x80530000u}) {
    SCOPED_TRACE(fmt::format("default class {:#x}", klass));
    Camera t;
    Machine& m = t.m;
    m.w32(default_class, klass);
    m.answer(g::tulNew, 0x80560000);
    EXPECT_EQ(m.call(Alloc), 0x80560000u);
    // A null default class means tulCObj.
    EXPECT_EQ(m.calls_to(g::tulNew, 1), (Calls{{klass ? klass : tulCObj}}));
  }
  Camera t;
  Machine& m = t.m;
  // When tulNew answers 0, the function stops in its assertion instead of returning null.
  m.answer(g::tulNew, 0);
  EXPECT_EQ(m.stop_of(Alloc), assert_text(kFile, 1954, kExpr));
}

// tulNew making an object whose first word is the class asked for.
void make_objects(Machine& m, u32 object) {
  m.stub(g::tulNew, [&m, object](rt::Cpu& c) {
    m.w32(object, c.regs.gpr[3]);
    c.regs.gpr[3] = object;
  });
}

TEST(TUL_CObjLoadDesc, ChoosesTheClassByNameOrDefaultThenLoadsThroughTheNewObjectsClass) {
  constexpr u32 D = 0x805B0000, kName = 0x805B0100, kNamed = 0x80530000, kDefault = 0x80530100;
  constexpr u32 kObject = 0x80560000, kLoad = 0x80570000;
  struct Case {
    u32 name, found, default_cls, klass;
  };
  // A name that is found wins over the default class. Without a name, or with one that is not
  // found, the default class is used, and tulCObj if there is none. The last two cases cover the
  // unsuccessful search.
  for (const Case& c : {Case{0, 0, 0, tulCObj}, Case{0, 0, kDefault, kDefault}, Case{kName, kNamed, kDefault, kNamed},
                        Case{kName, 0, 0, tulCObj}, Case{kName, 0, kDefault, kDefault}}) {
    SCOPED_TRACE(fmt::format("name {:#x} found {:#x} default {:#x}", c.name, c.found, c.default_cls));
    Camera t;
    Machine& m = t.m;
    m.w32(D, c.name);
    m.w32(default_class, c.default_cls);
    m.answer(g::tulSearchClassInfo, c.found);
    make_objects(m, kObject);
    // Each class gets a load method of its own, placed by the low 12 bits of its address: tulCObj
    // at 0x80406220 leads to 0x80570220 and kDefault to 0x80570100. Loading through the wrong
    // class would therefore call a different address. The added 3 sits in the bits that the branch
    // ignores.
    for (const u32 k : {tulCObj, kNamed, kDefault}) m.w32(k + 0x3C, kLoad + (k & 0xFFF) + 3);
    m.stub(kLoad + (c.klass & 0xFFF), [](rt::Cpu& c) { c.regs.gpr[3] = 0x1234; });
    EXPECT_EQ(m.call(LoadDesc, {D}), kObject) << "the load method's result is not passed on";
    // Without a name there is nothing to search for, and the lookup is not called.
    EXPECT_EQ(m.calls_to(g::tulSearchClassInfo, 1), c.name ? Calls{{c.name}} : Calls{});
    EXPECT_EQ(m.calls_to(g::tulNew, 1), (Calls{{c.klass}}));
    EXPECT_EQ(m.calls_to(kLoad + (c.klass & 0xFFF), 2), (Calls{{kObject, D}}));
  }
}

TEST(TUL_CObjLoadDesc, ANullDescriptionMakesNoCall) {
  Camera t;
  Machine& m = t.m;
  EXPECT_EQ(m.call(LoadDesc, {0}), 0u);
  EXPECT_TRUE(m.fixture().calls().empty());
}

TEST(TUL_CObjLoadDesc, AssertsWithTheLineOfTheWayTheClassWasChosen) {
  constexpr u32 D = 0x805B0000;
  // With a class found by name, LoadDesc asserts with a line of its own, 2039. When the search
  // fails it takes the default route and stops with 1954, the line Alloc reports for a failed
  // allocation.
  for (const auto& [found, line] : {std::pair{0x80530000u, 2039u}, {0u, 1954u}}) {
    Camera t;
    Machine& m = t.m;
    m.w32(D, 0x805B0100);
    m.answer(g::tulSearchClassInfo, found);
    m.answer(g::tulNew, 0);
    EXPECT_EQ(m.stop_of(LoadDesc, {D}), assert_text(kFile, line, kExpr));
  }
}

TEST(TUL_CObjFlags, GetSetAndClearTheFlagWordSetAndClearIgnoreANullCamera) {
  Camera t;
  Machine& m = t.m;
  m.w32(C + flags, 0x00F0000F);
  EXPECT_EQ(m.call(GetFlags, {C}), 0x00F0000Fu);
  // The calls build on one another. 0x00F0000F with 0x80000100 set is 0x80F0010F; clearing 0xFF
  // leaves 0x80F00100; marking the matrix dirty then adds 0xC0000000.
  EXPECT_EQ(off_stack(m.stores(SetFlags, {C, 0x80000100})), (Strings{"80520008: 80F0010F"}));
  EXPECT_EQ(off_stack(m.stores(ClearFlags, {C, 0x000000FF})), (Strings{"80520008: 80F00100"}));
  EXPECT_TRUE(m.stores(SetFlags, {0, 0xFFFFFFFF}).empty());
  EXPECT_TRUE(m.stores(ClearFlags, {0, 0xFFFFFFFF}).empty());
  EXPECT_EQ(off_stack(m.stores(SetMtxDirty, {C})), (Strings{"80520008: C0F00100"}));
}

TEST(TUL_CObjFlags, TheUntestedFunctionsReadAddress8ForANullCamera) {
  // These three read the flag word before any null test, so a null camera faults at the field's
  // offset, 8.
  for (const u32 fn : {GetFlags, SetMtxDirty, MtxIsDirty}) {
    Camera t;
    Machine& m = t.m;
    EXPECT_EQ(m.stop_of(fn, {0}), "unmapped read of 4 bytes at 0x00000008");
  }
}

TEST(TUL_CObjMtxIsDirty, OwnBitThenEachPresentPositionsMovedBit) {
  struct Case {
    u32 camera_flags;
    bool has_eye;
    u32 eye_flags;
    bool has_interest;
    u32 interest_flags;
    u32 dirty;
  };
  // Only 0x40000000 in the camera's flags counts, as 0xBFFFFFFF reads as clean, and only bit 2 in
  // a position's flags, as 0xFFFFFFFD does too. A null position is skipped without ending the
  // test: in the third case the eye is missing and the interest still makes the matrix dirty.
  for (const Case& c :
       {Case{0x40000000, true, 0, true, 0, 1}, Case{0, true, 2, true, 0, 1}, Case{0, false, 2, true, 2, 1},
        Case{0, true, 0xFFFFFFFD, true, 0xFFFFFFFD, 0}, Case{0xBFFFFFFF, true, 0, true, 0, 0},
        Case{0, false, 2, false, 2, 0}, Case{0, true, 0, false, 2, 0}}) {
    SCOPED_TRACE(fmt::format("flags {:#x} eye {:#x} interest {:#x}", c.camera_flags, c.eye_flags, c.interest_flags));
    Camera t;
    Machine& m = t.m;
    m.w32(C + flags, c.camera_flags);
    m.w32(E + 8, c.eye_flags);
    m.w32(I + 8, c.interest_flags);
    // The position's flags stay set in memory, so reading them in spite of the null pointer would
    // show as a wrong answer.
    if (!c.has_eye) m.w32(C + eye, 0);
    if (!c.has_interest) m.w32(C + interest, 0);
    EXPECT_EQ(m.call(MtxIsDirty, {C}), c.dirty);
  }
}

TEST(TUL_CObjAddAnim, ReplacesTheAnimationAndAddsThePositionsAnimationsThroughTheGetters) {
  constexpr u32 A = 0x80570000, kOld = 0x80580000, kNew = 0x80580100, E2 = 0x80590000, I2 = 0x80590100;
  for (const u32 old : {kOld, 0u}) {
    SCOPED_TRACE(fmt::format("old animation {:#x}", old));
    Camera t;
    Machine& m = t.m;
    // The three words describe the camera's own animation, the eye position's and the interest's,
    // in that order.
    m.w32(A, 0x805A0000);
    m.w32(A + 4, 0x805A0100);
    m.w32(A + 8, 0x805A0200);
    m.w32(C + aobj, old);
    m.quiet({g::TUL_AObjRemove, WObjAddAnim});
    m.answer(g::TUL_AObjLoadDesc, kNew);
    // The getters answer objects other than E and I, which shows that the animations go to what
    // the getters return and not to the camera's fields.
    m.answer(GetEyePositionWObj, E2);
    m.answer(GetInterestWObj, I2);
    m.mark();
    m.call(AddAnim, {C, A});
    // An absent animation is tested for here, while RemoveAnim passes the null pointer on.
    EXPECT_EQ(m.calls_to(g::TUL_AObjRemove, 1), old ? Calls{{old}} : Calls{});
    EXPECT_EQ(m.calls_to(g::TUL_AObjLoadDesc, 1), (Calls{{0x805A0000}}));
    EXPECT_EQ(m.r32(C + aobj), kNew);
    EXPECT_EQ(m.calls_to(GetEyePositionWObj, 1), (Calls{{C}}));
    EXPECT_EQ(m.calls_to(GetInterestWObj, 1), (Calls{{C}}));
    EXPECT_EQ(m.calls_to(WObjAddAnim, 2), (Calls{{E2, 0x805A0100}, {I2, 0x805A0200}}));
    std::vector<u32> order{g::TUL_AObjLoadDesc, GetEyePositionWObj, WObjAddAnim, GetInterestWObj, WObjAddAnim};
    if (old) order.insert(order.begin(), g::TUL_AObjRemove);
    EXPECT_EQ(m.order({g::TUL_AObjRemove, g::TUL_AObjLoadDesc, GetEyePositionWObj, GetInterestWObj, WObjAddAnim}),
              order);
    // The eye position's animation from the first site, the interest's from the second.
    EXPECT_EQ(testing::return_offsets(m.fixture(), AddAnim, WObjAddAnim), (std::vector<u32>{16, 24}));
  }
}

TEST(TUL_CObjAddAnim, NothingForANullCameraOrAnimation) {
  Camera t;
  Machine& m = t.m;
  m.w32(0x80570000, 0x805A0000);
  // Either null argument alone is enough to stop before the first call.
  m.call(AddAnim, {0, 0x80570000});
  m.call(AddAnim, {C, 0});
  EXPECT_TRUE(m.fixture().calls().empty());
}

TEST(TUL_CObjRemoveAnim, RemovesEvenANullAnimationThenThePositionsAnimations) {
  constexpr u32 E2 = 0x80590000, I2 = 0x80590100;
  for (const u32 old : {0x80580000u, 0u}) {
    Camera t;
    Machine& m = t.m;
    m.w32(C + aobj, old);
    m.quiet({g::TUL_AObjRemove, WObjRemoveAnim});
    m.answer(GetEyePositionWObj, E2);
    m.answer(GetInterestWObj, I2);
    m.mark();
    m.call(RemoveAnim, {C});
    EXPECT_EQ(m.calls_to(g::TUL_AObjRemove, 1), (Calls{{old}}));
    // The field is cleared after the removal, so a later AddAnim finds no old animation to remove.
    EXPECT_EQ(m.r32(C + aobj), 0u);
    EXPECT_EQ(m.calls_to(WObjRemoveAnim, 1), (Calls{{E2}, {I2}}));
    EXPECT_EQ(
        m.order({g::TUL_AObjRemove, GetEyePositionWObj, GetInterestWObj, WObjRemoveAnim}),
        (std::vector<u32>{g::TUL_AObjRemove, GetEyePositionWObj, WObjRemoveAnim, GetInterestWObj, WObjRemoveAnim}));
    EXPECT_EQ(testing::return_offsets(m.fixture(), RemoveAnim, WObjRemoveAnim), (std::vector<u32>{12, 20}));
  }
  Camera t;
  Machine& m = t.m;
  m.call(RemoveAnim, {0});
  EXPECT_TRUE(m.fixture().calls().empty());
}

TEST(TUL_CObjAnim, StepsTheAnimationThroughTheUpdateFunctionThenBothPositionsReadDirectly) {
  Camera t;
  Machine& m = t.m;
  m.w32(C + aobj, 0x80580000);
  m.quiet({g::TUL_AObjInterpretAnim, WObjInterpretAnim, GetEyePositionWObj, GetInterestWObj});
  m.call(Anim, {C});
  // UpdateFunc is handed over as the callback that applies each track's value to the camera; the
  // CObjUpdateFunc tests call it directly.
  EXPECT_EQ(m.calls_to(g::TUL_AObjInterpretAnim, 3), (Calls{{0x80580000, C, UpdateFunc}}));
  EXPECT_EQ(m.calls_to(WObjInterpretAnim, 1), (Calls{{E}, {I}}));
  EXPECT_EQ(testing::return_offsets(m.fixture(), Anim, WObjInterpretAnim), (std::vector<u32>{8, 12}));
  EXPECT_TRUE(m.at(GetEyePositionWObj).empty() && m.at(GetInterestWObj).empty());
  Camera u;
  u.m.call(Anim, {0});
  EXPECT_TRUE(u.m.fixture().calls().empty());
}

TEST(TUL_CObjReqAnim, RequestsTheFrameAsPassedOnTheAnimationAndBothPositions) {
  // Rounded to a single this would be exactly 1, so a port that narrows the frame on the way fails
  // the comparison below.
  const f64 frame = 1.0000000001;  // not a single: handed on unrounded
  Camera t;
  Machine& m = t.m;
  m.w32(C + aobj, 0x80580000);
  m.quiet({g::TUL_AObjReqAnim, WObjReqAnim});
  m.f(1, frame);
  // f31 and r31 belong to the caller. Recognisable values let the test follow them into the stack
  // frame and back.
  m.f(31, 2.5);
  m.cpu().regs.gpr[31] = 0x12345678;
  const Strings stores = m.stores(ReqAnim, {C});
  EXPECT_EQ(m.order({g::TUL_AObjReqAnim, WObjReqAnim}),
            (std::vector<u32>{g::TUL_AObjReqAnim, WObjReqAnim, WObjReqAnim}));
  EXPECT_EQ(m.calls_to(g::TUL_AObjReqAnim, 1), (Calls{{0x80580000}}));
  EXPECT_EQ(m.calls_to(WObjReqAnim, 1), (Calls{{E}, {I}}));
  for (const auto& call : m.fixture().calls()) EXPECT_EQ(call.farg(1), frame);
  // The frame is 32 bytes: the return address goes into the caller's frame at +4, the old stack
  // pointer to the bottom of the new one, then f31 (2.5 as a double) and r31 near its top. The
  // port must leave the same bytes, since stack memory is compared too.
  EXPECT_EQ(on_stack(stores), (Strings{fmt::format("{:08X}: 80001800", kStackTop + 4),
                                       fmt::format("{:08X}: {:08X}", kStackTop - 32, kStackTop),
                                       fmt::format("{:08X}: 4004000000000000", kStackTop - 8),
                                       fmt::format("{:08X}: 12345678", kStackTop - 12)}));
  EXPECT_EQ(m.cpu().regs.gpr[31], 0x12345678u);
  EXPECT_EQ(m.cpu().regs.fpr[31].ps0, 2.5);
  EXPECT_EQ(m.cpu().regs.gpr[1], kStackTop);
}

TEST(TUL_CObjReqAnim, ANullCameraRequestsNothing) {
  Camera t;
  Machine& m = t.m;
  m.call(ReqAnim, {0});
  EXPECT_TRUE(m.fixture().calls().empty());
  // The early way out must leave the stack pointer balanced as well.
  EXPECT_EQ(m.cpu().regs.gpr[1], kStackTop);
}

// The update function with the value v at V for each track type.
TEST(CObjUpdateFunc, EachTrackChangesItsValueOnly) {
  constexpr u32 V = 0x805A0000;
  // The function's frame is 40 bytes and its vector lies 0x14 into it, 20 bytes below the top of
  // the stack.
  const u32 vec_at = kStackTop - 40 + 0x14;
  struct Case {
    u32 type;
    u32 setter;                // 0: no call at all
    std::vector<f32> written;  // the vector handed to the position setter
  };
  const std::vector<Case> cases{{1, SetEyePosition, {9.5f, 2, 3}},
                                {2, SetEyePosition, {1, 9.5f, 3}},
                                {3, SetEyePosition, {1, 2, 9.5f}},
                                {5, SetInterest, {9.5f, 5, 6}},
                                {6, SetInterest, {9.5f, 5, 6}},
                                {7, SetInterest, {9.5f, 5, 6}},
                                {9, SetRoll, {}},
                                {10, SetFov, {}},
                                {11, SetNear, {}},
                                {12, SetFar, {}},
                                {0, 0, {}},
                                {4, 0, {}},
                                {8, 0, {}},
                                {13, 0, {}},
                                {0xFFFFFFFF, 0, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("type {}", i32(c.type)));
    Camera t;
    Machine& m = t.m;
    m.wf(V, 9.5f);
    std::vector<f32> handed;
    m.stub(GetEyePosition, [&m](rt::Cpu& cpu) { m.vec(cpu.regs.gpr[4], 1, 2, 3); });
    m.stub(GetInterest, [&m](rt::Cpu& cpu) { m.vec(cpu.regs.gpr[4], 4, 5, 6); });
    for (const u32 setter : {SetEyePosition, SetInterest})
      m.stub(setter, [&m, &handed](rt::Cpu& cpu) { handed = m.rvec(cpu.regs.gpr[4]); });
    m.quiet({SetRoll, SetFov, SetNear, SetFar});
    m.call(UpdateFunc, {C, c.type, V});
    if (c.setter == 0) {
      EXPECT_TRUE(m.fixture().calls().empty());
      continue;
    }
    ASSERT_EQ(m.at(c.setter).size(), 1u);
    const testing::StubCall call = m.at(c.setter).front();
    EXPECT_EQ(call.arg(3), C);
    if (c.written.empty()) {
      // 9.5 is exact as a single, so widening it to a double changes nothing.
      EXPECT_EQ(call.farg(1), 9.5);
      continue;
    }
    const u32 getter = c.setter == SetEyePosition ? GetEyePosition : GetInterest;
    // The getter and the setter share one buffer, so the components that the track does not touch
    // are handed back as they were read.
    EXPECT_EQ(m.calls_to(getter, 2), (Calls{{C, vec_at}}));
    EXPECT_EQ(call.arg(4), vec_at);
    EXPECT_EQ(handed, c.written);
  }
}

TEST(CObjUpdateFunc, ANaNValueReachesTheSetterWithItsBits) {
  Camera t;
  Machine& m = t.m;
  m.w32(0x805A0000, 0x7F800001);
  m.quiet({SetFov});
  m.call(UpdateFunc, {C, 10, 0x805A0000});
  ASSERT_EQ(m.at(SetFov).size(), 1u);
  // A NaN compares unequal to itself, so the bits are compared. The expected value is the single
  // widened the way the lfs instruction does it, with its payload kept.
  EXPECT_EQ(ppc::bits_of(m.at(SetFov).front().farg(1)), ppc::bits_of(lfs(0x7F800001)));
}

TEST(CObjUpdateFunc, ANullCameraChangesNothing) {
  Camera t;
  Machine& m = t.m;
  m.call(UpdateFunc, {0, 1, 0x805A0000});
  EXPECT_TRUE(m.fixture().calls().empty());
}

// The camera description of the load method: perspective, roll 0.25, near a
// NaN with a payload, the viewport at the ends of the s16 range.
constexpr u32 D = 0x805B0000, kEyeDesc = 0x805B0200, kInterestDesc = 0x805B0300;
void describe(Machine& m, u16 desc_flags, u16 projection, f32 desc_roll) {
  m.fill(D, 0x40, 0);
  m.w16(D + 4, desc_flags);
  m.w16(D + 6, projection);
  // Read as s16 the four values are -32768, 32767, 0 and -1, so an unsigned conversion would show
  // in the viewport's floats.
  m.w16(D + 8, 0x8000);
  m.w16(D + 0xA, 0x7FFF);
  m.w16(D + 0xC, 0);
  m.w16(D + 0xE, 0xFFFF);
  m.bytes(D + 0x10, {1, 2, 3, 4, 5, 6, 7, 8});
  m.w32(D + 0x18, kEyeDesc);
  m.w32(D + 0x1C, kInterestDesc);
  m.wf(D + 0x20, desc_roll);
  // A NaN whose quiet bit is clear: it arrives unchanged only if near is copied without arithmetic
  // that would quieten it.
  m.w32(D + 0x28, 0x7FA00001);
  m.wf(D + 0x2C, 1000);
  m.wf(D + 0x30, 45);
  m.wf(D + 0x34, 1.5f);
  m.wf(D + 0x38, -7);
  m.wf(D + 0x3C, 9);
}

TEST(CObjLoad, FillsTheCameraFromItsDescriptionInOrder) {
  Camera t;
  Machine& m = t.m;
  describe(m, 0x0010, 1, 0.25f);
  // The old flags must be replaced, not merged: neither the dirty bits nor the 5 may survive.
  m.w32(C + flags, 0xC0000005);
  // The stored roll equals the described one, which keeps the dirty bits out of the expected
  // stores.
  m.wf(C + roll, 0.25f);
  // Perspective uses two parameters only, so these two markers have to come through untouched.
  m.w32(C + p2, 0xDEADBEEF);
  m.w32(C + p3, 0xFEEDFACE);
  m.quiet({WObjInit, SetUpVector});
  const Strings stores = coalesce(off_stack(m.stores(CObjLoad, {C, D})));
  EXPECT_EQ(m.cpu().regs.gpr[3], 0u);
  // The flag word is stored twice; the second store runs on into the viewport (-32768, 32767, 0,
  // -1 as floats) and the scissor bytes, and adjacent stores are joined into one string. Near and
  // far, the roll, the type byte and then 45 and 1.5 follow. The order is part of the check.
  EXPECT_EQ(stores, (Strings{"80520008: 00000010", "80520008: 00000010C700000046FFFE0000000000BF8000000102030405060708",
                             "80520038: 7FA00001447A0000", "8052002C: 3E800000", "80520050: 01",
                             "80520040: 423400003FC00000"}));
  EXPECT_EQ(m.calls_to(WObjInit, 2), (Calls{{E, kEyeDesc}, {I, kInterestDesc}}));
  EXPECT_EQ(m.sites(CObjLoad, WObjInit), (std::vector<u32>{0, 1})) << "the eye's, then the interest's";
  EXPECT_TRUE(m.at(SetUpVector).empty());
  EXPECT_EQ(m.r32(C + p2), 0xDEADBEEFu);
  EXPECT_EQ(m.r32(C + p3), 0xFEEDFACEu);
}

TEST(CObjLoad, ARollThatDiffersOrIsNaNSetsTheMatrixDirtyBits) {
  struct Case {
    u32 stored, loaded;
    u32 flags_after;
  };
  // The rolls are compared as numbers, not as bits. Equal NaN patterns count as different and set
  // 0xC0000000, while 0.0 and -0.0 count as equal and set nothing, yet the new bits are stored in
  // both cases.
  for (const Case& c : {Case{bits(0.25f), bits(0.25f), 0x10}, Case{bits(0.25f), bits(-0.25f), 0xC0000010},
                        Case{0x7FC00000, 0x7FC00000, 0xC0000010}, Case{bits(0.0f), bits(-0.0f), 0x10}}) {
    SCOPED_TRACE(fmt::format("stored {:#x} loaded {:#x}", c.stored, c.loaded));
    Camera t;
    Machine& m = t.m;
    describe(m, 0x0010, 1, single(c.loaded));
    m.w32(C + roll, c.stored);
    m.quiet({WObjInit});
    m.call(CObjLoad, {C, D});
    EXPECT_EQ(m.r32(C + flags), c.flags_after);
    EXPECT_EQ(m.r32(C + roll), c.loaded);
  }
}

TEST(CObjLoad, AnUpVectorCameraHandsItsVectorOrTheDefaultToSetUpVector) {
  for (const u32 up : {0u, 0x805B0400u}) {
    Camera t;
    Machine& m = t.m;
    // The lowest flag bit, set in 0x11 and clear in the other tests' 0x10, selects the up vector,
    // so the roll of 0.5 given here is ignored.
    describe(m, 0x0011, 3, 0.5f);
    m.w32(D + 0x24, up);
    m.w32(C + roll, 0x11111111);
    m.quiet({WObjInit, SetUpVector});
    m.call(CObjLoad, {C, D});
    // A description without a vector falls back to the constant at kUp.
    EXPECT_EQ(m.calls_to(SetUpVector, 2), (Calls{{C, up ? up : kUp}}));
    EXPECT_EQ(m.r32(C + roll), 0x11111111u) << "no roll stored";
    EXPECT_EQ(m.r32(C + flags), 0x11u);
  }
}

TEST(CObjLoad, FrustumAndOrthographicWriteTheTypeThenFourParameters) {
  for (const u16 kind : {u16(2), u16(3)}) {
    Camera t;
    Machine& m = t.m;
    describe(m, 0x0010, kind, 0);
    m.quiet({WObjInit});
    const Strings stores = coalesce(off_stack(m.stores(CObjLoad, {C, D})));
    // The type byte and the parameters are the last two stores. All four parameters are adjacent
    // and join into one: 45, 1.5, -7 and 9.
    const Strings tail(stores.end() - 2, stores.end());
    EXPECT_EQ(tail, (Strings{fmt::format("80520050: {:02X}", kind), "80520040: 423400003FC00000C0E0000041100000"}));
  }
}

TEST(CObjLoad, AnUnknownProjectionAssertsAfterEverythingElseIsLoaded) {
  // The values just outside the known range of 1 to 3.
  for (const u16 kind : {u16(0), u16(4)}) {
    Camera t;
    Machine& m = t.m;
    describe(m, 0x0010, kind, 0.75f);
    m.quiet({WObjInit});
    EXPECT_EQ(m.stop_of(CObjLoad, {C, D}), assert_text(kFile, 2000, kBadProjection));
    // The projection is handled last, so far (1000) and the roll are already in place when the
    // assertion stops the run, and the type byte still holds the 0 of the layout.
    EXPECT_EQ(m.r32(C + far_z), 0x447A0000u);
    EXPECT_EQ(m.rf(C + roll), 0.75f);
    EXPECT_EQ(m.r8(C + type), 0);
    EXPECT_EQ(m.at(WObjInit).size(), 2u);
  }
}

TEST(CObjInit, RunsTheParentsInitialiserThenMarksTheMatricesAndMakesTwoPositions) {
  Camera t;
  Machine& m = t.m;
  m.answer(kParentFn + 0x20, 0);
  // Each call answers a different object, so the stores below show that the first goes to the eye
  // and the second to the interest.
  m.stub(WObjAlloc, [n = 0u](rt::Cpu& c) mutable { c.regs.gpr[3] = 0x80590000 + 0x100 * n++; });
  m.w32(C + flags, 0x5);
  const Strings stores = off_stack(m.stores(CObjInit, {C}));
  EXPECT_EQ(m.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(m.calls_to(kParentFn + 0x20, 1), (Calls{{C}}));
  // Bit pattern 5 is kept and 0xC0000000 is added, the same bits SetMtxDirty sets, so the matrix
  // counts as out of date from the start.
  EXPECT_EQ(stores, (Strings{"80520008: C0000005", "80520024: 80590000", "80520028: 80590100"}));
  EXPECT_EQ(m.sites(CObjInit, WObjAlloc), (std::vector<u32>{0, 1})) << "the eye's, then the interest's";
}

TEST(CObjInit, AFailingParentInitialiserIsReturnedBeforeAnyWrite) {
  Camera t;
  Machine& m = t.m;
  // As a signed number this is -3; a negative result means failure and is handed back unchanged.
  m.answer(kParentFn + 0x20, 0xFFFFFFFD);
  const Strings stores = off_stack(m.stores(CObjInit, {C}));
  EXPECT_EQ(m.cpu().regs.gpr[3], 0xFFFFFFFDu);
  EXPECT_TRUE(stores.empty());
  EXPECT_TRUE(m.at(WObjAlloc).empty());
}

TEST(TUL_CObjInit, LoadsDirectlyNotThroughTheClassSlotAndNeedsBothPointers) {
  Camera t;
  Machine& m = t.m;
  describe(m, 0x0010, 3, 0.5f);
  m.w32(tulCObj + 0x3C, 0x805C0000);  // a load slot that must not be used
  m.quiet({WObjInit});
  // Either null pointer alone must end the call before a position is touched, so both are tried
  // before the real one.
  m.call(Init, {0, D});
  m.call(Init, {C, 0});
  EXPECT_TRUE(m.fixture().calls().empty());
  m.call(Init, {C, D});
  EXPECT_EQ(m.calls_to(WObjInit, 2), (Calls{{E, kEyeDesc}, {I, kInterestDesc}}));
  EXPECT_EQ(m.r8(C + type), 3);
  EXPECT_EQ(m.rf(C + roll), 0.5f);
}

}  // namespace
}  // namespace korv::game::sub12::cobj
