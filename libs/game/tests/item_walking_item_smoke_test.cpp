// The self-propelled walking item's ports on the port fixture: the facing at
// spawn, the landing, the walk scaled by the floor's normal, the turn at
// walls, the slow-down in the air and the small callbacks.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_walking_item_smoke_test {
namespace item_walking_item_smoke_test {
namespace {

// Runs the walking item's functions one by one on a port fixture and checks the fields they leave
// in the item record and the arguments its stubs recorded. Apart from the floor normal, which
// writes two floats, the stubs do nothing, so a collision step leaves coll_mode and the contact
// word as the test set them. Recorded calls pile up until clear_calls, which is why loops clear
// them before each case: at(0) would otherwise return a call from an earlier one.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kCommonAttrs = 0x80631000;

constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kOnFloor = 0x8026B390, kGroundStep = 0x8026D78C;
constexpr u32 kAirStep = 0x8026E414, kGravity = 0x80272860, kFloorNormal = 0x80276408, kForget = 0x8026B894;

constexpr u32 kSpawned = 0x80293A08, kLanding = 0x80293A70, kWalkPhys = 0x80293AE8, kWalkColl = 0x80293B24;
constexpr u32 kFallOff = 0x80293C10, kAirPhys = 0x80293C40, kAirColl = 0x80293CF0;

struct WalkingItemSmoke : ::testing::Test {
  WalkingItemSmoke() {
    f.register_unit("vantor/it/kinds/itdrurovi");
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kItem + item::attrs, kCommonAttrs);
    f.set_u32(kKindData + 4, kAttrs);
    // These four numbers are exact in binary, so results such as 2.0 - 0.5 can be compared for
    // equality.
    f.set_f32(kCommonAttrs + 0x10, 0.25f);
    f.set_f32(kCommonAttrs + 0x14, 3.5f);
    f.set_f32(kAttrs + 0x00, 1.5f);
    f.set_f32(kAttrs + 0x04, 0.5f);
    for (const u32 s : {kEnterState, kSound, kOnFloor, kGroundStep, kAirStep, kGravity, kForget}) f.stub(s);
    // Writes x and y through the pointer in r5 and leaves the third word alone.
    f.stub(kFloorNormal, [](rt::Cpu& c) {
      rt::write32(c, c.regs.gpr[5], std::bit_cast<u32>(0.6f));
      rt::write32(c, c.regs.gpr[5] + 4, std::bit_cast<u32>(0.8f));
    });
  }
  // r3 carries both the first argument and the result. Clearing the recorded calls is left to the
  // caller.
  u32 run(u32 function) {
    f.cpu().regs.gpr[3] = kGObj;
    f.call(function);
    return f.cpu().regs.gpr[3];
  }
  f32 single(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  // Demands exactly one state change since the last clear_calls. The ASSERT leaves this helper,
  // not the calling test.
  void expect_state(u32 state, u32 options) {
    const auto calls = f.calls_to(kEnterState);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg(3), kGObj);
    EXPECT_EQ(calls[0].arg(4), state);
    EXPECT_EQ(calls[0].arg(5), options);
  }
  testing::PortFixture f;
};

TEST_F(WalkingItemSmoke, SpawnFacesTheMiddleOnFlatFloor) {
  // Facing is -1 just for x above zero, so an item exactly in the middle faces right.
  for (const auto& [x, facing] : {std::pair{12.0f, -1.0f}, std::pair{0.0f, 1.0f}, std::pair{-3.0f, 1.0f}}) {
    f.clear_calls();
    f.set_f32(kItem + 0x4C, x);
    // A nonzero guard, so that the zero expected below has to come from a store.
    f.set_u32(kItem + item::landing_guard, 5);
    run(kSpawned);
    EXPECT_EQ(single(kItem + 0x2C), facing) << x;
    EXPECT_EQ(rt::read32(f.cpu(), kItem + item::landing_guard), 0u);
    // A normal with y = 1 is flat ground: until a floor sets another one, the walk's speed is
    // multiplied by 1.
    EXPECT_EQ(single(kItem + 0xDDC), 1.0f);
    expect_state(1, 2);
  }
}

TEST_F(WalkingItemSmoke, LandingWalksOnWithItsSound) {
  // Set by hand and not derived from a facing; finding -1.5 in the velocity shows that the landing
  // takes the stored speed.
  f.set_f32(kItem + 0xDD4, -1.5f);
  f.set_f32(kItem + 0x44, 2.0f);
  run(kLanding);
  EXPECT_EQ(single(kItem + 0x40), -1.5f);
  EXPECT_EQ(single(kItem + 0x44), 0.0f);
  const auto sound = f.calls_to(kSound).at(0);
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 0x107u);
  EXPECT_EQ(sound.arg(5), 0x7Fu);
  EXPECT_EQ(sound.arg(6), 0x40u);
  EXPECT_EQ(f.calls_to(kOnFloor).size(), 1u);
  expect_state(0, 0x11);
}

