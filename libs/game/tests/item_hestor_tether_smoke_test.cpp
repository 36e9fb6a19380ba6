// The Hestor tether's ports on the port fixture: the chain's creation and
// teardown, the spawn, the segment operations, the chain updates, the joint
// orientation, the state callbacks and procedures, the setters and the
// fighter-side callbacks, each reached once with plausible state.
#include <gtest/gtest.h>

#include "game/records/fighter.h"
#include "game/records/item.h"
#include "game/records/tether_segment.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"

namespace korv::game::item_hestor_tether_smoke_test {
namespace item_hestor_tether_smoke_test {
namespace {

namespace seg = tether_segment;

// Guest addresses of the records that the fixture lays out or a test passes as an argument. They
// are spread so that the largest offsets used below, such as kItem + 0xDE4 and kParts + 0x8B0,
// stay clear of the next record.
constexpr u32 kItemGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kCommonAttrs = 0x80631000, kRoot = 0x80640000, kRootChild = 0x80641000, kAnimJoint = 0x80642000;
constexpr u32 kFighterGObj = 0x80500000, kFighter = 0x80510000, kSpecial = 0x80520000, kParts = 0x80530000;
constexpr u32 kFtKindData = 0x80540000, kFtKindAttrs = 0x80541000, kAnchorJoint = 0x80550000;
constexpr u32 kSegs = 0x80700000, kSegGObjs = 0x80710000, kSegJoints = 0x80720000, kIsland = 0x80730000;
constexpr u32 kPoint = 0x80740000, kVecA = 0x80741000, kVecB = 0x80742000, kOut = 0x80743000;
// What the creation stubs hand out. These differ from kSegs, kSegGObjs and kSegJoints, so a test
// can tell a segment the unit has just made from one the fixture prepared.
constexpr u32 kNewGObjs = 0x80800000, kNewSegs = 0x80810000, kNewJoints = 0x80820000;

// The unit's functions.
constexpr u32 kClearStep = 0x802A2418, kScale = 0x802A2428, kFreeSeg = 0x802A2474, kRender = 0x802A24A0;
constexpr u32 kInitColl = 0x802A24D0, kMakeChain = 0x802A2568, kTeardown = 0x802A2B10, kSpawn = 0x802A2BA4;
constexpr u32 kAnim8 = 0x802A2D88, kDirLen = 0x802A3C98, kCollide = 0x802A3D90, kCollideSound = 0x802A3E50;
constexpr u32 kCollideChain = 0x802A40D0, kCollideHeight = 0x802A42F4, kResetHist = 0x802A43B8;
constexpr u32 kAdvanceHist = 0x802A43EC, kAddVel = 0x802A4420, kRideLine = 0x802A4454, kFollow = 0x802A44CC;
constexpr u32 kFollowNoColl = 0x802A4758, kPull = 0x802A49B0, kExtend = 0x802A4BFC, kPayoutFall = 0x802A5320;
constexpr u32 kHang = 0x802A5770, kPayout = 0x802A5AE0, kReelIn = 0x802A5E28, kReelInPull = 0x802A5FE0;
constexpr u32 kHold = 0x802A6474, kReelIn2 = 0x802A678C, kLeadJoint = 0x802A6944, kLayout = 0x802A6A78;
constexpr u32 kOrient = 0x802A6DC8, kOrientScaled = 0x802A6F80, kOrientChain = 0x802A7168;
constexpr u32 kOrientChainFacing = 0x802A7384, kPickedUp = 0x802A7688, kEnter3 = 0x802A76EC, kEnter2 = 0x802A7764;
constexpr u32 kEnter4 = 0x802A77DC, kEnter5 = 0x802A7840, kLaunch = 0x802A78B8, kEnter6 = 0x802A793C;
constexpr u32 kEnter7 = 0x802A79A0, kEnter8 = 0x802A7A04, kRelease = 0x802A7AAC, kRunStep = 0x802A7AF0;
constexpr u32 kFighterUpdate = 0x802A7B34, kForget = 0x802A7D40;
// Paired by index with kProcs: calling kPhys[i] must leave kProcs[i] in the item's word at 0xDE4,
// so an entry added or moved in one table needs the same change in the other.
constexpr u32 kPhys[9] = {0x802A2ED0, 0x802A30FC, 0x802A3240, 0x802A338C, 0x802A34EC,
                          0x802A361C, 0x802A3814, 0x802A39E8, 0x802A3C84};
constexpr u32 kProcs[9] = {0x802A2E4C, 0x802A2EE4, 0x802A3110, 0x802A3254, 0x802A33A0,
                           0x802A3500, 0x802A3630, 0x802A3828, 0x802A39FC};

// Callees.
constexpr u32 kSound = 0x800237A8, kCollInit = 0x80041EE4, kEcbFixed = 0x8004220C, kResolve = 0x800471F8;
constexpr u32 kResolveContact = 0x8004B108, kLineCheck = 0x800524DC, kLineValid = 0x80054ED8;
constexpr u32 kLineSpeed = 0x800567C0, kIslandOf = 0x8005AB54, kEffect = 0x8005FDDC, kBoneIndex = 0x8007500C;
constexpr u32 kHitboxesOff = 0x8007AFF8, kFtCommon = 0x8007E2F4, kCliffCatch = 0x80081370, kLedgeHeld = 0x80082E3C;
constexpr u32 kFall = 0x80090780, kFallSpecial = 0x8009B390, kLedgeReach = 0x800C3A14, kTetherHit = 0x800C3CC0;
constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kRemove = 0x8026A8EC, kHold_ = 0x8026AB54;
constexpr u32 kItemForget = 0x8026B894, kJointScale = 0x80272F7C, kIdentity = 0x803421A4, kCopy = 0x803421D0;
constexpr u32 kConcat = 0x80342204, kCross = 0x80342E58, kNormalize = 0x8000D2EC, kLoadJoint = 0x80370E44;
constexpr u32 kSetupMtx = 0x80373078, kDirtySub = 0x803732E8, kAlloc = 0x8037ABC8, kObjFree = 0x8037AD20;
constexpr u32 kGObjCreate = 0x803901F0, kGObjFree = 0x80390228, kGxLink = 0x8039069C, kAttach = 0x80390A70;
constexpr u32 kUserData = 0x80390B68, kJObjDraw = 0x80391070, kAssert = 0x80388220;

// Written to the attributes at both 0x0C and 0x2C, and also the number of segments the fixture
// links. The two must agree, since the tests expect one free and one matrix copy per segment.
constexpr u32 kSegCount = 3;
// Segments lie 0x200 bytes apart, so segment 2, the leading one, is at 0x80700400. The allocation
// stub uses the same stride for new segments.
u32 seg_at(u32 i) { return kSegs + i * 0x200; }

// Runs the unit's ports against a hand-built item, owner and chain. Functions outside the unit are
// stubbed, and the tests read the recorded calls back through calls_to.
struct TetherSmoke : ::testing::Test {
  testing::PortFixture f;
  // Number the objects and segments that the stubs have handed out. They start at zero for each
  // test, because the test framework builds a new fixture every time.
  u32 next_gobj = 0, next_seg = 0;

