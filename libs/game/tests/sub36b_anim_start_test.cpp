// Starting a map object's animation on the port fixture: the whole tree (pose
// reset, removal, the three descriptor arrays, request, repeat flag, first
// step), one joint with its subtree by kind bits and joint number, and the
// two entries by joint number.
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sub36b_fixture.h"

namespace korv::game::sub36b {
namespace {

using testing::PortFixture;

// The guest addresses here do double duty: the fixture stubs callees under them, and the tests
// compare them with the recorded call targets, so a wrong value fails as a missing or unexpected
// call.
constexpr u32 lb_8000B804 = 0x8000B804;
constexpr u32 grAnime_801C6A54 = 0x801C6A54;
constexpr u32 grAnime_801C6C0C = 0x801C6C0C;
constexpr u32 grAnime_801C7C1C = 0x801C7C1C;
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grAnime_801C8098 = 0x801C8098;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grMaterial_801C8B28 = 0x801C8B28;
constexpr u32 grMaterial_801C8B68 = 0x801C8B68;
constexpr u32 TUL_AObjSetRate = 0x8036530C;
constexpr u32 TUL_JObjRemoveAnimAll = 0x8036F6B4;
constexpr u32 TUL_JObjReqAnimByFlags = 0x8036F718;
constexpr u32 TUL_JObjReqAnimAllByFlags = 0x8036F7B0;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;

constexpr u32 kObject = 2;  // map-object index
// Descriptors are 52 bytes apart, so object 2 has its own 104 bytes past kDescs.
constexpr u32 kDesc = kDescs + 52 * kObject;
constexpr u32 kJointTable = 0x80720000;
constexpr u32 kMatTable = 0x80720100;
constexpr u32 kShapeTable = 0x80720200;
constexpr u32 kRepeat = 0x80720300;
constexpr u32 kAnims = 0x80721000;   // joint-animation array of animation 1
constexpr u32 kMats = 0x80722000;    // material-animation array
constexpr u32 kShapes = 0x80723000;  // shape-animation array
constexpr u32 kJointDesc = 0x80724000;
constexpr u32 kGObj = 0x80730000;
constexpr u32 kGround = 0x80731000;
constexpr u32 kRoot = 0x80732000;
constexpr u32 kJ = 0x80732100;
constexpr u32 kC1 = 0x80732200;
constexpr u32 kC2 = 0x80732300;
constexpr u32 kTop = 0x80732400;

// Builds the guest memory the routines read and stubs their callees, so a test can run one routine
// and then check the recorded calls. The stubs capture `this`, so a Bench must stay where it was
// built.
struct Bench {
  PortFixture f;
  // Read by the stub at each call, so a test may clear it after construction; the file lookup then
  // answers 0 and the routine goes on to its assert.
  bool file = true;
  // The joint start is a stand-in only for the entries by joint number.
  explicit Bench(bool joint_start_stub = true) {
    f.register_unit("vantor/gr/granime");
    // The position in the list is the index that site() takes, so callees reached from two places
    // appear twice. Here the lookup is at 0 and 7 and the assert at 1 and 8; reordering the list
    // would shift every expected return address.
    plant_sites(f, grAnime_801C8138,
                {grDatFiles_801C6330, assert_, lb_8000B804, grMaterial_801C8B68, TUL_JObjRemoveAnimAll,
                 TUL_JObjAddAnimAll, TUL_JObjReqAnimAll, grDatFiles_801C6330, assert_, grAnime_801C752C,
                 TUL_JObjAnimAll});
    plant_sites(f, grAnime_801C7C1C,
                {grDatFiles_801C6330, assert_, grAnime_801C6A54, grAnime_801C6C0C, TUL_JObjReqAnimAllByFlags,
                 TUL_JObjReqAnimByFlags, grAnime_801C752C, grDatFiles_801C6330, assert_, grAnime_801C752C});
    for (const u32 fn : {grAnime_801C7FF8, grAnime_801C8098})
      plant_sites(f, fn, {Ground_801C3FA4, grMaterial_801C8B28, grMaterial_801C8B68, grAnime_801C7C1C});
    // Stands for the loaded file's record, from which the descriptor is reached: record + 4 gives
    // the header, header + 8 the descriptor array.
    f.stub(grDatFiles_801C6330, [this](rt::Cpu& c) { c.regs.gpr[3] = file ? kRecord : 0; });
    // Throwing ends the guest call at the assert, so nothing after it runs on the null record.
    f.stub(assert_, [](rt::Cpu&) { throw std::runtime_error("assert"); });
    // Joint number 99 is the agreed "no such joint"; every other number finds kJ.
    f.stub(Ground_801C3FA4, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == 99 ? 0 : kJ; });
    f.stub(grMaterial_801C8B28, [](rt::Cpu& c) { c.regs.gpr[3] = kTop; });
    for (const u32 t : {lb_8000B804, grMaterial_801C8B68, TUL_JObjRemoveAnimAll, TUL_JObjAddAnimAll,
                        TUL_JObjReqAnimAll, grAnime_801C752C, TUL_JObjAnimAll, grAnime_801C6A54, grAnime_801C6C0C,
                        TUL_JObjReqAnimAllByFlags, TUL_JObjReqAnimByFlags})
      f.stub(t);
    // With the stub in place the entries by joint number can be checked for the arguments they
    // pass on. Subtree asks for false so that the real routine runs.
    if (joint_start_stub) f.stub(grAnime_801C7C1C);
    f.set_u32(kRecord + 4, kHeader);
    f.set_u32(kHeader + 8, kDescs);
    f.set_u32(kDesc + 0x00, kJointDesc);
    f.set_u32(kDesc + 0x04, kJointTable);
    f.set_u32(kDesc + 0x08, kMatTable);
    f.set_u32(kDesc + 0x0C, kShapeTable);
    f.set_u32(kDesc + 0x28, kRepeat);
    // A table holds one array pointer per animation, so animation 1 takes the word at + 4.
    f.set_u32(kJointTable + 4, kAnims);
    f.set_u32(kMatTable + 4, kMats);
    f.set_u32(kShapeTable + 4, kShapes);
    f.set_u32(kJointTable, 0x8072F000);  // animation 0: never used here
    // One repeat byte per animation: 0 leaves animation 0 without the repeat walk, 1 gives it to
    // animation 1.
    f.set_u8(kRepeat + 0, 0);
    f.set_u8(kRepeat + 1, 1);
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kGround);
    // The entries by joint number take no object index; they get it from this word of the object's
    // user data.
    f.set_u32(kGround + 0x14, kObject);
    // The whole-tree start works on the root's first child, kJ. When this word is 0 it works on
    // the root itself.
    f.set_u32(kRoot + 0x10, kJ);
  }
  // The animation number goes in as a raw register word, so a negative one is written u32(-1).
  void whole(u32 n) {
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kGObj;
    c.regs.gpr[4] = kObject;
    c.regs.gpr[5] = n;
    c.regs.fpr[1].ps0 = -9.0;  // the request's +0.0 must be built, not passed through
    f.call(grAnime_801C8138);
  }
};

