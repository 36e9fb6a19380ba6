// The worn accessory on the port fixture: its spawn at rest, the wearer's
// scale, offsets and hiding of its joints (with the translation asserts),
// pick-up and drop, and the plain item's callbacks.
#include <gtest/gtest.h>

#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_worn_accessory_smoke_test {
namespace item_worn_accessory_smoke_test {
namespace {

namespace it = item;

// Test-owned places in guest memory, free to change as long as the blocks stay clear of each
// other. The callee and function addresses further down are different: stubs and calls are keyed
// by them, so they have to be the guest's own.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80640000, kCommonAttrs = 0x80650000;
constexpr u32 kJoints = 0x80700000;  // joint n at kJoints + 0x100 n
constexpr u32 kVector = 0x806A0000, kOffsetA = 0x806A0100, kOffsetB = 0x806A0200, kOther = 0x806B0000;

// Callees.
constexpr u32 kSpawn = 0x80268B5C, kEnterState = 0x80268E5C, kOnFloor = 0x8026B390, kForget = 0x8026B894;
constexpr u32 kGroundStep = 0x8026D62C, kAirStep = 0x8026DA08, kFlightStep = 0x8026E15C, kSlideStep = 0x8026E8C4;
constexpr u32 kGravity = 0x80272860, kShowAll = 0x80272A18, kHideAll = 0x80272A3C, kJointN = 0x80272CC0;
constexpr u32 kScale = 0x80272F7C, kShieldBounce = 0x80273078, kMarkDirty = 0x803732E8, kAssert = 0x80388220;

// The accessory's functions.
constexpr u32 kShieldBounced = 0x80294DA0, kCreate = 0x80294DC0, kSetScale = 0x80294E78, kOffsets = 0x80294EB0;
constexpr u32 kShow = 0x802950D4, kSpawned = 0x80295118, kRest = 0x80295138, kAnim0 = 0x80295188;
constexpr u32 kPhys0 = 0x80295190, kColl0 = 0x80295194, kFall = 0x802951C0, kAnim3 = 0x802951E8;
constexpr u32 kPhys1 = 0x802951F0, kColl1 = 0x80295220, kPickedUp = 0x8029524C, kAnim2 = 0x80295290;
constexpr u32 kDropped = 0x80295298, kPhys3 = 0x802952DC, kColl3 = 0x8029530C, kEnteredAir = 0x80295340;
constexpr u32 kAnim4 = 0x80295368, kPhys4 = 0x80295370, kColl4 = 0x80295374, kEvtUnk = 0x802953A8;

// joint(8) is 0x80700800. The 0x100 step leaves each joint room for the two fields the tests
// touch, the flags at +0x14 and the translation at +0x38 to +0x40.
constexpr u32 joint(u32 n) { return kJoints + 0x100 * n; }

// Stubs the accessory's callees, so a test sees just the calls its functions make. The stubs that
// capture this read created, floor and missing when they are called, so a test changes an answer
// by assigning the field, without stubbing again.
struct WornAccessory : ::testing::Test {
  WornAccessory() {
    item_smoke::link_item(f, kGObj, kItem, kKindData, kAttrs);
    f.set_u32(kItem + it::attrs, kCommonAttrs);
    // Both numbers are exact in single precision, so the gravity checks can compare for equality,
    // and they differ, so swapped arguments would show.
    f.set_f32(kCommonAttrs + 0x10, 0.125f);
    f.set_f32(kCommonAttrs + 0x14, 2.75f);
    // Copies the requested state from r4 into the item, the only effect of a state change kept
    // here.
    f.stub(kEnterState, [](rt::Cpu& c) { rt::write32(c, kItem + it::state, c.regs.gpr[4]); });
    f.stub(kSpawn, [this](rt::Cpu& c) { c.regs.gpr[3] = created; });
    f.stub(kAirStep, [this](rt::Cpu& c) { c.regs.gpr[3] = floor; });
    f.stub(kJointN, [this](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] == missing ? 0 : joint(c.regs.gpr[4]); });
    f.stub(kShieldBounce, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    for (const u32 callee :
         {kOnFloor, kForget, kGroundStep, kFlightStep, kSlideStep, kGravity, kShowAll, kHideAll, kScale, kMarkDirty})
      f.stub(callee);
    f.stub(kAssert, [](rt::Cpu&) { throw 1; });  // the assert does not return
    f.register_unit("vantor/it/kinds/itrabbitc");
  }
  u32 run(u32 function, u32 r3 = kGObj) { return item_smoke::run(f, function, r3); }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Widening a single to f64 is exact, so results can be compared with plain literals.
  f64 fl(u32 addr) { return ppc::single_to_double(w(addr)); }
  void set_vec(u32 addr, f32 x, f32 y, f32 z) {
    f.set_f32(addr, x);
    f.set_f32(addr + 4, y);
    f.set_f32(addr + 8, z);
  }

