// The worn accessory on the port fixture: the joint lookups by index and the
// joint (not the item) handed to the flag walks, the scale handed on as it
// came, the two translation offsets with their single adds, the matrix
// marking by the joint flags and the assertions of a missing joint, each at
// its own call site; the spawn descriptor, the rest, the floor report that
// is exactly 0 or 1 and the plain callbacks.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "item_kind_port.h"
#include "ppc/fp.h"

namespace korv::game::item_worn_accessory_test {
namespace item_worn_accessory_test {
namespace {

// As in any port fixture test, these blocks are the test's own choice. The joints sit 0x1000 or
// more apart, so a store meant for one cannot land in another's flags or translation.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kCommonAttrs = 0x80650000, kOffsetA = 0x806A0000, kOffsetB = 0x806A0100;
constexpr u32 kOther = 0x806B0000, kCreated = 0x806C0000, kVector = 0x806D0000;
constexpr u32 kJoint1 = 0x80701000, kJoint3 = 0x80703000, kJoint4 = 0x80704000, kJoint8 = 0x80708000;

constexpr u32 kSpawn = 0x80268B5C, kEnterState = 0x80268E5C, kOnFloorFlag = 0x8026B390, kForget = 0x8026B894;
constexpr u32 kGroundStep = 0x8026D62C, kAirFloor = 0x8026DA08, kFlightStep = 0x8026E15C, kSlideStep = 0x8026E8C4;
constexpr u32 kShowAll = 0x80272A18, kHideAll = 0x80272A3C, kJointAt = 0x80272CC0, kGravity = 0x80272860;
constexpr u32 kScale = 0x80272F7C, kShieldBounce = 0x80273078, kDirty = 0x803732E8, kAssert = 0x80388220;

constexpr u32 kShieldBounced = 0x80294DA0, kCreate = 0x80294DC0, kScaleJoint = 0x80294E78, kOffsets = 0x80294EB0;
constexpr u32 kShowPart = 0x802950D4, kSpawned = 0x80295118, kRest = 0x80295138, kAnim0 = 0x80295188;
constexpr u32 kPhys0 = 0x80295190, kColl0 = 0x80295194, kFall = 0x802951C0, kAnim3 = 0x802951E8;
constexpr u32 kPhys1 = 0x802951F0, kColl1 = 0x80295220, kPickedUp = 0x8029524C, kAnim2 = 0x80295290;
constexpr u32 kDropped = 0x80295298, kPhys3 = 0x802952DC, kColl3 = 0x8029530C, kEnteredAir = 0x80295340;
constexpr u32 kAnim4 = 0x80295368, kPhys4 = 0x80295370, kColl4 = 0x80295374, kEvtUnk = 0x802953A8;

// The pointers expected in r3 and r5 of the assertion; the tests compare the addresses, not the
// text behind them.
constexpr u32 kAssertFile = 0x804D52E0, kAssertJoint = 0x804D52E8;

// Comparing bits tells -0.0 from 0.0 and lets a stored word be checked exactly, which == on floats
// cannot do.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// A type of its own, so that EXPECT_THROW cannot mistake another exception for the assertion.
struct AssertStop {};

// Kept apart from ::testing::Test so that a test can build a fresh one for each case, with its own
// memory, stubs and call log. WornAccessory adds the gtest base for tests that need a single run.
struct Accessory : item_kind_port::KindPort {
  Accessory() {
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_f32(kCommonAttrs + 0x10, 0.1875f);
    f.set_f32(kCommonAttrs + 0x14, 2.625f);
    // The filler answer in r3 exposes a function that should return 0 but lets its callee's result
    // through.
    for (const u32 c : {kSpawn, kEnterState, kOnFloorFlag, kForget, kGroundStep, kAirFloor, kFlightStep, kSlideStep,
                        kShowAll, kHideAll, kGravity, kScale, kDirty})
      f.stub(c, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A5A5A; });
    // 9 is neither 0 nor the filler, so the shield bounce result can be recognised when it is
    // handed on.
    answer(kShieldBounce, 9);
    f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
    // The joints by index; the lookup leaves f1 and r4, r5 changed, as a guest call may.
    f.stub(kJointAt, [this](rt::Cpu& c) {
      const u32 n = c.regs.gpr[4];
      // Joints 1, 4 and 8 come from fields so that a case can zero one and make the lookup fail.
      // An index the accessory has no reason to ask for also answers 0.
      c.regs.gpr[3] = n == 1 ? joint1 : n == 3 ? kJoint3 : n == 4 ? joint4 : n == 8 ? joint8 : 0;
      c.regs.gpr[4] = c.regs.gpr[5] = 0xBAD;
      c.regs.fpr[1] = {99.0, 99.0};
    });
    f.register_unit("vantor/it/kinds/itrabbitc");
  }
  // sites lists the callees in the order the guest code calls them, including branches not taken.
  // The call at index i is then expected to return to fn + 4 * i + 4, which is what the lr checks
  // rely on.
  u32 run(u32 fn, u32 r4 = 0, std::initializer_list<u32> sites = {}) { return call(fn, sites, kGObj, r4); }
  // For the offset step, which also needs the second offset in r5. The calls are planted here, so
  // the list passed on to call() is empty.
  u32 run_with(u32 fn, u32 r4, const std::vector<u32>& sites) {
    plant_calls(f, fn, sites);
    f.cpu().regs.gpr[5] = kOffsetB;
    return call(fn, {}, kGObj, r4);
  }
  // Fails the test unless the callee was called exactly once, but still returns something usable:
  // the first call, or an empty record, so the checks after it do not index an empty vector.
  testing::StubCall only(u32 callee) {
    const std::vector<testing::StubCall> all = f.calls_to(callee);
    EXPECT_EQ(all.size(), 1u) << std::hex << callee;
    return all.empty() ? testing::StubCall{} : all[0];
  }
  void put_vec(u32 at, f32 x, f32 y, f32 z) {
    f.set_f32(at, x);
    f.set_f32(at + 4, y);
    f.set_f32(at + 8, z);
  }
  // Set to 0 before the run to make the lookup answer no joint.
  u32 joint1 = kJoint1, joint4 = kJoint4, joint8 = kJoint8;
};

struct WornAccessory : ::testing::Test, Accessory {};

// The calls of the offset step as its guest code makes them: per joint the
// lookup, the four assertions (missing joint, read, write, write source) and
// the marking.
const std::vector<u32> kOffsetSites = {kJointAt, kAssert, kAssert, kAssert, kAssert, kDirty,
                                       kJointAt, kAssert, kAssert, kAssert, kAssert, kDirty};
// The return address of the planted call at index: 4 bytes per call, plus 4 to step past the call
// itself. Index 5, the first marking, gives kOffsets + 24.
u32 offset_site(u32 index) { return kOffsets + 4 * index + 4; }

TEST_F(WornAccessory, OffsetsMoveJointsEightAndFourBySingleAdds) {
  // The inputs are chosen per component: joint 8 gets 10 + 1, the inexact 0.1 + 0.2 and -3 + 0.
  // Joint 4 gets 1e30 - 1e30, which cancels, -5.5 + 2, and 0 plus the smallest denormal, which
  // would vanish if denormals were flushed.
  put_vec(kJoint8 + 0x38, 10.0f, 0.1f, -3.0f);
  put_vec(kJoint4 + 0x38, 1e30f, -5.5f, 0.0f);
  put_vec(kOffsetA, 1.0f, 0.2f, 0.0f);
  put_vec(kOffsetB, -1e30f, 2.0f, std::numeric_limits<f32>::denorm_min());
  run_with(kOffsets, kOffsetA, kOffsetSites);
  // No assertion appears here, although four are planted for each joint: with both joints present
  // none may fire.
  EXPECT_EQ(targets(), (std::vector<u32>{kJointAt, kDirty, kJointAt, kDirty}));
  const std::vector<testing::StubCall> lookups = f.calls_to(kJointAt);
  ASSERT_EQ(lookups.size(), 2u);
  EXPECT_EQ(lookups[0].arg(3), kGObj);
  EXPECT_EQ(lookups[0].arg(4), 8u);
  EXPECT_EQ(lookups[0].lr, offset_site(0));
  // The function's stack frame is 56 bytes.
  EXPECT_EQ(lookups[0].sp, testing::kStackTop - 56);
  EXPECT_EQ(lookups[1].arg(3), kGObj);
  EXPECT_EQ(lookups[1].arg(4), 4u);
  // Index 6 starts joint 4's group, a repeat of the six calls made for joint 8.
  EXPECT_EQ(lookups[1].lr, offset_site(6));
  const std::vector<testing::StubCall> marks = f.calls_to(kDirty);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].arg(3), kJoint8);
  EXPECT_EQ(marks[0].lr, offset_site(5));
  EXPECT_EQ(marks[1].arg(3), kJoint4);
  EXPECT_EQ(marks[1].lr, offset_site(11));
  EXPECT_EQ(f32_at(kJoint8 + 0x38), 11.0f);
  // The expected word is the sum of the two widened singles rounded once to single, then stored as
  // the guest stores it.
  EXPECT_EQ(bits(f32_at(kJoint8 + 0x3C)), ppc::stfs_bits(ppc::fadds(f64(0.1f), f64(0.2f))));
  EXPECT_EQ(f32_at(kJoint8 + 0x40), -3.0f);
  // The second offset is the one r5 pointed at, though the lookup changed r5.
  EXPECT_EQ(bits(f32_at(kJoint4 + 0x38)), 0u);
  EXPECT_EQ(f32_at(kJoint4 + 0x3C), -3.5f);
  EXPECT_EQ(f32_at(kJoint4 + 0x40), std::numeric_limits<f32>::denorm_min());
}

