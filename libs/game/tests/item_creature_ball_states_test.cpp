// The creature ball on the port fixture: the live count lowered at removal
// unless a creature came out, the two flags and the falling state's flags,
// the rest, the bounce steps that turn the ball when the bounce changed its
// speed, the slide's facing from the summed speeds, the opening on landing
// (countdown, effect, sound, the per-frame release hook) and the landing of
// a ball already open, the release on the one frame the countdown matches,
// the countdown, the hit reactions and the small callbacks.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/hooks.h"

namespace korv::game::item_creature_ball_states_test {
namespace item_creature_ball_states_test {
namespace {

// Guest addresses chosen for the object, its item and the tables they point to. The bases lie at
// least 0x1000 apart and the largest item offset used here is 0xDD4, so fields reached from
// different bases do not overlap.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kCommonAttrs = 0x80631000, kCommon = 0x80632000, kRoot = 0x80640000, kOther = 0x80650000;
// A global word, not a field of the item, so every case that depends on it has to set it first.
constexpr u32 kLiveCount = 0x804A0C80;

// Entry points of the functions under test. Some also appear as expected arguments, because a
// collision callback hands its step routine the function to run on contact: kColl1 passes kRest
// and kColl6 passes kOpenOnGround.
constexpr u32 kDestroyed = 0x802978DC, kSpawned = 0x80297904, kRest = 0x80297944, kAnim0 = 0x8029799C;
constexpr u32 kPhys0 = 0x802979A4, kColl0 = 0x802979A8, kFall = 0x802979D4, kAnim3 = 0x80297A1C;
constexpr u32 kColl1 = 0x80297A54, kPickedUp = 0x80297ABC, kAnim2 = 0x80297AE4, kPhys2 = 0x80297AEC;
constexpr u32 kDropped = 0x80297AF0, kThrown = 0x80297B18, kPhys3 = 0x80297B40, kColl3 = 0x80297B8C;
constexpr u32 kDmgDealt = 0x80297BB8, kEnteredAir = 0x80297BF8, kAnim4 = 0x80297C84, kPhys4 = 0x80297C8C;
constexpr u32 kColl4 = 0x80297C90, kOpenOnGround = 0x80297CC4, kOnAccessory = 0x80297DD8;
constexpr u32 kAnim5 = 0x80297E28, kPhys5 = 0x80297E5C, kColl5 = 0x80297E60, kOpenFalling = 0x80297E8C;
constexpr u32 kAnim6 = 0x80297F94, kColl6 = 0x80297FF8, kClanked = 0x80298060, kHitShield = 0x802980D4;
constexpr u32 kShieldBounced = 0x80298114, kEvtUnk = 0x80298148;

// Services the ball calls, stubbed by the fixture. The tests see target, arguments and stack
// pointer, but no side effect unless a stub supplies one, as the bounce test does by writing the
// new speed.
constexpr u32 kFacingDir = 0x800436D8, kEffect = 0x800676F0, kEnterState = 0x80268E5C, kSound = 0x8026AE84;
constexpr u32 kHoldFlag = 0x8026B390, kClearHoldFlag = 0x8026B3A8, kForget = 0x8026B894;
constexpr u32 kGroundStep = 0x8026D62C, kBounceStep = 0x8026E15C, kAirStep = 0x8026E414, kSlideStep = 0x8026E8C4;
constexpr u32 kAllHitboxesOff = 0x802725D4, kGravity = 0x80272860, kFaceVelocity = 0x80272980;
constexpr u32 kBounceOffVictim = 0x80272DB0, kBounceOffShield = 0x80273078, kSpinRate = 0x80274658;
constexpr u32 kSpinReset = 0x80274740, kCollBox = 0x80275D5C, kRelease = 0x8027AB64;

constexpr u32 kFacing = kItem + 0x2C, kVx = kItem + 0x40, kVy = kItem + 0x44, kVz = kItem + 0x48;
// In the byte at kFlags, 0x80 means the ball has opened and 0x40 that a creature came out; the
// lower six bits must survive every update. kTimer holds the countdown as a float and kHook the
// address of the per-frame callback.
constexpr u32 kFlags = kItem + 0xDD4, kTimer = kItem + 0xD44, kHook = kItem + 0xD20, kGuard = kItem + 0xD5C;
constexpr u32 kNaNA = 0x7FC0A001, kNaNB = 0x7FC0B002;

// Comparing bit patterns rather than floats keeps -0 apart from +0 and lets a NaN be checked for
// equality.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Builds one item with its pointer chain and stubs every service, so each test sets only the
// fields it is about, calls run() and then reads the recorded calls, the write log and guest
// memory.
struct CreatureBall : ::testing::Test {
  CreatureBall() {
    f.register_unit("vantor/it/kinds/ittrovel");
    // The code walks from the object to the item at +0x2C, and from the item through the kind data
    // at +0xC4 to the attributes at +4. The root at +0x28 is needed only as an argument of the
    // effect call.
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(kKindData + 4, kAttrs);
    // The shared item data is reached through a global pointer; the thrown ball's spin of 0.3
    // comes from its +0x68.
    f.set_u32(0x804D6D28, kCommon);
    f.set_f32(kCommonAttrs + 0x10, 0.0875f);
    f.set_f32(kCommonAttrs + 0x14, -2.75f);
    f.set_f32(kCommon + 0x68, 0.3f);
    // Attribute +0x00 is the value the countdown starts from and +0x04 the value at which the
    // creature is released. They differ by exactly 32, so counting down by ones from 93.5 does
    // reach 61.5.
    f.set_f32(kAttrs + 0x00, 93.5f);
    f.set_f32(kAttrs + 0x04, 61.5f);
    f.set_f32(kAttrs + 0x08, 4.25f);
    // Each stub leaves a recognisable junk value in r3. A function expected to return 0 must
    // therefore set it itself, and one that passes its callee's result through shows the junk.
    for (const u32 s :
         {kFacingDir,       kEffect,          kEnterState, kSound,     kHoldFlag,       kClearHoldFlag, kForget,
          kGroundStep,      kBounceStep,      kAirStep,    kSlideStep, kAllHitboxesOff, kGravity,       kFaceVelocity,
          kBounceOffVictim, kBounceOffShield, kSpinRate,   kSpinReset, kCollBox,        kRelease})
      f.stub(s, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A5A5A; });
  }
  // Calls one function with the object in r3 and the second object in r4, whether or not it takes
  // two arguments. Earlier calls are cleared first, so calls() and log describe this run alone,
  // and the stack pointer must come back to where it began. The result is the raw r3, meaningless
  // for functions that return nothing.
  u32 run(u32 function) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kOther;
    log = f.call(function);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
    return f.cpu().regs.gpr[3];
  }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(word(addr)); }
  // Reduces the recorded calls to their targets in call order, so one comparison catches a
  // missing, extra or reordered call.
  std::vector<u32> targets() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // Lists the stored addresses in order without the frame traffic. The excluded window reaches
  // 0x10 above the stack top because a PowerPC function saves its link register in its caller's
  // frame.
  std::vector<u32> stores_outside_stack() const {
    std::vector<u32> out;
    for (const mem::WriteLogEntry& w : log)
      if (w.addr < testing::kStackTop - 0x10000 || w.addr >= testing::kStackTop + 0x10) out.push_back(w.addr);
    return out;
  }
  // Checks a state change by its object, state number and flags word only; callers check the stack
  // depth themselves, since it depends on the function that made the call.
  void expect_state(const testing::StubCall& c, u32 state, u32 flags) {
    EXPECT_EQ(c.target, kEnterState);
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.arg(4), state);
    EXPECT_EQ(c.arg(5), flags);
  }
  testing::PortFixture f;
  // Replaced by every run(), so it has to be read before the next one.
  mem::WriteLog log;
};

