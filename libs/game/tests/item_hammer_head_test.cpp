// The hammer's loose head on the port fixture: the spawn's descriptor and
// launch, the state entries with and without the air flag, the lifetime's
// end and flicker against unsigned flicker starts, the gravity and spin
// arguments, the collision steps' callbacks, the pick-up and drop, the
// reflection's answer and the callbacks that only answer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "projectile_test_fixture.h"

namespace korv::game::item_hammer_head_test {
namespace item_hammer_head_test {
namespace {

using projectile_smoke::kAttrs;
using projectile_smoke::kCommonAttrs;
using projectile_smoke::kCommonData;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::Projectile;
using projectile_test::frame;
using projectile_test::store_addresses;
using projectile_test::stores_to;

constexpr u32 kSpawn = 0x80299C48, kSpawned = 0x80299D4C, kLaunched = 0x80299D7C, kPickedUp = 0x80299DD0;
constexpr u32 kAnim1 = 0x80299E1C, kPhys1 = 0x80299E24, kDropped = 0x80299E28, kThrown = 0x80299E48;
constexpr u32 kAnim2 = 0x80299E9C, kPhys2 = 0x80299F1C, kColl2 = 0x80299F68, kLanding = 0x80299F94;
constexpr u32 kAtRest = 0x80299FB4, kAnim3 = 0x8029A000, kPhys3 = 0x8029A080, kColl3 = 0x8029A084;
constexpr u32 kDmgDealt = 0x8029A0B0, kClanked = 0x8029A0B8, kHitShield = 0x8029A0C0, kReflected = 0x8029A0C8;
constexpr u32 kDmgReceived = 0x8029A0EC, kEvtUnk = 0x8029A0F4;

constexpr u32 kDebugMark = 0x80225DD8, kCreate = 0x80268B18, kEnterState = 0x80268E5C, kGrabbable = 0x8026B390;
constexpr u32 kForget = 0x8026B894, kBoxCentre = 0x8026BB68, kGroundStep = 0x8026D62C, kAirStep = 0x8026E15C;
constexpr u32 kFall = 0x80272860, kFlicker = 0x802728C8, kReflect = 0x80273030, kSpin = 0x80274658;
constexpr u32 kSetLife = 0x80275158, kMarkAir = 0x802762BC;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Writes no attributes or common data here, so a test whose result depends on one sets it itself.
struct HammerHead : Projectile {
  HammerHead() : Projectile({"vantor/it/kinds/ithammerhead"}) {
    stub_all({kDebugMark, kCreate, kEnterState, kGrabbable, kForget, kBoxCentre, kGroundStep, kAirStep, kFall, kFlicker,
              kReflect, kSpin, kSetLife, kMarkAir});
  }
  std::vector<u32> order() const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls()) out.push_back(c.target);
    return out;
  }
  // ASSERT_EQ leaves only this helper when the count is wrong, which keeps calls[0] from being
  // read out of an empty list; the calling test goes on.
  void expect_state(u32 state, u32 flags) {
    const auto calls = f.calls_to(kEnterState);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].arg(4), state);
    EXPECT_EQ(calls[0].arg(5), flags);
  }
  // The spawn with the owner, start point and direction at kPos, kPos+0x10.
  mem::WriteLog spawn(f32 facing, f32 dir_x, f32 dir_y) {
    set_vec(kPos + 0x10, dir_x, dir_y, 77.0f);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kOwner;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = kPos + 0x10;
    f.cpu().regs.fpr[1] = {f64(facing), f64(facing)};
    // Calls the port directly instead of through run, because the returned write log is what the
    // descriptor test examines.
    return f.call(kSpawn);
  }
};