  TetherSmoke() {
    f.register_unit("vantor/it/kinds/ithestortethrin");
    for (const u32 a :
         {kSound,      kCollInit,  kEcbFixed,    kResolve,   kResolveContact, kLineCheck,  kLineValid,  kLineSpeed,
          kIslandOf,   kEffect,    kHitboxesOff, kFtCommon,  kCliffCatch,     kLedgeHeld,  kFall,       kFallSpecial,
          kLedgeReach, kTetherHit, kEnterState,  kRemove,    kHold_,          kItemForget, kJointScale, kIdentity,
          kCopy,       kConcat,    kCross,       kNormalize, kSetupMtx,       kDirtySub,   kObjFree,    kGObjFree,
          kGxLink,     kUserData,  kJObjDraw,    kAssert})
      f.stub(a);
    // The answer 2 selects the entry at kParts + 2 * 16, where the anchor joint is planted below,
    // and it comes back as an argument in the spawn test.
    f.stub(kBoneIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
    f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = kItemGObj; });
    // Successive calls answer 0x80800000, 0x80800100 and so on, so a test can match an object to
    // the order in which it was made.
    f.stub(kGObjCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = kNewGObjs + 0x100 * next_gobj++; });
    f.stub(kAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = kNewSegs + 0x200 * next_seg++; });
    // Every load answers the same joint, which is why chain creation and the spawn are both
    // checked against kNewJoints.
    f.stub(kLoadJoint, [](rt::Cpu& c) { c.regs.gpr[3] = kNewJoints; });
    // Stores the attached model in the object's word at 0x28, where code that later looks up the
    // object's joint will find it.
    f.stub(kAttach, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });

    f.set_f64(0x804DCDD0, 4503601774854144.0);  // the integer conversion's bias
    f.set_f64(0x804DCDC0, 1.5);                 // the scale above which the spacings mix
    f.set_f32(0x804DCDC8, 1.0f);
    f.set_f32(0x804DCDD8, 6.0f);  // the anchor point's distance along the joint
    f.set_u32(kItemGObj + 0x28, kRoot);
    f.set_u32(kItemGObj + 0x2C, kItem);
    f.set_u32(kRoot + 0x10, kRootChild);
    f.set_u32(kRootChild + 0x10, kAnimJoint);
    f.set_u32(kItem + item::item_data, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + item::attrs, kCommonAttrs);
    f.set_f32(kCommonAttrs + 0x60, 0.5f);
    f.set_u32(kItem + item::owner, kFighterGObj);
    f.set_u32(kItem + 0xDDC, kFighterGObj);
    // The item holds both ends of the chain: 0xDD4 is the leading segment and 0xDD8 the one at the
    // hand. Segment 0 is therefore the hand and the last index the leader.
    f.set_u32(kItem + 0xDD4, seg_at(kSegCount - 1));
    f.set_u32(kItem + 0xDD8, seg_at(0));
    f.set_u32(kFighterGObj + 0x2C, kFighter);
    f.set_u32(kFighter + fighter::kind, 20);
    // A state in which the owner is using the tether. The procedures that test the owner's state
    // would otherwise take their leaving path.
    f.set_u32(kFighter + fighter::motion_state_id, 212);
    f.set_f32(kFighter + fighter::scale, 2.0f);
    f.set_f32(kFighter + fighter::facing_dir, 1.0f);
    f.set_u32(kFighter + fighter::special_attrs, kSpecial);
    f.set_u32(kFighter + fighter::parts, kParts);
    f.set_u32(kParts + 2 * 16, kAnchorJoint);
    f.set_u32(kFighter + fighter::kind_data, kFtKindData);
    f.set_u32(kFtKindData + 4, kFtKindAttrs);
    f.set_u32(kFighter + fighter::ground_or_air, 1);
    f.set_u32(kFighter + 0x2238, kItemGObj);
    // An integer here, which the setters turn into the single 30.0 at the fighter's 0x2344; the
    // conversion needs the bias constant planted above.
    f.set_u32(kSpecial + 0xB8, 30);
    f.set_f32(kAttrs + 0x00, 0.5f);   // rebound factor
    f.set_f32(kAttrs + 0x08, 1.0f);  // spacing weight
    // The words up to 0x1C are base values and those from 0x2C on are derived by chain creation.
    // The derived ones are planted as well, so that tests which skip creation still have usable
    // numbers.
    f.set_u32(kAttrs + 0x0C, kSegCount);
    f.set_f32(kAttrs + 0x10, 2.0f);  // base spacing
    f.set_f32(kAttrs + 0x1C, 0.5f);  // base gravity
    f.set_f32(kAttrs + 0x4C, 1.0f);
    f.set_f32(kAttrs + 0x50, 1.0f);
    f.set_u32(kAttrs + 0x2C, kSegCount);
    f.set_f32(kAttrs + 0x30, 4.0f);  // spacing
    f.set_f32(kAttrs + 0x3C, 0.5f);  // gravity
    f.set_f32(kAttrs + 0x40, 1.0f);
    f.set_f32(kAttrs + 0x44, 1.0f);
    f.set_f32(kAttrs + 0x48, 0.25f);
    // A chain of three segments along x, the leading one last.
    for (u32 i = 0; i < kSegCount; ++i) {
      const u32 s = seg_at(i);
      // A zero link ends the chain on either side: the last segment has no to_tip and segment 0
      // has no to_base.
      f.set_u32(s + seg::to_tip, i + 1 < kSegCount ? seg_at(i + 1) : 0);
      f.set_u32(s + seg::to_base, i > 0 ? seg_at(i - 1) : 0);
      // The segments stand at x = 10, 20 and 30 and move by 1.0 in x. The position checks in the
      // tests below start from these numbers.
      f.set_f32(s + seg::position, 10.0f * f32(i + 1));
      f.set_f32(s + seg::velocity, 1.0f);
      f.set_u8(s + seg::flags, seg::kExtended);
      // Segment and object refer to each other: the segment names its object, and the object names
      // its joint at 0x28 and the segment at 0x2C.
      f.set_u32(s + seg::gobj, kSegGObjs + 0x100 * i);
      f.set_u32(kSegGObjs + 0x100 * i + 0x28, kSegJoints + 0x100 * i);
      f.set_u32(kSegGObjs + 0x100 * i + 0x2C, s);
      f.set_u32(s + seg::anchor_joint, kAnchorJoint);
      // All ones means that no line is held. Chain creation is expected to leave the same value in
      // a new segment.
      f.set_u32(s + seg::anchor_line, u32(-1));
    }
  }

  u32 w(u32 a) { return rt::read32(f.cpu(), a); }
  // Reinterprets the guest word as a single with no numeric conversion, so expectations compare
  // exact values.
  f32 single(u32 a) { return std::bit_cast<f32>(w(a)); }
  auto& r() { return f.cpu().regs; }
};

