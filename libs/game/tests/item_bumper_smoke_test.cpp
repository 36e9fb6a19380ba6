// The spinning bumper's ports on the port fixture: the stage spawn and the
// settle, the spin update and impulse, the contact reactions before and after
// settling, the flight, the active update and the small state callbacks.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <tuple>
#include <utility>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_bumper_smoke_test {
namespace item_bumper_smoke_test {
namespace {

// Runs the bumper's functions by address in emulated memory and compares the item's words and the
// recorded calls with worked values. The item's own words carry the state: 0xDD4 counts the flight
// frames, 0xDD8 marks it settled, 0xDDC is the contact cooldown, 0xDE0 and 0xDE4 are the spin
// angle and speed, and 0xDE8 and 0xDEC hold the stage mark and its joint. Before settling a
// contact changes the velocity; afterwards it feeds the spin, whose speed picks between states 5
// and 6. A test sets memory and argument registers first, runs, then reads back.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kCommonAttrs = 0x80631000;
constexpr u32 kCommon = 0x80632000;
constexpr u32 kRoot = 0x80640000;
constexpr u32 kChild = 0x80641000;
constexpr u32 kSpinJoint = 0x80642000;
constexpr u32 kStageJoint = 0x80643000;
constexpr u32 kFighter = 0x80650000;
constexpr u32 kNewGObj = 0x80660000;
constexpr u32 kNewItem = 0x80670000;

// Functions the bumper calls out to. They are stubbed here or in the test that needs them, so a
// call is seen by its target and registers.
constexpr u32 kHitboxOff = 0x80272560, kHitboxOn = 0x80272674, kForgetHits = 0x80008440, kJointPos = 0x8000B1CC;
constexpr u32 kNormalizeXY = 0x8000D3B0, kSqrt = 0x8000D5BC, kCameraBone = 0x800866DC, kIsFighter = 0x80086960;
constexpr u32 kPosDelta = 0x80086BEC, kHighAction = 0x80087284, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kOffFloor = 0x8026B3A8, kContacts = 0x8026DAA8, kStageStep = 0x8026E0F4, kGravity = 0x80272860;
constexpr u32 kAllHitboxesOff = 0x802725D4, kFlicker = 0x802728C8, kBounceOffVictim = 0x80272DB0;
constexpr u32 kSpinRate = 0x80274658, kUnfix = 0x8027542C, kFix = 0x80275444, kNoHurt = 0x802756D0;
constexpr u32 kHurt = 0x802756E0, kDirtySub = 0x803732E8, kAssert = 0x80388220;

// Entry points of the bumper's own functions, which are run for real.
constexpr u32 kSpawn = 0x80290938, kSpawned = 0x80290A20, kUpdateSpin = 0x80290A7C, kAddImpulse = 0x80290C38;
constexpr u32 kSpinFromFighter = 0x80290CE8, kRepel = 0x80290DD4, kThrown = 0x80290FE0, kDropped = 0x80290FC0;
constexpr u32 kInflightAnim = 0x80291068, kInflightPhys = 0x802910A8, kInflightColl = 0x80291188;
constexpr u32 kSettle = 0x80291254, kUpdateActive = 0x80291344, kActiveAnim = 0x802914C8;
constexpr u32 kSpinningAnim = 0x8029151C, kSpinningPhys = 0x80291570, kSpinningColl = 0x802915B4;
constexpr u32 kDmgDealt = 0x802915E8, kClanked = 0x802917C8, kHitShield = 0x802918A0, kDmgReceived = 0x802919B8;

constexpr f32 kPi = 3.14159274f;

struct BumperSmoke : ::testing::Test {
  BumperSmoke() {
    f.register_unit("vantor/it/kinds/itflipper");
    // Both objects share one kind data block and one joint tree, so the object a spawn creates can
    // be settled just like the one the other tests use.
    for (const auto& [gobj, item] : {std::pair{kGObj, kItem}, std::pair{kNewGObj, kNewItem}}) {
      f.set_u32(gobj + 0x28, kRoot);
      f.set_u32(gobj + 0x2C, item);
      f.set_u32(item + item::item_data, kKindData);
      f.set_u32(item + item::attrs, kCommonAttrs);
    }
    f.set_u32(kKindData + 4, kAttrs);
    // The spin joint sits two levels below the root, each level reached through the word at 0x10.
    // Cutting either link makes the spin update assert.
    f.set_u32(kRoot + 0x10, kChild);
    f.set_u32(kChild + 0x10, kSpinJoint);
    f.set_u32(0x804D6D28, kCommon);
    f.set_f32(kCommonAttrs + 0x10, 0.25f);
    f.set_f32(kCommonAttrs + 0x14, 3.5f);
    f.set_u32(kCommon + 0x34, 30);
    f.set_f32(kCommon + 0x60, 1.5f);
    f.set_f32(kCommon + 0x68, 0.75f);
    // The kind's attributes. The tests below show 0x00 and 0x04 as the flight frames of a normal
    // and a high throw, 0x08 as the lifetime and 0x14 as the cooldown. For the spin, 0x18 scales a
    // fighter's movement, 0x1C is added to an impulse, 0x20 slows the spin each update and 0x24
    // bounds its speed.
    f.set_u32(kAttrs + 0x00, 40);
    f.set_u32(kAttrs + 0x04, 55);
    f.set_u32(kAttrs + 0x08, 600);
    f.set_f32(kAttrs + 0x0C, 0.5f);
    f.set_f32(kAttrs + 0x10, 0.25f);
    f.set_u32(kAttrs + 0x14, 12);
    f.set_f32(kAttrs + 0x18, 2.0f);
    f.set_f32(kAttrs + 0x1C, 0.125f);
    f.set_f32(kAttrs + 0x20, 0.0625f);
    f.set_f32(kAttrs + 0x24, 1.0f);
    // These stubs have no body: the call is recorded and has no effect on memory, so what a test
    // reads back was written by the bumper's code.
    for (const u32 s :
         {kHitboxOff, kHitboxOn,  kForgetHits, kNormalizeXY,    kCameraBone, kPosDelta,        kEnterState,
          kOffFloor,  kStageStep, kGravity,    kAllHitboxesOff, kFlicker,    kBounceOffVictim, kSpinRate,
          kUnfix,     kFix,       kNoHurt,     kHurt,           kDirtySub,   0x8026D62C,       0x8026E15C,
          0x8026E8C4, 0x80273030, 0x80273078,  0x8026B894})
      f.stub(s);
    // The joint's position is written through the pointer in r5. Three different values make a
    // swapped coordinate show.
    f.stub(kJointPos, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(7.0f));
      rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(-2.0f));
      rt::write32(c, c.regs.gpr[5] + 8, std::bit_cast<u32>(0.5f));
    });
    // Code after a failed assert would run on a null joint, so the stub has to leave by an
    // exception; the tests expect an int.
    f.stub(kAssert, [](rt::Cpu&) { throw 1; });  // the assert does not return
  }
  // The object goes in r3, where the result also comes back. Further arguments in r4, r5 or f1
  // must be set by the test before the call.
  u32 run(u32 function, u32 gobj = kGObj) {
    f.cpu().regs.gpr[3] = gobj;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Checks the state change with index i since the last clear_calls. The size is asserted first,
  // because indexing past the recorded calls would be out of range.
  void expect_state(u32 state, u32 options, std::size_t i = 0) {
    const auto calls = f.calls_to(kEnterState);
    ASSERT_GT(calls.size(), i);
    EXPECT_EQ(calls[i].arg(4), state);
    EXPECT_EQ(calls[i].arg(5), options);
  }
  testing::PortFixture f;
};

