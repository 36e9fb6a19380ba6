// The creature ball's ports on the port fixture: the opening on landing and
// after losing the floor, the release check, the countdown, the live count at
// removal, the bounce that turns the ball, the slide's facing and the small
// state callbacks.
#include <gtest/gtest.h>

#include <bit>
#include <tuple>
#include <utility>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_creature_ball_smoke_test {
namespace item_creature_ball_smoke_test {
namespace {

// Guest addresses of the hand-made records, spaced apart so that a wrong base register does not
// hit a neighbouring record by accident.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kCommonAttrs = 0x80631000;
constexpr u32 kCommon = 0x80632000;
constexpr u32 kRoot = 0x80640000;
constexpr u32 kLiveBalls = 0x804A0C80;

constexpr u32 kFacingDir = 0x800436D8, kEffect = 0x800676F0, kEnterState = 0x80268E5C, kSound = 0x8026AE84;
constexpr u32 kOnFloor = 0x8026B390, kOffFloor = 0x8026B3A8, kGroundStep = 0x8026D62C, kBounceStep = 0x8026E15C;
constexpr u32 kAirStep = 0x8026E414, kSlideStep = 0x8026E8C4, kGravity = 0x80272860, kHitboxesOff = 0x802725D4;
constexpr u32 kFaceSpeed = 0x80272980, kBounceOffVictim = 0x80272DB0, kBounceOffShield = 0x80273078;
constexpr u32 kSpinRate = 0x80274658, kSpinReset = 0x80274740, kCollBox = 0x80275D5C, kRelease = 0x8027AB64;

constexpr u32 kDestroyed = 0x802978DC, kSpawned = 0x80297904, kRest = 0x80297944, kFall = 0x802979D4;
constexpr u32 kMotion1Coll = 0x80297A54, kMotion3Phys = 0x80297B40, kEnteredAir = 0x80297BF8;
constexpr u32 kLanding = 0x80297CC4, kOnAccessory = 0x80297DD8, kMotion5Anim = 0x80297E28;
constexpr u32 kOpenFall = 0x80297E8C, kMotion6Anim = 0x80297F94, kMotion6Coll = 0x80297FF8;

struct CreatureBallSmoke : ::testing::Test {
  CreatureBallSmoke() {
    f.register_unit("vantor/it/kinds/ittrovel");
    // The callbacks reach their data by pointers: GObj +0x2C leads to the item, the item to its
    // kind data, and +4 there to the attributes, whose first two words are the starting countdown
    // of 90 and the release time of 60.
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kItem + item::attrs, kCommonAttrs);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(0x804D6D28, kCommon);
    f.set_f32(kCommonAttrs + 0x10, 0.25f);
    f.set_f32(kCommonAttrs + 0x14, 3.5f);
    f.set_f32(kCommon + 0x68, 0.75f);
    f.set_f32(kAttrs + 0x00, 90.0f);
    f.set_f32(kAttrs + 0x04, 60.0f);
    // kRelease is missing from the list because its answer matters: the release test stubs it
    // itself, once per case.
    for (const u32 s : {kFacingDir, kEffect, kEnterState, kSound, kOnFloor, kOffFloor, kGroundStep, kBounceStep,
                        kAirStep, kSlideStep, kGravity, kHitboxesOff, kFaceSpeed, kBounceOffVictim, kBounceOffShield,
                        kSpinRate, kSpinReset, kCollBox, 0x8026B894})
      f.stub(s);
  }
  // Returns whatever is in r3 afterwards, which means something only for callbacks that produce a
  // result. Other registers keep what the test put in them.
  u32 run(u32 function) {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  u8 flags() { return rt::read8(f.cpu(), kItem + 0xDD4); }
  // Wants exactly one state change since the last clear_calls, so clear the calls between two
  // runs. The argument numbers are register numbers: arg(4) is r4.
  void expect_state(u32 state, u32 options) {
    const auto calls = f.calls_to(kEnterState);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].arg(4), state);
    EXPECT_EQ(calls[0].arg(5), options);
  }
  testing::PortFixture f;
};

TEST_F(CreatureBallSmoke, SpawnedClearsItsFlagsAndFallsClosed) {
  f.set_u8(kItem + 0xDD4, 0xFF);
  run(kSpawned);
  // Only the top two bits go, 0xFF to 0x3F; the lower six belong to others and must stay.
  EXPECT_EQ(flags(), 0x3F);
  expect_state(1, 1);
  f.clear_calls();
  f.set_u8(kItem + 0xDD4, 0x80);
  run(kFall);
  expect_state(1, 2);
}