TEST_F(WornAccessory, OffsetsMarkEachJointByItsFlags) {
  struct Case {
    u32 flags;
    bool marks;
  };
  // The rule covered: 0x2000000 always prevents the marking; without it, a joint is marked if
  // 0x800000 is set or 0x40 is clear. 0xFDFFFFBF has every bit except 0x2000000 and 0x40, showing
  // that the other bits do not prevent it.
  for (const Case c : {Case{0x0, true}, Case{0x40, false}, Case{0x800040, true}, Case{0x800000, true},
                       Case{0x2000000, false}, Case{0x2800040, false}, Case{0xFDFFFFBF, true}}) {
    SCOPED_TRACE(c.flags);
    Accessory t;
    t.f.set_u32(kJoint8 + 0x14, c.flags);
    // Joint 4 gets the opposite 0x40 bit, so that using one joint's flags for both is caught. With
    // 0x0, joint 8 is marked, while joint 4 has 0x40 and is not.
    t.f.set_u32(kJoint4 + 0x14, c.flags ^ 0x40);
    const u32 four = c.flags ^ 0x40;
    const bool four_marks = (four & 0x2000000) == 0 && ((four & 0x800000) != 0 || (four & 0x40) == 0);
    t.run_with(kOffsets, kOffsetA, kOffsetSites);
    std::vector<u32> marked;
    for (const testing::StubCall& m : t.f.calls_to(kDirty)) marked.push_back(m.arg(3));
    std::vector<u32> want;
    if (c.marks) want.push_back(kJoint8);
    if (four_marks) want.push_back(kJoint4);
    // Comparing the lists also fixes the order, joint 8 before joint 4.
    EXPECT_EQ(marked, want);
  }
  // Zero offsets write each translation back unchanged and still mark.
  Accessory t;
  t.put_vec(kJoint8 + 0x38, 1.5f, -2.5f, 3.5f);
  // Must follow put_vec, which writes the same word. 0x80000001 is the negative denormal nearest
  // zero, so its bits survive only if the add does not flush it.
  t.f.set_u32(kJoint8 + 0x3C, 0x80000001);
  t.run_with(kOffsets, kOffsetA, kOffsetSites);
  EXPECT_EQ(t.f32_at(kJoint8 + 0x38), 1.5f);
  EXPECT_EQ(t.u32_at(kJoint8 + 0x3C), 0x80000001u);
  EXPECT_EQ(t.f.calls_to(kDirty).size(), 2u);
}

