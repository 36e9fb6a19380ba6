// The Hestor tether's meeting points with its fighter on the port fixture:
// the spawn (the descriptor it fills and in what order, its failures, the
// saved registers of its frame), the interrupt callback, the reference
// drop, the state setters with their extra steps, the owner scale, the
// collision record reset and the saved registers of the chain creation.
#include <gtest/gtest.h>

#include <bit>

#include <fmt/format.h>
#include <string>
#include <vector>

#include "game/records/tether_segment.h"
#include "game/testing/port_fixture.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_hestor_tether_fighter_side_test {
namespace item_hestor_tether_fighter_side_test {
namespace {

namespace seg = tether_segment;
using testing::call_texts;
using testing::kStackTop;

// Drives the tether code that its fighter calls, with item creation, chain creation and teardown
// replaced by stubs, so each entry point is seen alone. The fixture links fighter, item, leading
// segment and attribute records, and the stubs return values that a test can set to zero to force
// a failure. The spawn helper loads the registers and keeps the write log, while the creation stub
// copies the descriptor during the call. Tests then compare recorded calls, stored words and their
// order.
constexpr u32 kItemGObj = 0x80600000, kItem = 0x80610000, kKindData = 0x80620000, kAttrs = 0x80630000;
constexpr u32 kCommonAttrs = 0x80631000, kRoot = 0x80640000;
constexpr u32 kFighterGObj = 0x80500000, kFighter = 0x80510000, kSpecial = 0x80520000, kParts = 0x80530000;
constexpr u32 kPos = 0x80540000, kBone49 = 0x80550000, kOtherGObj = 0x80560000;
constexpr u32 kLead = 0x80700000, kLeadGObj = 0x80710000, kLeadJoint = 0x80720000;

constexpr u32 kInitColl = 0x802A24D0, kScale = 0x802A2428, kMakeChain = 0x802A2568, kTeardown = 0x802A2B10;
constexpr u32 kSpawn = 0x802A2BA4, kEnter3 = 0x802A76EC, kEnter2 = 0x802A7764, kEnter5 = 0x802A7840;
constexpr u32 kLaunch = 0x802A78B8, kEnter8 = 0x802A7A04, kRelease = 0x802A7AAC, kForget = 0x802A7D40;

constexpr u32 kCreate = 0x80268B18, kEnterState = 0x80268E5C, kDestroy = 0x8026A8EC, kHold = 0x8026AB54;
constexpr u32 kItemForget = 0x8026B894, kJointScale = 0x80272F7C, kBoneIndex = 0x8007500C;
constexpr u32 kHitboxesOff = 0x8007AFF8, kCollInit = 0x80041EE4, kEcbFixed = 0x8004220C;
constexpr u32 kPayoutPoint = 0x804D6D48;

u32 bits(f32 v) { return std::bit_cast<u32>(v); }

struct FighterSide : ::testing::Test {
  testing::PortFixture f;
  std::vector<u32> desc;  // the spawn descriptor's words as the creation saw them
  // What the item and chain creation stubs return. A test sets one of them to zero to make that
  // step of the spawn fail.
  u32 created = kItemGObj, chain_joint = kLeadJoint;

