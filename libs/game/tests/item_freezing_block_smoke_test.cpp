// The freezing block's ports on the port fixture: every registered function
// reached once with the calls it makes, the creatures' spawn, push, hold and
// carry functions, the slide and the push with their main stores, and the
// collision steps' state changes and owner notices.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_freezing_block_smoke_test {
namespace item_freezing_block_smoke_test {
namespace {

// Guest addresses of the records the tests build. They lie at least 0x1000 bytes apart, more than
// the largest field offset named below (0xDF0), so no two records overlap.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kJoint = 0x80620000;
constexpr u32 kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000;
constexpr u32 kCommonAttrs = 0x80650000;
constexpr u32 kCommon = 0x80660000;
constexpr u32 kOwner = 0x80670000;
constexpr u32 kOwnerItem = 0x80671000;
constexpr u32 kBuffer = 0x80680000;

// Callees outside the block's own functions. The fixture stubs each one, so a call ends there and
// is logged with its argument registers.
constexpr u32 kSpawnItem = 0x80268B18, kEnterState = 0x80268E5C, kRemove = 0x8026A8EC, kOnFloor = 0x8026B390,
              kOffFloor = 0x8026B3A8, kDropRef = 0x8026B894, kGroundStep = 0x8026D62C, kAirContact = 0x8026DAA8,
              kAirStep = 0x8026E414, kFall = 0x80272860, kReverse = 0x80273030, kShieldBounce = 0x80273078,
              kStop = 0x80273454, kTimer = 0x80275158, kReseat = 0x80276100, kGrounded = 0x802762B0,
              kNormal = 0x80276408, kSlope = 0x8027649C, kTellOwner = 0x802E37A4, kDirty = 0x803732E8,
              kAssert = 0x80388220;

constexpr u32 kSpawn = 0x8028EB88, kPush = 0x8028EC98, kLetGo = 0x8028ECE0, kPosition = 0x8028ECF0,
              kDestroyed = 0x8028ED10, kSpawned = 0x8028ED50, kSlide = 0x8028EDBC, kStartSliding = 0x8028EF34,
              kSlidePhys = 0x8028EF90, kSlideColl = 0x8028EFB0, kStartFalling = 0x8028F1D8, kFallPhys = 0x8028F208,
              kFallColl = 0x8028F238, kPickedUp = 0x8028F2B4, kDropped = 0x8028F318, kThrown = 0x8028F340,
              kThrownPhys = 0x8028F368, kThrownColl = 0x8028F398, kReflected = 0x8028F3EC, kShieldBounced = 0x8028F40C,
              kStartPushed = 0x8028F434, kPushPhys = 0x8028F4B4, kPushColl = 0x8028F560, kStartResting = 0x8028F7C8,
              kRestPhys = 0x8028F830, kRestColl = 0x8028F834, kEvtUnk = 0x8028F8C4, kCarry = 0x8028F8E4,
              kPutDown = 0x8028F968, kRemoveBlock = 0x8028F9B8;

// Byte offsets into the item record. The normal is three floats in a row, so its z lies between
// kNormalY and kPushSpeed, at 0xDE0.
constexpr u32 kSlideSpeed = 0xDD4, kNormalX = 0xDD8, kNormalY = 0xDDC, kPushSpeed = 0xDE4, kPushDecel = 0xDE8,
              kRestFrames = 0xDEC, kBlockOwner = 0xDF0;
// Contact mask: 0x8000 and 0x10000 are the floor bits and low bits such as 0x1 are walls, so
// 0x00018001 means floor and wall together.
constexpr u32 kContacts = 0x4AC;

// googletest builds a new fixture for each test, so changes to the records, to created or to
// air_contacts last only until the end of one test.
struct FreezingBlockSmoke : ::testing::Test {
  FreezingBlockSmoke() {
    f.register_unit("vantor/it/kinds/itfreeze");
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    // Two attribute blocks are in play. This one hangs off the record and supplies the two fall
    // values at 0x10 and 0x14, while kAttrs holds the block's own speed limits and accelerations.
    f.set_u32(kItem + item::attrs, kCommonAttrs);
    f.set_u32(0x804D6D28, kCommon);
    f.set_f32(kCommonAttrs + 0x10, 0.125f);
    f.set_f32(kCommonAttrs + 0x14, 3.0f);
    // These four values are exact in binary, so most results below can be compared with plain
    // equality.
    f.set_f32(kAttrs + 0x04, 0.5f);   // minimum speed
    f.set_f32(kAttrs + 0x08, 2.0f);   // maximum speed
    f.set_f32(kAttrs + 0x0C, 0.75f);  // slope acceleration
    f.set_f32(kAttrs + 0x10, 0.25f);  // flat deceleration
    f.set_f32(kItem + item::facing, 1.0f);
    // The slide multiplies its speed by this y to get the velocity; with 1.0 the velocity equals
    // the speed.
    f.set_f32(kItem + kNormalY, 1.0f);
    f.set_u32(kOwner + 0x2C, kOwnerItem);
    // A stub without a body leaves the record alone, so after a ground or air step the contact
    // word and coll_mode are still what the test wrote.
    for (const u32 s : {kEnterState, kRemove, kOnFloor, kOffFloor, kDropRef, kGroundStep, kAirStep, kFall, kReverse,
                        kShieldBounce, kStop, kTimer, kReseat, kGrounded, kNormal, kTellOwner, kDirty, kAssert})
      f.stub(s);
    // The lambda reads the member at call time, so a test can change created later, for example to
    // 0 for a failed spawn.
    f.stub(kSpawnItem, [this](rt::Cpu& c) { c.regs.gpr[3] = created; });
    f.stub(kSlope, [](rt::Cpu& c) { c.regs.fpr[1].ps0 = 0.25; });
    f.stub(kAirContact, [this](rt::Cpu& c) { c.regs.gpr[3] = air_contacts; });
  }
  u32 run(u32 function) { return item_smoke::run(f, function, kGObj); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f32 single(u32 addr) { return std::bit_cast<f32>(w(addr)); }
  std::vector<u32> states() {
    std::vector<u32> out;
    // Packs r4 and r5 of each state change into one number: state 4 with options 2 becomes 0x0402.
    // This holds as long as the options fit in eight bits.
    for (const auto& c : f.calls_to(kEnterState)) out.push_back(c.arg(4) << 8 | c.arg(5));
    return out;
  }
  testing::PortFixture f;
  // The spawn hands back the GObj already set up, so the block's own spawn and push functions run
  // on kItem and their stores can be checked there.
  u32 created = kGObj;
  u32 air_contacts = 0;
};

TEST_F(FreezingBlockSmoke, EveryFunctionMakesItsCalls) {
  struct Case {
    u32 function;
    std::vector<u32> calls;
    std::vector<u32> states;  // state << 8 | options
  };
  // On the floor, with floor and wall contacts, without an owner.
  f.set_u32(kItem + kContacts, 0x00018001);
  const Case cases[] = {
      {kDestroyed, {}, {}},
      {kSpawned, {kEnterState}, {0x0102}},
      {kStartSliding, {kOnFloor, kEnterState}, {0x0002}},
      {kSlideColl, {kGroundStep, kNormal, kSlope, kDirty}, {}},
      {kStartFalling, {kEnterState}, {0x0102}},
      {kFallPhys, {kFall}, {}},
      {kFallColl, {kAirStep, kNormal}, {}},
      {kPickedUp, {kEnterState}, {0x0202}},
      {kDropped, {kEnterState}, {0x0106}},
      {kThrown, {kEnterState}, {0x0306}},
      {kThrownPhys, {kFall}, {}},
      {kThrownColl, {kAirContact}, {}},
      {kReflected, {kReverse}, {}},
      {kShieldBounced, {kShieldBounce}, {}},
      {kStartPushed, {kOnFloor, kGrounded, kEnterState}, {0x0402}},
      {kPushColl, {kGroundStep, kOnFloor, kEnterState}, {0x0502}},
      {kStartResting, {kOnFloor, kEnterState}, {0x0502}},
      {kRestColl, {kGroundStep, kOnFloor, kEnterState}, {0x0002}},
      {kEvtUnk, {kDropRef}, {}},
      {kCarry, {kOnFloor, kReseat}, {}},
      {kPutDown, {kStop, kOffFloor}, {}},
      {kRemoveBlock, {kRemove}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.function);
    f.clear_calls();
    // Both fields must be cleared for each row because earlier rows write them. kStartResting
    // leaves 90 in the counter, and kRestColl would then count down instead of starting the slide.
    f.set_u32(kItem + kBlockOwner, 0);
    f.set_u32(kItem + kRestFrames, 0);
    run(c.function);
    EXPECT_EQ(item_smoke::call_targets(f), c.calls);
    EXPECT_EQ(states(), c.states);
    // r1 is the stack pointer; being back at the top shows that the function released its frame.
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
  // The leaves and the fixed answers make no call.
  for (const u32 leaf : {kLetGo, kSlide, kSlidePhys, kPushPhys, kRestPhys}) {
    // An empty log means no stubbed function was reached. kSlidePhys does go through kSlide, but
    // that is the block's own code and is not stubbed here.
    f.clear_calls();
    run(leaf);
    EXPECT_TRUE(f.calls().empty()) << std::hex << leaf;
  }
  for (const u32 anim : {0x8028EF88u, 0x8028F200u, 0x8028F310u, 0x8028F4ACu, 0x8028F828u})
    EXPECT_EQ(run(anim), 0u) << std::hex << anim;
  for (const u32 removes : {0x8028F3CCu, 0x8028F3D4u, 0x8028F3DCu, 0x8028F3E4u, 0x8028F42Cu})
    EXPECT_EQ(run(removes), 1u) << std::hex << removes;
}

TEST_F(FreezingBlockSmoke, SpawnFillsTheDescriptorAndPushesFromTheOwner) {
  f.set_f32(0x804DCA70, 0.0f);
  for (const u32 axis : {0u, 4u, 8u}) f.set_f32(kBuffer + axis, 10.0f + f32(axis));
  for (const u32 axis : {0u, 4u, 8u}) f.set_f32(kOwnerItem + item::pos + axis, -5.0f - f32(axis));
  struct Case {
    u32 owner;
    f32 first_position;  // the descriptor's position x
  };
  // Without an owner the position comes from the buffer in r4; with one it comes from the owner's
  // record. The second position, at 0x20, is the buffer's in both rows.
  for (const Case c : {Case{0, 10.0f}, Case{kOwner, -5.0f}}) {
    f.clear_calls();
    // The registers are loaded by hand because r3 carries the owner here, not the GObj that run()
    // passes.
    f.cpu().regs.gpr[3] = c.owner;
    f.cpu().regs.gpr[4] = kBuffer;
    f.cpu().regs.fpr[1].ps0 = -1.0;
    f.cpu().regs.fpr[2].ps0 = -0.375;
    f.call(kSpawn);
    EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
    const u32 desc = f.calls_to(kSpawnItem).at(0).arg(3);
    // The descriptor lies 28 bytes into a 120-byte frame, which is 92 bytes below the stack top.
    EXPECT_EQ(desc, testing::kStackTop - 120 + 28);
    EXPECT_EQ(w(desc + 0x08), 17u);
    EXPECT_EQ(single(desc + 0x14), c.first_position);
    EXPECT_EQ(single(desc + 0x20), 10.0f);
    EXPECT_EQ(single(desc + 0x38), -1.0f);
    // The order of the two state changes matters for this field: the spawn function clears the
    // owner, and the push that follows stores it.
    EXPECT_EQ(w(kItem + kBlockOwner), c.owner);
    // -0.375 went in and its size is stored, so callers may pass either sign.
    EXPECT_EQ(single(kItem + kPushDecel), 0.375f);
    EXPECT_EQ(states(), (std::vector<u32>{0x0102, 0x0402}));
  }
  f.clear_calls();
  // With nothing created the function returns 0 before it touches any record; neither state change
  // is made.
  created = 0;
  f.cpu().regs.gpr[3] = 0;
  f.cpu().regs.gpr[4] = kBuffer;
  f.call(kSpawn);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kSpawnItem});
}

TEST_F(FreezingBlockSmoke, OwnerFunctionsPushReadLetGoAndAreTold) {
  // Read as signed, this count would be negative. As unsigned it is 2147483649, which a single
  // with its 24 significant bits cannot hold.
  f.set_u32(kCommon + 0x30, 0x80000001);  // converted unsigned: 2147483648.0 as a single
  f.cpu().regs.fpr[1].ps0 = 1.5;
  run(kPush);
  EXPECT_EQ(single(kItem + kPushSpeed), 1.5f);
  EXPECT_EQ(f.calls_to(kTimer).at(0).farg(1), 2147483648.0);

  f.set_f32(kItem + item::pos, 1.0f);
  f.set_f32(kItem + item::pos + 8, -2.0f);
  f.cpu().regs.gpr[4] = kBuffer;
  EXPECT_EQ(run(kPosition), kItem);
  EXPECT_EQ(single(kBuffer), 1.0f);
  EXPECT_EQ(single(kBuffer + 8), -2.0f);

  f.set_u32(kItem + kBlockOwner, kOwner);
  f.clear_calls();
  run(kLetGo);
  EXPECT_EQ(w(kItem + kBlockOwner), 0u);
  EXPECT_TRUE(f.calls().empty());

  for (const u32 notifying : {kDestroyed, kPickedUp}) {
    f.set_u32(kItem + kBlockOwner, kOwner);
    f.clear_calls();
    run(notifying);
    // The assertion must stop the test here, since the next line indexes the first notice.
    ASSERT_EQ(f.calls_to(kTellOwner).size(), 1u);
    EXPECT_EQ(f.calls_to(kTellOwner)[0].arg(3), kOwner);
    EXPECT_EQ(w(kItem + kBlockOwner), 0u);
  }
}

TEST_F(FreezingBlockSmoke, SlideAndPushSetTheSpeedAndVelocity) {
  // Flat floor, too slow: the minimum speed the way it faces.
  f.set_f32(kItem + kSlideSpeed, 0.1f);
  f.set_f32(kItem + item::facing, -1.0f);
  // The normal's x has not been set, so the floor counts as flat. 0.1 is below the minimum 0.5,
  // and facing -1.0 makes that -0.5.
  run(kSlidePhys);
  EXPECT_EQ(single(kItem + kSlideSpeed), -0.5f);
  EXPECT_EQ(single(kItem + item::vel), -0.5f);
  // On a slope from rest: facing the slope, then clamped after the slope pull.
  f.set_f32(kItem + kNormalX, 0.5f);
  f.set_f32(kItem + kSlideSpeed, 0.0f);
  run(kSlide);
  EXPECT_EQ(single(kItem + item::facing), 1.0f);
  EXPECT_EQ(single(kItem + kSlideSpeed), 0.5f);
  // The pull adds 0.75 * 0.5 = 0.375, giving 2.275, which is cut to the maximum 2.0.
  f.set_f32(kItem + kSlideSpeed, 1.9f);
  run(kSlide);
  EXPECT_EQ(single(kItem + kSlideSpeed), 2.0f);
  // Airborne: nothing.
  f.set_u32(kItem + item::coll_mode, 1);
  f.set_f32(kItem + kSlideSpeed, 1.0f);
  run(kSlide);
  EXPECT_EQ(single(kItem + kSlideSpeed), 1.0f);

  // The push replaces the velocity, then the size of the deceleration comes off: 4.0 - 1.0 = 3.0.
  // It is used up in that one step and does so even though coll_mode is still 1.
  f.set_f32(kItem + kPushSpeed, 4.0f);
  f.set_f32(kItem + kPushDecel, -1.0f);
  run(kPushPhys);
  EXPECT_EQ(single(kItem + item::vel), 3.0f);
  EXPECT_EQ(w(kItem + kPushSpeed), 0u);
}

TEST_F(FreezingBlockSmoke, CollisionStepsTurnTiltAndChangeState) {
  // A wall on the floor: turned back, the normal taken, the model tilted.
  f.set_u32(kItem + kContacts, 0x00018001);
  f.set_f32(kItem + kSlideSpeed, 1.5f);
  run(kSlideColl);
  EXPECT_EQ(single(kItem + item::facing), -1.0f);
  EXPECT_EQ(single(kItem + kSlideSpeed), -1.5f);
  EXPECT_EQ(single(kJoint + 0x24), 0.25f);  // facing -1.0: the slope angle as it is
  const auto normal = f.calls_to(kNormal).at(0);
  EXPECT_EQ(normal.arg(4), kItem + 0x378);
  EXPECT_EQ(normal.arg(5), kItem + kNormalX);
  // The ground step receives the function to run when the floor is lost.
  EXPECT_EQ(f.calls_to(kGroundStep).at(0).arg(4), kStartFalling);

  // Pushed: in the air or at a wall the owner is told; with an owner on the
  // floor the block only tilts.
  struct Case {
    u32 contacts, airborne;
    std::vector<u32> states;
    std::size_t told;
  };
  // In order: airborne, wall bit 0x1, and both floor bits without a wall. The first two give up
  // the owner; the last keeps it and reaches the slope call.
  for (const Case& c : {Case{0, 1, {}, 1}, Case{0x1, 0, {0x0502}, 1}, Case{0x00018000, 0, {}, 0}}) {
    f.clear_calls();
    f.set_u32(kItem + kContacts, c.contacts);
    f.set_u32(kItem + item::coll_mode, c.airborne);
    // Set again for each row, because a notice clears the field.
    f.set_u32(kItem + kBlockOwner, kOwner);
    EXPECT_EQ(run(kPushColl), 0u);
    EXPECT_EQ(states(), c.states);
    EXPECT_EQ(f.calls_to(kTellOwner).size(), c.told);
    EXPECT_EQ(f.calls_to(kSlope).size(), c.told == 0 ? 1u : 0u);
  }

  // Resting: the counter runs down before the slide starts again.
  f.clear_calls();
  f.set_u32(kItem + kRestFrames, 3);
  run(kRestColl);
  EXPECT_EQ(w(kItem + kRestFrames), 2u);
  EXPECT_TRUE(states().empty());

  // Thrown: 1 once the airborne step touched something.
  air_contacts = 0x2;
  // The step answered 0x2, yet the result is 1: the mask is reduced to a yes or no.
  EXPECT_EQ(run(kThrownColl), 1u);
}

}  // namespace
}  // namespace item_freezing_block_smoke_test
}  // namespace korv::game::item_freezing_block_smoke_test
