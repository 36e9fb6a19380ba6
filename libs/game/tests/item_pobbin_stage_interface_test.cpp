// The pobbin on the port fixture: the creation's spawn request, scale and
// failed joint assert, the order of the stores the steps fix, the draws of
// the placement and the showing, the three state-change sites of the rise
// back, the dip and hold values, and the stage's report and countdown.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_kind_port.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_pobbin_stage_interface_test {
namespace item_pobbin_stage_interface_test {
namespace {

// The blocks lie at least 0x10000 apart, so the 0x1000 bytes that item_stores() scans from kItem
// cannot take in a store to the object, the joint or the parameters.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kP = 0x80630000;
constexpr u32 kJoint = 0x80650000, kCreator = 0x80680000, kOut = 0x80690000;

constexpr u32 kGroundScale = 0x801C0498, kEnter = 0x80268E5C, kSpawn = 0x8027B5B0, kAirborne = 0x802762BC,
              kHitboxesOff = 0x802756D0, kSetFlags = 0x80371D9C, kClearFlags = 0x80371F9C, kDirty = 0x803732E8,
              kRandi = 0x80380580, kAssert = 0x80388220, kSetBox = 0x80275D5C, kHitboxesOn = 0x802756E0;
constexpr u32 kPlace = 0x802EB6DC, kShow = 0x802EB870, kFloat = 0x802EBA00, kDip = 0x802EBD14, kHold = 0x802EBE5C,
              kRiseBack = 0x802EBFAC, kLanded = 0x802EC3F4, kRise = 0x802EC69C, kBox = 0x802EC9E8, kCreate = 0x802ECA70,
              kCountdown = 0x802ECC8C, kReport = 0x802ECCA4;

// Thrown by the kAssert stub to leave the port at the point of the assert. Without it the call
// would return and the port would run on past a joint it has just found missing.
struct AssertStop {};

// Holds one item with round parameter values, chosen so that sums and halves can be worked out by
// hand and compared exactly.
struct PobbinPort : ::testing::Test, item_kind_port::KindPort {
  // Answers for kRandi, taken from the front. A test fills it in the order of the draws it
  // expects; once it is empty, further draws answer 0.
  std::vector<u32> draws;

