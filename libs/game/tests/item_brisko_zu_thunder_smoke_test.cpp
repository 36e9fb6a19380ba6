// The thunder ball and its trail items on the port fixture: the ball's
// creation and histories, the trail it grows, its steering, its ends and
// reversal, the shield bounce and the queries; the trail items' creation,
// flicker, placement after the ball and release.
#include <gtest/gtest.h>

#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_brisko_zu_thunder_smoke_test {
namespace item_brisko_zu_thunder_smoke_test {
namespace {

namespace it = item;

// The fixture sets up a ball item and a trail item, registers the units of both and stubs the
// callees outside them, so a ball function that calls a trail function runs the ported code of
// both. Each test then runs several functions in a row on the same memory, and later steps build
// on what earlier ones left there. The stubs give fixed answers, such as cosine 1 and sine 0,
// which keeps the expected numbers short. Some closing runs have no check of their own and just
// have to complete.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kOwner = 0x80690000, kVecA = 0x806A0000, kOut = 0x806A0100;
constexpr u32 kTrail = 0x80700000, kTrailItem = 0x80710000, kTrailRoot = 0x80720000, kTrailModel = 0x80730000;

constexpr u32 kCross = 0x8000D530, kAngle = 0x8000D620, kMirror = 0x8000DC6C, kAtan2 = 0x80022C30;
constexpr u32 kLStick = 0x800865D8, kHold = 0x80117D9C, kRemove = 0x80117DD4, kCheckOwn = 0x80117F00;
constexpr u32 kStage = 0x80225194, kDb = 0x80225DD8, kKeepApart = 0x80267454, kSpawn = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kSerial = 0x8026AE60, kOffFloor = 0x8026B3A8, kForget = 0x8026B894;
constexpr u32 kCollBox = 0x8026BB68, kStageStep = 0x8026DA08, kHitboxesOff = 0x802725D4, kShowModel = 0x80272940;
constexpr u32 kLife = 0x80273130, kSetLife = 0x80275158, kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kSetFlags = 0x80371D9C, kClearFlags = 0x80371F9C, kMarkSub = 0x803732E8;

constexpr u32 kPosQuery = 0x802AB3F0, kSpeedQuery = 0x802AB468, kContact = 0x802AB4B8, kOwnerQuery = 0x802AB568;
constexpr u32 kCreate = 0x802AB58C, kEnd = 0x802AB90C, kDropOwner = 0x802AB9C0, kStart = 0x802ABA4C;
constexpr u32 kAnim = 0x802ABBB0, kPhys = 0x802ABCDC, kColl = 0x802AC000, kDmgDealt = 0x802AC050;
constexpr u32 kHit2 = 0x802AC074, kReverse = 0x802AC098, kHit3 = 0x802AC338, kShieldBounce = 0x802AC35C;
constexpr u32 kHit4 = 0x802AC3F8, kEvtUnk = 0x802AC41C;
constexpr u32 kTrailCreate = 0x802AC43C, kTrailDetach = 0x802AC58C, kTrailDropOwner = 0x802AC5D8;
constexpr u32 kTrailEnter = 0x802AC604, kTrailAnim = 0x802AC62C, kTrailPhys = 0x802AC6B0, kTrailColl = 0x802AC8A0;

// Offsets into the ball's item. A trail item uses the word at 0xDD4 differently: there it holds
// the ball it follows.
constexpr u32 kTrails = 0xDD4, kPosHistory = 0xDEC, kHeading = 0xEAC, kSpeed = 0xEEC, kFrames = 0xEF8;
constexpr u32 kTrailCount = 0xEFC, kReleased = 0xF00, kCaster = 0xF04;

struct BriskoZuThunder : ::testing::Test {
  BriskoZuThunder() {
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    item_smoke::set_up_item(f, kTrail, kTrailItem, kTrailRoot, kKindData, kAttrs);
    f.set_u32(kTrailRoot + 0x10, kTrailModel);
    f.set_u32(kItem + it::owner, kOwner);
    f.set_u32(kItem + kCaster, kOwner);
    f.set_f32(kItem + it::facing, 1.0f);
    const f32 attrs[] = {40, 3, 90, 0.5f, 10};
    for (u32 n = 0; n < 5; ++n) f.set_f32(kAttrs + 4 * n, attrs[n]);
    // Item kinds by trail index: index 3 reads 173, the kind the trail test expects in the
    // descriptor.
    for (u32 n = 0; n < 6; ++n) f.set_u32(0x803F6C18 + 4 * n, 170 + n);
    // Reads the member at call time, so a test can switch from the ball to the trail item, or the
    // other way, before a run.
    f.stub(kSpawn, [this](rt::Cpu& c) { c.regs.gpr[3] = spawned; });
    // Stores the requested state in the item behind the object, so a test can read which state was
    // entered.
    f.stub(kEnterState,
           [](rt::Cpu& c) { rt::write32(c, rt::read32(c, c.regs.gpr[3] + 0x2C) + it::state, c.regs.gpr[4]); });
    f.stub(kHold, [this](rt::Cpu& c) { c.regs.gpr[3] = hold; });
    f.stub(kSerial, [](rt::Cpu& c) { c.regs.gpr[3] = 77; });
    f.stub(kStage, [](rt::Cpu& c) { c.regs.gpr[3] = 84; });
    // Stick y is not written, so it is whatever the caller's stack held; x at 1.0 is beyond the
    // 0.5 threshold and is enough to steer.
    f.stub(kLStick, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], 0x3F800000); });  // stick x 1.0
    f.stub(kAngle, [](rt::Cpu& c) { c.regs.fpr[1] = {1.5, 1.5}; });
    f.stub(kCross, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[5] + 8, 0xBF800000); });  // clockwise
    // With cosine 1 and sine 0 the steered velocity is (speed, 0) for whatever heading comes out.
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1] = {0.0, 0.0}; });
    f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    f.stub(kLife, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    for (const u32 callee : {kMirror, kRemove, kCheckOwn, kDb, kKeepApart, kOffFloor, kForget, kCollBox, kStageStep,
                             kHitboxesOff, kShowModel, kSetLife, kSetFlags, kClearFlags, kMarkSub})
      f.stub(callee);
    f.register_unit("vantor/it/kinds/itbriskozuthunderball");
    f.register_unit("vantor/it/kinds/itbriskozuthundertrail");
  }
  u32 run(u32 function, u32 r3 = kGObj) { return item_smoke::run(f, function, r3); }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  f64 fl(u32 addr) { return ppc::single_to_double(w(addr)); }

  u32 spawned = kGObj, hold = 1;
  testing::PortFixture f;
};