TEST(MapObjectAnimStart, WholeTreeResetsRemovesAddsRequestsRepeatsAndSteps) {
  Bench b;
  b.whole(1);
  const auto& calls = b.f.calls();
  ASSERT_EQ(targets_of(calls),
            (std::vector<u32>{grDatFiles_801C6330, lb_8000B804, grMaterial_801C8B68, TUL_JObjRemoveAnimAll,
                              TUL_JObjAddAnimAll, TUL_JObjReqAnimAll, grDatFiles_801C6330, grAnime_801C752C,
                              TUL_JObjAnimAll}));
  // Sites 1 and 8 are the asserts after the two file lookups, which a present file never reaches.
  const u32 sites[] = {0, 2, 3, 4, 5, 6, 7, 9, 10};
  for (u32 i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(calls[i].lr, site(grAnime_801C8138, sites[i]));
    // The same stack pointer at every call shows that the routine opens one 48-byte frame and
    // keeps it throughout.
    EXPECT_EQ(calls[i].sp, testing::kStackTop - 48);
  }
  EXPECT_EQ(calls[0].arg(3), kObject);
  EXPECT_EQ(calls[1].arg(3), kJ);
  EXPECT_EQ(calls[1].arg(4), kJointDesc);
  EXPECT_EQ(calls[2].arg(3), kJ);
  EXPECT_EQ(calls[2].arg(4), 0u);
  EXPECT_EQ(calls[3].arg(3), kJ);
  EXPECT_EQ(std::vector<u32>(calls[4].r.begin(), calls[4].r.begin() + 4),
            (std::vector<u32>{kJ, kAnims, kMats, kShapes}));
  EXPECT_EQ(calls[5].arg(3), kJ);
  // Compared as bits because -0.0 == 0.0 would pass an ordinary comparison.
  EXPECT_EQ(std::bit_cast<u64>(calls[5].farg(1)), 0u);
  EXPECT_EQ(calls[6].arg(3), kObject);
  // The walk takes joint, descend, kind mask, callback, form and argument. Form 3 hands the
  // callback the state and the word, so each state visited gets TUL_AObjSetFlags(state,
  // 0x20000000).
  EXPECT_EQ(std::vector<u32>(calls[7].r.begin(), calls[7].r.begin() + 6),
            (std::vector<u32>{kJ, 1, 0x77A4, TUL_AObjSetFlags, 3, 0x20000000}));
  EXPECT_FALSE(calls[7].float_args());
  EXPECT_EQ(calls[8].arg(3), kJ);
  EXPECT_EQ(b.f.cpu().regs.gpr[1], testing::kStackTop);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(b.f, 0x801C8138u, 0x801C6330u), (std::vector<u32>{4, 32}));
}

