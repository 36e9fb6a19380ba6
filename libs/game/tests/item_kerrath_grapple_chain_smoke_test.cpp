// The grapple beam on the port fixture: the launch with its chain built
// segment by segment, the state requests and physics callbacks, the
// fighter-side callbacks and the teardown, the spawn and departure events.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_kerrath_grapple_chain_smoke_test {
namespace item_kerrath_grapple_chain_smoke_test {
namespace {

// Each constant is the start of one block in the emulated memory. The per-segment blocks are
// spaced by hand, 0x100 bytes for objects and joints and 0x200 for segments, so a larger step or a
// longer chain must still stay below the next block's start.
constexpr u32 kFighterGObj = 0x80600000, kFighter = 0x80601000, kParts = 0x80602000, kKindData = 0x80603000;
constexpr u32 kSpecial = 0x80604000;
constexpr u32 kGObj = 0x80610000, kItem = 0x80611000, kRoot = 0x80612000, kItemData = 0x80613000;
constexpr u32 kAttrs = 0x80614000, kHand = 0x80615000, kPos = 0x80616000;
constexpr u32 kSegGObjs = 0x80620000, kSegs = 0x80630000, kJoints = 0x80640000, kAnimWords = 0x80650000;

// Callees.
constexpr u32 kCollInit = 0x80041EE4, kFixedEcb = 0x8004220C, kFighterColl = 0x8007AFF8, kPartJoint = 0x80086630;
constexpr u32 kSpawn = 0x80268B18, kEnterState = 0x80268E5C, kRemove = 0x8026A8EC, kHold = 0x8026AB54;
constexpr u32 kForget = 0x8026B894, kScale = 0x802A2428, kReqAnim = 0x8036F8BC, kAddAnim = 0x8036FB5C;
constexpr u32 kLoadJoint = 0x80370E44, kObjAlloc = 0x8037ABC8, kCreate = 0x803901F0, kFree = 0x80390228;
constexpr u32 kGxLink = 0x8039069C, kAttach = 0x80390A70, kInitUserData = 0x80390B68;
constexpr u32 kIdentity = 0x803421A4, kCopy = 0x803421D0, kConcat = 0x80342204, kAnimAll = 0x80370928;
constexpr u32 kSetupMtx = 0x80373078, kMarkDirty = 0x803732E8, kAssert = 0x80388220;
constexpr u32 kDirection = 0x802A3C98, kResetHistory = 0x802A43B8, kAdvanceHistory = 0x802A43EC;
constexpr u32 kLayOut = 0x802A7168, kFollow = 0x802B900C, kFall = 0x802B91C4, kArm = 0x802B7160;
constexpr u32 kLedgeNear = 0x800C3A14, kLedgeHeld = 0x80082E3C, kCatchLedge = 0x80081370, kLedgeJump = 0x8009B390;
constexpr u32 kLineCheck = 0x800524DC, kCut = 0x80090780, kRideLine = 0x802A4454;
constexpr u32 kCollide = 0x802A3D90, kNormalize = 0x8000D2EC, kMirror = 0x8000DC6C;
constexpr u32 kAddVelocity = 0x802A4420, kRandf = 0x80380528, kBoneIndex = 0x8007500C;
constexpr u32 kStartCapsule = 0x800768A0, kDamage = 0x8007ABD0, kAngle = 0x8007AC9C;

// The grapple's functions.
constexpr u32 kSpawned = 0x802B7150, kModel = 0x802B743C, kBuild = 0x802B75FC, kTeardown = 0x802B7B84;
constexpr u32 kLaunch = 0x802B7C18, kPickedUp = 0x802BA97C, kFire = 0x802BAAE4, kHang = 0x802BABB8;
constexpr u32 kRelease = 0x802BAC3C, kRunState = 0x802BAC80, kEvtUnk = 0x802BAEA0;
constexpr u32 kFiring = 0x802B805C, kExtend = 0x802B9328, kCatchTurn = 0x800C3CC0, kEffect = 0x8005FDDC;
constexpr u32 kFighterReset = 0x8007E2F4, kNearest = 0x800A4A40;
constexpr u32 kReelTo = 0x802B8B54, kHangOn = 0x802B8D38, kPayOut = 0x802B895C, kRebound = 0x802B8384,
              kDangle = 0x802B8524, kRetract = 0x802B8684, kReelIn = 0x802B8814, kHeld = 0x802B7E34,
              kHandStep = 0x802BA760, kHandFollow = 0x802BACC4;

// Memory words are compared as doubles throughout, because the emulated registers hold every
// single-precision value widened to f64.
f64 single(u32 bits) { return ppc::single_to_double(bits); }

// GoogleTest builds a new fixture object for each test, so memory, call records and the counters
// below start afresh each time. Within one test they carry over from run to run, which is why many
// tests call clear_calls() and reset fields by hand between runs.
struct Grapple : ::testing::Test {
  // With the default argument the follow step is a stub, so tests can check which segment and
  // length it is given without its moving any segments. GrappleFollow passes false to let the real
  // step run.
  explicit Grapple(bool follow_stubbed = true) {
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kItemData, kAttrs);
    f.set_u32(kFighterGObj + 0x2C, kFighter);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kFighter + 0x10C, kKindData);
    f.set_u32(kKindData + 4, kSpecial);
    // The owner is recorded in more than one place. This field is set for every test, while the
    // beam's own link at +0xDDC is left to the launch, to chain() or to the single test, since a
    // teardown without it does nothing.
    f.set_u32(kItem + 0x518, kFighterGObj);
    f.set_u32(kRoot + 0x10, kRoot + 0x100);
    // Two segments' spacing of 10 at scale 1 with factor 1.5: three segments.
    f.set_u32(kAttrs + 0x0C, 2);
    for (u32 i = 0; i < 9; ++i) f.set_f32(kAttrs + 0x10 + 4 * i, 10.0f + f32(i));
    f.set_f32(kAttrs + 0x5C, 2.0f);
    f.set_f32(kAttrs + 0x60, 1.5f);
    for (u32 i = 0; i < 4; ++i) f.set_u32(kAttrs + 0x64 + 4 * i, 0xD0D00000 + i);
    for (u32 i = 0; i < 12; ++i) {
      f.set_u32(kAttrs + 0x74 + 4 * i, kAnimWords + 4 * i);
      f.set_u32(kAnimWords + 4 * i, 0xA0000000 + i);
    }
    for (u32 i = 0; i < 3; ++i) f.set_u32(kAttrs + 0xA4 + 4 * i, 0);
    f.set_f64(0x804DD0A0, 1.0);
    f.set_u32(0x804DD090, 0x43300000);
    f.set_u32(0x804DD094, 0x80000000);
    f.set_f32(0x804DD098, 0.0f);
    f.set_f32(0x804DD0A8, 1.0f);
    f.set_f32(0x804DD0AC, 0.75f);
    f.set_u8(0x804D7849, 3);
    // Three words that differ only in their lowest bits, so a copied word can be told from its
    // neighbours. The launch test finds the first of them at +0x4C of each segment.
    for (u32 i = 0; i < 3; ++i) f.set_u32(0x803B8674 + 4 * i, 0x3F800000 + i);
    for (const u32 callee :
         {kCollInit,     kFixedEcb,       kFighterColl, kPartJoint,   kEnterState,   kRemove,    kHold,
          kForget,       kScale,          kReqAnim,     kAddAnim,     kFree,         kGxLink,    kInitUserData,
          kIdentity,     kCopy,           kConcat,      kAnimAll,     kSetupMtx,     kMarkDirty, kAssert,
          kResetHistory, kAdvanceHistory, kLayOut,      kAddVelocity, kStartCapsule, kDamage,    kAngle,
          kNormalize,    kMirror,         kCut,         kRideLine})
      f.stub(callee);
    // Returning the object that was set up above lets the launch write into memory the tests can
    // read back. The launch test relies on this when it compares the result with kGObj.
    f.stub(kSpawn, [](rt::Cpu& c) { c.regs.gpr[3] = kGObj; });
    // The three counting stubs give every call its own block, so the order of creation shows in
    // the address: the third segment gets object kSegGObjs + 0x200, data kSegs + 0x400 and joint
    // kJoints + 0x200.
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = kSegGObjs + 0x100 * made++; });
    f.stub(kObjAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = kSegs + 0x200 * allocated++; });
    f.stub(kLoadJoint, [this](rt::Cpu& c) { c.regs.gpr[3] = kJoints + 0x100 * loaded++; });
    // The build reads the joint back through its object, so the stub has to store the pointer at
    // +0x28 as the real call would. chain() fills the same field by hand.
    f.stub(kAttach, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
    item_smoke::plant(f, kBuild,
                      {kCreate, kFree, kObjAlloc, kInitUserData, kCollInit, kFixedEcb, kModel, kCollInit, kFixedEcb,
                       kLoadJoint, kAttach, kGxLink, kAddAnim, kReqAnim, kCollInit, kFixedEcb, kModel});
    item_smoke::plant(f, kLaunch, {kSpawn, kPartJoint, kBuild, kRemove, kAddAnim, kReqAnim, kHold, kScale});
    f.register_unit("vantor/it/kinds/itkerrathgrapple");
    if (follow_stubbed) f.stub(kFollow);
  }
  u32 w(u32 addr) { return rt::read32(f.cpu(), addr); }
  // Same spacing as the kObjAlloc stub, so seg(k) names the k-th segment both after a real launch
  // and after chain().
  u32 seg(u32 k) const { return kSegs + 0x200 * k; }
  // Runs a launch for a fighter in the given state and returns the resulting r3, the beam's object
  // or zero. The counter byte is set to a non-zero value by the callers so that its reset can be
  // seen, and the position (5, 6, 7) has three different components so that a mix-up would show.
  u32 launch(u32 state, u8 counter) {
    f.set_u32(kFighter + 0x10, state);
    f.set_u8(kFighter + 0x2240, counter);
    f.set_f32(kFighter + 0x38, 1.0f);
    for (u32 i = 0; i < 3; ++i) f.set_f32(kPos + 4 * i, 5.0f + f32(i));
    f.cpu().regs.gpr[4] = kPos;
    // Both halves of the paired-single register are filled, as the stubs that return a value in f1
    // also do.
    f.cpu().regs.fpr[1] = {-1.0, -1.0};
    return item_smoke::run(f, kLaunch, kFighterGObj);
  }

  // A chain of three: the tip (segment 2) out, segment 1 paid out, segment 0 not.
  void chain() {
    // The item holds both ends of the list: +0xDD4 is the tip and +0xDD8 the fighter's end. In a
    // segment, +4 leads toward the fighter and +0 toward the tip, with zero closing the list at
    // either end. Both directions must agree, since the beam's code starts from either end.
    f.set_u32(kItem + 0xDD4, seg(2));
    f.set_u32(kItem + 0xDD8, seg(0));
    f.set_u32(seg(2) + 4, seg(1));
    f.set_u32(seg(1) + 4, seg(0));
    f.set_u32(seg(0) + 4, 0);
    f.set_u32(seg(0), seg(1));
    f.set_u32(seg(1), seg(2));
    f.set_u32(seg(2), 0);
    for (u32 k = 0; k < 3; ++k) {
      f.set_u32(seg(k) + 0x1D0, kSegGObjs + 0x100 * k);
      f.set_u32(kSegGObjs + 0x100 * k + 0x28, kJoints + 0x100 * k);
      // All three segments share the one hand joint. Tests that need a hand position write it into
      // this joint's matrix.
      f.set_u32(seg(k) + 0x1D4, kHand);
      // The top bit of +0x2C marks a segment as paid out. Calling chain() again restores these
      // flags and the links, but not the positions, the velocities or item bytes such as +0xDE8,
      // so a test that reuses it resets those itself.
      f.set_u8(seg(k) + 0x2C, k == 0 ? 0 : 0x80);
    }
    f.set_u32(kGObj + 0x28, kRoot);
    // The largest spacing between neighbours. The tests' distances are chosen around it: 2 leaves
    // no room for another segment, while 5 does.
    f.set_f32(kAttrs + 0x38, 4.0f);
    f.set_u32(kItem + 0xDDC, kFighterGObj);
  }

  u32 made = 0, allocated = 0, loaded = 0;
  // Read and raised by the kDirection stubs of the reel-in and retract tests: each call answers
  // with the current value and adds 10, so 2 is followed by 12.
  f64 distance = 2.0;
  // A scripted list of distances for the follow test, with drawn as the index of the next one to
  // hand out.
  std::vector<f64> distances;
  std::size_t drawn = 0;
  // The stubs read these at call time, so a test can change an answer between runs without
  // stubbing again. With blocked_at at 99 no line check reports a hit, because the runs make far
  // fewer checks than that; a ledge_holder of zero means the ledge is free.
  u32 contact = 0, line_checks = 0, blocked_at = 99, ledge_holder = 0, result = 0;
  testing::PortFixture f;
};

