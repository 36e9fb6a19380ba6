// The chain whip on the port fixture: the spawn with its list of links, the
// release, the state entries and per-frame routines, the link collision,
// pay-out, hanging and reel-in steps, the whip step, and the placing of the
// link joints with the owner's attack capsules.
#include <gtest/gtest.h>

#include <vector>

#include "projectile_smoke_fixture.h"

namespace korv::game::item_chain_whip_smoke_test {
namespace item_chain_whip_smoke_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;

// Drives the chain-whip routines by address with their outside calls stubbed, and checks a few
// telling results of each: return registers, words left in guest memory and the log of stubbed
// calls. The tests share a hand-built list of three link records, which the item holds at both
// ends, the first link at +0xDD8 and the tip at +0xDD4. Return values are queued per stub before a
// routine runs; memory and the call log are read afterwards. Chain routines that an entry reaches
// are not stubbed, so one call can exercise several of them.
constexpr u32 kSmallEntry = 0x802BAEEC, kMakeLinks = 0x802BAF2C, kRelease = 0x802BB20C, kSpawn = 0x802BB290;
constexpr u32 kHeldStep = 0x802BB428, kThrownStep = 0x802BB44C, kBouncedStep = 0x802BB574;
constexpr u32 kWhipStep = 0x802BB694, kReelStep = 0x802BB784, kReelAnim = 0x802BB880, kCollide = 0x802BB938;
constexpr u32 kCollideRounded = 0x802BBAEC, kHang = 0x802BBB0C, kHangToo = 0x802BBC38, kPayOut = 0x802BBD64;
constexpr u32 kPayOutFalling = 0x802BBED0, kReelIn = 0x802BC94C, kPlaceTip = 0x802BCA30;
constexpr u32 kPlaceLinks = 0x802BCB88, kPickedUp = 0x802BCE94, kEnterWhip = 0x802BCED4;
constexpr u32 kEnterBounce = 0x802BCF2C, kEnterReel = 0x802BCF84, kThrow = 0x802BCFC4, kEvtUnk = 0x802BD10C;

constexpr u32 kNormalize = 0x8000D2EC, kSound = 0x800237A8, kCollStep = 0x80048844, kClearHitboxes = 0x8007AFF8;
constexpr u32 kMotionId = 0x80086C0C, kUpdateHitboxes = 0x80110980, kForgetChain = 0x80110E4C;
constexpr u32 kStickX = 0x80110F58, kStickY = 0x80110F64, kCreate = 0x80268B18, kEnterState = 0x80268E5C;
constexpr u32 kDestroy = 0x8026A8EC, kGive = 0x8026AB54, kB724 = 0x8026B724, kForget = 0x8026B894;
constexpr u32 kBoxCentre = 0x8026BB68, kHideModel = 0x80272A3C, kClearRecord = 0x80275328;
constexpr u32 kInitColl = 0x802A24D0, kDistance = 0x802A3C98, kResetHistory = 0x802A43B8;
constexpr u32 kAdvanceHistory = 0x802A43EC, kAddVelocity = 0x802A4420, kOrient = 0x802A6DC8;
constexpr u32 kIdentity = 0x803421A4, kCopy = 0x803421D0, kConcat = 0x80342204, kLoadJoint = 0x80370E44;
constexpr u32 kObjAlloc = 0x8037ABC8, kGObjCreate = 0x803901F0, kGObjFree = 0x80390228, kGxLink = 0x8039069C;
constexpr u32 kAttach = 0x80390A70, kUserData = 0x80390B68, kSetupMatrix = 0x80373078, kMarkDirty = 0x803732E8;

constexpr u32 kFighter = 0x806A0000, kParts = 0x806A8000, kHand = 0x806A9000;
constexpr u32 kLinks = 0x806B0000, kLinkGObjs = 0x806C0000, kLinkJoints = 0x806D0000;
constexpr u32 kPoint = 0x806E0000;
constexpr u32 kLinkCount = 3;

// Link fields are used up to +0x1D4 in these tests, so a stride of 0x200 keeps neighbouring
// records from overlapping.
u32 link(u32 k) { return kLinks + 0x200 * k; }
u32 link_gobj(u32 k) { return kLinkGObjs + 0x100 * k; }
u32 link_joint(u32 k) { return kLinkJoints + 0x100 * k; }

// Wires up what the routines read before any link exists: the owner, the attribute block with a
// count of 3 and a link length of 2.0, and the hand joint.
struct ChainSmoke : Projectile {
  ChainSmoke() : Projectile({"vantor/it/kinds/itvimmelchain"}) {
    stub_all({kNormalize,   kSound,    kCollStep,     kClearHitboxes,  kMotionId,    kUpdateHitboxes,
              kForgetChain, kStickX,   kStickY,       kCreate,         kEnterState,  kDestroy,
              kGive,        kB724,     kForget,       kBoxCentre,      kHideModel,   kClearRecord,
              kInitColl,    kDistance, kResetHistory, kAdvanceHistory, kAddVelocity, kOrient,
              kIdentity,    kCopy,     kConcat,       kLoadJoint,      kObjAlloc,    kGObjCreate,
              kGObjFree,    kGxLink,   kAttach,       kUserData,       kSetupMatrix, kMarkDirty});
    // The hand joint is reached in three hops: owner +0x2C gives the fighter, +0x5E8 its parts,
    // and +0x1A0 the joint. A break in this path would leave the links without a hand.
    f.set_u32(kOwner + 0x2C, kFighter);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts + 0x1A0, kHand);
    f.set_u32(kAttrs, kLinkCount);
    f.set_f32(kAttrs + 4, 2.0f);
    f.set_u32(kItem + 0xDDC, kOwner);
  }
  // The links of a made chain, all in the hand but the tip, or all out.
  void make_chain(bool all_out) {
    // Next is at +0 and previous at +4, with 0 closing both ends. Walks from the tip rely on the
    // previous words, walks from the hand on the next words.
    for (u32 k = 0; k < kLinkCount; ++k) {
      f.set_u32(link(k), k + 1 < kLinkCount ? link(k + 1) : 0);
      f.set_u32(link(k) + 4, k > 0 ? link(k - 1) : 0);
      f.set_u32(link(k) + 0x1D0, link_gobj(k));
      f.set_u32(link(k) + 0x1D4, kHand);
      // Bit 0x80 of the byte at +0x2C marks a link as out of the hand. With all_out false the
      // three bytes are 0, 0 and 0x80.
      f.set_u8(link(k) + 0x2C, all_out || k + 1 == kLinkCount ? 0x80 : 0);
      f.set_u32(link_gobj(k) + 0x28, link_joint(k));
      set_vec(link(k) + 0x14, float(k), 0.0f, 0.0f);
    }
    f.set_u32(kItem + 0xDD8, link(0));
    f.set_u32(kItem + 0xDD4, link(kLinkCount - 1));
  }
};