// The decision rests on bit 0x40 alone: 0xBF has every other bit set and still lowers the count,
// while 0x40 by itself keeps it.
TEST_F(CreatureBall, RemovalLowersTheLiveCountUnlessACreatureCameOut) {
  struct Case {
    u8 flags;
    u32 count, count_after;
  };
  // The count is not clamped: lowering 0 wraps to 0xFFFFFFFF.
  const Case cases[] = {{0x00, 3, 2}, {0xBF, 3, 2}, {0x80, 0, 0xFFFFFFFF}, {0x40, 3, 3}, {0xFF, 3, 3}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.flags);
    f.set_u8(kFlags, k.flags);
    f.set_u32(kLiveCount, k.count);
    run(kDestroyed);
    EXPECT_EQ(word(kLiveCount), k.count_after);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(byte(kFlags), k.flags);
    for (const mem::WriteLogEntry& w : log) EXPECT_EQ(w.addr, kLiveCount);  // no frame
  }
}

// Starting from 0xFF shows that exactly the two top bits are cleared, and 0xEE in the next byte
// shows that the update is no wider than one byte.
TEST_F(CreatureBall, SpawnClearsBothFlagsAndFallsClosed) {
  f.set_u8(kFlags, 0xFF);
  f.set_u8(kFlags + 1, 0xEE);
  run(kSpawned);
  EXPECT_EQ(byte(kFlags), 0x3F);
  EXPECT_EQ(byte(kFlags + 1), 0xEE);
  // The opened flag first, then the released flag, one byte each.
  std::vector<u8> stored;
  for (const mem::WriteLogEntry& w : log)
    if (w.addr == kFlags) {
      EXPECT_EQ(w.data.size(), 1u);
      stored.push_back(w.data[0]);
    }
  EXPECT_EQ(stored, (std::vector<u8>{0x7F, 0x3F}));
  ASSERT_EQ(targets(), (std::vector<u32>{kEnterState}));
  expect_state(f.calls()[0], 1, 1);
  // Two 8-byte frames are open at the state change, because the spawn function reaches it through
  // the falling function, which opens its own.
  EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8 - 8);
}