TEST(MapObjectAnimStart, WholeTreeEdgeCases) {
  struct Case {
    const char* name;
    std::function<void(Bench&)> set_up;
    u32 n;
    u32 joint;  // the joint every call is given
    // The expected joint, material and shape arrays, in argument order; 0 means a null array is
    // passed.
    std::vector<u32> add;
    // Whether the pose reset lb_8000B804 runs, which needs a joint descriptor in the object's
    // first word.
    bool pose;
    bool repeat;
  };
  const std::vector<Case> cases = {
      {"animation 0: no arrays, no repeat", [](Bench& b) { b.f.set_u32(kJointTable, 0); }, 0, kJ, {0, 0, 0}, true,
       false},
      {"no tables at all",
       [](Bench& b) {
         // With animation 1 a null table has to be noticed before indexing, or the routine would
         // read its array pointer from address 4.
         for (const u32 o : {0x04u, 0x08u, 0x0Cu}) b.f.set_u32(kDesc + o, 0);
       },
       1, kJ, {0, 0, 0}, true, true},
      {"no repeat bytes", [](Bench& b) { b.f.set_u32(kDesc + 0x28, 0); }, 1, kJ, {kAnims, kMats, kShapes}, true,
       false},
      {"a root without a child", [](Bench& b) { b.f.set_u32(kRoot + 0x10, 0); }, 1, kRoot, {kAnims, kMats, kShapes},
       true, true},
      {"no joint descriptor", [](Bench& b) { b.f.set_u32(kDesc, 0); }, 1, kJ, {kAnims, kMats, kShapes}, false, true},
      {"only a material array", [](Bench& b) {
         // Each array is looked up on its own: two null entries still leave the material array to
         // be added.
         b.f.set_u32(kJointTable + 4, 0);
         b.f.set_u32(kShapeTable + 4, 0);
       },
       1, kJ, {0, kMats, 0}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    // Runs after the constructor so that the case overwrites the default scene.
    c.set_up(b);
    EXPECT_NO_THROW(b.whole(c.n));
    const auto adds = b.f.calls_to(TUL_JObjAddAnimAll);
    // The add call is made once even when all three arrays are null.
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0].arg(3), c.joint);
    EXPECT_EQ(std::vector<u32>(adds[0].r.begin() + 1, adds[0].r.begin() + 4), c.add);
    EXPECT_EQ(b.f.calls_to(lb_8000B804).size(), c.pose ? 1u : 0u);
    EXPECT_EQ(b.f.calls_to(grAnime_801C752C).size(), c.repeat ? 1u : 0u);
    ASSERT_EQ(b.f.calls_to(TUL_JObjAnimAll).size(), 1u);
    EXPECT_EQ(b.f.calls_to(TUL_JObjAnimAll)[0].arg(3), c.joint);
    EXPECT_EQ(b.f.calls_to(TUL_JObjRemoveAnimAll)[0].arg(3), c.joint);
  }
}