TEST_F(ChainSmoke, SpawnMakesTheLinksAndHandsTheChainOver) {
  words[kCreate] = {kGObj};
  words[kGObjCreate] = {link_gobj(0), link_gobj(1), link_gobj(2)};
  words[kObjAlloc] = {link(0), link(1), link(2)};
  // Attaching a joint is a stub here and fills nothing in, so the tip's joint slot is set by hand.
  f.set_u32(link_gobj(2) + 0x28, link_joint(2));
  // This is y of the last of the fifteen history entries, 12 bytes each, so clearing that stops
  // short shows up here.
  f.set_f32(kItem + 0xDF0 + 12 * 14 + 4, 5.0f);
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner, r.gpr[4] = kPos;
  r.fpr[1] = {1.0, 1.0};
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  EXPECT_EQ(word(f.calls_to(kCreate).at(0).arg(3) + 8), 97u);
  EXPECT_EQ(get(kItem + 0xDF0 + 12 * 14 + 4), 0.0f);
  EXPECT_EQ(word(kItem + 0xDD8), link(0));
  EXPECT_EQ(word(kItem + 0xDD4), link(2));
  EXPECT_EQ(word(link(0)), link(1));
  EXPECT_EQ(word(link(1)), link(2));
  EXPECT_EQ(word(link(2)), 0u);
  EXPECT_EQ(word(link(2) + 4), link(1));
  EXPECT_EQ(word(link(1) + 0x1D4), kHand);
  const auto links = f.calls_to(kGxLink);
  ASSERT_EQ(links.size(), 3u);
  // The callback differs along the chain: links before the tip get one address and the tip
  // another.
  EXPECT_EQ(links[0].arg(4), 0x802A24A0u);
  EXPECT_EQ(links[2].arg(4), 0x80391070u);
  EXPECT_EQ(f.calls_to(kGive).at(0).arg(5), 26u);
  EXPECT_EQ(f.calls_to(kHideModel).at(0).arg(3), kRoot);
  // A GObj that cannot be made: the links so far are freed, newest first.
  f.clear_calls();
  f.set_u32(kItem + 0xDD4, 0);
  // The third creation returns 0 after two links exist, so two frees are expected, and the tip
  // word must keep the 0 it had.
  words[kGObjCreate] = {link_gobj(0), link_gobj(1), 0};
  words[kObjAlloc] = {link(0), link(1)};
  f.cpu().regs.gpr[3] = kItem;
  f.cpu().regs.gpr[4] = kHand;
  f.call(kMakeLinks);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  const auto freed = f.calls_to(kGObjFree);
  ASSERT_EQ(freed.size(), 2u);
  EXPECT_EQ(freed[0].arg(3), link_gobj(1));
  EXPECT_EQ(word(kItem + 0xDD4), 0u);
}