// Creation allocates from the hand towards the tip. The first segment made must end up in 0xDD8,
// the third in 0xDD4, and the links must run between them in that order.
TEST_F(TetherSmoke, ChainCreationLinksModelsAndDerivesTheAttributes) {
  r().gpr[3] = kItem;
  r().gpr[4] = kAnchorJoint;
  r().gpr[5] = 0;
  r().fpr[1].ps0 = 1.0;
  f.call(kMakeChain);
  EXPECT_EQ(r().gpr[3], kNewJoints);
  // The base spacing 2.0 with a scale of 1.0 gives 2.0. The fixture planted 4.0 here, so the check
  // shows that creation rewrote the word.
  EXPECT_EQ(single(kAttrs + 0x30), 2.0f);
  EXPECT_EQ(w(kAttrs + 0x2C), kSegCount);
  const u32 s0 = kNewSegs, s1 = kNewSegs + 0x200, s2 = kNewSegs + 0x400;
  EXPECT_EQ(w(kItem + 0xDD8), s0);
  EXPECT_EQ(w(kItem + 0xDD4), s2);
  EXPECT_EQ(w(s0 + seg::to_tip), s1);
  EXPECT_EQ(w(s2 + seg::to_base), s1);
  EXPECT_EQ(w(s2 + seg::to_tip), 0u);
  EXPECT_EQ(w(s1 + seg::anchor_line), u32(-1));
  // The hand segment, made first, is drawn by the unit's own callback, while the leading one, made
  // third, goes straight to the general joint drawing.
  EXPECT_EQ(f.calls_to(kGxLink).at(0).arg(4), kRender);
  EXPECT_EQ(f.calls_to(kGxLink).at(2).arg(4), kJObjDraw);
  EXPECT_EQ(f.calls_to(kEcbFixed).at(0).farg(4), 1.0);
}

