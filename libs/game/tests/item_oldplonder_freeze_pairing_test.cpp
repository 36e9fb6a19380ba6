// The oldplonder and the freezing block it pushes, both ported, on the port
// fixture with no stand-in between them: the walk start's spawn giving no
// block or a block (the pairing words on both sides, the deceleration and
// the push the block takes), the check's push and release over distances,
// the defeat's release, and the block's own notice to an owner that is there
// or is 0.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_oldplonder_freeze_pairing_test {
namespace item_oldplonder_freeze_pairing_test {
namespace {

constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kJoint = 0x80620000, kKindData = 0x80630000, kAttrs = 0x80640000,
              kStats = 0x80648000, kCommonAttrs = 0x80650000, kTuning = 0x80658000;
constexpr u32 kBlock = 0x80700000, kBlockItem = 0x80710000, kBlockJoint = 0x80720000, kBlockKind = 0x80730000,
              kBlockAttrs = 0x80740000, kCommon = 0x80750000;

constexpr u32 kFacingDir = 0x800436D8, kSqrt = 0x8000D5BC, kQuake = 0x80030E44, kRight = 0x80224B38, kLeft = 0x80224B50,
              kTop = 0x80224B68, kBottom = 0x80224B80, kSpawnItem = 0x80268B18, kEnter = 0x80268E5C,
              kOnFloor = 0x8026B390, kTimer = 0x80275158, k5474 = 0x80275474, k56D0 = 0x802756D0, k56E0 = 0x802756E0,
              kGrounded = 0x802762B0, kBaseDestroyed = 0x8027C8B0, kCry = 0x8027C9D8, kExtraDamage = 0x8027CBFC,
              kReleaseSlot = 0x8027CE44, kRandf = 0x80380528;
constexpr u32 kSpawn = 0x8028EB88, kPush = 0x8028EC98, kLetGo = 0x8028ECE0, kPosition = 0x8028ECF0,
              kSpawned = 0x8028ED50, kPickedUp = 0x8028F2B4, kStartPushed = 0x8028F434;
constexpr u32 kDamage = 0x802E257C, kWalkStart = 0x802E27B4, kHurtEntry = 0x802E2C80, kTumbleEntry = 0x802E3400,
              kFlightEntry = 0x802E3528, kCheck = 0x802E35CC, kUnpair = 0x802E37A4;

// The owner's fields, and the block's.
constexpr u32 kFreezeGObj = 0xDF4, kReady = 0xE00, kPushSpeed = 0xDE4, kDecel = 0xDE8, kBlockOwner = 0xDF0;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Two items share the guest memory: the owner at kItem and the block at kBlockItem, each holding
// the other's object address when paired. The ported routines of both run against each other,
// while the state change, the item spawn and the services around them are stubs whose answers the
// tests choose.
struct OldplonderFreezePairing : ::testing::Test {
  OldplonderFreezePairing() {
    for (const char* unit : {"vantor/it/kinds/itoldplonder", "vantor/it/kinds/itwhitebea", "vantor/it/kinds/itfreeze"})
      f.register_unit(unit);
    for (const u32 s : {kFacingDir, kQuake, kEnter, kOnFloor, kTimer, k5474, k56D0, k56E0, kGrounded, kBaseDestroyed,
                        kCry, kReleaseSlot, kSpawned, kHurtEntry, kTumbleEntry, kFlightEntry})
      f.stub(s);
    // The lambda reads created when the spawn is called, not when the stub is set up, so a test
    // picks the outcome by assigning it before the run: 0 for no block, kBlock for one.
    f.stub(kSpawnItem, [this](rt::Cpu& c) { c.regs.gpr[3] = created; });
    // The root is taken in single precision, so the distances in the check test are exact: an x
    // gap of 6.5 with equal y and z gives 6.5.
    f.stub(kSqrt, [](rt::Cpu& c) {
      const f32 r = std::sqrt(f32(c.regs.fpr[1].ps0));
      c.regs.fpr[1] = {r, r};
    });
    // The zone edges lie a million units out, so no position used here crosses them and the check
    // gets as far as the distance to the block.
    for (const u32 zone : {kRight, kTop}) f.stub(zone, [](rt::Cpu& c) { c.regs.fpr[1] = {1e6, 1e6}; });
    for (const u32 zone : {kLeft, kBottom}) f.stub(zone, [](rt::Cpu& c) { c.regs.fpr[1] = {-1e6, -1e6}; });
    // A hit of 50 passes the 10 at kStats from a total of 0, which makes the damage test a defeat.
    // The draw of 0.9 below lies above the 0.25 at kTuning + 8 and leads to the tumble entry.
    f.stub(kExtraDamage, [](rt::Cpu& c) { c.regs.fpr[1] = {50.0, 50.0}; });
    f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.9, 0.9}; });
    item_smoke::plant(f, kWalkStart, {kFacingDir, k56E0, kSpawn, kPush, kEnter, kEnter});
    item_smoke::plant(f, kSpawn, {kSpawnItem, kSpawned, kStartPushed});
    item_smoke::plant(f, kStartPushed, {kOnFloor, kGrounded, kEnter});
    item_smoke::plant(f, kPush, {kTimer});
    item_smoke::plant(f, kPickedUp, {kUnpair, kEnter});
    item_smoke::plant(f, kCheck,
                      {kRight, kLeft, kTop, kBottom, kLetGo, kBaseDestroyed, kPosition, kSqrt, kLetGo, kUnpair, kPush});
    item_smoke::plant(f, kDamage,
                      {kExtraDamage, kHurtEntry, kLetGo, kUnpair, kCry, k56D0, k5474, kReleaseSlot, kQuake, kRandf,
                       kTumbleEntry, kFlightEntry});