TEST_F(WalkingItemSmoke, WalkScalesByTheNormalAndTurnsAtWalls) {
  f.set_f32(kItem + 0x2C, -1.0f);
  f.set_f32(kItem + 0xDDC, 0.8f);
  f.set_f32(kItem + 0x40, 9.0f);
  // coll_mode 1 means airborne, and the walk then returns before touching speed or velocity.
  f.set_u32(kItem + item::coll_mode, 1);
  run(kWalkPhys);
  EXPECT_EQ(single(kItem + 0x40), 9.0f);  // in the air: nothing
  f.set_u32(kItem + item::coll_mode, 0);
  run(kWalkPhys);
  // 1.5 from the attributes times the facing of -1; the velocity is this speed times the normal's
  // y, about -1.2.
  EXPECT_EQ(single(kItem + 0xDD4), -1.5f);
  EXPECT_EQ(single(kItem + 0x40), -1.5f * 0.8f);

  // Here floor says whether the normal is fetched and turns whether facing and speed change sign;
  // the two are independent.
  struct Case {
    u32 contacts;
    bool floor, turns;
  };
  // The last case touches both sides at once. Two turns would cancel out and leave the facing at
  // 1, so -1 shows a single turn.
  for (const Case c : {Case{0x18000, true, false}, Case{0x1, false, true}, Case{0x40 | 0x8000, true, true},
                       Case{0x3F | 0xFC0, false, true}}) {
    f.clear_calls();
    f.set_u32(kItem + 0x4AC, c.contacts);
    f.set_f32(kItem + 0xDD8, 0.3f);
    f.set_f32(kItem + 0xDDC, 0.8f);
    f.set_f32(kItem + 0x2C, 1.0f);
    f.set_f32(kItem + 0xDD4, 1.5f);
    EXPECT_EQ(run(kWalkColl), 0u);
    // The ground step is handed the address of the floor-lost entry, to be called back from there.
    EXPECT_EQ(f.calls_to(kGroundStep).at(0).arg(4), kFallOff);
    ASSERT_EQ(f.calls_to(kFloorNormal).size(), c.floor ? 1u : 0u);
    if (c.floor) {
      EXPECT_EQ(f.calls_to(kFloorNormal)[0].arg(4), kItem + 0x378);
      EXPECT_EQ(f.calls_to(kFloorNormal)[0].arg(5), kItem + 0xDD8);
    }
    // Without a floor the normal's x is reset to zero; the 0.3 planted above must not survive.
    EXPECT_EQ(single(kItem + 0xDD8), c.floor ? 0.6f : 0.0f);
    EXPECT_EQ(single(kItem + 0x2C), c.turns ? -1.0f : 1.0f) << std::hex << c.contacts;
    EXPECT_EQ(single(kItem + 0xDD4), c.turns ? -1.5f : 1.5f);
  }
  f.clear_calls();
  f.set_u32(kItem + item::coll_mode, 1);
  EXPECT_EQ(run(kWalkColl), 0u);
  EXPECT_TRUE(f.calls_to(kFloorNormal).empty());
}

TEST_F(WalkingItemSmoke, AirSlowDownTowardZero) {
  constexpr f32 nan = std::numeric_limits<f32>::quiet_NaN();
  // The slow-down is 0.5. Speeds of that size or less end at zero; larger ones move toward zero by
  // 0.5, so 2.0 gives 1.5 and -0.8 gives about -0.3.
  for (const auto& [vx, after] : {std::pair{0.3f, 0.0f}, std::pair{-0.3f, 0.0f}, std::pair{0.5f, 0.0f},
                                  std::pair{-0.8f, -0.8f + 0.5f}, std::pair{2.0f, 1.5f}}) {
    f.clear_calls();
    f.set_f32(kItem + 0x40, vx);
    run(kAirPhys);
    EXPECT_EQ(single(kItem + 0x40), after) << vx;
    EXPECT_EQ(f.calls_to(kGravity).at(0).farg(2), 3.5);
  }
  // NaN is unequal to itself, so this case needs isnan and cannot join the table above.
  f.set_f32(kItem + 0x40, nan);
  run(kAirPhys);
  EXPECT_TRUE(std::isnan(single(kItem + 0x40)));
}

TEST_F(WalkingItemSmoke, AirCollisionAndSmallCallbacks) {
  // The third member is the number of floor-normal calls expected: one when grounded on a floor,
  // none when airborne or touching just a side.
  for (const auto& [mode, contacts, copies] :
       {std::tuple{0u, 0x8000u, 1u}, std::tuple{1u, 0x8000u, 0u}, std::tuple{0u, 0x40u, 0u}}) {
    f.clear_calls();
    f.set_u32(kItem + item::coll_mode, mode);
    f.set_u32(kItem + 0x4AC, contacts);
    EXPECT_EQ(run(kAirColl), 0u);
    EXPECT_EQ(f.calls_to(kAirStep).at(0).arg(4), kLanding);
    EXPECT_EQ(f.calls_to(kFloorNormal).size(), copies);
  }
  f.clear_calls();
  run(kFallOff);
  expect_state(1, 0x11);
  // run loaded r3 with the object's address, so a callback that failed to set its result would
  // return that address here.
  EXPECT_EQ(run(0x80293D6C), 1u);
  EXPECT_EQ(run(0x80293AE0), 0u);
  EXPECT_EQ(run(0x80293C38), 0u);
  // run sets r3 alone; the second argument has to be in r4 beforehand.
  f.cpu().regs.gpr[4] = kItem;
  run(0x80293D74);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kItem);
}

}  // namespace
}  // namespace item_walking_item_smoke_test
}  // namespace korv::game::item_walking_item_smoke_test