// The values on either side of the 0x80 bit show that nothing else matters: 0x7F has all the lower
// bits and counts as closed, 0xC0 has the released bit too and still counts as open.
TEST_F(CreatureBall, TheFallingStateTakesFlagTwoOnlyForAnOpenBall) {
  for (const auto& [flags, state_flags] : {std::pair<u8, u32>{0x7F, 1}, {0x80, 2}, {0xC0, 2}, {0x00, 1}}) {
    SCOPED_TRACE(flags);
    f.set_u8(kFlags, flags);
    run(kFall);
    ASSERT_EQ(f.calls().size(), 1u);
    expect_state(f.calls()[0], 1, state_flags);
    EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8);
  }
}

TEST_F(CreatureBall, RestMarksTheHoldFlagThenStopsAndEntersStateZero) {
  f.set_f32(kVx, 1.0f);
  f.set_f32(kVy, 2.0f);
  f.set_f32(kVz, 3.0f);
  std::vector<u32> at_flag;
  // Replaces the default stub to sample the velocity at the moment of the call, which proves that
  // the hold flag is marked while the ball still has its speed.
  f.stub(kHoldFlag, [&](rt::Cpu&) { at_flag = {word(kVx), word(kVy), word(kVz)}; });
  run(kRest);
  EXPECT_EQ(at_flag, (std::vector<u32>{bits(1.0f), bits(2.0f), bits(3.0f)}));
  EXPECT_EQ(stores_outside_stack(), (std::vector<u32>{kVz, kVy, kVx}));
  // The OR is zero only if all three words are +0.0; a -0.0 would leave its sign bit behind.
  EXPECT_EQ(word(kVx) | word(kVy) | word(kVz), 0u);
  ASSERT_EQ(targets(), (std::vector<u32>{kHoldFlag, kEnterState}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  expect_state(f.calls()[1], 0, 2);
  for (const testing::StubCall& c : f.calls()) EXPECT_EQ(c.sp, testing::kStackTop - 32);
}

// The turn depends on a float comparison of the horizontal speed before and after the step. It is
// not a bit comparison: +0 and -0 differ in bits yet do not turn the ball, while identical NaN
// words do.
TEST_F(CreatureBall, BounceStepsTurnTheBallWhenTheBounceChangedItsSpeed) {
  struct Case {
    const char* what;
    u32 before, after;
    bool turns;
  };
  const Case cases[] = {
      {"unchanged", bits(2.0f), bits(2.0f), false},       {"reversed", bits(2.0f), bits(-1.0f), true},
      {"+0 to -0 compares equal", 0, 0x80000000u, false}, {"a NaN never compares equal", kNaNA, kNaNA, true},
      {"became a NaN", bits(2.0f), kNaNA, true},
  };
  // The closed ball's and the open ball's bounce callbacks behave alike apart from the landing
  // function they pass on, so both go through the same cases.
  for (const auto& [coll, landing] : {std::pair{kColl1, kRest}, std::pair{kColl6, kOpenOnGround}})
    for (const Case& k : cases) {
      SCOPED_TRACE(coll);
      SCOPED_TRACE(k.what);
      f.set_u32(kVx, k.before);
      // Plays the part of the bounce by overwriting the speed during the call. The function must
      // have read the old speed beforehand, or it would compare the new value with itself and
      // never turn for a number.
      f.stub(kBounceStep, [&](rt::Cpu& c) {
        rt::write32(c, kVx, k.after);
        c.regs.gpr[3] = 0x5A5A5A5A;
      });
      EXPECT_EQ(run(coll), 0u);
      std::vector<u32> expected{kBounceStep};
      if (k.turns) expected.push_back(kFaceVelocity);
      ASSERT_EQ(targets(), expected);
      for (const testing::StubCall& c : f.calls()) {
        EXPECT_EQ(c.arg(3), kGObj);
        EXPECT_EQ(c.sp, testing::kStackTop - 32);
      }
      EXPECT_EQ(f.calls()[0].arg(4), landing);
    }
}

// Facing is 1 when the sum is at least zero and -1 otherwise. A NaN fails that comparison and so
// faces left, and -0 passes it. In the slope case -3 + (1 + 1.5) gives -0.5, so the ball faces
// left although its own speed points right.
TEST_F(CreatureBall, TheSlideFacesTheSumOfItsSpeeds) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  struct Case {
    const char* what;
    f32 x88, vx, x7c;
    f32 facing;
  };
  const Case cases[] = {
      {"right", 0.0f, 1.0f, 0.0f, 1.0f},
      {"left", 0.0f, -1.0f, 0.0f, -1.0f},
      {"zero faces right", 0.0f, 0.0f, 0.0f, 1.0f},
      {"-0 faces right", -0.0f, -0.0f, -0.0f, 1.0f},
      {"NaN faces left", 0.0f, nan, 0.0f, -1.0f},
      {"the slope pair outweighs the speed", -3.0f, 1.0f, 1.5f, -1.0f},
      // 1e8 - 1e8 first, then -1; the other grouping rounds the -1 away.
      {"grouped as 88 + (40 + 7C)", -1.0f, 1e8f, -1e8f, -1.0f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kItem + 0x88, k.x88);
    f.set_f32(kVx, k.vx);
    f.set_f32(kItem + 0x7C, k.x7c);
    // A facing of 0.5 is neither valid result, so a facing that was never written cannot pass.
    f.set_f32(kFacing, 0.5f);
    run(kEnteredAir);
    EXPECT_EQ(single(kFacing), k.facing);
    ASSERT_EQ(targets(), (std::vector<u32>{kEnterState, kFacingDir}));
    expect_state(f.calls()[0], 4, 2);
    const testing::StubCall& dir = f.calls()[1];
    EXPECT_EQ(dir.arg(3), kItem + 0x378);
    // The facing is handed on as a signed integer, so left arrives as 0xFFFFFFFF in the register.
    EXPECT_EQ(dir.arg(4), k.facing < 0 ? 0xFFFFFFFFu : 1u);
    for (const testing::StubCall& c : f.calls()) EXPECT_EQ(c.sp, testing::kStackTop - 24);
  }
}

// Lets the real collision function run in place of its stub, to check that the full-width -1 ends
// up as 0xFFFF in the record.
TEST_F(CreatureBall, TheSlidesFacingReachesTheCollisionRecordAsAHalfword) {
  f.register_unit("vantor/mp/mpcoll");
  // The fixture's stub would otherwise still intercept the call, and the halfword would keep its
  // 0x5A5A filler.
  rt::remove_hooks(f.cpu(), kFacingDir);
  for (const auto& [vx, half] : {std::pair{-2.0f, u16(0xFFFF)}, std::pair{2.0f, u16(1)}}) {
    f.set_f32(kVx, vx);
    f.set_u16(kItem + 0x378 + 0x36, 0x5A5A);
    run(kEnteredAir);
    EXPECT_EQ(rt::read16(f.cpu(), kItem + 0x378 + 0x36), half);
  }
}

// Adds stubs that sample the item in the middle of an opening, since the order of stores relative
// to the calls cannot be seen from the final memory.
struct CreatureBallOpening : CreatureBall {
  CreatureBallOpening() {
    // The state change zeroes the hook word as the item core's does.
    f.stub(kEnterState, [this](rt::Cpu& c) {
      rt::write32(c, kHook, 0);
      flags_at_state = byte(kFlags);
    });
    f.stub(kEffect, [this](rt::Cpu&) {
      timer_at_effect = word(kTimer);
      flags_at_effect = byte(kFlags);
    });
    f.stub(kCollBox, [this](rt::Cpu&) { velocity_at_box = word(kVx); });
  }
  // Fills every field an opening touches with a value it must change or leave alone. The 0xFF
  // bytes show exactly which bit is cleared, and the condition register starts full so that the
  // missing float-argument mark on the effect call must come from the code.
  void prepare(u8 flags) {
    f.set_u8(kFlags, flags);
    f.set_u8(kItem + 0xDCA, 0xFF);
    f.set_u8(kItem + 0xDCB, 0xFF);
    f.set_u32(kGuard, 0x77);
    f.set_f32(kVx, 1.0f);
    f.set_f32(kVy, 2.0f);
    f.set_f32(kVz, 3.0f);
    f.set_f32(kTimer, 12.0f);
    f.set_u32(kHook, 0x1234);
    f.cpu().regs.cr = 0xFFFFFFFF;
  }
  u8 flags_at_state = 0, flags_at_effect = 0;
  u32 timer_at_effect = 0, velocity_at_box = 0;
};

// Opening on the ground and opening in the air share one sequence; only the ground version sets
// the collision box, and they enter states 5 and 6.
TEST_F(CreatureBallOpening, ALandingOpensAClosedBall) {
  for (const auto& [entry, state, frame, box] :
       {std::tuple{kOpenOnGround, 5u, 40u, true}, std::tuple{kOpenFalling, 6u, 40u, false}}) {
    SCOPED_TRACE(state);
    prepare(0x3F);
    run(entry);
    std::vector<u32> expected{kClearHoldFlag, kSpinReset, kEffect, kSound, kEnterState};
    // The box call comes straight after the hold flag is cleared, before the spin reset.
    if (box) expected.insert(expected.begin() + 1, kCollBox);
    ASSERT_EQ(targets(), expected);
    const std::vector<testing::StubCall>& calls = f.calls();
    for (const testing::StubCall& c : calls) EXPECT_EQ(c.sp, testing::kStackTop - frame);
    EXPECT_EQ(calls[0].arg(3), kGObj);
    std::size_t i = 1;
    if (box) {
      EXPECT_EQ(calls[i].arg(3), kGObj);
      EXPECT_EQ(calls[i++].arg(4), kItem + 0xC0C);
      EXPECT_EQ(velocity_at_box, bits(1.0f));  // stopped after the box
    }
    EXPECT_EQ(calls[i++].arg(3), kGObj);
    const testing::StubCall& effect = calls[i++];
    EXPECT_EQ(effect.arg(3), kGObj);
    EXPECT_EQ(effect.arg(4), kItem + 0xBC0);
    EXPECT_EQ(effect.arg(5), 0u);
    EXPECT_EQ(effect.arg(6), 1097u);
    EXPECT_EQ(effect.arg(7), kRoot);
    EXPECT_FALSE(effect.float_args());
    EXPECT_EQ(timer_at_effect, bits(93.5f));
    // From 0x3F, setting only the opened bit gives 0xBF. It is already set when the effect starts,
    // as is the countdown.
    EXPECT_EQ(flags_at_effect, 0xBF);
    const testing::StubCall& sound = calls[i++];
    EXPECT_EQ(sound.arg(3), kItem);
    EXPECT_EQ(sound.arg(4), 268u);
    EXPECT_EQ(sound.arg(5), 127u);
    EXPECT_EQ(sound.arg(6), 64u);
    expect_state(calls[i], state, 2);
    EXPECT_EQ(flags_at_state, 0xBF);
    EXPECT_EQ(byte(kFlags), 0xBF);
    EXPECT_EQ(single(kTimer), 93.5f);
    EXPECT_EQ(word(kHook), kOnAccessory);  // installed after the state change
    // 0xFF to 0xDF is the single bit 0x20 cleared, with the neighbouring byte untouched.
    EXPECT_EQ(byte(kItem + 0xDCB), 0xDF);
    EXPECT_EQ(byte(kItem + 0xDCA), 0xFF);
    EXPECT_EQ(word(kGuard), 0u);
    EXPECT_EQ(word(kVx) | word(kVy) | word(kVz), 0u);
    // Flag, guard word, then the velocity z, y, x before the spin reset.
    const std::vector<u32> stores = stores_outside_stack();
    std::vector<u32> first;
    for (const u32 a : stores)
      if (a == kItem + 0xDCB || a == kGuard || a == kVx || a == kVy || a == kVz) first.push_back(a);
    EXPECT_EQ(first, (std::vector<u32>{kItem + 0xDCB, kGuard, kVz, kVy, kVx}));
    // The hook has to be the last store: the state change zeroes it, so an earlier one would be
    // lost and the creature would never be released.
    EXPECT_EQ(stores.back(), kHook);
  }
}

// An already open ball skips the effect, the sound and the restart of the countdown, so 12.0 stays
// instead of going back to 93.5. It enters its state with flags 1, but the hook must be installed
// again because the state change wiped it.
TEST_F(CreatureBallOpening, ALandingOfAnOpenBallKeepsItsCountdown) {
  for (const auto& [entry, state, box] : {std::tuple{kOpenOnGround, 5u, true}, std::tuple{kOpenFalling, 6u, false}}) {
    SCOPED_TRACE(state);
    prepare(0x80);
    run(entry);
    std::vector<u32> expected{kClearHoldFlag, kSpinReset, kEnterState};
    if (box) expected.insert(expected.begin() + 1, kCollBox);
    ASSERT_EQ(targets(), expected);
    expect_state(f.calls().back(), state, 1);
    EXPECT_EQ(single(kTimer), 12.0f);
    EXPECT_EQ(byte(kFlags), 0x80);
    EXPECT_EQ(word(kHook), kOnAccessory);
    EXPECT_EQ(word(kVx) | word(kVy) | word(kVz), 0u);
  }
}

// The match is an exact float comparison, and the low bit of the release's answer is copied into
// the 0x40 flag rather than merged: 0xC0 with an answer of 0 or 2 drops to 0x80.
TEST_F(CreatureBall, TheReleaseRunsOnTheFrameTheCountdownMatches) {
  struct Case {
    const char* what;
    u32 timer, release;
    u8 flags;
    bool released;
    u32 answer;
    u8 flags_after;
  };
  const Case cases[] = {
      {"match, created", bits(61.5f), bits(61.5f), 0x80, true, 1, 0xC0},
      {"match, none created", bits(61.5f), bits(61.5f), 0xC0, true, 0, 0x80},
      {"only the lowest bit counts", bits(61.5f), bits(61.5f), 0xC0, true, 2, 0x80},
      {"an odd word", bits(61.5f), bits(61.5f), 0x80, true, 0xFFFFFFFF, 0xC0},
      {"other bits stay", bits(61.5f), bits(61.5f), 0xBF, true, 1, 0xFF},
      {"no match", bits(62.5f), bits(61.5f), 0x80, false, 0, 0x80},
      {"zeros of both signs match", 0x80000000u, 0, 0x80, true, 1, 0xC0},
      {"NaN never matches", kNaNA, kNaNA, 0x80, false, 0, 0x80},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kTimer, k.timer);
    f.set_u32(kAttrs + 0x04, k.release);
    f.set_u8(kFlags, k.flags);
    f.stub(kRelease, [&](rt::Cpu& c) { c.regs.gpr[3] = k.answer; });
    run(kOnAccessory);
    EXPECT_EQ(byte(kFlags), k.flags_after);
    ASSERT_EQ(f.calls().size(), k.released ? 1u : 0u);
    if (k.released) {
      EXPECT_EQ(f.calls()[0].target, kRelease);
      EXPECT_EQ(f.calls()[0].arg(3), kGObj);
      EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 32);
      for (const mem::WriteLogEntry& w : log) {
        if (w.addr == kFlags) {
          EXPECT_EQ(w.data.size(), 1u);
        }
      }
    } else {
      // Without a match nothing outside the stack may be written, not even the flag byte with its
      // old value.
      EXPECT_TRUE(stores_outside_stack().empty());
    }
    EXPECT_EQ(word(kTimer), k.timer);
  }
}

