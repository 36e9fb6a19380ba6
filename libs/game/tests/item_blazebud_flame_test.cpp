// The fire item's held flame on the port fixture: the spawn's descriptor,
// its order of calls (the lifetime before the owner takes the flame) and
// joint 2's rest translation; the size with its saved registers and its
// single store passed on; the offset with its assertion and dirty marking;
// the animation steps of every state; the falls, the collision steps and
// the state entries.
#include <gtest/gtest.h>

#include <limits>

#include "ppc/fp_arith.h"
#include "ppc/fp_single.h"
#include "projectile_test_fixture.h"

namespace korv::game::item_blazebud_flame_test {
namespace item_blazebud_flame_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::Projectile;
using projectile_test::frame;
using projectile_test::store_addresses;

constexpr u32 kSpawn = 0x8029A748, kSize = 0x8029A89C, kOffset = 0x8029A8F4, kSpawned = 0x8029A9FC;
constexpr u32 kLanded = 0x8029AA1C, kAnim0 = 0x8029AA6C, kPhys0 = 0x8029AB60, kColl0 = 0x8029AB64;
constexpr u32 kFalls = 0x8029AB90, kAnim1 = 0x8029ABCC, kPhys1 = 0x8029ACCC, kColl1 = 0x8029ACFC;
constexpr u32 kPickedUp = 0x8029AD1C, kAnim2 = 0x8029AD58, kDropped = 0x8029AD94, kAnim3 = 0x8029ADD0;
constexpr u32 kPhys3 = 0x8029AED0, kColl3 = 0x8029AF00, kEnteredAir = 0x8029AF34, kAnim4 = 0x8029AF70;
constexpr u32 kPhys4 = 0x8029B070, kColl4 = 0x8029B074, kEvtUnk = 0x8029B0A8;

constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kHold = 0x8026AB54, kUngrabbable = 0x8026B3A8;
constexpr u32 kForget = 0x8026B894, kBoxCentre = 0x8026BB68, kGroundStep = 0x8026D62C, kAirStep = 0x8026DA08;
constexpr u32 kTouchStep = 0x8026DF34, kLandStep = 0x8026E8C4, kFall = 0x80272860, kJointOf = 0x80272CC0;
constexpr u32 kScale = 0x80272F7C, kCountDown = 0x80273130, kSetLife = 0x80275158, kDirty = 0x803732E8;
// Its arguments are read back after a failed assertion; the line number is in r4.
constexpr u32 kAssert = 0x80388220;
constexpr u32 kJoint1 = 0x806A0000, kJoint2 = 0x806A1000;

// The look-up stub reads joint1 and joint2 when it is called, not when it is installed, so a test
// can set joint2 to 0 and make the joint missing without a new stub.
struct BlazebudFlame : Projectile {
  BlazebudFlame() : Projectile({"vantor/it/kinds/itblazebudflame"}) {
    stub_all({kCreate, kEnterState, kHold, kUngrabbable, kForget, kBoxCentre, kGroundStep, kAirStep, kTouchStep,
              kLandStep, kFall, kScale, kCountDown, kSetLife, kDirty});
    f.stub(kJointOf, [this](rt::Cpu& c) {
      c.regs.gpr[3] = c.regs.gpr[4] == 1 ? joint1 : c.regs.gpr[4] == 2 ? joint2 : 0;
    });
    set_vec(kJoint2 + 0x38, 1.25f, -2.5f, 0.125f);
  }
  // Lists the called addresses in the order the calls were made. Comparing the whole list catches
  // an extra or missing call as well as a swapped one.
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Checks the last state change on its own, so the recorded calls must be cleared before the
  // function runs.
  void expect_state(u32 state, u32 flags) {
    const auto calls = f.calls_to(kEnterState);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].arg(4), state);
    EXPECT_EQ(calls[0].arg(5), flags);
  }
  u32 joint1 = kJoint1, joint2 = kJoint2;
};