// The sign is tested before the file lookup, hence no calls at all for -1. Animation 0 passes that
// test, reaches the lookup and asserts at site 1 when there is no record.
TEST(MapObjectAnimStart, WholeTreeOfANegativeNumberDoesNothingAndAMissingFileAsserts) {
  Bench neg;
  neg.whole(u32(-1));
  EXPECT_TRUE(neg.f.calls().empty());

  Bench missing;
  missing.file = false;
  EXPECT_THROW(missing.whole(0), std::runtime_error);
  const auto a = missing.f.calls_to(assert_);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(std::vector<u32>(a[0].r.begin(), a[0].r.begin() + 3), (std::vector<u32>{0x803E0958, 1366, 0x804D4550}));
  EXPECT_EQ(a[0].lr, site(grAnime_801C8138, 1));
}

// One joint with its subtree: element k of each array, the children paired
// with the descriptor children, the request with the frame as a single, and
// the two walks.
struct Subtree : Bench {
  // Joint-animation elements are 20 bytes and material and shape elements 12, so element 2 lies at
  // + 40, + 24 and + 24. The joints link by first child at + 0x10 and sibling at + 0x08, the
  // descriptors by first child at + 0 and sibling at + 4.
  Subtree() : Bench(false) {
    f.set_u32(kJ + 0x10, kC1);
    f.set_u32(kC1 + 0x08, kC2);
    f.set_u32(kAnims + 40 + 0x00, 0x80740000);  // element 2's first child, then its sibling
    f.set_u32(0x80740000 + 0x04, 0x80740100);
    f.set_u32(kMats + 24 + 0x00, 0x80741000);  // a single child
    f.set_u32(kShapes + 24 + 0x00, 0);
  }
  // Array element 2 and animation 1 are fixed and differ on purpose to a reader's eye: the element
  // picks the joint's place in each array, the animation picks the array and the repeat byte.
  void joint(u32 bits, u32 descend, f64 start, f64 rate) {
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kJ;
    c.regs.gpr[4] = kObject;
    c.regs.gpr[5] = 2;
    c.regs.gpr[6] = bits;
    c.regs.gpr[7] = 1;
    c.regs.gpr[8] = descend;
    c.regs.fpr[1].ps0 = start;
    c.regs.fpr[2].ps0 = rate;
    f.call(grAnime_801C7C1C);
  }
};

