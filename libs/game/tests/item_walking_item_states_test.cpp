// The self-propelled walking item on the port fixture: its facing toward
// the middle at spawn and the order of its first stores, the landing's
// velocity, sound and state, the walk's speed from the facing scaled by the
// floor normal, the grounded step with the floor normal and the turn at a
// side contact, the air step's slow-down toward zero, and the small
// callbacks with the arguments they hand on.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_walking_item_states_test {
namespace item_walking_item_states_test {
namespace {

// Pins down the walking item's functions to the bit, the store and the call. Each run clears the
// recorded calls, invokes one function and keeps its write log, from which the tests read the
// order of stores, while targets gives the order of calls. Tests swap in stubs that change fields
// in the middle of a call, which shows whether a function reads a field before or after it. Many
// results are compared as words, since float equality would miss the sign of a zero and reject a
// correct NaN.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kCommonAttrs = 0x80631000, kOther = 0x80650000;

// Two of these addresses also turn up as arguments: the ground step is given kFallOff and the air
// step kLanding.
constexpr u32 kSpawned = 0x80293A08, kLanding = 0x80293A70, kWalkAnim = 0x80293AE0, kWalkPhys = 0x80293AE8;
constexpr u32 kWalkColl = 0x80293B24, kEnterAir = 0x80293BE8, kFallOff = 0x80293C10, kAirAnim = 0x80293C38;
constexpr u32 kAirPhys = 0x80293C40, kAirColl = 0x80293CF0, kDmgDealt = 0x80293D6C, kEvtUnk = 0x80293D74;

constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kHoldFlag = 0x8026B390, kForget = 0x8026B894;
constexpr u32 kGroundStep = 0x8026D78C, kAirStep = 0x8026E414, kGravity = 0x80272860, kFloorNormal = 0x80276408;

// Full addresses and not offsets, so they compare directly with the entries of the write log.
constexpr u32 kFacing = kItem + 0x2C, kVx = kItem + 0x40, kVy = kItem + 0x44, kVz = kItem + 0x48;
constexpr u32 kX = kItem + 0x4C, kAirborne = kItem + 0xC0, kContact = kItem + 0x4AC, kGuard = kItem + 0xD5C;
// kSpeed holds the kind's speed times the facing, and while grounded the walk sets kVx to kSpeed
// times kNy.
constexpr u32 kSpeed = kItem + 0xDD4, kNx = kItem + 0xDD8, kNy = kItem + 0xDDC, kNz = kItem + 0xDE0;

// Quiet NaNs with different payloads. PowerPC arithmetic passes a NaN operand through and prefers
// the first, so the payload of a product names its first operand.
constexpr u32 kNaNA = 0x7FC0A001, kNaNB = 0x7FC0B002;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
f64 wide(u32 single) { return f64(std::bit_cast<f32>(single)); }
// The word a guest single-precision store would leave for this double.
u32 narrow(f64 v) { return ppc::stfs_bits(v); }

// Stubs and fields set here are defaults; a test replaces those it needs, and contact_after_normal
// is read when the floor normal is called, so it must be set before run.
struct WalkingItem : ::testing::Test {
  WalkingItem() {
    f.register_unit("vantor/it/kinds/itdrurovi");
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_f32(kCommonAttrs + 0x10, 0.0875f);
    f.set_f32(kCommonAttrs + 0x14, -2.75f);
    f.set_f32(kAttrs + 0x00, 1.3f);
    f.set_f32(kAttrs + 0x04, 0.5f);
    // The odd value in r3 keeps a function that should return 0 from getting it by chance out of
    // its callee.
    for (const u32 s : {kEnterState, kSound, kHoldFlag, kForget, kGroundStep, kAirStep, kGravity})
      f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A5A5A; });
    // The floor's normal, and a contact word the step may leave behind.
    f.stub(kFloorNormal, [this](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], bits(0.6f));
      rt::write32(c, c.regs.gpr[5] + 4, bits(0.8f));
      rt::write32(c, c.regs.gpr[5] + 8, bits(-0.0f));
      // Zero means no write, so a case without a late contact keeps the word it set itself.
      if (contact_after_normal) rt::write32(c, kContact, contact_after_normal);
    });
  }
  // Puts kOther in r4 for each function, also for those that take one argument, and checks that
  // the stack pointer in r1 is back where it started. The recorded calls and the write log
  // therefore describe the latest run alone.
  u32 run(u32 function) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kOther;
    log = f.call(function);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(word(addr)); }
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Drops the writes that belong to stack frames. The window reaches 0x10 above the stack top
  // because a PowerPC function saves its return address in the caller's frame, just above its own.
  std::vector<u32> stores_outside_stack() const {
    std::vector<u32> out;
    for (const mem::WriteLogEntry& w : log)
      if (w.addr < testing::kStackTop - 0x10000 || w.addr >= testing::kStackTop + 0x10) out.push_back(w.addr);
    return out;
  }
  testing::PortFixture f;
  mem::WriteLog log;
  u32 contact_after_normal = 0;
};