TEST_F(BlazebudFlame, SpawnSetsTheLifetimeBeforeTheOwnerTakesTheFlame) {
  set_vec(kPos, 4.0f, 5.0f, 6.0f);
  f.set_f32(kAttrs, 90.0f);
  words[kCreate] = {kGObj};
  f.clear_calls();
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = 0x83;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  const mem::WriteLog log = f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  // The descriptor begins 0x28 into the spawn's 144-byte frame, so the box centre's target at 0x3C
  // is descriptor + 0x14.
  const u32 desc = frame(144) + 0x28;
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), desc);
  EXPECT_EQ(f.calls_to(kBoxCentre).at(0).arg(3), kOwner);
  EXPECT_EQ(f.calls_to(kBoxCentre).at(0).arg(4), frame(144) + 0x3C);
  EXPECT_EQ(word(desc + 0x08), 41u);
  EXPECT_EQ(get(desc + 0x20), 4.0f);
  // The position's z is 6 but the descriptor ends with 0: the field is first copied and then
  // cleared, which is why desc + 0x28 stands twice in the store list below.
  EXPECT_EQ(word(desc + 0x28), 0u);
  EXPECT_EQ(get(desc + 0x38), -1.0f);
  EXPECT_EQ(word(desc + 0x04), kOwner);
  EXPECT_EQ(word(desc + 0x40), 0u);
  // Only the top bit of this byte is checked; the other bits are left out of the comparison.
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44) & 0x80, 0x80);
  std::vector<u32> got = store_addresses(log, desc, desc + 0x48);
  // Keeps addresses that are a multiple of 4 from the descriptor's start, so desc + 0x20 stays
  // while desc + 0x21 would go, and the list has one entry for a word store.
  std::erase_if(got, [&](u32 a) { return (a - desc) % 4 != 0 && a != desc + 0x44; });
  // The order matters as well as the set: 0x38 and 0x3C are written before 0x34, 0x30 and 0x2C.
  // The box centre's fields from 0x14 are absent because its stub writes nothing.
  EXPECT_EQ(got, (std::vector<u32>{desc + 0x08, desc + 0x20, desc + 0x24, desc + 0x28, desc + 0x28, desc + 0x38,
                                   desc + 0x3C, desc + 0x34, desc + 0x30, desc + 0x2C, desc + 0x00, desc + 0x04,
                                   desc + 0x44, desc + 0x40}));
  // The lifetime is set before the owner takes the flame, and joint 2 is looked up last, once the
  // hand-over is done.
  EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate, kSetLife, kHold, kUngrabbable, kJointOf}));
  EXPECT_EQ(f.calls_to(kSetLife).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 90.0);
  const auto hold = f.calls_to(kHold).at(0);
  EXPECT_EQ(hold.arg(3), kGObj);
  EXPECT_EQ(hold.arg(4), kOwner);
  EXPECT_EQ(hold.arg(5), 0x83u);
  EXPECT_EQ(f.calls_to(kJointOf).at(0).arg(4), 2u);
  EXPECT_EQ(get(frame(144) + 0x1C), 1.25f);  // the copy in the frame
  // The rest is stored in the item's record, where the offset function and the animation steps
  // read it later.
  EXPECT_EQ(get(kItem + 0xDD4), 1.25f);
  EXPECT_EQ(get(kItem + 0xDD8), -2.5f);
  EXPECT_EQ(get(kItem + 0xDDC), 0.125f);
  // After a failed creation the list must stop at the create call, since there is no object whose
  // record could be touched.
  words[kCreate] = {0};
  f.clear_calls();
  // r3 now holds the first spawn's result, so the arguments are loaded again.
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate}));
}

TEST_F(BlazebudFlame, SpawnAssertsJointTwo) {
  joint2 = 0;
  words[kCreate] = {kGObj};
  f.cpu().regs.gpr[3] = kOwner;
  f.cpu().regs.gpr[4] = kPos;
  // The assertion stub throws, so the spawn ends there and never reads a translation through the
  // null joint.
  EXPECT_THROW(f.call(kSpawn), AssertStop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x804D5340u);
  EXPECT_EQ(a.arg(4), 979u);
  EXPECT_EQ(a.arg(5), 0x804D5348u);
}

