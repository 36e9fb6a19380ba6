// The harisen on the port fixture: the scale from its kind attribute and
// back to normal, the swing states with the fighter's rate (and the last
// one's fixed rate), the drop with its rate and scale, the dropped fall's
// landing or removal by the use count, the hit reactions that damp only a
// flying harisen, and the small callbacks with the arguments they hand on.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_harisen_states_test {
namespace item_harisen_states_test {
namespace {

// Checks the ported harisen routines down to stored bits, call order, stack pointer at each call
// and writes outside the stack. run() clears the recorded calls, loads r3 and r4, keeps the write
// log and confirms that the stack pointer is back at its start, so what follows a run concerns
// that run alone. Several tests replace a stub with one that reads guest memory at the moment of
// the call, which shows whether a store came before it. Memory carries over between runs, so the
// cases write their inputs each time.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kCommonAttrs = 0x80631000, kCommon = 0x80632000, kRoot = 0x80640000, kOther = 0x80650000;

constexpr u32 kScaleUp = 0x802927E8, kScaleBack = 0x8029282C, kSpawned = 0x8029285C, kRest = 0x8029287C;
constexpr u32 kAnim0 = 0x802928D4, kPhys0 = 0x802928DC, kColl0 = 0x802928E0, kFall = 0x8029290C;
constexpr u32 kAnim8 = 0x80292934, kPhys1 = 0x8029293C, kColl1 = 0x8029296C, kSwing3 = 0x80292998;
constexpr u32 kSwing4 = 0x802929C8, kSwing5 = 0x802929F8, kSwing6 = 0x80292A28, kPickedUp = 0x80292A5C;
constexpr u32 kAnim6 = 0x80292A84, kPhys6 = 0x80292A8C, kDropped = 0x80292A90, kColl8 = 0x80292AE8;
constexpr u32 kThrown = 0x80292B2C, kPhys8 = 0x80292B54, kColl7 = 0x80292BA0, kDmgDealt = 0x80292BCC;
constexpr u32 kEnteredAir = 0x80292C08, kAnim9 = 0x80292C30, kPhys9 = 0x80292C38, kColl9 = 0x80292C3C;
constexpr u32 kClanked = 0x80292C70, kReflected = 0x80292CAC, kHitShield = 0x80292CCC;
constexpr u32 kShieldBounced = 0x80292D08, kEvtUnk = 0x80292D28;

constexpr u32 kEnterState = 0x80268E5C, kJointScale = 0x8026849C, kHoldFlag = 0x8026B390, kForget = 0x8026B894;
constexpr u32 kGroundStep = 0x8026D62C, kFloorStep = 0x8026DF34, kBounceStep = 0x8026E15C;
constexpr u32 kSlideStep = 0x8026E8C4, kGravity = 0x80272860, kBounceOffVictim = 0x80272DB0;
constexpr u32 kScaleJoint = 0x80272F7C, kReflect = 0x80273030, kBounceOffShield = 0x80273078;
constexpr u32 kSpinRate = 0x80274658;

// Absolute guest addresses, so entries of the write log can be compared with them directly.
constexpr u32 kScale = kItem + 0x38, kRate = kItem + 0x5D0, kUses = kItem + 0xD4C;
constexpr u32 kVx = kItem + 0x40, kVy = kItem + 0x44, kVz = kItem + 0x48;
// Kept as bit patterns because a NaN is unequal even to itself; the differing payloads show which
// operand a result came from.
constexpr u32 kNaNA = 0x7FC0A001, kNaNB = 0x7FC0B002;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Floating-point registers hold doubles, so a single taken from memory is widened before it is
// used in arithmetic.
f64 wide(u32 single) { return f64(std::bit_cast<f32>(single)); }

struct Harisen : ::testing::Test {
  Harisen() {
    f.register_unit("vantor/it/kinds/itharisen");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(0x804D6D28, kCommon);
    f.set_f32(kCommonAttrs + 0x10, 0.0875f);
    f.set_f32(kCommonAttrs + 0x14, -2.75f);
    f.set_f32(kCommonAttrs + 0x60, 1.3f);
    f.set_f32(kCommon + 0x68, 0.3f);
    f.set_f32(kAttrs + 0x00, 1.7f);
    // Every stub leaves an odd value in r3. A routine that must return 0 then fails if it merely
    // leaves its callee's result there, and one that hands the result on shows exactly this value.
    for (const u32 s : {kEnterState, kJointScale, kHoldFlag, kForget, kGroundStep, kFloorStep, kBounceStep, kSlideStep,
                        kGravity, kBounceOffVictim, kScaleJoint, kReflect, kBounceOffShield, kSpinRate})
      f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A5A5A; });
  }
  u32 run(u32 function) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    // A second object for the callback that passes r4 on. For routines that set r4 themselves it
    // is a wrong value they have to replace.
    f.cpu().regs.gpr[4] = kOther;
    log = f.call(function);
    // A routine that doesn't release its whole frame is caught here, whatever the test itself
    // looks at.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(word(addr)); }
  // Callees in call order, so comparing the whole list checks number, identity and order at once.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Addresses written, in order, leaving out the stack.
  std::vector<u32> stores_outside_stack() const {
    std::vector<u32> out;
    for (const mem::WriteLogEntry& w : log)
      if (w.addr < testing::kStackTop - 0x10000 || w.addr >= testing::kStackTop + 0x10) out.push_back(w.addr);
    return out;
  }
  // Checks one given call; the caller must first make sure that the call exists.
  void expect_state(const testing::StubCall& c, u32 state, u32 flags) {
    EXPECT_EQ(c.target, kEnterState);
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), state);
    EXPECT_EQ(c.arg(5), flags);
  }
  testing::PortFixture f;
  mem::WriteLog log;
};