  // 99 is none of the indices looked up (1, 3, 4 and 8), so every joint is found until a test sets
  // missing.
  u32 created = kGObj, floor = 0, missing = 99;
  testing::PortFixture f;
};

TEST_F(WornAccessory, SpawnKeepsTheDepthAndRestsWhatWasCreated) {
  // The descriptor is built 12 bytes into the function's 96-byte stack frame. The words are still
  // there to read after the return because nothing has overwritten them.
  constexpr u32 kDesc = testing::kStackTop - 96 + 12;
  set_vec(kVector, 1.5f, -2.5f, 7.0f);
  f.set_f32(kItem + it::vel, 3.0f);
  EXPECT_EQ(run(kCreate, kVector), kGObj);
  EXPECT_EQ(w(kDesc + 0x08), 31u);
  // The descriptor holds the position twice, at +0x14 and +0x20. The z of 7.0 is nonzero so that a
  // depth cleared on the way would be caught in either copy.
  EXPECT_EQ(fl(kDesc + 0x20 + 8), 7.0);
  EXPECT_EQ(fl(kDesc + 0x14 + 8), 7.0);
  // The rest step runs as real code inside the create call, so it shows up only through its own
  // callees, the last two in this list.
  EXPECT_EQ(targets(), (std::vector<u32>{kSpawn, kOnFloor, kEnterState}));
  EXPECT_EQ(w(kItem + it::vel), 0u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  f.clear_calls();
  // With nothing created the function must hand back 0 and skip the rest step, which would
  // otherwise work on a null object.
  created = 0;
  EXPECT_EQ(run(kCreate, kVector), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kSpawn}));
}

TEST_F(WornAccessory, ScaleOfJointOneIsHandedOnAsItCame) {
  const f64 scale = 0.1;  // not a single: the function does not round it
  f.cpu().regs.fpr[1] = {scale, scale};
  run(kSetScale);
  EXPECT_EQ(f.calls_to(kJointN).at(0).arg(4), 1u);
  const auto set = f.calls_to(kScale).at(0);
  EXPECT_EQ(set.arg(3), joint(1));
  // Exact equality is intended: 0.1 rounded to single would come back as about 0.1000000015 and
  // fail.
  EXPECT_EQ(set.farg(1), scale);
}

TEST_F(WornAccessory, OffsetsMoveJointsEightAndFour) {
  struct Case {
    u32 flags;
    bool marks;
  };
  // A joint is marked when 0x02000000 is clear and either 0x00800000 is set or 0x40 is clear. So
  // 0x40 alone prevents the mark, while 0x00800040 still marks.
  for (const Case c : {Case{0x0, true}, Case{0x40, false}, Case{0x00800040, true}, Case{0x02000000, false}}) {
    SCOPED_TRACE(c.flags);
    f.clear_calls();
    // The function adds in place, so both translations are reset each round; otherwise the second
    // round would start from the first one's sums.
    set_vec(joint(8) + 0x38, 1.0f, 2.0f, 3.0f);
    set_vec(joint(4) + 0x38, -1.0f, -2.0f, -3.0f);
    f.set_u32(joint(8) + 0x14, c.flags);
    f.set_u32(joint(4) + 0x14, c.flags);
    set_vec(kOffsetA, 1.0f, 0.0f, 0.0f);
    set_vec(kOffsetB, 0.0f, 2.0f, 0.0f);
    // run() sets only r3, so the two offset pointers go into r4 and r5 by hand before each call.
    f.cpu().regs.gpr[4] = kOffsetA;
    f.cpu().regs.gpr[5] = kOffsetB;
    run(kOffsets);
    // Joint 8 goes from (1, 2, 3) to (2, 2, 3) and joint 4 from (-1, -2, -3) to (-1, 0, -3).
    EXPECT_EQ(fl(joint(8) + 0x38), 2.0);
    EXPECT_EQ(fl(joint(8) + 0x3C), 2.0);
    EXPECT_EQ(fl(joint(4) + 0x3C), 0.0);
    EXPECT_EQ(fl(joint(4) + 0x40), -3.0);
    const auto indices = f.calls_to(kJointN);
    ASSERT_EQ(indices.size(), 2u);
    EXPECT_EQ(indices[0].arg(4), 8u);
    EXPECT_EQ(indices[1].arg(4), 4u);
    const auto marks = f.calls_to(kMarkDirty);
    ASSERT_EQ(marks.size(), c.marks ? 2u : 0u);
    if (c.marks) {
      EXPECT_EQ(marks[0].arg(3), joint(8));
      EXPECT_EQ(marks[1].arg(3), joint(4));
    }
    EXPECT_EQ(fl(testing::kStackTop - 56 + 24 + 4), 0.0);  // the frame's vector holds joint 4's last
  }
  // Joint 8 is handled first, so a missing joint 8 stops the run before joint 4 is looked up. The
  // throwing stub ends the call, hence exactly one assertion each time.
  for (const u32 absent : {8u, 4u}) {
    f.clear_calls();
    missing = absent;
    f.cpu().regs.gpr[4] = kOffsetA;
    f.cpu().regs.gpr[5] = kOffsetB;
    EXPECT_THROW(run(kOffsets), int);
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), 0x804D52E0u);
    EXPECT_EQ(asserts[0].arg(4), 979u);
    EXPECT_EQ(asserts[0].arg(5), 0x804D52E8u);
  }
}