TEST_F(BumperSmoke, StageSpawnFillsTheDescriptorAndSettlesAtTheJoint) {
  // A null joint ends the spawn before any call is made.
  EXPECT_EQ(run(kSpawn, 0), 0u);
  EXPECT_TRUE(f.calls().empty());

  // A creation that returns null must end the spawn with null and without a state change, as there
  // is no item to write to.
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  EXPECT_EQ(run(kSpawn, kStageJoint), 0u);
  const auto create = f.calls_to(kCreate).at(0);
  // The descriptor lives in the spawn's own stack frame, at 0x1C above its stack pointer. Its
  // memory can still be read after the return since nothing has run over it.
  const u32 desc = create.arg(3);
  EXPECT_EQ(desc, create.sp + 0x1C);
  const auto joint = f.calls_to(kJointPos).at(0);
  EXPECT_EQ(joint.arg(3), kStageJoint);
  EXPECT_EQ(joint.arg(4), 0u);
  EXPECT_EQ(joint.arg(5), joint.sp + 0x10);
  // 20 is the bumper's kind number, the same one the repel test uses for another bumper.
  EXPECT_EQ(word(desc + 0x08), 20u);
  EXPECT_EQ(single(desc + 0x20), 7.0f);
  EXPECT_EQ(single(desc + 0x18), -2.0f);  // the second position copied from the first
  EXPECT_EQ(single(desc + 0x38), 1.0f);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44) & 0x80, 0);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());

  // The calls are cleared so that the counts and the state change at index 0 belong to the
  // successful spawn alone.
  f.clear_calls();
  f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kNewGObj; });
  EXPECT_EQ(run(kSpawn, kStageJoint), kNewGObj);
  // A spawn from a joint marks the item as a stage bumper, keeps the joint and counts as settled
  // at once, with no flight before it. The life timer is filled from the attributes' 600.
  EXPECT_EQ(word(kNewItem + 0xDE8), 1u);
  EXPECT_EQ(word(kNewItem + 0xDEC), kStageJoint);
  EXPECT_EQ(word(kNewItem + 0xDD8), 1u);
  EXPECT_EQ(single(kNewItem + item::life_timer), 600.0f);
  EXPECT_EQ(rt::read8(f.cpu(), kNewItem + 0xDD1) & 0x40, 0x40);
  EXPECT_EQ(f.calls_to(kUnfix).size(), 1u);  // only a stage bumper
  expect_state(5, 0x12);
}