TEST_F(WornAccessory, OffsetsAssertForAMissingJointAtItsOwnSite) {
  struct Case {
    const char* what;
    bool joint8, joint4;
    // Indices 1 and 7 are the first of the four assertions in each joint's group, right after the
    // lookup.
    u32 site;  // of the assertion among the planted calls
  };
  for (const Case c : {Case{"no joint 8", false, true, 1}, Case{"no joint 4", true, false, 7}}) {
    SCOPED_TRACE(c.what);
    Accessory t;
    if (!c.joint8) t.joint8 = 0;
    if (!c.joint4) t.joint4 = 0;
    EXPECT_THROW(t.run_with(kOffsets, kOffsetA, kOffsetSites), AssertStop);
    // Both cases report the same file, line and text, so the return address checked below is the
    // only thing that tells which joint was missing.
    const testing::StubCall stop = t.only(kAssert);
    EXPECT_EQ(stop.arg(3), kAssertFile);
    EXPECT_EQ(stop.arg(4), 979u);
    EXPECT_EQ(stop.arg(5), kAssertJoint);
    EXPECT_EQ(stop.lr, offset_site(c.site));
  }
}

TEST_F(WornAccessory, ScaleGoesToJointOneAsItCame) {
  // 0.1 is inexact as a single, -2.5e-40 is denormal there and 1e300 would overflow to infinity,
  // so a rounding step anywhere would change the bits.
  for (const f64 scale : {1.0, 0.1, -2.5e-40, 1e300}) {
    SCOPED_TRACE(scale);
    Accessory t;
    t.f.cpu().regs.fpr[1] = {scale, scale};
    t.run(kScaleJoint, 0, {kJointAt, kScale});
    EXPECT_EQ(t.targets(), (std::vector<u32>{kJointAt, kScale}));
    const testing::StubCall lookup = t.f.calls()[0];
    EXPECT_EQ(lookup.arg(3), kGObj);
    EXPECT_EQ(lookup.arg(4), 1u);
    EXPECT_EQ(lookup.sp, testing::kStackTop - 32);
    const testing::StubCall set = t.f.calls()[1];
    EXPECT_EQ(set.arg(3), kJoint1);
    // The lookup stub has put 99.0 in f1 by now, so the scale arrives intact only if the function
    // saved it before the lookup and restored it after.
    EXPECT_EQ(std::bit_cast<u64>(set.farg(1)), std::bit_cast<u64>(scale));
    // The second planted call, so 4 * 1 + 4.
    EXPECT_EQ(set.lr, kScaleJoint + 8);
  }
}