// The facing follows from x > 0 alone: denormals count as positive, while both zeros and both NaNs
// fail the comparison and face right.
TEST_F(WalkingItem, SpawnFacesTheMiddleAndStartsFalling) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    f32 x, facing;
  };
  const Case cases[] = {{12.0f, -1.0f}, {1e-45f, -1.0f}, {0.0f, 1.0f}, {-0.0f, 1.0f},
                        {-3.0f, 1.0f},  {nan, 1.0f},     {-nan, 1.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.x);
    f.set_f32(kX, k.x);
    // All ones differs from each expected word, so a skipped store shows even where the result is
    // zero.
    for (const u32 a : {kGuard, kSpeed, kNx, kNy, kNz}) f.set_u32(a, 0xFFFFFFFF);
    f.set_u32(kFacing, 0x12345678);
    run(kSpawned);
    EXPECT_EQ(single(kFacing), k.facing);
    EXPECT_EQ(word(kGuard), 0u);
    EXPECT_EQ(word(kSpeed), 0u);
    EXPECT_EQ(word(kNx), 0u);
    EXPECT_EQ(single(kNy), 1.0f);
    EXPECT_EQ(word(kNz), 0u);
    // The order is part of the check: facing first, then the guard, the speed and the normal from
    // x to z.
    EXPECT_EQ(stores_outside_stack(), (std::vector<u32>{kFacing, kGuard, kSpeed, kNx, kNy, kNz}));
    ASSERT_EQ(targets(), (std::vector<u32>{kEnterState}));
    const testing::StubCall& c = f.calls()[0];
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), 1u);
    EXPECT_EQ(c.arg(5), 2u);
    // Two frames of 8 bytes each, the spawn's and the entry's. A spawn that changed state by
    // itself would make the call at kStackTop - 8.
    EXPECT_EQ(c.sp, testing::kStackTop - 8 - 8);  // through the state-1 entry
  }
}

TEST_F(WalkingItem, LandingTakesTheWalkingSpeedPlaysItsSoundAndWalks) {
  // With a NaN of known payload as speed, the velocity matches only if the landing uses this word
  // and does not compute the speed anew from the facing.
  f.set_u32(kSpeed, kNaNA);
  f.set_f32(kVx, 5.0f);
  f.set_f32(kVy, -2.0f);
  f.set_f32(kVz, 3.0f);
  std::vector<u32> at_flag;
  // Looks at the velocity from inside the first call, which proves that the three stores come
  // before any callee can see the item.
  f.stub(kHoldFlag, [&](rt::Cpu&) { at_flag = {word(kVx), word(kVy), word(kVz)}; });
  run(kLanding);
  EXPECT_EQ(word(kVx), kNaNA);  // copied as it is
  EXPECT_EQ(word(kVy), 0u);
  EXPECT_EQ(word(kVz), 0u);
  EXPECT_EQ(at_flag, (std::vector<u32>{kNaNA, 0u, 0u}));
  // z is cleared before y.
  EXPECT_EQ(stores_outside_stack(), (std::vector<u32>{kVx, kVz, kVy}));
  ASSERT_EQ(targets(), (std::vector<u32>{kHoldFlag, kSound, kEnterState}));
  const std::vector<testing::StubCall>& calls = f.calls();
  // The same depth at each call means that one 32-byte frame serves the whole landing.
  for (const testing::StubCall& c : calls) EXPECT_EQ(c.sp, testing::kStackTop - 32);
  EXPECT_EQ(calls[0].arg(3), kGObj);
  EXPECT_EQ(calls[1].arg(3), kItem);  // the record, not the GObj
  EXPECT_EQ(calls[1].arg(4), 0x107u);
  EXPECT_EQ(calls[1].arg(5), 0x7Fu);
  EXPECT_EQ(calls[1].arg(6), 0x40u);
  EXPECT_EQ(calls[2].arg(3), kGObj);
  EXPECT_EQ(calls[2].arg(4), 0u);
  EXPECT_EQ(calls[2].arg(5), 0x11u);
}