TEST(MapObjectAnimStart, OneJointWithItsSubtreeByKindBits) {
  struct Case {
    u32 bits;
    // The kinds' masks are joined by OR: bits 1 give 0x220 and bits 6 give 0x7584, so bits 7 give
    // 0x77A4.
    u32 mask;
    // Built the same way from the kind bits but with other flag values: 0x81 for bits 1 and 0x41E
    // for bits 6 make 0x49F for bits 7.
    u32 request;
    std::vector<u32> own;                  // A, M, S for the joint itself
    std::vector<std::vector<u32>> children;  // C, A, M, S per child
  };
  const Case cases[] = {
      {7, 0x77A4, 0x49F, {kAnims + 40, kMats + 24, kShapes + 24},
       {{kC1, 0x80740000, 0x80741000, 0}, {kC2, 0x80740100, 0, 0}}},
      {1, 0x220, 0x81, {kAnims + 40, 0, 0}, {{kC1, 0x80740000, 0, 0}, {kC2, 0x80740100, 0, 0}}},
      {6, 0x7584, 0x41E, {0, kMats + 24, kShapes + 24}, {{kC1, 0, 0x80741000, 0}, {kC2, 0, 0, 0}}},
      {0, 0, 0, {0, 0, 0}, {{kC1, 0, 0, 0}, {kC2, 0, 0, 0}}},
  };
  // Neither 0.1 nor 1/3 is exact in single precision, so the checks can tell a rounded value from
  // an untouched double.
  const f64 start = 0.1;
  const f64 rate = 1.0 / 3.0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    Subtree b;
    b.joint(c.bits, 1, start, rate);
    const auto& calls = b.f.calls();
    std::vector<u32> want = {grDatFiles_801C6330, grAnime_801C6A54};
    // One call per child joint, even for kind bits 0: a child whose descriptors have run out, or
    // whose kind is not chosen, is still handed over with nulls.
    for (std::size_t i = 0; i < c.children.size(); ++i) want.push_back(grAnime_801C6C0C);
    for (const u32 t : {TUL_JObjReqAnimAllByFlags, grAnime_801C752C, grDatFiles_801C6330, grAnime_801C752C})
      want.push_back(t);
    ASSERT_EQ(targets_of(calls), want);
    EXPECT_EQ(std::vector<u32>(calls[1].r.begin(), calls[1].r.begin() + 4),
              (std::vector<u32>{kJ, c.own[0], c.own[1], c.own[2]}));
    EXPECT_EQ(calls[1].lr, site(grAnime_801C7C1C, 2));
    for (std::size_t i = 0; i < c.children.size(); ++i) {
      EXPECT_EQ(std::vector<u32>(calls[2 + i].r.begin(), calls[2 + i].r.begin() + 4), c.children[i]);
      // The children share site 3 because they are handled in one loop.
      EXPECT_EQ(calls[2 + i].lr, site(grAnime_801C7C1C, 3));
    }
    // The request follows the lookup, the joint's own add and the children: index 4 with two
    // children.
    const std::size_t r = 2 + c.children.size();
    EXPECT_EQ(calls[r].arg(3), kJ);
    EXPECT_EQ(calls[r].arg(4), c.request);
    EXPECT_EQ(calls[r].farg(1), f64(f32(start)));
    EXPECT_EQ(calls[r].lr, site(grAnime_801C7C1C, 4));
    // Form 1 carries a floating-point argument. The rate goes in as a full double, unlike the
    // start frame above, and the walk itself rounds it to single for the callback.
    EXPECT_EQ(std::vector<u32>(calls[r + 1].r.begin(), calls[r + 1].r.begin() + 5),
              (std::vector<u32>{kJ, 1, c.mask, TUL_AObjSetRate, 1}));
    EXPECT_TRUE(calls[r + 1].float_args());
    EXPECT_EQ(calls[r + 1].farg(1), rate);
    EXPECT_EQ(calls[r + 1].lr, site(grAnime_801C7C1C, 6));
    EXPECT_EQ(calls[r + 2].lr, site(grAnime_801C7C1C, 7));
    EXPECT_EQ(std::vector<u32>(calls[r + 3].r.begin(), calls[r + 3].r.begin() + 6),
              (std::vector<u32>{kJ, 1, c.mask, TUL_AObjSetFlags, 3, 0x20000000}));
    EXPECT_FALSE(calls[r + 3].float_args());
    EXPECT_EQ(calls[r + 3].lr, site(grAnime_801C7C1C, 9));
    EXPECT_EQ(calls[0].sp, testing::kStackTop - 104);
    // Each call of a callee called from several sites returns where its own site does.
    EXPECT_EQ(testing::return_offsets(b.f, 0x801C7C1Cu, 0x801C6330u), (std::vector<u32>{4, 32}));
    // Site k returns at offset 4 * (k + 1), so the rate walk at site 6 gives 28 and the repeat
    // walk at site 9 gives 40.
    EXPECT_EQ(testing::return_offsets(b.f, 0x801C7C1Cu, 0x801C752Cu), (std::vector<u32>{28, 40}));
  }
}

TEST(MapObjectAnimStart, ANaNStartFrameGoesToTheRequestAsItComes) {
  // Rounding to single lets a NaN pass unchanged, low payload bits included.
  const u64 nan = 0x7FF4000000000123;
  for (const u32 descend : {1u, 0u}) {
    SCOPED_TRACE(descend);
    Subtree b;
    b.joint(1, descend, std::bit_cast<f64>(nan), 1.0);
    // Descending requests the animation for the whole subtree; without it the request goes to the
    // one joint.
    const auto requests = b.f.calls_to(descend ? TUL_JObjReqAnimAllByFlags : TUL_JObjReqAnimByFlags);
    ASSERT_EQ(requests.size(), 1u);
    // A NaN never equals itself, so the bits are compared. A host round trip through f32 would
    // lose the low payload 0x123.
    EXPECT_EQ(std::bit_cast<u64>(requests[0].farg(1)), nan);
  }
}