TEST_F(Grapple, LaunchBuildsTheChainAndHandsTheBeamToTheFighter) {
  const u32 result = launch(357, 3);
  EXPECT_EQ(result, kGObj);
  const auto spawn = f.calls_to(kSpawn).at(0);
  // The numbers given to arg() and farg() are register numbers, so arg(3) is r3. The descriptor it
  // points to is read only after the launch has returned, so these checks need its memory to be
  // left alone by the rest of the launch.
  const u32 desc = spawn.arg(3);
  EXPECT_EQ(w(desc), kFighterGObj);
  EXPECT_EQ(w(desc + 8), 96u);
  EXPECT_EQ(single(w(desc + 0x14)), 5.0);
  // The -1.0 that launch() passes in f1 has to arrive here unchanged.
  EXPECT_EQ(single(w(desc + 0x38)), -1.0);
  EXPECT_EQ(f.calls_to(kPartJoint).at(0).arg(4), 51u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDEA), 0u);
  // launch() set this byte to 3, so the zero proves that the launch resets it.
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2240), 0u);
  // Three segments: the fighter's end first, the tip last, linked both ways.
  EXPECT_EQ(w(kAttrs + 0x34), 3u);
  // The segment count is kept twice, in the attributes and as a byte in the item, and the two must
  // agree.
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDE9), 3u);
  EXPECT_EQ(w(kItem + 0xDD8), seg(0));
  EXPECT_EQ(w(kItem + 0xDD4), seg(2));
  EXPECT_EQ(w(seg(0) + 4), 0u);
  EXPECT_EQ(w(seg(0)), seg(1));
  EXPECT_EQ(w(seg(1)), seg(2));
  EXPECT_EQ(w(seg(2)), 0u);
  EXPECT_EQ(w(seg(2) + 4), seg(1));
  for (u32 k = 0; k < 3; ++k) {
    EXPECT_EQ(w(seg(k) + 0x1CC), 0xFFFFFFFFu);
    EXPECT_EQ(w(seg(k) + 0x1D0), kSegGObjs + 0x100 * k);
    EXPECT_EQ(w(seg(k) + 0x4C), 0x3F800000u);
  }
  const auto ecbs = f.calls_to(kFixedEcb);
  // An assertion that stops the test, since the indexing below would run past the end if fewer
  // calls were recorded.
  ASSERT_EQ(ecbs.size(), 3u);
  EXPECT_EQ(ecbs[0].farg(1), 1.0);
  EXPECT_EQ(ecbs[2].farg(4), 0.75);  // the tip's, made last
  // The tip's model and the item tied to the fighter's part 139.
  const u32 tip_joint = kJoints + 0x200;
  EXPECT_EQ(w(kItem + 0xDE0), tip_joint);
  // Part entries are 16 bytes long: 139 x 16 = 2224 = 0x8B0.
  EXPECT_EQ(w(kParts + 0x8B0), tip_joint);
  EXPECT_EQ(w(kItem + 0xDDC), kFighterGObj);
  const auto hold = f.calls_to(kHold).at(0);
  EXPECT_EQ(hold.arg(4), kFighterGObj);
  // The same part number that was looked up for the joint at the start of the launch, so the beam
  // is held where it was spawned.
  EXPECT_EQ(hold.arg(5), 51u);
}