    item_smoke::set_up_item(f, kGObj, kItem, kJoint, kKindData, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_u32(kAttrs + 0x00, kStats);
    f.set_u32(kStats + 0, 10);
    f.set_f32(kAttrs + 0x14, 6.5f);   // spawn distance and push range
    f.set_f32(kAttrs + 0x18, 20.0f);  // release distance
    f.set_f32(kAttrs + 0x1C, 0.75f);  // push factor walking
    f.set_f32(kAttrs + 0x20, 1.5f);   // push factor lunging
    f.set_f32(kAttrs + 0x24, -0.125f);
    f.set_u32(0x804D6D40, kTuning);
    f.set_f32(kTuning + 8, 0.25f);
    // The owner faces +x and stands at (10, 2, 0). With the block at the same y and z, the
    // distance is the block's x minus 10, which the check's cases rely on.
    f.set_f32(kItem + 0x2C, 1.0f);
    f.set_f32(kItem + 0x4C, 10.0f);
    f.set_f32(kItem + 0x50, 2.0f);
    f.set_f32(kItem + 0x54, 0.0f);
    f.set_u32(0x804DD73C, bits(0.375f));  // the walk start's velocity
    f.set_u32(0x804DD728, bits(-1.0f));

    item_smoke::set_up_item(f, kBlock, kBlockItem, kBlockJoint, kBlockKind, kBlockAttrs);
    f.set_u32(0x804D6D28, kCommon);
    f.set_u32(kCommon + 0x30, 40);
  }
  u32 owner_word(u32 offset) { return rt::read32(f.cpu(), kItem + offset); }
  u32 block_word(u32 offset) { return rt::read32(f.cpu(), kBlockItem + offset); }
  // Lists the state changes of both items in call order, marking those of any object but the owner
  // with 0x100. The block entering state 4 shows as 0x104 and the owner entering state 2 as 2, so
  // one comparison covers who changed, to what and in which order.
  std::vector<u32> states() {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(kEnter)) out.push_back(c.arg(3) == kGObj ? c.arg(4) : 0x100 | c.arg(4));
    return out;
  }
  // Writes both pairing words by hand, so the release tests do not depend on the walk start's
  // spawn. A pairing is whole when both words are set; the tests below check which of the two each
  // path clears.
  void pair() {
    f.set_u32(kItem + kFreezeGObj, kBlock);
    f.set_u32(kBlockItem + kBlockOwner, kGObj);
  }
  testing::PortFixture f;
  u32 created = 0;
};

TEST_F(OldplonderFreezePairing, WalkStartWithoutABlockWalksAloneAndDoesNotTryAgain) {
  f.set_u16(kItem + kReady, 1);
  created = 0;
  item_smoke::run(f, kWalkStart, kGObj);
  EXPECT_EQ(owner_word(kFreezeGObj), 0u);
  EXPECT_EQ(rt::read16(f.cpu(), kItem + kReady), 0u);
  // kTimer is reached through the push, so no call to it means that no push was made on a missing
  // block.
  EXPECT_TRUE(f.calls_to(kTimer).empty());
  EXPECT_EQ(states(), (std::vector<u32>{1}));
}

TEST_F(OldplonderFreezePairing, WalkStartWithABlockPairsBothSidesAndPushes) {
  // 0x8000 is non-zero but negative as a signed halfword. It must start a block just as 1 does, so
  // the ready field is tested against zero and not for being positive.
  for (const u16 ready : {u16(1), u16(0x8000)}) {
    SCOPED_TRACE(ready);
    f.set_u16(kItem + kReady, ready);
    f.set_u32(kItem + kFreezeGObj, 0);
    f.set_u32(kBlockItem + kBlockOwner, 0);
    created = kBlock;
    f.clear_calls();
    item_smoke::run(f, kWalkStart, kGObj);
    EXPECT_EQ(owner_word(kFreezeGObj), kBlock);
    EXPECT_EQ(block_word(kBlockOwner), kGObj);
    // The attribute is -0.125 and the block receives +0.125, with the owner facing +1.0. The push
    // is the walk start's velocity times the walking factor, 0.375 * 0.75 = 0.28125.
    EXPECT_EQ(block_word(kDecel), bits(0.125f));
    EXPECT_EQ(block_word(kPushSpeed), bits(0.375f * 0.75f));
    EXPECT_EQ(rt::read16(f.cpu(), kItem + kReady), 0u);
    // The block enters its pushed state, then the owner its pushing walk.
    EXPECT_EQ(states(), (std::vector<u32>{0x104, 2}));
  }
}