  PobbinPort() {
    f.register_unit("vantor/it/kinds/itpobbin");
    // kBox is one of the pobbin's own functions but is stubbed along with the outside ones, so the
    // tests of state entries see that it is called without needing box data in the item.
    for (const u32 s : {kEnter, kAirborne, kHitboxesOff, kHitboxesOn, kSetFlags, kClearFlags, kDirty, kSetBox, kBox,
                        0x8027B730u, 0x8027542Cu, 0x8000B1CCu})
      f.stub(s);
    f.stub(kRandi, [this](rt::Cpu& c) {
      c.regs.gpr[3] = draws.empty() ? 0 : draws.front();
      if (!draws.empty()) draws.erase(draws.begin());
    });
    f.stub(kAssert, [](rt::Cpu&) { throw AssertStop{}; });
    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kP);
    // The two wait bounds, 10 and 30, stand 20 apart. The next pair, -12.5 and 27.5, gives a
    // sideways range of exactly 40, and 40 and 25 further down give a height spread of 15.
    f.set_u32(kP + 0x04, 10);
    f.set_u32(kP + 0x08, 30);
    f.set_f32(kP + 0x0C, -12.5f);
    f.set_f32(kP + 0x10, 27.5f);
    f.set_f32(kP + 0x14, 150.0f);
    f.set_f32(kP + 0x18, 1.25f);
    f.set_f32(kP + 0x1C, 40.0f);
    f.set_f32(kP + 0x20, 25.0f);
    f.set_u32(kP + 0x2C, 21);
    f.set_f32(kP + 0x44, 6.0f);
    f.set_f32(kP + 0x4C, 2.25f);
    f.set_f32(kP + 0x50, 1.5f);
  }
  // Offsets into the item in the order they were stored, so comparing the vector pins the sequence
  // as well as the set of fields.
  std::vector<u32> item_stores() const { return stores_within(kItem, 0x1000); }
};

TEST_F(PobbinPort, CreationAsksForKind221AtTheFixedSpawnPoint) {
  // The request lies in the creation's own stack frame, at sp + 0x14 as checked below, so its
  // words are read while the call is running and not after the frame is gone.
  f.stub(kSpawn, [](rt::Cpu& c) {
    EXPECT_EQ(rt::read32(c, c.regs.gpr[4]), 0u);
    EXPECT_EQ(rt::read32(c, c.regs.gpr[4] + 4), 0x43480000u);  // 200.0
    EXPECT_EQ(rt::read32(c, c.regs.gpr[4] + 8), 0u);
    c.regs.gpr[3] = kGObj;
  });
  f.stub(kGroundScale, [](rt::Cpu& c) {
    EXPECT_EQ(c.regs.gpr[3], kGObj);
    c.regs.fpr[1] = {0.8125, 0.8125};
  });
  f.stub(kPlace);
  // A facing of -1 is planted so that the 0.0 expected afterwards can only come from the
  // creation's own store.
  f.set_f32(kItem + 0x2C, -1.0f);
  f.set_u32(kJoint + 0x14, 0x00800040);
  // The list names the call sites in the order they stand in the function. Site i returns to
  // offset 4 + 4 * i, so the three kDirty sites at places 3, 5 and 7 return to 16, 24 and 32. The
  // kAssert sites between them must be listed to keep that count, though a joint that is present
  // never reaches them.
  EXPECT_EQ(call(kCreate, {kSpawn, kGroundScale, kAssert, kDirty, kAssert, kDirty, kAssert, kDirty, kPlace}, kCreator),
            kGObj);
  const auto spawn = f.calls_to(kSpawn).at(0);
  EXPECT_EQ(spawn.arg(3), 221u);
  EXPECT_EQ(spawn.arg(4), spawn.sp + 0x14);
  EXPECT_EQ(spawn.arg(5), 0u);
  EXPECT_EQ(spawn.arg(6), 0u);
  EXPECT_EQ(spawn.arg(7), 1u);
  EXPECT_EQ(spawn.sp, testing::kStackTop - 136);
  for (const u32 o : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(f32_at(kJoint + o), 0.8125f) << o;
  EXPECT_EQ(testing::return_offsets(f, kCreate, kDirty), (std::vector<u32>{16, 24, 32}));
  for (const auto& d : f.calls_to(kDirty)) EXPECT_EQ(d.arg(3), kJoint);
  EXPECT_EQ(f32_at(kItem + 0x2C), 0.0f);
  EXPECT_EQ(u32_at(kItem + 0xE38), kCreator);
  EXPECT_EQ(u32_at(kItem + 0x3C0), 5u);
  EXPECT_EQ(f.calls_to(kPlace).at(0).arg(3), kGObj);
  // The scale first, the joint's three components, then facing, creator and 5.
  const std::vector<u32> item = item_stores();
  EXPECT_EQ(item, (std::vector<u32>{0x38, 0x2C, 0xE38, 0x3C0}));
}

TEST_F(PobbinPort, CreationStopsWhenNoItemOrNoJoint) {
  // With no item made the creation answers 0 right after the spawn, before it asks for the scale
  // or touches the item.
  answer(kSpawn, 0);
  EXPECT_EQ(call(kCreate, {kSpawn, kGroundScale}, kCreator), 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kSpawn}));
  EXPECT_TRUE(item_stores().empty());

  answer(kSpawn, kGObj);
  f.stub(kGroundScale, [](rt::Cpu& c) { c.regs.fpr[1] = {2.0, 2.0}; });
  // The object's joint word is cleared, which sends the creation into its first assert. The sites
  // are planted by hand because the call itself has to sit inside EXPECT_THROW.
  f.set_u32(kGObj + 0x28, 0);
  item_smoke::plant(f, kCreate, {kSpawn, kGroundScale, kAssert});
  f.clear_calls();
  f.cpu().regs.gpr[3] = kCreator;
  EXPECT_THROW(f.call(kCreate), AssertStop);
  const auto a = f.calls_to(kAssert).at(0);
  EXPECT_EQ(a.arg(3), 0x804D56F8u);
  EXPECT_EQ(a.arg(4), 776u);
  EXPECT_EQ(a.arg(5), 0x804D5700u);
  // The item's own scale is stored before the joint is looked at, so it is already in place when
  // the assert stops the creation.
  EXPECT_EQ(f32_at(kItem + 0x38), 2.0f);
}

