// The breathed flame on the port fixture: the spawn's descriptor, its speed
// and size ratios for each breathing kind (and neither for another), its
// random speed and angle, the set-up one step behind the start, the size
// capture and scaling, the hitboxes' end, the one effect, the contact mask
// handed to the steering, the sum of the touched normals in its order, the
// shield bounce, and the slots that only answer.
#include <gtest/gtest.h>

#include <limits>

#include "ppc/fp_arith.h"
#include "ppc/fp_fused.h"
#include "projectile_test_fixture.h"

namespace korv::game::item_drazen_flame_breath_test {
namespace item_drazen_flame_breath_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using projectile_test::frame;
using projectile_test::store_addresses;
using projectile_test::stores_to;

// Checks the flame's routines one at a time against worked results, with the functions they call
// replaced by stubs. A test plants item, attribute and joint fields, scripts the stubs' answers,
// calls a routine by its guest address, then reads back memory, the recorded calls and sometimes
// the log of writes. Spawn is followed through its set-up and first flight step, collision only as
// far as the mask it hands on, and the direction sum by itself. Where intermediate values matter,
// such as an angle stored before it is wrapped, the write log is compared and not just the final
// field.
constexpr u32 kDirection = 0x802AC8A8, kTurn = 0x802AC9F8, kSpawn = 0x802ACBA0, kSetup = 0x802ACEBC;
constexpr u32 kAnim = 0x802ACF9C, kPhys = 0x802AD160, kColl = 0x802AD1E4, kDmgDealt = 0x802AD2E8;
constexpr u32 kClanked = 0x802AD384, kAbsorbed = 0x802AD38C, kBounced = 0x802AD3B0, kHitShield = 0x802AD450;
constexpr u32 kEvtUnk = 0x802AD458;

constexpr u32 kNormalize = 0x8000D2EC, kAngleBetween = 0x8000D620, kMirror = 0x8000DC6C, kAtan2 = 0x80022C30;
constexpr u32 kDestroyEffects = 0x8005B880, kEffect = 0x8005FDDC, kDebug = 0x80225DD8, kCreate = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kAnimate = 0x802694CC, kUngrabbable = 0x8026B3A8, kForget = 0x8026B894;
constexpr u32 kBoxCentre = 0x8026BB68, kStageStep = 0x8026D9A0, kNoHitboxes = 0x802725D4, kShow = 0x80272940;
constexpr u32 kCountDown = 0x80273130, kSetLife = 0x80275158, kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kRandf = 0x80380528, kMarkDirty = 0x803732E8;
constexpr u32 kPuvelSpeed = 0x800FA83C, kPuvelSize = 0x800FA878, kDrazenSpeed = 0x80134DE0;
constexpr u32 kDrazenSize = 0x80134E1C;

constexpr u32 kFighter = 0x806D0000;
constexpr u32 kPrevPos = kItem + 0xDD4, kSteerDir = kItem + 0xDE0, kMotionDir = kItem + 0xDEC;
constexpr u32 kAngle = kItem + 0xDF8, kSpeed = kItem + 0xDFC, kStartLife = kItem + 0xE00;
constexpr u32 kBaseSize = kItem + 0xE08, kSpeedRatio = kItem + 0xE0C, kSizeRatio = kItem + 0xE10;
constexpr u32 kFrames = kItem + 0xE14, kEffectDone = kItem + 0xE18, kEffectOffset = kItem + 0xE1C;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f64 kPi = 3.141592653589793, kTwoPi = 6.283185307179586;

// Comparing patterns keeps -0.0 apart from 0.0, which a floating-point comparison would treat as
// equal.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Answers are queued under the callee's guest address, in words for integer results and in floats
// for floating-point ones. A test that must look at guest memory during a call replaces that stub
// with its own.
struct Flame : Projectile {
  Flame() : Projectile({"vantor/it/kinds/itdrazenflame"}) {
    stub_all({kNormalize,   kAngleBetween, kMirror,      kAtan2,  kDestroyEffects, kEffect,    kDebug,      kCreate,
              kEnterState,  kAnimate,      kUngrabbable, kForget, kBoxCentre,      kStageStep, kNoHitboxes, kShow,
              kCountDown,   kSetLife,      kCos,         kSin,    kRandf,          kMarkDirty, kPuvelSpeed, kPuvelSize,
              kDrazenSpeed, kDrazenSize});
    f.set_u32(kItem + 0x518, kOwner);
    // These attributes give the worked numbers below: life 45, hitboxes up to frame 6, a speed
    // between 1.5 and 3.5, and an angle between 0.25 and 1.25.
    f.set_f32(kAttrs + 0x00, 45.0f);
    f.set_f32(kAttrs + 0x04, 6.0f);
    f.set_f32(kAttrs + 0x08, 1.5f);
    f.set_f32(kAttrs + 0x0C, 3.5f);
    f.set_f32(kAttrs + 0x10, 0.25f);
    f.set_f32(kAttrs + 0x14, 1.25f);
  }
  // Gives the call targets in the order they were made. A test that uses the plain call clears the
  // record first, or calls from the previous case would be counted in.
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST_F(Flame, SpawnTakesItsRatiosFromTheBreathingKind) {
  struct Case {
    const char* what;
    u32 kind;
    f32 facing;
    u32 speed_fn, size_fn;
  };
  const Case cases[] = {
      {"the fighter's own breath", 100, 1.0f, kDrazenSpeed, kDrazenSize},
      {"the copied breath", 154, -1.0f, kPuvelSpeed, kPuvelSize},
      {"another kind takes neither", 101, 1.0f, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_vec(kPos, 2.0f, -3.0f, 44.0f);
    set_vec(kItem + 0x4C, 10.0f, 20.0f, 30.0f);
    f.set_u32(kItem + 0x10, k.kind);
    f.set_f32(kItem + 0x2C, k.facing);
    // Odd patterns are planted in the ratios so that kind 101 can be seen to leave them, and in
    // the fields at 0xE04 and 0xDAC so that their clearing can be seen.
    f.set_u32(kSpeedRatio, 0xAAAA);
    f.set_u32(kSizeRatio, 0xBBBB);
    f.set_u32(kItem + 0xE04, 0xCCCC);
    f.set_u32(kItem + 0xDC8, 0xFFFFFFFF);
    f.set_u32(kItem + 0xDCC, 0xFFFFFFFF);
    f.set_u32(kItem + 0xDAC, 5);
    u32 desc = 0;
    // The descriptor lives on the guest's stack, so its fields have to be read while the creation
    // is being called. Its z is expected to be 0 although the position passed in has z 44.
    f.stub(kCreate, [&](rt::Cpu& c) {
      desc = c.regs.gpr[3];
      EXPECT_EQ(rt::read32(c, desc + 0x08), k.kind);
      EXPECT_EQ(rt::read32(c, desc + 0x20), bits(2.0f));
      EXPECT_EQ(rt::read32(c, desc + 0x28), 0u);
      EXPECT_EQ(rt::read32(c, desc + 0x38), bits(k.facing));
      EXPECT_EQ(rt::read32(c, desc + 0x04), kFighter);
      EXPECT_EQ(rt::read8(c, desc + 0x44) & 0x80, 0x80u);
      EXPECT_EQ(rt::read32(c, desc + 0x40), 0x80000009u);
      c.regs.gpr[3] = kGObj;
    });
    // These are the divisors of the ratios: -3 / 4 gives -0.75 for speed and 7 / -2 gives -3.5 for
    // size. For kind 101 both keys are 0 and no call takes the answers.
    words[k.speed_fn] = {4};
    words[k.size_fn] = {0xFFFFFFFE};
    // The first draw sets the speed and the second the angle. The speed is (3.5 - 1.5) * 0.5 + 1.5
    // = 2.5 before the ratio, and the angle is (1.25 - 0.25) * 0.25 + 0.25 = 0.5.
    floats[kRandf] = {0.5f, 0.25f};
    u32 stage_x = 0;
    // The position is caught during the stage pass because the set-up puts the start back
    // afterwards, leaving no trace of the step behind it.
    f.stub(kStageStep, [&](rt::Cpu& c) { stage_x = rt::read32(c, kItem + 0x4C); });
    floats[kSin] = {0.5f};
    floats[kCos] = {-0.25f};
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = 0x80000009;
    f.cpu().regs.gpr[6] = 3;
    f.cpu().regs.gpr[7] = 0xFFFFFFFD;  // -3
    f.cpu().regs.gpr[8] = 7;
    f.cpu().regs.gpr[9] = k.kind;
    f.cpu().regs.fpr[1] = {f64(k.facing), f64(k.facing)};
    f.clear_calls();
    f.call(kSpawn);
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
    // The descriptor is expected at 0x30 in a 208-byte stack frame, so a change to the frame's
    // layout shows up here.
    EXPECT_EQ(desc, frame(208) + 0x30);
    EXPECT_EQ(f.calls_to(kBoxCentre).at(0).arg(4), desc + 0x14);
    EXPECT_EQ(word(kItem + 0xDAC), 0u);
    EXPECT_EQ(get(kStartLife), 45.0f);
    EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 45.0);
    EXPECT_EQ(get(kPrevPos + 8), 30.0f);  // the set-up's flight step saved the position
    EXPECT_EQ(word(kBaseSize), 0u);
    if (k.speed_fn == 0) {
      EXPECT_EQ(word(kSpeedRatio), 0xAAAAu);
      EXPECT_EQ(word(kSizeRatio), 0xBBBBu);
    } else {
      EXPECT_EQ(f.calls_to(k.speed_fn).at(0).arg(3), kOwner);
      EXPECT_EQ(f.calls_to(k.size_fn).at(0).arg(3), kOwner);
      EXPECT_EQ(get(kSpeedRatio), -0.75f);
      EXPECT_EQ(get(kSizeRatio), -3.5f);
    }
    // The speed from the first draw, scaled by the ratio as it stands.
    const f32 ratio = std::bit_cast<f32>(word(kSpeedRatio));
    // The multiply and add are fused and round once, so the expected value is built with the same
    // operation and not with plain float arithmetic.
    EXPECT_EQ(get(kSpeed), f32(ppc::fmuls(ratio, ppc::fmadds(2.0f, 0.5f, 1.5f))));
    const f32 drawn = f32(ppc::fmadds(1.0f, 0.25f, 0.25f));
    EXPECT_EQ(get(kAngle), k.facing == 1.0f ? drawn : -drawn);
    EXPECT_EQ(word(kFrames), 0u);
    EXPECT_EQ(word(kItem + 0xE04), 0u);
    EXPECT_EQ(word(kEffectDone), 0u);
    EXPECT_EQ(word(kEffectOffset), 3u);
    EXPECT_EQ(get(kSteerDir), k.facing);
    EXPECT_EQ(word(kSteerDir + 4), 0u);
    EXPECT_EQ(word(kSteerDir + 8), 0u);
    // Each byte started as 0xFF, so 0xEF shows that the bit 0x10 was cleared and its neighbours
    // kept.
    EXPECT_EQ(u32(rt::read8(f.cpu(), kItem + 0xDCC)), 0xEFu);
    EXPECT_EQ(u32(rt::read8(f.cpu(), kItem + 0xDCA)), 0xEFu);
    // The set-up: its first velocity, one step behind the start for the
    // stage pass, then the start again.
    const f32 vx = f32(ppc::fmuls(get(kSpeed), 0.5f));
    EXPECT_EQ(get(kItem + 0x40), vx);
    EXPECT_EQ(stage_x, bits(f32(ppc::fsubs(10.0f, vx))));
    EXPECT_EQ(get(kItem + 0x4C), 10.0f);
    EXPECT_EQ(get(kItem + 0x50), 20.0f);
    EXPECT_EQ(f.calls().back().target, kDebug);
    EXPECT_EQ(f.calls().back().arg(3), kGObj);
    EXPECT_EQ(f.calls().back().arg(4), kFighter);
    const auto state = f.calls_to(kEnterState);
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(state[0].arg(4), 0u);
    EXPECT_EQ(state[0].arg(5), 2u);
  }
}

// Reads the angle's successive stores: the draw, then the mirrored or unchanged value, then a
// wrapped one only if that lies outside the range of pi either way. Any facing other than exactly
// 1.0 mirrors, so one that is not a number does too, since its comparison fails.
TEST_F(Flame, SpawnMirrorsAndWrapsTheDrawnAngle) {
  struct Case {
    const char* what;
    f32 facing, amin, amax, draw;
    std::vector<u32> stores;
  };
  // With equal ends the range is zero and the draw cannot move the angle from 4.0. One turn less
  // gives about -2.283, and the mirrored -4.0 plus one turn gives about 2.283.
  const f32 big = f32(ppc::fmadds(0.0f, 0.0f, 4.0f));
  const Case cases[] = {
      {"a right-facing angle past pi", 1.0f, 4.0f, 4.0f, 0.0f, {bits(big), bits(big), bits(f32(f64(big) - kTwoPi))}},
      {"mirrored past -pi", -1.0f, 4.0f, 4.0f, 0.0f, {bits(big), bits(-big), bits(f32(f64(-big) + kTwoPi))}},
      {"mirrored inside", -1.0f, 0.25f, 1.25f, 0.5f, {bits(0.75f), bits(-0.75f)}},
      {"a facing not a number mirrors", kNaN, 0.25f, 1.25f, 0.5f, {bits(0.75f), bits(-0.75f)}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_vec(kPos, 2.0f, -3.0f, 44.0f);
    f.set_u32(kItem + 0x10, 100);
    f.set_f32(kItem + 0x2C, k.facing);
    f.set_f32(kAttrs + 0x10, k.amin);
    f.set_f32(kAttrs + 0x14, k.amax);
    words[kCreate] = {kGObj};
    words[kDrazenSpeed] = {1};
    words[kDrazenSize] = {1};
    floats[kRandf] = {0.5f, k.draw};
    // Without this stub the set-up's flight step would overwrite the previous position, and the
    // creation point checked below could not be seen.
    f.stub(kSetup);
    f.cpu().regs.gpr[3] = kFighter;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[9] = 100;
    f.clear_calls();
    const mem::WriteLog log = f.call(kSpawn);
    EXPECT_EQ(stores_to(log, kAngle), k.stores);
    EXPECT_EQ(get(kPrevPos + 8), 44.0f);  // the creator's point, z included
  }
}

// The base size is taken from the hitbox while the hitbox is active and the base equals zero, and
// the hitbox size is then written as base times ratio. A captured base stays, so the scaling does
// not compound from frame to frame: 2.0 gives 3.0 and 4.0 gives 6.0.
TEST_F(Flame, AnimationSizesCountsAndSpawnsItsEffectOnce) {
  struct Case {
    const char* what;
    u32 capsule, base, frames, kind, done, counted;
    u32 base_after, effect;
    bool hits_off;
  };
  // Any nonzero capsule word counts as active, 0x80000000 included. The raised count is compared
  // with 6.0, so 5 keeps the hitboxes and 6 ends them. Adding one to 0x7FFFFFFF gives a negative
  // signed count, which is not past the limit.
  const Case cases[] = {
      {"first active frame captures the size", 1, 0, 0, 100, 0, 0, bits(2.0f), 1243 + 3, false},
      {"-0.0 captures again", 0x80000000, 0x80000000, 5, 154, 0, 1, bits(2.0f), 1189 + 3, false},
      {"a captured size stays", 1, bits(4.0f), 5, 154, 1, 0, bits(4.0f), 0, false},
      {"an inactive hitbox", 0, 0, 5, 100, 1, 0, 0, 0, false},
      {"at the hit frames the hitboxes stay", 1, bits(4.0f), 5, 100, 1, 0, bits(4.0f), 0, false},
      {"past them they go", 1, bits(4.0f), 6, 100, 1, 0, bits(4.0f), 0, true},
      {"a count past the sign bit is negative", 1, bits(4.0f), 0x7FFFFFFF, 100, 1, 0, bits(4.0f), 0, false},
      {"another kind spawns nothing", 1, bits(4.0f), 0, 101, 0, 0, bits(4.0f), 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0x5D4, k.capsule);
    f.set_f32(kItem + 0x5F0, 2.0f);
    f.set_u32(kBaseSize, k.base);
    f.set_f32(kSizeRatio, 1.5f);
    f.set_u32(kFrames, k.frames);
    f.set_u32(kItem + 0x10, k.kind);
    f.set_u32(kEffectDone, k.done);
    f.set_u32(kEffectOffset, 3);
    f.set_u32(kRoot + 0x14, 0);
    words[kCountDown] = {k.counted};
    EXPECT_EQ(run(kAnim), k.counted);
    EXPECT_EQ(word(kBaseSize), k.base_after);
    if (k.capsule != 0) {
      // The expected size uses the base as it stands after the call, which ties the capture and
      // the scaling to the same frame.
      EXPECT_EQ(get(kItem + 0x5F0), f32(ppc::fmuls(std::bit_cast<f32>(k.base_after), 1.5f)));
    } else {
      EXPECT_EQ(get(kItem + 0x5F0), 2.0f);
    }
    EXPECT_EQ(get(kRoot + 0x2C), 1.5f);
    EXPECT_EQ(get(kRoot + 0x30), 1.5f);
    EXPECT_EQ(get(kRoot + 0x34), 1.5f);
    EXPECT_EQ(word(kFrames), k.frames + 1);
    EXPECT_EQ(f.calls_to(kNoHitboxes).size(), k.hits_off ? 1u : 0u);
    // The mark is set even for kind 101, which spawns no effect, so the choice by kind is made on
    // a single frame.
    EXPECT_EQ(word(kEffectDone), 1u);
    const auto effect = f.calls_to(kEffect);
    ASSERT_EQ(effect.size(), k.effect != 0 ? 1u : 0u);
    if (k.effect != 0) {
      EXPECT_EQ(effect[0].arg(3), k.effect);
      EXPECT_EQ(effect[0].arg(4), kGObj);
      EXPECT_EQ(effect[0].arg(5), kRoot);
      EXPECT_FALSE(effect[0].float_args());
    }
    EXPECT_EQ(f.calls().back().target, kCountDown);
    EXPECT_EQ(f.calls_to(kMarkDirty).size(), 1u);
  }
  // No root joint.
  f.set_u32(kGObj + 0x28, 0);
  u32 line = 0;
  f.stub(0x80388220, [&](rt::Cpu& c) {
    line = c.regs.gpr[4];
    EXPECT_EQ(c.regs.gpr[3], 0x804D5408u);
    EXPECT_EQ(c.regs.gpr[5], 0x804D5410u);
    throw AssertStop{line};
  });
  try {
    run(kAnim);
  } catch (const AssertStop&) {
  }
  // The line starts at 0, so this also fails if the assertion is never reached.
  EXPECT_EQ(line, 760u);
}

// Each contact group must yield its bit from any one of its flags, and the full set 0x1EFFF must
// give 15. Its complement 0xFFFE1000 must give 0, in which case only the stage step is called.
TEST_F(Flame, CollisionHandsTheContactMaskToTheSteering) {
  struct Case {
    const char* what;
    u32 flags, mask;
  };
  const Case cases[] = {
      {"nothing", 0, 0},
      {"floor", 0x8000, 1},
      {"floor's other bit", 0x10000, 1},
      {"ceiling", 0x2000, 2},
      {"ceiling's other bit", 0x4000, 2},
      {"left wall", 0x20, 4},
      {"left wall's low bit", 0x1, 4},
      {"right wall", 0x800, 8},
      {"right wall's low bit", 0x40, 8},
      {"every group", 0x1EFFF, 15},
      {"other bits only", 0xFFFE1000, 0},
  };
  // Both steering routines are stubbed so that the mask can be read from their arguments and
  // nothing they do reaches the item.
  f.stub(kDirection);
  f.stub(kTurn);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0x4AC, k.flags);
    f.set_f32(kAngle, 0.5f);
    f.cpu().regs.gpr[3] = 7;
    const mem::WriteLog log = [&] {
      f.clear_calls();
      f.cpu().regs.gpr[3] = kGObj;
      return f.call(kColl);
    }();
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    // The four fields are written once each and in ascending order, which the final values alone
    // would not show.
    EXPECT_EQ(store_addresses(log, kItem + 0x480, kItem + 0x490),
              (std::vector<u32>{kItem + 0x480, kItem + 0x484, kItem + 0x488, kItem + 0x48C}));
    EXPECT_EQ(get(kItem + 0x48C), 3.0f);
    if (k.mask == 0) {
      EXPECT_EQ(order(), (std::vector<u32>{kStageStep}));
      continue;
    }
    // The stage step has to come first, and the direction is settled before the turn that follows
    // it. Both receive the same mask.
    ASSERT_EQ(order(), (std::vector<u32>{kStageStep, kDirection, kTurn}));
    EXPECT_EQ(f.calls()[1].arg(3), kGObj);
    EXPECT_EQ(f.calls()[1].arg(4), k.mask);
    EXPECT_EQ(f.calls()[2].arg(3), kGObj);
    EXPECT_EQ(f.calls()[2].arg(4), k.mask);
  }
}

TEST_F(Flame, DirectionAddsTheTouchedNormalsInOrder) {
  // Sums whose rounding shows the order: floor, ceiling, left, right.
  set_vec(kItem + 0x4CC, 1e8f, 2.0f, 0.0f);
  // The opposite 1e8 values make rounding visible. In order, x goes 1.0 to 1e8, to 0, to 1.0, to
  // 1.25, while the exact sum is 2.25: the starting 1.0 is lost against the floor normal. A
  // different order would lose a different part.
  set_vec(kItem + 0x508, -1e8f, 0.5f, 0.0f);
  set_vec(kItem + 0x4E0, 1.0f, -4.0f, 0.0f);
  set_vec(kItem + 0x4F4, 0.25f, 8.0f, 0.0f);
  struct Case {
    const char* what;
    u32 mask;
    f32 x, y;
  };
  const auto sum = [](f32 a, f32 b) { return f32(ppc::fadds(a, b)); };
  const Case cases[] = {
      {"every contact", 15, sum(sum(sum(sum(1.0f, 1e8f), -1e8f), 1.0f), 0.25f),
       sum(sum(sum(sum(0.5f, 2.0f), 0.5f), -4.0f), 8.0f)},
      {"floor and right wall", 9, sum(sum(1.0f, 1e8f), 0.25f), sum(sum(0.5f, 2.0f), 8.0f)},
      {"ceiling and left wall", 6, sum(sum(1.0f, -1e8f), 1.0f), sum(sum(0.5f, 0.5f), -4.0f)},
      {"none", 0, 1.0f, 0.5f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_vec(kSteerDir, 1.0f, 0.5f, 66.0f);
    f.set_f32(kAngle, 4.0f);
    run(kDirection, k.mask);
    ASSERT_EQ(order(), (std::vector<u32>{kNormalize}));
    // The normaliser is given a vector on the guest's stack. Its stub changes nothing, so the raw
    // sums can be read back from the steering direction.
    EXPECT_EQ(f.calls()[0].arg(3), frame(40) + 0x14);
    EXPECT_EQ(get(kSteerDir), k.x);
    EXPECT_EQ(get(kSteerDir + 4), k.y);
    EXPECT_EQ(get(kSteerDir + 8), 66.0f);
    // The angle is wrapped whatever the mask, even with no contact: 4.0 becomes about -2.283.
    EXPECT_EQ(get(kAngle), f32(4.0 - kTwoPi));
  }
}

TEST_F(Flame, ShieldBounceAndTheAnsweringSlots) {
  struct Case {
    const char* what;
    f32 a;
    std::vector<u32> stores;
  };
  const Case cases[] = {
      {"inside", 0.5f, {bits(0.5f)}},
      {"past pi", 3.5f, {bits(3.5f), bits(f32(3.5 - kTwoPi))}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    set_vec(kItem + 0x40, 9.0f, 9.0f, 9.0f);
    // The mirror stub writes the bounced velocity itself, so the arctangent's arguments show that
    // the velocity is read again after the mirroring.
    f.stub(kMirror, [](rt::Cpu& c) {
      EXPECT_EQ(c.regs.gpr[3], kItem + 0x40);
      EXPECT_EQ(c.regs.gpr[4], kItem + 0xC58);
      rt::write32(c, kItem + 0x40, bits(2.0f));
      rt::write32(c, kItem + 0x44, bits(-1.0f));
    });
    floats[kAtan2] = {k.a};
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(kBounced);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kMirror, kAtan2}));
    EXPECT_EQ(f.calls()[1].farg(1), -1.0);  // y first
    EXPECT_EQ(f.calls()[1].farg(2), 2.0);
    // The z velocity was 9.0 before the call and the stub leaves it, so the zero comes from the
    // bounce routine.
    EXPECT_EQ(word(kItem + 0x48), 0u);
    EXPECT_EQ(stores_to(log, kAngle), k.stores);
  }
  // Being absorbed answers 1 after one call to remove the effects. The three slots after it answer
  // 0 and call nothing.
  EXPECT_EQ(run(kAbsorbed), 1u);
  EXPECT_EQ(order(), (std::vector<u32>{kDestroyEffects}));
  for (const u32 slot : {kDmgDealt, kClanked, kHitShield}) {
    f.cpu().regs.gpr[3] = 9;
    EXPECT_EQ(run(slot), 0u);
    EXPECT_TRUE(f.calls().empty());
  }
  run(kEvtUnk, kFighter);
  EXPECT_EQ(order(), (std::vector<u32>{kForget}));
  EXPECT_EQ(f.calls()[0].arg(4), kFighter);
}

