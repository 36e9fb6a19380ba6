// The cutter beam on the port fixture: the spawn that clears its caller's
// z, the launch along the owner's body angle, the slide's boost (the
// single 0.05 fused with the speed), its floor of the single 0.01 and the
// flag of its last five frames, the collision in the air, on the floor and
// off its end (the lift of the single 0.001), the rotation setters'
// assertions and dirty marking, the answer for each side of contact, and
// the reflection and shield bounce with their angle normalisation.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <limits>

#include "ppc/fp_arith.h"
#include "ppc/fp_fused.h"
#include "projectile_test_fixture.h"

namespace korv::game::item_puvel_cutter_beam_test {
namespace item_puvel_cutter_beam_test {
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
using projectile_test::stop_text;
using projectile_test::store_addresses;
using projectile_test::stores_to;

constexpr u32 kSpawn = 0x8029BAB8, kLaunch = 0x8029BB90, kAnim = 0x8029BC88, kPhys = 0x8029BCA8;
constexpr u32 kColl = 0x8029BDD4, kDmgDealt = 0x8029BFB4, kClanked = 0x8029BFBC, kAbsorbed = 0x8029BFC4;
constexpr u32 kReflected = 0x8029BFCC, kShieldBounced = 0x8029C208, kHitShield = 0x8029C4AC;
constexpr u32 kEvtUnk = 0x8029C4B4;

constexpr u32 kMirror = 0x8000DC6C, kAtan2 = 0x80022C30, kBodyAngle = 0x800F21C0, kDebugMark = 0x80225DD8;
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kForget = 0x8026B894, kBoxCentre = 0x8026BB68;
constexpr u32 kGroundStep = 0x8026D564, kAirStep = 0x8026DA08, kCountDown = 0x80273130, kStepNow = 0x802750F8;
constexpr u32 kSetLife = 0x80275158, kOnGround = 0x802762B0, kInAir = 0x802762BC, kCos = 0x80326240;
constexpr u32 kSin = 0x803263D4, kSetFlags = 0x80371D9C, kClearFlags = 0x80371F9C, kDirty = 0x803732E8;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kChild = 0x806A0000;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

// Comparing bit patterns lets a NaN match itself and keeps -0.0 apart from 0.0, neither of which a
// float comparison does.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Every routine the beam calls is stubbed except the assertion, which the fixture reports as an
// AssertStop. The attributes are a launch speed of 3.5, a lifetime of 45 and a loss of 0.125 in
// speed per frame.
struct PuvelCutterBeam : Projectile {
  PuvelCutterBeam() : Projectile({"vantor/it/kinds/itpuvelcutterbeam"}) {
    stub_all({kMirror,    kAtan2,      kBodyAngle, kDebugMark, kCreate,     kEnterState, kForget,
              kBoxCentre, kGroundStep, kAirStep,   kCountDown, kStepNow,    kSetLife,    kOnGround,
              kInAir,     kCos,        kSin,       kSetFlags,  kClearFlags, kDirty});
    f.set_u32(kRoot + 0x10, kChild);
    f.set_f32(kAttrs + 0x0, 3.5f);
    f.set_f32(kAttrs + 0x8, 45.0f);
    f.set_f32(kAttrs + 0xC, 0.125f);
  }
  // Lists the stubbed calls in the order they were made, repeats included, so one comparison
  // checks both the sequence and that nothing else was called.
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
};

TEST_F(PuvelCutterBeam, SpawnClearsItsCallersZEvenWithoutABeam) {
  // With the launch stubbed, only the spawn's own calls and stores are seen; the launch has its
  // own test below.
  f.stub(kLaunch);
  // The failed creation comes second, after a successful one, and must clear z just the same but
  // make no call after the create.
  for (const u32 made : {kGObj, 0u}) {
    SCOPED_TRACE(made);
    set_vec(kPos, 8.0f, 9.0f, 10.0f);
    words[kCreate] = {made};
    f.clear_calls();
    f.cpu().regs.gpr[3] = kOwner;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    const mem::WriteLog log = f.call(kSpawn);
    // Compared as a word so that only positive zero passes; -0.0 has its sign bit set.
    EXPECT_EQ(word(kPos + 8), 0u);
    EXPECT_EQ(get(kPos), 8.0f);
    // The spawn builds the creation descriptor in its own 112-byte stack frame, starting at 0x14.
    const u32 desc = frame(112) + 0x14;
    EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), desc);
    // 0x28 in the frame is 0x14 in the descriptor, so the box centre routine is pointed straight
    // into the descriptor and no copy is needed.
    EXPECT_EQ(f.calls_to(kBoxCentre).at(0).arg(4), frame(112) + 0x28);
    EXPECT_EQ(word(desc + 0x08), 50u);
    EXPECT_EQ(get(desc + 0x20), 8.0f);
    EXPECT_EQ(word(desc + 0x28), 0u);
    EXPECT_EQ(get(desc + 0x38), -1.0f);
    EXPECT_EQ(word(desc + 0x04), kOwner);
    // Of the caller's three position words only z may be stored to; x and y must not be rewritten
    // even with equal values.
    EXPECT_EQ(store_addresses(log, kPos, kPos + 12), std::vector<u32>{kPos + 8});
    std::vector<u32> got = store_addresses(log, desc, desc + 0x48);
    // Drops stores that do not start on a word boundary, leaving the word-aligned ones for the
    // comparison of order.
    std::erase_if(got, [&](u32 a) { return (a - desc) % 4 != 0 && a != desc + 0x44; });
    // This is the order in which the stores happen, not the order of the fields: three of the
    // vectors' words, 0x34, 0x30 and 0x2C, are written from the top down.
    EXPECT_EQ(got, (std::vector<u32>{desc + 0x08, desc + 0x20, desc + 0x24, desc + 0x28, desc + 0x38, desc + 0x3C,
                                     desc + 0x34, desc + 0x30, desc + 0x2C, desc + 0x00, desc + 0x04, desc + 0x44,
                                     desc + 0x40}));
    if (made) {
      EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate, kLaunch, kDebugMark, kStepNow}));
      EXPECT_EQ(f.calls_to(kLaunch).at(0).arg(3), kGObj);
      EXPECT_EQ(f.calls_to(kLaunch).at(0).arg(4), kOwner);
    } else {
      EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate}));
    }
  }
}