TEST_F(ChainSmoke, ReleaseFreesEveryLinkFromTheTip) {
  make_chain(true);
  f.set_u32(kItem + 0x518, kOwner);
  run(kRelease);
  EXPECT_EQ(f.calls_to(kForgetChain).at(0).arg(3), kOwner);
  const auto freed = f.calls_to(kGObjFree);
  ASSERT_EQ(freed.size(), 3u);
  EXPECT_EQ(freed[0].arg(3), link_gobj(2));
  EXPECT_EQ(freed[2].arg(3), link_gobj(0));
  EXPECT_EQ(word(kItem + 0xDDC), 0u);
  EXPECT_EQ(f.calls_to(kDestroy).size(), 1u);
  // With the item record gone from its GObj, release has nothing to work on and must return before
  // its first call.
  f.set_u32(kGObj + 0x2C, 0);
  run(kRelease);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(ChainSmoke, StateEntriesKeepTheirRoutines) {
  make_chain(false);
  struct Case {
    u32 entry, state, routine;
    bool clears_hitboxes;
  };
  // The throw comes last because the checks after the loop read what it alone leaves behind: the
  // tip's velocity and the box-centre call.
  for (const Case c : {Case{kPickedUp, 0, kHeldStep, false}, Case{kEnterBounce, 2, kBouncedStep, true},
                       Case{kEnterWhip, 3, kWhipStep, true}, Case{kEnterReel, 4, kReelStep, false},
                       Case{kThrow, 1, kThrownStep, false}}) {
    set_vec(kPoint, 1.0f, 2.0f, 3.0f);
    run(c.entry, kPoint);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), c.state);
    EXPECT_EQ(word(kItem + 0xD20), c.routine);
    EXPECT_EQ(f.calls_to(kClearHitboxes).size(), c.clears_hitboxes ? 1u : 0u);
  }
  // The throw's argument is a velocity and lands in the tip at +8, so y, the second word, is the
  // 2.0 from kPoint.
  EXPECT_EQ(get(link(2) + 0x08 + 4), 2.0f);
  EXPECT_EQ(f.calls_to(kBoxCentre).at(0).arg(4), link(2) + 0x34);
  run(kSmallEntry);
  EXPECT_EQ(f.calls_to(kB724).size(), 1u);
  f.cpu().regs.gpr[4] = kOwner;
  run(kEvtUnk, kOwner);
  EXPECT_EQ(word(kItem + 0xDDC), 0u);
}