TEST_F(PobbinPort, JointDirtyRuleOfTheCreation) {
  struct Case {
    u32 flags;
    bool dirtied;
  };
  // The joint is dirtied when 0x02000000 is clear and either 0x00800000 is set or 0x40 is clear.
  // So 0x40 alone blocks it, 0x00800040 lets it through, and 0x02800000 is blocked whatever the
  // other bit says. The last case sets everything except the two blocking bits.
  for (const Case k : {Case{0, true}, Case{0x40, false}, Case{0x00800040, true}, Case{0x00800000, true},
                       Case{0x02000000, false}, Case{0x02800000, false}, Case{0xFDFFFFBF, true}}) {
    SCOPED_TRACE(k.flags);
    answer(kSpawn, kGObj);
    f.stub(kGroundScale);
    f.stub(kPlace);
    f.set_u32(kJoint + 0x14, k.flags);
    call(kCreate, {kSpawn, kGroundScale, kAssert, kDirty, kAssert, kDirty, kAssert, kDirty, kPlace}, kCreator);
    // The kDirty stub leaves the flags as they were, so each of the three scale components meets
    // the same test and the count is three or none.
    EXPECT_EQ(f.calls_to(kDirty).size(), k.dirtied ? 3u : 0u);
  }
}

TEST_F(PobbinPort, PlacementDrawsTheRangeThenTheWait) {
  // The first draw is the place in the range, -12.5 + 17 = 4.5. The second is the wait, stored as
  // the bare 9 without the lower bound of 10 added.
  draws = {17, 9};
  f.set_u8(kItem + 0xDCB, 0x20);
  call(kPlace, {kRandi, kAirborne, kRandi, kHitboxesOff, kSetFlags, kEnter, kBox}, kGObj);
  ASSERT_EQ(f.calls_to(kRandi).size(), 2u);
  EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 40u);
  EXPECT_EQ(f.calls_to(kRandi)[1].arg(3), 20u);  // the distance of 10 and 30, not 30
  EXPECT_EQ(f32_at(kItem + 0x4C), 4.5f);
  EXPECT_EQ(u32_at(kItem + 0xDF4), 9u);
  EXPECT_EQ(f32_at(kItem + 0x54), 2.0f);
  // Velocity z, y, x in this order, after the position.
  const std::vector<u32> item = item_stores();
  // Only the first six stores are compared; what the placement stores after them is left open
  // here.
  const std::vector<u32> head(item.begin(), item.begin() + 6);
  EXPECT_EQ(head, (std::vector<u32>{0x4C, 0x50, 0x54, 0x48, 0x44, 0x40}));
  EXPECT_EQ(f.calls_to(kSetFlags).at(0).arg(4), 0x10u);
  EXPECT_EQ(f.calls_to(kEnter).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kEnter).at(0).arg(5), 2u);

  // Equal ends on both ranges: each draw is still made, with a bound of 0, and the position falls
  // on the end itself.
  f.set_f32(kP + 0x10, -12.5f);
  f.set_u32(kP + 0x08, 10);
  draws = {0, 0};
  call(kPlace, {kRandi, kAirborne, kRandi, kHitboxesOff, kSetFlags, kEnter, kBox}, kGObj);
  EXPECT_EQ(f.calls_to(kRandi)[0].arg(3), 0u);
  EXPECT_EQ(f.calls_to(kRandi)[1].arg(3), 0u);
  EXPECT_EQ(f32_at(kItem + 0x4C), -12.5f);
}