// Two products in a row: speed = kind's speed * facing, then velocity = speed * normal y. Operand
// order matters for NaNs, and each product is rounded to single.
TEST_F(WalkingItem, WalkingSpeedIsTheKindsSpeedTimesTheFacingScaledByTheNormal) {
  // Inputs and results are words so that the NaN rows can be compared exactly.
  struct Case {
    const char* what;
    u32 airborne;
    u32 speed, facing, ny;
    bool walks;
    u32 speed_after, vx_after;
  };
  const u32 old_vx = bits(9.0f);
  // The sloped row goes 1.3 * -1 = -1.3, then -1.3 * 0.8, about -1.04. The speed keeps the
  // unscaled -1.3; only the velocity feels the slope.
  const Case cases[] = {
      {"flat ground, right", 0, bits(1.3f), bits(1.0f), bits(1.0f), true, bits(1.3f), bits(1.3f)},
      {"flat ground, left", 0, bits(1.3f), bits(-1.0f), bits(1.0f), true, bits(-1.3f), bits(-1.3f)},
      {"sloped", 0, bits(1.3f), bits(-1.0f), bits(0.8f), true, bits(-1.3f), narrow(ppc::fmuls(-1.3f, 0.8f))},
      {"the kind's speed is the first operand", 0, kNaNA, kNaNB, bits(1.0f), true, kNaNA, kNaNA},
      {"the speed is the first operand", 0, bits(1.3f), kNaNB, kNaNA, true, kNaNB, kNaNB},
      {"a normal of NaN", 0, bits(1.3f), bits(1.0f), kNaNA, true, bits(1.3f), kNaNA},
      {"any word but 1 is grounded", 2, bits(1.3f), bits(1.0f), bits(1.0f), true, bits(1.3f), bits(1.3f)},
      {"airborne", 1, bits(1.3f), bits(1.0f), bits(1.0f), false, 0x0BADF00D, old_vx},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kAirborne, k.airborne);
    f.set_u32(kAttrs, k.speed);
    f.set_u32(kFacing, k.facing);
    f.set_u32(kNy, k.ny);
    // A marker no product here yields; the airborne row expects to find it untouched.
    f.set_u32(kSpeed, 0x0BADF00D);
    f.set_u32(kVx, old_vx);
    run(kWalkPhys);
    EXPECT_EQ(word(kSpeed), k.speed_after);
    EXPECT_EQ(word(kVx), k.vx_after);
    EXPECT_TRUE(f.calls().empty());
    if (!k.walks) {
      // The whole log is empty, stack included, so the airborne path stores nothing at all.
      EXPECT_TRUE(log.empty());
    } else {
      EXPECT_EQ(stores_outside_stack(), (std::vector<u32>{kSpeed, kVx}));
      EXPECT_EQ(log.size(), 2u);  // no frame of its own
    }
  }
}

