// The bow's arrow on the port fixture: its creation on the fighter, the
// release with the charge's speed and damage and the trail it starts, the
// flight, the sticking and wobble, the shield and the hit callbacks, each
// reached once with plausible state.
#include <gtest/gtest.h>

#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_hestor_arrow_smoke_test {
namespace item_hestor_arrow_smoke_test {
namespace {

namespace it = item;

// Guest addresses picked for the test's records, spaced so that they do not overlap. kTrailA and
// kTrailB are the joints that the loading stub answers for the two trail descriptors.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kKindData = 0x80630000;
constexpr u32 kAttrs = 0x80640000, kOwner = 0x80690000, kVecA = 0x806A0000, kVecB = 0x806A0100;
constexpr u32 kTrailA = 0x806B0000, kTrailB = 0x806B1000, kShielder = 0x806C0000, kHand = 0x806D0000;

// Callees.
constexpr u32 kAtan2 = 0x80022C30, kCollLine = 0x80043558, kLineNormal = 0x80054DFC, kLineOk = 0x80054ED8;
// The fixture stubs each address in this group. A function that calls something outside it needs a
// stub added there as well.
constexpr u32 kSpeed = 0x800567C0, kEffect = 0x8005FDDC, kFacing = 0x800865C0, kPartJObj = 0x80086630;
constexpr u32 kModelScale = 0x800869D4, kShielding = 0x80086A18, kShieldSize = 0x80094098, kDirty = 0x800C6AFC;
constexpr u32 kUnset = 0x800ECC0C, kHtActive = 0x800ECCCC, kPvUnset = 0x800FB418, kPvActive = 0x800FB470;
constexpr u32 kDb = 0x80225DD8, kSpawn = 0x80268B18, kEnterState = 0x80268E5C, kDestroy = 0x8026A8EC;
constexpr u32 kHang = 0x8026AB54, kSound = 0x8026AE84, kOffFloor = 0x8026B3A8, kForget = 0x8026B894;
constexpr u32 kHide = 0x8026BB44, kLineCheck = 0x8026EA20, kDraw = 0x8026EECC, kDamage = 0x80272460;
constexpr u32 kShow = 0x80272A18, kNotFighter = 0x80272D40, kLife = 0x80273130, kRelease = 0x8027429C;
constexpr u32 kSetLife = 0x80275158, kExpire = 0x802756D0, kItemEffect = 0x802787B4, kToUnsigned = 0x803228C0;
constexpr u32 kCos = 0x80326240, kSin = 0x803263D4, kDispAll = 0x803709DC, kLoadJoint = 0x80370E44;
constexpr u32 kRemoveAll = 0x80371590, kMarkSub = 0x803732E8, kMtxRotation = 0x80379C24, kRandf = 0x80380528;
constexpr u32 kRandi = 0x80380580, kRenderMode = 0x80390EB8, kAssert = 0x80388220;

// The arrow's functions.
constexpr u32 kRender = 0x802A7D8C, kTrailStep = 0x802A7E40, kWobble = 0x802A81C4, kTrailRelease = 0x802A8330;
// These run for real, started by address through run. kFlight is not started directly by a test;
// it appears among the calls planted for kFire.
constexpr u32 kHeldPoints = 0x802A8398, kCreate = 0x802A83E0, kFire = 0x802A850C, kDestroyed = 0x802A8984;
constexpr u32 kRemove = 0x802A8A7C, kPickedUp = 0x802A8AF8, kAnim0 = 0x802A8B20, kPhys0 = 0x802A8C70;
constexpr u32 kColl0 = 0x802A8C74, kFlight = 0x802A8C7C, kAnim1 = 0x802A8CC8, kPhys1 = 0x802A90F0;
constexpr u32 kColl1 = 0x802A9138, kAnim2 = 0x802A934C, kPhys2 = 0x802A93B4, kColl2 = 0x802A943C;
constexpr u32 kAnim3 = 0x802A9444, kPhys3 = 0x802A944C, kColl3 = 0x802A9450, kStick = 0x802A9458;
constexpr u32 kAnim4 = 0x802A96E4, kPhys4 = 0x802A98E4, kColl4 = 0x802A98E8, kDmgDealt = 0x802A9A80;
constexpr u32 kHitShield = 0x802A9B08, kClanked = 0x802A9CE0, kReflected = 0x802A9D4C, kEvtUnk = 0x802AA034;

// The arrow's variables.
constexpr u32 kTrailAShown = 0xDAC, kTrailBShown = 0xDB0, kDamageSet = 0xDB4, kPrevPos = 0xDEC, kTrailPos = 0xDF8;
// Byte offsets into the item record, to be added to kItem. kTrailPos starts an array of points of
// three singles, 12 bytes apart.
constexpr u32 kLaunchAngle = 0xE68, kWobbleCount = 0xE70, kReleased = 0xE74, kDamageVar = 0xE78, kSpeedVar = 0xE7C;
constexpr u32 kFlightFrames = 0xE84, kTrailAVar = 0xE88, kTrailBVar = 0xE8C, kOwnerScale = 0xE94;
constexpr u32 kShieldFighter = 0xE98, kShieldRadius = 0xEA8, kArrowOwner = 0xEB4, kHitLine = 0xEB8;
constexpr u32 kLineAngle = 0xEBC, kExpiredFrames = 0xEC4;

// Prepares one arrow in guest memory, stubs its callees and offers short helpers to run a function
// and read back what it left. A test sets argument registers and fields, calls run, then checks
// the returned value, the item's fields and the list of call targets in order. GoogleTest builds a
// new fixture for each test, so nothing carries over between tests, but within one test memory and
// recorded calls persist from one run to the next.
struct HestorArrow : ::testing::Test {
  HestorArrow() {
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_u32(kItem + it::kind, 64);
    f.set_f32(kItem + it::facing, 1.0f);
    f.set_u32(kItem + it::owner, kOwner);
    // Equal to the owner above, which the release needs in order to launch; one test breaks the
    // match on purpose.
    f.set_u32(kItem + kArrowOwner, kOwner);
    f.set_f32(kItem + kOwnerScale, 1.25f);
    // Attribute n becomes 2 + n, so expected results can be worked out by hand: speeds 3 and 4 at
    // offsets 4 and 8, damages 5 and 6 at 0xC and 0x10, and 7 at 0x14.
    for (u32 n = 0; n < 9; ++n) f.set_f32(kAttrs + 4 * n, 2.0f + f32(n));  // lives, speeds, damages ...
    // Must come after the loop, which has just put 9 at this offset.
    f.set_f32(kAttrs + 0x1C, -0.5f);                                       // gravity, by its magnitude
    f.set_u32(kAttrs + 0x24, 0x80700000);
    f.set_u32(kAttrs + 0x28, 0x80700100);
    // The game data the release and the wobble read.
    f.set_f32(0x804DCE20, 0.02f);
    f.set_f32(0x804DCE24, 0.0f);
    f.set_f32(0x804DCE28, 0.017453292f);
    f.set_f64(0x804DCE30, 1.5707963267948966);
    for (u32 n = 0; n < 7; ++n) {
      f.set_f32(0x803F6AA4 + 4 * n, 4.0f);
      f.set_f32(0x803F6A84 + 4 * n, -2.0f);
      // The entries alternate between two code addresses inside the wobble, kWobble + 0x50 and
      // kWobble + 0x80, the same two where random-number calls are planted below. Moving one side
      // without the other breaks the match.
      f.set_u32(0x803F6AEC + 4 * n, n % 2 == 0 ? 0x802A8214 : 0x802A8244);
    }
    // Answers with the object already prepared above, so creation fills in a record the test can
    // inspect.
    f.stub(kSpawn, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    // Stores the requested state in the item, which lets tests read a state change from the record
    // instead of from the call list.
    f.stub(kEnterState, [](rt::Cpu& c) { rt::write32(c, kItem + it::state, c.regs.gpr[4]); });
    // Tells the trails apart by descriptor, so storing them in the wrong variables would be
    // noticed.
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 0x80700000 ? kTrailA : kTrailB; });
    f.stub(kPartJObj, [](rt::Cpu& c) { c.regs.gpr[3] = kHand; });
    // Plain truncation, enough for the small positive values used here: 5.5 becomes 5.
    f.stub(kToUnsigned, [](rt::Cpu& c) { c.regs.gpr[3] = u32(c.regs.fpr[1].ps0); });
    // The opposite of the facing set in the item, so a test can see that the release took over the
    // owner's facing.
    f.stub(kFacing, [](rt::Cpu& c) { c.regs.fpr[1] = {-1.0, -1.0}; });
    // Differs from the 1.25 preset in the item, so creation has to store this answer for its check
    // to pass.
    f.stub(kModelScale, [](rt::Cpu& c) { c.regs.fpr[1] = {2.0, 2.0}; });
    f.stub(kShieldSize, [](rt::Cpu& c) { c.regs.fpr[1] = {3.0, 3.0}; });
    f.stub(kRandi, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
    // Captures the fixture and reads the member when called, so a test can change the answer
    // between two runs.
    f.stub(kLife, [this](rt::Cpu& c) { c.regs.gpr[3] = life_out; });
    f.stub(kLineCheck, [this](rt::Cpu& c) { c.regs.gpr[3] = line_hit; });
    f.stub(kLineOk, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kShielding, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kNotFighter, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kHtActive, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.stub(kRenderMode, [](rt::Cpu& c) { c.regs.gpr[3] = 7; });
    f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1] = {0.25, 0.25}; });
    // Cosine 1 and sine 0 for any angle make the launch horizontal, which leaves the speed
    // readable directly from the first velocity component.
    f.stub(kCos, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
    f.stub(kSin, [](rt::Cpu& c) { c.regs.fpr[1] = {0.0, 0.0}; });
    for (const u32 callee :
         {kCollLine, kLineNormal, kSpeed,  kEffect,     kDirty,   kUnset,     kPvUnset, kPvActive,    kDb,
          kDestroy,  kHang,       kSound,  kOffFloor,   kForget,  kHide,      kDraw,    kDamage,      kShow,
          kRelease,  kSetLife,    kExpire, kItemEffect, kDispAll, kRemoveAll, kMarkSub, kMtxRotation, kAssert})
      f.stub(callee);
    // The guest code the two block-dispatched functions find their calls in.
    item_smoke::plant(f, kFire,
                      {kSetLife, kFlight, kPartJObj, kMtxRotation, kRelease, kOffFloor, kToUnsigned, kFacing, kMarkSub,
                       kCos, kSin, kMarkSub, kLoadJoint, kLoadJoint, kLineCheck});
    // The offsets have to agree with the addresses written to the table at 0x803F6AEC.
    item_smoke::plant(f, kWobble + 0x50, {kRandf});
    item_smoke::plant(f, kWobble + 0x80, {kRandf});
    item_smoke::plant(f, kWobble + 0xC0, {kMarkSub});
    f.register_unit("vantor/it/kinds/ithestorarrow");
  }
  // Passes r3 alone; other arguments must already be in the registers of f.cpu() when this is
  // called.
  u32 run(u32 function, u32 r3 = kGObj) { return item_smoke::run(f, function, r3); }
  std::vector<u32> targets() const { return item_smoke::call_targets(f); }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Reads a single and widens it to double, which is exact, so it can be compared with equality to
  // values such as 3.5.
  f64 fl(u32 addr) { return ppc::single_to_double(w(addr)); }