TEST_F(BumperSmoke, SpawnedClearsTheVariablesAndFalls) {
  // All seven words from 0xDD4 to 0xDEC start as ones, so a store that is left out shows as a
  // non-zero word.
  for (u32 off = 0xDD4; off <= 0xDEC; off += 4) f.set_u32(kItem + off, 0xFFFFFFFF);
  run(kSpawned);
  for (u32 off = 0xDD4; off <= 0xDEC; off += 4) EXPECT_EQ(word(kItem + off), 0u) << off;
  EXPECT_EQ(f.calls_to(kNoHurt).size(), 1u);
  expect_state(1, 2);
}

TEST_F(BumperSmoke, SpinUpdateWrapsSlowsAndTurnsTheJoint) {
  struct Case {
    f32 speed, after;
  };
  // 3.5 lies above pi, so a full turn is taken off and about -2.783 is left. The speed is now
  // negative, which means the slow-down of 0.0625 is added, giving about -2.721.
  const f32 wrapped = f32(ppc::fsubs(3.5, f64(6.28318548f)));
  // Pi itself does not wrap. A speed at or below the slow-down, such as 0.0625 or 0.05, stops at
  // zero instead of changing sign.
  for (const Case c : {Case{3.5f, f32(ppc::fadds(wrapped, 0.0625))}, Case{kPi, kPi - 0.0625f}, Case{0.0625f, 0.0f},
                       Case{0.05f, 0.0f}, Case{-0.5f, -0.4375f}, Case{0.0f, 0.0f}}) {
    f.clear_calls();
    f.set_f32(kItem + 0xDE4, c.speed);
    f.set_f32(kItem + 0xDE0, 1.0f);
    f.set_u32(kSpinJoint + 0x14, 0);
    run(kUpdateSpin);
    EXPECT_EQ(single(kItem + 0xDE4), c.after) << c.speed;
    // The angle takes the speed as it stands after the slow-down: from -0.5 the speed becomes
    // -0.4375 and the angle 1.0 becomes 0.5625.
    EXPECT_EQ(single(kItem + 0xDE0), 1.0f + c.after) << c.speed;
    EXPECT_EQ(single(kSpinJoint + 0x1C), 1.0f + c.after);
    EXPECT_EQ(f.calls_to(kDirtySub).size(), 1u);
  }
  // With the second link cut there is no spin joint, and the update must stop in the assert with
  // 639 in r4.
  f.set_u32(kChild + 0x10, 0);
  f.cpu().regs.gpr[3] = kGObj;
  EXPECT_THROW(f.call(kUpdateSpin), int);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x804D52C0u);
  EXPECT_EQ(a.arg(4), 639u);
  EXPECT_EQ(a.arg(5), 0x804D52C8u);
}