TEST_F(Grapple, LaunchOutsideTheGrappleStatesOrWithoutAnItemGivesZero) {
  // State 100 is refused before anything is called, so the call record is still empty and needs no
  // clearing before the second launch.
  EXPECT_EQ(launch(100, 4), 0u);
  EXPECT_TRUE(f.calls().empty());
  // State 212 passes the state check, so this time the spawn itself is what fails. The launch must
  // stop there: building a chain for a zero object would write through a null pointer.
  f.stub(kSpawn, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  EXPECT_EQ(launch(212, 4), 0u);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kSpawn}));
}

TEST_F(Grapple, StateRequestsEnterTheirStateWithFlagsTwoThenFollowTheOwnersScale) {
  struct Case {
    u32 function, state;
    // Whether the request also runs the fighter's collision call. When it does, that call comes
    // after the state is entered and before the scale is applied, and it is given the owner from
    // +0xDDC.
    bool fighter_coll;
  };
  f.set_u32(kItem + 0xDDC, kFighterGObj);
  for (const Case c :
       {Case{kPickedUp, 0, false}, Case{0x802BA9B8, 3, true}, Case{0x802BAA08, 2, true}, Case{0x802BAA58, 4, false},
        Case{0x802BAA94, 5, true}, Case{0x802BAB40, 6, false}, Case{0x802BAB7C, 7, false}}) {
    SCOPED_TRACE(c.state);
    // The whole call list is compared, so calls left from the previous case would make this one
    // fail.
    f.clear_calls();
    item_smoke::run(f, c.function, kGObj);
    std::vector<u32> expected{kEnterState};
    if (c.fighter_coll) expected.push_back(kFighterColl);
    expected.push_back(kScale);
    EXPECT_EQ(item_smoke::call_targets(f), expected);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), c.state);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(5), 2u);
    if (c.fighter_coll) {
      EXPECT_EQ(f.calls_to(kFighterColl).at(0).arg(3), kFighterGObj);
    }
  }
}

TEST_F(Grapple, FireCopiesTheTipVelocityAndHangSetsTheHangTime) {
  // Only the tip is needed here, so a single segment serves as one and the rest of the chain is
  // left out.
  f.set_u32(kItem + 0xDD4, seg(0));
  for (u32 i = 0; i < 3; ++i) f.set_f32(kPos + 4 * i, 7.0f + f32(i));
  f.cpu().regs.gpr[4] = kPos;
  item_smoke::run(f, kFire, kGObj);
  EXPECT_EQ(single(w(seg(0) + 0x8)), 7.0);
  EXPECT_EQ(single(w(seg(0) + 0x10)), 9.0);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 1u);
  f.clear_calls();
  // The hang time is stored as a signed integer and converted to a float. A negative number is
  // used because an unsigned conversion would give 4294967206 rather than -90.
  f.set_u32(kSpecial + 0xD0, u32(-90));
  item_smoke::run(f, kHang, kGObj);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 8u);
  EXPECT_EQ(single(w(kFighter + 0x2344)), -90.0);
}

TEST_F(Grapple, PhysicsCallbacksStoreTheirUpdateAndTheFighterSideRunsIt) {
  // Paired by index with the array below: the callback at phys[i] only has to leave the address
  // updates[i] in the item at +0xDE4. The update itself is run later, from the fighter's side.
  const u32 phys[] = {0x802B8048, 0x802B8370, 0x802B8510, 0x802B8670, 0x802B8800,
                      0x802B8948, 0x802B8B40, 0x802B8D24, 0x802B8FF8};
  const u32 updates[] = {0x802B7E34, 0x802B805C, 0x802B8384, 0x802B8524, 0x802B8684,
                         0x802B8814, 0x802B895C, 0x802B8B54, 0x802B8D38};
  for (u32 i = 0; i < 9; ++i) {
    item_smoke::run(f, phys[i], kGObj);
    EXPECT_EQ(w(kItem + 0xDE4), updates[i]);
  }
  item_smoke::run(f, kSpawned, kGObj);
  // The loop has left the last update's address in this field, so the zero shows that the spawn
  // callback clears it.
  EXPECT_EQ(w(kItem + 0xDE4), 0u);
  // The fighter's callback runs the stored update with the beam's GObj.
  constexpr u32 kUpdate = 0x80700000;
  // An address outside the beam's own functions, so that a recorded call can only have come
  // through the stored pointer.
  f.stub(kUpdate);
  f.set_u32(kFighter + 0x223C, kGObj);
  f.clear_calls();
  item_smoke::run(f, kRunState, kFighterGObj);
  // The spawn callback has just cleared the update. The fighter-side callback has to test for zero
  // before it jumps.
  EXPECT_TRUE(f.calls().empty());
  f.set_u32(kItem + 0xDE4, kUpdate);
  item_smoke::run(f, kRunState, kFighterGObj);
  EXPECT_EQ(f.calls_to(kUpdate).at(0).arg(3), kGObj);
}

