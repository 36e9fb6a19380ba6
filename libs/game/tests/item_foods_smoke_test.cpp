// The food item's ports on the port fixture: the spawn (refused kinds, the
// spawning fighter's box centre or the caller's point), the variant draw,
// the placement with its mirrored offset and the root joint's translation,
// the landing with its sound, the pick-up and the one-call callbacks.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/records/item.h"
#include "game/testing/port_fixture.h"
#include "item_kind_smoke.h"
#include "item_smoke.h"
#include "ppc/fp.h"
#include "rt/access.h"

namespace korv::game::item_foods_smoke_test {
namespace item_foods_smoke_test {
namespace {

namespace it = item;
using item_kind_smoke::kIncomingR4;
using item_kind_smoke::kNoCallee;
using item_kind_smoke::OneCall;

// Calls the ported food functions by guest address on a port fixture whose callees are stubs. A
// test prepares guest memory and registers, makes the call, then checks r3, the memory written and
// the logged calls, whose order counts. The FoodsSmoke fixture builds the object, item, root joint
// and attribute block before each test. Its members may_appear, created and drawn are what the
// stubs answer, so a test changes them before it calls.
constexpr u32 kGObj = 0x80600000, kItem = 0x80610000, kRoot = 0x80620000, kChild = 0x80620100;
constexpr u32 kKindData = 0x80630000, kAttrs = 0x80640000;
constexpr u32 kFighter = 0x80690000, kVector = 0x80680000;

constexpr u32 kEnterState = 0x80268E5C, kCreate = 0x80268B18, kSound = 0x8026AE84, kBoxCentre = 0x8026BB68;
constexpr u32 kMayAppear = 0x8026D324, kGroundStep = 0x8026D62C, kLandingStep = 0x8026E414;
constexpr u32 kSetModel = 0x80273318, kCountCreated = 0x80274ED8, kShowAll = 0x80371F9C;
constexpr u32 kMarkDirty = 0x803732E8, kAssert = 0x80388220, kRandi = 0x80380580, kDropRefs = 0x8026B894;

constexpr u32 kPlace = 0x8028F9D8, kSpawn = 0x8028FAF4, kSpawned = 0x8028FBE4, kFall = 0x8028FC5C;
constexpr u32 kLand = 0x8028FCE8, kPickedUp = 0x8028FD7C;

// The spawn builds its descriptor on the guest stack, 0x10 into a 104-byte frame, so it starts 88
// bytes below the stack top. If the port's frame size changes, every descriptor check here reads
// the wrong place.
constexpr u32 kDesc = testing::kStackTop - 104 + 0x10;

// The result is compared by value, so 0 and -0 count as equal; use read32 where the bits matter.
f32 single(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }

struct FoodsSmoke : ::testing::Test {
  FoodsSmoke() {
    f.register_unit("vantor/it/kinds/itfoods");
    item_smoke::set_up_item(f, kGObj, kItem, kRoot, kKindData, kAttrs);
    f.set_u32(kRoot + 0x10, kChild);
    // The stub reads the member when it is called, not when it is registered, so a test may still
    // change the answer after construction.
    f.stub(kMayAppear, [this](rt::Cpu& c) { c.regs.gpr[3] = may_appear; });
    f.stub(kCreate, [this](rt::Cpu& c) { c.regs.gpr[3] = created; });
    // The count runs after the creation and leaves junk in r3, so the spawn passes only if it kept
    // the created object and returns that.
    f.stub(kCountCreated, [](rt::Cpu& c) { c.regs.gpr[3] = 0xDEAD; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = drawn; });
    for (const u32 s : {kEnterState, kSound, kBoxCentre, kGroundStep, kLandingStep, kSetModel, kShowAll, kMarkDirty,
                        kAssert, kDropRefs})
      f.stub(s);
  }
  // Clears the log first, so that index 0 in a test means the first call of this spawn and not of
  // an earlier one.
  void spawn(u32 fighter) {
    f.clear_calls();
    f.cpu().regs.gpr[3] = fighter;
    f.cpu().regs.gpr[4] = kVector;
    f.call(kSpawn);
  }
  testing::PortFixture f;
  u32 may_appear = 1, created = kGObj, drawn = 0;
};

TEST_F(FoodsSmoke, SpawnRefusedByTheMatchWritesNothing) {
  may_appear = 0;
  // A marker in the word where an accepted spawn stores kind 18; finding it unchanged shows that a
  // refusal leaves before the descriptor is filled.
  f.set_u32(kDesc + 0x08, 0x12345678);
  spawn(kFighter);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kMayAppear});
  EXPECT_EQ(f.calls()[0].arg(3), 18u);
  EXPECT_EQ(rt::read32(f.cpu(), kDesc + 0x08), 0x12345678u);
}

TEST_F(FoodsSmoke, SpawnFillsTheDescriptorAndCountsTheFood) {
  f.set_f32(kVector, 1.5f);
  f.set_f32(kVector + 4, 2.5f);
  f.set_f32(kVector + 8, 3.5f);
  spawn(kFighter);
  EXPECT_EQ(f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kMayAppear, kBoxCentre, kCreate, kCountCreated}));
  EXPECT_EQ(f.calls_to(kBoxCentre)[0].arg(3), kFighter);
  // The box centre is written straight into the descriptor at 0x14. The stub writes nothing, so
  // only the address is checked here, while the caller's point goes to 0x20.
  EXPECT_EQ(f.calls_to(kBoxCentre)[0].arg(4), kDesc + 0x14);
  EXPECT_EQ(f.calls_to(kCreate)[0].arg(3), kDesc);
  EXPECT_EQ(rt::read32(f.cpu(), kDesc + 0x08), 18u);
  EXPECT_EQ(single(f.cpu(), kDesc + 0x20), 1.5f);
  EXPECT_EQ(single(f.cpu(), kDesc + 0x28), 3.5f);
  EXPECT_EQ(single(f.cpu(), kDesc + 0x38), -1.0f);
  // Only the top bit is required; the mask ignores the other seven.
  EXPECT_EQ(rt::read8(f.cpu(), kDesc + 0x44) & 0x80, 0x80);

  // No fighter: the point is both positions; nothing made: 0 and no count.
  created = 0;
  // Zeroed so that the 1.5 found below must come from this second spawn.
  f.set_u32(kDesc + 0x14, 0);
  spawn(0);
  EXPECT_EQ(f.cpu().regs.gpr[3], 0u);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kMayAppear, kCreate}));
  EXPECT_EQ(single(f.cpu(), kDesc + 0x14), 1.5f);
  EXPECT_EQ(single(f.cpu(), kDesc + 0x1C), 3.5f);
}