TEST_F(WornAccessory, ShowingThePartHandsJointThreeToTheFlagWalk) {
  for (const u32 w : {0u, 1u, 2u, 0x80000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(w);
    Accessory t;
    // Both walks are planted because the guest code holds a call for each branch; only one may
    // run.
    t.run(kShowPart, w, {kJointAt, kShowAll, kHideAll});
    const u32 walk = w != 0 ? kShowAll : kHideAll;
    EXPECT_EQ(t.targets(), (std::vector<u32>{kJointAt, walk}));
    EXPECT_EQ(t.f.calls()[0].arg(3), kGObj);
    EXPECT_EQ(t.f.calls()[0].arg(4), 3u);
    EXPECT_EQ(t.f.calls()[0].sp, testing::kStackTop - 32);
    EXPECT_EQ(t.f.calls()[1].arg(3), kJoint3);
    // The show call is at index 1 and returns to +8, the hide call at index 2 and returns to +12.
    EXPECT_EQ(t.f.calls()[1].lr, kShowPart + (w != 0 ? 8 : 12));
  }
}

TEST_F(WornAccessory, PickUpHidesAndDropShowsJointThree) {
  struct Case {
    u32 fn, state, flags, walk;
  };
  // Picking up enters state 2 with flags 2 and hides the part; dropping enters state 1 with flags
  // 6 and shows it.
  for (const Case c : {Case{kPickedUp, 2, 2, kHideAll}, Case{kDropped, 1, 6, kShowAll}}) {
    SCOPED_TRACE(c.fn);
    Accessory t;
    t.run(c.fn, 0, {kEnterState, kJointAt, c.walk});
    // The state change comes first, then the lookup, then the walk.
    EXPECT_EQ(t.targets(), (std::vector<u32>{kEnterState, kJointAt, c.walk}));
    const testing::StubCall enter = t.f.calls()[0];
    EXPECT_EQ(enter.arg(3), kGObj);
    EXPECT_EQ(enter.arg(4), c.state);
    EXPECT_EQ(enter.arg(5), c.flags);
    EXPECT_EQ(enter.sp, testing::kStackTop - 32);
    EXPECT_EQ(t.f.calls()[1].arg(3), kGObj);
    EXPECT_EQ(t.f.calls()[1].arg(4), 3u);
    EXPECT_EQ(t.f.calls()[2].arg(3), kJoint3);
  }
}

TEST_F(WornAccessory, SpawnBuildsItsDescriptorAndRestsWhatWasCreated) {
  // Where the descriptor lies in the guest stack: 12 bytes into a 96-byte frame.
  const u32 desc = testing::kStackTop - 96 + 12;
  for (const u32 made : {kCreated, 0u}) {
    SCOPED_TRACE(made);
    Accessory t;
    // Filled beforehand so that bytes the function leaves alone can be told from bytes it sets to
    // zero.
    for (u32 o = 0; o < 0x48; o += 4) t.f.set_u32(desc + o, 0x5A5A5A5A);
    t.put_vec(kVector, -2.5f, 1e-40f, 7.0f);
    std::vector<u32> seen;
    // Copies the descriptor while the spawn call is being made, which is the moment its contents
    // count. 0x48 bytes make the 18 words checked below.
    t.f.stub(kSpawn, [&](rt::Cpu& c) {
      for (u32 o = 0; o < 0x48; o += 4) seen.push_back(rt::read32(c, c.regs.gpr[3] + o));
      c.regs.gpr[3] = made;
    });
    // Replaces the rest step by a stub with a different answer, so the function returns the
    // created object only if it kept it across this call.
    t.f.stub(kRest, [](rt::Cpu& c) { c.regs.gpr[3] = 0x11111111; });
    // Called without run(), which would put the object in r3 where this function takes the
    // position.
    t.f.cpu().regs.gpr[3] = kVector;
    t.log = t.f.call(kCreate);
    EXPECT_EQ(t.f.cpu().regs.gpr[3], made);
    EXPECT_EQ(t.only(kSpawn).arg(3), desc);
    ASSERT_EQ(seen.size(), 18u);
    EXPECT_EQ(seen[0], 0u);
    EXPECT_EQ(seen[1], 0u);
    EXPECT_EQ(seen[2], 31u);
    // The same position is written twice, and the denormal y must arrive bit for bit in both.
    for (const u32 pos : {0x14u / 4, 0x20u / 4}) {
      EXPECT_EQ(seen[pos], bits(-2.5f));
      EXPECT_EQ(seen[pos + 1], bits(1e-40f));
      EXPECT_EQ(seen[pos + 2], bits(7.0f));
    }
    for (const u32 v : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(seen[v / 4], 0u);
    EXPECT_EQ(seen[0x38 / 4], bits(-1.0f));
    // Only the upper half of this word is cleared; the lower half still holds the filler.
    EXPECT_EQ(seen[0x3C / 4], 0x00005A5Au);
    EXPECT_EQ(seen[0x40 / 4], 0u);
    // Only the top bit is set: the first byte goes from 0x5A to 0xDA and its other seven bits keep
    // the filler.
    EXPECT_EQ(seen[0x44 / 4], 0xDA5A5A5Au);
    // The rest step runs only on an object that was really created.
    EXPECT_EQ(t.f.calls_to(kRest).size(), made != 0 ? 1u : 0u);
    if (made != 0) {
      EXPECT_EQ(t.only(kRest).arg(3), kCreated);
    }
  }
}

TEST_F(WornAccessory, RestStopsZYXThenMarksTheFloorAndEntersStateZero) {
  run(kRest, 0, {kOnFloorFlag, kEnterState});
  EXPECT_EQ(targets(), (std::vector<u32>{kOnFloorFlag, kEnterState}));
  EXPECT_EQ(f.calls()[1].arg(4), 0u);
  EXPECT_EQ(f.calls()[1].arg(5), 2u);
  // The list is in store order, so the three words must be cleared from the last to the first.
  EXPECT_EQ(stores_within(kItem, 0x1000), (std::vector<u32>{0x48, 0x44, 0x40}));
}

TEST_F(WornAccessory, LandingReportIsExactlyZeroOrOne) {
  for (const u32 floor : {0u, 1u, 2u, 0x80000000u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(floor);
    Accessory t;
    t.answer(kAirFloor, floor);
    // The answers above 1 and those with the sign bit set must all come back as 1, not as the raw
    // value.
    EXPECT_EQ(t.run(kColl3, 0, {kAirFloor}), floor != 0 ? 1u : 0u);
    EXPECT_EQ(t.only(kAirFloor).arg(3), kGObj);
    EXPECT_EQ(t.only(kAirFloor).lr, kColl3 + 4);
    EXPECT_EQ(t.only(kAirFloor).sp, testing::kStackTop - 8);
  }
}

TEST_F(WornAccessory, PlainItemCallbacksCallTheirServiceAndAnswer) {
  struct Case {
    const char* what;
    u32 fn, callee, r4, r5;
    // False where r3 after the call is not checked; likewise an r4 or r5 of 0 in a row leaves that
    // argument unchecked.
    bool has_result;
    u32 result;
  };
  const Case cases[] = {
      {"shield bounced", kShieldBounced, kShieldBounce, 0, 0, true, 9},
      {"spawned", kSpawned, kFall, 0, 0, false, 0},
      {"rest collision", kColl0, kGroundStep, kFall, 0, true, 0},
      {"fall", kFall, kEnterState, 1, 2, false, 0},
      {"flight collision", kColl1, kFlightStep, kRest, 0, true, 0},
      {"entered air", kEnteredAir, kEnterState, 4, 2, false, 0},
      {"slide collision", kColl4, kSlideStep, kRest, kFall, true, 0},
      {"departing object", kEvtUnk, kForget, kOther, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Accessory t;
    // kFall is one of the accessory's own functions, so it is stubbed only where it is the callee;
    // the "fall" row needs the real one.
    if (c.callee == kFall) t.f.stub(kFall);
    // 0x4444 is a wrong value for r4, so a function that forgets to load its callback or state
    // would pass it on and fail. kEvtUnk forwards its own r4 and therefore gets the real argument.
    const u32 result = t.run(c.fn, c.fn == kEvtUnk ? kOther : 0x4444, {c.callee});
    EXPECT_EQ(t.targets(), (std::vector<u32>{c.callee}));
    const testing::StubCall call = t.f.calls()[0];
    EXPECT_EQ(call.arg(3), kGObj);
    if (c.r4 != 0) {
      EXPECT_EQ(call.arg(4), c.r4);
    }
    if (c.r5 != 0) {
      EXPECT_EQ(call.arg(5), c.r5);
    }
    EXPECT_EQ(call.lr, c.fn + 4);
    EXPECT_EQ(call.sp, testing::kStackTop - 8);
    if (c.has_result) {
      EXPECT_EQ(result, c.result);
    }
  }
  for (const u32 fn : {kPhys1, kPhys3}) {
    Accessory t;
    t.run(fn, 0, {kGravity});
    const testing::StubCall fall = t.only(kGravity);
    EXPECT_EQ(fall.arg(3), kGObj);
    EXPECT_EQ(fall.farg(1), 0.1875);
    EXPECT_EQ(fall.farg(2), 2.625);
    EXPECT_EQ(fall.lr, fn + 4);
  }
  for (const u32 fn : {kAnim0, kAnim2, kAnim3, kAnim4, kPhys0, kPhys4}) {
    Accessory t;
    const u32 r3 = t.run(fn, 0x4444);
    const bool anim = fn == kAnim0 || fn == kAnim2 || fn == kAnim3 || fn == kAnim4;
    // The animation callbacks must set r3 to 0, while the two empty physics callbacks leave the
    // object they were given in it.
    EXPECT_EQ(r3, anim ? 0u : kGObj) << fn;
    EXPECT_TRUE(t.f.calls().empty());
    EXPECT_TRUE(t.log.empty());
  }
}

}  // namespace
}  // namespace item_worn_accessory_test
}  // namespace korv::game::item_worn_accessory_test