TEST_F(CreatureBallSmoke, LandingOpensTheBallOnceAndInstallsTheReleaseCheck) {
  struct Case {
    u32 entry, state;
    bool box;
  };
  // Both entries open the ball in the same way and differ in the state they enter and in the
  // collision box, which only the landing on the ground sets.
  for (const Case c : {Case{kLanding, 5, true}, Case{kOpenFall, 6, false}}) {
    f.clear_calls();
    f.set_u8(kItem + 0xDD4, 0x00);
    f.set_u8(kItem + 0xDCB, 0xFF);
    f.set_f32(kItem + 0x40, 3.0f);
    f.set_u32(kItem + item::landing_guard, 9);
    run(c.entry);
    EXPECT_EQ(flags(), 0x80);
    // Just bit 0x20 is cleared, 0xFF to 0xDF.
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), 0xDF);
    EXPECT_EQ(single(kItem + 0x40), 0.0f);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + item::landing_guard), 0u);
    EXPECT_EQ(single(kItem + item::life_timer), 90.0f);
    EXPECT_EQ(f.calls_to(kCollBox).size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(f.calls_to(kCollBox)[0].arg(4), kItem + 0xC0C);
    }
    const auto effect = f.calls_to(kEffect).at(0);
    EXPECT_EQ(effect.arg(4), kItem + 0xBC0);
    EXPECT_EQ(effect.arg(5), 0u);
    EXPECT_EQ(effect.arg(6), 1097u);
    EXPECT_EQ(effect.arg(7), kRoot);
    // No float arguments means that CR bit 6 is clear at the variadic effect call.
    EXPECT_FALSE(effect.float_args());
    const auto sound = f.calls_to(kSound).at(0);
    EXPECT_EQ(sound.arg(3), kItem);
    EXPECT_EQ(sound.arg(4), 268u);
    expect_state(c.state, 2);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD20), kOnAccessory);

    // Open already: the countdown carries on, no effect and no sound.
    f.clear_calls();
    // 12 is neither the starting 90 nor 0, so a countdown that was restarted would show. The
    // callback word is zeroed as well, because it must be installed again even for an open ball.
    f.set_f32(kItem + item::life_timer, 12.0f);
    rt::write32(f.cpu(), kItem + 0xD20, 0);
    run(c.entry);
    EXPECT_EQ(single(kItem + item::life_timer), 12.0f);
    EXPECT_TRUE(f.calls_to(kEffect).empty());
    EXPECT_TRUE(f.calls_to(kSound).empty());
    expect_state(c.state, 1);
    EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xD20), kOnAccessory);
  }
}

TEST_F(CreatureBallSmoke, ReleaseOnTheMatchingFrameOnly) {
  struct Case {
    f32 countdown;
    u32 created;
    u8 after;
  };
  // Three outcomes: at 60 with one created the flag 0x40 joins 0x80 and gives 0xC0; at 60 with an
  // answer of 2 the release is tried but the flag stays off; at 59.5 it is not tried at all.
  for (const Case c : {Case{60.0f, 1, 0xC0}, Case{60.0f, 2, 0x80}, Case{59.5f, 1, 0x80}}) {
    f.clear_calls();
    f.set_u8(kItem + 0xDD4, 0x80);
    f.set_f32(kItem + item::life_timer, c.countdown);
    f.stub(kRelease, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.created; });
    run(kOnAccessory);
    EXPECT_EQ(flags(), c.after) << c.countdown << " " << c.created;
    EXPECT_EQ(f.calls_to(kRelease).size(), c.countdown == 60.0f ? 1u : 0u);
  }
}

TEST_F(CreatureBallSmoke, CountdownRunsOutAndTheCountFallsWithoutARelease) {
  for (const u32 anim : {kMotion5Anim, kMotion6Anim}) {
    f.set_f32(kItem + item::life_timer, 0.5f);
    // The first call finds 0.5, lowers it to -0.5 and lets the state go on. The second finds it
    // below zero, returns 1 and leaves the timer alone.
    EXPECT_EQ(run(anim), 0u);
    EXPECT_EQ(single(kItem + item::life_timer), -0.5f);
    EXPECT_EQ(run(anim), 1u);
    EXPECT_EQ(single(kItem + item::life_timer), -0.5f);
  }
  f.set_u32(kLiveBalls, 2);
  // 0xC0 is a ball that has released, and its removal leaves the count at 2. With 0x80 alone it
  // was opened but never released, so removal takes the count from 2 to 1.
  f.set_u8(kItem + 0xDD4, 0xC0);
  run(kDestroyed);
  EXPECT_EQ(rt::read32(f.cpu(), kLiveBalls), 2u);
  f.set_u8(kItem + 0xDD4, 0x80);
  run(kDestroyed);
  EXPECT_EQ(rt::read32(f.cpu(), kLiveBalls), 1u);
}

