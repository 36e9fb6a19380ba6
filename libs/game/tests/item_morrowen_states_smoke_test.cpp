// The Morrowen on the port fixture: every registered function run once with
// plausible state, then the main paths of its set-up and creation, the
// damage reaction at its limits, the seizing and release of a fighter, and
// the fighter side's hold check against the enemy's held-fighter word.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/records/fighter.h"
#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"
#include "rt/bytes.h"

namespace korv::game::item_morrowen_states_smoke_test {
namespace item_morrowen_states_smoke_test {
namespace {

// Fixed places in guest memory for the records the functions follow by pointer. They lie at least
// 0x10000 apart, except for kStats, which is 0x1000 after kAttrs. Any new record must keep clear
// of these ranges, since the tests write to them by raw offset.
constexpr u32 kGObj = 0x80600000;
constexpr u32 kItem = 0x80610000;
constexpr u32 kKindData = 0x80620000;
constexpr u32 kAttrs = 0x80630000;
constexpr u32 kStats = 0x80631000;
constexpr u32 kCommonAttrs = 0x80640000;
constexpr u32 kTuning = 0x80650000;
constexpr u32 kRoot = 0x80660000;
constexpr u32 kModelJoint = 0x80670000;
constexpr u32 kPartJoint = 0x80680000;
constexpr u32 kFighterGObj = 0x80A80000;
constexpr u32 kFighter = 0x80A90000;

// These services have names because the tests give them an answer or look at their recorded
// arguments; the others appear in kServices by address alone.
constexpr u32 kEnterState = 0x80268E5C;
constexpr u32 kCreate = 0x8027B5B0;
constexpr u32 kSetFacingDir = 0x800436D8;
constexpr u32 kAnimationRuns = 0x80272C6C;
constexpr u32 kModelJointOf = 0x80272CC0;
constexpr u32 kHitDamage = 0x8027CBFC;
constexpr u32 kRandf = 0x80380528;
constexpr u32 kRandi = 0x80380580;
constexpr u32 kNearest = 0x8008627C;
constexpr u32 kGetPos = 0x80086644;
constexpr u32 kPartJObj = 0x80086630;
constexpr u32 kJointPoint = 0x8000B1CC;
constexpr u32 kFloorQuery = 0x80056C54;
constexpr u32 kFreeFighter = 0x800C7800;
constexpr u32 kOpponentsDir = 0x8026B684;
constexpr u32 kBoxApply = 0x80275D5C;

// Each address here is replaced by the stub set up in the constructor. The functions in kFunctions
// must stay out of this list, or the stub would run in place of the code being tested.
constexpr u32 kServices[] = {
    kJointPoint,    0x80022C30,    0x80030E44, kSetFacingDir, kFloorQuery, kNearest,   kPartJObj,  kGetPos,
    kFreeFighter,   kEnterState,   0x8026AE84, kOpponentsDir, 0x8026BD3C,  0x8026BD54, 0x8026D564, 0x8026D62C,
    0x8026D6F4,     0x8026D82C,    0x8026D8A4, 0x8026DB40,    0x8026DFB0,  0x8026E414, 0x80271590, 0x80272860,
    kAnimationRuns, kModelJointOf, 0x80274ECC, 0x80274FDC,    0x80275070,  0x80275258, 0x80275270, 0x8027542C,
    0x802756D0,     0x802756E0,    0x802759DC, kBoxApply,     0x802762B0,  0x802762BC, 0x80276308, 0x8027781C,
    kCreate,        0x8027B730,    0x8027B798, 0x8027B964,    0x8027BA54,  0x8027C0A8, 0x8027C0F0, 0x8027C56C,
    0x8027C794,     0x8027C79C,    0x8027C824, 0x8027C8B0,    0x8027C8D0,  0x8027C9D8, 0x8027CA7C, 0x8027CAD8,
    0x8027CB3C,     0x8027CBA4,    kHitDamage, 0x8027CE44,    0x80370928,  0x803732E8, kRandf,     kRandi,
    0x80388220};

// The entry points for the run-through test. A function missing here may still be reached through
// another one, but its own frame check would not be made.
constexpr u32 kFunctions[] = {
    0x802E8BCC, 0x802E8CD8, 0x802E8F24, 0x802E8F7C, 0x802E8F84, 0x802E8FFC, 0x802E9038, 0x802E90E8, 0x802E91AC,
    0x802E92A0, 0x802E9308, 0x802E9354, 0x802E935C, 0x802E938C, 0x802E93C8, 0x802E9494, 0x802E959C, 0x802E9624,
    0x802E9674, 0x802E969C, 0x802E9738, 0x802E9780, 0x802E9850, 0x802E98A4, 0x802E98E0, 0x802E9948, 0x802E9950,
    0x802E99C4, 0x802E9A00, 0x802E9A38, 0x802E9B60, 0x802E9B64, 0x802E9BA0, 0x802E9BE4, 0x802E9D10, 0x802E9D14,
    0x802E9D50, 0x802E9D94, 0x802E9D9C, 0x802E9DE8, 0x802E9F28, 0x802EA004, 0x802EA008, 0x802EA010, 0x802EA0A0,
    0x802EA0A4, 0x802EA0E0, 0x802EA108, 0x802EA150, 0x802EA154, 0x802EA1B4, 0x802EA204, 0x802EA24C, 0x802EA27C,
    0x802EA2A0, 0x802EA308, 0x802EA310, 0x802EA314, 0x802EA334, 0x802EA394, 0x802EA39C, 0x802EA3B8, 0x802EA3D8,
    0x802EA3E0, 0x802EA3FC, 0x802EA41C, 0x802EA478, 0x802EA674, 0x802EA6F4, 0x802EA804, 0x802EA988, 0x802EA9FC,
    0x802EAAEC, 0x802EAC8C, 0x802EADD8, 0x802EAE80, 0x802EAF28};

// The Item's Morrowen words.
constexpr u32 kCaptured = 0xE0C, kOffsetZ = 0xE10, kPart = 0xE14, kSteps = 0xE18, kTimer = 0xE1C, kCooldown = 0xE20,
              kReactions = 0xE24, kSavedBox = 0xE50;

// The services answer from the members at the end of this struct, and the stubs read them at the
// time of the call. A test can therefore change an answer between two runs without stubbing again.
// The Item's memory also lasts through a test, so loops set the words they depend on before each
// pass.
struct MorrowenSmoke : ::testing::Test {
  MorrowenSmoke() {
    f.register_unit("vantor/it/kinds/itmorrowen");
    for (const u32 s : kServices)
      f.stub(s, [this, s](rt::Cpu& c) {
        // Zero is the default answer, so a service without a branch below returns null or nothing
        // found.
        c.regs.gpr[3] = 0;
        if (s == kCreate) {
          c.regs.gpr[3] = created;
        } else if (s == kAnimationRuns) {
          c.regs.gpr[3] = animation_runs;
        } else if (s == kModelJointOf) {
          c.regs.gpr[3] = kModelJoint;
        } else if (s == kPartJObj) {
          c.regs.gpr[3] = kPartJoint;
        } else if (s == kNearest) {
          c.regs.gpr[3] = kFighterGObj;
        } else if (s == kGetPos) {
          // The fighter stands at height 0 and depth 0, and a test moves it along x alone.
          rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(fighter_x));
          rt::write32(c, c.regs.gpr[4] + 4, std::bit_cast<u32>(0.0f));
          rt::write32(c, c.regs.gpr[4] + 8, 0);
        } else if (s == kJointPoint) {
          // One value in all three coordinates marks a position as coming from this service, which
          // the release test looks for in the enemy's position.
          for (const u32 n : {0u, 4u, 8u}) rt::write32(c, c.regs.gpr[5] + n, std::bit_cast<u32>(7.5f));
        } else if (s == kFloorQuery) {
          // A flat floor through the enemy's feet, here and ahead.
          if (c.regs.gpr[6] != 0) rt::guest_memmove(c, c.regs.gpr[6], kItem + item::pos, 12);
          for (const u32 n : {0u, 8u}) rt::write32(c, c.regs.gpr[8] + n, 0);
          rt::write32(c, c.regs.gpr[8] + 4, std::bit_cast<u32>(1.0f));
          // The same answer goes to the query here and the one ahead, so setting floor_ahead to 0
          // removes the floor for both.
          c.regs.gpr[3] = floor_ahead;
        } else if (s == kRandf) {
          // A float result fills both halves of the paired register.
          c.regs.fpr[1] = {draw, draw};
        } else if (s == kHitDamage) {
          c.regs.fpr[1] = {hit, hit};
        } else if (s == kOpponentsDir) {
          // The opponents are always to the left, opposite to the facing of 1 set below, so a
          // function that takes over this direction visibly turns the enemy.
          c.regs.fpr[1] = {-1.0, -1.0};
        } else if (s == 0x80022C30) {
          c.regs.fpr[1] = {0.0, 0.0};
        }
      });
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    // The first word of the attribute block is a pointer to the stats block, so the hit points are
    // reached through two loads from kAttrs.
    f.set_u32(kAttrs, kStats);
    f.set_u32(kStats, 10);  // hit points
    f.set_f32(kStats + 4, 0.75f);
    f.set_u32(kAttrs + 0x04, 12);  // bounce wait
    f.set_f32(kAttrs + 0x08, 0.5f);
    f.set_f32(kAttrs + 0x0C, 0.25f);
    f.set_f32(kAttrs + 0x10, 20.0f);
    f.set_f32(kAttrs + 0x14, 2.5f);
    f.set_u16(kAttrs + 0x18, 30);
    f.set_u16(kAttrs + 0x1A, 4);
    // All sixteen bits are set so that sign extension shows: loaded as a signed halfword this
    // becomes 0xFFFFFFFF in the cooldown, not 0x0000FFFF.
    f.set_u16(kAttrs + 0x1C, 0xFFFF);
    f.set_u8(kAttrs + 0x1E, 3);
    f.set_u32(kItem + item::attrs, kCommonAttrs);
    f.set_f32(kCommonAttrs + item_attrs::gravity, 0.125f);
    f.set_f32(kCommonAttrs + item_attrs::fall_speed_limit, 2.5f);
    f.set_u32(0x804D6D40, kTuning);
    f.set_f32(kTuning + 8, 0.25f);
    f.set_f32(0x804DD854, 6.0f);
    f.set_f32(0x804DD858, 0.5f);
    f.set_f64(0x804DD860, std::bit_cast<f64>(u64(0x4330000080000000)));
    f.set_f32(0x804DD86C, 0.0f);
    f.set_f32(0x804DD88C, 0.1f);
    f.set_f32(0x804DD898, 1.0f);
    f.set_f32(0x804DD89C, 0.1f);
    f.set_f32(kItem + item::facing, 1.0f);
    f.set_u32(kFighterGObj + 0x2C, kFighter);
  }
  // The call log is emptied first, so index 0 in a test is the first call of this run. Tests put
  // further arguments in r4 and r5 before calling this and count on them being left alone.
  u32 run(u32 function) {
    f.clear_calls();
    return item_smoke::run(f, function, kGObj);
  }
  f32 f32_at(u32 addr) { return std::bit_cast<f32>(rt::read32(f.cpu(), addr)); }
  u32 word(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Gives the state argument of each state change in call order. The state service is a stub that
  // does not write the Item, so the state word keeps what the test put there and this list is the
  // way to see a transition.
  std::vector<u32> states_entered() const {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kEnterState)) out.push_back(c.arg(4));
    return out;
  }
  testing::PortFixture f;
  u32 created = kGObj, animation_runs = 1, floor_ahead = 1;
  f32 fighter_x = 4.0f;
  f64 draw = 0.75, hit = 3.0;
};

// This checks no results, just that each function returns and leaves the stack pointer where it
// began. The state, the held fighter and the argument registers are set again for each function
// because an earlier one may have changed them.
TEST_F(MorrowenSmoke, EveryFunctionRunsWithItsFrameClosed) {
  for (const u32 function : kFunctions) {
    SCOPED_TRACE(::testing::Message() << std::hex << function);
    f.set_u32(kItem + item::state, 2);
    f.set_u32(kItem + kCaptured, kFighterGObj);
    f.set_u32(kModelJoint + 0x14, 0);
    // The creation function takes a direction as its second argument, so it gets 1; the others get
    // 3 there, whether or not they read it.
    f.cpu().regs.gpr[4] = function == 0x802EA9FC ? 1 : 3;
    f.cpu().regs.gpr[5] = 2;
    f.cpu().regs.fpr[1] = {1.0, 1.0};
    f.cpu().regs.fpr[2] = {1.0, 1.0};
    run(function);
    EXPECT_EQ(f.cpu().regs.gpr[1], testing::kStackTop);
  }
}

TEST_F(MorrowenSmoke, SpawnSetUpFacesTheOpponentsAndFalls) {
  // Starting from all ones and all zeros shows that one bit alone changes in each byte: 0xFF
  // becomes 0xFB as bit 0x04 is cleared, and 0x00 becomes 0x40 as that bit is set.
  f.set_u8(kItem + 0xDCA, 0xFF);
  f.set_u8(kItem + 0xDCB, 0x00);
  f.set_f32(kItem + item::xC1C + 8, 1.25f);
  // A stale held fighter is planted so that the zero expected below has to be written by the
  // set-up.
  f.set_u32(kItem + kCaptured, 0x80AB0000);
  run(0x802E8BCC);
  EXPECT_EQ(f32_at(kItem + item::facing), -1.0f);
  EXPECT_EQ(f.calls_to(kSetFacingDir).at(0).arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCA), 0xFBu);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), 0x40u);
  EXPECT_EQ(word(kItem + kCooldown), 0xFFFFFFFFu);  // 0xFFFF sign-extended
  // The live box is copied to the saved box during set-up; its third float stands for the copy
  // here.
  EXPECT_EQ(f32_at(kItem + kSavedBox + 8), 1.25f);
  EXPECT_EQ(word(kItem + kCaptured), 0u);
  EXPECT_EQ(f.calls_to(0x80271590).at(0).arg(5), kItem + 0xE30);
  EXPECT_EQ(states_entered(), std::vector<u32>{10});
}