// Order under test: the step, a look at the airborne word, the floor normal or the clearing of its
// x, then the side contacts and the turn.
TEST_F(WalkingItem, GroundedStepTakesTheFloorNormalAndTurnsAtASideContact) {
  // airborne_after is what the step stores, contact what the function finds after it, and
  // contact_after_normal what the floor normal puts in its place.
  struct Case {
    const char* what;
    u32 airborne_after, contact, contact_after_normal;
    bool normal, turns;
  };
  // Floor bits are 0x18000, and the side masks 0x3F and 0xFC0 together make 0xFFF. The row with
  // 0x18FFF sets them all: a turn for each side would bring the facing back to -1, so the expected
  // +1 means one turn.
  const Case cases[] = {
      {"floor only", 0, 0x08000, 0, true, false},
      {"the other floor bit", 0, 0x10000, 0, true, false},
      {"floor and the first side", 0, 0x18001, 0, true, true},
      {"floor and the second side", 0, 0x08040, 0, true, true},
      {"both sides turn once", 0, 0x18FFF, 0, true, true},
      {"a side without floor still turns", 0, 0x20, 0, false, true},
      {"a ceiling is no side", 0, 0x6000, 0, false, false},
      {"nothing", 0, 0, 0, false, false},
      {"the contact word is read again after the normal", 0, 0x08000, 0x3F, true, true},
      {"the step left it airborne", 1, 0x18FFF, 0, false, false},
      {"any word but 1 is grounded", 0x101, 0x20, 0, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    contact_after_normal = k.contact_after_normal;
    // Installed anew for each case because it captures k by reference. The word starts at 0 below,
    // so a function that tested it before the step would miss the airborne case.
    f.stub(kGroundStep, [&](rt::Cpu& c) {
      rt::write32(c, kAirborne, k.airborne_after);
      c.regs.gpr[3] = 0x5A5A5A5A;
    });
    f.set_u32(kAirborne, 0);
    f.set_u32(kContact, k.contact);
    f.set_f32(kFacing, -1.0f);
    f.set_f32(kSpeed, -1.25f);
    f.set_f32(kNx, 0.3f);
    f.set_f32(kNy, 0.5f);
    f.set_f32(kNz, 0.1f);
    // Stays at 9 unless the item turns, since this function writes the velocity only as part of a
    // turn.
    f.set_f32(kVx, 9.0f);
    EXPECT_EQ(run(kWalkColl), 0u);
    // Mirrors the rule of the function: 1 alone is airborne, so 0x101 goes on as grounded.
    const bool grounded = k.airborne_after != 1;
    std::vector<u32> expected{kGroundStep};
    if (grounded && k.normal) expected.push_back(kFloorNormal);
    ASSERT_EQ(targets(), expected);
    const std::vector<testing::StubCall>& calls = f.calls();
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].arg(4), kFallOff);
    EXPECT_EQ(calls[0].sp, testing::kStackTop - 48);
    if (grounded && k.normal) {
      EXPECT_EQ(calls[1].arg(3), kGObj);
      EXPECT_EQ(calls[1].arg(4), kItem + 0x378);
      EXPECT_EQ(calls[1].arg(5), kNx);
      EXPECT_EQ(single(kNx), 0.6f);
      EXPECT_EQ(single(kNy), 0.8f);
    } else if (grounded) {
      EXPECT_EQ(word(kNx), 0u);  // x alone is cleared
      EXPECT_EQ(single(kNy), 0.5f);
      EXPECT_EQ(single(kNz), 0.1f);
    } else {
      // An airborne item keeps its old normal; the clearing of x belongs to the grounded path.
      EXPECT_EQ(single(kNx), 0.3f);
    }
    const bool turned = grounded && k.turns;
    EXPECT_EQ(single(kFacing), turned ? 1.0f : -1.0f);
    EXPECT_EQ(single(kSpeed), turned ? 1.25f : -1.25f);
    // y is read after the run because the stub may have replaced it. A turn on a floor gives 1.25
    // * 0.8 = 1, one without a floor 1.25 * 0.5 = 0.625.
    const u32 ny = word(kNy);
    EXPECT_EQ(word(kVx), turned ? narrow(ppc::fmuls(1.25, wide(ny))) : bits(9.0f));
  }
}