TEST_F(Flame, FixedAnswersWhateverTheCallsLeft) {
  // The first argument and the result share a register, so a routine that forgot to set its own 0
  // would hand back this pattern from its last call.
  f.stub(kTurn, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A5A5A5A; });
  f.set_u32(kItem + 0x4AC, 0x8000);
  f.set_f32(kAngle, 0.5f);
  EXPECT_EQ(run(kColl), 0u);
  EXPECT_EQ(f.calls().back().target, kTurn);
  words[kMirror] = {0x5A5A5A5A};
  floats[kAtan2] = {0.5f};
  EXPECT_EQ(run(kBounced), 0u);
}

TEST_F(Flame, ReflectionTurnsTheAngleByPiAndTheFlightBack) {
  struct Case {
    const char* what;
    f32 angle;
    std::vector<u32> stores;
  };
  // The sum is rounded to single before the wrap is worked out from it in double, so the expected
  // value has to take the same two steps.
  const f32 up = f32(1.0 + kPi);
  const Case cases[] = {
      {"1.0 goes past pi and wraps", 1.0f, {bits(up), bits(f32(f64(up) - kTwoPi))}},
      {"-2.0 stays inside", -2.0f, {bits(f32(-2.0 + kPi))}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kAngle, k.angle);
    f.set_f32(kItem + 0x2C, -1.0f);
    set_vec(kItem + 0x40, 2.0f, -3.0f, 4.0f);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(0x802AD2F0);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(stores_to(log, kAngle), k.stores);
    EXPECT_EQ(get(kItem + 0x2C), 1.0f);
    EXPECT_EQ(get(kItem + 0x40), -2.0f);
    EXPECT_EQ(get(kItem + 0x44), 3.0f);
    EXPECT_EQ(get(kItem + 0x48), 4.0f);
  }
}

}  // namespace
}  // namespace item_drazen_flame_breath_test
}  // namespace korv::game::item_drazen_flame_breath_test