TEST_F(MorrowenSmoke, StageCreationEntersState0ThenFalls) {
  // The direction -1 has to end up as the float facing -1.0 and as the integer handed to the
  // collision record. The function is called directly because its first argument is the parent
  // object and not the enemy that run passes.
  f.cpu().regs.gpr[4] = u32(-1);
  f.clear_calls();
  f.cpu().regs.gpr[3] = 0x80700000;
  f.call(0x802EA9FC);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(3), 44u);
  EXPECT_EQ(f.calls_to(kCreate).at(0).arg(4), 0x80700000u);
  EXPECT_EQ(f32_at(kItem + item::facing), -1.0f);
  EXPECT_EQ(f.calls_to(kSetFacingDir).at(0).arg(4), 0xFFFFFFFFu);
  // State 0 is entered first and then replaced by the fall, so both the set and the order matter.
  EXPECT_EQ(states_entered(), (std::vector<u32>{0, 10}));
  EXPECT_EQ(f.calls_to(0x80370928).at(0).arg(3), kRoot);

  // When creation fails the function must return 0 and touch nothing else: the creation call is
  // the single one recorded.
  created = 0;
  f.clear_calls();
  f.cpu().regs.gpr[3] = 0x80700000;
  f.call(0x802EA9FC);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kCreate});
}