TEST_F(Grapple, ReleaseTearsTheBeamDownOrEmptiesTheSlots) {
  f.set_u32(kItem + 0xDDC, kFighterGObj);
  f.set_u32(kItem + 0xDD4, seg(1));
  f.set_u32(seg(1) + 4, seg(0));
  f.set_u32(seg(0) + 4, 0);
  // Marker values in place of object pointers. Their last digits name the segment, so the order of
  // the two frees can be read from the arguments.
  f.set_u32(seg(1) + 0x1D0, 0x80710001);
  f.set_u32(seg(0) + 0x1D0, 0x80710000);
  f.set_u32(kItem + 0xDE4, 0x802B805C);
  f.set_u32(kFighter + 0x223C, kGObj);
  for (const u32 slot : {0x21B4u, 0x21B8u, 0x21E0u}) f.set_u32(kFighter + slot, 0x80001234);
  item_smoke::run(f, kRelease, kFighterGObj);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kFree, kFree, kRemove}));
  // The chain is freed from the tip toward the fighter along the +4 links, and the item itself is
  // removed last, after its segments.
  EXPECT_EQ(f.calls_to(kFree).at(0).arg(3), 0x80710001u);
  EXPECT_EQ(f.calls_to(kFree).at(1).arg(3), 0x80710000u);
  for (const u32 field : {kItem + 0xDE4, kFighter + 0x223C, kFighter + 0x21B4, kFighter + 0x21B8, kFighter + 0x21E0})
    EXPECT_EQ(w(field), 0u);
  // No beam: only the slots.
  f.clear_calls();
  // The run above cleared the fighter's link to the beam at +0x223C, which is what makes this the
  // case without a beam. The three slots are filled again so that clearing them can be seen.
  for (const u32 slot : {0x21B4u, 0x21B8u, 0x21E0u}) f.set_u32(kFighter + slot, 0x80001234);
  item_smoke::run(f, kRelease, kFighterGObj);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(w(kFighter + 0x21B8), 0u);
  // A teardown with no fighter recorded does nothing.
  f.set_u32(kItem + 0xDDC, 0);
  item_smoke::run(f, kTeardown, kGObj);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Grapple, HeldBeamFollowsTheHandAndEndsOutsideTheGrappleStates) {
  chain();
  f.set_u8(kFighter + 0x2240, 0);
  f.set_u32(kFighter + 0x65C, 0x8);
  f.set_u32(kFighter + 0x10, 358);
  item_smoke::run(f, kHeld, kGObj);
  // The byte goes from 0 to 1 here and to 2 in the second run, so a run of the update carries the
  // count on and does not restart it.
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2240), 1u);
  // The tip is placed by matrix: the concatenation starts from the hand joint's matrix at +0x44,
  // and the result is copied to the same offset in the tip's joint.
  EXPECT_EQ(f.calls_to(kConcat).at(0).arg(3), kHand + 0x44);
  EXPECT_EQ(f.calls_to(kCopy).at(0).arg(4), kJoints + 0x200 + 0x44);
  // The joint's flags must change along with its matrix, and the joint must be marked dirty as
  // well. Only the three bits of interest are compared.
  EXPECT_EQ(w(kJoints + 0x200 + 0x14) & 0x03800000u, 0x03800000u);
  EXPECT_EQ(f.calls_to(kMarkDirty).at(0).arg(3), kJoints + 0x200);
  const auto anims = f.calls_to(kAnimAll);
  // One call for the item's root and one for each segment, going from the fighter's end to the
  // tip. Segment 0 is animated too although it is not paid out.
  ASSERT_EQ(anims.size(), 4u);
  EXPECT_EQ(anims[0].arg(3), kRoot);
  EXPECT_EQ(anims[1].arg(3), kJoints);
  EXPECT_EQ(anims[3].arg(3), kJoints + 0x200);
  EXPECT_TRUE(f.calls_to(kRemove).empty());
  // Out of the grapple states: torn down in the same run.
  f.clear_calls();
  f.set_u32(kFighter + 0x10, 0);
  f.set_u32(kFighter + 0x65C, 0x4);
  item_smoke::run(f, kHeld, kGObj);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2240), 2u);
  EXPECT_EQ(f.calls_to(kRemove).at(0).arg(3), kGObj);
}

TEST_F(Grapple, HandFollowKeepsTheTipOnTheHandOrPaysTheChainOut) {
  chain();
  f.set_u32(kFighter + 0x223C, kGObj);
  f.set_u32(kSpecial + 0xB0, 30);
  f.set_f32(kFighter + 0x38, 1.25f);
  // The matrix starts at +0x44 with four floats to a row, so the fourth column, which holds the
  // position, lies at +0x50, +0x60 and +0x70. The hand is thus at (20, 21, 22).
  for (u32 i = 0; i < 3; ++i) f.set_f32(kHand + 0x50 + 0x10 * i, 20.0f + f32(i));
  // Still timed: the tip's joint is put on the hand, no chain step.
  f.set_u32(kFighter + 0x10, 214);
  // The fighter's timer is a float and the limit of 30 an integer. At 29 the hold still lasts; the
  // second half sets exactly 30, which already counts as over.
  f.set_f32(kFighter + 0x2340, 29.0f);
  item_smoke::run(f, kHandFollow, kFighterGObj);
  EXPECT_EQ(f.calls_to(kCopy).size(), 1u);
  EXPECT_TRUE(f.calls_to(kLayOut).empty());
  // Timed out: segment 1 pulled within the spacing of the tip, segment 0
  // paid out toward the far hand, then the follow step and the layout.
  f.clear_calls();
  f.set_f32(kFighter + 0x2340, 30.0f);
  // Writes the unit vector (1, 0, 0) through r5 and returns the distance 10 in f1. With movement
  // along x alone, each pinned position is the neighbour's x plus the length.
  f.stub(kDirection, [](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, i == 0 ? 0x3F800000u : 0u);
    c.regs.fpr[1] = {10.0, 10.0};
  });
  for (u32 i = 0; i < 3; ++i) f.set_f32(seg(2) + 0x14 + 4 * i, 1.0f);
  item_smoke::run(f, kHandFollow, kFighterGObj);
  EXPECT_EQ(item_smoke::call_targets(f),
            (std::vector<u32>{kIdentity, kDirection, kAdvanceHistory, kDirection, kResetHistory, kFollow, kLayOut}));
  EXPECT_EQ(single(w(seg(1) + 0x14)), 5.0);  // 1 + 1 x 4
  // Laid on from segment 1: 5 + 1 x 4. The order matters, because each segment is placed from the
  // position its neighbour has just been given.
  EXPECT_EQ(single(w(seg(0) + 0x14)), 9.0);
  EXPECT_EQ(rt::read8(f.cpu(), seg(0) + 0x2C), 0x80u);
  // Rebuilds the callee's stack pointer from its 176-byte frame in order to look at a local vector
  // after the return. A change to the frame size or to the local's offset breaks this check even
  // if the behaviour stays the same.
  const u32 sp = testing::kStackTop - 176;
  EXPECT_EQ(f.calls_to(kDirection).at(1).arg(3), sp + 0x8C);
  EXPECT_EQ(single(w(sp + 0x8C)), 20.0);
  EXPECT_EQ(f.calls_to(kFollow).at(0).arg(3), seg(0));
  EXPECT_EQ(f.calls_to(kFollow).at(0).farg(1), 4.0);
  EXPECT_EQ(f.calls_to(kLayOut).at(0).arg(3), kItem);
  // The fighter's scale from +0x38. It is set to 1.25 here so that it cannot be confused with the
  // default of 1.
  EXPECT_EQ(f.calls_to(kLayOut).at(0).farg(1), 1.25);
}

TEST_F(Grapple, ReelInRetiresReachedSegmentsPinsTheNextAndEndsAtTheTip) {
  chain();
  f.set_f32(kAttrs + 0x54, 3.0f);
  f.set_f32(kFighter + 0x38, 1.5f);
  // Each question is answered 10 farther than the last, so one run meets a segment within reach
  // and then one well outside it.
  f.stub(kDirection, [this](rt::Cpu& c) {
    c.regs.fpr[1] = {distance, distance};
    distance += 10.0;
  });
  // Segment 1 is the first out; 2 away it is within the step and retired,
  // the tip (12 away) is pinned at min(4, 12 - 3): the last one, so marked.
  item_smoke::run(f, kReelIn, kGObj);
  EXPECT_EQ(rt::read8(f.cpu(), seg(1) + 0x2C), 0u);
  EXPECT_EQ(f.calls_to(kFollow).at(0).arg(3), seg(2));
  EXPECT_EQ(f.calls_to(kFollow).at(0).farg(1), 4.0);
  // The end is spread over two runs: this one only sets the mark, and the next one sees it and
  // removes the beam before doing anything else with the chain.
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDE8), 1u);
  EXPECT_TRUE(f.calls_to(kLayOut).empty());
  // The next run removes the beam.
  f.clear_calls();
  item_smoke::run(f, kReelIn, kGObj);
  EXPECT_EQ(f.calls_to(kRemove).at(0).arg(3), kGObj);
  // A segment far out is pulled one step and the chain laid out and animated.
  chain();
  // chain() does not clear the end mark, and with it still set the run would remove the beam once
  // more.
  f.set_u8(kItem + 0xDE8, 0);
  f.clear_calls();
  distance = 5.0;
  item_smoke::run(f, kReelIn, kGObj);
  EXPECT_EQ(f.calls_to(kFollow).at(0).arg(3), seg(1));
  // The pull is the smaller of the spacing and what is left after one step: min(4, 5 - 3) = 2.
  EXPECT_EQ(f.calls_to(kFollow).at(0).farg(1), 2.0);
  EXPECT_EQ(f.calls_to(kLayOut).at(0).farg(1), 1.5);
  EXPECT_EQ(f.calls_to(kAnimAll).size(), 4u);
}