TEST_F(PuvelCutterBeam, LaunchFollowsTheOwnersBodyAngle) {
  f.set_f32(kItem + 0x2C, -1.0f);
  set_vec(kItem + 0x4C, 1.0f, 2.0f, 3.0f);
  floats[kBodyAngle] = {0.25f};
  // The first cosine and sine feed the velocity and the second pair the stored direction, so the
  // two pairs differ to show which call supplied which field.
  floats[kCos] = {0.75f, 0.7f};
  floats[kSin] = {0.5f, 0.4f};
  run(kLaunch, kOwner);
  EXPECT_EQ(order(), (std::vector<u32>{kBodyAngle, kCos, kSin, kSetLife, kEnterState, kOnGround, kSin, kCos}));
  EXPECT_EQ(f.calls_to(kBodyAngle).at(0).arg(3), kOwner);
  for (const u32 fn : {kCos, kSin})
    for (const testing::StubCall& c : f.calls_to(fn)) EXPECT_EQ(c.farg(1), 0.25);
  EXPECT_EQ(get(kItem + 0xDD4), 0.25f);
  EXPECT_EQ(get(kItem + 0xDD8), 3.5f);
  // Facing left turns x round: 3.5 times 0.75 is 2.625, stored as -2.625.
  EXPECT_EQ(get(kItem + 0x40), -f32(ppc::fmuls(3.5, 0.75)));
  // The y velocity is minus speed times sine, -1.75 here, and does not depend on the facing; a
  // positive body angle therefore sends the beam down.
  EXPECT_EQ(get(kItem + 0x44), f32(ppc::fmuls(-3.5, 0.5)));
  EXPECT_EQ(word(kItem + 0x48), 0u);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 45.0);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
  EXPECT_EQ(f.calls_to(kOnGround).at(0).arg(3), kItem);
  // The direction uses the second pair of answers, 0.4 and 0.7. For this left-facing beam, (-sine,
  // cosine) is at right angles to the velocity, which points along (-cosine, -sine).
  EXPECT_EQ(get(kItem + 0xDDC), -f32(0.4f));
  EXPECT_EQ(get(kItem + 0xDE0), 0.7f);
  EXPECT_EQ(word(kItem + 0xDE4), 0u);
  // The words from 0xDE8 on receive a copy of the position, here 1.0 for x and 3.0 for z.
  EXPECT_EQ(get(kItem + 0xDE8), 1.0f);
  EXPECT_EQ(get(kItem + 0xDF0), 3.0f);
}