// The hit is added to the earlier damage and the sum is compared with the 10 hit points. 9 + 1 =
// 10 only equals them, so the enemy collapses or is knocked back depending on the floor, while 10
// + 1 = 11 is past them and gives state 15. States 14, 8 and 7 override this choice whatever the
// sum.
TEST_F(MorrowenSmoke, DamageReactionPicksTheStateByTotalAndState) {
  struct Case {
    u32 before, state;
    f64 hit;
    u32 floor;
    std::vector<u32> entered;
  };
  const Case cases[] = {
      {0, 2, 3.0, 1, {11}},   // light: 3 of 10 points
      {9, 2, 1.0, 1, {7}},    // strong with the floor ahead: collapse
      {9, 2, 1.0, 0, {11}},   // strong without it: knock-back
      {10, 2, 1.0, 1, {15}},  // past the hit points: knocked away
      {0, 14, 1.0, 1, {15}},  // thrown: defeated whatever the total
      {0, 8, 1.0, 1, {12}},   // lying down: the bounce while lying
      {4, 7, 9.0, 1, {}},     // collapsing: no damage counted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.before << " " << c.state);
    f.set_u32(kItem + item::damage_total, c.before);
    f.set_u32(kItem + item::state, c.state);
    // The reaction word and the held fighter are cleared so that no row depends on the one before
    // and none goes through the release of a fighter.
    f.set_u32(kItem + kReactions, 0);
    f.set_u32(kItem + kCaptured, 0);
    hit = c.hit;
    floor_ahead = c.floor;
    EXPECT_EQ(run(0x802E8CD8), 0u);
    EXPECT_EQ(states_entered(), c.entered);
    EXPECT_EQ(word(kItem + kCooldown), 0xFFFFFFFFu);
    if (c.state == 7) {
      // In the collapsing state the hit of 9 must leave the total at 4, although the damage
      // service would have answered.
      EXPECT_EQ(word(kItem + item::damage_total), c.before);
    }
  }
}