TEST_F(PobbinPort, ShowingHalvesTheRangeAndDrawsTheCruisingHeight) {
  // The home position is the low end plus the whole half-range, -12.5 + 20 = 7.5, not the true
  // middle of 8.0. The height is the smaller bound plus the draw, 25 + 11 = 36, out of a spread of
  // 40 - 25 = 15.
  draws = {11};
  f.set_f32(kP + 0x10, 28.5f);  // half of 41.0: 20.5, whole units 20
  call(kShow, {kRandi, kClearFlags, kEnter, kBox}, kGObj);
  EXPECT_EQ(f32_at(kItem + 0xE2C), 7.5f);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 15u);
  EXPECT_EQ(f32_at(kItem + 0xE30), 36.0f);
  EXPECT_EQ(f32_at(kItem + 0x44), -1.25f);
  EXPECT_EQ(f.calls_to(kClearFlags).at(0).arg(3), kJoint);
  EXPECT_EQ(f.calls_to(kClearFlags).at(0).arg(4), 0x10u);
}

TEST_F(PobbinPort, RiseBackTakesItsThreeSitesInStepOrder) {
  struct Case {
    const char* what;
    f32 cruise, y, held;
    u32 state, flags, site;
  };
  // The distance is cruise minus y, and the parameter at 0x4C, 2.25, is both the least distance
  // and the rise speed. 20 - 7.75 = 12.25 rises; 10 - 7.75 = 2.25 does not, since the rise needs
  // more than the least. Quarters are exact in binary, so that case really meets the boundary.
  // Below it, a held state of 2 returns to 2 and the other held values shown go to 5.
  for (const Case k :
       {Case{"a rise", 20.0f, 7.75f, 4.0f, 5, 1, 0}, Case{"exactly the least distance", 10.0f, 7.75f, 4.0f, 5, 1, 1},
        Case{"close, held in state 5", 9.0f, 7.75f, 5.0f, 5, 1, 1},
        Case{"close, held in state 2", 9.0f, 7.75f, 2.0f, 2, 1, 2}}) {
    SCOPED_TRACE(k.what);
    f.set_f32(kItem + 0xE30, k.cruise);
    f.set_f32(kItem + 0x50, k.y);
    f.set_f32(kItem + 0xE04, k.held);
    f.set_f32(kItem + 0xE14, 9.75f);
    f.set_f32(kItem + 0xE18, -0.5f);
    f.set_f32(kItem + 0xE1C, 0.125f);
    // 77 and 5 mark the two counters, so the checks below can tell a path that leaves them alone
    // from one that rewrites them.
    f.set_u32(kItem + 0xDF4, 77);
    f.set_u32(kItem + 0xDF8, 5);
    call(kRiseBack, {kEnter, kEnter, kEnter}, kGObj);
    ASSERT_EQ(f.calls_to(kEnter).size(), 1u);
    EXPECT_EQ(f.calls_to(kEnter)[0].arg(4), k.state);
    EXPECT_EQ(f.calls_to(kEnter)[0].arg(5), k.flags);
    // All three sites call the same function, so only the return address, 4, 8 or 12, tells which
    // one was taken.
    EXPECT_EQ(testing::return_offsets(f, kRiseBack, kEnter), (std::vector<u32>{4 + 4 * k.site}));
    if (k.site == 0) {
      EXPECT_EQ(f32_at(kItem + 0x44), 2.25f);
      EXPECT_EQ(u32_at(kItem + 0xE00), 12u);  // 12.25 truncated
      // The divisor is twice the whole distance plus the speed, 2 * 12 + 2.25 = 26.25. It uses the
      // truncated 12; with 12.25 it would be 26.75.
      EXPECT_EQ(f32_at(kItem + 0xE0C), -(2.25f * 2.25f) / 26.25f);
      EXPECT_EQ(u32_at(kItem + 0xDF4), 0u);
    } else {
      // Both close paths put back the motion saved in 0xE14 to 0xE1C, with the frame count cut
      // from 9.75 to 9. Only the return to state 2 also renews the wait from the parameters and
      // clears 0xDF8.
      EXPECT_EQ(f32_at(kItem + 0x44), -0.5f);
      EXPECT_EQ(f32_at(kItem + 0xE0C), 0.125f);
      EXPECT_EQ(u32_at(kItem + 0xE00), 9u);
      EXPECT_EQ(u32_at(kItem + 0xDF4), k.site == 2 ? 21u : 77u);
      EXPECT_EQ(u32_at(kItem + 0xDF8), k.site == 2 ? 0u : 5u);
    }
  }
}