TEST_F(FoodsSmoke, SpawnedDrawsAVariantAndTakesItsModelAndRecovery) {
  f.set_u32(kAttrs, 3);
  // Variant records are 16 bytes apart after the count word. Variant 2 has its model at 0x04 + 32
  // = 0x24 and its recovery at 0x28.
  f.set_u32(kAttrs + 0x04 + 16 * 2, 0xABC);
  f.set_u32(kAttrs + 0x08 + 16 * 2, 0xFFFFFFF0);
  drawn = 2;
  item_smoke::run(f, kSpawned, kGObj);
  EXPECT_EQ(f.calls_to(kRandi).at(0).arg(3), 3u);
  // The drawn index is kept in the item because the placement later uses it to find the variant's
  // offsets.
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDD4), 2u);
  EXPECT_EQ(rt::read32(f.cpu(), kItem + 0xDD8), 0xFFFFFFF0u);
  EXPECT_EQ(f.calls_to(kSetModel).at(0).arg(4), 0xABCu);
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kRandi, kSetModel, kEnterState}));
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(4), 0u);
}

TEST_F(FoodsSmoke, PlacementMirrorsTheXOffsetAndMovesTheRootJoint) {
  f.set_u32(kItem + 0xDD4, 1);
  f.set_f32(kAttrs + 0x0C + 16, 0.75f);
  f.set_f32(kAttrs + 0x10 + 16, 2.0f);
  f.set_f32(kVector, 10.0f);
  f.set_f32(kVector + 4, 20.0f);
  f.set_f32(kVector + 8, -30.0f);
  // Only x is mirrored: 10 + 0.75 gives 10.75 and 10 - 0.75 gives 9.25, while y is 20 + 2 = 22
  // both times.
  for (const f64 direction : {1.0, -1.0}) {
    f.clear_calls();
    // The flags are cleared in each pass, since a set 0x40 would suppress the dirty call expected
    // below.
    f.set_u32(kRoot + 0x14, 0);
    f.cpu().regs.gpr[3] = kGObj;
    f.cpu().regs.gpr[4] = kVector;
    f.cpu().regs.fpr[1] = {direction, direction};
    f.call(kPlace);
    EXPECT_EQ(single(f.cpu(), kItem + it::pos), f32(10.0 + 0.75 * direction));
    EXPECT_EQ(single(f.cpu(), kItem + it::pos + 4), 22.0f);
    EXPECT_EQ(single(f.cpu(), kItem + it::pos + 8), -30.0f);
    // The joint's translation at 0x38 must match the item's position bit for bit, so the words are
    // compared.
    for (u32 i = 0; i < 12; i += 4)
      EXPECT_EQ(rt::read32(f.cpu(), kRoot + 0x38 + i), rt::read32(f.cpu(), kItem + it::pos + i));
    EXPECT_EQ(item_smoke::call_targets(f), std::vector<u32>{kMarkDirty});
  }
  // A matrix already dirty is not marked again.
  f.clear_calls();
  f.set_u32(kRoot + 0x14, 0x40);
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = kVector;
  f.call(kPlace);
  EXPECT_TRUE(f.calls().empty());
}