TEST_F(BumperSmoke, ImpulseSignFollowsTheQuarterAndIsClamped) {
  constexpr u32 kPoint = 0x80680000;
  // The bumper stands at the origin, so the signs of the point give its quarter directly.
  f.set_f32(kItem + 0x4C, 0.0f);
  f.set_f32(kItem + 0x50, 0.0f);
  struct Case {
    f32 x, y, speed, after;
  };
  // The impulse of 0.25 plus the kind's 0.125 makes 0.375. It is added for upper right and lower
  // left and subtracted for the other two. A point level with the bumper counts as below and one
  // straight above counts as left. 0.9 + 0.375 would be 1.275 and is held at 1.0.
  for (const Case c : {Case{1, 1, 0, 0.375f}, Case{-1, -1, 0, 0.375f}, Case{-1, 1, 0, -0.375f}, Case{1, 0, 0, -0.375f},
                       Case{0, 1, 0, -0.375f}, Case{1, 1, 0.9f, 1.0f}, Case{1, -1, -0.9f, -1.0f}}) {
    f.set_f32(kPoint, c.x);
    f.set_f32(kPoint + 4, c.y);
    f.set_f32(kItem + 0xDE4, c.speed);
    f.cpu().regs.gpr[4] = kPoint;
    f.cpu().regs.fpr[1] = {0.25, 0.25};
    run(kAddImpulse);
    EXPECT_EQ(single(kItem + 0xDE4), c.after) << c.x << " " << c.y << " " << c.speed;
  }
}

TEST_F(BumperSmoke, ContactSpinFromAFighterOrNot) {
  f.set_f32(kItem + 0xDE4, 0.0f);
  f.set_u32(kItem + item::last_hit_fighter, 0);
  // The answer depends on the object asked about, so a wrong argument would send the spin down the
  // path without a fighter.
  f.stub(kIsFighter, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == kFighter ? 1 : 0; });
  run(kSpinFromFighter);
  // Without a fighter the impulse is a fixed ten degrees, about 0.1745 radians, plus 0.125. The
  // ppc helpers round each step to single, so the expected value matches to the bit.
  const f32 alone = f32(ppc::fadds(ppc::fmuls(f64(0.0174532924f), 10.0), 0.125));
  EXPECT_EQ(single(kItem + 0xDE4), alone);
  EXPECT_TRUE(f.calls_to(kIsFighter).empty());

  // A movement of (3, 4) has the length 5, which the factor 2.0 turns into ten degrees. The size
  // therefore equals the case without a fighter and just the sign differs.
  f.stub(kPosDelta, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(3.0f));
    rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(4.0f));
  });
  f.stub(kSqrt, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = std::sqrt(c.regs.fpr[1].ps0); });
  f.stub(kCameraBone, [](rt::Cpu& c) {
    rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(5.0f));
    rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(-5.0f));
  });
  f.set_f32(kItem + 0xDE4, 0.0f);
  f.set_u32(kItem + item::last_hit_fighter, kFighter);
  f.clear_calls();
  run(kSpinFromFighter);
  // The square root is handed the squared length, 9 + 16.
  EXPECT_EQ(f.calls_to(kSqrt).at(0).farg(1), 25.0);
  EXPECT_EQ(f.calls_to(kCameraBone).at(0).arg(4), f.calls_to(kCameraBone).at(0).sp + 0x2C);
  const f32 hit = f32(ppc::fadds(ppc::fmuls(f64(0.0174532924f), 10.0), 0.125));  // 2.0 x 5 degrees
  EXPECT_EQ(single(kItem + 0xDE4), -hit);                                        // lower right of the bumper
  // The contact is used up: the word is cleared so that a later contact does not read it again.
  EXPECT_EQ(word(kItem + item::last_hit_fighter), 0u);
}