TEST_F(PobbinPort, DipAndHoldSaveTheMotion) {
  f.set_u32(kItem + 0x24, 12);
  f.set_f32(kItem + 0x44, 0.75f);
  f.set_f32(kItem + 0xE0C, -0.0625f);
  // The frame count is signed: 0xFFFFFFFB is saved as -5.0, not as a number near four billion. The
  // state is saved as a float too, 12 as 12.0, which is the form the rise back compares later.
  f.set_u32(kItem + 0xE00, 0xFFFFFFFB);
  f.set_f32(kItem + 0xE28, 2.5f);
  f.set_f32(kItem + 0x50, 33.0f);
  call(kDip, {kEnter}, kGObj);
  EXPECT_EQ(f32_at(kItem + 0xE04), 12.0f);
  EXPECT_EQ(f32_at(kItem + 0xE18), 0.75f);
  EXPECT_EQ(f32_at(kItem + 0xE1C), -0.0625f);
  EXPECT_EQ(f32_at(kItem + 0xE14), -5.0f);
  EXPECT_EQ(f32_at(kItem + 0x44), -2.5f);
  // The dip speed of 2.5 becomes a downward velocity and a tenth of it the acceleration, 0.25. The
  // height of 33.0 is kept as the level the dip started from.
  EXPECT_EQ(f32_at(kItem + 0xE0C), 0.25f);
  EXPECT_EQ(u32_at(kItem + 0xDF4), 19u);
  EXPECT_EQ(f32_at(kItem + 0xE20), 33.0f);
  EXPECT_EQ(f.calls_to(kEnter).at(0).arg(4), 3u);
  EXPECT_EQ(f.calls_to(kEnter).at(0).arg(5), 2u);

  f.set_u32(kItem + 0x24, 3);
  // 0x8000 would come out as 0xFFFF8000 if the wait were read as a signed halfword.
  f.set_u32(kP + 0x40, 0x8000);
  call(kHold, {kEnter}, kGObj);
  EXPECT_EQ(f32_at(kItem + 0xE04), 3.0f);
  EXPECT_EQ(u32_at(kItem + 0xDF4), 0x8000u);
  EXPECT_EQ(f.calls_to(kEnter).at(0).arg(4), 4u);
  const std::vector<u32> item = item_stores();
  EXPECT_EQ(std::vector<u32>(item.begin() + 4, item.begin() + 7), (std::vector<u32>{0x48, 0x44, 0x40}));
}

TEST_F(PobbinPort, LandingClearsInItsOrder) {
  // 0xA5 has the bit 0x20 set among others. Landing turns it into 0x85, so that bit alone is
  // cleared and its neighbours stay.
  f.set_u8(kItem + 0xDCB, 0xA5);
  call(kLanded, {kEnter, kBox}, kGObj);
  const std::vector<u32> item = item_stores();
  EXPECT_EQ(item, (std::vector<u32>{0x48, 0x44, 0x40, 0xDCB, 0x78, 0x74, 0x70}));
  EXPECT_EQ(u8_at(kItem + 0xDCB), 0x85u);
}