TEST_F(BlazebudFlame, SizeKeepsItsSingleAndSavesTheCallersRegisters) {
  rt::Cpu& c = f.cpu();
  // r31 and f31 belong to the caller under the PowerPC calling convention, so the function must
  // save and restore them. Unusual values make a lost one easy to see.
  c.regs.gpr[31] = 0x80E0001F;
  c.regs.fpr[31] = {-42.25, 5.0};
  u32 saved_r31 = 0;
  u64 saved_f31 = 0;
  // Reads the save slots from inside the call, while the 40-byte frame is still live. f31 takes
  // its last eight bytes, 0x20 to 0x27, with r31 just below. This stub replaces the fixture's, so
  // it must return joint 1 itself.
  f.stub(kJointOf, [&](rt::Cpu& cc) {
    saved_r31 = rt::read32(cc, frame(40) + 0x1C);
    saved_f31 = rt::read64(cc, frame(40) + 0x20);
    cc.regs.gpr[3] = kJoint1;
  });
  // 0.1 as a double has more bits than a single can hold, so the stored value and the register's
  // value differ, and the checks below can tell which one is passed on.
  c.regs.fpr[1] = {0.1, 0.1};
  run(kSize);
  EXPECT_EQ(saved_r31, 0x80E0001Fu);
  EXPECT_EQ(saved_f31, std::bit_cast<u64>(-42.25));
  EXPECT_EQ(c.regs.gpr[31], 0x80E0001Fu);
  EXPECT_EQ(c.regs.fpr[31].ps0, -42.25);
  EXPECT_EQ(f.calls_to(kJointOf).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kJointOf).at(0).arg(4), 1u);
  EXPECT_EQ(word(kItem + 0xDE0), ppc::stfs_bits(0.1));
  const auto scale = f.calls_to(kScale).at(0);
  EXPECT_EQ(scale.arg(3), kJoint1);
  // The scale call must get the value as it was stored, widened again; passing f1 straight through
  // would give the double 0.1 and fail here.
  EXPECT_EQ(scale.farg(1), f64(std::bit_cast<f32>(ppc::stfs_bits(0.1))));
  // Nothing for a missing object or record.
  f.set_u32(kItem + 0xDE0, 0);
  // Uses f.call here because run puts the object in r3 itself.
  c.regs.gpr[3] = 0;
  f.clear_calls();
  f.call(kSize);
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kGObj + 0x2C, 0);
  run(kSize);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(word(kItem + 0xDE0), 0u);
}