TEST_F(BumperSmoke, RepelPushesOffAnotherBumperOnly) {
  constexpr u32 kOther = 0x80680000;
  f.set_f32(kOther, 1.0f);
  f.set_f32(kOther + 4, 1.0f);
  f.set_f32(kItem + 0x4C, 3.0f);
  f.set_f32(kItem + 0x50, 1.0f);
  f.set_f32(kItem + 0x40, 0.5f);
  f.set_f32(kItem + 0x44, 0.5f);
  // Kind 19 runs first and must leave the velocity alone. If it pushed too, x would end near 1.3
  // and not 0.9 after the loop.
  for (const u32 kind : {19u, 20u}) {
    f.clear_calls();
    f.cpu().regs.gpr[4] = kind;
    f.cpu().regs.gpr[5] = kOther;
    run(kRepel);
    EXPECT_EQ(f.calls_to(kNormalizeXY).size(), kind == 20 ? 1u : 0u);
  }
  // The stub leaves the push (2, 0) as it is: a fifth of it is added.
  EXPECT_EQ(single(kItem + 0x40), f32(ppc::fadds(0.5, ppc::fmuls(2.0, f64(0.2f)))));
  EXPECT_EQ(single(kItem + 0x44), 0.5f);
}

TEST_F(BumperSmoke, ThrowSetsTheFlightFromTheHolder) {
  struct Case {
    u32 holder, high, frames;
  };
  // A holder in a high action gives 55 frames, otherwise 40. Without a holder the counter keeps
  // its 7, even though the stub would answer that the action is high.
  for (const Case c : {Case{kFighter, 0, 40}, Case{kFighter, 1, 55}, Case{0, 1, 7}}) {
    f.clear_calls();
    f.set_u32(kItem + 0xDD4, 7);
    f.set_u32(kItem + item::owner, c.holder);
    f.stub(kHighAction, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.high; });
    run(c.holder == 0 ? kDropped : kThrown);
    EXPECT_EQ(word(kItem + 0xDD4), c.frames);
    EXPECT_EQ(f.calls_to(kOffFloor).size(), 1u);
    expect_state(3, 6);
  }
}

TEST_F(BumperSmoke, FlightCountsDownScalesAndBounces) {
  // The last frame is counted down to zero and the bumper settles within the same call.
  f.set_u32(kItem + 0xDD4, 1);
  EXPECT_EQ(run(kInflightAnim), 0u);
  EXPECT_EQ(word(kItem + 0xDD4), 0u);
  expect_state(5, 0x12);  // settled

  struct Case {
    u32 frames;
    f32 scale;
  };
  // Near the end of the flight the velocity is scaled by n / (n + 1) for n frames left: 10/11 at
  // ten, 1/2 at one. At eleven it is not scaled yet.
  for (const Case c : {Case{10, 10.0f / 11.0f}, Case{1, 0.5f}, Case{11, 1.0f}}) {
    f.clear_calls();
    f.set_u32(kItem + 0xDD4, c.frames);
    // The velocity is scaled in place, so it is set again for each case.
    f.set_f32(kItem + 0x40, 2.0f);
    run(kInflightPhys);
    EXPECT_EQ(single(kItem + 0x40), f32(ppc::fmuls(2.0, f64(c.scale)))) << c.frames;
    EXPECT_EQ(f.calls_to(kGravity).at(0).farg(2), 3.5);
    EXPECT_EQ(f.calls_to(kSpinRate).at(0).farg(1), 0.75);
  }

  // 0xD sets three contact bits at once, so several reflections act on the same velocity. From (1,
  // 1) x ends at -0.125, and y, whose sign turns twice, at 0.0625.
  f.stub(kContacts, [](rt::Cpu& c) { c.regs.gpr[3] = 0xD; });
  f.set_f32(kItem + 0x40, 1.0f);
  f.set_f32(kItem + 0x44, 1.0f);
  EXPECT_EQ(run(kInflightColl), 0u);
  EXPECT_EQ(single(kItem + 0x40), -0.5f * 0.25f);
  EXPECT_EQ(single(kItem + 0x44), 0.5f * -0.5f * -0.25f);
}