TEST_F(PobbinPort, RiseNearTheCruisingHeightRaisesIt) {
  // Being closer than the parameter at 0x44 lifts the cruising height by 20, which leaves 50 - 27
  // = 23 to rise. The deceleration follows the same form as the rise back, 1.5 squared over 2 * 23
  // + 1.5. The second half starts 10 below, so the height of 30 stays.
  f.set_f32(kItem + 0xE30, 30.0f);
  f.set_f32(kItem + 0x50, 27.0f);  // 3.0 short of it, nearer than 6.0
  call(kRise, {kAirborne, kHitboxesOn, kEnter, kBox}, kGObj);
  EXPECT_EQ(f32_at(kItem + 0xE30), 50.0f);
  EXPECT_EQ(u32_at(kItem + 0xE00), 23u);
  EXPECT_EQ(f32_at(kItem + 0x44), 1.5f);
  EXPECT_EQ(f32_at(kItem + 0xE0C), -2.25f / 47.5f);
  EXPECT_EQ(f.calls_to(kAirborne).at(0).arg(3), kItem);
  EXPECT_EQ(f.calls_to(kEnter).at(0).arg(4), 12u);
  EXPECT_EQ(f.calls_to(kEnter).at(0).arg(5), 1u);

  f.set_f32(kItem + 0xE30, 30.0f);
  f.set_f32(kItem + 0x50, 20.0f);
  call(kRise, {kAirborne, kHitboxesOn, kEnter, kBox}, kGObj);
  EXPECT_EQ(f32_at(kItem + 0xE30), 30.0f);
  EXPECT_EQ(u32_at(kItem + 0xE00), 10u);
}

TEST_F(PobbinPort, StageReadsCountdownAndRaisedPosition) {
  // The countdown is answered as the whole word: a byte or a clamp at zero would lose 0xFFFFFF85.
  f.set_u32(kItem + 0xDF4, 0xFFFFFF85);
  EXPECT_EQ(call(kCountdown, {}, kGObj), 0xFFFFFF85u);
  EXPECT_TRUE(log.empty());

  f.set_f32(kItem + 0x4C, -3.0f);
  f.set_f32(kItem + 0x50, 5.5f);
  f.set_f32(kItem + 0x54, 2.0f);
  f.set_f32(kItem + 0xE24, 0.25f);
  f.set_u32(kItem + 0x24, 0x8000000C);
  // The report takes the object, the state's address and the position's address in r3 to r5,
  // loaded by hand here.
  f.cpu().regs.gpr[5] = kOut + 0x10;
  f.clear_calls();
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = kOut;
  log = f.call(kReport);
  EXPECT_EQ(u32_at(kOut), 0x8000000Cu);
  EXPECT_EQ(f32_at(kOut + 0x10), -3.0f);
  // The offset at 0xE24 is added to the reported y alone, 5.5 + 0.25. The item keeps its own 5.5,
  // and the report stores nothing in it.
  EXPECT_EQ(f32_at(kOut + 0x14), 5.75f);
  EXPECT_EQ(f32_at(kOut + 0x18), 2.0f);
  EXPECT_EQ(f32_at(kItem + 0x50), 5.5f);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_TRUE(stores_within(kItem, 0x1000).empty());
}

// A whole bob of half-length 3 frame by frame, with no sideways move: four
// frames down, two up, the pause counted out, then the next half reversed.
TEST_F(PobbinPort, FloatBobCycle) {
  constexpr u32 kPhys2 = 0x802EBB38;
  f.set_u32(kP + 0x28, 3);
  // Six frames are two halves of 3. Frames at counts 6 to 3 subtract 0.25 and those at 2 and 1 add
  // it back, so the speed ends at -0.5 and not at 0. Two pause frames follow, the second of which
  // reloads count and pause and flips the sign, and the ninth frame leaves the count at 5.
  f.set_u32(kItem + 0xE00, 6);
  f.set_f32(kItem + 0xE10, 2.0f);
  f.set_f32(kItem + 0xE0C, 0.25f);
  f.set_f32(kItem + 0x44, 0.0f);
  // A long wait keeps the sideways move from starting, so no draw is made; it still drops by one
  // each frame, to 991 after nine.
  f.set_u32(kItem + 0xDF4, 1000);
  std::vector<f32> vy, pause;
  for (int frame = 0; frame < 9; ++frame) {
    call(kPhys2, {kRandi}, kGObj);
    EXPECT_TRUE(f.calls().empty());
    vy.push_back(f32_at(kItem + 0x44));
    pause.push_back(f32_at(kItem + 0xE10));
  }
  EXPECT_EQ(vy, (std::vector<f32>{-0.25f, -0.5f, -0.75f, -1.0f, -0.75f, -0.5f, -0.5f, -0.5f, -0.25f}));
  EXPECT_EQ(pause, (std::vector<f32>{2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 1.0f, 2.0f, 2.0f}));
  EXPECT_EQ(f32_at(kItem + 0xE0C), -0.25f);
  EXPECT_EQ(u32_at(kItem + 0xE00), 5u);
  EXPECT_EQ(u32_at(kItem + 0xDF4), 991u);
}