TEST_F(Harisen, ScaleUpIsTheKindsFactorTimesTheNormalScale) {
  struct Case {
    u32 factor, normal;
  };
  // The cases cover rounding, two NaNs, a NaN in the second factor alone, and a negative zero,
  // whose product with 2.0 is -0.0 and would equal +0.0 in a comparison of values.
  const Case cases[] = {{bits(1.7f), bits(1.3f)}, {kNaNA, kNaNB}, {bits(1.7f), kNaNB}, {bits(-0.0f), bits(2.0f)}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.factor);
    f.set_u32(kAttrs, k.factor);
    f.set_u32(kCommonAttrs + 0x60, k.normal);
    run(kScaleUp);
    // Worked out with the console's multiply and store helpers rather than plain host arithmetic,
    // so the choice of NaN and the rounding follow the same rules.
    const f64 s = ppc::fmuls(wide(k.factor), wide(k.normal));
    EXPECT_EQ(word(kScale), ppc::stfs_bits(s));
    ASSERT_EQ(targets(), (std::vector<u32>{kScaleJoint}));
    const testing::StubCall& c = f.calls()[0];
    EXPECT_EQ(c.arg(3), kRoot);  // the joint, not the GObj
    // Compared as bits, since two equal NaNs would fail a comparison of values.
    EXPECT_EQ(std::bit_cast<u64>(c.farg(1)), std::bit_cast<u64>(s));
    // The call is made from a frame of 8 bytes below the starting stack pointer.
    EXPECT_EQ(c.sp, testing::kStackTop - 8);
  }
}

TEST_F(Harisen, ScaleBackStoresTheNormalScaleThenSetsTheJoint) {
  f.set_f32(kScale, 9.0f);
  u32 seen = 0;
  // Reads the scale while the joint is being set. Were the call made before the store, it would
  // see 9.0 instead of 1.3.
  f.stub(kJointScale, [&](rt::Cpu&) { seen = word(kScale); });
  run(kScaleBack);
  EXPECT_EQ(single(kScale), 1.3f);
  EXPECT_EQ(seen, bits(1.3f));
  ASSERT_EQ(targets(), (std::vector<u32>{kJointScale}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8);
}

TEST_F(Harisen, SwingStatesTakeTheFightersRateAndTheLastOneTakesOne) {
  struct Case {
    u32 function, state;
    f64 rate;
    u32 rate_after;
  };
  // Singles near 1.0 are about 1.2e-7 apart, so 1.0000000001 is stored as exactly 1.0. The last
  // swing ignores f1, even when it is a NaN, and stores 1.0.
  const Case cases[] = {
      {kSwing3, 3, 0.75, bits(0.75f)}, {kSwing4, 4, 1.0000000001, bits(1.0f)},  // stored as a single
      {kSwing5, 5, -2.5, bits(-2.5f)}, {kSwing6, 6, 0.75, bits(1.0f)},         {kSwing6, 6, wide(kNaNA), bits(1.0f)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.state);
    // A marker that matches none of the expected rates, so a missing store can't go unnoticed.
    f.set_u32(kRate, 0x12345678);
    f.cpu().regs.fpr[1] = {k.rate, k.rate};
    u32 seen = 0;
    // Installed on each pass because it captures that pass's variable. It shows that the rate is
    // already stored when the state is entered.
    f.stub(kEnterState, [&](rt::Cpu&) { seen = word(kRate); });
    run(k.function);
    EXPECT_EQ(word(kRate), k.rate_after);
    EXPECT_EQ(seen, k.rate_after);
    ASSERT_EQ(f.calls().size(), 1u);
    expect_state(f.calls()[0], k.state, 2);
    EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8);
  }
}