TEST_F(Grapple, ArmingFillsTheFighterCapsuleFromThePackedDescriptor) {
  constexpr u32 kDesc = 0x80680000;
  // Capsule 1, group 2, part 5 translated, damage 0x123; size 512, x -256,
  // y 256, z 0; angle 0x45, growth 3, strength 4; base 7, kind 9, -2, 3, 6.
  f.set_u32(kDesc, (1u << 23) | (2u << 20) | (5u << 11) | (1u << 10) | 0x123);
  f.set_u32(kDesc + 4, (512u << 16) | 0xFF00);
  f.set_u32(kDesc + 8, 256u << 16);
  f.set_u32(kDesc + 12, (0x45u << 23) | (3u << 14) | (4u << 5) | 0x11);
  f.set_u32(kDesc + 16, (7u << 23) | (9u << 18) | (0xFEu << 10) | (3u << 7) | (6u << 2) | 0x2);
  f.set_u8(kDesc + 21, 0x08);
  // Part 5 is translated to index 2, and the joint is then read from entry 2 of the 16-byte part
  // table, at kParts + 32.
  f.stub(kBoneIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
  f.set_u32(kParts + 32, 0x80690000);
  f.cpu().regs.gpr[4] = kDesc;
  item_smoke::run(f, kArm, kFighterGObj);
  // Capsules are 0x138 bytes each from fighter + 0x914 on, and the descriptor names capsule 1.
  const u32 c = kFighter + 0x914 + 0x138;
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kStartCapsule, kBoneIndex, kDamage, kAngle}));
  EXPECT_EQ(w(c), 1u);
  EXPECT_EQ(w(c + 4), 2u);
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2219) & 0x10, 0x10);
  EXPECT_EQ(f.calls_to(kBoneIndex).at(0).arg(4), 5u);
  EXPECT_EQ(w(c + 0x48), 0x80690000u);
  EXPECT_EQ(f.calls_to(kDamage).at(0).arg(4), 0x123u);
  EXPECT_EQ(f.calls_to(kAngle).at(0).arg(4), 0x45u);
  // The packed sizes and offsets are 16-bit integers scaled by this factor, which is just below
  // 1/256: 512 becomes almost 2 and -256 almost -1. The expected values go through ppc::fmuls so
  // that they are rounded to single as the port rounds them.
  const f64 unit = single(0x3B7FFBCE);
  EXPECT_EQ(single(w(c + 0x1C)), ppc::fmuls(unit, 512.0));
  // The low half 0xFF00 has to be read as a signed 16-bit number. Taken as unsigned it would be
  // 65280 and put the capsule far to the other side.
  EXPECT_EQ(single(w(c + 0x10)), ppc::fmuls(unit, -256.0));
  EXPECT_EQ(w(c + 0x24), 3u);
  EXPECT_EQ(w(c + 0x28), 4u);
  EXPECT_EQ(w(c + 0x2C), 7u);
  EXPECT_EQ(w(c + 0x30), 9u);
  // An 8-bit field holding 0xFE, sign-extended to a full word: -2.
  EXPECT_EQ(w(c + 0x34), 0xFFFFFFFEu);
  EXPECT_EQ(w(c + 0x3C), 6u);
  // Several fields share these bytes, so only the bits under the mask are compared.
  EXPECT_EQ(rt::read8(f.cpu(), c + 0x43) & 0xE0, 0x80);
  EXPECT_EQ(rt::read8(f.cpu(), c + 0x40) & 0xF0, 0x50);
  EXPECT_EQ(rt::read8(f.cpu(), c + 0x42), 0x45);
  EXPECT_EQ(rt::read8(f.cpu(), c + 0x134) & 0x80, 0x80);
  // The same group while the capsule runs: not restarted.
  f.clear_calls();
  // The call is free to change r4, so the descriptor has to be passed again.
  f.cpu().regs.gpr[4] = kDesc;
  item_smoke::run(f, kArm, kFighterGObj);
  EXPECT_TRUE(f.calls_to(kStartCapsule).empty());
}

// The follow steps themselves run, not stand-ins.
struct GrappleFollow : Grapple {
  GrappleFollow() : Grapple(false) {}
};

TEST_F(GrappleFollow, FollowStepsPinTheFirstSegmentAndKeepTheRestInTheBand) {
  chain();
  f.set_f32(kAttrs + 0x3C, 1.0f);
  f.set_f32(kAttrs + 0x44, 0.5f);
  for (u32 i = 0; i < 3; ++i) f.set_f32(kPos + 4 * i, 10.0f);
  // Unit x direction; the tip 8 away (beyond 4), then the next 0.5 (below 1).
  f.stub(kDirection, [this](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, i == 0 ? 0x3F800000u : 0u);
    // Once the list is used up its last entry repeats, so the two values also serve the third
    // segment. The list must not be empty when the stub runs.
    const f64 d = distances.at(std::min<std::size_t>(drawn++, distances.size() - 1));
    c.regs.fpr[1] = {d, d};
  });
  f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.95, 0.95}; });
  // A starting velocity other than zero, so that the check below covers the old value as well as
  // the kick.
  f.set_f32(seg(1) + 0xC, -1.0f);
  distances = {0.0, 8.0};
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = kAttrs;
  f.cpu().regs.fpr[1] = {2.0, 2.0};
  f.cpu().regs.gpr[3] = seg(0);
  f.call(kFollow);
  // The first segment is put at the given length from the anchor whatever its distance: 10 + 1 x 2
  // = 12. Only its direction is used, hence the 0.0 at the head of the list.
  EXPECT_EQ(single(w(seg(0) + 0x14)), 12.0);
  EXPECT_EQ(single(w(seg(1) + 0x14)), 16.0);  // pinned at 4 beyond segment 0
  // Computed with the same fused and rounded operations as the port. Plain double arithmetic could
  // differ in the last bit, and the comparison is exact.
  const f64 kick = ppc::fnmsubs(single(0x3F19999A), 0.95, -1.0);
  EXPECT_EQ(single(w(seg(1) + 0xC)), ppc::fsubs(-1.0, kick));
  EXPECT_EQ(f.calls_to(kRandf).size(), 4u);
  // The falling variant: a fixed drop, no draws.
  f.clear_calls();
  // Starts the new list from its first entry; otherwise the clamped index would skip the 0.0 meant
  // for the first segment.
  drawn = 0;
  distances = {0.0, 0.5};
  f.set_f32(seg(1) + 0xC, 0.0f);
  // The argument registers may hold anything after the first call, so all four are loaded again.
  f.cpu().regs.gpr[3] = seg(0);
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = kAttrs;
  f.cpu().regs.fpr[1] = {2.0, 2.0};
  f.call(kFall);
  EXPECT_TRUE(f.calls_to(kRandf).empty());
  // The fixed drop from the attributes at +0x44 is taken from the velocity once: 0 - 0.5.
  EXPECT_EQ(single(w(seg(1) + 0xC)), -0.5);
  EXPECT_EQ(single(w(seg(1) + 0x14)), 13.0);  // pinned at 1 beyond segment 0
}

