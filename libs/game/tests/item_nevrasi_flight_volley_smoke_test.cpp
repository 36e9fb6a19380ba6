// The volley creature's ports on the port fixture: the spawn and release,
// the rise, crossing and descent, the volley with its launch and aim-point
// wander, and the projectiles' callbacks.
#include <gtest/gtest.h>

#include <bit>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_nevrasi_flight_volley_smoke_test {
namespace item_nevrasi_flight_volley_smoke_test {
namespace {

constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kJointTable = 0x80650000;
constexpr u32 kRoot = 0x80670000;
constexpr u32 kChild = 0x80680000;
constexpr u32 kLaunchJoint = 0x80690000;
constexpr u32 kOwner = 0x806A0000;
constexpr u32 kShot = 0x806B0000;

constexpr u32 kPoint = 0x8000B1CC, kDiff = 0x8000D4F8, kBlastTop = 0x80224B68, kCreate = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kUngrab = 0x8026B3A8, kMiddle = 0x8026BB88;
constexpr u32 kAirStep = 0x8026DA08, kAnimRunning = 0x80272C6C, kStop = 0x80273454, kPose = 0x80273670;
constexpr u32 kSpinReset = 0x80274740, kAirborne = 0x802762BC, kReleaseStart = 0x80279CDC, kGrowIn = 0x80279FF8;
constexpr u32 kFalling = 0x8027A09C, kLanding = 0x8027A118, kRootMotion = 0x8027A160, kMotionVel = 0x8027A344;
constexpr u32 kEffect = 0x8027ADEC, kForget = 0x8026B894, kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kRand = 0x803804F8, kRandi = 0x80380580;

constexpr u32 kSpawned = 0x802D1438, kEmpty = 0x802D14D0, kEvtUnk = 0x802D14D4, kAnim1 = 0x802D14F4;
constexpr u32 kPhys1 = 0x802D1558, kColl1 = 0x802D1578, kAnim2 = 0x802D15E0, kPhys2 = 0x802D1620;
constexpr u32 kColl2 = 0x802D16CC, kAnim3 = 0x802D1720, kPhys3 = 0x802D17B0, kColl3 = 0x802D1828;
constexpr u32 kAnim4 = 0x802D1930, kPhys4 = 0x802D19C0, kColl4 = 0x802D1A3C, kAnim5 = 0x802D1B30;
constexpr u32 kPhys5 = 0x802D1B94, kColl5 = 0x802D1BB4, kVolley = 0x802D1BBC, kAnim0 = 0x802D1DB4;
constexpr u32 kPhys0 = 0x802D1DD8, kColl0 = 0x802D1E64, kShot39 = 0x802D2308, kShot40 = 0x802D234C;
constexpr u32 kShot41 = 0x802D2390, kShotEvtUnk = 0x802D23D4, kShotAnim = 0x802D246C, kShotPhys = 0x802D24A0;
constexpr u32 kShotColl = 0x802D24FC;

// A copy of the descriptor fields that the tests look at, taken during the creation call, since
// the descriptor is not kept for later.
struct Descriptor {
  u32 owner, source, kind;
  f32 pos_x, vel_x, facing;
  u8 flags;
};

// The callees are stubbed, and several of them answer from members such as running and fall_done,
// so a test steers the state changes by setting a member between two runs.
struct NevrasiSmoke : ::testing::Test {
  NevrasiSmoke() {
    f.register_unit("vantor/it/kinds/itnevrasi");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + item::joint_table, kJointTable);
    // The launch joint is read from +0x64 of the joint table.
    f.set_u32(kJointTable + 0x64, kLaunchJoint);
    f.set_u32(kItem + item::owner, kOwner);
    const f32 attrs[] = {0.25f, 2.0f, 0.5f, 0.75f, 3.0f,  0.0f, 0.5f, 4.0f,  0.25f,
                         5.0f,  0.5f, 6.0f, 0.5f,  10.0f, 5.0f, 1.0f, 100.0f};
    for (u32 i = 0; i < 17; ++i) f.set_f32(kAttrs + 4 * i, attrs[i]);
    // The attribute at +0x14 is an integer, so it must be written after the loop, which has put a
    // float there.
    f.set_u32(kAttrs + 0x14, 7);
    // The wander's constants: the conversion bias, unit scales, root bound and steps.
    f.set_f64(0x804DD488, 4503601774854144.0);
    // The bias just above is 2^52 + 2^31, the term PowerPC code subtracts when it turns a signed
    // word into a double.
    f.set_f32(0x804DD468, 1.0f);
    f.set_f32(0x804DD480, 1.0f);
    f.set_f32(0x804DD450, 0.0f);
    f.set_f64(0x804DD458, 0.5);
    f.set_f64(0x804DD460, 3.0);
    for (const u32 s : {kEnterState, kSound, kUngrab, kMiddle, kStop, kPose, kSpinReset, kAirborne, kReleaseStart,
                        kGrowIn, kLanding, kRootMotion, kMotionVel, kEffect, kForget})
      f.stub(s);
    f.stub(kAnimRunning, [this](rt::Cpu& c) { c.regs.gpr[3] = running; });
    f.stub(kFalling, [this](rt::Cpu& c) { c.regs.gpr[3] = fall_done; });
    // The answer 5 is neither 0 nor 1, so a callback that returns it must have passed it on
    // unchanged.
    f.stub(kAirStep, [](rt::Cpu& c) { c.regs.gpr[3] = 5; });
    f.stub(kBlastTop, [](rt::Cpu& c) { c.regs.fpr[1] = {50.0, 50.0}; });
    // Writes the point (1, 2, 3) to the vector named by r5.
    f.stub(kPoint, [](rt::Cpu& c) {
      for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, std::bit_cast<u32>(f32(i + 1)));
    });
    // Stores r3's vector minus r4's into r5's, so the launch direction is computed from real
    // differences.
    f.stub(kDiff, [](rt::Cpu& c) {
      const rt::Regs& r = c.regs;
      for (u32 i = 0; i < 12; i += 4) {
        const f32 d = std::bit_cast<f32>(rt::read32(c, r.gpr[3] + i)) - std::bit_cast<f32>(rt::read32(c, r.gpr[4] + i));
        rt::write32(c, r.gpr[5] + i, std::bit_cast<u32>(d));
      }
    });
    // A cosine of 1 with a sine of 0 turns every heading into a step along x, which keeps the
    // wander's result easy to work out.
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1] = {0.0, 0.0}; });
    f.stub(kRand, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi; });
    // The descriptor must be read before r3 is replaced by the answer, because r3 is what points
    // to it.
    f.stub(kCreate, [this](rt::Cpu& c) {
      const u32 d = c.regs.gpr[3];
      descs.push_back({rt::read32(c, d), rt::read32(c, d + 4), rt::read32(c, d + 8),
                       std::bit_cast<f32>(rt::read32(c, d + 0x20)), std::bit_cast<f32>(rt::read32(c, d + 0x2C)),
                       std::bit_cast<f32>(rt::read32(c, d + 0x38)), rt::read8(c, d + 0x44)});
      c.regs.gpr[3] = kShot;
    });
  }
  // Sets r3 alone and leaves the call list as it is, so a test that counts calls clears the list
  // itself.
  u32 run(u32 function, u32 r3 = kGObj) {
    f.cpu().regs.gpr[3] = r3;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  void expect_state(u32 state) {
    // Exactly one state entry must have been recorded since the list was last cleared, so a second
    // entry by mistake fails as well.
    const auto enter = f.calls_to(kEnterState);
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].arg(3), kGObj);
    EXPECT_EQ(enter[0].arg(4), state);
    EXPECT_EQ(enter[0].arg(5), 2u);
    // These two words are set on entry to each of the states tested, whatever its number.
    EXPECT_EQ(w(kItem + 0xD28), 0x8005BA40u);
    EXPECT_EQ(w(kItem + 0xD2C), 0x8005BAC4u);
  }
  testing::PortFixture f;
  u32 running = 1, fall_done = 0, randi = 2;
  std::vector<Descriptor> descs;
};