  FighterSide() {
    f.register_unit("vantor/it/kinds/ithestortethrin");
    // Samples the leading segment's second velocity word while the state change is running, which
    // is how the launch test proves that the velocity was stored before it.
    f.stub(kEnterState, [this](rt::Cpu&) { velocity_at_state_change = w(kLead + seg::velocity + 4); });
    for (const u32 a : {kDestroy, kHold, kItemForget, kJointScale, kHitboxesOff, kCollInit, kEcbFixed}) f.stub(a);
    // Answers 5 whatever is asked, so the spawn should use entry 5 of the parts table, which is
    // filled in below with a stride of 16 bytes.
    f.stub(kBoneIndex, [](rt::Cpu& c) { c.regs.gpr[3] = 5; });
    // The descriptor lives in the spawn's own stack frame, so its 0x48 bytes are copied here,
    // while the call is in progress, as 18 words.
    f.stub(kCreate, [this](rt::Cpu& c) {
      desc.clear();
      for (u32 o = 0; o < 0x48; o += 4) desc.push_back(rt::read32(c, c.regs.gpr[3] + o));
      c.regs.gpr[3] = created;
    });
    f.stub(kMakeChain, [this](rt::Cpu& c) { c.regs.gpr[3] = chain_joint; });
    f.stub(kTeardown);
    f.set_u32(kItemGObj + 0x28, kRoot);
    f.set_u32(kItemGObj + 0x2C, kItem);
    f.set_u32(kItem + 0xC4, kKindData);
    f.set_u32(kKindData + 4, kAttrs);
    f.set_u32(kItem + 0xCC, kCommonAttrs);
    f.set_f32(kCommonAttrs + 0x60, 1.3f);
    f.set_u32(kItem + 0x518, kFighterGObj);
    f.set_u32(kFighterGObj + 0x2C, kFighter);
    f.set_f32(kFighter + 0x38, 1.1f);
    f.set_u32(kFighter + 0x2D4, kSpecial);
    f.set_u32(kFighter + 0x5E8, kParts);
    f.set_u32(kParts + 5 * 16, kBone49);
    // The leading joint is reached from the item through the segment and its GObj. It equals the
    // chain stub's default result.
    f.set_u32(kItem + 0xDD4, kLead);
    f.set_u32(kLead + seg::gobj, kLeadGObj);
    f.set_u32(kLeadGObj + 0x28, kLeadJoint);
    f.set_f32(0x804DCDB8, -0.375f);  // the initial velocity
    f.set_f32(0x804DCDD8, 6.5f);     // the pay-out point's distance
  }
  u32 w(u32 a) { return rt::read32(f.cpu(), a); }
  // The fighter's 1.1 times the common attribute's 1.3, rounded to single as the guest's multiply
  // does.
  f64 owner_scale() { return ppc::fmuls(f64(1.1f), f64(1.3f)); }
  // Checks the joint call's bits and the stored word together, so the item's scale and its joint's
  // scale cannot drift apart.
  void expect_scale_update(const testing::StubCall& c) {
    EXPECT_EQ(c.target, kJointScale);
    EXPECT_EQ(c.arg(3), kRoot);
    EXPECT_EQ(std::bit_cast<u64>(c.farg(1)), std::bit_cast<u64>(owner_scale()));
    EXPECT_EQ(w(kItem + 0x38), ppc::stfs_bits(owner_scale()));
  }
  // The state goes into the fighter record, the other inputs into r3 to r5 and f1. The default
  // facing, one third, has no exact single, so the rounding into the descriptor shows. r27 to r31
  // get recognisable values for the saved-register check.
  u32 spawn(u32 state, u32 kind = 0x80000063, f64 facing = 1.0 / 3.0) {
    f.set_u32(kFighter + 0x10, state);
    for (u32 r = 27; r <= 31; ++r) f.cpu().regs.gpr[r] = 0x27000000 + r;
    f.cpu().regs.gpr[3] = kFighterGObj;
    f.cpu().regs.gpr[4] = kPos;
    f.cpu().regs.gpr[5] = kind;
    f.cpu().regs.fpr[1] = {facing, facing};
    log = f.call(kSpawn);
    return f.cpu().regs.gpr[3];
  }
  mem::WriteLog log;
  u32 velocity_at_state_change = 0;
};

std::string fmt_state(u32 state) { return fmt::format("80268E5C(80600000, {:08X}, 00000002)", state); }

TEST_F(FighterSide, SpawnOutsideTheTetherStatesDoesNothing) {
  // 359 lies just below the accepted 360, 213 lies between the accepted 212 and 214, and
  // 0x80000168 is 360 with the top bit set, which shows that the whole word is compared.
  for (const u32 state : {0u, 359u, 213u, 0x80000168u}) {
    SCOPED_TRACE(state);
    f.set_u32(kPayoutPoint, 0x11111111);
    EXPECT_EQ(spawn(state), 0u);
    EXPECT_TRUE(f.calls().empty());
    EXPECT_EQ(w(kPayoutPoint), 0x11111111u);
    for (const mem::WriteLogEntry& e : log) EXPECT_GE(e.addr, kStackTop - 0x1000) << "only its own frame";
  }
}

TEST_F(FighterSide, SpawnFillsTheDescriptorBuildsTheChainAndHandsTheItemOver) {
  struct Case {
    u32 state, selector;
  };
  // Of the four accepted states, 360 is the one that passes selector 1 to the chain creation.
  for (const Case k : {Case{360, 1}, Case{361, 0}, Case{212, 0}, Case{214, 0}}) {
    SCOPED_TRACE(k.state);
    f.clear_calls();
    f.set_u32(kPos, bits(1.5f));
    f.set_u32(kPos + 4, bits(-2.75f));
    // The smallest negative denormal: it would become zero if the position went through arithmetic
    // that flushes denormals.
    f.set_u32(kPos + 8, 0x80000001);
    f.set_u32(kPayoutPoint, 0);
    f.set_u8(kItem + 0xDE8, 0xFF);
    EXPECT_EQ(spawn(k.state), kItemGObj);
    ASSERT_EQ(desc.size(), 18u);
    EXPECT_EQ(desc[0], kFighterGObj);
    EXPECT_EQ(desc[1], kFighterGObj);
    EXPECT_EQ(desc[2], 0x80000063u) << "the item kind from r5";
    // Word index times four is the descriptor offset. The position appears twice, at + 0x14 and +
    // 0x20, and the three velocity components at + 0x2C share one constant.
    for (u32 i = 0; i < 3; ++i) {
      EXPECT_EQ(desc[5 + i], w(kPos + 4 * i));
      EXPECT_EQ(desc[8 + i], w(kPos + 4 * i));
      EXPECT_EQ(desc[11 + i], bits(-0.375f));
    }
    EXPECT_EQ(desc[14], ppc::stfs_bits(1.0 / 3.0)) << "the facing from f1";
    // Looks at the upper halfword of + 0x3C alone and makes no claim about the lower one. The
    // check on word 17 likewise covers just its top bit.
    EXPECT_EQ(desc[15] >> 16, 0u);
    EXPECT_EQ(desc[16], 0u);
    EXPECT_EQ(desc[17] >> 31, 1u);
    EXPECT_EQ(rt::read8(f.cpu(), kItem + 0xDE8), 0u);

    const auto chain = f.calls_to(kMakeChain);
    ASSERT_EQ(chain.size(), 1u);
    EXPECT_EQ(chain[0].arg(3), kItem);
    EXPECT_EQ(chain[0].arg(4), kBone49);
    EXPECT_EQ(chain[0].arg(5), k.selector);
    // The chain gets the fighter's own scale, without the 1.3 that the item's scale is multiplied
    // by.
    EXPECT_EQ(chain[0].farg(1), f64(1.1f));
    const auto bones = f.calls_to(kBoneIndex);
    // The bone is looked up twice, for the anchor joint given to the chain and for the index
    // passed to the hold call.
    ASSERT_EQ(bones.size(), 2u);
    for (const auto& c : bones) {
      EXPECT_EQ(c.arg(3), kFighter);
      EXPECT_EQ(c.arg(4), 49u);
    }
    EXPECT_EQ(w(kItem + 0xDDC), kFighterGObj);
    EXPECT_EQ(w(kItem + 0xDE0), kLeadJoint);
    // With 16-byte entries, + 0x8B0 is the start of entry 139 of the parts table, which now refers
    // to the leading joint.
    EXPECT_EQ(w(kParts + 0x8B0), kLeadJoint);
    const auto holds = f.calls_to(kHold);
    ASSERT_EQ(holds.size(), 1u);
    EXPECT_EQ(holds[0].arg(3), kItemGObj);
    EXPECT_EQ(holds[0].arg(4), kFighterGObj);
    EXPECT_EQ(holds[0].arg(5), 5u);
    ASSERT_FALSE(f.calls().empty());
    // The scale update must be the last call, after the chain is built and the item handed over.
    expect_scale_update(f.calls().back());
    EXPECT_EQ(w(kPayoutPoint), bits(6.5f));
    // The saved registers and the link register in their frame words.
    for (u32 r = 27; r <= 31; ++r) {
      // r27 is saved at frame + 156 and r31 at + 172, which ends the 176-byte frame.
      EXPECT_EQ(w(kStackTop - 176 + 156 + 4 * (r - 27)), 0x27000000 + r) << "r" << r;
      EXPECT_EQ(f.cpu().regs.gpr[r], 0x27000000 + r);
    }
    EXPECT_EQ(w(kStackTop + 4), testing::kReturnAddress);
  }
}

// The descriptor's words are written in the order the spawn fills them.
TEST_F(FighterSide, SpawnFillsTheDescriptorInOrder) {
  spawn(212);
  // The descriptor starts 72 bytes into the 176-byte frame. If the frame layout changes, this
  // offset must follow, or the filter below would drop the writes.
  const u32 d = kStackTop - 176 + 72;
  std::vector<u32> order;
  for (const mem::WriteLogEntry& e : log) {
    if (e.addr < d || e.addr >= d + 0x48) continue;
    // Splits a wide write into words, so an eight-byte store counts as two offsets and a halfword
    // store as one.
    for (u32 o = 0; o < e.data.size(); o += 4) order.push_back(e.addr + o - d);
  }
  // Sixteen of the eighteen words are written: + 0x0C and + 0x10 do not appear. The velocity is
  // stored from its last component to its first.
  const std::vector<u32> expected = {0x08, 0x20, 0x24, 0x28, 0x14, 0x18, 0x1C, 0x38,
                                     0x3C, 0x34, 0x30, 0x2C, 0x00, 0x04, 0x44, 0x40};
  EXPECT_EQ(order, expected);
}

TEST_F(FighterSide, SpawnFailures) {
  // No item: nothing built, the pay-out distance still set.
  created = 0;
  f.set_u32(kPayoutPoint, 0);
  EXPECT_EQ(spawn(360), 0u);
  EXPECT_TRUE(f.calls_to(kMakeChain).empty());
  // With no item there is nothing to destroy, unlike the failure below, where the item already
  // exists.
  EXPECT_TRUE(f.calls_to(kDestroy).empty());
  EXPECT_EQ(w(kPayoutPoint), bits(6.5f));
  // No chain: the item is destroyed, the pay-out distance left alone.
  f.clear_calls();
  created = kItemGObj;
  chain_joint = 0;
  f.set_u32(kPayoutPoint, 0);
  // A marker in the holder word: the spawn must not record a holder for an item it is about to
  // destroy.
  f.set_u32(kItem + 0xDDC, 0x12345678);
  EXPECT_EQ(spawn(361), 0u);
  EXPECT_EQ(call_texts(f).back(), "8026A8EC(80600000)");
  EXPECT_TRUE(f.calls_to(kHold).empty());
  EXPECT_EQ(w(kItem + 0xDDC), 0x12345678u);
  EXPECT_EQ(w(kPayoutPoint), 0u);
}

TEST_F(FighterSide, InterruptCallbackTearsDownOrClearsTheCallbacks) {
  f.set_u32(kFighter + 0x2238, kItemGObj);
  f.cpu().regs.gpr[3] = kFighterGObj;
  f.call(kRelease);
  // With a tether present the callback leaves the clearing to the teardown and passes it the
  // tether's GObj, not the fighter's.
  EXPECT_EQ(call_texts(f), std::vector<std::string>{"802A2B10(80600000)"});

  f.clear_calls();
  f.set_u32(kFighter + 0x2238, 0);
  for (const u32 o : {0x21B4u, 0x21E0u, 0x21B8u}) f.set_u32(kFighter + o, 0x55555555);
  f.cpu().regs.gpr[3] = kFighterGObj;
  const mem::WriteLog l = f.call(kRelease);
  EXPECT_TRUE(f.calls().empty());
  std::vector<u32> stores;
  for (const mem::WriteLogEntry& e : l)
    if (e.addr < kStackTop - 0x1000) stores.push_back(e.addr);
  // Without a tether the callback clears the three words itself, in this order. The link at +
  // 0x2238 is already zero and is not written.
  EXPECT_EQ(stores, (std::vector<u32>{kFighter + 0x21B4, kFighter + 0x21E0, kFighter + 0x21B8}));
  for (const u32 a : stores) EXPECT_EQ(w(a), 0u);
}

TEST_F(FighterSide, ReferenceDropForgetsTheHolderOnlyWhenItGoes) {
  for (const u32 gone : {kFighterGObj, kOtherGObj}) {
    f.clear_calls();
    f.set_u32(kItem + 0xDDC, kFighterGObj);
    f.cpu().regs.gpr[3] = kItemGObj;
    f.cpu().regs.gpr[4] = gone;
    f.call(kForget);
    // The general reference drop is called in both cases, with both arguments unchanged. The
    // holder word alone depends on which object has gone.
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].target, kItemForget);
    EXPECT_EQ(f.calls()[0].arg(3), kItemGObj);
    EXPECT_EQ(f.calls()[0].arg(4), gone);
    EXPECT_EQ(w(kItem + 0xDDC), gone == kFighterGObj ? 0u : kFighterGObj);
  }
}