TEST_F(HammerHead, SpawnLaunchesAlongTheDirectionWithAnUpwardPush) {
  struct Case {
    const char* what;
    f32 facing, dir_x, dir_y, speed;
    u32 vx, vy;
  };
  // vx and vy are the float bit patterns of facing * dir_x * speed and dir_y * speed + 0.5. The
  // first row gives -1 * 1 * 3 = -3 and 0 * 3 + 0.5 = 0.5. In the last row -1 * 0 * 2 is -0.0,
  // hence the lone sign bit, and 1 * 2 + 0.5 = 2.5.
  const Case cases[] = {
      {"left along x", -1.0f, 1.0f, 0.0f, 3.0f, 0xC0400000, 0x3F000000},  // -3.0, 0.5
      {"straight up", 1.0f, 0.0f, 1.0f, 2.0f, 0x00000000, 0x40200000},    // 0.0, 2.5
      {"straight up facing left", -1.0f, 0.0f, 1.0f, 2.0f, 0x80000000, 0x40200000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_f32(kAttrs, k.speed);
    words[kCreate] = {kGObj};
    spawn(k.facing, k.dir_x, k.dir_y);
    EXPECT_EQ(get(kItem + 0x2C), k.facing);
    // Compared as words, since -0.0 and 0.0 are equal as floats and the sign would go unchecked.
    EXPECT_EQ(word(kItem + 0x40), k.vx);
    EXPECT_EQ(word(kItem + 0x44), k.vy);
  }
  // The push is fused with the product: 0.1 * 3.0 + 0.5 rounded once.
  f.set_f32(kAttrs, 3.0f);
  words[kCreate] = {kGObj};
  spawn(1.0f, 0.0f, 0.1f);
  EXPECT_EQ(get(kItem + 0x44), f32(std::fma(f64(0.1f), 3.0, 0.5)));
}

TEST_F(HammerHead, SpawnFillsItsDescriptorAndEntersStateZeroFirst) {
  set_vec(kPos, 1.5f, -2.5f, 40.0f);
  // The flag byte is filled before the spawn runs. It must end as 0xA1, which is 0x21 with 0x80
  // added, so the spawn sets the top bit and keeps the other seven.
  f.set_u8(frame(136) + 0x1C + 0x44, 0x21);
  // A facing that no spawn argument supplies. The stub below reads it back at the state entry,
  // where 9 shows that the spawn has not yet stored its own -1.
  f.set_f32(kItem + 0x2C, 9.0f);
  f32 facing_at_entry = 0.0f;
  f.stub(kEnterState, [&](rt::Cpu&) { facing_at_entry = get(kItem + 0x2C); });
  words[kCreate] = {kGObj};
  const mem::WriteLog log = spawn(-1.0f, 1.0f, 0.0f);
  const u32 desc = frame(136) + 0x1C;
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), desc);
  EXPECT_EQ(f.calls_to(kBoxCentre).at(0).arg(3), kOwner);
  // kBoxCentre is handed a place inside the descriptor to write to. Its stub stores nothing there,
  // so offset 0x14 is missing from the store list below.
  EXPECT_EQ(f.calls_to(kBoxCentre).at(0).arg(4), desc + 0x14);
  EXPECT_EQ(word(desc + 0x00), kOwner);
  EXPECT_EQ(word(desc + 0x04), kOwner);
  EXPECT_EQ(word(desc + 0x08), 40u);
  EXPECT_EQ(get(desc + 0x20), 1.5f);
  EXPECT_EQ(get(desc + 0x24), -2.5f);
  // The start point's z of 40 does not carry over: the descriptor ends with 0 here, while x and y
  // are copied.
  EXPECT_EQ(word(desc + 0x28), 0u);
  for (const u32 v : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(word(desc + v), 0u);
  EXPECT_EQ(get(desc + 0x38), -1.0f);
  EXPECT_EQ(rt::read16(f.cpu(), desc + 0x3C), 0u);
  EXPECT_EQ(word(desc + 0x40), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44), 0xA1u);
  std::vector<u32> got = store_addresses(log, desc, desc + 0x48);
  // Keeps the addresses that are a multiple of four from the descriptor's start and drops those in
  // between.
  std::erase_if(got, [&](u32 a) { return (a - desc) % 4 != 0 && a != desc + 0x44; });
  // The order of the stores is part of the check. Offset 0x28 appears twice because it is written
  // twice, and the second value, 0, is the one that stays.
  EXPECT_EQ(got, (std::vector<u32>{desc + 0x08, desc + 0x20, desc + 0x24, desc + 0x28, desc + 0x28, desc + 0x38,
                                   desc + 0x3C, desc + 0x34, desc + 0x30, desc + 0x2C, desc + 0x00, desc + 0x04,
                                   desc + 0x44, desc + 0x40}));
  // The first state's entry, then the facing and the launch.
  EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate, kMarkAir, kGrabbable, kEnterState, kDebugMark}));
  EXPECT_EQ(facing_at_entry, 9.0f);
  EXPECT_EQ(f.calls_to(kDebugMark).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kDebugMark).at(0).arg(4), kOwner);
}

