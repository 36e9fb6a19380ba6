// The mushroom on the port fixture: the animation word the fighters' size
// change reads (three words, an index left unchecked), the spawn's facing
// and resets in their order, the landing's stores before its calls, the
// walk, the walking collision's normal, second contact read and turn at
// walls, the fall's slow-down by its branches and the callbacks' fixed
// answers.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_mushroom_test {
namespace item_mushroom_test {
namespace {

// Checks the mushroom's functions down to the order of their stores, the arguments of their calls
// and the return addresses those calls carry. The fixture stubs every callee and lets a test
// attach an effect to one, which is how a step can take the floor away, add a contact or change
// the velocity in the middle of a function. Two ways of running serve different ends: run gives
// the answer in r3, and stores lists the memory writes as text. Item fields and effects last for
// the whole test, so each case plants again what the one before may have changed.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000, kAttrs = 0x80640000,
              kCommonAttrs = 0x80650000, kKindTable = 0x80660000, kOtherData = 0x80670000;

constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kOnFloor = 0x8026B390, kDropRef = 0x8026B894,
              kWalkStep = 0x8026D78C, kLandStep = 0x8026E7E0, kGravity = 0x80272860, kNormal = 0x80276408;

constexpr u32 kAnimWord = 0x80293660, kSpawned = 0x8029367C, kLanded = 0x802936E4, kWalkPhys = 0x8029375C,
              kWalkColl = 0x80293798, kStartFalling = 0x8029385C, kLeaveGround = 0x80293884, kFallPhys = 0x802938B4,
              kFallColl = 0x80293964, kDmgDealt = 0x802939E0, kEvtUnk = 0x802939E8;

constexpr u32 kFacing = 0x2C, kVel = 0x40, kAirborne = 0xC0, kContacts = 0x4AC, kSpeed = 0xDD4, kNormalX = 0xDD8,
              kNormalY = 0xDDC, kNormalZ = 0xDE0;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct Mushroom : ::testing::Test {
  Mushroom() {
    f.register_unit("vantor/it/kinds/itrurovi");
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    // The negative single nearest to zero. It becomes an ordinary double when loaded into a
    // register, so the gravity step's argument shows whether it was widened exactly.
    f.set_u32(kCommonAttrs + 0x10, 0x80000001);
    f.set_f32(kCommonAttrs + 0x14, 2.75f);
    f.set_f32(kAttrs + 0x00, 1.5f);   // walking speed
    f.set_f32(kAttrs + 0x04, 0.25f);  // slow-down in the air
    f.set_f32(kItem + kFacing, 1.0f);
    f.set_f32(kItem + kNormalY, 0.5f);
    f.set_f32(kItem + kNormalZ, -0.125f);
    for (const u32 s : {kEnterState, kSound, kOnFloor, kDropRef, kWalkStep, kLandStep, kGravity, kNormal})
      f.stub(s, [this, s](rt::Cpu& c) {
        // The effect is looked up when the stub is called, so a test can set or replace it after
        // the fixture is built. A callee without one gets an empty function from the map and does
        // nothing.
        if (effects[s]) effects[s](c);
      });
  }
  u32 run(u32 fn) { return item_smoke::run(f, fn, kGObj); }
  // Lists the stores in the order they were made, stack frames included. Comparing the whole list
  // therefore also rules out extra stores.
  std::vector<std::string> stores(u32 fn) {
    f.cpu().regs.gpr[3] = kGObj;
    return testing::store_texts(f.call(fn));
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  std::vector<u32> states() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kEnterState)) out.push_back(c.arg(4) << 8 | c.arg(5));
    return out;
  }
  // Has to match the text that store_texts makes, eight upper-case hex digits on each side, since
  // the two are compared as strings.
  static std::string store(u32 addr, u32 value) { return fmt::format("{:08X}: {:08X}", addr, value); }
  testing::PortFixture f;
  std::map<u32, std::function<void(rt::Cpu&)>> effects;
};