TEST_F(PuvelCutterBeam, TheSlideBoostsDownhillOnTheGroundOnly) {
  struct Case {
    const char* what;
    u32 air;
    f32 sine;
    bool boosted;
  };
  const Case cases[] = {{"downhill on the ground", 0, 0.46112871f, true},
                        {"uphill", 0, -0.5f, false},
                        {"level", 0, 0.0f, false},
                        {"downhill in the air", 1, 0.46112871f, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0xC0, k.air);
    // The velocity is taken from this speed as it stands; the frame's loss of 0.125 only affects
    // the next frame.
    f.set_f32(kItem + 0xDD8, 4.19524908f);
    f.set_f32(kItem + 0x2C, 1.0f);
    set_vec(kItem + 0x4C, 1.0f, 2.0f, 3.0f);
    floats[kCos] = {0.9f};
    floats[kSin] = {k.sine};
    run(kPhys);
    // For the downhill cases this is about -1.9345. Uphill the product is positive and on the
    // level it is zero, and neither is boosted.
    const f64 vy = ppc::fmuls(-f64(4.19524908f), k.sine);
    // The fused form computes 0.05 times vy plus vy with a single rounding, giving about -2.0313.
    // Rounding the product first can change the last bit, and this speed and sine were picked to
    // show such a difference.
    EXPECT_EQ(get(kItem + 0x44), f32(k.boosted ? ppc::fmadds(f64(0.05f), vy, vy) : vy));
    EXPECT_EQ(word(kItem + 0x48), 0u);
    // Two separate roundings: speed times cosine first, then the product with the facing.
    EXPECT_EQ(get(kItem + 0x40), f32(ppc::fmuls(1.0, ppc::fmuls(4.19524908f, 0.9f))));
    EXPECT_EQ(get(kItem + 0xDE8), 1.0f);
  }
}

TEST_F(PuvelCutterBeam, TheSpeedNeverFallsBelowTheSingle001) {
  struct Case {
    const char* what;
    f32 speed, decel;
    u32 after;
  };
  // 0.1 less 0.125 is -0.025, which is raised to 0x3C23D70A, the bits of the single 0.01. With a
  // loss of 0 the speed sits exactly on the floor and stays. A NaN does not compare below the
  // floor, so it is not replaced.
  const Case cases[] = {{"a step below the floor", 0.1f, 0.125f, 0x3C23D70A},
                        {"exactly the floor stays", 0.01f, 0.0f, 0x3C23D70A},
                        {"above the floor", 1.0f, 0.125f, bits(0.875f)},
                        {"not a number stays", kNaN, 0.125f, bits(kNaN)}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kItem + 0xDD8, k.speed);
    f.set_f32(kAttrs + 0xC, k.decel);
    // A life of 30 keeps these frames well away from the last five, whose flagging has its own
    // test.
    f.set_f32(kItem + 0xD44, 30.0f);
    run(kPhys);
    EXPECT_EQ(word(kItem + 0xDD8), k.after);
  }
}