TEST_F(BriskoZuThunder, CreationFillsTheHistoriesAndStartsStraightUp) {
  // The spawn descriptor lies in the function's own stack frame, 160 bytes below the stack top and
  // 0x30 into it. It is read after the return, so it has to be checked before another run reuses
  // that stack.
  constexpr u32 kDesc = testing::kStackTop - 160 + 0x30;
  f.set_f32(kVecA, 2.0f);
  f.set_f32(kVecA + 8, 6.0f);
  f.cpu().regs.gpr[4] = kVecA;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  EXPECT_EQ(run(kCreate, kOwner), kGObj);
  EXPECT_EQ(w(kDesc + 0x08), 69u);
  EXPECT_EQ(w(kDesc + 0x40), 77u);
  EXPECT_EQ(fl(kDesc + 0x28), 0.0);
  EXPECT_EQ(fl(kItem + kPosHistory + 15 * 12 + 8), 6.0);  // the caller's depth kept
  EXPECT_EQ(fl(kItem + kSpeed), 3.0);
  // The sine stub answers 0, so an upward speed of 3.0 shows that the start takes the speed
  // straight from the attributes.
  EXPECT_EQ(fl(kItem + it::vel + 4), 3.0);
  EXPECT_EQ(w(kItem + kCaster), kOwner);
  EXPECT_EQ(targets().back(), kKeepApart);
}