// Flag 0x1000 in the joint's word at + 0x14 stops the descent to its children, yet the joint still
// gets its own animation. A null joint returns before the file lookup, so it makes no calls.
TEST(MapObjectAnimStart, AStopFlagKeepsTheSubtreeOutAndNoJointDoesNothing) {
  Subtree b;
  b.f.set_u32(kJ + 0x14, 0x00001000);
  b.joint(1, 1, 0.0, 1.0);
  EXPECT_TRUE(b.f.calls_to(grAnime_801C6C0C).empty());
  EXPECT_EQ(b.f.calls_to(grAnime_801C6A54).size(), 1u);

  Subtree none;
  none.f.cpu().regs.gpr[3] = 0;
  none.f.call(grAnime_801C7C1C);
  EXPECT_TRUE(none.f.calls().empty());

  Subtree missing;
  missing.file = false;
  EXPECT_THROW(missing.joint(1, 1, 0.0, 1.0), std::runtime_error);
  ASSERT_EQ(missing.f.calls_to(assert_).size(), 1u);
  EXPECT_EQ(missing.f.calls_to(assert_)[0].arg(4), 1246u);
}

TEST(MapObjectAnimStart, ByJointNumberLooksTheJointUpAndPassesSingles) {
  // The two entries differ in the descend argument they pass on: 1 takes the subtree along, 0
  // stays with the one joint.
  for (const auto& [fn, descend] : {std::pair{grAnime_801C7FF8, 1u}, std::pair{grAnime_801C8098, 0u}}) {
    SCOPED_TRACE(hex(fn));
    Bench b;
    rt::Cpu& c = b.f.cpu();
    c.regs.gpr[3] = kGObj;
    // Joint number 5, kind bits 3 and animation 1. The number finds the joint and is also passed
    // on as the array element.
    c.regs.gpr[4] = 5;
    c.regs.gpr[5] = 3;
    c.regs.gpr[6] = 1;
    c.regs.fpr[1].ps0 = 0.1;
    c.regs.fpr[2].ps0 = 1.0 / 3.0;
    b.f.call(fn);
    const auto& calls = b.f.calls();
    ASSERT_EQ(targets_of(calls),
              (std::vector<u32>{Ground_801C3FA4, grMaterial_801C8B28, grMaterial_801C8B68, grAnime_801C7C1C}));
    for (u32 k = 0; k < 4; ++k) {
      EXPECT_EQ(calls[k].lr, site(fn, k));
      EXPECT_EQ(calls[k].sp, testing::kStackTop - 80);
    }
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].arg(4), 5u);
    EXPECT_EQ(calls[1].arg(3), kJ);
    // The material call gets the joint that grMaterial_801C8B28 returned, not the one looked up.
    EXPECT_EQ(calls[2].arg(3), kTop);
    EXPECT_EQ(calls[2].arg(4), 0u);
    EXPECT_EQ(std::vector<u32>(calls[3].r.begin(), calls[3].r.begin() + 6),
              (std::vector<u32>{kJ, kObject, 5, 3, 1, descend}));
    EXPECT_EQ(calls[3].farg(1), f64(f32(0.1)));
    // Here both the start frame and the rate are rounded to single before the joint start gets
    // them.
    EXPECT_EQ(calls[3].farg(2), f64(f32(1.0 / 3.0)));
  }
}

// The cases follow the order of the checks: missing user data and a negative animation end the
// call before the joint lookup, and an unknown joint ends it right after.
TEST(MapObjectAnimStart, ByJointNumberStopsEarly) {
  struct Case {
    const char* name;
    u32 ground;
    u32 joint;
    u32 n;
    std::vector<u32> calls;
  };
  const Case cases[] = {
      {"no user data", 0, 5, 1, {}},
      {"negative animation", kGround, 5, u32(-2), {}},
      {"no such joint", kGround, 99, 1, {Ground_801C3FA4}},
  };
  for (const u32 fn : {grAnime_801C7FF8, grAnime_801C8098}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(hex(fn) + " " + c.name);
      Bench b;
      // Replaces the constructor's pointer; 0 makes the object one without user data.
      b.f.set_u32(kGObj + 0x2C, c.ground);
      rt::Cpu& cpu = b.f.cpu();
      cpu.regs.gpr[3] = kGObj;
      cpu.regs.gpr[4] = c.joint;
      cpu.regs.gpr[5] = 7;
      cpu.regs.gpr[6] = c.n;
      b.f.call(fn);
      EXPECT_EQ(targets_of(b.f.calls()), c.calls);
    }
  }
}

}  // namespace
}  // namespace korv::game::sub36b