TEST_F(NevrasiSmoke, SpawnKeepsTheStartPointAndEntersTheRelease) {
  f.set_f32(kItem + item::pos, 1.5f);
  f.set_f32(kItem + item::pos + 4, -2.5f);
  f.set_f32(kItem + item::pos + 8, 3.5f);
  // The old values 9, 0xFF and 7.0 all differ from what is expected, so each check below needs a
  // store by the callback.
  f.set_u32(kItem + item::xDAC, 9);
  f.set_u8(kItem + 0xDCC, 0xFF);
  f.set_f32(kItem + 0xE50, 7.0f);
  run(kSpawned);
  EXPECT_EQ(single(kItem + 0xE38), 1.5f);
  EXPECT_EQ(single(kItem + 0xE3C), -2.5f);
  EXPECT_EQ(single(kItem + 0xE40), 3.5f);
  EXPECT_EQ(w(kItem + item::facing), 0u);
  EXPECT_EQ(w(kItem + item::xDAC), 0u);
  // The crossing's frame count is loaded from the integer attribute at +0x14.
  EXPECT_EQ(w(kItem + 0xE34), 7u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC), 0xEF);
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  expect_state(0);
  EXPECT_EQ(f.calls_to(kPose).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kPose).at(0).farg(1), 0.0);
  // The first attribute, 0.25, is passed to the start of the release.
  EXPECT_EQ(f.calls_to(kReleaseStart).at(0).farg(1), 0.25);
  EXPECT_EQ(single(kItem + 0xE50), 0.0f);
}

