// The chain whip on the port fixture: the spawn's descriptor and cleared
// fields, the list of links and their GObjs for chains of one, two and many
// links and a GObj that cannot be made, the release freeing from the tip
// with each link's previous word read first, the state entries and the
// per-frame routines with the hand point they hand their steps, the state-4
// animation's motion window, and the link joints with the owner's capsules.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <string>
#include <vector>

#include "projectile_smoke_fixture.h"
#include "state_change_stand_ins.h"

namespace korv::game::item_chain_whip_test {
namespace item_chain_whip_test {
namespace {

using projectile_smoke::AssertStop;
using projectile_smoke::kAttrs;
using projectile_smoke::kGObj;
using projectile_smoke::kItem;
using projectile_smoke::kOwner;
using projectile_smoke::kPos;
using projectile_smoke::kRoot;
using projectile_smoke::Projectile;
using testing::kStackTop;

constexpr u32 kSmallEntry = 0x802BAEEC, kSecondSmallEntry = 0x802BAF0C, kMakeLinks = 0x802BAF2C;
constexpr u32 kRelease = 0x802BB20C, kSpawn = 0x802BB290, kHeldStep = 0x802BB428, kThrownStep = 0x802BB44C;
constexpr u32 kBouncedStep = 0x802BB574, kWhipStep = 0x802BB694, kReelStep = 0x802BB784, kReelAnim = 0x802BB880;
constexpr u32 kCollide = 0x802BB938, kCollideRounded = 0x802BBAEC, kPayOut = 0x802BBD64;
constexpr u32 kPayOutFalling = 0x802BBED0, kWhip = 0x802BC080, kReelIn = 0x802BC94C, kPlaceTip = 0x802BCA30;
constexpr u32 kPlaceLinks = 0x802BCB88, kPickedUp = 0x802BCE94, kEnterWhip = 0x802BCED4;
constexpr u32 kEnterBounce = 0x802BCF2C, kEnterReel = 0x802BCF84, kThrow = 0x802BCFC4, kEvtUnk = 0x802BD10C;

constexpr u32 kNormalize = 0x8000D2EC, kClearHitboxes = 0x8007AFF8, kMotionId = 0x80086C0C;
constexpr u32 kUpdateHitboxes = 0x80110980, kForgetChain = 0x80110E4C, kCreate = 0x80268B18;
constexpr u32 kEnterState = 0x80268E5C, kDestroy = 0x8026A8EC, kGive = 0x8026AB54, kB724 = 0x8026B724;
constexpr u32 kB73C = 0x8026B73C, kForget = 0x8026B894, kBoxCentre = 0x8026BB68, kHideModel = 0x80272A3C;
constexpr u32 kClearRecord = 0x80275328, kInitColl = 0x802A24D0, kOrient = 0x802A6DC8;
constexpr u32 kIdentity = 0x803421A4, kCopy = 0x803421D0, kConcat = 0x80342204, kLoadJoint = 0x80370E44;
constexpr u32 kSetupMatrix = 0x80373078, kMarkDirty = 0x803732E8, kObjAlloc = 0x8037ABC8;
constexpr u32 kGObjCreate = 0x803901F0, kGObjFree = 0x80390228, kGxLink = 0x8039069C, kAttach = 0x80390A70;
constexpr u32 kUserData = 0x80390B68;

constexpr u32 kFighter = 0x806A0000, kParts = 0x806A8000, kHand = 0x806A9000;
constexpr u32 kLinks = 0x806B0000, kLinkGObjs = 0x806C0000, kLinkJoints = 0x806D0000, kPoint = 0x806E0000;
constexpr u32 kVelocity = 0x806E0100;

// Index k gives a link, its GObj and its joint, so a test can name the expected record from a list
// position alone.
u32 link(u32 k) { return kLinks + 0x200 * k; }
u32 link_gobj(u32 k) { return kLinkGObjs + 0x100 * k; }
u32 link_joint(u32 k) { return kLinkJoints + 0x100 * k; }

struct Chain : Projectile {
  Chain() : Projectile({"vantor/it/kinds/itvimmelchain"}) {
    stub_all({kNormalize,   kClearHitboxes, kMotionId, kUpdateHitboxes, kForgetChain, kCreate,    kEnterState,
              kDestroy,     kGive,          kB724,     kB73C,           kForget,      kBoxCentre, kHideModel,
              kClearRecord, kInitColl,      kOrient,   kLoadJoint,      kSetupMatrix, kMarkDirty, kObjAlloc,
              kGObjCreate,  kGxLink,        kAttach,   kUserData});
    f.stub(kIdentity, [this](rt::Cpu& c) {
      // In a row-major 3x4 matrix the diagonal falls on elements 0, 5 and 10, hence the test on
      // multiples of 5.
      for (u32 i = 0; i < 12; ++i) f.set_f32(c.regs.gpr[3] + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    });
    f.stub(kCopy, [this](rt::Cpu& c) {
      for (u32 i = 0; i < 48; i += 4) f.set_u32(c.regs.gpr[4] + i, word(c.regs.gpr[3] + i));
    });
    // A product of two 3x4 matrices, the third row of the second taken as
    // (0 0 0 1) below it.
    f.stub(kConcat, [this](rt::Cpu& c) {
      const u32 a = c.regs.gpr[3], b = c.regs.gpr[4], out = c.regs.gpr[5];
      // Element 44 is the z translation of the second matrix. It is saved before the product is
      // written, since callers pass the same address for input and output.
      concat_translation = get(b + 44);
      // The product is collected in a local array first. Writing straight to the output would
      // spoil rows of the second matrix that are still to be read when the two addresses are
      // equal.
      std::array<f32, 12> m{};
      for (u32 r = 0; r < 3; ++r)
        for (u32 col = 0; col < 4; ++col) {
          // The translation column also takes the first matrix's own translation, from the implied
          // 1 at the foot of the second matrix's last column.
          f32 v = col == 3 ? get(a + 16 * r + 12) : 0.0f;
          for (u32 k = 0; k < 3; ++k) v += get(a + 16 * r + 4 * k) * get(b + 16 * k + 4 * col);
          m[4 * r + col] = v;
        }
      for (u32 i = 0; i < 12; ++i) f.set_f32(out + 4 * i, m[i]);
    });
    // The previous word is poisoned once a link's GObj is freed. A walk that read it after the
    // free would go on to 0xDEAD0000 instead of the next link, so release and the failure path
    // have to read it first.
    f.stub(kGObjFree, [this](rt::Cpu& c) {
      // Freeing returns the record to its pool: its words are gone.
      for (u32 k = 0; k < 16; ++k)
        if (link_gobj(k) == c.regs.gpr[3]) f.set_u32(link(k) + 4, 0xDEAD0000);
    });
    f.set_u32(kOwner + 0x2C, kFighter);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts + 0x1A0, kHand);
    f.set_u32(kAttrs, 3);
    f.set_f32(kAttrs + 4, 2.5f);
    // The value at +0x54 is what the reel routine hands its step as a float argument; the one at
    // +0x58 scales the tip's speed when it bounces off a wall.
    f.set_f32(kAttrs + 0x54, 0.625f);
    f.set_f32(kAttrs + 0x58, 0.375f);
    f.set_u32(kItem + 0xDDC, kOwner);
    // These two constants form the offset (0, 0, 0.1) from the hand joint. With the hand
    // translation set below, the hand point becomes (3.0, -5.5, 0.6).
    f.set_f32(0x804DD0D8, 0.0f);
    f.set_f32(0x804DD0DC, 0.1f);
    // The hand joint: no rotation, a translation.
    for (u32 i = 0; i < 12; ++i) f.set_f32(kHand + 0x44 + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    f.set_f32(kHand + 0x44 + 12, 3.0f);
    f.set_f32(kHand + 0x44 + 28, -5.5f);
    f.set_f32(kHand + 0x44 + 44, 0.5f);
  }
  // Links from position first_out on are out of the hand; first_out equal to n means that none is.
  void make_chain(u32 n, u32 first_out) {
    for (u32 k = 0; k < n; ++k) {
      f.set_u32(link(k), k + 1 < n ? link(k + 1) : 0);
      f.set_u32(link(k) + 4, k > 0 ? link(k - 1) : 0);
      f.set_u32(link(k) + 0x1D0, link_gobj(k));
      f.set_u32(link(k) + 0x1D4, kHand);
      // The low bits 0x15 are filler that a routine must preserve: when the out bit is set, 0x15
      // has to become 0x95 and not 0x80.
      f.set_u8(link(k) + 0x2C, k >= first_out ? 0x80 | 0x15 : 0x15);
      f.set_u32(link_gobj(k) + 0x28, link_joint(k));
      // Positions differ in x from link to link (1, 3, 5 and so on), so a coordinate is enough to
      // tell which link it came from.
      set_vec(link(k) + 0x14, 1.0f + 2.0f * f32(k), 0.5f * f32(k), -0.25f);
    }
    f.set_u32(kItem + 0xDD8, link(0));
    f.set_u32(kItem + 0xDD4, link(n - 1));
  }
  // Returns the addresses called, in call order, so that a test can compare a whole sequence,
  // including the absence of further calls.
  std::vector<u32> targets() {
    std::vector<u32> t;
    for (const auto& c : f.calls()) t.push_back(c.target);
    return t;
  }
  f32 concat_translation = 0.0f;
};

TEST_F(Chain, SpawnFillsTheDescriptorClearsTheFieldsAndHandsOver) {
  set_vec(kPos, 4.0f, -3.0f, 0.75f);
  // The spawn builds its descriptor on the stack, 0x40 into a frame of 168 bytes. The address is
  // computed ahead of the call so that sentinels can be planted there; a change of frame layout
  // would need this line changed as well.
  const u32 desc = kStackTop - 168 + 0x40;
  // The spawn may only add bit 0x80 to this byte, so 0x33 has to end as 0xB3. The word at +0xC is
  // not to be written at all.
  f.set_u8(desc + 0x44, 0x33);
  f.set_u32(desc + 0xC, 0xC0FFEE);
  for (u32 i = 0; i < 45; ++i) f.set_f32(kItem + 0xDF0 + 4 * i, 9.0f);
  f.set_u32(kItem + 0xDE4, 7), f.set_u32(kItem + 0xDE8, 7);
  // Negative zero stands in for the zero constant. The cleared fields must then hold 0x80000000,
  // which shows that they were loaded from the constant and not from some other zero.
  f.set_f32(0x804DD0D8, -0.0f);
  words[kCreate] = {kGObj};
  words[kGObjCreate] = {link_gobj(0), link_gobj(1), link_gobj(2)};
  words[kObjAlloc] = {link(0), link(1), link(2)};
  auto& r = f.cpu().regs;
  r.gpr[3] = kOwner, r.gpr[4] = kPos;
  r.fpr[1] = {-1.0, -1.0};
  const mem::WriteLog log = f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], kGObj);
  EXPECT_EQ(word(desc + 8), 97u);
  for (const u32 o : {0u, 4u, 8u}) {
    // The position is copied twice, to +0x14 and +0x20, and compared as words so that its bits
    // have to match exactly.
    EXPECT_EQ(word(desc + 0x14 + o), word(kPos + o));
    EXPECT_EQ(word(desc + 0x20 + o), word(kPos + o));
    EXPECT_EQ(word(desc + 0x2C + o), 0x80000000u) << "the constant's bits";
  }
  EXPECT_EQ(get(desc + 0x38), -1.0f);
  EXPECT_EQ(rt::read16(f.cpu(), desc + 0x3C), 0);
  EXPECT_EQ(word(desc + 0x40), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44), 0xB3);
  EXPECT_EQ(word(desc + 0xC), 0xC0FFEEu);
  EXPECT_EQ(word(desc), kOwner);
  EXPECT_EQ(word(desc + 4), kOwner);
  EXPECT_EQ(word(kItem + 0xDDC), kOwner);
  EXPECT_EQ(word(kItem + 0xDE4), 0u);
  EXPECT_EQ(word(kItem + 0xDE8), 0u);
  for (u32 i = 0; i < 45; ++i) EXPECT_EQ(word(kItem + 0xDF0 + 4 * i), 0x80000000u) << i;
  // The history entry by entry, z then y then x.
  std::vector<u32> history;
  // A log entry's text starts with the address in hex, up to the colon. Keeping the stores to the
  // first two 12-byte entries is enough to show the order.
  for (const std::string& s : testing::store_texts(log)) {
    const u32 a = u32(std::stoul(s.substr(0, s.find(':')), nullptr, 16));
    if (a >= kItem + 0xDF0 && a < kItem + 0xDF0 + 12 * 2) history.push_back(a - kItem - 0xDF0);
  }
  EXPECT_EQ(history, (std::vector<u32>{8, 4, 0, 20, 16, 12}));
  EXPECT_EQ(f.calls_to(kHideModel).at(0).arg(3), kRoot);
  const auto give = f.calls_to(kGive).at(0);
  EXPECT_EQ(give.arg(3), kGObj);
  EXPECT_EQ(give.arg(4), kOwner);
  EXPECT_EQ(give.arg(5), 26u);
  // The links are made after the model is hidden and before the hand-over.
  const auto t = targets();
  // Gives the index of the first call to an address, which is what the ordering checks compare.
  const auto at = [&](u32 target) { return std::find(t.begin(), t.end(), target) - t.begin(); };
  EXPECT_LT(at(kHideModel), at(kGObjCreate));
  EXPECT_LT(at(kGObjCreate), at(kGive));
  // No item: nothing else.
  f.clear_calls();
  // When the item cannot be created the spawn returns 0 straight away; going on would write
  // through a missing record.
  words[kCreate] = {0};
  r.gpr[3] = kOwner, r.gpr[4] = kPos;
  f.call(kSpawn);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_EQ(targets(), (std::vector<u32>{kCreate}));
}

TEST_F(Chain, LinksFormAListFromHandleToTip) {
  for (const u32 n : {2u, 3u, 7u}) {
    SCOPED_TRACE(n);
    f.clear_calls();
    f.set_u32(kAttrs, n);
    f.set_f32(0x804DD0E0, 0.875f);
    for (u32 k = 0; k < n; ++k) {
      words[kGObjCreate].push_back(link_gobj(k));
      words[kObjAlloc].push_back(link(k));
      f.set_u32(link_gobj(k) + 0x28, link_joint(k));
      // Everything but the out bit must survive in this byte, so 0xFF becomes 0x7F. The junk in
      // the next and previous words proves that both are written, the zeros at the ends included.
      f.set_u8(link(k) + 0x2C, 0xFF);
      f.set_u32(link(k), 0x5555), f.set_u32(link(k) + 4, 0x5555);
    }
    // Two joint descriptions: links before the tip load the first, the tip the second. For n = 3
    // the loads are 0x64, 0x64, 0x68.
    f.set_u32(kAttrs + 0x64, 0x80700064), f.set_u32(kAttrs + 0x68, 0x80700068);
    words[kLoadJoint] = {};
    for (u32 k = 0; k < n; ++k) words[kLoadJoint].push_back(0x80710000 + k);
    // These twelve bytes are the starting vector of a link and go to both its velocity at +8 and
    // its position at +0x14. The checks compare words, so the bits have to arrive unchanged.
    f.set_bytes(0x803B8680, {0x3F, 0xC0, 0, 0, 0xC0, 0x20, 0, 0, 0x80, 0, 0, 1});
    auto& r = f.cpu().regs;
    r.gpr[3] = kItem, r.gpr[4] = kHand;
    f.call(kMakeLinks);
    // The return value is the tip's joint, read through its GObj, which is why the joint slots
    // were filled by hand above.
    EXPECT_EQ(r.gpr[3], link_joint(n - 1));
    EXPECT_EQ(word(kItem + 0xDD8), link(0));
    EXPECT_EQ(word(kItem + 0xDD4), link(n - 1));
    for (u32 k = 0; k < n; ++k) {
      EXPECT_EQ(word(link(k)), k + 1 < n ? link(k + 1) : 0u) << k;
      EXPECT_EQ(word(link(k) + 4), k > 0 ? link(k - 1) : 0u) << k;
      EXPECT_EQ(word(link(k) + 0x1D4), kHand);
      EXPECT_EQ(word(link(k) + 0x1D0), link_gobj(k));
      EXPECT_EQ(rt::read8(f.cpu(), link(k) + 0x2C), 0x7F);
      EXPECT_EQ(word(link(k) + 8), 0x3FC00000u);
      EXPECT_EQ(word(link(k) + 0x10), 0x80000001u);
      EXPECT_EQ(word(link(k) + 0x14), 0x3FC00000u);
      EXPECT_EQ(word(link(k) + 0x1C), 0x80000001u);
    }
    const auto creates = f.calls_to(kGObjCreate);
    ASSERT_EQ(creates.size(), n);
    EXPECT_EQ(creates[0].arg(3), 7u);
    EXPECT_EQ(creates[0].arg(4), 10u);
    EXPECT_EQ(creates[0].arg(5), 0u);
    const auto users = f.calls_to(kUserData);
    ASSERT_EQ(users.size(), n);
    // Index 1 is the second link made. Its record has to be the user data of its own GObj, not of
    // the first one.
    EXPECT_EQ(users[1].arg(3), link_gobj(1));
    EXPECT_EQ(users[1].arg(4), 6u);
    EXPECT_EQ(users[1].arg(5), 0x802A2474u);
    EXPECT_EQ(users[1].arg(6), link(1));
    EXPECT_EQ(f.calls_to(kClearRecord).at(1).arg(4), link(1));
    EXPECT_EQ(f.calls_to(kObjAlloc).at(0).arg(3), 0x804A0C38u);
    const auto coll = f.calls_to(kInitColl);
    ASSERT_EQ(coll.size(), n);
    EXPECT_EQ(coll[0].arg(3), link(0));
    // The radius-like argument comes from the constant set at the top of the loop; 0.875 is exact
    // in single precision, so equality is meaningful.
    EXPECT_EQ(coll[0].farg(1), 0.875);
    const auto loads = f.calls_to(kLoadJoint);
    for (u32 k = 0; k < n; ++k) EXPECT_EQ(loads[k].arg(3), k + 1 < n ? 0x80700064u : 0x80700068u) << k;
    const auto attach = f.calls_to(kAttach);
    EXPECT_EQ(attach[0].arg(3), link_gobj(0));
    EXPECT_EQ(attach[0].arg(5), 0x80710000u);
    const auto gx = f.calls_to(kGxLink);
    for (u32 k = 0; k < n; ++k) {
      EXPECT_EQ(gx[k].arg(3), link_gobj(k));
      EXPECT_EQ(gx[k].arg(4), k + 1 < n ? 0x802A24A0u : 0x80391070u) << k;
      EXPECT_EQ(gx[k].arg(5), 6u);
      EXPECT_EQ(gx[k].arg(6), 0u);
    }
  }
}

TEST_F(Chain, ALinkThatCannotBeMadeFreesTheOthersNewestFirst) {
  f.set_u32(kAttrs, 4);
  // Both list words hold junk beforehand and must still hold it afterwards: the item learns of the
  // chain once the whole of it exists, so a failure leaves no pointer to freed links.
  f.set_u32(kItem + 0xDD4, 0xAAAA), f.set_u32(kItem + 0xDD8, 0xBBBB);
  // Three links succeed and the fourth returns 0, so the frees run 2, 1, 0. The poisoned previous
  // words apply here too.
  words[kGObjCreate] = {link_gobj(0), link_gobj(1), link_gobj(2), 0};
  words[kObjAlloc] = {link(0), link(1), link(2)};
  auto& r = f.cpu().regs;
  r.gpr[3] = kItem, r.gpr[4] = kHand;
  f.call(kMakeLinks);
  EXPECT_EQ(r.gpr[3], 0u);
  std::vector<u32> freed;
  for (const auto& c : f.calls_to(kGObjFree)) freed.push_back(c.arg(3));
  EXPECT_EQ(freed, (std::vector<u32>{link_gobj(2), link_gobj(1), link_gobj(0)}));
  EXPECT_EQ(word(kItem + 0xDD4), 0xAAAAu);
  EXPECT_EQ(word(kItem + 0xDD8), 0xBBBBu);
}

TEST_F(Chain, ReleaseForgetsTheOwnerAndFreesFromTheTip) {
  for (const bool owned : {true, false}) {
    SCOPED_TRACE(owned);
    make_chain(4, 0);
    // The word at +0x518 decides whether the owner is told to forget the chain. Links are freed
    // and the item destroyed either way.
    f.set_u32(kItem + 0x518, owned ? kOwner : 0);
    f.set_u32(kItem + 0xDDC, kOwner);
    run(kRelease);
    std::vector<u32> expected;
    if (owned) expected.push_back(kForgetChain);
    expected.insert(expected.end(), 4, kGObjFree);
    expected.push_back(kDestroy);
    EXPECT_EQ(targets(), expected);
    if (owned) {
      EXPECT_EQ(f.calls()[0].arg(3), kOwner);
    }
    std::vector<u32> freed;
    for (const auto& c : f.calls_to(kGObjFree)) freed.push_back(c.arg(3));
    EXPECT_EQ(freed, (std::vector<u32>{link_gobj(3), link_gobj(2), link_gobj(1), link_gobj(0)}));
    EXPECT_EQ(word(kItem + 0x518), 0u);
    EXPECT_EQ(word(kItem + 0xDDC), 0u);
    // Release leaves the tip word as it was, so after it the word points to a freed link and must
    // not be followed.
    EXPECT_EQ(word(kItem + 0xDD4), link(3));
    EXPECT_EQ(f.calls_to(kDestroy).at(0).arg(3), kGObj);
  }
  // No tip: no link freed.
  f.set_u32(kItem + 0xDD4, 0);
  run(kRelease);
  EXPECT_EQ(targets(), (std::vector<u32>{kDestroy}));
  // No record: nothing at all.
  f.set_u32(kGObj + 0x2C, 0);
  run(kRelease);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(Chain, EvtUnkForgetsOnlyTheOwner) {
  // An address that is not the owner still goes to the forget call, but the item's owner word
  // stays. It is cleared when the argument equals it, as the second run shows.
  run(kEvtUnk, kOwner + 4);
  ASSERT_EQ(targets(), (std::vector<u32>{kForget}));
  EXPECT_EQ(f.calls()[0].arg(4), kOwner + 4);
  EXPECT_EQ(word(kItem + 0xDDC), kOwner);
  run(kEvtUnk, kOwner);
  EXPECT_EQ(word(kItem + 0xDDC), 0u);
  run(kSmallEntry);
  EXPECT_EQ(targets(), (std::vector<u32>{kB724}));
  run(kSecondSmallEntry);
  EXPECT_EQ(targets(), (std::vector<u32>{kB73C}));
}

TEST_F(Chain, EntriesChangeStateThenKeepTheirRoutine) {
  struct Case {
    const char* what;
    u32 entry, state, routine;
    bool clears_hitboxes;
  };
  const Case cases[] = {{"held", kPickedUp, 0, kHeldStep, false},
                        {"bounced", kEnterBounce, 2, kBouncedStep, true},
                        {"whip", kEnterWhip, 3, kWhipStep, true},
                        {"reeling in", kEnterReel, 4, kReelStep, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The state change clears the state hooks; the entry writes its routine after.
    f.stub(kEnterState, state_change_stand_ins::change_item_state);
    f.set_u32(kItem + 0xD20, 0x11111111);
    run(k.entry);
    std::vector<u32> expected;
    // The bounced and whip entries clear the owner's hitboxes, and do so ahead of the state
    // change; the call list fixes that order.
    if (k.clears_hitboxes) expected.push_back(kClearHitboxes);
    expected.push_back(kEnterState);
    EXPECT_EQ(targets(), expected);
    if (k.clears_hitboxes) {
      EXPECT_EQ(f.calls()[0].arg(3), kOwner);
    }
    const auto state = f.calls_to(kEnterState).at(0);
    EXPECT_EQ(state.arg(3), kGObj);
    EXPECT_EQ(state.arg(4), k.state);
    EXPECT_EQ(state.arg(5), 2u);
    EXPECT_EQ(state.sp, kStackTop - 32);
    EXPECT_EQ(word(kItem + 0xD20), k.routine);
  }
}

TEST_F(Chain, ThrowPlacesTheTipAtTheHandPoint) {
  stub_all({kPlaceLinks});
  // No link is out yet, so the tip's out bit seen at the end was set by the throw itself.
  make_chain(3, 3);
  set_vec(kVelocity, 7.25f, -1.5f, 0.125f);
  f.stub(kBoxCentre, [this](rt::Cpu& c) { set_vec(c.regs.gpr[4], 11.0f, 12.0f, 13.0f); });
  // Flag 0x40 on a joint says that its matrix is out of date. The throw has to have it set up
  // before using it for the hand point.
  f.set_u32(kHand + 0x14, 0x40);
  run(kThrow, kVelocity);
  const u32 tip = link(2);
  EXPECT_EQ(get(tip + 0x14), 3.0f);
  EXPECT_EQ(get(tip + 0x18), -5.5f);
  // The hand matrix has no rotation, so the offset is simply added: z is 0.5 + 0.1, while x and y
  // are the hand's own translation.
  EXPECT_EQ(get(tip + 0x1C), 0.5f + 0.1f);
  EXPECT_EQ(std::bit_cast<u32>(concat_translation), 0x3DCCCCCDu) << "the nearest single to 0.1";
  const auto concat = f.calls_to(kConcat).at(0);
  EXPECT_EQ(concat.arg(3), kHand + 0x44);
  // The product is made in place, with the second matrix and the result at the same stack address.
  EXPECT_EQ(concat.arg(4), concat.sp + 28);
  EXPECT_EQ(concat.arg(5), concat.sp + 28);
  EXPECT_EQ(concat.sp, kStackTop - 128);
  EXPECT_EQ(f.calls_to(kIdentity).at(0).arg(3), concat.sp + 28);
  EXPECT_EQ(f.calls_to(kSetupMatrix).at(0).arg(3), kHand);
  const auto box = f.calls_to(kBoxCentre).at(0);
  EXPECT_EQ(box.arg(3), kOwner);
  EXPECT_EQ(box.arg(4), tip + 0x34);
  // The box centre is requested into +0x34 but read here at +0x4C: the throw must copy it there
  // too, so both places start out equal.
  EXPECT_EQ(get(tip + 0x4C), 11.0f);
  EXPECT_EQ(get(tip + 0x54), 13.0f);
  EXPECT_EQ(rt::read8(f.cpu(), tip + 0x2C), 0x95);
  for (const u32 o : {0u, 4u, 8u}) EXPECT_EQ(word(tip + 8 + o), word(kVelocity + o));
  const auto state = f.calls_to(kEnterState).at(0);
  EXPECT_EQ(state.arg(4), 1u);
  EXPECT_EQ(state.arg(5), 2u);
  EXPECT_EQ(word(kItem + 0xD20), kThrownStep);
  // A joint whose matrix is fresh, or marked as not to be set up.
  for (const u32 flags : {0x0u, 0x00800040u}) {
    f.set_u32(kHand + 0x14, flags);
    run(kThrow, kVelocity);
    EXPECT_TRUE(f.calls_to(kSetupMatrix).empty()) << flags;
  }
}

TEST_F(Chain, PayOutRoutinesFollowTheirStepsResult) {
  // The pay-out steps are stubbed so that their result can be dictated. What remains under test is
  // how the routine reacts to it.
  stub_all({kPlaceLinks, kPayOut, kPayOutFalling});
  struct Case {
    const char* what;
    u32 routine, step, result;
    std::vector<u32> after;  // state entered (none: empty)
    bool bounces;
  };
  // Result 2 enters the whip state from either routine. Result 1 turns the tip's x speed round in
  // both, but the thrown chain also enters the bounced state, while the bounced one stays where it
  // is. Results 0 and 3 change nothing.
  const Case cases[] = {
      {"thrown, paying out", kThrownStep, kPayOut, 0, {}, false},
      {"thrown, every link out", kThrownStep, kPayOut, 2, {3}, false},
      {"thrown, a wall", kThrownStep, kPayOut, 1, {2}, true},
      {"thrown, an unknown result", kThrownStep, kPayOut, 3, {}, false},
      {"bounced, paying out", kBouncedStep, kPayOutFalling, 0, {}, false},
      {"bounced, every link out", kBouncedStep, kPayOutFalling, 2, {3}, false},
      {"bounced, a wall again", kBouncedStep, kPayOutFalling, 1, {}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    make_chain(3, 2);
    f.set_f32(link(2) + 8, 1.7f);
    f.set_u32(kHand + 0x14, 0);
    words[k.step] = {k.result};
    run(k.routine);
    const auto step = f.calls_to(k.step).at(0);
    // Pay-out starts from the tip, unlike the whip and reel routines, which start from the first
    // link.
    EXPECT_EQ(step.arg(3), link(2));
    EXPECT_EQ(step.arg(4), step.sp + 64);
    EXPECT_EQ(step.sp, kStackTop - 104);
    EXPECT_EQ(step.arg(5), kAttrs);
    EXPECT_EQ(get(step.sp + 64), 3.0f);
    EXPECT_EQ(get(step.sp + 72), 0.5f + 0.1f);
    std::vector<u32> states;
    for (const auto& c : f.calls_to(kEnterState)) states.push_back(c.arg(4));
    EXPECT_EQ(states, k.after);
    // A bounce multiplies x speed by the negated factor: 1.7 * -0.375 = -0.6375.
    EXPECT_EQ(get(link(2) + 8), k.bounces ? 1.7f * -0.375f : 1.7f);
    const auto place = f.calls_to(kPlaceLinks).at(0);
    EXPECT_EQ(place.arg(3), kItem);
    EXPECT_EQ(place.arg(4), step.arg(4));
    // Joint placement comes last even after a state change, so the links are drawn from this
    // frame's positions.
    EXPECT_EQ(targets().back(), kPlaceLinks);
  }
}

// The thrown chain's routine over the ported pay-out and collision steps:
// the tip's contact word decides, through the collision step's mask and the
// pay-out step's wall test, whether the routine bounces the tip.
TEST_F(Chain, ThrownRoutineBouncesOnTheTipsWallContactThroughItsSteps) {
  // Here the pay-out and collision steps run for real and their own callees are stubbed, so the
  // contact word has to travel through both before the routine sees a result.
  stub_all({kPlaceLinks, 0x802A3C98, 0x802A4420, 0x802A43B8, 0x802A43EC, 0x80048844, 0x800237A8});
  struct Case {
    const char* what;
    u32 contact;
    bool bounces;
  };
  // The floor bit beside wall bits must not hide the wall, and neither a floor alone nor the high
  // bits may count as one.
  const Case cases[] = {
      {"a wall", 0x00000803, true},   {"a floor and a wall", 0x00018803, true},
      {"a floor", 0x00010000, false}, {"only bits the mask drops", 0xFFFE0000, false},
      {"no contact", 0x0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    make_chain(3, 2);
    f.set_f32(link(2) + 8, 1.25f);
    f.set_u32(link(2) + 0x164, k.contact);
    words[0x80048844] = {1};
    // The hand point lies within a link length of the tip: nothing pays out.
    floats[0x802A3C98] = {1.0f};
    f.stub(kEnterState, state_change_stand_ins::change_item_state);
    run(kThrownStep);
    // With a wall the x speed goes from 1.25 to -0.46875; a second bounce in the same frame would
    // turn it positive again.
    EXPECT_EQ(get(link(2) + 8), k.bounces ? 1.25f * -0.375f : 1.25f);
    EXPECT_EQ(f.calls_to(kEnterState).size(), k.bounces ? 1u : 0u);
    if (k.bounces) {
      EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
      EXPECT_EQ(word(kItem + 0xD20), kBouncedStep);
    }
  }
}

TEST_F(Chain, WhipAndReelRoutinesUseTheFirstLink) {
  stub_all({kPlaceLinks, kPlaceTip, kWhip, kReelIn});
  make_chain(4, 0);
  // The constants are given different values, 0.25 for x and y and 0.75 for z, so a mix-up shows:
  // the hand point must be (3.25, -5.25, 1.25).
  f.set_f32(0x804DD0D8, 0.25f);
  f.set_f32(0x804DD0DC, 0.75f);
  run(kWhipStep);
  const auto whip = f.calls_to(kWhip).at(0);
  EXPECT_EQ(whip.arg(3), link(0));
  EXPECT_EQ(whip.arg(4), whip.sp + 64);
  EXPECT_EQ(whip.arg(5), kItem);
  EXPECT_EQ(whip.sp, kStackTop - 96);
  EXPECT_EQ(get(whip.sp + 64), 3.0f + 0.25f);
  EXPECT_EQ(get(whip.sp + 68), -5.5f + 0.25f);
  EXPECT_EQ(get(whip.sp + 72), 0.5f + 0.75f);
  EXPECT_EQ(f.calls_to(kPlaceLinks).at(0).arg(4), whip.sp + 64);
  EXPECT_TRUE(f.calls_to(kEnterState).empty());
  f.set_f32(0x804DD0D8, 0.0f);
  // The value 0x100 has an empty low byte. It must count as finished like 1 does, so the result
  // has to be tested as a whole word.
  for (const u32 result : {0u, 1u, 0x100u}) {
    SCOPED_TRACE(result);
    words[kReelIn] = {result};
    run(kReelStep);
    const auto reel = f.calls_to(kReelIn).at(0);
    EXPECT_EQ(reel.arg(3), link(0));
    EXPECT_EQ(reel.arg(4), reel.sp + 64);
    EXPECT_EQ(reel.arg(5), kAttrs);
    EXPECT_EQ(reel.farg(1), 0.625);
    EXPECT_EQ(reel.sp, kStackTop - 104);
    EXPECT_EQ(f.calls_to(kEnterState).size(), result != 0 ? 1u : 0u);
    if (result != 0) {
      // A finished reel-in goes back to state 0 and its held routine; an unfinished one changes no
      // state and is called again next frame.
      EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 0u);
      EXPECT_EQ(word(kItem + 0xD20), kHeldStep);
    }
    EXPECT_EQ(targets().back(), kPlaceLinks);
  }
  // State 0 places the tip from the record.
  run(kHeldStep);
  ASSERT_EQ(targets(), (std::vector<u32>{kPlaceTip}));
  EXPECT_EQ(f.calls()[0].arg(3), kItem);
  EXPECT_EQ(f.calls()[0].sp, kStackTop - 8);
}

TEST_F(Chain, ReelAnimationKeepsTheChainWhileTheOwnerSwings) {
  // The sweep runs past both ends of the window from 349 to 354, so an off-by-one at either end is
  // caught.
  for (u32 motion = 346; motion <= 357; ++motion) {
    SCOPED_TRACE(motion);
    make_chain(3, 0);
    f.set_u32(kItem + 0x518, kOwner);
    f.set_u32(kItem + 0xDDC, kOwner);
    words[kMotionId] = {motion};
    const bool keeps = motion >= 349 && motion <= 354;
    EXPECT_EQ(run(kReelAnim), keeps ? 0u : 1u);
    EXPECT_EQ(f.calls_to(kMotionId).at(0).arg(3), kOwner);
    EXPECT_EQ(f.calls_to(kGObjFree).size(), keeps ? 0u : 3u);
    EXPECT_EQ(f.calls_to(kForgetChain).size(), keeps ? 0u : 1u);
    EXPECT_EQ(word(kItem + 0x518), keeps ? kOwner : 0u);
    EXPECT_EQ(word(kItem + 0xDDC), keeps ? kOwner : 0u);
    // Letting go frees the links and returns 1, but the routine does not destroy the item itself,
    // unlike release.
    EXPECT_TRUE(f.calls_to(kDestroy).empty());
  }
  make_chain(3, 0);
  // Without an owner there is no motion to ask for. The links are freed all the same and the
  // result is 1.
  f.set_u32(kItem + 0x518, 0);
  EXPECT_EQ(run(kReelAnim), 1u);
  EXPECT_TRUE(f.calls_to(kMotionId).empty());
  EXPECT_TRUE(f.calls_to(kForgetChain).empty());
  EXPECT_EQ(f.calls_to(kGObjFree).size(), 3u);
}

TEST_F(Chain, CollisionWrapperRoundsItsStep) {
  words[kCollide] = {0x18FFF};
  stub_all({kCollide});
  auto& r = f.cpu().regs;
  r.gpr[3] = link(1), r.gpr[4] = 0x80;
  // This double has no exact single equivalent, so the wrapped step receives a different value if
  // the rounding is left out. The other arguments and the result pass through unchanged.
  r.fpr[1] = {0.7000000000000001, 0.7000000000000001};
  f.clear_calls();
  f.call(kCollideRounded);
  EXPECT_EQ(r.gpr[3], 0x18FFFu);
  const auto c = f.calls_to(kCollide).at(0);
  EXPECT_EQ(c.arg(3), link(1));
  EXPECT_EQ(c.arg(4), 0x80u);
  EXPECT_EQ(c.farg(1), f64(f32(0.7000000000000001)));
  EXPECT_EQ(c.sp, kStackTop - 8);
}

// The whip step's conversion doubles stay in its frame: the sign or link
// number as 2^52 + 2^31 + value, the truncations as the conversion's
// register image.
TEST_F(Chain, WhipStepLeavesItsConversionsInItsFrame) {
  stub_all({0x802A4420, 0x802A3C98, 0x80110F58, 0x80110F64, kCollideRounded});
  f.set_f32(0x804DD0E0, 1.1f);
  f.set_f32(0x804DD0E4, 0.7f);
  f.set_u32(0x804DD0F0, 0x43300000), f.set_u32(0x804DD0F4, 0x80000000);
  f.set_f32(kAttrs + 0x48, 0.05f);
  f.set_u32(kAttrs, 3);
  f.set_f32(kFighter + 0x2298, 0.0f);
  f.set_f32(kFighter + 0x229C, -0.5f);
  // The frame address is worked out from its size of 192 bytes, since the slots are read after the
  // routine has returned.
  const u32 frame = kStackTop - 192;
  struct Case {
    const char* what;
    u32 links;
    std::array<u32, 4> slots;  // r1+96, +100, +104, +108
    u32 memory;
  };
  // In the first row link number 2 is stored as 0x80000002. In the second the sign of the -0.5
  // movement, -1, becomes 0x7FFFFFFF once its top bit is flipped, and the count of 3 becomes
  // 0x80000003.
  const Case cases[] = {
      {"two links beyond the innermost out one", 3, {0x43300000, 0x80000002, 0xFFF80000, 1}, 0},
      {"none beyond it: the stick's sign and the count",
       1,
       {0x43300000, 0x7FFFFFFF, 0x43300000, 0x80000003},
       0x5A5B0000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    make_chain(k.links, 0);
    for (u32 i = 0; i < k.links; ++i) f.set_u32(link(i) + 0x164, 0);
    // Filling the slots first means that one the routine does not write reads 0x12345678 and not a
    // leftover from the previous case.
    for (u32 o = 96; o < 112; o += 4) f.set_u32(frame + o, 0x12345678);
    floats[0x802A3C98] = {0.0f, 0.0f, 0.0f};
    floats[0x80110F58] = {0.5f};
    floats[0x80110F64] = {0.5f};
    f.clear_calls();
    auto& r = f.cpu().regs;
    // With a single link no contact is gathered, and the contact memory receives what r25 held on
    // entry. A recognisable value makes that visible.
    r.gpr[3] = link(0), r.gpr[4] = kPoint, r.gpr[5] = kItem, r.gpr[25] = 0x5A5B0000;
    f.call(kWhip);
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(word(frame + 96 + 4 * i), k.slots[i]) << i;
    EXPECT_EQ(word(kItem + 0xDE4), k.memory);
  }
}

// The capsules along the out links: the visits that set each, by chain.
TEST_F(Chain, JointsFollowTheLinksAndCapsulesSpreadOverThem) {
  struct Case {
    const char* what;
    u32 links, first_out, count;
    std::vector<std::pair<u32, u32>> capsules;  // (capsule, list position), in call order
  };
  // The rows fit one rule: the step is count / 3, cut toward zero, and at a visit v that is a
  // multiple of it, capsules from 2 down to v / step are set. For a count of 9 the step is 3, so
  // visit 3 sets 2 and 1. A count of -6 gives step -2, and visit 2 runs down to -1. Capsule 3 goes
  // to the tip.
  const Case cases[] = {
      {"nine out", 9, 0, 9, {{2, 0}, {1, 0}, {0, 0}, {2, 3}, {1, 3}, {2, 6}, {3, 8}}},
      {"only the tip out", 9, 8, 9, {{2, 8}, {1, 8}, {0, 8}, {3, 8}}},
      {"from list position 4", 9, 4, 9, {{2, 4}, {1, 4}, {0, 4}, {2, 7}, {1, 7}, {3, 8}}},
      {"fewer than three links counted", 4, 0, 2, {{2, 0}, {1, 0}, {0, 0}, {3, 3}}},
      {"a negative count", 4, 0, 0xFFFFFFFA, {{2, 0}, {1, 0}, {0, 0}, {2, 2}, {1, 2}, {0, 2}, {0xFFFFFFFF, 2}, {3, 3}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    make_chain(k.links, k.first_out);
    f.set_u32(kAttrs, k.count);
    for (u32 i = 0; i < k.links; ++i) {
      for (u32 e = 0; e < 12; ++e) f.set_f32(link_joint(i) + 0x44 + 4 * e, 0.5f + f32(e));
      // Odd joints already carry the out-of-date flag 0x40 and even ones do not, so a dirty mark
      // is expected for the even ones alone.
      f.set_u32(link_joint(i) + 0x14, i % 2 ? 0x40 : 0x0);
    }
    std::vector<std::array<f32, 3>> seen;
    // The point is captured during the call because its address is a stack slot that is reused for
    // other vectors; read afterwards, it would show just the last contents.
    f.stub(kUpdateHitboxes, [&](rt::Cpu& c) {
      seen.push_back({get(c.regs.gpr[4]), get(c.regs.gpr[4] + 4), get(c.regs.gpr[4] + 8)});
    });
    std::vector<std::array<f32, 3>> directions;
    f.stub(kNormalize, [&](rt::Cpu& c) {
      directions.push_back({get(c.regs.gpr[3]), get(c.regs.gpr[3] + 4), get(c.regs.gpr[3] + 8)});
    });
    set_vec(kPoint, -1.0f, 2.0f, 0.5f);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kItem, f.cpu().regs.gpr[4] = kPoint;
    f.call(kPlaceLinks);
    const auto caps = f.calls_to(kUpdateHitboxes);
    ASSERT_EQ(caps.size(), k.capsules.size());
    for (u32 i = 0; i < caps.size(); ++i) {
      EXPECT_EQ(caps[i].arg(3), kOwner);
      EXPECT_EQ(caps[i].arg(4), caps[i].sp + 84);
      EXPECT_EQ(caps[i].arg(5), k.capsules[i].first) << i;
      // Comparing x identifies the link, since the positions differ in it.
      EXPECT_EQ(seen[i][0], get(link(k.capsules[i].second) + 0x14)) << i;
    }
    EXPECT_EQ(caps[0].sp, kStackTop - 160);
    // Every visited link: its joint at its position, oriented along the
    // chain, the rotation scaled by the link length.
    const u32 visited = k.links - k.first_out;
    const auto orients = f.calls_to(kOrient);
    ASSERT_EQ(orients.size(), visited);
    ASSERT_EQ(directions.size(), visited);
    for (u32 v = 0; v < visited; ++v) {
      const u32 i = k.first_out + v;
      EXPECT_EQ(orients[v].arg(3), link_joint(i));
      EXPECT_EQ(orients[v].arg(4), orients[v].sp + 84);
      EXPECT_EQ(orients[v].arg(5), orients[v].sp + 72);
      for (const u32 o : {0u, 4u, 8u}) EXPECT_EQ(word(link_joint(i) + 0x38 + o), word(link(i) + 0x14 + o));
      // A link points from its predecessor to its successor. The first visited link uses the hand
      // point instead, even when earlier links exist, and the tip uses its own position as the far
      // end. For nine links, link 0 gives (3, 0.5, -0.25) - (-1, 2, 0.5) = (4, -1.5, -0.75).
      const u32 a = v == 0 ? kPoint : link(i - 1) + 0x14;
      const u32 b = i + 1 < k.links ? link(i + 1) + 0x14 : link(i) + 0x14;
      for (u32 c = 0; c < 3; ++c) EXPECT_EQ(directions[v][c], get(b + 4 * c) - get(a + 4 * c)) << i << " " << c;
      for (u32 e = 0; e < 12; ++e) {
        const f32 before = 0.5f + f32(e);
        // Elements 3, 7 and 11 are the translation column and stay as they were. The rest are
        // scaled by the link length: element 0 goes from 0.5 to 1.25.
        EXPECT_EQ(get(link_joint(i) + 0x44 + 4 * e), e % 4 == 3 ? before : before * 2.5f) << i << " " << e;
      }
    }
    std::vector<u32> marked;
    for (const auto& c : f.calls_to(kMarkDirty)) marked.push_back(c.arg(3));
    std::vector<u32> expected_marks;
    for (u32 i = k.first_out; i < k.links; ++i)
      if (i % 2 == 0) expected_marks.push_back(link_joint(i));
    EXPECT_EQ(marked, expected_marks);
  }
  // A link without a joint.
  stub_all({kUpdateHitboxes, kNormalize});
  make_chain(3, 0);
  // The missing joint is on the middle link, so the assert has to be reached during the walk,
  // after the first link was placed.
  f.set_u32(link_gobj(1) + 0x28, 0);
  f.cpu().regs.gpr[3] = kItem, f.cpu().regs.gpr[4] = kPoint;
  try {
    f.call(kPlaceLinks);
    ADD_FAILURE() << "no assert";
  } catch (const AssertStop& stop) {
    EXPECT_EQ(stop.line, 916u);
  }
}

TEST_F(Chain, TipIsPutInTheHand) {
  for (const u32 hand_flags : {0x40u, 0x0u}) {
    SCOPED_TRACE(hand_flags);
    make_chain(3, 3);
    f.set_bytes(0x803B868C, {0x3F, 0x80, 0, 0, 0x40, 0, 0, 0, 0xC0, 0x40, 0, 0});  // (1, 2, -3)
    f.set_u32(kHand + 0x14, hand_flags);
    // The tip's own joint is already flagged as out of date. The new bits must be added to that,
    // giving 0x03800040, and the dirty mark is expected even so, unlike in the placement of the
    // links.
    f.set_u32(link_joint(2) + 0x14, 0x40);
    f.clear_calls();
    f.cpu().regs.gpr[3] = kItem;
    f.call(kPlaceTip);
    // The hand's matrix is set up first when it is out of date; otherwise the tip would be placed
    // from last frame's hand.
    EXPECT_EQ(f.calls_to(kSetupMatrix).size(), hand_flags == 0x40 ? 1u : 0u);
    const auto concat = f.calls_to(kConcat).at(0);
    EXPECT_EQ(concat.arg(3), kHand + 0x44);
    EXPECT_EQ(concat.arg(4), concat.sp + 36);
    EXPECT_EQ(concat.sp, kStackTop - 104);
    // The z offset of -3 sits in the matrix handed to the product, so it is applied in the hand's
    // space before the hand's translation is added.
    EXPECT_EQ(concat_translation, -3.0f);
    const auto copy = f.calls_to(kCopy).at(0);
    EXPECT_EQ(copy.arg(3), concat.sp + 36);
    EXPECT_EQ(copy.arg(4), link_joint(2) + 0x44);
    // With the unrotated hand the sums are plain: (3, -5.5, 0.5) + (1, 2, -3) = (4, -3.5, -2.5),
    // written to the joint's matrix through the copy.
    EXPECT_EQ(get(link_joint(2) + 0x44 + 12), 3.0f + 1.0f);
    EXPECT_EQ(get(link_joint(2) + 0x44 + 28), -5.5f + 2.0f);
    EXPECT_EQ(get(link_joint(2) + 0x44 + 44), 0.5f - 3.0f);
    EXPECT_EQ(word(link_joint(2) + 0x14), 0x03800040u);
    ASSERT_EQ(f.calls_to(kMarkDirty).size(), 1u);
    EXPECT_EQ(f.calls_to(kMarkDirty).at(0).arg(3), link_joint(2));
  }
  // Without a joint there is no matrix to write to, so the routine has to stop at its assert and
  // not go on with a null address.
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
}  // namespace item_chain_whip_test
}  // namespace korv::game::item_chain_whip_test