TEST_F(HammerHead, SpawnWithoutAnItemStopsAfterTheCreation) {
  // A marker in the velocity: if the spawn went on without an object, it would be overwritten.
  f.set_u32(kItem + 0x40, 0x12345678);
  spawn(1.0f, 1.0f, 1.0f);
  EXPECT_EQ(order(), (std::vector<u32>{kBoxCentre, kCreate}));
  EXPECT_EQ(word(kItem + 0x40), 0x12345678u);
}

// Only an air word of exactly 1 counts as being in the air. The row with 2 is marked again, so the
// condition is equality with 1, not merely nonzero.
TEST_F(HammerHead, TakingOffMarksTheAirOnlyWhenNotAlreadyInIt) {
  struct Case {
    const char* what;
    u32 function, air, state, flags;
    bool marked;
  };
  const Case cases[] = {
      {"launched from the ground", kLaunched, 0, 0, 5, true},   {"launched in the air", kLaunched, 1, 0, 5, false},
      {"thrown from the ground", kThrown, 0, 2, 6, true},       {"thrown in the air", kThrown, 1, 2, 6, false},
      {"thrown with an air word of 2", kThrown, 2, 2, 6, true}, {"dropped", kDropped, 0, 2, 6, true},
      {"dropped in the air", kDropped, 1, 2, 6, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.set_u32(kItem + 0xC0, k.air);
    run(k.function);
    if (k.marked) {
      EXPECT_EQ(order(), (std::vector<u32>{kMarkAir, kGrabbable, kEnterState}));
      EXPECT_EQ(f.calls_to(kMarkAir).at(0).arg(3), kItem);  // the record, not the object
    } else {
      EXPECT_EQ(order(), (std::vector<u32>{kGrabbable, kEnterState}));
    }
    EXPECT_EQ(f.calls_to(kGrabbable).at(0).arg(3), kGObj);
    expect_state(k.state, k.flags);
  }
}

TEST_F(HammerHead, LandingComesToRestAndPickingUpRenewsTheLifetime) {
  // Three nonzero components, since the landing clears x and y and must leave z at 2.
  set_vec(kItem + 0x40, 4.0f, -3.0f, 2.0f);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  const mem::WriteLog log = f.call(kLanding);
  // The range covers x, y and z; y is stored before x, and z is not stored.
  EXPECT_EQ(store_addresses(log, kItem + 0x40, kItem + 0x4C), (std::vector<u32>{kItem + 0x44, kItem + 0x40}));
  EXPECT_EQ(word(kItem + 0x40), 0u);
  EXPECT_EQ(word(kItem + 0x44), 0u);
  EXPECT_EQ(get(kItem + 0x48), 2.0f);
  EXPECT_EQ(order(), (std::vector<u32>{kGrabbable, kEnterState}));
  expect_state(3, 1);
  // Both the pick-up and the spawned callback take the lifetime from this attribute, so both must
  // hand on 123.5.
  f.set_f32(kAttrs + 4, 123.5f);
  run(kPickedUp);
  EXPECT_EQ(order(), (std::vector<u32>{kSetLife, kEnterState}));
  EXPECT_EQ(f.calls_to(kSetLife).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 123.5);
  expect_state(1, 2);
  run(kSpawned);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSetLife).at(0).farg(1), 123.5);
}