TEST_F(ChainSmoke, PerFrameRoutinesRunTheirSteps) {
  make_chain(false);
  for (const u32 step : {kHeldStep, kThrownStep, kBouncedStep, kReelStep}) {
    run(step);
    // Each of these routines needs a point or matrix relative to the hand, so a matrix product
    // must be logged whichever branch the stubbed results lead to.
    EXPECT_FALSE(f.calls_to(kConcat).empty()) << std::hex << step;
  }
  make_chain(true);
  f.set_u32(kItem + 0xDD8, link(0));
  f.set_u32(kFighter + 0x235C, 7);
  f.set_f32(kFighter + 0x2298, 3.0f);
  f.set_f32(kAttrs + 0x48, 0.5f);
  f.set_f32(kAttrs + 0x38, 2.0f);
  f.set_f32(kAttrs + 0x3C, 4.0f);
  f.set_f32(0x804DD0E4, 1.0f);
  // The two words form the double 2^52 + 2^31, which the integer-to-float conversion subtracts.
  // Without it the converted link numbers would be wrong.
  f.set_u32(0x804DD0F0, 0x43300000);
  f.set_u32(0x804DD0F4, 0x80000000);
  run(kWhipStep);
  // Three links with a count of 3 give seven capsule calls: three at the first link, two at the
  // second, one at the tip, and one more for capsule 3.
  EXPECT_EQ(f.calls_to(kUpdateHitboxes).size(), 7u);
  EXPECT_EQ(word(kItem + 0xDEC), 7u);
  // The newest history x is the stick movement times the gain at +0x38: 3.0 is beyond the dead
  // zone of 0.5, so 3.0 * 2.0 = 6.0.
  EXPECT_EQ(get(kItem + 0xDF0), 6.0f);
}

TEST_F(ChainSmoke, ReelAnimationKeepsTheChainWhileTheOwnerSwings) {
  make_chain(true);
  f.set_u32(kItem + 0x518, kOwner);
  // Both ends of the window, 349 and 354, and their outside neighbours. A result of 1 means the
  // chain was let go.
  for (const u32 motion : {349u, 354u, 348u, 355u}) {
    words[kMotionId] = {motion};
    const bool keeps = motion >= 349 && motion <= 354;
    EXPECT_EQ(run(kReelAnim), keeps ? 0u : 1u) << motion;
    // Letting go clears this word, so it is restored for the next motion.
    f.set_u32(kItem + 0x518, kOwner);
  }
}

TEST_F(ChainSmoke, CollisionStepPlaysTheContactSoundOnce) {
  make_chain(true);
  // Contact is reported twice and then not. Sound is due on the first pass alone, while the
  // contact word is returned on all three.
  words[kCollStep] = {1, 1, 0};
  f.set_u32(link(1) + 0x164, 0x8000);
  for (u32 pass = 0; pass < 3; ++pass) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = link(1);
    f.cpu().regs.gpr[4] = 1;
    f.cpu().regs.fpr[1] = {0.5, 0.5};
    f.call(kCollide);
    EXPECT_EQ(f.cpu().regs.gpr[3], 0x8000u);
    EXPECT_EQ(f.calls_to(kSound).size(), pass == 0 ? 1u : 0u);
  }
  // After the pass without contact both bits of 0x60 must be clear again.
  EXPECT_EQ(rt::read8(f.cpu(), link(1) + 0x2C) & 0x60, 0);
  f.cpu().regs.gpr[3] = link(1);
  f.cpu().regs.fpr[1] = {0.1, 0.1};
  f.clear_calls();
  f.call(kCollideRounded);
  EXPECT_EQ(f.calls_to(kCollStep).at(0).arg(3), link(1) + 0x30);
}