TEST_F(Mushroom, AnimationWordThroughTheKindTable) {
  // The kind table's entry, not the item's own kind data.
  f.set_u32(0x804D6D24, kKindTable);
  // The item's own kind data leads to kAttrs, which starts with 1.5 and 0.25. Taking that path
  // instead would give none of the words planted below.
  f.set_u32(kKindTable + 0x68, kOtherData);
  f.set_u32(kOtherData + 4, kOtherData + 0x100);
  for (u32 i = 0; i < 8; ++i) f.set_u32(kOtherData + 0x100 + 4 * i, 0x55000000 + i);
  struct Case {
    u32 index, word;
  };
  // The words begin at offset 8, so index 0 reads the third one, 0x55000002. An index of -1 or -2
  // steps back to the second or the first.
  for (const Case k : {Case{0, 0x55000002}, Case{1, 0x55000003}, Case{3, 0x55000005}, Case{0xFFFFFFFF, 0x55000001},
                       Case{0xFFFFFFFE, 0x55000000}}) {
    f.cpu().regs.gpr[3] = k.index;
    // The look-up stores nothing at all, not even a stack frame.
    EXPECT_EQ(testing::store_texts(f.call(kAnimWord)), std::vector<std::string>{});
    EXPECT_EQ(f.cpu().regs.gpr[3], k.word) << std::hex << k.index;
  }
}

TEST_F(Mushroom, SpawnedFacesTheCentreAndResetsInOrder) {
  struct Case {
    u32 x;
    f32 facing;
  };
  // Only a value above zero gives -1. The smallest subnormal, 1, counts as above zero, while both
  // zeros and a NaN fail the comparison and give 1.
  for (const Case k : {Case{bits(0.0f), 1.0f}, Case{0x80000000, 1.0f}, Case{bits(5.0f), -1.0f}, Case{1, -1.0f},
                       Case{bits(-3.0f), 1.0f}, Case{bits(kNaN), 1.0f}}) {
    f.clear_calls();
    f.set_u32(kItem + 0x4C, k.x);
    // The first store is the link to the caller's stack pointer in a frame of 8 bytes. The last
    // one opens a second frame of 8 bytes below it, which comes after all the resets. In between,
    // the normal is set to (0, 1, 0), that of a level floor.
    EXPECT_EQ(stores(kSpawned),
              (std::vector<std::string>{store(testing::kStackTop - 8, testing::kStackTop),
                                        store(kItem + kFacing, bits(k.facing)), store(kItem + 0xD5C, 0),
                                        store(kItem + kSpeed, 0), store(kItem + kNormalX, 0),
                                        store(kItem + kNormalY, bits(1.0f)), store(kItem + kNormalZ, 0),
                                        store(testing::kStackTop - 16, testing::kStackTop - 8)}))
        << std::hex << k.x;
    EXPECT_EQ(states(), std::vector<u32>{0x0102});
  }
}

TEST_F(Mushroom, LandingStoresTheSpeedThenPlaysAndWalks) {
  // Lays out the calls in the order given, which is what the return addresses checked at the end
  // rest on: 4, 8 and 12 bytes past kLanded.
  item_smoke::plant(f, kLanded, {kOnFloor, kSound, kEnterState});
  f.set_f32(kItem + kSpeed, -0.875f);
  // Filler in all three velocity components, so each must be written to match. x takes the walking
  // speed, then z is cleared before y.
  for (const u32 v : {0x40u, 0x44u, 0x48u}) f.set_u32(kItem + v, 0x5A5A5A5A);
  EXPECT_EQ(stores(kLanded), (std::vector<std::string>{store(testing::kStackTop - 32, testing::kStackTop),
                                                       store(kItem + kVel, bits(-0.875f)), store(kItem + 0x48, 0),
                                                       store(kItem + 0x44, 0)}));
  ASSERT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kOnFloor, kSound, kEnterState}));
  EXPECT_EQ(f.calls()[0].arg(3), kGObj);
  const testing::StubCall& sound = f.calls()[1];
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 0x107u);
  EXPECT_EQ(sound.arg(5), 0x7Fu);
  EXPECT_EQ(sound.arg(6), 0x40u);
  EXPECT_EQ(states(), std::vector<u32>{0x0011});
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(f.calls()[i].lr, kLanded + 4 * (i + 1));
}