TEST_F(NevrasiSmoke, ReleaseCallbacksGrowFallAndLand) {
  EXPECT_EQ(run(kAnim0), 0u);
  EXPECT_EQ(f.calls_to(kGrowIn).size(), 1u);
  run(kPhys0);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  // With the fall unfinished no state was entered; now the same callback must stop the fall and
  // enter state 1.
  fall_done = 1;
  run(kPhys0);
  EXPECT_EQ(f.calls_to(kStop).size(), 1u);
  expect_state(1);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDD1) & 0x40, 0x40);
  run(kColl0);
  // The landing call receives the address of the empty function as its callback.
  EXPECT_EQ(f.calls_to(kLanding).at(0).arg(4), kEmpty);
  // r4 is set once for both event runs, since run touches r3 only.
  f.cpu().regs.gpr[4] = kOwner;
  run(kEvtUnk);
  run(kShotEvtUnk);
  ASSERT_EQ(f.calls_to(kForget).size(), 2u);
  EXPECT_EQ(f.calls_to(kForget)[1].arg(4), kOwner);
  run(kEmpty);
}

TEST_F(NevrasiSmoke, RiseCrossingAndDescentChangeStatesOnTheirTests) {
  // With the animation over, state 1 hands on to state 2, and the term starts at minus the second
  // attribute, -2.0.
  running = 0;
  EXPECT_EQ(run(kAnim1), 0u);
  EXPECT_EQ(f.calls_to(kRootMotion).at(0).arg(3), kChild);
  expect_state(2);
  EXPECT_EQ(single(kItem + 0xE50), -2.0f);
  f.clear_calls();
  EXPECT_EQ(run(kAnim2), 0u);
  // State 2's animation callback does not ask whether the animation runs; that question belongs to
  // its physics.
  EXPECT_TRUE(f.calls_to(kAnimRunning).empty());
  f.set_f32(kItem + item::vel + 4, 1.0f);
  f.set_f32(kItem + item::pos + 4, 60.0f);
  run(kPhys2);
  // The animation has ended, so the rate at +0x0C applies: -2.0 + 0.75 = -1.25. The height of 60.0
  // is above the blast zone's 50.0, which brings on state 3.
  EXPECT_EQ(single(kItem + 0xE50), -1.25f);
  EXPECT_EQ(single(kItem + item::vel + 4), 0.0f);
  expect_state(3);
  f.clear_calls();
  f.set_u32(kItem + 0xE34, 0);
  f.set_f32(kItem + item::pos + 4, 4.0f);
  f.set_f32(kItem + 0xE3C, 2.0f);
  run(kPhys3);
  // The count goes from 0 to -1, and the crossing ends on that frame.
  EXPECT_EQ(w(kItem + 0xE34), 0xFFFFFFFFu);
  EXPECT_EQ(single(kItem + item::vel + 8), 0.0f);
  expect_state(4);
  // a = 0.5, d = 2: r = 8 a d + a a = 8.25, the term -(-a + sqrt r) / 2.
  EXPECT_NEAR(single(kItem + 0xE50), -(-0.5f + 2.8722813f) / 2.0f, 1e-6);
  f.clear_calls();
  f.set_f32(kItem + 0xE50, -0.25f);
  // Here -0.25 + 0.5 = 0.25, so the movement has turned upward; the speed is set to 0.0 and state
  // 5 begins.
  run(kPhys4);
  EXPECT_EQ(single(kItem + item::vel + 4), 0.0f);
  expect_state(5);
  EXPECT_EQ(single(kItem + 0xE54), 1.0f);
  // The words are the singles 0.7 and 0.4, compared as bits.
  EXPECT_EQ(w(kItem + 0xE58), 0x3F333333u);
  EXPECT_EQ(w(kItem + 0xE5C), 0x3ECCCCCDu);
  EXPECT_EQ(f.calls_to(kPoint).at(0).arg(3), kLaunchJoint);
  EXPECT_EQ(single(kItem + 0xE44), 1.0f);
  // The aim height is the joint's y of 2.0 plus the last attribute, 100.0.
  EXPECT_EQ(single(kItem + 0xE64), 102.0f);
  EXPECT_EQ(w(kItem + 0xD20), kVolley);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCC) & 0x10, 0x10);
  // When their animation ends, states 3 and 4 enter themselves again, so the animation repeats
  // until the physics moves on.
  for (const u32 anim : {kAnim3, kAnim4}) {
    f.clear_calls();
    EXPECT_EQ(run(anim), 0u);
    expect_state(anim == kAnim3 ? 3 : 4);
  }
  f.clear_calls();
  // State 5 is the last one: the end of its animation returns 1 and ends the creature.
  EXPECT_EQ(run(kAnim5), 1u);
  running = 1;
  EXPECT_EQ(run(kAnim5), 0u);
  for (const u32 phys : {kPhys1, kPhys5}) run(phys);
  EXPECT_EQ(f.calls_to(kMotionVel).size(), 2u);
  for (const u32 coll : {kColl1, kColl2, kColl3, kColl4, kColl5}) EXPECT_EQ(run(coll), 0u);
}