// A turn flips the sign bit of facing and speed and leaves the rest of each word alone, then
// multiplies the new speed by the normal's y.
TEST_F(WalkingItem, TheTurnNegatesExactlyAndMultipliesTheSpeedFirst) {
  struct Case {
    const char* what;
    u32 facing, speed, ny;
    u32 facing_after, speed_after, vx_after;
  };
  // In the first row 0 becomes -0 and -0 becomes +0, so the velocity is +0. In the last row both
  // factors are NaN and the velocity carries kNaNB with its sign flipped, so the negated speed
  // comes first.
  const Case cases[] = {
      {"signed zeros", 0, 0x80000000u, bits(1.0f), 0x80000000u, 0, 0},
      {"NaNs change sign only", kNaNA, kNaNB, bits(1.0f), kNaNA | 0x80000000u, kNaNB | 0x80000000u,
       kNaNB | 0x80000000u},
      {"the speed is the first operand", bits(1.0f), kNaNB, kNaNA, bits(-1.0f), kNaNB | 0x80000000u,
       kNaNB | 0x80000000u},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kAirborne, 0);
    // A side contact without a floor: the turn happens, but the floor normal is not called and the
    // case's own y remains in place.
    f.set_u32(kContact, 0x1);
    f.set_u32(kFacing, k.facing);
    f.set_u32(kSpeed, k.speed);
    f.set_u32(kNy, k.ny);
    run(kWalkColl);
    EXPECT_EQ(word(kFacing), k.facing_after);
    EXPECT_EQ(word(kSpeed), k.speed_after);
    EXPECT_EQ(word(kVx), k.vx_after);
    // Facing, speed, velocity: after the floor normal's x.
    EXPECT_EQ(stores_outside_stack(), (std::vector<u32>{kNx, kFacing, kSpeed, kVx}));
  }
}

// If the speed's magnitude is below the slow-down it becomes +0. Otherwise a negative speed has
// the slow-down added and any other has it subtracted.
TEST_F(WalkingItem, AirStepSlowsTheHorizontalSpeedTowardZeroAfterGravity) {
  const f32 inf = std::numeric_limits<f32>::infinity();
  struct Case {
    const char* what;
    f32 d;
    u32 vx, vx_after;
  };
  // -0 is not below zero, so it takes the subtraction, and -0 - 0 stays -0 where an addition would
  // give +0. With a slow-down of -1 no magnitude is below the bound, so 0.5 - (-1) = 1.5 and -0.5
  // + (-1) = -1.5. NaN fails both comparisons and passes through the subtraction.
  const Case cases[] = {
      {"small positive stops", 0.5f, bits(0.3f), 0},
      {"small negative stops at +0", 0.5f, bits(-0.3f), 0},
      {"equal to the slow-down goes through the subtraction", 0.5f, bits(0.5f), 0},
      {"minus the slow-down", 0.5f, bits(-0.5f), 0},
      {"negative slows up", 0.5f, bits(-0.8f), narrow(ppc::fadds(-0.8f, 0.5))},
      {"positive slows down", 0.5f, bits(2.0f), bits(1.5f)},
      {"NaN passes", 0.5f, kNaNA, kNaNA},
      {"infinity stays", 0.5f, bits(inf), bits(inf)},
      {"-0 stays with no slow-down", 0.0f, 0x80000000u, 0x80000000u},
      {"a negative slow-down speeds up", -1.0f, bits(0.5f), bits(1.5f)},
      {"and to the left", -1.0f, bits(-0.5f), bits(-1.5f)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Gravity moves vx too: the slow-down reads it after the step.
    f.stub(kGravity, [&](rt::Cpu& c) { rt::write32(c, kVx, k.vx); });
    f.set_f32(kAttrs + 0x04, k.d);
    // Replaced by the gravity stub; a speed read before the call would come out as 76.5 in the
    // rows with 0.5.
    f.set_f32(kVx, 77.0f);
    f.set_f32(kVy, -1.0f);
    run(kAirPhys);
    EXPECT_EQ(word(kVx), k.vx_after);
    EXPECT_EQ(single(kVy), -1.0f);
    ASSERT_EQ(targets(), (std::vector<u32>{kGravity}));
    const testing::StubCall& c = f.calls()[0];
    EXPECT_EQ(c.arg(3), kGObj);
    // 0.0875 has no exact binary form, so the expected double is widened from the single. -2.75 is
    // exact and needs no such care.
    EXPECT_EQ(c.farg(1), f64(0.0875f));
    EXPECT_EQ(c.farg(2), -2.75);
    EXPECT_EQ(c.sp, testing::kStackTop - 24);
  }
  // A NaN slow-down: not smaller, and the difference is its NaN.
  f.stub(kGravity, [](rt::Cpu& c) { rt::write32(c, kVx, bits(2.0f)); });
  f.set_u32(kAttrs + 0x04, kNaNB);
  run(kAirPhys);
  EXPECT_EQ(word(kVx), kNaNB);
}

// The air step's counterpart, with one difference from the grounded step: without a floor the
// normal's x is kept and not cleared.
TEST_F(WalkingItem, AirCollisionTakesTheFloorNormalOnlyWhenGroundedOnAFloor) {
  struct Case {
    const char* what;
    u32 airborne_after, contact;
    bool normal;
  };
  const Case cases[] = {
      {"landed on a floor", 0, 0x08000, true},
      {"the other floor bit", 0, 0x10000, true},
      {"still airborne", 1, 0x18000, false},
      {"grounded without a floor", 0, 0x7FFF, false},
      {"any word but 1 is grounded", 2, 0x10000, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.stub(kAirStep, [&](rt::Cpu& c) {
      rt::write32(c, kAirborne, k.airborne_after);
      c.regs.gpr[3] = 0x5A5A5A5A;
    });
    f.set_u32(kContact, k.contact);
    f.set_f32(kNx, 0.3f);
    EXPECT_EQ(run(kAirColl), 0u);
    std::vector<u32> expected{kAirStep};
    if (k.normal) expected.push_back(kFloorNormal);
    ASSERT_EQ(targets(), expected);
    const std::vector<testing::StubCall>& calls = f.calls();
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].arg(4), kLanding);
    EXPECT_EQ(calls[0].sp, testing::kStackTop - 32);
    if (k.normal) {
      EXPECT_EQ(calls[1].arg(3), kGObj);
      EXPECT_EQ(calls[1].arg(4), kItem + 0x378);
      EXPECT_EQ(calls[1].arg(5), kNx);
    } else {
      // The planted 0.3 is still there, both when airborne and when grounded without a floor.
      EXPECT_EQ(single(kNx), 0.3f);
    }
  }
}