TEST_F(Grapple, RetractPullsTwiceAsFastInTheAirAndEasesEveryVelocity) {
  chain();
  f.set_f32(kAttrs + 0x4C, 1.5f);
  f.set_f64(0x804DD0D0, 0.5);
  // Airborne, so the step is doubled: 2 x 1.5 = 3. On the ground a step of 1.5 would not reach
  // segment 1 at distance 2.
  f.set_u32(kFighter + 0xE0, 1);
  f.set_u32(kFighter + 0x10, 357);
  f.stub(kDirection, [this](rt::Cpu& c) {
    c.regs.fpr[1] = {distance, distance};
    distance += 10.0;
  });
  for (u32 k = 0; k < 3; ++k) {
    f.set_f32(seg(k) + 0x34, 4.0f);
    f.set_f32(seg(k) + 0x4C, 2.0f);
    f.set_f32(seg(k) + 0x8, 1.0f);
  }
  item_smoke::plant(f, 0x802BA194, {kDirection, kDirection, kFollow});
  // Segment 1 (2 away) is within 3 and retired; the tip is pulled min(12 - 3, 4).
  item_smoke::run(f, kRetract, kGObj);
  EXPECT_EQ(rt::read8(f.cpu(), seg(1) + 0x2C), 0u);
  EXPECT_EQ(f.calls_to(kFollow).at(0).arg(3), seg(2));
  EXPECT_EQ(f.calls_to(kFollow).at(0).farg(1), 4.0);
  // The easing covers the whole chain, including the segment just retired and segment 0, which was
  // never out.
  for (u32 k = 0; k < 3; ++k) EXPECT_EQ(single(w(seg(k) + 0x8)), 1.5);  // 0.5 x (2 - 1) + 1
  // Back in hand in a grapple state: state 0, then the layout and animation.
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
  EXPECT_EQ(f.calls_to(kLayOut).size(), 1u);
  // Outside them: torn down, nothing more.
  chain();
  f.clear_calls();
  // The stub has raised the distance in the first run, so it is set back for the same sequence of
  // 2 and 12.
  distance = 2.0;
  f.set_u32(kFighter + 0x10, 213);
  item_smoke::run(f, kRetract, kGObj);
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);
  EXPECT_TRUE(f.calls_to(kLayOut).empty());
}

TEST_F(Grapple, DanglingBeamSwaysArmsItsCapsuleOnceAndEndsOutsideTheGrappleStates) {
  chain();
  f.set_f32(kAttrs + 0x3C, 1.0f);
  f.set_f32(kAttrs + 0x58, 0.25f);
  f.set_u32(kFighter, kFighterGObj);
  f.set_u32(kFighter + 0x223C, kGObj);
  f.set_u32(kFighter + 0x10, 358);
  f.set_u32(kFighter + 0xE0, 0);
  f.set_u32(kFighter + 0x668, 0x100);
  f.set_u8(kItem + 0xDEA, 1);
  for (u32 i = 0; i < 5; ++i) f.set_u32(0x803B8660 + 4 * i, 0);
  f.set_f32(seg(2) + 0x8, 1.0f);
  // A distance of 2 lies inside the band from 1 to 4, so no segment is pinned and only the
  // velocities decide the result.
  f.stub(kDirection, [](rt::Cpu& c) { c.regs.fpr[1] = {2.0, 2.0}; });
  f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
  item_smoke::run(f, kDangle, kGObj);
  // The byte moves from 1 to 2 when the capsule is armed. That is what stops the second run from
  // arming it again, although the word at +0x668 is still set.
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDEA), 2u);
  EXPECT_EQ(f.calls_to(kFighterColl).at(0).arg(3), kFighterGObj);
  EXPECT_EQ(f.calls_to(kStartCapsule).size(), 1u);
  // Segment 1 is the first out: it and the tip are moved, segment 0 not.
  EXPECT_EQ(f.calls_to(kAddVelocity).size(), 2u);
  EXPECT_EQ(f.calls_to(kAddVelocity).at(0).arg(3), seg(1));
  EXPECT_EQ(f.calls_to(kRandf).size(), 2u);
  // The attribute at +0x58 slows the tip toward zero: 1 - 0.25. The rebound test starts from -1
  // and so gets -0.75.
  EXPECT_EQ(single(w(seg(2) + 0x8)), 0.75);
  EXPECT_EQ(f.calls_to(kLayOut).size(), 1u);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  // Armed once; outside the grapple states state 4 is asked for.
  f.clear_calls();
  f.set_u32(kFighter + 0x10, 213);
  item_smoke::run(f, kDangle, kGObj);
  EXPECT_TRUE(f.calls_to(kStartCapsule).empty());
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 4u);
}

TEST_F(Grapple, ReboundingTipFliesOnAndTheChainPaysOutBehindIt) {
  chain();
  f.set_f32(kAttrs + 0x0, 0.5f);
  f.set_f32(kAttrs + 0x3C, 1.0f);
  f.set_f32(kAttrs + 0x58, 0.25f);
  f.set_u32(kFighter + 0x223C, kGObj);
  f.set_u32(kFighter + 0xE0, 1);
  f.set_f32(seg(2) + 0x8, -1.0f);
  f.set_f32(seg(2) + 0xC, 2.0f);
  f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
  f.stub(kCollide, [this](rt::Cpu& c) { c.regs.gpr[3] = contact; });
  f.stub(kDirection, [](rt::Cpu& c) { c.regs.fpr[1] = {2.0, 2.0}; });
  // A contact outside the low flags: the tip's velocity mirrored, its y
  // scaled; segment 1 stays in its band, segment 0 has no room yet.
  contact = 0x1000;
  // The runs of this test share the tip's memory, so the -0.75 left by this one is where the next
  // run starts.
  item_smoke::run(f, kRebound, kGObj);
  EXPECT_EQ(single(w(seg(2) + 0x8)), -0.75);
  // The mirror call is a stub and changes nothing, so the velocities checked around it show the
  // drag and the scaling alone.
  EXPECT_EQ(f.calls_to(kMirror).at(0).arg(3), seg(2) + 0x8);
  EXPECT_EQ(single(w(seg(2) + 0xC)), 1.0);
  EXPECT_EQ(f.calls_to(kAddVelocity).size(), 2u);
  EXPECT_EQ(rt::read8(f.cpu(), seg(0) + 0x2C), 0u);
  EXPECT_EQ(f.calls_to(kLayOut).size(), 1u);
  // A low-flag contact reverses and scales velocity x.
  f.clear_calls();
  contact = 0x1;
  item_smoke::run(f, kRebound, kGObj);
  EXPECT_EQ(single(w(seg(2) + 0x8)), 0.25);  // (-0.75 + 0.25) x -0.5
  // Room for segment 0: paid out, then the whole chain is out: state 3.
  f.clear_calls();
  // At 5 the gap is wider than the spacing of 4, so there is room for one more segment.
  f.stub(kDirection, [](rt::Cpu& c) { c.regs.fpr[1] = {5.0, 5.0}; });
  item_smoke::run(f, kRebound, kGObj);
  EXPECT_EQ(rt::read8(f.cpu(), seg(0) + 0x2C), 0x80u);
  EXPECT_EQ(f.calls_to(kResetHistory).size(), 1u);
  EXPECT_EQ(f.calls_to(kFollow).at(0).arg(3), seg(0));
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 3u);
}