// A value at or below zero ends the state and stays as it is; otherwise 1 is subtracted and the
// state goes on, even if the result is negative. So 0.5 becomes -0.5 with result 0, and only the
// next call returns 1. A NaN is not at or below zero, so it never ends the state.
TEST_F(CreatureBall, TheCountdownTestsTheOldValue) {
  struct Case {
    u32 timer;
    u32 result, timer_after;
  };
  const Case cases[] = {{bits(2.0f), 0, bits(1.0f)},   {bits(0.5f), 0, bits(-0.5f)},
                        {bits(-0.5f), 1, bits(-0.5f)}, {0, 1, 0},
                        {0x80000000u, 1, 0x80000000u}, {kNaNA, 0, kNaNA},
                        {bits(1e-45f), 0, bits(-1.0f)}};
  for (const u32 anim : {kAnim5, kAnim6})
    for (const Case& k : cases) {
      SCOPED_TRACE(anim);
      SCOPED_TRACE(k.timer);
      f.set_u32(kTimer, k.timer);
      EXPECT_EQ(run(anim), k.result);
      EXPECT_EQ(word(kTimer), k.timer_after);
      EXPECT_TRUE(f.calls().empty());
      for (const mem::WriteLogEntry& w : log) EXPECT_EQ(w.addr, kTimer);  // no frame
    }
}