TEST_F(Mushroom, WalkAndItsCollision) {
  struct Walk {
    u32 airborne;
    f32 facing, speed, velocity;
  };
  // 1.5 times the facing gives the speed, and half of that the velocity. Airborne 2 still walks;
  // airborne 1 leaves both fields at their 9.0.
  for (const Walk k : {Walk{0, -1.0f, -1.5f, -0.75f}, Walk{2, 1.0f, 1.5f, 0.75f}, Walk{1, -1.0f, 9.0f, 9.0f}}) {
    f.set_u32(kItem + kAirborne, k.airborne);
    f.set_f32(kItem + kFacing, k.facing);
    f.set_f32(kItem + kSpeed, 9.0f);
    f.set_f32(kItem + kVel, 9.0f);
    run(kWalkPhys);
    EXPECT_EQ(single(kItem + kSpeed), k.speed) << k.airborne;
    EXPECT_EQ(single(kItem + kVel), k.velocity) << k.airborne;
  }

  item_smoke::plant(f, kWalkColl, {kWalkStep, kNormal});
  struct Case {
    const char* what;
    u32 contacts, added_by_normal;
    bool normal, turns;
  };
  // The normal is copied if either bit of 0x18000 is set, and the mushroom turns if any bit of
  // 0xFFF is. The two are independent: 0x00001 turns without a floor, 0x18800 does both, and
  // 0x01000, just above the walls, does neither.
  const Case cases[] = {
      {"floor only: the normal", 0x08000, 0, true, false},
      {"the other floor bit", 0x10000, 0, true, false},
      {"no floor: the normal's x cleared", 0x0, 0, false, false},
      {"a wall of the first group", 0x00001, 0, false, true},
      {"a wall of the second group", 0x18800, 0, true, true},
      {"a wall the normal's copy adds", 0x08000, 0x020, true, true},
      {"the bit above the walls", 0x01000, 0, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_u32(kItem + kAirborne, 0);
    f.set_u32(kItem + kContacts, k.contacts);
    f.set_f32(kItem + kFacing, -1.0f);
    f.set_f32(kItem + kSpeed, -1.5f);
    // No path of the function produces 9.0, so finding it afterwards means the velocity was not
    // touched.
    f.set_f32(kItem + kVel, 9.0f);
    f.set_f32(kItem + kNormalX, 0.75f);
    f.set_f32(kItem + kNormalY, 0.5f);
    f.set_f32(kItem + kNormalZ, -0.125f);
    // Set again in every pass because it uses the bits of the current case. The wall appears only
    // during the call, so the turn has to read the contacts a second time to see it.
    effects[kNormal] = [&](rt::Cpu& c) {
      rt::write32(c, kItem + kContacts, rt::read32(c, kItem + kContacts) | k.added_by_normal);
    };
    EXPECT_EQ(run(kWalkColl), 0u);
    EXPECT_EQ(f.calls().at(0).arg(4), kLeaveGround);
    ASSERT_EQ(f.calls_to(kNormal).size(), k.normal ? 1u : 0u);
    if (k.normal) {
      EXPECT_EQ(f.calls_to(kNormal)[0].arg(3), kGObj);
      EXPECT_EQ(f.calls_to(kNormal)[0].arg(4), kItem + 0x378);
      EXPECT_EQ(f.calls_to(kNormal)[0].arg(5), kItem + kNormalX);
      // This effect leaves the normal alone, so x keeps its 0.75 if the function itself does not
      // clear it.
      EXPECT_EQ(single(kItem + kNormalX), 0.75f);
    } else {
      EXPECT_EQ(w(kItem + kNormalX), 0u);
    }
    EXPECT_EQ(single(kItem + kNormalY), 0.5f);
    EXPECT_EQ(single(kItem + kNormalZ), -0.125f);
    // The facing starts at -1 in each case, so a turn always ends at 1, with the speed's sign
    // following it and the velocity at 1.5 times 0.5.
    EXPECT_EQ(single(kItem + kFacing), k.turns ? 1.0f : -1.0f);
    EXPECT_EQ(single(kItem + kSpeed), k.turns ? 1.5f : -1.5f);
    EXPECT_EQ(single(kItem + kVel), k.turns ? 0.75f : 9.0f);
  }
  // Off a ledge: nothing after the step.
  f.clear_calls();
  effects[kWalkStep] = [](rt::Cpu& c) { rt::write32(c, kItem + kAirborne, 1); };
  // Every floor and wall bit is set, so the airborne word written by the step is the only thing
  // that holds back the copy and the turn.
  f.set_u32(kItem + kContacts, 0x18FFF);
  f.set_f32(kItem + kNormalX, 0.75f);
  EXPECT_EQ(run(kWalkColl), 0u);
  EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kWalkStep});
  EXPECT_EQ(single(kItem + kNormalX), 0.75f);
  // Still the -1 of the last case in the table, which does not turn.
  EXPECT_EQ(single(kItem + kFacing), -1.0f);
}