TEST_F(Grapple, PayOutFollowsTheMovingFighterUntilTheStageCutsTheLine) {
  chain();
  f.set_f32(kFighter + 0x38, 1.0f);
  f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
  // Counts the checks from zero and reports a hit only for the one whose index equals blocked_at.
  // The counter is reset before each run so that the index is counted within that run.
  f.stub(kLineCheck, [this](rt::Cpu& c) { c.regs.gpr[3] = line_checks++ == blocked_at ? 1 : 0; });
  f.stub(kDirection, [](rt::Cpu& c) { c.regs.fpr[1] = {2.0, 2.0}; });
  // Clear lines, room for nothing more: laid out, state 4 on the ground.
  f.set_u32(kFighter + 0xE0, 0);
  item_smoke::run(f, kPayOut, kGObj);
  EXPECT_EQ(f.calls_to(kLineCheck).size(), 2u);
  EXPECT_EQ(f.calls_to(kLineCheck).at(0).arg(7), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls_to(kRideLine).at(0).arg(3), seg(2));
  EXPECT_EQ(rt::read8(f.cpu(), seg(0) + 0x2C), 0u);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 4u);
  // In the air at the button: state 7.
  f.clear_calls();
  line_checks = 0;
  f.set_u32(kFighter + 0xE0, 1);
  f.set_u32(kFighter + 0x668, 0x100);
  item_smoke::run(f, kPayOut, kGObj);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 7u);
  // Room for segment 0: all out, state 8.
  f.clear_calls();
  line_checks = 0;
  f.stub(kDirection, [](rt::Cpu& c) { c.regs.fpr[1] = {5.0, 5.0}; });
  item_smoke::run(f, kPayOut, kGObj);
  EXPECT_EQ(rt::read8(f.cpu(), seg(0) + 0x2C), 0x80u);
  // The button word and the airborne flag are still set from the run before, so this also shows
  // that a fully paid-out chain is acted on ahead of the button.
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 8u);
  // The first line cut: the fighter told, the beam torn down, one check only.
  f.clear_calls();
  line_checks = 0;
  blocked_at = 0;
  item_smoke::run(f, kPayOut, kGObj);
  EXPECT_EQ(f.calls_to(kLineCheck).size(), 1u);
  EXPECT_EQ(f.calls_to(kCut).at(0).arg(3), kFighterGObj);
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);
}

TEST_F(Grapple, HangingFighterMovesWithTheChainUntilTheHangTimeRunsOut) {
  chain();
  // Hanging starts with the whole chain out, whereas chain() leaves segment 0 in.
  f.set_u8(seg(0) + 0x2C, 0x80);
  for (u32 i = 0; i < 3; ++i) f.set_f32(kHand + 0x50 + 0x10 * i, 20.0f);
  f.set_f32(kFighter + 0xB0, 25.0f);
  f.set_f32(kFighter + 0xB4, 30.0f);
  f.set_f32(kFighter + 0x80, 1.0f);
  f.set_u32(kFighter + 0xE0, 1);
  f.set_f32(kFighter + 0x2344, 1.0f);
  for (u32 i = 0; i < 3; ++i) f.set_f32(seg(2) + 0x14 + 4 * i, 7.0f);
  f.stub(kLineCheck, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
  f.stub(kDirection, [](rt::Cpu& c) { c.regs.fpr[1] = {2.0, 2.0}; });
  // Moves the segment's x from 7 to 8, as if its line on the stage had shifted, so the test can
  // tell that the tip keeps the position the call gave it.
  f.stub(kRideLine, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x14, 0x41000000); });  // x = 8
  item_smoke::run(f, kHangOn, kGObj);
  // Nothing stretched: the fighter stays put, the tip where its line took it.
  EXPECT_EQ(single(w(kFighter + 0xB0)), 25.0);
  EXPECT_EQ(single(w(kFighter + 0x80)), 1.0);
  EXPECT_EQ(single(w(kFighter + 0xC8)), 1.0);
  EXPECT_EQ(single(w(seg(2) + 0x14)), 8.0);
  EXPECT_EQ(single(w(kFighter + 0x2344)), 0.0);
  // The hang time has reached zero in this run, but the beam stays until the next run finds it at
  // zero.
  EXPECT_TRUE(f.calls_to(kRemove).empty());
  // The next frame the hang time is up: the fighter falls, the beam goes.
  f.clear_calls();
  item_smoke::run(f, kHangOn, kGObj);
  EXPECT_EQ(f.calls_to(kCut).at(0).arg(3), kFighterGObj);
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);
  // On the ground: state 4, the hang time untouched.
  f.clear_calls();
  // The ground check has to come before the countdown, or the 5.0 set below would be lowered.
  f.set_u32(kFighter + 0xE0, 0);
  f.set_f32(kFighter + 0x2344, 5.0f);
  item_smoke::run(f, kHangOn, kGObj);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 4u);
  EXPECT_EQ(single(w(kFighter + 0x2344)), 5.0);
}

TEST_F(Grapple, ReelToTheTipMovesTheFighterAndEndsAtALedgeOrAJump) {
  chain();
  f.set_u8(seg(0) + 0x2C, 0x80);
  f.set_f32(kAttrs + 0x3C, 1.0f);
  f.set_f32(kAttrs + 0x4C, 1.5f);
  // The block that other tests reach through the kind data at +0x10C is reached here through the
  // pointer at +0x2D4, so both have to lead to kSpecial.
  f.set_u32(kFighter + 0x2D4, kSpecial);
  f.set_f32(kSpecial + 0xCC, 2.5f);
  f.set_u32(kFighter + 0xE0, 1);
  for (u32 i = 0; i < 3; ++i) f.set_f32(seg(2) + 0x14 + 4 * i, 7.0f);
  f.stub(kDirection, [](rt::Cpu& c) { c.regs.fpr[1] = {2.0, 2.0}; });
  f.stub(kRideLine, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x14, 0x41000000); });
  f.stub(kLedgeNear, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.stub(kLedgeHeld, [this](rt::Cpu& c) { c.regs.gpr[3] = ledge_holder; });
  f.stub(kCatchLedge);
  f.stub(kLedgeJump);
  item_smoke::plant(f, 0x802BA3BC, {kRideLine, kFall, kDirection, kDirection, kFall, kDirection, kDirection});
  // Two paid-out segments behind the tip: nothing ends, the chain laid out.
  item_smoke::run(f, kReelTo, kGObj);
  EXPECT_EQ(single(w(seg(2) + 0x14)), 8.0);
  EXPECT_EQ(f.calls_to(kLayOut).size(), 1u);
  EXPECT_TRUE(f.calls_to(kRemove).empty());
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  // None left behind the tip: a free ledge is caught and the beam goes.
  f.clear_calls();
  f.set_u8(seg(1) + 0x2C, 0);
  item_smoke::run(f, kReelTo, kGObj);
  EXPECT_EQ(f.calls_to(kCatchLedge).at(0).arg(3), kFighterGObj);
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);
  // A held ledge: the fighter jumps off with the kind's value.
  f.clear_calls();
  // A non-zero answer means that somebody holds the ledge, so the fighter must not catch it and
  // jumps instead.
  ledge_holder = 0x80990000;
  item_smoke::run(f, kReelTo, kGObj);
  EXPECT_TRUE(f.calls_to(kCatchLedge).empty());
  EXPECT_EQ(f.calls_to(kLedgeJump).at(0).farg(1), 2.5);
  EXPECT_EQ(w(kFighter + 0x80), 0u);
}