TEST_F(WornAccessory, PartUnderJointThreeIsHiddenWornAndShownDropped) {
  struct Case {
    u32 function, r4, callee;
    u32 state, options;
  };
  // r4 matters to kShow only, where any nonzero word shows the part. A state of 0 means that no
  // state change is checked for that row.
  const Case cases[] = {
      {kShow, 1, kShowAll, 0, 0},     {kShow, 2, kShowAll, 0, 0},    {kShow, 0, kHideAll, 0, 0},
      {kPickedUp, 0, kHideAll, 2, 2}, {kDropped, 0, kShowAll, 1, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    f.clear_calls();
    f.cpu().regs.gpr[4] = c.r4;
    run(c.function);
    EXPECT_EQ(f.calls_to(kJointN).at(0).arg(4), 3u);
    EXPECT_EQ(f.calls_to(c.callee).at(0).arg(3), joint(3));
    EXPECT_EQ(f.calls_to(c.callee == kShowAll ? kHideAll : kShowAll).size(), 0u);
    if (c.state != 0) {
      // The state is entered before the joint is looked up and walked.
      EXPECT_EQ(targets().front(), kEnterState);
      EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), c.state);
      EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), c.options);
    }
  }
}

TEST_F(WornAccessory, FloorContactOfTheRemovingStateIsExactlyOneOrZero) {
  // 7 would expose a raw result passed through, and 0x80000000 a test for greater than zero on a
  // signed value.
  for (const u32 raw : {0u, 1u, 0x80000000u, 7u}) {
    floor = raw;
    EXPECT_EQ(run(kColl3), raw != 0 ? 1u : 0u) << raw;
  }
}

TEST_F(WornAccessory, PlainItemCallbacks) {
  struct Step {
    u32 function, callee, r4, r5;
  };
  // r4 and r5 are the accessory's own functions, handed to the step as callbacks; an r5 of 0 means
  // the argument is not checked.
  for (const Step s : {Step{kColl0, kGroundStep, kFall, 0}, Step{kColl1, kFlightStep, kRest, 0},
                       Step{kColl4, kSlideStep, kRest, kFall}}) {
    f.clear_calls();
    EXPECT_EQ(run(s.function), 0u);
    const auto call = f.calls_to(s.callee).at(0);
    EXPECT_EQ(call.arg(4), s.r4);
    if (s.r5 != 0) {
      EXPECT_EQ(call.arg(5), s.r5);
    }
  }
  struct Entry {
    u32 function, state, options;
  };
  // kSpawned ends in the same state and options as kFall.
  for (const Entry e : {Entry{kSpawned, 1, 2}, Entry{kFall, 1, 2}, Entry{kEnteredAir, 4, 2}}) {
    f.clear_calls();
    run(e.function);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), e.state) << e.function;
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), e.options) << e.function;
  }
  for (const u32 fn : {kAnim0, kAnim2, kAnim3, kAnim4, kShieldBounced}) EXPECT_EQ(run(fn), 0u) << fn;
  for (const u32 fn : {kPhys0, kPhys4}) {
    f.clear_calls();
    // These two must neither store nor call anything.
    EXPECT_TRUE(testing::store_texts(f.call(fn)).empty());
    EXPECT_TRUE(f.calls().empty());
  }
  for (const u32 fn : {kPhys1, kPhys3}) {
    f.clear_calls();
    run(fn);
    // The arguments come from the common attributes, f1 from +0x10 and f2 from +0x14.
    EXPECT_EQ(f.calls_to(kGravity).at(0).farg(1), 0.125);
    EXPECT_EQ(f.calls_to(kGravity).at(0).farg(2), 2.75);
  }
  f.clear_calls();
  f.cpu().regs.gpr[4] = kOther;
  run(kEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOther);
}

}  // namespace
}  // namespace item_worn_accessory_smoke_test
}  // namespace korv::game::item_worn_accessory_smoke_test