TEST_F(Mushroom, FallSlowsDownToZero) {
  item_smoke::plant(f, kFallPhys, {kGravity});
  struct Case {
    const char* what;
    f32 velocity, slow, after;
  };
  // Equal to the slow-down still takes the subtracting or adding branch, and both end at zero. A
  // speed below it is set to zero outright, since 0.125 - 0.25 would turn it backwards. With a
  // negative slow-down the same branches push the speed away from zero.
  const Case cases[] = {
      {"forwards", 1.0f, 0.25f, 0.75f},
      {"backwards", -1.0f, 0.25f, -0.75f},
      {"exactly the slow-down forwards: subtracted", 0.25f, 0.25f, 0.0f},
      {"exactly the slow-down backwards: added", -0.25f, 0.25f, 0.0f},
      {"below it: zero", 0.125f, 0.25f, 0.0f},
      {"a negative slow-down speeds up forwards", 1.0f, -0.25f, 1.25f},
      {"and backwards", -1.0f, -0.25f, -1.25f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    f.clear_calls();
    f.set_f32(kItem + kVel, k.velocity);
    f.set_f32(kAttrs + 0x04, k.slow);
    run(kFallPhys);
    EXPECT_EQ(single(kItem + kVel), k.after);
    // A comparison takes -0.0 and 0.0 as equal, so the sign is checked separately.
    EXPECT_FALSE(std::signbit(single(kItem + kVel)) && k.after == 0.0f);
  }
  // The gravity step's arguments, and the velocity read after it.
  f.clear_calls();
  // The velocity is 1.0 before the gravity step and -2.0 after it. Working from the old value
  // would give 0.75 instead of -1.75.
  effects[kGravity] = [](rt::Cpu& c) { rt::write32(c, kItem + kVel, std::bit_cast<u32>(-2.0f)); };
  f.set_f32(kItem + kVel, 1.0f);
  f.set_f32(kAttrs + 0x04, 0.25f);
  run(kFallPhys);
  EXPECT_EQ(single(kItem + kVel), -1.75f);
  const testing::StubCall g = f.calls_to(kGravity).at(0);
  // Compared bit for bit after widening: a value flushed to zero or rounded on the way would not
  // match.
  EXPECT_EQ(std::bit_cast<u64>(g.farg(1)), std::bit_cast<u64>(f64(std::bit_cast<f32>(0x80000001u))));
  EXPECT_EQ(g.farg(2), 2.75);
  EXPECT_EQ(g.arg(3), kGObj);
  EXPECT_EQ(g.lr, kFallPhys + 4);
  // A NaN velocity stays as it is.
  effects[kGravity] = nullptr;
  f.set_u32(kItem + kVel, 0x7FC00001);
  run(kFallPhys);
  // Compared as a word because a NaN is not equal to itself, and so that its payload is checked
  // too.
  EXPECT_EQ(w(kItem + kVel), 0x7FC00001u);
}

TEST_F(Mushroom, FallingCollisionStatesAndFixedAnswers) {
  item_smoke::plant(f, kFallColl, {kLandStep, kNormal});
  struct Case {
    u32 airborne, contacts;
    bool normal;
  };
  for (const Case k :
       {Case{0, 0x8000, true}, Case{2, 0x10000, true}, Case{1, 0x18000, false}, Case{0, 0x6FFF, false}}) {
    f.clear_calls();
    f.set_u32(kItem + kAirborne, k.airborne);
    f.set_u32(kItem + kContacts, k.contacts);
    EXPECT_EQ(run(kFallColl), 0u);
    EXPECT_EQ(f.calls().at(0).arg(4), kLanded);
    EXPECT_EQ(f.calls_to(kNormal).size(), k.normal ? 1u : 0u) << k.airborne << std::hex << k.contacts;
  }
  f.clear_calls();
  run(kStartFalling);
  run(kLeaveGround);
  // Both enter state 1 and differ only in their options, 0x02 for falling and 0x11 for leaving the
  // ground.
  EXPECT_EQ(states(), (std::vector<u32>{0x0102, 0x0111}));
  EXPECT_EQ(run(kDmgDealt), 1u);
  for (const u32 anim : {0x80293754u, 0x802938ACu}) {
    // stores puts the object in r3 before the call, so the 0 expected below must come from the
    // function itself.
    EXPECT_EQ(stores(anim), std::vector<std::string>{});
    EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  }
  f.clear_calls();
  // The second argument is planted by hand because the function hands it on to its callee
  // unchanged.
  f.cpu().regs.gpr[4] = 0x80777000;
  run(kEvtUnk);
  EXPECT_EQ(f.calls_to(kDropRef).at(0).arg(3), kGObj);
  EXPECT_EQ(f.calls_to(kDropRef).at(0).arg(4), 0x80777000u);
}

}  // namespace
}  // namespace item_mushroom_test
}  // namespace korv::game::item_mushroom_test