TEST_F(WalkingItem, SmallCallbacksHandOnTheirArgumentsAndResults) {
  // A callee of 0 marks a function that answers by itself. result_checked is off for the rows that
  // call on, whose r3 is not asserted.
  struct Case {
    const char* what;
    u32 function, callee;
    std::vector<u32> args;  // r4 on
    bool result_checked;
    u32 result;
  };
  // Both the entry and the floor-lost callback go to state 1 and differ in the options, 2 against
  // 0x11. The last row passes on the kOther that run put in r4.
  const Case cases[] = {
      {"walking animation", kWalkAnim, 0, {}, true, 0},
      {"air animation", kAirAnim, 0, {}, true, 0},
      {"damage dealt removes the item", kDmgDealt, 0, {}, true, 1},
      {"state 1 entry", kEnterAir, kEnterState, {1, 2}, false, 0},
      {"floor lost", kFallOff, kEnterState, {1, 0x11}, false, 0},
      {"departing object", kEvtUnk, kForget, {kOther}, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const u32 r3 = run(k.function);
    if (k.result_checked) {
      EXPECT_EQ(r3, k.result);
    }
    if (k.callee == 0) {
      EXPECT_TRUE(f.calls().empty());
      // Not even a stack write: these functions set up no frame.
      EXPECT_TRUE(log.empty());
      continue;
    }
    ASSERT_EQ(f.calls().size(), 1u);
    const testing::StubCall& c = f.calls()[0];
    EXPECT_EQ(c.target, k.callee);
    EXPECT_EQ(c.arg(3), kGObj);
    for (std::size_t i = 0; i < k.args.size(); ++i) EXPECT_EQ(c.arg(u32(4 + i)), k.args[i]) << i;
    // One 8-byte frame lies between the caller and the callee.
    EXPECT_EQ(c.sp, testing::kStackTop - 8);
  }
}

}  // namespace
}  // namespace item_walking_item_states_test
}  // namespace korv::game::item_walking_item_states_test