TEST_F(MorrowenSmoke, HitWhileHoldingLetsTheFighterGoFirst) {
  f.set_u32(kItem + item::state, 5);
  f.set_u32(kItem + kCaptured, kFighterGObj);
  f.set_u32(kItem + kPart, 0);
  f.set_f32(kItem + kOffsetZ, -12.0f);
  run(0x802E8CD8);
  ASSERT_FALSE(f.calls_to(kFreeFighter).empty());
  EXPECT_EQ(f.calls_to(kFreeFighter).at(0).arg(3), kFighterGObj);
  EXPECT_EQ(f.calls_to(kPartJObj).at(0).arg(3), kFighterGObj);
  EXPECT_EQ(word(kItem + kCaptured), 0u);
  // The release moves the enemy to the point found on the fighter's part, which the stub gives as
  // 7.5.
  EXPECT_EQ(f32_at(kItem + item::pos), 7.5f);
}

TEST_F(MorrowenSmoke, SeizeHoldsAtDepthAndEscapeLetsGoOnTheFloor) {
  f.set_f32(kItem + item::pos, 1.0f);
  // The fighter at 4 is to the right of the enemy at 1, so the facing expected after the seizing
  // is 1.
  fighter_x = 4.0f;
  f.cpu().regs.gpr[4] = kFighterGObj;
  f.cpu().regs.gpr[5] = 0;
  run(0x802EAAEC);
  EXPECT_EQ(word(kItem + kCaptured), kFighterGObj);
  EXPECT_EQ(f32_at(kItem + kOffsetZ), -12.0f);
  EXPECT_EQ(f32_at(kModelJoint + 0x40), -12.0f);
  EXPECT_EQ(f32_at(kItem + item::facing), 1.0f);
  EXPECT_EQ(states_entered(), std::vector<u32>{5});
  EXPECT_EQ(f.calls_to(0x80274FDC).at(0).arg(5), kFighterGObj);
  EXPECT_EQ(f.calls_to(0x8026AE84).at(0).arg(4), 0x135u);

  // The second half goes on from the seizing above: the held fighter and the depth of -12 are
  // still in the Item, and the release needs both. Collision mode 0 means on the floor, which
  // leads to state 6.
  f.set_u32(kItem + item::coll_mode, 0);
  run(0x802EAE80);
  EXPECT_EQ(word(kItem + kCaptured), 0u);
  EXPECT_EQ(f32_at(kModelJoint + 0x40), 0.0f);
  EXPECT_EQ(f.calls_to(kJointPoint).at(0).arg(3), kPartJoint);
  // The offset is the depth with its sign turned, -(-12) = 12, which undoes the shift of the
  // model. The joint's own depth goes back to 0 at the same time.
  EXPECT_EQ(f32_at(f.calls_to(kJointPoint).at(0).arg(4) + 8), 12.0f);
  EXPECT_EQ(states_entered(), std::vector<u32>{6});
}