TEST_F(Harisen, DropRestoresTheRateAndTheNormalScaleThenEntersStateEight) {
  f.set_f32(kRate, 0.25f);
  f.set_f32(kScale, 9.0f);
  run(kDropped);
  EXPECT_EQ(single(kRate), 1.0f);
  EXPECT_EQ(single(kScale), 1.3f);
  // Exactly two stores, the rate before the scale; a write to any other field would make the lists
  // differ.
  EXPECT_EQ(stores_outside_stack(), (std::vector<u32>{kRate, kScale}));
  ASSERT_EQ(targets(), (std::vector<u32>{kJointScale, kEnterState}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  expect_state(f.calls()[1], 8, 6);
  // Both calls come from the same 32-byte frame. A nested call to kScaleBack, with its own 8
  // bytes, would put the joint call at kStackTop - 40.
  for (const testing::StubCall& c : f.calls()) EXPECT_EQ(c.sp, testing::kStackTop - 32);
}

TEST_F(Harisen, ADroppedHarisenLandsWithUsesLeftElseItsFloorContactRemovesIt) {
  struct Case {
    const char* what;
    u32 uses, floor;
    bool lands;
    u32 result;
  };
  // A landing returns 0 although the bounce step's stub leaves 0x5A5A5A5A in r3. Without uses the
  // floor step's answer is returned unchanged, not reduced to 0 or 1.
  const Case cases[] = {
      {"uses left: it lands", 3, 1, true, 0},
      {"any non-zero word", 0x80000000u, 1, true, 0},
      {"no uses, floor touched: removed", 0, 1, false, 1},
      {"no uses, still falling", 0, 0, false, 0},
      {"the step's answer as it is", 0, 0x5A5A5A5A, false, 0x5A5A5A5A},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kUses, k.uses);
    f.stub(kFloorStep, [&](rt::Cpu& c) { c.regs.gpr[3] = k.floor; });
    EXPECT_EQ(run(kColl8), k.result);
    ASSERT_EQ(f.calls().size(), 1u);
    const testing::StubCall& c = f.calls()[0];
    EXPECT_EQ(c.target, k.lands ? kBounceStep : kFloorStep);
    EXPECT_EQ(c.arg(3), kGObj);
    // Only the bounce step is given a routine to continue with; r4 is not checked for the floor
    // step.
    if (k.lands) {
      EXPECT_EQ(c.arg(4), kRest);
    }
    EXPECT_EQ(c.sp, testing::kStackTop - 8);
    // The collision reads the use count but must not spend a use.
    EXPECT_EQ(word(kUses), k.uses);
  }
}

TEST_F(Harisen, HitsClanksAndShieldHitsDampOnlyAFlyingHarisen) {
  for (const u32 reaction : {kDmgDealt, kClanked, kHitShield})
    for (const u32 state : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 0x107u, 0x108u, 0x80000007u, 0xFFFFFFFFu}) {
      SCOPED_TRACE(reaction);
      SCOPED_TRACE(state);
      f.set_u32(kItem + 0x24, state);
      EXPECT_EQ(run(reaction), 0u);
      const bool damps = state == 7 || state == 8;
      ASSERT_EQ(f.calls().size(), damps ? 1u : 0u);
      if (damps) {
        EXPECT_EQ(f.calls()[0].target, kBounceOffVictim);
        EXPECT_EQ(f.calls()[0].arg(3), kGObj);
        EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8);
      }
      // The reaction itself writes nothing to the item, in any of these states; a change to the
      // flight can come only from the routine it calls.
      EXPECT_TRUE(stores_outside_stack().empty());
    }
}