TEST_F(OldplonderFreezePairing, CheckPushesANearBlockAndReleasesAFarOne) {
  struct Case {
    const char* what;
    f32 block_x;
    u32 state;
    u32 push;  // the block's push speed after the check, 0: untouched
    bool paired;
  };
  // From the owner's x of 10 the distances are 6.5, 1, 10, 20 and 20.5. Both limits are inclusive:
  // at 6.5 the block is still pushed and at 20 it is still paired. State 7 uses the factor 1.5 and
  // gives -3.0, state 2 uses 0.75 and gives -1.5.
  const Case cases[] = {
      {"at the push range, walking", 16.5f, 2, bits(-2.0f * 0.75f), true},
      {"near, lunging", 11.0f, 7, bits(-2.0f * 1.5f), true},
      {"between the ranges", 20.0f, 2, 0, true},
      {"at the release distance", 30.0f, 2, 0, true},
      {"past the release distance", 30.5f, 7, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The last case unpairs the two, so the pairing is made anew for each case and none depends on
    // its place in the table.
    pair();
    f.set_u32(kItem + 0x24, k.state);
    f.set_f32(kItem + 0x40, -2.0f);
    f.set_u32(kBlockItem + kPushSpeed, 0);
    f.set_f32(kBlockItem + 0x4C, k.block_x);
    f.set_f32(kBlockItem + 0x50, 2.0f);
    f.set_f32(kBlockItem + 0x54, 0.0f);
    f.clear_calls();
    EXPECT_EQ(item_smoke::run(f, kCheck, kGObj), 0u);
    EXPECT_EQ(block_word(kPushSpeed), k.push);
    EXPECT_EQ(owner_word(kFreezeGObj), k.paired ? kBlock : 0u);
    EXPECT_EQ(block_word(kBlockOwner), k.paired ? kGObj : 0u);
  }
}

// The release has two halves: kLetGo clears the block's word and kUnpair the owner's. This path
// takes the first half alone and reports 1, while a plain release by distance takes both and
// reports 0.
TEST_F(OldplonderFreezePairing, CheckOfALeavingEnemyLetsTheBlockGoButKeepsItsOwnWord) {
  pair();
  f.set_u32(kItem + 0xDCC, 0x10000000);
  EXPECT_EQ(item_smoke::run(f, kCheck, kGObj), 1u);
  EXPECT_EQ(block_word(kBlockOwner), 0u);
  EXPECT_EQ(owner_word(kFreezeGObj), kBlock);
  EXPECT_EQ(f.calls_to(kBaseDestroyed).size(), 1u);
}

TEST_F(OldplonderFreezePairing, DefeatEndsThePairingOnBothSides) {
  pair();
  // From a total of 0 the hit of 50 gives 50, past the 10 at kStats, so the defeat path runs in
  // one call.
  f.set_u32(kItem + 0xC9C, 0);
  EXPECT_EQ(item_smoke::run(f, kDamage, kGObj), 0u);
  EXPECT_EQ(block_word(kBlockOwner), 0u);
  EXPECT_EQ(owner_word(kFreezeGObj), 0u);
  EXPECT_EQ(f.calls_to(kTumbleEntry).size(), 1u);
}

TEST_F(OldplonderFreezePairing, BlockPickedUpTellsAnOwnerThatIsThereAndNoneThatIsNot) {
  pair();
  item_smoke::run(f, kPickedUp, kBlock);
  EXPECT_EQ(owner_word(kFreezeGObj), 0u);
  EXPECT_EQ(block_word(kBlockOwner), 0u);

  // With no owner the release is never reached and the old owner keeps its word.
  f.set_u32(kItem + kFreezeGObj, kBlock);
  // The pairing is now one-sided: the owner still names the block, but the block names nobody. The
  // block's routine goes by its own word, so it has no way to reach the owner's.
  f.set_u32(kBlockItem + kBlockOwner, 0);
  f.clear_calls();
  item_smoke::run(f, kPickedUp, kBlock);
  EXPECT_EQ(owner_word(kFreezeGObj), kBlock);

  // The release itself given 0 touches nothing.
  const mem::WriteLog log = [&] {
    // The routine is called directly to get its write log. An empty log is stronger than an
    // unchanged word, as it also rules out a store of the same value or one to low memory through
    // the null object.
    f.cpu().regs.gpr[3] = 0;
    return f.call(kUnpair);
  }();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(owner_word(kFreezeGObj), kBlock);
}

}  // namespace
}  // namespace item_oldplonder_freeze_pairing_test
}  // namespace korv::game::item_oldplonder_freeze_pairing_test