// The setters: the state change with 2, the fighter's hitboxes off where
// they turn them off, then the owner scale.
TEST_F(FighterSide, StateSettersAndTheirExtraSteps) {
  struct Case {
    u32 addr, state;
    bool hitboxes_off;
  };
  for (const Case k : {Case{kEnter3, 3, true}, Case{kEnter2, 2, true}, Case{kEnter5, 5, true}}) {
    SCOPED_TRACE(k.state);
    f.clear_calls();
    // The holder differs here from the owner at item + 0x518, so the test shows that the hitbox
    // call uses the holder while the scale still comes from the owner.
    f.set_u32(kItem + 0xDDC, kOtherGObj);
    f.set_u32(kItem + 0x38, 0);
    f.cpu().regs.gpr[3] = kItemGObj;
    f.call(k.addr);
    ASSERT_EQ(f.calls().size(), 3u);
    EXPECT_EQ(call_texts(f)[0], fmt_state(k.state));
    EXPECT_EQ(f.calls()[1].target, kHitboxesOff);
    EXPECT_EQ(f.calls()[1].arg(3), kOtherGObj);
    expect_scale_update(f.calls()[2]);
  }
}

TEST_F(FighterSide, LaunchGivesTheLeadingSegmentItsVelocityFirst) {
  const u32 v = 0x80580000;
  // The NaN and the negative zero must arrive bit for bit, so the velocity has to be copied
  // without arithmetic.
  f.set_u32(v, 0x7FC00001);
  f.set_u32(v + 4, bits(-3.25f));
  f.set_u32(v + 8, 0x80000000);
  f.cpu().regs.gpr[3] = kItemGObj;
  f.cpu().regs.gpr[4] = v;
  f.call(kLaunch);
  EXPECT_EQ(w(kLead + seg::velocity), 0x7FC00001u);
  EXPECT_EQ(w(kLead + seg::velocity + 4), bits(-3.25f));
  EXPECT_EQ(w(kLead + seg::velocity + 8), 0x80000000u);
  // The value the state change saw. A velocity stored after that call would leave another value
  // here.
  EXPECT_EQ(velocity_at_state_change, bits(-3.25f));
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(call_texts(f)[0], fmt_state(1));
  expect_scale_update(f.calls()[1]);
}