TEST_F(PuvelCutterBeam, TheLastFiveFramesFlagTheChildJoints) {
  struct Case {
    f32 life;
    bool set;
  };
  // The limit is inclusive: 5.0 sets the flag, while the next single above it, 5.0000005, clears
  // it. A NaN fails the comparison and clears as well.
  for (const Case k : {Case{5.0f, true}, Case{4.0f, true}, Case{5.0000005f, false}, Case{kNaN, false}}) {
    SCOPED_TRACE(k.life);
    f.set_f32(kItem + 0xD44, k.life);
    run(kPhys);
    const u32 flags = k.set ? kSetFlags : kClearFlags;
    // Each frame makes exactly one of the two calls, so the opposite one must be absent.
    EXPECT_EQ(f.calls_to(k.set ? kClearFlags : kSetFlags).size(), 0u);
    EXPECT_EQ(f.calls_to(flags).at(0).arg(3), kChild);
    EXPECT_EQ(f.calls_to(flags).at(0).arg(4), 0x10u);
  }
  // Without a root joint the call is still made, with 0 in place of the child.
  f.set_u32(kGObj + 0x28, 0);
  f.set_f32(kItem + 0xD44, 1.0f);
  run(kPhys);
  EXPECT_EQ(f.calls_to(kSetFlags).at(0).arg(3), 0u);
}