TEST_F(BlazebudFlame, OffsetMovesJointTwoFromItsRest) {
  struct Case {
    const char* what;
    u32 flags;
    bool marked;
  };
  // Bit 0x40 alone stops the marking, and 0x00800000 beside it brings the marking back. 0x02000000
  // stops it in both rows that have it, even with 0x00800000 set.
  const Case cases[] = {{"clean", 0, true},
                        {"already dirty", 0x40, false},
                        {"no marking", 0x02000000, false},
                        {"the forced test", 0x00800040, true},
                        {"no marking, forced", 0x02800000, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Written again for each case, together with the offset, so the expected sums do not depend on
    // the case before.
    set_vec(kItem + 0xDD4, 1.0f, 2.0f, 3.0f);
    // 0.1f makes the sum round, and 1e-8f is too small to change 3.0 in single precision, where
    // neighbouring values are about 2.4e-7 apart.
    set_vec(kPos, 0.1f, -0.5f, 1e-8f);
    f.set_u32(kJoint2 + 0x14, k.flags);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kPos;
    const mem::WriteLog log = f.call(kOffset);
    // A local vector in the frame is filled once, in x, y, z order.
    EXPECT_EQ(store_addresses(log, frame(48) + 0x14, frame(48) + 0x20),
              (std::vector<u32>{frame(48) + 0x14, frame(48) + 0x18, frame(48) + 0x1C}));
    // The expected sum comes from the emulated single-precision add, so its rounding is the
    // processor's and not the host compiler's.
    EXPECT_EQ(get(kJoint2 + 0x38), f32(ppc::fadds(1.0, f64(0.1f))));
    EXPECT_EQ(get(kJoint2 + 0x3C), 1.5f);
    EXPECT_EQ(get(kJoint2 + 0x40), f32(ppc::fadds(3.0, f64(1e-8f))));
    EXPECT_EQ(f.calls_to(kJointOf).at(0).arg(4), 2u);
    EXPECT_EQ(f.calls_to(kDirty).size(), k.marked ? 1u : 0u);
    if (k.marked) {
      EXPECT_EQ(f.calls_to(kDirty).at(0).arg(3), kJoint2);
    }
  }
  // A zero offset puts the rest translation back.
  set_vec(kPos, 0.0f, 0.0f, 0.0f);
  // Starts the joint away from its rest: adding to the current translation would leave 9, while
  // starting from the kept rest gives 2.
  set_vec(kJoint2 + 0x38, 9.0f, 9.0f, 9.0f);
  run(kOffset, kPos);
  EXPECT_EQ(get(kJoint2 + 0x3C), 2.0f);
  // Nothing without an object or record.
  f.cpu().regs.gpr[3] = 0;
  f.clear_calls();
  f.call(kOffset);
  EXPECT_TRUE(f.calls().empty());
}

// A null joint must stop the function before the translation at joint + 0x38 is stored, or the
// write would go to a low address.
TEST_F(BlazebudFlame, OffsetAssertsTheJointBeforeWritingIt) {
  joint2 = 0;
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = kPos;
  EXPECT_THROW(f.call(kOffset), AssertStop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x804D5340u);
  EXPECT_EQ(a.arg(4), 916u);
  EXPECT_EQ(a.arg(5), 0x804D5348u);
}

TEST_F(BlazebudFlame, AnimationStepsOfEveryState) {
  f.set_f32(kItem + 0xDE0, 1.75f);
  set_vec(kItem + 0xDD4, -1.0f, 2.0f, -3.0f);
  // State 2's step is left out and checked after the loop, as it scales joint 1 but does not touch
  // joint 2.
  for (const u32 anim : {kAnim0, kAnim1, kAnim3, kAnim4}) {
    SCOPED_TRACE(anim);
    // 7 shows that the countdown's answer is returned as it is and not reduced to 0 or 1.
    for (const u32 counted : {0u, 1u, 7u}) {
      // Moved off its rest on each pass, so the values read back must have been written by this
      // step.
      set_vec(kJoint2 + 0x38, 9.0f, 9.0f, 9.0f);
      words[kCountDown] = {counted};
      const u32 result = run(anim);
      // State 0 ignores the lifetime: it returns 0 even when the countdown would answer 7.
      const bool counts = anim != kAnim0;
      EXPECT_EQ(result, counts ? counted : 0u);
      // The scale is applied before joint 2 is looked up, and the countdown comes last, so the
      // joints are updated even on the step that returns non-zero. The dirty call depends on joint
      // 2's flags being clear.
      std::vector<u32> want = {kJointOf, kScale, kJointOf, kDirty};
      if (counts) want.push_back(kCountDown);
      EXPECT_EQ(order(), want);
      const auto joints = f.calls_to(kJointOf);
      EXPECT_EQ(joints[0].arg(4), 1u);
      EXPECT_EQ(joints[1].arg(4), 2u);
      EXPECT_EQ(f.calls_to(kScale).at(0).arg(3), kJoint1);
      EXPECT_EQ(f.calls_to(kScale).at(0).farg(1), 1.75);
      EXPECT_EQ(get(kJoint2 + 0x38), -1.0f);
      EXPECT_EQ(get(kJoint2 + 0x40), -3.0f);
    }
  }
  EXPECT_EQ(run(kAnim2), 0u);
  EXPECT_EQ(order(), (std::vector<u32>{kJointOf, kScale}));
}

TEST_F(BlazebudFlame, FallsAndCollisionSteps) {
  // 0.3f is not exact, so the check below compares with the widened single and not with the double
  // 0.3.
  f.set_f32(kCommonAttrs + 0x10, 0.3f);
  f.set_f32(kCommonAttrs + 0x14, 4.5f);
  for (const u32 phys : {kPhys1, kPhys3}) {
    run(phys);
    EXPECT_EQ(f.calls_to(kFall).at(0).arg(3), kGObj);
    EXPECT_EQ(f.calls_to(kFall).at(0).farg(1), f64(0.3f));
    EXPECT_EQ(f.calls_to(kFall).at(0).farg(2), 4.5);
  }
  for (const u32 phys : {kPhys0, kPhys4}) {
    f.cpu().regs.gpr[3] = kGObj;
    f.clear_calls();
    // An empty write log and an untouched r3 show that these two steps do nothing at all.
    EXPECT_TRUE(f.call(phys).empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
    EXPECT_TRUE(f.calls().empty());
  }
  // The ground step answers 5 but the collision step still returns 0, so its result is not passed
  // on.
  words[kGroundStep] = {5};
  EXPECT_EQ(run(kColl0), 0u);
  EXPECT_EQ(f.calls_to(kGroundStep).at(0).arg(4), kFalls);
  // The two steps treat their answer differently: 7 comes back as 7 from state 1 and as 1 from
  // state 3.
  for (const u32 touched : {0u, 1u, 7u}) {
    words[kTouchStep] = {touched};
    EXPECT_EQ(run(kColl1), touched);
    words[kAirStep] = {touched};
    EXPECT_EQ(run(kColl3), touched ? 1u : 0u);
  }
  words[kLandStep] = {5};
  EXPECT_EQ(run(kColl4), 0u);
  const auto land = f.calls_to(kLandStep).at(0);
  EXPECT_EQ(land.arg(4), kLanded);
  EXPECT_EQ(land.arg(5), kFalls);
}

TEST_F(BlazebudFlame, StateEntries) {
  struct Case {
    const char* what;
    u32 function, state, flags;
  };
  // The dropped entry is the one with flags 6; it shares state 1 with the fall, so only the flags
  // separate them.
  const Case cases[] = {{"falls", kFalls, 1, 2},
                        {"picked up", kPickedUp, 2, 2},
                        {"dropped", kDropped, 1, 6},
                        {"entered the air", kEnteredAir, 4, 2},
                        {"landed", kLanded, 0, 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_vec(kItem + 0x40, 1.0f, 2.0f, 3.0f);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(k.function);
    // The state is entered first and the item made ungrabbable after it, in these five entries
    // alike.
    EXPECT_EQ(order(), (std::vector<u32>{kEnterState, kUngrabbable}));
    expect_state(k.state, k.flags);
    EXPECT_EQ(f.calls_to(kUngrabbable).at(0).arg(3), kGObj);
    if (k.function == kLanded) {
      // Landing clears the vector from z down to x; the other entries must leave it as it was.
      EXPECT_EQ(store_addresses(log, kItem + 0x40, kItem + 0x4C),
                (std::vector<u32>{kItem + 0x48, kItem + 0x44, kItem + 0x40}));
      EXPECT_EQ(word(kItem + 0x40), 0u);
    } else {
      EXPECT_EQ(get(kItem + 0x40), 1.0f);
    }
  }
  // The spawned callback makes the item ungrabbable without entering a state.
  run(kSpawned);
  EXPECT_EQ(order(), std::vector<u32>{kUngrabbable});
  // The object passed in r4 is handed on unchanged, with the flame itself in r3.
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
}

}  // namespace
}  // namespace item_blazebud_flame_test
}  // namespace korv::game::item_blazebud_flame_test