TEST_F(Harisen, RestMarksTheHoldFlagThenStopsAndEntersStateZero) {
  f.set_f32(kVx, 1.0f);
  f.set_f32(kVy, 2.0f);
  f.set_f32(kVz, 3.0f);
  std::vector<u32> at_flag;
  // Copies the velocity at the time of the call. It still has to be 1, 2, 3, which puts the flag
  // ahead of the stop.
  f.stub(kHoldFlag, [&](rt::Cpu&) { at_flag = {word(kVx), word(kVy), word(kVz)}; });
  run(kRest);
  EXPECT_EQ(at_flag, (std::vector<u32>{bits(1.0f), bits(2.0f), bits(3.0f)}));
  // The components are cleared from z down to x, and nothing else outside the stack is written.
  EXPECT_EQ(stores_outside_stack(), (std::vector<u32>{kVz, kVy, kVx}));
  // The words are zero together only if each is +0.0; a -0.0 would leave 0x80000000 in the result.
  EXPECT_EQ(word(kVx) | word(kVy) | word(kVz), 0u);
  ASSERT_EQ(targets(), (std::vector<u32>{kHoldFlag, kEnterState}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  expect_state(f.calls()[1], 0, 2);
  for (const testing::StubCall& c : f.calls()) EXPECT_EQ(c.sp, testing::kStackTop - 24);
}

TEST_F(Harisen, SmallCallbacksHandOnTheirArgumentsAndResults) {
  // One row per callback. A callee of 0 means that no call is expected, args are compared from r4
  // upwards, and result_checked is false where r3 carries no result to rely on.
  struct Case {
    const char* what;
    u32 function, callee;
    std::vector<u32> args;  // r4 on
    bool result_checked;
    u32 result;
  };
  // The collision rows expect 0 despite the 0x5A5A5A5A left by their callees, while the two bounce
  // reactions must return that value. The slide step takes two routines, kRest in r4 and kFall in
  // r5.
  const Case cases[] = {
      {"state 0 animation", kAnim0, 0, {}, true, 0},
      {"state 0 physics", kPhys0, 0, {}, false, 0},
      {"state 0 collision", kColl0, kGroundStep, {kFall}, true, 0},
      {"fall", kFall, kEnterState, {1, 2}, false, 0},
      {"state 8 animation", kAnim8, 0, {}, true, 0},
      {"state 1 collision", kColl1, kBounceStep, {kRest}, true, 0},
      {"picked up", kPickedUp, kEnterState, {2, 2}, false, 0},
      {"state 6 animation", kAnim6, 0, {}, true, 0},
      {"state 6 physics", kPhys6, 0, {}, false, 0},
      {"thrown", kThrown, kEnterState, {7, 6}, false, 0},
      {"state 7 collision", kColl7, kBounceStep, {kRest}, true, 0},
      {"entered air", kEnteredAir, kEnterState, {9, 2}, false, 0},
      {"state 9 animation", kAnim9, 0, {}, true, 0},
      {"state 9 physics", kPhys9, 0, {}, false, 0},
      {"state 9 collision", kColl9, kSlideStep, {kRest, kFall}, true, 0},
      {"reflected", kReflected, kReflect, {}, true, 0x5A5A5A5A},
      {"shield bounce", kShieldBounced, kBounceOffShield, {}, true, 0x5A5A5A5A},
      {"departing object", kEvtUnk, kForget, {kOther}, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const u32 r3 = run(k.function);
    if (k.result_checked) {
      EXPECT_EQ(r3, k.result);
    }
    // The full write log has to be empty here, stack included, so these callbacks don't even set
    // up a frame.
    if (k.callee == 0) {
      EXPECT_TRUE(f.calls().empty());
      EXPECT_TRUE(log.empty());
      continue;
    }
    ASSERT_EQ(f.calls().size(), 1u);
    const testing::StubCall& c = f.calls()[0];
    EXPECT_EQ(c.target, k.callee);
    EXPECT_EQ(c.arg(3), kGObj);
    for (std::size_t i = 0; i < k.args.size(); ++i) EXPECT_EQ(c.arg(u32(4 + i)), k.args[i]) << i;
    EXPECT_EQ(c.sp, testing::kStackTop - 8);
  }
  // The spawn enters the falling state through its entry.
  run(kSpawned);
  ASSERT_EQ(targets(), (std::vector<u32>{kEnterState}));
  expect_state(f.calls()[0], 1, 2);
  // Two frames of 8 bytes, the spawn's and the fall entry's. Entering the state directly from the
  // spawn would show kStackTop - 8.
  EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8 - 8);
  // The fall steps: gravity, and in the drop the spin from the common data.
  for (const auto& [phys, frame] : {std::pair{kPhys1, 8u}, std::pair{kPhys8, 24u}}) {
    run(phys);
    std::vector<u32> expected{kGravity};
    if (phys == kPhys8) expected.push_back(kSpinRate);
    ASSERT_EQ(targets(), expected);
    // The attribute is a single, so the register holds the widened single; the double 0.0875 is a
    // different number.
    EXPECT_EQ(f.calls()[0].farg(1), f64(0.0875f));
    EXPECT_EQ(f.calls()[0].farg(2), -2.75);
    if (phys == kPhys8) {
      EXPECT_EQ(f.calls()[1].farg(1), f64(0.3f));
    }
    for (const testing::StubCall& c : f.calls()) {
      EXPECT_EQ(c.arg(3), kGObj);
      // The plain fall uses 8 bytes of stack and the dropped one 24, the same at both of its
      // calls.
      EXPECT_EQ(c.sp, testing::kStackTop - frame);
    }
  }
}

}  // namespace
}  // namespace item_harisen_states_test
}  // namespace korv::game::item_harisen_states_test