TEST_F(Grapple, FiringActsOnTheExtensionStepsResult) {
  chain();
  f.set_f32(kAttrs + 0x0, 0.5f);
  f.set_u32(kFighter + 0x10, 357);
  f.set_u8(kFighter + 0x2240, 3);
  f.set_u32(kFighter + 0x668, 0x100);
  f.set_f32(seg(2) + 0x8, 2.0f);
  // The extension step belongs to the beam's own code and is replaced here, so that each of its
  // results can be forced. The last but one test runs it for real.
  f.stub(kExtend, [this](rt::Cpu& c) { c.regs.gpr[3] = result; });
  for (const u32 callee : {kCatchTurn, kEffect, kFighterReset}) f.stub(callee);
  item_smoke::plant(
      f, kFiring,
      {kTeardown, kIdentity, kSetupMtx, kExtend, kCatchTurn, 0x802BAB40, kEffect, kEffect, 0x802BAA08, kFighterReset,
       kNormalize, kMirror, 0x802BAA08, kFighterReset, 0x802BA9B8, kFighterReset, kLayOut, kAnimAll, kAnimAll});
  // Caught in state 357: the fighter turned, state 6, the two effects at the tip.
  result = 1;
  item_smoke::run(f, kFiring, kGObj);
  // Only the step's result of 1 together with state 357 gives a catch. The next run keeps the
  // result and changes the state, and is treated as hitting a wall.
  EXPECT_EQ(rt::read8(f.cpu(), kFighter + 0x2240), 4u);
  EXPECT_EQ(f.calls_to(kExtend).at(0).arg(3), seg(2));
  EXPECT_EQ(f.calls_to(kCatchTurn).at(0).arg(3), kFighterGObj);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 6u);
  const auto effects = f.calls_to(kEffect);
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0].arg(3), 1052u);
  EXPECT_EQ(effects[1].arg(3), 1009u);
  EXPECT_EQ(effects[1].arg(6), kFighter + 0x2C);
  // A catch ends the update early, so the chain is not laid out in that run.
  EXPECT_TRUE(f.calls_to(kLayOut).empty());
  // A wall in another state: velocity x reversed and scaled, state 2.
  f.clear_calls();
  f.set_u32(kFighter + 0x10, 212);
  item_smoke::run(f, kFiring, kGObj);
  // Reversed and scaled by the attribute at +0x0: 2 x -0.5 = -1.
  EXPECT_EQ(single(w(seg(2) + 0x8)), -1.0);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
  EXPECT_EQ(f.calls_to(kFighterReset).at(0).arg(3), kFighter);
  EXPECT_EQ(f.calls_to(kAnimAll).size(), 4u);
  // All out: state 3. Nothing: the chain laid out only.
  f.clear_calls();
  result = 3;
  item_smoke::run(f, kFiring, kGObj);
  EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 3u);
  f.clear_calls();
  // Minus one means that nothing has happened, so no state is asked for and the beam stays in the
  // one it has.
  result = u32(-1);
  item_smoke::run(f, kFiring, kGObj);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  EXPECT_EQ(f.calls_to(kLayOut).size(), 1u);
  // Out of the tether states with the segment after the tip not paid out: torn down.
  f.clear_calls();
  f.set_u32(kFighter + 0x10, 0);
  f.set_u8(seg(1) + 0x2C, 0);
  item_smoke::run(f, kFiring, kGObj);
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);
  // The check for leaving the states comes first. Had the extension step run, it would have worked
  // on a chain that is about to be freed.
  EXPECT_TRUE(f.calls_to(kExtend).empty());
}

TEST_F(Grapple, ExtensionSnapsArmsAimsMovesAndPaysTheChainOut) {
  chain();
  f.set_f32(kAttrs + 0x3C, 1.0f);
  f.set_f32(kAttrs + 0x40, 3.0f);
  f.set_f64(0x804DD0B8, 0.9);
  f.set_f64(0x804DD0C0, 0.0);
  f.set_u32(kFighter, kFighterGObj);
  f.set_u32(kFighter + 0x223C, kGObj);
  f.set_u32(kFighter + 0x10, 212);
  f.set_u32(kSpecial + 0xA0, 12);
  // Equal to the 12 set in the fighter's special data, so the moment for the tip to leave the hand
  // has just been reached.
  f.set_f32(kFighter + 0x2340, 12.0f);
  f.set_u32(kFighter + 0xE0, 0);
  f.set_u32(kFighter + 0x668, 0x100);
  f.set_u32(kFighter + 0x65C, 0x40);
  f.set_u8(kItem + 0xDEA, 1);
  // Undoes the flag set by chain(), because the tip has to start out as not yet paid out for the
  // snap to happen.
  f.set_u8(seg(2) + 0x2C, 0);
  for (u32 i = 0; i < 5; ++i) f.set_u32(0x803B8660 + 4 * i, 0);
  for (u32 i = 0; i < 3; ++i) f.set_f32(kHand + 0x50 + 0x10 * i, 20.0f + f32(i));
  f.stub(kNearest);
  f.stub(kCollide, [](rt::Cpu& c) { c.regs.gpr[3] = 0x41; });
  f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.5, 0.5}; });
  f.stub(kDirection, [](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) rt::write32(c, c.regs.gpr[5] + 4 * i, i == 0 ? 0x3F800000u : 0u);
    c.regs.fpr[1] = {5.0, 5.0};
  });
  // A marker that must turn up at +0x1CC after the run, which shows that the step copies the one
  // field to the other.
  f.set_u32(seg(2) + 0x190, 77);
  f.cpu().regs.gpr[4] = kPos;
  f.cpu().regs.gpr[5] = kAttrs;
  // The step takes the fighter's data block here and not its object, and run() passes the tip
  // segment as r3.
  f.cpu().regs.gpr[6] = kFighter;
  EXPECT_EQ(item_smoke::run(f, kExtend, seg(2)), 3u);
  // Snapped onto the hand and paid out; the capsule armed and the mode moved
  // on, so no aim this run.
  EXPECT_EQ(single(w(seg(2) + 0x14)), 20.0);
  EXPECT_EQ(single(w(seg(2) + 0x4C)), 20.0);
  EXPECT_EQ(rt::read8(f.cpu(), seg(2) + 0x2C), 0x80u);
  EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDEA), 2u);
  EXPECT_EQ(f.calls_to(kStartCapsule).size(), 1u);
  EXPECT_TRUE(f.calls_to(kNearest).empty());
  EXPECT_EQ(w(seg(2) + 0x1CC), 77u);
  // Segment 1 held at 4 from the tip, segment 0 paid out, then the follow step.
  EXPECT_EQ(single(w(seg(1) + 0x14)), 24.0);
  EXPECT_EQ(rt::read8(f.cpu(), seg(0) + 0x2C), 0x80u);
  EXPECT_EQ(f.calls_to(kResetHistory).at(0).arg(3), seg(0));
  EXPECT_EQ(f.calls_to(kFollow).at(0).arg(3), seg(0));
}

TEST_F(Grapple, DepartureForgetsTheFighterOnlyWhenItIsTheOneNamed) {
  // The stranger comes first, so the link must survive that pass. The general forget call is made
  // in both passes with the departing object, and only the beam's own link depends on the match.
  for (const u32 departing : {0x80990000u, kFighterGObj}) {
    f.clear_calls();
    f.set_u32(kItem + 0xDDC, kFighterGObj);
    f.cpu().regs.gpr[4] = departing;
    item_smoke::run(f, kEvtUnk, kGObj);
    EXPECT_EQ(f.calls_to(kForget).at(0).arg(4), departing);
    EXPECT_EQ(w(kItem + 0xDDC), departing == kFighterGObj ? 0u : kFighterGObj);
  }
}

}  // namespace
}  // namespace item_kerrath_grapple_chain_smoke_test
}  // namespace korv::game::item_kerrath_grapple_chain_smoke_test