TEST_F(TetherSmoke, ChainCreationFailureFreesWhatWasMade) {
  // Replaces the counting stub. The counter is raised before the address is formed, so the first
  // two calls answer 0x80800100 and 0x80800200, and the third answers null.
  f.stub(kGObjCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = next_gobj++ < 2 ? kNewGObjs + 0x100 * next_gobj : 0; });
  r().gpr[3] = kItem;
  r().gpr[4] = kAnchorJoint;
  r().gpr[5] = 1;
  r().fpr[1].ps0 = 1.0;
  f.call(kMakeChain);
  EXPECT_EQ(r().gpr[3], 0u);
  // Both objects made before the failure must be given back, and the null result tells the caller
  // that no chain exists.
  EXPECT_EQ(f.calls_to(kGObjFree).size(), 2u);
}

TEST_F(TetherSmoke, SpawnBuildsTheChainAndHandsTheItemToTheFighter) {
  // Cleared so that the owner found there afterwards can only have been written by the spawn
  // itself.
  f.set_u32(kItem + 0xDDC, 0);
  r().gpr[3] = kFighterGObj;
  r().gpr[4] = kPoint;
  r().gpr[5] = 77;
  r().fpr[1].ps0 = -1.0;
  f.call(kSpawn);
  EXPECT_EQ(r().gpr[3], kItemGObj);
  EXPECT_EQ(w(kItem + 0xDDC), kFighterGObj);
  EXPECT_EQ(w(kParts + 0x8B0), kNewJoints);
  // The bone number answered by the kBoneIndex stub has to reach the call that puts the item in
  // the fighter's hold.
  EXPECT_EQ(f.calls_to(kHold_).at(0).arg(5), 2u);
  EXPECT_EQ(single(kItem + item::scale), 1.0f);

  f.set_u32(kFighter + fighter::motion_state_id, 1);
  f.clear_calls();
  f.call(kSpawn);
  EXPECT_EQ(r().gpr[3], 0u);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(TetherSmoke, TeardownClearsTheFighterWordsAndFreesEverySegment) {
  r().gpr[3] = kItemGObj;
  // Planted so that clearing the step has something to remove; a word that was already zero would
  // prove nothing.
  f.set_u32(kItem + 0xDE4, kProcs[1]);
  f.call(kClearStep);
  EXPECT_EQ(w(kItem + 0xDE4), 0u);
  r().gpr[3] = kItemGObj;
  f.call(kTeardown);
  EXPECT_EQ(f.calls_to(kGObjFree).size(), kSegCount);
  // The first object freed is that of segment 2, so teardown starts at the leader and works back
  // towards the hand.
  EXPECT_EQ(f.calls_to(kGObjFree).at(0).arg(3), kSegGObjs + 0x200);
  EXPECT_EQ(w(kFighter + 0x2238), 0u);
  EXPECT_EQ(f.calls_to(kRemove).size(), 1u);

  // The destructor receives the segment itself, not its object, and must return it to the pool
  // that segments are allocated from.
  r().gpr[3] = kSegs;
  f.call(kFreeSeg);
  EXPECT_EQ(f.calls_to(kObjFree).at(0).arg(3), seg::item_link_alloc_data);
}

// Works on the middle segment, which has a neighbour on both sides. The operations share that
// segment, so later checks depend on what earlier calls left in it.
TEST_F(TetherSmoke, SegmentOperations) {
  const u32 s = seg_at(1);
  r().gpr[3] = kSegGObjs + 0x100;
  f.call(kRender);
  EXPECT_EQ(f.calls_to(kJObjDraw).size(), 1u);
  r().gpr[3] = s;
  r().fpr[1].ps0 = 3.0;
  f.call(kInitColl);
  EXPECT_EQ(rt::read8(f.cpu(), s + seg::coll_state_bits) & 0x78, 0x28);
  // r3 is loaded again for each function because a call may overwrite it. Of the five, the
  // velocity step accounts for the x check that follows: 20 + 1 = 21.
  for (const u32 fn : {kResetHist, kAdvanceHist, kAddVel, kRideLine, kCollide}) {
    r().gpr[3] = s;
    f.call(fn);
  }
  EXPECT_EQ(single(s + seg::position), 21.0f);
  r().gpr[3] = s;
  r().fpr[1].ps0 = 5.0;
  f.call(kCollideHeight);
  EXPECT_EQ(single(s + seg::coll_prev_position_y), 5.0f);
  f.stub(kResolveContact, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  // Puts the flags back to a plain extended segment, so that nothing the earlier collision calls
  // left there can affect the sound path.
  rt::write8(f.cpu(), s + seg::flags, seg::kExtended);
  r().gpr[3] = s;
  r().gpr[4] = 20;
  r().fpr[1].ps0 = 4.0;
  f.stub(kResolve, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  f.call(kCollideSound);
  EXPECT_EQ(f.calls_to(kSound).at(0).arg(3), 70079u);
  r().gpr[3] = s;
  f.call(kCollideChain);
  EXPECT_EQ(f.calls_to(kResolveContact).size(), 1u);

  // A 3-4-5 triangle against an unset second point: the length comes back in f1 as 5, and the unit
  // vector's x is 3 / 5 = 0.6.
  f.set_f32(kVecA, 3.0f);
  f.set_f32(kVecA + 4, 4.0f);
  r().gpr[3] = kVecA;
  r().gpr[4] = kVecB;
  r().gpr[5] = kOut;
  f.call(kDirLen);
  EXPECT_EQ(r().fpr[1].ps0, 5.0);
  EXPECT_EQ(single(kOut), 0.6f);
}

TEST_F(TetherSmoke, ChainUpdates) {
  const u32 hand = seg_at(0), lead = seg_at(kSegCount - 1);
  // Loads the integer arguments from r3 upwards and the distance or speed into f1, then returns
  // r3. For updates without a result that value means nothing, and the calls below ignore it.
  const auto run = [&](u32 fn, std::initializer_list<u32> args, f64 f1 = 4.0) {
    u32 n = 3;
    for (const u32 a : args) r().gpr[n++] = a;
    r().fpr[1].ps0 = f1;
    f.call(fn);
    return r().gpr[3];
  };
  run(kFollow, {hand, kPoint, kAttrs});
  // The hand segment started at x = 10 and is drawn in until it is 4.0 from the point, the number
  // given both in f1 and as the spacing in the attributes.
  EXPECT_EQ(single(hand + seg::position), 4.0f);
  run(kFollowNoColl, {hand, kPoint, kAttrs});
  run(kPull, {hand, kPoint, kAttrs});
  EXPECT_EQ(run(kExtend, {lead, kPoint, kAttrs, kFighter}), 2u);
  EXPECT_EQ(run(kPayoutFall, {lead, kPoint, kAttrs, kFighter}), 2u);
  run(kHang, {hand, kPoint, kAttrs, kFighter});
  EXPECT_EQ(run(kPayout, {lead, kPoint, kAttrs}), 1u);
  // A reel-in of 100 is far more than the chain's length, so the update reports that it is done
  // and takes the hand segment's extended flag away.
  EXPECT_EQ(run(kReelIn, {hand, kPoint, kAttrs}, 100.0), 1u);
  EXPECT_FALSE(rt::read8(f.cpu(), hand + seg::flags) & seg::kExtended);
  // The completed reel-in cleared this flag. The updates that follow need a chain that is still
  // out.
  rt::write8(f.cpu(), hand + seg::flags, seg::kExtended);
  EXPECT_EQ(run(kReelIn2, {hand, kPoint, kAttrs}, 0.5), 0u);
  run(kReelInPull, {hand, lead, kPoint, kAttrs}, 1.0);
  run(kHold, {hand, lead, kPoint, kAttrs});
  EXPECT_EQ(run(kLayout, {lead, kPoint, kAttrs, kFighter}), 0u);
}

// The direction is the x axis. The flag check wants the whole group 0x03800000 set on the joint,
// not just one bit of it.
TEST_F(TetherSmoke, JointOrientation) {
  f.set_f32(kVecA, 1.0f);
  r().gpr[3] = kSegJoints;
  r().gpr[4] = kVecB;
  r().gpr[5] = kVecA;
  f.call(kOrient);
  EXPECT_EQ(w(kSegJoints + 0x14) & 0x03800000, 0x03800000u);
  r().fpr[1].ps0 = 2.0;
  f.call(kOrientScaled);
  EXPECT_EQ(f.calls_to(kConcat).size(), 1u);
  f.clear_calls();
  r().gpr[3] = kItem;
  r().gpr[4] = kPoint;
  f.call(kOrientChain);
  // One matrix copy per segment shows that the walk covered the chain from end to end. The calls
  // after it have no result to check and need only run through.
  EXPECT_EQ(f.calls_to(kCopy).size(), kSegCount);
  r().gpr[3] = kItem;
  f.call(kOrientChainFacing);
  r().gpr[3] = kItem;
  f.call(kLeadJoint);
  r().gpr[3] = kFighterGObj;
  f.call(kFighterUpdate);
}

TEST_F(TetherSmoke, StateCallbacksProceduresAndSetters) {
  for (u32 i = 0; i < 9; ++i) {
    r().gpr[3] = kItemGObj;
    f.call(kPhys[i]);
    EXPECT_EQ(w(kItem + 0xDE4), kProcs[i]);
  }
  // Eight setters, each expected to enter its state through kEnterState exactly once, which gives
  // the count of eight below.
  for (const u32 fn : {kPickedUp, kEnter3, kEnter2, kEnter4, kEnter5, kEnter6, kEnter7, kEnter8}) {
    r().gpr[3] = kItemGObj;
    f.call(fn);
  }
  EXPECT_EQ(single(kFighter + 0x2344), 30.0f);
  EXPECT_EQ(f.calls_to(kEnterState).size(), 8u);
  r().gpr[3] = kItemGObj;
  r().gpr[4] = kVecA;
  f.call(kLaunch);
  r().gpr[3] = kItemGObj;
  f.call(kAnim8);
  EXPECT_EQ(r().gpr[3], 0u);
  // The whole chain counts as out here, so the share is 3 / 3 and the joint's scale reaches its
  // lower end, 0.35.
  EXPECT_EQ(single(kAnimJoint + 0x2C), 0.35f);
  for (const u32 proc : kProcs) {
    // Set again before each procedure, so that one which drops the fighter does not leave the next
    // without it.
    f.set_u32(kItem + 0xDDC, kFighterGObj);
    r().gpr[3] = kItemGObj;
    f.call(proc);
  }
  f.set_u32(kItem + 0xDE4, kProcs[0]);
  r().gpr[3] = kFighterGObj;
  f.call(kRunStep);
  r().gpr[3] = kFighterGObj;
  f.call(kRelease);
  // The item comes first and the fighter to be forgotten second. The stored fighter matches, so
  // the word must be cleared and the general item callback called once.
  r().gpr[3] = kItemGObj;
  r().gpr[4] = kFighterGObj;
  f.call(kForget);
  EXPECT_EQ(w(kItem + 0xDDC), 0u);
  EXPECT_EQ(f.calls_to(kItemForget).size(), 1u);
  r().gpr[3] = kItemGObj;
  f.call(kScale);
}

}  // namespace
}  // namespace item_hestor_tether_smoke_test
}  // namespace korv::game::item_hestor_tether_smoke_test