TEST_F(BumperSmoke, ActiveUpdateDampsCoolsDownAndExpires) {
  f.set_f32(kItem + 0x40, 1.0f);
  // 0.005 is small enough to be cut to zero, while the 1.0 in x is only damped to 0.9.
  f.set_f32(kItem + 0x44, 0.005f);
  // A cooldown of one runs out in this update, which turns both hitboxes back on and makes them
  // forget whom they hit.
  f.set_u32(kItem + 0xDDC, 1);
  f.set_u32(kItem + 0xDE8, 0);
  f.set_f32(kItem + item::life_timer, 20.0f);
  EXPECT_EQ(run(kUpdateActive), 0u);
  EXPECT_EQ(single(kItem + 0x40), 0.9f);
  EXPECT_EQ(single(kItem + 0x44), 0.0f);
  EXPECT_EQ(f.calls_to(kHitboxOn).size(), 2u);
  EXPECT_EQ(f.calls_to(kForgetHits).at(1).arg(3), kItem + 0x710);
  EXPECT_EQ(f.calls_to(kFlicker).size(), 1u);
  EXPECT_EQ(single(kItem + item::life_timer), 19.0f);

  // The last frame of life makes the update answer 1, the sign that the item is over. A stage
  // bumper answers 0 on the same spent timer.
  f.set_f32(kItem + item::life_timer, 1.0f);
  EXPECT_EQ(run(kUpdateActive), 1u);
  f.set_u32(kItem + 0xDE8, 1);
  EXPECT_EQ(run(kUpdateActive), 0u);
}

TEST_F(BumperSmoke, ActiveAndSpinningSwitchByTheSpinSpeed) {
  struct Case {
    u32 anim;
    f32 speed;
    std::size_t changes;
    u32 state;
  };
  // Any speed but zero moves the active state to 6, and zero moves the spinning state back to 5.
  // Negative zero compares equal to zero, so it changes nothing.
  for (const Case c : {Case{kActiveAnim, 0.5f, 1, 6}, Case{kActiveAnim, -0.0f, 0, 0}, Case{kSpinningAnim, 0.0f, 1, 5},
                       Case{kSpinningAnim, 0.5f, 0, 0}}) {
    f.clear_calls();
    f.set_f32(kItem + 0xDE4, c.speed);
    // The life timer is not set here. The stage mark keeps it from ending the item, so the answer
    // stays 0.
    f.set_u32(kItem + 0xDE8, 1);
    EXPECT_EQ(run(c.anim), 0u);
    ASSERT_EQ(f.calls_to(kEnterState).size(), c.changes);
    if (c.changes) expect_state(c.state, 0x12);
  }
}

TEST_F(BumperSmoke, StageBumperFollowsItsJointAndSkipsTheStageStep) {
  // The two paths exclude each other: a free bumper takes the stage step and never asks for the
  // joint, while a stage bumper does the reverse.
  for (const u32 fixed : {0u, 1u}) {
    f.clear_calls();
    f.set_u32(kItem + 0xDE8, fixed);
    f.set_u32(kItem + 0xDEC, kStageJoint);
    run(kSpinningPhys);
    EXPECT_EQ(run(kSpinningColl), 0u);
    EXPECT_EQ(f.calls_to(kJointPos).size(), fixed);
    EXPECT_EQ(f.calls_to(kStageStep).size(), 1 - fixed);
  }
  // The stage bumper was the last round, so the position is the one the joint stub wrote.
  EXPECT_EQ(single(kItem + 0x4C), 7.0f);
}