TEST_F(HammerHead, TheLifetimeEndsAtZeroAndFlickersFromTheCommonStart) {
  struct Case {
    const char* what;
    f32 life;
    u32 start;
    u32 result;
    bool flickers;
  };
  // The lifetime drops by one, is tested for its end and then compared with the start: 6 becomes 5
  // and flickers at 5, 1 becomes 0 and ends. A start of zero cannot flicker because the end comes
  // first. Read as signed, 0x80000000 would be negative and 9 would lie above it. In single
  // precision 16777222 - 1 rounds to 16777220, as does 16777219, so the two meet. A NaN fails both
  // comparisons.
  const Case cases[] = {
      {"lives on above the start", 30.0f, 5, 0, false},
      {"the start reached", 6.0f, 5, 0, true},
      {"below the start", 3.0f, 5, 0, true},
      {"one frame left ends", 1.0f, 5, 1, false},
      {"a start of zero never flickers", 2.0f, 0, 0, false},
      {"a start above 2^31 counts as large", 10.0f, 0x80000000, 0, true},
      {"the largest start against a larger lifetime", 1e30f, 0xFFFFFFFF, 0, false},
      {"the start rounded to single reaches it", 16777222.0f, 16777219, 0, true},
      {"a lifetime not a number never ends", kNaN, 5, 0, false},
  };
  for (const u32 anim : {kAnim2, kAnim3})
    for (const Case& k : cases) {
      SCOPED_TRACE(k.what);
      f.set_u32(kCommonData + 0x34, k.start);
      f.set_f32(kItem + 0xD44, k.life);
      EXPECT_EQ(run(anim), k.result);
      EXPECT_EQ(f.calls_to(kFlicker).size(), k.flickers ? 1u : 0u);
      if (k.flickers) {
        EXPECT_EQ(f.calls_to(kFlicker).at(0).arg(3), kGObj);
      }
      // The zero is written back even on the frame that ends the head.
      if (k.life == 1.0f) {
        EXPECT_EQ(word(kItem + 0xD44), 0u);
      }
    }
}

TEST_F(HammerHead, GravityAndSpinTakeTheCommonValues) {
  f.set_f32(kCommonAttrs + 0x10, 0.125f);
  f.set_f32(kCommonAttrs + 0x14, 2.75f);
  // Negative, so a lost sign in the spin argument would show.
  f.set_f32(kCommonData + 0x68, -13.5f);
  run(kPhys2);
  EXPECT_EQ(order(), (std::vector<u32>{kFall, kSpin}));
  const auto fall = f.calls_to(kFall).at(0);
  EXPECT_EQ(fall.arg(3), kGObj);
  EXPECT_EQ(fall.farg(1), 0.125);
  EXPECT_EQ(fall.farg(2), 2.75);
  EXPECT_EQ(f.calls_to(kSpin).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kSpin).at(0).farg(1), -13.5);
}

TEST_F(HammerHead, CollisionStepsHandOnTheirCallbacksAndAnswerZero) {
  // A nonzero answer from the step, which the callback must replace with 0.
  words[kAirStep] = {7};
  EXPECT_EQ(run(kColl2), 0u);
  EXPECT_EQ(f.calls_to(kAirStep).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kAirStep).at(0).arg(4), kLanding);
  words[kGroundStep] = {7};
  EXPECT_EQ(run(kColl3), 0u);
  EXPECT_EQ(f.calls_to(kGroundStep).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kGroundStep).at(0).arg(4), kThrown);
  // The landing callback enters the rest state.
  run(kLanding);
  expect_state(3, 1);
}

TEST_F(HammerHead, ReflectionKeepsTheHeadWhateverTheHandlerAnswers) {
  words[kReflect] = {1};
  EXPECT_EQ(run(kReflected), 0u);
  EXPECT_EQ(f.calls_to(kReflect).at(0).arg(3), kGObj);
  words[kForget] = {1};
  run(kEvtUnk, kOwner);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kOwner);
}

TEST_F(HammerHead, TheCallbacksThatOnlyAnswerWriteNothing) {
  for (const u32 function : {kAnim1, kDmgDealt, kClanked, kHitShield, kDmgReceived}) {
    f.cpu().regs.gpr[3] = kGObj;
    f.clear_calls();
    // The call returns the log of guest memory writes, so an empty one proves that the callback
    // stored nothing.
    EXPECT_TRUE(f.call(function).empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u) << std::hex << function;
    EXPECT_TRUE(f.calls().empty());
  }
  // These two give no answer: r3 still holds the object they were called with, unlike the zeros
  // above.
  for (const u32 function : {kPhys1, kPhys3}) {
    f.cpu().regs.gpr[3] = kGObj;
    f.clear_calls();
    EXPECT_TRUE(f.call(function).empty());
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
    EXPECT_TRUE(f.calls().empty());
  }
}

}  // namespace
}  // namespace item_hammer_head_test
}  // namespace korv::game::item_hammer_head_test