TEST_F(ChainSmoke, LinkStepsPayOutHangAndReelIn) {
  make_chain(false);
  floats[kDistance] = {5.0f, 5.0f, 5.0f};
  auto& r = f.cpu().regs;
  for (const u32 step : {kPayOut, kPayOutFalling}) {
    make_chain(false);
    r.gpr[3] = link(2), r.gpr[4] = kPoint, r.gpr[5] = kAttrs;
    // A distance of 5.0 exceeds the link length of 2.0, so links leave the hand until none
    // remains; result 2 reports that, and the first link then carries the out bit.
    floats[kDistance] = {5.0f, 5.0f, 5.0f};
    f.call(step);
    EXPECT_EQ(r.gpr[3], 2u) << std::hex << step;
    EXPECT_EQ(rt::read8(f.cpu(), link(0) + 0x2C), 0x80);
  }
  // The hanging steps start from the chain as the pay-out loop left it, with its links out, and
  // move two of the three.
  for (const u32 step : {kHang, kHangToo}) {
    f.clear_calls();
    r.gpr[3] = link(0), r.gpr[4] = kPoint, r.gpr[5] = kAttrs;
    r.fpr[1] = {1.0, 1.0};
    f.call(step);
    EXPECT_EQ(f.calls_to(kAddVelocity).size(), 2u);
  }
  make_chain(true);
  // At a distance of 0.5 the links are close enough to be taken back within one call. Result 1
  // reports the reel-in as finished, and the first link's out bit is cleared.
  floats[kDistance] = {0.5f, 0.5f, 0.5f};
  r.gpr[3] = link(0), r.gpr[4] = kPoint, r.gpr[5] = kAttrs;
  r.fpr[1] = {1.0, 1.0};
  f.call(kReelIn);
  EXPECT_EQ(r.gpr[3], 1u);
  EXPECT_EQ(rt::read8(f.cpu(), link(0) + 0x2C), 0);
}

TEST_F(ChainSmoke, JointsFollowTheChainAndTheCapsulesSpreadOverIt) {
  make_chain(true);
  f.set_u32(kAttrs, 3);
  f.cpu().regs.gpr[3] = kItem;
  f.cpu().regs.gpr[4] = kPoint;
  f.call(kPlaceLinks);
  const auto capsules = f.calls_to(kUpdateHitboxes);
  std::vector<u32> indices;
  for (const auto& c : capsules) indices.push_back(c.arg(5));
  // With a count of 3 the spacing is one link. Capsules are set again further along, so the last
  // call for an index decides its place: 0 stays at the first link, 1 at the second, 2 and 3 at
  // the tip.
  EXPECT_EQ(indices, (std::vector<u32>{2, 1, 0, 2, 1, 2, 3}));
  EXPECT_EQ(f.calls_to(kOrient).size(), 3u);
  EXPECT_EQ(get(link_joint(1) + 0x38), 1.0f);
  f.clear_calls();
  f.cpu().regs.gpr[3] = kItem;
  f.call(kPlaceTip);
  EXPECT_EQ(word(link_joint(2) + 0x14) & 0x03800000u, 0x03800000u);
  EXPECT_EQ(f.calls_to(kMarkDirty).at(0).arg(3), link_joint(2));
  // A tip without a joint must stop at the assert. The fixture turns that into an exception whose
  // line number tells which assert fired.
  f.set_u32(link_gobj(2) + 0x28, 0);
  f.cpu().regs.gpr[3] = kItem;
  try {
    f.call(kPlaceTip);
    ADD_FAILURE() << "no assert";
  } catch (const AssertStop& stop) {
    EXPECT_EQ(stop.line, 1170u);
  }
}

}  // namespace
}  // namespace item_chain_whip_smoke_test
}  // namespace korv::game::item_chain_whip_smoke_test