TEST_F(PuvelCutterBeam, CollisionFollowsTheFloorOrLiftsOffItsEnd) {
  set_vec(kItem + 0x4CC, 0.25f, 0.9f, 0.0f);
  f.set_f32(kItem + 0x2C, -1.0f);
  // On the floor: the first angle from the normal before the step.
  f.set_u32(kItem + 0xC0, 0);
  // The step replaces the floor normal, as a real move onto another slope would, so the angles
  // before and after it have different arguments.
  f.stub(kGroundStep, [&](rt::Cpu& c) {
    set_vec(kItem + 0x4CC, -0.5f, 0.7f, 0.0f);
    c.regs.gpr[3] = 1;
  });
  // 9.0 answers the angle of the old normal and 0.35 that of the new one. Only the second may
  // reach the item, so a 9.0 there would mean that the wrong one was kept.
  floats[kAtan2] = {9.0f, 0.35f};
  run(kColl);
  auto atan = f.calls_to(kAtan2);
  ASSERT_EQ(atan.size(), 2u);
  EXPECT_EQ(atan[0].farg(1), 0.25);
  EXPECT_EQ(atan[0].farg(2), f64(0.9f));
  EXPECT_EQ(atan[1].farg(1), -0.5);
  EXPECT_EQ(atan[1].farg(2), f64(0.7f));
  // The stored angle is the facing times the answer: -1 times 0.35. Unlike the reflection, the
  // collision does not bring a negative angle into the range from 0 to 2pi.
  EXPECT_EQ(get(kItem + 0xDD4), -0.35f);
  EXPECT_EQ(get(kRoot + 0x1C), -0.35f);
  // The old normal survives the step only because it was copied into the stack frame beforehand.
  EXPECT_EQ(get(frame(64) + 0x20), 0.25f);
  // Off the floor's end: airborne and lifted by the single 0.001.
  f.set_f32(kItem + 0x50, 12.0f);
  f.set_f32(kItem + 0x398, 11.99f);
  f.stub(kGroundStep, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  run(kColl);
  // No angle is asked for when the floor ends, yet the rotation is still written, which is why the
  // dirty call remains.
  EXPECT_EQ(order(), (std::vector<u32>{kGroundStep, kInAir, kDirty}));
  EXPECT_EQ(f.calls_to(kInAir).at(0).arg(3), kItem);
  // The position and the value at 0x398 rise together, so their distance does not change beyond
  // rounding: 12.0 becomes about 12.001 and 11.99 about 11.991.
  EXPECT_EQ(get(kItem + 0x50), f32(ppc::fadds(12.0, f64(0.001f))));
  EXPECT_EQ(get(kItem + 0x398), f32(ppc::fadds(f64(11.99f), f64(0.001f))));
  // The angle from the previous run on the floor is kept while the beam leaves it.
  EXPECT_EQ(get(kItem + 0xDD4), -0.35f);
  // In the air: the angle only on landing.
  f.set_u32(kItem + 0xC0, 1);
  words[kAirStep] = {0};
  run(kColl);
  EXPECT_EQ(order(), (std::vector<u32>{kAirStep, kDirty}));
  words[kAirStep] = {1};
  floats[kAtan2] = {0.5f};
  // A nonzero answer from the air step is a landing: the beam is put on the ground first and the
  // angle is then taken from the normal.
  run(kColl);
  EXPECT_EQ(order(), (std::vector<u32>{kAirStep, kOnGround, kAtan2, kDirty}));
  EXPECT_EQ(f.calls_to(kOnGround).at(0).arg(3), kItem);
  EXPECT_EQ(get(kItem + 0xDD4), -0.5f);
}

TEST_F(PuvelCutterBeam, AWallInTheDirectionOfTravelEndsTheBeam) {
  struct Case {
    const char* what;
    f32 vx;
    u32 flags, result;
  };
  // The +x side is 0x3F and the -x side 0xFC0, so 0x20 and 0x40 are the neighbouring bits where
  // one ends and the other begins. At rest, -0.0 included, either side ends the beam. A NaN is
  // neither zero nor above zero and falls through to the -x test.
  const Case cases[] = {
      {"at rest, the +x side", 0.0f, 0x1, 1},       {"at rest, the -x side", -0.0f, 0x800, 1},
      {"at rest, no wall", 0.0f, 0x1000, 0},        {"right, a wall ahead", 1.0f, 0x20, 1},
      {"right, a wall behind", 1.0f, 0x40, 0},      {"left, a wall ahead", -1.0f, 0x40, 1},
      {"left, a wall behind", -1.0f, 0x3F, 0},      {"not a number, the -x side", kNaN, 0xFC0, 1},
      {"not a number, the +x side", kNaN, 0x3F, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0xC0, 1);
    f.set_f32(kItem + 0x40, k.vx);
    f.set_u32(kItem + 0x4AC, k.flags);
    EXPECT_EQ(run(kColl), k.result);
  }
}

TEST_F(PuvelCutterBeam, TheRotationSettersAssertAndMarkTheMatrix) {
  struct Case {
    const char* what;
    u32 flags;
    bool marked;
  };
  // Bit 0x40 says the matrix is already dirty and 0x02000000 switches marking off, so neither case
  // calls the routine. With 0x00800040 the joint is marked although its dirty bit is set.
  const Case cases[] = {
      {"clean", 0, true}, {"dirty", 0x40, false}, {"no marking", 0x02000000, false}, {"forced", 0x00800040, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kRoot + 0x14, k.flags);
    f.set_u32(kItem + 0xC0, 1);
    words[kAirStep] = {0};
    run(kColl);
    EXPECT_EQ(f.calls_to(kDirty).size(), k.marked ? 1u : 0u);
    f.set_u32(kItem + 0xC0, 0);
    floats[kAtan2] = {0.5f};
    run(kReflected);
    // The reflection sets two rotations, x and y, and each setter marks the matrix by itself; the
    // collision sets x alone.
    EXPECT_EQ(f.calls_to(kDirty).size(), k.marked ? 2u : 0u);
  }
  struct Stop {
    u32 function, joint, flags, line, expr;
  };
  for (const Stop s : {Stop{kColl, 0, 0, 639, 0x804D5358}, Stop{kColl, kRoot, 0x00020000, 640, 0x803F67A8}}) {
    f.set_u32(kGObj + 0x28, s.joint);
    f.set_u32(kRoot + 0x14, s.flags);
    f.set_u32(kItem + 0xC0, 1);
    // A recognisable pattern in the x rotation proves that the assertion comes before the store:
    // it must still be there afterwards.
    f.set_u32(kRoot + 0x1C, 0x12345678);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    EXPECT_THROW(f.call(s.function), AssertStop);
    const auto a = f.calls_to(kAssert).at(0);
    EXPECT_EQ(a.arg(3), 0x804D5350u);
    EXPECT_EQ(a.arg(4), s.line);
    EXPECT_EQ(a.arg(5), s.expr);
    EXPECT_EQ(word(kRoot + 0x1C), 0x12345678u);
  }
  // The y setter's lines, reached after the x setter in a reflection.
  f.set_u32(kGObj + 0x28, kRoot);
  // The flags start clear so that the x setter passes its assertions and reaches the dirty call,
  // where the stub can act.
  f.set_u32(kRoot + 0x14, 0);
  f.set_u32(kItem + 0xC0, 0);
  bool quaternion_after_x = false;
  f.stub(kDirty, [&](rt::Cpu&) {
    if (!quaternion_after_x) f.set_u32(kRoot + 0x14, 0x00020000);
    quaternion_after_x = true;
  });
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_THROW(f.call(kReflected), AssertStop);
  EXPECT_EQ(f.calls_to(kAssert).at(0).arg(4), 661u);
}

TEST_F(PuvelCutterBeam, ReflectionTurnsBackAndKeepsTheAngleWithinTwoPi) {
  struct Case {
    const char* what;
    u32 air;
    f32 facing, answer;
    u32 angle;
  };
  // The angle is stored as a single before it is wrapped. Pi plus 3.14159274 rounds to 6.2831855;
  // taking off the double 2pi leaves about 1.75e-7, which is 0x343BBD2E. Without that rounding the
  // rest would be about half as large.
  const Case cases[] = {
      // In the air the angle is the flight's plus pi unless the new facing is 1.0.
      {"in the air, now facing left", 1, 1.0f, 3.14159274f, 0x343BBD2E},
      {"in the air, now facing right", 1, -1.0f, 0.5f, bits(0.5f)},
      {"in the air, a negative angle", 1, -1.0f, -0.5f, bits(f32(-0.5 + 6.283185307179586))},
      {"on the floor, now facing left", 0, 1.0f, 0.25f, bits(f32(-0.25 + 6.283185307179586))},
      {"on the floor, zero stays", 0, -1.0f, 0.0f, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0xC0, k.air);
    f.set_f32(kItem + 0x2C, k.facing);
    set_vec(kItem + 0x40, 2.0f, -0.5f, 0.0f);
    set_vec(kItem + 0x4CC, 0.25f, 0.9f, 0.0f);
    floats[kAtan2] = {k.answer};
    EXPECT_EQ(run(kReflected), 0u);
    EXPECT_EQ(get(kItem + 0x2C), -k.facing);
    EXPECT_EQ(get(kItem + 0x40), -2.0f);
    // Both velocity components are negated, so (2.0, -0.5) turns into (-2.0, 0.5), and the angle
    // in the air is measured from these new values.
    EXPECT_EQ(get(kItem + 0x44), 0.5f);
    const auto atan = f.calls_to(kAtan2).at(0);
    // In the air the arguments are y then x of the velocity; on the floor they are x then y of the
    // normal.
    EXPECT_EQ(atan.farg(1), k.air ? 0.5 : 0.25);
    EXPECT_EQ(atan.farg(2), k.air ? -2.0 : f64(0.9f));
    EXPECT_EQ(word(kItem + 0xDD4), k.angle);
    EXPECT_EQ(word(kRoot + 0x1C), k.angle);
    // The y rotation is the new facing times pi/2, whose single is 0x3FC90FDB. An old facing of
    // 1.0 gives the negative one.
    EXPECT_EQ(word(kRoot + 0x20), k.facing > 0.0f ? 0xBFC90FDBu : 0x3FC90FDBu);
  }
}

TEST_F(PuvelCutterBeam, AnInfiniteAngleStopsTheGuest) {
  for (const u32 function : {kReflected, kShieldBounced}) {
    f.set_u32(kItem + 0xC0, 1);
    f.set_f32(kItem + 0x2C, -1.0f);
    // Taking 2pi from infinity leaves infinity, so the wrap can never bring the angle into range;
    // the port reports this instead of hanging.
    floats[kAtan2] = {kInf, kInf};
    EXPECT_EQ(stop_text([&] { run(function); }), fmt::format("the guest loops forever in {:#010x}", function));
  }
}

TEST_F(PuvelCutterBeam, AShieldBounceMirrorsThenReAims) {
  struct Case {
    const char* what;
    f32 vx;
    f32 facing;
  };
  // The facing is right when x is at least zero, so 0.0 faces right, and a NaN fails that
  // comparison and faces left.
  for (const Case k : {Case{"right", 1.5f, 1.0f}, Case{"zero is right", 0.0f, 1.0f}, Case{"left", -1.5f, -1.0f},
                       Case{"not a number is left", kNaN, -1.0f}}) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0xC0, 1);
    // 7.0 is neither facing, so the result shows that the facing is worked out from the mirrored
    // velocity and not flipped from its old value.
    f.set_f32(kItem + 0x2C, 7.0f);
    // The stub writes the mirrored velocity itself, which makes the rest of the bounce depend on
    // the case and not on the mirroring arithmetic.
    f.stub(kMirror, [&](rt::Cpu&) { set_vec(kItem + 0x40, k.vx, 0.5f, 0.0f); });
    floats[kAtan2] = {-0.75f, 0.5f};
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    const mem::WriteLog log = f.call(kShieldBounced);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
    EXPECT_EQ(order(), (std::vector<u32>{kMirror, kAtan2, kAtan2, kDirty, kDirty}));
    EXPECT_EQ(f.calls_to(kMirror).at(0).arg(3), kItem + 0x40);
    EXPECT_EQ(f.calls_to(kMirror).at(0).arg(4), kItem + 0xC58);
    EXPECT_EQ(f.calls_to(kAtan2).at(0).farg(1), 0.5);
    EXPECT_EQ(get(kItem + 0x2C), k.facing);
    // First the mirrored flight's angle, wrapped; then the aim's.
    const std::vector<u32> angles = stores_to(log, kItem + 0xDD4);
    ASSERT_GE(angles.size(), 3u);
    EXPECT_EQ(angles[0], bits(-0.75f));
    EXPECT_EQ(angles[1], bits(f32(-0.75 + 6.283185307179586)));
    // The aim adds pi only when the beam now faces left: 0.5 stays 0.5 to the right and becomes
    // about 3.6416 to the left.
    const f64 k_ = k.facing == 1.0f ? 0.0 : 3.141592653589793;
    EXPECT_EQ(angles[2], bits(f32(k_ + 0.5)));
  }
}

TEST_F(PuvelCutterBeam, TheAnsweringCallbacks) {
  struct Case {
    u32 function, result;
  };
  for (const Case k : {Case{kDmgDealt, 0}, Case{kClanked, 1}, Case{kAbsorbed, 1}, Case{kHitShield, 1}}) {
    f.cpu().regs.gpr[3] = kGObj;
    f.clear_calls();
    // These four only return a constant: the write log and the list of calls must both stay empty.
    EXPECT_TRUE(f.call(k.function).empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], k.result);
    EXPECT_TRUE(f.calls().empty());
  }
  // The lifetime callback returns whatever the countdown answers, so a 1 here comes out unchanged.
  words[kCountDown] = {1};
  EXPECT_EQ(run(kAnim), 1u);
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
}

}  // namespace
}  // namespace item_puvel_cutter_beam_test
}  // namespace korv::game::item_puvel_cutter_beam_test