TEST_F(FighterSide, StateEightStartsTheCountdown) {
  // The count is a signed integer turned into a single: 30 becomes 30.0, 0xFFFFFFF6 becomes -10.0,
  // and 0x7FFFFFFF, which a single cannot hold, rounds to 2147483648.0.
  for (const u32 count : {30u, 0xFFFFFFF6u, 0x7FFFFFFFu}) {
    SCOPED_TRACE(count);
    f.clear_calls();
    f.set_u32(kSpecial + 0xB8, count);
    f.set_u32(kFighter + 0x2344, 0);
    f.cpu().regs.gpr[3] = kItemGObj;
    f.call(kEnter8);
    ASSERT_EQ(f.calls().size(), 2u);
    EXPECT_EQ(call_texts(f)[0], fmt_state(8));
    expect_scale_update(f.calls()[1]);
    EXPECT_EQ(w(kFighter + 0x2344), bits(f32(i32(count))));
  }
}

TEST_F(FighterSide, OwnerScaleAndCollisionReset) {
  f.cpu().regs.gpr[3] = kItemGObj;
  f.call(kScale);
  ASSERT_EQ(f.calls().size(), 1u);
  expect_scale_update(f.calls()[0]);
  f.clear_calls();
  // An owner without a record makes the scale function return early, with no joint call and the
  // stored scale untouched.
  f.set_u32(kFighterGObj + 0x2C, 0);
  f.set_u32(kItem + 0x38, 0xA5A5A5A5);
  f.cpu().regs.gpr[3] = kItemGObj;
  f.call(kScale);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(w(kItem + 0x38), 0xA5A5A5A5u);

  // The reset: both history positions at the position, the owner class 5,
  // the four extents the single of f1.
  f.clear_calls();
  const u32 s = kLead;
  f.set_u32(s + seg::position, 0x7F800001);
  f.set_u32(s + seg::position + 4, bits(2.5f));
  f.set_u32(s + seg::position + 8, 0x80000000);
  // Within the field 0x78 this holds exactly the bits that 5 leaves clear. Setting the field
  // without masking it first would give 0xFF, while the expected result is 0x87 | 0x28 = 0xAF.
  f.set_u8(s + seg::coll_state_bits, 0xD7);
  f.cpu().regs.gpr[3] = s;
  f.cpu().regs.fpr[1] = {1.0 / 3.0, 1.0 / 3.0};
  f.call(kInitColl);
  for (u32 i = 0; i < 3; ++i) {
    EXPECT_EQ(w(s + seg::coll_position + 4 * i), w(s + seg::position + 4 * i));
    EXPECT_EQ(w(s + seg::coll_prev_position + 4 * i), w(s + seg::position + 4 * i));
  }
  EXPECT_EQ(rt::read8(f.cpu(), s + seg::coll_state_bits), (0xD7 & 0x87) | 0x28);
  // The record is initialised first and its extents are set second, both on the record embedded in
  // the segment.
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].target, kCollInit);
  EXPECT_EQ(f.calls()[0].arg(3), s + seg::coll);
  EXPECT_EQ(f.calls()[1].target, kEcbFixed);
  EXPECT_EQ(f.calls()[1].arg(3), s + seg::coll);
  EXPECT_EQ(f.calls()[1].arg(4), 0u);
  // One third is passed as a double, so the four extents match only if the value was rounded to
  // single on the way.
  for (u32 k = 1; k <= 4; ++k) EXPECT_EQ(f.calls()[1].farg(k), ppc::frsp(1.0 / 3.0));
}

}  // namespace
}  // namespace item_hestor_tether_fighter_side_test
}  // namespace korv::game::item_hestor_tether_fighter_side_test