TEST_F(MorrowenSmoke, FighterSideEndOfHoldStandsOrFalls) {
  // On the floor the enemy enters state 1 and bit 0x20 is set in the flag byte. In the air it
  // enters state 10, and its speed falls from 2 to 0.5. The speed and the byte are set again for
  // each pass because both passes share one Item.
  for (const u32 airborne : {0u, 1u}) {
    SCOPED_TRACE(airborne);
    f.set_u32(kItem + kCaptured, kFighterGObj);
    f.set_u32(kItem + item::coll_mode, airborne);
    f.set_f32(kItem + item::vel, 2.0f);
    f.set_u8(kItem + 0xDCB, 0);
    run(0x802EADD8);
    EXPECT_EQ(states_entered(), std::vector<u32>{airborne ? 10u : 1u});
    if (airborne) {
      EXPECT_EQ(f32_at(kItem + item::vel), 0.5f);
    } else {
      EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDCB), 0x20u);
    }
  }
}

// The fighter side's check with the ported accessor: a held word at or above
// 0x80000000 counts as held.
TEST_F(MorrowenSmoke, HoldCheckOfTheFighterSideReadsTheHeldWord) {
  // The fighter's unit is registered too, so the check runs with the real accessor at 0x802EAF28,
  // and just the capture it may lead to is stubbed.
  f.register_unit("vantor/ft/ftCo_800C7434");
  constexpr u32 kCheck = 0x800C74F4, kCapture = 0x800C7590;
  f.stub(kCapture);
  item_smoke::plant(f, kCheck, {0x802EAF28, kCapture});
  f.set_u32(kFighterGObj + 0x2C, kFighter);
  f.set_u32(kFighter + fighter::hit_attribute, 16);
  f.set_u32(kFighter + fighter::timer_2108, 0);
  f.set_u32(kFighter + fighter::motion_state_id, 20);
  // This links the fighter back to the enemy, and it is how the check reaches the held word. The
  // fighter's other values stay the same in both passes, so the held word alone decides the
  // result.
  f.set_u32(kFighter + fighter::x1868_gobj, kGObj);
  // 0x80AB0000 is negative as a signed number, so a test for greater than zero would take it for
  // nobody held. Held gives 0 and no capture; a zero word gives 1 and one capture.
  for (const u32 held : {0x80AB0000u, 0u}) {
    SCOPED_TRACE(held);
    f.set_u32(kItem + kCaptured, held);
    f.clear_calls();
    EXPECT_EQ(item_smoke::run(f, kCheck, kFighterGObj), held == 0 ? 1u : 0u);
    EXPECT_EQ(f.calls_to(kCapture).size(), held == 0 ? 1u : 0u);
  }
}

}  // namespace
}  // namespace item_morrowen_states_smoke_test
}  // namespace korv::game::item_morrowen_states_smoke_test