// The rest plays its animation a drawn number of times: the spread is the
// distance of the two signed bytes, cut to eight bits.
TEST_F(PobbinPort, RestCyclesFromSignedBytes) {
  constexpr u32 kRest = 0x802EC4D0;
  struct Case {
    u8 base, other;
    u32 spread, drawn, count;
  };
  // The count is the first byte, read as signed, plus the draw: 0x80 with 200 gives -128 + 200 =
  // 72. The first byte is the base even when it is the larger one, as in 0x7F against 0x80, and a
  // negative result is kept as it is.
  for (const Case k :
       {Case{3, 5, 2, 1, 4}, Case{3, 5, 2, 0, 3}, Case{0x80, 0x7F, 255, 200, 72}, Case{0x7F, 0x80, 255, 0, 127},
        Case{0xFE, 0x00, 2, 1, 0xFFFFFFFF}, Case{0x80, 0x00, 128, 0, 0xFFFFFF80}}) {
    SCOPED_TRACE(k.spread);
    f.set_u8(kP + 0x54, k.base);
    f.set_u8(kP + 0x55, k.other);
    draws = {k.drawn};
    call(kRest, {kRandi, kEnter}, kGObj);
    EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), k.spread);
    EXPECT_EQ(u32_at(kItem + 0xDF4), k.count);
    EXPECT_EQ(f.calls_to(kEnter).at(0).arg(4), 10u);
    EXPECT_EQ(f.calls_to(kEnter).at(0).arg(5), 2u);
  }
}

// A received hit counts three runs down and turns to state 7 on the fourth;
// a dealt hit turns at once and keeps state 7.
TEST_F(PobbinPort, HitCountdownRunsOfTheAnimation) {
  constexpr u32 kAnim7 = 0x802EC25C, kFall = 0x802EC35C, kRunning = 0x80272C6C;
  f.stub(kFall);
  answer(kRunning, 1);
  f.set_u32(kItem + 0x24, 6);
  f.set_u32(kItem + 0xDF4, 3);
  std::vector<u32> counts, entered;
  for (int run = 0; run < 5; ++run) {
    EXPECT_EQ(call(kAnim7, {kEnter, kRunning, kFall}, kGObj), 0u);
    counts.push_back(u32_at(kItem + 0xDF4));
    entered.push_back(u32(f.calls_to(kEnter).size()));
    if (!f.calls_to(kEnter).empty()) {
      EXPECT_EQ(f.calls_to(kEnter)[0].arg(4), 7u);
      EXPECT_EQ(f.calls_to(kEnter)[0].arg(5), 1u);
      // The kEnter stub changes nothing in the item, so the test moves the state word to 7 itself.
      // That makes the fifth run meet the spent counter in state 7 and leave it at -1.
      f.set_u32(kItem + 0x24, 7);
    }
    EXPECT_TRUE(f.calls_to(kFall).empty());
  }
  EXPECT_EQ(counts, (std::vector<u32>{2, 1, 0, 0xFFFFFFFF, 0xFFFFFFFF}));
  EXPECT_EQ(entered, (std::vector<u32>{0, 0, 0, 1, 0}));

  // Already in state 7, a counter of 0 still drops to -1 but no state is entered again; with the
  // animation over, the fall follows in the same call.
  f.set_u32(kItem + 0xDF4, 0);
  answer(kRunning, 0);
  call(kAnim7, {kEnter, kRunning, kFall}, kGObj);
  EXPECT_EQ(targets(), (std::vector<u32>{kRunning, kFall}));
  EXPECT_EQ(u32_at(kItem + 0xDF4), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace item_pobbin_stage_interface_test
}  // namespace korv::game::item_pobbin_stage_interface_test