TEST_F(CreatureBallSmoke, BounceTurnsTheBallOnlyWhenTheSpeedChanged) {
  // Each collision callback passes its own landing function to the bounce step in r4. A ball that
  // opened in the air goes to kLanding, where it counts as open already and gets no second effect.
  for (const auto& [coll, landing] : {std::pair{kMotion1Coll, kRest}, std::pair{kMotion6Coll, kLanding}}) {
    for (const bool changed : {false, true}) {
      f.clear_calls();
      f.set_f32(kItem + 0x40, 2.0f);
      // Replaces the plain stub and changes the speed during the step, since the callback compares
      // the speed before and after it.
      f.stub(kBounceStep, [changed](rt::Cpu& c) {
        if (changed) rt::write32(c, kItem + 0x40, std::bit_cast<u32>(-1.0f));
      });
      EXPECT_EQ(run(coll), 0u);
      EXPECT_EQ(f.calls_to(kBounceStep).at(0).arg(4), landing);
      EXPECT_EQ(f.calls_to(kFaceSpeed).size(), changed ? 1u : 0u);
    }
  }
}

TEST_F(CreatureBallSmoke, SlideFacesTheSummedSpeed) {
  struct Case {
    f32 vx, a, b, facing;
    u32 dir;
  };
  // The speeds are added before the sign is taken. 1 - 0.5 - 0.5 is exactly 0, which still faces
  // 1, while 1 - 2 + 0.5 is -0.5 and faces -1 although vx alone is positive.
  for (const Case c : {Case{1.0f, -0.5f, -0.5f, 1.0f, 1}, Case{1.0f, -2.0f, 0.5f, -1.0f, u32(-1)}}) {
    f.clear_calls();
    f.set_f32(kItem + 0x40, c.vx);
    f.set_f32(kItem + 0x7C, c.a);
    f.set_f32(kItem + 0x88, c.b);
    run(kEnteredAir);
    expect_state(4, 2);
    EXPECT_EQ(single(kItem + 0x2C), c.facing);
    const auto dir = f.calls_to(kFacingDir).at(0);
    EXPECT_EQ(dir.arg(3), kItem + 0x378);
    EXPECT_EQ(dir.arg(4), c.dir);
  }
}

TEST_F(CreatureBallSmoke, HitsAndSmallStateCallbacks) {
  // The three hit reactions make the same three calls in the same order and return 0, so the ball
  // is not removed by a hit.
  for (const u32 hit : {0x80297BB8u, 0x80298060u, 0x802980D4u}) {
    f.clear_calls();
    EXPECT_EQ(run(hit), 0u);
    EXPECT_EQ(f.calls().size(), 3u);
    EXPECT_EQ(f.calls()[0].target, kOffFloor);
    EXPECT_EQ(f.calls()[1].target, kHitboxesOff);
    EXPECT_EQ(f.calls()[2].target, kBounceOffVictim);
  }
  f.clear_calls();
  run(0x80298114);
  EXPECT_EQ(f.calls().at(1).target, kBounceOffShield);

  f.clear_calls();
  run(kRest);
  EXPECT_EQ(f.calls().at(0).target, kOnFloor);
  expect_state(0, 2);

  f.clear_calls();
  run(kMotion3Phys);
  // The values come from the constructor: 0.25 from the common attributes at +0x10 and 0.75 from
  // the common data at +0x68.
  EXPECT_EQ(f.calls_to(kGravity).at(0).farg(1), 0.25);
  EXPECT_EQ(f.calls_to(kSpinRate).at(0).farg(1), 0.75);

  for (const auto& [addr, callee, r4] :
       {std::tuple{0x802979A8u, kGroundStep, kFall}, std::tuple{0x80297B8Cu, kAirStep, kLanding},
        std::tuple{0x80297C90u, kSlideStep, kRest}, std::tuple{0x80297E60u, kGroundStep, kOpenFall},
        std::tuple{0x80298148u, 0x8026B894u, kRoot}}) {
    f.clear_calls();
    // r4 starts as kRoot, so the first four callbacks must load their own function into it, while
    // the last one has to pass it on untouched.
    f.cpu().regs.gpr[4] = kRoot;
    run(addr);
    EXPECT_EQ(f.calls_to(callee).at(0).arg(4), r4) << std::hex << addr;
  }
  // These callbacks do nothing that can be seen from here: no stubbed function may be called.
  for (const u32 addr :
       {0x8029799Cu, 0x802979A4u, 0x80297A1Cu, 0x80297AE4u, 0x80297AECu, 0x80297C84u, 0x80297C8Cu, 0x80297E5Cu}) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = kGObj;
    f.call(addr);
    EXPECT_TRUE(f.calls().empty()) << std::hex << addr;
  }
  for (const auto& [addr, state, options] :
       {std::tuple{0x80297ABCu, 2u, 2u}, std::tuple{0x80297AF0u, 3u, 6u}, std::tuple{0x80297B18u, 3u, 6u}}) {
    f.clear_calls();
    run(addr);
    expect_state(state, options);
  }
}

}  // namespace
}  // namespace item_creature_ball_smoke_test
}  // namespace korv::game::item_creature_ball_smoke_test