// The release value must be one the countdown actually takes. From 93.5 it passes 61.5 after 32
// steps but never 61.75, and then no creature comes out and removal lowers the count.
TEST_F(CreatureBall, AnOpenBallReleasesOnceOrLowersTheCountWhenRemoved) {
  // From the landing to the removal, frame by frame as the item core runs
  // the hook the landing installed and the open state's countdown.
  struct Case {
    const char* what;
    f32 release;
    u32 made;
    u32 releases, count_after;
  };
  const Case cases[] = {
      {"released on the matching frame", 61.5f, 1, 1, 5},
      {"a value the countdown never takes", 61.75f, 1, 0, 4},
      {"no creature made", 61.5f, 0, 1, 4},
      {"the start value itself", 93.5f, 1, 1, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kAttrs + 0x04, k.release);
    f.set_u8(kFlags, 0);
    f.set_u32(kLiveCount, 5);
    f.stub(kRelease, [&](rt::Cpu& c) { c.regs.gpr[3] = k.made; });
    run(kOpenOnGround);
    u32 releases = 0, frames = 0;
    // The bound turns a countdown that never ends into a failed frame count instead of a hang.
    for (; frames < 200; ++frames) {
      ASSERT_EQ(word(kHook), kOnAccessory);
      // The hook runs before the countdown in each frame, which is why a release value of 93.5
      // still matches on the first one.
      run(word(kHook));
      releases += u32(f.calls_to(kRelease).size());
      if (run(kAnim5) != 0) break;
    }
    EXPECT_EQ(frames, 94u);  // 93.5 down to -0.5, then out
    EXPECT_EQ(releases, k.releases);
    run(kDestroyed);
    EXPECT_EQ(word(kLiveCount), k.count_after);
  }
}