TEST_F(FoodsSmoke, PlacementWithoutARootJointAsserts) {
  f.set_u32(kGObj + 0x28, 0);
  // Throwing unwinds out of the port at the assert; a stub that returned would let the placement
  // run on with a null joint.
  f.stub(kAssert, [](rt::Cpu&) { throw 1; });  // the assert does not return
  f.cpu().regs.gpr[3] = kGObj;
  f.cpu().regs.gpr[4] = kVector;
  EXPECT_THROW(f.call(kPlace), int);
  const auto asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x804D52A0u);
  EXPECT_EQ(asserts[0].arg(4), 916u);
  EXPECT_EQ(asserts[0].arg(5), 0x804D52A8u);
}

TEST_F(FoodsSmoke, LandingStopsTheFoodWithItsSound) {
  // Non-zero values on all axes make each cleared component visible.
  for (u32 i = 0; i < 12; i += 4) f.set_f32(kItem + it::vel + i, 4.0f);
  f.cpu().regs.gpr[3] = kGObj;
  const std::vector<std::string> stores = testing::store_texts(f.call(kLand));
  // The first store is left out of the comparison; the rest must clear z, y and x in that order.
  EXPECT_EQ(std::vector<std::string>(stores.begin() + 1, stores.end()),
            (std::vector<std::string>{"80610048: 00000000", "80610044: 00000000", "80610040: 00000000"}));
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kSound, kEnterState}));
  const auto sound = f.calls_to(kSound)[0];
  EXPECT_EQ(sound.arg(3), kItem);
  EXPECT_EQ(sound.arg(4), 263u);
  EXPECT_EQ(sound.arg(5), 127u);
  EXPECT_EQ(sound.arg(6), 64u);
  EXPECT_EQ(f.calls_to(kEnterState)[0].arg(4), 1u);
}

TEST_F(FoodsSmoke, PickUpShowsTheModelBelowTheRoot) {
  // Without a root there is no child link to read at 0x10, so the callee must get 0 rather than a
  // word loaded from near address zero.
  for (const u32 root : {kRoot, 0u}) {
    f.clear_calls();
    f.set_u32(kGObj + 0x28, root);
    item_smoke::run(f, kPickedUp, kGObj);
    EXPECT_EQ(f.calls_to(kShowAll).at(0).arg(3), root == 0 ? 0u : kChild);
    EXPECT_EQ(f.calls_to(kShowAll)[0].arg(4), 0x10u);
    EXPECT_EQ(f.calls_to(kEnterState).at(0).arg(4), 2u);
  }
}

TEST_F(FoodsSmoke, OneCallCallbacks) {
  // The landing step is handed kLand and the ground step kFall, which ties these short callbacks
  // to the functions tested above.
  for (const OneCall& c : std::vector<OneCall>{
           {kFall, kEnterState, {0, 2}},
           {0x8028FC84, kNoCallee, {}, 0},
           {0x8028FCBC, kLandingStep, {kLand}, 0},
           {0x8028FD44, kNoCallee, {}, 0},
           {0x8028FD4C, kNoCallee},
           {0x8028FD50, kGroundStep, {kFall}, 0},
           {0x8028FDD8, kNoCallee, {}, 0},
           {0x8028FDE0, kNoCallee},
           {0x8028FDE4, kEnterState, {3, 6}},
           {0x8028FE0C, kNoCallee, {}, 0},
           {0x8028FE44, kLandingStep, {kLand}, 0},
           {0x8028FE70, kDropRefs, {kIncomingR4}},
       })
    item_kind_smoke::expect_one_call(f, kGObj, c);
}

}  // namespace
}  // namespace item_foods_smoke_test
}  // namespace korv::game::item_foods_smoke_test