  // Answers of the life and line check stubs, both 0 until a test changes them.
  u32 life_out = 0, line_hit = 0;
  testing::PortFixture f;
};

TEST_F(HestorArrow, CreationHangsTheArrowOnTheFighter) {
  // A non-zero third component, so the later check shows that creation clears it in the caller's
  // own vector.
  f.set_f32(kVecA + 8, 9.0f);
  f.cpu().regs.gpr[4] = kVecA;
  f.cpu().regs.gpr[5] = 31;
  f.cpu().regs.gpr[6] = 65;
  f.cpu().regs.fpr[1] = {-1.0, -1.0};
  EXPECT_EQ(run(kCreate, kOwner), kGObj);
  EXPECT_EQ(fl(kVecA + 8), 0.0);
  EXPECT_EQ(targets(), (std::vector<u32>{kSpawn, kSetLife, kModelScale, kHang, kDb}));
  EXPECT_EQ(f.calls_to(kHang).at(0).arg(5), 31u);
  // All bits set stands for no line; the state callback test uses the same value to make kColl4
  // answer 1.
  EXPECT_EQ(w(kItem + kHitLine), 0xFFFFFFFFu);
  EXPECT_EQ(fl(kItem + kOwnerScale), 2.0);
  EXPECT_EQ(w(kItem + kArrowOwner), kOwner);
  run(kPickedUp);
  EXPECT_EQ(w(kItem + it::state), 0u);
}

TEST_F(HestorArrow, ReleaseFiresWithTheChargesSpeedAndStartsTheTrail) {
  f.cpu().regs.gpr[4] = kVecA;
  f.cpu().regs.gpr[5] = kVecB;
  f.set_f32(kVecB + 8, 1.0f);
  f.cpu().regs.fpr[1] = {0.5, 0.5};
  f.cpu().regs.fpr[2] = {1.0, 1.0};
  f.cpu().regs.fpr[3] = {2.0, 2.0};
  run(kFire);
  // speed 3 + 1 x (4 - 3) / 2, damage 5 + 1 x (6 - 5) / 2, facing taken from the owner.
  EXPECT_EQ(fl(kItem + kSpeedVar), 3.5);
  // The damage works out at 5.5 and passes through the truncating stub, hence 5.
  EXPECT_EQ(w(kItem + kDamageVar), 5u);
  EXPECT_EQ(fl(kItem + it::facing), -1.0);
  // Speed 3.5 times the stubbed cosine 1 times the new facing -1.
  EXPECT_EQ(fl(kItem + it::vel), -3.5);
  EXPECT_EQ(w(kItem + kReleased), 1u);
  EXPECT_EQ(w(kItem + kTrailAVar), kTrailA);
  EXPECT_EQ(w(kItem + kTrailBVar), kTrailB);
  // Third component of trail point 3: the 1.0 put in kVecB less 0.02. The expected value goes
  // through the same single-precision subtraction and store helpers, because a decimal such as
  // 0.98 need not round to the same bits.
  EXPECT_EQ(fl(kItem + kTrailPos + 3 * 12 + 8), ppc::single_to_double(ppc::stfs_bits(ppc::fsubs(1.0, 0.02f))));
  EXPECT_EQ(targets().back(), kLineCheck);
  EXPECT_EQ(w(kItem + it::state), 1u);
}

TEST_F(HestorArrow, ReleaseOfAnArrowNoLongerOwnedOnlySetsItsLife) {
  // An owner other than the one in kArrowOwner. Life is still set, but no later call is made and
  // the released flag stays 0.
  f.set_u32(kItem + it::owner, 0x80123400);
  f.cpu().regs.fpr[2] = {1.0, 1.0};
  f.cpu().regs.fpr[3] = {2.0, 2.0};
  run(kFire);
  EXPECT_EQ(targets(), (std::vector<u32>{kSetLife}));
  EXPECT_EQ(w(kItem + kReleased), 0u);
}

TEST_F(HestorArrow, HeldRenderAndRemoval) {
  f.set_f32(kVecA, 4.0f);
  f.cpu().regs.gpr[4] = kVecA;
  f.cpu().regs.gpr[5] = kVecB;
  run(kHeldPoints);
  EXPECT_EQ(fl(kItem + it::pos), 4.0);
  f.set_u32(kItem + kTrailAVar, kTrailA);
  f.set_u32(kItem + kTrailAShown, 1);
  f.set_u32(kItem + kTrailBVar, kTrailB);
  f.set_u32(kItem + kTrailBShown, 2);  // only 1 draws
  f.cpu().regs.gpr[4] = 1;
  run(kRender);
  // A single display call, for trail A. The list also shows that kHeldPoints made no recorded
  // call, since the calls were not cleared in between.
  EXPECT_EQ(targets(), (std::vector<u32>{kRenderMode, kDispAll, kDraw}));
  f.clear_calls();
  run(kRemove);
  // Both trails are removed, including B, whose shown value of 2 kept it from being drawn.
  EXPECT_EQ(targets(), (std::vector<u32>{kRemoveAll, kRemoveAll, kDestroy}));
  EXPECT_EQ(w(kItem + kTrailAVar), 0u);
  f.clear_calls();
  // The trail variables were cleared by the removal, so a second release finds nothing to remove
  // and makes no call.
  run(kTrailRelease);
  EXPECT_TRUE(targets().empty());
}

// The steps build on each other: the item carries its fields from one callback to the next, so
// their order matters. The wobble count, for example, is set to 5 by the collision, then drops to
// 4 in kAnim4 and to 3 in kWobble.
TEST_F(HestorArrow, StateCallbacks) {
  EXPECT_EQ(run(kAnim0), 1u);  // the fighter has let go
  EXPECT_EQ(w(kItem + kArrowOwner), 0u);
  for (const u32 fn : {kColl0, kColl2, kAnim3, kColl3}) EXPECT_EQ(run(fn), 0u);
  for (const u32 fn : {kPhys0, kPhys3, kPhys4}) run(fn);
  f.set_u32(kItem + kTrailAVar, kTrailA);
  f.set_u32(kItem + kFlightFrames, 1);
  EXPECT_EQ(run(kAnim1), 0u);
  EXPECT_EQ(w(kItem + kDamageSet), 1u);
  EXPECT_EQ(w(kItem + kTrailAShown), 1u);
  EXPECT_EQ(w(kItem + kTrailBShown), 0u);
  EXPECT_EQ(w(kItem + kFlightFrames), 2u);
  f.set_f32(kItem + it::vel + 4, 1.0f);
  run(kPhys1);
  // Starting from 1.0, one step of the -0.5 attribute leaves 0.5.
  EXPECT_EQ(fl(kItem + it::vel + 4), 0.5);
  // From here the line check reports a hit, which moves the arrow to state 4 and stores the
  // stubbed arctangent 0.25 as the line's angle.
  line_hit = 1;
  EXPECT_EQ(run(kColl1), 0u);
  EXPECT_EQ(fl(kItem + kLineAngle), 0.25);
  EXPECT_EQ(w(kItem + it::state), 4u);
  EXPECT_EQ(w(kItem + kWobbleCount), 5u);
  f.set_u32(kItem + kShieldFighter, kShielder);
  EXPECT_EQ(run(kAnim2), 0u);
  run(kPhys2);
  // The product of the stubbed shield size 3 and the stubbed model scale 2.
  EXPECT_EQ(fl(kItem + kShieldRadius), 6.0);
  life_out = 1;
  EXPECT_EQ(run(kAnim4), 0u);
  EXPECT_EQ(w(kItem + kExpiredFrames), 1u);
  EXPECT_EQ(w(kItem + kWobbleCount), 4u);
  f.set_u32(kItem + kHitLine, 3);
  EXPECT_EQ(run(kColl4), 0u);
  run(kWobble);
  EXPECT_EQ(w(kItem + kWobbleCount), 3u);
  f.set_u32(kItem + kHitLine, 0xFFFFFFFF);
  EXPECT_EQ(run(kColl4), 1u);
}

TEST_F(HestorArrow, HitCallbacks) {
  f.set_f32(kItem + it::vel, 2.0f);
  EXPECT_EQ(run(kDmgDealt), 1u);
  // The factor 7 is the attribute at 0x14.
  EXPECT_EQ(fl(kItem + it::vel), 2.0 * 7.0);
  EXPECT_EQ(run(kClanked), 1u);
  EXPECT_EQ(run(kHitShield), 1u);  // no shield owner
  f.set_u32(kItem + it::last_hit_fighter, kShielder);
  EXPECT_EQ(run(kHitShield), 0u);
  EXPECT_EQ(w(kItem + it::state), 2u);
  EXPECT_EQ(w(kItem + kShieldFighter), kShielder);
  f.set_f32(kItem + kLaunchAngle, 0.5f);
  EXPECT_EQ(run(kReflected), 0u);
  // One step above 0.5, from rounding. Adding pi gives 3.64159274 as a single, and taking the
  // double pi off again leaves about 0.500000087, whose nearest single has the bits 0x3F000001.
  EXPECT_EQ(w(kItem + kLaunchAngle), 0x3F000001u);
  EXPECT_EQ(fl(kItem + it::facing), -1.0);
  f.clear_calls();
  run(kDestroyed);
  EXPECT_EQ(targets(), (std::vector<u32>{kUnset}));
  EXPECT_EQ(w(kItem + it::owner), 0u);
  f.cpu().regs.gpr[4] = kShielder;
  run(kEvtUnk);
  EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), kShielder);
  f.clear_calls();
  // The last two runs have no expectation on their results; they just have to complete on the
  // state left by the callbacks above.
  run(kTrailStep);
  run(kStick);
}

}  // namespace
}  // namespace item_hestor_arrow_smoke_test
}  // namespace korv::game::item_hestor_arrow_smoke_test