TEST_F(BriskoZuThunder, FlightGrowsTrailsSteersAndEnds) {
  // From here the spawn answer is the trail object, so the ball's first frame creates and links
  // that one.
  spawned = kTrail;
  f.set_u32(kItem + it::hit_group, 77);
  EXPECT_EQ(run(kAnim), 0u);
  EXPECT_EQ(w(kItem + kTrails), kTrail);
  EXPECT_EQ(w(kItem + kTrailCount), 1u);
  EXPECT_EQ(w(kItem + kFrames), 1u);
  EXPECT_EQ(w(kTrailItem + 0xDD4), kGObj);
  EXPECT_EQ(w(kTrailItem + it::state), 0u);
  // Clockwise by a full step of 10 degrees.
  f.set_f32(kItem + kHeading, 1.0f);
  f.set_f32(kItem + kSpeed, 3.0f);
  run(kPhys);
  EXPECT_EQ(fl(kItem + kHeading + 4), 1.0);
  // fnmsubs gives 1 - 0.0174533 * 10, about 0.8255, with a single rounding; a product rounded on
  // its own could differ in the last bit.
  EXPECT_EQ(w(kItem + kHeading), ppc::stfs_bits(ppc::fnmsubs(0.01745329238474369, 10.0, 1.0)));
  EXPECT_EQ(fl(kItem + it::vel), 3.0);
  // The steering above left velocity x at 3.0, so the wall lies in the direction of travel and
  // counts as a contact.
  f.set_u32(kItem + it::coll + 0x134, 0x1);  // a wall to the right of a ball moving right
  EXPECT_EQ(run(kColl), 1u);
  f.cpu().regs.gpr[4] = kItem + it::coll;
  EXPECT_EQ(run(kContact), 1u);
  hold = 0;
  EXPECT_EQ(run(kAnim), 1u);
  for (const u32 fn : {kDmgDealt, kHit2, kHit3, kHit4}) EXPECT_EQ(run(fn), 1u);
  EXPECT_EQ(w(kItem + kCaster), 0u);
  EXPECT_EQ(w(kItem + kTrails), 0u);
  EXPECT_EQ(w(kTrailItem + 0xDD4), 0u);  // the trail item let go
  // The first of the four hit functions ends the ball and tells the caster; it also clears the
  // caster word, so the other three have nobody to tell.
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);
  run(kStart);
  run(kEnd);
}

TEST_F(BriskoZuThunder, ReversalBounceQueriesAndOwner) {
  f.set_u32(kItem + kTrails + 4, kTrail);
  f.set_f32(kItem + kHeading, 4.0f);
  EXPECT_EQ(run(kReverse), 0u);
  EXPECT_EQ(w(kItem + kReleased), 1u);
  EXPECT_EQ(w(kItem + kCaster), 0u);
  // 4 + pi is about 7.1416, above 2 pi, so one turn is taken off and about 0.8584 remains.
  EXPECT_NEAR(fl(kItem + kHeading), 4.0 + 3.141592653589793 - 6.283185307179586, 1e-6);
  EXPECT_EQ(w(kItem + kHeading + 15 * 4), w(kItem + kHeading));
  EXPECT_EQ(w(kItem + kTrails + 4), 0u);
  EXPECT_EQ(f.calls_to(kCheckOwn).at(0).arg(4), kGObj);
  EXPECT_EQ(run(kShieldBounce), 0u);
  EXPECT_EQ(fl(kItem + kHeading), 0.5);
  // The query's index counts trail items, which sit two history entries apart: index 2 reads entry
  // 4, at 24 * 2 = 48 bytes.
  f.set_f32(kItem + kPosHistory + 24 * 2, 9.0f);
  f.cpu().regs.gpr[4] = kOut;
  f.cpu().regs.gpr[5] = 2;
  run(kPosQuery);
  EXPECT_EQ(fl(kOut), 9.0);
  // The argument registers are volatile, so they are loaded again before each run.
  f.cpu().regs.gpr[4] = kOut;
  run(kPosQuery, 0);
  EXPECT_EQ(w(kOut), 0u);
  f.cpu().regs.gpr[4] = kOut;
  run(kSpeedQuery);
  EXPECT_EQ(run(kOwnerQuery), kOwner);
  EXPECT_EQ(run(kOwnerQuery, 0), 0u);
  // A released ball keeps its owner.
  run(kDropOwner);
  EXPECT_EQ(w(kItem + it::owner), kOwner);
  f.set_u32(kItem + kReleased, 0);
  f.set_u32(kItem + kTrails, kTrail);
  f.set_u32(kTrailItem + it::owner, kOwner);
  run(kDropOwner);
  EXPECT_EQ(w(kItem + it::owner), 0u);
  EXPECT_EQ(w(kTrailItem + it::owner), 0u);
  f.cpu().regs.gpr[4] = kOwner;
  run(kEvtUnk);
}