TEST_F(NevrasiSmoke, VolleyLaunchesTheFirstKindTowardsTheWanderedAimPoint) {
  // With the word at xDAC still 0 the volley launches nothing; setting it to 1 below releases the
  // shot.
  run(kVolley);
  EXPECT_TRUE(descs.empty());
  f.set_u32(kItem + item::xDAC, 1);
  f.set_f32(kItem + 0xE54, 1.0f);
  f.set_f32(kItem + 0xE58, 0.25f);
  f.set_f32(kItem + 0xE5C, 0.0f);
  f.set_f32(kItem + item::facing, -1.0f);
  run(kVolley);
  EXPECT_EQ(single(kItem + 0xE54), 0.25f);
  EXPECT_EQ(single(kItem + 0xE58), 0.75f);
  EXPECT_EQ(single(kItem + 0xE5C), 0.5f);
  // This must hold before the descriptor is indexed.
  ASSERT_EQ(descs.size(), 1u);
  EXPECT_EQ(descs[0].kind, 200u);
  EXPECT_EQ(descs[0].owner, kOwner);
  EXPECT_EQ(descs[0].source, kGObj);
  EXPECT_EQ(descs[0].facing, -1.0f);
  EXPECT_EQ(descs[0].flags & 0x80, 0x80);
  // The wander: n = 5, r = 2 on the odd side gives the heading 2 - 10 = -8;
  // the step (cos 1, sin 0) moves the aim to x = 1, launched at speed 4.
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 5u);
  EXPECT_EQ(f.calls_to(kCos).at(0).farg(1), -8.0);
  EXPECT_EQ(single(kItem + 0xE60), 1.0f);
  // The direction is normalised and then multiplied by the speed attribute, so a small tolerance
  // is allowed.
  EXPECT_NEAR(descs[0].vel_x, 4.0f, 1e-5);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(4), 0x274Fu);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), kItem);
}

TEST_F(NevrasiSmoke, ProjectilesTakeTheirEffectLifeAndDepthGain) {
  // The projectile shares the creature's item and root records here, so its callbacks are checked
  // through the same addresses.
  f.set_u32(kShot + 0x28, kRoot);
  f.set_u32(kShot + 0x2C, kItem);
  f.set_f32(kAttrs + 0, 2.0f);
  // The three spawn callbacks differ in their effect number, 1125 to 1127, and share the rest of
  // the set-up.
  for (const u32 spawned : {kShot39, kShot40, kShot41}) run(spawned, kShot);
  const auto effects = f.calls_to(kEffect);
  ASSERT_EQ(effects.size(), 3u);
  EXPECT_EQ(effects[0].arg(3), 1125u);
  EXPECT_EQ(effects[2].arg(3), 1127u);
  EXPECT_EQ(effects[1].arg(5), kRoot);
  // The scale is a single, so the expected value is 0.8f widened to a double and not the double
  // 0.8.
  EXPECT_EQ(effects[1].farg(1), f64(0.8f));
  EXPECT_EQ(single(kItem + item::life_timer), 2.0f);
  EXPECT_EQ(f.calls_to(kUngrab).size(), 3u);
  EXPECT_EQ(run(kShotAnim, kShot), 0u);
  EXPECT_EQ(single(kItem + item::life_timer), 1.0f);
  f.set_f32(kItem + item::life_timer, 0.0f);
  EXPECT_EQ(run(kShotAnim, kShot), 1u);
  // Kind 201 takes the factor at +8, which is 0.5, so a depth speed of 3.0 becomes 1.5.
  f.set_u32(kItem + item::kind, 201);
  f.set_f32(kItem + item::vel + 8, 3.0f);
  run(kShotPhys, kShot);
  EXPECT_EQ(single(kItem + item::vel + 8), 1.5f);
  // A kind without a factor has its depth speed set to 0.0 instead of keeping it.
  f.set_u32(kItem + item::kind, 7);
  run(kShotPhys, kShot);
  EXPECT_EQ(single(kItem + item::vel + 8), 0.0f);
  EXPECT_EQ(run(kShotColl, kShot), 5u);
}

}  // namespace
}  // namespace item_nevrasi_flight_volley_smoke_test
}  // namespace korv::game::item_nevrasi_flight_volley_smoke_test