TEST_F(BumperSmoke, ContactsBounceBeforeSettlingAndSpinAfter) {
  f.stub(kIsFighter, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  for (const u32 reaction : {kDmgDealt, kClanked, kHitShield, kDmgReceived}) {
    // Not settled, late in the flight: mirrored, or nothing for a hit taken.
    f.clear_calls();
    f.set_u32(kItem + 0xDD8, 0);
    // With three frames left the bumper mirrors itself: (2, 1) becomes (-2, 0.5). With six left
    // the bounce is handed to the item core.
    f.set_u32(kItem + 0xDD4, 3);
    f.set_f32(kItem + 0x40, 2.0f);
    f.set_f32(kItem + 0x44, 1.0f);
    EXPECT_EQ(run(reaction), 0u);
    EXPECT_EQ(single(kItem + 0x40), reaction == kDmgReceived ? 2.0f : -2.0f);
    EXPECT_EQ(single(kItem + 0x44), reaction == kDmgReceived ? 1.0f : 0.5f);
    // Early in the flight: the item core's bounce.
    f.set_u32(kItem + 0xDD4, 6);
    run(reaction);
    // The calls were not cleared between the two runs, so a count of one also shows that the late
    // contact did not go through the core's bounce.
    EXPECT_EQ(f.calls_to(kBounceOffVictim).size(), reaction == kDmgReceived ? 0u : 1u);

    // Settled: cooldown, spin, hitboxes off, the push off another bumper.
    f.clear_calls();
    f.set_u32(kItem + 0xDD8, 1);
    f.set_u32(kItem + 0xDE8, 0);
    f.set_u32(kItem + 0xDDC, 0);
    // The reactions do not all take the other item's kind from the same word, so both are set to
    // 20 and each reaction finds a bumper to push off.
    f.set_u32(kItem + item::clank_kind, 20);
    f.set_u32(kItem + item::xCB4, 20);
    EXPECT_EQ(run(reaction), 0u);
    EXPECT_EQ(word(kItem + 0xDDC), 12u);
    EXPECT_EQ(f.calls_to(kHitboxOff).size(), 2u);
    EXPECT_EQ(f.calls_to(kHitboxOff).at(1).arg(4), 1u);
    EXPECT_EQ(f.calls_to(kNoHurt).size(), 1u);
    EXPECT_EQ(f.calls_to(kNormalizeXY).size(), 1u);
  }
}

TEST_F(BumperSmoke, SmallStateCallbacks) {
  struct Case {
    u32 addr;
    u32 callee;  // 0: none
    u32 r4;
  };
  for (const Case c : {Case{0x80290EC8, 0, 0}, Case{0x80290ED0, 0, 0}, Case{0x80290ED4, 0x8026D62C, 0x80290F00},
                       Case{0x80290F28, 0, 0}, Case{0x80290F30, kGravity, 0}, Case{0x80290F60, 0x8026E15C, 0x80290E78},
                       Case{0x80290FB4, 0, 0}, Case{0x80290FBC, 0, 0}, Case{0x80291978, 0x80273030, 0},
                       Case{0x80291998, 0x80273078, 0}, Case{0x80291B80, 0, 0}, Case{0x80291B88, 0, 0},
                       Case{0x80291B8C, 0x8026E8C4, 0x80290E78}, Case{0x80291BC0, 0x8026B894, kFighter}}) {
    f.clear_calls();
    // A known value in r4 shows which callback hands its second argument on unchanged: the last
    // one does.
    f.cpu().regs.gpr[4] = kFighter;
    run(c.addr);
    if (c.callee == 0) {
      EXPECT_TRUE(f.calls().empty()) << std::hex << c.addr;
      continue;
    }
    const auto call = f.calls_to(c.callee).at(0);
    EXPECT_EQ(call.arg(3), kGObj);
    // Zero in the table means r4 is not checked. Otherwise it is mostly a function address handed
    // on, such as 0x80290F00, which the loop below shows entering state 1.
    if (c.r4 != 0) {
      EXPECT_EQ(call.arg(4), c.r4) << std::hex << c.addr;
    }
  }
  // These callbacks do nothing but enter a state, so the state number and options are their whole
  // effect.
  for (const auto& [addr, state, options] : {std::tuple{0x80290F00u, 1u, 2u}, std::tuple{0x80290F8Cu, 2u, 2u},
                                             std::tuple{0x8029131Cu, 5u, 0x12u}, std::tuple{0x80291B58u, 4u, 2u}}) {
    f.clear_calls();
    run(addr);
    expect_state(state, options);
  }
}

}  // namespace
}  // namespace item_bumper_smoke_test
}  // namespace korv::game::item_bumper_smoke_test