TEST_F(CreatureBall, HitsClanksAndShieldHitsTurnHitboxesOffAndDamp) {
  for (const u32 reaction : {kDmgDealt, kClanked, kHitShield}) {
    SCOPED_TRACE(reaction);
    EXPECT_EQ(run(reaction), 0u);
    ASSERT_EQ(targets(), (std::vector<u32>{kClearHoldFlag, kAllHitboxesOff, kBounceOffVictim}));
    for (const testing::StubCall& c : f.calls()) {
      EXPECT_EQ(c.arg(3), kGObj);
      EXPECT_EQ(c.sp, testing::kStackTop - 24);
    }
  }
  // This reaction returns whatever its callee left in r3, unlike the three above, which return 0
  // themselves.
  EXPECT_EQ(run(kShieldBounced), 0x5A5A5A5Au);
  ASSERT_EQ(targets(), (std::vector<u32>{kClearHoldFlag, kBounceOffShield}));
  for (const testing::StubCall& c : f.calls()) {
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.sp, testing::kStackTop - 24);
  }
}

// One table covers the callbacks that do nothing or make a single call. A callee of 0 means no
// call and no store at all, not even a stack frame.
TEST_F(CreatureBall, SmallCallbacksHandOnTheirArgumentsAndResults) {
  struct Case {
    const char* what;
    u32 function, callee;
    std::vector<u32> args;  // r4 on
    // False for callbacks whose r3 carries no result, where checking it would only test leftovers.
    bool result_checked;
    u32 result;
  };
  const Case cases[] = {
      {"state 0 animation", kAnim0, 0, {}, true, 0},
      {"state 0 physics", kPhys0, 0, {}, false, 0},
      {"state 0 collision", kColl0, kGroundStep, {kFall}, true, 0},
      {"state 3 animation", kAnim3, 0, {}, true, 0},
      {"picked up", kPickedUp, kEnterState, {2, 2}, false, 0},
      {"state 2 animation", kAnim2, 0, {}, true, 0},
      {"state 2 physics", kPhys2, 0, {}, false, 0},
      {"dropped", kDropped, kEnterState, {3, 6}, false, 0},
      {"thrown", kThrown, kEnterState, {3, 6}, false, 0},
      {"state 3 collision", kColl3, kAirStep, {kOpenOnGround}, true, 0},
      {"state 4 animation", kAnim4, 0, {}, true, 0},
      {"state 4 physics", kPhys4, 0, {}, false, 0},
      {"state 4 collision", kColl4, kSlideStep, {kRest, kFall}, true, 0},
      {"state 5 physics", kPhys5, 0, {}, false, 0},
      {"state 5 collision", kColl5, kGroundStep, {kOpenFalling}, true, 0},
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
  // The thrown fall: gravity, then the spin from the common data.
  run(kPhys3);
  ASSERT_EQ(targets(), (std::vector<u32>{kGravity, kSpinRate}));
  // The expected values are widened from float, because 0.0875 and 0.3 are not exact and the
  // double literals would differ.
  EXPECT_EQ(f.calls()[0].farg(1), f64(0.0875f));
  EXPECT_EQ(f.calls()[0].farg(2), -2.75);
  EXPECT_EQ(f.calls()[1].farg(1), f64(0.3f));
  for (const testing::StubCall& c : f.calls()) {
    EXPECT_EQ(c.arg(3), kGObj);
    EXPECT_EQ(c.sp, testing::kStackTop - 24);
  }
}

}  // namespace
}  // namespace item_creature_ball_states_test
}  // namespace korv::game::item_creature_ball_states_test