TEST_F(BriskoZuThunder, TrailFollowsTheBallAndFlickers) {
  constexpr u32 kDesc = testing::kStackTop - 144 + 0x2C;
  spawned = kTrail;
  f.cpu().regs.gpr[4] = kGObj;
  f.cpu().regs.gpr[5] = kVecA;
  f.cpu().regs.gpr[6] = 3;
  f.cpu().regs.gpr[7] = 77;
  EXPECT_EQ(run(kTrailCreate, 0), kTrail);
  EXPECT_EQ(w(kDesc + 0x08), 173u);
  EXPECT_EQ(w(kDesc + 0x40), 77u);
  EXPECT_TRUE(f.calls_to(kDb).empty());  // no owner
  // The table has six kinds, so index 6 is the first one refused, with 0 as the result.
  f.cpu().regs.gpr[6] = 6;
  EXPECT_EQ(run(kTrailCreate, 0), 0u);
  f.set_u32(kTrailItem + 0xDD4, kGObj);
  f.set_u32(kTrailItem + 0xDD8, 1);
  f.set_f32(kTrailItem + it::facing, 1.0f);
  f.set_f32(kItem + kSpeed, 3.0f);
  // Index 1 reads history entry 2, which starts 24 bytes into the array; its x is the position
  // expected below.
  f.set_f32(kItem + kPosHistory + 24, 4.0f);
  run(kTrailPhys, kTrail);
  EXPECT_EQ(fl(kTrailItem + it::pos), 4.0);
  // Scale is 2 * speed / 4, so a speed of 3 gives 1.5. The rotation is the stubbed angle 0.5 times
  // minus the facing of 1.
  EXPECT_EQ(fl(kTrailRoot + 0x34), 1.5);
  EXPECT_EQ(fl(kTrailRoot + 0x1C), -0.5);
  EXPECT_EQ(run(kTrailAnim, kTrail), 0u);
  EXPECT_EQ(f.calls_to(kClearFlags).at(0).arg(3), kTrailModel);
  run(kTrailAnim, kTrail);
  EXPECT_EQ(f.calls_to(kSetFlags).size(), 1u);
  EXPECT_EQ(run(kTrailColl, kTrail), 0u);
  run(kTrailDropOwner, kTrail);
  // Detaching clears the link to the ball, and the next animation step answers 1 to end the trail
  // item.
  run(kTrailDetach, kTrail);
  EXPECT_EQ(run(kTrailAnim, kTrail), 1u);
  run(kTrailEnter, kTrail);
}

}  // namespace
}  // namespace item_brisko_zu_thunder_smoke_test
}  // namespace korv::game::item_brisko_zu_thunder_smoke_test
